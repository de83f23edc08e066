// The gradient look's outlook bar, captions, status bar, tasks pane, alert
// windows, smart-docking colours and two-state items.

#include "CZaraVisualManager2003.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"
#include "ZaraLookTabsTable.h"
#include "ZaraColorMath.h"

namespace look_2003_panes {

// Top colour first.
void FillVertical(CDC* pDC, const CRect& rect, COLORREF clrTop, COLORREF clrBottom)
{
    CZaraDrawManager(*pDC).FillGradient(rect, clrBottom, clrTop, TRUE);
}

void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(rect, clr, clr);
}

}  // namespace look_2003_panes

// ---- outlook bar and captions

void CZaraVisualManager2003::OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted,
                                                     BOOL bIsPressed, COLORREF& clrText)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnFillOutlookPageButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
        return;
    }
    COLORREF clrTop = m_clrDockGradientEnd, clrBottom = m_clrDockGradientStart;
    if (bIsHighlighted && bIsPressed) {
        clrTop = m_clrPressedTop;
        clrBottom = m_clrPressedBottom;
    } else if (bIsPressed) {
        clrTop = m_clrPressedBottom;
        clrBottom = m_clrPressedTop;
    } else if (bIsHighlighted) {
        clrTop = m_clrHotTop;
        clrBottom = m_clrHotBottom;
    }
    look_2003_panes::FillVertical(pDC, rect, clrTop, clrBottom);
    clrText = ::GetSysColor(COLOR_BTNTEXT);
}

void CZaraVisualManager2003::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                           BOOL bIsPressed)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnDrawOutlookPageButtonBorder(pDC, rectBtn, bIsHighlighted, bIsPressed);
        return;
    }
    pDC->Draw3dRect(rectBtn, ::GetSysColor(COLOR_BTNHILIGHT), m_clrGripper);
}

void CZaraVisualManager2003::OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnDrawOutlookBarSplitter(pDC, rectSplitter);
        return;
    }
    look_2003_panes::FillVertical(pDC, rectSplitter, m_clrCaptionBarTop, m_clrCaptionBarBottom);
    // Ten dots across the middle.
    const int nStep = rectSplitter.Height() - 3;
    const int nSide = nStep / 2;
    if (nSide <= 0)
        return;
    int x = rectSplitter.CenterPoint().x - nStep * 10 / 2;
    const int y = rectSplitter.top + 2;
    for (int i = 0; i < 10; ++i, x += nStep) {
        pDC->FillSolidRect(x + 1, y + 1, nSide, nSide, ::GetSysColor(COLOR_BTNHILIGHT));
        pDC->FillSolidRect(x, y, nSide, nSide, m_clrGripper);
    }
}

void CZaraVisualManager2003::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnFillOutlookBarCaption(pDC, rectCaption, clrText);
        return;
    }
    look_2003_panes::FillVertical(pDC, rectCaption, m_clrCaptionBarTop, m_clrCaptionBarBottom);
    clrText = g_globalData.m_clrBarHilite;
}

void CZaraVisualManager2003::OnDrawCaptionBarBorder(CDC* pDC, CZaraCaptionBar* pBar, CRect rect,
                                                    COLORREF clrBarBorder, BOOL bFlatBorder)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnDrawCaptionBarBorder(pDC, pBar, rect, clrBarBorder, bFlatBorder);
        return;
    }
    if (clrBarBorder != (COLORREF)-1)
        pDC->FillSolidRect(rect, clrBarBorder);
    else {
        const BOOL bDialog = ZaraLookState::IsInDialogColors(reinterpret_cast<CZaraBaseControlBar*>(pBar));
        pDC->FillRect(rect, bDialog ? &g_globalData.m_brBtnFace : &g_globalData.m_brBarFace);
    }
    if (!bFlatBorder)
        pDC->Draw3dRect(rect, m_clrDockGradientEnd, m_clrToolbarEdge);
}

