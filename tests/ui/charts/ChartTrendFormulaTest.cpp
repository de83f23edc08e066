// Trend formulas: the five fits of a source series, the polynomial's normal
// equations and their solution, values and equation texts, the curve's
// screen points along the owner's X axis, and virtual formulas.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../visual/VisualTestCanvas.h"
#include "CZaraChartAxisX.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartPolarSeries.h"
#include "CZaraChartSeries.h"
#include "CZaraChartTrendFormula.h"
#include "ChartTestHelpers.h"
#include "ZaraChartFitting.h"

namespace {

// A chart with a source series whose points a test gives (x, y); x of NAN
// means the series numbers its points from 1.
class ChartTrendTest : public ::testing::Test {
protected:
    CZaraChartSeries* Source(std::initializer_list<std::pair<double, double>> points)
    {
        CZaraChartSeries* pSeries = m_chart.GetSeries(0);
        pSeries->RemoveAllDataPoints();
        int i = 0;
        for (const auto& p : points) {
            pSeries->AddDataPointY(p.second);
            if (!std::isnan(p.first))
                pSeries->SetDataPointValue(i, p.first, CZaraChartValue::COMPONENT_X);
            i++;
        }
        m_formula.SetSourceSeries(pSeries);
        return pSeries;
    }
    void Fit(int nType, int nOrder = 2)
    {
        m_formula.m_nTrendType = nType;
        m_formula.m_nPolynomialOrder = nOrder;
        m_formula.CalculateCoefficients();
    }
    double C(int i) const { return m_formula.m_arCoefficients[i]; }
    CString Text(int nType, std::initializer_list<double> coefficients)
    {
        m_formula.m_nTrendType = nType;
        m_formula.m_arCoefficients.RemoveAll();
        for (double c : coefficients)
            m_formula.m_arCoefficients.Add(c);
        return m_formula.GetEquationText();
    }

    CTestChart m_chart;
    CZaraChartTrendFormula m_formula;
};

const double N = NAN;

}  // namespace

TEST_F(ChartTrendTest, LinearFitOfNumberedPoints)
{
    Source({{N, 2.0}, {N, 4.0}, {N, 6.0}});
    Fit(DAROChartTrendLinear);
    ASSERT_EQ(2, m_formula.m_arCoefficients.GetSize());
    EXPECT_DOUBLE_EQ(2.0, C(0));
    EXPECT_NEAR(0.0, C(1), 1e-12);
    EXPECT_DOUBLE_EQ(9.0, m_formula.GetValueAt(4.5).GetValue());
    // Every fit starts from no coefficients; no source gives none.
    m_formula.SetSourceSeries(NULL);
    Fit(DAROChartTrendLinear);
    EXPECT_EQ(2, m_formula.m_arCoefficients.GetSize());
    m_formula.m_arCoefficients.RemoveAll();
    EXPECT_TRUE(m_formula.GetValueAt(1.0).IsEmpty());
}

TEST_F(ChartTrendTest, CurvedFitsLeaveOutPointsTheyCannotTake)
{
    // y = 2 e^(0.5 x); the point with y <= 0 is left out.
    Source({{1, 2 * std::exp(0.5)}, {2, 2 * std::exp(1.0)}, {3, -1.0}, {4, 2 * std::exp(2.0)}});
    Fit(DAROChartTrendExponential);
    EXPECT_NEAR(2.0, C(0), 1e-9);
    EXPECT_NEAR(0.5, C(1), 1e-9);

    // y = 3 ln x + 1; x <= 0 is left out.
    Source({{-1, 50.0}, {0, 50.0}, {1, 1.0}, {std::exp(1.0), 4.0}, {std::exp(2.0), 7.0}});
    Fit(DAROChartTrendLogarithmic);
    EXPECT_NEAR(3.0, C(0), 1e-9);
    EXPECT_NEAR(1.0, C(1), 1e-9);
    EXPECT_TRUE(m_formula.GetValueAt(0.0).IsEmpty());
    EXPECT_TRUE(m_formula.GetValueAt(-2.0).IsEmpty());

    // y = 4 x^1.5; both kinds left out.
    Source({{-1, 4.0}, {1, 4.0}, {2, -3.0}, {4, 32.0}, {9, 108.0}});
    Fit(DAROChartTrendPower);
    EXPECT_NEAR(4.0, C(0), 1e-9);
    EXPECT_NEAR(1.5, C(1), 1e-9);
    m_formula.m_arCoefficients[1] = 0.5;
    EXPECT_TRUE(m_formula.GetValueAt(-4.0).IsEmpty());
    EXPECT_NEAR(8.0, m_formula.GetValueAt(4.0).GetValue(), 1e-9);
}

TEST_F(ChartTrendTest, PolynomialDegreeFollowsOrderAndPointCount)
{
    // y = x^2 + 1 through three points: order 3 gives degree 2.
    Source({{N, 2.0}, {N, 5.0}, {N, 10.0}});
    Fit(DAROChartTrendPolynomial, 3);
    ASSERT_EQ(3, m_formula.m_arCoefficients.GetSize());
    EXPECT_NEAR(1.0, C(0), 1e-9);
    EXPECT_NEAR(0.0, C(1), 1e-9);
    EXPECT_NEAR(1.0, C(2), 1e-9);
    EXPECT_NEAR(17.0, m_formula.GetValueAt(4.0).GetValue(), 1e-9);
    Fit(DAROChartTrendPolynomial, 0);
    EXPECT_EQ(2, m_formula.m_arCoefficients.GetSize());
    Source({{N, 1}, {N, 2}, {N, 1}, {N, 3}, {N, 5}, {N, 4}, {N, 6}, {N, 8}, {N, 7}, {N, 9}});
    Fit(DAROChartTrendPolynomial, 9);
    EXPECT_EQ(7, m_formula.m_arCoefficients.GetSize());
    // One point, or points that all share one x, cannot be fitted.
    Source({{N, 1.0}});
    Fit(DAROChartTrendPolynomial, 2);
    EXPECT_EQ(0, m_formula.m_arCoefficients.GetSize());
    Source({{3, 1.0}, {3, 2.0}, {3, 4.0}});
    Fit(DAROChartTrendPolynomial, 1);
    EXPECT_EQ(0, m_formula.m_arCoefficients.GetSize());
}

