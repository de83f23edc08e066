// Commands reach their handlers through the map chain, update handlers
// enable and disable them, and notifications from controls are routed and
// reflected back to the control.
#include "TestSupport.h"
#include <gtest/gtest.h>

namespace {

// Sends commands, update requests and control notifications to small windows and checks the lists
// and counters their handlers fill. A command is looked up in the map of CCommandWnd first and
// then in that of CBaseTarget; update requests take the same way and carry a recording object. In
// the reflection tests the parent receives each message but offers it to the control it came from
// before using its own handlers. The last test lends a window to the application object to see
// Exit arrive there.
enum : UINT {
    ID_CMD_PLAIN = 40001,
    ID_CMD_EX_DECLINES,
    ID_CMD_EX_TAKES,
    ID_CMD_RANGE_FIRST,
    // The range is inclusive: it starts at 40004 and ends at 40008, five ids.
    ID_CMD_RANGE_LAST = ID_CMD_RANGE_FIRST + 4,
    ID_CMD_DISABLED,
    ID_CMD_NO_HANDLER,
    ID_CMD_BASE_ONLY,
    ID_CMD_CONTINUE,
};

// Records what its update handlers did.
class CRecordingCmdUI : public CCmdUI {
public:
    // -1 means untouched, as distinct from 0 for disabled and 1 for enabled.
    int nEnable = -1;
    int nCheck = -1;
    CString strText;
    void Enable(BOOL bOn) override
    {
        nEnable = bOn ? 1 : 0;
        // Tells DoUpdate that a handler has decided. Without it DoUpdate would go on to enable or
        // disable by whether a command handler exists and overwrite the recorded value.
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nState) override { nCheck = nState; }
    void SetText(LPCTSTR psz) override { strText = psz; }
};

class CBaseTarget : public CWnd {
public:
    // Base and derived handlers append to the same list, so it shows the order of calls across
    // both classes.
    std::vector<UINT> calls;

protected:
    afx_msg void OnBaseOnly() { calls.push_back(ID_CMD_BASE_ONLY); }
    afx_msg void OnUpdateContinue(CCmdUI* pCmdUI) { pCmdUI->SetCheck(2); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CWnd)
    ON_COMMAND(ID_CMD_BASE_ONLY, &CBaseTarget::OnBaseOnly)
END_MESSAGE_MAP()

class CCommandWnd : public CBaseTarget {
public:
    BOOL CreateTopLevel()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"commands", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                        nullptr, nullptr);
    }

protected:
    afx_msg void OnPlain() { calls.push_back(ID_CMD_PLAIN); }
    afx_msg BOOL OnEx(UINT nID)
    {
        // Recorded before the answer is given, so a refused command also leaves a trace. Returning
        // FALSE lets the search for a handler go on.
        calls.push_back(nID);
        return nID == ID_CMD_EX_TAKES;
    }
    afx_msg void OnRange(UINT nID) { calls.push_back(nID); }
    afx_msg void OnDisabled() { calls.push_back(ID_CMD_DISABLED); }
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateRange(CCmdUI* pCmdUI)
    {
        // Even ids are enabled: 40004 is, 40005 is not. This lets one range handler give both
        // answers.
        pCmdUI->Enable(pCmdUI->m_nID % 2 == 0);
        pCmdUI->SetText(L"range");
    }
    // Marks the request as not settled here, so routing goes on as if this handler did not exist.
    afx_msg void OnUpdateContinueHere(CCmdUI* pCmdUI) { pCmdUI->ContinueRouting(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandWnd, CBaseTarget)
    ON_COMMAND(ID_CMD_PLAIN, &CCommandWnd::OnPlain)
    ON_COMMAND_EX(ID_CMD_EX_DECLINES, &CCommandWnd::OnEx)
    ON_COMMAND_EX(ID_CMD_EX_TAKES, &CCommandWnd::OnEx)
    ON_COMMAND_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, &CCommandWnd::OnRange)
    ON_COMMAND(ID_CMD_DISABLED, &CCommandWnd::OnDisabled)
    ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, &CCommandWnd::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, &CCommandWnd::OnUpdateRange)
    ON_UPDATE_COMMAND_UI(ID_CMD_CONTINUE, &CCommandWnd::OnUpdateContinueHere)
