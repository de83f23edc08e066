/*
 * Turns mouse, keyboard and button messages into check, pressed and hot state, and into BN_CLICKED
 * for the parent. The system button type is read into flags and then replaced by BS_OWNERDRAW, so
 * afterwards the flags, not the window style, tell check boxes and radio buttons apart. A check
 * state changes before the parent is told, so a handler that asks back reads the new value.
 * Notifications are sent synchronously and the parent may destroy the button inside one, which is
 * why code that continues after them asks a CZaraAliveCheck first. Mouse tracking, the repeat
 * timer and click detection share the pressed and hot flags, which a release, a loss of focus and
 * disabling clear.
 */
#include "CZaraButton.h"

#include "CZaraAliveCheck.h"
#include "CZaraDrawManager.h"
#include "CZaraDrawOnGlass.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "TooltipFactory.h"
#include "ZaraControlsLookTable.h"

#include <cmath>

namespace {

const UINT_PTR RepeatTimerId = 1;
const UINT ButtonTooltipType = 0x40;

// PtInRect leaves out the right and bottom edges: in a client area 80 wide, x = 79 is inside and x
// = 80 is not.
BOOL IsInsideClient(CWnd* pWnd, CPoint pt)
{
    CRect rect;
    pWnd->GetClientRect(rect);
    return rect.PtInRect(pt);
}

}  // namespace

IMPLEMENT_DYNCREATE(CZaraButton, CButton)

BOOL CZaraButton::s_bThemedBorders = FALSE;
BOOL CZaraButton::s_bIgnoreVisualManager = FALSE;
BOOL CZaraButton::s_bNoCheckBoxScaling = FALSE;

// The defaults describe a plain push button with a centred caption; InitStyle later changes them
// from the window style. A colour of (COLORREF)-1 can't be confused with a real one, since RGB()
// leaves the top byte zero. A repeat delay of 0 means that no timer is started.
CZaraButton::CZaraButton()
    : m_nBorderStyle(0), m_nTextAlign(2), m_bImageOnRight(FALSE), m_bImageAbove(FALSE),
      m_bParentBackground(FALSE), m_bFocusFrame(TRUE), m_bTintChecked(TRUE), m_bGreyWhenDisabled(TRUE),
      m_bClickOnPress(FALSE), m_bNoThemeBorder(FALSE), m_bVisualManagerStyle(FALSE), m_bOnGlass(FALSE),
      m_bBackstageMode(FALSE), m_bCommandLink(FALSE), m_bDoubleClickClicks(TRUE),
      m_bClickAfterDoubleClick(FALSE), m_bPressed(FALSE), m_bPressStartedInside(FALSE), m_bHot(FALSE),
      m_bMouseCaptured(FALSE), m_bPointerOver(FALSE), m_nCheckState(0), m_bMixedState(FALSE),
      m_bIsCheckBox(FALSE), m_bIsThreeState(FALSE), m_bIsRadio(FALSE), m_bAutoToggle(FALSE),
      m_bIsDefault(FALSE), m_bBoxOnRight(FALSE), m_bShowCaption(TRUE), m_bImagesScaled(FALSE),
      m_szImage(0, 0), m_bTooltipIfClipped(FALSE), m_bRecheckClipping(FALSE),
      m_bShowUnderline(g_globalData.m_bSysKeyboardCues), m_nStdGlyph(-1), m_nStdGlyphDisabled(-1),
      m_nStdGlyphState(0), m_nStdGlyphDisabledState(0), m_nStdGlyphHotState(-1), m_nStdGlyphPressedState(-1),
      m_pTooltip(nullptr), m_hHoverCursor(nullptr), m_szPressShift(2, 2), m_clrCaption((COLORREF)-1),
      m_clrCaptionHot((COLORREF)-1), m_clrFaceTint((COLORREF)-1), m_bTintByAlpha(TRUE),
      m_clrCaptionDrawn((COLORREF)-1), m_hFont(nullptr), m_nRepeatDelay(0)
{
    zara::controls::LinkLookTable();
    // MFC passes accessibility requests to get_accRole and get_accState only after this call.
    EnableActiveAccessibility();
}

CZaraButton::~CZaraButton()
{
    TooltipFactory::Destroy(m_pTooltip);
    // CleanUp is virtual, but from a destructor this class's own version runs; a derived class has
    // to free its own resources in its own destructor.
    CleanUp();
}

