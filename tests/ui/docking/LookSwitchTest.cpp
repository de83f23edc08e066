// A change of look as the docking classes take it: every live bar is
// redrawn, tabbed bars take the new look's docking-tab settings, and the
// class-wide switches of the default look are reset by a look in use only.

#include "DockingTestSupport.h"
#include "MainWindowFixture.h"

#include "CZaraAutoHideButton.h"
#include "CZaraDockingControlBar.h"
#include "CZaraGlobalData.h"
#include "CZaraTabWnd.h"
#include "CZaraTabbedControlBar.h"
#include "CZaraVisualManager.h"
#include "CZaraVisualManager2003.h"
#include "CZaraVisualManagerVS2005.h"
#include "CZaraVisualManagerVS2008.h"
#include "CZaraVisualManagerVS2010.h"

namespace {

// Puts back the default look and the class-wide switches a test changes.
class LookStateGuard {
public:
    LookStateGuard()
        : m_pClass(CZaraVisualManager::GetDefaultManagerClass()), m_nTabStyle(CZaraTabbedControlBar::s_nTabStyle),
          m_bShowMenuButton(CZaraDockingControlBar::m_bShowMenuButton),
          m_bShowActiveTextOnly(CZaraAutoHideButton::m_bShowActiveTextOnly),
          m_bRebuildSmartDocking(g_bRebuildSmartDocking)
    {
    }
    ~LookStateGuard()
    {
        CZaraTabbedControlBar::s_nTabStyle = m_nTabStyle;
        CZaraVisualManager::SetDefaultManager(m_pClass);
        CZaraDockingControlBar::m_bShowMenuButton = m_bShowMenuButton;
        CZaraAutoHideButton::m_bShowActiveTextOnly = m_bShowActiveTextOnly;
        g_bRebuildSmartDocking = m_bRebuildSmartDocking;
    }
    LookStateGuard(const LookStateGuard&) = delete;
    LookStateGuard& operator=(const LookStateGuard&) = delete;

private:
    CRuntimeClass* m_pClass;
    int m_nTabStyle;
    BOOL m_bShowMenuButton;
    BOOL m_bShowActiveTextOnly;
    BOOL m_bRebuildSmartDocking;
    DockModeGuard m_dockMode;
};

// A bar that counts the paints it gets.
class CPaintCountingBar : public CFixtureBar {
public:
    CPaintCountingBar() : CFixtureBar(24) {}
    int m_nPaints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            ++m_nPaints;
        return CFixtureBar::WindowProc(message, wParam, lParam);
    }
};

TEST(LookSwitchTest, EveryLiveBarIsRedrawn)
{
    LookStateGuard guard;
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 400, 300), WS_POPUP | WS_VISIBLE));
    CPaintCountingBar shown, hidden;
    ASSERT_TRUE(shown.Make(&frame, 701, CBRS_ALIGN_TOP, L"Shown"));
    ASSERT_TRUE(hidden.Make(&frame, 702, CBRS_ALIGN_TOP, L"Hidden", 0, 0));
    frame.UpdateWindow();
    shown.UpdateWindow();
    shown.m_nPaints = hidden.m_nPaints = 0;

    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2003));
    EXPECT_GE(shown.m_nPaints, 1);
    EXPECT_EQ(0, hidden.m_nPaints) << "a hidden bar has nothing to paint";
}

TEST(LookSwitchTest, TabbedBarsTakeTheNewLooksTabSettings)
{
    LookStateGuard guard;
    CZaraVisualManager::SetDefaultManager(nullptr);
    // The tabbed bars' own style; a look that answers -1 leaves it.
    CZaraTabbedControlBar::s_nTabStyle = CZaraTabWnd::STYLE_FLAT;
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 500, 400)));
    CZaraTabbedControlBar bar(FALSE);
    ASSERT_TRUE(bar.Create(L"Tabs", &frame, CRect(0, 0, 200, 200), TRUE, 710, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    CZaraTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CZaraTabWnd, bar.GetTabWindow());
    ASSERT_NE(nullptr, pTabWnd);
    ASSERT_TRUE(pTabWnd->IsFlatTab());
    ASSERT_TRUE(pTabWnd->IsFrame3D());

    const struct {
        CRuntimeClass* pLook;
        BOOL bFlat;
        BOOL bFrame3D;
    } cases[] = {
        {RUNTIME_CLASS(CZaraVisualManager2003), TRUE, FALSE},
        {RUNTIME_CLASS(CZaraVisualManagerVS2010), FALSE, FALSE},
        {RUNTIME_CLASS(CZaraVisualManager), TRUE, TRUE},
    };
    for (const auto& c : cases) {
        CZaraVisualManager::SetDefaultManager(c.pLook);
        EXPECT_EQ(c.bFlat, pTabWnd->IsFlatTab()) << c.pLook->m_lpszClassName;
        EXPECT_EQ(c.bFrame3D, pTabWnd->IsFrame3D()) << c.pLook->m_lpszClassName;
    }
    bar.DestroyWindow();
}

