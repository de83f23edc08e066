// A static 1x2 splitter as a frame's client area: both panes with their ids,
// the layout on resize, dragging the bar, and pane activation.
#include "FrameTestApp.h"
#include <gtest/gtest.h>

namespace {

// Puts a static splitter with one row and two columns into a frame and checks it with real
// windows. Creating the frame runs OnCreateClient, which makes the splitter and then its two
// views, so the panes exist before a test begins. Layout tests compare pane rectangles in the
// splitter's client coordinates. Dragging is played by sending mouse and key messages straight to
// the splitter, and activation is read back from the frame's active view. The last test builds its
// frame and splitter by hand to use a derived class.
class CPaneView : public CView {
    DECLARE_DYNCREATE(CPaneView)
};
// CreateView receives only a runtime class and makes the view from it, so the class must support
// dynamic creation.
IMPLEMENT_DYNCREATE(CPaneView, CView)

const int kLeftWidth = 200;

class CSplitFrame : public CFrameWnd {
public:
    CSplitterWnd m_wndSplitter;
    BOOL m_bClientMade = FALSE;
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        // The splitter comes first because it is the parent of both views. Returning FALSE from
        // here makes the creation of the frame fail.
        if (!m_wndSplitter.CreateStatic(this, 1, 2))
            return FALSE;
        // Only the first column gets a width. The last column takes what is left and the single
        // row takes the full height, so their sizes can stay 0.
        if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(kLeftWidth, 0), pContext) ||
            !m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CPaneView), CSize(0, 0), pContext))
            return FALSE;
        m_bClientMade = TRUE;
        return TRUE;
    }
};

CRect PaneRect(CSplitterWnd& splitter, int row, int col)
{
    CRect rect;
    CWnd* pPane = splitter.GetPane(row, col);
    // A missing pane gives an empty rectangle, so the caller's comparison fails instead of the
    // test crashing.
    if (!pPane)
        return CRect(0, 0, 0, 0);
    pPane->GetWindowRect(&rect);
    splitter.ScreenToClient(&rect);
    return rect;
}

class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Allocated with new because the frame deletes itself when its window is destroyed; it
        // must be neither a local object nor deleted by the test.
        m_pFrame = new CSplitFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Split", WS_OVERLAPPEDWINDOW,
                                     CRect(0, 0, 640, 400)));
        // Kept apart from the object, so that TearDown can ask about the window without touching a
        // frame that may be gone. It stays null if Create fails.
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->ShowWindow(SW_SHOW);
        PumpMessages();
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);  // the frame deletes itself
        PumpMessages();
    }
    CSplitterWnd& Splitter() { return m_pFrame->m_wndSplitter; }

    CSplitFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};

TEST_F(SplitterTest, CreatesBothPanesWithTheirIds)
{
    ASSERT_TRUE(m_pFrame->m_bClientMade);
    EXPECT_EQ(Splitter().GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(Splitter().GetRowCount(), 1);
    EXPECT_EQ(Splitter().GetColumnCount(), 2);
    ASSERT_NE(Splitter().GetPane(0, 0), nullptr);
    ASSERT_NE(Splitter().GetPane(0, 1), nullptr);
    EXPECT_EQ(Splitter().GetPane(0, 0)->GetDlgCtrlID(), 0xE900);
    EXPECT_EQ(Splitter().GetPane(0, 1)->GetDlgCtrlID(), 0xE901);
    EXPECT_TRUE(Splitter().GetPane(0, 1)->IsKindOf(RUNTIME_CLASS(CPaneView)));
    // Rows and columns count from 0, so column 2 and row 1 are just outside this splitter and must
    // give null.
    EXPECT_EQ(Splitter().GetPane(0, 2), nullptr);
    EXPECT_EQ(Splitter().GetPane(1, 0), nullptr);
    // Each row takes 16 ids: row 2, column 3 is 0xE900 + 32 + 3 = 0xE923. The id is calculated
    // even though this splitter has no such cell.
    EXPECT_EQ(Splitter().IdFromRowCol(2, 3), 0xE900 + 2 * 16 + 3);
}

TEST_F(SplitterTest, FillsTheFrameAndLaysThePanesOutOnResize)
{
    CRect rcFrameClient, rcSplitter;
    m_pFrame->GetClientRect(&rcFrameClient);
    Splitter().GetWindowRect(&rcSplitter);
    m_pFrame->ScreenToClient(&rcSplitter);
    EXPECT_EQ(rcSplitter, rcFrameClient);

    CRect left = PaneRect(Splitter(), 0, 0), right = PaneRect(Splitter(), 0, 1);
    EXPECT_EQ(left.Width(), kLeftWidth);
    // The gap between the two panes is where the bar lies.
    EXPECT_LT(left.right, right.left);
    CRect rcClient;
    Splitter().GetClientRect(&rcClient);
    // The border is drawn above and below the pane, hence twice its height; at the right edge
    // below it counts once.
    EXPECT_EQ(left.Height(), rcClient.Height() - 2 * Splitter().m_cyBorder);
    EXPECT_EQ(right.right, rcClient.right - Splitter().m_cxBorder);

    // Wider by 150: the left pane keeps its width, the right one grows.
    CRect rcWindow;
    m_pFrame->GetWindowRect(&rcWindow);
    // SWP_NOMOVE makes the two zeros meaningless, so only the size changes. Caption and borders
    // keep their size, so the client area grows by the same 150 and 30.
    m_pFrame->SetWindowPos(nullptr, 0, 0, rcWindow.Width() + 150, rcWindow.Height() + 30,
                           SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    CRect left2 = PaneRect(Splitter(), 0, 0), right2 = PaneRect(Splitter(), 0, 1);
    EXPECT_EQ(left2.Width(), kLeftWidth);
    EXPECT_EQ(right2.Width(), right.Width() + 150);
    EXPECT_EQ(right2.Height(), right.Height() + 30);

    int cxCur = 0, cxMin = 0;
    Splitter().GetColumnInfo(1, cxCur, cxMin);
    EXPECT_EQ(cxCur, right2.Width());
}

TEST_F(SplitterTest, ColumnInfoChangesTheLayout)
{
    // This only stores the ideal and the minimum width; the panes move when RecalcLayout applies
    // them.
    Splitter().SetColumnInfo(0, 120, 10);
    Splitter().RecalcLayout();
    EXPECT_EQ(PaneRect(Splitter(), 0, 0).Width(), 120);
    // An ideal size beyond the splitter leaves the last pane nothing.
    Splitter().SetColumnInfo(0, 5000, 10);
    Splitter().RecalcLayout();
    EXPECT_FALSE(Splitter().GetPane(0, 1)->IsWindowVisible());
}

TEST_F(SplitterTest, DraggingTheBarMovesIt)
{
    CRect left = PaneRect(Splitter(), 0, 0);
    // The pane's own border lies between its right edge and the bar, so the bar starts one border
    // further right; 2 more pixels are well inside it.
    int xBar = left.right + Splitter().m_cxBorder + 2;  // inside the bar
    CPoint ptBar(xBar, 50);
    EXPECT_EQ(Splitter().HitTest(ptBar), CSplitterWnd::hSplitterBar1);
    EXPECT_EQ(Splitter().HitTest(CPoint(10, 50)), CSplitterWnd::noHit);

    Splitter().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptBar.x, ptBar.y));
    EXPECT_TRUE(Splitter().IsTracking());
    Splitter().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptBar.x + 60, ptBar.y));
    Splitter().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptBar.x + 60, ptBar.y));
    EXPECT_FALSE(Splitter().IsTracking());
    // Moving the mouse by 60 moves the bar by 60: 200 becomes 260.
    EXPECT_EQ(PaneRect(Splitter(), 0, 0).Width(), kLeftWidth + 60);

    // Escape while dragging leaves the bar where it was.
    ptBar.x += 60;
    Splitter().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptBar.x, ptBar.y));
    Splitter().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptBar.x - 100, ptBar.y));
    // The mouse is already 100 to the left here, so without the cancel the pane would end at 160
    // and not at 260.
    Splitter().SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(Splitter().IsTracking());
    EXPECT_EQ(PaneRect(Splitter(), 0, 0).Width(), kLeftWidth + 60);
}

