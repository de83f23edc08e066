// The smart-docking markers of the classic look: where the edge markers
// sit, which of them show for a pane's allowed sides, their shapes under
// the cursor and their pixels.

#include "CZaraBaseControlBar.h"
#include "CZaraGlobalData.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraSmartDockingManager.h"
#include "DibCanvas.h"
#include "DockingTestSupport.h"
#include "MainWindowFixture.h"
#include "SizedPane.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Marker = CZaraSmartDockingMarker;

// The rectangle comes back in screen coordinates, the same space as the points handed to
// OnMouseMove, so the tests can build cursor positions from it with plain offsets.
CRect WindowRect(Marker* pMarker)
{
    CRect rect;
    pMarker->GetWnd().GetWindowRect(rect);
    return rect;
}

// A frame with a pane floated from its left side, docking on the sides
// given.
struct FloatingPaneSite {
    // The frame is declared before the pane so that it is built first and destroyed last; the
    // pane, a child of the frame, goes before it.
    CTestMainFrame frame;
    CAnySidePane pane;
    // Filled in by Make and not owned here. It is the window that the tests pass to Start as the
    // one being dragged.
    CZaraMiniFrameWnd* pMiniFrame = nullptr;

    // Returns false as soon as one step fails and leaves pMiniFrame null, so callers wrap it in
    // ASSERT_TRUE before they touch the mini frame.
    bool Make(DWORD dwSides)
    {
        if (!frame.Make(CRect(0, 0, 400, 300), WS_POPUP | WS_VISIBLE) || !pane.Make(&frame, 611, L"Pane"))
            return false;
        pane.DockToFrameWindow(CBRS_ALIGN_LEFT);
        // The sides given here are what the manager later reads from the dragged mini frame to
        // choose the markers to show, so they must be set before Start.
        pane.EnableDocking(dwSides);
        // The floating rectangle begins at x = 500, to the right of the 400 pixel wide frame, so
        // the floated pane does not cover the place where the markers appear.
        if (!pane.FloatControlBar(CRect(500, 100, 650, 300), 0, TRUE))
            return false;
        // The cast gives null if the pane's floating parent is of another class, and the return
        // below turns that into a failed Make.
        pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pane.GetParentMiniFrame());
        return pMiniFrame != nullptr;
    }
};

TEST(SmartDockingMarkerTest, EdgeMarkersSitInsideTheOuterEdgeAndShowForTheAllowedSidesOnly)
{
    FloatingPaneSite site;
    ASSERT_TRUE(site.Make(CBRS_ALIGN_LEFT));
    CZaraSmartDockingManager manager;
    manager.Create(&site.frame);
    // The sizes and offsets below belong to theme 1. Asserting it first makes a leftover theme
    // from another test fail here and not as a row of odd numbers.
    ASSERT_EQ(1, Marker::GetTheme());
    // The edge markers hold the indexes 0 to 3 and each one's kind equals its index, which is why
    // the loops below can use plain numbers where other lines use the enum names.
    for (int i = 0; i < 4; i++) {
        ASSERT_NE(nullptr, manager.GetMarker(i));
        EXPECT_EQ(i, manager.GetMarker(i)->GetKind());
    }
    // The left marker lies on its side and the bottom one stands, so the same two measures appear
    // swapped: 29 by 24 against 24 by 29.
    EXPECT_EQ(CSize(29, 24), manager.GetMarker(Marker::sdLeft)->GetSize());
    EXPECT_EQ(CSize(24, 29), manager.GetMarker(Marker::sdBottom)->GetSize());

    // The outer edge is given in the frame's client coordinates, while the marker windows are
    // checked in screen coordinates. That is why the client area is mapped to the screen below.
    manager.SetOuterRect(CRect(0, 0, 400, 300));
    manager.Start(site.pMiniFrame);
    ASSERT_TRUE(manager.IsActive());
    // The mask drops whatever other bits the alignment value may carry and compares the four sides
    // alone.
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), manager.GetEnabledAlignment() & CBRS_ALIGN_ANY);
    CRect rectSite;
    site.frame.GetClientRect(rectSite);
    site.frame.ClientToScreen(rectSite);
    // The marker stands 16 pixels in from the left edge and is centred along it: half of the
    // height 300 is 150, less half of the marker's 24, which puts its top at 138.
    EXPECT_EQ(CPoint(rectSite.left + 16, rectSite.top + 150 - 12), WindowRect(manager.GetMarker(0)).TopLeft());
    const bool bVisible[4] = {true, false, false, false};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(bVisible[i], !!manager.GetMarker(i)->GetWnd().IsWindowVisible()) << "marker " << i;

    // A new outer edge during the drag moves the markers without showing
    // the sides the pane cannot dock to; put away, they stay hidden.
    manager.SetOuterRect(CRect(0, 0, 200, 100));
    // The same rule with the new edge: half of 100 is 50, less 12, so the marker's top moves up to
    // 38 while its distance from the left stays 16.
    EXPECT_EQ(CPoint(rectSite.left + 16, rectSite.top + 50 - 12), WindowRect(manager.GetMarker(0)).TopLeft());
    EXPECT_FALSE(manager.GetMarker(Marker::sdRight)->GetWnd().IsWindowVisible());
    manager.ShowMarkers(FALSE);
    manager.SetOuterRect(CRect(0, 0, 400, 300));
    // Moving the outer edge repositions the markers but must not undo ShowMarkers(FALSE). Only the
    // next ShowMarkers(TRUE) brings the allowed one back.
    EXPECT_FALSE(manager.GetMarker(0)->GetWnd().IsWindowVisible());
    manager.ShowMarkers(TRUE);
    EXPECT_TRUE(manager.GetMarker(0)->GetWnd().IsWindowVisible());

    manager.Stop();
    // Stop hides the windows without destroying them, so the markers can still be asked for their
    // state.
    for (int i = 0; i < 4; i++)
        EXPECT_FALSE(manager.GetMarker(i)->GetWnd().IsWindowVisible()) << "marker " << i;
}

