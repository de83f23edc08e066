// The outlook bar pane: its column of large buttons, the scroll buttons
// over its right edge, scrolling by button, page and pixel, the images it
// keeps and its painting through the look.

#include <afxext.h>
#include <afxole.h>

#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"
#include "CZaraVisualManagerXP.h"
#include "CZaraOutlookBarPane.h"
#include "CZaraOutlookButton.h"
#include "DibCanvas.h"
#include "LookTestSupport.h"
#include "ScopedRestore.h"
#include "ZaraControlMessages.h"
#include "ZaraLookFramesTable.h"
#include "ZaraFramesResource.h"
#include "ZaraToolbarsResource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// One fixed colour for every test image, so the painting test can find the image's pixels by exact
// value.
const COLORREF kImageColor = RGB(220, 20, 30);

// A bitmap of one colour.
HBITMAP SolidBitmap(int cx, int cy, COLORREF clr)
{
    // The bitmap is made compatible with the screen, not with the memory DC: a new memory DC holds
    // a one-pixel monochrome bitmap, and a bitmap made to match it would lose the colour.
    CClientDC dcScreen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    HBITMAP hbmp = ::CreateCompatibleBitmap(dcScreen.GetSafeHdc(), cx, cy);
    HGDIOBJ hOld = dc.SelectObject(hbmp);
    dc.FillSolidRect(0, 0, cx, cy, clr);
    // A bitmap can be selected into only one DC at a time, so it is taken out before it is handed
    // on. The caller owns the handle and must delete it.
    dc.SelectObject(hOld);
    return hbmp;
}

// Gives each test a pane 200 wide and 400 high in a host window that is never shown. The helpers
// add buttons, resize the pane and feed it mouse messages directly, so no message loop is needed.
class OutlookBarPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A plain host: no frame layout moves the pane.
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"Outlook pane test", WS_POPUP,
                                    CRect(0, 0, 600, 700), nullptr, 0));
        m_pPane = std::make_unique<CZaraOutlookBarPane>();
        // Comes before any button is added, because the pane takes this choice only while it has
        // no buttons. With a list of its own, its images stay out of the shared one.
        m_pPane->SetOwnImages(TRUE);
        ASSERT_TRUE(m_pPane->Create(&m_host, WS_CHILD | WS_VISIBLE | CBRS_TOP, 1, 0));
        m_pPane->EnableTextLabels(TRUE);
        Resize(200, 400);
    }
    void TearDown() override
    {
        // The pane goes while its parent window still exists; only then is the host destroyed.
        m_pPane.reset();
        m_host.DestroyWindow();
        // The shared images are static and would otherwise carry over into the next test.
        CZaraOutlookBarPane::ResetSharedImages();
    }

    void Resize(int cx, int cy) { m_pPane->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE); }
    void AddButtons(int nCount, LPCTSTR lpszLabel = L"Page")
    {
        // Ids continue from the current count: after AddButtons(2) the ids are 100 and 101, and a
        // following AddButtons(10) gives 102 to 111.
        for (int i = 0; i < nCount; ++i) {
            HBITMAP hbmp = SolidBitmap(32, 32, kImageColor);
            // The bitmap is deleted straight after this call, yet the painting test still expects
            // its colour, so the pane must not depend on this handle later.
            const int iImage = m_pPane->AddImage(hbmp);
            ::DeleteObject(hbmp);
            m_pPane->InternalAddButton(iImage, lpszLabel, 100 + m_pPane->GetCount());
        }
    }
    // A press and release where the down button lies, as the message loop
    // hands them to the pane.
    void ClickOnDownButton()
    {
        // GetWindowRect answers for a hidden window too, which lets the tiny-pane test click where
        // a button no longer shows.
        CRect rectDown;
        m_pPane->GetScrollDownButton().GetWindowRect(rectDown);
        m_pPane->ScreenToClient(rectDown);
        const CPoint pt = rectDown.CenterPoint();
        // Both messages name the pane as their target and carry pane client coordinates. They go
        // only through PreTranslateMessage and are never dispatched, so any scrolling seen comes
        // from there.
        MSG msg = {m_pPane->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y), 0, {}};
        m_pPane->PreTranslateMessage(&msg);
        msg.message = WM_LBUTTONUP;
        m_pPane->PreTranslateMessage(&msg);
    }
    CRect ButtonRect(int i) { return m_pPane->GetButton(i)->m_rect; }
    // Reads the button's own style bit. IsWindowVisible would be false throughout, because the
    // host above the pane is never shown.
    bool UpShown() { return (m_pPane->GetScrollUpButton().GetStyle() & WS_VISIBLE) != 0; }
    bool DownShown() { return (m_pPane->GetScrollDownButton().GetStyle() & WS_VISIBLE) != 0; }

    CWnd m_host;
    std::unique_ptr<CZaraOutlookBarPane> m_pPane;
};

