// The toolbar under the mouse: press and release, check boxes, hot
// tracking, the status prompt and the update pass through a real frame.

#include "ToolbarTestSupport.h"
#include "ZaraToolbarKeyState.h"
#include "ScopedRestore.h"
#include "CZaraUserToolsManager.h"

#include "CZaraGlobalData.h"
#include "CZaraToolbarDropTarget.h"
#include "CZaraToolbarMenuButtonsButton.h"
#include "COldToolCmdUI.h"

#include <afxole.h>
#include <afxpriv.h>

#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace toolbar_interaction_test_unit {

namespace {

// Handles About at the level of the application, as programs do.
class CInteractionTestApp : public CWinApp {
public:
    CInteractionTestApp() : CWinApp(L"ui_toolbars_tests") {}
    afx_msg void OnAbout() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CInteractionTestApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAbout)
END_MESSAGE_MAP()

CInteractionTestApp s_app;

// A frame that handles 10 and 11 and Exit (12 has no handler), renames 13
// in its update handler and records the commands and prompts it gets.
class CCommandFrame : public TestFrame {
public:
    afx_msg void OnCommandRange(UINT /*uiID*/) {}
    afx_msg void OnExit() {}
    afx_msg void OnUpdateRenamed(CCmdUI* pCmdUI) { pCmdUI->SetText(m_strNewText); }

    std::vector<UINT> m_commands;
    std::vector<WPARAM> m_prompts;
    CString m_strNewText;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            m_commands.push_back(LOWORD(wParam));
        else if (message == WM_SETMESSAGESTRING)
            m_prompts.push_back(wParam);
        return TestFrame::WindowProc(message, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandFrame, TestFrame)
ON_COMMAND_RANGE(10, 11, OnCommandRange)
ON_COMMAND(ID_APP_EXIT, OnExit)
ON_UPDATE_COMMAND_UI(13, OnUpdateRenamed)
END_MESSAGE_MAP()

class CLayoutCountingBar : public CTestToolBar {
public:
    void AdjustLayout() override
    {
        ++m_nLayouts;
        CTestToolBar::AdjustLayout();
    }
    int m_nLayouts = 0;
};

class InteractionTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        ASSERT_TRUE(m_bar.CreateIn(&m_frame));
        m_bar.Fill("bbb");
        m_bar.LayOut(300, m_bar.GetRowHeight());
    }
    void TearDown() override
    {
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        ToolbarTest::TearDown();
    }
    void Mouse(UINT message, CPoint pt) { m_bar.SendMessage(message, 0, MAKELPARAM(pt.x, pt.y)); }
    CPoint Centre(int iButton) const { return m_bar.GetButton(iButton)->m_rect.CenterPoint(); }
    // A point of the bar outside every button.
    CPoint Empty() const { return CPoint(m_bar.GetButton(2)->m_rect.right + 20, Centre(2).y); }
    void Click(int iButton)
    {
        Mouse(WM_LBUTTONDOWN, Centre(iButton));
        Mouse(WM_LBUTTONUP, Centre(iButton));
    }

    CCommandFrame m_frame;
    CLayoutCountingBar m_bar;
};

}  // namespace

TEST_F(InteractionTest, ReleaseOverThePressedButtonSendsOneCommand)
{
    Mouse(WM_LBUTTONDOWN, Centre(0));
    EXPECT_EQ(0, m_bar.GetCapturedIndex());
    EXPECT_TRUE(m_bar.GetButton(0)->m_nStyle & TBBS_PRESSED);
    EXPECT_TRUE(m_frame.m_commands.empty());

    Mouse(WM_LBUTTONUP, Centre(0));
    EXPECT_EQ(std::vector<UINT>{10}, m_frame.m_commands);
    EXPECT_EQ(-1, m_bar.GetCapturedIndex());
    EXPECT_FALSE(m_bar.GetButton(0)->m_nStyle & TBBS_PRESSED);
}

