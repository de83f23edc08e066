#pragma once
#include "CZaraAppointmentBaseStorage.h"

class CZaraAppointmentResourceInfo;

// A storage that keeps one storage per resource and routes each operation
// to the appointment's resource, the current one, or all of them.
class CZaraAppointmentBaseMultiStorage : public CZaraAppointmentBaseStorage {
    DECLARE_DYNAMIC(CZaraAppointmentBaseMultiStorage)
public:
    virtual BOOL AddResource(UINT nID, CZaraAppointmentBaseStorage* pStorage, CZaraAppointmentResourceInfo* pInfo,
                             BOOL bAutoDelete) = 0;
    virtual BOOL RemoveResource(UINT nID) = 0;
    virtual CZaraAppointmentBaseStorage* GetStorage(UINT nID) const = 0;
    virtual int GetResourceCount() const = 0;
    virtual void GetResourceIDs(CArray<UINT, UINT>& arIDs) const = 0;
    virtual CZaraAppointmentResourceInfo* GetResourceInfo(UINT nID) const = 0;
    // 0: no current resource, every operation on all of them.
    virtual BOOL SetCurrentResourceID(UINT nID) = 0;
    virtual UINT GetCurrentResourceID() const = 0;
};
