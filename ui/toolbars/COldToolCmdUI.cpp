/*
 * Carries a command handler's answers over to one toolbar button, found by m_nIndex on the bar in
 * m_pOther. Both must be set before an update runs, as the bar is cast without a check. State
 * changes go through the button's style bits, and a new text triggers a fresh layout.
 */
#include "COldToolCmdUI.h"

#include "CZaraToolBar.h"

namespace {

CZaraToolBar* Bar(const CCmdUI& cmdUI)
{
    return static_cast<CZaraToolBar*>(cmdUI.m_pOther);
}

}  // namespace

void COldToolCmdUI::Enable(BOOL bOn)
{
    // MFC's DoUpdate reads this flag to learn that a handler has decided the state.
    m_bEnableChanged = TRUE;
    CZaraToolBar* pBar = Bar(*this);
    UINT nNewStyle = pBar->GetButtonStyle(m_nIndex) & ~TBBS_DISABLED;
    if (!bOn)
        nNewStyle |= TBBS_DISABLED;
    pBar->SetButtonStyle(m_nIndex, nNewStyle);
}

void COldToolCmdUI::SetCheck(int nCheck)
{
    // Values above 2 count as checked, negative ones as unchecked.
    if (nCheck > 2)
        nCheck = 1;
    CZaraToolBar* pBar = Bar(*this);
    UINT nNewStyle = pBar->GetButtonStyle(m_nIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1)
        nNewStyle |= TBBS_CHECKED;
    else if (nCheck == 2)
        nNewStyle |= TBBS_INDETERMINATE;
    pBar->SetButtonStyle(m_nIndex, nNewStyle | TBBS_CHECKBOX);
}

void COldToolCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
    if (CZaraToolbarButton* pButton = Bar(*this)->GetButton(m_nIndex))
        pButton->SetRadio();
}

void COldToolCmdUI::SetText(LPCTSTR lpszText)
{
    CZaraToolBar* pBar = Bar(*this);
    CZaraToolbarButton* pButton = pBar->GetButton(m_nIndex);
    if (pBar->IsIgnoringSetText() || pButton == nullptr || lpszText == nullptr)
        return;
    CString strNew(lpszText);
    int nTab = strNew.Find(L'\t');
    if (nTab >= 0)
        strNew = strNew.Left(nTab);
    CString strOld = pButton->m_strText;
    nTab = strOld.Find(L'\t');
    if (nTab >= 0)
        strOld = strOld.Left(nTab);
    // Comparing without the tab part avoids a needless layout.
    if (strNew == strOld)
        return;
    pButton->m_strText = strNew;
    pBar->AdjustLayout();
}
