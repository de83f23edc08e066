// The flat look's captions, floating frames, status panes, the caption bar,
// popup windows and tab fills, drawn into DIB sections.

#include "LookXPTestSupport.h"
#include "ScopedRestore.h"
#include "MenuGlyphSet.h"
#include "ZaraColorMath.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookDialogsTable.h"
#include "ZaraLookTabsTable.h"
#include "afxres.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace lookxp_frames_test_unit {

using looks_test::StandInWnd;
using looks_test::TestBar;
using looks_test::TestCaptionBarLook;
using looks_test::TestCaptionButton;
using looks_test::TestSwitches;

namespace {

using LookXPFrames = looks_test::FlatLookTest;

}  // namespace

// A floating toolbar's border: a band of the floating-border colour and,
// two pixels in, a band of the bar face a pixel short at its ends.
TEST_F(LookXPFrames, FloatingBordersAreBanded)
{
    const COLORREF clrBand = look_test::BrushColor(m_vm.m_brFloatingBorder);
    DibCanvas canvas(20, 20, kSentinel);
    m_vm.OnDrawFloatingToolbarBorder(&canvas.DC(), nullptr, CRect(0, 0, 20, 20), CRect(4, 4, 4, 4));
    EXPECT_TRUE(look_test::IsFrame(canvas, CRect(0, 0, 20, 20), clrBand, clrBand));
    EXPECT_TRUE(look_test::IsFrame(canvas, CRect(1, 1, 19, 19), clrBand, clrBand));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(2, 10));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(3, 2));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(17, 10));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(10, 17));
    EXPECT_EQ(clrBand, canvas.Pixel(2, 2));  // the inner band's corners stay the outer colour
    EXPECT_EQ(clrBand, canvas.Pixel(17, 17));
    EXPECT_EQ(kSentinel, canvas.Pixel(10, 10));
}

// A task pane's frame has a bar-face caption, active or not; a floating
// toolbar's caption is never drawn active; others take the caption colours.
TEST_F(LookXPFrames, MiniFrameCaptionsByWhatTheyHold)
{
    // Mini frames as windows of their classes, with the bar each holds.
    static CWnd* s_pHeldBar;
    zara::LookDockingTable table;
    table.pfnMiniFrameBarWnd = [](CZaraMiniFrameWnd*) { return s_pHeldBar; };
    zara::SetLookDockingTable(&table);
    StandInWnd toolbar("CZaraBaseToolBar");
    StandInWnd taskFrame("CZaraTaskPaneMiniFrameWnd");
    StandInWnd plainFrame("CZaraMiniFrameWnd");
    auto frameOf = [](StandInWnd& wnd) { return reinterpret_cast<CZaraMiniFrameWnd*>(&wnd); };

    const CRect rect(0, 0, 30, 10);
    DibCanvas canvas(30, 10, kSentinel);
    s_pHeldBar = nullptr;
    for (BOOL bActive : {TRUE, FALSE}) {
        EXPECT_EQ(g_globalData.m_clrBarText,
                  m_vm.OnFillMiniFrameCaption(&canvas.DC(), rect, frameOf(taskFrame), bActive));
        EXPECT_TRUE(look_test::AllColor(canvas, rect, g_globalData.m_clrBarFace));
    }

    s_pHeldBar = &toolbar;
    EXPECT_EQ(g_globalData.m_clrBarHilite, m_vm.OnFillMiniFrameCaption(&canvas.DC(), rect, frameOf(plainFrame), TRUE));
    EXPECT_TRUE(look_test::AllColor(canvas, rect, look_test::BrushColor(m_vm.m_brFloatingBorder)));

    s_pHeldBar = nullptr;
    EXPECT_EQ(g_globalData.m_clrInactiveCaptionText,
              m_vm.OnFillMiniFrameCaption(&canvas.DC(), rect, frameOf(plainFrame), FALSE));
    EXPECT_TRUE(look_test::AllColor(canvas, rect, look_test::BrushColor(g_globalData.m_brInactiveCaption)));
    EXPECT_EQ(g_globalData.m_clrCaptionText, m_vm.OnFillMiniFrameCaption(&canvas.DC(), rect, frameOf(plainFrame), TRUE));
    EXPECT_TRUE(look_test::AllColor(canvas, rect, look_test::BrushColor(g_globalData.m_brActiveCaption)));
}

// A pane without borders draws nothing, even when it pops out; others are
// framed in the pane border colour.
TEST_F(LookXPFrames, StatusBarPaneBorders)
{
    const CRect rect(2, 2, 28, 14);
    DibCanvas canvas(30, 16, kSentinel);
    m_vm.OnDrawStatusBarPaneBorder(&canvas.DC(), nullptr, rect, 0, SBPS_NOBORDERS | SBPS_POPOUT);
    EXPECT_EQ(CRect(), look_test::BoundsNot(canvas, kSentinel));
    m_vm.OnDrawStatusBarPaneBorder(&canvas.DC(), nullptr, rect, 0, 0);
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, m_vm.m_clrPaneBorder, m_vm.m_clrPaneBorder));
    EXPECT_EQ(kSentinel, canvas.Pixel(10, 8));
}