TEST_F(SplitterTest, PaneActivationFollowsTheFrameAndWraps)
{
    Splitter().SetActivePane(0, 0);
    EXPECT_EQ(m_pFrame->GetActiveView(), Splitter().GetPane(0, 0));
    int row = -1, col = -1;
    EXPECT_EQ(Splitter().GetActivePane(&row, &col), Splitter().GetPane(0, 0));
    EXPECT_EQ(col, 0);
    EXPECT_TRUE(Splitter().CanActivateNext(FALSE));
    Splitter().ActivateNext(FALSE);
    EXPECT_EQ(m_pFrame->GetActiveView(), Splitter().GetPane(0, 1));
    // FALSE goes forward and TRUE back. With two panes, forward from column 1 wraps to column 0,
    // and back from column 0 wraps to column 1.
    Splitter().ActivateNext(FALSE);
    EXPECT_EQ(m_pFrame->GetActiveView(), Splitter().GetPane(0, 0));
    Splitter().ActivateNext(TRUE);
    EXPECT_EQ(m_pFrame->GetActiveView(), Splitter().GetPane(0, 1));
    // The views' ID_NEXT_PANE command goes through the splitter.
    m_pFrame->SendMessage(WM_COMMAND, ID_NEXT_PANE);
    EXPECT_EQ(m_pFrame->GetActiveView(), Splitter().GetPane(0, 0));
}

// A splitter whose mouse handlers a derived class skips keeps its bar.
class CLockedSplitter : public CSplitterWnd {
protected:
    // Left empty on purpose: tracking starts in the base handler, which is not called. HitTest is
    // untouched and still finds the bar.
    afx_msg void OnLButtonDown(UINT, CPoint) {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLockedSplitter, CSplitterWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST(SplitterDerivedTest, SkippingTheBaseMouseHandlerLocksTheBar)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Locked", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
    HWND hFrame = pFrame->m_hWnd;
    CLockedSplitter splitter;
    ASSERT_TRUE(splitter.CreateStatic(pFrame, 1, 2));
    // The views need no document, so an empty context is enough.
    CCreateContext context;
    ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(100, 0), &context));
    ASSERT_TRUE(splitter.CreateView(0, 1, RUNTIME_CLASS(CPaneView), CSize(0, 0), &context));
    // This frame did not make the splitter in OnCreateClient, so it is asked to lay out its client
    // area before the bar has a place to hit.
    pFrame->RecalcLayout();
    // Left border, 100 for the pane, right border, then 2 pixels into the bar.
    CPoint ptBar(100 + 2 * splitter.m_cxBorder + 2, 20);
    ASSERT_EQ(splitter.HitTest(ptBar), CSplitterWnd::hSplitterBar1);
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptBar.x, ptBar.y));
    EXPECT_FALSE(splitter.IsTracking());
    // The splitter is a local object, so its window goes first, while the object is still valid;
    // the frame deletes itself after that.
    splitter.DestroyWindow();
    ::DestroyWindow(hFrame);
    PumpMessages();
}

}  // namespace
