/*
 * Keeps a window docked to a screen edge as a shell application bar, or lets it float, and can
 * slide it away to a thin strip. A side change runs through SetSide, ApplySide and SetPos, where
 * QueryPos asks the shell for a free rectangle before the place is reserved and the window moved;
 * Float gives the registration up. m_bAutoHide is the wish to hide and m_bAppAutoHide what the
 * shell granted, and a granted edge must be given up while m_nSide still names it. m_rectDocked
 * keeps the full docked rectangle while only the strip is reserved, so a hidden bar can slide back
 * to it.
 */
#include "CZaraAppBarWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRegistry.h"
#include "CZaraVisualManager.h"
#include "RegistryAccessor.h"
#include "ZaraShellAppBar.h"

#include <afxpriv.h>

// The shell receives this number with ABM_NEW and sends it back with each notification, so the
// message map entry must use the same variable.
const UINT ZARA_APPBAR_CALLBACK = ::RegisterWindowMessageW(L"ZARA_APPBAR_CALLBACK");

IMPLEMENT_SERIAL(CZaraAppBarWnd, CWnd, VERSIONABLE_SCHEMA | 2)

BEGIN_MESSAGE_MAP(CZaraAppBarWnd, CWnd)
    ON_WM_DESTROY()
    ON_WM_ACTIVATE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_MOVE()
    ON_WM_SIZE()
    ON_WM_CANCELMODE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_TIMER()
    ON_WM_NCHITTEST()
    ON_WM_SETTINGCHANGE()
    ON_REGISTERED_MESSAGE(ZARA_APPBAR_CALLBACK, &CZaraAppBarWnd::OnAppBarCallback)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CZaraAppBarWnd::OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_ENTERSIZEMOVE, &CZaraAppBarWnd::OnEnterSizeMove)
    ON_MESSAGE(WM_EXITSIZEMOVE, &CZaraAppBarWnd::OnExitSizeMove)
    ON_MESSAGE(WM_THEMECHANGED, &CZaraAppBarWnd::OnThemeChanged)
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraAppBarWnd::OnChangeVisualManager)
END_MESSAGE_MAP()

namespace {

const LPCTSTR kAppBarsSection = L"DAROAppBars";
const UINT_PTR kHideTimer = 1;
const UINT_PTR kShowTimer = 2;
// In milliseconds. The timer repeats, so this is also how often OnTimer looks again while the
// cursor stays over the bar.
const UINT kHideDelay = 500;
const DWORD kSlideTime = 200;
// The pixels left on screen when hidden. They must stay above zero, because a mouse move over the
// strip is what slides the bar out again.
const int kCollapsedThickness = 2;
const int kFallbackThickness = 60;  // a new bar's at the top
// SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE even when the size stays the same; the border
// moves to another edge with m_nSide, so the client area has to be worked out again.
const UINT kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
const UINT kZOrderFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

BOOL SystemCursorPos(POINT* pt) { return ::GetCursorPos(pt); }
BOOL SystemKeyDown(int nVirtKey) { return (::GetAsyncKeyState(nVirtKey) & 0x8000) != 0; }
DWORD SystemTickCount() { return ::GetTickCount(); }

// The index keeps several bars of one profile apart: index 0 ends in DAROAppBar-0, index 1 in
// DAROAppBar-1.
CString StateKey(LPCTSTR lpszProfileName, int nIndex)
{
    CString strKey;
    strKey.Format(L"%sDAROAppBar-%d", GetRegistrySectionPath(kAppBarsSection, lpszProfileName).GetString(), nIndex);
    return strKey;
}

BOOL IsVerticalSide(int nSide) { return nSide == ABE_LEFT || nSide == ABE_RIGHT; }

}  // namespace

// Cursor, key state and clock are read through these pointers, shared by all bars, so that another
// function can answer in their place.
CZaraAppBarWnd::CursorPosFn CZaraAppBarWnd::s_pfnGetCursorPos = &SystemCursorPos;
CZaraAppBarWnd::KeyDownFn CZaraAppBarWnd::s_pfnIsKeyDown = &SystemKeyDown;
CZaraAppBarWnd::TickCountFn CZaraAppBarWnd::s_pfnGetTickCount = &SystemTickCount;
// Set when a full-screen application opens and used to put the bar back in the z-order when it
// closes.
HWND CZaraAppBarWnd::s_hwndAboveBeforeFullScreen = nullptr;

CZaraAppBarWnd::CZaraAppBarWnd()
    : m_bAutoHide(FALSE), m_bAlwaysOnTop(FALSE), m_nSide(ABE_TOP), m_anDockThickness{80, 60, 80, 60},
      m_rectFloat(0, 0, 0, 0), m_bNoSlideAnimation(FALSE),
      m_nCaptionHeight(g_globalData.m_nTextHeight + DpiScaleValue(4)), m_hwndCaptionSource(nullptr),
      m_dwAllowedOptions(AllowDockLeftRight | AllowDockTopBottom | AllowFloat | AllowAutoHide | AllowAlwaysOnTop),
      m_bAppRegistered(FALSE), m_bAppAutoHide(FALSE), m_bCollapsed(FALSE), m_bDocked(FALSE), m_bDragging(FALSE),
      m_rectDrag(0, 0, 0, 0), m_ptGrab(0, 0), m_nSideAtDragStart(ABE_TOP), m_bInSizeLoop(FALSE),
      m_rectDocked(0, 0, 0, 0), m_bForceStore(FALSE), m_bSendingSetPos(FALSE)
{
}

CZaraAppBarWnd::~CZaraAppBarWnd()
{
    // The base destructor would destroy the window when this class's OnDestroy can no longer run,
    // so the registration is given up here while the handle still exists.
    if (GetSafeHwnd() != nullptr)
        UnregisterAppBar();
}

// ---------------------------------------------------------------------------
// The shell

