#pragma once
// What the looks ask of the toolbars and menus library (toolbars, toolbar
// buttons, menu buttons, popup menus). The library registers one table
// from a static initialiser; until then, and for every entry it leaves
// null, a button reads as a plain one: enabled, no style bits, no popup.

#include "afxwin.h"

class CZaraBaseControlBar;
class CZaraPopupMenu;
class CZaraToolbarButton;
class CZaraToolbarMenuButton;
class CZaraToolbarComboBoxButton;

namespace zara {

// A toolbar's shape as the gradient look reads it.
struct LookToolbarShape {
    BOOL bDocked = FALSE;                    // docked, in a dock bar
    CZaraBaseControlBar* pDockBar = nullptr;  // the dock bar it sits in
    CRect rectBorders;                       // its four border widths
    CSize sizeImage;
    // The row height and column width its images sit in (the button's
    // size unless icons are large).
    int nRowHeight = 0;
    int nColumnWidth = 0;
    CSize sizeButton{0, 0};    // as the toolbar gives it, large or not
    BOOL bLargeIcons = FALSE;  // the toolbars' large-icons option
};

// A toolbar's customize button as the cap at the bar's end shows it.
struct LookCustomizeCap {
    CZaraToolbarButton* pButton = nullptr;  // null: the bar has none
    CRect rect;                             // in the bar's client area
    BOOL bAtEnd = FALSE;                    // at the bar's end and shown
    BOOL bHasHiddenButtons = FALSE;
    BOOL bHasCustomizeItems = FALSE;
    int nState = 0;  // 0 normal, 1 pressed or checked, 2 hot or open
    CSize sizeOffset;  // between the cap and the button, as stored
};

// A popup menu as the looks join it to the button or menu that opened it;
// rectangles on the screen.
struct LookPopupMenu {
    CWnd* pWnd = nullptr;                 // the popup's window
    CZaraPopupMenu* pParentPopup = nullptr;
    BOOL bParentSuspendsRecent = FALSE;   // that popup turned the recently-used menus off
    CZaraToolbarMenuButton* pParentButton = nullptr;
    BOOL bButtonPlacesPopup = FALSE;      // the button's mark for placing its popup itself
    BOOL bRightAlign = FALSE;             // the popup opens aligned to its button's right edge
    BOOL bSystemMenuButton = FALSE;       // the MDI system-menu button
    BOOL bCustomizeButton = FALSE;        // a toolbar's customize button
    CRect rectButton;                     // the opening button
    CRect rectFirstItem;                  // the popup's first item
    int nDropDirection = 0;               // 1 below, 2 above, 3 right, 4 left of the button
    BOOL bShown = FALSE;                  // visible or laid out for showing
    BOOL bNoShadow = FALSE;
    BOOL bRTL = FALSE;                    // opened from a right-to-left window
    BOOL bLayoutRTL = FALSE;              // the popup's own window lays out right to left
    CWnd* pMenuBar = nullptr;             // the popup's own menu bar
};

struct LookToolbarsTable {
    // A live toolbar adapts to the current look: rounded region or none,
    // layout again, its pen re-created in the bar text colour.
    void (*pfnOnChangeVisualManager)(CWnd* pToolBar) = nullptr;

