#include "CZaraBarContainer.h"

#include "CZaraBaseControlBar.h"

#include <afxwin.h>

IMPLEMENT_DYNAMIC(CZaraBarContainer, CObject)

namespace bar_container_impl {

// Parked nodes live until the process ends: recent-dock records may still
// point at them.
struct RemovedNodeList {
    CPtrList nodes;
    ~RemovedNodeList()
    {
        while (!nodes.IsEmpty())
            delete static_cast<CZaraBarContainer*>(nodes.RemoveHead());
    }
};

RemovedNodeList& Removed()
{
    static RemovedNodeList s_list;
    return s_list;
}

}  // namespace bar_container_impl

CZaraBarContainer::CZaraBarContainer(CZaraBarContainerManager* pManager, CZaraBaseControlBar* pLeftBar,
                                     CZaraBaseControlBar* pRightBar, CWnd* pSlider)
    : m_pBarLeft(pLeftBar), m_pBarRight(pRightBar), m_pSlider(pSlider), m_pLeftContainer(nullptr),
      m_pRightContainer(nullptr), m_pParentContainer(nullptr), m_pContainerManager(pManager),
      m_nSavedPercent(50), m_dwRefCount(0), m_bDisposed(FALSE)
{
}

CZaraBarContainer::~CZaraBarContainer()
{
    m_bDisposed = TRUE;
    delete m_pLeftContainer;
    delete m_pRightContainer;
    m_pLeftContainer = m_pRightContainer = nullptr;
}

const CPtrList& CZaraBarContainer::RemovedNodes()
{
    return bar_container_impl::Removed().nodes;
}

void CZaraBarContainer::SetBar(CZaraBaseControlBar* pBar, BOOL bLeft)
{
    (bLeft ? m_pBarLeft : m_pBarRight) = pBar;
}

void CZaraBarContainer::SetChild(CZaraBarContainer* pContainer, BOOL bLeft)
{
    (bLeft ? m_pLeftContainer : m_pRightContainer) = pContainer;
    if (pContainer != nullptr)
        pContainer->m_pParentContainer = this;
}

BOOL CZaraBarContainer::IsLeftBar(const CWnd* pBar) const
{
    return pBar != nullptr && static_cast<const CWnd*>(m_pBarLeft) == pBar;
}

CZaraBarContainer* CZaraBarContainer::GetRoot()
{
    CZaraBarContainer* pNode = this;
    while (pNode->m_pParentContainer != nullptr)
        pNode = pNode->m_pParentContainer;
    return pNode;
}

int CZaraBarContainer::Release()
{
    --m_dwRefCount;
    if (m_dwRefCount < 1)
        CollapseIfEmpty();
    return m_dwRefCount;
}

int CZaraBarContainer::OccupantCount() const
{
    return (m_pBarLeft != nullptr) + (m_pBarRight != nullptr) + (m_pLeftContainer != nullptr) +
           (m_pRightContainer != nullptr);
}

void CZaraBarContainer::CollapseIfEmpty()
{
    if (m_bDisposed || OccupantCount() > 1 || m_dwRefCount >= 1)
        return;
    // The root and its direct children stay; the container manager looks
    // after its tree then.
    if (m_pParentContainer == nullptr || m_pParentContainer->m_pParentContainer == nullptr)
        return;
    Collapse();
}

void CZaraBarContainer::Collapse()
{
    CZaraBarContainer* pParent = m_pParentContainer;
    const BOOL bLeftSide = pParent->m_pLeftContainer == this;
    (bLeftSide ? pParent->m_pLeftContainer : pParent->m_pRightContainer) = nullptr;
    if (m_pBarLeft != nullptr || m_pBarRight != nullptr) {
        pParent->SetBar(m_pBarLeft != nullptr ? m_pBarLeft : m_pBarRight, bLeftSide);
    } else if (m_pLeftContainer != nullptr || m_pRightContainer != nullptr) {
        pParent->SetChild(m_pLeftContainer != nullptr ? m_pLeftContainer : m_pRightContainer, bLeftSide);
    }
    m_pBarLeft = m_pBarRight = nullptr;
    m_pLeftContainer = m_pRightContainer = nullptr;
    if (m_pSlider != nullptr && m_pSlider->GetSafeHwnd() != nullptr)
        m_pSlider->DestroyWindow();
    m_pSlider = nullptr;
    m_pParentContainer = nullptr;
    m_bDisposed = TRUE;
    bar_container_impl::Removed().nodes.AddTail(this);
}

void CZaraBarContainer::CollapseEmptyNodes()
{
    if (m_pLeftContainer != nullptr)
        m_pLeftContainer->CollapseEmptyNodes();
    if (m_pRightContainer != nullptr)
        m_pRightContainer->CollapseEmptyNodes();
    // The root's direct children are skipped.
    if (m_pParentContainer == nullptr || m_pParentContainer->m_pParentContainer != nullptr)
        CollapseIfEmpty();
}