TEST(SmartDockingMarkerTest, TheCursorHighlightsAVisibleMarkerInsideItsShapeOnly)
{
    FloatingPaneSite site;
    // Two sides are allowed and two are not, so the cases below can aim at a second visible marker
    // as well as at a hidden one.
    ASSERT_TRUE(site.Make(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT));
    CZaraSmartDockingManager manager;
    manager.Create(&site.frame);
    manager.SetOuterRect(CRect(0, 0, 400, 300));
    manager.Start(site.pMiniFrame);
    // The rectangles are read after SetOuterRect and Start have placed the windows. A hidden
    // marker still has a window rectangle, which gives the top case a point to aim at.
    const CRect rectLeft = WindowRect(manager.GetMarker(Marker::sdLeft));
    const CRect rectTop = WindowRect(manager.GetMarker(Marker::sdTop));

    // The cases run in order against one running drag with no reset between them. The second one,
    // for example, also proves that the highlight set by the first is taken away when the cursor
    // leaves the shape.
    struct Case {
        CPoint pt;
        int nExpected;
    } cases[] = {
        {rectLeft.TopLeft() + CSize(10, 10), Marker::sdLeft},
        // The cut corner lies outside the shape.
        {rectLeft.TopLeft(), -1},
        {rectLeft.TopLeft() + CSize(1, 1), Marker::sdLeft},
        {WindowRect(manager.GetMarker(Marker::sdRight)).CenterPoint(), Marker::sdRight},
        // The top side is not allowed: its marker is hidden and never hit.
        {rectTop.CenterPoint(), -1},
        {CPoint(rectLeft.right + 5, rectLeft.top), -1},
    };
    for (const Case& c : cases) {
        manager.OnMouseMove(c.pt);
        EXPECT_EQ(c.nExpected, manager.GetHighlightedMarker()) << c.pt.x << "," << c.pt.y;
        // One marker at most may be lit. With an expected value of -1 no index matches, so the
        // loop then demands that all four edge markers are dark.
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(i == c.nExpected, !!manager.GetMarker(i)->IsHighlighted()) << "marker " << i;
    }
    // The last case left nothing highlighted, so a marker is lit again here; otherwise the checks
    // after Stop would pass without Stop clearing anything.
    manager.OnMouseMove(rectLeft.CenterPoint());
    manager.Stop();
    EXPECT_FALSE(manager.GetMarker(Marker::sdLeft)->IsHighlighted());
    EXPECT_EQ(-1, manager.GetHighlightedMarker());
}