// A pane reports only its left and right alignment bits, so a pane made
// with CBRS_TOP does not count as a horizontal toolbar.
TEST_F(OutlookBarPaneTest, APaneReportsOnlyItsLeftAndRightAlignment)
{
    struct Case {
        DWORD dwStyle;
        DWORD dwAlignment;
    };
    // The top and bottom bits must drop out of the answer: CBRS_ALIGN_ANY sets all four sides, but
    // only left and right come back.
    const Case cases[] = {{CBRS_TOP, 0},
                          {CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT},
                          {CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM, CBRS_ALIGN_RIGHT},
                          {CBRS_ALIGN_ANY, CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT}};
    const DWORD dwOld = m_pPane->GetBarStyle();
    for (const Case& c : cases) {
        // Each row starts from the original style with all four side bits cleared, so no alignment
        // leaks from one row into the next.
        m_pPane->SetBarStyle((dwOld & ~CBRS_ALIGN_ANY) | c.dwStyle);
        EXPECT_EQ(m_pPane->GetCurrentAlignment(), c.dwAlignment) << std::hex << c.dwStyle;
    }
    m_pPane->SetBarStyle(dwOld);
}

// A pane can be reset when it keeps the buttons it started with, whatever
// toolbar resource is recorded.
class CResettablePane : public CZaraOutlookBarPane {
public:
    void Set(BOOL bOriginals, UINT uiResID)
    {
        // The list holds plain pointers, so every button is deleted as it is taken off. This makes
        // Set usable both to plant a button and to clean up.
        while (!m_OrigButtons.IsEmpty())
            delete m_OrigButtons.RemoveHead();
        if (bOriginals)
            m_OrigButtons.AddTail(new CZaraToolbarButton(40001, 0, L"Mail"));
        m_uiOriginalResID = uiResID;
    }
};

TEST(OutlookBarPaneResetTest, APaneCanBeResetFromTheButtonsItStartedWith)
{
    // All four combinations: the answer follows the original buttons alone, and a resource id of
    // 200 changes nothing either way.
    const struct {
        BOOL bOriginals;
        UINT uiResID;
        BOOL bResettable;
    } cases[] = {{FALSE, 0, FALSE}, {FALSE, 200, FALSE}, {TRUE, 0, TRUE}, {TRUE, 200, TRUE}};
    for (const auto& c : cases) {
        CResettablePane pane;
        pane.Set(c.bOriginals, c.uiResID);
        EXPECT_EQ(c.bResettable, pane.CanBeRestored()) << c.bOriginals << " " << c.uiResID;
        // Frees the planted button before the pane is destroyed.
        pane.Set(FALSE, 0);
    }
}

// The looks learn a pane's page mode from the frames' table.
// A button its bar refuses is not added: the pane answers FALSE and keeps
// the buttons it had.
TEST_F(OutlookBarPaneTest, AButtonTheBarRefusesIsNotAdded)
{
    AddButtons(1);
    // This list is static and shared by every toolbar, so the guard below must take 777 out again
    // even when an assertion leaves the test early.
    CZaraToolBar::m_lstForbiddenCommands.AddTail(777);
    ScopedRestore forbidden([] {
        if (POSITION pos = CZaraToolBar::m_lstForbiddenCommands.Find(777))
            CZaraToolBar::m_lstForbiddenCommands.RemoveAt(pos);
    });
    EXPECT_FALSE(m_pPane->InternalAddButton(0, L"Forbidden", 777));
    EXPECT_TRUE(m_pPane->InternalAddButton(0, L"Allowed", 778));
    // The refused 777 leaves neither a count nor a gap: 778 follows directly after the first
    // button, whose id is 100.
    ASSERT_EQ(2, m_pPane->GetCount());
    EXPECT_EQ(100u, m_pPane->GetButton(0)->m_nID);
    EXPECT_EQ(778u, m_pPane->GetButton(1)->m_nID);
}

