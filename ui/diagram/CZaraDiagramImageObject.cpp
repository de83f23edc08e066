/*
 * Draws an image inside the item's rectangle, over a background and under a frame. OnDraw asks the
 * image for its size, has CalcImagePlacement turn that size, the alignment and the scale ratio
 * into a target and a source rectangle, and draws the image only when neither is empty. The
 * setters mark the item dirty and redraw on request; a completed OnDraw clears the mark.
 */
#include "CZaraDiagramImageObject.h"

#include <algorithm>

#include "CZaraGraphicsManager.h"
#include "ZaraGeometryMath.h"

IMPLEMENT_DYNCREATE(CZaraDiagramImageObject, CZaraDiagramVisualObject)

CZaraDiagramImageObject::CZaraDiagramImageObject()
    : CZaraDiagramVisualObject(NULL), m_nVertAlign(AlignNear), m_nHorzAlign(AlignNear), m_bLockAspectRatio(TRUE)
{
    // No frame and no background unless given.
    SetFillBrush(CZaraBrush());
    SetOutlineBrush(CZaraBrush());
}

CZaraDiagramImageObject::~CZaraDiagramImageObject() { m_image.Destroy(TRUE); }

void CZaraDiagramImageObject::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraDiagramVisualObject::CopyFrom(src);
    const CZaraDiagramImageObject* pSrc =
        DYNAMIC_DOWNCAST(CZaraDiagramImageObject, const_cast<CZaraBaseVisualObject*>(&src));
    if (pSrc == NULL || pSrc == this)
        return;
    SetImage(pSrc->m_image, FALSE);
    m_nHorzAlign = pSrc->m_nHorzAlign;
    m_nVertAlign = pSrc->m_nVertAlign;
    m_bLockAspectRatio = pSrc->m_bLockAspectRatio;
}

void CZaraDiagramImageObject::SetImage(const CZaraImage& image, BOOL bRedraw)
{
    // Given its own image, the item must keep it: destroying m_image first would destroy the
    // source of the assignment too.
    if (&image != &m_image) {
        m_image.Destroy(TRUE);
        m_image = image;
    }
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

void CZaraDiagramImageObject::SetImageAlign(int nHorzAlign, int nVertAlign, BOOL bLockAspectRatio, BOOL bRedraw)
{
    m_nHorzAlign = nHorzAlign;
    m_nVertAlign = nVertAlign;
    m_bLockAspectRatio = bLockAspectRatio;
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

void CZaraDiagramImageObject::CalcImagePlacement(const CZaraSize& sizeImage, CZaraRect& d, CZaraRect& s) const
{
    const CZaraRect rect = GetRect();
    s = CZaraRect(0.0, 0.0, sizeImage.cx, sizeImage.cy);
    d = rect;
    // An empty image leaves s empty, so OnDraw skips it, and the divisions by w and h below are
    // not reached.
    if (s.IsRectEmpty())
        return;
    const CZaraSize& ratio = GetScaleRatio();
    // The image is measured at the current scale ratio while it is placed; s goes back to image
    // units at the end.
    const BOOL bScaled = ratio.cx != 1.0 || ratio.cy != 1.0;
    if (bScaled)
        s.Scale(ratio.cx, ratio.cy, CZaraPoint());

    double w = s.Width();
    double h = s.Height();
    double z = 1.0;
    int nHorz = m_nHorzAlign;
    int nVert = m_nVertAlign;
    if (m_bLockAspectRatio) {
        const double zx = rect.Width() / w;
        const double zy = rect.Height() / h;
        // One factor serves both directions. At scale ratio 1, a 200 x 100 image in a 100 x 100
        // rectangle has zx = 0.5 and zy = 1: stretched both ways it takes the smaller and becomes
        // 100 x 50, stretched only vertically it stays 200 wide.
        if (nHorz == AlignStretch && nVert == AlignStretch)
            z = std::min(zx, zy);
        else if (nHorz == AlignStretch)
            z = zx;
        else if (nVert == AlignStretch)
            z = zy;
        // The factor has already done the stretching, so such a direction is now just centred.
        if (nHorz == AlignStretch)
            nHorz = AlignCenter;
        if (nVert == AlignStretch)
            nVert = AlignCenter;
        w *= z;
        h *= z;
    }
    zara::PlaceImageSpan(nHorz, w, z, rect.left, rect.right, d.left, d.right, s.left, s.right);
    zara::PlaceImageSpan(nVert, h, z, rect.top, rect.bottom, d.top, d.bottom, s.top, s.bottom);
    if (bScaled)
        s.Scale(1.0 / ratio.cx, 1.0 / ratio.cy, CZaraPoint());
}

void CZaraDiagramImageObject::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags)
{
    if (pGM == NULL || GetRect().IsRectEmpty() || !IsVisible() || (dwFlags & 1) == 0)
        return;
    pGM->FillRectangle(GetRect(), m_brFill);
    const CZaraSize sizeImage = m_image.GetSize(pGM);
    if (sizeImage.cx != 0.0 && sizeImage.cy != 0.0) {
        CZaraRect d;
        CZaraRect s;
        CalcImagePlacement(sizeImage, d, s);
        if (!s.IsRectEmpty() && !d.IsRectEmpty())
            pGM->DrawImage(m_image, d.TopLeft(), d.Size(), 1.0, 1, s);
    }
    if (!m_brOutline.IsEmpty())
        pGM->DrawRectangle(GetRect(), m_brOutline, m_dblThickness * GetScaleFactor(), &m_strokeStyle);
    SetDirty(FALSE, FALSE);
}