TEST(SmartDockingMarkerTest, AClassicMarkerIsFramedInTheBorderColourOrTheHighlightColour)
{
    FloatingPaneSite site;
    ASSERT_TRUE(site.Make(CBRS_ALIGN_ANY));
    CZaraSmartDockingManager manager;
    // The drag is never started in this test. WM_PRINTCLIENT makes a marker draw into a given
    // device context, so its window need not be visible.
    manager.Create(&site.frame);
    const COLORREF kHighlight = RGB(0x41, 0x70, 0xCA);
    struct Case {
        int nKind;
        // The two separator lines are neighbours across the marker's short side. For the left
        // marker they are read at (5, 1) and (5, 2), for the top one, which is turned, at (1, 5)
        // and (2, 5).
        CPoint ptSeparator;  // first line at this pixel, second one further in
        CSize sizeStep;
    } cases[] = {
        {Marker::sdLeft, CPoint(5, 1), CSize(0, 1)},
        {Marker::sdTop, CPoint(1, 5), CSize(1, 0)},
    };
    for (const Case& c : cases) {
        Marker* pMarker = manager.GetMarker(c.nKind);
        const CSize size = pMarker->GetSize();
        DibCanvas canvas(size.cx, size.cy);
        // The plain state is drawn before the highlighted one, so the canvas still holds the
        // highlighted picture when the arrow is checked after the loop.
        for (BOOL bOn : {FALSE, TRUE}) {
            pMarker->Highlight(bOn);
            // Green is none of the colours expected below, so a pixel the marker fails to paint
            // cannot pass by chance, nor can one left from the previous round.
            canvas.Fill(RGB(0, 255, 0));
            pMarker->GetWnd().SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
            const COLORREF clrFrame = bOn ? kHighlight : g_globalData.m_clrBarShadow;
            // The frame is sampled at the middle of the top and left sides and at the bottom-right
            // corner. The top-left corner is left out because the shape is cut there.
            EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(size.cx / 2, 0), clrFrame, 0)) << c.nKind;
            EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(0, size.cy / 2), clrFrame, 0)) << c.nKind;
            EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(size.cx - 1, size.cy - 1), clrFrame, 0)) << c.nKind;
            // The separator colours are the same in both rounds: highlighting recolours the frame
            // and leaves these lines alone.
            EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(c.ptSeparator.x, c.ptSeparator.y), RGB(0xC6, 0xC6, 0xC6), 0));
            const CPoint ptSecond = c.ptSeparator + c.sizeStep;
            EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(ptSecond.x, ptSecond.y), RGB(0xCE, 0xCE, 0xCE), 0));
        }
        // The image itself: the arrow in the middle of the far half.
        const CPoint ptArrow = c.nKind == Marker::sdLeft ? CPoint(22, 11) : CPoint(11, 22);
        EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(ptArrow.x, ptArrow.y), RGB(40, 96, 200), 0)) << c.nKind;
        pMarker->Highlight(FALSE);
    }
}

