#include "CZaraChartLongSeries.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "CZaraAliveCheck.h"
#include "CZaraChartAxis.h"
#include "CZaraChartVisualObject.h"
#include "CZaraSeriesAliveCheck.h"

IMPLEMENT_DYNCREATE(CZaraChartLongSeries, CZaraChartSeries)

CZaraChartLongSeries::CZaraChartLongSeries(CZaraChartVisualObject* pChart, int nInitialCapacity, int nGrowBy)
    : CZaraChartSeries(pChart, 14, 0), m_bMidPoints(FALSE)
{
    m_nInitialCapacity = nInitialCapacity;
    m_nGrowBy = nGrowBy;
    const INT_PTR nSize = nInitialCapacity > 0 ? nInitialCapacity : 0;
    m_arLongX.SetSize(nSize, nGrowBy > 0 ? nGrowBy : -1);
    m_arLongY.SetSize(nSize, nGrowBy > 0 ? nGrowBy : -1);
    for (INT_PTR i = 0; i < nSize; i++)
        m_arLongX[i] = m_arLongY[i] = 0.0;
}

void CZaraChartLongSeries::EnsureSize(int nSize)
{
    if (m_arLongY.GetSize() >= nSize)
        return;
    const INT_PTR nOld = m_arLongY.GetSize();
    m_arLongX.SetSize(nSize, m_nGrowBy > 0 ? m_nGrowBy : -1);
    m_arLongY.SetSize(nSize, m_nGrowBy > 0 ? m_nGrowBy : -1);
    for (INT_PTR i = nOld; i < nSize; i++)
        m_arLongX[i] = m_arLongY[i] = 0.0;
}

void CZaraChartLongSeries::StorePair(int nIndex, double dblX, double dblY)
{
    EnsureSize(nIndex + 1);
    m_arLongX[nIndex] = dblX;
    m_arLongY[nIndex] = dblY;
    UpdateMinMaxSimple(dblX, CZaraChartValue::COMPONENT_X, nIndex);
    UpdateMinMaxSimple(dblY, CZaraChartValue::COMPONENT_Y, nIndex);
}

int CZaraChartLongSeries::AddDataPoint(CZaraChartDataPoint* pDataPoint)
{
    if (pDataPoint == NULL)
        return -1;
    const CZaraChartValue x = pDataPoint->GetComponentValue(CZaraChartValue::COMPONENT_X);
    const double dblY = pDataPoint->GetComponentValue(CZaraChartValue::COMPONENT_Y).GetValue();
    // Points handed to a series belong to it; this one keeps only the values.
    delete pDataPoint;
    const int nIndex = m_nLongCount;
    StorePair(nIndex, x.IsEmpty() ? static_cast<double>(nIndex) : x.GetValue(), dblY);
    m_nLongCount++;
    return nIndex;
}

int CZaraChartLongSeries::AddDataPointY(double dblY, const DAROChartFormatSeries* /*pFormat*/, int /*nUserData*/)
{
    const int nIndex = m_nLongCount;
    StorePair(nIndex, static_cast<double>(nIndex), dblY);
    m_nLongCount++;
    return nIndex;
}

int CZaraChartLongSeries::AddDataPointText(const CString& /*strCategory*/, double dblY,
                                           const DAROChartFormatSeries* pFormat, int nUserData)
{
    return AddDataPointY(dblY, pFormat, nUserData);
}

int CZaraChartLongSeries::AddDataPointCopy(const CZaraChartDataPoint& point)
{
    const CZaraChartValue x = point.GetComponentValue(CZaraChartValue::COMPONENT_X);
    const double dblY = point.GetComponentValue(CZaraChartValue::COMPONENT_Y).GetValue();
    return x.IsEmpty() ? AddDataPointY(dblY) : AddDataPointXY(dblY, x.GetValue());
}

void CZaraChartLongSeries::AddDataPoints(const CArray<double, double>& arY, const CArray<double, double>* pX,
                                         const CArray<double, double>* /*pSize*/, BOOL /*bRecalc*/)
{
    EnsureSize(m_nLongCount + static_cast<int>(arY.GetSize()));
    for (INT_PTR i = 0; i < arY.GetSize(); i++) {
        const double dblX = pX != NULL && i < pX->GetSize() ? (*pX)[i] : static_cast<double>(m_nLongCount);
        StorePair(m_nLongCount, dblX, arY[i]);
        m_nLongCount++;
    }
}

