// The planner control's appointment operations and the owner's say in
// them; the answers an appointment's in-place editor gets from the control.
#include "CZaraPlannerManagerCtrl.h"

#include "CZaraAliveCheck.h"

#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseStorage.h"
#include "CZaraPlannerView.h"
#include "ZaraAppointmentEditHost.h"
#include "ZaraPlannerDates.h"
#include "ZaraQueryOccurrences.h"

namespace {

const LRESULT kRefused = -1;
const LRESULT kRemoveSeries = 1;

LPARAM AsParam(CZaraAppointment* pApp)
{
    return reinterpret_cast<LPARAM>(pApp);
}

CZaraPlannerManagerCtrl* AsPlanner(CWnd* pWnd)
{
    return DYNAMIC_DOWNCAST(CZaraPlannerManagerCtrl, pWnd);
}

BOOL IsPlanner(CWnd* pWnd)
{
    return AsPlanner(pWnd) != nullptr;
}

int RowHeightOf(CWnd* pWnd)
{
    const CZaraPlannerManagerCtrl* pPlanner = AsPlanner(pWnd);
    const CZaraPlannerView* pView = pPlanner != nullptr ? pPlanner->GetCurrentView() : nullptr;
    return pView != nullptr ? pView->rowHeight : 0;
}

BOOL UpdateEdited(CWnd* pWnd, CZaraAppointment* pApp, const COleDateTime& dtOld)
{
    CZaraPlannerManagerCtrl* pPlanner = AsPlanner(pWnd);
    return pPlanner != nullptr && pPlanner->UpdateAppointment(pApp, dtOld, FALSE, FALSE);
}

const zara::planner::AppointmentEditHost kEditHost = {IsPlanner, RowHeightOf, UpdateEdited};
const bool kEditHostRegistered = (zara::planner::SetAppointmentEditHost(&kEditHost), true);

}  // namespace

BOOL CZaraPlannerManagerCtrl::ChangesHeader(const CZaraAppointment* pApp) const
{
    return IsDayStyleType(m_Type) && zara::planner::IsLongAppointment(pApp);
}

BOOL CZaraPlannerManagerCtrl::SetChangeOperation(int nOperation, BOOL bResult)
{
    if (nOperation == m_ChangeOperation)
        return FALSE;
    if (m_ChangeOperation != DARO_PLANNER_CHANGE_OPERATION_NONE) {
        if (nOperation != DARO_PLANNER_CHANGE_OPERATION_NONE)
            return FALSE;
        if (m_bNotifyParent)
            NotifyOwner(DARO_PLANNER_END_CHANGE_OPERATION, static_cast<WPARAM>(m_ChangeOperation), bResult, TRUE);
        m_ChangeOperation = DARO_PLANNER_CHANGE_OPERATION_NONE;
        return FALSE;
    }
    m_ChangeOperation = nOperation;
    BOOL bGranted = TRUE;
    if (m_bNotifyParent) {
        // An owner that closes the planner when asked refuses for it.
        CZaraAliveCheck alive(this);
        bGranted = NotifyOwner(DARO_PLANNER_BEGIN_CHANGE_OPERATION, static_cast<WPARAM>(nOperation), 0) == 0;
        if (alive.IsGone())
            return FALSE;
    }
    if (!bGranted)
        m_ChangeOperation = DARO_PLANNER_CHANGE_OPERATION_NONE;
    return bGranted;
}

