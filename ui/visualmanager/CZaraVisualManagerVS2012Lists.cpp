// The Visual Studio 2012 look of list and combo items, list controls,
// edits, spin buttons and the calculator: flat control faces, the accent
// for the selected item, the soft accent for hot parts.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookQueries.h"

namespace look_vs2012_lists {

// The text on the soft accent: light on a dark shade, dark on a light one.
COLORREF TextOnSoftAccent(COLORREF clrSoft)
{
    // A single channel of 128 or less makes the shade count as dark. RGB(200, 200, 128) therefore
    // gets the light text, while RGB(200, 200, 129) gets the dark one.
    const BOOL bDark = GetRValue(clrSoft) <= 128 || GetGValue(clrSoft) <= 128 || GetBValue(clrSoft) <= 128;
    return bDark ? RGB(241, 241, 241) : RGB(30, 30, 30);
}

}  // namespace look_vs2012_lists

COLORREF CZaraVisualManagerVS2012::OnFillListBoxItem(CDC* pDC, CZaraListBox* pListBox, int nItem, CRect rect,
                                                     BOOL bIsHighlihted, BOOL bIsSelected)
{
    // The two state flags matter only to the base drawing; in colour mode every item gets the
    // plain control face and the bar text colour.
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManager::OnFillListBoxItem(pDC, pListBox, nItem, rect, bIsHighlihted, bIsSelected);
    pDC->FillRect(rect, &m_brControlFace);
    return g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManagerVS2012::OnFillComboBoxItem(CDC* pDC, CZaraComboBox* pComboBox, int nIndex, CRect rect,
                                                      BOOL bIsHighlihted, BOOL bIsSelected)
{
    if (pDC == nullptr || !IsColorMode() || IsBlue())
        return CZaraVisualManagerXP::OnFillComboBoxItem(pDC, pComboBox, nIndex, rect, bIsHighlihted, bIsSelected);
    if (!bIsHighlihted && !bIsSelected) {
        pDC->FillRect(rect, &m_brControlFace);
        return g_globalData.m_clrBarText;
    }
    // The value -1 survives when the item is highlighted but not selected, as only the selected
    // branch sets a text colour. Whoever calls this has to put in a colour of its own then, as
    // IsComboBoxOwnerDraw does.
    COLORREF clrText = (COLORREF)-1;
    if (bIsSelected) {
        pDC->FillRect(rect, &m_brAccent);
        clrText = RGB(255, 255, 255);
    }
    // The frame follows the fill, which would otherwise cover it. An item that is both selected
    // and highlighted ends up with the accent inside a white frame.
    if (bIsHighlihted)
        pDC->Draw3dRect(rect, RGB(255, 255, 255), RGB(255, 255, 255));
    return clrText;
}

HBRUSH CZaraVisualManagerVS2012::GetListCtrlBackgroundBrush(CZaraListCtrl* pListCtrl)
{
    if (!IsColorMode())
        return CZaraVisualManager2003::GetListCtrlBackgroundBrush(pListCtrl);
    // The handle still belongs to the member brush. The caller may paint with it but must not
    // delete it, and it is valid only as long as that brush keeps it.
    return (HBRUSH)m_brControlFace.GetSafeHandle();
}

COLORREF CZaraVisualManagerVS2012::GetListCtrlTextColor(CZaraListCtrl* pListCtrl)
{
    return IsColorMode() ? g_globalData.m_clrBarText : CZaraVisualManager::GetListCtrlTextColor(pListCtrl);
}

COLORREF CZaraVisualManagerVS2012::GetEditTextColor(CWnd* pEdit)
{
    return IsColorMode() ? g_globalData.m_clrBarText : CZaraVisualManager::GetEditTextColor(pEdit);
}

COLORREF CZaraVisualManagerVS2012::GetEditPromptColor()
{
    return IsColorMode() ? m_clrPromptText : CZaraVisualManager::GetEditPromptColor();
}

COLORREF CZaraVisualManagerVS2012::GetSpinButtonColor(CWnd* pOwner, BOOL bHighlighted)
{
    // GetSpinButtonTextColor makes the same test, so a button's face and its text come from the
    // same look. Change both conditions together.
    if (!IsColorMode() || IsBlue())
        return CZaraVisualManagerXP::GetSpinButtonColor(pOwner, bHighlighted);
    return bHighlighted ? m_clrAccentSoft : m_clrControlFace;
}

COLORREF CZaraVisualManagerVS2012::GetSpinButtonTextColor(CWnd* pOwner, BOOL bHighlighted)
{
    if (!IsColorMode() || IsBlue())
        return CZaraVisualManagerXP::GetSpinButtonTextColor(pOwner, bHighlighted);
    return bHighlighted ? look_vs2012_lists::TextOnSoftAccent(m_clrAccentSoft) : g_globalData.m_clrBarText;
}

BOOL CZaraVisualManagerVS2012::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bIsMem,
                                                       CZaraCalculator* pCalculator)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManager2003::OnDrawCalculatorDisplay(pDC, rect, strText, bIsMem, pCalculator);
    // Only the background and its frame are painted here; the text and the memory flag go no
    // further than the base call. The colour for the text comes from
    // GetCalculatorDisplayTextColor.
    pDC->FillRect(rect, &m_brHighlight);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarShadow);
    return TRUE;
}

