/*
 * Declares a look that replaces painting and colour hooks of the VS2010 look and holds the palette
 * for them. Settings are static members and the palette is per object: a static setter changes the
 * former, and OnUpdateSystemColors then recomputes the latter through BuildPalette and
 * RebuildBrushes. Methods marked override answer inherited calls, while those declared virtual
 * without it are new points where a derived look can step in. The colour fields added here hold -1
 * until a refresh has run in colour mode, so painting code has to test the mode before it relies
 * on them.
 */
#pragma once
// The Visual Studio 2012 look: flat, one face colour for every bar, thin
// one-pixel borders and an accent colour for the active frame border,
// pressed buttons, selections and the status bar. Three colour themes
// (light, dark, blue) chosen class-wide; the whole palette is computed from
// the theme's bar colours and the accent colour on every colour refresh.
// Outside colour mode every operation is the VS2010 look's.

#include "CZaraVisualManagerVS2010.h"
#include "ZaraLookRibbonTable.h"

// The brushes are direct members and are freed with the look. MFC objects of this kind cannot be
// copied, so hand them out by pointer or reference. Settings and palette are public: writing one
// directly changes nothing that was already derived from it, and OnUpdateSystemColors has to run
// afterwards.
class CZaraVisualManagerVS2012 : public CZaraVisualManagerVS2010 {
    // Dynamic creation needs a constructor that can be called without arguments, which the default
    // value of bIsTemporary provides. The runtime class data also serves the IsKindOf and
    // DYNAMIC_DOWNCAST tests on the look in use.
    DECLARE_DYNCREATE(CZaraVisualManagerVS2012)

public:
    // The values are row numbers of the bar colour table, and SetTheme accepts the span from
    // ThemeLight to ThemeBlue. A new theme needs a table row, a wider range in SetTheme and in the
    // table lookup, and a decision in BuildPalette, which treats whatever is neither dark nor blue
    // as light.
    enum Theme { ThemeLight = 0, ThemeDark = 1, ThemeBlue = 2 };
    // The accent kind of a colour set by SetAccentColor.
    static constexpr int kAccentCustom = 2147483647;
    // Serves both as the accent before a kind is looked up and as the answer for a kind that
    // yields no colour.
    static constexpr COLORREF kDefaultAccent = RGB(0, 122, 204);

    // bIsTemporary is handed to the VS2010 constructor and not examined here, so a temporary look
    // builds its palette like another. The explicit keeps a BOOL from being converted to a look by
    // accident.
    explicit CZaraVisualManagerVS2012(BOOL bIsTemporary = FALSE);
    ~CZaraVisualManagerVS2012() override;

    // ---- class-wide settings
    static COLORREF GetAccentColorByKind(int nKind);
    // Ends following the system: the kind becomes kAccentCustom, so IsFollowingSystemAccent
    // answers FALSE from then on. It refreshes the palette but makes no RedrawAll call of its own.
    static void SetAccentColor(COLORREF clr);
    // The look in use (none is made) is this look and its accent follows
    // the system's colour.
    static BOOL IsFollowingSystemAccent();
    // A background of (COLORREF)-1 removes the setting: the caption brush is then left empty and
    // GetAccentColor(FALSE) returns to the frame border's colour.
    static void SetCaptionColors(COLORREF clrBackground, COLORREF clrActiveText, COLORREF clrInactiveText,
                                 BOOL bRedraw);
    // The theme and the status bar's accent kind; the system itself never
    // changes them, so a setter rebuilds the current look's palette.
    static void SetTheme(int nTheme);
    // Gives the stored theme, so a request that SetTheme found out of range reads back as
    // ThemeLight.
    static int GetTheme() { return s_nTheme; }

    // ---- new operations
    virtual COLORREF GetAccentColor(BOOL bActive);
    // With bDialog set, the result depends on m_pFramePainted, so that pointer has to be current
    // at the time of the call.
    virtual CBrush* GetDialogBrushFor(BOOL bActive, BOOL bDialog);
    virtual BOOL IsFrameCaptionIconVisible() { return TRUE; }
    // The frame's activity is given for a derived look; this one fills alike.
    virtual void OnFillBackground(CDC* pDC, CRect rect, BOOL bActive);
    virtual BOOL IsMenuFlatLook() { return TRUE; }
    // -1 means no custom colour, whichever bar asks. A derived look can override this to give a
    // ribbon bar its own accent.
    virtual COLORREF GetCustomAccentColor(CZaraRibbonBar* /*pBar*/) { return (COLORREF)-1; }
    // An override that adjusts colours should call this one first and change the fields
    // afterwards. RebuildBrushes follows it in the refresh and makes the brushes from the adjusted
    // values, so the override has no brushes to remake.
    virtual void BuildPalette();
    // Not virtual: a derived look steers the result through IsDwmCaptionSupported and
    // IsOwnerDrawCaption.
    CSize GetNcBorderSize(CWnd* pWnd);

