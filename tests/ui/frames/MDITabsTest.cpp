// MDI tabs and MDI tab groups: the client area's tab window beside the
// children, its tabs following the children (labels, icons, visibility,
// activation, order), the groups that split the client area, moving
// children between them by dragging tabs, and the group borders.

#include "COleServerDoc.h"
#include "CZaraFrameImpl.h"
#include "CZaraFullScreenImpl.h"
#include "CZaraGlobalData.h"
#include "CZaraSDPlaceMarkerWnd.h"
#include "CZaraMDIChildDragWnd.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraTabWnd.h"
#include "CZaraToolTipCtrl.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "FramesTestSupport.h"
#include "MessagePump.h"
#include "ScopedRestore.h"
#include "ZaraDockingCursor.h"
#include "ZaraFramesRibbonTable.h"
#include "ZaraTabMessages.h"
#include "ZaraToolbarMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace mdi_tabs_test_unit {

namespace {

// Returns the outer rectangle in screen coordinates. Tab windows, groups, the client area and its
// children have different parents, so the tests compare places in this one common system.
CRect ScreenRect(HWND hwnd)
{
    CRect rect;
    ::GetWindowRect(hwnd, rect);
    return rect;
}

// GetClientRect always puts the left and top at zero, so the rectangle is mapped to the screen
// before use. The count of 2 makes MapWindowPoints treat the RECT as two points, its corners. Use
// this instead of ScreenRect where borders must not count.
CRect ScreenClientRect(HWND hwnd)
{
    CRect rect;
    ::GetClientRect(hwnd, rect);
    ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// GetWndArea answers in the tab window's own client coordinates. ClientToScreen on a rectangle
// moves both corners, so the result can be held against ScreenRect and ScreenClientRect of a child
// or of the client area.
CRect ScreenContent(CZaraTabWnd* pTabWnd)
{
    CRect rect = pTabWnd->GetWndArea();
    pTabWnd->ClientToScreen(rect);
    return rect;
}

// GetTabLabel fills a string passed to it, and its result is not looked at. The string starts
// empty, so a call that writes nothing shows up as an empty label in the caller's comparison.
CString TabLabel(CZaraTabWnd* pTabWnd, int iTab)
{
    CString strLabel;
    pTabWnd->GetTabLabel(iTab, strLabel);
    return strLabel;
}

// A child whose tab answers can be set.
class CTabChild : public CZaraMDIChildWnd {
public:
    // An empty m_strTitle means that the base class answers, so a child without a set title shows
    // its real window text on the tab.
    CString GetTitleForTab() override { return m_strTitle.IsEmpty() ? CZaraMDIChildWnd::GetTitleForTab() : m_strTitle; }
    COLORREF GetColorForTab() override { return m_clrTab; }
    BOOL WantsTab() override { return m_bWantsTab; }
    // The document pointer is borrowed. A test that sets it to an object on its stack puts it back
    // to null before the child is destroyed, and null hands the question to the base class.
    CDocument* GetActiveDocument() override { return m_pDocument != nullptr ? m_pDocument : CZaraMDIChildWnd::GetActiveDocument(); }

    CDocument* m_pDocument = nullptr;
    CString m_strTitle;
    // RGB() leaves the top byte zero, so -1 cannot equal a colour a test sets. RGB(10, 20, 30),
    // for example, is 0x001E140A.
    COLORREF m_clrTab = static_cast<COLORREF>(-1);
    BOOL m_bWantsTab = TRUE;
};

// A real MDI frame that also keeps a record of what reaches it: menu offers, moves between groups,
// commands and preview switches. Almost everything is still passed to the base class, so the tests
// see the library's own behaviour plus the record.
class CTabsTestFrame : public CZaraMDIFrameWnd {
public:
    // WS_OVERLAPPEDWINDOW does not include WS_VISIBLE, so the frame starts hidden. A test that
    // checks IsWindowVisible on something inside it has to show the frame first, as the fixture's
    // SetUp does.
    BOOL Make()
    {
        return Create(nullptr, L"mdi", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 450));
    }

    // Makes a child that is visible unless the caller passes another style, and returns null when
    // the window cannot be made. The pointer is not to be deleted by the caller: MFC frame windows
    // delete themselves with their window, so the tests end a child with DestroyWindow.
    CTabChild* AddChild(LPCTSTR lpszTitle, DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW)
    {
        auto* pChild = new CTabChild;
        if (!pChild->Create(nullptr, lpszTitle, dwStyle, CRect(10, 10, 210, 160), this))
            return nullptr;
        return pChild;
    }

    // Counting before the call to the base class shows how many group windows the library asked
    // for. The tab window embedded in the client area does not come through here, which is why the
    // count stays 0 until groups are switched on.
    CZaraTabWnd* CreateGroupTabObject() override
    {
        ++m_nGroupObjects;
        return CZaraMDIFrameWnd::CreateGroupTabObject();
    }
    // A child this frame refuses to take in.
    BOOL AdoptChild(CZaraMDIChildWnd* pChild) override
    {
        // The comparison comes first, so a refused child never reaches the base class and stays
        // where it is. With m_pRefused null, every real child passes through.
        return pChild != m_pRefused && CZaraMDIFrameWnd::AdoptChild(pChild);
    }
    CZaraMDIChildWnd* m_pRefused = nullptr;

    // Each offer is recorded before the answer is chosen. With m_bShowGroupMenu set, the frame
    // claims to have shown a menu without opening one, which would otherwise wait for input; when
    // it is clear, the base class decides.
    BOOL OfferGroupMenu(CPoint point, DWORD dwAllowedItems, BOOL bTabDrop) override
    {
        m_offers.push_back(dwAllowedItems);
        m_bOfferDrop = bTabDrop;
        return m_bShowGroupMenu || CZaraMDIFrameWnd::OfferGroupMenu(point, dwAllowedItems, bTabDrop);
    }

    // Messages are noted first and then, apart from two, passed on unchanged. The exceptions are
    // the tooltip question, answered here when a text is set, and the control bar menu, which is
    // only counted.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CZaraMainClientAreaWnd::ZARA_ON_MOVETOTABGROUP)
            m_moves.emplace_back(reinterpret_cast<HWND>(wParam), reinterpret_cast<HWND>(lParam));
        if (message == CZaraFrameImpl::ZARA_POSTSETPREVIEWFRAME)
            ++m_nPreviewSwitches;
        if (message == WM_COMMAND)
            m_commands.push_back(LOWORD(wParam));
        // With an empty m_strTabTip the message goes on to the base class. Returning 1 here tells
        // the asker that the text was filled in.
        if (message == ZARA_ON_GET_TAB_TOOLTIP && !m_strTabTip.IsEmpty()) {
            reinterpret_cast<CZaraTabToolTipInfo*>(lParam)->m_strText = m_strTabTip;
            return 1;
        }
        // The control-bar menu is not wanted here.
        if (message == ZARATOOLBAR_POPUPMENU) {
            ++m_nBarMenus;
            return 0;
        }
        return CZaraMDIFrameWnd::WindowProc(message, wParam, lParam);
    }

    int m_nGroupObjects = 0;
    int m_nBarMenus = 0;
    int m_nPreviewSwitches = 0;
    // Each pair holds the group the tab left, from wParam, and then the group it went to, from
    // lParam.
    std::vector<std::pair<HWND, HWND>> m_moves;
    // One entry per call of OfferGroupMenu, holding the allowed items as the library passed them.
    // An empty list therefore means that no menu was offered, while an entry of 0 means one was
    // offered without such items.
    std::vector<DWORD> m_offers;
    // The commands the frame received, in order.
    std::vector<UINT> m_commands;
    BOOL m_bOfferDrop = FALSE;
    BOOL m_bShowGroupMenu = FALSE;
    // The text this frame gives its tabs' tooltips (empty: none).
    CString m_strTabTip;

protected:
    // CFrameWnd's version deletes the object. These frames are fixture members or local variables,
    // so that would free memory that was not allocated with new. Leaving it empty also lets a test
    // read the records after the window is gone.
    void PostNcDestroy() override {}
};

// Gives each test its own shown frame with tabs and groups still off. The accessors reach into the
// frame's client area, so a test can switch modes and look at the results without going through
// menus.
class MdiTabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Make());
        // IsWindowVisible is true only when all parents are visible too, so without this call
        // every visibility check on tabs and groups would fail.
        m_frame.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // A test may already have destroyed the frame, so the handle is checked first.
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
        // Messages still in the queue, such as those a closing frame posted, are handled now,
        // while m_frame still exists, and not during the next test.
        test_pump::DispatchWaiting();
    }
    CZaraMainClientAreaWnd& Client() { return m_frame.m_clientArea; }
    CZaraTabWnd& Tabs() { return m_frame.m_clientArea.GetTabWnd(); }
    CWnd* ActiveChild() { return m_frame.MDIGetActive(); }
    // May be called again while tabs are on. The tests do that to apply changed settings to the
    // same tab window, for example to take the icons away.
    void EnableTabs(const CZaraMDITabSettings& settings = CZaraMDITabSettings())
    {
        Client().EnableTabbedMode(TRUE, settings);
    }

    CTabsTestFrame m_frame;
};

// ---------------------------------------------------------------------------
// Tabbed mode

TEST_F(MdiTabsTest, TheTabWindowIsMadeWithTheClientAndWaitsHidden)
{
    ASSERT_NE(nullptr, Tabs().GetSafeHwnd());
    // The parent is the frame, so the tab window stands beside the MDI client. A group's tab
    // window is different: its parent is the client area itself.
    EXPECT_EQ(&m_frame, Tabs().GetParent());
    EXPECT_FALSE(Tabs().IsWindowVisible());
    EXPECT_FALSE(Client().IsTabbedMode());
    // The embedded tab window is not one of the frame's group objects.
    EXPECT_EQ(0, m_frame.m_nGroupObjects);
}

TEST_F(MdiTabsTest, EachVisibleChildGetsATabAndTheChildrenFillTheTabWindowsContent)
{
    EnableTabs();
    EXPECT_TRUE(Client().IsTabbedMode());
    EXPECT_TRUE(Tabs().IsWindowVisible());
    EXPECT_EQ(0, Tabs().GetTabsNum());
    // No tab yet: no tab row.
    EXPECT_EQ(0, Tabs().GetTabsHeight());
    EXPECT_EQ(0u, Client().GetExStyle() & WS_EX_CLIENTEDGE);

    CTabChild* pFirst = m_frame.AddChild(L"First");
    ASSERT_NE(nullptr, pFirst);
    // The first child's tab is brought in through the message and the second one's through
    // RefreshTabs, so both ways of asking for a refresh are covered.
    Client().SendMessage(CZaraMainClientAreaWnd::kRefreshTabsMessage);
    ASSERT_EQ(1, Tabs().GetTabsNum());
    EXPECT_GT(Tabs().GetTabsHeight(), 0);
    CTabChild* pSecond = m_frame.AddChild(L"Second");
    ASSERT_NE(nullptr, pSecond);
    Client().RefreshTabs(FALSE);

    ASSERT_EQ(2, Tabs().GetTabsNum());
    EXPECT_EQ(pFirst, Tabs().GetTabWnd(0));
    EXPECT_EQ(CString(L"First"), TabLabel(&Tabs(), 0));
    EXPECT_EQ(pSecond, Tabs().GetTabWnd(1));
    EXPECT_EQ(CString(L"Second"), TabLabel(&Tabs(), 1));
    // Two children were added in order, so the second, at index 1, is the active one both for the
    // tabs and for MDI. The two must agree at all times.
    EXPECT_EQ(1, Tabs().GetActiveTab());
    EXPECT_EQ(pSecond, ActiveChild());

    // The tab window takes the room the bars leave; the client its content.
    EXPECT_EQ(ScreenContent(&Tabs()), ScreenRect(Client().GetSafeHwnd()));
    EXPECT_TRUE(Tabs().IsMDITabGroup() == FALSE);
}

TEST_F(MdiTabsTest, TheTabsFollowTitlesColoursVisibilityAndClosing)
{
    EnableTabs();
    CTabChild* pFirst = m_frame.AddChild(L"First");
    CTabChild* pSecond = m_frame.AddChild(L"Second");
    ASSERT_NE(nullptr, pSecond);
    Client().RefreshTabs(FALSE);
    ASSERT_EQ(2, Tabs().GetTabsNum());

    // A new title reaches the tab at once.
    pFirst->SetWindowText(L"Renamed");
    // No RefreshTabs comes between the title change and this check. The tab is looked up by window
    // handle because an index may change when tabs are added, removed or moved.
    EXPECT_EQ(CString(L"Renamed"), TabLabel(&Tabs(), Tabs().GetTabFromHwnd(pFirst->GetSafeHwnd())));

    pFirst->m_clrTab = RGB(10, 20, 30);
    Client().RefreshTabs(FALSE);
    EXPECT_EQ(RGB(10, 20, 30), Tabs().GetTabBkColor(Tabs().GetTabFromHwnd(pFirst->GetSafeHwnd())));

    // A hidden child loses its tab; shown again it comes back last and active.
    pFirst->ShowWindow(SW_HIDE);
    Client().RefreshTabs(FALSE);
    ASSERT_EQ(1, Tabs().GetTabsNum());
    EXPECT_EQ(pSecond, Tabs().GetTabWnd(0));
    pFirst->ShowWindow(SW_SHOW);
    Client().RefreshTabs(FALSE);
    ASSERT_EQ(2, Tabs().GetTabsNum());
    // The order was First, Second. Hiding First left Second at index 0, and showing First again
    // appended it at index 1, so a tab does not return to its old place.
    EXPECT_EQ(pFirst, Tabs().GetTabWnd(1));
    EXPECT_EQ(1, Tabs().GetActiveTab());

    // A child that wants no tab gets none.
    CTabChild* pNoTab = new CTabChild;
    // The child is made by hand instead of with AddChild because the flag has to be set before
    // Create, when the library may first ask whether it wants a tab.
    pNoTab->m_bWantsTab = FALSE;
    ASSERT_TRUE(pNoTab->Create(nullptr, L"NoTab", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CRect(0, 0, 100, 100), &m_frame));
    Client().RefreshTabs(FALSE);
    EXPECT_EQ(-1, Tabs().GetTabFromHwnd(pNoTab->GetSafeHwnd()));
    pNoTab->DestroyWindow();

    // A closed child takes its tab with it.
    pSecond->DestroyWindow();
    // There is no refresh after DestroyWindow: the tab has to go during the destruction itself, or
    // the tab window would hold a pointer to a child that no longer exists.
    ASSERT_EQ(1, Tabs().GetTabsNum());
    EXPECT_EQ(pFirst, Tabs().GetTabWnd(0));
    pFirst->DestroyWindow();
    EXPECT_EQ(0, Tabs().GetTabsNum());
    EXPECT_EQ(0, Tabs().GetTabsHeight());
}

