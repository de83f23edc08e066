// A dock manager whose bar list starts with dock bars: docking by dock bar
// id, the lookups through the dock bars, the bar list and the layout that
// gives each dock bar its new size.

#include "DockBarTestSupport.h"
#include "DockBarFrameSupport.h"
#include "MessagePump.h"

#include "CZaraMiniFrameWnd.h"

#include <memory>

namespace {

// The cases dock, lay out, restore, float and serialize one bar through the frame's dock manager.
// SetUp makes the frame, gives the manager its four dock bars and creates the bar with id 201,
// still undocked; a case then docks it by dock bar id or lets it restore its recent side. The dock
// bars stay in the order in which AddFourDockBars made them, so index 0 is top, 1 bottom, 2 left
// and 3 right, and the cases pick their expected dock bar by these numbers.
class ManagerDockBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestCursor::Install();
        ASSERT_TRUE(m_frame.Make(CRect(0, 0, 400, 300), WS_POPUP));
        ASSERT_TRUE(AddFourDockBars(m_frame, m_dockBars));
        ASSERT_TRUE(m_bar.CreateBar(&m_frame, 201));
    }
    void TearDown() override { TestCursor::Remove(); }

    CTestMainFrame m_frame;
    // Plain pointers: clearing or destroying the vector deletes no dock bar.
    std::vector<CZaraDockBar*> m_dockBars;
    CRowTestBar m_bar;
};

TEST_F(ManagerDockBarTest, DocksByIdAndFindsTheBarThroughItsDockBar)
{
    CZaraDockManager& manager = m_frame.m_dockManager;
    manager.DockControlBar(&m_bar, DARO_IDW_DOCKBAR_BOTTOM);
    CZaraDockBar* pBottom = m_dockBars[1];
    ASSERT_EQ(pBottom, m_bar.GetParentDockBar());
    EXPECT_EQ(&m_bar, manager.FindBarByID(201));
    // Asked about a docked bar, the manager answers the dock bar that holds it; asked about a dock
    // bar itself, it answers null.
    EXPECT_EQ(pBottom, manager.FindBarByWindow(&m_bar));
    EXPECT_EQ(nullptr, manager.FindBarByWindow(m_dockBars[0]));

    CObList lst;
    manager.GetControlBarList(lst, FALSE, RUNTIME_CLASS(CZaraControlBar));
    // The four dock bars are in the manager's list too, but the runtime class keeps them out of
    // the result, and the docked bar is counted once.
    ASSERT_EQ(1, lst.GetCount());
    EXPECT_EQ(&m_bar, lst.GetHead());
}

TEST_F(ManagerDockBarTest, LayoutGivesTheDockBarsTheirEdgesAndRowsTheirLength)
{
    CZaraDockManager& manager = m_frame.m_dockManager;
    m_bar.SetExclusiveRow();
    manager.DockControlBar(&m_bar, DARO_IDW_DOCKBAR_TOP);
    // A new length reaches the rows; an exclusive bar spans its row then.
    const CSize kSizes[] = {CSize(250, 200), CSize(600, 300), CSize(300, 300)};
    // The widths go down from 400 to 250, up to 600 and down to 300, so each round hands the rows
    // a length they did not have before.
    for (const CSize& size : kSizes) {
        m_frame.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        manager.AdjustDockingLayout();
        CRect rectClient;
        m_frame.GetClientRect(rectClient);
        SCOPED_TRACE(testing::Message() << "client width " << rectClient.Width());
        EXPECT_EQ(CRect(0, 0, rectClient.Width(), 26), m_frame.RectOf(*m_dockBars[0]));
        EXPECT_EQ(CRect(0, 0, rectClient.Width(), 26), m_bar.RectIn(m_dockBars[0])) << "the menu-like bar spans";
        EXPECT_EQ(26, manager.GetClientAreaBounds().top);
    }
    // The frame is still 300 wide from the last round, so this layout runs at an unchanged size
    // and must leave the bar spanning its row.
    manager.RecalcDockBars();
    EXPECT_EQ(CRect(0, 0, 300, 26), m_bar.RectIn(m_dockBars[0]));
}

