// Handlers of the docking bars that call out (a notice sent to the frame)
// and whose callee deletes the bar: one row for each guarded entry point.
// The handler must read nothing of the deleted bar; its memory is sealed at
// the delete, so a read of it is seen. The heap stays sound.

#include "DockBarFrameSupport.h"
#include "DockingTestSupport.h"
#include "HeapCheck.h"
#include "MainWindowFixture.h"
#include "ScopedRestore.h"
#include "SealedMemory.h"
#include "SizedPane.h"

#include "CZaraAutoHideButton.h"
#include "CZaraAutoHideDockBar.h"
#include "CZaraAutoHideToolBar.h"
#include "CZaraCaptionMenuButton.h"
#include "CZaraDockingControlBar.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraMultiMiniFrameWnd.h"
#include "CZaraSlider.h"
#include "CZaraTabWnd.h"
#include "CZaraTabbedControlBar.h"
#include "CZaraWorkspace.h"
#include "ZaraDockingCursor.h"
#include "ZaraDockingMessages.h"
#include "ZaraDockingToolbarTable.h"
#include "ZaraTabMessages.h"

#include "COleDataSource.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

CWnd* g_pToDelete = nullptr;
// The tab message the client area below answers by deleting the tab window.
UINT g_uiAreaDeletesOn = 0;
// The message the frame answers by deleting the bar.
UINT g_uiFrameDeletesOn = 0;
// When set, the frame deletes the bar only on a tab notice from this tab window.
CWnd* g_pNoticeFrom = nullptr;

// A caption button the row's bar keeps: it goes with the bar.
CObject* g_pOwnedButton = nullptr;

void DeleteTheBar()
{
    if (g_pToDelete == nullptr)
        return;
    CWnd* pBar = g_pToDelete;
    g_pToDelete = nullptr;
    pBar->DestroyWindow();
    delete pBar;
    delete g_pOwnedButton;
    g_pOwnedButton = nullptr;
}

// Stands in for the document frame, which the docking code knows by its
// class name: its answers to the bars' notices delete the bar first.
class CZaraMDIChildWnd : public CTestMainFrame {
    DECLARE_DYNAMIC(CZaraMDIChildWnd)

public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        static const UINT s_uiBarsMenu = ::RegisterWindowMessageW(L"ZARATOOLBAR_POPUPMENU");
        if (message != 0 && message == g_uiFrameDeletesOn &&
            (g_pNoticeFrom == nullptr || lParam == reinterpret_cast<LPARAM>(g_pNoticeFrom))) {
            DeleteTheBar();
            return 0;
        }
        if (message == ZARA_ON_PRESS_CLOSE_BUTTON || message == ZARA_ON_RENAME_TAB || message == ZARA_ON_MOVE_TAB) {
            DeleteTheBar();
            return 0;  // not handled: the bar would close itself, rename its tab
        }
        if (message == WM_NOTIFY && lParam != 0 && reinterpret_cast<NMHDR*>(lParam)->code == TTN_GETDISPINFOW) {
            DeleteTheBar();
            return 0;  // no text: the bar would ask its default handling
        }
        if (message == s_uiBarsMenu) {
            DeleteTheBar();
            return TRUE;  // the menu may show
        }
        return CTestMainFrame::WindowProc(message, wParam, lParam);
    }
};

IMPLEMENT_DYNAMIC(CZaraMDIChildWnd, CFrameWnd)

// Stands in for the MDI client area, which the tab window knows by its class
// name as the parent of a tab group: it answers the group's drag notices,
// and deletes the group at the one the row names.
class CZaraMainClientAreaWnd : public CWnd {
    DECLARE_DYNAMIC(CZaraMainClientAreaWnd)

public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != 0 && message == g_uiAreaDeletesOn) {
            DeleteTheBar();
            if (message != ZARA_GETDRAGBOUNDS)
                return 0;  // no tab group drag taken over
        }
        if (message == ZARA_GETDRAGBOUNDS) {
            *reinterpret_cast<RECT*>(lParam) = CRect(0, 0, 1000, 1000);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

IMPLEMENT_DYNAMIC(CZaraMainClientAreaWnd, CWnd)

// A tab group whose mouse handlers the rows call as the window would.
class CTabGroup : public CZaraTabWnd {
public:
    using CZaraTabWnd::OnCancelMode;
    using CZaraTabWnd::OnHScroll;
    using CZaraTabWnd::OnLButtonUp;
    using CZaraTabWnd::OnMouseMove;
};

// A page whose own end deletes the tab window that shows it.
class CEndDeletingPage : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DESTROY)
            DeleteTheBar();
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A page whose own answer to being shown or hidden deletes the tab window
// it is put in.
class CShowDeletingPage : public CWnd {
public:
    bool m_bArmed = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SHOWWINDOW && m_bArmed) {
            m_bArmed = false;
            DeleteTheBar();
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The group's one tab with a page of that kind inserted before it (shown as
// the page put at the active place) or after it (hidden as inactive).
void InsertShowDeletingPage(CWnd& bar, int nInsertAt, DWORD dwVisible)
{
    auto& group = static_cast<CTabGroup&>(bar);
    ASSERT_EQ(0, group.GetActiveTab());
    static CShowDeletingPage s_page;  // its window goes with the group's
    ASSERT_TRUE(s_page.Create(L"STATIC", L"shown", WS_CHILD | dwVisible, CRect(0, 0, 10, 10), &group, 102));
    s_page.m_bArmed = true;
    group.InsertTab(&s_page, L"New", nInsertAt, (UINT)-1, FALSE);
}

// A page whose own scroll handler deletes the tab window that shows it.
class CScrollDeletingPage : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL) {
            DeleteTheBar();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A pane whose window procedure the row calls as the window would.
class CNotifiedPane : public CZaraDockingControlBar {
public:
    using CZaraDockingControlBar::WindowProc;
};

// A tabbed bar whose showing with an active tab the rows call.
class COpenTabbedBar : public CZaraTabbedControlBar {
public:
    using CZaraBaseTabbedBar::ShowWithActiveTab;
};

// The dock manager's restoring of a loaded tabbed bar's tabs, in reach.
class CStateManager : public CZaraDockManager {
public:
    using CZaraDockManager::RestoreTabs;
    using CZaraDockManager::m_lstLoadedTabbedBars;
};

// A tabbed bar whose own answer to a new caption, as an application may
// override it, deletes it when it is the row's bar.
class CCaptionDeletingTabbedBar : public COpenTabbedBar {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETTEXT && g_pToDelete == this) {
            DeleteTheBar();
            return TRUE;
        }
        return COpenTabbedBar::WindowProc(message, wParam, lParam);
    }
};

// A tabbed bar of three panes docked at the frame's left edge, the first
// tab active; nID -1 is that of a tabbed bar the layout made.
CWnd* MakeTabbedBarOfThree(CWnd* pFrame, UINT nID, DWORD dwStyle)
{
    auto& frame = static_cast<CTestMainFrame&>(*pFrame);
    frame.m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
    auto* pBar = new Sealed<COpenTabbedBar>;
    if (!pBar->Create(L"Tabs", pFrame, CRect(0, 0, 200, 150), TRUE, nID, WS_CHILD | WS_VISIBLE | CBRS_LEFT | dwStyle)) {
        delete pBar;
        return nullptr;
    }
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    pBar->DockToFrameWindow(CBRS_ALIGN_LEFT);
    // The panes' windows go with the bar's; their objects with the program.
    static CZaraDockingControlBar s_panes[3];
    for (UINT n = 0; n < 3; ++n) {
        if (!s_panes[n].Create(L"Pane", pFrame, CRect(0, 0, 100, 100), TRUE, 310 + n,
                               WS_CHILD | WS_VISIBLE | CBRS_LEFT))
            return pBar;
        pBar->AddTab(&s_panes[n], TRUE, FALSE, TRUE);
    }
    pBar->GetTabWindow()->SetActiveTab(0);
    return pBar;
}

CWnd* MakeTabbedBarOfThree(CWnd* pFrame)
{
    return MakeTabbedBarOfThree(pFrame, 302, 0);
}

// A pane whose going into auto-hide, as an application may override it,
// deletes the row's bar when that is another pane.
class CAutoHideDeletingPane : public CZaraDockingControlBar {
public:
    CZaraAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment, CZaraAutoHideToolBar* pCurrAutoHideBar,
                                          BOOL bUseTimer) override
    {
        if (bMode && g_pToDelete != nullptr && g_pToDelete != this)
            DeleteTheBar();
        return CZaraDockingControlBar::SetAutoHideMode(bMode, dwAlignment, pCurrAutoHideBar, bUseTimer);
    }
};

// Two panes docked in one group at the frame's left edge, where an
// auto-hide bar waits: the first one's auto-hide deletes the second, the
// row's bar.
CWnd* MakeGroupWhoseFirstPaneDeletesTheSecond(CWnd* pFrame)
{
    auto& frame = static_cast<CTestMainFrame&>(*pFrame);
    frame.m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
    auto* pDockBar = new CZaraAutoHideDockBar;  // its window's end deletes it
    if (pDockBar->Create(CBRS_ALIGN_LEFT, CRect(0, 0, 0, 0), pFrame))
        frame.m_dockManager.AddControlBar(pDockBar, TRUE);
    static CAutoHideDeletingPane s_first;  // its window goes with the frame
    s_first.EnableDocking(CBRS_ALIGN_ANY);
    if (!s_first.Create(L"First", pFrame, CRect(0, 0, 200, 150), TRUE, 306, WS_CHILD | WS_VISIBLE | CBRS_LEFT) ||
        !s_first.DockToFrameWindow(CBRS_ALIGN_LEFT))
        return nullptr;
    auto* pSecond = new Sealed<CZaraDockingControlBar>;
    pSecond->EnableDocking(CBRS_ALIGN_ANY);
    if (!pSecond->Create(L"Second", pFrame, CRect(0, 0, 200, 150), TRUE, 307, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
        delete pSecond;
        return nullptr;
    }
    pSecond->DockToWindow(&s_first, CBRS_ALIGN_BOTTOM);
    frame.RecalcLayout();
    return pSecond;
}

// The tab window's record of a loaded tabbed bar: its panes' tabs in their
// order, all visible, the given one to be made active.
void RecordRestoredTabs(CZaraBaseTabWnd& tabs, int nFirstID, int nTabs, int nActive)
{
    tabs.m_lstRestoredTabInfo.RemoveAll();
    for (int n = 0; n < nTabs; ++n) {
        CZaraRestoredTabInfo info;
        info.m_strText = L"Pane";
        info.m_nControlBarID = nFirstID + n;
        tabs.m_lstRestoredTabInfo.AddTail(info);
    }
    tabs.m_nRestoredActiveTabID = nActive;
}

// A pane loaded in auto-hide whose leaving it, or a pane whose answer
// after docking, as an application may override them, deletes the row's bar
// (the pane itself, or its tabbed bar).
class CAutoHideLeavingDeletingPane : public CZaraDockingControlBar {
public:
    void MarkLoadedInAutoHide()
    {
        m_bAutoHideMode = TRUE;
        m_bDeletesOnLeaving = true;
    }
    void MarkDeletesAfterDocking() { m_bDeletesAfterDocking = true; }
    void OnAfterDock(CZaraBaseControlBar* pBar, LPCRECT lpRect, int nMethod) override
    {
        CZaraDockingControlBar::OnAfterDock(pBar, lpRect, nMethod);
        if (m_bDeletesAfterDocking) {
            m_bDeletesAfterDocking = false;
            DeleteTheBar();
        }
    }
    CZaraAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment, CZaraAutoHideToolBar* pCurrAutoHideBar,
                                          BOOL bUseTimer) override
    {
        if (!bMode && m_bDeletesOnLeaving) {
            m_bDeletesOnLeaving = false;
            m_bAutoHideMode = FALSE;
            DeleteTheBar();
            return nullptr;
        }
        return CZaraDockingControlBar::SetAutoHideMode(bMode, dwAlignment, pCurrAutoHideBar, bUseTimer);
    }

private:
    bool m_bDeletesOnLeaving = false;
    bool m_bDeletesAfterDocking = false;
};

// A tabbed bar whose objects, made here or by a load, are sealed when
// deleted.
class CSealedTabbedBar : public CZaraTabbedControlBar {
    DECLARE_SERIAL(CSealedTabbedBar)

public:
    static void* operator new(std::size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p) { test_sealed::Seal(p); }
};

IMPLEMENT_SERIAL(CSealedTabbedBar, CZaraTabbedControlBar, VERSIONABLE_SCHEMA | 2)

// A tab window whose object is sealed when deleted, for the tabbed bars made
// while a row swaps it in.
class CSealedTabWnd : public CZaraTabWnd {
    DECLARE_DYNCREATE(CSealedTabWnd)

public:
    static void* operator new(std::size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p) { test_sealed::Seal(p); }
};

IMPLEMENT_DYNCREATE(CSealedTabWnd, CZaraTabWnd)

// The panes of the floating group below (their windows go with the frame).
CAutoHideLeavingDeletingPane g_groupPanes[3];

// The panes of a floating group dropped as tabs (their windows go with the
// frame).
CAutoHideLeavingDeletingPane g_dropPanes[2];
// The other panes of a floating group a pane comes back to.
CZaraDockingControlBar g_groupOthers[2];

