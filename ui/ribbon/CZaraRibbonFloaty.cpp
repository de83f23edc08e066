/*
 * Fades a ribbon popup by the cursor's distance and closes it when the cursor goes too far or
 * another popup becomes the active one. A 100 ms timer drives OnTimer, which has
 * UpdateTransparency work out the opacity and ApplyOpacity hand it to the window and its shadow.
 * In context menu mode no timer runs until ActivateFading starts it, so the mode has to be set
 * before the window is created. The constructor closes the current floaty but does not register
 * the new one; SetCurrent does that.
 */
#include "CZaraRibbonFloaty.h"

#include "CZaraDisableMenuAnimation.h"
#include "CZaraGlobalData.h"
#include "CZaraRibbonPanel.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CZaraRibbonFloaty, CZaraRibbonPanelMenu)

BEGIN_MESSAGE_MAP(CZaraRibbonFloaty, CZaraRibbonPanelMenu)
ON_WM_TIMER()
ON_WM_CREATE()
END_MESSAGE_MAP()

CZaraRibbonFloaty* CZaraRibbonFloaty::s_pCurrent = nullptr;

namespace {

// Width in pixels of one fading band around the window. The floaty closes beyond 4 bands (44)
// while the cursor has never been inside, and beyond 8 of the wider ones (176) once it has.
const int kStep = 11;
const int kStepEntered = 22;

}  // namespace

CZaraRibbonFloaty::CZaraRibbonFloaty()
{
    // The pointer is cleared before the synchronous WM_CLOSE, so code that runs during the close
    // no longer finds the old floaty as the current one.
    if (s_pCurrent != nullptr) {
        CZaraRibbonFloaty* pOld = s_pCurrent;
        s_pCurrent = nullptr;
        if (pOld->GetSafeHwnd() != nullptr)
            pOld->SendMessage(WM_CLOSE);
    }
    m_bContextMenuMode = FALSE;
    m_nOpacity = 0;
    m_bWasEntered = FALSE;
    m_bSubMenuWasOpen = FALSE;
    m_wndRibbonBar.m_bFloatyMode = TRUE;
    m_bAnimationIsDone = TRUE;
    m_bDelayShadowWnd = FALSE;
}

CZaraRibbonFloaty::~CZaraRibbonFloaty()
{
    // The context menu manager keeps no link to a floaty: nothing in the
    // library opens one beside a context menu.
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

BOOL CZaraRibbonFloaty::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked, BOOL bOwnMessage)
{
    // Named so that it lives until the base Create has returned; an unnamed temporary would be
    // gone before the call.
    CZaraDisableMenuAnimation noAnimation;
    return CZaraRibbonPanelMenu::Create(pWndParent, x, y, hMenu, bLocked, bOwnMessage);
}

HRESULT CZaraRibbonFloaty::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF && pszName != nullptr) {
        *pszName = ::SysAllocString(L"RibbonMiniToolbar");
        return S_OK;
    }
    return CZaraRibbonPanelMenu::get_accName(varChild, pszName);
}

int CZaraRibbonFloaty::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraRibbonPanelMenu::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_bContextMenuMode)
        SetTimer(kTimerFade, 100, nullptr);
    return 0;
}

void CZaraRibbonFloaty::OnTimer(UINT_PTR nIDEvent)
{
    CZaraRibbonPanelMenu::OnTimer(nIDEvent);
    // The base handler may have destroyed the window, so the handle is checked again here.
    if (nIDEvent != kTimerFade || GetSafeHwnd() == nullptr)
        return;
    if (m_bContextMenuMode) {
        KillTimer(kTimerFade);
        return;
    }
    CZaraRibbonPanel* pPanel = m_wndRibbonBar.GetPanel();
    // An open drop-down suspends fading and closing. The flag keeps the floaty opaque after the
    // drop-down closes, until the cursor is over the window again.
    if (pPanel != nullptr && pPanel->GetDroppedDown() != nullptr) {
        m_bSubMenuWasOpen = TRUE;
        return;
    }
    if (UpdateTransparency())
        ApplyOpacity();
}

BOOL CZaraRibbonFloaty::UpdateTransparency()
{
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CPoint ptCursor;
    s_pfnGetCursorPos(&ptCursor);

    BYTE nOpacity = 0;
    CZaraRibbonPanel* pPanel = m_wndRibbonBar.GetPanel();
    if (pPanel != nullptr &&
        (pPanel->GetDroppedDown() != nullptr || pPanel->GetHighlightedElement() != nullptr ||
         pPanel->GetPressed() != nullptr)) {
        nOpacity = 255;
        if (m_bSubMenuWasOpen && rectWindow.PtInRect(ptCursor))
            m_bSubMenuWasOpen = FALSE;
    } else if (GetActive() != this) {
        // Posted, not sent, so that the window is closed only after this call and the timer
        // handler have returned.
        PostMessage(WM_CLOSE);
        return FALSE;
    } else if (rectWindow.PtInRect(ptCursor)) {
        m_bWasEntered = TRUE;
        m_bSubMenuWasOpen = FALSE;
        nOpacity = 255;
    } else if (m_bSubMenuWasOpen) {
        nOpacity = 255;
    } else {
        int dx = 0;
        if (ptCursor.x < rectWindow.left)
            dx = rectWindow.left - ptCursor.x;
        else if (ptCursor.x > rectWindow.right)
            dx = ptCursor.x - rectWindow.right;
        int dy = 0;
        if (ptCursor.y < rectWindow.top)
            dy = rectWindow.top - ptCursor.y;
        else if (ptCursor.y > rectWindow.bottom)
            dy = ptCursor.y - rectWindow.bottom;
        // The larger axis counts, so the bands are rectangular rings. A cursor 30 left of and 10
        // below the window gives 30: opacity 50 before it was ever inside (22 to 32), 100
        // afterwards (22 to 43).
        const int d = std::max(dx, dy);
        const int nStep = m_bWasEntered ? kStepEntered : kStep;
        const int nLimit = m_bWasEntered ? 8 * nStep : 4 * nStep;
        if (d > nLimit) {
            PostMessage(WM_CLOSE);
            return FALSE;
        }
        // Past the third band the opacity stays 0: the floaty is invisible but still open, and
        // shows again if the cursor comes back before the limit.
        if (d < nStep)
            nOpacity = 200;
        else if (d < 2 * nStep)
            nOpacity = 100;
        else if (d < 3 * nStep)
            nOpacity = 50;
    }
    if (nOpacity == m_nOpacity)
        return FALSE;
    m_nOpacity = nOpacity;
    return TRUE;
}

void CZaraRibbonFloaty::ActivateFading()
{
    if (!m_bContextMenuMode)
        return;
    // Cleared before the handle check, so that a window created later gets its timer from
    // OnCreate.
    m_bContextMenuMode = FALSE;
    if (GetSafeHwnd() == nullptr)
        return;
    SetTimer(kTimerFade, 100, nullptr);
    ModifyStyleEx(0, WS_EX_LAYERED);
    UpdateTransparency();
    // Applied even if the opacity did not change: a window that has just become layered needs its
    // attributes set once.
    ApplyOpacity();
}

void CZaraRibbonFloaty::ApplyOpacity()
{
    g_globalData.SetLayeredWindowAttributes(GetSafeHwnd(), 0, m_nOpacity, LWA_ALPHA);
    SetShadowWindowAlpha(m_nOpacity);
}
