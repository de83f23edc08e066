/*
 * Passes the outlook bar's tab changes, scroll steps and context menus on to the parent toolbox;
 * under a parent of another class, scroll steps and context menus are dropped.
 */
#include "CZaraToolBoxBar.h"

#include "CZaraToolBox.h"

BEGIN_MESSAGE_MAP(CZaraToolBoxBar, CZaraOutlookBar)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CZaraToolBoxBar::OnActiveTabChanged(int nNewTab)
{
    CZaraOutlookBar::OnActiveTabChanged(nNewTab);
    if (CZaraToolBox* pToolBox = DYNAMIC_DOWNCAST(CZaraToolBox, GetParent()))
        pToolBox->OnActivatePage(nNewTab);
}

void CZaraToolBoxBar::OnScroll(BOOL bDown)
{
    if (CZaraToolBox* pToolBox = DYNAMIC_DOWNCAST(CZaraToolBox, GetParent()))
        pToolBox->OnScroll(bDown);
}

void CZaraToolBoxBar::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CZaraToolBox* pToolBox = DYNAMIC_DOWNCAST(CZaraToolBox, GetParent());
    if (pToolBox == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // The null page and button -1 stand for the bar itself. A point outside the client area skips
    // the hook and goes to the base class.
    if (rectClient.PtInRect(point) && pToolBox->OnShowToolContextMenu(point, nullptr, -1))
        return;
    CZaraOutlookBar::OnContextMenu(pWnd, point);
}
