/*
 * Lays out toolbar buttons in rows of fixed-height cells, paints them through the shared image
 * list and turns mouse and keyboard input into one selected button. SetImageList comes first,
 * because it fixes the cell size and empties the list; AddButton then places each button.
 * LayoutButtons is the one place that turns the scroll position into button rectangles, and
 * painting, hit testing and scrolling into view all read those rectangles. Clicks, arrow keys and
 * SelectImage meet in SelectButton, which scrolls, repaints and tells the parent. Scroll bar,
 * wheel and selection all move the grid through ScrollTo.
 */
#include "CButtonsList.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBarImages.h"
#include "CZaraToolbarButton.h"
#include "CZaraVisualManager.h"

#include <algorithm>

namespace {

const UINT kScrollBarId = 1;

}  // namespace

BEGIN_MESSAGE_MAP(CButtonsList, CButton)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_VSCROLL()
ON_WM_ENABLE()
ON_WM_SYSCOLORCHANGE()
ON_WM_SIZE()
ON_WM_CTLCOLOR()
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
ON_WM_MOUSEWHEEL()
ON_WM_MOUSEMOVE()
ON_WM_CANCELMODE()
ON_WM_KILLFOCUS()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

CButtonsList::CButtonsList()
    : m_lstButtons(10),
      m_pImageList(nullptr),
      m_sizeCell(0, 0),
      m_nColumns(0),
      m_bLaidOut(FALSE),
      m_pSelected(nullptr),
      m_pHot(nullptr),
      m_nScrollPos(0),
      m_nScrollMax(0),
      m_nRowsPerPage(0),
      m_bLeaveTracking(FALSE)
{
}

// Hands out the list's own child scroll bar in place of a window-style one. It is null until
// LayoutButtons has first found more rows than fit, so callers must expect null.
CScrollBar* CButtonsList::GetScrollBarCtrl(int nBar) const
{
    if (nBar == SB_VERT && m_wndVertScroll.GetSafeHwnd() != nullptr)
        return const_cast<CZaraScrollBar*>(&m_wndVertScroll);
    return nullptr;
}

CZaraToolbarButton* CButtonsList::GetButton(int nIndex) const
{
    // FindIndex gives null for an index outside the list, so a bad index comes back as a null
    // button.
    POSITION pos = m_lstButtons.FindIndex(nIndex);
    return pos != nullptr ? static_cast<CZaraToolbarButton*>(m_lstButtons.GetAt(pos)) : nullptr;
}

// Walks the list in order; -1 means not listed. A null button also gives -1, since AddButton
// refuses nulls, and OnKeyDown relies on this when nothing is selected.
int CButtonsList::IndexOf(const CZaraToolbarButton* pButton) const
{
    int i = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr; i++) {
        if (m_lstButtons.GetNext(pos) == pButton)
            return i;
    }
    return -1;
}

// The cell is the image plus padding: with a padding of 8, a 16x15 image gives a 24x23 cell. A
// null list keeps the previous cell size. The buttons are dropped in either case, so add them
// after this call.
void CButtonsList::SetImageList(CZaraToolBarImages* pImageList)
{
    m_pImageList = pImageList;
    const int nPad = DpiScaleValue(8);
    if (pImageList != nullptr) {
        const SIZE size = pImageList->GetImageSize();
        m_sizeCell = CSize(size.cx + nPad, size.cy + nPad);
    }
    RemoveAllButtons();
}

void CButtonsList::AddButton(CZaraToolbarButton* pButton)
{
    if (pButton == nullptr)
        return;
    m_lstButtons.AddTail(pButton);
    pButton->AttachToParent(this);
    // A button that has a window of its own, such as an edit field, is only shown here, so its
    // window is disabled and cannot take clicks or focus from the list.
    if (pButton->GetHwnd() != nullptr)
        ::EnableWindow(pButton->GetHwnd(), FALSE);
    m_bLaidOut = FALSE;
    LayoutButtons();
}

