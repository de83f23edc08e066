// Painting of chart elements into a DIB section: shapes with two brushes,
// bevels, shadow passes, area formats with the theme's brushes, and series
// colours for a data point.

#include <gtest/gtest.h>

#include "../graphics/RecordingGraphicsManager.h"
#include "../visual/VisualTestCanvas.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartPieSeries.h"
#include "CZaraRectangleGeometry.h"
#include "ChartTestHelpers.h"

namespace {

// Pure colours at full alpha come back from the canvas as exact values such as 0xFF0000, so the
// tests can compare pixels for equality.
const CZaraColor kRed(1.0, 0.0, 0.0, 1.0);
const CZaraColor kBlue(0.0, 0.0, 1.0, 1.0);
const CZaraColor kGreen(0.0, 1.0, 0.0, 1.0);

// Records the fills the chart asks for.
class CFillSpy : public CTestChart {
public:
    // Keeps the arguments and then calls the base, so the chart still paints as usual. A later
    // call overwrites the record, which means the tests read the last rectangle drawn.
    void OnDrawChartRect(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraBrush* pFill,
                         const CZaraBrush* pOutline, double dblWidth, const CZaraStrokeStyle* pStyle, BOOL bNoFill,
                         BOOL bNoOutline) override
    {
        m_pFill = pFill;
        m_pOutline = pOutline;
        m_dblWidth = dblWidth;
        CTestChart::OnDrawChartRect(pGM, rect, pFill, pOutline, dblWidth, pStyle, bNoFill, bNoOutline);
    }

    // The brushes are kept by address and not owned. Comparing addresses tells a theme brush from
    // a format's brush even if both have the same colour, but only while their owners live.
    const CZaraBrush* m_pFill = NULL;
    const CZaraBrush* m_pOutline = NULL;
    double m_dblWidth = 0.0;
};

}  // namespace

TEST(ChartPaintingTest, RectangleFillAndSingleLineOutline)
{
    CCanvas canvas(40, 40);
    CZaraChartVisualObject chart;
    const CZaraBrush brFill(kBlue);
    const CZaraBrush brLine(kRed);
    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) {
        chart.OnDrawChartRect(pGM, CZaraRect(10.0, 10.0, 30.0, 30.0), &brFill, &brLine, 1.0, NULL);
    });
    EXPECT_EQ(0x0000FFu, canvas.At(20, 20));
    // The rectangle runs from 10 to 30, so (10, 20) lies on the left edge and (20, 10) on the top
    // edge, while (20, 20) is the middle of the fill.
    EXPECT_EQ(0xFF0000u, canvas.At(10, 20));
    EXPECT_EQ(0xFF0000u, canvas.At(20, 10));
    EXPECT_EQ(0u, canvas.At(5, 5));

    // No fill, no outline: nothing at all.
    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) {
        // Two ways to ask for nothing: brushes that are switched off by the two flags, and missing
        // brushes with the flags at their defaults.
        chart.OnDrawChartRect(pGM, CZaraRect(10.0, 10.0, 30.0, 30.0), &brFill, &brLine, 1.0, NULL, TRUE, TRUE);
        chart.OnDrawChartRect(pGM, CZaraRect(10.0, 10.0, 30.0, 30.0), NULL, NULL, 1.0, NULL);
    });
    EXPECT_EQ(0u, canvas.At(20, 20));
    EXPECT_EQ(0u, canvas.At(10, 20));
}

TEST(ChartPaintingTest, ShadowPassesFillWithoutOutlines)
{
    CCanvas canvas(40, 40);
    CZaraChartVisualObject chart;
    const CZaraBrush brFill(kBlue);
    const CZaraBrush brLine(kRed);
    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) {
        // While the shadow is on, shapes are painted in the shadow's colour. The mode belongs to
        // the graphics manager, so it has to be switched off again after the shapes.
        pGM->EnableShadow(TRUE, CZaraColor(1.0, 1.0, 1.0, 1.0), 0, 0, 0);
        chart.OnDrawChartRect(pGM, CZaraRect(10.0, 10.0, 30.0, 30.0), &brFill, &brLine, 1.0, NULL);
        chart.OnDrawChartEllipse(pGM, CZaraEllipse(CZaraPoint(20.0, 20.0), 5.0, 5.0), &brFill, &brLine, 1.0, NULL);
        pGM->EnableShadow(FALSE);
    });
    EXPECT_NE(0u, canvas.At(20, 20));
    EXPECT_NE(0xFF0000u, canvas.At(10, 20));
    // The ellipse around (20, 20) with radius 5 covers the middle but not x = 11. Equal pixels
    // show that neither the second shape nor an outline leaves a different tone inside the shadow.
    EXPECT_EQ(canvas.At(20, 20), canvas.At(11, 20));
}

