// Split axes: bands of the plot, the chain of neighbours, and dragging the
// edge between two of them.

#include <gtest/gtest.h>

#include "CZaraChartAxisY.h"
#include "ChartTestHelpers.h"

// Checks that splitting an axis shares its band with a new neighbour, and that dragging their
// common edge moves both bands together. Split sets the start and end percentages and the previous
// and next links on the axes. CalcAxisPos turns the percentages into positions in the diagram
// area, and BeginAxisResize, TrackAxisResize and Escape or EndAxisResize then carry a drag
// through. The percentages are insets from either end of the whole plot, so a start of 60 with an
// end of 0 covers 60 to 100.
TEST(ChartSplitAxisTest, SplittingCutsTheBandAndChainsTheAxes)
{
    CZaraChartVisualObject chart;
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    CZaraChartAxis* pTop = pY->Split(40.0, 6, NULL, TRUE);
    ASSERT_NE(nullptr, pTop);
    EXPECT_EQ(11, pTop->GetAxisID());
    EXPECT_EQ(pTop, chart.GetChartAxis(11));
    EXPECT_EQ(RUNTIME_CLASS(CZaraChartAxisY), pTop->GetRuntimeClass());
    EXPECT_TRUE(pTop->CanZoom());
    EXPECT_TRUE(pTop->IsVertical());
    // The new axis takes 40 percent at the end, so the old one stops 40 short of it and the new
    // one starts at 100 - 40 = 60.
    EXPECT_EQ(40.0, pY->m_dblSplitEndPercent);
    EXPECT_EQ(60.0, pTop->m_dblSplitStartPercent);
    EXPECT_EQ(0.0, pTop->m_dblSplitEndPercent);
    EXPECT_EQ(6, pY->m_nSplitGap);
    EXPECT_EQ(pTop, pY->m_pNextSplitAxis);
    EXPECT_EQ(pY, pTop->m_pPrevSplitAxis);
    EXPECT_TRUE(pTop->IsCustomAxis());
    // Being split makes the chart's own axis count as custom too, while the untouched axis 1 does
    // not.
    EXPECT_TRUE(pY->IsCustomAxis());
    EXPECT_FALSE(chart.GetChartAxis(1)->IsCustomAxis());

    // Splitting the new axis at its start puts the newest between the two.
    CZaraChartAxis* pMiddle = pTop->Split(50.0, 6, NULL, FALSE);
    ASSERT_NE(nullptr, pMiddle);
    // The 50 is a share of the band being split, not of the plot: half of 60..100 is 20, so pTop
    // keeps 80..100 and pMiddle gets 60..80.
    EXPECT_EQ(80.0, pTop->m_dblSplitStartPercent);
    EXPECT_EQ(60.0, pMiddle->m_dblSplitStartPercent);
    EXPECT_EQ(20.0, pMiddle->m_dblSplitEndPercent);
    EXPECT_EQ(pMiddle, pY->m_pNextSplitAxis);
    EXPECT_EQ(pTop, pMiddle->m_pNextSplitAxis);
    EXPECT_EQ(pMiddle, pTop->m_pPrevSplitAxis);

    // The percentage is kept within 1..99.
    CZaraChartAxis* pX = chart.GetChartAxis(2);
    pX->Split(0.5, 10, NULL, TRUE);
    EXPECT_EQ(1.0, pX->m_dblSplitEndPercent);
    CZaraChartAxis* pX2 = chart.GetChartAxis(3);
    pX2->Split(150.0, 10, NULL, TRUE);
    EXPECT_EQ(99.0, pX2->m_dblSplitEndPercent);
    // An axis without a chart cannot be split and gives null.
    CZaraChartAxis loose(0, 0, NULL);
    EXPECT_EQ(nullptr, loose.Split(50.0, 10, NULL, TRUE));
}

