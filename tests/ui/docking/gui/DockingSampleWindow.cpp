// A frame with a control bar whose non-client area is served by a
// CZaraControlBarImpl (as toolbars do), all four border bits on, painted by
// the current look in a real window under Xvfb. With --check the program
// checks the bar's window tree and reads its pixels back: the look's bar
// face at the centre and the border lines at the window edges; it ends
// with 0 when all agree.

#include <afxwin.h>

#include "CZaraControlBar.h"
#include "NcImplBar.h"
#include "CZaraGlobalData.h"
#include "GuiPixelCheck.h"

#include <afxext.h>

#include <cstdio>

namespace {

// Puts a single bar with all four borders into a plain frame and checks its window and its
// painting. The bar is made while the frame handles its own creation, so a failure there stops the
// frame too. With the check asked for, a timer set at the same moment runs the tree and pixel
// checks once, stores the result and destroys the frame. The result leaves the program as the quit
// code posted in PostNcDestroy.
const UINT_PTR kCheckTimer = 1;
const UINT kBarId = 101;
// In the frame's client coordinates, 300 x 40 in size; both checks use this size as the expected
// one.
const CRect kBarRect(20, 20, 320, 60);

class CSampleBar : public CNcImplBar {};

// Holds the bar as a member, so bar and frame share one lifetime.
class CSampleFrame : public CFrameWnd {
public:
    explicit CSampleFrame(bool bCheck) : m_bCheck(bCheck) {}
    // Remains 1 unless the timer's checks both pass, so closing the window early does not count as
    // success.
    int m_nResult = 1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    void PostNcDestroy() override
    {
        // Must come before the base call: CFrameWnd::PostNcDestroy deletes the frame, and the
        // member with it.
        PostQuitMessage(m_nResult);
        CFrameWnd::PostNcDestroy();
    }
    DECLARE_MESSAGE_MAP()

private:
    bool CheckTree();
    bool CheckPixels();

    bool m_bCheck;
    CSampleBar m_bar;
};

BEGIN_MESSAGE_MAP(CSampleFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_TIMER()
END_MESSAGE_MAP()

int CSampleFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base has to finish first; the answer -1 makes Windows give up the creation of the frame.
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_bar.CreateEx(0, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_ANY, kBarRect, this,
                        kBarId, DARO_CBRS_FLOAT))
        return -1;
    m_bar.SetWindowText(L"Sample bar");
    // Without the check no timer runs, and the window stays until it is closed.
    if (m_bCheck)
        SetTimer(kCheckTimer, 1500, nullptr);
    return 0;
}

void CSampleFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCheckTimer)
        return;
    KillTimer(nIDEvent);
    const bool bTree = CheckTree();
    const bool bPixels = CheckPixels();
    m_nResult = bTree && bPixels ? 0 : 1;
    std::printf("docking sample %s\n", m_nResult == 0 ? "as expected" : "differs");
    // Comes last, because destroying the window also deletes this object; the result must be
    // stored by then.
    DestroyWindow();
}

// Prints what differs and goes on, so one run shows all differences.
bool CSampleFrame::CheckTree()
{
    bool bOk = true;
    WCHAR szClass[128] = {};
    ::GetClassNameW(m_bar.GetSafeHwnd(), szClass, 128);
    // Compares the 14 characters of the given name and ignores anything that follows it.
    if (wcsncmp(szClass, L"DAROControlBar", 14) != 0) {
        std::fprintf(stderr, "bar class %ls\n", szClass);
        bOk = false;
    }
    // These bits were not asked for at creation, so the bar has to add them itself.
    const DWORD dwClip = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if ((m_bar.GetStyle() & dwClip) != dwClip) {
        std::fprintf(stderr, "bar style %08lx lacks the clipping bits\n", (unsigned long)m_bar.GetStyle());
        bOk = false;
    }
    if (m_bar.GetParent() != this || m_bar.GetDlgCtrlID() != static_cast<int>(kBarId)) {
        std::fprintf(stderr, "bar not the frame's child %u\n", kBarId);
        bOk = false;
    }
    // Borders 6, 2, 6, 2 and one pixel of each border bit.
    CRect rectWindow, rectClient;
    m_bar.GetWindowRect(rectWindow);
    m_bar.GetClientRect(rectClient);
    m_bar.ClientToScreen(rectClient);
    // Four border widths rather than a rectangle. 6 + 1 and 2 + 1 give 7, 3, 7, 3, which leaves
    // 286 x 34 of the 300 x 40 bar as client area.
    const CRect rectInset(rectClient.left - rectWindow.left, rectClient.top - rectWindow.top,
                          rectWindow.right - rectClient.right, rectWindow.bottom - rectClient.bottom);
    if (rectInset != CRect(7, 3, 7, 3) || rectWindow.Size() != kBarRect.Size()) {
        std::fprintf(stderr, "client inset %ld %ld %ld %ld in %ld x %ld\n", rectInset.left, rectInset.top,
                     rectInset.right, rectInset.bottom, static_cast<long>(rectWindow.Width()),
                     static_cast<long>(rectWindow.Height()));
        bOk = false;
    }
    return bOk;
}

bool CSampleFrame::CheckPixels()
{
    // The frame flag makes the bar paint its borders as well, and the update happens before the
    // pixels are read.
    m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    // A window device context starts at the window's corner, not the client's, so the border
    // pixels can be reached at column and row 0.
    CWindowDC dc(&m_bar);
    const int cx = kBarRect.Width(), cy = kBarRect.Height();
    const ExpectedPixel kExpected[] = {
        {"bar centre", CPoint(cx / 2, cy / 2), g_globalData.m_clrBarFace},
        {"left border", CPoint(0, cy / 2), g_globalData.m_clrBarHilite},
        {"top border", CPoint(cx / 2, 0), g_globalData.m_clrBarHilite},
        {"right border", CPoint(cx - 1, cy / 2), g_globalData.m_clrBarShadow},
        {"bottom border", CPoint(cx / 2, cy - 1), g_globalData.m_clrBarShadow},
        {"inside the left border", CPoint(3, cy / 2), g_globalData.m_clrBarFace},
    };
    // The leading colons pick the free function; without them the name would mean this member
    // function.
    return ::CheckPixels(dc, kExpected);
}

class CSampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        auto* pFrame = new CSampleFrame(IsCheckRun(m_lpCmdLine));
        // The frame becomes the main window only after it was created successfully.
        if (!CreateSampleWindow(pFrame, L"Ardmoor docking sample", CRect(40, 40, 400, 200)))
            return FALSE;
        m_pMainWnd = pFrame;
        return TRUE;
    }
};

CSampleApp theApp;

}  // namespace