TEST(SmartDockingMarkerTest, TheClassicCentralGroupPlacesItsMarkersAroundADiamond)
{
    FloatingPaneSite site;
    ASSERT_TRUE(site.Make(CBRS_ALIGN_ANY));
    CZaraSmartDockingManager manager;
    manager.Create(&site.frame);
    // This is a reference to the shared record, read after Create, because the central group
    // writes the size and inset of its theme there when it is made.
    const CZaraSmartDockingParams& params = CZaraSmartDockingManager::GetParams();
    EXPECT_EQ(88, params.m_nCentralGroupWidth);
    EXPECT_EQ(88, params.m_nCentralGroupHeight);
    EXPECT_EQ(9, params.m_nCentralGroupInset);
    CZaraSDCentralGroup* pGroup = manager.GetCentralGroup();
    ASSERT_NE(nullptr, pGroup);
    CRect rectGroup;
    pGroup->GetWnd().GetClientRect(rectGroup);
    EXPECT_EQ(CSize(88, 88), rectGroup.Size());
    // The order is left, right, top, bottom, centre. The right marker starts at 88 - 29 = 59 so
    // that it ends at the group's edge, and the side markers start at (88 - 24) / 2 = 32 so that
    // they are centred along it.
    const CPoint ptExpected[5] = {CPoint(0, 32), CPoint(59, 32), CPoint(32, 0), CPoint(32, 59), CPoint(29, 29)};
    for (int i = 0; i < 5; i++) {
        // The group is asked with the same numbers as the manager, 4 to 8, and not with an index
        // from zero; both must hand out the same object.
        CZaraSDCentralGroupMarker* pMarker = pGroup->GetMarker(Marker::sdCLeft + i);
        ASSERT_EQ(pMarker, manager.GetMarker(Marker::sdCLeft + i));
        EXPECT_EQ(ptExpected[i], pMarker->GetPosition()) << "marker " << i + 4;
    }
    // 3 and 9 are the numbers just below and just above the group's own range, and both give null.
    EXPECT_EQ(nullptr, pGroup->GetMarker(3));
    EXPECT_EQ(nullptr, pGroup->GetMarker(9));

    DibCanvas canvas(88, 88);
    auto print = [&]() {
        // The canvas is refilled before each print, so every picture is judged by what the group
        // paints in that print alone.
        canvas.Fill(RGB(0, 255, 0));
        pGroup->GetWnd().SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    };
    print();
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(2, 2), params.m_clrTransparent, 0)) << "outside the diamond";
    // This pixel lies just above the left marker, which begins at y = 32, and to the left of the
    // top marker, which begins at x = 32, so only the diamond's own face can show there.
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(27, 30), g_globalData.m_clrBarFace, 0)) << "the diamond";
    // The left marker is placed at (0, 32), so this is pixel (0, 8) of the marker itself, on its
    // left side and below the cut corner.
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(0, 40), g_globalData.m_clrBarShadow, 0)) << "left marker's frame";
    EXPECT_FALSE(DibCanvas::Near(canvas.Pixel(44, 44), g_globalData.m_clrBarFace, 0)) << "the centre marker";
    pGroup->GetMarker(Marker::sdCLeft)->Highlight(TRUE);
    print();
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(0, 40), RGB(0x41, 0x70, 0xCA), 0)) << "hovered frame";
    pGroup->GetMarker(Marker::sdCLeft)->Highlight(FALSE);
    // Without its centre marker the diamond shows through.
    pGroup->MoveTo(CRect(0, 0, 100, 100), 0);
    // The second argument of MoveTo switched the centre marker off, so pixel (44, 44), the middle
    // of the 88 pixel square, must change from the marker's image to the diamond's face.
    print();
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(44, 44), g_globalData.m_clrBarFace, 0));
}

