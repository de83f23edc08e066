// The default look of toolbar buttons, menu bars, popup menus, toolbar
// combo and edit boxes, the customisation list and the show-all button.

#include "CZaraVisualManager.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraLookState.h"

namespace look_toolbars {

// A one-pixel frame in a single colour.
void FrameFlat(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(rect, clr, clr);
}

BOOL IsOutlookButton(CZaraToolbarButton* pButton)
{
    return ZaraLookState::IsButtonKindOf(pButton, "CZaraOutlookButton");
}

// The style bits of a menu button (none while the toolbars have not told).
UINT MenuButtonStyle(CZaraToolbarMenuButton* pButton)
{
    return ZaraLookState::ButtonStyle(ZaraLookState::MenuButtonBase(pButton));
}

}  // namespace look_toolbars

// ---- button interiors and borders

void CZaraVisualManager::OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                              ButtonState state)
{
    if (pDC == nullptr || pButton == nullptr)
        return;
    if (ZaraLookState::IsButtonKindOf(pButton, "CZaraShowAllButton")) {
        if (state == BtnStateHighlighted) {
            CZaraDrawManager dm(*pDC);
            dm.HighlightRect(rect);
        }
        return;
    }
    if (look_toolbars::IsOutlookButton(pButton) || state == BtnStateHighlighted ||
        ZaraLookState::IsCustomizeMode())
        return;
    if (ZaraLookState::ButtonStyle(pButton) &
        (ZaraLookState::kButtonChecked | ZaraLookState::kButtonIndeterminate)) {
        rect.DeflateRect(::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER));
        CZaraToolBarImages::FillDitheredRect(pDC, rect);
    }
}

void CZaraVisualManager::OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                            ButtonState state)
{
    if (pDC == nullptr || (state != BtnStatePressed && state != BtnStateHighlighted))
        return;
    const COLORREF clrDark =
        look_toolbars::IsOutlookButton(pButton) ? g_globalData.m_clrBarDkShadow : g_globalData.m_clrBarShadow;
    if (CZaraToolBarImages::s_bIsDrawOnGlass) {
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, (COLORREF)-1, clrDark);
    } else if (state == BtnStatePressed) {
        pDC->Draw3dRect(rect, clrDark, g_globalData.m_clrBarHilite);
    } else {
        pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, clrDark);
    }
}

void CZaraVisualManager::OnDrawMenuButtonBorder(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                                ButtonState state, BOOL /*bHorz*/)
{
    // a flat menu button leaves its open side to the popup
    if (m_bMenuFlatLook && ZaraLookState::IsMenuButtonDroppedDown(pButton))
        return;
    OnDrawButtonBorder(pDC, ZaraLookState::MenuButtonBase(pButton), rect, state);
}

void CZaraVisualManager::OnFillMenuImageRect(CDC* pDC, CZaraToolbarButton* pButton, CRect rect,
                                             ButtonState state)
{
    OnFillButtonInterior(pDC, pButton, rect, state);
}

void CZaraVisualManager::OnDrawMenuImageBorder(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                               ButtonState state)
{
    OnDrawButtonBorder(pDC, ZaraLookState::MenuButtonBase(pButton), rect, state);
}

void CZaraVisualManager::OnDrawMenuImageRectBorder(CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return;
    CZaraDrawManager dm(*pDC);
    dm.HighlightRect(rect);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
}

COLORREF CZaraVisualManager::OnDrawTabButtonsArea(CDC* pDC, CRect rect, BOOL bIsSelected)
{
    if (pDC == nullptr)
        return (COLORREF)-1;
    if (!bIsSelected) {
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
        return g_globalData.m_clrBarText;
    }
    pDC->FillRect(rect, &g_globalData.m_brHilite);
    rect.DeflateRect(1, 1);
    --rect.right;
    --rect.bottom;
    // a dotted frame, inverted so that it shows on any highlight colour
    CBrush* pOldBrush = pDC->SelectObject(CDC::GetHalftoneBrush());
    pDC->PatBlt(rect.left, rect.top + 1, 1, rect.Height(), PATINVERT);
    pDC->PatBlt(rect.left, rect.top, rect.Width(), 1, PATINVERT);
    pDC->PatBlt(rect.right, rect.top, 1, rect.Height(), PATINVERT);
    pDC->PatBlt(rect.left + 1, rect.bottom, rect.Width(), 1, PATINVERT);
    pDC->SelectObject(pOldBrush);
    return g_globalData.m_clrTextHilite;
}

