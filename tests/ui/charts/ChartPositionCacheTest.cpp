// Layout kept by index (compact values, stock records): a layout forgets what
// the last one stored for points it no longer places, each stock record keeps
// its own rectangle, and a candle shows a price changed since the last layout
// as its storage allows.

#include <gtest/gtest.h>

#include "../visual/VisualTestCanvas.h"
#include "CZaraChartAxis.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartStockSeries.h"
#include "ChartBackEndDrawingTest.h"
#include "ChartTestHelpers.h"
#include "DAROChartHitResult.h"

namespace position_cache_tests {

const CZaraColor kCacheGreen(0.0, 1.0, 0.0, 1.0);
const CZaraColor kCacheRed(1.0, 0.0, 0.0, 1.0);
const CZaraColor kCacheBlack(0.0, 0.0, 0.0, 1.0);
const CZaraColor kCacheBlue(0.0, 0.0, 1.0, 1.0);

// Each test of this fixture runs once per graphics back end listed at the end of the file. The
// helpers find points by hit testing and add a candle series in known colours, so that layout,
// pixels and hits can be checked against each other.
class ChartPositionCacheTest : public CChartBackEndDrawingTest {
protected:
    // The index of the data point hit at pt, -1 when no point answers.
    int PointAt(const CZaraPoint& pt)
    {
        DAROChartHitResult hit;
        // The hit code is checked as well as the return value, so a hit on another element does
        // not count as a point. Index 0 is a valid point, which is why a miss is -1.
        if (!m_chart.HitTest(pt, &hit, CZaraChartVisualObject::HIT_DATA_POINT) ||
            hit.m_dwHitCode != CZaraChartVisualObject::HIT_DATA_POINT)
            return -1;
        return hit.m_nIndex2;
    }
    static CZaraPoint Centre(const CZaraRect& r) { return CZaraPoint((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0); }
    static BOOL IsZero(const CZaraRect& r)
    {
        // All four sides have to be exactly 0. A rectangle without area that was left at an old
        // position does not pass, which matters when the tests check that a stored place was
        // wiped.
        return r.left == 0.0 && r.top == 0.0 && r.right == 0.0 && r.bottom == 0.0;
    }

    // Candles in green rising and red falling bodies, black and blue wicks.
    CZaraChartStockSeries* AddCandles()
    {
        m_chart.SetCategory(12);
        CZaraChartStockSeries* pStock = new CZaraChartStockSeries(&m_chart, CZaraChartStockSeries::KIND_CANDLE);
        m_chart.AddSeries(pStock);
        pStock->m_nBodyWidthPercent = 80;
        // Index -1 sets the look for the whole series, which rising candles use. Falling ones take
        // m_formatDown, so green and red pixels tell the direction.
        SetLook(pStock->GetDataPointFormat(-1, FALSE), kCacheGreen, kCacheBlack);
        pStock->m_formatDown.Fill().SetColor(kCacheRed);
        pStock->m_formatDown.Outline().m_brLine.SetColor(kCacheBlue);
        return pStock;
    }
};

// The prices stand in the order open, high, low, close. Items 0, 1 and 3 rise and item 2 falls
// from 15 to 10. Item 1 alone covers the full range from 5 to 20, so changing other items leaves
// the lowest and highest price as they are.
const CZaraChartStockData kCacheItems[] = {
    CZaraChartStockData(11.0, 12.0, 10.0, 11.5),
    CZaraChartStockData(10.0, 20.0, 5.0, 15.0),
    CZaraChartStockData(15.0, 18.0, 8.0, 10.0),
    CZaraChartStockData(12.0, 14.0, 6.0, 13.0),
};

}  // namespace position_cache_tests

using position_cache_tests::ChartPositionCacheTest;

TEST_P(ChartPositionCacheTest, ACompactBarThatTurnsEmptyLeavesNoBarLabelOrHitBehind)
{
    m_chart.SetCategory(8);
    CZaraChartBarSeries* pBar = new CZaraChartBarSeries(&m_chart, 8, 1);
    m_chart.AddSeries(pBar);
    pBar->m_nIndexIntervalWidth = 60;
    // Compact storage holds bare numbers, so an empty point has to be marked by a value. With -1.0
    // as the marker, the three values added below all count as real.
    pBar->SetCompactEmptyValue(-1.0);
    CArray<double, double> arY;
    for (double v : {3.0, 9.0, 6.0})
        arY.Add(v);
    pBar->AddDataPointsCompact(arY);
    pBar->SetEmptyValueMode(1);
    // Fill and outline are both green, so a pixel at the centre of a bar is green whichever of
    // them covers it.
    SetLook(pBar->GetDataPointFormat(-1, FALSE), position_cache_tests::kCacheGreen,
            position_cache_tests::kCacheGreen);
    pBar->ShowDataLabels(TRUE);
    Draw();

    const CZaraRect R = pBar->GetDataPointBounds(1);
    // These assertions prove the starting state: without a visible, labelled bar that answers
    // hits, the checks after the change would pass for the wrong reason.
    ASSERT_GT(R.Width(), 4.0);
    ASSERT_FALSE(pBar->GetDataPointLabelRect(1).IsRectEmpty());
    const CZaraPoint ptBar = Centre(R);
    ASSERT_EQ(0x00FF00u, m_canvas.At(ptBar));
    ASSERT_EQ(1, PointAt(ptBar));

    // The middle value becomes the empty marker; the chart is laid out again.
    ASSERT_TRUE(pBar->SetDataPointValue(1, -1.0, CZaraChartValue::COMPONENT_Y));
    // Changing a value does not lay the chart out again by itself. The dirty flag makes the next
    // drawing compute the positions anew.
    m_chart.SetDirty(TRUE, FALSE);
    Draw();

    // A layout skips a point without a value and so does not write a new place for it. Unless the
    // stored rectangle is cleared, the old one would still be reported and hit.
    EXPECT_TRUE(IsZero(pBar->GetDataPointBounds(1)));
    EXPECT_TRUE(pBar->GetDataPointLabelRect(1).IsRectEmpty());
    EXPECT_NE(0x00FF00u, m_canvas.At(ptBar));
    EXPECT_EQ(-1, PointAt(ptBar));
    // Its neighbours are still drawn and answer.
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        const CZaraRect r = pBar->GetDataPointBounds(i);
        ASSERT_GT(r.Width(), 4.0);
        EXPECT_EQ(0x00FF00u, m_canvas.At(Centre(r)));
        EXPECT_EQ(i, PointAt(Centre(r)));
    }
}

