// Tooltips of visual controls: the tooltip control made and dropped with
// EnableTooltip, a changed tip popping (or updating) the shown one and an
// unchanged one sending nothing, the text handed over by callback, and
// the rebuild on "ZARA_UPDATETOOLTIPS".

#include <gtest/gtest.h>

#include <vector>

#include "CZaraBaseVisualObject.h"
#include "CZaraGlobalData.h"
#include "CZaraPopupWindow.h"
#include "CZaraVisualCtrl.h"
#include "TooltipFactory.h"

namespace {

class CTipObject : public CZaraBaseVisualObject {
public:
    void OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD) override {}
    BOOL OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString& strDescr) override
    {
        // The left half and the right half have their own tips.
        strToolTip = pt.x < 50 ? L"Left" : L"Right";
        strDescr = L"Half";
        return TRUE;
    }
};

class CTipCtrl : public CZaraVisualCtrl {
public:
    CZaraBaseVisualObject* GetVisualObject() override { return &m_object; }
    CTipObject m_object;
};

POINT g_ptCursor = {0, 0};
BOOL WINAPI FakeCursorPos(LPPOINT ppt)
{
    *ppt = g_ptCursor;
    return TRUE;
}

// Counts what the control sends its tooltip.
int g_nPops = 0;
int g_nUpdates = 0;
WNDPROC g_pfnTipProc = NULL;
LRESULT CALLBACK CountingTipProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == TTM_POP)
        ++g_nPops;
    if (nMsg == TTM_UPDATE)
        ++g_nUpdates;
    return ::CallWindowProcW(g_pfnTipProc, hWnd, nMsg, wParam, lParam);
}

class VisualCtrlToolTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_nPops = g_nUpdates = 0;
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"tip host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200),
                                    NULL, 0));
        m_ctrl.EnableTooltip(TRUE);
        ASSERT_TRUE(m_ctrl.Create(CRect(10, 10, 110, 60), &m_host, 1));
    }
    void TearDown() override
    {
        CZaraBaseVisualCtrl::s_pfnGetCursorPos = ::GetCursorPos;
        m_host.DestroyWindow();
    }
    void CountTipMessages()
    {
        g_pfnTipProc = (WNDPROC)::SetWindowLongPtrW(m_ctrl.GetToolTip()->GetSafeHwnd(), GWLP_WNDPROC,
                                                    (LONG_PTR)CountingTipProc);
    }
    void Move(int x, int y)
    {
        MSG msg = {m_ctrl.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y), 0, {0, 0}};
        m_ctrl.PreTranslateMessage(&msg);
    }

    CWnd m_host;
    CTipCtrl m_ctrl;
};

}  // namespace

TEST_F(VisualCtrlToolTipTest, TheTooltipIsMadeAtCreationAndDroppedWhenDisabled)
{
    CToolTipCtrl* pTip = m_ctrl.GetToolTip();
    ASSERT_TRUE(pTip != NULL && pTip->GetSafeHwnd() != NULL);
    EXPECT_EQ(1, pTip->GetToolCount());
    m_ctrl.EnableTooltip(FALSE);
    EXPECT_EQ(NULL, m_ctrl.GetToolTip());
    m_ctrl.EnableTooltip(TRUE);
    ASSERT_TRUE(m_ctrl.GetToolTip() != NULL);
    EXPECT_EQ(1, m_ctrl.GetToolTip()->GetToolCount());
}

TEST_F(VisualCtrlToolTipTest, OnlyAChangedTipPopsTheShownOne)
{
    CountTipMessages();
    Move(10, 10);
    EXPECT_EQ(1, g_nPops) << "the first tip differs from none";

    // The control asks for the text: it becomes the last one shown.
    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = m_ctrl.GetToolTip()->GetSafeHwnd();
    info.hdr.idFrom = 1;
    info.hdr.code = TTN_GETDISPINFOW;
    g_ptCursor = {10, 10};
    m_ctrl.ClientToScreen(&g_ptCursor);
    CZaraBaseVisualCtrl::s_pfnGetCursorPos = FakeCursorPos;
    m_ctrl.SendMessage(WM_NOTIFY, 1, (LPARAM)&info);
    ASSERT_TRUE(info.lpszText != NULL);
    const CString strShown = info.lpszText;
    EXPECT_STREQ(L"Left", strShown);
    EXPECT_STREQ(strShown, m_ctrl.GetLastToolTip());
    EXPECT_STREQ(L"Half", m_ctrl.GetLastToolTipDescription());

    // Moves with the shown tip send nothing; the other half pops it.
    const int nSameX = 20;
    const int nOtherX = 80;
    g_nPops = 0;
    Move(nSameX, 10);
    Move(nSameX + 5, 20);
    EXPECT_EQ(0, g_nPops);
    Move(nOtherX, 10);
    EXPECT_EQ(1, g_nPops);

    // In update mode the tip is updated instead.
    m_ctrl.EnableTooltip(TRUE, TRUE);
    Move(nOtherX, 12);
    EXPECT_EQ(1, g_nUpdates);
}

