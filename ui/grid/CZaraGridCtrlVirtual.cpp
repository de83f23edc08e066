// Virtual mode: the grid knows only how many rows there are and builds a
// row, with its cells, from display-information requests when painting,
// hit testing, the keyboard or the selection needs it. Built rows stay in
// the page cache; all rows have one height, so places and hit tests come
// from the index alone.
#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"
#include "COleException.h"

#include <algorithm>
#include <climits>

namespace grid_virtual_impl {

// The one request record of the program; its value is freed at exit.
struct DispInfoHolder {
    DispInfoHolder()
    {
        ZeroMemory(&info, sizeof(info));
        VariantInit(&info.value);
    }
    ~DispInfoHolder() { VariantClear(&info.value); }
    DispInfoHolder(const DispInfoHolder&) = delete;
    DispInfoHolder& operator=(const DispInfoHolder&) = delete;
    GridDispInfo info;
};

// The value types a virtual cell takes; anything else shows as empty.
bool IsSupportedType(VARTYPE vt)
{
    switch (vt) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_BOOL:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
        return true;
    default:
        return false;
    }
}

// The record's answer into a new cell of no row yet.
void FillVirtualItem(CZaraGridItem* pItem, const GridDispInfo* pInfo)
{
    // Still without a row: nothing here reaches the grid.
    pItem->OnEndEdit();
    // Init leaves the value but takes the text for formatted: it runs first.
    pItem->Init();
    // The record's value whatever type the cell's kind starts with.
    pItem->EmptyValue(FALSE);
    if (IsSupportedType(pInfo->value.vt))
        pItem->SetValue(pInfo->value, FALSE);
    // The flags follow the value (a boolean cell gets its list).
    pItem->InitFlags();
    pItem->SetColumnId(pInfo->column);
    pItem->SetData(pInfo->data);
    pItem->SetBackgroundColor(pInfo->background, FALSE);
    pItem->SetTextColor(pInfo->textColor, FALSE);
    pItem->SetImage(pInfo->image, FALSE);
}

}  // namespace grid_virtual_impl

GridDispInfo& CZaraGridCtrl::GetDispInfoRecord()
{
    static grid_virtual_impl::DispInfoHolder holder;
    return holder.info;
}

void CZaraGridCtrl::EnableVirtualMode(PFNGRIDDISPINFOCALLBACK pfnCallback, LPARAM lParam)
{
    CZaraGridThreadRule::Check(this, __func__);
    // Emptying the rows drops the selection, told to the owner, which may
    // close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    if (!m_bVirtualMode)
        RemoveAll();
    if (alive.IsGone())
        return;
    m_pfnDispInfoCallback = pfnCallback;
    m_lDispInfoParam = lParam;
    m_VirtualCache.SetFreeRowHandler([this](CZaraGridRow* pRow) { OnVirtualRowFreed(pRow); });
    m_bVirtualMode = TRUE;
    SetVirtualRowCount(0);
}

void CZaraGridCtrl::DisableVirtualMode()
{
    CZaraGridThreadRule::Check(this, __func__);
    if (!m_bVirtualMode)
        return;
    // Emptying the cache drops the selection, told to the owner, which may
    // close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    SetVirtualRowCount(0, FALSE);
    if (alive.IsGone())
        return;
    m_bVirtualMode = FALSE;
    m_pfnDispInfoCallback = nullptr;
    m_lDispInfoParam = 0;
    RemoveAll();
}

void CZaraGridCtrl::SetVirtualRowCount(int nRows, BOOL bRecalcLayout)
{
    CZaraGridThreadRule::Check(this, __func__);
    if (!m_bVirtualMode)
        return;
    // The end of an edit and the dropped selection go to the owner, which
    // may close the grid: nothing is counted then.
    const CZaraAliveCheck alive(this, m_lifeline);
    EndEditItem(FALSE);
    if (alive.IsGone())
        return;
    m_idActive = m_idLastSel = CZaraGridCellID(-1, -1);
    SetCurSel(m_idActive, 0, FALSE);
    if (alive.IsGone())
        return;
    DeleteRanges(FALSE, FALSE);
    if (!m_VirtualCache.CleanUp())
        return;
    m_nVirtualRows = std::max(0, nRows);
    m_nVertScrollOffset = 0;
    m_nFirstVisibleRow = -1;
    m_nPlacedFirst = m_nPlacedLast = 0;
    m_bRowsChanged = TRUE;
    if (bRecalcLayout && GetSafeHwnd() != nullptr)
        AdjustLayout();
}