TEST(ChartFittingTest, ZeroPivotsAreSwappedAwayAndSingularSystemsRefused)
{
    CZaraMatrix m;
    m.SetSize(2, 2);
    m[0][0] = 0.0;
    m[0][1] = 1.0;
    m[1][0] = 1.0;
    m[1][1] = 0.0;
    DAROVector v, r;
    v.SetSize(2);
    v[0] = 2.0;
    v[1] = 3.0;
    ASSERT_TRUE(zara::chart::SolveLinearSystem(m, v, r));
    EXPECT_DOUBLE_EQ(3.0, r[0]);
    EXPECT_DOUBLE_EQ(2.0, r[1]);

    m.SetSize(2, 2);
    m.Fill(1.0);
    v.Fill(1.0);
    EXPECT_FALSE(zara::chart::SolveLinearSystem(m, v, r));
    m.SetSize(2, 3);
    EXPECT_FALSE(zara::chart::SolveLinearSystem(m, v, r));
    EXPECT_DOUBLE_EQ(0.0, m.GetRowSum(5));
    m.Fill(2.0);
    EXPECT_DOUBLE_EQ(6.0, m.GetRowSum(1));
}

TEST_F(ChartTrendTest, EquationTexts)
{
    struct {
        int nType;
        std::initializer_list<double> c;
        LPCWSTR lpszText;
    } cases[] = {
        {DAROChartTrendLinear, {2.0, 0.0}, L"y = 2 x"},
        {DAROChartTrendLinear, {1.0, 3.0}, L"y = x + 3"},
        {DAROChartTrendLinear, {0.0, 0.0}, L"y = 0"},
        {DAROChartTrendLinear, {1.5, -2.0}, L"y = 1.5 x - 2"},
        {DAROChartTrendLinear, {0.0, -2.0}, L"y = -2"},
        {DAROChartTrendExponential, {1.0, 0.5}, L"y = e^0.5x"},
        {DAROChartTrendExponential, {3.0, 0.0}, L"y = 3"},
        {DAROChartTrendLogarithmic, {2.0, -1.0}, L"y = 2 ln(x) - 1"},
        {DAROChartTrendLogarithmic, {0.0, -1.0}, L"y = -1"},
        {DAROChartTrendLogarithmic, {1.0, 0.0}, L"y = ln(x)"},
        {DAROChartTrendPower, {1.0, 1.0}, L"y = x"},
        {DAROChartTrendPower, {2.0, 3.0}, L"y = 2 x^3"},
        {DAROChartTrendPower, {1.0, 0.0}, L"y = 1"},
        {DAROChartTrendPolynomial, {1.0, -2.0, 0.0, 5.0}, L"y = 1 x^3 - 2 x^2 + 5"},
        {DAROChartTrendPolynomial, {-2.0, 1.0}, L"y =  - 2 x + 1"},
        {DAROChartTrendPolynomial, {0.0, 3.0, 0.0}, L"y =  + 3 x"},
        {DAROChartTrendNone, {1.0, 2.0}, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.lpszText), Text(c.nType, c.c)) << c.lpszText;
}

// --- Fits over X far from zero ---------------------------------------------

namespace {

// Points on a curve at x = x0, x0 + dx, ...
std::vector<std::pair<double, double>> OnCurve(double x0, double dx, int n, double (*f)(double))
{
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < n; i++)
        points.emplace_back(x0 + i * dx, f(x0 + i * dx));
    return points;
}

}  // namespace

TEST_F(ChartTrendTest, PolynomialsFitFarFromZeroAsNearIt)
{
    // Data exactly on a polynomial; the stored coefficients (highest first)
    // worked out by expanding its form in t = x - origin.
    struct {
        const char* pszName;
        std::vector<std::pair<double, double>> points;
        int nOrder;
        std::vector<double> expected;
    } cases[] = {
        // t^3 / 8 - t^2 + 2 t + 1 with t = x: the control near zero.
        {"cubic at 1..10", OnCurve(1, 1, 10, [](double x) { return x * x * x / 8 - x * x + 2 * x + 1; }), 3,
         {0.125, -1, 2, 1}},
        // The same in years, t = x - 2000: x^3 / 8 - 751 x^2 + 1504002 x - 1004003999.
        {"cubic at 2000..2009",
         OnCurve(2000, 1, 10,
                 [](double x) {
                     const double t = x - 2000;
                     return t * t * t / 8 - t * t + 2 * t + 1;
                 }),
         3, {0.125, -751, 1504002, -1004003999}},
        // Through (2000, 3), (2001, 5), (2002, 4): -1.5 t^2 + 3.5 t + 3.
        {"parabola through three years", {{2000, 3}, {2001, 5}, {2002, 4}}, 2, {-1.5, 6003.5, -6006997}},
        // Date serials, t = x - 45000: 0.5 t^2 - 3 t + 7.
        {"parabola over date serials",
         OnCurve(45000, 1, 12,
                 [](double x) {
                     const double t = x - 45000;
                     return 0.5 * t * t - 3 * t + 7;
                 }),
         2, {0.5, -45003, 1012635007}},
    };
    for (const auto& c : cases) {
        CZaraChartSeries* pSeries = m_chart.GetSeries(0);
        pSeries->RemoveAllDataPoints();
        for (size_t i = 0; i < c.points.size(); i++) {
            pSeries->AddDataPointY(c.points[i].second);
            pSeries->SetDataPointValue(static_cast<int>(i), c.points[i].first, CZaraChartValue::COMPONENT_X);
        }
        m_formula.SetSourceSeries(pSeries);
        Fit(DAROChartTrendPolynomial, c.nOrder);
        ASSERT_EQ(static_cast<INT_PTR>(c.expected.size()), m_formula.m_arCoefficients.GetSize()) << c.pszName;
        for (size_t i = 0; i < c.expected.size(); i++)
            EXPECT_NEAR(c.expected[i], C(static_cast<int>(i)), 1e-9 * std::max(1.0, std::fabs(c.expected[i])))
                << c.pszName << ", coefficient " << i;
        // The curve passes through its own points.
        for (const auto& p : c.points)
            EXPECT_NEAR(p.second, m_formula.GetValueAt(p.first).GetValue(), 1e-9) << c.pszName << " at " << p.first;
    }
}

