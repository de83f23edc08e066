// The customisation sheet open over a frame with two toolbars in a real
// window under Xvfb, and a button dragged with the real mouse from the
// upper bar to the lower one.
//
// "--check": the sheet opens and puts the bars in customise mode; the
// mouse presses the upper bar's second button, moves down to the lower
// bar's end and lets go: the button has left the upper bar and is the
// lower bar's last one; closing the sheet ends customise mode. Ends with
// 0 when all agree. Without "--check" the sheet stays open after the drag
// for a screenshot.

#include <afxwin.h>

#include "CZaraToolBar.h"
#include "CZaraToolbarCustomize.h"
#include "GuiSampleInput.h"

#include <afxole.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const UINT_PTR kStepTimer = 1;

std::string Describe(const CZaraToolBar& bar)
{
    std::string out;
    for (int i = 0; i < bar.GetCount(); ++i) {
        if (i > 0)
            out += ' ';
        out += std::to_string(bar.GetButton(i)->m_nID);
    }
    return out;
}

// The mouse, from a worker thread: press at one screen point, travel to
// another in steps and let go, with pauses the drag loop can follow.
struct DragPath {
    CPoint ptFrom;
    CPoint ptTo;
};

void MoveMouse(CPoint pt, DWORD dwFlags = 0)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(pt.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(pt.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | dwFlags;
    ::SendInput(1, &input, sizeof(INPUT));
}

DWORD WINAPI DragThread(LPVOID pParam)
{
    const DragPath path = *static_cast<DragPath*>(pParam);
    MoveMouse(path.ptFrom);
    ::Sleep(200);
    MoveMouse(path.ptFrom, MOUSEEVENTF_LEFTDOWN);
    ::Sleep(300);
    const int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        MoveMouse(CPoint(path.ptFrom.x + (path.ptTo.x - path.ptFrom.x) * i / kSteps,
                         path.ptFrom.y + (path.ptTo.y - path.ptFrom.y) * i / kSteps));
        ::Sleep(60);
    }
    ::Sleep(300);
    MoveMouse(path.ptTo, MOUSEEVENTF_LEFTUP);
    return 0;
}

class CSheetSampleFrame : public CFrameWnd {
public:
    explicit CSheetSampleFrame(bool bCheck) : m_bCheck(bCheck) {}
    BOOL MakeBars();

    int m_nResult = 1;

    // The bars keep their places: the upper one at the top, the lower one
    // below a gap (the frame has no docking to arrange them).
    void RecalcLayout(BOOL bNotify = TRUE) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override
    {
        PostQuitMessage(m_nResult);
        CFrameWnd::PostNcDestroy();
    }
    afx_msg void OnCommandRange(UINT) {}
    DECLARE_MESSAGE_MAP()

private:
    bool Step(int nStep);
    void Finish(bool bOk);

    bool m_bCheck;
    int m_nStep = 0;
    CZaraToolBar m_upper;
    CZaraToolBar m_lower;
    CZaraToolbarCustomize* m_pSheet = nullptr;
    DragPath m_path;
    HANDLE m_hThread = nullptr;
};

BEGIN_MESSAGE_MAP(CSheetSampleFrame, CFrameWnd)
ON_COMMAND_RANGE(1, 100, OnCommandRange)
END_MESSAGE_MAP()

BOOL CSheetSampleFrame::MakeBars()
{
    // 0xE801 is the status bar's id: the lower bar takes another.
    if (!m_upper.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 0xE800) ||
        !m_lower.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 0xE802))
        return FALSE;
    m_upper.SetWindowText(L"Upper");
    m_lower.SetWindowText(L"Lower");
    const wchar_t* kUpper[] = {L"One", L"Two", L"Three"};
    for (int i = 0; i < 3; ++i) {
        auto* pButton = new CZaraToolbarButton(11 + i, -1, kUpper[i]);
        pButton->m_bText = TRUE;
        pButton->m_bImage = FALSE;
        m_upper.InsertButton(pButton);
    }
    auto* pFour = new CZaraToolbarButton(21, -1, L"Four");
    pFour->m_bText = TRUE;
    pFour->m_bImage = FALSE;
    m_lower.InsertButton(pFour);
    RecalcLayout();
    SetTimer(kStepTimer, 1500, nullptr);
    return TRUE;
}

