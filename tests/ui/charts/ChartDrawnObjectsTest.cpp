// Objects a chart draws over or under its series: drawing order and clip,
// hit tests, layout, scaling and ownership; and the series' 3-D side formats
// forgotten when the colours change.

#include <gtest/gtest.h>

#include "../visual/VisualTestCanvas.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartColorTheme.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartObject.h"
#include "CZaraChartShape3DCube.h"
#include "ChartTestHelpers.h"
#include "DAROChartHitResult.h"

namespace {

// Opaque colours, so that a drawn pixel can be compared exactly: red reads back from the canvas as
// 0xFF0000, green as 0x00FF00 and blue as 0x0000FF.
const CZaraColor kRed(1.0, 0.0, 0.0, 1.0);
const CZaraColor kGreen(0.0, 1.0, 0.0, 1.0);
const CZaraColor kBlue(0.0, 0.0, 1.0, 1.0);

// Fills far beyond its bounds, so that the chart's clip shows; counts what
// the chart asks of it.
class CTestObject : public CZaraChartObject {
public:
    // The counter behind pnLive may be shared by several objects and must outlive them all, since
    // the destructor writes to it. NULL means that nobody counts.
    CTestObject(int nID, const CZaraColor& color, const CZaraRect& rectBounds, BOOL bForeground, int* pnLive = NULL)
        : m_color(color), m_pnLive(pnLive)
    {
        m_nID = nID;
        m_rectBounds = rectBounds;
        m_bForeground = bForeground;
        if (m_pnLive != NULL)
            ++*m_pnLive;
    }
    ~CTestObject() override
    {
        if (m_pnLive != NULL)
            --*m_pnLive;
    }
    // The bounds are left as the constructor set them, so the tests can work out pixels from the
    // rectangles they passed in.
    void OnCalcLayout(CZaraGraphicsManager* /*pGM*/) override { m_nLayouts++; }
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& /*rectDiagram*/) override
    {
        // A copy is inflated, so the bounds the chart clips to stay as they are. A 10 x 10 object
        // tries to fill 70 x 70.
        CZaraRect rect = m_rectBounds;
        rect.InflateRect(CZaraSize(30.0, 30.0));
        pGM->FillRectangle(rect, CZaraBrush(m_color));
    }

    CZaraColor m_color;
    int* m_pnLive;
    int m_nLayouts = 0;
};

// A 300 x 200 chart without title and legend with one blue column series.
class ChartDrawnObjectsTest : public ::testing::Test {
protected:
    ChartDrawnObjectsTest()
    {
        m_chart.SetRect(CZaraRect(0.0, 0.0, 300.0, 200.0));
        m_chart.m_layoutOptions.m_nShowTitle = 0;
        m_chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
        m_pBars = new CZaraChartBarSeries(&m_chart, 8, 1);
        m_chart.AddSeries(m_pBars);
        for (double v : {4.0, 4.0})
            m_pBars->AddDataPointY(v);
        // Index -1 reaches the format of the whole series, so both bars turn blue. The outline
        // gets the same colour to keep the bar's edge pixels from differing.
        m_pBars->GetDataPointFormat(-1, FALSE)->m_elementFormat.Fill().SetColor(kBlue);
        m_pBars->GetDataPointFormat(-1, FALSE)->m_elementFormat.Outline().m_brLine.SetColor(kBlue);
    }
    void Draw()
    {
        m_canvas.Paint([this](CZaraGraphicsManager* pGM) { m_chart.OnDraw(pGM, CZaraRect(), 1); });
    }

    CCanvas m_canvas = CCanvas(300, 200);
    CTestChart m_chart;
    CZaraChartSeries* m_pBars = NULL;
};

}  // namespace

TEST_F(ChartDrawnObjectsTest, ObjectsDrawInFrontOrBehindTheSeriesInsideTheirBounds)
{
    Draw();  // lays the bars out
    const CZaraRect bar = m_pBars->GetDataPointBounds(0).Normalized();
    // The bar must be wide enough for the 10 units of the front object and for the sample taken 4
    // pixels inside its left edge.
    ASSERT_GT(bar.Width(), 10.0);
    const int xBar = static_cast<int>(bar.CenterPoint().x);
    const int yBar = static_cast<int>(bar.bottom) - 10;
    // Both straddle the bar's lower part.
    const CZaraRect front(xBar - 5.0, yBar - 5.0, xBar + 5.0, yBar + 5.0);
    // Reaches 8 units to each side of the bar's left edge, so one object is seen both behind the
    // bar and beside it. It ends at yBar - 12, clear of the front object, which starts at yBar -
    // 5.
    const CZaraRect back(bar.left - 8.0, yBar - 20.0, bar.left + 8.0, yBar - 12.0);
    m_chart.AddChartObject(new CTestObject(1, kRed, front, TRUE));
    m_chart.AddChartObject(new CTestObject(2, kGreen, back, FALSE));
    Draw();

    EXPECT_EQ(0xFF0000u, m_canvas.At(xBar, yBar));            // in front of the bar
    // Three pixels above the front object's top edge, yet well inside its inflated fill: without
    // the clip this would be red.
    EXPECT_EQ(0x0000FFu, m_canvas.At(xBar, yBar - 8));        // clipped to the bounds
    EXPECT_EQ(0x0000FFu, m_canvas.At(static_cast<int>(bar.left) + 4, yBar - 16));  // behind the bar
    EXPECT_EQ(0x00FF00u, m_canvas.At(static_cast<int>(bar.left) - 4, yBar - 16));  // beside it
    // Four pixels above the back object's top edge at yBar - 20. What the plot area shows there
    // does not matter, as long as it is not green.
    EXPECT_NE(0x00FF00u, m_canvas.At(static_cast<int>(bar.left) - 4, yBar - 24));  // clipped
}