// Detaches each button and resets selection, hot button and scrolling. The buttons are still
// called here, so the caller may free them only after this returns. The parent is not told that
// the selection is gone.
void CButtonsList::RemoveAllButtons()
{
    m_pSelected = nullptr;
    m_pHot = nullptr;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
        static_cast<CZaraToolbarButton*>(m_lstButtons.GetNext(pos))->AttachToParent(nullptr);
    m_lstButtons.RemoveAll();
    m_nScrollPos = 0;
    m_nScrollMax = 0;
    m_nRowsPerPage = 0;
    m_nColumns = 0;
    m_bLaidOut = FALSE;
    // The scroll bar window is kept for the next filling and merely disabled with an empty range.
    if (m_wndVertScroll.GetSafeHwnd() != nullptr) {
        m_wndVertScroll.EnableScrollBar(ESB_DISABLE_BOTH);
        m_wndVertScroll.SetScrollRange(0, 0);
    }
}

// Flows the buttons left to right, starts a new row when the next one would cross the right edge,
// then derives the scroll range from the last button's bottom. Without a window or buttons it
// returns with m_bLaidOut still FALSE, so that DrawItem or SelectButton tries again later.
void CButtonsList::LayoutButtons()
{
    if (GetSafeHwnd() == nullptr || m_lstButtons.IsEmpty()) {
        m_nColumns = 0;
        return;
    }
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectArea = rectClient;
    // Room for the scroll bar is set aside even when none is shown, so its appearance does not
    // change the number of columns. A client width of 200 with a 17 pixel bar leaves x from 1 to
    // 181, which holds seven cells of 24.
    rectArea.right -= ::GetSystemMetrics(SM_CXVSCROLL) + 1;
    rectArea.DeflateRect(1, 1);
    int x = rectArea.left;
    // Rectangles are kept in client coordinates with the scroll offset already taken off, so rows
    // scrolled out above have negative tops.
    int y = rectArea.top - m_nScrollPos;
    int nInRow = 0;
    m_nColumns = 0;
    CClientDC dc(this);
    CRect rectLast(0, 0, 0, 0);
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_lstButtons.GetNext(pos));
        CSize size = pButton->OnCalculateSize(&dc, m_sizeCell, TRUE);
        if (x + size.cx > rectArea.right) {
            // A button wider than a whole row is cut to the row's width when it already stands at
            // the row start; wrapping it again would not help.
            if (x == rectArea.left)
                size.cx = rectArea.Width();
            else {
                x = rectArea.left;
                y += size.cy;
                nInRow = 0;
            }
        }
        const CRect rect(x, y, x + size.cx, y + m_sizeCell.cy);
        // OnMove is called only on a real change, after m_rect holds the new place.
        if (rect != pButton->m_rect) {
            pButton->m_rect = rect;
            pButton->OnMove();
        }
        x += size.cx;
        m_nColumns = std::max(m_nColumns, ++nInRow);
        rectLast = rect;
    }
    const int cy = std::max(1, static_cast<int>(m_sizeCell.cy));
    const int nRowsPerPage = rectArea.Height() / cy;
    // Adding the scroll position back gives the same row count wherever the grid stands. Six rows
    // of 24 end at 145 unscrolled, and 145 / 24 is 6; with 4 rows to a page the range becomes (6 -
    // 4) * 24 = 48.
    const int nTotalRows = (rectLast.bottom + m_nScrollPos) / cy;
    CRect rectScroll = rectClient;
    rectScroll.DeflateRect(1, 1);
    rectScroll.left = rectScroll.right - ::GetSystemMetrics(SM_CXVSCROLL);
    if (nTotalRows > nRowsPerPage) {
        // Created on first need and reused afterwards; m_nRowsPerPage is likewise set only when
        // there is something to scroll.
        if (m_wndVertScroll.GetSafeHwnd() == nullptr)
            m_wndVertScroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, rectScroll, this, kScrollBarId);
        m_nScrollMax = (nTotalRows - nRowsPerPage) * cy;
        m_nRowsPerPage = nRowsPerPage;
    } else
        m_nScrollMax = 0;
    if (m_wndVertScroll.GetSafeHwnd() != nullptr) {
        m_wndVertScroll.MoveWindow(rectScroll);
        m_wndVertScroll.SetScrollRange(0, m_nScrollMax);
        m_wndVertScroll.EnableScrollBar(m_nScrollMax > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    }
    m_bLaidOut = TRUE;
}

