// Dragging appointments out of the planner and dropping planner data on
// it: the feedback while dragging, the drop moved by the distance dragged
// or to the point, and the drop at a date.
#include "CZaraPlannerManagerCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraAppointment.h"
#include "CZaraPlannerView.h"
#include "ZaraPlannerDates.h"
#include "ZaraCalendarPlannerLink.h"
#include "ZaraPlannerMessages.h"

namespace {

// Runs an OLE drag of the selected appointments from start to end, and takes planner data dropped
// on a view or on a calendar day. BeginDrag writes the selection to a data source and waits in the
// drag loop; a drop on the same planner arrives in OnDrop or DropAtDate inside that loop, where
// m_bDragDrop marks the data as its own. Both drops ask the owner, read the appointments, take
// away the originals of an own move, add the new ones, then requery and report. Appointments read
// from the data belong to the drop until AddAppointment accepts them. Owner notices may destroy
// the planner, which is why alive checks are made before them and asked afterwards.
const UINT kDragBuffer = 4096;

// The answer of a drop whose planner went: the appointments read and not
// yet handed over go with it.
BOOL DropGone(const zara::planner::AppointmentArray& apps, INT_PTR nFirst)
{
    // nFirst is the first appointment not yet handed over: 0 before the adding loop, i + 1 once
    // number i has gone to AddDroppedAppointment, which settles that one's ownership itself.
    for (INT_PTR i = nFirst; i < apps.GetSize(); i++)
        delete apps[i];
    return FALSE;
}

// Compares whole values, so no effect, a link, or a copy combined with the scroll bit does not
// count as taken.
BOOL IsDropEffectTaken(DROPEFFECT effect)
{
    return effect == DROPEFFECT_COPY || effect == DROPEFFECT_MOVE;
}

BOOL HasTimeOfDay(const COleDateTime& t)
{
    return t.GetHour() != 0 || t.GetMinute() != 0 || t.GetSecond() != 0;
}

// A calendar with a planner attached hands it the data dropped on a day.
BOOL CalendarAcceptsData(CWnd* pPlanner, COleDataObject* pDataObject)
{
    // The downcast gives null for a null window or one of another class, so such a window takes no
    // data.
    return DYNAMIC_DOWNCAST(CZaraPlannerManagerCtrl, pPlanner) != nullptr &&
           CZaraPlannerManagerCtrl::IsPlannerDataAvailable(pDataObject);
}

BOOL CalendarDropOnDay(CWnd* pPlanner, COleDataObject* pDataObject, DROPEFFECT dropEffect, const COleDateTime& day)
{
    auto* pCtrl = DYNAMIC_DOWNCAST(CZaraPlannerManagerCtrl, pPlanner);
    return pCtrl != nullptr && CZaraPlannerManagerCtrl::IsPlannerDataAvailable(pDataObject) &&
           pCtrl->DropAtDate(pDataObject, dropEffect, day);
}

// The constructor runs during static initialization and fills in the two hooks, through which a
// calendar reaches the planner without naming its class.
struct CalendarLinkRegistration {
    CalendarLinkRegistration()
    {
        zara::CalendarPlanner().pfnAcceptsData = CalendarAcceptsData;
        zara::CalendarPlanner().pfnDropOnDay = CalendarDropOnDay;
    }
} s_calendarLinkRegistration;

}  // namespace

// The default loop blocks until OLE reports the drop or the cancel. As a static pointer it is
// shared by all planners, and replacing it replaces the loop for each of them.
CZaraPlannerManagerCtrl::DragLoop CZaraPlannerManagerCtrl::s_pfnDragLoop =
    [](COleDataSource* pSource, DWORD dwEffects, COleDropSource* pDropSource) {
        return pSource->DoDragDrop(dwEffects, nullptr, pDropSource);
    };

BOOL CZaraPlannerManagerCtrl::IsPlannerDataAvailable(COleDataObject* pDataObject)
{
    return pDataObject != nullptr && GetClipboardFormat() != 0 &&
           pDataObject->IsDataAvailable(static_cast<CLIPFORMAT>(GetClipboardFormat()));
}

