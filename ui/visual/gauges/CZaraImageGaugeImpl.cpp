/*
 * Draws an aligned picture within the drawing sequence of the static gauge. The setters store the
 * image or the alignment, mark the gauge dirty and repaint only on request; OnDraw works out the
 * source and destination rectangles afresh at each paint. BeginStaticDraw and EndStaticDraw
 * bracket the drawing, and the second runs only when the first succeeded.
 */
#include "CZaraImageGaugeImpl.h"

#include "CZaraGraphicsManager.h"
#include "ZaraGeometryMath.h"

IMPLEMENT_DYNCREATE(CZaraImageGaugeImpl, CZaraStaticGaugeImpl)

CZaraImageGaugeImpl::CZaraImageGaugeImpl(UINT nImageResID, CZaraVisualContainer* pParent)
    : CZaraStaticGaugeImpl(pParent), m_nVertAlign(0), m_nHorzAlign(0), m_bLockAspectRatio(TRUE)
{
    m_nDrawFlags = 2;
    SetImage(nImageResID, FALSE);
}

HRESULT CZaraImageGaugeImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CZaraStaticGaugeImpl::get_accRole(varChild, pvarRole);
    // The role is replaced only after the base reports S_OK; with another result the VARIANT stays
    // as the base left it.
    if (hr == S_OK)
        pvarRole->lVal = ROLE_SYSTEM_GRAPHIC;
    return hr;
}

void CZaraImageGaugeImpl::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraStaticGaugeImpl::CopyFrom(src);
    // NULL for a source of another class, which then contributes only what the base copies.
    const CZaraImageGaugeImpl* pSrc = DYNAMIC_DOWNCAST(CZaraImageGaugeImpl, const_cast<CZaraBaseVisualObject*>(&src));
    if (pSrc == NULL || pSrc == this)
        return;
    m_image = pSrc->m_image;
    m_nHorzAlign = pSrc->m_nHorzAlign;
    m_nVertAlign = pSrc->m_nVertAlign;
    m_bLockAspectRatio = pSrc->m_bLockAspectRatio;
}

CZaraSize CZaraImageGaugeImpl::GetDefaultGaugeSize(CZaraGraphicsManager* pGM, const CZaraBaseVisualObject*)
{
    const CZaraSize size = m_image.GetSize(pGM);
    return CZaraSize(size.cx * GetScaleRatio().cx, size.cy * GetScaleRatio().cy);
}

void CZaraImageGaugeImpl::SetImage(UINT nResID, BOOL bRedraw) { SetImage(CZaraImage(nResID), bRedraw); }

void CZaraImageGaugeImpl::SetImage(const CZaraImage& image, BOOL bRedraw)
{
    m_image.Destroy();
    m_image = image;
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

void CZaraImageGaugeImpl::SetImageAlign(int nHorzAlign, int nVertAlign, BOOL bLockAspectRatio, BOOL bRedraw)
{
    m_nHorzAlign = nHorzAlign;
    m_nVertAlign = nVertAlign;
    m_bLockAspectRatio = bLockAspectRatio;
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

void CZaraImageGaugeImpl::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags)
{
    CZaraRect r;
    if (!BeginStaticDraw(pGM, dwFlags, r))
        return;
    const CZaraSize sizeImage = m_image.GetSize(pGM);
    CZaraRect src(0.0, 0.0, sizeImage.cx, sizeImage.cy);
    // In the flash phase the picture is left out, but EndStaticDraw below still runs.
    if (!m_bFlashPhase && !src.IsRectEmpty()) {
        const CZaraSize& ratio = GetScaleRatio();
        // Placement is worked out in scaled units: the source is multiplied by the ratio here and
        // divided by it again before DrawImage, which gets it in the image's own units.
        const BOOL bScaled = ratio.cx != 1.0 || ratio.cy != 1.0;
        if (bScaled)
            src.Scale(ratio.cx, ratio.cy, CZaraPoint());

        CZaraRect dest = r;
        // k enlarges the picture along with its one stretched axis. At ratio 1, a 100 x 50 image
        // in a 200 x 80 rectangle, stretched horizontally only, gets k = 2, so w = 200 and h =
        // 100, which is 20 more than the height available. With both axes stretched, or neither, k
        // stays 1.
        double k = 1.0;
        if (m_bLockAspectRatio) {
            if (m_nHorzAlign == AlignStretch && m_nVertAlign != AlignStretch)
                k = r.Width() / src.Width();
            else if (m_nVertAlign == AlignStretch && m_nHorzAlign != AlignStretch)
                k = r.Height() / src.Height();
        }
        const double w = src.Width() * k;
        const double h = src.Height() * k;
        zara::PlaceImageSpan(m_nHorzAlign, w, k, r.left, r.right, dest.left, dest.right, src.left, src.right);
        zara::PlaceImageSpan(m_nVertAlign, h, k, r.top, r.bottom, dest.top, dest.bottom, src.top, src.bottom);
        if (bScaled)
            src.Scale(1.0 / ratio.cx, 1.0 / ratio.cy, CZaraPoint());

        if (src.IsProper() && dest.IsProper())
            pGM->DrawImage(m_image, dest.TopLeft(), dest.Size(), m_dblOpacity, 1, src);
        else
            pGM->DrawImage(m_image, dest.TopLeft(), CZaraSize(), m_dblOpacity, 1, CZaraRect());
    }
    EndStaticDraw(pGM, r);
}
