#pragma once
// What the theme base asks of the bars, frames and buttons built in the
// libraries above this one. Each of those libraries registers its table
// from a static initialiser of the class's own file; an entry left null (or
// a table never registered) answers as for a plain item: a docked bar, no
// recorded frame, an enabled button in no special state.
//
// Interim home: these entries join the look's neighbour tables (one per
// registering library) when those land, and this header goes.

#include "afxwin.h"

class CZaraBaseControlBar;
class CZaraButton;

namespace zara {

// Docking: the bars the theme base paints a rebar background for.
struct ThemeDockingQueries {
    // The bar's window (its parent, class and coordinates are read there).
    CWnd* (*pfnBarWindow)(CZaraBaseControlBar* pBar) = nullptr;
    BOOL (*pfnIsFloating)(CZaraBaseControlBar* pBar) = nullptr;
    // The bar sits in a floating mini frame.
    BOOL (*pfnIsInFloatingMiniFrame)(CZaraBaseControlBar* pBar) = nullptr;
};
void SetThemeDockingQueries(const ThemeDockingQueries& queries);
const ThemeDockingQueries& GetThemeDockingQueries();

// Frames: the top-level frame the library recorded as active, NULL when
// none is recorded.
struct ThemeFrameQueries {
    CWnd* (*pfnRecordedTopLevelFrame)() = nullptr;
};
void SetThemeFrameQueries(const ThemeFrameQueries& queries);
const ThemeFrameQueries& GetThemeFrameQueries();

// Basic controls: the owner-drawn push button.
struct ThemeButtonQueries {
    CWnd* (*pfnButtonWindow)(CZaraButton* pButton) = nullptr;
    // Left button held on it.
    BOOL (*pfnIsPressed)(CZaraButton* pButton) = nullptr;
    // Under the mouse.
    BOOL (*pfnIsHighlighted)(CZaraButton* pButton) = nullptr;
    // The default button; with bCheckFocus FALSE while another button that
    // takes the default look from it has the focus.
    BOOL (*pfnIsDefault)(CZaraButton* pButton, BOOL bCheckFocus) = nullptr;
    // Paints the parent's background behind the button.
    void (*pfnDrawParentBackground)(CZaraButton* pButton, CDC* pDC, const CRect& rect) = nullptr;
};
void SetThemeButtonQueries(const ThemeButtonQueries& queries);
const ThemeButtonQueries& GetThemeButtonQueries();

}  // namespace zara
