#pragma once
// What the looks ask of the ribbon library. The ribbon registers one table
// from a static initialiser; until then, and for every entry it leaves
// null, an element is idle (no state set) and has an empty rectangle.

#include "afxwin.h"

class CZaraBaseRibbonElement;
class CZaraRibbonBar;
class CZaraRibbonButtonsGroup;
class CZaraRibbonCategory;
class CZaraRibbonContextCaption;
class CZaraRibbonEditCtrl;
class CZaraRibbonPanel;
class CZaraRibbonPanelMenuBar;
class CZaraRibbonProgressBar;
class CZaraRibbonSlider;
class CZaraRibbonStatusBar;
class CZaraRibbonTab;

namespace zara {

// The static type of a pointer handed to the table as void*: the ribbon
// converts it back to that type, then to the element it is.
enum LookRibbonKind {
    RibbonKindElement = 0,
    RibbonKindMainButton,
    RibbonKindCaptionButton,
    RibbonKindCategoryScroll,
    RibbonKindTab,
    RibbonKindLaunchButton,
    RibbonKindButton,
    RibbonKindRecentFileButton,
    RibbonKindPaletteIcon,
    RibbonKindPaletteButton,
    RibbonKindSlider,
    RibbonKindProgressBar,
    RibbonKindLink,
    RibbonKindStatusBarPane,
    RibbonKindColorButton,
    RibbonKindContextCaption,
    RibbonKindLabel
};

// The state of one element as the look draws it.
struct LookRibbonElement {
    CRect rect = CRect(0, 0, 0, 0);
    BOOL bPressed = FALSE;
    BOOL bHighlighted = FALSE;
    BOOL bFocused = FALSE;
    BOOL bDisabled = FALSE;
    BOOL bChecked = FALSE;
    BOOL bDroppedDown = FALSE;
    BOOL bInMenu = FALSE;            // on a popup whose panel is laid out as a menu
    BOOL bCheckable = FALSE;         // a check shows as a pushed look
    BOOL bCollapsedDefault = FALSE;  // a collapsed panel's default button
    BOOL bIsEdit = FALSE;            // the box runs from nEditLeft to the right edge
    int nEditLeft = 0;
    CZaraRibbonEditCtrl* pEditCtrl = nullptr;  // the edit's own control, when made
    CRect rectMenu = CRect(0, 0, 0, 0);  // a split button's menu part
    BOOL bMenuOnBottom = FALSE;
    BOOL bIsCaptionButton = FALSE;
    UINT nSysCommand = 0;
    BOOL bFrameActive = TRUE;  // a caption button's frame is the active window
    BOOL bLightGlyph = FALSE;  // a caption button that draws light glyphs
    BOOL b2010Look = FALSE;    // a main button drawn in the 2010 style
    BOOL bPinHot = FALSE;      // a recent file's pin part under the cursor
    CRect rectPin = CRect(0, 0, 0, 0);
    int nGlyph = -1;           // a palette's navigation glyph
    BOOL bMenuLayout = FALSE;  // a button shown as a menu item
    BOOL bSmallLayout = FALSE; // a button in its small form
    BOOL bScrollLeft = FALSE;  // a category scroll button's direction
    BOOL bVertical = FALSE;    // and its orientation (also a slider's or progress bar's, as drawn)
    BOOL bRTL = FALSE;         // its ribbon bar is right-to-left
    DWORD dwSliderStyle = 0;   // a slider's track-bar style bits (TBS_*)
    int nRangeMin = 0;         // a progress bar's range and position
    int nRangeMax = 0;
    int nPos = 0;
    BOOL bExtended = FALSE;    // a status bar pane in the extended area
    int nGroupPosition = 0;    // in a buttons group: 1 single, 2 first, 3 last, else middle; 0 none
    BOOL bInGroup = FALSE;     // it has a buttons group as its parent
    BOOL bHasMenu = FALSE;     // a menu or sub-items that open as one
    BOOL bQuickAccess = FALSE; // shown on the quick access toolbar
    BOOL bOnStatusBar = FALSE;
    CZaraRibbonStatusBar* pStatusBar = nullptr;  // its parent bar, when that is a ribbon status bar
    int nContextColor = 0;     // its category's context colour index (0: none)
    CRect rectCommand = CRect(0, 0, 0, 0);  // a split button's command part; an edit's box
    BOOL bKeepChecked = FALSE; // a checked item of a menu panel still drawn checked
    BOOL bCommandHot = FALSE;  // the command part under the mouse
    BOOL bMenuHot = FALSE;     // the menu part under the mouse
    // Asked by the looks' ribbon fills; an element the ribbon does not
    // describe here reads as a plain, unsplit one.
    BOOL bMenuMode = FALSE;           // drawn as an item of a popup menu by its own style
    BOOL bPaletteIcon = FALSE;        // an icon of a palette
    BOOL bCompactPlacement = FALSE;   // the third (compact) placement flag
    BOOL bHasFirstSubItem = FALSE;    // it has sub-items
    BOOL bCaptionOnBar = FALSE;       // a caption button whose caption flag is set
    BOOL bSplitFrame = FALSE;         // a split button framed between its parts
    BOOL bMenuAreaPressed = FALSE;    // pressed with the mouse over its menu part
    BOOL bPressedUnderMouse = FALSE;  // pressed with the mouse over it
    BOOL bWhiteImages = FALSE;        // its images are white
    BOOL bEditAlternateFace = FALSE;  // an edit with the alternate face
    BOOL bSearchMode = FALSE;         // an edit that is a search box: never drawn hot
    BOOL bFirstItem = FALSE;   // its first-item query
};

// A category (or a panel menu bar's category) as its background needs it.
struct LookRibbonCategory {
    CRect rectTab = CRect(0, 0, 0, 0);  // the active tab
    int nColor = 0;                      // context colour index (0: none)
    // A category shown in a popup whose own tab is empty takes the tab of
    // the category it was cloned from.
    BOOL bInPopup = FALSE;
    CRect rectClonedTab = CRect(0, 0, 0, 0);
    BOOL bVertical = FALSE;              // laid out vertically
    BOOL bCategoryPopup = FALSE;         // that bar's category-popup flag
    BOOL bPanelPopup = FALSE;            // that bar's panel-popup flag
    BOOL bOwnerQuickAccess = FALSE;      // the frame-level ribbon object reached through that bar has its quick-access flag
};

// A ribbon panel menu bar as the popup's border and margin read it.
struct LookRibbonMenuBar {
    BOOL bMainPanel = FALSE;    // shows the application menu's main panel
    BOOL b2010Look = FALSE;     // its ribbon bar uses the 2010 layout
    BOOL bMenuLook = FALSE;     // laid out as a plain menu
    BOOL bQuickAccess = FALSE;  // the quick access toolbar's customise menu
    BOOL bCategory = FALSE;     // shows a category (a minimised ribbon's)
    BOOL bFloaty = FALSE;       // a mini toolbar
    BOOL bPanel = FALSE;        // shows a panel
};

struct LookRibbonTab {
    CZaraRibbonCategory* pCategory = nullptr;
    int nColor = 0;
    BOOL bBarMinimized = FALSE;
    int nTabSeparator = 0;      // the bar's tab separator value
};

// The caption over the tabs of one context, drawn once for the context.
struct LookRibbonContextCaption {
    CRect rect = CRect(0, 0, 0, 0);  // in the caption row, over its tabs
    int nColor = 0;                  // context colour index (0: none)
    int nSeparator = 0;              // the right edge its separator runs to (0: none)
    int nContextTabExtraHeight = 0;  // the bar's extra height under context tabs
    BOOL bHasArea = FALSE;           // the bar shows a category below its tabs
    CRect rectArea = CRect(0, 0, 0, 0);  // and its rectangle
};

struct LookRibbonPanel {
    BOOL bIsMainPanel = FALSE;
    CRect rectCommands = CRect(0, 0, 0, 0);
    BOOL bHighlight = FALSE;    // filled as highlighted
    BOOL bSecondState = FALSE;  // the soft highlight
    CString strName;
    CRect rectLaunch = CRect(0, 0, 0, 0);  // the dialog launcher, if any
    UINT nLaunchId = 0;                    // its command (0: the panel has none)
    BOOL bBarActive = TRUE;
    // The element that opens the panel (its collapsed-panel button).
    BOOL bLaunchHighlighted = FALSE;
    BOOL bLaunchDroppedDown = FALSE;
    BOOL bCategoryWide = TRUE;  // the category's own layout test
    BOOL bHasCategory = FALSE;
    int nContextColor = 0;      // its category's context colour index (0: none)
    BOOL b2010Look = FALSE;     // its ribbon bar uses the 2010 layout
    BOOL bVertical = FALSE;     // laid out in a column
    BOOL bNoSeparator = FALSE;  // its separator-suppress flag
    BOOL bHasSecondaryRect = FALSE;  // it is shown in a second rectangle (no background of its own)
    BOOL bOwnerQuickAccess = FALSE;  // its popup owner object has its quick-access flag
};

// A ribbon bar's caption as the look paints it over the frame's caption.
struct LookRibbonCaption {
    BOOL bOnGlass = FALSE;            // the caption is drawn on glass
    BOOL bQuickAccessBelow = FALSE;   // the quick access toolbar sits below the ribbon
    BOOL bDrawsFrameCaption = FALSE;  // both caption flags: the bar replaces the frame's caption
    CRect rectQuickAccess = CRect(0, 0, 0, 0);       // the quick access toolbar
    CRect rectQuickAccessOuter = CRect(0, 0, 0, 0);  // and its outer rectangle
    int nQuickAccessItems = 0;
    BOOL bCaptionIcon = FALSE;        // the bar's caption-icon query
    int nCaptionMargin = 0;           // the caption margin's width
    BOOL b2010Look = FALSE;
};

// What the 2010 look asks beyond the looks' common questions: the
// backstage view, the bar's caption and glass flags, the panels' drawing
// flags and the state of split and grouped buttons.
struct LookRibbon2010Element {
    BOOL bIsRibbonEdit = FALSE;        // a ribbon edit element (CZaraRibbonEdit)
    BOOL bInBackstageView = FALSE;     // a command of the backstage view
    BOOL bHasBackstageSubItem = FALSE; // a command that opens a view
    BOOL bMenuPanel = FALSE;           // its menu panel flag
    BOOL bDefaultPanelButton = FALSE;  // a collapsed panel's default button
    BOOL bMenuMode = FALSE;            // shown as a menu item
    BOOL bCommandPressed = FALSE;      // a split button's parts pressed
    BOOL bMenuPressed = FALSE;
    BOOL bVerticalMenu = FALSE;        // its menu part under the command part
    BOOL bHasParentMenu = FALSE;       // an item of a popup menu
    BOOL bPanelLayout = FALSE;         // the layout flag its panel copies into it
};

struct LookRibbon2010Bar {
    DWORD dwOptions = 0;          // bit 0 minimized, bit 1 quick access toolbar below
    int nNavigationLevel = -1;    // keyboard navigation level; -1 off
    BOOL bCaptionOnGlass = FALSE;
    BOOL bGlass = FALSE;          // its second glass flag
    BOOL bHasCategory = FALSE;    // it shows a category
    CRect rectCategory = CRect(0, 0, 0, 0);  // the category it shows
    // Its quick access toolbar: the toolbar's rectangle, shown (the bar
    // has one and shows it), its item count and the bar's area for it.
    CRect rectQAT = CRect(0, 0, 0, 0);
    BOOL bQATShown = FALSE;
    int nQATItems = 0;
    CRect rectQATArea = CRect(0, 0, 0, 0);
    BOOL bShowIcon = FALSE;       // the bar asks for the window icon in its caption
    int nCaptionLeftWidth = 0;    // the width it reserves for the caption's left part
};

struct LookRibbon2010Panel {
    BOOL bCollapsed = FALSE;
    BOOL bHasSecondaryRect = FALSE;
    BOOL bMenuBarHidden = FALSE;  // it has a parent menu bar whose shown flag is clear
    BOOL bBand = FALSE;
    BOOL bCaptionFlag = FALSE;    // it has a caption element whose flag is set
    BOOL bDroppedDown = FALSE;    // counts as dropped down (a main panel's too)
};

// A frame's ribbon bar as the flat look paints the frame's border round it.
struct LookRibbonFrame {
    BOOL bBackstage = FALSE;     // the backstage view is shown
    BOOL bHidden = FALSE;        // the whole ribbon is hidden (its caption row too)
    int nCaptionTopExtent = 0;   // rows under the caption row drawn in the caption colour
    int nTabsExtent = 0;         // width of the tabs, or of the backstage command column
    int nCaptionLeftOffset = 0;  // how far the backstage view is scrolled to the left
    BOOL bTabsScrolled = FALSE;  // the backstage view shows a horizontal scroll bar
};

struct LookRibbonTable {
    // The element that a pointer of the given static type points at.
    CZaraBaseRibbonElement* (*pfnAsElement)(void* p, LookRibbonKind kind) = nullptr;
    void (*pfnGetElement)(CZaraBaseRibbonElement* pElement, LookRibbonElement& element) = nullptr;
    // The element's own text drawing; the height drawn.
    int (*pfnDrawText)(CZaraBaseRibbonElement* pElement, CDC* pDC, const CString& strText, CRect rect,
                       UINT uiFormat) = nullptr;
    // The element's image of one type (0 large, 1 small) and its size.
    void (*pfnDrawImage)(CZaraBaseRibbonElement* pElement, CDC* pDC, int nType, CRect rect) = nullptr;
    CSize (*pfnGetImageSize)(CZaraBaseRibbonElement* pElement, int nType) = nullptr;
    // A large button's caption and arrow under its image.
    void (*pfnDrawBottomText)(CZaraBaseRibbonElement* pElement, CDC* pDC) = nullptr;
    void (*pfnGetCategory)(CZaraRibbonCategory* pCategory, LookRibbonCategory& category) = nullptr;
    // The category a panel menu bar shows, and the bar's colour index.
    CZaraRibbonCategory* (*pfnMenuBarCategory)(CZaraRibbonPanelMenuBar* pBar, int& nColor) = nullptr;
    void (*pfnGetTab)(CZaraRibbonTab* pTab, LookRibbonTab& tab) = nullptr;
    void (*pfnGetContextCaption)(CZaraRibbonContextCaption* pCaption, LookRibbonContextCaption& caption) = nullptr;
    void (*pfnGetPanel)(CZaraRibbonPanel* pPanel, LookRibbonPanel& panel) = nullptr;
    // A category's panel margin inputs: dropped down, and its own layout test.
    void (*pfnGetCategoryLayout)(CZaraRibbonCategory* pCategory, BOOL& bDroppedDown, BOOL& bWide) = nullptr;
    // The element's text as drawn.
    CString (*pfnElementText)(CZaraBaseRibbonElement* pElement) = nullptr;
    // The frame a ribbon bar sits in, whether it is active, and the bar's
    // quick access toolbar extra height (unscaled).
    CWnd* (*pfnBarFrame)(CZaraRibbonBar* pBar) = nullptr;
    BOOL (*pfnBarFrameActive)(CZaraRibbonBar* pBar) = nullptr;
    int (*pfnBarQATExtraHeight)(CZaraRibbonBar* pBar) = nullptr;
    // The window of a ribbon edit control.
    CWnd* (*pfnEditWnd)(CZaraRibbonEditCtrl* pEdit) = nullptr;
    // A buttons group, not a quick access toolbar, whose first member asks
    // for the group's frame.
    BOOL (*pfnGroupFramed)(CZaraRibbonButtonsGroup* pGroup) = nullptr;
    // A popup panel menu that draws no border.
    BOOL (*pfnIsPopupBorderless)(const CZaraRibbonPanelMenuBar* pPopup) = nullptr;
    // The state flags of the bar a main button sits on; -1 without a bar.
    int (*pfnMainButtonBarState)(CZaraBaseRibbonElement* pButton) = nullptr;
    // A window as the ribbon panel menu bar it is (null for any other),
    // and that bar's kind.
    CZaraRibbonPanelMenuBar* (*pfnAsPanelMenuBar)(CWnd* pWnd) = nullptr;
    void (*pfnGetPanelMenuBar)(const CZaraRibbonPanelMenuBar* pBar, LookRibbonMenuBar& bar) = nullptr;
    // A ribbon bar's caption; the ribbon bar of a buttons group that is a
    // quick access toolbar (null for other groups or a toolbar without bar).
    void (*pfnGetCaption)(CZaraRibbonBar* pBar, LookRibbonCaption& caption) = nullptr;
    CZaraRibbonBar* (*pfnQuickAccessBar)(CZaraRibbonButtonsGroup* pGroup) = nullptr;
    // The ribbon bar of a frame window of the library, or null; whether it
    // has a visible window and replaces the frame's caption; the height of
    // the frame caption it carries (0: none).
    CZaraRibbonBar* (*pfnFrameRibbonBar)(CWnd* pFrame) = nullptr;
    BOOL (*pfnIsRibbonReplacingCaption)(CZaraRibbonBar* pRibbon) = nullptr;
    int (*pfnRibbonCaptionHeight)(CZaraRibbonBar* pRibbon) = nullptr;
    void (*pfnGetRibbonFrame)(CZaraRibbonBar* pRibbon, LookRibbonFrame& frame) = nullptr;
    // A window as the ribbon bar it is (null for any other window).
    CZaraRibbonBar* (*pfnAsRibbonBar)(CWnd* pWnd) = nullptr;
    // A ribbon status bar whose bottom-border flag is set: it covers the
    // frame's bottom border (FALSE for any other window).
    BOOL (*pfnIsStatusBarBottomBorder)(CWnd* pBar) = nullptr;
    // A ribbon panel menu bar whose panel is laid out as a menu: its
    // separators start after the menu's image column (FALSE for any other
    // window).
    BOOL (*pfnIsPanelMenuBarMenuLayout)(CWnd* pBar) = nullptr;

