/*
 * Registers the ribbon's window messages at start-up and holds two process-wide tables. Windows
 * gives the same number to every registration of one string, so sender and receiver agree through
 * the text alone. The numbers are known only at run time and cannot be case labels, and a static
 * initialiser in another file may still read 0.
 */
#include "ZaraRibbonMessages.h"

const UINT ZARA_POSTRECALCLAYOUT = ::RegisterWindowMessageW(L"ZARA_POSTRECALCLAYOUT");
const UINT ZARA_ON_CHANGE_RIBBON_CATEGORY = ::RegisterWindowMessageW(L"ZARA_ON_CHANGE_RIBBON_CATEGORY");
const UINT ZARA_ON_RIBBON_CUSTOMIZE = ::RegisterWindowMessageW(L"ZARA_ON_RIBBON_CUSTOMIZE");
const UINT ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM = ::RegisterWindowMessageW(L"ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM");
const UINT ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU =
    ::RegisterWindowMessageW(L"ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU");
const UINT ZARA_ON_BEFORE_SHOW_PALETTE_CONTEXTMENU =
    ::RegisterWindowMessageW(L"ZARA_ON_BEFORE_SHOW_PALETTE_CONTEXTMENU");
const UINT ZARA_ON_BEFORE_RIBBON_BACKSTAGE_VIEW =
    ::RegisterWindowMessageW(L"ZARA_ON_BEFORE_RIBBON_BACKSTAGE_VIEW");
const UINT ZARA_ON_BEFORE_RIBBON_MAIN_PANEL = ::RegisterWindowMessageW(L"ZARA_ON_BEFORE_RIBBON_MAIN_PANEL");
const UINT ZARA_ON_TOGGLE_RIBBON_MINIMIZE_STATE =
    ::RegisterWindowMessageW(L"ZARA_ON_TOGGLE_RIBBON_MINIMIZE_STATE");
const UINT ZARA_ON_GET_RIBBON_COMMANDS_MENU_CUSTOM_ITEMS =
    ::RegisterWindowMessageW(L"ZARA_ON_GET_RIBBON_COMMANDS_MENU_CUSTOM_ITEMS");
const UINT ZARA_OPEN_PINNED_FILE = ::RegisterWindowMessageW(L"ZARA_OPEN_PINNED_FILE");
const UINT ZARA_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING =
    ::RegisterWindowMessageW(L"ZARA_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING");
// The registered text has no ZARA_ prefix, unlike the others; receivers match on the text, not on
// the constant's name.
const UINT ZARA_WINDOW_HELP = ::RegisterWindowMessageW(L"WINDOW_HELP");

namespace zara {
namespace ribbon {

const CString g_strRibbonsName(L"DARORibbons");
const CString g_strRibbonsElementsName(L"DARORibbons");

CMap<UINT, UINT, int, int>& GallerySelection()
{
    // Built on the first call, so static initialisers elsewhere can use it. The 10 is the block
    // size by which the map allocates, not a limit.
    static CMap<UINT, UINT, int, int> s_map(10);
    return s_map;
}

CMap<UINT, UINT, CZaraRibbonStatusBarPane*, CZaraRibbonStatusBarPane*>& StatusBarPanes()
{
    static CMap<UINT, UINT, CZaraRibbonStatusBarPane*, CZaraRibbonStatusBarPane*> s_map(10);
    return s_map;
}

}  // namespace ribbon
}  // namespace zara