BEGIN_MESSAGE_MAP(CZaraButton, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETCURSOR()
    ON_WM_ENABLE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_GETDLGCODE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraButton::OnPrintClient)
    ON_MESSAGE(WM_SETFONT, &CZaraButton::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CZaraButton::OnGetFont)
    ON_MESSAGE(BM_GETCHECK, &CZaraButton::OnGetCheck)
    ON_MESSAGE(BM_SETCHECK, &CZaraButton::OnSetCheck)
    ON_MESSAGE(BM_SETIMAGE, &CZaraButton::OnSetImage)
    ON_MESSAGE(BM_GETIMAGE, &CZaraButton::OnGetImage)
    ON_REGISTERED_MESSAGE(ZARA_UPDATETOOLTIPS, &CZaraButton::OnUpdateToolTips)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraButton::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLAERO, &CZaraButton::OnSetControlAero)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROBACKSTAGEMMODE, &CZaraButton::OnSetControlBackstageMode)
    ON_REGISTERED_MESSAGE(ZARA_ONCHANGEUNDERLINE, &CZaraButton::OnChangeUnderline)
END_MESSAGE_MAP()

// ---- style and creation

void CZaraButton::InitStyle(DWORD dwStyle)
{
    // Flags are only set here, never cleared, because a button made with Create comes through
    // twice: first from PreCreateWindow with its real type, then from PreSubclassWindow when the
    // type is already BS_OWNERDRAW. The second pass falls into the default case and the flags of
    // the first survive. A dialog button that is subclassed shows its real type only to
    // PreSubclassWindow.
    switch (dwStyle & 0x0F) {
    case BS_DEFPUSHBUTTON: m_bIsDefault = TRUE; break;
    case BS_CHECKBOX: m_bIsCheckBox = TRUE; break;
    case BS_AUTOCHECKBOX: m_bIsCheckBox = m_bAutoToggle = TRUE; break;
    case BS_RADIOBUTTON: m_bIsRadio = TRUE; break;
    case BS_3STATE: m_bIsCheckBox = m_bIsThreeState = TRUE; break;
    case BS_AUTO3STATE: m_bIsCheckBox = m_bIsThreeState = m_bAutoToggle = TRUE; break;
    case BS_AUTORADIOBUTTON: m_bIsRadio = m_bAutoToggle = TRUE; break;
    default: break;
    }
    // Push-like boxes look like push buttons and keep the centred caption. For the others, a style
    // without alignment bits counts as left, through the default case.
    if ((m_bIsCheckBox || m_bIsRadio) && (dwStyle & BS_PUSHLIKE) == 0) {
        if (dwStyle & BS_LEFTTEXT)
            m_bBoxOnRight = TRUE;
        switch (dwStyle & BS_CENTER) {
        case BS_RIGHT: m_nTextAlign = 1; break;
        case BS_CENTER: m_nTextAlign = 2; break;
        default: m_nTextAlign = 0; break;
        }
    }
    static BOOL s_bOnce = FALSE;
    // Runs once per process, so a value the application gives s_bThemedBorders before the first
    // button is overwritten here, while a later one stays.
    if (!s_bOnce) {
        s_bOnce = TRUE;
        s_bThemedBorders = AfxGetResourceHandle() != nullptr;
    }
}

