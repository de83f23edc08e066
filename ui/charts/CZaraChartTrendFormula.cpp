/*
 * Fits a trend curve to the points of a source series and turns it into screen points for the
 * owner series. Calculate runs the fit for the trend type, picks the X range and step, and sends
 * each x through GetValueAt into m_arTrendPoints. A fit is held twice: as plain coefficients,
 * which also make the equation text, and in a form centred on the mean, which keeps more digits.
 * HasOwnFit decides which one is used. The virtual formula shares the sampling but gets its values
 * from the owner or a callback.
 */
#include "CZaraChartTrendFormula.h"

#include <algorithm>
#include <cmath>

#include "CZaraChartAxis.h"
#include "CZaraChartAxisPolarX.h"
#include "CZaraChartSeries.h"
#include "ZaraChartFitting.h"

IMPLEMENT_DYNCREATE(CZaraChartTrendFormula, CZaraChartBaseFormula)
IMPLEMENT_DYNCREATE(CZaraChartVirtualFormula, CZaraChartTrendFormula)

namespace {

// Samples of one curve at most: far more than the pixels of any axis.
const INT_PTR kMaxTrendSamples = 100000;

// The least-squares line through (X, Y) pairs, from sums about the means:
// raw sums of X far from zero cancel and keep only a few digits.
struct CentredLine {
    // m is the number of pairs, xm and ym are the means, and sxx and sxy are the sums of squares
    // and products about them.
    double m = 0.0, xm = 0.0, ym = 0.0, sxx = 0.0, sxy = 0.0;

    // For (1, 2), (2, 4) and (3, 6) the means are 2 and 4, sxx is 2 and sxy is 4, so the slope is
    // 2 and the intercept 0. With a single pair both sums are 0 and the slope is NaN; with no
    // pairs the means are NaN too. Neither is caught here: HasOwnFit rejects NaN later.
    CentredLine(const CArray<double, double>& x, const CArray<double, double>& y)
    {
        const INT_PTR n = x.GetSize();
        m = static_cast<double>(n);
        double sx = 0.0, sy = 0.0;
        for (INT_PTR i = 0; i < n; i++) {
            sx += x[i];
            sy += y[i];
        }
        xm = sx / m;
        ym = sy / m;
        for (INT_PTR i = 0; i < n; i++) {
            sxx += (x[i] - xm) * (x[i] - xm);
            sxy += (x[i] - xm) * (y[i] - ym);
        }
    }
    double Slope() const { return sxy / sxx; }
    double Intercept() const { return ym - xm * Slope(); }
};

// "y = a t + b" for a term t, with the forms of a = 1, a = 0 and b = 0. Without
// an intercept a line keeps "0" and "1 x", a logarithm "ln(x)" and "0 ln(x)".
CString LineText(const CString& strTerm, double a, double b, BOOL bLine)
{
    // strTerm becomes part of the format string, so it must not contain a percent sign. For the
    // term "x", a = 2 and b = -3 give "y = 2 x - 3": the sign is written apart, hence the absolute
    // value.
    CString s;
    if (b != 0.0) {
        const CString strSign = b > 0.0 ? L" + " : L" - ";
        if (a == 1.0)
            s.Format(L"y = " + strTerm + strSign + L"%G", std::fabs(b));
        else if (a == 0.0)
            s.Format(L"y = %G", b);
        else
            s.Format(L"y = %G " + strTerm + strSign + L"%G", a, std::fabs(b));
    } else if (bLine ? a == 0.0 : a == 1.0) {
        s = bLine ? CString(L"y = 0") : L"y = " + strTerm;
    } else {
        s.Format(L"y = %G " + strTerm, a);
    }
    return s;
}

}  // namespace

CZaraChartTrendFormula::CZaraChartTrendFormula() : CZaraChartTrendFormula(DAROChartTrendNone, 0) {}

