// The frame implementation's part of its bars: the menu bar takes the
// frame's menu when its window is made, and the Windows menu goes; the
// toolbars' large-icons option is read before any toolbar is made. The
// frame's default menu follows the menu bar's.

#include "CZaraFrameImpl.h"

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