TEST_P(ChartPositionCacheTest, EachStockRecordKeepsItsOwnRectangleAndAnEmptiedOneLosesIt)
{
    CZaraChartStockSeries* pStock = AddCandles();
    for (const CZaraChartStockData& item : position_cache_tests::kCacheItems)
        pStock->GetStockDataArray().Add(item);
    // Filling the record array directly, instead of calling AddStockData, makes the series
    // compact. Its positions are then kept by record index and not in data point objects.
    ASSERT_TRUE(pStock->IsCompact());
    Draw();

    const CZaraChartAxis* pY = pStock->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    ASSERT_NE(nullptr, pY);
    // Turns a price into a vertical screen position by the axis of the last layout. Higher prices
    // give smaller y values, so a high becomes the top of the rectangle and a low its bottom.
    const auto y = [&](double v) { return pY->PointFromValue(v, FALSE, TRUE); };
    CZaraRect rects[4];
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        const CZaraChartStockData& item = position_cache_tests::kCacheItems[i];
        rects[i] = pStock->GetDataPointBounds(i);
        ASSERT_GT(rects[i].Width(), 4.0);
        // From the item's high to its low, left of the next item.
        EXPECT_NEAR(y(item.m_dblHigh), rects[i].top, 1.0);
        EXPECT_NEAR(y(item.m_dblLow), rects[i].bottom, 1.0);
        if (i > 0)
            EXPECT_LT(rects[i - 1].right, rects[i].left);
        // Right of the centre: the first item stands on the Y axis.
        const CZaraPoint ptBody((rects[i].left + rects[i].right) / 2.0 + 2.0,
                                y((item.m_dblOpen + item.m_dblClose) / 2.0));
        EXPECT_EQ(item.m_dblClose > item.m_dblOpen ? 0x00FF00u : 0xFF0000u, m_canvas.At(ptBody));
        EXPECT_EQ(i, PointAt(ptBody));
    }

    // A record whose prices are all 0 is empty: no item, no rectangle, no hit.
    const CZaraPoint ptOld((rects[2].left + rects[2].right) / 2.0 - 2.0, y(12.5));
    pStock->GetStockDataArray()[2] = CZaraChartStockData(0.0, 0.0, 0.0, 0.0);
    // Writing to the array through the reference does not tell the chart anything, so the test has
    // to ask for the layout itself.
    m_chart.SetDirty(TRUE, FALSE);
    Draw();
    EXPECT_TRUE(IsZero(pStock->GetDataPointBounds(2)));
    EXPECT_NE(0xFF0000u, m_canvas.At(ptOld));
    EXPECT_EQ(-1, PointAt(ptOld));
    // The neighbours must keep answering with their own indexes, so an emptied record must not
    // shift the numbering of those behind it.
    EXPECT_EQ(1, PointAt(Centre(pStock->GetDataPointBounds(1))));
    EXPECT_EQ(3, PointAt(Centre(pStock->GetDataPointBounds(3))));
}

