// The flat look's docking captions and caption buttons, floating frames,
// splitters, status bar panes, the caption bar, outlook buttons, popup
// windows and the parts of tabs that take the highlight colours.

#include "CZaraVisualManagerXP.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraColorMath.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"
#include "ZaraLookTabsTable.h"

#include <afxext.h>

namespace look_xp_frames {

void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(rect, clr, clr);
}

// Four bands of a border: left, top, right and bottom, of the widths given.
void PaintBands(CDC* pDC, const CRect& rect, const CRect& rectSize, int nShorten)
{
    pDC->PatBlt(rect.left, rect.top + nShorten, rectSize.left, rect.Height() - 2 * nShorten, PATCOPY);
    pDC->PatBlt(rect.left + nShorten, rect.top, rect.Width() - 2 * nShorten, rectSize.top, PATCOPY);
    pDC->PatBlt(rect.right - rectSize.right, rect.top + nShorten, rectSize.right, rect.Height() - 2 * nShorten,
                PATCOPY);
    pDC->PatBlt(rect.left + nShorten, rect.bottom - rectSize.bottom, rect.Width() - 2 * nShorten, rectSize.bottom,
                PATCOPY);
}

}  // namespace look_xp_frames

// The border of floating frames: a band of the floating-border pattern and,
// two pixels in, a band of the inner brush a pixel short at both ends.
void CZaraVisualManagerXP::DrawBandedBorder(CDC* pDC, CRect rectBorder, CRect rectBorderSize, CBrush* pbrInner)
{
    CBrush* pOldBrush = pDC->SelectObject(&m_brFloatingBorder);
    look_xp_frames::PaintBands(pDC, rectBorder, rectBorderSize, 0);
    rectBorder.DeflateRect(2, 2);
    rectBorderSize.DeflateRect(2, 2);
    pDC->SelectObject(pbrInner);
    look_xp_frames::PaintBands(pDC, rectBorder, rectBorderSize, 1);
    pDC->SelectObject(pOldBrush);
}

// ---- docking captions and caption buttons

