/*
 * Divides its client area into a grid of child windows separated by bars that the user can drag.
 * CreateStatic fixes the grid, CreateView fills it pane by pane, and RecalcLayout turns the ideal
 * sizes into current ones and places the panes. Drawing and hit testing derive their positions
 * from those current sizes through ColumnLeft and RowTop, so they agree with the last layout. A
 * drag moves only an inverted bar image; StopTracking then stores a new ideal size and lays out
 * again. Pane ids encode row and column, which links a window to its place in the grid.
 */
#include "CSplitterWnd.h"
#include "CView.h"
#include "AfxMsgMap.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_CANCELMODE()
    ON_WM_KEYDOWN()
    ON_WM_CAPTURECHANGED()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace afxsplit_detail {

// Gives each column (row) its ideal size in order while space lasts; the
// last one takes the rest. Panes squeezed below their minimum get 0.
void LayoutRowCol(CSplitterWnd::CRowColInfo* pInfo, int nMax, int nSize)
{
    for (int i = 0; i < nMax; i++) {
        if (nSize <= 0) {
            pInfo[i].nCurSize = 0;
            continue;
        }
        // For 250 pixels and ideals of 100, 200 and 50 with small minimums, the sizes come out as
        // 100, 150 and 0.
        int nCur = i == nMax - 1 ? nSize : std::min(pInfo[i].nIdealSize, nSize);
        // A pane dropped for its minimum uses no space, so what is left passes to the next one.
        // The last pane is exempt and takes even a small remainder.
        if (nCur < pInfo[i].nMinSize && i != nMax - 1)
            nCur = 0;
        pInfo[i].nCurSize = nCur;
        nSize -= nCur;
    }
}

}  // namespace afxsplit_detail

CSplitterWnd::CSplitterWnd()
    : m_nMaxRows(0), m_nMaxCols(0), m_nRows(0), m_nCols(0), m_cxSplitterGap(7), m_cySplitterGap(7),
      m_cxBorder(2), m_cyBorder(2), m_pColInfo(nullptr), m_pRowInfo(nullptr), m_bTracking(FALSE),
      m_ptTrackOffset(0, 0), m_rectLimit(0, 0, 0, 0), m_rectTracker(0, 0, 0, 0), m_htTrack(noHit)
{
}

CSplitterWnd::~CSplitterWnd()
{
    delete[] m_pRowInfo;
    delete[] m_pColInfo;
}

// Call this before CreateView, which rejects cells outside the grid set here. Sizes start at 0, so
// each column and row needs an ideal size from CreateView or the Set...Info methods; the last one
// takes what is left anyway.
BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // 16 columns and rows fit the pane id scheme.
    if (!pParentWnd || nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16)
        return FALSE;
    m_nMaxRows = m_nRows = nRows;
    m_nMaxCols = m_nCols = nCols;
    delete[] m_pRowInfo;
    delete[] m_pColInfo;
    m_pRowInfo = new CRowColInfo[nRows];
    m_pColInfo = new CRowColInfo[nCols];
    for (int i = 0; i < nRows; i++)
        m_pRowInfo[i] = {0, 0, 0};
    for (int i = 0; i < nCols; i++)
        m_pColInfo[i] = {0, 0, 0};
    LPCWSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, (LPCWSTR)IDC_ARROW),
                                            nullptr, nullptr);
    // Made empty: the parent's layout sizes it once the panes exist.
    return CreateEx(0, lpszClass, nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0,
                    pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, nullptr);
}

