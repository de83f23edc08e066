/*
 * Keeps one legend row: it owns its cells, measures them, fits them to the legend's columns and
 * draws them from left to right. The legend drives it in a fixed order: CalcSize takes the natural
 * sizes, SetSize may then raise the row height, and RecalcCellSizes spreads the final height and
 * column widths over the cells. Draw and DrawGridLines rely on those final sizes. HitTestCell
 * relies on the rectangles the cells stored when they were last drawn.
 */
#include "CZaraChartLegendEntry.h"

#include <algorithm>

#include "CZaraChartLegendCell.h"
#include "CZaraChartLegendVisualObject.h"
#include "CZaraGraphicsManager.h"

IMPLEMENT_DYNCREATE(CZaraChartLegendEntry, CObject)

CZaraChartLegendEntry::CZaraChartLegendEntry() : m_cells(10), m_pLegend(NULL) {}

CZaraChartLegendEntry::CZaraChartLegendEntry(CZaraChartLegendVisualObject* pLegend) : m_cells(10), m_pLegend(pLegend)
{
}

CZaraChartLegendEntry::~CZaraChartLegendEntry()
{
    // Each cell leaves the list before it is deleted, so the list never holds a dangling pointer.
    // Since the row deletes its cells, a cell may belong to one row only.
    while (!m_cells.IsEmpty())
        delete static_cast<CZaraChartLegendCell*>(m_cells.RemoveTail());
}

void CZaraChartLegendEntry::SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld)
{
    for (POSITION pos = m_cells.GetHeadPosition(); pos != NULL;)
        static_cast<CZaraChartLegendCell*>(m_cells.GetNext(pos))->SetScaleRatio(sizeRatio, sizeOld);
}

void CZaraChartLegendEntry::AddCell(CZaraChartLegendCell* pCell)
{
    if (pCell == NULL)
        return;
    m_cells.AddTail(pCell);
    // Set before UpdateFormat, because a custom cell without a chart finds one through its row's
    // legend.
    pCell->m_pEntry = this;
    if (pCell->m_nKind == CZaraChartLegendCell::KIND_CUSTOM)
        pCell->UpdateFormat();
}

CZaraChartLegendCell* CZaraChartLegendEntry::GetCell(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCellCount())
        return NULL;
    // FindIndex walks the list from its head, so a loop over GetCell takes quadratic time; the
    // loops in this class step through positions instead.
    return static_cast<CZaraChartLegendCell*>(m_cells.GetAt(m_cells.FindIndex(nIndex)));
}

double CZaraChartLegendEntry::GetCellWidth(int nIndex) const
{
    const CZaraChartLegendCell* pCell = GetCell(nIndex);
    return pCell != NULL ? pCell->GetSize().cx : 0.0;
}

CZaraSize CZaraChartLegendEntry::CalcSize(CZaraGraphicsManager* pGM)
{
    // Without a manager the stored m_size is left as it was, although an empty size is returned.
    if (pGM == NULL)
        return CZaraSize();
    CZaraSize size;
    for (POSITION pos = m_cells.GetHeadPosition(); pos != NULL;) {
        const CZaraSize cell = static_cast<CZaraChartLegendCell*>(m_cells.GetNext(pos))->CalcSize(pGM);
        // Cells of 20 by 10 and 50 by 14 make a row of 70 by 14. Measuring also puts the cells
        // back to their natural widths, undoing an earlier RecalcCellSizes.
        size.cx += cell.cx;
        size.cy = std::max(size.cy, cell.cy);
    }
    m_size = size;
    return m_size;
}

