#pragma once
// The Visual Studio 2005 look: the gradient look tuned for the Windows
// colour schemes, docking captions filled with the highlight colour, a
// menu button joined to its open menu, and auto-hide buttons cut to a tab
// outline.

#include "CZaraVisualManager2003.h"

class CZaraVisualManagerVS2005 : public CZaraVisualManager2003 {
    DECLARE_DYNCREATE(CZaraVisualManagerVS2005)

public:
    explicit CZaraVisualManagerVS2005(BOOL bIsTemporary = FALSE);
    ~CZaraVisualManagerVS2005() override;

    // The outline of an auto-hide button in a rectangle, for the alignment
    // bits (style & 0xF000) of its bar: the point count, the points in a
    // new array the caller frees with delete[].
    // Tabs ask for their outline here too, with their location bits (0x8000
    // tabs on top, 0x2000 tabs at the bottom).
    virtual int CreateAutoHideButtonOutline(CRect rect, DWORD dwAlignment, LPPOINT& lpPoints);

    void OnUpdateSystemColors() override;
    void OnDrawSeparator(CDC* pDC, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz) override;
    COLORREF OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive, CRect rectCaption,
                              CRect rectButtons) override;
    void OnDrawCaptionButton(CDC* pDC, CZaraCaptionButton* pButton, BOOL bActive, BOOL bHorz, BOOL bMaximized,
                             BOOL bDisabled, int nImageID = -1) override;
    int GetFloatingBarCaptionExtraHeight() override;
    BOOL IsOutlookBarLargeMargin(CWnd* pWnd) override;
    int GetDockingBarCaptionHeightDelta() override;
    void OnDrawToolBoxFrame(CDC* pDC, const CRect& rect) override;
    BOOL IsAutoHideButtonFlat() override;
    void OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush, CZaraToolbarButton* pButton) override;

    // ---- tabs, auto-hide buttons, mini frames and colours (CZaraVisualManagerVS2005Tabs.cpp)
    void OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CZaraBaseTabWnd* pTabWnd) override;
    void GetTabFrameColors(const CZaraBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight,
                           CBrush*& pbrFace, CBrush*& pbrBlack) override;
    int GetDockingTabsBorderSize(BOOL bDockingBar) override;
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CZaraMiniFrameWnd* pFrameWnd,
                                    BOOL bActive) override;
    COLORREF GetControlFaceColor(CWnd* pControl) override;
    void OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CZaraAutoHideButton* pButton) override;
    void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize,
                                    CZaraAutoHideButton* pButton) override;
    BOOL OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme) override;

    // Auto-hide buttons with rounded bottom corners and a gradient; nothing
    // in the library turns it on.
    static BOOL m_bRoundedAutoHideButtons;

    // The Windows scheme found at the last rebuild (a StandardWindowsTheme
    // value); the gradient look's own member may read non-standard while
    // this look keeps its colours off the scheme.
    int m_nThemeScheme;
    COLORREF m_clrActiveTabBorder;  // -1: the theme has none
    CPen m_penActiveTabBorder;
    CBrush m_brDroppedMenuButton;
    CBrush m_brPopupButtonPressed;

private:
    BOOL IsKnownScheme() const;
    void RetuneSchemeColors();
};
