// Around the chart's drawing pass: bar positions within their groups,
// the theme colours the container asks for, the 3-D drawing notifications
// and the scale ratio reaching series and axes.

#include <vector>

#include <gtest/gtest.h>

#include "CZaraChartAxis.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartLineSeries.h"
#include "CZaraVisualCtrl.h"
#include "ChartTestHelpers.h"

namespace {

// The stack group goes in before the series joins the chart. The callers never delete the series,
// which is left to the chart; the returned pointer serves to read the position the chart works
// out.
CZaraChartSeries* AddBars(CZaraChartVisualObject& chart, int nType, int nStackGroup)
{
    CZaraChartSeries* pSeries = new CZaraChartBarSeries(&chart, 8, nType);
    pSeries->m_nStackGroup = nStackGroup;
    chart.AddSeries(pSeries);
    return pSeries;
}

}  // namespace

TEST(ChartDrawingHooksTest, BarPositionsByStackGroupOrByAxis)
{
    // Groups 7, 3, 7 give positions 0, 1, 0. Positions follow the order in which groups first
    // appear, not the group numbers, and series of one group share a position.
    CZaraChartVisualObject stacked;
    CZaraChartSeries* pA = AddBars(stacked, 2, 7);
    CZaraChartSeries* pB = AddBars(stacked, 2, 3);
    CZaraChartSeries* pC = AddBars(stacked, 2, 7);
    stacked.CalcBarGroupIndexes();
    EXPECT_EQ(0, pA->m_nBarGroupPosition);
    EXPECT_EQ(1, pB->m_nBarGroupPosition);
    EXPECT_EQ(0, pC->m_nBarGroupPosition);

    // All the bars here have stack group 0 and still get separate positions, so for this type the
    // group number does not count.
    CZaraChartVisualObject plain;
    CZaraChartSeries* pFirst = AddBars(plain, 1, 0);
    CZaraChartSeries* pLine = new CZaraChartLineSeries(&plain, 1, 1);
    plain.AddSeries(pLine);
    // A marker value: finding 9 again afterwards shows that the pass leaves series that are not
    // bars alone.
    pLine->m_nBarGroupPosition = 9;
    CZaraChartSeries* pSecond = AddBars(plain, 1, 0);
    CZaraChartSeries* pHidden = AddBars(plain, 1, 0);
    // Hidden before the count, this series takes no position: the next visible one gets 2, not 3.
    pHidden->SetVisible(FALSE);
    CZaraChartSeries* pThird = AddBars(plain, 1, 0);
    CZaraChartSeries* pOtherAxis = new CZaraChartBarSeries(&plain, 8, 1);
    // Bound to other axes than the bars above, this series starts a new count at 0; in one common
    // count it would get 3.
    pOtherAxis->BindDefaultAxes(FALSE);
    plain.AddSeries(pOtherAxis);
    plain.CalcBarGroupIndexes();
    EXPECT_EQ(0, pFirst->m_nBarGroupPosition);
    EXPECT_EQ(1, pSecond->m_nBarGroupPosition);
    EXPECT_EQ(2, pThird->m_nBarGroupPosition);
    EXPECT_EQ(0, pOtherAxis->m_nBarGroupPosition);
    EXPECT_EQ(9, pLine->m_nBarGroupPosition);
}

TEST(ChartDrawingHooksTest, ThemeColoursByKind)
{
    CZaraChartVisualObject chart;
    chart.SetColors(CZaraChartColorTheme(18));
    const CZaraChartColorTheme& theme = chart.GetColors();
    // Kind 1 is compared with a fixed colour, while kinds 2 and 3 must follow brushes 7 and 3 of
    // the theme in use.
    EXPECT_EQ(RGB(0xFF, 0xFA, 0xCD), chart.GetThemeColorRef(CZaraPoint(), 1));
    EXPECT_EQ(static_cast<COLORREF>(theme.GetBrush(7).GetColor()), chart.GetThemeColorRef(CZaraPoint(), 2));
    EXPECT_EQ(static_cast<COLORREF>(theme.GetBrush(3).GetColor()), chart.GetThemeColorRef(CZaraPoint(), 3));
    // An unknown kind gives -1, all bits set. RGB() leaves the top byte zero, so no real colour
    // can be mistaken for it.
    EXPECT_EQ(static_cast<COLORREF>(-1), chart.GetThemeColorRef(CZaraPoint(), 4));
}

namespace {

// A control hosting a chart, as an application shows one.
class ChartHostCtrl : public CZaraVisualCtrl {
public:
    CZaraBaseVisualObject* GetVisualObject() override { return &m_chart; }
    CZaraChartVisualObject m_chart;
};

}  // namespace

