/*
 * Declares a storage that is itself made of storages, held in a map from resource id to a
 * heap-allocated XResource. The current id steers the calls that name no appointment, and the two
 * templates are the shared way to walk the map, ForEachStorage being built on ForEachResource.
 */
#pragma once
#include "CZaraAppointmentBaseMultiStorage.h"
#include "afxtempl.h"

// One storage per resource id (non-zero, chosen by the application), each
// with the application's description of the resource. An appointment with
// resource id 0 belongs to the current resource.
class CZaraAppointmentMultiStorage : public CZaraAppointmentBaseMultiStorage {
    DECLARE_DYNCREATE(CZaraAppointmentMultiStorage)
public:
    // Starts without resources, so Add returns FALSE until AddResource has been called.
    CZaraAppointmentMultiStorage();
    ~CZaraAppointmentMultiStorage() override;
    // A copy would share the XResource pointers, and both destructors would delete them.
    CZaraAppointmentMultiStorage(const CZaraAppointmentMultiStorage&) = delete;
    CZaraAppointmentMultiStorage& operator=(const CZaraAppointmentMultiStorage&) = delete;

    BOOL Add(CZaraAppointment* pApp) override;
    BOOL Update(CZaraAppointment* pApp, const COleDateTime& dtOld, BOOL bForceAdd) override;
    BOOL Remove(CZaraAppointment* pApp) override;
    BOOL RemoveAll() override;
    void Query(AppointmentArray& arResult, const COleDateTime& from, const COleDateTime& to) override;
    void QueryAll(AppointmentArray& arResult) override;
    BOOL IsEmpty() const override;
    CZaraAppointment* GetRecurrence(DWORD dwID) const override;

    BOOL AddResource(UINT nID, CZaraAppointmentBaseStorage* pStorage, CZaraAppointmentResourceInfo* pInfo,
                     BOOL bAutoDelete) override;
    // Deletes the entry, and with bAutoDelete also its storage, so pointers from GetStorage become
    // invalid.
    BOOL RemoveResource(UINT nID) override;
    CZaraAppointmentBaseStorage* GetStorage(UINT nID) const override;
    int GetResourceCount() const override;
    void GetResourceIDs(CArray<UINT, UINT>& arIDs) const override;
    CZaraAppointmentResourceInfo* GetResourceInfo(UINT nID) const override;
    BOOL SetCurrentResourceID(UINT nID) override;
    UINT GetCurrentResourceID() const override { return m_nCurrentID; }

private:
    // The map owns these entries; whether an entry owns its two objects depends on m_bAutoDelete.
    struct XResource {
        XResource(CZaraAppointmentBaseStorage* pStorage, CZaraAppointmentResourceInfo* pInfo, BOOL bAutoDelete);
        ~XResource();
        XResource(const XResource&) = delete;
        XResource& operator=(const XResource&) = delete;

        CZaraAppointmentBaseStorage* m_pStorage;
        // May be null, as AddResource does not insist on it.
        CZaraAppointmentResourceInfo* m_pInfo;
        BOOL m_bAutoDelete;
    };

    // In map order.
    template <class F>
    void ForEachResource(F f) const
    {
        for (POSITION pos = m_mapResources.GetStartPosition(); pos != nullptr;) {
            UINT nID = 0;
            XResource* pResource = nullptr;
            // Moves pos on before f runs, so f may delete the resource object, but it must not add
            // or remove map entries.
            m_mapResources.GetNextAssoc(pos, nID, pResource);
            f(nID, pResource);
        }
    }
    template <class F>
    void ForEachStorage(F f) const
    {
        // Capturing f by reference is enough, as the walk ends before this call returns.
        ForEachResource([&f](UINT, XResource* pResource) { f(pResource->m_pStorage); });
    }
    // The storage of the appointment's resource, or of the current one.
    CZaraAppointmentBaseStorage* StorageOf(const CZaraAppointment* pApp) const;

    CMap<UINT, UINT, XResource*, XResource*> m_mapResources;
    // 0 means that no resource is chosen, as at the start or after the current one was removed.
    UINT m_nCurrentID = 0;
};
