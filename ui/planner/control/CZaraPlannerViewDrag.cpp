// Planner data dragged over a view: the copies that a drop would add,
// shown where the mouse is.
#include "CZaraPlannerView.h"

#include "CZaraAppointment.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraPlannerManagerCtrl.h"
#include "ZaraPlannerDates.h"

// Turns the data object held over the view into preview appointments. OnDragOver drives it: when
// the drop effect or captureDate changes, the old preview is emptied, the data is read and, for
// the control's own drag, shifted, then stored and queried into dragAppointments for the view's
// date range. EmptyDragStorage also creates dragStorage on first use, so it must run before
// ShowDragAppointments, which uses the pointer unchecked.
void CZaraPlannerView::EmptyDragStorage()
{
    if (dragStorage == nullptr)
        dragStorage = static_cast<CZaraAppointmentBaseStorage*>(RUNTIME_CLASS(CZaraAppointmentStorage)->CreateObject());
    else
        dragStorage->RemoveAll();
    dragAppointments.RemoveAll();
}

// Returns -1 when the object offers no file in the planner format, 0 when reading fails and 1 when
// apps was filled. The CFile from GetFileData belongs to the caller, so it is deleted here.
int CZaraPlannerView::ReadDragData(COleDataObject* pDataObject, AppointmentArray& apps, BOOL bShift)
{
    CFile* pFile = pDataObject != nullptr
                       ? pDataObject->GetFileData(static_cast<CLIPFORMAT>(CZaraPlannerManagerCtrl::GetClipboardFormat()))
                       : nullptr;
    if (pFile == nullptr)
        return -1;
    const int nType = planner != nullptr ? planner->GetType() : 0;
    // The control's own drag keeps the times; the distance moved is added.
    const BOOL bOwn = IsDragDrop();
    BOOL bRead = FALSE;
    try {
        bRead = CZaraPlannerManagerCtrl::ReadAppointments(pFile, apps, nType, bOwn ? COleDateTime() : captureDate);
    } catch (CException* e) {
        // Swallowing the exception leaves bRead FALSE, so pFile is still deleted and the result is
        // 0.
        e->Delete();
    }
    delete pFile;
    if (!bRead)
        return 0;
    if (bShift)
        ShiftDragAppointments(apps);
    return 1;
}

void CZaraPlannerView::ShiftDragAppointments(AppointmentArray& apps) const
{
    if (!IsDragDrop())
        return;
    // The span passed on is never negative; direction travels separately. Dragging from 10:00 back
    // to 9:00 gives one hour with bForward FALSE.
    const BOOL bForward = captureStartDate < captureDate;
    CZaraPlannerManagerCtrl::MoveAppointments(apps, bForward ? captureDate - captureStartDate
                                                             : captureStartDate - captureDate,
                                              bForward);
}

void CZaraPlannerView::ShowDragAppointments(const AppointmentArray& apps)
{
    for (INT_PTR i = 0; i < apps.GetSize(); i++) {
        apps[i]->SetSelected(TRUE);
        dragStorage->Add(apps[i]);
    }
    dragStorage->Query(dragAppointments, dateStart, dateEnd);
}

DROPEFFECT CZaraPlannerView::ShowDragAppointments(const AppointmentArray& apps, DWORD dwKeyState, const CPoint& point,
                                                  DROPEFFECT effect, int nNoneChange)
{
    ShowDragAppointments(apps);
    const DROPEFFECT drop = GetDropEffect(dwKeyState, point);
    if (drop == effect)
        return effect;
    if (drop == DROPEFFECT_NONE) {
        EmptyDragStorage();
        dragChanged = nNoneChange;
    }
    return drop;
}

DROPEFFECT CZaraPlannerView::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    DROPEFFECT effect = GetDragOverEffect(dwKeyState, point);
    const BOOL bEffectChanged = effect != GetDragOverResult();
    // Read before captureDate moves, so the last comparison can notice the drag leaving or
    // regaining its start.
    const BOOL bAtStartBefore = IsCaptureAtStart();
    dragChanged = FALSE;
    BOOL bDateChanged = FALSE;
    if (effect != DROPEFFECT_NONE) {
        const COleDateTime d = GetDateFromPoint(point);
        // A zero date keeps the previous captureDate.
        if (!zara::planner::IsZeroDate(d) && d != captureDate) {
            captureDate = d;
            bDateChanged = TRUE;
        }
    }
    if (bEffectChanged || bDateChanged) {
        EmptyDragStorage();
        if (effect == DROPEFFECT_NONE) {
            dragChanged = TRUE;
            return DROPEFFECT_NONE;
        }
        AppointmentArray apps;
        const int nRead = ReadDragData(pDataObject, apps);
        if (nRead < 0)
            return DROPEFFECT_NONE;
        if (nRead > 0) {
            effect = ShowDragAppointments(apps, dwKeyState, point, effect, TRUE);
            if (effect == DROPEFFECT_NONE)
                return DROPEFFECT_NONE;
        }
    }
    dragChanged = bEffectChanged || bDateChanged || IsCaptureAtStart() != bAtStartBefore;
    return effect;
}