COLORREF CZaraVisualManagerXP::OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* /*pBar*/, BOOL bActive,
                                                CRect rectCaption, CRect /*rectButtons*/)
{
    if (pDC == nullptr)
        return g_globalData.m_clrBarText;
    CPen pen(PS_SOLID, 1, bActive ? g_globalData.m_clrBarLight : g_globalData.m_clrBarShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(bActive ? &g_globalData.m_brActiveCaption : &g_globalData.m_brBarFace);
    if (bActive)
        rectCaption.InflateRect(1, 1);
    pDC->RoundRect(rectCaption, CPoint(2, 2));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    return bActive ? g_globalData.m_clrCaptionText : g_globalData.m_clrBarText;
}

void CZaraVisualManagerXP::OnDrawCaptionButton(CDC* pDC, CZaraCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                               BOOL bMaximized, BOOL bDisabled, int nImageID)
{
    if (pDC == nullptr)
        return;
    if (!IsHighColor()) {
        CZaraVisualManager::OnDrawCaptionButton(pDC, pButton, bActive, bHorz, bMaximized, bDisabled, nImageID);
        return;
    }
    const ZaraLookState::CaptionButtonState button = ZaraLookState::GetCaptionButtonState(pButton);
    const CRect rect = button.rect;
    const BOOL bLit = button.bPushed || button.bHighlighted || button.bDroppedDown;
    if (button.bPushed && (button.bHighlighted || button.bDroppedDown) && !bDisabled) {
        OnFillHighlightedArea(pDC, rect, &m_brHighlightDn, nullptr);
        bActive = TRUE;
    } else if (bLit) {
        if (!bDisabled)
            OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
        bActive = FALSE;
    }
    const int nGlyph = nImageID != -1 ? nImageID : ZaraLookState::CaptionButtonGlyph(pButton, bHorz, bMaximized);
    if (nGlyph != -1) {
        const CSize sizeGlyph = MenuGlyphSet::GetSize();
        const CPoint pt(rect.left + (rect.Width() - sizeGlyph.cx) / 2, rect.top + (rect.Height() - sizeGlyph.cy) / 2);
        OnDrawMenuImageGlyph(pDC, pButton, nGlyph, bActive, bDisabled, pt);
    }
    if (bLit && !bDisabled)
        look_xp_frames::Frame(pDC, rect, g_globalData.m_clrBarDkShadow);
}

void CZaraVisualManagerXP::OnDrawMenuImageGlyph(CDC* pDC, CZaraCaptionButton* pButton, int nGlyph, BOOL bActive,
                                                BOOL bDisabled, CPoint pt)
{
    if (pDC == nullptr)
        return;
    const ZaraLookState::CaptionButtonState button = ZaraLookState::GetCaptionButtonState(pButton);
    int nState;
    if (bDisabled)
        nState = MenuGlyphSet::StateGray;
    else if (button.bPushed || button.bHighlighted)
        nState = MenuGlyphSet::StateForColor(button.bPushed ? m_clrHighlightDn : m_clrHighlight);
    else
        nState = bActive ? MenuGlyphSet::StateWhite : MenuGlyphSet::StateBlack;
    MenuGlyphSet::DrawAt(pDC, nGlyph, pt, nState);
}

void CZaraVisualManagerXP::OnDrawDockingBarScrollButton(CDC* pDC, CZaraCaptionButton* pButton)
{
    if (pDC == nullptr)
        return;
    const ZaraLookState::CaptionButtonState button = ZaraLookState::GetCaptionButtonState(pButton);
    const CRect rect = button.rect;
    COLORREF clr = m_clrScrollButton;
    if (button.bPushed && button.bHighlighted) {
        OnFillHighlightedArea(pDC, rect, &m_brHighlightDn, nullptr);
        clr = m_clrHighlightDn;
    } else if (button.bPushed || button.bHighlighted) {
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
        clr = m_clrHighlight;
    } else
        pDC->FillSolidRect(rect, m_clrScrollButton);
    const int nGlyph = ZaraLookState::CaptionButtonGlyph(pButton, FALSE, FALSE);
    if (nGlyph != -1)
        MenuGlyphSet::Draw(pDC, nGlyph, rect, MenuGlyphSet::StateForColor(clr));
    COLORREF clrFrame = m_clrScrollButtonBorder;
    if (button.bPushed || button.bHighlighted)
        clrFrame = m_clrPressedButtonBorder != (COLORREF)-1 ? m_clrPressedButtonBorder : m_clrMenuItemBorder;
    look_xp_frames::Frame(pDC, rect, clrFrame);
}

// ---- floating frames and splitters

COLORREF CZaraVisualManagerXP::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CZaraMiniFrameWnd* pFrameWnd,
                                                      BOOL bActive)
{
    if (zara::IsKindOfClassName(ZaraLookState::MiniFrameBarWindow(pFrameWnd), "CZaraBaseToolBar")) {
        if (pDC != nullptr)
            pDC->FillRect(rectCaption, &m_brFloatingBorder);
        return g_globalData.m_clrBarHilite;
    }
    // A mini frame derives from CWnd through single inheritance only.
    if (zara::IsKindOfClassName(reinterpret_cast<CWnd*>(pFrameWnd), "CZaraTaskPaneMiniFrameWnd")) {
        if (pDC != nullptr)
            pDC->FillRect(rectCaption, &g_globalData.m_brBarFace);
        return g_globalData.m_clrBarText;
    }
    if (pDC != nullptr)
        pDC->FillRect(rectCaption, bActive ? &g_globalData.m_brActiveCaption : &g_globalData.m_brInactiveCaption);
    return bActive ? g_globalData.m_clrCaptionText : g_globalData.m_clrInactiveCaptionText;
}

void CZaraVisualManagerXP::OnDrawMiniFrameBorder(CDC* pDC, CZaraMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                                 CRect rectBorderSize)
{
    if (pDC == nullptr)
        return;
    if (zara::IsKindOfClassName(reinterpret_cast<CWnd*>(pFrameWnd), "CZaraTaskPaneMiniFrameWnd"))
        DrawBandedBorder(pDC, rectBorder, rectBorderSize, &g_globalData.m_brLight);
    else
        CZaraVisualManager::OnDrawMiniFrameBorder(pDC, pFrameWnd, rectBorder, rectBorderSize);
}

void CZaraVisualManagerXP::OnDrawFloatingToolbarBorder(CDC* pDC, CZaraBaseToolBar* /*pToolBar*/, CRect rectBorder,
                                                       CRect rectBorderSize)
{
    if (pDC != nullptr)
        DrawBandedBorder(pDC, rectBorder, rectBorderSize, &g_globalData.m_brBarFace);
}

void CZaraVisualManagerXP::OnDrawAppBarBorder(CDC* pDC, CRect rectBorder, CRect rectBorderSize)
{
    if (pDC != nullptr)
        DrawBandedBorder(pDC, rectBorder, rectBorderSize,
                         IsDarkTheme() ? &g_globalData.m_brBarFace : &g_globalData.m_brLight);
}

