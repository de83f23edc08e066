// 3-D bars, lines and areas: the shapes their layouts build in the data
// points, the box depth each layout sets, their pixels through GDI+; and the
// back-to-front order of 3-D pie slices.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CZaraAreaChart3DImpl.h"
#include "CZaraBarChart3DImpl.h"
#include "CZaraChartAreaSeries.h"
#include "CZaraChartAxis.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartPieSeries.h"
#include "CZaraChartShape3D.h"
#include "CZaraPieChartImpl.h"
#include "ChartBackEndCanvas.h"
#include "ChartTestHelpers.h"

namespace {

const CZaraColor k3DRed(1.0, 0.0, 0.0, 1.0);

// A red-dominated pixel: the series' fill in any of its shades.
BOOL IsReddish(DWORD dw)
{
    const int r = (dw >> 16) & 0xFF, g = (dw >> 8) & 0xFF, b = dw & 0xFF;
    return r > 120 && g < r / 2 && b < r / 2;
}

// A 400 x 300 chart without title and legend, drawn through GDI+.
class Chart3DSeriesTest : public ::testing::Test {
protected:
    Chart3DSeriesTest()
    {
        m_chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        m_chart.m_layoutOptions.m_nShowTitle = 0;
        m_chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    }
    template <class TSeries>
    TSeries* Add(int nCategory, std::initializer_list<double> values, int nType = 1)
    {
        m_chart.SetCategory(nCategory, nType);
        TSeries* pSeries = new TSeries(&m_chart, nCategory, nType);
        m_chart.AddSeries(pSeries);
        for (double v : values)
            pSeries->AddDataPointY(v);
        DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(-1, FALSE);
        pFormat->m_elementFormat.Fill().SetColor(k3DRed);
        pFormat->m_elementFormat.Outline().m_brLine.SetColor(k3DRed);
        return pSeries;
    }
    void Draw()
    {
        m_chart.SetDirty(TRUE, FALSE);
        m_canvas.GM()->BeginDraw();
        m_chart.OnDraw(m_canvas.GM(), CZaraRect(), 1);
        m_canvas.GM()->EndDraw();
    }
    int CountReddish(const CZaraRect& rect) const
    {
        int n = 0;
        for (int y = static_cast<int>(rect.top); y < static_cast<int>(rect.bottom); y++)
            for (int x = static_cast<int>(rect.left); x < static_cast<int>(rect.right); x++)
                n += IsReddish(m_canvas.At(CZaraPoint(x, y))) ? 1 : 0;
        return n;
    }

    CTestChart m_chart;
    CBackEndCanvas m_canvas = CBackEndCanvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
};

// The width of a box's front face in diagram units.
double FrontWidth(const CZaraChartShape3D* pShape)
{
    return std::fabs(pShape->GetPoint(3, CZaraChartShape3D::POINTS_MODEL).x -
                     pShape->GetPoint(0, CZaraChartShape3D::POINTS_MODEL).x);
}

}  // namespace

TEST_F(Chart3DSeriesTest, ThreeDBarsBecomeBoxesWhoseFrontFaceIsThePointsRectangle)
{
    CZaraChartSeries* pBars = Add<CZaraChartBarSeries>(21, {3.0, 5.0, 2.0});
    Draw();
    CZaraChartDiagram3D* pDiagram = m_chart.GetDiagram3D();
    for (int i = 0; i < 3; i++) {
        CZaraChartShape3D* pShape = pBars->GetDataPointShape3D(i);
        ASSERT_NE(nullptr, pShape) << i;
        EXPECT_EQ(pBars, pShape->m_pSeries);
        EXPECT_EQ(i, pShape->m_nDataPointIndex);
        CZaraChartDataPoint* pPoint = pBars->GetDataPointAt(i);
        // The default view (X angle 15) looks at side 5.
        EXPECT_EQ(pShape->GetSide(5).m_rectScreenBounds, pPoint->m_rectScreen) << i;
        // The label anchor is the value point on the screen.
        const CZaraPoint anchor = pBars->GetChartImpl()->GetDataLabelAnchor(pPoint, pBars, i);
        EXPECT_EQ(pDiagram->ScreenPointFromValue(pBars->GetDataPointScreenPoint(i, 0), CZaraPoint(-1, -1), TRUE),
                  anchor);
        // The bar's face is painted in the series' colour.
        const CZaraRect face = pPoint->m_rectScreen;
        EXPECT_TRUE(IsReddish(m_canvas.At(face.CenterPoint()))) << i << " " << std::hex
                                                                << m_canvas.At(face.CenterPoint());
    }
    // Simple bars take a depth row of their own by default: the box is half a slot deep per series.
    ASSERT_FALSE(m_chart.Resolve3DDiagramFlag());
    const double dblHalf = pBars->GetRelatedAxis(CZaraChartSeries::AXIS_X)->GetMajorUnitSize() / 2.0;
    EXPECT_NEAR(std::min(1.0, dblHalf), pDiagram->GetDepth(), 1e-12);
    // Taller bars show more red: the middle one is the tallest.
    EXPECT_GT(pBars->GetDataPointAt(1)->m_rectScreen.Height(), pBars->GetDataPointAt(0)->m_rectScreen.Height());
}