// Equal range ends, as set here, mean that no range was given; Calculate then takes the range from
// the axis or the source.
CZaraChartTrendFormula::CZaraChartTrendFormula(int nTrendType, int nPolynomialOrder)
    : m_nTrendType(nTrendType), m_dblRangeStart(0.0), m_dblRangeEnd(0.0), m_nPolynomialOrder(nPolynomialOrder)
{
}

// Another kind of formula or the object itself is ignored entirely. The self test is needed
// because the arrays are emptied before they are filled from src.
void CZaraChartTrendFormula::CopyFrom(const CZaraChartBaseFormula& src)
{
    const CZaraChartTrendFormula* pTrend =
        DYNAMIC_DOWNCAST(CZaraChartTrendFormula, const_cast<CZaraChartBaseFormula*>(&src));
    if (pTrend == NULL || pTrend == this)
        return;
    CZaraChartBaseFormula::CopyFrom(src);
    m_nTrendType = pTrend->m_nTrendType;
    m_dblRangeStart = pTrend->m_dblRangeStart;
    m_dblRangeEnd = pTrend->m_dblRangeEnd;
    m_nPolynomialOrder = pTrend->m_nPolynomialOrder;
    m_arCoefficients.RemoveAll();
    m_arCoefficients.Append(pTrend->m_arCoefficients);
    // KeepFit records the current coefficients as the fitted ones, so they must be copied before
    // it. The lines after it then put the source's own record in place: if its coefficients were
    // changed after the fit, the copy has to know that as well.
    KeepFit(pTrend->m_fit, pTrend->m_dblFitOrigin);
    m_arFitCoefficients.RemoveAll();
    m_arFitCoefficients.Append(pTrend->m_arFitCoefficients);
}

// Drops the old coefficients as soon as there is a source, so the callers can add new ones from
// index 0. Pairs are appended to x and y, which the callers pass in empty.
BOOL CZaraChartTrendFormula::GetDataPairs(CArray<double, double>& x, CArray<double, double>& y)
{
    CZaraChartSeries* pSource = GetSourceSeries(0);
    if (pSource == NULL)
        return FALSE;
    m_arCoefficients.RemoveAll();
    const int n = pSource->GetDataPointCount();
    const BOOL bHasX = pSource->HasXValues();
    for (int i = 0; i < n; i++) {
        // Without X values the points count from 1, which matches the range of 1 to the point
        // count in Calculate.
        x.Add(bHasX ? pSource->GetDataPointValue(i, CZaraChartValue::COMPONENT_X).GetValue() : i + 1.0);
        y.Add(pSource->GetDataPointValue(i, CZaraChartValue::COMPONENT_Y).GetValue());
    }
    return TRUE;
}

// One straight-line fit serves four trend types by taking logarithms first. The coefficients are
// stored as slope and intercept, or for bExpIntercept as factor and exponent, and GetValueAt and
// GetEquationText depend on that order.
void CZaraChartTrendFormula::FitLine(BOOL bLogX, BOOL bLogY, BOOL bExpIntercept)
{
    CArray<double, double> x, y;
    if (!GetDataPairs(x, y))
        return;
    CArray<double, double> tx, ty;
    double dblOrigin = 0.0;
    for (INT_PTR i = 0; i < x.GetSize(); i++) {
        // A logarithm needs a positive argument, so such pairs are left out of the fit altogether.
        if ((bLogX && x[i] <= 0.0) || (bLogY && y[i] <= 0.0))
            continue;
        // The smallest X that took part, kept before the logarithm; GetEquationText uses it as a
        // reference point.
        dblOrigin = tx.GetSize() == 0 ? x[i] : std::min(dblOrigin, x[i]);
        tx.Add(bLogX ? std::log(x[i]) : x[i]);
        ty.Add(bLogY ? std::log(y[i]) : y[i]);
    }
    const CentredLine line(tx, ty);
    const double dblSlope = line.Slope();
    const double dblIntercept = line.Intercept();
    // The line was fitted to ln(y), so its intercept is the logarithm of the factor.
    if (bExpIntercept) {
        m_arCoefficients.Add(std::exp(dblIntercept));
        m_arCoefficients.Add(dblSlope);
    } else {
        m_arCoefficients.Add(dblSlope);
        m_arCoefficients.Add(dblIntercept);
    }
    // ym + slope * (t - xm) is the same line as slope * t + intercept, but it avoids taking the
    // difference of two large numbers when the X values lie far from zero.
    zara::chart::CentredPolynomial fit;
    fit.dblCentre = line.xm;
    fit.terms.Add(line.ym);
    fit.terms.Add(dblSlope);
    KeepFit(fit, dblOrigin);
}

