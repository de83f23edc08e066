// The Office 2007 look's bars and buttons with the blue style loaded: bar
// backgrounds, grippers, separators, toolbar buttons (the image index
// table), combo and edit borders, status panes and text colours; the frame
// title split and the non-client answers. With no style loaded each
// operation draws exactly as the 2003 look.

#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include "Look2007TestSupport.h"
#include "LookTestSupport.h"
#include "ContrastRatio.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManager2007.h"
#include "CZaraWorkspace.h"
#include "CZaraWorkspaceServices.h"
#include "DibCanvas.h"
#include "MenuGlyphSet.h"
#include "ZaraLookRibbonTable.h"
#include "ZaraLookToolbarsTable.h"
#include "afxres.h"

#include <CFrameWnd.h>

#include <functional>
#include <memory>
#include <vector>

using looks_test::StandInWnd;
using looks_test::TestBar;
using looks_test::TestButton;
using look2007_test::kBack;
using Look2007Bars = look2007_test::Look2007Fixture;


// ---- bar backgrounds

TEST_F(Look2007Bars, BarBackgroundsTakeTheStyleColoursByKindOfBar)
{
    // One expected pixel: where to look, and which colour member of the look it must show. A
    // member pointer lets the table be written without a look at hand.
    struct Probe {
        CPoint pt;
        COLORREF CZaraVisualManager2007::*pclr;
    };
    // Describes one kind of bar. The last field has a default, so just the drop-down list row has
    // to name it.
    struct Case {
        LPCSTR lpszClass;
        DWORD dwStyle;
        int nGutter;
        std::vector<Probe> probes;
        BOOL bDropDownList = FALSE;
    };
    using VM = CZaraVisualManager2007;
    // A gutter of 20 puts the image column at 0 to 19 and the two separator lines at 20 and 21,
    // with the menu colour beyond. The probe at (5, 0) shows that the column leaves out the top
    // row.
    const Case cases[] = {
        // From the dark colour at both ends to the light one in the middle.
        {"CZaraMenuBar", CBRS_ALIGN_TOP, 0,
         {{CPoint(0, 10), &VM::m_clrMenuBarGradientDark},
          {CPoint(99, 10), &VM::m_clrMenuBarGradientDark},
          {CPoint(50, 10), &VM::m_clrMenuBarGradientLight}}},
        // A left-docked one along its height: light ends, dark middle.
        {"CZaraMenuBar", CBRS_ALIGN_LEFT, 0,
         {{CPoint(10, 0), &VM::m_clrMenuBarGradientVertLight},
          {CPoint(10, 39), &VM::m_clrMenuBarGradientVertLight},
          {CPoint(10, 20), &VM::m_clrMenuBarGradientVertDark}}},
        // The image column in the bar colour, its separator, then the menu.
        {"CZaraPopupMenuBar", 0, 20,
         {{CPoint(5, 20), &VM::m_clrBarBackground},
          {CPoint(20, 20), &VM::m_clrMenuSeparator1},
          {CPoint(21, 20), &VM::m_clrMenuSeparator2},
          {CPoint(60, 20), &VM::m_clrMenuBackground},
          {CPoint(5, 0), &VM::m_clrMenuBackground}}},
        // An empty image column (a palette) still has its separator.
        {"CZaraPopupMenuBar", 0, 0,
         {{CPoint(0, 20), &VM::m_clrMenuSeparator1},
          {CPoint(1, 20), &VM::m_clrMenuSeparator2},
          {CPoint(5, 20), &VM::m_clrMenuBackground}}},
        // A drop-down list's bar has no image column, whatever its gutter.
        {"CZaraPopupMenuBar", 0, 20,
         {{CPoint(5, 20), &VM::m_clrMenuBackground},
          {CPoint(20, 20), &VM::m_clrMenuBackground},
          {CPoint(21, 20), &VM::m_clrMenuBackground}},
         TRUE},
        // Toolbox pages: light at the left, dark at the right.
        {"CZaraToolBox", 0, 0,
         {{CPoint(0, 20), &VM::m_clrToolbarLight}, {CPoint(99, 20), &VM::m_clrToolbarDark}}},
    };
    // The look decides by the window's class name, docking style and gutter, so every case makes a
    // window and bar record of its own and draws on a fresh canvas.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lpszClass << " " << c.dwStyle);
        StandInWnd wnd(c.lpszClass);
        TestBar bar;
        bar.pWnd = &wnd;
        bar.dwStyle = c.dwStyle;
        bar.nGutter = c.nGutter;
        bar.bDropDownList = c.bDropDownList;
        DibCanvas canvas(100, 40, kBack);
        m_look7.OnFillBarBackground(&canvas.DC(), bar.Bar(), CRect(0, 0, 100, 40), CRect(0, 0, 100, 40));
        // A gradient may miss its end colour by a step at the outermost pixels, hence the
        // tolerance of 3 per probe.
        for (const Probe& p : c.probes)
            EXPECT_TRUE(DibCanvas::Near(m_look7.*p.pclr, canvas.Pixel(p.pt.x, p.pt.y), 3))
                << p.pt.x << "," << p.pt.y << " " << std::hex << canvas.Pixel(p.pt.x, p.pt.y);
    }
}

TEST_F(Look2007Bars, OutlookToolbarShowsItsBackImageAndGlassIsBlack)
{
    StandInWnd wnd("CZaraOutlookBarToolBar");
    TestBar bar;
    bar.pWnd = &wnd;
    const CRect rect(0, 0, 60, 30);
    // The image has to be loaded, or the comparison below would have nothing to draw as its
    // expected result.
    ASSERT_TRUE(m_look7.m_ctrlOutlookWndBar.IsValid());
    DibCanvas canvas(60, 30, kBack);
    m_look7.OnFillBarBackground(&canvas.DC(), bar.Bar(), rect, rect);
    EXPECT_TRUE(DrawnAs(canvas, m_look7.m_ctrlOutlookWndBar, rect, 0));

    // The same bar is now said to lie on glass. A second canvas is used so that the image drawn
    // above cannot pass for part of the result.
    wnd.SetOnGlass(TRUE);
    DibCanvas glass(60, 30, kBack);
    m_look7.OnFillBarBackground(&glass.DC(), bar.Bar(), rect, rect);
    // Counts the pixels that are not exactly black; none may be left, so the fill has covered the
    // whole rectangle.
    EXPECT_EQ(0, glass.CountNot(RGB(0, 0, 0), 0));
}

// ---- grippers and separators

TEST_F(Look2007Bars, GripperImagesAreCentredAlongTheBar)
{
    // 20 pixels with 4-pixel images: four images, the first 2 pixels in.
    const CSize size = m_look7.m_ToolBarGripper.GetImageSize();
    // The positions below are worked out for images of this size, so another size has to stop the
    // test here.
    ASSERT_EQ(CSize(4, 4), size);
    StandInWnd wnd("CZaraDockingControlBar");
    TestBar bar;
    bar.pWnd = &wnd;
    // bHorz describes the bar and not the gripper: for a horizontal bar the images run down the
    // height, for a vertical one along the width.
    for (BOOL bHorz : {FALSE, TRUE}) {
        SCOPED_TRACE(bHorz);
        const CRect rect = bHorz ? CRect(0, 0, 10, 20) : CRect(0, 0, 20, 10);
        DibCanvas drawn(20, 20, kBack);
        m_look7.OnDrawBarGripper(&drawn.DC(), rect, bHorz, bar.Bar());
        DibCanvas expected(20, 20, kBack);
        for (int k = 0; k < 4; k++) {
            // Across the gripper the images lie against the far side, 10 - 4 = 6. Along it they
            // start at 2, 6, 10 and 14 and end at 18, which leaves 2 pixels free at both ends.
            const CPoint pt = bHorz ? CPoint(6, 2 + 4 * k) : CPoint(2 + 4 * k, 6);
            m_look7.m_ToolBarGripper.DrawAligned(&expected.DC(), CRect(pt, size), 0, ImageAlignHorzLeft,
                                                 ImageAlignVertTop);
        }
        // Two blank canvases would also compare equal, so the expected one must have some ink.
        EXPECT_NE(0, expected.CountNot(kBack, 0));
        EXPECT_TRUE(SameContent(drawn, expected));
    }
}

