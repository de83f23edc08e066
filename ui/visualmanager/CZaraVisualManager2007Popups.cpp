// The Office 2007 look's lists, dialogs, menu labels, popup windows, the
// calendar's colours, the calculator and the stand-alone slider control,
// from the style's colours and the ribbon's button images.

#include "CZaraVisualManager2007.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "ZaraLookCalendarColors.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookQueries.h"

#include <commctrl.h>

namespace look_2007_popups {

// 0 normal; a selected item 1 when focused, 2 when not.
int ItemImage(BOOL bFocused, BOOL bSelected) { return bSelected ? (bFocused ? 1 : 2) : 0; }

// The calculator's extended commands.
BOOL IsExtendedCommand(UINT nCmd) { return (nCmd >= 1 && nCmd <= 16) || (nCmd >= 50 && nCmd <= 59); }

// A calculator in a dialog of its own colours takes the gradient look.
BOOL IsPlainDialogCalculator(CZaraCalculator* pCalculator)
{
    // A null calculator counts as not plain and so takes the style's look.
    return pCalculator != nullptr && zara::look::Ask(zara::LookControls().pfnIsCalculatorPlainDialog, FALSE, pCalculator);
}

}  // namespace look_2007_popups

// ---- lists

int CZaraVisualManager2007::GetListBoxItemExtraHeight(CZaraListBox* pListBox)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetListBoxItemExtraHeight(pListBox);
    return DpiScaleValue(4);
}

COLORREF CZaraVisualManager2007::OnFillListBoxSelectedItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect,
                                                           BOOL bFocused, BOOL bIsSelected)
{
    // The image must be valid too, because its corner sizes decide below how the item is drawn.
    if (pDC == nullptr || !IsStyleActive() || !m_ctrlRibbonBtn[0].IsValid())
        return CZaraVisualManager2003::OnFillListBoxSelectedItem(pDC, pListBox, nItem, rect, bFocused, bIsSelected);
    // Takes one row off the top and bottom, so the highlights of neighbouring items do not touch.
    // The height test below works on this reduced rectangle.
    rect.DeflateRect(0, 1);
    if (!zara::look::Ask(zara::LookControls().pfnIsListBoxItemEnabled, TRUE, pListBox, nItem)) {
        // A disabled item looks the same selected or not.
        CZaraDrawManager(*pDC).DrawRect(rect, m_clrRibbonComboBtn.m_clrStart[BtnDisabled],
                                        m_clrRibbonComboBtn.m_clrBorder[BtnDisabled]);
        return m_clrToolBarBtnTextDisabled;
    }
    // With corners of 3 and 3 an item 5 rows high is drawn flat, while one of 6 rows gets the
    // image.
    const CRect& corners = m_ctrlRibbonBtn[0].GetParams().Corners;
    if (rect.Height() < corners.top + corners.bottom) {
        // Too low for the image's corners: flat.
        if (bIsSelected)
            CZaraDrawManager(*pDC).DrawRect(rect, m_clrRibbonComboBtn.m_clrStart[BtnHighlighted],
                                            m_clrComboBtn.m_clrBorder[BtnPressed]);
        else
            CZaraDrawManager(*pDC).DrawRect(rect, m_clrRibbonComboBtn.m_clrFinish[BtnHighlighted],
                                            m_clrRibbonComboBtn.m_clrStart[BtnHighlighted]);
    } else {
        // Focus counts only for a selected item: an unselected one gets image 0 whether focused or
        // not.
        m_ctrlRibbonBtn[0].Draw(pDC, rect, look_2007_popups::ItemImage(bFocused, bIsSelected));
    }
    return m_clrToolBarBtnTextHighlighted;
}