BOOL CZaraButton::PreCreateWindow(CREATESTRUCT& cs)
{
    // The type must be read before the next line wipes it. The mask is needed as well:
    // BS_AUTO3STATE (0x06) combined with BS_OWNERDRAW (0x0B) without clearing the field would give
    // 0x0F, a different type.
    InitStyle(cs.style);
    cs.style = (cs.style & ~0x0F) | BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

void CZaraButton::PreSubclassWindow()
{
    g_globalUtils.GetWndFont(GetSafeHwnd(), m_hFont, FALSE);
    OnChangeFont();
    InitStyle(GetStyle());
    // Asked before the type changes: an owner-drawn system button has no check.
    const LRESULT nCheck = ::SendMessageW(GetSafeHwnd(), BM_GETCHECK, 0, 0);
    // The owner-draw type replaces the whole type field.
    ::SetWindowLongPtrW(GetSafeHwnd(), GWL_STYLE, (GetStyle() & ~0x0F) | BS_OWNERDRAW);
    CButton::PreSubclassWindow();
    // Carries over the check that the system button already had. For a three-state button
    // BST_INDETERMINATE (2) is stored as a nonzero check state plus the mixed flag, and the next
    // ToggleCheck turns that pair into unchecked.
    m_nCheckState = (int)nCheck;
    if (m_bIsThreeState && nCheck == BST_INDETERMINATE)
        m_bMixedState = TRUE;
}

BOOL CZaraButton::IsBoxTyped() const
{
    // Without a window there is no style to read, so the button counts as not push-like until it
    // is created.
    return (m_bIsCheckBox || m_bIsRadio) && (GetSafeHwnd() == nullptr || (GetStyle() & BS_PUSHLIKE) == 0);
}

int CZaraButton::GetImageHorzMargin() const { return DpiScaleValue(10); }
int CZaraButton::GetVertMargin() const { return DpiScaleValue(5); }

// ---- check state

LRESULT CZaraButton::OnGetCheck(WPARAM, LPARAM)
{
    // Mixed has to be tested first, because m_nCheckState is nonzero in the mixed state too and
    // would answer BST_CHECKED.
    if (m_bIsThreeState && m_bMixedState)
        return BST_INDETERMINATE;
    if (m_bIsCheckBox || m_bIsRadio)
        return m_nCheckState != 0 ? BST_CHECKED : BST_UNCHECKED;
    return 0;
}

LRESULT CZaraButton::OnSetCheck(WPARAM wp, LPARAM)
{
    const int nState = (int)wp;
    // Three-state buttons take 0, 1 or 2 and ignore other values; 2 becomes check state 1 with the
    // mixed flag set. Other boxes treat each nonzero value as checked and return early when
    // nothing changes, which saves the repaint and the walk through the radio group. Push buttons
    // ignore the message.
    if (m_bIsThreeState) {
        if (nState < 0 || nState > 2)
            return 0;
        m_nCheckState = nState != 0;
        m_bMixedState = nState == 2;
    } else {
        if ((!m_bIsCheckBox && !m_bIsRadio) || (m_nCheckState != 0) == (nState != 0))
            return 0;
        m_nCheckState = nState != 0;
        // Unchecking too gathers the group's tab stops on this button.
        if (m_bIsRadio)
            UncheckRadioGroup();
    }
    Invalidate();
    UpdateWindow();
    return 0;
}

void CZaraButton::ToggleCheck()
{
    // A three-state box cycles unchecked, checked, mixed, unchecked: (0, FALSE), (1, FALSE), (1,
    // TRUE), (0, FALSE) as check state and mixed flag. A radio button can only be switched on
    // here; it goes off when another one of its group is checked. Painting and telling the parent
    // are left to the caller.
    if (m_bIsCheckBox) {
        if (m_bIsThreeState) {
            if (!m_nCheckState) {
                m_nCheckState = 1;
            } else if (!m_bMixedState) {
                m_bMixedState = TRUE;
            } else {
                m_nCheckState = 0;
                m_bMixedState = FALSE;
            }
        } else {
            m_nCheckState = !m_nCheckState;
        }
    } else if (m_bIsRadio && !m_nCheckState) {
        m_nCheckState = 1;
        UncheckRadioGroup();
    }
}

void CZaraButton::UncheckRadioGroup()
{
    CWnd* pParent = GetParent();
    // The walk below ends when it comes back to this button, and GetNextDlgGroupItem passes over
    // hidden and disabled windows. Without this test such a button might never be reached again
    // and the loop would not end.
    if (pParent == nullptr || !IsWindowEnabled() || !IsWindowVisible())
        return;
    BOOL bTabStopRemoved = FALSE;
    HWND hwnd = GetSafeHwnd();
    for (;;) {
        hwnd = ::GetNextDlgGroupItem(pParent->GetSafeHwnd(), hwnd, FALSE);
        if (hwnd == nullptr || hwnd == GetSafeHwnd())
            break;
        // FromHandlePermanent gives null for a window without a lasting C++ object, so foreign
        // controls in the group are stepped over.
        CZaraButton* pButton = DYNAMIC_DOWNCAST(CZaraButton, CWnd::FromHandlePermanent(hwnd));
        if (pButton == nullptr || !pButton->m_bIsRadio)
            continue;
        // A group should be one stop for the Tab key, so the other radio buttons lose WS_TABSTOP
        // and this one takes it over. If none of them had it, this button's style is left as it
        // is.
        if (pButton->GetStyle() & WS_TABSTOP) {
            pButton->ModifyStyle(WS_TABSTOP, 0);
            bTabStopRemoved = TRUE;
        }
        if (pButton->m_nCheckState) {
            // Set directly instead of through BM_SETCHECK, which would make the other button start
            // a group walk of its own. The parent gets no notice of the unchecking.
            pButton->m_nCheckState = 0;
            pButton->RedrawNow();
        }
    }
    if (bTabStopRemoved)
        ModifyStyle(0, WS_TABSTOP);
}

// Moves the check to the nearest visible, enabled radio button of the group in the given
// direction, with the focus and a click for the parent. FALSE means nothing was changed and the
// caller should let the key go on; that includes a group where the neighbour found is already
// checked.
BOOL CZaraButton::CheckNextRadio(BOOL bForward)
{
    if (!m_bIsRadio || IsOutsideActivePopupMenu())
        return FALSE;
    // The group's walk skips hidden and disabled windows: from such a
    // button it would never come back, and circles for good when the
    // group holds another kind of control.
    CWnd* pParent = GetParent();
    if (pParent == nullptr || !IsWindowEnabled() || !IsWindowVisible())
        return FALSE;
    CZaraButton* pFound = nullptr;
    HWND hwnd = GetSafeHwnd();
    for (;;) {
        hwnd = ::GetNextDlgGroupItem(pParent->GetSafeHwnd(), hwnd, !bForward);
        if (hwnd == nullptr || hwnd == GetSafeHwnd())
            break;
        CZaraButton* pButton = DYNAMIC_DOWNCAST(CZaraButton, CWnd::FromHandlePermanent(hwnd));
        if (pButton != nullptr && pButton->m_bIsRadio && pButton->IsWindowVisible() &&
            pButton->IsWindowEnabled()) {
            pFound = pButton;
            break;
        }
    }
    if (pFound == nullptr || pFound->m_nCheckState)
        return FALSE;
    // Ends in the found button's OnSetCheck, whose group walk unchecks this button and moves the
    // tab stop. It comes before the focus change and the click so that the parent's handlers see
    // the new selection.
    pFound->SendMessage(BM_SETCHECK, 1);
    // The focus change's notices may end the found button: the key is
    // then spent, and nothing reads the button.
    const CZaraAliveCheck alive(pFound);
    pFound->SetFocus();
    if (alive.IsAlive())
        ClickToParent(pFound);
    return TRUE;
}

// TRUE only while a popup menu is active and this button's grandparent is not that menu's window;
// Enter and the arrow keys are then not taken by the button. With no service installed or no
// active menu the answer is FALSE.
BOOL CZaraButton::IsOutsideActivePopupMenu()
{
    HWND (*pfnMenu)() = zara::GetGlobalUtilsServices().pfnActivePopupMenuWnd;
    HWND hwndMenu = pfnMenu != nullptr ? pfnMenu() : nullptr;
    if (hwndMenu == nullptr)
        return FALSE;
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return TRUE;
    return pParent->GetParent() == nullptr || pParent->GetParent()->GetSafeHwnd() != hwndMenu;
}

// SendMessage returns only after the parent's handler has finished, and the handler may have
// destroyed the button. Callers must either return at once or ask an alive check before touching a
// member.
void CZaraButton::ClickToParent(CWnd* pButton)
{
    CWnd* pParent = pButton->GetParent();
    if (pParent == nullptr)
        return;
    const int nId = (int)::GetWindowLongPtrW(pButton->GetSafeHwnd(), GWLP_ID);
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)pButton->GetSafeHwnd());
}

