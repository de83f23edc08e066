/*
 * Turns the selected cells or rows into one archive image per range, and replays those images into
 * the grid for a paste or a drop. The mode is chosen first, then PrepareDataFromSelection or
 * ReadFromFile fills m_arrRanges, and the paste and drop calls work from that list. Ranges are
 * kept relative to a common origin, with columns as visible positions that become column indexes
 * only when the grid is addressed. Run sends both the trial and the real pass through the same
 * code, told apart by m_bCheckOnly. For rows, marked ranges follow the source and the inserted
 * block as rows shift.
 */
#include "CZaraGridSerializeManager.h"

#include "CZaraAliveCheck.h"

#include <set>

#include "CZaraGridCtrl.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"

#include <algorithm>

// Shared by all managers; 0 means not registered yet, so the next constructor tries again.
UINT CZaraGridSerializeManager::s_cfRows = 0;
UINT CZaraGridSerializeManager::s_cfCells = 0;

namespace {

// Windows matches registered clipboard formats by name, so changing either text cuts off exchange
// with programs that still use the old one.
const wchar_t kFormatRows[] = L"DAROGridCtrlFmt1";
const wchar_t kFormatCells[] = L"DAROGridCtrlFmt2";
// With this mode the archive's destructor does not flush, so written data reaches the file only
// through an explicit Close. In return, unwinding after an exception does not write again.
const UINT kArchiveMode = CArchive::bNoFlushOnDelete;

// The bytes of a memory file, from its start.
BOOL ReadAllBytes(CMemFile& file, std::vector<BYTE>& bytes)
{
    // An empty file counts as failure, since each range must have an image. The upper limit keeps
    // the size within the LONG that WriteEnvelope stores it in.
    const ULONGLONG nLength = file.GetLength();
    if (nLength == 0 || nLength > 0x7FFFFFFF)
        return FALSE;
    bytes.resize((size_t)nLength);
    // Writing left the position at the end, so the file is rewound before it is read.
    file.SeekToBegin();
    return file.Read(bytes.data(), (UINT)nLength) == (UINT)nLength;
}

// Reads one range's image; a damaged image (the archive throws) reads as FALSE.
template <class Reader> BOOL ReadImage(const std::vector<BYTE>& image, Reader read)
{
    // The memory file works directly on the image's bytes without owning them; the cast is only
    // there because its constructor takes a non-const pointer. Each call builds a new archive from
    // the first byte, so one image can be read for the trial and again for the real paste.
    try {
        CMemFile file(const_cast<BYTE*>(image.data()), (UINT)image.size());
        CArchive ar(&file, CArchive::load | kArchiveMode, 4096);
        const BOOL bRead = read(ar);
        ar.Abort();
        return bRead;
    } catch (CException* pException) {
        pException->Delete();
        return FALSE;
    }
}

// a + b, held within the int range: data from outside may place its ranges
// anywhere, and a sum held at the edge still lies outside every grid.
int AddHeld(int a, int b)
{
    const long long n = (long long)a + b;
    return n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : (int)n;
}

// The shifts are given rows first, while the range's constructor takes left, top, right, bottom:
// the column shift belongs to the first and third values.
CZaraGridRange MovedBy(const CZaraGridRange& r, int nRows, int nColumns)
{
    return CZaraGridRange(AddHeld(r.m_nLeft, nColumns), AddHeld(r.m_nTop, nRows), AddHeld(r.m_nRight, nColumns),
                          AddHeld(r.m_nBottom, nRows));
}

} // namespace

void CMarkedGridRange::OnRowsInserted(int nPos, int nCount)
{
    // A block moves down when rows go in at or above its present top. With its top at 5, three
    // rows inserted at 5 move it to 8, while rows inserted at 6 leave it. A negative top is not
    // shifted.
    if (nCount > 0 && nPos >= 0 && m_range.m_nTop >= 0 && AddHeld(m_range.m_nTop, m_nShift) >= nPos)
        m_nShift += nCount;
}

void CMarkedGridRange::OnRowsRemoved(int nPos, int nCount)
{
    // An inserted block moves only for removals that start above its top. A source block is
    // measured by its bottom, so a removal starting inside it above the last row counts too.
    // Example: two rows removed at 1 move an inserted block from 6 to 4.
    const int nEdge = m_bInserted ? m_range.m_nTop : m_range.m_nBottom;
    if (nCount > 0 && m_range.m_nTop >= 0 && nPos < AddHeld(nEdge, m_nShift))
        m_nShift -= nCount;
}

CZaraGridRange CMarkedGridRange::GetShiftedRange() const { return MovedBy(m_range, m_nShift, 0); }

IMPLEMENT_DYNAMIC(CZaraGridSerializeManager, CObject)