// The caption bar's own colour framed in a darker shade; without one the
// info-tip colour framed in the bar shadow.
TEST_F(LookXPFrames, CaptionBarBackground)
{
    const CRect rect(0, 0, 30, 16);
    DibCanvas canvas(30, 16, kSentinel);
    const COLORREF clrOwn = RGB(200, 150, 100);
    TestSwitches::captionBar = TestCaptionBarLook{FALSE, clrOwn};
    m_vm.OnFillCaptionBarBackground(&canvas.DC(), nullptr, rect);
    EXPECT_EQ(clrOwn, canvas.Pixel(10, 8));
    const COLORREF clrEdge = ScaleColorPercent(clrOwn, 80);
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, clrEdge, clrEdge));

    TestSwitches::captionBar = TestCaptionBarLook{};
    m_vm.OnFillCaptionBarBackground(&canvas.DC(), nullptr, rect);
    EXPECT_EQ(::GetSysColor(COLOR_INFOBK), canvas.Pixel(10, 8));
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarShadow));
}

// A pressed caption button is filled with the pressed highlight and framed
// in the dark shadow; an idle one is left alone.
TEST_F(LookXPFrames, CaptionButtonsByState)
{
    TestCaptionButton button;
    button.rect = CRect(2, 2, 20, 20);
    DibCanvas canvas(22, 22, kSentinel);
    m_vm.OnDrawCaptionButton(&canvas.DC(), button.Button(), TRUE, TRUE, FALSE, FALSE, -1);
    EXPECT_EQ(CRect(), look_test::BoundsNot(canvas, kSentinel));

    button.bPushed = button.bHighlighted = TRUE;
    m_vm.OnDrawCaptionButton(&canvas.DC(), button.Button(), TRUE, TRUE, FALSE, FALSE, -1);
    EXPECT_TRUE(look_test::IsFrame(canvas, button.rect, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarDkShadow));
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(3, 3, 19, 19), m_vm.m_clrHighlightDn));

    button.bPushed = FALSE;
    canvas.Fill(kSentinel);
    m_vm.OnDrawCaptionButton(&canvas.DC(), button.Button(), TRUE, TRUE, FALSE, FALSE, -1);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(3, 3, 19, 19), m_vm.m_clrHighlight));
}

