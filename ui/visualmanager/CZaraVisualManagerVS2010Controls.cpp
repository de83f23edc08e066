// The Visual Studio 2010 look of edit and combo boxes, push buttons,
// dialog backgrounds, list-box separators, group boxes, property-list
// buttons and ribbon categories: light blue-grey faces, pale yellow
// highlights.

#include "CZaraVisualManagerVS2010.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookQueries.h"
#include "ZaraLookRibbonTable.h"
#include "ZaraLookState.h"

#include <algorithm>

// Draws just the arrow for an idle button that is not flat, leaving the background as it is.
// Dropped, highlighted and flat buttons go to the 2003 look. Together with OnDrawComboBorder and
// OnFillComboBoxEditArea it makes up the toolbar combo box, each painting its own part.
void CZaraVisualManagerVS2010::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                     BOOL bIsHighlighted, CZaraToolbarComboBoxButton* pButton)
{
    const BOOL bFlat = zara::look::Ask(zara::LookToolbars().pfnIsComboButtonFlat, FALSE, pButton);
    if (pDC == nullptr || !IsColorMode() || bIsDropped || bIsHighlighted || bFlat) {
        CZaraVisualManager2003::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, rect,
                       bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack);
}

void CZaraVisualManagerVS2010::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                 BOOL bIsHighlighted, CZaraToolbarComboBoxButton* pButton)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager2003::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // The combo box frame sits one pixel inside the rectangle, unlike the edit box frame in
    // OnDrawEditBorder. An open list counts as highlighted, so the frame keeps that colour while
    // the list is down.
    rect.DeflateRect(1, 1);
    FrameGlassAware(pDC, rect, EditBorderColor(bDisabled, bIsHighlighted || bIsDropped));
}

void CZaraVisualManagerVS2010::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                                CZaraToolbarEditBoxButton* pButton)
{
    // Flat style is asked without naming a button, so it is one setting for all edit boxes. If it
    // is off, the XP look draws the border even in colour mode.
    if (pDC == nullptr || !IsColorMode() || !zara::look::Ask(zara::LookToolbars().pfnIsEditBoxFlatStyle, FALSE)) {
        CZaraVisualManagerXP::OnDrawEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
        return;
    }
    FrameGlassAware(pDC, rect, EditBorderColor(bDisabled, bIsHighlighted));
}

void CZaraVisualManagerVS2010::OnFillComboBoxEditArea(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                      BOOL bIsHighlighted, CZaraToolbarComboBoxButton* pButton)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnFillComboBoxEditArea(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    const COLORREF clr = bDisabled ? m_clrEditAreaDisabled : m_clrEditArea;
    // The glass path goes through the draw manager because a plain GDI fill leaves no usable alpha
    // there. The (COLORREF)-1 asks for no border, which is drawn separately.
    if (CZaraToolBarImages::s_bIsDrawOnGlass)
        CZaraDrawManager(*pDC).DrawRect(rect, clr, (COLORREF)-1);
    else
        pDC->FillSolidRect(rect, clr);
}

// Sets the text and background colours and returns a brush to match. The brush belongs to the
// manager, so a caller must not delete it, and it is valid only as long as the manager keeps it.
HBRUSH CZaraVisualManagerVS2010::GetToolbarEditColors(CZaraToolbarButton* pButton, COLORREF& clrText,
                                                      COLORREF& clrBk)
{
    if (!IsColorMode())
        return CZaraVisualManager::GetToolbarEditColors(pButton, clrText, clrBk);
    // In customize mode the disabled style is ignored and the box keeps black text on white.
    if (!ZaraLookState::IsCustomizeMode() &&
        (ZaraLookState::ButtonStyle(pButton) & ZaraLookState::kButtonDisabled) != 0) {
        clrText = g_globalData.m_clrBtnDkShadow;
        clrBk = m_clrEditAreaDisabled;
        return (HBRUSH)m_brEditAreaDisabled.GetSafeHandle();
    }
    clrText = RGB(0, 0, 0);
    clrBk = RGB(255, 255, 255);
    return (HBRUSH)m_brWhite.GetSafeHandle();
}

