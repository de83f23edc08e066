#pragma once
// One of the two arrow buttons that page a legend through rows that do not
// fit; an empty rectangle means the button is hidden.

#include "CZaraRect.h"

class CZaraChartLegendVisualObject;
class CZaraGraphicsManager;

class CZaraLegendScrollButton {
public:
    explicit CZaraLegendScrollButton(BOOL bBackward) : m_bPressed(FALSE), m_bBackward(bBackward) {}
    virtual ~CZaraLegendScrollButton() {}

    // Shown at its corner of the content rectangle while the rows overflow it.
    void Reposition(CZaraGraphicsManager* pGM, CZaraChartLegendVisualObject* pLegend);
    // A face in the legend title's colour with an arrow in the content colour.
    virtual void Draw(CZaraGraphicsManager* pGM, CZaraChartLegendVisualObject* pLegend);

    BOOL IsVisible() const { return !m_rect.IsRectEmpty(); }
    BOOL HitTest(const CZaraPoint& pt) const { return IsVisible() && m_rect.PtInRect(pt); }
    void Hide() { m_rect.SetRectEmpty(); }

    CZaraRect m_rect;
    BOOL m_bPressed;
    BOOL m_bBackward;
};