// On a toolbar the gripper is shortened to its buttons' length where the
// row or column (large icons) or the image is longer, and centred there.
TEST_F(Look2007Bars, AToolbarsGripperSpansItsButtons)
{
    const CSize size = m_look7.m_ToolBarGripper.GetImageSize();
    // The starts and counts in the table hold for 4-pixel images only.
    ASSERT_EQ(CSize(4, 4), size);
    // The first start and the count are given outright instead of being computed, so the table
    // does not repeat the look's own arithmetic.
    struct Case {
        const char* pszName;
        BOOL bHorz;
        BOOL bLargeIcons;
        CSize sizeImage;
        int nRowOrColumn;
        int nFirst;  // where the first image starts along the gripper
        int nCount;
    };
    // The gripper is 40 long. Taking 4 off both ends leaves 32, which holds seven images from 6 to
    // 34; the full 40 hold nine from 2 to 38; taking 2 off both ends leaves 36, with eight from 4
    // to 36. In each case 2 pixels stay free at the ends of the shortened gripper.
    const Case cases[] = {
        // Rows of 28 around buttons 20 high: 4 pixels off each end.
        {"large icons, along the height", TRUE, TRUE, CSize(16, 16), 28, 6, 7},
        {"large icons, along the width", FALSE, TRUE, CSize(16, 16), 30, 6, 7},
        // The row only counts with large icons: images 16 high in buttons 20 high.
        {"small icons, rows ignored", TRUE, FALSE, CSize(16, 16), 28, 2, 9},
        // Images 24 high in buttons 20 high: 2 pixels off each end.
        {"small icons, taller images", TRUE, FALSE, CSize(24, 24), 20, 4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The measures the look reads for the bar. The record is handed over by address below and
        // has to last until the gripper is drawn.
        zara::LookToolbarShape shape;
        shape.sizeImage = c.sizeImage;
        // Wider than high, so a mix-up of rows and columns shows: the column of 30 must be set
        // against 22 and the row of 28 against 20, both leaving 4 on either side.
        shape.sizeButton = CSize(22, 20);
        shape.bLargeIcons = c.bLargeIcons;
        shape.nRowHeight = c.bLargeIcons ? c.nRowOrColumn : 20;
        shape.nColumnWidth = c.bLargeIcons ? c.nRowOrColumn : 22;
        StandInWnd wnd("CZaraToolBar");
        TestBar bar;
        bar.pWnd = &wnd;
        bar.pShape = &shape;
        // 40 pixels long: the far end holds the gripper's images.
        const CRect rect = c.bHorz ? CRect(0, 0, 10, 40) : CRect(0, 0, 40, 10);
        // Square, so the same canvas size serves the upright and the lying gripper.
        DibCanvas drawn(40, 40, kBack);
        m_look7.OnDrawBarGripper(&drawn.DC(), rect, c.bHorz, bar.Bar());
        DibCanvas expected(40, 40, kBack);
        for (int k = 0; k < c.nCount; k++) {
            const int n = c.nFirst + 4 * k;
            // The images keep to the far side of the 10-pixel thickness, at 10 - 4 = 6, whichever
            // way the gripper runs.
            const CPoint pt = c.bHorz ? CPoint(6, n) : CPoint(n, 6);
            m_look7.m_ToolBarGripper.DrawAligned(&expected.DC(), CRect(pt, size), 0, ImageAlignHorzLeft,
                                                 ImageAlignVertTop);
        }
        EXPECT_NE(0, expected.CountNot(kBack, 0));
        EXPECT_TRUE(SameContent(drawn, expected));
    }
}

// A fifth of 30 is 6, so the lines run from 6 up to, but not including, 24. They take up two
// columns, 4 and 5, in the middle of the 10-pixel width, and the right-hand one is white.
TEST_F(Look2007Bars, ToolbarSeparatorLeavesAFifthFreeAtEachEnd)
{
    StandInWnd wnd("CZaraToolBar");
    TestBar bar;
    bar.pWnd = &wnd;
    // A separator 30 pixels high: lines over its middle 18.
    DibCanvas canvas(10, 30, kBack);
    m_look7.OnDrawSeparator(&canvas.DC(), bar.Bar(), CRect(0, 0, 10, 30), TRUE);
    // ChangedArea gives the bounding rectangle of what differs from the background, with right and
    // bottom one past the last changed pixel, as is usual for CRect.
    const CRect rectInk = looks_test::ChangedArea(canvas, kBack, CRect(0, 0, 10, 30));
    EXPECT_EQ(CRect(4, 6, 6, 24), rectInk);
    const COLORREF clrWhite = RGB(255, 255, 255);
    EXPECT_EQ(clrWhite, canvas.Pixel(5, 15));
    EXPECT_NE(clrWhite, canvas.Pixel(4, 15));
}

// A menu separator starts after the image column whether or not the bar
// shows one; only a drop-down list starts it at the bar's edge. A ribbon
// panel menu bar lines its separators up so only while its panel is laid
// out as a menu.
TEST_F(Look2007Bars, MenuSeparatorStartsAfterTheImageColumn)
{
    // Both measures are read from the code under test's own sources, since the glyph size is not
    // fixed here; the expected positions are built from them.
    const int cx = MenuGlyphSet::GetSize().cx, nMargin = m_look7.GetMenuImageMarginSize();
    // The separator's rectangle starts at 10. Past it come one image width, one pixel and the
    // margin.
    const int nAfterColumn = 10 + cx + 1 + nMargin;
    // Static because the table entry is a plain function pointer: a lambda can be turned into one
    // only without captures, and it may still name a static.
    static CWnd* s_pMenuLayout = nullptr;
    zara::LookRibbonTable ribbon;
    // The null test matters while s_pMenuLayout is null, when a null window would otherwise be
    // taken for a panel laid out as a menu.
    ribbon.pfnIsPanelMenuBarMenuLayout = [](CWnd* p) { return (BOOL)(p != nullptr && p == s_pMenuLayout); };
    // Kept so that the table can be put back; the one registered next is a local of this test.
    const zara::LookRibbonTable* pSavedRibbon = &zara::LookRibbon();
    zara::SetLookRibbonTable(&ribbon);
    // The panel bar's class is made with the popup bar's class as its base, so the look can meet
    // it as a kind of popup menu bar and still tell it apart.
    looks_test::StandInClass("CZaraRibbonPanelMenuBar",
                             looks_test::StandInClass("CZaraPopupMenuBar", RUNTIME_CLASS(CZaraWnd)));
    // The gutter, the doubled column and the two layout answers are varied apart from one another,
    // because the start must follow some of them and ignore others.
    struct Case {
        const char* pszName;
        const char* pszClass;
        int nGutter;
        BOOL bDoubled, bDropDownList, bMenuLayout;
        int nLeft;  // of the separator drawn into (10, 0, 100, 10)
    };
    // A popup with a second image column starts its separators after both.
    const Case cases[] = {
        {"one image column", "CZaraPopupMenuBar", 24, FALSE, FALSE, FALSE, nAfterColumn},
        {"two image columns", "CZaraPopupMenuBar", 24, TRUE, FALSE, FALSE, 10 + 2 * cx + 2 + 3 * nMargin},
        {"no image column", "CZaraPopupMenuBar", 0, FALSE, FALSE, FALSE, nAfterColumn},
        {"drop-down list", "CZaraPopupMenuBar", 0, FALSE, TRUE, FALSE, 0},
        {"drop-down list with an image column", "CZaraPopupMenuBar", 24, FALSE, TRUE, FALSE, 0},
        {"ribbon panel laid out as a menu", "CZaraRibbonPanelMenuBar", 0, FALSE, FALSE, TRUE, nAfterColumn},
        {"ribbon panel laid out as a panel", "CZaraRibbonPanelMenuBar", 0, FALSE, FALSE, FALSE, 10},
    };
    // The rectangle starts at 10 and not at 0, so a separator that starts at the bar's edge, as in
    // a drop-down list, differs from one that starts at the rectangle, as in a panel.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        StandInWnd wnd(c.pszClass);
        // Points at this pass's window or at nothing, so the answer from an earlier case cannot
        // carry over.
        s_pMenuLayout = c.bMenuLayout ? &wnd : nullptr;
        TestBar bar;
        bar.pWnd = &wnd;
        bar.nGutter = c.nGutter;
        bar.bColumnDoubled = c.bDoubled;
        bar.bDropDownList = c.bDropDownList;
        DibCanvas canvas(110, 10, kBack);
        m_look7.OnDrawSeparator(&canvas.DC(), bar.Bar(), CRect(10, 0, 100, 10), FALSE);
        const CRect rectInk = looks_test::ChangedArea(canvas, kBack, CRect(0, 0, 110, 10));
        EXPECT_EQ(c.nLeft, rectInk.left);
        // The right end does not depend on the kind of bar; all cases have to reach the end of the
        // rectangle.
        EXPECT_EQ(100, rectInk.right);
        // The two lines lie in the middle of the 10-pixel height, rows 4 and 5. The column at 70
        // is taken to be past the image columns in every case.
        EXPECT_EQ(m_look7.m_clrMenuSeparator1, canvas.Pixel(70, 4));
        EXPECT_EQ(m_look7.m_clrMenuSeparator2, canvas.Pixel(70, 5));
    }
    // The window it pointed to is gone with the loop, so the pointer must not stay behind.
    s_pMenuLayout = nullptr;
    // The registered table is a local object and must be replaced before the test returns.
    zara::SetLookRibbonTable(pSavedRibbon);

    // The column is as wide as the toolbars' menu images, not the glyphs
    // (the fixture's teardown registers its own toolbars table again).
    zara::LookToolbarsTable toolbars = zara::LookToolbars();
    // A width chosen here, so the checks can use 16 where the cases above used the glyph width.
    toolbars.pfnMenuImageSize = [] { return CSize(16, 15); };
    zara::SetLookToolbarsTable(&toolbars);
    StandInWnd popup("CZaraPopupMenuBar");
    TestBar bar;
    bar.pWnd = &popup;
    DibCanvas canvas(110, 10, kBack);
    m_look7.OnDrawSeparator(&canvas.DC(), bar.Bar(), CRect(10, 0, 100, 10), FALSE);
    // With images 16 wide the separator starts at 10 + 16 + 1 = 27, plus the margin.
    EXPECT_EQ(10 + 16 + 1 + nMargin, looks_test::ChangedArea(canvas, kBack, CRect(0, 0, 110, 10)).left);
    DibCanvas column(60, 10, kBack);
    // The brush is swapped for one of a striking colour so that what is drawn with it shows up
    // against the background.
    m_look7.m_brMenuRarely.DeleteObject();
    m_look7.m_brMenuRarely.CreateSolidBrush(RGB(1, 200, 3));
    m_look7.OnDrawMenuImageRectBorder(&column.DC(), CRect(10, 0, 30, 10));
    const CRect rectColumn = looks_test::ChangedArea(column, kBack, CRect(0, 0, 60, 10));
    // The column begins one pixel left of the rectangle, and its width comes from the images: 16 +
    // 2 plus two margins. The rectangle's own right edge at 30 does not set it.
    EXPECT_EQ(9, rectColumn.left);
    EXPECT_EQ(9 + 16 + 2 + 2 * nMargin, rectColumn.right);
}