// True only while the coefficients are still those the last fit produced. If they have been
// replaced since, the centred form describes another curve and the plain coefficients count.
BOOL CZaraChartTrendFormula::HasOwnFit() const
{
    const INT_PTR k = m_arCoefficients.GetSize();
    if (k == 0 || k != m_arFitCoefficients.GetSize() || m_fit.terms.GetSize() == 0)
        return FALSE;
    for (INT_PTR i = 0; i < k; i++) {
        // Bit for bit: NaN from a failed fit never matches, so it is never used.
        if (!(m_arCoefficients[i] == m_arFitCoefficients[i]))
            return FALSE;
    }
    return TRUE;
}

// Call it after m_arCoefficients is filled, as it takes the copy that HasOwnFit compares with. The
// fit passed in must not be m_fit itself, whose terms are emptied before the append.
void CZaraChartTrendFormula::KeepFit(const zara::chart::CentredPolynomial& fit, double dblOrigin)
{
    m_fit.dblCentre = fit.dblCentre;
    m_fit.dblScale = fit.dblScale;
    m_fit.terms.RemoveAll();
    m_fit.terms.Append(fit.terms);
    m_dblFitOrigin = dblOrigin;
    m_arFitCoefficients.RemoveAll();
    m_arFitCoefficients.Append(m_arCoefficients);
}

void CZaraChartTrendFormula::CalcLinear()
{
    FitLine(FALSE, FALSE, FALSE);
}

// y = c e^(m x) becomes ln(y) = ln(c) + m x. The points (0, 2), (1, 4) and (2, 8) give c = 2 and m
// = 0.693.
void CZaraChartTrendFormula::CalcExponential()
{
    FitLine(FALSE, TRUE, TRUE);
}

// y = m ln(x) + b is already a line in ln(x), so only X is transformed.
void CZaraChartTrendFormula::CalcLogarithmic()
{
    FitLine(TRUE, FALSE, FALSE);
}

// y = c x^m becomes ln(y) = ln(c) + m ln(x), so pairs with X or Y at or below 0 do not take part.
void CZaraChartTrendFormula::CalcPower()
{
    FitLine(TRUE, TRUE, TRUE);
}

void CZaraChartTrendFormula::CalcPolynomial()
{
    CZaraChartSeries* pSource = GetSourceSeries(0);
    if (pSource == NULL || pSource->GetDataPointCount() == 0)
        return;
    CArray<double, double> x, y;
    GetDataPairs(x, y);
    // The centred form is kept only when the fit succeeds. The origin is 0 because it is read for
    // exponential and power equations only.
    zara::chart::CentredPolynomial fit;
    if (zara::chart::FitPolynomial(x.GetData(), y.GetData(), static_cast<int>(x.GetSize()), m_nPolynomialOrder,
                                   m_arCoefficients, &fit))
        KeepFit(fit, 0.0);
}

void CZaraChartTrendFormula::CalculateCoefficients()
{
    switch (m_nTrendType) {
    case DAROChartTrendLinear:
        CalcLinear();
        break;
    case DAROChartTrendExponential:
        CalcExponential();
        break;
    case DAROChartTrendLogarithmic:
        CalcLogarithmic();
        break;
    case DAROChartTrendPolynomial:
        CalcPolynomial();
        break;
    case DAROChartTrendPower:
        CalcPower();
        break;
    default:
        break;
    }
}

