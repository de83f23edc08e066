// The Office 2007 look's tab windows with the blue style loaded: the tab
// image index of the new and the older style types, the tab area, text
// colours, the overlap of neighbouring tabs; the styles and own colours that
// stay with the 2003 look, and the 2003 look's pixels without a style.

#include <gtest/gtest.h>

#include "Look2007TestSupport.h"
#include "ZaraLookTabsTable.h"

using look2007_test::kBack;

namespace {

// A tab window as the tabs table reports it.
struct TestTabs {
    int nStyle = 0;
    int nLocation = 1;  // tabs at the top
    int iActive = 0;
    // -1 is no tab's index, so by default no tab is hot.
    int iHot = -1;
    int nTabsHeight = 20;
    BOOL bDialogTabCtrl = FALSE;
    BOOL bVisualManagerStyle = FALSE;
    // (COLORREF)-1 lies outside what RGB() can produce and so marks "no own colour"; 0 could not,
    // as that is black.
    COLORREF clrBack = (COLORREF)-1;  // of tab iColored
    COLORREF clrText = (COLORREF)-1;  // of tab iColored
    int nTabs = 3;
    int iColored = 1;
    // This object is no CZaraBaseTabWnd. The pointer is only a handle that the table's functions
    // turn back with AsTabs, so tab data must be read through the table and not through the window
    // class.
    const CZaraBaseTabWnd* Tab() const { return reinterpret_cast<const CZaraBaseTabWnd*>(this); }
};

const TestTabs* AsTabs(const CZaraBaseTabWnd* p)
{
    return reinterpret_cast<const TestTabs*>(p);
}

// The lambdas capture nothing, which lets them convert to plain function pointers. All state comes
// from the TestTabs behind the handle, so a test can change a field between two calls and the next
// call sees it.
zara::LookTabsTable TabsTable()
{
    zara::LookTabsTable t;
    t.pfnStyle = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->nStyle; };
    t.pfnLocation = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->nLocation; };
    t.pfnActiveTab = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->iActive; };
    t.pfnHotTab = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->iHot; };
    t.pfnTabsHeight = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->nTabsHeight; };
    t.pfnIsDialogTabCtrl = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->bDialogTabCtrl; };
    t.pfnIsVisualManagerStyle = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->bVisualManagerStyle; };
    t.pfnTab = [](const CZaraBaseTabWnd* p, int iTab, zara::LookTab& tab) -> BOOL {
        // FALSE tells a caller that walks the tabs by index where the strip ends.
        if (iTab >= AsTabs(p)->nTabs)
            return FALSE;
        // Tabs stand side by side, 60 wide and 20 high: tab 2 spans x from 120 to 180.
        tab.rect = CRect(iTab * 60, 0, iTab * 60 + 60, 20);
        // Just the one tab gets colours; for the others tab.clrBack and tab.clrText stay as the
        // caller passed them.
        if (iTab == AsTabs(p)->iColored) {
            tab.clrBack = AsTabs(p)->clrBack;
            tab.clrText = AsTabs(p)->clrText;
        }
        return TRUE;
    };
    return t;
}

class Look2007Tabs : public look2007_test::Look2007Fixture {
protected:
    void SetUp() override
    {
        look2007_test::Look2007Fixture::SetUp();
        // The table in force has to be noted before the next line replaces it, or TearDown would
        // have nothing to put back.
        m_pSavedTabs = &zara::LookTabs();
        zara::SetLookTabsTable(&m_table);
    }
    void TearDown() override
    {
        // m_table dies with the fixture, so the earlier table goes back in first; otherwise later
        // tests would read through a dangling pointer.
        zara::SetLookTabsTable(m_pSavedTabs);
        look2007_test::Look2007Fixture::TearDown();
    }

    // A member rather than a local of SetUp, because the table is registered by address and must
    // outlive the test body.
    zara::LookTabsTable m_table = TabsTable();
    const zara::LookTabsTable* m_pSavedTabs = nullptr;
};

}  // namespace

