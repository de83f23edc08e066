// The default look's answers for parts the style-driven looks take over: the
// non-client area, the dialog button strip, spin buttons and tab overlap.

#include "CZaraVisualManager.h"

#include "CZaraGlobalData.h"
#include "ZaraLookQueries.h"

BOOL CZaraVisualManager::IsOwnerDrawNcArea(CWnd* pWnd)
{
    if (pWnd == nullptr)
        return FALSE;
    return zara::look::IsRibbonReplacingCaption(GetFrameRibbonBar(pWnd)) && g_globalData.m_bIsWin10OrLater;
}

CBrush* CZaraVisualManager::GetDlgButtonsAreaBrush(CWnd* pDlg, COLORREF* pclrLine)
{
    if (pclrLine != nullptr)
        *pclrLine = g_globalData.m_clrBarShadow;
    return GetDialogBackgroundBrush(pDlg);
}

void CZaraVisualManager::OnFillSpinButton(CDC* pDC, CWnd* /*pSpin*/, CRect rect, BOOL bDisabled)
{
    if (pDC == nullptr)
        return;
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    if (!bDisabled)
        pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
}

int CZaraVisualManager::GetTabOverlap(const CZaraBaseTabWnd* /*pTabWnd*/)
{
    return 0;
}
