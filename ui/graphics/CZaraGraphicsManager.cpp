/*
 * Keeps track of the graphics resources tied to a manager and of its links to a parent manager and
 * an off-screen image. Resources sit in a list for ordered release and in a map from resource to
 * list position for quick lookup, and both have to change together. The parent and the image are
 * not owned; each is paired with an alive check, and the getters return NULL once the other object
 * is gone.
 */
#include "CZaraGraphicsManager.h"

#include "CZaraGraphicsResource.h"
#include "CZaraImage.h"

IMPLEMENT_DYNAMIC(CZaraGraphicsManager, CObject)

CZaraGraphicsManager::CZaraGraphicsManager()
    : m_nFeatures(0), m_nType(-1), m_nBlendFill(1), m_dScaleRatio(0.0),
      m_pPrintInfo(NULL), m_bShadow(FALSE), m_ptShadowOffset(2.0, 2.0, 0.0), m_dGlobalOpacity(-1.0), m_lstResources(10),
      m_pOffScreenImage(NULL), m_pParentManager(NULL)
{
}

CZaraGraphicsManager::CZaraGraphicsManager(const CZaraRect& rectOffScreen,
                                           CZaraImage* pImageDest)
    : m_nFeatures(0), m_nType(-1), m_nBlendFill(1), m_dScaleRatio(0.0),
      m_pPrintInfo(NULL), m_bShadow(FALSE), m_ptShadowOffset(2.0, 2.0, 0.0), m_dGlobalOpacity(-1.0), m_lstResources(10),
      m_pOffScreenImage(pImageDest), m_rectOffScreen(rectOffScreen), m_pParentManager(NULL)
{
    // The check is taken from the image's lifeline while the image surely exists; without an image
    // it stays empty and GetOffScreenImage returns NULL.
    if (pImageDest != NULL)
        m_pOffScreenImageAlive.reset(new CZaraAliveCheck(pImageDest->GetLifeline()));
}

CZaraImage* CZaraGraphicsManager::GetOffScreenImage() const
{
    return m_pOffScreenImageAlive != NULL && m_pOffScreenImageAlive->IsAlive() ? m_pOffScreenImage : NULL;
}

void CZaraGraphicsManager::DetachOffScreenImage()
{
    m_pOffScreenImage = NULL;
    m_pOffScreenImageAlive.reset();
}

CZaraGraphicsManager* CZaraGraphicsManager::GetParentManager() const
{
    return m_pParentAlive != NULL && m_pParentAlive->IsAlive() ? m_pParentManager : NULL;
}

void CZaraGraphicsManager::SetParentManager(CZaraGraphicsManager* pParent)
{
    m_pParentManager = pParent;
    // Replaces the check together with the pointer, so the answer always concerns the current
    // parent. Passing NULL removes the link.
    m_pParentAlive.reset(pParent != NULL ? new CZaraAliveCheck(pParent->m_lifeline) : NULL);
}

CZaraGraphicsManager::~CZaraGraphicsManager()
{
    // The back end has released its resources already; any left over (a
    // back end that did not) must not keep a pointer to this manager. Their
    // native objects cannot be freed here any more.
    m_mapResourcePositions.clear();
    while (!m_lstResources.IsEmpty()) {
        CZaraGraphicsResource* pResource = m_lstResources.RemoveHead();
        // A resource that now belongs to another manager is left untouched.
        if (pResource != NULL && pResource->GetGraphicsManager() == this)
            pResource->SetHandles(NULL, NULL, NULL, NULL);
    }
}

void CZaraGraphicsManager::ReleaseResources(BOOL bDetach)
{
    // A resource's Destroy changes the list: work from a snapshot.
    CArray<CZaraGraphicsResource*, CZaraGraphicsResource*> arResources;
    arResources.SetSize(0, m_lstResources.GetCount());
    POSITION pos = m_lstResources.GetHeadPosition();
    while (pos != NULL)
        arResources.Add(m_lstResources.GetNext(pos));
    // Emptied before the loop, so a Destroy that calls back into RemoveResource finds no entry and
    // returns, and no list position is used while the list is changing.
    m_lstResources.RemoveAll();
    m_mapResourcePositions.clear();

    for (INT_PTR i = 0; i < arResources.GetSize(); ++i) {
        CZaraGraphicsResource* pResource = arResources[i];
        if (pResource != NULL && pResource->GetGraphicsManager() == this)
            pResource->Destroy(bDetach);
    }
    // Drops whatever was registered again while the resources were being destroyed.
    m_lstResources.RemoveAll();
    m_mapResourcePositions.clear();
}

// Climbs until a manager has no living parent; a manager without one is its own root.
const CZaraGraphicsManager* CZaraGraphicsManager::GetRoot() const
{
    const CZaraGraphicsManager* pRoot = this;
    while (pRoot->GetParentManager() != NULL)
        pRoot = pRoot->GetParentManager();
    return pRoot;
}

// A resource without a manager counts as own, and so does one from any manager under the same
// root, such as two children of one parent.
BOOL CZaraGraphicsManager::IsOwnResource(const CZaraGraphicsResource& resource) const
{
    const CZaraGraphicsManager* pOwner = resource.GetGraphicsManager();
    return pOwner == NULL || pOwner->GetRoot() == GetRoot();
}

void CZaraGraphicsManager::DetachResource(CZaraGraphicsResource* pResource)
{
    // A keep-alive resource stays registered, so ReleaseResources still reaches it later.
    if (pResource == NULL || pResource->IsKeepAlive())
        return;
    RemoveResource(pResource);
}

BOOL CZaraGraphicsManager::HasResource(const CZaraGraphicsResource* pResource) const
{
    return m_mapResourcePositions.count(const_cast<CZaraGraphicsResource*>(pResource)) != 0;
}

void CZaraGraphicsManager::AddResource(CZaraGraphicsResource* pResource)
{
    // Adding the same resource twice keeps its first position. The stored POSITION stays valid
    // while other entries come and go, since the list is linked.
    if (m_mapResourcePositions.count(pResource) == 0)
        m_mapResourcePositions[pResource] = m_lstResources.AddTail(pResource);
}

void CZaraGraphicsManager::RemoveResource(CZaraGraphicsResource* pResource)
{
    const auto it = m_mapResourcePositions.find(pResource);
    if (it == m_mapResourcePositions.end())
        return;
    // The stored position spares a search through the list; the map entry goes with it, or it
    // would refer to a removed node.
    m_lstResources.RemoveAt(it->second);
    m_mapResourcePositions.erase(it);
}
