// The outlook window: page buttons stacked above and below the active page,
// page activation, the scroll buttons beside the page buttons, the tab area
// and the painting through the look.

#include <afxext.h>
#include <afxole.h>

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraOutlookBarPane.h"
#include "CZaraOutlookButton.h"
#include "CZaraOutlookWnd.h"
#include "CZaraTabInfo.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "LookTestSupport.h"
#include "ScopedRestore.h"
#include "TooltipFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// Fixture with a 200 by 400 outlook window inside a popup host that stays hidden unless a test
// shows it. Tests add pages, activate one, then compare rectangles, all in the outlook window's
// client coordinates, with values built from Inside() and the button height m_h, so that no font
// or DPI size is written into them.
class OutlookWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"Outlook window test", WS_POPUP,
                                    CRect(0, 0, 300, 500), nullptr, 0));
        ASSERT_TRUE(m_wnd.Create(CRect(0, 0, 200, 400), &m_host, 1));
        m_h = m_wnd.GetTabsHeight();
        // With a height of 0 the stacked rectangles would coincide and many comparisons would
        // prove nothing, so the test body is not run in that case.
        ASSERT_GT(m_h, 0);
    }
    void TearDown() override
    {
        // Destroying the outlook window also destroys the page windows, which are its children.
        // The CStatic objects in m_pages live on until the fixture's destructor and by then have
        // no window left.
        m_wnd.DestroyWindow();
        m_host.DestroyWindow();
    }

    void AddPages(int nCount)
    {
        // The page at index i gets control id 100 + i and the label "Page i+1", so index 0 reads
        // "Page 1". No page is activated here; each test does that itself.
        for (int i = 0; i < nCount; ++i) {
            auto pPage = std::make_unique<CStatic>();
            ASSERT_TRUE(pPage->Create(L"", WS_CHILD, CRect(0, 0, 10, 10), &m_wnd, 100 + i));
            CString strLabel;
            strLabel.Format(L"Page %d", i + 1);
            // The window gets only a raw pointer, while m_pages keeps the object alive. The image
            // index of -1 stands for no image; the image list test passes 0 instead.
            m_wnd.AddTab(pPage.get(), strLabel, static_cast<UINT>(-1), FALSE);
            m_pages.push_back(std::move(pPage));
        }
    }
    // Returns a copy, so a value taken before a layout change does not follow it. The index counts
    // hidden pages too and must be that of an existing page.
    CRect TabRect(int i) { return m_wnd.GetTabInfo(i)->m_rect; }
    CRect Inside()
    {
        CRect rect;
        m_wnd.GetClientRect(rect);
        // One pixel goes on each side: a client area of 200 by 400 gives (1, 1, 199, 399).
        rect.DeflateRect(1, 1);
        return rect;
    }
    CRect ChildRect(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        // GetWindowRect answers in screen coordinates; the conversion makes the result comparable
        // with TabRect() and GetPageRect().
        m_wnd.ScreenToClient(rect);
        return rect;
    }

    CWnd m_host;
    CZaraOutlookWnd m_wnd;
    std::vector<std::unique_ptr<CStatic>> m_pages;
    int m_h = 0;
};

