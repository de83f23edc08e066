/*
 * Answers the workspace by forwarding each request to the toolbar class, its user images or the
 * bars themselves. Work on bars goes through one helper, which gathers the matching bars first and
 * then runs a callback on those still alive. A static initialiser installs the one service object,
 * which holds no state of its own here.
 */
#include "CZaraToolbarsWorkspaceServices.h"

#include "CZaraAliveCheck.h"
#include "CZaraToolBar.h"
#include "CZaraWorkspace.h"
#include "ZaraToolbarFrameTable.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// The bars of the global list whose window this program made (and so owns),
// of pFrameOnly's frame only when given.
template <class Fn>
void ForEachOwnedToolbar(CFrameWnd* pFrameOnly, Fn fn)
{
    // A bar's load or save lays the frame out, which an application may
    // override and which can delete bars: each is watched, and one gone is
    // passed over.
    std::vector<std::pair<CZaraToolBar*, std::unique_ptr<CZaraAliveCheck>>> bars;
    // The list is walked to its end before a callback runs, so a bar deleted by a callback cannot
    // invalidate the position.
    for (POSITION pos = CZaraToolBar::GetAllToolbars().GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, CZaraToolBar::GetAllToolbars().GetNext(pos));
        // A bar without a window fails here too, as the permanent map has no object for a null
        // handle.
        if (pBar == nullptr || CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) != pBar)
            continue;
        // While a top-level frame override is set, each bar reports that frame, so asking for
        // another frame matches none.
        if (pFrameOnly != nullptr && zara::ToolbarTopLevelFrame(pBar) != pFrameOnly)
            continue;
        bars.emplace_back(pBar, std::make_unique<CZaraAliveCheck>(pBar));
    }
    for (const auto& bar : bars)
        if (bar.second->IsAlive())
            fn(bar.first, *bar.second);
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
    ForEachOwnedToolbar(pFrameOnly, [&](CZaraToolBar* pBar, const CZaraAliveCheck& alive) {
        // Floating bars are passed over on loading, although SaveToolbarStates writes them too.
        if (pBar->IsFloating())
            return;
        pBar->LoadState(lpszPath, -1, (UINT)-1);
        // LoadState may have deleted the bar, so it is checked again before being read. The flag
        // is never cleared: one changed bar in five gives TRUE.
        if (alive.IsAlive() && pBar->IsResourceChanged())
            bResourceChanged = TRUE;
    });
    return bResourceChanged;
}

void CZaraToolbarsWorkspaceServices::SaveToolbarStates(LPCTSTR lpszPath, CFrameWnd* pFrameOnly)
{
    ForEachOwnedToolbar(pFrameOnly,
                        [&](CZaraToolBar* pBar, const CZaraAliveCheck&) { pBar->SaveState(lpszPath, -1, (UINT)-1); });
}

void CZaraToolbarsWorkspaceServices::ResetToolbarImages()
{
    ForEachOwnedToolbar(nullptr, [](CZaraToolBar* pBar, const CZaraAliveCheck& alive) {
        pBar->UpdateButtonImages();
        if (alive.IsAlive())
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
    // Built on first call, so it is ready however early registration runs.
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
    // The cast also succeeds for a derived object, which therefore stays registered, and a
    // repeated call replaces nothing.
    if (dynamic_cast<CZaraToolbarsWorkspaceServices*>(&CZaraWorkspace::GetServices()) == nullptr)
        CZaraWorkspace::SetServices(&toolbars_services_registration::Services());
}
