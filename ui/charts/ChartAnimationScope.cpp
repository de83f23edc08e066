/*
 * Applies a series' running animation to the graphics manager for the life of one object. The
 * constructor picks opacity or a clip by the animation style and notes in a flag which one it set;
 * the destructor undoes just that. Without a manager, a series or a running animation, the scope
 * does nothing at either end.
 */
#include "ChartAnimationScope.h"

#include "CZaraChartSeries.h"
#include "CZaraGraphicsManager.h"

ChartAnimationScope::ChartAnimationScope(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries,
                                         const CZaraRect& rectDiagram, const CZaraRect& rectClip)
    : m_pGM(NULL), m_bOpacityApplied(FALSE), m_bClipApplied(FALSE)
{
    if (pGM == NULL || pSeries == NULL || !pSeries->IsAnimating())
        return;
    m_pGM = pGM;
    const double dblProgress = pSeries->GetCurrentValue();
    switch (pSeries->m_nAnimationStyle) {
    case 3:
        pGM->SetGlobalOpacity(dblProgress);
        m_bOpacityApplied = TRUE;
        break;
    case 4:
    case 5: {
        if (rectDiagram.IsRectEmpty())
            break;
        m_rectClip = rectDiagram;
        // At progress 0.25 a diagram from 100 to 300 gives w = 50: style 4 shows 100 to 150,
        // growing from the left, and style 5 shows 250 to 300, growing from the right.
        const double w = (m_rectClip.right - m_rectClip.left) * dblProgress;
        if (pSeries->m_nAnimationStyle == 5)
            m_rectClip.left = m_rectClip.right - w;
        else
            m_rectClip.right = m_rectClip.left + w;
        // The source is a copy because the result is written into m_rectClip itself.
        if (!rectClip.IsRectEmpty())
            m_rectClip.IntersectRect(CZaraRect(m_rectClip), rectClip);
        pGM->SetClipRect(m_rectClip, CZaraGraphicsManager::CLIP_REPLACE);
        m_bClipApplied = TRUE;
        break;
    }
    default:
        break;
    }
}

ChartAnimationScope::~ChartAnimationScope()
{
    if (m_pGM == NULL)
        return;
    if (m_bOpacityApplied)
        m_pGM->SetGlobalOpacity(-1.0);
    if (m_bClipApplied)
        m_pGM->ReleaseClipArea();
}