// A value from GetCustomValue comes before the fit. An empty result means that the curve has no
// point at x.
CZaraChartValue CZaraChartTrendFormula::GetValueAt(double x) const
{
    CZaraChartValue custom;
    if (GetCustomValue(x, custom))
        return custom;
    const INT_PTR k = m_arCoefficients.GetSize();
    if (k == 0)
        return CZaraChartValue();
    const double c0 = m_arCoefficients[0];
    const double c1 = k > 1 ? m_arCoefficients[1] : 0.0;
    if (HasOwnFit()) {
        // The fit's own form: the same curve without the cancellation of the stored one.
        double v = 0.0;
        switch (m_nTrendType) {
        case DAROChartTrendLinear:
        case DAROChartTrendPolynomial:
            v = m_fit.ValueAt(x);
            break;
        case DAROChartTrendExponential:
            v = std::exp(m_fit.ValueAt(x));
            break;
        // The fit is a line in ln(x), which does not exist at or below 0. So x = 0 is computed
        // directly, and a negative x uses its absolute value and gets its sign afterwards: for c1
        // = 3 and x = -2 the result is -(c0 * 8), for c1 = 2 it is +(c0 * 4).
        case DAROChartTrendPower:
            // A negative x takes a whole power only, its sign from the power's parity.
            if (x == 0.0)
                v = c0 * std::pow(x, c1);
            else if (x < 0.0 && c1 != std::trunc(c1))
                v = NAN;
            else
                v = std::exp(m_fit.ValueAt(std::log(std::fabs(x)))) * (x < 0.0 && std::fmod(c1, 2.0) != 0.0 ? -1.0 : 1.0);
            break;
        default:
            v = NAN;
            break;
        }
        // The logarithmic type has no case above and goes on to the plain formula below.
        if (m_nTrendType != DAROChartTrendLogarithmic)
            return std::isnan(v) ? CZaraChartValue() : CZaraChartValue(v);
    }
    switch (m_nTrendType) {
    case DAROChartTrendLinear:
        return CZaraChartValue(c1 + x * c0);
    case DAROChartTrendExponential: {
        const double f = std::exp(x * c1);
        return std::isnan(f) ? CZaraChartValue() : CZaraChartValue(c0 * f);
    }
    case DAROChartTrendLogarithmic: {
        // ln(0) is minus infinity, which the NaN test would let through; a negative x gives NaN
        // and is caught by it.
        if (x == 0.0)
            return CZaraChartValue();
        const double f = std::log(x);
        return std::isnan(f) ? CZaraChartValue() : CZaraChartValue(c0 * f + c1);
    }
    // The highest power comes first. Coefficients 2, -3 and 1 at x = 2 give 8 - 6 + 1 = 3.
    case DAROChartTrendPolynomial: {
        double dblSum = 0.0;
        for (INT_PTR i = 0; i < k; i++) {
            const double p = std::pow(x, static_cast<int>(k - 1 - i));
            if (std::isnan(p))
                return CZaraChartValue();
            dblSum += m_arCoefficients[i] * p;
        }
        return CZaraChartValue(dblSum);
    }
    case DAROChartTrendPower: {
        const double f = std::pow(x, c1);
        return std::isnan(f) ? CZaraChartValue() : CZaraChartValue(c0 * f);
    }
    default:
        return CZaraChartValue();
    }
}

