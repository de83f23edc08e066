// The gradient look's notebook tabs, tab borders and buttons, tab frame
// colours, auto-hide buttons, status-bar progress, separator tasks, alert
// captions and tooltip parameters, in the blue scheme: every one of these
// overrides driven once into a DIB section and probed where the look's
// colours must show.

#include "BarsToolbarsTestSupport.h"
#include "CZaraToolTipParams.h"
#include "Look2003TestSupport.h"
#include "LookTestSupport.h"
#include "ZaraColorMath.h"
#include "ZaraLookDialogsTable.h"
#include "ZaraLookTabsTable.h"
#include "afxres.h"

#include <functional>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look2003_tabs_test_unit {

namespace {

// Fills each canvas before drawing. A pixel that still has this value counts as untouched, so no
// colour the look may paint can be equal to it.
const COLORREF kSentinel = RGB(1, 254, 3);

// Gradient ends are compared with a tolerance of 12, because a pixel at a corner may already be a
// step away from the exact end colour.
bool Near(COLORREF a, COLORREF b)
{
    return DibCanvas::Near(a, b, 12);
}

// A tab window, its one tab and a button of its strip as the tables report them.
struct TabStrip {
    // 4 is the notebook style that most cases draw; single tests switch to 0 or 5.
    int nStyle = 4;
    // 1 puts the tabs at the top of the window, 0 at the bottom.
    int nLocation = 1;
    int iActive = 0;
    BOOL bFirstVisible = TRUE;
    // -1 means the tab has no colour of its own; the case for an uncoloured tab border depends on
    // this default.
    COLORREF clrTab = (COLORREF)-1;
    // As large as the 60 by 30 canvas, so a tab from 5 to 55 fits in the row. One case narrows it
    // to 12 to push the tab past the end.
    CRect rectRow = CRect(0, 0, 60, 30);
    BOOL bButtonPushed = FALSE;
    BOOL bButtonHighlighted = FALSE;
    BOOL bDialog = FALSE;       // a dialog's tab control
    BOOL bLookStyled = FALSE;   // drawn in the look
    // Passes this struct's address off as a tab window. No window exists behind it, so the pointer
    // may only reach code that asks the tabs table; the table's entries ignore it and read
    // s_pStrip.
    CZaraBaseTabWnd* Tab() { return reinterpret_cast<CZaraBaseTabWnd*>(this); }
};

// The table entries are plain function pointers made from lambdas without captures, so they can't
// reach the fixture and read the strip through this pointer. It is set only between SetUp and
// TearDown; an entry called outside that span would dereference null.
TabStrip* s_pStrip = nullptr;

// Answers every question from s_pStrip at the moment of the call, so a case only has to change
// m_strip and needn't build or install the table again. Entries not assigned here keep what a new
// LookTabsTable holds.
zara::LookTabsTable TabsTable()
{
    zara::LookTabsTable t;
    t.pfnStyle = [](const CZaraBaseTabWnd*) { return s_pStrip->nStyle; };
    t.pfnLocation = [](const CZaraBaseTabWnd*) { return s_pStrip->nLocation; };
    t.pfnActiveTab = [](const CZaraBaseTabWnd*) { return s_pStrip->iActive; };
    // No tab is ever reported as hot, so hot tab drawing doesn't enter into these tests.
    t.pfnHotTab = [](const CZaraBaseTabWnd*) { return -1; };
    t.pfnIsFirstVisibleTab = [](const CZaraBaseTabWnd*, int) { return s_pStrip->bFirstVisible; };
    t.pfnTabsArea = [](const CZaraBaseTabWnd*) { return s_pStrip->rectRow; };
    t.pfnTab = [](const CZaraBaseTabWnd*, int, zara::LookTab& tab) -> BOOL {
        // Only the background colour is filled in; the other fields of the tab stay as the caller
        // passed them.
        tab.clrBack = s_pStrip->clrTab;
        return TRUE;
    };
    // True only for a dialog's tab control that is not drawn in the look. With bDialog and
    // bLookStyled both set this answers FALSE, while the two entries below both answer TRUE.
    t.pfnIsDialogColors = [](const CZaraBaseTabWnd*) -> BOOL { return s_pStrip->bDialog && !s_pStrip->bLookStyled; };
    t.pfnIsDialogTabCtrl = [](const CZaraBaseTabWnd*) { return s_pStrip->bDialog; };
    t.pfnIsVisualManagerStyle = [](const CZaraBaseTabWnd*) { return s_pStrip->bLookStyled; };
    // The button pointer is ignored and the state comes from the strip, so a test may pass any
    // CWnd pointer here.
    t.pfnTabButtonState = [](CWnd*, BOOL& bPushed, BOOL& bHighlighted) -> BOOL {
        bPushed = s_pStrip->bButtonPushed;
        bHighlighted = s_pStrip->bButtonHighlighted;
        return TRUE;
    };
    return t;
}

// Unlike TabStrip, the pointer from Button() is cast back and read by the docking table's entry,
// so it must really point to an AutoHideButton that is still alive.
struct AutoHideButton {
    zara::LookAutoHideButton state;
    CZaraAutoHideButton* Button() { return reinterpret_cast<CZaraAutoHideButton*>(this); }
};

// The task reported for every task pointer. The entry never looks at the pointer, which lets a
// test pass null for the task.
zara::LookTask s_task;

// Swaps four look tables for the fixture's own around each test. The tables are members and die
// with the fixture, so TearDown has to put the earlier ones back, or the global setting would
// outlive what it refers to.
class Look2003Tabs : public looks_test::LookTest {
protected:
    void SetUp() override
    {
        looks_test::LookTest::SetUp();
        looks_test::PrepareGlyphs();
        // Set before the tabs table is installed, since its entries dereference the pointer
        // without a check.
        s_pStrip = &m_strip;
        // The addresses of the tables now in force have to be taken before the first Set call
        // below replaces them.
        m_pSavedTabs = &zara::LookTabs();
        m_pSavedDialogs = &zara::LookDialogs();
        m_pSavedDocking = &zara::LookDocking();
        m_pSavedFrames = &zara::LookFrames();
        zara::SetLookTabsTable(&m_tabs);
        // The popup pointer is really the address of a LookPopupCaption, which is copied out
        // whole. A test must not pass a true popup window here.
        m_dialogs.pfnGetPopupCaption = [](CZaraPopupWindow* p, zara::LookPopupCaption& caption) {
            caption = *reinterpret_cast<zara::LookPopupCaption*>(p);
        };
        zara::SetLookDialogsTable(&m_dialogs);
        // Starts from the docking table in force and replaces a single entry, so all other docking
        // questions get their usual answers. The frames table below is made the same way.
        m_docking = zara::LookDocking();
        m_docking.pfnAutoHideButtonState = [](CZaraAutoHideButton* p, zara::LookAutoHideButton& state) {
            state = reinterpret_cast<AutoHideButton*>(p)->state;
        };
        zara::SetLookDockingTable(&m_docking);
        m_frames = zara::LookFrames();
        m_frames.pfnGetTask = [](CZaraTask*, zara::LookTask& task) -> BOOL {
            task = s_task;
            return TRUE;
        };
        zara::SetLookFramesTable(&m_frames);
        // Builds the scheme's colours only once all four tables are in place; the tests read their
        // expected values from m_vm after this.
        m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    }
    void TearDown() override
    {
        zara::SetLookTabsTable(m_pSavedTabs);
        zara::SetLookDialogsTable(m_pSavedDialogs);
        zara::SetLookDockingTable(m_pSavedDocking);
        zara::SetLookFramesTable(m_pSavedFrames);
        // Cleared only after the earlier tabs table is back, so no installed entry can meet the
        // null pointer.
        s_pStrip = nullptr;
        looks_test::LookTest::TearDown();
    }

