// A message map calls each handler with the arguments cracked from the
// message, and unhandled messages reach the default procedure.
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Sends messages to a recording window and compares the text its handlers logged with the expected
// calls. SendMessage reaches the message map, which cracks wParam and lParam and calls a handler;
// that handler turns its arguments into a string through Fmt and appends it to calls. The fixture
// creates the window and then empties that log, so a test sees just what it caused itself. The
// registered message id is known only at run time, so the map refers to this variable instead of a
// constant.
UINT g_nRegisteredMsg = ::RegisterWindowMessageW(L"ARDMOOR_TEST_REGISTERED");

class CRecorderWnd : public CWnd {
public:
    // One string per logged handler call, in order of arrival. OnNcCreate and OnCreate set flags
    // instead, which survive the clear in SetUp.
    std::vector<std::wstring> calls;
    bool bNcCreateSeen = false;
    bool bCreateSeen = false;
    // Must be set before CreateTopLevel, since OnCreate runs inside it; -1 makes the creation
    // fail.
    int nCreateResult = 0;

    BOOL CreateTopLevel()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"recorder", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                        nullptr, nullptr);
    }

protected:
    void Log(const std::wstring& s) { calls.push_back(s); }

    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpcs)
    {
        // A handle already set here, while CreateEx is still running, shows that the object was
        // attached before this handler was called.
        bNcCreateSeen = m_hWnd != nullptr && lpcs != nullptr;
        return CWnd::OnNcCreate(lpcs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        bCreateSeen = lpcs && std::wstring(lpcs->lpszName) == L"recorder";
        if (CWnd::OnCreate(lpcs) == -1)
            return -1;
        return nCreateResult;
    }
    afx_msg void OnSize(UINT nType, int cx, int cy) { Log(Fmt(L"Size", nType, cx, cy)); }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt) { Log(Fmt(L"LButtonDown", nFlags, pt.x, pt.y)); }
    afx_msg void OnNcLButtonDown(UINT nHit, CPoint pt) { Log(Fmt(L"NcLButtonDown", nHit, pt.x, pt.y)); }
    afx_msg void OnKeyDown(UINT nChar, UINT nRep, UINT nFlags) { Log(Fmt(L"KeyDown", nChar, nRep, nFlags)); }
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        Log(Fmt(L"MouseWheel", nFlags, zDelta, pt.x, pt.y));
        return TRUE;
    }
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pt) { Log(Fmt(L"ContextMenu", pWnd == this, pt.x, pt.y)); }
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHit, UINT message)
    {
        Log(Fmt(L"SetCursor", pWnd == this, nHit, message));
        // A value other than TRUE shows that the handler's own result comes back through
        // SendMessage, not one reduced to 0 or 1.
        return 7;
    }
    afx_msg void OnTimer(UINT_PTR nID) { Log(Fmt(L"Timer", (int)nID)); }
    afx_msg void OnActivate(UINT nState, CWnd* pOther, BOOL bMin) { Log(Fmt(L"Activate", nState, pOther == nullptr, bMin)); }
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* p) { Log(Fmt(L"GetMinMaxInfo", p != nullptr)); }
    afx_msg void OnWindowPosChanging(WINDOWPOS* p) { Log(Fmt(L"WindowPosChanging", p->cx, p->cy)); }
    // Logs 1 only when the structure behind lParam arrives intact: EachHandlerGetsItsArguments
    // sends {1, 5}, so styleNew is 5.
    afx_msg void OnStyleChanged(int nType, LPSTYLESTRUCT p) { Log(Fmt(L"StyleChanged", nType, (int)(p->styleNew == 5))); }
    // A null string is logged as "-", because a null pointer cannot be appended to a wstring.
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR psz) { Log(Fmt(L"SettingChange", uFlags) + L"," + (psz ? psz : L"-")); }
    afx_msg LRESULT OnNcHitTest(CPoint pt)
    {
        Log(Fmt(L"NcHitTest", pt.x, pt.y));
        return HTCAPTION;
    }
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus) { Log(Fmt(L"ShowWindow", bShow, nStatus)); }
    afx_msg LRESULT OnApp(WPARAM w, LPARAM l)
    {
        Log(Fmt(L"App", (int)w, (int)l));
        return 1234;
    }
    afx_msg LRESULT OnRegistered(WPARAM w, LPARAM l)
    {
        Log(Fmt(L"Registered", (int)w, (int)l));
        return 77;
    }
    afx_msg LRESULT OnDefaultAfterLog(WPARAM w, LPARAM l)
    {
        // A handler that logs and then asks for the default processing.
        Log(L"SetText");
        // Default takes no arguments: it passes on the message being handled with its original
        // parameters, so the new text is still stored.
        return Default();
    }

    // Joins the arguments with commas: i is 0 for the first, so Fmt(L"Size", 2, 300, 200) gives
    // "Size(2,300,200)". A bool prints as 0 or 1, which the expected strings rely on.
    template <class... A>
    static std::wstring Fmt(const wchar_t* name, A... args)
    {
        std::wostringstream os;
        os << name << L"(";
        int i = 0;
        ((os << (i++ ? L"," : L"") << args), ...);
        os << L")";
        return os.str();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecorderWnd, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_CONTEXTMENU()
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
    ON_WM_ACTIVATE()
    ON_WM_GETMINMAXINFO()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_STYLECHANGED()
    ON_WM_SETTINGCHANGE()
    ON_WM_NCHITTEST()
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(WM_APP + 5, &CRecorderWnd::OnApp)
    ON_REGISTERED_MESSAGE(g_nRegisteredMsg, &CRecorderWnd::OnRegistered)
    ON_MESSAGE(WM_SETTEXT, &CRecorderWnd::OnDefaultAfterLog)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateTopLevel());
        // Creating an overlapped window already sends messages that have entries in the map, such
        // as WM_GETMINMAXINFO, and these would upset the counts.
        wnd.calls.clear();
    }
    CRecorderWnd wnd;
};