CZaraGridSerializeManager::CZaraGridSerializeManager(CZaraGridCtrl* pGrid)
    : m_nMode(ModeCells), m_nOriginRow(0), m_nOriginColumn(0), m_bCheckOnly(FALSE), m_pGrid(pGrid),
      m_bAllColumns(FALSE), m_bAllRows(FALSE), m_nLastColumn(0), m_nLastRow(0)
{
    if (s_cfRows == 0)
        s_cfRows = ::RegisterClipboardFormatW(kFormatRows);
    if (s_cfCells == 0)
        s_cfCells = ::RegisterClipboardFormatW(kFormatCells);
}

CZaraGridSerializeManager::~CZaraGridSerializeManager() { Clear(); }

// The rows flag wins when both are given; with neither, the mode stays as it was and the result is
// FALSE.
BOOL CZaraGridSerializeManager::SetMode(DWORD dwFlags)
{
    if (dwFlags & SetModeRows)
        m_nMode = ModeRows;
    else if (dwFlags & SetModeCells)
        m_nMode = ModeCells;
    else
        return FALSE;
    return TRUE;
}

UINT CZaraGridSerializeManager::GetClipboardFormatId() const { return m_nMode == ModeRows ? s_cfRows : s_cfCells; }

CString CZaraGridSerializeManager::GetClipboardFormat() const
{
    return m_nMode == ModeRows ? kFormatRows : kFormatCells;
}

void CZaraGridSerializeManager::Clear()
{
    m_arrRanges.clear();
    m_nOriginRow = m_nOriginColumn = 0;
    m_bAllColumns = m_bAllRows = FALSE;
    m_nLastColumn = m_nLastRow = 0;
    ClearMarkedRanges();
}

// Rows in the pending list belong to this manager until InsertPendingRows hands them to the grid,
// so whatever is still there is deleted. This is also how a trial pass gets rid of the rows it
// read.
void CZaraGridSerializeManager::ClearMarkedRanges()
{
    m_inserted = CMarkedGridRange();
    m_arrSources.clear();
    for (CZaraGridRow* pRow : m_arrPendingRows)
        delete pRow;
    m_arrPendingRows.clear();
}

// The range returned is relative to the origin, with columns as visible positions. A bad index
// leaves the argument unchanged.
BOOL CZaraGridSerializeManager::GetRange(int nIndex, CZaraGridRange& range) const
{
    if (nIndex < 0 || nIndex >= (int)m_arrRanges.size())
        return FALSE;
    range = m_arrRanges[(size_t)nIndex].m_range;
    return TRUE;
}

int CZaraGridSerializeManager::VisibleColumnCount() const
{
    const CZaraGridColumnsInfo& columns = m_pGrid->GetColumnsInfo();
    int nCount = 0;
    for (int i = 0; i < columns.GetColumnCount(); i++)
        if (columns.IsColumnVisible(i))
            nCount++;
    return nCount;
}

// Stores the last visible column position and last row, for instance 4 and 9 for five visible
// columns and ten rows, or -1 when there are none. Run does not take them again: the paste checks
// use the grid's size from when the data was loaded.
void CZaraGridSerializeManager::TakeBounds()
{
    m_nLastColumn = VisibleColumnCount() - 1;
    m_nLastRow = m_pGrid->GetDisplayedRowCount() - 1;
}

int CZaraGridSerializeManager::ColumnToPosition(int nColumn) const
{
    if (m_pGrid->GetSafeHwnd() == nullptr)
        return -1;
    return m_pGrid->GetColumnsInfo().GetColumnPos(nColumn);
}

// Maps only the two edges. Reordered columns can swap them, which is why the range is normalized:
// columns 1 to 3 shown at positions 4 and 2 become 2 to 4. If either edge has no position, the
// range is left unchanged.
BOOL CZaraGridSerializeManager::ColumnsToPositions(CZaraGridRange& range) const
{
    const int nLeft = ColumnToPosition(range.m_nLeft);
    const int nRight = ColumnToPosition(range.m_nRight);
    if (nLeft < 0 || nRight < 0)
        return FALSE;
    range = CZaraGridRange(nLeft, range.m_nTop, nRight, range.m_nBottom);
    range.Normalize();
    return TRUE;
}

BOOL CZaraGridSerializeManager::PositionsToColumns(CZaraGridRange& range) const
{
    if (m_pGrid->GetSafeHwnd() == nullptr)
        return FALSE;
    const CZaraGridColumnsInfo& columns = m_pGrid->GetColumnsInfo();
    const int nLeft = columns.GetColumnAtPos(range.m_nLeft);
    const int nRight = columns.GetColumnAtPos(range.m_nRight);
    if (nLeft < 0 || nRight < 0)
        return FALSE;
    range = CZaraGridRange(nLeft, range.m_nTop, nRight, range.m_nBottom);
    range.Normalize();
    return TRUE;
}

