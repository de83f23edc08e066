// The default look's tabs, driven through a tab table of the test's own:
// the outline of the stepped tabs and the colour of a tab's label.

#include <gtest/gtest.h>

#include "CZaraGlobalUtils.h"
#include "LookTestSupport.h"
#include "ZaraLookTabsTable.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look_tabs_test_unit {

using namespace look_test;

namespace {

using SwappedTabs = SwappedTable<zara::LookTabsTable, zara::SetLookTabsTable, zara::LookTabs>;

// The tab window and its one tab as the table reports them.
struct FakeTabs {
    int nStyle = 0;
    int nLocation = 0;
    COLORREF clrActiveText = (COLORREF)-1;
    CRect rectArea;  // empty: no tab area to clip the tabs at
    CZaraBaseTabWnd* Tab() { return reinterpret_cast<CZaraBaseTabWnd*>(this); }
};

const FakeTabs& TabsOf(const CZaraBaseTabWnd* p)
{
    return *reinterpret_cast<const FakeTabs*>(p);
}

zara::LookTabsTable FakeTable()
{
    zara::LookTabsTable t;
    t.pfnStyle = [](const CZaraBaseTabWnd* p) { return TabsOf(p).nStyle; };
    t.pfnLocation = [](const CZaraBaseTabWnd* p) { return TabsOf(p).nLocation; };
    t.pfnActiveTab = [](const CZaraBaseTabWnd*) { return 0; };
    t.pfnTab = [](const CZaraBaseTabWnd*, int, zara::LookTab& tab) -> BOOL {
        tab.strLabel = _T("Tab");
        return TRUE;
    };
    t.pfnActiveTabTextColor = [](const CZaraBaseTabWnd* p) { return TabsOf(p).clrActiveText; };
    t.pfnTabsArea = [](const CZaraBaseTabWnd* p) { return TabsOf(p).rectArea; };
    return t;
}

class LookTabs : public LookFixture {
protected:
    SwappedTabs m_table{FakeTable()};
    FakeTabs m_tabs;
};

// The stepped tab's outline ends with the stroke along its free edge, from
// two pixels in on the left to two pixels in on the right of the last step.
struct FreeEdgeCase {
    int nLocation;
    int y;           // the free edge's row; tab (10, 5, 70, 25)
    int xFrom, xTo;  // the stroke's pixels
};

TEST_F(LookTabs, SteppedTabOutlineClosesAlongTheFreeEdge)
{
    const FreeEdgeCase cases[] = {
        {0, 25, 23, 57},  // tabs at the bottom: the edge below
        {1, 5, 22, 58},   // at the top: mirrored, a step wider
    };
    for (const int nStyle : {6, 7}) {
        for (const FreeEdgeCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "style " << nStyle << ", location " << c.nLocation);
            m_tabs.nStyle = nStyle;
            m_tabs.nLocation = c.nLocation;
            DibCanvas canvas(80, 30, kSentinel);
            m_vm.OnDrawTab(&canvas.DC(), CRect(10, 5, 70, 25), 0, FALSE, m_tabs.Tab());
            // The row as text: '#' for the outline's colour.
            CString strExpected, strDrawn;
            for (int x = 0; x < 80; ++x) {
                strExpected += x >= c.xFrom && x < c.xTo ? _T('#') : _T('.');
                strDrawn += canvas.Pixel(x, c.y) == g_globalData.m_clrBarShadow ? _T('#') : _T('.');
            }
            EXPECT_EQ(CStringA(strExpected), CStringA(strDrawn));
        }
    }
}

// A slanted tab that is neither active nor cut off at the tab area's end
// gets a second highlight line one pixel inside its slant and its top.
struct SlantCase {
    const char* pszName;
    int nLocation;
    BOOL b3DLook;
    int xAreaRight;  // 0: no tab area
    int yTop;        // the row one in from the top edge; tab (10, 5, 70, 25)
    int ySlant;      // a row crossing the slant, whose edge is at x 22 there
    bool bInnerLine;
};

TEST_F(LookTabs, SlantedTabGetsAnInnerHighlightLine)
{
    const SlantCase cases[] = {
        {"at the top", 1, TRUE, 0, 6, 15, true},
        {"at the bottom: mirrored", 0, TRUE, 0, 23, 14, true},
        {"flat look", 1, FALSE, 0, 6, 15, false},
        {"cut off by the tab area", 1, TRUE, 60, 6, 15, false},
    };
    for (const SlantCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_tabs.nStyle = 4;
        m_tabs.nLocation = c.nLocation;
        m_tabs.rectArea = c.xAreaRight != 0 ? CRect(0, 0, c.xAreaRight, 30) : CRect();
        m_vm.m_bTabs3DLook = c.b3DLook;
        DibCanvas canvas(80, 30, kSentinel);
        m_vm.OnDrawTab(&canvas.DC(), CRect(10, 5, 70, 25), 1, FALSE, m_tabs.Tab());
        // The rows as text: '#' for the highlight. The top row is read from
        // where the slant has turned into the top.
        auto row = [&canvas](int y, int xFrom, int xTo) {
            CStringA str;
            for (int x = xFrom; x < xTo; ++x)
                str += canvas.Pixel(x, y) == g_globalData.m_clrBarHilite ? '#' : '.';
            return str;
        };
        CStringA strTop, strSlant;
        for (int x = 34; x < 80; ++x)
            strTop += c.bInnerLine && x < 68 ? '#' : '.';
        for (int x = 0; x < 34; ++x)
            strSlant += x == 22 || (c.bInnerLine && x == 23) ? '#' : '.';
        EXPECT_EQ(strTop, row(c.yTop, 34, 80));
        EXPECT_EQ(strSlant, row(c.ySlant, 0, 34));
    }
}

