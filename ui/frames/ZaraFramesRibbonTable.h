#pragma once
// What the frames ask of the ribbon's backstage view, which stands above
// them: the ribbon library registers the table; until then a frame has no
// backstage view to route to.

#include <afxwin.h>

class CZaraRibbonBackstageView;

namespace zara {

struct FramesRibbonTable {
    // The backstage view's window.
    CWnd* (*pfnBackstageWindow)(CZaraRibbonBackstageView* pView) = nullptr;
    // The backstage view's key handler.
    void (*pfnBackstageKey)(CZaraRibbonBackstageView* pView, UINT nKey) = nullptr;
};

void SetFramesRibbonTable(const FramesRibbonTable* pTable);  // null: none
const FramesRibbonTable& FramesRibbon();

}  // namespace zara