// Joins all ranges into one bounding range, moves it by the offset and checks it against the
// stored bounds while columns are still positions. An offset with -1 in either part means no move.
// The output is written only on success.
BOOL CZaraGridSerializeManager::GetTargetRange(CZaraGridRange& range, CZaraGridCellID offset) const
{
    if (m_arrRanges.empty())
        return FALSE;
    CZaraGridRange all = m_arrRanges.front().m_range;
    for (const SerializedRange& r : m_arrRanges)
        CZaraGridCtrl::UnionRange(all, r.m_range);
    if (offset.m_nRow != -1 && offset.m_nColumn != -1)
        all = MovedBy(all, offset.m_nRow, offset.m_nColumn);
    if (all.m_nBottom > m_nLastRow || all.m_nRight > m_nLastColumn || !PositionsToColumns(all))
        return FALSE;
    range = all;
    return TRUE;
}

// ---- writing

BOOL CZaraGridSerializeManager::PrepareDataFromSelection()
{
    Clear();
    TakeBounds();
    // Row mode needs whole rows selected, and the selection is normalized before it is read.
    if (m_nMode == ModeRows && (!m_pGrid->IsWholeRowSel() || !m_pGrid->NormalizeSelection()))
        return FALSE;

    std::vector<CZaraGridRange> ranges;
    for (int i = 0; i < m_pGrid->GetSelectionCount(); i++) {
        CZaraGridRange range;
        // A selected range whose edge columns have no position is left out rather than failing the
        // whole copy. If none remain, the result is still TRUE with an empty list, which
        // WriteEnvelope and both paste paths refuse.
        if (m_pGrid->GetSelection(i, range) && ColumnsToPositions(range))
            ranges.push_back(range);
    }
    if (!ranges.empty()) {
        // The origin is the smallest top and left over all ranges, held at 0 or more. Ranges at
        // rows 3-4 and 7-8 give origin row 3 and are stored as rows 0-1 and 4-5, so their spacing
        // survives the paste.
        m_nOriginRow = m_nOriginColumn = INT_MAX;
        for (const CZaraGridRange& range : ranges) {
            m_nOriginRow = std::min(m_nOriginRow, std::max(range.m_nTop, 0));
            m_nOriginColumn = std::min(m_nOriginColumn, std::max(range.m_nLeft, 0));
        }
    }
    try {
        for (const CZaraGridRange& range : ranges) {
            SerializedRange data;
            data.m_range = CZaraGridRange(range.m_nLeft - m_nOriginColumn, range.m_nTop - m_nOriginRow,
                                          range.m_nRight - m_nOriginColumn, range.m_nBottom - m_nOriginRow);
            CMemFile file(1024);
            BOOL bWritten;
            {
                // The archive must be closed, and so flushed, before the memory file is read
                // below. One archive per range makes each image readable without the others.
                CArchive ar(&file, CArchive::store | kArchiveMode, 4096);
                bWritten = m_nMode == ModeRows ? WriteRangeRows(ar, range) : WriteRangeCells(ar, range);
                if (bWritten)
                    ar.Close();
                else
                    ar.Abort();
            }
            if (!bWritten || !ReadAllBytes(file, data.m_image))
                return FALSE;
            m_arrRanges.push_back(std::move(data));
        }
    } catch (CException* pException) {
        pException->Delete();
        return FALSE;
    }
    return TRUE;
}

// Writes, for each row, a count and then that many cells; ReadRangeCells relies on this layout. A
// row with fewer cells than the range is wide writes a smaller count: three for a range of five
// columns over a row with three cells. A missing row or cell fails the whole range.
BOOL CZaraGridSerializeManager::WriteRangeCells(CArchive& ar, const CZaraGridRange& range)
{
    if (range.m_nBottom < range.m_nTop || range.m_nRight < range.m_nLeft)
        return FALSE;
    const int nVisible = VisibleColumnCount();
    const int nLeft = std::max(range.m_nLeft, 0);
    for (int nRow = std::max(range.m_nTop, 0); nRow <= range.m_nBottom; nRow++) {
        CZaraGridRow* pRow = m_pGrid->GetRow(nRow);
        if (pRow == nullptr)
            return FALSE;
        const int nCount = std::min(range.m_nRight - range.m_nLeft + 1, pRow->GetItemCount());
        ar << (DWORD)nCount;
        for (int j = 0; j < nCount; j++) {
            const int nPos = nLeft + j;
            // Positions past the visible columns are not looked up; -1 leads to the failure below.
            const int nColumn = nPos < nVisible ? m_pGrid->GetColumnsInfo().GetColumnAtPos(nPos) : -1;
            CZaraGridItem* pItem = nColumn >= 0 ? pRow->GetItem(nColumn) : nullptr;
            if (pItem == nullptr)
                return FALSE;
            ar.WriteObject(pItem);
        }
    }
    return TRUE;
}