TEST_F(Chart3DSeriesTest, EveryLayoutStartsTheBoxDepthAfreshFromTheBarWidth)
{
    m_chart.GetDiagram3D()->m_nGrouping = CZaraChartDiagram3D::GROUPING_ONE_ROW;
    CZaraChartSeries* pBars = Add<CZaraChartBarSeries>(21, {3.0, 5.0, 2.0});
    Draw();
    // One depth row: the box depth is three quarters of a bar's width (depth ratio 0.5).
    EXPECT_NEAR(std::min(1.0, std::max(0.01, 0.75 * FrontWidth(pBars->GetDataPointShape3D(0)))),
                m_chart.GetDiagram3D()->GetDepth(), 1e-12);
    const double dblFirst = m_chart.GetDiagram3D()->GetDepth();
    // Narrower bars (a wider gap) need a shallower box.
    pBars->GetRelatedAxis(CZaraChartSeries::AXIS_X)->m_nColumnGapPercent = 400;
    Draw();
    const double s = FrontWidth(pBars->GetDataPointShape3D(0));
    EXPECT_NEAR(std::min(1.0, std::max(0.01, 0.75 * s)), m_chart.GetDiagram3D()->GetDepth(), 1e-12);
    EXPECT_LT(m_chart.GetDiagram3D()->GetDepth(), dblFirst);
    // A layout that sets no depth keeps the one there was.
    const double dblBefore = m_chart.GetDiagram3D()->GetDepth();
    pBars->SetVisible(FALSE);
    Draw();
    EXPECT_DOUBLE_EQ(dblBefore, m_chart.GetDiagram3D()->GetDepth());
}