TEST_F(OutlookBarPaneTest, InCustomiseModeOnlyDeletingAButtonStaysOnItsMenu)
{
    AddButtons(2);
    const UINT ids[] = {ID_ZARA_CUSTOMIZE_RESET, ID_ZARA_CUSTOMIZE_COPY_IMAGE, ID_ZARA_CUSTOMIZE_DELETE,
                        ID_ZARA_CUSTOMIZE_APPEARANCE, ID_ZARA_CUSTOMIZE_IMAGE, ID_ZARA_CUSTOMIZE_TEXT,
                        ID_ZARA_CUSTOMIZE_IMAGE_AND_TEXT, ID_ZARA_CUSTOMIZE_START_GROUP};
    // Customise mode is a static flag for all toolbars; the scoped value puts the old one back on
    // every way out.
    const ScopedValue<BOOL> customizing(CZaraToolBar::m_bCustomizeMode, TRUE);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // The items start enabled, so any grey state found later was set by PrepareCustomizeMenu.
    for (UINT uiCmd : ids)
        menu.AppendMenu(MF_STRING, uiCmd, L"Item");
    EXPECT_TRUE(m_pPane->PrepareCustomizeMenu(m_pPane->GetButton(1), &menu));
    for (UINT uiCmd : ids) {
        // GetMenuState returns all bits set for an item that does not exist, so a removed item
        // also reads as grey here. Only the delete item is thereby proved to be still present and
        // enabled.
        const bool bGrey = (menu.GetMenuState(uiCmd, MF_BYCOMMAND) & MF_GRAYED) != 0;
        EXPECT_EQ(uiCmd != ID_ZARA_CUSTOMIZE_DELETE, bGrey) << uiCmd;
    }
}

TEST_F(OutlookBarPaneTest, TheLooksReadThePagesModeThroughTheFramesTable)
{
    const zara::LookFramesTable& frames = zara::LookFrames();
    ASSERT_NE(nullptr, frames.pfnIsOutlookPanePageMode);
    for (BOOL bPageMode : {FALSE, TRUE}) {
        m_pPane->m_bPageScrollMode = bPageMode;
        EXPECT_EQ(bPageMode, frames.pfnIsOutlookPanePageMode(m_pPane.get()));
    }
    // A window that is not a pane must get FALSE; this one has no window handle either.
    CWnd other;
    EXPECT_FALSE(frames.pfnIsOutlookPanePageMode(&other));
}

