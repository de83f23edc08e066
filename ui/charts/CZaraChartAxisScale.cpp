// The automatic scale of an axis: interval count, major and minor unit and
// the displayed range rounded outwards to whole units.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "CZaraChartAxis.h"
#include "CZaraChartSeries.h"
#include "ZaraChartGlobals.h"

namespace {

// Widens the range CalcNiceUnit has to cover. With ten intervals a range of 95 gets the unit 10,
// but 98 needs 102.9 and gets 20.
const double kUnitTolerance = 1.05;
const double kHeadroom = 1.06;
const double kSmallHeadroom = 1.01;
const double kNoZeroMargin = 1.04;
// A range is far from zero when its nearer end lies beyond this share of the farther one: 90 to
// 100 is, since 90 > 83.333, while 80 to 100 is not.
const double kNearZeroRatio = 0.83333;
const double kLabelFitSpacing = 1.2;
const double kLabelCountSpacing = 1.1;
const double kDefaultLabelSize = 16.0;
const double kDefaultLogBase = 10.0;

double LogBase(double dblValue, double dblBase)
{
    return std::log(dblValue) / std::log(dblBase);
}

}  // namespace

// Binding a series fixes the major unit at one position per step. Passing NULL releases both flags
// but leaves the last unit values in place. On a logarithmic scale SetStep refuses the binding, so
// only the pointer is stored.
void CZaraChartAxis::SetIndexedSeries(CZaraChartSeries* pSeries)
{
    m_pIndexedSeries = pSeries;
    SetStep(1.0, pSeries != NULL);
}

void CZaraChartAxis::SetStep(double dblStep, BOOL bIndexed)
{
    if (bIndexed && IsLogScale())
        return;
    m_bIndexedStep = bIndexed;
    // An indexed step of zero or less sets the flag alone and keeps the current unit; releasing
    // goes through whatever the step is.
    if (dblStep > 0.0 || !bIndexed)
        SetFixedMajorUnit(dblStep, bIndexed);
}

void CZaraChartAxis::SetFixedMajorUnit(double dblUnit, BOOL bFixed)
{
    if (bFixed && IsLogScale())
        return;
    if (dblUnit > 0.0 && bFixed) {
        m_dblMajorUnit = dblUnit;
        // The minor count may be zero, so at least one is divided by: a unit of 10 with 5 minor
        // intervals gives 2.
        m_dblMinorUnit = dblUnit / std::max(1, GetMinorCountInUse());
    }
    m_bFixedMajorUnit = bFixed;
}

// Converts the offset of the first label into label positions: width 60 and label step 3 give 20
// per label, so an offset of 45 yields 2. The divisor stays at least 1 when the step is larger
// than the width.
int CZaraChartAxis::GetFixedIntervalLabelStep() const
{
    if (!m_bFixedIntervalMode)
        return 0;
    const int nStep = m_nLabelStep > 0 ? m_nLabelStep : 1;
    const int nDivisor = m_nFixedIntervalWidth / nStep;
    return m_nFirstLabelOffset / (nDivisor > 1 ? nDivisor : 1);
}

// Keeps the range that can be scrolled over. A forced call replaces it even while a range is
// saved; other calls can just widen it, with -DBL_MAX and DBL_MAX marking ends not yet set.
void CZaraChartAxis::SetMinMaxValues(double dblA, double dblB, BOOL bForce)
{
    const double dblLow = std::fmin(dblA, dblB);
    const double dblHigh = std::fmax(dblA, dblB);
    if (bForce) {
        m_dblScrollMin = dblLow;
        m_dblScrollMax = dblHigh;
        return;
    }
    if (m_bRangeSaved)
        return;
    if (m_dblScrollMin == -DBL_MAX || dblLow < m_dblScrollMin)
        m_dblScrollMin = dblLow;
    if (m_dblScrollMax == DBL_MAX || dblHigh > m_dblScrollMax)
        m_dblScrollMax = dblHigh;
}