// Each series layout starts from depth 0, so the depth it sets rebuilds the
// box and its projection; only a depth other than the box had asks the chart
// for another layout.
TEST_F(Chart3DSeriesTest, EverySeriesLayoutRebuildsTheBoxAtTheDepthItSets)
{
    const struct {
        const char* pszCase;
        int nGapPercent;
        bool bChartDirty;
    } cases[] = {
        {"same bars", 100, false},
        {"narrower bars", 400, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CTestChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.SetCategory(21, 1);
        chart.GetDiagram3D()->m_nGrouping = CZaraChartDiagram3D::GROUPING_ONE_ROW;
        CZaraChartSeries* pBars = new CZaraChartBarSeries(&chart, 21, 1);
        chart.AddSeries(pBars);
        for (double v : {3.0, 5.0, 2.0})
            pBars->AddDataPointY(v);
        CZaraChartAxis* pX = pBars->GetRelatedAxis(CZaraChartSeries::AXIS_X);
        pX->m_nColumnGapPercent = 100;
        m_canvas.GM()->BeginDraw();
        chart.OnDraw(m_canvas.GM(), CZaraRect(), 1);
        CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
        const double dblBefore = pDiagram->GetDepth();

        pX->m_nColumnGapPercent = c.nGapPercent;
        chart.RecalcLayout(m_canvas.GM());
        ASSERT_FALSE(chart.IsDirty());
        ASSERT_FALSE(pDiagram->IsProjectionDirty());
        EXPECT_EQ(c.bChartDirty, !!chart.CalcSeriesScreenPositions(m_canvas.GM(), TRUE));
        m_canvas.GM()->EndDraw();

        const double dblDepth = pDiagram->GetDepth();
        EXPECT_EQ(c.bChartDirty, dblDepth != dblBefore);
        EXPECT_NEAR(std::min(1.0, std::max(0.01, 0.75 * FrontWidth(pBars->GetDataPointShape3D(0)))), dblDepth,
                    1e-12);
        EXPECT_TRUE(pDiagram->IsProjectionDirty());
        EXPECT_EQ(c.bChartDirty, !!chart.IsDirty());
        const CArray<CZaraPoint, const CZaraPoint&>& box = pDiagram->GetBoxVertices();
        ASSERT_EQ(8, box.GetSize());
        EXPECT_EQ(CZaraPoint(1.0, 1.0, dblDepth), box[0]);
        EXPECT_EQ(CZaraPoint(-1.0, -1.0, -dblDepth), box[5]);
    }
}

TEST_F(Chart3DSeriesTest, SeriesInRowsOfTheirOwnTakeTheirDepthFromTheSlot)
{
    m_chart.GetDiagram3D()->m_nGrouping = CZaraChartDiagram3D::GROUPING_ROW_PER_SERIES;
    CZaraChartSeries* pFirst = Add<CZaraChartBarSeries>(21, {3.0, 5.0});
    CZaraChartSeries* pSecond = Add<CZaraChartBarSeries>(21, {4.0, 1.0});
    Draw();
    const CZaraChartShape3D* a = pFirst->GetDataPointShape3D(0);
    const CZaraChartShape3D* b = pSecond->GetDataPointShape3D(0);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    // Each box is centred on its series' row, one behind the other, at the same x.
    const double za = (a->GetPoint(0, 0).z + a->GetPoint(4, 0).z) / 2.0;
    const double zb = (b->GetPoint(0, 0).z + b->GetPoint(4, 0).z) / 2.0;
    EXPECT_DOUBLE_EQ(pFirst->GetDataPointScreenPoint(0, 0).z, za);
    EXPECT_DOUBLE_EQ(pSecond->GetDataPointScreenPoint(0, 0).z, zb);
    EXPECT_NE(za, zb);
    EXPECT_DOUBLE_EQ(a->GetPoint(0, 0).x, b->GetPoint(0, 0).x);
    // Depth of the box: half the slot width times 2 x (1 - 0.5).
    const double dblHalf = pFirst->GetRelatedAxis(CZaraChartSeries::AXIS_X)->GetMajorUnitSize() / 2.0;
    EXPECT_NEAR(dblHalf, a->GetPoint(4, 0).z - a->GetPoint(0, 0).z, 1e-12);
}

// With a row per series, a stacked series stands in depth at its stack group
// plus one, whatever order the groups appear in; series of one group share a
// row.
TEST_F(Chart3DSeriesTest, StackedSeriesInRowsOfTheirOwnStandOneRowPerStackGroup)
{
    struct Case {
        int nCategory;
        int nFirstGroup, nSecondGroup;
    };
    const Case cases[] = {
        {21, 0, 1}, {21, 5, 2}, {21, 3, 3}, {24, 0, 1}, {24, 4, 4}, {24, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.nCategory << ", groups " << c.nFirstGroup << " and "
                                        << c.nSecondGroup);
        m_chart.RemoveSeries(-1);
        m_chart.GetDiagram3D()->m_nGrouping = CZaraChartDiagram3D::GROUPING_ROW_PER_SERIES;
        CZaraChartSeries* pFirst = NULL;
        CZaraChartSeries* pSecond = NULL;
        if (c.nCategory == 21) {
            pFirst = Add<CZaraChartBarSeries>(21, {3.0, 5.0}, 2);
            pSecond = Add<CZaraChartBarSeries>(21, {4.0, 1.0}, 2);
        } else {
            pFirst = Add<CZaraChartAreaSeries>(24, {3.0, 5.0}, 2);
            pSecond = Add<CZaraChartAreaSeries>(24, {4.0, 1.0}, 2);
        }
        pFirst->m_nStackGroup = c.nFirstGroup;
        pSecond->m_nStackGroup = c.nSecondGroup;
        ASSERT_FALSE(m_chart.Resolve3DDiagramFlag());
        Draw();
        const CZaraChartAxis* pZ = pFirst->GetRelatedAxis(CZaraChartSeries::AXIS_Z);
        ASSERT_NE(nullptr, pZ);
        EXPECT_DOUBLE_EQ(pZ->PointFromValue(c.nFirstGroup + 1.0, FALSE, TRUE),
                         pFirst->GetDataPointScreenPoint(0, 0).z);
        EXPECT_DOUBLE_EQ(pZ->PointFromValue(c.nSecondGroup + 1.0, FALSE, TRUE),
                         pSecond->GetDataPointScreenPoint(0, 0).z);
    }
}

TEST_F(Chart3DSeriesTest, ThreeDLineSlabsRunToTheNextShownPoint)
{
    struct Case {
        int nMode;
        BOOL bHideMiddle;
        BOOL bFirstKept;
        int nReach;  // the point the first slab runs to
    };
    const Case cases[] = {{0, FALSE, TRUE, 1}, {1, TRUE, TRUE, 2}, {2, TRUE, FALSE, 1}};
    for (const Case& c : cases) {
        CTestChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.SetCategory(23);
        CZaraChartLineSeries* pLine = new CZaraChartLineSeries(&chart, 23, 1);
        chart.AddSeries(pLine);
        pLine->SetEmptyValueMode(c.nMode, FALSE);
        pLine->AddDataPointY(1.0);
        if (c.bHideMiddle)
            pLine->AddEmptyDataPoint();
        else
            pLine->AddDataPointY(3.0);
        pLine->AddDataPointY(2.0);
        m_canvas.GM()->BeginDraw();
        chart.OnDraw(m_canvas.GM(), CZaraRect(), 1);
        m_canvas.GM()->EndDraw();
        if (c.bHideMiddle)
            ASSERT_TRUE(pLine->IsDataPointHidden(1)) << c.nMode;
        const CZaraChartShape3D* pFirst = pLine->GetDataPointShape3D(0);
        EXPECT_EQ(c.bFirstKept, pFirst != NULL) << c.nMode;
        if (pFirst != NULL) {
            const CZaraPoint A = pLine->GetDataPointScreenPoint(0, 0);
            const CZaraPoint B = pLine->GetDataPointScreenPoint(c.nReach, 0);
            EXPECT_DOUBLE_EQ(A.x, pFirst->GetPoint(0, 0).x) << c.nMode;
            EXPECT_DOUBLE_EQ(B.x, pFirst->GetPoint(2, 0).x) << c.nMode;
            // A thin slab: 1 % of the line's 3-D width either side.
            EXPECT_NEAR(0.01, std::fabs(pFirst->GetPoint(0, 0).y - pFirst->GetPoint(1, 0).y), 1e-12);
        }
        // The last point has no slab of its own.
        EXPECT_EQ(nullptr, pLine->GetDataPointShape3D(2)) << c.nMode;
    }
}

TEST_F(Chart3DSeriesTest, ThreeDLinesAndAreasPaintTheirSeriesColour)
{
    for (int nCategory : {23, 24}) {
        CTestChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.m_layoutOptions.m_nShowTitle = 0;
        chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
        chart.SetCategory(nCategory);
        CZaraChartSeries* pSeries = nCategory == 23
                                        ? static_cast<CZaraChartSeries*>(new CZaraChartLineSeries(&chart, 23, 1))
                                        : new CZaraChartAreaSeries(&chart, 24, 1);
        chart.AddSeries(pSeries);
        for (double v : {2.0, 6.0, 4.0, 5.0})
            pSeries->AddDataPointY(v);
        DAROChartFormatSeries* pFormat = pSeries->GetDataPointFormat(-1, FALSE);
        pFormat->m_elementFormat.Fill().SetColor(k3DRed);
        pFormat->m_elementFormat.Outline().m_brLine.SetColor(k3DRed);
        pFormat->m_dbl3DLineWidth = 8.0;
        CBackEndCanvas canvas(CZaraGraphicsManager::TYPE_GDIPLUS, 400, 300);
        canvas.GM()->BeginDraw();
        chart.OnDraw(canvas.GM(), CZaraRect(), 1);
        canvas.GM()->EndDraw();
        // Every segment's shape shows red on the screen where its front face is.
        for (int i = 0; i < 3; i++) {
            CZaraChartShape3D* pShape = pSeries->GetDataPointShape3D(i);
            ASSERT_NE(nullptr, pShape) << nCategory << " " << i;
            const CZaraRect face = pShape->GetSide(0).m_rectScreenBounds;
            int nRed = 0;
            for (int y = static_cast<int>(face.top); y <= static_cast<int>(face.bottom); y++)
                for (int x = static_cast<int>(face.left); x <= static_cast<int>(face.right); x++)
                    nRed += IsReddish(canvas.At(CZaraPoint(x, y))) ? 1 : 0;
            EXPECT_GT(nRed, 0) << nCategory << " " << i;
        }
        // Nothing red outside the plot.
        EXPECT_FALSE(IsReddish(canvas.At(CZaraPoint(2.0, 2.0))));
    }
}

TEST_F(Chart3DSeriesTest, ThreeDAreaPrismsHideTheFacesTheyShare)
{
    CZaraChartSeries* pArea = Add<CZaraChartAreaSeries>(24, {2.0, 6.0, 4.0, 5.0});
    Draw();
    auto* pImpl = DYNAMIC_DOWNCAST(CZaraAreaChart3DImpl, pArea->GetChartImpl());
    ASSERT_NE(nullptr, pImpl);
    EXPECT_EQ(0, pImpl->GetFirstShown());
    EXPECT_EQ(2, pImpl->GetSecondLastShown());
    EXPECT_EQ(3, pImpl->GetLastShown());
    EXPECT_TRUE(pImpl->IsBackSidesDrawn());
    // Segment: side 2 hidden, side 3 hidden.
    const std::pair<BOOL, BOOL> hidden[3] = {{FALSE, TRUE}, {TRUE, TRUE}, {TRUE, FALSE}};
    for (int i = 0; i < 3; i++) {
        CZaraChartShape3D* pShape = pArea->GetDataPointShape3D(i);
        ASSERT_NE(nullptr, pShape) << i;
        EXPECT_EQ(hidden[i].first, pShape->GetSide(2).m_bHidden) << i;
        EXPECT_EQ(hidden[i].second, pShape->GetSide(3).m_bHidden) << i;
        EXPECT_EQ(pShape->GetSide(2).m_rectScreenBounds, pArea->GetDataPointAt(i)->m_rectScreen) << i;
    }
    EXPECT_EQ(nullptr, pArea->GetDataPointShape3D(3));
    EXPECT_EQ(pArea->GetDataPointShape3D(2)->GetSide(3).m_rectScreenBounds, pArea->GetDataPointAt(3)->m_rectScreen);

    // Two points: one prism, no face hidden.
    pArea->RemoveDataPoints(2, 2);
    Draw();
    CZaraChartShape3D* pOnly = pArea->GetDataPointShape3D(0);
    ASSERT_NE(nullptr, pOnly);
    for (int nSide = 0; nSide < 6; nSide++)
        EXPECT_FALSE(pOnly->GetSide(nSide).m_bHidden) << nSide;
}

// 3-D area prisms used to be built down to 0 whatever the values: a negative
// value hung below the base line of the others.
TEST_F(Chart3DSeriesTest, A3DAreaOriginFollowsItsLowestNegativeValueUnlessStacked)
{
    CZaraChartAreaSeries* pArea = Add<CZaraChartAreaSeries>(24, {5.0, -3.0});
    EXPECT_FALSE(pArea->GetOrigin().IsEmpty());
    EXPECT_EQ(-3.0, pArea->GetOrigin().GetValue());
    pArea->AddDataPointY(-7.0);
    EXPECT_EQ(-7.0, pArea->GetOrigin().GetValue());
    // Setting a value lowers it; a higher value never raises it.
    pArea->SetDataPointValue(0, -9.0, CZaraChartValue::COMPONENT_Y);
    EXPECT_EQ(-9.0, pArea->GetOrigin().GetValue());
    pArea->SetDataPointValue(0, 5.0, CZaraChartValue::COMPONENT_Y);
    pArea->RecalcMinMaxValues();
    EXPECT_EQ(-9.0, pArea->GetOrigin().GetValue());
    Draw();
    // Every prism stands on the base line below its values.
    for (int i = 0; i < 2; i++) {
        const CZaraChartShape3D* pShape = pArea->GetDataPointShape3D(i);
        ASSERT_NE(nullptr, pShape) << i;
        EXPECT_GT(pShape->GetPoint(1, 0).y, pShape->GetPoint(0, 0).y) << i;
    }

    // A flat area and a stacked 3-D one keep the origin empty at 0.
    CTestChart other;
    CZaraChartAreaSeries flat(&other, 11, 1);
    CZaraChartAreaSeries stacked(&other, 24, 2);
    for (CZaraChartAreaSeries* p : {&flat, &stacked}) {
        p->AddDataPointY(-4.0);
        p->SetDataPointValue(0, -6.0, CZaraChartValue::COMPONENT_Y);
        EXPECT_TRUE(p->GetOrigin().IsEmpty());
        EXPECT_EQ(0.0, p->GetOrigin().GetValue());
    }
}

TEST_F(Chart3DSeriesTest, AnAreaPointAtItsOriginIsLiftedAndAStackedOneIsALine)
{
    CZaraChartSeries* pArea = Add<CZaraChartAreaSeries>(24, {0.0, 0.0, 3.0});
    Draw();
    const CZaraChartShape3D* pShape = pArea->GetDataPointShape3D(0);
    ASSERT_NE(nullptr, pShape);
    // Corners 0 (base) and 1 (the value) of the front face lie 2^-23 apart.
    EXPECT_DOUBLE_EQ(1.1920928955078125e-7,
                     pShape->GetPoint(1, 0).y - pShape->GetPoint(0, 0).y);

    CTestChart stacked;
    stacked.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    stacked.SetCategory(24, 2);
    CZaraChartAreaSeries* pStacked = new CZaraChartAreaSeries(&stacked, 24, 2);
    stacked.AddSeries(pStacked);
    for (double v : {2.0, 6.0, 4.0})
        pStacked->AddDataPointY(v);
    m_canvas.GM()->BeginDraw();
    stacked.OnDraw(m_canvas.GM(), CZaraRect(), 1);
    m_canvas.GM()->EndDraw();
    for (int i = 0; i < 3; i++) {
        const CZaraRect& r = pStacked->GetDataPointAt(i)->m_rectScreen;
        EXPECT_EQ(r.top, r.bottom) << i;
        EXPECT_GT(r.Width(), 0.0) << i;
    }
}

namespace {

// Records the slices a 3-D pie paints, with the parts left out.
class CRecordingPieImpl : public CZaraPieChartImpl {
public:
    explicit CRecordingPieImpl(CZaraChartVisualObject* pChart) : CZaraPieChartImpl(pChart, TRUE) {}
    void OnDrawSlice(CZaraGraphicsManager* /*pGM*/, CZaraChartDataPoint* /*pPoint*/, CZaraChartSeries* /*pSeries*/,
                     int nIndex, BOOL bExploded, int nPartMask) override
    {
        m_slices.push_back({nIndex, nPartMask});
        m_bExploded = bExploded;
    }
    std::vector<std::pair<int, int>> m_slices;
    BOOL m_bExploded = FALSE;
};

}  // namespace

TEST_F(Chart3DSeriesTest, ThreeDPieSlicesArePaintedFromTheBackToTheFront)
{
    struct Case {
        std::vector<double> values;
        int nStartAngle;
        double dblOffset;
        std::vector<std::pair<int, int>> order;
        double dblGroupThreshold = 0.0;
    };
    const Case cases[] = {
        // Slice 2 points away, slice 1 lies left, slice 0 is in front (and big).
        {{60.0, 20.0, 20.0}, 30, 0.0, {{2, 0x07}, {1, 0x07}, {0, 0x07}, {2, 0x38}, {1, 0x38}, {0, 0x38}}},
        // Neither crosses the centre line: the right list from 80 degrees, then the big slice again.
        {{340.0, 20.0}, 100, 0.0, {{1, 0x07}, {0, 0x07}, {0, 0x07}, {1, 0x38}, {0, 0x38}, {0, 0x38}}},
        // A skipped negative value takes no place: the first case again.
        {{-5.0, 60.0, 20.0, 20.0}, 30, 0.0, {{3, 0x07}, {2, 0x07}, {1, 0x07}, {3, 0x38}, {2, 0x38}, {1, 0x38}}},
        // 3 and 2 are one slice carried by point 0; point 1 takes no place.
        // Slices: 0 from 30 to 48 degrees, 2 to 264, 3 to 336, 4 to 390.
        {{3.0, 2.0, 60.0, 20.0, 15.0},
         30,
         0.0,
         {{4, 0x07}, {3, 0x07}, {0, 0x07}, {2, 0x07}, {4, 0x38}, {3, 0x38}, {0, 0x38}, {2, 0x38}},
         10.0},
        // Exploded, with a skipped value first: the big front slice is
        // painted first and again last, without its flat faces.
        {{-5.0, 70.0, 15.0, 15.0},
         100,
         4.0,
         {{1, 0x07}, {2, 0x07}, {3, 0x07}, {1, 0x1F}, {1, 0x38}, {2, 0x38}, {3, 0x38}, {1, 0x38}}},
    };
    for (const Case& c : cases) {
        CTestChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.SetCategory(3);
        CZaraChartPieSeries* pPie = new CZaraChartPieSeries(&chart, 3);
        chart.AddSeries(pPie);
        pPie->m_nStartAngle = c.nStartAngle;
        pPie->m_dblPieOffset = c.dblOffset;
        pPie->m_bGroupSmallValues = c.dblGroupThreshold > 0.0;
        pPie->m_bMergeGroupedPoints = c.dblGroupThreshold > 0.0;
        pPie->m_dblGroupThreshold = c.dblGroupThreshold;
        for (double v : c.values)
            pPie->AddDataPointY(v);
        m_canvas.GM()->BeginDraw();
        chart.OnDraw(m_canvas.GM(), CZaraRect(), 1);
        m_canvas.GM()->EndDraw();
        CRecordingPieImpl impl(&chart);
        impl.OnDrawDiagram(m_canvas.GM(), chart.m_diagramAreaRect, pPie);
        EXPECT_EQ(c.order, impl.m_slices) << c.nStartAngle << ", " << c.values.size() << " values";
        EXPECT_EQ(c.dblOffset > 0.0, impl.m_bExploded);
    }
}

// A 3-D pie with a skipped value before its slices paints the same picture
// as the pie without it. The first slice stands out, so the big front slice
// is painted first and again last, its edge over its unmoved neighbour's.
TEST_F(Chart3DSeriesTest, ASkippedValueLeavesThe3DPiePictureAsItWouldBeWithoutIt)
{
    const CZaraColor colors[] = {CZaraColor(0.0, 0.0, 1.0, 1.0), CZaraColor(1.0, 0.0, 0.0, 1.0),
                                 CZaraColor(0.0, 0.6, 0.0, 1.0)};
    std::vector<DWORD> pictures[2];
    for (int nSkipped = 0; nSkipped < 2; nSkipped++) {
        CTestChart chart;
        chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        chart.m_layoutOptions.m_nShowTitle = 0;
        chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
        chart.SetCategory(3);
        CZaraChartPieSeries* pPie = new CZaraChartPieSeries(&chart, 3);
        chart.AddSeries(pPie);
        pPie->m_nStartAngle = 46;
        if (nSkipped == 1)
            pPie->AddDataPointY(-5.0);
        // From 46 to 100 degrees, the big slice to 352, the back slice to 406.
        for (double v : {15.0, 70.0, 15.0}) {
            const int i = pPie->AddDataPointY(v);
            DAROChartFormatSeries* pFormat = pPie->GetDataPointFormat(i, TRUE);
            pFormat->m_elementFormat.Fill().SetColor(colors[i - nSkipped]);
            pFormat->m_elementFormat.Outline().m_brLine.SetColor(colors[i - nSkipped]);
        }
        ASSERT_TRUE(pPie->SetDataPointValue(nSkipped, 10.0, CZaraChartValue::COMPONENT_SIZE));
        m_canvas.Clear();
        m_canvas.GM()->BeginDraw();
        chart.OnDraw(m_canvas.GM(), CZaraRect(), 1);
        m_canvas.GM()->EndDraw();
        pictures[nSkipped] = m_canvas.Picture();
        // The big slice's top face, halfway out along its middle.
        const int nBig = 1 + nSkipped;
        const CZaraPoint C = pPie->GetDataPointScreenPoint(nBig, CZaraChartPieSeries::SCREEN_CENTER);
        const CZaraPoint r = pPie->GetDataPointScreenPoint(nBig, CZaraChartPieSeries::SCREEN_RADII);
        const double mid = 226.0 * 3.14159265358979323846 / 180.0;
        EXPECT_EQ(0xFF0000u, m_canvas.At(CZaraPoint(C.x + r.x / 2.0 * std::sin(mid), C.y - r.y / 2.0 * std::cos(mid))))
            << nSkipped;
    }
    ASSERT_EQ(pictures[0].size(), pictures[1].size());
    const size_t nFirst = std::mismatch(pictures[0].begin(), pictures[0].end(), pictures[1].begin()).first -
                          pictures[0].begin();
    EXPECT_EQ(pictures[0].size(), nFirst) << "first difference at (" << nFirst % 400 << ", " << nFirst / 400 << ")";
}

// A point over a 3-D bar's face hits that bar's data point; a point over
// the walls alone hits no data point.
TEST_F(Chart3DSeriesTest, APointOverABarsFaceHitsThatBarsDataPoint)
{
    CZaraChartSeries* pBars = Add<CZaraChartBarSeries>(21, {3.0, 5.0, 2.0});
    Draw();
    for (int i = 0; i < 3; i++) {
        const CZaraRect face = pBars->GetDataPointAt(i)->m_rectScreen;
        DAROChartHitResult hit;
        ASSERT_TRUE(m_chart.HitTest(face.CenterPoint(), &hit, CZaraChartVisualObject::HIT_DATA_POINT));
        EXPECT_EQ(static_cast<DWORD>(CZaraChartVisualObject::HIT_DATA_POINT), hit.m_dwHitCode) << i;
        EXPECT_EQ(0, hit.m_nIndex1) << i;
        EXPECT_EQ(i, hit.m_nIndex2) << i;
    }
    // Above the tallest bar, inside the diagram: the walls only.
    DAROChartHitResult hit;
    const CZaraRect face = pBars->GetDataPointAt(1)->m_rectScreen;
    ASSERT_TRUE(m_chart.HitTest(CZaraPoint(face.CenterPoint().x, face.top - 30.0), &hit,
                                CZaraChartVisualObject::HIT_DATA_POINT));
    EXPECT_NE(static_cast<DWORD>(CZaraChartVisualObject::HIT_DATA_POINT), hit.m_dwHitCode);
}

namespace chart_3d_series_test_unit {

// 3-D bars whose implementation draws only the box of each series' first point.
class CFirstBoxImpl : public CZaraBarChart3DImpl {
public:
    explicit CFirstBoxImpl(CZaraChartVisualObject* pChart) : CZaraBarChart3DImpl(pChart) {}
    void CollectShapes3D(CList<CZaraChartShape3D*, CZaraChartShape3D*>& lstShapes) override
    {
        CList<CZaraChartShape3D*, CZaraChartShape3D*> lstAll;
        CZaraBarChart3DImpl::CollectShapes3D(lstAll);
        for (POSITION pos = lstAll.GetHeadPosition(); pos != NULL;) {
            CZaraChartShape3D* pShape = lstAll.GetNext(pos);
            if (pShape->m_nDataPointIndex == 0)
                lstShapes.AddTail(pShape);
        }
    }
};

class CFirstBoxBars : public CZaraChartBarSeries {
public:
    CFirstBoxBars(CZaraChartVisualObject* pChart, int nCategory, int nType)
        : CZaraChartBarSeries(pChart, nCategory, nType)
    {
    }
    CZaraBaseChartImpl* CreateChartImpl(int nCategory) override
    {
        if (nCategory != 21)
            return CZaraChartBarSeries::CreateChartImpl(nCategory);
        delete m_pChartImpl;
        m_pChartImpl = new CFirstBoxImpl(m_pChart);
        return m_pChartImpl;
    }
};

}  // namespace chart_3d_series_test_unit

// The 3-D points a hit test finds are the shapes that the first series'
// implementation draws: a bar it leaves out is not hit where it would stand.
TEST_F(Chart3DSeriesTest, OnlyTheShapesTheImplementationDrawsAreHit)
{
    CZaraChartSeries* pBars = Add<chart_3d_series_test_unit::CFirstBoxBars>(21, {3.0, 5.0, 2.0});
    Draw();
    struct Case {
        int nPoint;
        DWORD dwCode;
    };
    const Case cases[] = {
        {0, CZaraChartVisualObject::HIT_DATA_POINT},
        {1, CZaraChartVisualObject::HIT_PLOT_AREA},
        {2, CZaraChartVisualObject::HIT_PLOT_AREA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPoint);
        const CZaraRect face = pBars->GetDataPointAt(c.nPoint)->m_rectScreen;
        ASSERT_FALSE(face.IsRectEmpty());
        // Nothing is painted where a left-out bar would stand.
        EXPECT_EQ(c.dwCode == CZaraChartVisualObject::HIT_DATA_POINT, IsReddish(m_canvas.At(face.CenterPoint())));
        DAROChartHitResult hit;
        ASSERT_TRUE(m_chart.HitTest(face.CenterPoint(), &hit,
                                    CZaraChartVisualObject::HIT_DATA_POINT | CZaraChartVisualObject::HIT_PLOT_AREA));
        EXPECT_EQ(c.dwCode, hit.m_dwHitCode);
        if (c.dwCode == CZaraChartVisualObject::HIT_DATA_POINT) {
            EXPECT_EQ(0, hit.m_nIndex1);
            EXPECT_EQ(c.nPoint, hit.m_nIndex2);
        }
    }
}
