#pragma once
// What the 2010 look asks of the ribbon and the controls beyond the looks'
// common tables (ZaraLookRibbonTable.h, ZaraLookControlsTable.h): the
// backstage view and the controls in it, the bar's caption and glass
// flags, the panels' drawing flags and the state of split and grouped
// buttons. Until a library registers it, and for every entry left null,
// the answers are the defaults below.

#include "afxwin.h"

class CZaraBaseRibbonElement;
class CZaraButton;
class CZaraRibbonBar;
class CZaraRibbonCategory;
class CZaraRibbonEditCtrl;
class CZaraRibbonPanel;

namespace zara {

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

struct Look2010Table {
    void (*pfnGetElement)(CZaraBaseRibbonElement* pElement, LookRibbon2010Element& element) = nullptr;
    void (*pfnGetBar)(CZaraRibbonBar* pBar, LookRibbon2010Bar& bar) = nullptr;
    // The bar a category (or a tab's category) belongs to.
    CZaraRibbonBar* (*pfnCategoryBar)(CZaraRibbonCategory* pCategory) = nullptr;
    // A category whose parent bar is the backstage view.
    BOOL (*pfnCategoryInBackstage)(CZaraRibbonCategory* pCategory) = nullptr;
    void (*pfnGetPanel)(CZaraRibbonPanel* pPanel, LookRibbon2010Panel& panel) = nullptr;
    // A category's panels use the 2010 layout.
    BOOL (*pfnCategory2010Layout)(CZaraRibbonCategory* pCategory) = nullptr;
    // The layout flag an edit's element carries.
    BOOL (*pfnEditPanelLayout)(CZaraRibbonEditCtrl* pEdit) = nullptr;
    // ---- controls in the backstage view
    // A label's backstage mode flag (a list box copies its own into the
    // label it draws a separator item with).
    BOOL (*pfnIsWndBackstageMode)(CWnd* pWnd) = nullptr;
    // A list window with both of its backstage list flags set.
    BOOL (*pfnIsBackstageList)(CWnd* pList) = nullptr;
    // A push button's backstage flag.
    BOOL (*pfnIsButtonBackstage)(CZaraButton* pButton) = nullptr;
};

void SetLook2010Table(const Look2010Table* pTable);  // null: none
const Look2010Table& Look2010();

}  // namespace zara
