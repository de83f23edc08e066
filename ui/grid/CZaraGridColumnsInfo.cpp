/*
 * Holds the grid's column records and what refers to them by index: display order, sort
 * directions, sort priority and grouping. An empty order array means index order, and the walks
 * over the display order go through Next and skip hidden columns. Stored widths are unzoomed;
 * RecalcColumnWidths turns them into the total and, with automatic sizing, into widths that fill
 * the available room. Inserting a column shifts the indices in all four lists, and deleting the
 * columns empties them. GetState and SetState copy this arrangement out and back in.
 */
#include "CZaraGridColumnsInfo.h"

#include "CZaraGridCtrl.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

CZaraGridColumnsInfo::CZaraGridColumnsInfo()
    : m_mapSortColumn(10), m_lstGroupingColumns(10), m_bHeaderCheckBox(FALSE), m_nHeaderCheckState(0),
      m_bAutoSize(FALSE), m_nTotalWidth(0), m_bMultipleSort(FALSE), m_nFrozenColumns(-1), m_nFrozenWidth(0),
      m_nHighlightedColumn(-1), m_nHighlightedColumnBtn(-1), m_pWndList(nullptr)
{
}

CZaraGridColumnsInfo::~CZaraGridColumnsInfo()
{
    m_pWndList = nullptr;  // the grid is going: nothing to tell
    DeleteAllColumns();
}

// ---------------------------------------------------------------------------
// Records

int CZaraGridColumnsInfo::InsertColumn(int nPos, LPCTSTR lpszColumn, int nWidth, int iImage,
                                       BOOL bHideNameWithImage)
{
    // A position equal to the count appends; anything outside 0 to the count is refused with -1
    // before a record is made.
    if (nPos < 0 || nPos > m_arrColumns.GetSize())
        return -1;
    CZaraGridColumnsItem* pColumn =
        new CZaraGridColumnsItem(lpszColumn != nullptr ? lpszColumn : L"", nWidth, iImage, bHideNameWithImage);
    if (nPos == m_arrColumns.GetSize())
        m_arrColumns.Add(pColumn);
    else
        m_arrColumns.InsertAt(nPos, pColumn);
    // Runs after the record is in the array, since the renumbering counts on the new size.
    // OnColumnsChanged is not called on this path.
    OnColumnInserted(nPos);
    return nPos;
}

// Renumbers the lists that name columns by index after a record was inserted at nPos. With three
// old columns, sorting on 1 and 2 and an insertion at 1, the loop moves 2 to 3 first and then 1 to
// 2.
void CZaraGridColumnsInfo::OnColumnInserted(int nPos)
{
    // Downwards, so that no entry overwrites one not yet moved.
    for (int k = (int)m_arrColumns.GetSize() - 2; k >= nPos; k--) {
        int nState = 0;
        if (m_mapSortColumn.Lookup(k, nState)) {
            m_mapSortColumn.RemoveKey(k);
            m_mapSortColumn.SetAt(k + 1, nState);
        }
    }
    for (POSITION pos = m_lstGroupingColumns.GetHeadPosition(); pos != nullptr;) {
        int& nColumn = m_lstGroupingColumns.GetNext(pos);
        if (nColumn >= nPos)
            nColumn++;
    }
    // The priority names columns too: left alone it would name other ones.
    for (INT_PTR i = 0; i < m_arrSortPriority.GetSize(); i++)
        if (m_arrSortPriority[i] >= nPos)
            m_arrSortPriority[i]++;
    // An explicit order gets the new column at its end: order 2, 0, 1 with an insertion at 1
    // becomes 3, 0, 2, 1. An empty order stays empty, as index order already includes the new
    // column.
    if (m_arrColumnOrder.GetSize() > 0) {
        for (INT_PTR i = 0; i < m_arrColumnOrder.GetSize(); i++)
            if (m_arrColumnOrder[i] >= nPos)
                m_arrColumnOrder[i]++;
        m_arrColumnOrder.Add(nPos);
    }
}

// The lists are emptied together with the records, because an index left in them would name a
// column that no longer exists. The grid is told last, when everything is consistent.
void CZaraGridColumnsInfo::DeleteAllColumns()
{
    for (INT_PTR i = m_arrColumns.GetSize() - 1; i >= 0; i--)
        delete m_arrColumns[i];
    m_arrColumns.RemoveAll();
    m_mapSortColumn.RemoveAll();
    m_lstGroupingColumns.RemoveAll();
    m_arrColumnOrder.RemoveAll();
    m_arrSortPriority.RemoveAll();
    OnColumnsChanged();
}

