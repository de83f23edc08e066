/*
 * Shows a text on a static gauge and measures it for layout. The setters store text, brushes and
 * format and mark the gauge dirty; drawing and measuring both complete the format first, so they
 * work with the same font. Each text brush is stored with a lighter twin, and OnDraw picks one of
 * the two by the flash phase. A content offset shifts the text under a clip to the gauge's
 * rectangle.
 */
#include "CZaraTextGaugeImpl.h"

#include <algorithm>

#include "CZaraGlobalData.h"
#include "CZaraGraphicsManager.h"

// Dynamic creation needs a constructor callable without arguments; the first one serves, as its
// parameters all have defaults.
IMPLEMENT_DYNCREATE(CZaraTextGaugeImpl, CZaraStaticGaugeImpl)

CZaraTextGaugeImpl::CZaraTextGaugeImpl(LPCTSTR lpszText, const CZaraColor& color, CZaraVisualContainer* pParent)
    : CZaraStaticGaugeImpl(pParent)
{
    m_nDrawFlags = 2;
    SetText(lpszText == NULL ? CString() : CString(lpszText), color, FALSE);
}

CZaraTextGaugeImpl::CZaraTextGaugeImpl(LPCTSTR lpszText, const CZaraBrush& brush, CZaraVisualContainer* pParent)
    : CZaraStaticGaugeImpl(pParent)
{
    m_nDrawFlags = 2;
    SetText(lpszText == NULL ? CString() : CString(lpszText), brush, FALSE);
}

HRESULT CZaraTextGaugeImpl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    // Only the object itself (child id 0) has a name; for other ids pszName is left unwritten.
    if (varChild.vt != VT_I4 || varChild.lVal != 0)
        return S_FALSE;
    // An explicit name wins over the displayed text. The string is returned as a new BSTR that the
    // caller frees.
    const CString& strName = m_strName.IsEmpty() ? m_strText : m_strName;
    if (strName.IsEmpty())
        return S_FALSE;
    *pszName = strName.AllocSysString();
    return S_OK;
}

HRESULT CZaraTextGaugeImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CZaraStaticGaugeImpl::get_accRole(varChild, pvarRole);
    // The base checks the arguments and fills the variant; the role is replaced only after it
    // succeeds, so a rejected pointer is not touched.
    if (hr == S_OK)
        pvarRole->lVal = ROLE_SYSTEM_STATICTEXT;
    return hr;
}

void CZaraTextGaugeImpl::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraStaticGaugeImpl::CopyFrom(src);
    // The source may be another kind of gauge: the cast then gives NULL and only the base's part
    // is copied.
    const CZaraTextGaugeImpl* pSrc = DYNAMIC_DOWNCAST(CZaraTextGaugeImpl, const_cast<CZaraBaseVisualObject*>(&src));
    if (pSrc == NULL || pSrc == this)
        return;
    m_strText = pSrc->m_strText;
    m_brText = pSrc->m_brText;
    m_brFlashText = pSrc->m_brFlashText;
    m_textFormat = pSrc->m_textFormat;
}

void CZaraTextGaugeImpl::OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld)
{
    CZaraStaticGaugeImpl::OnScaleRatioChanged(sizeScaleRatioOld);
    // Runs after the base call, so that GetDrawRatio is read once the base has handled the change.
    m_textFormat.Scale(GetDrawRatio());
    SetDirty(TRUE, FALSE);
}

// Sets both brushes together so that the flash brush always derives from the current text brush.
// An empty brush empties both.
void CZaraTextGaugeImpl::StoreTextBrush(const CZaraBrush& brush)
{
    m_brText = brush;
    m_brFlashText = brush;
    if (brush.IsEmpty())
        return;
    // White cannot get lighter by the usual amount.
    const CZaraColor& clr = brush.GetColor();
    // HSL lightness, halfway between the strongest and weakest channel: white gives 1.0 and is
    // changed by 0.6, while pure yellow (1, 1, 0) gives 0.5 and is changed by 0.3.
    const double dblLightness = (std::max({clr.r, clr.g, clr.b}) + std::min({clr.r, clr.g, clr.b})) / 2.0;
    m_brFlashText.MakeLighter(dblLightness >= 0.99 ? 0.6 : 0.3);
}

