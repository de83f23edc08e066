/*
 * Keeps a fixed number of values in the long data arrays and shifts them left by one for each new
 * value. The methods that add points lead through AddValue to SetDataPoint, which does the shift.
 * ResetWindow sets the size, and KeepWindowWhole restores it after base class code has changed the
 * arrays. The rule behind all of this is that m_arLongX, m_arLongY and m_nLongCount match
 * m_nWindowSize, since the shift moves memory by that size alone. A bound X axis is given the
 * window as its fixed range.
 */
#include "CZaraChartHistoricalLineSeries.h"

#include "CZaraAliveCheck.h"
#include "CZaraChartAxis.h"
#include "CZaraChartVisualObject.h"
#include "CZaraSeriesAliveCheck.h"

IMPLEMENT_DYNCREATE(CZaraChartHistoricalLineSeries, CZaraChartLongSeries)

CZaraChartHistoricalLineSeries::CZaraChartHistoricalLineSeries(CZaraChartVisualObject* pChart, int nWindow,
                                                               double dblValue)
    : CZaraChartLongSeries(pChart, nWindow, 0)
{
    // The long data category stays: it keeps the series, and its window,
    // through a change of the chart's type.
    ResetWindow(nWindow, TRUE, dblValue);
    CommonInit();
}

void CZaraChartHistoricalLineSeries::CommonInit()
{
    m_bHistoryAutoScroll = TRUE;
    m_dblXStep = 1.0;
    m_dblResetValue = 0.0;
    m_bResetFill = TRUE;
}

void CZaraChartHistoricalLineSeries::ShowWindowOnAxis()
{
    CZaraChartAxis* pX = GetRelatedAxis(AXIS_X);
    // A window of 100 shows 0 .. 99. A window of 0 would give an end of -1, so the axis is then
    // left alone.
    if (pX != NULL && m_nWindowSize > 0)
        pX->SetFixedDisplayRange(0.0, m_nWindowSize - 1.0);
}

void CZaraChartHistoricalLineSeries::ResetWindow(int nWindow, BOOL bFill, double dblValue)
{
    if (nWindow < 0)
        nWindow = 0;
    // The old length must be read before SetSize changes it; it tells kept values from new places
    // when bFill is off.
    const INT_PTR nOld = m_arLongY.GetSize();
    m_arLongX.SetSize(nWindow);
    m_arLongY.SetSize(nWindow);
    m_arLongX.FreeExtra();
    m_arLongY.FreeExtra();
    m_nWindowSize = nWindow;
    m_nHistorySize = nWindow;
    for (int i = 0; i < nWindow; i++) {
        m_arLongX[i] = i;
        // Growing from 3 to 5 without a fill keeps values 0 .. 2 and puts 0.0 into places 3 and 4.
        if (bFill)
            m_arLongY[i] = dblValue;
        else if (i >= nOld)
            m_arLongY[i] = 0.0;
    }
    m_nLongCount = nWindow;
    m_dblResetValue = dblValue;
    m_bResetFill = bFill;
    // After a fill all places hold the same value, so one update covers the whole window.
    if (bFill && nWindow > 0)
        UpdateMinMaxValues(CZaraChartValue(dblValue), CZaraChartValue::COMPONENT_Y, nWindow - 1);
    // Before an X axis is bound there is nothing to show; SetRelatedAxis and SetRelatedAxes do
    // this step when one arrives.
    if (GetRelatedAxis(AXIS_X) != NULL) {
        ShowWindowOnAxis();
        UpdateHistoryAxes();
    }
}

void CZaraChartHistoricalLineSeries::SetDataPoint(double dblY, double /*dblX*/, int /*nIndex*/)
{
    // Without a window there is nothing to drop.
    if (m_nWindowSize <= 0)
        return;
    // One move of the window: the oldest value leaves, the new one enters last.
    memmove(m_arLongY.GetData(), m_arLongY.GetData() + 1, (m_nWindowSize - 1) * sizeof(double));
    // In a window of four, 1 2 3 4 has become 2 3 4 4 by now, and a new 5 makes it 2 3 4 5. With a
    // window of one nothing is moved and the single value is replaced.
    m_arLongY[m_nWindowSize - 1] = dblY;
    UpdateMinMaxValues(CZaraChartValue(dblY), CZaraChartValue::COMPONENT_Y, m_nWindowSize - 1);
}

