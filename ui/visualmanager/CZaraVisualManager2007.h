#pragma once
// The Office 2007 look: the 2003 look whose colours, images and metrics come
// from a style document ("STYLE_XML" resource) and the PNG strips it names,
// instead of from the system colours. Four styles (blue, black, aqua,
// silver) are chosen by a class-wide index. While no style is loaded, at 8
// bits per pixel or in a high-contrast scheme every operation falls back to
// the 2003 look.
//
// The members a style fills are named after their place in the document
// (SECTION/Tag): m_clr... colours, m_ctrl... nine-grid renderers, images
// lists without a prefix, m_cache... pre-rendered copies. A member that a
// document leaves out keeps the default its reader gives it.
//
// The style readers live in CZaraVisualManager2007Style*.cpp.

#include "../grid/ZaraGridColorData.h"
#include "CZaraBitmapCache.h"
#include "CZaraControlRenderer.h"
#include "CZaraToolBarImages.h"
#include "CZaraToolTipParams.h"
#include "CZaraVisualManager2003.h"

class CZaraTagManager;
namespace zara {
struct LookRibbonMenuBar;
}

class CZaraVisualManager2007 : public CZaraVisualManager2003 {
    DECLARE_DYNCREATE(CZaraVisualManager2007)

public:
    enum Style { StyleBlue = 0, StyleBlack = 1, StyleAqua = 2, StyleSilver = 3 };
    enum { ContextCount = 7 };     // ribbon context colours, red to violet
    enum { ScrollBarParts = 4 };   // horizontal 1 and 2, vertical 1 and 2

    // The ribbon's contextual category of one colour.
    struct RibbonContextCategory {
        CZaraControlRenderer m_ctrlCaption;
        CZaraControlRenderer m_ctrlBack;
        CZaraControlRenderer m_ctrlTab;
        CZaraControlRenderer m_ctrlBtnDefault;
        COLORREF m_clrCaptionText = (COLORREF)-1;
        COLORREF m_clrText = (COLORREF)-1;
        COLORREF m_clrTextHighlighted = (COLORREF)-1;
        COLORREF m_clrTextActive = (COLORREF)-1;
        CZaraBitmapCache m_cacheBack;
        CZaraBitmapCache m_cacheBtnDefault;

        void CleanUp();
    };