    // ---- asked by the 2010 look
    void (*pfnGetElement2010)(CZaraBaseRibbonElement* pElement, LookRibbon2010Element& element) = nullptr;
    void (*pfnGetBar2010)(CZaraRibbonBar* pBar, LookRibbon2010Bar& bar) = nullptr;
    // The bar a category (or a tab's category) belongs to.
    CZaraRibbonBar* (*pfnCategoryBar)(CZaraRibbonCategory* pCategory) = nullptr;
    // A category whose parent bar is the backstage view.
    BOOL (*pfnCategoryInBackstage)(CZaraRibbonCategory* pCategory) = nullptr;
    void (*pfnGetPanel2010)(CZaraRibbonPanel* pPanel, LookRibbon2010Panel& panel) = nullptr;
    // A category's own panel (the application menu's); null when it has none.
    CZaraRibbonPanel* (*pfnCategoryPanel)(CZaraRibbonCategory* pCategory) = nullptr;
    // The layout flag an edit's element carries.
    BOOL (*pfnEditPanelLayout)(CZaraRibbonEditCtrl* pEdit) = nullptr;
};

void SetLookRibbonTable(const LookRibbonTable* pTable);  // null: none
const LookRibbonTable& LookRibbon();

// A standard progress control draws through the ribbon progress bar's
// operation with no ribbon element behind it (the ribbon is a library
// above the controls). While one of these lives, a null progress bar reads
// as the state it holds: vertical flag, range and position.
class ScopedProgressBarState {
public:
    ScopedProgressBarState(BOOL bVertical, int nRangeMin, int nRangeMax, int nPos);
    ~ScopedProgressBarState();
    ScopedProgressBarState(const ScopedProgressBarState&) = delete;
    ScopedProgressBarState& operator=(const ScopedProgressBarState&) = delete;

