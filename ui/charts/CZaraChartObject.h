#pragma once
// Something a chart draws over or under its series (a line, a text and the
// like): the chart owns it, lays it out, scales it, draws it clipped to its
// bounds and hit-tests it.

#include <afx.h>

#include "CZaraPoint.h"
#include "CZaraRect.h"
#include "CZaraSize.h"

class CZaraGraphicsManager;

class CZaraChartObject {
public:
    CZaraChartObject() {}
    virtual ~CZaraChartObject() {}

    CZaraChartObject(const CZaraChartObject&) = delete;
    CZaraChartObject& operator=(const CZaraChartObject&) = delete;

    // After every layout of the chart.
    virtual void OnCalcLayout(CZaraGraphicsManager* /*pGM*/) {}
    // Called with the clip set to the bounds.
    virtual void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram) = 0;
    // Whether the point lies on the object: inside its bounds by default.
    virtual BOOL HitTest(const CZaraPoint& pt) const { return m_rectBounds.Normalized().PtInRect(pt); }
    virtual void SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& /*sizeOld*/)
    {
        m_sizeScaleRatio = sizeRatio;
    }

    int m_nID = 0;
    BOOL m_bVisible = TRUE;
    // In front of the series and the title; behind the series otherwise.
    BOOL m_bForeground = TRUE;
    CZaraRect m_rectBounds;
    CZaraSize m_sizeScaleRatio = CZaraSize(1.0, 1.0);
};
