/*
 * Adds an outline width, a corner radius and a stroke style to the static gauge, whose fill and
 * outline brushes it uses. The setters repaint on request only, and OnDraw applies the scale.
 */
#pragma once
// A rectangle or rounded rectangle: the fill brush inside, the outline
// with its width and stroke style.

#include "CZaraStaticGaugeImpl.h"
#include "CZaraStrokeStyle.h"

class CZaraStaticFrameImpl : public CZaraStaticGaugeImpl {
    DECLARE_DYNCREATE(CZaraStaticFrameImpl)

public:
    explicit CZaraStaticFrameImpl(CZaraVisualContainer* pParent = NULL);

    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;
    CZaraSize GetDefaultGaugeSize(CZaraGraphicsManager* pGM, const CZaraBaseVisualObject* pParent) override;

    void SetFrameSize(double dblSize, BOOL bRedraw = FALSE);
    double GetFrameSize() const { return m_dblFrameSize; }
    void SetCornerRadius(double dblRadius, BOOL bRedraw = FALSE);
    double GetCornerRadius() const { return m_dblCornerRadius; }
    void SetStrokeStyle(const CZaraStrokeStyle& style, BOOL bRedraw = FALSE);
    const CZaraStrokeStyle& GetStrokeStyle() const { return m_strokeStyle; }

protected:
    CZaraStrokeStyle m_strokeStyle;
    // Unscaled, like the radius; the getters return what was set, not the drawn size.
    double m_dblFrameSize;
    // Zero or less gives square corners.
    double m_dblCornerRadius;
};
