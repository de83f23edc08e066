/*
 * Keeps the selected tab and the sheet's active page in step from either side, and fits the page
 * into the tab window's area.
 */
#include "CZaraPropSheetTab.h"

#include <afxext.h>

#include "CZaraPropertySheet.h"

IMPLEMENT_DYNAMIC(CZaraPropSheetTab, CZaraTabWnd)

CZaraPropSheetTab::CZaraPropSheetTab() : m_pParent(nullptr) { m_bIsDlgControl = TRUE; }

CZaraPropSheetTab::~CZaraPropSheetTab() {}

BOOL CZaraPropSheetTab::SetActiveTab(int iTab)
{
    // Without a sheet window there is no page to switch, so only the tab changes.
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return CZaraTabWnd::SetActiveTab(iTab);
    if (iTab != m_pParent->GetActiveIndex()) {
        if (m_pParent->IsPageTransitionOn())
            return m_pParent->SetActivePageAnimated(iTab);
        CWaitCursor wait;
        // A page that refuses to be left keeps the old tab selected, because the tab itself
        // changes only afterwards.
        if (!m_pParent->SetActivePage(iTab))
            return FALSE;
    }
    CZaraTabWnd::SetActiveTab(iTab);
    FitPage(iTab);
    return TRUE;
}

BOOL CZaraPropSheetTab::FollowActivePage(int iTab)
{
    // Not through SetActiveTab: while the page is being activated the sheet
    // still reports the old page, so that would activate it once more.
    const BOOL bResult = CZaraTabWnd::SetActiveTab(iTab);
    if (bResult)
        FitPage(iTab);
    EnsureVisible(iTab);
    return bResult;
}

void CZaraPropSheetTab::FitPage(int iTab)
{
    CPropertyPage* pPage = m_pParent->GetPage(iTab);
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
        return;
    CRect rectPage = GetWndArea();
    // SetWindowPos expects the coordinates of the sheet, the page's parent, not those of the tab
    // window.
    MapWindowPoints(m_pParent, rectPage);
    pPage->SetWindowPos(nullptr, rectPage.left, rectPage.top, rectPage.Width(), rectPage.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
}