// A tabbed bar of three panes floating in a group of its own; its window's
// end deletes it.
CWnd* MakeFloatingTabbedGroup(CWnd* pFrame)
{
    static_cast<CTestMainFrame*>(pFrame)->m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
    auto* pBar = new CSealedTabbedBar;
    if (!pBar->Create(L"Tabs", pFrame, CRect(0, 0, 200, 150), TRUE, static_cast<UINT>(-1),
                      WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI)) {
        delete pBar;
        return nullptr;
    }
    pBar->SetAutoDestroy(TRUE);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    pBar->DockToFrameWindow(CBRS_ALIGN_LEFT);
    for (UINT n = 0; n < 3; ++n) {
        if (!g_groupPanes[n].Create(L"Pane", pFrame, CRect(0, 0, 100, 100), TRUE, 330 + n,
                                    WS_CHILD | WS_VISIBLE | CBRS_LEFT))
            return pBar;
        pBar->AddTab(&g_groupPanes[n], TRUE, FALSE, TRUE);
    }
    pBar->GetTabWindow()->SetActiveTab(0);
    if (!pBar->FloatControlBar(CRect(300, 250, 500, 450), 0, TRUE))
        return nullptr;
    return pBar;
}

// The pane made in the middle of the group below, on pages of its own.
CAutoHideLeavingDeletingPane* g_pSealedGroupPane = nullptr;

// The floating group above with its middle pane made on the heap, sealed
// when it is deleted.
CWnd* MakeFloatingTabbedGroupWithASealedPane(CWnd* pFrame)
{
    static_cast<CTestMainFrame*>(pFrame)->m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
    auto* pBar = new CSealedTabbedBar;
    if (!pBar->Create(L"Tabs", pFrame, CRect(0, 0, 200, 150), TRUE, static_cast<UINT>(-1),
                      WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI)) {
        delete pBar;
        return nullptr;
    }
    pBar->SetAutoDestroy(TRUE);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    pBar->DockToFrameWindow(CBRS_ALIGN_LEFT);
    g_pSealedGroupPane = new Sealed<CAutoHideLeavingDeletingPane>;
    CAutoHideLeavingDeletingPane* panes[] = {&g_groupPanes[0], g_pSealedGroupPane, &g_groupPanes[2]};
    for (UINT n = 0; n < 3; ++n) {
        if (!panes[n]->Create(L"Pane", pFrame, CRect(0, 0, 100, 100), TRUE, 330 + n, WS_CHILD | WS_VISIBLE | CBRS_LEFT))
            return pBar;
        pBar->AddTab(panes[n], TRUE, FALSE, TRUE);
    }
    pBar->GetTabWindow()->SetActiveTab(0);
    if (!pBar->FloatControlBar(CRect(300, 250, 500, 450), 0, TRUE))
        return nullptr;
    return pBar;
}

// The group's record loaded into a new floating frame, as the docking
// state brings it back: its tabbed bar made afresh and empty, the panes its
// tabs name still in the first one. The loaded bar becomes the row's bar.
CZaraMultiMiniFrameWnd* LoadTheGroupAgain(CWnd& bar, CWnd* pFrame)
{
    auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, static_cast<CZaraBaseControlBar&>(bar).GetParentMiniFrame());
    if (pMiniFrame == nullptr)
        return nullptr;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pMiniFrame->Serialize(ar);
    }
    auto* pLoaded = new CZaraMultiMiniFrameWnd;  // its window's end deletes it
    CZaraMiniFrameWnd::SetLoadingDockSite(pFrame);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        pLoaded->Serialize(ar);
    }
    CZaraMiniFrameWnd::SetLoadingDockSite(nullptr);
    auto* pTabbed = pLoaded->GetContainerManager().GetBars().IsEmpty()
                        ? nullptr
                        : DYNAMIC_DOWNCAST(CSealedTabbedBar, pLoaded->GetContainerManager().GetBars().GetHead());
    if (pTabbed == nullptr || pTabbed == &bar || pTabbed->GetTabsNum() != 0)
        return nullptr;
    pTabbed->SetAutoDestroy(FALSE);  // the row deletes it
    g_pToDelete = pTabbed;
    return pLoaded;
}

// A floating frame whose layout, as an application may override it,
// deletes the bar it holds.
class CLayoutDeletingMiniFrame : public CZaraMiniFrameWnd {
    DECLARE_DYNCREATE(CLayoutDeletingMiniFrame)

public:
    void OnBarRecalcLayout() override
    {
        if (g_pToDelete != nullptr) {
            DeleteTheBar();
            return;
        }
        CZaraMiniFrameWnd::OnBarRecalcLayout();
    }
};

IMPLEMENT_DYNCREATE(CLayoutDeletingMiniFrame, CZaraMiniFrameWnd)

// A pane that floats in the frame above.
class CFloatingPane : public CZaraDockingControlBar {
public:
    CFloatingPane() { m_pMiniFrameClass = RUNTIME_CLASS(CLayoutDeletingMiniFrame); }
};

// A pane whose own floating, as an application may override it, deletes
// it once armed.
class CFloatDeletingPane : public CZaraDockingControlBar {
public:
    bool m_bDeletesOnFloat = false;
    BOOL FloatControlBar(CRect rect, int nMethod, BOOL bShow) override
    {
        if (m_bDeletesOnFloat) {
            m_bDeletesOnFloat = false;
            DeleteTheBar();
            return FALSE;
        }
        return CZaraDockingControlBar::FloatControlBar(rect, nMethod, bShow);
    }
};

// A pane of that kind docked at the frame's left edge; it floats alone or
// in a group.
CWnd* MakeFloatDeletingPane(CWnd* pFrame, DWORD dwFloatStyle)
{
    static_cast<CTestMainFrame*>(pFrame)->m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
    auto* pPane = new Sealed<CFloatDeletingPane>;
    pPane->EnableDocking(CBRS_ALIGN_ANY);
    if (!pPane->Create(L"Pane", pFrame, CRect(0, 0, 200, 150), TRUE, 365,
                       WS_CHILD | WS_VISIBLE | CBRS_LEFT | dwFloatStyle)) {
        delete pPane;
        return nullptr;
    }
    pPane->DockToFrameWindow(CBRS_ALIGN_LEFT);
    return pPane;
}

// The pane floated, its frame's record taken, the pane docked again and the
// record loaded into a new frame of the same class, whose state is not
// applied yet.
CZaraMiniFrameWnd* LoadFrameOfDockedPane(CZaraDockingControlBar& pane, CWnd* pFrame)
{
    if (!pane.FloatControlBar(CRect(300, 250, 500, 450), 0, TRUE))
        return nullptr;
    auto* pOwn = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pane.GetParentMiniFrame());
    if (pOwn == nullptr)
        return nullptr;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pOwn->Serialize(ar);
    }
    CRuntimeClass* pClass = pOwn->GetRuntimeClass();
    pane.DockToRecentPos();
    PumpMessages();
    if (pane.GetParentMiniFrame() != nullptr)
        return nullptr;  // the pane should be docked again
    auto* pLoaded = static_cast<CZaraMiniFrameWnd*>(pClass->CreateObject());  // its window's end deletes it
    CZaraMiniFrameWnd::SetLoadingDockSite(pFrame);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        pLoaded->Serialize(ar);
    }
    CZaraMiniFrameWnd::SetLoadingDockSite(nullptr);
    return pLoaded;
}

// That loaded frame's state applied with the pane's floating armed.
void ApplyLoadedFrameOfDockedPane(CWnd& bar, CWnd* pFrame)
{
    auto& pane = static_cast<CFloatDeletingPane&>(bar);
    CZaraMiniFrameWnd* pLoaded = LoadFrameOfDockedPane(pane, pFrame);
    ASSERT_NE(nullptr, pLoaded);
    pane.m_bDeletesOnFloat = true;
    pLoaded->SetDockState(&static_cast<CTestMainFrame*>(pFrame)->m_dockManager);
}

// A pane whose answer after its own menu deletes it and lets the command run.
class CMenuDeletingPane : public CZaraDockingControlBar {
public:
    BOOL OnAfterShowControlBarMenu(int /*nMenuResult*/) override
    {
        DeleteTheBar();
        return TRUE;
    }
};

// A pane whose own paint or background erase, as an application may
// override them, deletes it.
class CPaintDeletingPane : public CZaraDockingControlBar {
public:
    static inline UINT s_uiDeleteOn = WM_PAINT;  // WM_PAINT: the paint; else the erase
    void DoPaint(CDC* pDC) override
    {
        if (s_uiDeleteOn == WM_PAINT && g_pToDelete == this) {
            DeleteTheBar();
            return;
        }
        CZaraDockingControlBar::DoPaint(pDC);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ERASEBKGND && s_uiDeleteOn == WM_ERASEBKGND && g_pToDelete == this) {
            DeleteTheBar();
            return TRUE;
        }
        return CZaraDockingControlBar::WindowProc(message, wParam, lParam);
    }
};

// A pane the row makes in the frame, of the class given.
template <class TPane>
CWnd* MakePaneOf(CWnd* pFrame)
{
    auto* pPane = new Sealed<TPane>;
    if (!pPane->Create(L"Pane", pFrame, CRect(0, 0, 200, 150), TRUE, 304, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
        delete pPane;
        return nullptr;
    }
    return pPane;
}

// The pane printed into a memory DC, its client and background asked for.
void PrintClient(CWnd& bar)
{
    CClientDC dcScreen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dcScreen, 200, 150);
    CBitmap* pOld = dc.SelectObject(&bmp);
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), PRF_CLIENT | PRF_ERASEBKGND);
    dc.SelectObject(pOld);
}

// A tab whose own load, as an application may override it, deletes the
// tabbed bar it is in.
class CLoadDeletingTab : public CZaraDockingControlBar {
public:
    BOOL LoadState(LPCTSTR, int, UINT) override
    {
        s_nLoads++;
        DeleteTheBar();
        return FALSE;
    }
    static inline int s_nLoads = 0;
};

// A tabbed bar of two such tabs.
CWnd* MakeTabbedBarOfLoadDeletingTabs(CWnd* pFrame)
{
    auto* pBar = new Sealed<CZaraTabbedControlBar>;
    if (!pBar->Create(L"Tabs", pFrame, CRect(0, 0, 200, 150), TRUE, 305, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
        delete pBar;
        return nullptr;
    }
    // The tabs' windows go with the bar's; their objects with the program.
    static CLoadDeletingTab s_tabs[2];
    for (UINT n = 0; n < 2; ++n) {
        if (!s_tabs[n].Create(L"Tab", pFrame, CRect(0, 0, 100, 100), TRUE, 320 + n, WS_CHILD | WS_VISIBLE | CBRS_LEFT))
            return pBar;
        pBar->AddTab(&s_tabs[n], TRUE, FALSE, TRUE);
    }
    CLoadDeletingTab::s_nLoads = 0;
    return pBar;
}

// A context menu manager whose menu chooses "Hide".
class CHidingMenuServices : public CZaraWorkspaceServices {
public:
    BOOL HasContextMenuManager() override { return TRUE; }
    UINT TrackContextMenu(HMENU, int, int, CWnd*, BOOL) override { return static_cast<UINT>(-105); }
};

// A floating frame the row deletes itself: its object outlives its window.
class CKeptMiniFrame : public CZaraMiniFrameWnd {
public:
    CKeptMiniFrame() { m_bKeepObjectOnDestroy = true; }
    using CZaraMiniFrameWnd::OnLButtonDown;
};

// An open popup menu whose close the frame answers by deleting the bar.
class CClosingPopup : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE) {
            DeleteTheBar();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

HWND g_hOpenPopup = nullptr;

CPoint g_ptCursor;

// The two drop panes floated in one group, side by side.
CZaraMultiMiniFrameWnd* FloatDropPanesInOneGroup(CWnd* pFrame)
{
    for (UINT n = 0; n < 2; ++n) {
        g_dropPanes[n].EnableDocking(CBRS_ALIGN_ANY);
        if (!g_dropPanes[n].Create(L"Pane", pFrame, CRect(0, 0, 160, 200), TRUE, 361 + n,
                                   WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI))
            return nullptr;
    }
    if (!g_dropPanes[0].FloatControlBar(CRect(300, 150, 600, 370), 0, TRUE))
        return nullptr;
    auto* pGroup = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, g_dropPanes[0].GetParentMiniFrame());
    if (pGroup == nullptr)
        return nullptr;
    CRect rect;
    g_dropPanes[0].GetWindowRect(rect);
    g_ptCursor = CPoint(rect.right - 5, rect.CenterPoint().y);
    pGroup->DockBarAtTarget(&g_dropPanes[1]);
    return g_dropPanes[1].GetParentMiniFrame() == pGroup ? pGroup : nullptr;
}

