// The docking geometry of the global utilities as the docking classes
// answer it: smart docking's highlighted marker, and a docking pane's
// caption and bottom tab area in the inner-edge zones.

#include "DockBarFrameSupport.h"
#include "MainWindowFixture.h"
#include "SizedPane.h"

#include "CZaraDockingControlBar.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraMultiMiniFrameWnd.h"
#include "CZaraTabbedControlBar.h"
#include "CZaraGlobalUtils.h"
#include "CZaraSmartDockingManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A smart-docking manager whose markers' state the tests set.
class CMarkerStateManager : public CZaraSmartDockingManager {
    DECLARE_DYNCREATE(CMarkerStateManager)
public:
    void SetState(BOOL bShown, int nMarker)
    {
        m_bShown = bShown;
        m_nHiliteSideNo = nMarker;
    }
};
IMPLEMENT_DYNCREATE(CMarkerStateManager, CZaraSmartDockingManager)

// Puts back the class the dock managers make their smart docking of.
class SmartDockingClassGuard {
public:
    explicit SmartDockingClassGuard(CRuntimeClass* pRTC)
        : m_pOld(CZaraSmartDockingManager::GetParams().m_pRTCManager)
    {
        CZaraSmartDockingManager::GetParams().m_pRTCManager = pRTC;
    }
    ~SmartDockingClassGuard() { CZaraSmartDockingManager::GetParams().m_pRTCManager = m_pOld; }
    SmartDockingClassGuard(const SmartDockingClassGuard&) = delete;
    SmartDockingClassGuard& operator=(const SmartDockingClassGuard&) = delete;

private:
    CRuntimeClass* m_pOld;
};

TEST(GlobalUtilsDockingTest, TheHighlightedMarkerDecidesWhileTheMarkersShow)
{
    SmartDockingClassGuard guard(RUNTIME_CLASS(CMarkerStateManager));
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 400, 300)));
    auto* pSmart = DYNAMIC_DOWNCAST(CMarkerStateManager, frame.m_dockManager.GetSmartDockingManager());
    ASSERT_NE(nullptr, pSmart);
    ASSERT_TRUE(pSmart->IsCreated());

    // The point lies in the top zone of the rectangle: without a marker
    // the geometry answers top.
    const CRect rect(100, 100, 300, 200);
    const CPoint point(150, 90);
    const struct {
        BOOL bShown;
        int nMarker;
        BOOL bFound;
        DWORD dwAlignment;
    } cases[] = {
        {TRUE, 0, TRUE, CBRS_ALIGN_LEFT},     {TRUE, 1, TRUE, CBRS_ALIGN_RIGHT},
        {TRUE, 2, TRUE, CBRS_ALIGN_TOP},      {TRUE, 3, TRUE, CBRS_ALIGN_BOTTOM},
        {TRUE, 4, TRUE, CBRS_ALIGN_LEFT},     {TRUE, 5, TRUE, CBRS_ALIGN_RIGHT},
        {TRUE, 6, TRUE, CBRS_ALIGN_TOP},      {TRUE, 7, TRUE, CBRS_ALIGN_BOTTOM},
        {TRUE, 8, FALSE, 0},                  {TRUE, -1, FALSE, 0},
        {FALSE, 1, TRUE, CBRS_ALIGN_TOP},     {FALSE, 8, TRUE, CBRS_ALIGN_TOP},
    };
    for (const auto& c : cases) {
        pSmart->SetState(c.bShown, c.nMarker);
        DWORD dwAlignment = 0;
        const BOOL bFound = g_globalUtils.CheckAlignment(point, nullptr, 15, &frame.m_dockManager, TRUE, dwAlignment,
                                                         CBRS_ALIGN_ANY, rect);
        EXPECT_EQ(c.bFound, bFound) << "shown " << c.bShown << ", marker " << c.nMarker;
        if (c.bFound) {
            EXPECT_EQ(c.dwAlignment, dwAlignment) << "shown " << c.bShown << ", marker " << c.nMarker;
        }
    }
    // The enabled alignments are not asked while a marker decides.
    pSmart->SetState(TRUE, 5);
    DWORD dwAlignment = 0;
    EXPECT_TRUE(g_globalUtils.CheckAlignment(point, nullptr, 15, &frame.m_dockManager, TRUE, dwAlignment, 0, rect));
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_RIGHT), dwAlignment);
    pSmart->SetState(FALSE, -1);
}

