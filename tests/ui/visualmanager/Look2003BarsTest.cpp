// The gradient look's bars, toolbars and menus, drawn into DIB sections:
// what it paints differently from the flat and default looks, and where it
// falls back to them.

#include "BarsToolbarsTestSupport.h"
#include "CZaraGlobalUtils.h"
#include "Look2003TestSupport.h"
#include "LookTestSupport.h"
#include "MenuGlyphSet.h"
#include "ScopedRestore.h"
#include "ZaraColorMath.h"
#include "ZaraLookFramesTable.h"

#include <CFrameWnd.h>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look2003_bars_test_unit {

using looks_test::StandInWnd;
using looks_test::TestBar;
using looks_test::TestButton;
using looks_test::TestSwitches;

namespace {

// Gradient bands land a few steps off their end colours.
bool Near(COLORREF a, COLORREF b, int nTolerance = 3)
{
    return DibCanvas::Near(a, b, nTolerance);
}

class Look2003Bars : public looks_test::LookTest {
protected:
    void SetUp() override
    {
        looks_test::LookTest::SetUp();
        looks_test::PrepareGlyphs();
        m_bVista = g_globalData.m_bIsVistaOrLater;
        g_globalData.m_bIsVistaOrLater = TRUE;
        m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNonStandard);
    }
    void TearDown() override
    {
        g_globalData.m_bIsVistaOrLater = m_bVista;
        looks_test::LookTest::TearDown();
    }
    void LowColour()
    {
        g_globalData.m_nBitsPerPixel = 8;
        m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNonStandard);
    }

    look_test::DistinctColors m_colors;
    CSchemeLook m_vm;
    BOOL m_bVista = FALSE;
};

}  // namespace

// Horizontal toolbars: dark at the bottom, light at the top with a flat top
// quarter; vertical ones from left to right with a flat left quarter.
TEST_F(Look2003Bars, ToolbarsGetAGradientWithAFlatQuarter)
{
    StandInWnd wnd("CZaraToolBar");
    TestBar bar;
    bar.pWnd = &wnd;
    const CRect rect(0, 0, 40, 40);

    bar.dwStyle = CBRS_ALIGN_TOP;
    DibCanvas horz(40, 40, kSentinel);
    m_vm.OnFillBarBackground(&horz.DC(), bar.Bar(), rect, rect, FALSE);
    EXPECT_TRUE(look_test::AllColor(horz, CRect(0, 0, 40, 10), m_vm.m_clrToolbarLight));
    EXPECT_TRUE(Near(m_vm.m_clrToolbarDark, horz.Pixel(20, 39)));
    EXPECT_NE(horz.Pixel(20, 39), horz.Pixel(20, 20));

    bar.dwStyle = CBRS_ALIGN_LEFT;
    DibCanvas vert(40, 40, kSentinel);
    m_vm.OnFillBarBackground(&vert.DC(), bar.Bar(), rect, rect, FALSE);
    EXPECT_TRUE(look_test::AllColor(vert, CRect(0, 0, 10, 40), m_vm.m_clrToolbarVertStart));
    EXPECT_TRUE(Near(m_vm.m_clrToolbarVertEnd, vert.Pixel(39, 20)));
}

// Dock bars and other bars continue one gradient across the desktop width,
// limited to the clip rectangle; bars in dialogs and low colour fall back.
TEST_F(Look2003Bars, OtherBarsShareOneDesktopWideGradient)
{
    StandInWnd wnd("CZaraDockBar");
    TestBar bar;
    bar.pWnd = &wnd;
    DibCanvas canvas(30, 20, kSentinel);
    m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), CRect(2, 2, 28, 18), CRect(5, 5, 15, 15), FALSE);
    EXPECT_EQ(CRect(5, 5, 15, 15), look_test::BoundsNot(canvas, kSentinel));
    // Over a few pixels of a desktop-wide gradient the colour hardly moves.
    EXPECT_TRUE(Near(m_vm.m_clrDockGradientStart, canvas.Pixel(5, 5), 2));
    EXPECT_TRUE(Near(m_vm.m_clrDockGradientStart, canvas.Pixel(14, 14), 4));

    bar.bInDialog = TRUE;
    canvas.Fill(kSentinel);
    m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), CRect(2, 2, 28, 18), CRect(5, 5, 15, 15), FALSE);
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.Pixel(10, 10));

    bar.bInDialog = FALSE;
    LowColour();
    canvas.Fill(kSentinel);
    m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), CRect(2, 2, 28, 18), CRect(5, 5, 15, 15), FALSE);
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(10, 10));
}