TEST_F(MdiTabsTest, ActivationAndNextWindowFollowTheTabs)
{
    EnableTabs();
    std::vector<CTabChild*> children;
    for (LPCTSTR psz : {L"A", L"B", L"C"}) {
        children.push_back(m_frame.AddChild(psz));
        ASSERT_NE(nullptr, children.back());
        // Refreshing after each child fixes the tab order as A, B, C, so the index in the vector
        // is also the tab index for the steps below.
        Client().RefreshTabs(FALSE);
    }
    ASSERT_EQ(3, Tabs().GetTabsNum());

    // Activating a child makes its tab the active one.
    m_frame.MDIActivate(children[0]);
    EXPECT_EQ(0, Tabs().GetActiveTab());

    // Next and previous window go by tab order and wrap around.
    struct Step {
        BOOL bPrevious;
        int nExpected;
    };
    // Child 0 is active at the start. Three steps forward give 1, 2 and then 0 by wrapping; two
    // steps back give 2, again by wrapping, and then 1.
    const Step steps[] = {{FALSE, 1}, {FALSE, 2}, {FALSE, 0}, {TRUE, 2}, {TRUE, 1}};
    for (const Step& step : steps) {
        // For WM_MDINEXT, wParam names the child to start from and a zero lParam means next,
        // non-zero previous.
        Client().SendMessage(WM_MDINEXT, reinterpret_cast<WPARAM>(ActiveChild()->GetSafeHwnd()), step.bPrevious);
        EXPECT_EQ(children[step.nExpected], ActiveChild()) << step.nExpected;
        EXPECT_EQ(step.nExpected, Tabs().GetActiveTab());
    }
    // Choosing a tab activates its child.
    Tabs().SetActiveTab(2);
    EXPECT_EQ(Tabs().GetTabWnd(2), ActiveChild());
    // Reordering the tabs changes the order of next window.
    Tabs().MoveTab(0, 2);
    m_frame.MDIActivate(Tabs().GetTabWnd(0));
    // A wParam of 0 means the step starts from the active child. The expected child is read from
    // the tabs after the move, so the check does not depend on where exactly MoveTab put the first
    // tab.
    Client().SendMessage(WM_MDINEXT, 0, 0);
    EXPECT_EQ(Tabs().GetTabWnd(1), ActiveChild());
}

TEST_F(MdiTabsTest, TabIconsShareOneImageListAndGoWhenSwitchedOff)
{
    CZaraMDITabSettings settings;
    settings.bTabIcons = TRUE;
    EnableTabs(settings);
    CTabChild* pFirst = m_frame.AddChild(L"First");
    CTabChild* pSecond = m_frame.AddChild(L"Second");
    ASSERT_NE(nullptr, pSecond);
    // LoadIcon with a null instance returns a shared system icon. It must not be destroyed, so the
    // test has nothing to free.
    const HICON hWarning = ::LoadIconW(nullptr, IDI_WARNING);
    pFirst->SetIcon(hWarning, FALSE);
    pSecond->SetIcon(hWarning, FALSE);
    Client().RefreshTabs(FALSE);
    ASSERT_EQ(2, Tabs().GetTabsNum());
    ASSERT_NE(nullptr, Tabs().GetImageList());
    // The same icon is one image.
    const int nImages = Tabs().GetImageList()->GetImageCount();
    EXPECT_NE(static_cast<UINT>(-1), Tabs().GetTabIcon(0));
    EXPECT_EQ(Tabs().GetTabIcon(0), Tabs().GetTabIcon(1));
    // Another icon on one child is one more image.
    pSecond->SetIcon(::LoadIconW(nullptr, IDI_INFORMATION), FALSE);
    EXPECT_EQ(nImages + 1, Tabs().GetImageList()->GetImageCount());
    // Image indexes start at zero, so the count before the change is the index of the image added
    // next. If the list held 1 image, the new one is index 1 and the count becomes 2.
    EXPECT_EQ(static_cast<UINT>(nImages), Tabs().GetTabIcon(Tabs().GetTabFromHwnd(pSecond->GetSafeHwnd())));

    settings.bTabIcons = FALSE;
    EnableTabs(settings);
    EXPECT_EQ(nullptr, Tabs().GetImageList());
    // An icon index of -1 means that the tab has no icon. Both the list and the index must go, as
    // an index left behind would refer to an image list that is no longer set.
    EXPECT_EQ(static_cast<UINT>(-1), Tabs().GetTabIcon(0));
}

TEST_F(MdiTabsTest, TheSettingsReachTheTabWindow)
{
    CZaraMDITabSettings defaults;
    EXPECT_EQ(1, defaults.nLocation);
    EXPECT_EQ(3, defaults.nStyle);
    EXPECT_EQ(CZaraVisualManager::GetInstance()->GetMDITabBorderSize(), defaults.nBorderSize);

    CZaraMDITabSettings settings;
    settings.nLocation = 0;
    settings.nStyle = CZaraTabWnd::STYLE_3D_VS2005;
    // Close buttons are switched on while nTabCloseMode keeps its default, and the flag then
    // arrives as mode 1. Further down the flag stays on but an explicit mode of 2 is what arrives.
    settings.bTabCloseButtons = TRUE;
    settings.bAreaCloseButton = FALSE;
    settings.bTabSwap = FALSE;
    // The test fixes that a border size of -1 ends up as 2 pixels in the tab window.
    settings.nBorderSize = -1;
    settings.bMiddleClickClose = FALSE;
    settings.bSizedAreaButtons = TRUE;
    settings.bFilledBorder = FALSE;
    EnableTabs(settings);
    EXPECT_EQ(CZaraTabWnd::LOCATION_BOTTOM, Tabs().GetLocation());
    EXPECT_TRUE(Tabs().IsVS2005Style());
    EXPECT_EQ(1, Tabs().GetCloseButtonMode());
    EXPECT_FALSE(Tabs().m_bCloseButton);
    EXPECT_FALSE(Tabs().m_bEnableTabSwap);
    EXPECT_EQ(2, Tabs().m_nTabBorderSize);
    EXPECT_FALSE(Tabs().m_bCloseOnMiddleClick);
    EXPECT_TRUE(Tabs().m_bTabHeightButtons);
    EXPECT_FALSE(Tabs().IsFrame3D());
    // The client area places the children: the tab window does not.
    EXPECT_FALSE(Tabs().m_bAutoSizeWindow);
    EXPECT_FALSE(Tabs().m_bHideInactiveWnd);
    EXPECT_TRUE(Tabs().m_bIsMDITab);

    // An explicit close mode wins over the close-buttons flag.
    settings.nTabCloseMode = 2;
    settings.bFilledBorder = TRUE;
    // Enabling again while tabs are already on must carry the changed settings over to the
    // existing tab window.
    EnableTabs(settings);
    EXPECT_EQ(2, Tabs().GetCloseButtonMode());
    EXPECT_TRUE(Tabs().IsFrame3D());
}

TEST_F(MdiTabsTest, TabGroupsAtTheTopDrawTheirTopEdge)
{
    m_frame.AddChild(L"First");
    EnableTabs();  // tabs at the top
    CZaraTabWnd& tabs = Tabs();
    ASSERT_EQ(CZaraTabWnd::LOCATION_TOP, tabs.GetLocation());
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // The edge is drawn only if the current look allows it, so this precondition separates a
    // different look from a failure in the drawing.
    ASSERT_TRUE(pLook->IsTabDrawnOnLeft());  // the look lets an MDI tab group draw the edge

    CRect rectClient, rectTabs;
    tabs.GetClientRect(rectClient);
    tabs.GetTabsRect(rectTabs);
    ASSERT_GT(rectClient.Width(), 20);
    ASSERT_GT(rectTabs.bottom, 4);

    BITMAPINFO bmi = {};
    // The negative height makes a top-down bitmap, so row 0 is the top row. With 32 bits per
    // pixel, colours are kept exactly and can be compared with the look's COLORREF values.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), rectClient.Width(), -rectClient.Height(), 1, 32, BI_RGB};
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    ASSERT_NE(nullptr, hBitmap);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The old bitmap is kept so that it can be selected back at the end: GDI does not delete a
    // bitmap that is still selected into a device context.
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    // Drawing into memory keeps the result independent of what covers the window on the screen.
    tabs.Draw(&dc);

    COLORREF clrDark = 0, clrBlack = 0, clrHighlight = 0, clrFace = 0, clrDarkShadow = 0, clrLight = 0;
    CBrush* pbrFace = nullptr;
    CBrush* pbrBlack = nullptr;
    // The look fills all the colours and both brushes in one call. Only clrDark, the colour
    // expected along the edge, is used below.
    pLook->GetTabFrameColors(&tabs, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace,
                             pbrBlack);
    // Three sides around the strip: the left and right columns up to the top
    // row, and the top row itself.
    const int nRight = rectClient.right - 1;
    // Every second row is enough to find a gap in the columns. With a strip bottom of 7, for
    // example, rows 1, 3 and 5 are looked at. Row 0 belongs to the top line, which is checked
    // separately.
    for (int y = 1; y < rectTabs.bottom; y += 2) {
        EXPECT_EQ(clrDark, dc.GetPixel(rectClient.left, y)) << "left, y " << y;
        EXPECT_EQ(clrDark, dc.GetPixel(nRight, y)) << "right, y " << y;
    }
    EXPECT_EQ(clrDark, dc.GetPixel(rectClient.Width() / 2, rectClient.top));
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hBitmap);
}