TEST(SmartDockingMarkerTest, TheCentralGroupFollowsThePaneAndIsPreferredToAnEdgeMarker)
{
    FloatingPaneSite site;
    ASSERT_TRUE(site.Make(CBRS_ALIGN_ANY));
    CZaraSmartDockingManager manager;
    manager.Create(&site.frame);
    manager.SetOuterRect(CRect(0, 0, 400, 300));
    manager.Start(site.pMiniFrame);
    CZaraSDCentralGroup* pGroup = manager.GetCentralGroup();
    const CRect rectLeftEdge = WindowRect(manager.GetMarker(Marker::sdLeft));
    const CPoint ptEdge = rectLeftEdge.CenterPoint();

    // Centred on the left edge marker: the group's centre marker wins.
    const CRect rectTarget(ptEdge - CSize(50, 50), CSize(100, 100));
    manager.MoveCentralGroup(rectTarget, TRUE, CBRS_ALIGN_LEFT);
    manager.ShowCentralGroup(TRUE, CBRS_ALIGN_LEFT);
    EXPECT_TRUE(manager.IsCentralGroupShown());
    ASSERT_TRUE(pGroup->GetWnd().IsWindowVisible());
    CRect rectGroup;
    pGroup->GetWnd().GetWindowRect(rectGroup);
    EXPECT_EQ(rectTarget.CenterPoint(), rectGroup.CenterPoint());
    // The point lies in both the edge marker and the group's centre marker, so the result shows
    // which of the two is asked first.
    manager.OnMouseMove(ptEdge);
    EXPECT_EQ(Marker::sdCMiddle, manager.GetHighlightedMarker());
    EXPECT_FALSE(manager.GetMarker(Marker::sdLeft)->IsHighlighted());

    // Only the allowed sides of the group answer.
    const CPoint ptGroup = rectGroup.TopLeft();
    // Each offset from the group's corner falls inside one marker. (10, 44) is in the left one,
    // which covers 0 to 28 by 32 to 55. The other three would hit too if their sides had been
    // passed to ShowCentralGroup, since the pane itself allows them all.
    struct Case {
        CSize offset;
        int nExpected;
    } cases[] = {
        {CSize(10, 44), Marker::sdCLeft},
        {CSize(78, 44), -1},
        {CSize(44, 10), -1},
        {CSize(44, 78), -1},
    };
    for (const Case& c : cases) {
        manager.OnMouseMove(ptGroup + c.offset);
        EXPECT_EQ(c.nExpected, manager.GetHighlightedMarker()) << c.offset.cx << "," << c.offset.cy;
    }

    // Without the centre, the edge marker beneath the group's middle answers.
    manager.MoveCentralGroup(rectTarget + CSize(1, 0), FALSE, CBRS_ALIGN_LEFT);
    EXPECT_FALSE(pGroup->IsCentreEnabled());
    // The group has moved one pixel to the right, so the cursor is at (43, 44) inside it, still
    // over the place of the centre marker. A disabled centre must let the hit fall through.
    manager.OnMouseMove(ptEdge);
    EXPECT_EQ(Marker::sdLeft, manager.GetHighlightedMarker());
    EXPECT_FALSE(manager.GetMarker(Marker::sdCMiddle)->IsHighlighted());

    // Put away with the markers, and back with them.
    manager.ShowMarkers(FALSE);
    EXPECT_FALSE(pGroup->GetWnd().IsWindowVisible());
    manager.ShowMarkers(TRUE);
    // ShowMarkers(TRUE) restores the group without another ShowCentralGroup, so the manager keeps
    // the wish to show it while the markers are put away.
    EXPECT_TRUE(pGroup->GetWnd().IsWindowVisible());
    manager.Stop();
    EXPECT_FALSE(pGroup->GetWnd().IsWindowVisible());
}

TEST(SmartDockingMarkerTest, NewSystemColoursRebuildTheDockManagersMarkers)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200)));
    CZaraSmartDockingManager* pFirst = frame.m_dockManager.GetSmartDockingManager();
    ASSERT_NE(nullptr, pFirst);
    // The window handle is kept by value because the first manager may not be used once the
    // colours have changed.
    const HWND hwndFirst = pFirst->GetMarker(Marker::sdLeft)->GetWnd().GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hwndFirst));
    // Without a change of colours a second request returns the same manager; the rebuild below is
    // therefore caused by UpdateSysColors.
    EXPECT_EQ(pFirst, frame.m_dockManager.GetSmartDockingManager());
    g_globalData.UpdateSysColors();
    CZaraSmartDockingManager* pSecond = frame.m_dockManager.GetSmartDockingManager();
    ASSERT_NE(nullptr, pSecond);
    // The old window handle is tested and not the two pointers, since a new manager may be
    // allocated at the address of the old one.
    EXPECT_FALSE(::IsWindow(hwndFirst)) << "the old markers are gone";
    EXPECT_TRUE(pSecond->IsCreated());
    EXPECT_TRUE(::IsWindow(pSecond->GetMarker(Marker::sdLeft)->GetWnd().GetSafeHwnd()));
}

}  // namespace

namespace {

// One picture handed to a layered window: its pixels top row first,
// 0xAARRGGBB premultiplied, and the constant alpha it was given.
struct LayeredPicture {
    HWND hwnd = nullptr;
    CSize size;
    BYTE nConstAlpha = 0;
    BYTE nAlphaFormat = 0;
    DWORD dwFlags = 0;
    // Stays empty when the source bitmap is not a 32-bit DIB section, so a test must check its
    // size before it calls At, which does no range check.
    std::vector<DWORD> pixels;

