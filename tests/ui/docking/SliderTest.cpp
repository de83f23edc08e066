// Sliders: the drag with its place marker and limits, moving, laying out a
// docked area, the cursor, painting through the look, the archive record
// and default sliders made for a docking pane.

#include "DockBarTestSupport.h"
#include "ScopedRestore.h"
#include "DockingTestSupport.h"

#include "CZaraBarContainer.h"
#include "CZaraDockingControlBar.h"
#include "SizedPane.h"
#include "CZaraSDPlaceMarkerWnd.h"
#include "CZaraSlider.h"
#include "CZaraVisualManager.h"
#include "ZaraCoreResource.h"
#include "ZaraDockingCursor.h"

#include <vector>

namespace {

// Drives slider windows with sent messages and compares the resulting rectangles. The fixture
// swaps in a test cursor, and Mouse sets its position together with the message. In a drag the
// press takes the capture and shows a marker, moves shift only the track rectangle and the marker,
// and the release moves the slider itself. Tracking, limits and LayoutDockArea work in screen
// coordinates, while the expected places of windows are in the parent's client coordinates, so the
// tests convert between the two. Sliders are ended through DestroyWindow, and their pointers are
// dead after it.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestCursor::Install();
    }
    void TearDown() override { TestCursor::Remove(); }

    // A slider object deletes itself with its window.
    CZaraSlider* MakeSlider(CWnd& parent, DWORD dwStyle, const CRect& rect)
    {
        // Never deleted here, because destroying the window ends the object. A failed Create is
        // recorded, but the pointer is still returned.
        CZaraSlider* pSlider = new CZaraSlider(FALSE, &parent);
        EXPECT_TRUE(pSlider->Create(WS_VISIBLE | dwStyle, rect, &parent, 7));
        return pSlider;
    }
    // For a mirrored parent ScreenToClient also swaps left and right, so the rectangle stays
    // normalised and left can be compared directly.
    static CRect RectInParent(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        wnd.GetParent()->ScreenToClient(rect);
        return rect;
    }
    // The cursor position and the message name the same point, so a handler may read either.
    // SendMessage returns after the handler has run, which lets the tests check the result at
    // once. A release carries no MK_LBUTTON, as the button is already up.
    void Mouse(CWnd& wnd, UINT message, CPoint ptScreen)
    {
        TestCursor::Pos() = ptScreen;
        CPoint pt = ptScreen;
        wnd.ScreenToClient(&pt);
        // Points beyond the window give negative client coordinates: in the drag test x becomes 3
        // - 13 = -10. MAKELPARAM keeps the low 16 bits, which read as -10 again when taken as
        // signed.
        wnd.SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }

    // Hidden: a capture taken in a shown window upsets later posted mouse
    // messages under Wine.
    TestHostWnd m_host{false};
};

// The width of 6 is centred on the cursor, so x = 103 gives 100 to 106. The result stays 25 pixels
// inside the limit: with a limit of 0 to 200, x = 10 would give 7 and is raised to 25, and x = 190
// would end at 193 and is pulled back to end at 175.
TEST_F(SliderTest, TrackRectangleFollowsTheCursorWithinTheMargin)
{
    const CRect rectWide(0, 0, 1000, 1000);
    const CRect rectLimit(0, 0, 200, 200);
    const struct {
        CPoint pt;
        CRect rectLimit;
        BOOL bVertical;
        CRect rectExpected;
    } cases[] = {
        {CPoint(103, 50), rectWide, TRUE, CRect(100, 10, 106, 90)},
        {CPoint(10, 50), rectLimit, TRUE, CRect(25, 10, 31, 90)},     // cut at the left margin
        {CPoint(190, 50), rectLimit, TRUE, CRect(169, 10, 175, 90)},  // and at the right one
        {CPoint(50, 103), rectWide, FALSE, CRect(10, 100, 90, 106)},
        {CPoint(50, 3), rectLimit, FALSE, CRect(10, 25, 90, 31)},
        {CPoint(50, 199), rectLimit, FALSE, CRect(10, 169, 90, 175)},
    };
    for (const auto& c : cases) {
        // The previous rectangle supplies the extent along the slider, 10 to 90, which the result
        // keeps. Its position across, at 60, must leave no trace.
        const CRect rectPrevious = c.bVertical ? CRect(60, 10, 66, 90) : CRect(10, 60, 90, 66);
        EXPECT_EQ(c.rectExpected, CZaraSlider::TrackRectAt(c.pt, c.rectLimit, rectPrevious, 6, c.bVertical))
            << c.pt.x << "," << c.pt.y;
    }
}

