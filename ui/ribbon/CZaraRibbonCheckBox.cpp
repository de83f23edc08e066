/*
 * Measures and draws a check glyph with its text beside it, and the radio variant of the same.
 * OnDraw lays out glyph and text and hands the glyph to a virtual method, so the radio button only
 * replaces the glyph calls and the accessible role. In lists, OnDrawOnList does the same with an
 * image column of given width, while ordinary menu items are left to the base button.
 */
#include "CZaraRibbonCheckBox.h"

#include "CZaraDrawManager.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CZaraRibbonCheckBox, CZaraRibbonButton)
IMPLEMENT_DYNCREATE(CZaraRibbonRadioButton, CZaraRibbonCheckBox)

namespace {

const CSize kCheckMargin(2, 3);

}  // namespace

CZaraRibbonCheckBox::CZaraRibbonCheckBox() = default;

CZaraRibbonCheckBox::~CZaraRibbonCheckBox() = default;

BOOL CZaraRibbonCheckBox::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    if (!CZaraRibbonButton::FillAccessibleData(pParent, data))
        return FALSE;
    data.m_nRole = ROLE_SYSTEM_CHECKBUTTON;
    data.m_strDefaultAction = IsChecked() ? L"Uncheck" : L"Check";
    return TRUE;
}

// All three size queries end here, so the element has one size. A 13 by 13 glyph with text 60 by
// 15 gives 13 + 60 + 2 + 10 = 85 wide and 15 + 2 * 3 = 21 high, before m_sizeExtra is added.
CSize CZaraRibbonCheckBox::GetIntermediateSize(CDC* /*pDC*/)
{
    m_szMargin = kCheckMargin;
    const CSize sizeGlyph = CZaraVisualManager::GetInstance()->GetCheckRadioDefaultSize();
    const CSize sizeText = GetTextSize();
    return CSize(sizeGlyph.cx + sizeText.cx + m_szMargin.cx + 10,
                 std::max(sizeText.cy, sizeGlyph.cy) + 2 * m_szMargin.cy) +
           m_sizeExtra;
}

BOOL CZaraRibbonCheckBox::IsGlyphActive() const
{
    return (IsHighlighted() || IsFocused()) && !IsDisabled();
}

void CZaraRibbonCheckBox::DrawCheckGlyph(CDC* pDC, CRect rect)
{
    const BOOL bActive = IsGlyphActive();
    const BOOL bPressed = IsPressed() && bActive;
    // A check value of 2 is passed on as its own state and wins over pressing. Otherwise an active
    // press already shows the checked glyph, even while the button is still unchecked.
    const int nState = IsChecked() == 2 ? 2 : (IsChecked() != 0 || bPressed ? 1 : 0);
    CZaraVisualManager::GetInstance()->OnDrawCheckBoxEx(pDC, rect, nState, bActive, bPressed, !IsDisabled());
}

void CZaraRibbonCheckBox::DrawCheckGlyphOnList(CDC* pDC, CRect rect, BOOL bIsSelected, BOOL bHighlighted)
{
    CZaraVisualManager::GetInstance()->OnDrawRibbonCheckBoxOnList(pDC, this, rect, bIsSelected, bHighlighted);
}

