/*
 * Runs a small top-most popup window with a caption, up to three buttons, an optional pointed
 * tail, a shadow and a content dialog. Both Create forms prepare m_pDialog and end in
 * CommonCreate, which makes the windows, sizes and places the popup, shapes it and starts its
 * animation and timer. Tail, corner radius and full size are shared state: the window region, the
 * shadow and the drawing all derive from them through GetTailGeometry. Set the tail, colours and
 * button choices before Create. A created popup deletes itself once its window is gone, so code
 * that runs foreign handlers checks that it still exists.
 */
#include "CZaraPopupWindow.h"

#include "CZaraAliveCheck.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMenuBar.h"
#include "CZaraPenSelector.h"
#include "CZaraPopupDlg.h"
#include "CZaraPopupMenu.h"
#include "CZaraShadowWnd.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "CZaraWorkspaceServices.h"
#include "MenuGlyphSet.h"

#include <afxext.h>
#include <afxpriv.h>

#include <algorithm>

namespace popup_window_impl {

CRect RealWorkArea(HMONITOR hMonitor)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    // A null monitor, or one that cannot be queried, falls back to the work area of the primary
    // monitor.
    if (hMonitor != nullptr && ::GetMonitorInfoW(hMonitor, &mi))
        return mi.rcWork;
    CRect rect;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0);
    return rect;
}

UINT RealTrackMenu(HMENU hMenu, int x, int y, CWnd* pWnd)
{
    CZaraWorkspaceServices& services = CZaraWorkspace::GetServices();
    if (services.HasContextMenuManager()) {
        // The alert is top-most: a menu shadow would fall behind it.
        const BOOL bShadows = CZaraMenuBar::m_bMenuShadows;
        // The switch is class-wide, so its old value is put back as soon as the menu returns.
        CZaraMenuBar::m_bMenuShadows = FALSE;
        const UINT nCmd = services.TrackContextMenu(hMenu, x, y, pWnd);
        CZaraMenuBar::m_bMenuShadows = bShadows;
        return nCmd;
    }
    // TPM_RETURNCMD hands back the chosen command, 0 for none, and sends no WM_COMMAND;
    // ProcessButtonCommand posts that itself.
    return static_cast<UINT>(
        ::TrackPopupMenu(hMenu, TPM_NONOTIFY | TPM_RETURNCMD, x, y, 0, pWnd->GetSafeHwnd(), nullptr));
}

// The order must match the specs table in CreateButtons, where one index picks both the text and
// the button.
const CString kButtonTexts[] = {L"Close", L"Pin", L"Options"};

}  // namespace popup_window_impl

// The class record lets CZaraPopupDlg::OnCreate recognise its parent with DYNAMIC_DOWNCAST.
IMPLEMENT_DYNAMIC(CZaraPopupWindow, CWnd)

const UINT CZaraPopupWindow::ZARA_ON_CLOSEPOPUPWINDOW = ::RegisterWindowMessageW(L"ZARA_ON_CLOSEPOPUPWINDOW");
// Cursor, clock, work area, timers and menu tracking are reached through these static pointers,
// shared by all popups, so that a caller can put other functions in their place.
CZaraPopupWindow::PFN_GETCURSORPOS CZaraPopupWindow::s_pfnGetCursorPos = ::GetCursorPos;
CZaraPopupWindow::PFN_CLOCK CZaraPopupWindow::s_pfnClock = ::clock;
CZaraPopupWindow::PFN_GETWORKAREA CZaraPopupWindow::s_pfnGetWorkArea = popup_window_impl::RealWorkArea;
CZaraPopupWindow::PFN_SETTIMER CZaraPopupWindow::s_pfnSetTimer = ::SetTimer;
CZaraPopupWindow::PFN_KILLTIMER CZaraPopupWindow::s_pfnKillTimer = ::KillTimer;
CZaraPopupWindow::PFN_TRACKMENU CZaraPopupWindow::s_pfnTrackMenu = popup_window_impl::RealTrackMenu;
clock_t CZaraPopupWindow::s_nLastAnimTime = 0;

// clang-format off
BEGIN_MESSAGE_MAP(CZaraPopupWindow, CWnd)
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraPopupWindow::OnPrintClient)
END_MESSAGE_MAP()
// clang-format on

CZaraPopupWindow::CZaraPopupWindow()
    : m_nTailSize(DpiScaleValue(15)), m_nButtonsTop(DpiScaleValue(2)), m_nButtonsRight(DpiScaleValue(2))
{
}

CZaraPopupWindow::~CZaraPopupWindow()
{
    // A popup whose window never came still holds its content dialog.
    if (m_pDialog != nullptr && m_pDialog->GetSafeHwnd() == nullptr)
        delete m_pDialog;
}

void CZaraPopupWindow::SetTail(int nPosition, int nSize, int nGap)
{
    m_nTailPosition = nPosition;
    // A size of 0 or less keeps the size already set. CommonCreate limits the size later, so a
    // tail should be set before Create.
    if (nSize > 0)
        m_nTailSize = nSize;
    m_nTailGap = nGap;
}

void CZaraPopupWindow::SetCustomColors(const PopupColorRecord& colors)
{
    const COLORREF kNone = static_cast<COLORREF>(-1);
    if (g_globalData.m_bIsBlackHighContrast || g_globalData.m_bIsWhiteHighContrast ||
        colors.clrBackground == kNone || colors.clrText == kNone) {
        // Background and text colour count together: if either is missing, or high contrast is on,
        // the whole set is dropped and the look's colours apply.
        m_bCustomColors = FALSE;
        m_clrBackground = m_clrText = m_clrBorder = m_clrLink = m_clrLinkHot = m_clrPressed = kNone;
        return;
    }
    m_bCustomColors = TRUE;
    m_clrBackground = colors.clrBackground;
    m_clrText = colors.clrText;
    m_clrBorder = colors.clrBorder;
    m_clrLink = colors.clrLink;
    m_clrLinkHot = colors.clrLinkHot;
    m_clrPressed = colors.clrPressed;
    // Without a pressed colour one is made from the background: a dark one is lightened by 0.3, a
    // light one darkened by 0.1, so a pressed button stands out on both.
    if (m_clrPressed == kNone)
        m_clrPressed = CZaraDrawManager::IsDarkColor(m_clrBackground)
                           ? CZaraDrawManager::LightenColor(m_clrBackground, 0.3, FALSE)
                           : CZaraDrawManager::DarkenColor(m_clrBackground, 0.1, FALSE);
}