    look_test::DistinctColors m_colors;
    CSchemeLook m_vm;
    TabStrip m_strip;
    zara::LookTabsTable m_tabs = TabsTable();
    zara::LookDialogsTable m_dialogs;
    zara::LookDockingTable m_docking;
    zara::LookFramesTable m_frames;

private:
    const zara::LookTabsTable* m_pSavedTabs = nullptr;
    const zara::LookDialogsTable* m_pSavedDialogs = nullptr;
    const zara::LookDockingTable* m_pSavedDocking = nullptr;
    const zara::LookFramesTable* m_pSavedFrames = nullptr;
};

// Works out the expected light shade apart from the look's own code. Channels are cut to whole
// numbers and capped at 255: with a factor of 1.22, 120 gives 146 (from 146.4), 140 gives 170
// (from 170.8), and 230 would stop at 255.
COLORREF Scaled(COLORREF clr, double dFactor)
{
    auto channel = [dFactor](int c) { return std::min(255, static_cast<int>(c * dFactor)); };
    return RGB(channel(GetRValue(clr)), channel(GetGValue(clr)), channel(GetBValue(clr)));
}

}  // namespace

// Each case holds a name, a drawing function and the pixels to probe with their expected colours.
// Drawing functions capture locals by reference, which works because CheckPixelCases is called
// while those locals are still in scope.
TEST_F(Look2003Tabs, EveryOverrideOnce)
{
    // Dark enough that no channel reaches 255 when scaled by 1.22, so the light half keeps a shade
    // that can be told apart by channel.
    const COLORREF clrTab = RGB(100, 120, 140);
    AutoHideButton autoHide;
    zara::LookPopupCaption caption;
    CZaraPopupWindow* pPopup = reinterpret_cast<CZaraPopupWindow*>(&caption);
    CWnd* pButton = reinterpret_cast<CWnd*>(&m_strip);  // only handed to the table

    const COLORREF clrOutline = g_globalData.m_clrBarDkShadow;
    const std::vector<look_test::PixelCase> cases = {
        {"notebook tab at the top: light upper half, own colour below, outline and inner light line",
         [&](CDC* pDC) {
             m_strip.clrTab = clrTab;
             // The tab covers rows 5 to 24 with its middle at 15, so row 10 probes the light half
             // and row 22 the plain one. The right outline lies on column 55 itself, and column 56
             // must stay untouched.
             m_vm.OnDrawTab(pDC, CRect(5, 5, 55, 25), 0, FALSE, m_strip.Tab());
         },
         {{{30, 10}, Scaled(clrTab, 1.22)},
          {{30, 22}, clrTab},
          {{30, 5}, clrOutline},
          {{30, 6}, g_globalData.m_clrBarHilite},
          {{55, 15}, clrOutline},
          {{56, 15}, kSentinel}}},
        {"notebook tab at the bottom: mirrored, the light half still above",
         [&](CDC* pDC) {
             m_strip.clrTab = clrTab;
             // Location 0 moves the strip to the bottom. The outline is now expected on row 24,
             // the last one in the rectangle, instead of row 5.
             m_strip.nLocation = 0;
             m_vm.OnDrawTab(pDC, CRect(5, 5, 55, 25), 0, FALSE, m_strip.Tab());
         },
         {{{30, 8}, Scaled(clrTab, 1.22)}, {{30, 20}, clrTab}, {{30, 24}, clrOutline}}},
        {"notebook tab beyond the row's end: not drawn",
         [&](CDC* pDC) {
             // The row ends at 12 while the tab runs from 5 to 55. The probe at column 8 lies in
             // both, which shows that the tab is left out whole and not just cut at the row's end.
             m_strip.rectRow = CRect(0, 0, 12, 30);
             m_vm.OnDrawTab(pDC, CRect(5, 5, 55, 25), 0, FALSE, m_strip.Tab());
         },
         {{{8, 15}, kSentinel}, {{30, 15}, kSentinel}}},
        {"tab border of an uncoloured notebook tab: the window colour",
         [&](CDC* pDC) { EXPECT_TRUE(m_vm.OnFillTabBorder(pDC, CRect(0, 0, 60, 30), m_strip.Tab())); },
         {{{30, 15}, g_globalData.m_clrWindow}}},
        {"pressed tab button: the pressed gradient from the top",
         [&](CDC* pDC) {
             m_strip.bButtonPushed = m_strip.bButtonHighlighted = TRUE;
             m_vm.OnEraseTabsButton(pDC, CRect(0, 0, 60, 30), pButton, m_strip.Tab());
         },
         {{{30, 0}, m_vm.m_clrPressedTop}, {{30, 29}, m_vm.m_clrPressedBottom}}},
        {"resting tab button: the strip behind it, dark away from the pages",
         [&](CDC* pDC) { m_vm.OnEraseTabsButton(pDC, CRect(10, 0, 50, 30), pButton, m_strip.Tab()); },
         {{{30, 0}, m_vm.m_clrToolbarDark}, {{30, 29}, m_vm.m_clrToolbarLight}, {{5, 15}, kSentinel}}},
        {"hot tab button border: the highlight frame",
         [&](CDC* pDC) {
             m_strip.bButtonHighlighted = TRUE;
             CRect rect(0, 0, 60, 30);
             m_vm.OnDrawTabsButtonBorder(pDC, rect, pButton, 0, m_strip.Tab());
         },
         {{{0, 15}, m_vm.m_clrMenuItemBorder}, {{30, 29}, m_vm.m_clrMenuItemBorder}, {{30, 15}, kSentinel}}},
        {"active auto-hide button at the bottom: the hot gradient, first colour below",
         [&](CDC* pDC) {
             autoHide.state.bActive = TRUE;
             autoHide.state.dwAlignment = CBRS_ALIGN_BOTTOM;
             m_vm.OnFillAutoHideButtonBackground(pDC, CRect(0, 0, 60, 30), autoHide.Button());
         },
         {{{30, 29}, m_vm.m_clrHotTop}, {{30, 0}, m_vm.m_clrHotBottom}}},
        {"auto-hide button on the left: the dock gradient across",
         [&](CDC* pDC) {
             // Turned off by hand because the case before set it, and the reset passed to
             // CheckPixelCases doesn't touch autoHide.
             autoHide.state.bActive = FALSE;
             autoHide.state.dwAlignment = CBRS_ALIGN_LEFT;
             m_vm.OnFillAutoHideButtonBackground(pDC, CRect(0, 0, 60, 30), autoHide.Button());
         },
         {{{0, 15}, m_vm.m_clrDockGradientEnd}, {{59, 15}, m_vm.m_clrDockGradientStart}}},
        {"auto-hide button border: strips in the border colour",
         [&](CDC* pDC) {
             // The second rectangle gives a width for each side: 1 on the left, 2 at the bottom,
             // none at the top or right. So column 0 and row 29 are coloured and row 0 stays
             // untouched.
             m_vm.OnDrawAutoHideButtonBorder(pDC, CRect(0, 0, 60, 30), CRect(1, 0, 0, 2), autoHide.Button());
         },
         {{{0, 15}, m_vm.GetAutoHideButtonBorderColor(nullptr)},
          {{30, 29}, m_vm.GetAutoHideButtonBorderColor(nullptr)},
          {{30, 0}, kSentinel}}},
        {"separator task: a line across the middle in the separator colour",
         [&](CDC* pDC) {
             s_task = zara::LookTask();
             s_task.bIsSeparator = TRUE;
             // Rows 10 to 20 put the middle at 15, where the line is expected. The rectangle
             // begins at column 4, so column 2 must stay untouched.
             s_task.rect = CRect(4, 10, 56, 20);
             m_vm.OnDrawTask(pDC, nullptr, nullptr, FALSE, FALSE);
         },
         {{{30, 15}, look_test::PenColor(m_vm.m_penSeparator)}, {{30, 14}, kSentinel}, {{2, 15}, kSentinel}}},
        {"alert with a small caption: the caption bar gradient from under the tail",
         [&](CDC* pDC) {
             caption.bCaption = TRUE;
             caption.nStyle = 3;
             // The rectangle passed in starts at row 10, yet the gradient's first colour is
             // expected at row 0: with a small caption the fill begins above the rectangle.
             caption.nCaptionSize = 10;
             EXPECT_EQ(g_globalData.m_clrBarText, m_vm.OnDrawPopupWindowCaption(pDC, CRect(0, 10, 60, 30), pPopup));
         },
         {{{2, 0}, m_vm.m_clrCaptionBarTop}, {{2, 29}, m_vm.m_clrCaptionBarBottom}}},
        {"alert with a thin caption without its gripper: the light dock colour",
         [&](CDC* pDC) {
             // A fresh caption drops the style and size left by the case before; with them gone,
             // row 5 above the rectangle has to stay untouched.
             caption = zara::LookPopupCaption();
             caption.bCaptionColored = FALSE;
             m_vm.OnDrawPopupWindowCaption(pDC, CRect(0, 10, 60, 30), pPopup);
         },
         {{{30, 20}, m_vm.m_clrDockGradientEnd}, {{30, 5}, kSentinel}}},
        {"alert without the thin caption: the toolbar gradient, light at the top",
         [&](CDC* pDC) {
             caption = zara::LookPopupCaption();
             caption.bCaption = FALSE;
             EXPECT_EQ(g_globalData.m_clrBarText, m_vm.OnDrawPopupWindowCaption(pDC, CRect(0, 10, 60, 30), pPopup));
         },
         {{{30, 10}, m_vm.m_clrToolbarLight}, {{30, 29}, m_vm.m_clrToolbarDark}, {{30, 5}, kSentinel}}},
    };
    // The reset restores m_strip only. State in autoHide, caption and s_task carries over from
    // case to case, so a new case that uses them must set every field it depends on. The tolerance
    // of 12 allows for gradient steps.
    look_test::CheckPixelCases(cases, CSize(60, 30), kSentinel, 12, [&] { m_strip = TabStrip(); });
}