void CZaraChartLongSeries::SetDataPoint(double dblY, double dblX, int nIndex)
{
    // The count after the index must be an int too.
    if (nIndex < 0 || nIndex == INT_MAX)
        return;
    StorePair(nIndex, dblX, dblY);
    if (m_nLongCount < nIndex + 1)
        m_nLongCount = nIndex + 1;
}

BOOL CZaraChartLongSeries::SetDataPointValue(int nIndex, double dblValue, int nComponent)
{
    if (nIndex < 0 || nIndex == INT_MAX ||
        (nComponent != CZaraChartValue::COMPONENT_Y && nComponent != CZaraChartValue::COMPONENT_X))
        return FALSE;
    EnsureSize(nIndex + 1);
    (nComponent == CZaraChartValue::COMPONENT_X ? m_arLongX : m_arLongY)[nIndex] = dblValue;
    if (m_nLongCount < nIndex + 1)
        m_nLongCount = nIndex + 1;
    UpdateMinMaxSimple(dblValue, nComponent, nIndex);
    return TRUE;
}

CZaraChartValue CZaraChartLongSeries::GetDataPointValue(int nIndex, int nComponent) const
{
    if (nIndex < 0 || nIndex >= m_nLongCount ||
        (nComponent != CZaraChartValue::COMPONENT_Y && nComponent != CZaraChartValue::COMPONENT_X))
        return CZaraChartValue();
    return CZaraChartValue(nComponent == CZaraChartValue::COMPONENT_X ? m_arLongX[nIndex] : m_arLongY[nIndex]);
}

CZaraChartDataPoint* CZaraChartLongSeries::GetDataPointAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arLongY.GetSize())
        return NULL;
    CZaraChartDataPoint& point = m_scratchLongPoint;
    point.m_arComponentValues.RemoveAll();
    point.m_arDisplayedValues.RemoveAll();
    point.m_arComponentValues.SetAt(CZaraChartValue(m_arLongY[nIndex]), CZaraChartValue::COMPONENT_Y);
    point.m_arComponentValues.SetAt(CZaraChartValue(m_arLongX[nIndex]), CZaraChartValue::COMPONENT_X);
    return &point;
}

void CZaraChartLongSeries::RemoveDataPoints(int nStart, int nCount, BOOL /*bFreeExtra*/)
{
    if (nStart < 0 || nStart >= m_nLongCount || nCount <= 0)
        return;
    if (nCount > m_nLongCount - nStart)
        nCount = m_nLongCount - nStart;
    m_arLongX.RemoveAt(nStart, nCount);
    m_arLongY.RemoveAt(nStart, nCount);
    m_nLongCount -= nCount;
}

void CZaraChartLongSeries::CopyFrom(const CZaraChartSeries& src)
{
    if (&src == this)
        return;
    // The values are kept as pairs here: the base takes the settings only,
    // so neither point objects nor compact arrays come over (a compact copy
    // would make this series answer as compact and hold the values twice).
    // Taking the source's axes may have the owner delete the chart, and the
    // source with it.
    CZaraSeriesAliveCheck alive(*this);
    CZaraAliveCheck srcAlive(const_cast<CZaraChartSeries&>(src).GetLifeline());
    CopySeriesFrom(src, FALSE);
    if (alive.IsGone() || srcAlive.IsGone())
        return;
    // Point objects that a history window made have no place here either.
    for (INT_PTR i = 0; i < m_arDataPoints.GetSize(); i++)
        delete m_arDataPoints[i];
    m_arDataPoints.RemoveAll();
    m_arReducedPoints.RemoveAll();
    ResetMinMaxValues();
    const CZaraChartLongSeries* pSrc = DYNAMIC_DOWNCAST(CZaraChartLongSeries, const_cast<CZaraChartSeries*>(&src));
    if (pSrc != NULL) {
        m_nInitialCapacity = pSrc->m_nInitialCapacity;
        m_nGrowBy = pSrc->m_nGrowBy;
        m_arLongX.Copy(pSrc->m_arLongX);
        m_arLongY.Copy(pSrc->m_arLongY);
        m_nLongCount = pSrc->m_nLongCount;
        m_bMidPoints = pSrc->m_bMidPoints;
        m_bScatter = pSrc->m_bScatter;
        m_dblPointSize = pSrc->m_dblPointSize;
        for (int i = 0; i < m_nLongCount; i++) {
            UpdateMinMaxSimple(m_arLongX[i], CZaraChartValue::COMPONENT_X, i);
            UpdateMinMaxSimple(m_arLongY[i], CZaraChartValue::COMPONENT_Y, i);
        }
        return;
    }
    // Another kind of series: its values become pairs, as if added one by one.
    for (int i = 0; i < m_nLongCount; i++)
        m_arLongX[i] = m_arLongY[i] = 0.0;
    m_nLongCount = 0;
    const int nCount = src.GetDataPointCount();
    for (int i = 0; i < nCount; i++) {
        const CZaraChartValue x = src.GetDataPointValue(i, CZaraChartValue::COMPONENT_X);
        StorePair(i, x.IsEmpty() ? static_cast<double>(i) : x.GetValue(),
                  src.GetDataPointValue(i, CZaraChartValue::COMPONENT_Y).GetValue());
        m_nLongCount = i + 1;
    }
}

