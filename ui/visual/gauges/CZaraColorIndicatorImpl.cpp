/*
 * Draws a coloured lamp from a fill and an outline brush and reports its colour to accessibility
 * clients. A second pair of brushes for the flash phase is derived from the lamp pair, so code
 * that replaces the lamp brushes must also call DeriveFlashBrushes, as the constructor, SetColor
 * and CopyFrom do. OnDraw only picks between the two pairs by m_bFlashPhase and shapes the area by
 * style and stretching. SetOpacity writes to all four brushes directly, with no new derivation.
 */
#include "CZaraColorIndicatorImpl.h"

#include "CZaraEllipse.h"
#include "CZaraGraphicsManager.h"

IMPLEMENT_DYNCREATE(CZaraColorIndicatorImpl, CZaraStaticGaugeImpl)

CZaraColorIndicatorImpl::CZaraColorIndicatorImpl(CZaraVisualContainer* pParent)
    : CZaraStaticGaugeImpl(pParent),
      m_brLampFill(GetDefaultFillBrush()),
      m_brLampOutline(GetDefaultOutlineBrush()),
      m_nStyle(StyleEllipse),
      m_bStretched(FALSE)
{
    // Needed even though the other constructor goes on to SetColor: when the brushes passed there
    // equal the defaults, SetColor returns early and the flash brushes made here are the ones that
    // stay.
    DeriveFlashBrushes();
}

CZaraBrush CZaraColorIndicatorImpl::GetDefaultFillBrush()
{
    return CZaraBrush(CZaraColor(0x32CD32u, 1.0), CZaraColor(0xFFFFFFu, 1.0), 12);
}

CZaraBrush CZaraColorIndicatorImpl::GetDefaultOutlineBrush()
{
    // The outline takes its colour from the default fill, so a change of the default fill carries
    // over to it.
    CZaraColor clrOutline = GetDefaultFillBrush().GetColor();
    clrOutline.MakeDarker(0.1);
    return CZaraBrush(clrOutline);
}

CZaraColorIndicatorImpl::CZaraColorIndicatorImpl(const CZaraBrush& brFill, const CZaraBrush& brOutline,
                                                 CZaraVisualContainer* pParent)
    : CZaraColorIndicatorImpl(pParent)
{
    SetColor(brFill, brOutline, FALSE);
}

void CZaraColorIndicatorImpl::DeriveFlashBrushes()
{
    m_brFlashFill = m_brLampFill;
    m_brFlashFill.MakeLighter(0.3);
    m_brFlashOutline = m_brLampOutline;
    m_brFlashOutline.MakeLighter(0.3);
}

void CZaraColorIndicatorImpl::SetColor(const CZaraBrush& brFill, const CZaraBrush& brOutline, BOOL bRedraw)
{
    // A repeat of the current pair ends here even with bRedraw TRUE, so no repaint can be forced
    // this way. One differing brush is enough to go on.
    if (brFill == m_brLampFill && brOutline == m_brLampOutline)
        return;
    m_brLampFill = brFill;
    m_brLampOutline = brOutline;
    DeriveFlashBrushes();
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

HRESULT CZaraColorIndicatorImpl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == NULL)
        return E_INVALIDARG;
    // Only the lamp itself, child 0, has a value. For other children pszValue is left unwritten
    // and S_FALSE tells the client so. On success the client gets a newly allocated BSTR and has
    // to free it.
    if (varChild.vt != VT_I4 || varChild.lVal != 0)
        return S_FALSE;
    *pszValue = m_brLampFill.GetColor().ToString().AllocSysString();
    return S_OK;
}

HRESULT CZaraColorIndicatorImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CZaraStaticGaugeImpl::get_accRole(varChild, pvarRole);
    // The role is replaced only where the base class answered S_OK, so its handling of other
    // children and errors stands.
    if (hr == S_OK)
        pvarRole->lVal = ROLE_SYSTEM_INDICATOR;
    return hr;
}