void CSheetSampleFrame::RecalcLayout(BOOL /*bNotify*/)
{
    if (m_upper.GetSafeHwnd() == nullptr || m_lower.GetSafeHwnd() == nullptr)
        return;
    m_upper.SetWindowPos(nullptr, 0, 0, 400, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    m_lower.SetWindowPos(nullptr, 0, 60, 400, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    for (CZaraToolBar* pBar : {&m_upper, &m_lower}) {
        pBar->RecalcButtonLocations();
        pBar->Invalidate();
    }
}

LRESULT CSheetSampleFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kStepTimer) {
        if (!Step(m_nStep++))
            Finish(false);
        return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

bool CSheetSampleFrame::Step(int nStep)
{
    switch (nStep) {
    case 0:
        SetForegroundWindow();
        return true;
    case 1: {
        m_pSheet = new CZaraToolbarCustomize(this, FALSE);
        if (!ExpectInSample(m_pSheet->Create() != FALSE, "the sheet opens")) {
            delete m_pSheet;
            m_pSheet = nullptr;
            return false;
        }
        // The sheet stands to the right of the bars.
        CRect rectFrame;
        GetWindowRect(rectFrame);
        m_pSheet->SetWindowPos(nullptr, rectFrame.left + 420, rectFrame.top + 20, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return ExpectInSample(CZaraToolBar::m_bCustomizeMode != FALSE, "the bars are in customise mode");
    }
    case 2: {
        m_path.ptFrom = m_upper.GetButton(1)->m_rect.CenterPoint();
        m_upper.ClientToScreen(&m_path.ptFrom);
        const CRect& rectLast = m_lower.GetButton(0)->m_rect;
        m_path.ptTo = CPoint(rectLast.right + 12, rectLast.CenterPoint().y);
        m_lower.ClientToScreen(&m_path.ptTo);
        m_hThread = ::CreateThread(nullptr, 0, DragThread, &m_path, 0, nullptr);
        return m_hThread != nullptr;
    }
    case 3:
    case 4:
        return true;  // the drag runs
    case 5: {
        if (m_hThread != nullptr) {
            ::WaitForSingleObject(m_hThread, 5000);
            ::CloseHandle(m_hThread);
            m_hThread = nullptr;
        }
        bool bOk = ExpectInSample(Describe(m_upper) == "11 13", "the button left the upper bar");
        bOk = ExpectInSample(Describe(m_lower) == "21 12", "the button is the lower bar's last") && bOk;
        if (!bOk)
            std::fprintf(stderr, "upper: %s, lower: %s\n", Describe(m_upper).c_str(), Describe(m_lower).c_str());
        if (!m_bCheck) {
            KillTimer(kStepTimer);  // the sheet stays open for the screenshot
            return true;
        }
        m_pSheet->SendMessage(WM_COMMAND, IDCANCEL);
        m_pSheet = nullptr;
        bOk = ExpectInSample(!CZaraToolBar::m_bCustomizeMode, "closing the sheet ends customise mode") && bOk;
        Finish(bOk);
        return bOk;
    }
    default:
        return true;
    }
}

void CSheetSampleFrame::Finish(bool bOk)
{
    KillTimer(kStepTimer);
    m_nResult = bOk ? 0 : 1;
    std::printf("customisation sheet sample %s\n", bOk ? "as expected" : "differs");
    if (g_pCustomizeSheet != nullptr)
        g_pCustomizeSheet->DestroyWindow();
    DestroyWindow();
}

bool IsCheckRun(LPCTSTR lpszCmdLine)
{
    return lpszCmdLine != nullptr && wcsstr(lpszCmdLine, L"--check") != nullptr;
}

class CSheetSampleApp : public CWinApp {
public:
    CSheetSampleApp() : CWinApp(L"CustomizeSheetSample") {}

    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        if (!AfxOleInit())
            return FALSE;
        auto* pFrame = new CSheetSampleFrame(IsCheckRun(m_lpCmdLine));
        if (!pFrame->Create(nullptr, L"Customize", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 460, 300)) ||
            !pFrame->MakeBars()) {
            pFrame->DestroyWindow();
            return FALSE;
        }
        m_pMainWnd = pFrame;
        return TRUE;
    }
};

CSheetSampleApp theApp;

}  // namespace