// A ribbon status bar over its frame's bottom border: its background strip
// ends at the bar's own bottom and its pane borders 2 pixels below the
// separator instead of 5.
TEST_F(Look2007Bars, RibbonStatusBarOverTheFrameBorderEndsAtItsOwnBottom)
{
    // Static so that the captureless lambda below, which has to become a plain function pointer,
    // can read it.
    static CWnd* s_pCovering = nullptr;
    zara::LookRibbonTable ribbon;
    ribbon.pfnIsStatusBarBottomBorder = [](CWnd* p) { return (BOOL)(p != nullptr && p == s_pCovering); };
    // The earlier table is remembered because the one registered next lives on this test's stack.
    const zara::LookRibbonTable* pSaved = &zara::LookRibbon();
    zara::SetLookRibbonTable(&ribbon);

    CWnd frame;
    // The caption and sizing border give the frame a non-client area; without one the two cases
    // could not differ in the strip's bottom.
    ASSERT_TRUE(frame.CreateEx(0, L"STATIC", L"", WS_POPUP | WS_CAPTION | WS_THICKFRAME, CRect(0, 0, 300, 200),
                               nullptr, 0));
    StandInWnd wnd("CZaraRibbonStatusBar");
    // A real child window is needed here, since the look takes the border size from the window the
    // bar sits in.
    ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 100, 20), &frame, 0));
    TestBar bar;
    bar.pWnd = &wnd;
    const int cyBorder = g_globalUtils.CalcNcSize(&frame).cy;
    // With no border, 20 + cyBorder would equal 20 and the first case would prove nothing.
    ASSERT_GT(cyBorder, 0);
    struct Case {
        const char* pszName;
        BOOL bCovering;
        int nStripBottom;   // of the background drawn into (0, 0, 100, 20)
        int nBorderBelow;   // the pane border's extent below the separator
    };
    // With a border of 8, for example, the strip would end at 28 in the first case and at 20 in
    // the second.
    const Case cases[] = {
        {"inside the frame's border", FALSE, 20 + cyBorder, 5},
        {"over the frame's bottom border", TRUE, 20, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        s_pCovering = c.bCovering ? &wnd : nullptr;
        // The canvas is 60 high for a bar of 20, so a strip that reaches below the bar is caught
        // whole and not clipped.
        DibCanvas canvas(100, 60, kBack);
        m_look7.OnFillBarBackground(&canvas.DC(), bar.Bar(), CRect(0, 0, 100, 20), CRect(0, 0, 100, 20));
        EXPECT_EQ(c.nStripBottom, looks_test::ChangedArea(canvas, kBack, CRect(0, 0, 100, 60)).bottom);

        // The pane border is expected one pixel wider on both sides, 19 to 27, and 5 pixels
        // higher, from 5. Its bottom is 45 in the first case and 42 in the second.
        const CRect rectSep(20, 10, 26, 40);
        DibCanvas drawn(60, 50, kBack), expected(60, 50, kBack);
        m_look7.OnDrawSeparator(&drawn.DC(), bar.Bar(), rectSep, TRUE);
        m_look7.m_StatusBarPaneBorder.DrawAligned(&expected.DC(), CRect(19, 5, 27, 40 + c.nBorderBelow), 0,
                                                  ImageAlignHorzRight, ImageAlignVertStretch);
        EXPECT_TRUE(look2007_test::SameContent(drawn, expected));
        EXPECT_GT(drawn.CountNot(kBack, 0), 0);
    }
    // Cleared before the window goes, then the child is destroyed ahead of its frame, and last the
    // earlier table is put back in place of the local one.
    s_pCovering = nullptr;
    wnd.DestroyWindow();
    frame.DestroyWindow();
    zara::SetLookRibbonTable(pSaved);
}

// A status bar's strip reaches under the frame border it sits on: the
// border of its parent, else of the designated top-level frame (an
// in-place server's), else of its own top-level frame.
TEST_F(Look2007Bars, StatusBarStripTakesItsBorderFromParentThenDesignatedThenTopLevelFrame)
{
    // Lets a case name the designated top-level frame. A null m_pFrame, the starting value, means
    // that no frame is designated and the look has to find one itself.
    class DesignatedFrameServices : public CZaraWorkspaceServices {
    public:
        CFrameWnd* GetTopLevelFrameOverride() override { return m_pFrame; }
        CFrameWnd* m_pFrame = nullptr;
    };
    DesignatedFrameServices services;
    CZaraWorkspaceServices* pSaved = &CZaraWorkspace::GetServices();
    // Made before the services are changed. It runs ahead of the destruction of the local services
    // object, which was declared earlier, so the workspace is not left pointing at it.
    ScopedRestore restoreServices([pSaved] { CZaraWorkspace::SetServices(pSaved); });
    CZaraWorkspace::SetServices(&services);

    CFrameWnd* pTop = new CFrameWnd;  // the frames delete themselves with their windows
    ASSERT_TRUE(pTop->Create(nullptr, L"Top", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    // A popup with a thin border: its non-client size has to differ from that of the overlapped
    // frame, so that the strip shows which of the two was used.
    CFrameWnd* pBordered = new CFrameWnd;
    ASSERT_TRUE(pBordered->Create(nullptr, L"Bordered", WS_POPUP | WS_BORDER, CRect(0, 0, 300, 200)));
    // Gives a border of zero, which tells "a designated frame without a border" from "no
    // designated frame".
    CFrameWnd* pBorderless = new CFrameWnd;
    ASSERT_TRUE(pBorderless->Create(nullptr, L"Borderless", WS_POPUP, CRect(0, 0, 300, 200)));
    // Made last and therefore run first: the frames are destroyed while the test's services are
    // still registered. DestroyWindow also frees the objects, so the pointers are not to be used
    // after it.
    ScopedRestore destroyFrames([pTop, pBordered, pBorderless] {
        pBorderless->DestroyWindow();
        pBordered->DestroyWindow();
        pTop->DestroyWindow();
    });
    const CSize sizeTop = g_globalUtils.CalcNcSize(pTop);
    const CSize sizeBordered = g_globalUtils.CalcNcSize(pBordered);
    // These checks keep the three possible sources apart: top-level frame, bordered frame and
    // borderless frame have different sizes, so the strip's reach names the one that was taken.
    ASSERT_GT(sizeBordered.cy, 0);
    ASSERT_NE(sizeTop, sizeBordered);
    ASSERT_EQ(CSize(0, 0), g_globalUtils.CalcNcSize(pBorderless));

    struct Case {
        const char* pszName;
        DWORD dwParentBorder;     // of the bar's parent, a child of the top-level frame
        CFrameWnd* pDesignated;
        CSize sizeBorder;         // the strip's reach beyond the bar
    };
    // The second and third rows show that a designated frame outranks the top-level one even with
    // no border of its own. The last shows that the parent's border outranks both.
    const Case cases[] = {
        {"borderless parent, no designated frame", 0, nullptr, sizeTop},
        {"borderless parent, bordered designated frame", 0, pBordered, sizeBordered},
        {"borderless parent, borderless designated frame", 0, pBorderless, CSize(0, 0)},
        {"bordered parent, borderless designated frame", WS_BORDER, pBorderless, sizeBordered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CWnd parent;
        // The parent is made anew in each pass because its border style changes with the case; it
        // hangs below pTop, which is the fallback frame.
        ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_CHILD | c.dwParentBorder, CRect(0, 0, 200, 100), pTop, 1));
        // A bordered parent has to measure the same as the bordered popup, since that row expects
        // sizeBordered; a borderless one has to measure zero.
        ASSERT_EQ(c.dwParentBorder != 0 ? c.sizeBorder : CSize(0, 0), g_globalUtils.CalcNcSize(&parent));
        StandInWnd wnd("CZaraStatusBar");
        ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 100, 20), &parent, 0));
        TestBar bar;
        bar.pWnd = &wnd;
        services.m_pFrame = c.pDesignated;
        DibCanvas canvas(140, 60, kBack);
        // The bar starts at x = 20 on a canvas 140 wide, which leaves room on both sides for the
        // strip to reach out.
        m_look7.OnFillBarBackground(&canvas.DC(), bar.Bar(), CRect(20, 0, 120, 20), CRect(20, 0, 120, 20));
        const CRect rectDrawn = looks_test::ChangedArea(canvas, kBack, CRect(0, 0, 140, 60));
        const CSize& b = c.sizeBorder;
        // The strip grows to the left, to the right and downwards, but not upwards. A border of 1
        // all round would give (19, 0, 121, 21).
        EXPECT_EQ(CRect(20 - b.cx, 0, 120 + b.cx, 20 + b.cy), rectDrawn);
        // Reset before the windows are destroyed, child first, so that no frame stays designated
        // between passes.
        services.m_pFrame = nullptr;
        wnd.DestroyWindow();
        parent.DestroyWindow();
    }
}

// ---- toolbar buttons

TEST_F(Look2007Bars, ToolbarButtonImageFollowsCheckedDisabledPressedAndState)
{
    // One row per combination of flags, with the expected image for each of the three button
    // states.
    struct Case {
        BOOL bChecked, bDisabled, bPressedBit;
        int nImage[3];  // states normal, pressed, highlighted
    };
    // Disabled comes first: image 0 if checked, else nothing. The pressed bit then gives 2 in any
    // state. A checked button has 3 or 4 when pressed or highlighted, and a plain one has just the
    // highlight image 1. A value of -1 means that nothing is drawn.
    const Case cases[] = {
        {FALSE, FALSE, FALSE, {-1, -1, 1}}, {FALSE, FALSE, TRUE, {2, 2, 2}}, {TRUE, FALSE, FALSE, {-1, 3, 4}},
        {TRUE, FALSE, TRUE, {2, 2, 2}},     {TRUE, TRUE, FALSE, {0, 0, 0}},  {FALSE, TRUE, FALSE, {-1, -1, -1}},
    };
    const CRect rect(0, 0, 30, 24);
    for (const Case& c : cases) {
        for (int nState = 0; nState < 3; nState++) {
            SCOPED_TRACE(testing::Message() << "checked " << c.bChecked << " disabled " << c.bDisabled << " pressed "
                                            << c.bPressedBit << " state " << nState);
            // The choice is tested on its own first and then through the drawing below, so a
            // failure shows whether the index or the drawing is wrong.
            EXPECT_EQ(c.nImage[nState],
                      CZaraVisualManager2007::GetToolbarButtonImage(c.bChecked, c.bDisabled, c.bPressedBit, nState));

            // And the button shows that image of TB_BTN.
            const UINT nStyle = (c.bChecked ? TBBS_CHECKED : 0) | (c.bDisabled ? TBBS_DISABLED : 0) |
                                (c.bPressedBit ? TBBS_PRESSED : 0);
            StandInWnd wnd("CZaraToolBar");
            // The same three flags are now given as toolbar style bits, which is how the look
            // reads them from a button.
            TestButton button("CZaraToolbarButton", nStyle);
            button.m_pParentWnd = &wnd;
            DibCanvas drawn(30, 24, kBack);
            m_look7.OnFillButtonInterior(&drawn.DC(), button.Button(), rect,
                                         (CZaraVisualManager::ButtonState)nState);
            // A negative index has to leave the canvas untouched, not draw image 0.
            if (c.nImage[nState] < 0)
                EXPECT_EQ(0, drawn.CountNot(kBack, 0));
            else
                EXPECT_TRUE(DrawnAs(drawn, m_look7.m_ctrlToolBarBtn, rect, c.nImage[nState]));
        }
    }
}

