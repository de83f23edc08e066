// Tab windows drawn by the default look, checked in pixels: tab fills and
// outlines, the flat style's active tab, close glyphs, the frame colours
// and the fills the look leaves to the tab window.

#include "MainWindowFixture.h"
#include "TabTestSupport.h"
#include "ScopedRestore.h"

#include "CZaraGlobalData.h"
#include "CZaraTabbedControlBar.h"
#include "CZaraVisualManager.h"
#include "CZaraVisualManagerVS2008.h"
#include "ZaraLookTabsTable.h"
#include "DibCanvas.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// A sentinel colour: a pixel that still has it after painting was left alone by the look. It
// differs from the tab colours the tests set, so a fill cannot be mistaken for it.
const COLORREF kUntouched = RGB(255, 0, 255);

// Paints the tab window into the canvas by a message it handles before SendMessage returns, so the
// pixels can be read straight away and do not depend on what is on the screen.
void Print(CZaraTabWnd& tabs, DibCanvas& canvas)
{
    // The refill lets a test print twice into one canvas: without it, pixels of the first paint
    // could pass for those of the second.
    canvas.Fill(kUntouched);
    tabs.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
}

// Counts exact matches, with a tolerance of 0. The right and bottom edges are left out, as usual
// for a CRect, so CRect(0, 0, 2, 3) covers six pixels. The rectangle is not cut to the canvas
// here.
int CountInRect(const DibCanvas& canvas, const CRect& rect, COLORREF clr)
{
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (DibCanvas::Near(canvas.Pixel(x, y), clr, 0))
                ++n;
    return n;
}

}  // namespace

TEST_F(TabWndTest, DefaultLookFillsInactiveTabsInTheirColourAndOutlinesTheActiveOne)
{
    // The look must be chosen before the first paint; null selects the default one, whatever
    // manager was set earlier.
    CZaraVisualManager::SetDefaultManager(nullptr);
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D, CZaraTabWnd::LOCATION_BOTTOM, CRect(0, 0, 240, 100));
    AddTabs(tabs, {L"Alpha tab", L"B", L"C"});
    // Tab 1 is not the active one, so its own colour must show as a fill. In whole numbers 95
    // percent of 250 is 237, which gives the outline shade RGB(237, 0, 0) looked for below.
    tabs.SetTabBkColor(1, RGB(250, 0, 0));
    DibCanvas canvas(240, 100);
    Print(tabs, canvas);

    CRect rectB;
    // The outline is searched in a strip three pixels wide around the right edge, from right - 2
    // to right, so the check does not depend on the exact column the pen uses.
    tabs.GetTabRect(1, rectB);
    // Inside the fill, away from the label: the tab's own colour.
    EXPECT_EQ(RGB(250, 0, 0), canvas.Pixel(rectB.right - 4, rectB.top + 2));
    // Its outline in the colour's shades: 95 percent on the trailing edge.
    EXPECT_GT(CountInRect(canvas, CRect(rectB.right - 2, rectB.top, rectB.right + 1, rectB.bottom), RGB(237, 0, 0)), 0);

    // The active tab without a colour of its own gets an outline only: its
    // inside keeps the strip's colour.
    CRect rectA;
    tabs.GetTabRect(0, rectA);
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(rectA.right - 4, rectA.top + 2));
    EXPECT_GT(CountInRect(canvas, CRect(rectA.left, rectA.top, rectA.left + 2, rectA.bottom),
                          g_globalData.m_clrBarHilite),
              0)
        << "the leading edge in the light pen";
    // The label is drawn in the tab.
    EXPECT_GT(CountInRect(canvas, rectA, g_globalData.m_clrWindowText), 0);
    // The middle of the page area must keep the sentinel: painting the tab window covers the strip
    // and leaves that point alone.
    EXPECT_EQ(kUntouched, canvas.Pixel(tabs.GetWndArea().CenterPoint().x, tabs.GetWndArea().CenterPoint().y));
}