// Taking a separator out or putting one in before a group keeps the hot,
// highlighted and pressed marks on the buttons they were on.
TEST_F(InteractionTest, MovingAGroupKeepsTheMarksOnTheirButtons)
{
    struct Case {
        const char* pszWhat;
        const char* pszLayout;
        int iMoved;  // also the button marked
        int nDelta;
        const char* pszAfter;
    };
    const Case kCases[] = {
        {"separator taken out", "b|bb", 2, -10, "10 11 12"},
        {"separator put in", "bbb", 1, 10, "10 | 11 12"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        m_bar.Fill(c.pszLayout);
        m_bar.LayOut(300, m_bar.GetRowHeight());
        CZaraToolbarButton* pMarked = m_bar.GetButton(c.iMoved);
        Mouse(WM_MOUSEMOVE, Centre(c.iMoved));
        Mouse(WM_LBUTTONDOWN, Centre(c.iMoved));
        ASSERT_EQ(c.iMoved, m_bar.GetHot());
        ASSERT_EQ(c.iMoved, m_bar.GetHighlightedIndex());
        ASSERT_EQ(c.iMoved, m_bar.GetCapturedIndex());

        m_bar.MoveButtonGroup(pMarked, CPoint(20, 0), CPoint(20 + c.nDelta, 0));
        EXPECT_EQ(c.pszAfter, Describe(m_bar));
        EXPECT_EQ(pMarked, m_bar.GetButton(m_bar.GetHot()));
        EXPECT_EQ(pMarked, m_bar.GetHighlightedButton());
        EXPECT_EQ(pMarked, m_bar.GetButton(m_bar.GetCapturedIndex()));
        m_bar.SendMessage(WM_CANCELMODE);
    }
}

// A button removed between two separators takes one of them along; the
// marks on the buttons after them stay on their buttons.
TEST_F(InteractionTest, RemovingAButtonBetweenSeparatorsKeepsTheMarksOnTheirButtons)
{
    m_bar.Fill("b|b|bb");
    m_bar.LayOut(300, m_bar.GetRowHeight());
    CZaraToolbarButton* pMarked = m_bar.GetButton(5);
    Mouse(WM_MOUSEMOVE, Centre(5));
    ASSERT_EQ(5, m_bar.GetHot());
    ASSERT_EQ(5, m_bar.GetHighlightedIndex());

    ASSERT_TRUE(m_bar.RemoveButton(2));
    EXPECT_EQ("10 | 12 13", Describe(m_bar));
    EXPECT_EQ(pMarked, m_bar.GetButton(m_bar.GetHot()));
    EXPECT_EQ(pMarked, m_bar.GetHighlightedButton());
}

TEST_F(InteractionTest, DoubleClickIsASecondPress)
{
    // The window class reports the second press of a double click as
    // WM_LBUTTONDBLCLK: the button is pressed again and its release sends
    // the command a second time.
    struct Case {
        int iButton;
        std::vector<UINT> commands;
    };
    for (const Case& c : {Case{0, {10, 10}}, Case{1, {11, 11}}}) {
        m_frame.m_commands.clear();
        Mouse(WM_LBUTTONDOWN, Centre(c.iButton));
        Mouse(WM_LBUTTONUP, Centre(c.iButton));
        Mouse(WM_LBUTTONDBLCLK, Centre(c.iButton));
        EXPECT_EQ(c.iButton, m_bar.GetCapturedIndex());
        Mouse(WM_LBUTTONUP, Centre(c.iButton));
        EXPECT_EQ(c.commands, m_frame.m_commands) << c.iButton;
        EXPECT_EQ(-1, m_bar.GetCapturedIndex());
    }
}

TEST_F(InteractionTest, ContextHelpOfSystemCommandsNamesTheirHelpTopic)
{
    // A system command's topic is 0x1EF00 plus its index; the MDI child's
    // buttons carry theirs apart from the button id.
    m_bar.InsertButton(new CZaraToolbarButton(SC_MAXIMIZE, -1, L"Max"));
    m_bar.InsertButton(new CZaraToolbarMenuButtonsButton(SC_CLOSE));
    m_bar.InsertButton(new CZaraToolbarMenuButtonsButton(SC_MINIMIZE));
    m_bar.LayOut(600, m_bar.GetRowHeight());
    struct Case {
        int iButton;
        LRESULT lTopic;
    };
    for (const Case& c : {Case{3, 0x1EF03}, Case{4, 0x1EF06}, Case{5, 0x1EF02}}) {
        ASSERT_FALSE(m_bar.GetButton(c.iButton)->m_rect.IsRectEmpty()) << c.iButton;
        const CPoint pt = Centre(c.iButton);
        EXPECT_EQ(c.lTopic, m_bar.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(pt.x, pt.y))) << c.iButton;
    }
    const CPoint ptEmpty(m_bar.GetButton(5)->m_rect.right + 20, Centre(5).y);
    EXPECT_EQ(-1, m_bar.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(ptEmpty.x, ptEmpty.y)));
}

