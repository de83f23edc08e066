// The legend's size, the placement of its rows and its scrolling.

#include <algorithm>
#include <memory>

#include "CZaraAliveCheck.h"
#include "CZaraChartLegendCell.h"
#include "CZaraChartLegendEntry.h"
#include "CZaraChartLegendVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "ZaraChartGlobals.h"

namespace {

// Narrows a span to a smaller extent at its near end, centre or far end.
void AlignSpan(double& dblNear, double& dblFar, double dblExtent, int nAlign)
{
    // Content that needs the whole span or more keeps the full span; what doesn't fit is reached
    // by scrolling.
    if (dblExtent >= dblFar - dblNear)
        return;
    // For a span from 10 to 110 and an extent of 40, near gives 10 to 50, centre 40 to 80 and far
    // 70 to 110.
    switch (nAlign) {
    case CZaraChartLegendVisualObject::ALIGN_NEAR:
        dblFar = dblNear + dblExtent;
        break;
    case CZaraChartLegendVisualObject::ALIGN_CENTER:
        dblNear = (dblNear + dblFar) / 2.0 - dblExtent / 2.0;
        dblFar = dblNear + dblExtent;
        break;
    case CZaraChartLegendVisualObject::ALIGN_FAR:
        dblNear = dblFar - dblExtent;
        break;
    default:
        break;
    }
}

}  // namespace

CZaraSize CZaraChartLegendVisualObject::GetLegendSize(BOOL bWithMargins, CZaraGraphicsManager* pGM)
{
    if (m_relatedCharts.IsEmpty()) {
        m_sizeContent = CZaraSize();
        return m_sizeContent;
    }
    // The stored size is reused until the rows or the layout become invalid, so repeated calls
    // during one draw don't measure again.
    if (!m_bContentCreated || !m_bLayoutValid) {
        // Building the rows tells the owner, who may delete the legend: then
        // the size is empty and the caller's own check finds the legend gone.
        CZaraAliveCheck alive(m_lifeline);
        // Held in a local first: writing straight to m_sizeContent would touch a legend that may
        // have been deleted during the call.
        const CZaraSize sizeContent = CalcLegendSize(pGM);
        if (alive.IsGone())
            return CZaraSize();
        m_sizeContent = sizeContent;
    }
    CZaraSize size = m_sizeContent;
    // The margins count on both sides: 100 by 60 with margins of 5 by 4 becomes 110 by 68. The
    // stored size stays without them.
    if (bWithMargins) {
        const CZaraSize margins = m_tableFormat.GetContentMargins();
        size.cx += 2.0 * margins.cx;
        size.cy += 2.0 * margins.cy;
    }
    return size;
}

CZaraSize CZaraChartLegendVisualObject::CalcLegendSize(CZaraGraphicsManager* pGM)
{
    if (pGM != NULL) {
        // Set before measuring, because MeasureContent comes back to GetLegendSize through
        // RecalcLayout and AdjustContentRect; with the flag still FALSE that call would measure
        // again without end.
        m_bLayoutValid = TRUE;
        return MeasureContent(pGM);
    }

    // Measuring needs a manager: one bound to a screen-compatible memory DC.
    // Without them nothing is measured, and the next call tries again.
    std::unique_ptr<CZaraGraphicsManager> pTemp(CZaraGraphicsManager::CreateInstance());
    if (!pTemp)
        return CZaraSize();
    CDC dc;
    if (!dc.CreateCompatibleDC(NULL))
        return CZaraSize();
    m_bLayoutValid = TRUE;
    pTemp->BindDCWithRect(&dc, CRect(0, 0, 0, 0));
    const CZaraSize size = MeasureContent(pTemp.get());
    // The DC is declared after the manager and so is destroyed before it; unbinding here keeps the
    // manager from holding a DC that is gone. From here on just locals are used, as the legend may
    // have been deleted while measuring.
    pTemp->BindDC(NULL, TRUE);
    pTemp->ReleaseResources(TRUE);
    return size;
}

