// The grid's layout pass: areas, scroll model, the shown rows' places and
// hit tests.
#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"

#include <algorithm>
#include <utility>
#include <vector>
#include <climits>
#include <cmath>
#include <cstring>

namespace grid_layout_impl {

const int kRowPadding = 2;   // on each side of the text, 96-dpi pixels
const int kHeaderExtra = 4;  // plain pixels

// Moves a scroll bar unless it is there already: a layout runs after every
// added row, and moving a window costs a trip to the window system even when
// nothing changes.
void PlaceBar(CWnd& grid, CWnd& bar, int x, int y, int cx, int cy)
{
    CRect rectNow;
    bar.GetWindowRect(rectNow);
    grid.ScreenToClient(rectNow);
    const CRect rectWanted(x, y, x + cx, y + cy);
    if (rectWanted.IsRectEmpty() ? rectNow.IsRectEmpty() : rectNow == rectWanted)
        return;
    bar.SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// What a bar painted by the system shows: its place, its arrows and its
// thumb's ends, and the state of each part.
bool GetBarLook(CZaraScrollBar& bar, SCROLLBARINFO& sbi)
{
    sbi.cbSize = sizeof(sbi);
    return bar.IsWindowVisible() && ::GetScrollBarInfo(bar.GetSafeHwnd(), OBJID_CLIENT, &sbi) != FALSE;
}

bool SameBarLook(const SCROLLBARINFO& a, const SCROLLBARINFO& b)
{
    return ::EqualRect(&a.rcScrollBar, &b.rcScrollBar) && a.dxyLineButton == b.dxyLineButton &&
           a.xyThumbTop == b.xyThumbTop && a.xyThumbBottom == b.xyThumbBottom &&
           std::equal(std::begin(a.rgstate), std::end(a.rgstate), std::begin(b.rgstate));
}

}  // namespace grid_layout_impl

// ---------------------------------------------------------------------------
// Metrics

void CZaraGridCtrl::RecalcRowHeights()
{
    if (m_bPrinting && m_pPrintDC != nullptr) {
        // On paper: the print font's height on the printer.
        GridPrintState& s = m_PrintState;
        CFont* pOld = SelectGridFont(m_pPrintDC);
        TEXTMETRICW tm = {};
        m_pPrintDC->GetTextMetrics(&tm);
        m_pPrintDC->SelectObject(pOld);
        s.nBaseHeight = PrintScaleY(4) + tm.tmHeight;
        s.nRowHeight = s.nGroupRowHeight = s.nButtonSize = s.nBaseHeight;
        RecalcPrintRowHeights(m_pPrintDC);
        return;
    }
    int nTextHeight = 0;
    if (GetSafeHwnd() != nullptr) {
        // The same font gives the same height: a device context only for a new one.
        LOGFONTW lf = {};
        const BOOL bKnown = ::GetObjectW(GetGridFontHandle(), sizeof(lf), &lf) == sizeof(lf);
        if (bKnown && m_nMeasuredTextHeight > 0 && memcmp(&lf, &m_lfMeasured, sizeof(lf)) == 0) {
            nTextHeight = m_nMeasuredTextHeight;
        } else {
            CClientDC dc(this);
            CFont* pOld = SelectGridFont(&dc);
            TEXTMETRICW tm;
            if (dc.GetTextMetrics(&tm))
                nTextHeight = tm.tmHeight;
            dc.SelectObject(pOld);
            m_lfMeasured = lf;
            m_nMeasuredTextHeight = bKnown ? nTextHeight : 0;
        }
    }
    if (nTextHeight <= 0)
        nTextHeight = 13;
    const int nOld = m_nRowHeight;
    m_nBaseHeight = nTextHeight + 2 * DpiScaleValue(grid_layout_impl::kRowPadding);
    m_nRowHeight = m_nBaseHeight;
    m_nGroupRowHeight = m_nBaseHeight;
    if (nOld != m_nRowHeight)
        m_nTopsValid = 0;
}

int CZaraGridCtrl::GetRowHeightFor(const CZaraGridRow* pRow) const
{
    if (pRow == nullptr)
        return 0;
    if (pRow->IsGroup())
        return m_nGroupRowHeight;
    // Each line after the first adds the text height (the padding once).
    const int nLines = std::max(1, pRow->GetLinesNumber());
    return m_nRowHeight + (nLines - 1) * (m_nRowHeight - 2 * DpiScaleValue(2));
}

int CZaraGridCtrl::GetLeftMarginWidth() const
{
    return m_Columns.GetGroupColumnCount() > 0 || !m_bRowHeader ? m_nBaseHeight : 0;
}

int CZaraGridCtrl::GetRowLevelIndent(const CZaraGridRow* pRow) const
{
    return pRow != nullptr ? pRow->GetHierarchyLevel() * m_nBaseHeight : 0;
}

void CZaraGridCtrl::SetTreeColumn(int nColumn)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_nTreeColumn = nColumn >= 0 ? nColumn : -1;
    AdjustLayout();
}

int CZaraGridCtrl::GetTreeColumnPos() const
{
    // A hidden tree column leaves the indent to the first visible one, so
    // the expand boxes stay within reach.
    const int nPos = m_nTreeColumn >= 0 ? m_Columns.GetColumnPos(m_nTreeColumn) : 0;
    return std::max(nPos, 0);
}

int CZaraGridCtrl::GetTreeColumnOffset() const
{
    const int nPos = GetTreeColumnPos();
    if (nPos <= 0)
        return 0;
    std::vector<int> order((size_t)m_Columns.GetColumnCount(TRUE) + 1, -1);
    const int nVisible = m_Columns.GetColumnOrderArray(order.data(), (int)order.size());
    int x = 0;
    for (int i = 0; i < nPos && i < nVisible; i++)
        x += PrintScaleX(m_Columns.GetColumnWidth(order[(size_t)i]));
    return x;
}

void CZaraGridCtrl::CalcRowHeaderWidth()
{
    if (m_bPrinting && m_pPrintDC != nullptr) {
        // Paper has no zoom: the stored width in printer pixels.
        m_PrintState.nRowHeaderWidth = m_bRowHeader ? PrintScaleX(m_nRowHeaderWidth > 0 ? m_nRowHeaderWidth : 30) : 0;
        return;
    }
    if (m_nRowHeaderWidth == 0)
        m_nRowHeaderWidth = DpiScaleValue(30);
}

int CZaraGridCtrl::GetRowHeaderWidth() const
{
    const int nWidth = m_nRowHeaderWidth > 0 ? m_nRowHeaderWidth : DpiScaleValue(30);
    return m_dblScale == 1.0 ? nWidth : (int)std::ceil(m_dblScale * nWidth);
}

void CZaraGridCtrl::EnableRowHeader(BOOL bEnable, int nWidth)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_bRowHeader = bEnable;
    m_nRowHeaderWidth = nWidth;
    AdjustLayout();
}

void CZaraGridCtrl::ShowGroupByBox(BOOL bShow)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_bGroupByBox = bShow;
    AdjustLayout();
}

// ---------------------------------------------------------------------------
// Areas

