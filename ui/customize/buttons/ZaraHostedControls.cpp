/*
 * Supplies the work that buttons hosting an edit or a combo have in common. The functions keep
 * nothing between calls: whatever must last, such as the flag that leave tracking runs, belongs to
 * the caller and is passed in. Drawing and menus go through the visual manager and the workspace
 * services, with the platform's own menu tracking when no context menu manager exists.
 */
#include <afxwin.h>
#include <afxext.h>

#include "ZaraHostedControls.h"

#include "CZaraGlobalData.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarButton.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "CZaraWorkspaceServices.h"
#include "ZaraMouseLeaveTimer.h"

BOOL zara::hosted::ShowContextMenu(CWnd* pEdit, UINT nMenuId, CPoint point)
{
    CMenu menu;
    if (nMenuId == 0 || !menu.LoadMenu(nMenuId))
        return FALSE;
    // A menu resource loads as a menu bar, so the popup that can be tracked is its first sub-menu.
    CMenu* pSubMenu = menu.GetSubMenu(0);
    if (pSubMenu == nullptr)
        return FALSE;
    CWnd* pOwner = pEdit->GetParent();
    CZaraWorkspaceServices& services = CZaraWorkspace::GetServices();
    if (services.HasContextMenuManager())
        services.TrackContextMenu(pSubMenu->GetSafeHmenu(), point.x, point.y, pOwner);
    else
        ::TrackPopupMenu(pSubMenu->GetSafeHmenu(), TPM_CENTERALIGN, point.x, point.y, 0, pOwner->GetSafeHwnd(),
                         nullptr);
    return TRUE;
}

void zara::hosted::TrackMouseLeave(CWnd* pWnd, BOOL& bTracked)
{
    if (bTracked)
        return;
    // The caller must clear the flag once the leave has been reported, or every later call stops
    // at the test above.
    bTracked = TRUE;
    TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, pWnd->GetSafeHwnd(), HOVER_DEFAULT};
    zara::StartMouseLeaveTimer(&track);
}

HBRUSH zara::hosted::EditCtlColor(CZaraToolbarButton* pButton, CDC* pDC)
{
    // The global window colours are the starting values; the visual manager gets both before they
    // go to the DC.
    COLORREF clrText = g_globalData.m_clrWindowText;
    COLORREF clrBk = g_globalData.m_clrWindow;
    const HBRUSH hBrush = CZaraVisualManager::GetInstance()->GetToolbarEditColors(pButton, clrText, clrBk);
    pDC->SetTextColor(clrText);
    pDC->SetBkColor(clrBk);
    return hBrush;
}

void zara::hosted::CopyFromNamesake(CZaraToolbarButton* pButton)
{
    CObList listButtons;
    CZaraToolBar::GetCommandButtons(pButton->m_nID, listButtons);
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
        CObject* pOther = listButtons.GetNext(pos);
        // The list can hold the asking button itself, which must not be copied onto itself.
        if (pOther != pButton) {
            pButton->CopyFrom(*static_cast<CZaraToolbarButton*>(pOther));
            return;
        }
    }
}

BOOL zara::hosted::IsUsableStoredLayout(int nWidth, DWORD dwStyle, int nListHeight)
{
    // A width of 32767 passes, 32768 and -1 do not. A child style is required and a popup style
    // refused, because the window is created inside the bar.
    return nWidth >= 0 && nWidth <= kMaxStoredExtent && nListHeight >= 0 && nListHeight <= kMaxStoredExtent &&
           (dwStyle & WS_CHILD) != 0 && (dwStyle & WS_POPUP) == 0;
}
