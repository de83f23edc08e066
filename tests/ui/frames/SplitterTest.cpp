// The look-drawn splitter: layout, drawing through the look, activation.

#include "CZaraSplitterWnd.h"
#include "CZaraVisualManager.h"
#include "FramesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The look is installed by its runtime class, so the test holds no pointer to the object. The
// calls are therefore gathered in a global list, in the order they arrive.
std::vector<std::string> g_lookCalls;

class CSplitterRecordingLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CSplitterRecordingLook)
public:
    void OnDrawSplitterBorder(CDC*, CSplitterWnd*, CRect) override { g_lookCalls.push_back("border"); }
    void OnDrawSplitterBox(CDC*, CSplitterWnd*, CRect& rect) override
    {
        // The rectangle comes by reference and is shrunk for the caller: (10, 10, 20, 80) goes
        // back as (11, 11, 19, 79).
        g_lookCalls.push_back("box");
        rect.DeflateRect(1, 1);
    }
    void OnFillSplitterBackground(CDC*, CSplitterWnd*, CRect) override { g_lookCalls.push_back("background"); }
    void OnFillSplitterBar(CDC*, CSplitterWnd*, CRect, BOOL) override { g_lookCalls.push_back("bar"); }
};
IMPLEMENT_DYNCREATE(CSplitterRecordingLook, CZaraVisualManager)

// The fixture owns its frame: the window's end must not delete the object
// (a frame deletes itself after its last message by default).
class CSplitterTestFrame : public CFrameWnd {
public:
    // Counts destructor runs, which lets TearDown tell whether destroying the window also deleted
    // the object.
    ~CSplitterTestFrame() override { s_nDestroyed++; }
    static int s_nDestroyed;

protected:
    void PostNcDestroy() override {}
};
int CSplitterTestFrame::s_nDestroyed = 0;

class SplitterTest : public ::testing::Test {
protected:
    // Makes one row of two columns but no panes. Tests create those themselves, because some of
    // them check the splitter while panes are absent.
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Create(nullptr, L"splitter", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   CRect(0, 0, 400, 300)));
        ASSERT_TRUE(m_splitter.CreateStatic(&m_frame, 1, 2));
        m_splitter.MoveWindow(0, 0, 300, 200);
    }
    void TearDown() override
    {
        // Takes the recording look off again, so that it does not draw for later tests.
        CZaraVisualManager::SetDefaultManager(nullptr);
        // The fixture's own destruction of the frame comes after TearDown and raises the counter
        // to 1. Zeroing it just before DestroyWindow makes the check below see this test's window
        // alone.
        CSplitterTestFrame::s_nDestroyed = 0;
        m_frame.DestroyWindow();
        // Destroyed twice (now and with the fixture), the frame frees its
        // members twice and damages the heap for later tests.
        EXPECT_EQ(0, CSplitterTestFrame::s_nDestroyed);
    }
    void MakePanes()
    {
        ASSERT_TRUE(m_splitter.CreateView(0, 0, RUNTIME_CLASS(CFramesTestView), CSize(100, 100), nullptr));
        ASSERT_TRUE(m_splitter.CreateView(0, 1, RUNTIME_CLASS(CFramesTestView), CSize(100, 100), nullptr));
    }
    // GetWindowRect answers in screen coordinates. The result is converted to the splitter's
    // client area, where its layout can be compared with plain numbers.
    CRect PaneRect(int col)
    {
        CRect rect;
        m_splitter.GetPane(0, col)->GetWindowRect(rect);
        m_splitter.ScreenToClient(rect);
        return rect;
    }

    CSplitterTestFrame m_frame;
    CZaraSplitterWnd m_splitter;
};

TEST_F(SplitterTest, LayoutWaitsForEveryPane)
{
    EXPECT_TRUE(m_splitter.m_bWrapPanes);
    EXPECT_EQ(2, m_splitter.m_nBorderSize);
    ASSERT_TRUE(m_splitter.CreateView(0, 0, RUNTIME_CLASS(CFramesTestView), CSize(40, 30), nullptr));
    m_splitter.SetColumnInfo(0, 150, 10);
    m_splitter.RecalcLayout();
    // Column 0 asks for 150 pixels, yet the pane keeps its created size of 40 by 30 because column
    // 1 has no pane.
    EXPECT_EQ(CRect(0, 0, 40, 30), PaneRect(0));

    ASSERT_TRUE(m_splitter.CreateView(0, 1, RUNTIME_CLASS(CFramesTestView), CSize(40, 30), nullptr));
    m_splitter.RecalcLayout();
    const CRect rect0 = PaneRect(0), rect1 = PaneRect(1);
    // With both panes present the column width takes effect. The second pane starts beyond the bar
    // and shares what is left of 300 pixels, hence the loose bounds.
    EXPECT_EQ(150, rect0.Width());
    EXPECT_GT(rect0.Height(), 150);
    EXPECT_GT(rect1.left, rect0.right);
    EXPECT_GT(rect1.Width(), 50);
}