// Converting a double outside the range of int is undefined, so the value is first clamped to
// kMaxWalkSteps either way, and a NaN counts as 0.
int CZaraChartAxis::IntervalCountOf(double dbl)
{
    if (!(dbl == dbl))
        return 0;
    if (dbl >= kMaxWalkSteps)
        return kMaxWalkSteps;
    if (dbl <= -kMaxWalkSteps)
        return -kMaxWalkSteps;
    return static_cast<int>(dbl);
}

int CZaraChartAxis::GetVisiblePositionCount(int nRequestedCount)
{
    // Counting sizes a label that was never measured; a question leaves it as it was.
    const CZaraSize sizeLabel = m_sizeMaxLabel;
    const int n = CalcNumberOfIntervals(nRequestedCount);
    m_sizeMaxLabel = sizeLabel;
    return n;
}

// The sources are tried in order: the opposite axis, a fixed count, a fixed interval width and
// last the space the labels need. A request of -1 means that the count is derived from the label
// size.
int CZaraChartAxis::CalcNumberOfIntervals(int nRequestedCount)
{
    if (m_bScaleFromOpposite) {
        CZaraChartAxis* pOpposite = GetOppositeAxis();
        // Two axes that each copy the other would call one another without end, so the answer is
        // 0, which CalcMajorMinorUnits raises to one.
        if (pOpposite == NULL || pOpposite->m_bScaleFromOpposite)
            return 0;
        return pOpposite->CalcNumberOfIntervals(nRequestedCount);
    }
    if (m_bFixedIntervalCount)
        return m_nIntervalCountSetting;
    if (m_sizeMaxLabel.cx == 0.0)
        m_sizeMaxLabel = CZaraSize(kDefaultLabelSize, kDefaultLabelSize);

    const double dblLength = std::fabs(GetAxisSize(FALSE));
    if (m_bFixedIntervalMode) {
        const int nStep = m_nLabelStep > 0 ? m_nLabelStep : 1;
        const double w = m_nFixedIntervalWidth * GetScaleRatioAlong();
        // Intervals of no width fit without end: one interval.
        if (!(w > 0.0))
            return 1;
        const double d = std::trunc(dblLength / w);
        if (m_bLinearFixedIntervals)
            return IntervalCountOf(d * nStep);
        const double dblPerLabel = std::trunc(w / nStep);
        // Too narrow an interval for its labels: the partial interval counts nothing.
        if (dblPerLabel == 0.0)
            return IntervalCountOf(d * nStep);
        // Whole intervals count nStep labels each, and the remainder adds those that still fit.
        // Length 480, width 100 and step 2 give 4 * 2 + trunc(80 / 50) - 1 = 8.
        return IntervalCountOf(d * nStep + std::trunc((dblLength - d * w) / dblPerLabel) - 1.0);
    }

    int a = nRequestedCount;
    if (nRequestedCount == -1) {
        const double dblExtent = GetLabelExtent() * kLabelCountSpacing;
        // Labels of no extent fit without end on any length: the default count.
        if (dblExtent == 0.0)
            a = dblLength > 0.0 ? kMaxWalkSteps : 0;
        else
            a = IntervalCountOf(std::trunc(dblLength / dblExtent));
    }
    const int d = GetDefaultIntervalCount();
    // The default count is the upper limit, and a set interval width takes it directly however few
    // labels would fit.
    const int nCount = (a > d || m_nIntervalWidth != 0) ? d : a;
    return nCount < 1 ? 1 : nCount;
}

// Splits the range into a power of ten t and the rest, then takes the first of 0.1, 0.2, 0.5, 1, 2
// and 5 times t whose nCount multiples cover the range times the tolerance; 10 t is what remains.
// Range 70 with 5 intervals: t is 10, 5 * 10 misses 73.5, 5 * 20 covers it, so the unit is 20.
double CZaraChartAxis::CalcNiceUnit(int nCount, double dblRange, double dblTolerance) const
{
    if (dblTolerance == 0.0 || dblRange <= 0.0)
        return 1.0;
    if (m_nIntervalWidth != 0)
        return dblRange / nCount;
    const double L = std::log10(dblRange);
    const double r = L - std::floor(L);
    const double t = std::pow(10.0, L - r);
    const double n = nCount;
    const double c = dblTolerance;
    if (r <= std::log10(n / 10.0 / c))
        return 0.1 * t;
    if (r <= std::log10(n / 5.0 / c))
        return 0.2 * t;
    if (r <= std::log10(n / 2.0 / c))
        return 0.5 * t;
    if (r <= std::log10(n / c))
        return t;
    if (r <= std::log10(2.0 * n / c))
        return 2.0 * t;
    if (r <= std::log10(5.0 * n / c))
        return 5.0 * t;
    return 10.0 * t;
}

