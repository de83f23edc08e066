/*
 * Declares the object that decides how the UI looks and the static functions that create, replace
 * and announce it. A caller gets the look from GetInstance and calls a virtual operation on it;
 * the public colours, sizes and switches at the end are what the operations share, set by the
 * constructor and partly renewed by OnUpdateSystemColors. The instance pointer, the default class
 * and the caption switch are common to the whole program. SetDefaultManager deletes the current
 * look, so a pointer from GetInstance must not be kept across a switch.
 */
#pragma once
// The look of the UI library: every bar, menu, control and frame asks the
// current look (GetInstance) for its colours and metrics and has it draw its
// parts. This class is the default look, the classic 3D look built from the
// system colours; the later looks derive from it and override operations.
//
// The windows the look draws belong to libraries built above this one, so
// the operations take them by pointer and learn their state through the
// neighbour tables (ZaraLook*Table.h) that those libraries register.
//
// The bodies live in one file per family, each named in its section below.

#include "CZaraLifeline.h"
#include "CZaraWinXPThemeManager.h"

// Names are enough here because the operations take these types by pointer or reference. A source
// file that calls their methods includes the real header; until then the compiler knows no base
// class of them and will not convert such a pointer to CWnd*.
class CZaraAppointment;
class CZaraAutoHideButton;
class CZaraBaseControlBar;
class CZaraBaseRibbonElement;
class CZaraBaseTabWnd;
class CZaraBaseToolBar;
class CZaraBreadcrumb;
class CZaraButton;
class CZaraCalculator;
class CZaraCaptionBar;
class CZaraCaptionButton;
class CZaraComboBox;
class CZaraDateTimeCtrl;
class CZaraDockingControlBar;
class CZaraEdit;
class CZaraEditListBox;
class CZaraGanttChart;
class CZaraGanttItem;
class CZaraGridCtrl;
class CZaraGroup;
class CZaraHeaderCtrl;
class CZaraListBox;
class CZaraListCtrl;
class CZaraMiniFrameWnd;
class CZaraPlannerView;
class CZaraPopupMenu;
class CZaraPopupWindow;
class CZaraPopupWndButton;
class CZaraProgressCtrl;
class CZaraProp;
class CZaraPropList;
class CZaraPropertySheet;
class CZaraReportCtrl;
class CZaraRibbonBar;
class CZaraRibbonButton;
class CZaraRibbonButtonsGroup;
class CZaraRibbonCaptionButton;
class CZaraRibbonCategory;
class CZaraRibbonCategoryScroll;
class CZaraRibbonColorButton;
class CZaraRibbonContextCaption;
class CZaraRibbonEditCtrl;
class CZaraRibbonLabel;
class CZaraRibbonLaunchButton;
class CZaraRibbonLinkCtrl;
class CZaraRibbonMainButton;
class CZaraRibbonMainPanel;
class CZaraRibbonPaletteButton;
class CZaraRibbonPaletteIcon;
class CZaraRibbonPanel;
class CZaraRibbonPanelMenuBar;
class CZaraRibbonProgressBar;
class CZaraRecentFileButton;
class CZaraRibbonSlider;
class CZaraRibbonStatusBar;
class CZaraRibbonStatusBarPane;
class CZaraRibbonTab;
class CZaraScrollBar;
class CZaraSlider;
class CZaraSliderCtrl;
class CZaraSpinButtonCtrl;
class CZaraSplitterWnd;
class CZaraStatusBar;
class CZaraStatusBarPaneInfo;
class CZaraTabWnd;
class CZaraTask;
class CZaraTasksGroup;
class CZaraTasksPane;
class CZaraToolBar;
// The look deletes m_pRibbonZoomImages, an object of this class, in its destructor and in its
// colour rebuild. Both bodies are in a file that includes the full definition; a delete on the
// bare name would not run the destructor.
class CZaraToolBarImages;
class CZaraToolbarButton;
class CZaraToolbarComboBoxButton;
class CZaraToolbarEditBoxButton;
class CZaraToolbarMenuButton;
class CZaraToolTipParams;
// These three come from MFC, so their full definitions arrive with its headers; naming them here
// makes the order of the includes unimportant.
class CImageList;
class CToolTipCtrl;
class CSplitterWnd;

// The colour records the looks fill for controls built on them.
struct ZaraCalendarColors;
struct DAROChartThemeColors;
struct ZaraGaugeColors;
struct ZaraLinearGaugeColors;
struct ZaraKnobColors;
struct CZaraWinUITilesColors;
// One record serves two purposes through the alias that follows. Both names are the same type to
// the compiler, so they cannot separate two overloads, and a field added for the Gantt chart also
// turns up in the filter bar's colours.
struct ZaraGanttChartColors;
using ZaraGridFilterBarColors = ZaraGanttChartColors;
struct ZaraGridColorData;
struct ZaraBreadcrumbItem;
struct ZaraGanttHeaderCell;

// The state of an item that some looks frame when it is highlighted or
// pressed (tool-box and docking items hand it over as it is).
struct ZaraLookItemState {
    // The flags are independent, so an item can be highlighted and pressed at once, which a
    // ButtonState cannot express. A record made without values describes a plain item, since the
    // three flags start FALSE.
    BOOL bHighlighted = FALSE;
    BOOL bPressed = FALSE;
    BOOL bChecked = FALSE;
};

// Sent (wParam 0, lParam 0) to the frames after the look has changed.
extern const UINT ZARA_CHANGEVISUALMANAGER;

// The runtime class chain runs from here straight to CObject, as IMPLEMENT_DYNCREATE names it; the
// C++ base class in between is not part of that chain. One object is the current look, while
// others made with bIsTemporary can live beside it.
class CZaraVisualManager : public CZaraWinXPThemeManager {
    // A derived look needs its own DECLARE_DYNCREATE and IMPLEMENT_DYNCREATE and a constructor
    // that works without arguments. SetDefaultManager tests the derivation through the runtime
    // class and GetInstance creates the object from it; when creation gives null, GetInstance
    // falls back to this class.
    DECLARE_DYNCREATE(CZaraVisualManager)

public:
    // Button states handed to the drawing operations.
    enum ButtonState { BtnStateRegular = 0, BtnStatePressed = 1, BtnStateHighlighted = 2 };
    // A colour answer that leaves the choice to the caller's own default.
    static constexpr COLORREF ClrDefault = 0xFF000000;

    // A non-temporary look becomes the current one when there is none, has the docking markers and
    // docking switches reset and refreshes the global colours. A temporary one does none of this
    // and just fills its own members. The default argument makes creation through the runtime
    // class yield a non-temporary look.
    explicit CZaraVisualManager(BOOL bIsTemporary = FALSE);
    // Virtual because SetDefaultManager deletes the look through a pointer to this class. A
    // derived look's destructor runs before this body, which clears the current-look pointer,
    // unless the object is temporary, and deletes the zoom images.
    ~CZaraVisualManager() override;

    // ---- the current look (CZaraVisualManager.cpp)
    static CZaraVisualManager* GetInstance();
    // Replaces the look in a fixed order: store the class, delete the old object, refresh the
    // global colours, reset bar styles and tabs, send the change message, adjust toolbars,
    // repaint. A method of the look that calls this returns into a deleted object and must not use
    // its members afterwards.
    static void SetDefaultManager(CRuntimeClass* pRTI);
    // Repaints at once instead of leaving it to the message queue, so paint handlers run inside
    // this call. Calling it from a paint handler would nest the painting.
    static void RedrawAll();
    // Passes the live toolbars to the function the toolbar library registered, and returns without
    // doing anything when there is none.
    static void AdjustToolbars();
    // Sends rather than posts: a frame has finished its reaction before the next one is told, and
    // before SetDefaultManager goes on to toolbars and repainting.
    static void BroadcastChangeVisualManager();
    // The look that GetInstance creates next (null: this class).
    static CRuntimeClass* GetDefaultManagerClass() { return s_pDefaultManagerClass; }
    // The bare switch. IsOwnerDrawCaptionEnabled combines it with the look's own answer and the
    // remote-session test, so the two can differ.
    static BOOL IsOwnerDrawCaptionSwitchOn() { return s_bOwnerDrawCaption; }

    // The flag belongs to this object. A look created later starts with FALSE, so the setting has
    // to be made again after SetDefaultManager. The call repaints the main window and then the
    // frames and bars, even if the value did not change.
    void SetLook2000(BOOL bLook2000 = TRUE);
    BOOL IsLook2000() const { return m_bLook2000; }
    // Tells whether this object stays out of the current-look bookkeeping: its construction and
    // destruction then leave the shared pointer alone.
    BOOL IsTemporary() const { return m_bIsTemporary; }

    // Answers FALSE in this class, as IsDarkTheme and IsOwnerDrawCaption do, while
    // HasPlainGradients answers TRUE. A derived look states where it differs by overriding just
    // that question.
    virtual BOOL IsWindowsThemeActive();
    // Runs more than once in a look's life: the constructor runs this class's version, and
    // GetInstance then runs the override. An override therefore frees what an earlier run made,
    // and calls this version too if it wants the selection, planner and slider colours, the bar
    // shadow brush and the frame-state map renewed. It may switch to another look, in which case
    // its own object no longer exists afterwards.
    virtual void OnUpdateSystemColors();
    virtual BOOL IsDarkTheme();
    virtual BOOL HasPlainGradients();
    // Follows desktop composition, so the answer can change while the program runs; ask again
    // instead of storing it.
    virtual BOOL IsDwmCaptionSupported();
    virtual BOOL IsOwnerDrawCaption();
    // An override here would have to repeat the switch and the remote-session test; a look that
    // just wants to draw its captions overrides IsOwnerDrawCaption instead.
    virtual BOOL IsOwnerDrawCaptionEnabled();

