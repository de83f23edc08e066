// The popup menus' answers to the core library: the window of the popup
// being shown.

#include "CZaraGlobalUtils.h"
#include "CZaraPopupMenu.h"

namespace {

HWND ActivePopupMenuWnd()
{
    CZaraPopupMenu* pMenu = CZaraPopupMenu::GetActive();
    return pMenu != nullptr ? pMenu->GetSafeHwnd() : nullptr;
}

const bool s_bRegistered = [] {
    zara::GlobalUtilsServices services;
    services.pfnActivePopupMenuWnd = &ActivePopupMenuWnd;
    zara::SetGlobalUtilsServices(services);
    return true;
}();

}  // namespace