TEST_F(SliderTest, DragMovesOnlyTheMarkerUntilReleaseAndCancelMovesNothing)
{
    CZaraSlider* pSlider = MakeSlider(m_host, DARO_SS_VERT, CRect(100, 0, 106, 200));
    EXPECT_EQ(6, pSlider->GetWidth());
    EXPECT_FALSE(pSlider->IsHorizontal());
    // The limits are distances from the slider's own edges: from 100 to 106 they span 40 to 166 in
    // host coordinates.
    pSlider->SetDragLimits(-60, 60);
    CRect rectScreen;
    pSlider->GetWindowRect(rectScreen);
    // 3 is half the slider's width, so the press leaves the track rectangle exactly on the slider,
    // and an offset of the cursor is the same offset of the slider.
    const CPoint ptGrab(rectScreen.left + 3, rectScreen.top + 50);

    Mouse(*pSlider, WM_LBUTTONDOWN, ptGrab);
    ASSERT_TRUE(pSlider->IsDragging());
    EXPECT_EQ(pSlider->GetSafeHwnd(), ::GetCapture());
    ASSERT_NE(nullptr, pSlider->GetMarkerWnd());
    EXPECT_EQ(rectScreen.left - 60, pSlider->GetLimitRect().left);
    EXPECT_EQ(rectScreen.right + 60, pSlider->GetLimitRect().right);
    // A second press changes nothing.
    Mouse(*pSlider, WM_LBUTTONDOWN, ptGrab + CPoint(5, 0));
    EXPECT_EQ(rectScreen, pSlider->GetTrackRect());

    // Far to the right: stopped 25 pixels short of the limit.
    Mouse(*pSlider, WM_MOUSEMOVE, ptGrab + CPoint(80, 0));
    // In host coordinates the cursor would bring the right edge to 186. The limit ends at 166, and
    // the margin of 25 stops the edge at 141.
    EXPECT_EQ(rectScreen.right + 60 - 25, pSlider->GetTrackRect().right);
    CRect rectMarker;
    pSlider->GetMarkerWnd()->GetWindowRect(rectMarker);
    EXPECT_EQ(pSlider->GetTrackRect().TopLeft(), rectMarker.TopLeft());
    EXPECT_EQ(CRect(100, 0, 106, 200), RectInParent(*pSlider)) << "the slider waits for the release";

    // Windows sends this message when something such as a message box interrupts a mouse
    // operation. The drag has to end as if it had not begun, with the marker window gone too.
    pSlider->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(pSlider->IsDragging());
    EXPECT_EQ(nullptr, pSlider->GetMarkerWnd());
    EXPECT_EQ(CRect(100, 0, 106, 200), RectInParent(*pSlider)) << "cancel moves nothing";

    Mouse(*pSlider, WM_LBUTTONDOWN, ptGrab);
    // The 7 pixels down run along the slider and are dropped. The 13 to the left give 100 - 13 =
    // 87, well inside the limit and its margin.
    Mouse(*pSlider, WM_MOUSEMOVE, ptGrab + CPoint(-13, 7));
    Mouse(*pSlider, WM_LBUTTONUP, ptGrab + CPoint(-13, 7));
    EXPECT_FALSE(pSlider->IsDragging());
    EXPECT_NE(pSlider->GetSafeHwnd(), ::GetCapture());
    EXPECT_EQ(CRect(87, 0, 93, 200), RectInParent(*pSlider)) << "moved across its axis only";
    pSlider->DestroyWindow();
}

// Move uses only the part of the offset that lies across the slider. The horizontal one takes y,
// so its top goes from 100 to 120 and the 10 in x is ignored; a vertical one takes x.
TEST_F(SliderTest, MoveAlongItsAxisAndMirroredParents)
{
    CZaraSlider* pHorz = MakeSlider(m_host, DARO_SS_HORZ, CRect(0, 100, 300, 104));
    EXPECT_EQ(4, pHorz->GetWidth());
    pHorz->Move(CPoint(10, 20));
    EXPECT_EQ(CRect(0, 120, 300, 124), RectInParent(*pHorz));

    CZaraSlider* pNone = MakeSlider(m_host, 0, CRect(10, 10, 20, 20));
    pNone->Move(CPoint(10, 20));
    EXPECT_EQ(CRect(10, 10, 20, 20), RectInParent(*pNone)) << "no orientation, no move";

    // In a window with this style client x grows from the right edge to the left, so one movement
    // has opposite signs in client and screen coordinates.
    TestHostWnd hostRTL(false, WS_EX_LAYOUTRTL);
    CZaraSlider* pVert = MakeSlider(hostRTL, DARO_SS_VERT, CRect(100, 0, 106, 200));
    CRect rectBefore;
    pVert->GetWindowRect(rectBefore);
    const CRect rectClientBefore = RectInParent(*pVert);
    pVert->Move(CPoint(10, 0));
    CRect rectAfter;
    pVert->GetWindowRect(rectAfter);
    // The offset is a screen displacement: in the mirrored parent's own
    // coordinates the slider goes 10 to the left, and on the screen it
    // follows the mouse.
    EXPECT_EQ(rectClientBefore.left - 10, RectInParent(*pVert).left);
    EXPECT_EQ(rectBefore.left + 10, rectAfter.left);
    pHorz->DestroyWindow();
    pNone->DestroyWindow();
    pVert->DestroyWindow();
}

