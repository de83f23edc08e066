// Caption buttons and the floating mini frame: its caption geometry,
// buttons, hit test and tooltips, maximise and roll-up, its archive record
// against hostile saved state, tearing a bar off its dock bar and docking
// it back with real messages, and the tear-off loop of a popup.

#include "DockBarTestSupport.h"
#include "ScopedRestore.h"
#include "DockBarFrameSupport.h"
#include "MessagePump.h"
#include "DibCanvas.h"

#include "CZaraBarContainer.h"
#include "CZaraBaseTabbedBar.h"
#include "CZaraCaptionButton.h"
#include "CZaraCaptionMenuButton.h"
#include "CZaraFrameCaptionButton.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraDockingBarScrollButton.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraMultiMiniFrameWnd.h"
#include "MenuGlyphSet.h"
#include "RegistryScratchKey.h"
#include "CZaraSDPlaceMarkerWnd.h"
#include "CZaraSmartDockingManager.h"
#include "SizedPane.h"
#include "CZaraVisualManager.h"
#include "ZaraDockingMessages.h"
#include "ZaraDockingToolbarTable.h"
#include "ZaraLookDockingTable.h"
#include "ZaraWindowShadow.h"

#include <deque>
#include <memory>
#include <utility>
#include <functional>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Caption buttons

struct ButtonDraw {
    // Filled by the docking table's state call rather than read from the button, so a test sees
    // the rectangle that a look would get.
    CRect rect;
    BOOL bDisabled;
    int nGlyph;
};
// One entry for each call of the recording look, in call order. SetUp empties it, so index 0 is
// the first draw of the running test and an empty log means the button returned without asking the
// look.
std::vector<ButtonDraw> g_buttonDraws;

// A look that paints nothing and notes what it was asked to draw. It is made from its runtime
// class by SetDefaultManager, which is why it needs DECLARE_DYNCREATE; the results have to go to a
// global because the test holds no pointer to the instance.
class CButtonLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CButtonLook)
public:
    void OnDrawCaptionButton(CDC* /*pDC*/, CZaraCaptionButton* pButton, BOOL /*bActive*/, BOOL bHorz,
                             BOOL bMaximized, BOOL bDisabled, int /*nImageID*/) override
    {
        // What the look reads of the button through the docking table.
        const zara::LookDockingTable& t = zara::LookDocking();
        CRect rect;
        BOOL bPushed = FALSE, bHot = FALSE, bDropped = FALSE;
        // A fatal assertion returns from this void function, so a missing table entry shows up as
        // a failure with no record added instead of a call through a null pointer.
        ASSERT_NE(nullptr, t.pfnCaptionButtonState);
        t.pfnCaptionButtonState(pButton, rect, bPushed, bHot, bDropped);
        g_buttonDraws.push_back({rect, bDisabled, t.pfnCaptionButtonGlyph(pButton, bHorz, bMaximized)});
    }
};
IMPLEMENT_DYNCREATE(CButtonLook, CZaraVisualManager)

class CaptionButtonTest : public ::testing::Test {
protected:
    // The look goes in before the test body makes or draws a button, because a button's OnDraw
    // hands the work to the look that is current at that moment.
    void SetUp() override
    {
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CButtonLook));
        g_buttonDraws.clear();
    }
    void TearDown() override { CZaraVisualManager::SetDefaultManager(nullptr); }
};

// The looks take from a frame's caption-button list only what is a caption
// button, of any kind.
TEST_F(CaptionButtonTest, TheLooksKnowACaptionButtonFromAnyOtherObject)
{
    // The table entry works as a checked cast: it takes a CObject pointer and gives back the same
    // object as a caption button, or null when the object is of another kind.
    const auto pfnAs = zara::LookDocking().pfnAsCaptionButton;
    ASSERT_NE(nullptr, pfnAs);
    CZaraCaptionButton plain(HTCLOSE, FALSE);
    CZaraFrameCaptionButton frame(HTMAXBUTTON);
    CZaraCaptionMenuButton menu(HTMINBUTTON);
    // A CObList is itself a CObject, so it can be passed where a list of caption buttons might
    // hold a stranger, and it must come back as null.
    CObList other;
    CObject* const pOther = &other;
    const struct {
        const char* name;
        CObject* pObject;
        CZaraCaptionButton* pExpected;
    } cases[] = {
        {"a caption button", &plain, &plain},
        {"a frame caption button", &frame, &frame},
        {"a caption menu button", &menu, &menu},
        {"another object", pOther, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pExpected, pfnAs(c.pObject)) << c.name;
}

TEST_F(CaptionButtonTest, GlyphsByHitCode)
{
    // The four rows of code 8 (HTMINBUTTON) show that both flags count: horizontal gives 9 when
    // maximised and 1 when not, vertical gives 13 and 7. Code 9 (HTMAXBUTTON) also changes with
    // the maximised flag, 15 against 16. An answer of -1 means that the code has no glyph, as with
    // 0, 28 and 29.
    const struct {
        UINT nHit;
        BOOL bHorz;
        BOOL bMaximized;
        int nGlyph;
    } kCases[] = {
        {8, TRUE, TRUE, 9},   {8, TRUE, FALSE, 1},  {8, FALSE, TRUE, 13}, {8, FALSE, FALSE, 7},
        {9, TRUE, TRUE, 15},  {9, TRUE, FALSE, 16}, {19, TRUE, TRUE, 5},  {20, TRUE, TRUE, 5},
        {23, TRUE, TRUE, 27}, {24, TRUE, TRUE, 28}, {25, TRUE, TRUE, 13}, {26, TRUE, TRUE, 6},
        {27, TRUE, TRUE, 4},  {28, TRUE, TRUE, -1}, {29, TRUE, TRUE, -1}, {0, TRUE, TRUE, -1},
    };
    for (const auto& c : kCases) {
        CZaraCaptionButton button(c.nHit, FALSE);
        EXPECT_EQ(c.nGlyph, button.GetIconResID(c.bHorz, c.bMaximized)) << c.nHit << " " << c.bHorz;
    }
    // Indexed by code minus 29, so 29 gives 24, 30 gives 13, 31 gives 17 and 32 gives 14. A plain
    // caption button answers -1 for code 29 in the table above, so these glyphs come from the
    // scroll button's own mapping.
    const int kScroll[] = {24, 13, 17, 14};
    for (UINT n = 29; n <= 32; ++n)
        EXPECT_EQ(kScroll[n - 29], CZaraDockingBarScrollButton(n).GetIconResID(TRUE, TRUE));
    // The reverse check: code 20 has glyph 5 on a plain caption button, but the scroll button
    // answers for its own codes and does not fall back on the general mapping.
    EXPECT_EQ(-1, CZaraDockingBarScrollButton(20).GetIconResID(TRUE, TRUE));
}

// The tasks pane's back and forward buttons show arrows pointing left and
// right: each the other's mirror image, level, and weighted to its side.
TEST_F(CaptionButtonTest, BackAndForwardShowArrowsPointingTheirWay)
{
    // The colour depth is fixed before the glyph set is reset and loaded, so the pixels measured
    // below do not depend on the depth of the screen the test runs on.
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    MenuGlyphSet::Reset(FALSE);
    // Declared after the depth value and therefore destroyed before it: the glyphs loaded for this
    // test are reset while the depth is still 32, and later tests load theirs under the real one.
    const ScopedRestore reload([] { MenuGlyphSet::Reset(FALSE); });
    ASSERT_TRUE(MenuGlyphSet::Init());
    // An odd size gives the glyph a middle row and column. With n / 2 = 4, columns 0 to 3 count as
    // left, 5 to 8 as right, and column 4 belongs to neither side.
    const int n = 9;
    // Ink per pixel of the button's glyph drawn black on white.
    const auto inkOf = [n](UINT nHit) {
        DibCanvas canvas(n, n);
        const int nGlyph = CZaraCaptionButton(nHit, TRUE).GetIconResID(TRUE, FALSE);
        // EXPECT and not ASSERT, because the lambda returns a value and a fatal assertion can only
        // return from a void function. If the drawing fails, the ink total checked further down
        // stops the test.
        EXPECT_TRUE(MenuGlyphSet::Draw(&canvas.DC(), nGlyph, CRect(0, 0, n, n), MenuGlyphSet::StateBlack, CSize(n, n)));
        // Ink is 255 minus the red value, so a black pixel counts 255 and a white one 0. Reading
        // one channel is enough for a picture drawn in black on white.
        std::vector<int> ink(n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                ink[y * n + x] = 255 - GetRValue(canvas.Pixel(x, y));
        return ink;
    };
    // Codes 23 and 24 are the two whose glyphs, 27 and 28, are listed in the hit-code test above.
    const std::vector<int> back = inkOf(23);
    const std::vector<int> forward = inkOf(24);
    int nTotal = 0, nLeft = 0, nRight = 0, nTop = 0, nBottom = 0, nUnmirrored = 0;
    for (int y = 0; y < n; ++y) {
        // Column x of the back arrow is compared with column n - 1 - x of the forward arrow, so
        // column 0 meets column 8. Both are first reduced to dark or light at 128, which keeps
        // small smoothing differences from counting.
        for (int x = 0; x < n; ++x) {
            // Edges are smoothed a little differently on either side.
            nUnmirrored += (back[y * n + x] >= 128) != (forward[y * n + (n - 1 - x)] >= 128) ? 1 : 0;
            const int nInk = back[y * n + x];
            nTotal += nInk;
            nLeft += x < n / 2 ? nInk : 0;
            nRight += x > n / 2 ? nInk : 0;
            nTop += y < n / 2 ? nInk : 0;
            nBottom += y > n / 2 ? nInk : 0;
        }
    }
    // More ink than six fully black pixels is required (6 * 255 = 1530). Without this two blank
    // pictures would count as perfect mirror images and the check for levelness would pass as
    // well.
    ASSERT_GT(nTotal, 6 * 255) << "nothing drawn";
    EXPECT_EQ(0, nUnmirrored) << "pixels where forward is not back mirrored";
    EXPECT_GT(nLeft, nRight) << "the back arrow is weighted to the left";
    // The upper and lower halves may differ by a tenth of the ink: with a total of 3060 the two
    // sums may lie 306 apart.
    EXPECT_NEAR(nTop, nBottom, nTotal / 10) << "an arrow pointing sideways is level";
}

TEST_F(CaptionButtonTest, HiddenOrEmptyDrawsNothingAndDisabledDrawsDisabled)
{
    // A window DC for null covers the whole screen, but nothing appears on it because the
    // recording look does not paint.
    CWindowDC dc(nullptr);
    CZaraCaptionButton button(HTCLOSE, FALSE);
    // The TRUE moves the button as a hidden one: it keeps its origin of (10, 4) but its rectangle
    // has no size, and OnDraw then returns before it reaches the look.
    button.Move(CPoint(10, 4), TRUE);
    EXPECT_EQ(CRect(10, 4, 10, 4), button.GetRect()) << "empty at its origin";
    button.OnDraw(&dc, TRUE);
    EXPECT_TRUE(g_buttonDraws.empty());

    CZaraDockingBarScrollButton scroll(29);
    scroll.OnDraw(&dc, TRUE);
    EXPECT_TRUE(g_buttonDraws.empty()) << "a scroll button without a rectangle";

    // Showing the button gives it its full size back at the origin it kept, which is the rectangle
    // checked below.
    button.Hide(FALSE);
    button.m_bEnabled = FALSE;
    // The last argument is the owner's wish to draw the button disabled. The button adds its own
    // state, so either of the two is enough to disable it.
    button.OnDraw(&dc, TRUE, TRUE, TRUE, FALSE);
    ASSERT_EQ(1u, g_buttonDraws.size());
    EXPECT_TRUE(g_buttonDraws[0].bDisabled) << "enabled FALSE wins over the owner's FALSE";
    EXPECT_EQ(CRect(CPoint(10, 4), CZaraCaptionButton::GetSize()), g_buttonDraws[0].rect);
    // Glyph 5 belongs to HTCLOSE, code 20 in the hit-code table.
    EXPECT_EQ(5, g_buttonDraws[0].nGlyph);
    button.m_bEnabled = TRUE;
    // With the button enabled and the owner passing FALSE nothing disables it. This is the second
    // draw of the test, hence index 1 below.
    button.OnDraw(&dc, TRUE, TRUE, TRUE, FALSE);
    EXPECT_FALSE(g_buttonDraws[1].bDisabled);
}

// The margins around the glyph follow the screen's scale: a button made
// at 150 % is 2 x 2 pixels wider and higher than one made at 100 %.
TEST_F(CaptionButtonTest, TheMarginsFollowTheScreensScale)
{
    // Last out: a button made once the scale is back resets the margins.
    ScopedRestore margins([] { CZaraCaptionButton button(HTCLOSE, FALSE); });
    ScopedValue<BOOL> scaling(g_globalData.m_bScaling, TRUE);
    ScopedValue<double> scale(g_globalData.m_dblScale, 1.0);
    // The glyph size and the look's extra size are read once, before the loop, so the margins are
    // the one part of the button size that the rows expect to change.
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    const CSize sizeExtra = CZaraVisualManager::GetInstance()->GetDockingBarExtraSize();
    const struct {
        double dScale;
        int nMargin;
    } kCases[] = {{1.0, 4}, {1.5, 6}, {2.0, 8}};
    // Each side gets a margin of 4 times the scale. At 1.5 that is 6, so the width is the glyph
    // plus 12 plus the look's extra, 4 more than the glyph plus 8 at a scale of 1.0.
    for (const auto& c : kCases) {
        g_globalData.m_dblScale = c.dScale;
        // Making a button is what works the margins out anew. They are shared by the whole class,
        // so the static GetSize must be asked after the button has been made under the new scale.
        CZaraCaptionButton button(HTCLOSE, FALSE);
        EXPECT_EQ(CSize(sizeGlyph.cx + 2 * c.nMargin + sizeExtra.cx, sizeGlyph.cy + 2 * c.nMargin + sizeExtra.cy),
                  CZaraCaptionButton::GetSize())
            << c.dScale;
    }
}

// ---------------------------------------------------------------------------
// The frame, its four dock bars and toolbar-like bars

// A cursor the tests script: each read takes the next point, the last
// one stays.
struct ScriptedCursor {
    // The script lives in a function-local static so that the captureless lambdas given to the
    // seam can reach it, and so that it exists from its first use whatever the order of start-up.
    static std::deque<CPoint>& Script()
    {
        static std::deque<CPoint> s_script;
        return s_script;
    }
    static void Install()
    {
        zara::DockingCursorSeam seam;
        seam.pfnGetCursorPos = [](POINT* pPt) -> BOOL {
            // With two or more points the front one is handed out and dropped; a single point
            // stays for later reads. A script of A, B therefore reads A, B, B, and an empty script
            // reads (0, 0).
            if (Script().size() > 1) {
                *pPt = Script().front();
                Script().pop_front();
            } else {
                *pPt = Script().empty() ? CPoint(0, 0) : Script().front();
            }
            return TRUE;
        };
        // Code that sets the cursor replaces the whole script, so the next read returns the place
        // it was just put, as a real cursor would.
        seam.pfnSetCursorPos = [](int x, int y) -> BOOL {
            Script().clear();
            Script().push_back(CPoint(x, y));
            return TRUE;
        };
        zara::SetDockingCursorSeam(seam);
    }
    // Pins the cursor to one point, discarding what was left of an earlier script.
    static void Set(CPoint pt)
    {
        Script().clear();
        Script().push_back(pt);
    }
};

// The time that the dock manager reads in place of the real clock, in clock_t ticks. Tests step it
// by hand, which lets them check a delay without waiting for it.
clock_t g_clock = 0;
// The state of the Ctrl key as the dock manager sees it. SetUp clears it, so a test that stops
// half-way does not leave the key held for the next one.
BOOL g_bCtrl = FALSE;

class FloatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cursor is scripted before the frame is made, so no window created below can pick up
        // the position of the real mouse.
        ScriptedCursor::Install();
        ScriptedCursor::Set(CPoint(0, 0));
        CZaraMiniFrameWnd::ResetGlobals();
        g_clock = 0;
        g_bCtrl = FALSE;
        // The setters return the functions that were in use. Both are kept so that TearDown can
        // put them back.
        m_pfnOldClock = CZaraDockManager::SetClockFn([] { return g_clock; });
        m_pfnOldCtrl = CZaraDockManager::SetCtrlDownFn([] { return g_bCtrl; });
        // The frame covers (100, 100) to (700, 500) on the screen. Tests that float a pane at x =
        // 750 rely on this to start outside the frame, clear of its docking sides.
        ASSERT_TRUE(m_frame.Make(CRect(100, 100, 700, 500), WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(AddFourDockBars(m_frame, m_dockBars));
    }
    void TearDown() override
    {
        // A drag in standard mode locks the frame's updates, and a fatal assertion can leave a
        // test in the middle of one. The lock and the capture are released first, so that the
        // windows go down in a normal state.
        m_frame.m_dockManager.LockUpdate(FALSE);
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        // A copy is walked because destroying a frame takes its handle out of the static list. The
        // IsWindow test covers a frame that went together with an earlier one.
        const std::vector<HWND> frames = CZaraMiniFrameWnd::s_lstFrames;
        for (HWND hWnd : frames)
            if (::IsWindow(hWnd))
                ::DestroyWindow(hWnd);
        // The bars go after the floating frames and while the main frame and its dock manager
        // still stand, so that each can take leave of its manager.
        m_bars.clear();
        CZaraMiniFrameWnd::ResetGlobals();
        CZaraDockManager::SetClockFn(m_pfnOldClock);
        CZaraDockManager::SetCtrlDownFn(m_pfnOldCtrl);
        // Tests install tables that are their own local statics; null takes the pointer to such a
        // table away.
        zara::SetDockingToolbarTable(nullptr);
        TestCursor::Remove();
        CZaraBaseControlBar::s_bRestoringDockState = FALSE;
    }

    // Bars are held through unique_ptr, so the returned reference stays valid when the vector
    // grows with the next bar. The default style lets the bar float and gives it a close button;
    // tests pass other bits to take these away.
    CRowTestBar& NewBar(UINT nID = 101, DWORD dwControlBarStyle = DARO_CBRS_FLOAT | DARO_CBRS_CLOSE)
    {
        m_bars.push_back(std::make_unique<CRowTestBar>());
        CRowTestBar& bar = *m_bars.back();
        bar.EnableDocking(CBRS_ALIGN_ANY);
        // The call names the base class to reach its CreateEx directly. It is checked with EXPECT
        // because the function returns a reference and cannot leave through a fatal assertion.
        EXPECT_TRUE(bar.CZaraControlBar::CreateEx(0, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                                  CRect(0, 0, 120, 26), &m_frame, nID, dwControlBarStyle));
        bar.SetWindowText(L"Tools");
        return bar;
    }
    // A docked bar floated at rect (screen), method 0.
    CZaraMiniFrameWnd* FloatBar(CRowTestBar& bar, const CRect& rect)
    {
        // Docking first gives the bar a place to return to. Tests that dock it back by a double
        // click, by Escape or to the remembered place expect it on dock bar 0 for this reason.
        bar.DockAt(m_dockBars[0], 0);
        EXPECT_TRUE(bar.FloatControlBar(rect, 0, TRUE));
        // The result is null when the bar did not end up in a mini frame, so callers assert on it
        // before use.
        return DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, bar.GetParentMiniFrame());
    }
    // A mouse message at a screen point, to the window with the capture
    // (or the given one), the cursor moved there first.
    static void Mouse(UINT message, CPoint ptScreen, HWND hWnd = nullptr)
    {
        // The cursor is moved before the message goes out, because the handlers read the position
        // through the cursor seam as well as from the message.
        ScriptedCursor::Set(ptScreen);
        // The capture is looked up at each call, not once per drag: a tear-off hands it from the
        // bar to the new frame and docking hands it back, and the next message has to follow.
        if (::GetCapture() != nullptr)
            hWnd = ::GetCapture();
        CPoint pt = ptScreen;
        ::ScreenToClient(hWnd, &pt);
        ::PostMessageW(hWnd, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        // The message is posted, so nothing has happened until the queue is pumped. When this
        // function returns, the handler and whatever it posted have run.
        test_pump::Pump();
    }
    static CRect WorkArea(CPoint pt)
    {
        // The nearest monitor is taken, so a point that lies on no monitor still yields a work
        // area. GetMonitorInfo needs the size field set before the call.
        MONITORINFO mi = {};
        mi.cbSize = sizeof(mi);
        ::GetMonitorInfoW(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi);
        return CRect(mi.rcWork);
    }
    static CRect ScreenRect(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        return rect;
    }
    // A smart-docking pane, docked at a side of the frame, floated and its
    // frame dragged by the caption far enough for the markers to show; its
    // frame, or nullptr when a step failed.
    CZaraMiniFrameWnd* StartSmartDrag(CAnySidePane& pane, UINT nID, LPCWSTR pszName, DWORD dwAlignment)
    {
        // Each step that fails returns null at once, so a caller's single assertion on the result
        // covers making, docking, floating and the start of the drag.
        if (!pane.Make(&m_frame, nID, pszName))
            return nullptr;
        // The mode is set before the pane floats, so that the drag of its frame below already runs
        // with the smart-docking markers.
        pane.SetDockMode(DARO_DT_SMART | DARO_DT_IMMEDIATE);
        if (!pane.DockToFrameWindow(dwAlignment) || !pane.FloatControlBar(CRect(750, 150, 900, 350), 0, TRUE))
            return nullptr;
        CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pane.GetParentMiniFrame());
        if (pFrame == nullptr)
            return nullptr;
        // Ten pixels in and eight down lies past the frame's border and on the left end of its
        // caption, away from the buttons at the right, so the press starts a move.
        const CPoint ptPress = ScreenRect(pFrame).TopLeft() + CPoint(10, 8);
        Mouse(WM_LBUTTONDOWN, ptPress, pFrame->GetSafeHwnd());
        // The first move of 40 pixels carries the drag far enough for the markers to come up. No
        // window is named, because the press has given the frame the capture.
        Mouse(WM_MOUSEMOVE, ptPress + CPoint(40, 0));
        CZaraSmartDockingManager* pSmart = m_frame.m_dockManager.GetSmartDockingManagerPermanent();
        return pSmart != nullptr && pSmart->IsActive() ? pFrame : nullptr;
    }

    // Declared before the bars and thus destroyed after them, so the dock manager inside it
    // outlives the bars that are registered with it.
    CTestMainFrame m_frame;
    // Index 0 is the dock bar at the top; the tear-off tests drag down from it and back up to it.
    std::vector<CZaraDockBar*> m_dockBars;
    std::vector<std::unique_ptr<CRowTestBar>> m_bars;
    CZaraDockManager::ClockFn m_pfnOldClock = nullptr;
    CZaraDockManager::KeyDownFn m_pfnOldCtrl = nullptr;
};

// With minimum sizes kept, a pane that grew beyond its frame keeps its
// minimum and the frame grows to hold it; otherwise it takes the client area.
TEST_F(FloatTest, WithMinimumSizesKeptTheFrameGrowsToItsPanesMinimum)
{
    UINT nID = 320;
    for (BOOL bKeep : {FALSE, TRUE}) {
        SCOPED_TRACE(bKeep);
        // The switch belongs to the class, not to one pane, so it is restored at the end of each
        // round.
        ScopedValue<BOOL> keep(CZaraBarContainer::m_bKeepMinSize, bKeep);
        CAnySidePane pane;
        ASSERT_TRUE(pane.Make(&m_frame, ++nID, L"Pane"));
        ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
        ASSERT_TRUE(pane.FloatControlBar(CRect(300, 150, 450, 300), 0, TRUE));
        CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pane.GetParentMiniFrame());
        ASSERT_NE(nullptr, pFrame);
        CRect rectClient;
        pFrame->GetClientRect(rectClient);
        // Makes sure that the frame starts narrower than the minimum set next; otherwise there
        // would be no growth to see.
        ASSERT_LT(rectClient.Width(), 400);
        // The minimum changes after the pane has floated and takes effect at AdjustLayout. With
        // the switch on the client area becomes 400 by 300; with it off the frame keeps its size
        // and the pane is fitted to it.
        pane.SetMinSize(CSize(400, 300));
        pFrame->AdjustLayout();
        CRect rectAfter;
        pFrame->GetClientRect(rectAfter);
        if (bKeep) {
            EXPECT_EQ(CSize(400, 300), ScreenRect(&pane).Size());
            EXPECT_EQ(CSize(400, 300), rectAfter.Size()) << "the frame holds the pane";
        } else {
            EXPECT_EQ(rectClient.Size(), rectAfter.Size());
            EXPECT_EQ(rectClient.Size(), ScreenRect(&pane).Size());
        }
        // The pane object is local to this round. Destroying the frame takes the pane's window
        // along before the object leaves its scope.
        pFrame->DestroyWindow();
        test_pump::Pump();
    }
}

