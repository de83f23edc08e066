// The floating mini toolbar: its opacity by the cursor's distance, closing
// past the limit or when another popup takes over, and one at a time.

#include "CZaraRibbonButton.h"
#include "CZaraRibbonFloaty.h"
#include "CZaraRibbonPanel.h"
#include "CZaraGlobalData.h"
#include "RibbonTestSupport.h"
#include "ScopedRestore.h"
#include "TooltipFactory.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>

namespace {

// Tests write the cursor position here, so the real mouse cannot disturb the distances.
POINT g_ptFloatyCursor = {0, 0};
BOOL FloatyCursor(LPPOINT ppt)
{
    *ppt = g_ptFloatyCursor;
    return TRUE;
}

// The fixture replaces the popup menus' cursor function and supplies a frame and one button.
// Floaties are created with new and closed through their windows; the tests do not delete them.
class RibbonFloatyTest : public ::testing::Test {
protected:
    RibbonFloatyTest() : m_button(ID_RT_SAVE, L"Bold")
    {
        m_button.SetParentRibbonBar(&m_frame.m_wndBar);
        m_pfnSavedCursor = CZaraPopupMenu::s_pfnGetCursorPos;
        CZaraPopupMenu::s_pfnGetCursorPos = &FloatyCursor;
    }
    // The windows close first, while the frame, the button and the replaced cursor function are
    // still there. Then the active popup is cleared so that it cannot point to a closed floaty,
    // and the saved function returns.
    ~RibbonFloatyTest() override
    {
        RibbonHostFrame::CloseAll(m_windows);
        CZaraPopupMenu::m_pActivePopupMenu = nullptr;
        CZaraPopupMenu::s_pfnGetCursorPos = m_pfnSavedCursor;
    }
    // A floaty of one button at (100, 100), made the current and active
    // popup.
    CZaraRibbonFloaty* Show()
    {
        auto* pFloaty = new CZaraRibbonFloaty;
        CZaraRibbonPanelMenuBar::ElementArray arElements;
        arElements.Add(&m_button);
        pFloaty->GetRibbonBar().AddMenuElements(&m_frame.m_wndBar, arElements, TRUE);
        EXPECT_TRUE(pFloaty->Create(&m_frame, 100, 100, nullptr, FALSE, TRUE));
        // Making a floaty current closes the one before it, which the test with two floaties
        // relies on.
        CZaraRibbonFloaty::SetCurrent(pFloaty);
        // UpdateTransparency closes a floaty that is not the active popup, so without this line
        // the fading tests would end at once.
        CZaraPopupMenu::m_pActivePopupMenu = pFloaty;
        // Window handles are kept instead of pointers, because a handle can still be tested after
        // its floaty has gone.
        m_windows.push_back(pFloaty->GetSafeHwnd());
        pFloaty->GetWindowRect(m_rect);
        // Its fading timer finds the cursor on its edge (near, not entered)
        // until a test moves it.
        g_ptFloatyCursor = CPoint(m_rect.right, m_rect.CenterPoint().y);
        return pFloaty;
    }
    // The opacity with the cursor dx pixels right of the floaty; -1 when it
    // closed.
    int OpacityAt(CZaraRibbonFloaty* pFloaty, int dx)
    {
        // The cursor stays at mid-height, so the horizontal gap alone makes up the distance.
        g_ptFloatyCursor = CPoint(m_rect.right + dx, m_rect.CenterPoint().y);
        // The handle is fetched first because the update may close the floaty, after which pFloaty
        // must not be used.
        const HWND hwnd = pFloaty->GetSafeHwnd();
        pFloaty->UpdateTransparency();
        RibbonHostFrame::Pump();
        return ::IsWindow(hwnd) ? pFloaty->GetOpacity() : -1;
    }

    RibbonHostFrame m_frame;
    CZaraRibbonButton m_button;
    CRect m_rect;
    std::vector<HWND> m_windows;
    BOOL (*m_pfnSavedCursor)(LPPOINT) = nullptr;
};

}  // namespace

TEST_F(RibbonFloatyTest, FadesWithTheDistanceBeforeTheCursorCameIn)
{
    CZaraRibbonFloaty* pFloaty = Show();
    EXPECT_TRUE(pFloaty->GetRibbonBar().m_bFloatyMode);
    // Before the cursor has been inside, the opacity drops every 11 pixels: 10 still gives 200, 11
    // gives 100, 22 gives 50 and 33 gives 0. From 33 to 44 the window is open but invisible, and
    // at 45 it closes.
    const struct {
        int dx;
        int nOpacity;
    } steps[] = {{0, 200}, {10, 200}, {11, 100}, {22, 50}, {33, 0}, {44, 0}, {45, -1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.dx);
        EXPECT_EQ(step.nOpacity, OpacityAt(pFloaty, step.dx));
        if (step.nOpacity < 0)
            break;
    }
}