CRect CZaraGridCtrl::GetGroupByBoxRect(CDC* pDC, const CRect& rectClient) const
{
    if (!m_bGroupByBox)
        return CRect();
    if (m_bPrinting && pDC != nullptr) {
        // An empty group-by box is not printed.
        const int n = m_Columns.GetGroupColumnCount();
        const int h = n > 0 ? m_PrintState.nBaseHeight + PrintScaleY(3) + 2 * PrintScaleY(7) + (n - 1) * PrintScaleY(10)
                            : 0;
        return CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + h);
    }
    return CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + m_nGroupByBoxHeight);
}

CRect CZaraGridCtrl::GetHeaderRect(CDC* pDC, const CRect& rectClient) const
{
    if (!m_bHeader)
        return CRect();
    if (m_bPrinting && pDC != nullptr) {
        const int nTop = rectClient.top + m_PrintState.nGroupByBoxHeight;
        return CRect(rectClient.left + (m_bRowHeader ? m_PrintState.nRowHeaderWidth : 0), nTop, rectClient.right,
                     nTop + PrintScaleY(4) + m_PrintState.nBaseHeight);
    }
    const int nTop = rectClient.top + m_nGroupByBoxHeight;
    return CRect(rectClient.left + (m_bRowHeader ? GetRowHeaderWidth() : 0), nTop, rectClient.right,
                 nTop + m_nBaseHeight + grid_layout_impl::kHeaderExtra);
}

CRect CZaraGridCtrl::GetFilterBarRect(CDC* pDC, const CRect& rectClient) const
{
    if (!m_bFilterBar || m_bPrinting)
        return CRect();
    const CRect rectHeader = GetHeaderRect(pDC, rectClient);
    const int nTop = rectHeader.IsRectEmpty() ? rectClient.top + m_nGroupByBoxHeight : rectHeader.bottom;
    const CRect rectBar(rectClient.left, nTop, rectClient.right, nTop + GetFilterBarHeight());
    if (rectBar.bottom > rectClient.bottom - m_nBottomAreaHeight)
        return CRect();
    return rectBar;
}

int CZaraGridCtrl::GetFilterBarHeight() const { return m_bFilterBar ? m_nBaseHeight + 2 : 0; }

CRect CZaraGridCtrl::GetRowsRect(CDC* pDC, const CRect& rectClient) const
{
    if (m_bPrinting && pDC != nullptr) {
        const int nHeader = m_bHeader ? PrintScaleY(4) + m_PrintState.nBaseHeight : 0;
        return CRect(rectClient.left + (m_bRowHeader ? m_PrintState.nRowHeaderWidth : 0),
                     rectClient.top + m_PrintState.nGroupByBoxHeight + nHeader, rectClient.right, rectClient.bottom);
    }
    const int nHeader = (m_bHeader ? m_nBaseHeight + grid_layout_impl::kHeaderExtra : 0) + GetFilterBarHeight();
    CRect rect;
    rect.left = rectClient.left + (m_bRowHeader ? GetRowHeaderWidth() : 0);
    rect.right = rectClient.right;
    rect.top = rectClient.top + nHeader + m_nGroupByBoxHeight + m_nTopAreaHeight;
    rect.bottom = rectClient.bottom;
    // A client lower than one row keeps the rows to the client bottom.
    if (rect.top + m_nRowHeight < rectClient.bottom)
        rect.bottom = std::max((int)rect.top + m_nRowHeight, (int)rectClient.bottom - m_nBottomAreaHeight);
    return rect;
}

CRect CZaraGridCtrl::GetRowHeaderRect(CDC* pDC, const CRect& rectClient) const
{
    if (!m_bRowHeader)
        return CRect();
    if (m_bPrinting && pDC != nullptr) {
        // No filter bar on paper.
        int nTop = rectClient.top + m_PrintState.nGroupByBoxHeight;
        const CRect rectHeader = GetHeaderRect(pDC, rectClient);
        if (!rectHeader.IsRectEmpty())
            nTop = rectHeader.bottom;
        return CRect(rectClient.left, nTop, rectClient.left + m_PrintState.nRowHeaderWidth, rectClient.bottom);
    }
    CRect rect = GetRowsRect(pDC, rectClient);
    rect.left = rectClient.left;
    rect.right = rect.left + GetRowHeaderWidth();
    return rect;
}

CRect CZaraGridCtrl::GetSelectAllRect(CDC* pDC, const CRect& rectClient) const
{
    if (m_bPrinting && pDC != nullptr) {
        const CRect rectRowHeader = GetRowHeaderRect(pDC, rectClient);
        const CRect rectHeader = GetHeaderRect(pDC, rectClient);
        if (rectRowHeader.IsRectEmpty() || rectHeader.IsRectEmpty())
            return CRect();
        return CRect(rectRowHeader.left, rectHeader.top, rectRowHeader.right, rectHeader.bottom);
    }
    if (m_rectRowHeader.IsRectEmpty() || m_rectHeader.IsRectEmpty())
        return CRect();
    return CRect(m_rectRowHeader.left, m_rectHeader.top, m_rectRowHeader.right, m_rectHeader.bottom);
}

CRect CZaraGridCtrl::GetTopAreaRect() const
{
    if (m_nTopAreaHeight <= 0 || m_bPrinting)
        return CRect();
    CRect rectClient;
    GetClientRect(rectClient);
    const int nTop = rectClient.top + m_nGroupByBoxHeight + m_rectHeader.Height() + GetFilterBarHeight();
    return CRect(rectClient.left, nTop, rectClient.right, std::min(nTop + m_nTopAreaHeight, (int)rectClient.bottom));
}

CRect CZaraGridCtrl::GetBottomAreaRect() const
{
    if (m_nBottomAreaHeight <= 0 || m_bPrinting)
        return CRect();
    CRect rectClient;
    GetClientRect(rectClient);
    const int nClientBottom =
        HasHorzScrollBarRoom() ? rectClient.bottom - ::GetSystemMetrics(SM_CYHSCROLL) : rectClient.bottom;
    return CRect(rectClient.left, m_rectList.bottom, rectClient.right,
                 std::max((int)m_rectList.bottom + m_nBottomAreaHeight, nClientBottom));
}

// ---------------------------------------------------------------------------
// The pass