TEST(ChartPaintingTest, BevelDepthFollowsTheScaleAndComesBack)
{
    CCanvas canvas(80, 80);
    CZaraChartVisualObject chart;
    CZaraBrush brBevel(kBlue, kGreen, CZaraBrush::GRADIENT_BEVEL);
    brBevel.SetBevelSize(4);
    chart.SetScaleRatio(CZaraSize(1.5, 1.5));
    canvas.Paint([&](CZaraGraphicsManager* pGM) {
        chart.OnDrawChartRect(pGM, CZaraRect(10.0, 10.0, 70.0, 70.0), &brBevel, NULL, 1.0, NULL);
    });
    // A size of 4 at ratio 1.5 is drawn as 6, but the caller's brush must read 4 afterwards. Left
    // at 6, the next drawing would scale it to 9, and so on with each repaint.
    EXPECT_EQ(4, brBevel.GetBevelSize());
    EXPECT_NE(0u, canvas.At(40, 40));
}

// A bevel scaled past the int range keeps a huge depth of its own rather
// than falling back to the rectangle's automatic one.
TEST(ChartPaintingTest, AHugelyScaledBevelStaysHuge)
{
    // The recording manager keeps the brush as it was during the call. The caller's brush has its
    // old depth again after drawing, so the scaled one can only be seen here.
    RecordingGraphicsManager gm(CZaraGraphicsManager::TYPE_GDI);
    CZaraChartVisualObject chart;
    CZaraBrush brBevel(kBlue, kGreen, CZaraBrush::GRADIENT_BEVEL);
    brBevel.SetBevelSize(4);
    // 4 times 1e12 is far above the largest int, 2147483647, so the scaled depth has to be limited
    // before it is converted.
    chart.SetScaleRatio(CZaraSize(1e12, 1e12));
    chart.OnDrawChartRect(&gm, CZaraRect(10.0, 10.0, 70.0, 70.0), &brBevel, NULL, 1.0, NULL);
    // This stops the test unless exactly one fill was recorded, which makes reading calls[0] below
    // valid.
    ASSERT_EQ(std::vector<std::string>{"FillRectangle"}, gm.Ops());
    EXPECT_GE(gm.calls[0].brush.GetBevelSize(), 1000000);
}

// Markers larger than the int range come out as a huge even size, not a
// wrapped or negative one.
TEST(ChartPaintingTest, AHugeMarkerKeepsAHugeEvenSize)
{
    CZaraChartVisualObject chart;
    // 3e9 is just past the int range but would fit an unsigned one, 1e12 needs 64 bits, and 1e300
    // fits no integer type. Each could go wrong in its own way when converted.
    for (double dblSize : {1e12, 3e9, 1e300}) {
        SCOPED_TRACE(dblSize);
        int nSize = 0;
        double dblRadius = 0.0;
        CZaraPoint ptCenter;
        chart.CalcMarkerGeometry(NULL, dblSize, CZaraPoint(10.0, 10.0), 1.0, nSize, dblRadius, ptCenter);
        EXPECT_GE(nSize, 1000000000);
        EXPECT_EQ(0, nSize % 2);
        // The size is kept even so that its half, the radius, is a whole number and the marker has
        // equal halves on both sides of its centre.
        EXPECT_EQ(nSize / 2.0, dblRadius);
    }
}

