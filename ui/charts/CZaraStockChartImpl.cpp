/*
 * Draws a stock series as price bars, as candles or, for its other kinds, as the inherited line.
 * The main series holds the open price and reaches high, low and close through its children; the
 * four points of one index make one item. ItemPoints gathers them, ItemPrices checks their
 * positions, and the same small helpers shape body and ticks for layout and drawing, so that both
 * store the same bounds. Legend keys reuse the drawing methods with index -1, or go through the
 * two key methods when a cell format supplies the brushes.
 */
#include "CZaraStockChartImpl.h"

#include <cmath>

#include "CZaraChartAxis.h"
#include "CZaraChartStockSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "ChartAnimationScope.h"
#include "DAROChartFormatSeries.h"
#include "DAROChartLegendCellFormat.h"
#include "ChartLineSnapOff.h"

IMPLEMENT_DYNCREATE(CZaraStockChartImpl, CZaraLineChartImpl)

namespace {

CZaraChartStockSeries* StockOf(CZaraChartSeries* pSeries)
{
    return DYNAMIC_DOWNCAST(CZaraChartStockSeries, pSeries);
}

// Also serves as the null and type test: TRUE means StockOf gives a series, and the callers rely
// on that. The const is cast away just for the downcast; nothing is changed.
BOOL DrawsItems(const CZaraChartSeries* pSeries)
{
    const CZaraChartStockSeries* pStock = StockOf(const_cast<CZaraChartSeries*>(pSeries));
    return pStock != NULL && (pStock->m_nStockKind == CZaraChartStockSeries::KIND_BAR ||
                              pStock->m_nStockKind == CZaraChartStockSeries::KIND_CANDLE);
}

double StockLineWidth(const DAROChartFormatLine& line)
{
    // Uneven scaling takes the larger ratio: a width of 1.5 at ratios 1 and 2 gives 3.
    return line.m_dblWidth * std::fmax(line.m_sizeScaleRatio.cx, line.m_sizeScaleRatio.cy);
}

// Switches antialiasing off for the scope; crisp pixel-wide ticks and wicks.
class CStockAntialiasingOff {
public:
    // The old state is read before the switch and put back by the destructor, so an early return
    // restores it too. The manager must not be null; the callers test it first.
    explicit CStockAntialiasingOff(CZaraGraphicsManager* pGM) : m_pGM(pGM), m_bWas(pGM->IsAntialiasingEnabled())
    {
        m_pGM->EnableAntialiasing(FALSE);
    }
    ~CStockAntialiasingOff() { m_pGM->EnableAntialiasing(m_bWas); }
    CStockAntialiasingOff(const CStockAntialiasingOff&) = delete;
    CStockAntialiasingOff& operator=(const CStockAntialiasingOff&) = delete;

private:
    CZaraGraphicsManager* m_pGM;
    BOOL m_bWas;
};

// Half the width of a candle body or of a pair of ticks, from the X axis'
// room per item; never negative.
double ItemHalfWidth(const CZaraChartStockSeries* pStock, CZaraChartAxis* pX)
{
    // The fixed interval's unit replaces the major one when that mode is on. For date values
    // outside indexed mode the unit is scaled by half the major unit, so a major unit of 4 doubles
    // it. A body of 60 percent on a unit of 25 gives 7.5, floored to 7; one of -1 percent gives a
    // negative value, raised to 0.
    double dblUnit = pX->GetMajorUnitSize();
    if (pX->m_bFixedIntervalMode)
        dblUnit = pX->GetFixedIntervalUnit();
    else if (pX->m_bDateValues && (pX->GetIndexedSeries() == NULL || !pX->IsIndexedMode()))
        dblUnit *= pX->GetMajorUnit() / 2.0;
    // A negative body width draws wicks only.
    return std::fmax(0.0, std::floor(pStock->m_nBodyWidthPercent * dblUnit / 100.0 / 2.0));
}

// The open, high, low and close points of an item; FALSE unless all four
// exist and are placed.
BOOL ItemPoints(CZaraChartStockSeries* pStock, int nIndex, CZaraChartDataPoint* arPoints[4])
{
    // The order open, high, low, close has to agree with the ITEM_ indices, by which ItemPrices
    // and OnDrawStockItem read the array.
    CZaraChartSeries* arSeries[4] = {pStock, pStock->GetChildSeries(CZaraChartStockSeries::CHILD_HIGH),
                                     pStock->GetChildSeries(CZaraChartStockSeries::CHILD_LOW),
                                     pStock->GetChildSeries(CZaraChartStockSeries::CHILD_CLOSE)};
    for (int k = 0; k < 4; k++) {
        arPoints[k] = arSeries[k] != NULL ? arSeries[k]->GetDataPointAt(nIndex) : NULL;
        // A missing child, point or position ends the search with the later slots not filled, so
        // the array counts just when the result is TRUE.
        if (arPoints[k] == NULL || arPoints[k]->m_arScreenPoints.GetSize() == 0)
            return FALSE;
    }
    return TRUE;
}

// The four prices' screen points; FALSE when one is not a number.
BOOL ItemPrices(CZaraChartDataPoint* arPoints[4], CZaraPoint& O, CZaraPoint& H, CZaraPoint& L, CZaraPoint& C)
{
    // The outputs are written before the check, so they are not to be used after FALSE.
    O = arPoints[CZaraChartStockSeries::ITEM_OPEN]->m_arScreenPoints[0];
    H = arPoints[CZaraChartStockSeries::ITEM_HIGH]->m_arScreenPoints[0];
    L = arPoints[CZaraChartStockSeries::ITEM_LOW]->m_arScreenPoints[0];
    C = arPoints[CZaraChartStockSeries::ITEM_CLOSE]->m_arScreenPoints[0];
    for (const CZaraPoint* pt : {&O, &H, &L, &C}) {
        if (!std::isfinite(pt->x) || !std::isfinite(pt->y))
            return FALSE;
    }
    return TRUE;
}

CZaraRect CandleBody(const CZaraPoint& O, const CZaraPoint& C, double h, BOOL bVerticalX)
{
    // Normalized, as the close may lie on either side of the open: with the open at (100, 80), the
    // close at (100, 50) and h = 5, a horizontal X axis gives left 95, top 50, right 105, bottom
    // 80. With a vertical X axis the prices run across and h is applied up and down.
    return (bVerticalX ? CZaraRect(O.x, O.y - h, C.x, O.y + h) : CZaraRect(O.x - h, O.y, O.x + h, C.y)).Normalized();
}

// The open tick points left, or up with a vertical X axis; CloseTick takes the opposite side.
CZaraPoint OpenTick(const CZaraPoint& O, double h, BOOL bVerticalX)
{
    return bVerticalX ? CZaraPoint(O.x, O.y - h) : CZaraPoint(O.x - h, O.y);
}

CZaraPoint CloseTick(const CZaraPoint& C, double h, BOOL bVerticalX)
{
    return bVerticalX ? CZaraPoint(C.x, C.y + h) : CZaraPoint(C.x + h, C.y);
}

}  // namespace