int CZaraGridColumnsInfo::GetColumnCount(BOOL bVisibleOnly) const
{
    if (!bVisibleOnly)
        return (int)m_arrColumns.GetSize();
    int n = 0;
    for (INT_PTR i = 0; i < m_arrColumns.GetSize(); i++)
        if (m_arrColumns[i]->m_bVisible)
            n++;
    return n;
}

// The record owns its filter edit. The window is destroyed before the object is deleted, while the
// derived class can still handle its messages.
CZaraGridColumnsItem::~CZaraGridColumnsItem()
{
    if (m_pFilterEdit == nullptr)
        return;
    if (m_pFilterEdit->GetSafeHwnd() != nullptr)
        m_pFilterEdit->DestroyWindow();
    delete m_pFilterEdit;
}

CString CZaraGridColumnsInfo::GetColumnName(int nColumn) const
{
    // An index without a record is tolerated throughout: the getters answer with a neutral value,
    // here an empty string, and the setters return FALSE.
    const CZaraGridColumnsItem* p = Column(nColumn);
    return p != nullptr ? p->m_strName : CString();
}

CWnd* CZaraGridColumnsInfo::GetFilterEdit(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    return p != nullptr ? p->m_pFilterEdit : nullptr;
}

// Takes ownership of pEdit in every case: without a column it is deleted at once, otherwise it
// replaces the old edit, which is destroyed. Setting the same pointer again leaves the edit alive.
void CZaraGridColumnsInfo::SetFilterEdit(int nColumn, CWnd* pEdit)
{
    CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr) {
        delete pEdit;
        return;
    }
    if (p->m_pFilterEdit != nullptr && p->m_pFilterEdit != pEdit) {
        if (p->m_pFilterEdit->GetSafeHwnd() != nullptr)
            p->m_pFilterEdit->DestroyWindow();
        delete p->m_pFilterEdit;
    }
    p->m_pFilterEdit = pEdit;
}

BOOL CZaraGridColumnsInfo::GetColumnTextHidden(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    return p != nullptr ? p->m_bHideName : FALSE;
}

int CZaraGridColumnsInfo::GetColumnAlign(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    return p != nullptr ? p->m_nAlign : 0;
}

BOOL CZaraGridColumnsInfo::SetColumnAlign(int nColumn, int nAlign)
{
    CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr)
        return FALSE;
    p->m_nAlign = nAlign;
    return TRUE;
}

BOOL CZaraGridColumnsInfo::SetHeaderAlign(int nColumn, int nAlign)
{
    CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr)
        return FALSE;
    p->m_nHeaderAlign = nAlign;
    return TRUE;
}

int CZaraGridColumnsInfo::GetHeaderAlign(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    return p != nullptr ? p->m_nHeaderAlign : 0;
}

BOOL CZaraGridColumnsInfo::GetHeaderMultiLine(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    return p != nullptr ? p->m_bMultiLineHeader : FALSE;
}

BOOL CZaraGridColumnsInfo::IsHeaderTextTruncated(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    return p != nullptr ? p->m_bTextTruncated : FALSE;
}

BOOL CZaraGridColumnsInfo::SetHeaderTextTruncated(int nColumn, BOOL bTruncated)
{
    CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr)
        return FALSE;
    p->m_bTextTruncated = bTruncated;
    return TRUE;
}

BOOL CZaraGridColumnsInfo::IsPreviewAnchor(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    return p != nullptr ? p->m_bPreviewAnchor : FALSE;
}

BOOL CZaraGridColumnsInfo::SetPreviewAnchor(int nColumn, BOOL bAnchor)
{
    CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr)
        return FALSE;
    p->m_bPreviewAnchor = bAnchor;
    return TRUE;
}

int CZaraGridColumnsInfo::GetColumnImage(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    return p != nullptr ? p->m_iImage : -1;
}

BOOL CZaraGridColumnsInfo::IsColumnLocked(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    // A missing column counts as locked, so callers don't try to resize it.
    return p != nullptr ? p->m_bLocked : TRUE;
}

BOOL CZaraGridColumnsInfo::SetColumnLocked(int nColumn, BOOL bLock)
{
    CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr)
        return FALSE;
    p->m_bLocked = bLock;
    return TRUE;
}

BOOL CZaraGridColumnsInfo::IsColumnVisible(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    return p != nullptr ? p->m_bVisible : FALSE;
}

