#pragma once
// One node of the binary layout tree in which a container manager arranges
// docking panes that share a docked area or a floating frame: a left part
// and a right part, each holding a bar or a child node, divided by a
// slider. Recent-dock records count their references to a node; a node
// that collapses while records may still point at it is marked removed
// and parked in a process-wide list until the process ends.
//
// Layout, sliders and the archive record come with the container manager.

#include <afx.h>

class CWnd;
class CZaraBaseControlBar;
class CZaraBarContainerManager;

class CZaraBarContainer : public CObject {
    DECLARE_DYNAMIC(CZaraBarContainer)
public:
    CZaraBarContainer(CZaraBarContainerManager* pManager = nullptr, CZaraBaseControlBar* pLeftBar = nullptr,
                      CZaraBaseControlBar* pRightBar = nullptr, CWnd* pSlider = nullptr);
    ~CZaraBarContainer() override;

    CZaraBaseControlBar* GetLeftBar() const { return m_pBarLeft; }
    CZaraBaseControlBar* GetRightBar() const { return m_pBarRight; }
    CZaraBarContainer* GetLeftChild() const { return m_pLeftContainer; }
    CZaraBarContainer* GetRightChild() const { return m_pRightContainer; }
    CZaraBarContainer* GetParentContainer() const { return m_pParentContainer; }
    CZaraBarContainerManager* GetManager() const { return m_pContainerManager; }
    CWnd* GetSlider() const { return m_pSlider; }
    int GetPercent() const { return m_nSavedPercent; }

    void SetBar(CZaraBaseControlBar* pBar, BOOL bLeft);
    // Also makes this node the child's parent.
    void SetChild(CZaraBarContainer* pContainer, BOOL bLeft);
    void SetParentContainer(CZaraBarContainer* pParent) { m_pParentContainer = pParent; }

    // ---- reference counting and collapse
    void AddRef() { ++m_dwRefCount; }
    // The new count; below 1 the node collapses when it may.
    int Release();
    int GetRefCount() const { return m_dwRefCount; }
    void CollapseIfEmpty();
    void CollapseEmptyNodes();
    BOOL IsRemoved() const { return m_bDisposed; }
    // One reference less, without collapsing; the new count.
    int DropRef() { return --m_dwRefCount; }
    // pBar (a bar's window) is this node's left bar.
    BOOL IsLeftBar(const CWnd* pBar) const;
    // The topmost node of the tree.
    CZaraBarContainer* GetRoot();

    // The nodes parked so far (for tests and the container manager).
    static const CPtrList& RemovedNodes();

private:
    int OccupantCount() const;
    void Collapse();

    CZaraBaseControlBar* m_pBarLeft;
    CZaraBaseControlBar* m_pBarRight;
    CWnd* m_pSlider;
    CZaraBarContainer* m_pLeftContainer;
    CZaraBarContainer* m_pRightContainer;
    CZaraBarContainer* m_pParentContainer;
    CZaraBarContainerManager* m_pContainerManager;
    int m_nSavedPercent;
    int m_dwRefCount;
    BOOL m_bDisposed;
};