    const LookRibbonElement& State() const { return m_state; }
    // The innermost one alive on this thread, or null.
    static const ScopedProgressBarState* Current();

private:
    LookRibbonElement m_state;
    const ScopedProgressBarState* m_pOuter;
};

// A standard slider draws its zoom buttons through the ribbon slider's
// operation with no ribbon element behind them either. While one of these
// lives, a null slider reads as a slider of the given track-bar style (of
// which only TBS_VERT is kept), the temporary one a ribbon would make.
class ScopedSliderState {
public:
    explicit ScopedSliderState(DWORD dwSliderStyle);
    ~ScopedSliderState();
    ScopedSliderState(const ScopedSliderState&) = delete;
    ScopedSliderState& operator=(const ScopedSliderState&) = delete;

    const LookRibbonElement& State() const { return m_state; }
    // The innermost one alive on this thread, or null.
    static const ScopedSliderState* Current();

private:
    LookRibbonElement m_state;
    const ScopedSliderState* m_pOuter;
};

namespace look {

// The state of an element of the given static type.
template <typename T>
CZaraBaseRibbonElement* RibbonElement(T* p, LookRibbonKind kind)
{
    return p != nullptr && LookRibbon().pfnAsElement != nullptr
               ? LookRibbon().pfnAsElement(static_cast<void*>(p), kind)
               : nullptr;
}

inline CZaraBaseRibbonElement* RibbonElement(CZaraBaseRibbonElement* p, LookRibbonKind)
{
    return p;
}

inline LookRibbonElement RibbonState(CZaraBaseRibbonElement* pElement)
{
    LookRibbonElement element;
    if (pElement != nullptr && LookRibbon().pfnGetElement != nullptr)
        LookRibbon().pfnGetElement(pElement, element);
    return element;
}

// The state of a progress bar being drawn: the ribbon's answer for a
// ribbon element, else the standard control's state handed over for the
// drawing; FALSE (defaults) when there is neither.
inline BOOL ProgressBarState(CZaraRibbonProgressBar* pProgress, LookRibbonElement& state)
{
    if (pProgress != nullptr) {
        state = RibbonState(RibbonElement(pProgress, RibbonKindProgressBar));
        return TRUE;
    }
    const ScopedProgressBarState* pCurrent = ScopedProgressBarState::Current();
    state = pCurrent != nullptr ? pCurrent->State() : LookRibbonElement();
    return pCurrent != nullptr;
}

// The state of a slider being drawn: the ribbon's answer for a ribbon
// slider, else the standard slider's state handed over for the drawing
// (defaults when there is neither).
inline LookRibbonElement SliderState(CZaraRibbonSlider* pSlider)
{
    if (pSlider != nullptr)
        return RibbonState(RibbonElement(pSlider, RibbonKindSlider));
    const ScopedSliderState* pCurrent = ScopedSliderState::Current();
    return pCurrent != nullptr ? pCurrent->State() : LookRibbonElement();
}

inline LookRibbonContextCaption RibbonContextCaption(CZaraRibbonContextCaption* pCaption)
{
    LookRibbonContextCaption caption;
    if (pCaption != nullptr && LookRibbon().pfnGetContextCaption != nullptr)
        LookRibbon().pfnGetContextCaption(pCaption, caption);
    return caption;
}

inline BOOL IsStatusBarBottomBorder(CWnd* pBar)
{
    return pBar != nullptr && LookRibbon().pfnIsStatusBarBottomBorder != nullptr &&
           LookRibbon().pfnIsStatusBarBottomBorder(pBar);
}

inline BOOL IsPanelMenuBarMenuLayout(CWnd* pBar)
{
    return pBar != nullptr && LookRibbon().pfnIsPanelMenuBarMenuLayout != nullptr &&
           LookRibbon().pfnIsPanelMenuBarMenuLayout(pBar);
}

}  // namespace look
}  // namespace zara