// An idle caption button's glyph is white on an active caption and black
// on an inactive one, unless its caption gives it a colour: a light caption
// text (a floating toolbar's, on its dark band) makes it white, a dark one
// black.
TEST_F(LookXPFrames, CaptionButtonGlyphFollowsItsCaptionTextColour)
{
    const COLORREF kGrey = RGB(128, 120, 128);
    struct Case {
        const char* pszName;
        BOOL bActive;
        COLORREF clrGlyph;
        COLORREF clrInk;
    };
    const Case cases[] = {
        {"active caption", TRUE, (COLORREF)-1, RGB(255, 255, 255)},
        {"inactive caption", FALSE, (COLORREF)-1, RGB(0, 0, 0)},
        {"light caption text", FALSE, RGB(255, 255, 255), RGB(255, 255, 255)},
        {"dark caption text", TRUE, RGB(0, 0, 0), RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        TestCaptionButton button;
        button.rect = CRect(0, 0, 20, 20);
        button.nGlyph = MenuGlyphSet::IdClose;
        button.clrGlyph = c.clrGlyph;
        DibCanvas canvas(20, 20, kGrey);
        m_vm.OnDrawCaptionButton(&canvas.DC(), button.Button(), c.bActive, TRUE, FALSE, FALSE, -1);
        const std::set<COLORREF> ink = look_test::ColorsIn(canvas, CRect(0, 0, 20, 20));
        EXPECT_EQ(1u, ink.count(c.clrInk));
        EXPECT_EQ(0u, ink.count(c.clrInk == RGB(0, 0, 0) ? RGB(255, 255, 255) : RGB(0, 0, 0)));
    }
}

// Popup windows: the menu background inside two frames; a hot button is
// filled and framed.
TEST_F(LookXPFrames, PopupWindowsTakeTheMenuColours)
{
    const CRect rect(0, 0, 30, 20);
    DibCanvas canvas(30, 20, kSentinel);
    EXPECT_TRUE(m_vm.OnFillPopupWindowBackground(&canvas.DC(), rect));
    EXPECT_TRUE(look_test::AllColor(canvas, rect, m_vm.m_clrMenuBackground));
    canvas.Fill(kSentinel);
    m_vm.OnDrawPopupWindowBorder(&canvas.DC(), rect);
    EXPECT_TRUE(look_test::IsFrame(canvas, rect, m_vm.m_clrMenuBorder, m_vm.m_clrMenuBorder));
    EXPECT_TRUE(look_test::IsFrame(canvas, CRect(1, 1, 29, 19), m_vm.m_clrMenuBackground, m_vm.m_clrMenuBackground));

    // In low colour the default look draws them.
    g_globalData.m_nBitsPerPixel = 8;
    canvas.Fill(kSentinel);
    DibCanvas reference(30, 20, kSentinel);
    m_vm.OnDrawPopupWindowBorder(&canvas.DC(), rect);
    m_look.OnDrawPopupWindowBorder(&reference.DC(), rect);
    EXPECT_EQ(0, look_test::CountDifferent(reference, canvas));
}

// Splitters: a two-pixel border (the answer without a splitter) is a shadow
// frame with a face frame inside.
TEST_F(LookXPFrames, SplitterBorder)
{
    DibCanvas canvas(20, 20, kSentinel);
    m_vm.OnDrawSplitterBorder(&canvas.DC(), nullptr, CRect(0, 0, 20, 20));
    EXPECT_TRUE(look_test::IsFrame(canvas, CRect(0, 0, 20, 20), g_globalData.m_clrBarShadow,
                                   g_globalData.m_clrBarShadow));
    EXPECT_TRUE(
        look_test::IsFrame(canvas, CRect(1, 1, 19, 19), g_globalData.m_clrBarFace, g_globalData.m_clrBarFace));
    EXPECT_EQ(kSentinel, canvas.Pixel(10, 10));
}

// Plain 3D tabs: only the active tab is filled.
TEST_F(LookXPFrames, OnlyTheActive3DTabIsFilled)
{
    const CRect rect(0, 0, 20, 12);
    DibCanvas canvas(20, 12, kSentinel);
    CBrush br(RGB(5, 150, 250));
    m_vm.OnFillTab(&canvas.DC(), rect, &br, 0, FALSE, nullptr);
    EXPECT_EQ(CRect(), look_test::BoundsNot(canvas, kSentinel));
    m_vm.OnFillTab(&canvas.DC(), rect, &br, 0, TRUE, nullptr);
    EXPECT_TRUE(look_test::AllColor(canvas, rect, RGB(5, 150, 250)));
}

namespace {

// Three plain 3D tabs side by side, the third active, as a tab window's
// table reports them.
struct TestTabs {
    static int nLocation;  // 0 bottom, 1 top
    static int nStyle;
    static zara::LookTabsTable Table()
    {
        zara::LookTabsTable table;
        table.pfnStyle = [](const CZaraBaseTabWnd*) { return nStyle; };
        table.pfnLocation = [](const CZaraBaseTabWnd*) { return nLocation; };
        table.pfnActiveTab = [](const CZaraBaseTabWnd*) { return 2; };
        table.pfnTab = [](const CZaraBaseTabWnd*, int iTab, zara::LookTab& tab) {
            if (iTab < 0 || iTab > 2)
                return FALSE;
            tab.rect = CRect(20 * iTab, 2, 20 * iTab + 20, 18);
            return TRUE;
        };
        return table;
    }
};
int TestTabs::nLocation = 0;
int TestTabs::nStyle = 0;

class ScopedTabs {
public:
    explicit ScopedTabs(const zara::LookTabsTable& table) : m_pSaved(&zara::LookTabs()) { zara::SetLookTabsTable(&table); }
    ~ScopedTabs() { zara::SetLookTabsTable(m_pSaved); }

private:
    const zara::LookTabsTable* m_pSaved;
};

}  // namespace

// The first tab draws its divider, the second not (the active one follows),
// the last only while the look draws the last line.
TEST_F(LookXPFrames, TabDividersBeforeTheActiveTabAndAtTheEnd)
{
    const zara::LookTabsTable table = TestTabs::Table();
    ScopedTabs scoped(table);
    const CZaraBaseTabWnd* pTabWnd = reinterpret_cast<const CZaraBaseTabWnd*>(&table);  // only passed through
    TestTabs::nLocation = 0;
    DibCanvas canvas(64, 22, kSentinel);
    for (int i = 0; i < 2; ++i)
        m_vm.OnDrawTab(&canvas.DC(), CRect(20 * i, 2, 20 * i + 20, 18), i, FALSE, pTabWnd);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(20, 5, 21, 15), g_globalData.m_clrBarShadow));
    EXPECT_EQ(0, look_test::CountColor(canvas, CRect(40, 0, 41, 22), g_globalData.m_clrBarShadow));

    // The last tab (the active one here, drawn as if inactive).
    m_vm.m_bDrawLastTabLine = FALSE;
    m_vm.OnDrawTab(&canvas.DC(), CRect(40, 2, 60, 18), 2, FALSE, pTabWnd);
    EXPECT_EQ(0, look_test::CountColor(canvas, CRect(60, 0, 61, 22), g_globalData.m_clrBarShadow));
    m_vm.m_bDrawLastTabLine = TRUE;
    m_vm.OnDrawTab(&canvas.DC(), CRect(40, 2, 60, 18), 2, FALSE, pTabWnd);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(60, 5, 61, 15), g_globalData.m_clrBarShadow));
}

// Hidden tabs take no room: a divider goes by the next visible tab, both for
// the active tab that follows and for the last tab.
TEST_F(LookXPFrames, TabDividersGoByTheNextVisibleTab)
{
    static int s_iHidden = -1;
    zara::LookTabsTable table = TestTabs::Table();
    table.pfnNextVisibleTab = [](const CZaraBaseTabWnd*, int iTab) -> int {
        for (int i = iTab + 1; i <= 2; ++i)
            if (i != s_iHidden)
                return i;
        return -1;
    };
    ScopedTabs scoped(table);
    const CZaraBaseTabWnd* pTabWnd = reinterpret_cast<const CZaraBaseTabWnd*>(&table);  // only passed through
    TestTabs::nLocation = 0;
    m_vm.m_bDrawLastTabLine = FALSE;
    const struct {
        int iHidden, iTab;
        BOOL bDivider;
    } cases[] = {
        {-1, 0, TRUE},   // tab 1 follows
        {1, 0, FALSE},   // the active tab 2 follows
        {-1, 1, FALSE},  // the active tab 2 follows
        {2, 1, FALSE},   // the last visible tab
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hidden " << c.iHidden << ", tab " << c.iTab);
        s_iHidden = c.iHidden;
        DibCanvas canvas(64, 22, kSentinel);
        const CRect rectTab(20 * c.iTab, 2, 20 * c.iTab + 20, 18);
        m_vm.OnDrawTab(&canvas.DC(), rectTab, c.iTab, FALSE, pTabWnd);
        const CRect rectDivider(rectTab.right, 5, rectTab.right + 1, 15);
        if (c.bDivider)
            EXPECT_TRUE(look_test::AllColor(canvas, rectDivider, g_globalData.m_clrBarShadow));
        else
            EXPECT_EQ(0, look_test::CountColor(canvas, rectDivider, g_globalData.m_clrBarShadow));
    }
}