// Builds the curve anew each time. The owner's ranges are reset before the axes are checked, so
// after an early return they are left reset and the point list empty.
void CZaraChartTrendFormula::Calculate()
{
    m_arTrendPoints.RemoveAll();
    CZaraChartSeries* pOwner = m_pOwnerSeries;
    if (pOwner == NULL)
        return;
    pOwner->ResetMinMaxValues();
    CZaraChartAxis* pX = pOwner->GetRelatedAxis(CZaraChartSeries::AXIS_X);
    CZaraChartAxis* pY = pOwner->GetRelatedAxis(CZaraChartSeries::AXIS_Y);
    if (pX == NULL || pY == NULL)
        return;
    CalculateCoefficients();

    const BOOL bCustom = m_dblRangeEnd != m_dblRangeStart;
    // The visible range of the X axis is the default range; when data is shown between tick marks
    // it starts one major unit earlier.
    double lo = pX->GetMinDisplayedValue();
    const double hi = pX->GetMaxDisplayedValue();
    if (pX->IsDisplayDataBetweenTickMarks())
        lo -= pX->GetMajorUnit();
    const double L = pX->GetAxisSize();
    const BOOL bPolarAngles = pX->IsKindOf(RUNTIME_CLASS(CZaraChartAxisPolarX)) && !pX->IsValueAxis();
    double dblSpan = bPolarAngles ? 360.0 : hi - lo;
    double dblStart = bCustom ? m_dblRangeStart : lo;
    double dblEnd = bCustom ? m_dblRangeEnd : hi;
    CZaraChartSeries* pSource = GetSourceSeries(0);
    // Point numbers serve as X here, so the curve runs from the first to the last point: 1 to 12
    // for twelve points.
    if (pSource != NULL && !bCustom && !pSource->HasXValues()) {
        dblStart = 1.0;
        dblEnd = pSource->GetDataPointCount();
    }
    const double d = dblEnd - dblStart;
    if (bCustom && !bPolarAngles)
        dblSpan = d;
    // About one sample per unit of axis length: a span of 100 on an axis of 500 gives a step of
    // 0.2. An axis of size 0 gets ten steps over the range.
    const double dblStep = L != 0.0 ? dblSpan / L : d / 10.0;
    // Both ends of a given range widen the owner's X range, whether or not the curve has values
    // there.
    if (bCustom) {
        pOwner->UpdateMinMaxValues(CZaraChartValue(dblStart), CZaraChartValue::COMPONENT_X, 0);
        pOwner->UpdateMinMaxValues(CZaraChartValue(dblEnd), CZaraChartValue::COMPONENT_X, 0);
    }

    // The source places the points, so the curve is mapped to the screen as the source's own data
    // is. Without a source the owner does it.
    CZaraChartSeries* pMapping = pSource != NULL ? pSource : pOwner;
    // A growing owner grows its curve too; its range stays the whole curve's.
    const BOOL bGrowing = pOwner->IsAnimating() && pOwner->m_nAnimationStyle == 2;
    // The range is updated with the full value before the animation factor is applied. Empty
    // values are dropped, except at the two ends of a straight line.
    const auto addPoint = [&](double x, BOOL bKeepEmpty) {
        // An empty value counts as 0 when the owner reads empty values so;
        // the owner's range update decides.
        CZaraChartValue y = GetValueAt(x);
        pOwner->UpdateMinMaxValues(y, CZaraChartValue::COMPONENT_Y, 0);
        if (y.IsEmpty() && !bKeepEmpty)
            return;
        if (bGrowing && !y.IsEmpty())
            y.m_dblValue *= pOwner->GetCurrentValue();
        CZaraChartValueArray values;
        values.SetAt(y, CZaraChartValue::COMPONENT_Y);
        values.SetAt(CZaraChartValue(x), CZaraChartValue::COMPONENT_X);
        m_arTrendPoints.Add(pMapping->ValuesToScreenPoint(values, 0));
    };
    // A straight line needs its two ends only.
    if (m_nTrendType == DAROChartTrendLinear && !pY->IsLogScale() &&
        !IsKindOf(RUNTIME_CLASS(CZaraChartVirtualFormula))) {
        addPoint(dblStart, TRUE);
        addPoint(dblEnd, TRUE);
        return;
    }
    const double a = std::fabs(dblStep);
    // Written as a negation so that NaN is rejected along with zero. Without these tests the walks
    // below would have no usable step or end.
    if (!(a > 0.0) || !std::isfinite(a) || !std::isfinite(dblStart) || !std::isfinite(dblEnd))
        return;
    // x is counted from a run's start, not summed: far from zero a step below
    // the precision of x would leave a running sum where it is. Repeated
    // values of x give one point.
    BOOL bAny = FALSE;
    double xPrev = 0.0;
    // Covers dblFrom up to but not including dblTo, in at most nMax steps. The next run or the
    // final point supplies the end itself.
    const auto run = [&](double dblFrom, double dblTo, double dblRunStep, INT_PTR nMax) {
        for (INT_PTR i = 0; i < nMax; i++) {
            const double x = dblFrom + static_cast<double>(i) * dblRunStep;
            if (!(x < dblTo))
                return;
            if (bAny && x == xPrev)
                continue;
            bAny = TRUE;
            xPrev = x;
            addPoint(x, FALSE);
        }
    };
    // The usual case: one even walk over the whole range.
    if (!(d / a > static_cast<double>(kMaxTrendSamples))) {
        run(dblStart, dblEnd, a, kMaxTrendSamples + 1);
    } else {
        // More samples than the cap (a deep zoom into a long range): the part
        // in view keeps its step of about a pixel, the parts out of view share
        // what is left of the cap.
        const INT_PTR nHalf = kMaxTrendSamples / 2;
        double dblViewFrom = std::fmax(dblStart, lo);
        double dblViewTo = std::fmin(dblEnd, hi);
        double dblViewStep = a;
        INT_PTR nView = 0;
        // Example: a range of 0 to 1,000,000 with 500 to 510 in view and a step of 0.01. The view
        // takes 1000 steps, so nView is 1001, and the 999,990 outside are shared by the other
        // 98,999 samples in steps of about 10.1.
        if (dblViewFrom < dblViewTo) {
            // From the step before the view to the step after it, on the
            // values of x the whole walk would take.
            const double dblFirst = std::floor((dblViewFrom - dblStart) / a);
            const double dblLast = std::ceil((dblViewTo - dblStart) / a);
            if (dblLast - dblFirst < static_cast<double>(nHalf)) {
                dblViewFrom = dblStart + dblFirst * a;
                dblViewTo = std::fmin(dblEnd, dblStart + dblLast * a);
                nView = static_cast<INT_PTR>(dblLast - dblFirst) + 1;
            } else {
                // A view of 50,000 steps or more is cut into 50,000 equal ones, so that samples
                // remain for the rest.
                dblViewStep = (dblViewTo - dblViewFrom) / static_cast<double>(nHalf);
                nView = nHalf + 1;
            }
        } else {
            // The range lies wholly out of view: an empty view at the start makes the last run
            // below cover everything with the coarse step.
            dblViewFrom = dblViewTo = dblStart;
        }
        const double dblOutside = (dblViewFrom - dblStart) + (dblEnd - dblViewTo);
        // nView is at most nHalf + 1, so the divisor is never below 49,999.
        const double dblCoarse = dblOutside / static_cast<double>(kMaxTrendSamples - nView);
        // The runs go from left to right, since the points are joined in the order in which they
        // are added.
        if (dblViewFrom > dblStart)
            run(dblStart, dblViewFrom, dblCoarse, kMaxTrendSamples);
        if (nView > 0)
            run(dblViewFrom, dblViewTo, dblViewStep, nView + 1);
        if (dblEnd > dblViewTo)
            run(dblViewTo, dblEnd, dblCoarse, kMaxTrendSamples);
    }
    // The curve ends exactly at its end.
    if (dblStart < dblEnd + a)
        addPoint(dblEnd, FALSE);
}