TEST_F(TabWndTest, DefaultLookFillsTheActiveFlatTabWithTheActiveTabColour)
{
    CZaraVisualManager::SetDefaultManager(nullptr);
    // Under a colour scheme where both colours are equal, the two fill checks below could not tell
    // the active tab from the other one, so the test stops here.
    ASSERT_NE(g_globalData.m_clrWindow, g_globalData.m_clrBarFace);
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_FLAT, CZaraTabWnd::LOCATION_BOTTOM, CRect(0, 0, 300, 100));
    AddTabs(tabs, {L"One", L"Two"});
    DibCanvas canvas(300, 100);
    Print(tabs, canvas);
    CRect rectActive, rectOther;
    tabs.GetTabRect(0, rectActive);
    tabs.GetTabRect(1, rectOther);
    // One row below the top edge is used because the middle of the tab, where its label stands,
    // could return a text pixel.
    EXPECT_EQ(g_globalData.m_clrWindow, canvas.Pixel(rectActive.CenterPoint().x, rectActive.top + 1));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(rectOther.CenterPoint().x + 4, rectOther.top + 1));

    // A colour set on the live window shows at the next paint, also once
    // the active text has a colour of its own.
    tabs.SetActiveTabColor(RGB(0, 160, 0));
    // The rectangles measured before are used again, since a change of colour does not move the
    // tabs.
    Print(tabs, canvas);
    EXPECT_EQ(RGB(0, 160, 0), canvas.Pixel(rectActive.CenterPoint().x, rectActive.top + 1));
    tabs.SetActiveTabTextColor(RGB(250, 250, 0));
    tabs.SetActiveTabColor(RGB(0, 0, 160));
    // The window is told that the system colours changed, which is when it may reload its
    // defaults. The colour set by the program has to survive that.
    tabs.SendMessage(WM_SYSCOLORCHANGE);
    Print(tabs, canvas);
    EXPECT_EQ(RGB(0, 0, 160), canvas.Pixel(rectActive.CenterPoint().x, rectActive.top + 1));
}

namespace {

// The pixels of one colour inside the rectangle, cut to their bounds: a
// text's shape wherever it sits.
std::vector<CString> TabLabelInkShape(const DibCanvas& canvas, const CRect& rect, COLORREF clr)
{
    // The bounds start inside out, so the first matching pixel sets all four sides. With no match,
    // top stays above bottom, the row loop below never runs and the result is empty.
    CRect bounds(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (canvas.Pixel(x, y) == clr) {
                // CRect holds LONG while the loop counters are int, so the template argument has
                // to be named for the call to compile.
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.top = std::min<LONG>(bounds.top, y);
                // The right and bottom bounds lie one past the last match. A single pixel at (5,
                // 7) gives the bounds 5, 7, 6, 8 and thus one row holding "#".
                bounds.right = std::max<LONG>(bounds.right, x + 1);
                bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
            }
    std::vector<CString> rows;
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        CString row;
        // Counting from the bounds instead of the rectangle drops the label's position, so two
        // labels compare equal even when their tabs differ in width.
        for (int x = bounds.left; x < bounds.right; ++x)
            row += canvas.Pixel(x, y) == clr ? L'#' : L'.';
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST_F(TabWndTest, FlatLabelsShowAnAmpersandWhenTheOptionIsOn)
{
    CZaraVisualManager::SetDefaultManager(nullptr);
    // "R&D" without prefixes must read as "R&&D" does with them.
    CZaraTabWnd& plain = MakeTabs(CZaraTabWnd::STYLE_FLAT, CZaraTabWnd::LOCATION_BOTTOM, CRect(0, 0, 300, 100));
    AddTabs(plain, {L"R&D", L"Other"});
    CZaraTabWnd& doubled = MakeTabs(CZaraTabWnd::STYLE_FLAT, CZaraTabWnd::LOCATION_BOTTOM, CRect(0, 0, 300, 100));
    AddTabs(doubled, {L"R&&D", L"Other"});
    // The active label gets a colour of its own, so the shape search picks up its pixels and not
    // those of outlines or of the other tab.
    const COLORREF clrText = RGB(200, 0, 0);
    plain.SetActiveTabTextColor(clrText);
    doubled.SetActiveTabTextColor(clrText);
    // The option goes to one window alone, before it is painted. The two checks that follow show
    // that the table reads it per window and not from a shared setting.
    plain.SetLabelsNoPrefix(TRUE);
    EXPECT_TRUE(zara::LookTabs().pfnIsLabelsNoPrefix(&plain));
    EXPECT_FALSE(zara::LookTabs().pfnIsLabelsNoPrefix(&doubled));

    DibCanvas canvasPlain(300, 100), canvasDoubled(300, 100);
    Print(plain, canvasPlain);
    Print(doubled, canvasDoubled);
    CRect rectPlain, rectDoubled;
    plain.GetTabRect(0, rectPlain);
    doubled.GetTabRect(0, rectDoubled);
    const std::vector<CString> shape = TabLabelInkShape(canvasDoubled, rectDoubled, clrText);
    // Two empty shapes would be equal, so the comparison means something only once the reference
    // label is known to have pixels.
    ASSERT_FALSE(shape.empty()) << "the label is drawn";
    EXPECT_EQ(shape, TabLabelInkShape(canvasPlain, rectPlain, clrText));
}

TEST_F(TabWndTest, DefaultLookDrawsTheCloseGlyphAndResetsTheDrawnTab)
{
    CZaraVisualManager::SetDefaultManager(nullptr);
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 300, 100));
    AddTabs(tabs, {L"Document", L"Other"});
    tabs.SetTabCloseButtonMode(1);
    DibCanvas canvas(300, 100);
    Print(tabs, canvas);
    CRect rectClose;
    // Both conditions are needed before counting: an empty rectangle would give no dark pixels and
    // blame the glyph for a missing button.
    ASSERT_TRUE(tabs.GetTabCloseButtonRect(0, rectClose));
    ASSERT_FALSE(rectClose.IsRectEmpty());
    // A pixel counts as dark when its red part is below 80. More than four of them are required,
    // so a few stray pixels do not pass for the cross.
    int nDark = 0;
    for (int y = rectClose.top; y < rectClose.bottom; ++y)
        for (int x = rectClose.left; x < rectClose.right; ++x)
            if (GetRValue(canvas.Pixel(x, y)) < 80)
                ++nDark;
    EXPECT_GT(nDark, 4) << "the close cross";
    // The look is one object shared by the tab windows, so what it notes about a tab while drawing
    // must be back at -1 afterwards, or it would carry over into the next drawing.
    EXPECT_EQ(-1, CZaraVisualManager::GetInstance()->m_nTabCloseButtonState);
}

TEST_F(TabWndTest, DefaultLookFrameColoursAndBorderFill)
{
    CZaraVisualManager::SetDefaultManager(nullptr);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_VS2005);
    AddTabs(tabs, {L"A", L"B"});
    // These are left unset on purpose: GetTabFrameColors returns its results through them, and the
    // same variables take the second window's answer further down.
    COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
    CBrush* pbrFace = nullptr;
    CBrush* pbrBlack = nullptr;
    pLook->GetTabFrameColors(&tabs, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace,
                             pbrBlack);
    EXPECT_EQ(g_globalData.m_clrBarShadow, clrDark);
    EXPECT_EQ(g_globalData.m_clrBarShadow, clrHighlight) << "VS2005 tabs";
    EXPECT_EQ(g_globalData.m_clrBarFace, clrFace);
    // The brushes are compared by address: the look hands out pointers to the global brushes, so a
    // caller must not delete them.
    EXPECT_EQ(&g_globalData.m_brBarFace, pbrFace);
    EXPECT_EQ(&g_globalData.m_brBtnDkShadow, pbrBlack);

