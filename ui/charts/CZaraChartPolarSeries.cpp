/*
 * Places each point of a polar series on the screen: its angle comes from the X value or the
 * index, its distance from the Y axis. CalcScreenPositions finds the pole, walks the visible
 * points and sends each through PolarPoint, which the error bars and ValuesToScreenPoint use too.
 * Results are kept as screen points inside the data points. Both axes must be bound first, the X
 * one being a CZaraChartAxisPolarX, or nothing is placed.
 */
#include "CZaraChartPolarSeries.h"

#include <cmath>

#include "CZaraChartAxisPolarX.h"
#include "CZaraChartBaseFormula.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartErrorBarsSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraSeriesAliveCheck.h"

IMPLEMENT_DYNCREATE(CZaraChartPolarSeries, CZaraChartLineSeries)

namespace {

const double kPolarSeriesPi = 3.14159265358979323846;

}  // namespace

CZaraChartPolarSeries::CZaraChartPolarSeries(CZaraChartVisualObject* pChart) : CZaraChartLineSeries(pChart, 1, 0)
{
    InitPolar();
    // Set after the base constructor, so it replaces the category set there. CreateChartImpl makes
    // the polar drawing for 16, and SetChartType lets no series leave that category.
    m_nCategory = 16;
}

void CZaraChartPolarSeries::InitPolar()
{
    m_nPointsPerSector = 1;
    m_bClipToCircle = FALSE;
    SetClosed(TRUE);
    SetFilled(FALSE);
}

void CZaraChartPolarSeries::BindDefaultAxes(BOOL /*bPrimary*/)
{
    if (m_pChart == NULL)
        return;
    // Each binding may redraw, and the owner may delete the chart there.
    CZaraSeriesAliveCheck alive(*this);
    SetRelatedAxis(m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_X), AXIS_X);
    if (alive.IsGone())
        return;
    SetRelatedAxis(m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_POLAR_Y), AXIS_Y);
    if (alive.IsGone())
        return;
    // NULL also drops a Z axis left from an earlier binding, here and in the error bars. No alive
    // check follows, as nothing of the series is read afterwards.
    SetRelatedAxis(NULL, AXIS_Z);
}

BOOL CZaraChartPolarSeries::PolarPoint(const CZaraChartValue& y, const CZaraChartValue& angle, int nIndex,
                                       const CZaraPoint& ptPole, CZaraPoint& pt) const
{
    const CZaraChartAxisPolarX* pX = DYNAMIC_DOWNCAST(CZaraChartAxisPolarX, GetRelatedAxis(AXIS_X));
    const CZaraChartAxis* pY = GetRelatedAxis(AXIS_Y);
    if (pX == NULL || pY == NULL)
        return FALSE;
    const double r = pY->PointFromValue(y.GetValue(), FALSE, TRUE);
    // PointFromValue gives a screen coordinate, not a length. On a vertical axis y falls as the
    // distance grows: a pole at 200 and a coordinate of 150 give 50. A negative distance lands
    // opposite the angle.
    const double d = pY->IsVertical() ? ptPole.y - r : r - ptPole.x;
    const double a = (angle.IsEmpty() ? pX->GetAngleOfIndex(nIndex) : angle.GetValue()) * kPolarSeriesPi / 180.0;
    // Screen y grows downwards, so minus the cosine puts angle 0 above the pole: with the pole at
    // (200, 200), a distance of 50 and 90 degrees, the point is (250, 200).
    pt = CZaraPoint(ptPole.x + std::sin(a) * d, ptPole.y - std::cos(a) * d, ptPole.z);
    return TRUE;
}

CZaraPoint CZaraChartPolarSeries::ValuesToScreenPoint(const CZaraChartValueArray& values, int nIndex)
{
    const CZaraChartAxis* pY = GetRelatedAxis(AXIS_Y);
    if (pY == NULL)
        return CZaraPoint();
    CZaraPoint ptPole;
    CZaraPoint ptEnd;
    pY->GetAxisPoints3D(ptPole, ptEnd);
    CZaraPoint pt;
    if (!PolarPoint(values.GetAtOrEmpty(CZaraChartValue::COMPONENT_Y), values.GetAtOrEmpty(CZaraChartValue::COMPONENT_X),
                    nIndex, ptPole, pt))
        return CZaraPoint();
    return pt;
}