void CZaraChartHistoricalLineSeries::AddValue(double dblValue, BOOL bRedraw)
{
    // X and index are placeholders, as SetDataPoint ignores both.
    SetDataPoint(dblValue, 0.0, 0);
    if (m_bHistoryAutoScroll && m_nWindowSize > 0)
        UpdateHistoryAxes();
    if (bRedraw && m_pChart != NULL)
        m_pChart->SetDirty(TRUE, TRUE);
}

int CZaraChartHistoricalLineSeries::AddDataPoint(CZaraChartDataPoint* pDataPoint)
{
    if (pDataPoint == NULL)
        return -1;
    // This method takes ownership of the point: its Y value is read first, then the point is
    // deleted, so the caller must not use it again. The returned index is that of the right end,
    // or -1 without a window.
    const double dblY = pDataPoint->GetComponentValue(CZaraChartValue::COMPONENT_Y).GetValue();
    delete pDataPoint;
    AddValue(dblY, FALSE);
    return m_nWindowSize - 1;
}

int CZaraChartHistoricalLineSeries::AddDataPointY(double dblY, const DAROChartFormatSeries* /*pFormat*/,
                                                  int /*nUserData*/)
{
    AddValue(dblY, FALSE);
    return m_nWindowSize - 1;
}

int CZaraChartHistoricalLineSeries::AddDataPointXY(double dblY, double /*dblX*/,
                                                   const DAROChartFormatSeries* /*pFormat*/, int /*nUserData*/)
{
    AddValue(dblY, FALSE);
    return m_nWindowSize - 1;
}

void CZaraChartHistoricalLineSeries::AddDataPoints(const CArray<double, double>& arY,
                                                   const CArray<double, double>* /*pX*/,
                                                   const CArray<double, double>* /*pSize*/, BOOL /*bRecalc*/)
{
    // No redraw is asked for here. When more values arrive than the window holds, only the last
    // ones remain: five values into a window of three leave the last three.
    for (INT_PTR i = 0; i < arY.GetSize(); i++)
        AddValue(arY[i], FALSE);
}

void CZaraChartHistoricalLineSeries::RemoveAllDataPoints()
{
    // The count does not drop to zero: the window keeps its size and each place takes the reset
    // value, or 0.0 if the last reset did not fill.
    ResetWindow(m_nWindowSize, TRUE, m_bResetFill ? m_dblResetValue : 0.0);
}

void CZaraChartHistoricalLineSeries::CopyFrom(const CZaraChartSeries& src)
{
    if (&src == this)
        return;
    // The base class copy may end the life of either series, so both are watched and no member is
    // touched once one of them is gone.
    CZaraSeriesAliveCheck alive(*this);
    CZaraAliveCheck srcAlive(const_cast<CZaraChartSeries&>(src).GetLifeline());
    CZaraChartLongSeries::CopyFrom(src);
    if (alive.IsGone() || srcAlive.IsGone())
        return;
    // A window copied from a series retyped to a historical line is long
    // data as much as one made for the chart: it refuses other types.
    m_nCategory = 14;
    const CZaraChartHistoricalLineSeries* pSrc =
        DYNAMIC_DOWNCAST(CZaraChartHistoricalLineSeries, const_cast<CZaraChartSeries*>(&src));
    if (pSrc == NULL) {
        // Another kind's values fill this window, which keeps its size: the
        // next value shifts exactly that many.
        KeepWindowWhole();
        return;
    }
    // The size must be taken over before KeepWindowWhole, which cuts or pads the arrays to it.
    m_nWindowSize = pSrc->m_nWindowSize;
    m_nHistorySize = pSrc->m_nHistorySize;
    m_dblXStep = pSrc->m_dblXStep;
    m_dblResetValue = pSrc->m_dblResetValue;
    m_bResetFill = pSrc->m_bResetFill;
    m_bHistoryAutoScroll = pSrc->m_bHistoryAutoScroll;
    KeepWindowWhole();
    if (GetRelatedAxis(AXIS_X) != NULL) {
        ShowWindowOnAxis();
        UpdateHistoryAxes();
    }
}