// A tab window with coloured tabs is drawn by the base, which fills an
// inactive tab in its own colour; plain 3D tabs leave it unfilled.
TEST_F(LookXPFrames, ColouredTabWindowsFillTheirInactiveTabs)
{
    static BOOL s_bColored = FALSE;
    const COLORREF clrTab = RGB(10, 220, 30);
    zara::LookTabsTable table = TestTabs::Table();
    table.pfnTab = [](const CZaraBaseTabWnd*, int iTab, zara::LookTab& tab) {
        if (iTab < 0 || iTab > 2)
            return FALSE;
        tab.rect = CRect(20 * iTab, 2, 20 * iTab + 20, 18);
        tab.clrBack = RGB(10, 220, 30);
        return TRUE;
    };
    table.pfnIsColored = [](const CZaraBaseTabWnd*) { return s_bColored; };
    ScopedTabs scoped(table);
    const CZaraBaseTabWnd* pTabWnd = reinterpret_cast<const CZaraBaseTabWnd*>(&table);  // only passed through
    TestTabs::nLocation = 0;
    for (BOOL bColored : {FALSE, TRUE}) {
        SCOPED_TRACE(bColored ? "coloured" : "plain");
        s_bColored = bColored;
        DibCanvas canvas(64, 22, kSentinel);
        m_vm.OnDrawTab(&canvas.DC(), CRect(0, 2, 20, 18), 0, FALSE, pTabWnd);
        EXPECT_EQ(bColored ? clrTab : kSentinel, canvas.Pixel(3, 4));
    }
}

// Only this look's own 3D tabs (any style but flat, notebook, VS2005,
// rounded left and right, divider and underline; no coloured tabs) leave an
// inactive tab unfilled; the notebook, VS2005 and rounded styles and a
// coloured tab window's plain tabs are filled by the base with the brush
// given.
TEST_F(LookXPFrames, InactiveTabsAreFilledByTheBaseUnlessTheyAreThisLooks3DTabs)
{
    static BOOL s_bColored = FALSE;
    zara::LookTabsTable table = TestTabs::Table();
    table.pfnIsColored = [](const CZaraBaseTabWnd*) { return s_bColored; };
    ScopedTabs scoped(table);
    const CZaraBaseTabWnd* pTabWnd = reinterpret_cast<const CZaraBaseTabWnd*>(&table);  // only passed through
    const COLORREF clrBrush = RGB(200, 40, 90);
    CBrush brush(clrBrush);
    const ScopedValue<int> style(TestTabs::nStyle, 0);
    const struct {
        int nStyle;
        BOOL bColored;
        BOOL bFilled;
    } cases[] = {
        {0, FALSE, FALSE},
        {0, TRUE, TRUE},
        {3, FALSE, FALSE},
        {3, TRUE, TRUE},
        {9, FALSE, FALSE},  // buttons
        {9, TRUE, TRUE},
        {4, FALSE, TRUE},   // notebook
        {5, FALSE, TRUE},   // VS2005
        {6, FALSE, TRUE},   // rounded left and right
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.nStyle << (c.bColored ? ", coloured" : ", plain"));
        TestTabs::nStyle = c.nStyle;
        s_bColored = c.bColored;
        DibCanvas canvas(64, 22, kSentinel);
        m_vm.OnFillTab(&canvas.DC(), CRect(20, 2, 40, 18), &brush, 1, FALSE, pTabWnd);
        EXPECT_EQ(c.bFilled ? clrBrush : kSentinel, canvas.Pixel(30, 10));
    }
}

// The docking tabs area of an MDI tab group is dimmed unless the group is
// both active and focused; other tab windows take the pressed highlight.
TEST_F(LookXPFrames, DockingTabsAreaDimmedForAGroupNotActiveAndFocused)
{
    static BOOL s_bMDI, s_bActive, s_bFocused;
    zara::LookTabsTable table = TestTabs::Table();
    table.pfnIsMDITabs = [](const CZaraBaseTabWnd*) { return s_bMDI; };
    table.pfnIsActiveTabGroup = [](const CZaraBaseTabWnd*) { return s_bActive; };
    table.pfnIsHighlightActiveTabGroup = [](const CZaraBaseTabWnd*) { return s_bFocused; };
    ScopedTabs scoped(table);
    const CZaraBaseTabWnd* pTabWnd = reinterpret_cast<const CZaraBaseTabWnd*>(&table);  // only passed through
    const struct {
        BOOL bMDI, bActive, bFocused, bDim;
    } cases[] = {
        {FALSE, FALSE, FALSE, FALSE}, {TRUE, TRUE, TRUE, FALSE}, {TRUE, TRUE, FALSE, TRUE},
        {TRUE, FALSE, TRUE, TRUE},    {TRUE, FALSE, FALSE, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bMDI << c.bActive << c.bFocused);
        s_bMDI = c.bMDI;
        s_bActive = c.bActive;
        s_bFocused = c.bFocused;
        DibCanvas canvas(20, 10, kSentinel);
        m_vm.OnFillDockingTabsArea(&canvas.DC(), pTabWnd, CRect(0, 0, 20, 10));
        EXPECT_TRUE(look_test::AllColor(canvas, CRect(0, 0, 20, 10),
                                        c.bDim ? g_globalData.m_clrBarShadow : m_vm.m_clrHighlightDn));
    }
}

