// The tab windows' strip buttons are the library's buttons: flat, repeating
// scroll buttons whose hot state follows the mouse in and out, painted by
// the look for their tab window.

#include <gtest/gtest.h>

#include "CZaraGlobalData.h"
#include "CZaraScrollBar.h"
#include "CZaraTabButton.h"
#include "CZaraTabWnd.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "MenuGlyphSet.h"
#include "ScopedRestore.h"
#include "ZaraLookTabsTable.h"

#include <memory>
#include <vector>

namespace tab_button_test {

// A backdrop colour that the buttons are not expected to use, so pixels still holding it count as
// unpainted.
const COLORREF kUntouched = RGB(255, 0, 255);

// Puts the mouse cursor back where a test found it.
class CursorPosGuard {
public:
    CursorPosGuard() { ::GetCursorPos(&m_pt); }
    ~CursorPosGuard() { ::SetCursorPos(m_pt.x, m_pt.y); }
    // A copy would put the cursor back a second time, when the copy goes.
    CursorPosGuard(const CursorPosGuard&) = delete;
    CursorPosGuard& operator=(const CursorPosGuard&) = delete;

private:
    POINT m_pt = {};
};

class TabButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts each test from the default look, whatever look an earlier test set.
        CZaraVisualManager::SetDefaultManager(nullptr);
        // A shown, topmost host, so that the windows are the ones under the mouse.
        ASSERT_TRUE(host.CreateEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, AfxRegisterWndClass(0), L"",
                                  WS_POPUP | WS_VISIBLE, CRect(40, 40, 440, 240), nullptr, 0));
    }
    void TearDown() override
    {
        // The pages are children of the tab windows and go with them, so the page objects are
        // freed after the tab windows, and the host goes last.
        for (auto& p : tabs)
            if (p->GetSafeHwnd() != nullptr)
                p->DestroyWindow();
        tabs.clear();
        pages.clear();
        host.DestroyWindow();
    }

    CZaraTabWnd& MakeTabs(int nStyle, CRect rect = CRect(0, 0, 200, 100), BOOL bCloseButton = FALSE)
    {
        // Held by pointer, so the reference returned stays good when a later call makes the vector
        // grow.
        tabs.push_back(std::make_unique<CZaraTabWnd>());
        CZaraTabWnd& wnd = *tabs.back();
        EXPECT_TRUE(wnd.Create(nStyle, rect, &host, 1, CZaraTabWnd::LOCATION_TOP, bCloseButton));
        return wnd;
    }

    void AddTabs(CZaraTabWnd& wnd, std::initializer_list<LPCTSTR> labels)
    {
        for (LPCTSTR lpsz : labels) {
            pages.push_back(std::make_unique<CWnd>());
            CWnd* pPage = pages.back().get();
            // The new page is already counted in the size, so the control ids run from 101
            // upwards.
            pPage->Create(L"STATIC", lpsz, WS_CHILD, CRect(0, 0, 10, 10), &wnd, 100 + (UINT)pages.size());
            wnd.AddTab(pPage, lpsz, (UINT)-1, FALSE);
        }
    }

    static CZaraTabButton& AsTabButton(CButton& button)
    {
        CZaraTabButton* pButton = DYNAMIC_DOWNCAST(CZaraTabButton, &button);
        EXPECT_NE(nullptr, pButton);
        static CZaraTabButton s_none;
        // After a failed cast the test goes on with a shared dummy button instead of a null
        // reference; the EXPECT above has already marked the failure.
        return pButton != nullptr ? *pButton : s_none;
    }

    CZaraScrollBar linked;  // links the controls library's registrations
    CWnd host;
    std::vector<std::unique_ptr<CZaraTabWnd>> tabs;
    std::vector<std::unique_ptr<CWnd>> pages;
};

// A mouse move delivered as the system would: to the window holding the
// mouse capture, else to the window under the point.
void MoveMouseTo(CPoint ptScreen)
{
    HWND hwnd = ::GetCapture();
    if (hwnd == nullptr)
        hwnd = ::WindowFromPoint(ptScreen);
    // In a helper this returns from the helper alone; the calling test carries on with its next
    // line.
    ASSERT_NE(nullptr, hwnd);
    // WM_MOUSEMOVE carries client coordinates of the window that receives it, which for a captured
    // mouse may lie outside that window.
    CPoint pt = ptScreen;
    ::ScreenToClient(hwnd, &pt);
    ::SendMessage(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
}

// Asks the look's own table whether the button is lit. It also answers FALSE when the table has no
// such function or the function doesn't know the button, so a FALSE says something only after the
// same button has answered TRUE.
BOOL IsHot(CWnd& button)
{
    BOOL bPushed = FALSE, bHighlighted = FALSE;
    if (zara::LookTabs().pfnTabButtonState == nullptr ||
        !zara::LookTabs().pfnTabButtonState(&button, bPushed, bHighlighted))
        return FALSE;
    return bHighlighted;
}

}  // namespace tab_button_test

using tab_button_test::TabButtonTest;