// Paints before it returns because of RDW_UPDATENOW, so the state to be shown must be set before
// the call.
void CZaraButton::RedrawNow() { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

void CZaraButton::ReleaseMouse()
{
    // Acts only on a capture this button took, so one held by another window is not released by
    // mistake.
    if (m_bMouseCaptured) {
        m_bMouseCaptured = FALSE;
        ::ReleaseCapture();
    }
}

// ---- mouse

BOOL CZaraButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CZaraButton::OnCancelMode()
{
    CButton::OnCancelMode();
    if (m_bMouseCaptured) {
        ReleaseMouse();
        m_bPressed = m_bPressStartedInside = m_bHot = m_bPointerOver = FALSE;
        Invalidate();
        UpdateWindow();
    }
    if (m_nRepeatDelay >= 0)
        KillTimer(RepeatTimerId);
}

void CZaraButton::OnMouseMove(UINT nFlags, CPoint point)
{
    m_bPointerOver = FALSE;
    const BOOL bLButton = (nFlags & MK_LBUTTON) != 0;
    // A raised button without themed borders isn't tracked while no mouse button is down: it takes
    // no capture and does not become hot.
    if (!bLButton && m_nBorderStyle == 0 && (!s_bThemedBorders || m_bNoThemeBorder)) {
        CButton::OnMouseMove(nFlags, point);
        return;
    }
    const BOOL bWasPressed = m_bPressed, bWasHot = m_bHot;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // With the capture, moves over other windows arrive here as well. The rectangle alone isn't
    // enough, since another window may cover part of the button; WindowFromPoint tells whether the
    // button is really the one under the pointer.
    if (IsInsideClient(this, point) && ::WindowFromPoint(ptScreen) == GetSafeHwnd()) {
        m_bPointerOver = TRUE;
        m_bHot = TRUE;
        // Coming back with the mouse button held presses the button again only if the press began
        // on it. A press begun elsewhere and dragged over it only makes it hot.
        if (bLButton && m_bPressStartedInside && !m_bPressed)
            m_bPressed = TRUE;
        // The capture is what lets the button notice the pointer leaving; without it no move
        // outside would arrive and it would stay hot.
        if (!m_bMouseCaptured) {
            SetCapture();
            m_bMouseCaptured = TRUE;
        }
    } else {
        // Dragging out with the mouse button held lifts the pressed look but keeps the hot flag
        // and the capture, so the return can still be seen. A release out there finds m_bPressed
        // FALSE and does not toggle the check. Without a held button the tracking simply ends.
        if (bLButton)
            m_bPressed = FALSE;
        else
            m_bHot = FALSE;
        if (!bLButton)
            ReleaseMouse();
    }
    if (bWasPressed != m_bPressed || bWasHot != m_bHot) {
        Invalidate();
        UpdateWindow();
    }
    CButton::OnMouseMove(nFlags, point);
}

void CZaraButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The parent may end the button when it hears of the focus change or
    // of the click.
    const CZaraAliveCheck alive(this);
    SetFocus();
    if (alive.IsGone())
        return;
    // In this mode the parent hears of the click at the press; the pressed look, the capture and
    // the repeat timer are not started here.
    if (m_bClickOnPress) {
        ClickToParent(this);
        if (alive.IsGone())
            return;
    } else {
        m_bPressed = m_bPressStartedInside = m_bHot = TRUE;
        if (!m_bMouseCaptured) {
            SetCapture();
            m_bMouseCaptured = TRUE;
        }
        Invalidate();
        UpdateWindow();
        if (m_nRepeatDelay > 0)
            SetTimer(RepeatTimerId, m_nRepeatDelay, nullptr);
    }
    CButton::OnLButtonDown(nFlags, point);
}

void CZaraButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Worked out before the next line clears the flags: the press must have begun here and the
    // pointer must still be on the button.
    const BOOL bClicked = m_bPressed && m_bPressStartedInside && m_bHot;
    m_bPressed = m_bPressStartedInside = m_bHot = FALSE;
    const CZaraAliveCheck alive(this);
    // The check changes before either route to BN_CLICKED below, the button's own or the system
    // button's, so the parent reads the new state in its handler.
    if (bClicked && m_bAutoToggle)
        ToggleCheck();
    if (m_bClickAfterDoubleClick) {
        m_bClickAfterDoubleClick = FALSE;
        ClickToParent(this);
    }
    if (alive.IsGone())
        return;
    RedrawNow();
    // The system button sends its own BN_CLICKED here; the parent may
    // destroy the button while it handles it.
    CButton::OnLButtonUp(nFlags, point);
    if (alive.IsGone())
        return;
    ReleaseMouse();
    if (m_nRepeatDelay > 0)
        KillTimer(RepeatTimerId);
    if (m_pTooltip != nullptr && m_pTooltip->GetSafeHwnd() != nullptr) {
        // Hides the tip after the click and hands it the current texts again.
        m_pTooltip->Pop();
        m_pTooltip->UpdateTipText(m_strTooltipText, this);
        if (!m_strTooltipDescription.IsEmpty() && TooltipFactory::GetManager() != nullptr)
            TooltipFactory::GetManager()->SetDescription(m_pTooltip, m_strTooltipDescription);
    }
}

void CZaraButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    m_bPressed = m_bPressStartedInside = m_bHot = TRUE;
    Invalidate();
    UpdateWindow();
    // The system button tells the parent of the double click, which may
    // end the button there.
    const CZaraAliveCheck alive(this);
    CButton::OnLButtonDblClk(nFlags, point);
    if (alive.IsGone())
        return;
    // The second press of a double click arrives as WM_LBUTTONDBLCLK and not as WM_LBUTTONDOWN.
    // The flag makes the release that follows send a click, so quick clicking isn't lost on the
    // parent.
    if (m_bDoubleClickClicks)
        m_bClickAfterDoubleClick = TRUE;
}

