/*
 * Sizes, draws and fires the system buttons of the caption. The button's ID is itself the
 * WM_SYSCOMMAND code, and without an MDI child window the target is found at the moment of use, as
 * the parent of the ribbon bar.
 */
#include "CZaraRibbonCaptionButton.h"

#include "CZaraRibbonBar.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNCREATE(CZaraRibbonCaptionButton, CZaraRibbonButton)

CZaraRibbonCaptionButton::CZaraRibbonCaptionButton() : m_hwndMDIChild(nullptr), m_bIsFrameActive(FALSE) {}

CZaraRibbonCaptionButton::CZaraRibbonCaptionButton(UINT uiCmdID, HWND hwndMDIChild)
    : m_hwndMDIChild(hwndMDIChild), m_bIsFrameActive(FALSE)
{
    m_nID = uiCmdID;
}

CZaraRibbonCaptionButton::~CZaraRibbonCaptionButton() = default;

CSize CZaraRibbonCaptionButton::GetRegularSize(CDC* /*pDC*/)
{
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE)) + m_sizeExtra;
}

void CZaraRibbonCaptionButton::OnDraw(CDC* pDC)
{
    // A button for an MDI child is drawn as active; a frame button takes the state of the bar's
    // parent.
    m_bIsFrameActive = TRUE;
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (m_hwndMDIChild == nullptr && pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        m_bIsFrameActive = CZaraVisualManager::GetInstance()->IsFrameActive(pBar->GetParent());
    CZaraVisualManager::GetInstance()->OnDrawRibbonCaptionButton(pDC, this);
}

void CZaraRibbonCaptionButton::OnLButtonUp(CPoint /*point*/)
{
    if (!m_bIsPressed || !m_bIsHighlighted)
        return;
    HWND hwndTarget = m_hwndMDIChild;
    if (hwndTarget == nullptr) {
        CZaraRibbonBar* pBar = GetParentRibbonBar();
        CWnd* pParent = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar->GetParent() : nullptr;
        hwndTarget = pParent != nullptr ? pParent->GetSafeHwnd() : nullptr;
    }
    // Posting returns before the window handles the command, so a close cannot destroy this button
    // before the line below.
    if (hwndTarget != nullptr)
        ::PostMessage(hwndTarget, WM_SYSCOMMAND, m_nID, 0);
    m_bIsHighlighted = FALSE;
}