TEST_F(MessageMapTest, CreationReachesTheObjectBeforeTheFirstMessage)
{
    EXPECT_TRUE(wnd.bNcCreateSeen);
    EXPECT_TRUE(wnd.bCreateSeen);
    // FromHandlePermanent makes no temporary wrapper, so a match means this very object is
    // attached to the handle.
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
}

// Uses its own window, because the fixture's SetUp requires the creation to succeed.
TEST(MessageMapCreate, MinusOneFromOnCreateFailsCreationAndFreesTheHandle)
{
    CRecorderWnd wnd;
    wnd.nCreateResult = -1;
    EXPECT_FALSE(wnd.CreateTopLevel());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const wchar_t* expected;
    LRESULT expectedResult;
    bool checkResult;
};

TEST_F(MessageMapTest, EachHandlerGetsItsArguments)
{
    static STYLESTRUCT style = {1, 5};
    static WINDOWPOS wp = {nullptr, nullptr, 1, 2, 33, 44, SWP_NOZORDER};
    static MINMAXINFO mmi = {};
    // Negative coordinates check sign extension: MAKELPARAM(-5, 7) holds 0xFFFB in its low word,
    // which must arrive as -5, not 65531. In WM_ACTIVATE the high word 1 is the minimized flag and
    // the null lParam means no other window, hence "Activate(2,1,1)".
    const Case cases[] = {
        {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), L"Size(2,300,200)", 0, false},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, 7), L"LButtonDown(1,-5,7)", 0, false},
        {WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(-100, -200), L"NcLButtonDown(2,-100,-200)", 0, false},
        {WM_KEYDOWN, VK_RETURN, MAKELPARAM(3, 0x1C), L"KeyDown(13,3,28)", 0, false},
        {WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, (WORD)(short)-120), MAKELPARAM(10, 20), L"MouseWheel(4,-120,10,20)", 1, true},
        {WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), L"SetCursor(0,1,512)", 7, true},
        {WM_TIMER, 42, 0, L"Timer(42)", 0, false},
        {WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), 0, L"Activate(2,1,1)", 0, false},
        {WM_GETMINMAXINFO, 0, (LPARAM)&mmi, L"GetMinMaxInfo(1)", 0, false},
        {WM_WINDOWPOSCHANGING, 0, (LPARAM)&wp, L"WindowPosChanging(33,44)", 0, false},
        {WM_STYLECHANGED, (WPARAM)GWL_EXSTYLE, (LPARAM)&style, L"StyleChanged(-20,1)", 0, false},
        {WM_SETTINGCHANGE, SPI_SETWORKAREA, (LPARAM)L"Policy", L"SettingChange(47),Policy", 0, false},
        {WM_NCHITTEST, 0, MAKELPARAM(-1, 2), L"NcHitTest(-1,2)", HTCAPTION, true},
        {WM_APP + 5, 11, 22, L"App(11,22)", 1234, true},
        {g_nRegisteredMsg, 3, 4, L"Registered(3,4)", 77, true},
    };
    for (const Case& c : cases) {
        wnd.calls.clear();
        LRESULT lResult = wnd.SendMessage(c.message, c.wParam, c.lParam);
        // Ends the test on a wrong count, since calls[0] below needs an entry; exactly one also
        // rules out a second logged call.
        ASSERT_EQ(wnd.calls.size(), 1u) << std::hex << c.message;
        EXPECT_EQ(wnd.calls[0], c.expected);
        if (c.checkResult) {
            EXPECT_EQ(lResult, c.expectedResult) << std::hex << c.message;
        }
    }
}

TEST_F(MessageMapTest, ContextMenuNamesTheWindowAndScreenPoint)
{
    wnd.SendMessage(WM_CONTEXTMENU, (WPARAM)wnd.m_hWnd, MAKELPARAM(-3, 9));
    ASSERT_EQ(wnd.calls.size(), 1u);
    EXPECT_EQ(wnd.calls[0], L"ContextMenu(1,-3,9)");
}

TEST_F(MessageMapTest, UnhandledMessagesAndDefaultReachTheWindowProcedure)
{
    // WM_SETTEXT is logged and then stored by the default procedure.
    wnd.SetWindowText(L"changed");
    ASSERT_EQ(wnd.calls.size(), 1u);
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text, L"changed");
    // WM_GETTEXTLENGTH has no handler at all.
    EXPECT_EQ(wnd.SendMessage(WM_GETTEXTLENGTH), 7);
}

TEST_F(MessageMapTest, ShowingTheWindowGoesThroughTheMap)
{
    wnd.ShowWindow(SW_SHOW);
    bool bShowSeen = false;
    // Showing a window can log size, position and activation messages too, so this looks for one
    // entry among them. Status 0 means that a ShowWindow call caused the message.
    for (const auto& s : wnd.calls)
        bShowSeen |= s == L"ShowWindow(1,0)";
    EXPECT_TRUE(bShowSeen);
}

}  // namespace