TEST_F(Look2007Tabs, TabImageIndexFollowsActiveHotAndStyleType)
{
    struct Case {
        BOOL bActive, bHot;
        int nNew, nOld;
    };
    // The new index is 3 for active plus 1 for hot, so active and hot gives 4. The old index is
    // one lower throughout, which leaves -1, no image, for a tab that is neither.
    const Case cases[] = {{FALSE, FALSE, 0, -1}, {FALSE, TRUE, 1, 0}, {TRUE, FALSE, 3, 2}, {TRUE, TRUE, 4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.bActive << " hot " << c.bHot);
        EXPECT_EQ(c.nNew, CZaraVisualManager2007::GetTabImageIndex(c.bActive, c.bHot, TRUE));
        EXPECT_EQ(c.nOld, CZaraVisualManager2007::GetTabImageIndex(c.bActive, c.bHot, FALSE));

        // The blue style is of the new generation: the tab's background is
        // that image of the tab renderer, flipped for tabs at the bottom.
        ASSERT_GE(m_look7.GetStyleType(), 20);
        for (int nLocation : {1, 0}) {
            TestTabs tabs;
            tabs.nLocation = nLocation;
            // Tab 1 is the one drawn, so making tab 0 active keeps the table in step with the
            // bActive argument.
            tabs.iActive = c.bActive ? 1 : 0;
            tabs.iHot = c.bHot ? 1 : -1;
            const CRect rect(0, 0, 60, 24);
            DibCanvas drawn(60, 24, kBack);
            m_look7.OnFillTab(&drawn.DC(), rect, nullptr, 1, c.bActive, tabs.Tab());
            EXPECT_TRUE(DrawnAs(drawn, m_look7.m_ctrlTab3D[nLocation == 1 ? 0 : 1], rect, c.nNew)) << nLocation;
        }
    }
}

// Each case is drawn twice on equal canvases, once by the 2007 look and once by the 2003 code, and
// the pixels must match.
TEST_F(Look2007Tabs, OtherStylesAndOwnColoursKeepThe2003Tabs)
{
    struct Case {
        int nStyle;
        COLORREF clrBack;
        int nTabs, iColored;
    };
    // The last case: only a tab far down a long strip has its own colour.
    const Case cases[] = {{4, (COLORREF)-1, 3, 1}, {5, (COLORREF)-1, 3, 1},       {6, (COLORREF)-1, 3, 1},
                          {7, (COLORREF)-1, 3, 1}, {8, (COLORREF)-1, 3, 1},       {10, (COLORREF)-1, 3, 1},
                          {0, RGB(200, 10, 10), 3, 1}, {0, RGB(200, 10, 10), 300, 280}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.nStyle << " back " << c.clrBack << " tab " << c.iColored);
        TestTabs tabs;
        tabs.nStyle = c.nStyle;
        tabs.clrBack = c.clrBack;
        tabs.nTabs = c.nTabs;
        tabs.iColored = c.iColored;
        const CRect rect(0, 0, 60, 24);
        DibCanvas drawn(60, 24, kBack), expected(60, 24, kBack);
        m_look7.OnEraseTabsArea(&drawn.DC(), rect, tabs.Tab());
        // Tab 0 is filled although the own colour sits on tab 1 or tab 280: one coloured tab
        // anywhere moves the whole window to the 2003 drawing.
        m_look7.OnFillTab(&drawn.DC(), rect, &g_globalData.m_brBarFace, 0, TRUE, tabs.Tab());
        // The qualified name bypasses the 2007 override but runs on the same object, so both
        // drawings use the same loaded colours.
        m_look7.CZaraVisualManager2003::OnEraseTabsArea(&expected.DC(), rect, tabs.Tab());
        m_look7.CZaraVisualManager2003::OnFillTab(&expected.DC(), rect, &g_globalData.m_brBarFace, 0, TRUE,
                                                  tabs.Tab());
        EXPECT_TRUE(SameContent(drawn, expected));
        // Styles 8 and 10 still overlap their tabs.
        if (c.nStyle != 8 && c.nStyle != 10)
            EXPECT_EQ(0, m_look7.GetTabOverlap(tabs.Tab()));
    }
}

TEST_F(Look2007Tabs, TabAreaIsDarkOnTheWindowsOuterEdge)
{
    for (int nLocation : {1, 0}) {
        SCOPED_TRACE(nLocation);
        TestTabs tabs;
        tabs.nLocation = nLocation;
        DibCanvas canvas(40, 30, kBack);
        m_look7.OnEraseTabsArea(&canvas.DC(), CRect(0, 0, 40, 30), tabs.Tab());
        // Rows run from 0 to 29. With tabs at the top the outer edge is row 0; at the bottom it is
        // row 29 and the gradient is turned round.
        const int yOuter = nLocation == 1 ? 0 : 29, yInner = nLocation == 1 ? 29 : 0;
        EXPECT_TRUE(DibCanvas::Near(m_look7.m_clrDockGradientStart, canvas.Pixel(20, yOuter), 3));
        EXPECT_TRUE(DibCanvas::Near(m_look7.m_clrDockGradientEnd, canvas.Pixel(20, yInner), 3));
    }
}

