// The Visual Studio 2012 look of selected list items, edit backgrounds and
// captions, toolbar edits, clear buttons, calendars and calculator buttons.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "ZaraLookCalendarColors.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"

// Fills list items, edit captions, clear buttons and calculator buttons, and supplies colours for
// edits and calendars. Outside colour mode the call goes on to an older look; list items,
// captions, calendars and calculator buttons do the same under the blue theme, while the edit and
// clear button methods test colour mode alone. A text colour of -1 from the list item method means
// that no special colour was chosen. Brushes handed out stay owned by the look, so callers must
// not delete them.
COLORREF CZaraVisualManagerVS2012::OnFillListBoxSelectedItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect,
                                                             BOOL bFocused, BOOL bIsSelected)
{
    if (!IsColorMode() || IsBlue())
        return CZaraVisualManagerXP::OnFillListBoxSelectedItem(pDC, pListBox, nItem, rect, bFocused, bIsSelected);
    if (pDC == nullptr)
        return (COLORREF)-1;
    // A disabled item keeps the face, framed in the highlight colour.
    const BOOL bDisabledItem =
        pListBox != nullptr && !zara::look::Ask(zara::LookControls().pfnIsListBoxItemEnabled, TRUE, pListBox, nItem);
    // A disabled item that is neither focused nor selected passes this test and the two below, so
    // nothing is painted and -1 is returned.
    if (bDisabledItem && (bFocused || bIsSelected)) {
        pDC->FillSolidRect(rect, g_globalData.m_clrBarFace);
        pDC->Draw3dRect(rect, m_clrHighlight, m_clrHighlight);
        return (COLORREF)-1;
    }
    // Selection wins over focus: an item with both gets the accent fill and white text, while
    // focus alone gives the highlight fill and leaves the text colour at -1.
    if (bIsSelected) {
        pDC->FillRect(rect, &m_brAccent);
        return RGB(255, 255, 255);
    }
    if (bFocused)
        pDC->FillRect(rect, &m_brHighlight);
    return (COLORREF)-1;
}

COLORREF CZaraVisualManagerVS2012::OnFillEditListCaption(CDC* pDC, CZaraEditListBox* pEditList, CRect rect)
{
    if (!IsColorMode() || IsBlue())
        return CZaraVisualManagerVS2010::OnFillEditListCaption(pDC, pEditList, rect);
    // The text colour is returned even without a device context; only the painting is skipped.
    if (pDC != nullptr) {
        pDC->FillRect(rect, &m_brControlFace);
        const COLORREF clrFrame = MenuSeparatorColor();
        pDC->Draw3dRect(rect, clrFrame, clrFrame);
    }
    return g_globalData.m_clrBarText;
}

CBrush* CZaraVisualManagerVS2012::GetEditBackgroundBrush(CWnd* pEdit)
{
    if (!IsColorMode())
        return CZaraVisualManagerVS2010::GetEditBackgroundBrush(pEdit);
    // An edit that is enabled and writable gets the control face, as does a null pointer or an
    // edit without a window. A disabled or read-only edit takes its parent's dialog background
    // instead. The handle must be checked first, because the enabled and style queries need a real
    // window.
    if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr ||
        (pEdit->IsWindowEnabled() && (pEdit->GetStyle() & ES_READONLY) == 0))
        return &m_brControlFace;
    return GetDialogBackgroundBrush(pEdit->GetParent());
}

HBRUSH CZaraVisualManagerVS2012::GetToolbarEditColors(CZaraToolbarButton* pButton, COLORREF& clrText,
                                                      COLORREF& clrBk)
{
    if (!IsColorMode())
        return CZaraVisualManagerVS2010::GetToolbarEditColors(pButton, clrText, clrBk);
    if (pButton != nullptr && (ZaraLookState::ButtonStyle(pButton) & ZaraLookState::kButtonDisabled) != 0) {
        clrText = m_clrTextDisabled;
        clrBk = g_globalData.m_clrBarText;
        return (HBRUSH)g_globalData.m_brBarFace.GetSafeHandle();
    }
    clrText = g_globalData.m_clrBarText;
    clrBk = m_clrEditArea;
    return (HBRUSH)m_brBarBackground.GetSafeHandle();
}