// The XP look fills a pane as a toolbar, unless the pane has a background
// image of its own: then the base look fills it.
TEST_F(OutlookBarPaneTest, TheXPLookLeavesAPaneWithItsOwnBackgroundToTheBaseLook)
{
    const zara::LookFramesTable& frames = zara::LookFrames();
    ASSERT_NE(nullptr, frames.pfnIsOutlookPaneOwnBackground);
    look_test::DistinctColors colors;
    // Resets the look in its destructor, because a failed ASSERT returns from the test at once.
    // Declared after the colours, it runs before they are released.
    struct LookGuard {
        ~LookGuard() { CZaraVisualManager::SetDefaultManager(nullptr); }
    } guard;
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManagerXP));
    auto* pXP = DYNAMIC_DOWNCAST(CZaraVisualManagerXP, CZaraVisualManager::GetInstance());
    ASSERT_NE(nullptr, pXP);
    const CRect rect(0, 0, 30, 30);
    DibCanvas base(30, 30, look_test::kSentinel);
    // The qualified name bypasses the virtual call, so the base look's fill runs on the XP object
    // and gives the reference colour.
    pXP->CZaraVisualManager::OnFillBarBackground(&base.DC(), m_pPane.get(), rect, rect, FALSE);
    // These two checks make the cases below meaningful: the base fill must have painted something,
    // and in a colour other than the XP toolbar fill, or the two outcomes would look alike.
    ASSERT_NE(look_test::kSentinel, base.Pixel(15, 15));
    ASSERT_NE(pXP->m_clrBarBackground, base.Pixel(15, 15));

    struct Case {
        const char* pszName;
        UINT nImage;
        COLORREF clrExpected;
    };
    const Case cases[] = {
        {"no image: a toolbar's fill", 0, pXP->m_clrBarBackground},
        {"an image of its own: the base look's fill", IDB_ZARA_TASKSPANE_TOOLBAR, base.Pixel(15, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The first row passes 0, which stands for no image; the second then gives the same pane
        // an image, so the order also covers the change from one to the other.
        m_pPane->SetBackImage(c.nImage);
        EXPECT_EQ(c.nImage != 0, frames.pfnIsOutlookPaneOwnBackground(m_pPane.get()) != FALSE);
        DibCanvas canvas(30, 30, look_test::kSentinel);
        pXP->OnFillBarBackground(&canvas.DC(), m_pPane.get(), rect, rect, FALSE);
        EXPECT_EQ(c.clrExpected, canvas.Pixel(15, 15));
    }
    CWnd other;
    EXPECT_FALSE(frames.pfnIsOutlookPaneOwnBackground(&other));
}

TEST_F(OutlookBarPaneTest, ButtonsStackDownTheColumnAndTheScrollButtonsFollowTheContent)
{
    AddButtons(2);
    EXPECT_FALSE(m_pPane->CanScrollDown());
    EXPECT_FALSE(UpShown());
    EXPECT_FALSE(DownShown());
    CRect rectClient;
    m_pPane->GetClientRect(rectClient);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CRect rect = ButtonRect(i);
        // Each button starts exactly where the one above ends, with no gap, and the first starts
        // at 0.
        EXPECT_EQ(i == 0 ? 0 : ButtonRect(i - 1).bottom, rect.top);
        // Centred in the column, taller than the image by the label and margins.
        EXPECT_NEAR(rectClient.Width() - 1 - rect.right, rect.left, 1);
        EXPECT_GT(rect.Height(), 32 + 10);
    }

    // Twelve buttons, each more than 42 high, need over 504 pixels and cannot fit in 400, so
    // scrolling down becomes possible.
    AddButtons(10);
    EXPECT_TRUE(m_pPane->CanScrollDown());
    EXPECT_FALSE(UpShown());
    EXPECT_TRUE(DownShown());
    // Measured before scrolling: one step must move the content by exactly the height of the
    // button that leaves, which puts button 1 at 0.
    const int cyFirst = ButtonRect(0).Height();
    m_pPane->ScrollDown();
    EXPECT_EQ(1, m_pPane->GetFirstVisible());
    EXPECT_EQ(cyFirst, m_pPane->GetScrollOffset());
    EXPECT_EQ(0, ButtonRect(1).top);
    EXPECT_TRUE(UpShown());
    // The down button sits in the bottom right corner, the up one top right.
    CRect rectDown, rectUp;
    m_pPane->GetScrollDownButton().GetWindowRect(rectDown);
    m_pPane->GetScrollUpButton().GetWindowRect(rectUp);
    m_pPane->ScreenToClient(rectDown);
    m_pPane->ScreenToClient(rectUp);
    EXPECT_EQ(rectClient.right - 5, rectDown.right);
    EXPECT_EQ(rectClient.bottom - 5, rectDown.bottom);
    // The up button's left edge is found from the right: 5 pixels of margin, then its own width.
    EXPECT_EQ(CPoint(rectClient.right - 5 - rectUp.Width(), 5), rectUp.TopLeft());
}

TEST_F(OutlookBarPaneTest, ScrollingUpFromTheSecondButtonAlwaysLandsAtTheTop)
{
    // Labels of different lengths give buttons of different heights.
    AddButtons(1, L"One");
    // With unequal heights, scrolling up must go back by the height of the button that returns.
    // Using another button's height would leave a rest in the offset at the top.
    AddButtons(1, L"A much longer label that wraps over several lines in the column");
    AddButtons(30);
    m_pPane->ScrollDown();
    m_pPane->ScrollDown();
    ASSERT_EQ(2, m_pPane->GetFirstVisible());
    m_pPane->ScrollUp();
    EXPECT_EQ(1, m_pPane->GetFirstVisible());
    m_pPane->ScrollUp();
    EXPECT_EQ(0, m_pPane->GetFirstVisible());
    EXPECT_EQ(0, m_pPane->GetScrollOffset());
    EXPECT_EQ(0, ButtonRect(0).top);
    EXPECT_FALSE(UpShown());
    // Beyond the top nothing moves.
    m_pPane->ScrollUp();
    EXPECT_EQ(0, m_pPane->GetScrollOffset());

    // A page is as many buttons as fit in the client height.
    const int cyButton = ButtonRect(2).Height();
    // Moves past the two odd labels. From button 2 on all labels are alike, so one height holds
    // for the whole page.
    m_pPane->ScrollDown();
    m_pPane->ScrollDown();
    CRect rectClient;
    m_pPane->GetClientRect(rectClient);
    m_pPane->ScrollPageDown();
    // With buttons 60 high, for example, 400 / 60 gives 6 whole buttons, and the first visible one
    // goes from 2 to 8. The 32 buttons leave enough below for a full page.
    EXPECT_EQ(2 + rectClient.Height() / cyButton, m_pPane->GetFirstVisible());
}