TEST_F(ChartTrendTest, ExponentialAndPowerFitFarFromZeroInLogSpace)
{
    struct {
        const char* pszName;
        int nType;
        std::vector<std::pair<double, double>> points;
        double dblSlope;
        LPCWSTR lpszText;
    } cases[] = {
        // y = 3 * 1.5^x: c0 = 3 is written as it is.
        {"exponential at 1..10", DAROChartTrendExponential,
         OnCurve(1, 1, 10, [](double x) { return 3 * std::pow(1.5, x); }), std::log(1.5), L"y = 3 e^0.405465x"},
        // 50 % a year from 2000: c0 = 3 e^(-2000 ln 1.5) underflows to 0.
        {"exponential over years", DAROChartTrendExponential,
         OnCurve(2000, 1, 10, [](double x) { return 3 * std::pow(1.5, x - 2000); }), std::log(1.5),
         L"y = 3 e^0.405465(x - 2000)"},
        // 2 % a day over date serials from 45000.
        {"exponential over date serials", DAROChartTrendExponential,
         OnCurve(45000, 1, 10, [](double x) { return 10 * std::pow(1.02, x - 45000); }), std::log(1.02),
         L"y = 10 e^0.0198026(x - 45000)"},
        // y = 4 x^1.5 near zero.
        {"power at 1..10", DAROChartTrendPower, OnCurve(1, 1, 10, [](double x) { return 4 * std::pow(x, 1.5); }),
         1.5, L"y = 4 x^1.5"},
        // y = 2 (x / 2000)^100, about 5 % a year: 2000^100 overflows, c0 underflows.
        {"power over years", DAROChartTrendPower,
         OnCurve(2000, 1, 10, [](double x) { return 2 * std::pow(x / 2000, 100); }), 100,
         L"y = 2 (x / 2000)^100"},
    };
    for (const auto& c : cases) {
        CZaraChartSeries* pSeries = m_chart.GetSeries(0);
        pSeries->RemoveAllDataPoints();
        for (size_t i = 0; i < c.points.size(); i++) {
            pSeries->AddDataPointY(c.points[i].second);
            pSeries->SetDataPointValue(static_cast<int>(i), c.points[i].first, CZaraChartValue::COMPONENT_X);
        }
        m_formula.SetSourceSeries(pSeries);
        Fit(c.nType);
        ASSERT_EQ(2, m_formula.m_arCoefficients.GetSize()) << c.pszName;
        EXPECT_NEAR(c.dblSlope, C(1), 1e-9 * c.dblSlope) << c.pszName;
        for (const auto& p : c.points) {
            const CZaraChartValue v = m_formula.GetValueAt(p.first);
            ASSERT_FALSE(v.IsEmpty()) << c.pszName << " at " << p.first;
            EXPECT_NEAR(p.second, v.GetValue(), 1e-9 * p.second) << c.pszName << " at " << p.first;
        }
        EXPECT_EQ(CString(c.lpszText), m_formula.GetEquationText()) << c.pszName;
    }
}

TEST_F(ChartTrendTest, LinearFitOverTimeStampsKeepsItsDigits)
{
    // Hourly date serials on y = 21 x - 944434.
    CZaraChartSeries* pSeries = m_chart.GetSeries(0);
    pSeries->RemoveAllDataPoints();
    for (int i = 0; i < 10; i++) {
        const double x = 45000.0 + i / 24.0;
        pSeries->AddDataPointY(21.0 * x - 944434.0);
        pSeries->SetDataPointValue(i, x, CZaraChartValue::COMPONENT_X);
    }
    m_formula.SetSourceSeries(pSeries);
    Fit(DAROChartTrendLinear);
    EXPECT_NEAR(21.0, C(0), 1e-9);
    EXPECT_NEAR(-944434.0, C(1), 1e-4);
    EXPECT_EQ(CString(L"y = 21 x - 944434"), m_formula.GetEquationText());
}

// --- The curve on the chart ------------------------------------------------

namespace {

class ChartTrendCurveTest : public ChartTrendTest {
protected:
    void SetUp() override
    {
        m_chart.SetRect(CZaraRect(0.0, 0.0, 700.0, 300.0));
        Source({{N, 2.0}, {N, 4.0}, {N, 6.0}, {N, 8.0}, {N, 10.0}, {N, 12.0}, {N, 14.0}, {N, 16.0}});
        m_pOwner = m_chart.GetSeries(1, TRUE);
        m_chart.RecalcLayout(m_canvas.GM());
    }
    double AxisLength() const { return m_pOwner->GetRelatedAxis(CZaraChartSeries::AXIS_X)->GetAxisSize(); }

