// The dialog's caption and frame under a look that draws frame captions:
// the border dropped for the look's own, the caption buttons with their
// hot and pressed states, the non-client hit test and size, the window
// region and the drop shadow. Under any other look the system keeps the
// caption and these handlers leave the default processing alone.

#include "CZaraDlgImpl.h"

#include "CZaraAliveCheck.h"

#include "CZaraFrameCaptionButton.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "ZaraWindowShadow.h"

#include <algorithm>

namespace {

// Windows gives one id for this text across the session, so a handler that registers the same
// string receives the message NotifyCaptionUpdated sends.
const UINT ZARA_ONAFTERUPDATECAPTION_DLG = ::RegisterWindowMessageW(L"ZARA_ONAFTERUPDATECAPTION");

// A null menu counts as grayed. So does a command that is not in the menu: GetMenuState answers -1
// for it, which has the MF_GRAYED bit set. Removing Close from the system menu therefore disables
// the close button as graying it does.
BOOL IsMenuItemGrayed(CMenu* pMenu, UINT nCommand)
{
    return pMenu == nullptr || (pMenu->GetMenuState(nCommand, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

}  // namespace

// The gate for the handlers below. It is worked out anew on each call, so a menu bar attached
// later or a change of look takes effect at once. Because of that, the frame style, region and
// buttons must be brought into line afterwards by SetupNonClientArea.
BOOL CZaraDlgImpl::IsOwnerDrawCaption()
{
    if (m_pOwner->GetSafeHwnd() != nullptr && ::GetMenu(m_pOwner->GetSafeHwnd()) != nullptr)
        return FALSE;
    if (!m_bVisualManagerStyle || !m_bVisualManagerNCArea)
        return FALSE;
    return CZaraVisualManager::GetInstance()->IsOwnerDrawFrameCaption();
}

int CZaraDlgImpl::GetCaptionHeight()
{
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return 0;
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, hence the comparison with the
    // whole mask. Once ApplyFrameStyle has taken WS_BORDER away the style test fails, and
    // m_bHasCaption is what still reports a caption.
    if ((m_pOwner->GetStyle() & WS_CAPTION) == WS_CAPTION || m_bHasCaption)
        return ::GetSystemMetrics((m_pOwner->GetExStyle() & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    return 0;
}

CRect CZaraDlgImpl::GetCaptionRect()
{
    // The result is in window coordinates, counted from the window's top left corner. With a 3 by
    // 3 border, a window 400 wide and a caption of 22 it is (3, 3, 397, 25). It stays empty
    // without a window or a caption.
    CRect rect(0, 0, 0, 0);
    if (m_pOwner->GetSafeHwnd() == nullptr ||
        ((m_pOwner->GetStyle() & WS_CAPTION) != WS_CAPTION && !m_bHasCaption))
        return rect;
    const CSize sizeBorder = g_globalUtils.CalcNcSize(m_pOwner);
    CRect rectWindow;
    m_pOwner->GetWindowRect(rectWindow);
    const int nHeight = GetCaptionHeight();
    rect.SetRect(sizeBorder.cx, sizeBorder.cy, rectWindow.Width() - sizeBorder.cx, sizeBorder.cy + nHeight);
    // A minimised window is little more than its caption, so the strip is centred: with a window
    // height of 30 and a caption of 22, top is 4 and bottom 26.
    if (m_pOwner->IsIconic()) {
        rect.DeflateRect(::GetSystemMetrics(SM_CXDLGFRAME), 0);
        rect.top = (rectWindow.Height() - nHeight) / 2;
        rect.bottom = rect.top + nHeight;
    }
    return rect;
}

// ---- set-up

BOOL CZaraDlgImpl::SetupNonClientArea()
{
    // The order matters: the frame style is settled before the buttons are placed, because their
    // places come from the caption rectangle, and the buttons must exist before their enabled
    // state is read from the system menu.
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return TRUE;
    // The caption's notice and the children's look change may close the
    // window: FALSE then.
    const CZaraAliveCheck alive(m_pOwner);
    // A child window skips the whole frame part; only its controls are told of the look.
    if ((m_pOwner->GetStyle() & WS_CHILD) == 0) {
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        if (m_bVisualManagerStyle && m_bVisualManagerNCArea)
            g_globalData.SetNcRenderingPolicy(m_pOwner->GetSafeHwnd(), pLook->IsDwmCaptionSupported());
        if (!m_bNoShadow)
            SetupShadow();
        if (!ApplyFrameStyle())
            return FALSE;
        if (!UpdateCaptionButtons() || !UpdateCaptionButtonsState())
            return FALSE;
    }
    // Only windows with a permanent MFC object are told. The owner is checked before each child,
    // since any of them may have closed it; stepping on from a destroyed handle just gives null.
    for (HWND hwnd = ::GetWindow(m_pOwner->GetSafeHwnd(), GW_CHILD); hwnd != nullptr && alive.IsAlive();
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        if (CWnd::FromHandlePermanent(hwnd) != nullptr)
            ::SendMessageW(hwnd, ZARA_CHANGEVISUALMANAGER, 0, 0);
    return alive.IsAlive();
}

void CZaraDlgImpl::SetupShadow()
{
    // Safe to repeat: a shadow that already exists only has its colour set again, and a look that
    // leaves the caption to the system removes it. The pointer goes back to null then, which
    // ShowShadowByState and OnSysCommand test for.
    const BOOL bShadowWindows = g_globalData.m_bIsWin2000OrLater;
    if (CZaraVisualManager::GetInstance()->IsOwnerDrawCaptionEnabled() && m_bVisualManagerNCArea &&
        IsOwnerDrawCaption()) {
        if (!bShadowWindows) {
            g_globalUtils.SetClassShadow(m_pOwner, TRUE);
        } else if (m_pShadow != nullptr) {
            m_pShadow->SetColor((COLORREF)-1);
        } else {
            // A dialog with a control layout counts as resizable even without a sizing frame.
            const BOOL bResizable = (m_pOwner->GetStyle() & WS_THICKFRAME) != 0 || m_pLayout != nullptr;
            m_pShadow = zara::NewWindowShadow(m_pOwner, bResizable);
            if (m_pShadow != nullptr)
                m_pShadow->Create(CSize(6, 6), -1, -1, 0.0, 0.0);
        }
        return;
    }
    if (!bShadowWindows)
        g_globalUtils.SetClassShadow(m_pOwner, FALSE);
    delete m_pShadow;
    m_pShadow = nullptr;
}

// The restyling and resizing reach the owner's handlers, which may close
// it: FALSE then, and nothing of it is read.
BOOL CZaraDlgImpl::ApplyFrameStyle()
{
    // The two halves mirror each other: the look's own caption takes WS_BORDER out, any other look
    // puts it back. m_bHasBorder limits both to windows meant to have a border, so a borderless
    // dialog never gains one.
    const CZaraAliveCheck alive(m_pOwner);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CRect rectWindow;
    m_pOwner->GetWindowRect(rectWindow);
    const BOOL bZoomed = m_pOwner->IsZoomed();
    if (IsOwnerDrawCaption()) {
        // The look draws the border; the remaining dialog frame keeps Windows from drawing a caption.
        BOOL bBorderRemoved = FALSE;
        if ((m_pOwner->GetStyle() & WS_BORDER) != 0 && m_bHasBorder) {
            // The SWP_FRAMECHANGED of the restyling comes back as a position change, which
            // OnWindowPosChanged would answer by setting the region. The flag holds that off; the
            // region is set once below, with the border already gone.
            m_bWindowPosChanging = TRUE;
            m_pOwner->ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
            if (alive.IsGone())
                return FALSE;
            m_bWindowPosChanging = FALSE;
            bBorderRemoved = TRUE;
        }
        m_bHasWindowRgn = pLook->OnSetWindowRegion(m_pOwner, rectWindow.Size());
        if (bZoomed && bBorderRemoved) {
            // Windows computes the maximised size anew.
            m_pOwner->ShowWindow(pLook->IsOwnerDrawCaption() ? SW_RESTORE : SW_MINIMIZE);
            if (alive.IsGone())
                return FALSE;
            m_pOwner->ShowWindow(SW_MAXIMIZE);
        }
        return alive.IsAlive();
    }
    BOOL bBorderAdded = FALSE;
    if ((m_pOwner->GetStyle() & WS_BORDER) == 0 && m_bHasBorder) {
        m_bWindowPosChanging = TRUE;
        m_pOwner->ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
        if (alive.IsGone())
            return FALSE;
        m_bWindowPosChanging = FALSE;
        bBorderAdded = TRUE;
    }
    // A null region gives the window its full rectangle again. The flag is cleared first because
    // the call may close the owner, after which no member may be written.
    if (m_bHasWindowRgn) {
        m_bHasWindowRgn = FALSE;
        m_pOwner->SetWindowRgn(nullptr, TRUE);
        if (alive.IsGone())
            return FALSE;
    }
    if (bZoomed && bBorderAdded) {
        CRect rect = rectWindow;
        // CalcWindowRect adds the frame around the rectangle, including room for a caption on top.
        // Moving the top down by the caption height takes that room out again, so only the borders
        // grow outward.
        m_pOwner->CalcWindowRect(rect);
        rect.top += GetCaptionHeight();
        m_pOwner->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOACTIVATE | SWP_NOZORDER);
        return alive.IsAlive();
    }
    // A size change makes Windows compute the non-client area anew.
    const UINT nFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    // Setting the present size would change nothing, so the window goes for example from 400 by
    // 300 to 401 by 301 and back. The owner may close on either step, hence a check after each.
    m_pOwner->SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 1, rectWindow.Height() + 1, nFlags);
    if (alive.IsGone())
        return FALSE;
    m_pOwner->SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height(), nFlags);
    return alive.IsAlive();
}

// ---- caption buttons

void CZaraDlgImpl::DeleteCaptionButtons()
{
    // The list does not own its objects, so they are deleted here. The hot and pressed codes are
    // cleared with them; 0 stands for no button.
    while (!m_lstCaptionSysButtons.IsEmpty())
        delete m_lstCaptionSysButtons.RemoveHead();
    m_nHotSysButton = m_nHitSysButton = 0;
}

CZaraFrameCaptionButton* CZaraDlgImpl::GetCaptionButton(UINT nHit) const
{
    // Code 0 finds nothing, so callers can pass an unset hot or pressed code and get null.
    for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != nullptr && nHit != 0;) {
        auto* pButton = static_cast<CZaraFrameCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
        if (pButton->GetHitCode() == nHit)
            return pButton;
    }
    return nullptr;
}

BOOL CZaraDlgImpl::UpdateCaptionButtons()
{
    if (m_pOwner->GetSafeHwnd() == nullptr)
        return TRUE;
    if (!IsOwnerDrawCaption()) {
        DeleteCaptionButtons();
        return TRUE;
    }
    const DWORD dwStyle = m_pOwner->GetStyle();
    const DWORD dwExStyle = m_pOwner->GetExStyle();
    // Buttons are made only for an empty list; a style bit changed later adds none until the list
    // has been emptied. The order of adding counts, because LayoutCaptionButtons places the first
    // one rightmost: close, then maximize, then minimize.
    if (m_lstCaptionSysButtons.IsEmpty() && (dwStyle & WS_SYSMENU) != 0 && m_pOwner->GetSystemMenu(FALSE) != nullptr) {
        m_lstCaptionSysButtons.AddTail(new CZaraFrameCaptionButton(HitClose));
        if ((dwExStyle & WS_EX_TOOLWINDOW) == 0) {
            if (dwStyle & WS_MAXIMIZEBOX)
                m_lstCaptionSysButtons.AddTail(new CZaraFrameCaptionButton(HitMaximize));
            if (dwStyle & WS_MINIMIZEBOX)
                m_lstCaptionSysButtons.AddTail(new CZaraFrameCaptionButton(HitMinimize));
            // Windows does not combine the help button with the maximize or minimize box, and the
            // same rule is kept here.
            if ((dwStyle & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) == 0 && (dwExStyle & WS_EX_CONTEXTHELP) != 0)
                m_lstCaptionSysButtons.AddTail(new CZaraFrameCaptionButton(HitHelp));
        }
    }
    LayoutCaptionButtons();
    return NotifyCaptionUpdated();
}

void CZaraDlgImpl::LayoutCaptionButtons()
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const CRect rectCaption = GetCaptionRect();
    // The look may place the buttons itself; a nonzero answer ends the layout.
    if (pLook->OnDrawFrameCaptionButtons(m_pOwner, m_lstCaptionSysButtons, rectCaption))
        return;
    CSize size = pLook->GetNcCaptionButtonSize((m_pOwner->GetExStyle() & WS_EX_TOOLWINDOW) != 0);
    size.cy = std::min<LONG>(size.cy, rectCaption.Height() - 2);
    const CSize offset = pLook->GetNcFrameOffset(m_pOwner);
    // Buttons run leftwards from the caption's right edge. For a caption of (3, 3, 397, 25),
    // buttons of 18 by 18 and no offset, the first is at x 379 and y 5, the next at x 361.
    int x = rectCaption.right + offset.cx - size.cx;
    const int y = rectCaption.top + std::max<int>(0, (rectCaption.Height() - size.cy) / 2) + offset.cy;
    for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraFrameCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
        pButton->SetRect(CRect(x, y, x + size.cx, y + size.cy));
        x -= size.cx;
    }
}