// The active tab at the top: the face below a lit top and left edge and a
// dark right edge.
TEST_F(LookXPFrames, ActiveTabAtTheTop)
{
    const zara::LookTabsTable table = TestTabs::Table();
    ScopedTabs scoped(table);
    const CZaraBaseTabWnd* pTabWnd = reinterpret_cast<const CZaraBaseTabWnd*>(&table);
    TestTabs::nLocation = 1;
    DibCanvas canvas(64, 22, kSentinel);
    m_vm.OnDrawTab(&canvas.DC(), CRect(40, 2, 60, 18), 2, TRUE, pTabWnd);
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(41, 2, 60, 3), g_globalData.m_clrBarHilite));
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(40, 2, 41, 18), g_globalData.m_clrBarHilite));
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(60, 3, 61, 19), g_globalData.m_clrBarText));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(50, 10));

    // Flat tabs are the default look's.
    TestTabs::nStyle = 1;
    DibCanvas flat(64, 22, kSentinel);
    DibCanvas reference(64, 22, kSentinel);
    m_vm.OnEraseTabsArea(&flat.DC(), CRect(0, 0, 64, 22), pTabWnd);
    m_look.OnEraseTabsArea(&reference.DC(), CRect(0, 0, 64, 22), pTabWnd);
    EXPECT_EQ(0, look_test::CountDifferent(reference, flat));
    TestTabs::nStyle = 0;
    m_vm.OnEraseTabsArea(&flat.DC(), CRect(0, 0, 64, 22), pTabWnd);
    EXPECT_TRUE(look_test::AllColor(flat, CRect(0, 0, 64, 22), look_test::BrushColor(m_vm.m_brTabBackground)));
}

namespace {

// A tab strip's buttons, a progress control and a caption bar as their
// tables answer for them.
struct StripParts {
    static int nStyle;
    static BOOL bDialog, bPushed, bHighlighted, bMDI;
    static BOOL bLibraryProgress;
    static COLORREF clrProgress;
};
int StripParts::nStyle = 0;
BOOL StripParts::bDialog = FALSE;
BOOL StripParts::bPushed = FALSE;
BOOL StripParts::bHighlighted = FALSE;
BOOL StripParts::bMDI = FALSE;
BOOL StripParts::bLibraryProgress = TRUE;
COLORREF StripParts::clrProgress = (COLORREF)-1;

}  // namespace