// The slider takes its 6 pixels from the side opposite to the docking side, where the group meets
// the rest of the frame. A left group in 100 to 300 is cut at 294, a right one at 106. The two
// parts share that edge and together fill the area.
TEST_F(SliderTest, DockAreaSplitByTheGroupsSide)
{
    const CRect rectArea(100, 50, 300, 250);
    const struct {
        DWORD dwAlignment;
        CRect rectSlider;
        CRect rectGroup;
    } cases[] = {
        {CBRS_ALIGN_LEFT, CRect(294, 50, 300, 250), CRect(100, 50, 294, 250)},
        {CBRS_ALIGN_RIGHT, CRect(100, 50, 106, 250), CRect(106, 50, 300, 250)},
        {CBRS_ALIGN_TOP, CRect(100, 244, 300, 250), CRect(100, 50, 300, 244)},
        {CBRS_ALIGN_BOTTOM, CRect(100, 50, 300, 56), CRect(100, 56, 300, 250)},
    };
    for (const auto& c : cases) {
        CRect rectSlider;
        CRect rectGroup;
        CZaraSlider::SplitDockArea(rectArea, c.dwAlignment, 6, rectSlider, rectGroup);
        EXPECT_EQ(c.rectSlider, rectSlider) << c.dwAlignment;
        EXPECT_EQ(c.rectGroup, rectGroup) << c.dwAlignment;
    }

    CZaraSlider* pSlider = MakeSlider(m_host, DARO_SS_VERT, CRect(0, 0, 6, 6));
    pSlider->SetBarAlignment(CBRS_ALIGN_LEFT);
    CRect rectScreen(10, 20, 110, 220);
    // The area is handed over in screen coordinates and the result is read in host coordinates,
    // where the slider starts at 110 - 6 = 104.
    m_host.ClientToScreen(rectScreen);
    // With a null handle there is no deferred batch to finish, so the new place can be read right
    // after the call.
    HDWP hdwp = nullptr;
    pSlider->LayoutDockArea(rectScreen, hdwp);
    EXPECT_EQ(CRect(104, 20, 110, 220), RectInParent(*pSlider)) << "along the right side of a left group";
    pSlider->DestroyWindow();
}

// With minimum sizes kept, a group laid out in an area below its minimum
// sticks out and is clipped at the area's far edges; a large enough area,
// or the switch off, leaves the panes without a region.
TEST_F(SliderTest, AGroupKeptAtItsMinimumIsClippedToItsArea)
{
    CZaraSlider* pSlider = CZaraDockingControlBar::CreateDefaultSlider(CBRS_ALIGN_LEFT, &m_host);
    ASSERT_NE(nullptr, pSlider);
    CSizedPane pane;
    // The minimum of 150 x 120 exceeds the small area of 100 x 100 and fits the large one of 200 x
    // 200, so the area alone decides whether the pane sticks out.
    ASSERT_TRUE(pane.Make(&m_host, CRect(0, 0, 100, 100), CSize(150, 120)));
    pSlider->AddControlBar(&pane);
    // The slider takes 6 of the 100 columns in the first case, which leaves 94 x 100 of the pane
    // visible. The second area leaves 194 x 200 and holds the whole minimum. In the third the
    // minimum is not enforced, so nothing sticks out.
    const struct {
        BOOL bKeep;
        CRect rectArea;  // host client coordinates
        bool bClipped;
        CRect rectRegion;
    } cases[] = {
        {TRUE, CRect(10, 20, 110, 120), true, CRect(0, 0, 94, 100)},
        {TRUE, CRect(10, 20, 210, 220), false, CRect()},
        {FALSE, CRect(10, 20, 110, 120), false, CRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bKeep << " " << c.rectArea.Width());
        // The switch is a static member shared by the containers, so each pass sets it through a
        // scoped object.
        ScopedValue<BOOL> keep(CZaraBarContainer::m_bKeepMinSize, c.bKeep);
        CRect rectScreen = c.rectArea;
        m_host.ClientToScreen(rectScreen);
        HDWP hdwp = nullptr;
        pSlider->LayoutDockArea(rectScreen, hdwp);
        CRgn rgn;
        // GetWindowRgn copies into a region that already exists, so an empty one is made for it.
        rgn.CreateRectRgn(0, 0, 0, 0);
        const int nKind = ::GetWindowRgn(pane.GetSafeHwnd(), static_cast<HRGN>(rgn.GetSafeHandle()));
        // ERROR is the answer for a window without a region. The cases share one pane, so the
        // second also shows that the region set by the first is taken off again.
        if (!c.bClipped) {
            EXPECT_EQ(ERROR, nKind) << "no region";
            continue;
        }
        ASSERT_EQ(SIMPLEREGION, nKind);
        CRect rectBox;
        rgn.GetRgnBox(rectBox);
        EXPECT_EQ(c.rectRegion, rectBox);
        // The window runs to 10 + 150 = 160 and 20 + 120 = 140, past the area's edges at 110 and
        // 120. The region hides the excess without changing the window's size.
        EXPECT_EQ(CRect(10, 20, 160, 140), pane.RectIn(&m_host)) << "the pane keeps its minimum";
    }
    pSlider->DestroyWindow();
}

