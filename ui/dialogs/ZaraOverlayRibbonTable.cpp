/*
 * Keeps a pointer to the registered table, which must outlive its use since nothing is copied, and
 * falls back to a table of null function pointers.
 */
#include "ZaraOverlayRibbonTable.h"

namespace {

const zara::OverlayRibbonTable s_emptyOverlayRibbon;
const zara::OverlayRibbonTable* s_pOverlayRibbon = nullptr;

}  // namespace

namespace zara {

void SetOverlayRibbonTable(const OverlayRibbonTable* pTable) { s_pOverlayRibbon = pTable; }

const OverlayRibbonTable& OverlayRibbon() { return s_pOverlayRibbon != nullptr ? *s_pOverlayRibbon : s_emptyOverlayRibbon; }

BOOL MoveWindowToTopZOrder(CWnd* pWnd)
{
    return pWnd->SetWindowPos(&CWnd::wndTop, -1, -1, -1, -1, SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace zara