TEST_F(RibbonFloatyTest, OnceEnteredItStaysLongerAndUnchangedOpacityIsNotNews)
{
    CZaraRibbonFloaty* pFloaty = Show();
    // Going inside raises the opacity to 255 and also marks the floaty as entered, which widens
    // the distances below.
    EXPECT_EQ(255, OpacityAt(pFloaty, -5));  // inside
    g_ptFloatyCursor = CPoint(m_rect.right - 5, m_rect.CenterPoint().y);
    // The return value tells whether the opacity changed; the cursor has not moved, so it is
    // FALSE.
    EXPECT_FALSE(pFloaty->UpdateTransparency());
    // Once entered, the steps are 22 pixels wide instead of 11, and closing waits until 177
    // instead of 45. The closing step must stay last, since pFloaty is gone after it.
    const struct {
        int dx;
        int nOpacity;
    } steps[] = {{21, 200}, {22, 100}, {44, 50}, {66, 0}, {176, 0}, {177, -1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.dx);
        EXPECT_EQ(step.nOpacity, OpacityAt(pFloaty, step.dx));
    }
}

TEST_F(RibbonFloatyTest, AnotherActivePopupClosesItUnlessAnElementIsInUse)
{
    CZaraRibbonFloaty* pFloaty = Show();
    CZaraPopupMenu::m_pActivePopupMenu = nullptr;
    CZaraBaseRibbonElement* pCopy = pFloaty->GetRibbonBar().GetPanel()->GetElement(0);
    // A pressed element keeps the floaty open and opaque even at 100 pixels, where the distance
    // alone would have closed it.
    pCopy->m_bIsPressed = TRUE;
    EXPECT_EQ(255, OpacityAt(pFloaty, 100));
    pCopy->m_bIsPressed = FALSE;
    // At distance 0 the fading would give 200, so it is the lost active state that closes the
    // floaty here.
    EXPECT_EQ(-1, OpacityAt(pFloaty, 0));
}

TEST_F(RibbonFloatyTest, ASecondFloatyClosesTheFirstAndScreenReadersNameIt)
{
    CZaraRibbonFloaty* pFirst = Show();
    const HWND hwndFirst = pFirst->GetSafeHwnd();
    CZaraRibbonFloaty* pSecond = Show();
    // Nothing pumps messages between the two calls of Show, so the first window must be destroyed
    // within the second call.
    EXPECT_FALSE(::IsWindow(hwndFirst));
    EXPECT_EQ(pSecond, CZaraRibbonFloaty::GetCurrent());
    VARIANT varSelf;
    varSelf.vt = VT_I4;
    varSelf.lVal = CHILDID_SELF;
    BSTR bstrName = nullptr;
    ASSERT_EQ(S_OK, pSecond->get_accName(varSelf, &bstrName));
    EXPECT_STREQ(L"RibbonMiniToolbar", bstrName);
    ::SysFreeString(bstrName);
    // Closing must also reset the current floaty, or GetCurrent would return a pointer to one that
    // is gone.
    pSecond->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
    EXPECT_EQ(nullptr, CZaraRibbonFloaty::GetCurrent());
}

TEST_F(RibbonFloatyTest, AClickInAContextMenuFloatyStartsTheFading)
{
    // Show is not used here, because the context menu mode is to be set before the window is
    // created.
    auto* pFloaty = new CZaraRibbonFloaty;
    pFloaty->SetContextMenuMode();
    CZaraRibbonPanelMenuBar::ElementArray arElements;
    arElements.Add(&m_button);
    pFloaty->GetRibbonBar().AddMenuElements(&m_frame.m_wndBar, arElements, TRUE);
    ASSERT_TRUE(pFloaty->Create(&m_frame, 100, 100, nullptr, FALSE, TRUE));
    m_windows.push_back(pFloaty->GetSafeHwnd());
    CZaraPopupMenu::m_pActivePopupMenu = pFloaty;
    pFloaty->GetWindowRect(m_rect);
    // With the cursor inside, the fading that the click starts begins at full opacity.
    g_ptFloatyCursor = m_rect.CenterPoint();
    CZaraRibbonPanelMenuBar& bar = pFloaty->GetRibbonBar();
    bar.OnClickElement(bar.GetPanel()->GetElement(0));
    EXPECT_FALSE(pFloaty->IsContextMenuMode());
    EXPECT_TRUE(::IsWindow(pFloaty->GetSafeHwnd()));  // it stays open
    // Windows applies an opacity to a layered window, so the style has to arrive together with the
    // fading.
    EXPECT_NE(0u, pFloaty->GetExStyle() & WS_EX_LAYERED);
    EXPECT_EQ(255, pFloaty->GetOpacity());
    // Messages are pumped before counting, so a posted command is seen too; the click must send
    // exactly one.
    RibbonHostFrame::Pump();
    const std::vector<HostMessage> commands = m_frame.Of(WM_COMMAND);
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ((WPARAM)ID_RT_SAVE, commands[0].wParam);
}