TEST_F(SliderTest, CursorBySliderOrientation)
{
    CZaraSlider* pVert = MakeSlider(m_host, DARO_SS_VERT, CRect(100, 0, 106, 200));
    CZaraSlider* pHorz = MakeSlider(m_host, DARO_SS_HORZ, CRect(0, 100, 300, 106));
    // The cursor names follow the direction of movement: the vertical slider moves left and right
    // and takes the HORZ cursor, the horizontal one takes the VERT cursor.
    const HCURSOR hcurLeftRight = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_ZARA_SPLIT_HORZ));
    const HCURSOR hcurUpDown = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_ZARA_SPLIT_VERT));
    ASSERT_NE(nullptr, hcurLeftRight);
    ASSERT_NE(nullptr, hcurUpDown);
    // The low word carries the hit test code that selects the client area. A nonzero result tells
    // Windows that the cursor is set, so no default handling replaces it.
    EXPECT_TRUE(pVert->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(pVert->GetSafeHwnd()),
                                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(hcurLeftRight, ::GetCursor());
    EXPECT_TRUE(pHorz->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(pHorz->GetSafeHwnd()),
                                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(hcurUpDown, ::GetCursor());
    pVert->DestroyWindow();
    pHorz->DestroyWindow();
}

struct SliderPaint {
    CZaraSlider* pSlider;
    CRect rect;
    BOOL bAutoHide;
};
// The test hands over a runtime class and holds no pointer to the look, so the drawing calls are
// noted in a global.
std::vector<SliderPaint> g_sliderPaints;

class CSliderLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CSliderLook)
public:
    void OnDrawSlider(CDC* pDC, CZaraSlider* pSlider, CRect rect, BOOL bAutoHideMode) override
    {
        pDC->FillSolidRect(rect, RGB(200, 10, 10));
        g_sliderPaints.push_back({pSlider, rect, bAutoHideMode});
    }
};
IMPLEMENT_DYNCREATE(CSliderLook, CZaraVisualManager)

TEST_F(SliderTest, PaintsThroughTheLook)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CSliderLook));
    // Set up before the first ASSERT that could leave the test early, so that null goes back as
    // the default manager on that path too.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    g_sliderPaints.clear();
    // A child of a hidden window is not visible and gets no WM_PAINT, so the fixture's hidden host
    // will not do here.
    TestHostWnd hostShown(true);
    CZaraSlider* pSlider = MakeSlider(hostShown, DARO_SS_VERT, CRect(100, 0, 106, 200));
    pSlider->SetAutoHideMode(TRUE);
    // RDW_UPDATENOW paints before the call returns. Earlier paints may have been noted before
    // auto-hide mode was set, which is why only the last entry is checked.
    pSlider->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(g_sliderPaints.empty());
    EXPECT_EQ(pSlider, g_sliderPaints.back().pSlider);
    EXPECT_EQ(CRect(0, 0, 6, 200), g_sliderPaints.back().rect);
    EXPECT_TRUE(g_sliderPaints.back().bAutoHide);
    // Nonzero tells Windows that the background is dealt with, so the area does not flicker before
    // the look fills it.
    EXPECT_TRUE(pSlider->SendMessage(WM_ERASEBKGND)) << "nothing erased";
    pSlider->DestroyWindow();
}