// Take an inside of (1, 1, 199, 399) and a button height of 20. With page 1 active, button 0 is
// (1, 1, 200, 21) and button 1 is (1, 21, 200, 41). The page runs from 41 to 379 and button 2
// starts at 380. Buttons reach one pixel further right than the inside.
TEST_F(OutlookWndTest, ButtonsAboveTheActivePageStackAtTheTopAndTheRestAtTheBottom)
{
    AddPages(3);
    ASSERT_TRUE(m_wnd.SetActiveTab(1));
    const CRect r = Inside();
    EXPECT_EQ(CRect(r.left, r.top, r.right + 1, r.top + m_h), TabRect(0));
    EXPECT_EQ(CRect(r.left, r.top + m_h, r.right + 1, r.top + 2 * m_h), TabRect(1));
    const CRect rectPage = m_wnd.GetPageRect();
    EXPECT_EQ(r.top + 2 * m_h, rectPage.top);
    EXPECT_EQ(r.bottom - m_h, rectPage.bottom);
    // The one pixel between the page and the button below it is the row for the line under the
    // page, whose colour the painting test checks.
    EXPECT_EQ(rectPage.bottom + 1, TabRect(2).top);
    // The active page's window fills the page area; the others are hidden.
    EXPECT_EQ(rectPage, ChildRect(*m_pages[1]));
    // The style bit is read instead of IsWindowVisible(), which would answer FALSE for both pages
    // because the host is not shown.
    EXPECT_TRUE(m_pages[1]->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(m_pages[0]->GetStyle() & WS_VISIBLE);

    // The last page active: every button above it.
    ASSERT_TRUE(m_wnd.SetActiveTab(2));
    // Button 2 has moved from the bottom stack to the top one. Nothing is left below, so the page
    // reaches the bottom of the inside without the extra row.
    EXPECT_EQ(r.top + 2 * m_h, TabRect(2).top);
    EXPECT_EQ(r.bottom, m_wnd.GetPageRect().bottom);
    EXPECT_FALSE(m_pages[1]->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(m_pages[2]->GetStyle() & WS_VISIBLE);
}

TEST_F(OutlookWndTest, ASinglePageWithoutItsButtonFillsTheInside)
{
    m_wnd.HideSingleTab(TRUE);
    AddPages(1);
    ASSERT_TRUE(m_wnd.SetActiveTab(0));
    // The button's rectangle is emptied, so neither its height nor a separating row is taken from
    // the page.
    EXPECT_TRUE(TabRect(0).IsRectEmpty());
    EXPECT_EQ(Inside(), m_wnd.GetPageRect());
    EXPECT_EQ(Inside(), ChildRect(*m_pages[0]));
}

TEST_F(OutlookWndTest, AHiddenPageHasNoButtonAndTakesNoRoom)
{
    AddPages(3);
    ASSERT_TRUE(m_wnd.SetActiveTab(0));
    m_wnd.ShowTab(1, FALSE);
    EXPECT_EQ(2, m_wnd.GetVisibleTabsNum());
    EXPECT_TRUE(TabRect(1).IsRectEmpty());
    const CRect r = Inside();
    // Only one button height is missing at the bottom, although two pages follow the active one.
    // The hidden page keeps its index, so the last page is still number 2.
    EXPECT_EQ(r.bottom - m_h, m_wnd.GetPageRect().bottom);
    EXPECT_EQ(m_wnd.GetPageRect().bottom + 1, TabRect(2).top);
}

TEST_F(OutlookWndTest, ScrollButtonsSitAtTheEndsOfTheActiveAndNextButtons)
{
    AddPages(3);
    ASSERT_TRUE(m_wnd.SetActiveTab(0));
    const CRect r = Inside();
    // The second and third arguments are the enabled states of the up and down buttons. Each
    // scroll button is a square of the button height: with a height of 20 and a right end of 200,
    // page buttons 0 and 1 now end at 180 and the squares take 180 to 200. Button 2 keeps its full
    // width.
    m_wnd.EnableScrollButtons(TRUE, FALSE, TRUE);
    EXPECT_EQ(r.right + 1 - m_h, TabRect(0).right);
    EXPECT_EQ(r.right + 1 - m_h, TabRect(1).right);
    EXPECT_EQ(r.right + 1, TabRect(2).right);
    EXPECT_EQ(CRect(TabRect(0).right, TabRect(0).top, TabRect(0).right + m_h, TabRect(0).bottom),
              ChildRect(m_wnd.GetScrollUpButton()));
    EXPECT_EQ(CRect(TabRect(1).right, TabRect(1).top, TabRect(1).right + m_h, TabRect(1).bottom),
              ChildRect(m_wnd.GetScrollDownButton()));
    EXPECT_FALSE(m_wnd.GetScrollUpButton().IsWindowEnabled());
    EXPECT_TRUE(m_wnd.GetScrollDownButton().IsWindowEnabled());
    // The same switch again still refreshes the enabled states.
    m_wnd.EnableScrollButtons(TRUE, TRUE, FALSE);
    EXPECT_TRUE(m_wnd.GetScrollUpButton().IsWindowEnabled());
    EXPECT_FALSE(m_wnd.GetScrollDownButton().IsWindowEnabled());

    // With the last page active the down button goes to a strip under it.
    ASSERT_TRUE(m_wnd.SetActiveTab(2));
    // No button follows the last page, so the page itself gives up one button height. With the
    // inside ending at (199, 399) and a height of 20, the page ends at 379 and the down button
    // starts at (180, 380).
    EXPECT_EQ(r.bottom - m_h, m_wnd.GetPageRect().bottom);
    EXPECT_EQ(CPoint(r.right - m_h + 1, r.bottom - m_h + 1), ChildRect(m_wnd.GetScrollDownButton()).TopLeft());

    m_wnd.EnableScrollButtons(FALSE);
    EXPECT_FALSE(m_wnd.GetScrollUpButton().GetStyle() & WS_VISIBLE);
    // Switching off must also hand back the room: the page button regains its full width and the
    // page its strip.
    EXPECT_EQ(r.right + 1, TabRect(2).right);
    EXPECT_EQ(r.bottom, m_wnd.GetPageRect().bottom);
}

// The button's face as drawn with the given item state.
std::vector<DWORD> DrawnFace(CZaraButton& button, UINT itemState)
{
    // The canvas starts in one known colour, so pixels the button leaves alone are the same in
    // both drawings and cannot cause a difference.
    DibCanvas canvas(24, 24, look_test::kSentinel);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = itemState;
    dis.hwndItem = button.GetSafeHwnd();
    dis.hDC = canvas.DC().GetSafeHdc();
    dis.rcItem = CRect(0, 0, 24, 24);
    button.DrawItem(&dis);
    // The pixels are copied out because the canvas ends with this function.
    return std::vector<DWORD>(canvas.Bits(), canvas.Bits() + canvas.PixelCount());
}

TEST_F(OutlookWndTest, ScrollButtonsDrawNoFocusRectangle)
{
    CZaraOutlookBarPane pane;
    ASSERT_TRUE(pane.Create(&m_host, WS_CHILD | WS_VISIBLE | CBRS_TOP, 2, 0));
    struct Case {
        const char* name;
        CZaraButton& button;
    };
    const Case cases[] = {
        {"window up", m_wnd.GetScrollUpButton()},
        {"window down", m_wnd.GetScrollDownButton()},
        {"pane up", pane.GetScrollUpButton()},
        {"pane down", pane.GetScrollDownButton()},
    };
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, c.button.GetSafeHwnd()) << c.name;
        // The faces are compared pixel by pixel, so a focus rectangle anywhere on the button would
        // make them differ.
        EXPECT_TRUE(DrawnFace(c.button, 0) == DrawnFace(c.button, ODS_FOCUS)) << c.name;
    }
    // The pane is a local object but its window is a child of the host. It has to go here, before
    // the object does, and not with the host in TearDown().
    pane.DestroyWindow();
}