TEST_F(OutlookBarPaneTest, ATinyPaneShowsNoScrollButtonAndAClickWhereOneWasScrollsNothing)
{
    AddButtons(12);
    ASSERT_TRUE(DownShown());
    Resize(14, 400);
    // Whether there is more to scroll depends on the content alone; only the showing of the
    // buttons depends on the width.
    EXPECT_TRUE(m_pPane->CanScrollDown());
    EXPECT_FALSE(DownShown());
    EXPECT_FALSE(UpShown());
    // The hidden down button still lies where it was last placed.
    ClickOnDownButton();
    EXPECT_EQ(0, m_pPane->GetFirstVisible());
    EXPECT_EQ(0, m_pPane->GetScrollOffset());
}

TEST_F(OutlookBarPaneTest, APressOnAShownScrollButtonScrollsOnce)
{
    AddButtons(12);
    ClickOnDownButton();
    // The press and the release together count as one step, not one each.
    EXPECT_EQ(1, m_pPane->GetFirstVisible());
}

TEST_F(OutlookBarPaneTest, AGrownPaneScrollsBackUntilTheLastButtonIsInside)
{
    AddButtons(12);
    while (m_pPane->CanScrollDown()) {
        const int iBefore = m_pPane->GetFirstVisible();
        m_pPane->ScrollDown();
        // Ends the loop if a step moves nothing while CanScrollDown still answers TRUE; without it
        // the test could hang.
        if (m_pPane->GetFirstVisible() == iBefore)
            break;
    }
    ASSERT_GT(m_pPane->GetScrollOffset(), 0);
    Resize(200, 650);
    CRect rectClient;
    m_pPane->GetClientRect(rectClient);
    const CRect rectLast = ButtonRect(m_pPane->GetCount() - 1);
    EXPECT_LE(rectLast.bottom, rectClient.bottom);
    // One button fewer scrolled would not leave room under the last one.
    if (m_pPane->GetScrollOffset() > 0) {
        // The button just above the first visible one is what one step less would bring back. An
        // offset above 0 means at least one button was passed, so the index is valid.
        EXPECT_GT(rectLast.bottom + ButtonRect(m_pPane->GetFirstVisible() - 1).Height(), rectClient.bottom);
    }
}

TEST_F(OutlookBarPaneTest, PixelScrollingReportsWhatIsLeftAsOverPan)
{
    AddButtons(2);
    CSize over(0, 0);
    // Nothing below: a pull upward is all over-pan.
    EXPECT_TRUE(m_pPane->ScrollBy(-30, over));
    // A negative distance moves the content up. Two buttons fit in the pane, so none of the 30
    // pixels can be used and all come back with their sign.
    EXPECT_EQ(-30, over.cy);
    AddButtons(10);
    over = CSize(0, 0);
    // At the top a pull downward is all over-pan.
    EXPECT_TRUE(m_pPane->ScrollBy(20, over));
    EXPECT_EQ(20, over.cy);
    EXPECT_EQ(0, m_pPane->GetScrollOffset());

    const int cyFirst = ButtonRect(0).Height();
    over = CSize(0, 0);
    EXPECT_TRUE(m_pPane->ScrollBy(-(cyFirst + 3), over));
    // The offset may end inside a button. With a first button 60 high the pull is 63, which leaves
    // button 1 with its top at -3.
    EXPECT_EQ(cyFirst + 3, m_pPane->GetScrollOffset());
    // Buttons whose tops went above the client count as scrolled past.
    EXPECT_EQ(2, m_pPane->GetFirstVisible());
    EXPECT_EQ(CSize(0, 0), over);
    // Back past the top: the content stops at the top; only a pull that
    // moves nothing reports the rest.
    EXPECT_TRUE(m_pPane->ScrollBy(cyFirst + 10, over));
    // The pull is 7 pixels longer than the offset. Those 7 are dropped, not reported, because the
    // call did move the content.
    EXPECT_EQ(0, m_pPane->GetScrollOffset());
    EXPECT_EQ(0, m_pPane->GetFirstVisible());
    EXPECT_EQ(0, over.cy);
    EXPECT_TRUE(m_pPane->ScrollBy(10, over));
    EXPECT_EQ(10, over.cy);
}

