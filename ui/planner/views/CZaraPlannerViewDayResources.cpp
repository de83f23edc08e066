// The resource rows that the multi-resource and schedule views keep over a
// multi-resource storage.
#include "CZaraPlannerViewDay.h"

#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseMultiStorage.h"
#include "CZaraAppointmentResourceInfo.h"
#include "CZaraPlannerManagerCtrl.h"
#include "ZaraPlannerMessages.h"

// Ties a view's resource rows to a multi-resource storage. GetMultiStorage yields null without a
// planner or for another kind of storage, so a non-null result also proves that planner is set,
// which TakeStorageResource and NameWithResource count on. ReadResources copies the storage's IDs,
// names and working hours into m_arResources and reports whether anything differed.
// FindResourceIndex turns an ID into a row, or -1 when no row has it, and FindRun finds that ID's
// stretch in a list of appointments.
int CZaraPlannerViewDay::FindResourceIndex(UINT nID) const
{
    for (INT_PTR i = 0; i < m_arResources.GetSize(); i++)
        if (m_arResources[i].m_ResourceID == nID)
            return static_cast<int>(i);
    return -1;
}

// Returns a half-open range [nFrom, nTo): resource IDs 1, 2, 2, 3 searched for 2 give 1 and 3.
// Only the first run is found, so the list has to be grouped by resource, and a null entry ends a
// run. An absent ID leaves both ends at the list's size, an empty range.
void CZaraPlannerViewDay::FindRun(const AppointmentArray& apps, UINT nID, INT_PTR& nFrom, INT_PTR& nTo)
{
    nFrom = apps.GetSize();
    for (INT_PTR i = 0; i < apps.GetSize(); i++) {
        if (apps[i] != nullptr && apps[i]->GetResourceID() == nID) {
            nFrom = i;
            break;
        }
    }
    for (nTo = nFrom; nTo < apps.GetSize(); nTo++)
        if (apps[nTo] == nullptr || apps[nTo]->GetResourceID() != nID)
            break;
}

CZaraAppointmentBaseMultiStorage* CZaraPlannerViewDay::GetMultiStorage() const
{
    CZaraAppointmentBaseStorage* pStorage = planner != nullptr ? planner->GetStorage() : nullptr;
    if (pStorage == nullptr || !pStorage->IsKindOf(RUNTIME_CLASS(CZaraAppointmentBaseMultiStorage)))
        return nullptr;
    return static_cast<CZaraAppointmentBaseMultiStorage*>(pStorage);
}

void CZaraPlannerViewDay::TakeStorageResource()
{
    // Whatever this view showed before, a view of one resource has left the
    // storage querying that resource alone since.
    const CZaraAppointmentBaseMultiStorage* pStorage = GetMultiStorage();
    const UINT nID = pStorage != nullptr ? pStorage->GetCurrentResourceID() : 0;
    // An ID of 0 counts as no resource and leaves the planner's current one alone.
    if (nID != 0)
        planner->SetCurrentResourceID(nID, FALSE);
}

BOOL CZaraPlannerViewDay::ReadResources(const CZaraAppointmentBaseMultiStorage& storage)
{
    CArray<UINT, UINT> arIDs;
    storage.GetResourceIDs(arIDs);
    // Compared before SetSize, which makes the two counts equal and would hide a dropped row.
    BOOL bChanged = arIDs.GetSize() != m_arResources.GetSize();
    m_arResources.SetSize(arIDs.GetSize());
    auto take = [&bChanged](auto& field, const auto& value) {
        if (field != value) {
            field = value;
            bChanged = TRUE;
        }
    };
    for (INT_PTR i = 0; i < arIDs.GetSize(); i++) {
        XResource& resource = m_arResources[i];
        take(resource.m_ResourceID, arIDs[i]);
        if (const CZaraAppointmentResourceInfo* pInfo = storage.GetResourceInfo(arIDs[i])) {
            take(resource.m_strDescription, pInfo->GetResourceName());
            take(resource.m_dtWorkStart, pInfo->GetWorkStart());
            take(resource.m_dtWorkEnd, pInfo->GetWorkEnd());
        }
    }
    return bChanged;
}

BOOL CZaraPlannerViewDay::ChangeCurrentResource(UINT& nCurrent, UINT nID, BOOL bRedraw, BOOL bNotify)
{
    if (nID == nCurrent)
        return FALSE;
    // Stored before the redraw and the message, which both run before this method returns:
    // painting and the parent's handler can then find the new ID, which the message itself does
    // not carry.
    nCurrent = nID;
    const BOOL bWindow = HasPlannerWindow();
    if (bRedraw && bWindow)
        planner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // To the parent itself, not to another notification target.
    if (bNotify && bWindow && planner->IsNotifyParent()) {
        if (CWnd* pParent = planner->GetParent())
            pParent->SendMessage(DARO_PLANNER_RESOURCEID_CHANGED, 0, 0);
    }
    return TRUE;
}

CString CZaraPlannerViewDay::NameWithResource(const CString& strView) const
{
    const CZaraAppointmentBaseMultiStorage* pStorage = GetMultiStorage();
    const CZaraAppointmentResourceInfo* pInfo =
        pStorage != nullptr ? pStorage->GetResourceInfo(planner->GetCurrentResourceID()) : nullptr;
    if (pInfo == nullptr || pInfo->GetResourceName().IsEmpty())
        return strView;
    return pInfo->GetResourceName() + L". " + strView;
}