TEST(ChartPaintingTest, ChartElementsTakeTheThemeWhereTheFormatIsEmpty)
{
    CCanvas canvas(10, 10);
    CFillSpy chart;
    DAROChartFormatArea format;
    chart.OnDrawChartElement(canvas.GM(), CZaraRect(0, 0, 5, 5), format, CZaraChartVisualObject::ELEMENT_PLOT_AREA);
    // The comparison is by address: an empty format must lead to the theme's own brush object, not
    // merely to an equal colour.
    EXPECT_EQ(&chart.GetColors().GetBrush(CZaraChartColorTheme::PLOT_AREA_FILL), chart.m_pFill);
    EXPECT_EQ(&chart.GetColors().GetBrush(CZaraChartColorTheme::PLOT_AREA_OUTLINE), chart.m_pOutline);
    // The width grows by the larger scale component of the outline.
    format.Outline().m_dblWidth = 2.0;
    format.SetScaleRatio(CZaraSize(1.0, 3.0), CZaraSize(1.0, 1.0));
    format.Fill().SetColor(kGreen);
    chart.OnDrawChartElement(canvas.GM(), CZaraRect(0, 0, 5, 5), format, CZaraChartVisualObject::ELEMENT_LEGEND);
    EXPECT_EQ(&format.Fill(), chart.m_pFill);
    // The outline is 2.0 wide and the scale components are 1.0 and 3.0, so the larger gives 2.0 *
    // 3.0 = 6.0.
    EXPECT_EQ(6.0, chart.m_dblWidth);
    // Element 8 has no brushes.
    chart.OnDrawChartElement(canvas.GM(), CZaraRect(0, 0, 5, 5), format, 8);
    // The format still has its green fill from the step before, so NULL shows that element 8
    // ignores the format as well as the theme. The rectangle call is still made, or the spy would
    // hold the earlier brush.
    EXPECT_EQ(nullptr, chart.m_pFill);
    EXPECT_EQ(nullptr, chart.m_pOutline);
}

TEST(ChartPaintingTest, SeriesColoursForSeriesAndMarkers)
{
    CCanvas canvas(40, 40);
    CZaraChartVisualObject chart;
    CZaraChartSeries* pFirst = chart.GetSeries(0);
    CZaraChartSeries* pSecond = chart.GetSeries(1, TRUE);
    pSecond->AddDataPointY(1.0);
    // The record holds pointers to brushes, not copies, so it is of use only while the chart and
    // the formats behind it exist.
    DAROSeriesColorsRefs refs;
    ASSERT_NE(nullptr, pSecond->GetColors(refs, 0));
    // The theme's second colour set: #CD5C5C.
    EXPECT_EQ(CZaraColor(0xCD5C5Cu, 1.0), refs.m_pBrushes[DAROSeriesColors::FILL]->GetColor());
    // The format's own brush comes first.
    pFirst->GetDataPointFormat(-1, FALSE)->m_elementFormat.Fill().SetColor(kGreen);
    DAROSeriesColorsRefs own;
    pFirst->GetColors(own, -1);
    EXPECT_EQ(kGreen, own.m_pBrushes[DAROSeriesColors::FILL]->GetColor());

    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) {
        chart.OnDrawSeriesElement(pGM, CZaraRect(5.0, 5.0, 35.0, 35.0), pFirst, -1, 8);
    });
    EXPECT_EQ(0x00FF00u, canvas.At(20, 20));

    // A pie colours each point from its own colour index.
    CZaraChartVisualObject pies;
    CZaraChartSeries* pPie = new CZaraChartPieSeries(&pies, 2);
    pies.AddSeries(pPie);
    pPie->AddDataPointY(1.0);
    pPie->AddDataPointY(2.0);
    // The colour indexes are brought up to date after the points have been added. Point 1 of the
    // pie then takes the theme's second set, the same colour the second series got above.
    pies.UpdateSeriesColorIndexes();
    DAROSeriesColorsRefs slice;
    pPie->GetColors(slice, 1);
    EXPECT_EQ(CZaraColor(0xCD5C5Cu, 1.0), slice.m_pBrushes[DAROSeriesColors::FILL]->GetColor());

    // Without a chart there are no colours.
    CZaraChartLineSeries detached(NULL, 1, 1);
    DAROSeriesColorsRefs none;
    // The theme belongs to the chart, so a series made with a NULL chart has nothing to take
    // colours from and returns NULL. Callers need to test for that.
    EXPECT_EQ(nullptr, detached.GetColors(none, -1));
}

