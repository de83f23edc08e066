// Tooltips of visual controls: the tooltip control made and dropped with
// EnableTooltip, a changed tip popping (or updating) the shown one and an
// unchanged one sending nothing, the text handed over by callback, and
// the rebuild on "ZARA_UPDATETOOLTIPS".

#include <gtest/gtest.h>

#include "CZaraBaseVisualObject.h"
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
