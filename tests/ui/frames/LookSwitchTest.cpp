// The look changes at run time on a frame with a docked toolbar, a docked
// pane and a tab window in the pane: every window hears of the change and
// is repainted, and the tab strip takes the new look's colours.

#include "CZaraDockingControlBar.h"
#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraTabWnd.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "CZaraVisualManager2003.h"
#include "CZaraVisualManagerVS2005.h"
#include "CZaraVisualManagerVS2008.h"
#include "CZaraVisualManagerXP.h"
#include "DibCanvas.h"
#include "MessagePump.h"

#include <afxres.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Counts the look-change messages a window receives and its paints.
template <class Base>
class CHearing : public Base {
public:
    int m_nChanges = 0;
    int m_nPaints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_CHANGEVISUALMANAGER)
            ++m_nChanges;
        else if (message == WM_PAINT || message == WM_NCPAINT)
            ++m_nPaints;
        return Base::WindowProc(message, wParam, lParam);
    }
};

class CLookFrame : public CHearing<CZaraFrameWnd> {
public:
    BOOL Make()
    {
        if (!Create(nullptr, L"looks", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400)))
            return FALSE;
        m_pane.SetMinSize(CSize(40, 40));
        m_pane.EnableDocking(CBRS_ALIGN_ANY);
        if (!m_pane.Create(L"Pane", this, CRect(0, 0, 150, 200), TRUE, 401, WS_CHILD | WS_VISIBLE | CBRS_LEFT))
            return FALSE;
        if (!m_pane.DockToFrameWindow(CBRS_ALIGN_LEFT))
            return FALSE;
        if (!m_toolbar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR))
            return FALSE;
        // Docked for good at the top: a bar that does not float joins the
        // dock manager's bar list, behind the pane.
        m_toolbar.SetControlBarStyle(0);
        DockControlBar(&m_toolbar);
        if (!m_tabs.Create(CZaraTabWnd::STYLE_3D_VS2005, CRect(0, 0, 140, 120), &m_pane, 1,
                           CZaraTabWnd::LOCATION_TOP))
            return FALSE;
        m_page.Create(L"STATIC", L"page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_tabs, 100);
        m_tabs.AddTab(&m_page, L"Page", (UINT)-1, FALSE);
        RecalcLayout();
        return TRUE;
    }

    CHearing<CZaraToolBar> m_toolbar;
    CHearing<CZaraDockingControlBar> m_pane;
    CHearing<CZaraTabWnd> m_tabs;
    CWnd m_page;

protected:
    void PostNcDestroy() override {}  // the test owns the object
};

class LookSwitchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_frame.Make()); }
    void TearDown() override
    {
        CZaraVisualManager::SetDefaultManager(nullptr);
        m_frame.DestroyWindow();
    }
    // Paints every window, so that a later change shows as invalid again.
    void PaintAll()
    {
        m_frame.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        test_pump::DispatchWaiting();
    }
    COLORREF StripColor()
    {
        CRect rectTabs;
        m_frame.m_tabs.GetTabsRect(rectTabs);
        DibCanvas canvas(200, 160, RGB(255, 0, 255));
        m_frame.m_tabs.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
        return canvas.Pixel(rectTabs.right - 2, rectTabs.top + 1);
    }

    CLookFrame m_frame;
};

}  // namespace

TEST_F(LookSwitchTest, EveryWindowHearsAndRepaintsForEachLook)
{
    if (g_globalData.m_nBitsPerPixel <= 8)
        GTEST_SKIP() << "the gradient looks draw as the flat look in low colour";
    const struct {
        const char* name;
        CRuntimeClass* pClass;
    } looks[] = {
        {"XP", RUNTIME_CLASS(CZaraVisualManagerXP)},         {"2003", RUNTIME_CLASS(CZaraVisualManager2003)},
        {"VS2005", RUNTIME_CLASS(CZaraVisualManagerVS2005)}, {"VS2008", RUNTIME_CLASS(CZaraVisualManagerVS2008)},
        {"default", RUNTIME_CLASS(CZaraVisualManager)},
    };
    std::map<std::string, COLORREF> strips;
    int nChanges = 0;
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        PaintAll();
        const int nPaints[] = {m_frame.m_nPaints, m_frame.m_toolbar.m_nPaints, m_frame.m_pane.m_nPaints,
                               m_frame.m_tabs.m_nPaints};
        CZaraVisualManager::SetDefaultManager(look.pClass);
        ++nChanges;
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        ASSERT_NE(nullptr, pLook);
        EXPECT_EQ(look.pClass, pLook->GetRuntimeClass());

        EXPECT_EQ(nChanges, m_frame.m_nChanges);
        EXPECT_EQ(nChanges, m_frame.m_toolbar.m_nChanges);
        EXPECT_EQ(nChanges, m_frame.m_pane.m_nChanges);
        EXPECT_GT(m_frame.m_nPaints, nPaints[0]) << "frame";
        EXPECT_GT(m_frame.m_toolbar.m_nPaints, nPaints[1]) << "toolbar";
        EXPECT_GT(m_frame.m_pane.m_nPaints, nPaints[2]) << "pane";
        EXPECT_GT(m_frame.m_tabs.m_nPaints, nPaints[3]) << "tab window";
        strips[look.name] = StripColor();
    }
    // The strip follows the look: the VS looks lay their pane gradient
    // behind it, the default look the bar face.
    auto* pVS2008 = DYNAMIC_DOWNCAST(CZaraVisualManagerVS2008, CZaraVisualManager::GetInstance());
    EXPECT_EQ(nullptr, pVS2008);
    EXPECT_EQ(g_globalData.m_clrBarFace, strips["default"]);
    EXPECT_NE(strips["default"], strips["VS2008"]);
}
