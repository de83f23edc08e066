// The menu button: its arrow, the menu it drops down and the split mode.

#include "CZaraMenuButton.h"

#include "CZaraAliveCheck.h"
#include "CZaraDrawManager.h"
#include "CZaraDrawOnGlass.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPopupMenu.h"
#include "ZaraDialogPopup.h"
#include "CZaraWorkspace.h"
#include "MenuGlyphSet.h"

namespace {

// Reached through the workspace services, which OnShowMenu picks when m_bOSMenu is off and a
// context menu manager exists.
UINT TrackMenu(HMENU hMenu, int x, int y, CWnd* pOwner)
{
    CZaraWorkspaceServices& services = CZaraWorkspace::GetServices();
    return services.TrackContextMenu(hMenu, x, y, pOwner);
}

// TPM_RETURNCMD makes the call return the chosen id, or 0 when the menu is dismissed. TPM_NONOTIFY
// keeps the menu from notifying the owner itself, so the choice is announced by OnShowMenu.
UINT TrackSystemMenu(HMENU hMenu, int x, int y, CWnd* pOwner)
{
    return (UINT)::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, pOwner->GetSafeHwnd(), nullptr);
}

}  // namespace

// While this is null, OnShowMenu chooses between the two trackers above.
UINT (*CZaraMenuButton::s_pfnTrackMenu)(HMENU, int, int, CWnd*) = nullptr;
CZaraPopupMenu* (*CZaraMenuButton::s_pfnMakePopupDialog)(CZaraMenuButton*, CRuntimeClass*, UINT, CWnd*&) = nullptr;

IMPLEMENT_DYNAMIC(CZaraMenuButton, CZaraButton)

BEGIN_MESSAGE_MAP(CZaraMenuButton, CZaraButton)
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CZaraMenuButton::CZaraMenuButton()
    : m_bMenuToRight(FALSE), m_hPopupMenu(nullptr), m_nChosenCommand(0), m_bStayPressed(FALSE), m_bOSMenu(TRUE),
      m_bDefaultClick(FALSE), m_pPopupDlgClass(nullptr), m_nPopupDlgTemplate(0), m_bPopupResizable(FALSE),
      m_bPopupRightAlign(FALSE), m_bMenuIsActive(FALSE), m_bClickHandled(FALSE), m_pPopupDlg(nullptr)
{
}

CZaraMenuButton::~CZaraMenuButton()
{
    // Deleted with its window still there: the window's end comes too late.
    DestroyPopupDialog();
}

// The popup is destroyed before the base handler runs, while the button's own window still exists.
void CZaraMenuButton::OnDestroy()
{
    DestroyPopupDialog();
    CZaraButton::OnDestroy();
}

// Destroys the window that hosts the dialog, not just the dialog. The pointer is cleared before
// DestroyWindow, so a call that comes back here during the destruction finds nothing left to do.
void CZaraMenuButton::DestroyPopupDialog()
{
    if (m_pPopupDlg == nullptr)
        return;
    CWnd* pHost = m_pPopupDlg->GetParent();
    m_pPopupDlg = nullptr;
    // At once: a posted close would reach the dialog, and through it this
    // button, after the button is gone.
    if (pHost != nullptr && ::IsWindow(pHost->GetSafeHwnd()))
        ::DestroyWindow(pHost->GetSafeHwnd());
}

// Used both to draw the arrow and to split clicks in OnLButtonDown. The two must agree, or a click
// beside the separator would act on the wrong part.
int CZaraMenuButton::ArrowPartWidth() { return DpiScaleValue(8) + MenuGlyphSet::GetSize().cx; }