// Shows or hides a column and keeps an explicit display order in step: a shown column goes to the
// end, a hidden one is taken out. With no explicit order the column simply reappears at its index.
// The grid is told even if the state stays the same.
BOOL CZaraGridColumnsInfo::SetColumnVisible(int nColumn, BOOL bVisible)
{
    CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr)
        return FALSE;
    // Made exactly TRUE or FALSE, since the comparison below would take another nonzero value for
    // a change.
    bVisible = bVisible ? TRUE : FALSE;
    if (p->m_bVisible != bVisible) {
        p->m_bVisible = bVisible;
        if (m_arrColumnOrder.GetSize() > 0) {
            if (bVisible) {
                m_arrColumnOrder.Add(nColumn);
            } else {
                // Runs backwards because RemoveAt moves the later entries down.
                for (INT_PTR i = m_arrColumnOrder.GetSize() - 1; i >= 0; i--)
                    if (m_arrColumnOrder[i] == nColumn)
                        m_arrColumnOrder.RemoveAt(i);
            }
        }
    }
    OnColumnsChanged();
    return TRUE;
}

// ---------------------------------------------------------------------------
// Display order

int CZaraGridColumnsInfo::Next(int& nPos) const
{
    // nPos is a cursor for a walk, not a display position: it starts at 0 and is advanced past the
    // column returned, and -1 ends the walk. An explicit order is returned as it stands and may
    // name hidden columns, for instance after SetState, so callers test the visibility themselves.
    if (m_arrColumnOrder.GetSize() > 0)
        return nPos < m_arrColumnOrder.GetSize() ? m_arrColumnOrder[nPos++] : -1;
    while (nPos < m_arrColumns.GetSize()) {
        const int nColumn = nPos++;
        if (m_arrColumns[nColumn]->m_bVisible)
            return nColumn;
    }
    return -1;
}

// Counts the visible columns that come before this one. With columns 0 to 3 in index order and
// column 1 hidden, column 3 is at position 2; a hidden or missing column has no position and gives
// -1.
int CZaraGridColumnsInfo::GetColumnPos(int nColumn) const
{
    if (!IsColumnVisible(nColumn))
        return -1;
    int nDisplay = 0;
    for (int nPos = 0; nPos < End();) {
        const int c = Next(nPos);
        if (c < 0)
            break;
        if (!IsColumnVisible(c))
            continue;
        if (c == nColumn)
            return nDisplay;
        nDisplay++;
    }
    return -1;
}

// The reverse of GetColumnPos, counting visible columns in the same way. Past the last one it
// returns -1.
int CZaraGridColumnsInfo::GetColumnAtPos(int nDisplayPos) const
{
    if (nDisplayPos < 0)
        return -1;
    int nDisplay = 0;
    for (int nPos = 0; nPos < End();) {
        const int c = Next(nPos);
        if (c < 0)
            break;
        if (!IsColumnVisible(c))
            continue;
        if (nDisplay++ == nDisplayPos)
            return c;
    }
    return -1;
}

int CZaraGridColumnsInfo::GetFirstVisibleColumn() const { return GetColumnAtPos(0); }

// Without visible columns this asks for position -1, which GetColumnAtPos answers with -1.
int CZaraGridColumnsInfo::GetLastVisibleColumn() const { return GetColumnAtPos(GetColumnCount(TRUE) - 1); }

int CZaraGridColumnsInfo::GetColumnOrderArray(LPINT piArray, int nCount) const
{
    if (piArray == nullptr)
        return 0;
    // With -1 the array must have room for as many entries as there are columns, hidden ones
    // included, though just the visible ones are written.
    if (nCount == -1)
        nCount = GetColumnCount();
    int n = 0;
    for (int nPos = 0; nPos < End() && n < nCount;) {
        const int c = Next(nPos);
        if (c < 0)
            break;
        if (IsColumnVisible(c))
            piArray[n++] = c;
    }
    return n;
}