// A docked pane that floats in a frame whose layout deletes it.
CWnd* MakeFloatingPane(CWnd* pFrame)
{
    static_cast<CTestMainFrame*>(pFrame)->m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
    auto* pPane = new Sealed<CFloatingPane>;
    if (!pPane->Create(L"Pane", pFrame, CRect(0, 0, 200, 150), TRUE, 304, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
        delete pPane;
        return nullptr;
    }
    pPane->EnableDocking(CBRS_ALIGN_ANY);
    pPane->DockToFrameWindow(CBRS_ALIGN_LEFT);
    return pPane;
}

SHORT WINAPI LeftButtonHeld(int vKey)
{
    return vKey == VK_LBUTTON ? static_cast<SHORT>(0x8000) : 0;
}

// The docking cursor reads the fake one while it lives.
class FakeDockingCursor {
public:
    FakeDockingCursor()
    {
        zara::DockingCursorSeam seam;
        seam.pfnGetCursorPos = [](POINT* p) -> BOOL {
            *p = g_ptCursor;
            return TRUE;
        };
        seam.pfnSetCursorPos = [](int x, int y) -> BOOL {
            g_ptCursor = CPoint(x, y);
            return TRUE;
        };
        zara::SetDockingCursorSeam(seam);
    }
    ~FakeDockingCursor() { zara::SetDockingCursorSeam(zara::DockingCursorSeam()); }
    FakeDockingCursor(const FakeDockingCursor&) = delete;
    FakeDockingCursor& operator=(const FakeDockingCursor&) = delete;
};

// A tab group of one tab in a client area of the frame; the area deletes the
// group when it gets the message.
CWnd* MakeGroup(CWnd* pFrame, UINT uiDeleteOn, CZaraTabWnd::Style nStyle = CZaraTabWnd::STYLE_3D)
{
    static CZaraMainClientAreaWnd s_area;  // its window goes with the frame
    if (!s_area.Create(nullptr, L"area", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), pFrame, 200))
        return nullptr;
    auto* pGroup = new Sealed<CTabGroup>;
    if (!pGroup->Create(nStyle, CRect(0, 0, 300, 200), &s_area, 1)) {
        delete pGroup;
        return nullptr;
    }
    static CWnd s_page;  // its window goes with the group's
    s_page.Create(L"STATIC", L"page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pGroup, 100);
    pGroup->AddTab(&s_page, L"A", (UINT)-1, FALSE);
    g_uiAreaDeletesOn = uiDeleteOn;
    return pGroup;
}

// A tab group of two tabs, the first active; the area deletes the group when
// it hears that the active tab changed.
CWnd* MakeGroupOfTwo(CWnd* pFrame, CZaraTabWnd::Style nStyle)
{
    CWnd* pGroup = MakeGroup(pFrame, 0, nStyle);
    if (pGroup == nullptr)
        return nullptr;
    static CWnd s_second;  // its window goes with the group's
    s_second.Create(L"STATIC", L"second", WS_CHILD, CRect(0, 0, 10, 10), pGroup, 101);
    static_cast<CTabGroup*>(pGroup)->AddTab(&s_second, L"B", (UINT)-1, FALSE);
    g_uiAreaDeletesOn = ZARA_ONCHANGE_ACTIVE_TAB;
    return pGroup;
}

CWnd* MakeGroupOfTwo(CWnd* pFrame)
{
    return MakeGroupOfTwo(pFrame, CZaraTabWnd::STYLE_3D);
}

// What OLE's drag loop calls on the target after the drag over that
// deleted the group: it still holds the target it found for the window.
enum class NextDragEvent { Over, Leave, Drop };

// Data dragged over the group's inactive second tab through the target
// OLE is given for the window, then the next event of the loop.
void DragDataOverSecondTab(CWnd& bar, NextDragEvent next)
{
    ScopedRestore oleEnd([] { ::OleUninitialize(); });  // begun as the group was made
    auto& group = static_cast<CTabGroup&>(bar);
    IDropTarget* pTarget = group.m_DropTarget.GetDropTarget();
    pTarget->AddRef();
    COleDataSource* pSource = new COleDataSource;
    ScopedRestore sourceEnd([pSource] { pSource->InternalRelease(); });
    LPDATAOBJECT pData = pSource->GetDataObject();
    CRect rectTab;
    ASSERT_TRUE(group.GetTabRect(1, rectTab));
    CPoint pt = rectTab.CenterPoint();
    group.ClientToScreen(&pt);
    const POINTL ptl = {pt.x, pt.y};
    DWORD dwEffect = DROPEFFECT_COPY;
    ASSERT_EQ(S_OK, pTarget->DragEnter(pData, 0, ptl, &dwEffect));
    dwEffect = DROPEFFECT_COPY;
    EXPECT_EQ(S_OK, pTarget->DragOver(0, ptl, &dwEffect));
    EXPECT_EQ((DWORD)DROPEFFECT_NONE, dwEffect);
    ASSERT_EQ(nullptr, g_pToDelete) << "the group is gone";
    dwEffect = DROPEFFECT_COPY;
    switch (next) {
    case NextDragEvent::Over:
        EXPECT_EQ(S_OK, pTarget->DragOver(0, ptl, &dwEffect));
        EXPECT_EQ((DWORD)DROPEFFECT_NONE, dwEffect);
        break;
    case NextDragEvent::Leave:
        EXPECT_EQ(S_OK, pTarget->DragLeave());
        break;
    case NextDragEvent::Drop:
        EXPECT_EQ(S_OK, pTarget->Drop(pData, 0, ptl, &dwEffect));
        EXPECT_EQ((DWORD)DROPEFFECT_NONE, dwEffect);
        break;
    }
    pTarget->Release();  // the loop lets go of it
}

// A group of two whose window takes drops through OLE.
CWnd* MakeGroupOfTwoTakingDrops(CWnd* pFrame)
{
    if (FAILED(::OleInitialize(nullptr)))
        return nullptr;
    return MakeGroupOfTwo(pFrame);
}

SHORT WINAPI ControlHeld(int vKey)
{
    return vKey == VK_CONTROL ? static_cast<SHORT>(0x8000) : 0;
}

// The second tab Ctrl+clicked in a group where several tabs may be selected:
// it joins the selection and becomes the active tab.
void ControlClickSecondTab(CTabGroup& group)
{
    group.EnableAutoColor(FALSE);
    group.EnableMultipleSelection(TRUE);
    ASSERT_TRUE(group.CanMultiSelect());
    ScopedValue<CZaraBaseTabWnd::AsyncKeyStateFn> keys(CZaraBaseTabWnd::s_pfnGetAsyncKeyState, &ControlHeld);
    CRect rectTab;
    ASSERT_TRUE(group.GetTabRect(1, rectTab));
    group.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(rectTab.CenterPoint().x, rectTab.CenterPoint().y));
}

// A tab drag begun in the group and carried well past the drag distance.
void DragTab(CTabGroup& group)
{
    g_ptCursor = CPoint(20, 20);
    group.StartTabDrag();
    g_ptCursor = CPoint(120, 120);
}

// A pane that, once docked back from auto-hide, is closed by the
// application (its override deletes it) when it is the row's bar.
class CClosedWhenBackPane : public CZaraDockingControlBar {
public:
    void UnSetAutoHideMode(CZaraDockingControlBar* pFirstBarInGroup) override
    {
        CZaraDockingControlBar::UnSetAutoHideMode(pFirstBarInGroup);
        if (g_pToDelete == this)
            DeleteTheBar();
    }
};

CZaraAutoHideDockBar* g_pAutoHideDockBar = nullptr;

// An auto-hide toolbar and button whose objects are sealed when deleted, for
// the ones made while a row swaps them in.
class CSealedAutoHideToolBar : public CZaraAutoHideToolBar {
    DECLARE_DYNCREATE(CSealedAutoHideToolBar)

public:
    static void* operator new(std::size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p) { test_sealed::Seal(p); }
};

IMPLEMENT_DYNCREATE(CSealedAutoHideToolBar, CZaraAutoHideToolBar)

class CSealedAutoHideButton : public CZaraAutoHideButton {
    DECLARE_DYNCREATE(CSealedAutoHideButton)

public:
    static void* operator new(std::size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p) { test_sealed::Seal(p); }
};

IMPLEMENT_DYNCREATE(CSealedAutoHideButton, CZaraAutoHideButton)

// A pane whose own answer to the focus, as an application may override it,
// deletes it when it is the row's bar.
class CFocusDeletingPane : public CZaraDockingControlBar {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETFOCUS && g_pToDelete == this) {
            DeleteTheBar();
            return 0;
        }
        return CZaraDockingControlBar::WindowProc(message, wParam, lParam);
    }
};

// A pane whose slide, as an application may override it, deletes it when it
// is the row's bar.
class CSlideDeletingPane : public CZaraDockingControlBar {
public:
    void Slide(BOOL bSlideOut, BOOL bUseTimer) override
    {
        if (g_pToDelete == this) {
            DeleteTheBar();
            return;
        }
        CZaraDockingControlBar::Slide(bSlideOut, bUseTimer);
    }
};

// A pane whose leaving auto-hide, as an application may override it, first
// deletes the row's bar when that is another pane.
class CUnpinDeletingPane : public CZaraDockingControlBar {
public:
    void UnSetAutoHideMode(CZaraDockingControlBar* pFirstBarInGroup) override
    {
        if (g_pToDelete != nullptr && g_pToDelete != this)
            DeleteTheBar();
        CZaraDockingControlBar::UnSetAutoHideMode(pFirstBarInGroup);
    }
};

// A pane of the class given docked at the frame's left edge, where an
// auto-hide dock bar waits, and auto-hidden there, its toolbar and button
// sealed when deleted; with a toolbar given, the pane's button joins it.
template <class TPane>
TPane* MakeAutoHiddenPane(CWnd* pFrame, UINT nID, CZaraAutoHideToolBar* pToolBar = nullptr)
{
    auto& frame = static_cast<CTestMainFrame&>(*pFrame);
    frame.m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
    if (g_pAutoHideDockBar == nullptr || !::IsWindow(g_pAutoHideDockBar->GetSafeHwnd()) ||
        g_pAutoHideDockBar->GetParent() != pFrame) {
        g_pAutoHideDockBar = new CZaraAutoHideDockBar;  // its window's end deletes it
        if (!g_pAutoHideDockBar->Create(CBRS_ALIGN_LEFT, CRect(0, 0, 0, 0), pFrame))
            return nullptr;
        frame.m_dockManager.AddControlBar(g_pAutoHideDockBar, TRUE);
    }
    auto* pPane = new Sealed<TPane>;
    pPane->EnableDocking(CBRS_ALIGN_ANY);
    if (!pPane->Create(L"Pane", pFrame, CRect(0, 0, 200, 150), TRUE, nID, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
        delete pPane;
        return nullptr;
    }
    pPane->DockToFrameWindow(CBRS_ALIGN_LEFT);
    frame.RecalcLayout();
    ScopedValue<CRuntimeClass*> toolbars(CZaraDockManager::s_pAutoHideToolBarClass,
                                         RUNTIME_CLASS(CSealedAutoHideToolBar));
    ScopedValue<CRuntimeClass*> buttons(CZaraAutoHideToolBar::m_pButtonRTC, RUNTIME_CLASS(CSealedAutoHideButton));
    if (pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, pToolBar, FALSE) == nullptr)
        return nullptr;
    return pPane;
}