// Works from the stored coefficients, so Calculate or CopyFrom has to fill them first; without
// any, a and b count as 0. A type without a formula gives an empty text.
CString CZaraChartTrendFormula::GetEquationText() const
{
    const INT_PTR k = m_arCoefficients.GetSize();
    const double a = k > 0 ? m_arCoefficients[0] : 0.0;
    const double b = k > 1 ? m_arCoefficients[1] : 0.0;
    CString s;
    switch (m_nTrendType) {
    case DAROChartTrendLinear:
        s = LineText(L"x", a, b, TRUE);
        break;
    // With a slope of 0.5 and X values around 2000 the factor is near e^-1000, which a double
    // holds as 0. The text then starts from the curve's value at the smallest X, as in "y = 1
    // e^0.5(x - 2000)".
    case DAROChartTrendExponential:
        // A c0 lost to underflow or overflow is written from the smallest X fitted.
        if (!std::isnormal(a) && b != 0.0 && HasOwnFit())
            s.Format(L"y = %G e^%G(x - %G)", std::exp(m_fit.ValueAt(m_dblFitOrigin)), b, m_dblFitOrigin);
        else if (b == 0.0)
            s.Format(L"y = %G", a);
        else if (a == 1.0)
            s.Format(L"y = e^%Gx", b);
        else
            s.Format(L"y = %G e^%Gx", a, b);
        break;
    case DAROChartTrendLogarithmic:
        s = LineText(L"ln(x)", a, b, FALSE);
        break;
    case DAROChartTrendPower:
        // The same for a power: the value at the smallest X fitted, times (x / that X)^b. The
        // division needs that X to be positive.
        if (!std::isnormal(a) && b != 0.0 && HasOwnFit() && m_dblFitOrigin > 0.0) {
            s.Format(L"y = %G (x / %G)^%G", std::exp(m_fit.ValueAt(std::log(m_dblFitOrigin))), m_dblFitOrigin, b);
        } else if (a == 1.0) {
            if (b == 1.0)
                s = L"y = x";
            else if (b == 0.0)
                s = L"y = 1";
            else
                s.Format(L"y = x^%G", b);
        } else if (b == 1.0) {
            s.Format(L"y = %G x", a);
        } else if (b == 0.0) {
            s.Format(L"y = %G", a);
        } else {
            s.Format(L"y = %G x^%G", a, b);
        }
        break;
    // Coefficients 2, -3 and 1 give "y = 2 x^2 - 3 x + 1". Terms with a zero coefficient are left
    // out.
    case DAROChartTrendPolynomial: {
        s = L"y = ";
        for (INT_PTR i = 0; i < k; i++) {
            const double c = m_arCoefficients[i];
            if (c == 0.0)
                continue;
            const int p = static_cast<int>(k - 1 - i);
            CString strPower;
            if (p >= 2)
                strPower.Format(L" x^%d", p);
            else if (p == 1)
                strPower = L" x";
            CString strPiece;
            if (c < 0.0)
                strPiece.Format(L" - %.5G", std::fabs(c));
            else if (i == 0)
                strPiece.Format(L"%.5G", c);
            else
                strPiece.Format(L" + %.5G", c);
            s += strPiece + strPower;
        }
        break;
    }
    default:
        break;
    }
    return s;
}

