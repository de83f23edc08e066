#pragma once
// For the length of one drawing call, the running animation of a series
// applied to the graphics manager: a fade as opacity, a reveal as a clip.

#include "CZaraRect.h"

class CZaraChartSeries;
class CZaraGraphicsManager;

class ChartAnimationScope {
public:
    // An empty diagram rectangle reveals nothing; a clip rectangle, when not
    // empty, limits the revealed part.
    ChartAnimationScope(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries, const CZaraRect& rectDiagram,
                        const CZaraRect& rectClip);
    ~ChartAnimationScope();

    ChartAnimationScope(const ChartAnimationScope&) = delete;
    ChartAnimationScope& operator=(const ChartAnimationScope&) = delete;

    BOOL IsClipApplied() const { return m_bClipApplied; }
    const CZaraRect& GetClipRect() const { return m_rectClip; }

private:
    CZaraGraphicsManager* m_pGM;  // NULL while the series does not animate
    BOOL m_bOpacityApplied;
    BOOL m_bClipApplied;
    CZaraRect m_rectClip;
};