CZaraSize CZaraChartLegendVisualObject::MeasureContent(CZaraGraphicsManager* pGM)
{
    if (!m_bContentCreated) {
        CZaraAliveCheck alive(m_lifeline);
        CreateContent();
        if (alive.IsGone())
            return CZaraSize();
    }
    // Cleared for a fresh start, since columns would otherwise only ever grow from one measurement
    // to the next.
    m_sizeTitle = CZaraSize();
    m_columnWidths.RemoveAll();
    double dblRowHeight = 0.0;
    for (POSITION pos = m_entries.GetHeadPosition(); pos != NULL;) {
        CZaraChartLegendEntry* pEntry = static_cast<CZaraChartLegendEntry*>(m_entries.GetNext(pos));
        const CZaraSize row = pEntry->CalcSize(pGM);
        dblRowHeight = std::max(dblRowHeight, row.cy);
        if (!m_bVerticalLayout)
            continue;
        // A column is as wide as its widest cell: rows with cells of 20 and 50 and of 24 and 40
        // give columns of 24 and 50. A horizontal legend skips this and keeps the column list
        // empty.
        for (int i = 0; i < pEntry->GetCellCount(); i++) {
            const double dblWidth = pEntry->GetCellWidth(i);
            if (i >= m_columnWidths.GetSize())
                m_columnWidths.SetAtGrow(i, dblWidth);
            else
                m_columnWidths[i] = std::max(m_columnWidths[i], dblWidth);
        }
    }
    m_dblRowHeight = dblRowHeight;
    // Run before the summing so that the rows have their final heights: rows of 14, 18 and 16 add
    // up to 48, or to 54 with equal heights. The title size is still zero here, so the positions
    // set in this pass leave no room for the title.
    RecalcLayout(pGM);

    CZaraSize size;
    for (POSITION pos = m_entries.GetHeadPosition(); pos != NULL;) {
        const CZaraSize& row = static_cast<CZaraChartLegendEntry*>(m_entries.GetNext(pos))->GetSize();
        if (m_bVerticalLayout)
            size.cy += row.cy;
        else
            size.cx += row.cx;
    }
    double dblColumns = 0.0;
    for (INT_PTR i = 0; i < m_columnWidths.GetSize(); i++)
        dblColumns += m_columnWidths[i];
    if (m_bVerticalLayout)
        size.cx = dblColumns;
    else
        size.cy = m_dblRowHeight;

    // The title is stacked on top of the rows in either layout and can widen the content, but
    // never narrows it.
    if (m_tableFormat.m_bShowTitle) {
        m_sizeTitle = CalcTitleSize(pGM);
        size.cx = std::max(size.cx, m_sizeTitle.cx);
        size.cy += m_sizeTitle.cy;
    }

    const INT_PTR nColumns = m_columnWidths.GetSize();
    // A title wider than the columns would leave a gap at the right of the rows. Requiring at
    // least one column also keeps the division below from dividing by zero.
    if (m_bVerticalLayout && nColumns > 0 && m_sizeTitle.cx > dblColumns) {
        const double dblAvailable = m_rect.Width() - 2.0 * m_tableFormat.GetContentMargins().cx;
        if (dblAvailable < m_sizeTitle.cx && !m_tableFormat.m_bWidenColumnsForTitle) {
            size.cx = dblColumns;  // the title is clipped
        } else {
            // The missing width is shared equally: columns of 40 and 60 under a title of 130 get
            // 15 more each and become 55 and 75. Cells take on these widths at the next
            // RecalcCellSizes.
            const double dblExtra = (m_sizeTitle.cx - dblColumns) / static_cast<double>(nColumns);
            size.cx = 0.0;
            for (INT_PTR i = 0; i < nColumns; i++) {
                m_columnWidths[i] += dblExtra;
                size.cx += m_columnWidths[i];
            }
        }
    }
    return size;
}

CZaraSize CZaraChartLegendVisualObject::CalcTitleSize(CZaraGraphicsManager* pGM)
{
    // The zero size returned here is what lets the rows start right at the top of the content when
    // there is no title.
    if (pGM == NULL || m_strTitle.IsEmpty() || !m_tableFormat.m_bShowTitle)
        return CZaraSize();
    DAROChartFormatLabel& title = m_tableFormat.m_titleFormat;
    title.ReleaseResources();
    CZaraSize size = pGM->GetTextSize(m_strTitle, title.m_textFormat, 0.0, FALSE);
    const CZaraSize padding = title.GetContentPadding(TRUE);
    // Text of 60 by 12 with padding of 4 by 2 needs 68 by 16.
    size.cx += 2.0 * padding.cx;
    size.cy += 2.0 * padding.cy;
    return size;
}

// Returns FALSE only when the legend was deleted while its size was worked out; the caller must
// then leave its members alone.
BOOL CZaraChartLegendVisualObject::AdjustContentRect(CZaraGraphicsManager* pGM)
{
    CZaraAliveCheck alive(m_lifeline);
    const CZaraSize size = GetLegendSize(FALSE, pGM);
    if (alive.IsGone())
        return FALSE;
    // TRUE from the hook means it has set m_rectContent itself, and the default margins and
    // alignment are skipped.
    if (OnAdjustContentRect(size, m_rect, m_rectContent))
        return TRUE;
    m_rectContent = m_rect;
    m_rectContent.DeflateRect(m_tableFormat.GetContentMargins());
    AlignSpan(m_rectContent.left, m_rectContent.right, size.cx, m_nHorzAlign);
    AlignSpan(m_rectContent.top, m_rectContent.bottom, size.cy, m_nVertAlign);
    return TRUE;
}