// The trend part is copied from any trend formula, the callback only from another virtual one;
// otherwise the present callback stays.
void CZaraChartVirtualFormula::CopyFrom(const CZaraChartBaseFormula& src)
{
    CZaraChartTrendFormula::CopyFrom(src);
    const CZaraChartVirtualFormula* pVirtual =
        DYNAMIC_DOWNCAST(CZaraChartVirtualFormula, const_cast<CZaraChartBaseFormula*>(&src));
    if (pVirtual != NULL)
        m_pfnVirtualValue = pVirtual->m_pfnVirtualValue;
}

// The owner is asked first and the callback only if it declines; with neither the value is empty.
// Coefficients play no part, so a fit does not change this curve.
CZaraChartValue CZaraChartVirtualFormula::GetValueAt(double dblX) const
{
    if (m_pOwnerSeries == NULL)
        return CZaraChartValue();
    CZaraChartValue value;
    if (m_pOwnerSeries->OnGetVirtualValue(dblX, value, m_dwUserData))
        return value;
    if (m_pfnVirtualValue == NULL)
        return CZaraChartValue();
    // The callback takes a non-const formula, while this method is const because the base declares
    // it so.
    return m_pfnVirtualValue(const_cast<CZaraChartVirtualFormula*>(this), dblX, m_pOwnerSeries, m_dwUserData);
}