// Drawing reads the positions of the last layout: a record is placed as it is
// read and shows a changed price at once, a data point keeps the place the
// last layout gave it until the chart is laid out again.
TEST_P(ChartPositionCacheTest, APriceChangedSinceTheLastLayoutShowsInARecordAtOnceAndInAPointAfterTheNextLayout)
{
    for (BOOL bRecords : {FALSE, TRUE}) {
        SCOPED_TRACE(bRecords ? "records" : "points");
        // On the second pass the series of the first is removed, so that the two kinds of storage
        // are not drawn over each other.
        if (m_chart.GetSeriesCount(TRUE) > 0)
            m_chart.RemoveSeries(0);
        CZaraChartStockSeries* pStock = AddCandles();
        for (const CZaraChartStockData& item : position_cache_tests::kCacheItems) {
            if (bRecords)
                pStock->GetStockDataArray().Add(item);
            else
                pStock->AddStockData(item);
        }
        ASSERT_EQ(bRecords, pStock->IsCompact());
        m_chart.SetDirty(TRUE, FALSE);
        Draw();
        const CZaraChartAxis* pY = pStock->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
        const auto y = [&](double v) { return pY->PointFromValue(v, FALSE, TRUE); };
        const CZaraRect R = pStock->GetDataPointBounds(1);
        ASSERT_GT(R.Width(), 4.0);
        const double x = (R.left + R.right) / 2.0 - 2.0;
        // The old body spans 10 to 15 and the new one 7 to 10. So 12.5 lies only in the old body
        // and 8.5 only in the new one, and each sample tells one state from the other.
        const CZaraPoint ptOld(x, y(12.5));
        const CZaraPoint ptNew(x, y(8.5));
        ASSERT_EQ(0x00FF00u, m_canvas.At(ptOld));
        ASSERT_NE(0xFF0000u, m_canvas.At(ptNew));

        // Item 1 closes at 7 instead of 15, inside the axis' range.
        if (bRecords)
            pStock->GetStockDataArray()[1].m_dblClose = 7.0;
        else
            ASSERT_TRUE(pStock->GetChildSeries(CZaraChartStockSeries::CHILD_CLOSE)
                            ->SetDataPointValue(1, 7.0, CZaraChartValue::COMPONENT_Y));
        // Neither way of changing the price marks the chart dirty. The drawing that follows
        // therefore works without a new layout, which is the situation under test.
        ASSERT_FALSE(m_chart.IsDirty());
        Draw();
        if (bRecords) {
            // The record is read during drawing, so the candle now falls from 10 to 7: red at 8.5
            // and no body left at 12.5.
            EXPECT_EQ(0xFF0000u, m_canvas.At(ptNew));
            EXPECT_NE(0xFF0000u, m_canvas.At(ptOld));
            EXPECT_NE(0x00FF00u, m_canvas.At(ptOld));
        } else {
            // The body still spans the old prices; nothing below the open.
            EXPECT_NE(0xFF0000u, m_canvas.At(ptNew));
            const DWORD dwOld = m_canvas.At(ptOld);
            // The place of the body is the old one, but its colour may follow either the old
            // direction or the changed close of 7 below the open of 10. Both colours are accepted.
            EXPECT_TRUE(dwOld == 0x00FF00u || dwOld == 0xFF0000u) << std::hex << dwOld;
        }
        // Asked, the series places its prices afresh.
        EXPECT_TRUE(pStock->CalcScreenPositionsIfNeeded(m_canvas.GM(), m_chart.m_diagramAreaRect));
        // The direct call has moved the close to the position of 7 although the chart was not laid
        // out. The result is read from the child series that holds the closes.
        EXPECT_NEAR(y(7.0),
                    pStock->GetChildSeries(CZaraChartStockSeries::CHILD_CLOSE)->GetDataPointScreenPoint(1, 0).y, 0.5);

        // Laid out again, both fall from 10 to 7.
        m_chart.SetDirty(TRUE, FALSE);
        Draw();
        // After a full layout both kinds of storage must give the same picture, so there is no
        // branch on bRecords any more.
        EXPECT_EQ(0xFF0000u, m_canvas.At(ptNew));
        EXPECT_NE(0xFF0000u, m_canvas.At(ptOld));
        EXPECT_NE(0x00FF00u, m_canvas.At(ptOld));
    }
    // Without a chart nothing can be placed.
    CZaraChartStockSeries loose;
    loose.AddStockData(position_cache_tests::kCacheItems[0]);
    // With no chart there are no axes to place prices on, so the answer is FALSE and the missing
    // graphics manager does not matter.
    EXPECT_FALSE(loose.CalcScreenPositionsIfNeeded(NULL, CZaraRect()));
}