TEST_F(OutlookWndTest, ActivationAnswersAndTheFirstOneTakesNoFocus)
{
    AddPages(2);
    // With two pages the valid indexes are 0 and 1, so these are the nearest values outside on
    // either side.
    EXPECT_FALSE(m_wnd.SetActiveTab(-1));
    EXPECT_FALSE(m_wnd.SetActiveTab(2));
    m_host.ShowWindow(SW_SHOW);
    // The host takes the focus first, so that the checks can tell an activation that leaves the
    // focus alone from one that moves it.
    m_host.SetFocus();
    ASSERT_TRUE(m_wnd.SetActiveTab(0));
    EXPECT_EQ(m_host.GetSafeHwnd(), ::GetFocus());
    // Activating the page that is already active counts as success, not as a refusal.
    EXPECT_TRUE(m_wnd.SetActiveTab(0));
    ASSERT_TRUE(m_wnd.SetActiveTab(1));
    EXPECT_EQ(m_pages[1]->GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(1, m_wnd.GetActiveTab());
}

TEST_F(OutlookWndTest, TheTabAreaCoversTheButtonsAboveAndBelowThePage)
{
    AddPages(4);
    ASSERT_TRUE(m_wnd.SetActiveTab(1));
    CRect rectTop, rectBottom;
    m_wnd.GetTabArea(rectTop, rectBottom);
    // GetTabArea() answers in screen coordinates, whereas IsPtInTabArea() and FindTargetWnd()
    // below are given client points.
    m_wnd.ScreenToClient(rectTop);
    m_wnd.ScreenToClient(rectBottom);
    EXPECT_EQ(CRect(TabRect(0).TopLeft(), TabRect(1).BottomRight()), rectTop);
    EXPECT_EQ(CRect(TabRect(2).TopLeft(), TabRect(3).BottomRight()), rectBottom);
    EXPECT_TRUE(m_wnd.IsPtInTabArea(TabRect(3).CenterPoint()));
    EXPECT_FALSE(m_wnd.IsPtInTabArea(m_wnd.GetPageRect().CenterPoint()));
    // Over a page button there is no target window; over the page area the answer is the outlook
    // window's parent.
    EXPECT_EQ(nullptr, m_wnd.FindTargetWnd(TabRect(0).CenterPoint()));
    EXPECT_EQ(&m_host, m_wnd.FindTargetWnd(m_wnd.GetPageRect().CenterPoint()));
}

TEST_F(OutlookWndTest, AnOutlookButtonDraggedOverAPageButtonOpensThatPage)
{
    ASSERT_TRUE(AfxOleInit());
    AddPages(3);
    struct Case {
        const char* name;
        bool bOutlook;
        int iOver;  // -1: over the page area
        DWORD dwKeys;
        DROPEFFECT effect;
        int iActiveAfter;
    };
    const Case cases[] = {
        {"an outlook button over the last page's button", true, 2, 0, DROPEFFECT_MOVE, 2},
        {"with Ctrl held it offers a copy", true, 1, MK_CONTROL, DROPEFFECT_COPY, 1},
        {"over the page area nothing opens", true, -1, 0, DROPEFFECT_NONE, 0},
        {"a plain toolbar button opens nothing", false, 2, 0, DROPEFFECT_NONE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from page 0, so an expected active page of 0 afterwards means that the
        // drag opened nothing.
        ASSERT_TRUE(m_wnd.SetActiveTab(0));
        std::unique_ptr<CZaraToolbarButton> pDragged;
        if (c.bOutlook)
            pDragged = std::make_unique<CZaraOutlookButton>();
        else
            pDragged = std::make_unique<CZaraToolbarButton>();
        pDragged->m_nID = 700;
        pDragged->m_strText = L"Dragged";
        // The data source is counted by reference and must be on the heap. Attach() with TRUE lets
        // the data object release that reference when it goes out of scope, which deletes the
        // source, so there is no delete here.
        auto* pSource = new COleDataSource;
        ASSERT_TRUE(pDragged->ExportToDataSource(pSource));
        COleDataObject data;
        data.Attach(pSource->GetDataObject(), TRUE);
        const CPoint pt = c.iOver >= 0 ? TabRect(c.iOver).CenterPoint() : m_wnd.GetPageRect().CenterPoint();
        EXPECT_EQ(c.effect, m_wnd.OnDragOverTab(&data, c.dwKeys, pt));
        EXPECT_EQ(c.iActiveAfter, m_wnd.GetActiveTab());
    }
}

TEST_F(OutlookWndTest, RebuiltTooltipsHaveAToolPerPageOverItsButton)
{
    AddPages(3);
    ASSERT_TRUE(m_wnd.SetActiveTab(1));
    // Another type's rebuild leaves the control alone.
    CToolTipCtrl* pBefore = m_wnd.GetToolTip();
    m_wnd.SendMessage(ZARA_UPDATETOOLTIPS, 0x1);
    EXPECT_EQ(pBefore, m_wnd.GetToolTip());
    m_wnd.SendMessage(ZARA_UPDATETOOLTIPS, 0x4);
    CToolTipCtrl* pToolTip = m_wnd.GetToolTip();
    if (pToolTip == nullptr)
        GTEST_SKIP() << "no tooltip control here";
    // There is one tool more than there are pages. The loop looks up just the three page tools, by
    // the id kept in each tab's info.
    EXPECT_EQ(4, pToolTip->GetToolCount());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CToolInfo info;
        ASSERT_TRUE(pToolTip->GetToolInfo(info, &m_wnd, m_wnd.GetTabInfo(i)->m_uiID));
        // The tool rectangles must match the layout with page 1 active, where two buttons are at
        // the top and one at the bottom.
        EXPECT_EQ(TabRect(i), CRect(info.rect));
    }
}

// A look that fills a bar gripper with a colour of its own.
class CGripperLook : public CZaraVisualManager {
    // SetDefaultManager() is given a runtime class and not an object, so the look has to be
    // creatable from its class.
    DECLARE_DYNCREATE(CGripperLook)
public:
    static const COLORREF kGripper = RGB(240, 20, 200);
    void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL /*bHorz*/, CZaraBaseControlBar* /*pBar*/) override
    {
        pDC->FillSolidRect(rectGripper, kGripper);
    }
};
IMPLEMENT_DYNCREATE(CGripperLook, CZaraVisualManager)

