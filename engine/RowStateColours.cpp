/*
 * Paints the status cell and a list of columns in a grid row to show its state. ApplyProcessing
 * saves the status cell's colours before painting over them, and RestoreStatusCell later writes
 * that saved pair to the listed columns. The helpers work on m_pCurrentRow, which is set just for
 * the length of one call and cleared early if a repaint removes the row.
 */
#include "RowStateColours.h"

#include "CZaraAliveCheck.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"

namespace {

const COLORREF kNoOwnColour = (COLORREF)-1;

// Scales bytes to the range 0 to 1: 25, 150, 27 become about 0.098, 0.588, 0.106. Dividing by
// 255.0 avoids integer division, which would give 0 for each.
CZaraColor FromBytes(int red, int green, int blue) { return CZaraColor(red / 255.0, green / 255.0, blue / 255.0, 1.0); }

}  // namespace

RowStateColours::RowStateColours() : m_pCurrentRow(nullptr), m_columns(10), m_nStatusColumn(-1),
      m_savedStatusBackground(0), m_savedStatusText(0)
{
    Reset();
}

RowStateColours::~RowStateColours() { Reset(); }

void RowStateColours::Reset()
{
    const CZaraColor yellow(1.0, 1.0, 0.0, 1.0);
    const CZaraColor black(0.0, 0.0, 0.0, 1.0);
    const CZaraColor white(1.0, 1.0, 1.0, 1.0);
    m_pCurrentRow = nullptr;
    // With -1 here ApplyCompleted and ApplyStopped do nothing, so the status column must be set
    // again after a reset.
    m_nStatusColumn = -1;
    m_columns.RemoveAll();
    m_processingStatusBackground = yellow;
    m_processingStatusText = black;
    m_completedBackground = FromBytes(25, 150, 27);
    m_completedText = white;
    m_stoppedBackground = FromBytes(37, 113, 235);
    m_stoppedText = white;
    m_processingColumnsBackground = yellow;
    m_processingColumnsText = black;
    m_savedStatusBackground = kNoOwnColour;
    m_savedStatusText = kNoOwnColour;
}

void RowStateColours::RestoreColumns(COLORREF background, COLORREF text)
{
    if (!m_pCurrentRow)
        return;
    // Each write repaints its cell at once: a grid whose drawing removes
    // the row ends the writes there.
    const CZaraAliveCheck rowStands(m_pCurrentRow->GetLifeline());
    for (POSITION pos = m_columns.GetHeadPosition(); pos;) {
        CZaraGridItem* item = m_pCurrentRow->GetItem(m_columns.GetNext(pos));
        if (!item)
            continue;
        item->SetBackgroundColor(background, TRUE);
        // The cell belongs to the row, so it may be touched again only while the row still stands.
        if (rowStands.IsAlive())
            item->SetTextColor(text, TRUE);
        // Clearing the pointer also tells the calling method that the row is gone.
        if (rowStands.IsGone()) {
            m_pCurrentRow = nullptr;
            return;
        }
    }
}

void RowStateColours::SetStatusCellColours(COLORREF background, COLORREF text, BOOL save)
{
    if (!m_pCurrentRow)
        return;
    CZaraGridItem* status = m_pCurrentRow->GetItem(m_nStatusColumn);
    if (!status)
        return;
    // Read before the writes below, which would otherwise replace the very colours to be kept.
    if (save) {
        m_savedStatusBackground = status->GetBackgroundColor();
        m_savedStatusText = status->GetTextColor();
    }
    const CZaraAliveCheck rowStands(m_pCurrentRow->GetLifeline());
    status->SetBackgroundColor(background, TRUE);
    if (rowStands.IsAlive())
        status->SetTextColor(text, TRUE);
    if (rowStands.IsGone())
        m_pCurrentRow = nullptr;
}

void RowStateColours::ApplyProcessing(CZaraGridRow* row)
{
    if (!row)
        return;
    m_pCurrentRow = row;
    // These values remain when the row has no status cell, since nothing is saved then.
    m_savedStatusBackground = kNoOwnColour;
    m_savedStatusText = kNoOwnColour;
    SetStatusCellColours(m_processingStatusBackground, m_processingStatusText, TRUE);
    // If painting the status cell removed the row, the pointer is already null and this call
    // returns at once.
    RestoreColumns(m_processingColumnsBackground, m_processingColumnsText);
    m_pCurrentRow = nullptr;
}

void RowStateColours::RestoreStatusCell(CZaraGridRow* row)
{
    if (!row)
        return;
    m_pCurrentRow = row;
    // One pair is kept for the whole object, so this writes what the latest ApplyProcessing saved,
    // whichever row is passed.
    RestoreColumns(m_savedStatusBackground, m_savedStatusText);
    m_pCurrentRow = nullptr;
}

void RowStateColours::ApplyCompleted(CZaraGridRow* row) { ApplyStatusPair(row, m_completedBackground, m_completedText); }

void RowStateColours::ApplyStopped(CZaraGridRow* row) { ApplyStatusPair(row, m_stoppedBackground, m_stoppedText); }

void RowStateColours::ApplyStatusPair(CZaraGridRow* row, const CZaraColor& background, const CZaraColor& text)
{
    if (!row || m_nStatusColumn == -1)
        return;
    m_pCurrentRow = row;
    // FALSE leaves the saved pair as it was.
    SetStatusCellColours(background, text, FALSE);
    m_pCurrentRow = nullptr;
}
