/*
 * Offers the fill and the border of a caption button to its popup window first and to the visual
 * manager when there is no popup or it declines. The text goes the other way: the visual manager
 * is asked first, unless the popup has custom colours. All three steps find the popup through
 * GetPopupWindow.
 */
#include "CZaraPopupWndButton.h"

#include "CZaraPopupWindow.h"
#include "CZaraVisualManager.h"

CZaraPopupWindow* CZaraPopupWndButton::GetPopupWindow()
{
    if (m_pPopupWindow != nullptr)
        return m_pPopupWindow;
    CWnd* pParent = GetParent();
    CWnd* pGrandParent = pParent != nullptr ? pParent->GetParent() : nullptr;
    // The grandparent comes first, which finds the popup for a button placed on a child window of
    // it.
    if (auto* pPopup = DYNAMIC_DOWNCAST(CZaraPopupWindow, pGrandParent))
        m_pPopupWindow = pPopup;
    else
        m_pPopupWindow = DYNAMIC_DOWNCAST(CZaraPopupWindow, pParent);
    return m_pPopupWindow;
}

void CZaraPopupWndButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    CZaraPopupWindow* pPopup = GetPopupWindow();
    if (pPopup == nullptr || !pPopup->OnFillButton(pDC, this, rectClient))
        CZaraVisualManager::GetInstance()->OnErasePopupWindowButton(pDC, rectClient, this);
}

void CZaraPopupWndButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    CZaraPopupWindow* pPopup = GetPopupWindow();
    if (pPopup == nullptr || !pPopup->OnDrawButtonBorder(pDC, this, rectClient, uiState))
        CZaraVisualManager::GetInstance()->OnDrawPopupWindowButtonBorder(pDC, rectClient, this);
}

void CZaraPopupWndButton::OnDrawText(CDC* pDC, const CRect& rect, UINT uiState)
{
    CZaraPopupWindow* pPopup = GetPopupWindow();
    if ((pPopup == nullptr || !pPopup->m_bCustomColors) &&
        CZaraVisualManager::GetInstance()->GetPopupWindowButtonTextColor(this))
        return;
    CZaraButton::OnDrawText(pDC, rect, uiState);
}