// Two panes auto-hidden together at the frame's left edge: the first one's
// toolbar leads their group; the first pane is the row's bar.
CWnd* MakeAutoHiddenGroup(CWnd* pFrame)
{
    auto& frame = static_cast<CTestMainFrame&>(*pFrame);
    frame.m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
    auto* pDockBar = new CZaraAutoHideDockBar;  // its window's end deletes it
    if (!pDockBar->Create(CBRS_ALIGN_LEFT, CRect(0, 0, 0, 0), pFrame))
        return nullptr;
    frame.m_dockManager.AddControlBar(pDockBar, TRUE);
    g_pAutoHideDockBar = pDockBar;
    auto* pFirst = new Sealed<CClosedWhenBackPane>;
    pFirst->EnableDocking(CBRS_ALIGN_ANY);
    if (!pFirst->Create(L"First", pFrame, CRect(0, 0, 200, 150), TRUE, 308, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
        delete pFirst;
        return nullptr;
    }
    pFirst->DockToFrameWindow(CBRS_ALIGN_LEFT);
    static CZaraDockingControlBar s_second;  // its window goes with the frame
    s_second.EnableDocking(CBRS_ALIGN_ANY);
    if (s_second.Create(L"Second", pFrame, CRect(0, 0, 200, 150), TRUE, 309, WS_CHILD | WS_VISIBLE | CBRS_LEFT))
        s_second.DockToWindow(pFirst, CBRS_ALIGN_BOTTOM);
    frame.RecalcLayout();
    pFirst->OnPressPin(TRUE);  // with Ctrl: the whole group
    return pFirst;
}

TEST(DockingCallOutGuardTest, AHandlerWhoseCalleeDeletesTheBarReadsNothingOfIt)
{
    struct Row {
        const char* name;
        // Makes the bar (or the tab window) in the frame; runs the entry point on it.
        CWnd* (*pfnMake)(CWnd* pFrame);
        void (*pfnRun)(CWnd& bar, CWnd* pFrame);
    };
    auto MakePane = [](CWnd* pFrame) -> CWnd* {
        auto* pPane = new Sealed<CZaraDockingControlBar>;
        if (!pPane->Create(L"Pane", pFrame, CRect(0, 0, 200, 150), TRUE, 301, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
            delete pPane;
            return nullptr;
        }
        return pPane;
    };
    const Row rows[] = {
        {"pane's close button: the document frame's notice deletes the pane", MakePane,
         [](CWnd& bar, CWnd*) { static_cast<CZaraDockingControlBar&>(bar).OnPressCloseButton(); }},
        {"tabbed bar's close button: the frame's notice deletes the bar",
         [](CWnd* pFrame) -> CWnd* {
             auto* pBar = new Sealed<CZaraTabbedControlBar>;
             if (!pBar->Create(L"", pFrame, CRect(0, 0, 200, 150), TRUE, 302, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
                 delete pBar;
                 return nullptr;
             }
             return pBar;
         },
         [](CWnd& bar, CWnd*) { static_cast<CZaraTabbedControlBar&>(bar).OnPressCloseButton(); }},
        {"bars menu: the frame's consent deletes the bar", MakePane,
         [](CWnd& bar, CWnd* pFrame) {
             EXPECT_EQ(0, static_cast<CZaraBaseControlBar&>(bar).ShowBarsContextMenu(pFrame, CPoint(5, 5)));
         }},
        {"tab renamed in place: the parent's notice deletes the tab window",
         [](CWnd* pFrame) -> CWnd* {
             auto* pTabs = new Sealed<CZaraTabWnd>;
             if (!pTabs->Create(CZaraTabWnd::STYLE_3D, CRect(0, 0, 300, 200), pFrame, 1)) {
                 delete pTabs;
                 return nullptr;
             }
             // The page goes with the tab window's window; its object with the row.
             static CWnd s_page;
             s_page.Create(L"STATIC", L"page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pTabs, 100);
             pTabs->AddTab(&s_page, L"A", (UINT)-1, FALSE);
             pTabs->EnableInPlaceEdit(TRUE);
             return pTabs;
         },
         [](CWnd& bar, CWnd*) {
             auto& tabs = static_cast<CZaraTabWnd&>(bar);
             ASSERT_TRUE(tabs.StartRenameTab(0));
             tabs.GetRenameEditor()->SetWindowText(L"Renamed");
             MSG msg = {tabs.GetRenameEditor()->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
             EXPECT_TRUE(tabs.PreTranslateMessage(&msg));
         }},
        {"tab group dropped away from its tabs: the client area's answer deletes the group",
         [](CWnd* pFrame) { return MakeGroup(pFrame, ZARA_ON_MOVETABCOMPLETE); },
         [](CWnd& bar, CWnd*) {
             auto& group = static_cast<CTabGroup&>(bar);
             DragTab(group);
             CRect rectTabs;
             group.GetTabsRect(rectTabs);
             group.OnLButtonUp(0, CPoint(rectTabs.CenterPoint().x, rectTabs.top - 40));
         }},
        {"tab group dropped on its own tabs: the client area's answer to the cancel deletes the group",
         [](CWnd* pFrame) { return MakeGroup(pFrame, ZARA_ON_CANCELTABMOVE); },
         [](CWnd& bar, CWnd*) {
             auto& group = static_cast<CTabGroup&>(bar);
             DragTab(group);
             CRect rectTabs;
             group.GetTabsRect(rectTabs);
             group.OnLButtonUp(0, rectTabs.CenterPoint());
         }},
        {"tab group dragged: the client area's answer to the move deletes the group",
         [](CWnd* pFrame) { return MakeGroup(pFrame, ZARA_ON_TABGROUPMOUSEMOVE); },
         [](CWnd& bar, CWnd*) {
             auto& group = static_cast<CTabGroup&>(bar);
             DragTab(group);
             group.OnMouseMove(0, CPoint(50, 50));
         }},
        {"tab group drag cancelled: the client area's answer deletes the group",
         [](CWnd* pFrame) { return MakeGroup(pFrame, ZARA_ON_CANCELTABMOVE); },
         [](CWnd& bar, CWnd*) {
             auto& group = static_cast<CTabGroup&>(bar);
             DragTab(group);
             group.OnCancelMode();
         }},
        {"tab group edge resized: the client area's answer to the finished drag deletes the group",
         [](CWnd* pFrame) { return MakeGroup(pFrame, ZARA_ON_DRAGCOMPLETE); },
         [](CWnd& bar, CWnd*) {
             auto& group = static_cast<CTabGroup&>(bar);
             group.SetResizeMode(1);
             const CRect rectEdge = group.GetResizeRect();
             ASSERT_FALSE(rectEdge.IsRectEmpty());
             group.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rectEdge.CenterPoint().x, rectEdge.CenterPoint().y));
             ASSERT_TRUE(group.m_bResizing);
             group.OnLButtonUp(0, rectEdge.CenterPoint());
         }},
        {"tab group edge pressed: the client area's answer to the bounds asked deletes the group",
         [](CWnd* pFrame) { return MakeGroup(pFrame, ZARA_GETDRAGBOUNDS); },
         [](CWnd& bar, CWnd*) {
             auto& group = static_cast<CTabGroup&>(bar);
             group.SetResizeMode(1);
             const CRect rectEdge = group.GetResizeRect();
             ASSERT_FALSE(rectEdge.IsRectEmpty());
             group.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rectEdge.CenterPoint().x, rectEdge.CenterPoint().y));
         }},
        {"tab moved: the parent's notice deletes the tab window",
         [](CWnd* pFrame) { return MakeGroup(pFrame, ZARA_ON_MOVE_TAB); },
         [](CWnd& bar, CWnd*) {
             auto& group = static_cast<CTabGroup&>(bar);
             group.m_iTabBeforeDrag = -1;  // the drag moved the active tab
             group.OnLButtonUp(0, CPoint(5, 5));
         }},
        {"tab moved: the frame's notice deletes the tab window",
         [](CWnd* pFrame) { return MakeGroup(pFrame, 0); },
         [](CWnd& bar, CWnd*) {
             auto& group = static_cast<CTabGroup&>(bar);
             group.m_iTabBeforeDrag = -1;
             group.OnLButtonUp(0, CPoint(5, 5));
         }},
        {"other tab made active: the area's notice of the change deletes the group", MakeGroupOfTwo,
         [](CWnd& bar, CWnd*) { EXPECT_FALSE(static_cast<CTabGroup&>(bar).SetActiveTab(1)) << "the group is gone"; }},
        {"other tab clicked: the area's notice of the change deletes the group", MakeGroupOfTwo,
         [](CWnd& bar, CWnd*) {
             CRect rectTab;
             ASSERT_TRUE(static_cast<CTabGroup&>(bar).GetTabRect(1, rectTab));
             const LPARAM lPoint = MAKELPARAM(rectTab.CenterPoint().x, rectTab.CenterPoint().y);
             const HWND hwnd = bar.GetSafeHwnd();
             ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
             if (::IsWindow(hwnd))
                 ::SendMessage(hwnd, WM_LBUTTONUP, 0, lPoint);
         }},
        {"other tab chosen by its default action: the area's notice of the change deletes the group", MakeGroupOfTwo,
         [](CWnd& bar, CWnd*) {
             VARIANT child;
             child.vt = VT_I4;
             child.lVal = 2;
             EXPECT_EQ(S_OK, static_cast<CTabGroup&>(bar).accDoDefaultAction(child));
         }},
        {"Ctrl+Page Down: the area's notice of the change deletes the group", MakeGroupOfTwo,
         [](CWnd& bar, CWnd*) {
             ScopedValue<CZaraBaseTabWnd::AsyncKeyStateFn> keys(CZaraBaseTabWnd::s_pfnGetAsyncKeyState, &ControlHeld);
             MSG msg = {bar.GetSafeHwnd(), WM_KEYDOWN, VK_NEXT, 0};
             EXPECT_TRUE(static_cast<CTabGroup&>(bar).PreTranslateMessage(&msg));
         }},
        {"other tab chosen from the tabs menu: the area's notice of the change deletes the group", MakeGroupOfTwo,
         [](CWnd& bar, CWnd*) {
             ScopedValue<CZaraTabWnd::TrackMenuFn> track(CZaraTabWnd::s_pfnTrackTabsMenu,
                                                         [](CZaraTabWnd*, HMENU, int, int) -> UINT {
                                                             return static_cast<UINT>(-100 - 1);  // the second tab
                                                         });
             static_cast<CTabGroup&>(bar).ShowTabsMenu(10, 10);
         }},
        {"tab Ctrl+clicked where several may be selected: the area's notice of the selection deletes the group",
         MakeGroupOfTwo,
         [](CWnd& bar, CWnd*) {
             g_uiAreaDeletesOn = ZARA_CHANGE_TAB_SELECTION;
             ControlClickSecondTab(static_cast<CTabGroup&>(bar));
         }},
        {"tab Ctrl+clicked where several may be selected: the area's notice of the change deletes the group",
         MakeGroupOfTwo, [](CWnd& bar, CWnd*) { ControlClickSecondTab(static_cast<CTabGroup&>(bar)); }},
        {"new-tab placeholder clicked: the area's answer to the new-tab notice deletes the group",
         [](CWnd* pFrame) { return MakeGroup(pFrame, 0); },
         [](CWnd& bar, CWnd*) {
             auto& group = static_cast<CTabGroup&>(bar);
             group.EnableNewTab(TRUE);
             const int iPlaceholder = group.GetTabsNum() - 1;
             ASSERT_TRUE(group.IsNewTabPlaceholder(iPlaceholder));
             g_uiAreaDeletesOn = ZARA_NEW_TAB;
             CRect rectTab;
             ASSERT_TRUE(group.GetTabRect(iPlaceholder, rectTab));
             group.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rectTab.CenterPoint().x, rectTab.CenterPoint().y));
         }},
        {"tab restored as active: the area's notice of the change deletes the group", MakeGroupOfTwo,
         [](CWnd& bar, CWnd*) {
             auto& group = static_cast<CTabGroup&>(bar);
             group.m_nRestoredActiveTabID = 1;
             group.RestoreActiveTab();
         }},
        {"tab dragged over another: the area's notice of the swap's change deletes the group", MakeGroupOfTwo,
         [](CWnd& bar, CWnd*) {
             auto& group = static_cast<CTabGroup&>(bar);
             group.EnableTabSwap(TRUE);
             CRect rectTab;
             ASSERT_TRUE(group.GetTabRect(1, rectTab));
             g_ptCursor = CPoint(5, 5);
             group.StartTabDrag();
             ASSERT_TRUE(group.IsDragging());
             g_ptCursor = CPoint(200, 200);  // past the drag distance
             group.OnMouseMove(MK_LBUTTON, rectTab.CenterPoint());
         }},
        {"toolbar button dragged over another tab: the area's notice of the change deletes the group",
         MakeGroupOfTwo,
         [](CWnd& bar, CWnd*) {
             static zara::DockingToolbarTable s_toolbars;
             s_toolbars.pfnIsTabbedToolbar = [](CWnd*) -> BOOL { return TRUE; };
             s_toolbars.pfnHoldsToolbarButton = [](COleDataObject*) -> BOOL { return TRUE; };
             const zara::DockingToolbarTable* pOld = &zara::DockingToolbars();
             ScopedRestore table([pOld] { zara::SetDockingToolbarTable(pOld); });
             zara::SetDockingToolbarTable(&s_toolbars);
             CRect rectTab;
             ASSERT_TRUE(static_cast<CTabGroup&>(bar).GetTabRect(1, rectTab));
             EXPECT_EQ(DROPEFFECT_NONE, static_cast<CTabGroup&>(bar).OnDragOverTab(nullptr, 0, rectTab.CenterPoint()))
                 << "the group is gone";
         }},
        {"other tab clicked where the release activates: the area's notice of the change deletes the group",
         MakeGroupOfTwo,
         [](CWnd& bar, CWnd*) {
             static_cast<CTabGroup&>(bar).SetActivateOnButtonUp(TRUE);
             CRect rectTab;
             ASSERT_TRUE(static_cast<CTabGroup&>(bar).GetTabRect(1, rectTab));
             const LPARAM lPoint = MAKELPARAM(rectTab.CenterPoint().x, rectTab.CenterPoint().y);
             const HWND hwnd = bar.GetSafeHwnd();
             ::SendMessage(hwnd, WM_MOUSEMOVE, 0, lPoint);
             ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
             ASSERT_TRUE(::IsWindow(hwnd)) << "the press activates nothing";
             ::SendMessage(hwnd, WM_LBUTTONUP, 0, lPoint);
         }},
        {"data dragged over an inactive tab: the area's notice of the change deletes the group, then OLE drags on",
         MakeGroupOfTwoTakingDrops, [](CWnd& bar, CWnd*) { DragDataOverSecondTab(bar, NextDragEvent::Over); }},
        {"data dragged over an inactive tab: the area's notice of the change deletes the group, then OLE leaves",
         MakeGroupOfTwoTakingDrops, [](CWnd& bar, CWnd*) { DragDataOverSecondTab(bar, NextDragEvent::Leave); }},
        {"data dragged over an inactive tab: the area's notice of the change deletes the group, then OLE drops",
         MakeGroupOfTwoTakingDrops, [](CWnd& bar, CWnd*) { DragDataOverSecondTab(bar, NextDragEvent::Drop); }},
        {"tab window's pages destroyed with it: a page's own end deletes the tab window",
         [](CWnd* pFrame) -> CWnd* {
             auto* pTabs = new Sealed<CTabGroup>;
             if (!pTabs->Create(CZaraTabWnd::STYLE_3D, CRect(0, 0, 300, 200), pFrame, 1)) {
                 delete pTabs;
                 return nullptr;
             }
             pTabs->SetDestroyWindowsOnRemoval(TRUE);
             static CEndDeletingPage s_pages[2];  // their windows go with the tab window's
             for (int n = 0; n < 2; ++n) {
                 s_pages[n].Create(L"STATIC", L"page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pTabs, 100 + n);
                 pTabs->AddTab(&s_pages[n], n == 0 ? L"A" : L"B", (UINT)-1, FALSE);
             }
             return pTabs;
         },
         [](CWnd& bar, CWnd*) { bar.DestroyWindow(); }},
        {"shared scroll bar moved: the page's own scroll handler deletes the tab window",
         [](CWnd* pFrame) -> CWnd* {
             auto* pTabs = new Sealed<CTabGroup>;
             if (!pTabs->Create(CZaraTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL, CRect(0, 0, 300, 200), pFrame, 1)) {
                 delete pTabs;
                 return nullptr;
             }
             static CScrollDeletingPage s_page;  // its window goes with the tab window's
             s_page.Create(L"STATIC", L"page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pTabs, 100);
             pTabs->AddTab(&s_page, L"A", (UINT)-1, FALSE);
             return pTabs;
         },
         [](CWnd& bar, CWnd*) {
             auto& tabs = static_cast<CTabGroup&>(bar);
             ASSERT_NE(nullptr, tabs.GetSharedScrollBar());
             ASSERT_EQ(0, tabs.GetActiveTab());
             tabs.OnHScroll(SB_LINERIGHT, 0, tabs.GetSharedScrollBar());
         }},
        {"page inserted at the active tab's place: its own answer to being shown deletes the tab window",
         [](CWnd* pFrame) { return MakeGroup(pFrame, 0); },
         [](CWnd& bar, CWnd*) { InsertShowDeletingPage(bar, 0, 0); }},
        {"page inserted after the active tab: its own answer to being hidden deletes the tab window",
         [](CWnd* pFrame) { return MakeGroup(pFrame, 0); },
         [](CWnd& bar, CWnd*) { InsertShowDeletingPage(bar, 1, WS_VISIBLE); }},
        {"pane taken out of a tabbed bar: the frame's notice of the new active tab deletes the bar",
         MakeTabbedBarOfThree,
         [](CWnd& bar, CWnd*) {
             auto& tabbed = static_cast<COpenTabbedBar&>(bar);
             CWnd* pPane = tabbed.GetTabWindow()->GetStoredTabWnd(0);
             g_uiFrameDeletesOn = ZARA_ONCHANGE_ACTIVE_TAB;
             EXPECT_FALSE(tabbed.RemoveControlBar(pPane)) << "the bar is gone";
         }},
        {"tab of a tabbed bar made active: the bar's own answer to its new caption deletes it",
         [](CWnd* pFrame) -> CWnd* {
             ScopedValue<CRuntimeClass*> tabs(CZaraTabbedControlBar::s_pTabWndRTC, RUNTIME_CLASS(CSealedTabWnd));
             auto* pBar = new Sealed<CCaptionDeletingTabbedBar>;
             if (!pBar->Create(L"Tabs", pFrame, CRect(0, 0, 200, 150), TRUE, 319, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
                 delete pBar;
                 return nullptr;
             }
             // The panes' windows go with the bar's; their objects with the program.
             static CZaraDockingControlBar s_panes[2];
             for (UINT n = 0; n < 2; ++n) {
                 if (!s_panes[n].Create(L"Pane", pFrame, CRect(0, 0, 100, 100), TRUE, 344 + n,
                                        WS_CHILD | WS_VISIBLE | CBRS_LEFT))
                     return pBar;
                 pBar->AddTab(&s_panes[n], TRUE, FALSE, TRUE);
             }
             return pBar;
         },
         [](CWnd& bar, CWnd*) {
             CZaraBaseTabWnd* pTabs = static_cast<COpenTabbedBar&>(bar).GetTabWindow();
             ASSERT_TRUE(pTabs->IsKindOf(RUNTIME_CLASS(CSealedTabWnd)));
             ASSERT_EQ(0, pTabs->GetActiveTab());
             EXPECT_FALSE(pTabs->SetActiveTab(1)) << "the bar and its tabs are gone";
         }},
        {"tabbed bar shown with a tab made active: the frame's notice of the change deletes the bar",
         MakeTabbedBarOfThree,
         [](CWnd& bar, CWnd*) {
             auto& tabbed = static_cast<COpenTabbedBar&>(bar);
             tabbed.GetTabWindow()->m_iActiveTab = -1;  // as after its panes left for auto-hide
             g_uiFrameDeletesOn = ZARA_ONCHANGE_ACTIVE_TAB;
             EXPECT_FALSE(tabbed.ShowWithActiveTab()) << "the bar is gone";
         }},
        {"active tab dragged out of a tabbed bar: the frame's notice of the change deletes the bar",
         MakeTabbedBarOfThree,
         [](CWnd& bar, CWnd*) {
             auto& tabbed = static_cast<COpenTabbedBar&>(bar);
             CWnd* pPane = tabbed.GetTabWindow()->GetStoredTabWnd(0);
             g_uiFrameDeletesOn = ZARA_ONCHANGE_ACTIVE_TAB;
             EXPECT_FALSE(tabbed.FloatTab(pPane, 0, 1, FALSE)) << "the bar is gone";
         }},
        {"inactive tab dragged out of a tabbed bar: the frame's answer to the release's tab move deletes the bar",
         MakeTabbedBarOfThree,
         [](CWnd& bar, CWnd*) {
             auto& tabbed = static_cast<COpenTabbedBar&>(bar);
             CWnd* pPane = tabbed.GetTabWindow()->GetStoredTabWnd(2);
             tabbed.GetTabWindow()->m_iTabBeforeDrag = -1;  // the drag moved the active tab
             EXPECT_FALSE(tabbed.FloatTab(pPane, 2, 1, FALSE)) << "the bar is gone";
         }},
        {"loaded tabbed bar's tabs restored: the frame's notice of the active tab deletes the bar",
         MakeTabbedBarOfThree,
         [](CWnd& bar, CWnd* pFrame) {
             auto& tabbed = static_cast<COpenTabbedBar&>(bar);
             tabbed.GetTabWindow()->SetActiveTab(1);
             g_uiFrameDeletesOn = ZARA_ONCHANGE_ACTIVE_TAB;
             auto& manager = static_cast<CStateManager&>(static_cast<CTestMainFrame*>(pFrame)->m_dockManager);
             EXPECT_FALSE(manager.RestoreTabs(&tabbed)) << "the bar is gone";
         }},
        {"floating group's state applied: the frame's notice of its tabbed bar's restored active tab deletes the bar",
         [](CWnd* pFrame) { return MakeTabbedBarOfThree(pFrame, static_cast<UINT>(-1), CBRS_FLOAT_MULTI); },
         [](CWnd& bar, CWnd* pFrame) {
             auto& tabbed = static_cast<COpenTabbedBar&>(bar);
             ASSERT_TRUE(tabbed.FloatControlBar(CRect(300, 250, 500, 450), 0, TRUE));
             auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, tabbed.GetParentMiniFrame());
             ASSERT_NE(nullptr, pMiniFrame);
             // The tab window's record: the three tabs as they are, the second active.
             CZaraBaseTabWnd* pTabs = tabbed.GetTabWindow();
             pTabs->m_lstRestoredTabInfo.RemoveAll();
             for (int n = 0; n < 3; ++n) {
                 CZaraRestoredTabInfo info;
                 info.m_strText = L"Pane";
                 info.m_nControlBarID = 310 + n;
                 pTabs->m_lstRestoredTabInfo.AddTail(info);
             }
             pTabs->m_nRestoredActiveTabID = 1;
             ASSERT_EQ(0, pTabs->GetActiveTab());
             g_uiFrameDeletesOn = ZARA_ONCHANGE_ACTIVE_TAB;
             pMiniFrame->SetDockState(&static_cast<CTestMainFrame*>(pFrame)->m_dockManager);
         }},
        {"loaded tabbed bars' tabs applied: the frame's notice of an earlier bar's restored active tab deletes a later one",
         MakeTabbedBarOfThree,
         [](CWnd& bar, CWnd* pFrame) {
             // The earlier bar and its panes: their windows go with the frame.
             static COpenTabbedBar s_earlier;
             static CZaraDockingControlBar s_panes[2];
             ASSERT_TRUE(s_earlier.Create(L"Earlier", pFrame, CRect(0, 0, 200, 150), TRUE, 320,
                                          WS_CHILD | WS_VISIBLE | CBRS_LEFT));
             for (UINT n = 0; n < 2; ++n) {
                 ASSERT_TRUE(s_panes[n].Create(L"Pane", pFrame, CRect(0, 0, 100, 100), TRUE, 321 + n,
                                               WS_CHILD | WS_VISIBLE | CBRS_LEFT));
                 s_earlier.AddTab(&s_panes[n], TRUE, FALSE, TRUE);
             }
             s_earlier.GetTabWindow()->SetActiveTab(0);
             RecordRestoredTabs(*s_earlier.GetTabWindow(), 321, 2, 1);
             auto& manager = static_cast<CStateManager&>(static_cast<CTestMainFrame*>(pFrame)->m_dockManager);
             manager.m_lstLoadedTabbedBars.AddTail(&s_earlier);
             manager.m_lstLoadedTabbedBars.AddTail(&bar);
             g_uiFrameDeletesOn = ZARA_ONCHANGE_ACTIVE_TAB;
             manager.SetDockState();
         }},
        {"loaded tabbed bar's record applied: the frame's notice of the restored active tab deletes the bar",
         MakeTabbedBarOfThree,
         [](CWnd& bar, CWnd*) {
             auto& tabbed = static_cast<COpenTabbedBar&>(bar);
             RecordRestoredTabs(*tabbed.GetTabWindow(), 310, 3, 1);
             g_uiFrameDeletesOn = ZARA_ONCHANGE_ACTIVE_TAB;
             EXPECT_FALSE(tabbed.ApplyRestoredTabInfo(TRUE)) << "the bar is gone";
         }},
        {"loaded tabbed bar's record applied: the frame's notice of the change in the bar a pane it takes back "
         "leaves deletes the bar",
         [](CWnd* pFrame) {
             ScopedValue<CRuntimeClass*> tabs(CZaraTabbedControlBar::s_pTabWndRTC, RUNTIME_CLASS(CSealedTabWnd));
             return MakeTabbedBarOfThree(pFrame);
         },
         [](CWnd& bar, CWnd* pFrame) {
             auto& tabbed = static_cast<COpenTabbedBar&>(bar);
             ASSERT_TRUE(tabbed.GetTabWindow()->IsKindOf(RUNTIME_CLASS(CSealedTabWnd)));
             // The other bar and its panes: their windows go with the frame.
             static COpenTabbedBar s_other;
             static CZaraDockingControlBar s_panes[2];
             ASSERT_TRUE(s_other.Create(L"Other", pFrame, CRect(0, 0, 200, 150), TRUE, 324,
                                        WS_CHILD | WS_VISIBLE | CBRS_LEFT));
             s_other.EnableDocking(CBRS_ALIGN_ANY);
             s_other.DockToFrameWindow(CBRS_ALIGN_LEFT);
             for (UINT n = 0; n < 2; ++n) {
                 ASSERT_TRUE(s_panes[n].Create(L"Pane", pFrame, CRect(0, 0, 100, 100), TRUE, 325 + n,
                                               WS_CHILD | WS_VISIBLE | CBRS_LEFT));
                 s_other.AddTab(&s_panes[n], TRUE, FALSE, TRUE);
             }
             s_other.GetTabWindow()->SetActiveTab(0);
             // The bar's record names its three tabs and, last, a pane of the other bar.
             CZaraBaseTabWnd& tabs = *tabbed.GetTabWindow();
             RecordRestoredTabs(tabs, 310, 3, 1);
             CZaraRestoredTabInfo info;
             info.m_strText = L"Pane";
             info.m_nControlBarID = 325;
             tabs.m_lstRestoredTabInfo.AddTail(info);
             g_pNoticeFrom = s_other.GetTabWindow();
             g_uiFrameDeletesOn = ZARA_ONCHANGE_ACTIVE_TAB;
             EXPECT_FALSE(tabbed.ApplyRestoredTabInfo(TRUE)) << "the bar is gone";
         }},
        {"tabbed bar's record applied: a pane it takes back deletes itself leaving auto-hide",
         [](CWnd* pFrame) -> CWnd* {
             static_cast<CTestMainFrame*>(pFrame)->m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
             auto* pPane = new Sealed<CAutoHideLeavingDeletingPane>;
             if (!pPane->Create(L"Pane", pFrame, CRect(0, 0, 200, 150), TRUE, 327,
                                WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
                 delete pPane;
                 return nullptr;
             }
             pPane->EnableDocking(CBRS_ALIGN_ANY);
             pPane->DockToFrameWindow(CBRS_ALIGN_LEFT);
             return pPane;
         },
         [](CWnd& bar, CWnd* pFrame) {
             static_cast<CAutoHideLeavingDeletingPane&>(bar).MarkLoadedInAutoHide();
             // The bar taking the pane back and its own panes: their windows go with the frame.
             static COpenTabbedBar s_taker;
             static CZaraDockingControlBar s_panes[2];
             ASSERT_TRUE(s_taker.Create(L"Taker", pFrame, CRect(0, 0, 200, 150), TRUE, 318,
                                        WS_CHILD | WS_VISIBLE | CBRS_LEFT));
             s_taker.EnableDocking(CBRS_ALIGN_ANY);
             s_taker.DockToFrameWindow(CBRS_ALIGN_LEFT);
             for (UINT n = 0; n < 2; ++n) {
                 ASSERT_TRUE(s_panes[n].Create(L"Pane", pFrame, CRect(0, 0, 100, 100), TRUE, 328 + n,
                                               WS_CHILD | WS_VISIBLE | CBRS_LEFT));
                 s_taker.AddTab(&s_panes[n], TRUE, FALSE, TRUE);
             }
             s_taker.GetTabWindow()->SetActiveTab(0);
             CZaraBaseTabWnd& tabs = *s_taker.GetTabWindow();
             RecordRestoredTabs(tabs, 327, 3, 1);
             EXPECT_TRUE(s_taker.ApplyRestoredTabInfo(TRUE)) << "the bar stands";
             EXPECT_EQ(2, tabs.GetTabsNum()) << "the gone pane is not taken";
         }},
        {"floating group's state applied: a pane's leaving auto-hide deletes the pane",
         [](CWnd* pFrame) -> CWnd* {
             static_cast<CTestMainFrame*>(pFrame)->m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
             auto* pPane = new Sealed<CAutoHideLeavingDeletingPane>;
             if (!pPane->Create(L"Pane", pFrame, CRect(0, 0, 200, 150), TRUE, 323,
                                WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI)) {
                 delete pPane;
                 return nullptr;
             }
             pPane->EnableDocking(CBRS_ALIGN_ANY);
             pPane->DockToFrameWindow(CBRS_ALIGN_LEFT);
             return pPane;
         },
         [](CWnd& bar, CWnd* pFrame) {
             auto& pane = static_cast<CAutoHideLeavingDeletingPane&>(bar);
             ASSERT_TRUE(pane.FloatControlBar(CRect(300, 250, 500, 450), 0, TRUE));
             auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, pane.GetParentMiniFrame());
             ASSERT_NE(nullptr, pMiniFrame);
             pane.MarkLoadedInAutoHide();
             pMiniFrame->SetDockState(&static_cast<CTestMainFrame*>(pFrame)->m_dockManager);
         }},
        {"loaded floating group's tabbed bar filled: a pane's leaving auto-hide deletes the bar",
         MakeFloatingTabbedGroup,
         [](CWnd& bar, CWnd* pFrame) {
             CZaraMultiMiniFrameWnd* pLoaded = LoadTheGroupAgain(bar, pFrame);
             ASSERT_NE(nullptr, pLoaded);
             g_groupPanes[1].MarkLoadedInAutoHide();
             pLoaded->SetDockState(&static_cast<CTestMainFrame*>(pFrame)->m_dockManager);
         }},
        {"loaded floating group's tabbed bar filled: a pane it takes back deletes itself leaving auto-hide",
         MakeFloatingTabbedGroupWithASealedPane,
         [](CWnd& bar, CWnd* pFrame) {
             CZaraMultiMiniFrameWnd* pLoaded = LoadTheGroupAgain(bar, pFrame);
             ASSERT_NE(nullptr, pLoaded);
             // The loaded bar stays and goes with its window; the pane is the row's.
             static_cast<CSealedTabbedBar*>(g_pToDelete)->SetAutoDestroy(TRUE);
             g_pToDelete = g_pSealedGroupPane;
             g_pSealedGroupPane->MarkLoadedInAutoHide();
             pLoaded->SetDockState(&static_cast<CTestMainFrame*>(pFrame)->m_dockManager);
         }},
        {"loaded floating group's tabbed bar filled: the last pane's answer after docking into it deletes the bar",
         MakeFloatingTabbedGroup,
         [](CWnd& bar, CWnd* pFrame) {
             CZaraMultiMiniFrameWnd* pLoaded = LoadTheGroupAgain(bar, pFrame);
             ASSERT_NE(nullptr, pLoaded);
             g_groupPanes[2].MarkDeletesAfterDocking();
             pLoaded->SetDockState(&static_cast<CTestMainFrame*>(pFrame)->m_dockManager);
         }},
        {"loaded floating group's tabbed bar filled: the frame's notice of the active tab change in the bar a pane "
         "leaves deletes the loaded bar",
         MakeFloatingTabbedGroup,
         [](CWnd& bar, CWnd* pFrame) {
             CZaraMultiMiniFrameWnd* pLoaded = LoadTheGroupAgain(bar, pFrame);
             ASSERT_NE(nullptr, pLoaded);
             g_uiFrameDeletesOn = ZARA_ONCHANGE_ACTIVE_TAB;
             pLoaded->SetDockState(&static_cast<CTestMainFrame*>(pFrame)->m_dockManager);
         }},
        {"loaded floating group's tabbed bar filled: the frame's notice of its first tab made active deletes it",
         MakeFloatingTabbedGroup,
         [](CWnd& bar, CWnd* pFrame) {
             ScopedValue<CRuntimeClass*> tabs(CZaraTabbedControlBar::s_pTabWndRTC, RUNTIME_CLASS(CSealedTabWnd));
             CZaraMultiMiniFrameWnd* pLoaded = LoadTheGroupAgain(bar, pFrame);
             ASSERT_NE(nullptr, pLoaded);
             g_pNoticeFrom = static_cast<CZaraBaseTabbedBar*>(g_pToDelete)->GetTabWindow();
             ASSERT_TRUE(g_pNoticeFrom->IsKindOf(RUNTIME_CLASS(CSealedTabWnd)));
             g_uiFrameDeletesOn = ZARA_ONCHANGE_ACTIVE_TAB;
             pLoaded->SetDockState(&static_cast<CTestMainFrame*>(pFrame)->m_dockManager);
         }},
        {"pane docked back into its recent tabbed bar: its own answer after docking deletes it",
         [](CWnd* pFrame) -> CWnd* {
             static_cast<CTestMainFrame*>(pFrame)->m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
             // The tabbed bar's other tabs: their windows go with the frame.
             static CZaraDockingControlBar s_tabs[2];
             for (UINT n = 0; n < 2; ++n) {
                 s_tabs[n].EnableDocking(CBRS_ALIGN_ANY);
                 if (!s_tabs[n].Create(L"Tab", pFrame, CRect(0, 0, 200, 150), TRUE, 350 + n,
                                       WS_CHILD | WS_VISIBLE | CBRS_LEFT))
                     return nullptr;
             }
             if (!s_tabs[0].DockToFrameWindow(CBRS_ALIGN_LEFT) || s_tabs[1].AttachToTabWnd(&s_tabs[0], 0, TRUE) == nullptr)
                 return nullptr;
             auto* pPane = new Sealed<CAutoHideLeavingDeletingPane>;
             pPane->EnableDocking(CBRS_ALIGN_ANY);
             if (!pPane->Create(L"Pane", pFrame, CRect(0, 0, 200, 150), TRUE, 352, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
                 delete pPane;
                 return nullptr;
             }
             auto* pTabbed = DYNAMIC_DOWNCAST(CZaraTabbedControlBar, s_tabs[0].GetParentTabbedBar());
             if (pTabbed != nullptr && pPane->AttachToTabWnd(&s_tabs[0], 0, TRUE) != nullptr)
                 pTabbed->DetachControlBar(pPane);
             PumpMessages();
             return pPane;
         },
         [](CWnd& bar, CWnd*) {
             auto& pane = static_cast<CAutoHideLeavingDeletingPane&>(bar);
             ASSERT_NE(nullptr, pane.GetParentMiniFrame()) << "the pane floats";
             ASSERT_NE(nullptr, pane.RecentDockInfo().GetRecentTabContainer(TRUE));
             pane.MarkDeletesAfterDocking();
             pane.DockToRecentPos();
         }},
        {"floating group dropped as tabs onto a docked pane: a pane's answer after docking deletes that pane",
         [](CWnd* pFrame) -> CWnd* {
             static_cast<CTestMainFrame*>(pFrame)->m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
             auto* pTarget = new Sealed<CZaraDockingControlBar>;
             pTarget->EnableDocking(CBRS_ALIGN_ANY);
             if (!pTarget->Create(L"Target", pFrame, CRect(0, 0, 200, 150), TRUE, 360,
                                  WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI)) {
                 delete pTarget;
                 return nullptr;
             }
             pTarget->DockToFrameWindow(CBRS_ALIGN_LEFT);
             // The group's panes: their windows go with the frame.
             for (UINT n = 0; n < 2; ++n) {
                 g_dropPanes[n].EnableDocking(CBRS_ALIGN_ANY);
                 if (!g_dropPanes[n].Create(L"Pane", pFrame, CRect(0, 0, 160, 200), TRUE, 361 + n,
                                            WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI))
                     return pTarget;
             }
             if (!g_dropPanes[0].FloatControlBar(CRect(300, 150, 600, 370), 0, TRUE))
                 return pTarget;
             auto* pGroup = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, g_dropPanes[0].GetParentMiniFrame());
             if (pGroup == nullptr)
                 return pTarget;
             CRect rect;
             g_dropPanes[0].GetWindowRect(rect);
             g_ptCursor = CPoint(rect.right - 5, rect.CenterPoint().y);
             pGroup->DockBarAtTarget(&g_dropPanes[1]);
             return pTarget;
         },
         [](CWnd& bar, CWnd*) {
             auto* pGroup = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, g_dropPanes[0].GetParentMiniFrame());
             ASSERT_NE(nullptr, pGroup);
             ASSERT_EQ(pGroup, g_dropPanes[1].GetParentMiniFrame()) << "both panes float in one group";
             // Whichever pane goes first deletes the target.
             g_dropPanes[0].MarkDeletesAfterDocking();
             g_dropPanes[1].MarkDeletesAfterDocking();
             pGroup->DockToTarget(2, static_cast<CZaraDockingControlBar*>(&bar), 5);
         }},
        {"floating group's panes added as tabs to a tabbed bar of another group: the first one's answer after "
         "docking deletes the bar",
         MakeFloatingTabbedGroup,
         [](CWnd& bar, CWnd* pFrame) {
             auto& tabbed = static_cast<CSealedTabbedBar&>(bar);
             tabbed.SetAutoDestroy(FALSE);  // the row deletes it
             auto* pTarget = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, tabbed.GetParentMiniFrame());
             ASSERT_NE(nullptr, pTarget);
             CZaraMultiMiniFrameWnd* pGroup = FloatDropPanesInOneGroup(pFrame);
             ASSERT_NE(nullptr, pGroup);
             ASSERT_NE(pTarget, pGroup);
             g_dropPanes[0].MarkDeletesAfterDocking();
             EXPECT_FALSE(pTarget->GetContainerManager().AddContainerManagerToTabbedBar(&tabbed,
                                                                                         pGroup->GetContainerManager()))
                 << "the bar is gone";
         }},
        {"loaded layout applied: a restored pane's own floating deletes it",
         [](CWnd* pFrame) { return MakeFloatDeletingPane(pFrame, CBRS_FLOAT_MULTI); },
         [](CWnd& bar, CWnd* pFrame) {
             auto& pane = static_cast<CFloatDeletingPane&>(bar);
             ASSERT_TRUE(pane.IsDocked());
             pane.SetRestoredFromRegistry(TRUE);
             pane.m_bDeletesOnFloat = true;
             static_cast<CTestMainFrame*>(pFrame)->m_dockManager.SetDockState();
         }},
        {"loaded floating frame's state applied: a docked pane's own floating deletes it",
         [](CWnd* pFrame) { return MakeFloatDeletingPane(pFrame, 0); }, ApplyLoadedFrameOfDockedPane},
        {"loaded floating group's state applied: a pane loaded in auto-hide deletes itself leaving it",
         [](CWnd* pFrame) -> CWnd* {
             static_cast<CTestMainFrame*>(pFrame)->m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
             auto* pPane = new Sealed<CAutoHideLeavingDeletingPane>;
             pPane->EnableDocking(CBRS_ALIGN_ANY);
             if (!pPane->Create(L"Pane", pFrame, CRect(0, 0, 200, 150), TRUE, 369,
                                WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI)) {
                 delete pPane;
                 return nullptr;
             }
             pPane->DockToFrameWindow(CBRS_ALIGN_LEFT);
             return pPane;
         },
         [](CWnd& bar, CWnd* pFrame) {
             auto& pane = static_cast<CAutoHideLeavingDeletingPane&>(bar);
             CZaraMiniFrameWnd* pLoaded = LoadFrameOfDockedPane(pane, pFrame);
             ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, pLoaded));
             pane.MarkLoadedInAutoHide();
             pLoaded->SetDockState(&static_cast<CTestMainFrame*>(pFrame)->m_dockManager);
         }},
        {"loaded floating group's state applied: a docked pane's own floating deletes it",
         [](CWnd* pFrame) { return MakeFloatDeletingPane(pFrame, CBRS_FLOAT_MULTI); }, ApplyLoadedFrameOfDockedPane},
        {"pane back in its floating group's tabbed bar: its own answer after docking deletes it",
         [](CWnd* pFrame) -> CWnd* {
             static_cast<CTestMainFrame*>(pFrame)->m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
             auto* pPane = new Sealed<CAutoHideLeavingDeletingPane>;
             pPane->EnableDocking(CBRS_ALIGN_ANY);
             if (!pPane->Create(L"Pane", pFrame, CRect(0, 0, 160, 200), TRUE, 366,
                                WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI)) {
                 delete pPane;
                 return nullptr;
             }
             // The group's other panes: their windows go with the frame.
             for (UINT n = 0; n < 2; ++n) {
                 g_groupOthers[n].EnableDocking(CBRS_ALIGN_ANY);
                 if (!g_groupOthers[n].Create(L"Other", pFrame, CRect(0, 0, 160, 200), TRUE, 367 + n,
                                              WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI))
                     return pPane;
             }
             if (!g_groupOthers[0].FloatControlBar(CRect(300, 150, 600, 370), 0, TRUE))
                 return pPane;
             auto* pGroup = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, g_groupOthers[0].GetParentMiniFrame());
             if (pGroup == nullptr)
                 return pPane;
             CRect rect;
             g_groupOthers[0].GetWindowRect(rect);
             g_ptCursor = CPoint(rect.right - 5, rect.CenterPoint().y);
             pGroup->DockBarAtTarget(&g_groupOthers[1]);
             if (pPane->AttachToTabWnd(&g_groupOthers[1], 0, TRUE) == nullptr)
                 return pPane;
             auto* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pPane->GetParentTabbedBar());
             if (pTabbed == nullptr)
                 return pPane;
             static_cast<CZaraMiniFrameWnd*>(pGroup)->StoreRecentTabRelatedInfo(pPane, pTabbed);
             pTabbed->RemoveControlBar(pPane);
             pPane->SetParent(pFrame);
             PumpMessages();
             return pPane;
         },
         [](CWnd& bar, CWnd*) {
             auto* pGroup = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, g_groupOthers[0].GetParentMiniFrame());
             ASSERT_NE(nullptr, pGroup);
             auto& pane = static_cast<CAutoHideLeavingDeletingPane&>(bar);
             ASSERT_EQ(nullptr, pane.GetParentTabbedBar());
             pane.MarkDeletesAfterDocking();
             pGroup->AddRecentControlBar(&pane);
         }},
        {"pin pressed with Ctrl: a pane's auto-hide deletes another pane of the group",
         MakeGroupWhoseFirstPaneDeletesTheSecond,
         [](CWnd& bar, CWnd*) {
             auto& second = static_cast<CZaraDockingControlBar&>(bar);
             CZaraSlider* pSlider = second.GetDefaultSlider();
             ASSERT_NE(nullptr, pSlider);
             CObList lstPanes;
             pSlider->AddBarsToList(&lstPanes);
             ASSERT_EQ(2, lstPanes.GetCount());
             ASSERT_EQ(&bar, lstPanes.GetTail()) << "the deleted pane comes after the deleting one";
             auto& first = *static_cast<CZaraDockingControlBar*>(lstPanes.GetHead());
             ASSERT_TRUE(first.IsAutoHideAllEnabled());
             first.OnPressPin(TRUE);
             EXPECT_TRUE(first.IsAutoHideMode());
         }},
        {"pane floated: the floating frame's layout deletes the pane", MakeFloatingPane,
         [](CWnd& bar, CWnd*) {
             auto& pane = static_cast<CFloatingPane&>(bar);
             ASSERT_TRUE(pane.IsDocked());
             EXPECT_FALSE(pane.FloatControlBar(CRect(300, 250, 450, 400), 0, TRUE)) << "the pane is gone";
         }},
        {"pane torn off by its caption: the floating frame's layout deletes the pane", MakeFloatingPane,
         [](CWnd& bar, CWnd*) {
             auto& pane = static_cast<CFloatingPane&>(bar);
             ScopedValue<CZaraDockingControlBar::AsyncKeyStateFn> keys(CZaraDockingControlBar::s_pfnGetAsyncKeyState,
                                                                       &LeftButtonHeld);
             pane.SetDockMode(DARO_DT_IMMEDIATE);
             const CPoint ptPress(20, -pane.GetCaptionHeight() / 2);
             g_ptCursor = ptPress;
             pane.ClientToScreen(&g_ptCursor);
             pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptPress.x, ptPress.y));
             ASSERT_TRUE(pane.IsPreparingToFloat());
             g_ptCursor.y += 1;  // inside the pane: ready to tear off
             pane.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptPress.x, ptPress.y + 1));
             g_ptCursor.y += 40;
             pane.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptPress.x, ptPress.y + 41));
         }},
        {"pane's own menu: the pane's answer after the menu deletes it", 
         [](CWnd* pFrame) -> CWnd* {
             auto* pPane = new Sealed<CMenuDeletingPane>;
             if (!pPane->Create(L"Pane", pFrame, CRect(0, 0, 200, 150), TRUE, 305,
                                WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
                 delete pPane;
                 return nullptr;
             }
             pPane->EnableDocking(CBRS_ALIGN_ANY);
             return pPane;
         },
         [](CWnd& bar, CWnd*) {
             CHidingMenuServices services;
             CZaraWorkspaceServices* pOld = &CZaraWorkspace::GetServices();
             ScopedRestore restore([pOld] { CZaraWorkspace::SetServices(pOld); });
             CZaraWorkspace::SetServices(&services);
             EXPECT_TRUE(static_cast<CMenuDeletingPane&>(bar).OnShowControlBarMenu(CPoint(5, 5)));
         }},
        {"floating frame pressed while a popup menu is open: the frame's answer to the popup's close deletes it",
         [](CWnd* pFrame) -> CWnd* {
             auto* pMiniFrame = new Sealed<CKeptMiniFrame>;
             if (!pMiniFrame->Create(L"", WS_POPUP, CRect(300, 250, 450, 400), pFrame)) {
                 delete pMiniFrame;
                 return nullptr;
             }
             return pMiniFrame;
         },
         [](CWnd& bar, CWnd*) {
             CClosingPopup popup;
             ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), L"popup", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
             const zara::GlobalUtilsServices saved = zara::GetGlobalUtilsServices();
             ScopedRestore restore([saved] { zara::ReplaceGlobalUtilsServices(saved); });
             zara::GlobalUtilsServices services = saved;
             services.pfnActivePopupMenuWnd = [] { return g_hOpenPopup; };
             zara::SetGlobalUtilsServices(services);
             g_hOpenPopup = popup.GetSafeHwnd();
             static_cast<CKeptMiniFrame&>(bar).OnLButtonDown(MK_LBUTTON, CPoint(5, 5));
             g_hOpenPopup = nullptr;
             popup.DestroyWindow();
         }},
        {"active tab removed: the area's notice of the change deletes the group", MakeGroupOfTwo,
         [](CWnd& bar, CWnd*) { EXPECT_FALSE(static_cast<CTabGroup&>(bar).RemoveTab(0)) << "the group is gone"; }},
        {"tabs menu from the right button: the area's notice of the chosen tab deletes the group",
         [](CWnd* pFrame) { return MakeGroupOfTwo(pFrame, CZaraTabWnd::STYLE_3D_SCROLLED); },
         [](CWnd& bar, CWnd*) {
             auto& group = static_cast<CTabGroup&>(bar);
             group.EnableTabDocumentsMenu(TRUE);
             ScopedValue<CZaraTabWnd::TrackMenuFn> track(CZaraTabWnd::s_pfnTrackTabsMenu,
                                                         [](CZaraTabWnd*, HMENU, int, int) -> UINT {
                                                             return static_cast<UINT>(-100 - 1);  // the second tab
                                                         });
             CButton& button = group.GetScrollRightButton();
             ASSERT_NE(nullptr, button.GetSafeHwnd());
             EXPECT_TRUE(group.SendMessage(WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED),
                                           reinterpret_cast<LPARAM>(button.GetSafeHwnd())));
         }},
        {"MDI tab pressed and released without a drag: the area's answer to the activation deletes the group",
         [](CWnd* pFrame) { return MakeGroup(pFrame, WM_MDIACTIVATE); },
         [](CWnd& bar, CWnd*) {
             auto& group = static_cast<CTabGroup&>(bar);
             g_ptCursor = CPoint(20, 20);
             group.StartTabDrag();
             ASSERT_EQ(&group, CWnd::GetCapture());
             group.OnLButtonUp(0, CPoint(5, 5));
         }},
        {"tear-off loop: a message it passes on deletes the torn-off pane",
         [](CWnd* pFrame) -> CWnd* {
             CWnd* pPane = MakeFloatingPane(pFrame);
             if (pPane != nullptr)
                 static_cast<CFloatingPane*>(pPane)->FloatControlBar(CRect(300, 250, 450, 400), 0, TRUE);
             return pPane;
         },
         [](CWnd& bar, CWnd* pFrame) {
             auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, static_cast<CFloatingPane&>(bar).GetParentMiniFrame());
             ASSERT_NE(nullptr, pMiniFrame);
             g_uiFrameDeletesOn = WM_APP + 17;
             pFrame->PostMessage(g_uiFrameDeletesOn);
             EXPECT_FALSE(pMiniFrame->TearOffMenu(nullptr));
         }},
        {"auto-hidden group docked back: the first pane's own override deletes it", MakeAutoHiddenGroup,
         [](CWnd& bar, CWnd*) {
             ASSERT_TRUE(static_cast<CZaraDockingControlBar&>(bar).IsAutoHideMode());
             ASSERT_TRUE(::IsWindow(g_pAutoHideDockBar->GetSafeHwnd()));
             // The second toolbar joins the first one's group.
             std::vector<CZaraAutoHideToolBar*> toolbars;
             for (CZaraBaseControlBar* pBar : g_pAutoHideDockBar->GetBars())
                 if (auto* pToolBar = DYNAMIC_DOWNCAST(CZaraAutoHideToolBar, pBar))
                     toolbars.push_back(pToolBar);
             ASSERT_EQ(2u, toolbars.size());
             ASSERT_EQ(&bar, toolbars[0]->GetFirstAutoHideWindow());
             toolbars[1]->m_bFirstInGroup = FALSE;
             g_pAutoHideDockBar->UnSetAutoHideMode(nullptr);
         }},
        {"auto-hide button pressed: the pane's own answer to the focus deletes it, its toolbar going with its button",
         [](CWnd* pFrame) -> CWnd* { return MakeAutoHiddenPane<CFocusDeletingPane>(pFrame, 340); },
         [](CWnd& bar, CWnd* pFrame) {
             CZaraAutoHideToolBar* pToolBar = static_cast<CZaraDockingControlBar&>(bar).GetAutoHideToolBar();
             ASSERT_NE(nullptr, pToolBar);
             ASSERT_TRUE(pToolBar->IsKindOf(RUNTIME_CLASS(CSealedAutoHideToolBar)));
             const CRect rectButton = static_cast<CZaraDockingControlBar&>(bar).GetAutoHideButton()->GetRect();
             pFrame->SetFocus();
             pToolBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                                   MAKELPARAM(rectButton.CenterPoint().x, rectButton.CenterPoint().y));
         }},
        {"auto-hide button clicked where a click shows the pane: the pane's own slide deletes it, its button going",
         [](CWnd* pFrame) -> CWnd* { return MakeAutoHiddenPane<CSlideDeletingPane>(pFrame, 343); },
         [](CWnd& bar, CWnd* pFrame) {
             CZaraAutoHideToolBar* pToolBar = static_cast<CZaraDockingControlBar&>(bar).GetAutoHideToolBar();
             ASSERT_NE(nullptr, pToolBar);
             CZaraAutoHideButton* pButton = static_cast<CZaraDockingControlBar&>(bar).GetAutoHideButton();
             ASSERT_TRUE(pButton->IsKindOf(RUNTIME_CLASS(CSealedAutoHideButton)));
             ScopedValue<BOOL> click(CZaraDockManager::s_bActivateAutoHideOnClick, TRUE);
             const CRect rectButton = pButton->GetRect();
             pFrame->SetFocus();
             pToolBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                                   MAKELPARAM(rectButton.CenterPoint().x, rectButton.CenterPoint().y));
         }},
        {"auto-hide toolbar of two panes returned: the first pane's leaving deletes the second, its button going",
         [](CWnd* pFrame) -> CWnd* {
             CUnpinDeletingPane* pFirst = MakeAutoHiddenPane<CUnpinDeletingPane>(pFrame, 341);
             if (pFirst == nullptr)
                 return nullptr;
             return MakeAutoHiddenPane<CZaraDockingControlBar>(pFrame, 342, pFirst->GetAutoHideToolBar());
         },
         [](CWnd& bar, CWnd*) {
             CZaraAutoHideToolBar* pToolBar = static_cast<CZaraDockingControlBar&>(bar).GetAutoHideToolBar();
             ASSERT_NE(nullptr, pToolBar);
             ASSERT_EQ(2, pToolBar->GetButtons().GetCount());
             ASSERT_EQ(&bar, static_cast<CZaraAutoHideButton*>(pToolBar->GetButtons().GetTail())->GetAutoHideWindow());
             pToolBar->UnSetAutoHideMode(nullptr);
         }},
        {"caption menu button: the menu's loop deletes the pane whose caption shows it", MakePane,
         [](CWnd& bar, CWnd*) {
             ScopedValue<CZaraCaptionMenuButton::TrackMenuFn> track(
                 CZaraCaptionMenuButton::s_pfnTrackMenu, [](HMENU, CPoint, BOOL, CWnd*) -> UINT {
                     DeleteTheBar();
                     return 1;  // the command chosen before the pane went
                 });
             // The pane's caption keeps the button: it goes with the pane.
             auto* pButton = new Sealed<CZaraCaptionMenuButton>;
             g_pOwnedButton = pButton;
             CMenu menu;
             menu.CreatePopupMenu();
             menu.AppendMenu(MF_STRING, 1, L"Page");
             EXPECT_FALSE(pButton->ShowMenu(menu.GetSafeHmenu(), &bar)) << "the pane is gone";
             menu.DestroyMenu();
         }},
        {"tooltip text asked of the pane's owner: the owner's answer deletes the pane",
         [](CWnd* pFrame) -> CWnd* {
             auto* pPane = new Sealed<CNotifiedPane>;
             if (!pPane->Create(L"Pane", pFrame, CRect(0, 0, 200, 150), TRUE, 303,
                                WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
                 delete pPane;
                 return nullptr;
             }
             return pPane;
         },
         [](CWnd& bar, CWnd*) {
             NMTTDISPINFOW info = {};
             info.hdr.hwndFrom = bar.GetSafeHwnd();
             info.hdr.code = TTN_GETDISPINFOW;
             static_cast<CNotifiedPane&>(bar).WindowProc(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
         }},
        {"printed into a DC: the pane's own paint deletes it", MakePaneOf<CPaintDeletingPane>,
         [](CWnd& bar, CWnd*) {
             CPaintDeletingPane::s_uiDeleteOn = WM_PAINT;
             PrintClient(bar);
         }},
        {"printed into a DC: the pane's own background erase deletes it", MakePaneOf<CPaintDeletingPane>,
         [](CWnd& bar, CWnd*) {
             CPaintDeletingPane::s_uiDeleteOn = WM_ERASEBKGND;
             PrintClient(bar);
             CPaintDeletingPane::s_uiDeleteOn = WM_PAINT;
         }},
        {"tabbed bar's state loaded: a tab's own load deletes the tabbed bar", MakeTabbedBarOfLoadDeletingTabs,
         [](CWnd& bar, CWnd*) {
             EXPECT_FALSE(static_cast<CZaraBaseTabbedBar&>(bar).LoadState(L"NoSuchProfile", -1, (UINT)-1))
                 << "the bar is gone";
             EXPECT_EQ(1, CLoadDeletingTab::s_nLoads) << "no tab of the gone bar is loaded";
         }},
    };
    FakeDockingCursor cursor;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_uiAreaDeletesOn = 0;
        g_uiFrameDeletesOn = 0;
        g_pNoticeFrom = nullptr;
        SealedScope sealed;
        CZaraMDIChildWnd frame;
        ASSERT_TRUE(frame.Make(CRect(0, 0, 500, 400)));
        CWnd* pBar = row.pfnMake(&frame);
        ASSERT_NE(nullptr, pBar);
        g_pToDelete = pBar;
        row.pfnRun(*pBar, &frame);
        EXPECT_EQ(nullptr, g_pToDelete) << "the callee deleted the bar";
        PumpMessages();
        EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the deleted bar was read";
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        DeleteTheBar();  // a row that failed to delete it
    }
}