void CZaraChartLegendEntry::RecalcCellSizes()
{
    // The width is summed anew, but the height is an input here: the legend must have set its
    // final value before this call.
    m_size.cx = 0.0;
    const BOOL bVertical = m_pLegend == NULL || m_pLegend->IsVerticalLayout();
    const int nColumns = m_pLegend != NULL ? m_pLegend->GetColumnCount() : 0;
    const int nCells = GetCellCount();
    int i = 0;
    for (POSITION pos = m_cells.GetHeadPosition(); pos != NULL; i++) {
        CZaraChartLegendCell* pCell = static_cast<CZaraChartLegendCell*>(m_cells.GetNext(pos));
        double dblWidth = pCell->GetSize().cx;
        if (bVertical && m_pLegend != NULL) {
            dblWidth = m_pLegend->GetColumnWidth(i);
            // With columns of 20, 50 and 30, a row of two cells gets widths of 20 and 50 + 30 =
            // 80, so it still fills the full 100.
            if (i == nCells - 1) {
                for (int c = i + 1; c < nColumns; c++)
                    dblWidth += m_pLegend->GetColumnWidth(c);
            }
        }
        pCell->m_size = CZaraSize(dblWidth, m_size.cy);
        m_size.cx += dblWidth;
    }
}

double CZaraChartLegendEntry::GetAdvance(int nIndex, const CZaraChartLegendCell* pCell) const
{
    // Uses m_pLegend unchecked; Draw and DrawGridLines have already returned when it is NULL.
    return m_pLegend->IsVerticalLayout() ? m_pLegend->GetColumnWidth(nIndex) : pCell->GetSize().cx;
}

void CZaraChartLegendEntry::Draw(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    if (pGM == NULL || m_pLegend == NULL)
        return;
    double x = rect.left;
    int i = 0;
    for (POSITION pos = m_cells.GetHeadPosition(); pos != NULL; i++) {
        CZaraChartLegendCell* pCell = static_cast<CZaraChartLegendCell*>(m_cells.GetNext(pos));
        const CZaraSize& size = pCell->GetSize();
        pCell->Draw(pGM, CZaraRect(x, rect.top, x + size.cx, rect.top + size.cy));
        x += GetAdvance(i, pCell);
    }
}

void CZaraChartLegendEntry::DrawGridLines(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    if (pGM == NULL || m_pLegend == NULL)
        return;
    const DAROChartFormatLegendTable& table = m_pLegend->GetTableFormat();
    const DAROChartFormatLine& line = table.m_lineFormat;
    const double dblWidth = line.GetDrawingWidth();
    // In a horizontal legend the rows stand side by side, so one line at the right edge separates
    // neighbours and the horizontal setting has no effect.
    if (!m_pLegend->IsVerticalLayout()) {
        if (table.m_bVerticalGridLines)
            pGM->DrawLine(CZaraPoint(rect.right, rect.top), CZaraPoint(rect.right, rect.bottom), line.m_brLine,
                          dblWidth, &line.m_strokeStyle);
        return;
    }
    if (table.m_bVerticalGridLines) {
        double x = rect.left;
        int i = 0;
        // No line follows the last cell, as that edge belongs to the border. An empty row gives -1
        // and the loop doesn't start.
        const int nLast = GetCellCount() - 1;
        for (POSITION pos = m_cells.GetHeadPosition(); pos != NULL && i < nLast; i++) {
            const CZaraChartLegendCell* pCell = static_cast<CZaraChartLegendCell*>(m_cells.GetNext(pos));
            const CZaraSize& size = pCell->GetSize();
            pGM->DrawLine(CZaraPoint(x + size.cx, rect.top), CZaraPoint(x + size.cx, rect.top + size.cy),
                          line.m_brLine, dblWidth, &line.m_strokeStyle);
            x += GetAdvance(i, pCell);
        }
    }
    if (table.m_bHorizontalGridLines)
        pGM->DrawLine(CZaraPoint(rect.left, rect.bottom), CZaraPoint(rect.right, rect.bottom), line.m_brLine,
                      dblWidth, &line.m_strokeStyle);
}

CZaraChartLegendCell* CZaraChartLegendEntry::HitTestCell(const CZaraPoint& pt) const
{
    for (POSITION pos = m_cells.GetHeadPosition(); pos != NULL;) {
        CZaraChartLegendCell* pCell = static_cast<CZaraChartLegendCell*>(m_cells.GetNext(pos));
        // m_rect already includes the scroll offset of the last draw, so the point needs no
        // conversion.
        if (pCell->m_rect.PtInRect(pt))
            return pCell;
    }
    return NULL;
}
