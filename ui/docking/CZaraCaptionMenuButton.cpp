#include "CZaraCaptionMenuButton.h"

#include "CZaraAliveCheck.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "CZaraWorkspaceServices.h"

namespace {

// The library's menus go through the context menu manager, hanging
// right-aligned; the system tracks the others from the anchor.
UINT TrackMenu(HMENU hMenu, CPoint ptAnchor, BOOL bRightAlign, CWnd* pOwner)
{
    if (bRightAlign)
        return CZaraWorkspace::GetServices().TrackContextMenu(hMenu, ptAnchor.x, ptAnchor.y, pOwner, TRUE);
    return static_cast<UINT>(::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, ptAnchor.x,
                                              ptAnchor.y, 0, pOwner->GetSafeHwnd(), nullptr));
}

}  // namespace

CZaraCaptionMenuButton::TrackMenuFn CZaraCaptionMenuButton::s_pfnTrackMenu = &TrackMenu;

void CZaraCaptionMenuButton::OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz, BOOL bMaximized, BOOL bDisabled)
{
    if (m_bHidden)
        return;
    CZaraVisualManager::GetInstance()->OnDrawCaptionButton(pDC, this, bActive, bHorz, bMaximized, bDisabled, -1);
}

BOOL CZaraCaptionMenuButton::ShowMenu(HMENU hMenu, CWnd* pWnd)
{
    CRect rectWindow;
    pWnd->GetWindowRect(rectWindow);
    const CPoint ptAnchor = rectWindow.TopLeft() + m_ptOrg + CPoint(GetSize());

    m_bMenuIsActive = TRUE;
    m_bPushed = TRUE;
    pWnd->InvalidateRect(GetRect());
    pWnd->SendMessage(WM_NCPAINT);

    // Without the library's context menu manager the system tracks it,
    // left-aligned at the anchor; the library's menus hang right-aligned.
    const BOOL bRightAlign = !m_bOSMenu && CZaraWorkspace::GetServices().HasContextMenuManager();
    // The menu's loop handles other messages: one may destroy the window,
    // or delete the button with its caption.
    CZaraAliveCheck alive(pWnd, m_lifeline);
    const UINT nResult = s_pfnTrackMenu(hMenu, ptAnchor, bRightAlign, pWnd);
    if (alive.IsGone())
        return FALSE;
    m_nMenuResult = nResult;

    m_bMenuIsActive = FALSE;
    m_bPushed = FALSE;
    pWnd->InvalidateRect(GetRect());
    pWnd->SendMessage(WM_NCPAINT);
    return TRUE;
}
