/*
 * Lets the user choose a button from the dropped bar with the mouse held or released. OnMouseMove
 * keeps the button under the pointer pressed and its index in m_iButtonCapture; OnLButtonUp closes
 * the frame or passes the release on to CZaraToolBar. OnSendButtonCommand makes the command the
 * opening button's default, posts it to the owner and destroys the frame, which deletes this bar
 * with it.
 */
#include <afxwin.h>
#include <afxext.h>

#include "CZaraDropDownToolBar.h"

#include "CZaraDropDownFrame.h"
#include "CZaraDropDownToolbarButton.h"
#include "CZaraToolbarButton.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CZaraDropDownToolBar, CZaraToolBar, 1)

BEGIN_MESSAGE_MAP(CZaraDropDownToolBar, CZaraToolBar)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CZaraDropDownToolBar::CZaraDropDownToolBar()
{
    m_bLocked = TRUE;
}

void CZaraDropDownToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // The bar routes its commands as it is told; that target need not be a frame.
    CCmdTarget* pCommandTarget = GetCommandTarget();
    UpdateButtons(pCommandTarget != nullptr ? pCommandTarget : pTarget, bDisableIfNoHndler);
}

BOOL CZaraDropDownToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL /*bLocked*/,
                                      UINT uiDisabledResID, UINT uiMenuDisabledResID)
{
    // The caller's bLocked is ignored: TRUE sends the images to this bar's own sets, whatever was
    // asked for.
    return CZaraToolBar::LoadBitmap(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID, uiMenuDisabledResID);
}

BOOL CZaraDropDownToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL /*bLocked*/,
                                       UINT uiDisabledResID, UINT uiMenuDisabledResID, UINT uiHotResID)
{
    return CZaraToolBar::LoadToolBar(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID, uiMenuDisabledResID,
                                     uiHotResID);
}

void CZaraDropDownToolBar::GetMessageString(UINT nID, CString& strMessageString) const
{
    // Neither value names a command; the caller's string is left as it was.
    if (nID == 0 || nID == static_cast<UINT>(-1))
        return;
    // The prompt of the frame above the drop-down frame.
    CFrameWnd* pDropFrame = GetParentFrame();
    CFrameWnd* pFrame = pDropFrame != nullptr ? pDropFrame->GetParentFrame() : nullptr;
    if (pFrame != nullptr)
        pFrame->GetMessageString(nID, strMessageString);
}

BOOL CZaraDropDownToolBar::OnSendButtonCommand(CZaraToolbarButton* pButton)
{
    if (pButton == nullptr || (pButton->m_nStyle & TBBS_DISABLED) || pButton->m_nID == 0 ||
        pButton->m_nID == static_cast<UINT>(-1))
        return FALSE;
    // Copied to a local because the id is used again after SetDefaultCommand has run.
    const UINT uiCmd = pButton->m_nID;
    auto* pFrame = DYNAMIC_DOWNCAST(CZaraDropDownFrame, GetParentFrame());
    if (pFrame != nullptr && pFrame->m_pParentBtn != nullptr)
        pFrame->m_pParentBtn->SetDefaultCommand(uiCmd);
    // Posted rather than sent, so the command runs later from the message queue, when the frame is
    // already closed.
    if (CWnd* pOwner = GetOwner())
        pOwner->PostMessage(WM_COMMAND, uiCmd);
    // The frame's destructor deletes this bar, so no member may be touched from here on.
    if (pFrame != nullptr)
        pFrame->DestroyWindow();
    return TRUE;
}

void CZaraDropDownToolBar::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    // True just when the point has not changed. Windows also sends WM_MOUSEMOVE without a
    // movement, for example when a window appears under the pointer, and that must not press a
    // button.
    if (std::abs(point.x - m_ptLastMouse.x) < 1 && std::abs(point.y - m_ptLastMouse.y) < 1) {
        m_ptLastMouse = point;
        return;
    }
    m_ptLastMouse = point;
    int iHot = HitTest(point);
    if (CZaraToolbarButton* pHot = GetButton(iHot)) {
        // Separators count as no button, and so do disabled buttons unless the bar highlights
        // those.
        if ((pHot->m_nStyle & TBBS_SEPARATOR) || ((pHot->m_nStyle & TBBS_DISABLED) && !AllowHighlightDisabled()))
            iHot = -1;
    }
    if (!m_bTracked) {
        m_bTracked = TRUE;
        // One request yields one WM_MOUSELEAVE, so m_bTracked keeps further moves from asking
        // again.
        TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
        ::TrackMouseEvent(&track);
    }
    // Moving from button 2 to button 3 releases 2, presses 3 and repaints just those two; moving
    // on to a separator releases 3 and leaves -1.
    if (iHot != m_iButtonCapture) {
        const int iOld = m_iButtonCapture;
        m_iButtonCapture = iHot;
        if (CZaraToolbarButton* pOld = GetButton(iOld)) {
            pOld->m_nStyle &= ~TBBS_PRESSED;
            InvalidateButton(iOld);
        }
        if (CZaraToolbarButton* pNew = GetButton(iHot)) {
            pNew->m_nStyle |= TBBS_PRESSED;
            InvalidateButton(iHot);
        }
        UpdateWindow();
    }
    if (iHot >= 0 && iHot == m_iButtonCapture)
        ShowCommandMessageString(GetButton(iHot)->m_nID);
    else if (m_iButtonCapture < 0 && !IsMouseHookInstalled() && GetOwner() != nullptr)
        GetOwner()->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    SetHot(iHot);
}

void CZaraDropDownToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRect rectClient;
    GetClientRect(rectClient);
    if (!m_bCustomizeMode && !rectClient.PtInRect(point)) {
        // Released outside: the frame closes and nothing runs.
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->DestroyWindow();
        // The bar was deleted together with its frame, so return without touching a member.
        return;
    }
    if (m_iHot >= 0) {
        // The mouse may have been pressed on the opening bar and not here, so the button under the
        // pointer is made the captured one before the base class handles the release.
        m_iButtonCapture = m_iHot;
        if (CZaraToolbarButton* pButton = GetButton(m_iHot))
            pButton->m_nStyle &= ~TBBS_PRESSED;
    }
    CZaraToolBar::OnLButtonUp(nFlags, point);
}
