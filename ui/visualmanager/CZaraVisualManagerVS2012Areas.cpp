// The Visual Studio 2012 look of the grid's filter bar, of list items by
// their state, of the area around a ribbon's parts and of a path bar's
// background.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraGlobalData.h"
#include "CZaraPenSelector.h"
#include "CZaraWnd.h"
#include "ZaraLookGanttBreadcrumb.h"

namespace look_vs2012_areas {

// The query a control answers with its own background colour (-1: none).
const UINT kControlBackColor = 0x240F;

BOOL HasOwnBackColor(CWnd* pControl)
{
    return pControl != nullptr && pControl->GetSafeHwnd() != nullptr &&
           (COLORREF)pControl->SendMessage(kControlBackColor, 0, 0) != (COLORREF)-1;
}

}  // namespace look_vs2012_areas

// Flat in every mode: the bar face with a shadow line at the right and the
// bottom.
BOOL CZaraVisualManagerVS2012::OnFillGridFilterBar(CZaraGridCtrl* /*pGrid*/, CDC* pDC, CRect rect,
                                                   BOOL /*bBottomBorder*/)
{
    if (pDC == nullptr)
        return FALSE;
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    CZaraPenSelector pen(*pDC, g_globalData.m_clrBarShadow);
    DrawFilterBarLines(pDC, rect);
    return TRUE;
}

COLORREF CZaraVisualManagerVS2012::GetPropertyListColor(CWnd* pList, BOOL bFirst, BOOL bSecond, BOOL bThird)
{
    if (!IsColorMode() || IsBlue())
        return CZaraVisualManagerVS2010::GetPropertyListColor(pList, bFirst, bSecond, bThird);
    if (!bFirst)
        return m_clrControlFace;
    if (bSecond)
        return Accent();
    return IsDarkTheme() ? g_globalData.m_clrBarLight : g_globalData.m_clrBarShadow;
}

COLORREF CZaraVisualManagerVS2012::GetPropertyListTextColor(CWnd* pList, BOOL bFirst, BOOL bSecond,
                                                            BOOL bThird)
{
    if (!IsColorMode() || IsBlue())
        return CZaraVisualManagerVS2010::GetPropertyListTextColor(pList, bFirst, bSecond, bThird);
    return bFirst && bSecond ? RGB(255, 255, 255) : g_globalData.m_clrBarText;
}

void CZaraVisualManagerVS2012::OnFillRibbonAreaBackground(CDC* pDC, CRect rect)
{
    if (IsColorMode())
        OnFillRibbonBackground(pDC, rect);
}

COLORREF CZaraVisualManagerVS2012::OnFillBreadcrumbBackground(CDC* pDC, CWnd* pControl, CRect rect)
{
    const CZaraWnd* pZaraWnd = DYNAMIC_DOWNCAST(CZaraWnd, pControl);
    if (pDC == nullptr || !IsColorMode() || pZaraWnd == nullptr || !pZaraWnd->IsVisualManagerStyle() ||
        look_vs2012_areas::HasOwnBackColor(pControl))
        return CZaraVisualManager::OnFillBreadcrumbBackground(pDC, pControl, rect);
    pDC->FillRect(rect, &m_brControlFace);
    const BOOL bEnabled = pControl->GetSafeHwnd() == nullptr || pControl->IsWindowEnabled();
    return bEnabled ? g_globalData.m_clrBarText : m_clrTextDisabled;
}
