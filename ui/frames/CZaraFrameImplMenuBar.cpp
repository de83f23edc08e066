// The frame implementation's part of the menu bar: the bar takes the
// frame's menu when its window is made, and the Windows menu goes; menu
// mnemonics go to the menu bar, then to the frame's toolbars.

#include "CZaraFrameImpl.h"

#include "CZaraGlobalUtils.h"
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

BOOL CZaraFrameImpl::OnMenuChar(UINT nChar)
{
    const BOOL bPreview = IsPrintPreview();
    CZaraMenuBar* pMenuBar = m_pMenuBar != nullptr && m_pMenuBar->GetSafeHwnd() != nullptr ? m_pMenuBar : nullptr;
    if (!bPreview && pMenuBar != nullptr) {
        if ((pMenuBar->GetStyle() & WS_VISIBLE) != 0) {
            if (pMenuBar->ProcessMnemonic(nChar))
                return TRUE;
        } else if (pMenuBar->IsHiddenUntilAlt() && !m_FullScreenMgr.IsFullScreen() &&
                   pMenuBar->ProcessMnemonic(nChar)) {
            // Shown by the keyboard: it hides again when it loses the focus.
            pMenuBar->ShowControlBar(TRUE, FALSE, TRUE);
            pMenuBar->SetFocus();
            pMenuBar->SetShownTemporarily(TRUE);
        }
    }
    CObList& toolbars = CZaraToolBar::GetAllToolbars();
    for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr;) {
        CZaraToolBar* pToolBar = static_cast<CZaraToolBar*>(toolbars.GetNext(pos));
        if (pToolBar == nullptr || pToolBar == pMenuBar ||
            CWnd::FromHandlePermanent(pToolBar->GetSafeHwnd()) != pToolBar ||
            (pToolBar->GetStyle() & WS_VISIBLE) == 0 || pToolBar->GetTopLevelFrame() != m_pFrame)
            continue;
        if (bPreview && !zara::IsKindOfClassName(pToolBar, "CZaraPrintPreviewToolBar"))
            continue;
        if (pToolBar->ProcessMnemonic(nChar))
            return TRUE;
    }
    return FALSE;
}
