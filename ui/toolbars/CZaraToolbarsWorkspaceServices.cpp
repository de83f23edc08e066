#include "CZaraToolbarsWorkspaceServices.h"

#include "CZaraToolBar.h"
#include "CZaraWorkspace.h"
#include "ZaraToolbarFrameTable.h"

namespace {

// The bars of the global list whose window this program made (and so owns),
// of pFrameOnly's frame only when given.
template <class Fn>
void ForEachOwnedToolbar(CFrameWnd* pFrameOnly, Fn fn)
{
    for (POSITION pos = CZaraToolBar::GetAllToolbars().GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, CZaraToolBar::GetAllToolbars().GetNext(pos));
        if (pBar == nullptr || CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) != pBar)
            continue;
        if (pFrameOnly != nullptr && zara::ToolbarTopLevelFrame(pBar) != pFrameOnly)
            continue;
        fn(pBar);
    }
}

}  // namespace

void CZaraToolbarsWorkspaceServices::LoadToolbarParameters(LPCTSTR lpszPath)
{
    CZaraToolBar::LoadParameters(lpszPath);
}

void CZaraToolbarsWorkspaceServices::SaveToolbarParameters(LPCTSTR lpszPath)
{
    CZaraToolBar::SaveParameters(lpszPath);
}

void CZaraToolbarsWorkspaceServices::SetCommandImageRecording(BOOL bOn)
{
    CZaraToolbarButton::m_bUpdateImages = bOn;
}

BOOL CZaraToolbarsWorkspaceServices::LoadToolbarStates(LPCTSTR lpszPath, CFrameWnd* pFrameOnly)
{
    BOOL bResourceChanged = FALSE;
    ForEachOwnedToolbar(pFrameOnly, [&](CZaraToolBar* pBar) {
        if (pBar->IsFloating())
            return;
        pBar->LoadState(lpszPath, -1, (UINT)-1);
        if (pBar->IsResourceChanged())
            bResourceChanged = TRUE;
    });
    return bResourceChanged;
}

void CZaraToolbarsWorkspaceServices::SaveToolbarStates(LPCTSTR lpszPath, CFrameWnd* pFrameOnly)
{
    ForEachOwnedToolbar(pFrameOnly, [&](CZaraToolBar* pBar) { pBar->SaveState(lpszPath, -1, (UINT)-1); });
}

void CZaraToolbarsWorkspaceServices::ResetToolbarImages()
{
    ForEachOwnedToolbar(nullptr, [](CZaraToolBar* pBar) {
        pBar->UpdateButtonImages();
        pBar->AdjustLayout();
    });
}

void CZaraToolbarsWorkspaceServices::SaveUserImages()
{
    CZaraToolBarImages* pUserImages = CZaraToolBar::m_pUserImages;
    if (pUserImages != nullptr && pUserImages->IsModified() && !pUserImages->IsReadOnly())
        pUserImages->Save();
}

CFrameWnd* CZaraToolbarsWorkspaceServices::GetTopLevelFrameOverride()
{
    return g_pTopLevelFrameOverride;
}

namespace toolbars_services_registration {

CZaraToolbarsWorkspaceServices& Services()
{
    static CZaraToolbarsWorkspaceServices s_services;
    return s_services;
}

const bool s_bRegistered = [] {
    zara::RegisterToolbarsServices();
    return true;
}();

}  // namespace toolbars_services_registration

void zara::RegisterToolbarsServices()
{
    RegisterToolbarManagers();
    if (dynamic_cast<CZaraToolbarsWorkspaceServices*>(&CZaraWorkspace::GetServices()) == nullptr)
        CZaraWorkspace::SetServices(&toolbars_services_registration::Services());
}