void CZaraGridCtrl::AdjustLayout()
{
    CZaraGridThreadRule::Check(this, __func__);
    if (GetSafeHwnd() == nullptr || m_bLayoutInProgress)
        return;
    m_bLayoutInProgress = TRUE;
    // Forgotten, not only hidden: the same cut cell shows it again.
    m_wndInplaceToolTip.Deactivate();
    // A pass for changed rows keeps what the screen shows where nothing
    // moved: the areas as they stood, and whether rows and a selection
    // (which a changed list drops) were shown.
    const CRect areasBefore[] = {m_rectLayoutClient, m_rectGroupByBox, m_rectHeader,    m_rectFilterBar,
                                 m_rectRowHeader,    m_rectList,       m_rectSelectAll};
    const unsigned nCellsLayoutBefore = m_nCellsLayout;
    const int nHorzBefore = m_nHorzScrollOffset;
    const BOOL bRowsBefore = !m_arrPlaced.empty();
    const BOOL bSelectionDropped =
        (m_bRowsChanged && (!m_lstSel.IsEmpty() || m_pSelRow != nullptr || !m_idActive.IsNull())) ||
        m_bSelectionDroppedOutside;
    m_bSelectionDroppedOutside = FALSE;
    const CRect rectSelFrameBefore = m_rectSelFrame;
    // The rebuild drops the selection and tells the owner, and a derived
    // grid's hook runs below: either may close the grid. Nothing of it is
    // read then; the callers take their own check. A grid whose window
    // alone went (the object stands) is left with no pass half done.
    const CZaraAliveCheck alive(this, m_lifeline);
    const CZaraAliveCheck stands(m_lifeline);
    const auto gone = [&]() {
        if (alive.IsAlive())
            return false;
        if (stands.IsAlive())
            m_bLayoutAreasPending = m_bLayoutInProgress = FALSE;
        return true;
    };
    // Bands a placing outside a pass left (a key that rebuilt the rows) are
    // painted by this one: they are emptied once painted.
    if (m_bRowsChanged) {
        m_bLayoutAreasPending = TRUE;
        RebuildRows();
        if (gone())
            return;
        m_bLayoutAreasPending = FALSE;
    }
    RecalcRowHeights();
    CalcRowHeaderWidth();

    CRect rectClient;
    GetClientRect(rectClient);
    m_rectLayoutClient = rectClient;
    const int nGroups = m_Columns.GetGroupColumnCount();
    m_nGroupByBoxHeight = 0;
    if (m_bGroupByBox)
        m_nGroupByBoxHeight = nGroups <= 1 ? DpiScaleValue(16) + m_nBaseHeight
                                           : m_nBaseHeight + DpiScaleValue(3) + 2 * DpiScaleValue(7) +
                                                 (nGroups - 1) * DpiScaleValue(10);
    m_rectGroupByBox = GetGroupByBoxRect(nullptr, rectClient);
    m_rectHeader = GetHeaderRect(nullptr, rectClient);
    m_rectFilterBar = GetFilterBarRect(nullptr, rectClient);
    m_rectRowHeader = GetRowHeaderRect(nullptr, rectClient);
    m_rectList = GetRowsRect(nullptr, rectClient);
    m_rectSelectAll = GetSelectAllRect(nullptr, rectClient);
    m_Columns.RecalcColumnWidths(m_rectList.Width());

    const BOOL bVertBar = m_wndVertScrollBar.GetSafeHwnd() != nullptr;
    const BOOL bHorzBar = m_wndHorzScrollBar.GetSafeHwnd() != nullptr;
    const int cxVert = bVertBar && m_bVertBarEnabled ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int cyHorz = bHorzBar && m_bHorzBarEnabled ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
    UpdateScrollBars();
    int nVertHeight = 0;
    int nHorzWidth = 0;
    if (m_nVertScrollTotal > 0) {
        m_rectList.right -= cxVert;
        if (!m_rectHeader.IsRectEmpty())
            m_rectHeader.right -= cxVert;
        nVertHeight = rectClient.Height();
        if (m_Columns.IsAutoSize())
            m_Columns.RecalcColumnWidths(m_rectList.Width());
    }
    if (m_nHorzScrollTotal > 0 || m_bHorzBarAlways) {
        if (!m_rectRowHeader.IsRectEmpty())
            m_rectRowHeader.bottom -= cyHorz;
        m_rectList.bottom -= cyHorz;
        nHorzWidth = std::max(0, m_rectRowHeader.Width() + m_rectList.Width());
        nVertHeight = std::max(0, nVertHeight - cyHorz);
    }
    if (bVertBar) {
        const UINT nArrows = nVertHeight > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
        if (nArrows != m_nVertBarArrows) {
            m_wndVertScrollBar.EnableScrollBar(nArrows);
            m_nVertBarArrows = nArrows;
        }
        if (nVertHeight > 0)
            grid_layout_impl::PlaceBar(*this, m_wndVertScrollBar, m_rectList.right, rectClient.top, cxVert,
                                       nVertHeight);
        else
            grid_layout_impl::PlaceBar(*this, m_wndVertScrollBar, 0, 0, 0, 0);
    }
    if (bHorzBar) {
        if (nHorzWidth > 0)
            grid_layout_impl::PlaceBar(*this, m_wndHorzScrollBar, rectClient.left, rectClient.bottom - cyHorz,
                                       nHorzWidth, cyHorz);
        else
            grid_layout_impl::PlaceBar(*this, m_wndHorzScrollBar, 0, 0, 0, 0);
    }
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr) {
        m_pToolTip->SetToolRect(this, 1, m_rectHeader);
        if (m_bInfoTips)
            m_pToolTip->SetToolRect(this, 2, m_rectList);
    }

    // Before the rows are placed: a derived grid may change what their
    // heights depend on.
    OnColumnsArranged();
    if (gone())
        return;
    RebuildRows();
    if (gone())
        return;
    OnRowsRepositioned();
    m_rectSelFrame = CalcSelectionFrame();
    if (CZaraGridRow* pCurRow = GetHeldCurRow())
        pCurRow->RedrawButtons();
    RepositionFilterBar();
    const CRect areasAfter[] = {m_rectLayoutClient, m_rectGroupByBox, m_rectHeader,    m_rectFilterBar,
                                m_rectRowHeader,    m_rectList,       m_rectSelectAll};
    const BOOL bAreasKept = std::equal(std::begin(areasBefore), std::end(areasBefore), std::begin(areasAfter)) &&
                            nCellsLayoutBefore == m_nCellsLayout && nHorzBefore == m_nHorzScrollOffset;
    // The areas kept, the bands rows left are those the pass paints too;
    // else the whole window is painted anew.
    if (!m_rectBandsLeft.IsRectEmpty()) {
        m_rectRowsMoved.UnionRect(m_rectRowsMoved, m_rectBandsLeft);
        m_rectBandsLeft.SetRectEmpty();
    }
    if (m_bLayoutForRows && bAreasKept && bRowsBefore && !m_arrPlaced.empty() && !bSelectionDropped)
        PaintRowsChanged(rectSelFrameBefore);
    else
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    m_rectRowsMoved.SetRectEmpty();
    m_bLayoutInProgress = FALSE;
}

void CZaraGridCtrl::PaintRowsChanged(const CRect& rectSelFrameBefore)
{
    // Rows and cells changed without a redraw noted their bands for this
    // pass (PaintWithNextLayout): they are among the bands painted here.
    CRect rectDirty = m_rectRowsMoved;
    if (m_rectSelFrame != rectSelFrameBefore) {
        rectDirty.UnionRect(rectDirty, rectSelFrameBefore);
        rectDirty.UnionRect(rectDirty, m_rectSelFrame);
    }
    if (!rectDirty.IsRectEmpty())
        InvalidateRect(rectDirty, TRUE);
    // Painted now, as far as it is invalid; the scroll bars paint with their
    // own painting.
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
}