BOOL CZaraPopupWindow::OwnColorsApply() const
{
    // High contrast is tested again here because it may be switched on after the colours were
    // accepted.
    return m_bCustomColors && !g_globalData.m_bIsBlackHighContrast && !g_globalData.m_bIsWhiteHighContrast;
}

// ---------------------------------------------------------------------------
// Creation

BOOL CZaraPopupWindow::Create(CWnd* pOwner, const PopupParamsRecord& params, HMENU hMenu, int x, int y,
                              void* pDialogContext)
{
    m_pWndOwner = pOwner;
    m_hOptionsMenu = hMenu;
    m_pDialog = new CZaraPopupDlg;
    // Must be set before CommonCreate: GetOptimalSize and UpdateContentText answer (0, 0) on a
    // dialog without this mark.
    m_pDialog->m_bFromParams = TRUE;
    return CommonCreate(&params, pDialogContext, x, y);
}

BOOL CZaraPopupWindow::Create(CWnd* pOwner, UINT nDialogID, HMENU hMenu, int x, int y, CRuntimeClass* pDialogClass,
                              void* pDialogContext)
{
    m_pWndOwner = pOwner;
    m_hOptionsMenu = hMenu;
    m_nDialogID = nDialogID;
    // The class is tested before an object is made, since the cast below does no check of its own.
    // A failure here leaves no window behind.
    if (pDialogClass == nullptr || !pDialogClass->IsDerivedFrom(RUNTIME_CLASS(CZaraPopupDlg)))
        return FALSE;
    m_pDialog = static_cast<CZaraPopupDlg*>(pDialogClass->CreateObject());
    if (m_pDialog == nullptr)
        return FALSE;
    return CommonCreate(nullptr, pDialogContext, x, y);
}

CSize CZaraPopupWindow::GetDialogSize()
{
    CDialogTemplate dlgt;
    // The size comes from the template and not from the live dialog; a template that cannot be
    // loaded gives (0, 0).
    if (!dlgt.Load(MAKEINTRESOURCE(m_nDialogID)))
        return CSize(0, 0);
    CSize size;
    dlgt.GetSizeInPixels(&size);
    return size;
}

int CZaraPopupWindow::GetCaptionHeight()
{
    if (m_bThinCaption)
        return DpiScaleValue(7);
    const int nText = m_bLargeCaption ? g_globalData.m_nLargeTextHeight : g_globalData.m_nTextHeight;
    // The taller of glyph and text decides: at normal scaling a glyph 9 high and a text 15 high
    // give 15 + 8 = 23. Drawing, layout and button placing all call this, so they agree on the
    // height.
    return std::max(static_cast<int>(MenuGlyphSet::GetSize().cy), nText) + DpiScaleValue(8);
}

CRect CZaraPopupWindow::GetCaptionRect()
{
    CRect rect;
    GetClientRect(rect);
    // The one pixel taken off each side is the border; the tail's strip on the left or top is then
    // left out too.
    rect.DeflateRect(1, 1);
    if (m_nTailPosition == TAIL_LEFT)
        rect.left += m_nTailSize;
    rect.top += TopTailSize();
    rect.bottom = rect.top + GetCaptionHeight();
    return rect;
}

