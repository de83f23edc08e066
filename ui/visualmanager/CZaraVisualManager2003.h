/*
 * Declares one look in a chain of looks: callers use the inherited virtual operations, which paint
 * into a given device context or report a colour, a size or a choice. Scheme-dependent colours,
 * pens and brushes are held as members, so what is painted from them is only as current as their
 * last assignment. They have to be filled before the first drawing call and again when the scheme
 * or the system colours change. Some state reaches beyond one object: the static switches and the
 * global bar colours are shared, so even a temporary instance can affect them.
 */
#pragma once
// The gradient look: bars, menus, buttons, tabs, panes and the planner are
// painted with two-colour gradients whose colours follow the colour scheme
// of the Windows visual style (blue, olive, silver) or, without one, are
// derived from the face and window colours. At 8 bits per pixel or less, or
// in a high-contrast scheme, every operation draws as the flat look does.
// The later looks read its colour members and call its operations.

#include "CZaraVisualManagerXP.h"

// Run-time creation through DECLARE_DYNCREATE passes no arguments, so the constructor must stay
// callable without any; its default of FALSE provides that. A derived look needs its own
// DECLARE_DYNCREATE, otherwise its objects report this class as their run-time class. A drawing
// override added here also needs the IsLowColor test, or it would paint gradients on displays
// where the rest of the look is flat.
class CZaraVisualManager2003 : public CZaraVisualManagerXP {
    DECLARE_DYNCREATE(CZaraVisualManager2003)

public:
    // The look is selected by class record and made with the flag clear;
    // a temporary one is for callers that only want its colours.
    explicit CZaraVisualManager2003(BOOL bIsTemporary = FALSE);
    // The CPen and CBrush members delete their GDI handles in their own destructors, which run
    // after this body. None of them may still be selected into a device context at that point,
    // because GDI does not delete a pen or brush that is in use.
    ~CZaraVisualManager2003() override;

    // The colour the scheme's colours are blended from.
    virtual COLORREF GetBaseThemeColor();
    // Paints the end cap of a toolbar that holds the customize button
    // (state 0 normal, 1 pressed, 2 highlighted).
    virtual void OnDrawCustomizeButton(CDC* pDC, CRect rect, BOOL bIsHorz, ButtonState state,
                                       BOOL bHasHiddenButtons, BOOL bHasCustomizeItems);
    // First declared in this class and virtual, so a later look can replace it. While this class's
    // constructor is running, a call still reaches the version here and not the derived one, so a
    // later look that depends on its own version must recompute the affected colours in its own
    // constructor.
    virtual COLORREF GetMenuItemHighlightColor();
    // The companion (darker) colour of a planner colour.
    virtual COLORREF DarkenPlannerColor(COLORREF clr);
    // The colours an appointment takes in a view (either may be null).
    virtual COLORREF GetPlannerAppointmentColor(CZaraPlannerView* pView, CZaraAppointment* pApp);
    virtual COLORREF GetPlannerAppointmentBackColor(CZaraPlannerView* pView, CZaraAppointment* pApp);
    // Text, back and main colour are asked for in separate calls. The three have to judge the same
    // view and appointment alike, including null ones, or text could be drawn in a colour picked
    // for another background.
    virtual COLORREF GetPlannerAppointmentTextColor(CZaraPlannerView* pView, CZaraAppointment* pApp);
    // Rewrites the global bar colours from the scheme (or the button theme).
    virtual void UpdateBarColors();

    // A colour of the theme's scheme, else the system colour.
    COLORREF GetSchemeSysColor(HTHEME hTheme, int nIndex);

    // The colour members are plain copies and the pens and brushes keep the colour they were
    // created with, so none of them follows a system colour change by itself. Whatever depends on
    // the old colours has to be rebuilt as a set.
    void OnUpdateSystemColors() override;
    BOOL IsWindowsThemeActive() override;
    BOOL HasPlainGradients() override;
    BOOL IsTabHotTracking() override;
    BOOL GetDockingTabsFrameMode() override;
    BOOL IsToolbarTextMargin() override;
    COLORREF GetGridLightColor() override;