// A coloured tab's border: a diagonal gradient between the colour and its
// 130 % shade.
TEST_F(Look2003Tabs, ColouredTabBorderRunsDiagonally)
{
    m_strip.nStyle = 0;
    m_strip.clrTab = RGB(60, 80, 100);
    DibCanvas canvas(60, 30, kSentinel);
    EXPECT_TRUE(m_vm.OnFillTabBorder(&canvas.DC(), CRect(0, 0, 60, 30), m_strip.Tab()));
    const COLORREF clrLight = ScaleColorPercent(RGB(60, 80, 100), 130);
    const COLORREF a = canvas.Pixel(0, 0), b = canvas.Pixel(59, 29);
    // Either direction passes: the test fixes that the two colours sit at opposite corners, not
    // which corner has the lighter one.
    EXPECT_TRUE((Near(a, RGB(60, 80, 100)) && Near(b, clrLight)) || (Near(b, RGB(60, 80, 100)) && Near(a, clrLight)));
}

// A dialog's tab control drawn in the look shows the dialog's background
// behind its tabs and buttons; without the look it keeps the button face.
TEST_F(Look2003Tabs, DialogTabsShowTheDialogsBackground)
{
    const COLORREF clrDialog = look_test::BrushColor(*m_vm.GetDialogBackgroundBrush(nullptr));
    const COLORREF clrFace = g_globalData.m_clrBtnFace;
    // A real CWnd object with no window created for it, shared by all the cases.
    static CWnd s_button;
    const struct {
        BOOL bLookStyled;
        int nStyle;
        COLORREF clrExpected;
    } kCases[] = {
        {TRUE, 0, clrDialog},
        {TRUE, 4, clrDialog},
        {FALSE, 0, clrFace},
    };
    // Stays on for all the cases, so bLookStyled alone decides: off, the table reports dialog
    // colours; on, it reports a dialog control drawn in the look.
    m_strip.bDialog = TRUE;
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.bLookStyled << " " << c.nStyle);
        m_strip.bLookStyled = c.bLookStyled;
        m_strip.nStyle = c.nStyle;
        DibCanvas area(60, 30, kSentinel);
        m_vm.OnEraseTabsArea(&area.DC(), CRect(0, 0, 60, 30), m_strip.Tab());
        // Every pixel must match, so a strip gradient left behind the tabs would fail here even if
        // one end had the right colour.
        EXPECT_TRUE(look_test::AllColor(area, CRect(0, 0, 60, 30), c.clrExpected));
        DibCanvas button(20, 20, kSentinel);
        m_vm.OnEraseTabsButton(&button.DC(), CRect(0, 0, 20, 20), &s_button, m_strip.Tab());
        EXPECT_TRUE(look_test::AllColor(button, CRect(0, 0, 20, 20), c.clrExpected));
    }
}

