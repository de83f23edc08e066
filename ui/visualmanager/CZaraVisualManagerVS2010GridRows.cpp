// The Visual Studio 2010 look of a grid's caption row and filter bar, and
// the colours of list items by their state.

#include "CZaraVisualManagerVS2010.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraPenSelector.h"
#include "ZaraLookGanttBreadcrumb.h"
#include "ZaraLookQueries.h"

CBrush* CZaraVisualManagerVS2010::GetGridCaptionRowBrush(CZaraGridCtrl* pCtrl)
{
    // A grid with colours of its own keeps the bar face; one that takes the
    // look's colours gets the look's caption brush.
    if (IsColorMode() && pCtrl != nullptr &&
        !zara::look::Ask(zara::LookGrid().pfnIsGridVisualManagerColors, FALSE, pCtrl))
        return &g_globalData.m_brBarFace;
    return CZaraVisualManagerVS2008::GetGridCaptionRowBrush(pCtrl);
}

BOOL CZaraVisualManagerVS2010::OnFillGridFilterBar(CZaraGridCtrl* pGrid, CDC* pDC, CRect rect, BOOL bBottomBorder)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManagerVS2008::OnFillGridFilterBar(pGrid, pDC, rect, bBottomBorder);
    CZaraDrawManager(*pDC).FillGradient(rect, m_clrMenuBackground, m_clrLightFace, TRUE);
    CZaraPenSelector pen(*pDC, &m_penSeparator);
    DrawFilterBarLines(pDC, rect);
    return TRUE;
}

void CZaraVisualManagerVS2010::DrawFilterBarLines(CDC* pDC, const CRect& rect)
{
    pDC->MoveTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom);
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
}

COLORREF CZaraVisualManagerVS2010::GetPropertyListColor(CWnd* pList, BOOL bFirst, BOOL bSecond, BOOL bThird)
{
    if (!IsColorMode())
        return CZaraVisualManagerVS2008::GetPropertyListColor(pList, bFirst, bSecond, bThird);
    if (!bFirst)
        return (COLORREF)-1;
    return bSecond ? m_clrHotBottom : g_globalData.m_clrBarShadow;
}

COLORREF CZaraVisualManagerVS2010::GetPropertyListTextColor(CWnd* pList, BOOL bFirst, BOOL bSecond,
                                                            BOOL bThird)
{
    if (!IsColorMode())
        return CZaraVisualManagerVS2008::GetPropertyListTextColor(pList, bFirst, bSecond, bThird);
    return bFirst ? g_globalData.m_clrBarText : (COLORREF)-1;
}
