// The connector between a data label and its point: where it leaves the
// label (the nearest edge of a framed label, the underline of an unframed
// one) and the pixels of the lines drawn for each switch.

#include <gtest/gtest.h>

#include "CZaraChartDataPoint.h"
#include "CZaraChartLineSeries.h"
#include "ChartBackEndDrawingTest.h"
#include "ChartTestHelpers.h"

namespace chart_data_label_connector_test_unit {

namespace {

const CZaraColor kConnectorRed(1.0, 0.0, 0.0, 1.0);
const CZaraColor kConnectorGreen(0.0, 1.0, 0.0, 1.0);
const CZaraColor kConnectorYellow(1.0, 1.0, 0.0, 1.0);

// A line series whose middle point carries a label above it and a little to
// the left, in a yellow box with a green outline.
class ChartDataLabelConnectorTest : public CChartBackEndDrawingTest {
protected:
    CZaraChartSeries* AddLabelledLine(int nNearestEdge, int nUnderline, int nStraight)
    {
        CZaraChartSeries* pLine = new CZaraChartLineSeries(&m_chart, 1, 1);
        m_chart.AddSeries(pLine);
        for (double v : {2.0, 3.0, 2.0})
            pLine->AddDataPointY(v);
        SetLook(pLine->GetDataPointFormat(-1, FALSE), kConnectorRed, kConnectorRed);
        pLine->ShowDataLabels(TRUE);
        pLine->SetDataLabelNearestEdge(nNearestEdge);
        pLine->SetDataLabelStraightConnector(nStraight);
        DAROChartFormatDataLabel& label = pLine->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat;
        label.Fill().SetColor(kConnectorYellow);
        label.Outline().m_brLine.SetColor(kConnectorGreen);
        label.Outline().m_dblWidth = 3.0;
        label.m_options.m_bSecondLeaderSegment = nUnderline;
        label.m_options.m_dblAngle = 350.0;
        label.m_options.m_dblDistance = 40.0;
        pLine->SetDataPointDataLabelText(1, L"Label text");
        return pLine;
    }
    static CZaraPoint Middle(const CZaraPoint& a, const CZaraPoint& b)
    {
        return CZaraPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
    }
};

struct ConnectorCase {
    int nNearestEdge;
    int nUnderline;
    int nStraight;
    BOOL bFromBottomMiddle;  // else from the bottom-right corner, the underline's start
    BOOL bLineDrawn;
    BOOL bUnderlineDrawn;
    BOOL bBoxDrawn;
};

}  // namespace

TEST_P(ChartDataLabelConnectorTest, TheConnectorLeavesAFramedLabelAtItsNearestEdgeAndUnderlinesAnUnframedOne)
{
    const ConnectorCase cases[] = {
        // A framed label: the line leaves the middle of the edge facing the
        // point, even with the underline switched on.
        {1, 1, 1, TRUE, TRUE, FALSE, TRUE},
        {1, 0, 1, TRUE, TRUE, FALSE, TRUE},
        // Neither connector: the edge is found but nothing is drawn.
        {1, 0, 0, TRUE, FALSE, FALSE, TRUE},
        // Unframed and underlined: from the underline's near end, along the
        // bottom edge.
        {0, 1, 0, FALSE, TRUE, TRUE, FALSE},
        {0, 1, 1, FALSE, TRUE, TRUE, FALSE},
        // Unframed, straight connector only.
        {0, 0, 1, TRUE, TRUE, FALSE, FALSE},
    };
    for (const ConnectorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "nearest edge " << c.nNearestEdge << ", underline " << c.nUnderline
                                        << ", straight " << c.nStraight);
        while (m_chart.GetSeriesCount(TRUE) > 0)
            m_chart.RemoveSeries(0);
        CZaraChartSeries* pLine = AddLabelledLine(c.nNearestEdge, c.nUnderline, c.nStraight);
        Draw();

        const CZaraPoint A = pLine->GetDataPointScreenPoint(1, 0);
        const CZaraRect L = pLine->GetDataPointLabelRect(1);
        ASSERT_GT(L.Width(), 10.0);
        // Above the point and across it.
        ASSERT_LT(L.left, A.x);
        ASSERT_GT(L.right, A.x);
        ASSERT_GT(A.y - L.bottom, 20.0);
        CZaraPoint ptPoint, ptNear, ptFar;
        ASSERT_TRUE(pLine->GetDataLabelLinePoints(1, ptPoint, ptNear, ptFar));
        EXPECT_EQ(A, ptPoint);
        const CZaraPoint ptBottomMiddle((L.left + L.right) / 2.0, L.bottom);
        ASSERT_GT(A.x, ptBottomMiddle.x);
        const CZaraPoint ptBottomRight(L.right, L.bottom);
        EXPECT_EQ(c.bFromBottomMiddle ? ptBottomMiddle : ptBottomRight, ptNear);
        EXPECT_EQ(c.nUnderline && !c.nNearestEdge ? CZaraPoint(L.left, L.bottom) : CZaraPoint(), ptFar);

        // Half way along the connector, a little below the label.
        const CZaraPoint ptOnLine = Middle(ptNear, A);
        EXPECT_EQ(c.bLineDrawn, m_canvas.Near(ptOnLine, 0x00FF00u));
        // The underline runs under the left half of the label too, where no
        // connector passes.
        const CZaraPoint ptUnder(L.left + L.Width() * 0.25, L.bottom);
        if (!c.bBoxDrawn) {
            EXPECT_EQ(c.bUnderlineDrawn, m_canvas.Near(ptUnder, 0x00FF00u));
        }
        EXPECT_EQ(c.bBoxDrawn, m_canvas.At(CZaraPoint(L.left + 3.0, L.top + 3.0)) == 0xFFFF00u);
    }
}

