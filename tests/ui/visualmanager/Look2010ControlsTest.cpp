// The Office 2010 look's backstage view, bars, menus, caption and outlook
// bars, planner, grid and colour answers with a test style loaded, drawn
// through the neighbour tables of the look tests and tables of the test's
// own; and with no style at all, every one of them as the 2003 look.

#include "BarsToolbarsTestSupport.h"
#include "afxres.h"
#include "Look2010TestSupport.h"
#include "MenuGlyphSet.h"
#include "ScopedRestore.h"
#include "CZaraToolBarImages.h"
#include "ZaraColorMath.h"
#include "../../../ui/grid/ZaraGridColorData.h"
#include "ZaraLookCalendarColors.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookGridTable.h"
#include "ZaraLookPlannerTable.h"
#include "ZaraLookRibbonTable.h"
#include "CZaraWinUITilesColors.h"

#include <functional>
#include <utility>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look2010_controls_test_unit {

namespace {

using look2010_test::kBack;
using look2010_test::SameContent;
using looks_test::StandInWnd;
using looks_test::TestBar;
using looks_test::TestButton;
// All four bytes are 0xFF, while RGB() leaves the top byte 0, so this can't be mistaken for a real
// colour. The tests use it for a caption bar or main button without a colour of its own, and
// expect it back from a caption bar button that sets no text colour.
const COLORREF kNoColor = (COLORREF)-1;

// What the test's neighbours answer.
struct Answers {
    // The lambdas in the tables below capture nothing, so they read their answers from this one
    // file-level object. A test changes a field just before it calls the look. Loops over cases
    // that assign a fresh Answers() drop what the previous case had set.
    BOOL bBackstageWnd = FALSE, bBackstageList = FALSE, bButtonBackstage = FALSE;
    BOOL bMulti = FALSE;  // the view is a multi-resource one as well
    CRect rectView;
    CWnd* pBottomBorderBar = nullptr;  // the ribbon status bar covering the frame's border
    CWnd* pMenuLayoutBar = nullptr;    // the ribbon panel menu bar laid out as a menu
    int nViewKind = 0;  // a zara::LookPlannerViewKind; 0 none
    BOOL bGridFocused = FALSE, bGridBarColors = FALSE, bGridLookColors = FALSE;
    BOOL bPropListBarColors = FALSE;
    BOOL bButtonHot = FALSE, bButtonPushed = FALSE, bButtonChecked = FALSE, bButtonDefault = FALSE;
    CWnd* pButtonWnd = nullptr;
} s_answers;

// The planner pointer is ignored by both answers, which is why a test can hand the look a pointer
// to something that isn't a planner.
zara::LookPlannerTable PlannerTable()
{
    zara::LookPlannerTable t;
    // Two kinds can be true at once: with nViewKind set to the day view and bMulti TRUE, both the
    // day and the multi-resource questions get TRUE, while the month question gets FALSE.
    t.pfnIsViewKind = [](CZaraPlannerView*, zara::LookPlannerViewKind kind) -> BOOL {
        return (int)kind == s_answers.nViewKind || (s_answers.bMulti && kind == zara::PlannerViewMulti);
    };
    t.pfnViewRect = [](CZaraPlannerView*) { return s_answers.rectView; };
    return t;
}

zara::LookRibbonTable RibbonTable()
{
    zara::LookRibbonTable t;
    // The null check matters because the answer fields start as null: without it a null window
    // would equal an unset answer and count as the status bar at the border.
    t.pfnIsStatusBarBottomBorder = [](CWnd* p) { return (BOOL)(p != nullptr && p == s_answers.pBottomBorderBar); };
    t.pfnIsPanelMenuBarMenuLayout = [](CWnd* p) { return (BOOL)(p != nullptr && p == s_answers.pMenuLayoutBar); };
    return t;
}

zara::LookGridTable GridTable()
{
    zara::LookGridTable t;
    t.pfnIsGridFocused = [](CZaraGridCtrl*) { return s_answers.bGridFocused; };
    t.pfnIsGridBarColors = [](CZaraGridCtrl*) { return s_answers.bGridBarColors; };
    t.pfnIsGridVisualManagerColors = [](CZaraGridCtrl*) { return s_answers.bGridLookColors; };
    t.pfnIsPropListBarColors = [](CZaraPropList*) { return s_answers.bPropListBarColors; };
    // The report is passed off as a grid at the same address. The grid questions ignore their
    // pointer, so the grid flags in s_answers serve for reports too.
    t.pfnReportGrid = [](CZaraReportCtrl* p) { return reinterpret_cast<CZaraGridCtrl*>(p); };
    return t;
}

zara::LookControlsTable ControlsTable()
{
    zara::LookControlsTable t;
    // Null by default, which stands for a button without a window. The push button test supplies a
    // real one where the pressed or disabled state has to be seen.
    t.pfnButtonWnd = [](CZaraButton*) { return s_answers.pButtonWnd; };
    t.pfnIsButtonHot = [](CZaraButton*) { return s_answers.bButtonHot; };
    t.pfnIsButtonPressed = [](CZaraButton*) { return s_answers.bButtonPushed; };
    t.pfnIsButtonChecked = [](CZaraButton*) { return s_answers.bButtonChecked; };
    t.pfnIsDefaultButton = [](CZaraButton*, BOOL) { return s_answers.bButtonDefault; };
    t.pfnIsWndBackstageMode = [](CWnd*) { return s_answers.bBackstageWnd; };
    t.pfnIsBackstageList = [](CWnd*) { return s_answers.bBackstageList; };
    t.pfnIsButtonBackstage = [](CZaraButton*) { return s_answers.bButtonBackstage; };
    return t;
}

// Each test gets a new look object, but the tables, the answers, the style module and g_globalData
// are global. SetUp therefore puts them in a known state and TearDown puts the tables and looks
// back. The look has the test style loaded when a test body starts.
class Look2010Controls : public looks_test::LookTest {
protected:
    void SetUp() override
    {
        // The base goes first, so the table pointers saved below are the ones in force after its
        // own set-up. TearDown runs in the opposite order: those tables return before the base
        // cleans up.
        looks_test::LookTest::SetUp();
        s_answers = Answers();
        // The accessors return references, so what is kept here is the address of the table now
        // registered, not a copy. That table must stay alive until TearDown registers it again.
        m_pSavedPlanner = &zara::LookPlanner();
        m_pSavedGrid = &zara::LookGrid();
        m_pSavedControls = &zara::LookControls();
        m_pSavedRibbon = &zara::LookRibbon();
        // The tables are handed over by address and are members of this fixture. They have to be
        // replaced in TearDown, before the fixture is destroyed, or the global pointers would
        // refer to dead members.
        zara::SetLookRibbonTable(&m_tableRibbon);
        zara::SetLookPlannerTable(&m_tablePlanner);
        zara::SetLookGridTable(&m_tableGrid);
        zara::SetLookControlsTable(&m_tableControls);
        CZaraVisualManager::SetDefaultManager(nullptr);
        // Leftovers of an earlier look are cleared before the test's module is set. m_look10 was
        // built with the fixture, before this point, so it takes its style from the
        // OnUpdateSystemColors call that follows the new resource handle. With the order changed
        // it would load from the wrong module.
        look2010_test::RestoreLooks2010();
        g_globalData.m_nBitsPerPixel = 32;
        CZaraVisualManager2010::SetResourceHandle(look2010_test::StyleModule2010());
        m_look10.OnUpdateSystemColors();
        ASSERT_TRUE(m_look10.IsStyleLoaded());
    }
    void TearDown() override
    {
        zara::SetLookPlannerTable(m_pSavedPlanner);
        zara::SetLookGridTable(m_pSavedGrid);
        zara::SetLookControlsTable(m_pSavedControls);
        zara::SetLookRibbonTable(m_pSavedRibbon);
        look2010_test::RestoreLooks2010();
        looks_test::LookTest::TearDown();
    }

    using Draw = std::function<void(CDC*)>;
    // Passing true for bMayBeEmpty is for comparisons where a blank expected drawing is
    // legitimate, such as an idle outlook button. Elsewhere leave it false, so that two drawings
    // which both fail to appear don't pass as equal.
    static void ExpectSame(const Draw& drawn, const Draw& expected, CSize size = CSize(60, 40),
                           bool bMayBeEmpty = false)
    {
        look2010_test::ExpectSameDrawing(drawn, expected, size, bMayBeEmpty);
    }

    // The result is good for its address alone. An int lies behind it, so a look or table that
    // read a member of T through it would read foreign memory. Use it just where the questions
    // about the object go through the tables above.
    template <typename T>
    T* Object() { return reinterpret_cast<T*>(&m_nDummy); }