TEST(LookSwitchTest, OnlyALookInUseResetsTheDefaultLooksSwitches)
{
    LookStateGuard guard;
    CZaraDockingControlBar::m_bShowMenuButton = TRUE;
    CZaraAutoHideButton::m_bShowActiveTextOnly = FALSE;
    g_bRebuildSmartDocking = FALSE;
    {
        CZaraVisualManager temporary(TRUE);
    }
    EXPECT_TRUE(CZaraDockingControlBar::m_bShowMenuButton);
    EXPECT_FALSE(CZaraAutoHideButton::m_bShowActiveTextOnly);
    EXPECT_FALSE(g_bRebuildSmartDocking);

    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2003));
    CZaraVisualManager::GetInstance();
    EXPECT_FALSE(CZaraDockingControlBar::m_bShowMenuButton);
    EXPECT_TRUE(CZaraAutoHideButton::m_bShowActiveTextOnly);
    EXPECT_TRUE(g_bRebuildSmartDocking);
}

// The VS2005 look and those built on it want panes with a caption menu
// button, auto-hide buttons labelled all the time and smart docking for
// bars that set no mode of their own; the looks before it keep the default
// look's switches. A temporary look changes none of them.
TEST(LookSwitchTest, TheVS2005LooksTakeTheirOwnDockingSwitches)
{
    LookStateGuard guard;
    CZaraDockingControlBar::m_bShowMenuButton = FALSE;
    CZaraBaseControlBar::SetDefaultControlBarStyle(DARO_DT_STANDARD);
    {
        CZaraVisualManagerVS2005 temporary(TRUE);
    }
    EXPECT_FALSE(CZaraDockingControlBar::m_bShowMenuButton);
    EXPECT_EQ((DWORD)DARO_DT_STANDARD, CZaraBaseControlBar::GetDefaultControlBarStyle());

    struct Case {
        CRuntimeClass* pLook;
        BOOL bShowMenuButton;
        BOOL bShowActiveTextOnly;
        DWORD dwDefaultDockMode;
    };
    const Case cases[] = {
        {RUNTIME_CLASS(CZaraVisualManagerVS2005), TRUE, FALSE, DARO_DT_SMART | DARO_DT_IMMEDIATE},
        {RUNTIME_CLASS(CZaraVisualManager2003), FALSE, TRUE, DARO_DT_STANDARD},
        {RUNTIME_CLASS(CZaraVisualManagerVS2008), TRUE, FALSE, DARO_DT_SMART | DARO_DT_IMMEDIATE},
        {RUNTIME_CLASS(CZaraVisualManagerVS2010), TRUE, FALSE, DARO_DT_SMART | DARO_DT_IMMEDIATE},
        {RUNTIME_CLASS(CZaraVisualManager), FALSE, TRUE, DARO_DT_STANDARD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pLook->m_lpszClassName);
        CZaraVisualManager::SetDefaultManager(c.pLook);
        CZaraVisualManager::GetInstance();
        EXPECT_EQ(c.bShowMenuButton, CZaraDockingControlBar::m_bShowMenuButton);
        EXPECT_EQ(c.bShowActiveTextOnly, CZaraAutoHideButton::m_bShowActiveTextOnly);
        EXPECT_EQ(c.dwDefaultDockMode, CZaraBaseControlBar::GetDefaultControlBarStyle());
        EXPECT_EQ(0, CZaraBaseControlBar::GetSmartDockingTheme());
    }
}

}  // namespace