// A frame kept active by its application (a modal state) refuses to change
// its caption's state; otherwise it takes the change.
TEST_F(FloatTest, AFrameKeptActiveRefusesACaptionChange)
{
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 420, 340));
    ASSERT_NE(nullptr, pFrame);
    // MFS_SYNCACTIVE makes an MFC mini frame's caption follow the activation of its parent, the
    // state in which the keep-active flag has something to hold against.
    ASSERT_NE(0u, pFrame->GetStyle() & MFS_SYNCACTIVE);
    for (BOOL bKeep : {FALSE, TRUE}) {
        SCOPED_TRACE(bKeep);
        if (bKeep)
            pFrame->m_nFlags |= WF_KEEPMINIACTIVE;
        // For a WM_NCACTIVATE that asks for the inactive look, a non-zero answer lets the change
        // go on and zero refuses it.
        EXPECT_EQ(bKeep ? 0 : 1, pFrame->SendMessage(WM_NCACTIVATE, FALSE));
        pFrame->m_nFlags &= ~WF_KEEPMINIACTIVE;
    }
}

TEST_F(FloatTest, FloatingMakesAnOwnedPopupOfTheMiniFrameClassHoldingTheBar)
{
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 400, 350));
    ASSERT_NE(nullptr, pFrame);
    TCHAR szClass[64] = {};
    ::GetClassName(pFrame->GetSafeHwnd(), szClass, 64);
    // Thirteen characters are compared, the length of the prefix, so the class name may carry any
    // ending.
    EXPECT_EQ(0, _tcsncmp(szClass, L"DAROMiniFrame", 13)) << szClass;
    EXPECT_TRUE(pFrame->GetStyle() & WS_POPUP);
    EXPECT_EQ(m_frame.GetSafeHwnd(), ::GetWindow(pFrame->GetSafeHwnd(), GW_OWNER));
    EXPECT_EQ(&bar, pFrame->GetControlBar());
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(nullptr, bar.GetParentDockBar());
    // Floating the only bar of a row removes the row as well, so the dock bar is left with none.
    EXPECT_TRUE(m_dockBars[0]->GetRows().empty()) << "the bar left its dock bar";
    EXPECT_EQ(1, m_frame.m_dockManager.GetMiniFrames().GetCount());
    EXPECT_EQ(&bar, CZaraMiniFrameWnd::FindFloatingBarByID(101));
    EXPECT_EQ(m_frame.m_dockManager.FindBarByID(101, TRUE), &bar);
    EXPECT_EQ(&m_frame.m_dockManager, g_globalUtils.DockManagerOfFrame(pFrame));

    // The bar fills the client area; 4-pixel borders and the caption.
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    // The frame was asked to be 100 by 50, but its client area takes the bar's own 120 by 26: for
    // a single bar the bar's size decides, not the rectangle passed to FloatControlBar.
    EXPECT_EQ(CSize(120, 26), rectClient.Size());
    EXPECT_EQ(CRect(CPoint(0, 0), rectClient.Size()), bar.RectIn(pFrame));
    const CRect rectWnd = ScreenRect(pFrame);
    // Two borders of 4 make the window 128 wide for a client width of 120. The height adds the
    // same 8 and the caption to the bar's 26.
    EXPECT_EQ(120 + 8, rectWnd.Width());
    EXPECT_EQ(26 + 8 + pFrame->GetCaptionHeight(), rectWnd.Height());
}

// A bar that notes, in its after-float hook, whether it floats by its style
// yet and, after the base's handling, whether its frame is pinned.
class CFloatHookBar : public CRowTestBar {
public:
    void OnAfterFloat() override
    {
        // Read before the base handling runs, so the value shows the bar's style at the moment the
        // hook is entered.
        m_bFloatingInHook = (GetBarStyle() & CBRS_FLOATING) != 0;
        CRowTestBar::OnAfterFloat();
        auto* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame());
        // Read after the base handling, since that is the step which passes the bar's pin state on
        // to its frame.
        m_bPinnedInHook = pFrame != nullptr && pFrame->IsPinned();
    }
    void SetPinState(int nPinState) { m_nPinState = nPinState; }
    // Both flags start at the value the test does not want, so a hook that was not called fails
    // the test instead of passing it.
    BOOL m_bFloatingInHook = TRUE;
    BOOL m_bPinnedInHook = FALSE;
};

// The after-float hook comes before the floating bit; its base handling
// gives the frame the bar's pinned state.
TEST_F(FloatTest, TheAfterFloatHookPinsTheFrameBeforeTheBarFloats)
{
    UINT nID = 102;
    // Floating without showing the frame has to go through the same hook in the same order, so
    // both ways are tried.
    for (const BOOL bShow : {TRUE, FALSE}) {
        auto pOwned = std::make_unique<CFloatHookBar>();
        // The reference is taken before the pointer moves into the list. It stays good afterwards
        // because only the ownership moves, not the object.
        CFloatHookBar& bar = *pOwned;
        m_bars.push_back(std::move(pOwned));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(bar.CZaraControlBar::CreateEx(0, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                                  CRect(0, 0, 120, 26), &m_frame, nID++,
                                                  DARO_CBRS_FLOAT | DARO_CBRS_CLOSE));
        bar.DockAt(m_dockBars[0], 0);
        bar.SetPinState(1);
        ASSERT_TRUE(bar.FloatControlBar(CRect(300, 300, 400, 350), 0, bShow));
        EXPECT_FALSE(bar.m_bFloatingInHook) << "shown " << bShow;
        EXPECT_TRUE(bar.m_bPinnedInHook) << "shown " << bShow;
        // Once FloatControlBar has returned the floating bit is set, which shows that the hook ran
        // in the middle of the call and not at its end.
        EXPECT_TRUE(bar.GetBarStyle() & CBRS_FLOATING);
    }
}

// A look that draws frame captions, so that floating frames get a shadow.
class CShadowLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CShadowLook)
public:
    BOOL IsOwnerDrawCaption() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CShadowLook, CZaraVisualManager)

struct MiniShadowLog {
    // The counters live outside the shadow objects, so they can still be read after the frame has
    // deleted a shadow. nPositions counts the times a shadow was told to follow its frame.
    int nMade = 0;
    int nDeleted = 0;
    int nPositions = 0;
    CSize size{0, 0};
    int nMaxOpacity = 0;
    std::vector<COLORREF> colours;
} g_miniShadow;

// Stands in for a real shadow window. Create reports success without making a window, and the
// calls of interest are written to the shared log.
class CMiniShadow : public zara::IWindowShadow {
public:
    ~CMiniShadow() override { ++g_miniShadow.nDeleted; }
    BOOL Create(const CSize& size, int, int nMaxOpacity, double, double) override
    {
        g_miniShadow.size = size;
        g_miniShadow.nMaxOpacity = nMaxOpacity;
        return TRUE;
    }
    void SetColor(COLORREF clr) override { g_miniShadow.colours.push_back(clr); }
    void Show(BOOL) override {}
    void UpdateVisibility(BOOL) override {}
    void UpdatePosition() override { ++g_miniShadow.nPositions; }
};

TEST_F(FloatTest, ShadowComesWithTheShownFrameUnderACaptionDrawingLook)
{
    g_miniShadow = MiniShadowLog();
    // The frame gets its shadows from this maker and owns what it returns: it deletes them when it
    // hides or when the look changes, which the log counts as nDeleted.
    const zara::PFNNEWWINDOWSHADOW pfnOld = zara::SetWindowShadowMaker([](CWnd*, BOOL) -> zara::IWindowShadow* {
        ++g_miniShadow.nMade;
        return new CMiniShadow;
    });
    const BOOL bOldSwitch = g_globalData.m_bIsWin2000OrLater;
    g_globalData.m_bIsWin2000OrLater = TRUE;
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 400, 350));
    ASSERT_NE(nullptr, pFrame);
    // The base look draws no captions: no shadow.
    pFrame->ShowWindow(SW_HIDE);
    // The shadow is made when the frame is shown, so the frame is hidden and shown again to give
    // it a chance to make one under the base look.
    pFrame->ShowWindow(SW_SHOWNA);
    EXPECT_EQ(nullptr, pFrame->GetShadow());
    EXPECT_EQ(0, g_miniShadow.nMade);

    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CShadowLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    // Changing the default look does not by itself reach the frame in this test; the message makes
    // it drop its shadow and ask the new look whether it should have one.
    pFrame->SendMessage(ZARA_CHANGEVISUALMANAGER);
    ASSERT_NE(nullptr, pFrame->GetShadow()) << "made again with the new look";
    EXPECT_EQ(1, g_miniShadow.nMade);
    // A toolbar's frame has a smaller, lighter shadow than a pane's.
    EXPECT_TRUE((g_miniShadow.size == CSize(4, 4) && g_miniShadow.nMaxOpacity == 75) ||
                (g_miniShadow.size == CSize(6, 6) && g_miniShadow.nMaxOpacity == -1))
        << g_miniShadow.size.cx << " " << g_miniShadow.nMaxOpacity;
    ASSERT_FALSE(g_miniShadow.colours.empty());
    EXPECT_EQ(RGB(192, 192, 192), g_miniShadow.colours.back()) << "an inactive caption or a toolbar";

    const int nPositions = g_miniShadow.nPositions;
    // A pure move without activation. The caption stays inactive, and the shadow has to be
    // repositioned along with the frame.
    pFrame->SetWindowPos(nullptr, 320, 310, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_GT(g_miniShadow.nPositions, nPositions) << "it follows the frame";

    pFrame->ShowWindow(SW_HIDE);
    // Hiding the frame deletes the shadow instead of hiding it, so the next show makes a second
    // one.
    EXPECT_EQ(nullptr, pFrame->GetShadow());
    EXPECT_EQ(1, g_miniShadow.nDeleted);
    pFrame->ShowWindow(SW_SHOWNA);
    ASSERT_NE(nullptr, pFrame->GetShadow());
    EXPECT_EQ(2, g_miniShadow.nMade);
    EXPECT_GT(g_miniShadow.nPositions, nPositions + 1) << "placed when shown";

    CZaraVisualManager::SetDefaultManager(nullptr);
    // Back under a look that draws no captions the frame gives up its shadow while it is still
    // visible.
    pFrame->SendMessage(ZARA_CHANGEVISUALMANAGER);
    EXPECT_EQ(nullptr, pFrame->GetShadow());
    EXPECT_EQ(2, g_miniShadow.nDeleted);
    zara::SetWindowShadowMaker(pfnOld);
    g_globalData.m_bIsWin2000OrLater = bOldSwitch;
}