    CZaraTabWnd& notebook = MakeTabs(CZaraTabWnd::STYLE_3D_ONENOTE);
    AddTabs(notebook, {L"A", L"B"});
    // The colour is given to tab 0, the active one, because for this style the face colour comes
    // from the active tab and not from the bar face.
    notebook.SetTabBkColor(0, RGB(10, 20, 30));
    pLook->GetTabFrameColors(&notebook, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace,
                             pbrBlack);
    EXPECT_EQ(RGB(10, 20, 30), clrFace) << "the active tab's colour";
    EXPECT_EQ(g_globalData.m_clrBarHilite, clrHighlight);

    DibCanvas canvas(20, 20, kUntouched);
    // FALSE leaves the border to the caller, so not one pixel may have changed. TRUE means the
    // look has done the work, and then the whole 20 by 20 area must have the tab's colour.
    EXPECT_FALSE(pLook->OnFillTabBorder(&canvas.DC(), CRect(0, 0, 20, 20), &tabs));
    EXPECT_EQ(0, canvas.CountNot(kUntouched, 0));
    EXPECT_TRUE(pLook->OnFillTabBorder(&canvas.DC(), CRect(0, 0, 20, 20), &notebook));
    EXPECT_EQ(0, canvas.CountNot(RGB(10, 20, 30), 0));
    // Tab 0 is the current tab here and the answer is still FALSE, so IsTabActive cannot be used
    // as a general test for the current tab.
    EXPECT_FALSE(pLook->IsTabActive(&notebook, 0)) << "only divider tabs";
}