// The button class is the same in all cases; the parent bar's class decides whether the menu bar's
// image or the menu item's is used.
TEST_F(Look2007Bars, MenuButtonsUseTheMenuImages)
{
    struct Case {
        LPCSTR lpszBar;
        UINT nStyle;
        BOOL bDropped;
        int nState;
        // Names the expected image set through a member pointer, which is also compared below to
        // choose the rectangle.
        CZaraControlRenderer CZaraVisualManager2007::*pRenderer;
        int nImage;  // -1: nothing drawn
    };
    using VM = CZaraVisualManager2007;
    // A dropped menu-bar button shows nothing here, because it has no popup to reach into; the
    // test with a linked popup is further down.
    const Case cases[] = {
        {"CZaraMenuBar", 0, FALSE, 2, &VM::m_ctrlMenuBarBtn, 0},
        {"CZaraMenuBar", 0, TRUE, 0, &VM::m_ctrlMenuBarBtn, -1},
        {"CZaraPopupMenuBar", 0, FALSE, 2, &VM::m_ctrlMenuItemBack, -2},  // the highlight, checked below
        {"CZaraPopupMenuBar", TBBS_CHECKED, FALSE, 0, &VM::m_ctrlMenuItemBack, 0},
        {"CZaraPopupMenuBar", TBBS_CHECKED | TBBS_DISABLED, FALSE, 0, &VM::m_ctrlMenuItemBack, 1},
        {"CZaraPopupMenuBar", 0, FALSE, 0, &VM::m_ctrlMenuItemBack, -1},
    };
    const CRect rect(0, 0, 40, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lpszBar << " style " << c.nStyle << " state " << c.nState);
        StandInWnd wnd(c.lpszBar);
        TestButton button("CZaraToolbarMenuButton", c.nStyle);
        button.m_pParentWnd = &wnd;
        button.m_bDroppedDown = c.bDropped;
        // Two rows higher than the button: the checked item's back reaches one row below it, and a
        // row beyond that shows if it went further.
        DibCanvas drawn(40, 22, kBack);
        m_look7.OnFillButtonInterior(&drawn.DC(), button.Button(), rect, (CZaraVisualManager::ButtonState)c.nState);
        // The marks -1 and -2 stand for nothing drawn and for the first highlight image. The
        // checked back is expected one pixel lower than the button, to 21 instead of 20; the menu
        // bar's image keeps to the rectangle.
        if (c.nImage == -1)
            EXPECT_EQ(0, drawn.CountNot(kBack, 0));
        else if (c.nImage == -2)
            EXPECT_TRUE(DrawnAs(drawn, m_look7.m_ctrlMenuHighlighted[0], rect, 0));
        else if (c.pRenderer == &VM::m_ctrlMenuItemBack)
            EXPECT_TRUE(DrawnAs(drawn, m_look7.*c.pRenderer, CRect(0, 0, 40, 21), c.nImage));
        else
            EXPECT_TRUE(DrawnAs(drawn, m_look7.*c.pRenderer, rect, c.nImage));
    }
}

namespace {

// A stand-in popup menu: a window below the button's place and the links
// the toolbars table gives for it.
struct StandInPopup {
    // The window is created but not shown, while the links say that the menu is open, so no window
    // appears on the screen during the test.
    StandInPopup()
    {
        wnd.Attach(::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 100, 100, 100, 100, nullptr,
                                     nullptr, nullptr, nullptr));
        links.pWnd = &wnd;
        links.nDropDirection = 1;
        links.bShown = TRUE;
    }
    // Detached first: the CWnd member would otherwise still hold the handle in its own destructor,
    // after the window was destroyed here.
    ~StandInPopup() { ::DestroyWindow(wnd.Detach()); }
    // The address of this record serves as the menu's identity. The test's table entries turn it
    // back into a StandInPopup; no method of CZaraPopupMenu may be called on it.
    CZaraPopupMenu* Menu() { return reinterpret_cast<CZaraPopupMenu*>(this); }

    CWnd wnd;
    zara::LookPopupMenu links;
};

// The menu button the toolbars library makes of a toolbar button: a
// different address, as a class with a second base would give.
TestButton* s_pMenuFace = nullptr;

}  // namespace

