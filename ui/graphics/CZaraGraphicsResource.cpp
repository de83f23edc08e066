/*
 * Ties a lazily made drawing resource to the manager that holds its native objects. The link runs
 * both ways: the resource stores the manager and, unless keep-alive, is added to its list, so a
 * change of manager leaves the old list before the new pointer is stored.
 */
#include "CZaraGraphicsResource.h"

#include "CZaraGraphicsManager.h"

IMPLEMENT_DYNAMIC(CZaraGraphicsResource, CObject)

CZaraGraphicsResource::CZaraGraphicsResource()
    : m_pHandle(NULL), m_pManager(NULL), m_pHandle2(NULL), m_pHandle3(NULL), m_bKeepAlive(FALSE)
{
}

CZaraGraphicsResource::~CZaraGraphicsResource()
{
    // Derived destructors free the native objects; a manager must not keep
    // a pointer to a resource that is gone, whatever happened before.
    if (m_pManager != NULL)
        m_pManager->RemoveResource(this);
}

void CZaraGraphicsResource::SetHandles(CZaraGraphicsManager* pManager, LPVOID pHandle,
                                       LPVOID pHandle2, LPVOID pHandle3)
{
    // One level is followed: a parent's own parent is not looked up.
    if (pManager != NULL && pManager->GetParentManager() != NULL)
        pManager = pManager->GetParentManager();

    if (m_pManager != NULL && m_pManager != pManager)
        m_pManager->RemoveResource(this);

    m_pManager = pManager;
    m_pHandle = pHandle;
    m_pHandle2 = pHandle2;
    m_pHandle3 = pHandle3;

    if (m_pManager != NULL && !m_bKeepAlive)
        m_pManager->AddResource(this);
}

void CZaraGraphicsResource::RestoreManagerLink(CZaraGraphicsManager* pManager)
{
    m_pManager = pManager;
    if (pManager != NULL && !m_bKeepAlive)
        pManager->AddResource(this);
}
