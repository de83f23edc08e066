// Painting through a recording look, and deferred moves.

#include "DockingTestSupport.h"

#include "CZaraVisualManager.h"

#include <string>
#include <vector>

namespace {

struct LookCall {
    std::string strWhat;
    CZaraBaseControlBar* pBar;
    CRect rect;
    // Means the non-client area for a background and a horizontal bar for a gripper; it is FALSE
    // for a border.
    BOOL bFlag;
    CRect rectClipBox;
};

// Global because the look is created from its runtime class and records through a static method.
// Painting during set-up lands here too, so tests clear it before the call they examine.
std::vector<LookCall> g_calls;

class CRecordingLook : public CZaraVisualManager {
    // The runtime class must be able to create the object, since SetUp hands over only
    // RUNTIME_CLASS and no instance.
    DECLARE_DYNCREATE(CRecordingLook)
public:
    void OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient, CRect /*rectClip*/,
                             BOOL bNCArea) override
    {
        Record("background", pDC, pBar, rectClient, bNCArea);
    }
    void OnDrawBarBorder(CDC* pDC, CZaraBaseControlBar* pBar, CRect& rect) override
    {
        Record("border", pDC, pBar, rect, FALSE);
        // The rectangle is a reference: it is recorded whole, then reduced by one pixel a side,
        // and what is left is what the caller goes on to fill.
        rect.DeflateRect(1, 1);
    }
    void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CZaraBaseControlBar* pBar) override
    {
        Record("gripper", pDC, pBar, rectGripper, bHorz);
    }

private:
    static void Record(const char* pszWhat, CDC* pDC, CZaraBaseControlBar* pBar, const CRect& rect, BOOL bFlag)
    {
        CRect rectClip;
        // The clip box shows how far the drawing could reach on this device context, whatever
        // rectangle was passed along.
        pDC->GetClipBox(rectClip);
        g_calls.push_back({pszWhat, pBar, rect, bFlag, rectClip});
    }
};
IMPLEMENT_DYNCREATE(CRecordingLook, CZaraVisualManager)

class BarPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CRecordingLook));
        // Stops the test at once if another look is in use, as the recorded list would then stay
        // empty for the wrong reason.
        ASSERT_TRUE(CZaraVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CRecordingLook)));
        g_calls.clear();
    }
    void TearDown() override { CZaraVisualManager::SetDefaultManager(nullptr); }

    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> kinds;
        for (const LookCall& c : g_calls)
            kinds.push_back(c.strWhat);
        return kinds;
    }

    TestHostWnd m_host{true};
};

TEST_F(BarPaintTest, PaintFillsTheClientAreaOnce)
{
    CTestBar bar;
    ASSERT_TRUE(bar.CreateIn(&m_host, WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 120, 30)));
    // Gets the first paint of the new window over with, so that after the clear only the redraw
    // below is counted.
    bar.UpdateWindow();
    g_calls.clear();
    // RDW_UPDATENOW makes the paint happen before the call returns, so the list can be read right
    // after it.
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(std::vector<std::string>{"background"}, Kinds());
    CRect rectClient;
    bar.GetClientRect(rectClient);
    EXPECT_EQ(&bar, g_calls[0].pBar);
    EXPECT_EQ(rectClient, g_calls[0].rect);
    EXPECT_FALSE(g_calls[0].bFlag);
}

TEST_F(BarPaintTest, HiddenBarPaintsNothing)
{
    CTestBar bar;
    ASSERT_TRUE(bar.CreateIn(&m_host, CBRS_ALIGN_TOP, CRect(0, 0, 120, 30)));
    g_calls.clear();
    // The system sends no paint message to a hidden window by itself, so it is sent directly to
    // reach the handler.
    bar.SendMessage(WM_PAINT);
    EXPECT_TRUE(g_calls.empty());
}

