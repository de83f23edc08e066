/*
 * Keeps one registered maker in a file-local pointer; creation also falls back to a plain
 * CScrollBar when the maker itself returns null.
 */
#include "ZaraPopupScrollBarFactory.h"

namespace {

zara::PopupScrollBarFactory s_pfnCreate = nullptr;

}  // namespace

namespace zara {

void SetPopupScrollBarFactory(PopupScrollBarFactory pfnCreate) { s_pfnCreate = pfnCreate; }

CScrollBar* CreatePopupScrollBar()
{
    CScrollBar* pScrollBar = s_pfnCreate != nullptr ? s_pfnCreate() : nullptr;
    return pScrollBar != nullptr ? pScrollBar : new CScrollBar;
}

}  // namespace zara
