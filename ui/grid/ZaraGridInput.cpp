/*
 * Routes live input queries through a table of function pointers, g_source, which starts with the
 * system's functions. SetSource swaps the table and the query functions call through it without
 * null checks, because SetSource never stores a null pointer.
 */
#include "afxwin.h"

#include "ZaraGridInput.h"

namespace zara_grid_input {
namespace {

BOOL SystemButtonsSwapped() { return ::GetSystemMetrics(SM_SWAPBUTTON) != 0; }

UINT SystemWheelLines()
{
    UINT nLines = 0;
    return ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0) ? nLines : 1;
}

Source g_source = SystemSource();

}  // namespace

Source SystemSource() { return Source{::GetAsyncKeyState, ::GetCursorPos, SystemButtonsSwapped, SystemWheelLines}; }

Source SetSource(const Source& source)
{
    // Copied before the members change, so a caller can pass it back later to restore the earlier
    // source.
    const Source old = g_source;
    const Source system = SystemSource();
    // A null member selects the system function, not the one now installed.
    g_source.pfnAsyncKeyState = source.pfnAsyncKeyState != nullptr ? source.pfnAsyncKeyState : system.pfnAsyncKeyState;
    g_source.pfnCursorPos = source.pfnCursorPos != nullptr ? source.pfnCursorPos : system.pfnCursorPos;
    g_source.pfnButtonsSwapped =
        source.pfnButtonsSwapped != nullptr ? source.pfnButtonsSwapped : system.pfnButtonsSwapped;
    g_source.pfnWheelLines = source.pfnWheelLines != nullptr ? source.pfnWheelLines : system.pfnWheelLines;
    return old;
}

// Only the high bit counts: a state of 0x0001 gives false.
bool IsKeyDown(int vKey) { return (g_source.pfnAsyncKeyState(vKey) & 0x8000) != 0; }

CPoint GetCursorPos()
{
    POINT pt = {0, 0};
    if (!g_source.pfnCursorPos(&pt))
        return CPoint(0, 0);
    return CPoint(pt);
}

bool AreButtonsSwapped() { return g_source.pfnButtonsSwapped() != FALSE; }

}  // namespace zara_grid_input

namespace zara_grid_input {
UINT WheelScrollLines() { return g_source.pfnWheelLines(); }
}  // namespace zara_grid_input