TEST_F(VisualCtrlToolTipTest, UpdateToolTipsRebuildsOnlyForItsType)
{
    const HWND hwndBefore = m_ctrl.GetToolTip()->GetSafeHwnd();
    m_ctrl.SendMessage(ZARA_UPDATETOOLTIPS, 0x20);
    EXPECT_EQ(hwndBefore, m_ctrl.GetToolTip()->GetSafeHwnd());
    m_ctrl.SendMessage(ZARA_UPDATETOOLTIPS, 0xFFFF);
    ASSERT_TRUE(m_ctrl.GetToolTip() != NULL);
    EXPECT_NE(hwndBefore, m_ctrl.GetToolTip()->GetSafeHwnd());
    EXPECT_EQ(1, m_ctrl.GetToolTip()->GetToolCount());
}

namespace {

// Tips by point: the left third has a tip with a description, the middle
// one a tip alone, the right one none. Colours are answered by code.
class CInfoObject : public CZaraBaseVisualObject {
public:
    void OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD) override {}
    BOOL OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString& strDescr) override
    {
        strToolTip = pt.x < 30 ? L"Speed" : (pt.x < 60 ? L"Load" : L"");
        strDescr = pt.x < 30 ? L"km/h" : L"";
        return TRUE;
    }
    int OnQuery(const CZaraPoint&, int nCode) override
    {
        m_codes.push_back(nCode);
        return nCode == 1 ? RGB(250, 250, 200) : (nCode == 2 ? RGB(10, 10, 10) : RGB(20, 40, 60));
    }
    std::vector<int> m_codes;
};

class CInfoCtrl : public CZaraVisualCtrl {
public:
    CZaraBaseVisualObject* GetVisualObject() override { return &m_object; }
    CInfoObject m_object;
};

// The text of any window under hwnd that shows it.
BOOL CALLBACK FindText(HWND hwnd, LPARAM lParam)
{
    wchar_t sz[256] = {};
    ::GetWindowTextW(hwnd, sz, 256);
    auto* pFound = reinterpret_cast<std::pair<CString, BOOL>*>(lParam);
    if (pFound->first == sz)
        pFound->second = TRUE;
    return TRUE;
}

BOOL ShowsText(CWnd* pWnd, const CString& strText)
{
    std::pair<CString, BOOL> found(strText, FALSE);
    ::EnumChildWindows(pWnd->GetSafeHwnd(), FindText, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

class VisualCtrlInfoTipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"tip host", WS_POPUP | WS_VISIBLE,
                                    CRect(0, 0, 300, 200), NULL, 0));
        ASSERT_TRUE(m_ctrl.Create(CRect(10, 10, 110, 60), &m_host, 1));
        m_ctrl.EnableInfoTip(TRUE);
        CZaraBaseVisualCtrl::s_pfnGetCursorPos = FakeCursorPos;
    }
    void TearDown() override
    {
        CZaraBaseVisualCtrl::s_pfnGetCursorPos = ::GetCursorPos;
        m_host.DestroyWindow();
    }
    void Move(int x, int y, POINT ptCursor)
    {
        g_ptCursor = ptCursor;
        MSG msg = {m_ctrl.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y), 0, {0, 0}};
        m_ctrl.PreTranslateMessage(&msg);
    }
    CRect TipRect()
    {
        CRect rect;
        m_ctrl.GetInfoTip()->GetWindowRect(rect);
        return rect;
    }

    CWnd m_host;
    CInfoCtrl m_ctrl;
};