TEST_F(OutlookWndTest, ADetachablePagesButtonCarriesAGripperAtItsRightEnd)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CGripperLook));
    struct LookGuard {
        // A failed ASSERT leaves the test early; the destructor still puts the default look back,
        // so later tests do not paint with this one.
        ~LookGuard() { CZaraVisualManager::SetDefaultManager(nullptr); }
    } guard;
    for (int i = 0; i < 2; ++i) {
        auto pPage = std::make_unique<CStatic>();
        ASSERT_TRUE(pPage->Create(L"", WS_CHILD, CRect(0, 0, 10, 10), &m_wnd, 100 + i));
        m_wnd.AddTab(pPage.get(), i == 0 ? L"Fixed" : L"Loose", static_cast<UINT>(-1), FALSE);
        m_pages.push_back(std::move(pPage));
    }
    // Only the second page can be detached. The first page's button serves as the counter-check at
    // the end, where no gripper pixel may appear.
    ASSERT_TRUE(m_wnd.EnableTabDetach(1, TRUE));
    ASSERT_TRUE(m_wnd.SetActiveTab(0));
    CRect rectClient;
    m_wnd.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), look_test::kSentinel);
    ASSERT_TRUE(canvas.IsValid());
    // Paints straight into the canvas, which works while the host is hidden. The canvas has the
    // size of the client area, so window coordinates are canvas coordinates.
    m_wnd.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()), PRF_CLIENT);

    // Right of the label: the button's right end less the label's margins,
    // deflated by the margin across and 2 down.
    const int m = DpiScaleValue(4);
    const CRect rectLoose = TabRect(1);
    // The rectangle is 2m + 3 wide and loses m on both sides, which leaves a gripper 3 pixels wide
    // at any scale. With m = 4 and a right end of 200 it starts as 189 to 200 and ends as 193 to
    // 196.
    CRect rectGripper(rectLoose.right - 2 * m - 3, rectLoose.top, rectLoose.right, rectLoose.bottom);
    rectGripper.DeflateRect(m, 2);
    ASSERT_FALSE(rectGripper.IsRectEmpty());
    // Every pixel of the rectangle must have the gripper's colour, so a gripper that is shifted or
    // too small fails.
    EXPECT_EQ(rectGripper.Width() * rectGripper.Height(),
              look_test::CountColor(canvas, rectGripper, CGripperLook::kGripper));
    EXPECT_EQ(0, look_test::CountColor(canvas, TabRect(0), CGripperLook::kGripper));
}