TEST_F(MdiTabsTest, SwitchingTabsOffGivesTheClientItsRoomAndEdgeBack)
{
    CTabChild* pChild = m_frame.AddChild(L"Only");
    ASSERT_NE(nullptr, pChild);
    // Taken before tabs are switched on, so the same rectangle can be demanded again after they
    // are switched off.
    const CRect rectPlain = ScreenRect(Client().GetSafeHwnd());
    const DWORD dwBars = WS_HSCROLL | WS_VSCROLL;
    ASSERT_EQ(dwBars, Client().GetStyle() & dwBars);
    EnableTabs();
    ASSERT_EQ(1, Tabs().GetTabsNum());
    EXPECT_NE(rectPlain, ScreenRect(Client().GetSafeHwnd()));
    // The children always fit: no scroll bars while tabs are on.
    EXPECT_EQ(0u, Client().GetStyle() & dwBars);

    Client().EnableTabbedMode(FALSE, CZaraMDITabSettings());
    EXPECT_FALSE(Client().IsTabbedMode());
    EXPECT_FALSE(Tabs().IsWindowVisible());
    EXPECT_EQ(rectPlain, ScreenRect(Client().GetSafeHwnd()));
    EXPECT_NE(0u, Client().GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_EQ(dwBars, Client().GetStyle() & dwBars);
    // Without tabs WM_MDINEXT is the system's again.
    CTabChild* pOther = m_frame.AddChild(L"Other");
    ASSERT_EQ(pOther, ActiveChild());
    // With two children the system's next window from the newer one is the older one. The tab
    // window is hidden by now and plays no part in the choice.
    Client().SendMessage(WM_MDINEXT, 0, 0);
    EXPECT_EQ(pChild, ActiveChild());
}

// With no captioned child to keep it, the client's edge goes while tabs or
// groups are on and comes back when they go.
TEST(MdiClientEdgeTest, LeavingTabsOrGroupsWithoutAChildGivesTheEdgeBack)
{
    // Both modes have the same signature, so a pointer to the member function lets one body check
    // them. The edge has to behave the same way for each.
    const struct {
        const char* pszName;
        void (CZaraMainClientAreaWnd::*pfnEnable)(BOOL, const CZaraMDITabSettings&);
    } cases[] = {
        {"tabs", &CZaraMainClientAreaWnd::EnableTabbedMode},
        {"groups", &CZaraMainClientAreaWnd::EnableGroupedMode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Each case gets its own frame, so the second one starts with the edge in place and not
        // with what the first one left.
        CTabsTestFrame frame;
        ASSERT_TRUE(frame.Make());
        // Declared after the frame, so it runs before the frame's destructor, also when an ASSERT
        // leaves the body early. The waiting messages are handled while the frame object still
        // exists.
        ScopedRestore destroy([&frame] {
            frame.DestroyWindow();
            test_pump::DispatchWaiting();
        });
        CZaraMainClientAreaWnd& client = frame.m_clientArea;
        auto edge = [&client] { return (client.GetExStyle() & WS_EX_CLIENTEDGE) != 0; };
        ASSERT_EQ(nullptr, frame.MDIGetActive());
        // This precondition matters because the later checks only mean something if the edge was
        // there to be taken away.
        ASSERT_TRUE(edge());
        (client.*c.pfnEnable)(TRUE, CZaraMDITabSettings());
        EXPECT_FALSE(edge());
        (client.*c.pfnEnable)(FALSE, CZaraMDITabSettings());
        EXPECT_TRUE(edge());
        // Other changes of the extended styles still leave the edge out.
        client.ModifyStyleEx(0, WS_EX_ACCEPTFILES);
        EXPECT_FALSE(edge());
    }
}

TEST_F(MdiTabsTest, ABorderlessTabbedChildFillsTheClientArea)
{
    EnableTabs();
    CTabChild* pChild = m_frame.AddChild(L"Tabbed", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME);
    ASSERT_NE(nullptr, pChild);
    Client().RefreshTabs(FALSE);
    // The frame grows from 600 by 450 to 700 by 520, so the child must be resized with it; a child
    // that filled the old area by chance would no longer match.
    m_frame.SetWindowPos(nullptr, 0, 0, 700, 520, SWP_NOMOVE | SWP_NOZORDER);
    m_frame.RecalcLayout();
    // The two client areas are compared, not the outer rectangles, so any border left on the child
    // would make it smaller than the area and fail the check.
    EXPECT_EQ(ScreenClientRect(Client().GetSafeHwnd()), ScreenClientRect(pChild->GetSafeHwnd()));
}

TEST_F(MdiTabsTest, TheFocusInsideTheClientMarksTheTabsActive)
{
    EnableTabs();
    CTabChild* pChild = m_frame.AddChild(L"Focus");
    ASSERT_NE(nullptr, pChild);
    Client().RefreshTabs(FALSE);
    pChild->SetFocus();
    // The test runs no idle loop, so the message that MFC sends when idle is sent by hand. The
    // focus state is taken over in that step and not when the focus moves.
    Client().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(Client().IsClientFocused());
    EXPECT_TRUE(Tabs().IsActiveInGroup());
    CWnd outside;
    // The static control is a child of the frame and a sibling of the client area. Focusing it
    // keeps the frame active while the focus leaves the MDI client.
    ASSERT_TRUE(outside.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_frame, 0x4321));
    outside.SetFocus();
    Client().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(Client().IsClientFocused());
    EXPECT_FALSE(Tabs().IsActiveInGroup());
}

// Lists the selected state of every tab in tab order. Comparing with FALSE turns any non-zero BOOL
// into true, so whole vectors can be compared at once.
std::vector<bool> TabSelection(CZaraTabWnd& tabs)
{
    std::vector<bool> selected;
    for (int i = 0; i < tabs.GetTabsNum(); ++i)
        selected.push_back(tabs.IsTabSelected(i) != FALSE);
    return selected;
}

TEST_F(MdiTabsTest, TheTabsSelectionGoesWithTheFocus)
{
    CZaraMDITabSettings settings;
    // Without multiple selection, a second tab could not be selected next to the active one, and
    // the test would have nothing to clear.
    settings.bMultipleSelection = TRUE;
    EnableTabs(settings);
    std::vector<CTabChild*> children;
    for (LPCTSTR psz : {L"One", L"Two", L"Three"}) {
        children.push_back(m_frame.AddChild(psz));
        ASSERT_NE(nullptr, children.back());
    }
    Client().RefreshTabs(FALSE);
    ASSERT_EQ(3, Tabs().GetTabsNum());
    children[0]->SetFocus();
    Client().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    ASSERT_TRUE(Client().IsClientFocused());
    const int iActive = Tabs().GetActiveTab();
    // Picks a tab that is surely not the active one: tab 1 if tab 0 is active, otherwise tab 0.
    // With three tabs both indexes exist.
    const int iOther = iActive == 0 ? 1 : 0;
    ASSERT_TRUE(Tabs().ToggleTabSelection(iOther));
    std::vector<bool> expected(3, false);
    expected[iActive] = expected[iOther] = true;
    ASSERT_EQ(expected, TabSelection(Tabs()));

    CWnd outside;
    ASSERT_TRUE(outside.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_frame, 0x4322));
    outside.SetFocus();
    Client().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(Client().IsClientFocused());
    // All three must be unselected, the active tab included, once the focus has left the client
    // area.
    EXPECT_EQ(std::vector<bool>(3, false), TabSelection(Tabs()));
}

// ---------------------------------------------------------------------------
// Tab groups

class MdiGroupsTest : public MdiTabsTest {
protected:
    // The children are made before groups are switched on, so they start with captions and the
    // switch has to take them in. Every test here begins with one group that holds the tabs A, B
    // and C.
    void SetUp() override
    {
        MdiTabsTest::SetUp();
        for (LPCTSTR psz : {L"A", L"B", L"C"}) {
            m_children.push_back(m_frame.AddChild(psz));
            ASSERT_NE(nullptr, m_children.back());
        }
        Client().EnableGroupedMode(TRUE, CZaraMDITabSettings());
    }
    // Gives the group at a zero-based place in the client area's list, or null when there are
    // fewer groups. Tests ask again after each change, because groups come and go.
    CZaraTabWnd* Group(int n)
    {
        POSITION pos = Client().GetGroups().FindIndex(n);
        return pos != nullptr ? Client().GetGroups().GetAt(pos) : nullptr;
    }
    // A new group from the right half of pAfter.
    CZaraTabWnd* SplitRight(CZaraTabWnd* pAfter)
    {
        // The new group gets the right half and the old one keeps the odd pixel. With a width of
        // 401, the half is 200, so the new group is 200 wide and 201 stay with the old one.
        CRect rect = ScreenRect(pAfter->GetSafeHwnd());
        rect.left = rect.right - rect.Width() / 2;
        return Client().CreateGroupAfter(pAfter, rect, TRUE);
    }
    // The child fills its group's content area.
    void ExpectFillsGroup(CTabChild* pChild)
    {
        // Stops the helper before the pointer is used when the child belongs to no group. The
        // comparison is between the group's content area and the child's client area, so a
        // leftover border fails it.
        ASSERT_NE(nullptr, pChild->m_pGroup);
        EXPECT_EQ(ScreenContent(pChild->m_pGroup), ScreenClientRect(pChild->GetSafeHwnd())) << (LPCTSTR)pChild->GetTitleForTab();
    }
    // Sends a tab drag message with a screen point turned into the client coordinates of the
    // dragging tab window. Only the drop message names that window in wParam. A move does not, so
    // the callers give the tab window the mouse capture first. Points outside the window may be
    // negative, which the 16-bit halves of lParam still hold as signed values.
    LRESULT SendDragMessage(UINT nMessage, CZaraTabWnd* pFrom, CPoint ptScreen)
    {
        CPoint pt = ptScreen;
        pFrom->ScreenToClient(&pt);
        return Client().SendMessage(nMessage, nMessage == ZARA_ON_MOVETABCOMPLETE ? reinterpret_cast<WPARAM>(pFrom) : 0,
                                    MAKELPARAM(pt.x, pt.y));
    }

    std::vector<CTabChild*> m_children;
};

TEST_F(MdiGroupsTest, TheChildrenGoIntoOneGroupWithoutCaptions)
{
    ASSERT_EQ(1, Client().GetGroups().GetCount());
    CZaraTabWnd* pGroup = Group(0);
    EXPECT_EQ(&Client(), pGroup->GetParent());
    EXPECT_TRUE(pGroup->IsMDITabGroup());
    EXPECT_TRUE(pGroup->IsLabelsNoPrefix()) << "a title's ampersand shows as itself";
    // The three children share one group, so only one group window is asked for, and the embedded
    // tab window is hidden while groups are on.
    EXPECT_EQ(1, m_frame.m_nGroupObjects);
    EXPECT_EQ(3, pGroup->GetTabsNum());
    EXPECT_EQ(0, Client().GetGroupOrientation());
    EXPECT_FALSE(Tabs().IsWindowVisible());
    for (CTabChild* pChild : m_children) {
        EXPECT_EQ(pGroup, pChild->m_pGroup);
        EXPECT_EQ(0u, pChild->GetStyle() & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME));
    }
    // Only the active child is held against the content area here; the others in the group lie
    // behind it.
    ExpectFillsGroup(static_cast<CTabChild*>(ActiveChild()));
    EXPECT_TRUE(pGroup->IsGroupFocused());
    EXPECT_EQ(ActiveChild(), pGroup->GetActiveWnd());

    // The system's arrangements do not apply to groups.
    const CRect rectBefore = ScreenRect(m_children[0]->GetSafeHwnd());
    // Both messages answer 0 and leave the child's rectangle as it was. If the system arranged the
    // children, they would no longer match the content area of their group.
    EXPECT_EQ(0, Client().SendMessage(WM_MDITILE, MDITILE_VERTICAL));
    EXPECT_EQ(0, Client().SendMessage(WM_MDICASCADE));
    EXPECT_EQ(rectBefore, ScreenRect(m_children[0]->GetSafeHwnd()));

    // Switched off: captions back, the group waits hidden.
    Client().EnableGroupedMode(FALSE, CZaraMDITabSettings());
    EXPECT_FALSE(Client().IsGroupedMode());
    // The group pointer taken before the switch is still valid here: the window is hidden, not
    // destroyed.
    EXPECT_FALSE(pGroup->IsWindowVisible());
    for (CTabChild* pChild : m_children)
        EXPECT_EQ(static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME),
                  pChild->GetStyle() & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME));
}

TEST_F(MdiGroupsTest, ChildrenMoveBetweenGroupsAndAnEmptiedGroupGoes)
{
    CZaraTabWnd* pFirst = Group(0);
    const CRect rectWhole = ScreenRect(pFirst->GetSafeHwnd());
    CZaraTabWnd* pSecond = SplitRight(pFirst);
    ASSERT_NE(nullptr, pSecond);
    EXPECT_EQ(2, Client().GetGroups().GetCount());
    EXPECT_EQ(1, Client().GetGroupOrientation());
    // The resize mode is 1 for a group that has a neighbour to its right and 0 for the last one,
    // which has no border to drag.
    EXPECT_EQ(1, pFirst->GetResizeMode());
    EXPECT_EQ(0, pSecond->GetResizeMode());
    EXPECT_EQ(rectWhole.right, ScreenRect(pSecond->GetSafeHwnd()).right);
    // The two groups meet without a gap, and the new one ends where the single group ended, so
    // together they still cover the whole area.
    EXPECT_EQ(ScreenRect(pFirst->GetSafeHwnd()).right, ScreenRect(pSecond->GetSafeHwnd()).left);

    CTabChild* pMoved = static_cast<CTabChild*>(pFirst->GetActiveWnd());
    // The index -1 means the active tab, which is why the group's active window was read just
    // before. Of the three tabs, two stay and one moves.
    ASSERT_TRUE(Client().MoveChildToGroup(pFirst, pSecond, -1));
    EXPECT_EQ(pSecond, pMoved->m_pGroup);
    EXPECT_EQ(2, pFirst->GetTabsNum());
    EXPECT_EQ(1, pSecond->GetTabsNum());
    EXPECT_EQ(pMoved, ActiveChild());
    EXPECT_TRUE(pSecond->IsGroupFocused());
    EXPECT_FALSE(pFirst->IsGroupFocused());
    ExpectFillsGroup(pMoved);
    ExpectFillsGroup(static_cast<CTabChild*>(pFirst->GetActiveWnd()));
    ASSERT_EQ(1u, m_frame.m_moves.size());
    EXPECT_EQ(pFirst->GetSafeHwnd(), m_frame.m_moves[0].first);
    EXPECT_EQ(pSecond->GetSafeHwnd(), m_frame.m_moves[0].second);

    // Only MDI children move.
    CWnd plain;
    // A plain window is given a tab so that there is something in the group that is not an MDI
    // child. The move must then return FALSE.
    ASSERT_TRUE(plain.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 5, 5), &Client(), 0x1234));
    pSecond->AddTab(&plain, L"plain", static_cast<UINT>(-1), FALSE);
    EXPECT_FALSE(Client().MoveChildToGroup(pSecond, pFirst, 1));
    // The tab is taken out before the local window object goes out of scope, or the group would
    // keep a pointer to it.
    pSecond->RemoveTab(1, TRUE);

    // Next window runs through the groups and wraps around.
    m_frame.MDIActivate(pFirst->GetTabWnd(0));
    std::vector<CWnd*> order;
    for (int i = 0; i < 4; ++i) {
        Client().SendMessage(WM_MDINEXT, 0, 0);
        order.push_back(ActiveChild());
    }
    // Starting from the first group's tab 0, the steps are its tab 1, the moved child in the
    // second group, then by wrapping tab 0 and tab 1 again. The two steps back that follow go
    // through tab 0 to the moved child.
    EXPECT_EQ((std::vector<CWnd*>{pFirst->GetTabWnd(1), pMoved, pFirst->GetTabWnd(0), pFirst->GetTabWnd(1)}), order);
    Client().SendMessage(WM_MDINEXT, 0, 1);
    Client().SendMessage(WM_MDINEXT, 0, 1);
    EXPECT_EQ(pMoved, ActiveChild());

    // Closing the second group's only child removes the group.
    pMoved->DestroyWindow();
    EXPECT_EQ(1, Client().GetGroups().GetCount());
    EXPECT_EQ(0, Client().GetGroupOrientation());
    EXPECT_EQ(0, pFirst->GetResizeMode());
    // The remaining group must take back the full rectangle it had before the split, with no
    // rounding left over.
    EXPECT_EQ(rectWhole, ScreenRect(pFirst->GetSafeHwnd()));
    // The emptied group is out of the list but its object can still be asked, so it is hidden at
    // this point and not yet deleted.
    EXPECT_FALSE(pSecond->IsWindowVisible());
    EXPECT_TRUE(pFirst->IsGroupFocused());
    ExpectFillsGroup(static_cast<CTabChild*>(ActiveChild()));
}

