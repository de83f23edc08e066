/*
 * Links each category into its parent's list on construction and deletes the whole branch below it
 * on destruction, so sub-categories must be created with new.
 */
#include "CZaraPropSheetCategory.h"

IMPLEMENT_DYNAMIC(CZaraPropSheetCategory, CObject)

CZaraPropSheetCategory::CZaraPropSheetCategory(LPCTSTR lpszName, int nIcon, int nSelectedIcon,
                                               CZaraPropSheetCategory* pParent)
    : m_strName(lpszName), m_nIcon(nIcon), m_nSelectedIcon(nSelectedIcon), m_pParentCategory(pParent),
      m_hTreeItem(nullptr), m_hLastSelectedItem(nullptr)
{
    if (pParent != nullptr)
        pParent->m_lstSubCategories.AddTail(this);
}

CZaraPropSheetCategory::~CZaraPropSheetCategory()
{
    // Each child leaves the list before it is deleted.
    while (!m_lstSubCategories.IsEmpty())
        delete m_lstSubCategories.RemoveHead();
}