    CCanvas m_canvas = CCanvas(700, 300);
    CZaraChartSeries* m_pOwner = NULL;
};

}  // namespace

TEST_F(ChartTrendCurveTest, ALinearCurveIsItsTwoEndsOverTheSourcesPoints)
{
    m_formula.m_nTrendType = DAROChartTrendLinear;
    m_pOwner->SetFormula(m_formula);
    CZaraChartTrendFormula* pTrend = DYNAMIC_DOWNCAST(CZaraChartTrendFormula, m_pOwner->GetFormula());
    ASSERT_TRUE(pTrend != NULL);
    EXPECT_NE(&m_formula, pTrend);
    EXPECT_EQ(m_pOwner, pTrend->m_pOwnerSeries);
    EXPECT_TRUE(m_pOwner->HasTrendFormula());
    EXPECT_FALSE(m_pOwner->IsFormulaSeries());
    ASSERT_EQ(2, pTrend->GetTrendPoints().GetSize());
    // Numbered points: the curve runs from 1 to the point count.
    CZaraChartValueArray values;
    values.SetAt(CZaraChartValue(16.0), CZaraChartValue::COMPONENT_Y);
    values.SetAt(CZaraChartValue(8.0), CZaraChartValue::COMPONENT_X);
    EXPECT_EQ(m_chart.GetSeries(0)->ValuesToScreenPoint(values, 0), pTrend->GetTrendPoints()[1]);
    EXPECT_DOUBLE_EQ(16.0, m_pOwner->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());

    // The chart drops the coefficients before a new layout and answers its
    // slot count (the source and the owner), not the formulas it reset.
    EXPECT_EQ(2, m_chart.ResetTrendFormulas());
    EXPECT_EQ(0, pTrend->m_arCoefficients.GetSize());
}

namespace {

// What happens to the series a trend reads: the series now in its place, or
// NULL when it is gone.
struct SourceFateCase {
    const char* pszName;
    CZaraChartSeries* (*pfnAct)(CTestChart& chart, CZaraChartSeries* pSource);
};

const SourceFateCase kSourceFates[] = {
    {"category change replaces the series",
     [](CTestChart&, CZaraChartSeries* pSource) { return pSource->SetChartType(11, 1); }},
    {"removed, slot taken out",
     [](CTestChart& chart, CZaraChartSeries*) -> CZaraChartSeries* {
         chart.RemoveSeries(0, TRUE);
         return NULL;
     }},
    {"removed, slot left empty",
     [](CTestChart& chart, CZaraChartSeries*) -> CZaraChartSeries* {
         chart.RemoveSeries(0, FALSE);
         return NULL;
     }},
    {"another series put in its slot",
     [](CTestChart& chart, CZaraChartSeries*) -> CZaraChartSeries* {
         chart.AddSeries(new CZaraChartLineSeries(&chart, 1, 1), 0);
         return NULL;
     }},
};

void CheckSourceFate(const SourceFateCase& c)
{
    CCanvas canvas(700, 300);
    CTestChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 700.0, 300.0));
    CZaraChartSeries* pSource = chart.GetSeries(0);
    for (double y : {2.0, 4.0, 6.0, 8.0})
        pSource->AddDataPointY(y);
    CZaraChartSeries* pOwner = chart.GetSeries(1, TRUE);
    CZaraChartSeries* pOther = chart.GetSeries(2, TRUE);
    for (double y : {5.0, 5.0, 5.0})
        pOther->AddDataPointY(y);

    // The deleted series is named twice, around one that stays.
    CZaraChartTrendFormula formula;
    formula.m_nTrendType = DAROChartTrendLinear;
    formula.m_arSourceSeries.Add(pSource);
    formula.m_arSourceSeries.Add(pOther);
    formula.m_arSourceSeries.Add(pSource);
    pOwner->SetFormula(formula);
    chart.RecalcLayout(canvas.GM());
    CZaraChartTrendFormula* pTrend = DYNAMIC_DOWNCAST(CZaraChartTrendFormula, pOwner->GetFormula());
    ASSERT_TRUE(pTrend != NULL);
    ASSERT_EQ(3, pTrend->GetSourceSeriesCount());

    CZaraChartSeries* pNew = c.pfnAct(chart, pSource);
    if (pNew != NULL) {
        ASSERT_NE(pSource, pNew);
        ASSERT_EQ(3, pTrend->GetSourceSeriesCount());
        ASSERT_EQ(pNew, pTrend->GetSourceSeries(0));
        ASSERT_EQ(pOther, pTrend->GetSourceSeries(1));
        ASSERT_EQ(pNew, pTrend->GetSourceSeries(2));
    } else {
        ASSERT_EQ(1, pTrend->GetSourceSeriesCount());
        ASSERT_EQ(pOther, pTrend->GetSourceSeries(0));
    }

    // The next draw fits what the trend reads now: y = 2 x over the
    // replacement's copied points, else the level line of the other.
    pTrend->m_arCoefficients.RemoveAll();
    chart.SetDirty(TRUE, FALSE);
    canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, CZaraRect(), 1); });
    ASSERT_EQ(2, pTrend->m_arCoefficients.GetSize());
    EXPECT_NEAR(pNew != NULL ? 2.0 : 0.0, pTrend->m_arCoefficients[0], 1e-9);
    EXPECT_NEAR(pNew != NULL ? 0.0 : 5.0, pTrend->m_arCoefficients[1], 1e-9);
}

}  // namespace