namespace {

// The frames' table of the fixture, with a recorded main frame of the
// test's choice; the fixture's table comes back at the end.
class RecordedFrameScope {
public:
    explicit RecordedFrameScope(CWnd* pFrame) : m_pSaved(&zara::LookFrames()), m_table(zara::LookFrames())
    {
        s_pFrame = pFrame;
        m_table.pfnRecordedTopLevelFrame = [] { return s_pFrame; };
        zara::SetLookFramesTable(&m_table);
    }
    ~RecordedFrameScope()
    {
        zara::SetLookFramesTable(m_pSaved);
        s_pFrame = nullptr;
    }
    RecordedFrameScope(const RecordedFrameScope&) = delete;
    RecordedFrameScope& operator=(const RecordedFrameScope&) = delete;

private:
    static inline CWnd* s_pFrame = nullptr;
    const zara::LookFramesTable* m_pSaved;
    zara::LookFramesTable m_table;
};

}  // namespace

// A dock bar at the right edge starts the desktop-wide gradient at the
// left edge of the designated main frame, when one is recorded, as a bar
// reaching that far to the left would.
TEST_F(Look2003Bars, ARightDockBarContinuesTheGradientFromTheRecordedMainFrame)
{
    m_vm.m_clrDockGradientStart = RGB(0, 0, 0);
    m_vm.m_clrDockGradientEnd = RGB(250, 250, 250);
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 600, 40, 100, 40, nullptr, nullptr));
    StandInWnd wnd("CZaraDockBar");
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 60, 20), &host, 1));
    CFrameWnd* pMain = new CFrameWnd;
    ASSERT_TRUE(pMain->Create(nullptr, L"main", WS_POPUP, CRect(100, 0, 300, 200)));
    TestBar bar;
    bar.pWnd = &wnd;
    bar.dwAlignment = CBRS_ALIGN_RIGHT;
    const CRect rect(0, 0, 60, 20);

    // The bar has no frame of its own: its fill starts at its left edge.
    DibCanvas own(60, 20, kSentinel);
    m_vm.OnFillBarBackground(&own.DC(), bar.Bar(), rect, rect, FALSE);
    EXPECT_TRUE(Near(m_vm.m_clrDockGradientStart, own.Pixel(0, 10), 2));

    // With a recorded main frame 500 pixels to its left it draws what a top
    // dock bar reaching there draws.
    DibCanvas recorded(60, 20, kSentinel);
    {
        RecordedFrameScope scope(pMain);
        m_vm.OnFillBarBackground(&recorded.DC(), bar.Bar(), rect, rect, FALSE);
    }
    DibCanvas expected(60, 20, kSentinel);
    bar.dwAlignment = CBRS_ALIGN_TOP;
    m_vm.OnFillBarBackground(&expected.DC(), bar.Bar(), CRect(-500, 0, 60, 20), rect, FALSE);
    EXPECT_FALSE(Near(m_vm.m_clrDockGradientStart, recorded.Pixel(0, 10), 20));
    for (int x : {0, 30, 59})
        EXPECT_EQ(expected.Pixel(x, 10), recorded.Pixel(x, 10)) << x;

    pMain->DestroyWindow();
    wnd.DestroyWindow();
    host.DestroyWindow();
}

// The rounded ends of a toolbar docked at the right show the dock bar's
// frame-wide gradient as the dock bar itself paints it at that place.
TEST_F(Look2003Bars, ARightDockedToolbarsEndsShowTheDockBarBehindThem)
{
    m_vm.m_clrDockGradientStart = RGB(0, 0, 0);
    m_vm.m_clrDockGradientEnd = RGB(250, 250, 250);
    // A narrow desktop: a step of the gradient every pixel or so.
    const ScopedValue<CRect> desktop(g_globalData.m_rectVirtualWorkArea, CRect(0, 0, 250, 600));
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 300, 40, 240, 120, nullptr, nullptr));
    StandInWnd dockWnd("CZaraDockBar");
    ASSERT_TRUE(dockWnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(40, 0, 240, 120), &host, 1));
    StandInWnd toolbarWnd("CZaraToolBar");
    ASSERT_TRUE(
        toolbarWnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(150, 10, 170, 70), &dockWnd, 2));
    CFrameWnd* pMain = new CFrameWnd;
    ASSERT_TRUE(pMain->Create(nullptr, L"main", WS_POPUP, CRect(250, 0, 600, 200)));
    RecordedFrameScope scope(pMain);

    TestBar dock;
    dock.pWnd = &dockWnd;
    dock.dwAlignment = CBRS_ALIGN_RIGHT;
    zara::LookToolbarShape shape;
    shape.bDocked = TRUE;
    shape.pDockBar = dock.Bar();
    TestBar toolbar;
    toolbar.pWnd = &toolbarWnd;
    toolbar.dwStyle = CBRS_ALIGN_RIGHT;
    toolbar.dwAlignment = CBRS_ALIGN_RIGHT;
    toolbar.pShape = &shape;

    DibCanvas dockCanvas(200, 120, kSentinel);
    m_vm.OnFillBarBackground(&dockCanvas.DC(), dock.Bar(), CRect(0, 0, 200, 120), CRect(0, 0, 200, 120), FALSE);
    DibCanvas toolbarCanvas(20, 60, kSentinel);
    m_vm.OnFillBarBackground(&toolbarCanvas.DC(), toolbar.Bar(), CRect(0, 0, 20, 60), CRect(0, 0, 0, 0), TRUE);
    for (const CPoint& pt : {CPoint(0, 0), CPoint(19, 0), CPoint(0, 59), CPoint(19, 59)})
        EXPECT_EQ(dockCanvas.Pixel(150 + pt.x, 10 + pt.y), toolbarCanvas.Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;

    pMain->DestroyWindow();
    toolbarWnd.DestroyWindow();
    dockWnd.DestroyWindow();
    host.DestroyWindow();
}