void CZaraGridCtrl::OnVirtualRowFreed(CZaraGridRow* pRow)
{
    // An editor open in a row that goes is closed without its text, as the
    // grid closes any edit: the owner hears of the end, the mouse is let go.
    // A cell's end of edit may close the grid; the cache learns it through
    // its own lifeline.
    if (pRow != nullptr && pRow->IsInPlaceEditing()) {
        const CZaraAliveCheck alive(this, m_lifeline);
        EndRowEdit(pRow, FALSE, FALSE);
        if (alive.IsGone())
            return;
    }
    if (m_pAccFocusRow == pRow) {
        m_pAccFocusRow = nullptr;
        m_pAccFocusItem = nullptr;
    }
}

CZaraGridRow* CZaraGridCtrl::GetEditRow() const
{
    if (!m_bVirtualMode)
        return m_pSelRow;
    CZaraGridRow* pEditing = nullptr;
    m_VirtualCache.ForEachRow([&pEditing](int, CZaraGridRow* pRow) {
        if (pEditing == nullptr && pRow->IsInPlaceEditing())
            pEditing = pRow;
    });
    return pEditing;
}

BOOL CZaraGridCtrl::RequestDisplayInfo(GridDispInfo* pInfo)
{
    if (pInfo == nullptr)
        return FALSE;
    const HRESULT hr = VariantClear(&pInfo->value);
    // A value that cannot be freed is dropped all the same: the record is
    // shared by every virtual grid, and each request starts clean.
    if (FAILED(hr))
        VariantInit(&pInfo->value);
    pInfo->data = 0;
    pInfo->image = -1;
    pInfo->background = (COLORREF)-1;
    pInfo->textColor = (COLORREF)-1;
    ZeroMemory(&pInfo->font, sizeof(pInfo->font));
    if (FAILED(hr))
        AfxThrowOleException(hr);
    if (m_pfnDispInfoCallback != nullptr)
        return m_pfnDispInfoCallback(pInfo, m_lDispInfoParam);
    CWnd* pOwner = GetNotifyOwner();
    if (pOwner == nullptr || !::IsWindow(pOwner->GetSafeHwnd()))
        return FALSE;
    pInfo->hdr.hwndFrom = GetSafeHwnd();
    pInfo->hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    pInfo->hdr.code = (UINT)GRID_NOTIFY_GETDISPINFO;
    return pOwner->SendMessage(WM_NOTIFY, (WPARAM)pInfo->hdr.idFrom, (LPARAM)pInfo) != 0;
}

CZaraGridRow* CZaraGridCtrl::CreateVirtualRow(GridDispInfo* pInfo)
{
    CZaraGridRow* pRow = CreateEmptyRow();
    if (pRow == nullptr)
        return nullptr;
    BindRow(pRow);
    pRow->m_nIdRow = pInfo->row;
    pRow->SetData(pInfo->data);
    return pRow;
}

CZaraGridItem* CZaraGridCtrl::CreateVirtualItem(GridDispInfo* pInfo)
{
    CZaraGridItem* pItem = CreateItem(pInfo->row, pInfo->column);
    if (pItem == nullptr)
        return nullptr;
    try {
        grid_virtual_impl::FillVirtualItem(pItem, pInfo);
    } catch (...) {
        delete pItem;  // nobody's yet
        throw;
    }
    return pItem;
}