TEST_F(InteractionTest, ReleasedOffTheButtonNothingIsSentAndThePressEnds)
{
    for (const CPoint ptRelease : {Centre(1), Empty()}) {
        Mouse(WM_LBUTTONDOWN, Centre(0));
        Mouse(WM_MOUSEMOVE, ptRelease);
        EXPECT_FALSE(m_bar.GetButton(0)->m_nStyle & TBBS_PRESSED) << "off the button it shows unpressed";
        Mouse(WM_MOUSEMOVE, Centre(0));
        EXPECT_TRUE(m_bar.GetButton(0)->m_nStyle & TBBS_PRESSED) << "and pressed again when back";
        Mouse(WM_MOUSEMOVE, ptRelease);
        Mouse(WM_LBUTTONUP, ptRelease);
        EXPECT_TRUE(m_frame.m_commands.empty());
        EXPECT_EQ(-1, m_bar.GetCapturedIndex());
        EXPECT_FALSE(m_bar.GetButton(0)->m_nStyle & TBBS_PRESSED);
        EXPECT_NE(m_bar.GetSafeHwnd(), ::GetCapture());
    }
}

// The window that held the capture before a press may have no window
// object of its own: the object made for it lasts only until the next idle
// pass, which can run while the button is held. The capture still goes
// back to that window when the press ends.
TEST_F(InteractionTest, ThePressHandsTheCaptureBackToAWindowWithoutAnObjectAfterAnIdlePass)
{
    const HWND hwndHolder = ::CreateWindowExW(0, L"STATIC", L"holder", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                              ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, hwndHolder);
    ASSERT_EQ(nullptr, CWnd::FromHandlePermanent(hwndHolder));
    ::SetCapture(hwndHolder);
    Mouse(WM_LBUTTONDOWN, Centre(0));
    ASSERT_EQ(m_bar.GetSafeHwnd(), ::GetCapture());
    // Idle processing with the button down frees the objects of windows the
    // library holds no object for.
    AfxGetApp()->OnIdle(0);
    AfxGetApp()->OnIdle(1);
    Mouse(WM_LBUTTONUP, Centre(0));
    EXPECT_EQ(std::vector<UINT>{10}, m_frame.m_commands);
    EXPECT_EQ(hwndHolder, ::GetCapture());
    ::ReleaseCapture();
    ::DestroyWindow(hwndHolder);
}

TEST_F(InteractionTest, ACommandWithoutHandlerIsGreyedAndNotPressed)
{
    Mouse(WM_LBUTTONDOWN, Centre(2));
    EXPECT_EQ(-1, m_bar.GetCapturedIndex());
    EXPECT_TRUE(m_bar.GetButton(2)->m_nStyle & TBBS_DISABLED);
    EXPECT_FALSE(m_bar.GetButton(2)->m_nStyle & TBBS_PRESSED);
    Mouse(WM_LBUTTONUP, Centre(2));
    EXPECT_TRUE(m_frame.m_commands.empty());
}

TEST_F(InteractionTest, CheckBoxesToggleOnRelease)
{
    struct Case {
        UINT nBefore;
        UINT nAfter;
    };
    const Case kCases[] = {
        {0, TBBS_CHECKED},
        {TBBS_CHECKED, 0},
        {TBBS_INDETERMINATE, TBBS_CHECKED},
    };
    for (const Case& c : kCases) {
        m_bar.SetButtonStyle(1, TBBS_CHECKBOX | c.nBefore);
        Click(1);
        EXPECT_EQ(TBBS_CHECKBOX | c.nAfter, m_bar.GetButtonStyle(1)) << std::hex << c.nBefore;
    }
    EXPECT_EQ(3u, m_frame.m_commands.size());
}