    // ---- bars and docking (CZaraVisualManagerBars.cpp)
    virtual void OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                                     BOOL bNCArea = FALSE);
    // The rectangle comes by reference, so a change made here reaches the caller; the background
    // and gripper operations around it get a copy. An override must keep the reference, or it
    // becomes a different function that calls through this class do not reach.
    virtual void OnDrawBarBorder(CDC* pDC, CZaraBaseControlBar* pBar, CRect& rect);
    virtual void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CZaraBaseControlBar* pBar);
    // Two values lie outside the ordinary colours in this class: (COLORREF)-1 is 0xFFFFFFFF and
    // ClrDefault is 0xFF000000. A value made by RGB has a zero top byte, so neither can be
    // mistaken for white or black as long as all 32 bits are compared. Cutting them down to 24
    // bits would turn them into just those two colours.
    virtual COLORREF OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive, CRect rectCaption,
                                      CRect rectButtons);
    // Here the caption rectangle is the caller's own variable, unlike in OnFillBarCaption just
    // above. Text code that shrinks it for a margin changes what the caller goes on to use, so it
    // needs a working copy where that is not wanted.
    virtual void OnDrawBarCaptionText(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive,
                                      const CString& strTitle, CRect& rectCaption);
    virtual BOOL IsBarCaptionGradient(CWnd* pBarOrFrame);
    // Default arguments of a virtual function come from the type the call is made through, not
    // from the object. Callers with a CZaraVisualManager pointer get -1 for nImageID whatever
    // default an override declares, so overrides should repeat the same value.
    virtual void OnDrawCaptionButton(CDC* pDC, CZaraCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                     BOOL bMaximized, BOOL bDisabled, int nImageID = -1);
    virtual int GetDockingBarCaptionExtraHeight();
    virtual void OnDrawDockingBarScrollButton(CDC* pDC, CZaraCaptionButton* pButton);
    virtual int GetDockingBarCaptionHeightDelta();
    // SetDefaultManager asks this and the next two questions, with TRUE for the style, and passes
    // the three answers to the docking library's function for the tabbed bars that still exist.
    // The answers are taken at the moment of the switch; that call does not notice if they change
    // later.
    virtual int GetDockingTabsStyle(BOOL bDockingBar);
    virtual BOOL GetDockingTabsFrameMode();
    virtual BOOL GetDockingTabsFlag();
    virtual BOOL IsTabbedBarDocked();
    virtual CSize GetDockingBarExtraSize();
    virtual COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CZaraMiniFrameWnd* pFrameWnd,
                                            BOOL bActive);
    virtual void OnDrawMiniFrameBorder(CDC* pDC, CZaraMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                       CRect rectBorderSize);
    virtual void OnDrawFloatingToolbarBorder(CDC* pDC, CZaraBaseToolBar* pToolBar, CRect rectBorder,
                                             CRect rectBorderSize);
    virtual void OnDrawDockingSlider(CDC* pDC, CZaraSlider* pSlider, CRect rect, BOOL bDrawEdge);
    virtual BOOL IsAutoHideButtonFlat();
    virtual void OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CZaraAutoHideButton* pButton);
    virtual void OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize,
                                            CZaraAutoHideButton* pButton);
    virtual COLORREF GetAutoHideButtonBorderColor(CZaraAutoHideButton* pButton);
    virtual int GetAutoHideButtonMargin();
    // This operation and the next two take the state by pointer, while OnFillStateButton and its
    // two companions take it by reference. It is the same record of three flags in both cases, and
    // it belongs to the caller.
    virtual BOOL OnFillHighlightedItem(CDC* pDC, CRect rect, const ZaraLookItemState* pItem);
    virtual BOOL OnDrawHighlightedItemBorder(CDC* pDC, CRect rect, const ZaraLookItemState* pItem);
    virtual COLORREF GetHighlightedItemTextColor(const ZaraLookItemState* pItem);
    // Both colours are results written into the caller's variables. A new non-temporary look
    // raises g_bRebuildSmartDocking in its constructor, which is what has the markers made again
    // after a switch of looks.
    virtual void GetSmartDockingMarkerColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder);
    virtual COLORREF GetSmartDockingHighlightColor();
    virtual BOOL IsSmartDockingMarkerThemed();
    virtual void OnDrawRibbonButtonStatePin(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bReserved1 = FALSE,
                                            BOOL bReserved2 = FALSE);

    // ---- toolbars and menus (CZaraVisualManagerToolbars.cpp)
    virtual void OnDrawMenuBorder(CDC* pDC, CZaraPopupMenu* pMenu, CRect rect);
    virtual void OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth,
                                  int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom,
                                  CBitmap* pBmpSaveRight, BOOL bRTL);
    virtual void OnDrawSeparator(CDC* pDC, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz);
    virtual COLORREF GetSeparatorColor();
    virtual COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect);
    virtual void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                        BOOL bHighlight);
    virtual void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                       BOOL bIsHighlighted, CZaraToolbarComboBoxButton* pButton);
    virtual void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                   CZaraToolbarComboBoxButton* pButton);
    virtual void OnFillComboBoxEditArea(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                        BOOL bIsHighlighted, CZaraToolbarComboBoxButton* pButton);
    // The last two flags are in the opposite order to the three combo drawing operations above:
    // highlighted, then dropped. Both are BOOL, so the compiler accepts a swapped call. For an
    // open combo that is not highlighted, those operations get FALSE, TRUE, FALSE and this one
    // gets FALSE, FALSE, TRUE.
    virtual COLORREF GetComboboxTextColor(CZaraToolbarComboBoxButton* pButton, BOOL bDisabled,
                                          BOOL bIsHighlighted, BOOL bIsDropped);
    virtual void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                  CZaraToolbarEditBoxButton* pButton);
    virtual void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive);
    virtual void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags);
    virtual void OnDrawMenuResizeGripper(CDC* pDC, CRect rect, int nResizeFlags, COLORREF clrGripper);
    virtual void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                        BOOL bIsPressed);
    // Three results come back together: the brush as the return value, the text and background
    // colours through the references. The brush is a bare handle, so it must belong to something
    // that outlives the call, such as a CBrush member; a local CBrush would delete it on return.
    virtual HBRUSH GetToolbarEditColors(CZaraToolbarButton* pButton, COLORREF& clrText, COLORREF& clrBk);
    virtual BOOL IsToolbarEditCtlColorOwned();
    // A ButtonState names exactly one state. The values 0, 1 and 2 are not bits: 1 | 2 gives 3,
    // which is no enumerator, so a caller whose button is both hot and pressed has to choose. The
    // same holds for the button border and menu image operations below.
    virtual void OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state);
    virtual void OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state);
    // The split strip between a menu button and its drop-down part; bHorz
    // is the orientation of the bar the button stands on.
    virtual void OnDrawMenuButtonBorder(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                        ButtonState state, BOOL bHorz);
    // clrText is the caller's text colour, passed by reference so that the look can replace it
    // when its highlight needs another one.
    virtual void OnHighlightMenuItem(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                     COLORREF& clrText);
    virtual COLORREF GetHighlightedMenuItemTextColor(CZaraToolbarMenuButton* pButton);
    virtual BOOL IsHighlightWholeMenuItem();
    virtual COLORREF GetMenuItemTextColor(CZaraToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled);
    virtual COLORREF GetPopupDialogBackgroundColor();
    virtual int GetMenuGlyphState(CZaraToolbarButton* pButton, BOOL bHighlighted, BOOL bPressed,
                                  BOOL bDisabled);
    virtual void OnDrawMenuImageRectBorder(CDC* pDC, CRect rect);
    virtual void OnFillMenuImageRect(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state);
    virtual void OnDrawMenuImageBorder(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect,
                                       ButtonState state);
    virtual void OnDrawMenuArrow(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect, BOOL bIsRadio);
    virtual void OnDrawMenuItemSplitLine(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect, BOOL bFlag);
    virtual BOOL IsOwnerDrawMenuCheck();
    virtual COLORREF GetToolbarButtonTextColor(CZaraToolbarButton* pButton, ButtonState state);
    virtual BOOL IsButtonGlyphWhite(CZaraToolbarButton* pButton, ButtonState state = BtnStateRegular);
    // This answer, GetImageScaleFactor and GetToolbarBackgroundColor go into the record that the
    // toolbar images ask for through the query registered at start-up. The three are const: an
    // override without const is a separate function, and the images would go on getting the answer
    // of this class.
    virtual COLORREF GetToolbarDisabledColor() const;
    virtual BOOL IsToolbarRoundShape(CZaraToolBar* pToolBar);
    virtual BOOL IsMonochromeImages();
    virtual double GetImageScaleFactor() const;
    virtual COLORREF GetToolbarBackgroundColor() const;
    virtual COLORREF GetEditPromptColor();
    virtual COLORREF GetActiveCaptionGradientColor(BOOL bActive);
    virtual COLORREF OnDrawTabButtonsArea(CDC* pDC, CRect rect, BOOL bIsSelected);
    // A button known only by its highlighted and pressed flags: the base
    // look draws nothing (FALSE) and gives the bar text colour.
    virtual BOOL OnFillStateButton(CDC* pDC, CRect rect, const ZaraLookItemState& button);
    virtual BOOL OnDrawStateButtonBorder(CDC* pDC, CRect rect, const ZaraLookItemState& button);
    virtual COLORREF GetStateButtonTextColor(const ZaraLookItemState& button);
    // The colour of text written straight on the ribbon's background: the
    // bar text colour.
    virtual COLORREF GetRibbonBackgroundTextColor();
    virtual void OnDrawMenuItemBorder(CDC* pDC, CRect rect, BOOL bIsHighlighted);
    virtual CSize GetButtonExtraBorder();
    virtual void OnDrawExpandButton(CDC* pDC, CRect rect, BOOL bIsExpanded, BOOL bIsHot, BOOL bIsPressed,
                                    BOOL bIsHighlighted);
    virtual void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass);
    // No DC is passed, unlike in OnDrawControlBorder. The non-client area lies outside what a
    // client DC can paint, so an implementation has to get a window DC for the control and release
    // it again.
    virtual void OnDrawControlNcBorder(CWnd* pWndCtrl);
    virtual BOOL OnDrawControlText(CDC* pDC, const CString& strText, CRect rect, UINT uiFormat, int nGlowSize,
                                   COLORREF clrText);
    virtual int GetMenuImageMarginSize();
    // The return type is COLORREF although the name speaks of a depth. An override has to keep
    // that type to compile, and since COLORREF is unsigned, a negative depth would come out as a
    // huge number: -1 becomes 4294967295.
    virtual COLORREF GetMenuShadowDepth();
    virtual int GetFrameBorderSize(BOOL bActive);
    virtual void GetMenuItemMargins(CRect* pMargins);
    virtual BOOL IsMenuItemTextAfterImage();
    virtual BOOL IsPropertySheetThemed();
    virtual int GetCustomizeButtonOffset();
    virtual BOOL IsToolbarTextMargin();
    virtual int GetPopupMenuBorderSize();
    virtual int GetPopupMenuGap();
    virtual int GetShowAllMenuItemsButtonHeight(CDC* pDC, const CSize& sizeDefault);
    virtual void OnDrawShowAllMenuItems(CDC* pDC, CRect rect, ButtonState state);

    // ---- frames, captions, status bars, tasks pane, splitters
    //      (CZaraVisualManagerFrames.cpp)
    virtual CSize GetNcFrameOffset(CWnd* pWnd);
    virtual void OnDrawStatusBarPaneBorder(CDC* pDC, CZaraStatusBar* pBar, CRect rectPane, UINT uiID,
                                           UINT nStyle);
    virtual COLORREF GetStatusBarPaneTextColor(CZaraStatusBar* pBar, CZaraStatusBarPaneInfo* pPane);
    // The total comes before the current value and both are long, so a swapped call compiles. With
    // a total of 50 and a current value of 10 the progress is one fifth; an implementation that
    // divides has to catch a total of 0 first.
    virtual void OnDrawStatusBarProgress(CDC* pDC, CZaraStatusBar* pBar, CRect rectProgress,
                                         long nProgressTotal, long nProgressCurr, COLORREF clrBar,
                                         COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                         BOOL bProgressText);
    virtual void OnDrawStatusBarSizeBox(CDC* pDC, CZaraStatusBar* pBar, CRect rectSizeBox);
    virtual BOOL IsOwnerDrawFrameBorder();
    virtual COLORREF GetCaptionBarTextColor(CZaraCaptionBar* pBar);
    virtual void OnFillCaptionBarBackground(CDC* pDC, CZaraCaptionBar* pBar, CRect rect);
    virtual void OnDrawCaptionBarBorder(CDC* pDC, CZaraCaptionBar* pBar, CRect rect, COLORREF clrBarBorder,
                                        BOOL bFlatBorder);
    // The five flags are pressed, highlighted, disabled, drop-down arrow and system button, in the
    // same order as in OnDrawCaptionBarButtonBorder, so one set of values fits both calls.
    virtual COLORREF OnFillCaptionBarButton(CDC* pDC, CZaraCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                            BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                            BOOL bIsSysButton);
    virtual void OnDrawCaptionBarButtonBorder(CDC* pDC, CZaraCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                              BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                              BOOL bIsSysButton);
    virtual void OnDrawCaptionBarInfoArea(CDC* pDC, CZaraCaptionBar* pBar, CRect rect, BOOL bIsHighlighted,
                                          COLORREF clrBackground);
    virtual BOOL IsBarCaptionSystemHeight();
    virtual int GetCaptionBarMargin();
    virtual BOOL IsDialogBackgroundOwnerDraw();
    virtual BOOL IsCaptionBarCloseButtonOwnerDraw();
    virtual int GetOutlookBarPageMargin();
    // Highlighted comes before pressed in the two outlook page operations, but pressed before
    // highlighted in OnFillOutlookBarButton further down. The compiler cannot tell the two BOOLs
    // apart, so the order needs checking at each call.
    virtual void OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                         COLORREF& clrText);
    // rectBtn is a plain reference here and a const one in the fill above, so the border operation
    // can change the caller's rectangle and the fill cannot.
    virtual void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                               BOOL bIsPressed);
    virtual void OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter);
    virtual void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText);
    virtual BOOL IsOutlookBarLargeMargin(CWnd* pWnd);
    virtual void OnDrawOutlookBarFrame(CDC* pDC, CRect rectFrame);
    // bOnCaption: the outlook bar's own flag for a button on its caption.
    virtual COLORREF OnFillOutlookBarButton(CDC* pDC, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted,
                                            BOOL bOnCaption = FALSE);
    virtual BOOL OnDrawTasksPaneCaptionExtra(CDC* pDC, CZaraTasksPane* pTasksPane, CRect rect);
    virtual void OnDrawTasksGroupCaption(CDC* pDC, CZaraTasksGroup* pGroup, BOOL bIsHighlighted,
                                         BOOL bIsSelected, BOOL bCanCollapse);
    virtual void OnDrawTasksGroupIcon(CDC* pDC, CZaraTasksGroup* pGroup, int nIconHOffset,
                                      BOOL bIsHighlighted, BOOL bIsSelected, BOOL bCanCollapse);
    virtual void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial);
    virtual void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle);
    virtual void OnDrawTask(CDC* pDC, CZaraTask* pTask, CImageList* pIcons, BOOL bIsHighlighted,
                            BOOL bIsSelected);
    virtual void OnDrawScrollButtons(CDC* pDC, const CRect& rect, int nBorderSize, int iImage, BOOL bHilited);
    virtual void OnDrawToolBoxFrame(CDC* pDC, const CRect& rect);
    virtual void OnDrawFocusRect(CDC* pDC, const CRect& rect);
    virtual BOOL IsTasksGroupButtonTransparent();
    // TRUE: the XP look's tasks-group caption leaves its expand box unfilled.
    virtual BOOL IsTasksGroupCaptionUnfilled();
    // The splitter operations take the plain MFC class, so a splitter made without this library
    // can be passed as well. An implementation that needs more than CSplitterWnd offers has to
    // test the runtime class first.
    virtual void OnDrawSplitterBorder(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect rect);
    virtual void OnDrawSplitterBox(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect& rect);
    virtual void OnFillSplitterBackground(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect rect);
    virtual void OnFillSplitterBar(CDC* pDC, CSplitterWnd* pSplitterWnd, CRect rect, BOOL bVertical);
    virtual void OnDrawAppBarBorder(CDC* pDC, CRect rectBorder, CRect rectBorderSize);
    virtual void OnDrawAppBarCaption(CDC* pDC, CWnd* pAppBarWnd, CRect rectCaption,
                                     const CString& strCaption);
    // Not the question that IsOwnerDrawCaptionEnabled asks: that one goes to IsOwnerDrawCaption.
    // Overriding this one leaves the other answer as it is.
    virtual BOOL IsOwnerDrawFrameCaption();
    virtual BOOL OnNcActivate(CWnd* pWnd, BOOL bActive);
    // The list holds CObject pointers, so an entry is cast to its button class before use, and the
    // const keeps the look from adding or removing buttons. OnLayoutCaptionButtons gets the same
    // kind of list without const.
    virtual BOOL OnNcPaint(CWnd* pWnd, const CObList& lstCaptionButtons, CRect rectRedraw);
    virtual void ResetFrameActiveState(CWnd* pWnd);
    virtual CSize GetNcCaptionButtonSize(BOOL bToolWindow);
    virtual BOOL OnDrawFrameCaptionButtons(CWnd* pWnd, const CObList& lstCaptionButtons, CRect rectCaption);
    virtual BOOL OnDrawStatusBarBackground(CDC* pDC, CZaraStatusBar* pBar, CRect rect);
    virtual COLORREF GetStatusBarBackgroundColor(CZaraStatusBar* pBar);
    virtual BOOL IsPrintPreviewBackgroundThemed();
    virtual COLORREF GetPrintPreviewFrameColor(BOOL bActive);
    virtual int GetOutlookBarSplitterHeight(CWnd* pBar, BOOL bFlag);

    // ---- grid, report, property list and planner (CZaraVisualManagerGrid.cpp)
    virtual void OnDrawGridSelectionBorder(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine);
    virtual COLORREF OnFillPropListDescriptionArea(CDC* pDC, CZaraPropList* pList, const CRect& rect,
                                                   COLORREF& clrBackground);
    virtual void OnFillPropListGroup(CDC* pDC, CZaraPropList* pList, const CRect& rect);
    virtual COLORREF OnFillPropListSelectedItem(CDC* pDC, CZaraPropList* pList, CZaraProp* pProp,
                                                const CRect& rect, BOOL bFocused);
    virtual COLORREF GetPropListLineColor(CZaraPropList* pList);
    // Two operations share this name and differ in their parameters. An override of one in a
    // derived class hides the other for calls made through the derived type, until a
    // using-declaration brings it back. Calls through a CZaraVisualManager pointer see both.
    virtual void OnDrawPropListExpandBox(CDC* pDC, CRect rect, BOOL bIsOpened, BOOL bDisabled,
                                         COLORREF clrLine);
    // A property's drop button. bLookColors: the list follows the look;
    // bValue is the caller's own and no look reads it. The base draws the
    // plain drop button above.
    virtual void OnDrawPropListExpandBox(CDC* pDC, CRect rect, CZaraProp* pProp, BOOL bLookColors, BOOL bValue,
                                         BOOL bEnabled, BOOL bPressed, BOOL bHighlighted);
    // This operation is told whether the button is enabled, where the combo and scroll bar
    // operations are told whether it is disabled. An argument copied from one kind of call to the
    // other has to be negated, or a usable button is drawn as a disabled one.
    virtual COLORREF OnDrawPropListButtonBorder(CDC* pDC, CRect rect, BOOL bControlBarColors, BOOL bEnabled,
                                                BOOL bPressed, BOOL bHighlighted);
    virtual COLORREF OnDrawPropListExpandBoxEx(CDC* pDC, CZaraPropList* pList, CRect rect, BOOL bIsOpened);
    virtual COLORREF OnDrawPropListExpandBoxTheme(CDC* pDC, CZaraPropList* pList, CRect rect);
    virtual void OnDrawPropListCommandsArea(CDC* pDC, CZaraPropList* pList, CRect rect);
    virtual COLORREF OnFillInactiveCaption(CDC* pDC, CRect rect);
    virtual BOOL IsPlannerTimeBarOwnerDraw();
    virtual COLORREF OnDrawPlannerAppointment(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bSelected,
                                              BOOL bHighlighted, BOOL bNoFrame = FALSE, BOOL bHorz = FALSE);
    virtual void OnDrawPlannerHeader(CDC* pDC, CZaraPlannerView* pView, CRect rect, const CString& strText,
                                     int nAlign, BOOL bToday, COLORREF clrText);
    // pApp: the appointment whose header it is (null: none); bBackColor
    // picks its back colour rather than its text colour where a look
    // colours headers by appointment.
    virtual void OnFillPlannerHeader(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bToday,
                                     CZaraAppointment* pApp = nullptr, BOOL bBackColor = TRUE);
    // The five colours go out through pointers. GetPlannerAppointmentTimeColor takes the same
    // selected, simple and draw-flag arguments, so the time can be coloured for the same state as
    // the rest of the appointment.
    virtual void GetPlannerAppointmentColors(CZaraPlannerView* pView, BOOL bSelected, BOOL bSimple,
                                             DWORD dwDrawFlags, COLORREF* pclrBack1, COLORREF* pclrBack2,
                                             COLORREF* pclrFrame1, COLORREF* pclrFrame2, COLORREF* pclrText);
    virtual COLORREF GetPlannerViewBackgroundColor(CZaraPlannerView* pView, CWnd* pPlanner);
    virtual COLORREF GetPlannerHourLineColor(CZaraPlannerView* pView, BOOL bWorkingHours, BOOL bHour);
    // The selection colour of a view, or of an appointment's text (bText)
    // or back colour where a look shades the appointment's own colours.
    virtual COLORREF GetPlannerSelectionColor(CZaraPlannerView* pView, CZaraAppointment* pApp = nullptr,
                                              BOOL bText = FALSE, BOOL bSelected = FALSE);
    virtual COLORREF OnFillPlannerTimeBar(CDC* pDC, CZaraPlannerView* pView, CRect rect, COLORREF* pclrLine);
    virtual void OnFillPlannerWorkingHours(CDC* pDC, CZaraPlannerView* pView, CRect rect);
    virtual void OnFillPlannerCaptionBar(CDC* pDC, CZaraPlannerView* pView, CRect rect);
    virtual BOOL IsPlannerFullDayHeaderOwnerDraw();
    virtual BOOL IsPlannerMonthDayCaptionOwnerDraw();
    virtual BOOL IsPlannerHeaderOwnerDraw();
    virtual COLORREF GetPlannerViewCaptionStyle();
    virtual void OnFillPlannerDayCaption(CDC* pDC, CZaraPlannerView* pView, CRect rect);
    virtual void OnDrawPlannerDayCaptionBorder(CDC* pDC, CZaraPlannerView* pView, CRect rect);
    virtual void OnFillPlannerTimeLine(CDC* pDC, CZaraPlannerView* pView, CRect rect);
    // bToday: the caption heads today's column; bSelected: its resource is
    // selected.
    virtual void OnFillPlannerResourceCaption(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bToday,
                                              BOOL bSelected);
    virtual COLORREF GetPlannerSelectionBorderColor(CZaraPlannerView* pView);
    virtual COLORREF GetPlannerSeparatorColor(CZaraPlannerView* pView);
    virtual void PreparePlannerBackground(BOOL bToday, BOOL bSelected);
    // The context comes as void*, so nothing checks its type. Whoever reads it has to cast back to
    // the very type that was passed in; going from a base class pointer to a derived one through
    // void* can give a wrong address.
    virtual void SetPlannerContext(void* pPlanner);
    virtual void OnDrawGridSelectionBorderEx(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine);
    virtual COLORREF GetGridTreeLineColor(CZaraGridCtrl* pCtrl, BOOL bSelected, BOOL bPrinting);
    // Here the control comes first and the DC second, the reverse of the bar and toolbar
    // operations above. The two pointer types do not convert into each other, so a swapped call
    // fails to compile.
    virtual void OnFillGridSelectAllAreaBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed = FALSE);
    // bIsHighlighted: the arrow of the column under the mouse.
    virtual void OnDrawGridSortArrow(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsPressed = FALSE,
                                     BOOL bIsHighlighted = FALSE);
    virtual void OnDrawGridExpandButton(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bIsOpened);
    virtual COLORREF OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect);
    virtual COLORREF OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect);
    // Const, like IsGridGroupUnderline and IsGridColumnChooserThemed below; an override that drops
    // the const does not replace this function. The override keyword in the derived class turns
    // that slip into a compile error.
    virtual COLORREF GetGridGroupByBoxLineColor() const;
    virtual void OnDrawGridGroupByBoxItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual COLORREF GetGridLeftOffsetColor(CZaraGridCtrl* pCtrl);
    virtual COLORREF GetGridItemsBackgroundColor(CZaraGridCtrl* pCtrl);
    virtual void OnFillGridGroupRowBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual COLORREF GetGridGroupRowTextColor(CZaraGridCtrl* pCtrl, BOOL bSelected);
    virtual BOOL IsGridGroupUnderline() const;
    virtual void OnDrawGridGroupUnderline(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual COLORREF OnFillGridRowBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected);
    virtual COLORREF OnFillGridItem(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                    BOOL bActiveItem, BOOL bSortedColumn);
    virtual void OnDrawGridItemFocusRect(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bFocused, BOOL bSelected);
    virtual void OnDrawGridDataBarBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual COLORREF OnFillGridCaptionRow(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual void OnDrawGridItemColorBox(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual void GetGridDataBarColors(CZaraGridCtrl* pCtrl, COLORREF& clr1, COLORREF& clr2,
                                      COLORREF& clrBorder);
    virtual COLORREF GetGridHorzLineColor(CZaraGridCtrl* pCtrl);
    virtual COLORREF GetGridVertLineColor(CZaraGridCtrl* pCtrl);
    // The colour record belongs to the grid's side and is just named in this header, so an
    // override includes its definition before it writes to the fields.
    virtual BOOL OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme);
    virtual COLORREF OnDrawGridColumnChooserItem(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected);
    virtual BOOL IsGridColumnChooserThemed() const;
    virtual COLORREF OnFillReportCtrlRowBackground(CZaraReportCtrl* pCtrl, CDC* pDC, CRect rect,
                                                   BOOL bSelected, BOOL bGroup);

    // ---- basic controls (CZaraVisualManagerControls.cpp)
    virtual COLORREF GetToolbarDisabledTextColor();
    virtual COLORREF OnFillComboBoxItem(CDC* pDC, CZaraComboBox* pComboBox, int nIndex, CRect rect,
                                        BOOL bIsHighlihted, BOOL bIsSelected);
    virtual COLORREF GetSpinButtonColor(CWnd* pOwner, BOOL bHighlighted);
    virtual COLORREF GetSpinButtonTextColor(CWnd* pOwner, BOOL bHighlighted);
    virtual void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                          BOOL bHighlighted, CWnd* pWnd);
    virtual CSize GetCheckRadioDefaultSize();
    virtual void OnDrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled);
    // The flag order differs from OnDrawCheckBox: that one takes highlighted, checked, enabled,
    // this one a state number and then highlighted, pressed, enabled. The state is an int, so a
    // caller's TRUE arrives as 1 without complaint from the compiler.
    virtual void OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed,
                                  BOOL bEnabled);
    // For a radio button that is on, idle and usable the flags are TRUE, FALSE, FALSE, TRUE: the
    // last one means enabled.
    virtual void OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bOn, BOOL bHighlighted, BOOL bPressed,
                                   BOOL bEnabled);
    virtual CSize GetCommandLinkImageSize();
    virtual void OnDrawThemedControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass);
    virtual void OnDrawThemedControlNcBorder(CWnd* pWndCtrl);
    virtual BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CZaraEdit* pEdit, ButtonState state,
                                    COLORREF& clrText);
    virtual void OnDrawEditClearButton(CDC* pDC, CWnd* pButton, CRect rect);
    // The returned CBrush has to stay alive after the call, which a brush member of the look does
    // and a local one does not. Since the look itself is deleted on a switch, a caller asks for
    // the brush each time instead of keeping the pointer. The other operations that return CBrush*
    // follow the same rule.
    virtual CBrush* GetEditBackgroundBrush(CWnd* pEdit);
    virtual void OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                   CZaraSpinButtonCtrl* pSpinCtrl);
    virtual BOOL DrawPushButtonWinXP(CDC* pDC, CRect rect, CZaraButton* pButton, UINT uiState);
    virtual BOOL DrawComboDropButtonWinXP(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                          BOOL bIsHighlighted);
    virtual BOOL DrawComboBorderWinXP(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                      BOOL bIsHighlighted);
    virtual BOOL DrawIconOnGlass(CDC* pDC, HICON hIcon, CRect rect);
    virtual BOOL GetToolTipParams(CZaraToolTipParams& params, CWnd* pOwner);
    virtual BOOL OnFillToolTip(CDC* pDC, CToolTipCtrl* pToolTip, CRect rect, COLORREF& clrText,
                               COLORREF& clrLine);
    virtual CSize GetToolTipThemedMargins(CToolTipCtrl* pToolTip);
    virtual BOOL IsOwnerDrawScrollBar();
    // The button and background operations that follow have one flag more than the thumb: bFirst,
    // placed just before bDisabled. A call copied from the thumb without it does not compile, but
    // a call with those two swapped does.
    virtual void OnScrollBarDrawThumb(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                      BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);
    virtual void OnScrollBarDrawButton(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                       BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled);
    virtual void OnScrollBarFillBackground(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                           BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled);
    virtual BOOL OnDrawPushButton(CDC* pDC, CRect rect, CZaraButton* pButton, COLORREF& clrText);
    virtual BOOL IsDefaultPushButtonBorder(CZaraButton* pButton);
    virtual COLORREF GetURLLinkColor(CWnd* pLinkButton, BOOL bHover);

    // ---- dialogs, popup windows and frame state (CZaraVisualManagerDialogs.cpp)
    virtual void OnFillDialogBackground(CDC* pDC, CZaraPropertySheet* pSheet, CRect rect, int& nLineMode);
    virtual HBRUSH GetPropertySheetListBrush(CZaraPropertySheet* pSheet);
    virtual COLORREF GetAutoHideButtonTextColor(CZaraAutoHideButton* pButton);
    virtual BOOL OnFillPopupWindowBackground(CDC* pDC, CRect rect);
    virtual void OnDrawPopupWindowBorder(CDC* pDC, CRect rect);
    virtual COLORREF GetPopupWindowBorderColor();
    virtual void OnDrawPopupWindowRoundedBorder(CDC* pDC, CRect rect, CZaraPopupWindow* pPopupWnd,
                                                int nCornerRadius);
    virtual COLORREF OnDrawPopupWindowCaption(CDC* pDC, CRect rectCaption, CZaraPopupWindow* pPopupWnd);
    virtual COLORREF GetPopupWindowCaptionTextColor(CZaraPopupWindow* pPopupWnd, BOOL bActive);
    virtual COLORREF GetPopupWindowTextColor(CZaraPopupWindow* pPopupWnd);
    virtual COLORREF GetPopupWindowLinkColor(CZaraPopupWindow* pPopupWnd, BOOL bIsHover);
    virtual BOOL OnErasePopupWindowButton(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton);
    virtual void OnDrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CZaraPopupWndButton* pButton);
    // Returns BOOL although the name says colour, so an override declared with COLORREF does not
    // compile. Both types are 32 bits wide, but BOOL is signed, so a value with the top bit set
    // reads as negative.
    virtual BOOL GetPopupWindowButtonTextColor(CZaraPopupWndButton* pButton);
    virtual CBrush* GetGridCaptionBrush(CWnd* pWnd);
    virtual COLORREF GetGridPreviewTextColor(CZaraGridCtrl* pCtrl);
    virtual BOOL OnSetWindowRegion(CWnd* pWnd, CSize sizeWindow);
    virtual BOOL OnUpdateNcActiveState(CWnd* pWnd, BOOL bActive);
    // TRUE: the look filled the MDI client area's background.
    virtual BOOL FillMDIClientBackground(CDC* pDC, CRect rectClient);
    // Border width of the MDI tab windows; -1: theirs (2).
    virtual int GetMDITabBorderSize() const { return -1; }
    virtual void RemoveFrameActiveState(CWnd* pWnd);
    virtual BOOL OnFillDialogBar(CDC* pDC, CWnd* pDlgBar, CRect rect);
    virtual CBrush* GetDialogBackgroundBrush(CWnd* pDlg);
    virtual COLORREF GetDialogTextColor(CWnd* pDlg);
    virtual void OnDrawDialogSizeBox(CDC* pDC, CWnd* pDlg, CRect rect);
    // The CObject pointer takes a window or another MFC object alike. An implementation tells them
    // apart by the runtime class, for instance with DYNAMIC_DOWNCAST, which gives null for the
    // wrong kind.
    virtual BOOL OnFillBackstageBackground(CDC* pDC, CObject* pWndOrElement, CRect rect);
    virtual void OnFillPropertySheetBackground(CDC* pDC, CZaraPropertySheet* pSheet, CRect rect);
    // pclrLine has no default here, while the same parameter of GetDlgButtonsAreaBrush defaults to
    // null. An implementation of that other operation therefore has to test the pointer before
    // writing through it.
    virtual CBrush* GetPropertySheetBackgroundBrush(CZaraPropertySheet* pSheet, COLORREF* pclrLine);
    virtual COLORREF GetMessageBoxTextColor(CWnd* pDlg);
    virtual void OnFillDialogButtonsArea(CDC* pDC, CWnd* pDlg, CRect rect);
    virtual CFont* GetNcCaptionTextFont();
    virtual COLORREF GetNcCaptionTextColor(BOOL bActive, BOOL bTitle);
    virtual COLORREF GetRibbonTextColor(CObject* pObject);
    virtual void OnDrawDialogInfoTip(CDC* pDC, CRect rect, CWnd* pWnd);
    virtual UINT GetPropertySheetPrevButtonImage(BOOL bAlternate);
    virtual UINT GetPropertySheetNextButtonImage(BOOL bAlternate);
    // bThemed sits between pressed and disabled here; in GetMenuGlyphState disabled follows
    // pressed directly.
    virtual int GetDialogMenuImageIndex(BOOL bHighlighted, BOOL bPressed, BOOL bThemed, BOOL bDisabled);
    virtual BOOL IsPushButtonThemed();
    virtual BOOL IsFrameNcActiveStateTracked(CWnd* pWnd);
    virtual void SetFrameNcActiveState(CWnd* pWnd, BOOL bActive);
    // The look paints the window's non-client area itself (the active
    // state is tracked for it); here only a frame whose ribbon carries the
    // caption, on Windows 10 or later.
    virtual BOOL IsOwnerDrawNcArea(CWnd* pWnd);
    // The brush of a dialog's button strip and the colour of the line above it.
    virtual CBrush* GetDlgButtonsAreaBrush(CWnd* pDlg, COLORREF* pclrLine = nullptr);
    // The face of one button of a spin control.
    virtual void OnFillSpinButton(CDC* pDC, CWnd* pSpin, CRect rect, BOOL bDisabled);
    // The ribbon bar of a frame of the library (null: the main window), or null.
    CZaraRibbonBar* GetFrameRibbonBar(CWnd* pWnd);
    // Repaints the frames of the MDI children of the frame.
    void RedrawMDIChildFrames(CWnd* pMDIFrame);

    // ---- grid extras, Gantt chart, breadcrumb, tasks pane background
    //      (CZaraVisualManagerGridExtras.cpp)
    virtual BOOL OnFillTasksPaneBackground(CDC* pDC, CRect rect);
    virtual COLORREF GetPropListGroupColor(CZaraPropList* pList);
    virtual COLORREF GetPropListGroupTextColor(CZaraPropList* pList);
    virtual COLORREF GetPropListDisabledTextColor(CZaraPropList* pList);
    virtual COLORREF GetPropListCommandTextColor(CZaraPropList* pList);
    virtual BOOL OnFillGridBackground(CDC* pDC, CRect rect);
    virtual BOOL OnFillGridHeaderBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual BOOL OnDrawGridHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual BOOL OnFillGridRowHeaderBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual BOOL OnDrawGridRowHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual BOOL OnDrawGridSelectAllAreaBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual COLORREF GetGridLightColor();
    virtual COLORREF GetGanttChartColors(CZaraGanttChart* pChart, ZaraGanttChartColors& colors,
                                         COLORREF clrBase);
    virtual BOOL OnFillGanttChartArea(CZaraGanttChart* pChart, CDC* pDC, CRect rect, COLORREF clrFill);
    // The colour record that GetGanttChartColors takes for writing comes in as const here, so a
    // row can read the colours but cannot change them for the rows after it.
    virtual BOOL OnFillGanttRowCell(CZaraGanttChart* pChart, CDC* pDC, CZaraGanttItem* pItem, CRect rect,
                                    const ZaraGanttChartColors& colors, BOOL bDayOff);
    virtual BOOL OnDrawGanttHeaderCell(CZaraGanttChart* pChart, CDC* pDC, CRect rect,
                                       const ZaraGanttHeaderCell& cell);
    virtual void OnDrawGanttHeaderText(CWnd* pChartWnd, CDC* pDC, const ZaraGanttHeaderCell& cell,
                                       const CString& strText, BOOL bHighlighted);
    virtual COLORREF GetGanttHeaderTextColor(BOOL bHighlighted);
    virtual BOOL OnFillGanttBar(CZaraGanttChart* pChart, CDC* pDC, CRect rect, COLORREF clrFill,
                                double dProgress = 0.0);
    // A grid's filter bar: its twelve colours made from a base colour
    // (0xFF000000: the look's own), and its strip, whose border line runs
    // along the bottom when asked, else along the top.
    virtual COLORREF GetGridFilterBarColors(CZaraGridCtrl* pGrid, ZaraGridFilterBarColors& colors,
                                            COLORREF clrBase);
    virtual BOOL OnFillGridFilterBar(CZaraGridCtrl* pGrid, CDC* pDC, CRect rect, BOOL bBottomBorder = FALSE);
    virtual COLORREF OnFillBreadcrumbBackground(CDC* pDC, CWnd* pControl, CRect rect);
    // The breadcrumb operations from here to the overflow glyph get the state as a bare UINT. The
    // compiler does not check it as it does a ButtonState, and a BtnState value converts to it
    // silently, so the numbers have to be the ones the control uses.
    virtual void OnFillBreadcrumbItem(CDC* pDC, CWnd* pControl, ZaraBreadcrumbItem* pItem, CRect rect,
                                      UINT uState, COLORREF clr);
    virtual int OnDrawBreadcrumbItemText(CDC* pDC, CWnd* pControl, ZaraBreadcrumbItem* pItem,
                                         CRect rect, UINT uState, COLORREF clr);
    virtual void OnFillBreadcrumbArrow(CDC* pDC, CWnd* pControl, ZaraBreadcrumbItem* pItem,
                                       CRect rect, UINT uState, COLORREF clr);
    virtual void OnDrawBreadcrumbArrow(CDC* pDC, CWnd* pControl, ZaraBreadcrumbItem* pItem,
                                       CRect rect, UINT uState, COLORREF clr);
    virtual void OnFillBreadcrumbOverflowButton(CDC* pDC, CWnd* pControl, CRect rect, UINT uState,
                                                COLORREF clr);
    virtual void OnDrawBreadcrumbOverflowGlyph(CDC* pDC, CWnd* pControl, CRect rect, UINT uState,
                                               COLORREF clr);

    // ---- tabs (CZaraVisualManagerTabs.cpp)
    virtual void OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd);
    // The tab window is const here, so just its const methods can be called while a tab is drawn.
    // OnEraseTabsButton and OnDrawTabsButtonBorder get it without const.
    virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CZaraBaseTabWnd* pTabWnd);
    virtual void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                           const CZaraBaseTabWnd* pTabWnd);
    virtual void OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                  const CZaraBaseTabWnd* pTabWnd, COLORREF clrText);
    // The three flags are highlighted, pressed and disabled, the same order as in
    // OnDrawTabCloseGlyph; OnDrawTabPinButton puts bIsPinned in front of them.
    virtual void OnDrawTabCloseButton(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd, int nImage,
                                      BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled);
    virtual void OnDrawTabCloseGlyph(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd,
                                     BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled);
    virtual void OnDrawTabPinButton(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd, BOOL bIsPinned,
                                    BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled);
    virtual void OnEraseTabsButton(CDC* pDC, CRect rect, CWnd* pButton, CZaraBaseTabWnd* pWndTab);
    // rect is a reference, so a border that shrinks it leaves the caller with the inner rectangle;
    // OnEraseTabsButton just above works on a copy.
    virtual void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CWnd* pButton, UINT uiState,
                                        CZaraBaseTabWnd* pWndTab);
    virtual void OnEraseTabsFrame(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect,
                                  CBrush* pBrush, CPen* pPen);
    virtual void OnDrawTabDivider(CDC* pDC, CZaraTabWnd* pTabWnd, CRect rect, int nMarkerSize,
                                  CRect rectActiveTab);
    virtual COLORREF GetTabFrameColor(const CZaraBaseTabWnd* pTabWnd);
    virtual void OnDrawTabBackground(CDC* pDC, CZaraTabWnd* pTabWnd, int nShape, CRect rect, int iTab,
                                     BOOL bIsHighlighted, BOOL bIsSelected);
    // Six colours and two brushes are results. The brushes are returned by changing the caller's
    // pointers, so a brush given here must still exist after the call: a member or a global
    // object, not a local one.
    virtual void GetTabFrameColors(const CZaraBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                   COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                   COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack);
    virtual void OnDrawTabsAreaBorder(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, CRect rect, COLORREF clrLine,
                                      CPen* pPen);
    virtual BOOL OnFillTabBorder(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd);
    virtual BOOL IsTabHotTracking();
    virtual BOOL IsTabHighlightOnHover();
    virtual COLORREF GetTabLabelTextColor(const CZaraBaseTabWnd* pTabWnd, int iTab, BOOL bIsActive);
    virtual COLORREF GetTabTextColor(const CZaraBaseTabWnd* pTabWnd, int iTab, BOOL bIsActive);
    virtual int GetTabButtonMargin(const CZaraBaseTabWnd* pTabWnd);
    virtual COLORREF GetTabActiveTextColor(const CZaraBaseTabWnd* pTabWnd);
    virtual void OnFillDockingTabsArea(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, CRect rect);
    virtual void OnDrawTabScrollButton(CDC* pDC, CWnd* pButton, CRect rect);
    virtual BOOL IsTabDrawnOnLeft();
    virtual BOOL IsRibbonButtonThemed();
    // Pixels the look adds to a tab window's tab-area height (0: none).
    virtual int GetTabHighlightColor(const CZaraBaseTabWnd* pTabWnd);
    // The glyph state of a tab window's button, or -1 to leave it to the
    // tab window.
    virtual int GetTabFlatStyleColor(const CZaraBaseTabWnd* pTabWnd, CWnd* pButton);
    virtual BOOL IsTabActive(const CZaraBaseTabWnd* pTabWnd, int iTab);
    // How far each tab moves left onto its neighbour when tabs are laid out.
    virtual int GetTabOverlap(const CZaraBaseTabWnd* pTabWnd);

    // ---- extended controls (CZaraVisualManagerExtended.cpp)
    virtual BOOL OnFillParentBackground(CWnd* pWnd, CDC* pDC, LPRECT rectClip = nullptr);
    virtual void OnDrawProgressBarChunk(CDC* pDC, CZaraProgressCtrl* pProgress, CRect rect, int nIndex);
    virtual COLORREF GetProgressMarqueeColor(CZaraProgressCtrl* pProgress);
    // Pressed comes before highlighted. For a header item under the mouse that is not held down
    // the flags are FALSE, TRUE.
    virtual COLORREF GetHeaderCtrlTextColor(CZaraHeaderCtrl* pCtrl, BOOL bIsPressed, BOOL bIsHighlighted);
    virtual BOOL OnFillHeaderCtrlBackground(CZaraHeaderCtrl* pCtrl, CDC* pDC, CRect rect);
    // The border and the sort arrow take the rectangle by reference, the background fill by value.
    // A caller that passes one variable to the border and then to the arrow gives the arrow
    // whatever the border left of it, so the order of the two calls can matter.
    virtual void OnDrawHeaderCtrlBorder(CZaraHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                        BOOL bIsHighlighted);
    virtual void OnDrawHeaderCtrlSortArrow(CZaraHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp);
    virtual COLORREF GetListBoxCaptionTextColor(CZaraListBox* pListBox, int nIndex);
    virtual BOOL IsListBoxOwnerDraw(CWnd* pListBox);
    virtual int GetListBoxItemHeight(CZaraListBox* pListBox);
    virtual COLORREF OnFillListBoxItem(CDC* pDC, CZaraListBox* pListBox, int nItem, CRect rect,
                                       BOOL bIsHighlihted, BOOL bIsSelected);
    // Takes a plain CWnd, where OnFillListBoxItem needs a CZaraListBox, and its first flag is the
    // focus instead of the highlight.
    virtual COLORREF OnFillListBoxSelectedItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect, BOOL bFocused,
                                               BOOL bIsSelected);
    virtual COLORREF OnFillEditListCaption(CDC* pDC, CZaraEditListBox* pEditList, CRect rect);
    virtual BOOL IsComboBoxOwnerDraw(CDC* pDC, CZaraComboBox* pComboBox);
    virtual HBRUSH GetListCtrlBackgroundBrush(CZaraListCtrl* pListCtrl);
    virtual COLORREF GetListCtrlTextColor(CZaraListCtrl* pListCtrl);
    virtual COLORREF GetListCtrlShadedColor(CZaraListCtrl* pListCtrl);
    virtual COLORREF GetPropertyListColor(CWnd* pList);
    virtual COLORREF GetPropertyListBackgroundColor(CWnd* pList);
    virtual COLORREF GetPropertyListTextColor(CWnd* pList);
    virtual void GetCalendarColors(CWnd* pCalendar, ZaraCalendarColors& colors);
    virtual CSize GetPinSize(BOOL bIsPinned);
    // Five flags in a row: pinned, dark, highlighted, pressed, on a dark background. An idle pin
    // in its pinned state is TRUE, FALSE, FALSE, FALSE, FALSE.
    virtual void OnDrawPin(CDC* pDC, CRect rect, BOOL bIsPinned, BOOL bIsDark, BOOL bIsHighlighted,
                           BOOL bIsPressed, BOOL bOnDark);
    // An override of this form hides the longer one with the command for calls through the derived
    // type, so a look that uses both names them with a using-declaration.
    virtual BOOL OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator* pCalculator,
                                        ButtonState state);
    // A calculator's key with its command: the base answer ignores the
    // command; a look with images by command overrides this one.
    virtual BOOL OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator* pCalculator, ButtonState state,
                                        UINT nCmd);
    virtual BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bIsMem,
                                         CZaraCalculator* pCalculator);
    virtual COLORREF GetCalculatorButtonTextColor(BOOL bIsUserCommand, UINT nCmd);
    virtual COLORREF GetCalculatorDisplayTextColor();
    virtual COLORREF GetEditTextColor(CWnd* pEdit);
    virtual COLORREF GetEditCtrlSelectionBackColor(CWnd* pEdit, BOOL bIsFocused);
    virtual COLORREF GetEditCtrlSelectionTextColor(CWnd* pEdit, BOOL bIsFocused);
    // The background is asked for in two forms, as a colour here and as a brush in
    // GetEditCtrlBackBrush. A look that overrides one should keep the other in step, or areas
    // painted with the two will differ.
    virtual COLORREF GetEditCtrlBackColor(CWnd* pEdit);
    virtual HBRUSH GetEditCtrlBackBrush(CWnd* pEdit);
    virtual COLORREF GetEditCtrlTextColor(CWnd* pEdit);
    virtual COLORREF GetEditCtrlLineNumbersBackColor(CWnd* pEdit);
    virtual COLORREF GetEditCtrlLineNumbersTextColor(CWnd* pEdit);
    virtual COLORREF GetEditCtrlOutlineColor(CWnd* pEdit);
    virtual BOOL IsEditCtrlOutlineThemed(CWnd* pEdit);
    virtual void OnFillEditCtrlSideBar(CDC* pDC, CRect rect);
    virtual void OnDrawProgressThemed(CDC* pDC, CZaraProgressCtrl* pProgress, CRect rectBar, CRect rectChunk);
    virtual void OnDrawGroup(CDC* pDC, CZaraGroup* pGroup, CRect rect, const CString& strName);
    virtual BOOL IsOwnerDrawListBoxStyle(CWnd* pWnd);
    virtual void OnFillListBoxBackground(CDC* pDC, CWnd* pWnd, CRect rect, BOOL bHorz);
    virtual void OnDrawSliderChannel(CDC* pDC, CZaraSliderCtrl* pSlider, BOOL bVert, CRect rect,
                                     BOOL bDrawOnGlass);
    // Seven flags follow the rectangle: highlighted, pressed, disabled, vertical, left or top,
    // right or bottom, on glass. OnDrawSliderThumbArrow has another order: left or top, pressed,
    // vertical, on glass.
    virtual void OnDrawSliderThumb(CDC* pDC, CZaraSliderCtrl* pSlider, CRect rect, BOOL bIsHighlighted,
                                   BOOL bIsPressed, BOOL bIsDisabled, BOOL bVert, BOOL bLeftTop,
                                   BOOL bRightBottom, BOOL bDrawOnGlass);
    virtual void OnDrawSliderTic(CDC* pDC, CZaraSliderCtrl* pSlider, CRect rect, BOOL bVert, BOOL bLeftTop,
                                 BOOL bLarge);
    virtual void OnDrawSliderThumbArrow(CDC* pDC, CZaraSliderCtrl* pSlider, CRect rect, BOOL bLeftTop,
                                        BOOL bIsPressed, BOOL bVert, BOOL bDrawOnGlass);

    // ---- ribbon and backstage (CZaraVisualManagerRibbon.cpp)
    // Seam for tests: how the zoom buttons' sign strip joins its image list
    // (the list's AddImage; -1 on failure). Returns the previous one.
    typedef int (*AddZoomStripFn)(CZaraToolBarImages* pImages, HBITMAP hbmpStrip);
    // Static, so the replacement is not tied to one look and stays in force after a switch. A test
    // keeps the returned pointer and passes it back when it is done; otherwise the tests after it
    // run with the replacement too.
    static AddZoomStripFn SetAddZoomStripFn(AddZoomStripFn pfn);
    virtual BOOL IsRibbon2010Look();
    virtual BOOL IsDialogAeroTheme();
    virtual void OnDrawRibbonExtraArea(CDC* pDC, CZaraRibbonBar* pBar, CRect rect);
    virtual COLORREF OnDrawRibbonCaptionLine(CDC* pDC, CZaraRibbonBar* pBar, CRect rect);
    virtual void OnDrawRibbonApplicationButton(CDC* pDC, CZaraRibbonMainButton* pButton);
    virtual void OnDrawRibbonMainButtonIcon(CDC* pDC, CZaraRibbonMainButton* pButton, const CString& strText,
                                            CRect rect);
    virtual void OnDrawRibbonCategoryBackground(CDC* pDC, CZaraRibbonCategory* pCategory, CRect rect);
    virtual void OnDrawRibbonPanelMenuBar(CDC* pDC, CZaraRibbonPanelMenuBar* pBar, CRect rect);
    virtual void OnDrawRibbonCategoryScroll(CDC* pDC, CZaraRibbonCategoryScroll* pScroll);
    virtual COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CZaraRibbonTab* pTab, BOOL bIsActive);
    virtual COLORREF OnFillRibbonBackground(CDC* pDC, CRect rect);
    virtual COLORREF GetRibbonBarTextColor(BOOL bDisabled = FALSE);
    virtual COLORREF OnDrawRibbonPanel(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectPanel,
                                       CRect rectCaption);
    virtual void OnDrawRibbonPanelCaption(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectCaption);
    virtual COLORREF OnFillRibbonPanelCaption(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectCaption);
    virtual void OnDrawRibbonLaunchButton(CDC* pDC, CZaraRibbonLaunchButton* pButton,
                                          CZaraRibbonPanel* pPanel);
    virtual void OnDrawRibbonDefaultPaneButton(CDC* pDC, CZaraRibbonButton* pButton);
    virtual void OnDrawRibbonDefaultPaneButtonContent(CDC* pDC, CZaraRibbonButton* pButton);
    virtual BOOL OnDrawRibbonDefaultPaneButtonIndicator(CDC* pDC, CZaraRibbonButton* pButton, CRect rect,
                                                        BOOL bIsSelected, BOOL bHighlighted);
    virtual COLORREF OnFillRibbonButton(CDC* pDC, CZaraBaseRibbonElement* pButton);
    // Two results for one button: the colour as the return value and the choice of pin glyph
    // through the reference, so text and pin can suit the same background.
    virtual COLORREF OnFillRibbonRecentFileButton(CDC* pDC, CZaraRecentFileButton* pButton,
                                                  BOOL& bDarkPinGlyph);
    virtual void OnDrawRibbonGalleryItem(CDC* pDC, CZaraBaseRibbonElement* pItem, CRect rect);
    // The three flags are highlighted, pane highlighted and disabled. The two text colour
    // questions that follow have no pane flag, so their second flag already means disabled.
    virtual COLORREF GetRibbonEditBackgroundColor(CZaraRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                  BOOL bIsPaneHighlighted, BOOL bIsDisabled);
    virtual COLORREF GetRibbonEditTextColorDisabled(CZaraRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                    BOOL bIsDisabled);
    virtual COLORREF GetRibbonEditPromptColor(CZaraRibbonEditCtrl* pEdit, BOOL bIsHighlighted, BOOL bIsDisabled);
    virtual void OnDrawRibbonButtonBorder(CDC* pDC, CZaraBaseRibbonElement* pButton);
    virtual void OnDrawRibbonRecentFileButtonBorder(CDC* pDC, CZaraRecentFileButton* pButton);
    virtual BOOL OnFillRibbonMenuArrow(CDC* pDC, CZaraRibbonButton* pButton, CRect rectMenuArrow);
    virtual COLORREF OnFillRibbonSecondaryButton(CDC* pDC, CZaraRibbonButton* pButton);
    virtual void OnDrawRibbonSecondaryButtonBorder(CDC* pDC, CZaraRibbonButton* pButton);
    virtual void OnDrawRibbonCaption(CDC* pDC, CZaraRibbonBar* pBar, CRect rectCaption, CRect rectText);
    // The ribbon caption's title centred (TRUE), or after the icon and
    // the quick access toolbar (CZaraVisualManagerRibbonMain.cpp).
    virtual BOOL IsRibbonCaptionTextCentered(CZaraRibbonBar* pBar);
    // A command button of the application menu: its background (the text
    // colour answered) and its border; a plain ribbon button's by default.
    virtual COLORREF OnFillRibbonMainCommandButton(CDC* pDC, CZaraRibbonButton* pButton);
    virtual void OnDrawRibbonMainCommandButtonBorder(CDC* pDC, CZaraRibbonButton* pButton);
    virtual BOOL IsRibbonMainPanelThemed();
    virtual COLORREF GetRibbonCaptionTextColor(CZaraRibbonBar* pBar, BOOL bActive);
    virtual BOOL IsQuickAccessToolbarOnTop(CZaraRibbonBar* pBar);
    virtual CSize GetRibbonButtonsGroupExtraSize();
    virtual BOOL IsQuickAccessToolbarOwnerDraw();
    virtual int GetQuickAccessToolbarSeparatorCount(BOOL bFlag);
    virtual CSize GetRibbonQuickAccessChevronSize();
    // The state comes in as a flag although the name already says disabled, and the same goes for
    // GetRibbonGalleryTextColorDisabled. An implementation has to answer for FALSE as well.
    virtual COLORREF GetRibbonButtonTextColorDisabled(BOOL bDisabled);
    virtual COLORREF GetRibbonButtonImageColor(CZaraBaseRibbonElement* pButton);
    virtual COLORREF GetRibbonButtonBorderColor(CZaraBaseRibbonElement* pButton);
    virtual COLORREF GetRibbonButtonHighlightColor(CZaraBaseRibbonElement* pButton);
    virtual COLORREF GetRibbonGalleryTextColorDisabled(BOOL bDisabled);
    virtual void OnDrawRibbonCaptionButton(CDC* pDC, CZaraRibbonCaptionButton* pButton);
    // Shares its name with the drawing form that follows, which takes a DC, a group and a
    // rectangle. A look that overrides one and calls the other on itself needs a
    // using-declaration, as the override hides it.
    virtual COLORREF GetRibbonButtonsGroupSeparatorColor();
    // A look's frame or background of a buttons group, drawn under its
    // members; the colour answered is their text colour (-1 = keep).
    virtual COLORREF GetRibbonButtonsGroupSeparatorColor(CDC* pDC, CZaraRibbonButtonsGroup* pGroup, CRect rect);
    virtual void OnDrawRibbonMainPanelFrame(CDC* pDC, CZaraRibbonMainPanel* pPanel, CRect rect);
    virtual void OnFillRibbonMainPanel(CDC* pDC, CZaraRibbonMainPanel* pPanel, CRect rect);
    virtual BOOL OnFillRibbonMainPanelButton(CDC* pDC, CZaraRibbonMainPanel* pPanel, CRect rect);
    virtual void OnDrawRibbonLabel(CDC* pDC, CZaraRibbonLabel* pLabel, CRect rect);
    virtual void OnDrawRibbonPaletteButton(CDC* pDC, CZaraRibbonPaletteIcon* pButton);
    virtual BOOL OnDrawRibbonPaletteIconBorder(CDC* pDC, CZaraRibbonPaletteIcon* pIcon, CRect rect,
                                               CRect rectImage, BOOL bIsSelected, BOOL bIsHighlighted);
    virtual BOOL OnDrawRibbonPaletteBorder(CDC* pDC, CZaraRibbonPaletteButton* pButton, CRect rectBorder);
    virtual COLORREF GetRibbonContextCategoryColor(int nColorIndex);
    // The caption over one context's tabs; returns its text colour.
    virtual COLORREF OnDrawRibbonContextCategoryTab(CDC* pDC, CZaraRibbonContextCaption* pCaption);
    // The band behind the bar's row of tabs, drawn before the tabs; the base
    // draws nothing.
    virtual void OnDrawRibbonTabsFrame(CDC* pDC, CZaraRibbonBar* pBar, CRect rect);
    virtual void OnDrawRibbonContextCategoryCaption(CDC* pDC, CZaraRibbonContextCaption* pContextCaption,
                                                    CRect rectCaption, const CString& strText, BOOL bActive,
                                                    BOOL bOnGlass);
    virtual COLORREF OnDrawRibbonStatusBarPaneBorder(CDC* pDC, CZaraRibbonStatusBar* pBar,
                                                     CZaraRibbonStatusBarPane* pPane);
    virtual void GetRibbonSliderColors(CZaraRibbonSlider* pSlider, BOOL bIsHighlighted, BOOL bIsPressed,
                                       BOOL bIsDisabled, COLORREF& clrLine, COLORREF& clrFill);
    virtual void OnDrawRibbonSliderZoom(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect, BOOL bIsZoomOut,
                                        BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled);
    virtual void OnDrawRibbonSliderChannel(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect);
    virtual void OnDrawRibbonSliderThumb(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect,
                                         BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled);
    virtual void OnDrawRibbonProgressBar(CDC* pDC, CZaraRibbonProgressBar* pProgress, CRect rectProgress,
                                         CRect rectChunk, BOOL bInfiniteMode);
    virtual void OnDrawRibbonSliderExtra(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect);
    virtual void OnFillRibbonPanelMenuBar(CDC* pDC, CZaraRibbonPanelMenuBar* pBar, CRect rect);
    virtual void OnFillRibbonPanelMenuBarEx(CDC* pDC, CZaraRibbonPanelMenuBar* pBar, CRect rect);
    virtual int GetRibbonPopupBorderSize(const CZaraRibbonPanelMenuBar* pPopup);
    virtual void OnDrawRibbonSeparator(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect);
    virtual BOOL IsRibbonSeparatorThemed();
    // Space right of the quick access toolbar (the toolbar takes 6 for
    // anything up to 5).
    virtual int GetRibbonQATRightMargin();
    // A dark style: the ribbon's menu arrows are drawn white.
    virtual BOOL IsBlackStyle();
    virtual void OnDrawRibbonKeyTip(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect,
                                    const CString& strText);
    virtual BOOL OnDrawRibbonCheckBoxOnList(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect,
                                            BOOL bIsSelected, BOOL bHighlighted);
    virtual BOOL OnDrawRibbonRadioButtonOnList(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect,
                                               BOOL bIsSelected, BOOL bHighlighted);
    virtual COLORREF GetRibbonHyperlinkTextColor(CZaraRibbonLinkCtrl* pHyperLink);
    // The top and bottom edge flags come before the three state flags.
    // OnDrawRibbonColorPaletteBoxBorder takes neither the edges nor the disabled state, just
    // highlighted and checked.
    virtual void OnDrawRibbonColorPaletteBox(CDC* pDC, CZaraRibbonColorButton* pColorButton,
                                             CZaraRibbonPaletteIcon* pIcon, COLORREF color, CRect rect,
                                             BOOL bDrawTopEdge, BOOL bDrawBottomEdge, BOOL bIsHighlighted,
                                             BOOL bIsChecked, BOOL bIsDisabled);
    virtual void OnDrawRibbonColorPaletteBoxBorder(CDC* pDC, CZaraRibbonColorButton* pColorButton,
                                                   CZaraRibbonPaletteIcon* pIcon, CRect rect,
                                                   BOOL bIsHighlighted, BOOL bIsChecked);
    virtual int GetRibbonPanelMargin(CZaraRibbonCategory* pCategory);
    virtual int GetRibbonCategoryTabMargin();
    virtual BOOL IsRibbonBackstageMode();
    virtual BOOL IsRibbonMenuArrowThemed();
    virtual BOOL IsRibbonBackstageFlat();
    virtual BOOL OnDrawRibbonMenuArrow(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect,
                                       BOOL bRightArrow);
    virtual CSize GetRibbonMenuArrowSize();
    virtual BOOL IsRibbonButtonsGroupFlat();
    virtual BOOL IsRibbonPanelCaptionOnTop();
    virtual void OnDrawRibbonPanelBackgroundExtra(CDC* pDC, CRect rect);
    virtual BOOL IsRibbonBackstageSeparatorVisible();
    virtual void OnFillRibbonShadowRect(CDC* pDC, CRect rect);
    // An accent band of the backstage view: the base frames its top and
    // left edges in the bar shadow colour.
    virtual void OnFillRibbonAccentBand(CDC* pDC, CRect rect);
    virtual BOOL IsRibbonBackstageViewOwnerDraw();
    virtual BOOL IsRibbonButtonSimplified();
    virtual COLORREF GetBackstageTextColor();
    virtual COLORREF GetBackstagePageTextColor();
    virtual BOOL IsBackstageCommandThemed();
    virtual BOOL IsRibbonButtonCaptionOnRight();
    // The same as SetMainButtonColor.
    virtual void SetRibbonMainButtonColor(COLORREF clr);
    // -1: none; ribbon pictures drawn in a base colour are tinted to it.
    COLORREF GetMainButtonColor() const { return m_clrMainButton; }
    virtual void OnDrawRibbonBackstageTopLine(CDC* pDC, CRect rectLine);
    virtual BOOL OnDrawRibbonButtonImageShadow(CDC* pDC, CZaraBaseRibbonElement* pElement, int nImageID,
                                               CRect rectImage);
    virtual void OnDrawRibbonButtonImageGlow(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rectImage);
    // Extra ribbon parts a look may paint over an element; no look draws any.
    virtual void OnDrawRibbonAuxiliary(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect, CRect rectText,
                                       CRect rectImage, int nImageIndex, COLORREF clrText, COLORREF clrFill,
                                       BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled, BOOL bIsChecked);
    virtual void OnDrawRibbonAuxiliary2(CDC* pDC, CRect rect, CZaraBaseRibbonElement* pElement, BOOL bIsHighlighted,
                                        BOOL bIsPressed);

    // ---- colour records of gauges, tiles, info boxes and charts
    //      (CZaraVisualManagerColors.cpp)
    virtual void GetChartThemeColors(DAROChartThemeColors& colors);
    // The record belongs to the caller and is filled in place; fields that an implementation
    // leaves alone keep what the caller put there. An override can thus call this class's version
    // and then change a few colours. The gauge, knob and tile records below work the same way.
    virtual void GetGaugeColors(ZaraGaugeColors& colors);
    virtual void GetLinearGaugeColors(ZaraLinearGaugeColors& colors);
    // nOrientation: non-zero for a switch standing upright (some looks turn its gradients).
    virtual void GetKnobColors(ZaraKnobColors& colors, int nOrientation = 0);
    virtual void GetWinUITilesColors(CZaraWinUITilesColors& colors);
    // Four results in the order background, text, border, link. They have the same type, so
    // variables passed in the wrong order compile.
    virtual void GetInfoBoxColors(CWnd* pInfoBox, COLORREF& clrBackground, COLORREF& clrText,
                                  COLORREF& clrBorder, COLORREF& clrLink);
    virtual BOOL OnDrawInfoBoxCloseButton(CDC* pDC, CWnd* pInfoBox, CRect rect, BOOL bIsHighlighted,
                                          BOOL bIsPressed);

    // ---- operations the other subsystems' looks add: docking and tabs,
    //      controls, frames, extended controls, ribbon, planner
    //      (CZaraVisualManagerExtras.cpp)
    virtual COLORREF GetControlFaceColor(CWnd* pControl);
    virtual COLORREF GetControlShadowColor(CWnd* pControl);
    virtual int GetDockingTabsBorderSize(BOOL bDockingBar);
    virtual int GetFloatingBarCaptionExtraHeight();
    virtual COLORREF GetHighlightedColor(BOOL bPressed);
    virtual COLORREF GetRibbonStatusBarTextColor(CZaraRibbonStatusBar* pStatusBar);
    virtual CBrush* GetSeparatorBrush(CObject* pObject, COLORREF& clrSeparator);
    virtual int GetSmartDockingTheme();
    virtual int GetTabCloseButtonOffset(const CZaraBaseTabWnd* pTabWnd);
    virtual void OnDrawCloseGlyphButton(CDC* pDC, CWnd* pControl, CRect rect, BOOL bIsHighlighted,
                                        BOOL bIsPressed);
    virtual void OnDrawHotItemArrow(CDC* pDC, CWnd* pControl, CRect rect, UINT uItemState, COLORREF clr);
    virtual void OnDrawHotItemGlyph(CDC* pDC, CWnd* pControl, CRect rect, UINT uItemState, COLORREF clr);
    virtual int OnDrawHotItemText(CDC* pDC, CWnd* pControl, const CString& strText, CRect rect,
                                  UINT uItemState, COLORREF clr);
    virtual void OnDrawSlider(CDC* pDC, CZaraSlider* pSlider, CRect rect, BOOL bAutoHideMode);
    // This operation, its Alt form and OnFillHotItemFrame have identical parameter lists, so
    // calling one in place of another compiles and shows up just on the screen.
    virtual void OnFillHotItemBackground(CDC* pDC, CWnd* pControl, CRect rect, UINT uItemState, COLORREF clr);
    virtual void OnFillHotItemBackgroundAlt(CDC* pDC, CWnd* pControl, CRect rect, UINT uItemState,
                                            COLORREF clr);
    virtual void OnFillHotItemFrame(CDC* pDC, CWnd* pControl, CRect rect, UINT uItemState, COLORREF clr);
    virtual void OnDrawCommandLinkImage(CDC* pDC, CRect rect, BOOL bAlternate, BOOL bHighlighted,
                                        BOOL bPressed, BOOL bEnabled);
    virtual CSize GetCaptionButtonSize();
    virtual COLORREF GetFrameShadowColor(BOOL bActive);
    virtual int GetOutlookScrollButtonState(CWnd* pButton, BOOL bDisabled);
    virtual COLORREF GetPrintPreviewBackgroundColor(CWnd* pView);
    virtual void OnDrawCaptionBarCloseGlyph(CDC* pDC, CZaraCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                            BOOL bIsHighlighted, COLORREF clrText);
    // The list is not const here, so its entries can be reordered or taken out. A CObList does not
    // own its objects: removing an entry does not delete the button.
    virtual BOOL OnLayoutCaptionButtons(CWnd* pWnd, CObList& lstCaptionButtons, const CRect& rectCaption);
    virtual COLORREF GetListBoxCaptionItemTextColor(CZaraListBox* pListBox, int nIndex);
    virtual int GetListBoxItemExtraHeight(CZaraListBox* pListBox);
    virtual COLORREF GetListCtrlSortedColumnColor(CZaraListCtrl* pListCtrl);
    virtual COLORREF GetTreeControlFillColor(CWnd* pTree, BOOL bIsSelected, BOOL bIsFocused,
                                             BOOL bIsDisabled);
    virtual COLORREF GetTreeControlLineColor(CWnd* pTree, BOOL bIsSelected, BOOL bIsFocused,
                                             BOOL bIsDisabled);
    virtual COLORREF GetTreeControlTextColor(CWnd* pTree, BOOL bIsSelected, BOOL bIsFocused,
                                             BOOL bIsDisabled);
    virtual CFont* GetBackstageElementFont();
    virtual int GetQuickAccessCustomizeButtonShift();
    virtual int GetQuickAccessToolbarCaptionOffset();
    virtual int GetQuickAccessToolbarExtraHeight(BOOL bInCaption);
    virtual int GetRibbonButtonsGroupMargin();
    // Pixels a ribbon may add around its content.
    virtual int GetRibbonExtraMargin();
    // The application button's text, once in the DC's colour (on glass
    // through OnDrawControlText), centred on one line.
    virtual void OnDrawRibbonMainButtonText(CDC* pDC, CZaraRibbonMainButton* pButton, const CString& strText,
                                            CRect rect, BOOL bOnGlass, BOOL bActive);
    // Stores the application button's colour (-1: none).
    virtual void SetMainButtonColor(COLORREF clr);
    virtual BOOL HasRibbonButtonsGroupDividers();
    virtual BOOL IsBackstageImageDrawnAsIcon(CZaraBaseRibbonElement* pElement);
    virtual BOOL IsBarElementImageDrawnAsIcon(CZaraBaseRibbonElement* pElement);
    virtual BOOL IsFrameActive(CWnd* pWnd);
    virtual BOOL IsLayeredKeyTipEnabled();
    virtual BOOL IsOwnerDrawSeparatorStatic(CWnd* pWnd);
    virtual BOOL IsQuickAccessImageDrawnAsIcon(CZaraBaseRibbonElement* pElement);
    virtual BOOL IsRibbonTextUpperCase();
    virtual void OnDrawMenuCheck(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect, BOOL bHighlight,
                                 BOOL bIsRadio);
    // Before a buttons group draws its members; answers their text colour.
    virtual COLORREF OnDrawRibbonButtonsGroup(CDC* pDC, CZaraRibbonButtonsGroup* pGroup, CRect rectGroup);
    virtual void OnDrawRibbonMenuArrowGlyph(CDC* pDC, CZaraBaseRibbonElement* pElement, int nGlyphID,
                                            CRect rect);
    virtual void OnDrawRibbonPaletteNavigationGlyph(CDC* pDC, CZaraRibbonPaletteIcon* pIcon, int nGlyphID,
                                                    CRect rect);
    // Takes four numbers instead of a rectangle, in the order of the CRect constructor, so
    // CRect(nLeft, nTop, nRight, nBottom) puts them together again.
    virtual void OnDrawSeparatorStatic(CDC* pDC, CWnd* pStatic, int nLeft, int nTop, int nRight, int nBottom,
                                       BOOL bHorz);
    virtual void OnFillRibbonMenuCheckBackground(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect);
    virtual COLORREF GetPlannerAppointmentDurationColor(CZaraPlannerView* pView, CZaraAppointment* pApp);
    virtual COLORREF GetPlannerAppointmentTimeColor(CZaraPlannerView* pView, BOOL bSelected, BOOL bSimple,
                                                    DWORD dwDrawFlags);
    virtual COLORREF GetPlannerBackgroundColor();
    virtual DWORD GetPlannerDrawFlags();
    virtual COLORREF GetPlannerGridLineColor(CZaraPlannerView* pView, BOOL bWorkingHours, BOOL bHour);
    virtual int GetPlannerRowExtraHeight();
    virtual COLORREF GetPlannerSelectedTimeColor(CZaraPlannerView* pView);
    virtual int GetPlannerWeekBarStyle();
    virtual BOOL IsPlannerCaptionSplitFill();
    virtual COLORREF OnDrawPlannerCaptionCell(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bToday,
                                              BOOL bSelected, BOOL bNoBorder, BOOL bHorz);
    virtual void OnDrawPlannerCaptionText(CDC* pDC, CZaraPlannerView* pView, CRect rect,
                                          const CString& strText, COLORREF clrText, int nAlign,
                                          BOOL bHighlight);
    virtual void OnDrawPlannerTimeLine(CDC* pDC, CZaraPlannerView* pView, CRect rect);
    virtual void OnFillPlannerAllDayArea(CDC* pDC, CZaraPlannerView* pView, CRect rect);
    virtual void OnFillPlannerAllDayCell(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bToday,
                                         BOOL bSelected);
    virtual void OnFillPlannerTimeSlot(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bWorkingHours);

    // ---- answers that need the caller's own state (CZaraVisualManagerCallerState.cpp)
    // A list's fill and text colour for an item in a state: the first flag
    // marks a selected item, the second a focused one, the third a disabled
    // one; all clear asks for the list's own background. -1: the caller's
    // own colour. The one-argument forms and the tree control's colours
    // answer through these.
    virtual COLORREF GetPropertyListColor(CWnd* pList, BOOL bFirst, BOOL bSecond, BOOL bThird);
    // The form to override for text in different states, since the one-argument form answers
    // through it. The flags come in the same order as in GetTreeControlTextColor: a selected item
    // with the focus that is not disabled is TRUE, TRUE, FALSE.
    virtual COLORREF GetPropertyListTextColor(CWnd* pList, BOOL bFirst, BOOL bSecond, BOOL bThird);
    // The brush of a grid's caption row; a look that must know the grid's
    // own colour flags answers here rather than through its window.
    virtual CBrush* GetGridCaptionRowBrush(CZaraGridCtrl* pCtrl);
    // The area around a ribbon's parts; the default look leaves it alone.
    virtual void OnFillRibbonAreaBackground(CDC* pDC, CRect rect);

