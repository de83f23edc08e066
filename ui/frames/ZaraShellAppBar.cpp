/*
 * Sends app-bar messages to the shell or to a replacement function; SetAppBarMessageFn returns the
 * function it displaces for later restoring, and null selects SHAppBarMessage again.
 */
#include "ZaraShellAppBar.h"

namespace zara_shell {

namespace {
AppBarMessageFn g_pfnAppBarMessage = nullptr;
}

UINT_PTR AppBarMessage(DWORD dwMessage, APPBARDATA* pData)
{
    if (g_pfnAppBarMessage != nullptr)
        return g_pfnAppBarMessage(dwMessage, pData);
    return ::SHAppBarMessage(dwMessage, pData);
}

AppBarMessageFn SetAppBarMessageFn(AppBarMessageFn pfn)
{
    AppBarMessageFn pfnOld = g_pfnAppBarMessage;
    g_pfnAppBarMessage = pfn;
    return pfnOld;
}

}  // namespace zara_shell
