// Adding, finding, removing, moving and copying a series' data points, and
// binding its axes.

#include <algorithm>
#include <climits>

#include "CZaraChartAxis.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartSeries.h"
#include "CZaraChartShape3D.h"
#include "CZaraChartVisualObject.h"
#include "CZaraSeriesAliveCheck.h"

// Builds the point around its Y and adds X as a second component, so one object carries both
// values. Like the other single-point adders here, it ends in AddDataPoint and returns that call's
// result unchanged.
int CZaraChartSeries::AddDataPointXY(double dblY, double dblX, const DAROChartFormatSeries* pFormat, int nUserData)
{
    CZaraChartDataPoint* pPoint = new CZaraChartDataPoint(dblY, CZaraChartValue::COMPONENT_Y, nUserData, pFormat);
    pPoint->SetComponentValue(dblX, CZaraChartValue::COMPONENT_X);
    return AddDataPoint(pPoint);
}

int CZaraChartSeries::AddDataPointText(const CString& strCategory, double dblY, const DAROChartFormatSeries* pFormat,
                                       int nUserData)
{
    return AddDataPoint(
        new CZaraChartDataPoint(strCategory, dblY, CZaraChartValue::COMPONENT_Y, nUserData, pFormat));
}

// Only the X component is given a value and no Y is set here. FormatToolTip writes nothing for a
// point whose Y is empty.
int CZaraChartSeries::AddDataPointXOnly(double dblX, int nUserData, const DAROChartFormatSeries* pFormat)
{
    return AddDataPoint(new CZaraChartDataPoint(dblX, CZaraChartValue::COMPONENT_X, nUserData, pFormat));
}

int CZaraChartSeries::AddEmptyDataPoint(int nUserData, const DAROChartFormatSeries* pFormat)
{
    return AddEmptyDataPointText(CString(), nUserData, pFormat);
}

// The point takes its place in the index order and can carry a category, a user value and a
// format, but no component value is set on it here.
int CZaraChartSeries::AddEmptyDataPointText(const CString& strCategory, int nUserData,
                                            const DAROChartFormatSeries* pFormat)
{
    CZaraChartDataPoint* pPoint = new CZaraChartDataPoint();
    pPoint->m_nUserValue = nUserData;
    pPoint->SetCategoryName(strCategory);
    if (pFormat != NULL)
        pPoint->SetFormat(*pFormat);
    return AddDataPoint(pPoint);
}

int CZaraChartSeries::AddDataPointCopy(const CZaraChartDataPoint& point)
{
    return AddDataPoint(new CZaraChartDataPoint(point));
}

// Adds in bulk without going through AddDataPoint: the array grows once, and the stack flag and
// the ranges are dealt with after the loop. The length of arY alone decides how many points are
// made.
void CZaraChartSeries::AddDataPoints(const CArray<double, double>& arY, const CArray<double, double>* pX,
                                     const CArray<double, double>* pSize, BOOL bRecalc)
{
    const INT_PTR n = arY.GetSize();
    // A virtual formula series computes its points and keeps none.
    if (n == 0 || IsFormulaSeries())
        return;
    const INT_PTR nOld = m_arDataPoints.GetSize();
    m_arDataPoints.SetSize(nOld + n);
    for (INT_PTR i = 0; i < n; i++)
        m_arDataPoints[nOld + i] = NewArrayDataPoint(arY, pX, pSize, i);
    // The percentages of the whole stack change with the new values.
    m_bStacked100Valid = FALSE;
    // With bRecalc FALSE the stored ranges do not yet cover the new values, so the caller must see
    // to RecalcMinMaxValues itself, for instance after several batches.
    if (bRecalc)
        RecalcMinMaxValues();
}

// The X and size arrays are optional and may be shorter than arY. With five Y values and three X
// values, the last two points simply get no X.
CZaraChartDataPoint* CZaraChartSeries::NewArrayDataPoint(const CArray<double, double>& arY,
                                                         const CArray<double, double>* pX,
                                                         const CArray<double, double>* pSize, INT_PTR i)
{
    CZaraChartDataPoint* pPoint = new CZaraChartDataPoint(arY[i]);
    if (pX != NULL && i < pX->GetSize())
        pPoint->SetComponentValue((*pX)[i], CZaraChartValue::COMPONENT_X);
    if (pSize != NULL && i < pSize->GetSize())
        pPoint->SetComponentValue((*pSize)[i], CZaraChartValue::COMPONENT_SIZE);
    return pPoint;
}