END_MESSAGE_MAP()

class CommandRoutingTest : public ::testing::Test {
protected:
    // Each test gets its own window, so calls starts empty.
    void SetUp() override { ASSERT_TRUE(wnd.CreateTopLevel()); }
    CCommandWnd wnd;
};

TEST_F(CommandRoutingTest, MenuCommandsReachTheirHandlersThroughTheClassChain)
{
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_PLAIN, 0), 0);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_BASE_ONLY, 1), 0);  // accelerator
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_RANGE_FIRST + 2, 0), 0);
    EXPECT_EQ(wnd.calls, (std::vector<UINT>{ID_CMD_PLAIN, ID_CMD_BASE_ONLY, ID_CMD_RANGE_FIRST + 2}));
}

TEST_F(CommandRoutingTest, CommandExAnswersWhetherItHandledTheCommand)
{
    // OnCmdMsg is called directly because its return value is the point here.
    EXPECT_FALSE(wnd.OnCmdMsg(ID_CMD_EX_DECLINES, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(wnd.OnCmdMsg(ID_CMD_EX_TAKES, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(wnd.calls, (std::vector<UINT>{ID_CMD_EX_DECLINES, ID_CMD_EX_TAKES}));
}

TEST_F(CommandRoutingTest, ADisabledCommandIsNotCarriedOut)
{
    // A WM_COMMAND without a control handle is checked against the update handler first.
    // OnDisabled would have left an entry in calls.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_DISABLED, 0), 0);
    EXPECT_TRUE(wnd.calls.empty());
}

TEST_F(CommandRoutingTest, UpdateHandlersEnableAndDisable)
{
    struct {
        UINT nID;
        BOOL bDisableIfNoHandler;
        int nExpectedEnable;  // -1: untouched
    } cases[] = {
        {ID_CMD_DISABLED, TRUE, 0},
        {ID_CMD_RANGE_FIRST, TRUE, ID_CMD_RANGE_FIRST % 2 == 0 ? 1 : 0},
        {ID_CMD_RANGE_FIRST + 1, TRUE, (ID_CMD_RANGE_FIRST + 1) % 2 == 0 ? 1 : 0},
        {ID_CMD_PLAIN, TRUE, 1},        // handler, no update handler: enabled
        {ID_CMD_NO_HANDLER, TRUE, 0},   // nothing at all: disabled where asked
        {ID_CMD_NO_HANDLER, FALSE, -1}, // ... and left alone otherwise
        {ID_CMD_BASE_ONLY, TRUE, 1},
    };
    for (const auto& c : cases) {
        // A fresh object for each case, so that nEnable starts at -1 again.
        CRecordingCmdUI ui;
        ui.m_nID = c.nID;
        ui.DoUpdate(&wnd, c.bDisableIfNoHandler);
        EXPECT_EQ(ui.nEnable, c.nExpectedEnable) << c.nID;
    }
}

TEST_F(CommandRoutingTest, HandlerInfoIsFilledWithoutCallingTheHandler)
{
    AFX_CMDHANDLERINFO info = {nullptr, nullptr};
    // With an info structure passed in, routing only reports target and map entry. The empty call
    // list below proves that OnPlain did not run.
    EXPECT_TRUE(wnd.OnCmdMsg(ID_CMD_PLAIN, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &wnd);
    ASSERT_NE(info.pEntry, nullptr);
    EXPECT_EQ(info.pEntry->nID, (UINT)ID_CMD_PLAIN);
    EXPECT_TRUE(wnd.calls.empty());
}

TEST_F(CommandRoutingTest, AnUpdateHandlerCanPassTheRequestOn)
{
    CRecordingCmdUI ui;
    ui.m_nID = ID_CMD_CONTINUE;
    // No other target handles the id after the handler has passed it on, so the answer is FALSE.
    EXPECT_FALSE(wnd.OnCmdMsg(ID_CMD_CONTINUE, (int)CN_UPDATE_COMMAND_UI, &ui, nullptr));
    // The flag has been consumed by the routing and cleared, so it cannot affect a later handler.
    EXPECT_FALSE(ui.m_bContinueRouting);
}

TEST_F(CommandRoutingTest, ChildControlsAreUpdatedFromTheTarget)
{
    CWnd button;
    ASSERT_TRUE(button.CreateEx(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                CRect(0, 0, 50, 20), &wnd, ID_CMD_DISABLED));
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, L"BUTTON", L"c", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                               CRect(0, 30, 50, 50), &wnd, ID_CMD_NO_HANDLER));
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, L"BUTTON", L"d", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                               CRect(0, 60, 50, 80), &wnd, ID_CMD_PLAIN));
    // Each child's control id is used as a command id. The first button is disabled by its update
    // handler, the second because TRUE disables buttons without any handler, and the third has a
    // handler and stays enabled.
    wnd.UpdateDialogControls(&wnd, TRUE);
    EXPECT_FALSE(button.IsWindowEnabled());
    EXPECT_FALSE(other.IsWindowEnabled());
    EXPECT_TRUE(plain.IsWindowEnabled());
}

// ---------------------------------------------------------------------------
// Notifications and reflection

enum : UINT { IDC_CHILD = 300, NM_TEST = (UINT)-1000 };

class CReflectingButton : public CWnd {
public:
    int nClicked = 0;
    int nNotified = 0;
    // TRUE keeps the notification in the control, FALSE passes it on to the parent.
    BOOL bExAnswer = TRUE;
    int nExCalls = 0;
    // A stock brush, so nobody has to delete it.
    HBRUSH hbr = (HBRUSH)::GetStockObject(GRAY_BRUSH);
    int nDrawItem = 0;

protected:
    afx_msg void OnClicked() { ++nClicked; }
    afx_msg BOOL OnDoubleClickedEx()
    {
        ++nExCalls;
        return bExAnswer;
    }
    afx_msg void OnTestNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // The result 55 differs from the parent's 9, so the value that comes back tells which of
        // the two answered.
        ++nNotified;
        *pResult = 55;
    }
    // Null means that the control sets no brush, which leaves the choice to the parent.
    afx_msg HBRUSH CtlColor(CDC*, UINT nCtlColor) { return nCtlColor == CTLCOLOR_BTN ? hbr : nullptr; }
    afx_msg void DrawItem(LPDRAWITEMSTRUCT p) { nDrawItem += (int)p->itemID; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingButton, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, &CReflectingButton::OnClicked)
    ON_CONTROL_REFLECT_EX(BN_DOUBLECLICKED, &CReflectingButton::OnDoubleClickedEx)
    ON_NOTIFY_REFLECT(NM_TEST, &CReflectingButton::OnTestNotify)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

class CParentWnd : public CWnd {
public:
    int nParentClicked = 0;
    int nParentDoubleClicked = 0;
    std::vector<UINT> notified;

protected:
    afx_msg void OnChildClicked() { ++nParentClicked; }
    afx_msg void OnChildDoubleClicked() { ++nParentDoubleClicked; }
    afx_msg BOOL OnNotifyRange(UINT nID, NMHDR*, LRESULT* pResult)
    {
        notified.push_back(nID);
        *pResult = 9;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

// The notification range covers every 16-bit id, the reflecting button's too. The parent's list
// stays empty for that button only because the control is asked first.
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_BN_CLICKED(IDC_CHILD, &CParentWnd::OnChildClicked)
    ON_BN_DOUBLECLICKED(IDC_CHILD, &CParentWnd::OnChildDoubleClicked)
    ON_NOTIFY_EX_RANGE(NM_TEST, 0, 0xFFFF, &CParentWnd::OnNotifyRange)
END_MESSAGE_MAP()

class ReflectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_OVERLAPPEDWINDOW, 0, 0,
                                    300, 200, nullptr, nullptr));
        // The parent finds the object to reflect to from the window handle, so the button must be
        // created through its CWnd object.
        ASSERT_TRUE(child.CreateEx(0, L"BUTTON", L"child", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                   CRect(0, 0, 80, 20), &parent, IDC_CHILD));
        ASSERT_TRUE(plain.CreateEx(0, L"BUTTON", L"plain", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                   CRect(0, 30, 80, 50), &parent, IDC_CHILD + 1));
    }
    LRESULT Notify(CWnd& from, UINT code)
    {
        // Windows expects the wParam of WM_NOTIFY to match idFrom, as it does here.
        NMHDR nm = {from.m_hWnd, (UINT_PTR)from.GetDlgCtrlID(), code};
        return parent.SendMessage(WM_NOTIFY, nm.idFrom, (LPARAM)&nm);
    }
    // Declared first and so destroyed last: the two controls go before their parent.
    CParentWnd parent;
    CReflectingButton child;
    CWnd plain;
};

