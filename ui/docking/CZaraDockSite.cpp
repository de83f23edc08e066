/*
 * Passes a mini frame's move to the dock manager, or answers FALSE without one.
 */
#include "CZaraDockSite.h"

#include "CZaraDockManager.h"

BOOL CZaraDockSite::OnMoveMiniFrame(CWnd* pMiniFrame)
{
    CZaraDockManager* pManager = GetDockManager();
    return pManager != nullptr ? pManager->OnMoveMiniFrame(pMiniFrame) : FALSE;
}
