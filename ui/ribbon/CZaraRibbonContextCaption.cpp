/*
 * Paints the caption of one contextual tab group through the current look. The look draws the tab
 * and the caption line first, each call handing back a colour; the text then goes on top in a
 * colour picked from those two. The id, colour index and tab position are plain stored values, and
 * painting changes no member.
 */
#include "CZaraRibbonContextCaption.h"

#include "CZaraGlobalData.h"
#include "CZaraRibbonBar.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNCREATE(CZaraRibbonContextCaption, CZaraRibbonButton)

CZaraRibbonContextCaption::CZaraRibbonContextCaption() : m_uiID(0), m_nColor(0), m_nRightTabX(-1) {}

CZaraRibbonContextCaption::CZaraRibbonContextCaption(LPCTSTR lpszName, UINT uiID, int nColor)
    : CZaraRibbonButton(0, lpszName), m_uiID(uiID), m_nColor(nColor), m_nRightTabX(-1)
{
}

CZaraRibbonContextCaption::~CZaraRibbonContextCaption() = default;

void CZaraRibbonContextCaption::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    const BOOL bOnGlass = pBar != nullptr && pBar->IsCaptionOnGlass();
    // Drawn once for the whole context, over all its tabs.
    const COLORREF clrCaption = pLook->OnDrawRibbonContextCategoryTab(pDC, this);
    const COLORREF clrLine = pLook->OnDrawRibbonCaptionLine(pDC, pBar, m_rect);
    COLORREF clrText = clrCaption;
    // (COLORREF)-1 counts as no colour: the tab's own colour wins, then the caption line's, then
    // the global bar text colour.
    if (clrText == (COLORREF)-1)
        clrText = clrLine != (COLORREF)-1 ? clrLine : g_globalData.m_clrBarText;
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = m_rect;
    rectText.DeflateRect(2, 0);
    pLook->OnDrawRibbonContextCategoryCaption(pDC, this, rectText, m_strText,
                                              pBar == nullptr || pBar->IsFrameActive(), bOnGlass);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}
