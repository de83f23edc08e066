// The spin control's halves, pressed and hot states, its buddy edit and the
// state it hands to the look.
#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include "CZaraEdit.h"
#include "CZaraGlobalData.h"
#include "CZaraSpinButtonCtrl.h"
#include "CZaraVisualManager.h"
#include "CZaraVisualManagerVS2012.h"
#include "CZaraWnd.h"
#include "ControlsTestHost.h"
#include "DibCanvas.h"

#include <vector>

namespace {

// Paints nothing and records the state number of each draw call, so a test can compare the exact
// flags the spin hands over. The list is static because the manager is made from its runtime class
// and the test holds no object of it to ask.
class CSpinLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CSpinLook)
public:
    void OnDrawSpinButtons(CDC*, CRect, int nState, BOOL, CZaraSpinButtonCtrl*) override { s_states.push_back(nState); }
    static std::vector<int> s_states;
};
IMPLEMENT_DYNCREATE(CSpinLook, CZaraVisualManager)
std::vector<int> CSpinLook::s_states;

class SpinFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), L"spin host",
                                  WS_POPUP | WS_VISIBLE, 20, 20, 300, 200, nullptr, nullptr));
        // The spin is 16 wide and 24 high (116 - 100 and 34 - 10), so its halves meet at y = 12.
        // The y values in the tests below depend on this size.
        ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(100, 10, 116, 34), &host, 51));
        spin.SendMessage(UDM_SETRANGE32, 0, 100);
        spin.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    }
    void TearDown() override
    {
        spin.DestroyWindow();
        host.DestroyWindow();
        // Drops the temporary CWnd objects MFC made for bare handles. They normally go in idle
        // processing, which a test without a message loop doesn't reach.
        CWnd::DeleteTempMap();
    }
    // The message goes straight to the window, so no real mouse is involved. x = 8 is the middle
    // of the 16 pixel width, and y is in client coordinates.
    void Down(int y) { spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, y)); }
    void Up(int y) { spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(8, y)); }

    ControlsHostWnd host;
    CZaraSpinButtonCtrl spin;
};

TEST_F(SpinFixture, APressTakesTheHalfItFallsIn)
{
    struct Case {
        int y;
        BOOL bUp;
    };
    // Both ends of each half: rows 0 and 11 belong to the upper one, rows 12 and 23 to the lower
    // one.
    for (const Case& c : {Case{0, TRUE}, Case{11, TRUE}, Case{12, FALSE}, Case{23, FALSE}}) {
        SCOPED_TRACE(c.y);
        Down(c.y);
        EXPECT_EQ(c.bUp, spin.m_bPressedUp);
        EXPECT_EQ(!c.bUp, spin.m_bPressedDown);
        Up(c.y);
        EXPECT_FALSE(spin.m_bPressedUp || spin.m_bPressedDown);
    }
}

TEST_F(SpinFixture, ThePressedHalfFollowsADragAndLeavingKeepsIt)
{
    Down(5);
    ASSERT_TRUE(spin.m_bPressedUp);
    // A move with the button held from y = 5 to y = 20 crosses the middle at 12, so the press has
    // to change halves without a new button-down.
    spin.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 20));
    EXPECT_FALSE(spin.m_bPressedUp);
    EXPECT_TRUE(spin.m_bPressedDown);
    EXPECT_TRUE(spin.m_bHotDown);
    // Leaving clears the hot flags and the tracking flag, but the button is still held, so the
    // pressed half has to survive.
    spin.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(spin.m_bHotUp || spin.m_bHotDown);
    EXPECT_TRUE(spin.m_bPressedDown);
    EXPECT_FALSE(spin.m_bTrackingMouse);
    Up(20);
}

