/*
 * Keeps an on/off state, draws it as a body with a label and a thumb, and changes it from clicks,
 * keys or the accessible default action. A state change flips m_bOn first, then repaints, and only
 * then reports the click through CZaraGaugeImpl, stopping if the repaint destroyed the object.
 * OnDraw works out the geometry once and hands it to the virtual OnDrawBody, OnDrawLabel and
 * OnDrawThumb, which pick brushes and images from the shared members. While the switch is disabled
 * those members hold dimmed colors for the length of one OnDraw call.
 */
#include "CZaraSwitchImpl.h"

#include <algorithm>

#include "CZaraAliveCheck.h"
#include "CZaraEllipse.h"
#include "CZaraGlobalData.h"
#include "CZaraGraphicsManager.h"
#include "CZaraRoundedRect.h"
#include "CZaraSwitchCtrl.h"

IMPLEMENT_DYNCREATE(CZaraSwitchImpl, CZaraStaticGaugeImpl)

namespace {

// Child id 0 is CHILDID_SELF. The switch has no accessible children, so the query methods answer
// S_FALSE for any other id.
BOOL IsSelf(const VARIANT& varChild) { return varChild.vt == VT_I4 && varChild.lVal == 0; }

void Shrink(CZaraRect& rect, double d) { rect.DeflateRect(CZaraSize(d, d)); }

// The body, thumb and label brushes at 40 % of their opacity while the
// switch is disabled; the focus rectangle keeps its full strength.
void DimBrushes(ZaraKnobColors& colors)
{
    CZaraBrush* brushes[] = {&colors.m_brBodyOutline, &colors.m_brBodyFill, &colors.m_brThumbOutline,
                             &colors.m_brThumbFill,   &colors.m_brOnFill,   &colors.m_brOffFill,
                             &colors.m_brOnLabel,     &colors.m_brOffLabel};
    for (CZaraBrush* pBrush : brushes)
        pBrush->SetOpacity(pBrush->GetOpacity() * 0.4);
}

}  // namespace

CZaraSwitchImpl::CZaraSwitchImpl(CZaraVisualContainer* pParent)
    : CZaraStaticGaugeImpl(pParent),
      m_bOn(FALSE),
      m_nStyle(StyleInsetRect),
      m_bDrawLabel(FALSE),
      m_bShowFocus(FALSE),
      m_strLabelOn(L"On"),
      m_strLabelOff(L"Off"),
      m_bStretchImages(TRUE),
      m_bThumbHiddenOn(FALSE),
      m_bThumbHiddenOff(FALSE)
{
    LOGFONT lf = {};
    // Without a global regular font lf stays zeroed, and the text format is then created from that
    // empty description.
    if (g_globalData.m_fontRegular.GetSafeHandle() != NULL)
        g_globalData.m_fontRegular.GetLogFont(&lf);
    m_textFormat.CreateFromLogFont(lf);
    m_textFormat.SetTextAlignment(2);
    m_textFormat.SetTextVerticalAlignment(2);
    m_strokeStyleFocus.SetDashStyle(1, 0.0f);
    // FireClickEvent and OnKeyboardDown change the state only while the object is interactive, so
    // this has to be on for the switch to work by default.
    SetInteractive(TRUE);
    m_nDrawFlags = 2;
}

// ---- accessibility

HRESULT CZaraSwitchImpl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    // The explicit name wins, then the tooltip, then a fixed word, so a screen reader gets a name
    // even for a switch with no texts set.
    CString strName = m_strName.IsEmpty() ? m_strToolTip : m_strName;
    if (strName.IsEmpty())
        strName = L"Switch";
    *pszName = strName.AllocSysString();
    return S_OK;
}

HRESULT CZaraSwitchImpl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == NULL)
        return E_INVALIDARG;
    // The value is the label of the current state, reported even when m_bDrawLabel is off and
    // nothing is written on the body. An empty label counts as no value.
    const CString& strLabel = m_bOn ? m_strLabelOn : m_strLabelOff;
    if (!IsSelf(varChild) || strLabel.IsEmpty())
        return S_FALSE;
    *pszValue = strLabel.AllocSysString();
    return S_OK;
}