    // Reads the colour back from the GDI object itself. The structure is zeroed first, so a pen
    // without a handle gives black rather than a random value.
    static COLORREF PenColor(CPen& pen)
    {
        LOGPEN lp = {};
        ::GetObject(pen.GetSafeHandle(), sizeof(lp), &lp);
        return lp.lopnColor;
    }

    // The tests read this look's images, pens, brushes and colours directly to build their
    // expected drawings, and switch its style flag through SetStyleLoaded. Since it belongs to the
    // fixture, such a switch doesn't reach the next test.
    look2010_test::CTestLook2010 m_look10;
    int m_nDummy = 0;

private:
    // Filled once per fixture by the functions above. Later changes of behaviour come from
    // s_answers, so a test needs no new registration to change an answer.
    zara::LookPlannerTable m_tablePlanner = PlannerTable();
    zara::LookGridTable m_tableGrid = GridTable();
    zara::LookControlsTable m_tableControls = ControlsTable();
    zara::LookRibbonTable m_tableRibbon = RibbonTable();
    const zara::LookRibbonTable* m_pSavedRibbon = nullptr;
    const zara::LookPlannerTable* m_pSavedPlanner = nullptr;
    const zara::LookGridTable* m_pSavedGrid = nullptr;
    const zara::LookControlsTable* m_pSavedControls = nullptr;
};

}  // namespace

// ---- backstage view

TEST_F(Look2010Controls, BackstageSeparatorTilesItsImageAlongTheMiddleRow)
{
    const CSize sizeImage = m_look10.m_RibbonBsSeparatorHorz.GetImageSize();
    // The tile count in the cases rests on this width: 100 pixels are three tiles of 30 and a
    // remainder of 10, so both whole tiles and a cut one are covered.
    ASSERT_EQ(30, sizeImage.cx);
    const COLORREF clrFill = PenColor(m_look10.m_penMenuSeparator2);
    const COLORREF clrLine = RGB(60, 180, 200);  // the test image's colour
    // The expected rows fit top + height / 2 - 1. A height of 3 at top 0 gives 0, and a height of
    // 9 at top 2 gives 2 + 4 - 1 = 5. A height of 1 gives -1, a row above the canvas that the loop
    // doesn't visit, so that band must show the fill colour alone.
    struct Case {
        CRect rect;
        int yLine;
    };
    // 100 wide: three tiles and the rest from 90 to 100.
    const Case cases[] = {{CRect(0, 0, 100, 3), 0}, {CRect(5, 2, 105, 11), 5}, {CRect(0, 0, 100, 1), -1 + 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.Height());
        // The canvas is larger than the rectangles, so pixels outside them are compared with kBack
        // as well and a tile that runs past the right end is noticed.
        DibCanvas canvas(110, 12, kBack);
        m_look10.OnDrawBackstageBackground(&canvas.DC(), c.rect, TRUE);
        for (int y = 0; y < 12; y++) {
            for (int x = 0; x < 110; x++) {
                COLORREF clrExpected = kBack;
                // PtInRect leaves out the right and bottom edges, just as a GDI fill does, so the
                // two agree on the border pixels.
                if (c.rect.PtInRect(CPoint(x, y)))
                    clrExpected = y == c.yLine ? clrLine : clrFill;
                if (canvas.Pixel(x, y) != clrExpected) {
                    // The first wrong pixel ends the test. A wrong row or colour would otherwise
                    // report up to 110 * 12 = 1320 failures.
                    ADD_FAILURE() << "pixel " << x << ", " << y;
                    return;
                }
            }
        }
    }
}