TEST_F(Look2003Bars, CaptionBarsAndPopupMenusHaveTheirOwnFills)
{
    StandInWnd caption("CZaraCaptionBar");
    TestBar bar;
    bar.pWnd = &caption;
    const CRect rect(0, 0, 30, 40);
    DibCanvas canvas(30, 40, kSentinel);
    m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), rect, CRect(), FALSE);
    EXPECT_TRUE(Near(m_vm.m_clrCaptionBarTop, canvas.Pixel(15, 0)));
    EXPECT_TRUE(Near(m_vm.m_clrCaptionBarBottom, canvas.Pixel(15, 39)));

    TestSwitches::captionBar.clrBackground = RGB(100, 60, 20);
    m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), rect, CRect(), FALSE);
    EXPECT_TRUE(Near(RGB(150, 90, 30), canvas.Pixel(15, 0)));
    EXPECT_TRUE(Near(RGB(100, 60, 20), canvas.Pixel(15, 39)));

    StandInWnd menu("CZaraPopupMenuBar");
    bar.pWnd = &menu;
    bar.nGutter = 20;
    canvas.Fill(kSentinel);
    m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), rect, rect, FALSE);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(20, 0, 30, 40), m_vm.m_clrMenuBackground));
    EXPECT_EQ(m_vm.m_clrMenuBackground, canvas.Pixel(3, 0));  // the gutter leaves a pixel at the top
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(0, 1, 7, 39), m_vm.m_clrToolbarLight));
    EXPECT_TRUE(Near(m_vm.m_clrToolbarDark, canvas.Pixel(19, 20)));
}

TEST_F(Look2003Bars, BarsHaveNoBorderOutsideDialogsAndLowColour)
{
    TestBar bar;
    StandInWnd wnd;
    bar.pWnd = &wnd;
    bar.dwStyle = CBRS_BORDER_ANY;
    DibCanvas canvas(20, 20, kSentinel);
    CRect rect(2, 2, 18, 18);
    m_vm.OnDrawBarBorder(&canvas.DC(), bar.Bar(), rect);
    EXPECT_EQ(CRect(2, 2, 18, 18), rect);
    EXPECT_TRUE(look_test::BoundsNot(canvas, kSentinel).IsRectEmpty());

    bar.bInDialog = TRUE;
    m_vm.OnDrawBarBorder(&canvas.DC(), bar.Bar(), rect);
    EXPECT_EQ(CRect(3, 3, 17, 17), rect);
    EXPECT_FALSE(look_test::BoundsNot(canvas, kSentinel).IsRectEmpty());
}

// A 22-pixel gripper holds four dots, 4 pixels apart, centred, in its
// right 4 pixels; each with a light companion below and right of it.
TEST_F(Look2003Bars, GripperIsARowOfDotsWithLightCompanions)
{
    DibCanvas canvas(10, 22, kSentinel);
    m_vm.OnDrawBarGripper(&canvas.DC(), CRect(0, 0, 10, 22), TRUE, nullptr);
    for (int i = 0; i < 4; ++i) {
        const int y = 3 + 4 * i;
        SCOPED_TRACE(y);
        EXPECT_TRUE(look_test::AllColor(canvas, CRect(6, y, 8, y + 2), m_vm.m_clrGripper));
        EXPECT_EQ(g_globalData.m_clrBtnHilite, canvas.Pixel(8, y + 2));
        EXPECT_EQ(g_globalData.m_clrBtnHilite, canvas.Pixel(7, y + 2));
    }
    EXPECT_EQ(16, look_test::CountColor(canvas, CRect(0, 0, 10, 22), m_vm.m_clrGripper));
    EXPECT_EQ(CRect(6, 3, 9, 18), look_test::BoundsNot(canvas, kSentinel));

    m_vm.m_bGripperLightDots = FALSE;
    canvas.Fill(kSentinel);
    m_vm.OnDrawBarGripper(&canvas.DC(), CRect(0, 0, 10, 22), TRUE, nullptr);
    EXPECT_EQ(0, look_test::CountColor(canvas, CRect(0, 0, 10, 22), g_globalData.m_clrBtnHilite));

    // A vertical bar's dots run along a band through the middle.
    DibCanvas vert(22, 10, kSentinel);
    m_vm.OnDrawBarGripper(&vert.DC(), CRect(0, 0, 22, 10), FALSE, nullptr);
    EXPECT_EQ(CRect(3, 4, 17, 6), look_test::BoundsNot(vert, kSentinel));  // light dots are off
    EXPECT_TRUE(look_test::AllColor(vert, CRect(15, 4, 17, 6), m_vm.m_clrGripper));
}

