// The menu button: the command it keeps and announces, split mode, the
// keys that open it, the pressed look while open and its arrow glyph.
#include <gtest/gtest.h>

#include "CZaraMenuButton.h"
#include "CZaraPopupMenu.h"
#include "ControlsTestHost.h"
#include "DibCanvas.h"
#include "MenuGlyphSet.h"
#include "ScopedRestore.h"
#include "CZaraGlobalData.h"

namespace {

// Clicks, keys and paint calls go to a real menu button on a host window, while Track stands in
// for the menu tracking and answers at once, so nothing waits for a user. A test sets s_nAnswer as
// the command to be chosen, acts on the button, then reads what Track recorded and which ids
// reached host.clicks. The records are static because the hook is a plain function pointer without
// an object. The last two tests leave the hook aside and compare drawn pixels with an expected
// picture.
class MenuButtonTest : public ControlsHostFixture {
protected:
    void SetUp() override
    {
        ControlsHostFixture::SetUp();
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, 42, L"Answer");
        // The button gets the bare handle and the CMenu keeps the menu, so the menu has to outlive
        // the button: TearDown destroys the button first.
        button.m_hPopupMenu = menu.GetSafeHmenu();
        ASSERT_TRUE(button.Create(L"Pick", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 40), &host, 70));
        s_nAnswer = 0;
        s_nTracks = 0;
        s_pButton = &button;
        CZaraMenuButton::s_pfnTrackMenu = &Track;
        // Emptied last, so that a command sent while the button was being created does not count
        // as a click.
        host.clicks.clear();
    }
    void TearDown() override
    {
        // The hook is shared by the whole process; left in place it would send later menu buttons
        // to Track, which reads s_pButton.
        CZaraMenuButton::s_pfnTrackMenu = nullptr;
        button.DestroyWindow();
        menu.DestroyMenu();
        ControlsHostFixture::TearDown();
    }
    // The return value plays the command picked from the menu, 0 for none. The pressed and open
    // marks are read here, as both are gone again when Click returns.
    static UINT Track(HMENU, int x, int y, CWnd*)
    {
        ++s_nTracks;
        s_bPressedWhileOpen = s_pButton->IsPressed() && s_pButton->IsMenuOpen();
        s_pt = CPoint(x, y);
        return s_nAnswer;
    }
    // The x is in the button's own coordinates, 0 to 99: 20 hits the caption and 95 the arrow part
    // in split mode.
    void Click(int x)
    {
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 10));
        button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, 10));
        Pump();
    }

    static UINT s_nAnswer;
    static int s_nTracks;
    // SetUp does not reset this one or s_pt, so they mean something only after a click that
    // reached Track.
    static BOOL s_bPressedWhileOpen;
    static CPoint s_pt;
    static CZaraMenuButton* s_pButton;
    CMenu menu;
    CZaraMenuButton button;
};
UINT MenuButtonTest::s_nAnswer = 0;
int MenuButtonTest::s_nTracks = 0;
BOOL MenuButtonTest::s_bPressedWhileOpen = FALSE;
CPoint MenuButtonTest::s_pt;
CZaraMenuButton* MenuButtonTest::s_pButton = nullptr;

TEST_F(MenuButtonTest, AChosenCommandIsKeptAndAnnounced)
{
    s_nAnswer = 42;
    Click(20);
    EXPECT_EQ(1, s_nTracks);
    EXPECT_EQ(42u, button.m_nChosenCommand);
    EXPECT_EQ(std::vector<int>({70}), host.clicks) << "WM_COMMAND with the button's id";
    CRect rect;
    button.GetWindowRect(rect);
    EXPECT_EQ(CPoint(rect.left, rect.bottom), s_pt) << "below the button";
    EXPECT_FALSE(button.IsMenuOpen());

    s_nAnswer = 0;
    Click(20);
    EXPECT_EQ(0u, button.m_nChosenCommand) << "nothing chosen";
    // The list was not emptied in between: the one entry is still that of the first click.
    EXPECT_EQ(1u, host.clicks.size()) << "and nothing sent";

    button.m_bMenuToRight = TRUE;
    Click(20);
    EXPECT_EQ(CPoint(rect.right, rect.top), s_pt) << "to the right";
}

TEST_F(MenuButtonTest, SplitModeOpensTheMenuOnlyFromTheArrow)
{
    button.m_bDefaultClick = TRUE;
    s_nAnswer = 42;
    Click(95);
    EXPECT_EQ(1, s_nTracks);
    EXPECT_EQ(42u, button.m_nChosenCommand);
    host.clicks.clear();
    Click(20);
    EXPECT_EQ(1, s_nTracks) << "the caption part is a plain button";
    // The 42 from the arrow click must not survive a plain click, or the owner would take it for a
    // new choice.
    EXPECT_EQ(0u, button.m_nChosenCommand);
    EXPECT_EQ(std::vector<int>({70}), host.clicks) << "its ordinary click";
}