TEST(ChartSplitAxisTest, DraggingTheEdgeBetweenTwoAxesAndCancelling)
{
    CTestChart chart;
    chart.m_enableAxisResize = TRUE;
    // The plot is 100 units high, so one unit of drag equals one percent. The vertical axis runs
    // up from y = 110, which puts the 50 percent edge at y = 60.
    chart.m_diagramAreaRect = CZaraRect(0.0, 10.0, 100.0, 110.0);
    CZaraChartAxis* pY = chart.GetChartAxis(0);
    CZaraChartAxis* pTop = pY->Split(50.0, 0, NULL, TRUE);
    for (CZaraChartAxis* pAxis : {pY, pTop})
        pAxis->CalcAxisPos(chart.m_diagramAreaRect);
    EXPECT_EQ(60.0, pY->m_ptAxisEnd.y);
    EXPECT_EQ(60.0, pTop->m_ptAxisStart.y);
    // For a band 50 units long the limit lies between these two sizes.
    EXPECT_FALSE(pY->CanResize(CZaraSize(0.0, 41.0), TRUE));
    EXPECT_TRUE(pY->CanResize(CZaraSize(0.0, 39.0), TRUE));

    ASSERT_TRUE(chart.BeginAxisResize(0, 1, CZaraPoint(50.0, 60.0)));
    EXPECT_EQ(pTop, chart.m_resizeNeighbourAxis);
    ASSERT_TRUE(chart.TrackAxisResize(CZaraPoint(50.0, 40.0)));
    // Moving the edge up 20 units, from 60 to 40, takes 20 off the lower axis's end inset and adds
    // 20 to the neighbour's start, so the two still sum to 100.
    EXPECT_EQ(30.0, pY->m_dblSplitEndPercent);
    EXPECT_EQ(70.0, pTop->m_dblSplitStartPercent);
    // Too far: the neighbour would vanish.
    EXPECT_FALSE(chart.TrackAxisResize(CZaraPoint(50.0, 5.0)));

    // Escape puts both back.
    EXPECT_TRUE(chart.OnKeyboardDown(VK_ESCAPE, 1, 0));
    EXPECT_EQ(50.0, pY->m_dblSplitEndPercent);
    EXPECT_EQ(50.0, pTop->m_dblSplitStartPercent);
    EXPECT_FALSE(chart.m_isResizingAxis);
    // With no drag left to cancel, the key is reported as not handled.
    EXPECT_FALSE(chart.OnKeyboardDown(VK_ESCAPE, 1, 0));

    chart.m_enableAxisResize = FALSE;
    EXPECT_FALSE(chart.BeginAxisResize(0, 1, CZaraPoint(50.0, 60.0)));
}

// A plot that has shrunk to nothing has no share to hand out: a drag used to
// store percentages divided by its zero extent.
TEST(ChartSplitAxisTest, ADragOverAPlotOfNoSizeKeepsThePercentages)
{
    struct Case {
        LPCWSTR pszAxis;
        int nAxisID;
        CZaraPoint ptEdge;
        CZaraPoint ptDrag;
        CZaraRect rectShrunk;
    } cases[] = {
        {L"vertical", 0, CZaraPoint(50.0, 60.0), CZaraPoint(50.0, 40.0), CZaraRect(0.0, 10.0, 100.0, 10.0)},
        {L"horizontal", 2, CZaraPoint(50.0, 110.0), CZaraPoint(40.0, 110.0), CZaraRect(0.0, 10.0, 0.0, 110.0)},
    };
    for (const Case& c : cases) {
        CTestChart chart;
        chart.m_enableAxisResize = TRUE;
        chart.m_diagramAreaRect = CZaraRect(0.0, 10.0, 100.0, 110.0);
        CZaraChartAxis* pAxis = chart.GetChartAxis(c.nAxisID);
        CZaraChartAxis* pNext = pAxis->Split(50.0, 0, NULL, TRUE);
        ASSERT_NE(nullptr, pNext) << c.pszAxis;
        for (CZaraChartAxis* p : {pAxis, pNext})
            p->CalcAxisPos(chart.m_diagramAreaRect);
        ASSERT_TRUE(chart.BeginAxisResize(c.nAxisID, 1, c.ptEdge)) << c.pszAxis;
        // The plot collapses only after the drag has begun at full size, so the zero extent is
        // first met while tracking.
        chart.m_diagramAreaRect = c.rectShrunk;
        chart.TrackAxisResize(c.ptDrag);
        EXPECT_EQ(50.0, pAxis->m_dblSplitEndPercent) << c.pszAxis;
        EXPECT_EQ(0.0, pAxis->m_dblSplitStartPercent) << c.pszAxis;
        EXPECT_EQ(50.0, pNext->m_dblSplitStartPercent) << c.pszAxis;
        EXPECT_EQ(0.0, pNext->m_dblSplitEndPercent) << c.pszAxis;
        chart.EndAxisResize(FALSE);
    }
}