// The host asks its chart for the colours of an info tip: the chart answers
// with its theme's colours.
TEST(ChartDrawingHooksTest, TheHostsQueryGivesTheThemeColours)
{
    ChartHostCtrl host;
    host.m_chart.SetColors(CZaraChartColorTheme(18));
    host.m_chart.SetRect(CZaraRect(0, 0, 100, 80));  // the point lies on the chart
    for (int nKind : {1, 2, 3, 4}) {
        SCOPED_TRACE(nKind);
        // Kind 4 is in the list so that the -1 for an unknown kind is seen to pass through the
        // host unchanged.
        EXPECT_EQ(host.m_chart.GetThemeColorRef(CZaraPoint(5, 5), nKind),
                  static_cast<COLORREF>(host.OnQuery(CZaraPoint(5, 5), nKind)));
    }
    // A literal colour as well, since the comparison above would also hold if both sides gave the
    // same wrong answer.
    EXPECT_EQ(RGB(0xFF, 0xFA, 0xCD), static_cast<COLORREF>(host.OnQuery(CZaraPoint(5, 5), 1)));
}

TEST(ChartDrawingHooksTest, ThreeDimensionalDrawingNotifications)
{
    CHostedChart hosted;
    // The ID needs more than 16 bits on purpose: only its low word fits beside the high word of
    // wParam, so 0x12345 arrives as 0x2345.
    hosted.m_chart.SetID(0x12345);
    int nManager = 0;
    // The address of an int stands in for a manager. Only the pointer's value is compared, so
    // nothing on this path may dereference it.
    CZaraGraphicsManager* pGM = reinterpret_cast<CZaraGraphicsManager*>(&nManager);
    hosted.m_chart.OnAfterBegin3DDraw(pGM);
    hosted.m_chart.OnBeforeEnd3DDraw(CZaraRect(1.0, 2.0, 3.0, 4.0), 77);
    const std::vector<RecordedMessage>& messages = hosted.m_owner.m_messages;
    ASSERT_EQ(2u, messages.size());
    // Registering the same string again returns the same message number, so the test needs no
    // shared constant.
    EXPECT_EQ(::RegisterWindowMessageW(L"ZARA_ON_CHART_AFTER_BEGIN_3DDRAW"), messages[0].nMessage);
    EXPECT_EQ(0x2345u, messages[0].wParam);
    EXPECT_EQ(reinterpret_cast<LPARAM>(pGM), messages[0].lParam);
    EXPECT_EQ(::RegisterWindowMessageW(L"ZARA_ON_CHART_BEFORE_END_3DDRAW"), messages[1].nMessage);
    EXPECT_EQ(77, messages[1].lParam);
}

namespace {

// Keeps what the end of the 3-D drawing hands its hook.
class CEndOf3DChart : public CTestChart {
public:
    void OnBeforeEnd3DDraw(const CZaraRect& rect, LPARAM lParam) override
    {
        // Record first, then call the base class, so that the chart's own handling still runs.
        m_rects.push_back(rect);
        m_lParams.push_back(lParam);
        CTestChart::OnBeforeEnd3DDraw(rect, lParam);
    }
    std::vector<CZaraRect> m_rects;
    std::vector<LPARAM> m_lParams;
};

}  // namespace

// The hook used to get the graphics manager where the rectangle belongs.
TEST(ChartDrawingHooksTest, TheEndOf3DDrawingHandsItsHookThePlotArea)
{
    CEndOf3DChart chart;
    chart.SetCategory(21);
    chart.SetRect(CZaraRect(0.0, 0.0, 300.0, 200.0));
    for (double v : {10.0, 20.0, 30.0})
        chart.GetSeries(0)->AddDataPointY(v);
    CCanvas canvas(300, 200);
    canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, CZaraRect(), 1); });
    ASSERT_EQ(1u, chart.m_rects.size());
    const CZaraRect& P = chart.m_plotAreaRect;
    ASSERT_FALSE(P.IsRectEmpty());
    // The hook's rectangle is the plot area less one unit at the left, top and right, but not at
    // the bottom: 20..280 by 30..180 would arrive as 21..279 by 31..180.
    EXPECT_EQ(CZaraRect(P.left + 1.0, P.top + 1.0, P.right - 1.0, P.bottom), chart.m_rects[0]);
    // The chart's pass ends the engine on the manager it began with.
    EXPECT_EQ(0, chart.m_lParams[0]);
}

TEST(ChartDrawingHooksTest, ScaleRatioReachesTheAxes)
{
    CZaraChartVisualObject chart;
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    // Read before scaling, because the font size itself is changed, whereas the line, grid and
    // label formats just store the ratio.
    const float fName = pY->m_nameFormat.m_textFormat.GetFontSize();
    chart.SetScaleRatio(CZaraSize(2.0, 3.0));
    EXPECT_EQ(CZaraSize(2.0, 3.0), pY->m_axisLineFormat.m_sizeScaleRatio);
    EXPECT_EQ(CZaraSize(2.0, 3.0), pY->m_majorGridFormat.m_sizeScaleRatio);
    EXPECT_EQ(CZaraSize(2.0, 3.0), pY->m_labelsFormat.m_sizeScaleRatio);
    // Text grows with the vertical ratio alone: a size of 10 would become 30, not 20.
    EXPECT_FLOAT_EQ(fName * 3.0f, pY->m_nameFormat.m_textFormat.GetFontSize());
    EXPECT_EQ(CZaraSize(2.0, 3.0), chart.GetChartAxis(10)->m_minorGridFormat.m_sizeScaleRatio);
}