// A trend reads its sources at every layout: one that the chart deleted was
// read from freed memory.
TEST(ChartTrendSourceTest, ASourceReplacedOrDeletedIsNoLongerRead)
{
    for (const SourceFateCase& c : kSourceFates) {
        SCOPED_TRACE(c.pszName);
        CheckSourceFate(c);
    }
}

TEST_F(ChartTrendCurveTest, ACustomRangeIsSampledOncePerPixelAndEndsExactly)
{
    ASSERT_GT(AxisLength(), 100.0);
    m_formula.m_nTrendType = DAROChartTrendPolynomial;
    m_formula.m_nPolynomialOrder = 2;
    m_formula.SetRange(2.0, 8.0);
    m_pOwner->SetFormula(m_formula);
    const CZaraChartTrendFormula* pTrend = static_cast<CZaraChartTrendFormula*>(m_pOwner->GetFormula());
    const CZaraPointsArray& points = pTrend->GetTrendPoints();
    const double dblStep = 6.0 / AxisLength();
    EXPECT_NEAR(std::ceil(6.0 / dblStep) + 1.0, static_cast<double>(points.GetSize()), 1.0);
    CZaraChartValueArray values;
    values.SetAt(pTrend->GetValueAt(8.0), CZaraChartValue::COMPONENT_Y);
    values.SetAt(CZaraChartValue(8.0), CZaraChartValue::COMPONENT_X);
    EXPECT_EQ(m_chart.GetSeries(0)->ValuesToScreenPoint(values, 0), points[points.GetSize() - 1]);
    // The owner's X range takes in the custom range.
    EXPECT_DOUBLE_EQ(2.0, m_pOwner->GetMinValue(CZaraChartValue::COMPONENT_X).GetValue());
    EXPECT_DOUBLE_EQ(8.0, m_pOwner->GetMaxValue(CZaraChartValue::COMPONENT_X).GetValue());
}

TEST_F(ChartTrendCurveTest, ARangeFarFromZeroBelowThePrecisionOfXEnds)
{
    // A step of 1 / axis length is far below the spacing of doubles near 1e15
    // (0.125): a running sum of x would never move.
    m_formula.m_nTrendType = DAROChartTrendPolynomial;
    m_formula.m_nPolynomialOrder = 2;
    m_formula.SetRange(1e15, 1e15 + 1.0);
    m_pOwner->SetFormula(m_formula);
    const CZaraPointsArray& points = static_cast<CZaraChartTrendFormula*>(m_pOwner->GetFormula())->GetTrendPoints();
    // One point for each value x can take in the range, ending at the range's end.
    EXPECT_GE(points.GetSize(), 2);
    EXPECT_LE(points.GetSize(), 9);
    CZaraChartValueArray values;
    values.SetAt(static_cast<CZaraChartTrendFormula*>(m_pOwner->GetFormula())->GetValueAt(1e15 + 1.0),
                 CZaraChartValue::COMPONENT_Y);
    values.SetAt(CZaraChartValue(1e15 + 1.0), CZaraChartValue::COMPONENT_X);
    if (points.GetSize() > 0)
        EXPECT_EQ(m_chart.GetSeries(0)->ValuesToScreenPoint(values, 0), points[points.GetSize() - 1]);
}

// Over yearly X an exponential trend used to draw nothing: every value was
// NaN. Drawn into the chart it now runs through the points it was fitted to.
TEST_F(ChartTrendCurveTest, AnExponentialTrendOverYearsRunsThroughItsPoints)
{
    CZaraChartSeries* pSource = m_chart.GetSeries(0);
    pSource->RemoveAllDataPoints();
    for (int i = 0; i < 10; i++) {
        pSource->AddDataPointY(3.0 * std::pow(1.5, i));
        pSource->SetDataPointValue(i, 2000.0 + i, CZaraChartValue::COMPONENT_X);
    }
    m_formula.SetSourceSeries(pSource);
    m_formula.m_nTrendType = DAROChartTrendExponential;
    m_pOwner->SetFormula(m_formula);
    m_chart.SetDirty(TRUE, FALSE);
    m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_chart.OnDraw(pGM, CZaraRect(), 1); });
    const CZaraChartTrendFormula* pTrend = static_cast<CZaraChartTrendFormula*>(m_pOwner->GetFormula());
    const CZaraPointsArray& points = pTrend->GetTrendPoints();
    ASSERT_GT(points.GetSize(), 10);
    // Every source point has a curve point within a pixel of it.
    for (int i = 0; i < 10; i++) {
        const CZaraPoint pt = pSource->GetDataPointScreenPoint(i, 0);
        double dblNearest = 1e9;
        for (INT_PTR k = 0; k < points.GetSize(); k++)
            dblNearest = std::min(dblNearest, std::hypot(points[k].x - pt.x, points[k].y - pt.y));
        EXPECT_LT(dblNearest, 1.5) << i;
    }
}

namespace {

CZaraChartValue Square(CZaraChartVirtualFormula* /*pFormula*/, double x, CZaraChartSeries* /*pOwner*/,
                       DWORD_PTR dwUserData)
{
    return CZaraChartValue(x * x + static_cast<double>(dwUserData));
}

// A series answering the virtual formula's question itself.
class CAnsweringSeries : public CZaraChartSeries {
public:
    using CZaraChartSeries::CZaraChartSeries;
    BOOL OnGetVirtualValue(double dblX, CZaraChartValue& value, DWORD_PTR /*dwUserData*/) override
    {
        value = CZaraChartValue(-dblX);
        return TRUE;
    }
};

}  // namespace