COLORREF CZaraVisualManager2007::OnFillComboBoxItem(CDC* pDC, CZaraComboBox* pComboBox, int nIndex, CRect rect,
                                                    BOOL bIsHighlihted, BOOL bIsSelected)
{
    if (pDC == nullptr || !IsStyleActive() || !m_ctrlRibbonBtn[0].IsValid())
        return CZaraVisualManager2003::OnFillComboBoxItem(pDC, pComboBox, nIndex, rect, bIsHighlihted, bIsSelected);
    // An item in neither state shows the plain window colours, and the style's images are left for
    // the active ones.
    if (!bIsHighlihted && !bIsSelected) {
        pDC->FillRect(rect, &g_globalData.m_brWindow);
        return g_globalData.m_clrWindowText;
    }
    // The highlight flag takes the place of focus: selected and highlighted gives 1, selected
    // alone 2, highlighted alone 0.
    const int nImage = look_2007_popups::ItemImage(bIsHighlihted, bIsSelected);
    // Compared with the height of a whole image and not, as for list boxes, with its corners, so a
    // combo item turns flat sooner. The flat colours are the same pairs as there.
    if (rect.Height() >= m_ctrlRibbonBtn[0].GetParams().ImageRect.Height())
        m_ctrlRibbonBtn[0].Draw(pDC, rect, nImage);
    else if (bIsSelected)
        CZaraDrawManager(*pDC).DrawRect(rect, m_clrRibbonComboBtn.m_clrStart[BtnHighlighted],
                                        m_clrComboBtn.m_clrBorder[BtnPressed]);
    else
        CZaraDrawManager(*pDC).DrawRect(rect, m_clrRibbonComboBtn.m_clrFinish[BtnHighlighted],
                                        m_clrRibbonComboBtn.m_clrStart[BtnHighlighted]);
    return m_clrToolBarBtnTextHighlighted;
}

void CZaraVisualManager2007::OnFillListBoxBackground(CDC* pDC, CWnd* pWnd, CRect rect, BOOL bHorz)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnFillListBoxBackground(pDC, pWnd, rect, bHorz);
        return;
    }
    // The pens are locals passed by address, so they have to exist until the separator call
    // returns.
    CPen penShadow(PS_SOLID, 1, g_globalData.m_clrBarShadow);
    CPen penLight(PS_SOLID, 1, g_globalData.m_clrBarLight);
    OnDrawSeparatorLines(pDC, rect, &penShadow, &penLight, bHorz);
}

HBRUSH CZaraVisualManager2007::GetListCtrlBackgroundBrush(CZaraListCtrl* pListCtrl)
{
    if (!IsStyleActive() || m_brBarLight.GetSafeHandle() == nullptr)
        return CZaraVisualManager2003::GetListCtrlBackgroundBrush(pListCtrl);
    // The handle still belongs to the member brush. A caller that deleted it would break later
    // painting with the same brush.
    return (HBRUSH)m_brBarLight.GetSafeHandle();
}

COLORREF CZaraVisualManager2007::GetListCtrlTextColor(CZaraListCtrl* pListCtrl)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetListCtrlTextColor(pListCtrl);
    return g_globalData.m_clrBarText;
}

// A list's own background with every flag clear; a selected item in the
// style's highlighted edit button colour while focused.
COLORREF CZaraVisualManager2007::GetPropertyListColor(CWnd* pList, BOOL bFirst, BOOL bSecond, BOOL bThird)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetPropertyListColor(pList, bFirst, bSecond, bThird);
    // Selected and focused gives the highlighted edit colour, selected without focus the bar
    // shadow, and not selected the bar's light colour. bThird is passed to the base and has no
    // part in the style's answer.
    if (!bFirst)
        return g_globalData.m_clrBarLight;
    return bSecond ? m_clrRibbonComboBtn.m_clrStart[BtnHighlighted] : g_globalData.m_clrBarShadow;
}

COLORREF CZaraVisualManager2007::GetPropertyListTextColor(CWnd* pList, BOOL bFirst, BOOL bSecond, BOOL bThird)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetPropertyListTextColor(pList, bFirst, bSecond, bThird);
    // Needs both flags, to match GetPropertyListColor: the highlighted text colour goes with the
    // highlighted background, and the other two backgrounds take the bar text.
    return bFirst && bSecond ? m_clrToolBarBtnTextHighlighted : g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManager2007::GetSpinButtonColor(CWnd* pOwner, BOOL bHighlighted)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetSpinButtonColor(pOwner, bHighlighted);
    // Must change together with GetSpinButtonTextColor, which switches on the same flag to keep
    // the text readable on this colour.
    return bHighlighted ? m_clrRibbonComboBtn.m_clrStart[BtnHighlighted] : g_globalData.m_clrBarLight;
}