// One slider is stored twice, shown and then hidden. Each record is loaded into an object that has
// no window yet, and loading creates it under the parent given to the constructor, with the stored
// rectangle, orientation, id and visibility.
TEST_F(SliderTest, ArchiveRecordRecreatesTheWindowAndAShortRecordThrows)
{
    // The record keeps whether the slider is shown on the screen.
    TestHostWnd hostShown(true);
    CZaraSlider* pSlider = MakeSlider(hostShown, DARO_SS_HORZ, CRect(10, 100, 310, 106));
    CMemFile file;
    {
        // The block ends the archive before the file is used again, as closing it writes out what
        // it still buffers.
        CArchive ar(&file, CArchive::store);
        pSlider->Serialize(ar);
    }
    pSlider->ShowWindow(SW_HIDE);
    CMemFile fileHidden;
    {
        CArchive ar(&fileHidden, CArchive::store);
        pSlider->Serialize(ar);
    }
    pSlider->DestroyWindow();

    CZaraSlider* pCopy = new CZaraSlider(FALSE, &hostShown);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        pCopy->Serialize(ar);
    }
    ASSERT_NE(nullptr, pCopy->GetSafeHwnd());
    EXPECT_EQ(CRect(10, 100, 310, 106), RectInParent(*pCopy));
    EXPECT_TRUE(pCopy->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(pCopy->IsHorizontal());
    EXPECT_EQ(6, pCopy->GetWidth());
    EXPECT_EQ(7, pCopy->GetDlgCtrlID());
    pCopy->DestroyWindow();

    CZaraSlider* pHidden = new CZaraSlider(FALSE, &hostShown);
    fileHidden.SeekToBegin();
    {
        CArchive ar(&fileHidden, CArchive::load);
        pHidden->Serialize(ar);
    }
    ASSERT_NE(nullptr, pHidden->GetSafeHwnd());
    EXPECT_FALSE(pHidden->GetStyle() & WS_VISIBLE);
    pHidden->DestroyWindow();

    // Cut inside the rectangle.
    CZaraSlider broken;
    // The cut is counted from the end and drops 4 * 6 + 8 = 32 bytes. The read has to throw before
    // a window is made, so the object is left without one.
    EXPECT_TRUE(ShortRecordThrowsEndOfFile(file, static_cast<UINT>(file.GetLength()) - 4 * 6 - 8, broken));
    EXPECT_EQ(nullptr, broken.GetSafeHwnd());
}

// The side decides the orientation: left and right give a vertical slider, top and bottom a
// horizontal one. It starts hidden.
TEST_F(SliderTest, DefaultSliderForAPaneBySide)
{
    const struct {
        DWORD dwAlignment;
        BOOL bHorizontal;
    } cases[] = {{CBRS_ALIGN_LEFT, FALSE}, {CBRS_ALIGN_RIGHT, FALSE}, {CBRS_ALIGN_TOP, TRUE}, {CBRS_ALIGN_BOTTOM, TRUE}};
    for (const auto& c : cases) {
        CZaraSlider* pSlider = CZaraDockingControlBar::CreateDefaultSlider(c.dwAlignment, &m_host);
        ASSERT_NE(nullptr, pSlider);
        EXPECT_TRUE(pSlider->IsDefault());
        EXPECT_EQ(c.bHorizontal, pSlider->IsHorizontal());
        EXPECT_EQ(c.dwAlignment, pSlider->GetCurrentAlignment());
        EXPECT_EQ(6, pSlider->GetWidth());
        EXPECT_FALSE(pSlider->GetStyle() & WS_VISIBLE);
        EXPECT_EQ(m_host.GetSafeHwnd(), pSlider->GetParent()->GetSafeHwnd());

        CZaraDockingControlBar pane;
        // The pane is given a window handle and not a pointer. The slider object goes with its
        // window, so a kept pointer would dangle after DestroyWindow, while looking up the handle
        // finds nothing.
        pane.SetDefaultSlider(pSlider->GetSafeHwnd());
        EXPECT_EQ(pSlider, pane.GetDefaultSlider());
        pSlider->DestroyWindow();
        EXPECT_EQ(nullptr, pane.GetDefaultSlider()) << "a dead handle names no slider";
    }
    EXPECT_EQ(nullptr, CZaraDockingControlBar::CreateDefaultSlider(CBRS_ALIGN_LEFT, nullptr))
        << "a child needs a parent";
}

}  // namespace