UINT_PTR CZaraAppBarWnd::AppBarMessage(DWORD dwMessage, int nSide, CRect* pRect, LPARAM lParam)
{
    // Fills in only the fields the given message uses. For ABM_QUERYPOS and ABM_SETPOS pRect is
    // both input and output: the shell's adjusted rectangle is copied back over the caller's.
    APPBARDATA abd = {};
    abd.cbSize = sizeof(abd);
    if (dwMessage != ABM_GETSTATE)
        abd.hWnd = GetSafeHwnd();
    switch (dwMessage) {
    case ABM_NEW:
        abd.uCallbackMessage = ZARA_APPBAR_CALLBACK;
        break;
    case ABM_QUERYPOS:
    case ABM_SETPOS:
        abd.uEdge = static_cast<UINT>(nSide);
        if (pRect != nullptr)
            abd.rc = *pRect;
        break;
    case ABM_GETAUTOHIDEBAR:
        abd.uEdge = static_cast<UINT>(nSide);
        break;
    case ABM_SETAUTOHIDEBAR:
        abd.uEdge = static_cast<UINT>(nSide);
        // TRUE claims the edge for this bar's auto-hide, FALSE gives it up.
        abd.lParam = lParam;
        break;
    default:
        break;
    }
    const UINT_PTR nResult = zara_shell::AppBarMessage(dwMessage, &abd);
    if ((dwMessage == ABM_QUERYPOS || dwMessage == ABM_SETPOS) && pRect != nullptr)
        *pRect = abd.rc;
    return nResult;
}

// Needs a window, since the shell knows a bar by its handle. SetPos, ApplySide and ApplyAutoHide
// do nothing until this has succeeded.
BOOL CZaraAppBarWnd::RegisterAppBar()
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    m_bAppRegistered = AppBarMessage(ABM_NEW) != 0;
    return m_bAppRegistered;
}

BOOL CZaraAppBarWnd::UnregisterAppBar()
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    // The flag follows the shell's answer: on zero the bar still counts as registered and the
    // method returns FALSE.
    m_bAppRegistered = AppBarMessage(ABM_REMOVE) == 0;
    return !m_bAppRegistered;
}

void CZaraAppBarWnd::GetScreenRect(CRect& rect) const
{
    // The primary monitor only, with its origin at 0,0. Docked rectangles are cut from this one.
    rect.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

// Keeps the edge at nSide and moves the opposite one. On a 1920 by 1080 screen, ABE_RIGHT with 80
// gives left 1840 and right 1920. Any other side leaves rect as it was and returns FALSE.
BOOL CZaraAppBarWnd::CutToSide(CRect& rect, int nSide, int nThickness)
{
    switch (nSide) {
    case ABE_LEFT:
        rect.right = rect.left + nThickness;
        return TRUE;
    case ABE_TOP:
        rect.bottom = rect.top + nThickness;
        return TRUE;
    case ABE_RIGHT:
        rect.left = rect.right - nThickness;
        return TRUE;
    case ABE_BOTTOM:
        rect.top = rect.bottom - nThickness;
        return TRUE;
    default:
        return FALSE;
    }
}

// Set m_nSide before calling this: the frame is recalculated during the call, and GetBorderSize
// reads the side to choose which edges get a border.
void CZaraAppBarWnd::PlaceWindow(const CRect& rect)
{
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), kPlaceFlags);
}