void CZaraRibbonCheckBox::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    if (m_bIsMenuItemStyle && !m_bQuickAccessMode && !m_bIsLargeImage && (!m_bIsSearchResult || m_bSearchMenuStyle)) {
        CZaraRibbonButton::OnDraw(pDC);
        return;
    }
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const CSize sizeGlyph = pLook->GetCheckRadioDefaultSize();
    CRect rectGlyph = m_rect;
    rectGlyph.DeflateRect(kCheckMargin);
    rectGlyph.left++;
    rectGlyph.right = rectGlyph.left + sizeGlyph.cx;
    rectGlyph.top = rectGlyph.CenterPoint().y - sizeGlyph.cx / 2;
    rectGlyph.bottom = rectGlyph.top + sizeGlyph.cy;
    DrawCheckGlyph(pDC, rectGlyph);

    const BOOL bDisabled = IsDisabled();
    COLORREF clrOld = (COLORREF)-1;
    if (bDisabled) {
        const COLORREF clr = m_bQuickAccessMode ? pLook->GetRibbonButtonTextColorDisabled(TRUE)
                                                : pLook->GetRibbonGalleryTextColorDisabled(TRUE);
        // A colour of -1 means the look has none to offer, so the DC keeps its own. clrOld then
        // stays -1 as well, which tells the end of the method that there is nothing to restore.
        if (clr != (COLORREF)-1)
            clrOld = pDC->SetTextColor(clr);
    }
    CRect rectText = m_rect;
    rectText.left = rectGlyph.right + 4;
    COLORREF clrText = (COLORREF)-1;
    if (bDisabled && CZaraToolBarImages::IsDrawOnGlass())
        clrText = m_bQuickAccessMode ? pLook->GetRibbonButtonTextColorDisabled(TRUE)
                                     : pLook->GetToolbarDisabledTextColor();
    DoDrawText(pDC, m_strText, rectText, DT_SINGLELINE | DT_VCENTER, clrText);
    if (IsFocused()) {
        CRect rectFocus = rectText;
        // The text starts 4 pixels after the glyph, so moving the frame 2 to the left leaves it
        // midway between the two.
        rectFocus.OffsetRect(-2, 0);
        rectFocus.DeflateRect(0, 2);
        if (CZaraToolBarImages::IsDrawOnGlass()) {
            CZaraDrawManager dm(*pDC);
            dm.DrawDottedRect(rectFocus, RGB(127, 127, 127));
        } else {
            pDC->DrawFocusRect(rectFocus);
        }
    }
    if (clrOld != (COLORREF)-1)
        pDC->SetTextColor(clrOld);
}

void CZaraRibbonCheckBox::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                                       BOOL bHighlighted)
{
    // The disabled flag is cleared while the row is drawn, so the glyph call sees an enabled
    // element, and is put back at the end. An early return added in between would leave the
    // element enabled.
    const BOOL bDisabled = m_bIsDisabled;
    m_bIsDisabled = FALSE;
    // The glyph is a square centred in the image column.
    const int nSide = std::min(nTextOffset, rect.Height());
    // With a column of 24 and a row 20 high the side is 20, and the square moves 2 to the right
    // and 0 down.
    CRect rectGlyph(rect.left, rect.top, rect.left + nSide, rect.top + nSide);
    rectGlyph.OffsetRect((nTextOffset - nSide) / 2, (rect.Height() - nSide) / 2);
    DrawCheckGlyphOnList(pDC, rectGlyph, bIsSelected, bHighlighted);
    CRect rectText = rect;
    rectText.left += nTextOffset;
    rectText.DeflateRect(3, 0);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    m_bIsDisabled = bDisabled;
}

// ---- the radio button

CZaraRibbonRadioButton::CZaraRibbonRadioButton() = default;

CZaraRibbonRadioButton::~CZaraRibbonRadioButton() = default;

BOOL CZaraRibbonRadioButton::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    if (!CZaraRibbonCheckBox::FillAccessibleData(pParent, data))
        return FALSE;
    // Must follow the base call, which sets the check-box role; the default action it chose is
    // kept.
    data.m_nRole = ROLE_SYSTEM_RADIOBUTTON;
    return TRUE;
}

void CZaraRibbonRadioButton::DrawCheckGlyph(CDC* pDC, CRect rect)
{
    const BOOL bActive = IsGlyphActive();
    const BOOL bPressed = IsPressed() && bActive;
    // There is no third state here: a check value of 2 draws as a filled radio button.
    CZaraVisualManager::GetInstance()->OnDrawRadioButton(pDC, rect, IsChecked() != 0 || bPressed, bActive, bPressed,
                                                         !IsDisabled());
}

void CZaraRibbonRadioButton::DrawCheckGlyphOnList(CDC* pDC, CRect rect, BOOL bIsSelected, BOOL bHighlighted)
{
    CZaraVisualManager::GetInstance()->OnDrawRibbonRadioButtonOnList(pDC, this, rect, bIsSelected, bHighlighted);
}