TEST_F(OutlookBarPaneTest, AVerticalPanScrollsByTheDistanceMoved)
{
    // The pane sets up its own pan: a dialog hosting it leaves it alone.
    EXPECT_EQ(TRUE, m_pPane->SendMessage(ZARA_ONGETGESTURECONFIG, 0, 0));
    AddButtons(12);
    CSize over(0, 0);
    // The finger moves up: the content follows it up.
    EXPECT_TRUE(m_pPane->OnGestureEventPan(CPoint(50, 200), CPoint(50, 160), over));
    // From y 200 to y 160 is a move of -40, which becomes an offset of +40 and puts the first
    // button's top at -40.
    EXPECT_EQ(40, m_pPane->GetScrollOffset());
    EXPECT_EQ(-40, ButtonRect(0).top);
    EXPECT_EQ(CSize(0, 0), over);
    // Back down past the top: stopped at the top, then the rest is over-pan.
    EXPECT_TRUE(m_pPane->OnGestureEventPan(CPoint(50, 160), CPoint(50, 230), over));
    // The finger moves down 70 but only 40 were scrolled. The next move of 20 starts at the top,
    // so it is reported whole.
    EXPECT_EQ(0, m_pPane->GetScrollOffset());
    EXPECT_TRUE(m_pPane->OnGestureEventPan(CPoint(50, 230), CPoint(50, 250), over));
    EXPECT_EQ(20, over.cy);
}