void CZaraChartLongSeries::MoveDataPoints(int nSource, int nTarget, int nCount)
{
    if (nSource < 0 || nSource >= m_nLongCount || nTarget < 0 || nCount <= 0)
        return;
    // The run must end at an index an int can hold.
    if (nTarget > INT_MAX - std::min(nCount, m_nLongCount - nSource))
        return;
    if (nCount > m_nLongCount - nSource)
        nCount = m_nLongCount - nSource;
    CArray<double, double> arX;
    CArray<double, double> arY;
    arX.SetSize(nCount);
    arY.SetSize(nCount);
    for (int i = 0; i < nCount; i++) {
        arX[i] = m_arLongX[nSource + i];
        arY[i] = m_arLongY[nSource + i];
    }
    EnsureSize(nTarget + nCount);
    for (int i = 0; i < nCount; i++) {
        m_arLongX[nTarget + i] = arX[i];
        m_arLongY[nTarget + i] = arY[i];
    }
    if (m_nLongCount < nTarget + nCount)
        m_nLongCount = nTarget + nCount;
}

void CZaraChartLongSeries::CalcScreenPositions(CZaraGraphicsManager* /*pGM*/, const CZaraRect& /*rectDiagram*/)
{
    const int n = m_nLongCount;
    m_arReducedPoints.RemoveAll();
    const CZaraChartAxis* pX = GetRelatedAxis(AXIS_X);
    const CZaraChartAxis* pY = GetRelatedAxis(AXIS_Y);
    if (pX == NULL || pY == NULL || n == 0)
        return;
    // The reduced line has a few points a pixel column; a buffer for every
    // point would be megabytes mapped and touched on each redraw.
    std::vector<CZaraPoint>& reduced = m_reducedScratch;
    reduced.clear();
    reduced.reserve(static_cast<size_t>(std::min(n, 16384)));
    const BOOL v = pX->IsVertical();

    int nFirst = 0;
    int nLast = n - 1;
    if (!m_bScatter) {
        nFirst = m_nFirstVisibleIndex;
        nLast = m_nLastVisibleIndex == 0 ? n - 1 : m_nLastVisibleIndex;
        if (pX->IsIndexedStep() && std::isfinite(pX->GetMinDisplayedValue()) &&
            std::isfinite(pX->GetMaxDisplayedValue())) {
            // The indexes the axis shows, cut to the points before the casts.
            const double dblMin = pX->GetMinDisplayedValue() - 1.0;
            const double dblMax = pX->GetMaxDisplayedValue();
            nFirst = dblMin < 0.0 ? 0 : static_cast<int>(std::min(dblMin, static_cast<double>(n)));
            nLast = static_cast<int>(std::max(std::min(n - 1.0, dblMax), -1.0));
        }
        if (nLast - nFirst < 3 && n > 3) {
            nFirst = nFirst > 0 ? nFirst - 1 : 0;
            nLast = nLast < n - 1 ? nLast + 1 : n - 1;
        }
    }
    if (nFirst < 0)
        nFirst = 0;
    if (nLast > n - 1)
        nLast = n - 1;

    const auto column = [v](const CZaraPoint& pt) { return v ? pt.y : pt.x; };
    const auto withValue = [v](CZaraPoint pt, double dblValue) {
        (v ? pt.x : pt.y) = dblValue;
        return pt;
    };
    const auto append = [&](const CZaraPoint& pt) { reduced.push_back(pt); };
    const auto appended = [&]() { return static_cast<int>(reduced.size()); };
    // The value range of the current column; the point that opens a column
    // is carried as p and stays out of it (only the very first one enters).
    double lo = 0.0;
    double hi = 0.0;
    BOOL bEmptyColumn = TRUE;
    CZaraPoint p;
    BOOL bFirst = TRUE;
    for (int i = nFirst; i <= nLast; i++) {
        // A value that is not a number has no place on the screen.
        if (!std::isfinite(m_arLongX[i]) || !std::isfinite(m_arLongY[i]))
            continue;
        const double sx = std::trunc(pX->PointFromValue(m_arLongX[i], FALSE, TRUE));
        const double sy = std::trunc(pY->PointFromValue(m_arLongY[i], FALSE, TRUE));
        const CZaraPoint pt = v ? CZaraPoint(sy, sx, 0.0) : CZaraPoint(sx, sy, 0.0);
        const double c = v ? pt.x : pt.y;
        if (bFirst || (!m_bScatter && column(pt) == column(p))) {
            if (bEmptyColumn) {
                lo = hi = c;
                bEmptyColumn = FALSE;
            } else {
                lo = std::fmin(lo, c);
                hi = std::fmax(hi, c);
            }
        } else {
            // The column of p ends: its middle, or its two extremes (p alone
            // when it had no range or one value).
            if (m_bMidPoints) {
                append(bEmptyColumn ? p : withValue(p, lo + (hi - lo) / 2.0));
            } else if (bEmptyColumn || lo == hi) {
                append(p);
            } else if (appended() >= n - 2) {
                // No room left for both extremes.
                break;
            } else {
                append(withValue(p, hi));
                append(withValue(p, lo));
            }
            bEmptyColumn = TRUE;
        }
        p = pt;
        bFirst = FALSE;
    }
    // The last point stands for its column; a p in column 0 counts as none seen.
    if (column(p) != 0.0 && appended() < n)
        append(p);
    m_arReducedPoints.SetSize(static_cast<INT_PTR>(reduced.size()));
    for (size_t i = 0; i < reduced.size(); i++)
        m_arReducedPoints[static_cast<INT_PTR>(i)] = reduced[i];
    // A series that once reduced to many points does not keep their room.
    if (reduced.capacity() > 16384)
        std::vector<CZaraPoint>().swap(reduced);
}