void CZaraChartHistoricalLineSeries::RemoveDataPoints(int nStart, int nCount, BOOL bFreeExtra)
{
    CZaraChartLongSeries::RemoveDataPoints(nStart, nCount, bFreeExtra);
    // The base class shortens the arrays; padding them again at the right end keeps the next shift
    // within bounds.
    KeepWindowWhole();
}

void CZaraChartHistoricalLineSeries::MoveDataPoints(int nSource, int nTarget, int nCount)
{
    CZaraChartLongSeries::MoveDataPoints(nSource, nTarget, nCount);
    KeepWindowWhole();
}

void CZaraChartHistoricalLineSeries::KeepWindowWhole()
{
    // A new value shifts the whole window, so its arrays must hold it exactly.
    const INT_PTR nOld = m_arLongY.GetSize();
    // With a window of five and three values left, places 3 and 4 take the fill value; with seven
    // values the last two are cut off. X is rewritten for each place, because copied or moved data
    // can bring other X values.
    m_arLongX.SetSize(m_nWindowSize);
    m_arLongY.SetSize(m_nWindowSize);
    const double dblFill = m_bResetFill ? m_dblResetValue : 0.0;
    for (int i = 0; i < m_nWindowSize; i++) {
        m_arLongX[i] = i;
        if (i >= nOld)
            m_arLongY[i] = dblFill;
    }
    m_nLongCount = m_nWindowSize;
}

void CZaraChartHistoricalLineSeries::SetRelatedAxis(CZaraChartAxis* pAxis, int nKind)
{
    // Binding an axis in the base class may end this series, so the check comes before any further
    // use of its members.
    CZaraSeriesAliveCheck alive(*this);
    CZaraChartLongSeries::SetRelatedAxis(pAxis, nKind);
    if (alive.IsGone())
        return;
    if (pAxis != NULL && nKind == AXIS_X) {
        pAxis->SetCrossType(CZaraChartAxis::CROSS_AS_3D);
        ShowWindowOnAxis();
    }
    // A series made from its class record has no window yet.
    if (m_nWindowSize > 0)
        UpdateHistoryAxes();
}

void CZaraChartHistoricalLineSeries::SetRelatedAxes(CZaraChartAxis* pAxisX, CZaraChartAxis* pAxisY,
                                                    CZaraChartAxis* pAxisZ)
{
    CZaraSeriesAliveCheck alive(*this);
    CZaraChartLongSeries::SetRelatedAxes(pAxisX, pAxisY, pAxisZ);
    if (alive.IsGone())
        return;
    if (pAxisX != NULL) {
        pAxisX->SetCrossType(CZaraChartAxis::CROSS_AS_3D);
        // An interval width of -1 means none was set for this series, and an axis already in fixed
        // interval mode keeps its own.
        if (!pAxisX->m_bFixedIntervalMode && m_nIndexIntervalWidth != -1)
            pAxisX->SetFixedIntervalWidth(m_nIndexIntervalWidth, m_nIndexLabelsPerInterval);
        ShowWindowOnAxis();
    }
    if (m_nWindowSize > 0)
        UpdateHistoryAxes();
}

void CZaraChartHistoricalLineSeries::EnableHistoryMode(BOOL bEnable, int nSize, BOOL bFillFirst, BOOL bCreatePoints,
                                                       double dblInitialValue)
{
    CZaraChartLongSeries::EnableHistoryMode(bEnable, nSize, bFillFirst, bCreatePoints, dblInitialValue);
    // The base class runs first, so the window set here is the one that stays. bCreatePoints
    // decides whether it is filled, while bFillFirst only goes to the base class. Switching
    // history mode off leaves the window as it is.
    if (bEnable)
        ResetWindow(nSize, bCreatePoints, dblInitialValue);
}
