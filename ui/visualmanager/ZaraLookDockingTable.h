#pragma once
// What the looks ask of the docking library (control bars, dock bars, mini
// frames, tabbed bars, caption buttons, sliders, auto-hide buttons). The
// docking library registers one table from a static initialiser; until
// then, and for every entry it leaves null, a bar reads as a plain docked
// bar: not floating, no parent frame, no style bits, empty lists.
// Class tests go by name (zara::IsKindOfClassName) on the window that
// pfnBarWnd hands back.

#include "afxwin.h"

class CZaraAutoHideButton;
class CZaraBaseControlBar;
class CZaraCaptionButton;
class CZaraMiniFrameWnd;
class CZaraSlider;

namespace zara {

// An auto-hide button as the looks draw it.
struct LookAutoHideButton {
    BOOL bHighlighted = FALSE;  // under the mouse
    BOOL bActive = FALSE;       // its auto-hide bar is the active one of its group
    DWORD dwAlignment = 0;      // CBRS_ALIGN_* bits of its bar
};

struct LookDockingTable {
    // ---- class-wide lists and switches
    // Every control bar of the global control-bar list.
    void (*pfnGetControlBars)(CArray<CWnd*, CWnd*>& bars) = nullptr;
    // The handles of all mini frames.
    void (*pfnGetMiniFrames)(CArray<HWND, HWND>& frames) = nullptr;
    // The windows of all tabbed control bars.
    void (*pfnGetTabbedBars)(CArray<HWND, HWND>& bars) = nullptr;
    // A tabbed bar takes the new look's docking-tab settings into its tab window.
    void (*pfnApplyTabbedBarLook)(CWnd* pTabbedBar, int nTabsStyle, BOOL bFrameMode, BOOL bFlag) = nullptr;
    // The default control-bar style of bars that set none goes back to 2.
    void (*pfnResetDefaultBarStyle)() = nullptr;
    // The switches a new default look resets: the dock manager rebuilds its
    // smart docking on next use, the docking bars' caption-button layout
    // switch is cleared, the auto-hide buttons' default-look switch is set.
    void (*pfnResetLookSwitches)() = nullptr;
    // A look that wants its own docking: the docking bars' caption menu
    // button, the auto-hide buttons' active-text-only switch and the
    // control bars' default docking mode (with its smart-docking theme).
    void (*pfnSetLookDockingSwitches)(BOOL bShowMenuButton, BOOL bShowActiveTextOnly, DWORD dwDefaultDockMode,
                                      int nSmartDockingTheme) = nullptr;

    // ---- a bar's state
    CWnd* (*pfnBarWnd)(CZaraBaseControlBar* pBar) = nullptr;
    BOOL (*pfnIsFloating)(CZaraBaseControlBar* pBar) = nullptr;
    // The floating mini frame the bar sits in (asked with FALSE), or null.
    CWnd* (*pfnParentMiniFrame)(CZaraBaseControlBar* pBar) = nullptr;
    // The bar's own top-level frame window.
    CWnd* (*pfnParentFrame)(CZaraBaseControlBar* pBar) = nullptr;
    // The dock bar the bar is docked in, or null.
    CWnd* (*pfnParentDockBar)(CZaraBaseControlBar* pBar) = nullptr;
    BOOL (*pfnIsDockBar)(CZaraBaseControlBar* pBar) = nullptr;
    // The style word: CBRS_BORDER_* and CBRS_ALIGN_* bits.
    DWORD (*pfnBarStyle)(CZaraBaseControlBar* pBar) = nullptr;
    DWORD (*pfnCurrentAlignment)(CZaraBaseControlBar* pBar) = nullptr;

    // ---- what the bar and docking looks read
    // The bar was created with a dialog as its parent window (it keeps the
    // dialog's 3D colours unless its window follows the look's style).
    BOOL (*pfnIsInDialog)(CZaraBaseControlBar* pBar) = nullptr;
    // The bar's row-edge query; FALSE runs an etched line along the bar's
    // top. Missing: TRUE (no line).
    BOOL (*pfnIsRowEdge)(CZaraBaseControlBar* pBar) = nullptr;
    // A caption button's rectangle and its pushed, highlighted (hot) and
    // dropped-down flags.
    void (*pfnCaptionButtonState)(CZaraCaptionButton* pButton, CRect& rect, BOOL& bPushed,
                                  BOOL& bHighlighted, BOOL& bDroppedDown) = nullptr;
    // The button's own glyph (a MenuGlyphSet index, -1 none) for the bar's
    // orientation and maximised state.
    int (*pfnCaptionButtonGlyph)(CZaraCaptionButton* pButton, BOOL bHorz, BOOL bMaximized) = nullptr;
    // The colour the button's caption gives its glyph (the caption text of
    // a floating frame); -1 none. Missing: -1.
    COLORREF (*pfnCaptionButtonGlyphColor)(CZaraCaptionButton* pButton) = nullptr;
    // A caption button's hit code (HTCLOSE, HTMAXBUTTON, ...) and enabled flag.
    void (*pfnCaptionButtonKind)(CZaraCaptionButton* pButton, UINT& nHit, BOOL& bEnabled) = nullptr;
    // The button sits in a mini frame's caption. Missing: FALSE.
    // An entry of a frame's caption-button list as the caption button it
    // is; null for any other object. Missing: null.
    CZaraCaptionButton* (*pfnAsCaptionButton)(CObject* pObject) = nullptr;
    BOOL (*pfnCaptionButtonInMiniFrame)(CZaraCaptionButton* pButton) = nullptr;
    // A docking slider as the bar it is (its alignment comes from
    // pfnCurrentAlignment).
    CZaraBaseControlBar* (*pfnSliderBar)(CZaraSlider* pSlider) = nullptr;
    // A mini frame's frame-mark mode (0 none, 1, 2) and the window of the
    // bar it holds (null when none).
    int (*pfnMiniFrameMarkMode)(CZaraMiniFrameWnd* pFrame) = nullptr;
    CWnd* (*pfnMiniFrameBarWnd)(CZaraMiniFrameWnd* pFrame) = nullptr;
    // The mini frame has a window and its caption is active. Missing: FALSE.
    BOOL (*pfnIsMiniFrameActive)(CZaraMiniFrameWnd* pFrame) = nullptr;
    void (*pfnAutoHideButtonState)(CZaraAutoHideButton* pButton, LookAutoHideButton& state) = nullptr;
    // The offset of the dock row the bar lies in (0 the first row); missing
    // or not docked: -1.
    int (*pfnDockRowOffset)(CZaraBaseControlBar* pBar) = nullptr;
    // The tab style that tabbed docking panes give their tab windows.
    int (*pfnTabbedBarTabsStyle)() = nullptr;
};

void SetLookDockingTable(const LookDockingTable* pTable);  // null: none
const LookDockingTable& LookDocking();

}  // namespace zara