// Puts a visible column at display position nPos and makes the order explicit from then on. Moving
// column 0 to position 2 in the order 0, 1, 2, 3 gives 1, 2, 0, 3, so nPos is the place after the
// move. Hidden columns are not part of the new order and join its end when shown.
BOOL CZaraGridColumnsInfo::MoveColumn(int nPos, int nColumn)
{
    if (!IsColumnVisible(nColumn))
        return FALSE;
    const int nVisible = GetColumnCount(TRUE);
    // A target outside the visible columns would read past the old order.
    if (nPos < 0 || nPos >= nVisible)
        return FALSE;
    // The old order is copied first because the walk reads m_arrColumnOrder, which is cleared
    // below.
    std::vector<int> arrOld((size_t)nVisible, 0);
    const int nRead = GetColumnOrderArray(arrOld.data(), nVisible);
    if (nRead <= 0)
        return FALSE;
    m_arrColumnOrder.RemoveAll();
    m_arrColumnOrder.SetSize(nVisible);
    int nOld = 0;
    for (int j = 0; j < nVisible; j++) {
        if (j == nPos) {
            m_arrColumnOrder[j] = nColumn;
            continue;
        }
        // Passes over the column's old place, so it isn't entered a second time.
        while (nOld < nRead && arrOld[(size_t)nOld] == nColumn)
            nOld++;
        m_arrColumnOrder[j] = nOld < nRead ? arrOld[(size_t)nOld++] : nColumn;
    }
    OnColumnsChanged();
    return TRUE;
}

// ---------------------------------------------------------------------------
// Widths

double CZaraGridColumnsInfo::Scale() const { return m_pWndList != nullptr ? m_pWndList->GetScale() : 1.0; }

int CZaraGridColumnsInfo::LeftOffsets() const
{
    return m_pWndList != nullptr ? m_pWndList->GetGroupIndentWidth() + m_pWndList->GetLeftMarginWidth() : 0;
}

int CZaraGridColumnsInfo::OffsetsPos() const { return m_pWndList != nullptr ? m_pWndList->GetTreeColumnPos() : 0; }

int CZaraGridColumnsInfo::GetDefaultColumnWidth(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr)
        return 0;
    if (m_pWndList != nullptr) {
        // A negative override means that the grid has none, and the record's own width applies; 0
        // is a valid override.
        const int nOverride = m_pWndList->GetColumnWidthOverride(nColumn);
        if (nOverride >= 0)
            return nOverride;
    }
    return p->m_nDefaultSize;
}

// The unzoomed width that sizing starts from. A width marked as set in the record goes before the
// grid's override.
int CZaraGridColumnsInfo::BaseWidth(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr)
        return 0;
    return p->m_bWidthSet ? p->m_nDefaultSize : GetDefaultColumnWidth(nColumn);
}

int CZaraGridColumnsInfo::GetMinColumnWidth(int nColumn) const
{
    return m_pWndList != nullptr ? m_pWndList->GetColumnMinWidth(nColumn) : 0;
}

// With automatic sizing this is the width worked out last, with no zoom applied and also for a
// hidden column. Otherwise a hidden column is 0 wide and the stored width is zoomed and rounded
// up: 101 at a scale of 1.5 is 151.5 and gives 152.
int CZaraGridColumnsInfo::GetColumnWidth(int nColumn) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr)
        return 0;
    if (m_bAutoSize)
        return p->m_nAutoSize;
    if (!p->m_bVisible)
        return 0;
    const int nWidth = BaseWidth(nColumn);
    const double dScale = Scale();
    // A large zoom of a wide column still fits an int, with room for sums.
    return dScale != 1.0 ? (int)std::min(std::ceil(nWidth * dScale), 64.0 * kMaxColumnWidth) : nWidth;
}

BOOL CZaraGridColumnsInfo::SetColumnWidth(int nColumn, int nWidth)
{
    CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr)
        return FALSE;
    const double dInverse = 1.0 / Scale();
    if (dInverse != 1.0)
        nWidth = (int)std::min(std::ceil(std::max(nWidth, 0) * dInverse), (double)kMaxColumnWidth);
    nWidth = std::max(0, std::min(nWidth, kMaxColumnWidth));
    if (!m_bAutoSize) {
        p->m_nDefaultSize = nWidth;
        return TRUE;
    }
    // With automatic sizing the widths on screen become the starting widths first, so the
    // calculation begins from what the user sees. It is called again afterwards to keep the result
    // as the basis for the next change.
    const auto keepAutoWidths = [this]() {
        for (INT_PTR i = 0; i < m_arrColumns.GetSize(); i++)
            if (m_arrColumns[i]->m_bVisible)
                m_arrColumns[i]->m_nDefaultSize = m_arrColumns[i]->m_nAutoSize;
    };
    keepAutoWidths();
    p->m_nDefaultSize = nWidth;
    // m_nTotalWidth is the room used by the last automatic calculation, so the total stays the
    // same and the columns after this one take up the difference.
    if (p->m_bVisible)
        RecalcColumnWidths(m_nTotalWidth, nColumn);
    keepAutoWidths();
    return TRUE;
}