BOOL CZaraPlannerManagerCtrl::BeginDrag()
{
    // The owner hears of the drag before, during (a drop on the planner
    // itself) and after it, and may close the planner in any notice: the
    // drag then answers FALSE and reads nothing more.
    CZaraAliveCheck alive(this);
    // The owner is asked last, so a press that has not passed the drag threshold sends no notice.
    // The answer tells the caller whether the planner still exists, not whether a drag took place.
    if (m_pCurrentView == nullptr || m_bDragDrop || !IsDragThresholdPassed() ||
        !SetChangeOperation(DARO_PLANNER_CHANGE_OPERATION_DRAG, FALSE))
        return alive.IsAlive();
    // The data source is reference-counted, so every way out below gives up this reference with
    // InternalRelease and none uses delete.
    auto* pSource = new COleDataSource;
    try {
        CSharedFile file(GMEM_MOVEABLE, kDragBuffer);
        // Set before the loop starts, because the drop handlers read this flag to recognise their
        // own data. It stays FALSE when nothing selected is copyable, and then no drag begins.
        m_bDragDrop = WriteSelectedAppointments(&file);
        if (m_bDragDrop)
            pSource->CacheGlobalData(static_cast<CLIPFORMAT>(GetClipboardFormat()), file.Detach());
    } catch (CException* e) {
        e->Delete();
        m_bDragDrop = FALSE;
    }
    if (!m_bDragDrop) {
        pSource->InternalRelease();
        // The drag operation was already opened above, so it has to be closed even though nothing
        // was dragged.
        SetChangeOperation(DARO_PLANNER_CHANGE_OPERATION_NONE, FALSE);
        return TRUE;
    }
    if (!StopCapture()) {
        pSource->InternalRelease();
        return FALSE;
    }
    m_pCurrentView->StartCapture();
    m_dragEffect = DROPEFFECT_NONE;
    m_DropSource.Reset();
    // A read-only planner offers no move, since a move would remove its originals.
    const DWORD dwEffects = m_bReadOnly ? DROPEFFECT_COPY | DROPEFFECT_SCROLL
                                        : DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL;
    const DROPEFFECT result = s_pfnDragLoop(pSource, dwEffects, &m_DropSource);
    // From here to the end the drop may already have run and the owner may have closed the
    // planner; only the local data source may be touched until this test has passed.
    if (alive.IsGone()) {
        pSource->InternalRelease();
        return FALSE;
    }
    const BOOL bDropped = IsDropEffectTaken(result);
    m_pCurrentView->StopCapture();
    if (alive.IsGone()) {
        pSource->InternalRelease();
        return FALSE;
    }
    StopDragDrop();
    // Moved to another window: the originals go.
    const BOOL bRemoved = result == DROPEFFECT_MOVE && !m_lsSelectedApps.IsEmpty();
    // A drop on this planner empties the selection itself, so a move that still finds selected
    // appointments ended in another window.
    if (bRemoved && !RemoveSelectedAppointments(FALSE, FALSE)) {
        pSource->InternalRelease();
        return FALSE;
    }
    m_pCurrentView->ClearDragStorage();
    if (bRemoved) {
        if (!ClearAppointmentSelection(FALSE)) {
            pSource->InternalRelease();
            return FALSE;
        }
        QueryAppointments();
        AdjustLayout(TRUE);
        UpdateCalendarMarks(nullptr);
    } else if (m_bRelayoutAfterDrag && !bDropped) {
        // OnDrop sets this flag when the owner refuses an own drop, leaving the new layout to be
        // made here after the drag has ended.
        m_bRelayoutAfterDrag = FALSE;
        AdjustLayout(TRUE);
    }
    if (m_bNotifyParent && bDropped) {
        // The owner receives the final effect, copy or move, as the WPARAM.
        NotifyOwner(DARO_PLANNER_DRAG_APPOINTMENTS, static_cast<WPARAM>(result), 0);
        if (alive.IsGone()) {
            pSource->InternalRelease();
            return FALSE;
        }
    }
    SetChangeOperation(DARO_PLANNER_CHANGE_OPERATION_NONE, bDropped);
    if (m_bNotifyParent)
        NotifyOwner(DARO_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0, TRUE);
    pSource->InternalRelease();
    return TRUE;
}

LRESULT CZaraPlannerManagerCtrl::SendMessageToOwner(UINT nMessage, CZaraAppointment* pApp)
{
    // The owner's answer is passed back. For the notice sent before an update, a nonzero answer
    // means refusal.
    return NotifyOwner(nMessage, 0, reinterpret_cast<LPARAM>(pApp));
}