// Creates the pane for one cell. It returns FALSE for a cell outside the grid, a cell already
// filled, or a class that is not a window.
BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext)
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || !pViewClass)
        return FALSE;
    if (GetDlgItem(IdFromRowCol(row, col)))
        return FALSE;  // the pane exists
    // The size belongs to the whole column and row, so the last view created in a column sets its
    // width, and likewise for a row's height.
    m_pColInfo[col].nIdealSize = sizeInit.cx;
    m_pRowInfo[row].nIdealSize = sizeInit.cy;
    CObject* pObject = pViewClass->CreateObject();
    if (!pObject)
        return FALSE;
    // Checked before the cast below, since a runtime class can create objects that are not
    // windows.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete pObject;
        return FALSE;
    }
    CWnd* pWnd = static_cast<CWnd*>(pObject);
    CCreateContext contextT;
    if (!pContext) {
        // A new pane of an existing splitter shows the active document.
        CView* pOldView = static_cast<CView*>(GetActivePane());
        contextT.m_pLastView = pOldView;
        contextT.m_pCurrentDoc = pOldView && pOldView->IsKindOf(RUNTIME_CLASS(CView))
                                     ? pOldView->GetDocument()
                                     : nullptr;
        pContext = &contextT;
    }
    // The pane is placed by the next layout; a failed view deletes itself.
    CRect rect(CPoint(0, 0), CSize(sizeInit));
    if (!pWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this,
                      (UINT)IdFromRowCol(row, col), pContext))
        return FALSE;
    return TRUE;
}

// Both values are 0 for a row outside the grid or before CreateStatic, so the caller always gets
// defined numbers.
void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = cyMin = 0;
    if (row < 0 || row >= m_nMaxRows || !m_pRowInfo)
        return;
    cyCur = m_pRowInfo[row].nCurSize;
    cyMin = m_pRowInfo[row].nMinSize;
}

// Only stores the sizes, with negative ones raised to 0. The panes move at the next RecalcLayout.
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    if (row < 0 || row >= m_nMaxRows || !m_pRowInfo)
        return;
    m_pRowInfo[row].nIdealSize = std::max(cyIdeal, 0);
    m_pRowInfo[row].nMinSize = std::max(cyMin, 0);
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = cxMin = 0;
    if (col < 0 || col >= m_nMaxCols || !m_pColInfo)
        return;
    cxCur = m_pColInfo[col].nCurSize;
    cxMin = m_pColInfo[col].nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || col >= m_nMaxCols || !m_pColInfo)
        return;
    m_pColInfo[col].nIdealSize = std::max(cxIdeal, 0);
    m_pColInfo[col].nMinSize = std::max(cxMin, 0);
}

// Also returns nullptr for a valid cell whose pane has not been created.
CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return nullptr;
    return GetDlgItem(IdFromRowCol(row, col));
}