// Works out the total width and, with automatic sizing, shares nAvailable among the visible
// columns. During a resize the columns up to and including the resized one in display order keep
// their widths; with -1 every unlocked column may stretch.
void CZaraGridColumnsInfo::RecalcColumnWidths(int nAvailable, int nResizedColumn)
{
    const int nResizedPos = nResizedColumn >= 0 ? GetColumnPos(nResizedColumn) : -1;
    std::vector<int> order;
    for (int nPos = 0; nPos < End();) {
        const int c = Next(nPos);
        if (c < 0)
            break;
        if (IsColumnVisible(c))
            order.push_back(c);
    }
    // Takes an index into the local order array, which is also the display position, and so can be
    // compared with nResizedPos.
    const auto stretchable = [&](size_t i) { return !m_arrColumns[order[i]]->m_bLocked && (int)i > nResizedPos; };

    // nTotal is the width the columns would like, nFixed the part that can't stretch, and nMinimum
    // the least they need with the stretchable ones at their minimum.
    int nTotal = 0, nMinimum = 0, nFixed = 0;
    int nFirstStretch = -1, nLastStretch = -1;
    for (size_t i = 0; i < order.size(); i++) {
        const int c = order[i];
        nTotal += BaseWidth(c);
        if (stretchable(i)) {
            nMinimum += GetMinColumnWidth(c);
            if (nFirstStretch < 0)
                nFirstStretch = c;
            nLastStretch = c;
        } else {
            nMinimum += m_arrColumns[c]->m_nDefaultSize;
            nFixed += m_arrColumns[c]->m_nDefaultSize;
        }
    }
    const int nOffsets = LeftOffsets();
    if (!m_bAutoSize) {
        const double dScale = Scale();
        m_nTotalWidth = (dScale != 1.0 ? (int)std::ceil(nTotal * dScale) : nTotal) + nOffsets;
        RecalcFrozenWidth();
        return;
    }
    const int nRoom = nAvailable - nOffsets;
    // Too little room: stretchable columns drop to their minimum, the others keep their width, and
    // the sum may exceed the room.
    if (nMinimum >= nRoom || nMinimum > nTotal) {
        for (size_t i = 0; i < order.size(); i++) {
            CZaraGridColumnsItem* p = m_arrColumns[order[i]];
            p->m_nAutoSize = stretchable(i) ? GetMinColumnWidth(order[i]) : p->m_nDefaultSize;
        }
    } else if (nTotal != nFixed) {
        // The branch condition keeps this divisor from being 0. With a room of 500, a total of 300
        // and 100 of it fixed, the ratio is 400 / 200 = 2, so stretchable columns of 80 and 120
        // become 160 and 240.
        const float fRatio = (float)(nRoom - nFixed) / (float)(nTotal - nFixed);
        int nSum = 0;
        for (size_t i = 0; i < order.size(); i++) {
            const int c = order[i];
            CZaraGridColumnsItem* p = m_arrColumns[c];
            if (stretchable(i)) {
                const int nMin = GetMinColumnWidth(c);
                // The cast cuts fractions off, so the sum tends to fall short of the room. Three
                // columns of 50 in a room of 200 get 66 each, 198 together, and the last one then
                // takes the missing 2.
                p->m_nAutoSize = (int)((float)std::max(BaseWidth(c), nMin) * fRatio);
                if (p->m_nAutoSize < nMin)
                    p->m_nAutoSize = nMin;
            } else {
                p->m_nAutoSize = p->m_nDefaultSize;
            }
            nSum += p->m_nAutoSize;
        }
        // Growing, the last stretchable column takes what rounding left;
        // shrinking, the first one.
        const int nTaker = nRoom >= nTotal ? nLastStretch : nFirstStretch;
        // Only a positive rest is handed out; a sum that minimum widths pushed over the room stays
        // as it is.
        if (nRoom - nSum > 0 && nTaker >= 0)
            m_arrColumns[nTaker]->m_nAutoSize += nRoom - nSum;
    }
    m_nTotalWidth = nRoom + nOffsets;
    // Has to follow the loops above, since it adds up the widths they have just set.
    RecalcFrozenWidth();
}