// Toolbar separators are a dark and a light line, shortened by a fifth at
// each end; other bars keep the flat look's separator.
TEST_F(Look2003Bars, ToolbarSeparatorsAreTwoShortenedLines)
{
    StandInWnd toolbar("CZaraToolBar");
    TestBar bar;
    bar.pWnd = &toolbar;
    DibCanvas canvas(10, 20, kSentinel);
    m_vm.OnDrawSeparator(&canvas.DC(), bar.Bar(), CRect(0, 0, 10, 20), TRUE);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(4, 4, 5, 15), g_globalData.m_clrBarShadow));
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(5, 5, 6, 16), g_globalData.m_clrBarHilite));
    EXPECT_EQ(CRect(4, 4, 6, 16), look_test::BoundsNot(canvas, kSentinel));

    StandInWnd other("CZaraStatusBar");
    bar.pWnd = &other;
    DibCanvas reference(10, 20, kSentinel);
    m_vm.CZaraVisualManagerXP::OnDrawSeparator(&reference.DC(), bar.Bar(), CRect(0, 0, 10, 20), TRUE);
    ASSERT_NE(CRect(), look_test::BoundsNot(reference, kSentinel));
    canvas.Fill(kSentinel);
    m_vm.OnDrawSeparator(&canvas.DC(), bar.Bar(), CRect(0, 0, 10, 20), TRUE);
    EXPECT_EQ(0, look_test::CountDifferent(reference, canvas));
}

TEST_F(Look2003Bars, ComboDropButtonAndBorderByState)
{
    const CRect rect(0, 0, 14, 18);
    DibCanvas canvas(14, 18, kSentinel);
    // Highlighted: the highlight fill with a line down the left edge.
    m_vm.OnDrawComboDropButton(&canvas.DC(), rect, FALSE, FALSE, TRUE, nullptr);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(0, 0, 1, 18), m_vm.m_clrMenuItemBorder));
    EXPECT_EQ(m_vm.m_clrHighlight, canvas.Pixel(2, 1));
    EXPECT_EQ(m_vm.m_clrHighlight, canvas.Pixel(13, 17));
    // Normal: the toolbar gradient framed in the window colour.
    canvas.Fill(kSentinel);
    m_vm.OnDrawComboDropButton(&canvas.DC(), rect, FALSE, FALSE, FALSE, nullptr);
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, g_globalData.m_clrWindow, g_globalData.m_clrWindow));
    EXPECT_TRUE(Near(m_vm.m_clrToolbarLight, canvas.Pixel(2, 1), 6));
    // Disabled: button face.
    canvas.Fill(kSentinel);
    m_vm.OnDrawComboDropButton(&canvas.DC(), rect, TRUE, FALSE, FALSE, nullptr);
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.Pixel(1, 1));

    // The border: nothing in the normal state, else a frame one pixel in.
    canvas.Fill(kSentinel);
    m_vm.OnDrawComboBorder(&canvas.DC(), rect, FALSE, FALSE, FALSE, nullptr);
    EXPECT_TRUE(look_test::BoundsNot(canvas, kSentinel).IsRectEmpty());
    const struct {
        BOOL bDisabled, bDropped;
        COLORREF clr;
    } cases[] = {{TRUE, FALSE, g_globalData.m_clrBtnShadow}, {FALSE, TRUE, m_vm.m_clrMenuItemBorder}};
    for (const auto& c : cases) {
        canvas.Fill(kSentinel);
        m_vm.OnDrawComboBorder(&canvas.DC(), rect, c.bDisabled, c.bDropped, FALSE, nullptr);
        EXPECT_TRUE(look_test::IsFrame(canvas, CRect(1, 1, 13, 17), c.clr, c.clr));
        EXPECT_EQ(CRect(1, 1, 13, 17), look_test::BoundsNot(canvas, kSentinel));
    }
}

