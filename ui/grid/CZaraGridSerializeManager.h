#pragma once
// Turns a grid's selected ranges into the grid clipboard format, reads that
// format back and pastes it at a cell: by replacing existing cells (cell
// mode) or by inserting whole rows (row mode). The data may come from
// another process, so every read checks what it gets and a paste runs a
// check pass over all the data before it changes anything.

#include "afxwin.h"
#include "afxtempl.h"

#include "CZaraGridCellID.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridRange.h"

#include <vector>

class CZaraGridCtrl;
class CZaraGridRow;

// A block of rows marked during a row move, with the rows inserted minus
// the rows removed ahead of it since it was marked.
struct CMarkedGridRange {
    CZaraGridRange m_range;
    int m_nShift = 0;
    BOOL m_bInserted = FALSE;

    void OnRowsInserted(int nPos, int nCount);
    void OnRowsRemoved(int nPos, int nCount);
    CZaraGridRange GetShiftedRange() const;
};

class CZaraGridSerializeManager : public CObject {
    DECLARE_DYNAMIC(CZaraGridSerializeManager)
public:
    enum { ModeRows = 1, ModeCells = 2 };
    enum { SetModeRows = 1, SetModeCells = 2 };

    // One range of the data: columns are display positions, both relative
    // to the data's origin; the image holds the range's cells or rows.
    struct SerializedRange {
        CZaraGridRange m_range;
        std::vector<BYTE> m_image;
    };

    explicit CZaraGridSerializeManager(CZaraGridCtrl* pGrid);
    ~CZaraGridSerializeManager() override;
    CZaraGridSerializeManager(const CZaraGridSerializeManager&) = delete;
    CZaraGridSerializeManager& operator=(const CZaraGridSerializeManager&) = delete;

    virtual BOOL SetMode(DWORD dwFlags);
    int GetMode() const { return m_nMode; }
    virtual UINT GetClipboardFormatId() const;
    virtual CString GetClipboardFormat() const;
    // The relative range of a data range; FALSE for a bad index.
    virtual BOOL GetRange(int nIndex, CZaraGridRange& range) const;
    // The union of the data ranges moved by the offset (when both its parts
    // are set), as column indexes; FALSE when it leaves the grid.
    virtual BOOL GetTargetRange(CZaraGridRange& range, CZaraGridCellID offset) const;

    BOOL PrepareDataFromSelection();
    BOOL WriteToFile(CFile& file);
    // Replaces the data by an envelope read from the file; FALSE for a
    // damaged, truncated or foreign envelope, keeping the origin and the
    // ranges read whole before the failure.
    BOOL ReadFromFile(CFile& file);
    BOOL HasData() const { return !m_arrRanges.empty(); }
    int GetRangeCount() const { return (int)m_arrRanges.size(); }
    CZaraGridCellID GetOrigin() const { return CZaraGridCellID(m_nOriginRow, m_nOriginColumn); }

    BOOL CanPaste(CZaraGridCellID idTarget, BOOL bRemoveSource);
    BOOL Paste(CZaraGridCellID idTarget, BOOL bRemoveSource);
    BOOL CanDrop(CZaraGridCellID idTarget, CZaraGridCellID idSource, BOOL bRemoveSource, BOOL bInsertAfter);
    BOOL Drop(CZaraGridCellID idTarget, CZaraGridCellID idSource, BOOL bRemoveSource, BOOL bInsertAfter);
    // Clears the cells of the data's ranges placed at the origin.
    BOOL ClearSourceCells(BOOL bAsk);
    void Clear();
    // How far the data moves when the source cell is dropped on the target
    // (the drag frame follows it).
    CZaraGridCellID GetPasteOffset(CZaraGridCellID idSource, CZaraGridCellID idTarget) const;

protected:
    BOOL ColumnsToPositions(CZaraGridRange& range) const;
    BOOL PositionsToColumns(CZaraGridRange& range) const;
    int ColumnToPosition(int nColumn) const;
    int VisibleColumnCount() const;
    void TakeBounds();
    BOOL Run(CZaraGridCellID idTarget, CZaraGridCellID idSource, BOOL bRemoveSource, BOOL bInsertAfter,
             BOOL bCheckOnly);

    BOOL WriteRangeCells(CArchive& ar, const CZaraGridRange& range);
    BOOL WriteRangeRows(CArchive& ar, const CZaraGridRange& range);
    BOOL WriteEnvelope(CArchive& ar);
    BOOL ReadEnvelope(CArchive& ar);

    BOOL PasteCells(CZaraGridCellID idTarget, CZaraGridCellID idSource, BOOL bRemoveSource);
    BOOL ReadRangeCells(CArchive& ar, const CZaraGridRange& range);
    BOOL InsertRows(CZaraGridCellID idTarget, CZaraGridCellID idSource, BOOL bRemoveSource, BOOL bInsertAfter);
    BOOL ReadRangeRows(CArchive& ar, const CZaraGridRange& range);
    BOOL InsertPendingRows(int nPos);
    // The rows of each source block, by display index, with their sub-rows.
    std::vector<CZaraGridCtrl::RowRemoval> CollectSourceRows();
    BOOL RemoveSourceRows(std::vector<CZaraGridCtrl::RowRemoval>& sources);
    void MakeSourceBlocks();
    void ClearMarkedRanges();
    void InvalidateTarget(CZaraGridCellID offset);

    int m_nMode;
    int m_nOriginRow;
    int m_nOriginColumn;
    std::vector<SerializedRange> m_arrRanges;
    BOOL m_bCheckOnly;
    CZaraGridCtrl* m_pGrid;
    BOOL m_bAllColumns;
    BOOL m_bAllRows;
    int m_nLastColumn;
    int m_nLastRow;
    CMarkedGridRange m_inserted;
    std::vector<CMarkedGridRange> m_arrSources;
    std::vector<CZaraGridRow*> m_arrPendingRows;

    static UINT s_cfRows;
    static UINT s_cfCells;
};