    // ---- bars, toolbars and menus (CZaraVisualManager2003Bars.cpp)
    void OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                             BOOL bNCArea = FALSE) override;
    // The rectangle comes in by reference, unlike in most of the drawing operations, so any change
    // made to it is seen by the caller. Deflating 0,0,100,20 by one pixel, for example, would hand
    // back 1,1,99,19.
    void OnDrawBarBorder(CDC* pDC, CZaraBaseControlBar* pBar, CRect& rect) override;
    void OnDrawMenuBorder(CDC* pDC, CZaraPopupMenu* pMenu, CRect rect) override;
    void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CZaraBaseControlBar* pBar) override;
    void OnDrawSeparator(CDC* pDC, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz) override;
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                               CZaraToolbarComboBoxButton* pButton) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                           CZaraToolbarComboBoxButton* pButton) override;
    BOOL DrawComboDropButtonWinXP(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                  BOOL bIsHighlighted) override;
    BOOL DrawComboBorderWinXP(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted) override;
    void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) override;
    void OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush, CZaraToolbarButton* pButton) override;
    void OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    // Border and interior are painted by separate calls that take the same button, rectangle and
    // state. A special case made in one usually needs its match in the other, or a button gets a
    // frame without its fill.
    void OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    void OnFillFramedArea(CDC* pDC, CRect rect) override;
    COLORREF OnDrawTabButtonsArea(CDC* pDC, CRect rect, BOOL bIsSelected) override;
    COLORREF GetMenuBackgroundColor() override;
    void OnDrawMenuImageRectBorder(CDC* pDC, CRect rect) override;
    void OnDrawShowAllMenuItems(CDC* pDC, CRect rect, ButtonState state) override;
    int GetShowAllMenuItemsButtonHeight(CDC* pDC, const CSize& sizeDefault) override;
    // The const is part of the signature: without it this would no longer override the base
    // version and the override keyword would stop the build. It also means the colour members can
    // be read here but not refreshed.
    COLORREF GetToolbarDisabledColor() const override;
    BOOL IsToolbarRoundShape(CZaraToolBar* pToolBar) override;
    int GetCustomizeButtonOffset() override;

    // ---- outlook bar, captions, status bar, tasks pane, alert windows and
    //      tab windows (CZaraVisualManager2003Panes.cpp)
    void OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                 COLORREF& clrText) override;
    void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed) override;
    void OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter) override;
    // The text colour is a second result, passed back through clrText. A path that does not assign
    // it leaves the caller's own value in place, so a branch with a different background has to
    // set it explicitly.
    void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText) override;
    // Default arguments are taken from the static type of the pointer or object in the call, not
    // from the override that runs. The FALSE repeated here therefore has to equal the base
    // declaration's default, or the same call would mean different things through different
    // pointer types. This holds for the other defaulted overrides too.
    COLORREF OnFillOutlookBarButton(CDC* pDC, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted,
                                    BOOL bOnCaption = FALSE) override;
    void OnDrawCaptionBarBorder(CDC* pDC, CZaraCaptionBar* pBar, CRect rect, COLORREF clrBarBorder,
                                BOOL bFlatBorder) override;
    COLORREF OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive, CRect rectCaption,
                              CRect rectButtons) override;
    void OnDrawStatusBarPaneBorder(CDC* pDC, CZaraStatusBar* pBar, CRect rectPane, UINT uiID, UINT nStyle) override;
    void OnDrawStatusBarSizeBox(CDC* pDC, CZaraStatusBar* pBar, CRect rectSizeBox) override;
    // Progress and total are whole numbers, so the order of arithmetic matters: for 1 of 3 across
    // 90 pixels, dividing first gives 0, while 90 * 1 / 3 gives 30. A total of zero cannot be used
    // as a divisor.
    void OnDrawStatusBarProgress(CDC* pDC, CZaraStatusBar* pBar, CRect rectProgress, long nProgressTotal,
                                 long nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest,
                                 COLORREF clrProgressText, BOOL bProgressText) override;
    void OnDrawTask(CDC* pDC, CZaraTask* pTask, CImageList* pIcons, BOOL bIsHighlighted, BOOL bIsSelected) override;
    void OnDrawTasksGroupCaption(CDC* pDC, CZaraTasksGroup* pGroup, BOOL bIsHighlighted, BOOL bIsSelected,
                                 BOOL bCanCollapse) override;
    COLORREF OnDrawPopupWindowCaption(CDC* pDC, CRect rectCaption, CZaraPopupWindow* pPopupWnd) override;
    BOOL OnFillTasksPaneBackground(CDC* pDC, CRect rect) override;
    void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial) override;
    void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle) override;
    void OnDrawScrollButtons(CDC* pDC, const CRect& rect, int nBorderSize, int iImage, BOOL bHilited) override;
    BOOL OnFillPopupWindowBackground(CDC* pDC, CRect rect) override;
    void OnDrawPopupWindowBorder(CDC* pDC, CRect rect) override;
    COLORREF GetPopupWindowBorderColor() override;
    void OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CZaraPopupWindow* pPopupWnd,
                                        int nCornerRadius) override;
    COLORREF GetPopupWindowCaptionTextColor(CZaraPopupWindow* pPopupWnd, BOOL bActive) override;
    BOOL OnErasePopupWindowButton(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton) override;
    void OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton) override;
    // Both colours are returned by reference and there is no status result, so a caller cannot
    // tell when one was left unset; each path has to account for both.
    void GetSmartDockingMarkerColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder) override;
    COLORREF GetSmartDockingHighlightColor() override;
    BOOL OnFillHighlightedItem(CDC* pDC, CRect rect, const ZaraLookItemState* pItem) override;
    BOOL OnDrawHighlightedItemBorder(CDC* pDC, CRect rect, const ZaraLookItemState* pItem) override;

    void OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd) override;
    void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                   const CZaraBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CZaraBaseTabWnd* pTabWnd) override;
    BOOL OnFillTabBorder(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd) override;
    void OnEraseTabsButton(CDC* pDC, CRect rect, CWnd* pButton, CZaraBaseTabWnd* pWndTab) override;
    void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CWnd* pButton, UINT uiState,
                                CZaraBaseTabWnd* pWndTab) override;
    // The last two parameters are references to brush pointers, so the caller goes on using the
    // brushes after the return. They have to point to brushes that outlive the call; the address
    // of a local CBrush would dangle.
    void GetTabFrameColors(const CZaraBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight,
                           CBrush*& pbrFace, CBrush*& pbrBlack) override;
    void OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CZaraAutoHideButton* pButton) override;
    void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize,
                                    CZaraAutoHideButton* pButton) override;

    // ---- controls (CZaraVisualManager2003Controls.cpp)
    void OnDrawHeaderCtrlBorder(CZaraHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                BOOL bIsHighlighted) override;
    void OnDrawHeaderCtrlSortArrow(CZaraHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp) override;
    void OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled) override;
    void OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bOn, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled) override;
    void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass) override;
    void OnDrawGridSelectionBorder(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine) override;
    BOOL OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator* pCalculator, ButtonState state) override;
    BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bIsMem,
                                 CZaraCalculator* pCalculator) override;
    void GetCalendarColors(CWnd* pCalendar, ZaraCalendarColors& colors) override;
    COLORREF GetActiveCaptionGradientColor(BOOL bActive) override;
    BOOL GetToolTipParams(CZaraToolTipParams& params, CWnd* pOwner) override;
    BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CZaraEdit* pEdit, ButtonState state, COLORREF& clrText) override;
    void GetWinUITilesColors(CZaraWinUITilesColors& colors) override;
    COLORREF OnFillPropListSelectedItem(CDC* pDC, CZaraPropList* pList, CZaraProp* pProp, const CRect& rect,
                                        BOOL bFocused) override;
    COLORREF GetPropListGroupColor(CZaraPropList* pList) override;
    COLORREF GetPropListGroupTextColor(CZaraPropList* pList) override;

    // ---- grid and Gantt chart (CZaraVisualManager2003Grid.cpp)
    void OnDrawGridSelectionBorderEx(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine) override;
    BOOL OnFillGridHeaderBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    void OnFillGridSelectAllAreaBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                           BOOL bPressed = FALSE) override;
    BOOL OnDrawGridHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    BOOL OnDrawGridSelectAllAreaBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    BOOL OnDrawGridRowHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    void OnDrawGridGroupUnderline(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    void OnDrawGridDataBarBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    COLORREF GetGridVertLineColor(CZaraGridCtrl* pCtrl) override;
    // Returns a pointer to a brush, not a copy, so the brush must live on after the call, as a
    // member does. A caller that keeps the pointer is exposed to the brush being recreated with
    // other colours.
    CBrush* GetGridCaptionBrush(CWnd* pWnd) override;
    BOOL OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme) override;
    // A call that leaves out dProgress passes 0.0, so zero has to work as the ordinary case of a
    // bar without progress.
    BOOL OnFillGanttBar(CZaraGanttChart* pChart, CDC* pDC, CRect rect, COLORREF clrFill,
                        double dProgress = 0.0) override;
    void OnFillPlannerWorkingHours(CDC* pDC, CZaraPlannerView* pView, CRect rect) override;
    void OnDrawGridSortArrow(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsPressed = FALSE,
                             BOOL bIsHighlighted = FALSE) override;
    COLORREF OnDrawPlannerAppointment(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bSelected,
                                      BOOL bHighlighted, BOOL bNoFrame = FALSE, BOOL bHorz = FALSE) override;
    void OnFillPlannerHeader(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bToday,
                             CZaraAppointment* pApp = nullptr, BOOL bBackColor = TRUE) override;
    // The short form GetPlannerSelectionColor(pView) passes a null appointment with both flags
    // FALSE, so pApp has to be tested before it is used.
    COLORREF GetPlannerSelectionColor(CZaraPlannerView* pView, CZaraAppointment* pApp = nullptr, BOOL bText = FALSE,
                                      BOOL bSelected = FALSE) override;

    // The grid's filter bar: its twelve colours and its strip.
    COLORREF GetGridFilterBarColors(CZaraGridCtrl* pGrid, ZaraGridFilterBarColors& colors,
                                    COLORREF clrBase) override;
    BOOL OnFillGridFilterBar(CZaraGridCtrl* pGrid, CDC* pDC, CRect rect, BOOL bBottomBorder = FALSE) override;

    // ---- ribbon (CZaraVisualManager2003Ribbon.cpp)
    COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CZaraRibbonTab* pTab, BOOL bIsActive) override;
    COLORREF OnDrawRibbonContextCategoryTab(CDC* pDC, CZaraRibbonContextCaption* pCaption) override;
    using CZaraVisualManager::GetRibbonButtonsGroupSeparatorColor;
    // An override hides every base overload of the same name. The using-declaration above brings
    // the CZaraVisualManager overloads back into scope, so they stay callable through this class;
    // without it, calls with other argument lists would not compile.
    COLORREF GetRibbonButtonsGroupSeparatorColor(CDC* pDC, CZaraRibbonButtonsGroup* pGroup, CRect rect) override;
    void GetRibbonSliderColors(CZaraRibbonSlider* pSlider, BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled,
                               COLORREF& clrLine, COLORREF& clrFill) override;
    COLORREF OnDrawRibbonStatusBarPaneBorder(CDC* pDC, CZaraRibbonStatusBar* pBar,
                                             CZaraRibbonStatusBarPane* pPane) override;
    void OnDrawRibbonProgressBar(CDC* pDC, CZaraRibbonProgressBar* pProgress, CRect rectProgress, CRect rectChunk,
                                 BOOL bInfiniteMode) override;
    void OnDrawRibbonSeparator(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect) override;
    COLORREF OnFillRibbonPanelCaption(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectCaption) override;

    // 8 bits per pixel or less, or a high-contrast scheme.
    static BOOL IsLowColor() { return !IsHighColor(); }

    // Class-wide switches; nothing in the library changes them.
    static BOOL m_bAlwaysAskThemeScheme;  // FALSE: only when the main window is themed
    static BOOL m_bUseThemeSchemeColors;  // FALSE: a found scheme counts as non-standard
    static BOOL m_bThemedStatusBar;       // FALSE: the status bar draws as the flat look

    // From here on the numbers, flags and colours have no initialisers and start out
    // indeterminate, so construction has to give them values before anything reads them. The pens
    // and brushes start empty, with no GDI handle.
    int m_nThemeScheme;  // a StandardWindowsTheme value
    COLORREF m_clrDockGradientStart;
    COLORREF m_clrDockGradientEnd;
    COLORREF m_clrToolbarDark;
    COLORREF m_clrToolbarLight;
    COLORREF m_clrToolbarDisabled;
    COLORREF m_clrToolbarVertStart;
    COLORREF m_clrToolbarVertEnd;
    COLORREF m_clrCustomizeDark;
    COLORREF m_clrCustomizeLight;
    COLORREF m_clrToolbarEdge;
    // A pen keeps the colour it was created with, so assigning m_clrToolbarEdge does not recolour
    // it. To change it, delete the old GDI object first and then create the new one, since an MFC
    // pen that already holds a handle must not be created again.
    CPen m_penToolbarEdge;
    COLORREF m_clrToolbarLightShade;
    COLORREF m_clrToolbarDarkShade;
    // COLORREF is unsigned, so -1 is stored as 0xFFFFFFFF. RGB leaves the top byte zero and cannot
    // produce that value, which makes it a distinct mark for "no colour"; test for it before
    // painting with this member.
    COLORREF m_clrMenuItemHighlight;  // -1 outside the three known schemes
    COLORREF m_clrHotTop;
    // Top and bottom colours form the two ends of one gradient and have to be assigned together.
    // Updating one alone would blend a colour of the new scheme into one of the old.
    COLORREF m_clrHotBottom;
    COLORREF m_clrPressedTop;
    COLORREF m_clrPressedBottom;
    COLORREF m_clrCheckedTop;
    COLORREF m_clrCheckedBottom;
    CPen m_penSeparatorLight;
    COLORREF m_clrGripper;  // the gripper dots
    COLORREF m_clrCaptionBarTop;
    COLORREF m_clrCaptionBarBottom;
    // Brushes follow the same rule as the pens: the colour is fixed at creation, so a new colour
    // means deleting and creating the brush again, not just assigning a COLORREF.
    CBrush m_brBarFace;
    CBrush m_brToolbarLight;
    COLORREF m_clrTaskPaneBottom;
    COLORREF m_clrTaskPaneTop;
    COLORREF m_clrTaskCaptionRight;
    COLORREF m_clrTaskCaptionLeft;
    COLORREF m_clrSpecialTaskCaptionLeft;
    COLORREF m_clrSpecialTaskCaptionRight;
    COLORREF m_clrTaskGroupTop;
    COLORREF m_clrTaskGroupBottom;
    COLORREF m_clrSpecialTaskBack;
    COLORREF m_clrSpecialTaskBack2;
    COLORREF m_clrTaskGroupBorder;
    CPen m_penTaskGroupBorder;
    CPen m_penGridLineLight;
    CPen m_penGridLineDark;
    COLORREF m_clrGridSortArrow;
    COLORREF m_clrTodayFill;
    COLORREF m_clrTodayBorder;
    CPen m_penTodayBorder;
    BOOL m_bLunaScheme;
    BOOL m_bGripperLightDots;
    BOOL m_bGradientTabs;

private:
    // The private helpers are neither virtual nor callable from later looks. Such a look changes
    // their results through the public colour members or by overriding the public operations.
    void FillToolbarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient, BOOL bHorz, BOOL bNCArea);
    // TRUE when the button is the customize button at a toolbar's end,
    // which belongs to the cap (filled by it when bFill).
    BOOL DrawCustomizeCapButton(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state, BOOL bFill);
    // A theme colour; the fallback when the theme or the entry point is
    // missing or the call fails.
    COLORREF ThemeColor(HTHEME hTheme, int nPart, int nState, int nProp, COLORREF clrFallback);
    void ChooseThemeScheme();
    // Writes members that later looks can read and overwrite, so running it again after a derived
    // look has set its own tasks pane colours can replace them.
    void SetTasksPaneColors();
};