// Returns a multiple of the unit above the value, so a value already on a multiple moves on: 100
// with unit 20 gives 120. Negative values move towards zero, -35 with unit 10 giving -30, and
// callers that need a low end subtract further units.
double CZaraChartAxis::RoundToUnit(double dblValue, double dblUnit, double dblFactor) const
{
    // A unit that is not a positive number has no multiples to step to
    // (a negative one would step away without end): the value stays.
    if (IsLogScale() || !(dblUnit > 0.0) || !std::isfinite(dblUnit) || !std::isfinite(dblValue))
        return dblValue;
    const double dblFraction = dblUnit - std::floor(dblUnit);
    if (dblFraction != 0.0) {
        // A fractional unit is scaled to whole numbers, so that its multiples are stepped without
        // binary rounding errors. For 0.73 with unit 0.2 the scale is 10: U is 2, V is 7, q goes
        // from 6 to 8 and the result is 0.8.
        const int k = static_cast<int>(std::trunc(std::fabs(std::log10(dblFraction)) + 1.0));
        const double p = std::pow(10.0, k);
        // Past 10^18 the scaled values leave the 64-bit range: step out by the unit.
        if (std::log10(std::fabs(dblValue) * p) > 18.0 || std::log10(std::fabs(dblUnit) * p) > 18.0)
            return dblValue >= 0.0 ? dblValue + dblUnit : dblValue - dblUnit;
        const int64_t U = static_cast<int64_t>(std::trunc(dblUnit * p));
        const int64_t V = static_cast<int64_t>(std::trunc(dblValue * p));
        if (U == 0)
            return dblValue;
        int64_t q = (V / U) * U;
        while (q <= V)
            q += U;
        if (static_cast<double>(q) < V * dblFactor)
            q += U;
        return q / p;
    }
    if (std::log10(std::fabs(dblValue)) > 18.0 || std::log10(std::fabs(dblUnit)) > 18.0)
        return dblValue >= 0.0 ? dblValue + dblUnit : dblValue - dblUnit;
    const int64_t nUnit = static_cast<int64_t>(std::trunc(dblUnit));
    int64_t q = static_cast<int64_t>(std::trunc(std::trunc(dblValue / dblUnit) * dblUnit));
    const int64_t nValue = static_cast<int64_t>(std::trunc(dblValue));
    while (q <= nValue)
        q += nUnit;
    // One more unit when the multiple leaves too little headroom: 118 with unit 20 reaches 120,
    // but with factor 1.06 the target is 125, so 140 is returned.
    if (q < static_cast<int64_t>(std::trunc(dblValue * dblFactor + 0.5)))
        q += nUnit;
    return static_cast<double>(q);
}