// ---- text and glyph colours

COLORREF CZaraVisualManager::GetToolbarButtonTextColor(CZaraToolbarButton* pButton, ButtonState state)
{
    const BOOL bDisabled = ZaraLookState::IsCustomizeMode()
                               ? !ZaraLookState::IsButtonEditable(pButton)
                               : (ZaraLookState::ButtonStyle(pButton) & ZaraLookState::kButtonDisabled) != 0;
    if (look_toolbars::IsOutlookButton(pButton)) {
        if (ZaraLookState::IsHighContrast())
            return bDisabled ? g_globalData.m_clrGrayedText : g_globalData.m_clrWindowText;
        return bDisabled ? g_globalData.m_clrBtnFace : g_globalData.m_clrWindow;
    }
    if (bDisabled)
        return g_globalData.m_clrGrayedText;
    if (state == BtnStateHighlighted) {
        const COLORREF clr = ZaraLookState::ToolbarHighlightedTextColor();
        return clr == (COLORREF)-1 ? g_globalData.m_clrBarText : clr;
    }
    return g_globalData.m_clrBarText;
}

BOOL CZaraVisualManager::IsButtonGlyphWhite(CZaraToolbarButton* pButton, ButtonState /*state*/)
{
    return (ZaraLookState::ButtonStyle(pButton) &
            (ZaraLookState::kButtonChecked | ZaraLookState::kButtonIndeterminate)) == 0;
}

COLORREF CZaraVisualManager::GetEditPromptColor()
{
    return g_globalData.m_clrLightGrayText;
}

COLORREF CZaraVisualManager::GetActiveCaptionGradientColor(BOOL /*bActive*/)
{
    return ZaraLookState::IsHighContrast() ? g_globalData.m_clrHilite
                                           : g_globalData.m_clrActiveCaptionGradient;
}

// ---- menus

void CZaraVisualManager::OnDrawMenuBorder(CDC* pDC, CZaraPopupMenu* /*pMenu*/, CRect rect)
{
    if (pDC == nullptr)
        return;
    pDC->Draw3dRect(rect, g_globalData.m_clrBarLight, g_globalData.m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
}

void CZaraVisualManager::OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& /*rectExclude*/,
                                          int nDepth, int iMinBrightness, int iMaxBrightness,
                                          CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL)
{
    if (pDC == nullptr)
        return;
    CZaraDrawManager dm(*pDC);
    dm.DrawShadow(rectClient, nDepth, iMinBrightness, iMaxBrightness, pBmpSaveBottom, pBmpSaveRight,
                  (COLORREF)-1, !bRTL);
}

void CZaraVisualManager::OnHighlightMenuItem(CDC* pDC, CZaraToolbarMenuButton* /*pButton*/, CRect rect,
                                             COLORREF& /*clrText*/)
{
    if (pDC != nullptr)
        pDC->FillRect(rect, &g_globalData.m_brHilite);
}

COLORREF CZaraVisualManager::GetHighlightedMenuItemTextColor(CZaraToolbarMenuButton* pButton)
{
    return (look_toolbars::MenuButtonStyle(pButton) & ZaraLookState::kButtonDisabled)
               ? g_globalData.m_clrGrayedText
               : g_globalData.m_clrTextHilite;
}

COLORREF CZaraVisualManager::GetMenuItemTextColor(CZaraToolbarMenuButton* /*pButton*/, BOOL bHighlighted,
                                                  BOOL bDisabled)
{
    if (bHighlighted)
        return bDisabled ? g_globalData.m_clrBtnFace : g_globalData.m_clrTextHilite;
    return bDisabled ? g_globalData.m_clrGrayedText : g_globalData.m_clrWindowText;
}

int CZaraVisualManager::GetMenuGlyphState(CZaraToolbarButton* /*pButton*/, BOOL /*bHighlighted*/,
                                          BOOL /*bPressed*/, BOOL bDisabled)
{
    return bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack;
}

