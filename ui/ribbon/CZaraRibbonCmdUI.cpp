#include "CZaraRibbonCmdUI.h"

#include "CZaraBaseRibbonElement.h"

CZaraRibbonCmdUI::CZaraRibbonCmdUI() : m_pUpdated(nullptr) {}

void CZaraRibbonCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    if (m_pUpdated == nullptr || m_pUpdated->IsDisabled() == !bOn)
        return;
    m_pUpdated->m_bIsDisabled = !bOn;
    m_pUpdated->OnEnable(bOn);
    m_pUpdated->RedrawIn(m_pOther);
}

void CZaraRibbonCmdUI::SetCheck(int nCheck)
{
    if (m_pUpdated == nullptr || m_pUpdated->IsChecked() == nCheck)
        return;
    m_pUpdated->m_nCheck = nCheck;
    m_pUpdated->OnCheck(nCheck);
    m_pUpdated->RedrawIn(m_pOther);
}

void CZaraRibbonCmdUI::SetRadio(BOOL bOn)
{
    if (m_pUpdated == nullptr)
        return;
    m_pUpdated->SetRadioCheck(bOn);
    SetCheck(bOn ? 1 : 0);
}

void CZaraRibbonCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pUpdated == nullptr || lpszText == nullptr || lstrcmp(m_pUpdated->GetText(), lpszText) == 0)
        return;
    m_pUpdated->SetText(lpszText);
    m_pUpdated->RedrawIn(m_pOther);
}