    // ---- what the toolbar and menu looks read
    // A button as the object whose class the look tests by name
    // (zara::IsKindOfClassName: show-all, menu and Outlook buttons).
    CObject* (*pfnButtonObject)(CZaraToolbarButton* pButton) = nullptr;
    // The style word (TBBS_* bits: checked, pressed, disabled, indeterminate).
    UINT (*pfnButtonStyle)(CZaraToolbarButton* pButton) = nullptr;
    // The button may be changed in customisation mode. Missing: TRUE.
    BOOL (*pfnIsButtonEditable)(CZaraToolbarButton* pButton) = nullptr;
    // A menu button as the toolbar button it is, and a toolbar button as
    // the menu button it is (null for any other button).
    CZaraToolbarButton* (*pfnMenuButtonBase)(CZaraToolbarMenuButton* pButton) = nullptr;
    CZaraToolbarMenuButton* (*pfnAsMenuButton)(CZaraToolbarButton* pButton) = nullptr;
    // The menu button's popup menu is open.
    BOOL (*pfnIsMenuButtonDroppedDown)(CZaraToolbarMenuButton* pButton) = nullptr;
    // The button paints its own interior: the look fills and frames nothing.
    // Missing: FALSE.
    BOOL (*pfnIsButtonInteriorSkipped)(CZaraToolbarButton* pButton) = nullptr;
    // The class-wide customisation mode of toolbars.
    BOOL (*pfnIsCustomizeMode)() = nullptr;
    // Customisation leaves the button unfilled: the mode is on without an
    // Alt-drag and the button is not a locked bar's. Missing: FALSE.
    BOOL (*pfnIsUnfilledInCustomizeMode)(CZaraToolbarButton* pButton) = nullptr;
    // The toolbars' highlighted-text colour (-1: the bar text colour).
    COLORREF (*pfnHighlightedTextColor)() = nullptr;
    // A button's parent window (null when none), whether it lies in a
    // horizontal bar (missing: TRUE), and whether it is a menu button whose
    // popup menu is open.
    CWnd* (*pfnButtonParentWnd)(CZaraToolbarButton* pButton) = nullptr;
    BOOL (*pfnIsButtonHorizontal)(CZaraToolbarButton* pButton) = nullptr;
    BOOL (*pfnIsButtonDroppedDown)(CZaraToolbarButton* pButton) = nullptr;
    // The combo button sits in a dialog (its control is a dialog's).
    BOOL (*pfnIsComboButtonInDialog)(CZaraToolbarComboBoxButton* pButton) = nullptr;
    // The quiet drop button takes the menus' window colour.
    BOOL (*pfnIsComboButtonWindowColor)(CZaraToolbarComboBoxButton* pButton) = nullptr;
    // The width of a popup menu bar's image gutter (0: none) and whether
    // it runs the menu's full height.
    int (*pfnPopupMenuBarGutterWidth)(CZaraBaseControlBar* pBar) = nullptr;
    BOOL (*pfnIsPopupMenuBarGutterFullHeight)(CZaraBaseControlBar* pBar) = nullptr;
    // A toolbar's shape; FALSE for any other bar.
    BOOL (*pfnGetToolbarShape)(CZaraBaseControlBar* pBar, LookToolbarShape& shape) = nullptr;
    // The cap of a toolbar's customize button (pBar a toolbar), or of the
    // customize button given (pBar null); FALSE when there is none.
    BOOL (*pfnGetCustomizeCap)(CZaraBaseControlBar* pBar, CZaraToolbarButton* pButton,
                               LookCustomizeCap& cap) = nullptr;
    // The look stores the cap's offset, and says it drew the glyphs itself.
    void (*pfnSetCustomizeCapOffset)(CZaraToolbarButton* pButton, CSize sizeOffset) = nullptr;
    void (*pfnClearCustomizeDefaultDraw)(CZaraToolbarButton* pButton) = nullptr;
    // A popup menu bar fills its background with the window colour.
    BOOL (*pfnIsPopupMenuBarWindowBack)(CZaraBaseControlBar* pBar) = nullptr;
    // A popup menu's links; FALSE for none. The popup a menu button has
    // open (null: none), and the toolbars' menu-shadows option.
    BOOL (*pfnGetPopupMenu)(CZaraPopupMenu* pMenu, LookPopupMenu& menu) = nullptr;
    CZaraPopupMenu* (*pfnMenuButtonPopup)(CZaraToolbarMenuButton* pButton) = nullptr;
    BOOL (*pfnIsMenuShadows)() = nullptr;
    // The class-wide flat style of toolbar edit boxes: a border only while
    // highlighted or focused. Missing: on, as the edit boxes start.
    BOOL (*pfnIsEditBoxFlatStyle)() = nullptr;
    // A temporary toolbar combo button standing for a control's drop
    // button (property list, combo box, edit pop-up), and its deletion.
    CZaraToolbarComboBoxButton* (*pfnCreateControlComboButton)() = nullptr;
    void (*pfnDeleteControlComboButton)(CZaraToolbarComboBoxButton* pButton) = nullptr;
    // The side a menu button's open popup menu lies on: 1 below, 2 above,
    // 3 right, 4 left; 0 while none is open.
    int (*pfnMenuButtonDropDirection)(CZaraToolbarButton* pButton) = nullptr;
    // A combo button standing for a control's drop button (a dialog combo
    // box's, a drop-down edit's): the XP looks frame it all round, the flat
    // looks draw it as a flat push button. Missing: FALSE.
    BOOL (*pfnIsComboButtonFlat)(CZaraToolbarComboBoxButton* pButton) = nullptr;
    // Marks a stand-in combo button as a control's drop button.
    void (*pfnSetComboButtonFlat)(CZaraToolbarComboBoxButton* pButton, BOOL bFlat) = nullptr;
    // A combo button standing for a ribbon edit's drop button, and its mark.
    BOOL (*pfnIsComboButtonRibbonEdit)(CZaraToolbarComboBoxButton* pButton) = nullptr;
    void (*pfnSetComboButtonRibbonEdit)(CZaraToolbarComboBoxButton* pButton, BOOL bRibbonEdit) = nullptr;
    // A popup menu bar whose popup menu shows a second image column.
    BOOL (*pfnIsPopupMenuBarColumnDoubled)(CZaraBaseControlBar* pBar) = nullptr;
    // The image a button shows (its user image for a user button); -1 none.
    // Missing: -1.
    int (*pfnButtonImage)(CZaraToolbarButton* pButton) = nullptr;
    // A popup menu bar that serves a drop-down list (its list mode): its
    // separators start at the bar's left edge. Missing: FALSE.
    BOOL (*pfnIsPopupMenuBarDropDownList)(CZaraBaseControlBar* pBar) = nullptr;
    // The size of a menu item's image (the toolbars' menu image size, at the
    // screen's scale): the width of a popup menu's image column.
    CSize (*pfnMenuImageSize)() = nullptr;
    // The toolbars' large-icons option: glyphs drawn on a toolbar's buttons
    // are twice their size. Missing: FALSE.
    BOOL (*pfnIsLargeIcons)() = nullptr;
};

void SetLookToolbarsTable(const LookToolbarsTable* pTable);  // null: none
const LookToolbarsTable& LookToolbars();

// The temporary button that stands for a control's drop button while a
// look draws it: made and deleted through the table; null until the
// toolbars library registers, which the looks accept.
class ControlComboButton {
public:
    ControlComboButton();
    // bFlatCombo: the stand-in of a control's drop button (a dialog's combo
    // box, a drop-down edit), which the XP looks frame all round and the
    // flat looks draw as a flat push button.
    explicit ControlComboButton(BOOL bFlatCombo);
    // bRibbonEdit: the stand-in of a ribbon edit's drop button, which the
    // 2007 looks draw in the ribbon edit's button set.
    ControlComboButton(BOOL bFlatCombo, BOOL bRibbonEdit);
    ~ControlComboButton();
    ControlComboButton(const ControlComboButton&) = delete;
    ControlComboButton& operator=(const ControlComboButton&) = delete;

    CZaraToolbarComboBoxButton* Get() const { return m_pButton; }

private:
    CZaraToolbarComboBoxButton* m_pButton;
};

}  // namespace zara