TEST_F(ChartDrawnObjectsTest, HitsFindTheVisibleObjectInFrontFirst)
{
    // The two objects overlap from 80 to 100 in both directions, so (90, 90) lies in both and the
    // hit test has to choose.
    CTestObject* pBack = new CTestObject(7, kGreen, CZaraRect(50.0, 50.0, 100.0, 100.0), FALSE);
    CTestObject* pFront = new CTestObject(9, kRed, CZaraRect(80.0, 80.0, 120.0, 120.0), TRUE);
    m_chart.AddChartObject(pBack);
    m_chart.AddChartObject(pFront);
    Draw();

    DAROChartHitResult hit;
    ASSERT_TRUE(m_chart.HitTest(CZaraPoint(90.0, 90.0), &hit, CZaraChartVisualObject::HIT_CHART_OBJECT));
    EXPECT_EQ(static_cast<DWORD>(CZaraChartVisualObject::HIT_CHART_OBJECT), hit.m_dwHitCode);
    EXPECT_EQ(pFront, hit.m_pChartObject);
    // The index is the object's own ID, not its place in the list, which could not be 9 with two
    // objects.
    EXPECT_EQ(9, hit.m_nIndex1);
    // Hiding takes effect on the next hit test without another drawing pass, and the object behind
    // answers for the same point.
    pFront->m_bVisible = FALSE;
    ASSERT_TRUE(m_chart.HitTest(CZaraPoint(90.0, 90.0), &hit, CZaraChartVisualObject::HIT_CHART_OBJECT));
    EXPECT_EQ(pBack, hit.m_pChartObject);
    EXPECT_EQ(7, hit.m_nIndex1);
    // Without the code in the mask objects are not looked at.
    hit.Clear();
    // The point lies inside the back object, so the null pointer comes from the mask and not from
    // a miss. The result was cleared first because it still held that object from the hit before.
    m_chart.HitTest(CZaraPoint(60.0, 60.0), &hit, CZaraChartVisualObject::HIT_PLOT_AREA);
    EXPECT_EQ(nullptr, hit.m_pChartObject);
}

TEST_F(ChartDrawnObjectsTest, ObjectsAreLaidOutScaledAndOwnedByTheChart)
{
    // Declared outside the block, since the objects count themselves down while the chart is
    // destroyed at its end.
    int nLive = 0;
    {
        CTestChart chart;
        CTestObject* pObject = new CTestObject(1, kRed, CZaraRect(10.0, 10.0, 20.0, 20.0), TRUE, &nLive);
        chart.AddChartObject(pObject);
        chart.AddChartObject(new CTestObject(2, kRed, CZaraRect(10.0, 10.0, 20.0, 20.0), TRUE, &nLive));
        chart.SetRect(CZaraRect(0.0, 0.0, 100.0, 100.0));
        m_canvas.Paint([&chart](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, CZaraRect(), 1); });
        // One drawing pass lays each object out once.
        EXPECT_EQ(1, pObject->m_nLayouts);
        chart.SetScaleRatio(CZaraSize(2.0, 3.0));
        EXPECT_EQ(CZaraSize(2.0, 3.0), pObject->m_sizeScaleRatio);
        // Neither drawing nor scaling has deleted an object; the drop to 0 below is the work of
        // the chart's destructor.
        EXPECT_EQ(2, nLive);
    }
    EXPECT_EQ(0, nLive);

    m_chart.AddChartObject(new CTestObject(1, kRed, CZaraRect(10.0, 10.0, 20.0, 20.0), TRUE, &nLive));
    // Must both delete the objects and empty the list: pointers left in it would dangle, and a
    // list merely emptied would leave nLive at 1.
    m_chart.RemoveAllChartObjects();
    EXPECT_EQ(0, nLive);
    EXPECT_TRUE(m_chart.m_chartObjects.IsEmpty());
}

namespace {

// A cube that counts how often its side formats are dropped.
class CFormatCountingShape : public CZaraChartShape3DCube {
public:
    void ResetSideFormats() override { m_nResets++; }
    int m_nResets = 0;
};

// Puts a prepared shape into the point before it joins a series, so the test can keep its own
// pointer to the shape and read the counter. The test never deletes the shape.
class CShapedPoint : public CZaraChartDataPoint {
public:
    explicit CShapedPoint(CZaraChartShape3D* pShape) : CZaraChartDataPoint(1.0) { m_pShape3D = pShape; }
};

}  // namespace

TEST(ChartSeries3DFormatsTest, ANewColourThemeMakesThe3DShapesForgetTheirSideFormats)
{
    CTestChart chart;
    CZaraChartSeries* pSeries = new CZaraChartBarSeries(&chart, 21, 1);
    chart.AddSeries(pSeries);
    CFormatCountingShape* pShape = new CFormatCountingShape;
    pSeries->AddDataPoint(new CShapedPoint(pShape));

    // A 2-D chart keeps no side formats.
    chart.SetCategory(8);
    chart.SetColors(CZaraChartColorTheme(0), FALSE);
    EXPECT_EQ(0, pShape->m_nResets);
    chart.SetCategory(21);
    // The same theme as before, so the different outcome comes from the category, not from the
    // colours. The count of 1 covers the switch to 21 and this call together.
    chart.SetColors(CZaraChartColorTheme(0), FALSE);
    EXPECT_EQ(1, pShape->m_nResets);
}
