// The smart-docking manager's drag state and its place in the dock manager.

#include "CZaraSmartDockingManager.h"
#include "MainWindowFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(SmartDockingTest, DockManagerMakesOneOverItsFrameOnFirstUse)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));
    EXPECT_EQ(nullptr, frame.m_dockManager.GetSmartDockingManagerPermanent());
    CZaraSmartDockingManager* pManager = frame.m_dockManager.GetSmartDockingManager();
    ASSERT_NE(nullptr, pManager);
    EXPECT_EQ(pManager, frame.m_dockManager.GetSmartDockingManager());
    EXPECT_EQ(pManager, frame.m_dockManager.GetSmartDockingManagerPermanent());
    EXPECT_TRUE(pManager->IsCreated());
    EXPECT_EQ(&frame, pManager->GetDockSite());
    EXPECT_FALSE(pManager->IsActive());
}

TEST(SmartDockingTest, StartAndStopFollowTheDrag)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));

    // Nothing starts before the windows are made.
    CZaraSmartDockingManager manager;
    manager.Start(&frame);
    EXPECT_FALSE(manager.IsStarted());
    EXPECT_EQ(nullptr, manager.GetDraggedWnd());

    manager.Create(&frame);
    manager.Start(&frame);
    EXPECT_TRUE(manager.IsActive());
    EXPECT_EQ(&frame, manager.GetDraggedWnd());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_ANY), manager.GetEnabledAlignment());
    EXPECT_EQ(-1, manager.GetHighlightedMarker());
    // A second start during the drag keeps the first window.
    CTestMainFrame other;
    ASSERT_TRUE(other.Make(CRect(0, 0, 100, 100)));
    manager.Start(&other);
    EXPECT_EQ(&frame, manager.GetDraggedWnd());

    manager.Stop();
    EXPECT_FALSE(manager.IsStarted());
    EXPECT_TRUE(manager.IsCreated());
    // Destroying ends a running drag too.
    manager.Start(&other);
    ASSERT_TRUE(manager.IsActive());
    manager.Destroy();
    EXPECT_FALSE(manager.IsStarted());
    EXPECT_FALSE(manager.IsCreated());
    other.DestroyWindow();
}

}  // namespace