// A notebook tab clips to its shape only while it draws: the caller's clip
// is in force again afterwards, and the tab stays inside it.
TEST_F(Look2003Tabs, ANotebookTabGivesTheCallersClipBack)
{
    m_strip.nStyle = 4;
    DibCanvas canvas(60, 30, kSentinel);
    CRgn rgnCaller;
    // Covers the left half only. The tab runs from 2 to 58, so without this clip it would paint
    // well into the right half.
    rgnCaller.CreateRectRgn(0, 0, 30, 30);
    canvas.DC().SelectClipRgn(&rgnCaller);
    m_vm.OnDrawTab(&canvas.DC(), CRect(2, 4, 58, 26), 0, TRUE, m_strip.Tab());
    // ASSERT ends the test at the first stray pixel; EXPECT could report up to 900 of them.
    for (int y = 0; y < 30; ++y)
        for (int x = 30; x < 60; ++x)
            ASSERT_EQ(kSentinel, canvas.Pixel(x, y)) << x << "," << y << ": outside the caller's clip";
    // Guards against passing for the wrong reason: a tab that drew nothing would also leave the
    // right half untouched.
    EXPECT_NE(kSentinel, canvas.Pixel(15, 15));
    // What is drawn next still keeps to the caller's clip.
    canvas.DC().FillSolidRect(0, 0, 60, 30, RGB(9, 9, 9));
    EXPECT_EQ(RGB(9, 9, 9), canvas.Pixel(10, 10));
    // The fill asked for the whole canvas. Had the tab removed the clip instead of giving it back,
    // column 45 would now be painted.
    EXPECT_EQ(kSentinel, canvas.Pixel(45, 10));
    canvas.DC().SelectClipRgn(nullptr);
}