TEST_F(TabWndTest, DefaultLookLeavesDividerAndUnderlineTabsUnfilled)
{
    CZaraVisualManager::SetDefaultManager(nullptr);
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_UNDERLINE, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 300, 100));
    AddTabs(tabs, {L"One", L"Two"});
    DibCanvas canvas(300, 100);
    Print(tabs, canvas);
    CRect rectOther;
    tabs.GetTabRect(1, rectOther);
    EXPECT_EQ(0, CountInRect(canvas, rectOther, g_globalData.m_clrBarHilite)) << "no outline";
    // The strip's own colour inside the tab shows that the look added no fill of its own.
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(rectOther.right - 3, rectOther.top + 2));

    CZaraTabWnd& divider = MakeTabs(CZaraTabWnd::STYLE_DIVIDER, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 300, 100));
    AddTabs(divider, {L"One", L"Two"});
    divider.SetTabBkColor(1, RGB(0, 0, 250));
    // A divider window gets TRUE for tab 1, where the OneNote window in the test before got FALSE
    // for its tab.
    EXPECT_TRUE(CZaraVisualManager::GetInstance()->IsTabActive(&divider, 1));
    Print(divider, canvas);
    divider.GetTabRect(1, rectOther);
    EXPECT_EQ(RGB(0, 0, 250), canvas.Pixel(rectOther.right - 3, rectOther.top + 2)) << "the label fill";
    // The divider line runs across the strip in the frame colour.
    const int y = rectOther.bottom + divider.GetMarkerSize() / 2 - 0;
    EXPECT_GT(CountInRect(canvas, CRect(0, y - 3, 300, y + 3), g_globalData.m_clrBarShadow), 100);
}

// The tab window answers what the VS2008 look reads of it and keeps a tab
// colour the look lends it while it draws.
TEST_F(TabWndTest, TabsTableAnswersTheHotTabAndLendsTabColours)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_VS2005, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 240, 100));
    AddTabs(tabs, {L"One", L"Two"});
    const zara::LookTabsTable& table = zara::LookTabs();
    // The table holds function pointers, and calling an empty entry would crash the whole test
    // program, so each is checked before its first use.
    ASSERT_NE(nullptr, table.pfnHotTab);
    ASSERT_NE(nullptr, table.pfnSetTabBkColor);
    EXPECT_EQ(-1, table.pfnHotTab(&tabs));
    table.pfnSetTabBkColor(&tabs, 1, RGB(10, 20, 30));
    EXPECT_EQ(RGB(10, 20, 30), tabs.GetTabBkColor(1));
    // (COLORREF)-1 stands for "no colour of its own" and lies outside what RGB can produce. It
    // must come back unchanged, or a look could not put a tab back as it found it.
    table.pfnSetTabBkColor(&tabs, 1, (COLORREF)-1);
    EXPECT_EQ((COLORREF)-1, tabs.GetTabBkColor(1));
    ASSERT_NE(nullptr, table.pfnTabButtonState);
    BOOL bPushed = FALSE, bHighlighted = FALSE;
    EXPECT_FALSE(table.pfnTabButtonState(&tabs, bPushed, bHighlighted)) << "not a tab button";
}

// The flat looks read the window's MDI mode and border width through the table.
TEST_F(TabWndTest, TabsTableAnswersTheMDIModeAndTheBorderWidth)
{
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_VS2005, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 240, 100));
    AddTabs(tabs, {L"One", L"Two"});
    const zara::LookTabsTable& table = zara::LookTabs();
    ASSERT_NE(nullptr, table.pfnIsMDITabs);
    ASSERT_NE(nullptr, table.pfnTabBorderSize);
    ASSERT_NE(nullptr, table.pfnIsDialogTabCtrl);
    ASSERT_NE(nullptr, table.pfnIsVisualManagerStyle);
    ASSERT_NE(nullptr, table.pfnIsActiveTabGroup);
    EXPECT_FALSE(table.pfnIsMDITabs(&tabs));
    tabs.SetMDITabMode(TRUE);
    EXPECT_TRUE(table.pfnIsMDITabs(&tabs));
    // The mode is switched back so that the answers below are those of an ordinary tab window.
    tabs.SetMDITabMode(FALSE);
    EXPECT_FALSE(table.pfnIsDialogTabCtrl(&tabs));
    EXPECT_FALSE(table.pfnIsVisualManagerStyle(&tabs));
    EXPECT_FALSE(table.pfnIsActiveTabGroup(&tabs)) << "not an MDI tab group";
    // The active group is highlighted while it holds the keyboard focus.
    ASSERT_NE(nullptr, table.pfnIsHighlightActiveTabGroup);
    EXPECT_FALSE(table.pfnIsHighlightActiveTabGroup(&tabs));
    tabs.SetGroupFocused(TRUE);
    EXPECT_TRUE(table.pfnIsHighlightActiveTabGroup(&tabs));
    tabs.SetGroupFocused(FALSE);
    EXPECT_FALSE(table.pfnIsHighlightActiveTabGroup(&tabs));
    EXPECT_EQ(tabs.GetTabBorderSize(), table.pfnTabBorderSize(&tabs));
    // The width is changed after the first reading to show that the table asks the window each
    // time and does not keep an old value.
    tabs.SetTabBorderSize(5, FALSE);
    EXPECT_EQ(5, table.pfnTabBorderSize(&tabs));
}