    // The rows follow each other without padding. In a picture 35 wide, pixel (23, 16) is element
    // 16 * 35 + 23 = 583.
    DWORD At(int x, int y) const { return pixels[(size_t)y * size.cx + x]; }
    static int Alpha(DWORD dw) { return dw >> 24; }
    static int Red(DWORD dw) { return (dw >> 16) & 0xFF; }
    static int Green(DWORD dw) { return (dw >> 8) & 0xFF; }
    static int Blue(DWORD dw) { return dw & 0xFF; }
};
// Pictures of all windows in the order they were handed over. ThemeScope empties the list at its
// start and end, and a test may clear it to wait for a new one.
std::vector<LayeredPicture> g_pictures;

// Takes the place of UpdateLayeredWindow through the pointer in g_globalData, so it needs the same
// signature. It keeps a copy and leaves the window as it is; the size and the blend function are
// read without a check, so callers must pass both.
BOOL WINAPI RecordPicture(HWND hwnd, HDC, POINT*, SIZE* psize, HDC hdcSrc, POINT*, COLORREF, BLENDFUNCTION* pBlend,
                          DWORD dwFlags)
{
    LayeredPicture pic;
    pic.hwnd = hwnd;
    pic.size = *psize;
    pic.nConstAlpha = pBlend->SourceConstantAlpha;
    pic.nAlphaFormat = pBlend->AlphaFormat;
    pic.dwFlags = dwFlags;
    ::GdiFlush();
    // GDI may hold drawing back in a batch, so it is flushed before the bitmap's memory is read
    // directly.
    DIBSECTION dib = {};
    // GetObjectW fills a whole DIBSECTION only for a DIB section; for another bitmap it returns a
    // smaller size, and the picture is then recorded without pixels.
    if (::GetObjectW(::GetCurrentObject(hdcSrc, OBJ_BITMAP), sizeof(dib), &dib) == sizeof(dib) &&
        dib.dsBm.bmBits != nullptr && dib.dsBm.bmBitsPixel == 32) {
        for (int y = 0; y < psize->cy; y++) {
            // A positive height means that the bottom row comes first in memory. With 32 rows, row
            // 0 of the picture is then read from row 31.
            const int nRow = dib.dsBmih.biHeight < 0 ? y : dib.dsBm.bmHeight - 1 - y;
            const DWORD* pRow =
                reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(dib.dsBm.bmBits) + nRow * dib.dsBm.bmWidthBytes);
            pic.pixels.insert(pic.pixels.end(), pRow, pRow + psize->cx);
        }
    }
    g_pictures.push_back(pic);
    // Reports success, so the marker code goes on as if the window had taken the picture.
    return TRUE;
}

// A marker theme chosen with the smart docking mode, layered pictures
// recorded; all put back as they were.
class ThemeScope {
public:
    explicit ThemeScope(int nTheme)
        : m_pfUpdate(g_globalData.m_pfUpdateLayeredWindow),
          m_params(CZaraSmartDockingManager::GetParams())
    {
        // The three group measures are saved before any manager of the new theme is made, because
        // its central group overwrites them in the shared record.
        m_nWidth = m_params.m_nCentralGroupWidth;
        m_nHeight = m_params.m_nCentralGroupHeight;
        m_nInset = m_params.m_nCentralGroupInset;
        CZaraBaseControlBar::SetDefaultControlBarStyle(DARO_DT_SMART, nTheme);
        // The recorder must be in place before the manager is created, as the central group
        // already hands over its picture then. A test therefore declares its ThemeScope ahead of
        // the site and the manager, which also destroys them before the pointer is put back.
        g_globalData.m_pfUpdateLayeredWindow = RecordPicture;
        g_pictures.clear();
    }
    ~ThemeScope()
    {
        g_globalData.m_pfUpdateLayeredWindow = m_pfUpdate;
        m_params.m_nCentralGroupWidth = m_nWidth;
        m_params.m_nCentralGroupHeight = m_nHeight;
        m_params.m_nCentralGroupInset = m_nInset;
        g_pictures.clear();
    }
    // A copy would put the saved values back a second time, perhaps in the middle of another
    // theme's run.
    ThemeScope(const ThemeScope&) = delete;
    ThemeScope& operator=(const ThemeScope&) = delete;

private:
    // Being the first member, the guard is built before the constructor's body changes the default
    // style, and destroyed after the destructor's body has run.
    DockModeGuard m_mode;
    ZARA_UPDATELAYEREDWINDOW m_pfUpdate;
    CZaraSmartDockingParams& m_params;
    int m_nWidth = 0, m_nHeight = 0, m_nInset = 0;
};