COLORREF CZaraVisualManager2003::OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive,
                                                  CRect rectCaption, CRect rectButtons)
{
    if (IsLowColor())
        return CZaraVisualManagerXP::OnFillBarCaption(pDC, pBar, bActive, rectCaption, rectButtons);
    if (pDC != nullptr)
        look_2003_panes::FillVertical(pDC, rectCaption, bActive ? m_clrHotTop : m_clrToolbarLight,
                                      bActive ? m_clrHotBottom : m_clrToolbarDark);
    return g_globalData.m_clrBarText;
}

// ---- status bar

void CZaraVisualManager2003::OnDrawStatusBarPaneBorder(CDC* pDC, CZaraStatusBar* pBar, CRect rectPane, UINT uiID,
                                                       UINT nStyle)
{
    if (pDC == nullptr)
        return;
    const BOOL bThemed = m_hThemeStatusBar != nullptr;
    if (!(m_bThemedStatusBar && bThemed))
        CZaraVisualManagerXP::OnDrawStatusBarPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
    if (bThemed && (nStyle & SBPS_NOBORDERS) == 0)
        DrawThemePart(m_hThemeStatusBar, pDC, 1, 0, rectPane);
}

void CZaraVisualManager2003::OnDrawStatusBarSizeBox(CDC* pDC, CZaraStatusBar* pBar, CRect rectSizeBox)
{
    if (pDC == nullptr)
        return;
    if (m_hThemeScrollBar != nullptr &&
        DrawThemePart(m_hThemeScrollBar, pDC, 10, g_globalData.m_bIsRTL ? 2 : 1, rectSizeBox))
        return;
    CZaraVisualManager::OnDrawStatusBarSizeBox(pDC, pBar, rectSizeBox);
}

// ---- tasks pane

BOOL CZaraVisualManager2003::OnFillTasksPaneBackground(CDC* pDC, CRect rect)
{
    if (IsLowColor())
        return CZaraVisualManager::OnFillTasksPaneBackground(pDC, rect);
    if (pDC == nullptr)
        return FALSE;
    look_2003_panes::FillVertical(pDC, rect, m_clrTaskPaneTop, m_clrTaskPaneBottom);
    return TRUE;
}

void CZaraVisualManager2003::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial)
{
    if (pDC == nullptr)
        return;
    if (IsLowColor()) {
        CZaraVisualManagerXP::OnFillTasksGroupInterior(pDC, rect, bSpecial);
        return;
    }
    if (bSpecial)
        look_2003_panes::FillVertical(pDC, rect, m_clrSpecialTaskCaptionRight, m_clrSpecialTaskCaptionLeft);
    else
        look_2003_panes::FillVertical(pDC, rect, m_clrTaskGroupTop, m_clrTaskGroupBottom);
}

void CZaraVisualManager2003::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL /*bSpecial*/, BOOL /*bNoTitle*/)
{
    if (pDC == nullptr)
        return;
    CPen* pOldPen = pDC->SelectObject(&m_penTaskGroupBorder);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.top);
    pDC->SelectObject(pOldPen);
}

void CZaraVisualManager2003::OnDrawScrollButtons(CDC* pDC, const CRect& rect, int nBorderSize, int iImage,
                                                 BOOL bHilited)
{
    if (pDC == nullptr)
        return;
    CRect rectFill = rect;
    rectFill.top -= nBorderSize;
    pDC->FillRect(rectFill, &g_globalData.m_brBarFace);
    if (bHilited) {
        COLORREF clr = m_clrMenuItemHighlight != (COLORREF)-1 ? m_clrMenuItemHighlight : m_clrHighlight;
        if (IsLowColor())
            clr = ::GetSysColor(COLOR_WINDOW);
        pDC->FillSolidRect(rect, clr);
        look_2003_panes::Frame(pDC, rect, m_clrMenuItemBorder);
    } else
        look_2003_panes::Frame(pDC, rect, g_globalData.m_clrBarShadow);
    MenuGlyphSet::Draw(pDC, iImage, rect, MenuGlyphSet::StateBlack);
}

// ---- alert windows