TEST_F(ReflectionTest, AControlHandlesItsOwnCommandNotification)
{
    // The control's handle in lParam marks this as a notification and not a menu command, and says
    // which control to ask.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHILD, BN_CLICKED), (LPARAM)child.m_hWnd);
    EXPECT_EQ(child.nClicked, 1);
    EXPECT_EQ(parent.nParentClicked, 0);
}

TEST_F(ReflectionTest, AnExReflectionThatDeclinesLetsTheParentHandleIt)
{
    child.bExAnswer = FALSE;
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHILD, BN_DOUBLECLICKED), (LPARAM)child.m_hWnd);
    child.bExAnswer = TRUE;
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHILD, BN_DOUBLECLICKED), (LPARAM)child.m_hWnd);
    // The control was asked both times, but only the refusal in the first round reached the
    // parent.
    EXPECT_EQ(child.nExCalls, 2);
    EXPECT_EQ(parent.nParentDoubleClicked, 1);
}

TEST_F(ReflectionTest, NotificationsAreReflectedOrRoutedByRange)
{
    EXPECT_EQ(Notify(child, NM_TEST), 55);
    EXPECT_EQ(child.nNotified, 1);
    EXPECT_TRUE(parent.notified.empty());
    EXPECT_EQ(Notify(plain, NM_TEST), 9);
    EXPECT_EQ(parent.notified, (std::vector<UINT>{IDC_CHILD + 1}));
}