int CZaraGridCtrl::GetVertScrollUnit() const
{
    const long long nPixels = (long long)m_nVirtualRows * std::max(0, m_nRowHeight);
    return m_bVirtualMode && nPixels > INT_MAX / 2 ? m_nRowHeight : 1;
}

int CZaraGridCtrl::SnapVertScrollPos(int nPos, int nPage, int nContent) const
{
    // Virtual rows all have one height: a position between two rows moves
    // on to the next row's top, so that the top row shows whole, unless
    // the last rows fit below the earlier one.
    if (!m_bVirtualMode || GetVertScrollUnit() != 1 || m_nRowHeight <= 0 || nPos % m_nRowHeight == 0)
        return nPos;
    nPos -= nPos % m_nRowHeight;
    if (nPos + nPage < nContent)
        nPos += m_nRowHeight;
    return nPos;
}

int CZaraGridCtrl::GetVertScrollPage() const
{
    const int nUnit = GetVertScrollUnit();
    const int nHeight = std::max(0, (int)m_rectList.Height());
    return nUnit == 1 ? nHeight : std::max(1, nHeight / nUnit);
}

int CZaraGridCtrl::GetRowsContentHeight()
{
    CRect rect;
    GetTotalRowsRect(rect);
    const long long nPixels = std::max(0LL, (long long)rect.bottom - rect.top);
    const int nUnit = GetVertScrollUnit();
    if (nUnit <= 1)
        return (int)std::min<long long>(nPixels, INT_MAX);
    // Positions count rows: the height in rows, rounded up. A height cut at
    // the largest coordinate still holds every virtual row.
    const long long nRows = (nPixels + nUnit - 1) / nUnit;
    const BOOL bCut = rect.bottom == INT_MAX || nPixels == INT_MAX;
    return (int)std::min<long long>(bCut ? std::max<long long>(nRows, m_nVirtualRows) : nRows, INT_MAX);
}

void CZaraGridCtrl::GetTotalRowsRect(CRect& rect)
{
    int nGroups = 0, nRows = 0, nExtraHeight = 0;
    if (!m_bVirtualMode && !m_bPrinting) {
        // The sums kept with the running heights give the same counts
        // without a walk over every row at each layout pass.
        RecalcRunningHeights();
        const RunningCounts& counts = m_arrCounts.back();
        nGroups = counts.nGroups;
        nRows = counts.nRows;
        m_nCountedExtraLines = counts.nExtraLines;
        nExtraHeight = m_bReportOption ? counts.nExtraHeight : 0;
    } else {
        nGroups = CountGroupRows(TRUE);
        nRows = CountRows(TRUE);
        nExtraHeight = GetExtraRowsHeight();
    }
    // Multi-line rows: each line after the first adds a line of text.
    const long long nAllowance =
        IsReportStyle() ? 0 : (long long)(m_nRowHeight - 2 * DpiScaleValue(2)) * m_nCountedExtraLines;
    const long long nHeight = (long long)nGroups * m_nGroupRowHeight + (long long)(nRows - nGroups) * m_nRowHeight +
                              nExtraHeight + nAllowance;
    // Virtual rows by the hundred million reach beyond what a rectangle
    // holds: the height stops where neither the bottom nor the height
    // would overflow.
    const long long nMax = (long long)INT_MAX - std::max(0LL, (long long)rect.top);
    rect.bottom = (LONG)(rect.top + std::max(0LL, std::min(nHeight, nMax)));
}

int CZaraGridCtrl::CountRows(BOOL bShownOnly)
{
    if (m_bVirtualMode) {
        m_nCountedExtraLines = 0;
        return m_nVirtualRows;
    }
    return CountRowsInRange(0, (int)ShownRows().size(), bShownOnly);
}

int CZaraGridCtrl::CountRowsInRange(int nFrom, int nTo, BOOL bShownOnly)
{
    m_nCountedExtraLines = 0;
    if (nFrom < 0 || nTo < 0)
        return 0;
    if (nFrom > nTo)
        std::swap(nFrom, nTo);
    if (m_bVirtualMode)
        return std::min(nTo, m_nVirtualRows) - std::min(nFrom, m_nVirtualRows);
    const std::vector<CZaraGridRow*>& shown = ShownRows();
    nTo = std::min(nTo, (int)shown.size());
    if (!bShownOnly)
        return std::max(0, nTo - nFrom);
    int nCount = 0;
    for (int i = nFrom; i < nTo; i++) {
        const CZaraGridRow* pRow = shown[(size_t)i];
        if (!pRow->IsVisible())
            continue;
        nCount++;
        if (pRow->GetLinesNumber() > 1)
            m_nCountedExtraLines += pRow->GetLinesNumber() - 1;
    }
    return nCount;
}

int CZaraGridCtrl::CountGroupRows(BOOL bShownOnly) const
{
    return CountGroupRowsInRange(0, (int)ShownRows().size(), bShownOnly);
}

int CZaraGridCtrl::CountGroupRowsInRange(int nFrom, int nTo, BOOL bShownOnly) const
{
    if (m_bVirtualMode || nFrom < 0 || nTo < 0)
        return 0;
    if (nFrom > nTo)
        std::swap(nFrom, nTo);
    const std::vector<CZaraGridRow*>& shown = ShownRows();
    nTo = std::min(nTo, (int)shown.size());
    int nCount = 0;
    for (int i = nFrom; i < nTo; i++) {
        const CZaraGridRow* pRow = shown[(size_t)i];
        if (pRow->IsGroup() && (!bShownOnly || pRow->IsVisible()))
            nCount++;
    }
    return nCount;
}

int CZaraGridCtrl::GetExtraRowsHeight()
{
    if (!m_bReportOption || m_bVirtualMode)
        return 0;
    // A row's own height (its description, say) over its standard one; the
    // rows are not all placed, so their heights are asked, not measured.
    int nExtra = 0;
    for (const CZaraGridRow* pRow : ShownRows()) {
        if (!pRow->IsVisible())
            continue;
        const int nStandard = pRow->IsGroup() ? m_nGroupRowHeight : m_nRowHeight;
        nExtra += std::max(0, GetRowHeightFor(pRow) - nStandard);
    }
    return nExtra;
}

BOOL CZaraGridCtrl::HasHorzScrollBarRoom() const
{
    return m_bHorzBarEnabled && (m_nHorzScrollTotal > 0 || m_bHorzBarAlways);
}