// A docking pane with a tab strip of a chosen height along its bottom.
class CBottomTabPane : public CZaraDockingControlBar {
public:
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override
    {
        rectTabAreaTop.SetRectEmpty();
        CRect rect;
        GetWindowRect(rect);
        rectTabAreaBottom.SetRect(rect.left, rect.bottom - m_nTabHeight, rect.right, rect.bottom);
    }
    int m_nTabHeight = 24;
};

TEST(GlobalUtilsDockingTest, APanesCaptionAndBottomTabsWidenItsInnerZones)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 500, 400)));
    CBottomTabPane pane;
    ASSERT_TRUE(pane.Create(L"Output", &frame, CRect(10, 20, 210, 270), TRUE, 301, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    const int c = pane.GetCaptionHeight();
    const int t = pane.m_nTabHeight;
    ASSERT_GT(c, 2);
    CRect rect;
    pane.GetWindowRect(rect);
    const int s = 15;
    const int x = rect.CenterPoint().x;
    ASSERT_LT(rect.top + s + c, rect.bottom - s - t) << "the two zones must not meet";

    const struct {
        int y;
        BOOL bFound;
        DWORD dwAlignment;
    } cases[] = {
        {rect.top - s, TRUE, CBRS_ALIGN_TOP},
        {rect.top + s + c - 1, TRUE, CBRS_ALIGN_TOP},
        {rect.top + s + c, FALSE, 0},
        {rect.bottom - s - t - 1, FALSE, 0},
        {rect.bottom - s - t, TRUE, CBRS_ALIGN_BOTTOM},
        {rect.bottom + s - 1, TRUE, CBRS_ALIGN_BOTTOM},
    };
    for (const auto& c2 : cases) {
        DWORD dwAlignment = 0;
        const BOOL bFound = g_globalUtils.CheckAlignment(CPoint(x, c2.y), &pane, s, nullptr, FALSE, dwAlignment,
                                                         CBRS_ALIGN_ANY, nullptr);
        EXPECT_EQ(c2.bFound, bFound) << "y " << c2.y - rect.top << " below the top";
        if (c2.bFound) {
            EXPECT_EQ(c2.dwAlignment, dwAlignment) << "y " << c2.y - rect.top << " below the top";
        }
    }
}

}  // namespace