    // A drop-down button's gradient and border by state (the renderers'
    // state order).
    enum { BtnNormal = 0, BtnHighlighted = 1, BtnPressed = 2, BtnDisabled = 3, BtnStates = 4 };
    struct ButtonColors {
        COLORREF m_clrStart[BtnStates] = {(COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1};
        COLORREF m_clrFinish[BtnStates] = {(COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1};
        COLORREF m_clrBorder[BtnStates] = {(COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1};
    };

    explicit CZaraVisualManager2007(BOOL bIsTemporary = FALSE);
    ~CZaraVisualManager2007() override;

    // ---- class-wide style selection
    static Style GetStyle() { return (Style)s_nStyle; }
    // "BLUE_", "BLACK_", "AQUA_" or "SILVER_" before
    // "IDX_DIZ_OFFICE2007_STYLE"; the bare name for any other index.
    static CString GetStyleResourceName(int nStyle);
    // The loaded style's image prefix before the name.
    static CString GetStylePath(const CString& strName);
    // FALSE (index unchanged) when the index has no style document; with
    // another look current the index is only stored.
    static BOOL SetStyle(int nStyle);
    // The module the style and its images are read from (null: the
    // application's resource module); reloads a current 2007 look.
    static void SetResourceHandle(HINSTANCE hinstRes);
    static HINSTANCE GetResourceHandle() { return s_hinstRes; }
    static void CleanStyleResources();

    // ---- operations of this look
    virtual void CleanStyle();
    virtual BOOL IsMenuSystemButtonSmall() const { return FALSE; }
    // The style document's content (inside STYLE); FALSE when its VERSION
    // refuses it.
    virtual BOOL ParseStyleXml(CZaraTagManager& tm);
    virtual BOOL ParseStyleVersion(const CString& strItem);
    virtual BOOL ParseStyleGlobals(const CString& strItem);
    virtual BOOL ParseStyleMainWnd(const CString& strItem);
    virtual BOOL ParseStyleMenu(const CString& strItem);
    virtual BOOL ParseStyleBars(const CString& strItem);
    virtual BOOL ParseStyleEdit(const CString& strItem);
    virtual BOOL ParseStyleCombo(const CString& strItem);
    virtual BOOL ParseStyleTask(const CString& strItem);
    virtual BOOL ParseStyleTabs(const CString& strItem);
    virtual BOOL ParseStyleHeader(const CString& strItem);
    virtual BOOL ParseStyleRibbon(const CString& strItem);
    virtual BOOL ParseStylePlanner(const CString& strItem);
    virtual BOOL ParseStyleGrid(const CString& strItem);
    virtual BOOL ParseStyleOutlook(const CString& strItem);
    virtual BOOL ParseStylePopup(const CString& strItem);
    virtual BOOL ParseStyleSlider(const CString& strItem);
    virtual BOOL ParseStyleCalculator(const CString& strItem);

    void OnUpdateSystemColors() override;

    // More than 8 bits per pixel, no high-contrast scheme, a style loaded.
    BOOL IsStyleActive() const;
    BOOL IsStyleLoaded() const { return m_bLoaded; }
    int GetStyleType() const { return m_nType; }

    BOOL IsOwnerDrawFrameCaption() override;
    BOOL IsOwnerDrawFrameBorder() override;
    BOOL IsTabHighlightOnHover() override;
    BOOL IsRibbonSeparatorThemed() override;
    BOOL IsOwnerDrawScrollBar() override;
    BOOL IsOwnerDrawListBoxStyle(CWnd* pWnd) override;
    COLORREF GetToolbarDisabledTextColor() override;
    COLORREF GetRibbonButtonTextColorDisabled(BOOL bDisabled) override;
    COLORREF GetRibbonGalleryTextColorDisabled(BOOL bDisabled) override;
    int GetRibbonQATRightMargin() override;
    BOOL IsBlackStyle() override;
    CBrush* GetGridCaptionRowBrush(CZaraGridCtrl* pCtrl) override;
    CBrush* GetDialogBackgroundBrush(CWnd* pDlg) override;

    // ---- separators (CZaraVisualManager2007Bars.cpp)
    // Two 1-pixel lines through the rectangle's middle, the second pen's
    // below (horizontal) or right of the first's.
    virtual void OnDrawSeparatorLines(CDC* pDC, CRect rect, CPen* pPen1, CPen* pPen2, BOOL bHorz);
    // The same with the menu's two separator pens.
    virtual void OnDrawDefaultSeparatorLines(CDC* pDC, CRect rect, BOOL bHorz);

    // ---- frame caption (CZaraVisualManager2007Frames.cpp)
    using CZaraVisualManager2003::OnDrawCaptionButton;
    // One caption button: nState 0 normal, 1 pressed, 2 hot. Commands other
    // than close, minimise, maximise, restore and help draw only the back.
    virtual void OnDrawCaptionButton(CDC* pDC, CRect rect, UINT nSysCommand, int nState, BOOL bSmall,
                                     BOOL bActive, BOOL bRibbonLook, BOOL bEnabled);
    // The application and document parts of a title, each in its colour;
    // rect ends as the area the last part was drawn into.
    virtual void OnDrawCaptionText(CDC* pDC, CRect& rect, const CString& strApp, const CString& strDoc,
                                   BOOL bPrefix, BOOL bActive, BOOL bRTL, BOOL bCenter, BOOL bGlass = FALSE,
                                   int nGlowSize = 0, COLORREF clrGlow = (COLORREF)-1);
    // The whole caption: background, icon, buttons (CZaraCaptionButton
    // objects) and title, drawn off screen and copied into rect.
    virtual void OnDrawFrameCaption(CDC* pDC, CRect rect, DWORD dwStyle, DWORD dwStyleEx, const CString& strApp,
                                    const CString& strDoc, HICON hIcon, BOOL bPrefix, BOOL bActive, BOOL bCenter,
                                    const CObList& lstButtons);
    CSize GetNcCaptionButtonSize(BOOL bSmall) override;
    CFont* GetNcCaptionTextFont() override;
    COLORREF GetNcCaptionTextColor(BOOL bActive, BOOL bTitle) override;
    COLORREF GetMessageBoxTextColor(CWnd* pDlg) override;
    // Rounded corners: 3 x 3 for a popup menu, 9 x 9 for other windows (only
    // the top ones for dialogs and MDI children); none when maximised.
    BOOL OnSetWindowRegion(CWnd* pWnd, CSize sizeWindow) override;

    // ---- ribbon, planner, controls
    // Ribbon caption parts, application button and menu, categories and
    // tabs (CZaraVisualManager2007Ribbon.cpp).
    void OnDrawRibbonCaptionButton(CDC* pDC, CZaraRibbonCaptionButton* pButton) override;
    void OnDrawRibbonButtonStatePin(CDC* pDC, CRect rect, BOOL bPinned, BOOL bReserved1 = FALSE,
                                    BOOL bReserved2 = FALSE) override;
    void OnDrawRibbonApplicationButton(CDC* pDC, CZaraRibbonMainButton* pButton) override;
    void OnDrawRibbonMainButtonIcon(CDC* pDC, CZaraRibbonMainButton* pButton, const CString& strText,
                                    CRect rect) override;
    COLORREF OnDrawRibbonCaptionLine(CDC* pDC, CZaraRibbonBar* pBar, CRect rect) override;
    BOOL IsQuickAccessToolbarOwnerDraw() override;
    // The caption a ribbon bar paints over its frame's, the quick access
    // toolbar's own background, popup margins and the application menu's
    // command buttons (CZaraVisualManager2007RibbonCaption.cpp).
    BOOL IsRibbonCaptionTextCentered(CZaraRibbonBar* pBar) override;
    void OnDrawRibbonCaption(CDC* pDC, CZaraRibbonBar* pBar, CRect rectCaption, CRect rectText) override;
    using CZaraVisualManager2003::GetRibbonButtonsGroupSeparatorColor;
    COLORREF GetRibbonButtonsGroupSeparatorColor(CDC* pDC, CZaraRibbonButtonsGroup* pGroup, CRect rect) override;
    int GetRibbonPopupBorderSize(const CZaraRibbonPanelMenuBar* pPopup) override;
    COLORREF OnFillRibbonMainCommandButton(CDC* pDC, CZaraRibbonButton* pButton) override;
    void OnDrawRibbonMainCommandButtonBorder(CDC* pDC, CZaraRibbonButton* pButton) override;
    void OnDrawRibbonCategoryBackground(CDC* pDC, CZaraRibbonCategory* pCategory, CRect rect) override;
    void OnDrawRibbonCategoryScroll(CDC* pDC, CZaraRibbonCategoryScroll* pScroll) override;
    COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CZaraRibbonTab* pTab, BOOL bIsActive) override;
    COLORREF OnDrawRibbonContextCategoryTab(CDC* pDC, CZaraRibbonContextCaption* pCaption) override;
    COLORREF OnFillRibbonBackground(CDC* pDC, CRect rect) override;
    void OnDrawRibbonMainPanelFrame(CDC* pDC, CZaraRibbonMainPanel* pPanel, CRect rect) override;
    void OnFillRibbonMainPanel(CDC* pDC, CZaraRibbonMainPanel* pPanel, CRect rect) override;
    BOOL OnFillRibbonMainPanelButton(CDC* pDC, CZaraRibbonMainPanel* pPanel, CRect rect) override;
    BOOL OnFillRibbonMenuArrow(CDC* pDC, CZaraRibbonButton* pButton, CRect rectMenuArrow) override;
    void OnFillRibbonPanelMenuBar(CDC* pDC, CZaraRibbonPanelMenuBar* pBar, CRect rect) override;
    void OnDrawRibbonKeyTip(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect,
                            const CString& strText) override;
    BOOL OnDrawRibbonCheckBoxOnList(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect, BOOL bIsSelected,
                                    BOOL bHighlighted) override;
    BOOL OnDrawRibbonRadioButtonOnList(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect,
                                       BOOL bIsSelected, BOOL bHighlighted) override;
    // Panels, launch buttons, galleries, links and button backgrounds
    // (CZaraVisualManager2007RibbonButtons.cpp).
    COLORREF OnDrawRibbonPanel(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectPanel, CRect rectCaption) override;
    void OnDrawRibbonPanelCaption(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectCaption) override;
    void OnDrawRibbonLaunchButton(CDC* pDC, CZaraRibbonLaunchButton* pButton, CZaraRibbonPanel* pPanel) override;
    void OnDrawRibbonDefaultPaneButton(CDC* pDC, CZaraRibbonButton* pButton) override;
    BOOL OnDrawRibbonDefaultPaneButtonIndicator(CDC* pDC, CZaraRibbonButton* pButton, CRect rect, BOOL bIsSelected,
                                                BOOL bHighlighted) override;
    COLORREF GetRibbonEditBackgroundColor(CZaraRibbonEditCtrl* pEdit, BOOL bIsHighlighted, BOOL bIsPaneHighlighted,
                                          BOOL bIsDisabled) override;
    void OnDrawRibbonPaletteButton(CDC* pDC, CZaraRibbonPaletteIcon* pButton) override;
    BOOL OnDrawRibbonPaletteBorder(CDC* pDC, CZaraRibbonPaletteButton* pButton, CRect rectBorder) override;
    COLORREF GetRibbonHyperlinkTextColor(CZaraRibbonLinkCtrl* pHyperLink) override;
    COLORREF OnFillRibbonButton(CDC* pDC, CZaraBaseRibbonElement* pButton) override;
    COLORREF OnFillRibbonRecentFileButton(CDC* pDC, CZaraRecentFileButton* pButton, BOOL& bDarkPinGlyph) override;
    void OnDrawRibbonButtonBorder(CDC* pDC, CZaraBaseRibbonElement* pButton) override;
    void OnDrawRibbonRecentFileButtonBorder(CDC* pDC, CZaraRecentFileButton* pButton) override;
    // A renderer drawn through a cache entry of the rectangle's size.
    void DrawCachedWhole(CDC* pDC, CZaraControlRenderer& renderer, CZaraBitmapCache& cache, CRect rect, int nState);
    // Status bar panes, the zoom slider and progress bars
    // (CZaraVisualManager2007RibbonStatus.cpp).
    COLORREF OnDrawRibbonStatusBarPaneBorder(CDC* pDC, CZaraRibbonStatusBar* pBar,
                                             CZaraRibbonStatusBarPane* pPane) override;
    COLORREF GetRibbonStatusBarTextColor(CZaraRibbonStatusBar* pStatusBar) override;
    void OnDrawRibbonSliderZoom(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect, BOOL bIsZoomOut,
                                BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled) override;
    void OnDrawRibbonSliderChannel(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect) override;
    void OnDrawRibbonSliderThumb(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect, BOOL bIsHighlighted,
                                 BOOL bIsPressed, BOOL bIsDisabled) override;
    void OnDrawRibbonProgressBar(CDC* pDC, CZaraRibbonProgressBar* pProgress, CRect rectProgress,
                                 CRect rectChunk, BOOL bInfiniteMode) override;
    // Scroll bars, the status bar background, tooltips, check boxes, radio,
    // push, browse and spin buttons (CZaraVisualManager2007Controls.cpp).
    void OnScrollBarDrawThumb(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect, BOOL bHorz, BOOL bHighlighted,
                              BOOL bPressed, BOOL bDisabled) override;
    void OnScrollBarDrawButton(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect, BOOL bHorz, BOOL bHighlighted,
                               BOOL bPressed, BOOL bFirst, BOOL bDisabled) override;
    void OnScrollBarFillBackground(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                   BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled) override;
    BOOL OnDrawStatusBarBackground(CDC* pDC, CZaraStatusBar* pBar, CRect rect) override;
    COLORREF GetStatusBarBackgroundColor(CZaraStatusBar* pBar) override;
    BOOL GetToolTipParams(CZaraToolTipParams& params, CWnd* pOwner) override;
    CSize GetCheckRadioDefaultSize() override;
    BOOL DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled, BOOL bPressed) override;
    BOOL DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                         BOOL bPressed) override;
    BOOL OnDrawPushButton(CDC* pDC, CRect rect, CZaraButton* pButton, COLORREF& clrText) override;
    BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CZaraEdit* pEdit, ButtonState state, COLORREF& clrText) override;
    void OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                           CZaraSpinButtonCtrl* pSpinCtrl) override;
    void OnDrawEditClearButton(CDC* pDC, CWnd* pButton, CRect rect) override;
    void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted,
                                  CWnd* pWnd) override;
    // A combo button in one of its colour trios: framed in the border colour
    // (when set) and filled with the gradient, start colour at the bottom.
    void FillComboButton(CDC* pDC, CRect& rect, int nTrio);
    // List boxes, lists, dialogs, menu labels, popup windows, calendar,
    // calculator and slider controls (CZaraVisualManager2007Popups.cpp).
    int GetListBoxItemExtraHeight(CZaraListBox* pListBox) override;
    COLORREF OnFillListBoxSelectedItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect, BOOL bFocused,
                                       BOOL bIsSelected) override;
    COLORREF OnFillComboBoxItem(CDC* pDC, CZaraComboBox* pComboBox, int nIndex, CRect rect, BOOL bIsHighlihted,
                                BOOL bIsSelected) override;
    void OnFillListBoxBackground(CDC* pDC, CWnd* pWnd, CRect rect, BOOL bHorz) override;
    HBRUSH GetListCtrlBackgroundBrush(CZaraListCtrl* pListCtrl) override;
    COLORREF GetListCtrlTextColor(CZaraListCtrl* pListCtrl) override;
    using CZaraVisualManager2003::GetPropertyListColor;
    using CZaraVisualManager2003::GetPropertyListTextColor;
    COLORREF GetPropertyListColor(CWnd* pList, BOOL bFirst, BOOL bSecond, BOOL bThird) override;
    COLORREF GetPropertyListTextColor(CWnd* pList, BOOL bFirst, BOOL bSecond, BOOL bThird) override;
    COLORREF GetSpinButtonColor(CWnd* pOwner, BOOL bHighlighted) override;
    COLORREF GetSpinButtonTextColor(CWnd* pOwner, BOOL bHighlighted) override;
    BOOL OnFillDialogBar(CDC* pDC, CWnd* pDlgBar, CRect rect) override;
    // The back button asks with (lit, pressed, disabled, on glass): the base
    // reads the third as its themed flag.
    int GetDialogMenuImageIndex(BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, BOOL bOnGlass) override;
    COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect) override;
    BOOL OnFillPopupWindowBackground(CDC* pDC, CRect rect) override;
    COLORREF GetPopupWindowCaptionTextColor(CZaraPopupWindow* pPopupWnd, BOOL bActive) override;
    void GetCalendarColors(CWnd* pCalendar, ZaraCalendarColors& colors) override;
    BOOL OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator* pCalculator, ButtonState state) override;
    BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bIsMem,
                                 CZaraCalculator* pCalculator) override;
    COLORREF GetCalculatorButtonTextColor(BOOL bIsUserCommand, UINT nCmd) override;
    void OnDrawSliderChannel(CDC* pDC, CZaraSliderCtrl* pSlider, BOOL bVert, CRect rect,
                             BOOL bDrawOnGlass) override;
    void OnDrawSliderThumb(CDC* pDC, CZaraSliderCtrl* pSlider, CRect rect, BOOL bIsHighlighted, BOOL bIsPressed,
                           BOOL bIsDisabled, BOOL bVert, BOOL bLeftTop, BOOL bRightBottom,
                           BOOL bDrawOnGlass) override;
    // The calculator's button by its command: the extended commands (1 to
    // 16, 50 to 59) and the user's (above 99) have images of their own.
    BOOL OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator* pCalculator, ButtonState state,
                                UINT nCmd) override;
    // Control borders, property list buttons, dialog backgrounds and size
    // boxes, group boxes, caption-bar buttons, themed items, tab dots, popup
    // window captions and visual-object colours
    // (CZaraVisualManager2007ControlParts.cpp).
    void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass) override;
    // A property's drop button in the push button's states while the list
    // takes the look's colours; otherwise the plain drop button.
    using CZaraVisualManager2003::OnDrawPropListExpandBox;
    void OnDrawPropListExpandBox(CDC* pDC, CRect rect, CZaraProp* pProp, BOOL bLookColors, BOOL bValue,
                                 BOOL bEnabled, BOOL bPressed, BOOL bHighlighted) override;
    COLORREF OnDrawPropListButtonBorder(CDC* pDC, CRect rect, BOOL bControlBarColors, BOOL bEnabled, BOOL bPressed,
                                        BOOL bHighlighted) override;
    void OnFillDialogBackground(CDC* pDC, CZaraPropertySheet* pSheet, CRect rect, int& nLineMode) override;
    void OnDrawDialogSizeBox(CDC* pDC, CWnd* pDlg, CRect rect) override;
    void OnDrawGroup(CDC* pDC, CZaraGroup* pGroup, CRect rect, const CString& strName) override;
    COLORREF OnFillCaptionBarButton(CDC* pDC, CZaraCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                    BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                    BOOL bIsSysButton) override;
    void OnDrawItemThemed(CDC* pDC, CWnd* pWnd, CRect rect, UINT uiState) override;
    void OnDrawProgressThemed(CDC* pDC, CZaraProgressCtrl* pProgress, CRect rectBar, CRect rectChunk) override;
    void OnDrawTabBackground(CDC* pDC, CZaraTabWnd* pTabWnd, int nShape, CRect rect, int iTab, BOOL bIsHighlighted,
                             BOOL bIsSelected) override;
    COLORREF OnDrawPopupWindowCaption(CDC* pDC, CRect rectCaption, CZaraPopupWindow* pPopupWnd) override;
    void GetGaugeColors(ZaraGaugeColors& colors) override;
    void GetLinearGaugeColors(ZaraLinearGaugeColors& colors) override;
    void GetKnobColors(ZaraKnobColors& colors, int nOrientation = 0) override;
    void GetWinUITilesColors(CZaraWinUITilesColors& colors) override;
    // The chart theme's base colours (CZaraVisualManager2007ChartColors.cpp).
    void GetChartThemeColors(DAROChartThemeColors& colors) override;
    // Planner views (CZaraVisualManager2007Planner.cpp). Every colour is a
    // shade of the view's base colour: the planner's own, else the style's
    // work colour.
    COLORREF GetPlannerSelectionColor(CZaraPlannerView* pView, CZaraAppointment* pApp = nullptr, BOOL bText = FALSE,
                                      BOOL bSelected = FALSE) override;
    COLORREF GetPlannerSelectionBorderColor(CZaraPlannerView* pView) override;
    COLORREF GetPlannerSeparatorColor(CZaraPlannerView* pView) override;
    COLORREF GetPlannerHourLineColor(CZaraPlannerView* pView, BOOL bWorkingHours, BOOL bHour) override;
    BOOL IsPlannerFullDayHeaderOwnerDraw() override;
    void OnFillPlannerHeader(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bToday,
                             CZaraAppointment* pApp = nullptr, BOOL bBackColor = TRUE) override;
    COLORREF OnDrawPlannerAppointment(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bSelected,
                                      BOOL bHighlighted, BOOL bNoFrame = FALSE, BOOL bHorz = FALSE) override;
    void OnDrawPlannerHeader(CDC* pDC, CZaraPlannerView* pView, CRect rect, const CString& strText, int nAlign,
                             BOOL bToday, COLORREF clrText) override;
    COLORREF OnFillPlannerTimeBar(CDC* pDC, CZaraPlannerView* pView, CRect rect, COLORREF* pclrLine) override;
    void OnFillPlannerCaptionBar(CDC* pDC, CZaraPlannerView* pView, CRect rect) override;
    void OnFillPlannerWorkingHours(CDC* pDC, CZaraPlannerView* pView, CRect rect) override;
    void OnFillPlannerDayCaption(CDC* pDC, CZaraPlannerView* pView, CRect rect) override;
    void OnDrawPlannerDayCaptionBorder(CDC* pDC, CZaraPlannerView* pView, CRect rect) override;
    void OnFillPlannerTimeLine(CDC* pDC, CZaraPlannerView* pView, CRect rect) override;
    void OnFillPlannerResourceCaption(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bToday,
                                      BOOL bSelected) override;
    // Keeps the flags of the day painted next (the base clears them).
    void PreparePlannerBackground(BOOL bToday, BOOL bSelected) override;
    // The style's panel text (RIBBON/PANEL/TextNormal).
    COLORREF GetRibbonBackgroundTextColor() override;
    // The header colours of the view being filled (OnFillPlannerHeader
    // names it for the call): its base colour, white, and the shade of the
    // base colour for the view's kind.
    COLORREF GetPlannerAppointmentColor(CZaraPlannerView* pView, CZaraAppointment* pApp) override;
    COLORREF GetPlannerAppointmentBackColor(CZaraPlannerView* pView, CZaraAppointment* pApp) override;
    COLORREF GetPlannerAppointmentTextColor(CZaraPlannerView* pView, CZaraAppointment* pApp) override;
    // The view's base colour.
    COLORREF GetPlannerBaseColor(CZaraPlannerView* pView);
    // The base colour's saturation and value scaled (each at most 1).
    static COLORREF ShadePlannerColor(COLORREF clr, double dSaturation, double dValue);
    // The selection shades of the base colour: bB set the strong one, else
    // bA set the pale one, else the light one.
    COLORREF PlannerSelectionShade(CZaraPlannerView* pView, BOOL bA, BOOL bB);

    // The state images of a check box (check state 0 clear, 1 checked, 2
    // indeterminate) and of a push button.
    static int CheckBoxImage(int nCheck, BOOL bHighlighted, BOOL bEnabled, BOOL bPressed);
    static int PushButtonImage(BOOL bDisabled, BOOL bChecked, BOOL bDefault, BOOL bHotOrFocused, BOOL bPressed);
    // A renderer drawn through a cache entry of its own width at the
    // rectangle's height, its caps kept and its middle stretched; the
    // renderer itself when no entry can be had.
    void DrawCachedSliced(CDC* pDC, CZaraControlRenderer& renderer, CZaraBitmapCache& cache, CRect rect,
                          int nState = 0);
    // The cache's entry for the renderer's width at this height, made when
    // there is none yet; -1 when none can be made.
    static int FindOrCacheHeight(CZaraControlRenderer& renderer, CZaraBitmapCache& cache, int nHeight);
    // ---- non-client area, bars, menus, buttons, outlook, tabs, grid
    // (CZaraVisualManager2007NcArea.cpp, ...Bars.cpp, ...Menus.cpp,
    // ...Buttons.cpp, ...Panes.cpp, ...Tabs.cpp, ...Grid.cpp)
    BOOL IsOwnerDrawNcArea(CWnd* pWnd) override;
    BOOL OnNcPaint(CWnd* pWnd, const CObList& lstCaptionButtons, CRect rectRedraw) override;
    // The painting of OnNcPaint into a DC of the whole window (origin at
    // the window's top-left corner), the DC's clipping kept; FALSE: nothing
    // painted (no style, no window).
    BOOL PaintNcArea(CDC* pDC, CWnd* pWnd, const CObList& lstCaptionButtons);
    CBrush* GetDlgButtonsAreaBrush(CWnd* pDlg, COLORREF* pclrLine = nullptr) override;
    // A frame's title as its caption shows it: the application part (the
    // frame's own title with its " - ") and the document part, split from
    // the window text as FWS_ADDTOTITLE and FWS_PREFIXTITLE arrange them.
    static void SplitFrameTitle(const CString& strText, const CString& strFrameTitle, BOOL bPrefix,
                                CString& strApp, CString& strDoc);
    void OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                             BOOL bNCArea = FALSE) override;
    void OnFillSpinButton(CDC* pDC, CWnd* pSpin, CRect rect, BOOL bDisabled) override;
    void OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush, CZaraToolbarButton* pButton) override;
    void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CZaraBaseControlBar* pBar) override;
    void OnDrawSeparator(CDC* pDC, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz) override;
    COLORREF OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive, CRect rectCaption,
                              CRect rectButtons) override;
    COLORREF GetCaptionBarTextColor(CZaraCaptionBar* pBar) override;
    void OnFillCaptionBarBackground(CDC* pDC, CZaraCaptionBar* pBar, CRect rect) override;
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CZaraMiniFrameWnd* pFrameWnd,
                                    BOOL bActive) override;
    void OnDrawMiniFrameBorder(CDC* pDC, CZaraMiniFrameWnd* pFrameWnd, CRect rectBorder,
                               CRect rectBorderSize) override;
    void OnDrawFloatingToolbarBorder(CDC* pDC, CZaraBaseToolBar* pToolBar, CRect rectBorder,
                                     CRect rectBorderSize) override;
    void OnDrawStatusBarPaneBorder(CDC* pDC, CZaraStatusBar* pBar, CRect rectPane, UINT uiID,
                                   UINT nStyle) override;
    COLORREF GetStatusBarPaneTextColor(CZaraStatusBar* pBar, CZaraStatusBarPaneInfo* pPane) override;
    void OnDrawStatusBarSizeBox(CDC* pDC, CZaraStatusBar* pBar, CRect rectSizeBox) override;
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                               CZaraToolbarComboBoxButton* pButton) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                           CZaraToolbarComboBoxButton* pButton) override;
    void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                          CZaraToolbarEditBoxButton* pButton) override;
    void OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    void OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    void OnDrawMenuButtonBorder(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                ButtonState state, BOOL bHorz) override;
    COLORREF GetToolbarButtonTextColor(CZaraToolbarButton* pButton, ButtonState state) override;
    // The image of TB_BTN a toolbar button shows; -1 for none.
    static int GetToolbarButtonImage(BOOL bChecked, BOOL bDisabled, BOOL bPressedBit, int nState);
    void OnDrawMenuBorder(CDC* pDC, CZaraPopupMenu* pMenu, CRect rect) override;
    void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) override;
    void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags) override;
    void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                BOOL bIsPressed) override;
    void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL bHighlight) override;
    void OnHighlightMenuItem(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect, COLORREF& clrText) override;
    void OnDrawMenuImageRectBorder(CDC* pDC, CRect rect) override;
    void OnDrawMenuCheck(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect, BOOL bHighlight,
                         BOOL bIsRadio) override;
    void OnDrawMenuItemSplitLine(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect, BOOL bFlag) override;
    BOOL IsOwnerDrawMenuCheck() override;
    BOOL IsHighlightWholeMenuItem() override;
    COLORREF GetMenuItemTextColor(CZaraToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled) override;
    COLORREF GetHighlightedMenuItemTextColor(CZaraToolbarMenuButton* pButton) override;
    CSize GetPinSize(BOOL bIsPinned) override;
    // The last flag is the one the pin's owners pass for a disabled item.
    void OnDrawPin(CDC* pDC, CRect rect, BOOL bIsPinned, BOOL bIsDark, BOOL bIsHighlighted, BOOL bIsPressed,
                   BOOL bDisabled) override;
    void OnDrawShowAllMenuItems(CDC* pDC, CRect rect, ButtonState state) override;
    int GetShowAllMenuItemsButtonHeight(CDC* pDC, const CSize& sizeDefault) override;
    // The pin images scaled once to the DPI; FALSE when the 2003 pins serve.
    BOOL PrepareMenuPin();
    // The frame of a popup that shows a ribbon panel menu bar (null: none
    // drawn); FALSE when the bar's kind leaves the border to the menu chain.
    BOOL GetRibbonMenuBorder(const zara::LookRibbonMenuBar& bar, CZaraControlRenderer*& pRenderer);
    void OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                 COLORREF& clrText) override;
    void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed) override;
    void OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter) override;
    void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText) override;
    COLORREF OnFillOutlookBarButton(CDC* pDC, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted,
                                    BOOL bOnCaption = FALSE) override;
    void OnDrawTasksGroupCaption(CDC* pDC, CZaraTasksGroup* pGroup, BOOL bIsHighlighted, BOOL bIsSelected,
                                 BOOL bCanCollapse) override;
    void OnDrawTask(CDC* pDC, CZaraTask* pTask, CImageList* pIcons, BOOL bIsHighlighted, BOOL bIsSelected) override;
    void OnDrawScrollButtons(CDC* pDC, const CRect& rect, int nBorderSize, int iImage, BOOL bHilited) override;
    COLORREF GetHeaderCtrlTextColor(CZaraHeaderCtrl* pCtrl, BOOL bIsPressed, BOOL bIsHighlighted) override;
    void OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CZaraBaseTabWnd* pTabWnd) override;
    void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                   const CZaraBaseTabWnd* pTabWnd) override;
    void OnEraseTabsButton(CDC* pDC, CRect rect, CWnd* pButton, CZaraBaseTabWnd* pWndTab) override;
    void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CWnd* pButton, UINT uiState,
                                CZaraBaseTabWnd* pWndTab) override;
    void OnDrawTabCloseButton(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd, int nImage, BOOL bIsHighlighted,
                              BOOL bIsPressed, BOOL bIsDisabled) override;
    void GetTabFrameColors(const CZaraBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight,
                           CBrush*& pbrFace, CBrush*& pbrBlack) override;
    BOOL OnFillTabBorder(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd) override;
    COLORREF GetTabTextColor(const CZaraBaseTabWnd* pTabWnd, int iTab, BOOL bIsActive) override;
    int GetTabOverlap(const CZaraBaseTabWnd* pTabWnd) override;
    // The image of a 3D tab: new style types 0 plain, 1 hot, 3 active, 4
    // active and hot; older ones 0 hot, 2 active, 3 active and hot, and
    // none (-1) for a plain tab.
    static int GetTabImageIndex(BOOL bActive, BOOL bHot, BOOL bNewStyle);
    void OnDrawHeaderCtrlBorder(CZaraHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                BOOL bIsHighlighted) override;
    BOOL OnFillGridHeaderBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    BOOL OnDrawGridHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    BOOL OnFillGridRowHeaderBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    BOOL OnDrawGridRowHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    void OnFillGridSelectAllAreaBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                           BOOL bPressed = FALSE) override;
    void OnDrawGridSortArrow(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsPressed = FALSE,
                             BOOL bIsHighlighted = FALSE) override;
    BOOL OnDrawGridSelectAllAreaBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    COLORREF OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect) override;
    COLORREF OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect) override;
    void OnDrawGridGroupByBoxItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    COLORREF GetGridLeftOffsetColor(CZaraGridCtrl* pCtrl) override;
    // The grid's filter bar (CZaraVisualManager2007GridFilter.cpp): its
    // twelve colours from a base colour (the style's work colour for the
    // default one), its strip, and its text colour (link or button text).
    COLORREF GetGridFilterBarColors(CZaraGridCtrl* pGrid, ZaraGridFilterBarColors& colors,
                                    COLORREF clrBase) override;
    BOOL OnFillGridFilterBar(CZaraGridCtrl* pGrid, CDC* pDC, CRect rect, BOOL bBottomBorder = FALSE) override;
    COLORREF GetGanttHeaderTextColor(BOOL bHighlighted) override;
    // HSV shades of a colour: saturation and value scaled. ShadeColorHsv
    // takes the strong shade with bB, else the pale one with bA, else the
    // light one; ShadeColorPair the pale one with the flag, else the strong.
    static COLORREF ShadeColorHsv(COLORREF clr, BOOL bA, BOOL bB);
    static COLORREF ShadeColorPair(COLORREF clr, BOOL bFlag);
    static COLORREF ShadeColorDeep(COLORREF clr);
    static COLORREF ShadeColorMedium(COLORREF clr);
    static COLORREF ShadeColorWhite(COLORREF clr);
    COLORREF OnFillGridRowBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected) override;
    COLORREF GetGridVertLineColor(CZaraGridCtrl* pCtrl) override;
    BOOL OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme) override;
    void OnDrawGridItemColorBox(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;

    // ---- GLOBALS
    COLORREF m_clrDlgBackColor = (COLORREF)-1;
    CBrush m_brDlgBackground;
    COLORREF m_clrDlgButtonsAreaColor = (COLORREF)-1;
    CBrush m_brBarLight;
    CZaraToolTipParams m_ToolTipParams;
    BOOL m_bToolTipParams;

    // ---- MAINWND (index 0 normal size, 1 small size)
    CFont m_fntCaption;
    COLORREF m_clrCaptionActiveStart = (COLORREF)-1;
    COLORREF m_clrCaptionActiveFinish = (COLORREF)-1;
    COLORREF m_clrCaptionInactiveStart = (COLORREF)-1;
    COLORREF m_clrCaptionInactiveFinish = (COLORREF)-1;
    COLORREF m_clrCaptionActiveText = (COLORREF)-1;
    COLORREF m_clrCaptionInactiveText = (COLORREF)-1;
    COLORREF m_clrCaptionActiveTitleText = (COLORREF)-1;
    COLORREF m_clrCaptionInactiveTitleText = (COLORREF)-1;
    BOOL m_bCaptionTextCenter;
    CZaraControlRenderer m_ctrlCaptionBorder;
    CZaraControlRenderer m_ctrlAppCaptionBorder;
    CZaraControlRenderer m_ctrlMainBorder;
    CZaraControlRenderer m_ctrlMDIChildBorder;
    CZaraControlRenderer m_ctrlDialogBorder;
    CSize m_szCaptionButton[2];
    CZaraToolBarImages m_SysBtnClose[2];
    CZaraToolBarImages m_SysBtnRestore[2];
    CZaraToolBarImages m_SysBtnMaximize[2];
    CZaraToolBarImages m_SysBtnMinimize[2];
    CZaraToolBarImages m_SysBtnHelp[2];
    CZaraControlRenderer m_ctrlSysBtnBack[2];
    CZaraControlRenderer m_ctrlSysBtnCloseBack[2];
    COLORREF m_clrMainClientArea = (COLORREF)-1;
    CBrush m_brMainClientArea;
    int m_nCaptionButtonState;

    // ---- MENU (Light, Rarely, Border, ItemBorder and BorderSize fill base
    // members)
    COLORREF m_clrMenuSeparator1 = (COLORREF)-1;
    COLORREF m_clrMenuSeparator2 = (COLORREF)-1;
    CPen m_penMenuSeparator2;
    CBrush m_brMenuGroupBackground;
    COLORREF m_clrMenuGroupText = (COLORREF)-1;
    CZaraControlRenderer m_ctrlMenuItemBack;
    CZaraToolBarImages m_MenuItemMarkerC;
    CZaraToolBarImages m_MenuItemMarkerR;
    CZaraToolBarImages m_MenuItemPin;
    CZaraControlRenderer m_ctrlMenuItemShowAll;
    CZaraControlRenderer m_ctrlMenuHighlighted[2];  // enabled, disabled
    CZaraControlRenderer m_ctrlMenuButtonBorder;
    CZaraControlRenderer m_ctrlMenuScrollBtn[2];    // top, bottom
    COLORREF m_clrMenuText = (COLORREF)-1;
    COLORREF m_clrMenuTextHighlighted = (COLORREF)-1;
    COLORREF m_clrMenuTextDisabled = (COLORREF)-1;

    // ---- BARS (the gradients fill base members)
    CZaraToolBarImages m_ToolBarGripper;
    CZaraToolBarImages m_ToolBarTear;
    CZaraControlRenderer m_ctrlToolBarBtn;
    COLORREF m_clrToolBarBtnText = (COLORREF)-1;
    COLORREF m_clrToolBarBtnTextHighlighted = (COLORREF)-1;
    COLORREF m_clrToolBarBtnTextDisabled = (COLORREF)-1;
    CPen m_penToolbarEdgeLight;
    COLORREF m_clrMenuBarGradientLight = (COLORREF)-1;
    COLORREF m_clrMenuBarGradientDark = (COLORREF)-1;
    COLORREF m_clrMenuBarGradientVertLight = (COLORREF)-1;
    COLORREF m_clrMenuBarGradientVertDark = (COLORREF)-1;
    COLORREF m_clrMenuBarBtnText = (COLORREF)-1;
    COLORREF m_clrMenuBarBtnTextHighlighted = (COLORREF)-1;
    COLORREF m_clrMenuBarBtnTextDisabled = (COLORREF)-1;
    CZaraControlRenderer m_ctrlMenuBarBtn;
    CZaraControlRenderer m_ctrlPopupBorder;
    CZaraControlRenderer m_ctrlPopupResizeBar;
    CZaraToolBarImages m_PopupResizeBar_HV;
    CZaraToolBarImages m_PopupResizeBar_HVT;
    CZaraToolBarImages m_PopupResizeBar_V;
    CZaraControlRenderer m_ctrlStatusBarBack;
    CZaraControlRenderer m_ctrlStatusBarBack_Ext;
    CZaraToolBarImages m_StatusBarPaneBorder;
    CZaraToolBarImages m_StatusBarSizeBox;
    COLORREF m_clrStatusBarText = (COLORREF)-1;
    COLORREF m_clrStatusBarTextDisabled = (COLORREF)-1;
    COLORREF m_clrExtenedStatusBarTextDisabled = (COLORREF)-1;
    COLORREF m_clrCaptionBarText = (COLORREF)-1;
    COLORREF m_clrCaptionBarTextMessage = (COLORREF)-1;
    CZaraControlRenderer m_ctrlScrollBar_Back[ScrollBarParts];
    CZaraControlRenderer m_ctrlScrollBar_Item[ScrollBarParts];
    CZaraControlRenderer m_ctrlScrollBar_ThumbBack[ScrollBarParts];
    CZaraControlRenderer m_ctrlScrollBar_ThumbIcon[ScrollBarParts];

    // ---- EDIT and COMBO
    COLORREF m_clrEditBorder = (COLORREF)-1;
    COLORREF m_clrEditBorderHighlighted = (COLORREF)-1;
    COLORREF m_clrEditBorderDisabled = (COLORREF)-1;
    COLORREF m_clrEditSelection = (COLORREF)-1;
    COLORREF m_clrComboBorder = (COLORREF)-1;
    COLORREF m_clrComboBorderHighlighted = (COLORREF)-1;
    COLORREF m_clrComboBorderDisabled = (COLORREF)-1;
    COLORREF m_clrComboBorderPressed = (COLORREF)-1;
    COLORREF m_clrComboSelection = (COLORREF)-1;
    ButtonColors m_clrComboBtn;
    CZaraControlRenderer m_ctrlComboBoxBtn;

    // ---- TASK (the gradients fill base members)
    COLORREF m_clrTaskCaptionDarkHighlighted = (COLORREF)-1;
    COLORREF m_clrTaskCaptionLightHighlighted = (COLORREF)-1;
    COLORREF m_clrTaskCaptionText = (COLORREF)-1;
    COLORREF m_clrTaskCaptionTextHighlighted = (COLORREF)-1;
    COLORREF m_clrSpecialTaskCaptionDarkHighlighted = (COLORREF)-1;
    COLORREF m_clrSpecialTaskCaptionLightHighlighted = (COLORREF)-1;
    COLORREF m_clrSpecialTaskCaptionText = (COLORREF)-1;
    COLORREF m_clrSpecialTaskCaptionTextHighlighted = (COLORREF)-1;
    CZaraControlRenderer m_ctrlTaskScrollBtn;

    // ---- TABS (index 0 as drawn at the top, 1 flipped for the bottom)
    COLORREF m_clrTabTextActive = (COLORREF)-1;
    COLORREF m_clrTabTextInactive = (COLORREF)-1;
    COLORREF m_clrTabTextHighlighted = (COLORREF)-1;
    CZaraControlRenderer m_ctrlTab3D[2];
    COLORREF m_clrTab3DFace = (COLORREF)-1;
    COLORREF m_clrTab3DBlack = (COLORREF)-1;
    COLORREF m_clrTab3DDark = (COLORREF)-1;
    COLORREF m_clrTab3DDarkShadow = (COLORREF)-1;
    COLORREF m_clrTab3DLight = (COLORREF)-1;
    COLORREF m_clrTab3DHighlight = (COLORREF)-1;
    COLORREF m_clrTab3DTextActive = (COLORREF)-1;
    COLORREF m_clrTab3DTextInactive = (COLORREF)-1;
    COLORREF m_clrTab3DTextHighlighted = (COLORREF)-1;
    CZaraControlRenderer m_ctrlTabFlat[2];
    COLORREF m_clrTabFlatFace = (COLORREF)-1;
    COLORREF m_clrTabFlatBlack = (COLORREF)-1;
    COLORREF m_clrTabFlatDark = (COLORREF)-1;
    COLORREF m_clrTabFlatDarkShadow = (COLORREF)-1;
    COLORREF m_clrTabFlatLight = (COLORREF)-1;
    COLORREF m_clrTabFlatHighlight = (COLORREF)-1;
    CPen m_penTabFlatInner[2];  // normal, active
    CPen m_penTabFlatOuter[2];
    COLORREF m_clrTabFlatTextActive = (COLORREF)-1;
    COLORREF m_clrTabFlatTextInactive = (COLORREF)-1;
    COLORREF m_clrTabFlatTextHighlighted = (COLORREF)-1;
    CZaraControlRenderer m_ctrlTabDotEllipse;
    CZaraControlRenderer m_ctrlTabDotRectangle;

    // ---- HEADER
    COLORREF m_clrHeaderNormalStart = (COLORREF)-1;
    COLORREF m_clrHeaderNormalFinish = (COLORREF)-1;
    COLORREF m_clrHeaderNormalBorder = (COLORREF)-1;
    COLORREF m_clrHeaderNormalText = (COLORREF)-1;
    COLORREF m_clrHeaderHighlightedStart = (COLORREF)-1;
    COLORREF m_clrHeaderHighlightedFinish = (COLORREF)-1;
    COLORREF m_clrHeaderHighlightedBorder = (COLORREF)-1;
    COLORREF m_clrHeaderHighlightedText = (COLORREF)-1;
    COLORREF m_clrHeaderPressedStart = (COLORREF)-1;
    COLORREF m_clrHeaderPressedFinish = (COLORREF)-1;
    COLORREF m_clrHeaderPressedBorder = (COLORREF)-1;
    COLORREF m_clrHeaderPressedText = (COLORREF)-1;

    // ---- RIBBON
    CZaraControlRenderer m_ctrlRibbonCategoryBack;
    CZaraControlRenderer m_ctrlRibbonCategoryTab;
    COLORREF m_clrRibbonCategoryText = (COLORREF)-1;
    COLORREF m_clrRibbonCategoryTextHighlighted = (COLORREF)-1;
    COLORREF m_clrRibbonCategoryTextActive = (COLORREF)-1;
    COLORREF m_clrRibbonCategoryTextDisabled = (COLORREF)-1;
    CZaraControlRenderer m_ctrlRibbonCategoryTabSep;
    CZaraControlRenderer m_ctrlRibbonCategoryBtnPage[2];  // left, right
    CZaraControlRenderer m_ctrlRibbonPanelBack_T;
    CZaraControlRenderer m_ctrlRibbonPanelBack_B;
    CZaraControlRenderer m_ctrlRibbonBtnLaunch;
    CZaraToolBarImages m_RibbonBtnLaunchIcon;
    COLORREF m_clrRibbonPanelCaptionText = (COLORREF)-1;
    COLORREF m_clrRibbonPanelCaptionTextHighlighted = (COLORREF)-1;
    CZaraToolBarImages m_RibbonPanelSeparator;
    CZaraControlRenderer m_ctrlRibbonPanelQAT;
    CZaraControlRenderer m_ctrlRibbonBtnGroup_F;
    CZaraControlRenderer m_ctrlRibbonBtnGroup_M;
    CZaraControlRenderer m_ctrlRibbonBtnGroup_L;
    CZaraControlRenderer m_ctrlRibbonBtnGroup_S;
    CZaraControlRenderer m_ctrlRibbonBtnGroupMenu_F[2];  // part C, part M
    CZaraControlRenderer m_ctrlRibbonBtnGroupMenu_M[2];
    CZaraControlRenderer m_ctrlRibbonBtnGroupMenu_L[2];
    CZaraControlRenderer m_ctrlRibbonBtn[2];             // small, big
    CZaraControlRenderer m_ctrlRibbonBtnDefault;
    CZaraControlRenderer m_ctrlRibbonBtnDefaultIcon;
    CZaraToolBarImages m_RibbonBtnDefaultImage;
    CZaraControlRenderer m_ctrlRibbonBtnDefaultQAT;
    CZaraControlRenderer m_ctrlRibbonBtnDefaultQATIcon;
    CZaraControlRenderer m_ctrlRibbonBtnMenuH[2];        // part C, part M
    CZaraControlRenderer m_ctrlRibbonBtnMenuV[2];
    CZaraControlRenderer m_ctrlRibbonBtnCheck;
    CZaraControlRenderer m_ctrlRibbonBtnRadio;
    CZaraControlRenderer m_ctrlRibbonBtnPush;
    CZaraControlRenderer m_ctrlRibbonBtnGroup;
    CZaraControlRenderer m_ctrlRibbonBtnPalette[3];      // T, M, B
    COLORREF m_clrRibbonBarBtnText = (COLORREF)-1;
    COLORREF m_clrRibbonBarBtnTextHighlighted = (COLORREF)-1;
    COLORREF m_clrRibbonBarBtnTextDisabled = (COLORREF)-1;
    COLORREF m_clrRibbonEdit = (COLORREF)-1;
    COLORREF m_clrRibbonEditHighlighted = (COLORREF)-1;
    COLORREF m_clrRibbonEditDisabled = (COLORREF)-1;
    COLORREF m_clrRibbonEditPressed = (COLORREF)-1;
    COLORREF m_clrRibbonEditBorder = (COLORREF)-1;
    COLORREF m_clrRibbonEditBorderHighlighted = (COLORREF)-1;
    COLORREF m_clrRibbonEditBorderDisabled = (COLORREF)-1;
    COLORREF m_clrRibbonEditBorderPressed = (COLORREF)-1;
    COLORREF m_clrRibbonEditSelection = (COLORREF)-1;
    ButtonColors m_clrRibbonComboBtn;
    CZaraControlRenderer m_ctrlRibbonComboBoxBtn;
    COLORREF m_clrRibbonPanelText = (COLORREF)-1;
    COLORREF m_clrRibbonPanelTextHighlighted = (COLORREF)-1;
    CZaraControlRenderer m_ctrlRibbonContextPanelBack_T;
    CZaraControlRenderer m_ctrlRibbonContextPanelBack_B;
    COLORREF m_clrRibbonContextPanelCaptionText = (COLORREF)-1;
    COLORREF m_clrRibbonContextPanelCaptionTextHighlighted = (COLORREF)-1;
    COLORREF m_clrRibbonContextPanelText = (COLORREF)-1;
    COLORREF m_clrRibbonContextPanelTextHighlighted = (COLORREF)-1;
    CZaraControlRenderer m_ctrlRibbonContextSeparator;
    RibbonContextCategory m_ctrlRibbonContextCategory[ContextCount];
    CZaraControlRenderer m_ctrlRibbonBtnMain;
    COLORREF m_clrRibbonMainBkgnd = CLR_DEFAULT;  // until a style sets it
    CBrush m_brRibbonMainBkgnd;
    CZaraControlRenderer m_ctrlRibbonMainPanel;
    CZaraControlRenderer m_ctrlRibbonMainPanelBorder;
    CZaraControlRenderer m_ctrlRibbonBtnMainPanel;
    CZaraControlRenderer m_ctrlRibbonCaptionQA;
    CZaraControlRenderer m_ctrlRibbonCaptionQA_Glass;
    CZaraControlRenderer m_ctrlRibbonBtnStatusPane;
    CZaraControlRenderer m_ctrlRibbonSliderThumb;
    CZaraControlRenderer m_ctrlRibbonSliderThumbA[5];    // H, T, R, V, L
    CZaraControlRenderer m_ctrlRibbonSliderBtnPlus;
    CZaraControlRenderer m_ctrlRibbonSliderBtnMinus;
    CZaraControlRenderer m_ctrlRibbonProgressBack;
    CZaraControlRenderer m_ctrlRibbonProgressNormal;
    CZaraControlRenderer m_ctrlRibbonProgressNormalExt;
    CZaraControlRenderer m_ctrlRibbonProgressInfinity;
    CZaraControlRenderer m_ctrlRibbonProgressBackV;
    CZaraControlRenderer m_ctrlRibbonProgressNormalV;
    CZaraControlRenderer m_ctrlRibbonProgressNormalExtV;
    CZaraControlRenderer m_ctrlRibbonProgressInfinityV;
    CZaraControlRenderer m_ctrlRibbonBorder_QAT;
    CZaraControlRenderer m_ctrlRibbonBorder_Floaty;
    CZaraControlRenderer m_ctrlRibbonBorder_Panel;
    CZaraControlRenderer m_ctrlRibbonKeyTip;
    COLORREF m_clrRibbonKeyTipTextNormal = (COLORREF)-1;
    COLORREF m_clrRibbonKeyTipTextDisabled = (COLORREF)-1;
    COLORREF m_clrRibbonHyperlinkInactive = (COLORREF)-1;
    COLORREF m_clrRibbonHyperlinkActive = (COLORREF)-1;
    COLORREF m_clrRibbonStatusbarHyperlinkInactive = (COLORREF)-1;
    COLORREF m_clrRibbonStatusbarHyperlinkActive = (COLORREF)-1;
    BOOL m_bRibbonPanelCaption;  // the panel caption drawing's switch

    // Pre-rendered ribbon parts, filled by the ribbon drawing.
    CZaraBitmapCache m_cacheRibbonCategoryBack;
    CZaraBitmapCache m_cacheRibbonPanelBack_T;
    CZaraBitmapCache m_cacheRibbonPanelBack_B;
    CZaraBitmapCache m_cacheRibbonContextPanelBack_T;
    CZaraBitmapCache m_cacheRibbonContextPanelBack_B;
    CZaraBitmapCache m_cacheRibbonBtnGroup_F;
    CZaraBitmapCache m_cacheRibbonBtnGroup_M;
    CZaraBitmapCache m_cacheRibbonBtnGroup_L;
    CZaraBitmapCache m_cacheRibbonBtnGroup_S;
    CZaraBitmapCache m_cacheRibbonBtnDefault;
    CZaraBitmapCache m_cacheRibbonBtnGroupMenu_F[2];
    CZaraBitmapCache m_cacheRibbonBtnGroupMenu_M[2];
    CZaraBitmapCache m_cacheRibbonBtnGroupMenu_L[2];

    // ---- PLANNER (WorkColor goes into the base's work colour and brush)
    COLORREF m_clrPlannerNcArea = (COLORREF)-1;
    COLORREF m_clrPlannerNcLine = (COLORREF)-1;
    COLORREF m_clrPlannerNcText = (COLORREF)-1;
    COLORREF m_clrPlannerTodayGradients[4] = {};  // first start, finish, second start, finish
    COLORREF m_clrPlannerTodayBorder = (COLORREF)-1;

    // ---- GRID
    COLORREF m_clrGridHeaderNormalStart = (COLORREF)-1;
    COLORREF m_clrGridHeaderNormalFinish = (COLORREF)-1;
    COLORREF m_clrGridHeaderNormalBorder = (COLORREF)-1;
    COLORREF m_clrGridHeaderPressedStart = (COLORREF)-1;
    COLORREF m_clrGridHeaderPressedFinish = (COLORREF)-1;
    COLORREF m_clrGridHeaderPressedBorder = (COLORREF)-1;
    COLORREF m_clrGridHeaderAllNormalBackStart = (COLORREF)-1;
    COLORREF m_clrGridHeaderAllNormalBackFinish = (COLORREF)-1;
    COLORREF m_clrGridHeaderAllPressedBackStart = (COLORREF)-1;
    COLORREF m_clrGridHeaderAllPressedBackFinish = (COLORREF)-1;
    COLORREF m_clrGridHeaderAllNormalBorderHighlighted = (COLORREF)-1;
    COLORREF m_clrGridHeaderAllNormalBorderShadow = (COLORREF)-1;
    COLORREF m_clrGridHeaderAllPressedBorderHighlighted = (COLORREF)-1;
    COLORREF m_clrGridHeaderAllPressedBorderShadow = (COLORREF)-1;
    COLORREF m_clrGridHeaderAllNormalSignStart = (COLORREF)-1;
    COLORREF m_clrGridHeaderAllNormalSignFinish = (COLORREF)-1;
    COLORREF m_clrGridHeaderAllPressedSignStart = (COLORREF)-1;
    COLORREF m_clrGridHeaderAllPressedSignFinish = (COLORREF)-1;
    CPen m_penGridHeaderSeparator;
    COLORREF m_clrGridLeftOffset = (COLORREF)-1;
    COLORREF m_clrGridGroupLine = (COLORREF)-1;
    COLORREF m_clrGridGroupSubLine = (COLORREF)-1;
    ZaraGridColorData m_GridColors;

    // ---- OUTLOOK, POPUP, SLIDER, CALCULATOR
    COLORREF m_clrOutlookCaptionTextNormal = (COLORREF)-1;
    CZaraControlRenderer m_ctrlOutlookWndPageBtn;
    COLORREF m_clrOutlookPageTextNormal = (COLORREF)-1;
    COLORREF m_clrOutlookPageTextHighlighted = (COLORREF)-1;
    COLORREF m_clrOutlookPageTextPressed = (COLORREF)-1;
    CZaraControlRenderer m_ctrlOutlookWndSplitter;
    CZaraControlRenderer m_ctrlOutlookWndBar;
    COLORREF m_clrPopupGradientLight = (COLORREF)-1;
    COLORREF m_clrPopupGradientDark = (COLORREF)-1;
    CZaraControlRenderer m_ctrlSliderThumb[6];  // B, H, T, R, V, L
    CZaraControlRenderer m_ctrlCalcBtn;
    COLORREF m_clrCalcTextNumber = (COLORREF)-1;
    COLORREF m_clrCalcTextExtended = (COLORREF)-1;
    COLORREF m_clrCalcTextUser = (COLORREF)-1;

protected:
    // A renderer read for an image of the style; a definition whose strip
    // is missing, or whose image is smaller than its corner and side margins
    // or its interior, leaves the renderer empty.
    BOOL ReadRenderer(CZaraTagManager& tm, LPCWSTR lpszTag, CZaraControlRenderer& renderer,
                      LPCWSTR lpszImage);
    // The same from parameters already read (with the image set).
    BOOL CreateRenderer(CZaraControlRenderer& renderer, const CZaraControlRendererParams& params,
                        BOOL bFlipVert = FALSE);
    // An image list read for an image of the style.
    BOOL ReadImages(CZaraTagManager& tm, LPCWSTR lpszTag, CZaraToolBarImages& images, LPCWSTR lpszImage);
    // The library's image scale: the DPI scale while ribbon images scale.
    static double ImageScaleFactor();
    // The system can show a style: alpha blending, more than 8 bits per
    // pixel, not Windows 9x.
    static BOOL CanShowStyle();
    // Reads the named document from the style module (the application's
    // while none is set) with the style type preset; FALSE when the module
    // has no such document.
    BOOL LoadStyleDocument(const CString& strResource, int nType);
    // The image prefix of a style document read by a derived look's own
    // VERSION reader.
    static void SetStylePrefix(const CString& strPrefix) { s_strStylePrefix = strPrefix; }
    // The push image of a property list's drop button with its arrow.
    void DrawPropListDropButton(CDC* pDC, CRect rect, BOOL bEnabled, BOOL bPressed, BOOL bHighlighted);
    // Keeps a new style module without reloading any look.
    static void StoreResourceHandle(HINSTANCE hinstRes) { s_hinstRes = hinstRes; }
    // The index alone, nothing loaded: the next look made loads it.
    static void StoreStyleIndex(int nStyle) { s_nStyle = nStyle; }

    // The window whose non-client area is being painted; none outside it.
    CWnd* m_pNcPaintWnd = nullptr;
    BOOL m_bLoaded;
    int m_nType;

    // Every renderer (but the context records'), image list and cache a
    // style fills, for the reset.
    CArray<CZaraControlRenderer*, CZaraControlRenderer*> m_arRenderers;
    CArray<CZaraToolBarImages*, CZaraToolBarImages*> m_arImages;
    CArray<CZaraBitmapCache*, CZaraBitmapCache*> m_arCaches;

    // The glyph strip of a caption button's command; none for others.
    CZaraToolBarImages* GetCaptionGlyphs(UINT nSysCommand, BOOL bSmall);
    // The caption's two-part gradient, start colour at both ends.
    void FillCaptionGradient(CDC* pDC, CRect rect, BOOL bActive);
    // PaintNcArea's drawing; it leaves the DC's clipping changed.
    BOOL PaintNcParts(CDC& dc, CWnd* pWnd, const CObList& lstCaptionButtons);
    void DrawCaptionTextPart(CDC* pDC, const CString& strText, CRect rect, UINT uiFormat, COLORREF clrText,
                             BOOL bGlass, int nGlowSize, COLORREF clrGlow);
    // Where a horizontal separator of a popup menu bar runs: past the image
    // column (past both with a second one), from the bar's left edge in a
    // drop-down list, on to the menu's edge when that lies near. Colour
    // bars, calculators, calendar bars and ribbon panel menu bars whose
    // panel is not laid out as a menu keep the rectangle.
    CRect PopupMenuSeparatorRect(CZaraBaseControlBar* pBar, CRect rect);

private:
    void ResetStyleColors();
    // The drop-down button of COMBO and of RIBBON/PANEL/EDIT.
    void ParseComboButton(const CString& strItem, ButtonColors& colors, CZaraControlRenderer& renderer);
    void ParseRibbonCategory(const CString& strItem);
    void ParseRibbonPanel(const CString& strItem);
    void ParseRibbonPanelButtons(const CString& strItem);
    void ParseRibbonContext(CZaraTagManager& tm);
    void ParseRibbonStatus(const CString& strItem);
    // GRID/HEADER and its select-all corner (ALL_AREA).
    void ParseGridHeader(const CString& strItem);
    // The corner's colours from the grid header's and HEADER's.
    void PresetGridAllArea();
    // The grid colour set of a document without GRID/COLORS.
    void DeriveGridColors();

    static int s_nStyle;
    static HINSTANCE s_hinstRes;
    static CString s_strStylePrefix;
};
