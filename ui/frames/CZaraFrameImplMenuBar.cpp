// The frame implementation's part of the menu bar: the bar takes the
// frame's menu when its window is made, and the Windows menu goes.

#include "CZaraFrameImpl.h"

#include "CZaraMenuBar.h"

void CZaraFrameImpl::SetMenuBar(CZaraMenuBar* pMenuBar)
{
    m_pMenuBar = pMenuBar;
    m_hDefaultMenu = ::GetMenu(m_pFrame->GetSafeHwnd());
    pMenuBar->OnDefaultMenuLoaded(m_hDefaultMenu);
    pMenuBar->CreateFromMenu(m_hDefaultMenu, TRUE, FALSE);
    m_pFrame->SetMenu(nullptr);
    pMenuBar->SetDefaultMenuResId(m_nIDDefaultResource);
}