CZaraSize CZaraStockChartImpl::GetLegendKeySize(CZaraChartSeries* pSeries, int nDataPointIndex) const
{
    if (m_pChart == NULL)
        return CZaraSize(20.0, 20.0);
    if (!DrawsItems(pSeries))
        return CZaraLineChartImpl::GetLegendKeySize(pSeries, nDataPointIndex);
    const CZaraSize& ratio = m_pChart->GetScaleRatio();
    return CZaraSize(20.0 * ratio.cx, 20.0 * ratio.cy);
}

CZaraSize CZaraStockChartImpl::GetLegendKeySizeFormat(const DAROChartLegendCellFormat& format,
                                                   CZaraChartSeries* pSeries) const
{
    if (!DrawsItems(pSeries))
        return CZaraLineChartImpl::GetLegendKeySizeFormat(format, pSeries);
    return CZaraSize(20.0 * format.m_sizeScaleRatio.cx, 20.0 * format.m_sizeScaleRatio.cy);
}

namespace {

// A rising item drawn into a key rectangle: the high and low at its top and
// bottom, the open and close a quarter in, ticks and body a quarter wide.
struct StockKeyGeometry {
    explicit StockKeyGeometry(const CZaraRect& R)
        : x((R.left + R.right) / 2.0), q((R.right - R.left) / 4.0), H(x, R.top), L(x, R.bottom),
          O(x, R.top + (R.bottom - R.top) / 4.0), C(x, R.bottom - (R.bottom - R.top) / 4.0)
    {
    }
    CZaraPoint OpenTick() const { return CZaraPoint(x - q, O.y); }
    CZaraPoint CloseTick() const { return CZaraPoint(x + q, C.y); }
    CZaraRect Body() const { return CZaraRect(x - q, O.y, x + q, C.y); }

    // x must stay declared before the four points: members are initialized in declaration order,
    // and the points are built from it. A key 20 wide starting at 0 has x = 10 and q = 5, so its
    // body runs from 5 to 15.
    double x;
    double q;
    CZaraPoint H;
    CZaraPoint L;
    CZaraPoint O;
    CZaraPoint C;
};

}  // namespace