public:
    // FALSE in a new look and changed through SetLook2000, which also repaints; writing the member
    // directly leaves the screen as it was.
    BOOL m_bLook2000;
    // The constructor sets 6 without scaling it for the screen's DPI, unlike the tasks pane sizes
    // below.
    int m_nMenuShadowDepth;
    BOOL m_bMenuFlatLook;  // also keeps pressed drop-down and customise glyphs
                           // in place
    BOOL m_bShadowHighlightedImage;
    // This flag, m_bFadeInactiveImage and m_bShadowHighlightedImage reach the toolbar images as
    // copies in the record of the look query, so a change counts from the next query on. Embossing
    // starts TRUE, the other two FALSE.
    BOOL m_bEmbossDisabledImage;
    BOOL m_bFadeInactiveImage;
    BOOL m_bFillButtonInterior;  // toolbar buttons other than menu items filled
                                 // when hot or pressed
    BOOL m_bHighlightCheckedMenuItem;  // a highlighted checked menu image
                                       // border gets 0x800000
    BOOL m_bIsTemporary;
    // The constructor scales the tasks pane sizes for the DPI once, and the colour rebuild leaves
    // them alone, so a new DPI reaches them through a new look. The two icon offsets start at 0
    // and need no scaling.
    int m_nTasksPaneVertMargin;
    int m_nTasksPaneHorzMargin;
    int m_nTasksGroupVertOffset;
    int m_nTasksGroupCaptionHeight;
    int m_nTasksGroupCaptionHorzOffset;
    int m_nTasksGroupCaptionVertOffset;
    int m_nTasksIconHorzOffset;
    int m_nTasksIconVertOffset;
    int m_nTasksHorzOffset;
    int m_nTasksIconTextGap;
    int m_nTasksSpacing;
    // Starts as -1 but gets the system highlight colour before the constructor ends, since the
    // colour rebuild is its last step. The planner, selection and slider colours go the same way,
    // so the -1 values do not survive construction.
    COLORREF m_clrReportGroupText;
    int m_nPopupMenuBorderSize;
    int m_nPopupMenuGap;
    BOOL m_bFillTabsAlways;
    BOOL m_bTabs3DLook;
    BOOL m_bTasksGroupButtonTransparent;
    BOOL m_bNoExpandBoxFill;
    // Set to -1 by the constructor and not touched by the colour rebuild of this class, so a value
    // that a derived look stores here stays.
    COLORREF m_clrMenuShadowBase;
    // Both border sizes start at -1, which cannot be a real width, so code that reads them has to
    // test for it before calculating.
    int m_nFrameBorderSizeActive;
    int m_nFrameBorderSizeInactive;
    // Set to yellow, RGB(255, 255, 0), on each colour rebuild, and the planner selection to a mid
    // grey, so neither follows the system colours. A derived look with its own planner colours
    // sets them after calling this class's rebuild, or they are overwritten.
    COLORREF m_clrPlannerTodayCaption;
    COLORREF m_clrPlannerSelection;
    CBrush m_brPlannerTodayFill;
    // Each colour rebuild makes this brush again in place: the address of the CBrush stays the
    // same, but the GDI handle inside is a new one. An HBRUSH taken from it earlier is dead after
    // the rebuild.
    CBrush m_brBarShadow;
    // The dialog button strip; the looks that have a colour for it build it.
    CBrush m_brDlgButtonsArea;
    BOOL m_bPlannerBackItemToday;
    BOOL m_bPlannerBackItemSelected;
    // Not owned: the constructor sets it to null and the destructor leaves it alone. Whoever
    // stores a pointer here sees to it that the object lives as long as the pointer is used.
    void* m_pPlannerContext;
    CSize m_sizeRibbonImageOffset;
    // The active pair is the system highlight and its text colour. The inactive pair starts as the
    // same two; above 8 bits per pixel and without high contrast its back colour gets 1.1 times
    // the lightness and saturation, both cut off at 1.0, and its text is scaled to 110 percent. On
    // other displays the two pairs are equal.
    COLORREF m_clrSelectedBack;
    COLORREF m_clrSelectedText;
    COLORREF m_clrSelectedBackInactive;
    COLORREF m_clrSelectedTextInactive;
    // Belongs to this object: a new look starts with -1 again, so an application's colour has to
    // be set anew after a switch.
    COLORREF m_clrMainButton;
    int m_nTabCloseButtonState;
    double m_dblImageScale;
    // Taken from the bar shadow colour on each rebuild, and the thumb arrow from the bar text
    // colour.
    COLORREF m_clrSliderTic;
    COLORREF m_clrSliderThumbArrow;
    // A frame's drop shadow; -1 leaves it to the shadow's own default.
    COLORREF m_clrActiveFrameShadow = (COLORREF)-1;
    // The two frame shadow colours get their -1 here instead of in the constructor body, and this
    // class's colour rebuild does not reset them.
    COLORREF m_clrInactiveFrameShadow = (COLORREF)-1;
    // Owned by the look. The colour rebuild deletes the list and leaves null, so code that uses it
    // must be ready to find none, and a copy of the pointer goes stale at that moment.
    CZaraToolBarImages* m_pRibbonZoomImages;
    // Keyed by window handle, with a BOOL as the value. The colour rebuild empties the map, so a
    // lookup may fail for a frame that was recorded before, and a missing entry is not the same as
    // FALSE. Windows can give the handle of a destroyed window to a new one, so an entry should
    // not outlast its window.
    CMap<HWND, HWND, BOOL, BOOL> m_mapFrameActive;

    // Read by the toolbar and menu drawing.
    BOOL m_bEmbossDisabledMenuText;
    int m_nMenuButtonRedrawMargin;  // grows a menu button's rectangle when it is
                                    // redrawn
    // Read by the ribbon category drawing.
    BOOL m_bRibbonCategoryShadowOff;
    BOOL m_bRibbonTabOutline;

protected:
    // Tells GetInstance whether the new look's own colour rebuild, which an
    // application's look overrides, switched to another look.
    CZaraLifeline m_lifeline;
    // Filled by the constructor of a non-temporary look when it is empty, and by GetInstance for
    // the look it creates. The destructor of a non-temporary look and SetDefaultManager clear it,
    // and the next GetInstance call then creates a look again.
    static CZaraVisualManager* s_pInstance;
    // Outlives the looks made from it: SetDefaultManager sets it and the destruction of a look
    // does not clear it, so GetInstance can create the same kind again.
    static CRuntimeClass* s_pDefaultManagerClass;
    // Starts TRUE. This class has no public setter for it; a derived look can change it, and being
    // static the change also counts for the looks that follow.
    static BOOL s_bOwnerDrawCaption;
};
