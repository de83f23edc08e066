#pragma once
// Line series (2-D and 3-D line charts).

#include "CZaraChartSeries.h"

class CZaraChartLineSeries : public CZaraChartSeries {
    DECLARE_DYNCREATE(CZaraChartLineSeries)

public:
    // 3-D lines grow; flat ones are revealed from the left.
    int GetDefaultAnimationStyle() const override { return m_nCategory == 23 ? 2 : 4; }
    CZaraChartLineSeries() { InitLine(); }
    CZaraChartLineSeries(CZaraChartVisualObject* pChart, int nCategory, int nSeriesType);

    BOOL IsColorEachSegment() const override { return m_bColorEachSegment; }
    BOOL IsFilled() const override { return m_bFilled; }
    int GetDefaultGradientType() const override { return m_nCategory == 1 ? 0 : 3; }
    // The last drawn point joins the first.
    virtual BOOL IsClosed() const { return m_bClosed; }

    void SetColorEachSegment(BOOL bColorEachSegment) { m_bColorEachSegment = bColorEachSegment; }
    void SetClosed(BOOL bClosed) { m_bClosed = bClosed; }
    void SetFilled(BOOL bFilled) { m_bFilled = bFilled; }

protected:
    void InitLine()
    {
        m_bColorEachSegment = FALSE;
        m_bClosed = FALSE;
        m_bFilled = FALSE;
        m_nGradientType = GetDefaultGradientType();
    }

    BOOL m_bColorEachSegment;
    BOOL m_bClosed;
    BOOL m_bFilled;
};