BOOL CZaraVisualManagerVS2010::IsToolbarEditCtlColorOwned()
{
    return TRUE;
}

// Draws two nested frames off glass, or a single one on glass. When a combo box theme is open, the
// 2003 look does the drawing instead, even in colour mode.
void CZaraVisualManagerVS2010::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass)
{
    if (pDC == nullptr || !IsColorMode() || m_hThemeComboBox != nullptr) {
        CZaraVisualManager2003::OnDrawControlBorder(pDC, rect, pWndCtrl, bDrawOnGlass);
        return;
    }
    if (bDrawOnGlass) {
        // Here the fill is the (COLORREF)-1 and the border has the colour, so the inside of the
        // control is left alone.
        CZaraDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, m_clrSeparator);
        return;
    }
    pDC->Draw3dRect(rect, m_clrSeparator, m_clrSeparator);
    // For a control at (0, 0, 100, 20) the separator colour runs along the edge and the window
    // colour along (1, 1, 99, 19).
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, g_globalData.m_clrWindow, g_globalData.m_clrWindow);
}

// Paints the parent's background first, then a rounded face whose pen and brush depend on the
// button's state. TRUE is returned for a button drawn here; otherwise the XP look's answer is
// passed on.
BOOL CZaraVisualManagerVS2010::OnDrawPushButton(CDC* pDC, CRect rect, CZaraButton* pButton, COLORREF& clrText)
{
    CWnd* pWnd = zara::look::ButtonWnd(pButton);
    const BOOL bOnGlass =
        pButton != nullptr && zara::look::Ask(zara::LookControls().pfnIsButtonOnGlass, FALSE, pButton);
    if (pDC == nullptr || !IsColorMode() || bOnGlass || m_brDialogBackground.GetSafeHandle() == nullptr)
        return CZaraVisualManagerXP::OnDrawPushButton(pDC, rect, pButton, clrText);

    // Without a button there is no parent to paint behind it.
    if (pButton != nullptr && zara::LookControls().pfnDrawParentBackground != nullptr)
        zara::LookControls().pfnDrawParentBackground(pButton, pDC, rect);

    CPen penShadow(PS_SOLID, 1, g_globalData.m_clrBarShadow);
    // These defaults, a shadow outline on the bar face, remain for a disabled button, a missing
    // one or one without a window.
    CPen* pPen = &penShadow;
    CBrush* pBrush = &g_globalData.m_brBarFace;
    // The window test guards the focus comparison and the BM_GETCHECK message below, both of which
    // need a real window handle.
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && !zara::look::IsButtonDisabled(pButton)) {
        const BOOL bFocused = ::GetFocus() == pWnd->GetSafeHwnd();
        const BOOL bHot = zara::look::IsButtonHot(pButton);
        const BOOL bPushed = zara::look::IsButtonPressed(pButton);
        const BOOL bChecked = pWnd->SendMessage(BM_GETCHECK, 0, 0) != 0;
        // The order of the tests decides which look wins. A checked button shows the checked fill
        // only while it is neither focused nor hot. One that is checked and focused takes the
        // highlight fill, and one that is pushed and hot takes the pressed fill. If the mouse is
        // dragged off a pushed button, it drops back to the highlight as long as it has the focus.
        if (bChecked && !bFocused && !bHot) {
            pBrush = &m_brHighlightChecked;
            pPen = &m_penSeparator;
        } else if (bPushed && bHot) {
            pBrush = &m_brHighlightDn;
            pPen = &m_penMenuItemBorder;
        } else if (bHot || bFocused) {
            pBrush = &m_brHighlight;
            pPen = &m_penMenuItemBorder;
        } else if (zara::look::IsDefaultButton(pButton, TRUE)) {
            // A default button in its idle state changes only its outline and keeps the plain
            // face.
            pPen = &m_penMenuItemBorder;
        }
    }
    CPen* pOldPen = pDC->SelectObject(pPen);
    CBrush* pOldBrush = pDC->SelectObject(pBrush);
    // RoundRect leaves the corners outside the curve untouched, which is why the parent's
    // background has to be there already.
    pDC->RoundRect(rect, CPoint(5, 5));
    // penShadow may be the selected pen, and it is destroyed on return, so the old pen must go
    // back first.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
    clrText = g_globalData.m_clrBarText;
    return TRUE;
}

