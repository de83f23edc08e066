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
// is highlighted and its checked row shows the check mark.
//
// Last, a real click on a menu button of that bar opens a popup menu: a
// top-level window owned by the frame, which stays the active window,
// with the item bar as its child; its border, a row's text and its shadow
// are read back from the screen. Real Down and Enter keys send the first
// row's command to the frame and close the popup; then real clicks open
// it again, open its sub-menu and choose the sub-menu's row, which runs
// that command and closes the whole chain. It ends with 0 when all agree.

#include <afxwin.h>

#include "CZaraGlobalData.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManager.h"
#include "GuiPixelCheck.h"
#include "ZaraToolbarFrameTable.h"

#include "../UiToolbarsTestIds.h"

#include <afxext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const UINT_PTR kCheckTimer = 1;
const UINT_PTR kStepTimer = 2;
const UINT kSplitId = 50;
const UINT kCheckId = 51;
const UINT kFirstRowId = 60;
const UINT kAlphaId = 70;
const UINT kBetaId = 71;
const UINT kGammaId = 72;
const int kLastStep = 12;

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

// Presses and releases a real key.
void PressKey(WORD wVk)
{
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = wVk;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

int Brightness(COLORREF clr) { return GetRValue(clr) + GetGValue(clr) + GetBValue(clr); }

// The frame's side of the popup chain, as the library's frames keep it:
// the popup shown is the active one until it closes.
BOOL ShowPopupMenu(CWnd*, CZaraPopupMenu* pMenu)
{
    CZaraPopupMenu::m_pActivePopupMenu = pMenu;
    return TRUE;
}
void OnClosePopupMenu(CWnd*, CZaraPopupMenu* pMenu)
{
    if (CZaraPopupMenu::m_pActivePopupMenu == pMenu)
        CZaraPopupMenu::m_pActivePopupMenu = nullptr;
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
    // Keys reach the open popup through the frame, as in the library's frames.
    BOOL PreTranslateMessage(MSG* pMsg) override;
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
    bool PopupStep(int nStep);
    // The open popup's window tree and its pixels on the screen.
    bool CheckOpenPopup();
    // The screen point of the sub-menu's first row.
    static CPoint SubMenuRowPoint(CZaraPopupMenu* pSub);

    bool m_bCheck;
    bool m_bOk = true;
    int m_nStep = 0;
    CZaraToolBar m_bar;
    CZaraToolBar m_bar2;
    CItemBarFrame m_itemFrame;
    std::vector<UINT> m_commands;
    // The screen under the frame before the popup opened.
    CDC m_dcBefore;
    CBitmap m_bmpBefore;
    CRect m_rectBefore;
    HWND m_hwndPopup = nullptr;
    HWND m_hwndSubMenu = nullptr;
};

BEGIN_MESSAGE_MAP(CSampleFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_TIMER()
ON_COMMAND_RANGE(ID_TB_BACK, ID_TB_FINISH, OnSampleCommand)
ON_COMMAND_RANGE(kSplitId, kCheckId, OnCommandRange)
ON_COMMAND_RANGE(kAlphaId, kGammaId, OnCommandRange)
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
    HMENU hPopup = ::CreatePopupMenu();
    ::AppendMenuW(hPopup, MF_STRING, kAlphaId, L"&Alpha");
    ::AppendMenuW(hPopup, MF_STRING, kBetaId, L"&Beta");
    HMENU hMore = ::CreatePopupMenu();
    ::AppendMenuW(hMore, MF_STRING, kGammaId, L"&Gamma");
    ::AppendMenuW(hPopup, MF_POPUP, (UINT_PTR)hMore, L"&More");
    m_bar2.InsertButton(new CZaraToolbarMenuButton(0, hPopup, -1, L"&Menu"));
    ::DestroyMenu(hPopup);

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
        return PopupStep(nStep);
    }
}