// In a scheme, hot toolbar buttons get the hot gradient and menu items the
// solid menu highlight; a dropped-down menu button the toolbar colours.
TEST_F(Look2003Bars, HighlightedAreasInASchemeAreGradients)
{
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    const CRect rect(0, 0, 16, 32);
    DibCanvas canvas(16, 32, kSentinel);

    TestButton button;
    m_vm.OnFillHighlightedArea(&canvas.DC(), rect, &m_vm.m_brHighlight, button.Button());
    EXPECT_TRUE(Near(m_vm.m_clrHotBottom, canvas.Pixel(8, 31)));
    EXPECT_TRUE(Near(m_vm.m_clrHotTop, canvas.Pixel(8, 0)));

    StandInWnd menu("CZaraPopupMenuBar");
    TestButton item("CZaraToolbarMenuButton");
    item.m_pParentWnd = &menu;
    canvas.Fill(kSentinel);
    m_vm.OnFillHighlightedArea(&canvas.DC(), rect, &m_vm.m_brHighlight, item.Button());
    EXPECT_TRUE(look_test::AllColor(canvas, rect, m_vm.m_clrMenuItemHighlight));

    TestButton dropped("CZaraToolbarMenuButton");
    dropped.m_bDroppedDown = TRUE;
    canvas.Fill(kSentinel);
    m_vm.OnFillHighlightedArea(&canvas.DC(), rect, &m_vm.m_brHighlight, dropped.Button());
    EXPECT_TRUE(Near(ScaleColorPercent(m_vm.m_clrToolbarDark, 101), canvas.Pixel(8, 31)));
    EXPECT_TRUE(Near(ScaleColorPercent(m_vm.m_clrToolbarLight, 110), canvas.Pixel(8, 0)));

    // A button in a vertical bar runs the gradient from left to right.
    button.m_bHorizontal = FALSE;
    DibCanvas wide(64, 16, kSentinel);
    m_vm.OnFillHighlightedArea(&wide.DC(), CRect(0, 0, 64, 16), &m_vm.m_brHighlightDn, button.Button());
    EXPECT_TRUE(Near(m_vm.m_clrPressedBottom, wide.Pixel(0, 8)));
    EXPECT_TRUE(Near(m_vm.m_clrPressedTop, wide.Pixel(63, 8)));
}

TEST_F(Look2003Bars, HighlightedAreasWithoutASchemeAreSolid)
{
    const CRect rect(2, 2, 12, 12);
    DibCanvas canvas(14, 14, kSentinel);
    TestButton button;
    m_vm.OnFillHighlightedArea(&canvas.DC(), rect, &m_vm.m_brHighlightDn, button.Button());
    EXPECT_TRUE(look_test::AllColor(canvas, rect, m_vm.m_clrHighlightDn));
    EXPECT_EQ(rect, look_test::BoundsNot(canvas, kSentinel));
}

TEST_F(Look2003Bars, TabButtonsAreaPicksAReadableTextColour)
{
    DibCanvas canvas(40, 20, kSentinel);
    const CRect rect(0, 0, 40, 20);
    const COLORREF clrText = m_vm.OnDrawTabButtonsArea(&canvas.DC(), rect, TRUE);
    const COLORREF clrFill = m_vm.m_clrHighlight;
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, m_vm.m_clrMenuItemBorder, m_vm.m_clrMenuItemBorder));
    EXPECT_EQ(clrFill, canvas.Pixel(20, 10));
    const BOOL bDark = GetRValue(clrFill) < 101 || GetGValue(clrFill) < 101 || GetBValue(clrFill) < 101;
    EXPECT_EQ(bDark ? RGB(255, 255, 255) : RGB(0, 0, 0), clrText);

    m_vm.m_clrMenuItemHighlight = RGB(20, 200, 200);  // one channel below 101
    EXPECT_EQ(RGB(255, 255, 255), m_vm.OnDrawTabButtonsArea(&canvas.DC(), rect, TRUE));
    EXPECT_EQ(RGB(20, 200, 200), canvas.Pixel(20, 10));

    canvas.Fill(kSentinel);
    EXPECT_EQ(g_globalData.m_clrBarText, m_vm.OnDrawTabButtonsArea(&canvas.DC(), rect, FALSE));
    EXPECT_EQ(m_vm.m_clrMenuBackground, canvas.Pixel(39, 10));
    EXPECT_TRUE(Near(m_vm.m_clrToolbarLight, canvas.Pixel(0, 10), 4));
    EXPECT_NE(m_vm.m_clrMenuBackground, canvas.Pixel(2, 10));  // the image column
}

// The cap: a slanted inner edge, light at the top and dark at the bottom
// (hot colours when highlighted), the chevron only with hidden buttons.
TEST_F(Look2003Bars, CustomizeCapHasASlantedEdgeAndItsGlyphs)
{
    const CRect rect(0, 0, 14, 30);
    DibCanvas canvas(14, 30, kSentinel);
    m_vm.OnDrawCustomizeButton(&canvas.DC(), rect, TRUE, CZaraVisualManager::BtnStateRegular, FALSE, FALSE);
    EXPECT_EQ(kSentinel, canvas.Pixel(0, 15));  // left of the slant
    EXPECT_TRUE(Near(m_vm.m_clrCustomizeLight, canvas.Pixel(10, 0), 6));
    EXPECT_TRUE(Near(m_vm.m_clrCustomizeDark, canvas.Pixel(10, 29), 6));
    const std::set<COLORREF> plain = look_test::ColorsIn(canvas, CRect(4, 2, 14, 28));

    canvas.Fill(kSentinel);
    m_vm.OnDrawCustomizeButton(&canvas.DC(), rect, TRUE, CZaraVisualManager::BtnStateHighlighted, TRUE, FALSE);
    EXPECT_TRUE(Near(m_vm.m_clrHotTop, canvas.Pixel(10, 0), 6));
    EXPECT_TRUE(Near(m_vm.m_clrHotBottom, canvas.Pixel(10, 29), 6));
    // The chevron sits in the bottom square: black glyph pixels there only.
    const int nSquare = MenuGlyphSet::GetSize().cy + 2 * m_vm.GetCustomizeButtonOffset();
    EXPECT_GT(look_test::CountColor(canvas, CRect(0, 28 - nSquare, 14, 28), RGB(0, 0, 0)), 0);
    EXPECT_EQ(0, look_test::CountColor(canvas, CRect(0, 0, 14, 28 - nSquare), RGB(0, 0, 0)));
    EXPECT_EQ(0u, plain.count(RGB(0, 0, 0)));
}