void CZaraChartLegendVisualObject::RecalcLayout(CZaraGraphicsManager* pGM)
{
    if (!AdjustContentRect(pGM))
        return;
    double x = m_rectContent.left;
    // Rows start below the title: with a content top of 10, a title height of 20 and rows of 14
    // and 18, they are placed at 30 and 44. The scroll offset is left out and added when drawing.
    double y = m_rectContent.top + m_sizeTitle.cy;
    for (POSITION pos = m_entries.GetHeadPosition(); pos != NULL;) {
        CZaraChartLegendEntry* pEntry = static_cast<CZaraChartLegendEntry*>(m_entries.GetNext(pos));
        // Rows side by side share one height in any case; stacked rows do so on request. This must
        // precede the advance below and RecalcCellSizes, which both read the row's size.
        if (m_tableFormat.m_bEqualRowHeights || !m_bVerticalLayout)
            pEntry->SetSize(CZaraSize(pEntry->GetSize().cx, m_dblRowHeight));
        pEntry->SetPosition(CZaraPoint(x, y, 0.0));
        if (m_bVerticalLayout)
            y += pEntry->GetSize().cy;
        else
            x += pEntry->GetSize().cx;
        pEntry->RecalcCellSizes();
    }
}

double CZaraChartLegendVisualObject::GetColumnWidth(int nIndex) const
{
    // An index past the last column counts as zero width. In a horizontal legend that goes for any
    // index, as it has no columns.
    if (nIndex < 0 || nIndex >= m_columnWidths.GetSize())
        return 0.0;
    return m_columnWidths[nIndex];
}

void CZaraChartLegendVisualObject::LayoutScrollButtons(CZaraGraphicsManager* pGM)
{
    CZaraAliveCheck alive(m_lifeline);
    m_btnBack.Reposition(pGM, this);
    // Placing a button may end in the legend's deletion, so the check follows each of the two
    // calls.
    if (alive.IsGone())
        return;
    m_btnForward.Reposition(pGM, this);
    if (alive.IsGone())
        return;
    // With neither button shown there would be no way to scroll back, so the content returns to
    // its start.
    if (!m_btnBack.IsVisible() && !m_btnForward.IsVisible())
        m_dblScrollOffset = 0.0;
}

void CZaraChartLegendVisualObject::ClampScrollOffset(CZaraGraphicsManager* pGM)
{
    if (m_dblScrollOffset > 0.0)
        m_dblScrollOffset = 0.0;
    CZaraAliveCheck alive(m_lifeline);
    const CZaraSize size = GetLegendSize(FALSE, pGM);
    if (alive.IsGone())
        return;
    // The offset runs from this limit up to zero. A content height of 160 in a visible 100 gives
    // -60, so an offset of -80 is pulled back to -60; content that fits gives a limit of zero.
    const double dblLimit = std::min(
        0.0, m_bVerticalLayout ? m_rectContent.Height() - size.cy : m_rectContent.Width() - size.cx);
    // An offset exactly at the limit counts as well, so the forward button disappears as soon as
    // the end is reached.
    if (m_dblScrollOffset < 0.0 && m_dblScrollOffset <= dblLimit) {
        m_dblScrollOffset = dblLimit;
        m_btnForward.Hide();
    }
    if (m_dblScrollOffset == 0.0)
        m_btnBack.Hide();
}

double CZaraChartLegendVisualObject::GetScrollStep()
{
    // Zero stands for an automatic step of half the visible extent, so a visible height of 100
    // scrolls by 50 and half of the old view stays in sight.
    if (m_dblScrollStep != 0.0)
        return m_dblScrollStep;
    return (m_bVerticalLayout ? m_rectContent.Height() : m_rectContent.Width()) / 2.0;
}

BOOL CZaraChartLegendVisualObject::OnScrollButton(const CZaraPoint& pt)
{
    const double dblOld = m_dblScrollOffset;
    // Forward lowers the offset and back raises it. The result may overshoot here;
    // ClampScrollOffset brings it into range at the next layout.
    if (m_btnForward.HitTest(pt))
        m_dblScrollOffset -= GetScrollStep();
    else if (m_btnBack.HitTest(pt))
        m_dblScrollOffset += GetScrollStep();
    if (m_dblScrollOffset == dblOld)
        return FALSE;
    // No redraw is requested while a draw is running. The owner may delete the legend during the
    // redraw, so no member is read afterwards.
    SetDirty(TRUE, !m_bDrawing);
    return TRUE;
}

void CZaraChartLegendVisualObject::OnClickAndHoldEvent(UINT /*nID*/, const CZaraPoint& pt)
{
    // Repeats the step while the button is held. Once the point is off both buttons,
    // OnScrollButton finds no hit and the legend stays put.
    OnScrollButton(pt);
}