// After a change of the system colours the next non-client paint gives the
// frame's shadow its colour again and clears the flag.
TEST_F(FloatTest, ChangedSystemColoursReachTheShadowAtTheNextFramePaint)
{
    g_miniShadow = MiniShadowLog();
    const zara::PFNNEWWINDOWSHADOW pfnOld = zara::SetWindowShadowMaker([](CWnd*, BOOL) -> zara::IWindowShadow* {
        ++g_miniShadow.nMade;
        return new CMiniShadow;
    });
    const ScopedRestore restoreMaker([pfnOld] { zara::SetWindowShadowMaker(pfnOld); });
    ScopedValue<BOOL> win2000(g_globalData.m_bIsWin2000OrLater, TRUE);
    ScopedValue<BOOL> changed(g_bSysColorsChanged, FALSE);
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 400, 350));
    ASSERT_NE(nullptr, pFrame);
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CShadowLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    pFrame->SendMessage(ZARA_CHANGEVISUALMANAGER);
    ASSERT_NE(nullptr, pFrame->GetShadow());
    // One full paint of the frame before the table starts, so the first row measures a repaint of
    // a settled window and not the frame's first one.
    pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);

    // The rows build on one another: the third expects no colour call because the paint in the
    // second has already taken the change and lowered the flag.
    struct Case {
        const char* name;
        BOOL changedBefore;
        size_t newColours;
    } cases[] = {{"colours unchanged", FALSE, 0}, {"colours changed", TRUE, 1}, {"once taken", FALSE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.changedBefore)
            g_globalData.UpdateSysColors();
        // Checks the state before the paint: UpdateSysColors has raised the flag in the second
        // row, and in the others it is still down.
        EXPECT_EQ(c.changedBefore, g_bSysColorsChanged);
        const size_t before = g_miniShadow.colours.size();
        pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_FALSE(g_bSysColorsChanged);
        // The count must grow by exactly the stated number, so a frame that coloured its shadow at
        // each paint would fail the rows that expect 0.
        ASSERT_EQ(before + c.newColours, g_miniShadow.colours.size());
        if (c.newColours)
            EXPECT_EQ(RGB(192, 192, 192), g_miniShadow.colours.back()) << "an inactive caption or a toolbar";
    }
    CZaraVisualManager::SetDefaultManager(nullptr);
    pFrame->SendMessage(ZARA_CHANGEVISUALMANAGER);
}

TEST_F(FloatTest, CaptionButtonsFromTheRightFourPixelsApart)
{
    // The maximise button comes from this manager setting and not from the flags passed below, so
    // it has to be switched on before the buttons are made.
    m_frame.m_dockManager.EnableMaximizeFloatingBars(TRUE);
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 400, 350));
    ASSERT_NE(nullptr, pFrame);
    // 0x02 asks for the close button and 0x01 for the pin. Together with the maximise button that
    // the manager allows, the caption gets three.
    pFrame->SetCaptionButtons(0x02 | 0x01);
    CZaraCaptionButton* pClose = pFrame->FindCaptionButton(HTCLOSE);
    CZaraCaptionButton* pMax = pFrame->FindCaptionButton(26);
    CZaraCaptionButton* pPin = pFrame->FindCaptionButton(HTMAXBUTTON);
    ASSERT_TRUE(pClose != nullptr && pMax != nullptr && pPin != nullptr);
    CRect rectCaption;
    pFrame->GetCaptionRect(rectCaption);
    // Buttons are laid out from the right: close ends where the caption ends, and each next one
    // ends 4 pixels left of the one before it.
    EXPECT_EQ(rectCaption.right, pClose->GetRect().right);
    EXPECT_EQ(pClose->GetRect().left - 4, pMax->GetRect().right);
    EXPECT_EQ(pMax->GetRect().left - 4, pPin->GetRect().right);
    // Buttons are centred in the caption's height: in a caption 20 high a button 14 high starts 3
    // pixels below the top.
    EXPECT_EQ(rectCaption.top + (rectCaption.Height() - CZaraCaptionButton::GetSize().cy) / 2,
              pClose->GetRect().top);

    // Tooltip ids follow the list: the last added first.
    const struct {
        // Ids count from 1, so three buttons have the ids 1 to 3. Both 0 and 4 lie outside the
        // list and answer FALSE. The pin, added last, stands at the head and takes id 1.
        UINT nTool;
        BOOL bAnswer;
        const wchar_t* pszText;
    } kTips[] = {{0, FALSE, L""}, {1, TRUE, L"Auto Hide"}, {2, TRUE, L"Maximize"}, {3, TRUE, L"Close"},
                 {4, FALSE, L""}};
    for (const auto& c : kTips) {
        CString str;
        EXPECT_EQ(c.bAnswer, pFrame->GetToolTipText(c.nTool, str)) << c.nTool;
        if (c.bAnswer) {
            EXPECT_STREQ(c.pszText, str.GetString());
        }
    }

    // Without buttons the text runs the caption less 2 at each end.
    m_frame.m_dockManager.EnableMaximizeFloatingBars(FALSE);
    // The manager setting had to be turned off first: with maximising still allowed, flags of 0
    // would not be enough to leave the caption without buttons.
    pFrame->SetCaptionButtons(0);
    EXPECT_TRUE(pFrame->GetCaptionButtons().IsEmpty());
    CRect rectText = rectCaption;
    rectText.DeflateRect(2, 0);
    EXPECT_EQ(rectText, pFrame->GetCaptionTextRect());
    // A bar that cannot close gets no close button.
    CRowTestBar& fixed = NewBar(102, DARO_CBRS_FLOAT);
    CZaraMiniFrameWnd* pOther = FloatBar(fixed, CRect(300, 100, 400, 150));
    ASSERT_NE(nullptr, pOther);
    // The close flag is asked for and still yields no button, because the bar was made without
    // DARO_CBRS_CLOSE.
    pOther->SetCaptionButtons(0x02);
    EXPECT_EQ(nullptr, pOther->FindCaptionButton(HTCLOSE));
}

// The pointer over a caption button makes it the hot one: highlighted, hit
// by its code and holding the mouse until the pointer leaves the buttons.
TEST_F(FloatTest, TheCaptionButtonUnderThePointerIsHotAndHoldsTheMouse)
{
    m_frame.m_dockManager.EnableMaximizeFloatingBars(FALSE);
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 450, 380));
    ASSERT_NE(nullptr, pFrame);
    pFrame->SetCaptionButtons(0x02 | 0x01);
    CZaraCaptionButton* pClose = pFrame->FindCaptionButton(HTCLOSE);
    CZaraCaptionButton* pPin = pFrame->FindCaptionButton(HTMAXBUTTON);
    ASSERT_TRUE(pClose != nullptr && pPin != nullptr);
    const CRect w = ScreenRect(pFrame);
    // Button rectangles are relative to the frame window's corner, not to its client area, so the
    // window's screen position is added.
    const CPoint ptClose = w.TopLeft() + pClose->GetRect().CenterPoint();
    const CPoint ptPin = w.TopLeft() + pPin->GetRect().CenterPoint();
    CRect rectCaption;
    pFrame->GetCaptionRect(rectCaption);
    const CPoint ptCaption = w.TopLeft() + CPoint(rectCaption.left + 6, rectCaption.CenterPoint().y);
    const CPoint ptFar(w.left + 20, w.bottom - 20);

    // The rows run in this order on the same frame, and each starts from the state the one before
    // left. "Over close again" follows a point off the buttons, so it shows that the capture is
    // taken anew after it was let go.
    const struct {
        const char* pszWhere;
        CPoint pt;
        LRESULT nHit;
        bool bCloseHot;
        bool bPinHot;
        bool bCaptured;
    } cases[] = {
        {"over close", ptClose, HTCLOSE, true, false, true},
        {"over the pin", ptPin, HTMAXBUTTON, false, true, true},
        {"on the caption, off the buttons", ptCaption, HTCLIENT, false, false, false},
        {"over close again", ptClose, HTCLOSE, true, false, true},
        {"in the client area", ptFar, HTCLIENT, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhere);
        // HitTest with FALSE reports the caption away from its buttons as client area, which is
        // why the third row and the last expect the same code.
        EXPECT_EQ(c.nHit, pFrame->HitTest(c.pt, FALSE));
        pFrame->OnTrackCaptionButtons(c.pt);
        EXPECT_EQ(c.bCloseHot, pClose->m_bFocused != FALSE);
        EXPECT_EQ(c.bPinHot, pPin->m_bFocused != FALSE);
        EXPECT_EQ(c.bCaptured, ::GetCapture() == pFrame->GetSafeHwnd());
    }
    // Ends the tracking while the pointer is still over the pin, so the highlight and the capture
    // go by the call itself and not because the pointer left.
    pFrame->OnTrackCaptionButtons(ptPin);
    pFrame->StopCaptionButtonsTracking();
    EXPECT_FALSE(pPin->m_bFocused) << "tracking stopped";
    EXPECT_NE(pFrame->GetSafeHwnd(), ::GetCapture());
}

TEST_F(FloatTest, QuickCustomiseAddsTheMenuButtonAndItOpensTheToolbarsMenu)
{
    // These are statics because the table holds plain functions: the lambdas cannot capture, and
    // the table must stay in place as long as it is installed.
    static CWnd* s_pShownFor = nullptr;
    static CPoint s_ptShown;
    static zara::DockingToolbarTable s_toolbars;
    s_toolbars.pfnHasQuickCustomizeButton = [](CWnd*) { return TRUE; };
    s_toolbars.pfnShowToolbarOptionsMenu = [](CWnd*, CWnd* pBar, CPoint pt) {
        s_pShownFor = pBar;
        s_ptShown = pt;
        return TRUE;
    };
    // Installed before the bar floats, so the new frame already sees that customising is on offer
    // when it picks its buttons.
    zara::SetDockingToolbarTable(&s_toolbars);
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 400, 350));
    ASSERT_NE(nullptr, pFrame);
    // Only toolbars get the menu: a test bar keeps close alone.
    EXPECT_EQ(0x02u, pFrame->GetCaptionButtonFlags());
    // 0x12 is the close flag 0x02 with 0x10 added, the one that brings the menu button with code
    // 25.
    pFrame->SetCaptionButtons(0x12);
    CZaraCaptionButton* pMenu = pFrame->FindCaptionButton(25);
    ASSERT_NE(nullptr, pMenu);
    EXPECT_EQ(pFrame->FindCaptionButton(HTCLOSE)->GetRect().left - 4, pMenu->GetRect().right);
    CString str;
    // The menu button was added last and so has id 1.
    EXPECT_TRUE(pFrame->GetToolTipText(1, str));
    EXPECT_STREQ(L"Toolbar Options", str.GetString());
    s_pShownFor = nullptr;
    pFrame->OnPressButton(25);
    EXPECT_EQ(&bar, s_pShownFor);
    CPoint ptExpected = pMenu->GetRect().TopLeft();
    pFrame->ClientToScreen(&ptExpected);
    // The menu opens 2 pixels to the left and 9 above the button's corner, after that corner has
    // been put through the frame's ClientToScreen.
    EXPECT_EQ(ptExpected + CPoint(-2, -9), s_ptShown);
    EXPECT_TRUE(pMenu->m_bPushed);

    // A copy of the first table, made when both of its entries are already set, so the customise
    // mode is the one difference between the two runs.
    static zara::DockingToolbarTable s_customizing = s_toolbars;
    s_customizing.pfnIsCustomizeMode = [] { return TRUE; };
    zara::SetDockingToolbarTable(&s_customizing);
    s_pShownFor = nullptr;
    pFrame->OnPressButton(25);
    EXPECT_EQ(nullptr, s_pShownFor) << "nothing while customising";
}

// GetMessage returns -1 for an error. That is non-zero, so a loop that merely tests for true would
// go on with a message that was not filled in.
static BOOL WINAPI FailingMessageSource(LPMSG, HWND, UINT, UINT) { return -1; }

// A tear-off loop that meets the program's end, or a message source that
// fails, ends without dropping or inventing a quit; the menu shows again.
TEST_F(FloatTest, TheTearOffLoopPassesAQuitOnAndInventsNone)
{
    struct Row {
        const char* name;
        bool bQuitPending;     // a quit waits before the loop starts
        bool bSourceFails;     // the loop's message source answers -1
        bool bQuitAfter;       // a quit with code 7 waits after the call
        bool bBarStays;        // the loop gave up before it took the bar
    };
    // In the first row the quit stays in the queue with its code and the bar survives; in the
    // second there is no quit to find, and the loop has taken the bar with it.
    const Row rows[] = {
        {"quit met while the paints are drained", true, false, true, true},
        {"the message source fails", false, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Made with new because a refused tear-off destroys the bar and deletes its object. The
        // test deletes it itself only in the row where it survives.
        auto* pBar = new CRowTestBar;
        ASSERT_TRUE(pBar->CreateBar(&m_frame, 150));
        pBar->DockAt(m_dockBars[0], 0);
        ASSERT_TRUE(pBar->FloatControlBar(CRect(300, 300, 420, 330), 0, TRUE));
        auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pBar->GetParentMiniFrame());
        ASSERT_NE(nullptr, pMiniFrame);
        CWnd menu;
        ASSERT_TRUE(menu.CreateEx(0, AfxRegisterWndClass(0), L"menu", WS_POPUP | WS_VISIBLE, CRect(0, 0, 40, 40),
                                  nullptr, 0));
        // The handle is kept apart from the object: after the call the pointer may be dead, but
        // IsWindow can still be asked about the handle.
        const HWND hBar = pBar->GetSafeHwnd();
        // Replaces the source of messages for this round; the scoped value puts the former one
        // back before the next row.
        ScopedValue<CZaraMiniFrameWnd::GetMessageFn> source(
            CZaraMiniFrameWnd::s_pfnGetMessage,
            row.bSourceFails ? &FailingMessageSource : &::GetMessageW);
        // Leaves a paint pending, so the loop has something to drain before it starts tracking,
        // and the first row's quit is met at that point.
        m_frame.Invalidate();  // a paint waits
        if (row.bQuitPending)
            ::PostQuitMessage(7);
        EXPECT_FALSE(pMiniFrame->TearOffMenu(&menu));
        MSG msg = {};
        // PM_REMOVE takes the quit out of the queue. Left there, it would reach the pump at the
        // end of the round and the tests that follow.
        const BOOL bQuit = ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_EQ(row.bQuitAfter, bQuit != FALSE);
        if (bQuit)
            EXPECT_EQ(7u, msg.wParam);
        EXPECT_TRUE(menu.IsWindowVisible()) << "the menu shows again";
        EXPECT_EQ(row.bBarStays, ::IsWindow(hBar) != FALSE);
        if (::IsWindow(hBar)) {
            pBar->DestroyWindow();
            delete pBar;
        }
        menu.DestroyWindow();
        test_pump::Pump();
    }
}

TEST_F(FloatTest, ClickOnTheCloseButtonHidesFrameAndBar)
{
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 400, 350));
    ASSERT_NE(nullptr, pFrame);
    CZaraCaptionButton* pClose = pFrame->FindCaptionButton(HTCLOSE);
    ASSERT_NE(nullptr, pClose);
    const CPoint ptClose = ScreenRect(pFrame).TopLeft() + pClose->GetRect().CenterPoint();
    const HWND hFrame = pFrame->GetSafeHwnd();

    // Nothing has the capture yet, so this first message names the frame. The hot button then
    // takes the capture, and the later ones find their window through it.
    Mouse(WM_MOUSEMOVE, ptClose, hFrame);
    EXPECT_TRUE(pClose->m_bFocused) << "hot";
    EXPECT_EQ(hFrame, ::GetCapture()) << "tracked while hot";
    // The press only marks the button as pushed; the close happens at the release over the same
    // button.
    Mouse(WM_LBUTTONDOWN, ptClose);
    EXPECT_TRUE(pClose->m_bPushed);
    EXPECT_FALSE(pFrame->IsMoving()) << "a press on a button moves nothing";
    Mouse(WM_LBUTTONUP, ptClose);
    EXPECT_FALSE(pFrame->IsWindowVisible());
    EXPECT_FALSE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(::IsWindow(hFrame)) << "closing only hides";
    EXPECT_EQ(nullptr, ::GetCapture());

    // A press elsewhere on the caption starts a move instead.
    pFrame->ShowWindow(SW_SHOWNA);
    // The frame is visible again and the point is at the left end of the caption, so this press
    // starts a move. The release at the same point ends it with the bar still in its frame.
    Mouse(WM_LBUTTONDOWN, ScreenRect(pFrame).TopLeft() + CPoint(10, 8), hFrame);
    EXPECT_TRUE(pFrame->IsMoving());
    Mouse(WM_LBUTTONUP, ScreenRect(pFrame).TopLeft() + CPoint(10, 8));
    EXPECT_FALSE(pFrame->IsMoving());
    EXPECT_EQ(pFrame, bar.GetParentMiniFrame()) << "no move, no docking";
}

TEST_F(FloatTest, ManagerFindsAFloatingBarThroughItsFrameAndThePinSurvivesDocking)
{
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 400, 350));
    ASSERT_NE(nullptr, pFrame);
    CRect rectBar;
    bar.GetWindowRect(rectBar);
    CZaraDockManager& manager = m_frame.m_dockManager;
    // The final TRUE lets the search go into floating frames. The two calls after it narrow the
    // same search, one by a bar to ignore and one by a class the bar does not belong to.
    EXPECT_EQ(&bar, manager.FindControlBarAtPoint(rectBar.CenterPoint(), 0, TRUE, nullptr, TRUE));
    EXPECT_EQ(nullptr, manager.FindControlBarAtPoint(rectBar.CenterPoint(), 0, TRUE, nullptr, TRUE, &bar))
        << "the bar to ignore";
    EXPECT_EQ(nullptr, manager.FindControlBarAtPoint(rectBar.CenterPoint(), 0, TRUE, RUNTIME_CLASS(CZaraDockBar),
                                                     TRUE));

    // The pin outlasts the frame because the bar remembers it: the frame is given up on docking,
    // and the next one takes the state from the bar in the after-float hook.
    pFrame->Pin(TRUE);
    ASSERT_TRUE(pFrame->OnDockToRecentPos());
    ASSERT_EQ(m_dockBars[0], bar.GetParentDockBar());
    ASSERT_TRUE(bar.FloatControlBar(CRect(300, 300, 400, 350), 0, TRUE));
    CZaraMiniFrameWnd* pAgain = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, bar.GetParentMiniFrame());
    ASSERT_NE(nullptr, pAgain);
    EXPECT_TRUE(pAgain->IsPinned());
}

