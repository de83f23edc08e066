/*
 * Paints one window button without holding any picture. The size comes from the system's menu-bar
 * button metrics, and the look from the visual manager, which gets the stored system command, the
 * style and the highlight flag on each draw.
 */
#include "CZaraToolbarMenuButtonsButton.h"

#include "CZaraVisualManager.h"

IMPLEMENT_DYNCREATE(CZaraToolbarMenuButtonsButton, CZaraToolbarButton)

void CZaraToolbarMenuButtonsButton::CopyFrom(const CZaraToolbarButton& src)
{
    CZaraToolbarButton::CopyFrom(src);
    // From a button of another class nothing more is copied and m_uiSystemCommand keeps its old
    // value.
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CZaraToolbarMenuButtonsButton, const_cast<CZaraToolbarButton*>(&src)))
        m_uiSystemCommand = pSrc->m_uiSystemCommand;
}

SIZE CZaraToolbarMenuButtonsButton::OnCalculateSize(CDC* /*pDC*/, const CSize& /*sizeDefault*/, BOOL /*bHorz*/)
{
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE));
}

void CZaraToolbarMenuButtonsButton::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* /*pImages*/,
                                           BOOL /*bHorz*/, BOOL /*bCustomizeMode*/, BOOL bHighlight,
                                           BOOL /*bDrawBorder*/, BOOL /*bGrayDisabledButtons*/)
{
    CZaraVisualManager::GetInstance()->OnDrawMenuSystemButton(pDC, rect, m_uiSystemCommand, m_nStyle, bHighlight);
}
