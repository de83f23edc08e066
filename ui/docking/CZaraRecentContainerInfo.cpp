/*
 * Remembers a pane's place in a container tree and keeps the reference counts of the nodes it
 * points to. StoreDockInfo records a new place, SetInfo copies one with counting, and the
 * assignment copies the bare pointers. Two node slots exist, one for the pane itself and one for
 * its tabbed bar, and storing a place fills one of them at most.
 */
#include "CZaraRecentContainerInfo.h"

#include "CZaraBarContainer.h"

#include <afxwin.h>

IMPLEMENT_DYNAMIC(CZaraRecentContainerInfo, CObject)

int (*CZaraRecentContainerInfo::s_pfnLastPercent)(CWnd* pBar) = nullptr;

CZaraRecentContainerInfo::CZaraRecentContainerInfo()
    : m_pRecentBarContainer(nullptr), m_rectDockedRect(0, 0, 30, 30), m_nRecentPercent(50),
      m_bIsRecentLeftBar(TRUE), m_pRecentContainerOfTabWnd(nullptr)
{
}

CZaraRecentContainerInfo::~CZaraRecentContainerInfo() {}

void CZaraRecentContainerInfo::Hold(CZaraBarContainer*& rpHeld, CZaraBarContainer* pNew)
{
    // The new node gains its reference before the old one loses its own, so passing the node
    // already held cannot drop its count to zero in between.
    if (pNew != nullptr)
        pNew->AddRef();
    if (rpHeld != nullptr && !rpHeld->IsRemoved())
        rpHeld->Release();
    rpHeld = pNew;
}

void CZaraRecentContainerInfo::Forget(CZaraBarContainer*& rpHeld)
{
    // Collapsing starts at the root because an unreferenced node may leave parents above it empty
    // too.
    if (rpHeld != nullptr && !rpHeld->IsRemoved() && rpHeld->DropRef() <= 0)
        rpHeld->GetRoot()->CollapseEmptyNodes();
    rpHeld = nullptr;
}

void CZaraRecentContainerInfo::CopyIds(const CZaraRecentContainerInfo& src)
{
    // Without this test a self-copy would empty the list before reading it.
    if (this == &src)
        return;
    m_lstRecentListOfBars.RemoveAll();
    POSITION pos = src.m_lstRecentListOfBars.GetHeadPosition();
    while (pos != nullptr)
        m_lstRecentListOfBars.AddTail(src.m_lstRecentListOfBars.GetNext(pos));
}

void CZaraRecentContainerInfo::StoreDockInfo(CZaraBarContainer* pRecentContainer, CWnd* pBar, CWnd* pTabbedBar)
{
    try {
        CWnd* pSubject = pTabbedBar != nullptr ? pTabbedBar : pBar;
        if (pRecentContainer != nullptr) {
            // Taken before the Forget calls below: a node stored again with a count of 1 goes to 2
            // and back to 1, and so is not collapsed.
            pRecentContainer->AddRef();
            m_bIsRecentLeftBar = pRecentContainer->IsLeftBar(pSubject);
        }
        Forget(m_pRecentBarContainer);
        Forget(m_pRecentContainerOfTabWnd);
        // This is in screen coordinates; CZaraRecentDockInfo converts it to the client area of the
        // frame or dock site afterwards.
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
            pBar->GetWindowRect(m_rectDockedRect);
        (pTabbedBar != nullptr ? m_pRecentContainerOfTabWnd : m_pRecentBarContainer) = pRecentContainer;
        if (s_pfnLastPercent != nullptr && pSubject != nullptr)
            m_nRecentPercent = s_pfnLastPercent(pSubject);
    } catch (...) {
    }
}

void CZaraRecentContainerInfo::SetInfo(CZaraRecentContainerInfo& srcInfo)
{
    Hold(m_pRecentBarContainer, srcInfo.m_pRecentBarContainer);
    m_rectDockedRect = srcInfo.m_rectDockedRect;
    m_nRecentPercent = srcInfo.m_nRecentPercent;
    Hold(m_pRecentContainerOfTabWnd, srcInfo.m_pRecentContainerOfTabWnd);
    CopyIds(srcInfo);
}

CZaraRecentContainerInfo& CZaraRecentContainerInfo::operator=(const CZaraRecentContainerInfo& src)
{
    m_pRecentBarContainer = src.m_pRecentBarContainer;
    m_pRecentContainerOfTabWnd = src.m_pRecentContainerOfTabWnd;
    m_rectDockedRect = src.m_rectDockedRect;
    m_nRecentPercent = src.m_nRecentPercent;
    m_bIsRecentLeftBar = src.m_bIsRecentLeftBar;
    CopyIds(src);
    return *this;
}
