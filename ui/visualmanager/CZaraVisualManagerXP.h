#pragma once
// The flat look: toolbars and menus on a light face colour, popup menus with
// an image column, hot and pressed items filled with a colour mixed from the
// system highlight and framed in one pixel, grippers drawn as a hatch. Every
// colour is derived from the system colours in OnUpdateSystemColors; the
// 2003 look and the looks built on it read these fields directly.

#include "CZaraVisualManager.h"

class CZaraVisualManagerXP : public CZaraVisualManager {
    DECLARE_DYNCREATE(CZaraVisualManagerXP)

public:
    explicit CZaraVisualManagerXP(BOOL bIsTemporary = FALSE);
    ~CZaraVisualManagerXP() override;

    // Fills a rectangle with the bar background and frames it in the menu
    // border colour.
    virtual void OnFillFramedArea(CDC* pDC, CRect rect);
    // The two gripper hatch brushes; made on first use and kept for the
    // manager's life (a colour rebuild does not touch them).
    virtual void CreateHatchBrushes();
    // The colour the menu background is mixed from.
    virtual COLORREF GetMenuBackgroundColor();
    // Widens a button's rectangle toward the popup menu it has open, so
    // that its frame meets the menu.
    virtual void ExtendMenuButtonRect(CZaraToolbarMenuButton* pButton, CRect& rect);
    // Fills a rectangle with a brush (through the draw manager on glass,
    // which keeps the alpha channel).
    virtual void OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush, CZaraToolbarButton* pButton);

    void OnUpdateSystemColors() override;

    COLORREF GetSeparatorColor() override;
    COLORREF GetPopupDialogBackgroundColor() override;
    COLORREF GetToolbarBackgroundColor() const override;
    COLORREF GetTabFrameColor(const CZaraBaseTabWnd* pTabWnd) override;
    CBrush* GetGridCaptionBrush(CWnd* pWnd) override;
    int GetMenuImageMarginSize() override;
    COLORREF GetAutoHideButtonTextColor(CZaraAutoHideButton* pButton) override;
    void GetSmartDockingMarkerColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder) override;
    COLORREF GetPopupWindowBorderColor() override;

    // ---- bars, menus and toolbar buttons (CZaraVisualManagerXPBars.cpp)
    void OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                             BOOL bNCArea = FALSE) override;
    void OnDrawBarBorder(CDC* pDC, CZaraBaseControlBar* pBar, CRect& rect) override;
    void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CZaraBaseControlBar* pBar) override;
    void OnDrawSeparator(CDC* pDC, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz) override;
    COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect) override;
    COLORREF OnDrawTabButtonsArea(CDC* pDC, CRect rect, BOOL bIsSelected) override;
    COLORREF GetToolbarButtonTextColor(CZaraToolbarButton* pButton, ButtonState state) override;
    BOOL IsButtonGlyphWhite(CZaraToolbarButton* pButton, ButtonState state = BtnStateRegular) override;
    void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                          CZaraToolbarEditBoxButton* pButton) override;
    void OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth,
                          int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight,
                          BOOL bRTL) override;
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                               CZaraToolbarComboBoxButton* pButton) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                           CZaraToolbarComboBoxButton* pButton) override;
    void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL bHighlight) override;
    COLORREF GetHighlightedColor(BOOL bPressed) override;
    CBrush* GetSeparatorBrush(CObject* pObject, COLORREF& clrSeparator) override;
    void OnDrawMenuBorder(CDC* pDC, CZaraPopupMenu* pMenu, CRect rect) override;
    void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) override;
    void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags) override;
    void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                BOOL bIsPressed) override;
    void OnHighlightMenuItem(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect, COLORREF& clrText) override;
    COLORREF GetHighlightedMenuItemTextColor(CZaraToolbarMenuButton* pButton) override;
    BOOL IsHighlightWholeMenuItem() override;
    void OnDrawMenuImageRectBorder(CDC* pDC, CRect rect) override;
    void OnDrawMenuItemBorder(CDC* pDC, CRect rect, BOOL bIsHighlighted) override;
    BOOL IsMenuItemTextAfterImage() override;
    BOOL IsPropertySheetThemed() override;
    void OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    void OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    void OnDrawMenuButtonBorder(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                ButtonState state, BOOL bHorz) override;

    // ---- captions, frames, popup windows and tabs (CZaraVisualManagerXPFrames.cpp)
    COLORREF OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive, CRect rectCaption,
                              CRect rectButtons) override;
    void OnDrawCaptionButton(CDC* pDC, CZaraCaptionButton* pButton, BOOL bActive, BOOL bHorz, BOOL bMaximized,
                             BOOL bDisabled, int nImageID = -1) override;
    // A caption button's glyph at a point, in the state its button shows.
    virtual void OnDrawMenuImageGlyph(CDC* pDC, CZaraCaptionButton* pButton, int nGlyph, BOOL bActive,
                                      BOOL bDisabled, CPoint pt);
    void OnDrawDockingBarScrollButton(CDC* pDC, CZaraCaptionButton* pButton) override;
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CZaraMiniFrameWnd* pFrameWnd,
                                    BOOL bActive) override;
    void OnDrawMiniFrameBorder(CDC* pDC, CZaraMiniFrameWnd* pFrameWnd, CRect rectBorder,
                               CRect rectBorderSize) override;
    void OnDrawFloatingToolbarBorder(CDC* pDC, CZaraBaseToolBar* pToolBar, CRect rectBorder,
                                     CRect rectBorderSize) override;
    void OnDrawAppBarBorder(CDC* pDC, CRect rectBorder, CRect rectBorderSize) override;
    void OnDrawSplitterBorder(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect rect) override;
    void OnDrawSplitterBox(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect& rect) override;
    void OnDrawStatusBarPaneBorder(CDC* pDC, CZaraStatusBar* pBar, CRect rectPane, UINT uiID, UINT nStyle) override;
    void OnFillCaptionBarBackground(CDC* pDC, CZaraCaptionBar* pBar, CRect rect) override;
    void OnDrawCaptionBarButtonBorder(CDC* pDC, CZaraCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                      BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                      BOOL bIsSysButton) override;
    COLORREF OnFillOutlookBarButton(CDC* pDC, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted,
                                    BOOL bOnCaption = FALSE) override;
    BOOL OnFillPopupWindowBackground(CDC* pDC, CRect rect) override;
    void OnDrawPopupWindowBorder(CDC* pDC, CRect rect) override;
    void OnDrawTasksGroupCaption(CDC* pDC, CZaraTasksGroup* pGroup, BOOL bIsHighlighted, BOOL bIsSelected,
                                 BOOL bCanCollapse) override;
    void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial) override;
    void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle) override;
    void OnDrawTask(CDC* pDC, CZaraTask* pTask, CImageList* pIcons, BOOL bIsHighlighted, BOOL bIsSelected) override;
    void OnDrawScrollButtons(CDC* pDC, const CRect& rect, int nBorderSize, int iImage, BOOL bHilited) override;
    void OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CZaraPopupWindow* pPopupWnd,
                                        int nCornerRadius) override;
    BOOL OnErasePopupWindowButton(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton) override;
    void OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton) override;
    void OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CZaraBaseTabWnd* pTabWnd) override;
    void OnFillDockingTabsArea(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, CRect rect) override;
    void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                   const CZaraBaseTabWnd* pTabWnd) override;
    void OnDrawTabCloseButton(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd, int nImage,
                              BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled) override;
    void OnEraseTabsButton(CDC* pDC, CRect rect, CWnd* pButton, CZaraBaseTabWnd* pWndTab) override;
    void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CWnd* pButton, UINT uiState,
                                CZaraBaseTabWnd* pWndTab) override;
    void OnDrawProgressBarChunk(CDC* pDC, CZaraProgressCtrl* pProgress, CRect rect, int nIndex) override;
    COLORREF OnFillCaptionBarButton(CDC* pDC, CZaraCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                    BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                    BOOL bIsSysButton) override;

    // ---- controls (CZaraVisualManagerXPControls.cpp)
    BOOL OnDrawPushButton(CDC* pDC, CRect rect, CZaraButton* pButton, COLORREF& clrText) override;
    BOOL IsDefaultPushButtonBorder(CZaraButton* pButton) override;
    void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted,
                                  CWnd* pWnd) override;
    // A control's part at rest: the face framed in the bar highlight.
    virtual void OnFillBarGradient(CDC* pDC, CWnd* pControl, CRect rect, BOOL bDisabled);
    // An item of a custom-drawn control in its state (1 selected, 0x40 hot,
    // 0x800 hot on the other side): the toolbar theme's split button, or
    // fixed gradients without a theme.
    virtual void OnDrawItemThemed(CDC* pDC, CWnd* pWnd, CRect rect, UINT uiState);
    void OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                           CZaraSpinButtonCtrl* pSpinCtrl) override;
    COLORREF GetSpinButtonColor(CWnd* pOwner, BOOL bHighlighted) override;
    COLORREF GetSpinButtonTextColor(CWnd* pOwner, BOOL bHighlighted) override;
    void GetCalendarColors(CWnd* pCalendar, ZaraCalendarColors& colors) override;
    COLORREF OnFillListBoxSelectedItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect, BOOL bFocused,
                                       BOOL bIsSelected) override;
    COLORREF OnFillComboBoxItem(CDC* pDC, CZaraComboBox* pComboBox, int nIndex, CRect rect, BOOL bIsHighlihted,
                                BOOL bIsSelected) override;
    BOOL OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator* pCalculator, ButtonState state) override;
    BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bIsMem,
                                 CZaraCalculator* pCalculator) override;
    BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CZaraEdit* pEdit, ButtonState state, COLORREF& clrText) override;
    void OnDrawEditClearButton(CDC* pDC, CWnd* pButton, CRect rect) override;
    void OnFillHotItemBackground(CDC* pDC, CWnd* pControl, CRect rect, UINT uItemState, COLORREF clr) override;
    void OnFillHotItemBackgroundAlt(CDC* pDC, CWnd* pControl, CRect rect, UINT uItemState, COLORREF clr) override;
    void OnFillHotItemFrame(CDC* pDC, CWnd* pControl, CRect rect, UINT uItemState, COLORREF clr) override;
    int OnDrawHotItemText(CDC* pDC, CWnd* pControl, const CString& strText, CRect rect, UINT uItemState,
                          COLORREF clr) override;
    void OnDrawHotItemArrow(CDC* pDC, CWnd* pControl, CRect rect, UINT uItemState, COLORREF clr) override;
    void OnDrawHotItemGlyph(CDC* pDC, CWnd* pControl, CRect rect, UINT uItemState, COLORREF clr) override;
    void OnDrawGridSortArrow(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsPressed = FALSE,
                             BOOL bIsHighlighted = FALSE) override;
    void OnDrawGridItemFocusRect(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bFocused, BOOL bSelected) override;
    BOOL IsGridColumnChooserThemed() const override;
    void OnFillPlannerWorkingHours(CDC* pDC, CZaraPlannerView* pView, CRect rect) override;
    COLORREF OnDrawPlannerAppointment(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bSelected,
                                      BOOL bHighlighted, BOOL bNoFrame = FALSE, BOOL bHorz = FALSE) override;
    void OnDrawCloseGlyphButton(CDC* pDC, CWnd* pControl, CRect rect, BOOL bIsHighlighted, BOOL bIsPressed) override;
    COLORREF GetControlFaceColor(CWnd* pControl) override;
    COLORREF GetControlShadowColor(CWnd* pControl) override;
    BOOL OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme) override;
    COLORREF OnDrawGridColumnChooserItem(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected) override;

    // ---- ribbon elements (CZaraVisualManagerXPRibbon.cpp)
    COLORREF OnFillRibbonButton(CDC* pDC, CZaraBaseRibbonElement* pButton) override;
    void OnDrawRibbonButtonBorder(CDC* pDC, CZaraBaseRibbonElement* pButton) override;
    COLORREF GetRibbonEditBackgroundColor(CZaraRibbonEditCtrl* pEdit, BOOL bIsHighlighted, BOOL bIsPaneHighlighted,
                                          BOOL bIsDisabled) override;
    COLORREF OnFillRibbonRecentFileButton(CDC* pDC, CZaraRecentFileButton* pButton, BOOL& bDarkPinGlyph) override;
    void OnDrawRibbonRecentFileButtonBorder(CDC* pDC, CZaraRecentFileButton* pButton) override;
    void OnDrawRibbonCategoryScroll(CDC* pDC, CZaraRibbonCategoryScroll* pScroll) override;
    BOOL OnFillRibbonMenuArrow(CDC* pDC, CZaraRibbonButton* pButton, CRect rectMenuArrow) override;
    void OnFillRibbonMainPanel(CDC* pDC, CZaraRibbonMainPanel* pPanel, CRect rect) override;
    BOOL OnFillRibbonMainPanelButton(CDC* pDC, CZaraRibbonMainPanel* pPanel, CRect rect) override;
    COLORREF OnDrawRibbonPanel(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectPanel, CRect rectCaption) override;
    COLORREF OnDrawRibbonStatusBarPaneBorder(CDC* pDC, CZaraRibbonStatusBar* pBar,
                                             CZaraRibbonStatusBarPane* pPane) override;
    void GetRibbonSliderColors(CZaraRibbonSlider* pSlider, BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled,
                               COLORREF& clrLine, COLORREF& clrFill) override;
    void OnDrawRibbonSeparator(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect) override;
    void OnDrawRibbonColorPaletteBox(CDC* pDC, CZaraRibbonColorButton* pColorButton, CZaraRibbonPaletteIcon* pIcon,
                                     COLORREF color, CRect rect, BOOL bDrawTopEdge, BOOL bDrawBottomEdge,
                                     BOOL bIsHighlighted, BOOL bIsChecked, BOOL bIsDisabled) override;
    void OnDrawRibbonColorPaletteBoxBorder(CDC* pDC, CZaraRibbonColorButton* pColorButton,
                                           CZaraRibbonPaletteIcon* pIcon, CRect rect, BOOL bIsHighlighted,
                                           BOOL bIsChecked) override;

    // More than 8 bits per pixel and no high-contrast scheme.
    static BOOL IsHighColor();

    CBrush m_brHatchRows;
    CBrush m_brHatchColumns;
    COLORREF m_clrBarBackground;
    CBrush m_brBarBackground;
    COLORREF m_clrMenuImageBackground;
    CBrush m_brMenuImageBackground;
    // The image column of rarely-used menu items, for looks that draw them
    // apart; CLR_DEFAULT until such a look sets it.
    COLORREF m_clrMenuRarely = CLR_DEFAULT;
    CBrush m_brMenuRarely;
    COLORREF m_clrMenuBackground;
    CBrush m_brMenuBackground;
    CBrush m_brMenuConnection;
    COLORREF m_clrInactiveTabText;
    CBrush m_brTabBackground;
    COLORREF m_clrHighlight;
    CBrush m_brHighlight;
    COLORREF m_clrHighlightDn;
    CBrush m_brHighlightDn;
    COLORREF m_clrHighlightChecked;
    CBrush m_brHighlightChecked;
    COLORREF m_clrPressedButtonBorder;  // -1: the item frame colour is used
    COLORREF m_clrGripper;
    COLORREF m_clrSeparator;
    CPen m_penSeparator;
    // The light line beside a separator where a look draws one in a colour
    // of its own; apart from the 2003 look's white separator pen.
    COLORREF m_clrSeparatorLight;
    COLORREF m_clrPaneBorder;
    COLORREF m_clrMenuBorder;
    COLORREF m_clrMenuItemBorder;
    CPen m_penMenuItemBorder;
    CBrush m_brFloatingBorder;
    BOOL m_bConnectMenuToParent;
    BOOL m_bShadowDroppedDownButton;
    BOOL m_bDrawLastTabLine;
    COLORREF m_clrTaskHotText;
    COLORREF m_clrMenuSeparator;  // -1: the separator pen is used
    COLORREF m_clrScrollButton;
    COLORREF m_clrScrollButtonBorder;

protected:
    // Fills a bar on glass or in a rebar; FALSE for any other bar.
    BOOL FillGlassOrRebarBar(CDC* pDC, CZaraBaseControlBar* pBar, const CRect& rectClient);
    // A popup menu bar's image gutter in its client rectangle; empty when
    // the bar has none.
    static CRect PopupMenuGutter(CZaraBaseControlBar* pBar, const CRect& rectClient);
    // The banded border of floating toolbars, task-pane frames and
    // application bars.
    void DrawBandedBorder(CDC* pDC, CRect rectBorder, CRect rectBorderSize, CBrush* pbrInner);

private:
    void RebuildColors();
};

namespace zara {

// Fills positions 1, 2, 3 and 5 to 9 of a twelve-colour record with shades
// of a base colour, starting from a lightness of at least 0.85; the other
// positions are left as they are.
void MakeColorShades(COLORREF clrBase, ZaraGanttChartColors& colors);

}  // namespace zara