TEST_F(FloatTest, TheManagersLayoutRefreshAndLookupReachAFloatingBar)
{
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 400, 350));
    ASSERT_NE(nullptr, pFrame);
    CZaraDockManager& manager = m_frame.m_dockManager;
    const auto clientSize = [pFrame] {
        CRect rect;
        pFrame->GetClientRect(rect);
        return rect.Size();
    };

    // A new size of the bar: the frame fits it when the frame is laid out.
    bar.m_size = CSize(200, 40);
    // The frame is not told about the new bar size directly; the manager's layout reaches it and
    // its client area becomes 200 by 40.
    manager.RecalcLayout();
    EXPECT_EQ(CSize(200, 40), clientSize());

    // Refreshing the frames recalculates frames only: a frame of one bar
    // leaves the bar where it is.
    bar.SetWindowPos(nullptr, 0, 0, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    // The bar was shrunk to 10 by 10 just before. It must still have that size afterwards, or the
    // refresh has laid out the bar as well.
    manager.RefreshBarFrames();
    CRect rectBar;
    bar.GetWindowRect(rectBar);
    pFrame->ScreenToClient(rectBar);
    EXPECT_EQ(CRect(0, 0, 10, 10), rectBar);

    // A floating bar whose frame the manager does not list is found by id.
    ASSERT_TRUE(manager.RemoveMiniFrame(pFrame));
    // With TRUE the search goes on to floating bars outside the manager's own list; with FALSE it
    // stays with what the manager lists and finds nothing.
    EXPECT_EQ(&bar, manager.FindBarByID(101, TRUE));
    EXPECT_EQ(nullptr, manager.FindBarByID(101, FALSE));
    // The frame is listed again, so the teardown meets the manager in the state the test found it
    // in.
    manager.AddMiniFrame(pFrame);
}

TEST_F(FloatTest, HitTestEdgesAndCorners)
{
    // No bar yet: a toolbar-like frame, 3 pixels, the four edges only.
    CZaraMiniFrameWnd* pEmpty = new CZaraMiniFrameWnd;
    ASSERT_TRUE(pEmpty->Create(L"", WS_POPUP | WS_VISIBLE, CRect(200, 200, 400, 300), &m_frame));
    const CRect e = ScreenRect(pEmpty);
    const struct {
        // Each border is tried on both sides of its limit: offset 2 from the top is still the edge
        // and offset 3 is client area. The corner itself counts as the top edge, since this frame
        // has no corner codes, and one pixel outside is nowhere.
        CPoint pt;
        LRESULT nHit;
    } kEmpty[] = {
        {CPoint(e.left + 50, e.top + 2), HTTOP},     {CPoint(e.left + 50, e.top + 3), HTCLIENT},
        {CPoint(e.left, e.top + 50), HTLEFT},        {CPoint(e.left + 50, e.bottom - 1), HTBOTTOM},
        {CPoint(e.right - 3, e.top + 50), HTRIGHT},  {CPoint(e.left, e.top), HTTOP},
        {CPoint(e.left - 1, e.top), HTNOWHERE},
    };
    for (const auto& c : kEmpty)
        EXPECT_EQ(c.nHit, pEmpty->HitTest(c.pt, FALSE)) << c.pt.x - e.left << "," << c.pt.y - e.top;

    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 400, 350));
    ASSERT_NE(nullptr, pFrame);
    // The frame is made 300 by 200 so that the corner zones at its ends leave plain edge between
    // them.
    pFrame->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    const CRect w = ScreenRect(pFrame);
    // A corner zone reaches half a system cursor along the edge. With a cursor of 32 pixels that
    // is 16: offset 15 is still the corner, offset 16 the plain edge.
    const int cx = ::GetSystemMetrics(SM_CXCURSOR) / 2;
    const int cy = ::GetSystemMetrics(SM_CYCURSOR) / 2;
    const struct {
        CPoint pt;
        LRESULT nHit;
    } kCases[] = {
        {CPoint(w.left + cx - 1, w.top + 1), HTTOPLEFT},
        {CPoint(w.left + 1, w.top + cy - 1), HTTOPLEFT},
        {CPoint(w.left + 1, w.top + cy), HTLEFT},
        {CPoint(w.left + cx, w.top + 3), HTTOP},
        {CPoint(w.left + cx, w.top + 4), HTCLIENT},  // the caption acts as client area
        {CPoint(w.right - 1, w.top), HTTOPRIGHT},
        {CPoint(w.right - 4, w.top + cy), HTRIGHT},
        {CPoint(w.right - 1, w.bottom - 1), HTBOTTOMRIGHT},
        {CPoint(w.left + cx, w.bottom - 4), HTBOTTOM},
        {CPoint(w.left, w.bottom - cy), HTBOTTOMLEFT},
        {CPoint(w.left + 3, w.top + cy), HTLEFT},
        {CPoint(w.left + 100, w.top + 100), HTCLIENT},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.nHit, pFrame->HitTest(c.pt, FALSE)) << c.pt.x - w.left << "," << c.pt.y - w.top;
    CRect rectCaption;
    pFrame->GetCaptionRect(rectCaption);
    // Passing TRUE asks for the caption by name. The same strip answers as client area in the
    // table above, where the argument is FALSE.
    EXPECT_EQ(HTCAPTION, pFrame->HitTest(w.TopLeft() + CPoint(20, rectCaption.top + 2), TRUE));

    // Static because the table is installed by pointer and is still in use when the test body
    // ends; TearDown removes it.
    static zara::DockingToolbarTable s_customizing;
    s_customizing.pfnIsCustomizeMode = [] { return TRUE; };
    EXPECT_FALSE(pFrame->IsHitTestDisabled());
    zara::SetDockingToolbarTable(&s_customizing);
    EXPECT_TRUE(pFrame->IsHitTestDisabled()) << "customising, a bar that is no toolbar";
    EXPECT_FALSE(pEmpty->IsHitTestDisabled()) << "a frame without bar";
    EXPECT_EQ(HTNOWHERE, pFrame->HitTest(CPoint(w.left + 100, w.top + 100), FALSE)) << "customising";
    EXPECT_EQ(HTNOWHERE, pFrame->HitTest(CPoint(w.left + 3, w.top + cy), FALSE));
}

TEST_F(FloatTest, MaximiseFillsTheWorkAreaAndRestoresExactly)
{
    // Set before the bar floats, so the frame has its maximise button, code 26, from the start.
    m_frame.m_dockManager.EnableMaximizeFloatingBars(TRUE);
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 400, 350));
    ASSERT_NE(nullptr, pFrame);
    // Kept for the last check: restoring must give back this very rectangle, position and size.
    const CRect rectBefore = ScreenRect(pFrame);
    ASSERT_NE(nullptr, pFrame->FindCaptionButton(26));
    pFrame->MaximizeFrame();
    EXPECT_TRUE(pFrame->IsMaximized());
    // The work area is the one of the monitor that the frame's corner was on before it grew.
    EXPECT_EQ(WorkArea(rectBefore.TopLeft()), ScreenRect(pFrame));
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    EXPECT_EQ(WorkArea(rectBefore.TopLeft()).Width(), rectClient.Width()) << "no borders while maximised";
    pFrame->RestoreFrame();
    EXPECT_FALSE(pFrame->IsMaximized());
    // After the restore the button can be found under the code for maximising again, ready for
    // another round.
    EXPECT_NE(nullptr, pFrame->FindCaptionButton(26));
    EXPECT_EQ(rectBefore, ScreenRect(pFrame));
}

TEST_F(FloatTest, RollUpLeavesCaptionAndBordersNotWhilePinned)
{
    // The extra bit 0x10 in the bar's style turns on automatic roll-up, which also brings the pin
    // button into the caption.
    CRowTestBar& bar = NewBar(101, DARO_CBRS_FLOAT | DARO_CBRS_CLOSE | 0x10);
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 400, 350));
    ASSERT_NE(nullptr, pFrame);
    EXPECT_NE(nullptr, pFrame->FindCaptionButton(HTMAXBUTTON)) << "auto roll-up adds the pin";
    const CRect rectFull = ScreenRect(pFrame);
    CRect rectClient;
    pFrame->GetClientRect(rectClient);

    pFrame->Pin(TRUE);
    // The cursor is put far from the frame: with the pointer away, being pinned is the one thing
    // that keeps the frame open in the first check.
    ScriptedCursor::Set(CPoint(10, 10));
    pFrame->OnCheckRollState();
    EXPECT_FALSE(pFrame->IsRolledUp()) << "pinned";
    pFrame->Pin(FALSE);
    pFrame->OnCheckRollState();
    ASSERT_TRUE(pFrame->IsRolledUp());
    // A rolled-up frame is as high as its non-client part, the full window height less the client
    // height.
    EXPECT_EQ(rectFull.Height() - rectClient.Height(), ScreenRect(pFrame).Height());

    // The archive keeps the full height.
    CMemFile file;
    {
        // The inner scope closes the archive, which writes its buffer out to the file before the
        // file is read below.
        CArchive ar(&file, CArchive::store);
        pFrame->Serialize(ar);
    }
    file.SeekToBegin();
    // The record starts with the style and the rectangle as raw bytes, so both can be read back
    // without an archive.
    DWORD dwStyle = 0;
    RECT rc = {};
    file.Read(&dwStyle, sizeof(dwStyle));
    file.Read(&rc, sizeof(rc));
    // The rectangle is stored at its unrolled height. Had the rolled height been written, a frame
    // saved in that state could not open to its old size after loading.
    EXPECT_EQ(rectFull.Height(), rc.bottom - rc.top);
}

// ---------------------------------------------------------------------------
// The archive record

// One record as a frame writes it.
void WriteRecord(CMemFile& file, DWORD dwStyle, const RECT& rect, BOOL bVisible, UINT nBarID, DWORD dwButtons,
                 BOOL bPinned, UINT nRectBytes = sizeof(RECT))
{
    // A whole record is 4 bytes of style, 16 of rectangle and four values of 4, so 36. With fewer
    // rectangle bytes the record stops there: 15 of them make 19 in all. The file position stays
    // at the end, so a second call appends a second record.
    CArchive ar(&file, CArchive::store);
    ar << dwStyle;
    ar.Write(&rect, nRectBytes);
    // The order of these four values is the order in which a frame reads them back; changing one
    // side alone would shift what follows.
    if (nRectBytes == sizeof(RECT))
        ar << bVisible << nBarID << dwButtons << bPinned;
}

TEST_F(FloatTest, ArchiveRoundTripAndAShortRectangleThrows)
{
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 400, 350));
    ASSERT_NE(nullptr, pFrame);
    // Pinned before saving so that the loaded flag differs from the default of a new frame.
    pFrame->Pin(TRUE);
    const CRect rectSaved = ScreenRect(pFrame);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pFrame->Serialize(ar);
    }
    EXPECT_EQ(36u, file.GetLength()) << "six values, the rectangle 16 bytes";

    file.SeekToBegin();
    CObList lst;
    {
        CArchive ar(&file, CArchive::load);
        ASSERT_TRUE(CZaraMiniFrameWnd::LoadFrames(ar, &m_frame, 1, lst));
    }
    ASSERT_EQ(1, lst.GetCount());
    // The list holds plain CObject pointers; what LoadFrames puts in it are mini frames, so the
    // cast needs no check.
    CZaraMiniFrameWnd* pLoaded = static_cast<CZaraMiniFrameWnd*>(lst.GetHead());
    EXPECT_EQ(rectSaved, ScreenRect(pLoaded));
    EXPECT_TRUE(pLoaded->IsPinned());
    EXPECT_EQ(0x02u, pLoaded->GetCaptionButtonFlags());
    // The loaded frame is owned by the main window, as one made by floating a bar is.
    EXPECT_EQ(m_frame.GetSafeHwnd(), ::GetWindow(pLoaded->GetSafeHwnd(), GW_OWNER));

    // The bar moves into the loaded frame; its old frame empties.
    pLoaded->SetDockState(&m_frame.m_dockManager);
    // The frame that the bar has left goes by way of the message queue, so the queue is emptied
    // before the result is looked at.
    test_pump::Pump();
    EXPECT_EQ(pLoaded, bar.GetParentMiniFrame());
    EXPECT_EQ(&bar, pLoaded->GetControlBar());

    CMemFile shortFile;
    WriteRecord(shortFile, WS_POPUP, CRect(0, 0, 100, 100), TRUE, 101, 0, FALSE, 15);
    shortFile.SeekToBegin();
    CArchive ar(&shortFile, CArchive::load);
    // Serialize is called directly here, so the dock site that the frame reads during loading has
    // to be set by hand and taken away again after the attempt.
    CZaraMiniFrameWnd::SetLoadingDockSite(&m_frame);
    CZaraMiniFrameWnd* pBad = new CZaraMiniFrameWnd;
    bool bThrown = false;
    try {
        pBad->Serialize(ar);
    } catch (CArchiveException* e) {
        // The cause is compared too, because an archive exception of another kind would not prove
        // that the missing byte was noticed.
        bThrown = e->m_cause == CArchiveException::endOfFile;
        e->Delete();
    }
    CZaraMiniFrameWnd::SetLoadingDockSite(nullptr);
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(nullptr, pBad->GetSafeHwnd());
    // No window was made, so no window destruction can end the object and the test has to delete
    // it.
    delete pBad;
}

// A frame record comes back as stored; only a rectangle whose size does
// not fit an int fails the load. A frame stored where no monitor is now
// comes back through its own placement.
TEST_F(FloatTest, FrameRecordsLoadAsStored)
{
    const CRect rectWork = WorkArea(CPoint(0, 0));
    // The last two rows span 4,000,000,000 units, while an int ends at 2,147,483,647, so the size
    // cannot be worked out and the load fails. The 40000 wide row goes past 16-bit coordinates but
    // fits an int, so it loads as it is.
    const struct {
        const char* pszName;
        DWORD dwStyle;
        CRect rect;
        bool bLoads;
        bool bAsStored;  // else only brought onto the work area, its size kept
    } kCases[] = {
        {"on the work area", WS_POPUP | WS_VISIBLE, CRect(10, 10, 200, 100), true, true},
        {"larger than the work area", WS_POPUP | WS_VISIBLE, CRect(0, 0, 30000, 30000), true, true},
        {"right of 16-bit coordinates", WS_POPUP | WS_VISIBLE, CRect(0, 0, 40000, 100), true, true},
        {"inverted", WS_POPUP | WS_VISIBLE, CRect(200, 200, 100, 100), true, true},
        {"disabled", WS_POPUP | WS_VISIBLE | WS_DISABLED, CRect(10, 10, 200, 100), true, true},
        {"off every monitor", WS_POPUP | WS_VISIBLE, CRect(20000, 20000, 20200, 20100), true, false},
        {"far negative", WS_POPUP | WS_VISIBLE, CRect(-30000, -30000, -29800, -29900), true, false},
        {"a width beyond int", WS_POPUP, CRect(-2000000000, 0, 2000000000, 100), false, false},
        {"a height beyond int", WS_POPUP, CRect(0, 2000000000, 100, -2000000000), false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // Counted anew for each row, so a frame left by a failed load shows up in the row that
        // made it.
        const size_t nFramesBefore = CZaraMiniFrameWnd::GetLiveCount();
        CMemFile file;
        WriteRecord(file, c.dwStyle, c.rect, TRUE, 101, 0x02, FALSE);
        file.SeekToBegin();
        CObList lst;
        CArchive ar(&file, CArchive::load);
        const BOOL bLoaded = CZaraMiniFrameWnd::LoadFrames(ar, &m_frame, 1, lst);
        EXPECT_EQ(c.bLoads, bLoaded != FALSE);
        if (!c.bLoads) {
            EXPECT_EQ(nFramesBefore, CZaraMiniFrameWnd::GetLiveCount()) << "no stray window";
            continue;
        }
        ASSERT_EQ(1, lst.GetCount());
        CZaraMiniFrameWnd* pFrame = static_cast<CZaraMiniFrameWnd*>(lst.GetHead());
        const CRect rect = ScreenRect(pFrame);
        if (c.bAsStored) {
            EXPECT_EQ(c.rect.TopLeft(), rect.TopLeft());
            // An inverted rectangle loads with a size of nothing: a right of 100 and a left of 200
            // give -100, which becomes 0.
            EXPECT_EQ(std::max(0, c.rect.Width()), rect.Width());
            EXPECT_EQ(std::max(0, c.rect.Height()), rect.Height());
        } else {
            CRect rectCommon;
            // For a frame stored off the monitors no exact place is expected, just that some part
            // of it lies on the work area and that its size is unchanged.
            EXPECT_TRUE(rectCommon.IntersectRect(rect, rectWork));
            EXPECT_EQ(c.rect.Size(), rect.Size());
        }
        // Only these three style bits are compared, as the frame adds bits of its own when it is
        // made.
        EXPECT_EQ(c.dwStyle & (WS_POPUP | WS_VISIBLE | WS_DISABLED),
                  pFrame->GetStyle() & (WS_POPUP | WS_VISIBLE | WS_DISABLED));
        pFrame->DestroyWindow();
    }

    // Stored hidden where no monitor is now: back through its placement,
    // and still hidden.
    {
        CMemFile file;
        // The style says visible while the record's own flag says hidden. The flag decides, also
        // when the frame is brought back from a place off the monitors.
        WriteRecord(file, WS_POPUP | WS_VISIBLE, CRect(20000, 20000, 20200, 20100), FALSE, 101, 0x02, FALSE);
        file.SeekToBegin();
        CObList lst;
        CArchive ar(&file, CArchive::load);
        ASSERT_TRUE(CZaraMiniFrameWnd::LoadFrames(ar, &m_frame, 1, lst));
        CZaraMiniFrameWnd* pFrame = static_cast<CZaraMiniFrameWnd*>(lst.GetHead());
        EXPECT_FALSE(pFrame->IsWindowVisible());
        pFrame->DestroyWindow();
    }

    // A second record cut short: the first frame goes too.
    CMemFile file;
    // The first record is complete and the second breaks off after 15 bytes of its rectangle, so
    // the load fails once one frame has already been made.
    WriteRecord(file, WS_POPUP, CRect(10, 10, 200, 100), TRUE, 101, 0, FALSE);
    WriteRecord(file, WS_POPUP, CRect(200, 200, 300, 300), TRUE, 101, 0, FALSE, 15);
    file.SeekToBegin();
    const size_t nBefore = CZaraMiniFrameWnd::GetLiveCount();
    CObList lst;
    {
        CArchive ar(&file, CArchive::load);
        EXPECT_FALSE(CZaraMiniFrameWnd::LoadFrames(ar, &m_frame, 2, lst));
    }
    EXPECT_TRUE(lst.IsEmpty());
    EXPECT_EQ(nBefore, CZaraMiniFrameWnd::GetLiveCount()) << "a failed load destroys what it made";

    // Random bytes load or fail without leaving a stray window.
    unsigned int nSeed = 7;
    // The fixed seed gives the same bytes in each run of the test, so a failure can be repeated.
    // The product wraps, which is defined for unsigned numbers, and bits 16 to 23 supply the byte.
    for (int nRun = 0; nRun < 20; ++nRun) {
        BYTE bytes[64];
        for (BYTE& b : bytes) {
            nSeed = nSeed * 1103515245u + 12345u;
            b = static_cast<BYTE>(nSeed >> 16);
        }
        CMemFile junk;
        // The 64 bytes hold one whole record of 36 and the first 28 of another, while two are
        // asked for.
        junk.Write(bytes, sizeof(bytes));
        junk.SeekToBegin();
        CObList lstJunk;
        CArchive ar(&junk, CArchive::load);
        // A load that succeeds hands its frames to the caller, so they are destroyed here. GetNext
        // moves on to the next position before its frame goes.
        if (CZaraMiniFrameWnd::LoadFrames(ar, &m_frame, 2, lstJunk))
            for (POSITION pos = lstJunk.GetHeadPosition(); pos != nullptr;)
                static_cast<CZaraMiniFrameWnd*>(lstJunk.GetNext(pos))->DestroyWindow();
    }
    EXPECT_EQ(nBefore, CZaraMiniFrameWnd::GetLiveCount());
}

namespace mini_frame_test {

BOOL CALLBACK CollectOwned(HWND hwnd, LPARAM lp)
{
    // The pair carries the owner to look for in first and the windows found in second, since an
    // enumeration callback gets a single value from its caller.
    auto* pOwned = reinterpret_cast<std::pair<HWND, std::vector<HWND>>*>(lp);
    if (::GetWindow(hwnd, GW_OWNER) == pOwned->first)
        pOwned->second.push_back(hwnd);
    // TRUE keeps the enumeration going, so that windows beyond the first match are found too.
    return TRUE;
}

// The top-level windows of this thread that the window owns.
std::vector<HWND> OwnedWindows(HWND hwndOwner)
{
    // Gathers the owner's windows on this thread alone, so windows of other programs cannot
    // disturb the comparison with an empty list.
    std::pair<HWND, std::vector<HWND>> owned(hwndOwner, {});
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectOwned, reinterpret_cast<LPARAM>(&owned));
    return owned.second;
}

}  // namespace mini_frame_test

