// The frame's splitter: a locked bar cannot be dragged and shows no split
// cursor; a free one behaves as any splitter.

#include "CUsefulSplitterWnd.h"
#include "CView.h"
#include "WizardTestSupport.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace splitter_test_unit {

using namespace wizardtest;

namespace {

class CSplitterPaneView : public CView {
    DECLARE_DYNCREATE(CSplitterPaneView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CSplitterPaneView, CView)

// The fixture owns the frame object: the window's end must not delete it.
class CSplitterHostFrame : public CFrameWnd {
protected:
    void PostNcDestroy() override {}
};

struct DragCase {
    bool locked;
    bool tracks;
    int widthAfterDrag;
    bool splitCursor;
};

class UsefulSplitterTest : public ::testing::TestWithParam<DragCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.Create(nullptr, L"splitter host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                 CRect(0, 0, 700, 400)));
        ASSERT_TRUE(splitter.CreateStatic(&frame, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST));
        ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(CSplitterPaneView), CSize(200, 0), nullptr));
        ASSERT_TRUE(splitter.CreateView(0, 1, RUNTIME_CLASS(CSplitterPaneView), CSize(0, 0), nullptr));
        splitter.MoveWindow(0, 0, 600, 300);
        frame.ShowWindow(SW_SHOWNA);
        Pump();
    }
    void TearDown() override
    {
        frame.DestroyWindow();
        Pump();
        CWnd::DeleteTempMap();
    }
    int LeftWidth()
    {
        CRect rect;
        splitter.GetPane(0, 0)->GetWindowRect(rect);
        return rect.Width();
    }
    // A point in the middle of the bar between the two panes.
    CPoint BarPoint()
    {
        CRect left, right;
        splitter.GetPane(0, 0)->GetWindowRect(left);
        splitter.GetPane(0, 1)->GetWindowRect(right);
        splitter.ScreenToClient(left);
        splitter.ScreenToClient(right);
        return CPoint((left.right + right.left) / 2, left.CenterPoint().y);
    }

    CSplitterHostFrame frame;
    CUsefulSplitterWnd splitter;
};

}  // namespace

TEST_P(UsefulSplitterTest, DragAndCursorOnTheBar)
{
    const DragCase& c = GetParam();
    EXPECT_FALSE(splitter.IsBarLocked());
    splitter.LockBar(c.locked);
    EXPECT_EQ(splitter.IsBarLocked() != FALSE, c.locked);
    ASSERT_EQ(LeftWidth(), 200);

    const CPoint bar = BarPoint();
    CPoint screen = bar;
    splitter.ClientToScreen(&screen);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    ::SetCursorPos(screen.x, screen.y);
    splitter.SendMessage(WM_SETCURSOR, (WPARAM)splitter.GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor() == ::LoadCursorW(nullptr, IDC_SIZEWE), c.splitCursor);

    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.x, bar.y));
    EXPECT_EQ(splitter.IsTracking() != FALSE, c.tracks);
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar.x + 60, bar.y));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(bar.x + 60, bar.y));
    Pump();
    EXPECT_FALSE(splitter.IsTracking());
    EXPECT_EQ(LeftWidth(), c.widthAfterDrag);
}

INSTANTIATE_TEST_SUITE_P(LockedAndFree, UsefulSplitterTest,
                         ::testing::Values(DragCase{true, false, 200, false}, DragCase{false, true, 260, true}));

}  // namespace splitter_test_unit