// Paints the buttons that touch the item rectangle, then the border on top. Selected, hot and
// disabled looks are lent to a button only for the length of its OnDraw call.
void CButtonsList::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!m_bLaidOut)
        LayoutButtons();
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rectItem = lpDIS->rcItem;
    if (m_pImageList != nullptr) {
        CZaraDrawState ds;
        // The images are drawn against the button face colour, so the transparent colour is
        // brought into line before PrepareDraw, and only if it differs.
        if (m_pImageList->GetTransparentColor() != g_globalData.m_clrBtnFace)
            m_pImageList->SetTransparentColor(g_globalData.m_clrBtnFace);
        if (m_pImageList->PrepareDraw(ds)) {
            const BOOL bEnabled = IsWindowEnabled();
            for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
                auto* pButton = static_cast<CZaraToolbarButton*>(m_lstButtons.GetNext(pos));
                const CRect rect = pButton->m_rect;
                // Buttons are laid out top to bottom in list order, so the first one below the
                // area ends the loop.
                if (rect.top >= rectItem.bottom)
                    break;
                if (rect.bottom < rectItem.top)
                    continue;
                // Style and fill flag belong to the caller's button, so they are saved here and
                // put back after drawing; otherwise the checked or disabled state would stick to
                // it.
                const UINT nOldStyle = pButton->m_nStyle;
                const BOOL bOldFill = pButton->m_bDisableFill;
                BOOL bHighlight = FALSE;
                if (bEnabled) {
                    bHighlight = pButton == m_pHot;
                    if (pButton == m_pSelected)
                        pButton->m_nStyle |= TBBS_CHECKED;
                } else
                    pButton->m_nStyle |= TBBS_DISABLED;
                pButton->m_bDisableFill = TRUE;
                pButton->OnDraw(pDC, rect, m_pImageList, TRUE, FALSE, bHighlight, TRUE, TRUE);
                pButton->m_nStyle = nOldStyle;
                pButton->m_bDisableFill = bOldFill;
            }
            m_pImageList->EndDraw(ds);
        }
    }
    if (CZaraVisualManager* pLook = CZaraVisualManager::GetInstance())
        pLook->OnDrawControlBorder(pDC, rectItem, this, FALSE);
}

// Fills the whole background itself and returns TRUE so that Windows does not erase again. The
// visual manager's dialog brush is used only when library dialogs follow the look and a brush is
// given; otherwise a plain colour shows whether the list is enabled.
BOOL CButtonsList::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CBrush* pBrush = g_globalData.m_bLookInLibraryDialogs && pLook != nullptr ? pLook->GetDialogBackgroundBrush(this)
                                                                                : nullptr;
    if (pBrush != nullptr)
        pDC->FillRect(rectClient, pBrush);
    else
        pDC->FillSolidRect(rectClient, IsWindowEnabled() ? g_globalData.m_clrWindow : g_globalData.m_clrBtnFace);
    return TRUE;
}

CZaraToolbarButton* CButtonsList::HitTest(const CPoint& point) const
{
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_lstButtons.GetNext(pos));
        if (pButton->m_rect.PtInRect(point))
            return pButton;
    }
    return nullptr;
}

// Two pixels more on each side, so that a repaint also covers the edge around the button.
CRect CButtonsList::CellRect(const CZaraToolbarButton* pButton) const
{
    CRect rect = pButton->m_rect;
    rect.InflateRect(2, 2);
    return rect;
}

void CButtonsList::RedrawCell(const CZaraToolbarButton* pButton)
{
    if (pButton != nullptr && GetSafeHwnd() != nullptr)
        InvalidateRect(CellRect(pButton));
}