// A record loaded for a parent that has no dock manager (not a frame, or a
// frame without one) fails the load and leaves no window behind.
TEST_F(FloatTest, LoadingForAParentWithoutADockManagerFails)
{
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    CFrameWnd* pBareFrame = new CFrameWnd;  // deletes itself with its window
    ASSERT_TRUE(pBareFrame->Create(nullptr, L"", WS_POPUP, CRect(0, 0, 50, 50)));
    const struct {
        const char* pszName;
        CWnd* pParent;
    } kCases[] = {{"not a frame", &plain}, {"a frame without a dock manager", pBareFrame}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        const size_t nFramesBefore = CZaraMiniFrameWnd::GetLiveCount();
        CMemFile file;
        WriteRecord(file, WS_POPUP | WS_VISIBLE, CRect(10, 10, 200, 100), TRUE, 101, 0x02, FALSE);
        file.SeekToBegin();
        CObList lst;
        CArchive ar(&file, CArchive::load);
        EXPECT_FALSE(CZaraMiniFrameWnd::LoadFrames(ar, c.pParent, 1, lst));
        EXPECT_TRUE(lst.IsEmpty());
        // The live count could miss a window that was created but not yet entered in the list, so
        // the windows owned by the parent are looked at as well.
        EXPECT_EQ(std::vector<HWND>(), mini_frame_test::OwnedWindows(c.pParent->GetSafeHwnd()))
            << "no half-made frame";
        EXPECT_EQ(nFramesBefore, CZaraMiniFrameWnd::GetLiveCount());
        // If a load should succeed against expectation, its frames are removed here so that the
        // next row starts clear.
        for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
            static_cast<CZaraMiniFrameWnd*>(lst.GetNext(pos))->DestroyWindow();
    }
    // Destroying the window ends the frame object too, so there is no delete. The plain window is
    // a local object and is closed before it leaves its scope.
    pBareFrame->DestroyWindow();
    plain.DestroyWindow();
}

// The hit codes of a frame's caption buttons, in their order.
std::vector<UINT> CaptionHitCodes(const CZaraMiniFrameWnd& frame)
{
    // The list runs from the button added last to the one added first, so the flags 0x03 give 9
    // and then 20.
    std::vector<UINT> codes;
    for (POSITION pos = frame.GetCaptionButtons().GetHeadPosition(); pos != nullptr;)
        codes.push_back(static_cast<CZaraCaptionButton*>(frame.GetCaptionButtons().GetNext(pos))->GetHitCode());
    return codes;
}

TEST_F(FloatTest, DockStateKeepsTheLoadedCaptionButtons)
{
    CRowTestBar& bar = NewBar();
    bar.DockAt(m_dockBars[0], 0);
    const struct {
        // One bar passes through all the rows: each loaded frame takes it from the dock bar or
        // from the frame of the row before. The first row shows that stored flags win over the
        // bar's abilities, since a bar that can close stays without a close button.
        DWORD dwLoaded;
        std::vector<UINT> codes;
    } kCases[] = {{0x00, {}}, {0x01, {9}}, {0x03, {9, 20}}, {0x12, {25, 20}}, {0x02, {20}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.dwLoaded);
        CMemFile file;
        WriteRecord(file, WS_POPUP | WS_VISIBLE, CRect(300, 300, 400, 350), TRUE, 101, c.dwLoaded, FALSE);
        file.SeekToBegin();
        CObList lst;
        {
            CArchive ar(&file, CArchive::load);
            ASSERT_TRUE(CZaraMiniFrameWnd::LoadFrames(ar, &m_frame, 1, lst));
        }
        CZaraMiniFrameWnd* pLoaded = static_cast<CZaraMiniFrameWnd*>(lst.GetHead());
        pLoaded->SetDockState(&m_frame.m_dockManager);
        // Lets the frame that the bar has just left go before the new one is checked.
        test_pump::Pump();
        ASSERT_EQ(pLoaded, bar.GetParentMiniFrame());
        EXPECT_EQ(c.dwLoaded, pLoaded->GetCaptionButtonFlags());
        EXPECT_EQ(c.codes, CaptionHitCodes(*pLoaded));
    }
}

// Floating a bar and docking it back other than by the mouse, again and
// again, leaves no frame behind.
TEST_F(FloatTest, DockingBackWithoutTheMouseLeavesNoHiddenFrames)
{
    CRowTestBar& bar = NewBar();
    const struct {
        const char* pszName;
        // Each way gets the frame it should dock back from; the second ignores it and works
        // through the bar, which it holds by reference.
        std::function<void(CZaraMiniFrameWnd*)> dockBack;
    } kCases[] = {
        {"caption double click", [](CZaraMiniFrameWnd* pFrame) { EXPECT_TRUE(pFrame->OnDockToRecentPos()); }},
        {"docking to the remembered place",
         [&bar](CZaraMiniFrameWnd*) { EXPECT_TRUE(bar.DockControlBar(nullptr, nullptr, 2)); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // Several cycles on the same bar, so a frame left behind in one is still there to be found
        // in the next.
        for (int i = 0; i < 3; ++i) {
            CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 400, 350));
            ASSERT_NE(nullptr, pFrame);
            test_pump::Pump();
            // The whole list is compared, so a stray handle fails the check even though the bar's
            // own frame is present.
            EXPECT_EQ(std::vector<HWND>{pFrame->GetSafeHwnd()}, CZaraMiniFrameWnd::s_lstFrames);
            c.dockBack(pFrame);
            test_pump::Pump();
            EXPECT_EQ(m_dockBars[0], bar.GetParentDockBar());
            EXPECT_EQ(std::vector<HWND>(), CZaraMiniFrameWnd::s_lstFrames) << "cycle " << i;
        }
    }
}

TEST_F(FloatTest, DockStateDestroysOnlyAFrameWithoutAFloatableBar)
{
    // The style of 0 lacks DARO_CBRS_FLOAT, so a record that names this bar finds it but may not
    // take it.
    CRowTestBar& fixed = NewBar(102, 0);  // cannot float
    fixed.DockAt(m_dockBars[0], 0);
    const struct {
        const char* pszName;
        UINT nID;
    } kCases[] = {{"unknown id", 999}, {"a bar that cannot float", 102}, {"no id", 0}};
    for (const auto& c : kCases) {
        CMemFile file;
        WriteRecord(file, WS_POPUP | WS_VISIBLE, CRect(300, 300, 400, 350), TRUE, c.nID, 0x02, FALSE);
        file.SeekToBegin();
        CObList lst;
        {
            CArchive ar(&file, CArchive::load);
            ASSERT_TRUE(CZaraMiniFrameWnd::LoadFrames(ar, &m_frame, 1, lst)) << c.pszName;
        }
        // The handle is read before SetDockState, because that call destroys the frame and the
        // pointer in the list no longer leads anywhere afterwards.
        const HWND hFrame = static_cast<CZaraMiniFrameWnd*>(lst.GetHead())->GetSafeHwnd();
        static_cast<CZaraMiniFrameWnd*>(lst.GetHead())->SetDockState(&m_frame.m_dockManager);
        EXPECT_FALSE(::IsWindow(hFrame)) << c.pszName;
        // The bar that cannot float must stay where it is docked, including in the row whose
        // record carries its id.
        EXPECT_EQ(m_dockBars[0], fixed.GetParentDockBar()) << c.pszName;
    }
}

// A floating rectangle is only moved back within reach of the work area,
// 16 pixels of it inside; a pane's frame keeps a size wider than the work
// area.
TEST_F(FloatTest, AFloatingRectangleIsMovedWithinReachButKeepsItsSize)
{
    const CRect rectWork = WorkArea(CPoint(0, 0));
    const int nWidth = rectWork.Width() + 400;
    // In the second row the right end lies 50 pixels left of the work area, and the frame is
    // shifted until 16 pixels are inside. With a work area starting at 0 and 1920 wide, the width
    // is 2320 and the left goes from -2370 to -2304, which puts the right end at 16.
    const struct {
        const char* pszCase;
        CRect rect;
        CPoint ptExpected;
    } kCases[] = {
        {"its right end on the work area", CRect(rectWork.left + 100 - nWidth, 100, rectWork.left + 100, 300),
         CPoint(rectWork.left + 100 - nWidth, 100)},
        {"wholly left of the work area", CRect(rectWork.left - 50 - nWidth, 100, rectWork.left - 50, 300),
         CPoint(rectWork.left + 16 - nWidth, 100)},
    };
    UINT nID = 681;
    for (const auto& c : kCases) {
        CAnySidePane pane;
        ASSERT_TRUE(pane.Make(&m_frame, nID++, L"Wide"));
        ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
        ASSERT_TRUE(pane.FloatControlBar(c.rect, 0, TRUE));
        CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pane.GetParentMiniFrame());
        ASSERT_NE(nullptr, pFrame);
        const CRect rectFrame = ScreenRect(pFrame);
        EXPECT_EQ(c.ptExpected, rectFrame.TopLeft()) << c.pszCase;
        EXPECT_EQ(c.rect.Size(), rectFrame.Size()) << c.pszCase;
        // The pane is local to the round, so its window goes with the frame before the object
        // ends.
        pFrame->DestroyWindow();
    }
}