CZaraGridRow* CZaraGridCtrl::CreateVirtualRowAt(int nRow)
{
    if (!m_bVirtualMode)
        return nullptr;
    GridDispInfo& info = GetDispInfoRecord();
    info.row = nRow;
    info.column = -1;
    // The application's answer may close the grid: no row is made then,
    // and the one begun goes (it is nobody's yet).
    const CZaraAliveCheck alive(this, m_lifeline);
    if (!RequestDisplayInfo(&info) || alive.IsGone())
        return nullptr;
    CZaraGridRow* pRow = CreateVirtualRow(&info);
    if (pRow == nullptr)
        return nullptr;
    // An answer the record cannot take, or a cell that fails as it is
    // made, throws: the row begun goes with its cells.
    try {
        for (int c = 0; c < GetColumnCount(); c++) {
            info.row = nRow;
            info.column = c;
            const BOOL bAnswered = RequestDisplayInfo(&info);
            if (alive.IsGone()) {
                delete pRow;
                return nullptr;
            }
            if (!bAnswered)
                break;
            // A new cell's own end of edit (an application's override) may
            // close the grid: the row begun and the cell go.
            CZaraGridItem* pItem = CreateVirtualItem(&info);
            if (alive.IsGone()) {
                delete pItem;
                delete pRow;
                return nullptr;
            }
            if (pItem == nullptr)
                continue;
            pRow->AddItem(pItem);  // binds it; its column is its place
            pItem->GetDisplayText();
        }
    } catch (...) {
        delete pRow;
        throw;
    }
    pRow->m_nIdRow = nRow;
    if (m_bPrinting) {
        // On paper, under the page's rows from the job's offsets.
        const GridPrintState& s = m_PrintState;
        const long long y = (long long)s.rectRows.top + (long long)nRow * s.nRowHeight - s.nOffsetY - 1;
        m_PrintState.nRowCounter = nRow;
        pRow->Repos(s.rectRows.left - s.nOffsetX, (int)std::max<long long>(INT_MIN / 2, std::min<long long>(y, INT_MAX / 2)),
                    std::max(0, s.rectRows.Width()), s.nRowHeight);
        return pRow;
    }
    const CRect rect = GetVirtualRowRect(nRow);
    const int nWidth = m_Columns.GetTotalWidth();
    const int y = (int)std::max<long long>(INT_MIN / 2, (long long)m_rectList.top + (long long)nRow * m_nRowHeight -
                                                            GetVertScrollPixels() - 1);
    pRow->Repos(rect.IsRectEmpty() ? m_rectList.left - m_nHorzScrollOffset : rect.left, y, nWidth, m_nRowHeight);
    return pRow;
}

CZaraGridRow* CZaraGridCtrl::GetVirtualRow(int nRow)
{
    if (!m_bVirtualMode || nRow < 0 || nRow >= m_nVirtualRows)
        return nullptr;
    if (CZaraGridRow* pRow = m_VirtualCache.GetCachedRow(nRow))
        return pRow;
    CZaraGridRow* pRow = CreateVirtualRowAt(nRow);
    if (pRow == nullptr)
        return nullptr;
    // Making room may end an edit, whose notice may close the grid.
    const CZaraAliveCheck alive(this, m_lifeline);
    const BOOL bAdded = m_VirtualCache.AddCachedRow(nRow, pRow);
    if (alive.IsGone())
        return nullptr;
    if (!bAdded) {
        delete pRow;
        return nullptr;
    }
    // Making room may end an edit in a row that goes, and the owner may
    // answer that by emptying the cache: the new row may be gone with it.
    // The caller's index is from before that, so there is no row to give.
    if (!m_bVirtualMode || m_VirtualCache.FindCachedRow(nRow) != pRow)
        return nullptr;
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != nullptr;) {
        const CZaraGridRange* pRange = m_lstSel.GetNext(pos);
        if (nRow >= std::min(pRange->m_nTop, pRange->m_nBottom) && nRow <= std::max(pRange->m_nTop, pRange->m_nBottom))
            SelectRowItems(pRow, *pRange, TRUE, FALSE);
    }
    return pRow;
}

