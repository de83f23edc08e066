// The frame implementation's part of its bars: the menu bar takes the
// frame's menu when its window is made, and the Windows menu goes; the
// toolbars' large-icons option is read before any toolbar is made. The
// frame's default menu follows the menu bar's.

#include "CZaraFrameImpl.h"

#include "CZaraDockManager.h"
#include "CZaraMenuBar.h"
#include "CZaraWorkspace.h"

void CZaraFrameImpl::SetMenuBar(CZaraMenuBar* pMenuBar)
{
    m_pMenuBar = pMenuBar;
    m_hDefaultMenu = ::GetMenu(m_pFrame->GetSafeHwnd());
    pMenuBar->OnDefaultMenuLoaded(m_hDefaultMenu);
    pMenuBar->CreateFromMenu(m_hDefaultMenu, TRUE, FALSE);
    m_pFrame->SetMenu(nullptr);
    pMenuBar->SetDefaultMenuResId(m_nIDDefaultResource);
}

BOOL CZaraFrameImpl::CreateDefaultMenuBar()
{
    if (m_pMenuBar != nullptr || m_pDockManager == nullptr || m_pFrame == nullptr ||
        ::GetMenu(m_pFrame->GetSafeHwnd()) == nullptr)
        return FALSE;
    // Its window creation attaches it here (SetMenuBar).
    auto* pMenuBar = new CZaraMenuBar;
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_GRIPPER | CBRS_HIDE_INPLACE;
    if (!pMenuBar->Create(m_pFrame, dwStyle, AFX_IDW_MENUBAR)) {
        if (m_pMenuBar == pMenuBar)
            m_pMenuBar = nullptr;
        delete pMenuBar;
        return FALSE;
    }
    if (m_pMenuBar != pMenuBar)
        SetMenuBar(pMenuBar);
    pMenuBar->SetBarStyle(pMenuBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_pDockManager->AddControlBar(pMenuBar, FALSE, FALSE, FALSE);
    m_bOwnsMenuBar = TRUE;
    return TRUE;
}

HMENU CZaraFrameImpl::GetDefaultMenu()
{
    // A menu bar that reset itself loaded the menu anew and destroyed the
    // one the frame gave it.
    if (m_pMenuBar != nullptr && m_pMenuBar->GetSafeHwnd() != nullptr && m_pMenuBar->GetDefaultMenu() != nullptr)
        m_hDefaultMenu = m_pMenuBar->GetDefaultMenu();
    return m_hDefaultMenu;
}

BOOL CZaraFrameImpl::LoadLargeIconsState()
{
    CZaraWorkspace* pWorkspace = GetWorkspace();
    const CString strPath = pWorkspace != nullptr ? pWorkspace->GetRegSectionPath(L"") : CString();
    return !strPath.IsEmpty() && CZaraToolBar::LoadLargeIconsState(strPath);
}