TEST_F(MdiGroupsTest, GroupsShareANewSizeInWholePercentsTheLastTakingTheRest)
{
    CZaraTabWnd* pFirst = Group(0);
    CZaraTabWnd* pSecond = SplitRight(pFirst);
    CZaraTabWnd* pThird = SplitRight(pSecond);
    ASSERT_NE(nullptr, pThird);
    const int cy = 300;
    // The groups are set to widths of 100, 100 and 200, which is 25, 25 and 50 percent of 400. For
    // a new width of 800 the first two get 200 each, and the last gets the 400 that remain, so
    // rounding cannot leave a gap at the end.
    pFirst->SetWindowPos(nullptr, 0, 0, 100, cy, SWP_NOZORDER);
    pSecond->SetWindowPos(nullptr, 100, 0, 100, cy, SWP_NOZORDER);
    pThird->SetWindowPos(nullptr, 200, 0, 200, cy, SWP_NOZORDER);
    Client().LayoutGroups(CRect(0, 0, 800, cy));
    const int widths[] = {200, 200, 400};
    const int lefts[] = {0, 200, 400};
    for (int n = 0; n < 3; ++n) {
        CRect rect = ScreenRect(Group(n)->GetSafeHwnd());
        // The layout works in the client area's coordinates, so the screen rectangles are turned
        // back before the left edges are compared.
        Client().ScreenToClient(rect);
        EXPECT_EQ(widths[n], rect.Width()) << n;
        EXPECT_EQ(lefts[n], rect.left) << n;
        EXPECT_EQ(cy, rect.Height()) << n;
    }
    // No group is narrower than the smallest group size.
    Client().LayoutGroups(CRect(0, 0, 60, cy));
    // Three groups of at least 40 need 120 pixels but only 60 are given. The smallest size wins
    // over fitting into the area.
    for (int n = 0; n < 3; ++n)
        EXPECT_GE(ScreenRect(Group(n)->GetSafeHwnd()).Width(), 40) << n;
}

TEST_F(MdiGroupsTest, TheGroupBorderMovesWithinBoundsKeptFromBothEdges)
{
    CZaraTabWnd* pFirst = Group(0);
    CZaraTabWnd* pSecond = SplitRight(pFirst);
    ASSERT_NE(nullptr, pSecond);
    const CRect rectFirst = ScreenRect(pFirst->GetSafeHwnd());
    const CRect rectSecond = ScreenRect(pSecond->GetSafeHwnd());

    CRect rectBounds(0, 0, 0, 0);
    ASSERT_EQ(1, Client().SendMessage(ZARA_GETDRAGBOUNDS, reinterpret_cast<WPARAM>(pFirst),
                                      reinterpret_cast<LPARAM>(&rectBounds)));
    // The border may move from 40 pixels right of the first group's left edge to 40 pixels left of
    // the second group's right edge. That keeps either group from falling below the smallest size.
    EXPECT_EQ(CRect(rectFirst.left + 40, rectFirst.top, rectSecond.right - 40, rectSecond.bottom), rectBounds);
    // The last group has no border to drag.
    EXPECT_EQ(0, Client().SendMessage(ZARA_GETDRAGBOUNDS, reinterpret_cast<WPARAM>(pSecond),
                                      reinterpret_cast<LPARAM>(&rectBounds)));

    CRect rectNew = rectFirst;
    // Taking 50 pixels from the first group must give exactly those 50 to the second: its left
    // edge follows the border while its right edge stays.
    rectNew.right -= 50;
    ASSERT_EQ(1, Client().SendMessage(ZARA_ON_DRAGCOMPLETE, reinterpret_cast<WPARAM>(pFirst),
                                      reinterpret_cast<LPARAM>(&rectNew)));
    EXPECT_EQ(rectNew, ScreenRect(pFirst->GetSafeHwnd()));
    EXPECT_EQ(CRect(rectNew.right, rectSecond.top, rectSecond.right, rectSecond.bottom),
              ScreenRect(pSecond->GetSafeHwnd()));
    // No child was moved to the second group in this test, so it may have no active window. The
    // first group's child then stands in, and the cast is not made on null.
    ExpectFillsGroup(static_cast<CTabChild*>(pSecond->GetActiveWnd() != nullptr ? pSecond->GetActiveWnd()
                                                                                   : pFirst->GetActiveWnd()));
    ExpectFillsGroup(static_cast<CTabChild*>(pFirst->GetActiveWnd()));
}

TEST_F(MdiGroupsTest, DraggingATabMovesItsChildOrOpensANewGroup)
{
    CZaraTabWnd* pFirst = Group(0);
    CZaraTabWnd* pSecond = SplitRight(pFirst);
    ASSERT_TRUE(Client().MoveChildToGroup(pFirst, pSecond, -1));
    ASSERT_EQ(2, pFirst->GetTabsNum());

    // Over the other group's tab row: the child moves there.
    m_frame.MDIActivate(pFirst->GetTabWnd(0));
    CWnd* pDragged = pFirst->GetTabWnd(pFirst->GetActiveTab());
    pFirst->SetCapture();
    CRect rectRow;
    pSecond->GetTabsRect(rectRow);
    pSecond->ClientToScreen(rectRow);
    // The answer 1 means that the client area takes the drag over. The capture is released before
    // the drop message, as when the user lets go of the button.
    EXPECT_EQ(1, SendDragMessage(ZARA_ON_TABGROUPMOUSEMOVE, pFirst, rectRow.CenterPoint()));
    ::ReleaseCapture();
    SendDragMessage(ZARA_ON_MOVETABCOMPLETE, pFirst, rectRow.CenterPoint());
    // The groups held 2 and 1 tabs, so after the move they hold 1 and 2.
    EXPECT_EQ(1, pFirst->GetTabsNum());
    EXPECT_EQ(2, pSecond->GetTabsNum());
    EXPECT_NE(-1, pSecond->GetTabFromHwnd(pDragged->GetSafeHwnd()));

    // Into the strip along the right edge: a new group after the target.
    pDragged = pSecond->GetTabWnd(pSecond->GetActiveTab());
    const CRect rectSecond = ScreenRect(pSecond->GetSafeHwnd());
    // Ten pixels inside the right edge is within the strip that opens a new group, while the
    // middle height keeps the point away from the tab row.
    const CPoint ptEdge(rectSecond.right - 10, rectSecond.CenterPoint().y);
    pSecond->SetCapture();
    EXPECT_EQ(1, SendDragMessage(ZARA_ON_TABGROUPMOUSEMOVE, pSecond, ptEdge));
    ::ReleaseCapture();
    SendDragMessage(ZARA_ON_MOVETABCOMPLETE, pSecond, ptEdge);
    ASSERT_EQ(3, Client().GetGroups().GetCount());
    EXPECT_EQ(Group(2), static_cast<CTabChild*>(pDragged)->m_pGroup);
    EXPECT_EQ(rectSecond.right, ScreenRect(Group(2)->GetSafeHwnd()).right);
    // The split follows the same rule as SplitRight. For a width of 301, half is 150 with a
    // remainder of 1, so the new group starts 151 pixels in and is 150 wide.
    EXPECT_EQ(rectSecond.left + rectSecond.Width() / 2 + rectSecond.Width() % 2,
              ScreenRect(Group(2)->GetSafeHwnd()).left);

    // A group's only tab near its own edge: nothing happens.
    CZaraTabWnd* pLast = Group(2);
    const CRect rectLast = ScreenRect(pLast->GetSafeHwnd());
    const CPoint ptOwnEdge(rectLast.right - 5, rectLast.CenterPoint().y);
    pLast->SetCapture();
    SendDragMessage(ZARA_ON_TABGROUPMOUSEMOVE, pLast, ptOwnEdge);
    ::ReleaseCapture();
    SendDragMessage(ZARA_ON_MOVETABCOMPLETE, pLast, ptOwnEdge);
    EXPECT_EQ(3, Client().GetGroups().GetCount());
    // Splitting off a group's only tab would just empty the group and make an equal one in its
    // place, so the number of groups and tabs must stay as it was.
    EXPECT_EQ(1, pLast->GetTabsNum());
    EXPECT_TRUE(m_frame.m_offers.empty() || m_frame.m_offers.back() != 0);
}

TEST_F(MdiGroupsTest, ReleasedOnItsOwnGroupTheFrameOffersItsMenuElseTheGroupSplits)
{
    CZaraTabWnd* pGroup = Group(0);
    const CPoint ptInside = ScreenContent(pGroup).CenterPoint();
    // The frame will claim that it has shown its menu, so the drop must stop there and leave the
    // split to the user's choice.
    m_frame.m_bShowGroupMenu = TRUE;
    pGroup->SetCapture();
    SendDragMessage(ZARA_ON_TABGROUPMOUSEMOVE, pGroup, ptInside);
    ::ReleaseCapture();
    SendDragMessage(ZARA_ON_MOVETABCOMPLETE, pGroup, ptInside);
    ASSERT_EQ(1u, m_frame.m_offers.size());
    // With one group holding three tabs, exactly the two lowest bits are allowed.
    EXPECT_EQ(0x03u, m_frame.m_offers[0]);
    EXPECT_TRUE(m_frame.m_bOfferDrop);
    EXPECT_EQ(1, Client().GetGroups().GetCount());

    // The frame shows no menu: the group splits side by side.
    m_frame.m_bShowGroupMenu = FALSE;
    CWnd* pDragged = pGroup->GetActiveWnd();
    pGroup->SetCapture();
    SendDragMessage(ZARA_ON_TABGROUPMOUSEMOVE, pGroup, ptInside);
    ::ReleaseCapture();
    SendDragMessage(ZARA_ON_MOVETABCOMPLETE, pGroup, ptInside);
    ASSERT_EQ(2, Client().GetGroups().GetCount());
    EXPECT_EQ(1, Client().GetGroupOrientation());
    // The dragged tab, and no other, goes to the new group at index 1.
    EXPECT_EQ(Group(1), static_cast<CTabChild*>(pDragged)->m_pGroup);

    // The menu's items for the active child's group.
    m_frame.MDIActivate(pDragged);
    // The dragged child is now alone in the last group, which gives one item. The first group
    // still has two tabs and a neighbour after it, which gives a different pair.
    EXPECT_EQ(0x04u, Client().GetGroupMenuItems());
    m_frame.MDIActivate(Group(0)->GetTabWnd(0));
    EXPECT_EQ(0x01u | 0x08u, Client().GetGroupMenuItems());
}

// Without a drag of children out of the frame, Escape is not the frame's to
// take: it goes its ordinary way (here out of full screen), and a tab drag
// within a group is left to the child, which ends it.
TEST_F(MdiGroupsTest, WithoutATearOffEscapeGoesItsOrdinaryWay)
{
    const UINT kRestoreCmd = 0x7311;
    CZaraTabWnd* pGroup = Group(0);
    ASSERT_FALSE(CZaraMainClientAreaWnd::IsChildDragActive());
    pGroup->SetCapture();
    // The drag state is set directly, without mouse messages. Together with the capture it is what
    // the group goes by when it is asked whether it is dragging.
    pGroup->m_bTabDrag = TRUE;
    CZaraFullScreenImpl& fullScreen = m_frame.m_frameImpl.m_FullScreenMgr;
    fullScreen.SetRestoreCommand(kRestoreCmd);
    // Only the flag is switched on and the frame does not really go full screen. The scoped value
    // puts the flag back at the end, before the frame is torn down.
    ScopedValue<BOOL> fullScreenOn(fullScreen.m_bFullScreenOn, TRUE);
    MSG msg = {};
    msg.hwnd = ActiveChild()->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    m_frame.m_commands.clear();
    EXPECT_TRUE(m_frame.PreTranslateMessage(&msg));
    // Exactly one command, the one for leaving full screen, must have reached the frame. The list
    // was cleared just before, so earlier commands cannot hide a missing one.
    EXPECT_EQ(std::vector<UINT>{kRestoreCmd}, m_frame.m_commands);
    EXPECT_EQ(pGroup, CWnd::GetCapture());
    EXPECT_TRUE(pGroup->IsDragging());

    // The child posts the cancel to its group.
    static_cast<CTabChild*>(ActiveChild())->PreTranslateMessage(&msg);
    // The cancel is posted and not sent, so the group gives up the capture only after the queue
    // has been emptied.
    test_pump::DispatchWaiting();
    EXPECT_NE(pGroup, CWnd::GetCapture());
}