TEST_F(ReflectionTest, ColourAndOwnerDrawMessagesReachTheControl)
{
    HDC hdc = ::GetDC(parent.m_hWnd);
    LRESULT lBrush = parent.SendMessage(WM_CTLCOLORBTN, (WPARAM)hdc, (LPARAM)child.m_hWnd);
    ::ReleaseDC(parent.m_hWnd, hdc);
    // The brush returned by the reflected handler must come back as the result of the parent's
    // message.
    EXPECT_EQ((HBRUSH)lBrush, child.hbr);

    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = IDC_CHILD;
    // The handler adds this value to a counter that starts at 0, so 6 proves both that it ran once
    // and that the structure arrived.
    dis.itemID = 6;
    dis.hwndItem = child.m_hWnd;
    EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, IDC_CHILD, (LPARAM)&dis), TRUE);
    EXPECT_EQ(child.nDrawItem, 6);
}

}  // namespace

namespace {

class CClosingMainWnd : public CWnd {
public:
    int closes = 0;

protected:
    // Does not call the base class, which would destroy the window.
    afx_msg void OnClose() { ++closes; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CClosingMainWnd, CWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

}  // namespace

// Exit reaches the application object, which asks the main window to close.
TEST(AppCommands, ExitClosesTheMainWindow)
{
    CWinApp* pApp = AfxGetApp();
    ASSERT_NE(nullptr, pApp);
    CClosingMainWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, L"Static", L"main", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    // The application object is shared with the other tests, while wnd is local. The old main
    // window is put back before wnd goes out of scope.
    CWnd* pPrevious = pApp->m_pMainWnd;
    pApp->m_pMainWnd = &wnd;
    EXPECT_TRUE(pApp->OnCmdMsg(ID_APP_EXIT, CN_COMMAND, nullptr, nullptr));
    pApp->m_pMainWnd = pPrevious;
    // No messages are pumped in between, so the close must have been sent and not posted.
    EXPECT_EQ(1, wnd.closes);
    // The handler only counted, so the window still exists and is destroyed here.
    wnd.DestroyWindow();
}