BOOL CSampleFrame::PreTranslateMessage(MSG* pMsg)
{
    CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive();
    if (pPopup != nullptr && pMsg->message == WM_KEYDOWN) {
        pPopup->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

bool CSampleFrame::PopupStep(int nStep)
{
    CZaraToolbarButton* pMenuButton = m_bar2.GetButton(2);
    switch (nStep) {
    case 5: {
        // What the screen shows where the popup will open, then the click.
        GetWindowRect(m_rectBefore);
        m_rectBefore.InflateRect(0, 0, 40, 120);
        CClientDC dcScreen(nullptr);
        m_dcBefore.CreateCompatibleDC(&dcScreen);
        m_bmpBefore.CreateCompatibleBitmap(&dcScreen, m_rectBefore.Width(), m_rectBefore.Height());
        m_dcBefore.SelectObject(&m_bmpBefore);
        m_dcBefore.BitBlt(0, 0, m_rectBefore.Width(), m_rectBefore.Height(), &dcScreen, m_rectBefore.left,
                          m_rectBefore.top, SRCCOPY);
        CPoint pt = pMenuButton->m_rect.CenterPoint();
        m_bar2.ClientToScreen(&pt);
        MouseTo(pt, true);
        return true;
    }
    case 6: {
        const bool bOk = CheckOpenPopup();
        PressKey(VK_DOWN);
        return bOk;
    }
    case 7: {
        CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive();
        const bool bOk = pPopup != nullptr && pPopup->GetMenuBar()->GetHighlighted() == 0;
        if (!bOk)
            std::fprintf(stderr, "Down did not highlight the popup's first row\n");
        PressKey(VK_RETURN);
        return bOk;
    }
    case 8: {
        const bool bOk = m_commands.size() == 2 && m_commands[1] == kAlphaId &&
                         CZaraPopupMenu::GetActive() == nullptr && !::IsWindow(m_hwndPopup);
        if (!bOk)
            std::fprintf(stderr, "after Enter: %zu commands, last %u, popup %s\n", m_commands.size(),
                         m_commands.empty() ? 0u : m_commands.back(), ::IsWindow(m_hwndPopup) ? "open" : "gone");
        // Open it again with the mouse.
        CPoint pt = pMenuButton->m_rect.CenterPoint();
        m_bar2.ClientToScreen(&pt);
        MouseTo(pt, true);
        return bOk;
    }
    case 9: {
        // A click on "More" opens its sub-menu.
        CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive();
        if (pPopup == nullptr) {
            std::fprintf(stderr, "the second click opened no popup\n");
            return false;
        }
        m_hwndPopup = pPopup->GetSafeHwnd();
        CZaraPopupMenuBar* pBar = pPopup->GetMenuBar();
        CPoint pt = pBar->GetButton(2)->m_rect.CenterPoint();
        pBar->ClientToScreen(&pt);
        MouseTo(pt, true);
        return true;
    }
    case 10: {
        CZaraPopupMenu* pSub = CZaraPopupMenu::GetActive();
        if (pSub == nullptr || pSub->GetSafeHwnd() == m_hwndPopup || pSub->GetParentPopupMenu() == nullptr ||
            pSub->GetParentPopupMenu()->GetSafeHwnd() != m_hwndPopup) {
            std::fprintf(stderr, "the click on \"More\" opened no sub-menu of the popup\n");
            return false;
        }
        m_hwndSubMenu = pSub->GetSafeHwnd();
        // The hand comes in over the row before it presses: a menu takes
        // no notice of the first move after it opened, and moves queued
        // together arrive as one.
        MouseTo(SubMenuRowPoint(pSub) - CSize(4, 0), false);
        return true;
    }
    case 11: {
        CZaraPopupMenu* pSub = CZaraPopupMenu::GetActive();
        if (pSub == nullptr || pSub->GetSafeHwnd() != m_hwndSubMenu) {
            std::fprintf(stderr, "the sub-menu closed under the pointer\n");
            return false;
        }
        MouseTo(SubMenuRowPoint(pSub), true);
        return true;
    }
    case 12: {
        // The click on "Gamma" ran its command and closed the whole chain.
        const bool bOk = m_commands.size() == 3 && m_commands[2] == kGammaId &&
                         CZaraPopupMenu::GetActive() == nullptr && !::IsWindow(m_hwndPopup) &&
                         !::IsWindow(m_hwndSubMenu);
        if (!bOk)
            std::fprintf(stderr, "after the click on Gamma: %zu commands, last %u, popup %s, sub-menu %s\n",
                         m_commands.size(), m_commands.empty() ? 0u : m_commands.back(),
                         ::IsWindow(m_hwndPopup) ? "open" : "gone", ::IsWindow(m_hwndSubMenu) ? "open" : "gone");
        return bOk;
    }
    default:
        return true;
    }
}

CPoint CSampleFrame::SubMenuRowPoint(CZaraPopupMenu* pSub)
{
    CZaraPopupMenuBar* pBar = pSub->GetMenuBar();
    CPoint pt = pBar->GetButton(0)->m_rect.CenterPoint();
    pBar->ClientToScreen(&pt);
    return pt;
}

bool CSampleFrame::CheckOpenPopup()
{
    CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive();
    if (pPopup == nullptr) {
        std::fprintf(stderr, "the click opened no popup\n");
        return false;
    }
    m_hwndPopup = pPopup->GetSafeHwnd();
    bool bOk = true;
    CWnd* pItemBar = pPopup->GetDlgItem(1);
    if ((pPopup->GetStyle() & WS_CHILD) || ::GetWindow(m_hwndPopup, GW_OWNER) != GetSafeHwnd() ||
        pItemBar == nullptr || pItemBar->GetSafeHwnd() != pPopup->GetMenuBar()->GetSafeHwnd() ||
        !pItemBar->IsWindowVisible()) {
        std::fprintf(stderr, "the popup is not a top-level window of the frame's with its item bar as child 1\n");
        bOk = false;
    }
    if (::GetActiveWindow() != GetSafeHwnd()) {
        std::fprintf(stderr, "the popup took the activation from the frame\n");
        bOk = false;
    }

    // Pixels as the screen shows them.
    pPopup->UpdateWindow();
    pPopup->GetMenuBar()->UpdateWindow();
    CClientDC dcScreen(nullptr);
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    const int s = pPopup->GetShadowSize();
    const CSize sizeMenu = pPopup->GetFinalSize();
    CZaraPopupMenuBar* pBar = pPopup->GetMenuBar();
    CRect rectBarClient;
    pBar->GetClientRect(rectBarClient);
    CRect rectRow = pBar->GetButton(0)->m_rect;
    rectRow.right = std::min(rectRow.right, rectBarClient.right);
    pBar->ClientToScreen(rectRow);
    const COLORREF clrBack = dcScreen.GetPixel(rectRow.right - 3, rectRow.CenterPoint().y);
    const COLORREF clrBorder = dcScreen.GetPixel(rectPopup.left, rectPopup.top + sizeMenu.cy / 2);
    if (clrBorder == clrBack) {
        std::fprintf(stderr, "the popup's border has its background colour %06lx\n", (unsigned long)clrBack);
        bOk = false;
    }
    CRect rectText = rectRow;
    rectText.left += pBar->GetGutterWidth() + 2;
    rectText.right -= 4;
    int nText = 0;
    for (int y = rectText.top; y < rectText.bottom; ++y)
        for (int x = rectText.left; x < rectText.right; ++x)
            if (std::abs(Brightness(dcScreen.GetPixel(x, y)) - Brightness(clrBack)) > 150)
                ++nText;
    if (nText == 0) {
        std::fprintf(stderr, "no text in the popup's first row\n");
        bOk = false;
    }
    // Right of the menu, in its shadow: darker than before it opened.
    if (s <= 0) {
        std::fprintf(stderr, "the popup has no shadow\n");
        bOk = false;
    } else {
        auto Before = [this](CPoint pt) {
            return m_dcBefore.GetPixel(pt.x - m_rectBefore.left, pt.y - m_rectBefore.top);
        };
        const CPoint pt(rectPopup.left + sizeMenu.cx + s / 2, rectPopup.top + sizeMenu.cy / 2);
        const COLORREF clrShadow = dcScreen.GetPixel(pt);
        if (Brightness(clrShadow) >= Brightness(Before(pt))) {
            std::fprintf(stderr, "shadow at (%ld, %ld): %06lx, before %06lx\n", pt.x, pt.y, (unsigned long)clrShadow,
                         (unsigned long)Before(pt));
            bOk = false;
        }
        // The shadow window's corners beyond the shadow show what was there.
        const CPoint ptCorners[] = {CPoint(rectPopup.right - 1, rectPopup.top),
                                    CPoint(rectPopup.left, rectPopup.bottom - 1)};
        for (CPoint ptCorner : ptCorners) {
            if (dcScreen.GetPixel(ptCorner) != Before(ptCorner)) {
                std::fprintf(stderr, "corner (%ld, %ld) beyond the shadow: %06lx, before %06lx\n", ptCorner.x,
                             ptCorner.y, (unsigned long)dcScreen.GetPixel(ptCorner), (unsigned long)Before(ptCorner));
                bOk = false;
            }
        }
    }
    return bOk;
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
    if (m_nStep <= kLastStep) {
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
        // The frames' answers on the popup chain; no animation, shadows on.
        static zara::ToolbarFrameTable s_table;
        s_table.pfnShowPopupMenu = &ShowPopupMenu;
        s_table.pfnOnClosePopupMenu = &OnClosePopupMenu;
        zara::SetToolbarFrameTable(&s_table);
        CZaraPopupMenu::m_AnimationType = 0;
        CZaraPopupMenu::m_bMenuSound = FALSE;
        CZaraMenuBar::m_bMenuShadows = TRUE;
        auto* pFrame = new CSampleFrame(IsCheckRun(m_lpCmdLine));
        if (!CreateSampleWindow(pFrame, L"Ardmoor toolbars sample", CRect(40, 40, 440, 220)))
            return FALSE;
        m_pMainWnd = pFrame;
        return TRUE;
    }
};

CSampleApp theApp;

}  // namespace
