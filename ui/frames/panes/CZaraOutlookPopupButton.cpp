/*
 * Paints a small button in its owner's window: the visual manager fills the rectangle and returns
 * the colour for the glyph or, without a glyph, for the upward label.
 */
#include "CZaraOutlookPopupButton.h"

#include "CZaraGlobalUtils.h"
#include "CZaraOutlookWnd.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"

void CZaraOutlookPopupButton::Draw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    const COLORREF clr = CZaraVisualManager::GetInstance()->OnFillOutlookBarButton(
        pDC, m_rect, m_bIsPressed && m_bIsHighlighted, m_bIsHighlighted, m_bLookFlag);
    if (m_nGlyph >= 0) {
        MenuGlyphSet::Draw(pDC, m_nGlyph, m_rect, MenuGlyphSet::StateForColor(clr, FALSE));
        return;
    }
    if (m_strText.IsEmpty() || m_pOwner == nullptr)
        return;
    // Upwards along the button, centred both ways.
    CFont* pOldFont = pDC->SelectObject(&m_pOwner->GetVerticalFont());
    const COLORREF clrOld = pDC->SetTextColor(clr);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const CSize sizeText = pDC->GetTextExtent(m_strText);
    CRect rect = m_rect;
    rect.DeflateRect(0, DpiScaleValue(2));
    rect.left += (rect.Width() - sizeText.cy + 1) / 2;
    rect.top = rect.bottom;
    // The text starts at the bottom and runs up. With a height of 100 and a text 60 long, the
    // start rises by (100 - 60 + 1) / 2 = 20; a longer text keeps its start at the bottom.
    if (sizeText.cx < m_rect.Height())
        rect.top -= (m_rect.Height() - sizeText.cx + 1) / 2;
    rect.bottom = m_rect.top;
    pDC->DrawText(m_strText, rect, DT_SINGLELINE | DT_NOCLIP);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
}
