#include "CZaraPlannerPrintDual.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPlannerPrintDay.h"
#include "CZaraPlannerPrintWeek.h"

IMPLEMENT_DYNCREATE(CZaraPlannerPrintDual, CZaraPlannerPrint)

CZaraPlannerPrintDual::CZaraPlannerPrintDual()
{
    m_pDayPage = static_cast<CZaraPlannerPrintDay*>(RUNTIME_CLASS(CZaraPlannerPrintDay)->CreateObject());
    m_pWeekPage = static_cast<CZaraPlannerPrintWeek*>(RUNTIME_CLASS(CZaraPlannerPrintWeek)->CreateObject());
    // Every operation passes to both halves: without them there is no page.
    if (m_pDayPage == nullptr || m_pWeekPage == nullptr) {
        delete m_pDayPage;
        delete m_pWeekPage;
        AfxThrowMemoryException();
    }
}

CZaraPlannerPrintDual::~CZaraPlannerPrintDual()
{
    delete m_pDayPage;
    delete m_pWeekPage;
}

void CZaraPlannerPrintDual::SetDrawOption(BOOL bDraw)
{
    m_pWeekPage->SetDrawOption(bDraw);
}

BOOL CZaraPlannerPrintDual::GetDrawOption() const
{
    return m_pWeekPage->GetDrawOption();
}

void CZaraPlannerPrintDual::SetDrawPageHeader(BOOL bDraw)
{
    CZaraPlannerPrint::SetDrawPageHeader(bDraw);
    m_pDayPage->SetDrawPageHeader(bDraw);
    m_pWeekPage->SetDrawPageHeader(bDraw);
}

void CZaraPlannerPrintDual::CalculatePageHeaderRect(CDC* /*pDC*/)
{
    m_rectHeader.SetRectEmpty();
}

void CZaraPlannerPrintDual::BeginPrinting(CDC* pDC, CPrintInfo* pInfo, CZaraPlannerManagerCtrl* pPlanner)
{
    if (pPlanner == nullptr || pPlanner->GetSafeHwnd() == nullptr)
        return;
    CZaraPlannerPrint::BeginPrinting(pDC, pInfo, pPlanner);
    // Each half takes its own range and appointments from the planner; the
    // sheet's footer is the only one.
    for (CZaraPlannerPrint* pPage : {static_cast<CZaraPlannerPrint*>(m_pDayPage),
                                     static_cast<CZaraPlannerPrint*>(m_pWeekPage)}) {
        pPage->SetDrawPageFooter(FALSE);
        pPage->BeginPrinting(pDC, pInfo, pPlanner);
    }
}

void CZaraPlannerPrintDual::PrintPage(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pInfo == nullptr)
        return;
    const CRect rectDraw = pInfo->m_rectDraw;
    CZaraPlannerPrint::PrintPage(pDC, pInfo);

    // The halves share the stored appointments; each lays them out again
    // for itself right before it prints.
    pInfo->m_rectDraw = m_rectPage;
    pInfo->m_rectDraw.right = m_rectPage.left + m_rectPage.Width() / 2 - 3 * m_nUnitX;
    m_pDayPage->AdjustAppointments();
    m_pDayPage->PrintPage(pDC, pInfo);

    pInfo->m_rectDraw.left = pInfo->m_rectDraw.right + 6 * m_nUnitX;
    pInfo->m_rectDraw.right = m_rectPage.right;
    m_pWeekPage->AdjustAppointments();
    m_pWeekPage->PrintPage(pDC, pInfo);

    pInfo->m_rectDraw = rectDraw;
}