// Makes a button, or null for none, the selection. Choosing the current one again only repaints it
// and sends no message, so a parent may call this from its handler with the same button without
// looping.
void CButtonsList::SelectButton(CZaraToolbarButton* pButton)
{
    if (pButton == m_pSelected) {
        RedrawCell(pButton);
        return;
    }
    CZaraToolbarButton* pOld = m_pSelected;
    m_pSelected = pButton;
    if (GetSafeHwnd() != nullptr && pButton != nullptr) {
        if (!m_bLaidOut)
            LayoutButtons();
        CRect rectClient;
        GetClientRect(rectClient);
        const int cy = std::max(1, static_cast<int>(m_sizeCell.cy));
        if (pButton->m_rect.top < rectClient.top || pButton->m_rect.bottom > rectClient.bottom) {
            // Moves row by row until the button is fully in view or the range ends; each ScrollTo
            // lays out again and so refreshes m_rect. With cells of 24 in a client height of 98, a
            // bottom at 145 goes to 121, then 97, and stops.
            const BOOL bUp = pButton->m_rect.top < rectClient.top;
            while (bUp ? (pButton->m_rect.top < rectClient.top && m_nScrollPos > 0)
                       : (pButton->m_rect.bottom > rectClient.bottom && m_nScrollPos < m_nScrollMax))
                ScrollTo(m_nScrollPos + (bUp ? -cy : cy));
            Invalidate();
        } else {
            RedrawCell(pOld);
            RedrawCell(pButton);
            UpdateWindow();
        }
    } else if (GetSafeHwnd() != nullptr) {
        RedrawCell(pOld);
    }
    // Sent synchronously and after m_pSelected is set, so the parent's handler can read
    // GetSelectedButton. Clearing the selection is reported as well.
    if (GetSafeHwnd() != nullptr && GetParent() != nullptr)
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

BOOL CButtonsList::SelectImage(int iImage)
{
    if (iImage < 0) {
        SelectButton(nullptr);
        return TRUE;
    }
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_lstButtons.GetNext(pos));
        // A user button is matched by its user image index, others by their standard image; the
        // first match in list order wins.
        const int iButtonImage = pButton->m_bUserButton ? pButton->m_iUserImage : pButton->GetImage();
        if (iButtonImage == iImage) {
            SelectButton(pButton);
            return TRUE;
        }
    }
    return FALSE;
}

// Clamps the position to the range and does nothing when it is unchanged. The new position must be
// stored before LayoutButtons, which subtracts it from the rectangles.
void CButtonsList::ScrollTo(int nPos)
{
    nPos = std::clamp(nPos, 0, std::max(0, m_nScrollMax));
    if (nPos == m_nScrollPos)
        return;
    m_nScrollPos = nPos;
    LayoutButtons();
    if (m_wndVertScroll.GetSafeHwnd() != nullptr)
        m_wndVertScroll.SetScrollPos(m_nScrollPos);
    CRect rect;
    GetClientRect(rect);
    // The strip of the scroll bar is left out of the repaint, as its contents do not move with the
    // grid.
    rect.right -= ::GetSystemMetrics(SM_CXVSCROLL) + 1;
    InvalidateRect(rect);
}

void CButtonsList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    const int cy = std::max(1, static_cast<int>(m_sizeCell.cy));
    int nNew = m_nScrollPos;
    switch (nSBCode) {
    case SB_LINEUP: nNew -= cy; break;
    case SB_LINEDOWN: nNew += cy; break;
    case SB_PAGEUP: nNew -= m_nRowsPerPage * cy; break;
    case SB_PAGEDOWN: nNew += m_nRowsPerPage * cy; break;
    // Rounds to the nearest whole row: with rows of 24, position 40 gives (40 + 12) / 24 * 24 =
    // 48, and 35 gives 24. Other codes, thumb tracking among them, are ignored, so the grid moves
    // when the thumb is let go.
    case SB_THUMBPOSITION: nNew = (static_cast<int>(nPos) + cy / 2) / cy * cy; break;
    case SB_TOP: nNew = 0; break;
    case SB_BOTTOM: nNew = m_nScrollMax; break;
    default: return;
    }
    ScrollTo(nNew);
}

BOOL CButtonsList::OnMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    if ((nFlags & (MK_SHIFT | MK_CONTROL)) || m_wndVertScroll.GetSafeHwnd() == nullptr)
        return FALSE;
    // One row for each full wheel notch: a delta of -240 scrolls two rows down.
    const int nSteps = std::abs(zDelta) / WHEEL_DELTA;
    for (int i = 0; i < nSteps; i++)
        OnVScroll(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
    return TRUE;
}