TEST_F(VisualCtrlInfoTipTest, TheTipShowsTipAndDescriptionFollowsTheCursorAndGoesWithAnEmptyTip)
{
    Move(10, 10, {100, 100});
    ASSERT_NE(nullptr, m_ctrl.GetInfoTip());
    EXPECT_TRUE(ShowsText(m_ctrl.GetInfoTip(), L"Speed\r\n\r\nkm/h"));
    EXPECT_EQ(CPoint(120, 120), TipRect().TopLeft());
    // Colours the options leave open are asked of the object, in order.
    EXPECT_EQ((std::vector<int>{1, 2, 3}), m_ctrl.m_object.m_codes);
    EXPECT_EQ(RGB(250, 250, 200), m_ctrl.GetInfoTip()->m_clrBackground);
    EXPECT_EQ(RGB(20, 40, 60), m_ctrl.GetInfoTip()->m_clrBorder);

    // The same tip follows the cursor; the window stays.
    CZaraPopupWindow* pTip = m_ctrl.GetInfoTip();
    Move(12, 10, {150, 130});
    EXPECT_EQ(pTip, m_ctrl.GetInfoTip());
    EXPECT_EQ(CPoint(170, 150), TipRect().TopLeft());

    // Near the work area's far corner it is kept inside by its own size.
    const CRect rectWork = g_globalData.m_rectVirtualWorkArea;
    Move(14, 10, {rectWork.right - 3, rectWork.bottom - 3});
    EXPECT_EQ(rectWork.right, TipRect().right);
    EXPECT_EQ(rectWork.bottom, TipRect().bottom);

    // A tip without a description shows alone, in the same window.
    Move(40, 10, {100, 100});
    EXPECT_EQ(pTip, m_ctrl.GetInfoTip());
    EXPECT_TRUE(ShowsText(m_ctrl.GetInfoTip(), L"Load"));

    // An empty tip takes it away.
    const HWND hwndTip = pTip->GetSafeHwnd();
    Move(80, 10, {100, 100});
    EXPECT_EQ(nullptr, m_ctrl.GetInfoTip());
    EXPECT_FALSE(::IsWindow(hwndTip));
}

// Makes the creation of chosen windows fail in WM_NCCREATE, as a system out
// of resources would, while installed: the tip's popup window (top-level,
// a tool window) or its content dialog (a dialog child).
class FailingWindows {
public:
    enum Kind { POPUP, CONTENT };
    explicit FailingWindows(Kind kind) : m_hHook(NULL)
    {
        s_kind = kind;
        m_hHook = ::SetWindowsHookExW(WH_CBT, &Hook, NULL, ::GetCurrentThreadId());
    }
    ~FailingWindows() { ::UnhookWindowsHookEx(m_hHook); }
    FailingWindows(const FailingWindows&) = delete;
    FailingWindows& operator=(const FailingWindows&) = delete;
    bool IsInstalled() const { return m_hHook != NULL; }

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HCBT_CREATEWND) {
            const HWND hwnd = reinterpret_cast<HWND>(wParam);
            const CREATESTRUCTW* pcs = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            wchar_t szClass[32] = {};
            ::GetClassNameW(hwnd, szClass, 32);
            const bool bPopup = pcs->hwndParent == NULL && (pcs->dwExStyle & WS_EX_TOOLWINDOW) != 0;
            const bool bContent = pcs->hwndParent != NULL && wcscmp(szClass, L"#32770") == 0;
            if ((s_kind == POPUP && bPopup) || (s_kind == CONTENT && bContent)) {
                // After the library's own hook bound the window: it goes
                // the way a failed window goes, WM_NCDESTROY included.
                s_pfnNext = reinterpret_cast<WNDPROC>(
                    ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Refuse)));
            }
        }
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static LRESULT CALLBACK Refuse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            return FALSE;
        return ::CallWindowProcW(s_pfnNext, hwnd, message, wParam, lParam);
    }
    static Kind s_kind;
    static WNDPROC s_pfnNext;
    HHOOK m_hHook;
};
FailingWindows::Kind FailingWindows::s_kind = FailingWindows::POPUP;
WNDPROC FailingWindows::s_pfnNext = NULL;

BOOL CALLBACK AddWindow(HWND hwnd, LPARAM lParam)
{
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}

// This thread's top-level windows.
std::vector<HWND> ThreadWindows()
{
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), &AddWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