namespace {

// The bounds of the black (glyph) pixels of a canvas; empty when none.
CRect BlackBounds(const DibCanvas& canvas)
{
    CRect rect(0, 0, 0, 0);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) == RGB(0, 0, 0)) {
                const CRect rectPixel(x, y, x + 1, y + 1);
                rect.UnionRect(rect, rectPixel);
            }
    return rect;
}

// The cap drawn with a chevron, the toolbars' large-icons option given.
CRect ChevronBounds(CZaraVisualManager2003& look, BOOL bLarge)
{
    zara::LookToolbarsTable table = zara::LookToolbars();
    table.pfnIsLargeIcons = bLarge ? +[]() -> BOOL { return TRUE; } : +[]() -> BOOL { return FALSE; };
    look_test::SwappedTable<zara::LookToolbarsTable, zara::SetLookToolbarsTable, zara::LookToolbars> swapped(table);
    DibCanvas canvas(30, 60, RGB(1, 254, 3));
    look.OnDrawCustomizeButton(&canvas.DC(), CRect(0, 0, 30, 60), TRUE, CZaraVisualManager::BtnStateRegular, TRUE,
                               FALSE);
    return BlackBounds(canvas);
}

}  // namespace

// With large icons the cap's chevron is drawn at twice its size, in a
// square twice as high at the cap's far end, as on the customize button the
// toolbar lays out.
TEST_F(Look2003Bars, LargeIconsDoubleTheCapsChevron)
{
    const CRect rectSmall = ChevronBounds(m_vm, FALSE);
    const CRect rectLarge = ChevronBounds(m_vm, TRUE);
    ASSERT_FALSE(rectSmall.IsRectEmpty());
    ASSERT_FALSE(rectLarge.IsRectEmpty());
    EXPECT_GE(rectLarge.Width(), 2 * rectSmall.Width() - 1);
    EXPECT_GE(rectLarge.Height(), 2 * rectSmall.Height() - 1);
    // The doubled square still ends at the cap's inner bottom edge.
    const int nSquare = 2 * MenuGlyphSet::GetSize().cy + 2 * m_vm.GetCustomizeButtonOffset();
    EXPECT_GE(rectLarge.top, 58 - nSquare);
    EXPECT_LE(rectLarge.bottom, 58);
}

TEST_F(Look2003Bars, QueriesOfTheBarsFamily)
{
    EXPECT_EQ(m_vm.m_clrToolbarDisabled, m_vm.GetToolbarDisabledColor());
    EXPECT_EQ(DpiScaleValue(1), m_vm.GetCustomizeButtonOffset());
    CZaraVisualManager plain(TRUE);
    EXPECT_EQ(plain.GetShowAllMenuItemsButtonHeight(nullptr, CSize()) + 4,
              m_vm.GetShowAllMenuItemsButtonHeight(nullptr, CSize()));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), m_vm.GetMenuBackgroundColor());

    StandInWnd toolbar("CZaraToolBar");
    StandInWnd menuBar("CZaraMenuBar");
    EXPECT_TRUE(m_vm.IsToolbarRoundShape(reinterpret_cast<CZaraToolBar*>(static_cast<CObject*>(&toolbar))));
    EXPECT_FALSE(m_vm.IsToolbarRoundShape(reinterpret_cast<CZaraToolBar*>(static_cast<CObject*>(&menuBar))));

    // The framed area: the light toolbar colour in the menu border.
    DibCanvas canvas(20, 20, kSentinel);
    m_vm.OnFillFramedArea(&canvas.DC(), CRect(2, 2, 18, 18));
    EXPECT_TRUE(look_test::IsFrame(canvas, CRect(2, 2, 18, 18), m_vm.m_clrMenuBorder, m_vm.m_clrMenuBorder));
    EXPECT_EQ(m_vm.m_clrToolbarLight, canvas.Pixel(10, 10));
}

namespace {

// Far-apart toolbar colours, so that each part shows whose it is.
void DistinctToolbarColours(CSchemeLook& vm)
{
    vm.m_clrToolbarDark = RGB(40, 80, 160);
    vm.m_clrToolbarLight = RGB(180, 200, 230);
    vm.m_clrCustomizeDark = RGB(120, 20, 20);
    vm.m_clrCustomizeLight = RGB(240, 160, 160);
    vm.m_clrToolbarEdge = RGB(10, 100, 10);
    vm.m_penToolbarEdge.DeleteObject();
    vm.m_penToolbarEdge.CreatePen(PS_SOLID, 1, vm.m_clrToolbarEdge);
}

}  // namespace