void CButtonsList::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    // A new width can change the rows, so the old offset would no longer fit; the grid starts
    // again at the top.
    m_nScrollPos = 0;
    LayoutButtons();
}

void CButtonsList::OnEnable(BOOL bEnable)
{
    CButton::OnEnable(bEnable);
    // Background and buttons are both drawn differently when disabled, so the whole list is
    // repainted at once.
    RedrawWindow();
}

void CButtonsList::OnSysColorChange()
{
    CButton::OnSysColorChange();
    if (m_pImageList != nullptr)
        m_pImageList->MapTo3dColors();
    RedrawWindow();
}

// Lets a button colour the control it hosts. The walk up the parent chain also finds controls
// nested deeper, such as the edit inside a combo box; if no button supplies a brush, the default
// applies.
HBRUSH CButtonsList::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_lstButtons.GetNext(pos));
        const HWND hwndButton = pButton->GetHwnd();
        if (hwndButton == nullptr)
            continue;
        for (HWND hwnd = pWnd->GetSafeHwnd(); hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
            if (hwnd == hwndButton) {
                if (HBRUSH hBrush = pButton->OnCtlColor(pDC, nCtlColor))
                    return hBrush;
                break;
            }
        }
    }
    return CButton::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CButtonsList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const int nCount = GetCount();
    if (nCount == 0) {
        CButton::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const int nCurrent = IndexOf(m_pSelected);
    int nNew = -1;
    switch (nChar) {
    case VK_END: nNew = nCount - 1; break;
    case VK_HOME: nNew = 0; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        if (nCurrent < 0) {
            nNew = 0;
            break;
        }
        // Left and right move by one, up and down by a full row. With 10 buttons in 4 columns,
        // down from index 8 would be 12, so the key is swallowed and the selection stays.
        const int nStep = (nChar == VK_LEFT || nChar == VK_RIGHT) ? 1 : std::max(1, m_nColumns);
        const int nTarget = (nChar == VK_LEFT || nChar == VK_UP) ? nCurrent - nStep : nCurrent + nStep;
        if (nTarget < 0 || nTarget >= nCount)
            return;
        nNew = nTarget;
        break;
    }
    default:
        CButton::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    SelectButton(GetButton(nNew));
}

UINT CButtonsList::OnGetDlgCode()
{
    // Without this the dialog manager would use the arrow keys to move the focus to another
    // control.
    return DLGC_WANTARROWS;
}

// The base class is not called: a push button would capture the mouse and send its own BN_CLICKED
// on release, besides the one SelectButton sends.
void CButtonsList::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    if (CZaraToolbarButton* pButton = HitTest(point))
        SelectButton(pButton);
}

void CButtonsList::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    if (!m_bLeaveTracking) {
        // A leave request is good for one WM_MOUSELEAVE only; the flag avoids asking on each move,
        // and OnMouseLeave clears it so the next entry asks again.
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, GetSafeHwnd(), 0};
        m_bLeaveTracking = ::TrackMouseEvent(&tme);
    }
    CZaraToolbarButton* pHot = HitTest(point);
    if (pHot == m_pHot)
        return;
    RedrawCell(m_pHot);
    m_pHot = pHot;
    RedrawCell(m_pHot);
}

LRESULT CButtonsList::OnMouseLeave(WPARAM, LPARAM)
{
    m_bLeaveTracking = FALSE;
    if (m_pHot != nullptr) {
        // RedrawCell only invalidates, so the painting comes after m_pHot is cleared and shows the
        // button without highlight.
        RedrawCell(m_pHot);
        m_pHot = nullptr;
    }
    return 0;
}

void CButtonsList::OnCancelMode()
{
    CButton::OnCancelMode();
    if (m_bLeaveTracking)
        OnMouseLeave(0, 0);
}

// Empty on purpose together with OnSetFocus: the button's default focus handling does not run, so
// moving the focus leaves the list's look unchanged.
void CButtonsList::OnKillFocus(CWnd*) {}

void CButtonsList::OnSetFocus(CWnd*) {}