BOOL CZaraDlgImpl::UpdateCaptionButtonsState()
{
    if (m_pOwner->GetSafeHwnd() == nullptr || !IsOwnerDrawCaption())
        return TRUE;
    // The system menu decides which buttons are enabled; without WS_SYSMENU there is nothing to
    // command, so the buttons go. The help button has no menu item looked up and stays enabled.
    if ((m_pOwner->GetStyle() & WS_SYSMENU) == 0) {
        DeleteCaptionButtons();
    } else {
        CMenu* pSysMenu = m_pOwner->GetSystemMenu(FALSE);
        for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CZaraFrameCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
            switch (pButton->GetHitCode()) {
            case HitClose: pButton->m_bEnabled = !IsMenuItemGrayed(pSysMenu, SC_CLOSE); break;
            case HitMaximize: pButton->m_bEnabled = !IsMenuItemGrayed(pSysMenu, SC_MAXIMIZE); break;
            case HitMinimize: pButton->m_bEnabled = !IsMenuItemGrayed(pSysMenu, SC_MINIMIZE); break;
            default: pButton->m_bEnabled = TRUE; break;
            }
        }
    }
    return NotifyCaptionUpdated();
}

BOOL CZaraDlgImpl::NotifyCaptionUpdated()
{
    // The window's own handler (an application's) may close it.
    const CZaraAliveCheck alive(m_pOwner);
    // Sent, not posted, so whatever the handler changes in the caption is already in place when
    // the frame is repainted below.
    m_pOwner->SendMessage(ZARA_ONAFTERUPDATECAPTION_DLG);
    if (alive.IsGone())
        return FALSE;
    m_pOwner->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
    return TRUE;
}