class NcPaintTest : public BarPaintTest {
protected:
    void MakeBar(int nBorderExtra)
    {
        ASSERT_TRUE(m_bar.CreateIn(&m_host, WS_VISIBLE, CRect(10, 10, 130, 40)));
        // Style and borders change after creation, when the client area has already been worked
        // out; the SWP_FRAMECHANGED call further down has it calculated again. Without it the
        // gripper would be measured from the old client area.
        m_bar.SetBarStyle(CBRS_ALIGN_TOP | CBRS_BORDER_ANY | CBRS_GRIPPER);
        m_bar.SetBorders(2, 2, 2, 2, nBorderExtra);
        // A bar in a dock bar has a gripper to paint.
        m_bar.SetParentDockBar(&m_dockBar);
        m_bar.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        g_calls.clear();
    }
    CTestBar m_bar{true};
    // Serves only as an address for the bar to point to; it never gets a window.
    CZaraControlBar m_dockBar;
};

TEST_F(NcPaintTest, BorderBackgroundAndGripperThroughTheLook)
{
    MakeBar(0);
    // A wParam of 1 asks for the whole non-client area instead of a region.
    m_bar.SendMessage(WM_NCPAINT, 1);
    // The border has to come before the background, because it decides the rectangle the
    // background fills.
    ASSERT_EQ((std::vector<std::string>{"border", "background", "gripper"}), Kinds());
    EXPECT_EQ(CRect(0, 0, 120, 30), g_calls[0].rect) << "the window rectangle from (0, 0)";
    EXPECT_EQ(CRect(1, 1, 119, 29), g_calls[1].rect) << "what the border left";
    EXPECT_TRUE(g_calls[1].bFlag) << "the non-client background";
    EXPECT_TRUE(g_calls[2].bFlag) << "a horizontal gripper";
    // Client area from (1 + 2 + 7, 1 + 2): the gripper ends one pixel
    // before it.
    EXPECT_EQ(CRect(0, 0, 9, 30), g_calls[2].rect);
    for (const LookCall& c : g_calls)
        EXPECT_EQ(&m_bar, c.pBar);
}

TEST_F(NcPaintTest, UpdateRegionClipsUnlessWParamIsOne)
{
    MakeBar(0);
    m_bar.SendMessage(WM_NCPAINT, 1);
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(CRect(0, 0, 120, 30), g_calls[0].rectClipBox) << "the whole non-client area";

    CRect rectWindow;
    m_bar.GetWindowRect(rectWindow);
    CRgn rgn;
    // The region is in screen coordinates, as the message requires. Its strip of 5 pixels at the
    // left edge becomes (0, 0, 5, 30) when measured from the window's corner.
    rgn.CreateRectRgn(rectWindow.left, rectWindow.top, rectWindow.left + 5, rectWindow.bottom);
    g_calls.clear();
    m_bar.SendMessage(WM_NCPAINT, reinterpret_cast<WPARAM>(rgn.GetSafeHandle()));
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(CRect(0, 0, 5, 30), g_calls[0].rectClipBox);
}

TEST_F(NcPaintTest, ExtraBorderShowsTheParentsBackground)
{
    MakeBar(1);
    // Earlier painting may have erased the host already, so only an increase counts.
    const int nErases = m_host.m_nErases;
    m_bar.SendMessage(WM_NCPAINT, 1);
    EXPECT_GT(m_host.m_nErases, nErases);
    EXPECT_EQ(std::vector<std::string>{"gripper"}, Kinds()) << "no border and no bar background";
}