// Tab-strip buttons by style and state, progress chunks with and without a
// colour of their own, and caption-bar buttons, each drawn once and probed.
TEST_F(LookXPFrames, TabButtonsProgressChunksAndCaptionBarButtonsByState)
{
    using P = StripParts;
    zara::LookTabsTable tabs;
    tabs.pfnStyle = [](const CZaraBaseTabWnd*) { return P::nStyle; };
    tabs.pfnIsDialogColors = [](const CZaraBaseTabWnd*) { return P::bDialog; };
    tabs.pfnIsMDITabs = [](const CZaraBaseTabWnd*) { return P::bMDI; };
    tabs.pfnTabButtonState = [](CWnd*, BOOL& bPushed, BOOL& bHighlighted) -> BOOL {
        bPushed = P::bPushed;
        bHighlighted = P::bHighlighted;
        return TRUE;
    };
    ScopedTabs scopedTabs(tabs);
    zara::LookControlsTable controls;
    controls.pfnIsProgressLibraryStyle = [](CZaraProgressCtrl*) { return P::bLibraryProgress; };
    controls.pfnProgressBarColor = [](CZaraProgressCtrl*) { return P::clrProgress; };
    look_test::ScopedTable<zara::LookControlsTable, zara::SetLookControlsTable> scopedControls(controls);

    CZaraBaseTabWnd* pTabWnd = reinterpret_cast<CZaraBaseTabWnd*>(&tabs);  // only passed through
    static CWnd s_button;  // the strip's button, as the table knows it
    const CZaraGlobalData& g = g_globalData;
    const CRect rect(2, 2, 30, 16);
    auto button = [this, pTabWnd, rect](int nStyle, BOOL bDialog, BOOL bPushed, BOOL bHighlighted,
                                        BOOL bMDI = FALSE) {
        return [=](CDC* pDC) {
            P::bMDI = bMDI;
            P::nStyle = nStyle;
            P::bDialog = bDialog;
            P::bPushed = bPushed;
            P::bHighlighted = bHighlighted;
            m_vm.OnEraseTabsButton(pDC, rect, &s_button, pTabWnd);
            CRect rectBorder = rect;
            m_vm.OnDrawTabsButtonBorder(pDC, rectBorder, &s_button, 0, pTabWnd);
        };
    };
    auto chunk = [this, rect](BOOL bLibrary, COLORREF clrOwn) {
        return [=](CDC* pDC) {
            P::bLibraryProgress = bLibrary;
            P::clrProgress = clrOwn;
            m_vm.OnDrawProgressBarChunk(pDC, nullptr, rect, 0);
        };
    };
    auto captionButton = [this, rect](BOOL bMessageBar, BOOL bPressed, BOOL bHighlighted, BOOL bDisabled,
                                      COLORREF clrExpected, BOOL bDropDown = FALSE, BOOL bClose = FALSE) {
        return [=](CDC* pDC) {
            TestSwitches::captionBar = TestCaptionBarLook{bMessageBar, (COLORREF)-1};
            EXPECT_EQ(clrExpected, m_vm.OnFillCaptionBarButton(pDC, nullptr, rect, bPressed, bHighlighted, bDisabled,
                                                               bDropDown, bClose));
        };
    };
    const COLORREF clrTabBack = look_test::BrushColor(m_vm.m_brTabBackground);
    const std::vector<look_test::PixelCase> cases = {
        {"flat pushed", button(1, FALSE, TRUE, TRUE),
         {{{10, 8}, m_vm.m_clrHighlightDn}, {{2, 8}, g.m_clrBarDkShadow}, {{29, 8}, g.m_clrBarDkShadow}}},
        {"flat hot", button(1, FALSE, FALSE, TRUE), {{{10, 8}, m_vm.m_clrHighlight}, {{2, 8}, g.m_clrBarDkShadow}}},
        {"flat idle", button(2, FALSE, FALSE, FALSE), {{{10, 8}, g.m_clrBarFace}, {{2, 8}, g.m_clrBarFace}}},
        // 3D strips: sunken when pushed, raised when hot, nothing framed at rest
        {"3D pushed", button(0, FALSE, TRUE, TRUE),
         {{{10, 8}, clrTabBack}, {{2, 8}, g.m_clrBarDkShadow}, {{29, 8}, m_vm.m_clrGripper}}},
        {"3D hot", button(0, FALSE, FALSE, TRUE),
         {{{10, 8}, clrTabBack}, {{2, 8}, m_vm.m_clrGripper}, {{10, 15}, g.m_clrBarDkShadow}}},
        {"3D idle", button(3, FALSE, FALSE, FALSE), {{{2, 8}, clrTabBack}, {{29, 15}, clrTabBack}}},
        {"dialog strip", button(0, TRUE, FALSE, FALSE), {{{10, 8}, g.m_clrBtnFace}}},
        // divider and underline strips show the dialog behind them, MDI tabs their own background
        {"divider strip", button(8, FALSE, FALSE, FALSE), {{{10, 8}, g.m_clrBtnFace}}},
        {"underline strip", button(10, FALSE, FALSE, FALSE), {{{10, 8}, g.m_clrBtnFace}}},
        {"MDI divider strip", button(8, FALSE, FALSE, FALSE, TRUE), {{{10, 8}, clrTabBack}, {{2, 8}, clrTabBack}}},
        {"MDI underline strip", button(10, FALSE, FALSE, FALSE, TRUE), {{{10, 8}, clrTabBack}}},
        {"library chunk", chunk(TRUE, (COLORREF)-1), {{{10, 8}, g.m_clrBarDkShadow}, {{1, 8}, look_test::kSentinel}}},
        // a colour of its own, or a plain progress control: the default look's chunk
        {"own colour chunk", chunk(TRUE, RGB(0, 128, 0)), {{{10, 8}, RGB(0, 128, 0)}}},
        {"plain chunk", chunk(FALSE, (COLORREF)-1), {{{10, 8}, ::GetSysColor(COLOR_HIGHLIGHT)}}},
        {"caption button disabled", captionButton(TRUE, TRUE, TRUE, TRUE, (COLORREF)-1),
         {{{10, 8}, look_test::kSentinel}}},
        // hot or pressed: a highlighted menu item, one pixel narrower at the sides
        {"caption button hot", captionButton(FALSE, FALSE, TRUE, FALSE, m_vm.GetHighlightedMenuItemTextColor(nullptr)),
         {{{10, 8}, m_vm.m_clrHighlight}, {{3, 8}, m_vm.m_clrMenuItemBorder}, {{2, 8}, look_test::kSentinel}}},
        {"message bar button", captionButton(TRUE, FALSE, FALSE, FALSE, g.m_clrBarText),
         {{{10, 8}, m_vm.m_clrMenuBackground}, {{2, 8}, m_vm.m_clrMenuItemBorder}}},
        {"plain caption button", captionButton(FALSE, FALSE, FALSE, FALSE, (COLORREF)-1),
         {{{10, 8}, look_test::kSentinel}}},
        // at rest the message bar's close button stays bare; its drop-down button is boxed like any other
        {"message bar drop-down button", captionButton(TRUE, FALSE, FALSE, FALSE, g.m_clrBarText, TRUE, FALSE),
         {{{10, 8}, m_vm.m_clrMenuBackground}, {{2, 8}, m_vm.m_clrMenuItemBorder}}},
        {"message bar close button", captionButton(TRUE, FALSE, FALSE, FALSE, g.m_clrBarText, FALSE, TRUE),
         {{{10, 8}, look_test::kSentinel}, {{2, 8}, look_test::kSentinel}}},
        {"hot message bar close button",
         captionButton(TRUE, FALSE, TRUE, FALSE, m_vm.GetHighlightedMenuItemTextColor(nullptr), FALSE, TRUE),
         {{{10, 8}, m_vm.m_clrHighlight}, {{3, 8}, m_vm.m_clrMenuItemBorder}}},
    };
    look_test::CheckPixelCases(cases, CSize(40, 20), look_test::kSentinel, 0);
}

