#pragma once
// A docking pane's place in a container tree (the default slider's or a
// multi mini frame's): the node that held it, its rectangle, its share and
// side, and the node of the tabbed bar it belonged to. Nodes are counted
// references, taken when a place is stored or set from another and given
// back when the place forgets the node. An assigned copy takes over the
// references of the place it copies (a bar taking over the state of one
// that then goes), so a place that goes gives nothing back.

#include <afx.h>
#include <afxtempl.h>

class CWnd;
class CZaraBarContainer;

class CZaraRecentContainerInfo : public CObject {
    DECLARE_DYNAMIC(CZaraRecentContainerInfo)
public:
    CZaraRecentContainerInfo();
    CZaraRecentContainerInfo(const CZaraRecentContainerInfo& src) = delete;
    ~CZaraRecentContainerInfo() override;

    virtual void StoreDockInfo(CZaraBarContainer* pRecentContainer, CWnd* pBar, CWnd* pTabbedBar = nullptr);
    // Copies with reference counting; keeps this side's left-bar flag.
    virtual void SetInfo(CZaraRecentContainerInfo& srcInfo);
    // Copies every field, the counts left as they are.
    CZaraRecentContainerInfo& operator=(const CZaraRecentContainerInfo& src);

    // How a docking pane's share of its node is read (the panes register it).
    static int (*s_pfnLastPercent)(CWnd* pBar);

    CZaraBarContainer* m_pRecentBarContainer;
    CRect m_rectDockedRect;
    int m_nRecentPercent;
    BOOL m_bIsRecentLeftBar;
    // The window handles of the panes that shared the group when the pane
    // left it, in the group's order.
    CList<UINT_PTR, UINT_PTR> m_lstRecentListOfBars;
    CZaraBarContainer* m_pRecentContainerOfTabWnd;

private:
    // Holds pNew in rpHeld, giving back the node held before.
    static void Hold(CZaraBarContainer*& rpHeld, CZaraBarContainer* pNew);
    // Forgets a node: one reference less, the tree tidied when none is left.
    static void Forget(CZaraBarContainer*& rpHeld);
    void CopyIds(const CZaraRecentContainerInfo& src);
};