// Writes the row object, a count, then the cells by column index, so hidden columns go along and
// the range's left and right edges play no part. ReadRangeRows expects the same order.
BOOL CZaraGridSerializeManager::WriteRangeRows(CArchive& ar, const CZaraGridRange& range)
{
    const int nColumns = m_pGrid->GetColumnCount();
    if (range.m_nBottom < range.m_nTop || nColumns < 1)
        return FALSE;
    for (int nRow = std::max(range.m_nTop, 0); nRow <= range.m_nBottom; nRow++) {
        CZaraGridRow* pRow = m_pGrid->GetRow(nRow);
        if (pRow == nullptr)
            return FALSE;
        ar.WriteObject(pRow);
        const int nCount = std::min(pRow->GetItemCount(), nColumns);
        ar << (DWORD)nCount;
        for (int j = 0; j < nCount; j++) {
            CZaraGridItem* pItem = pRow->GetItem(j);
            if (pItem == nullptr)
                return FALSE;
            ar.WriteObject(pItem);
        }
    }
    return TRUE;
}

BOOL CZaraGridSerializeManager::WriteToFile(CFile& file)
{
    try {
        CArchive ar(&file, CArchive::store | kArchiveMode, 4096);
        if (!WriteEnvelope(ar)) {
            ar.Abort();
            return FALSE;
        }
        // Close flushes the last buffered bytes and can throw, so it has to stay inside the try
        // block.
        ar.Close();
    } catch (CException* pException) {
        pException->Delete();
        return FALSE;
    }
    return TRUE;
}

// The layout is mode, origin row, origin column and number of ranges, then for each range its top,
// left, row count, column count, image size and image. ReadEnvelope must read the same fields in
// the same order and width. A range at rows 0-1 and positions 1-2 is written as 0, 1, 2, 2, then
// its size.
BOOL CZaraGridSerializeManager::WriteEnvelope(CArchive& ar)
{
    if (m_arrRanges.empty())
        return FALSE;
    ar << (LONG)m_nMode << (LONG)m_nOriginRow << (LONG)m_nOriginColumn << (LONG)m_arrRanges.size();
    for (const SerializedRange& data : m_arrRanges) {
        const CZaraGridRange& r = data.m_range;
        const LONG nRows = r.m_nBottom - r.m_nTop + 1;
        const LONG nColumns = r.m_nRight - r.m_nLeft + 1;
        if (r.m_nTop < 0 || r.m_nLeft < 0 || nRows < 1 || nColumns < 1 || data.m_image.empty())
            return FALSE;
        ar << (LONG)r.m_nTop << (LONG)r.m_nLeft << nRows << nColumns << (LONG)data.m_image.size();
        ar.Write(data.m_image.data(), (UINT)data.m_image.size());
    }
    return TRUE;
}

// ---- reading

BOOL CZaraGridSerializeManager::ReadFromFile(CFile& file)
{
    BOOL bRead = FALSE;
    try {
        CArchive ar(&file, CArchive::load | kArchiveMode, 4096);
        bRead = ReadEnvelope(ar);
        // Closing a loading archive moves the file back over bytes it buffered but did not use, so
        // the file is left just after the envelope.
        ar.Close();
    } catch (CException* pException) {
        pException->Delete();
        bRead = FALSE;
    }
    // What was read before a failure stays: the ranges read whole and the
    // origin.
    return bRead;
}

BOOL CZaraGridSerializeManager::ReadEnvelope(CArchive& ar)
{
    Clear();
    TakeBounds();
    LONG nMode = 0, nOriginRow = 0, nOriginColumn = 0, nCount = 0;
    ar >> nMode;
    // Data written in the other mode is refused before the origin is read, since the images of the
    // two modes are laid out differently.
    if (nMode != m_nMode)
        return FALSE;
    ar >> nOriginRow >> nOriginColumn;
    m_nOriginRow = nOriginRow;
    m_nOriginColumn = nOriginColumn;
    ar >> nCount;
    if (nCount <= 0)
        return FALSE;
    for (LONG i = 0; i < nCount; i++) {
        LONG nTop = 0, nLeft = 0, nRows = 0, nColumns = 0, nSize = 0;
        ar >> nTop >> nLeft >> nRows >> nColumns >> nSize;
        // The bottom and right edges must be numbers too.
        if (nRows <= 0 || nColumns <= 0 || nSize <= 0 || nTop > INT_MAX - nRows || nLeft > INT_MAX - nColumns)
            return FALSE;
        // A range covering the full height or width has nowhere to move in that direction, so
        // GetPasteOffset drops that shift for a drop. With m_nLastRow at 9, a range with top 0 and
        // 10 rows sets m_bAllRows.
        if (nTop == 0 && nRows == m_nLastRow + 1)
            m_bAllRows = TRUE;
        if (nLeft == 0 && nColumns == m_nLastColumn + 1)
            m_bAllColumns = TRUE;
        SerializedRange data;
        data.m_range = CZaraGridRange(nLeft, nTop, nLeft + nColumns - 1, nTop + nRows - 1);
        // The size comes from outside: read in steps so that a lying size
        // ends at the data's end instead of allocating it all.
        const UINT kStep = 65536;
        // An image of 150000 bytes is read as 65536, 65536 and 18928. A short read returns before
        // the range is added, so the list holds complete images only.
        for (LONG nDone = 0; nDone < nSize;) {
            const UINT nChunk = (UINT)std::min<LONG>(kStep, nSize - nDone);
            data.m_image.resize((size_t)nDone + nChunk);
            if (ar.Read(data.m_image.data() + nDone, nChunk) != nChunk)
                return FALSE;
            nDone += (LONG)nChunk;
        }
        m_arrRanges.push_back(std::move(data));
    }
    return TRUE;
}