// Creates the popup in a fixed order: window, content dialog, size, buttons, position, region,
// showing, shadow, animation. The dialog must exist before the size can be known, and the full
// size must be known before the buttons, the tail and the position can be worked out. On FALSE the
// window is gone but this object is not.
BOOL CZaraPopupWindow::CommonCreate(const PopupParamsRecord* pParams, void* pDialogContext, int x, int y)
{
    // The destructor clears the flag on every return path, so the early returns below need no
    // clean-up of it.
    struct CreatingFlag {
        BOOL& b;
        explicit CreatingFlag(BOOL& bFlag) : b(bFlag) { b = TRUE; }
        ~CreatingFlag() { b = FALSE; }
    } creating(m_bIsCreating);

    // Keeps the tail between 7 pixels and the height of a system caption: with a caption of 23, a
    // size of 3 becomes 7 and one of 40 becomes 23.
    m_nTailSize = std::min(std::max(m_nTailSize, 7), ::GetSystemMetrics(SM_CYCAPTION));
    const int h = GetCaptionHeight();
    const int hTail = h + TopTailSize();
    // Focus and foreground window are noted before anything is created, and put back at the end,
    // so the popup does not interrupt the user's typing.
    const HWND hwndFocus = ::GetFocus();
    const HWND hwndForeground = ::GetForegroundWindow();

    const CString strClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                 reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    // While creating, a window that fails does not delete this object
    // (PostNcDestroy): the caller still holds it and frees it.
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, strClass, L"", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0))
        return FALSE;
    if (m_pWndOwner != nullptr)
        SetOwner(m_pWndOwner);  // the content dialog asks GetOwner; no window ownership

    // Set before the dialog is created, so that its OnInitDialog can already read the context.
    m_pDialog->m_pContext = pDialogContext;
    m_pDialog->m_bInCreate = TRUE;
    CSize size;
    if (pParams == nullptr) {
        if (!m_pDialog->Create(m_nDialogID, this) || m_pDialog->RefuseAfterCreate()) {
            // The flag is cleared before DestroyWindow, because OnDestroy deletes the dialog and
            // m_pDialog is null afterwards.
            m_pDialog->m_bInCreate = FALSE;
            DestroyWindow();  // no empty popup stays behind
            return FALSE;
        }
        size = GetDialogSize();
    } else {
        if (!m_pDialog->CreateFromParams(*pParams, this)) {
            m_pDialog->m_bInCreate = FALSE;
            DestroyWindow();
            return FALSE;
        }
        size = m_pDialog->GetOptimalSize();
    }
    size += m_pDialog->GetExtraSize();
    m_pDialog->m_bInCreate = FALSE;
    int cx = size.cx;
    int cy = size.cy;

    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    const int k = (!m_bThinCaption && m_bLargeCaption) ? 2 : 1;
    const CSize sizeButton(sizeGlyph.cx * k + DpiScaleValue(6), sizeGlyph.cy * k + DpiScaleValue(6));
    // The buttons go into the caption if they fit with a pixel above and below; otherwise they
    // become children of the content dialog and take up room beside its content.
    const BOOL bInCaption = sizeButton.cy + 2 <= h;
    // The conditions must be the same as in CreateButtons, or the width kept free would not match
    // the buttons made. The pin counts only with an auto-close delay, as there is nothing to hold
    // open otherwise.
    const int nButtons = (m_bShowCloseButton ? 1 : 0) + ((m_bShowPinButton && m_nAutoCloseDelay > 0) ? 1 : 0) +
                         (m_hOptionsMenu != nullptr ? 1 : 0);
    const int nRowWidth = sizeButton.cx * nButtons;
    if (nRowWidth > 0) {
        // In the caption the row may take about a third of the width, leaving the rest to the
        // title: two buttons 22 wide and a right gap of 2 ask for 3 * 44 + 2 = 134. In the dialog
        // the row is added to the content's width.
        if (bInCaption)
            cx = std::max(cx, 3 * nRowWidth + m_nButtonsRight);
        else
            cx += m_nButtonsRight + nRowWidth;
    }

    CRect rectWork;
    // The pair (-2, -2) means centred on the owner and (-1, -1) the bottom right corner of the
    // default work area. Other values are a point, and the monitor nearest to it decides.
    if (x == -2 && y == -2 && m_pWndOwner != nullptr && m_pWndOwner->GetSafeHwnd() != nullptr)
        rectWork = s_pfnGetWorkArea(::MonitorFromWindow(m_pWndOwner->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST));
    else if (!(x == -1 && y == -1))
        rectWork = s_pfnGetWorkArea(::MonitorFromPoint(CPoint(x, y), MONITOR_DEFAULTTONEAREST));
    else
        rectWork = s_pfnGetWorkArea(nullptr);

    // The 2 is the border, one pixel on each side. Content larger than the work area is cut down
    // to it before the full size is built up.
    cx = std::min(cx, rectWork.Width() - 2);
    cy = std::min(cy, rectWork.Height() - hTail - 2);
    m_nFullWidth = cx + 2;
    m_nFullHeight = cy + hTail + 2;
    if (m_nTailPosition == TAIL_LEFT || m_nTailPosition == TAIL_RIGHT)
        m_nFullWidth += m_nTailSize;
    else if (IsBottomTail())
        m_nFullHeight += m_nTailSize;

    // The top tail is counted twice because CreateButtons halves this value: half of h + 2 * tail
    // is the tail plus half the caption. That is the caption's middle.
    const int nBand = hTail + TopTailSize();
    CreateButtons(cx, (bInCaption && m_nTailPosition == TAIL_LEFT) ? m_nTailSize : 0, nBand, sizeButton, bInCaption);

    const int W = m_nFullWidth;
    const int H = m_nFullHeight;
    CPoint pos(x, y);
    if (x == -1 && y == -1) {
        pos = CPoint(rectWork.right - W, rectWork.bottom - H);
    } else if (x == -2 && y == -2) {
        CRect rectOn = rectWork;
        if (m_pWndOwner != nullptr && m_pWndOwner->GetSafeHwnd() != nullptr)
            m_pWndOwner->GetWindowRect(rectOn);
        // An owner at 100 and 800 wide puts a popup 300 wide at 100 + 250 = 350. Over an owner
        // smaller than the popup the offset is 0 and the two share their left or top edge.
        pos.x = rectOn.left + std::max(0, (rectOn.Width() - W) / 2);
        pos.y = rectOn.top + std::max(0, (rectOn.Height() - H) / 2);
        if (pos.x + W > rectWork.right)
            pos.x = rectWork.right - W;
        if (pos.y + H > rectWork.bottom)
            pos.y = rectWork.bottom - H;
    } else {
        // For a popup with a tail the given point is the place to point at, so it is first turned
        // into a top left corner and only then kept inside the work area.
        pos = AdjustPointToTail(pos, m_nTailGap);
        if (pos.x < rectWork.left)
            pos.x = rectWork.left;
        else if (pos.x + W > rectWork.right)
            pos.x = rectWork.right - W;
        if (pos.y < rectWork.top)
            pos.y = rectWork.top;
        else if (pos.y + H > rectWork.bottom)
            pos.y = rectWork.bottom - H;
    }

    // The region is set before the window is shown, so it appears in its final shape. The result
    // is the width of a left tail, which moves the content dialog to the right.
    const int nLeftMargin = UpdateWindowRegion();
    if (m_pWndOwner != nullptr && m_pWndOwner->GetSafeHwnd() != nullptr &&
        (m_pWndOwner->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    OnBeforeShow(pos);
    if ((GetExStyle() & WS_EX_LAYOUTRTL) == 0 || m_pDialog->GetExtraSize() == CSize(0, 0))
        UpdateDialogRegion(cx, cy);

    // Shows the window without activating it.
    SetWindowPos(&CWnd::wndTop, pos.x, pos.y, W, H, SWP_SHOWWINDOW | SWP_NOACTIVATE);

    // The shadow cannot be made on a palette display.
    if (m_bShadow && g_globalData.m_bLayeredWindows && g_globalData.m_nBitsPerPixel > 8) {
        const int d = m_nCornerRadius > 0 ? m_nCornerRadius : 5;
        POINT pts[3];
        CRect rectMargins;
        GetTailGeometry(pts, rectMargins, 0);
        m_pWndShadow = new CZaraShadowWnd(this, 5, d, CSize(d, d), rectMargins);
        // The keeper is the address of this object's own pointer, which is cleared when the shadow
        // goes, so OnDestroy can trust a pointer that is not null.
        m_pWndShadow->SetKeeper(&m_pWndShadow);
        UpdateShadowRegion();
        // A frame whose window could not be made has deleted itself.
        if (!m_pWndShadow->Create())
            m_pWndShadow = nullptr;
    }

    StartAnimation(TRUE);
    // The dialog starts one pixel inside the border and right below the caption: with a caption of
    // 23 and no tail it lands at (1, 24).
    if (m_pDialog->GetSafeHwnd() != nullptr)
        m_pDialog->SetWindowPos(nullptr, nLeftMargin + 1, hTail + 1, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    StartTimer(kTimerHover, 100);

    // Both windows are tested again, as either may have been destroyed while the popup was being
    // made.
    if (hwndForeground != nullptr && ::IsWindow(hwndForeground))
        ::SetForegroundWindow(hwndForeground);
    if (hwndFocus != nullptr && ::IsWindow(hwndFocus))
        ::SetFocus(hwndFocus);
    // An open popup menu is raised again, since showing this window may have covered it.
    if (CZaraPopupMenu* pMenu = CZaraPopupMenu::GetActive())
        pMenu->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
    // Without an animation the shadow can be shown at once; with one it is not shown at this
    // point.
    if (m_pWndShadow != nullptr && GetAnimationKind() == ANIM_NONE)
        ShowShadow();
    return TRUE;
}

void CZaraPopupWindow::CreateButtons(int cx, int nButtonLeftExtra, int nBand, CSize sizeButton, BOOL bInCaption)
{
    // The parent decides where clicks arrive: caption buttons report to this window's OnCommand,
    // the others to the dialog's. Both pass them to ProcessButtonCommand.
    CWnd* pParent = bInCaption ? static_cast<CWnd*>(this) : static_cast<CWnd*>(m_pDialog);
    const COLORREF clrGlyph = GetTextColor(m_pDialog, bInCaption, TRUE);
    m_nGlyphState = clrGlyph != static_cast<COLORREF>(-1) ? MenuGlyphSet::StateForColor(clrGlyph) : 0;
    // Buttons are laid from right to left, one pixel apart: with cx 200, a button 22 wide and a
    // right gap of 2, the first starts at 176 and the next at 153.
    int nLeft = cx - sizeButton.cx - m_nButtonsRight + nButtonLeftExtra;
    // With a caption of 24 and a top tail of 15 the band is 54, so a button 22 high starts at 16 +
    // 1 = 17. The caption covers 16 to 40, which leaves a pixel above and below.
    const int nTop = bInCaption ? (nBand - sizeButton.cy) / 2 + 1 : m_nButtonsTop;
    struct Spec {
        CZaraPopupWndButton* pButton;
        BOOL bCreate;
        int nGlyph;
    };
    const Spec specs[] = {{&m_btnClose, m_bShowCloseButton, kGlyphClose},
                          {&m_btnPin, m_bShowPinButton && m_nAutoCloseDelay > 0, kGlyphPin},
                          {&m_btnOptions, m_hOptionsMenu != nullptr, kGlyphOptions}};
    for (int i = 0; i < 3; ++i) {
        // A button that is not wanted never gets a window and takes no room in the row. Other
        // methods test its handle to see whether it exists.
        if (!specs[i].bCreate)
            continue;
        CZaraPopupWndButton* pButton = specs[i].pButton;
        const CRect rect(CPoint(nLeft, nTop), sizeButton);
        pButton->Create(popup_window_impl::kButtonTexts[i], WS_CHILD | WS_VISIBLE, rect, pParent,
                        static_cast<UINT>(-1));
        pButton->SetStdImage(specs[i].nGlyph, m_nGlyphState);
        pButton->m_nBorderStyle = 1;
        pButton->m_bFocusFrame = FALSE;
        pButton->SetDrawText(FALSE, FALSE);
        pButton->m_pPopupWindow = this;
        pButton->m_bCaptionButton = bInCaption;
        pButton->m_bCloseButton = pButton == &m_btnClose;
        pButton->m_bPinButton = pButton == &m_btnPin;
        nLeft -= sizeButton.cx + 1;
    }
}

// Gives the tail's triangle, base corner, tip, base corner, and the strip of the window that the
// tail takes from the body. Callers pass b as 0 for regions and 1 for the drawn outline, which
// pulls the tip one pixel inwards. A left tail of 15 on a window 100 high has the points (15, 35),
// (0, 50) and (15, 65). Without a tail all points and margins are 0.
void CZaraPopupWindow::GetTailGeometry(POINT pts[3], CRect& rectMargins, int b) const
{
    const int W = m_nFullWidth;
    const int H = m_nFullHeight;
    const int s = m_nTailSize;
    // Square corners take one pixel more off the right or bottom, so that the rectangle region in
    // UpdateWindowRegion ends at W - s and not at W + 1 - s.
    const int a = m_nCornerRadius == 0 ? 1 : 0;
    rectMargins.SetRectEmpty();
    auto set = [&](int x0, int y0, int x1, int y1, int x2, int y2) {
        pts[0] = CPoint(x0, y0);
        pts[1] = CPoint(x1, y1);
        pts[2] = CPoint(x2, y2);
    };
    switch (m_nTailPosition) {
    case TAIL_LEFT:
        set(s, H / 2 - s, 0, H / 2, s, H / 2 + s);
        rectMargins.left = s;
        break;
    case TAIL_RIGHT:
        set(W - s - 1, H / 2 - s, W - b, H / 2, W - s - 1, H / 2 + s);
        rectMargins.right = s + a;
        break;
    case TAIL_TOP_LEFT:
        set(s, s, s, b - 1, 2 * s, s);
        rectMargins.top = s;
        break;
    case TAIL_TOP_CENTER:
        set(W / 2 - s, s, W / 2, b - 1, W / 2 + s, s);
        rectMargins.top = s;
        break;
    case TAIL_TOP_RIGHT:
        set(W - s - b, s, W - s - b, b - 1, W - 2 * s - 1, s);
        rectMargins.top = s;
        break;
    case TAIL_BOTTOM_LEFT:
        set(s, H - s - 1, s, H - b, 2 * s, H - s - 1);
        rectMargins.bottom = s + a;
        break;
    case TAIL_BOTTOM_CENTER:
        set(W / 2 - s, H - s - 1, W / 2, H - b, W / 2 + s, H - s - 1);
        rectMargins.bottom = s + a;
        break;
    case TAIL_BOTTOM_RIGHT:
        set(W - s - b, H - s - 1, W - s - b, H - b, W - 2 * s - 1, H - s - 1);
        rectMargins.bottom = s + a;
        break;
    default:
        set(0, 0, 0, 0, 0, 0);
        break;
    }
}

void CZaraPopupWindow::UpdateShadowRegion()
{
    // The shadow follows the body; the tail casts its own.
    if (m_pWndShadow == nullptr || m_nTailPosition == TAIL_NONE)
        return;
    POINT pts[3];
    CRect rectMargins;
    GetTailGeometry(pts, rectMargins, 0);
    m_pWndShadow->SetShadowRegion(pts, 3);
}

int CZaraPopupWindow::UpdateWindowRegion()
{
    const int r = m_nCornerRadius;
    if (m_nTailPosition == TAIL_NONE) {
        if (r > 0) {
            // The bounds are one pixel larger than the window because CreateRoundRectRgn leaves
            // out the right and bottom edge.
            CRgn rgn;
            rgn.CreateRoundRectRgn(0, 0, m_nFullWidth + 1, m_nFullHeight + 1, r, r);
            // Windows owns the region after SetWindowRgn, so it is detached first; the CRgn
            // destructor would otherwise delete a region in use.
            SetWindowRgn(static_cast<HRGN>(rgn.Detach()), FALSE);
        } else {
            // A null region removes an earlier shape and gives the full rectangle back.
            SetWindowRgn(nullptr, FALSE);
        }
        return 0;
    }
    POINT pts[3];
    CRect m;
    GetTailGeometry(pts, m, 0);
    CRgn rgnBody;
    if (r > 0)
        rgnBody.CreateRoundRectRgn(m.left, m.top, m_nFullWidth + 1 - m.right, m_nFullHeight + 1 - m.bottom, r, r);
    else
        rgnBody.CreateRectRgn(m.left, m.top, m_nFullWidth + 1 - m.right, m_nFullHeight + 1 - m.bottom);
    CRgn rgnTail;
    rgnTail.CreatePolygonRgn(pts, 3, WINDING);
    // Body and tail become one region, so the corners beside the tail belong to no part of the
    // window and clicks there go to what lies behind.
    rgnBody.CombineRgn(&rgnBody, &rgnTail, RGN_OR);
    SetWindowRgn(static_cast<HRGN>(rgnBody.Detach()), FALSE);
    return m.left;
}

void CZaraPopupWindow::UpdateDialogRegion(int cx, int cy)
{
    const int r = m_nCornerRadius;
    if (r <= 0 || m_pDialog == nullptr || m_pDialog->GetSafeHwnd() == nullptr)
        return;
    // Only the bottom corners are rounded: the caption sits above the dialog.
    CRgn rgn;
    // The radius is one less than the window's, as the dialog lies one pixel inside the border.
    rgn.CreateRoundRectRgn(0, 0, cx + 1, cy + 1, r - 1, r - 1);
    CRgn rgnTop;
    // The rectangle covers all but the lowest r rows and so fills the rounded top corners again.
    rgnTop.CreateRectRgn(0, 0, cx + 1, cy - r);
    rgn.CombineRgn(&rgn, &rgnTop, RGN_OR);
    m_pDialog->SetWindowRgn(static_cast<HRGN>(rgn.Detach()), FALSE);
}

// Turns the point the tail should aim at into the window's top left corner, with nGap pixels
// between tip and point. A bottom centre tail on a popup 200 by 100, with a gap of 3 and the point
// (500, 400), gives (400, 297). The tip is then at (500, 397). Without a tail the point is used as
// it is and the gap is ignored.
CPoint CZaraPopupWindow::AdjustPointToTail(CPoint point, int nGap) const
{
    const int W = m_nFullWidth;
    const int H = m_nFullHeight;
    const int s = m_nTailSize;
    switch (m_nTailPosition) {
    case TAIL_LEFT: return CPoint(point.x + nGap, point.y - H / 2);
    case TAIL_RIGHT: return CPoint(point.x - (W + nGap), point.y - H / 2);
    case TAIL_TOP_LEFT: return CPoint(point.x - s, point.y + nGap);
    case TAIL_TOP_CENTER: return CPoint(point.x - W / 2, point.y + nGap);
    case TAIL_TOP_RIGHT: return CPoint(point.x - (W - s), point.y + nGap);
    case TAIL_BOTTOM_LEFT: return CPoint(point.x - s, point.y - (H + nGap));
    case TAIL_BOTTOM_CENTER: return CPoint(point.x - W / 2, point.y - (H + nGap));
    case TAIL_BOTTOM_RIGHT: return CPoint(point.x - (W - s), point.y - (H + nGap));
    default: return point;
    }
}

BOOL CZaraPopupWindow::UpdateText(const CString& strText, CPoint point)
{
    if (m_pDialog == nullptr || m_pDialog->GetSafeHwnd() == nullptr || !m_pDialog->m_bFromParams)
        return FALSE;
    // The dialog lays itself out anew and reports its size. An empty result means there was no
    // text control to update, and nothing of the window has been changed yet.
    const CSize size = m_pDialog->UpdateContentText(strText);
    if (size.cx <= 0 || size.cy <= 0)
        return FALSE;
    const int h = GetCaptionHeight();
    // A running animation captured the old size; its frames are too small now.
    FreeAnimationBitmaps();
    m_nFullWidth = size.cx + 2;
    // The caption is added here and the tail once below, to the width for a side tail and to the
    // height for a top or bottom one.
    m_nFullHeight = size.cy + h + 2;
    if (m_nTailPosition == TAIL_LEFT || m_nTailPosition == TAIL_RIGHT)
        m_nFullWidth += m_nTailSize;
    else if (m_nTailPosition != TAIL_NONE)
        m_nFullHeight += m_nTailSize;
    const CPoint pos = AdjustPointToTail(point, m_nTailGap);
    // The region is built from the new full size, so both members must be set before this call.
    const int nLeftMargin = UpdateWindowRegion();
    UpdateDialogRegion(size.cx, size.cy);
    SetWindowPos(&CWnd::wndTop, pos.x, pos.y, m_nFullWidth, m_nFullHeight, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    m_pDialog->SetWindowPos(nullptr, nLeftMargin + 1, h + TopTailSize() + 1, size.cx, size.cy,
                            SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_pWndShadow != nullptr) {
        // The shadow gets its new shape before it is moved, because the tail's points depend on
        // the new size.
        UpdateShadowRegion();
        m_pWndShadow->UpdatePosition();
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Colours and drawing

COLORREF CZaraPopupWindow::GetTextColor(CZaraPopupDlg* /*pDlg*/, BOOL bCaption, BOOL bActive)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // A colour of -1 means none given. This branch does not ask OwnColorsApply; the dialog's
    // OnCtlColor puts the high-contrast colour over the result itself.
    if (!bCaption)
        return m_clrText != static_cast<COLORREF>(-1) ? m_clrText : pLook->GetPopupWindowTextColor(this);
    return (OwnColorsApply() && m_clrBackground != static_cast<COLORREF>(-1))
               ? m_clrText
               : pLook->GetPopupWindowCaptionTextColor(this, bActive);
}

COLORREF CZaraPopupWindow::GetLinkColor(CZaraPopupDlg* /*pDlg*/, BOOL bHot)
{
    // Each link colour falls back to the look by itself, so a colour record may give just one of
    // the two.
    const COLORREF clrOwn = bHot ? m_clrLinkHot : m_clrLink;
    if (OwnColorsApply() && clrOwn != static_cast<COLORREF>(-1))
        return clrOwn;
    return CZaraVisualManager::GetInstance()->GetPopupWindowLinkColor(this, bHot);
}

BOOL CZaraPopupWindow::OnFillDialogBackground(CDC* pDC, CZaraPopupDlg* /*pDlg*/, CRect rect)
{
    // FALSE tells the dialog that nothing was painted and that the look has to fill the
    // background.
    if (!OwnColorsApply())
        return FALSE;
    pDC->FillSolidRect(rect, m_clrBackground);
    return TRUE;
}

BOOL CZaraPopupWindow::OnFillButton(CDC* pDC, CZaraPopupWndButton* pButton, CRect rect)
{
    if (!OwnColorsApply())
        return FALSE;
    // The pressed colour needs the mouse on the button too, so a press that is dragged off the
    // button shows the normal background again.
    pDC->FillSolidRect(rect, (pButton->m_bPressed && pButton->m_bHot) ? m_clrPressed : m_clrBackground);
    return TRUE;
}

BOOL CZaraPopupWindow::OnDrawButtonBorder(CDC* pDC, CZaraPopupWndButton* pButton, CRect rect, UINT /*uiState*/)
{
    if (!OwnColorsApply())
        return FALSE;
    // Away from the mouse the border is drawn in the background colour, which makes it disappear
    // without changing the button's layout.
    const COLORREF clr = pButton->m_bHot ? m_clrBorder : m_clrBackground;
    pDC->Draw3dRect(rect, clr, clr);
    return TRUE;
}

void CZaraPopupWindow::OnDraw(CDC* pDC)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bOwn = OwnColorsApply();
    const int r = m_nCornerRadius;
    const int s = m_nTailSize;
    // While the animation runs no tail is painted, but the body's border below still follows
    // m_nTailPosition, so the body does not shift when the tail appears.
    const int p = m_bAnimationFinished ? m_nTailPosition : TAIL_NONE;
    const int h = GetCaptionHeight();
    CRect rectClient;
    GetClientRect(rectClient);
    auto fill = [&](CRect rect) {
        if (bOwn)
            pDC->FillSolidRect(rect, m_clrBackground);
        else
            pLook->OnFillPopupWindowBackground(pDC, rect);
    };

    // This strip lies under the rounded bottom corners, where the square content dialog has been
    // cut away.
    if (r > 0)
        fill(CRect(rectClient.left, rectClient.bottom - r - 1, rectClient.right, rectClient.bottom));
    if (p == TAIL_LEFT || p == TAIL_RIGHT) {
        CRect rect = rectClient;
        if (p == TAIL_LEFT)
            rect.left -= s;
        else
            rect.right += s;
        // The move down by the caption height starts the fill below the caption, which is painted
        // separately.
        rect.OffsetRect(0, h);
        fill(rect);
    } else if (p >= TAIL_BOTTOM_LEFT) {
        // This case depends on the enumeration listing the three bottom tails last.
        CRect rect = rectClient;
        rect.top -= h + s;
        fill(rect);
    }

    CRect rectCaption = GetCaptionRect();
    COLORREF clrText;
    if (bOwn && m_clrBackground != static_cast<COLORREF>(-1)) {
        CRect rectFill = rectCaption;
        // A top tail sits against the caption, so the caption's fill is stretched upwards to
        // colour the tail as well.
        if (IsTopTail())
            rectFill.top -= s;
        pDC->FillSolidRect(rectFill, m_clrBackground);
        clrText = m_clrText == static_cast<COLORREF>(-1) ? 0 : m_clrText;
        if (m_bThinCaption && m_bShowGripper) {
            const int a = rectCaption.Height();
            const int c = rectCaption.CenterPoint().x;
            CZaraDrawManager dm(*pDC);
            // Draws seven dots around the middle, each in a square as wide as the caption is high:
            // with a height of 7 and the middle at 100 the squares start at 79, 86 and so on up to
            // 121.
            for (int i = -3; i <= 3; ++i) {
                CRect rectDot(c + i * a, rectCaption.top, c + i * a + a, rectCaption.bottom);
                rectDot.DeflateRect(2, 2);
                dm.DrawEllipse(rectDot, clrText, static_cast<COLORREF>(-1));
            }
        }
    } else {
        // The look both paints the caption and returns the text colour that the title below is
        // drawn in.
        clrText = pLook->OnDrawPopupWindowCaption(pDC, rectCaption, this);
    }

    // The border goes round the body alone, so the tail's strip is taken off on its side.
    CRect rectBorder = rectClient;
    switch (m_nTailPosition) {
    case TAIL_LEFT: rectBorder.left += s; break;
    case TAIL_RIGHT: rectBorder.right -= s; break;
    case TAIL_NONE: break;
    default:
        if (IsTopTail())
            rectBorder.top += s;
        else
            rectBorder.bottom -= s;
        break;
    }
    if (p != TAIL_NONE) {
        const int mid = rectClient.CenterPoint().y;
        const int cxMid = rectClient.CenterPoint().x;
        CRect rectBase;
        if (p == TAIL_LEFT) {
            rectBase.SetRect(rectClient.left + s, mid - s, rectClient.left + s + 2, mid + s);
        } else if (p == TAIL_RIGHT) {
            rectBase.SetRect(rectClient.right - s - 2, mid - s, rectClient.right - s, mid + s);
        } else {
            // Relies on the tail values running left, centre, right for the top and then for the
            // bottom, without gaps. The bottom centre tail is 4 past the first, and 4 % 3 = 1
            // gives the centre.
            const int col = (p - TAIL_TOP_LEFT) % 3;  // 0 left, 1 centre, 2 right
            const int x0 = col == 0 ? s : col == 1 ? cxMid - s : rectClient.right - 2 * s;
            const int x1 = col == 0 ? 2 * s : col == 1 ? cxMid + s : rectClient.right - s;
            if (IsTopTail())
                rectBase.SetRect(x0, rectClient.top + s, x1, rectClient.top + s + 2);
            else
                rectBase.SetRect(x0, rectClient.bottom - s - 2, x1, rectClient.bottom - s);
        }
        // Where the tail meets the body the border must stay open. Clipping out this two pixel
        // strip keeps the line from being drawn across the tail's base.
        pDC->ExcludeClipRect(rectBase);
    }
    if (bOwn && m_clrBorder != static_cast<COLORREF>(-1)) {
        if (r < 1) {
            pDC->Draw3dRect(rectBorder, m_clrBorder, m_clrBorder);
        } else {
            CPen pen(PS_SOLID, 1, m_clrBorder);
            CPen* pOldPen = pDC->SelectObject(&pen);
            CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
            pDC->RoundRect(rectBorder, CPoint(r + 1, r + 1));
            pDC->SelectObject(pOldBrush);
            pDC->SelectObject(pOldPen);
        }
    } else if (r < 1) {
        pLook->OnDrawPopupWindowBorder(pDC, rectBorder);
    } else {
        pLook->OnDrawPopupWindowRoundedBorder(pDC, rectBorder, this, r);
    }
    if (p != TAIL_NONE) {
        // The clip has to go before the outline is drawn, as the tail's sides start at the strip
        // that was shut out.
        pDC->SelectClipRgn(nullptr);
        const COLORREF clrOutline = (bOwn && m_clrBorder != static_cast<COLORREF>(-1))
                                        ? m_clrBorder
                                        : pLook->GetPopupWindowBorderColor();
        POINT pts[3];
        CRect rectMargins;
        GetTailGeometry(pts, rectMargins, 1);
        CZaraPenSelector pen(*pDC, clrOutline);
        // Three points give two lines, so the side towards the body stays open.
        pDC->Polyline(pts, 3);
    }

    if (!m_bThinCaption) {
        const int m = DpiScaleValue(4);
        CRect rectText = rectCaption;
        rectText.left += rectCaption.Height() / 4;
        // CreateButtons fills the row from the right in the order close, pin, options, so the last
        // of them that exists is the leftmost, and the title must end before it.
        CZaraPopupWndButton* pLeftmost = m_btnOptions.GetSafeHwnd() != nullptr ? &m_btnOptions
                                         : m_btnPin.GetSafeHwnd() != nullptr   ? &m_btnPin
                                         : m_btnClose.GetSafeHwnd() != nullptr ? &m_btnClose
                                                                                : nullptr;
        if (pLeftmost != nullptr) {
            CRect rectButton;
            // Going through screen coordinates gives the right place whether the button is a child
            // of this window or of the content dialog.
            pLeftmost->GetWindowRect(rectButton);
            ScreenToClient(rectButton);
            rectText.right = rectButton.left - m;
        }
        const HICON hIcon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_SMALL));
        if (hIcon != nullptr) {
            const int i = DpiScaleValue(m_bLargeCaption ? 2 * m : m);
            const CSize sizeIcon = g_globalData.m_sizeSmallIcon;
            // Centres the icon, rounding half a pixel up: a caption of 23 and an icon of 16 give
            // 3.5 + 0.5 = 4. An icon taller than the caption starts at its top.
            const int y = rectCaption.top +
                          std::max(0, static_cast<int>((rectCaption.Height() - sizeIcon.cy) * 0.5 + 0.5));
            ::DrawIconEx(pDC->GetSafeHdc(), rectCaption.left + i, y, hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr,
                         DI_NORMAL);
            rectText.left = rectCaption.left + i + sizeIcon.cx + i;
        }
        CString strTitle;
        GetWindowText(strTitle);
        if (!strTitle.IsEmpty()) {
            CFont* pOldFont =
                pDC->SelectObject(m_bLargeCaption ? &g_globalData.m_fontLarge : &g_globalData.m_fontRegular);
            const int nOldMode = pDC->SetBkMode(TRANSPARENT);
            const COLORREF clrOld = pDC->SetTextColor(clrText);
            pDC->DrawText(strTitle, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
            pDC->SetTextColor(clrOld);
            pDC->SetBkMode(nOldMode);
            pDC->SelectObject(pOldFont);
        }
    }
}

// ---------------------------------------------------------------------------
// Buttons and commands

BOOL CZaraPopupWindow::ProcessButtonCommand(HWND hwndButton)
{
    // A null handle must be turned away first, because it would equal the handle of a button that
    // was never created.
    if (hwndButton == nullptr)
        return FALSE;
    if (hwndButton == m_btnClose.GetSafeHwnd()) {
        // OnCloseButton may refuse by returning FALSE; the press counts as handled all the same.
        // After the WM_CLOSE this object may be deleted, so no member is read again.
        if (OnCloseButton())
            SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (hwndButton == m_btnPin.GetSafeHwnd()) {
        // The pin is a switch: each press turns m_bPinned over and changes the glyph to match.
        m_bPinned = !m_bPinned;
        m_btnPin.SetStdImage(m_bPinned ? kGlyphPinned : kGlyphPin, m_nGlyphState);
        m_btnPin.Invalidate();
        return TRUE;
    }
    if (m_hOptionsMenu != nullptr && hwndButton == m_btnOptions.GetSafeHwnd()) {
        CRect rect;
        m_btnOptions.GetWindowRect(rect);
        // While this is set the dialog's HasFocus answers TRUE, so the popup counts as in use
        // while its menu is open.
        if (m_pDialog != nullptr)
            m_pDialog->m_bMenuIsActive = TRUE;
        // Messages during the menu's loop may close the window, which then
        // deletes itself: the press is taken and nothing more is read.
        const CZaraAliveCheck alive(this);
        const UINT nCmd = s_pfnTrackMenu(m_hOptionsMenu, rect.left, rect.bottom, this);
        if (alive.IsGone())
            return TRUE;
        if (m_pDialog != nullptr)
            m_pDialog->m_bMenuIsActive = FALSE;
        if (nCmd != 0) {
            // The command goes to the owner if it has a window, otherwise to the content dialog.
            // It is posted, so it is handled only after this call has returned.
            CWnd* pTarget = (m_pWndOwner != nullptr && m_pWndOwner->GetSafeHwnd() != nullptr)
                                ? m_pWndOwner
                                : static_cast<CWnd*>(m_pDialog);
            if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
                pTarget->PostMessage(WM_COMMAND, nCmd, 0);
        }
        StopDragging();
        return TRUE;
    }
    return FALSE;
}

BOOL CZaraPopupWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Catches the buttons placed in the caption, which are children of this window; commands from
    // other controls go on to the base class.
    if (ProcessButtonCommand(reinterpret_cast<HWND>(lParam)))
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------------------
// Messages

BOOL CZaraPopupWindow::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Claims the erasing and does nothing, since OnPaint covers the surface; an erase before it
    // would flicker.
    return TRUE;
}

void CZaraPopupWindow::OnPaint()
{
    CPaintDC dc(this);
    if (m_bAnimationFinished)
        OnDraw(&dc);
    else
        DrawAnimationFrame(&dc);
}

LRESULT CZaraPopupWindow::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    // Prints the normal drawing and never an animation frame, even while the animation runs.
    if ((lParam & PRF_CLIENT) != 0)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

void CZaraPopupWindow::OnDestroy()
{
    // A shadow still here has its window (its keeper is cleared as it
    // goes); the frame deletes itself with it.
    if (m_pWndShadow != nullptr) {
        m_pWndShadow->ShowWindow(SW_HIDE);
        m_pWndShadow->DestroyWindow();
        m_pWndShadow = nullptr;
    }
    if (m_pDialog != nullptr) {
        // The popup owns the dialog: its window goes first and then the object. Clearing the
        // pointer keeps the destructor and later messages from using it again.
        if (m_pDialog->GetSafeHwnd() != nullptr)
            m_pDialog->DestroyWindow();
        delete m_pDialog;
        m_pDialog = nullptr;
    }
    CWnd::OnDestroy();
}

void CZaraPopupWindow::PostNcDestroy()
{
    // A window that failed while being created leaves the object to the
    // caller of Create, who cannot tell whether it still exists otherwise.
    if (!m_bIsCreating)
        delete this;
}

void CZaraPopupWindow::OnClose()
{
    if (m_pWndOwner != nullptr && ::IsWindow(m_pWndOwner->GetSafeHwnd())) {
        // An owner that closes the window when told leaves nothing to do.
        const CZaraAliveCheck alive(this);
        // The owner is told while the popup still exists. The pointer in lParam must not be kept,
        // as the close that follows normally destroys the window and deletes the object.
        m_pWndOwner->SendMessage(ZARA_ON_CLOSEPOPUPWINDOW, 0, reinterpret_cast<LPARAM>(this));
        if (alive.IsGone())
            return;
    }
    CWnd::OnClose();
}

void CZaraPopupWindow::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CWnd::OnWindowPosChanged(lpwndpos);
    if (m_pWndShadow == nullptr || m_pWndShadow->GetSafeHwnd() == nullptr)
        return;
    // When the popup is hidden the shadow is hidden with it; after any other change it is
    // reshaped, moved along and marked as shown.
    if ((lpwndpos->flags & SWP_HIDEWINDOW) != 0) {
        m_pWndShadow->ShowWindow(SW_HIDE);
        return;
    }
    UpdateShadowRegion();
    m_pWndShadow->UpdatePosition();
    m_bShadowShown = TRUE;
}

void CZaraPopupWindow::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // The popup has no use for the keyboard itself and hands the focus to its content dialog.
    if (m_pDialog != nullptr && m_pDialog->GetSafeHwnd() != nullptr)
        m_pDialog->SetFocus();
}