void CZaraStockChartImpl::DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& R,
                                        const DAROChartFormatSeries& format, CZaraChartSeries* pSeries, int nIndex)
{
    CZaraChartStockSeries* pStock = StockOf(pSeries);
    // This test comes before the antialiasing guard, which needs a manager.
    if (pGM == NULL || !DrawsItems(pSeries)) {
        CZaraLineChartImpl::DrawLegendKey(pGM, R, format, pSeries, nIndex);
        return;
    }
    CStockAntialiasingOff plain(pGM);
    const StockKeyGeometry k(R);
    // The series' own look, also for a point's entry: the key stands for the series.
    const DAROChartFormatArea& area = pStock->GetSeriesFormat().m_elementFormat;
    // Index -1 keeps the key from overwriting the bounds of a data point, and TRUE selects the
    // series' own colours instead of the falling ones.
    if (pStock->m_nStockKind == CZaraChartStockSeries::KIND_BAR)
        OnDrawPriceBar(pGM, k.O, k.H, k.L, k.C, k.OpenTick(), k.CloseTick(), area.Outline(), pStock, -1, TRUE);
    else
        OnDrawCandle(pGM, k.H, k.L, k.Body(), area.Outline(), area, pStock, -1, TRUE);
}

void CZaraStockChartImpl::DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& R,
                                              const DAROChartLegendCellFormat& format, CZaraChartSeries* pSeries,
                                              int nIndex)
{
    CZaraChartStockSeries* pStock = StockOf(pSeries);
    if (pGM == NULL || !DrawsItems(pSeries)) {
        CZaraLineChartImpl::DrawLegendKeyFormat(pGM, R, format, pSeries, nIndex);
        return;
    }
    CStockAntialiasingOff plain(pGM);
    const StockKeyGeometry k(R);
    // The line and fill come from the cell, so these methods take no series and store no bounds.
    if (pStock->m_nStockKind == CZaraChartStockSeries::KIND_BAR)
        OnDrawPriceBarKey(pGM, k.O, k.H, k.L, k.C, k.OpenTick(), k.CloseTick(), format.m_keyLine);
    else
        OnDrawCandleKey(pGM, k.H, k.L, k.Body(), format.m_brKeyFill, format.m_keyLine);
}

void CZaraStockChartImpl::OnDrawCandleKey(CZaraGraphicsManager* pGM, const CZaraPoint& H, const CZaraPoint& L,
                                          const CZaraRect& body, const CZaraBrush& fill,
                                          const DAROChartFormatLine& line)
{
    if (pGM == NULL || m_pChart == NULL)
        return;
    const double w = StockLineWidth(line);
    // The wick goes first so that the body lies over it. A body that is all zero or no more than
    // one unit wide leaves the wick alone.
    pGM->DrawLine(H, L, line.m_brLine, w, &line.m_strokeStyle);
    const BOOL bEmpty = body.left == 0.0 && body.top == 0.0 && body.right == 0.0 && body.bottom == 0.0;
    if (!bEmpty && body.Width() > 1.0)
        m_pChart->OnDrawChartRect(pGM, body, &fill, &line.m_brLine, w, &line.m_strokeStyle);
}

void CZaraStockChartImpl::OnDrawPriceBarKey(CZaraGraphicsManager* pGM, const CZaraPoint& O, const CZaraPoint& H,
                                            const CZaraPoint& L, const CZaraPoint& C, const CZaraPoint& P1,
                                            const CZaraPoint& P2, const DAROChartFormatLine& line)
{
    if (pGM == NULL)
        return;
    const double w = StockLineWidth(line);
    pGM->DrawLine(H, L, line.m_brLine, w, &line.m_strokeStyle);
    pGM->DrawLine(P1, O, line.m_brLine, w, &line.m_strokeStyle);
    pGM->DrawLine(P2, C, line.m_brLine, w, &line.m_strokeStyle);
}