HRESULT CZaraSwitchImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_CHECKBUTTON;
    return S_OK;
}

HRESULT CZaraSwitchImpl::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    long nState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (m_bOn)
        nState |= STATE_SYSTEM_CHECKED;
    // Selection simply follows the keyboard focus; the on state is told apart by the checked bit
    // alone.
    if (HasFocus())
        nState |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    pvarState->vt = VT_I4;
    pvarState->lVal = nState;
    return S_OK;
}

HRESULT CZaraSwitchImpl::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == NULL)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    *pszDefaultAction = CString(L"Toggle").AllocSysString();
    return S_OK;
}

HRESULT CZaraSwitchImpl::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    // No mouse position is involved, so (-1, -1) is passed, as it is for a change made by the
    // keyboard. The result is S_OK even if Toggle finds the switch not interactive and leaves it
    // as it was.
    Toggle(CZaraPoint(-1.0, -1.0, 0.0));
    return S_OK;
}

// ---- state

BOOL CZaraSwitchImpl::HasFocus()
{
    // The downcast gives NULL for an owner of another class, so a switch hosted elsewhere, such as
    // inside a larger view, never reports the focus nor draws its focus rectangle.
    CZaraSwitchCtrl* pCtrl = DYNAMIC_DOWNCAST(CZaraSwitchCtrl, GetOwner());
    return pCtrl != NULL && pCtrl->GetSafeHwnd() != NULL && pCtrl->HasFocus();
}

void CZaraSwitchImpl::Toggle(const CZaraPoint& pt)
{
    // The test is needed here as well: FireClickEvent skips only the flip when the switch is not
    // interactive and would still pass the click on to the base class.
    if (IsInteractive())
        FireClickEvent(pt);
}

void CZaraSwitchImpl::FireClickEvent(const CZaraPoint& pt)
{
    if (IsInteractive()) {
        // Flipped before the click is reported, so that a handler reading m_bOn finds the new
        // state.
        m_bOn = !m_bOn;
        // The repaint is made at once and may close the view.
        CZaraAliveCheck alive(m_lifeline);
        // After this call the object may no longer exist. The check lives on the stack and can
        // still be asked, but no member may be touched once it says gone, and the click then goes
        // unreported.
        SetDirty(TRUE, TRUE);
        if (alive.IsGone())
            return;
    }
    CZaraGaugeImpl::FireClickEvent(pt);
}

BOOL CZaraSwitchImpl::OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!IsInteractive())
        return CZaraStaticGaugeImpl::OnKeyboardDown(nChar, nRepCnt, nFlags);
    // Measured on the whole rectangle. A square is neither wide nor tall, so there the arrow keys
    // do nothing and only the space bar works.
    const BOOL bWide = m_rect.Width() > m_rect.Height();
    const BOOL bTall = m_rect.Height() > m_rect.Width();
    BOOL bOn = m_bOn;
    switch (nChar) {
    case VK_SPACE:
        bOn = !bOn;
        break;
    case VK_LEFT:
    case VK_RIGHT:
        // Arrows choose a state instead of toggling, in the direction the thumb moves. On a 50 by
        // 20 switch Right means on and Left means off, while Up and Down are ignored; on a tall
        // one Down means on, where OnDraw puts the thumb at the bottom.
        if (bWide)
            bOn = nChar == VK_RIGHT;
        break;
    case VK_UP:
    case VK_DOWN:
        if (bTall)
            bOn = nChar == VK_DOWN;
        break;
    default:
        break;
    }
    // Covers both foreign keys and an arrow towards the state already set, such as Right on a
    // switch that is on; the base class may still use the key.
    if (bOn == m_bOn)
        return CZaraStaticGaugeImpl::OnKeyboardDown(nChar, nRepCnt, nFlags);
    m_bOn = bOn;
    CZaraAliveCheck alive(m_lifeline);
    SetDirty(TRUE, TRUE);
    // Handled: a switch whose repaint closed the view takes the key with it.
    if (alive.IsGone())
        return TRUE;
    // Goes straight to the base version, because this class's own FireClickEvent would flip m_bOn
    // a second time and undo the key.
    CZaraGaugeImpl::FireClickEvent(CZaraPoint(-1.0, -1.0, 0.0));
    return TRUE;
}

