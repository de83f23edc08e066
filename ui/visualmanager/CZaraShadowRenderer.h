#pragma once
// Draws a soft drop shadow: a control renderer whose single image is a
// generated radial fall-off of one colour, cut into a nine-grid. The image
// is kept while the same depth, colour and opacities are asked for again.

#include "CZaraControlRenderer.h"

class CZaraShadowRenderer : public CZaraControlRenderer {
    DECLARE_DYNCREATE(CZaraShadowRenderer)

public:
    CZaraShadowRenderer();
    ~CZaraShadowRenderer() override;

    // A shadow is never cut from a strip.
    BOOL Create(const CZaraControlRendererParams& params, BOOL bFlipvert = FALSE) override;
    // The corner squares the frame leaves open are filled with the centre
    // colour (at 128 and above), then the frame.
    void Draw(CDC* pDC, CRect rect, UINT index = 0, BYTE alpha = 255) override;
    // Under a right-to-left image mode an unmirrored shadow swaps its left
    // and right pieces, so a mirrored DC shows it on the right.
    void DrawFrame(CDC* pDC, CRect rect, UINT index = 0, BYTE alpha = 255) override;
    void ResetScale() override {}
    BOOL CopyTo(CZaraControlRenderer& dest) override;

    // Builds (or keeps) the fall-off of depth nDepth in clrBase ((COLORREF)-1:
    // the bar face) from nMinPercent at the edge to nMaxPercent at the
    // centre. FALSE for depth 0, a centre of 0 % or a bitmap not made.
    virtual BOOL Create(int nDepth, COLORREF clrBase, int nMinPercent, int nMaxPercent, BOOL bMirror,
                        double dblSmooth = 1.0, double dblDarkRatio = 0.25);

    int GetDepth() const { return m_nDepth; }

private:
    int m_nDepth;
    COLORREF m_clrBase;
    int m_nMinPercent;
    int m_nMaxPercent;
};