void CZaraStockChartImpl::OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                        CZaraChartSeries* pSeries)
{
    CZaraChartStockSeries* pStock = StockOf(pSeries);
    // A series without m_bIsStockMain draws nothing, since the items take their prices from the
    // main series and its children.
    if (pGM == NULL || m_pChart == NULL || pStock == NULL || !pStock->m_bIsStockMain)
        return;
    // Line kinds leave before the guards below, so the manager's antialiasing stays as it was for
    // them.
    if (!DrawsItems(pStock)) {
        CZaraLineChartImpl::OnDrawDiagram(pGM, rectDiagram, pSeries);
        return;
    }
    CZaraChartAxis* pX = pStock->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    if (pX == NULL)
        return;
    ChartAnimationScope scope(pGM, pSeries, rectDiagram, m_rectClip);

    const double h = ItemHalfWidth(pStock, pX);
    CStockAntialiasingOff plain(pGM);
    // Wicks alone keep their place to a fraction of a pixel.
    const ChartLineSnapOff snapOff(pStock->m_nBodyWidthPercent < 0);
    // The empty range 0 to -1 draws nothing if GetVisibleWindow leaves it as it is; nLast itself
    // is included.
    int nFirst = 0;
    int nLast = -1;
    pStock->GetVisibleWindow(nFirst, nLast);
    for (int i = nFirst; i <= nLast; i++) {
        CZaraChartDataPoint* arPoints[4] = {};
        if (ItemPoints(pStock, i, arPoints))
            OnDrawStockItem(pGM, arPoints, pStock, i, h, pX->IsVertical());
    }
}

void CZaraStockChartImpl::CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram,
                                                  CZaraChartSeries* pSeries, int nIndex)
{
    // The drawing stores the same rectangle again; placing it with the layout
    // lets a chart laid out elsewhere than it was drawn (the cached image)
    // answer hit tests where its items are.
    CZaraChartStockSeries* pStock = StockOf(pSeries);
    if (pStock == NULL || !pStock->m_bIsStockMain)
        return;
    // A line through one price answers at that price's points.
    if (!DrawsItems(pStock)) {
        CZaraLineChartImpl::CalcDataPointScreenRect(pPoint, rectDiagram, pSeries, nIndex);
        return;
    }
    CZaraChartAxis* pX = pStock->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    CZaraChartDataPoint* arPoints[4] = {};
    // All four prices of the index must be laid out first; otherwise the stored bounds stay as
    // they were.
    if (pX == NULL || !ItemPoints(pStock, nIndex, arPoints))
        return;
    CZaraPoint O, H, L, C;
    if (!ItemPrices(arPoints, O, H, L, C))
        return;
    const double h = ItemHalfWidth(pStock, pX);
    const BOOL bVerticalX = pX->IsVertical();
    // The bounds below repeat the formulas in OnDrawCandle and OnDrawPriceBar and must change with
    // them. On a horizontal X axis the width comes from the body or the ticks and the height from
    // high and low: x from 95 to 105, a high at 40 and a low at 90 give 95, 40, 105, 90.
    if (pStock->m_nStockKind == CZaraChartStockSeries::KIND_CANDLE) {
        const CZaraRect body = CandleBody(O, C, h, bVerticalX);
        if (body.left != 0.0 || body.top != 0.0 || body.right != 0.0 || body.bottom != 0.0)
            pStock->SetDataPointBounds(nIndex, CZaraRect(body.left, H.y, body.right, L.y).Normalized());
        return;
    }
    const CZaraPoint P1 = OpenTick(O, h, bVerticalX);
    const CZaraPoint P2 = CloseTick(C, h, bVerticalX);
    pStock->SetDataPointBounds(nIndex, CZaraRect(P1.x, H.y, P2.x, L.y).Normalized());
}

void CZaraStockChartImpl::OnDrawStockItem(CZaraGraphicsManager* pGM, CZaraChartDataPoint* arPoints[4],
                                          CZaraChartStockSeries* pSeries, int nIndex, double h, BOOL bVerticalX)
{
    CZaraPoint O, H, L, C;
    // Prices that are not numbers leave the item out.
    if (!ItemPrices(arPoints, O, H, L, C))
        return;
    // Takes the displayed Y value when there is one and the point's own value otherwise. Values
    // are compared, not screen positions, so the direction of the price axis does not affect the
    // colour.
    const auto shown = [](const CZaraChartDataPoint* pPoint) {
        const CZaraChartValue v = pPoint->m_arDisplayedValues.GetAtOrEmpty(CZaraChartValue::COMPONENT_Y);
        return v.IsEmpty() ? pPoint->GetComponentValue(CZaraChartValue::COMPONENT_Y).GetValue() : v.GetValue();
    };
    // Equal prices count as falling.
    const BOOL bRising = shown(arPoints[CZaraChartStockSeries::ITEM_CLOSE]) >
                         shown(arPoints[CZaraChartStockSeries::ITEM_OPEN]);
    const DAROChartFormatArea& rising = pSeries->GetSeriesFormat().m_elementFormat;
    if (pSeries->m_nStockKind == CZaraChartStockSeries::KIND_CANDLE) {
        const CZaraRect body = CandleBody(O, C, h, bVerticalX);
        // Falling candles take their look from m_formatDown, falling bars from
        // m_formatDownBarLine.
        const DAROChartFormatArea& fill = bRising ? rising : pSeries->m_formatDown;
        OnDrawCandle(pGM, H, L, body, fill.Outline(), fill, pSeries, nIndex, bRising);
        return;
    }
    const CZaraPoint P1 = OpenTick(O, h, bVerticalX);
    const CZaraPoint P2 = CloseTick(C, h, bVerticalX);
    OnDrawPriceBar(pGM, O, H, L, C, P1, P2, bRising ? rising.Outline() : pSeries->m_formatDownBarLine, pSeries, nIndex,
                   bRising);
}