// An active tab's label takes the tab window's active-tab colour only in
// place of the plain window text; a tab without a colour of its own keeps
// the dc's.
struct LabelColourCase {
    const char* pszName;
    COLORREF clrText;  // kWindowText: the window text colour
    BOOL bActive;
    COLORREF clrExpected;
};

const COLORREF kWindowText = RGB(1, 2, 3);  // stands for the global's value
const COLORREF kActive = RGB(0, 0, 220);
const COLORREF kOwn = RGB(220, 0, 0);
const COLORREF kDc = RGB(0, 140, 0);

TEST_F(LookTabs, ActiveTabTextColourReplacesOnlyTheWindowText)
{
    const COLORREF clrWindowText = g_globalData.m_clrWindowText;
    const LabelColourCase cases[] = {
        {"active, window text", kWindowText, TRUE, kActive},
        {"active, no colour", (COLORREF)-1, TRUE, kDc},
        {"active, a colour of its own", kOwn, TRUE, kOwn},
        {"inactive, window text", kWindowText, FALSE, kWindowText},
        {"inactive, no colour", (COLORREF)-1, FALSE, kDc},
    };
    m_tabs.clrActiveText = kActive;
    for (const LabelColourCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        const COLORREF clrText = c.clrText == kWindowText ? clrWindowText : c.clrText;
        const COLORREF clrExpected = c.clrExpected == kWindowText ? clrWindowText : c.clrExpected;
        DibCanvas canvas(60, 20, kSentinel);
        canvas.DC().SetBkMode(TRANSPARENT);
        canvas.DC().SetTextColor(kDc);
        m_vm.OnDrawTabContent(&canvas.DC(), CRect(0, 0, 60, 20), 0, c.bActive, m_tabs.Tab(), clrText);
        EXPECT_EQ(kDc, canvas.DC().GetTextColor()) << "the dc's colour is put back";

        // The label as the look lays it out, in the one colour expected.
        DibCanvas expected(60, 20, kSentinel);
        expected.DC().SetBkMode(TRANSPARENT);
        expected.DC().SetTextColor(clrExpected);
        CRect rectLabel(0, 0, 60, 20);
        rectLabel.DeflateRect(DpiScaleValue(3), 0);
        expected.DC().DrawText(_T("Tab"), -1, rectLabel, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        EXPECT_EQ(0, CountDifferent(canvas, expected));
    }
}

// A strip button's frame: sunken while it is held down under the mouse,
// which the button reports before the system's push state exists, or when
// the state says selected; raised otherwise. The sunken face starts two
// pixels further in.
struct ButtonBorderCase {
    const char* pszName;
    BOOL bPushed, bHighlighted;
    UINT uiState;
    bool bSunken;
};

struct FakeButton {
    static BOOL bPushed, bHighlighted;
};
BOOL FakeButton::bPushed = FALSE;
BOOL FakeButton::bHighlighted = FALSE;

TEST_F(LookTabs, StripButtonFrameSinksWhenHeldDownUnderTheMouse)
{
    zara::LookTabsTable t = FakeTable();
    t.pfnTabButtonState = [](CWnd*, BOOL& bPushed, BOOL& bHighlighted) -> BOOL {
        bPushed = FakeButton::bPushed;
        bHighlighted = FakeButton::bHighlighted;
        return TRUE;
    };
    SwappedTabs table(t);
    static CWnd s_button;  // only passed through to the table
    const ButtonBorderCase cases[] = {
        {"pushed and hot", TRUE, TRUE, 0, true},
        {"selected state", FALSE, FALSE, ODS_SELECTED, true},
        {"pushed, not hot", TRUE, FALSE, 0, false},
        {"hot, not pushed", FALSE, TRUE, 0, false},
        {"neither", FALSE, FALSE, 0, false},
    };
    const COLORREF clrDark = g_globalData.m_clrBarDkShadow, clrLight = g_globalData.m_clrBarHilite;
    for (const ButtonBorderCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        FakeButton::bPushed = c.bPushed;
        FakeButton::bHighlighted = c.bHighlighted;
        DibCanvas canvas(20, 20, kSentinel);
        CRect rect(2, 2, 18, 18);
        m_vm.OnDrawTabsButtonBorder(&canvas.DC(), rect, &s_button, c.uiState, m_tabs.Tab());
        EXPECT_EQ(c.bSunken ? clrDark : clrLight, canvas.Pixel(2, 2)) << "top-left";
        EXPECT_EQ(c.bSunken ? clrLight : clrDark, canvas.Pixel(17, 17)) << "bottom-right";
        EXPECT_EQ(c.bSunken ? CRect(6, 6, 16, 16) : CRect(4, 4, 16, 16), rect);
    }
}

}  // namespace

}  // namespace look_tabs_test_unit