TEST(ChartDataLabelConnectorSettersTest, TheSwitchesGoToTheSeriesOrThePointFormatWithoutTouchingTheChart)
{
    CTestChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    CZaraChartSeries* pLine = chart.GetSeries(0);
    pLine->AddDataPointY(1.0);
    pLine->AddDataPointY(2.0);
    chart.SetDirty(FALSE, FALSE);

    pLine->SetDataLabelNearestEdge(0);
    pLine->SetDataLabelStraightConnector(0);
    const DAROChartDataLabelOptions& series = pLine->GetSeriesFormat().m_dataLabelFormat.m_options;
    EXPECT_FALSE(series.m_bFrame);
    EXPECT_FALSE(series.m_bLeaderLine);
    EXPECT_FALSE(chart.IsDirty());

    // A point gets its own copy of the series format first.
    pLine->SetDataLabelNearestEdge(1, 1);
    pLine->SetDataLabelStraightConnector(1, 1);
    const DAROChartFormatSeries* pOwn = pLine->GetDataPointAt(1)->GetFormat();
    ASSERT_NE(nullptr, pOwn);
    EXPECT_TRUE(pOwn->m_dataLabelFormat.m_options.m_bFrame);
    EXPECT_TRUE(pOwn->m_dataLabelFormat.m_options.m_bLeaderLine);
    EXPECT_FALSE(series.m_bFrame);
    EXPECT_EQ(nullptr, pLine->GetDataPointAt(0)->GetFormat());
    EXPECT_FALSE(chart.IsDirty());
    // Showing labels, by contrast, marks the chart for a new layout.
    pLine->ShowDataLabels(TRUE);
    EXPECT_TRUE(chart.IsDirty());
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ChartDataLabelConnectorTest,
                         ::testing::Values(static_cast<int>(CZaraGraphicsManager::TYPE_GDIPLUS),
                                           static_cast<int>(CZaraGraphicsManager::TYPE_GDI)));

}  // namespace chart_data_label_connector_test_unit