void CZaraGridCtrl::UpdateScrollBars()
{
    // The pages are those the rows keep once the bars have their room; the
    // rows area is taken as it stands before either bar (a layout pass has
    // not cut it yet, a scroll has).
    CRect rectRows = m_rectList;
    if (GetSafeHwnd() != nullptr && !m_bPrinting) {
        CRect rectClient;
        GetClientRect(rectClient);
        rectRows = GetRowsRect(nullptr, rectClient);
    }
    const int cxVert = m_bVertBarEnabled ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int cyHorz = m_bHorzBarEnabled ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
    const int nUnit = GetVertScrollUnit();
    const auto pageOf = [nUnit](int nHeight) {
        nHeight = std::max(0, nHeight);
        return nUnit == 1 ? nHeight : std::max(1, nHeight / nUnit);
    };
    const BOOL bAutoSize = m_Columns.IsAutoSize();
    const int nContent = GetRowsContentHeight();
    const int nWidth = m_Columns.GetTotalWidth();
    // Each bar's room may call for the other: two rounds settle it.
    BOOL bVert = nContent > pageOf(rectRows.Height());
    BOOL bHorz = FALSE;
    // Frozen columns as wide as the page leave nothing to scroll into.
    const auto frozenFill = [this](int nPageX) {
        return m_Columns.GetFrozenColumnCount() > 0 && nPageX > 0 && m_Columns.GetFrozenWidth() >= nPageX;
    };
    for (int nRound = 0; nRound < 2; nRound++) {
        const int nRoomX = std::max(0, (int)rectRows.Width() - (bVert && !bAutoSize ? cxVert : 0));
        bHorz = m_bHorzBarAlways || (!bAutoSize && nWidth > nRoomX && !frozenFill(nRoomX));
        bVert = nContent > pageOf(rectRows.Height() - (bHorz ? cyHorz : 0));
    }
    const int nPage = pageOf(rectRows.Height() - (bHorz ? cyHorz : 0));
    const int nPageX = std::max(0, (int)rectRows.Width() - (bVert ? cxVert : 0));
    m_nVertScrollTotal = nContent > nPage ? nContent : 0;
    const BOOL bFrozenFill = frozenFill(nPageX);
    // The frozen columns never scroll: the bar counts only what moves.
    const int cxFrozen = m_Columns.GetFrozenColumnCount() > 0 && !bFrozenFill ? m_Columns.GetFrozenWidth() : 0;
    m_nHorzScrollTotal = !bAutoSize && !bFrozenFill && nWidth > nPageX ? nWidth - cxFrozen : 0;
    // Without its vertical bar the grid stops at the totals: no position is
    // pulled back, no hook runs and neither bar is told anything.
    if (m_wndVertScrollBar.GetSafeHwnd() == nullptr)
        return;
    const int nOldOffset = m_nVertScrollOffset;
    const int nOffset =
        SnapVertScrollPos(std::max(0, std::min(m_nVertScrollOffset, std::max(0, nContent - nPage))), nPage, nContent);
    // A derived grid hears of a position the rows pulled back, as of a scroll.
    if (nOffset != nOldOffset)
        OnVertScrollChanging(nOffset, nOldOffset);
    m_nVertScrollOffset = nOffset;
    // A bar is told only what changed, and paints it with its own painting:
    // rows added one by one move the bars at every row.
    const auto give = [this](CZaraScrollBar& bar, UINT& nArrowsNow, ScrollBarLook& look, int nTotal, int nPage,
                             int nPos) {
        if (bar.GetSafeHwnd() == nullptr)
            return;
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = nTotal > 0 ? nTotal - 1 : 0;
        si.nPage = nTotal > 0 ? (UINT)nPage : 0;
        si.nPos = nPos;
        SCROLLINFO siNow = {};
        siNow.cbSize = sizeof(siNow);
        siNow.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (!bar.GetScrollInfo(&siNow, siNow.fMask) || siNow.nMin != si.nMin || siNow.nMax != si.nMax ||
            siNow.nPage != si.nPage || siNow.nPos != si.nPos) {
            // Painted again only when what the bar shows moves: a row added
            // to many leaves the thumb where it stood, and the system's
            // painting of a bar is dear. The look it had is known only
            // while it holds what it was last given here.
            const bool bKnown = look.bKnown && siNow.nMin == look.si.nMin && siNow.nMax == look.si.nMax &&
                                siNow.nPage == look.si.nPage && siNow.nPos == look.si.nPos;
            bar.SetScrollInfo(&si, FALSE);
            SCROLLBARINFO sbi = {};
            const bool bLook = !bar.IsLibraryMode() && grid_layout_impl::GetBarLook(bar, sbi);
            if (!bKnown || !bLook || !grid_layout_impl::SameBarLook(look.sbi, sbi))
                bar.Invalidate(TRUE);
            look.bKnown = bLook;
            look.si = si;
            look.sbi = sbi;
        }
        // A bar with nothing to scroll takes no clicks on its arrows.
        const UINT nArrows = nTotal > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
        if (nArrows != nArrowsNow) {
            bar.EnableScrollBar(nArrows);
            nArrowsNow = nArrows;
        }
    };
    give(m_wndVertScrollBar, m_nVertBarArrows, m_vertBarLook, m_nVertScrollTotal, nPage, m_nVertScrollOffset);
    // Without its horizontal bar the horizontal position stays as it is.
    if (m_wndHorzScrollBar.GetSafeHwnd() == nullptr)
        return;
    m_nHorzScrollOffset = bAutoSize || bFrozenFill
                              ? 0
                              : std::max(0, std::min(m_nHorzScrollOffset, std::max(0, nWidth - nPageX)));
    give(m_wndHorzScrollBar, m_nHorzBarArrows, m_horzBarLook, m_nHorzScrollTotal, nPageX - cxFrozen,
         m_nHorzScrollOffset);
}

// ---------------------------------------------------------------------------
// Rows

void CZaraGridCtrl::RebuildRows()
{
    if (m_bRowsChanged) {
        if (!m_bLayoutInProgress && (!m_lstSel.IsEmpty() || m_pSelRow != nullptr || !m_idActive.IsNull()))
            m_bSelectionDroppedOutside = TRUE;
        // A changed list drops the selection and the grouping rows. The
        // ranges name rows by the indexes they had before the change, which
        // the rows still carry until the renumbering below, while their
        // places may have moved: unmark by those indexes first.
        if (!m_bVirtualMode && !m_lstSel.IsEmpty()) {
            const auto unmark = [this](CZaraGridRow* pRow) {
                for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;) {
                    const CZaraGridRange& range = *m_lstSel.GetNext(pos);
                    if (range.IsSet() && pRow->m_nIdRow >= std::min(range.m_nTop, range.m_nBottom) &&
                        pRow->m_nIdRow <= std::max(range.m_nTop, range.m_nBottom))
                        SelectRowItems(pRow, range, FALSE, FALSE);
                }
            };
            for (CZaraGridRow* pRow : m_arrRows)
                unmark(pRow);
            for (POSITION pos = m_lstGroupRows.GetHeadPosition(); pos != nullptr;)
                unmark(m_lstGroupRows.GetNext(pos));
        }
        m_idActive = m_idLastSel = CZaraGridCellID(-1, -1);
        // The dropped selection is told to the owner, which may close the
        // grid: nothing of it is read then (the callers check the window).
        const CZaraAliveCheck alive(this, m_lifeline);
        SetCurSel(m_idActive, 0, FALSE);
        if (alive.IsGone())
            return;
        m_wndInplaceToolTip.Deactivate();
        std::vector<int> keys;
        int nGroupKeys = 0;
        CollectSortKeys(keys, nGroupKeys);
        if (keys.empty()) {
            if (m_bDisplayList) {
                for (CZaraGridRow* pRow : m_arrRows)
                    pRow->m_bInDisplayOrder = FALSE;
                for (CZaraGridRow* pRow : m_arrPlaced) {
                    NoteBandLeft(pRow->RowRect());
                    pRow->ClearRect();
                }
                m_arrPlaced.clear();
                PlaceAllRowsAgain();
                CleanUpGroups(1);
                CleanUpGroups(2);
                m_arrDisplay.clear();
                m_arrSorted.clear();
                m_bDisplayList = FALSE;
                m_nNumberedRows = 0;
                m_nTopsValid = 0;
            }
        } else if (m_bNeedFullBuild || !m_bDisplayList || keys != m_arrLastKeys || nGroupKeys != m_nLastGroupKeys ||
                   !AppendToDisplayList()) {
            for (CZaraGridRow* pRow : m_arrPlaced) {
                NoteBandLeft(pRow->RowRect());
                pRow->ClearRect();
            }
            m_arrPlaced.clear();
            PlaceAllRowsAgain();
            CleanUpGroups(1);
            m_arrDisplay.clear();
            BuildDisplayList();
        }
        m_bNeedFullBuild = FALSE;
    }
    // Renumber the rows whose place changed since the last pass.
    const std::vector<CZaraGridRow*>& shown = ShownRows();
    m_nPlaceFrom = std::min(m_nPlaceFrom, m_nNumberedRows);
    for (size_t i = m_nNumberedRows; i < shown.size(); i++)
        shown[i]->m_nIdRow = (int)i;
    m_nNumberedRows = shown.size();
    m_bRowsChanged = FALSE;
    if (!m_bLayoutAreasPending)
        PlaceRows();
}