// Works the cell out from the window's id: an offset of 35 from the first pane id is row 2, column
// 3. Only direct children count, so a window inside a pane is rejected. The outputs are written
// only on success.
BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
{
    if (!pWnd || !pWnd->m_hWnd || ::GetParent(pWnd->m_hWnd) != m_hWnd)
        return FALSE;
    int nID = ::GetDlgCtrlID(pWnd->m_hWnd) - AFX_IDW_PANE_FIRST;
    int row = nID / 16, col = nID % 16;
    if (nID < 0 || row >= m_nRows || col >= m_nCols)
        return FALSE;
    if (pRow)
        *pRow = row;
    if (pCol)
        *pCol = col;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Layout

int CSplitterWnd::ColumnLeft(int col) const
{
    int x = 0;
    for (int i = 0; i < col; i++)
        x += m_pColInfo[i].nCurSize + 2 * m_cxBorder + m_cxSplitterGap;
    return x;
}

int CSplitterWnd::RowTop(int row) const
{
    int y = 0;
    for (int i = 0; i < row; i++)
        y += m_pRowInfo[i].nCurSize + 2 * m_cyBorder + m_cySplitterGap;
    return y;
}

// Shares out the client area, then moves all panes in one batch. Call it after changing sizes, as
// only this updates the current sizes that drawing and hit testing use.
void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd || m_nRows == 0 || m_nCols == 0)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // What the panes share once borders and bars are taken off.
    int cxPanes = rcClient.Width() - m_nCols * 2 * m_cxBorder - (m_nCols - 1) * m_cxSplitterGap;
    // As an example for either direction, two panes in 300 pixels with the default sizes share 300
    // - 8 - 7 = 285.
    int cyPanes = rcClient.Height() - m_nRows * 2 * m_cyBorder - (m_nRows - 1) * m_cySplitterGap;
    afxsplit_detail::LayoutRowCol(m_pColInfo, m_nCols, cxPanes);
    afxsplit_detail::LayoutRowCol(m_pRowInfo, m_nRows, cyPanes);
    HDWP hDWP = ::BeginDeferWindowPos(m_nRows * m_nCols);
    for (int col = 0; col < m_nCols; col++) {
        for (int row = 0; row < m_nRows; row++) {
            CWnd* pPane = GetPane(row, col);
            // An empty cell still keeps its space, so the panes around it do not shift when it is
            // filled.
            if (!pPane)
                continue;
            int x = ColumnLeft(col) + m_cxBorder, y = RowTop(row) + m_cyBorder;
            int cx = m_pColInfo[col].nCurSize, cy = m_pRowInfo[row].nCurSize;
            if (cx <= 0 || cy <= 0) {
                // A squeezed pane is hidden as well as emptied; the branch below shows it again
                // once it has room. Each call may return a different handle, so hDWP must take the
                // result.
                hDWP = ::DeferWindowPos(hDWP, pPane->m_hWnd, nullptr, x, y, 0, 0,
                                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
                continue;
            }
            hDWP = ::DeferWindowPos(hDWP, pPane->m_hWnd, nullptr, x, y, cx, cy,
                                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
    }
    if (hDWP)
        ::EndDeferWindowPos(hDWP);
    // Bars and borders are repainted with the new positions.
    Invalidate(TRUE);
}

void CSplitterWnd::OnSize(UINT nType, int, int)
{
    Default();
    // A minimized window has no client area, so a layout now would set the sizes to 0 and hide the
    // panes.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

// ---------------------------------------------------------------------------
// Drawing

BOOL CSplitterWnd::OnEraseBkgnd(CDC*) { return TRUE; }  // OnPaint covers it

// Paints only what lies between and around the panes, as WS_CLIPCHILDREN keeps the panes
// themselves out. BeginPaint and EndPaint must both run, or Windows would go on sending paint
// messages.
void CSplitterWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    if (hDC) {
        CDC* pDC = CDC::FromHandle(hDC);
        CRect rcClient;
        GetClientRect(&rcClient);
        // Bars between columns and rows, then the border round each pane.
        for (int col = 0; col < m_nCols - 1; col++) {
            // The bar fills the gap just before the next column, hence that column's left edge
            // minus the gap.
            int x = ColumnLeft(col + 1) - m_cxSplitterGap;
            OnDrawSplitter(pDC, splitBar, CRect(x, rcClient.top, x + m_cxSplitterGap, rcClient.bottom));
        }
        for (int row = 0; row < m_nRows - 1; row++) {
            int y = RowTop(row + 1) - m_cySplitterGap;
            OnDrawSplitter(pDC, splitBar, CRect(rcClient.left, y, rcClient.right, y + m_cySplitterGap));
        }
        // Drawn after the bars, because both kinds cover the crossings and the intersection has to
        // end up on top.
        for (int col = 0; col < m_nCols - 1; col++) {
            for (int row = 0; row < m_nRows - 1; row++) {
                int x = ColumnLeft(col + 1) - m_cxSplitterGap;
                int y = RowTop(row + 1) - m_cySplitterGap;
                OnDrawSplitter(pDC, splitIntersection,
                               CRect(x, y, x + m_cxSplitterGap, y + m_cySplitterGap));
            }
        }
        for (int col = 0; col < m_nCols; col++) {
            for (int row = 0; row < m_nRows; row++) {
                int x = ColumnLeft(col), y = RowTop(row);
                CRect rect(x, y, x + m_pColInfo[col].nCurSize + 2 * m_cxBorder,
                           y + m_pRowInfo[row].nCurSize + 2 * m_cyBorder);
                // The last column's border runs to the client edge, so no unpainted strip is left
                // when the sizes do not fill the window exactly.
                if (col == m_nCols - 1)
                    rect.right = rcClient.right;
                if (row == m_nRows - 1)
                    rect.bottom = rcClient.bottom;
                OnDrawSplitter(pDC, splitBorder, rect);
            }
        }
    }
    ::EndPaint(m_hWnd, &ps);
}

void CSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rectArg)
{
    // Without a DC the area is only invalidated, and OnPaint draws it later.
    if (!pDC) {
        RedrawWindow(&rectArg, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    HDC hDC = pDC->GetSafeHdc();
    CRect rect = rectArg;
    switch (nType) {
    case splitBorder:
        ::DrawEdge(hDC, &rect, EDGE_SUNKEN, BF_RECT);
        break;
    // BF_ADJUST shrinks the rectangle to the inside of the edge, so the fill below does not paint
    // over it.
    case splitBox:
        ::DrawEdge(hDC, &rect, EDGE_RAISED, BF_RECT | BF_ADJUST);
        ::FillRect(hDC, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
        break;
    default:
        ::FillRect(hDC, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
        break;
    }
}

// Inverting the same rectangle twice restores the screen, so one call shows the bar and the next
// removes it; calls must come in pairs with an unchanged rectangle. The cached DC is asked for
// without child clipping, so the bar also shows across the panes.
void CSplitterWnd::OnInvertTracker(const CRect& rect)
{
    HDC hDC = ::GetDCEx(m_hWnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    if (!hDC)
        return;
    ::PatBlt(hDC, rect.left, rect.top, rect.Width(), rect.Height(), DSTINVERT);
    ::ReleaseDC(m_hWnd, hDC);
}

// ---------------------------------------------------------------------------
// Hit testing and tracking

int CSplitterWnd::HitTest(CPoint pt) const
{
    if (!m_pColInfo || !m_pRowInfo)
        return noHit;
    int nCol = -1, nRow = -1;
    for (int col = 0; col < m_nCols - 1; col++) {
        int x = ColumnLeft(col + 1) - m_cxSplitterGap;
        if (pt.x >= x && pt.x < x + m_cxSplitterGap)
            nCol = col;
    }
    for (int row = 0; row < m_nRows - 1; row++) {
        int y = RowTop(row + 1) - m_cySplitterGap;
        if (pt.y >= y && pt.y < y + m_cySplitterGap)
            nRow = row;
    }
    // A grid of 16 has at most 15 bars each way, hence the factor 15: row bar 2 and column bar 3
    // give an offset of 33.
    if (nCol >= 0 && nRow >= 0)
        return splitterIntersection1 + nRow * 15 + nCol;
    if (nCol >= 0)
        return hSplitterBar1 + nCol;
    if (nRow >= 0)
        return vSplitterBar1 + nRow;
    return noHit;
}

// Gives the bar's rectangle and, as a side effect, sets m_rectLimit for the drag that follows.
// Codes that are not a single bar leave the rectangle empty, which StartTracking takes as nothing
// to drag.
void CSplitterWnd::GetHitRect(int ht, CRect& rect)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    rect.SetRectEmpty();
    if (ht >= hSplitterBar1 && ht <= hSplitterBar15) {
        int col = ht - hSplitterBar1;
        int x = ColumnLeft(col + 1) - m_cxSplitterGap;
        rect.SetRect(x, rcClient.top, x + m_cxSplitterGap, rcClient.bottom);
        // The bar moves between the columns' minimum sizes.
        m_rectLimit = rcClient;
        // The limits apply to the bar's left edge. For the first column with a minimum of 30 and a
        // border of 2 that is 34, from which StopTracking gets back a width of 34 - 4 = 30.
        m_rectLimit.left = ColumnLeft(col) + 2 * m_cxBorder + m_pColInfo[col].nMinSize;
        m_rectLimit.right = rcClient.right - m_cxSplitterGap;
    } else if (ht >= vSplitterBar1 && ht <= vSplitterBar15) {
        int row = ht - vSplitterBar1;
        int y = RowTop(row + 1) - m_cySplitterGap;
        rect.SetRect(rcClient.left, y, rcClient.right, y + m_cySplitterGap);
        m_rectLimit = rcClient;
        m_rectLimit.top = RowTop(row) + 2 * m_cyBorder + m_pRowInfo[row].nMinSize;
        m_rectLimit.bottom = rcClient.bottom - m_cySplitterGap;
    }
}

// Begins a drag for a single bar; intersections are not draggable. The capture brings mouse moves
// from outside the window, and the focus brings Escape and Return to OnKeyDown.
void CSplitterWnd::StartTracking(int ht)
{
    if (ht == noHit || ht >= splitterIntersection1)
        return;
    GetHitRect(ht, m_rectTracker);
    if (m_rectTracker.IsRectEmpty())
        return;
    m_htTrack = ht;
    m_bTracking = TRUE;
    SetCapture();
    SetFocus();
    OnInvertTracker(m_rectTracker);
}

// Ends a drag, storing the new size only if bAccept is set. It does nothing without a drag, so the
// mouse, key and capture handlers can all call it.
void CSplitterWnd::StopTracking(BOOL bAccept)
{
    if (!m_bTracking)
        return;
    // Removes the bar image while m_rectTracker still holds the place where it was drawn.
    OnInvertTracker(m_rectTracker);
    // Must come before ReleaseCapture, which sends WM_CAPTURECHANGED at once; with the flag still
    // set, OnCaptureChanged would cancel a drag that is being accepted.
    m_bTracking = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (!bAccept)
        return;
    // The bar's new place gives the ideal size of the pane before it.
    if (m_htTrack >= hSplitterBar1 && m_htTrack <= hSplitterBar15) {
        int col = m_htTrack - hSplitterBar1;
        // Reverses the sum in ColumnLeft: a bar dropped at 150 after the first column, with
        // borders of 2, gives a width of 150 - 4 = 146.
        int cx = m_rectTracker.left - ColumnLeft(col) - 2 * m_cxBorder;
        SetColumnInfo(col, std::max(cx, 0), m_pColInfo[col].nMinSize);
    } else if (m_htTrack >= vSplitterBar1 && m_htTrack <= vSplitterBar15) {
        int row = m_htTrack - vSplitterBar1;
        int cy = m_rectTracker.top - RowTop(row) - 2 * m_cyBorder;
        SetRowInfo(row, std::max(cy, 0), m_pRowInfo[row].nMinSize);
    }
    m_htTrack = noHit;
    RecalcLayout();
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point)
{
    if (m_bTracking)
        return;
    StartTracking(HitTest(point));
    // The bar keeps its place under the mouse while it moves.
    if (m_bTracking)
        m_ptTrackOffset = point - m_rectTracker.TopLeft();
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_bTracking) {
        return;
    }
    // The grab offset is taken off before clamping: a bar at 100 grabbed at 105 goes to 155 when
    // the mouse reaches 160. Only the coordinate across the bar changes.
    CRect rectNew = m_rectTracker;
    if (m_htTrack >= hSplitterBar1 && m_htTrack <= hSplitterBar15) {
        int x = std::max((int)m_rectLimit.left,
                         std::min((int)(point.x - m_ptTrackOffset.x), (int)m_rectLimit.right));
        rectNew.OffsetRect(x - rectNew.left, 0);
    } else {
        int y = std::max((int)m_rectLimit.top,
                         std::min((int)(point.y - m_ptTrackOffset.y), (int)m_rectLimit.bottom));
        rectNew.OffsetRect(0, y - rectNew.top);
    }
    // Skipped if the bar has not moved, which avoids flicker. Otherwise the old image is removed
    // before the rectangle changes.
    if (rectNew != m_rectTracker) {
        OnInvertTracker(m_rectTracker);
        m_rectTracker = rectNew;
        OnInvertTracker(m_rectTracker);
    }
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint) { StopTracking(TRUE); }

void CSplitterWnd::OnCancelMode() { StopTracking(FALSE); }

// Another window taking the capture cancels the drag, since the button release would no longer
// arrive here.
void CSplitterWnd::OnCaptureChanged(CWnd* pWnd)
{
    if (m_bTracking && (!pWnd || pWnd->m_hWnd != m_hWnd))
        StopTracking(FALSE);
}

// During a drag Escape gives up the new position and Return accepts it, the same as releasing the
// button.
void CSplitterWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_ESCAPE)
        StopTracking(FALSE);
    else if (nChar == VK_RETURN)
        StopTracking(TRUE);
    else
        Default();
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Windows also passes this message up from child windows, so the bar cursors are used only
    // when the mouse is over the splitter itself. Returning TRUE stops further handling from
    // setting another cursor.
    if (nHitTest == HTCLIENT && pWnd && pWnd->m_hWnd == m_hWnd) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        int ht = m_bTracking ? m_htTrack : HitTest(pt);
        LPCWSTR idc = nullptr;
        if (ht >= hSplitterBar1 && ht <= hSplitterBar15)
            idc = (LPCWSTR)IDC_SIZEWE;
        else if (ht >= vSplitterBar1 && ht <= vSplitterBar15)
            idc = (LPCWSTR)IDC_SIZENS;
        else if (ht >= splitterIntersection1)
            idc = (LPCWSTR)IDC_SIZEALL;
        if (idc) {
            ::SetCursor(::LoadCursorW(nullptr, idc));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---------------------------------------------------------------------------
// Active pane

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CWnd* pView = nullptr;
    if (CFrameWnd* pFrame = GetParentFrame())
        pView = pFrame->GetActiveView();
    if (!pView || !IsChildPane(pView, nullptr, nullptr))
        pView = CWnd::GetFocus();
    if (pView && !IsChildPane(pView, pRow, pCol))
        pView = nullptr;
    return pView;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    // A window passed in wins over row and col.
    CWnd* pPane = pWnd ? pWnd : GetPane(row, col);
    if (!pPane)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    // Views are activated through the frame, so the active view that GetActivePane asks for stays
    // in step. Other windows just take the focus.
    if (pPane->IsKindOf(RUNTIME_CLASS(CView)) && pFrame)
        pFrame->SetActiveView(static_cast<CView*>(pPane));
    else
        pPane->SetFocus();
}

BOOL CSplitterWnd::CanActivateNext(BOOL)
{
    return m_nRows * m_nCols > 1 && GetActivePane() != nullptr;
}

void CSplitterWnd::ActivateNext(BOOL bPrev)
{
    int row = 0, col = 0;
    if (!GetActivePane(&row, &col))
        return;
    // Row by row, wrapping at the ends.
    int nIndex = row * m_nCols + col;
    int nCount = m_nRows * m_nCols;
    // Adding nCount - 1 steps back without a negative remainder. In a 2 by 2 grid, index 0 goes
    // back to 3, and 3 goes on to 0.
    nIndex = bPrev ? (nIndex + nCount - 1) % nCount : (nIndex + 1) % nCount;
    SetActivePane(nIndex / m_nCols, nIndex % m_nCols);
}

// Commands and notifications of the panes go to the frame.
BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The splitter's own handlers come first; the parent gets only what they leave.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    CWnd* pParent = GetParent();
    return pParent && pParent->SendMessage(WM_COMMAND, wParam, lParam) != 0;
}

BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    CWnd* pParent = GetParent();
    if (!pParent)
        return FALSE;
    // The parent's answer travels in pResult, because the sender of a notification may depend on
    // its value. The return value only says that the message has been dealt with.
    LRESULT lResult = pParent->SendMessage(WM_NOTIFY, wParam, lParam);
    if (pResult)
        *pResult = lResult;
    return TRUE;
}