TEST_F(InteractionTest, ARepeatedMousePositionDoesNothing)
{
    const CPoint pt = Centre(0);
    Mouse(WM_MOUSEMOVE, pt);
    EXPECT_EQ(0, m_bar.GetHighlightedIndex());

    // The first button goes, so that the second now lies under the mouse;
    // the same position again changes nothing, a real move does.
    m_bar.RemoveButton(0);
    m_bar.RecalcButtonLocations();
    ASSERT_EQ(-1, m_bar.GetHighlightedIndex());
    ASSERT_EQ(0, m_bar.HitTest(pt));
    Mouse(WM_MOUSEMOVE, pt);
    EXPECT_EQ(-1, m_bar.GetHighlightedIndex());
    Mouse(WM_MOUSEMOVE, pt + CPoint(1, 0));
    EXPECT_EQ(0, m_bar.GetHighlightedIndex());
}

TEST_F(InteractionTest, PromptsOfCommandsAsStringIds)
{
    struct Case {
        UINT uiCmd;
        WPARAM wPrompt;
    };
    const Case kCases[] = {
        {0, 0xE001}, {static_cast<UINT>(-1), 0xE001}, {0xF060, 0xEF06}, {0xFF01, 0xEF1F}, {0xE140, 0xE140}, {42, 42},
    };
    for (const Case& c : kCases) {
        m_frame.m_prompts.clear();
        m_bar.ShowCommandMessageString(c.uiCmd);
        EXPECT_EQ(std::vector<WPARAM>{c.wPrompt}, m_frame.m_prompts) << std::hex << c.uiCmd;
    }
}

SHORT WINAPI AltDown(int vKey)
{
    return vKey == VK_MENU ? static_cast<SHORT>(0x8000) : 0;
}

SHORT WINAPI NoKeyDown(int /*vKey*/)
{
    return 0;
}

// A locked bar, or one whose customising is off, is clicked as usual
// while the customisation sheet is open, and an Alt press on it leaves
// no Alt+drag running.
TEST_F(InteractionTest, LockedOrUncustomisableBarsTakeOrdinaryPresses)
{
    struct Case {
        const char* pszName;
        BOOL bCustomize;
        BOOL bAlt;
        BOOL bLocked;
        BOOL bDisable;
    };
    const Case kCases[] = {
        {"customise mode, locked", TRUE, FALSE, TRUE, FALSE},
        {"customise mode, customising off", TRUE, FALSE, FALSE, TRUE},
        {"alt, locked", FALSE, TRUE, TRUE, FALSE},
        {"alt, customising off", FALSE, TRUE, FALSE, TRUE},
    };
    for (const Case& c : kCases) {
        const zara::ToolbarKeyStateFn pfnOld = zara::SetToolbarAsyncKeyStateFn(c.bAlt ? AltDown : NoKeyDown);
        auto putBack = [&] {
            zara::SetToolbarAsyncKeyStateFn(pfnOld);
            CZaraToolBar::SetCustomizeMode(FALSE);
            CZaraToolBar::m_bAltCustomization = FALSE;
            CZaraToolBar::m_bAltCustomizing = FALSE;
            CZaraToolBar::m_pSelToolbar = nullptr;
            m_bar.m_bLocked = FALSE;
            m_bar.DisableCustomize(FALSE);
        };
        ScopedRestore<decltype(putBack)> guard(putBack);
        CZaraToolBar::m_bAltCustomization = TRUE;
        m_bar.m_bLocked = c.bLocked;
        m_bar.DisableCustomize(c.bDisable);
        CZaraToolBar::SetCustomizeMode(c.bCustomize);
        m_frame.m_commands.clear();
        Click(1);
        EXPECT_EQ(std::vector<UINT>{11}, m_frame.m_commands) << c.pszName;
        EXPECT_FALSE(CZaraToolBar::m_bAltCustomizing) << c.pszName;
        // A customise-mode press makes the bar the selecting one; an Alt
        // press leaves no selection behind.
        EXPECT_EQ(c.bCustomize ? &m_bar : nullptr, CZaraToolBar::m_pSelToolbar) << c.pszName;
        if (c.bAlt)
            EXPECT_EQ(-1, m_bar.GetSelectedIndex()) << c.pszName;
        EXPECT_EQ(nullptr, ::GetCapture()) << c.pszName;
    }
}

