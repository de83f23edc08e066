/*
 * Turns an up-down control's mouse and paint messages into drawing by the current look while
 * m_bVisualManagerStyle is set; with it clear, the paint and mouse handlers just call Default().
 * Mouse handlers map the cursor to pressed and hot flags through GetHalves, GetState packs these
 * into bits, and OnDraw hands the bits to the look. The system still gets the button and move
 * messages, so it keeps doing the counting. Two registered messages set the look and glass flags.
 */
#include "CZaraSpinButtonCtrl.h"

#include "AfxMsgMap.h"
#include "CZaraDrawManager.h"
#include "CZaraDrawOnGlass.h"
#include "CZaraEdit.h"
#include "CZaraGlobalData.h"
#include "CZaraMemDC.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"
#include "CZaraWnd.h"
#include "ZaraControlsLookTable.h"

IMPLEMENT_DYNAMIC(CZaraSpinButtonCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CZaraSpinButtonCtrl, CSpinButtonCtrl)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CZaraSpinButtonCtrl::OnMouseLeave)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraSpinButtonCtrl::OnPrintClient)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraSpinButtonCtrl::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLAERO, &CZaraSpinButtonCtrl::OnSetControlAero)
END_MESSAGE_MAP()

CZaraSpinButtonCtrl::CZaraSpinButtonCtrl()
    : m_bOnGlass(FALSE), m_bVisualManagerStyle(FALSE), m_bPressedUp(FALSE), m_bPressedDown(FALSE), m_bHotUp(FALSE),
      m_bHotDown(FALSE), m_bTrackingMouse(FALSE), m_bDrawBuddyBorder(FALSE),
      m_bOwnStyle(FALSE)
{
    zara::controls::LinkLookTable();
}

CZaraSpinButtonCtrl::~CZaraSpinButtonCtrl() {}

// PtInRect leaves out the right and bottom edges, so the shared middle line belongs to one half: a
// vertical control 17 pixels high gives up 0 to 8 and down 8 to 17, and y = 8 is down.
void CZaraSpinButtonCtrl::GetHalves(CRect& rectUp, CRect& rectDown) const
{
    CRect rect;
    GetClientRect(rect);
    rectUp = rectDown = rect;
    if ((GetStyle() & UDS_HORZ) != 0) {
        const int xMiddle = (rect.left + rect.right) / 2;
        rectUp.left = xMiddle;
        rectDown.right = xMiddle;
    } else {
        const int yMiddle = (rect.top + rect.bottom) / 2;
        rectUp.bottom = yMiddle;
        rectDown.top = yMiddle;
    }
}

// The bits combine: a pressed up half under the cursor gives 0x1 | 0x4 = 0x5. The handle is tested
// first because IsWindowEnabled needs an existing window.
int CZaraSpinButtonCtrl::GetState() const
{
    int nState = 0;
    if (m_bPressedUp)
        nState |= StateUpPressed;
    if (m_bPressedDown)
        nState |= StateDownPressed;
    if (m_bHotUp)
        nState |= StateUpHot;
    if (m_bHotDown)
        nState |= StateDownHot;
    if (GetSafeHwnd() != nullptr && !IsWindowEnabled())
        nState |= StateDisabled;
    return nState;
}

void CZaraSpinButtonCtrl::ClearStates() { m_bPressedUp = m_bPressedDown = m_bHotUp = m_bHotDown = FALSE; }

void CZaraSpinButtonCtrl::RedrawNow() { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

void CZaraSpinButtonCtrl::OnDraw(CDC* pDC)
{
    const BOOL bOnGlass = m_bOnGlass || CZaraToolBarImages::s_bIsDrawOnGlass;
    CRect rect;
    GetClientRect(rect);
    const HWND hwndBuddy = (HWND)SendMessage(UDM_GETBUDDY);
    // A spin aligned to a buddy draws the border on its full client area; the shrunken rect keeps
    // the fill and the arrows off that one-pixel frame.
    if (hwndBuddy != nullptr && (bOnGlass || m_bDrawBuddyBorder) && (GetStyle() & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) != 0) {
        const CRect rectBorder = rect;
        rect.DeflateRect(1, 1);
        CZaraVisualManager::GetInstance()->OnDrawControlBorder(pDC, rectBorder, this, bOnGlass);
    }
    if (bOnGlass) {
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, g_globalData.m_clrWindow, (COLORREF)-1);
    } else {
        pDC->FillRect(rect, &g_globalData.m_brWindow);
    }
    CZaraDrawOnGlass onGlass(bOnGlass);
    CZaraVisualManager::GetInstance()->OnDrawSpinButtons(pDC, rect, GetState(), (GetStyle() & UDS_HORZ) != 0, this);
}

