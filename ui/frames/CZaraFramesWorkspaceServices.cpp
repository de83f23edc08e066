/*
 * Answers the workspace's questions about a frame by passing each call on to the frame's
 * CZaraFrameImpl, or to the MDI frame window itself for MDI layouts. A static initialiser calls
 * RegisterFramesServices, which installs the one services object and then publishes a toolbar
 * table extended with the frames' own hooks. Both the object and the table are function-local
 * statics, so they come into being when first needed, whatever the order in which source files are
 * initialised.
 */
#include "CZaraFramesWorkspaceServices.h"

#include "CZaraFrameImpl.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraMenuBar.h"
#include "CZaraWorkspace.h"
#include "ZaraFrameWndToolbarHooks.h"
#include "ZaraToolbarFrameTable.h"

CFrameWnd* CZaraFramesWorkspaceServices::GetFrame(CZaraFrameImpl* pImpl)
{
    // pImpl is dereferenced untested here and in the other forwarding methods, so the caller must
    // pass a live object.
    return pImpl->m_pFrame;
}

void CZaraFramesWorkspaceServices::CreateDefaultMenuBar(CZaraFrameImpl* pImpl)
{
    pImpl->CreateDefaultMenuBar();
}

int CZaraFramesWorkspaceServices::GetInputMode(CZaraFrameImpl* pImpl)
{
    return pImpl->m_nInputMode;
}

void CZaraFramesWorkspaceServices::SetInputMode(CZaraFrameImpl* pImpl, int nMode)
{
    pImpl->SetInputMode(nMode);
}

void CZaraFramesWorkspaceServices::LoadBarsOfIdRange(CZaraFrameImpl* pImpl)
{
    pImpl->LoadUserToolbars();
}

void CZaraFramesWorkspaceServices::SaveBarsOfIdRange(CZaraFrameImpl* pImpl, BOOL bOwnFrameOnly)
{
    pImpl->SaveUserToolbars(bOwnFrameOnly);
}

void CZaraFramesWorkspaceServices::LoadTearOffBars(CZaraFrameImpl* pImpl)
{
    pImpl->LoadTearOffBars();
}

void CZaraFramesWorkspaceServices::SaveTearOffBars(CZaraFrameImpl* pImpl, BOOL bOwnFrameOnly)
{
    pImpl->SaveTearOffBars(bOwnFrameOnly);
}

BOOL CZaraFramesWorkspaceServices::LoadDockState(CZaraFrameImpl* pImpl, LPCTSTR lpszPath)
{
    return pImpl->LoadDockState(lpszPath);
}

void CZaraFramesWorkspaceServices::SetDockState(CZaraFrameImpl* pImpl, CDockState& state)
{
    pImpl->SetDockState(state);
}

void CZaraFramesWorkspaceServices::SaveDockState(CZaraFrameImpl* pImpl, LPCTSTR lpszPath)
{
    pImpl->SaveDockState(lpszPath);
}

void CZaraFramesWorkspaceServices::RebuildMenuBar(CZaraFrameImpl* pImpl)
{
    // The bar object may exist before its window does or outlive it, so both are tested; without a
    // window the call does nothing.
    if (pImpl->m_pMenuBar != nullptr && pImpl->m_pMenuBar->GetSafeHwnd() != nullptr)
        pImpl->m_pMenuBar->RebuildItems(TRUE);
}

void CZaraFramesWorkspaceServices::StoreWindowPlacement(CZaraFrameImpl* pImpl)
{
    pImpl->StoreWindowPlacement();
}

BOOL CZaraFramesWorkspaceServices::LoadMDILayout(CFrameWnd* pFrame, LPCTSTR lpszPath)
{
    // The downcast gives null for a null frame and for one that is not an MDI frame, such as an
    // SDI frame, and the answer is then FALSE.
    CZaraMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pFrame);
    return pMDIFrame != nullptr && pMDIFrame->LoadMDILayout(lpszPath);
}

BOOL CZaraFramesWorkspaceServices::SaveMDILayout(CFrameWnd* pFrame, LPCTSTR lpszPath)
{
    CZaraMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pFrame);
    return pMDIFrame != nullptr && pMDIFrame->SaveMDILayout(lpszPath);
}

namespace frames_services_registration {

CZaraFramesWorkspaceServices& Services()
{
    static CZaraFramesWorkspaceServices s_services;
    return s_services;
}

BOOL IsUserToolbarID(CWnd* pFrame, CWnd* pBar)
{
    CZaraFrameImpl* pImpl = CZaraFrameImpl::FromFrame(pFrame);
    return pImpl != nullptr && pImpl->IsUserToolbarID(pBar);
}

zara::ToolbarFrameTable MakeToolbarTable()
{
    // Starts from a copy of the current table, so entries not overwritten below carry over.
    zara::ToolbarFrameTable table = zara::ToolbarFrames();
    table.pfnIsUserToolbarID = IsUserToolbarID;
    zara::AddFrameWndToolbarHooks(table);
    return table;
}

// The value is of no interest; initialising it runs the registration.
const bool s_bRegistered = [] {
    zara::RegisterFramesServices();
    return true;
}();

}  // namespace frames_services_registration

void zara::RegisterFramesServices()
{
    using frames_services_registration::Services;
    // An object of this class or one derived from it stays in place, so a repeated call cannot
    // displace an application's own services.
    if (dynamic_cast<CZaraFramesWorkspaceServices*>(&CZaraWorkspace::GetServices()) == nullptr)
        CZaraWorkspace::SetServices(&Services());
    // Built on the first call only; the table is handed over by address and so has to be static.
    static const zara::ToolbarFrameTable s_table = frames_services_registration::MakeToolbarTable();
    zara::SetToolbarFrameTable(&s_table);
}
