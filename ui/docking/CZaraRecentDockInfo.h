#pragma once
// Where a dockable bar was last docked and last floated, so that a double
// click, a dock or float command or a restored layout can put it back:
// the floating rectangle (screen), the frame side, the row index, the dock
// bar and row, the default slider and mini frame (by handle), and the
// pane's place in the docked and in the floating container tree.

#include "CZaraRecentContainerInfo.h"

#include <afxwin.h>

class CZaraBaseControlBar;
class CZaraControlBar;
class CZaraDockBarRow;

class CZaraRecentDockInfo : public CObject {
    DECLARE_DYNAMIC(CZaraRecentDockInfo)
public:
    explicit CZaraRecentDockInfo(CZaraControlBar* pBar = nullptr);
    ~CZaraRecentDockInfo() override;

    // For the owner pane: its place in the tree of the mini frame it floats
    // in, or, docked, its place without a container.
    virtual void StoreDockInfo(CZaraBarContainer* pRecentContainer, CWnd* pTabbedBar = nullptr);
    // Docked: side, default slider and docked place; else floating
    // rectangle, mini frame and floating place.
    virtual void SetInfo(BOOL bForSlider, CZaraRecentDockInfo& srcInfo);
    // Every field but the owner.
    CZaraRecentDockInfo& operator=(const CZaraRecentDockInfo& src);

    CZaraRecentContainerInfo& Place(BOOL bForSlider) { return bForSlider ? m_recentSliderInfo : m_recentMiniFrameInfo; }
    CZaraBarContainer* GetRecentContainer(BOOL bForSlider) { return Place(bForSlider).m_pRecentBarContainer; }
    CZaraBarContainer* GetRecentTabContainer(BOOL bForSlider) { return Place(bForSlider).m_pRecentContainerOfTabWnd; }
    CRect& GetRecentRect(BOOL bForSlider) { return Place(bForSlider).m_rectDockedRect; }
    int GetRecentPercent(BOOL bForSlider) { return Place(bForSlider).m_nRecentPercent; }
    BOOL IsRecentLeftBar(BOOL bForSlider) { return Place(bForSlider).m_bIsRecentLeftBar; }
    CList<UINT_PTR, UINT_PTR>& GetRecentTabIds(BOOL bForSlider) { return Place(bForSlider).m_lstRecentListOfBars; }
    void SetRecentTabIds(BOOL bForSlider, const CList<UINT_PTR, UINT_PTR>& lst);
    // The default slider (a CZaraSlider window) the pane last docked with.
    CWnd* GetRecentDefaultSlider() const;

    // A remembered rectangle as a window may take it. Window positions and
    // sizes travel as 16-bit halves of message parameters, and edges past
    // them overflow int arithmetic: the corner is held to -0x8000..0x7FFF
    // and each extent to 0..0x7FFF, worked out in 64 bits.
    static CRect HoldToWindowRange(const CRect& rect);

    CRect m_rectRecentFloatingRect;
    DWORD m_dwRecentAlignmentToFrame;
    int m_nRecentRowIndex;
    CZaraBaseControlBar* m_pRecentDockBar;
    CZaraDockBarRow* m_pRecentDockBarRow;
    HWND m_hRecentDefaultSlider;
    HWND m_hRecentMiniFrame;
    CZaraRecentContainerInfo m_recentSliderInfo;
    CZaraRecentContainerInfo m_recentMiniFrameInfo;
    CZaraControlBar* m_pBar;
};