// Gives the limits for resizing a column under automatic sizing. Other columns count with their
// stored width, except that resizable ones further along count with their minimum, as they can
// shrink. With a total of 500, a column of 100 before and one with a minimum of 40 after, the
// maximum is 360. FALSE means that there is no freedom to resize.
BOOL CZaraGridColumnsInfo::GetColumnWidthRange(int nColumn, int& nMin, int& nMax) const
{
    const CZaraGridColumnsItem* p = Column(nColumn);
    // The limits are left untouched on this return, so a caller has to initialise them.
    if (!m_bAutoSize || p == nullptr)
        return FALSE;
    if (p->m_bLocked) {
        nMin = nMax = p->m_nDefaultSize;
        return FALSE;
    }
    const int nColumnPos = GetColumnPos(nColumn);
    int nSum = 0;
    for (int c = 0; c < (int)m_arrColumns.GetSize(); c++) {
        if (!m_arrColumns[c]->m_bVisible || c == nColumn)
            continue;
        if (CanResizeColumn(c) && GetColumnPos(c) > nColumnPos)
            nSum += GetMinColumnWidth(c);
        else
            nSum += m_arrColumns[c]->m_nDefaultSize;
    }
    nMin = GetMinColumnWidth(nColumn);
    nMax = m_nTotalWidth - nSum;
    if (nMin < nMax)
        return TRUE;
    // No room to grow: both limits become the minimum, so a caller that clamps still gets a usable
    // width.
    nMax = nMin;
    return FALSE;
}

BOOL CZaraGridColumnsInfo::FitColumnWidth(int nColumn, int& nWidth) const
{
    if (m_bAutoSize) {
        // Start at 0 because GetColumnWidthRange doesn't set them for a missing column, whose
        // width then becomes 0.
        int nMin = 0, nMax = 0;
        const BOOL bRange = GetColumnWidthRange(nColumn, nMin, nMax);
        nWidth = std::max(nMin, std::min(nWidth, nMax));
        return bRange;
    }
    nWidth = std::max(nWidth, GetMinColumnWidth(nColumn));
    return TRUE;
}

BOOL CZaraGridColumnsInfo::IsFrozenColumn(int nColumn) const
{
    const int nPos = GetColumnPos(nColumn);
    // Frozen columns are counted in display position, not index, so moving a column can freeze or
    // release it. The initial count of -1 freezes none.
    return Column(nColumn) != nullptr && nPos >= 0 && nPos < m_nFrozenColumns;
}

// Adds up the widths of the first m_nFrozenColumns visible columns. The offsets are added once, at
// the column whose position OffsetsPos names: two frozen columns of 80 and 60 with offsets of 20
// at position 0 make 160.
void CZaraGridColumnsInfo::RecalcFrozenWidth()
{
    m_nFrozenWidth = 0;
    if (m_pWndList == nullptr || m_nFrozenColumns <= 0)
        return;
    int nCount = 0;
    const int nOffsetsPos = OffsetsPos();
    for (int nPos = 0; nPos < End() && nCount < m_nFrozenColumns;) {
        const int c = Next(nPos);
        if (c < 0)
            break;
        if (!IsColumnVisible(c))
            continue;
        m_nFrozenWidth += GetColumnWidth(c) + (nCount == nOffsetsPos ? LeftOffsets() : 0);
        nCount++;
    }
}

