// The default look of the grid, report, property list and planner.

#include "CZaraVisualManager.h"

#include "CZaraGlobalData.h"

void CZaraVisualManager::OnDrawGridSelectionBorder(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bIsOpened*/,
                                                   COLORREF /*clrLine*/)
{
}

void CZaraVisualManager::OnFillPropListDescriptionArea(CDC* /*pDC*/, CZaraPropList* /*pList*/,
                                                       const CRect& /*rect*/, COLORREF& /*clrText*/)
{
}

void CZaraVisualManager::OnFillPropListGroup(CDC* /*pDC*/, CZaraPropList* /*pList*/, const CRect& /*rect*/) {}

COLORREF CZaraVisualManager::OnFillPropListSelectedItem(CDC* /*pDC*/, CZaraPropList* /*pList*/,
                                                        CZaraProp* /*pProp*/, const CRect& /*rect*/,
                                                        BOOL /*bFocused*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetPropListLineColor(CZaraPropList* /*pList*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawPropListExpandBox(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bIsOpened*/,
                                                 BOOL /*bDisabled*/, COLORREF /*clrLine*/)
{
}

void CZaraVisualManager::OnDrawPropListButtonBorder(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bControlBarColors*/,
                                                    BOOL /*bEnabled*/, BOOL /*bPressed*/,
                                                    BOOL /*bHighlighted*/)
{
}

void CZaraVisualManager::OnDrawPropListExpandBoxEx(CDC* /*pDC*/, CZaraPropList* /*pList*/, CRect /*rect*/,
                                                   BOOL /*bIsOpened*/)
{
}

BOOL CZaraVisualManager::OnDrawPropListExpandBoxTheme(CDC* /*pDC*/, CZaraPropList* /*pList*/, CRect /*rect*/)
{
    return FALSE;
}

void CZaraVisualManager::OnDrawPropListCommandsArea(CDC* /*pDC*/, CZaraPropList* /*pList*/, CRect /*rect*/) {}

void CZaraVisualManager::OnFillInactiveCaption(CDC* /*pDC*/, CRect /*rect*/) {}

BOOL CZaraVisualManager::IsPlannerTimeBarOwnerDraw()
{
    return FALSE;
}

void CZaraVisualManager::OnDrawPlannerAppointment(CDC* /*pDC*/, CZaraAppointment* /*pApp*/, CRect /*rect*/,
                                                  BOOL /*bSelected*/, BOOL /*bHighlighted*/)
{
}

void CZaraVisualManager::OnDrawPlannerHeader(CDC* /*pDC*/, CZaraPlannerView* /*pView*/, CRect /*rect*/,
                                             const CString& /*strText*/, int /*nAlign*/, BOOL /*bToday*/,
                                             COLORREF /*clrText*/)
{
}

void CZaraVisualManager::OnFillPlannerHeader(CDC* /*pDC*/, CZaraPlannerView* /*pView*/, CRect /*rect*/,
                                             BOOL /*bToday*/)
{
}

void CZaraVisualManager::GetPlannerAppointmentColors(CZaraPlannerView* /*pView*/, BOOL /*bSelected*/,
                                                     BOOL /*bSimple*/, DWORD /*dwDrawFlags*/,
                                                     COLORREF* /*pclrBack1*/, COLORREF* /*pclrBack2*/,
                                                     COLORREF* /*pclrFrame1*/, COLORREF* /*pclrFrame2*/,
                                                     COLORREF* /*pclrText*/)
{
}

COLORREF CZaraVisualManager::GetPlannerViewBackgroundColor(CZaraPlannerView* /*pView*/, CWnd* /*pPlanner*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetPlannerHourLineColor(CZaraPlannerView* /*pView*/, BOOL /*bWorkingHours*/,
                                                     BOOL /*bHour*/)
{
    return ClrDefault;
}

COLORREF CZaraVisualManager::GetPlannerSelectionColor(CZaraPlannerView* /*pView*/)
{
    return m_clrPlannerSelection;
}

COLORREF CZaraVisualManager::OnFillPlannerTimeBar(CDC* /*pDC*/, CZaraPlannerView* /*pView*/, CRect /*rect*/,
                                                  COLORREF* /*pclrLine*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnFillPlannerWorkingHours(CDC* /*pDC*/, CZaraPlannerView* /*pView*/, CRect /*rect*/)
{
}

void CZaraVisualManager::OnFillPlannerCaptionBar(CDC* /*pDC*/, CZaraPlannerView* /*pView*/, CRect /*rect*/) {}

BOOL CZaraVisualManager::IsPlannerFullDayHeaderOwnerDraw()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsPlannerMonthDayCaptionOwnerDraw()
{
    return TRUE;
}

BOOL CZaraVisualManager::IsPlannerHeaderOwnerDraw()
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetPlannerViewCaptionStyle()
{
    return m_clrPlannerTodayCaption;
}