// Searches by address, not by value: an equal copy of a point is not found. A formula series holds
// no point objects to compare, hence -1.
int CZaraChartSeries::FindDataPointIndex(const CZaraChartDataPoint* pPoint) const
{
    if (pPoint == NULL || IsFormulaSeries())
        return -1;
    for (int i = 0; i < GetDataPointCount(); i++) {
        if (GetDataPointAt(i) == pPoint)
            return i;
    }
    return -1;
}

// A range that does not fit is refused whole, not cut. With ten points, start 8 and count 3 fail
// because 3 is more than the 2 left, while start 10 with count 0 passes and removes nothing.
void CZaraChartSeries::RemoveDataPoints(int nStart, int nCount, BOOL bFreeExtra)
{
    // Compared as a difference: the sum of a large count overflows.
    if (IsFormulaSeries() || nStart < 0 || nCount < 0 || nStart > GetDataPointCount() ||
        nCount > GetDataPointCount() - nStart)
        return;
    // Compact values have no point objects to delete, so they take their own path, on which
    // bFreeExtra has no effect.
    if (IsCompactStorage()) {
        RemoveCompactDataPoints(nStart, nCount);
        m_bStacked100Valid = FALSE;
        return;
    }
    // The array holds plain pointers and RemoveAt does not free what they point to, so the objects
    // must go first. Deleting an empty place is harmless.
    for (int i = nStart; i < nStart + nCount; i++)
        delete m_arDataPoints[i];
    m_arDataPoints.RemoveAt(nStart, nCount);
    RefillHistoryWindow(nStart, nCount);
    if (bFreeExtra)
        m_arDataPoints.FreeExtra();
    m_bStacked100Valid = FALSE;
}

// Overwrites instead of inserting: points at the target places are deleted and the others keep
// their index. Moving two points from 0 to 1 in A B C D E leaves an empty place, then A, B, D, E,
// and C is gone.
void CZaraChartSeries::MoveDataPoints(int nFrom, int nTo, int nCount)
{
    if (IsFormulaSeries() || nFrom < 0 || nFrom >= m_arDataPoints.GetSize() || nTo < 0)
        return;
    // The run must end at an index an int can hold.
    const int nMoved = std::min(nCount, static_cast<int>(m_arDataPoints.GetSize()) - nFrom);
    // A count past the end has been cut to the points available, and a negative one leaves nMoved
    // below zero. Testing nMoved first keeps the subtraction from overflowing in that case.
    if (nMoved > 0 && nTo > INT_MAX - nMoved)
        return;
    // The run is taken out before it lands: a run moved forward onto itself
    // would otherwise delete its own points before they moved. The series
    // owns each point once, so the places left stay empty.
    CArray<CZaraChartDataPoint*, CZaraChartDataPoint*> arRun;
    arRun.SetSize(std::max(nMoved, 0));
    for (int k = 0; k < nMoved; k++) {
        arRun[k] = m_arDataPoints[nFrom + k];
        m_arDataPoints[nFrom + k] = NULL;
    }
    for (int k = 0; k < nMoved; k++) {
        const int nTarget = nTo + k;
        // A target beyond the end grows the array. CArray zeroes new elements, so any gap before
        // the target reads as empty places and the delete below meets NULL.
        if (nTarget >= m_arDataPoints.GetSize())
            m_arDataPoints.SetSize(nTarget + 1);
        delete m_arDataPoints[nTarget];
        m_arDataPoints[nTarget] = arRun[k];
    }
    m_bStacked100Valid = FALSE;
}