BOOL CZaraChartLongSeries::FindNearestPoint(const CZaraPoint& pt, CZaraPoint& ptNearest, double& dblX,
                                           double& dblY) const
{
    const CZaraChartAxis* pX = GetRelatedAxis(AXIS_X);
    const CZaraChartAxis* pY = GetRelatedAxis(AXIS_Y);
    const CZaraPointsArray& R = m_arReducedPoints;
    if (pX == NULL || pY == NULL || R.GetSize() < 2)
        return FALSE;
    if (m_bScatter) {
        double dblBest = -1.0;
        for (INT_PTR i = 0; i < R.GetSize(); i++) {
            const double d = (R[i].x - pt.x) * (R[i].x - pt.x) + (R[i].y - pt.y) * (R[i].y - pt.y);
            if (dblBest < 0.0 || d < dblBest) {
                dblBest = d;
                ptNearest = R[i];
            }
        }
    } else {
        const BOOL v = pX->IsVertical();
        const auto column = [v](const CZaraPoint& q) { return v ? q.y : q.x; };
        const double c = column(pt);
        ptNearest = R[R.GetSize() - 1];
        for (INT_PTR i = 0; i + 1 < R.GetSize(); i++) {
            const double c1 = column(R[i]);
            const double c2 = column(R[i + 1]);
            if (c <= c1) {
                ptNearest = R[i];
                break;
            }
            if (c1 < c && c < c2) {
                ptNearest = c - c1 < c2 - c ? R[i] : R[i + 1];
                break;
            }
        }
    }
    dblX = pX->ValueFromPoint(ptNearest);
    dblY = pY->ValueFromPoint(ptNearest);
    return TRUE;
}