// ---- handlers whose callee closes the frame, and the dock manager with it

// What closes the frame in a row.
enum class FrameCloser { None, FramesLayout, MoveDockBarNotice, MiniFramesLayout, PanesDocking, PanesShowing, PanesLayout };
FrameCloser g_frameCloser = FrameCloser::None;
CWnd* g_pFrameToClose = nullptr;

// The frame deletes itself, its dock manager with it, when its window goes.
void CloseTheFrame()
{
    if (g_pFrameToClose == nullptr)
        return;
    CWnd* pFrame = g_pFrameToClose;
    g_pFrameToClose = nullptr;
    pFrame->DestroyWindow();
}

// A frame whose layout, or whose answer to a dock bar's move, an
// application's override makes close the frame.
class CClosingFrame : public CTestMainFrame {
public:
    CClosingFrame() : CTestMainFrame(true) {}

    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        if (g_frameCloser == FrameCloser::FramesLayout && g_pFrameToClose == this) {
            CloseTheFrame();
            return;
        }
        CTestMainFrame::RecalcLayout(bNotify);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_ON_MOVE_DOCK_BAR && g_frameCloser == FrameCloser::MoveDockBarNotice &&
            g_pFrameToClose == this) {
            CloseTheFrame();
            return 0;
        }
        return CTestMainFrame::WindowProc(message, wParam, lParam);
    }
};