void CZaraDlgImpl::RedrawCaptionButton(CZaraFrameCaptionButton* pButton)
{
    // Null is accepted, so lookup results can be passed on unchecked. The button's rectangle
    // travels in m_rectRedraw: the message sent reaches OnNcPaint, which hands it to the look. It
    // is emptied afterwards so that later frame paints are not tied to this button.
    if (pButton == nullptr)
        return;
    m_rectRedraw = pButton->GetRect();
    m_pOwner->SendMessage(WM_NCPAINT);
    m_rectRedraw.SetRectEmpty();
    m_pOwner->UpdateWindow();
}

// ---- non-client messages

BOOL CZaraDlgImpl::OnNcPaint()
{
    if (g_globalData.m_bInSettingsChange || !IsOwnerDrawCaption())
        return FALSE;
    return CZaraVisualManager::GetInstance()->OnNcPaint(m_pOwner, m_lstCaptionSysButtons, m_rectRedraw);
}

BOOL CZaraDlgImpl::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp)
{
    // Without the border style the system reserves no caption, so its height is taken from the top
    // here: 100 becomes 122 for a caption of 22. Only rgrc[0] may be touched, because the message
    // can also carry a single rectangle in place of the full structure.
    if (lpncsp == nullptr || !IsOwnerDrawCaption())
        return FALSE;
    lpncsp->rgrc[0].top += GetCaptionHeight();
    return m_pOwner->IsZoomed();
}