void CZaraChartPolarSeries::CalcScreenPositions(CZaraGraphicsManager* /*pGM*/, const CZaraRect& /*rectDiagram*/)
{
    CZaraChartErrorBarsSeries* pBars = GetErrorBars();
    // Cleared before any return below, because PlaceErrorBarEnds writes just the ends that are
    // shown and would leave old ones standing.
    if (pBars != NULL) {
        for (int i = 0; i < pBars->GetDataPointCount(); i++)
            pBars->ClearDataPointScreenPoints(i);
    }
    if (m_pFormula != NULL && m_pFormula->HasOwnPoints()) {
        m_pFormula->Calculate();
        return;
    }
    CZaraPoint ptPole;
    if (!GetPlacementPole(ptPole))
        return;
    int nFirst = 0;
    int nLast = -1;
    GetVisibleWindow(nFirst, nLast);
    for (int i = nFirst; i <= nLast; i++) {
        CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint == NULL)
            continue;
        // Emptied before the values are tested, so a point skipped below keeps no old position.
        pPoint->m_arScreenPoints.RemoveAll();
        const CZaraChartValue y = GetDataPointDisplayValue(i, CZaraChartValue::COMPONENT_Y);
        // An empty X is let through, since PolarPoint then takes the angle of the index. An
        // infinite or NaN value is not, as it would spread into both coordinates.
        const CZaraChartValue x = GetDataPointDisplayValue(i, CZaraChartValue::COMPONENT_X);
        // An empty value counts as its stored 0 only in mode 0.
        if ((y.IsEmpty() && m_nEmptyValueMode != 0) || !std::isfinite(y.GetValue()) || !std::isfinite(x.GetValue()))
            continue;
        CZaraPoint pt;
        if (PolarPoint(y, x, i, ptPole, pt))
            pPoint->m_arScreenPoints.Add(pt);
        if (pBars != NULL)
            PlaceErrorBarEnds(i, x, ptPole);
    }
}

BOOL CZaraChartPolarSeries::GetPlacementPole(CZaraPoint& ptPole) const
{
    const CZaraChartAxis* pY = GetRelatedAxis(AXIS_Y);
    if (DYNAMIC_DOWNCAST(CZaraChartAxisPolarX, GetRelatedAxis(AXIS_X)) == NULL || pY == NULL)
        return FALSE;
    CZaraPoint ptStart;
    CZaraPoint ptEnd;
    pY->GetAxisPoints3D(ptStart, ptEnd);
    ptPole = pY->m_bReversed ? ptEnd : ptStart;
    return TRUE;
}

void CZaraChartPolarSeries::PlaceErrorBarEnds(int nIndex, const CZaraChartValue& angle, const CZaraPoint& ptPole)
{
    CZaraChartErrorBarsSeries* pBars = GetErrorBars();
    CZaraChartDataPoint* pEnds = pBars != NULL ? pBars->GetDataPointAt(nIndex) : NULL;
    if (pEnds == NULL)
        return;
    // The slots are fixed, first end 0 and second end 1: SetAtGrow keeps the second in slot 1 even
    // when the first is not shown.
    const auto place = [&](int nFlag, int nComponent, int nScreenPoint) {
        const CZaraChartValue end = pBars->GetDataPointDisplayValue(nIndex, nComponent);
        CZaraPoint pt;
        if ((pBars->GetErrorBarFlags() & nFlag) != 0 && (!end.IsEmpty() || m_nEmptyValueMode == 0) &&
            PolarPoint(end, angle, nIndex, ptPole, pt))
            pEnds->m_arScreenPoints.SetAtGrow(nScreenPoint, pt);
    };
    place(CZaraChartErrorBarsSeries::BAR_FIRST_END, CZaraChartValue::COMPONENT_Y, 0);
    place(CZaraChartErrorBarsSeries::BAR_SECOND_END, CZaraChartValue::COMPONENT_SIZE, 1);
}

CZaraPoint CZaraChartPolarSeries::GetErrorBarScreenPoint(int nIndex)
{
    const CZaraPoint pt = GetDataPointScreenPoint(nIndex, 0);
    CZaraChartErrorBarsSeries* pBars = GetErrorBars();
    CZaraPoint ptPole;
    if (pBars == NULL || pBars->m_dataPointCommonBase.m_arComponentValues.IsAllEmpty() || !GetPlacementPole(ptPole))
        return pt;
    // The common base replaces only Y, while X stays the point's own. With a base of 10, a point
    // at 30 and 90 degrees gets a bar starting at 10 on the same ray. Both coordinates of the
    // result are used, for a change of distance can move x and y together.
    const CZaraChartValue e0 = GetErrorBarDisplayValue(nIndex, CZaraChartValue::COMPONENT_Y);
    const CZaraChartValue e1 = GetErrorBarDisplayValue(nIndex, CZaraChartValue::COMPONENT_X);
    CZaraPoint ptBase;
    if ((e0.IsEmpty() && m_nEmptyValueMode != 0) || !PolarPoint(e0, e1, nIndex, ptPole, ptBase))
        return pt;
    return ptBase;
}