// The last picture handed to a window.
const LayeredPicture* LastPicture(HWND hwnd)
{
    // The search runs from the newest picture back. The pointer returned leads into g_pictures and
    // is good only until the next picture is recorded or the list is cleared; a window without a
    // picture gives null.
    for (auto it = g_pictures.rbegin(); it != g_pictures.rend(); ++it)
        if (it->hwnd == hwnd)
            return &*it;
    return nullptr;
}

TEST(SmartDockingMarkerTest, TheNewerLooksMarkersLoadTheirImagesAreHitInTheirShapesAndShowOnLayeredWindows)
{
    ASSERT_NE(nullptr, g_globalData.m_pfSetLayeredWindowAttributes) << "layered windows are there";
    struct Case {
        int nTheme;
        CSize sizeSide;  // the left marker; the top one stands
        int nCentre;
        int nGroup;
        int nInset;
        bool bCornerIn;    // the marker's top-left pixel lies in its shape
        bool bHotImage;    // a hovered marker swaps its image
        bool bFrame;       // the marker window's picture is framed in 0x716863
        CPoint ptBack;     // the group's background shows here alone
    } cases[] = {
        {2, CSize(35, 32), 40, 110, 5, false, true, false, CPoint(30, 30)},
        {3, CSize(37, 34), 40, 114, 5, true, false, true, CPoint(38, 20)},
        {4, CSize(37, 37), 40, 114, 5, false, false, false, CPoint(38, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTheme);
        // A fresh scope, site and manager are made for each theme, since the markers take their
        // sizes and images from the theme in force when they are created.
        ThemeScope theme(c.nTheme);
        FloatingPaneSite site;
        ASSERT_TRUE(site.Make(CBRS_ALIGN_ANY));
        CZaraSmartDockingManager manager;
        manager.Create(&site.frame);
        ASSERT_EQ(c.nTheme, Marker::GetTheme());
        // The standing markers are the side ones turned, so 35 by 32 becomes 32 by 35.
        const CSize sizeStanding(c.sizeSide.cy, c.sizeSide.cx);
        const CSize sizes[5] = {c.sizeSide, c.sizeSide, sizeStanding, sizeStanding, CSize(c.nCentre, c.nCentre)};
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(sizes[i], manager.GetMarker(i)->GetSize()) << "edge marker " << i;
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(sizes[i], manager.GetMarker(Marker::sdCLeft + i)->GetSize()) << "group marker " << i;
        const CZaraSmartDockingParams& params = CZaraSmartDockingManager::GetParams();
        EXPECT_EQ(c.nGroup, params.m_nCentralGroupWidth);
        EXPECT_EQ(c.nInset, params.m_nCentralGroupInset);

        // The group's picture was recorded during Create. It is copied here because Start adds to
        // the list and the hover check clears it, and either would leave the pointer dangling.
        const LayeredPicture* pGroupPic = LastPicture(manager.GetCentralGroup()->GetWnd().GetSafeHwnd());
        const LayeredPicture groupPic = pGroupPic != nullptr ? *pGroupPic : LayeredPicture();
        // Points to the copy from here on, but stays null when there was no picture, so that the
        // assertion further down can still tell.
        pGroupPic = pGroupPic != nullptr ? &groupPic : nullptr;

        // Each edge marker hands its picture to its window, at 192 while
        // the cursor is elsewhere.
        manager.SetOuterRect(CRect(0, 0, 400, 300));
        manager.Start(site.pMiniFrame);
        for (int i = 0; i < 4; i++) {
            const LayeredPicture* pPic = LastPicture(manager.GetMarker(i)->GetWnd().GetSafeHwnd());
            ASSERT_NE(nullptr, pPic) << "edge marker " << i;
            EXPECT_EQ(sizes[i], pPic->size);
            EXPECT_EQ(192, pPic->nConstAlpha);
            EXPECT_EQ(AC_SRC_ALPHA, pPic->nAlphaFormat);
            EXPECT_EQ((DWORD)ULW_ALPHA, pPic->dwFlags);
        }
        Marker* pLeft = manager.GetMarker(Marker::sdLeft);
        const HWND hwndLeft = pLeft->GetWnd().GetSafeHwnd();
        const CRect rectLeft = WindowRect(pLeft);
        // Another copy, for the same reason: it is compared with the hovered picture after the
        // list has been cleared.
        const LayeredPicture normal = *LastPicture(hwndLeft);
        ASSERT_EQ((size_t)c.sizeSide.cx * c.sizeSide.cy, normal.pixels.size());
        // The arrow's shaft, two thirds across, is opaque blue.
        const CPoint ptShaft(c.sizeSide.cx * 2 / 3, c.sizeSide.cy / 2);
        const DWORD dwShaft = normal.At(ptShaft.x, ptShaft.y);
        EXPECT_EQ(255, LayeredPicture::Alpha(dwShaft));
        EXPECT_GT(LayeredPicture::Blue(dwShaft), LayeredPicture::Red(dwShaft) + 100);
        const DWORD dwCorner = normal.At(0, 0);
        if (c.bFrame) {
            // The pixels are 0xAARRGGBB while a COLORREF has red in its lowest byte, so the frame
            // colour 0x716863 appears here with its bytes turned round and full alpha in front.
            EXPECT_EQ(0xFF636871u, dwCorner);
            EXPECT_EQ(0xFF636871u, normal.At(0, c.sizeSide.cy / 2));
        } else {
            EXPECT_EQ(0u, dwCorner) << "clear outside the shape";
        }

        // The shape answers the cursor: the shaft hits, the corner only
        // where the shape fills it.
        manager.OnMouseMove(rectLeft.TopLeft());
        EXPECT_EQ(c.bCornerIn ? Marker::sdLeft : -1, manager.GetHighlightedMarker());
        manager.OnMouseMove(CPoint(rectLeft.right + 40, rectLeft.top));
        EXPECT_EQ(-1, manager.GetHighlightedMarker());
        // With the list emptied, a picture found after the next move can only come from the hover.
        g_pictures.clear();
        manager.OnMouseMove(rectLeft.TopLeft() + ptShaft);
        EXPECT_EQ(Marker::sdLeft, manager.GetHighlightedMarker());
        const LayeredPicture* pHot = LastPicture(hwndLeft);
        ASSERT_NE(nullptr, pHot) << "hovering repaints the picture";
        // The constant alpha rises from 192 to 255 under the cursor in every theme; whether the
        // image changes as well depends on bHotImage.
        EXPECT_EQ(255, pHot->nConstAlpha);
        // A face pixel between the pane and the box's edge.
        const CPoint ptFace(c.sizeSide.cx - 3 - (c.nTheme == 4 ? 3 : 0), 4 + (c.nTheme == 4 ? 3 : 0));
        EXPECT_EQ(c.bHotImage, pHot->At(ptFace.x, ptFace.y) != normal.At(ptFace.x, ptFace.y));

        // The central group: drawn whole with its background, clear in
        // its corners.
        ASSERT_NE(nullptr, pGroupPic);
        EXPECT_EQ(CSize(c.nGroup, c.nGroup), pGroupPic->size);
        EXPECT_EQ(0u, pGroupPic->At(1, 1));
        EXPECT_GT(LayeredPicture::Alpha(pGroupPic->At(c.nGroup / 2, c.nGroup / 2)), 0);
        EXPECT_GT(LayeredPicture::Alpha(pGroupPic->At(c.ptBack.x, c.ptBack.y)), 100) << "the background";
        // The left marker is centred in the group's height. In theme 2 it starts at (110 - 32) / 2
        // = 39, so its shaft is at 39 + 16 = 55.
        const int yShaft = (c.nGroup - c.sizeSide.cy) / 2 + ptShaft.y;
        // In themes 3 and 4 the left marker's image begins two pixels in from the group's edge, so
        // the shaft moves from x = 24 to 26; in theme 2 it stays at 23.
        const int xShaft = ptShaft.x + (c.nTheme == 2 ? 0 : 2);
        const DWORD dwGroupShaft = pGroupPic->At(xShaft, yShaft);
        EXPECT_GT(LayeredPicture::Blue(dwGroupShaft), LayeredPicture::Red(dwGroupShaft) + 60);
        manager.Stop();
    }
}

}  // namespace
