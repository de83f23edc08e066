#pragma once
// What a frame's overlay page asks of the ribbon bar, which sits above this
// library; the ribbon registers the table. Without it no window counts as
// a caption-drawing ribbon bar and no ribbon click closes a page.

#include <afxwin.h>

class CZaraToolBarImages;

namespace zara {

struct OverlayRibbonTable {
    // A ribbon bar (any kind, the status bar too).
    BOOL (*pfnIsRibbonBar)(CWnd* pWnd) = nullptr;
    // A ribbon bar, not the status bar, that draws the frame's caption.
    BOOL (*pfnIsCaptionRibbonBar)(CWnd* pWnd) = nullptr;
    int (*pfnCaptionHeight)(CWnd* pRibbonBar) = nullptr;
    // An element of the bar lies under the client point and is not one of
    // the caption's buttons.
    BOOL (*pfnHitsClosingElement)(CWnd* pRibbonBar, CPoint ptClient) = nullptr;
    // The ribbon bar of a library frame (a CZaraFrameWnd or a
    // CZaraMDIFrameWnd), none for any other window; and a bar's background
    // pictures.
    CWnd* (*pfnFrameRibbonBar)(CWnd* pFrame) = nullptr;
    CZaraToolBarImages* (*pfnBackgroundImages)(CWnd* pRibbonBar) = nullptr;
};

void SetOverlayRibbonTable(const OverlayRibbonTable* pTable);  // null: none
const OverlayRibbonTable& OverlayRibbon();

// Puts the window at the top of the z-order; it is also activated.
BOOL MoveWindowToTopZOrder(CWnd* pWnd);

}  // namespace zara