TEST_F(TabButtonTest, AStripButtonIsHotOnlyWhileTheMouseIsOverIt)
{
    tab_button_test::CursorPosGuard cursor;
    // Three long captions don't fit in 200 pixels, so there is something to scroll to and the
    // right button is enabled.
    CZaraTabWnd& wnd = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED, CRect(0, 0, 200, 100), TRUE);
    AddTabs(wnd, {L"First document", L"Second document", L"Third document"});
    const struct {
        const char* name;
        CWnd* pButton;
    } cases[] = {{"scroll right", &wnd.GetScrollRightButton()}, {"close", &wnd.GetCloseButton()}};
    for (const auto& c : cases) {
        // These conditions must hold before the real check: a hidden, empty or covered button
        // would never get the mouse move, and the hot test would fail for the wrong reason.
        ASSERT_NE(nullptr, c.pButton->GetSafeHwnd()) << c.name;
        ASSERT_TRUE(c.pButton->IsWindowVisible()) << c.name;
        CRect rect;
        c.pButton->GetWindowRect(rect);
        ASSERT_FALSE(rect.IsRectEmpty()) << c.name;
        ::SetCursorPos(rect.CenterPoint().x, rect.CenterPoint().y);
        ASSERT_EQ(c.pButton->GetSafeHwnd(), ::WindowFromPoint(rect.CenterPoint())) << c.name;

        // The real cursor has been moved to the same point, so the position in the message and the
        // one the system reports agree.
        tab_button_test::MoveMouseTo(rect.CenterPoint());
        EXPECT_TRUE(tab_button_test::IsHot(*c.pButton)) << c.name << ": the mouse is over it";

        // The mouse leaves for the tab strip's far left.
        CRect rectTabs;
        wnd.GetWindowRect(rectTabs);
        // Four pixels inside the bottom-left corner, so still over the tab window but away from
        // its buttons.
        const CPoint ptAway(rectTabs.left + 4, rectTabs.bottom - 4);
        ::SetCursorPos(ptAway.x, ptAway.y);
        // If the button holds the capture, this move goes to the button with a point outside it,
        // and that is how it can learn the mouse has left.
        tab_button_test::MoveMouseTo(ptAway);
        EXPECT_FALSE(tab_button_test::IsHot(*c.pButton)) << c.name << ": the mouse has left";
        // A capture left behind would draw the mouse moves of the next row to this button.
        EXPECT_EQ(nullptr, ::GetCapture()) << c.name;
    }
}

TEST_F(TabButtonTest, StripButtonsAreTheLibrarysFlatButtonsWithoutAFocusFrame)
{
    CZaraTabWnd& scrolled = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED, CRect(0, 0, 200, 100), TRUE);
    CZaraTabWnd& flat = MakeTabs(CZaraTabWnd::STYLE_FLAT);
    const struct {
        const char* name;
        CButton* pButton;
    } cases[] = {{"left", &scrolled.GetScrollLeftButton()},   {"right", &scrolled.GetScrollRightButton()},
                 {"close", &scrolled.GetCloseButton()},       {"flat first", &flat.GetScrollFirstButton()},
                 {"flat last", &flat.GetScrollLastButton()}, {"flat left", &flat.GetScrollLeftButton()}};
    for (const auto& c : cases) {
        ASSERT_NE(nullptr, c.pButton->GetSafeHwnd()) << c.name;
        EXPECT_TRUE(c.pButton->IsKindOf(RUNTIME_CLASS(CZaraButton))) << c.name;
        CZaraTabButton& button = AsTabButton(*c.pButton);
        EXPECT_EQ(1, button.m_nBorderStyle) << c.name;
        EXPECT_FALSE(button.m_bFocusFrame) << c.name;
        // The low four bits of a button's style hold its type as a number, so they are compared as
        // a whole and not tested as a flag.
        EXPECT_EQ((DWORD)BS_OWNERDRAW, button.GetStyle() & 0x0F) << c.name;
    }
    EXPECT_EQ((int)MenuGlyphSet::IdArrowFirst, AsTabButton(flat.GetScrollFirstButton()).m_nStdGlyph);
    EXPECT_EQ((int)MenuGlyphSet::IdArrowLeftLarge, AsTabButton(flat.GetScrollLeftButton()).m_nStdGlyph);
}