// ---- pasting

CZaraGridCellID CZaraGridSerializeManager::GetPasteOffset(CZaraGridCellID idSource, CZaraGridCellID idTarget) const
{
    // Without a source cell the data's top left corner goes to the target itself, and a missing
    // row or column counts as 0.
    if (idSource.IsNull()) {
        const int nPos = ColumnToPosition(idTarget.m_nColumn);
        return CZaraGridCellID(std::max(idTarget.m_nRow, 0), std::max(nPos, 0));
    }
    int nColumnShift = 0, nRowShift = 0;
    // With a source cell the data moves by the distance dragged, so it matters where it was
    // grabbed: with origin row 3, a drag from row 4 to row 9 gives 3 + 5 = 8. Column distances are
    // measured in positions, not indexes.
    if (idTarget.m_nColumn >= 0 && idSource.m_nColumn >= 0 && !m_bAllColumns)
        nColumnShift = ColumnToPosition(idTarget.m_nColumn) - ColumnToPosition(idSource.m_nColumn);
    if (idTarget.m_nRow >= 0 && idSource.m_nRow >= 0 && !m_bAllRows)
        nRowShift = idTarget.m_nRow - idSource.m_nRow;
    return CZaraGridCellID(std::max(AddHeld(m_nOriginRow, nRowShift), 0),
                           std::max(AddHeld(m_nOriginColumn, nColumnShift), 0));
}

BOOL CZaraGridSerializeManager::Run(CZaraGridCellID idTarget, CZaraGridCellID idSource, BOOL bRemoveSource,
                                    BOOL bInsertAfter, BOOL bCheckOnly)
{
    m_bCheckOnly = bCheckOnly;
    // A paste may ask a question, whose modal loop may close the grid and
    // this manager with it: then nothing of either is touched again.
    CZaraGridCtrl* pGrid = m_pGrid;
    CZaraAliveCheck aliveWindow(pGrid);
    const BOOL bResult = m_nMode == ModeRows ? InsertRows(idTarget, idSource, bRemoveSource, bInsertAfter)
                                             : PasteCells(idTarget, idSource, bRemoveSource);
    if (pGrid != nullptr && !aliveWindow.IsAlive())
        return FALSE;
    // PasteCells calls Run again for its trial, and that inner call also ends here. FALSE is then
    // the right value for the outer call, because only a real paste starts a trial.
    m_bCheckOnly = FALSE;
    return bResult;
}

BOOL CZaraGridSerializeManager::CanPaste(CZaraGridCellID idTarget, BOOL bRemoveSource)
{
    return Run(idTarget, CZaraGridCellID(), bRemoveSource, FALSE, TRUE);
}

BOOL CZaraGridSerializeManager::Paste(CZaraGridCellID idTarget, BOOL bRemoveSource)
{
    return Run(idTarget, CZaraGridCellID(), bRemoveSource, FALSE, FALSE);
}

BOOL CZaraGridSerializeManager::CanDrop(CZaraGridCellID idTarget, CZaraGridCellID idSource, BOOL bRemoveSource,
                                        BOOL bInsertAfter)
{
    return Run(idTarget, idSource, bRemoveSource, bInsertAfter, TRUE);
}

BOOL CZaraGridSerializeManager::Drop(CZaraGridCellID idTarget, CZaraGridCellID idSource, BOOL bRemoveSource,
                                     BOOL bInsertAfter)
{
    return Run(idTarget, idSource, bRemoveSource, bInsertAfter, FALSE);
}

