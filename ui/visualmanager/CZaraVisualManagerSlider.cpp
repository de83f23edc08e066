// The default look of a docking slider: the bar background over its whole
// area, and along an auto-hide slider's inner edge a line that sets it off
// from the pane it resizes.

#include "CZaraVisualManager.h"

#include "CZaraGlobalData.h"
#include "ZaraLookState.h"

#include "afxres.h"

void CZaraVisualManager::OnDrawSlider(CDC* pDC, CZaraSlider* pSlider, CRect rect, BOOL bAutoHideMode)
{
    if (pDC == nullptr)
        return;
    CZaraBaseControlBar* pBar = ZaraLookState::SliderBar(pSlider);
    OnFillBarBackground(pDC, pBar, rect, rect);
    if (!bAutoHideMode)
        return;
    CRect rectLine = rect;
    COLORREF clr = g_globalData.m_clrBarDkShadow;
    switch (ZaraLookState::BarAlignment(pBar) & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT:
        rectLine.left = rectLine.right - 1;
        break;
    case CBRS_ALIGN_TOP:
        rectLine.top = rectLine.bottom - 1;
        break;
    case CBRS_ALIGN_RIGHT:
        rectLine.right = rectLine.left + 1;
        clr = g_globalData.m_clrBarHilite;
        break;
    case CBRS_ALIGN_BOTTOM:
        rectLine.bottom = rectLine.top + 1;
        clr = g_globalData.m_clrBarHilite;
        break;
    default:
        return;
    }
    pDC->FillSolidRect(rectLine, clr);
}