TEST_F(OutlookWndTest, PaintsPageButtonsThroughTheLookAndALineUnderThePage)
{
    look_test::DistinctColors colors;
    AddPages(2);
    ASSERT_TRUE(m_wnd.SetActiveTab(0));
    CRect rectClient;
    m_wnd.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), look_test::kSentinel);
    ASSERT_TRUE(canvas.IsValid());
    m_wnd.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()), PRF_CLIENT);

    // What the look gives a page button, drawn apart.
    const CRect rectButton = TabRect(1);
    // The reference canvas has the same size and the button is drawn at the same place, so one
    // point can be read from both.
    DibCanvas button(rectClient.Width(), rectClient.Height(), look_test::kSentinel);
    COLORREF clrText = g_globalData.m_clrBarText;
    CRect rectBorder = rectButton;
    CZaraVisualManager::GetInstance()->OnFillOutlookPageButton(&button.DC(), rectButton, FALSE, FALSE, clrText);
    CZaraVisualManager::GetInstance()->OnDrawOutlookPageButtonBorder(&button.DC(), rectBorder, FALSE, FALSE);
    // Right and bottom are exclusive, so subtracting 3 gives a point 2 pixels in from the last
    // one, matching the 2 at the top left. Both points keep clear of the centred label.
    for (const CPoint& pt : {CPoint(rectButton.left + 2, rectButton.top + 2),
                             CPoint(rectButton.right - 3, rectButton.bottom - 3)})
        EXPECT_EQ(button.Pixel(pt.x, pt.y), canvas.Pixel(pt.x, pt.y));
    // The label in the centre of its button.
    const CRect rectLeft(rectButton.left, rectButton.top, rectButton.left + rectButton.Width() / 3,
                         rectButton.bottom);
    // A button from 1 to 200 has thirds of 66 pixels: left 1 to 67, middle 67 to 133. Text in the
    // middle and none on the left rules out a label aligned to the left.
    const CRect rectMiddle(rectLeft.right, rectButton.top + 2, rectLeft.right + rectButton.Width() / 3,
                           rectButton.bottom - 2);
    EXPECT_GT(look_test::CountColor(canvas, rectMiddle, clrText), 0);
    EXPECT_EQ(0, look_test::CountColor(canvas, CRect(rectLeft.left + 2, rectLeft.top + 2, rectLeft.right,
                                                     rectLeft.bottom - 2), clrText));
    // The line under the page.
    const CRect rectPage = m_wnd.GetPageRect();
    // The bottom of a CRect is exclusive, so this row is the first one below the page.
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(rectPage.CenterPoint().x, rectPage.bottom));
}