TEST_F(MdiGroupsTest, ARightClickOnATabActivatesItAndOffersTheGroupMenu)
{
    CZaraTabWnd* pGroup = Group(0);
    ASSERT_EQ(3, pGroup->GetTabsNum());
    // Tab 2 is made active first, so that bringing tab 0 forward is a visible change.
    m_frame.MDIActivate(pGroup->GetTabWnd(2));
    CRect rectTab;
    ASSERT_TRUE(pGroup->GetTabRect(0, rectTab));
    pGroup->ClientToScreen(rectTab);
    // WM_CONTEXTMENU carries screen coordinates, unlike the tab drag messages, so the tab's
    // rectangle is converted before its centre is used.
    m_frame.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pGroup->GetSafeHwnd()),
                        MAKELPARAM(rectTab.CenterPoint().x, rectTab.CenterPoint().y));
    EXPECT_EQ(pGroup->GetTabWnd(0), ActiveChild());
    ASSERT_EQ(1u, m_frame.m_offers.size());
    EXPECT_EQ(0x03u, m_frame.m_offers[0]);
    EXPECT_FALSE(m_frame.m_bOfferDrop);
    EXPECT_EQ(0, m_frame.m_nBarMenus);
}

TEST_F(MdiTabsTest, ARightClickOnTheEmptyClientAsksForTheBarsMenu)
{
    EnableTabs();
    const CRect rectClient = ScreenClientRect(Client().GetSafeHwnd());
    m_frame.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Client().GetSafeHwnd()),
                        MAKELPARAM(rectClient.CenterPoint().x, rectClient.CenterPoint().y));
    // The client area holds no child yet, so the click is on no tab. The request goes to the
    // control bar menu, and no group menu is offered.
    EXPECT_EQ(1, m_frame.m_nBarMenus);
    EXPECT_TRUE(m_frame.m_offers.empty());

    // On a tab of the tab window: its child comes forward, the menu is offered.
    CTabChild* pFirst = m_frame.AddChild(L"First");
    m_frame.AddChild(L"Second");
    Client().RefreshTabs(FALSE);
    ASSERT_EQ(2, Tabs().GetTabsNum());
    CRect rectTab;
    ASSERT_TRUE(Tabs().GetTabRect(Tabs().GetTabFromHwnd(pFirst->GetSafeHwnd()), rectTab));
    Tabs().ClientToScreen(rectTab);
    m_frame.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Tabs().GetSafeHwnd()),
                        MAKELPARAM(rectTab.CenterPoint().x, rectTab.CenterPoint().y));
    EXPECT_EQ(pFirst, ActiveChild());
    ASSERT_EQ(1u, m_frame.m_offers.size());
    // In tabbed mode there are no groups to split or move between, so the menu is still offered
    // but with no group items allowed.
    EXPECT_EQ(0u, m_frame.m_offers[0]);
}

// ---------------------------------------------------------------------------
// Detached frames

CZaraMDIFrameWnd* DetachedFrameOf(CWnd* pChild)
{
    // Gives the MDI frame a child lives in now, which is the main frame when the child was not
    // torn off. A parent frame of another type gives null.
    return DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pChild->GetParentFrame());
}

TEST_F(MdiTabsTest, NoChildIsTornOffWithoutTabGroups)
{
    CTabChild* pChild = m_frame.AddChild(L"Stays");
    ASSERT_NE(nullptr, pChild);
    // Tear-off needs tab groups. The refusal is a null result, and the child must still belong to
    // the main frame.
    EXPECT_EQ(nullptr, m_frame.TearOffChild(pChild, CRect(50, 50, 300, 250)));
    EXPECT_EQ(&m_frame, pChild->GetParentFrame());
}

TEST_F(MdiGroupsTest, ATornOffChildGetsAFrameOfItsOwnAndComesBackWhenGroupsGo)
{
    Client().m_bAllowTearOff = TRUE;
    CTabChild* pChild = m_children[1];
    CZaraMDIFrameWnd* pDetached = m_frame.TearOffChild(pChild, CRect(60, 70, 360, 330));
    ASSERT_NE(nullptr, pDetached);
    // The handle is kept because the frame object may delete itself when it closes. After that
    // only the handle can be tested, not the pointer.
    const HWND hwndDetached = pDetached->GetSafeHwnd();
    EXPECT_TRUE(pDetached->m_bDetached);
    EXPECT_TRUE(pDetached->IsWindowVisible());
    EXPECT_EQ(nullptr, pDetached->GetMenu());
    EXPECT_EQ(pDetached, DetachedFrameOf(pChild));
    EXPECT_EQ(pDetached, pChild->GetZaraMDIFrame());
    // The new frame takes the source's options: groups, tear-off.
    EXPECT_TRUE(pDetached->m_clientArea.IsGroupedMode());
    EXPECT_TRUE(pDetached->m_clientArea.m_bAllowTearOff);
    ASSERT_EQ(1, pDetached->m_clientArea.GetGroups().GetCount());
    EXPECT_EQ(pDetached->m_clientArea.GetGroups().GetHead(), pChild->m_pGroup);
    EXPECT_EQ(2, Group(0)->GetTabsNum());
    EXPECT_EQ(-1, Group(0)->GetTabFromHwnd(pChild->GetSafeHwnd()));

    // Switching the groups off brings the child back; the empty frame closes.
    m_frame.EnableTabGroups(FALSE, CZaraMDITabSettings());
    // The emptied detached frame closes through waiting messages, so it is gone only after the
    // queue has been handled.
    test_pump::DispatchWaiting();
    EXPECT_EQ(&m_frame, DetachedFrameOf(pChild));
    EXPECT_FALSE(::IsWindow(hwndDetached));
    EXPECT_FALSE(Client().IsGroupedMode());
}

// Merging draws nothing on the way; a detached frame that keeps a child
// draws again afterwards.
TEST_F(MdiGroupsTest, ADetachedFrameLeftOpenByAMergeDrawsAgain)
{
    Client().m_bAllowTearOff = TRUE;
    CZaraMDIFrameWnd* pKept = m_frame.TearOffChild(m_children[1], CRect(60, 70, 360, 330));
    CZaraMDIFrameWnd* pEmptied = m_frame.TearOffChild(m_children[2], CRect(80, 90, 380, 350));
    ASSERT_NE(nullptr, pKept);
    ASSERT_NE(nullptr, pEmptied);
    const HWND hwndKept = pKept->GetSafeHwnd();
    const HWND hwndEmptied = pEmptied->GetSafeHwnd();
    // Child 1 is refused by the main frame, so the frame it lives in cannot be emptied by the
    // merge. The other detached frame loses its only child and closes.
    m_frame.m_pRefused = m_children[1];
    m_frame.MergeDetachedFrames();
    test_pump::DispatchWaiting();
    EXPECT_EQ(&m_frame, DetachedFrameOf(m_children[2]));
    EXPECT_FALSE(::IsWindow(hwndEmptied));
    ASSERT_TRUE(::IsWindow(hwndKept));
    EXPECT_EQ(pKept, DetachedFrameOf(m_children[1]));
    // Redrawing off hides the window's visible style; it is back.
    EXPECT_TRUE(::IsWindowVisible(hwndKept));
    // Cleared before the detached frame is destroyed, so the refusal no longer applies during the
    // rest of the test and its teardown.
    m_frame.m_pRefused = nullptr;
    pKept->DestroyWindow();
    test_pump::DispatchWaiting();
}

TEST_F(MdiGroupsTest, AChildMovesBetweenFramesAndTheLastOneLeavesTheFrameEmpty)
{
    Client().m_bAllowTearOff = TRUE;
    CZaraMDIFrameWnd* pDetached = m_frame.TearOffChild(m_children[0], CRect(0, 0, 0, 0));
    ASSERT_NE(nullptr, pDetached);
    const HWND hwndDetached = pDetached->GetSafeHwnd();
    // With an empty rectangle the frame takes the child's.
    EXPECT_FALSE(ScreenRect(hwndDetached).IsRectEmpty());
    EXPECT_TRUE(pDetached->AdoptChild(m_children[1]));
    EXPECT_TRUE(pDetached->AdoptChild(m_children[2]));
    // The child already lives in this frame, so taking it in a second time is refused and adds no
    // second tab. The count of 3 on the next line confirms it.
    EXPECT_FALSE(pDetached->AdoptChild(m_children[2]));
    EXPECT_EQ(3, pDetached->m_clientArea.GetGroups().GetHead()->GetTabsNum());
    // The main frame has no tab left, and no child.
    for (POSITION pos = Client().GetGroups().GetHeadPosition(); pos != nullptr;)
        EXPECT_EQ(0, Client().GetGroups().GetNext(pos)->GetTabsNum());
    // All three children are now elsewhere. An active child still reported here would be one that
    // lives in another frame.
    EXPECT_EQ(nullptr, m_frame.MDIGetActive());

    // Back into the main frame: the detached frame closes with its last child.
    for (CTabChild* pChild : m_children)
        EXPECT_TRUE(m_frame.AdoptChild(pChild));
    test_pump::DispatchWaiting();
    EXPECT_FALSE(::IsWindow(hwndDetached));
    EXPECT_EQ(3, Group(0)->GetTabsNum());
}

// The last tab of the focused group leaving its frame hands the focus to the
// next group's active child, whether torn off or taken in by another frame:
// the frame is not left with a focused group gone and an active child that
// lives elsewhere.
TEST_F(MdiGroupsTest, TheLastTabLeavingTheFocusedGroupActivatesTheNextGroupsChild)
{
    Client().m_bAllowTearOff = TRUE;
    // Torn off first; the second child is then taken in by the frame the
    // first one got.
    CZaraMDIFrameWnd* pOther = nullptr;
    // The order matters: the first round makes the frame that the second round hands its child to.
    // The main frame starts with 3 tabs, so round one leaves 2 and round two leaves 1.
    for (const bool bTearOff : {true, false}) {
        SCOPED_TRACE(bTearOff ? "torn off" : "adopted");
        CZaraTabWnd* pFirst = Group(0);
        // The group split off in the last round went away with its only tab, so each round makes a
        // new one.
        CZaraTabWnd* pSecond = SplitRight(pFirst);
        ASSERT_NE(nullptr, pSecond);
        ASSERT_TRUE(Client().MoveChildToGroup(pFirst, pSecond, -1));
        CWnd* pLeaving = pSecond->GetActiveWnd();
        ASSERT_NE(nullptr, pLeaving);
        ASSERT_EQ(pLeaving, ActiveChild());
        ASSERT_TRUE(pSecond->IsGroupFocused());
        CWnd* pStaying = pFirst->GetActiveWnd();
        ASSERT_NE(nullptr, pStaying);

        if (bTearOff) {
            pOther = m_frame.TearOffChild(static_cast<CTabChild*>(pLeaving), CRect(60, 70, 360, 330));
            ASSERT_NE(nullptr, pOther);
        } else {
            ASSERT_TRUE(pOther->AdoptChild(static_cast<CTabChild*>(pLeaving)));
        }
        EXPECT_EQ(pOther, DetachedFrameOf(pLeaving));
        // The emptied group must be gone, and the group that stays must have both the active child
        // and the group focus.
        ASSERT_EQ(1, Client().GetGroups().GetCount());
        EXPECT_EQ(pFirst, Group(0));
        EXPECT_EQ(pStaying, ActiveChild());
        EXPECT_TRUE(pFirst->IsGroupFocused());
        ExpectFillsGroup(static_cast<CTabChild*>(pStaying));
    }
    const HWND hwndOther = pOther->GetSafeHwnd();
    m_frame.MergeDetachedFrames();
    test_pump::DispatchWaiting();
    EXPECT_FALSE(::IsWindow(hwndOther));
}

// The screen point FakeCursorPos reports. It is a global because the seam takes a plain function
// pointer, which cannot carry data. Tests set it before a drag so that the real mouse has no
// influence.
POINT g_ptCursor = {0, 0};

BOOL FakeCursorPos(POINT* pPoint)
{
    *pPoint = g_ptCursor;
    // TRUE is what GetCursorPos returns on success, so the library goes on to use the point.
    return TRUE;
}

