/*
 * Paints a scroll button through the same visual manager calls that CZaraOutlookWnd uses for its
 * page buttons, passing on the highlighted and pressed states, so that the two look alike; the
 * rest of the button's behaviour comes from CZaraButton.
 */
#include "CZaraOutlookSrcrollButton.h"

#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNCREATE(CZaraOutlookSrcrollButton, CZaraButton)

CZaraOutlookSrcrollButton::CZaraOutlookSrcrollButton()
{
    m_nBorderStyle = 2;  // semi-flat
    m_bFocusFrame = FALSE;
}

void CZaraOutlookSrcrollButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    COLORREF clrText = g_globalData.m_clrBarText;
    CZaraVisualManager::GetInstance()->OnFillOutlookPageButton(pDC, rectClient, IsHighlighted(), IsPressed(),
                                                                clrText);
}

void CZaraOutlookSrcrollButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT /*uiState*/)
{
    CZaraVisualManager::GetInstance()->OnDrawOutlookPageButtonBorder(pDC, rectClient, IsHighlighted(), IsPressed());
}