BOOL CZaraVisualManagerVS2010::OnFillDialogBar(CDC* pDC, CWnd* pDlgBar, CRect rect)
{
    // Without a dialog brush there is nothing of this look to paint with, so the base class takes
    // over and its result is returned.
    if (pDC == nullptr || !IsColorMode() || m_brDialogBackground.GetSafeHandle() == nullptr)
        return CZaraVisualManager::OnFillDialogBar(pDC, pDlgBar, rect);
    pDC->FillRect(rect, GetDialogBackgroundBrush(pDlgBar));
    return TRUE;
}

// Decides by the brush handle alone, not by colour mode. The returned brush is a member of the
// manager, so callers only borrow it.
CBrush* CZaraVisualManagerVS2010::GetDialogBackgroundBrush(CWnd* pDlg)
{
    return m_brDialogBackground.GetSafeHandle() != nullptr ? &m_brDialogBackground
                                                            : CZaraVisualManagerVS2008::GetDialogBackgroundBrush(pDlg);
}

void CZaraVisualManagerVS2010::OnFillDialogBackground(CDC* pDC, CZaraPropertySheet* pSheet, CRect rect,
                                                      int& nLineMode)
{
    // The base class runs first because nLineMode is passed to it by reference; setting the value
    // earlier would let the call overwrite it.
    CZaraVisualManager::OnFillDialogBackground(pDC, pSheet, rect, nLineMode);
    // One dark line under the sheet's header area.
    nLineMode = 2;
}

BOOL CZaraVisualManagerVS2010::IsOwnerDrawListBoxStyle(CWnd* /*pWnd*/)
{
    // Gives the same answer that OnFillListBoxBackground tests, so the two agree on who draws the
    // separators.
    return IsColorMode();
}

// Fills the separator's rectangle and draws one line through its middle, lengthwise for a
// horizontal separator and top to bottom otherwise.
void CZaraVisualManagerVS2010::OnFillListBoxBackground(CDC* pDC, CWnd* pWnd, CRect rect, BOOL bHorz)
{
    // Outside colour mode the list box draws its own separators.
    if (pDC == nullptr || pWnd == nullptr || !IsColorMode())
        return;
    // A backstage list sits on the backstage's white page, not on a dialog.
    const zara::LookControlsTable& t = zara::LookControls();
    // The table entry may be null, in which case the list is treated as an ordinary dialog list.
    const BOOL bBackstage = t.pfnIsWndBackstageMode != nullptr && t.pfnIsWndBackstageMode(pWnd);
    if (bBackstage && IsBackstageCommandThemed())
        pDC->FillRect(rect, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))));
    else
        pDC->FillRect(rect, GetDialogBackgroundBrush(pWnd));
    CPen* pOldPen = pDC->SelectObject(&m_penSeparator);
    if (bHorz) {
        // A separator from 10 to 20 gets its line at y = 15; with an odd sum the division rounds
        // toward zero.
        const int y = (rect.top + rect.bottom) / 2;
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(rect.right, y);
    } else {
        const int x = (rect.left + rect.right) / 2;
        pDC->MoveTo(x, rect.top);
        pDC->LineTo(x, rect.bottom);
    }
    pDC->SelectObject(pOldPen);
}

