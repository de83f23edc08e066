#pragma once
// The ribbon's registered window messages (the names are the contract with
// applications and stay as they are), and the process-wide tables the
// ribbon keeps from start-up to exit.

#include <afxstr.h>
#include <afxtempl.h>

class CZaraRibbonStatusBarPane;

extern const UINT ZARA_POSTRECALCLAYOUT;
extern const UINT ZARA_ON_CHANGE_RIBBON_CATEGORY;
extern const UINT ZARA_ON_RIBBON_CUSTOMIZE;
// To the parent of the element's ribbon bar: wParam the highlighted item's
// index (-1 none), lParam the element.
extern const UINT ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM;
// To the parent of the element's ribbon bar, once per opening of its menu:
// wParam 0, lParam the element.
extern const UINT ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU;
extern const UINT ZARA_ON_BEFORE_SHOW_PALETTE_CONTEXTMENU;
extern const UINT ZARA_ON_BEFORE_RIBBON_BACKSTAGE_VIEW;
extern const UINT ZARA_ON_BEFORE_RIBBON_MAIN_PANEL;
// To the bar's parent frame after the minimised state changed: wParam 1
// minimised, 0 not.
extern const UINT ZARA_ON_TOGGLE_RIBBON_MINIMIZE_STATE;
extern const UINT ZARA_ON_GET_RIBBON_COMMANDS_MENU_CUSTOM_ITEMS;
extern const UINT ZARA_OPEN_PINNED_FILE;
extern const UINT ZARA_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING;
extern const UINT ZARA_WINDOW_HELP;

namespace zara {
namespace ribbon {

// The name "DARORibbons", kept from start-up to exit for application code,
// once for the bar's module and once for the elements' module; the ribbon
// itself reads neither.
extern const CString g_strRibbonsName;
extern const CString g_strRibbonsElementsName;

// The last selected item of every gallery, by the gallery's command id, so
// that copies of one gallery share their selection.
CMap<UINT, UINT, int, int>& GallerySelection();
// Status-bar panes by command id.
CMap<UINT, UINT, CZaraRibbonStatusBarPane*, CZaraRibbonStatusBarPane*>& StatusBarPanes();

}  // namespace ribbon
}  // namespace zara