// On glass the band is filled opaque (a brush would leave the alpha at 0 and
// let the glass show through), in the same colours as off glass.
TEST_F(Look2010Controls, BackstageSeparatorOnGlassIsOpaque)
{
    // The glass flag is static and seen by other drawing code, so a scoped guard takes care of it.
    // The early return in the loop then needs no clean-up of its own.
    ScopedValue<BOOL> onGlass(CZaraToolBarImages::s_bIsDrawOnGlass, FALSE);
    const CRect rect(0, 0, 100, 9);
    DibCanvas plain(100, 9, RGB(0, 0, 0)), glass(100, 9, RGB(0, 0, 0));
    m_look10.OnDrawBackstageBackground(&plain.DC(), rect, TRUE);
    CZaraToolBarImages::s_bIsDrawOnGlass = TRUE;
    m_look10.OnDrawBackstageBackground(&glass.DC(), rect, TRUE);
    // The band is 9 high with its top at 0, so the image row is 0 + 9 / 2 - 1 = 3, the same offset
    // as in the test above.
    const int yLine = 3;  // the tiled row keeps its image's own alpha
    for (int y = 0; y < 9; y++) {
        if (y == yLine)
            continue;
        for (int x = 0; x < 100; x++) {
            EXPECT_EQ(plain.Pixel(x, y), glass.Pixel(x, y)) << x << "," << y;
            // The raw pixel carries its alpha in the top byte. 0xFF there is fully opaque, and the
            // colour comparison alone wouldn't notice an alpha of 0.
            EXPECT_EQ(0xFFu, glass.Raw(x, y) >> 24) << x << "," << y;
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

// Two separate ways lead to the plain line pair: a vertical separator with the style loaded, and a
// horizontal one after the style flag is cleared. The order matters, because the flag is not set
// again here.
TEST_F(Look2010Controls, BackstageSeparatorVerticalOrWithoutTheStyleIsTheLinePair)
{
    const CRect rect(10, 2, 16, 38);
    ExpectSame([&](CDC* pDC) { m_look10.OnDrawBackstageBackground(pDC, rect, FALSE); },
               [&](CDC* pDC) { m_look10.OnDrawDefaultSeparatorLines(pDC, rect, FALSE); });
    m_look10.SetStyleLoaded(FALSE);
    const CRect rectH(2, 10, 58, 16);
    ExpectSame([&](CDC* pDC) { m_look10.OnDrawBackstageBackground(pDC, rectH, TRUE); },
               [&](CDC* pDC) { m_look10.OnDrawDefaultSeparatorLines(pDC, rectH, TRUE); });
}

TEST_F(Look2010Controls, BackstageListSeparators)
{
    // The label has no window handle yet. The first two comparisons depend on that, since a label
    // with a handle gets a white background before the line.
    StandInWnd label("CZaraStatic");
    s_answers.bBackstageWnd = TRUE;
    // A vertical one 9 wide: the column left + 4, the image stretched.
    ExpectSame([&](CDC* pDC) { m_look10.OnFillListBoxBackground(pDC, &label, CRect(10, 2, 19, 38), FALSE); },
               [&](CDC* pDC) {
                   // The rectangle runs from 10 to 19, so the column is 10 + 9 / 2 = 14 and the
                   // expected target is one pixel wide, 14 to 15.
                   m_look10.m_RibbonBsSeparatorVert.DrawAligned(pDC, CRect(14, 2, 15, 38), 0, ImageAlignHorzCenter,
                                                                ImageAlignVertStretch);
               });
    // A horizontal one: the row top + height / 2, tiled.
    ExpectSame([&](CDC* pDC) { m_look10.OnFillListBoxBackground(pDC, &label, CRect(0, 10, 60, 17), TRUE); },
               [&](CDC* pDC) { m_look10.TileBackstageSeparator(pDC, CRect(0, 13, 60, 14)); });
    // A window with a handle is first painted white.
    ASSERT_TRUE(label.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // The same rectangle as before the handle existed, with its row at 10 + 7 / 2 = 13. What
    // differs is the white fill, which must come first or it would cover the line.
    ExpectSame([&](CDC* pDC) { m_look10.OnFillListBoxBackground(pDC, &label, CRect(0, 10, 60, 17), TRUE); },
               [&](CDC* pDC) {
                   pDC->FillSolidRect(CRect(0, 10, 60, 17), RGB(255, 255, 255));
                   m_look10.TileBackstageSeparator(pDC, CRect(0, 13, 60, 14));
               });
    label.DestroyWindow();
    // Without the label's flag: the 2007 look's.
    s_answers.bBackstageWnd = FALSE;
    // The qualified call bypasses virtual dispatch, so the 2007 code runs on the same object with
    // the same loaded colours. The drawing is allowed to be blank, because the point is just that
    // both agree.
    ExpectSame([&](CDC* pDC) { m_look10.OnFillListBoxBackground(pDC, &label, CRect(0, 0, 60, 40), TRUE); },
               [&](CDC* pDC) { m_look10.CZaraVisualManager2007::OnFillListBoxBackground(pDC, &label, CRect(0, 0, 60, 40), TRUE); },
               CSize(60, 40), true);
}

TEST_F(Look2010Controls, SelectedBackstageListItemShowsTheListIcon)
{
    StandInWnd list("CZaraListBox");
    const CRect rect(0, 4, 60, 24);
    // The first pass has the backstage list answer off and must match the 2007 look exactly. The
    // second turns it on, and the icon must then lie on top of the same selection, in the
    // rectangle less one row at top and bottom: 4 to 24 becomes 5 to 23.
    for (int nList = 0; nList < 2; nList++) {
        SCOPED_TRACE(nList);
        s_answers.bBackstageList = nList;
        COLORREF clr10 = 0, clr7 = 0;
        ExpectSame([&](CDC* pDC) { clr10 = m_look10.OnFillListBoxSelectedItem(pDC, &list, 0, rect, TRUE, TRUE); },
                   [&](CDC* pDC) {
                       clr7 = m_look10.CZaraVisualManager2007::OnFillListBoxSelectedItem(pDC, &list, 0, rect, TRUE,
                                                                                         TRUE);
                       if (nList)
                           m_look10.m_RibbonBsBtnListIcon.DrawAligned(pDC, CRect(0, 5, 60, 23), 0,
                                                                      ImageAlignHorzRight, ImageAlignVertCenter);
                   });
        // The text colour is the same in both passes: the icon is an addition to the drawing and
        // leaves the answer alone.
        EXPECT_EQ(clr7, clr10);
    }
}

TEST_F(Look2010Controls, BackstagePushButtonStates)
{
    // A real window is needed because the disabled state is read from the window, not from the
    // answers. It is a hidden popup, as WS_VISIBLE is not given.
    HWND hwnd = ::CreateWindowExW(0, L"BUTTON", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hwnd);
    CWnd wnd;
    wnd.Attach(hwnd);
    auto& push = m_look10.m_ctrlRibbonBsBtnPush;
    ASSERT_TRUE(push.IsValid());
    // An unlikely colour put in before the call. Where a case expects it back, the look must have
    // left the caller's text colour untouched.
    const COLORREF kCaller = RGB(1, 2, 3);
    struct Case {
        const char* name;
        BOOL bWindow, bDisabled, bHot, bPushed, bChecked, bDefault;
        int nState;
        COLORREF clrText;
    };
    const COLORREF tH = m_look10.m_clrToolBarBtnTextHighlighted, tD = m_look10.m_clrToolBarBtnTextDisabled;
    // Idle, checked and default start at images 0, 3 and 5, and hot adds one to each. Pressed
    // takes image 2, but counts only when the button has a window: without one the hot image 1 is
    // drawn. A disabled default button shares image 6 with the hot default one and differs from it
    // in its text colour.
    const Case cases[] = {
        {"idle", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, 0, kCaller},
        {"hot", FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, 1, tH},
        {"checked", FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, 3, kCaller},
        {"checked and hot", FALSE, FALSE, TRUE, FALSE, TRUE, FALSE, 4, tH},
        {"default", FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, 5, kCaller},
        {"default and hot", FALSE, FALSE, TRUE, FALSE, FALSE, TRUE, 6, tH},
        {"pushed and hot", TRUE, FALSE, TRUE, TRUE, FALSE, FALSE, 2, tH},
        {"pushed without a window", FALSE, FALSE, TRUE, TRUE, FALSE, FALSE, 1, tH},
        {"disabled default", TRUE, TRUE, FALSE, FALSE, FALSE, TRUE, 6, tD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_answers = Answers();
        s_answers.bButtonBackstage = TRUE;
        s_answers.pButtonWnd = c.bWindow ? &wnd : nullptr;
        // The window is shared by the cases and keeps its state, so it is enabled or disabled
        // afresh for each one, even where the button doesn't report it.
        wnd.EnableWindow(!c.bDisabled);
        s_answers.bButtonHot = c.bHot;
        s_answers.bButtonPushed = c.bPushed;
        s_answers.bButtonChecked = c.bChecked;
        s_answers.bButtonDefault = c.bDefault;
        COLORREF clrText = kCaller;
        BOOL bResult = FALSE;
        ExpectSame([&](CDC* pDC) {
                       bResult = m_look10.OnDrawPushButton(pDC, CRect(2, 2, 58, 30), Object<CZaraButton>(), clrText);
                   },
                   [&](CDC* pDC) { push.Draw(pDC, CRect(2, 2, 58, 30), c.nState); });
        EXPECT_TRUE(bResult);
        EXPECT_EQ(c.clrText, clrText);
    }
    // Not a backstage button: the 2007 look's.
    s_answers = Answers();
    // Both colours start from the same value, so they stay equal if the 2007 look leaves the
    // colour alone and also if it sets it.
    COLORREF clr10 = kCaller, clr7 = kCaller;
    ExpectSame([&](CDC* pDC) { m_look10.OnDrawPushButton(pDC, CRect(2, 2, 58, 30), Object<CZaraButton>(), clr10); },
               [&](CDC* pDC) {
                   m_look10.CZaraVisualManager2007::OnDrawPushButton(pDC, CRect(2, 2, 58, 30), Object<CZaraButton>(),
                                                                     clr7);
               });
    EXPECT_EQ(clr7, clr10);
    // The handle was created outside the CWnd, so it is detached before it is destroyed. A CWnd
    // that still held it would try to destroy the window itself in its destructor.
    wnd.Detach();
    ::DestroyWindow(hwnd);
}

TEST_F(Look2010Controls, AccentBandPanelBackAndButtonsArea)
{
    struct Case {
        COLORREF clrMain, clrLeft;
    };
    // Without a main button colour the band starts from a default blue, RGB(0, 0, 192). With one
    // it starts from exactly that colour. The right end is the menu background in both cases.
    const Case cases[] = {{kNoColor, RGB(0, 0, 192)}, {RGB(200, 40, 40), RGB(200, 40, 40)}};
    // Reached through the base interface.
    CZaraVisualManager& look = m_look10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clrLeft);
        m_look10.SetRibbonMainButtonColor(c.clrMain);
        DibCanvas canvas(100, 10, kBack);
        look.OnFillRibbonAccentBand(&canvas.DC(), CRect(0, 0, 100, 10));
        // The ends are compared with a tolerance of 4 because a gradient's first and last columns
        // needn't hit the end colours exactly. The top row is a plain line and is compared
        // exactly, at x = 0, 33, 66 and 99.
        EXPECT_TRUE(DibCanvas::Near(c.clrLeft, canvas.Pixel(0, 5), 4));
        EXPECT_TRUE(DibCanvas::Near(m_look10.m_clrMenuBackground, canvas.Pixel(99, 5), 4));
        for (int x = 0; x < 100; x += 33)
            EXPECT_EQ(g_globalData.m_clrBarDkShadow, canvas.Pixel(x, 0));
    }
    ExpectSame([&](CDC* pDC) {
                   EXPECT_EQ(m_look10.m_clrRibbonPanelText, m_look10.OnFillRibbonBackground(pDC, CRect(0, 0, 60, 40)));
               },
               [&](CDC* pDC) { m_look10.m_ctrlRibbonBsPanelBack.Draw(pDC, CRect(0, 0, 60, 40), 0); });

    // The buttons area is the style's own brush, not the dialog's background.
    COLORREF clrLine = 0, clrBase = 0;
    // No dialog is given, so the answer can't depend on one. The line colour comes back through
    // the pointer; it starts at 0 to show that the call filled it in.
    CBrush* pBrush = m_look10.GetDlgButtonsAreaBrush(nullptr, &clrLine);
    EXPECT_EQ(&m_look10.m_brDlgButtonsArea, pBrush);
    EXPECT_NE(m_look10.CZaraVisualManager::GetDlgButtonsAreaBrush(nullptr, &clrBase), pBrush);
    EXPECT_EQ(g_globalData.m_clrBarShadow, clrLine);
    // A buttons group is inset by 3 on each side; a backstage command's
    // text is in the large font.
    EXPECT_EQ(3, m_look10.GetRibbonButtonsGroupMargin());
    EXPECT_EQ(&g_globalData.m_fontLarge, m_look10.GetBackstageElementFont());
}

// ---- bars, menus, caption bar and outlook bar

TEST_F(Look2010Controls, ColouredCaptionBar)
{
    StandInWnd wnd("CZaraCaptionBar");
    TestBar bar;
    bar.pWnd = &wnd;
    // This switch is what the neighbour table reports as the bar's own colour, and it turns on the
    // coloured drawing. The expected values are shares of it: the outline at 80% is (80, 160,
    // 200), and the top of the gradient at 150% is (150, 300, 375), cut off at 255 to (150, 255,
    // 255). The bottom is the colour itself.
    looks_test::TestSwitches::captionBar.clrBackground = RGB(100, 200, 250);
    DibCanvas canvas(50, 40, kBack);
    m_look10.OnFillBarBackground(&canvas.DC(), bar.Bar(), CRect(0, 0, 50, 40), CRect(0, 0, 50, 40));
    EXPECT_EQ(RGB(80, 160, 200), canvas.Pixel(0, 0));
    EXPECT_EQ(RGB(80, 160, 200), canvas.Pixel(49, 39));
    EXPECT_TRUE(DibCanvas::Near(RGB(100, 200, 250), canvas.Pixel(25, 38), 4));
    EXPECT_TRUE(DibCanvas::Near(RGB(150, 255, 255), canvas.Pixel(25, 1), 4));
    EXPECT_EQ(g_globalData.m_clrBarText, m_look10.GetCaptionBarTextColor(nullptr));
    // The bar's own background part paints nothing.
    DibCanvas none(50, 40, kBack);
    // The bar's fill above has already painted the whole band. Anything drawn by this second part
    // would cover that gradient.
    m_look10.OnFillCaptionBarBackground(&none.DC(), nullptr, CRect(0, 0, 50, 40));
    EXPECT_EQ(0, none.CountNot(kBack, 0));

    // Without a colour: the 2007 look's.
    looks_test::TestSwitches::captionBar.clrBackground = kNoColor;
    // With the colour taken away the same calls must fall back fully, in drawing and in text
    // colour, so the coloured branch depends on this one answer.
    ExpectSame([&](CDC* pDC) { m_look10.OnFillBarBackground(pDC, bar.Bar(), CRect(0, 0, 60, 40), CRect(0, 0, 60, 40)); },
               [&](CDC* pDC) {
                   m_look10.CZaraVisualManager2007::OnFillBarBackground(pDC, bar.Bar(), CRect(0, 0, 60, 40),
                                                                        CRect(0, 0, 60, 40));
               });
    EXPECT_EQ(m_look10.CZaraVisualManager2007::GetCaptionBarTextColor(nullptr), m_look10.GetCaptionBarTextColor(nullptr));
}

// Only a caption bar is asked for its own colour: the question reads the
// bar as a caption bar, which no other bar is.
TEST_F(Look2010Controls, OnlyACaptionBarIsAskedForItsColour)
{
    // Static, so that the lambda below can count without capturing it. It keeps its value between
    // cases and is set to 0 before each drawing.
    static int s_nAsked = 0;
    const zara::LookFramesTable* pSaved = &zara::LookFrames();
    // The saved pointer is captured by value and registered again when the test leaves, also after
    // a failed assertion. The frames table is not among those the fixture restores.
    const ScopedRestore restoreFrames([pSaved] { zara::SetLookFramesTable(pSaved); });
    // A full copy of the current table with one entry replaced, so the other questions about
    // frames are answered as before.
    zara::LookFramesTable frames = *pSaved;
    frames.pfnCaptionBarBackColor = [](CZaraCaptionBar*) {
        ++s_nAsked;
        return RGB(100, 200, 250);
    };
    zara::SetLookFramesTable(&frames);
    struct Case {
        const char* pszClass;
        bool bAsked;
    };
    const Case cases[] = {{"CZaraToolBar", false}, {"CZaraStatusBar", false}, {"CZaraCaptionBar", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszClass);
        StandInWnd wnd(c.pszClass);
        TestBar bar;
        bar.pWnd = &wnd;
        s_nAsked = 0;
        DibCanvas canvas(50, 40, kBack);
        m_look10.OnFillBarBackground(&canvas.DC(), bar.Bar(), CRect(0, 0, 50, 40), CRect(0, 0, 50, 40));
        // The count is compared with 0 and not with an exact number: how often a caption bar is
        // asked while it is drawn is left open.
        EXPECT_EQ(c.bAsked, s_nAsked > 0);
    }
}

TEST_F(Look2010Controls, MessageBarButtons)
{
    looks_test::TestSwitches::captionBar.bMessageBar = TRUE;
    const COLORREF c = RGB(100, 200, 250);
    looks_test::TestSwitches::captionBar.clrBackground = c;
    looks_test::TestSwitches::captionBar.clrText = RGB(7, 8, 9);
    const CRect rect(5, 5, 55, 35);
    // A case holds the flags passed to the button, whether it draws at all, the gradient's two
    // ends as percentages of the bar's colour, and the text colour returned. A percentage of 0
    // means that no gradient is drawn and the inside stays untouched.
    struct Case {
        const char* name;
        BOOL bPressed, bHighlighted, bDisabled, bClose;
        bool bDrawn;
        int nBottom, nTop;  // the gradient's percentages; 0 none
        COLORREF clrResult;
    };
    // A close button is invisible until it is highlighted, and then asks for black text. Other
    // buttons have at least the outline. Pressing replaces the bright gradient of 105 to 170
    // percent by a darker one of 95 to 100, also while highlighted. A disabled button returns the
    // bar's own text colour instead of no colour.
    const Case cases[] = {
        {"close, not highlighted", FALSE, FALSE, FALSE, TRUE, false, 0, 0, kNoColor},
        {"close, highlighted", FALSE, TRUE, FALSE, TRUE, true, 105, 170, 0},
        {"highlighted", FALSE, TRUE, FALSE, FALSE, true, 105, 170, kNoColor},
        {"pressed and highlighted", TRUE, TRUE, FALSE, FALSE, true, 95, 100, kNoColor},
        {"idle: outline only", FALSE, FALSE, FALSE, FALSE, true, 0, 0, kNoColor},
        {"disabled", FALSE, FALSE, TRUE, FALSE, true, 0, 0, RGB(7, 8, 9)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DibCanvas canvas(60, 40, kBack);
        const COLORREF clr = m_look10.OnFillCaptionBarButton(&canvas.DC(), nullptr, rect, k.bPressed, k.bHighlighted,
                                                             k.bDisabled, FALSE, k.bClose);
        EXPECT_EQ(k.clrResult, clr);
        if (!k.bDrawn) {
            EXPECT_EQ(0, canvas.CountNot(kBack, 0));
            continue;
        }
        // These points lie on the top and left edges of the rectangle. For the bar's (100, 200,
        // 250) the outline at 80% is (80, 160, 200).
        EXPECT_EQ(zara::ScaleColorPercent(c, 80), canvas.Pixel(30, 5));   // the outline
        EXPECT_EQ(zara::ScaleColorPercent(c, 80), canvas.Pixel(5, 20));
        if (k.nBottom == 0) {
            EXPECT_EQ(kBack, canvas.Pixel(30, 20));
        } else {
            // The outline takes the last row, 34, so row 33 is the lowest inside one, and row 7
            // lies just below the top. Both are near but not at the ends of the gradient, hence
            // the tolerance of 6.
            EXPECT_TRUE(DibCanvas::Near(zara::ScaleColorPercent(c, k.nBottom), canvas.Pixel(30, 33), 6));
            EXPECT_TRUE(DibCanvas::Near(zara::ScaleColorPercent(c, k.nTop), canvas.Pixel(30, 7), 6));
        }
        // The border part paints nothing for such a bar.
        DibCanvas border(60, 40, kBack);
        // The outline was drawn together with the fill, so the separate border step must stay
        // silent, or it would paint over it.
        m_look10.OnDrawCaptionBarButtonBorder(&border.DC(), nullptr, rect, k.bPressed, TRUE, FALSE, FALSE, k.bClose);
        EXPECT_EQ(0, border.CountNot(kBack, 0));
    }
}

TEST_F(Look2010Controls, SeparatorsByBar)
{
    StandInWnd dialog("CDialog");
    ASSERT_TRUE(dialog.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    // This menu is a real child of the dialog's window, which is what sets it apart from the other
    // popup menus in the list. Both windows need handles for the parent to be found.
    StandInWnd inDialog("CZaraPopupMenuBar");
    ASSERT_TRUE(inDialog.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 60, 40), &dialog, 0));
    // Builds the panel class on top of the popup menu class, so a ribbon panel also passes for a
    // popup menu. The look then has to tell a panel laid out as a menu from a plain panel by
    // asking the ribbon table.
    looks_test::StandInClass("CZaraRibbonPanelMenuBar",
                             looks_test::StandInClass("CZaraPopupMenuBar", RUNTIME_CLASS(CZaraWnd)));
    StandInWnd statusBar("CZaraRibbonStatusBar"), statusBarBottom("CZaraRibbonStatusBar"),
        backstage("CZaraRibbonBackstageView"), ribbon("CZaraRibbonBar"), popup("CZaraPopupMenuBar"),
        toolbar("CZaraToolBar"), panelMenu("CZaraRibbonPanelMenuBar"), panelLayout("CZaraRibbonPanelMenuBar");
    TestBar barStatus, barStatusBottom, barBackstage, barRibbon, barPopup, barDoubled, barInDialog, barToolbar;
    // A bar without an image column, a drop-down list's (with or without
    // one), ribbon panels laid out as a menu and as a panel.
    TestBar barNoColumn, barList, barListColumn, barPanelMenu, barPanelLayout;
    // These three bars share one window and so one class. The differences in their results come
    // from the image column and the drop-down flag alone.
    barNoColumn.pWnd = barList.pWnd = barListColumn.pWnd = &popup;
    barListColumn.nGutter = 20;
    barList.bDropDownList = barListColumn.bDropDownList = TRUE;
    barPanelMenu.pWnd = &panelMenu;
    barPanelLayout.pWnd = &panelLayout;
    s_answers.pMenuLayoutBar = &panelMenu;
    barStatus.pWnd = &statusBar;
    barStatusBottom.pWnd = &statusBarBottom;
    s_answers.pBottomBorderBar = &statusBarBottom;
    barBackstage.pWnd = &backstage;
    barRibbon.pWnd = &ribbon;
    barPopup.pWnd = &popup;
    barPopup.nGutter = 20;
    barDoubled.pWnd = &popup;
    barDoubled.nGutter = 20;
    barDoubled.bColumnDoubled = TRUE;
    barInDialog.pWnd = &inDialog;
    barInDialog.nGutter = 20;
    barToolbar.pWnd = &toolbar;
    auto& look = m_look10;
    // In a menu the line starts to the right of the image column: the rectangle's left of 10, the
    // glyph's width, one pixel and the image margin. It is computed from the look, because the
    // glyph size and margin depend on the current settings.
    const int nMenuLeft = 10 + MenuGlyphSet::GetSize().cx + 1 + look.GetMenuImageMarginSize();
    const CRect rectV(20, 10, 26, 40), rectH(10, 20, 58, 26);
    struct Case {
        const char* name;
        TestBar* pBar;
        BOOL bHoriz;
        CRect rect;
        std::function<void(CDC*)> expected;
    };
    // bHoriz tells how the bar runs, not the line: TRUE goes with rectV and a vertical separator,
    // FALSE with rectH and a horizontal one. The cases cover the order of decisions by window
    // class first, then the finer ones within popup menus.
    const std::vector<Case> cases = {
        {"ribbon status bar", &barStatus, TRUE, rectV,
         [&](CDC* pDC) {
             // The pane border is drawn larger than the separator's rectangle: one pixel more on
             // each side and five at top and bottom, so 20..26 by 10..40 becomes 19..27 by 5..45.
             look.m_StatusBarPaneBorder.DrawAligned(pDC, CRect(19, 5, 27, 45), 0, ImageAlignHorzRight,
                                                    ImageAlignVertStretch);
         }},
        {"ribbon status bar over the frame's bottom border", &barStatusBottom, TRUE, rectV,
         [&](CDC* pDC) {
             // When the bar covers the frame's bottom border the image ends three pixels sooner,
             // at 42 instead of 45. The other edges stay.
             look.m_StatusBarPaneBorder.DrawAligned(pDC, CRect(19, 5, 27, 42), 0, ImageAlignHorzRight,
                                                    ImageAlignVertStretch);
         }},
        {"backstage view, vertical line", &barBackstage, TRUE, rectV,
         [&](CDC* pDC) { look.OnDrawDefaultSeparatorLines(pDC, rectV, FALSE); }},
        {"backstage view, horizontal line", &barBackstage, FALSE, rectH,
         [&](CDC* pDC) { look.OnDrawBackstageBackground(pDC, rectH, TRUE); }},
        {"ribbon bar", &barRibbon, TRUE, rectV,
         [&](CDC* pDC) {
             look.m_RibbonPanelSeparator.DrawAligned(pDC, rectV, 0, ImageAlignHorzCenter, ImageAlignVertCenter);
         }},
        {"popup menu of a frame", &barPopup, FALSE, rectH,
         [&](CDC* pDC) { look.OnDrawBackstageBackground(pDC, CRect(nMenuLeft, 20, 58, 26), TRUE); }},
        {"popup menu with a second image column", &barDoubled, FALSE, rectH,
         [&](CDC* pDC) {
             // A second image column moves the start by one more glyph, one more pixel and two
             // more margins, compared with nMenuLeft.
             const int nLeft = 10 + 2 * MenuGlyphSet::GetSize().cx + 2 + 3 * look.GetMenuImageMarginSize();
             look.OnDrawBackstageBackground(pDC, CRect(nLeft, 20, 58, 26), TRUE);
         }},
        {"popup menu without an image column", &barNoColumn, FALSE, rectH,
         [&](CDC* pDC) { look.OnDrawBackstageBackground(pDC, CRect(nMenuLeft, 20, 58, 26), TRUE); }},
        {"drop-down list", &barList, FALSE, rectH,
         [&](CDC* pDC) { look.OnDrawBackstageBackground(pDC, CRect(0, 20, 58, 26), TRUE); }},
        {"drop-down list with an image column", &barListColumn, FALSE, rectH,
         [&](CDC* pDC) { look.OnDrawBackstageBackground(pDC, CRect(0, 20, 58, 26), TRUE); }},
        {"ribbon panel laid out as a menu", &barPanelMenu, FALSE, rectH,
         [&](CDC* pDC) { look.OnDrawBackstageBackground(pDC, CRect(nMenuLeft, 20, 58, 26), TRUE); }},
        {"ribbon panel laid out as a panel", &barPanelLayout, FALSE, rectH,
         [&](CDC* pDC) { look.OnDrawBackstageBackground(pDC, rectH, TRUE); }},
        {"popup menu in a dialog", &barInDialog, FALSE, rectH,
         [&](CDC* pDC) {
             // The line reaches the menu's client edge, 2 pixels on.
             look.OnDrawSeparatorLines(pDC, CRect(nMenuLeft, 20, 60, 26), &look.m_penToolbarEdgeLight,
                                       &look.m_penMenuSeparator2, TRUE);
         }},
        {"popup menu, vertical line", &barPopup, TRUE, rectV,
         [&](CDC* pDC) {
             // A vertical line in a menu is shortened by 6 at each end: 10..40 becomes 16..34.
             look.OnDrawSeparatorLines(pDC, CRect(20, 16, 26, 34), &look.m_penToolbarEdgeLight,
                                       &look.m_penSeparatorLight, FALSE);
         }},
        {"toolbar", &barToolbar, FALSE, rectH,
         [&](CDC* pDC) {
             // A horizontal line on a toolbar is shortened by 9 at each end, so 10..58 becomes
             // 19..49.
             look.OnDrawSeparatorLines(pDC, CRect(19, 20, 49, 26), &look.m_penToolbarEdgeLight,
                                       &look.m_penSeparatorLight, TRUE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas is 50 high instead of the usual 40, because the status bar's image reaches
        // down to row 45 and would otherwise be cut off unseen.
        ExpectSame([&](CDC* pDC) { look.OnDrawSeparator(pDC, c.pBar->Bar(), c.rect, c.bHoriz); }, c.expected,
                   CSize(60, 50));
    }
    // The child is destroyed first, while its parent still exists. Destroying the dialog first
    // would take the child's window with it.
    inDialog.DestroyWindow();
    dialog.DestroyWindow();
}

TEST_F(Look2010Controls, MenuLabelHasNoSeparatorLines)
{
    COLORREF clr = 0;
    ExpectSame([&](CDC* pDC) { clr = m_look10.OnDrawMenuLabel(pDC, CRect(0, 0, 60, 20)); },
               [&](CDC* pDC) {
                   // The menu group brush is optional in a style; without it the label has the
                   // bar's background. The text colour below follows the same pattern, with
                   // kNoColor as the sign that the style gives none. A leftover separator line
                   // would show up as a difference from this plain fill.
                   CBrush* pBrush = m_look10.m_brMenuGroupBackground.GetSafeHandle() != nullptr
                                        ? &m_look10.m_brMenuGroupBackground
                                        : &m_look10.m_brBarBackground;
                   pDC->FillRect(CRect(0, 0, 60, 20), pBrush);
               });
    EXPECT_EQ(m_look10.m_clrMenuGroupText != kNoColor ? m_look10.m_clrMenuGroupText : m_look10.m_clrMenuText, clr);
}

TEST_F(Look2010Controls, OutlookBarButtonsAndFrame)
{
    auto& page = m_look10.m_ctrlOutlookWndPageBtn;
    ASSERT_TRUE(page.IsValid());
    StandInWnd outlookBar("CZaraOutlookBarToolBar");
    struct Case {
        const char* name;
        UINT nStyle;
        CZaraVisualManager::ButtonState state;
        int nImage;  // -1 nothing
    };
    // Checked wins over pressed: with both set the image is 3, the same as for checked alone, even
    // when highlighted. Pressed wins over highlighted and gives 4. An idle button draws nothing.
    const Case cases[] = {
        {"idle", 0, CZaraVisualManager::BtnStateRegular, -1},
        {"highlighted", 0, CZaraVisualManager::BtnStateHighlighted, 1},
        {"pressed and highlighted", TBBS_PRESSED, CZaraVisualManager::BtnStateHighlighted, 4},
        {"checked", TBBS_CHECKED, CZaraVisualManager::BtnStateRegular, 3},
        {"checked and pressed", TBBS_CHECKED | TBBS_PRESSED, CZaraVisualManager::BtnStateHighlighted, 3},
    };
    const CRect rect(2, 4, 58, 36);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestButton button("CZaraToolbarButton", c.nStyle);
        // The button is recognised by its parent's class, so this must be set before the drawing.
        button.m_pParentWnd = &outlookBar;
        ExpectSame([&](CDC* pDC) { m_look10.OnFillButtonInterior(pDC, button.Button(), rect, c.state); },
                   [&](CDC* pDC) {
                       // The image leaves two rows free at top and bottom: 4..36 becomes 6..34.
                       if (c.nImage >= 0)
                           page.Draw(pDC, CRect(2, 6, 58, 34), c.nImage);
                   },
                   CSize(60, 40), c.nImage < 0);
    }

    COLORREF clr10 = 0, clr7 = 0;
    ExpectSame([&](CDC* pDC) { m_look10.OnFillOutlookPageButton(pDC, rect, TRUE, FALSE, clr10); },
               [&](CDC* pDC) {
                   // The page button is the 2007 look's, one column narrower at the right: 58
                   // becomes 57.
                   m_look10.CZaraVisualManager2007::OnFillOutlookPageButton(pDC, CRect(2, 4, 57, 36), TRUE, FALSE,
                                                                            clr7);
               });
    EXPECT_EQ(clr7, clr10);
    DibCanvas border(60, 40, kBack);
    // The border call takes its rectangle by a changeable reference, so it gets a copy and the
    // rectangle of the other checks stays as it is.
    CRect rectBorder = rect;
    m_look10.OnDrawOutlookPageButtonBorder(&border.DC(), rectBorder, TRUE, TRUE);
    EXPECT_EQ(0, border.CountNot(kBack, 0));
    ExpectSame([&](CDC* pDC) { m_look10.OnDrawOutlookBarFrame(pDC, rect); },
               [&](CDC* pDC) { pDC->Draw3dRect(rect, g_globalData.m_clrBarFace, g_globalData.m_clrBarFace); });
}

// ---- planner

// The strong selection shade of the views' base colour (the style's work
// colour: the test planner has no colour of its own).
static COLORREF StrongShadeOf(COLORREF clr) { return CZaraVisualManager2007::ShadeColorHsv(clr, FALSE, TRUE); }

TEST_F(Look2010Controls, PlannerCaptionsInFlatColours)
{
    auto* pView = Object<CZaraPlannerView>();
    const CRect rect(4, 4, 56, 30);
    // rectFill is where the flat colour is expected when the day isn't today. It is left empty for
    // today's cases, since those are compared with the 2007 look instead.
    struct Case {
        const char* name;
        int nKind;
        BOOL bMulti, bToday, bNoFrame;
        CRect rectFill;  // not today: the flat fill
    };
    // The fill leaves room for the lines around the caption. A day view frees the left column, so
    // 4 becomes 5; a multi-resource view also frees the top row. A month view frees the bottom
    // row, so 30 becomes 29, and a view of no known kind is filled completely.
    const Case cases[] = {
        {"day view", zara::PlannerViewDay, FALSE, FALSE, FALSE, CRect(5, 4, 56, 30)},
        {"multi-resource view", zara::PlannerViewDay, TRUE, FALSE, FALSE, CRect(5, 5, 56, 30)},
        {"month view", zara::PlannerViewMonth, FALSE, FALSE, FALSE, CRect(4, 4, 56, 29)},
        {"week view", 0, FALSE, FALSE, FALSE, CRect(4, 4, 56, 30)},
        {"today, month view", zara::PlannerViewMonth, FALSE, TRUE, FALSE, CRect()},
        {"today, month view, no frame", zara::PlannerViewMonth, FALSE, TRUE, TRUE, CRect()},
        {"today, day view", zara::PlannerViewDay, FALSE, TRUE, FALSE, CRect()},
        {"today, horizontal", zara::PlannerViewDay, FALSE, TRUE, FALSE, CRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_answers = Answers();
        s_answers.nViewKind = c.nKind;
        s_answers.bMulti = c.bMulti;
        // The flag comes from the case's name, so renaming the horizontal case would silently turn
        // it into a second plain day view case.
        const BOOL bHorz = CString(c.name).Find(L"horizontal") >= 0;
        // Starts at 1 so that the expected 0 has to come from the call and can't be a leftover.
        COLORREF clr = 1;
        ExpectSame([&](CDC* pDC) {
                       clr = m_look10.OnDrawPlannerAppointment(pDC, pView, rect, c.bToday, FALSE, c.bNoFrame, bHorz);
                   },
                   [&](CDC* pDC) {
                       if (c.bToday) {
                           // Today's caption is the 2007 look's.
                           m_look10.CZaraVisualManager2007::OnDrawPlannerAppointment(pDC, pView, rect, TRUE, FALSE,
                                                                                     c.bNoFrame, bHorz);
                           return;
                       }
                       pDC->FillSolidRect(c.rectFill, StrongShadeOf(m_look10.m_clrPlannerTodayCaption));
                   });
        EXPECT_EQ(0u, clr);
    }
    // The month view's text while the planner context is set: nothing drawn.
    s_answers.nViewKind = zara::PlannerViewMonth;
    // A set context is a pointer that isn't null, and the address of a local is enough for that.
    // It is cleared at the end of the test, before this variable goes away.
    int nContext = 0;
    m_look10.m_pPlannerContext = &nContext;
    DibCanvas canvas(60, 40, kBack);
    EXPECT_EQ(m_look10.m_clrPlannerNcText,
              m_look10.OnDrawPlannerAppointment(&canvas.DC(), pView, rect, FALSE, FALSE, FALSE, FALSE));
    EXPECT_EQ(0, canvas.CountNot(kBack, 0));
    m_look10.m_pPlannerContext = nullptr;
}

TEST_F(Look2010Controls, PlannerDayCaptionFirstColumn)
{
    auto* pView = Object<CZaraPlannerView>();
    // rectColumn is the one-pixel strip at the caption's left edge. It is expected when the
    // caption starts where the view does, at x = 0; the caption from 30 to 60 therefore has none.
    struct Case {
        const char* name;
        int nKind;
        BOOL bMulti;
        CRect rect;
        CRect rectColumn;  // empty: none
    };
    // In a multi-resource view the strip starts one row lower, at 5 instead of 4. A month view has
    // no strip even in the first column.
    const Case cases[] = {
        {"day view, first column", zara::PlannerViewDay, FALSE, CRect(0, 4, 30, 20), CRect(0, 4, 1, 20)},
        {"multi view, first column", zara::PlannerViewDay, TRUE, CRect(0, 4, 30, 20), CRect(0, 5, 1, 20)},
        {"day view, second column", zara::PlannerViewDay, FALSE, CRect(30, 4, 60, 20), CRect()},
        {"month view", zara::PlannerViewMonth, FALSE, CRect(0, 4, 30, 20), CRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_answers = Answers();
        s_answers.nViewKind = c.nKind;
        s_answers.bMulti = c.bMulti;
        s_answers.rectView = CRect(0, 0, 60, 40);
        ExpectSame([&](CDC* pDC) { m_look10.OnFillPlannerDayCaption(pDC, pView, c.rect); },
                   [&](CDC* pDC) {
                       // The background goes first and the strip over it. The month view uses the
                       // colour of the area outside the days, the other views their separator
                       // colour.
                       pDC->FillSolidRect(c.rect, c.nKind == zara::PlannerViewMonth
                                                      ? m_look10.m_clrPlannerNcArea
                                                      : m_look10.GetPlannerSeparatorColor(pView));
                       if (!c.rectColumn.IsRectEmpty())
                           pDC->FillSolidRect(c.rectColumn, StrongShadeOf(m_look10.m_clrPlannerTodayCaption));
                   });
    }
}

// ---- grid, property list, calendar and tiles

TEST_F(Look2010Controls, SelectedRowsOfAGridWithoutTheFocus)
{
    // Both pointers lead to the same dummy, and the table turns the report into a grid, so one set
    // of grid flags controls both halves of the test.
    auto* pGrid = Object<CZaraGridCtrl>();
    auto* pReport = Object<CZaraReportCtrl>();
    const CRect rect(0, 0, 60, 20);
    struct Case {
        const char* name;
        BOOL bSelected, bActive, bFocused, bBarColors;
        bool bOwn;  // the 2010 text colour, not the base's
        COLORREF clrOwn;
    };
    // The 2010 text colour needs three things together: the row is selected, it isn't the current
    // item, and the grid lacks the focus. The bar colours flag then picks the menu bar's text or
    // the button text. If one condition fails, the answer is that of the base look.
    const Case cases[] = {
        {"selected, focused grid", TRUE, FALSE, TRUE, TRUE, false, 0},
        {"selected, grid without focus, not on a dialog", TRUE, FALSE, FALSE, TRUE, true,
         m_look10.m_clrMenuBarBtnText},
        {"selected, grid without focus, on a dialog", TRUE, FALSE, FALSE, FALSE, true, g_globalData.m_clrBtnText},
        {"not selected", FALSE, FALSE, FALSE, TRUE, false, 0},
        {"the current item", TRUE, TRUE, FALSE, TRUE, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_answers = Answers();
        s_answers.bGridFocused = c.bFocused;
        s_answers.bGridBarColors = c.bBarColors;
        COLORREF clr10 = 0, clrBase = 0;
        ExpectSame([&](CDC* pDC) { clr10 = m_look10.OnFillGridItem(pGrid, pDC, rect, c.bSelected, c.bActive, FALSE); },
                   [&](CDC* pDC) {
                       clrBase = m_look10.CZaraVisualManager::OnFillGridItem(pGrid, pDC, rect, c.bSelected, c.bActive,
                                                                             FALSE);
                   },
                   CSize(60, 20), true);
        EXPECT_EQ(c.bOwn ? c.clrOwn : clrBase, clr10);
        // The row call below is given no current-item flag, so this case has nothing to compare
        // there.
        if (c.bActive)
            continue;
        ExpectSame([&](CDC* pDC) { clr10 = m_look10.OnFillReportCtrlRowBackground(pReport, pDC, rect, c.bSelected, FALSE); },
                   [&](CDC* pDC) {
                       clrBase = m_look10.CZaraVisualManager::OnFillReportCtrlRowBackground(pReport, pDC, rect,
                                                                                            c.bSelected, FALSE);
                   },
                   CSize(60, 20), true);
        EXPECT_EQ(c.bOwn ? c.clrOwn : clrBase, clr10);
    }
}

TEST_F(Look2010Controls, GridThemeAndVerticalLines)
{
    auto* pGrid = Object<CZaraGridCtrl>();
    // The loaded style is tried first and the cleared flag second: the copying of group colours
    // below must happen either way.
    for (int nLoaded = 1; nLoaded >= 0; nLoaded--) {
        SCOPED_TRACE(nLoaded);
        m_look10.SetStyleLoaded(nLoaded);
        ZaraGridColorData theme;
        // Each field has its own value, so a colour copied into the wrong field can't pass
        // unnoticed.
        theme.m_GroupSelColors.m_clrBackground = RGB(1, 2, 3);
        theme.m_GroupSelColors.m_clrText = RGB(4, 5, 6);
        theme.m_GroupSelColors.m_clrGradient = RGB(7, 8, 9);
        theme.m_GroupSelColors.m_clrBorder = RGB(10, 11, 12);
        theme.m_GroupSelColors.m_nGradientAngle = 45;
        // Copied before either call changes anything. The 2007 look then works on this copy, and
        // the 2010 look must give the selection the group colours that result. The gradient angle
        // is the exception: it stays the selection's own, not the group's 45.
        ZaraGridColorData expected = theme;
        m_look10.CZaraVisualManager2007::OnSetGridColorTheme(pGrid, expected);
        EXPECT_TRUE(m_look10.OnSetGridColorTheme(pGrid, theme));
        EXPECT_EQ(expected.m_GroupSelColors.m_clrBackground, theme.m_SelColors.m_clrBackground);
        EXPECT_EQ(expected.m_GroupSelColors.m_clrText, theme.m_SelColors.m_clrText);
        EXPECT_EQ(expected.m_GroupSelColors.m_clrGradient, theme.m_SelColors.m_clrGradient);
        EXPECT_EQ(expected.m_GroupSelColors.m_clrBorder, theme.m_SelColors.m_clrBorder);
        EXPECT_EQ(expected.m_SelColors.m_nGradientAngle, theme.m_SelColors.m_nGradientAngle);
    }
    m_look10.SetStyleLoaded(TRUE);
    const COLORREF clr2007 = m_look10.CZaraVisualManager2007::GetGridVertLineColor(pGrid);
    struct Case {
        int nStyle;
        BOOL bLookColors;
        COLORREF clr;
    };
    // Silver and black have a line colour of their own, but only for a grid that uses the look's
    // colours. Blue, and a silver grid that doesn't, keep the 2007 colour.
    const Case cases[] = {
        {CZaraVisualManager2010::Style2010Blue, TRUE, clr2007},
        {CZaraVisualManager2010::Style2010Silver, TRUE, g_globalData.m_clrBarShadow},
        {CZaraVisualManager2010::Style2010Black, TRUE, m_look10.m_clrToolbarDark},
        {CZaraVisualManager2010::Style2010Silver, FALSE, clr2007},
    };
    // If the two colours were equal, the silver cases would pass whichever way the look decided.
    ASSERT_NE(g_globalData.m_clrBarShadow, clr2007);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStyle);
        CZaraVisualManager2010::SetStyle(c.nStyle);
        s_answers.bGridLookColors = c.bLookColors;
        EXPECT_EQ(c.clr, m_look10.GetGridVertLineColor(pGrid));
    }
}

// A property list in the bar colours takes its group colours from the
// toolbar's dark gradient and normal text; one outside them the default
// look's button colours.
TEST_F(Look2010Controls, PropertyListGroupInTheToolbarColours)
{
    auto& l = m_look10;
    auto* pList = reinterpret_cast<CZaraPropList*>(&m_nDummy);
    // The toolbar colours must differ from the bar's face and shadow, or an answer taken from the
    // wrong source would look right.
    ASSERT_NE(g_globalData.m_clrBarFace, l.m_clrToolbarDark);
    ASSERT_NE(g_globalData.m_clrBarDkShadow, l.m_clrToolBarBtnText);
    s_answers.bPropListBarColors = TRUE;
    EXPECT_EQ(l.m_clrToolbarDark, l.GetPropListGroupColor(pList));
    EXPECT_EQ(l.m_clrToolBarBtnText, l.GetPropListGroupTextColor(pList));
    s_answers.bPropListBarColors = FALSE;
    EXPECT_EQ(g_globalData.m_clrBtnFace, l.GetPropListGroupColor(pList));
    EXPECT_EQ(g_globalData.m_clrBtnDkShadow, l.GetPropListGroupTextColor(pList));
}

TEST_F(Look2010Controls, ColourAnswersFromTheToolbarColours)
{
    auto& l = m_look10;
    const COLORREF clrEditHot = l.m_clrRibbonComboBtn.m_clrStart[CZaraVisualManager2007::BtnHighlighted];
    struct Case {
        BOOL bFirst, bSecond;
        COLORREF clrBack, clrText;
    };
    // The second flag has an effect only together with the first: alone it leaves the normal
    // background and text. The first alone gives the bar face, and both together the highlighted
    // edit colour with highlighted text.
    const Case cases[] = {
        {FALSE, FALSE, l.m_clrToolbarLight, g_globalData.m_clrBarText},
        {FALSE, TRUE, l.m_clrToolbarLight, g_globalData.m_clrBarText},
        {TRUE, FALSE, g_globalData.m_clrBarFace, g_globalData.m_clrBarText},
        {TRUE, TRUE, clrEditHot, l.m_clrToolBarBtnTextHighlighted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bFirst << c.bSecond);
        EXPECT_EQ(c.clrBack, l.GetPropertyListColor(nullptr, c.bFirst, c.bSecond, FALSE));
        EXPECT_EQ(c.clrText, l.GetPropertyListTextColor(nullptr, c.bFirst, c.bSecond, FALSE));
    }
    // Left to their defaults, the arguments must mean the same as the first case above.
    EXPECT_EQ(l.m_clrToolbarLight, l.GetPropertyListColor(nullptr));
    EXPECT_EQ(g_globalData.m_clrBarText, l.GetPropertyListTextColor(nullptr));
    EXPECT_EQ(clrEditHot, l.GetSpinButtonColor(nullptr, TRUE));
    EXPECT_EQ(l.m_clrToolbarLight, l.GetSpinButtonColor(nullptr, FALSE));

    ZaraCalendarColors colors10, colors7;
    l.GetCalendarColors(nullptr, colors10);
    l.CZaraVisualManager2007::GetCalendarColors(nullptr, colors7);
    // Of the nine colours the 2010 look replaces the one at index 3 and leaves the others as the
    // 2007 look gives them. Comparing the whole array shows that nothing else was touched.
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(i == 3 ? l.m_clrMenuBarBtnTextHighlighted : colors7.clr[i], colors10.clr[i]) << i;

    // Tiles: the background brush in the toolbar's light colour; the black
    // style also makes the tiles light and the background dark.
    for (int nStyle = 1; nStyle <= 2; nStyle++) {
        SCOPED_TRACE(nStyle);
        CZaraVisualManager2010::SetStyle(nStyle);
        CZaraWinUITilesColors tiles10, tiles7;
        l.GetWinUITilesColors(tiles10);
        l.CZaraVisualManager2007::GetWinUITilesColors(tiles7);
        // The expected brush colours are built fully opaque, with 1.0 as the alpha, so the
        // comparison covers opacity as well as colour.
        const CZaraColor light(l.m_clrToolbarLight, 1.0), dark(l.m_clrToolbarDark, 1.0);
        EXPECT_TRUE(tiles10.m_brBackground.GetColor() == (nStyle == 2 ? dark : light));
        EXPECT_TRUE(tiles10.m_brTile.GetColor() == (nStyle == 2 ? light : tiles7.m_brTile.GetColor()));
    }
}

// ---- no style: the 2003 look

TEST_F(Look2010Controls, WithoutAStyleEveryOverrideIsThe2003Looks)
{
    looks_test::PrepareGlyphs();
    StandInWnd wndCaption("CZaraCaptionBar"), wndPopup("CZaraPopupMenuBar"), wndToolBar("CZaraToolBar"),
        wndOutlook("CZaraOutlookBarToolBar"), label("CZaraStatic");
    TestBar barCaption, barPopup, barToolBar;
    barCaption.pWnd = &wndCaption;
    barPopup.pWnd = &wndPopup;
    barToolBar.pWnd = &wndToolBar;
    TestButton outlookButton("CZaraToolbarButton", TBBS_CHECKED);
    outlookButton.m_pParentWnd = &wndOutlook;
    // The conditions that lead to the special 2010 drawing are switched on here: backstage, hot
    // button, day view, coloured message bar. An override that forgot to ask for the style first
    // would then take its own path and differ from the 2003 look.
    s_answers.bBackstageWnd = s_answers.bBackstageList = s_answers.bButtonBackstage = TRUE;
    s_answers.bButtonHot = TRUE;
    s_answers.nViewKind = zara::PlannerViewDay;
    looks_test::TestSwitches::captionBar.clrBackground = RGB(100, 200, 250);
    looks_test::TestSwitches::captionBar.bMessageBar = TRUE;
    auto* pView = reinterpret_cast<CZaraPlannerView*>(&m_nDummy);
    auto* pGrid = reinterpret_cast<CZaraGridCtrl*>(&m_nDummy);
    const CRect rect(2, 2, 58, 38);
    using Call = look2010_test::GuardCall2010;
    // Gives drawing calls the same signature as those that return a colour, with 0 as their result
    // on both looks, so that just their pixels count.
    auto drawOnly = [](std::function<void(CZaraVisualManager2003&, CDC*)> f) {
        return [f](CZaraVisualManager2003& vm, CDC* pDC) {
            f(vm, pDC);
            return (COLORREF)0;
        };
    };
    // The lambdas hold references to the bars, windows and rectangles above, so the list can be
    // used only while this test is running.
    const std::vector<Call> calls = {
        {"caption bar background", drawOnly([&](CZaraVisualManager2003& vm, CDC* p) {
             vm.OnFillBarBackground(p, barCaption.Bar(), rect, rect);
         })},
        {"caption bar fill", drawOnly([&](CZaraVisualManager2003& vm, CDC* p) { vm.OnFillCaptionBarBackground(p, nullptr, rect); })},
        {"caption bar text", [&](CZaraVisualManager2003& vm, CDC*) { return vm.GetCaptionBarTextColor(nullptr); }},
        {"caption bar button", [&](CZaraVisualManager2003& vm, CDC* p) {
             return vm.OnFillCaptionBarButton(p, nullptr, rect, FALSE, TRUE, FALSE, FALSE, TRUE);
         }},
        {"menu separator", drawOnly([&](CZaraVisualManager2003& vm, CDC* p) {
             vm.OnDrawSeparator(p, barPopup.Bar(), CRect(2, 10, 58, 16), FALSE);
         })},
        {"toolbar separator", drawOnly([&](CZaraVisualManager2003& vm, CDC* p) {
             vm.OnDrawSeparator(p, barToolBar.Bar(), CRect(20, 2, 26, 38), TRUE);
         })},
        {"menu label", [&](CZaraVisualManager2003& vm, CDC* p) { return vm.OnDrawMenuLabel(p, rect); }},
        {"outlook toolbar button", drawOnly([&](CZaraVisualManager2003& vm, CDC* p) {
             vm.OnFillButtonInterior(p, outlookButton.Button(), rect, CZaraVisualManager::BtnStateHighlighted);
         })},
        {"outlook page button", [&](CZaraVisualManager2003& vm, CDC* p) {
             COLORREF clr = 0;
             // The colour that comes back through the parameter is returned as the result, so it
             // is compared along with the pixels.
             vm.OnFillOutlookPageButton(p, rect, TRUE, FALSE, clr);
             return clr;
         }},
        {"outlook page border", drawOnly([&](CZaraVisualManager2003& vm, CDC* p) {
             CRect r = rect;
             vm.OnDrawOutlookPageButtonBorder(p, r, TRUE, FALSE);
         })},
        {"list separator", drawOnly([&](CZaraVisualManager2003& vm, CDC* p) { vm.OnFillListBoxBackground(p, &label, rect, TRUE); })},
        {"selected list item", [&](CZaraVisualManager2003& vm, CDC* p) {
             return vm.OnFillListBoxSelectedItem(p, &label, 0, rect, TRUE, TRUE);
         }},
        {"push button", [&](CZaraVisualManager2003& vm, CDC* p) {
             COLORREF clr = 0;
             vm.OnDrawPushButton(p, rect, reinterpret_cast<CZaraButton*>(&m_nDummy), clr);
             return clr;
         }},
        {"ribbon background", [&](CZaraVisualManager2003& vm, CDC* p) { return vm.OnFillRibbonBackground(p, rect); }},
        {"planner caption", [&](CZaraVisualManager2003& vm, CDC* p) {
             return vm.OnDrawPlannerAppointment(p, pView, rect, FALSE, FALSE, FALSE, FALSE);
         }},
        {"planner day caption", drawOnly([&](CZaraVisualManager2003& vm, CDC* p) { vm.OnFillPlannerDayCaption(p, pView, rect); })},
        {"grid item", [&](CZaraVisualManager2003& vm, CDC* p) { return vm.OnFillGridItem(pGrid, p, rect, TRUE, FALSE, FALSE); }},
        {"grid vertical line", [&](CZaraVisualManager2003& vm, CDC*) { return vm.GetGridVertLineColor(pGrid); }},
        {"property list", [&](CZaraVisualManager2003& vm, CDC*) { return vm.GetPropertyListColor(nullptr); }},
        {"property list text", [&](CZaraVisualManager2003& vm, CDC*) { return vm.GetPropertyListTextColor(nullptr); }},
        {"selected property list item", [&](CZaraVisualManager2003& vm, CDC*) {
             return vm.GetPropertyListColor(nullptr, TRUE, TRUE, FALSE);
         }},
        {"selected property list text", [&](CZaraVisualManager2003& vm, CDC*) {
             return vm.GetPropertyListTextColor(nullptr, TRUE, TRUE, FALSE);
         }},
        {"property list group", [&](CZaraVisualManager2003& vm, CDC*) {
             // Set inside the call itself, so the question has the right answer whatever ran
             // before it and for both looks.
             s_answers.bPropListBarColors = TRUE;
             return vm.GetPropListGroupColor(reinterpret_cast<CZaraPropList*>(&m_nDummy));
         }},
        {"property list group text", [&](CZaraVisualManager2003& vm, CDC*) {
             s_answers.bPropListBarColors = TRUE;
             return vm.GetPropListGroupTextColor(reinterpret_cast<CZaraPropList*>(&m_nDummy));
         }},
        {"calendar", [&](CZaraVisualManager2003& vm, CDC*) {
             ZaraCalendarColors colors;
             vm.GetCalendarColors(nullptr, colors);
             // Index 3 is the entry that the 2010 look changes when a style is loaded, so it is
             // the one that would give away a missing style check.
             return colors.clr[3];
         }},
    };
    look2010_test::ExpectUnstyledAs2003(calls);
}

}  // namespace look2010_controls_test_unit
