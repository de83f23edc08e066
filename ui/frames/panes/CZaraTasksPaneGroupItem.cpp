/*
 * Builds a group that starts expanded, visible and with empty rectangles, deletes its tasks when
 * it goes, and finds a task's position by walking the list.
 */
#include "CZaraTasksPaneGroupItem.h"

#include "CZaraTasksPaneTaskItem.h"
#include "CZaraGlobalUtils.h"

CZaraTasksPaneGroupItem::CZaraTasksPaneGroupItem(LPCTSTR lpszName, BOOL bBottomLocation, BOOL bSpecial,
                                                 CZaraTasksPanePage* pPage, HICON hIcon)
    : m_pPage(pPage), m_strName(lpszName), m_bIsBottom(bBottomLocation), m_bIsSpecial(bSpecial),
      m_rectCaption(0, 0, 0, 0), m_rect(0, 0, 0, 0), m_bIsCollapsed(FALSE), m_hIcon(hIcon),
      m_sizeIcon(hIcon != nullptr ? CZaraGlobalUtils::GetIconSize(hIcon) : CSize(0, 0)), m_clrText((COLORREF)-1),
      m_clrTextHot((COLORREF)-1), m_bVisible(TRUE)
{
}

// Hosted windows belong to the application and stay.
CZaraTasksPaneGroupItem::~CZaraTasksPaneGroupItem()
{
    // RemoveHead unlinks each task before the delete, so the list never holds a dead pointer.
    while (!m_lstTasks.IsEmpty())
        delete m_lstTasks.RemoveHead();
}

int CZaraTasksPaneGroupItem::IndexOf(const CZaraTasksPaneTaskItem* pTask) const
{
    int nIndex = 0;
    // GetNext moves pos on before the compare, but nIndex still counts the task just returned: the
    // first gives 0.
    for (POSITION pos = m_lstTasks.GetHeadPosition(); pos != nullptr; nIndex++)
        if (m_lstTasks.GetNext(pos) == pTask)
            return nIndex;
    return -1;
}