void CZaraVisualManagerXP::OnDrawSplitterBorder(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect rect)
{
    if (pDC == nullptr)
        return;
    const int nBorder = zara::look::SplitterBorderWidth(pSplitterWnd);
    if (nBorder <= 0)
        return;
    look_xp_frames::Frame(pDC, rect, g_globalData.m_clrBarShadow);
    if (nBorder >= 2) {
        rect.DeflateRect(1, 1);
        look_xp_frames::Frame(pDC, rect, g_globalData.m_clrBarFace);
    }
}

void CZaraVisualManagerXP::OnDrawSplitterBox(CDC* pDC, CSplitterWnd* /*pSplitterWnd*/, CRect& rect)
{
    if (pDC != nullptr)
        look_xp_frames::Frame(pDC, rect, g_globalData.m_clrBarFace);
}

// ---- status bar, caption bar, outlook buttons

void CZaraVisualManagerXP::OnDrawStatusBarPaneBorder(CDC* pDC, CZaraStatusBar* /*pBar*/, CRect rectPane,
                                                     UINT /*uiID*/, UINT nStyle)
{
    if (pDC == nullptr || (nStyle & SBPS_NOBORDERS) != 0)
        return;
    if (nStyle & SBPS_POPOUT)
        CZaraDrawManager(*pDC).HighlightRect(rectPane);
    look_xp_frames::Frame(pDC, rectPane, m_clrPaneBorder);
}

void CZaraVisualManagerXP::OnFillCaptionBarBackground(CDC* pDC, CZaraCaptionBar* pBar, CRect rect)
{
    if (pDC == nullptr)
        return;
    const COLORREF clrOwn = zara::look::Ask(zara::LookFrames().pfnCaptionBarBackColor, (COLORREF)-1, pBar);
    if (clrOwn != (COLORREF)-1) {
        pDC->FillSolidRect(rect, clrOwn);
        look_xp_frames::Frame(pDC, rect, ScaleColorPercent(clrOwn, 80));
    } else {
        ::FillRect(pDC->GetSafeHdc(), rect, ::GetSysColorBrush(COLOR_INFOBK));
        look_xp_frames::Frame(pDC, rect, g_globalData.m_clrBarShadow);
    }
}

void CZaraVisualManagerXP::OnDrawCaptionBarButtonBorder(CDC* /*pDC*/, CZaraCaptionBar* /*pBar*/, CRect /*rect*/,
                                                        BOOL /*bIsPressed*/, BOOL /*bIsHighlighted*/,
                                                        BOOL /*bIsDisabled*/, BOOL /*bHasDropDownArrow*/,
                                                        BOOL /*bIsSysButton*/)
{
}

COLORREF CZaraVisualManagerXP::OnFillOutlookBarButton(CDC* pDC, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted)
{
    if (!IsHighColor())
        return CZaraVisualManager::OnFillOutlookBarButton(pDC, rect, bIsPressed, bIsHighlighted);
    ButtonState state = BtnStateRegular;
    if (bIsHighlighted) {
        state = bIsPressed ? BtnStatePressed : BtnStateHighlighted;
        if (pDC != nullptr)
            OnFillHighlightedArea(pDC, rect, bIsPressed ? &m_brHighlightDn : &m_brHighlight, nullptr);
    }
    return GetToolbarButtonTextColor(nullptr, state);
}

// ---- popup windows

BOOL CZaraVisualManagerXP::OnFillPopupWindowBackground(CDC* pDC, CRect rect)
{
    if (!IsHighColor())
        return CZaraVisualManager::OnFillPopupWindowBackground(pDC, rect);
    if (pDC == nullptr)
        return FALSE;
    pDC->FillRect(rect, &m_brMenuBackground);
    return TRUE;
}

void CZaraVisualManagerXP::OnDrawPopupWindowBorder(CDC* pDC, CRect rect)
{
    if (!IsHighColor()) {
        CZaraVisualManager::OnDrawPopupWindowBorder(pDC, rect);
        return;
    }
    if (pDC == nullptr)
        return;
    look_xp_frames::Frame(pDC, rect, m_clrMenuBorder);
    rect.DeflateRect(1, 1);
    look_xp_frames::Frame(pDC, rect, m_clrMenuBackground);
}