void CZaraVisualManager::OnDrawMenuArrow(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect, BOOL bIsRadio)
{
    if (pDC == nullptr)
        return;
    const BOOL bDisabled = (look_toolbars::MenuButtonStyle(pButton) & ZaraLookState::kButtonDisabled) != 0;
    MenuGlyphSet::Draw(pDC, bIsRadio ? MenuGlyphSet::IdRadio : MenuGlyphSet::IdCheck, rect,
                       bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack);
}

void CZaraVisualManager::OnDrawMenuItemSplitLine(CDC* pDC, CZaraToolbarMenuButton* /*pButton*/, CRect rect,
                                                 BOOL bFlag)
{
    if (pDC == nullptr)
        return;
    CRect rectLine(rect.left - 1, rect.top, rect.left + 1, rect.bottom);
    const int nInset = bFlag ? 1 : 4;
    rectLine.DeflateRect(0, nInset);
    pDC->Draw3dRect(rectLine, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
}

void CZaraVisualManager::OnDrawMenuItemBorder(CDC* pDC, CRect rect, BOOL bIsHighlighted)
{
    if (pDC == nullptr)
        return;
    CRect rectGlyph = rect;
    rectGlyph.left = rect.right - MenuGlyphSet::GetSize().cx;
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowRightLarge, rectGlyph,
                       bIsHighlighted ? MenuGlyphSet::StateWhite : MenuGlyphSet::StateBlack);
    CRect rectLine(rectGlyph.left - 3, rect.top, rectGlyph.left - 1, rect.bottom);
    rectLine.DeflateRect(0, 2);
    pDC->Draw3dRect(rectLine, g_globalData.m_clrBtnShadow, g_globalData.m_clrBtnHilite);
}

COLORREF CZaraVisualManager::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return g_globalData.m_clrBtnText;
    pDC->FillRect(rect, &g_globalData.m_brBtnFace);
    CRect rectLine = rect;
    rectLine.top = rect.bottom - 2;
    pDC->Draw3dRect(rectLine, g_globalData.m_clrBtnShadow, g_globalData.m_clrBtnHilite);
    return g_globalData.m_clrBtnText;
}

void CZaraVisualManager::OnDrawSeparator(CDC* pDC, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    if (pDC == nullptr)
        return;
    // A separator in a horizontal bar is a vertical line, and the other
    // way round: menus pass FALSE and get a horizontal line.
    if (bIsHoriz) {
        rect.left += rect.Width() / 2 - 1;
        rect.right = rect.left + 2;
    } else {
        rect.top += rect.Height() / 2 - 1;
        rect.bottom = rect.top + 2;
    }
    COLORREF clrLight = g_globalData.m_clrBarHilite;
    COLORREF clrDark = g_globalData.m_clrBarShadow;
    if (ZaraLookState::IsInDialogColors(pBar)) {
        clrLight = g_globalData.m_clrBtnHilite;
        clrDark = g_globalData.m_clrBtnShadow;
    }
    if (!CZaraToolBarImages::s_bIsDrawOnGlass) {
        pDC->Draw3dRect(rect, clrDark, clrLight);
        return;
    }
    CZaraDrawManager dm(*pDC);
    const CPoint pt = rect.CenterPoint();
    if (bIsHoriz)
        dm.DrawLine(pt.x, rect.top, pt.x, rect.bottom - 1, clrDark);
    else
        dm.DrawLine(rect.left, pt.y, rect.right, pt.y, clrDark);
}

COLORREF CZaraVisualManager::GetSeparatorColor()
{
    return g_globalData.m_clrBarShadow;
}

void CZaraVisualManager::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    if (pDC == nullptr)
        return;
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    rect.DeflateRect(2, DpiScaleValue(1));
    pDC->FillSolidRect(rect, bIsActive ? g_globalData.m_clrActiveCaption : g_globalData.m_clrInactiveCaption);
}

void CZaraVisualManager::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags)
{
    if (pDC == nullptr)
        return;
    pDC->FillSolidRect(rect, g_globalData.m_clrInactiveCaption);
    OnDrawMenuResizeGripper(pDC, rect, nResizeFlags, g_globalData.m_clrInactiveCaptionText);
}