// Turns the value range into the displayed one. The major unit and interval count must be settled
// first, as most branches build the range from them. The first rule that applies wins: fixed
// display range, fixed maximum, fixed minimum, logarithmic scale, then the automatic cases.
void CZaraChartAxis::CalcMinMaxDisplayedValues(BOOL bNotAnchored, double dblFactor)
{
    const double dblMin = m_dblMinValue;
    const double dblMax = m_dblMaxValue;
    const double U = m_dblMajorUnit;
    const int N = m_nIntervalCount;

    if (m_bFixedDisplayRange && !m_bFixedIntervalMode) {
        m_dblMinDisplayedValue = dblMin;
        m_dblMaxDisplayedValue = dblMax;
        return;
    }
    if (m_bFixedMaximum) {
        m_dblMaxDisplayedValue = dblMax;
        m_dblMinDisplayedValue = dblMax - N * U;
        // An axis without negative values is moved up to start at zero, keeping its length of N
        // units.
        if (!CanBeNegative() && m_bFixedIntervalMode && m_dblMinDisplayedValue < 0.0) {
            m_dblMinDisplayedValue = 0.0;
            m_dblMaxDisplayedValue = N * U;
        }
        return;
    }
    if (m_bFixedMinimum) {
        m_dblMinDisplayedValue = dblMin;
        m_dblMaxDisplayedValue = dblMin + N * U;
        return;
    }
    if (IsLogScale()) {
        // Nothing above zero has a logarithm: the first power is shown.
        if (dblMax <= 0.0) {
            m_dblMinDisplayedValue = 1.0;
            m_dblMaxDisplayedValue = U;
            return;
        }
        // The unit serves as the base here. With base 10, values from 20 to 500 show 1 to 1000:
        // the top goes up to the next power, the bottom one power below its own.
        m_dblMaxDisplayedValue = std::pow(U, std::ceil(LogBase(dblMax, U)));
        m_dblMinDisplayedValue = dblMin <= 0.0 ? 1.0 : std::pow(U, std::floor(LogBase(dblMin, U)) - 1.0);
        return;
    }

    if (N < 4)
        dblFactor = kSmallHeadroom;
    double dblLow = 0.0;
    double dblHigh = 0.0;
    const double c = dblMax > 0.0 ? dblMax : std::fabs(dblMin);
    if (bNotAnchored && m_bFixedMajorUnit) {
        if (CanBeNegative()) {
            // The fixed unit is laid out evenly around the middle: 4 intervals of 10 around 50
            // show 30 to 70.
            const double dblCentre = dblMin + (dblMax - dblMin) / 2.0;
            dblLow = dblCentre - (N / 2) * U;
            dblHigh = dblCentre + (N / 2) * U;
        } else {
            dblLow = dblMin;
            dblHigh = N * U;
        }
    } else if (bNotAnchored && dblMax > 0.0 && dblMin < 0.0) {
        dblHigh = RoundToUnit(dblMax, U, dblFactor);
        // One interval too many is laid below the top and taken back when the minimum still has
        // room. For -30 to 70 with unit 20 and N 6 the top is 80 and the bottom -60, raised to
        // -40.
        dblLow = dblHigh - (N + 1) * U;
        if (dblMin * dblFactor > dblLow + U)
            dblLow += U;
    } else if (bNotAnchored) {
        const double d = RoundToUnit(c, U, dblFactor);
        // The extra units below make up for the headroom RoundToUnit left above. For 90 to 100
        // with unit 2 and N 6 the top is 104, and 8 units down gives 88.
        const int k = N < 3 ? N + 1 : N + 2;
        if (dblMax > 0.0) {
            dblHigh = d;
            dblLow = std::fmax(0.0, dblHigh - k * U);
        } else {
            dblLow = -d;
            dblHigh = std::fmin(0.0, dblLow + k * U);
        }
    } else {
        const double d = RoundToUnit(c, U, dblFactor);
        dblHigh = dblMax > 0.0 ? d : 0.0;
        dblLow = dblMax > 0.0 ? 0.0 : -d;
        if (m_bNoZeroAnchoring) {
            if (dblMin >= 0.0)
                dblLow = 2.0 * U < dblMin - U ? std::fmax(0.0, RoundToUnit(dblMin, U, kNoZeroMargin) - 2.0 * U) : 0.0;
            if (dblMax < 0.0)
                dblHigh = 2.0 * U < std::fabs(dblMax) - U
                              ? std::fmin(0.0, RoundToUnit(dblMax, U, kNoZeroMargin) + 2.0 * U)
                              : 0.0;
        }
    }
    // A fixed maximum (and minimum) are handled above; only these two stay.
    m_dblMinDisplayedValue = dblLow;
    m_dblMaxDisplayedValue = dblHigh;
    if (!CanBeNegative() && m_bFixedIntervalMode && m_dblMinDisplayedValue < 0.0)
        m_dblMinDisplayedValue = 0.0;
}