// Under the VS2008 look a VS2005-style strip shows the pane gradient, dark
// at its left end and lighter further right.
TEST_F(TabWndTest, VS2008LookPaintsTheStripWithThePaneGradient)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManagerVS2008));
    // Restoring through an object's destructor also covers the early exits below, a failed ASSERT
    // or the skip, so later tests do not inherit this look.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    // The cast gives null when the current manager is of another class, which would mean the
    // switch did not take effect.
    auto* pLook = DYNAMIC_DOWNCAST(CZaraVisualManagerVS2008, CZaraVisualManager::GetInstance());
    ASSERT_NE(nullptr, pLook);
    if (g_globalData.m_nBitsPerPixel <= 8)
        GTEST_SKIP() << "the strip is the VS2005 look's in low colour";
    CZaraTabWnd& tabs = MakeTabs(CZaraTabWnd::STYLE_3D_VS2005, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 240, 100));
    AddTabs(tabs, {L"One"});
    DibCanvas canvas(240, 100);
    Print(tabs, canvas);
    const CRect rectTabs = [&] {
        CRect rect;
        tabs.GetTabsRect(rect);
        return rect;
    }();
    const int y = rectTabs.top + 1;
    // The tolerance of 6 allows for the gradient having moved a little from its start colour in
    // the first column.
    EXPECT_TRUE(DibCanvas::Near(pLook->m_clrDockGradientStart, canvas.Pixel(rectTabs.left, y), 6));
    EXPECT_NE(g_globalData.m_clrBarFace, canvas.Pixel(rectTabs.left, y));
}


namespace {

// The marker fill of a tabbed pane's strip, by the tab window's state.
struct DockingTabsFillCase {
    const char* pszName;
    // The three states are set independently. The first two cases give the caption the opposite
    // state to the focus, so a look that followed the caption would fail in both.
    BOOL bActiveInGroup, bGroupFocused, bCaptionActive;
    bool bDimmed;
};

}  // namespace

// A tabbed pane's strip shows the highlight only while its tab window is
// both active in its group and focused; the pane's caption state plays no
// part.
TEST_F(TabWndTest, DefaultLookDimsADockingTabsAreaUnlessActiveAndFocused)
{
    CZaraVisualManager::SetDefaultManager(nullptr);
    // With equal colours the dimmed and highlighted cases could not be told apart.
    ASSERT_NE(g_globalData.m_clrHilite, g_globalData.m_clrBarShadow);
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 500, 400)));
    CZaraTabbedControlBar bar(FALSE);
    ASSERT_TRUE(bar.Create(L"Tabs", &frame, CRect(0, 0, 200, 200), TRUE, 711, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    CZaraTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CZaraTabWnd, bar.GetTabWindow());
    ASSERT_NE(nullptr, pTabWnd);

    const DockingTabsFillCase cases[] = {
        {"active and focused, caption inactive", TRUE, TRUE, FALSE, false},
        {"active, not focused, caption active", TRUE, FALSE, TRUE, true},
        {"focused, not active, caption active", FALSE, TRUE, TRUE, true},
        {"neither", FALSE, FALSE, FALSE, true},
    };
    // The rectangle is 28 by 4, or 112 pixels, and sits away from the canvas edges. All 112 must
    // have the fill colour and the other 288 of the 400 must stay untouched, which catches a fill
    // that is too small or too large.
    const CRect rect(2, 3, 30, 7);
    for (const DockingTabsFillCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        pTabWnd->SetActiveState(c.bActiveInGroup);
        pTabWnd->SetGroupFocused(c.bGroupFocused);
        pTabWnd->SetCaptionActive(c.bCaptionActive);
        DibCanvas canvas(40, 10);
        canvas.Fill(kUntouched);
        CZaraVisualManager::GetInstance()->OnFillDockingTabsArea(&canvas.DC(), pTabWnd, rect);
        const COLORREF clrFill = c.bDimmed ? g_globalData.m_clrBarShadow : g_globalData.m_clrHilite;
        EXPECT_EQ(rect.Width() * rect.Height(), CountInRect(canvas, rect, clrFill));
        EXPECT_EQ(40 * 10 - rect.Width() * rect.Height(), CountInRect(canvas, CRect(0, 0, 40, 10), kUntouched));
    }
    // The window is destroyed while its C++ object and the parent frame still exist.
    bar.DestroyWindow();
}