void CZaraVisualManagerVS2012::OnDrawEditClearButton(CDC* pDC, CWnd* pButton, CRect rect)
{
    if (!IsColorMode()) {
        CZaraVisualManagerXP::OnDrawEditClearButton(pDC, pButton, rect);
        return;
    }
    if (pDC == nullptr)
        return;
    CZaraDrawManager dm(*pDC);
    // Hot is tested before pushed, so a button still held down after the mouse has left it is
    // drawn as at rest.
    if (!zara::look::IsClearButtonHot(pButton)) {
        dm.DrawRect(rect, g_globalData.m_clrBarFace, (COLORREF)-1);
        return;
    }
    OnFillHighlightedArea(pDC, rect, zara::look::IsClearButtonPushed(pButton) ? &m_brHighlightDn : &m_brHighlight,
                          nullptr);
    // The outline comes after the fill, which would otherwise cover it.
    dm.DrawRect(rect, (COLORREF)-1, m_clrMenuItemBorder);
}

void CZaraVisualManagerVS2012::GetCalendarColors(CWnd* pCalendar, ZaraCalendarColors& colors)
{
    if (!IsColorMode() || IsBlue()) {
        CZaraVisualManagerVS2010::GetCalendarColors(pCalendar, colors);
        return;
    }
    const CZaraGlobalData& g = g_globalData;
    const COLORREF clrSoft = m_clrAccentSoft;
    // One channel at 128 or below is enough to count as dark: RGB(200, 200, 100) gets white text
    // because of its blue, while RGB(129, 129, 129) gets black.
    const BOOL bDarkSoft = GetRValue(clrSoft) <= 128 || GetGValue(clrSoft) <= 128 || GetBValue(clrSoft) <= 128;
    colors.clr[0] = g.m_clrBarFace;
    colors.clr[1] = g.m_clrBarText;
    colors.clr[2] = clrSoft;
    colors.clr[3] = bDarkSoft ? RGB(255, 255, 255) : RGB(0, 0, 0);
    colors.clr[4] = m_clrAccentStrong;
    // The calendar is a plain window: the controls library answers for its style.
    if (pCalendar != nullptr && zara::look::Ask(zara::LookControls().pfnIsCalendarBarStyled, FALSE, pCalendar)) {
        // Entries 5, 6 and 8 are replaced only for a bar-styled calendar; otherwise they keep what
        // the caller put there. Entry 7 is not written on this path at all.
        colors.clr[5] = m_clrControlFace;
        colors.clr[6] = g.m_clrBarText;
        colors.clr[8] = MenuSeparatorColor();
    }
    // This must come last, as it overrides text colours set above. It also writes entries 6 and 8
    // for a disabled calendar that is not bar styled.
    if (pCalendar != nullptr && pCalendar->GetSafeHwnd() != nullptr && !pCalendar->IsWindowEnabled()) {
        colors.clr[1] = colors.clr[3] = colors.clr[6] = g.m_clrGrayedText;
        colors.clr[8] = g.m_clrBarShadow;
    }
}

BOOL CZaraVisualManagerVS2012::OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator* pCalculator,
                                                      ButtonState state)
{
    // A calculator in a dialog of its own colours keeps the gradient.
    const BOOL bGradient =
        pCalculator != nullptr && zara::look::Ask(zara::LookControls().pfnIsCalculatorPlainDialog, FALSE, pCalculator);
    if (!IsColorMode() || IsBlue() || bGradient)
        return CZaraVisualManager2003::OnFillCalculatorButton(pDC, rect, pCalculator, state);
    if (pDC == nullptr)
        return FALSE;
    if (state == BtnStatePressed) {
        pDC->FillRect(rect, &m_brHighlightDn);
    } else if (state == BtnStateHighlighted) {
        pDC->FillRect(rect, &m_brHighlight);
    } else {
        CWnd* pWnd = pCalculator != nullptr
                         ? zara::look::Ask(zara::LookControls().pfnCalculatorWnd, (CWnd*)nullptr, pCalculator)
                         : nullptr;
        // The parent decides the resting colour: the bar face inside a popup menu, the menu
        // background elsewhere. A missing calculator or one without a window leaves the parent
        // null.
        CWnd* pParent = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd->GetParent() : nullptr;
        pDC->FillRect(rect, zara::IsKindOfClassName(pParent, "CZaraPopupMenu") ? &g_globalData.m_brBarFace
                                                                                : &m_brMenuBackground);
    }
    return TRUE;
}