TEST_F(ChartTrendCurveTest, VirtualFormulasTakeTheirValuesFromTheSeriesOrTheFunction)
{
    CZaraChartVirtualFormula formula;
    formula.SetRange(0.0, 4.0);
    m_pOwner->SetFormula(formula);
    EXPECT_TRUE(m_pOwner->IsFormulaSeries());
    EXPECT_FALSE(m_pOwner->HasTrendFormula());
    EXPECT_EQ(0, m_pOwner->GetVirtualPoints().GetSize());

    formula.m_pfnVirtualValue = Square;
    formula.m_dwUserData = 1;
    m_pOwner->SetFormula(formula);
    EXPECT_GT(m_pOwner->GetVirtualPoints().GetSize(), 10);
    EXPECT_DOUBLE_EQ(17.0, m_pOwner->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_EQ(2, m_chart.ResetTrendFormulas());

    CAnsweringSeries answering(&m_chart, 1, 1);
    answering.SetFormula(formula);
    const CZaraChartVirtualFormula* pVirtual = static_cast<CZaraChartVirtualFormula*>(answering.GetFormula());
    EXPECT_DOUBLE_EQ(-3.0, pVirtual->GetValueAt(3.0).GetValue());
    // Without an owner there is no value.
    EXPECT_TRUE(formula.GetValueAt(3.0).IsEmpty());
}

namespace {

// No value below x = 2, x squared from there on.
CZaraChartValue SquareFromTwo(CZaraChartVirtualFormula* /*pFormula*/, double x, CZaraChartSeries* /*pOwner*/,
                              DWORD_PTR /*dwUserData*/)
{
    return x < 2.0 ? CZaraChartValue() : CZaraChartValue(x * x);
}

}  // namespace

// Every value of the curve goes to the owner's Y range: an empty one counts
// as 0 while the owner reads empty values as 0, and not otherwise.
TEST_F(ChartTrendCurveTest, EmptyCurveValuesTakePartInTheYRangeAsZeroInEmptyValueModeZero)
{
    const struct {
        int nEmptyValueMode;
        double dblMinY;
    } cases[] = {{0, 0.0}, {1, 4.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nEmptyValueMode);
        CZaraChartVirtualFormula formula;
        formula.m_pfnVirtualValue = SquareFromTwo;
        formula.SetRange(0.0, 4.0);
        m_pOwner->SetEmptyValueMode(c.nEmptyValueMode, FALSE);
        m_pOwner->SetFormula(formula);
        ASSERT_TRUE(m_pOwner->IsFormulaSeries());
        EXPECT_NEAR(c.dblMinY, m_pOwner->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue(), 0.05);
        EXPECT_DOUBLE_EQ(16.0, m_pOwner->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
    }
}

// Removing all points used to wipe the ranges the formula had written.
TEST_F(ChartTrendCurveTest, RemovingAllPointsOfAVirtualFormulaSeriesKeepsItsCurveAndRanges)
{
    CZaraChartVirtualFormula formula;
    formula.m_pfnVirtualValue = Square;
    formula.SetRange(0.0, 4.0);
    m_pOwner->SetFormula(formula);
    ASSERT_TRUE(m_pOwner->IsFormulaSeries());
    const int nComputed = m_pOwner->GetDataPointCount();
    ASSERT_GT(nComputed, 10);
    const CZaraChartValue minY = m_pOwner->GetMinValue(CZaraChartValue::COMPONENT_Y);
    const CZaraChartValue maxX = m_pOwner->GetMaxValue(CZaraChartValue::COMPONENT_X);

    m_pOwner->RemoveAllDataPoints();
    EXPECT_EQ(nComputed, m_pOwner->GetDataPointCount());
    EXPECT_FALSE(m_pOwner->GetMaxValue(CZaraChartValue::COMPONENT_Y).IsEmpty());
    EXPECT_DOUBLE_EQ(16.0, m_pOwner->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_EQ(minY.IsEmpty(), m_pOwner->GetMinValue(CZaraChartValue::COMPONENT_Y).IsEmpty());
    EXPECT_DOUBLE_EQ(minY.GetValue(), m_pOwner->GetMinValue(CZaraChartValue::COMPONENT_Y).GetValue());
    EXPECT_FALSE(m_pOwner->GetMaxValue(CZaraChartValue::COMPONENT_X).IsEmpty());
    EXPECT_DOUBLE_EQ(maxX.GetValue(), m_pOwner->GetMaxValue(CZaraChartValue::COMPONENT_X).GetValue());
}

TEST_F(ChartTrendCurveTest, FormulaSeriesGiveTheXAxisNoCategories)
{
    // The owner becomes a virtual formula series of many computed points.
    CZaraChartVirtualFormula formula;
    formula.m_pfnVirtualValue = Square;
    formula.SetRange(0.0, 4.0);
    m_pOwner->SetFormula(formula);
    ASSERT_GT(m_pOwner->GetDataPointCount(), 10);

    CZaraChartAxisX* pX = static_cast<CZaraChartAxisX*>(m_chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X));
    ASSERT_TRUE(pX->CalcMinMaxValues());
    // The categories are the eight points of the plain series.
    EXPECT_FALSE(pX->IsFormulaOnly());
    EXPECT_EQ(8, pX->GetCategoryCount());

    // With the plain series hidden only the formula is left.
    m_chart.GetSeries(0)->SetVisible(FALSE);
    pX->CalcMinMaxValues();
    EXPECT_TRUE(pX->IsFormulaOnly());
    EXPECT_EQ(0, pX->GetCategoryCount());
    EXPECT_FALSE(pX->CanDisplayDataBetweenTickMarks());
}

TEST_F(ChartTrendCurveTest, ARecalculatedRangeIsStillTheCurves)
{
    // y = 2 x, drawn beyond the source's points over 0..12.
    m_formula.m_nTrendType = DAROChartTrendLinear;
    m_formula.SetRange(0.0, 12.0);
    m_pOwner->SetFormula(m_formula);
    const auto range = [&](int nComponent) {
        return std::make_pair(m_pOwner->GetMinValue(nComponent).GetValue(),
                              m_pOwner->GetMaxValue(nComponent).GetValue());
    };
    const std::pair<double, double> x = range(CZaraChartValue::COMPONENT_X);
    const std::pair<double, double> y = range(CZaraChartValue::COMPONENT_Y);
    EXPECT_DOUBLE_EQ(12.0, x.second);
    EXPECT_NEAR(24.0, y.second, 1e-9);

    // The chart recalculates every series' range (as after a reset zoom):
    // the curve's stays, and the axes still take it in.
    m_chart.RecalcMinMaxValues();
    EXPECT_FALSE(m_pOwner->GetMaxValue(CZaraChartValue::COMPONENT_X).IsEmpty());
    EXPECT_EQ(x, range(CZaraChartValue::COMPONENT_X));
    EXPECT_EQ(y, range(CZaraChartValue::COMPONENT_Y));
    m_chart.SetDirty(TRUE, FALSE);
    m_chart.RecalcLayout(m_canvas.GM());
    EXPECT_GE(m_chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X)->GetMaxDisplayedValue(), 12.0);
    EXPECT_GE(m_chart.GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y)->GetMaxDisplayedValue(), 24.0);
}