// A floating frame whose layout, as an application may override it, closes
// the main frame (and with it this one, which it owns).
class CFrameClosingMiniFrame : public CZaraMiniFrameWnd {
public:
    void OnBarRecalcLayout() override
    {
        if (g_frameCloser == FrameCloser::MiniFramesLayout) {
            CloseTheFrame();
            return;
        }
        CZaraMiniFrameWnd::OnBarRecalcLayout();
    }
};

// The row's pane and floating frame (their windows go with the frame).
CZaraDockingControlBar* g_pRowPane = nullptr;
CZaraMiniFrameWnd* g_pRowMiniFrame = nullptr;

// A pane docked at the frame's left edge.
CZaraDockingControlBar* DockPane(CTestMainFrame& frame, UINT nID)
{
    auto* pPane = new CAnySidePane;
    if (!pPane->Make(&frame, nID, L"Pane") || !pPane->DockToFrameWindow(CBRS_ALIGN_LEFT))
        return nullptr;
    frame.RecalcLayout();
    return pPane;
}

// A pane that goes with its window, as an application's may: once the frame
// closes, what is read of it is seen. Its own docking, showing or layout
// (the one that ends leaving auto-hide), as an application may override
// them, close the frame when the row says.
class CSelfDeletingPane : public CAnySidePane {
public:
    static void* operator new(std::size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p) { test_sealed::Seal(p); }