BOOL CZaraPlannerManagerCtrl::AddAppointment(CZaraAppointment* pApp, BOOL bQuery, BOOL bRedraw)
{
    if (pApp == nullptr || m_pAppsStorage == nullptr)
        return FALSE;
    // An owner that closes the planner when told refuses the appointment:
    // the caller, finding the planner gone, reads nothing more of it.
    CZaraAliveCheck alive(this);
    if (m_bNotifyParent && (NotifyOwner(DARO_PLANNER_ADD_APPOINTMENT, 0, AsParam(pApp)) == kRefused || alive.IsGone()))
        return FALSE;
    if (pApp->GetResourceID() == 0)
        pApp->SetResourceID(GetCurrentResourceID());
    const BOOL bHeader = ChangesHeader(pApp);
    if (!m_pAppsStorage->Add(pApp))
        return FALSE;
    // The query lets the selection go, told to the owner, which may close
    // the planner: FALSE then, the appointment the storage's.
    if (bQuery && !QueryAppointments())
        return FALSE;
    if (bRedraw && GetSafeHwnd() != nullptr && m_pCurrentView != nullptr) {
        if (bHeader)
            m_pCurrentView->AdjustLayout(FALSE);
        else
            m_pCurrentView->AdjustAppointments();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    if (bQuery)
        UpdateCalendarMarks(nullptr);
    return TRUE;
}

BOOL CZaraPlannerManagerCtrl::UpdateAppointment(CZaraAppointment* pApp, const COleDateTime& dtOld, BOOL bQuery,
                                                BOOL bRedraw)
{
    if (pApp == nullptr || m_pAppsStorage == nullptr)
        return FALSE;
    // As in AddAppointment: an owner that closes the planner refuses.
    CZaraAliveCheck alive(this);
    if (m_bNotifyParent &&
        (NotifyOwner(DARO_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0, AsParam(pApp)) == kRefused || alive.IsGone()))
        return FALSE;
    // Once its series is stored, the storage takes such an occurrence's
    // change as an exception and lets the object go: the query owns it from
    // then on, as it owns those it made, and frees it with them.
    const BOOL bStoredOccurrence = IsStoredQueryOccurrence(pApp);
    if (!m_pAppsStorage->Update(pApp, dtOld, FALSE))
        return FALSE;
    if (bStoredOccurrence && !zara::planner::IsStored(m_pAppsStorage, pApp))
        m_arQueryOccurrences.Add(pApp);
    if (m_bNotifyParent) {
        // An occurrence goes away with the new query.
        const BOOL bOccurrence = pApp->IsRecurrence() && pApp->IsRecurrenceClone();
        NotifyOwner(DARO_PLANNER_UPDATE_APPOINTMENT, 0, bOccurrence && bQuery ? 0 : AsParam(pApp));
        if (alive.IsGone())
            return FALSE;
    }
    if (bQuery) {
        // As in AddAppointment: the owner may close the planner when told.
        if (!QueryAppointments())
            return FALSE;
    } else if (m_pCurrentView != nullptr) {
        zara::planner::SortAppointments(m_arQueryApps, m_arQueryApps.GetSize(), m_pCurrentView->GetSortMode());
        m_pCurrentView->AdjustAppointments();
    }
    if (bRedraw && GetSafeHwnd() != nullptr && m_pCurrentView != nullptr) {
        m_pCurrentView->AdjustAppointments();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    if (m_bNotifyParent)
        NotifyOwner(DARO_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0, TRUE);
    if (bQuery)
        UpdateCalendarMarks(nullptr);
    return TRUE;
}

BOOL CZaraPlannerManagerCtrl::IsStoredQueryOccurrence(const CZaraAppointment* pApp) const
{
    if (!pApp->IsRecurrenceClone())
        return FALSE;
    const auto Holds = [pApp](const AppointmentArray& apps) {
        for (INT_PTR i = 0; i < apps.GetSize(); i++)
            if (apps[i] == pApp)
                return TRUE;
        return FALSE;
    };
    return Holds(m_arQueryApps) && !Holds(m_arQueryOccurrences) && zara::planner::IsStored(m_pAppsStorage, pApp);
}

BOOL CZaraPlannerManagerCtrl::RemoveSelectedAppointments(BOOL bQuery, BOOL bRedraw)
{
    // The owner, asked about one, may close the planner: FALSE then.
    CZaraAliveCheck alive(this);
    enum { LayoutUndecided, LayoutPartial, LayoutFull } layout = LayoutUndecided;
    auto weigh = [&](const CZaraAppointment* pApp) {
        if (layout != LayoutFull)
            layout = ChangesHeader(pApp) ? LayoutFull : LayoutPartial;
    };
    CList<DWORD, DWORD> series;
    // The owner, asked about one, may change the selection: the walk goes
    // over a copy and passes over those no longer selected.
    CArray<CZaraAppointment*, CZaraAppointment*> arSelected;
    for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos != nullptr;)
        arSelected.Add(m_lsSelectedApps.GetNext(pos));
    for (INT_PTR n = 0; n < arSelected.GetSize(); n++) {
        CZaraAppointment* pApp = arSelected[n];
        if (m_lsSelectedApps.Find(pApp) == nullptr)
            continue;
        weigh(pApp);
        const BOOL bOccurrence = pApp->IsRecurrenceClone();
        const DWORD dwID = pApp->GetRecurrenceID();
        LRESULT nAnswer = 0;
        if (m_bNotifyParent && !(bOccurrence && series.Find(dwID) != nullptr)) {
            nAnswer = NotifyOwner(DARO_PLANNER_REMOVE_APPOINTMENT, 0, AsParam(pApp));
            if (alive.IsGone())
                return FALSE;
        }
        if (nAnswer == kRefused)
            continue;
        CZaraAppointment* pRemoved = pApp;
        if (bOccurrence && nAnswer == kRemoveSeries) {
            pRemoved = GetRecurrence(dwID);
            if (pRemoved != nullptr)
                weigh(pRemoved);
            series.AddTail(dwID);
        }
        if (pRemoved == nullptr)
            continue;
        // Taken out of the query first: the storage may delete it.
        for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++) {
            if (m_arQueryApps[i] == pRemoved) {
                m_arQueryApps[i] = nullptr;
                break;
            }
        }
        // The storage may delete it: a later turn must not reach it.
        if (const POSITION posSelected = m_lsSelectedApps.Find(pRemoved))
            m_lsSelectedApps.RemoveAt(posSelected);
        m_pAppsStorage->Remove(pRemoved);
    }
    if (layout != LayoutFull) {
        for (INT_PTR i = 0; i < m_arQueryApps.GetSize() && layout != LayoutFull; i++) {
            const CZaraAppointment* pApp = m_arQueryApps[i];
            if (pApp != nullptr && pApp->IsRecurrenceClone() && series.Find(pApp->GetRecurrenceID()) != nullptr &&
                ChangesHeader(pApp))
                layout = LayoutFull;
        }
    }
    // Those kept (refused, or occurrences of a series gone) leave the
    // selection with their marks.
    for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos != nullptr;)
        m_lsSelectedApps.GetNext(pos)->SetSelected(FALSE);
    m_lsSelectedApps.RemoveAll();
    if (bQuery)
        QueryAppointments();
    if (bRedraw && GetSafeHwnd() != nullptr && m_pCurrentView != nullptr) {
        if (layout == LayoutFull)
            m_pCurrentView->AdjustLayout(FALSE);
        else
            m_pCurrentView->AdjustAppointments();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    if (bQuery)
        UpdateCalendarMarks(nullptr);
    return TRUE;
}

