// Idle processing sends WM_IDLEUPDATECMDUI to the main window and every
// bound descendant.
#include "TestSupport.h"
#include <gtest/gtest.h>

namespace {

// Counts the idle-update messages it receives and keeps the last wParam, so each window in the
// tree can be checked separately.
class CIdleWnd : public CWnd {
public:
    int nIdleUpdates = 0;
    WPARAM wLast = 0;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
    {
        ++nIdleUpdates;
        wLast = wParam;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleWnd, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CIdleWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

TEST(IdleUpdate, ReachesTheMainWindowAndItsDescendants)
{
    CWinApp* pApp = AfxGetApp();
    ASSERT_NE(pApp, nullptr);
    // Destruction runs in reverse order, so the grandchild and child objects go before the parent
    // that holds their windows.
    CIdleWnd frame, child, grandchild;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"main", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                               100, nullptr, nullptr));
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"child", WS_CHILD | WS_VISIBLE,
                               CRect(0, 0, 50, 50), &frame, 1));
    ASSERT_TRUE(grandchild.CreateEx(0, AfxRegisterWndClass(0), L"gc", WS_CHILD | WS_VISIBLE,
                                    CRect(0, 0, 20, 20), &child, 2));
    // The frame is created without WS_VISIBLE, and MFC's idle update skips a hidden main window.
    // SW_SHOWNA shows it without activating it.
    frame.ShowWindow(SW_SHOWNA);
    pApp->m_pMainWnd = &frame;
    pApp->OnIdle(0);
    // The application only borrows this pointer to a local object, so it is cleared before the
    // frame goes out of scope.
    pApp->m_pMainWnd = nullptr;
    EXPECT_EQ(frame.nIdleUpdates, 1);
    EXPECT_EQ(child.nIdleUpdates, 1);
    EXPECT_EQ(grandchild.nIdleUpdates, 1);
    EXPECT_EQ(grandchild.wLast, (WPARAM)TRUE);  // disable commands without handlers
    // The second idle pass frees temporary objects instead.
    EXPECT_FALSE(pApp->OnIdle(1));
    EXPECT_EQ(frame.nIdleUpdates, 1);
}

}  // namespace