LRESULT CZaraDlgImpl::OnNcHitTest(CPoint point)
{
    // The order of the tests sets the priority: the size box comes before the client drag, which
    // would otherwise claim its corner. The answer 0 means that nothing here was hit.
    CPoint ptClient = point;
    m_pOwner->ScreenToClient(&ptClient);
    if (!m_rectSizeBox.IsRectEmpty() && m_rectSizeBox.PtInRect(ptClient))
        return (m_pOwner->GetExStyle() & WS_EX_LAYOUTRTL) ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    const DWORD dwStyle = m_pOwner->GetStyle();
    const BOOL bIconic = m_pOwner->IsIconic();
    const BOOL bZoomed = m_pOwner->IsZoomed();
    // TrackCaptionButtons and OnLButtonUp also call this with points that may lie over another
    // window, so the window under the point is compared with the owner.
    if (m_bDragClientArea && (dwStyle & WS_CHILD) == 0 && !bIconic && !bZoomed) {
        CRect rectClient;
        m_pOwner->GetClientRect(rectClient);
        CString strText, strDescription;
        UINT nClickable = 0;
        // An info tip keeps its click: no drag starts on it.
        if (rectClient.PtInRect(ptClient) && ::WindowFromPoint(point) == m_pOwner->GetSafeHwnd() &&
            HitTestInfoTip(ptClient, strText, strDescription, nClickable) == nullptr)
            return HTCAPTION;
    }
    if (!IsOwnerDrawCaption())
        return 0;

    // Turns the client point into the window coordinates of the button and caption rectangles.
    // With a border of 3 and a caption of 22, client (10, -15) becomes (13, 10), which is inside a
    // caption from 3 to 25. A maximised window has the border part taken out again.
    const CSize sizeBorder = bIconic ? CSize(0, 0) : g_globalUtils.CalcNcSize(m_pOwner);
    CPoint ptWindow = ptClient;
    ptWindow.Offset(sizeBorder.cx, sizeBorder.cy);
    if (!(bIconic && (dwStyle & WS_CHILD) != 0))
        ptWindow.y += GetCaptionHeight();
    if (bZoomed)
        ptWindow.Offset(-sizeBorder.cx, -sizeBorder.cy);

    // Buttons lie inside the caption rectangle, so they must be tested before it.
    for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraFrameCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
        if (pButton->GetRect().PtInRect(ptWindow))
            return pButton->GetHitCode();
    }
    const CRect rectCaption = GetCaptionRect();
    if (!rectCaption.PtInRect(ptWindow))
        return 0;
    if ((dwStyle & WS_SYSMENU) == 0 || (m_pOwner->GetExStyle() & WS_EX_TOOLWINDOW) != 0)
        return HTCAPTION;
    // With the caption starting at 3 and an icon 16 wide the limit is 21: x 20 opens the system
    // menu, x 21 drags the window.
    int nIconRight = rectCaption.left + ::GetSystemMetrics(SM_CXSMICON) + 2;
    if (bZoomed)
        nIconRight += sizeBorder.cx;
    return ptWindow.x < nIconRight ? HTSYSMENU : HTCAPTION;
}

