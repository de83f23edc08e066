#pragma once
// Base of the drawing resources (brush, stroke style, text format, image,
// geometry): a device-independent description whose native objects are made
// lazily by the graphics manager that first draws with it. The resource
// records that manager and up to three native handles, and sits in the
// manager's resource list so that the manager can free them when it goes.

#include "afx.h"

#include "CZaraLifeline.h"

class CZaraGraphicsManager;

class CZaraGraphicsResource : public CObject {
    DECLARE_DYNAMIC(CZaraGraphicsResource)

public:
    CZaraGraphicsResource();
    ~CZaraGraphicsResource() override;

    CZaraGraphicsResource(const CZaraGraphicsResource&) = delete;
    CZaraGraphicsResource& operator=(const CZaraGraphicsResource&) = delete;

    // TRUE while there is no native object.
    virtual BOOL IsNull() const { return m_pHandle == NULL; }
    // Frees the native objects through the recorded manager; bDetach takes
    // the resource out of the manager's list first.
    virtual void Destroy(BOOL bDetach = TRUE) = 0;

    // Called by the managers when they create or free native objects. An
    // off-screen manager's parent is recorded instead of it.
    void SetHandles(CZaraGraphicsManager* pManager, LPVOID pHandle, LPVOID pHandle2 = NULL,
                    LPVOID pHandle3 = NULL);

    LPVOID GetHandle() const { return m_pHandle; }
    LPVOID GetHandle2() const { return m_pHandle2; }
    LPVOID GetHandle3() const { return m_pHandle3; }
    CZaraGraphicsManager* GetGraphicsManager() const { return m_pManager; }

    // A keep-alive resource never enters a manager's resource list.
    void SetKeepAlive(BOOL bKeepAlive) { m_bKeepAlive = bKeepAlive; }
    BOOL IsKeepAlive() const { return m_bKeepAlive; }
    // Tells an off-screen manager drawing into this image that it is gone.
    CZaraLifeline& GetLifeline() const { return m_lifeline; }

protected:
    // After a manager's Destroy operation for this resource: the native
    // objects are gone, but the resource still knows pManager so that the
    // next change or drawing reaches it. It stays in the manager's list, so
    // the link is cleared when the manager is destroyed first.
    void RestoreManagerLink(CZaraGraphicsManager* pManager);

    LPVOID m_pHandle;
    CZaraGraphicsManager* m_pManager;
    LPVOID m_pHandle2;
    LPVOID m_pHandle3;
    BOOL m_bKeepAlive;

private:
    mutable CZaraLifeline m_lifeline;
};