    // ---- colour set-up (CZaraVisualManagerVS2012.cpp)
    void OnUpdateSystemColors() override;
    // Writes into g_globalData, so the theme's bar colours are visible to code that reads them
    // there and not just to this look.
    void UpdateBarColors() override;
    BOOL IsDarkTheme() override;
    // Together with the TRUE from IsOwnerDrawCaption this sends GetNcBorderSize to its fixed 3 x 3
    // border. A derived look that answers TRUE here gets the size computed from the window.
    BOOL IsDwmCaptionSupported() override { return FALSE; }
    BOOL IsOwnerDrawCaption() override { return TRUE; }
    // The window is not examined, so the answer holds for docking bars and frames alike.
    BOOL IsBarCaptionGradient(CWnd* /*pBarOrFrame*/) override { return FALSE; }
    BOOL IsOwnerDrawFrameBorder() override { return TRUE; }
    BOOL IsTabbedBarDocked() override { return TRUE; }
    BOOL IsRibbonButtonThemed() override { return TRUE; }
    BOOL IsRibbon2010Look() override { return TRUE; }
    BOOL IsDialogAeroTheme() override { return TRUE; }
    BOOL IsRibbonBackstageMode() override { return TRUE; }
    BOOL IsRibbonButtonsGroupFlat() override { return TRUE; }
    // A plain 1, not scaled for DPI, so a caller that needs scaling has to do it itself.
    int GetRibbonButtonsGroupMargin() override { return 1; }
    BOOL IsRibbonPanelCaptionOnTop() override { return TRUE; }
    BOOL IsRibbonBackstageViewOwnerDraw() override { return TRUE; }
    BOOL IsRibbonButtonSimplified() override { return TRUE; }
    BOOL IsBackstageCommandThemed() override { return FALSE; }
    BOOL IsPrintPreviewBackgroundThemed() override { return FALSE; }
    BOOL IsPushButtonThemed() override { return FALSE; }
    // Another bare number: the caller gets 8 whatever the DPI, unlike the tasks pane measures that
    // the constructor scales.
    int GetAutoHideButtonMargin() override { return 8; }
    CSize GetButtonExtraBorder() override { return CSize(0, 0); }
    // Paints nothing, so a tasks group shows whatever was drawn behind it. Removing this empty
    // override would bring the inherited fill back.
    void OnFillTasksGroupInterior(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bSpecial*/) override {}
    // Empty for the same effect on the outline; with one of the two removed, a group would get a
    // frame without a fill or the reverse.
    void OnDrawTasksGroupAreaBorder(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bSpecial*/, BOOL /*bNoTitle*/) override {}
    // The const is part of the signature. Without it the method would no longer match the
    // inherited one, and override would stop the build.
    BOOL IsGridColumnChooserThemed() const override;
    COLORREF GetProgressMarqueeColor(CZaraProgressCtrl* pProgress) override;
    BOOL IsMonochromeImages() override;
    // A stored number: 1.1 in the dark theme and 0.8 in the other two, set by
    // OnUpdateSystemColors. A direct write to s_nTheme does not change it until that refresh runs.
    double GetImageScaleFactor() const override { return m_dblImageScale; }
    // Returns a resource ID, not an image; bAlternate selects the large version of the strip.
    // GetPropertySheetNextButtonImage makes the same choice from its own pair of IDs.
    UINT GetPropertySheetPrevButtonImage(BOOL bAlternate) override;
    UINT GetPropertySheetNextButtonImage(BOOL bAlternate) override;