// ---- hot and pressed buttons

void CZaraDlgImpl::TrackCaptionButtons(CPoint ptScreen)
{
    // While a library popup menu is open the hot button stays as it is, except in toolbar
    // customizing.
    if (!IsOwnerDrawCaption() || (CZaraPopupMenu::GetActive() != nullptr && !CZaraToolBar::m_bCustomizeMode))
        return;
    UINT nHot = (UINT)OnNcHitTest(ptScreen);
    CZaraFrameCaptionButton* pButton = GetCaptionButton(nHot);
    // The hit test also answers codes such as HTCAPTION, which have no button. Those and disabled
    // buttons count as 0, so a disabled button never becomes hot and cannot be pressed.
    if (pButton == nullptr || !pButton->m_bEnabled)
        nHot = 0;
    if (nHot == (UINT)m_nHotSysButton)
        return;
    CZaraFrameCaptionButton* pOld = GetCaptionButton((UINT)m_nHotSysButton);
    m_nHotSysButton = (int)nHot;
    if (pOld != nullptr)
        pOld->m_bFocused = FALSE;
    if (nHot != 0)
        pButton->m_bFocused = TRUE;
    RedrawCaptionButton(pOld);
    RedrawCaptionButton(nHot != 0 ? pButton : nullptr);
    // During a press the capture is left alone even when the cursor slides off the button;
    // OnLButtonUp needs the release wherever it happens.
    if (m_nHitSysButton != 0)
        return;
    if (nHot == 0) {
        if (CWnd::GetCapture() == m_pOwner)
            ::ReleaseCapture();
    } else {
        // With the capture held, moves outside the window still arrive, through OnMouseMove, and
        // the hot state can be cleared when the cursor leaves.
        m_pOwner->SetCapture();
    }
}