    BOOL DockControlBar(CZaraBaseControlBar* pTarget, LPCRECT lpRect, int nMethod) override
    {
        const BOOL bDocked = CAnySidePane::DockControlBar(pTarget, lpRect, nMethod);
        if (g_frameCloser == FrameCloser::PanesDocking)
            CloseTheFrame();
        return bDocked;
    }
    void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override
    {
        CAnySidePane::ShowControlBar(bShow, bDelay, bActivate);
        if (g_frameCloser == FrameCloser::PanesShowing)
            CloseTheFrame();
    }
    void AdjustDockingLayout(HDWP hdwp = nullptr) override
    {
        CAnySidePane::AdjustDockingLayout(hdwp);
        // Once back in place, when leaving auto-hide.
        if (g_frameCloser == FrameCloser::PanesLayout && m_bUnsettingAutoHide)
            CloseTheFrame();
    }

protected:
    void PostNcDestroy() override { delete this; }
};

// An auto-hide dock bar at the frame's left edge and a pane of that kind
// docked there, auto-hidden or not; the frame an OLE container's, whose
// docking layout lays the frame out, when asked.
void MakeFrameWithSelfDeletingPane(CClosingFrame& frame, BOOL bAutoHidden, BOOL bOleContainer)
{
    auto* pDockBar = new CZaraAutoHideDockBar;  // its window's end deletes it
    if (pDockBar->Create(CBRS_ALIGN_LEFT, CRect(0, 0, 0, 0), &frame))
        frame.m_dockManager.AddControlBar(pDockBar, TRUE);
    frame.RecalcLayout();
    auto* pPane = new CSelfDeletingPane;
    if (!pPane->Make(&frame, 603, L"Pane")) {
        delete pPane;
        return;
    }
    if (!pPane->DockToFrameWindow(CBRS_ALIGN_LEFT))
        return;
    frame.RecalcLayout();
    if (bAutoHidden && pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE) == nullptr)
        return;
    static char s_hook;  // only asked whether there is one
    if (bOleContainer)
        frame.m_pNotifyHook = reinterpret_cast<COleFrameHook*>(&s_hook);
    g_pRowPane = pPane;
}