COLORREF CZaraVisualManagerVS2012::GetCalculatorDisplayTextColor()
{
    // Outside colour mode and in the blue theme the answer is -1, which is no real colour.
    return IsColorMode() && !IsBlue() ? m_clrAccentStrong : (COLORREF)-1;
}

COLORREF CZaraVisualManagerVS2012::GetCalculatorButtonTextColor(BOOL bIsUserCommand, UINT nCmd)
{
    if (!IsColorMode() || IsBlue())
        return CZaraVisualManager::GetCalculatorButtonTextColor(bIsUserCommand, nCmd);
    // User commands are sorted out first, so their number has no influence on the colour.
    if (bIsUserCommand)
        return RGB(255, 0, 255);
    // Commands 0 and 11 keep the bar text colour; any other number, such as 5, gets the strong
    // accent.
    return nCmd != 0 && nCmd != 11 ? m_clrAccentStrong : g_globalData.m_clrBarText;
}

BOOL CZaraVisualManagerVS2012::IsComboBoxOwnerDraw(CDC* pDC, CZaraComboBox* pComboBox)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManagerVS2010::IsComboBoxOwnerDraw(pDC, pComboBox);
    CWnd* pWnd = pComboBox != nullptr ? zara::look::Ask(zara::LookControls().pfnComboBoxWnd, (CWnd*)nullptr, pComboBox)
                                      : nullptr;
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;  // nothing to paint: the combo box draws itself
    CString strText;
    pWnd->GetWindowText(strText);
    CRect rect;
    pWnd->GetClientRect(rect);
    // The whole closed box is painted as an item, selected while it has the focus.
    const BOOL bFocused = ::GetFocus() == pWnd->GetSafeHwnd();
    // CB_GETCURSEL gives -1 when nothing is selected. The flat drawing of OnFillComboBoxItem does
    // not use the index, but the drawing it falls back to in the blue theme receives it.
    const int nSel = (int)pWnd->SendMessage(CB_GETCURSEL, 0, 0);
    // Focus is passed as both flags. A focused box in the flat themes thus gets the accent fill
    // with a white frame, and one without focus gets the control face.
    COLORREF clrText = OnFillComboBoxItem(pDC, pComboBox, nSel, rect, bFocused, bFocused);
    // The disabled colour is tested first and replaces whatever the fill returned. A returned -1
    // is turned into the bar text colour, since it must not reach SetTextColor.
    if (!pWnd->IsWindowEnabled())
        clrText = m_clrTextDisabled;
    else if (clrText == (COLORREF)-1)
        clrText = g_globalData.m_clrBarText;

    // The rectangle is narrowed only after the fill, which needs the full client area. The text
    // then starts 4 pixels in and keeps clear of a strip on the right as wide as a vertical scroll
    // bar.
    rect.left += 4;
    rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    // WM_GETFONT answers null for a window that uses the system font. The device context then
    // keeps its current font, and there is none to put back at the end.
    CFont* pFont = CFont::FromHandle((HFONT)pWnd->SendMessage(WM_GETFONT, 0, 0));
    CFont* pOldFont = pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
    // Transparent mode keeps the text from painting its own background over the item fill.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(strText, rect, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    // The device context belongs to the caller, so text colour, background mode and font are all
    // put back before returning.
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    return TRUE;
}

COLORREF CZaraVisualManagerVS2012::GetListCtrlShadedColor(CZaraListCtrl* pListCtrl)
{
    // The marked column of a list control.
    if (IsColorMode() && IsDarkTheme())
        return g_globalData.m_clrBarLight;
    return CZaraVisualManagerVS2010::GetListCtrlShadedColor(pListCtrl);
}

void CZaraVisualManagerVS2012::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                                        BOOL bHighlighted, CWnd* pWnd)
{
    // The blue theme leaves only its pressed and highlighted button to the XP drawing; at rest or
    // disabled without those flags it is drawn flat below.
    if (pDC == nullptr || !IsColorMode() || (IsBlue() && (bPressed || bHighlighted))) {
        CZaraVisualManagerXP::OnDrawDateTimeDropButton(pDC, rect, bDisabled, bPressed, bHighlighted, pWnd);
        return;
    }
    int nState = MenuGlyphSet::StateLtGray;
    if (bDisabled) {
        pDC->FillRect(rect, &m_brControlFace);
    } else {
        // The brush and the colour describe the same face and have to change together: the brush
        // paints it, and the colour picks a glyph shade to go with it. Pressed is tested before
        // highlighted and wins when both are set.
        CBrush* pBrush = &m_brControlFace;
        COLORREF clr = m_clrControlFace;
        if (bPressed) {
            pBrush = &m_brHighlightDn;
            clr = m_clrHighlightDn;
        } else if (bHighlighted) {
            pBrush = &m_brAccentSoft;
            clr = m_clrAccentSoft;
        }
        pDC->FillRect(rect, pBrush);
        nState = MenuGlyphSet::StateForColor(clr, TRUE);
    }
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, rect, nState);
}