TEST(ToolbarCommands, SystemCommands)
{
    struct Case {
        UINT uiCmd;
        bool bSystem;
    };
    const Case kCases[] = {
        {0xE110, true},  {0xE11F, true},   {0xE21F, true},  {0xE120, false},     {0xE210, true},
        {0xF060, true},  {0xF1F0, false},  {0xFF00, true},  {0x80000000, false}, {0xFFFFFFFF, false},
        {100, false},    {0xE140, false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.bSystem, CZaraToolBar::IsSystemCommand(c.uiCmd) != FALSE) << std::hex << c.uiCmd;
}

// Separators have id 0: asking for the buttons of command 0 finds none.
TEST_F(InteractionTest, CommandButtonsOfIdZeroAreNone)
{
    m_bar.Fill("b|b|b");
    CObList buttons;
    buttons.AddTail(m_bar.GetButton(0));
    EXPECT_EQ(0, CZaraToolBar::GetCommandButtons(0, buttons));
    EXPECT_TRUE(buttons.IsEmpty());
    EXPECT_EQ(1, CZaraToolBar::GetCommandButtons(11, buttons));
}

TEST(ToolbarCommands, TheUserToolsPlaceholderIsASystemCommandWhileAManagerExists)
{
    EXPECT_FALSE(CZaraToolBar::IsSystemCommand(33000));
    {
        CZaraUserToolsManager manager(33000, 33001, 33002);
        EXPECT_TRUE(CZaraToolBar::IsSystemCommand(33000));
        EXPECT_FALSE(CZaraToolBar::IsSystemCommand(33001));
    }
    EXPECT_FALSE(CZaraToolBar::IsSystemCommand(33000));
}

// A user tool's command has no handler; from its button on, the pass
// greys nothing for want of one.
TEST_F(InteractionTest, IdlePassGreysNothingAfterAUserToolsButton)
{
    CZaraUserToolsManager manager(33000, 33001, 33002);
    m_bar.RemoveAllButtons();
    m_bar.InsertButton(new CZaraToolbarButton(12, 0, L"Before"));
    m_bar.InsertButton(new CZaraToolbarButton(33001, 1, L"Tool"));
    m_bar.InsertButton(new CZaraToolbarButton(14, 2, L"After"));
    m_bar.OnUpdateCmdUI(&m_frame, TRUE);
    EXPECT_TRUE(m_bar.GetButtonStyle(0) & TBBS_DISABLED);
    EXPECT_FALSE(m_bar.GetButtonStyle(1) & TBBS_DISABLED);
    EXPECT_FALSE(m_bar.GetButtonStyle(2) & TBBS_DISABLED);
}

TEST_F(InteractionTest, IdlePassGreysCommandsWithoutHandlers)
{
    m_bar.RemoveAllButtons();
    m_bar.InsertButton(new CZaraToolbarButton(10, 0, L"Handled"));
    m_bar.InsertButton(new CZaraToolbarButton(12, 1, L"Unhandled"));
    m_bar.InsertButton(new CZaraToolbarButton(ID_APP_EXIT, 2, L"Exit"));
    m_bar.InsertButton(new CZaraToolbarButton(ID_APP_ABOUT, 3, L"About"));
    for (int i = 0; i < m_bar.GetCount(); ++i)
        m_bar.SetButtonStyle(i, i == 0 ? TBBS_DISABLED : 0);

    m_bar.OnUpdateCmdUI(&m_frame, TRUE);
    EXPECT_FALSE(m_bar.GetButtonStyle(0) & TBBS_DISABLED);
    EXPECT_TRUE(m_bar.GetButtonStyle(1) & TBBS_DISABLED);
    EXPECT_FALSE(m_bar.GetButtonStyle(2) & TBBS_DISABLED) << "the frame's handler";
    EXPECT_FALSE(m_bar.GetButtonStyle(3) & TBBS_DISABLED) << "the application's handler";

    // Without disabling, a command without a handler stays as it is.
    m_bar.SetButtonStyle(1, 0);
    m_bar.OnUpdateCmdUI(&m_frame, FALSE);
    EXPECT_FALSE(m_bar.GetButtonStyle(1) & TBBS_DISABLED);
}

TEST_F(InteractionTest, SetTextOfTheUpdatePassComparesTheCaptionBeforeTheTab)
{
    m_bar.RemoveAllButtons();
    m_bar.InsertButton(new CZaraToolbarButton(13, 0, L"Text"));
    m_bar.m_nLayouts = 0;

    m_frame.m_strNewText = L"Text\tCtrl+X";
    m_bar.OnUpdateCmdUI(&m_frame, TRUE);
    EXPECT_EQ(CString(L"Text"), m_bar.GetButton(0)->m_strText);
    EXPECT_EQ(0, m_bar.m_nLayouts);

    m_frame.m_strNewText = L"Other\tCtrl+X";
    m_bar.OnUpdateCmdUI(&m_frame, TRUE);
    EXPECT_EQ(CString(L"Other"), m_bar.GetButton(0)->m_strText);
    EXPECT_EQ(1, m_bar.m_nLayouts);
}

TEST_F(InteractionTest, DropTargetOfTheBarsWindow)
{
    ASSERT_TRUE(AfxOleInit());
    CTestToolBar withTarget;
    ASSERT_TRUE(withTarget.CreateIn(&m_frame));
    EXPECT_TRUE(withTarget.HasDropTarget());
    EXPECT_NE(nullptr, ::GetPropW(withTarget.GetSafeHwnd(), L"OleDropTargetInterface"));

    CTestToolBar without;
    without.m_bNoDropTarget = TRUE;
    ASSERT_TRUE(without.CreateIn(&m_frame));
    EXPECT_FALSE(without.HasDropTarget());
    EXPECT_EQ(nullptr, ::GetPropW(without.GetSafeHwnd(), L"OleDropTargetInterface"));

    // A bar takes no drop outside customise mode, whatever the data.
    COleDataObject data;
    CZaraToolbarDropTarget target;
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDragEnter(&withTarget, &data, 0, CPoint(1, 1)));
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDragOver(&withTarget, &data, 0, CPoint(1, 1)));

    withTarget.DestroyWindow();
    without.DestroyWindow();
}