TEST_F(OutlookBarPaneTest, OnlyOutlookButtonsAreTakenAndHeldOverAScrollButtonTheyScroll)
{
    // The cases hand the pane real OLE data objects, so OLE is initialised first.
    ASSERT_TRUE(AfxOleInit());
    AddButtons(12);
    m_pPane->ScrollDown();
    m_pPane->ScrollDown();
    // Two buttons down leaves room to scroll both ways, so both scroll buttons are shown and can
    // be aimed at.
    ASSERT_EQ(2, m_pPane->GetFirstVisible());
    ASSERT_TRUE(UpShown());
    ASSERT_TRUE(DownShown());
    auto Centre = [this](CZaraButton& button) {
        CRect rect;
        button.GetWindowRect(rect);
        m_pPane->ScreenToClient(rect);
        return rect.CenterPoint();
    };
    const CPoint ptUp = Centre(m_pPane->GetScrollUpButton());
    const CPoint ptDown = Centre(m_pPane->GetScrollDownButton());
    // A point near the left edge, away from both scroll buttons, which sit at the right.
    const CPoint ptButtons(20, 150);

    struct Case {
        const char* name;
        bool bOutlook;
        CPoint pt;
        int nFirstAfter;
    };
    const Case cases[] = {
        {"an outlook button over the down button", true, ptDown, 3},
        {"an outlook button over the up button", true, ptUp, 1},
        {"an outlook button over the buttons", true, ptButtons, 2},
        {"a plain button over the down button", false, ptDown, 2},
        {"a plain button over the up button", false, ptUp, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CZaraToolbarButton> pDragged;
        if (c.bOutlook)
            pDragged = std::make_unique<CZaraOutlookButton>();
        else
            pDragged = std::make_unique<CZaraToolbarButton>();
        pDragged->m_nID = 500;
        pDragged->m_strText = L"Dragged";
        auto* pSource = new COleDataSource;
        ASSERT_TRUE(pDragged->ExportToDataSource(pSource));
        COleDataObject data;
        // TRUE makes data release the interface when it goes out of scope, which is why pSource is
        // not deleted here.
        data.Attach(pSource->GetDataObject(), TRUE);

        // The caller owns the returned button. Data exported from a plain toolbar button gives
        // null.
        std::unique_ptr<CZaraToolbarButton> pDropped(m_pPane->CreateDroppedButton(&data));
        EXPECT_EQ(c.bOutlook, pDropped != nullptr);
        if (pDropped != nullptr)
            EXPECT_TRUE(pDropped->IsKindOf(RUNTIME_CLASS(CZaraOutlookButton)));

        // Start each case two buttons down.
        while (m_pPane->GetFirstVisible() > 2)
            m_pPane->ScrollUp();
        while (m_pPane->GetFirstVisible() < 2)
            m_pPane->ScrollDown();
        ASSERT_EQ(2, m_pPane->GetFirstVisible());
        // The effect is none in every case, also for an outlook button over the column, so only
        // the first visible button tells the cases apart. One call scrolls by at most one button.
        EXPECT_EQ(DROPEFFECT_NONE, m_pPane->OnDragOver(&data, 0, c.pt));
        EXPECT_EQ(c.nFirstAfter, m_pPane->GetFirstVisible());
    }
}

TEST_F(OutlookBarPaneTest, TheFirstImageFixesTheSizeAndTheListChoiceWaitsForNoButtons)
{
    HBITMAP hbmp = SolidBitmap(24, 20, kImageColor);
    EXPECT_EQ(0, m_pPane->AddImage(hbmp));
    ::DeleteObject(hbmp);
    EXPECT_EQ(CSize(24, 20), m_pPane->CurrentImageSize());
    hbmp = SolidBitmap(24, 20, kImageColor);
    // A second image of the same size takes the next index. A null bitmap gets -1 and leaves the
    // size as it was.
    EXPECT_EQ(1, m_pPane->AddImage(hbmp));
    ::DeleteObject(hbmp);
    EXPECT_EQ(-1, m_pPane->AddImage(nullptr));
    EXPECT_EQ(CSize(24, 20), m_pPane->CurrentImageSize());

    m_pPane->InternalAddButton(0, L"One", 100);
    // Ignored, since a button still refers to the pane's present images; the same call is taken
    // once the buttons are gone.
    m_pPane->SetOwnImages(FALSE);
    EXPECT_NE(&CZaraOutlookBarPane::SharedImages(), &m_pPane->CurrentImages());
    m_pPane->RemoveAllButtons();
    m_pPane->SetOwnImages(FALSE);
    EXPECT_EQ(&CZaraOutlookBarPane::SharedImages(), &m_pPane->CurrentImages());
    // The shared list has had no image in this test, and each TearDown resets it, so no size is
    // fixed yet.
    EXPECT_EQ(CSize(0, 0), m_pPane->CurrentImageSize());
}

TEST_F(OutlookBarPaneTest, AddedButtonsAreOutlookButtonsOfThePane)
{
    // The empty case: no image is kept as -1, and a null label becomes an empty string.
    m_pPane->InternalAddButton(-1, nullptr, 100);
    auto* pButton = DYNAMIC_DOWNCAST(CZaraOutlookButton, m_pPane->GetButton(0));
    ASSERT_NE(nullptr, pButton);
    EXPECT_EQ(m_pPane.get(), pButton->GetParentPane());
    EXPECT_TRUE(pButton->m_strText.IsEmpty());
    EXPECT_EQ(-1, pButton->GetImage());
    EXPECT_TRUE(pButton->CanBeDropped(m_pPane.get()));
    // A toolbar that is not an outlook pane must be refused as a drop target.
    CZaraToolBar plain;
    EXPECT_FALSE(pButton->CanBeDropped(&plain));
}

TEST_F(OutlookBarPaneTest, LabelsThatFitAreCentredAndLongWordsDoNot)
{
    AddButtons(1, L"Mail");
    // Without a space the word has nowhere to wrap, and it is wider than the 200 pixel column.
    AddButtons(1, L"Averyveryverylongwordwithoutanybreakwhatsoever");
    EXPECT_TRUE(static_cast<CZaraOutlookButton*>(m_pPane->GetButton(0))->IsTextFits());
    EXPECT_FALSE(static_cast<CZaraOutlookButton*>(m_pPane->GetButton(1))->IsTextFits());
}

TEST_F(OutlookBarPaneTest, PaintsTheLooksBackgroundAndEachButtonsImageCentredAboveItsLabel)
{
    look_test::DistinctColors colors;
    AddButtons(2, L"Mail");
    CRect rectClient;
    m_pPane->GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), look_test::kSentinel);
    ASSERT_TRUE(canvas.IsValid());
    m_pPane->DoPaint(&canvas.DC());

    // The canvas starts filled with the sentinel colour, so a count of zero means that painting
    // reached every pixel of the client area.
    EXPECT_EQ(0, look_test::CountColor(canvas, rectClient, look_test::kSentinel));
    // Between the buttons: what the look fills the pane with.
    DibCanvas lookFill(rectClient.Width(), rectClient.Height(), look_test::kSentinel);
    // The same look fills a second canvas for the same pane and rectangle, so the expected colour
    // need not be written down here.
    CZaraVisualManager::GetInstance()->OnFillBarBackground(&lookFill.DC(), m_pPane.get(), rectClient, rectClient);
    // A point 2 pixels from the left edge and 20 below the second button, where only the
    // background is painted.
    const CPoint ptGap(2, ButtonRect(1).bottom + 20);
    EXPECT_NE(look_test::kSentinel, lookFill.Pixel(ptGap.x, ptGap.y));
    EXPECT_EQ(lookFill.Pixel(ptGap.x, ptGap.y), canvas.Pixel(ptGap.x, ptGap.y));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CRect rect = ButtonRect(i);
        // The image starts 5 pixels below the button's top and is centred across it: in a button
        // 100 wide, (100 - 32) / 2 puts it 34 pixels in.
        const CRect rectImage(CPoint(rect.left + (rect.Width() - 32) / 2, rect.top + 5), CSize(32, 32));
        EXPECT_TRUE(look_test::AllColor(canvas, rectImage, kImageColor));
        // Label text below the image.
        const CRect rectLabel(rect.left, rectImage.bottom + 2, rect.right, rect.bottom);
        // Any pixel of the exact text colour is enough, since smoothed text may blend its edges
        // with the background.
        EXPECT_GT(look_test::CountColor(canvas, rectLabel, CZaraVisualManager::GetInstance()->GetToolbarButtonTextColor(
                                                              m_pPane->GetButton(i), CZaraVisualManager::BtnStateRegular)),
                  0);
    }
}