TEST(BarMoveTest, MoveToTheCurrentPlaceKeepsTheCallersHandle)
{
    TestHostWnd host;
    CTestBar bar;
    ASSERT_TRUE(bar.CreateIn(&host, 0, CRect(10, 10, 110, 40)));
    HDWP hdwp = ::BeginDeferWindowPos(1);
    CRect rect(10, 10, 110, 40);
    // The rectangle is the bar's present one, so nothing is added to the batch and the same handle
    // comes back.
    EXPECT_EQ(hdwp, bar.MoveWindow(rect, TRUE, hdwp));
    rect = CRect(20, 15, 120, 45);
    // Adding a move may give a different handle, so from here on the returned one is used.
    HDWP hdwpNew = bar.MoveWindow(rect, TRUE, hdwp);
    ASSERT_NE(nullptr, hdwpNew);

    // Deferred: nothing moves before the batch ends.
    CRect rectNow;
    bar.GetWindowRect(rectNow);
    host.ScreenToClient(rectNow);
    EXPECT_EQ(CRect(10, 10, 110, 40), rectNow);

    // The batch moves it without Z order and activation.
    UINT uiFlags = 0;
    // The hook procedure is a static member of a local class and cannot reach the test's locals,
    // so a static pointer leads it to uiFlags.
    static UINT* s_pFlags;
    s_pFlags = &uiFlags;
    struct Hook {
        static LRESULT CALLBACK Proc(int nCode, WPARAM wParam, LPARAM lParam)
        {
            const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
            // WM_WINDOWPOSCHANGING arrives before the move with the flags the batch was given; if
            // several arrive, the last one stays.
            if (nCode >= 0 && p->message == WM_WINDOWPOSCHANGING)
                *s_pFlags = reinterpret_cast<const WINDOWPOS*>(p->lParam)->flags;
            return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
        }
    };
    // The hook covers this thread alone and is set just before the batch ends, so creation and
    // earlier calls leave no flags behind.
    HHOOK hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, &Hook::Proc, nullptr, ::GetCurrentThreadId());
    ASSERT_TRUE(::EndDeferWindowPos(hdwpNew));
    ::UnhookWindowsHookEx(hHook);
    bar.GetWindowRect(rectNow);
    host.ScreenToClient(rectNow);
    EXPECT_EQ(CRect(20, 15, 120, 45), rectNow);
    // Only these two bits are compared, as the system may add others of its own.
    EXPECT_EQ(static_cast<UINT>(SWP_NOZORDER | SWP_NOACTIVATE),
              uiFlags & static_cast<UINT>(SWP_NOZORDER | SWP_NOACTIVATE));

    // Without a handle the move is made at once.
    rect = CRect(0, 0, 50, 20);
    EXPECT_EQ(nullptr, bar.MoveWindow(rect, TRUE, nullptr));
    bar.GetWindowRect(rectNow);
    host.ScreenToClient(rectNow);
    EXPECT_EQ(rect, rectNow);
}


// A batch the system no longer takes (here one already ended) is not used
// again: the move given it happens at once, and so do the moves after it,
// whichever of the two kinds of move meets it first.
TEST(BarMoveTest, AMoveABatchCannotTakeHappensAtOnceAndSoDoTheMovesAfterIt)
{
    const struct {
        const char* pszName;
        bool bPositionFirst;
    } kCases[] = {
        {"positioned first, then moved", true},
        {"moved first, then positioned", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        TestHostWnd host;
        CTestBar first;
        CTestBar second;
        ASSERT_TRUE(first.CreateIn(&host, 0, CRect(10, 10, 110, 40)));
        ASSERT_TRUE(second.CreateIn(&host, 0, CRect(10, 50, 110, 80)));
        HDWP hdwpGone = ::BeginDeferWindowPos(2);
        ASSERT_NE(nullptr, hdwpGone);
        // Ending the batch makes its handle stale, a sure way to have the next deferred move fail.
        ASSERT_TRUE(::EndDeferWindowPos(hdwpGone));

        CRect rectFirst(20, 15, 140, 45);
        CRect rectSecond(30, 60, 90, 100);
        HDWP hdwp = hdwpGone;
        // The handle is captured by reference and replaced by each result, the way a caller passes
        // a batch from bar to bar; the failed one must therefore come back as null.
        auto place = [&hdwp](CTestBar& bar, CRect& rect, bool bPosition) {
            if (bPosition)
                hdwp = bar.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                        SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
            else
                hdwp = bar.MoveWindow(rect, TRUE, hdwp);
        };
        place(first, rectFirst, c.bPositionFirst);
        EXPECT_EQ(nullptr, hdwp) << "the batch that failed is not handed on";
        // The second bar takes the other kind of move, so each row checks one kind meeting the
        // stale batch and the other following with null.
        place(second, rectSecond, !c.bPositionFirst);
        // Should a usable batch have come back after all, it is ended here so that its moves are
        // made before the places are compared.
        if (hdwp != nullptr && hdwp != hdwpGone)
            ::EndDeferWindowPos(hdwp);
        auto inHost = [&host](CWnd& wnd) {
            CRect rect;
            wnd.GetWindowRect(rect);
            host.ScreenToClient(rect);
            return rect;
        };
        // Both rectangles differ from the creation ones in place and size, so a lost move would
        // show.
        EXPECT_EQ(rectFirst, inHost(first));
        EXPECT_EQ(rectSecond, inHost(second));
    }
}

}  // namespace