// In the default look, styles 4 and 5 slant every tab but the first visible
// one and the active one; the active one stays an unfilled upright tab.
TEST_F(Look2003Tabs, TheDefaultLooksActiveNotebookTabIsUpright)
{
    CZaraVisualManager base;
    m_strip.nStyle = 4;
    // Tab 1 is drawn while the strip reports another one as first visible, so only being active
    // can keep it upright.
    m_strip.bFirstVisible = FALSE;
    const struct {
        BOOL bActive;
        COLORREF clrLeftEdge;  // at the middle of the tab's left edge
        COLORREF clrMiddle;
    } cases[] = {
        {TRUE, g_globalData.m_clrBarHilite, kSentinel},
        {FALSE, kSentinel, g_globalData.m_clrBtnFace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bActive ? "active" : "inactive");
        DibCanvas canvas(60, 30, kSentinel);
        base.OnDrawTab(&canvas.DC(), CRect(2, 4, 58, 26), 1, c.bActive, m_strip.Tab());
        // Column 3 is one pixel inside the tab's left side at 2. An upright tab has its light edge
        // there, while a slanted edge has already moved right at half height and leaves the pixel
        // untouched.
        EXPECT_EQ(c.clrLeftEdge, canvas.Pixel(3, 15));
        EXPECT_EQ(c.clrMiddle, canvas.Pixel(30, 15));
    }
}

