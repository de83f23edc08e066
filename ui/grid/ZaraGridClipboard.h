#pragma once
// The clipboard functions the grid calls, replaceable so that tests keep
// their data off the shared system clipboard.

#include "afxwin.h"

namespace zara_grid_clipboard {

struct Api {
    BOOL (*Open)(HWND hWndOwner);
    BOOL (*Empty)();
    // Hands the block to the clipboard; null when refused (the caller still owns it).
    HANDLE (*SetData)(UINT nFormat, HANDLE hData);
    BOOL (*Close)();
    BOOL (*IsFormatAvailable)(UINT nFormat);
    // The clipboard's block (still the clipboard's) while it is open.
    HANDLE (*GetData)(UINT nFormat);
};

const Api& Get();
// Null puts the system's functions back.
void Set(const Api* pApi);

} // namespace zara_grid_clipboard