TEST_F(TabButtonTest, ScrollButtonsPaintTheirGlyphInARaisedOrSunkenFrame)
{
    CZaraTabWnd& wnd = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED, CRect(0, 0, 120, 80));
    AddTabs(wnd, {L"First document", L"Second document"});
    CZaraTabButton& button = AsTabButton(wnd.GetScrollRightButton());
    EXPECT_EQ(4, wnd.GetButtonState(&button)) << "plain 3D styles: dark grey glyphs";
    EXPECT_EQ(50, button.m_nRepeatDelay);
    EXPECT_STREQ(L"Scroll Right", (LPCWSTR)button.m_strTooltipText);

    DibCanvas canvas(20, 20, tab_button_test::kUntouched);
    const CRect rect(0, 0, 20, 20);
    // Gives the button the canvas's size, so pixel (19,19) is its last corner.
    button.SetWindowPos(nullptr, 0, 0, 20, 20, SWP_NOZORDER | SWP_NOMOVE);
    button.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    EXPECT_EQ(g_globalData.m_clrBarHilite, canvas.Pixel(0, 0)) << "raised: light top-left";
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, canvas.Pixel(19, 19));
    // 20 x 20 = 400, so not one pixel keeps the backdrop colour.
    EXPECT_EQ(400, canvas.CountNot(tab_button_test::kUntouched, 0)) << "the whole button is painted";
    int nGlyph = 0;
    // Leaves out the two-pixel frame and looks at the inner 16 x 16 pixels. A tolerance of 8 keeps
    // small shade differences of the face from counting as arrow.
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 18; ++x)
            if (!DibCanvas::Near(canvas.Pixel(x, y), g_globalData.m_clrBarFace, 8))
                ++nGlyph;
    EXPECT_GT(nGlyph, 3) << "the arrow";

    // Wipes the raised picture, so the corner checks below can see nothing but the second drawing.
    canvas.Fill(tab_button_test::kUntouched);
    // The pressed look is asked for through the item state alone; the button itself isn't pressed.
    button.DoDrawItem(&canvas.DC(), rect, ODS_SELECTED);
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, canvas.Pixel(0, 0)) << "sunken while pressed";
    EXPECT_EQ(g_globalData.m_clrBarHilite, canvas.Pixel(19, 19));
}

TEST_F(TabButtonTest, HeldScrollButtonsRepeatTheirCommand)
{
    CZaraTabWnd& wnd = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED, CRect(0, 0, 120, 80));
    AddTabs(wnd, {L"First document", L"Second document", L"Third document"});
    CButton& button = wnd.GetScrollRightButton();
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    // The timer messages are sent by hand, so the test neither waits nor depends on the real
    // repeat delay.
    button.SendMessage(WM_TIMER, 1);
    button.SendMessage(WM_TIMER, 1);
    // The press itself scrolls nothing: two timer messages give two steps of 20, so 40 at 100
    // percent scaling.
    EXPECT_EQ(2 * DpiScaleValue(20), wnd.GetTabsOffset()) << "once for each repeat";
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    // Read after the release, so whatever the release does to the offset is part of the starting
    // value for the next check.
    const int nReleased = wnd.GetTabsOffset();
    button.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(nReleased, wnd.GetTabsOffset()) << "no repeat after the release";
    EXPECT_FALSE(AsTabButton(button).IsPressed());
}

TEST_F(TabButtonTest, TheMenuButtonShowsWhetherTabsAreHidden)
{
    CZaraTabWnd& wnd = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED, CRect(0, 0, 200, 100));
    // With the documents menu on, the right scroll button serves as the menu button, which is why
    // the glyph and tooltip are read from it.
    wnd.EnableTabDocumentsMenu(TRUE);
    AddTabs(wnd, {L"First document", L"Second document", L"Third document", L"Fourth document"});
    EXPECT_TRUE(wnd.HasHiddenTabs());
    EXPECT_EQ((int)MenuGlyphSet::IdMinus, AsTabButton(wnd.GetScrollRightButton()).m_nStdGlyph);
    EXPECT_STREQ(L"Active Files", (LPCWSTR)AsTabButton(wnd.GetScrollRightButton()).m_strTooltipText);
    // At 900 pixels all four captions fit, so the same button must change its glyph without any
    // tab being added or removed.
    wnd.SetWindowPos(nullptr, 0, 0, 900, 100, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_FALSE(wnd.HasHiddenTabs());
    EXPECT_EQ((int)MenuGlyphSet::IdArrowDownLarge, AsTabButton(wnd.GetScrollRightButton()).m_nStdGlyph);
}

TEST_F(TabButtonTest, DisabledButtonsStopAPressAndStayAtRest)
{
    // Both scroll buttons are disabled while every tab fits.
    CZaraTabWnd& wnd = MakeTabs(CZaraTabWnd::STYLE_3D_SCROLLED, CRect(0, 0, 300, 100));
    AddTabs(wnd, {L"one", L"two"});
    CZaraTabButton& left = AsTabButton(wnd.GetScrollLeftButton());
    CZaraTabButton& right = AsTabButton(wnd.GetScrollRightButton());
    // The rest of the test is about disabled buttons, so it stops here if the tabs didn't fit in
    // 300 pixels.
    ASSERT_FALSE(left.IsWindowEnabled());
    ASSERT_FALSE(right.IsWindowEnabled());

    // One still pressed and lit is released; one at rest stays at rest.
    left.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    // A disabled window gets no mouse input from the system, but a sent message still reaches it.
    // This makes a button that is pressed and disabled at once.
    ASSERT_TRUE(left.IsPressed());
    host.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The step under test: it has to end the press, the highlight and the capture of a disabled
    // button.
    wnd.UpdateButtonsState();
    EXPECT_FALSE(left.IsPressed());
    EXPECT_FALSE(left.IsHighlighted());
    // Checks no more than that the left button has let go; who else may hold the capture is left
    // open.
    EXPECT_NE(left.GetSafeHwnd(), ::GetCapture());
    EXPECT_FALSE(right.IsPressed());
    EXPECT_FALSE(right.IsHighlighted());
}