TEST(ChartStockHitTest, ItemsOfAStockChartDrawnThroughTheCacheAwayFromTheOriginAnswerInPlace)
{
    for (BOOL bRecords : {FALSE, TRUE}) {
        SCOPED_TRACE(bRecords ? "records" : "points");
        // The same candles at the origin and at (200, 100), the second drawn
        // through its image cache.
        CCanvas canvas(520, 320);
        CTestChart plain;
        CTestChart cached;
        CZaraChartStockSeries* arStock[2] = {};
        for (int c = 0; c < 2; c++) {
            CTestChart& chart = c == 0 ? plain : cached;
            chart.SetCategory(12);
            // Without title and legend the canvas is left to the candles, and both charts are set
            // up alike so that their positions can differ only by the offset.
            chart.m_layoutOptions.m_nShowTitle = 0;
            chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
            arStock[c] = new CZaraChartStockSeries(&chart, CZaraChartStockSeries::KIND_CANDLE);
            chart.AddSeries(arStock[c]);
            arStock[c]->m_nBodyWidthPercent = 80;
            for (const CZaraChartStockData& item : position_cache_tests::kCacheItems) {
                if (bRecords)
                    arStock[c]->GetStockDataArray().Add(item);
                else
                    arStock[c]->AddStockData(item);
            }
        }
        // The helper draws both charts and returns how far the second is shifted from the first.
        // The comparisons below add this offset to the plain chart's rectangles.
        const CZaraPoint offset = DrawPlainAndCached(canvas, plain, cached);
        // If no cache image had been made, the second chart would have been drawn directly and the
        // test would prove nothing about the cache.
        ASSERT_FALSE(cached.m_cacheImage.IsNull());

        for (int i = 0; i < 4; i++) {
            SCOPED_TRACE(i);
            const CZaraRect r = arStock[0]->GetDataPointBounds(i);
            ASSERT_GT(r.Width(), 2.0);
            const CZaraRect moved = arStock[1]->GetDataPointBounds(i);
            // The tolerance is far below one pixel: the cached chart must report the same
            // rectangle plus the offset, and neither rounding to pixels nor coordinates relative
            // to the image would pass.
            EXPECT_NEAR(r.left + offset.x, moved.left, 1e-6);
            EXPECT_NEAR(r.top + offset.y, moved.top, 1e-6);
            EXPECT_NEAR(r.right + offset.x, moved.right, 1e-6);
            EXPECT_NEAR(r.bottom + offset.y, moved.bottom, 1e-6);
            const CZaraPoint pt((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
            DAROChartHitResult hit;
            // The hit is asked for in canvas coordinates, at the shifted place, because that is
            // where a user sees the candle.
            ASSERT_TRUE(cached.HitTest(pt + offset, &hit, CZaraChartVisualObject::HIT_DATA_POINT));
            EXPECT_EQ(static_cast<DWORD>(CZaraChartVisualObject::HIT_DATA_POINT), hit.m_dwHitCode);
            EXPECT_EQ(i, hit.m_nIndex2);
        }
    }
}

TEST(ChartStockHitTest, ALineThroughOnePriceAnswersAtThatPricesPoints)
{
    // The member pointer names the price that the line of each kind runs through, so that one loop
    // can compare all three kinds with the same data.
    const struct {
        int nKind;
        double CZaraChartStockData::*pPrice;
    } kinds[] = {{CZaraChartStockSeries::KIND_LINE_OPEN, &CZaraChartStockData::m_dblOpen},
                 {CZaraChartStockSeries::KIND_LINE_HIGH, &CZaraChartStockData::m_dblHigh},
                 {CZaraChartStockSeries::KIND_LINE_CLOSE, &CZaraChartStockData::m_dblClose}};
    for (const auto& kind : kinds) {
        for (BOOL bRecords : {FALSE, TRUE}) {
            SCOPED_TRACE(kind.nKind);
            SCOPED_TRACE(bRecords ? "records" : "points");
            CCanvas canvas(300, 200);
            CTestChart chart;
            chart.SetCategory(12);
            chart.m_layoutOptions.m_nShowTitle = 0;
            chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
            CZaraChartStockSeries* pStock = new CZaraChartStockSeries(&chart, kind.nKind);
            chart.AddSeries(pStock);
            for (const CZaraChartStockData& item : position_cache_tests::kCacheItems) {
                if (bRecords)
                    pStock->GetStockDataArray().Add(item);
                else
                    pStock->AddStockData(item);
            }
            chart.SetRect(CZaraRect(0.0, 0.0, 300.0, 200.0));
            canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, CZaraRect(), 1); });

            const CZaraChartAxis* pY = pStock->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
            for (int i = 1; i < 4; i++) {
                SCOPED_TRACE(i);
                const CZaraPoint pt = pStock->GetDataPointScreenPoint(i, 0);
                // For the close line, item 2 must stand at the height of 10, and for the high line
                // at the height of 18. A line that used a wrong price would miss by more than the
                // half pixel allowed.
                EXPECT_NEAR(pY->PointFromValue(position_cache_tests::kCacheItems[i].*kind.pPrice, FALSE, TRUE), pt.y,
                            0.5);
                DAROChartHitResult hit;
                // The hit is tested at the very point the series reports, so drawing positions and
                // hit positions have to come from the same layout.
                ASSERT_TRUE(chart.HitTest(pt, &hit, CZaraChartVisualObject::HIT_DATA_POINT));
                EXPECT_EQ(static_cast<DWORD>(CZaraChartVisualObject::HIT_DATA_POINT), hit.m_dwHitCode);
                EXPECT_EQ(i, hit.m_nIndex2);
            }
        }
    }
}

// Runs the TEST_P cases once with GDI+ and once with GDI. The enum values are cast because the
// fixture's parameter is a plain int. The ChartStockHitTest cases are ordinary tests and are not
// repeated.
INSTANTIATE_TEST_SUITE_P(BackEnds, ChartPositionCacheTest,
                         ::testing::Values(static_cast<int>(CZaraGraphicsManager::TYPE_GDIPLUS),
                                           static_cast<int>(CZaraGraphicsManager::TYPE_GDI)));
