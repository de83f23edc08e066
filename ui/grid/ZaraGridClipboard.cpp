/*
 * Routes clipboard calls through one shared table of function pointers that Set can swap.
 */
#include "ZaraGridClipboard.h"

namespace zara_grid_clipboard {

namespace {

// Entries match Api's fields by position, so both must keep the same order.
const Api kSystem = {
    [](HWND hWnd) -> BOOL { return ::OpenClipboard(hWnd); },
    []() -> BOOL { return ::EmptyClipboard(); },
    [](UINT nFormat, HANDLE hData) -> HANDLE { return ::SetClipboardData(nFormat, hData); },
    []() -> BOOL { return ::CloseClipboard(); },
    [](UINT nFormat) -> BOOL { return ::IsClipboardFormatAvailable(nFormat); },
    [](UINT nFormat) -> HANDLE { return ::GetClipboardData(nFormat); },
};

const Api* g_pApi = &kSystem;

} // namespace

const Api& Get() { return *g_pApi; }

// Only the pointer is kept: the table must outlive its use.
void Set(const Api* pApi) { g_pApi = pApi != nullptr ? pApi : &kSystem; }

} // namespace zara_grid_clipboard
