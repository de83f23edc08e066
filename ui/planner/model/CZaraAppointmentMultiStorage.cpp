/*
 * Sends storage calls on to the storage of a resource. Add, Update and Remove go by the
 * appointment's own resource id and fall back to the current one. RemoveAll and the queries act on
 * the current resource, or go through every resource when the current id is 0. AddResource has to
 * come first, since without a matching resource there is nowhere to file an appointment.
 */
#include "CZaraAppointmentMultiStorage.h"

#include "CZaraAppointment.h"
#include "CZaraAppointmentResourceInfo.h"

IMPLEMENT_DYNCREATE(CZaraAppointmentMultiStorage, CZaraAppointmentBaseMultiStorage)

namespace {

// The map allocates its entries in blocks of this size; it does not limit the number of resources.
const int kResourceBlockSize = 10;

}  // namespace

CZaraAppointmentMultiStorage::XResource::XResource(CZaraAppointmentBaseStorage* pStorage,
                                                   CZaraAppointmentResourceInfo* pInfo, BOOL bAutoDelete)
    : m_pStorage(pStorage), m_pInfo(pInfo), m_bAutoDelete(bAutoDelete)
{
}

// One flag decides for both objects. Without it the application keeps the storage and the
// description and must delete them itself.
CZaraAppointmentMultiStorage::XResource::~XResource()
{
    if (m_bAutoDelete) {
        delete m_pStorage;
        delete m_pInfo;
    }
}

CZaraAppointmentMultiStorage::CZaraAppointmentMultiStorage() : m_mapResources(kResourceBlockSize) {}

CZaraAppointmentMultiStorage::~CZaraAppointmentMultiStorage()
{
    // The map holds plain pointers, so the entries are deleted first. The walk stays valid because
    // the map itself does not change meanwhile.
    ForEachResource([](UINT, XResource* pResource) { delete pResource; });
    m_mapResources.RemoveAll();
}

BOOL CZaraAppointmentMultiStorage::AddResource(UINT nID, CZaraAppointmentBaseStorage* pStorage,
                                               CZaraAppointmentResourceInfo* pInfo, BOOL bAutoDelete)
{
    XResource* pResource = nullptr;
    // Id 0 is reserved for "no resource". On FALSE nothing has been taken over, so the caller
    // still owns both objects, even with bAutoDelete set. The description may be null.
    if (nID == 0 || pStorage == nullptr || m_mapResources.Lookup(nID, pResource))
        return FALSE;
    m_mapResources.SetAt(nID, new XResource(pStorage, pInfo, bAutoDelete));
    // The first resource becomes current, and so does one added after the map has run empty.
    if (m_mapResources.GetCount() == 1)
        m_nCurrentID = nID;
    return TRUE;
}

BOOL CZaraAppointmentMultiStorage::RemoveResource(UINT nID)
{
    XResource* pResource = nullptr;
    if (!m_mapResources.Lookup(nID, pResource))
        return FALSE;
    m_mapResources.RemoveKey(nID);
    delete pResource;
    // No other resource moves up: with 0 as the current id, the queries cover the remaining
    // resources together.
    if (m_nCurrentID == nID)
        m_nCurrentID = 0;
    return TRUE;
}

// Null for an unknown id and for 0, which is not stored; the callers rely on this to detect a
// missing resource.
CZaraAppointmentBaseStorage* CZaraAppointmentMultiStorage::GetStorage(UINT nID) const
{
    XResource* pResource = nullptr;
    return m_mapResources.Lookup(nID, pResource) ? pResource->m_pStorage : nullptr;
}

CZaraAppointmentResourceInfo* CZaraAppointmentMultiStorage::GetResourceInfo(UINT nID) const
{
    XResource* pResource = nullptr;
    return m_mapResources.Lookup(nID, pResource) ? pResource->m_pInfo : nullptr;
}

int CZaraAppointmentMultiStorage::GetResourceCount() const
{
    return static_cast<int>(m_mapResources.GetCount());
}

void CZaraAppointmentMultiStorage::GetResourceIDs(CArray<UINT, UINT>& arIDs) const
{
    arIDs.RemoveAll();
    // A map has no dependable order, so the ids are sorted. They are widened to UINT_PTR for the
    // shared sort helper; each began as a UINT, so narrowing them again loses nothing.
    CArray<UINT_PTR, UINT_PTR> arValues;
    ForEachResource([&](UINT nID, XResource*) { arValues.Add(nID); });
    zara::planner::SortByPointer(arValues, arValues.GetSize());
    for (INT_PTR i = 0; i < arValues.GetSize(); i++)
        arIDs.Add(static_cast<UINT>(arValues[i]));
}