TEST(ToolbarMouseHook, InstalledOnceAndRemovedOnce)
{
    EXPECT_FALSE(CZaraToolBar::IsMouseHookInstalled());
    EXPECT_TRUE(CZaraToolBar::InstallMouseHook(TRUE));
    EXPECT_FALSE(CZaraToolBar::InstallMouseHook(TRUE)) << "a hook is installed already";
    EXPECT_TRUE(CZaraToolBar::IsMouseHookInstalled());
    EXPECT_TRUE(CZaraToolBar::InstallMouseHook(FALSE));
    EXPECT_FALSE(CZaraToolBar::InstallMouseHook(FALSE));
    EXPECT_FALSE(CZaraToolBar::IsMouseHookInstalled());
}

// The hook remembers the bar the mouse last passed over; a bar that goes
// away while the hook runs is forgotten, whether its window is destroyed
// or the object deleted.
TEST(ToolbarMouseHook, ABarThatGoesAwayIsForgotten)
{
    ResetToolbarStatics();
    ScopedRestore resetStatics([] { ResetToolbarStatics(); });
    const struct {
        const char* pszWhat;
        BOOL bDestroyWindow;
    } cases[] = {{"window destroyed", TRUE}, {"object deleted", FALSE}};
    TestFrame frame(true);
    frame.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(CZaraToolBar::InstallMouseHook(TRUE));
    ScopedRestore unhook([] { CZaraToolBar::InstallMouseHook(FALSE); });
    for (const auto& c : cases) {
        auto* pBar = new CTestToolBar;
        ASSERT_TRUE(pBar->CreateIn(&frame)) << c.pszWhat;
        pBar->Fill("bbb");
        pBar->LayOut(300, pBar->GetRowHeight());
        MOUSEHOOKSTRUCT mhs = {};
        mhs.pt = pBar->GetButton(0)->m_rect.CenterPoint();
        pBar->ClientToScreen(&mhs.pt);
        CZaraToolBar::MouseHookProc(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&mhs));
        ASSERT_EQ(pBar, CZaraToolBar::m_pLastHookedToolbar) << c.pszWhat;
        if (c.bDestroyWindow) {
            pBar->DestroyWindow();
        } else {
            delete pBar;
            pBar = nullptr;
        }
        EXPECT_EQ(nullptr, CZaraToolBar::m_pLastHookedToolbar) << c.pszWhat;
        CZaraToolBar::m_pLastHookedToolbar = nullptr;
        delete pBar;
    }
}