TEST_F(FloatTest, SmartDragShowsMarkersHoldsTheFrameOverAHotMarkerAndStopsWithTheMove)
{
    CAnySidePane pane;
    ASSERT_TRUE(pane.Make(&m_frame, 621, L"Pane"));
    pane.SetDockMode(DARO_DT_SMART | DARO_DT_IMMEDIATE);
    ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
    ASSERT_TRUE(pane.FloatControlBar(CRect(750, 150, 900, 350), 0, TRUE));
    CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pane.GetParentMiniFrame());
    ASSERT_NE(nullptr, pFrame);
    const HWND hFrame = pFrame->GetSafeHwnd();

    // The first round ends the drag by releasing the button, the second by WM_CANCELMODE. Both
    // must clear away the markers and leave the pane in its frame.
    for (const bool bCancel : {false, true}) {
        const CPoint ptPress = ScreenRect(pFrame).TopLeft() + CPoint(10, 8);
        Mouse(WM_LBUTTONDOWN, ptPress, hFrame);
        ASSERT_TRUE(pFrame->IsMoving());
        Mouse(WM_MOUSEMOVE, ptPress + CPoint(40, 0));
        CZaraSmartDockingManager* pSmart = m_frame.m_dockManager.GetSmartDockingManagerPermanent();
        ASSERT_NE(nullptr, pSmart);
        ASSERT_TRUE(pSmart->IsActive());
        EXPECT_EQ(pFrame, pSmart->GetDraggedWnd());
        CZaraSmartDockingMarker* pLeft = pSmart->GetMarker(CZaraSmartDockingMarker::sdLeft);
        ASSERT_TRUE(pLeft->GetWnd().IsWindowVisible());
        // The press was 10 pixels inside the frame and the cursor then went 40 to the right, so
        // the frame's left edge stands at the press point plus 30.
        EXPECT_EQ(ptPress.x + 30, ScreenRect(pFrame).left) << "the frame follows the cursor";

        // The first step into the client area places the central group
        // (which forgets the hot marker); over a marker the frame then stays.
        const CPoint ptMarker = ScreenRect(&pLeft->GetWnd()).CenterPoint();
        Mouse(WM_MOUSEMOVE, ptMarker);
        // Taken after the first step to the marker, because that step may still carry the frame.
        // From the second step on the frame must not move.
        const CRect rectAway = ScreenRect(pFrame);
        Mouse(WM_MOUSEMOVE, ptMarker + CPoint(1, 0));
        EXPECT_EQ(CZaraSmartDockingMarker::sdLeft, pSmart->GetHighlightedMarker());
        EXPECT_EQ(rectAway, ScreenRect(pFrame));
        // Over the free client area the central group shows at its centre,
        // without its centre marker.
        CZaraSDCentralGroup* pGroup = pSmart->GetCentralGroup();
        ASSERT_TRUE(pGroup->GetWnd().IsWindowVisible());
        CRect rectClient = m_frame.m_dockManager.GetClientAreaBounds();
        m_frame.ClientToScreen(rectClient);
        EXPECT_EQ(rectClient.CenterPoint(), ScreenRect(&pGroup->GetWnd()).CenterPoint());
        EXPECT_FALSE(pGroup->IsCentreEnabled());

        // Control puts the markers away and the frame follows again.
        g_bCtrl = TRUE;
        // With Ctrl held the same marker is no longer a target, and the step of 5 pixels is enough
        // to show the frame moving again.
        Mouse(WM_MOUSEMOVE, ptMarker + CPoint(1, 5));
        EXPECT_FALSE(pSmart->AreMarkersShown());
        EXPECT_FALSE(pLeft->GetWnd().IsWindowVisible());
        EXPECT_NE(rectAway, ScreenRect(pFrame));
        g_bCtrl = FALSE;
        // Ctrl is up again; the next mouse step brings the markers back without a new press.
        Mouse(WM_MOUSEMOVE, ScreenRect(pFrame).TopLeft() + CPoint(30, 8));
        EXPECT_TRUE(pLeft->GetWnd().IsWindowVisible()) << "back with the next step";

        if (bCancel)
            pFrame->SendMessage(WM_CANCELMODE);
        else
            Mouse(WM_LBUTTONUP, ScreenRect(pFrame).TopLeft() + CPoint(30, 8));
        EXPECT_FALSE(pFrame->IsMoving());
        // Whichever way the drag ended, the smart-docking manager counts as stopped, so the next
        // press starts from a clean state.
        EXPECT_FALSE(pSmart->IsStarted()) << (bCancel ? "cancelled" : "released");
        EXPECT_FALSE(pLeft->GetWnd().IsWindowVisible());
        EXPECT_FALSE(pGroup->GetWnd().IsWindowVisible());
        ASSERT_EQ(pFrame, pane.GetParentMiniFrame());
        // Out of the main frame again for the next round.
        pFrame->SetWindowPos(nullptr, 750, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Over the free client area of a frame that takes panes as tabbed
// documents the central group offers its centre marker too.
TEST_F(FloatTest, OverTheClientAreaOfAFrameTakingDocumentsTheCentreMarkerIsOffered)
{
    CAnySidePane pane;
    ASSERT_TRUE(pane.Make(&m_frame, 622, L"Pane"));
    pane.SetDockMode(DARO_DT_SMART | DARO_DT_IMMEDIATE);
    ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
    ASSERT_TRUE(pane.FloatControlBar(CRect(750, 150, 900, 350), 0, TRUE));
    CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pane.GetParentMiniFrame());
    ASSERT_NE(nullptr, pFrame);
    const HWND hFrame = pFrame->GetSafeHwnd();
    for (BOOL bTakesDocuments : {FALSE, TRUE}) {
        SCOPED_TRACE(bTakesDocuments ? "takes documents" : "takes no documents");
        // The fixture frame answers both of the manager's questions from this one flag: whether
        // panes may become documents and whether the frame is in the layout that takes them.
        m_frame.m_bTakesDocuments = bTakesDocuments;
        const CPoint ptPress = ScreenRect(pFrame).TopLeft() + CPoint(10, 8);
        Mouse(WM_LBUTTONDOWN, ptPress, hFrame);
        ASSERT_TRUE(pFrame->IsMoving());
        Mouse(WM_MOUSEMOVE, ptPress + CPoint(40, 0));
        CZaraSmartDockingManager* pSmart = m_frame.m_dockManager.GetSmartDockingManagerPermanent();
        ASSERT_NE(nullptr, pSmart);
        CRect rectClient = m_frame.m_dockManager.GetClientAreaBounds();
        m_frame.ClientToScreen(rectClient);
        Mouse(WM_MOUSEMOVE, rectClient.CenterPoint() + CPoint(3, 60));
        CZaraSDCentralGroup* pGroup = pSmart->GetCentralGroup();
        ASSERT_TRUE(pGroup->GetWnd().IsWindowVisible());
        EXPECT_EQ(bTakesDocuments, pGroup->IsCentreEnabled());
        // Ends the drag without a release, so the pane is not docked and its frame can be used for
        // the second round.
        pFrame->SendMessage(WM_CANCELMODE);
        pFrame->SetWindowPos(nullptr, 750, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_frame.m_bTakesDocuments = FALSE;
}

TEST_F(FloatTest, ReleasedOverAnOuterMarkerASmartDraggedPaneDocksAtThatEdge)
{
    const struct {
        int nMarker;
        DWORD dwAlignment;
    } cases[] = {{CZaraSmartDockingMarker::sdLeft, CBRS_ALIGN_LEFT},
                 {CZaraSmartDockingMarker::sdBottom, CBRS_ALIGN_BOTTOM}};
    for (const auto& c : cases) {
        CAnySidePane pane;
        // The pane starts docked at the right, a side that neither row aims for, so the alignment
        // found at the end can only come from the marker.
        CZaraMiniFrameWnd* pFrame = StartSmartDrag(pane, 622, L"Pane", CBRS_ALIGN_RIGHT);
        ASSERT_NE(nullptr, pFrame);
        CZaraSmartDockingManager* pSmart = m_frame.m_dockManager.GetSmartDockingManagerPermanent();
        const CPoint ptMarker = ScreenRect(&pSmart->GetMarker(c.nMarker)->GetWnd()).CenterPoint();
        Mouse(WM_MOUSEMOVE, ptMarker);
        // A second step over the marker is needed, since the first one into the client area places
        // the central group and forgets which marker was hot.
        Mouse(WM_MOUSEMOVE, ptMarker + CPoint(1, 0));
        ASSERT_EQ(c.nMarker, pSmart->GetHighlightedMarker());
        Mouse(WM_LBUTTONUP, ptMarker + CPoint(1, 0));

        EXPECT_FALSE(pSmart->IsStarted());
        EXPECT_EQ(nullptr, pane.GetParentMiniFrame()) << "marker " << c.nMarker << ": docked";
        // The mask leaves the side bits, so other bits in the alignment value do not enter the
        // comparison.
        EXPECT_EQ(c.dwAlignment, pane.GetCurrentAlignment() & CBRS_ALIGN_ANY) << "marker " << c.nMarker;
        EXPECT_EQ(&m_frame, pane.GetParent());
        test_pump::Pump();
        pane.DestroyWindow();
    }
}

TEST_F(FloatTest, OverADockedPaneTheCentralGroupStandsOnItAndItsCaptionTakesTheDraggedPaneAsATab)
{
    CAnySidePane docked;
    ASSERT_TRUE(docked.Make(&m_frame, 631, L"Docked"));
    // Wide enough for a stretch of caption left of its buttons.
    docked.SetMinSize(CSize(160, 40));
    ASSERT_TRUE(docked.DockToFrameWindow(CBRS_ALIGN_LEFT));
    // Gives the docked pane its final place before its screen rectangle is used to work out where
    // the cursor goes.
    m_frame.RecalcLayout();
    CAnySidePane pane;
    CZaraMiniFrameWnd* pFrame = StartSmartDrag(pane, 632, L"Moving", CBRS_ALIGN_RIGHT);
    ASSERT_NE(nullptr, pFrame);
    CZaraSmartDockingManager* pSmart = m_frame.m_dockManager.GetSmartDockingManagerPermanent();

    // In the docked pane's body, clear of where the group will stand.
    const CRect rectDocked = ScreenRect(&docked);
    // Near the pane's left edge and 20 pixels below its caption: on the pane, but away from its
    // centre, where the central group appears.
    const CPoint ptBody(rectDocked.left + 10, rectDocked.top + docked.GetCaptionHeight() + 20);
    Mouse(WM_MOUSEMOVE, ptBody);
    CZaraSDCentralGroup* pGroup = pSmart->GetCentralGroup();
    EXPECT_TRUE(pSmart->AreMarkersShown());
    EXPECT_TRUE(pGroup->GetWnd().IsWindowVisible()) << "the group stands over the docked pane";
    EXPECT_EQ(rectDocked.CenterPoint(), ScreenRect(&pGroup->GetWnd()).CenterPoint());
    EXPECT_TRUE(pGroup->IsCentreEnabled()) << "the docked pane takes tabs";

    // On its caption the dragged pane would join its tabs: the markers go
    // and the frame stays where it was.
    const CRect rectBefore = ScreenRect(pFrame);
    // Left of the caption's buttons.
    const CPoint ptCaption(rectDocked.left + 4, rectDocked.top + docked.GetCaptionHeight() / 2);
    // Guards the set-up: if the pane were too narrow, the point would fall on a caption button and
    // the drag would not be a request to join its tabs.
    ASSERT_EQ(HTCAPTION, docked.HitTest(ptCaption, TRUE));
    Mouse(WM_MOUSEMOVE, ptCaption);
    EXPECT_FALSE(pSmart->AreMarkersShown());
    EXPECT_EQ(rectBefore, ScreenRect(pFrame));
    // The release turns the preview into a real change: a tabbed bar is made around the docked
    // pane and the dragged pane becomes its second tab.
    Mouse(WM_LBUTTONUP, ptCaption);
    test_pump::Pump();

    EXPECT_FALSE(pSmart->IsStarted());
    CWnd* pTabbed = docked.GetParentTabbedBar();
    ASSERT_NE(nullptr, pTabbed) << "the docked pane became a tab";
    EXPECT_EQ(pTabbed, pane.GetParentTabbedBar()) << "and the dragged pane joined it";
}

TEST_F(FloatTest, CancellingASmartDragOverATabbedBarTakesItsDummyTabAway)
{
    CAnySidePane first;
    ASSERT_TRUE(first.Make(&m_frame, 641, L"First"));
    first.SetMinSize(CSize(160, 40));
    ASSERT_TRUE(first.DockToFrameWindow(CBRS_ALIGN_LEFT));
    CAnySidePane second;
    ASSERT_TRUE(second.Make(&m_frame, 642, L"Second"));
    ASSERT_TRUE(second.DockToFrameWindow(CBRS_ALIGN_LEFT));
    // Attaching one pane to the other wraps both in a new tabbed bar, which is then reached
    // through either pane's parent.
    ASSERT_NE(nullptr, second.AttachToTabWnd(&first, 1, TRUE));
    CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, first.GetParentTabbedBar());
    ASSERT_NE(nullptr, pTabbed);
    m_frame.RecalcLayout();
    ASSERT_EQ(2, pTabbed->GetTabsNum());

    CAnySidePane pane;
    CZaraMiniFrameWnd* pFrame = StartSmartDrag(pane, 643, L"Moving", CBRS_ALIGN_RIGHT);
    ASSERT_NE(nullptr, pFrame);

    // On the tabbed bar's caption the dragged pane shows as a dummy tab.
    const CRect rectTabbed = ScreenRect(pTabbed);
    const CPoint ptCaption(rectTabbed.left + 4, rectTabbed.top + pTabbed->GetCaptionHeight() / 2);
    Mouse(WM_MOUSEMOVE, ptCaption);
    ASSERT_TRUE(pFrame->DragFrame().IsTabPreviewShown());
    // The third tab is a preview that belongs to the drag, not to the pane: the pane is still in
    // its floating frame while the tab is shown.
    ASSERT_EQ(3, pTabbed->GetTabsNum());

    // Cancelling has to undo the preview itself. Otherwise the bar would keep a tab with no pane
    // behind it.
    pFrame->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(pFrame->IsMoving());
    EXPECT_FALSE(pFrame->DragFrame().IsTabPreviewShown());
    EXPECT_EQ(2, pTabbed->GetTabsNum()) << "the dummy tab is gone";
    EXPECT_EQ(pFrame, pane.GetParentMiniFrame());
}

TEST_F(FloatTest, ABarHeldByItsFramesCaptionFloatsAgainUnderTheCursorAtTheSamePoint)
{
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 420, 360));
    ASSERT_NE(nullptr, pFrame);
    const CPoint ptPress = ScreenRect(pFrame).TopLeft() + CPoint(10, 8);
    Mouse(WM_LBUTTONDOWN, ptPress, pFrame->GetSafeHwnd());
    ASSERT_TRUE(pFrame->IsMoving());
    // The button goes up where it went down, so nothing moves; the press alone is what records the
    // grab point in the bar.
    Mouse(WM_LBUTTONUP, ptPress);
    CPoint ptGrab = ptPress;
    // The grab point is kept in the bar's own coordinates. The press was on the caption above the
    // bar, so its y is negative.
    bar.ScreenToClient(&ptGrab);
    EXPECT_EQ(ptGrab, bar.GetGrabPoint());

    // Docked and pulled out by the mouse, the bar's new frame sits under
    // the cursor as the old one did.
    bar.DockAt(m_dockBars[0], 0);
    ASSERT_EQ(nullptr, bar.GetParentMiniFrame());
    const CPoint ptCursor(350, 320);
    ScriptedCursor::Set(ptCursor);
    // Method 1 is floating by the mouse: the position comes from the cursor and the grab point,
    // not from the rectangle. With the cursor at (350, 320) and the old hold of (10, 8) the frame
    // starts at (340, 312).
    ASSERT_TRUE(bar.FloatControlBar(CRect(300, 300, 420, 360), 1, TRUE));
    CZaraMiniFrameWnd* pNewFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, bar.GetParentMiniFrame());
    ASSERT_NE(nullptr, pNewFrame);
    EXPECT_EQ(ptCursor - CSize(10, 8), ScreenRect(pNewFrame).TopLeft());
}

TEST_F(FloatTest, AFrameDestroyedDuringASmartDragPutsTheMarkersAway)
{
    CAnySidePane pane;
    CZaraMiniFrameWnd* pFrame = StartSmartDrag(pane, 651, L"Pane", CBRS_ALIGN_LEFT);
    ASSERT_NE(nullptr, pFrame);
    CZaraSmartDockingManager* pSmart = m_frame.m_dockManager.GetSmartDockingManagerPermanent();
    ASSERT_TRUE(pSmart->GetMarker(CZaraSmartDockingMarker::sdLeft)->GetWnd().IsWindowVisible());

    pane.SetParent(&m_frame);  // the pane outlives its frame
    // The frame goes in the middle of the drag, with no release and no cancel message before it,
    // so its own destruction has to stop the markers and free the capture.
    pFrame->DestroyWindow();
    EXPECT_FALSE(pSmart->IsStarted()) << "no drag of a window that is gone";
    EXPECT_FALSE(pSmart->GetMarker(CZaraSmartDockingMarker::sdLeft)->GetWnd().IsWindowVisible());
    EXPECT_EQ(nullptr, ::GetCapture());
}

// Escape ends the drag that moves a pane: a smart drag of the frame it
// floats in, and the move of the frame its tabbed bar floats in.
TEST_F(FloatTest, EscapeOnAPaneEndsTheMoveOfTheFrameThatCarriesIt)
{
    // Tells whether the pane floats by itself or as a tab, in which case it is the tabbed bar that
    // has the floating frame as its parent.
    enum class Held { kAlone, kAsTab };
    struct Case {
        const char* name;
        Held held;
        DWORD dwMode;
        bool bMove;
    };
    // The last two rows send the same key with no drag running, to show that Escape then leaves
    // the frame in place. Whether the key counts as handled is checked only for the rows that
    // move.
    const Case kCases[] = {
        {"a smart drag", Held::kAlone, DARO_DT_SMART | DARO_DT_IMMEDIATE, true},
        {"the frame of its tabbed bar", Held::kAsTab, DARO_DT_IMMEDIATE, true},
        {"no drag", Held::kAlone, DARO_DT_SMART | DARO_DT_IMMEDIATE, false},
        {"no drag of a tab", Held::kAsTab, DARO_DT_IMMEDIATE, false},
    };
    UINT nID = 631;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto pane = std::make_unique<CAnySidePane>();
        auto other = std::make_unique<CAnySidePane>();
        ASSERT_TRUE(other->Make(&m_frame, nID++, L"Other"));
        other->SetDockMode(c.dwMode);
        ASSERT_TRUE(other->DockToFrameWindow(CBRS_ALIGN_LEFT));
        ASSERT_TRUE(pane->Make(&m_frame, nID++, L"Pane"));
        pane->SetDockMode(c.dwMode);
        // The control that is floated: the pane itself, or the tabbed bar around it once the pane
        // has been attached.
        CZaraBaseControlBar* pFloating = pane.get();
        if (c.held == Held::kAsTab) {
            ASSERT_NE(nullptr, pane->AttachToTabWnd(other.get(), 0, TRUE));
            pFloating = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pane->GetParentTabbedBar());
            ASSERT_NE(nullptr, pFloating);
        } else {
            ASSERT_TRUE(pane->DockToFrameWindow(CBRS_ALIGN_RIGHT));
        }
        ASSERT_TRUE(pFloating->FloatControlBar(CRect(750, 150, 900, 350), 0, TRUE));
        test_pump::Pump();
        auto* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pFloating->GetParentMiniFrame());
        ASSERT_NE(nullptr, pFrame);
        if (c.bMove) {
            const CPoint ptPress = ScreenRect(pFrame).TopLeft() + CPoint(10, 8);
            Mouse(WM_LBUTTONDOWN, ptPress, pFrame->GetSafeHwnd());
            Mouse(WM_MOUSEMOVE, ptPress + CPoint(40, 0));
            ASSERT_TRUE(pFrame->IsMoving());
        }
        // The message is built by hand and given straight to PreTranslateMessage, the place where
        // a pane sees a key before it is dispatched. It goes to the pane and not to the frame that
        // has the capture.
        MSG msg = {pane->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
        const BOOL bHandled = pane->PreTranslateMessage(&msg);
        if (c.bMove)
            EXPECT_TRUE(bHandled);
        test_pump::Pump();
        EXPECT_FALSE(pFrame->IsMoving());
        EXPECT_EQ(pFrame, pFloating->GetParentMiniFrame()) << "the frame stays where the drag left it";
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        // Windows go before their objects, so that they leave the layout.
        pane->DestroyWindow();
        other->DestroyWindow();
        // The frame may already have gone with the last window inside it, so it is tested before
        // it is destroyed.
        if (::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        test_pump::Pump();
    }
}

// A mouse step of a frame whose mode has the standard bit moves its drag
// rectangle, not the frame, whatever other bits the mode has.
TEST_F(FloatTest, TheStandardBitKeepsTheFrameInPlaceWhileTheDragRectangleMoves)
{
    struct Row {
        const char* name;
        int nMode;
        bool bFrameMoves;
    };
    // The middle row is the telling one: it has the immediate bit and still the frame stays, so
    // the standard bit has the last word.
    const Row rows[] = {
        {"standard", DARO_DT_STANDARD, false},
        {"standard and immediate", DARO_DT_STANDARD | DARO_DT_IMMEDIATE, false},
        {"immediate", DARO_DT_IMMEDIATE, true},
    };
    UINT nID = 120;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CRowTestBar& bar = NewBar(nID++);
        bar.SetDockMode(row.nMode);
        CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 420, 350));
        ASSERT_NE(nullptr, pFrame);
        const CRect rectBefore = ScreenRect(pFrame);
        const CPoint ptStart(rectBefore.left + 30, rectBefore.top + pFrame->GetCaptionHeight() / 2);
        // EnterDragMode takes its starting point from the cursor, not from a message, so the
        // cursor is placed first.
        ScriptedCursor::Set(ptStart);
        pFrame->EnterDragMode(nullptr);
        ASSERT_TRUE(pFrame->IsMoving());
        // No window is named, because entering the drag mode gave the frame the capture.
        Mouse(WM_MOUSEMOVE, ptStart + CPoint(60, 80));
        const CRect rectAfter = ScreenRect(pFrame);
        // Immediate mode carries the window by the same (60, 80) as the cursor; with the standard
        // bit it still has the rectangle it had before the drag.
        EXPECT_EQ(row.bFrameMoves ? rectBefore + CPoint(60, 80) : rectBefore, rectAfter);
        pFrame->SendMessage(WM_CANCELMODE);
        bar.DestroyWindow();
        test_pump::Pump();
    }
}

TEST_F(FloatTest, FrameMovedFarAwayKeepsItsCaptionOnTheWorkArea)
{
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 400, 350));
    ASSERT_NE(nullptr, pFrame);
    // An ordinary SetWindowPos, not a drag: the correction belongs to the frame's handling of its
    // own position, so it also works on moves made by code.
    pFrame->SetWindowPos(nullptr, -5000, -5000, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const CRect rect = ScreenRect(pFrame);
    const CRect rectWork = WorkArea(rect.TopLeft());
    // The frame may hang over the edge, but at least a caption height of it stays inside, so there
    // is something left to take hold of.
    EXPECT_GE(rect.right - rectWork.left, pFrame->GetCaptionHeight());
    EXPECT_GE(rect.bottom - rectWork.top, pFrame->GetCaptionHeight());
}

// Two monitors side by side, the cursor on the right one.
struct TwoMonitors {
    // The monitors meet at x = 1000: a point at 500 belongs to the left one and the scripted
    // cursor at 1500 to the right one.
    static BOOL WorkArea(POINT pt, RECT* pRect)
    {
        *pRect = pt.x < 1000 ? CRect(0, 0, 1000, 1000) : CRect(1000, 0, 2000, 1000);
        return TRUE;
    }
    static BOOL Cursor(POINT* pPt)
    {
        *pPt = CPoint(1500, 300);
        return TRUE;
    }
};

