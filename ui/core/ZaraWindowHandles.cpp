/*
 * Walks windows with handles in one comparable form.
 */
#include "ZaraWindowHandles.h"

namespace zara {

HWND SignificantHwnd(HWND hwnd)
{
    // The signed LONG step copies bit 31 upwards: 0x80010002 becomes 0xFFFFFFFF80010002; null
    // stays null.
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(static_cast<LONG>(reinterpret_cast<ULONG_PTR>(hwnd))));
}

HWND FirstChildWindow(HWND hwnd) { return SignificantHwnd(::GetWindow(hwnd, GW_CHILD)); }

HWND NextSiblingWindow(HWND hwnd) { return SignificantHwnd(::GetWindow(hwnd, GW_HWNDNEXT)); }

HWND ParentWindow(HWND hwnd) { return SignificantHwnd(::GetParent(hwnd)); }

}  // namespace zara