void CZaraSwitchImpl::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraStaticGaugeImpl::CopyFrom(src);
    // A source of another class contributes only what the base class copies. The const_cast is
    // there because the MFC macro takes a non-const pointer; the source is only read. New settings
    // have to be added to the list below by hand. The focus stroke is left out, as the constructor
    // sets it alike for each switch.
    const CZaraSwitchImpl* pSrc = DYNAMIC_DOWNCAST(CZaraSwitchImpl, const_cast<CZaraBaseVisualObject*>(&src));
    if (pSrc == NULL || pSrc == this)
        return;
    m_colors = pSrc->m_colors;
    m_bOn = pSrc->m_bOn;
    m_nStyle = pSrc->m_nStyle;
    m_bDrawLabel = pSrc->m_bDrawLabel;
    m_strLabelOn = pSrc->m_strLabelOn;
    m_strLabelOff = pSrc->m_strLabelOff;
    m_textFormat = pSrc->m_textFormat;
    m_bShowFocus = pSrc->m_bShowFocus;
    m_imageOn = pSrc->m_imageOn;
    m_imageOff = pSrc->m_imageOff;
    m_imageThumb = pSrc->m_imageThumb;
    m_bStretchImages = pSrc->m_bStretchImages;
    m_bThumbHiddenOn = pSrc->m_bThumbHiddenOn;
    m_bThumbHiddenOff = pSrc->m_bThumbHiddenOff;
}

void CZaraSwitchImpl::OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld)
{
    CZaraStaticGaugeImpl::OnScaleRatioChanged(sizeScaleRatioOld);
    m_textFormat.Scale(GetDrawRatio());
    SetDirty(TRUE, FALSE);
}

void CZaraSwitchImpl::OnChangeVisualManager()
{
    // Colors that do not follow the visual manager were chosen for this switch and survive a theme
    // change.
    if (!m_colors.IsFollowVisualManager())
        return;
    // The second argument tells a tall switch (1) from a wide or square one (0), so it is worked
    // out again from the present rectangle.
    m_colors = CZaraSwitchColors(TRUE, m_rect.Height() > m_rect.Width() ? 1 : 0);
    CZaraAliveCheck alive(m_lifeline);
    SetDirty(TRUE, TRUE);
    if (alive.IsAlive())
        Redraw();
}

CZaraSize CZaraSwitchImpl::GetDefaultGaugeSize(CZaraGraphicsManager* pGM, const CZaraBaseVisualObject*)
{
    if (!m_bDrawLabel || pGM == NULL)
        return CZaraSize(50.0, 20.0);
    // Both labels are measured, not just the visible one, so the default size does not change when
    // the switch is toggled. With On at 20 by 12 and Off at 24 by 12 the result is 36 by 15.
    const CZaraSize sizeOn = pGM->GetTextSize(m_strLabelOn, m_textFormat, 0.0, FALSE);
    const CZaraSize sizeOff = pGM->GetTextSize(m_strLabelOff, m_textFormat, 0.0, FALSE);
    return CZaraSize(1.5 * std::max(sizeOn.cx, sizeOff.cx), 1.25 * std::max(sizeOn.cy, sizeOff.cy));
}

// ---- drawing