// A dropped-down menu-bar button reaches four pixels into its menu; the
// look reaches the menu button through the toolbars library, not by
// taking the toolbar button's address for it.
// The line between a menu button and its drop-down part: down the part's
// left edge on a horizontal bar (the part sits beside the button), across
// its top on a vertical one; two pixels short of each end, in the menu item
// border colour.
TEST_F(Look2007Bars, MenuButtonSplitLineRunsAcrossTheBar)
{
    // The square is 16 on a side. Two pixels off both ends leave 12, so the line runs from 6 up
    // to, but not including, 18.
    const CRect rect(4, 4, 20, 20);
    struct Case {
        BOOL bHorizontal;
        CPoint ptFrom, ptTo;  // LineTo's end excluded
    };
    const Case cases[] = {
        {TRUE, CPoint(4, 6), CPoint(4, 18)},
        {FALSE, CPoint(6, 4), CPoint(18, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bHorizontal ? "horizontal bar" : "vertical bar");
        // The caller's orientation counts, not what the button says of itself.
        TestButton button("CZaraToolbarMenuButton");
        // Set to the opposite of the argument, so a look that asked the button would draw the line
        // along the wrong edge.
        button.m_bHorizontal = !c.bHorizontal;
        DibCanvas drawn(24, 24, kBack);
        m_look7.OnDrawMenuButtonBorder(&drawn.DC(), button.MenuButton(), rect, CZaraVisualManager::BtnStateHighlighted,
                                       c.bHorizontal);
        DibCanvas expected(24, 24, kBack);
        CPen pen(PS_SOLID, 1, m_look7.m_clrMenuItemBorder);
        // The old pen goes back after the line, because a pen must not be destroyed while it is
        // selected into the canvas.
        CPen* pOld = expected.DC().SelectObject(&pen);
        expected.DC().MoveTo(c.ptFrom);
        expected.DC().LineTo(c.ptTo);
        expected.DC().SelectObject(pOld);
        // Checks the expected drawing itself: 12 pixels, the length worked out from the rectangle.
        EXPECT_EQ(12, expected.CountNot(kBack, 0));
        EXPECT_TRUE(SameContent(drawn, expected));
    }
}

// Two buttons are set up. The one drawn has no popup, and the one that the library answers with
// has. Had the look used the drawn button's own address, it would find no menu and stop at row 20.
TEST_F(Look2007Bars, ADroppedMenuBarButtonReachesItsMenuThroughTheToolbarsLibrary)
{
    StandInPopup popup;
    TestButton face("CZaraToolbarMenuButton");
    // The popup is linked to this button alone, which the look can reach only through
    // pfnAsMenuButton.
    face.m_pPopup = popup.Menu();
    s_pMenuFace = &face;
    // A copy of the table in use, so the entries not replaced here keep working.
    zara::LookToolbarsTable table = zara::LookToolbars();
    // Ignores the button it is asked about and gives the other one, as a conversion that changes
    // the address would.
    table.pfnAsMenuButton = [](CZaraToolbarButton*) { return s_pMenuFace->MenuButton(); };
    table.pfnMenuButtonPopup = [](CZaraToolbarMenuButton* p) { return reinterpret_cast<TestButton*>(p)->m_pPopup; };
    // Copies the popup's links out and answers FALSE without a popup, leaving the caller's record
    // as it was.
    table.pfnGetPopupMenu = [](CZaraPopupMenu* p, zara::LookPopupMenu& menu) -> BOOL {
        if (p == nullptr)
            return FALSE;
        menu = reinterpret_cast<StandInPopup*>(p)->links;
        return TRUE;
    };
    look_test::SwappedTable<zara::LookToolbarsTable, zara::SetLookToolbarsTable, zara::LookToolbars> swapped(table);

    StandInWnd wnd("CZaraMenuBar");
    TestButton button("CZaraToolbarMenuButton");  // its own popup link is empty
    button.m_pParentWnd = &wnd;
    button.m_bDroppedDown = TRUE;
    // The canvas is 30 high for a button of 20, so the part that reaches below the button can be
    // seen.
    DibCanvas drawn(40, 30, kBack);
    m_look7.OnFillButtonInterior(&drawn.DC(), button.Button(), CRect(0, 0, 40, 20),
                                 CZaraVisualManager::BtnStatePressed);
    // Four pixels past the button: 20 + 4 = 24, in the dropped image, number 1.
    EXPECT_TRUE(DrawnAs(drawn, m_look7.m_ctrlMenuBarBtn, CRect(0, 0, 40, 24), 1));
    // The button it points to ends with this test.
    s_pMenuFace = nullptr;
}

// A dropped-down menu button casts a shadow beside its open menu unless the
// menu opens aligned to the button's right edge or its window lays out right
// to left; the button's own mark for placing its menu and the menu's opener
// flag do not matter.
TEST_F(Look2007Bars, ADroppedButtonsShadowFollowsItsMenusAlignment)
{
    // Starts from the table in use and replaces just the three answers the shadow depends on.
    zara::LookToolbarsTable table = zara::LookToolbars();
    table.pfnIsMenuShadows = [] { return TRUE; };
    table.pfnMenuButtonPopup = [](CZaraToolbarMenuButton* p) { return reinterpret_cast<TestButton*>(p)->m_pPopup; };
    table.pfnGetPopupMenu = [](CZaraPopupMenu* p, zara::LookPopupMenu& menu) -> BOOL {
        if (p == nullptr)
            return FALSE;
        menu = reinterpret_cast<StandInPopup*>(p)->links;
        return TRUE;
    };
    look_test::SwappedTable<zara::LookToolbarsTable, zara::SetLookToolbarsTable, zara::LookToolbars> swapped(table);
    // The second switch for the shadow: the table allows menu shadows in general, and this one
    // asks for them on dropped buttons.
    m_look7.m_bShadowDroppedDownButton = TRUE;

    // Four flags that could bear on the side of the shadow. The rows set them one at a time, so
    // each row shows the effect of a single flag.
    struct Case {
        const char* pszName;
        BOOL bRightAlign;
        BOOL bButtonPlacesPopup;
        BOOL bOpenerRTL;
        BOOL bLayoutRTL;
        bool bShadow;
    };
    // Right alignment and a right-to-left window suppress the shadow. The placing mark and the
    // opener's flag must leave it as in the first row.
    const Case cases[] = {
        {"menu below the button", FALSE, FALSE, FALSE, FALSE, true},
        {"menu aligned to the button's right edge", TRUE, FALSE, FALSE, FALSE, false},
        {"button that places its menu itself", FALSE, TRUE, FALSE, FALSE, true},
        {"menu window laid out right to left", FALSE, FALSE, FALSE, TRUE, false},
        {"menu flagged right to left in a left-to-right window", FALSE, FALSE, TRUE, FALSE, true},
    };
    StandInWnd wnd("CZaraToolBar");
    const CRect rect(10, 10, 50, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Made anew in each pass, so that flags from the case before cannot remain set.
        StandInPopup popup;
        popup.links.bRightAlign = c.bRightAlign;
        popup.links.bButtonPlacesPopup = c.bButtonPlacesPopup;
        popup.links.bRTL = c.bOpenerRTL;
        popup.links.bLayoutRTL = c.bLayoutRTL;
        TestButton button("CZaraToolbarMenuButton");
        button.m_pParentWnd = &wnd;
        button.m_bDroppedDown = TRUE;
        // Here the button drawn is linked to its popup directly, unlike in the test before.
        button.m_pPopup = popup.Menu();
        DibCanvas drawn(70, 50, kBack);
        m_look7.OnDrawButtonBorder(&drawn.DC(), button.Button(), rect, CZaraVisualManager::BtnStateHighlighted);
        // Where no shadow is due, this canvas stays blank, so the call has to draw nothing at all
        // in those cases.
        DibCanvas expected(70, 50, kBack);
        if (c.bShadow) {
            // A copy, because ExtendMenuButtonRect changes the rectangle it is given. The shadow
            // belongs to the lengthened button and not to the original rectangle.
            CRect rectShadow = rect;
            m_look7.ExtendMenuButtonRect(button.MenuButton(), rectShadow);
            // Takes its depth and base colour from the look, so the expected shadow follows the
            // style; the final TRUE asks for it on the right-hand side.
            CZaraDrawManager(expected.DC()).DrawShadow(rectShadow, m_look7.m_nMenuShadowDepth, 100, 75, nullptr,
                                                       nullptr, m_look7.m_clrMenuShadowBase, TRUE);
            EXPECT_NE(0, expected.CountNot(kBack, 0));
        }
        EXPECT_TRUE(SameContent(drawn, expected));
    }
}

TEST_F(Look2007Bars, ButtonTextColoursFollowBarAndState)
{
    using VM = CZaraVisualManager2007;
    // Customize mode and editability are part of the case because they can overrule the disabled
    // style bit.
    struct Case {
        LPCSTR lpszBar;
        UINT nStyle;
        int nState;
        BOOL bCustomize, bEditable;
        COLORREF VM::*pclr;
    };
    // In customize mode a disabled menu-bar button takes the normal text colour, even when
    // highlighted, while a toolbar button that cannot be edited takes the disabled one although
    // its style is clear.
    const Case cases[] = {
        {"CZaraMenuBar", 0, 0, FALSE, TRUE, &VM::m_clrMenuBarBtnText},
        {"CZaraMenuBar", 0, 2, FALSE, TRUE, &VM::m_clrMenuBarBtnTextHighlighted},
        {"CZaraMenuBar", TBBS_DISABLED, 2, FALSE, TRUE, &VM::m_clrMenuBarBtnTextDisabled},
        {"CZaraMenuBar", TBBS_DISABLED, 2, TRUE, TRUE, &VM::m_clrMenuBarBtnText},
        {"CZaraToolBar", 0, 1, FALSE, TRUE, &VM::m_clrToolBarBtnTextHighlighted},
        {"CZaraToolBar", 0, 0, TRUE, FALSE, &VM::m_clrToolBarBtnTextDisabled},
        {"CZaraToolBar", 0, 0, FALSE, TRUE, &VM::m_clrToolBarBtnText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lpszBar << " style " << c.nStyle << " state " << c.nState);
        // A switch shared by the tests, set in every pass so that no case takes over the value of
        // the one before.
        looks_test::TestSwitches::bCustomizeMode = c.bCustomize;
        StandInWnd wnd(c.lpszBar);
        TestButton button("CZaraToolbarButton", c.nStyle);
        button.m_pParentWnd = &wnd;
        button.m_bEditable = c.bEditable;
        EXPECT_EQ(m_look7.*c.pclr,
                  m_look7.GetToolbarButtonTextColor(button.Button(), (CZaraVisualManager::ButtonState)c.nState));
    }
}

// ---- combo, edit and status bar

TEST_F(Look2007Bars, ComboAndEditBordersTakeTheirStateColours)
{
    using VM = CZaraVisualManager2007;
    struct Case {
        BOOL bEdit, bDisabled, bDropped, bHighlighted;
        COLORREF VM::*pclr;
    };
    // Disabled outranks dropped, and dropped outranks highlighted; the rows with several flags set
    // show this order. An edit box has no dropped state.
    const Case cases[] = {
        {FALSE, FALSE, FALSE, FALSE, &VM::m_clrComboBorder},
        {FALSE, FALSE, FALSE, TRUE, &VM::m_clrComboBorderHighlighted},
        {FALSE, FALSE, TRUE, TRUE, &VM::m_clrComboBorderPressed},
        {FALSE, TRUE, TRUE, TRUE, &VM::m_clrComboBorderDisabled},
        {TRUE, FALSE, FALSE, FALSE, &VM::m_clrEditBorder},
        {TRUE, FALSE, FALSE, TRUE, &VM::m_clrEditBorderHighlighted},
        {TRUE, TRUE, FALSE, TRUE, &VM::m_clrEditBorderDisabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bEdit << c.bDisabled << c.bDropped << c.bHighlighted);
        DibCanvas canvas(40, 20, kBack);
        if (c.bEdit)
            m_look7.OnDrawEditBorder(&canvas.DC(), CRect(0, 0, 40, 20), c.bDisabled, c.bHighlighted, nullptr);
        else
            m_look7.OnDrawComboBorder(&canvas.DC(), CRect(0, 0, 40, 20), c.bDisabled, c.bDropped, c.bHighlighted,
                                      nullptr);
        // A one-pixel frame one pixel in.
        EXPECT_EQ(kBack, canvas.Pixel(0, 0));
        // The frame is one pixel in from a 40 by 20 rectangle, so its corners are at (1, 1) and
        // (38, 18). The last check shows that the inside is left unfilled.
        EXPECT_EQ(m_look7.*c.pclr, canvas.Pixel(1, 1));
        EXPECT_EQ(m_look7.*c.pclr, canvas.Pixel(38, 18));
        EXPECT_EQ(kBack, canvas.Pixel(20, 10));
    }
}

TEST_F(Look2007Bars, ComboDropButtonWithoutImageIsAGradientInItsStateColours)
{
    // The shipped styles define no COMBO/BUTTON/IMAGE: the colour path.
    ASSERT_FALSE(m_look7.m_ctrlComboBoxBtn.IsValid());
    // Called before anything here draws a glyph, since both the button and the comparison canvas
    // use the arrow.
    looks_test::PrepareGlyphs();
    using VM = CZaraVisualManager2007;
    struct Case {
        BOOL bDisabled, bDropped, bHighlighted;
        // Index into the border, start and finish colour arrays of the combo button.
        int n;
    };
    const Case cases[] = {{FALSE, FALSE, FALSE, VM::BtnNormal},
                          {FALSE, FALSE, TRUE, VM::BtnHighlighted},
                          {FALSE, TRUE, TRUE, VM::BtnPressed}};
    const VM::ButtonColors& colors = m_look7.m_clrComboBtn;
    const CRect rect(4, 4, 20, 44);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        DibCanvas canvas(30, 50, kBack);
        m_look7.OnDrawComboDropButton(&canvas.DC(), rect, c.bDisabled, c.bDropped, c.bHighlighted, nullptr);
        // The border one pixel above, the finish colour at the top, the
        // start colour at the bottom; the arrow in the middle.
        EXPECT_EQ(colors.m_clrBorder[c.n], canvas.Pixel(6, 3));
        EXPECT_TRUE(DibCanvas::Near(colors.m_clrFinish[c.n], canvas.Pixel(6, 4), 3));
        EXPECT_TRUE(DibCanvas::Near(colors.m_clrStart[c.n], canvas.Pixel(6, 43), 3));
        EXPECT_EQ(kBack, canvas.Pixel(3, 20));
        // The arrow over the button less its bottom 2 pixels.
        DibCanvas arrow(30, 50, kBack);
        // Drawn alone on a blank canvas to learn which pixels the glyph covers; its area stops 2
        // pixels above the button's bottom, at 42.
        MenuGlyphSet::Draw(&arrow.DC(), 0, CRect(4, 4, 20, 42), MenuGlyphSet::StateBlack);
        // Where the glyph has ink, the button is darker than its gradient.
        int nArrow = 0, nInked = 0;
        // For each pixel the glyph covers, the button is compared with column 6 of the same row,
        // which holds the bare gradient at that height. It counts as inked if its green value is
        // more than 20 lower.
        for (int y = 0; y < 50; y++)
            for (int x = 0; x < 30; x++)
                if (arrow.Pixel(x, y) != kBack) {
                    nArrow++;
                    nInked += GetGValue(canvas.Pixel(x, y)) + 20 < GetGValue(canvas.Pixel(6, y)) ? 1 : 0;
                }
        EXPECT_GT(nArrow, 0);
        // More than half is enough, because a glyph's pixels need not all be fully dark.
        EXPECT_GT(nInked * 2, nArrow);
    }
}