CRect CZaraGridCtrl::GetVirtualRowRect(int nRow) const
{
    if (nRow < 0 || nRow >= m_nVirtualRows || m_nRowHeight <= 0)
        return CRect();
    const long long top = (long long)m_rectList.top + (long long)nRow * m_nRowHeight - GetVertScrollPixels() - 1;
    if (top < INT_MIN / 2 || top > INT_MAX / 2)
        return CRect();
    const int left = m_rectList.left - m_nHorzScrollOffset;
    return CRect(left, (int)top, left + m_Columns.GetTotalWidth(), (int)top + m_nRowHeight);
}

CZaraGridCellID CZaraGridCtrl::HitTestVirtualRow(CPoint pt, int* pnArea) const
{
    if (pnArea != nullptr)
        *pnArea = 1;
    if (m_nRowHeight <= 0)
        return CZaraGridCellID(-1, -1);
    const long long sum = (long long)pt.y + GetVertScrollPixels() - m_rectList.top + 1;
    const long long row = sum < 0 ? -1 : sum / m_nRowHeight;
    if (row < 0 || row >= m_nVirtualRows || !GetVirtualRowRect((int)row).PtInRect(pt))
        return CZaraGridCellID(-1, -1);
    const int nRow = (int)row;
    std::vector<int> order((size_t)GetColumnCount() + 1, -1);
    const int nVisible = m_Columns.GetColumnOrderArray(order.data(), (int)order.size());
    int x0 = m_rectList.left - m_nHorzScrollOffset;
    const int nTreePos = GetTreeColumnPos();
    for (int nPos = 0; nPos < nVisible; nPos++) {
        const int c = order[(size_t)nPos];
        int w = m_Columns.GetColumnWidth(c);
        if (nPos == nTreePos) {
            w += GetLeftMarginWidth() + GetGroupIndentWidth();
            if (pt.x >= x0 && pt.x < x0 + GetLeftMarginWidth())
                return CZaraGridCellID(nRow, -1);
        }
        if (pt.x >= x0 && pt.x < x0 + w) {
            if (pnArea != nullptr)
                *pnArea = 2;
            return CZaraGridCellID(nRow, c);
        }
        x0 += w;
    }
    return CZaraGridCellID(nRow, -1);
}

void CZaraGridCtrl::PlaceVirtualRows()
{
    m_nFirstVisibleRow = -1;
    m_nPlacedFirst = m_nPlacedLast = 0;
    m_bFilteredOut = FALSE;
    if (m_nRowHeight <= 0 || m_rectList.IsRectEmpty() || m_nVirtualRows <= 0)
        return;
    const long long h = m_nRowHeight;
    const long long first = (GetVertScrollPixels() + 1) / h;
    const long long end = ((long long)m_rectList.Height() + GetVertScrollPixels() + 1 + h - 1) / h;
    const int nFirst = (int)std::min<long long>(first, m_nVirtualRows);
    const int nEnd = (int)std::min<long long>(end, m_nVirtualRows);
    // The rows in view are built first: building may trim the cache, and
    // only the rows it keeps are placed below.
    for (int i = nFirst; i < nEnd; i++)
        if (GetVirtualRow(i) != nullptr && m_nFirstVisibleRow < 0)
            m_nFirstVisibleRow = i;
    // Every built row stands where its index now puts it, in view or not:
    // the selection frame and the invalidated ranges read the rectangles
    // of rows scrolled away too.
    const int nLeft = m_rectList.left - m_nHorzScrollOffset;
    const int nWidth = m_Columns.GetTotalWidth();
    const long long nOrigin = (long long)m_rectList.top - GetVertScrollPixels() - 1;
    m_VirtualCache.ForEachRow([&](int nIndex, CZaraGridRow* pRow) {
        const long long y = nOrigin + (long long)nIndex * h;
        pRow->m_nIdRow = nIndex;
        pRow->Repos(nLeft, (int)std::max<long long>(INT_MIN / 2, std::min<long long>(y, INT_MAX / 2)), nWidth,
                    m_nRowHeight);
    });
    m_nPlacedFirst = (size_t)nFirst;
    m_nPlacedLast = (size_t)nEnd;
}