void CZaraStockChartImpl::OnDrawPriceBar(CZaraGraphicsManager* pGM, const CZaraPoint& O, const CZaraPoint& H,
                                         const CZaraPoint& L, const CZaraPoint& C, const CZaraPoint& P1,
                                         const CZaraPoint& P2, const DAROChartFormatLine& line,
                                         CZaraChartStockSeries* pSeries, int nIndex, BOOL bRising)
{
    if (pGM == NULL || pSeries == NULL)
        return;
    // The falling brush goes into its slot before GetColors and the slot is read after it, so
    // whatever the call leaves there is used. A rising item takes the outline that GetColors
    // supplies. Width and stroke style come from the line argument in both cases.
    DAROSeriesColorsRefs refs;
    if (!bRising)
        refs.m_pBrushes[DAROSeriesColors::ALT_OUTLINE] = &line.m_brLine;
    pSeries->GetColors(refs, nIndex);
    const CZaraBrush* pLine = refs.m_pBrushes[bRising ? DAROSeriesColors::OUTLINE : DAROSeriesColors::ALT_OUTLINE];
    if (pLine == NULL)
        return;
    const double w = StockLineWidth(line);
    pGM->DrawLine(H, L, *pLine, w, &line.m_strokeStyle);
    pGM->DrawLine(P1, O, *pLine, w, &line.m_strokeStyle);
    pGM->DrawLine(P2, C, *pLine, w, &line.m_strokeStyle);
    // A negative index marks a legend key, which has no data point to store bounds for.
    if (nIndex >= 0)
        pSeries->SetDataPointBounds(nIndex, CZaraRect(P1.x, H.y, P2.x, L.y).Normalized());
}

void CZaraStockChartImpl::OnDrawCandle(CZaraGraphicsManager* pGM, const CZaraPoint& H, const CZaraPoint& L,
                                       const CZaraRect& body, const DAROChartFormatLine& outline,
                                       const DAROChartFormatArea& fill, CZaraChartStockSeries* pSeries, int nIndex,
                                       BOOL bRising)
{
    if (pGM == NULL || pSeries == NULL || m_pChart == NULL)
        return;
    DAROSeriesColorsRefs refs;
    if (!bRising) {
        // Works as in OnDrawPriceBar, with a fill slot beside the outline; if either slot is empty
        // afterwards, not even the wick is drawn.
        refs.m_pBrushes[DAROSeriesColors::ALT_FILL] = &fill.Fill();
        refs.m_pBrushes[DAROSeriesColors::ALT_OUTLINE] = &outline.m_brLine;
    }
    pSeries->GetColors(refs, nIndex);
    const CZaraBrush* pFill = refs.m_pBrushes[bRising ? DAROSeriesColors::FILL : DAROSeriesColors::ALT_FILL];
    const CZaraBrush* pLine = refs.m_pBrushes[bRising ? DAROSeriesColors::OUTLINE : DAROSeriesColors::ALT_OUTLINE];
    if (pFill == NULL || pLine == NULL)
        return;
    // Width and stroke style come from the fill's own outline; of the outline argument only the
    // brush is used, and only for falling items. Both calls in this class pass the same outline in
    // the two arguments.
    const DAROChartFormatLine& edge = fill.Outline();
    const double w = StockLineWidth(edge);
    pGM->DrawLine(H, L, *pLine, w, &edge.m_strokeStyle);
    // An all-zero body ends the item after its wick, with no bounds stored.
    if (body.left == 0.0 && body.top == 0.0 && body.right == 0.0 && body.bottom == 0.0)
        return;
    // A body one unit wide or less shows as the wick alone but still gets its bounds, so a
    // wicks-only item has a rectangle too.
    if (body.Width() > 1.0)
        m_pChart->OnDrawChartRect(pGM, body, pFill, pLine, w, &edge.m_strokeStyle);
    if (nIndex >= 0)
        pSeries->SetDataPointBounds(nIndex, CZaraRect(body.left, H.y, body.right, L.y).Normalized());
}