void CZaraGridCtrl::RecalcRunningHeights()
{
    const std::vector<CZaraGridRow*>& shown = ShownRows();
    m_arrTops.resize(shown.size() + 1);
    m_arrCounts.resize(shown.size() + 1);
    if (m_nTopsValid > shown.size())
        m_nTopsValid = shown.size();
    // Rows measured again may stand elsewhere: the next pass places them.
    m_nPlaceFrom = std::min(m_nPlaceFrom, m_nTopsValid);
    if (m_nTopsValid == 0) {
        m_arrTops[0] = 0;
        m_arrCounts[0] = RunningCounts();
    }
    for (size_t i = m_nTopsValid; i < shown.size(); i++) {
        const CZaraGridRow* pRow = shown[i];
        const BOOL bVisible = pRow->IsVisible();
        const int nHeight = bVisible ? GetRowHeightFor(pRow) : 0;
        m_arrTops[i + 1] = m_arrTops[i] + nHeight;
        RunningCounts counts = m_arrCounts[i];
        if (bVisible) {
            counts.nRows++;
            if (pRow->IsGroup())
                counts.nGroups++;
            if (pRow->GetLinesNumber() > 1)
                counts.nExtraLines += pRow->GetLinesNumber() - 1;
            const int nStandard = pRow->IsGroup() ? m_nGroupRowHeight : m_nRowHeight;
            counts.nExtraHeight += std::max(0, nHeight - nStandard);
        }
        m_arrCounts[i + 1] = counts;
    }
    m_nTopsValid = shown.size();
}

void CZaraGridCtrl::ShiftRunningHeights(size_t nFrom, int nDelta)
{
    for (size_t j = nFrom; j < m_arrTops.size(); j++) {
        m_arrTops[j] += nDelta;
        m_arrCounts[j].nExtraHeight += nDelta;
    }
}

void CZaraGridCtrl::PlaceRows()
{
    if (m_bVirtualMode) {
        PlaceVirtualRows();
        UpdateMergedCellRects();
        return;
    }
    RefreshCellsLayout();
    RecalcRunningHeights();
    const std::vector<CZaraGridRow*>& shown = ShownRows();
    // Every shown row stands at its own place, in view or not: readers of a
    // row's rectangle (accessibility, hit tests, owners) see where it is.
    // Painting walks from the first visible row and stops below the clip.
    const size_t nCount = m_nRowHeight > 0 ? shown.size() : 0;
    const int nWidth = m_Columns.GetTotalWidth();
    // The rows before the first changed position stand where the last pass
    // put them, moved by the scrolls since: they are placed again only when
    // what every row's place depends on changed. A move of all rows (the
    // position pulled back, the rows area's top) they take when asked.
    const int key[] = {(int)m_nCellsLayout, (int)m_rectList.left, m_nHorzScrollOffset, nWidth, m_bFreezeGroupRows};
    size_t nFrom = std::min(m_nPlaceFrom, nCount);
    if (!CanDeferRowMoves() || !std::equal(std::begin(key), std::end(key), m_arrPlacingKey.begin(),
                                           m_arrPlacingKey.end()))
        nFrom = 0;
    m_arrPlacingKey.assign(std::begin(key), std::end(key));
    const int dyAll = (m_rectList.top - m_nPlacedAtTop) - (m_nVertScrollOffset - m_nPlacedAtOffset);
    if (nFrom > 0 && dyAll != 0) {
        m_nRowsMoved += (unsigned)dyAll;
        m_rectRowsMoved.UnionRect(m_rectRowsMoved, CRect(0, m_rectList.top, m_rectList.right, m_rectList.bottom));
    }
    m_nPlacedAtTop = m_rectList.top;
    m_nPlacedAtOffset = m_nVertScrollOffset;
    // The last pass's rows from the first changed position on: those this
    // pass does not place again lose their places.
    const auto itKept = std::partition_point(m_arrPlaced.begin(), m_arrPlaced.end(), [&](const CZaraGridRow* pRow) {
        return pRow->m_nIdRow >= 0 && (size_t)pRow->m_nIdRow < nFrom && shown[(size_t)pRow->m_nIdRow] == pRow;
    });
    std::vector<CZaraGridRow*>& placedBefore = m_arrPlacing;
    placedBefore.assign(itKept, m_arrPlaced.end());
    m_arrPlaced.erase(itKept, m_arrPlaced.end());
    if (nFrom == 0)
        m_bPlacedSolid = TRUE;
    if (++m_nLayoutPass == 0)
        m_nLayoutPass = 1;
    for (size_t i = nFrom; i < nCount; i++) {
        CZaraGridRow* pRow = shown[i];
        const int nHeight = m_arrTops[i + 1] - m_arrTops[i];
        if (nHeight <= 0)
            continue;
        const int y = m_rectList.top + m_arrTops[i] - m_nVertScrollOffset;
        // The row is placed by its cells' band; what a row adds below them
        // (a report row's description) it adds itself.
        const CRect rectBefore = pRow->GetRect();
        pRow->Repos(m_rectList.left - (IsRowFixedSideways(pRow) ? 0 : m_nHorzScrollOffset), y, nWidth,
                    std::min(nHeight, GetRowCellsHeight(pRow)));
        const CRect& rectAfter = pRow->m_rectRow;
        if (rectAfter != rectBefore)
            NoteRowMoved(rectBefore, rectAfter);
        // A row that sized its own rectangle otherwise moves the rows below
        // it: rare, so only then are their places shifted.
        if (rectAfter.IsRectEmpty())
            m_bPlacedSolid = FALSE;
        else if (rectAfter.Height() != nHeight)
            ShiftRunningHeights(i + 1, rectAfter.Height() - nHeight);
        pRow->m_nPlacedPass = m_nLayoutPass;
        m_arrPlaced.push_back(pRow);
    }
    for (CZaraGridRow* pRow : placedBefore)
        if (pRow->m_nPlacedPass != m_nLayoutPass) {
            NoteRowMoved(pRow->GetRect(), CRect());
            pRow->ClearRect();
        }
    placedBefore.clear();
    m_nPlaceFrom = nCount;
    // The first row whose bottom passes the top of the rows area.
    m_nFirstVisibleRow = -1;
    if (nCount > 0) {
        const auto itTop = std::upper_bound(m_arrTops.begin() + 1, m_arrTops.begin() + (std::ptrdiff_t)nCount + 1,
                                            m_nVertScrollOffset);
        if (itTop != m_arrTops.begin() + (std::ptrdiff_t)nCount + 1)
            m_nFirstVisibleRow = (int)(itTop - m_arrTops.begin() - 1);
    }
    if (nFrom > 0)
        TakeMovesNearView();
    m_bFilteredOut = (m_pFilter != nullptr || m_bFilterBar) && m_arrPlaced.empty();
    m_nPlacedFirst = 0;
    m_nPlacedLast = nCount;
    UpdateMergedCellRects();
}