TEST_F(Look2007Tabs, TabOverlapComesFromTheTabImage)
{
    TestTabs tabs;
    // Style 0 takes half the image's right margin in whole pixels, so a margin of 9 would give 4.
    EXPECT_EQ(m_look7.m_ctrlTab3D[0].GetParams().Sides.right / 2, m_look7.GetTabOverlap(tabs.Tab()));
    // A flat window 20 pixels high: 8.
    tabs.nStyle = 1;
    EXPECT_EQ(8, m_look7.GetTabOverlap(tabs.Tab()));
    // No image: none.
    m_look7.m_ctrlTabFlat[0].CleanUp();
    // The style is still 1, so this asks for the flat image just released. The check comes last
    // because nothing in this test loads that image again.
    EXPECT_EQ(0, m_look7.GetTabOverlap(tabs.Tab()));
}

TEST_F(Look2007Tabs, TabTextColourOfTheStyleUnlessTheTabHasItsOwn)
{
    struct Case {
        int nStyle;
        BOOL bDialog, bActive;
        COLORREF clrOwnText, clrOwnBack;
        COLORREF clrExpected;  // kActive / kInactive stand for the style's
    };
    // 1 and 2 are placeholders for the table below and are swapped for the style's colours before
    // comparing. kNone as a result means the look offers no colour.
    const COLORREF kActive = 1, kInactive = 2, kNone = (COLORREF)-1, kOwn = RGB(9, 99, 199);
    // An own text colour wins over the style's, while an own background alone yields none. In the
    // rows for style 8 and the dialog control even an own text colour is not returned.
    const Case cases[] = {
        {0, FALSE, TRUE, kNone, kNone, kActive},
        {0, FALSE, FALSE, kNone, kNone, kInactive},
        {0, FALSE, FALSE, kOwn, kNone, kOwn},
        {0, FALSE, FALSE, kNone, RGB(1, 1, 1), kNone},
        {4, FALSE, TRUE, kNone, kNone, kNone},
        {8, FALSE, TRUE, kOwn, kNone, kNone},
        {0, TRUE, TRUE, kOwn, kNone, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.nStyle << " dialog " << c.bDialog << " active " << c.bActive);
        TestTabs tabs;
        tabs.nStyle = c.nStyle;
        tabs.bDialogTabCtrl = c.bDialog;
        tabs.clrText = c.clrOwnText;
        tabs.clrBack = c.clrOwnBack;
        tabs.iHot = 1;  // the hot colour is never taken
        const COLORREF clrExpected = c.clrExpected == kActive     ? m_look7.m_clrTabTextActive
                                     : c.clrExpected == kInactive ? m_look7.m_clrTabTextInactive
                                                                  : c.clrExpected;
        // Tab 1 is asked because it is the default iColored, the tab that carries the own colours.
        EXPECT_EQ(clrExpected, m_look7.GetTabTextColor(tabs.Tab(), 1, c.bActive));
    }
}

TEST_F(Look2007Tabs, WithoutAStyleTabsAreThe2003Looks)
{
    CZaraVisualManager2003 base(TRUE);
    UnloadStyle(base);
    for (int nStyle : {0, 1}) {
        SCOPED_TRACE(nStyle);
        TestTabs tabs;
        tabs.nStyle = nStyle;
        tabs.iHot = 1;
        const CRect rect(0, 0, 60, 24);
        DibCanvas drawn(60, 24, kBack), expected(60, 24, kBack);
        // The cast gives both list elements one type, without which the braced list would not
        // compile.
        for (CZaraVisualManager2003* pLook : {(CZaraVisualManager2003*)&m_look7, &base}) {
            CDC* pDC = pLook == &base ? &expected.DC() : &drawn.DC();
            pLook->OnEraseTabsArea(pDC, rect, tabs.Tab());
            pLook->OnFillTab(pDC, rect, &g_globalData.m_brBarFace, 1, FALSE, tabs.Tab());
            // The border covers rows 20 to 23, the lowest rows of the tab just filled, so it has
            // to be drawn after the fill.
            pLook->OnFillTabBorder(pDC, CRect(0, 20, 60, 24), tabs.Tab());
        }
        EXPECT_TRUE(SameContent(drawn, expected));
        EXPECT_EQ(0, m_look7.GetTabOverlap(tabs.Tab()));
        // No colour of its own: the tab window keeps its default.
        EXPECT_EQ((COLORREF)-1, m_look7.GetTabTextColor(tabs.Tab(), 1, TRUE));
    }
}