// A tab image list given as a handle (the owner keeps it) draws on the
// page buttons as one the window copied would.
TEST_F(OutlookWndTest, APageButtonDrawsItsImageFromAListGivenAsAHandle)
{
    const COLORREF kImage = RGB(10, 200, 30);
    // The test owns the list and destroys it through the deleter; the window is only handed the
    // handle.
    std::unique_ptr<std::remove_pointer<HIMAGELIST>::type, decltype(&ImageList_Destroy)> list(
        ImageList_Create(16, 16, ILC_COLOR24, 1, 0), &ImageList_Destroy);
    ASSERT_NE(nullptr, list.get());
    {
        DibCanvas image(16, 16, kImage);
        ASSERT_TRUE(image.IsValid());
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(16, 16, 1, 32, nullptr));
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(&image.DC()));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.BitBlt(0, 0, 16, 16, &image.DC(), 0, 0, SRCCOPY);
        // A bitmap must not be selected into a device context when it is added to an image list,
        // so the old one goes back first.
        dc.SelectObject(pOld);
        // ImageList_Add returns the index of the new image, 0 in an empty list, and this is the
        // index the pages pass to AddTab() below. It copies the bitmap, which may therefore end
        // with this block.
        ASSERT_EQ(0, ImageList_Add(list.get(), static_cast<HBITMAP>(bitmap.GetSafeHandle()), nullptr));
    }
    ASSERT_TRUE(m_wnd.SetImageList(list.get()));
    for (int i = 0; i < 2; ++i) {
        auto pPage = std::make_unique<CStatic>();
        ASSERT_TRUE(pPage->Create(L"", WS_CHILD, CRect(0, 0, 10, 10), &m_wnd, 100 + i));
        m_wnd.AddTab(pPage.get(), L"Page", 0, FALSE);
        m_pages.push_back(std::move(pPage));
    }
    ASSERT_TRUE(m_wnd.SetActiveTab(0));
    CRect rectClient;
    m_wnd.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), look_test::kSentinel);
    m_wnd.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()), PRF_CLIENT);
    const CRect rectButton = TabRect(1);
    // The centre of the image: it starts one scaled margin from the left and is centred
    // vertically, and 8 is half its size. In a button 24 high the row is (24 - 16) / 2 + 8 = 12.
    const CPoint ptImage(rectButton.left + ::DpiScaleValue(4) + 8, rectButton.top + (rectButton.Height() - 16) / 2 + 8);
    EXPECT_EQ(kImage, canvas.Pixel(ptImage.x, ptImage.y));
}