TEST(ChartPaintingTest, GeometryOutlineStaysInShadowWhenNotFilled)
{
    CCanvas canvas(40, 40);
    CZaraChartVisualObject chart;
    const CZaraBrush brLine(kRed);
    const CZaraBrush brFill(kBlue);
    CZaraRectangleGeometry geometry(CZaraRect(10.0, 10.0, 30.0, 30.0));
    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) {
        pGM->EnableShadow(TRUE, CZaraColor(1.0, 1.0, 1.0, 1.0), 0, 0, 0);
        // The fill is switched off and the outline kept. An outline is dropped from the shadow
        // when there is a fill, but here it is the only part that can cast one, so the edge must
        // be painted.
        chart.OnDrawChartGeometry(pGM, geometry, &brFill, &brLine, 1.0, NULL, TRUE, FALSE);
        pGM->EnableShadow(FALSE);
    });
    EXPECT_EQ(0u, canvas.At(20, 20));
    EXPECT_NE(0u, canvas.At(10, 20));
}

// A data label of a point without a value is drawn unless the series hides
// such labels; a point with a value keeps its label either way.
TEST(ChartPaintingTest, ASeriesMayHideTheDataLabelsOfEmptyPoints)
{
    CCanvas canvas(40, 40);
    CZaraChartVisualObject chart;
    CZaraChartSeries* pSeries = chart.GetSeries(0, TRUE);
    pSeries->AddDataPointY(1.0);
    pSeries->AddEmptyDataPoint();
    pSeries->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.Fill().SetColor(kGreen);
    // Index 0 has a value and index 1 is the empty point. Only the empty point with hiding
    // switched on expects an unpainted centre.
    const struct {
        int nIndex;
        BOOL bHide;
        DWORD dwCentre;
    } cases[] = {{0, FALSE, 0x00FF00u}, {0, TRUE, 0x00FF00u}, {1, FALSE, 0x00FF00u}, {1, TRUE, 0x000000u}};
    for (const auto& c : cases) {
        pSeries->m_bHideEmptyDataLabels = c.bHide;
        // The cases share one canvas, so without this the green of an earlier case would still be
        // there when the last one expects 0.
        canvas.Clear();
        canvas.Paint([&](CZaraGraphicsManager* pGM) {
            chart.OnDrawChartDataLabel(pGM, CZaraRect(5.0, 5.0, 35.0, 35.0), L"", pSeries, c.nIndex);
        });
        EXPECT_EQ(c.dwCentre, canvas.At(20, 20)) << c.nIndex << " " << c.bHide;
    }
}

// A label's frame takes its outline's width times the larger scale
// component, however thin that makes it.
TEST(ChartPaintingTest, ADataLabelFrameTakesItsOutlinesScaledWidth)
{
    CCanvas canvas(40, 40);
    CFillSpy chart;
    CZaraChartSeries* pSeries = chart.GetSeries(0, TRUE);
    pSeries->AddDataPointY(1.0);
    DAROChartFormatLine& outline = pSeries->GetDataPointFormat(-1, FALSE)->m_dataLabelFormat.Outline();
    // The drawn width is the outline's width times the larger component: 0.25 * 2.0 = 0.5 and 2.0
    // * 1.5 = 3.0. The 0.5 results show that a thin frame is not raised to a full unit.
    const struct {
        double dblWidth;
        CZaraSize sizeRatio;
        double dblDrawn;
    } cases[] = {{0.5, CZaraSize(1.0, 1.0), 0.5}, {0.25, CZaraSize(2.0, 1.5), 0.5}, {2.0, CZaraSize(1.0, 1.5), 3.0}};
    for (const auto& c : cases) {
        outline.m_dblWidth = c.dblWidth;
        outline.m_sizeScaleRatio = c.sizeRatio;
        // The first two cases both expect 0.5, so the recorded width is set to an impossible value
        // first. Otherwise a frame that was not drawn at all would pass on the result of the case
        // before.
        chart.m_dblWidth = -1.0;
        canvas.Clear();
        canvas.Paint([&](CZaraGraphicsManager* pGM) {
            chart.OnDrawChartDataLabel(pGM, CZaraRect(5.0, 5.0, 35.0, 35.0), L"", pSeries, 0);
        });
        EXPECT_DOUBLE_EQ(c.dblDrawn, chart.m_dblWidth) << c.dblWidth;
    }
}