BOOL CZaraGridSerializeManager::PasteCells(CZaraGridCellID idTarget, CZaraGridCellID idSource, BOOL bRemoveSource)
{
    if (m_arrRanges.empty())
        return FALSE;
    const CZaraGridCellID offset = GetPasteOffset(idSource, idTarget);
    const auto moved = [&](const CZaraGridRange& r) {
        return MovedBy(r, offset.m_nRow, offset.m_nColumn);
    };
    // The whole data is read once without changes: a paste that cannot
    // complete changes nothing and asks nothing.
    if (!m_bCheckOnly) {
        if (!Run(idTarget, idSource, bRemoveSource, FALSE, TRUE))
            return FALSE;
        BOOL bAsked = FALSE;
        // The same flag is passed for each range, so that a question already asked for one range
        // is known at the next.
        for (const SerializedRange& data : m_arrRanges) {
            CZaraGridRange target = moved(data.m_range);
            if (!PositionsToColumns(target) || !m_pGrid->CanChangeRange(target, TRUE, &bAsked, TRUE))
                return FALSE;
        }
        // The source is cleared before the new cells are written because the two may overlap.
        // Moving rows 0-2 to 1-3 and clearing afterwards would wipe the cells just pasted into
        // rows 1 and 2.
        if (bRemoveSource && !ClearSourceCells(FALSE))
            return FALSE;
    }
    // Both passes run this loop; in the trial, m_bCheckOnly tells the grid to read each cell
    // without replacing it.
    for (const SerializedRange& data : m_arrRanges) {
        const CZaraGridRange target = moved(data.m_range);
        if (target.m_nBottom > m_nLastRow || target.m_nRight > m_nLastColumn)
            return FALSE;
        const BOOL bRead = ReadImage(data.m_image, [&](CArchive& ar) { return ReadRangeCells(ar, target); });
        if (!bRead)
            return FALSE;
    }
    if (m_bCheckOnly)
        return TRUE;

    // The origin used as the offset gives the place the data was copied from, which is repainted
    // as well as the target.
    InvalidateTarget(CZaraGridCellID(m_nOriginRow, m_nOriginColumn));
    BOOL bFirst = TRUE;
    for (const SerializedRange& data : m_arrRanges) {
        CZaraGridRange target = moved(data.m_range);
        if (!PositionsToColumns(target))
            continue;
        // Each range is selected by setting its top left cell and extending to its bottom right.
        // The first replaces the old selection and the later ones add to it.
        m_pGrid->SetCurSel(CZaraGridCellID(target.m_nTop, target.m_nLeft),
                           bFirst ? GRID_SEL_MOUSE | GRID_SEL_SINGLE : GRID_SEL_MOUSE | GRID_SEL_ADD, FALSE);
        m_pGrid->SetCurSel(CZaraGridCellID(target.m_nBottom, target.m_nRight), GRID_SEL_MOUSE | GRID_SEL_EXTEND, FALSE);
        bFirst = FALSE;
    }
    InvalidateTarget(offset);
    return TRUE;
}

BOOL CZaraGridSerializeManager::ReadRangeCells(CArchive& ar, const CZaraGridRange& range)
{
    const int nTop = std::max(range.m_nTop, 0);
    const int nLeft = std::max(range.m_nLeft, 0);
    for (int i = 0; nTop + i <= range.m_nBottom; i++) {
        DWORD dwCount = 0;
        ar >> dwCount;
        // The count comes from the data. Comparing it as a 64-bit number keeps a huge value from
        // turning negative, and makes the cast to int in the loop below valid.
        if ((LONGLONG)dwCount > (LONGLONG)m_nLastColumn + 1)
            return FALSE;
        CZaraGridRow* pRow = m_pGrid->GetRow(nTop + i);
        if (pRow == nullptr)
            return FALSE;
        for (int j = 0; j < (int)dwCount; j++) {
            const int nPos = nLeft + j;
            const int nColumn = nPos <= m_nLastColumn ? m_pGrid->GetColumnsInfo().GetColumnAtPos(nPos) : -1;
            if (nColumn < 0 || pRow->GetItem(nColumn) == nullptr)
                return FALSE;
            // The grid is called in the trial too, because the archive can only be read in order
            // and must get past this cell to reach the next.
            if (!m_pGrid->ReplaceItemFromArchive(ar, pRow, nColumn, m_bCheckOnly))
                return FALSE;
        }
    }
    return TRUE;
}

// Adding the origin to the stored ranges gives back the cells they were copied from. Ranges are
// cleared one after another, so a failure leaves the earlier ones cleared.
BOOL CZaraGridSerializeManager::ClearSourceCells(BOOL bAsk)
{
    BOOL bAsked = FALSE;
    for (const SerializedRange& data : m_arrRanges) {
        CZaraGridRange source = MovedBy(data.m_range, m_nOriginRow, m_nOriginColumn);
        if (source.m_nBottom > m_nLastRow || source.m_nRight > m_nLastColumn || !PositionsToColumns(source))
            return FALSE;
        if (!m_pGrid->ClearRange(source, TRUE, bAsk, &bAsked))
            return FALSE;
    }
    return TRUE;
}

// Invalidates one rectangle around all ranges, gaps included, with a small margin. Does nothing if
// the joined range falls outside the stored bounds.
void CZaraGridSerializeManager::InvalidateTarget(CZaraGridCellID offset)
{
    CZaraGridRange range;
    if (!GetTargetRange(range, offset))
        return;
    CRect rect = m_pGrid->GetRangeRect(range, TRUE);
    if (rect.IsRectEmpty())
        return;
    rect.InflateRect(2, 1, 2, 2);
    m_pGrid->InvalidateRect(rect, TRUE);
}

// ---- rows