// The distance from the first visible column to the one marked as preview anchor. It is 0 both
// when the anchor comes first and when no visible column is one.
int CZaraGridColumnsInfo::GetPreviewOffset() const
{
    int nOffset = 0;
    for (int nPos = 0; nPos < End();) {
        const int c = Next(nPos);
        if (c < 0)
            break;
        if (!IsColumnVisible(c))
            continue;
        if (m_arrColumns[c]->m_bPreviewAnchor)
            return nOffset;
        nOffset += GetColumnWidth(c);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Sorting and grouping

void CZaraGridColumnsInfo::SetSortColumn(int nColumn, BOOL bAscending, BOOL bAdd)
{
    // The new column replaces the others unless the caller adds it and multiple sorting is on.
    // Setting a column that is already there just updates its direction.
    if (!(bAdd && m_bMultipleSort))
        m_mapSortColumn.RemoveAll();
    m_mapSortColumn.SetAt(nColumn, bAscending ? 1 : -1);
}

void CZaraGridColumnsInfo::RemoveSortColumn(int nColumn) { m_mapSortColumn.RemoveKey(nColumn); }

// 1 is ascending, -1 descending and 0 not sorted.
int CZaraGridColumnsInfo::GetColumnState(int nColumn) const
{
    int nState = 0;
    return m_mapSortColumn.Lookup(nColumn, nState) ? nState : 0;
}

int CZaraGridColumnsInfo::GetSortColumn() const
{
    // A single sort column can be named only in single mode; with multiple sorting the answer is
    // -1 even if just one column sorts.
    if (m_bMultipleSort || m_mapSortColumn.IsEmpty())
        return -1;
    POSITION pos = m_mapSortColumn.GetStartPosition();
    int nColumn = -1, nState = 0;
    m_mapSortColumn.GetNextAssoc(pos, nColumn, nState);
    return nState != 0 ? nColumn : -1;
}

int CZaraGridColumnsInfo::GetSortColumnCount() const
{
    int n = 0;
    for (POSITION pos = m_mapSortColumn.GetStartPosition(); pos != nullptr;) {
        int nColumn = 0, nState = 0;
        m_mapSortColumn.GetNextAssoc(pos, nColumn, nState);
        if (nState != 0)
            n++;
    }
    return n;
}

// Lists the columns that determine the row order, most significant first: grouping columns, then
// the sort columns by priority, by display order and finally by index. With grouping on 4, sorting
// on 0, 2 and 5, priority 2 and column 5 shown before 0, the result is 4, 2, 5, 0.
int CZaraGridColumnsInfo::GetOrderedSortColumns(LPINT piArray, int nCount) const
{
    // With -1 the array must hold the grouping and sort columns together.
    if (nCount == -1)
        nCount = GetGroupColumnCount() + GetSortColumnCount();
    if (nCount <= 0 || piArray == nullptr)
        return 0;
    std::map<int, int> copy;
    for (POSITION pos = m_mapSortColumn.GetStartPosition(); pos != nullptr;) {
        int nColumn = 0, nState = 0;
        m_mapSortColumn.GetNextAssoc(pos, nColumn, nState);
        copy[nColumn] = nState;
    }
    int n = 0;
    for (POSITION pos = m_lstGroupingColumns.GetHeadPosition(); pos != nullptr && n < nCount;)
        piArray[n++] = m_lstGroupingColumns.GetNext(pos);
    // Each sort column is erased from the copy when taken, so the later passes can't list it
    // again. Priority entries that no longer sort are passed over.
    const auto take = [&](int nColumn) {
        auto it = copy.find(nColumn);
        if (n < nCount && it != copy.end() && it->second != 0) {
            piArray[n++] = nColumn;
            copy.erase(it);
        }
    };
    for (INT_PTR i = 0; i < m_arrSortPriority.GetSize(); i++)
        take(m_arrSortPriority[i]);
    // The visible columns as they stand, then the hidden ones by index.
    for (int nPos = 0; nPos < End();) {
        const int c = Next(nPos);
        if (c < 0)
            break;
        if (IsColumnVisible(c))
            take(c);
    }
    for (int c = 0; c < (int)m_arrColumns.GetSize(); c++)
        take(c);
    return n;
}

// Adds a grouping column or moves one that is already there. nPos counts with the old entry still
// in place: in 1, 2, 3, moving 1 to position 2 inserts it before 3 and gives 2, 1, 3.
int CZaraGridColumnsInfo::InsertGroupColumn(int nPos, int nColumn)
{
    // Looked up before the insertion, when the search can still find only the old entry. It is
    // removed last, so an invalid position returns -1 with the list unchanged.
    POSITION posOld = m_lstGroupingColumns.Find(nColumn);
    if (nPos == m_lstGroupingColumns.GetCount()) {
        m_lstGroupingColumns.AddTail(nColumn);
    } else {
        POSITION posAt = nPos >= 0 ? m_lstGroupingColumns.FindIndex(nPos) : nullptr;
        if (posAt == nullptr)
            return -1;
        m_lstGroupingColumns.InsertBefore(posAt, nColumn);
    }
    if (posOld != nullptr)
        m_lstGroupingColumns.RemoveAt(posOld);
    return nPos;
}

BOOL CZaraGridColumnsInfo::RemoveGroupColumn(int nColumn)
{
    POSITION pos = m_lstGroupingColumns.Find(nColumn);
    if (pos == nullptr)
        return FALSE;
    m_lstGroupingColumns.RemoveAt(pos);
    return TRUE;
}

int CZaraGridColumnsInfo::GetGroupColumn(int nPos) const
{
    POSITION pos = nPos >= 0 ? m_lstGroupingColumns.FindIndex(nPos) : nullptr;
    return pos != nullptr ? m_lstGroupingColumns.GetAt(pos) : -1;
}

int CZaraGridColumnsInfo::GetGroupColumnPos(int nColumn) const
{
    int i = 0;
    for (POSITION pos = m_lstGroupingColumns.GetHeadPosition(); pos != nullptr; i++)
        if (m_lstGroupingColumns.GetNext(pos) == nColumn)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Header state

void CZaraGridColumnsInfo::SetHeaderCheckState(int nState)
{
    m_nHeaderCheckState = nState;
    if (m_pWndList != nullptr && m_pWndList->GetSafeHwnd() != nullptr)
        m_pWndList->InvalidateRect(nullptr, TRUE);
}

// Notifies the grid only while it has a window. The destructor clears m_pWndList for this reason,
// so deleting the columns there calls nothing.
void CZaraGridColumnsInfo::OnColumnsChanged()
{
    if (m_pWndList != nullptr && m_pWndList->GetSafeHwnd() != nullptr)
        m_pWndList->OnHeaderChanged();
}

// ---------------------------------------------------------------------------
// State

void CZaraGridColumnsInfo::GetState(State& state) const
{
    // Emptied first, so that a state object used before doesn't keep its old entries in front of
    // the new ones.
    state = State();
    for (INT_PTR i = 0; i < m_arrColumns.GetSize(); i++) {
        state.visible.push_back(m_arrColumns[i]->m_bVisible ? 1 : 0);
        // The stored, unzoomed width is saved rather than the one on screen, so the state doesn't
        // depend on the zoom.
        state.widths.push_back(m_arrColumns[i]->m_nDefaultSize);
    }
    for (INT_PTR i = 0; i < m_arrColumnOrder.GetSize(); i++)
        state.order.push_back(m_arrColumnOrder[i]);
    for (INT_PTR i = 0; i < m_arrSortPriority.GetSize(); i++)
        state.priority.push_back(m_arrSortPriority[i]);
    for (POSITION pos = m_lstGroupingColumns.GetHeadPosition(); pos != nullptr;)
        state.grouping.push_back(m_lstGroupingColumns.GetNext(pos));
    for (POSITION pos = m_mapSortColumn.GetStartPosition(); pos != nullptr;) {
        int nColumn = 0, nDirection = 0;
        m_mapSortColumn.GetNextAssoc(pos, nColumn, nDirection);
        state.sort.emplace_back(nColumn, nDirection);
    }
}

// Applies a saved arrangement. The checks come before the first change, so FALSE leaves the
// columns as they were. The state must describe exactly as many columns as exist now, and the grid
// is not notified here.
BOOL CZaraGridColumnsInfo::SetState(const State& state)
{
    const size_t nCount = (size_t)m_arrColumns.GetSize();
    if (state.visible.size() != nCount || state.widths.size() != nCount)
        return FALSE;
    for (const int nWidth : state.widths)
        if (nWidth < 0 || nWidth > kMaxColumnWidth)
            return FALSE;
    for (size_t i = 0; i < nCount; i++) {
        m_arrColumns[(INT_PTR)i]->m_bVisible = state.visible[i] != 0;
        m_arrColumns[(INT_PTR)i]->m_nDefaultSize = state.widths[i];
    }
    // A stored list may come from a damaged value: only real columns, each
    // once, are taken.
    const auto take = [nCount](const std::vector<int>& columns, const auto& add) {
        std::vector<bool> seen(nCount, false);
        for (size_t i = 0; i < columns.size(); i++) {
            // With three columns, a stored list of 2, 7, 2, 0 is reduced to 2, 0. The position in
            // the list is passed on instead of the column, so the sort entries can look up their
            // direction as well.
            const int nColumn = columns[i];
            if (nColumn >= 0 && (size_t)nColumn < nCount && !seen[(size_t)nColumn]) {
                seen[(size_t)nColumn] = true;
                add(i);
            }
        }
    };
    m_arrColumnOrder.RemoveAll();
    take(state.order, [&](size_t i) { m_arrColumnOrder.Add(state.order[i]); });
    m_arrSortPriority.RemoveAll();
    take(state.priority, [&](size_t i) { m_arrSortPriority.Add(state.priority[i]); });
    m_lstGroupingColumns.RemoveAll();
    take(state.grouping, [&](size_t i) { m_lstGroupingColumns.AddTail(state.grouping[i]); });
    m_mapSortColumn.RemoveAll();
    std::vector<int> sortColumns;
    for (const auto& entry : state.sort)
        sortColumns.push_back(entry.first);
    // Directions are brought to the two values the map uses: negative becomes -1, and anything
    // else, 0 included, becomes 1.
    take(sortColumns, [&](size_t i) { m_mapSortColumn[state.sort[i].first] = state.sort[i].second < 0 ? -1 : 1; });
    // Visibility, order and widths have changed, and the frozen width depends on all three.
    RecalcFrozenWidth();
    return TRUE;
}