// A frame with the cursor on one monitor and its corner on another is kept
// on its corner's monitor, dragged or moved otherwise.
TEST_F(FloatTest, AFrameKeepsToTheMonitorOfItsCornerWhereverTheCursorIs)
{
    zara::WorkAreaSeam seam;
    seam.pfnWorkArea = &TwoMonitors::WorkArea;
    seam.pfnGetCursorPos = &TwoMonitors::Cursor;
    zara::SetWorkAreaSeam(seam);
    // An empty seam returns the work-area and cursor queries to the system, also when an assertion
    // ends the test early.
    ScopedRestore restoreSeam([] { zara::SetWorkAreaSeam(zara::WorkAreaSeam()); });
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 400, 350));
    ASSERT_NE(nullptr, pFrame);
    const struct {
        const char* pszName;
        bool bDragged;
        int xExpected;
    } cases[] = {
        {"moved: the corner's monitor", false, 500},
        {"dragged: the corner's monitor too", true, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // A drag is begun in the second row only; the call that moves the frame is the same in
        // both, so any difference would come from the drag state.
        if (c.bDragged)
            pFrame->EnterDragMode();
        pFrame->SetWindowPos(nullptr, 500, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // A corner at 500 lies inside the left monitor and needs no correction. Were the cursor's
        // monitor used, 500 would lie outside its range of 1000 to 2000 and the frame would be
        // shifted.
        EXPECT_EQ(CPoint(c.xExpected, 300), ScreenRect(pFrame).TopLeft());
        // This switch is shared by the whole library. Left on after a move, it would make later
        // lookups follow the cursor.
        EXPECT_FALSE(g_globalUtils.m_bUseCursorPosForWorkArea) << "put back after the move";
        if (c.bDragged)
            pFrame->SendMessage(WM_CANCELMODE);
    }
}

// ---------------------------------------------------------------------------
// Real messages

class TearOffTest : public FloatTest {
protected:
    // A bar docked at the top, pressed at (20, 10) of its client area and
    // dragged down in 10-pixel steps until it floats.
    CZaraMiniFrameWnd* TearOff(CRowTestBar& bar)
    {
        bar.DockAt(m_dockBars[0], 0);
        CRect rectClient;
        bar.GetClientRect(rectClient);
        bar.ClientToScreen(rectClient);
        // Remembered in screen coordinates, so tests can work out how far the cursor had to go
        // before the bar came off.
        m_ptGrab = rectClient.TopLeft() + CPoint(20, 10);
        Mouse(WM_LBUTTONDOWN, m_ptGrab, bar.GetSafeHwnd());
        EXPECT_EQ(bar.GetSafeHwnd(), ::GetCapture());
        CPoint pt = m_ptGrab;
        // At most six steps, 60 pixels in all, and the loop stops at the step that floats the bar.
        // If none does, the cast below returns null and the caller's assertion reports it.
        for (int i = 0; i < 6 && bar.GetParentMiniFrame() == nullptr; ++i) {
            pt.y += 10;
            Mouse(WM_MOUSEMOVE, pt);
        }
        // The cursor position at the moment of the tear-off, the base for further moves and for
        // checking that the bar hangs under the cursor.
        m_ptCursor = pt;
        return DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, bar.GetParentMiniFrame());
    }
    CPoint m_ptGrab;
    CPoint m_ptCursor;
};

TEST_F(TearOffTest, DraggedOffFloatsUnderTheCursorAndDocksBackAfterTheDelay)
{
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = TearOff(bar);
    ASSERT_NE(nullptr, pFrame);
    EXPECT_LE(m_ptCursor.y - m_ptGrab.y, 60);
    // The capture went from the bar to its new frame within the drag, so later mouse messages are
    // handled by the frame without a second press.
    EXPECT_EQ(pFrame->GetSafeHwnd(), ::GetCapture()) << "the frame carries the drag";
    EXPECT_TRUE(pFrame->IsMoving());
    EXPECT_TRUE(pFrame->IsWindowVisible());
    // The grab point stays under the cursor.
    CRect rectClient;
    bar.GetClientRect(rectClient);
    bar.ClientToScreen(rectClient);
    EXPECT_EQ(m_ptCursor, rectClient.TopLeft() + CPoint(20, 10));

    // Moves away from the dock bar carry the frame.
    CPoint pt = m_ptCursor + CPoint(40, 60);
    Mouse(WM_MOUSEMOVE, pt);  // skipped: the first move after the tear-off
    Mouse(WM_MOUSEMOVE, pt);
    bar.GetClientRect(rectClient);
    bar.ClientToScreen(rectClient);
    EXPECT_EQ(pt, rectClient.TopLeft() + CPoint(20, 10));

    // Back over the top dock bar: docking waits for the delay.
    CRect rectDockBar = ScreenRect(m_dockBars[0]);
    // Two pixels below the top edge of the dock bar, so the cursor is over it when the clock is
    // read for the first time.
    pt = CPoint(rectDockBar.left + 60, rectDockBar.top + 2);
    g_clock = 1000;
    Mouse(WM_MOUSEMOVE, pt);
    EXPECT_EQ(pFrame, bar.GetParentMiniFrame()) << "the delay starts";
    g_bCtrl = TRUE;
    // 250 ms turned into ticks. That is longer than the delay, as the docking further down shows,
    // so here Ctrl is the one thing that prevents it.
    g_clock = 1000 + 250 * CLOCKS_PER_SEC / 1000;
    Mouse(WM_MOUSEMOVE, pt + CPoint(1, 0));
    EXPECT_EQ(pFrame, bar.GetParentMiniFrame()) << "never with Ctrl";
    g_bCtrl = FALSE;
    // The wait starts again at 2000 after the steps with Ctrl, and the move that follows notes
    // this as the new beginning.
    g_clock = 2000;
    Mouse(WM_MOUSEMOVE, pt);
    // 199 ms is still too early and 250 ms is enough, so the two steps together place the delay
    // between these values.
    g_clock = 2000 + 199 * CLOCKS_PER_SEC / 1000;
    Mouse(WM_MOUSEMOVE, pt + CPoint(1, 0));
    EXPECT_EQ(pFrame, bar.GetParentMiniFrame()) << "199 ms";
    g_clock = 2000 + 250 * CLOCKS_PER_SEC / 1000;
    Mouse(WM_MOUSEMOVE, pt);
    ASSERT_EQ(m_dockBars[0], bar.GetParentDockBar()) << "docked after the delay";
    // On docking the capture passes back from the frame to the bar, and the same press goes on as
    // a drag within the row.
    EXPECT_EQ(bar.GetSafeHwnd(), ::GetCapture()) << "the bar keeps dragging in its row";
    EXPECT_TRUE(bar.IsDragMode());

    // Dragging along the row, then the release.
    const int xBefore = ScreenRect(&bar).left;
    Mouse(WM_MOUSEMOVE, pt + CPoint(30, 0));
    EXPECT_EQ(xBefore + 30, ScreenRect(&bar).left);
    Mouse(WM_LBUTTONUP, pt + CPoint(30, 0));
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(bar.IsDragMode());
    // The emptied frame is kept while the button is down and goes at the release, so the live
    // count is read after it.
    EXPECT_EQ(0u, CZaraMiniFrameWnd::GetLiveCount()) << "no mini frame window is left";
    EXPECT_EQ(0, m_frame.m_dockManager.GetMiniFrames().GetCount());
}

TEST_F(TearOffTest, EscapeRightAfterTearOffDocksBackAndDestroysTheEmptiedFrame)
{
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = TearOff(bar);
    ASSERT_NE(nullptr, pFrame);
    const HWND hFrame = pFrame->GetSafeHwnd();
    ::PostMessageW(hFrame, WM_CHAR, VK_ESCAPE, 0);
    // Escape was posted to the frame, which had the capture. It takes the tear-off back as a
    // whole: the bar is docked, the drag ends and the frame is destroyed.
    test_pump::Pump();
    EXPECT_EQ(m_dockBars[0], bar.GetParentDockBar());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(bar.IsDragMode());
    EXPECT_FALSE(::IsWindow(hFrame)) << "the emptied frame is not kept";
    EXPECT_EQ(std::vector<HWND>(), CZaraMiniFrameWnd::s_lstFrames);
    EXPECT_TRUE(bar.IsWindowVisible());

    // The dock bar takes context menus again: nothing is in drag mode.
    EXPECT_FALSE(m_dockBars[0]->IsBarInDragMode());
}

TEST_F(TearOffTest, CaptureLostBeforeTheFrameShowsDocksBackAndDestroysTheFrame)
{
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = TearOff(bar);
    ASSERT_NE(nullptr, pFrame);
    ASSERT_TRUE(pFrame->IsMoving());
    // Torn off but not shown yet: losing the capture puts the bar back and
    // the emptied frame goes.
    pFrame->ShowWindow(SW_HIDE);
    // The handle is kept because the frame object is gone after the cancel, and only IsWindow can
    // then tell what became of the window.
    const HWND hFrame = pFrame->GetSafeHwnd();
    ::SendMessageW(hFrame, WM_CANCELMODE, 0, 0);
    test_pump::Pump();
    EXPECT_EQ(m_dockBars[0], bar.GetParentDockBar());
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(std::vector<HWND>(), CZaraMiniFrameWnd::s_lstFrames);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(bar.IsDragMode());
    EXPECT_TRUE(bar.IsWindowVisible());
}

TEST_F(TearOffTest, DoubleClickOnTheCaptionDocksBackAndDestroysTheEmptiedFrame)
{
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = TearOff(bar);
    ASSERT_NE(nullptr, pFrame);
    // Ends the drag first, so the bar floats in a settled, visible frame and the double click is
    // handled as such and not as part of a move.
    Mouse(WM_LBUTTONUP, m_ptCursor);
    const HWND hFrame = pFrame->GetSafeHwnd();
    EXPECT_FALSE(pFrame->IsMoving());
    EXPECT_TRUE(::IsWindowVisible(hFrame));
    ::PostMessageW(hFrame, WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, -3));
    // The double click was posted at client position (5, -3); a negative y lies above the client
    // area, on the caption.
    test_pump::Pump();
    EXPECT_EQ(m_dockBars[0], bar.GetParentDockBar());
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(std::vector<HWND>(), CZaraMiniFrameWnd::s_lstFrames);
}

TEST_F(TearOffTest, StandardModePlaceMarkerAtTheFloatingSizeUntilEscape)
{
    CRowTestBar& bar = NewBar();
    bar.SetDockMode(DARO_DT_STANDARD);
    // The place marker takes its size from this remembered rectangle. Its 150 by 60 differs from
    // the docked bar's size, so the check below can tell the two apart.
    bar.RecentDockInfo().m_rectRecentFloatingRect = CRect(0, 0, 150, 60);
    bar.DockAt(m_dockBars[0], 0);
    CRect rectClient;
    bar.GetClientRect(rectClient);
    bar.ClientToScreen(rectClient);
    const CPoint ptPress = rectClient.TopLeft() + CPoint(20, 10);
    const CRect rectBar = ScreenRect(&bar);
    Mouse(WM_LBUTTONDOWN, ptPress, bar.GetSafeHwnd());
    ASSERT_EQ(bar.GetSafeHwnd(), ::GetCapture());
    // The press alone shows nothing; the marker is made by the first move beyond the drag
    // distance.
    EXPECT_EQ(nullptr, bar.DragFrame().GetPlaceMarker());

    const CSize move(100, 150);
    Mouse(WM_MOUSEMOVE, ptPress + move);
    CZaraSDPlaceMarkerWnd* pMarker = bar.DragFrame().GetPlaceMarker();
    ASSERT_NE(nullptr, pMarker);
    const HWND hMarker = pMarker->GetSafeHwnd();
    EXPECT_TRUE(pMarker->IsWindowVisible());
    // The bar's docked corner moved by (100, 150), with the remembered floating size in place of
    // the docked one.
    const CRect rectExpected(rectBar.TopLeft() + move, CSize(150, 60));
    EXPECT_EQ(rectExpected, ScreenRect(pMarker)) << "the bar's floating size, moved with the cursor";
    // The frame's updates are held while the marker is on the screen, and Escape has to release
    // them again.
    EXPECT_TRUE(m_frame.m_dockManager.IsUpdateLocked());
    EXPECT_EQ(m_dockBars[0], bar.GetParentDockBar()) << "standard mode moves no bar";

    // A step of one pixel is too small to count as a move, so the marker stays where it was.
    Mouse(WM_MOUSEMOVE, ptPress + move + CSize(1, 1));
    EXPECT_EQ(rectExpected, ScreenRect(pMarker)) << "within the drag distance";

    ::PostMessageW(bar.GetSafeHwnd(), WM_CHAR, VK_ESCAPE, 0);
    test_pump::Pump();
    EXPECT_EQ(nullptr, bar.DragFrame().GetPlaceMarker());
    EXPECT_FALSE(::IsWindow(hMarker));
    EXPECT_FALSE(m_frame.m_dockManager.IsUpdateLocked());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(bar.IsDragMode());
}