// Floating at an empty rectangle would make the bar vanish. A shown bar
// floats where it stands (an auto-hide bar at its full docked rectangle,
// not its strip); a hidden one as a square of its docked thickness at the
// top-left of its monitor's work area.
void CZaraAppBarWnd::EnsureFloatRect()
{
    if (!m_rectFloat.IsRectEmpty() || GetSafeHwnd() == nullptr)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    if (m_bAppRegistered && m_bAppAutoHide && !m_rectDocked.IsRectEmpty())
        rectWindow = m_rectDocked;
    if (IsWindowVisible() && !rectWindow.IsRectEmpty()) {
        m_rectFloat = rectWindow;
        return;
    }
    MONITORINFO mi = {sizeof(mi)};
    CRect rectWork;
    if (::GetMonitorInfoW(::MonitorFromWindow(GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    // The thickness of its side; a bar floating already takes the side its
    // last drag began at.
    const int nSide = m_nSide >= ABE_LEFT && m_nSide <= ABE_BOTTOM ? m_nSide : m_nSideAtDragStart;
    // The array is indexed by the ABE_ values, so a side outside 0 to 3 must not reach it.
    int nThickness = nSide >= ABE_LEFT && nSide <= ABE_BOTTOM ? m_anDockThickness[nSide] : 0;
    if (nThickness <= 0)
        nThickness = kFallbackThickness;
    m_rectFloat = CRect(rectWork.TopLeft(), CSize(nThickness, nThickness));
}

// Asks the shell where a bar of this thickness fits at m_nSide, reserving nothing. The shell may
// push the outer edge inwards, so the thickness is measured again from that edge. For a top bar 60
// high below another bar that takes 40, top comes back as 40 and bottom becomes 100.
void CZaraAppBarWnd::QueryPos(CRect& rect)
{
    if (!m_bAppRegistered)
        return;
    CRect rectScreen;
    GetScreenRect(rectScreen);
    // Taken before the call, because the shell may change the rectangle and so its thickness.
    const int w = rect.Width();
    const int h = rect.Height();
    if (IsVerticalSide(m_nSide)) {
        rect.top = 0;
        rect.bottom = rectScreen.Height();
    } else {
        rect.left = 0;
        rect.right = rectScreen.Width();
    }
    AppBarMessage(ABM_QUERYPOS, m_nSide, &rect);
    switch (m_nSide) {
    case ABE_LEFT:
        rect.right = rect.left + w;
        break;
    case ABE_TOP:
        rect.bottom = rect.top + h;
        break;
    case ABE_RIGHT:
        rect.left = rect.right - w;
        break;
    default:
        rect.top = rect.bottom - h;
        break;
    }
}

// The one place where a position is reserved. rect comes back as the shell settled it. bMove also
// moves the window, and bNoSetPos skips the reservation when the caller is about to make a
// different one.
void CZaraAppBarWnd::SetPos(int nSide, CRect& rect, BOOL bMove, BOOL bNoSetPos)
{
    if (!m_bAppRegistered)
        return;
    // Must come first, as QueryPos and the frame calculation in PlaceWindow both read m_nSide.
    m_nSide = nSide;
    QueryPos(rect);
    // ABM_SETPOS can lead to a position notification that arrives here again through RecalcPos.
    // The flag keeps that inner call from sending a second ABM_SETPOS.
    if (!bNoSetPos && !m_bSendingSetPos) {
        m_bSendingSetPos = TRUE;
        AppBarMessage(ABM_SETPOS, nSide, &rect);
        m_bSendingSetPos = FALSE;
    }
    if (bMove)
        PlaceWindow(rect);
    // With auto-hide granted, rect is usually the 2-pixel strip, and storing it would lose the
    // full size the bar slides back to. RecalcPos sets m_bForceStore when the user has really
    // resized a hiding bar.
    if (!m_bAppAutoHide || m_bForceStore) {
        m_rectDocked = rect;
        if (nSide >= ABE_LEFT && nSide <= ABE_BOTTOM)
            m_anDockThickness[nSide] = IsVerticalSide(nSide) ? rect.Width() : rect.Height();
    }
}

// Docks at the remembered thickness of that side, measured from the screen edge. Fails for a
// floating side or an unregistered bar and then changes nothing.
BOOL CZaraAppBarWnd::ApplySide(int nSide, BOOL bMove, BOOL bNoSetPos)
{
    if (!m_bAppRegistered || nSide < ABE_LEFT || nSide > ABE_BOTTOM)
        return FALSE;
    CRect rect;
    GetScreenRect(rect);
    CutToSide(rect, nSide, m_anDockThickness[nSide]);
    SetPos(nSide, rect, bMove, bNoSetPos);
    m_bDocked = TRUE;
    return TRUE;
}

// Floating and each pair of opposite edges have their own option bit; a number that names no side
// is refused.
BOOL CZaraAppBarWnd::IsSideAllowed(int nSide) const
{
    if (nSide == SideFloating)
        return (m_dwAllowedOptions & AllowFloat) != 0;
    if (nSide < ABE_LEFT || nSide > ABE_BOTTOM)
        return FALSE;
    return (m_dwAllowedOptions & (IsVerticalSide(nSide) ? AllowDockLeftRight : AllowDockTopBottom)) != 0;
}

BOOL CZaraAppBarWnd::SetSide(int nSide)
{
    if (!IsSideAllowed(nSide))
        return FALSE;
    if (nSide == SideFloating)
        return Float();
    // A floating bar is not registered, so docking it starts with a new registration.
    if (!m_bAppRegistered && !RegisterAppBar())
        return FALSE;

    const BOOL bWasHidden = m_bAppAutoHide;
    const BOOL bWantsHiding = !bWasHidden && m_bAutoHide;
    // Before ApplySide changes m_nSide, because the shell holds the auto-hide place under the old
    // edge and ApplyAutoHide names that edge through m_nSide.
    if (bWasHidden)
        ApplyAutoHide(FALSE, FALSE, TRUE);
    // When hiding follows, ABM_SETPOS is skipped here; otherwise the full thickness would be
    // reserved for a moment and other windows pushed aside before the strip replaces it.
    ApplySide(nSide, TRUE, bWasHidden || bWantsHiding);
    // Another bar may already hide at that edge: then the full thickness.
    if ((bWasHidden || bWantsHiding) && !ApplyAutoHide(TRUE, FALSE, FALSE))
        ApplySide(nSide, FALSE, FALSE);
    return TRUE;
}

BOOL CZaraAppBarWnd::Float()
{
    if ((m_dwAllowedOptions & AllowFloat) == 0)
        return FALSE;
    // Before the auto-hide place goes: it leaves the window as it stands,
    // perhaps slid in to its strip.
    EnsureFloatRect();
    // The auto-hide place goes first: ApplyAutoHide refuses to work once the bar is unregistered.
    if (m_bAppRegistered) {
        if (m_bAppAutoHide)
            ApplyAutoHide(FALSE, FALSE, TRUE);
        UnregisterAppBar();
        m_bDocked = FALSE;
        m_bCollapsed = FALSE;
    }
    // Set before PlaceWindow, so that the frame is calculated with a border on all four sides.
    m_nSide = SideFloating;
    if (GetSafeHwnd() != nullptr)
        PlaceWindow(m_rectFloat);
    return TRUE;
}

// Takes the window's present thickness, puts the bar back against its edge and reserves that
// place. A collapsed bar is left out, since its 2 pixels would be taken for a size the user chose.
void CZaraAppBarWnd::RecalcPos()
{
    if (!m_bAppRegistered || (m_bAppAutoHide && m_bCollapsed))
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rect;
    GetScreenRect(rect);
    if (!CutToSide(rect, m_nSide, IsVerticalSide(m_nSide) ? rectWindow.Width() : rectWindow.Height()))
        return;
    // Already at the stored place, so the move and size messages of a settled bar end here.
    if (rect == m_rectDocked)
        return;
    m_bForceStore = TRUE;
    // A hiding bar stores its new full size but does not reserve it: the strip stays reserved.
    SetPos(m_nSide, rect, TRUE, m_bAppAutoHide);
    m_bForceStore = FALSE;
}

// ---------------------------------------------------------------------------
// Auto-hide

BOOL CZaraAppBarWnd::SetAutoHide(BOOL bAutoHide)
{
    // Returns whether the shell agreed. An unregistered bar returns FALSE but keeps the wish, and
    // SetSide acts on it when the bar is next docked.
    if ((m_dwAllowedOptions & AllowAutoHide) == 0)
        return FALSE;
    m_bAutoHide = bAutoHide;
    if (!m_bAppRegistered)
        return FALSE;
    // Turning hiding off moves the window to its full place at once. Turning it on leaves it
    // standing, and the timer slides it away later.
    return ApplyAutoHide(bAutoHide, !bAutoHide, FALSE);
}

// Claims or gives up the auto-hide place at m_nSide. An edge has one holder, so claiming fails
// while another window has it, and giving up works only if this bar is the holder. A caller that
// gets FALSE for hiding has to reserve the full thickness itself.
BOOL CZaraAppBarWnd::ApplyAutoHide(BOOL bHide, BOOL bMove, BOOL bNoSetPos)
{
    if (!m_bAppRegistered)
        return FALSE;
    const HWND hwndHolder = reinterpret_cast<HWND>(AppBarMessage(ABM_GETAUTOHIDEBAR, m_nSide));
    if (!bHide) {
        if (hwndHolder != GetSafeHwnd() || !m_bAppAutoHide ||
            AppBarMessage(ABM_SETAUTOHIDEBAR, m_nSide, nullptr, FALSE) == 0)
            return FALSE;
        m_bAppAutoHide = FALSE;
        m_bCollapsed = FALSE;
        // m_bAppAutoHide is already cleared, so this stores the full rectangle again in
        // m_rectDocked.
        ApplySide(m_nSide, bMove, bNoSetPos);
        return TRUE;
    }
    if ((m_bAutoHide && (m_dwAllowedOptions & AllowAutoHide) == 0) ||
        (hwndHolder != nullptr && hwndHolder != GetSafeHwnd()) ||
        AppBarMessage(ABM_SETAUTOHIDEBAR, m_nSide, nullptr, TRUE) == 0)
        return FALSE;
    m_bAppAutoHide = TRUE;
    CRect rect;
    GetScreenRect(rect);
    if (!CutToSide(rect, m_nSide, kCollapsedThickness))
        return FALSE;
    // Only the strip is reserved; the docked rectangle stays.
    SetPos(m_nSide, rect, bMove, bNoSetPos);
    // The bar is still at full size here; OnTimer hides it once the cursor is outside.
    SetTimer(kHideTimer, kHideDelay, nullptr);
    return TRUE;
}

void CZaraAppBarWnd::SlideHide()
{
    if (!m_bAppRegistered || !m_bAppAutoHide)
        return;
    CRect rect = m_rectDocked;
    CutToSide(rect, m_nSide, kCollapsedThickness);
    // Set before the slide, so that the move and size messages it causes make RecalcPos return
    // early.
    m_bCollapsed = TRUE;
    SlideWindow(rect);
}

void CZaraAppBarWnd::SlideShow()
{
    if (!m_bAppRegistered || !m_bAppAutoHide)
        return;
    SlideWindow(m_rectDocked);
    // Cleared only after the slide, for the same reason: positions on the way must not be taken
    // for new docked places.
    m_bCollapsed = FALSE;
    SetTimer(kHideTimer, kHideDelay, nullptr);
}

// Moves a window of full size across the screen edge in 200 ms, then sets the exact target. A left
// bar of 80 pixels hides by moving from x 0 to about -78 and is then cut to the strip at 0 to 2;
// showing it starts at -78 and ends at 0.
void CZaraAppBarWnd::SlideWindow(const CRect& rectTarget)
{
    if (!m_bAppRegistered)
        return;
    // Stays FALSE if the query fails. Without full-window dragging in the system settings the bar
    // jumps to its target.
    BOOL bFullDrag = FALSE;
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &bFullDrag, 0);
    if (!m_bNoSlideAnimation && bFullDrag) {
        CRect rect;
        GetWindowRect(rect);
        // One of the two differences is zero when the outer edge stands still, so the sum is the
        // signed travel. A left bar going from right 80 to right 2 gives 0 + (-78) = -78.
        const int dx = (rectTarget.left - rect.left) + (rectTarget.right - rect.right);
        const int dy = (rectTarget.top - rect.top) + (rectTarget.bottom - rect.bottom);
        const BOOL bGrowing = rectTarget.Height() > rect.Height() || rectTarget.Width() > rect.Width();
        if (bGrowing) {
            // Full size first, behind the edge: only positions change.
            rect = rectTarget;
            rect.OffsetRect(-dx, -dy);
            PlaceWindow(rect);
        }
        // Elapsed time, not an end time: the tick count wraps after 49.7 days.
        const DWORD dwStart = s_pfnGetTickCount();
        for (DWORD dwNow = dwStart; dwNow - dwStart < kSlideTime; dwNow = s_pfnGetTickCount()) {
            const int nElapsed = static_cast<int>(dwNow - dwStart);
            // With dx 78 and rect.left -78, 50 ms give 50 * 78 / 200 = 19 and so x = -59.
            SetWindowPos(nullptr, nElapsed * dx / static_cast<int>(kSlideTime) + rect.left,
                         nElapsed * dy / static_cast<int>(kSlideTime) + rect.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (bGrowing)
                UpdateWindow();
            else
                ::UpdateWindow(::GetDesktopWindow());
        }
    }
    // The loop ends by time and may miss the last step. When hiding, this is also where the window
    // shrinks to the strip.
    PlaceWindow(rectTarget);
}

void CZaraAppBarWnd::SetAlwaysOnTop(BOOL bOnTop)
{
    if ((m_dwAllowedOptions & AllowAlwaysOnTop) == 0)
        return;
    m_bAlwaysOnTop = bOnTop;
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(bOnTop ? &CWnd::wndTopMost : &CWnd::wndNoTopMost, 0, 0, 0, 0, kZOrderFlags);
}

// ---------------------------------------------------------------------------
// Shell notifications

LRESULT CZaraAppBarWnd::OnAppBarCallback(WPARAM wParam, LPARAM lParam)
{
    // lParam counts only for the full-screen and window-arrange notifications; the new state has
    // to be asked for with ABM_GETSTATE.
    switch (wParam) {
    case ABN_STATECHANGE: {
        const UINT_PTR nState = AppBarMessage(ABM_GETSTATE);
        OnAppBarStateChange((nState & ABS_AUTOHIDE) != 0, (nState & ABS_ALWAYSONTOP) != 0);
        break;
    }
    case ABN_POSCHANGED:
        OnAppBarPosChanged();
        break;
    case ABN_FULLSCREENAPP:
        OnAppBarFullScreenApp(static_cast<BOOL>(lParam));
        break;
    case ABN_WINDOWARRANGE:
        OnAppBarWindowArrange(static_cast<BOOL>(lParam));
        break;
    default:
        break;
    }
    return 0;
}

void CZaraAppBarWnd::OnAppBarPosChanged()
{
    // During a drag or the system's sizing loop the window stands between two places;
    // recalculating then would pull it away from the mouse.
    if (!m_bInSizeLoop && !m_bDragging)
        RecalcPos();
}

// Goes to the bottom of the z-order while a full-screen application is open. On closing, the bar
// is topmost again or goes below the window that was above it; with no such window the null handle
// means HWND_TOP.
void CZaraAppBarWnd::OnAppBarFullScreenApp(BOOL bOpening)
{
    if (bOpening) {
        s_hwndAboveBeforeFullScreen = ::GetWindow(GetSafeHwnd(), GW_HWNDPREV);
        SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, kZOrderFlags);
        return;
    }
    ::SetWindowPos(GetSafeHwnd(), m_bAlwaysOnTop ? HWND_TOPMOST : s_hwndAboveBeforeFullScreen, 0, 0, 0, 0,
                   kZOrderFlags);
    s_hwndAboveBeforeFullScreen = nullptr;
}

// Follows the shell's own auto-hide and always-on-top settings. The setters refuse an option the
// bar does not allow.
void CZaraAppBarWnd::OnAppBarStateChange(BOOL bAutoHide, BOOL bAlwaysOnTop)
{
    if (bAutoHide != m_bAutoHide)
        SetAutoHide(bAutoHide);
    if (bAlwaysOnTop != m_bAlwaysOnTop)
        SetAlwaysOnTop(bAlwaysOnTop);
}

// ---------------------------------------------------------------------------
// Frame, caption and hit testing

void CZaraAppBarWnd::GetBorderSize(CRect& rect) const
{
    // rect holds four border widths, not a rectangle. A docked bar has a border only on the edge
    // facing the desktop, the one that can be sized: a top bar gets just the bottom one.
    const int cx = ::GetSystemMetrics(SM_CXFRAME);
    const int cy = ::GetSystemMetrics(SM_CYFRAME);
    rect.SetRectEmpty();
    switch (m_nSide) {
    case ABE_LEFT:
        rect.right = cx;
        break;
    case ABE_TOP:
        rect.bottom = cy;
        break;
    case ABE_RIGHT:
        rect.left = cx;
        break;
    case ABE_BOTTOM:
        rect.top = cy;
        break;
    case SideFloating:
        rect.SetRect(cx, cy, cx, cy);
        break;
    default:
        break;
    }
}

// In window coordinates, with 0,0 at the window's top-left corner, as OnNcPaint draws and HitTest
// shifts it.
void CZaraAppBarWnd::GetCaptionRect(CRect& rect) const
{
    CRect rectBorder;
    GetBorderSize(rectBorder);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    rect.SetRect(rectBorder.left, rectBorder.top, rectWindow.Width() - rectBorder.right,
                 rectBorder.top + m_nCaptionHeight);
}

CString CZaraAppBarWnd::GetCaptionText() const
{
    if (m_hwndCaptionSource == nullptr)
        return L"SideBar";
    CString strText;
    // A handle with no permanent CWnd object in this thread gives an empty caption.
    if (CWnd* pSource = CWnd::FromHandlePermanent(m_hwndCaptionSource))
        pSource->GetWindowText(strText);
    return strText;
}

void CZaraAppBarWnd::OnDrawBorder(CDC* pDC)
{
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectBorder;
    GetBorderSize(rectBorder);
    CZaraVisualManager::GetInstance()->OnDrawAppBarBorder(pDC, CRect(0, 0, rectWindow.Width(), rectWindow.Height()),
                                                         rectBorder);
}

void CZaraAppBarWnd::OnDrawCaption(CDC* pDC)
{
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    CZaraVisualManager::GetInstance()->OnDrawAppBarCaption(pDC, this, rectCaption, GetCaptionText());
}

// Tests from the inside out: client area, caption, then the border zones. bCaptionCounts FALSE
// reports the caption as client area.
UINT CZaraAppBarWnd::HitTest(CPoint ptScreen, BOOL bCaptionCounts)
{
    CRect rectWindow;
    GetWindowRect(rectWindow);
    if (!rectWindow.PtInRect(ptScreen))
        return HTNOWHERE;
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    if (rectClient.PtInRect(ptScreen))
        return HTCLIENT;
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    rectCaption.OffsetRect(rectWindow.TopLeft());
    if (rectCaption.PtInRect(ptScreen))
        return bCaptionCounts ? HTCAPTION : HTCLIENT;

    CRect b;
    GetBorderSize(b);
    const BOOL bFloating = IsFloating();
    // Corner zones exist only while floating. A 32-pixel cursor gives corners of 16 by 16; for a
    // docked bar they are zero, so the border zone runs the full length of its edge.
    const int cx = bFloating ? ::GetSystemMetrics(SM_CXCURSOR) / 2 : 0;
    const int cy = bFloating ? ::GetSystemMetrics(SM_CYCURSOR) / 2 : 0;
    const int L = rectWindow.left, T = rectWindow.top, R = rectWindow.right, Bt = rectWindow.bottom;
    struct Zone {
        CRect rect;
        UINT nCode;
        BOOL bFloatingOnly;
    };
    // A border of width zero makes an empty rectangle, which contains no point, so the edges
    // without a border drop out by themselves.
    const Zone zones[] = {
        {CRect(L, T, L + cx, T + cy), HTTOPLEFT, TRUE},
        {CRect(L + cx, T, R - cx, T + b.top), HTTOP, FALSE},
        {CRect(R - cx, T, R, T + cy), HTTOPRIGHT, TRUE},
        {CRect(R - b.right, T + cy, R, Bt - cy), HTRIGHT, FALSE},
        {CRect(R - cx, Bt - cy, R, Bt), HTBOTTOMRIGHT, TRUE},
        {CRect(L + cx, Bt - b.bottom, R - cx, Bt), HTBOTTOM, FALSE},
        {CRect(L, Bt - cy, L + cx, Bt), HTBOTTOMLEFT, TRUE},
        {CRect(L, T + cy, L + b.left, Bt - cy), HTLEFT, FALSE},
    };
    for (const Zone& zone : zones) {
        if ((!zone.bFloatingOnly || bFloating) && zone.rect.PtInRect(ptScreen))
            return zone.nCode;
    }
    // The system's own answer for this point, asked as a hit test: HitTest
    // may run inside any message, whose default must not run again.
    return static_cast<UINT>(DefWindowProc(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y)));
}

LRESULT CZaraAppBarWnd::OnNcHitTest(CPoint point)
{
    UINT nHit = HitTest(point, TRUE);
    // GetAsyncKeyState reports the physical buttons, so with swapped buttons the primary one is
    // the right.
    const int nPrimary = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    // A press on the caption starts the bar's own drag.
    if (nHit == HTCAPTION && s_pfnIsKeyDown(nPrimary))
        nHit = HTCLIENT;
    if (!m_bAppRegistered)
        return nHit;
    // Indexed by the ABE_ values: a left bar is sized at its right edge, a top bar at its bottom,
    // and so on. The rest of a registered bar answers as client area, so presses on its caption
    // reach OnLButtonDown and not the system's move loop.
    static const UINT kInnerEdge[] = {HTRIGHT, HTBOTTOM, HTLEFT, HTTOP};
    if (m_nSide >= ABE_LEFT && m_nSide <= ABE_BOTTOM && nHit == kInnerEdge[m_nSide])
        return nHit;
    return HTCLIENT;
}

// Cuts the caption and borders out of the client area. GetCaptionRect uses the same height and
// borders, so the two have to change together.
void CZaraAppBarWnd::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp)
{
    CRect rectBorder;
    GetBorderSize(rectBorder);
    RECT& rect = lpncsp->rgrc[0];
    rect.left += rectBorder.left;
    rect.top += rectBorder.top + m_nCaptionHeight;
    rect.right -= rectBorder.right;
    rect.bottom -= rectBorder.bottom;
    // Passes on the same structure, whose first rectangle is already reduced.
    Default();
}