BOOL CZaraVisualManager2003::OnFillPopupWindowBackground(CDC* pDC, CRect rect)
{
    if (IsLowColor())
        return CZaraVisualManagerXP::OnFillPopupWindowBackground(pDC, rect);
    if (pDC == nullptr)
        return FALSE;
    look_2003_panes::FillVertical(pDC, rect, m_clrDockGradientEnd, m_clrDockGradientStart);
    return TRUE;
}

void CZaraVisualManager2003::OnDrawPopupWindowBorder(CDC* pDC, CRect rect)
{
    if (pDC != nullptr)
        look_2003_panes::Frame(pDC, rect, m_clrMenuItemBorder);
}

COLORREF CZaraVisualManager2003::GetPopupWindowBorderColor()
{
    return m_clrMenuItemBorder;
}

void CZaraVisualManager2003::OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CZaraPopupWindow* /*pPopupWnd*/,
                                                            int nCornerRadius)
{
    if (pDC == nullptr)
        return;
    CPen pen(PS_SOLID, 1, m_clrMenuItemBorder);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
    pDC->RoundRect(rect, CPoint(nCornerRadius + 1, nCornerRadius + 1));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

COLORREF CZaraVisualManager2003::GetPopupWindowCaptionTextColor(CZaraPopupWindow* pPopupWnd, BOOL bActive)
{
    if (IsLowColor())
        return CZaraVisualManager::GetPopupWindowCaptionTextColor(pPopupWnd, bActive);
    return g_globalData.m_clrBarText;
}

BOOL CZaraVisualManager2003::OnErasePopupWindowButton(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton)
{
    if (pDC == nullptr)
        return FALSE;
    const BOOL bPushed = zara::look::IsPopupButtonPushed(pButton);
    const BOOL bHot = zara::look::IsPopupButtonHot(pButton);
    if (bPushed && bHot)
        pDC->FillSolidRect(rect, m_clrPressedTop != (COLORREF)-1 ? m_clrPressedTop : m_clrHighlightDn);
    else if (bPushed || bHot)
        pDC->FillSolidRect(rect, m_clrMenuItemHighlight != (COLORREF)-1 ? m_clrMenuItemHighlight : m_clrHighlight);
    else if (CWnd* pWnd = zara::look::PopupButtonWnd(pButton))
        g_globalData.DrawParentBackground(pWnd, pDC);
    return TRUE;
}

void CZaraVisualManager2003::OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton)
{
    if (pDC != nullptr && (zara::look::IsPopupButtonPushed(pButton) || zara::look::IsPopupButtonHot(pButton)))
        look_2003_panes::Frame(pDC, rect, m_clrMenuItemBorder);
}

// ---- smart docking and two-state items

void CZaraVisualManager2003::GetSmartDockingMarkerColors(COLORREF& clrBaseGroupBackground,
                                                         COLORREF& clrBaseGroupBorder)
{
    if (IsLowColor()) {
        clrBaseGroupBackground = g_globalData.m_clrBarFace;
        clrBaseGroupBorder = g_globalData.m_clrBarShadow;
        return;
    }
    clrBaseGroupBackground = RGB(228, 228, 228);
    clrBaseGroupBorder = RGB(181, 181, 181);
}

COLORREF CZaraVisualManager2003::GetSmartDockingHighlightColor()
{
    if (!IsLowColor()) {
        switch (GetStandardWindowsTheme()) {
        case ThemeNormalColor:
            return RGB(61, 123, 241);
        case ThemeHomestead:
            return RGB(190, 146, 109);
        case ThemeMetallic:
            return RGB(134, 130, 169);
        default:
            break;
        }
    }
    return CZaraVisualManager::GetSmartDockingHighlightColor();
}

BOOL CZaraVisualManager2003::OnFillHighlightedItem(CDC* pDC, CRect rect, const ZaraLookItemState* pItem)
{
    if (pDC != nullptr && pItem != nullptr && (pItem->bHighlighted || pItem->bChecked))
        OnFillHighlightedArea(pDC, rect, pItem->bChecked ? &m_brHighlightChecked : &m_brHighlight, nullptr);
    return TRUE;
}