void CZaraVisualManager::OnDrawMenuResizeGripper(CDC* pDC, CRect rect, int nResizeFlags, COLORREF clrGripper)
{
    if (pDC == nullptr)
        return;
    CZaraDrawManager dm(*pDC);
    const int nMargin = DpiScaleValue(2);
    rect.DeflateRect(nMargin, nMargin);
    const int h = rect.Height();
    if (nResizeFlags == 1 || nResizeFlags == 3) {
        // corner grip: a 2 x 2 grid of dots with one cell left out
        const int nCell = h / 2;
        if (nCell <= 0)
            return;
        const CRect rectSquare(rect.right - h, rect.top, rect.right, rect.bottom);
        for (int nRow = 0; nRow < 2; ++nRow) {
            for (int nCol = 0; nCol < 2; ++nCol) {
                const BOOL bSkip = nResizeFlags == 1 ? (nRow == 0 && nCol == 0) : (nRow == 1 && nCol == 0);
                if (bSkip)
                    continue;
                CRect rectCell(CPoint(rectSquare.left + nCol * nCell, rectSquare.top + nRow * nCell),
                               CSize(nCell, nCell));
                rectCell.DeflateRect(1, 1);
                dm.DrawRect(rectCell, clrGripper, (COLORREF)-1);
            }
        }
        return;
    }
    const int c = rect.CenterPoint().x;
    for (int k = 0; k < 7; ++k) {
        const int x = c - 3 * h + k * h;
        dm.DrawRect(CRect(x + 1, rect.top + 2, x + h - 2, rect.bottom - 1), clrGripper, (COLORREF)-1);
    }
}

void CZaraVisualManager::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                                BOOL /*bIsPressed*/)
{
    if (pDC == nullptr)
        return;
    CRect rectFill = rect;
    rectFill.top -= 2;
    pDC->FillRect(rectFill, &g_globalData.m_brBarFace);
    MenuGlyphSet::Draw(pDC, bIsScrollDown ? MenuGlyphSet::IdArrowDown : MenuGlyphSet::IdArrowUp, rect);
    if (bIsHighlited)
        pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
}

void CZaraVisualManager::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                BOOL /*bHighlight*/)
{
    if (pDC == nullptr)
        return;
    UINT uiState = 0;
    switch (uiSystemCommand) {
    case SC_CLOSE:
        uiState = DFCS_CAPTIONCLOSE;
        break;
    case SC_MINIMIZE:
        uiState = DFCS_CAPTIONMIN;
        break;
    case SC_RESTORE:
        uiState = DFCS_CAPTIONRESTORE;
        break;
    default:
        return;
    }
    if (nStyle & ZaraLookState::kButtonDisabled)
        uiState |= DFCS_INACTIVE;
    if (nStyle & ZaraLookState::kButtonPressed)
        uiState |= DFCS_PUSHED;
    pDC->DrawFrameControl(rect, DFC_CAPTION, uiState);
}

void CZaraVisualManager::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, ButtonState /*state*/)
{
    if (pDC != nullptr)
        MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowShowAll, rect);
}

int CZaraVisualManager::GetShowAllMenuItemsButtonHeight(CDC* /*pDC*/, const CSize& /*sizeDefault*/)
{
    return MenuGlyphSet::GetSize().cy + 2 * DpiScaleValue(3);
}

void CZaraVisualManager::GetMenuItemMargins(CRect* pMargins)
{
    if (pMargins != nullptr)
        pMargins->SetRect(2, 1, 0, 2);
}

int CZaraVisualManager::GetCustomizeButtonOffset()
{
    return DpiScaleValue(2);
}

// ---- combo and edit boxes on toolbars

void CZaraVisualManager::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                               BOOL bIsHighlighted, CZaraToolbarComboBoxButton* /*pButton*/)
{
    if (pDC == nullptr)
        return;
    const COLORREF clrOldText = pDC->GetTextColor();
    if (!CZaraToolBarImages::s_bIsDrawOnGlass) {
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
        look_toolbars::FrameFlat(pDC, rect, g_globalData.m_clrBarHilite);
        if (bIsDropped) {
            rect.OffsetRect(1, 1);
            pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
        } else if (bIsHighlighted || ZaraLookState::IsHighContrast()) {
            pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
        }
    } else {
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, g_globalData.m_clrBarFace, g_globalData.m_clrBarHilite);
        if (bIsDropped) {
            rect.OffsetRect(1, 1);
            dm.DrawRect(rect, (COLORREF)-1, g_globalData.m_clrBarShadow);
        } else if (bIsHighlighted) {
            dm.DrawRect(rect, (COLORREF)-1, g_globalData.m_clrBarShadow);
        }
    }
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, rect,
                       bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack);
    pDC->SetTextColor(clrOldText);
}