DROPEFFECT CZaraPlannerManagerCtrl::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CZaraPlannerManagerCtrl::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (m_bReadOnly || m_pCurrentView == nullptr)
        return DROPEFFECT_NONE;
    const DROPEFFECT effect = m_pCurrentView->OnDragOver(pDataObject, dwKeyState, point);
    // Despite its type this holds more than two values: 1 asks only for the appointments to be
    // placed again, other values lead to a full layout. During an own drag 0 means nothing changed
    // and the last effect is repeated; with data from outside, 0 still goes on to the full layout.
    const BOOL nChanged = m_pCurrentView->dragChanged;
    if (m_bDragDrop && nChanged == 0)
        return m_dragEffect;
    m_dragEffect = effect;
    if (nChanged == 1)
        m_pCurrentView->AdjustAppointments();
    else
        m_pCurrentView->AdjustLayout(FALSE);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return m_dragEffect;
}

void CZaraPlannerManagerCtrl::OnDragLeave()
{
    m_dragEffect = DROPEFFECT_NONE;
    // Without preview appointments in the view there is nothing to take back, so the redraw is
    // spared.
    if (m_pCurrentView == nullptr || m_pCurrentView->dragAppointments.IsEmpty())
        return;
    m_pCurrentView->ClearDragStorage();
    m_pCurrentView->AdjustAppointments();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

DROPEFFECT CZaraPlannerManagerCtrl::OnDragScroll(DWORD dwKeyState, CPoint point)
{
    return m_pCurrentView != nullptr ? m_pCurrentView->OnDragScroll(dwKeyState, point) : DROPEFFECT_NONE;
}

void CZaraPlannerManagerCtrl::GetDragScrollRect(CRect& rect)
{
    // Without a view the rectangle is empty.
    rect = m_pCurrentView != nullptr ? m_pCurrentView->GetRect() : CRect();
}

BOOL CZaraPlannerManagerCtrl::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    return m_pCurrentView != nullptr && m_pCurrentView->OnScroll(nScrollCode, nPos, bDoScroll);
}

BOOL CZaraPlannerManagerCtrl::BeginDropOperation(BOOL bOwn)
{
    // Inside the control's own drag the drop asks and reports directly.
    if (!bOwn)
        return SetChangeOperation(DARO_PLANNER_CHANGE_OPERATION_DROP, FALSE);
    // BeginDrag's operation is still open at this point, so the drop is announced by a message of
    // its own and does not go through SetChangeOperation. The owner grants it by answering 0, and
    // a planner that does not notify grants it by itself.
    return !m_bNotifyParent ||
           NotifyOwner(DARO_PLANNER_BEGIN_CHANGE_OPERATION, DARO_PLANNER_CHANGE_OPERATION_DROP, 0) == 0;
}

BOOL CZaraPlannerManagerCtrl::EndDropOperation(BOOL bOwn, BOOL bResult)
{
    // Inside the control's own drag the end is told at once: an owner that
    // closes the planner then leaves nothing to read, and the drop answers
    // "not dropped" as for a planner gone.
    CZaraAliveCheck alive(this);
    if (!bOwn)
        SetChangeOperation(DARO_PLANNER_CHANGE_OPERATION_NONE, bResult);
    else if (m_bNotifyParent)
        NotifyOwner(DARO_PLANNER_END_CHANGE_OPERATION, DARO_PLANNER_CHANGE_OPERATION_DROP, bResult);
    if (alive.IsGone())
        return FALSE;
    // The drop date is valid only during a drop. It is cleared after the alive test, because it is
    // a member.
    m_dtDrop = COleDateTime();
    return bResult;
}

BOOL CZaraPlannerManagerCtrl::ReadDroppedAppointments(COleDataObject* pDataObject, AppointmentArray& apps, int nType,
                                                      const COleDateTime& date)
{
    // GetFileData creates a file object that belongs to the caller, hence the delete below.
    CFile* pFile = pDataObject != nullptr ? pDataObject->GetFileData(static_cast<CLIPFORMAT>(GetClipboardFormat()))
                                          : nullptr;
    if (pFile == nullptr)
        return FALSE;
    BOOL bRead = FALSE;
    try {
        // A zero date leaves the appointments at their stored times; any other date shifts them so
        // that the earliest lands there.
        bRead = ReadAppointments(pFile, apps, nType, date);
    } catch (CException* e) {
        e->Delete();
        bRead = FALSE;
    }
    delete pFile;
    return bRead;
}

