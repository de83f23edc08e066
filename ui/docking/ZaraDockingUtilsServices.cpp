// What the global utilities' docking geometry asks of the docking classes:
// the marker smart docking highlights while a pane is dragged, the caption
// and bottom tab-area heights of a docking pane, and the switch that lets a
// frame's layout be redone without being forced.

#include "CZaraDockManager.h"
#include "CZaraDockingControlBar.h"
#include "CZaraGlobalUtils.h"
#include "CZaraSmartDockingManager.h"

namespace docking_utils_registration {

// Only while the markers are made and on screen does a highlighted marker
// decide where a pane lands.
int SmartDockingMarker(const CZaraDockManager* pManager)
{
    const CZaraSmartDockingManager* pSmart =
        pManager != nullptr ? pManager->GetSmartDockingManagerPermanent() : nullptr;
    if (pSmart == nullptr || !pSmart->IsCreated() || !pSmart->AreMarkersShown())
        return -1;
    const int nMarker = pSmart->GetHighlightedMarker();
    return nMarker >= 0 ? nMarker : -2;
}

void DockingBarMetrics(CWnd* pWnd, int& nCaption, int& nBottomTab)
{
    nCaption = nBottomTab = 0;
    const CZaraDockingControlBar* pBar = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pWnd);
    if (pBar == nullptr)
        return;
    nCaption = pBar->GetCaptionHeight();
    CRect rectTop, rectBottom;
    pBar->GetTabArea(rectTop, rectBottom);
    nBottomTab = rectBottom.Height();
}

BOOL LayoutAdjustEnabled()
{
    return CZaraDockManager::s_bAdjustLayoutUnforced;
}

const bool s_bRegistered = [] {
    zara::GlobalUtilsServices s;
    s.pfnLayoutAdjustEnabled = LayoutAdjustEnabled;
    s.pfnSmartDockingMarker = SmartDockingMarker;
    s.pfnDockingBarMetrics = DockingBarMetrics;
    zara::SetGlobalUtilsServices(s);
    return true;
}();

}  // namespace docking_utils_registration
