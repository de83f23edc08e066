#pragma once
// The Visual Studio 2010 look: a fixed palette of dark blue-grey areas (tab
// areas, docking sliders and the MDI status bar carry one 64-band gradient
// under a dotted pattern, anchored to the top-level frame so that areas of
// one frame join without a seam), light blue-grey bars and pale yellow
// highlights. Outside colour mode (8 bits per pixel or less, or a
// high-contrast scheme) every drawing operation is the VS2008 look's.

#include "CZaraVisualManagerVS2008.h"

class CZaraVisualManagerVS2010 : public CZaraVisualManagerVS2008 {
    DECLARE_DYNCREATE(CZaraVisualManagerVS2010)

public:
    explicit CZaraVisualManagerVS2010(BOOL bIsTemporary = FALSE);
    ~CZaraVisualManagerVS2010() override;

    // More than 8 bits per pixel and neither high-contrast scheme.
    static BOOL IsColorMode();

    void OnUpdateSystemColors() override;
    void UpdateBarColors() override;

    // ---- bars, toolbars, menus and buttons (CZaraVisualManagerVS2010Bars.cpp)
    void OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                             BOOL bNCArea = FALSE) override;
    void OnHighlightMenuItem(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect, COLORREF& clrText) override;
    void OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    void OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush, CZaraToolbarButton* pButton) override;
    void OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    COLORREF GetToolbarButtonTextColor(CZaraToolbarButton* pButton, ButtonState state) override;
    COLORREF GetToolbarDisabledTextColor() override;
    CSize GetButtonExtraBorder() override;
    void GetMenuItemMargins(CRect* pMargins) override;

    // ---- tabs, tab areas, sliders and the status bar (CZaraVisualManagerVS2010Tabs.cpp)
    // Fills a rectangle with the dotted dark gradient laid over the height
    // of the window's top-level frame (over the rectangle alone without one).
    virtual void OnFillTabsAreaGradient(CDC* pDC, CRect rect, CWnd* pWnd);
    void OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CZaraBaseTabWnd* pTabWnd) override;
    void OnDrawTabCloseButton(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd, int nImage,
                              BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled) override;
    void OnEraseTabsButton(CDC* pDC, CRect rect, CWnd* pButton, CZaraBaseTabWnd* pWndTab) override;
    void OnEraseTabsFrame(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect, CBrush* pBrush,
                          CPen* pPen) override;
    BOOL OnFillTabBorder(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd) override;
    void OnDrawTabsAreaBorder(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, CRect rect, COLORREF clrLine,
                              CPen* pPen) override;
    void OnDrawTabScrollButton(CDC* pDC, CWnd* pButton, CRect rect) override;
    void GetTabFrameColors(const CZaraBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight,
                           CBrush*& pbrFace, CBrush*& pbrBlack) override;
    int GetTabHighlightColor(const CZaraBaseTabWnd* pTabWnd) override;
    int GetTabButtonMargin(const CZaraBaseTabWnd* pTabWnd) override;
    int GetTabFlatStyleColor(const CZaraBaseTabWnd* pTabWnd, CWnd* pButton) override;
    int GetDockingTabsStyle(BOOL bDockingBar) override;
    void OnDrawDockingSlider(CDC* pDC, CZaraSlider* pSlider, CRect rect, BOOL bDrawEdge) override;
    void OnFillSplitterBackground(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect rect) override;
    BOOL OnDrawStatusBarBackground(CDC* pDC, CZaraStatusBar* pBar, CRect rect) override;
    COLORREF GetStatusBarBackgroundColor(CZaraStatusBar* pBar) override;
    COLORREF GetStatusBarPaneTextColor(CZaraStatusBar* pBar, CZaraStatusBarPaneInfo* pPane) override;

    // ---- captions, mini frames, auto-hide buttons (CZaraVisualManagerVS2010Captions.cpp)
    COLORREF OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive, CRect rectCaption,
                              CRect rectButtons) override;
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CZaraMiniFrameWnd* pFrameWnd,
                                    BOOL bActive) override;
    void OnDrawMiniFrameBorder(CDC* pDC, CZaraMiniFrameWnd* pFrameWnd, CRect rectBorder,
                               CRect rectBorderSize) override;
    void OnDrawFloatingToolbarBorder(CDC* pDC, CZaraBaseToolBar* pToolBar, CRect rectBorder,
                                     CRect rectBorderSize) override;
    void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize,
                                    CZaraAutoHideButton* pButton) override;
    COLORREF GetAutoHideButtonTextColor(CZaraAutoHideButton* pButton) override;
    COLORREF GetAutoHideButtonBorderColor(CZaraAutoHideButton* pButton) override;
    int GetSmartDockingTheme() override;
    int GetDockingBarCaptionExtraHeight() override;
    COLORREF OnDrawPopupWindowCaption(CDC* pDC, CRect rectCaption, CZaraPopupWindow* pPopupWnd) override;
    void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText) override;
    void OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                 COLORREF& clrText) override;
    COLORREF OnFillOutlookBarButton(CDC* pDC, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted,
                                    BOOL bOnCaption = FALSE) override;
    void OnDrawCaptionBarBorder(CDC* pDC, CZaraCaptionBar* pBar, CRect rect, COLORREF clrBarBorder,
                                BOOL bFlatBorder) override;

    // ---- edits, combos, buttons, dialogs, lists, ribbon (CZaraVisualManagerVS2010Controls.cpp)
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                               CZaraToolbarComboBoxButton* pButton) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                           CZaraToolbarComboBoxButton* pButton) override;
    void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                          CZaraToolbarEditBoxButton* pButton) override;
    void OnFillComboBoxEditArea(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                CZaraToolbarComboBoxButton* pButton) override;
    HBRUSH GetToolbarEditColors(CZaraToolbarButton* pButton, COLORREF& clrText, COLORREF& clrBk) override;
    BOOL IsToolbarEditCtlColorOwned() override;
    void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass) override;
    BOOL OnDrawPushButton(CDC* pDC, CRect rect, CZaraButton* pButton, COLORREF& clrText) override;
    BOOL OnFillDialogBar(CDC* pDC, CWnd* pDlgBar, CRect rect) override;
    CBrush* GetDialogBackgroundBrush(CWnd* pDlg) override;
    void OnFillDialogBackground(CDC* pDC, CZaraPropertySheet* pSheet, CRect rect, int& nLineMode) override;
    BOOL IsOwnerDrawListBoxStyle(CWnd* pWnd) override;
    void OnFillListBoxBackground(CDC* pDC, CWnd* pWnd, CRect rect, BOOL bHorz) override;
    void OnDrawGroup(CDC* pDC, CZaraGroup* pGroup, CRect rect, const CString& strName) override;
    void OnDrawRibbonCategoryBackground(CDC* pDC, CZaraRibbonCategory* pCategory, CRect rect) override;
    COLORREF OnDrawRibbonCaptionLine(CDC* pDC, CZaraRibbonBar* pBar, CRect rect) override;
    COLORREF GetRibbonStatusBarTextColor(CZaraRibbonStatusBar* pStatusBar) override;

    // ---- property lists in the bar colours (CZaraVisualManagerVS2010PropList.cpp)
    void OnFillPropListGroup(CDC* pDC, CZaraPropList* pList, const CRect& rect) override;
    COLORREF OnDrawPropListButtonBorder(CDC* pDC, CRect rect, BOOL bControlBarColors, BOOL bEnabled,
                                        BOOL bPressed, BOOL bHighlighted) override;
    // The expand box of a property in the look's button states; without the
    // bar colours the plain expand box.
    using CZaraVisualManagerVS2008::OnDrawPropListExpandBox;
    void OnDrawPropListExpandBox(CDC* pDC, CRect rect, CZaraProp* pProp, BOOL bControlBarColors, BOOL bValue,
                                 BOOL bEnabled, BOOL bPressed, BOOL bHighlighted) override;

    // ---- themed items, ribbon element colours and status bar panes
    //      (CZaraVisualManagerVS2010Items.cpp)
    void OnDrawItemThemed(CDC* pDC, CWnd* pWnd, CRect rect, UINT uiState) override;
    void GetRibbonSliderColors(CZaraRibbonSlider* pSlider, BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled,
                               COLORREF& clrLine, COLORREF& clrFill) override;
    COLORREF OnDrawRibbonStatusBarPaneBorder(CDC* pDC, CZaraRibbonStatusBar* pBar,
                                             CZaraRibbonStatusBarPane* pPane) override;
    COLORREF GetRibbonHyperlinkTextColor(CZaraRibbonLinkCtrl* pHyperLink) override;

    // ---- grid, report control and expand boxes (CZaraVisualManagerVS2010Grid.cpp)
    void OnDrawGridSelectionBorder(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine) override;
    void OnDrawGridSelectionBorderEx(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine) override;
    BOOL OnFillGridHeaderBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    BOOL OnDrawGridHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    void OnFillGridSelectAllAreaBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                           BOOL bPressed = FALSE) override;
    BOOL OnDrawGridSelectAllAreaBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    COLORREF OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect) override;
    COLORREF OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect) override;
    BOOL OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme) override;
    BOOL OnFillGridRowHeaderBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    BOOL OnDrawGridRowHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    void OnDrawGridGroupByBoxItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    COLORREF GetGridLeftOffsetColor(CZaraGridCtrl* pCtrl) override;
    COLORREF GetGridGroupByBoxLineColor() const override;
    void OnDrawGridGroupUnderline(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    void OnDrawGridDataBarBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    COLORREF OnFillGridRowBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected) override;
    COLORREF OnFillGridItem(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bActiveItem,
                            BOOL bSortedColumn) override;
    COLORREF OnFillReportCtrlRowBackground(CZaraReportCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                           BOOL bGroup) override;

    // ---- grid caption row and filter bar, list item colours
    //      (CZaraVisualManagerVS2010GridRows.cpp)
    CBrush* GetGridCaptionRowBrush(CZaraGridCtrl* pCtrl) override;
    // The grid's filter bar.
    BOOL OnFillGridFilterBar(CZaraGridCtrl* pGrid, CDC* pDC, CRect rect, BOOL bBottomBorder = FALSE) override;
    // The filter bar's lines down the right edge and along the bottom, in
    // the DC's pen.
    static void DrawFilterBarLines(CDC* pDC, const CRect& rect);
    using CZaraVisualManagerVS2008::GetPropertyListColor;
    using CZaraVisualManagerVS2008::GetPropertyListTextColor;
    COLORREF GetPropertyListColor(CWnd* pList, BOOL bFirst, BOOL bSecond, BOOL bThird) override;
    COLORREF GetPropertyListTextColor(CWnd* pList, BOOL bFirst, BOOL bSecond, BOOL bThird) override;

    // ---- the palette, in declaration order
    CBrush m_brTabsAreaPattern;
    COLORREF m_clrHighlightMiddle;
    COLORREF m_clrHighlightTop;
    COLORREF m_clrHighlightBottom;
    COLORREF m_clrLightFace;
    CBrush m_brLightFace;
    CBrush m_brDarkFace;
    COLORREF m_clrMenuBarGradientBottom;
    COLORREF m_clrMenuBarGradientTop;
    COLORREF m_clrTabGradientDark;
    COLORREF m_clrTabGradientLight;
    COLORREF m_clrEditBorder;
    COLORREF m_clrEditBorderDisabled;
    COLORREF m_clrEditArea;
    COLORREF m_clrEditAreaDisabled;
    CBrush m_brEditAreaDisabled;
    CBrush m_brWhite;
    COLORREF m_clrCaptionDark;
    COLORREF m_clrCaptionLight;
    CBrush m_brDialogBackground;  // empty outside colour mode
    CBrush m_brFocusedSelection;
    COLORREF m_clrFocusedSelectionText;
    CBrush m_brUnfocusedSelection;
    COLORREF m_clrUnfocusedSelectionText;
    CBrush m_brAutoHideButton;
    COLORREF m_clrLightFace2;

protected:

    // The upper half of a highlight in two plain colours, the lower half in a third.
    void FillActiveCaption(CDC* pDC, const CRect& rect);
    void FillInactiveCaption(CDC* pDC, const CRect& rect);
    // A one-pixel frame: through the draw manager on glass, as a 3D rectangle otherwise.
    static void FrameGlassAware(CDC* pDC, const CRect& rect, COLORREF clr);
    // The rectangle's columns over the height of the window's top-level frame
    // (from its client top down the work area's height and 10 more), so that
    // areas of one frame share one gradient; the rectangle itself without one.
    static CRect FrameHighRect(CWnd* pWnd, CRect rect);
    // The frame colour of an edit or combo box in its state.
    COLORREF EditBorderColor(BOOL bDisabled, BOOL bHot) const;
    // A property-list button or expand box: the rectangle one pixel in at the
    // left and bottom, filled and framed by state; the face colour.
    COLORREF FillPropListButton(CDC* pDC, CRect& rect, BOOL bPressed, BOOL bHighlighted);
};