TEST_F(InteractionTest, KeyboardCommandsWithoutAControl)
{
    // Enter with no focus window has no control to send for; Escape gives
    // the focus back and is handled.
    ::SetFocus(nullptr);
    EXPECT_FALSE(m_bar.OnCommand(IDOK, 0));
    EXPECT_TRUE(m_bar.OnCommand(IDCANCEL, 0));
    EXPECT_FALSE(m_bar.OnCommand(42, 0));
    EXPECT_TRUE(m_frame.m_commands.empty());
}

TEST(ToolbarCommands, EffectiveMenuAnimation)
{
    const BOOL bAnimation = g_globalData.m_bMenuAnimation;
    const BOOL bFade = g_globalData.m_bMenuFadeEffect;
    struct Case {
        int nSetting;
        BOOL bAnimation;
        BOOL bFade;
        int nEffective;
    };
    const Case kCases[] = {{999, FALSE, TRUE, 0}, {999, TRUE, TRUE, 3}, {999, TRUE, FALSE, 2},
                           {1, FALSE, FALSE, 1},  {0, TRUE, TRUE, 0}};
    for (const Case& c : kCases) {
        g_globalData.m_bMenuAnimation = c.bAnimation;
        g_globalData.m_bMenuFadeEffect = c.bFade;
        EXPECT_EQ(c.nEffective, CZaraToolBar::EffectiveMenuAnimation(c.nSetting)) << c.nSetting;
    }
    g_globalData.m_bMenuAnimation = bAnimation;
    g_globalData.m_bMenuFadeEffect = bFade;
}

// A bar that records the hot indexes it is given.
class CHotRecordingBar : public CTestToolBar {
public:
    void SetHot(int iHot) override
    {
        m_hot.push_back(iHot);
        CTestToolBar::SetHot(iHot);
    }
    std::vector<int> m_hot;
};

// Removing a button moves the hot index with the buttons through SetHot,
// which a derived bar sees.
TEST_F(InteractionTest, RemovingAButtonMovesTheHotIndexThroughSetHot)
{
    const struct {
        const char* pszName;
        int iHover;
        int iRemove;
        std::vector<int> hot;  // SetHot calls of the removal
        int iHighlighted;      // after it
    } rows[] = {
        {"a button before the hot one", 2, 0, {1}, 1},
        {"the hot button itself", 1, 1, {-1}, -1},
        {"a button after the hot one", 0, 2, {}, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszName);
        CHotRecordingBar bar;
        ASSERT_TRUE(bar.CreateIn(&m_frame));
        bar.Fill("bbbb");
        bar.LayOut(300, bar.GetRowHeight());
        bar.HoverButton(r.iHover);
        ASSERT_EQ(r.iHover, bar.GetHighlightedIndex());
        bar.m_hot.clear();
        ASSERT_TRUE(bar.RemoveButton(r.iRemove));
        EXPECT_EQ(r.hot, bar.m_hot);
        EXPECT_EQ(r.iHighlighted, bar.GetHighlightedIndex());
        bar.DestroyWindow();
    }
}

// The update pass checks a button by the value it is given: above 2 it
// counts as checked, 2 is indeterminate, and any other value clears both.
TEST_F(InteractionTest, SetCheckOfTheUpdatePassStoresTheCheckBoxState)
{
    const struct {
        UINT nBefore;
        int nCheck;
        UINT nAfter;
    } rows[] = {
        {TBBS_CHECKED, -1, TBBS_CHECKBOX},
        {TBBS_INDETERMINATE, -5, TBBS_CHECKBOX},
        {0, 1, TBBS_CHECKBOX | TBBS_CHECKED},
        {0, 3, TBBS_CHECKBOX | TBBS_CHECKED},
        {TBBS_CHECKED, 2, TBBS_CHECKBOX | TBBS_INDETERMINATE},
        {TBBS_INDETERMINATE, 0, TBBS_CHECKBOX},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nCheck);
        m_bar.SetButtonStyle(0, r.nBefore);
        COldToolCmdUI state;
        state.m_pOther = &m_bar;
        state.m_nIndex = 0;
        state.m_nIndexMax = m_bar.GetCount();
        state.m_nID = m_bar.GetItemID(0);
        state.SetCheck(r.nCheck);
        EXPECT_EQ(r.nAfter, m_bar.GetButtonStyle(0));
    }
}

}  // namespace toolbar_interaction_test_unit