BOOL CZaraButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hHoverCursor != nullptr) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (IsInsideClient(this, pt)) {
            ::SetCursor(m_hHoverCursor);
            // TRUE ends the handling of the message; the base class would otherwise set its own
            // cursor over this one.
            return TRUE;
        }
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

void CZaraButton::OnEnable(BOOL bEnable)
{
    if (!bEnable) {
        // A disabled window gets no more mouse input, so no release would come to clear the press
        // or give back the capture.
        m_bPressed = m_bPressStartedInside = m_bHot = FALSE;
        ReleaseMouse();
    }
    RedrawNow();
    CButton::OnEnable(bEnable);
}

void CZaraButton::OnSize(UINT nType, int cx, int cy)
{
    m_bRecheckClipping = m_bTooltipIfClipped;
    CButton::OnSize(nType, cx, cy);
}

void CZaraButton::OnTimer(UINT_PTR nIDEvent)
{
    // The timer keeps running when the pointer is dragged off, but m_bPressed is FALSE then and no
    // clicks go out until it returns. With a delay of 500 ms, a press held for 1200 ms gives
    // clicks at about 500 and 1000 ms; the interval doesn't get shorter.
    if (nIDEvent == RepeatTimerId && m_bPressed && m_bHot) {
        // The parent may end the button on the repeated click.
        const CZaraAliveCheck alive(this);
        ClickToParent(this);
        if (alive.IsGone())
            return;
    }
    CButton::OnTimer(nIDEvent);
}

// ---- focus and default button

BOOL CZaraButton::IsDefaultButton(BOOL bCheckFocus)
{
    // With bCheckFocus the answer follows the focus: another push button of this class that has it
    // takes over the default role for the time being. When the focus is on a check box, a radio
    // button or some other control, the marked button stays the default one.
    if (!m_bIsDefault || !bCheckFocus || GetSafeHwnd() == nullptr)
        return m_bIsDefault;
    CZaraButton* pFocus = DYNAMIC_DOWNCAST(CZaraButton, CWnd::FromHandlePermanent(::GetFocus()));
    if (pFocus != nullptr && pFocus != this && !pFocus->m_bIsRadio && !pFocus->m_bIsCheckBox)
        return FALSE;
    return TRUE;
}

void CZaraButton::OnSetFocus(CWnd* pOldWnd)
{
    // A BS_NOTIFY button tells its parent, which may end it.
    const CZaraAliveCheck alive(this);
    CButton::OnSetFocus(pOldWnd);
    if (alive.IsGone())
        return;
    CWnd* pParent = GetParent();
    if (pParent != nullptr && zara::IsKindOfClassName(pParent, "CZaraPropertyPage"))
        return;
    // The default button's look depends on who has the focus, so it has to be repainted when the
    // focus arrives at another button.
    if (!m_bIsDefault)
        RedrawDefaultButton();
    RedrawNow();
}

void CZaraButton::OnKillFocus(CWnd* pNewWnd)
{
    const CZaraAliveCheck alive(this);
    CButton::OnKillFocus(pNewWnd);
    if (alive.IsGone())
        return;
    ReleaseMouse();
    m_bPressed = m_bPressStartedInside = m_bHot = m_bPointerOver = FALSE;
    Invalidate();
    UpdateWindow();
    // From here on only a push button that isn't the default is left, the kind that takes the
    // default role while it has the focus.
    if (m_bIsDefault || m_bIsCheckBox || m_bIsRadio)
        return;
    CZaraButton* pNew = pNewWnd != nullptr
                            ? DYNAMIC_DOWNCAST(CZaraButton, CWnd::FromHandlePermanent(pNewWnd->GetSafeHwnd()))
                            : nullptr;
    // Outside a property page these repaint what is needed in their own OnSetFocus: a check box or
    // radio button repaints the default button, and the default button repaints itself.
    if (pNew != nullptr && (pNew->m_bIsCheckBox || pNew->m_bIsRadio || pNew->m_bIsDefault))
        return;
    RedrawDefaultButton();
}

void CZaraButton::RedrawDefaultButton()
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    // Looks through the parent's direct children only and stops at the first button marked as
    // default.
    for (HWND hwnd = ::GetWindow(pParent->GetSafeHwnd(), GW_CHILD); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        CZaraButton* pButton = DYNAMIC_DOWNCAST(CZaraButton, CWnd::FromHandlePermanent(hwnd));
        if (pButton != nullptr && pButton->m_bIsDefault) {
            pButton->RedrawNow();
            return;
        }
    }
}