TEST_F(ManagerDockBarTest, RestoredBarDocksAtItsSideInItsRecentVisibility)
{
    const struct {
        DWORD dwAlignment;
        size_t nDockBar;
        BOOL bVisible;
    } kCases[] = {{CBRS_ALIGN_BOTTOM, 1, FALSE}, {CBRS_ALIGN_LEFT, 2, TRUE}};
    for (const auto& c : kCases) {
        m_bar.RecentDockInfo().m_dwRecentAlignmentToFrame = c.dwAlignment;
        // Cleared through the returned reference, so the second round starts without a rectangle
        // left from docking at the bottom.
        m_bar.RecentDockInfo().GetRecentRect(TRUE).SetRectEmpty();
        m_bar.SetRecentVisibleState(c.bVisible);
        m_bar.RestoreDockState(&m_frame.m_dockManager);
        ASSERT_EQ(m_dockBars[c.nDockBar], m_bar.GetParentDockBar()) << c.dwAlignment;
        // The style bit is compared because the frame was made without WS_VISIBLE, and
        // IsWindowVisible answers FALSE for a child of a hidden window.
        EXPECT_EQ(c.bVisible, (m_bar.GetStyle() & WS_VISIBLE) != 0) << c.dwAlignment;
        CRect rect;
        m_dockBars[c.nDockBar]->GetWindowRect(rect);
        EXPECT_EQ(c.bVisible ? 26 : 0, m_dockBars[c.nDockBar]->IsHorizontal() ? rect.Height() : rect.Width())
            << "a hidden bar's row takes no space";
    }
    EXPECT_TRUE(m_dockBars[1]->GetRows().empty()) << "the bar left the bottom dock bar";
}

TEST_F(ManagerDockBarTest, ImageBringsAFloatingBarBackInItsFrame)
{
    CZaraDockManager& manager = m_frame.m_dockManager;
    manager.DockControlBar(&m_bar, DARO_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(m_bar.FloatControlBar(CRect(300, 200, 420, 240), 0, TRUE));
    CWnd* pOldFrame = m_bar.GetParentMiniFrame();
    ASSERT_NE(nullptr, pOldFrame);
    // Moved away from the place it was floated at, so the image has to record where the frame is
    // now and not the rectangle first asked for.
    pOldFrame->SetWindowPos(nullptr, 250, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect rectSaved;
    pOldFrame->GetWindowRect(rectSaved);

    CMemFile file;
    {
        // The inner scope closes the archive: its destructor flushes what is still buffered into
        // the file, which must have happened before SeekToBegin and loading.
        CArchive ar(&file, CArchive::store);
        manager.Serialize(ar);
    }
    // The frame moves on after saving; loading puts a new one where it was.
    pOldFrame->SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The handle is kept because the old frame is gone by the time of the checks and pOldFrame may
    // not be used then.
    const HWND hOldFrame = pOldFrame->GetSafeHwnd();
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        manager.Serialize(ar);
    }
    // Loading reads the image; this call then puts the bars where it says.
    manager.SetDockState();
    test_pump::DispatchWaiting();

    CWnd* pNewFrame = m_bar.GetParentMiniFrame();
    ASSERT_NE(nullptr, pNewFrame);
    EXPECT_NE(hOldFrame, pNewFrame->GetSafeHwnd());
    EXPECT_FALSE(::IsWindow(hOldFrame)) << "the emptied frame is gone";
    CRect rectNow;
    pNewFrame->GetWindowRect(rectNow);
    EXPECT_EQ(rectSaved.TopLeft(), rectNow.TopLeft());
    EXPECT_EQ(1u, CZaraMiniFrameWnd::GetLiveCount());
    EXPECT_EQ(1, manager.GetMiniFrames().GetCount());
    // Destroyed here, before the fixture lets go of the bar and the main frame.
    pNewFrame->DestroyWindow();
}

}  // namespace