void CZaraAppBarWnd::OnNcPaint()
{
    CWindowDC dc(this);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    rectClient.OffsetRect(-rectWindow.TopLeft());
    // The client area paints itself; excluding it keeps the caption and border from being copied
    // over it.
    dc.ExcludeClipRect(rectClient);

    CDC dcMem;
    CBitmap bmp;
    // Without the memory bitmap the frame is drawn straight to the window, which may flicker but
    // leaves nothing out.
    if (!dcMem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, rectWindow.Width(), rectWindow.Height())) {
        OnDrawBorder(&dc);
        OnDrawCaption(&dc);
        return;
    }
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    OnDrawBorder(&dcMem);
    OnDrawCaption(&dcMem);
    CRect rectClip;
    const int nKind = dc.GetClipBox(rectClip);
    // Here the whole frame is copied, and the clip region still keeps the copy out of the client
    // area.
    if (nKind == ERROR || nKind == COMPLEXREGION)
        rectClip.SetRect(0, 0, rectWindow.Width(), rectWindow.Height());
    if (nKind != NULLREGION)
        dc.BitBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), &dcMem, rectClip.left,
                  rectClip.top, SRCCOPY);
    // The bitmap must not be selected in a device context when its destructor deletes it.
    dcMem.SelectObject(pOld);
}

