#pragma once
// The basic controls the docking library's windows use (the tab windows'
// rename editor, shared scroll bar and strip buttons). The controls library registers its
// own classes; until then, and for every entry left null, plain common
// controls serve.

#include <afxwin.h>

namespace zara {

struct DockingControlsTable {
    // A new edit object (its window not yet made) and, once made, the switch
    // that lets the look draw it.
    CEdit* (*pfnNewEdit)() = nullptr;
    void (*pfnUseLook)(CEdit* pEdit) = nullptr;
    // A new scroll-bar object (its window not yet made).
    CScrollBar* (*pfnNewScrollBar)() = nullptr;
    // A new tab-strip button object (its window not yet made): flat, without
    // a focus frame, painted by the look for its tab window.
    CButton* (*pfnNewTabButton)() = nullptr;
    // The glyph (MenuGlyphSet index, -1 none) and colour state, and those
    // shown while disabled (-1: the normal glyph).
    void (*pfnSetTabButtonImage)(CButton* pButton, int nGlyph, int nState, int nDisabledGlyph,
                                 int nDisabledState) = nullptr;
    // Repeats the command every so many milliseconds while held (0: off).
    void (*pfnSetTabButtonRepeat)(CButton* pButton, int nDelay) = nullptr;
    void (*pfnSetTabButtonTooltip)(CButton* pButton, LPCTSTR lpszText) = nullptr;
    // Whether a tab-strip button is held down and has the mouse over it;
    // FALSE for any other window.
    BOOL (*pfnTabButtonState)(CWnd* pButton, BOOL& bPushed, BOOL& bHighlighted) = nullptr;
};

void SetDockingControlsTable(const DockingControlsTable* pTable);  // null: none
const DockingControlsTable& DockingControls();

// New edit and scroll-bar objects of the registered classes (plain ones
// without); the caller deletes them.
CEdit* NewDockingEdit();
CScrollBar* NewDockingScrollBar();

// A tab-strip button of the registered class (a plain push button without,
// whose glyph, repeat and tooltip settings are then dropped).
CButton* NewDockingTabButton();
void SetTabButtonImage(CButton* pButton, int nGlyph, int nState, int nDisabledGlyph = -1, int nDisabledState = 0);
void SetTabButtonRepeat(CButton* pButton, int nDelay);
void SetTabButtonTooltip(CButton* pButton, LPCTSTR lpszText);
BOOL TabButtonState(CWnd* pButton, BOOL& bPushed, BOOL& bHighlighted);

}  // namespace zara
