/*
 * Draws one word of a tag cloud in the order background box, text, border, so the border stays on
 * top. Margins, fallback colours and the hover underline come from the cloud passed to OnDraw,
 * while focus is asked of m_pOwner. Rectangle and text height have to be set beforehand; a word
 * with a zero-sized rectangle or an empty label paints nothing.
 */
#include "CZaraTagCloudElement.h"

#include "CZaraGraphicsManager.h"
#include "CZaraTagCloud.h"
#include "CZaraTextFormat.h"

namespace {

// All four parts must be 0, so opaque black (alpha 1) counts as a colour of its own.
BOOL IsEmptyWordColor(const CZaraColor& clr) { return clr.r == 0.0 && clr.g == 0.0 && clr.b == 0.0 && clr.a == 0.0; }

}  // namespace

CZaraTagCloudElement::CZaraTagCloudElement(const CString& strLabel, double dblValue, const CZaraColor& clrText,
                                           const CZaraBrush& brBackground, const CZaraColor& clrBorder)
    : m_pOwner(NULL),
      m_dblValue(dblValue),
      m_nFontIndex(-1),
      m_strLabel(strLabel),
      m_clrText(clrText),
      m_brBackground(brBackground),
      m_clrBorder(clrBorder),
      m_dblTextHeight(0.0)
{
}

CZaraTagCloudElement::~CZaraTagCloudElement() {}

BOOL CZaraTagCloudElement::IsFocused() const { return m_pOwner != NULL && m_pOwner->GetFocused() == this; }

void CZaraTagCloudElement::OnDraw(const CZaraTagCloud& cloud, CZaraGraphicsManager* pGM, const CZaraTextFormat& format,
                                  BOOL bPressed, BOOL bHovered)
{
    if (m_rect.Width() == 0.0 || m_rect.Height() == 0.0 || m_strLabel.IsEmpty())
        return;
    const double dblMarginH = cloud.GetHorzMargin();
    const double dblMarginV = cloud.GetVertMargin();
    const BOOL bHasBorder = !IsEmptyWordColor(m_clrBorder);

    // The box follows the text height, not the height of m_rect: with m_rect from 0 to 40, text
    // height 20 and vertical margin 10, the centre is 20 and the box runs from 5 to 35.
    CZaraRect rectBox(m_rect);
    if (!m_brBackground.IsEmpty() || bHasBorder) {
        rectBox.left += dblMarginH / 2.0;
        rectBox.right -= dblMarginH / 2.0;
        const double cy = rectBox.CenterPoint().y;
        rectBox.top = cy - (m_dblTextHeight + dblMarginV) / 2.0;
        rectBox.bottom = rectBox.top + m_dblTextHeight + dblMarginV;
    }
    if (!m_brBackground.IsEmpty())
        pGM->FillRectangle(rectBox, m_brBackground);

    CZaraRect rectText(m_rect);
    rectText.DeflateRect(CZaraSize(dblMarginH, dblMarginV));
    const BOOL bHighlighted = bPressed || bHovered || IsFocused();
    CZaraColor clr = bHighlighted ? m_clrTextHighlighted : m_clrText;
    // A word without a highlight colour takes the cloud's highlight colour, not its own normal
    // one.
    if (IsEmptyWordColor(clr))
        clr = bHighlighted ? cloud.GetHighlightedTextColor() : cloud.GetTextColor();
    const CZaraBrush brText(clr, 1.0);
    if (cloud.IsUnderlineHovered() && bHovered) {
        // The toggle works on a copy because the format is const; a font that is already
        // underlined loses its line on hover.
        CZaraTextFormat formatHovered(format);
        formatHovered.SetUnderline(!format.IsUnderline());
        pGM->DrawText(m_strLabel, rectText, formatHovered, brText);
    } else {
        pGM->DrawText(m_strLabel, rectText, format, brText);
    }

    if (bHasBorder)
        pGM->DrawRectangle(rectBox, CZaraBrush(m_clrBorder, 1.0), 1.0, NULL);
}