// A docked toolbar's frame has rounded ends (the dock bar shows at the
// corners), a dark edge along its bottom that stops at the customize cap,
// and the cap at its end, whose offset from the button is handed back.
TEST_F(Look2003Bars, ADockedToolbarHasRoundedEndsAnEdgeAndTheCap)
{
    DistinctToolbarColours(m_vm);
    StandInWnd wnd("CZaraToolBar");
    TestButton customize("CCustomizeButton");
    zara::LookToolbarShape shape;
    shape.bDocked = TRUE;
    zara::LookCustomizeCap cap;
    cap.pButton = customize.Button();
    cap.rect = CRect(44, 0, 60, 24);
    cap.bAtEnd = TRUE;
    TestBar bar;
    bar.pWnd = &wnd;
    bar.dwStyle = CBRS_ALIGN_TOP;
    bar.pShape = &shape;
    bar.pCap = &cap;
    const CRect rect(0, 0, 60, 24);
    DibCanvas canvas(60, 24, kSentinel);
    m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), rect, CRect(0, 0, 0, 0), TRUE);

    EXPECT_EQ(kSentinel, canvas.Pixel(0, 0));
    EXPECT_EQ(kSentinel, canvas.Pixel(0, 23));
    EXPECT_NE(kSentinel, canvas.Pixel(0, 1));
    EXPECT_NE(kSentinel, canvas.Pixel(1, 0));
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(2, 23, 44, 24), m_vm.m_clrToolbarEdge));
    EXPECT_NE(m_vm.m_clrToolbarEdge, canvas.Pixel(1, 23));
    // The cap: its own gradient from the dark customize colour at the bottom.
    EXPECT_TRUE(Near(m_vm.m_clrCustomizeDark, canvas.Pixel(55, 23), 12));
    EXPECT_TRUE(Near(m_vm.m_clrCustomizeLight, canvas.Pixel(55, 0), 12));
    EXPECT_EQ(CSize(0, 0), customize.m_sizeCapOffset);

    // A hot cap takes the hot colours.
    cap.nState = 2;
    m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), rect, CRect(0, 0, 0, 0), TRUE);
    EXPECT_TRUE(Near(m_vm.m_clrHotBottom, canvas.Pixel(55, 23), 12));
}

// In the non-client pass the cap starts where the customize button's client
// position falls in the window, for a right-to-left toolbar as well, whose
// client origin lies at its right border.
TEST_F(Look2003Bars, TheCapFollowsTheCustomizeButtonInARightToLeftToolbar)
{
    DistinctToolbarColours(m_vm);
    const struct {
        const char* name;
        DWORD dwExStyle;
    } cases[] = {
        {"left to right", 0},
        {"right to left", WS_EX_LAYOUTRTL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandInWnd wnd("CZaraToolBar");
        CRect rectWindow(0, 0, 60, 24);
        ::AdjustWindowRectEx(rectWindow, WS_POPUP | WS_BORDER, FALSE, c.dwExStyle);
        ASSERT_TRUE(wnd.CreateEx(c.dwExStyle, AfxRegisterWndClass(0), L"", WS_POPUP | WS_BORDER, 300, 40,
                                 rectWindow.Width(), rectWindow.Height(), nullptr, nullptr));
        const int nBorder = -rectWindow.left;
        TestButton customize("CCustomizeButton");
        zara::LookToolbarShape shape;
        shape.bDocked = TRUE;
        zara::LookCustomizeCap cap;
        cap.pButton = customize.Button();
        cap.rect = CRect(44, 0, 60, 24);
        cap.bAtEnd = TRUE;
        TestBar bar;
        bar.pWnd = &wnd;
        bar.dwStyle = CBRS_ALIGN_TOP;
        bar.pShape = &shape;
        bar.pCap = &cap;
        const CRect rect(0, 0, rectWindow.Width(), rectWindow.Height());
        DibCanvas canvas(rect.Width(), rect.Height(), kSentinel);
        m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), rect, CRect(0, 0, 0, 0), TRUE);
        const int x = 44 + nBorder + 8;
        EXPECT_TRUE(Near(m_vm.m_clrCustomizeDark, canvas.Pixel(x, rect.bottom - 1), 12));
        EXPECT_TRUE(Near(m_vm.m_clrCustomizeLight, canvas.Pixel(x, 0), 12));
        // The edge line stops where the cap begins.
        EXPECT_EQ(m_vm.m_clrToolbarEdge, canvas.Pixel(44 + nBorder - 1, rect.bottom - 1));
        wnd.DestroyWindow();
    }
}