namespace {
// Stands for the toolbar combo button a ribbon edit marks; never read.
int s_ribbonEditStandIn;
// The table entry below compares this address with the button it is asked about.
CZaraToolbarComboBoxButton* RibbonEditStandIn()
{
    return reinterpret_cast<CZaraToolbarComboBoxButton*>(&s_ribbonEditStandIn);
}
}  // namespace

TEST_F(Look2007Bars, ARibbonEditsDropButtonTakesTheRibbonEditButtonImages)
{
    // The shipped style gives the ribbon edit's button images, the combo
    // box's none: a ribbon edit drawn in the combo's set shows gradients.
    ASSERT_TRUE(m_look7.m_ctrlRibbonComboBoxBtn.IsValid());
    ASSERT_FALSE(m_look7.m_ctrlComboBoxBtn.IsValid());
    looks_test::PrepareGlyphs();
    // Copies the table in use and replaces the ribbon edit question, so that one particular
    // pointer is recognised as a ribbon edit and others, null included, are not.
    zara::LookToolbarsTable table = zara::LookToolbars();
    table.pfnIsComboButtonRibbonEdit = [](CZaraToolbarComboBoxButton* p) -> BOOL { return p == RibbonEditStandIn(); };
    table.pfnIsComboButtonFlat = nullptr;
    look_test::SwappedTable<zara::LookToolbarsTable, zara::SetLookToolbarsTable, zara::LookToolbars> swapped(table);
    struct Case {
        BOOL bDisabled, bDropped, bHighlighted;
        UINT nImage;
    };
    // The images follow normal, highlighted, dropped and disabled. A button both dropped and
    // highlighted takes the dropped image.
    const Case cases[] = {
        {FALSE, FALSE, FALSE, 0}, {FALSE, FALSE, TRUE, 1}, {FALSE, TRUE, TRUE, 2}, {TRUE, FALSE, FALSE, 3}};
    const CRect rect(4, 4, 20, 44);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nImage);
        // Three canvases per state: the ribbon edit, a plain combo box in the same state, and the
        // expected ribbon drawing.
        DibCanvas drawn(30, 50, kBack), plain(30, 50, kBack), expected(30, 50, kBack);
        m_look7.OnDrawComboDropButton(&drawn.DC(), rect, c.bDisabled, c.bDropped, c.bHighlighted,
                                      RibbonEditStandIn());
        m_look7.OnDrawComboDropButton(&plain.DC(), rect, c.bDisabled, c.bDropped, c.bHighlighted, nullptr);
        // The image over the rectangle grown by a pixel up, right and down,
        // then the arrow over the rectangle less its bottom 2 pixels.
        m_look7.m_ctrlRibbonComboBoxBtn.Draw(&expected.DC(), CRect(4, 3, 21, 45), c.nImage);
        // Drawn after the image, since the arrow lies on top of it; a disabled button takes the
        // grey arrow.
        MenuGlyphSet::Draw(&expected.DC(), 0, CRect(4, 4, 20, 42),
                           c.bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack);
        EXPECT_TRUE(SameContent(drawn, expected));
        EXPECT_FALSE(SameContent(plain, expected)) << "a combo box keeps its own set";
    }
}

// The same pane is drawn with and without SBPS_NOBORDERS, so the style bit alone makes the
// difference.
TEST_F(Look2007Bars, StatusPaneBorderIsLeftOutForPanesWithoutBorders)
{
    ASSERT_GT(m_look7.m_StatusBarPaneBorder.GetCount(), 0);
    for (UINT nStyle : {0u, (UINT)SBPS_NOBORDERS}) {
        SCOPED_TRACE(nStyle);
        DibCanvas canvas(40, 20, kBack);
        // The pane ends at 30 on a canvas 40 wide, so a border drawn past the pane's edge is not
        // clipped.
        m_look7.OnDrawStatusBarPaneBorder(&canvas.DC(), nullptr, CRect(0, 0, 30, 20), 0, nStyle);
        // The border image against the pane's right edge, moved one pixel on.
        const CRect rectInk = looks_test::ChangedArea(canvas, kBack, CRect(0, 0, 40, 20));
        // The changed area is 2 pixels wide. Against the right edge that would be 28 to 30, and
        // one pixel on makes it 29 to 31.
        if (nStyle == 0)
            EXPECT_EQ(CRect(29, 0, 31, 20), rectInk);
        else
            EXPECT_TRUE(rectInk.IsRectEmpty());
    }
}

TEST_F(Look2007Bars, CaptionBarBackgroundIsAGradientOfItsOwnColour)
{
    // A grey of 100 makes the percentages easy to read in the checks below.
    looks_test::TestSwitches::captionBar.clrBackground = RGB(100, 100, 100);
    DibCanvas canvas(50, 40, kBack);
    m_look7.OnFillCaptionBarBackground(&canvas.DC(), nullptr, CRect(0, 0, 50, 40));
    // The corners belong to the edge, which is darker than the bar's colour: 80 for 100.
    EXPECT_EQ(RGB(80, 80, 80), canvas.Pixel(0, 0));
    EXPECT_EQ(RGB(80, 80, 80), canvas.Pixel(49, 39));
    // The fill runs from about 150 at the top to 100 at the bottom. Over 40 rows that is 1.25 per
    // row, so a row or two away from the ends stays within the tolerance of 4.
    EXPECT_TRUE(DibCanvas::Near(RGB(100, 100, 100), canvas.Pixel(25, 38), 4));
    EXPECT_TRUE(DibCanvas::Near(RGB(150, 150, 150), canvas.Pixel(25, 1), 4));
}

// ---- frame title and non-client answers

TEST_F(Look2007Bars, FrameTitleSplitsIntoApplicationAndDocumentParts)
{
    // The input is the whole caption, the frame's own title and the flag that tells which of the
    // two parts comes first.
    struct Case {
        LPCWSTR lpszText, lpszFrameTitle;
        BOOL bPrefix;
        LPCWSTR lpszApp, lpszDoc;
    };
    // With the flag set, the document comes first and the application part is cut from the end;
    // otherwise it is cut from the front. The " - " goes with the application part. Without a
    // frame title the whole text is the document; if the title does not occur in the text, it
    // becomes the application part and the document is empty.
    const Case cases[] = {
        {L"Report - Ardmoor", L"Ardmoor", TRUE, L" - Ardmoor", L"Report"},
        {L"Ardmoor - Report", L"Ardmoor", FALSE, L"Ardmoor - ", L"Report"},
        {L"Report - Ardmoor", L"", TRUE, L"", L"Report - Ardmoor"},
        {L"Report", L"Ardmoor", TRUE, L"Ardmoor", L""},
        {L"Ard", L"Ardmoor", FALSE, L"Ardmoor", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lpszText << " | " << c.lpszFrameTitle);
        CString strApp, strDoc;
        CZaraVisualManager2007::SplitFrameTitle(c.lpszText, c.lpszFrameTitle, c.bPrefix, strApp, strDoc);
        EXPECT_STREQ(c.lpszApp, strApp);
        EXPECT_STREQ(c.lpszDoc, strDoc);
    }
}

TEST_F(Look2007Bars, NonClientAnswersComeFromTheStyle)
{
    CWnd wnd;
    // No window has been created yet, so the look has to say no without a handle.
    EXPECT_FALSE(m_look7.IsOwnerDrawNcArea(&wnd));
    ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"", WS_POPUP | WS_CAPTION, CRect(0, 0, 100, 80), nullptr, 0));
    // The answer depends on the machine: the look draws the frame itself unless desktop
    // composition is on and the look supports a composed caption. The expected value is therefore
    // worked out here.
    EXPECT_EQ(!g_globalData.IsDwmCompositionEnabled() || !m_look7.IsDwmCaptionSupported(),
              m_look7.IsOwnerDrawNcArea(&wnd));
    wnd.DestroyWindow();

    // The function has two results: the brush it returns and the line colour it writes through the
    // pointer.
    COLORREF clrLine = 0;
    EXPECT_EQ(&m_look7.m_brDlgButtonsArea, m_look7.GetDlgButtonsAreaBrush(nullptr, &clrLine));
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, clrLine);

    EXPECT_EQ(m_look7.m_clrCaptionBarText, m_look7.GetCaptionBarTextColor(nullptr));
    // The same call must now give the message text colour, so the look has to ask the bar each
    // time for its kind.
    looks_test::TestSwitches::captionBar.bMessageBar = TRUE;
    EXPECT_EQ(m_look7.m_clrCaptionBarTextMessage, m_look7.GetCaptionBarTextColor(nullptr));
}

// ---- no style loaded: the 2003 look

