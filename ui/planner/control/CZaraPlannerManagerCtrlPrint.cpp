// The planner control's printing: the choice of the print object and the
// steps of a job.
#include "CZaraAppointmentBaseMultiStorage.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPlannerPrint.h"
#include "CZaraPlannerPrintDay.h"
#include "CZaraPlannerPrintDual.h"
#include "CZaraPlannerPrintMonth.h"
#include "CZaraPlannerPrintWeek.h"
#include "CZaraPlannerView.h"

// Picks a print class for a job and drives one print object, m_pPrinter, through it. A class given
// by the caller wins if it derives from CZaraPlannerPrint; otherwise the planner type decides, and
// day types use the single day class only for a view of one day. OnPreparePrinting() creates the
// object, OnBeginPrinting() does so only if it is missing, OnPrint() uses it for each page and
// OnEndPrinting() deletes it.
void CZaraPlannerManagerCtrl::CreatePrinter(CRuntimeClass* pClass)
{
    if (pClass != nullptr && !pClass->IsDerivedFrom(RUNTIME_CLASS(CZaraPlannerPrint)))
        pClass = nullptr;
    if (pClass == nullptr) {
        switch (m_Type) {
        case DARO_PLANNER_TYPE_DAY:
        case DARO_PLANNER_TYPE_MULTI:
        case DARO_PLANNER_TYPE_SCHEDULE:
            pClass = m_pCurrentView != nullptr && m_pCurrentView->GetViewDuration() == 1
                         ? RUNTIME_CLASS(CZaraPlannerPrintDay)
                         : RUNTIME_CLASS(CZaraPlannerPrintDual);
            break;
        case DARO_PLANNER_TYPE_WORK_WEEK:
        case DARO_PLANNER_TYPE_WEEK:
        case DARO_PLANNER_TYPE_FULL_WEEK:
            pClass = RUNTIME_CLASS(CZaraPlannerPrintWeek);
            break;
        case DARO_PLANNER_TYPE_MONTH:
            pClass = RUNTIME_CLASS(CZaraPlannerPrintMonth);
            break;
        default:
            return;
        }
    }
    CObject* pObject = pClass->CreateObject();
    if (pObject == nullptr)
        return;
    // The old object goes only once its replacement exists, so a failed creation leaves it in
    // place.
    delete m_pPrinter;
    m_pPrinter = static_cast<CZaraPlannerPrint*>(pObject);
}

void CZaraPlannerManagerCtrl::OnPreparePrinting(CPrintInfo* pInfo, CRuntimeClass* pPrinterClass)
{
    CreatePrinter(pPrinterClass);
    if (m_pPrinter != nullptr)
        m_pPrinter->PreparePrinting(pInfo);
}

void CZaraPlannerManagerCtrl::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CRuntimeClass* pPrinterClass)
{
    if (m_pPrinter == nullptr)
        CreatePrinter(pPrinterClass);
    if (m_pPrinter == nullptr)
        return;
    // The job prints the appointments of the resource the planner shows.
    CZaraAppointmentBaseMultiStorage* pMulti =
        m_bMultiResourceStorage ? static_cast<CZaraAppointmentBaseMultiStorage*>(m_pAppsStorage) : nullptr;
    // The storage's current resource is switched for BeginPrinting() alone and put back
    // afterwards, so the storage keeps its own choice.
    const UINT nOldResource = pMulti != nullptr ? pMulti->GetCurrentResourceID() : 0;
    if (pMulti != nullptr)
        pMulti->SetCurrentResourceID(GetCurrentResourceID());
    m_pPrinter->BeginPrinting(pDC, pInfo, this);
    if (pMulti != nullptr)
        pMulti->SetCurrentResourceID(nOldResource);
}

void CZaraPlannerManagerCtrl::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_pPrinter != nullptr)
        m_pPrinter->PrintPage(pDC, pInfo);
}

void CZaraPlannerManagerCtrl::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
    // Clearing the pointer makes the next job choose its print class anew.
    delete m_pPrinter;
    m_pPrinter = nullptr;
    AdjustLayout(TRUE);
}