COLORREF CZaraVisualManager2007::GetSpinButtonTextColor(CWnd* pOwner, BOOL bHighlighted)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetSpinButtonTextColor(pOwner, bHighlighted);
    return bHighlighted ? m_clrToolBarBtnTextHighlighted : g_globalData.m_clrBarText;
}

// ---- dialogs and menu labels

BOOL CZaraVisualManager2007::OnFillDialogBar(CDC* pDC, CWnd* pDlgBar, CRect rect)
{
    // The style may have no dialog brush; the base then fills the bar and decides the return
    // value.
    if (pDC == nullptr || !IsStyleActive() || m_brDlgBackground.GetSafeHandle() == nullptr)
        return CZaraVisualManager2003::OnFillDialogBar(pDC, pDlgBar, rect);
    pDC->FillRect(rect, GetDialogBackgroundBrush(pDlgBar));
    return TRUE;
}

int CZaraVisualManager2007::GetDialogMenuImageIndex(BOOL bHighlighted, BOOL bPressed, BOOL bDisabled,
                                                    BOOL bOnGlass)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetDialogMenuImageIndex(bHighlighted, bPressed, bDisabled, bOnGlass);
    // Disabled wins over highlighted. With a style active the pressed and glass flags do not
    // affect the image: the answer is 1 when disabled, 0 when highlighted, 5 otherwise.
    if (bDisabled)
        return 1;
    return bHighlighted ? 0 : 5;
}

COLORREF CZaraVisualManager2007::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnDrawMenuLabel(pDC, rect);
    // A style without a brush for menu groups uses the bar's background brush.
    pDC->FillRect(rect, m_brMenuGroupBackground.GetSafeHandle() != nullptr ? &m_brMenuGroupBackground
                                                                           : &m_brBarBackground);
    // Drawn after the fill, which would cover it, in the label's last two rows: with bottom 20 the
    // separator takes 18 to 20.
    OnDrawDefaultSeparatorLines(pDC, CRect(rect.left, rect.bottom - 2, rect.right, rect.bottom), TRUE);
    // A group text colour of -1 means the style sets none, and the ordinary menu text colour is
    // returned.
    return m_clrMenuGroupText != (COLORREF)-1 ? m_clrMenuGroupText : m_clrMenuText;
}

// ---- popup windows, calendar and calculator

BOOL CZaraVisualManager2007::OnFillPopupWindowBackground(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnFillPopupWindowBackground(pDC, rect);
    CZaraDrawManager(*pDC).FillGradient(rect, m_clrPopupGradientDark, m_clrPopupGradientLight, TRUE);
    return TRUE;
}

COLORREF CZaraVisualManager2007::GetPopupWindowCaptionTextColor(CZaraPopupWindow* pPopupWnd, BOOL bActive)
{
    const COLORREF clrBase = CZaraVisualManager2003::GetPopupWindowCaptionTextColor(pPopupWnd, bActive);
    // The style has one caption colour for active and inactive popups, so bActive matters to the
    // base's answer alone.
    return IsStyleActive() ? m_clrOutlookCaptionTextNormal : clrBase;
}

void CZaraVisualManager2007::GetCalendarColors(CWnd* pCalendar, ZaraCalendarColors& colors)
{
    // The base fills the struct first, because the style replaces just some entries; clr[4], for
    // instance, keeps the base's value throughout.
    CZaraVisualManager2003::GetCalendarColors(pCalendar, colors);
    if (!IsStyleActive())
        return;
    colors.clr[0] = m_clrCaptionBarBottom;
    colors.clr[1] = m_clrCaptionBarText;
    colors.clr[2] = m_clrHotBottom;
    colors.clr[3] = m_clrOutlookPageTextHighlighted;
    const BOOL bStyled =
        pCalendar != nullptr && zara::look::Ask(zara::LookControls().pfnIsCalendarBarStyled, FALSE, pCalendar);
    if (bStyled) {
        LOGBRUSH lb = {};
        CBrush* pBrush = GetDialogBackgroundBrush(pCalendar);
        // The dialog brush may be absent or its description unavailable. In either case clr[5]
        // keeps the base's colour and does not take the zero from the cleared LOGBRUSH.
        if (pBrush != nullptr && pBrush->GetSafeHandle() != nullptr && pBrush->GetLogBrush(&lb) != 0)
            colors.clr[5] = lb.lbColor;
        colors.clr[7] = m_clrToolBarBtnTextDisabled;
        colors.clr[8] = m_clrToolbarEdge;
    }
    // Has to come last, since it overrides entries 1 and 3 set above. The window handle is tested
    // first because IsWindowEnabled needs an existing window.
    if (pCalendar != nullptr && pCalendar->GetSafeHwnd() != nullptr && !pCalendar->IsWindowEnabled()) {
        colors.clr[1] = colors.clr[3] = g_globalData.m_clrGrayedText;
        colors.clr[6] = bStyled ? g_globalData.m_clrBarShadow : g_globalData.m_clrGrayedText;
    }
}

