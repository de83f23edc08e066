/*
 * Draws a filled rectangle with an outline, square or rounded according to the corner radius. The
 * setters store unscaled sizes, and OnDraw multiplies them by the scale ratio at each draw, so a
 * change of scale needs no update here. The brushes, the visibility in a draw pass and the data
 * object come from the base class.
 */
#include "CZaraStaticFrameImpl.h"

#include "CZaraGraphicsManager.h"
#include "CZaraRoundedRect.h"

IMPLEMENT_DYNCREATE(CZaraStaticFrameImpl, CZaraStaticGaugeImpl)

CZaraStaticFrameImpl::CZaraStaticFrameImpl(CZaraVisualContainer* pParent)
    : CZaraStaticGaugeImpl(pParent), m_dblFrameSize(1.0), m_dblCornerRadius(0.0)
{
    m_brOutline = CZaraBrush(CZaraColor(0.0, 0.0, 0.0, 1.0), 1.0);
}

void CZaraStaticFrameImpl::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraStaticGaugeImpl::CopyFrom(src);
    const CZaraStaticFrameImpl* pSrc = DYNAMIC_DOWNCAST(CZaraStaticFrameImpl, const_cast<CZaraBaseVisualObject*>(&src));
    if (pSrc == NULL || pSrc == this)
        return;
    // The brushes are already copied by the base class.
    m_strokeStyle = pSrc->m_strokeStyle;
    m_dblFrameSize = pSrc->m_dblFrameSize;
    m_dblCornerRadius = pSrc->m_dblCornerRadius;
}

CZaraSize CZaraStaticFrameImpl::GetDefaultGaugeSize(CZaraGraphicsManager*, const CZaraBaseVisualObject*)
{
    return CZaraSize(100.0, 100.0);
}

// Without bRedraw the new size is just stored, and the caller has to see to the repaint. The other
// two setters work the same way.
void CZaraStaticFrameImpl::SetFrameSize(double dblSize, BOOL bRedraw)
{
    m_dblFrameSize = dblSize;
    if (bRedraw)
        Redraw();
}

void CZaraStaticFrameImpl::SetCornerRadius(double dblRadius, BOOL bRedraw)
{
    m_dblCornerRadius = dblRadius;
    if (bRedraw)
        Redraw();
}

void CZaraStaticFrameImpl::SetStrokeStyle(const CZaraStrokeStyle& style, BOOL bRedraw)
{
    m_strokeStyle = style;
    if (bRedraw)
        Redraw();
}

void CZaraStaticFrameImpl::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags)
{
    if (pGM == NULL || m_rect.Width() == 0.0 || m_rect.Height() == 0.0 || !IsVisible() || !IsDrawPass(dwFlags))
        return;
    CZaraRect rect = m_rect;
    if (m_bIsSubGauge)
        rect.Offset(CZaraPoint(-GetScrollOffset().x, -GetScrollOffset().y));
    const CZaraSize& ratio = GetScaleRatio();
    // Line width and radius need a single factor, so unequal ratios are averaged: 1.5 and 2.0 give
    // 1.75, and a frame size of 2 becomes 3.5.
    const double s = ratio.cx == ratio.cy ? ratio.cx : (ratio.cx + ratio.cy) / 2.0;
    const CZaraStrokeStyle* pStyle = m_strokeStyle == CZaraStrokeStyle() ? NULL : &m_strokeStyle;
    const double dblWidth = m_dblFrameSize * s;

    const auto outline = [&](const CZaraRect& r) {
        if (m_dblCornerRadius > 0.0)
            pGM->DrawRoundedRectangle(CZaraRoundedRect(r, m_dblCornerRadius * s, m_dblCornerRadius * s), m_brOutline,
                                      dblWidth, pStyle);
        else
            pGM->DrawRectangle(r, m_brOutline, dblWidth, pStyle);
    };
    if (m_dblCornerRadius > 0.0)
        pGM->FillRoundedRectangle(CZaraRoundedRect(rect, m_dblCornerRadius * s, m_dblCornerRadius * s), m_brFill);
    else
        pGM->FillRectangle(rect, m_brFill);
    // Drawn after the fill, which would otherwise cover the inner half of the line.
    outline(rect);
    // With GDI the outline is drawn a second time, moved in by one scaled unit on each side.
    if (pGM->GetType() == CZaraGraphicsManager::TYPE_GDI) {
        CZaraRect rectInner = rect;
        rectInner.DeflateRect(ratio);
        outline(rectInner);
    }
    SetDirty(FALSE, FALSE);
}