// ---- keyboard

BOOL CZaraButton::PreTranslateMessage(MSG* pMsg)
{
    if (m_pTooltip != nullptr && m_pTooltip->GetSafeHwnd() != nullptr &&
        (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONUP || pMsg->message == WM_MOUSEMOVE)) {
        m_pTooltip->RelayEvent(pMsg);
        if (!m_strTooltipDescription.IsEmpty() && TooltipFactory::GetManager() != nullptr)
            TooltipFactory::GetManager()->SetDescription(m_pTooltip, m_strTooltipDescription);
    }
    if (pMsg->message == WM_KEYDOWN) {
        // Handled before the dialog's own key processing, so Enter clicks the push button with the
        // focus and not the dialog's default button. Nothing may touch the button after the click,
        // hence the immediate return.
        if (pMsg->wParam == VK_RETURN && !m_bIsCheckBox && !m_bIsRadio && !IsOutsideActivePopupMenu()) {
            ClickToParent(this);
            return TRUE;
        }
        // Without auto-toggle, changing the check is the parent's business, so Space and the arrow
        // keys go on to the base class.
        if (m_bAutoToggle && GetParent() != nullptr) {
            switch (pMsg->wParam) {
            case VK_SPACE:
                if (m_bIsCheckBox) {
                    // Toggled and painted first, as the parent may read the check or destroy the
                    // button during the click. Returning TRUE keeps the key from the system
                    // button.
                    ToggleCheck();
                    RedrawNow();
                    ClickToParent(this);
                    return TRUE;
                }
                break;
            case VK_LEFT:
            case VK_UP:
                // A key that moved nothing, as on a check box or in a group of one, goes on to
                // normal dialog navigation.
                if (CheckNextRadio(FALSE))
                    return TRUE;
                break;
            case VK_RIGHT:
            case VK_DOWN:
                if (CheckNextRadio(TRUE))
                    return TRUE;
                break;
            default: break;
            }
        }
    }
    return CButton::PreTranslateMessage(pMsg);
}

UINT CZaraButton::OnGetDlgCode()
{
    UINT nCode = (UINT)Default();
    // The system button answers as an owner-drawn one, so the dialog manager has to be told
    // separately that this is a radio button.
    if (m_bIsRadio)
        nCode |= DLGC_RADIOBUTTON;
    return nCode;
}

// ---- tooltip

void CZaraButton::SetTooltip(LPCTSTR lpszToolTipText, LPCTSTR lpszDescr)
{
    // The old description goes first, so a call without one does not leave it with the new text.
    // Null text switches the tip off but keeps its window for a later call.
    m_strTooltipDescription.Empty();
    if (lpszToolTipText == nullptr) {
        if (m_pTooltip != nullptr && m_pTooltip->GetSafeHwnd() != nullptr)
            m_pTooltip->Activate(FALSE);
        m_strTooltipText.Empty();
        return;
    }
    m_strTooltipText = lpszToolTipText;
    if (lpszDescr != nullptr)
        m_strTooltipDescription = lpszDescr;
    // Before the window exists only the texts are stored; the tooltip control is created by a call
    // made once there is a window.
    if (GetSafeHwnd() == nullptr)
        return;
    if (m_pTooltip != nullptr && m_pTooltip->GetSafeHwnd() != nullptr) {
        m_pTooltip->UpdateTipText(m_strTooltipText, this);
    } else if (TooltipFactory::Create(m_pTooltip, this, ButtonTooltipType)) {
        m_pTooltip->AddTool(this, m_strTooltipText);
    }
    if (m_pTooltip != nullptr && m_pTooltip->GetSafeHwnd() != nullptr) {
        if (TooltipFactory::GetManager() != nullptr)
            TooltipFactory::GetManager()->SetDescription(m_pTooltip, m_strTooltipDescription);
        m_pTooltip->Activate(TRUE);
    }
}

LRESULT CZaraButton::OnUpdateToolTips(WPARAM wp, LPARAM)
{
    // wParam is a mask of tooltip types: 0x60 contains 0x40 and rebuilds the tip, 0x20 does not. A
    // button without a tooltip window has nothing to rebuild.
    if (m_pTooltip == nullptr || m_pTooltip->GetSafeHwnd() == nullptr || (wp & ButtonTooltipType) == 0)
        return 0;
    TooltipFactory::Destroy(m_pTooltip);
    if (TooltipFactory::Create(m_pTooltip, this, ButtonTooltipType)) {
        m_pTooltip->AddTool(this, m_strTooltipText);
        if (TooltipFactory::GetManager() != nullptr)
            TooltipFactory::GetManager()->SetDescription(m_pTooltip, m_strTooltipDescription);
    }
    return 0;
}