BOOL CZaraGridSerializeManager::InsertRows(CZaraGridCellID idTarget, CZaraGridCellID idSource, BOOL bRemoveSource,
                                           BOOL bInsertAfter)
{
    if (m_arrRanges.empty())
        return FALSE;
    // Inserting after row 4 means inserting at position 5.
    if (bInsertAfter)
        idTarget.m_nRow++;
    const CZaraGridCellID offset = GetPasteOffset(CZaraGridCellID(), idTarget);
    ClearMarkedRanges();
    if (!idSource.IsNull()) {
        MakeSourceBlocks();
        // A drop strictly inside a source block is refused, whether or not the source is to be
        // removed. For a block at rows 3-5, positions 4 and 5 are refused, while 3 and 6, its two
        // edges, are allowed.
        for (const CMarkedGridRange& block : m_arrSources)
            if (block.m_range.m_nTop < offset.m_nRow && block.m_range.m_nBottom >= offset.m_nRow) {
                ClearMarkedRanges();
                return FALSE;
            }
    }
    for (const SerializedRange& data : m_arrRanges) {
        const CZaraGridRange& r = data.m_range;
        if (r.m_nTop < 0 || r.m_nBottom < r.m_nTop) {
            ClearMarkedRanges();
            return FALSE;
        }
        // Ranges are packed one after another, whatever gaps lay between them in the source. At
        // position 10, ranges of two and three rows are read for rows 10-11 and 12-14, as the
        // pending list grows with each row read.
        const int nFirst = AddHeld(offset.m_nRow, (int)m_arrPendingRows.size());
        const CZaraGridRange target(r.m_nLeft, nFirst, r.m_nRight, AddHeld(nFirst, r.m_nBottom - r.m_nTop));
        const BOOL bRead = ReadImage(data.m_image, [&](CArchive& ar) { return ReadRangeRows(ar, target); });
        if (!bRead) {
            ClearMarkedRanges();
            return FALSE;
        }
    }
    BOOL bResult = TRUE;
    if (!m_bCheckOnly) {
        // The selection's notices and the layout's rebuild go to the
        // owner, which may close the grid and this manager with it.
        const CZaraAliveCheck alive(m_pGrid);
        m_pGrid->SetCurSel(CZaraGridCellID(-1, -1), 0, FALSE);
        if (alive.IsGone())
            return FALSE;
        // The source rows were written by display index: they are taken
        // while the display still shows them, before rows are inserted.
        std::vector<CZaraGridCtrl::RowRemoval> sources;
        if (bRemoveSource)
            sources = CollectSourceRows();
        // Inserting comes before removing, and the marked ranges carry the shifts both cause. If
        // no source row could be removed, the new rows stay but are neither selected nor laid out
        // here.
        InsertPendingRows(offset.m_nRow);
        if (bRemoveSource && !RemoveSourceRows(sources))
            bResult = FALSE;
        if (alive.IsGone())
            return FALSE;
        if (bResult) {
            InvalidateTarget(offset);
            m_pGrid->AdjustLayout();
            if (alive.IsGone())
                return FALSE;
            // The inserted block may have moved since it went in: rows 1-2 dropped at position 6
            // land at 6-7, and removing the two source rows above brings them to 4-5. Those are
            // the rows to select.
            const CZaraGridRange block = m_inserted.GetShiftedRange();
            if (m_inserted.m_bInserted && block.m_nTop >= 0 && block.m_nBottom >= block.m_nTop) {
                if (!m_pGrid->SetCurSel(CZaraGridCellID(block.m_nTop, -1), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE) &&
                    alive.IsGone())
                    return FALSE;
                m_pGrid->SetCurSel(CZaraGridCellID(block.m_nBottom, -1), GRID_SEL_MOUSE | GRID_SEL_EXTEND, TRUE);
                if (alive.IsGone())
                    return FALSE;
            }
        }
    }
    // Frees the rows read by a trial pass; after a real one the pending list is already empty.
    ClearMarkedRanges();
    return bResult;
}

BOOL CZaraGridSerializeManager::ReadRangeRows(CArchive& ar, const CZaraGridRange& range)
{
    const int nColumns = m_pGrid->GetColumnCount();
    if (nColumns < 1)
        return FALSE;
    const int nTop = std::max(range.m_nTop, 0);
    for (int i = 0; nTop + i <= range.m_nBottom; i++) {
        // A row may go at most directly after the last one, counting the rows already pending.
        // With m_nLastRow at 9 and nothing pending, index 10 is accepted and 11 refused.
        if (nTop + i > m_nLastRow + (int)m_arrPendingRows.size() + 1)
            return FALSE;
        CZaraGridRow* pRow = m_pGrid->ReadRow(ar, nTop + i);
        if (pRow == nullptr)
            return FALSE;
        // Owned by the pending list from here, so that a throw below frees it.
        m_arrPendingRows.push_back(pRow);
        DWORD dwCount = 0;
        ar >> dwCount;
        // A row with more cells than the grid has columns is refused. FALSE leaves the rows read
        // so far in the pending list, and InsertRows clears it.
        if ((LONGLONG)dwCount > (LONGLONG)nColumns)
            return FALSE;
        for (int j = 0; j < (int)dwCount; j++)
            if (!m_pGrid->AddItemFromArchive(ar, pRow, j, m_bCheckOnly))
                return FALSE;
    }
    return TRUE;
}