// Zoomed in far, a curve over numbered points takes more samples than its
// cap: they used to stop part of the way and a straight chord ran to the end.
TEST_F(ChartTrendCurveTest, ACurveOverMoreSamplesThanItsCapIsSampledToItsEnd)
{
    CZaraChartSeries* pSource = m_chart.GetSeries(0);
    pSource->RemoveAllDataPoints();
    const int nPoints = 1000;
    for (int i = 1; i <= nPoints; i++)
        pSource->AddDataPointY(0.001 * i * i);
    m_chart.SetDirty(TRUE, FALSE);
    m_chart.RecalcLayout(m_canvas.GM());
    // One value across the whole axis.
    CZaraChartAxis* pX = m_pOwner->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    pX->SetFixedDisplayRange(100.0, 101.0);
    m_formula.m_nTrendType = DAROChartTrendPolynomial;
    m_formula.m_nPolynomialOrder = 2;
    m_pOwner->SetFormula(m_formula);
    const CZaraChartTrendFormula* pTrend = static_cast<CZaraChartTrendFormula*>(m_pOwner->GetFormula());
    const CZaraPointsArray& points = pTrend->GetTrendPoints();
    ASSERT_GT(points.GetSize(), 2);
    const auto screenX = [&](double x) {
        CZaraChartValueArray values;
        values.SetAt(pTrend->GetValueAt(x), CZaraChartValue::COMPONENT_Y);
        values.SetAt(CZaraChartValue(x), CZaraChartValue::COMPONENT_X);
        return pSource->ValuesToScreenPoint(values, 0).x;
    };
    const double dblPerValue = std::fabs(screenX(101.0) - screenX(100.0));
    ASSERT_GT(dblPerValue, 100.0);
    // The samples run from the first point to the last.
    EXPECT_DOUBLE_EQ(screenX(1.0), points[0].x);
    EXPECT_DOUBLE_EQ(screenX(nPoints), points[points.GetSize() - 1].x);
    // More than one sample per pixel is beyond the cap here; no two
    // neighbours are much more than a hundredth of a value apart.
    double dblWidest = 0.0;
    for (INT_PTR i = 1; i < points.GetSize(); i++)
        dblWidest = std::max(dblWidest, std::fabs(points[i].x - points[i - 1].x));
    EXPECT_LT(dblWidest / dblPerValue, 0.011);
}

namespace {

// Twenty periods to a unit of x.
CZaraChartValue Wave(CZaraChartVirtualFormula* /*pFormula*/, double x, CZaraChartSeries* /*pOwner*/,
                     DWORD_PTR /*dwUserData*/)
{
    return CZaraChartValue(std::sin(40.0 * 3.14159265358979323846 * x));
}

}  // namespace