// Every drawing of captions, frames, panes, popup windows and tab parts
// that paints solid fills or frames with GDI gives the DC its background
// colour back.
TEST_F(LookXPFrames, DrawingPutsTheBackgroundColourBack)
{
    using P = StripParts;
    zara::LookTabsTable tabs = TestTabs::Table();
    tabs.pfnTabButtonState = [](CWnd*, BOOL& bPushed, BOOL& bHighlighted) -> BOOL {
        bPushed = P::bPushed;
        bHighlighted = P::bHighlighted;
        return TRUE;
    };
    ScopedTabs scopedTabs(tabs);
    zara::LookControlsTable controls;
    controls.pfnIsProgressLibraryStyle = [](CZaraProgressCtrl*) -> BOOL { return TRUE; };
    look_test::ScopedTable<zara::LookControlsTable, zara::SetLookControlsTable> scopedControls(controls);
    const ScopedRestore restoreStrip([] { P::bPushed = P::bHighlighted = FALSE; });
    zara::LookDialogsTable dialogs;
    dialogs.pfnIsPopupButtonPushed = [](CZaraPopupWndButton*) -> BOOL { return TRUE; };
    dialogs.pfnIsPopupButtonHot = [](CZaraPopupWndButton*) -> BOOL { return TRUE; };
    look_test::ScopedTable<zara::LookDialogsTable, zara::SetLookDialogsTable> scopedDialogs(dialogs);
    // The fixture registers its own frames table again on teardown.
    zara::LookFramesTable frames = zara::LookFrames();
    frames.pfnGetTasksGroup = [](CZaraTasksGroup*, zara::LookTasksGroup& group) -> BOOL {
        group.rectCaption = CRect(0, 0, 30, 20);
        group.bToolBoxPage = TRUE;
        return TRUE;
    };
    zara::SetLookFramesTable(&frames);
    static int s_nGroup;  // a tasks group, as the frames table knows it
    CZaraTasksGroup* pGroup = reinterpret_cast<CZaraTasksGroup*>(&s_nGroup);
    static int s_nPopupButton;  // a popup window's button, as the dialogs table knows it
    CZaraPopupWndButton* pPopupButton = reinterpret_cast<CZaraPopupWndButton*>(&s_nPopupButton);
    CZaraBaseTabWnd* pTabWnd = reinterpret_cast<CZaraBaseTabWnd*>(&tabs);  // only passed through
    static CWnd s_button;
    TestCaptionButton captionButton;
    captionButton.rect = CRect(2, 2, 20, 18);
    captionButton.bPushed = captionButton.bHighlighted = TRUE;
    TestCaptionButton scrollButton;
    scrollButton.rect = CRect(2, 2, 20, 18);
    const CRect rect(0, 0, 30, 20);
    struct Case {
        const char* pszName;
        std::function<void(CDC*)> draw;
    };
    const Case cases[] = {
        {"pressed caption button",
         [&](CDC* pDC) { m_vm.OnDrawCaptionButton(pDC, captionButton.Button(), TRUE, TRUE, FALSE, FALSE, -1); }},
        {"idle scroll button", [&](CDC* pDC) { m_vm.OnDrawDockingBarScrollButton(pDC, scrollButton.Button()); }},
        {"splitter border", [&](CDC* pDC) { m_vm.OnDrawSplitterBorder(pDC, nullptr, rect); }},
        {"splitter box",
         [&](CDC* pDC) {
             CRect rectBox = rect;
             m_vm.OnDrawSplitterBox(pDC, nullptr, rectBox);
         }},
        {"status pane", [&](CDC* pDC) { m_vm.OnDrawStatusBarPaneBorder(pDC, nullptr, rect, 0, 0); }},
        {"caption bar of its own colour",
         [&](CDC* pDC) {
             TestSwitches::captionBar = TestCaptionBarLook{FALSE, RGB(200, 150, 100)};
             m_vm.OnFillCaptionBarBackground(pDC, nullptr, rect);
         }},
        {"plain caption bar",
         [&](CDC* pDC) {
             TestSwitches::captionBar = TestCaptionBarLook{};
             m_vm.OnFillCaptionBarBackground(pDC, nullptr, rect);
         }},
        {"message bar button",
         [&](CDC* pDC) {
             TestSwitches::captionBar = TestCaptionBarLook{TRUE, (COLORREF)-1};
             m_vm.OnFillCaptionBarButton(pDC, nullptr, rect, FALSE, FALSE, FALSE, FALSE, FALSE);
         }},
        {"popup window border", [&](CDC* pDC) { m_vm.OnDrawPopupWindowBorder(pDC, rect); }},
        {"docking tabs area", [&](CDC* pDC) { m_vm.OnFillDockingTabsArea(pDC, pTabWnd, rect); }},
        {"hot tab close button",
         [&](CDC* pDC) { m_vm.OnDrawTabCloseButton(pDC, rect, pTabWnd, MenuGlyphSet::IdClose, TRUE, FALSE, FALSE); }},
        {"pushed 3D strip button",
         [&](CDC* pDC) {
             P::bPushed = P::bHighlighted = TRUE;
             CRect rectBorder = rect;
             m_vm.OnDrawTabsButtonBorder(pDC, rectBorder, &s_button, 0, pTabWnd);
         }},
        {"hot 3D strip button",
         [&](CDC* pDC) {
             P::bPushed = FALSE;
             P::bHighlighted = TRUE;
             CRect rectBorder = rect;
             m_vm.OnDrawTabsButtonBorder(pDC, rectBorder, &s_button, 0, pTabWnd);
         }},
        {"progress chunk", [&](CDC* pDC) { m_vm.OnDrawProgressBarChunk(pDC, nullptr, rect, 0); }},
        {"pushed popup window button", [&](CDC* pDC) { m_vm.OnErasePopupWindowButton(pDC, rect, pPopupButton); }},
        {"toolbox page caption",
         [&](CDC* pDC) { m_vm.OnDrawTasksGroupCaption(pDC, pGroup, FALSE, FALSE, FALSE); }},
        {"hot scroll button",
         [&](CDC* pDC) { m_vm.OnDrawScrollButtons(pDC, rect, 1, MenuGlyphSet::IdArrowDown, TRUE); }},
    };
    const COLORREF clrBack = RGB(1, 2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        DibCanvas canvas(30, 20, kSentinel);
        canvas.DC().SetBkColor(clrBack);
        c.draw(&canvas.DC());
        EXPECT_EQ(clrBack, canvas.DC().GetBkColor());
    }
}