// The status-bar progress without a theme is the default look's, pixel for
// pixel (the XP look's is skipped).
TEST_F(Look2003Tabs, StatusBarProgressFallsBackToTheDefaultLook)
{
    DibCanvas mine(80, 16, kSentinel), plain(80, 16, kSentinel);
    const CRect rect(2, 2, 78, 14);
    m_vm.OnDrawStatusBarProgress(&mine.DC(), nullptr, rect, 100, 40, RGB(0, 120, 0), (COLORREF)-1,
                                 RGB(0, 0, 0), FALSE);
    m_look.OnDrawStatusBarProgress(&plain.DC(), nullptr, rect, 100, 40, RGB(0, 120, 0), (COLORREF)-1,
                                   RGB(0, 0, 0), FALSE);
    // Two blank canvases would also compare equal, so this first makes sure that something was
    // drawn.
    EXPECT_NE(CRect(), look_test::BoundsNot(mine, kSentinel));
    EXPECT_EQ(0, look_test::CountDifferent(mine, plain));
}

// Answers only: the tab frame colours in a known scheme, and the tooltip.
TEST_F(Look2003Tabs, FrameColoursAndTooltipParameters)
{
    const struct {
        int nStyle;
        COLORREF clrHighlight;
    } styles[] = {{0, g_globalData.m_clrBarLight}, {5, g_globalData.m_clrBarShadow}};
    // Only the highlight depends on the style: the light bar colour for 0, the bar shadow for 5.
    // The other five colours are expected to be the same for both.
    for (const auto& s : styles) {
        m_strip.nStyle = s.nStyle;
        COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
        CBrush* pbrFace = nullptr;
        CBrush* pbrBlack = nullptr;
        m_vm.GetTabFrameColors(m_strip.Tab(), clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight,
                               pbrFace, pbrBlack);
        EXPECT_EQ(g_globalData.m_clrBarShadow, clrDark);
        EXPECT_EQ(g_globalData.m_clrBarDkShadow, clrBlack);
        EXPECT_EQ(s.clrHighlight, clrHighlight);
        EXPECT_EQ(::GetSysColor(COLOR_WINDOW), clrFace);
        EXPECT_EQ(g_globalData.m_clrBarShadow, clrDarkShadow);
        EXPECT_EQ(g_globalData.m_clrBarFace, clrLight);
    }

    CZaraToolTipParams params;
    EXPECT_TRUE(m_vm.GetToolTipParams(params, nullptr));
    EXPECT_TRUE(params.m_bRoundedCorners);
    EXPECT_FALSE(params.m_bBallonTooltip);
    EXPECT_TRUE(params.m_bDrawIcon && params.m_bDrawDescription);
    EXPECT_EQ(g_globalData.m_clrBarHilite, params.m_clrFill);
    EXPECT_EQ(g_globalData.m_clrBarFace, params.m_clrFillGradient);
    EXPECT_EQ(g_globalData.m_clrBarText, params.m_clrText);
    EXPECT_EQ(g_globalData.m_clrBarShadow, params.m_clrBorder);
    // m_vm is not rebuilt after this change, so the tooltip answer has to follow the colour depth
    // at the time of the call. The call still returns TRUE, but the corners are no longer rounded.
    g_globalData.m_nBitsPerPixel = 8;
    CZaraToolTipParams plain;
    EXPECT_TRUE(m_vm.GetToolTipParams(plain, nullptr));
    EXPECT_FALSE(plain.m_bRoundedCorners);
}