void CZaraDlgImpl::OnNcMouseMove(UINT /*nHitTest*/, CPoint point) { TrackCaptionButtons(point); }

void CZaraDlgImpl::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    // Client moves carry client coordinates, while non-client moves are already in screen ones;
    // tracking expects the latter.
    m_pOwner->ClientToScreen(&point);
    TrackCaptionButtons(point);
}

void CZaraDlgImpl::OnLButtonDown(CPoint /*point*/)
{
    // The hot code decides, not the point: the capture taken for a hot button turns the click on
    // the caption into a client click.
    CZaraFrameCaptionButton* pButton = GetCaptionButton((UINT)m_nHotSysButton);
    if (pButton == nullptr)
        return;
    m_nHitSysButton = m_nHotSysButton;
    pButton->m_bPushed = TRUE;
    RedrawCaptionButton(pButton);
}

void CZaraDlgImpl::StopCaptionButtonsTracking()
{
    // Both buttons are looked up before the codes are cleared. The codes are cleared before
    // ReleaseCapture, which notifies the owner at once, so a handler running then finds no button
    // hot or pressed.
    CZaraFrameCaptionButton* pHot = GetCaptionButton((UINT)m_nHotSysButton);
    CZaraFrameCaptionButton* pPressed = GetCaptionButton((UINT)m_nHitSysButton);
    m_nHotSysButton = m_nHitSysButton = 0;
    if (CWnd::GetCapture() == m_pOwner)
        ::ReleaseCapture();
    for (CZaraFrameCaptionButton* pButton : {pHot, pPressed})
        if (pButton != nullptr)
            pButton->m_bFocused = pButton->m_bPushed = FALSE;
    RedrawCaptionButton(pHot);
    if (pPressed != pHot)
        RedrawCaptionButton(pPressed);
}