TEST_F(SpinFixture, OnlyALibraryEditBuddyLearnsItHasASpin)
{
    CZaraEdit edit;
    ASSERT_TRUE(edit.CreateEx(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 100, 34), &host, 52));
    CRect rectBefore;
    edit.GetClientRect(rectBefore);
    spin.SendMessage(UDM_SETBUDDY, (WPARAM)edit.GetSafeHwnd());
    CClientDC dc(&spin);
    // The erase is sent by hand, since no messages are pumped here. The checks come after both the
    // buddy message and this one.
    spin.SendMessage(WM_ERASEBKGND, (WPARAM)dc.GetSafeHdc());
    EXPECT_TRUE(edit.m_bSpinBuddy);
    CRect rectAfter;
    edit.GetClientRect(rectAfter);
    // Compared with the width taken before the buddy was set, so the border's own size doesn't
    // matter: the edit gives up exactly 2 pixels.
    EXPECT_EQ(rectBefore.Width() - 2, rectAfter.Width());

    CEdit plain;
    ASSERT_TRUE(plain.CreateEx(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 40, 100, 64), &host, 53));
    plain.GetClientRect(rectBefore);
    // The same two messages with an ordinary MFC edit as buddy; its client area must come out
    // unchanged.
    spin.SendMessage(UDM_SETBUDDY, (WPARAM)plain.GetSafeHwnd());
    spin.SendMessage(WM_ERASEBKGND, (WPARAM)dc.GetSafeHdc());
    plain.GetClientRect(rectAfter);
    EXPECT_EQ(rectBefore, rectAfter);
    plain.DestroyWindow();
    edit.DestroyWindow();
}

TEST_F(SpinFixture, ADisabledSpinPassesTheDisabledBitWithItsFlags)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CSpinLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    // The list is static and would otherwise still hold states from earlier draws.
    CSpinLook::s_states.clear();
    spin.EnableWindow(FALSE);  // cancels the mode, clearing the flags
    spin.m_bPressedUp = TRUE;
    spin.m_bHotDown = TRUE;
    CClientDC dc(&spin);
    // Paints synchronously into the given DC, so each of the two sends adds one entry to the list.
    spin.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
    spin.EnableWindow(TRUE);
    spin.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
    CZaraVisualManager::SetDefaultManager(nullptr);
    // Disabled gives 0x19 and enabled 0x09. The two differ in 0x10 alone, which also shows that
    // enabling the window leaves the two flags set by hand in place.
    EXPECT_EQ(std::vector<int>({0x10 | 0x1 | 0x8, 0x1 | 0x8}), CSpinLook::s_states);
}

// A spin that its dialog switched into the library's look has no style of its
// own in the VS2012 look: a hot button is filled as a highlighted area, a
// disabled one with the bar face rather than the control face.
TEST_F(SpinFixture, TheFlatLookDrawsASwitchedSpinWithoutAStyleOfItsOwn)
{
    const int nThemeSaved = CZaraVisualManagerVS2012::GetTheme();
    CZaraVisualManagerVS2012::SetTheme(CZaraVisualManagerVS2012::ThemeLight);
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManagerVS2012));
    // The theme is static too, so both it and the default look are put back when the test ends,
    // even if an assertion returns early.
    const ScopedRestore restoreLook([nThemeSaved] {
        CZaraVisualManager::SetDefaultManager(nullptr);
        CZaraVisualManagerVS2012::SetTheme(nThemeSaved);
    });
    auto* pLook = DYNAMIC_DOWNCAST(CZaraVisualManagerVS2012, CZaraVisualManager::GetInstance());
    ASSERT_NE(nullptr, pLook);
    // If these colours were equal, the pixel checks below could not tell one fill from the other.
    ASSERT_NE(pLook->m_clrHighlight, pLook->m_clrAccentSoft);
    ASSERT_NE(g_globalData.m_clrBarFace, pLook->m_clrControlFace);

    struct Case {
        const char* pszName;
        BOOL bEnabled;
        CPoint pt;
        COLORREF clrExpected;
    };
    // Both points lie 3 pixels in from the left, off the edge and off the middle: y = 3 is in the
    // upper half, y = 20 in the lower.
    const Case cases[] = {
        {"hot upper button", TRUE, CPoint(3, 3), pLook->m_clrHighlight},
        {"disabled lower button", FALSE, CPoint(3, 20), g_globalData.m_clrBarFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        spin.EnableWindow(c.bEnabled);
        // Set after EnableWindow, because disabling the spin clears its flags.
        spin.m_bHotUp = c.bEnabled;
        // As large as the spin, on a backdrop that neither expected colour is likely to equal, so
        // an unpainted pixel fails the check.
        DibCanvas canvas(16, 24, RGB(1, 2, 3));
        spin.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
        EXPECT_EQ(c.clrExpected, canvas.Pixel(c.pt.x, c.pt.y));
    }
    spin.EnableWindow(TRUE);
}

}  // namespace