BOOL CZaraVisualManager2003::OnDrawHighlightedItemBorder(CDC* pDC, CRect rect, const ZaraLookItemState* pItem)
{
    if (pDC != nullptr && pItem != nullptr && (pItem->bHighlighted || pItem->bChecked))
        look_2003_panes::Frame(pDC, rect, m_clrMenuItemBorder);
    return TRUE;
}

// ---- tab windows

namespace look_2003_tabs {

const zara::LookTabsTable& Tabs()
{
    return zara::LookTabs();
}

int Style(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnStyle != nullptr ? Tabs().pfnStyle(p) : 0;
}

BOOL IsTop(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnLocation != nullptr && Tabs().pfnLocation(p) != 0;
}

BOOL IsDialogColors(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnIsDialogColors != nullptr && Tabs().pfnIsDialogColors(p);
}

COLORREF TabColor(const CZaraBaseTabWnd* p, int iTab)
{
    zara::LookTab tab;
    return p != nullptr && Tabs().pfnTab != nullptr && Tabs().pfnTab(p, iTab, tab) ? tab.clrBack : (COLORREF)-1;
}

BOOL IsFlat(int nStyle)
{
    return nStyle == 1 || nStyle == 2;
}

// A vertical gradient with one colour at the edge away from the pages.
void FillAwayFromPages(CDC* pDC, const CRect& rect, COLORREF clrAway, COLORREF clrNear, BOOL bTop)
{
    if (bTop)
        look_2003_panes::FillVertical(pDC, rect, clrAway, clrNear);
    else
        look_2003_panes::FillVertical(pDC, rect, clrNear, clrAway);
}

}  // namespace look_2003_tabs

void CZaraVisualManager2003::OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr)
        return;
    const int nStyle = look_2003_tabs::Style(pTabWnd);
    if (look_2003_tabs::IsDialogColors(pTabWnd) || nStyle == 8 || nStyle == 10) {
        pDC->FillRect(rect, nStyle == 8 || nStyle == 10 ? &g_globalData.m_brBarFace : &g_globalData.m_brBtnFace);
        return;
    }
    if (look_2003_tabs::IsFlat(nStyle) || IsLowColor()) {
        CZaraVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    look_2003_tabs::FillAwayFromPages(pDC, rect, m_clrToolbarDark, m_clrToolbarLight, look_2003_tabs::IsTop(pTabWnd));
}

void CZaraVisualManager2003::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                       const CZaraBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr)
        return;
    const int nStyle = look_2003_tabs::Style(pTabWnd);
    if (look_2003_tabs::IsFlat(nStyle) || nStyle == 8 || nStyle == 10 || look_2003_tabs::IsDialogColors(pTabWnd) ||
        IsLowColor()) {
        CZaraVisualManagerXP::OnFillTab(pDC, rectFill, pbrFill, iTab, bIsActive, pTabWnd);
        return;
    }
    const COLORREF clrOwn = look_2003_tabs::TabColor(pTabWnd, iTab);
    if (clrOwn == ::GetSysColor(COLOR_WINDOW) && bIsActive) {
        pDC->FillRect(rectFill, &g_globalData.m_brWindow);
        return;
    }
    if (clrOwn == (COLORREF)-1) {
        if (m_bFillTabsAlways || nStyle == 5 || nStyle == 6 || nStyle == 7) {
            if (bIsActive) {
                pDC->FillRect(rectFill, IsDarkTheme() ? &g_globalData.m_brBarFace : &g_globalData.m_brWindow);
                return;
            }
        } else if (!bIsActive)
            return;
    }
    const COLORREF clr = clrOwn != (COLORREF)-1 ? clrOwn : ScaleColorPercent(m_clrDockGradientStart, 105);
    if (m_bGradientTabs)
        look_2003_tabs::FillAwayFromPages(pDC, rectFill, ScaleColorPercent(clr, 120), clr,
                                          look_2003_tabs::IsTop(pTabWnd));
    else
        pDC->FillSolidRect(rectFill, ScaleColorPercent(clr, 110));
}
