// The default look of grid extras, the Gantt chart, the breadcrumb and the
// tasks pane background.

#include "CZaraVisualManager.h"

BOOL CZaraVisualManager::OnFillTasksPaneBackground(CDC* /*pDC*/, CRect /*rect*/)
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetPropListGroupColor(CZaraPropList* /*pList*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetPropListGroupTextColor(CZaraPropList* /*pList*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetPropListDisabledTextColor(CZaraPropList* /*pList*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetPropListCommandTextColor(CZaraPropList* /*pList*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::OnFillGridBackground(CDC* /*pDC*/, CRect /*rect*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::OnFillGridHeaderBackground(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::OnDrawGridHeaderItemBorder(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/,
                                                    BOOL /*bPressed*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::OnFillGridRowHeaderBackground(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::OnDrawGridRowHeaderItemBorder(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/,
                                                       BOOL /*bPressed*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::OnDrawGridSelectAllAreaBorder(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/,
                                                       BOOL /*bPressed*/)
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetGridLightColor()
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetGanttChartColors(CZaraGanttChart* /*pChart*/,
                                                 ZaraGanttChartColors& /*colors*/, COLORREF /*clrBase*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::OnFillGanttChartArea(CZaraGanttChart* /*pChart*/, CDC* /*pDC*/, CRect /*rect*/,
                                              COLORREF /*clrFill*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::OnFillGanttRowCell(CZaraGanttChart* /*pChart*/, CDC* /*pDC*/,
                                            CZaraGanttItem* /*pItem*/, CRect /*rect*/,
                                            const ZaraGanttChartColors& /*colors*/, BOOL /*bDayOff*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::OnDrawGanttHeaderCell(CZaraGanttChart* /*pChart*/, CDC* /*pDC*/, CRect /*rect*/,
                                               const ZaraGanttHeaderCell& /*cell*/)
{
    return FALSE;
}

void CZaraVisualManager::OnDrawGanttHeaderText(CWnd* /*pChartWnd*/, CDC* /*pDC*/,
                                               const ZaraGanttHeaderCell& /*cell*/,
                                               const CString& /*strText*/, BOOL /*bHighlighted*/)
{
}

COLORREF CZaraVisualManager::GetGanttHeaderTextColor(BOOL /*bHighlighted*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::OnFillGanttBar(CZaraGanttChart* /*pChart*/, CDC* /*pDC*/, CRect /*rect*/,
                                        COLORREF /*clrFill*/, double /*dProgress*/)
{
    return FALSE;
}

COLORREF CZaraVisualManager::OnFillBreadcrumbBackground(CDC* /*pDC*/, CZaraBreadcrumb* /*pControl*/,
                                                        CRect /*rect*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnFillBreadcrumbItem(CDC* /*pDC*/, CZaraBreadcrumb* /*pControl*/,
                                              ZaraBreadcrumbItem* /*pItem*/, CRect /*rect*/, UINT /*uState*/,
                                              COLORREF /*clr*/)
{
}

int CZaraVisualManager::OnDrawBreadcrumbItemText(CDC* /*pDC*/, CZaraBreadcrumb* /*pControl*/,
                                                 ZaraBreadcrumbItem* /*pItem*/, CRect /*rect*/,
                                                 UINT /*uState*/, COLORREF /*clr*/)
{
    return 0;
}

void CZaraVisualManager::OnFillBreadcrumbArrow(CDC* /*pDC*/, CZaraBreadcrumb* /*pControl*/,
                                               ZaraBreadcrumbItem* /*pItem*/, CRect /*rect*/, UINT /*uState*/,
                                               COLORREF /*clr*/)
{
}

void CZaraVisualManager::OnDrawBreadcrumbArrow(CDC* /*pDC*/, CZaraBreadcrumb* /*pControl*/,
                                               ZaraBreadcrumbItem* /*pItem*/, CRect /*rect*/, UINT /*uState*/,
                                               COLORREF /*clr*/)
{
}

void CZaraVisualManager::OnFillBreadcrumbOverflowButton(CDC* /*pDC*/, CZaraBreadcrumb* /*pControl*/,
                                                        CRect /*rect*/, UINT /*uState*/, COLORREF /*clr*/)
{
}

void CZaraVisualManager::OnDrawBreadcrumbOverflowGlyph(CDC* /*pDC*/, CZaraBreadcrumb* /*pControl*/,
                                                       CRect /*rect*/, UINT /*uState*/, COLORREF /*clr*/)
{
}