void CZaraGridCtrl::MoveRowsLater(int dy)
{
    m_nRowsMoved += (unsigned)dy;
    m_nPlacedAtOffset -= dy;
    // The first visible row: the first placed row whose bottom passes the
    // rows area's top; placed rows stand in their order.
    m_nFirstVisibleRow = -1;
    const auto it = std::partition_point(m_arrPlaced.begin(), m_arrPlaced.end(), [this](const CZaraGridRow* pRow) {
        return pRow->GetRect().bottom <= m_rectList.top;
    });
    if (it != m_arrPlaced.end())
        m_nFirstVisibleRow = (*it)->GetRowId();
    TakeMovesNearView();
}

void CZaraGridCtrl::TakeMovesNearView()
{
    // Rows within a page of the rows area move now, cells and all: painting
    // and the cells' own drawing read where they stand.
    const int nPage = std::max(1, (int)m_rectList.Height());
    const int yAbove = m_rectList.top - nPage;
    const int yBelow = m_rectList.bottom + nPage;
    if (!m_bPlacedSolid) {
        // A row without a place stands anywhere in the order: no search.
        for (CZaraGridRow* pRow : m_arrPlaced) {
            const CRect rect = pRow->GetRect();
            if (rect.IsRectEmpty() || rect.bottom < yAbove)
                continue;
            if (rect.top > yBelow)
                break;
            pRow->MoveCellsNow();
        }
        return;
    }
    auto it = std::partition_point(m_arrPlaced.begin(), m_arrPlaced.end(),
                                   [yAbove](const CZaraGridRow* pRow) { return pRow->GetRect().bottom < yAbove; });
    for (; it != m_arrPlaced.end(); ++it) {
        (*it)->MoveCellsNow();
        if ((*it)->GetRect().top > yBelow)
            break;
    }
}

void CZaraGridCtrl::NoteRowMoved(const CRect& rectBefore, const CRect& rectAfter)
{
    // The row's band across the rows area and the row header, where it
    // stood and where it stands, as far as either is in view.
    for (const CRect* pRect : {&rectBefore, &rectAfter}) {
        const CRect band(0, std::max(pRect->top, m_rectList.top), m_rectList.right,
                         std::min(pRect->bottom, m_rectList.bottom));
        if (!pRect->IsRectEmpty() && !band.IsRectEmpty())
            m_rectRowsMoved.UnionRect(m_rectRowsMoved, band);
    }
}

void CZaraGridCtrl::RefreshCellsLayout()
{
    // What a row's cells are placed by, besides the row's own place and
    // level (ReposItems reads the same).
    std::vector<int>& layout = m_arrCellsLayoutNext;
    const int nColumns = m_Columns.GetColumnCount(TRUE);
    layout.assign((size_t)nColumns + 1, -1);
    const int nVisible = std::max(0, m_Columns.GetColumnOrderArray(layout.data(), (int)layout.size()));
    const size_t nOrder = (size_t)std::min(nVisible, nColumns + 1);
    layout.resize(nOrder);
    for (size_t nPos = 0; nPos < nOrder; nPos++)
        layout.push_back(m_Columns.GetColumnWidth(layout[nPos]));
    const int nFrozen = m_Columns.GetFrozenColumnCount();
    const int values[] = {nVisible,
                          GetTreeColumnPos(),
                          GetLeftMarginWidth(),
                          GetGroupIndentWidth(),
                          m_nBaseHeight,
                          GetRowHeight(),
                          HasCheckBoxes(),
                          nFrozen,
                          nFrozen > 0 ? m_nHorzScrollOffset : 0};
    layout.insert(layout.end(), std::begin(values), std::end(values));
    if (layout != m_arrCellsLayout) {
        m_arrCellsLayout.swap(layout);
        if (++m_nCellsLayout == 0)
            m_nCellsLayout = 1;
    }
}

void CZaraGridCtrl::PlaceRowAgain(const CZaraGridRow* pRow)
{
    if (pRow != nullptr && pRow->m_nIdRow >= 0 && (size_t)pRow->m_nIdRow < m_nPlaceFrom)
        m_nPlaceFrom = (size_t)pRow->m_nIdRow;
}

void CZaraGridCtrl::ForgetPlacedRow(const CZaraGridRow* pRow)
{
    const auto itGone = std::remove(m_arrPlaced.begin(), m_arrPlaced.end(), pRow);
    if (itGone != m_arrPlaced.end() && pRow != nullptr)
        NoteBandLeft(pRow->RowRect());
    m_arrPlaced.erase(itGone, m_arrPlaced.end());
    PlaceAllRowsAgain();
}

void CZaraGridCtrl::InvalidatePendingBands()
{
    // Bands waiting for the next pass stand in window coordinates: handed to
    // the window system before pixels move, they move with them.
    if (GetSafeHwnd() != nullptr) {
        if (!m_rectBandsLeft.IsRectEmpty())
            InvalidateRect(m_rectBandsLeft, TRUE);
        if (!m_rectRowsMoved.IsRectEmpty())
            InvalidateRect(m_rectRowsMoved, TRUE);
    }
    m_rectBandsLeft.SetRectEmpty();
    m_rectRowsMoved.SetRectEmpty();
}

void CZaraGridCtrl::NoteBandLeft(const CRect& rectRow)
{
    if (GetSafeHwnd() == nullptr || rectRow.IsRectEmpty())
        return;
    // Across the rows area and the row header, as far as it is in view.
    const CRect band(0, std::max(rectRow.top, m_rectList.top), m_rectList.right,
                     std::min(rectRow.bottom, m_rectList.bottom));
    if (!band.IsRectEmpty())
        m_rectBandsLeft.UnionRect(m_rectBandsLeft, band);
}