BOOL CZaraPlannerManagerCtrl::TakeOwnDragOriginals(BOOL bMove, BOOL bByResource, UINT nResource)
{
    // Selected occurrences stay: their series is not removed with them.
    // The owner hears of each and may close the planner: FALSE then.
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++) {
        // With bByResource only occurrences of nResource are deselected. One from another resource
        // stays selected and is removed by a move, which matches OnDrop turning its dropped copy
        // into a plain appointment.
        CZaraAppointment* pApp = m_arQueryApps[i];
        if (pApp != nullptr && pApp->IsSelected() && pApp->IsRecurrenceClone() &&
            (!bByResource || pApp->GetResourceID() == nResource) && !SelectAppointment(pApp, FALSE, FALSE))
            return FALSE;
    }
    return !bMove || RemoveSelectedAppointments(FALSE, FALSE);
}

BOOL CZaraPlannerManagerCtrl::AddDroppedAppointment(CZaraAppointment* pApp, BOOL bAsk)
{
    // A moved appointment the owner refuses to update stays unannounced.
    // An appointment the owner or the storage refuses to take is the
    // drop's to delete, as is one whose planner the owner deleted.
    CZaraAliveCheck alive(this);
    const LRESULT nRefused = bAsk ? SendMessageToOwner(DARO_PLANNER_BEFORE_UPDATE_APPOINTMENT, pApp) : 0;
    if (alive.IsGone()) {
        delete pApp;
        return FALSE;
    }
    if (nRefused != 0) {
        // Only an own move asks, so a plain appointment's original is already removed and the
        // dropped one must still be added or it would be lost. An occurrence can be deleted,
        // because its series was left in place.
        if (pApp->IsRecurrenceClone() || !AddAppointment(pApp, FALSE, FALSE))
            delete pApp;
        return FALSE;
    }
    const BOOL bClone = pApp->IsRecurrenceClone();
    // TRUE is answered even when the storage does not take the appointment and it is deleted. The
    // caller must therefore not use pApp after this method, whatever the answer.
    if (!AddAppointment(pApp, FALSE, FALSE))
        delete pApp;
    else if (bAsk)
        SendMessageToOwner(DARO_PLANNER_UPDATE_APPOINTMENT, bClone ? nullptr : pApp);
    return TRUE;
}