// The frame's menu of bars goes through the toolbars' table, whose menu
// shows at once; the row's command may close the frame meanwhile.
BOOL ShowBarsMenu(CWnd*, CPoint, HMENU) { return TRUE; }
BOOL ShowBarsMenuAndCloseTheFrame(CWnd*, CPoint, HMENU)
{
    CloseTheFrame();
    return TRUE;
}

void WithBarsMenu(BOOL (*pfnShow)(CWnd*, CPoint, HMENU), const std::function<void()>& run)
{
    static zara::DockingToolbarTable s_toolbars;
    s_toolbars = zara::DockingToolbarTable();
    s_toolbars.pfnShowBarsMenu = pfnShow;
    const zara::DockingToolbarTable* pOld = &zara::DockingToolbars();
    ScopedRestore table([pOld] { zara::SetDockingToolbarTable(pOld); });
    zara::SetDockingToolbarTable(&s_toolbars);
    run();
}

TEST(DockingCallOutGuardTest, AHandlerWhoseCalleeClosesTheFrameReadsNothingOfIt)
{
    struct Row {
        const char* name;
        FrameCloser closer;
        // Sets the frame up (may be null); runs the entry point.
        void (*pfnMake)(CClosingFrame& frame);
        void (*pfnRun)(CClosingFrame& frame);
    };
    const Row rows[] = {
        {"bars menu: a command chosen in its loop closes the frame", FrameCloser::None, nullptr,
         [](CClosingFrame& frame) {
             frame.m_dockManager.EnableBarsMenu(TRUE, 0, nullptr, FALSE);
             CZaraDockManager& manager = frame.m_dockManager;
             WithBarsMenu(&ShowBarsMenuAndCloseTheFrame,
                          [&manager] { EXPECT_TRUE(manager.OnControlBarContextMenu(CPoint(5, 5))); });
         }},
        {"bars menu's command: the frame's layout closes the frame", FrameCloser::None,
         [](CClosingFrame& frame) { g_pRowPane = DockPane(frame, 601); },
         [](CClosingFrame& frame) {
             ASSERT_NE(nullptr, g_pRowPane);
             CZaraDockManager& manager = frame.m_dockManager;
             manager.EnableBarsMenu(TRUE, 0, nullptr, FALSE);
             WithBarsMenu(&ShowBarsMenu, [&manager] { ASSERT_TRUE(manager.OnControlBarContextMenu(CPoint(5, 5))); });
             g_frameCloser = FrameCloser::FramesLayout;
             EXPECT_TRUE(manager.ProcessBarsMenuCommand(601, 0, nullptr, nullptr));
         }},
        {"dock manager's layout: a floating frame's layout closes the frame", FrameCloser::MiniFramesLayout,
         [](CClosingFrame& frame) {
             auto* pMiniFrame = new CFrameClosingMiniFrame;
             pMiniFrame->SetDockManager(&frame.m_dockManager);
             if (pMiniFrame->Create(L"", WS_POPUP, CRect(300, 250, 450, 400), &frame))
                 frame.m_dockManager.AddMiniFrame(pMiniFrame);
             g_pRowMiniFrame = pMiniFrame;
         },
         [](CClosingFrame& frame) {
             ASSERT_NE(nullptr, frame.m_dockManager.GetMiniFrames().Find(g_pRowMiniFrame));
             frame.m_dockManager.RecalcLayout();
         }},
        {"docking layout: the frame's answer to a dock bar's move closes the frame", FrameCloser::MoveDockBarNotice,
         nullptr,
         [](CClosingFrame& frame) {
             // The dock bars stand off their places: the layout moves them back.
             for (POSITION pos = frame.m_dockManager.GetControlBars().GetHeadPosition(); pos != nullptr;)
                 if (auto* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, frame.m_dockManager.GetControlBars().GetNext(pos)))
                     pDockBar->SetWindowPos(nullptr, 7, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
             frame.m_dockManager.AdjustDockingLayout();
         }},
        {"docking layout of an OLE container's frame: the frame's layout closes the frame", FrameCloser::FramesLayout,
         nullptr,
         [](CClosingFrame& frame) {
             static char s_hook;  // only asked whether there is one
             frame.m_pNotifyHook = reinterpret_cast<COleFrameHook*>(&s_hook);
             frame.m_dockManager.AdjustDockingLayout();
         }},
        {"pin pressed with Ctrl: the frame's layout closes the frame", FrameCloser::None,
         [](CClosingFrame& frame) {
             auto* pDockBar = new CZaraAutoHideDockBar;
             if (pDockBar->Create(CBRS_ALIGN_LEFT, CRect(0, 0, 0, 0), &frame))
                 frame.m_dockManager.AddControlBar(pDockBar, TRUE);
             frame.RecalcLayout();
             g_pRowPane = DockPane(frame, 601);
         },
         [](CClosingFrame&) {
             ASSERT_NE(nullptr, g_pRowPane);
             ASSERT_TRUE(g_pRowPane->IsAutoHideAllEnabled());
             g_frameCloser = FrameCloser::FramesLayout;
             g_pRowPane->OnPressPin(TRUE);
         }},
        {"pane auto-hidden: the frame's layout closes the frame, the pane with it", FrameCloser::None,
         [](CClosingFrame& frame) { MakeFrameWithSelfDeletingPane(frame, FALSE, TRUE); },
         [](CClosingFrame&) {
             ASSERT_NE(nullptr, g_pRowPane);
             g_frameCloser = FrameCloser::FramesLayout;
             EXPECT_EQ(nullptr, g_pRowPane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, TRUE))
                 << "the pane is gone";
         }},
        {"auto-hidden pane docked back: its own docking closes the frame, the pane with it",
         FrameCloser::PanesDocking, [](CClosingFrame& frame) { MakeFrameWithSelfDeletingPane(frame, TRUE, FALSE); },
         [](CClosingFrame&) {
             ASSERT_NE(nullptr, g_pRowPane);
             ASSERT_TRUE(g_pRowPane->IsAutoHideMode());
             g_pRowPane->UnSetAutoHideMode(nullptr);
         }},
        {"auto-hidden pane docked back: its own showing closes the frame, the pane with it",
         FrameCloser::PanesShowing, [](CClosingFrame& frame) { MakeFrameWithSelfDeletingPane(frame, TRUE, FALSE); },
         [](CClosingFrame&) {
             ASSERT_NE(nullptr, g_pRowPane);
             ASSERT_TRUE(g_pRowPane->IsAutoHideMode());
             g_pRowPane->UnSetAutoHideMode(nullptr);
         }},
        {"auto-hidden pane docked back: its own layout closes the frame, the pane with it",
         FrameCloser::PanesLayout, [](CClosingFrame& frame) { MakeFrameWithSelfDeletingPane(frame, TRUE, FALSE); },
         [](CClosingFrame&) {
             ASSERT_NE(nullptr, g_pRowPane);
             ASSERT_TRUE(g_pRowPane->IsAutoHideMode());
             g_pRowPane->UnSetAutoHideMode(nullptr);
         }},
        {"floating frame docked: the frame's layout closes the frame", FrameCloser::None,
         [](CClosingFrame& frame) {
             g_pRowPane = DockPane(frame, 601);
             auto* pFloating = new CAnySidePane;
             if (!pFloating->Make(&frame, 602, L"Floating") ||
                 !pFloating->FloatControlBar(CRect(300, 250, 450, 400), 0, TRUE))
                 return;
             g_pRowMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pFloating->GetParentMiniFrame());
         },
         [](CClosingFrame&) {
             ASSERT_NE(nullptr, g_pRowPane);
             ASSERT_NE(nullptr, g_pRowMiniFrame);
             CRect rectPane;
             g_pRowPane->GetWindowRect(rectPane);
             g_ptCursor = CPoint(rectPane.left + 30, rectPane.top + g_pRowPane->GetCaptionHeight() / 2);
             g_frameCloser = FrameCloser::FramesLayout;
             BOOL bDocked = FALSE;
             g_pRowMiniFrame->DockFrame(bDocked);
             EXPECT_FALSE(bDocked) << "the frame is gone";
         }},
    };
    FakeDockingCursor cursor;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SealedScope sealed;
        g_frameCloser = FrameCloser::None;
        g_pRowPane = nullptr;
        g_pRowMiniFrame = nullptr;
        g_ptCursor = CPoint(5000, 5000);
        auto* pFrame = new Sealed<CClosingFrame>;
        std::vector<CZaraDockBar*> dockBars;
        ASSERT_TRUE(MakeDockingFrame(*pFrame, dockBars));
        if (row.pfnMake != nullptr)
            row.pfnMake(*pFrame);
        g_pFrameToClose = pFrame;
        g_frameCloser = row.closer;
        row.pfnRun(*pFrame);
        g_frameCloser = FrameCloser::None;
        EXPECT_EQ(nullptr, g_pFrameToClose) << "the callee closed the frame";
        PumpMessages();
        EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the closed frame was read";
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        CloseTheFrame();  // a row that failed to close it
    }
}

}  // namespace