// A floating toolbar is square and has no edge; in the client pass a docked
// toolbar fills beyond its client area over its borders.
TEST_F(Look2003Bars, FloatingToolbarsAreSquareAndClientsCoverTheBorders)
{
    DistinctToolbarColours(m_vm);
    StandInWnd wnd("CZaraToolBar");
    zara::LookToolbarShape shape;
    TestBar bar;
    bar.pWnd = &wnd;
    bar.dwStyle = CBRS_ALIGN_TOP;
    bar.pShape = &shape;
    const CRect rect(0, 0, 60, 24);
    DibCanvas canvas(60, 24, kSentinel);
    m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), rect, CRect(0, 0, 0, 0), TRUE);
    EXPECT_EQ(m_vm.m_clrToolbarLight, canvas.Pixel(0, 0));
    EXPECT_EQ(0, look_test::CountColor(canvas, rect, m_vm.m_clrToolbarEdge));

    shape.bDocked = TRUE;
    shape.rectBorders = CRect(2, 3, 2, 3);
    canvas.Fill(kSentinel);
    m_vm.OnFillBarBackground(&canvas.DC(), bar.Bar(), CRect(2, 3, 58, 21), CRect(2, 3, 58, 21), FALSE);
    EXPECT_EQ(m_vm.m_clrToolbarLight, canvas.Pixel(0, 0));
    EXPECT_TRUE(Near(m_vm.m_clrToolbarDark, canvas.Pixel(59, 23), 8));
}

// A customize button at the toolbar's end fills the cap, moved by the
// stored offset, draws its glyphs itself and has no border; elsewhere, or
// in low colour, it is a plain button.
TEST_F(Look2003Bars, TheCustomizeButtonAtTheEndIsPartOfTheCap)
{
    DistinctToolbarColours(m_vm);
    TestButton customize("CCustomizeButton");
    zara::LookCustomizeCap cap;
    cap.bAtEnd = TRUE;
    cap.sizeOffset = CSize(0, -2);
    customize.m_pCap = &cap;
    DibCanvas canvas(20, 30, kSentinel);
    m_vm.OnFillButtonInterior(&canvas.DC(), customize.Button(), CRect(4, 4, 20, 28), CZaraVisualManager::BtnStateRegular);
    EXPECT_FALSE(customize.m_bDefaultDraw);
    EXPECT_EQ(CRect(4, 2, 20, 26), look_test::BoundsNot(canvas, kSentinel));
    EXPECT_TRUE(Near(m_vm.m_clrCustomizeDark, canvas.Pixel(15, 25), 14));

    canvas.Fill(kSentinel);
    m_vm.OnDrawButtonBorder(&canvas.DC(), customize.Button(), CRect(4, 4, 20, 28),
                            CZaraVisualManager::BtnStateHighlighted);
    EXPECT_EQ(CRect(), look_test::BoundsNot(canvas, kSentinel));

    cap.bAtEnd = FALSE;
    customize.m_bDefaultDraw = TRUE;
    m_vm.OnDrawButtonBorder(&canvas.DC(), customize.Button(), CRect(4, 4, 20, 28),
                            CZaraVisualManager::BtnStateHighlighted);
    EXPECT_NE(CRect(), look_test::BoundsNot(canvas, kSentinel));
    canvas.Fill(kSentinel);
    m_vm.OnFillButtonInterior(&canvas.DC(), customize.Button(), CRect(4, 4, 20, 28), CZaraVisualManager::BtnStateRegular);
    EXPECT_TRUE(customize.m_bDefaultDraw);
    EXPECT_EQ(0, look_test::CountColor(canvas, CRect(0, 0, 20, 30), m_vm.m_clrCustomizeDark));

    cap.bAtEnd = TRUE;
    LowColour();
    m_vm.OnFillButtonInterior(&canvas.DC(), customize.Button(), CRect(4, 4, 20, 28), CZaraVisualManager::BtnStateRegular);
    EXPECT_TRUE(customize.m_bDefaultDraw);
}

// On a toolbar the gripper's dots run only along the images.
TEST_F(Look2003Bars, AToolbarsGripperRunsAlongItsImages)
{
    StandInWnd wnd("CZaraToolBar");
    zara::LookToolbarShape shape;
    shape.nRowHeight = 24;
    shape.sizeImage = CSize(16, 16);
    TestBar bar;
    bar.pWnd = &wnd;
    bar.pShape = &shape;
    m_vm.m_bGripperLightDots = FALSE;
    DibCanvas canvas(10, 40, kSentinel);
    m_vm.OnDrawBarGripper(&canvas.DC(), CRect(0, 0, 10, 40), TRUE, bar.Bar());
    // 32 pixels of images: seven dots from row 6.
    EXPECT_EQ(CRect(6, 6, 8, 32), look_test::BoundsNot(canvas, kSentinel));
    EXPECT_EQ(7 * 4, look_test::CountColor(canvas, CRect(0, 0, 10, 40), m_vm.m_clrGripper));

    // Images taller than the row leave the strip whole.
    shape.sizeImage = CSize(16, 30);
    canvas.Fill(kSentinel);
    m_vm.OnDrawBarGripper(&canvas.DC(), CRect(0, 0, 10, 40), TRUE, bar.Bar());
    EXPECT_EQ(CRect(6, 2, 8, 36), look_test::BoundsNot(canvas, kSentinel));
}

}  // namespace look2003_bars_test_unit