// ---------------------------------------------------------------------------
// Dragging and sizing

void CZaraAppBarWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bDragging = TRUE;
    // A press and release with no move between them then drops a docked bar where it stands.
    GetWindowRect(m_rectDrag);
    m_ptGrab = point;
    // A floating bar keeps the side of its last docked drag, which EnsureFloatRect uses to choose
    // a thickness.
    if (m_bAppRegistered)
        m_nSideAtDragStart = m_nSide;
    if (m_bAppAutoHide)
        KillTimer(kHideTimer);
    SetCapture();
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
    CWnd::OnLButtonDown(nFlags, point);
}

void CZaraAppBarWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    // With no drag going on, a move over the strip is the sign to slide a hidden bar out.
    if (!m_bDragging) {
        if (m_bCollapsed && !m_bInSizeLoop && m_bAutoHide)
            SlideShow();
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    CPoint ptCursor = point;
    ClientToScreen(&ptCursor);
    MONITORINFO mi = {sizeof(mi)};
    CRect rectWork;
    if (::GetMonitorInfoW(::MonitorFromPoint(ptCursor, MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);

    // Floats when the cursor is further from the work area's edges than a scroll bar's width, when
    // no docking is allowed, or while Ctrl is held.
    BOOL bFloat = FALSE;
    if (m_dwAllowedOptions & AllowFloat) {
        CRect rectInner = rectWork;
        rectInner.DeflateRect(::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL));
        bFloat = rectInner.PtInRect(ptCursor) ||
                 (m_dwAllowedOptions & (AllowDockLeftRight | AllowDockTopBottom)) == 0 || s_pfnIsKeyDown(VK_CONTROL);
    }
    int nEdge = -1;
    if (!bFloat) {
        CRect rectScreen;
        GetScreenRect(rectScreen);
        // 64-bit, so that the products below cannot overflow.
        const LONGLONG W = rectScreen.Width();
        const LONGLONG H = rectScreen.Height();
        const int nVert = ptCursor.x < W / 2 ? ABE_LEFT : ABE_RIGHT;
        const LONGLONG dx = nVert == ABE_LEFT ? ptCursor.x : W - ptCursor.x;
        const int nHorz = ptCursor.y < H / 2 ? ABE_TOP : ABE_BOTTOM;
        const LONGLONG dy = nHorz == ABE_TOP ? ptCursor.y : H - ptCursor.y;
        // Compares the distances as shares of the screen, dx / W with dy / H, without dividing. At
        // 100,200 on 1920 by 1080, 1920 * 200 = 384000 exceeds 1080 * 100 = 108000, so the left
        // edge is nearer than the top.
        if (W * dy > H * dx && (m_dwAllowedOptions & AllowDockLeftRight))
            nEdge = nVert;
        else if (m_dwAllowedOptions & AllowDockTopBottom)
            nEdge = nHorz;
        if (nEdge >= 0) {
            m_rectDrag = rectScreen;
            CutToSide(m_rectDrag, nEdge, m_anDockThickness[nEdge]);
        }
    }
    if (nEdge >= 0) {
        if (!m_bAppRegistered)
            RegisterAppBar();
        if (!m_bDocked)
            m_ptGrab = point;
        m_bDocked = TRUE;
        // QueryPos reads the side from here. The place is only asked for; ABM_SETPOS waits until
        // the button is released, so other windows do not shift during the drag.
        m_nSide = nEdge;
        QueryPos(m_rectDrag);
        MoveWindow(m_rectDrag, TRUE);
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    EnsureFloatRect();
    CRect rect = m_rectFloat;
    // point is relative to the window, which follows the mouse, so its distance from the grab
    // point is exactly the step still to move.
    rect.OffsetRect(point - m_ptGrab);
    // After docking, the floating rectangle may lie far from the cursor. Its corner is then put
    // one caption height up and left of it: with a height of 20 and the cursor at 500,300 it goes
    // to 480,280.
    if (!rect.PtInRect(ptCursor))
        rect.OffsetRect(ptCursor.x - m_nCaptionHeight - rect.left, ptCursor.y - m_nCaptionHeight - rect.top);
    m_rectFloat = rect;
    MoveWindow(rect, TRUE);
    m_bDocked = FALSE;
    m_bCollapsed = FALSE;
}

// The sizing edge of a docked bar sends non-client moves, so a cursor that enters the strip there
// needs this second way to slide it out.
void CZaraAppBarWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    if (m_bCollapsed && m_bAutoHide)
        SlideShow();
    CWnd::OnNcMouseMove(nHitTest, point);
}

void CZaraAppBarWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        ReleaseCapture();
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        m_bDragging = FALSE;
        // Float also gives up the registration, so the docking below runs only for a bar dropped
        // at an edge.
        if (!m_bDocked)
            Float();
        if (m_bAppRegistered) {
            const BOOL bWasHidden = m_bAppAutoHide;
            const BOOL bWantsHiding = !bWasHidden && m_bAutoHide;
            if (bWasHidden) {
                const int nSide = m_nSide;
                // The shell still holds the auto-hide place under the edge where the drag began,
                // while m_nSide has followed the mouse. The old edge is put in just for this call.
                m_nSide = m_nSideAtDragStart;
                ApplyAutoHide(FALSE, FALSE, TRUE);
                m_nSide = nSide;
            }
            SetPos(m_nSide, m_rectDrag, TRUE, bWasHidden || bWantsHiding);
            m_bDocked = TRUE;
            // The new edge may refuse auto-hide; the full thickness is then reserved, without
            // moving the window again.
            if ((bWasHidden || bWantsHiding) && !ApplyAutoHide(TRUE, FALSE, FALSE))
                SetPos(m_nSide, m_rectDrag, FALSE, FALSE);
        }
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CZaraAppBarWnd::OnCancelMode()
{
    CWnd::OnCancelMode();
    if (m_bDragging) {
        // Mouse moves leave m_rectDocked alone, so it still holds the place from before the drag.
        if (m_bAppRegistered) {
            m_nSide = m_nSideAtDragStart;
            PlaceWindow(m_rectDocked);
        } else {
            EnsureFloatRect();
            PlaceWindow(m_rectFloat);
        }
        // OnLButtonDown stopped this timer; without it the bar would stay out.
        if (m_bAppAutoHide)
            SetTimer(kHideTimer, kHideDelay, nullptr);
    }
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
    // Cleared last, so that the move and size messages from PlaceWindow above do not start
    // RecalcPos.
    m_bDragging = FALSE;
}

void CZaraAppBarWnd::OnMove(int x, int y)
{
    CWnd::OnMove(x, y);
    if (m_bAppRegistered && !m_bInSizeLoop && !m_bDragging)
        RecalcPos();
}

void CZaraAppBarWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_bAppRegistered && !m_bInSizeLoop && !m_bDragging)
        RecalcPos();
}