BOOL CZaraAppointmentMultiStorage::SetCurrentResourceID(UINT nID)
{
    // 0 is accepted and selects all resources. An unknown id is refused and the current one stays.
    if (nID != 0 && GetStorage(nID) == nullptr)
        return FALSE;
    m_nCurrentID = nID;
    return TRUE;
}

// With current id 5, an appointment with id 0 goes to storage 5 and one with id 3 to storage 3. If
// both ids are 0 the result is null.
CZaraAppointmentBaseStorage* CZaraAppointmentMultiStorage::StorageOf(const CZaraAppointment* pApp) const
{
    const UINT nID = pApp->GetResourceID();
    return GetStorage(nID != 0 ? nID : m_nCurrentID);
}

BOOL CZaraAppointmentMultiStorage::Add(CZaraAppointment* pApp)
{
    if (pApp == nullptr)
        return FALSE;
    const UINT nID = pApp->GetResourceID() != 0 ? pApp->GetResourceID() : m_nCurrentID;
    CZaraAppointmentBaseStorage* pStorage = GetStorage(nID);
    if (pStorage == nullptr)
        return FALSE;
    // Written before filing, so that Update and Remove find the same storage later, even after the
    // current resource has changed.
    pApp->SetResourceID(nID);
    return pStorage->Add(pApp);
}

// The storage is found through the present resource id, so that id must not change while the
// appointment is filed.
BOOL CZaraAppointmentMultiStorage::Update(CZaraAppointment* pApp, const COleDateTime& dtOld, BOOL bForceAdd)
{
    CZaraAppointmentBaseStorage* pStorage = pApp != nullptr ? StorageOf(pApp) : nullptr;
    return pStorage != nullptr && pStorage->Update(pApp, dtOld, bForceAdd);
}

BOOL CZaraAppointmentMultiStorage::Remove(CZaraAppointment* pApp)
{
    CZaraAppointmentBaseStorage* pStorage = pApp != nullptr ? StorageOf(pApp) : nullptr;
    return pStorage != nullptr && pStorage->Remove(pApp);
}

// Empties just the current resource when there is one. Across all resources the single results are
// not looked at and the answer is TRUE.
BOOL CZaraAppointmentMultiStorage::RemoveAll()
{
    if (m_nCurrentID != 0) {
        CZaraAppointmentBaseStorage* pStorage = GetStorage(m_nCurrentID);
        return pStorage != nullptr && pStorage->RemoveAll();
    }
    ForEachStorage([](CZaraAppointmentBaseStorage* pStorage) { pStorage->RemoveAll(); });
    return TRUE;
}

void CZaraAppointmentMultiStorage::Query(AppointmentArray& arResult, const COleDateTime& from,
                                         const COleDateTime& to)
{
    if (m_nCurrentID != 0) {
        if (CZaraAppointmentBaseStorage* pStorage = GetStorage(m_nCurrentID))
            pStorage->Query(arResult, from, to);
        return;
    }
    // Each resource's part comes sorted; the whole is not sorted again.
    ForEachStorage([&](CZaraAppointmentBaseStorage* pStorage) {
        // A separate array keeps a storage's work, such as sorting, away from what earlier
        // resources have added.
        AppointmentArray arPart;
        pStorage->Query(arPart, from, to);
        arResult.Append(arPart);
    });
}

void CZaraAppointmentMultiStorage::QueryAll(AppointmentArray& arResult)
{
    if (m_nCurrentID != 0) {
        if (CZaraAppointmentBaseStorage* pStorage = GetStorage(m_nCurrentID))
            pStorage->QueryAll(arResult);
        return;
    }
    ForEachStorage([&](CZaraAppointmentBaseStorage* pStorage) {
        AppointmentArray arPart;
        pStorage->QueryAll(arPart);
        arResult.Append(arPart);
    });
}

BOOL CZaraAppointmentMultiStorage::IsEmpty() const
{
    if (m_nCurrentID != 0) {
        const CZaraAppointmentBaseStorage* pStorage = GetStorage(m_nCurrentID);
        return pStorage != nullptr && pStorage->IsEmpty();
    }
    return m_mapResources.IsEmpty();
}

// Looks in the current resource alone; with current id 0 the result is null.
CZaraAppointment* CZaraAppointmentMultiStorage::GetRecurrence(DWORD dwID) const
{
    const CZaraAppointmentBaseStorage* pStorage = m_nCurrentID != 0 ? GetStorage(m_nCurrentID) : nullptr;
    return pStorage != nullptr ? pStorage->GetRecurrence(dwID) : nullptr;
}