TEST_F(VisualCtrlInfoTipTest, ATipWhosePopupFailsLeavesNothingAndIsTriedAgain)
{
    for (const FailingWindows::Kind kind : {FailingWindows::POPUP, FailingWindows::CONTENT}) {
        SCOPED_TRACE(kind == FailingWindows::POPUP ? "popup window" : "content dialog");
        Move(80, 10, {100, 100});  // no tip
        ASSERT_EQ(nullptr, m_ctrl.GetInfoTip());
        const std::vector<HWND> before = ThreadWindows();
        {
            const FailingWindows failing(kind);
            ASSERT_TRUE(failing.IsInstalled());
            Move(10, 10, {100, 100});
            EXPECT_EQ(nullptr, m_ctrl.GetInfoTip());
        }
        EXPECT_EQ(before, ThreadWindows()) << "no hidden popup stays behind";
        // The same tip, asked again, shows now.
        Move(11, 10, {101, 100});
        ASSERT_NE(nullptr, m_ctrl.GetInfoTip());
        EXPECT_TRUE(ShowsText(m_ctrl.GetInfoTip(), L"Speed\r\n\r\nkm/h"));
    }
}

TEST_F(VisualCtrlInfoTipTest, ButtonsAndTheOrdinaryTooltipHideTheTip)
{
    CZaraInfoTipOptions options;
    options.m_clrBackground = RGB(1, 2, 3);
    m_ctrl.SetInfoTipOptions(options);
    Move(10, 10, {100, 100});
    ASSERT_NE(nullptr, m_ctrl.GetInfoTip());
    EXPECT_EQ(RGB(1, 2, 3), m_ctrl.GetInfoTip()->m_clrBackground);
    EXPECT_EQ((std::vector<int>{2, 3}), m_ctrl.m_object.m_codes) << "the given colour is not asked";

    MSG msg = {m_ctrl.GetSafeHwnd(), WM_RBUTTONDOWN, 0, MAKELPARAM(10, 10), 0, {0, 0}};
    m_ctrl.PreTranslateMessage(&msg);
    EXPECT_EQ(nullptr, m_ctrl.GetInfoTip());

    // A new tip after the press; switching to the tooltip control ends
    // info-tip mode and takes the tip away.
    Move(40, 10, {100, 100});
    ASSERT_NE(nullptr, m_ctrl.GetInfoTip());
    m_ctrl.EnableTooltip(TRUE);
    EXPECT_FALSE(m_ctrl.IsInfoTipMode());
    EXPECT_EQ(nullptr, m_ctrl.GetInfoTip());
}

TEST_F(VisualCtrlInfoTipTest, ATipWithACalloutFollowsTheCursorWithItsCalloutsTip)
{
    struct Case {
        int nType;
        // The top-left corner for the cursor at (300, 250), a tip of w x h
        // and a callout of 12 standing 20 from the cursor.
        CPoint (*pfnExpected)(int w, int h);
    };
    const Case cases[] = {
        {CZaraPopupWindow::TAIL_TOP_LEFT, [](int, int) { return CPoint(300 - 12, 250 + 20); }},
        {CZaraPopupWindow::TAIL_TOP_CENTER, [](int w, int) { return CPoint(300 - w / 2, 250 + 20); }},
        {CZaraPopupWindow::TAIL_BOTTOM_RIGHT, [](int w, int h) { return CPoint(300 - (w - 12), 250 - (h + 20)); }},
        {CZaraPopupWindow::TAIL_LEFT, [](int, int h) { return CPoint(300 + 20, 250 - h / 2); }},
        {CZaraPopupWindow::TAIL_RIGHT, [](int w, int h) { return CPoint(300 - (w + 20), 250 - h / 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nType);
        CZaraInfoTipOptions options;
        options.m_nCalloutType = c.nType;
        options.m_nCalloutSize = 12;
        m_ctrl.SetInfoTipOptions(options);
        Move(10, 10, {100, 100});
        ASSERT_NE(nullptr, m_ctrl.GetInfoTip());
        Move(12, 10, {300, 250});  // the same tip: it follows
        const CRect rect = TipRect();
        EXPECT_EQ(c.pfnExpected(rect.Width(), rect.Height()), rect.TopLeft());
        Move(80, 10, {100, 100});  // an empty tip closes it
        ASSERT_EQ(nullptr, m_ctrl.GetInfoTip());
    }
}

}  // namespace
