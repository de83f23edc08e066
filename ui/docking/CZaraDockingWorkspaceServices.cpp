/*
 * Lets the workspace hold the docking layout back through one static flag, and plugs docking's
 * answers into the workspace and the global utilities from a static initialiser.
 */
#include "CZaraDockingWorkspaceServices.h"

#include "CZaraDockManager.h"
#include "CZaraGlobalUtils.h"
#include "CZaraWorkspace.h"

#include <afxext.h>

BOOL CZaraDockingWorkspaceServices::SetDockLoading(BOOL bLoading)
{
    const BOOL bOld = CZaraDockManager::s_bLayoutSuspended;
    CZaraDockManager::s_bLayoutSuspended = bLoading;
    return bOld;
}

namespace docking_services_registration {

CZaraDockingWorkspaceServices& Services()
{
    // Built on first use, so it exists however early a static initialiser asks for it.
    static CZaraDockingWorkspaceServices s_services;
    return s_services;
}

const bool s_bRegistered = [] {
    zara::RegisterDockingServices();
    return true;
}();

}  // namespace docking_services_registration

void zara::RegisterDockingServices()
{
    using docking_services_registration::Services;
    if (dynamic_cast<CZaraDockingWorkspaceServices*>(&CZaraWorkspace::GetServices()) == nullptr)
        CZaraWorkspace::SetServices(&Services());
    // The table is copied, changed in one entry and written back, so its other answers stay.
    GlobalUtilsServices s = GetGlobalUtilsServices();
    s.pfnDockManagerFrame = [](CZaraDockManager* pManager) -> CWnd* {
        return pManager != nullptr ? pManager->GetDockSiteFrameWnd() : nullptr;
    };
    SetGlobalUtilsServices(s);
}
