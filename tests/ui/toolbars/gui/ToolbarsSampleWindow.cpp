// A frame with a toolbar loaded from a toolbar resource whose three images
// are solid red, green and blue with a separator after the first, painted
// by the current look in a real window under Xvfb. With --check the
// program checks the window tree and reads the pixels back: each button's
// image colour at its centre, the look's bar face beside the buttons and
// its separator colour in the separator's middle column; it ends with 0
// when all agree.

#include <afxwin.h>

#include "CZaraGlobalData.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "GuiPixelCheck.h"

#include "../UiToolbarsTestIds.h"

#include <afxext.h>

#include <cstdio>

namespace {

const UINT_PTR kCheckTimer = 1;

class CSampleFrame : public CFrameWnd {
public:
    explicit CSampleFrame(bool bCheck) : m_bCheck(bCheck) {}
    int m_nResult = 1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    void PostNcDestroy() override
    {
        PostQuitMessage(m_nResult);
        CFrameWnd::PostNcDestroy();
    }
    DECLARE_MESSAGE_MAP()

private:
    bool CheckTree();
    bool CheckPixels();

    bool m_bCheck;
    CZaraToolBar m_bar;
};

BEGIN_MESSAGE_MAP(CSampleFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_TIMER()
END_MESSAGE_MAP()

int CSampleFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_bar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP) || !m_bar.LoadToolBar(IDR_TB_FIXTURE))
        return -1;
    m_bar.SetWindowText(L"Sample toolbar");
    if (m_bCheck)
        SetTimer(kCheckTimer, 1500, nullptr);
    return 0;
}

void CSampleFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // Docked along the top edge, the whole width.
    if (m_bar.GetSafeHwnd() != nullptr)
        m_bar.SetWindowPos(nullptr, 0, 0, cx, m_bar.CalcFixedLayout(FALSE, TRUE).cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSampleFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCheckTimer)
        return;
    KillTimer(nIDEvent);
    const bool bTree = CheckTree();
    const bool bPixels = CheckPixels();
    m_nResult = bTree && bPixels ? 0 : 1;
    std::printf("toolbars sample %s\n", m_nResult == 0 ? "as expected" : "differs");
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
        const bool bCheck = wcsstr(m_lpCmdLine ? m_lpCmdLine : L"", L"--check") != nullptr;
        auto* pFrame = new CSampleFrame(bCheck);
        LPCTSTR lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                                ::GetSysColorBrush(COLOR_APPWORKSPACE));
        if (!pFrame->CreateEx(0, lpszClass, L"Ardmoor toolbars sample", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              CRect(40, 40, 440, 220), nullptr, 0)) {
            delete pFrame;
            return FALSE;
        }
        m_pMainWnd = pFrame;
        return TRUE;
    }
};

CSampleApp theApp;

}  // namespace