LRESULT CZaraAppBarWnd::OnEnterSizeMove(WPARAM, LPARAM)
{
    if (m_bAppRegistered && !m_bDragging) {
        // The starting rectangle, which OnExitSizeMove compares with the final one to tell whether
        // anything changed.
        GetWindowRect(m_rectDocked);
        m_bInSizeLoop = TRUE;
    }
    return Default();
}

LRESULT CZaraAppBarWnd::OnExitSizeMove(WPARAM, LPARAM)
{
    if (m_bAppRegistered) {
        m_bInSizeLoop = FALSE;
        CRect rectWindow;
        GetWindowRect(rectWindow);
        if (rectWindow != m_rectDocked)
            RecalcPos();
    } else if (!m_bDocked) {
        // A floating bar was moved or sized by the system's own loop, so its new rectangle is the
        // one to return to and to save.
        GetWindowRect(m_rectFloat);
    }
    return Default();
}

// ---------------------------------------------------------------------------
// Other messages

void CZaraAppBarWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (m_bDragging)
        return;
    if (nIDEvent == kHideTimer) {
        POINT pt = {0, 0};
        s_pfnGetCursorPos(&pt);
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // While the cursor is over the bar the timer keeps running and asks again; it stops only
        // once the bar has been hidden.
        if (!rectWindow.PtInRect(pt)) {
            SlideHide();
            KillTimer(kHideTimer);
        }
    } else if (nIDEvent == kShowTimer) {
        SlideShow();
        KillTimer(kShowTimer);
    }
}