void CZaraColorIndicatorImpl::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraStaticGaugeImpl::CopyFrom(src);
    const CZaraColorIndicatorImpl* pSrc =
        DYNAMIC_DOWNCAST(CZaraColorIndicatorImpl, const_cast<CZaraBaseVisualObject*>(&src));
    // A source of another class has given its base part by now and has no brushes to offer. The
    // cast takes a non-const pointer, hence the const_cast, but the source is only read.
    if (pSrc == NULL || pSrc == this)
        return;
    m_brLampFill = pSrc->m_brLampFill;
    m_brLampOutline = pSrc->m_brLampOutline;
    m_nStyle = pSrc->m_nStyle;
    DeriveFlashBrushes();
}

CZaraSize CZaraColorIndicatorImpl::GetDefaultGaugeSize(CZaraGraphicsManager*, const CZaraBaseVisualObject*)
{
    return CZaraSize(15.0 * GetScaleRatio().cx, 15.0 * GetScaleRatio().cy);
}

void CZaraColorIndicatorImpl::SetOpacity(double dblOpacity, BOOL bRedraw)
{
    // The base class is called without a redraw so that at most one repaint follows, below. The
    // brushes are set even when the object's opacity is unchanged, because SetColor stores brushes
    // with whatever opacity they bring.
    if (dblOpacity != m_dblOpacity)
        CZaraStaticGaugeImpl::SetOpacity(dblOpacity, FALSE);
    m_brLampFill.SetOpacity(dblOpacity);
    m_brLampOutline.SetOpacity(dblOpacity);
    m_brFlashFill.SetOpacity(dblOpacity);
    m_brFlashOutline.SetOpacity(dblOpacity);
    if (bRedraw)
        Redraw();
}

void CZaraColorIndicatorImpl::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags)
{
    CZaraRect r;
    if (!BeginStaticDraw(pGM, dwFlags, r))
        return;
    CZaraRect s = r;
    // The longer side is cut to the shorter and the rest split evenly: an area 40 wide and 20 high
    // moves left by 10 and becomes a 20 x 20 square in the middle.
    if (!m_bStretched) {
        if (s.Height() > s.Width()) {
            s.top += (s.Height() - s.Width()) / 2.0;
            s.bottom = s.top + s.Width();
        } else if (s.Width() > s.Height()) {
            s.left += (s.Width() - s.Height()) / 2.0;
            s.right = s.left + s.Height();
        }
    }
    const CZaraBrush& brFill = m_bFlashPhase ? m_brFlashFill : m_brLampFill;
    const CZaraBrush& brOutline = m_bFlashPhase ? m_brFlashOutline : m_brLampOutline;
    const double dblWidth = GetDrawRatio();
    const BOOL bGDI = pGM->GetType() == CZaraGraphicsManager::TYPE_GDI;

    if (m_nStyle != StyleEllipse) {
        pGM->FillRectangle(s, brFill);
        pGM->DrawRectangle(s, brOutline, dblWidth, NULL);
        // On GDI a second outline, one scaled unit further in, thickens the border.
        if (bGDI) {
            CZaraRect rectInner = s;
            rectInner.DeflateRect(GetScaleRatio());
            pGM->DrawRectangle(rectInner, brOutline, dblWidth, NULL);
        }
    } else {
        CZaraEllipse ellipse(s);
        // The rectangle fill below is cut to the round shape by this clip. It has to be released
        // before the outline is drawn, or the outer part of the line would be cut off too.
        pGM->SetClipEllipse(ellipse, CZaraGraphicsManager::CLIP_REPLACE);
        // The gradient spans the whole square.
        pGM->FillRectangle(s, brFill);
        pGM->ReleaseClipArea();
        pGM->DrawEllipse(ellipse, brOutline, dblWidth, NULL);
        if (bGDI) {
            ellipse.radiusX -= 1.0;
            ellipse.radiusY -= 1.0;
            pGM->DrawEllipse(ellipse, brOutline, dblWidth, NULL);
        }
    }
    // Reached only after BeginStaticDraw succeeded. It gets the full area r and not the square s.
    EndStaticDraw(pGM, r);
}