// ---------------------------------------------------------------------------
// Dragging

void CZaraPopupWindow::StartDragging()
{
    // Notes the cursor as the starting point and takes the capture, so moves keep arriving when
    // the cursor leaves the window. The auto-close timer stops, so the popup cannot close in the
    // user's hand.
    m_bDragging = TRUE;
    s_pfnGetCursorPos(&m_ptLastDrag);
    SetCapture();
    StopTimer(kTimerAutoClose);
}

void CZaraPopupWindow::StopDragging()
{
    // Several paths end a drag, such as the button release, WM_CANCELMODE and the end of the
    // options menu, so a call without a drag must change nothing.
    if (!m_bDragging)
        return;
    // The capture is released only if it is still this window's, as another window may have taken
    // it meanwhile.
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    m_bDragging = FALSE;
    // The timer starts with the full delay again and not with the time that was left when the drag
    // began.
    if (m_nAutoCloseDelay > 0)
        StartTimer(kTimerAutoClose, static_cast<UINT>(m_nAutoCloseDelay));
}

void CZaraPopupWindow::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    StartDragging();
}

void CZaraPopupWindow::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        CPoint ptCursor;
        s_pfnGetCursorPos(&ptCursor);
        // The work area is that of the monitor under the cursor, so the popup can be dragged over
        // to another monitor.
        const CRect rectWork = s_pfnGetWorkArea(::MonitorFromPoint(ptCursor, MONITOR_DEFAULTTONEAREST));
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // The window moves by as much as the cursor did since the last message: from (100, 100) to
        // (104, 97) it goes 4 right and 3 up. The limits below then push it back inside the work
        // area.
        rectWindow.OffsetRect(ptCursor - m_ptLastDrag);
        m_ptLastDrag = ptCursor;
        if (rectWindow.left < rectWork.left)
            rectWindow.OffsetRect(rectWork.left - rectWindow.left, 0);
        else if (rectWindow.right > rectWork.right)
            rectWindow.OffsetRect(rectWork.right - rectWindow.right, 0);
        if (rectWindow.top < rectWork.top)
            rectWindow.OffsetRect(0, rectWork.top - rectWindow.top);
        else if (rectWindow.bottom > rectWork.bottom)
            rectWindow.OffsetRect(0, rectWork.bottom - rectWindow.bottom);
        SetWindowPos(nullptr, rectWindow.left, rectWindow.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CZaraPopupWindow::OnLButtonUp(UINT nFlags, CPoint point)
{
    StopDragging();
    CWnd::OnLButtonUp(nFlags, point);
}

void CZaraPopupWindow::OnCancelMode()
{
    CWnd::OnCancelMode();
    // Windows sends this when a drag must end without a button release, for example as another
    // window is disabled or a dialog opens.
    StopDragging();
}

void CZaraPopupWindow::StartTimer(UINT_PTR nID, UINT nPeriod)
{
    // Starting a timer whose id is already running replaces it, so its period begins anew.
    s_pfnSetTimer(GetSafeHwnd(), nID, nPeriod, nullptr);
}

void CZaraPopupWindow::StopTimer(UINT_PTR nID)
{
    s_pfnKillTimer(GetSafeHwnd(), nID);
}