TEST_F(MenuButtonTest, SpaceDownAndEnterOpenTheMenu)
{
    button.SendMessage(WM_KEYDOWN, VK_SPACE);
    button.SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(2, s_nTracks);
    // Enter is offered through PreTranslateMessage, and TRUE says that the button has used the key
    // up.
    MSG msg = {button.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(button.PreTranslateMessage(&msg));
    EXPECT_EQ(3, s_nTracks);
    CZaraPopupMenu* pWas = CZaraPopupMenu::m_pActivePopupMenu;
    // The false pointer must never be followed, so it stays in place for this single call.
    CZaraPopupMenu::m_pActivePopupMenu = reinterpret_cast<CZaraPopupMenu*>(&button);  // any non-null
    button.PreTranslateMessage(&msg);
    CZaraPopupMenu::m_pActivePopupMenu = pWas;
    EXPECT_EQ(3, s_nTracks) << "not while a library popup menu is active";
    // With this code a dialog leaves the arrow keys to the button instead of moving the focus.
    EXPECT_EQ(DLGC_WANTARROWS, button.SendMessage(WM_GETDLGCODE));
}

TEST_F(MenuButtonTest, StayPressedKeepsTheButtonDownWhileOpen)
{
    Click(20);
    EXPECT_FALSE(s_bPressedWhileOpen);
    button.m_bStayPressed = TRUE;
    Click(20);
    EXPECT_TRUE(s_bPressedWhileOpen);
    EXPECT_FALSE(button.IsPressed()) << "released after the menu";
    button.m_hPopupMenu = nullptr;
    Click(20);
    EXPECT_EQ(2, s_nTracks) << "no menu, nothing opens";
}

// The arrow is text on the button: dark text gives a dark arrow, light text
// a light one; a disabled button's is grey.
TEST_F(MenuButtonTest, TheArrowIsDrawnInTheButtonsTextColour)
{
    const CSize size = MenuGlyphSet::GetSize();
    const CRect rect(0, 0, size.cx + 8, size.cy + 8);
    // Fixed to black for this test, so that the expected glyphs do not depend on the desktop's
    // colours.
    ScopedValue<COLORREF> btnText(g_globalData.m_clrBtnText, RGB(0, 0, 0));
    const COLORREF kFace = RGB(40, 160, 90);
    const struct {
        const char* pszCase;
        UINT uiState;
        BOOL bVisualManagerStyle;
        // Counts only with the look's style on: the second case has a light caption colour but the
        // style off, and still expects the black arrow.
        COLORREF clrCaption;
        int nGlyphState;
    } cases[] = {
        {"disabled", ODS_DISABLED, FALSE, (COLORREF)-1, MenuGlyphSet::StateGray},
        {"black button text", 0, FALSE, RGB(250, 250, 250), MenuGlyphSet::StateBlack},
        {"no caption colour of its own", 0, TRUE, (COLORREF)-1, MenuGlyphSet::StateBlack},
        {"a light caption colour", 0, TRUE, RGB(250, 250, 250), MenuGlyphSet::StateWhite},
        {"a dark caption colour", 0, TRUE, RGB(20, 20, 60), MenuGlyphSet::StateBlack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        button.m_bVisualManagerStyle = c.bVisualManagerStyle;
        button.m_clrCaption = c.clrCaption;
        // A green face that every glyph colour shows on.
        DibCanvas drawn(rect.Width(), rect.Height(), kFace);
        button.OnDrawMenuArrow(&drawn.DC(), rect, c.uiState);
        DibCanvas expected(rect.Width(), rect.Height(), kFace);
        MenuGlyphSet::Draw(&expected.DC(), MenuGlyphSet::IdArrowDownLarge, rect, c.nGlyphState);
        // Two empty pictures would match as well, so something must have been drawn first.
        EXPECT_GT(drawn.CountNot(kFace), 0);
        int nDiffering = 0;
        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < rect.Width(); ++x)
                nDiffering += expected.Pixel(x, y) != drawn.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(0, nDiffering) << "pixels unlike the glyph in state " << c.nGlyphState;
    }
    CRect rectWindow;
    button.GetWindowRect(rectWindow);
    // TRUE only works out the size; the call with FALSE resizes the window, which must then
    // measure the same.
    const CSize sizeFit = button.SizeToContent(TRUE);
    button.SizeToContent(FALSE);
    button.GetWindowRect(rectWindow);
    EXPECT_EQ(sizeFit, rectWindow.Size());
}

// A split button that does not use the Windows theme draws its separator
// moved by the pressed offset, pressed or not.
TEST_F(MenuButtonTest, ASplitButtonsSeparatorIsMovedByThePressedOffsetWithoutTheTheme)
{
    button.m_bDefaultClick = TRUE;
    button.m_bNoThemeBorder = TRUE;
    button.m_bVisualManagerStyle = FALSE;
    button.m_bOnGlass = FALSE;
    const CRect rect(0, 0, 100, 30);
    const int xArrow = rect.right - CZaraMenuButton::ArrowPartWidth();
    for (const BOOL bPressed : {FALSE, TRUE}) {
        SCOPED_TRACE(bPressed);
        button.m_bPressed = bPressed;
        DibCanvas drawn(rect.Width(), rect.Height());
        button.OnDrawText(&drawn.DC(), rect, 0);

        // The same without a separator, and the separator where it belongs.
        DibCanvas expected(rect.Width(), rect.Height());
        // Turning split mode off for one call gives the same caption in the same pressed state but
        // no separator, which is then added by hand.
        button.m_bDefaultClick = FALSE;
        button.OnDrawText(&expected.DC(), rect, 0);
        button.m_bDefaultClick = TRUE;
        // Two pixels wide and two short of the top and bottom: 2 to 28 in the 30 pixel high
        // button, before the offset.
        CRect rectSeparator(xArrow, rect.top + 2, xArrow + 2, rect.bottom - 2);
        rectSeparator.OffsetRect(button.m_szPressShift);
        expected.DC().Draw3dRect(rectSeparator, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));

        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < rect.Width(); ++x)
                ASSERT_EQ(expected.Pixel(x, y), drawn.Pixel(x, y)) << x << "," << y;
    }
    button.m_bPressed = FALSE;
}

}  // namespace