    // ---- bars, docking captions, grippers, mini frames, auto-hide buttons
    //      (CZaraVisualManagerVS2012Bars.cpp)
    virtual void OnFillAutoHideButtonVS2012(CDC* pDC, CRect rect, CZaraAutoHideButton* pButton);
    // A default argument is taken from the static type used in the call, not from the override
    // that runs. Keep bNCArea's default equal to the inherited one, or calls through a base
    // pointer and through this class would pass different values.
    void OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                             BOOL bNCArea = FALSE) override;
    COLORREF OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive, CRect rectCaption,
                              CRect rectButtons) override;
    void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CZaraBaseControlBar* pBar) override;
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CZaraMiniFrameWnd* pFrameWnd,
                                    BOOL bActive) override;
    void OnDrawMiniFrameBorder(CDC* pDC, CZaraMiniFrameWnd* pFrameWnd, CRect rectBorder,
                               CRect rectBorderSize) override;
    void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize,
                                    CZaraAutoHideButton* pButton) override;
    COLORREF GetAutoHideButtonTextColor(CZaraAutoHideButton* pButton) override;
    void OnDrawDockingSlider(CDC* pDC, CZaraSlider* pSlider, CRect rect, BOOL bDrawEdge) override;
    // rectCaption comes by reference, unlike the rectangles of the neighbouring methods, so a
    // change made to it in the body reaches the caller.
    void OnDrawBarCaptionText(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive, const CString& strTitle,
                              CRect& rectCaption) override;
    void OnDrawMenuImageGlyph(CDC* pDC, CZaraCaptionButton* pButton, int nGlyph, BOOL bActive, BOOL bDisabled,
                              CPoint pt) override;
    int GetSmartDockingTheme() override;
    void OnDrawCaptionButton(CDC* pDC, CZaraCaptionButton* pButton, BOOL bActive, BOOL bHorz, BOOL bMaximized,
                             BOOL bDisabled, int nImageID = -1) override;

    // ---- toolbar buttons and menus (CZaraVisualManagerVS2012Buttons.cpp)
    void OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    void OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    void OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush, CZaraToolbarButton* pButton) override;
    // clrText is a reference, so the highlight and the text colour that goes with it can be
    // settled in one call. The caller has to draw the text afterwards.
    void OnHighlightMenuItem(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect, COLORREF& clrText) override;
    COLORREF GetToolbarButtonTextColor(CZaraToolbarButton* pButton, ButtonState state) override;
    COLORREF GetToolbarDisabledTextColor() override;
    COLORREF GetMenuItemTextColor(CZaraToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled) override;
    int GetMenuGlyphState(CZaraToolbarButton* pButton, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled) override;
    void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                BOOL bIsPressed) override;
    void OnDrawMenuCheck(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect, BOOL bHighlight,
                         BOOL bIsRadio) override;
    COLORREF OnDrawTabButtonsArea(CDC* pDC, CRect rect, BOOL bIsSelected) override;
    // This method, OnDrawStateButtonBorder and GetStateButtonTextColor take the same item by const
    // reference, so none of them can alter the state that the next one sees.
    BOOL OnFillStateButton(CDC* pDC, CRect rect, const ZaraLookItemState& button) override;
    BOOL OnDrawStateButtonBorder(CDC* pDC, CRect rect, const ZaraLookItemState& button) override;
    COLORREF GetStateButtonTextColor(const ZaraLookItemState& button) override;

    // ---- edits, combos, push buttons, status bar, headers (CZaraVisualManagerVS2012Controls.cpp)
    void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass) override;
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                               CZaraToolbarComboBoxButton* pButton) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                           CZaraToolbarComboBoxButton* pButton) override;
    void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                          CZaraToolbarEditBoxButton* pButton) override;
    void OnFillComboBoxEditArea(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                CZaraToolbarComboBoxButton* pButton) override;
    COLORREF GetComboboxTextColor(CZaraToolbarComboBoxButton* pButton, BOOL bDisabled, BOOL bIsHighlighted,
                                  BOOL bIsDropped) override;
    // Has two results, the BOOL and the text colour written through clrText.
    BOOL OnDrawPushButton(CDC* pDC, CRect rect, CZaraButton* pButton, COLORREF& clrText) override;
    BOOL OnDrawStatusBarBackground(CDC* pDC, CZaraStatusBar* pBar, CRect rect) override;
    COLORREF GetStatusBarBackgroundColor(CZaraStatusBar* pBar) override;
    void OnDrawStatusBarPaneBorder(CDC* pDC, CZaraStatusBar* pBar, CRect rectPane, UINT uiID, UINT nStyle) override;
    COLORREF GetStatusBarPaneTextColor(CZaraStatusBar* pBar, CZaraStatusBarPaneInfo* pPane) override;
    COLORREF GetPrintPreviewFrameColor(BOOL bActive) override;
    // Here and in OnDrawHeaderCtrlSortArrow rect is a reference. Deflating it for drawing would
    // also shrink the caller's rectangle, so work on a copy.
    void OnDrawHeaderCtrlBorder(CZaraHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                BOOL bIsHighlighted) override;
    void OnDrawHeaderCtrlSortArrow(CZaraHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp) override;
    COLORREF GetHeaderCtrlTextColor(CZaraHeaderCtrl* pCtrl, BOOL bIsPressed, BOOL bIsHighlighted) override;

    // ---- list and combo items, edits, spin buttons, calculator (CZaraVisualManagerVS2012Lists.cpp)
    COLORREF OnFillListBoxItem(CDC* pDC, CZaraListBox* pListBox, int nItem, CRect rect, BOOL bIsHighlihted,
                               BOOL bIsSelected) override;
    COLORREF OnFillComboBoxItem(CDC* pDC, CZaraComboBox* pComboBox, int nIndex, CRect rect, BOOL bIsHighlihted,
                                BOOL bIsSelected) override;
    // A raw HBRUSH says nothing about its lifetime. A handle taken from one of the look's brushes
    // becomes invalid when RebuildBrushes remakes that brush, so fetch it again after a refresh.
    HBRUSH GetListCtrlBackgroundBrush(CZaraListCtrl* pListCtrl) override;
    COLORREF GetListCtrlTextColor(CZaraListCtrl* pListCtrl) override;
    COLORREF GetEditTextColor(CWnd* pEdit) override;
    COLORREF GetEditPromptColor() override;
    COLORREF GetSpinButtonColor(CWnd* pOwner, BOOL bHighlighted) override;
    COLORREF GetSpinButtonTextColor(CWnd* pOwner, BOOL bHighlighted) override;
    BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bIsMem,
                                 CZaraCalculator* pCalculator) override;
    COLORREF GetCalculatorDisplayTextColor() override;
    COLORREF GetCalculatorButtonTextColor(BOOL bIsUserCommand, UINT nCmd) override;
    BOOL IsComboBoxOwnerDraw(CDC* pDC, CZaraComboBox* pComboBox) override;
    COLORREF GetListCtrlShadedColor(CZaraListCtrl* pListCtrl) override;
    void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted,
                                  CWnd* pWnd) override;

    // ---- tasks pane groups and tasks (CZaraVisualManagerVS2012Tasks.cpp)
    void OnDrawTasksGroupCaption(CDC* pDC, CZaraTasksGroup* pGroup, BOOL bIsHighlighted, BOOL bIsSelected,
                                 BOOL bCanCollapse) override;
    void OnDrawTask(CDC* pDC, CZaraTask* pTask, CImageList* pIcons, BOOL bIsHighlighted, BOOL bIsSelected) override;

    // ---- progress chunks and path (breadcrumb) items (CZaraVisualManagerVS2012Path.cpp)
    void OnDrawProgressBarChunk(CDC* pDC, CZaraProgressCtrl* pProgress, CRect rect, int nIndex) override;
    void OnFillBreadcrumbItem(CDC* pDC, CWnd* pControl, ZaraBreadcrumbItem* pItem, CRect rect, UINT uState,
                              COLORREF clr) override;
    void OnFillBreadcrumbArrow(CDC* pDC, CWnd* pControl, ZaraBreadcrumbItem* pItem, CRect rect, UINT uState,
                               COLORREF clr) override;
    void OnFillBreadcrumbOverflowButton(CDC* pDC, CWnd* pControl, CRect rect, UINT uState, COLORREF clr) override;
    int OnDrawBreadcrumbItemText(CDC* pDC, CWnd* pControl, ZaraBreadcrumbItem* pItem, CRect rect, UINT uState,
                                 COLORREF clr) override;
    void OnDrawBreadcrumbArrow(CDC* pDC, CWnd* pControl, ZaraBreadcrumbItem* pItem, CRect rect, UINT uState,
                               COLORREF clr) override;
    void OnDrawBreadcrumbOverflowGlyph(CDC* pDC, CWnd* pControl, CRect rect, UINT uState, COLORREF clr) override;
    void OnDrawProgressThemed(CDC* pDC, CZaraProgressCtrl* pProgress, CRect rectBar, CRect rectChunk) override;

    // ---- caption bar, popup window buttons, tear-off caption, separators
    //      (CZaraVisualManagerVS2012CaptionBar.cpp)
    void OnFillCaptionBarBackground(CDC* pDC, CZaraCaptionBar* pBar, CRect rect) override;
    void OnDrawCaptionBarBorder(CDC* pDC, CZaraCaptionBar* pBar, CRect rect, COLORREF clrBarBorder,
                                BOOL bFlatBorder) override;
    // Shares its five trailing flags, in the same order, with OnDrawCaptionBarButtonBorder. BOOL
    // is a plain int, so the compiler would accept two swapped flags without complaint.
    COLORREF OnFillCaptionBarButton(CDC* pDC, CZaraCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                    BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                    BOOL bIsSysButton) override;
    void OnDrawCaptionBarButtonBorder(CDC* pDC, CZaraCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                      BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                      BOOL bIsSysButton) override;
    BOOL OnErasePopupWindowButton(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton) override;
    void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) override;
    COLORREF OnDrawPopupWindowCaption(CDC* pDC, CRect rectCaption, CZaraPopupWindow* pPopupWnd) override;
    // An info tip's colours: each one still unset (0xFF000000) takes the look's.
    void GetInfoBoxColors(CWnd* pInfoBox, COLORREF& clrFill, COLORREF& clrText, COLORREF& clrBorder,
                          COLORREF& clrLink) override;
    virtual COLORREF GetHighlightFillColor(BOOL bPressed);
    // The text pane's colours.
    virtual COLORREF GetTextPaneAltBackColor(CWnd* pPane);
    // The text pane methods take the pane as a plain CWnd, so this header depends on no text pane
    // class.
    virtual CBrush* GetTextPaneBackgroundBrush(CWnd* pPane);
    virtual COLORREF GetTextPaneTextColor(CWnd* pPane);
    virtual COLORREF GetTextPaneFaceColor(CWnd* pPane);
    virtual COLORREF GetTextPaneAccentColor(CWnd* pPane);
    virtual COLORREF GetTextPaneLineColor(CWnd* pPane);
    void OnDrawSeparator(CDC* pDC, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz) override;

    // ---- selected list items, edits, clear buttons, calendars, calculator
    //      buttons (CZaraVisualManagerVS2012Edits.cpp)
    COLORREF OnFillListBoxSelectedItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect, BOOL bFocused,
                                       BOOL bIsSelected) override;
    COLORREF OnFillEditListCaption(CDC* pDC, CZaraEditListBox* pEditList, CRect rect) override;
    CBrush* GetEditBackgroundBrush(CWnd* pEdit) override;
    // The brush and clrBk should describe one colour: GDI paints the cells behind the characters
    // in the background colour and the rest of the control with the brush, and a difference would
    // show as blocks around the text.
    HBRUSH GetToolbarEditColors(CZaraToolbarButton* pButton, COLORREF& clrText, COLORREF& clrBk) override;
    void OnDrawEditClearButton(CDC* pDC, CWnd* pButton, CRect rect) override;
    // The caller supplies the structure and has it filled in place. Colours taken this way do not
    // follow a later theme change and have to be requested again.
    void GetCalendarColors(CWnd* pCalendar, ZaraCalendarColors& colors) override;
    BOOL OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator* pCalculator, ButtonState state) override;

    // ---- spin buttons (CZaraVisualManagerVS2012Spin.cpp)
    void OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                           CZaraSpinButtonCtrl* pSpinCtrl) override;
    // Fills one idle spin button.
    void OnFillSpinButton(CDC* pDC, CWnd* pSpin, CRect rect, BOOL bDisabled) override;

    // ---- check boxes and radio buttons (CZaraVisualManagerVS2012Checks.cpp)
    BOOL DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled, BOOL bPressed) override;
    // Takes a BOOL for the checked state where DrawCheckBox takes an int, which has room for a
    // third state.
    BOOL DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                         BOOL bPressed) override;
    // The square a check box or radio button is drawn in: the rectangle less
    // a pixel all round, centred square; empty when nothing is left.
    static CRect CheckSquare(CRect rect);

    // ---- scroll bars and sliders (CZaraVisualManagerVS2012Scroll.cpp)
    void OnScrollBarFillBackground(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                   BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled) override;
    void OnScrollBarDrawThumb(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect, BOOL bHorz, BOOL bHighlighted,
                              BOOL bPressed, BOOL bDisabled) override;
    void OnScrollBarDrawButton(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect, BOOL bHorz, BOOL bHighlighted,
                               BOOL bPressed, BOOL bFirst, BOOL bDisabled) override;
    void OnDrawSliderChannel(CDC* pDC, CZaraSliderCtrl* pSlider, BOOL bVert, CRect rect,
                             BOOL bDrawOnGlass) override;
    // Seven BOOLs stand in a row, and a swap would compile. Note that bVert follows the three
    // state flags here, while in OnDrawSliderChannel it comes before the rectangle.
    void OnDrawSliderThumb(CDC* pDC, CZaraSliderCtrl* pSlider, CRect rect, BOOL bIsHighlighted, BOOL bIsPressed,
                           BOOL bIsDisabled, BOOL bVert, BOOL bLeftTop, BOOL bRightBottom,
                           BOOL bDrawOnGlass) override;
    // The thumb of a slider in its rectangle.
    static CRect SliderThumbRect(CRect rect, BOOL bVert);

    // ---- owner-drawn scroll bars and the tab and auto-hide button outline
    //      (CZaraVisualManagerVS2012Outline.cpp)
    BOOL IsOwnerDrawScrollBar() override;
    // lpPoints is a reference to a pointer, so the method can replace the caller's pointer itself
    // and not just the points behind it.
    int CreateAutoHideButtonOutline(CRect rect, DWORD dwFlags, LPPOINT& lpPoints) override;

    // ---- the owner-drawn frame caption and borders, the frame region
    //      (CZaraVisualManagerVS2012Frame.cpp)
    // Caption button states as the frame caption passes them to the glyphs.
    enum CaptionButtonDrawState { CaptionNormal = 0, CaptionPressed = 1, CaptionHot = 2 };
    BOOL IsOwnerDrawFrameCaption() override;
    CSize GetNcFrameOffset(CWnd* pWnd) override;
    BOOL OnSetWindowRegion(CWnd* pWnd, CSize sizeWindow) override;
    BOOL IsOwnerDrawNcArea(CWnd* pWnd) override;
    void SetFrameNcActiveState(CWnd* pWnd, BOOL bActive) override;
    CSize GetNcCaptionButtonSize(BOOL bToolWindow) override;
    CFont* GetNcCaptionTextFont() override;
    COLORREF GetNcCaptionTextColor(BOOL bActive, BOOL bTitle) override;
    // The button list is a const reference: painting may walk through it but cannot add or remove
    // entries.
    BOOL OnNcPaint(CWnd* pWnd, const CObList& lstCaptionButtons, CRect rectRedraw) override;
    // Receives title, icon, styles and activity as arguments and no window, so an override draws
    // from these values alone.
    virtual void OnDrawFrameCaption(CDC* pDC, CRect rectCaption, DWORD dwStyle, DWORD dwStyleEx,
                                    const CString& strTitle, HICON hIcon, BOOL bActive,
                                    const CObList& lstCaptionButtons, CSize sizeBorder);
    // nState is declared as int but carries the values of CaptionButtonDrawState, so 1 means
    // pressed and 2 means hot.
    virtual void OnDrawCaptionButtonGlyph(CDC* pDC, CRect rect, UINT nSysCommand, int nState, BOOL bFlag,
                                          BOOL bActive, int nValue, BOOL bEnabled);
    virtual int GetCaptionButtonGlyphState(int nState, BOOL bActive, BOOL bEnabled);
    virtual void OnDrawCaptionText(CDC* pDC, CRect rect, const CString& strTitle, BOOL bActive, BOOL bRTL);
    // The non-client painting of OnNcPaint into a DC of the whole window
    // (origin at the window's top-left corner); FALSE: nothing painted.
    BOOL PaintNcArea(CDC* pDC, CWnd* pWnd, const CObList& lstCaptionButtons);
    // Its parts. The frame's own caption (FALSE: maximised, no border
    // follows); a ribbon's caption (the custom colour used, or -1); the
    // status bar's strip; the backstage column's band down the left border;
    // a property sheet's header band. The caption rectangle comes back with
    // its final bottom.
    BOOL PaintOwnCaption(CDC* pDC, CWnd* pWnd, const CObList& lstCaptionButtons, CRect& rectCaption,
                         const CRect& rectClient, CSize border);
    COLORREF PaintRibbonCaption(CDC* pDC, CZaraRibbonBar* pRibbon, const zara::LookRibbonFrame& ribbon,
                                CRect& rectCaption, CSize border, BOOL bActive);
    void PaintStatusBarStrip(CDC* pDC, CWnd* pWnd, const CRect& rectWindow, CSize border, BOOL bActive);
    void PaintBackstageBand(CDC* pDC, const zara::LookRibbonFrame& ribbon, const CRect& rectWindow, CSize border);
    void PaintSheetHeaderBand(CDC* pDC, CWnd* pWnd, int nCaptionBottom, const CRect& rectWindow);

    // ---- ribbon bar, categories, panels and elements (CZaraVisualManagerVS2012Ribbon.cpp)
    // White text on the ribbon background and on the status bar colour.
    COLORREF GetRibbonBackgroundTextColor() override;
    virtual BOOL IsAccentColorSet();
    // The colour of the main button's label and of main-menu items.
    virtual COLORREF GetMenuItemCheckColor(CZaraBaseRibbonElement* pElement);
    virtual COLORREF GetMenuItemGlyphColor(CZaraBaseRibbonElement* pElement);
    // A status bar element on the status bar colour; the text colour.
    virtual COLORREF OnDrawRibbonElementFrame(CDC* pDC, CZaraBaseRibbonElement* pElement);
    // Const and not virtual: const methods can call it, and a derived look cannot replace it.
    COLORREF MenuSeparatorColor() const;
    COLORREF OnFillRibbonBackground(CDC* pDC, CRect rect) override;
    COLORREF OnFillRibbonPanelCaption(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectCaption) override;
    COLORREF OnDrawRibbonCaptionLine(CDC* pDC, CZaraRibbonBar* pBar, CRect rect) override;
    COLORREF GetBackstageTextColor() override;
    COLORREF GetBackstagePageTextColor() override;
    COLORREF GetRibbonButtonsGroupSeparatorColor() override;
    void OnFillRibbonPanelMenuBarEx(CDC* pDC, CZaraRibbonPanelMenuBar* pBar, CRect rect) override;
    void OnDrawRibbonPanelBackgroundExtra(CDC* pDC, CRect rect) override;
    void OnDrawRibbonSeparator(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect) override;
    void OnDrawRibbonCategoryBackground(CDC* pDC, CZaraRibbonCategory* pCategory, CRect rect) override;
    COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CZaraRibbonTab* pTab, BOOL bIsActive) override;
    COLORREF OnDrawRibbonContextCategoryTab(CDC* pDC, CZaraRibbonContextCaption* pCaption) override;
    COLORREF OnDrawRibbonPanel(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectPanel, CRect rectCaption) override;
    void OnDrawRibbonApplicationButton(CDC* pDC, CZaraRibbonMainButton* pButton) override;
    void OnDrawRibbonMainButtonIcon(CDC* pDC, CZaraRibbonMainButton* pButton, const CString& strText,
                                    CRect rect) override;
    void OnDrawRibbonCategoryScroll(CDC* pDC, CZaraRibbonCategoryScroll* pScroll) override;
    COLORREF GetRibbonButtonTextColorDisabled(BOOL bDisabled) override;
    BOOL OnDrawRibbonMenuArrow(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect, BOOL bRightArrow) override;
    void OnDrawRibbonButtonBorder(CDC* pDC, CZaraBaseRibbonElement* pButton) override;
    void OnDrawRibbonLaunchButton(CDC* pDC, CZaraRibbonLaunchButton* pButton, CZaraRibbonPanel* pPanel) override;
    COLORREF OnDrawRibbonStatusBarPaneBorder(CDC* pDC, CZaraRibbonStatusBar* pBar,
                                             CZaraRibbonStatusBarPane* pPane) override;
    void OnDrawRibbonColorPaletteBoxBorder(CDC* pDC, CZaraRibbonColorButton* pColorButton,
                                           CZaraRibbonPaletteIcon* pIcon, CRect rect, BOOL bIsHighlighted,
                                           BOOL bIsChecked) override;
    // The two reserved flags belong to the inherited signature; dropping them would break the
    // override.
    void OnDrawRibbonButtonStatePin(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bReserved1 = FALSE,
                                    BOOL bReserved2 = FALSE) override;
    // No DC is passed: the method settles the two colours through its references and leaves the
    // drawing to the caller.
    void GetRibbonSliderColors(CZaraRibbonSlider* pSlider, BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled,
                               COLORREF& clrLine, COLORREF& clrFill) override;
    void OnDrawRibbonSliderZoom(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect, BOOL bIsZoomOut,
                                BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled) override;

    // ---- ribbon button fills, edits, image glyphs, slider, progress bar,
    //      hyperlinks (CZaraVisualManagerVS2012RibbonButtons.cpp)
    COLORREF OnFillRibbonButton(CDC* pDC, CZaraBaseRibbonElement* pButton) override;
    void OnDrawRibbonDefaultPaneButton(CDC* pDC, CZaraRibbonButton* pButton) override;
    BOOL OnDrawRibbonButtonImageShadow(CDC* pDC, CZaraBaseRibbonElement* pElement, int nImageID,
                                       CRect rectImage) override;
    COLORREF GetRibbonEditBackgroundColor(CZaraRibbonEditCtrl* pEdit, BOOL bIsHighlighted, BOOL bIsPaneHighlighted,
                                          BOOL bIsDisabled) override;
    COLORREF GetRibbonEditTextColorDisabled(CZaraRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                            BOOL bIsDisabled) override;
    void OnDrawRibbonSliderChannel(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect) override;
    void OnDrawRibbonSliderThumb(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect, BOOL bIsHighlighted,
                                 BOOL bIsPressed, BOOL bIsDisabled) override;
    void OnDrawRibbonProgressBar(CDC* pDC, CZaraRibbonProgressBar* pProgress, CRect rectProgress, CRect rectChunk,
                                 BOOL bInfiniteMode) override;
    COLORREF GetRibbonHyperlinkTextColor(CZaraRibbonLinkCtrl* pHyperLink) override;
    int GetRibbonPopupBorderSize(const CZaraRibbonPanelMenuBar* pPopup) override;
    COLORREF GetRibbonButtonHighlightColor(CZaraBaseRibbonElement* pButton) override;

    // ---- outlook bar, tasks pane, caption bar, popup window (CZaraVisualManagerVS2012Panes.cpp)
    BOOL OnFillTasksPaneBackground(CDC* pDC, CRect rect) override;
    // rect is const here, while OnDrawOutlookPageButtonBorder takes its rectangle by a plain
    // reference. The fill therefore leaves the caller's rectangle unchanged for the border call.
    void OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                 COLORREF& clrText) override;
    void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed) override;
    void OnDrawOutlookBarFrame(CDC* pDC, CRect rectFrame) override;
    void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText) override;
    COLORREF OnFillOutlookBarButton(CDC* pDC, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted,
                                    BOOL bOnCaption = FALSE) override;
    int GetOutlookBarSplitterHeight(CWnd* pBar, BOOL bFlag) override;
    COLORREF GetCaptionBarTextColor(CZaraCaptionBar* pBar) override;
    BOOL OnFillPopupWindowBackground(CDC* pDC, CRect rect) override;
    COLORREF GetPopupWindowLinkColor(CZaraPopupWindow* pPopupWnd, BOOL bIsHover) override;
    COLORREF GetPopupWindowBorderColor() override;
    void OnDrawPopupWindowBorder(CDC* pDC, CRect rect) override;
    void OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CZaraPopupWindow* pPopupWnd,
                                        int nCornerRadius) override;

    // ---- planner views (CZaraVisualManagerVS2012Planner.cpp)
    void PreparePlannerBackground(BOOL bToday, BOOL bSelected) override;
    COLORREF GetPlannerSelectionBorderColor(CZaraPlannerView* pView) override;
    COLORREF GetPlannerSeparatorColor(CZaraPlannerView* pView) override;
    // Null is an ordinary value for pApp, being its default: a header can be filled without an
    // appointment.
    void OnFillPlannerHeader(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bToday,
                             CZaraAppointment* pApp = nullptr, BOOL bBackColor = TRUE) override;
    COLORREF OnFillPlannerTimeBar(CDC* pDC, CZaraPlannerView* pView, CRect rect, COLORREF* pclrLine) override;
    void OnFillPlannerCaptionBar(CDC* pDC, CZaraPlannerView* pView, CRect rect) override;
    void OnFillPlannerTimeLine(CDC* pDC, CZaraPlannerView* pView, CRect rect) override;
    void OnDrawPlannerHeader(CDC* pDC, CZaraPlannerView* pView, CRect rect, const CString& strText, int nAlign,
                             BOOL bToday, COLORREF clrText) override;
    void OnDrawPlannerDayCaptionBorder(CDC* pDC, CZaraPlannerView* pView, CRect rect) override;
    // The five colours are returned through pointers. Unlike with references, the compiler does
    // not stop a caller from passing null for one of them.
    void GetPlannerAppointmentColors(CZaraPlannerView* pView, BOOL bSelected, BOOL bSimple, DWORD dwDrawFlags,
                                     COLORREF* pclrBack1, COLORREF* pclrBack2, COLORREF* pclrFrame1,
                                     COLORREF* pclrFrame2, COLORREF* pclrText) override;
    COLORREF GetPlannerViewBackgroundColor(CZaraPlannerView* pView, CWnd* pPlanner) override;
    COLORREF GetPlannerSelectionColor(CZaraPlannerView* pView, CZaraAppointment* pApp = nullptr, BOOL bText = FALSE,
                                      BOOL bSelected = FALSE) override;
    COLORREF GetPlannerAppointmentBackColor(CZaraPlannerView* pView, CZaraAppointment* pApp) override;
    COLORREF GetPlannerAppointmentTextColor(CZaraPlannerView* pView, CZaraAppointment* pApp) override;
    BOOL IsPlannerFullDayHeaderOwnerDraw() override;
    BOOL IsPlannerHeaderOwnerDraw() override;
    void OnFillPlannerWorkingHours(CDC* pDC, CZaraPlannerView* pView, CRect rect) override;
    void OnFillPlannerDayCaption(CDC* pDC, CZaraPlannerView* pView, CRect rect) override;
    void OnFillPlannerResourceCaption(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bToday,
                                      BOOL bSelected) override;
    COLORREF OnDrawPlannerAppointment(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bSelected,
                                      BOOL bHighlighted, BOOL bNoFrame = FALSE, BOOL bHorz = FALSE) override;
    // The appointment has no colour of its own: the planner's work colour.
    BOOL HasPlannerWorkColor(CZaraPlannerView* pView, CZaraAppointment* pApp);

    // ---- property lists in the look's style (CZaraVisualManagerVS2012PropList.cpp)
    COLORREF OnFillPropListDescriptionArea(CDC* pDC, CZaraPropList* pList, const CRect& rect,
                                           COLORREF& clrBackground) override;
    void OnFillPropListGroup(CDC* pDC, CZaraPropList* pList, const CRect& rect) override;
    COLORREF OnFillPropListSelectedItem(CDC* pDC, CZaraPropList* pList, CZaraProp* pProp, const CRect& rect,
                                        BOOL bFocused) override;
    COLORREF GetPropListGroupColor(CZaraPropList* pList) override;
    COLORREF GetPropListGroupTextColor(CZaraPropList* pList) override;
    COLORREF GetPropListDisabledTextColor(CZaraPropList* pList) override;
    COLORREF GetPropListCommandTextColor(CZaraPropList* pList) override;
    COLORREF OnDrawPropListExpandBoxEx(CDC* pDC, CZaraPropList* pList, CRect rect, BOOL bIsOpened) override;
    COLORREF OnDrawPropListExpandBoxTheme(CDC* pDC, CZaraPropList* pList, CRect rect) override;
    // In colour mode, with either of the list's style flags set.
    BOOL IsPropListInStyle(CZaraPropList* pList);
    // The dialog background behind a pane of the list; the line colour.
    COLORREF FillPropListPane(CDC* pDC, const CRect& rect);

    // ---- visual-object colours (CZaraVisualManagerVS2012Gauges.cpp)
    void GetGaugeColors(ZaraGaugeColors& colors) override;
    void GetLinearGaugeColors(ZaraLinearGaugeColors& colors) override;
    void GetKnobColors(ZaraKnobColors& colors, int nOrientation = 0) override;
    // The chart theme's base colours (CZaraVisualManagerVS2012ChartColors.cpp).
    void GetChartThemeColors(DAROChartThemeColors& colors) override;

    // ---- menus, splitters and dialog pieces (CZaraVisualManagerVS2012Dialogs.cpp)
    void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags) override;
    void OnDrawShowAllMenuItems(CDC* pDC, CRect rect, ButtonState state) override;
    void OnFillSplitterBackground(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect rect) override;
    void OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton) override;
    COLORREF GetMessageBoxTextColor(CWnd* pDlg) override;
    int GetDialogMenuImageIndex(BOOL bHighlighted, BOOL bPressed, BOOL bThemed, BOOL bDisabled) override;
    // pclrLine is optional, so null is a legal argument and means the caller wants the brush
    // without the line colour.
    CBrush* GetDlgButtonsAreaBrush(CWnd* pDlg, COLORREF* pclrLine = nullptr) override;

    // ---- tabs and tab areas (CZaraVisualManagerVS2012Tabs.cpp)
    void OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CZaraBaseTabWnd* pTabWnd) override;
    void OnEraseTabsButton(CDC* pDC, CRect rect, CWnd* pButton, CZaraBaseTabWnd* pWndTab) override;
    void OnEraseTabsFrame(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect, CBrush* pBrush,
                          CPen* pPen) override;
    BOOL OnFillTabBorder(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd) override;
    void OnDrawTabsAreaBorder(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, CRect rect, COLORREF clrLine,
                              CPen* pPen) override;
    void OnFillTabsAreaGradient(CDC* pDC, CRect rect, CWnd* pWnd) override;
    int GetTabFlatStyleColor(const CZaraBaseTabWnd* pTabWnd, CWnd* pButton) override;
    int GetTabHighlightColor(const CZaraBaseTabWnd* pTabWnd) override;
    void OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CZaraBaseTabWnd* pTabWnd,
                          COLORREF clrText) override;
    void OnDrawTabCloseButton(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd, int nImage,
                              BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled) override;
    void OnFillDockingTabsArea(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, CRect rect) override;
    void GetTabFrameColors(const CZaraBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight,
                           CBrush*& pbrFace, CBrush*& pbrBlack) override;
    COLORREF GetTabActiveTextColor(const CZaraBaseTabWnd* pTabWnd) override;
    BOOL IsTabActive(const CZaraBaseTabWnd* pTabWnd, int iTab) override;

    // ---- grid, report control (CZaraVisualManagerVS2012Grid.cpp)
    BOOL OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme) override;
    COLORREF OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect) override;
    COLORREF OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect) override;
    COLORREF GetGridGroupByBoxLineColor() const override;
    void OnDrawGridGroupByBoxItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    COLORREF GetGridLeftOffsetColor(CZaraGridCtrl* pCtrl) override;
    COLORREF GetGridVertLineColor(CZaraGridCtrl* pCtrl) override;
    COLORREF GetGridLightColor() override;
    void OnDrawGridDataBarBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    void OnDrawGridItemColorBox(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    void GetGridDataBarColors(CZaraGridCtrl* pCtrl, COLORREF& clr1, COLORREF& clr2, COLORREF& clrBorder) override;
    void OnDrawGridExpandButton(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bIsOpened) override;
    BOOL OnFillGridHeaderBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    BOOL OnFillGridRowHeaderBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    void OnFillGridSelectAllAreaBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                           BOOL bPressed = FALSE) override;
    BOOL OnDrawGridSelectAllAreaBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    BOOL OnDrawGridHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    BOOL OnDrawGridRowHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override;
    void OnDrawGridGroupUnderline(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect) override;
    COLORREF OnFillGridRowBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected) override;
    COLORREF OnFillGridItem(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bActiveItem,
                            BOOL bSortedColumn) override;
    COLORREF OnFillReportCtrlRowBackground(CZaraReportCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                           BOOL bGroup) override;
    // The grid's filter bar colours.
    COLORREF GetGridFilterBarColors(CZaraGridCtrl* pGrid, ZaraGridFilterBarColors& colors,
                                    COLORREF clrBase) override;
    // 85 % of the colour with the flag set, 95 % without.
    static COLORREF ShadeColorByFlag(COLORREF clr, BOOL bFlag);

    // ---- the grid's filter bar, list item colours, the ribbon's area and
    //      a path bar's background (CZaraVisualManagerVS2012Areas.cpp)
    BOOL OnFillGridFilterBar(CZaraGridCtrl* pGrid, CDC* pDC, CRect rect, BOOL bBottomBorder = FALSE) override;
    using CZaraVisualManagerVS2010::GetPropertyListColor;
    using CZaraVisualManagerVS2010::GetPropertyListTextColor;
    // Declaring these two overrides would hide the inherited overloads of the same names. The
    // using-declarations above keep the other overloads callable on this class.
    COLORREF GetPropertyListColor(CWnd* pList, BOOL bFirst, BOOL bSecond, BOOL bThird) override;
    COLORREF GetPropertyListTextColor(CWnd* pList, BOOL bFirst, BOOL bSecond, BOOL bThird) override;
    void OnFillRibbonAreaBackground(CDC* pDC, CRect rect) override;
    // A control that brings no background colour of its own (it answers -1
    // to the background query) on the control face.
    COLORREF OnFillBreadcrumbBackground(CDC* pDC, CWnd* pControl, CRect rect) override;

    // ---- popup menu borders, image columns, links, coloured tab marks and
    // the grid's column-button frame (CZaraVisualManagerVS2012MenuParts.cpp)
    void OnDrawMenuBorder(CDC* pDC, CZaraPopupMenu* pMenu, CRect rect) override;
    void OnFillMenuImageRect(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    void OnDrawMenuImageBorder(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect, ButtonState state) override;
    void OnDrawMenuImageRectBorder(CDC* pDC, CRect rect) override;
    int GetShowAllMenuItemsButtonHeight(CDC* pDC, const CSize& sizeDefault) override;
    COLORREF GetURLLinkColor(CWnd* pLinkButton, BOOL bHover) override;
    CSize GetCommandLinkImageSize() override;
    void OnDrawCommandLinkImage(CDC* pDC, CRect rect, BOOL bAlternate, BOOL bHighlighted, BOOL bPressed,
                                BOOL bEnabled) override;
    void OnDrawTabBackground(CDC* pDC, CZaraTabWnd* pTabWnd, int nShape, CRect rect, int iTab, BOOL bIsHighlighted,
                             BOOL bIsSelected) override;
    void OnDrawGridItemFocusRect(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bFocused, BOOL bSelected) override;

    // ---- class-wide settings
    static int s_nTheme;
    // 0 stands for the default accent, 1 to 9 for table entries, -1 for the system's colour and
    // kAccentCustom for the colour given to SetAccentColor.
    static int s_nAccentKind;
    // The colour in force for each kind, not just for the custom one: the constructor stores the
    // looked-up accent here, and BuildPalette stores the system's when it is followed.
    static COLORREF s_clrAccent;
    // Compared with -1 by RebuildBrushes and GetAccentColor, so black is a valid caption
    // background.
    static COLORREF s_clrCaptionBackground;
    // SetCaptionColors compares and stores this. BuildPalette does not read it and keeps the
    // theme's own text colour in m_clrActiveCaptionTextDefault.
    static COLORREF s_clrActiveCaptionText;
    static COLORREF s_clrInactiveCaptionText;
    // Numbered like s_nAccentKind. With kAccentCustom the constructor does no lookup and
    // s_clrStatusBar keeps its value.
    static int s_nStatusBarColorKind;
    // At -1 the status bar brush takes the accent, so the bar then changes colour together with
    // it.
    static COLORREF s_clrStatusBar;
    static BOOL s_bMonochromeImages;
    static BOOL s_bThinSlider;

    // ---- the palette
    CBrush m_brAccent;
    CBrush m_brAccentMedium;
    CBrush m_brCaptionBackground;  // empty without a caption background colour
    // The accent at 140 percent in the light and blue themes and 75 in the dark one, where it also
    // serves as the background of a selection.
    COLORREF m_clrAccentSoft;
    // The accent at 115 percent, or 85 in the dark theme; the middle step of the three, also used
    // for the progress marquee.
    COLORREF m_clrAccentMedium;
    CBrush m_brAccentSoft;
    // The accent at 75 percent, or 140 in the dark theme. Today's border, hot task text and the
    // active auto-hide button take it over, so a change here reaches them too.
    COLORREF m_clrAccentStrong;
    // Comes from different bar colours by theme: the dark shadow RGB(162, 164, 165) in light and
    // RGB(133, 145, 162) in blue, but the shadow RGB(120, 120, 120) in dark, where the dark shadow
    // is the brighter RGB(190, 190, 190).
    COLORREF m_clrTextDisabled;
    // Equals the bar face, so a gripper area merges with its bar.
    COLORREF m_clrGripperBack;
    COLORREF m_clrRibbonCaptionText;
    // The bar face again; m_brTabBackground is made from it.
    COLORREF m_clrTabsArea;
    // Chosen from the pressed fill rather than from the theme alone, so a different accent can
    // switch it between clrText and clrHilite.
    COLORREF m_clrTextPressed;
    BOOL m_bRibbonHotBorder;
    // Its brush below is a separate object: changing this colour alone leaves m_brRibbonEditBack
    // as it was.
    COLORREF m_clrRibbonEditBack;
    CBrush m_brRibbonEditBack;
    // White in the blue theme, the bar face lightened by 0.028 in the light one and darkened by
    // 0.1 in the dark one, which sets controls off slightly from the bars.
    COLORREF m_clrControlFace;
    CBrush m_brControlFace;
    // The bar face itself in the light theme, RGB(239, 239, 242); in the dark theme the face
    // lightened by 0.2 and in the blue one by 0.06. m_brDialogBackground is made from it.
    COLORREF m_clrDialogBack;
    // Ordinary text moved towards the background: the dark theme darkens the bar text by 0.35, the
    // others lighten the window text by 0.45.
    COLORREF m_clrPromptText;
    // The plain accent in all three themes, not one of its scaled steps.
    COLORREF m_clrFocusedBorder;
    // Darker than the face by 0.05 in light and 0.1 in blue, but lighter than it in dark, where it
    // takes clrLight, RGB(90, 90, 90).
    COLORREF m_clrDlgButtonsArea;
    COLORREF m_clrActiveCaptionTextDefault;
    COLORREF m_clrInactiveCaptionTextDefault;
    // A copy of the menu border made during BuildPalette: RGB(204, 206, 219) in light and RGB(155,
    // 167, 183) in blue. A derived look that changes m_clrMenuBorder afterwards has to change this
    // one as well.
    COLORREF m_clrInactiveFrameBorder;
    // Equals m_clrToolbarLight except in the blue theme, where it takes the darker dialog button
    // area. m_brToolbarLight is made from this field, not from m_clrToolbarLight.
    COLORREF m_clrGridCaption;
    COLORREF m_clrComboButtonFace;
    // RGB(204, 206, 219) in light and RGB(90, 90, 90) in dark; the blue theme takes the inherited
    // m_clrCaptionLight.
    COLORREF m_clrAutoHideButton;
    COLORREF m_clrAutoHideButtonActive;
    // The ordinary highlight, RGB(254, 254, 254) in the light theme; in blue a paler version of it
    // with the lightness raised to 0.97.
    COLORREF m_clrCaptionButtonHot;
    CBrush m_brCaptionButtonHot;
    // Follows m_clrHighlightDn: the accent in light and dark, the fixed RGB(255, 232, 166) in
    // blue.
    COLORREF m_clrCaptionButtonPressed;
    CBrush m_brCaptionButtonPressed;
    // RGB(113, 113, 113), or RGB(153, 153, 153) on the dark ground, where the lower value would be
    // hard to see. The StateGray glyphs are coloured with the same value.
    COLORREF m_clrGlyphGray;
    // clrLight of the theme: close to white in light and blue, RGB(90, 90, 90) in dark.
    COLORREF m_clrAlternateBack;
    // Null until set. GetDialogBrushFor passes it on without a test, so it must not be left
    // pointing at a window that has been destroyed.
    CWnd* m_pFramePainted;  // not owned

protected:
    // The accent colour A of the palette being built.
    COLORREF Accent() const { return s_clrAccent; }
    // Static, so it goes by the stored theme alone and cannot be overridden, unlike IsDarkTheme. A
    // derived look that forces the dark branch while the theme is blue would get both branches
    // mixed in BuildPalette.
    static BOOL IsBlue() { return s_nTheme == ThemeBlue; }

private:
    // Private and not virtual, because it is sound only right after BuildPalette. A derived look
    // reaches it through OnUpdateSystemColors.
    void RebuildBrushes();
};