BOOL CZaraPlannerManagerCtrl::RemoveAllAppointments(BOOL bRedraw)
{
    if (m_pAppsStorage == nullptr)
        return FALSE;
    const BOOL bWasEmpty = m_pAppsStorage->IsEmpty();
    ClearQuery();
    if (!m_pAppsStorage->RemoveAll()) {
        // Nothing went: the shown days are queried again, without a word to
        // the owner and keeping the selection.
        if (m_pCurrentView != nullptr) {
            QueryShownDays(m_pCurrentView->dateStart, m_pCurrentView->dateEnd);
            if (GetSafeHwnd() != nullptr) {
                m_pCurrentView->AdjustAppointments();
                if (bRedraw)
                    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            }
        }
        return FALSE;
    }
    m_lsSelectedApps.RemoveAll();
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (m_bNotifyParent && !bWasEmpty) {
        // An owner that closes the planner when told: nothing more is read,
        // and the answer is the one of a planner gone.
        CZaraAliveCheck alive(this);
        NotifyOwner(DARO_PLANNER_REMOVE_ALL_APPOINTMENTS, 0, 0);
        if (alive.IsGone())
            return FALSE;
    }
    UpdateCalendarMarks(nullptr);
    return TRUE;
}

BOOL CZaraPlannerManagerCtrl::EnsureVisible(CZaraAppointment* pApp, BOOL bPartialOK)
{
    BOOL bQueried = FALSE;
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize() && !bQueried; i++)
        bQueried = m_arQueryApps[i] == pApp;
    if (!bQueried || m_pCurrentView == nullptr)
        return FALSE;
    return m_pCurrentView->EnsureVisible(pApp, bPartialOK);
}