void CZaraTextGaugeImpl::SetText(const CString& strText, const CZaraColor& color, BOOL bRedraw)
{
    m_strText = strText;
    if (!color.IsEmpty())
        StoreTextBrush(CZaraBrush(color, 1.0));
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

// Unlike the colour overload, this one replaces the brushes even when the given brush is empty.
void CZaraTextGaugeImpl::SetText(const CString& strText, const CZaraBrush& brush, BOOL bRedraw)
{
    m_strText = strText;
    StoreTextBrush(brush);
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

// Marks the gauge dirty but does not redraw; that is left to the caller.
void CZaraTextGaugeImpl::SetTextBrush(const CZaraBrush& brush)
{
    StoreTextBrush(brush);
    SetDirty(TRUE, FALSE);
}

void CZaraTextGaugeImpl::SetTextFormat(const CZaraTextFormat& textFormat)
{
    m_textFormat = textFormat;
    SetDirty(TRUE, FALSE);
}

void CZaraTextGaugeImpl::CompleteTextFormat()
{
    // The font family decides whether a format is complete. Without one the whole font is replaced
    // and both alignments are overwritten, even if the caller had set them.
    if (!m_textFormat.GetFontFamily().IsEmpty())
        return;
    LOGFONT lf = {};
    if (g_globalData.m_fontRegular.GetSafeHandle() != NULL)
        ::GetObjectW(g_globalData.m_fontRegular.GetSafeHandle(), sizeof(lf), &lf);
    m_textFormat.CreateFromLogFont(lf);
    m_textFormat.SetTextAlignment(2);
    m_textFormat.SetTextVerticalAlignment(2);
}

void CZaraTextGaugeImpl::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags)
{
    CZaraRect r;
    // Empty text returns before BeginStaticDraw, and a failed begin returns before EndStaticDraw,
    // so the two calls stay paired.
    if (m_strText.IsEmpty() || !BeginStaticDraw(pGM, dwFlags, r))
        return;
    CompleteTextFormat();
    const CZaraBrush& brush = m_bFlashPhase ? m_brFlashText : m_brText;
    if (m_dblContentOffset == 0.0) {
        pGM->DrawText(m_strText, r, m_textFormat, brush);
    } else {
        CZaraRect rectText = r;
        if (m_bScrollHorizontal)
            rectText.OffsetRect(-m_dblContentOffset, 0.0);
        else
            rectText.OffsetRect(0.0, -m_dblContentOffset);
        // The format would clip to the shifted rectangle, so its own clipping is switched off and
        // the gauge's rectangle r clips instead. As m_textFormat is a member, the old setting must
        // be put back afterwards.
        const BOOL bClip = m_textFormat.IsClipText();
        m_textFormat.SetClipText(FALSE);
        pGM->SetClipRect(r, CZaraGraphicsManager::CLIP_REPLACE);
        pGM->DrawText(m_strText, rectText, m_textFormat, brush);
        pGM->ReleaseClipArea();
        m_textFormat.SetClipText(bClip);
    }
    EndStaticDraw(pGM, r);
}

// Measures with no width limit, even for a wrapping format, and binds no device context itself.
CZaraSize CZaraTextGaugeImpl::GetDefaultGaugeSize(CZaraGraphicsManager* pGM, const CZaraBaseVisualObject*)
{
    if (pGM == NULL)
        return CZaraSize();
    CompleteTextFormat();
    return pGM->GetTextSize(m_strText, m_textFormat, 0.0, FALSE);
}

CZaraSize CZaraTextGaugeImpl::GetContentSize(CZaraGraphicsManager* pGM)
{
    if (pGM == NULL)
        return CZaraSize();
    double dblWidth = 0.0;
    // Wrapped text has a height only for a known width, so a gauge without width reports an empty
    // size. Unwrapped text is measured with width 0.
    if (m_textFormat.IsWordWrap()) {
        dblWidth = m_rect.Width();
        if (dblWidth <= 0.0)
            return CZaraSize();
    }
    CompleteTextFormat();
    if (pGM->GetType() != CZaraGraphicsManager::TYPE_GDI)
        return pGM->GetTextSize(m_strText, m_textFormat, dblWidth, FALSE);
    // Measuring needs a device context outside painting.
    CClientDC dc(NULL);
    pGM->BindDC(&dc, FALSE);
    const CZaraSize size = pGM->GetTextSize(m_strText, m_textFormat, dblWidth, FALSE);
    // Unbinds before dc goes out of scope and releases the screen's context; otherwise the manager
    // would keep a dead one.
    pGM->BindDC(NULL, FALSE);
    return size;
}