TEST_F(RibbonFloatyTest, AClosingSubMenuLeavesAFadingFloatyOpen)
{
    // The sub-item gives the button a popup of its own, which is the child closed below.
    m_button.AddSubItem(new CZaraRibbonButton(ID_RT_OPEN, L"Open"));
    for (BOOL bContextMenu : {FALSE, TRUE}) {
        SCOPED_TRACE(bContextMenu);
        auto* pFloaty = new CZaraRibbonFloaty;
        pFloaty->SetContextMenuMode(bContextMenu);
        CZaraRibbonPanelMenuBar::ElementArray arElements;
        arElements.Add(&m_button);
        pFloaty->GetRibbonBar().AddMenuElements(&m_frame.m_wndBar, arElements, TRUE);
        ASSERT_TRUE(pFloaty->Create(&m_frame, 100, 100, nullptr, FALSE, TRUE));
        const HWND hwndFloaty = pFloaty->GetSafeHwnd();
        m_windows.push_back(hwndFloaty);
        auto* pCopy = DYNAMIC_DOWNCAST(CZaraRibbonButton, pFloaty->GetRibbonBar().GetPanel()->GetElement(0));
        ASSERT_NE(nullptr, pCopy);
        pCopy->OnShowPopupMenu();
        CZaraPopupMenu* pChild = pCopy->GetPopupMenu();
        ASSERT_NE(nullptr, pChild);
        // Just outside the floaty, near enough for its fading to keep it.
        CZaraPopupMenu::m_pActivePopupMenu = pFloaty;
        CRect rectFloaty;
        pFloaty->GetWindowRect(rectFloaty);
        // Two pixels away lies in the first fading step, with opacity 200, so the distance gives
        // no reason to close.
        g_ptFloatyCursor = CPoint(rectFloaty.right + 2, rectFloaty.CenterPoint().y);
        pChild->SendMessage(WM_CLOSE);
        RibbonHostFrame::Pump();
        // A floaty in context menu mode closes along with its child, while a fading one stays.
        EXPECT_EQ(!bContextMenu, ::IsWindow(hwndFloaty));
    }
}

// With the floaty tooltips switched off a mini toolbar has no tooltip, at
// creation nor when the tooltips are rebuilt; one row of it keeps one.
TEST_F(RibbonFloatyTest, TheFloatyTooltipSwitchLeavesAMiniToolbarWithoutATooltip)
{
    // The second and third rows differ in the one-row flag alone, which brings the tooltip back
    // although the switch is off.
    const struct {
        BOOL bSwitch, bOneRow, bTooltip;
    } cases[] = {{TRUE, FALSE, TRUE}, {FALSE, FALSE, FALSE}, {FALSE, TRUE, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bSwitch << c.bOneRow);
        // The switch is global, so it is set for one pass of the loop and then restored for the
        // other tests.
        ScopedValue<BOOL> floatyTips(g_globalData.m_bFloatyTooltips, c.bSwitch);
        auto* pFloaty = new CZaraRibbonFloaty;
        CZaraRibbonPanelMenuBar::ElementArray arElements;
        arElements.Add(&m_button);
        CZaraRibbonPanelMenuBar& bar = pFloaty->GetRibbonBar();
        bar.AddMenuElements(&m_frame.m_wndBar, arElements, TRUE);
        // The flag has to be set before Create, because the first check looks at the tooltip made
        // at creation.
        bar.m_bOneRowMode = c.bOneRow;
        ASSERT_TRUE(pFloaty->Create(&m_frame, 100, 100, nullptr, FALSE, TRUE));
        m_windows.push_back(pFloaty->GetSafeHwnd());
        EXPECT_EQ(c.bTooltip, bar.GetToolTip() != nullptr);
        // The rebuild must reach the same answer as the creation: it may neither add a tooltip
        // that was switched off nor lose one that was there.
        bar.SendMessage(ZARA_UPDATETOOLTIPS, 0x200);
        EXPECT_EQ(c.bTooltip, bar.GetToolTip() != nullptr);
        RibbonHostFrame::CloseAll({pFloaty->GetSafeHwnd()});
    }
}