TEST_F(FloatTest, TearOffLoopFollowsTheCursorAndEndsByReleaseEscapeOrCapture)
{
    LPCTSTR lpszClass = AfxRegisterWndClass(0);
    const struct {
        const char* pszName;
        UINT nEnd;
        WPARAM wEnd;
        bool bCaptureElsewhere;
        BOOL bResult;
    } kCases[] = {
        {"release", WM_LBUTTONUP, 0, false, TRUE},
        {"escape", WM_KEYDOWN, VK_ESCAPE, false, FALSE},
        {"right button", WM_RBUTTONDOWN, 0, false, FALSE},
        {"capture held elsewhere", WM_LBUTTONUP, 0, true, FALSE},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CWnd popup;
        ASSERT_TRUE(popup.CreateEx(0, lpszClass, L"menu", WS_POPUP | WS_VISIBLE, CRect(50, 50, 150, 150), nullptr, 0));
        // The frame and the bar are made with new, since the loop may end either of them together
        // with its window.
        CZaraMiniFrameWnd* pFrame = new CZaraMiniFrameWnd;
        ASSERT_TRUE(pFrame->Create(L"", WS_POPUP | WS_VISIBLE, CRect(200, 200, 328, 260), &m_frame));
        CRowTestBar* pBar = new CRowTestBar;
        ASSERT_TRUE(pBar->CreateBar(pFrame, 150));
        pFrame->AddControlBar(pBar);
        const HWND hBar = pBar->GetSafeHwnd();
        CWnd other;
        if (c.bCaptureElsewhere) {
            ASSERT_TRUE(other.CreateEx(0, lpszClass, L"other", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
            other.SetCapture();
        }
        // Read after the bar has been added, so it includes any change of size that the bar
        // brought to the frame.
        const CRect rectBefore = ScreenRect(pFrame);
        // The loop puts the cursor at the caption; the move then goes to
        // (400, 300).
        ScriptedCursor::Set(CPoint(0, 0));
        ::PostMessageW(hBar, WM_MOUSEMOVE, 0, 0);
        ::PostMessageW(hBar, c.nEnd, c.wEnd, 0);
        // Unlike the fixture's cursor this one reads the last point and takes nothing off the
        // script, so the number of reads in the loop does not matter.
        struct Seam {
            static BOOL Get(POINT* pPt)
            {
                std::deque<CPoint>& s = ScriptedCursor::Script();
                *pPt = s.empty() ? CPoint(0, 0) : s.back();
                return TRUE;
            }
        };
        zara::DockingCursorSeam seam;
        seam.pfnGetCursorPos = &Seam::Get;
        // When the loop puts the cursor on the caption, the script becomes that point followed by
        // (400, 300). Reads made afterwards give the second one, as if the mouse had gone there at
        // once.
        seam.pfnSetCursorPos = [](int x, int y) -> BOOL {
            // The start point, then where the mouse goes.
            ScriptedCursor::Script().assign({CPoint(x, y), CPoint(400, 300)});
            return TRUE;
        };
        zara::SetDockingCursorSeam(seam);
        // Runs the loop to its end on the two messages posted above. They were queued beforehand
        // because the call does not return until one of them finishes it.
        const BOOL bResult = pFrame->TearOffMenu(&popup);
        ScriptedCursor::Install();
        EXPECT_EQ(c.bResult, bResult);
        if (c.bCaptureElsewhere) {
            // Another window's capture refuses the loop outright: it is not taken away, and
            // neither the frame nor the bar is touched.
            EXPECT_EQ(other.GetSafeHwnd(), ::GetCapture());
            EXPECT_EQ(rectBefore, ScreenRect(pFrame)) << "nothing changed";
            EXPECT_TRUE(::IsWindow(hBar));
            ::ReleaseCapture();
            test_pump::Pump();
        } else {
            EXPECT_EQ(nullptr, ::GetCapture());
            // The loop holds the frame at the middle of its top, 5 pixels down. For a frame from
            // (200, 200) to (328, 260) that is (264, 205), a hold of (64, 5), so with the cursor
            // at (400, 300) the frame ends at (336, 295).
            const CPoint ptStart(rectBefore.CenterPoint().x, rectBefore.top + 5);
            EXPECT_EQ(CPoint(400, 300) - (ptStart - rectBefore.TopLeft()), ScreenRect(pFrame).TopLeft())
                << "the offsets are kept";
        }
        // A release accepts the tear-off and closes the popup; Escape or the right button refuses
        // it, which destroys the bar and shows the popup again.
        if (c.bResult) {
            EXPECT_FALSE(::IsWindow(popup.GetSafeHwnd())) << "the popup is closed";
            EXPECT_TRUE(::IsWindow(hBar));
        } else if (!c.bCaptureElsewhere) {
            EXPECT_FALSE(::IsWindow(hBar)) << "the bar is destroyed";
            EXPECT_TRUE(popup.IsWindowVisible()) << "the popup is shown again";
        }
        // The bar survives in two of the outcomes, accepted or not started, and is then removed
        // here.
        if (::IsWindow(hBar)) {
            pBar->DestroyWindow();
            delete pBar;
        }
        if (popup.GetSafeHwnd() != nullptr)
            popup.DestroyWindow();
        test_pump::Pump();
    }
}

// A torn-off bar whose window a message of the loop closes while its object
// stands: the refused tear-off still ends the object.
class CDeletionNotingBar : public CRowTestBar {
public:
    explicit CDeletionNotingBar(bool& bDeleted) : m_bDeleted(bDeleted) {}
    // The flag belongs to the test and is held by reference, so it can be read after the bar
    // object has gone.
    ~CDeletionNotingBar() override { m_bDeleted = true; }

private:
    bool& m_bDeleted;
};

// Destroys the window its message names.
class CWindowCloser : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The window to destroy comes in wParam. Because the message is posted, the destruction
        // happens when some loop dispatches it and not where it was sent.
        if (message == WM_APP + 21) {
            ::DestroyWindow(reinterpret_cast<HWND>(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(FloatTest, TearOffLoopEndsABarWhoseWindowWentWhileItsObjectStands)
{
    LPCTSTR lpszClass = AfxRegisterWndClass(0);
    bool bDeleted = false;
    CZaraMiniFrameWnd* pFrame = new CZaraMiniFrameWnd;
    ASSERT_TRUE(pFrame->Create(L"", WS_POPUP | WS_VISIBLE, CRect(200, 200, 328, 260), &m_frame));
    auto* pBar = new CDeletionNotingBar(bDeleted);
    ASSERT_TRUE(pBar->CreateBar(pFrame, 150));
    pFrame->AddControlBar(pBar);
    const HWND hFrame = pFrame->GetSafeHwnd();
    CWindowCloser closer;
    ASSERT_TRUE(closer.CreateEx(0, lpszClass, L"closer", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // Posted before the loop starts and dispatched inside it, so the bar loses its window while
    // the tear-off is still running.
    closer.PostMessage(WM_APP + 21, reinterpret_cast<WPARAM>(pBar->GetSafeHwnd()));
    // There is no menu to close or show again, so null is passed; the call reports that the bar
    // was not torn off.
    EXPECT_FALSE(pFrame->TearOffMenu(nullptr));
    EXPECT_TRUE(bDeleted) << "the bar object is left behind";
    if (!bDeleted)
        delete pBar;
    if (::IsWindow(hFrame))
        ::DestroyWindow(hFrame);
    closer.DestroyWindow();
    test_pump::Pump();
}

// A pane saved while its floating frame is maximised (the frame shows its
// restore button) loads as maximised; one saved in a frame of normal size
// does not.
TEST_F(FloatTest, APaneSavedInAMaximisedFrameLoadsAsMaximised)
{
    // A registry key for this test alone, so the saved state mixes with no other. The path gets a
    // closing backslash because it is passed on as a profile prefix.
    RegistryScratchKey key;
    const CString strProfile = key.Path() + L"\\";
    m_frame.m_dockManager.EnableMaximizeFloatingBars(TRUE);
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 400, 350));
    ASSERT_NE(nullptr, pFrame);
    ASSERT_NE(nullptr, pFrame->FindCaptionButton(26));
    for (BOOL bMaximized : {TRUE, FALSE}) {
        SCOPED_TRACE(bMaximized ? "maximised" : "normal size");
        if (bMaximized)
            pFrame->MaximizeFrame();
        ASSERT_EQ(bMaximized, pFrame->IsMaximized());
        // Saved while the frame is in the state of this round; the restore comes after it, so the
        // second round starts at normal size.
        ASSERT_TRUE(bar.SaveState(strProfile));
        pFrame->RestoreFrame();
        // Cleared before loading, so the value found afterwards can only come from the stored
        // state.
        bar.ClearMaximizedState();
        ASSERT_TRUE(bar.LoadState(strProfile));
        EXPECT_EQ(bMaximized ? 1 : 0, bar.GetMaximizedState());
    }
}

// A frame dragged asks the dock manager to put its frames in Z order: the
// floating frames are owned pop-ups, and every one of them stays listed,
// the topmost first.
TEST_F(FloatTest, StartingAMoveKeepsEveryFloatingFrameListedTopmostFirst)
{
    CRowTestBar& first = NewBar(101);
    CZaraMiniFrameWnd* pFirst = FloatBar(first, CRect(300, 300, 400, 350));
    CRowTestBar& second = NewBar(102);
    CZaraMiniFrameWnd* pSecond = FloatBar(second, CRect(450, 300, 550, 350));
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pSecond);
    const CObList& frames = m_frame.m_dockManager.GetMiniFrames();
    ASSERT_EQ(2, frames.GetCount());
    for (CZaraMiniFrameWnd* pTop : {pFirst, pSecond}) {
        // Brought to the top without activation, so the order is set by this call before the drag
        // asks for it.
        pTop->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        pTop->EnterDragMode();
        EXPECT_EQ(2, frames.GetCount());
        ASSERT_FALSE(frames.IsEmpty());
        // Each frame is put on top once, so in at least one round the list has to be rearranged to
        // pass.
        EXPECT_EQ(static_cast<CObject*>(pTop), frames.GetHead());
        pTop->SendMessage(WM_CANCELMODE);
    }
}

namespace mini_frame_drop_test {

// A floating frame that offers a place inside itself, or nothing.
template <class TFrame>
class COfferingFrame : public TFrame {
public:
    // The place offered is 30 by 20 and starts at the cursor, so a rectangle in the result shows
    // which point was asked about. A return of 0 means no offer and leaves the outputs alone.
    int FindDropTargetBar(CWnd* /*pDragged*/, CPoint pt, CRect& rectDrop, BOOL& bDrawTab, CWnd*& pTarget) override
    {
        if (!m_bOffers)
            return 0;
        rectDrop = CRect(pt, CSize(30, 20));
        bDrawTab = TRUE;
        pTarget = m_pTarget;
        return 1;
    }
    BOOL m_bOffers = TRUE;
    CWnd* m_pTarget = nullptr;
};

}  // namespace mini_frame_drop_test

// Only the first frame of several panes under the point is asked where a
// dragged window would land in it; a frame of one bar is never asked.
TEST_F(FloatTest, OnlyTheFrameOfSeveralPanesAtThePointOffersADropPlace)
{
    using mini_frame_drop_test::COfferingFrame;
    // The silent and the offering frame cover the same rectangle. While the silent one is shown it
    // is the first at the point; hiding it lets the offering frame be asked.
    auto* pSilent = new COfferingFrame<CZaraMultiMiniFrameWnd>;
    pSilent->m_bOffers = FALSE;
    ASSERT_TRUE(pSilent->Create(L"", WS_POPUP | WS_VISIBLE, CRect(300, 300, 450, 420), &m_frame));
    auto* pOffering = new COfferingFrame<CZaraMultiMiniFrameWnd>;
    ASSERT_TRUE(pOffering->Create(L"", WS_POPUP | WS_VISIBLE, CRect(300, 300, 450, 420), &m_frame));
    // Offers a place as well, but is built on the frame for one bar, so an offer that came through
    // would show that the wrong kind of frame had been asked.
    auto* pSingle = new COfferingFrame<CZaraMiniFrameWnd>;
    ASSERT_TRUE(pSingle->Create(L"", WS_POPUP | WS_VISIBLE, CRect(480, 300, 630, 420), &m_frame));
    CRowTestBar& target = NewBar(101);
    pOffering->m_pTarget = &target;
    pSingle->m_pTarget = &target;
    CRowTestBar& moving = NewBar(102);
    CZaraMiniFrameWnd* pMoving = FloatBar(moving, CRect(150, 430, 250, 470));
    ASSERT_NE(nullptr, pMoving);

    const struct {
        const char* pszCase;
        CWnd* pDragged;
        CPoint pt;
        BOOL bSilentShown;
        CRect rectExpected;
    } kCases[] = {
        {"the first frame there offers nothing", pMoving, CPoint(350, 350), TRUE, CRect()},
        {"a frame of one bar is not asked", pMoving, CPoint(550, 350), TRUE, CRect()},
        {"the first frame there offers a place", pMoving, CPoint(350, 350), FALSE, CRect(350, 350, 380, 370)},
        {"a frame offers nothing to itself", pOffering, CPoint(350, 350), FALSE, CRect()},
    };
    for (const auto& c : kCases) {
        // The rows change nothing but the silent frame's visibility, without activating it.
        pSilent->ShowWindow(c.bSilentShown ? SW_SHOWNA : SW_HIDE);
        CRect rectDrop;
        BOOL bDrawTab = FALSE;
        CZaraBaseControlBar* pTarget = nullptr;
        m_frame.m_dockManager.CalcExpectedDockedRect(c.pDragged, c.pt, rectDrop, bDrawTab, pTarget);
        EXPECT_EQ(c.rectExpected, rectDrop) << c.pszCase;
        // A drop rectangle, the wish for a tab and the target bar come together or not at all, so
        // one flag decides what is expected of the other two.
        const BOOL bOffered = !c.rectExpected.IsRectEmpty();
        EXPECT_EQ(bOffered, bDrawTab) << c.pszCase;
        EXPECT_EQ(bOffered ? &target : nullptr, pTarget) << c.pszCase;
    }
}

// Without smart-docking markers a dragged frame's own pane under the point
// answers for itself: the docked group below it offers no place there.
TEST_F(FloatTest, WithoutMarkersTheDraggedFramesOwnPaneHidesTheGroupBelow)
{
    CAnySidePane docked;
    ASSERT_TRUE(docked.Make(&m_frame, 671, L"Docked"));
    ASSERT_TRUE(docked.DockToFrameWindow(CBRS_ALIGN_LEFT));
    m_frame.RecalcLayout();
    ASSERT_NE(nullptr, docked.GetDefaultSlider());
    const CRect rectDocked = ScreenRect(&docked);
    CAnySidePane pane;
    ASSERT_TRUE(pane.Make(&m_frame, 672, L"Moving"));
    pane.SetDockMode(DARO_DT_STANDARD);
    // Floats the pane over the upper part of the docked one, leaving the docked pane's lower end
    // uncovered for the first row.
    const CRect rectFloat(rectDocked.left + 10, rectDocked.top + 40, rectDocked.left + 110, rectDocked.top + 200);
    ASSERT_TRUE(pane.FloatControlBar(rectFloat, 0, TRUE));
    CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pane.GetParentMiniFrame());
    ASSERT_NE(nullptr, pFrame);
    // The rule under test holds while no markers are shown, so their absence is checked first.
    ASSERT_FALSE(m_frame.m_dockManager.AreSmartMarkersShown());

    const CRect rectPane = ScreenRect(&pane);
    CRect rectBoth;
    ASSERT_TRUE(rectBoth.IntersectRect(rectPane, rectDocked));
    // The middle of the overlap is inside both panes, so the answer depends on which of the two is
    // asked.
    const CPoint ptOwn = rectBoth.CenterPoint();
    const CPoint ptBelowOnly(rectDocked.CenterPoint().x, rectDocked.bottom - 4);
    ASSERT_FALSE(ScreenRect(pFrame).PtInRect(ptBelowOnly));
    const struct {
        const char* pszCase;
        CPoint pt;
        bool bPlace;
    } kCases[] = {
        {"over the docked pane alone", ptBelowOnly, true},
        {"over the dragged frame's own pane", ptOwn, false},
    };
    for (const auto& c : kCases) {
        CRect rectDrop;
        BOOL bDrawTab = FALSE;
        CZaraBaseControlBar* pTarget = nullptr;
        m_frame.m_dockManager.CalcExpectedDockedRect(pFrame, c.pt, rectDrop, bDrawTab, pTarget);
        // Only whether a place is offered is compared, not where, as the exact rectangle depends
        // on the layout of the docked group.
        EXPECT_EQ(c.bPlace, !rectDrop.IsRectEmpty()) << c.pszCase;
        if (!c.bPlace)
            EXPECT_EQ(nullptr, pTarget) << c.pszCase;
    }
}

// A standard-mode move released where nothing docks (Ctrl held) moves the
// frame where the drag rectangle was, and the release ends there.
TEST_F(FloatTest, AMoveThatDocksNothingPutsTheFrameWhereTheDragRectangleWas)
{
    CAnySidePane docked;
    ASSERT_TRUE(docked.Make(&m_frame, 661, L"Docked"));
    ASSERT_TRUE(docked.DockToFrameWindow(CBRS_ALIGN_LEFT));
    m_frame.RecalcLayout();
    CAnySidePane pane;
    ASSERT_TRUE(pane.Make(&m_frame, 662, L"Moving"));
    pane.SetDockMode(DARO_DT_STANDARD);
    ASSERT_TRUE(pane.FloatControlBar(CRect(750, 150, 900, 350), 0, TRUE));
    CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pane.GetParentMiniFrame());
    ASSERT_NE(nullptr, pFrame);

    const CPoint ptPress = ScreenRect(pFrame).TopLeft() + CPoint(10, 8);
    Mouse(WM_LBUTTONDOWN, ptPress, pFrame->GetSafeHwnd());
    ASSERT_TRUE(pFrame->IsMoving());
    const CRect rectDocked = ScreenRect(&docked);
    const CPoint ptOver(rectDocked.CenterPoint().x, rectDocked.bottom - 4);
    Mouse(WM_MOUSEMOVE, ptOver);
    // The test needs a point where a release would dock; without a target there the Ctrl key would
    // have nothing to prevent.
    ASSERT_FALSE(pFrame->DragFrame().m_rectExpectedDocked.IsRectEmpty()) << "the docked pane is a target";

    // Copied before the release, because ending the drag empties the original, as the last check
    // confirms.
    const CRect rectDrag = pFrame->DragFrame().m_rectDrag;
    ASSERT_FALSE(rectDrag.IsRectEmpty());
    // In standard mode the window has not moved yet, so the two rectangles must differ for the
    // final position to mean anything.
    ASSERT_NE(rectDrag, ScreenRect(pFrame));
    // Ctrl goes down only for the release: the target was found without it, and the key alone
    // stops the docking.
    g_bCtrl = TRUE;
    Mouse(WM_LBUTTONUP, ptOver);
    g_bCtrl = FALSE;
    EXPECT_FALSE(pFrame->IsMoving());
    EXPECT_EQ(pFrame, pane.GetParentMiniFrame()) << "nothing docked";
    EXPECT_EQ(rectDrag, ScreenRect(pFrame)) << "the frame stands where the drag rectangle was";
    EXPECT_TRUE(pFrame->DragFrame().m_rectDrag.IsRectEmpty());
}

// The system's own non-client painting comes after the frame's: a frame
// given a scroll bar shows it as the system draws one.
TEST_F(FloatTest, TheSystemsNonClientPaintingFollowsTheFramesOwn)
{
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFrame = FloatBar(bar, CRect(300, 300, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    // SWP_FRAMECHANGED has the non-client area worked out again, which makes room for the new
    // scroll bar.
    pFrame->ModifyStyle(0, WS_VSCROLL, SWP_FRAMECHANGED);
    SCROLLBARINFO sbi = {};
    sbi.cbSize = sizeof(sbi);
    ASSERT_TRUE(::GetScrollBarInfo(pFrame->GetSafeHwnd(), OBJID_VSCROLL, &sbi));
    const CRect rectBar(sbi.rcScrollBar);
    ASSERT_FALSE(rectBar.IsRectEmpty());

    // The same scroll bar on a plain pop-up, drawn by the system alone.
    CWnd plain;
    // The plain window has no border and is as high as the frame's scroll bar, so both scroll bars
    // have the same size and can be compared pixel by pixel.
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE | WS_VSCROLL,
                               CRect(CPoint(600, 300), CSize(rectBar.Width() + 40, rectBar.Height())), nullptr, 0));
    ASSERT_TRUE(::GetScrollBarInfo(plain.GetSafeHwnd(), OBJID_VSCROLL, &sbi));
    const CRect rectPlainBar(sbi.rcScrollBar);
    ASSERT_EQ(rectBar.Size(), rectPlainBar.Size());

    pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    plain.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    // A window DC counts from the window's corner, so the screen rectangles of the scroll bars are
    // made relative to it.
    const CPoint ptFrame = rectBar.TopLeft() - ScreenRect(pFrame).TopLeft();
    const CPoint ptPlain = rectPlainBar.TopLeft() - ScreenRect(&plain).TopLeft();
    CWindowDC dcFrame(pFrame);
    CWindowDC dcPlain(&plain);
    int nDiffering = 0;
    // Looks at every third pixel in both directions, enough to tell a drawn scroll bar from a
    // painted-over one with far fewer of the slow GetPixel calls.
    for (int y = 0; y < rectBar.Height(); y += 3)
        for (int x = 0; x < rectBar.Width(); x += 3)
            if (dcFrame.GetPixel(ptFrame + CSize(x, y)) != dcPlain.GetPixel(ptPlain + CSize(x, y)))
                ++nDiffering;
    EXPECT_EQ(0, nDiffering) << "pixels of the scroll bar that differ";
    plain.DestroyWindow();
}

// A bar docked by the mouse out of its floating frame and floated again in
// the same drag leaves nothing of the first frame when the drag ends.
TEST_F(TearOffTest, DockedAndFloatedAgainInOneDragTheFirstFrameGoesAtTheEnd)
{
    CRowTestBar& bar = NewBar();
    CZaraMiniFrameWnd* pFirst = TearOff(bar);
    ASSERT_NE(nullptr, pFirst);
    const HWND hFirst = pFirst->GetSafeHwnd();
    CPoint pt = m_ptCursor + CPoint(40, 60);
    Mouse(WM_MOUSEMOVE, pt);  // skipped: the first move after the tear-off
    Mouse(WM_MOUSEMOVE, pt);

    // Back over the top dock bar, docked after the delay.
    const CRect rectDockBar = ScreenRect(m_dockBars[0]);
    pt = CPoint(rectDockBar.left + 60, rectDockBar.top + 2);
    // The clock goes on by 250 ms a step, longer than the docking delay, so one step starts the
    // wait and a later one ends it. The cursor moves back and forth by one pixel so that each step
    // is a change of position.
    for (int i = 0; i < 4 && bar.GetParentDockBar() == nullptr; ++i) {
        g_clock = 1000 + i * 250 * CLOCKS_PER_SEC / 1000;
        Mouse(WM_MOUSEMOVE, pt + CPoint(i % 2, 0));
    }
    ASSERT_EQ(m_dockBars[0], bar.GetParentDockBar());
    // While the button is down the bar keeps the handle of the frame it left, which still exists
    // without a bar in it.
    EXPECT_EQ(hFirst, bar.GetPendingMiniFrame()) << "the frame it left waits for the end of the drag";

    // Pulled out again: a frame of its own.
    for (int i = 0; i < 8 && bar.GetParentMiniFrame() == nullptr; ++i) {
        pt.y += 10;
        Mouse(WM_MOUSEMOVE, pt);
    }
    CZaraMiniFrameWnd* pSecond = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, bar.GetParentMiniFrame());
    ASSERT_NE(nullptr, pSecond);
    // The second frame is a new window; the waiting first one is not used again.
    ASSERT_NE(hFirst, pSecond->GetSafeHwnd());
    ASSERT_TRUE(pSecond->IsMoving());
    // The end of the drag is the moment to clear up: the waiting frame is destroyed and its handle
    // forgotten, while the bar stays in the second frame.
    Mouse(WM_LBUTTONUP, pt);

    EXPECT_EQ(nullptr, bar.GetPendingMiniFrame()) << "no handle of a frame left behind";
    EXPECT_FALSE(::IsWindow(hFirst));
    EXPECT_EQ(1u, CZaraMiniFrameWnd::GetLiveCount()) << "only the frame the bar floats in";
    EXPECT_EQ(pSecond, bar.GetParentMiniFrame());
}

}  // namespace