int CZaraVisualManager::OnFillPlannerDayCaption(CDC* /*pDC*/, CZaraPlannerView* /*pView*/, CRect /*rect*/)
{
    return 0;
}

int CZaraVisualManager::OnDrawPlannerDayCaptionBorder(CDC* /*pDC*/, CZaraPlannerView* /*pView*/,
                                                      CRect /*rect*/)
{
    return 0;
}

void CZaraVisualManager::OnFillPlannerTimeLine(CDC* /*pDC*/, CZaraPlannerView* /*pView*/, CRect /*rect*/) {}

void CZaraVisualManager::OnFillPlannerResourceCaption(CDC* /*pDC*/, CZaraPlannerView* /*pView*/,
                                                      CRect /*rect*/, BOOL /*bFilled*/)
{
}

COLORREF CZaraVisualManager::GetPlannerSelectionBorderColor(CZaraPlannerView* /*pView*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetPlannerSeparatorColor(CZaraPlannerView* /*pView*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::PreparePlannerBackground(BOOL /*bToday*/, BOOL /*bSelected*/) {}

void CZaraVisualManager::SetPlannerContext(void* /*pPlanner*/) {}

void CZaraVisualManager::OnDrawGridSelectionBorderEx(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bIsOpened*/,
                                                     COLORREF /*clrLine*/)
{
}

COLORREF CZaraVisualManager::GetGridTreeLineColor(CZaraGridCtrl* /*pCtrl*/, BOOL /*bSelected*/,
                                                  BOOL /*bPrinting*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnFillGridSelectAllAreaBackground(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/,
                                                           CRect /*rect*/)
{
}

void CZaraVisualManager::OnDrawGridSortArrow(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rectArrow*/) {}

void CZaraVisualManager::OnDrawGridExpandButton(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/,
                                                BOOL /*bIsOpened*/)
{
}

void CZaraVisualManager::OnFillGridGroupByBoxBackground(CDC* /*pDC*/, CRect /*rect*/) {}

void CZaraVisualManager::OnFillGridGroupByBoxTitleBackground(CDC* /*pDC*/, CRect /*rect*/) {}

COLORREF CZaraVisualManager::GetGridGroupByBoxLineColor() const
{
    return g_globalData.m_clrBarText;
}

void CZaraVisualManager::OnDrawGridGroupByBoxItemBorder(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/,
                                                        CRect /*rect*/)
{
}

COLORREF CZaraVisualManager::GetGridLeftOffsetColor(CZaraGridCtrl* /*pCtrl*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetGridItemsBackgroundColor(CZaraGridCtrl* /*pCtrl*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::OnFillGridGroupRowBackground(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/,
                                                          CRect /*rect*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetGridGroupRowTextColor(CZaraGridCtrl* /*pCtrl*/, BOOL /*bSelected*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::IsGridGroupUnderline() const
{
    return TRUE;
}

void CZaraVisualManager::OnDrawGridGroupUnderline(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/) {}

COLORREF CZaraVisualManager::OnFillGridRowBackground(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/,
                                                     BOOL /*bSelected*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::OnFillGridItem(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/,
                                            BOOL /*bSelected*/, BOOL /*bActiveItem*/, BOOL /*bSortedColumn*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawGridItemFocusRect(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/,
                                                 BOOL /*bFocused*/)
{
}

void CZaraVisualManager::OnDrawGridDataBarBorder(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/) {}

BOOL CZaraVisualManager::OnFillGridCaptionRow(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/)
{
    return FALSE;
}

void CZaraVisualManager::OnDrawGridItemColorBox(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/) {}

void CZaraVisualManager::GetGridDataBarColors(CZaraGridCtrl* /*pCtrl*/, COLORREF& /*clr1*/,
                                              COLORREF& /*clr2*/, COLORREF& /*clrBorder*/)
{
}

COLORREF CZaraVisualManager::GetGridHorzLineColor(CZaraGridCtrl* /*pCtrl*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetGridVertLineColor(CZaraGridCtrl* /*pCtrl*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::OnSetGridColorTheme(CZaraGridCtrl* /*pCtrl*/, ZaraGridColorData& /*theme*/)
{
    return TRUE;
}

void CZaraVisualManager::OnDrawGridColumnChooserItem(CZaraGridCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/,
                                                     BOOL /*bSelected*/)
{
}

BOOL CZaraVisualManager::IsGridColumnChooserThemed() const
{
    return FALSE;
}

COLORREF CZaraVisualManager::OnFillReportCtrlRowBackground(CZaraReportCtrl* /*pCtrl*/, CDC* /*pDC*/,
                                                           CRect /*rect*/, BOOL /*bSelected*/,
                                                           BOOL /*bGroup*/)
{
    return (COLORREF)-1;
}