void CZaraVisualManagerXP::OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CZaraPopupWindow* /*pPopupWnd*/,
                                                          int nCornerRadius)
{
    if (pDC == nullptr)
        return;
    CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
    CPen penOuter(PS_SOLID, 1, m_clrMenuBorder);
    CPen* pOldPen = pDC->SelectObject(&penOuter);
    pDC->RoundRect(rect, CPoint(nCornerRadius + 1, nCornerRadius + 1));
    rect.DeflateRect(1, 1);
    CPen penInner(PS_SOLID, 1, m_clrMenuBackground);
    pDC->SelectObject(&penInner);
    pDC->RoundRect(rect, CPoint(nCornerRadius, nCornerRadius));
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

BOOL CZaraVisualManagerXP::OnErasePopupWindowButton(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton)
{
    if (!IsHighColor())
        return CZaraVisualManager::OnErasePopupWindowButton(pDC, rect, pButton);
    if (pDC == nullptr)
        return FALSE;
    const BOOL bPushed = zara::look::IsPopupButtonPushed(pButton);
    const BOOL bHot = zara::look::IsPopupButtonHot(pButton);
    if (bPushed && bHot)
        pDC->FillSolidRect(rect, m_clrHighlightDn);
    else if (bPushed || bHot)
        pDC->FillSolidRect(rect, m_clrHighlight);
    else if (CWnd* pWnd = zara::look::PopupButtonWnd(pButton))
        g_globalData.DrawParentBackground(pWnd, pDC);
    return TRUE;
}

void CZaraVisualManagerXP::OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton)
{
    if (!IsHighColor()) {
        CZaraVisualManager::OnDrawPopupWindowButtonBorder(pDC, rect, pButton);
        return;
    }
    if (pDC != nullptr && (zara::look::IsPopupButtonPushed(pButton) || zara::look::IsPopupButtonHot(pButton)))
        look_xp_frames::Frame(pDC, rect, m_clrMenuItemBorder);
}

// ---- tabs

namespace look_xp_tabs {

const zara::LookTabsTable& Tabs()
{
    return zara::LookTabs();
}

int Style(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnStyle != nullptr ? Tabs().pfnStyle(p) : 0;
}

BOOL IsDialogColors(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnIsDialogColors != nullptr && Tabs().pfnIsDialogColors(p);
}

BOOL GetTab(const CZaraBaseTabWnd* p, int iTab, zara::LookTab& tab)
{
    return p != nullptr && Tabs().pfnTab != nullptr && Tabs().pfnTab(p, iTab, tab);
}

// Style codes: 1 and 2 flat, 8 divider, 10 underline; 0 and 3 the plain
// 3D tabs this look draws itself.
BOOL IsFlat(int nStyle)
{
    return nStyle == 1 || nStyle == 2;
}

BOOL Is3D(int nStyle)
{
    return nStyle == 0 || nStyle == 3;
}

void Line(CDC* pDC, CPen& pen, int x1, int y1, int x2, int y2)
{
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOldPen);
}

}  // namespace look_xp_tabs

void CZaraVisualManagerXP::OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr)
        return;
    const int nStyle = look_xp_tabs::Style(pTabWnd);
    if (look_xp_tabs::IsFlat(nStyle)) {
        CZaraVisualManager::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    if (look_xp_tabs::IsDialogColors(pTabWnd))
        pDC->FillRect(rect, &g_globalData.m_brBtnFace);
    else if (nStyle == 8 || nStyle == 10)
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
    else
        pDC->FillRect(rect, &m_brTabBackground);
}

