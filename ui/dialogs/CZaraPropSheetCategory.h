#pragma once
// A node of a property sheet's tree of pages: a named category holding
// sub-categories and pages. The sheet owns its top-level categories; each
// category owns its sub-categories but not its pages.

#include <afxcmn.h>

class CZaraPropertyPage;

class CZaraPropSheetCategory : public CObject {
    DECLARE_DYNAMIC(CZaraPropSheetCategory)
public:
    CZaraPropSheetCategory(LPCTSTR lpszName, int nIcon, int nSelectedIcon, CZaraPropSheetCategory* pParent);
    ~CZaraPropSheetCategory() override;
    CZaraPropSheetCategory(const CZaraPropSheetCategory&) = delete;
    CZaraPropSheetCategory& operator=(const CZaraPropSheetCategory&) = delete;

    const CString& GetName() const { return m_strName; }
    CZaraPropSheetCategory* GetParentCategory() const { return m_pParentCategory; }

    CString m_strName;
    int m_nIcon;
    int m_nSelectedIcon;
    CZaraPropSheetCategory* m_pParentCategory;
    HTREEITEM m_hTreeItem;
    CList<CZaraPropSheetCategory*, CZaraPropSheetCategory*> m_lstSubCategories;
    CList<CZaraPropertyPage*, CZaraPropertyPage*> m_lstPages;
    HTREEITEM m_hLastSelectedItem;
};