// Laid out beside its image, a label is measured from one pixel wide: each
// word stands on a line of its own, so the button is as wide as the widest
// word and at most as tall as the default height, but never lower than its
// image.
TEST(OutlookButtonSizeTest, BesideItsImageTheLabelIsMeasuredFromOnePixelWide)
{
    const struct {
        LPCTSTR lpszLabel;
        BOOL bText;
        CSize sizeDefault;
        int cyImage;
    } cases[] = {
        {L"Mail Calendar Contacts", TRUE, CSize(40, 16), 16},
        {L"a b c d", TRUE, CSize(20, 2), 0},
        {L"Mail Calendar", TRUE, CSize(40, 100), 8},
        {L"Notes", TRUE, CSize(30, 4), 10},
        {L"Mail Calendar", FALSE, CSize(40, 16), 24},
    };
    CClientDC dcScreen(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
    // The words must be measured in the font that the button is expected to use, or the widths
    // below would not match.
    CFont* pOldFont = dc.SelectObject(&g_globalData.m_fontRegular);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << CStringA(c.lpszLabel).GetString() << " " << c.bText);
        CZaraOutlookButton button;
        button.m_strText = c.lpszLabel;
        button.m_bText = c.bText;
        button.m_sizeImage = CSize(16, c.cyImage);
        int cxWidest = 0;
        int nWords = 0;
        int nPos = 0;
        // nPos carries the place reached from call to call, so tokenising a fresh copy each time
        // still moves on. An empty word marks the end.
        for (CString strWord = CString(c.lpszLabel).Tokenize(L" ", nPos); !strWord.IsEmpty();
             strWord = CString(c.lpszLabel).Tokenize(L" ", nPos)) {
            cxWidest = std::max(cxWidest, static_cast<int>(dc.GetTextExtent(strWord).cx));
            ++nWords;
        }
        const int cyLine = dc.GetTextExtent(c.lpszLabel).cy;
        const int cxLabel = c.bText ? cxWidest : 0;
        const int cyLabel = c.bText ? nWords * cyLine : 0;
        // The image's width of 16 does not enter the result: without text, a default of 40 gives
        // 40 + 0 + 10 = 50.
        const CSize sizeExpected(c.sizeDefault.cx + cxLabel + 10,
                                 std::max(std::min(static_cast<int>(c.sizeDefault.cy), cyLabel), c.cyImage));
        const CSize size = button.OnCalculateSize(&dc, c.sizeDefault, TRUE);
        // Compared as pairs so that a failure prints the two numbers.
        EXPECT_EQ(std::make_pair(sizeExpected.cx, sizeExpected.cy), std::make_pair(size.cx, size.cy));
        EXPECT_TRUE(button.IsTextFits());
    }
    // The shared font is taken out of the DC before the DC is destroyed.
    dc.SelectObject(pOldFont);
}

}  // namespace