void CZaraVisualManager::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/, BOOL bIsDropped,
                                           BOOL bIsHighlighted, CZaraToolbarComboBoxButton* /*pButton*/)
{
    if (pDC == nullptr)
        return;
    const BOOL bOnGlass = CZaraToolBarImages::s_bIsDrawOnGlass;
    if (!bIsDropped && !bIsHighlighted && !ZaraLookState::IsHighContrast() && !bOnGlass)
        return;
    if (m_bMenuFlatLook)
        rect.DeflateRect(1, 1);
    if (bOnGlass) {
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, (COLORREF)-1, g_globalData.m_clrBarDkShadow);
    } else if (m_bMenuFlatLook) {
        look_toolbars::FrameFlat(pDC, rect, g_globalData.m_clrBarDkShadow);
    } else {
        pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
    }
}

void CZaraVisualManager::OnFillComboBoxEditArea(CDC* pDC, CRect rect, BOOL bDisabled, BOOL /*bIsDropped*/,
                                                BOOL /*bIsHighlighted*/,
                                                CZaraToolbarComboBoxButton* /*pButton*/)
{
    if (pDC == nullptr)
        return;
    if (CZaraToolBarImages::s_bIsDrawOnGlass) {
        CZaraDrawManager dm(*pDC);
        if (bDisabled)
            dm.DrawRect(rect, g_globalData.m_clrBtnFace, g_globalData.m_clrBarHilite);
        else
            dm.DrawRect(rect, g_globalData.m_clrWindow, (COLORREF)-1);
        return;
    }
    pDC->FillRect(rect, bDisabled ? &g_globalData.m_brBtnFace : &g_globalData.m_brWindow);
    if (bDisabled)
        look_toolbars::FrameFlat(pDC, rect, g_globalData.m_clrBarHilite);
}

COLORREF CZaraVisualManager::GetComboboxTextColor(CZaraToolbarComboBoxButton* /*pButton*/, BOOL bDisabled,
                                                  BOOL /*bIsHighlighted*/, BOOL /*bIsDropped*/)
{
    return bDisabled ? g_globalData.m_clrGrayedText : g_globalData.m_clrWindowText;
}

void CZaraVisualManager::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/, BOOL bIsHighlighted,
                                          CZaraToolbarEditBoxButton* /*pButton*/)
{
    if (pDC != nullptr && bIsHighlighted)
        pDC->DrawEdge(rect, EDGE_SUNKEN, BF_RECT);
}

HBRUSH CZaraVisualManager::GetToolbarEditColors(CZaraToolbarButton* /*pButton*/, COLORREF& clrText,
                                                COLORREF& clrBk)
{
    clrText = g_globalData.m_clrWindowText;
    clrBk = g_globalData.m_clrWindow;
    return (HBRUSH)g_globalData.m_brWindow.GetSafeHandle();
}

void CZaraVisualManager::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass)
{
    if (pDC == nullptr)
        return;
    if (bDrawOnGlass) {
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, (COLORREF)-1, g_globalData.m_clrBarShadow);
        rect.DeflateRect(1, 1);
        dm.DrawRect(rect, (COLORREF)-1, g_globalData.m_clrWindow);
        return;
    }
    if (pWndCtrl->GetSafeHwnd() != nullptr && (pWndCtrl->GetStyle() & WS_POPUP))
        look_toolbars::FrameFlat(pDC, rect, g_globalData.m_clrBarShadow);
    else
        pDC->Draw3dRect(rect, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarLight);
    rect.DeflateRect(1, 1);
    look_toolbars::FrameFlat(pDC, rect, g_globalData.m_clrWindow);
}

void CZaraVisualManager::OnDrawControlNcBorder(CWnd* pWndCtrl)
{
    if (pWndCtrl->GetSafeHwnd() == nullptr)
        return;
    CWindowDC dc(pWndCtrl);
    CRect rect;
    pWndCtrl->GetWindowRect(rect);
    rect.OffsetRect(-rect.left, -rect.top);
    OnDrawControlBorder(&dc, rect, pWndCtrl, CZaraToolBarImages::s_bIsDrawOnGlass);
}