// Draws the frame with a gap for the label and then the text in that gap. The frame starts half a
// text line below the rectangle's top, so the label is centred on its upper edge.
void CZaraVisualManagerVS2010::OnDrawGroup(CDC* pDC, CZaraGroup* pGroup, CRect rect, const CString& strName)
{
    // A group box whose frame is hidden keeps the base drawing.
    if (pDC == nullptr || !IsColorMode() ||
        (pGroup != nullptr && zara::look::Ask(zara::LookControls().pfnIsGroupOwnerDrawn, FALSE, pGroup))) {
        CZaraVisualManagerVS2008::OnDrawGroup(pDC, pGroup, rect, strName);
        return;
    }
    CSize sizeText = pDC->GetTextExtent(strName);
    int nFrameTop = rect.top + sizeText.cy / 2;
    if (sizeText.cx == 0 && sizeText.cy == 0) {
        // An empty label still lowers the frame by half a line.
        sizeText = pDC->GetTextExtent(CString(L"A"));
        // The letter serves only for its height: at 16 pixels the frame starts 8 below the top.
        // The size is then set back to zero so that no room is kept for a label.
        nFrameTop = rect.top + sizeText.cy / 2;
        sizeText = CSize(0, 0);
    }
    const BOOL bLabel = !strName.IsEmpty();
    const int nHalf = sizeText.cy / 2;
    // Three half-lines are held back from the width. A 60 by 16 text in a box 200 wide keeps its
    // 60 pixels, and the label spans 8 to 76. In a box 50 wide it is cut to 26 and spans 8 to 42,
    // which leaves 8 before the right edge. The lower limit of zero covers boxes narrower than the
    // reserve.
    const int nLabelWidth = std::max(0, std::min<int>(sizeText.cx, rect.Width() - 3 * nHalf));
    const CRect rectLabel(rect.left + nHalf, rect.top, rect.left + nLabelWidth + 2 * nHalf, rect.top + sizeText.cy);
    if (bLabel)
        pDC->ExcludeClipRect(rectLabel);
    CPen* pOldPen = pDC->SelectObject(&m_penSeparator);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->RoundRect(CRect(rect.left, nFrameTop, rect.right, rect.bottom), CPoint(6, 6));
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
    if (bLabel) {
        // The label's own area was excluded for the frame, so the text would not appear unless the
        // clip is removed first.
        pDC->SelectClipRgn(nullptr);
        CRect rectText = rectLabel;
        pDC->DrawText(strName, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
}

// Fills the page, outlines it with an opening at the tab and adds a shadow along the edge. The
// category's tab rectangle comes from the ribbon query table.
void CZaraVisualManagerVS2010::OnDrawRibbonCategoryBackground(CDC* pDC, CZaraRibbonCategory* pCategory, CRect rect)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2008::OnDrawRibbonCategoryBackground(pDC, pCategory, rect);
        return;
    }
    zara::LookRibbonCategory category;
    if (pCategory != nullptr && zara::LookRibbon().pfnGetCategory != nullptr)
        zara::LookRibbon().pfnGetCategory(pCategory, category);
    // The two pixels given up at the right and bottom make room for the shadow of depth 2 drawn at
    // the end.
    rect.right -= 2;
    rect.bottom -= 2;
    pDC->FillRect(rect, &m_brMenuBackground);

    // The frame leaves a gap under the category's tab.
    CPen pen(PS_SOLID, 1, g_globalData.m_clrBarShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(rect.left, rect.top);
    // LineTo does not draw its end point. For a tab from 40 to 100 the top line stops after pixel
    // 40 and resumes at 98, so the frame meets the tab's sides and stays open between them.
    pDC->LineTo(category.rectTab.left + 1, rect.top);
    pDC->MoveTo(category.rectTab.right - 2, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->LineTo(rect.left, rect.top);
    pDC->SelectObject(pOldPen);

    CZaraDrawManager(*pDC).DrawShadow(rect, 2, 100, 75, nullptr, nullptr, m_clrMenuShadowBase, TRUE);
}

COLORREF CZaraVisualManagerVS2010::OnDrawRibbonCaptionLine(CDC* pDC, CZaraRibbonBar* pBar, CRect rect)
{
    // In colour mode nothing is drawn, and (COLORREF)-1 is returned in place of a text colour.
    return IsColorMode() ? (COLORREF)-1 : CZaraVisualManagerVS2008::OnDrawRibbonCaptionLine(pDC, pBar, rect);
}

COLORREF CZaraVisualManagerVS2010::GetRibbonStatusBarTextColor(CZaraRibbonStatusBar* pStatusBar)
{
    // White goes with the m_brDarkFace fill that OnFillBarBackground gives to ribbon status bars
    // in the same mode.
    return IsColorMode() ? RGB(255, 255, 255) : CZaraVisualManagerVS2008::GetRibbonStatusBarTextColor(pStatusBar);
}