namespace {

// Puts back the docking switch that lets a layout be redone unforced.
class UnforcedLayoutGuard {
public:
    UnforcedLayoutGuard() : m_bOld(CZaraDockManager::s_bAdjustLayoutUnforced) {}
    ~UnforcedLayoutGuard() { CZaraDockManager::s_bAdjustLayoutUnforced = m_bOld; }
    UnforcedLayoutGuard(const UnforcedLayoutGuard&) = delete;
    UnforcedLayoutGuard& operator=(const UnforcedLayoutGuard&) = delete;

private:
    BOOL m_bOld;
};

// The frame is sized one pixel larger and back when the layout is redone.
TEST(GlobalUtilsDockingTest, TheDockingSwitchLetsTheLayoutBeRedoneUnforced)
{
    UnforcedLayoutGuard guard;
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    const struct {
        BOOL bSwitch;
        BOOL bForce;
        bool bRedone;
    } cases[] = {{FALSE, FALSE, false}, {TRUE, FALSE, true}, {FALSE, TRUE, true}};
    for (const auto& c : cases) {
        CZaraDockManager::s_bAdjustLayoutUnforced = c.bSwitch;
        frame.m_nSizes = 0;
        g_globalUtils.ForceAdjustLayout(&frame.m_dockManager, c.bForce);
        EXPECT_EQ(c.bRedone ? 2 : 0, frame.m_nSizes) << "switch " << c.bSwitch << ", forced " << c.bForce;
        CRect rect;
        frame.GetWindowRect(rect);
        EXPECT_EQ(CRect(0, 0, 300, 200), rect);
    }
}

// Whether a bar, or the bar of a floating frame, may float together with
// others: its own style says so, and a tab of a tabbed bar that floats in
// a frame of several panes may too.
TEST(GlobalUtilsDockingTest, ABarFloatsWithOthersByItsStyleOrAsATabOfAGroupThatDoes)
{
    CTestMainFrame frame;
    std::vector<CZaraDockBar*> dockBars;
    ASSERT_TRUE(MakeDockingFrame(frame, dockBars));
    // Panes docked at the left edge, one of them floating with others.
    CAnySidePane plain;
    ASSERT_TRUE(plain.Make(&frame, 701, L"Plain"));
    ASSERT_TRUE(plain.DockToFrameWindow(CBRS_ALIGN_LEFT));
    CAnySidePane multi;
    ASSERT_TRUE(multi.Make(&frame, 702, L"Multi"));
    multi.SetBarStyle(multi.GetBarStyle() | CBRS_FLOAT_MULTI);
    ASSERT_TRUE(multi.DockToFrameWindow(CBRS_ALIGN_LEFT));
    // A tabbed bar that floats with others, in a frame of its own; its tabs
    // lack the style.
    auto* pTabbed = new CZaraTabbedControlBar;
    ASSERT_TRUE(pTabbed->Create(L"Tabs", &frame, CRect(0, 0, 200, 150), TRUE, 703,
                                WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI));
    pTabbed->SetAutoDestroy(TRUE);
    pTabbed->EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(pTabbed->DockToFrameWindow(CBRS_ALIGN_LEFT));
    CAnySidePane tabs[2];
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(tabs[n].Make(&frame, 704 + n, L"Tab"));
        pTabbed->AddTab(&tabs[n], TRUE, FALSE, TRUE);
    }
    ASSERT_TRUE(pTabbed->FloatControlBar(CRect(300, 250, 500, 450), 0, TRUE));
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, tabs[0].GetParentMiniFrame()));
    ASSERT_TRUE(tabs[0].IsTabbed());
    ASSERT_EQ(0u, tabs[0].GetBarStyle() & CBRS_FLOAT_MULTI);
    // The floating one's frame.
    CAnySidePane floating;
    ASSERT_TRUE(floating.Make(&frame, 706, L"Floating"));
    floating.SetBarStyle(floating.GetBarStyle() | CBRS_FLOAT_MULTI);
    ASSERT_TRUE(floating.FloatControlBar(CRect(600, 250, 750, 400), 0, TRUE));
    CWnd* pFloatingFrame = floating.GetParentMiniFrame();
    ASSERT_NE(nullptr, pFloatingFrame);
    CWnd notABar;
    ASSERT_TRUE(notABar.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), &frame, 707));

    struct Case {
        const char* pszName;
        CObject* pObject;
        BOOL bFloatsMulti;
    };
    const Case cases[] = {
        {"a pane without the style", &plain, FALSE},
        {"a pane with the style", &multi, TRUE},
        {"a tab of a tabbed bar in a frame of several panes", &tabs[0], TRUE},
        {"the floating frame of a pane with the style", pFloatingFrame, TRUE},
        {"a window that is no control bar", &notABar, FALSE},
        {"nothing", nullptr, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(c.bFloatsMulti, g_globalUtils.CanFloatMulti(c.pObject));
    }
    const std::vector<HWND> frames = CZaraMiniFrameWnd::s_lstFrames;
    for (HWND hWnd : frames)
        if (::IsWindow(hWnd))
            ::DestroyWindow(hWnd);
}

}  // namespace
