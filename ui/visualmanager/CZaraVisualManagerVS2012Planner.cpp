// The Visual Studio 2012 look of the planner views: captions and bars in
// the face colour, the accent for the selected day, one-pixel lines in the
// shadow colour.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraGlobalData.h"
#include "ZaraLookQueries.h"

void CZaraVisualManagerVS2012::PreparePlannerBackground(BOOL bToday, BOOL bSelected)
{
    // Kept for the day cell being filled next (the base clears both).
    m_bPlannerBackItemToday = bToday;
    m_bPlannerBackItemSelected = bSelected;
}

COLORREF CZaraVisualManagerVS2012::GetPlannerSelectionBorderColor(CZaraPlannerView* pView)
{
    return IsColorMode() ? s_clrAccent : CZaraVisualManager2003::GetPlannerSelectionBorderColor(pView);
}

COLORREF CZaraVisualManagerVS2012::GetPlannerSeparatorColor(CZaraPlannerView* pView)
{
    return IsColorMode() ? m_clrPlannerSelection : CZaraVisualManager2003::GetPlannerSeparatorColor(pView);
}

void CZaraVisualManagerVS2012::OnFillPlannerHeader(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bToday,
                                                   CZaraAppointment* pApp, BOOL bBackColor)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager2003::OnFillPlannerHeader(pDC, pView, rect, bToday, pApp, bBackColor);
        return;
    }
    if (m_bPlannerBackItemSelected)
        pDC->FillRect(rect, &m_brAccent);
    else
        CZaraVisualManager2003::OnFillPlannerHeader(pDC, pView, rect, bToday, pApp, bBackColor);
    if (m_bPlannerBackItemToday && !zara::look::IsPlannerView(pView, zara::PlannerViewDay))
        pDC->Draw3dRect(rect, m_clrTodayBorder, m_clrTodayBorder);
}

COLORREF CZaraVisualManagerVS2012::OnFillPlannerTimeBar(CDC* pDC, CZaraPlannerView* pView, CRect rect,
                                                        COLORREF* pclrLine)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManager::OnFillPlannerTimeBar(pDC, pView, rect, pclrLine);
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    if (pclrLine != nullptr)
        *pclrLine = m_clrPlannerSelection;
    return g_globalData.m_clrBarText;
}

void CZaraVisualManagerVS2012::OnFillPlannerCaptionBar(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnFillPlannerCaptionBar(pDC, pView, rect);
        return;
    }
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
}

void CZaraVisualManagerVS2012::OnFillPlannerTimeLine(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnFillPlannerTimeLine(pDC, pView, rect);
        return;
    }
    rect.bottom--;
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    CPen pen(PS_SOLID, 1, m_clrPlannerSelection);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(rect.left, rect.bottom);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->SelectObject(pOldPen);
}

void CZaraVisualManagerVS2012::OnDrawPlannerHeader(CDC* pDC, CZaraPlannerView* pView, CRect rect,
                                                   const CString& strText, int nAlign, BOOL bToday, COLORREF clrText)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnDrawPlannerHeader(pDC, pView, rect, strText, nAlign, bToday, clrText);
        return;
    }
    // No highlight box behind today's text: the header's fill shows the day.
    rect.DeflateRect(2, 0);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(strText, rect, (UINT)nAlign | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(clrOld);
}

void CZaraVisualManagerVS2012::OnDrawPlannerDayCaptionBorder(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnDrawPlannerDayCaptionBorder(pDC, pView, rect);
        return;
    }
    if (zara::look::IsPlannerView(pView, zara::PlannerViewMonth))
        pDC->FillSolidRect(rect.right - 1, rect.top - 2, 1, rect.Height() + 4, m_clrPlannerSelection);
}