void CZaraSwitchImpl::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags)
{
    if (pGM == NULL || m_rect.Width() == 0.0 || m_rect.Height() == 0.0 || !IsVisible() || !IsDrawPass(dwFlags))
        return;
    const BOOL bFocus = m_bShowFocus && HasFocus();
    CZaraRect r = m_rect;
    // Depends on the m_bShowFocus setting and not on bFocus, so the body keeps its size when the
    // focus comes and goes; the wider gap leaves room for the focus rectangle.
    Shrink(r, m_bShowFocus ? 2.0 : 0.5);

    const CZaraImage& imageBody = m_bOn ? m_imageOn : m_imageOff;
    // An unstretched image that is smaller than the body pulls the body in around it, centered, so
    // that the thumb and label are placed on the image. With a width of 60 and an image of 40,
    // left moves in by 10 and right becomes left + 40.
    if (!m_bStretchImages && !imageBody.IsEmpty()) {
        const CZaraSize sizeImage = pGM->GetImageSize(imageBody);
        if (r.Width() > sizeImage.cx) {
            r.left += (r.Width() - sizeImage.cx) / 2.0;
            r.right = r.left + sizeImage.cx;
        }
        if (r.Height() > sizeImage.cy) {
            r.top += (r.Height() - sizeImage.cy) / 2.0;
            r.bottom = r.top + sizeImage.cy;
        }
    }

    const BOOL bHorizontal = r.Height() <= r.Width();
    const double d = bHorizontal ? r.Height() : r.Width();
    // Capsule thumbs are as long as the short side, which makes them circles; others take two
    // thirds of it. For a short side of 18 that is 18 with a unit of 3, or 12 with a unit of 2.
    // The unit never falls below 2.
    const double dblThumbSize = m_nStyle == StyleCapsule || m_nStyle == StyleCapsuleInset ? d : d * 2.0 / 3.0;
    const double dblUnit = std::max(dblThumbSize / 6.0, 2.0);
    CZaraRect rectThumb = r;
    CZaraRect rectLabel = r;
    Shrink(rectLabel, dblUnit);
    if (bHorizontal) {
        // The thumb takes the right or bottom end for on, the left or top end for off. The label
        // keeps the remaining length, its edge 1 away from the thumb.
        if (m_bOn) {
            rectThumb.left = r.right - dblThumbSize;
            rectLabel.right = rectThumb.left - 1.0;
        } else {
            rectThumb.right = r.left + dblThumbSize;
            rectLabel.left = rectThumb.right + 1.0;
        }
    } else if (m_bOn) {
        rectThumb.top = r.bottom - dblThumbSize;
        rectLabel.bottom = rectThumb.top - 1.0;
    } else {
        rectThumb.bottom = r.top + dblThumbSize;
        rectLabel.top = rectThumb.bottom + 1.0;
    }

    const BOOL bDim = !IsEnabled();
    // DimBrushes multiplies the opacities in m_colors itself, since the drawing methods read them
    // there. Without the copy and the restore at the end, each repaint of a disabled switch would
    // fade further: 0.4, then 0.16. Do not add a return in between.
    const CZaraSwitchColors colorsSaved = m_colors;
    if (bDim)
        DimBrushes(m_colors);

    OnDrawBody(pGM, r, dblUnit, dblThumbSize);
    if (m_bDrawLabel) {
        // Set at each draw because the orientation depends on the current rectangle; a vertical
        // switch has its text turned by 90 degrees.
        m_textFormat.SetDrawingAngle(bHorizontal ? 0.0 : 90.0);
        Shrink(rectLabel, 1.0);
        if (bHorizontal)
            rectLabel.bottom -= 1.0;
        else
            rectLabel.right -= 1.0;
        OnDrawLabel(pGM, rectLabel);
    }
    if (!(m_bOn ? m_bThumbHiddenOn : m_bThumbHiddenOff))
        OnDrawThumb(pGM, rectThumb, dblUnit * 1.5);
    if (bFocus) {
        // Uses the full rectangle, not the shrunken body, so the dashed frame runs outside the
        // body.
        CZaraRect rectFocus = m_rect;
        Shrink(rectFocus, 0.1);
        pGM->DrawRectangle(rectFocus, m_colors.m_brFocus, 1.0, &m_strokeStyleFocus);
    }
    if (bDim)
        m_colors = colorsSaved;
}

void CZaraSwitchImpl::DrawImageInRect(CZaraGraphicsManager* pGM, const CZaraImage& image, const CZaraRect& rect)
{
    if (m_bStretchImages) {
        // Images have no brush for DimBrushes to change, so a disabled switch fades them through
        // GetImageOpacity instead.
        pGM->DrawImage(image, rect.TopLeft(), rect.Size(), GetImageOpacity(), 1, CZaraRect());
        return;
    }
    const CZaraSize size = pGM->GetImageSize(image);
    // Centers a smaller image and pins a larger one to the left or top edge: a width of 40 with an
    // image of 60 would give -10, which becomes 0.
    const double dx = std::max(0.0, (rect.Width() - size.cx) / 2.0);
    const double dy = std::max(0.0, (rect.Height() - size.cy) / 2.0);
    pGM->DrawImage(image, CZaraPoint(rect.left + dx, rect.top + dy), CZaraSize(), GetImageOpacity(), 1, CZaraRect());
}