BOOL CZaraVisualManager::OnDrawControlText(CDC* pDC, const CString& strText, CRect rect, UINT uiFormat,
                                           int nGlowSize, COLORREF clrText)
{
    if (pDC == nullptr)
        return FALSE;
    const COLORREF clrOld = pDC->SetTextColor(RGB(0, 0, 0));
    const BOOL bDrawn =
        g_globalData.DrawTextOnGlass(m_hThemeButton, pDC, 0, 0, strText, rect, uiFormat, nGlowSize, clrText);
    pDC->SetTextColor(clrOld);
    return bDrawn;
}

void CZaraVisualManager::OnDrawExpandButton(CDC* pDC, CRect rect, BOOL bIsExpanded, BOOL bIsHot,
                                            BOOL bIsPressed, BOOL bIsHighlighted)
{
    if (pDC == nullptr)
        return;
    const BOOL bHighContrast = ZaraLookState::IsHighContrast();
    if (m_hThemeTaskDialog != nullptr && m_pfDrawThemeBackground != nullptr && !bHighContrast) {
        int nState = bIsPressed ? 3 : (bIsHot ? 2 : 1);
        if (bIsExpanded)
            nState += 3;
        (*m_pfDrawThemeBackground)(m_hThemeTaskDialog, pDC->GetSafeHdc(), 13, nState, &rect, nullptr);
        return;
    }
    COLORREF clrFill, clrLine;
    if (bHighContrast) {
        clrFill = (bIsHighlighted && bIsHot) ? g_globalData.m_clrHilite : g_globalData.m_clrWindow;
        clrLine = bIsHighlighted ? g_globalData.m_clrBarDkShadow : g_globalData.m_clrBarShadow;
    } else {
        clrFill = bIsHighlighted ? (bIsHot ? g_globalData.m_clrBarLight : g_globalData.m_clrBarHilite)
                                 : g_globalData.m_clrBarFace;
        clrLine = (bIsHighlighted && bIsHot) ? g_globalData.m_clrBarDkShadow : g_globalData.m_clrBarShadow;
    }
    CZaraDrawManager dm(*pDC);
    dm.DrawEllipse(rect, clrFill, clrLine);
    MenuGlyphSet::Draw(pDC, bIsExpanded ? MenuGlyphSet::IdArrowUpLarge : MenuGlyphSet::IdArrowDownLarge, rect,
                       MenuGlyphSet::StateForColor(clrFill));
}

// ---- constant answers

BOOL CZaraVisualManager::IsToolbarEditCtlColorOwned()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsHighlightWholeMenuItem()
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetPopupDialogBackgroundColor()
{
    return g_globalData.m_clrBarFace;
}

BOOL CZaraVisualManager::IsOwnerDrawMenuCheck()
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetToolbarDisabledColor() const
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::IsToolbarRoundShape(CZaraToolBar* /*pToolBar*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::IsMonochromeImages()
{
    return FALSE;
}

double CZaraVisualManager::GetImageScaleFactor() const
{
    return m_dblImageScale;
}

COLORREF CZaraVisualManager::GetToolbarBackgroundColor() const
{
    return g_globalData.m_clrBarFace;
}

CSize CZaraVisualManager::GetButtonExtraBorder()
{
    return CSize(0, 0);
}

int CZaraVisualManager::GetMenuImageMarginSize()
{
    return 2;
}

COLORREF CZaraVisualManager::GetMenuShadowDepth()
{
    return m_clrMenuShadowBase;
}

int CZaraVisualManager::GetFrameBorderSize(BOOL bActive)
{
    return bActive ? m_nFrameBorderSizeActive : m_nFrameBorderSizeInactive;
}

BOOL CZaraVisualManager::IsMenuItemTextAfterImage()
{
    return TRUE;
}

BOOL CZaraVisualManager::IsPropertySheetThemed()
{
    return TRUE;
}

BOOL CZaraVisualManager::IsToolbarTextMargin()
{
    return TRUE;
}

int CZaraVisualManager::GetPopupMenuBorderSize()
{
    return m_nPopupMenuBorderSize;
}

int CZaraVisualManager::GetPopupMenuGap()
{
    return m_nPopupMenuGap;
}