TEST_F(MdiGroupsTest, DraggingATabOutOfTheFrameTearsItsChildOff)
{
    zara::DockingCursorSeam seam;
    seam.pfnGetCursorPos = FakeCursorPos;
    zara::SetDockingCursorSeam(seam);
    CZaraTabWnd* pGroup = Group(0);
    CRect rectFrame = ScreenRect(m_frame.GetSafeHwnd());
    // The point is 150 pixels right of the frame, clear of its border. The message and the faked
    // cursor use the same point, since the library may consult either.
    const CPoint ptOutside(rectFrame.right + 150, rectFrame.top + 100);
    g_ptCursor = ptOutside;

    // Without tear-off: nothing to drag along, the release does nothing.
    pGroup->SetCapture();
    // The drag is still taken over without tear-off, but no picture of the children is made. The
    // release outside then leaves all three tabs where they are.
    EXPECT_EQ(1, SendDragMessage(ZARA_ON_TABGROUPMOUSEMOVE, pGroup, ptOutside));
    EXPECT_FALSE(CZaraMainClientAreaWnd::IsChildDragActive());
    ::ReleaseCapture();
    SendDragMessage(ZARA_ON_MOVETABCOMPLETE, pGroup, ptOutside);
    EXPECT_EQ(3, pGroup->GetTabsNum());

    // Cancelled: the picture goes.
    Client().m_bAllowTearOff = TRUE;
    pGroup->SetCapture();
    EXPECT_EQ(1, SendDragMessage(ZARA_ON_TABGROUPMOUSEMOVE, pGroup, ptOutside));
    EXPECT_TRUE(CZaraMainClientAreaWnd::IsChildDragActive());
    ::ReleaseCapture();
    Client().SendMessage(ZARA_ON_CANCELTABMOVE);
    EXPECT_FALSE(CZaraMainClientAreaWnd::IsChildDragActive());

    // Released outside every frame: the child gets a frame of its own.
    CWnd* pDragged = pGroup->GetActiveWnd();
    pGroup->SetCapture();
    SendDragMessage(ZARA_ON_TABGROUPMOUSEMOVE, pGroup, ptOutside);
    ASSERT_TRUE(CZaraMainClientAreaWnd::IsChildDragActive());
    // Keys wait while the children are dragged.
    MSG msg = {};
    msg.hwnd = pDragged->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = 'A';
    // TRUE means that the key was taken and does not go on to the child, although it is an
    // ordinary letter.
    EXPECT_TRUE(m_frame.PreTranslateMessage(&msg));
    ::ReleaseCapture();
    SendDragMessage(ZARA_ON_MOVETABCOMPLETE, pGroup, ptOutside);
    EXPECT_FALSE(CZaraMainClientAreaWnd::IsChildDragActive());
    CZaraMDIFrameWnd* pDetached = DetachedFrameOf(pDragged);
    ASSERT_NE(nullptr, pDetached);
    EXPECT_NE(&m_frame, pDetached);
    EXPECT_TRUE(pDetached->m_bDetached);
    EXPECT_EQ(2, pGroup->GetTabsNum());
    // The frame stands where the picture was, grown by a caption and borders.
    EXPECT_TRUE(ScreenRect(pDetached->GetSafeHwnd()).PtInRect(ptOutside));
    // A default seam gives the library its normal cursor source back. The seam is shared by the
    // whole program, so a fake left in place would reach other tests.
    zara::SetDockingCursorSeam(zara::DockingCursorSeam());
    pDetached->DestroyWindow();
}

// During a drag of children out of a frame, Escape ends the drag at the tab
// window that holds the mouse, whichever frame's it is, and goes no further.
TEST_F(MdiGroupsTest, EscapeEndsADragOfChildrenOutOfAnyFrame)
{
    zara::DockingCursorSeam seam;
    seam.pfnGetCursorPos = FakeCursorPos;
    zara::SetDockingCursorSeam(seam);
    // Also runs when an ASSERT ends the test early, so the fake cursor cannot remain for later
    // tests.
    ScopedRestore restoreSeam([] { zara::SetDockingCursorSeam(zara::DockingCursorSeam()); });
    CTabsTestFrame other;
    ASSERT_TRUE(other.Make());
    ScopedRestore destroyOther([&other] {
        if (other.GetSafeHwnd() != nullptr)
            other.DestroyWindow();
        test_pump::DispatchWaiting();
    });
    ASSERT_NE(nullptr, other.AddChild(L"Other"));
    other.m_clientArea.EnableGroupedMode(TRUE, CZaraMDITabSettings());
    ASSERT_EQ(1, other.m_clientArea.GetGroups().GetCount());

    // In full screen, so that an Escape let through would be seen leaving it.
    const UINT kRestoreCmd = 0x7312;
    CZaraFullScreenImpl& fullScreen = m_frame.m_frameImpl.m_FullScreenMgr;
    fullScreen.SetRestoreCommand(kRestoreCmd);
    ScopedValue<BOOL> fullScreenOn(fullScreen.m_bFullScreenOn, TRUE);

    const struct {
        const char* pszName;
        CTabsTestFrame* pDragFrame;
    } cases[] = {
        {"this frame's group", &m_frame},
        {"another frame's group", &other},
    };
    // In both cases the key goes to the first frame. Only the frame with the drag changes, so the
    // second case shows that Escape finds the tab window by the capture and not by its frame.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraMainClientAreaWnd& client = c.pDragFrame->m_clientArea;
        client.m_bAllowTearOff = TRUE;
        CZaraTabWnd* pGroup = client.GetGroups().GetHead();
        const int nTabs = pGroup->GetTabsNum();
        const CRect rectFrame = ScreenRect(c.pDragFrame->GetSafeHwnd());
        g_ptCursor = CPoint(rectFrame.right + 150, rectFrame.top + 100);
        CPoint ptGroup = g_ptCursor;
        pGroup->ScreenToClient(&ptGroup);
        pGroup->SetCapture();
        pGroup->m_bTabDrag = TRUE;
        client.SendMessage(ZARA_ON_TABGROUPMOUSEMOVE, 0, MAKELPARAM(ptGroup.x, ptGroup.y));
        ASSERT_TRUE(CZaraMainClientAreaWnd::IsChildDragActive());

        MSG msg = {};
        msg.hwnd = ActiveChild()->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_ESCAPE;
        m_frame.m_commands.clear();
        EXPECT_TRUE(m_frame.PreTranslateMessage(&msg));
        // Full screen is on, so an Escape that went further would have put the restore command in
        // this list.
        EXPECT_TRUE(m_frame.m_commands.empty());
        EXPECT_NE(pGroup, CWnd::GetCapture());
        EXPECT_FALSE(CZaraMainClientAreaWnd::IsChildDragActive());
        // Ending the drag must not move a tab, so the group holds as many as before.
        EXPECT_EQ(nTabs, pGroup->GetTabsNum());
        // Reached with the capture still held only when a check above failed. The capture and the
        // drag are ended here so that one failing case does not disturb the next.
        if (CWnd::GetCapture() == pGroup)
            ::ReleaseCapture();
        client.SendMessage(ZARA_ON_CANCELTABMOVE);
    }
}

// A drag picture whose window cannot be made leaves its object to the
// caller of Create, which deletes it once.
class CUnmadeDragWnd : public CZaraMDIChildDragWnd {
public:
    using CZaraMDIChildDragWnd::CZaraMDIChildDragWnd;
    // Counting destructor calls is how the test sees whether the object was freed, without
    // touching it afterwards.
    ~CUnmadeDragWnd() override { ++s_nDeleted; }
    // Refusing here makes MFC give up before any window exists. CWnd then calls PostNcDestroy, and
    // a class that deletes itself there would already be freed when Create returns.
    BOOL PreCreateWindow(CREATESTRUCT& /*cs*/) override { return FALSE; }
    static inline int s_nDeleted = 0;
};

TEST_F(MdiGroupsTest, ADragPictureWhoseWindowFailsIsLeftToItsCaller)
{
    // Sets the shared counter to 0 for this test and restores the earlier value, so that repeated
    // runs start alike.
    ScopedValue<int> deleted(CUnmadeDragWnd::s_nDeleted, 0);
    CZaraTabWnd* pGroup = Group(0);
    CList<CZaraMDIChildWnd*, CZaraMDIChildWnd*> children;
    children.AddTail(static_cast<CZaraMDIChildWnd*>(pGroup->GetActiveWnd()));
    auto* pDrag = new CUnmadeDragWnd(Client().GetSafeHwnd());
    EXPECT_FALSE(pDrag->Create(children, pGroup));
    EXPECT_FALSE(CZaraMainClientAreaWnd::IsChildDragActive());
    // Still alive: deleting it again here would free it twice.
    ASSERT_EQ(0, CUnmadeDragWnd::s_nDeleted);
    delete pDrag;
    EXPECT_EQ(1, CUnmadeDragWnd::s_nDeleted);
}

TEST_F(MdiGroupsTest, DetachedFramesShareEnablingAndAreBroughtBackAfterACommand)
{
    Client().m_bAllowTearOff = TRUE;
    CZaraMDIFrameWnd* pDetached = m_frame.TearOffChild(m_children[0], CRect(40, 40, 300, 260));
    ASSERT_NE(nullptr, pDetached);

    // A modal state over one frame holds the others.
    m_frame.EnableWindow(FALSE);
    EXPECT_FALSE(pDetached->IsWindowEnabled());
    pDetached->EnableWindow(TRUE);
    EXPECT_TRUE(m_frame.IsWindowEnabled());
    // The open backstage view holds the detached frames only.
    int nView = 0;
    // The address of an int serves as a non-null view pointer. It has to be taken back with null
    // before the variable goes out of scope.
    m_frame.SetBackstageView(reinterpret_cast<CZaraRibbonBackstageView*>(&nView));
    EXPECT_FALSE(pDetached->IsWindowEnabled());
    EXPECT_TRUE(m_frame.IsWindowEnabled());
    m_frame.SetBackstageView(nullptr);
    EXPECT_TRUE(pDetached->IsWindowEnabled());

    // The caption of the detached frame marks it as the one in use.
    pDetached->SendMessage(WM_NCACTIVATE, TRUE);
    EXPECT_EQ(pDetached->GetSafeHwnd(), CZaraMDIFrameWnd::m_hwndLastActiveDetached);
    EXPECT_EQ(pDetached, CZaraFrameImpl::GetTearOffMDIFrame());
    // Activating the main frame's caption clears the record, so it names a detached frame only
    // while that one is in use.
    m_frame.SendMessage(WM_NCACTIVATE, TRUE);
    EXPECT_EQ(nullptr, CZaraMDIFrameWnd::m_hwndLastActiveDetached);

    // The command ran: the detached frame comes back and the record goes.
    CZaraMDIFrameWnd::m_hwndDetachedToReactivate = pDetached->GetSafeHwnd();
    m_frame.SendMessage(CZaraMDIFrameWnd::ZARA_REACTIVATE_DETACHED_FRAME);
    EXPECT_EQ(nullptr, CZaraMDIFrameWnd::m_hwndDetachedToReactivate);
    // No command came: the next idle moment drops the record.
    CZaraMDIFrameWnd::m_hwndDetachedToReactivate = pDetached->GetSafeHwnd();
    m_frame.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // The record is dropped only after the queue has been emptied, which leaves time for a command
    // that is already waiting.
    test_pump::DispatchWaiting();
    EXPECT_EQ(nullptr, CZaraMDIFrameWnd::m_hwndDetachedToReactivate);

    // A destroyed frame is no longer the one in use: its handle may come back
    // for another window.
    pDetached->SendMessage(WM_NCACTIVATE, TRUE);
    // Both records are set before the frame is destroyed, so the test shows that each one is
    // cleared by the destruction itself.
    CZaraMDIFrameWnd::m_hwndDetachedToReactivate = pDetached->GetSafeHwnd();
    pDetached->DestroyWindow();
    EXPECT_EQ(nullptr, CZaraMDIFrameWnd::m_hwndLastActiveDetached);
    EXPECT_EQ(nullptr, CZaraMDIFrameWnd::m_hwndDetachedToReactivate);
}

// A command a screen reader runs on the main frame's toolbar brings the
// detached frame the user worked in back, as a click does.
TEST_F(MdiGroupsTest, AToolbarsDefaultActionBringsTheDetachedFrameBack)
{
    Client().m_bAllowTearOff = TRUE;
    CZaraMDIFrameWnd* pDetached = m_frame.TearOffChild(m_children[0], CRect(40, 40, 300, 260));
    ASSERT_NE(nullptr, pDetached);
    CZaraToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 0xE880));
    bar.InsertButton(new CZaraToolbarButton(33100, -1, L"Bars"));
    bar.GetButton(0)->m_bText = TRUE;
    bar.AdjustLayout();
    // The owner is the window that gets a toolbar's commands, so the default action is carried out
    // by the main frame.
    bar.SetOwner(&m_frame);

    CZaraMDIFrameWnd::m_hwndDetachedToReactivate = pDetached->GetSafeHwnd();
    VARIANT varChild;
    ::VariantInit(&varChild);
    varChild.vt = VT_I4;
    // Accessibility child ids start at 1, because 0 stands for the control itself. Id 1 is
    // therefore the button at index 0.
    varChild.lVal = 1;
    ASSERT_NE(nullptr, bar.AccGetButtonByChildId(1));
    EXPECT_EQ(S_OK, bar.accDoDefaultAction(varChild));
    EXPECT_EQ(nullptr, CZaraMDIFrameWnd::m_hwndDetachedToReactivate);

    bar.DestroyWindow();
    pDetached->DestroyWindow();
    // The record is static and outlives the frames, so it is cleared in case the check above
    // failed.
    CZaraMDIFrameWnd::m_hwndDetachedToReactivate = nullptr;
}

// A toolbar that notes whose commands it shows.
class CNotingToolBar : public CZaraToolBar {
public:
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override
    {
        // The target is noted first, and the base class then updates the buttons as usual. The
        // last entry is the frame whose command state was shown most recently.
        m_targets.push_back(pTarget);
        CZaraToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    }
    std::vector<CFrameWnd*> m_targets;
};

