// A frame with a toolbar loaded from a toolbar resource whose three images
// are solid red, green and blue with a separator after the first, painted
// by the current look in a real window under Xvfb. With --check the
// program checks the window tree and reads the pixels back: each button's
// image colour at its centre, the look's bar face beside the buttons and
// its separator colour in the separator's middle column.
//
// A second bar holds a split drop-down button and a check button, and a
// small frame holds a popup item bar imported from a menu. The check then
// moves and clicks the real mouse: the hot border, one command, the
// checked fill, the arrow glyph; and after Down the item bar's first row
// is highlighted and its checked row shows the check mark. It ends with 0
// when all agree.

#include <afxwin.h>

#include "CZaraGlobalData.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManager.h"
#include "GuiPixelCheck.h"

#include "../UiToolbarsTestIds.h"

#include <afxext.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const UINT_PTR kCheckTimer = 1;
const UINT_PTR kStepTimer = 2;
const UINT kSplitId = 50;
const UINT kCheckId = 51;
const UINT kFirstRowId = 60;

// Moves the real mouse to a screen point, pressing and releasing the left
// button there when asked.
void MouseTo(CPoint pt, bool bClick)
{
    INPUT inputs[3] = {};
    const int cx = ::GetSystemMetrics(SM_CXSCREEN) - 1;
    const int cy = ::GetSystemMetrics(SM_CYSCREEN) - 1;
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dx = MulDiv(pt.x, 65535, cx);
    inputs[0].mi.dy = MulDiv(pt.y, 65535, cy);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].type = inputs[2].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(bClick ? 3 : 1, inputs, sizeof(INPUT));
}

// Any pixel of the area in the colour.
bool HasPixel(CDC& dc, const CRect& rect, COLORREF clr)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (dc.GetPixel(x, y) == clr)
                return true;
    return false;
}

// The frame of the popup item bar; its commands are not greyed.
class CItemBarFrame : public CMiniFrameWnd {
public:
    CItemBarFrame() { m_bAutoMenuEnable = FALSE; }
    void PostNcDestroy() override {}
    CZaraPopupMenuBar m_bar;
};

class CSampleFrame : public CFrameWnd {
public:
    explicit CSampleFrame(bool bCheck) : m_bCheck(bCheck) {}
    int m_nResult = 1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCommandRange(UINT uiID) { m_commands.push_back(uiID); }
    afx_msg void OnSampleCommand(UINT /*uiID*/) {}
    void PostNcDestroy() override
    {
        PostQuitMessage(m_nResult);
        CFrameWnd::PostNcDestroy();
    }
    DECLARE_MESSAGE_MAP()

private:
    bool CheckTree();
    bool CheckPixels();
    bool CreateInteractionBars();
    // One step of the mouse and key checks; false when it found a fault.
    bool Step(int nStep);

    bool m_bCheck;
    bool m_bOk = true;
    int m_nStep = 0;
    CZaraToolBar m_bar;
    CZaraToolBar m_bar2;
    CItemBarFrame m_itemFrame;
    std::vector<UINT> m_commands;
};

BEGIN_MESSAGE_MAP(CSampleFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_TIMER()
ON_COMMAND_RANGE(ID_TB_BACK, ID_TB_FINISH, OnSampleCommand)
ON_COMMAND_RANGE(kSplitId, kCheckId, OnCommandRange)
END_MESSAGE_MAP()

int CSampleFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_bar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP) || !m_bar.LoadToolBar(IDR_TB_FIXTURE))
        return -1;
    m_bar.SetWindowText(L"Sample toolbar");
    if (!CreateInteractionBars())
        return -1;
    if (m_bCheck)
        SetTimer(kCheckTimer, 1500, nullptr);
    return 0;
}

void CSampleFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // Docked along the top edge, the whole width.
    if (m_bar.GetSafeHwnd() != nullptr) {
        const int cyBar = m_bar.CalcFixedLayout(FALSE, TRUE).cy;
        m_bar.SetWindowPos(nullptr, 0, 0, cx, cyBar, SWP_NOZORDER | SWP_NOACTIVATE);
        if (m_bar2.GetSafeHwnd() != nullptr)
            m_bar2.SetWindowPos(nullptr, 0, cyBar + 4, cx, m_bar2.CalcFixedLayout(FALSE, TRUE).cy,
                                SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool CSampleFrame::CreateInteractionBars()
{
    if (!m_bar2.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR + 1))
        return false;
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, kFirstRowId, L"&First");
    m_bar2.InsertButton(new CZaraToolbarMenuButton(kSplitId, hMenu, 0, L"Split"));
    auto* pCheck = new CZaraToolbarButton(kCheckId, 1, L"Check");
    pCheck->m_nStyle = TBBS_CHECKBOX;
    m_bar2.InsertButton(pCheck);

    ::AppendMenuW(hMenu, MF_STRING | MF_CHECKED, kFirstRowId + 1, L"&Checked");
    ::AppendMenuW(hMenu, MF_STRING, kFirstRowId + 2, L"&Third");
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    const bool bCreated =
        m_itemFrame.CreateEx(WS_EX_TOOLWINDOW, lpszClass, L"Items", WS_POPUP | WS_VISIBLE | WS_BORDER,
                             CRect(460, 40, 660, 200), nullptr, 0) &&
        m_itemFrame.m_bar.CreateEx(&m_itemFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                   CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR) &&
        m_itemFrame.m_bar.ImportFromMenu(hMenu);
    ::DestroyMenu(hMenu);
    if (!bCreated)
        return false;
    const CSize size = m_itemFrame.m_bar.CalcSize(TRUE);
    m_itemFrame.m_bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_itemFrame.m_bar.RecalcButtonLocations();
    return true;
}

bool CSampleFrame::Step(int nStep)
{
    CClientDC dc(&m_bar2);
    CZaraToolbarButton* pSplit = m_bar2.GetButton(0);
    CZaraToolbarButton* pCheck = m_bar2.GetButton(1);
    CRect rectCheck = pCheck->m_rect;
    auto ScreenPoint = [this](CPoint pt) {
        m_bar2.ClientToScreen(&pt);
        return pt;
    };
    switch (nStep) {
    case 0:
        MouseTo(ScreenPoint(rectCheck.CenterPoint()), false);
        return true;
    case 1: {
        // Hot: the look's raised border.
        const ExpectedPixel kHot[] = {
            {"hot border top left", rectCheck.TopLeft(), g_globalData.m_clrBarHilite},
            {"hot border bottom right", CPoint(rectCheck.right - 1, rectCheck.bottom - 1),
             g_globalData.m_clrBarShadow},
        };
        const bool bOk = ::CheckPixels(dc, kHot);
        MouseTo(ScreenPoint(rectCheck.CenterPoint()), true);
        return bOk;
    }
    case 2:
        // Away from the bar, so that the checked button is no longer hot.
        MouseTo(ScreenPoint(CPoint(rectCheck.right + 60, rectCheck.bottom + 40)), false);
        return true;
    case 3: {
        bool bOk = m_commands.size() == 1 && m_commands[0] == kCheckId && (pCheck->m_nStyle & TBBS_CHECKED);
        if (!bOk)
            std::fprintf(stderr, "%zu commands after one click, check style %x\n", m_commands.size(),
                         pCheck->m_nStyle);
        m_bar2.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        LOGBRUSH lb = {};
        g_globalData.m_brLight.GetLogBrush(&lb);
        const ExpectedPixel kChecked[] = {{"checked fill", rectCheck.TopLeft() + CPoint(2, 2), lb.lbColor}};
        bOk = ::CheckPixels(dc, kChecked) && bOk;
        const CRect rectArrow = static_cast<CZaraToolbarMenuButton*>(pSplit)->GetArrowRect();
        if (rectArrow.IsRectEmpty() || !HasPixel(dc, rectArrow, RGB(0, 0, 0))) {
            std::fprintf(stderr, "no arrow glyph in the split button's arrow part\n");
            bOk = false;
        }
        return bOk;
    }
    case 4: {
        CZaraPopupMenuBar& items = m_itemFrame.m_bar;
        items.OnKey(VK_DOWN);
        items.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        CClientDC dcItems(&items);
        const CRect rectFirst = items.GetButton(0)->m_rect;
        CRect rectClient;
        items.GetClientRect(rectClient);
        const int xEnd = std::min(rectFirst.right, rectClient.right) - 6;
        const ExpectedPixel kRow[] = {
            {"highlighted first row", CPoint(xEnd, rectFirst.CenterPoint().y), g_globalData.m_clrHilite},
        };
        bool bOk = items.GetHighlighted() == 0 && ::CheckPixels(dcItems, kRow);
        CRect rectImage;
        static_cast<CZaraToolbarMenuButton*>(items.GetButton(1))->GetImageRect(rectImage);
        if (!HasPixel(dcItems, rectImage, RGB(0, 0, 0))) {
            std::fprintf(stderr, "no check mark in the checked row's image cell\n");
            bOk = false;
        }
        return bOk;
    }
    default:
        return true;
    }
}

void CSampleFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kCheckTimer) {
        KillTimer(nIDEvent);
        const bool bTree = CheckTree();
        const bool bPixels = CheckPixels();
        m_bOk = bTree && bPixels;
        SetTimer(kStepTimer, 400, nullptr);
        return;
    }
    if (nIDEvent != kStepTimer)
        return;
    if (m_nStep <= 4) {
        if (!Step(m_nStep)) {
            std::fprintf(stderr, "step %d differs\n", m_nStep);
            m_bOk = false;
        }
        ++m_nStep;
        return;
    }
    KillTimer(nIDEvent);
    m_nResult = m_bOk ? 0 : 1;
    std::printf("toolbars sample %s\n", m_nResult == 0 ? "as expected" : "differs");
    m_itemFrame.DestroyWindow();
    DestroyWindow();
}

bool CSampleFrame::CheckTree()
{
    bool bOk = true;
    WCHAR szClass[128] = {};
    ::GetClassNameW(m_bar.GetSafeHwnd(), szClass, 128);
    if (wcsncmp(szClass, L"DAROToolBar", 11) != 0) {
        std::fprintf(stderr, "bar class %ls\n", szClass);
        bOk = false;
    }
    if (m_bar.GetParent() != this || m_bar.GetDlgCtrlID() != AFX_IDW_TOOLBAR || !m_bar.IsWindowVisible()) {
        std::fprintf(stderr, "bar not the frame's visible child 0xE800\n");
        bOk = false;
    }
    if (m_bar.GetCount() != 4 || !(m_bar.GetButton(1)->m_nStyle & TBBS_SEPARATOR)) {
        std::fprintf(stderr, "bar holds %d buttons\n", m_bar.GetCount());
        bOk = false;
    }
    return bOk;
}

bool CSampleFrame::CheckPixels()
{
    m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    CClientDC dc(&m_bar);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const CRect rectSeparator = m_bar.GetButton(1)->m_rect;
    const CRect rectLast = m_bar.GetButton(3)->m_rect;
    const ExpectedPixel kExpected[] = {
        {"first button", m_bar.GetButton(0)->m_rect.CenterPoint(), RGB(255, 0, 0)},
        {"second button", m_bar.GetButton(2)->m_rect.CenterPoint(), RGB(0, 255, 0)},
        {"third button", rectLast.CenterPoint(), RGB(0, 0, 255)},
        {"empty bar", CPoint(rectLast.right + 20, rectLast.CenterPoint().y), g_globalData.m_clrBarFace},
        {"separator", CPoint(rectSeparator.left + rectSeparator.Width() / 2 - 1, rectSeparator.CenterPoint().y),
         pLook->GetSeparatorColor()},
    };
    return ::CheckPixels(dc, kExpected);
}

class CSampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        auto* pFrame = new CSampleFrame(IsCheckRun(m_lpCmdLine));
        if (!CreateSampleWindow(pFrame, L"Ardmoor toolbars sample", CRect(40, 40, 440, 220)))
            return FALSE;
        m_pMainWnd = pFrame;
        return TRUE;
    }
};

CSampleApp theApp;

}  // namespace