void CZaraVisualManagerXP::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                     const CZaraBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr)
        return;
    const int nStyle = look_xp_tabs::Style(pTabWnd);
    if (!look_xp_tabs::Is3D(nStyle)) {
        CZaraVisualManager::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
    CBrush* pbrFace = nullptr;
    CBrush* pbrBlack = nullptr;
    GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace, pbrBlack);
    CPen penDark(PS_SOLID, 1, clrDark);
    CPen penBlack(PS_SOLID, 1, clrBlack);
    CPen penHighlight(PS_SOLID, 1, clrHighlight);

    const zara::LookTabsTable& tabs = look_xp_tabs::Tabs();
    const int nActive = pTabWnd != nullptr && tabs.pfnActiveTab != nullptr ? tabs.pfnActiveTab(pTabWnd) : -1;
    zara::LookTab next;
    const BOOL bLast = !look_xp_tabs::GetTab(pTabWnd, iTab + 1, next);
    if (iTab + 1 != nActive && (!bLast || m_bDrawLastTabLine))
        look_xp_tabs::Line(pDC, penDark, rectTab.right, rectTab.top + 3, rectTab.right, rectTab.bottom - 3);

    const BOOL bTop = pTabWnd != nullptr && tabs.pfnLocation != nullptr && tabs.pfnLocation(pTabWnd) != 0;
    if (bIsActive) {
        if (bTop) {
            OnFillTab(pDC, CRect(rectTab.left + 1, rectTab.top, rectTab.right, rectTab.bottom + 1), pbrFace, iTab,
                      bIsActive, pTabWnd);
            CPen* pOldPen = pDC->SelectObject(&penBlack);
            pDC->MoveTo(rectTab.right, rectTab.bottom);
            pDC->LineTo(rectTab.right, rectTab.top);
            pDC->SelectObject(&penHighlight);
            pDC->LineTo(rectTab.left, rectTab.top);
            pDC->LineTo(rectTab.left, rectTab.bottom);
            pDC->SelectObject(pOldPen);
        } else {
            OnFillTab(pDC, CRect(rectTab.left, rectTab.top - 1, rectTab.right, rectTab.bottom), pbrFace, iTab,
                      bIsActive, pTabWnd);
            CPen* pOldPen = pDC->SelectObject(&penBlack);
            pDC->MoveTo(rectTab.right, rectTab.top);
            pDC->LineTo(rectTab.right, rectTab.bottom);
            pDC->LineTo(rectTab.left, rectTab.bottom);
            pDC->SelectObject(&penHighlight);
            pDC->LineTo(rectTab.left, rectTab.top - 2);
            pDC->SelectObject(pOldPen);
        }
    }

    zara::LookTab tab;
    look_xp_tabs::GetTab(pTabWnd, iTab, tab);
    COLORREF clrText;
    if (look_xp_tabs::IsDialogColors(pTabWnd)) {
        CWnd* pWnd = tabs.pfnWnd != nullptr ? tabs.pfnWnd(pTabWnd) : nullptr;
        CWnd* pParent = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd->GetParent() : nullptr;
        clrText = bIsActive ? g_globalData.m_clrBtnText : GetDialogTextColor(pParent);
    } else if (tab.clrText != (COLORREF)-1)
        clrText = tab.clrText;
    else
        clrText = bIsActive ? g_globalData.m_clrBarText : m_clrInactiveTabText;
    OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
}

void CZaraVisualManagerXP::OnFillDockingTabsArea(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, CRect rect)
{
    if (!IsHighColor()) {
        CZaraVisualManager::OnFillDockingTabsArea(pDC, pTabWnd, rect);
        return;
    }
    if (pDC == nullptr)
        return;
    const BOOL bInactive = pTabWnd != nullptr && look_xp_tabs::Tabs().pfnIsInactiveDockingTabs != nullptr &&
                           look_xp_tabs::Tabs().pfnIsInactiveDockingTabs(pTabWnd);
    pDC->FillSolidRect(rect, bInactive ? g_globalData.m_clrBarShadow : m_clrHighlightDn);
}

void CZaraVisualManagerXP::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                     const CZaraBaseTabWnd* pTabWnd)
{
    if (pDC == nullptr)
        return;
    zara::LookTab tab;
    const zara::LookTabsTable& tabs = zara::LookTabs();
    const BOOL bTab = pTabWnd != nullptr && tabs.pfnTab != nullptr && tabs.pfnTab(pTabWnd, iTab, tab);
    if (bTab && tab.clrBack != (COLORREF)-1 && !bIsActive) {
        CBrush br(tab.clrBack);
        pDC->FillRect(rectFill, &br);
        return;
    }
    const int nStyle = pTabWnd != nullptr && tabs.pfnStyle != nullptr ? tabs.pfnStyle(pTabWnd) : 0;
    if (nStyle != 0) {
        CZaraVisualManager::OnFillTab(pDC, rectFill, pbrFill, iTab, bIsActive, pTabWnd);
        return;
    }
    // Plain 3D tabs: only the active one is filled.
    if (bIsActive && pbrFill != nullptr)
        pDC->FillRect(rectFill, pbrFill);
}

void CZaraVisualManagerXP::OnDrawTabCloseButton(CDC* pDC, CRect rect, const CZaraBaseTabWnd* /*pTabWnd*/,
                                                int nImage, BOOL bIsHighlighted, BOOL bIsPressed,
                                                BOOL /*bIsDisabled*/)
{
    if (pDC == nullptr)
        return;
    int nState = MenuGlyphSet::StateBlack;
    if (bIsHighlighted) {
        OnFillHighlightedArea(pDC, rect, bIsPressed ? &m_brHighlightDn : &m_brHighlight, nullptr);
        nState = MenuGlyphSet::StateForColor(bIsPressed ? m_clrHighlightDn : m_clrHighlight);
    }
    MenuGlyphSet::Draw(pDC, nImage, rect, nState);
    if (bIsHighlighted)
        look_xp_frames::Frame(pDC, rect, m_clrMenuItemBorder);
}
