/*
 * Passes the enable, check and text calls of a command update on to pane m_nIndex of the bar in
 * m_pOther, which must be a CZaraStatusBar because the casts are unchecked.
 */
#include "CZaraStatusCmdUI.h"

#include "CZaraStatusBar.h"

void CZaraStatusCmdUI::Enable(BOOL bOn)
{
    // Tells CCmdUI that a handler has set the state, so the update does not disable the pane by
    // default.
    m_bEnableChanged = TRUE;
    CZaraStatusBar* pBar = static_cast<CZaraStatusBar*>(m_pOther);
    const UINT nOld = pBar->GetPaneStyle(m_nIndex);
    pBar->SetPaneStyle(m_nIndex, bOn ? (nOld & ~SBPS_DISABLED) : (nOld | SBPS_DISABLED));
}

void CZaraStatusCmdUI::SetCheck(int nCheck)
{
    CZaraStatusBar* pBar = static_cast<CZaraStatusBar*>(m_pOther);
    const UINT nOld = pBar->GetPaneStyle(m_nIndex);
    pBar->SetPaneStyle(m_nIndex, nCheck != 0 ? (nOld | SBPS_POPOUT) : (nOld & ~SBPS_POPOUT));
}

void CZaraStatusCmdUI::SetText(LPCTSTR lpszText)
{
    static_cast<CZaraStatusBar*>(m_pOther)->SetPaneText(m_nIndex, lpszText, TRUE);
}