TEST_F(MdiGroupsTest, TheMainFramesToolbarsShowTheStateOfTheDetachedFrameInUse)
{
    Client().m_bAllowTearOff = TRUE;
    CWinApp app(L"UiFramesMdiTabsToolbars");
    // The library finds the main frame through the application object, so a local one is made. Its
    // pointer is cleared at the end because it does not own the frame.
    app.m_pMainWnd = &m_frame;
    CNotingToolBar toolbar;
    ASSERT_TRUE(toolbar.Create(&m_frame));
    CZaraMDIFrameWnd* pDetached = m_frame.TearOffChild(m_children[0], CRect(40, 40, 300, 260));
    ASSERT_NE(nullptr, pDetached);
    m_children[0]->SetFocus();
    pDetached->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    ASSERT_FALSE(toolbar.m_targets.empty());
    EXPECT_EQ(pDetached, toolbar.m_targets.back());
    // Without the focus the detached frame leaves them alone.
    toolbar.m_targets.clear();
    // Child 1 still lives in the main frame, so focusing it takes the focus out of the detached
    // frame.
    m_children[1]->SetFocus();
    pDetached->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(toolbar.m_targets.empty());
    pDetached->DestroyWindow();
    toolbar.DestroyWindow();
    app.m_pMainWnd = nullptr;
}

// A detached frame has no tooltip texts of its own: its document tabs ask
// the main frame, which its menus and toolbars belong to.
TEST_F(MdiGroupsTest, TheTabTooltipsOfADetachedFrameComeFromTheMainFrame)
{
    Client().m_bAllowTearOff = TRUE;
    CWinApp app(L"UiFramesMdiTabsTooltips");
    app.m_pMainWnd = &m_frame;
    // Only the main frame has a text to give, and the question is sent to the detached one. A
    // filled answer therefore proves that it was passed on.
    m_frame.m_strTabTip = L"told by the main frame";
    CZaraMDIFrameWnd* pDetached = m_frame.TearOffChild(m_children[0], CRect(40, 40, 300, 260));
    ASSERT_NE(nullptr, pDetached);
    ASSERT_FALSE(pDetached->m_clientArea.GetGroups().IsEmpty());
    const struct {
        const char* pszName;
        CZaraBaseTabWnd* pTabWnd;
        LPCTSTR lpszExpected;
    } cases[] = {{"a document tab of the detached frame", pDetached->m_clientArea.GetGroups().GetHead(),
                  L"told by the main frame"},
                 {"no tab window named", nullptr, L""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraTabToolTipInfo info;
        info.m_pTabWnd = c.pTabWnd;
        info.m_nTabIndex = 0;
        pDetached->SendMessage(ZARA_ON_GET_TAB_TOOLTIP, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(CString(c.lpszExpected), info.m_strText);
    }
    pDetached->DestroyWindow();
    test_pump::DispatchWaiting();
    app.m_pMainWnd = nullptr;
}

TEST_F(MdiTabsTest, PrintPreviewHidesTheTabsUntilItEnds)
{
    EnableTabs();
    ASSERT_NE(nullptr, m_frame.AddChild(L"Doc"));
    Client().RefreshTabs(FALSE);
    ASSERT_TRUE(Tabs().IsWindowVisible());
    CPrintPreviewState state;
    // Empties the queue before the switch, so that only messages posted by the preview change are
    // counted afterwards.
    test_pump::DispatchWaiting();
    m_frame.OnSetPreviewMode(TRUE, &state);
    EXPECT_FALSE(Tabs().IsWindowVisible());
    EXPECT_FALSE(Client().IsTabsVisible());
    // Told again once the switch has run to its end.
    EXPECT_EQ(0, m_frame.m_nPreviewSwitches);
    test_pump::DispatchWaiting();
    EXPECT_EQ(1, m_frame.m_nPreviewSwitches);
    m_frame.OnSetPreviewMode(FALSE, &state);
    EXPECT_TRUE(Tabs().IsWindowVisible());
    EXPECT_TRUE(Client().IsTabsVisible());
    test_pump::DispatchWaiting();
    EXPECT_EQ(2, m_frame.m_nPreviewSwitches);
}

// The document template needs a runtime class for its document, which the two DYNCREATE macros
// supply. The class adds nothing else.
class CTabsTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTabsTestDoc)
};
IMPLEMENT_DYNCREATE(CTabsTestDoc, CDocument)

TEST_F(MdiGroupsTest, TheMenuOfTheDetachedFrameInUseIsItsDocumentsMenu)
{
    Client().m_bAllowTearOff = TRUE;
    CMultiDocTemplate docTemplate(0, RUNTIME_CLASS(CTabsTestDoc), RUNTIME_CLASS(CZaraMDIChildWnd),
                                  RUNTIME_CLASS(CFramesTestView));
    const HMENU hMenu = ::CreateMenu();
    docTemplate.m_hMenuShared = hMenu;
    CTabsTestDoc doc;
    // The document lives on the stack, so MFC must not delete it when its last view closes.
    doc.m_bAutoDelete = FALSE;
    docTemplate.AddDocument(&doc);
    CCreateContext context;
    // The context tells the new frame which view class to make and which document to attach it to.
    // Without it the child would have no view and so no document.
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CFramesTestView);
    auto* pChild = new CZaraMDIChildWnd;
    ASSERT_TRUE(pChild->Create(nullptr, L"doc", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150),
                               &m_frame, &context));
    pChild->InitialUpdateFrame(&doc, TRUE);
    Client().RefreshTabs(FALSE);
    EXPECT_EQ(nullptr, m_frame.GetDetachedDocumentMenu());

    CZaraMDIFrameWnd* pDetached = m_frame.TearOffChild(pChild, CRect(40, 40, 300, 260));
    ASSERT_NE(nullptr, pDetached);
    pDetached->SendMessage(WM_NCACTIVATE, TRUE);
    // The same detached frame gives the menu only while it is marked as in use. Before the
    // tear-off, and after the main frame becomes active again, the answer is null.
    EXPECT_EQ(hMenu, m_frame.GetDetachedDocumentMenu());
    m_frame.SendMessage(WM_NCACTIVATE, TRUE);
    EXPECT_EQ(nullptr, m_frame.GetDetachedDocumentMenu());

    pDetached->DestroyWindow();
    docTemplate.RemoveDocument(&doc);
    // The template's destructor destroys the shared menu if the handle is still set. It is cleared
    // first, and the test then destroys the menu once itself.
    docTemplate.m_hMenuShared = nullptr;
    ::DestroyMenu(hMenu);
}

TEST_F(MdiGroupsTest, ATabDroppedOnAnotherMdiFrameMovesItsChildThere)
{
    zara::DockingCursorSeam seam;
    seam.pfnGetCursorPos = FakeCursorPos;
    zara::SetDockingCursorSeam(seam);
    CTabsTestFrame other;
    // The frame starts at x 700 while the main frame was made 600 wide, so they should not overlap
    // and the drop point belongs to this one alone.
    ASSERT_TRUE(other.Create(nullptr, L"other", WS_OVERLAPPEDWINDOW, CRect(700, 0, 1100, 400)));
    // Shown without being activated, so that the main frame stays the active one for the drag.
    other.ShowWindow(SW_SHOWNOACTIVATE);
    other.m_clientArea.EnableGroupedMode(TRUE, CZaraMDITabSettings());
    Client().m_bAllowTearOff = TRUE;

    CZaraTabWnd* pGroup = Group(0);
    CWnd* pDragged = pGroup->GetActiveWnd();
    const CPoint ptOther = ScreenClientRect(other.m_clientArea.GetSafeHwnd()).CenterPoint();
    g_ptCursor = ptOther;
    pGroup->SetCapture();
    EXPECT_EQ(1, SendDragMessage(ZARA_ON_TABGROUPMOUSEMOVE, pGroup, ptOther));
    ::ReleaseCapture();
    SendDragMessage(ZARA_ON_MOVETABCOMPLETE, pGroup, ptOther);
    EXPECT_EQ(&other, DetachedFrameOf(pDragged));
    EXPECT_EQ(2, pGroup->GetTabsNum());
    ASSERT_EQ(1, other.m_clientArea.GetGroups().GetCount());
    // Being the child's parent frame is not enough: the child must also have a tab in the other
    // frame's group.
    EXPECT_NE(-1, other.m_clientArea.GetGroups().GetHead()->GetTabFromHwnd(pDragged->GetSafeHwnd()));
    zara::SetDockingCursorSeam(zara::DockingCursorSeam());
    other.DestroyWindow();
    test_pump::DispatchWaiting();
}

TEST_F(MdiGroupsTest, AChildClosedWhileGroupsAreOffLeavesNoTabBehind)
{
    Client().EnableGroupedMode(FALSE, CZaraMDITabSettings());
    CZaraTabWnd* pGroup = Group(0);
    ASSERT_EQ(3, pGroup->GetTabsNum());
    m_children[0]->DestroyWindow();
    // The group is hidden but still keeps its tabs, so closing a child must take its tab out now.
    // A stale tab would come back when groups are switched on again.
    EXPECT_EQ(2, pGroup->GetTabsNum());
    Client().EnableGroupedMode(TRUE, CZaraMDITabSettings());
    ASSERT_EQ(1, Client().GetGroups().GetCount());
    EXPECT_EQ(2, Group(0)->GetTabsNum());
    for (int i = 0; i < Group(0)->GetTabsNum(); ++i)
        EXPECT_TRUE(::IsWindow(Group(0)->GetTabWnd(i)->GetSafeHwnd()));
}

TEST_F(MdiGroupsTest, TheDragPictureShowsTheTabsAndTheSnapshotInAFrame)
{
    CZaraTabWnd* pGroup = Group(0);
    CList<CZaraMDIChildWnd*, CZaraMDIChildWnd*> children;
    CZaraMDIChildDragWnd* pDrag = new CZaraMDIChildDragWnd(Client().GetSafeHwnd());
    // An empty list gives nothing to show, so Create fails. The object remains usable, and the
    // same one is created again with a child in the list.
    EXPECT_FALSE(pDrag->Create(children, pGroup));
    children.AddTail(static_cast<CZaraMDIChildWnd*>(pGroup->GetActiveWnd()));
    ASSERT_TRUE(pDrag->Create(children, pGroup));
    EXPECT_TRUE(CZaraMainClientAreaWnd::IsChildDragActive());
    // The drag already counts as active although the picture is still hidden, so the two states
    // must not be taken for one another.
    EXPECT_FALSE(pDrag->IsWindowVisible());
    EXPECT_NE(0u, pDrag->GetExStyle() & WS_EX_TOPMOST);

    const int cx = 300, cy = 240;
    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB};
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    // The snapshot: one solid colour.
    CDC dcShot;
    dcShot.CreateCompatibleDC(&dc);
    // The snapshot is set directly, so the picture's content does not depend on what the child
    // paints. A single colour makes each pixel test clear.
    pDrag->m_bmpSnapshot.CreateCompatibleBitmap(&dc, cx, cy);
    CBitmap* pOldShot = dcShot.SelectObject(&pDrag->m_bmpSnapshot);
    dcShot.FillSolidRect(0, 0, cx, cy, RGB(10, 200, 30));
    // A bitmap can be selected into only one device context at a time. It is released here so that
    // Draw can select it.
    dcShot.SelectObject(pOldShot);

    pDrag->Draw(&dc, CRect(0, 0, cx, cy));
    const int nRow = pGroup->GetTabsHeight();
    ASSERT_GT(nRow, 0);
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), dc.GetPixel(0, 0));
    // The right and bottom edges of a rectangle lie outside it, so the last pixel of the frame is
    // at cx - 1 and cy - 1.
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), dc.GetPixel(cx - 1, cy - 1));
    // Tabs at the top: the snapshot below the row.
    EXPECT_EQ(RGB(10, 200, 30), dc.GetPixel(cx / 2, nRow + 10));
    EXPECT_NE(RGB(10, 200, 30), dc.GetPixel(cx / 2, nRow / 2));
    BOOL bTabDrawn = FALSE;
    for (int x = 1; x < cx - 1 && !bTabDrawn; ++x)
        for (int y = 1; y < nRow && !bTabDrawn; ++y)
            bTabDrawn = dc.GetPixel(x, y) != ::GetSysColor(COLOR_BTNFACE);
    EXPECT_TRUE(bTabDrawn);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hBitmap);

    // No delete follows here, unlike after a failed Create: once the window exists, the object
    // goes with it.
    pDrag->DestroyWindow();
    EXPECT_FALSE(CZaraMainClientAreaWnd::IsChildDragActive());
}

// The tabs in the drag picture carry their children's labels: the look is
// asked for the tab of each dragged child, not for the tab the group
// window painted last.
TEST_F(MdiGroupsTest, TheDragPictureLabelsTheDraggedTab)
{
    CZaraTabWnd* pGroup = Group(0);
    auto* pChild = static_cast<CZaraMDIChildWnd*>(pGroup->GetActiveWnd());
    ASSERT_NE(nullptr, pChild);
    // Wide letters fill much of the tab, so a drawn label is sure to leave dark pixels in the
    // searched area.
    pChild->SetWindowText(L"WWWWWWWW");
    pGroup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);  // the group paints its own tabs
    const int iTab = pGroup->GetTabFromHwnd(pChild->GetSafeHwnd());
    CRect rectTab;
    ASSERT_TRUE(pGroup->GetTabRect(iTab, rectTab));
    ASSERT_GT(rectTab.Width(), 20);

    CList<CZaraMDIChildWnd*, CZaraMDIChildWnd*> children;
    children.AddTail(pChild);
    CZaraMDIChildDragWnd* pDrag = new CZaraMDIChildDragWnd(Client().GetSafeHwnd());
    ASSERT_TRUE(pDrag->Create(children, pGroup));
    // The picture is at least 300 pixels wide, and wider when the tab needs it. A tab of 350 gives
    // 370, so the label is not cut off.
    const int cx = std::max(300, rectTab.Width() + 20), cy = 240;
    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB};
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    pDrag->Draw(&dc, CRect(0, 0, cx, cy));

    // The dragged tab starts 5 pixels in, 3 pixels above its place in the
    // group; inside its outline only the label is dark.
    CRect rectInside(5, rectTab.top - 3, 5 + rectTab.Width(), rectTab.bottom - 3);
    // Cuts 4 pixels from either side and 3 from top and bottom to leave the outline out. For a tab
    // 100 wide the search runs from x 9 up to, but not including, 101.
    rectInside.DeflateRect(4, 3);
    int nDark = 0;
    for (int y = std::max(0L, rectInside.top); y < rectInside.bottom; ++y)
        for (int x = rectInside.left; x < rectInside.right; ++x) {
            const COLORREF clr = dc.GetPixel(x, y);
            // A pixel counts as dark only when red, green and blue are all below 0x60, which is
            // 96. A strong single colour is therefore not taken for text.
            nDark += GetRValue(clr) < 0x60 && GetGValue(clr) < 0x60 && GetBValue(clr) < 0x60 ? 1 : 0;
        }
    EXPECT_GT(nDark, 0);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hBitmap);
    pDrag->DestroyWindow();
}