CSize CZaraMenuButton::SizeToContent(BOOL bCalcOnly)
{
    // The base only measures here (TRUE), so the window is resized once, after the glyph width has
    // been added.
    CSize size = CZaraButton::SizeToContent(TRUE);
    size.cx += MenuGlyphSet::GetSize().cx;
    if (!bCalcOnly && GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

void CZaraMenuButton::OnDrawText(CDC* pDC, const CRect& rect, UINT uiState)
{
    CZaraDrawOnGlass onGlass(m_bOnGlass);
    CRect rectText = rect;
    // The caption gives up the arrow part at the right. With a rectangle from 0 to 100 and an
    // arrow part of 17, the text gets 0 to 83, the arrow 83 to 100 and the separator 83 to 85.
    rectText.right -= ArrowPartWidth();
    CZaraButton::OnDrawText(pDC, rectText, uiState);
    const CRect rectArrow(rectText.right, rect.top, rect.right, rect.bottom);
    OnDrawMenuArrow(pDC, rectArrow, uiState);
    // Without split mode the whole button opens the menu, so no line divides it.
    if (!m_bDefaultClick)
        return;
    CRect rectSeparator(rectArrow.left, rectArrow.top + 2, rectArrow.left + 2, rectArrow.bottom - 2);
    // Moved as a whole: its left edge alone moved by the offset would leave
    // the two-pixel line no width.
    if (m_bNoThemeBorder || !s_bThemedBorders)
        rectSeparator.OffsetRect(m_szPressShift);
    const CZaraGlobalData& g = g_globalData;
    if (m_bOnGlass)
        CZaraDrawManager(*pDC).DrawLine(rectSeparator.left, rectSeparator.top, rectSeparator.left,
                                        rectSeparator.bottom, g.m_clrBarDkShadow);
    else if (m_bVisualManagerStyle)
        pDC->Draw3dRect(rectSeparator, g.m_clrBarDkShadow, g.m_clrBarHilite);
    else
        pDC->Draw3dRect(rectSeparator, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

void CZaraMenuButton::OnDrawMenuArrow(CDC* pDC, const CRect& rect, UINT uiState)
{
    int nState = MenuGlyphSet::StateGray;
    if ((uiState & ODS_DISABLED) == 0) {
        const COLORREF clr = m_bVisualManagerStyle && m_clrCaption != (COLORREF)-1 ? m_clrCaption
                                                                                    : g_globalData.m_clrBtnText;
        // The arrow stands for text: it takes the text colour's own shade.
        nState = MenuGlyphSet::StateForColor(clr, FALSE);
    }
    MenuGlyphSet::Draw(pDC, m_bMenuToRight ? MenuGlyphSet::IdArrowRightLarge : MenuGlyphSet::IdArrowDownLarge, rect,
                       nState);
}

void CZaraMenuButton::EnablePopupDialog(CRuntimeClass* pDlgClass, UINT nTemplate, BOOL bResizable, BOOL bRightAlign)
{
    m_pPopupDlgClass = pDlgClass;
    m_nPopupDlgTemplate = nTemplate;
    m_bPopupResizable = bResizable;
    m_bPopupRightAlign = bRightAlign;
}

// Opens the dialog's popup and returns while it is still open, unlike a tracked menu. The pressed
// and active flags therefore stay set until ClosePopupDialog or OnPopupDialogDestroyed clears
// them.
void CZaraMenuButton::ShowPopupDialog(int x, int y, const CRect& rectWindow)
{
    if (m_pPopupDlg != nullptr) {
        ClosePopupDialog();  // the button toggles it
        return;
    }
    if (s_pfnMakePopupDialog == nullptr)
        return;
    CWnd* pDlg = nullptr;
    CZaraPopupMenu* pPopup = s_pfnMakePopupDialog(this, m_pPopupDlgClass, m_nPopupDlgTemplate, pDlg);
    if (pPopup == nullptr)
        return;
    m_pPopupDlg = pDlg;
    // The active popup closed, and the application's hook, may close what
    // holds the button; the popup is not shown then.
    CZaraAliveCheck alive(this);
    zara::controls::ReadyDialogPopup(pPopup, m_bPopupResizable, m_bPopupRightAlign);
    if (alive.IsAlive())
        OnBeforeShowPopupDialog(m_pPopupDlg);
    // pPopup is a local, so it can still be deleted here. No member may be touched once the button
    // is gone.
    if (alive.IsGone()) {
        delete pPopup;
        return;
    }
    if (m_bStayPressed) {
        m_bPressed = TRUE;
        m_bHot = TRUE;
    }
    // In a mirrored window the sides swap: the popup normally starts at the right edge, and at the
    // left one when it opens sideways or is right-aligned. This replaces the x worked out by
    // OnShowMenu.
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        x = (m_bMenuToRight || m_bPopupRightAlign) ? rectWindow.left : rectWindow.right;
    m_bMenuIsActive = TRUE;
    // The dialog's set-up is the application's too.
    const BOOL bShown = pPopup->Create(this, x, y, nullptr, FALSE, FALSE);
    if (alive.IsGone())
        return;
    if (!bShown) {
        // The popup went: nothing stays open.
        m_pPopupDlg = nullptr;
        m_bPressed = FALSE;
        m_bHot = FALSE;
        m_bMenuIsActive = FALSE;
    }
    RedrawWhole();
}

// Callers must not touch the button after this returns: the menu loop, the parent's command
// handler or the popup's set-up may have deleted it.
void CZaraMenuButton::OnShowMenu()
{
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // A menu opening downwards starts at the bottom left corner, one opening to the right at the
    // top right corner. Right alignment moves x to the right edge.
    const int x = (m_bMenuToRight || m_bPopupRightAlign) ? rectWindow.right : rectWindow.left;
    const int y = m_bMenuToRight ? rectWindow.top : rectWindow.bottom;
    if (m_pPopupDlgClass != nullptr) {
        ShowPopupDialog(x, y, rectWindow);
        return;
    }
    // Nothing to show, or the call came back in while the menu is still being tracked.
    if (m_hPopupMenu == nullptr || m_bMenuIsActive)
        return;
    if (m_bStayPressed) {
        m_bPressed = TRUE;
        m_bHot = TRUE;
    }
    m_bMenuIsActive = TRUE;
    Invalidate();

    UINT (*pfnTrack)(HMENU, int, int, CWnd*) = s_pfnTrackMenu;
    // Without a context menu manager the system menu is used even when m_bOSMenu is off. The flag
    // is worked out even when s_pfnTrackMenu is set, because it also decides about the focus
    // below.
    const BOOL bSystem = m_bOSMenu || !CZaraWorkspace::GetServices().HasContextMenuManager();
    if (pfnTrack == nullptr)
        pfnTrack = bSystem ? &TrackSystemMenu : &TrackMenu;
    const HWND hwnd = GetSafeHwnd();
    // The menu's loop and the parent's command handler may each close the
    // dialog and delete the button.
    CZaraAliveCheck alive(this);
    m_nChosenCommand = pfnTrack(m_hPopupMenu, x, y, this);
    if (alive.IsGone())
        return;
    if (!bSystem)
        SetFocus();
    // The parent gets the button's own id and reads the choice from m_nChosenCommand, and 0 sends
    // nothing. SendMessage returns after the handler has run, and m_bMenuIsActive is still set
    // during it, so the handler cannot open the menu again.
    if (m_nChosenCommand != 0) {
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), (LPARAM)hwnd);
        if (alive.IsGone())
            return;
    }
    m_bPressed = FALSE;
    m_bHot = FALSE;
    m_bMenuIsActive = FALSE;
    Invalidate();
    UpdateWindow();
    if (GetCapture() == this)
        ReleaseCapture();
}

// The close is posted, so the host goes only after the current handler has returned. The pointer
// is dropped now, and the next OnShowMenu makes a new dialog.
void CZaraMenuButton::ClosePopupDialog()
{
    if (m_pPopupDlg != nullptr) {
        if (CWnd* pHost = m_pPopupDlg->GetParent())
            pHost->PostMessage(WM_CLOSE);
        m_pPopupDlg = nullptr;
    }
    m_bPressed = FALSE;
    m_bHot = FALSE;
    m_bMenuIsActive = FALSE;
    RedrawWhole();
}

void CZaraMenuButton::OnPopupDialogDestroyed()
{
    // A popup closed from outside (a click elsewhere) releases the button
    // too, or it would stay open.
    m_pPopupDlg = nullptr;
    m_bPressed = FALSE;
    m_bHot = FALSE;
    m_bMenuIsActive = FALSE;
    RedrawWhole();
}

void CZaraMenuButton::RedrawWhole()
{
    // The flags may be released after the window is gone, and then there is nothing to redraw.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraMenuButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bMenuIsActive) {
        Default();
        return;
    }
    // Tells OnLButtonUp that this press opened the menu, so its release must not reach the base as
    // a click. The caption part of a split button clears it again.
    m_bClickHandled = TRUE;
    if (m_bDefaultClick) {
        CRect rectClient;
        GetClientRect(rectClient);
        // With a client width of 100 and an arrow part of 17, x = 82 is still the caption and x =
        // 83 opens the menu.
        if (point.x < rectClient.right - ArrowPartWidth()) {
            m_bClickHandled = FALSE;
            // Drops the last menu choice, so a handler of the caption click reads 0 and not an old
            // command.
            m_nChosenCommand = 0;
            CZaraButton::OnLButtonDown(nFlags, point);
            return;
        }
    }
    SetFocus();
    OnShowMenu();
}

void CZaraMenuButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The button is to look pressed while its menu is open, so the base does not see this release.
    // Only the tracking flag and the capture are given up.
    if (m_bStayPressed && m_bMenuIsActive && m_bPressed) {
        m_bPressStartedInside = FALSE;
        Default();
        if (GetCapture() == this)
            ReleaseCapture();
        return;
    }
    // The release of a press that opened the menu ends here.
    if (!m_bClickHandled)
        CZaraButton::OnLButtonUp(nFlags, point);
}

void CZaraMenuButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!m_bMenuIsActive)
        CZaraButton::OnLButtonDblClk(nFlags, point);
    if (GetCapture() == this)
        ReleaseCapture();
}

void CZaraMenuButton::OnKillFocus(CWnd* pNewWnd)
{
    // Focus moving to the open menu must not release a button that stays pressed. The base handler
    // is skipped, and m_bPressed and m_bHot keep the values given when the menu opened.
    if (m_bStayPressed && m_bMenuIsActive && m_bPressed) {
        Default();
        if (GetCapture() == this)
            ReleaseCapture();
        m_bPressStartedInside = FALSE;
        m_bPointerOver = FALSE;
        return;
    }
    CZaraButton::OnKillFocus(pNewWnd);
}

// Without this a dialog would use the arrow keys to move between its controls, and the Down key
// would never reach OnKeyDown.
UINT CZaraMenuButton::OnGetDlgCode() { return DLGC_WANTARROWS; }

void CZaraMenuButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Both keys open the menu in split mode too, and neither reaches the base, where Space would
    // press the button.
    if (nChar == VK_SPACE || nChar == VK_DOWN) {
        m_bClickHandled = TRUE;
        OnShowMenu();
        return;
    }
    CZaraButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CZaraMenuButton::PreTranslateMessage(MSG* pMsg)
{
    // Enter is taken here because a dialog would otherwise turn it into a press of its default
    // button. While a popup menu is active the key is left alone.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && CZaraPopupMenu::m_pActivePopupMenu == nullptr) {
        m_bClickHandled = TRUE;
        OnShowMenu();
        return TRUE;
    }
    return CZaraButton::PreTranslateMessage(pMsg);
}