// Pointers already in arPoints are dropped, not deleted, so the caller must have dealt with them
// before. The new copies belong to the caller.
int CZaraChartSeries::CopyDataPointsTo(CArray<CZaraChartDataPoint*, CZaraChartDataPoint*>& arPoints) const
{
    arPoints.RemoveAll();
    const int nCount = GetDataPointCount();
    arPoints.SetSize(nCount);
    for (int i = 0; i < nCount; i++) {
        // A missing point is replaced by a blank one, which keeps index i in the copy equal to
        // index i in the series.
        const CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        CZaraChartDataPoint* pCopy = pPoint != NULL ? new CZaraChartDataPoint(*pPoint) : new CZaraChartDataPoint();
        pCopy->DestroyShape3D();
        arPoints[i] = pCopy;
    }
    return nCount;
}

void CZaraChartSeries::SetRelatedAxes(CZaraChartAxis* pAxisX, CZaraChartAxis* pAxisY, CZaraChartAxis* pAxisZ)
{
    // Each binding may redraw, and the owner may delete the chart there.
    CZaraSeriesAliveCheck alive(*this);
    SetRelatedAxis(pAxisX, AXIS_X);
    if (alive.IsGone())
        return;
    SetRelatedAxis(pAxisY, AXIS_Y);
    if (alive.IsGone())
        return;
    // Nothing of this object is touched after the last binding, so no further check is needed
    // here.
    SetRelatedAxis(pAxisZ, AXIS_Z);
}

// Rebinds only the first slot, in the order X, Y, Z, that holds pOld. Returning at once also
// avoids reading members after a binding that may have deleted the series.
void CZaraChartSeries::ReplaceRelatedAxis(CZaraChartAxis* pOld, CZaraChartAxis* pNew)
{
    for (int nKind : {AXIS_X, AXIS_Y, AXIS_Z}) {
        if (GetRelatedAxis(nKind) == pOld) {
            SetRelatedAxis(pNew, nKind);
            return;
        }
    }
}

BOOL CZaraChartSeries::UsesCustomAxes() const
{
    for (int nKind : {AXIS_X, AXIS_Y, AXIS_Z}) {
        const CZaraChartAxis* pAxis = GetRelatedAxis(nKind);
        if (pAxis != NULL && pAxis->IsCustomAxis())
            return TRUE;
    }
    return FALSE;
}

CZaraChartShape3D* CZaraChartSeries::GetDataPointShape3D(int nIndex) const
{
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    return pPoint != NULL ? pPoint->GetShape3D() : NULL;
}

void CZaraChartSeries::SetDataPointShape3D(CZaraChartShape3D* pShape, int nIndex)
{
    CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint != NULL)
        pPoint->SetShape3D(pShape);
}

// The copy is made only once the point is found, so an index without a point creates no shape that
// nobody would own.
void CZaraChartSeries::SetDataPointShape3DCopy(const CZaraChartShape3D& shape, int nIndex)
{
    CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint != NULL)
        pPoint->SetShape3D(shape.CreateCopy());
}

void CZaraChartSeries::ResetShapes3DFormats()
{
    if (m_pChart == NULL || !m_pChart->IsChart3D())
        return;
    for (int i = 0; i < GetDataPointCount(); i++) {
        const CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint != NULL && pPoint->GetShape3D() != NULL)
            pPoint->GetShape3D()->ResetSideFormats();
    }
}

// A negative stored angle means that none was chosen, and the default is used instead. Zero is a
// real angle.
int CZaraChartSeries::GetShadowAngle() const
{
    const int nAngle = m_formatSeries.m_shadow.m_nAngle;
    return nAngle < 0 ? GetDefaultShadowAngle() : nAngle;
}

// Combines the shadow's own transparency with the opacity of the chart's colours, or of the series
// fill when there is no chart. Opacity 0.5 and transparency 50 give 1 - 0.5 * 50 * 0.01 = 0.75, so
// 75.
int CZaraChartSeries::GetShadowTransparency() const
{
    const double o = m_pChart != NULL ? m_pChart->GetColors().GetOpacity()
                                      : m_formatSeries.m_elementFormat.Fill().GetOpacity();
    const double t = m_formatSeries.m_shadow.m_nTransparency;
    return static_cast<int>((1.0 - o * (100.0 - t) * 0.01) * 100.0);
}