TEST_F(Look2007Bars, WithoutAStyleEveryBarAndButtonPartIsThe2003Looks)
{
    // The arrow and menu glyphs have to be ready, since several of the parts below draw them.
    looks_test::PrepareGlyphs();
    StandInWnd wndMenuBar("CZaraMenuBar"), wndPopup("CZaraPopupMenuBar"), wndToolBar("CZaraToolBar");
    TestBar menuBar, popupBar, toolBar;
    menuBar.pWnd = &wndMenuBar;
    menuBar.dwStyle = CBRS_ALIGN_TOP;
    popupBar.pWnd = &wndPopup;
    // A popup bar with an image column, so that its separator and column are part of the
    // comparison too.
    popupBar.nGutter = 20;
    toolBar.pWnd = &wndToolBar;
    TestButton button("CZaraToolbarButton", TBBS_CHECKED);
    button.m_pParentWnd = &wndToolBar;
    TestButton menuButton("CZaraToolbarMenuButton");
    menuButton.m_pParentWnd = &wndMenuBar;

    // Set in from the canvas edge, so that drawing outside the rectangle can show up as a
    // difference.
    const CRect rect(2, 2, 58, 28);
    // Each entry takes the look as a reference to the 2003 class. The same call can thus run on
    // either look, and the virtual functions decide which code draws.
    const Parts parts = {
        {"menu bar", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnFillBarBackground(p, menuBar.Bar(), rect, rect); }},
        {"popup bar", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnFillBarBackground(p, popupBar.Bar(), rect, rect); }},
        {"gripper", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawBarGripper(p, rect, FALSE, toolBar.Bar()); }},
        {"separator", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawSeparator(p, toolBar.Bar(), rect, TRUE); }},
        {"highlight", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnFillHighlightedArea(p, rect, &vm.m_brHighlight, nullptr); }},
        {"button", [&](CZaraVisualManager2003& vm, CDC* p) {
             vm.OnFillButtonInterior(p, button.Button(), rect, CZaraVisualManager::BtnStateHighlighted);
         }},
        {"menu button", [&](CZaraVisualManager2003& vm, CDC* p) {
             vm.OnFillButtonInterior(p, menuButton.Button(), rect, CZaraVisualManager::BtnStateHighlighted);
         }},
        {"combo", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawComboBorder(p, rect, FALSE, FALSE, TRUE, nullptr); }},
        {"drop button", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawComboDropButton(p, rect, FALSE, FALSE, TRUE, nullptr); }},
        {"edit", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawEditBorder(p, rect, FALSE, TRUE, nullptr); }},
        {"pane", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawStatusBarPaneBorder(p, nullptr, rect, 0, 0); }},
        {"caption bar", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnFillCaptionBarBackground(p, nullptr, rect); }},
        {"spin", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnFillSpinButton(p, nullptr, rect, FALSE); }},
        {"menu border", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawMenuBorder(p, nullptr, rect); }},
        {"tear-off", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawTearOffCaption(p, rect, TRUE); }},
        {"resize bar", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawMenuResizeBar(p, rect, 1); }},
        {"scroll", [&](CZaraVisualManager2003& vm, CDC* p) { vm.OnDrawMenuScrollButton(p, rect, TRUE, TRUE, FALSE); }},
        {"show all", [&](CZaraVisualManager2003& vm, CDC* p) {
             vm.OnDrawShowAllMenuItems(p, rect, CZaraVisualManager::BtnStateHighlighted);
         }},
        {"floating", [&](CZaraVisualManager2003& vm, CDC* p) {
             vm.OnDrawFloatingToolbarBorder(p, nullptr, rect, CRect(3, 3, 3, 3));
         }},
    };
    // A module without the style: the look reloads its colours and stays
    // without a style.
    {
        // A separate 2003 look to compare with; it ends with this block.
        CZaraVisualManager2003 base(TRUE);
        UnloadStyle(base);
        ExpectSamePixels(parts, base);
        // Started with different values, so the comparison fails if the calls leave them unset.
        COLORREF clrLine = 0, clrBaseLine = 1;
        LOGBRUSH lb = {}, lbBase = {};
        // The two looks own different brush objects, so the brushes are compared by the colour in
        // their LOGBRUSH and not by address.
        m_look7.GetDlgButtonsAreaBrush(nullptr, &clrLine)->GetLogBrush(&lb);
        base.GetDlgButtonsAreaBrush(nullptr, &clrBaseLine)->GetLogBrush(&lbBase);
        EXPECT_EQ(lbBase.lbColor, lb.lbColor);
        EXPECT_EQ(clrBaseLine, clrLine);
        EXPECT_EQ(base.GetToolbarButtonTextColor(button.Button(), CZaraVisualManager::BtnStateRegular),
                  m_look7.GetToolbarButtonTextColor(button.Button(), CZaraVisualManager::BtnStateRegular));
        // Without a style the look must report that it has not painted the frame, so the default
        // painting goes ahead.
        EXPECT_FALSE(m_look7.OnNcPaint(nullptr, CObList(), CRect()));
    }
}

// ---- popup menus

namespace {

// Popup menus as the toolbars table links them: each record names the
// button it was opened from and that button's parent menu.
struct TestMenu {
    // Null for an outermost menu. Following these links upwards from a submenu ends at the menu
    // whose opener decides the border.
    CZaraPopupMenu* pParent = nullptr;
    CZaraToolbarMenuButton* pButton = nullptr;
    // Gives the record's own address as the menu; the table entry below turns it back. It must not
    // be used as a real popup menu object.
    CZaraPopupMenu* Menu() { return reinterpret_cast<CZaraPopupMenu*>(this); }
};

}  // namespace

TEST_F(Look2007Bars, MenuBorderFollowsTheOwnerOfTheOutermostMenu)
{
    zara::LookToolbarsTable table = zara::LookToolbars();
    // Hands out the two links the look needs to climb from a submenu to its outermost menu; the
    // other fields stay as the caller set them.
    table.pfnGetPopupMenu = [](CZaraPopupMenu* p, zara::LookPopupMenu& menu) -> BOOL {
        const TestMenu* pMenu = reinterpret_cast<const TestMenu*>(p);
        menu.pParentPopup = pMenu->pParent;
        menu.pParentButton = pMenu->pButton;
        return TRUE;
    };
    // Remembered because the table registered next is a local of this test.
    const zara::LookToolbarsTable* pSaved = &zara::LookToolbars();
    zara::SetLookToolbarsTable(&table);

    StandInWnd wndMenuBar("CZaraMenuBar"), wndPopupBar("CZaraPopupMenuBar");
    TestButton menuBarButton("CZaraToolbarMenuButton"), itemButton("CZaraToolbarMenuButton");
    // The two buttons differ in their parent window: one sits on the menu bar, the other in a
    // popup menu. That is how a menu's origin is recognised.
    menuBarButton.m_pParentWnd = &wndMenuBar;
    itemButton.m_pParentWnd = &wndPopupBar;
    // Two chains of two: a context menu that no button opened and a menu opened from the menu bar,
    // each with a submenu. Both submenus share one item button, so they differ in their parent
    // alone.
    TestMenu context, fromMenuBar, submenuOfContext, submenuOfMenuBar;
    fromMenuBar.pButton = menuBarButton.MenuButton();
    submenuOfContext.pButton = itemButton.MenuButton();
    submenuOfContext.pParent = context.Menu();
    submenuOfMenuBar.pButton = itemButton.MenuButton();
    submenuOfMenuBar.pParent = fromMenuBar.Menu();

    struct Case {
        const char* pszName;
        TestMenu* pMenu;
        bool bStyleBorder;
    };
    // A look that judged by the direct opener would treat the two submenus alike; the second and
    // fourth rows must differ.
    const Case cases[] = {
        {"context menu", &context, true},
        {"submenu of a context menu", &submenuOfContext, true},
        {"menu of the menu bar", &fromMenuBar, false},
        {"its submenu", &submenuOfMenuBar, false},
    };
    const CRect rect(0, 0, 60, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        DibCanvas drawn(60, 40, kBack);
        m_look7.OnDrawMenuBorder(&drawn.DC(), c.pMenu->Menu(), rect);
        DibCanvas expected(60, 40, kBack);
        // A menu that starts from the menu bar gets the 2003 border. The call names that class so
        // as to bypass the 2007 look's own version.
        if (c.bStyleBorder)
            m_look7.m_ctrlPopupBorder.DrawFrame(&expected.DC(), rect, 0);
        else
            m_look7.CZaraVisualManager2003::OnDrawMenuBorder(&expected.DC(), c.pMenu->Menu(), rect);
        EXPECT_NE(0, expected.CountNot(kBack, 0));
        EXPECT_TRUE(SameContent(drawn, expected));
    }
    // Puts the earlier table back before the local one goes out of scope.
    zara::SetLookToolbarsTable(pSaved);
}

TEST_F(Look2007Bars, MenuItemsTakeTheirImagesByState)
{
    // The scroll buttons at the end of this test draw a menu glyph, which has to be ready by then.
    looks_test::PrepareGlyphs();
    const CRect rect(0, 0, 40, 22);
    // A disabled highlighted item shows the disabled highlight.
    for (UINT nStyle : {0u, (UINT)TBBS_DISABLED}) {
        SCOPED_TRACE(nStyle);
        TestButton button("CZaraToolbarMenuButton", nStyle);
        DibCanvas drawn(40, 22, kBack);
        COLORREF clrText = 0;
        m_look7.OnHighlightMenuItem(&drawn.DC(), button.MenuButton(), rect, clrText);
        // The highlight images are kept in two sets: index 0 for an enabled item and 1 for a
        // disabled one.
        EXPECT_TRUE(DrawnAs(drawn, m_look7.m_ctrlMenuHighlighted[nStyle != 0 ? 1 : 0], rect, 0));

        // A disabled check mark is the strip's second row.
        DibCanvas check(40, 22, kBack);
        m_look7.OnDrawMenuCheck(&check.DC(), button.MenuButton(), rect, FALSE, FALSE);
        DibCanvas expected(40, 22, kBack);
        // The size of one cell. The disabled mark is cut out of the strip by starting one cell
        // height further down.
        const CSize size = m_look7.m_MenuItemMarkerC.GetImageSize();
        m_look7.m_MenuItemMarkerC.DrawAligned(&expected.DC(), rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter,
                                              CRect(CPoint(0, nStyle != 0 ? size.cy : 0), size));
        EXPECT_NE(0, expected.CountNot(kBack, 0));
        EXPECT_TRUE(SameContent(check, expected));
    }

    // Scroll buttons: the top one's image and glyph 7, by highlight.
    for (BOOL bHighlighted : {FALSE, TRUE}) {
        SCOPED_TRACE(bHighlighted);
        DibCanvas drawn(40, 22, kBack);
        // The given rectangle starts at row 1, but the image and the glyph are expected from row
        // 0: the look extends the button upwards by one pixel.
        m_look7.OnDrawMenuScrollButton(&drawn.DC(), CRect(0, 1, 40, 22), FALSE, bHighlighted, FALSE);
        DibCanvas expected(40, 22, kBack);
        m_look7.m_ctrlMenuScrollBtn[0].Draw(&expected.DC(), rect, bHighlighted ? 1 : 0);
        MenuGlyphSet::Draw(&expected.DC(), 7, rect, 0);
        EXPECT_TRUE(SameContent(drawn, expected));
    }
}

