#pragma once
// The Visual Studio 2008 look: the VS2005 look with the Windows theme's
// explorer-bar colours on Windows Vista and later, classic tabs and auto-hide
// buttons drawn with the theme's own tab part, and tab strips sharing one
// gradient laid over the whole width of their top-level frame so that
// neighbouring strips line up. The later flat looks derive from it.

#include "CZaraVisualManagerVS2005.h"

class CZaraVisualManagerVS2008 : public CZaraVisualManagerVS2005 {
    DECLARE_DYNCREATE(CZaraVisualManagerVS2008)

public:
    explicit CZaraVisualManagerVS2008(BOOL bIsTemporary = FALSE);
    ~CZaraVisualManagerVS2008() override;

    void OnUpdateSystemColors() override;
    void OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                             BOOL bNCArea = FALSE) override;
    COLORREF OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive, CRect rectCaption,
                              CRect rectButtons) override;
    void OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    void OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    void OnHighlightMenuItem(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect, COLORREF& clrText) override;
    void OnDrawMenuImageRectBorder(CDC* pDC, CRect rect) override;
    COLORREF OnDrawTabButtonsArea(CDC* pDC, CRect rect, BOOL bIsSelected) override;
    void GetMenuItemMargins(CRect* pMargins) override;
    int GetDockingBarCaptionHeightDelta() override;
    int GetSmartDockingTheme() override;
    COLORREF OnDrawPopupWindowCaption(CDC* pDC, CRect rectCaption, CZaraPopupWindow* pPopupWnd) override;
    BOOL OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme) override;

    // ---- tabs and auto-hide buttons (CZaraVisualManagerVS2008Tabs.cpp)
    void OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CZaraBaseTabWnd* pTabWnd) override;
    void OnEraseTabsButton(CDC* pDC, CRect rect, CWnd* pButton, CZaraBaseTabWnd* pWndTab) override;
    void OnEraseTabsFrame(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect, CBrush* pBrush,
                          CPen* pPen) override;
    void GetTabFrameColors(const CZaraBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight,
                           CBrush*& pbrFace, CBrush*& pbrBlack) override;
    BOOL OnFillTabBorder(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd) override;
    BOOL IsTabHighlightOnHover() override;
    BOOL IsTabDrawnOnLeft() override;
    void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize,
                                    CZaraAutoHideButton* pButton) override;

    // Set by every colour rebuild: Windows Vista or later with the explorer
    // bar's theme, in high colour.
    BOOL m_bVistaColors;

protected:
    // Fills a rectangle of a window with the pane gradient laid over the
    // width of the window's top-level frame (the rectangle alone without one).
    void FillFrameWideGradient(CDC* pDC, CWnd* pWnd, CRect rect);
    // The lower and upper colours and the border of a highlighted menu item.
    void GetMenuItemHighlightColors(COLORREF& clrLower, COLORREF& clrUpper, COLORREF& clrBorder);
};