void CZaraAppBarWnd::OnDestroy()
{
    // While the handle is still valid, as the shell needs it to find the bar.
    if (m_bAppRegistered)
        UnregisterAppBar();
    CWnd::OnDestroy();
}

void CZaraAppBarWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    if (!m_bAppRegistered)
        return;
    // An application bar has to report its activation and its position changes, so that the shell
    // can keep the z-order of auto-hide bars right.
    AppBarMessage(ABM_ACTIVATE);
    if (nState == WA_INACTIVE && m_bAppAutoHide)
        SetTimer(kHideTimer, kHideDelay, nullptr);
}

void CZaraAppBarWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CWnd::OnWindowPosChanged(lpwndpos);
    if (m_bAppRegistered)
        AppBarMessage(ABM_WINDOWPOSCHANGED);
}

void CZaraAppBarWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    // Docks again at the same side, because the screen size may have changed. A hidden bar comes
    // out at full thickness and is hidden again by the timer; a floating one returns to
    // m_rectFloat.
    SetSide(m_nSide);
}

LRESULT CZaraAppBarWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // The TRUE in wParam lets MFC disable command controls that have no handler.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    return 0;
}

LRESULT CZaraAppBarWnd::OnThemeChanged(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    CZaraVisualManager::GetInstance()->OnUpdateSystemColors();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return lResult;
}

