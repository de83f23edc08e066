#pragma once
// The colours of the merge's folder rows: yellow while a folder is copied,
// then green (completed) or blue (skipped, stopped) on the status cell, the
// other columns back to what the status cell had before. Each colour change
// repaints its cell at once. Used on the thread that owns the status grid only.

#include <afx.h>
#include <afxtempl.h>

#include "CZaraColor.h"

class CZaraGridRow;

class RowStateColours {
public:
    RowStateColours();
    ~RowStateColours();

    RowStateColours(const RowStateColours&) = delete;
    RowStateColours& operator=(const RowStateColours&) = delete;

    // No row, status column -1, no listed columns, the colours of the table,
    // saved pair -1, -1.
    void Reset();

    // On the current row: each listed column's own background, then text colour.
    void RestoreColumns(COLORREF background, COLORREF text);
    // On the current row: the status cell's colours, its former ones saved first when asked.
    void SetStatusCellColours(COLORREF background, COLORREF text, BOOL save);

    void ApplyProcessing(CZaraGridRow* row);
    void RestoreStatusCell(CZaraGridRow* row);
    void ApplyCompleted(CZaraGridRow* row);
    void ApplyStopped(CZaraGridRow* row);

    CZaraGridRow* m_pCurrentRow;
    CList<int, int> m_columns;
    int m_nStatusColumn;
    CZaraColor m_processingStatusBackground;
    CZaraColor m_processingStatusText;
    CZaraColor m_completedBackground;
    CZaraColor m_completedText;
    CZaraColor m_stoppedBackground;
    CZaraColor m_stoppedText;
    CZaraColor m_processingColumnsBackground;
    CZaraColor m_processingColumnsText;
    COLORREF m_savedStatusBackground;
    COLORREF m_savedStatusText;

private:
    void ApplyStatusPair(CZaraGridRow* row, const CZaraColor& background, const CZaraColor& text);
};