void CZaraSpinButtonCtrl::OnPaint()
{
    if (!m_bVisualManagerStyle) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CZaraMemDC memDC(dc, this, 0, 1.0);
    OnDraw(&memDC.GetDC());
}

void CZaraSpinButtonCtrl::OnLButtonDown(UINT, CPoint point)
{
    if (m_bVisualManagerStyle) {
        CRect rectUp, rectDown;
        GetHalves(rectUp, rectDown);
        // Set before Default() so that a paint it triggers already shows the pressed half.
        m_bPressedUp = rectUp.PtInRect(point);
        m_bPressedDown = rectDown.PtInRect(point);
    }
    Default();
}

void CZaraSpinButtonCtrl::OnLButtonUp(UINT, CPoint)
{
    if (m_bVisualManagerStyle)
        ClearStates();
    Default();
}

void CZaraSpinButtonCtrl::OnCancelMode()
{
    Default();
    if (m_bVisualManagerStyle)
        ClearStates();
}

void CZaraSpinButtonCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bVisualManagerStyle) {
        Default();
        return;
    }
    const BOOL bOldUp = m_bHotUp;
    const BOOL bOldDown = m_bHotDown;
    CRect rectUp, rectDown;
    GetHalves(rectUp, rectDown);
    m_bHotUp = rectUp.PtInRect(point);
    m_bHotDown = rectDown.PtInRect(point);
    // Dragging with the button held moves the pressed state to the half under the cursor, or to
    // neither when the cursor is outside the client area.
    if ((nFlags & MK_LBUTTON) != 0) {
        m_bPressedUp = m_bHotUp;
        m_bPressedDown = m_bHotDown;
    }
    Default();
    if (bOldUp != m_bHotUp || bOldDown != m_bHotDown)
        RedrawNow();
    // A TME_LEAVE request ends once WM_MOUSELEAVE arrives. The flag keeps it to one request per
    // visit, and OnMouseLeave clears it to allow the next.
    if (!m_bTrackingMouse) {
        m_bTrackingMouse = TRUE;
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, GetSafeHwnd(), HOVER_DEFAULT};
        ::TrackMouseEvent(&tme);
    }
}

LRESULT CZaraSpinButtonCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    if (!m_bVisualManagerStyle)
        return Default();
    m_bTrackingMouse = FALSE;
    if (m_bPressedUp || m_bPressedDown || m_bHotUp || m_bHotDown) {
        m_bHotUp = m_bHotDown = FALSE;
        RedrawNow();
    }
    return 0;
}

BOOL CZaraSpinButtonCtrl::OnEraseBkgnd(CDC*)
{
    if (!m_bVisualManagerStyle)
        return (BOOL)Default();
    // Erasing is also where a CZaraEdit buddy is told of its spin: m_bSpinBuddy makes this happen
    // once, and SWP_FRAMECHANGED has the edit recalculate its frame without moving or resizing. No
    // buddy, or one of another class, gives null.
    CZaraEdit* pEdit = DYNAMIC_DOWNCAST(CZaraEdit, CWnd::FromHandlePermanent((HWND)SendMessage(UDM_GETBUDDY)));
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr && !pEdit->m_bSpinBuddy) {
        pEdit->m_bSpinBuddy = TRUE;
        pEdit->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    // OnDraw paints its own background, so erasing here would only add flicker.
    return TRUE;
}

LRESULT CZaraSpinButtonCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if (!m_bVisualManagerStyle)
        return Default();
    if ((lParam & PRF_CLIENT) != 0)
        OnDraw(CDC::FromHandle((HDC)wParam));
    return 0;
}

LRESULT CZaraSpinButtonCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    // Both flags follow the same message. Neither this handler nor the glass one repaints, so a
    // change shows at the next paint.
    m_bVisualManagerStyle = (BOOL)wParam;
    m_bDrawBuddyBorder = (BOOL)wParam;
    return 0;
}

LRESULT CZaraSpinButtonCtrl::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bOnGlass = (BOOL)wParam;
    return 0;
}