// The vertical font of the collapsed strip is the regular font as it was
// when the window was made, turned to read upwards.
TEST_F(OutlookWndTest, TheVerticalFontIsTheRegularFontAtCreationTurnedUpwards)
{
    LOGFONT lfRegular = {};
    ASSERT_NE(0, g_globalData.m_fontRegular.GetLogFont(&lfRegular));
    LOGFONT lfOther = lfRegular;
    // The other font differs in each field compared below, for example a height of -12 becomes
    // -36, so a vertical font built from the current regular font would fail.
    lfOther.lfHeight = lfRegular.lfHeight < 0 ? lfRegular.lfHeight * 3 : -40;
    lfOther.lfWeight = lfRegular.lfWeight == FW_BOLD ? FW_NORMAL : FW_BOLD;
    lfOther.lfItalic = lfRegular.lfItalic ? FALSE : TRUE;
    wcscpy_s(lfOther.lfFaceName, L"Courier New");
    const HFONT hOther = ::CreateFontIndirect(&lfOther);
    ASSERT_NE(nullptr, hOther);
    // The regular font changes after the window exists; the old one comes
    // back and the other one goes when the test ends.
    const HGDIOBJ hRegular = g_globalData.m_fontRegular.Detach();
    // Detaching first keeps the old font handle alive, and the CFont must be empty before another
    // handle is attached to it.
    g_globalData.m_fontRegular.Attach(hOther);
    const ScopedRestore restoreRegular([hRegular] {
        ::DeleteObject(g_globalData.m_fontRegular.Detach());
        g_globalData.m_fontRegular.Attach(hRegular);
    });

    LOGFONT lfVert = {};
    ASSERT_NE(0, m_wnd.GetVerticalFont().GetLogFont(&lfVert));
    EXPECT_EQ(lfRegular.lfHeight, lfVert.lfHeight);
    EXPECT_EQ(lfRegular.lfWeight, lfVert.lfWeight);
    EXPECT_EQ(lfRegular.lfItalic, lfVert.lfItalic);
    EXPECT_STREQ(lfRegular.lfFaceName, lfVert.lfFaceName);
    // Angles are in tenths of a degree, counter-clockwise, so 900 is a quarter turn and the text
    // runs upwards. GDI's default graphics mode expects escapement and orientation to be equal.
    EXPECT_EQ(900, lfVert.lfEscapement);
    EXPECT_EQ(900, lfVert.lfOrientation);
}

}  // namespace