BOOL CZaraVisualManager2007::OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator* pCalculator,
                                                    ButtonState state)
{
    // Command 0 is neither above 99 nor an extended command, so callers of this overload get the
    // image of an ordinary button in the normal state.
    return OnFillCalculatorButton(pDC, rect, pCalculator, state, 0);
}

BOOL CZaraVisualManager2007::OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator* pCalculator,
                                                    ButtonState state, UINT nCmd)
{
    if (pDC == nullptr || !IsStyleActive() || look_2007_popups::IsPlainDialogCalculator(pCalculator))
        return CZaraVisualManager2003::OnFillCalculatorButton(pDC, rect, pCalculator, state);
    // These indices fit the ribbon push button's images; the calculator's own image, when valid,
    // numbers its states differently and replaces them below.
    int nImage = state == BtnStatePressed ? 2 : (state == BtnStateHighlighted ? 1 : 0);
    if (m_ctrlCalcBtn.IsValid()) {
        // State goes before command: pressed gives 4 and highlighted 3 for any button. In the
        // normal state the command decides, so 120 gives 2, 55 gives 1 and 30 gives 0.
        if (state == BtnStatePressed)
            nImage = 4;
        else if (state == BtnStateHighlighted)
            nImage = 3;
        else
            nImage = nCmd > 99 ? 2 : (look_2007_popups::IsExtendedCommand(nCmd) ? 1 : 0);
        m_ctrlCalcBtn.Draw(pDC, rect, nImage);
    } else {
        m_ctrlRibbonBtnPush.Draw(pDC, rect, nImage);
    }
    return TRUE;
}

BOOL CZaraVisualManager2007::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bIsMem,
                                                     CZaraCalculator* pCalculator)
{
    if (pDC == nullptr || !IsStyleActive() || look_2007_popups::IsPlainDialogCalculator(pCalculator))
        return CZaraVisualManager2003::OnDrawCalculatorDisplay(pDC, rect, strText, bIsMem, pCalculator);
    // Paints background and border and leaves the text alone; strText and bIsMem are of use to the
    // base look only.
    CZaraDrawManager(*pDC).FillGradient(rect, m_clrRibbonEditHighlighted, m_clrRibbonEdit, TRUE);
    pDC->Draw3dRect(rect, m_clrRibbonEditBorder, m_clrRibbonEditBorder);
    return TRUE;
}

COLORREF CZaraVisualManager2007::GetCalculatorButtonTextColor(BOOL bIsUserCommand, UINT nCmd)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetCalculatorButtonTextColor(bIsUserCommand, nCmd);
    // A user command is settled before its number is looked at, so one that falls within the
    // extended ranges still gets the user colour. For the rest, 16 counts as extended and 17 as a
    // number.
    if (bIsUserCommand)
        return m_clrCalcTextUser;
    return look_2007_popups::IsExtendedCommand(nCmd) ? m_clrCalcTextExtended : m_clrCalcTextNumber;
}

// ---- slider controls