namespace {

// The flat look over a dialog whose background is a colour of its own.
class DialogBackLook : public CZaraVisualManagerXP {
public:
    static const COLORREF kDialogBack = RGB(7, 99, 201);
    DialogBackLook() : CZaraVisualManagerXP(TRUE) {}
    CBrush* GetDialogBackgroundBrush(CWnd* /*pDlg*/) override { return &m_brDialog; }

private:
    CBrush m_brDialog{kDialogBack};
};

struct DialogStrip {
    static int nStyle;
    static BOOL bDialog, bLookStyled, bMDI;
};
int DialogStrip::nStyle = 0;
BOOL DialogStrip::bDialog = FALSE;
BOOL DialogStrip::bLookStyled = FALSE;
BOOL DialogStrip::bMDI = FALSE;

}  // namespace

// The tabs area and a strip button of a tab window that stands on a dialog
// (a dialog's strip, or a divider or underline strip) show the dialog's
// background while drawn in the look's style, else a plain face; any other
// strip keeps the look's tab background.
TEST_F(LookXPFrames, DialogStripsShowTheDialogBackgroundInTheLooksStyle)
{
    using S = DialogStrip;
    zara::LookTabsTable tabs;
    tabs.pfnStyle = [](const CZaraBaseTabWnd*) { return S::nStyle; };
    tabs.pfnIsDialogTabCtrl = [](const CZaraBaseTabWnd*) { return S::bDialog; };
    tabs.pfnIsVisualManagerStyle = [](const CZaraBaseTabWnd*) { return S::bLookStyled; };
    tabs.pfnIsDialogColors = [](const CZaraBaseTabWnd*) { return (BOOL)(S::bDialog && !S::bLookStyled); };
    tabs.pfnIsMDITabs = [](const CZaraBaseTabWnd*) { return S::bMDI; };
    tabs.pfnTabButtonState = [](CWnd*, BOOL& bPushed, BOOL& bHighlighted) -> BOOL {
        bPushed = bHighlighted = FALSE;
        return TRUE;
    };
    ScopedTabs scopedTabs(tabs);
    DialogBackLook look;
    CZaraBaseTabWnd* pTabWnd = reinterpret_cast<CZaraBaseTabWnd*>(&tabs);  // only passed through
    static CWnd s_button;
    const CZaraGlobalData& g = g_globalData;
    const COLORREF clrTabBack = look_test::BrushColor(look.m_brTabBackground);
    struct Case {
        const char* pszName;
        int nStyle;
        BOOL bDialog, bLookStyled, bMDI;
        COLORREF clrArea, clrButton;
    };
    const Case cases[] = {
        {"3D strip", 0, FALSE, FALSE, FALSE, clrTabBack, clrTabBack},
        {"3D strip in the look's style", 0, FALSE, TRUE, FALSE, clrTabBack, clrTabBack},
        {"dialog strip", 0, TRUE, FALSE, FALSE, g.m_clrBtnFace, g.m_clrBtnFace},
        {"dialog strip in the look's style", 0, TRUE, TRUE, FALSE, DialogBackLook::kDialogBack,
         DialogBackLook::kDialogBack},
        {"divider strip", 8, FALSE, FALSE, FALSE, g.m_clrBarFace, g.m_clrBtnFace},
        {"underline strip in the look's style", 10, FALSE, TRUE, FALSE, DialogBackLook::kDialogBack,
         DialogBackLook::kDialogBack},
        // the MDI tabs have no dialog behind their buttons
        {"MDI divider strip in the look's style", 8, FALSE, TRUE, TRUE, DialogBackLook::kDialogBack, clrTabBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        S::nStyle = c.nStyle;
        S::bDialog = c.bDialog;
        S::bLookStyled = c.bLookStyled;
        S::bMDI = c.bMDI;
        DibCanvas area(40, 20, kSentinel);
        look.OnEraseTabsArea(&area.DC(), CRect(0, 0, 40, 20), pTabWnd);
        EXPECT_TRUE(look_test::AllColor(area, CRect(0, 0, 40, 20), c.clrArea));
        DibCanvas button(40, 20, kSentinel);
        look.OnEraseTabsButton(&button.DC(), CRect(0, 0, 40, 20), &s_button, pTabWnd);
        EXPECT_TRUE(look_test::AllColor(button, CRect(0, 0, 40, 20), c.clrButton));
    }
}

}  // namespace lookxp_frames_test_unit
