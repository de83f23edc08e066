#pragma once
// Painting left to the next paint while a window arrangement is rebuilt.
//
// A load of a stored MDI layout or the close of every document changes the
// tab windows and the client area many times over, and each change would
// paint at once what the next one replaces. While a PaintDeferral lives on
// a thread, the tab windows' resizes and border and place changes and the
// MDI client area of that thread mark what a change leaves to repaint and
// paint none of it there and then; the next paint (the message loop's, or
// the owner's UpdateWindow) draws the last state once. Nothing but the
// moment of painting changes. A tab window's activation and its own
// repaints paint at once all the same.

#include <windows.h>

namespace zara {

class PaintDeferral {
public:
    PaintDeferral();
    ~PaintDeferral();
    PaintDeferral(const PaintDeferral&) = delete;
    PaintDeferral& operator=(const PaintDeferral&) = delete;

    static BOOL IsActive();
    // RedrawWindow's flags, without painting at once while a deferral lives.
    static UINT RedrawFlags(UINT nFlags);
    // UpdateWindow, unless a deferral lives.
    static void Update(HWND hwnd);
};

}  // namespace zara