BOOL CZaraDlgImpl::OnLButtonUp(CPoint point)
{
    if (ProcessInfoTipClick(point))
        return TRUE;
    // Kept in a local because StopCaptionButtonsTracking zeroes the member. Releasing away from
    // the pressed button cancels the command.
    const UINT nPressed = (UINT)m_nHitSysButton;
    if (!IsOwnerDrawCaption() || nPressed == 0)
        return FALSE;
    CPoint ptScreen = point;
    m_pOwner->ClientToScreen(&ptScreen);
    const BOOL bOverPressed = (UINT)OnNcHitTest(ptScreen) == nPressed;
    StopCaptionButtonsTracking();
    if (!bOverPressed)
        return FALSE;
    UINT nCommand = SC_CLOSE;
    switch (nPressed) {
    case HitMaximize: nCommand = (m_pOwner->GetStyle() & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE; break;
    case HitMinimize: nCommand = m_pOwner->IsIconic() ? SC_RESTORE : SC_MINIMIZE; break;
    case HitHelp: nCommand = SC_CONTEXTHELP; break;
    default: break;
    }
    // Posted, so this handler has returned before the command runs, which may close the window.
    m_pOwner->PostMessage(WM_SYSCOMMAND, nCommand);
    return FALSE;
}

// ---- activation, size and system commands

void CZaraDlgImpl::ShowShadowByState(BOOL bActive)
{
    // A disabled owner, such as one behind a modal dialog, shows no shadow even when active.
    if (m_pShadow != nullptr)
        m_pShadow->Show((bActive || (m_pOwner->m_nFlags & WF_STAYACTIVE) != 0) && m_pOwner->IsWindowEnabled());
}

void CZaraDlgImpl::OnActivate(UINT nState, CWnd* pWndOther)
{
    // WF_STAYACTIVE is decided afresh on each activation: set when the owner itself becomes
    // active, or when the window taking over answers WM_FLOATSTATUS that both should look active
    // together.
    m_pOwner->m_nFlags &= ~WF_STAYACTIVE;
    if (nState != WA_INACTIVE)
        pWndOther = m_pOwner;
    if (pWndOther != nullptr) {
        if (pWndOther == m_pOwner || pWndOther->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE) != 0)
            m_pOwner->m_nFlags |= WF_STAYACTIVE;
    } else {
        m_pOwner->SendMessage(WM_NCPAINT, 1);
    }
    if (nState == WA_INACTIVE && IsOwnerDrawCaption())
        m_pOwner->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW);
    ShowShadowByState(nState != WA_INACTIVE);
    UpdateToolTipRect();
    if (nState == WA_INACTIVE)
        BroadcastUnderlineState(FALSE, TRUE);
}

void CZaraDlgImpl::OnNcActivate(BOOL& bActive)
{
    // The flag is taken off while the frame is redrawn and put back before the shadow is updated,
    // which reads it. bActive is a reference, so the caller also sees FALSE for a disabled owner.
    const UINT nStayActive = m_pOwner->m_nFlags & WF_STAYACTIVE;
    m_pOwner->m_nFlags &= ~WF_STAYACTIVE;
    if (!m_pOwner->IsWindowEnabled())
        bActive = FALSE;
    if (IsOwnerDrawCaption()) {
        CZaraVisualManager::GetInstance()->OnUpdateNcActiveState(m_pOwner, bActive);
        const UINT nFlags = RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW |
                            (m_pOwner->IsZoomed() ? RDW_ERASE : RDW_NOCHILDREN);
        m_pOwner->RedrawWindow(nullptr, nullptr, nFlags);
    }
    m_pOwner->m_nFlags |= nStayActive;
    ShowShadowByState(bActive);
}

void CZaraDlgImpl::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    // Setting a window region sends position messages of its own; the flag stops them from coming
    // round again. It also covers the restyling in ApplyFrameStyle.
    if (m_bWindowPosChanging || lpwndpos == nullptr)
        return;
    // A plain move keeps the region, as it depends on the size only. A frame change passes even
    // when the size stays.
    if ((lpwndpos->flags & SWP_NOSIZE) != 0 && (lpwndpos->flags & SWP_FRAMECHANGED) == 0)
        return;
    if (!IsOwnerDrawCaption())
        return;
    m_bWindowPosChanging = TRUE;
    m_bHasWindowRgn = CZaraVisualManager::GetInstance()->OnSetWindowRegion(m_pOwner, CSize(lpwndpos->cx, lpwndpos->cy));
    m_bWindowPosChanging = FALSE;
}

void CZaraDlgImpl::OnSysCommand(UINT nID)
{
    // Windows uses the low four bits of the command itself, so they are masked off: 0xF022 still
    // counts as SC_MINIMIZE, 0xF020.
    if (m_pShadow != nullptr && (nID & 0xFFF0) == SC_MINIMIZE)
        m_pShadow->UpdateVisibility(FALSE);
}