// Finds how much value one interval of the set width covers, by mapping the axis start and a point
// one width further along back to values. It therefore relies on the mapping of the current scale.
double CZaraChartAxis::GetMajorUnitFromIntervalWidth() const
{
    if (m_nIntervalWidth == 0)
        return m_dblMajorUnit;
    const double w = m_nIntervalWidth * GetScaleRatioAlong();
    CZaraPoint pt = m_ptAxisStart;
    const double dblDirection = m_bReversed ? -1.0 : 1.0;
    if (IsVertical())
        pt.y -= w * dblDirection;
    else
        pt.x += w * dblDirection;
    double dblUnit = ValueFromPoint(pt) - ValueFromPoint(m_ptAxisStart);
    const double dblStep = m_dblMajorUnitStep;
    if (dblUnit < dblStep)
        dblUnit = dblStep;
    // The unit is raised to a whole multiple of the step: 25 with step 10 becomes 30.
    if (dblStep != 0.0 && dblUnit != dblStep)
        dblUnit = (std::trunc(std::floor(dblUnit / dblStep)) + 1.0) * dblStep;
    return dblUnit;
}

// Settles count, units and displayed range, in that order, from the range CalcMinMaxValues stored.
// An axis without length, or with both ends at zero, is left as it was. With a request of -1 it
// may call itself with explicit counts until the labels fit.
void CZaraChartAxis::CalcMajorMinorUnits(CZaraGraphicsManager* pGM, int nRequestedCount)
{
    const double dblLength = std::fabs(GetAxisSize(FALSE));
    if (dblLength == 0.0)
        return;
    if (m_dblMinValue == 0.0 && m_dblMaxValue == 0.0)
        return;
    m_nIntervalCount = CalcNumberOfIntervals(nRequestedCount);
    // An overriding count below one would make the unit negative.
    if (m_nIntervalCount < 1)
        m_nIntervalCount = 1;

    if (m_bFixedMajorUnit) {
        if (m_dblMajorUnit == 0.0)
            m_dblMajorUnit = std::fabs(m_dblMaxValue - m_dblMinValue) / m_nIntervalCount;
        CalcMinMaxDisplayedValues(TRUE, kHeadroom);
        m_bScaleValid = TRUE;
        if (IsIndexedMode() && m_pIndexedSeries->GetDataPointCount() > 0)
            SetMinMaxValues(0.0, m_pIndexedSeries->GetDataPointCount() + GetFixedIntervalLabelStep() - 1, TRUE);
        else
            SetMinMaxValues(m_dblMinDisplayedValue, m_dblMaxDisplayedValue, FALSE);
        return;
    }

    if (IsLogScale()) {
        // A base of one or less has no powers to step by. Below two there is
        // no whole minor interval; every division by the count takes one.
        const double dblBase = m_dblLogBase > 1.0 ? m_dblLogBase : kDefaultLogBase;
        m_dblMajorUnit = m_dblMinorUnit = dblBase;
        m_nMinorCount = zara::chart::ClampedInt(dblBase - 1.0);
        // The range has to be built while the unit still equals the base; the unit is widened to
        // several powers only afterwards.
        CalcMinMaxDisplayedValues(TRUE, kHeadroom);
        CalcMaxLabelSize(pGM);
        const double s = GetLabelExtent() * kLabelFitSpacing;
        if (s > 0.0) {
            double u = dblLength - GetLabelExtent();
            if (u < 0.0)
                u = 1.0;
            const double dblDecades =
                LogBase(m_dblMaxDisplayedValue, dblBase) - LogBase(m_dblMinDisplayedValue, dblBase);
            // At least one power: a unit of base^0 = 1 has no logarithm to map by.
            const double k = std::max(1.0, std::ceil(s * dblDecades / u));
            m_dblMajorUnit = m_dblMinorUnit = std::pow(dblBase, k);
        }
        m_bScaleValid = TRUE;
        return;
    }

    const double dblMin = m_dblMinValue;
    const double dblMax = m_dblMaxValue;
    BOOL bNotAnchored = FALSE;
    const BOOL bOneSided = (dblMax > 0.0 && dblMin >= 0.0) || (dblMax <= 0.0 && dblMin < 0.0);
    const double R = std::fabs(dblMax - dblMin);
    double m = R;
    if (!bOneSided || m_bFixedDisplayRange) {
        bNotAnchored = TRUE;
    } else {
        m = dblMax > 0.0 ? dblMax : std::fabs(dblMin);
        const double u0 = CalcNiceUnit(10, m, kUnitTolerance);
        const BOOL bFarFromZero = (dblMax > 0.0 && dblMin > kNearZeroRatio * m) ||
                                  (dblMax <= 0.0 && std::fabs(dblMax) > kNearZeroRatio * m);
        // Decides whether zero stays on the axis. 20 to 100 is anchored and gets its unit from
        // 100; 81 to 100 spans 19, less than the unit 20 for 100, so its unit comes from 19. A
        // single value has no span and stays anchored.
        if (((bFarFromZero || R < u0) && R > 0.0) || m_bNoZeroAnchoring) {
            m = R;
            bNotAnchored = TRUE;
        }
    }

    m_dblMajorUnit = CalcNiceUnit(m_nIntervalCount, m, kUnitTolerance);
    if (m < m_dblMajorUnit && m_bFixedDisplayRange && m_nIntervalCount <= 2)
        m_dblMajorUnit = m;

    // The fewest intervals with the same unit. The unit only falls as the
    // count grows, so those counts are one run, found by halving: a count
    // taken from an opposite axis with a fixed unit may run to billions. A
    // range of nothing has the same unit at any count and falls to one.
    if (!m_bFixedIntervalMode && m_nIntervalWidth == 0 && m_nIntervalCount > 2) {
        // For a span of 100, a count of 8 gives the unit 20; 6 still gives 20 while 5 gives 50, so
        // 6 remains.
        int nLow = 1;
        int nHigh = m_nIntervalCount;
        while (nLow < nHigh) {
            const int nMiddle = nLow + (nHigh - nLow) / 2;
            if (CalcNiceUnit(nMiddle, m, kUnitTolerance) == m_dblMajorUnit)
                nHigh = nMiddle;
            else
                nLow = nMiddle + 1;
        }
        m_nIntervalCount = nHigh;
    }

    const double dblStep = m_dblMajorUnitStep;
    if (dblStep > m_dblMajorUnit)
        m_dblMajorUnit = dblStep;
    if (dblStep != 0.0 && m_dblMajorUnit != dblStep)
        m_dblMajorUnit = (std::trunc(std::floor(m_dblMajorUnit / dblStep)) + 1.0) * dblStep;
    if (m_dblMajorUnit < DBL_EPSILON && m > DBL_EPSILON)
        m_dblMajorUnit = DBL_EPSILON;

    m_dblMinorUnit = m_dblMajorUnit / std::max(1, GetMinorCountInUse());
    if (m_bFixedMinimum)
        bNotAnchored = FALSE;
    CalcMinMaxDisplayedValues(bNotAnchored, kHeadroom);
    CalcMaxLabelSize(pGM);

    // Labels that do not fit: one interval fewer. The pass settles its own
    // count; another follows only when that count came out higher.
    if (m_nIntervalCount > 3 && nRequestedCount == -1 && !m_bFixedIntervalMode && m_nIntervalWidth == 0) {
        const double s = GetLabelExtent() * kLabelFitSpacing;
        const double u = dblLength - GetLabelExtent();
        // With label extent 40 and length 280, six intervals need 6 * 48 - 1 = 287 but only 240 is
        // usable, so five are tried. The explicit count keeps the nested pass out of this block.
        if (m_nIntervalCount * s - 1.0 > u) {
            int nPrevious = 0;
            do {
                nPrevious = m_nIntervalCount;
                CalcMajorMinorUnits(pGM, m_nIntervalCount - 1);
            } while (m_nIntervalCount * s >= u && m_nIntervalCount > nPrevious);
        }
    }

    // Comes after the displayed range, whose maximum decides which parts are shown, and before
    // SetMinMaxValues, because the parts may move both displayed ends.
    if (CanUseScaleBreaks() && !m_lstScaleBreaks.IsEmpty())
        CalcScalePartRanges(pGM);
    m_bScaleValid = TRUE;
    SetMinMaxValues(m_dblMinDisplayedValue, m_dblMaxDisplayedValue, FALSE);
}