BOOL CZaraPlannerManagerCtrl::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    CZaraPlannerView* pView = m_pCurrentView;
    if (pView == nullptr || !IsDropEffectTaken(dropEffect) ||
        (dropEffect == DROPEFFECT_MOVE && pView->IsCaptureAtStart()) || m_bReadOnly)
        return FALSE;
    // Kept from the view before the owner is asked, so the date is available while the notice is
    // handled.
    m_dtDrop = pView->captureDate;
    const BOOL bOwn = m_bDragDrop;
    // The owner hears of the drop and may delete the planner in any notice:
    // the drop then answers "not dropped" and reads nothing more.
    CZaraAliveCheck alive(this);
    const BOOL bGranted = BeginDropOperation(bOwn);
    if (alive.IsGone())
        return FALSE;
    if (!bGranted) {
        // A refused own drop leaves the layout to BeginDrag, which is still waiting in its loop;
        // for data from outside no such caller exists, so it is done at once.
        m_dtDrop = COleDateTime();
        if (bOwn)
            m_bRelayoutAfterDrag = TRUE;
        else
            AdjustLayout(TRUE);
        return FALSE;
    }
    pView->ClearDragStorage();
    AppointmentArray apps;
    // Own data is read unshifted and moved further down by the distance dragged: grabbed at 9:00
    // and dropped at 11:00, a 9:15 appointment goes to 11:15. Data from outside is shifted while
    // being read, towards the date under the point.
    if (!ReadDroppedAppointments(pDataObject, apps, m_Type, bOwn ? COleDateTime() : pView->GetDateFromPoint(point)))
        return EndDropOperation(bOwn, FALSE);
    UINT nResource = pView->GetResourceFromPoint(point);
    const UINT nOldResource = pView->GetCurrentResourceID();

    const BOOL bDayStyle = m_Type == DARO_PLANNER_TYPE_DAY || m_Type == DARO_PLANNER_TYPE_WORK_WEEK ||
                           m_Type == DARO_PLANNER_TYPE_MULTI;
    const int nArea = pView->HitTestArea(point);
    const BOOL bToHeader = bDayStyle && (nArea == CZaraPlannerView::HitHeader ||
                                         nArea == CZaraPlannerView::HitAllDayArea ||
                                         nArea == CZaraPlannerView::HitResourceCaption);
    const BOOL bScheduleCaptions = m_Type == DARO_PLANNER_TYPE_SCHEDULE && nArea == CZaraPlannerView::HitResourceCaption;
    if (m_Type == DARO_PLANNER_TYPE_SCHEDULE && !bScheduleCaptions && HasTimeOfDay(m_dtDrop)) {
        for (INT_PTR i = 0; i < apps.GetSize(); i++) {
            if (apps[i]->IsAllDay()) {
                apps[i]->SetAllDay(FALSE);
                // The finish gains a day so that the last day stays covered: an all-day
                // appointment from 5 May to 5 May becomes one from midnight on 5 May to midnight
                // on 6 May.
                apps[i]->SetInterval(apps[i]->GetStart(), apps[i]->GetFinish() + COleDateTimeSpan(1, 0, 0, 0));
            }
        }
    }
    if (bOwn && !bScheduleCaptions) {
        // MoveAppointments takes a distance and a direction, so the earlier date is subtracted
        // from the later one. A drop on the schedule's resource captions skips this and changes
        // the resource but not the dates.
        const BOOL bForward = pView->captureStartDate < m_dtDrop;
        MoveAppointments(apps, bForward ? m_dtDrop - pView->captureStartDate : pView->captureStartDate - m_dtDrop,
                         bForward);
    }
    const BOOL bOwnMove = bOwn && dropEffect == DROPEFFECT_MOVE;
    // Remembered because the flag is switched off during an own move; it is restored once the
    // planner has been queried and laid out again.
    const BOOL bNotify = m_bNotifyParent;
    // The originals moved come back without ADD messages.
    if (bOwnMove)
        m_bNotifyParent = FALSE;
    if (bOwn && !TakeOwnDragOriginals(bOwnMove, TRUE, nResource))
        return DropGone(apps, 0);
    // These start as the present selection and are replaced only by a successful add, so with
    // several appointments the last one added decides.
    COleDateTime s0 = GetSelectionStart();
    COleDateTime s1 = GetSelectionEnd();
    for (INT_PTR i = 0; i < apps.GetSize(); i++) {
        CZaraAppointment* pApp = apps[i];
        // An occurrence remains one only when moved within its own resource. Copied, or moved to
        // another resource, it is cut from its series.
        if (pApp->IsRecurrenceClone() && (!bOwnMove || pApp->GetResourceID() != nResource))
            pApp->RemoveRecurrence();
        pApp->SetResourceID(nResource);
        if (bDayStyle) {
            const BOOL bLong = pApp->IsAllDay() || pApp->IsLongerThanDay();
            // In the day-style views the target decides the kind: a timed appointment dropped on
            // the header area becomes all-day, and an all-day or longer one dropped among the
            // hours becomes timed. Both then start and finish at the drop date.
            if (!bLong && bToHeader) {
                pApp->SetAllDay(TRUE);
                pApp->SetInterval(m_dtDrop, m_dtDrop);
            } else if (bLong && !bToHeader) {
                pApp->SetAllDay(FALSE);
                pApp->SetInterval(m_dtDrop, m_dtDrop);
            }
        }
        // The selection goes where the appointment was offered, even when
        // the owner or the storage does not take it.
        const COleDateTime start = pApp->GetStart();
        const COleDateTime finish = pApp->GetFinish();
        // Start and finish are copied before this call because it may delete the appointment.
        const BOOL bAdded = AddDroppedAppointment(pApp, bOwnMove && bNotify);
        if (alive.IsGone())
            return DropGone(apps, i + 1);
        if (bAdded) {
            s0 = start;
            s1 = finish;
        }
    }
    if (bDayStyle || m_Type == DARO_PLANNER_TYPE_SCHEDULE) {
        if (s1 == s0)
            s1 += pView->GetMinimumSpan();
        // The selection's end is its last second: 9:00 to 10:00 is selected as 9:00:00 to 9:59:59.
        // An appointment without length is first given the view's minimum span, so with 30 minutes
        // it ends at 9:29:59.
        s1 -= COleDateTimeSpan(0, 0, 0, 1);
    } else {
        s0 = zara::planner::DateOnly(s0);
        s1 = zara::planner::DateOnly(s1);
    }
    // If the view does not accept the resource, the old number is put back, and the comparison
    // further down then sends no resource notice.
    if (!pView->SetCurrentResourceID(nResource, FALSE, FALSE))
        nResource = nOldResource;
    pView->SetSelection(s0, s1, FALSE);
    ClearAppointmentSelection(FALSE);
    if (alive.IsGone())
        return FALSE;
    QueryAppointments();
    AdjustLayout(TRUE);
    UpdateCalendarMarks(nullptr);
    // Restored before the summary notices, which would otherwise be skipped after an own move.
    m_bNotifyParent = bNotify;
    if (m_bNotifyParent) {
        NotifyOwner(DARO_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0, TRUE);
        NotifyOwner(DARO_PLANNER_DROP_APPOINTMENTS, 0, 0);
        if (alive.IsGone())
            return FALSE;
        if (nResource != nOldResource)
            NotifyOwner(DARO_PLANNER_RESOURCEID_CHANGED, 0, 0);
        if (alive.IsGone())
            return FALSE;
    }
    return EndDropOperation(bOwn, TRUE);
}

