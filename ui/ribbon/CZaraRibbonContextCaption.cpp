#include "CZaraRibbonContextCaption.h"

#include "CZaraDrawManager.h"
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
    const COLORREF clrFill = pLook->GetRibbonContextCategoryColor(m_nColor);
    if (clrFill != (COLORREF)-1) {
        // Plain GDI leaves glass transparent: the draw manager sets alpha.
        if (bOnGlass)
            CZaraDrawManager(*pDC).DrawRect(m_rect, clrFill, (COLORREF)-1);
        else
            pDC->FillSolidRect(m_rect, clrFill);
    }
    const COLORREF clrLine = pLook->OnDrawRibbonCaptionLine(pDC, pBar, m_rect);
    const COLORREF clrText = clrLine != (COLORREF)-1 ? clrLine : g_globalData.m_clrBarText;
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = m_rect;
    rectText.DeflateRect(2, 0);
    pLook->OnDrawRibbonContextCategoryCaption(pDC, this, rectText, m_strText,
                                              pBar == nullptr || pBar->IsFrameActive(), bOnGlass);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}