void CZaraButton::OnDestroy()
{
    TooltipFactory::Destroy(m_pTooltip);
    CButton::OnDestroy();
    // The handle is dropped without DeleteObject, as the button does not own its font.
    // OnChangeFont lets a derived class react.
    m_hFont = nullptr;
    OnChangeFont();
}

// ---- mode messages and fonts

LRESULT CZaraButton::OnSetControlVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    return 0;
}

LRESULT CZaraButton::OnSetControlAero(WPARAM wp, LPARAM)
{
    m_bOnGlass = (BOOL)wp;
    return 0;
}

LRESULT CZaraButton::OnSetControlBackstageMode(WPARAM, LPARAM)
{
    // wParam is ignored, so this message can only switch the mode on.
    m_bBackstageMode = TRUE;
    return 0;
}

LRESULT CZaraButton::OnChangeUnderline(WPARAM wp, LPARAM lp)
{
    zara::ApplyUnderlineChange(this, m_bShowUnderline, wp, lp);
    return 0;
}

LRESULT CZaraButton::OnSetFont(WPARAM wp, LPARAM lp)
{
    // Only the handle is kept, so whoever sent it must keep the font alive while the button uses
    // it.
    m_hFont = (HFONT)wp;
    OnChangeFont();
    // The low word of lParam is the redraw flag of WM_SETFONT.
    if (LOWORD(lp)) {
        Invalidate();
        UpdateWindow();
    }
    return 0;
}

LRESULT CZaraButton::OnGetFont(WPARAM, LPARAM) { return (LRESULT)m_hFont; }

CFont* CZaraButton::SelectFont(CDC* pDC)
{
    // The font's owner may have deleted it meanwhile; GetObjectType then no longer reports
    // OBJ_FONT, and the button falls back to the stock GUI font.
    if (m_hFont != nullptr && ::GetObjectType(m_hFont) != OBJ_FONT) {
        m_hFont = nullptr;
        OnChangeFont();
    }
    HFONT hFont = m_hFont != nullptr ? m_hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    // Returns the font that was selected before, which the caller must select back when it has
    // finished drawing.
    return CFont::FromHandle((HFONT)::SelectObject(pDC->GetSafeHdc(), hFont));
}

void CZaraButton::SetDrawText(BOOL bSet, BOOL bRedraw)
{
    m_bShowCaption = bSet;
    if (bRedraw && GetSafeHwnd() != nullptr) {
        Invalidate();
        UpdateWindow();
    }
}

void CZaraButton::SetMouseCursorHand() { SetMouseCursor(g_globalData.GetHandCursor()); }

// ---- accessibility

HRESULT CZaraButton::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CButton::get_accRole(varChild, pvarRole);
    // Changes the role only for the button itself; push buttons keep the one from the base class.
    if (SUCCEEDED(hr) && pvarRole != nullptr && varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        if (m_bIsRadio) {
            pvarRole->vt = VT_I4;
            pvarRole->lVal = ROLE_SYSTEM_RADIOBUTTON;
        } else if (m_bIsCheckBox) {
            pvarRole->vt = VT_I4;
            pvarRole->lVal = ROLE_SYSTEM_CHECKBUTTON;
        }
    }
    return hr;
}

HRESULT CZaraButton::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    const HRESULT hr = CButton::get_accState(varChild, pvarState);
    if (FAILED(hr) || pvarState == nullptr || pvarState->vt != VT_I4)
        return hr;
    // The base class sees an owner-drawn button and can't know the check, so both bits are set or
    // cleared here.
    if (m_nCheckState)
        pvarState->lVal |= STATE_SYSTEM_CHECKED;
    else
        pvarState->lVal &= ~STATE_SYSTEM_CHECKED;
    // m_nCheckState is nonzero while mixed, so the checked bit set just above is taken off again
    // and only the mixed one is reported.
    if (m_bIsThreeState && m_bMixedState) {
        pvarState->lVal &= ~STATE_SYSTEM_CHECKED;
        pvarState->lVal |= STATE_SYSTEM_MIXED;
    } else {
        pvarState->lVal &= ~STATE_SYSTEM_MIXED;
    }
    return hr;
}