void CZaraGridCtrl::RepositionRows(int dx, int dy)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_wndInplaceToolTip.Deactivate();
    if (m_bVirtualMode) {
        // The rows in view stand where their indexes put them; those the
        // scroll brings into view are built there.
        PlaceVirtualRows();
        UpdateMergedCellRects();
        return;
    }
    // Up or down every placed row moves by the same delta: a row far from
    // view takes it when it is next asked where it stands, so a scroll
    // costs what the rows near view cost.
    if (dx == 0 && m_bPlacedSolid && CanDeferRowMoves()) {
        MoveRowsLater(dy);
        UpdateMergedCellRects();
        return;
    }
    m_nPlacedAtOffset -= dy;
    m_nFirstVisibleRow = -1;
    for (CZaraGridRow* pRow : m_arrPlaced) {
        pRow->Shift(IsRowFixedSideways(pRow) ? 0 : dx, dy);
        if (pRow->GetRect().bottom > m_rectList.top &&
            (m_nFirstVisibleRow < 0 || pRow->GetRowId() < m_nFirstVisibleRow))
            m_nFirstVisibleRow = pRow->GetRowId();
    }
    UpdateMergedCellRects();
}

// ---------------------------------------------------------------------------
// Hit tests

CZaraGridRow* CZaraGridCtrl::HitTest(CPoint point, CZaraGridCellID* pCellID, CZaraGridItem** ppCell, int* pnArea,
                                     BOOL bAnywhere)
{
    if (pCellID != nullptr)
        *pCellID = CZaraGridCellID(-1, -1);
    if (ppCell != nullptr)
        *ppCell = nullptr;
    if (pnArea != nullptr)
        *pnArea = -1;
    // Anywhere: a row cut by the rows area's edge is found beyond it too.
    if (!bAnywhere && !m_rectList.PtInRect(point))
        return nullptr;
    CZaraGridItem* pItem = nullptr;
    CZaraGridRow* pFound = nullptr;
    int nArea = -1;
    int nColumn = -1;
    if (m_bVirtualMode) {
        // The row from the geometry; the built row tells the part.
        const CZaraGridCellID id = HitTestVirtualRow(point);
        pFound = GetVirtualRow(id.m_nRow);
        if (pFound == nullptr)
            return nullptr;
        if (pFound->HitTest(point, &nColumn, &pItem, &nArea) == nullptr)
            nArea = -1;
    } else {
        const std::vector<CZaraGridRow*>& shown = ShownRows();
        // Without a first visible row known the walk starts at the head.
        const size_t nFirst = m_nFirstVisibleRow >= 0 ? (size_t)m_nFirstVisibleRow : 0;
        // Below the rows area the walk tries two rows more and stops.
        int nBelow = 0;
        for (size_t i = nFirst; i < shown.size() && pFound == nullptr; i++) {
            CZaraGridRow* pRow = shown[i];
            const CRect rect = pRow->GetRect();
            if (rect.IsRectEmpty()) {
                if (i >= m_nPlacedLast)
                    break;
                continue;
            }
            if (rect.top > point.y || (rect.top >= m_rectList.bottom && ++nBelow > 2))
                break;
            if (point.y < rect.bottom) {
                // Left or right of the row's columns nothing is hit.
                if (pRow->HitTest(point, &nColumn, &pItem, &nArea) == nullptr)
                    return nullptr;
                pFound = pRow;
            }
        }
        if (pFound == nullptr)
            return nullptr;
    }
    if (pCellID != nullptr)
        *pCellID = CZaraGridCellID(pFound->GetRowId(), pFound->IsAutoGroup() ? -1 : nColumn);
    if (ppCell != nullptr)
        *ppCell = pItem;
    if (pnArea != nullptr)
        *pnArea = nArea;
    return pFound;
}

int CZaraGridCtrl::GetGroupByBoxItemRect(int nIndex, CRect& rect, CDC* pDC)
{
    rect.SetRectEmpty();
    if (!m_bGroupByBox || GetSafeHwnd() == nullptr)
        return -1;
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectBox = rectClient;
    rectBox.bottom = std::min(rectClient.top + m_nGroupByBoxHeight, rectClient.bottom);
    CClientDC dcClient(this);
    CDC* pMeasure = pDC != nullptr ? pDC : &dcClient;
    CFont* pOld = pDC == nullptr ? SelectGridFont(pMeasure) : nullptr;
    // One height for painting and hit tests: the base row height + margin.
    const int nMargin = DpiScaleValue(3);
    const int nHeight = m_nBaseHeight + nMargin;
    int x = rectBox.left + DpiScaleValue(9);
    int y = rectBox.top + DpiScaleValue(7);
    int nFound = -1;
    int nValid = 0;
    for (int nLevel = 0; nLevel < m_Columns.GetGroupColumnCount(); nLevel++) {
        const int nColumn = m_Columns.GetGroupColumn(nLevel);
        if (nColumn >= 0 && nColumn < GetColumnCount()) {
            const int nWidth = pMeasure->GetTextExtent(GetColumnName(nColumn)).cx + DpiScaleValue(49) + nMargin;
            const CRect rectItem(x, y, std::min(x + nWidth, (int)rectBox.right),
                                 std::min(y + nHeight, (int)rectBox.bottom));
            if (nValid++ == nIndex) {
                rect = rectItem;
                nFound = nColumn;
                break;
            }
            x += nWidth;
        }
        x += DpiScaleValue(4);
        y += DpiScaleValue(10);
    }
    if (pOld != nullptr)
        pMeasure->SelectObject(pOld);
    return nFound;
}

int CZaraGridCtrl::HitTestGroupByBox(CPoint pt, CRect* pRect)
{
    if (!m_bGroupByBox)
        return -1;
    CRect rect;
    for (int i = 0;; i++) {
        const int nColumn = GetGroupByBoxItemRect(i, rect);
        if (nColumn < 0)
            return -1;
        if (rect.PtInRect(pt)) {
            if (pRect != nullptr)
                *pRect = rect;
            return nColumn;
        }
    }
}

int CZaraGridCtrl::GetGroupByBoxDropIndex(CPoint pt, CPoint* pMarker)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectBox = rectClient;
    rectBox.bottom = std::min(rectClient.top + m_nGroupByBoxHeight, rectClient.bottom);
    rectBox.left += DpiScaleValue(9);
    rectBox.top += DpiScaleValue(7);
    if (!m_bGroupByBox || !rectBox.PtInRect(pt))
        return -1;
    CPoint ptMarker(rectBox.left, (rectBox.top + rectBox.bottom - DpiScaleValue(7)) / 2);
    const int nCount = m_Columns.GetGroupColumnCount();
    int nIndex = 0;
    BOOL bFirst = TRUE;
    for (; nIndex < nCount; nIndex++) {
        CRect rect;
        if (GetGroupByBoxItemRect(nIndex, rect) < 0)
            continue;
        if (bFirst)
            ptMarker = CPoint(rect.left, rect.CenterPoint().y);
        bFirst = FALSE;
        if (pt.x <= (rect.left + rect.right) / 2)
            break;
        ptMarker = CPoint(rect.right, rect.CenterPoint().y);
    }
    if (pMarker != nullptr)
        *pMarker = ptMarker;
    return nIndex;
}