BOOL CZaraGridSerializeManager::InsertPendingRows(int nPos)
{
    int nInserted = 0;
    while (!m_arrPendingRows.empty()) {
        CZaraGridRow* pRow = m_arrPendingRows.front();
        // The row leaves the list before the grid gets it, so it has one owner at a time; if the
        // grid refuses it, it is deleted here.
        m_arrPendingRows.erase(m_arrPendingRows.begin());
        const int nAt = nPos + nInserted;
        // The row count is asked for on each pass because it grows with each insert. From the end
        // onwards there is no row to insert before, so the row is added after.
        const int nIndex = nAt < m_pGrid->GetRowCount(FALSE) ? m_pGrid->InsertRowBefore(nAt, pRow, FALSE)
                                                              : m_pGrid->InsertRowAfter(nAt, pRow, FALSE);
        if (nIndex < 0) {
            delete pRow;
            continue;
        }
        // Refused rows do not advance the position, so the accepted ones stay next to each other
        // and nInserted gives the block's exact length.
        nInserted++;
    }
    if (nInserted == 0)
        return FALSE;
    m_inserted = CMarkedGridRange();
    m_inserted.m_range = CZaraGridRange(0, nPos, 0, nPos + nInserted - 1);
    m_inserted.m_bInserted = TRUE;
    // Source blocks at or below the insertion point now lie further down; RemoveSourceRows depends
    // on this shift.
    for (CMarkedGridRange& block : m_arrSources)
        block.OnRowsInserted(nPos, nInserted);
    return TRUE;
}

void CZaraGridSerializeManager::MakeSourceBlocks()
{
    m_arrSources.clear();
    for (const SerializedRange& data : m_arrRanges) {
        CMarkedGridRange block;
        // Only the row origin is added back, since whole rows are moved and the columns do not
        // matter.
        block.m_range = MovedBy(data.m_range, m_nOriginRow, 0);
        m_arrSources.push_back(block);
    }
}

std::vector<CZaraGridCtrl::RowRemoval> CZaraGridSerializeManager::CollectSourceRows()
{
    // A paste has no source cell, so InsertRows made no blocks for it and they are made here.
    if (m_arrSources.empty())
        MakeSourceBlocks();
    // Gathered in one go, so that a row reached from two blocks (a sub-row
    // under a parent of an earlier block) is removed by the first only.
    CZaraGridCtrl::RowRemoval all;
    std::set<CZaraGridRow*> moved;
    std::vector<size_t> ends;
    for (const CMarkedGridRange& block : m_arrSources) {
        const CZaraGridRange rows = block.GetShiftedRange();
        // A block may end at the last int: the count must not wrap.
        for (long long nRow = std::max(rows.m_nTop, 0); nRow <= rows.m_nBottom; nRow++) {
            if (CZaraGridRow* pRow = m_pGrid->GetRow((int)nRow))
                moved.insert(pRow);
            m_pGrid->CollectRowForRemoval((int)nRow, all);
        }
        // Records where this block's rows end in the joint list. Blocks that add three and two
        // rows give ends 3 and 5, and the loop below cuts the list at 0-2 and 3-4.
        ends.push_back(all.rows.size());
    }
    // The data holds only the rows dragged: a sub-row left out of them would
    // be lost with its parent, so it stays in the grid.
    std::vector<CZaraGridCtrl::RowRemoval> sources(ends.size());
    size_t nFrom = 0;
    for (size_t i = 0; i < ends.size(); i++) {
        for (size_t j = nFrom; j < ends[i]; j++)
            if (moved.count(all.rows[j]) != 0)
                sources[i].rows.push_back(all.rows[j]);
        // The set is filled again from the rows that were kept, so that it matches the shortened
        // list.
        sources[i].seen.insert(sources[i].rows.begin(), sources[i].rows.end());
        nFrom = ends[i];
    }
    return sources;
}

BOOL CZaraGridSerializeManager::RemoveSourceRows(std::vector<CZaraGridCtrl::RowRemoval>& sources)
{
    int nTotal = 0;
    for (size_t i = 0; i < m_arrSources.size() && i < sources.size(); i++) {
        // The range is read before the removal and already includes the shift from the insert and
        // from earlier blocks, so its top is where this block stands now.
        const CZaraGridRange rows = m_arrSources[i].GetShiftedRange();
        const int nRemoved = m_pGrid->RemoveCollectedRows(sources[i]);
        // The owner closed the grid, and this manager with it.
        if (nRemoved < 0)
            return FALSE;
        // Shifts by the number of rows the grid reports as removed, not by the block's length,
        // since the two can differ.
        m_inserted.OnRowsRemoved(rows.m_nTop, nRemoved);
        for (CMarkedGridRange& block : m_arrSources)
            block.OnRowsRemoved(rows.m_nTop, nRemoved);
        nTotal += nRemoved;
    }
    // FALSE when nothing was removed, which InsertRows reports as a failed move.
    return nTotal > 0;
}