LRESULT CZaraAppBarWnd::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    m_nCaptionHeight = (CZaraVisualManager::GetInstance()->IsBarCaptionSystemHeight() ? g_globalData.m_nLargeTextHeight
                                                                                        : g_globalData.m_nTextHeight) +
                       DpiScaleValue(4);
    // Nothing moves; the call only makes the client area follow the new caption height.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SendMessageToDescendants(ZARA_CHANGEVISUALMANAGER, wParam, lParam, TRUE, FALSE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    return 0;
}

// ---------------------------------------------------------------------------
// Saved state

BOOL CZaraAppBarWnd::SaveState(LPCTSTR lpszProfileName, int nIndex)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    if (!reg.CreateKey(StateKey(lpszProfileName, nIndex)))
        return FALSE;
    reg.Write(L"IsAutoHide", m_bAutoHide);
    reg.Write(L"IsAlwaysOnTop", m_bAlwaysOnTop);
    reg.Write(L"Side", m_nSide);
    // Empty if the bar has not floated yet. LoadState refuses such a rectangle, so the bar keeps
    // the one it has.
    reg.Write(L"RectFloat", m_rectFloat);
    for (int i = 0; i < 4; ++i) {
        CString strValue;
        strValue.Format(L"DimsDock%d", i);
        // The number in the value name is the ABE_ edge, 0 for left to 3 for bottom, so LoadState
        // must count the same way.
        reg.Write(strValue, m_anDockThickness[i]);
    }
    return TRUE;
}

BOOL CZaraAppBarWnd::IsSoundFloatRect(const CRect& rect, const CRect& rectScreen)
{
    // Not empty, no larger than the desktop of all monitors, and on one.
    if (rect.Width() <= 0 || rect.Height() <= 0 || rect.Width() > rectScreen.Width() ||
        rect.Height() > rectScreen.Height())
        return FALSE;
    return ::MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr;
}

// Reads each value on its own, so a missing or refused one does not stop the others. Returns FALSE
// only if the key cannot be opened, and then nothing has changed.
BOOL CZaraAppBarWnd::LoadState(LPCTSTR lpszProfileName, int nIndex)
{
    int nLoadedSide = m_nSide;
    {
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
        if (!reg.Open(StateKey(lpszProfileName, nIndex)))
            return FALSE;
        BOOL bValue = FALSE;
        if (reg.Read(L"IsAutoHide", bValue))
            m_bAutoHide = bValue != FALSE;
        if (reg.Read(L"IsAlwaysOnTop", bValue))
            m_bAlwaysOnTop = bValue != FALSE;
        // Values that name no side, a thickness beyond the screen, or a
        // rectangle on no monitor are damage: the bar keeps what it has. A
        // bar sized wide at its inner edge saves any thickness up to the
        // screen's, and a floating bar may sit on a larger second monitor.
        CRect rectScreen;
        GetScreenRect(rectScreen);
        // The bounds of all monitors together; the origin can be negative when a monitor stands
        // left of or above the primary one.
        const CRect rectDesktop(CPoint(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN)),
                                CSize(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)));
        // A registered bar keeps its present side until the read one is
        // applied: giving up its edge's auto-hide place needs that edge.
        int nSide = 0;
        if (reg.Read(L"Side", nSide) && IsSideAllowed(nSide))
            nLoadedSide = nSide;
        CRect rectFloat;
        if (reg.Read(L"RectFloat", rectFloat) && IsSoundFloatRect(rectFloat, rectDesktop))
            m_rectFloat = rectFloat;
        for (int i = 0; i < 4; ++i) {
            CString strValue;
            strValue.Format(L"DimsDock%d", i);
            int nThickness = 0;
            const int nExtent = IsVerticalSide(i) ? rectScreen.Width() : rectScreen.Height();
            if (reg.Read(strValue, nThickness) && nThickness > 0 && nThickness <= nExtent)
                m_anDockThickness[i] = nThickness;
        }
    }
    // An unregistered bar holds no edge, so the side can be set at once.
    if (!m_bAppRegistered || GetSafeHwnd() == nullptr)
        m_nSide = nLoadedSide;
    // With a window the loaded state takes effect now, and SetSide also acts on the auto-hide wish
    // just read. Without one, only the members are filled.
    if (GetSafeHwnd() != nullptr) {
        if (nLoadedSide == SideFloating)
            Float();
        else
            SetSide(nLoadedSide);
    }
    return TRUE;
}