// Tooltips are placed behind the detached frame in use: the frames answer
// the tooltips' query with that frame's window, or none.
TEST_F(MdiGroupsTest, TooltipsAskTheFramesForTheDetachedFrameInUse)
{
    // The setter returns the function it replaces, so setting null is a way to read the installed
    // one. It is put back at the end of the test.
    const auto pfnQuery = CZaraToolTipCtrl::SetTearOffFrameQuery(nullptr);
    ScopedRestore restoreQuery([pfnQuery] { CZaraToolTipCtrl::SetTearOffFrameQuery(pfnQuery); });
    ASSERT_NE(nullptr, pfnQuery);
    CTabsTestFrame other;
    ASSERT_TRUE(other.Create(nullptr, L"other", WS_OVERLAPPEDWINDOW, CRect(700, 0, 1100, 400)));
    const struct {
        const char* pszName;
        HWND hwndInUse;
        HWND hwndExpected;
    } cases[] = {{"none in use", nullptr, nullptr}, {"a detached frame in use", other.GetSafeHwnd(), other.GetSafeHwnd()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        ScopedValue<HWND> inUse(CZaraMDIFrameWnd::m_hwndLastActiveDetached, c.hwndInUse);
        // The second record is held at null, so the answer can come only from the frame marked as
        // in use.
        ScopedValue<HWND> reactivate(CZaraMDIFrameWnd::m_hwndDetachedToReactivate, nullptr);
        EXPECT_EQ(c.hwndExpected, pfnQuery());
    }
    other.DestroyWindow();
    test_pump::DispatchWaiting();
}

// The drop markers shown on the screen now.
int VisibleDropMarkers()
{
    // Counts through a pointer in lParam, because a lambda used as a Windows callback cannot
    // capture. Only top-level windows of this thread are visited.
    int nCount = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            // FromHandlePermanent gives null for a window without a C++ object of its own, and the
            // cast of null is null, so other windows are passed over. The type test then picks the
            // markers.
            if (::IsWindowVisible(hwnd) && dynamic_cast<CZaraSDPlaceMarkerWnd*>(CWnd::FromHandlePermanent(hwnd)) != nullptr)
                ++*reinterpret_cast<int*>(lParam);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

// The end of a group border drag leaves no drop marker behind.
TEST_F(MdiGroupsTest, TheEndOfABorderDragTakesTheDropMarkerAway)
{
    CZaraTabWnd* pFirst = Group(0);
    CZaraTabWnd* pSecond = SplitRight(pFirst);
    ASSERT_NE(nullptr, pSecond);
    // Puts the marker on the screen without a tab drag. The check that follows makes sure there is
    // one to take away.
    Client().ShowDropTargetFor(m_children[0]);
    ASSERT_EQ(1, VisibleDropMarkers());
    CRect rectNew = ScreenRect(pFirst->GetSafeHwnd());
    rectNew.right -= 10;
    ASSERT_EQ(1, Client().SendMessage(ZARA_ON_DRAGCOMPLETE, reinterpret_cast<WPARAM>(pFirst),
                                      reinterpret_cast<LPARAM>(&rectNew)));
    EXPECT_EQ(0, VisibleDropMarkers());
}

// A hidden child keeps or gets its tab only while it serves a document
// embedded in a container.
TEST_F(MdiGroupsTest, AHiddenChildHasATabOnlyWhileItServesAnEmbeddedDocument)
{
    COleServerDoc embedded;
    embedded.m_bEmbedded = TRUE;
    COleServerDoc plain;
    CDocument other;
    const struct {
        const char* pszName;
        CDocument* pDocument;
        BOOL bTab;
    } cases[] = {
        {"embedded server document", &embedded, TRUE},
        {"server document of its own", &plain, FALSE},
        {"ordinary document", &other, FALSE},
        {"no document", nullptr, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        auto* pChild = new CTabChild;
        pChild->m_pDocument = c.pDocument;
        // WS_VISIBLE is left out, so the child would normally get no tab. Only the document
        // differs between the cases.
        ASSERT_TRUE(pChild->Create(nullptr, L"hidden", WS_CHILD | WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 160), &m_frame));
        Client().RefreshGroups(TRUE);
        // Both conditions are needed: the child must know its group, and the group must really
        // hold a tab for it.
        EXPECT_EQ(c.bTab, pChild->m_pGroup != nullptr && pChild->m_pGroup->GetTabFromHwnd(pChild->GetSafeHwnd()) >= 0);
        // The child lets go of the borrowed document before it closes, so closing it does not
        // involve an object on the test's stack.
        pChild->m_pDocument = nullptr;
        pChild->DestroyWindow();
    }
}

// The tab drag's cursors come from the library's resources: the group-move
// cursor over the client area, the no-drop cursor outside it.
TEST_F(MdiGroupsTest, ATabDragShowsTheMoveAndNoDropCursors)
{
    CZaraTabWnd* pFirst = Group(0);
    CZaraTabWnd* pSecond = SplitRight(pFirst);
    ASSERT_TRUE(Client().MoveChildToGroup(pFirst, pSecond, -1));
    const CRect rectFrame = ScreenRect(m_frame.GetSafeHwnd());
    const struct {
        const char* pszName;
        CPoint pt;
        // The address is stored and not the handle, because the cursor may be loaded only during
        // the drag. It is read after the move.
        HCURSOR* phCursor;
    } cases[] = {
        {"over another group", ScreenContent(pSecond).CenterPoint(), &g_globalData.m_hcurMoveTab},
        {"outside the frame", CPoint(rectFrame.right + 150, rectFrame.top + 100), &g_globalData.m_hcurNoMoveTab},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        pFirst->SetCapture();
        SendDragMessage(ZARA_ON_TABGROUPMOUSEMOVE, pFirst, c.pt);
        ::ReleaseCapture();
        ASSERT_NE(nullptr, *c.phCursor);
        EXPECT_EQ(*c.phCursor, ::GetCursor());
        // Ends the drag between the cases, so that the second one starts afresh with the arrow
        // cursor and no target from the first.
        Client().SendMessage(ZARA_ON_CANCELTABMOVE);
    }
    EXPECT_NE(g_globalData.m_hcurMoveTab, g_globalData.m_hcurNoMoveTab);
}

// Dragged over another MDI frame, that frame shows the marker with the move
// cursor, unless it shows its backstage view; after the drop no marker stays.
TEST_F(MdiGroupsTest, TheOtherFramesMarkerFollowsItsBackstageAndGoesWithTheDrop)
{
    zara::DockingCursorSeam seam;
    seam.pfnGetCursorPos = FakeCursorPos;
    zara::SetDockingCursorSeam(seam);
    ScopedRestore restoreSeam([] { zara::SetDockingCursorSeam(zara::DockingCursorSeam()); });
    // Static so that the captureless lambda below can reach it. The table takes a plain function
    // pointer, and the clean-up sets the variable back to null.
    static CWnd* s_pBackstage = nullptr;
    zara::FramesRibbonTable table;
    table.pfnBackstageWindow = [](CZaraRibbonBackstageView*) { return s_pBackstage; };
    zara::SetFramesRibbonTable(&table);
    ScopedRestore restoreTable([] {
        zara::SetFramesRibbonTable(nullptr);
        s_pBackstage = nullptr;
    });
    CTabsTestFrame other;
    ASSERT_TRUE(other.Create(nullptr, L"other", WS_OVERLAPPEDWINDOW, CRect(700, 0, 1100, 400)));
    other.ShowWindow(SW_SHOWNOACTIVATE);
    other.m_clientArea.EnableGroupedMode(TRUE, CZaraMDITabSettings());
    CWnd backstage;
    ASSERT_TRUE(backstage.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 50, 50), &other, 0x4411));
    // The cast only makes a non-null value for the frame. The table's function ignores its
    // argument and returns the window in s_pBackstage.
    other.SetBackstageView(reinterpret_cast<CZaraRibbonBackstageView*>(&backstage));
    Client().m_bAllowTearOff = TRUE;

    CZaraTabWnd* pGroup = Group(0);
    CWnd* pDragged = pGroup->GetActiveWnd();
    const CPoint ptOther = ScreenClientRect(other.m_clientArea.GetSafeHwnd()).CenterPoint();
    g_ptCursor = ptOther;
    const struct {
        const char* pszName;
        BOOL bBackstage;
        int nMarkers;
    } cases[] = {{"backstage shown", TRUE, 0}, {"backstage hidden", FALSE, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        s_pBackstage = &backstage;
        // Only the visibility of this window changes between the cases, so it alone decides
        // whether the other frame shows a marker.
        backstage.ShowWindow(c.bBackstage ? SW_SHOWNA : SW_HIDE);
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        pGroup->SetCapture();
        EXPECT_EQ(1, SendDragMessage(ZARA_ON_TABGROUPMOUSEMOVE, pGroup, ptOther));
        ::ReleaseCapture();
        EXPECT_EQ(c.nMarkers, VisibleDropMarkers());
        if (c.nMarkers > 0)
            EXPECT_EQ(g_globalData.m_hcurMoveTab, ::GetCursor());
        // Only the first drag is cancelled. The second is left open, and the drop after the loop
        // completes it over the other frame.
        if (c.bBackstage)
            Client().SendMessage(ZARA_ON_CANCELTABMOVE);
    }
    SendDragMessage(ZARA_ON_MOVETABCOMPLETE, pGroup, ptOther);
    EXPECT_EQ(&other, DetachedFrameOf(pDragged));
    EXPECT_EQ(0, VisibleDropMarkers());
    // Taken back before the local backstage window and the frame are gone, so the frame does not
    // keep a pointer to it.
    other.SetBackstageView(nullptr);
    other.DestroyWindow();
    test_pump::DispatchWaiting();
}

// Once the client area has taken a tab drag, every later move inside the
// dragging group's own tab row is left to the tab window to reorder its tabs.
TEST_F(MdiGroupsTest, MovesInTheDraggingGroupsOwnTabRowAreLeftToTheTabWindow)
{
    CZaraTabWnd* pGroup = Group(0);
    CRect rectRow;
    pGroup->GetTabsRect(rectRow);
    pGroup->ClientToScreen(rectRow);
    std::vector<LRESULT> answers;
    pGroup->SetCapture();
    for (int i = 0; i < 4; ++i)
        answers.push_back(SendDragMessage(ZARA_ON_TABGROUPMOUSEMOVE, pGroup, rectRow.CenterPoint() + CPoint(i, 0)));
    ::ReleaseCapture();
    Client().SendMessage(ZARA_ON_CANCELTABMOVE);
    // The first move answers 1 because the client area takes the drag there. The next three, each
    // one pixel further right, answer 0 and so stay with the tab window.
    EXPECT_EQ((std::vector<LRESULT>{1, 0, 0, 0}), answers);
    EXPECT_EQ(0, VisibleDropMarkers());
}

// Without tab icons every refresh of the groups lays the frame out again,
// also when no tab changed: a client area moved out of place goes back.
TEST_F(MdiGroupsTest, EveryRefreshOfTheGroupsLaysTheFrameOutAgain)
{
    const struct {
        const char* pszName;
        BOOL bSplit;
    } cases[] = {{"one group", FALSE}, {"two groups", TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The second case builds on the first: the single group is split and one tab moved over,
        // so that neither group is empty during the refresh.
        if (c.bSplit) {
            CZaraTabWnd* pSecond = SplitRight(Group(0));
            ASSERT_NE(nullptr, pSecond);
            ASSERT_TRUE(Client().MoveChildToGroup(Group(0), pSecond, -1));
        }
        m_frame.RecalcLayout();
        const CRect rectPlaced = ScreenRect(Client().GetSafeHwnd());
        // The client area is moved aside without a change to any tab. The check after it makes
        // sure that it really moved, or the refresh would have nothing to put right.
        Client().SetWindowPos(nullptr, 5, 7, 50, 40, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_NE(rectPlaced, ScreenRect(Client().GetSafeHwnd()));
        Client().RefreshGroups(FALSE);
        EXPECT_EQ(rectPlaced, ScreenRect(Client().GetSafeHwnd()));
    }
}

}  // namespace

}  // namespace mdi_tabs_test_unit