// Each kind of part, by border size, reaches the look's call for it.
TEST_F(SplitterTest, PartsAreDrawnByTheLook)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CSplitterRecordingLook));
    struct Case {
        CSplitterWnd::ESplitType nType;
        int nBorderSize;
        std::vector<std::string> calls;
    };
    // Border size 0 suppresses a border entirely and turns a bar into plain background. A box is
    // outlined first and then filled like a bar, whatever the size. The unknown type 7 is treated
    // as a bar.
    const Case cases[] = {
        {CSplitterWnd::splitBorder, 0, {}},
        {CSplitterWnd::splitBorder, 1, {"border"}},
        {CSplitterWnd::splitBorder, 2, {"border"}},
        {CSplitterWnd::splitBox, 0, {"box", "bar"}},
        {CSplitterWnd::splitBox, 2, {"box", "bar"}},
        {CSplitterWnd::splitBar, 0, {"background"}},
        {CSplitterWnd::splitBar, 1, {"bar"}},
        {CSplitterWnd::splitBar, 2, {"bar"}},
        {CSplitterWnd::splitIntersection, 0, {"bar"}},
        {CSplitterWnd::splitIntersection, 2, {"bar"}},
        {static_cast<CSplitterWnd::ESplitType>(7), 1, {"bar"}},
    };
    CClientDC dc(&m_splitter);
    for (const Case& c : cases) {
        m_splitter.m_nBorderSize = c.nBorderSize;
        // Cleared for each case, since the list would otherwise still hold the calls of the case
        // before.
        g_lookCalls.clear();
        m_splitter.OnDrawSplitter(&dc, c.nType, CRect(10, 10, 20, 80));
        EXPECT_EQ(c.calls, g_lookCalls) << "type " << c.nType << ", border " << c.nBorderSize;
    }
}

TEST_F(SplitterTest, NullDCInvalidatesOnlyTheSplitter)
{
    MakePanes();
    m_splitter.RecalcLayout();
    m_frame.ShowWindow(SW_SHOWNA);
    m_frame.UpdateWindow();
    // The splitter and its first pane are validated first, so an update region found afterwards
    // must come from the call with the null DC.
    m_splitter.ValidateRect(nullptr);
    m_splitter.GetPane(0, 0)->ValidateRect(nullptr);
    const CRect rect(0, 0, 300, 200);
    m_splitter.OnDrawSplitter(nullptr, CSplitterWnd::splitBar, rect);
    CRect rectUpdate;
    EXPECT_TRUE(m_splitter.GetUpdateRect(rectUpdate));
    // The rectangle covers the whole 300 by 200 splitter, including this pane's area, yet the
    // child window must stay valid.
    EXPECT_FALSE(m_splitter.GetPane(0, 0)->GetUpdateRect(rectUpdate));
}

TEST_F(SplitterTest, ActivationStopsAtTheEndsUnlessWrapping)
{
    // Before any pane exists there is nothing to activate, and both calls answer FALSE.
    EXPECT_FALSE(m_splitter.ActivateFirstPane());
    EXPECT_FALSE(m_splitter.ActivateLastPane());
    MakePanes();
    m_splitter.RecalcLayout();
    m_frame.ShowWindow(SW_SHOW);
    m_splitter.GetPane(0, 0)->SetFocus();
    m_splitter.m_bWrapPanes = FALSE;
    // TRUE asks for the previous pane and FALSE for the next. From the first of two panes only the
    // next can be reached; from the last, only the previous.
    EXPECT_FALSE(m_splitter.CanActivateNext(TRUE));
    EXPECT_TRUE(m_splitter.CanActivateNext(FALSE));
    EXPECT_TRUE(m_splitter.ActivateLastPane());
    // Starts at -1, so a call that left the column unset would fail the comparison.
    int row = -1, col = -1;
    ASSERT_NE(nullptr, m_splitter.GetActivePane(&row, &col));
    EXPECT_EQ(1, col);
    EXPECT_FALSE(m_splitter.CanActivateNext(FALSE));
    EXPECT_TRUE(m_splitter.CanActivateNext(TRUE));
    m_splitter.m_bWrapPanes = TRUE;
    // The last pane is still active, but wrapping now makes the first pane its next one.
    EXPECT_TRUE(m_splitter.CanActivateNext(FALSE));
    EXPECT_TRUE(m_splitter.ActivateFirstPane());
    ASSERT_NE(nullptr, m_splitter.GetActivePane(&row, &col));
    EXPECT_EQ(0, col);
}

}  // namespace
