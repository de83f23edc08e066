#pragma once
// What the frames ask of the ribbon and its backstage view, which stand
// above them: the ribbon library registers the table; until then a frame
// has no ribbon and no backstage view to route to.

#include <afxwin.h>

class CZaraRibbonBackstageView;

namespace zara {

struct FramesRibbonTable {
    // The backstage view's window.
    CWnd* (*pfnBackstageWindow)(CZaraRibbonBackstageView* pView) = nullptr;
    // The backstage view's key handler.
    void (*pfnBackstageKey)(CZaraRibbonBackstageView* pView, UINT nKey) = nullptr;
    // The rectangle the view covers in the frame's client coordinates;
    // FALSE when it has none (no ribbon bar window).
    BOOL (*pfnBackstageRect)(CZaraRibbonBackstageView* pView, CRect& rect) = nullptr;
    // The frame was loaded: a ribbon bar of it that asks for the backstage
    // view at start opens it.
    void (*pfnShowBackstageAtStart)(CFrameWnd* pFrame) = nullptr;
    // A ribbon bar of the frame shows and draws the frame's caption: the
    // frame keeps only its borders around the client area.
    BOOL (*pfnIsCaptionReplaced)(CFrameWnd* pFrame) = nullptr;
    // The frame's visible ribbon status bar is told whether it may cover
    // the frame's bottom border (the look draws the frame's borders);
    // TRUE when there is one and it covers it.
    BOOL (*pfnStatusBarOverBottomBorder)(CFrameWnd* pFrame, BOOL bMay) = nullptr;
    // Ctrl+F1: the frame's visible ribbon bar with an active category
    // minimises or restores its panels; TRUE when there was one to.
    BOOL (*pfnToggleRibbonMinimized)(CFrameWnd* pFrame) = nullptr;
    // A system key pressed or released in the frame (Alt and F10 drive the
    // key tips of its ribbon bar); TRUE when the bar consumed it. The bar
    // moves the focus: the frame may be gone when the call returns.
    BOOL (*pfnRibbonSysKeyDown)(CFrameWnd* pFrame, WPARAM wParam, LPARAM lParam) = nullptr;
    BOOL (*pfnRibbonSysKeyUp)(CFrameWnd* pFrame, WPARAM wParam, LPARAM lParam) = nullptr;
};

void SetFramesRibbonTable(const FramesRibbonTable* pTable);  // null: none
const FramesRibbonTable& FramesRibbon();

}  // namespace zara