TEST_F(Look2007Bars, MenuBarMdiButtonsShowBackAndGlyphRowByState)
{
    // Two separate results: which back image lies behind the glyph, and which row of the glyph
    // strip is used. A back of -1 means none.
    struct Case {
        UINT nStyle;
        BOOL bHighlight;
        int nBack, nRow;
    };
    // Pressed takes back image 1 and a plain highlight 0. A disabled button shows no back even
    // when highlighted, and its glyph comes from row 3.
    const Case cases[] = {
        {TBBS_PRESSED, TRUE, 1, 0},
        {0, TRUE, 0, 0},
        {0, FALSE, -1, 0},
        {TBBS_DISABLED, TRUE, -1, 3},
    };
    const CRect rect(0, 0, 24, 22);
    // A reference, so the glyphs are drawn from the look's own loaded strip.
    CZaraToolBarImages& glyphs = m_look7.m_SysBtnClose[0];
    const CSize size = glyphs.GetImageSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nStyle << " " << c.bHighlight);
        DibCanvas drawn(24, 22, kBack);
        m_look7.OnDrawMenuSystemButton(&drawn.DC(), rect, SC_CLOSE, c.nStyle, c.bHighlight);
        DibCanvas expected(24, 22, kBack);
        if (c.nBack >= 0)
            m_look7.m_ctrlRibbonBtn[0].Draw(&expected.DC(), rect, c.nBack);
        // Cuts one row out of the strip: row 3 begins at three times the height of a glyph.
        glyphs.DrawAligned(&expected.DC(), rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter,
                           CRect(CPoint(0, c.nRow * size.cy), size));
        EXPECT_TRUE(SameContent(drawn, expected));
    }
}

TEST_F(Look2007Bars, MenuAnswersComeFromTheStyle)
{
    // The two calls show that a disabled item keeps the disabled colour even though the second
    // flag is set.
    EXPECT_EQ(m_look7.m_clrMenuText, m_look7.GetMenuItemTextColor(nullptr, TRUE, FALSE));
    EXPECT_EQ(m_look7.m_clrMenuTextDisabled, m_look7.GetMenuItemTextColor(nullptr, FALSE, TRUE));
    EXPECT_EQ(m_look7.m_clrMenuTextHighlighted, m_look7.GetHighlightedMenuItemTextColor(nullptr));
    EXPECT_EQ(CSize(m_look7.m_MenuItemPin.GetImageSize()), m_look7.GetPinSize(TRUE));
    // From here on the look has no style, so the answers below must be those of the 2003 look or
    // fixed ones.
    m_look7.CleanStyle();
    // These two hold whatever the style.
    EXPECT_TRUE(m_look7.IsHighlightWholeMenuItem());
    EXPECT_FALSE(m_look7.IsOwnerDrawMenuCheck());
    // A 2003 look made for the comparison, so the expected text colours need not be written out.
    CZaraVisualManager2003 base(TRUE);
    EXPECT_EQ(base.GetMenuItemTextColor(nullptr, TRUE, FALSE), m_look7.GetMenuItemTextColor(nullptr, TRUE, FALSE));
    EXPECT_EQ(base.GetHighlightedMenuItemTextColor(nullptr), m_look7.GetHighlightedMenuItemTextColor(nullptr));
}

// A pin shows the style's pinned or unpinned image, faded for a disabled
// item (the last flag its owners pass).
TEST_F(Look2007Bars, PinTakesTheStyleImageFadedWhenDisabled)
{
    // The cases use images 0 and 1, so the strip has to hold at least two.
    ASSERT_GT(m_look7.m_MenuItemPin.GetCount(), 1);
    const CSize size = m_look7.GetPinSize(TRUE);
    // Exactly as large as the image and 2 pixels in from the edge, with a border of 2 left on the
    // canvas all round.
    const CRect rect(2, 2, 2 + size.cx, 2 + size.cy);
    struct Case {
        BOOL bPinned, bDisabled;
        int nImage;
        BYTE alpha;
    };
    // Being pinned picks the image and being disabled picks the opacity; neither affects the
    // other. 100 out of 255 is about 39 percent.
    const Case cases[] = {
        {FALSE, FALSE, 0, 255},
        {TRUE, FALSE, 1, 255},
        {FALSE, TRUE, 0, 100},
        {TRUE, TRUE, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pinned " << c.bPinned << " disabled " << c.bDisabled);
        DibCanvas drawn(size.cx + 4, size.cy + 4, kBack);
        // The three flags between the pinned and the disabled one are held at FALSE, so these two
        // alone make the cases differ.
        m_look7.OnDrawPin(&drawn.DC(), rect, c.bPinned, FALSE, FALSE, FALSE, c.bDisabled);
        DibCanvas expected(size.cx + 4, size.cy + 4, kBack);
        m_look7.m_MenuItemPin.DrawAligned(&expected.DC(), rect, c.nImage, ImageAlignHorzCenter,
                                          ImageAlignVertCenter, CRect(0, 0, 0, 0), c.alpha);
        EXPECT_GT(expected.CountNot(kBack, 0), 0);
        EXPECT_TRUE(SameContent(drawn, expected));
    }
}

// ---- drop shadows

TEST_F(Look2007Bars, EveryLookDrawsShadowsThroughTheRendererWhereWindowsCanBeLayered)
{
    // Both flags belong to the whole program and help to decide how a shadow is drawn, so they are
    // saved and put back by the guard below.
    const BOOL bSavedLayered = g_globalData.m_bLayeredWindows;
    const BOOL bSavedWin9x = g_globalData.m_bIsWin9x;
    const ScopedRestore restoreGlobals([bSavedLayered, bSavedWin9x] {
        g_globalData.m_bLayeredWindows = bSavedLayered;
        g_globalData.m_bIsWin9x = bSavedWin9x;
    });
    g_globalData.m_bIsWin9x = FALSE;
    const CRect rect(10, 10, 40, 40);
    // Draws one black shadow on a white canvas with the given layered-window setting. Everything
    // else stays fixed, so two results differ only through that flag, the side or the look in
    // force.
    auto shadow = [&rect](BOOL bLayered, BOOL bRight = TRUE) {
        g_globalData.m_bLayeredWindows = bLayered;
        auto pCanvas = std::make_unique<DibCanvas>(60, 60, RGB(255, 255, 255));
        CZaraDrawManager(pCanvas->DC()).DrawShadow(rect, 5, 100, 75, nullptr, nullptr, RGB(0, 0, 0), bRight);
        return pCanvas;
    };
    // The draw manager's own shadow, with no renderer asked.
    const auto pPerPixel = shadow(FALSE);
    ASSERT_NE(0, pPerPixel->CountNot(RGB(255, 255, 255), 0));

    // Declared before the default look is changed, so the change is undone at the end even if one
    // of the ASSERTs stops the test.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2007));
    auto* pLook = DYNAMIC_DOWNCAST(CZaraVisualManager2007, CZaraVisualManager::GetInstance());
    ASSERT_NE(nullptr, pLook);
    // The first rendered shadow has to be taken with a style loaded, or the comparison after
    // CleanStyle would set two equal states against each other.
    ASSERT_TRUE(pLook->IsStyleActive());
    const auto pRendered = shadow(TRUE);
    // Shows that the layered case really took another path than the draw manager's own; the
    // comparisons below rest on this.
    EXPECT_FALSE(SameContent(*pPerPixel, *pRendered));
    // Below and right of the rectangle only.
    EXPECT_NE(RGB(255, 255, 255), pRendered->Pixel(42, 30));
    // The rectangle ends at 40 and the shadow is 5 deep, so 42 lies inside the shadow, while 5 is
    // outside the rectangle on the opposite side.
    EXPECT_NE(RGB(255, 255, 255), pRendered->Pixel(30, 42));
    EXPECT_EQ(RGB(255, 255, 255), pRendered->Pixel(5, 30));
    EXPECT_EQ(RGB(255, 255, 255), pRendered->Pixel(30, 5));

    // The same renderer's shadow without a style and under other looks.
    pLook->CleanStyle();
    // pLook is not used after this point, because the next line replaces the default look it was
    // obtained from.
    EXPECT_TRUE(SameContent(*pRendered, *shadow(TRUE)));
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2003));
    EXPECT_TRUE(SameContent(*pRendered, *shadow(TRUE)));
    // Also checked with no look class named, so the renderer cannot depend on the 2003 or the 2007
    // look being chosen.
    CZaraVisualManager::SetDefaultManager(nullptr);
    EXPECT_TRUE(SameContent(*pRendered, *shadow(TRUE)));

    // A shadow on the left is the draw manager's own, on the left.
    const auto pLeft = shadow(TRUE, FALSE);
    // For the left side the layered setting makes no difference: both calls must give the same
    // pixels.
    EXPECT_TRUE(SameContent(*shadow(FALSE, FALSE), *pLeft));
    // The rectangle starts at 10, so 7 lies in a 5-pixel shadow on its left, while 42 on the right
    // must stay white.
    EXPECT_NE(RGB(255, 255, 255), pLeft->Pixel(7, 30));
    EXPECT_EQ(RGB(255, 255, 255), pLeft->Pixel(42, 30));
}

// The status bar's back has an image for an active frame and one for an
// inactive frame, each filling the whole strip; the pane text reads on both.
TEST_F(Look2007Bars, StatusBarBackCoversItsStripForAnActiveAndAnInactiveFrame)
{
    const COLORREF clrText = m_look7.m_clrStatusBarText;
    // Image 0 and image 1 are the two frame states; each gets a fresh canvas, so one cannot cover
    // for gaps in the other.
    for (UINT nImage : {0u, 1u}) {
        SCOPED_TRACE(nImage);
        DibCanvas canvas(60, 22, kBack);
        m_look7.m_ctrlStatusBarBack.Draw(&canvas.DC(), CRect(0, 0, 60, 22), nImage);
        // All 60 * 22 = 1320 pixels must differ from the background, so even a single uncovered
        // one fails.
        EXPECT_EQ(60 * 22, canvas.CountNot(kBack, 0));
        const COLORREF clrBack = canvas.Pixel(30, 11);
        // The contrast is measured against the pixel in the middle of the strip. 4.5 to 1 is the
        // least that the WCAG ask for text of normal size.
        EXPECT_GE(ContrastRatio(clrText, clrBack), 4.5) << std::hex << clrBack;
    }
}
