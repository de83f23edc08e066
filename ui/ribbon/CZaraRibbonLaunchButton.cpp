/*
 * Gives a ribbon button two forms, chosen by whether m_pCaptionPanel is set. On a caption it asks
 * for no room, the visual manager draws it and its key tip hangs below it. Without a panel the
 * base button measures and draws it and places its tip.
 */
#include "CZaraRibbonLaunchButton.h"

#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNCREATE(CZaraRibbonLaunchButton, CZaraRibbonButton)

CZaraRibbonLaunchButton::CZaraRibbonLaunchButton() : m_pCaptionPanel(nullptr) {}

CZaraRibbonLaunchButton::~CZaraRibbonLaunchButton() = default;

BOOL CZaraRibbonLaunchButton::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    if (!CZaraRibbonButton::FillAccessibleData(pParent, data))
        return FALSE;
    data.m_dwState |= STATE_SYSTEM_HASPOPUP;
    return TRUE;
}

CSize CZaraRibbonLaunchButton::GetRegularSize(CDC* pDC)
{
    return m_pCaptionPanel != nullptr ? CSize(0, 0) : CZaraRibbonButton::GetRegularSize(pDC);
}

void CZaraRibbonLaunchButton::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty() || IsHidden())
        return;
    if (m_pCaptionPanel != nullptr)
        CZaraVisualManager::GetInstance()->OnDrawRibbonLaunchButton(pDC, this, m_pCaptionPanel);
    else
        CZaraRibbonButton::OnDraw(pDC);
}

CZaraBaseRibbonElement* CZaraRibbonLaunchButton::CreateCustomCopy()
{
    // Elsewhere the launcher is a plain button running its command.
    auto* pCopy = new CZaraRibbonButton;
    pCopy->CopyFrom(*this);
    // A launcher without text lends the copy its tooltip, which would otherwise have no label.
    if (pCopy->GetText().IsEmpty())
        pCopy->SetText(m_strToolTip);
    return pCopy;
}

CRect CZaraRibbonLaunchButton::GetKeyTipRect(CDC* pDC, BOOL bIsMenu)
{
    if (m_pCaptionPanel == nullptr)
        return CZaraRibbonButton::GetKeyTipRect(pDC, bIsMenu);
    const CSize size = GetKeyTipSize(pDC);
    if (size == CSize(0, 0) || m_rect.IsRectEmpty())
        return CRect(0, 0, 0, 0);
    const int nRight = m_pCaptionPanel->GetRect().right;
    // The tip ends at the panel's right edge: with that edge at 200 and a tip 16 wide, it runs
    // from 184 to 200.
    return CRect(nRight - size.cx, m_rect.bottom, nRight, m_rect.bottom + size.cy);
}

void CZaraRibbonLaunchButton::OnClick(CPoint point)
{
    // In a menu the click goes through the menu bar that holds the button.
    if (m_pParentMenu != nullptr)
        m_pParentMenu->OnClickElement(this);
    else
        NotifyCommand(FALSE);
}
