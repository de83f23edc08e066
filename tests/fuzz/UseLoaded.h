#pragma once
// What the program's user does with a state or document a reader loaded,
// done before the run counts the input as passed: a value the load takes
// must also survive the layout, the paint, the keys and the mouse, and a
// save whose result loads again. A crash, a hang or damage there fails the
// input as one in the load does.
//
// A target says how its loaded thing takes each use; the order and the
// sizes are the same for every target.

#include <afxwin.h>

#include <functional>

class CZaraBaseVisualObject;
class CZaraVisualContainer;

namespace fuzz {

struct Loaded {
    // Laid out in a client area of this size.
    std::function<void(const CSize&)> layout;
    // Painted at the size it was last laid out in.
    std::function<void()> paint;
    // A key pressed and released (a virtual key).
    std::function<void(UINT nKey)> key;
    // A mouse message (WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP) at a
    // point of the client area.
    std::function<void(UINT message, const CPoint& pt)> mouse;
    // Writes the state as the program does at its end (false: nothing
    // written), and reads back what it wrote (false: refused).
    std::function<bool()> save;
    std::function<bool()> load;
};

// A small size and a large one, each laid out and painted; a click, a
// drag and the keys of moving around (Tab, arrows, Home/End, page keys) at
// the large one, painted again; then saved and loaded again, and painted.
// Throws std::runtime_error when the save writes nothing or the second
// load refuses what the save wrote.
void UseLoaded(const Loaded& loaded);

// The uses of a top-level window and its children, as the program's
// message loop delivers them: sized, painted (its own paint, and a print
// into a DIB), keys to the focused window, the mouse to the window under
// the point (or the one holding the capture). The caller adds save and load.
Loaded WindowUse(CWnd& wnd);
// The uses of a visual object or container as its control passes them on:
// its rectangle set, both passes drawn on the canvas (VisualCanvas.h), its
// own keyboard and mouse calls.
Loaded VisualObjectUse(CZaraBaseVisualObject& object);
Loaded VisualContainerUse(CZaraVisualContainer& container);

// A device context on a 32-bit DIB of the large size, made on first use:
// what windows are printed into and images drawn on.
HDC PrintDc();
// Frees that DIB (a target's tear-down).
void DropWindowPrint();

}  // namespace fuzz
