// Messages a bar hands to its owner, and the ways a drag ends.

#include "CZaraSmartDockingManager.h"
#include "DockingTestSupport.h"
#include "MainWindowFixture.h"

namespace {

// The host answers with a fixed value and counts commands, so the returned answer and the count
// together show that the message reached the owner and that its answer came back through the bar.
TEST(BarInputTest, CommandsTheBarDoesNotTakeGoToItsOwner)
{
    TestHostWnd host;
    CTestBar bar;
    ASSERT_TRUE(bar.CreateIn(&host, 0, CRect(0, 0, 100, 30)));
    EXPECT_EQ(&host, bar.GetOwner());
    EXPECT_EQ(TestHostWnd::kCommandAnswer, bar.SendMessage(WM_COMMAND, MAKEWPARAM(1234, 0), 0));
    EXPECT_EQ(1, host.m_nCommands);
    bar.SendMessage(WM_SIZE, 0, MAKELPARAM(100, 30));
    EXPECT_EQ(1, host.m_nCommands) << "other messages stay with the bar";
}

class BarDragTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bar.CreateIn(&m_host, WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 30)));
        m_bar.SetDockMode(DARO_DT_IMMEDIATE);
    }
    // Starts a real drag and checks capture and drag mode at once, so that a later ExpectEnded
    // can't pass because no drag had begun.
    void StartDrag()
    {
        m_bar.EnterDragMode(TRUE);
        ASSERT_TRUE(m_bar.IsCapturing());
        ASSERT_EQ(m_bar.GetSafeHwnd(), ::GetCapture());
        ASSERT_TRUE(m_bar.IsDragMode());
    }
    void ExpectEnded(const char* pszHow)
    {
        EXPECT_FALSE(m_bar.IsCapturing()) << pszHow;
        EXPECT_NE(m_bar.GetSafeHwnd(), ::GetCapture()) << pszHow;
        EXPECT_FALSE(m_bar.IsDragMode()) << pszHow;
    }
    // Members are destroyed in reverse order, so the bar goes before the host window that is its
    // parent.
    TestHostWnd m_host{true};
    CTestBar m_bar;
};

TEST_F(BarDragTest, CancelEscapeAndDoubleClickEndTheDrag)
{
    StartDrag();
    m_bar.SendMessage(WM_CANCELMODE);
    ExpectEnded("cancel mode");

    StartDrag();
    m_bar.SendMessage(WM_CHAR, VK_ESCAPE, 1);
    ExpectEnded("escape");

    // This drag serves two checks: the letter must leave it running, and the double click then
    // ends the same drag without a new StartDrag.
    StartDrag();
    m_bar.SendMessage(WM_CHAR, 'a', 1);
    EXPECT_TRUE(m_bar.IsCapturing()) << "other keys leave the drag running";

    m_bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    ExpectEnded("double click");
}

TEST_F(BarDragTest, ReleaseEndsTheDrag)
{
    StartDrag();
    m_bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ExpectEnded("button release");
}

TEST(BarInputTest, TheEndOfADragStopsTheFramesSmartDocking)
{
    const struct {
        const char* pszName;
        bool bDrag;
        bool bStillStarted;
    } kCases[] = {
        {"release ending a drag", true, false},
        {"release without a drag", false, true},
    };
    for (const auto& c : kCases) {
        CTestMainFrame frame;
        ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));
        CTestBar bar;
        ASSERT_TRUE(bar.CreateIn(&frame, WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 30)));
        bar.SetDockMode(DARO_DT_IMMEDIATE);
        CZaraSmartDockingManager* pSmart = frame.m_dockManager.GetSmartDockingManager();
        ASSERT_NE(nullptr, pSmart);
        // Smart docking is started by hand in both cases, so the drag is the one difference
        // between them.
        pSmart->Start(&frame);
        ASSERT_TRUE(pSmart->IsStarted());
        if (c.bDrag)
            bar.EnterDragMode(TRUE);
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        EXPECT_EQ(c.bStillStarted, pSmart->IsStarted() != FALSE) << c.pszName;
        pSmart->Stop();
        // Capture belongs to the thread, not to the bar, so one left over would carry into the
        // next case.
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
    }
}

}  // namespace