void CZaraVisualManager2007::OnDrawSliderChannel(CDC* pDC, CZaraSliderCtrl* pSlider, BOOL bVert, CRect rect,
                                                 BOOL bDrawOnGlass)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawSliderChannel(pDC, pSlider, bVert, rect, bDrawOnGlass);
        return;
    }
    const zara::LookControlsTable& t = zara::LookControls();
    CWnd* pWnd = pSlider != nullptr && t.pfnSliderWnd != nullptr ? t.pfnSliderWnd(pSlider) : nullptr;
    // A null slider, a missing table function or a window not yet created all count as having no
    // selection range. Past the early return below, pWnd is therefore known to be non-null.
    const BOOL bSelRange = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & TBS_ENABLESELRANGE) != 0;
    if (!bSelRange) {
        // Without a selection range the channel is a pair of lines; bVert is inverted because the
        // separator call takes a horizontal flag.
        OnDrawSeparatorLines(pDC, rect, &m_penToolbarEdgeLight, &m_penMenuSeparator2, !bVert);
        return;
    }
    CRect rectSel;
    COLORREF clrSel = (COLORREF)-1;
    // When no selection can be had the rectangle is emptied, and the tests below then draw the
    // channel alone.
    if (t.pfnSliderSelection == nullptr || !t.pfnSliderSelection(pSlider, rectSel, clrSel))
        rectSel.SetRectEmpty();
    // A disabled slider overrides even a colour the slider supplied, so this comes before the -1
    // test, which fills in the system highlight when there is none.
    if (!pWnd->IsWindowEnabled())
        clrSel = m_clrToolbarDark;
    if (clrSel == (COLORREF)-1)
        clrSel = g_globalData.m_clrHilite;
    // Narrows the selection by one pixel on each side across the channel, to keep it clear of the
    // border lines.
    if (!rectSel.IsRectEmpty()) {
        if (bVert)
            rectSel.DeflateRect(1, 0);
        else
            rectSel.DeflateRect(0, 1);
    }
    CZaraDrawManager dm(*pDC);
    // On glass the painting goes through the draw manager, since plain GDI fills do not set the
    // alpha that glass needs. The border is a separate last call so that it lies on top of the
    // selection, with -1 passed for the part each call leaves out.
    if (bDrawOnGlass) {
        dm.DrawRect(rect, m_clrToolbarLight, (COLORREF)-1);
        if (!rectSel.IsRectEmpty())
            dm.DrawRect(rectSel, clrSel, (COLORREF)-1);
        dm.DrawRect(rect, (COLORREF)-1, g_globalData.m_clrBarShadow);
    } else {
        pDC->FillSolidRect(rect, m_clrToolbarLight);
        if (!rectSel.IsRectEmpty())
            pDC->FillSolidRect(rectSel, clrSel);
        pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
    }
}

void CZaraVisualManager2007::OnDrawSliderThumb(CDC* pDC, CZaraSliderCtrl* pSlider, CRect rect, BOOL bIsHighlighted,
                                               BOOL bIsPressed, BOOL bIsDisabled, BOOL bVert, BOOL bLeftTop,
                                               BOOL bRightBottom, BOOL bDrawOnGlass)
{
    // Picks 1 when both sides are flagged, 2 for left or top alone, and 0 for the rest, including
    // right or bottom alone. Vertical adds 3, so a vertical thumb with just bLeftTop uses 5. The
    // index thus stays within 0 to 5.
    int nShape = bLeftTop && bRightBottom ? 1 : (bLeftTop ? 2 : 0);
    if (bVert)
        nShape += 3;
    CZaraControlRenderer& renderer = m_ctrlSliderThumb[nShape];
    // Sides all 0 are the corners.
    const CZaraControlRendererParams& params = renderer.GetParams();
    // The edges are needed for the size test that follows: with sides of 4 and 4 a thumb 8 wide
    // goes to the base, and one 9 wide still has a pixel of middle to stretch and gets the image.
    const CRect sides = params.Sides.left == 0 && params.Sides.top == 0 && params.Sides.right == 0 &&
                                params.Sides.bottom == 0
                            ? params.Corners
                            : params.Sides;
    // A thumb no larger than the image's edges goes to the base look.
    if (pDC == nullptr || !IsStyleActive() || sides.left + sides.right >= rect.Width() ||
        sides.top + sides.bottom >= rect.Height()) {
        CZaraVisualManager2003::OnDrawSliderThumb(pDC, pSlider, rect, bIsHighlighted, bIsPressed, bIsDisabled, bVert,
                                                  bLeftTop, bRightBottom, bDrawOnGlass);
        return;
    }
    // One image per state, with disabled ahead of pressed and pressed ahead of highlighted when
    // several flags are set.
    int nImage = 0;
    if (bIsDisabled)
        nImage = 3;
    else if (bIsPressed)
        nImage = 2;
    else if (bIsHighlighted)
        nImage = 1;
    renderer.Draw(pDC, rect, nImage);
}