// Tasks-group captions: an ordinary and a special group's horizontal
// gradients under a rounded corner, a tool box page's vertical one with
// its expand box; and the outlook bar button's text on a caption.
TEST_F(Look2003Tabs, TasksGroupCaptionsAndOutlookButtons)
{
    // Static so that the lambda below can read it without a capture, which it needs in order to
    // become a function pointer.
    static zara::LookTasksGroup s_group;
    // Assigned after SetUp has installed the table, so this counts on the installed table being
    // m_frames itself and not a copy.
    m_frames.pfnGetTasksGroup = [](CZaraTasksGroup*, zara::LookTasksGroup& group) -> BOOL {
        group = s_group;
        return TRUE;
    };
    CZaraTasksGroup* pGroup = reinterpret_cast<CZaraTasksGroup*>(&s_group);  // only handed to the table
    // Returns the drawing function for one case. The inner lambda copies the flags because it runs
    // later, when this call's parameters are gone; capturing them by reference would leave it
    // reading dead variables.
    auto caption = [&](BOOL bSpecial, BOOL bToolBox, BOOL bCanCollapse) {
        return [=](CDC* pDC) {
            // Starting from a new group each time keeps one case's flags out of the next, which is
            // why the check below gets no reset function.
            s_group = zara::LookTasksGroup();
            s_group.rectCaption = CRect(0, 0, 60, 20);
            s_group.bSpecial = bSpecial;
            s_group.bToolBoxPage = bToolBox;
            m_vm.OnDrawTasksGroupCaption(pDC, pGroup, FALSE, FALSE, bCanCollapse);
        };
    };
    const COLORREF clrBox = ScaleColorPercent(m_vm.m_clrToolbarDark, 120);
    const std::vector<look_test::PixelCase> cases = {
        // the top-left corner is cut round
        {"ordinary group", caption(FALSE, FALSE, FALSE),
         {{{0, 0}, kSentinel}, {{1, 1}, kSentinel}, {{0, 10}, m_vm.m_clrTaskCaptionLeft},
          {{59, 10}, m_vm.m_clrTaskCaptionRight}}},
        {"special group", caption(TRUE, FALSE, FALSE),
         {{{0, 10}, m_vm.m_clrSpecialTaskCaptionLeft}, {{59, 10}, m_vm.m_clrSpecialTaskCaptionRight}}},
        // a tool box page: a pixel in at the sides, two at the bottom, the line under it the lighter end
        {"tool box page", caption(FALSE, TRUE, TRUE),
         {{{0, 10}, kSentinel}, {{30, 1}, clrBox}, {{30, 17}, ScaleColorPercent(m_vm.m_clrToolbarDark, 105)},
          {{30, 19}, clrBox}, {{0, 19}, kSentinel}, {{6, 10}, g_globalData.m_clrBarText}}},
    };
    look_test::CheckPixelCases(cases, CSize(60, 20), kSentinel, 6);

    DibCanvas canvas(40, 20, kSentinel);
    const CRect rect(0, 0, 40, 20);
    const COLORREF clrIdle = m_vm.OnFillOutlookBarButton(&canvas.DC(), rect, FALSE, FALSE, FALSE);
    // The last flag alone turns the text to the highlight colour. With that flag off, or with the
    // one before it also on, as in the final check, the text must be some other colour.
    EXPECT_EQ(g_globalData.m_clrBarHilite, m_vm.OnFillOutlookBarButton(&canvas.DC(), rect, FALSE, FALSE, TRUE));
    EXPECT_NE(g_globalData.m_clrBarHilite, clrIdle);
    EXPECT_NE(g_globalData.m_clrBarHilite, m_vm.OnFillOutlookBarButton(&canvas.DC(), rect, FALSE, TRUE, TRUE));
}

}  // namespace look2003_tabs_test_unit