BOOL CZaraPlannerManagerCtrl::DropAtDate(COleDataObject* pDataObject, DROPEFFECT dropEffect, const COleDateTime& date)
{
    CZaraPlannerView* pView = m_pCurrentView;
    if (pView == nullptr || !IsDropEffectTaken(dropEffect) || m_bReadOnly)
        return FALSE;
    m_dtDrop = date;
    const BOOL bOwn = m_bDragDrop;
    // As in OnDrop: a notice may delete the planner.
    CZaraAliveCheck alive(this);
    const BOOL bGranted = BeginDropOperation(bOwn);
    if (alive.IsGone())
        return FALSE;
    if (!bGranted) {
        m_dtDrop = COleDateTime();
        return FALSE;
    }
    pView->ClearDragStorage();
    // The week type passed below makes the reader measure from the earliest appointment's day:
    // with the earliest at 14:30 on 3 May and a drop on 10 May, all move 7 days and it lands at
    // 14:30 on 10 May.
    AppointmentArray apps;
    // Moved by whole days: the earliest keeps its time of day.
    if (!ReadDroppedAppointments(pDataObject, apps, DARO_PLANNER_TYPE_WEEK, date))
        return EndDropOperation(bOwn, FALSE);
    const BOOL bOwnMove = bOwn && dropEffect == DROPEFFECT_MOVE;
    const BOOL bNotify = m_bNotifyParent;
    if (bOwnMove)
        m_bNotifyParent = FALSE;
    // A calendar day names no resource, so selected occurrences of all resources are deselected
    // and the dropped appointments keep the resource they carry.
    if (bOwn && !TakeOwnDragOriginals(bOwnMove, FALSE, 0))
        return DropGone(apps, 0);
    for (INT_PTR i = 0; i < apps.GetSize(); i++) {
        // An own move keeps the occurrence tied to its series; a copy or data from outside becomes
        // a plain appointment.
        if (apps[i]->IsRecurrenceClone() && !bOwnMove)
            apps[i]->RemoveRecurrence();
        AddDroppedAppointment(apps[i], bOwnMove && bNotify);
        if (alive.IsGone())
            return DropGone(apps, i + 1);
    }
    ClearAppointmentSelection(FALSE);
    if (alive.IsGone())
        return FALSE;
    QueryAppointments();
    // Brings the planner to the day dropped on, before the layout and the calendar marks are
    // renewed.
    SetDate(date, FALSE);
    if (m_pCurrentView != nullptr)
        m_pCurrentView->AdjustLayout(TRUE);
    UpdateCalendarMarks(nullptr);
    m_bNotifyParent = bNotify;
    if (m_bNotifyParent) {
        NotifyOwner(DARO_PLANNER_UPDATED_ALL_APPOINTMENTS, 0, 0);
        if (alive.IsGone())
            return FALSE;
        NotifyOwner(DARO_PLANNER_DROP_APPOINTMENTS, 0, 0);
        if (alive.IsGone())
            return FALSE;
    }
    return EndDropOperation(bOwn, TRUE);
}