void CZaraSwitchImpl::OnDrawBody(CZaraGraphicsManager* pGM, const CZaraRect& rect, double dblUnit,
                                 double dblThumbSize)
{
    const CZaraBrush& brState = m_bOn ? m_colors.m_brOnFill : m_colors.m_brOffFill;
    const CZaraImage& image = m_bOn ? m_imageOn : m_imageOff;
    CZaraRect r = rect;
    double dblRadius = 0.0;
    switch (m_nStyle) {
    case StyleInsetRect:
        // In each style a state image stands in for the whole body, fill and outline included;
        // styles differ only in how far the rectangle is shrunk first.
        if (!image.IsEmpty()) {
            DrawImageInRect(pGM, image, r);
            return;
        }
        pGM->FillRectangle(r, m_colors.m_brBodyFill);
        pGM->DrawRectangle(r, m_colors.m_brBodyOutline, 1.0, NULL);
        // The state color covers only the inner part, so the body fill remains visible as a frame
        // around it.
        Shrink(r, dblUnit);
        pGM->FillRectangle(r, brState);
        return;
    case StyleRect:
        Shrink(r, 1.5 * dblUnit);
        if (!image.IsEmpty()) {
            DrawImageInRect(pGM, image, r);
            return;
        }
        pGM->FillRectangle(r, brState);
        pGM->DrawRectangle(r, m_colors.m_brBodyOutline, 1.0, NULL);
        return;
    case StyleRounded:
        dblRadius = 2.0 * dblUnit;
        break;
    case StyleRoundedInset:
        Shrink(r, 1.5 * dblUnit);
        dblRadius = 1.5 * dblUnit;
        break;
    case StyleCapsule:
        // Half the short side, which rounds the ends into half circles.
        dblRadius = dblThumbSize / 2.0;
        break;
    case StyleCapsuleInset:
        Shrink(r, dblUnit);
        dblRadius = dblThumbSize / 4.0;
        break;
    default:
        break;
    }
    if (!image.IsEmpty()) {
        DrawImageInRect(pGM, image, r);
        return;
    }
    // An unknown style number arrives here with radius 0 and gets square corners; OnDrawThumb
    // likewise falls back to a rectangle.
    const CZaraRoundedRect rounded(r, dblRadius, dblRadius);
    pGM->FillRoundedRectangle(rounded, brState);
    pGM->DrawRoundedRectangle(rounded, m_colors.m_brBodyOutline, 1.0, NULL);
}

void CZaraSwitchImpl::OnDrawLabel(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    pGM->DrawText(m_bOn ? m_strLabelOn : m_strLabelOff, rect, m_textFormat,
                  m_bOn ? m_colors.m_brOnLabel : m_colors.m_brOffLabel);
}

void CZaraSwitchImpl::OnDrawThumb(CZaraGraphicsManager* pGM, const CZaraRect& rect, double dblRadius)
{
    if (!m_imageThumb.IsEmpty()) {
        DrawImageInRect(pGM, m_imageThumb, rect);
        return;
    }
    switch (m_nStyle) {
    case StyleRounded:
    case StyleRoundedInset: {
        const CZaraRoundedRect rounded(rect, dblRadius, dblRadius);
        pGM->FillRoundedRectangle(rounded, m_colors.m_brThumbFill);
        pGM->DrawRoundedRectangle(rounded, m_colors.m_brThumbOutline, 1.0, NULL);
        break;
    }
    case StyleCapsule:
    case StyleCapsuleInset: {
        // For these styles OnDraw makes the thumb rectangle as long as it is thick, so the ellipse
        // comes out as a circle.
        const CZaraEllipse ellipse(rect);
        pGM->FillEllipse(ellipse, m_colors.m_brThumbFill);
        pGM->DrawEllipse(ellipse, m_colors.m_brThumbOutline, 1.0, NULL);
        break;
    }
    default:
        pGM->FillRectangle(rect, m_colors.m_brThumbFill);
        pGM->DrawRectangle(rect, m_colors.m_brThumbOutline, 1.0, NULL);
        break;
    }
}