// Zoomed in far on a long series, the samples over its whole length are more
// than the cap: spread evenly over it they left a few per period in view, and
// the curve shown was a row of chords.
TEST_F(ChartTrendCurveTest, AZoomedCurveOverALongSeriesIsSmoothInView)
{
    CZaraChartSeries* pSource = m_chart.GetSeries(0);
    pSource->RemoveAllDataPoints();
    const int nPoints = 1000;
    for (int i = 1; i <= nPoints; i++)
        pSource->AddDataPointY(std::sin(i * 0.37));
    m_chart.SetDirty(TRUE, FALSE);
    m_chart.RecalcLayout(m_canvas.GM());
    CZaraChartAxis* pX = m_pOwner->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    pX->SetFixedDisplayRange(100.0, 100.1);
    CZaraChartVirtualFormula formula;
    formula.m_pfnVirtualValue = Wave;
    formula.SetSourceSeries(pSource);
    m_pOwner->SetFormula(formula);
    const CZaraChartTrendFormula* pTrend = static_cast<CZaraChartTrendFormula*>(m_pOwner->GetFormula());
    const CZaraPointsArray& points = pTrend->GetTrendPoints();
    ASSERT_GT(points.GetSize(), 2);
    const auto screen = [&](double x) {
        CZaraChartValueArray values;
        values.SetAt(pTrend->GetValueAt(x), CZaraChartValue::COMPONENT_Y);
        values.SetAt(CZaraChartValue(x), CZaraChartValue::COMPONENT_X);
        return pSource->ValuesToScreenPoint(values, 0);
    };
    // The curve still runs from the first point to the last.
    EXPECT_EQ(screen(1.0), points[0]);
    EXPECT_EQ(screen(nPoints), points[points.GetSize() - 1]);
    // x from a screen x: the axis maps values linearly.
    const double dblAt100 = screen(100.0).x;
    const double dblPerValue = screen(101.0).x - dblAt100;
    ASSERT_GT(std::fabs(dblPerValue), 100.0);
    const double dblLeft = std::min(dblAt100, screen(100.1).x);
    const double dblRight = std::max(dblAt100, screen(100.1).x);
    // Every chord in view runs within a pixel of the curve at its middle.
    int nInView = 0;
    double dblWorst = 0.0;
    for (INT_PTR i = 1; i < points.GetSize(); i++) {
        const CZaraPoint mid((points[i - 1].x + points[i].x) / 2.0, (points[i - 1].y + points[i].y) / 2.0);
        if (mid.x < dblLeft || mid.x > dblRight)
            continue;
        nInView++;
        const double x = 100.0 + (mid.x - dblAt100) / dblPerValue;
        dblWorst = std::max(dblWorst, std::fabs(screen(x).y - mid.y));
    }
    // About a sample per pixel in view.
    EXPECT_GT(nInView, (dblRight - dblLeft) / 2.0);
    EXPECT_LT(dblWorst, 1.0);
}

namespace {

// A line whose grow animation a test holds at a step.
class CGrowingLine : public CZaraChartLineSeries {
public:
    explicit CGrowingLine(CZaraChartVisualObject* pChart) : CZaraChartLineSeries(pChart, 1, 1) {}
    void HoldAt(double dblValue)
    {
        m_nAnimationStyle = 2;
        m_bIsAnimating = dblValue < 1.0;
        m_dblCurrentValue = dblValue;
    }
};

}  // namespace

TEST_F(ChartTrendCurveTest, AGrowingOwnerGrowsItsCurveAndKeepsItsWholeRange)
{
    CGrowingLine* pOwner = new CGrowingLine(&m_chart);
    m_chart.AddSeries(pOwner);
    m_formula.m_nTrendType = DAROChartTrendLinear;
    pOwner->SetFormula(m_formula);
    CZaraChartTrendFormula* pTrend = static_cast<CZaraChartTrendFormula*>(pOwner->GetFormula());
    // Ends the held animation whatever the checks find.
    struct Release {
        CGrowingLine* p;
        ~Release() { p->HoldAt(1.0); }
    } release{pOwner};
    const CZaraChartSeries* pSource = m_chart.GetSeries(0);
    struct {
        double dblStep;
        double dblEndY;  // y = 2 x at x = 8, shown at the step's share
    } cases[] = {{0.5, 8.0}, {0.25, 4.0}, {1.0, 16.0}};
    for (const auto& c : cases) {
        pOwner->HoldAt(c.dblStep);
        pTrend->Calculate();
        ASSERT_EQ(2, pTrend->GetTrendPoints().GetSize()) << c.dblStep;
        CZaraChartValueArray values;
        values.SetAt(CZaraChartValue(c.dblEndY), CZaraChartValue::COMPONENT_Y);
        values.SetAt(CZaraChartValue(8.0), CZaraChartValue::COMPONENT_X);
        EXPECT_EQ(const_cast<CZaraChartSeries*>(pSource)->ValuesToScreenPoint(values, 0), pTrend->GetTrendPoints()[1])
            << c.dblStep;
        EXPECT_DOUBLE_EQ(16.0, pOwner->GetMaxValue(CZaraChartValue::COMPONENT_Y).GetValue()) << c.dblStep;
    }
}

// Round a polar chart whose angles are categories the curve steps through the
// whole circle's 360 degrees over the axis' length, from point 1 to the last.
TEST(ChartTrendPolarTest, ACurveRoundCategoryAnglesStepsTheCircleOverTheAxisLength)
{
    CTestChart chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 400.0));
    chart.SetCategory(16);
    CZaraChartPolarSeries* pSource = new CZaraChartPolarSeries(&chart);
    chart.AddSeries(pSource);
    for (int i = 0; i < 8; i++)
        pSource->AddDataPointY(2.0 + i);
    CZaraChartPolarSeries* pOwner = new CZaraChartPolarSeries(&chart);
    chart.AddSeries(pOwner);
    CZaraChartTrendFormula formula(DAROChartTrendPolynomial, 2);
    formula.SetSourceSeries(pSource);
    pOwner->SetFormula(formula);
    CCanvas canvas(400, 400);
    canvas.GM()->BeginDraw();
    chart.OnDraw(canvas.GM(), CZaraRect(), 1);
    canvas.GM()->EndDraw();
    const CZaraChartAxis* pX = pOwner->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    ASSERT_NE(nullptr, pX);
    ASSERT_FALSE(pX->IsValueAxis());
    const double L = pX->GetAxisSize();
    ASSERT_GT(L, 100.0);
    const CZaraChartTrendFormula* pTrend = static_cast<CZaraChartTrendFormula*>(pOwner->GetFormula());
    // From 1 to 8 by 360 / L, the last sample cut to 8.
    EXPECT_NEAR(std::ceil(7.0 / (360.0 / L)) + 1.0, static_cast<double>(pTrend->GetTrendPoints().GetSize()), 1.0);
}
