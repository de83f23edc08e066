/*
 * Applies a command's enabled, checked, radio or text state to the one ribbon element being
 * updated, and redraws it when that state differs. Alive checks guard the host window and, where
 * one is set, the element: a gone element turns the call into a no-op, and a gone host is handed
 * to the redraw as null.
 */
#include "CZaraRibbonCmdUI.h"

#include "CZaraAliveCheck.h"
#include "CZaraBaseRibbonElement.h"

CZaraRibbonCmdUI::CZaraRibbonCmdUI(CWnd* pHost) : m_pUpdated(nullptr), m_pUpdatedAlive(nullptr)
{
    m_pOther = pHost;
    if (pHost != nullptr)
        m_hostAlive = std::make_unique<CZaraAliveCheck>(pHost);
}

CZaraRibbonCmdUI::~CZaraRibbonCmdUI() = default;

BOOL CZaraRibbonCmdUI::IsHostGone() const
{
    return m_hostAlive != nullptr && m_hostAlive->IsGone();
}

CZaraBaseRibbonElement* CZaraRibbonCmdUI::UpdatedElement() const
{
    if (m_pUpdatedAlive != nullptr && m_pUpdatedAlive->IsGone())
        return nullptr;
    return m_pUpdated;
}

CWnd* CZaraRibbonCmdUI::RedrawTarget() const
{
    return IsHostGone() ? nullptr : m_pOther;
}

void CZaraRibbonCmdUI::Enable(BOOL bOn)
{
    // Set before any exit, so the flag records the call even when there is no element or its state
    // already matches.
    m_bEnableChanged = TRUE;
    CZaraBaseRibbonElement* pUpdated = UpdatedElement();
    if (pUpdated == nullptr || pUpdated->IsDisabled() == !bOn)
        return;
    pUpdated->m_bIsDisabled = !bOn;
    pUpdated->OnEnable(bOn);
    pUpdated->RedrawIn(RedrawTarget());
}

void CZaraRibbonCmdUI::SetCheck(int nCheck)
{
    CZaraBaseRibbonElement* pUpdated = UpdatedElement();
    if (pUpdated == nullptr || pUpdated->IsChecked() == nCheck)
        return;
    pUpdated->m_nCheck = nCheck;
    pUpdated->OnCheck(nCheck);
    pUpdated->RedrawIn(RedrawTarget());
}

void CZaraRibbonCmdUI::SetRadio(BOOL bOn)
{
    CZaraBaseRibbonElement* pUpdated = UpdatedElement();
    if (pUpdated == nullptr)
        return;
    pUpdated->SetRadioCheck(bOn);
    // SetCheck returns early when the check already matches, so in that case only the radio state
    // is set.
    SetCheck(bOn ? 1 : 0);
}

void CZaraRibbonCmdUI::SetText(LPCTSTR lpszText)
{
    CZaraBaseRibbonElement* pUpdated = UpdatedElement();
    if (pUpdated == nullptr || lpszText == nullptr || lstrcmp(pUpdated->GetText(), lpszText) == 0)
        return;
    pUpdated->SetText(lpszText);
    pUpdated->RedrawIn(RedrawTarget());
}
