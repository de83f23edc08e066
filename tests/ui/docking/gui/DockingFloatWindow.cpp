// A frame with four dock bars floats one of the two bars of its top dock
// bar, in a real window under Xvfb. With --check the program checks the
// window tree (a popup of the mini-frame class owned by the frame, the bar
// its only child filling the client area inside 4-pixel borders and the
// caption, the other bar still in the dock bar) and reads pixels back: the
// caption's first row in the caption colour its active flag selects, the
// bar face just inside the close button's frames and the look's mini-frame
// border; it ends with 0 when all agree. Without it the window stays for a
// screenshot.

#include <afxwin.h>

#include "CZaraCaptionButton.h"
#include "CZaraDockBar.h"
#include "CZaraGlobalData.h"
#include "CZaraMiniFrameWnd.h"
#include "DockBarFrameSupport.h"
#include "NcImplBar.h"

#include <cstdio>
#include <vector>

namespace {

// Builds a frame whose second bar floats in a mini frame, then inspects the result once from a
// timer. The application object creates the frame, and MakeContents adds the dock bars, docks two
// sample bars, lays them out and floats one. When the timer fires, the window tree and the screen
// pixels are compared with what the look should give, and the outcome is kept in m_nResult.
// Destroying the frame posts that number as the quit code, so it has to be set before the window
// goes.
const UINT_PTR kCheckTimer = 1;

// A toolbar-like bar: immediate mode, 120 x 26, its non-client area served
// as toolbars do.
class CFloatSampleBar : public CNcImplBar {
public:
    // Set in the constructor, so the mode is in place before the window is created and docked.
    CFloatSampleBar() { SetDockMode(DARO_DT_IMMEDIATE); }
    // Standing upright, the bar swaps its sides: 120 x 26 becomes 26 x 120.
    CSize CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz) override { return bHorz ? CSize(120, 26) : CSize(26, 120); }
};

// Owns the two sample bars and runs the check; it relies on Make having created the window before
// MakeContents is called.
class CFloatFrame : public CTestMainFrame {
public:
    explicit CFloatFrame(bool bCheck) : CTestMainFrame(true), m_bCheck(bCheck) {}
    // Starts as failure, so a frame closed before the check has run does not report success.
    int m_nResult = 1;

    // The order matters: dock bars exist before a bar is docked into them, and both bars are
    // docked and laid out before one is floated. The first step that fails ends the work with
    // FALSE.
    BOOL MakeContents()
    {
        // The first dock bar in the filled vector is the one used as the top dock bar below.
        if (!AddFourDockBars(*this, m_dockBars))
            return FALSE;
        const LPCTSTR kNames[] = {L"Standard", L"Formatting"};
        for (int i = 0; i < 2; ++i) {
            CFloatSampleBar& bar = m_bars[i];
            bar.EnableDocking(CBRS_ALIGN_ANY);
            // The two bars get the ids 201 and 202.
            if (!bar.CreateEx(0, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 120, 26), this,
                              static_cast<UINT>(201 + i), DARO_CBRS_FLOAT | DARO_CBRS_CLOSE))
                return FALSE;
            bar.SetWindowText(kNames[i]);
            // The bars stand side by side with a gap of 10 pixels: the first covers x 0 to 120,
            // the second 130 to 250.
            const CRect rect(CPoint(i * 130, 0), CSize(120, 26));
            bar.RecentDockInfo().GetRecentRect(TRUE) = rect;
            if (!bar.DockControlBar(m_dockBars[0], rect, 4))
                return FALSE;
        }
        m_dockManager.AdjustDockingLayout();
        // Given in the frame's client coordinates and turned into screen coordinates, since the
        // floating window is a popup placed on the screen.
        CRect rectFloat(CPoint(160, 120), CSize(120, 26));
        ClientToScreen(rectFloat);
        if (!m_bars[1].FloatControlBar(rectFloat, 0, TRUE))
            return FALSE;
        // The delay lets the message loop run and the windows paint before pixels are read. The
        // timer is set without --check too; then the result is printed and the window stays.
        SetTimer(kCheckTimer, 1500, nullptr);
        return TRUE;
    }

protected:
    // Takes this one timer for itself and passes all other messages, other timers included, to the
    // base.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == kCheckTimer) {
            // Stopped first, so the check runs once even if messages are handled while it is at
            // work.
            KillTimer(kCheckTimer);
            OnCheckTimer();
            return 0;
        }
        return CTestMainFrame::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        // The result is read before the base call, after which the frame object may no longer
        // exist.
        PostQuitMessage(m_nResult);
        CTestMainFrame::PostNcDestroy();
    }

private:
    // Both checks run even if the first fails, so a single run reports the differences of both.
    void OnCheckTimer()
    {
        // Null when the bar is not in a mini frame of this class; then both checks count as failed
        // and neither is called.
        CZaraMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_bars[1].GetParentMiniFrame());
        const bool bTree = pFrame != nullptr && CheckTree(pFrame);
        const bool bPixels = pFrame != nullptr && CheckPixels(pFrame);
        std::printf("docking float: tree %s, pixels %s\n", bTree ? "as expected" : "differs",
                    bPixels ? "as expected" : "differ");
        m_nResult = bTree && bPixels ? 0 : 1;
        if (m_bCheck)
            DestroyWindow();
    }

    // Hands the condition back, so it can be joined with &=, which does not short-circuit: later
    // checks still run and print after one has failed.
    static bool Report(bool bOk, const char* pszWhat)
    {
        if (!bOk)
            std::fprintf(stderr, "%s\n", pszWhat);
        return bOk;
    }

    // Checks class, style, owner, children and geometry of the mini frame, and that the bar left
    // behind is still docked.
    bool CheckTree(CZaraMiniFrameWnd* pFrame)
    {
        bool bOk = true;
        WCHAR szClass[128] = {};
        ::GetClassNameW(pFrame->GetSafeHwnd(), szClass, 128);
        // Compares the first 13 characters, the length of the name given, so whatever follows in
        // the registered class name does not matter.
        bOk &= Report(wcsncmp(szClass, L"DAROMiniFrame", 13) == 0, "the mini frame's class");
        // The popup bit must be set and the child bit clear; testing one alone would not tell the
        // two kinds apart.
        bOk &= Report((pFrame->GetStyle() & (WS_POPUP | WS_CHILD)) == WS_POPUP, "a popup");
        bOk &= Report(::GetWindow(pFrame->GetSafeHwnd(), GW_OWNER) == GetSafeHwnd(), "owned by the frame");
        bOk &= Report(pFrame->IsWindowVisible() != FALSE, "the mini frame shows");
        CWnd* pChild = pFrame->GetWindow(GW_CHILD);
        // The first child is the bar and has no next sibling, which together mean that there is no
        // other child.
        bOk &= Report(pChild != nullptr && pChild->GetSafeHwnd() == m_bars[1].GetSafeHwnd() &&
                          pChild->GetNextWindow() == nullptr,
                      "the bar is the frame's only child");
        CRect rectClient, rectWnd, rectBar;
        pFrame->GetClientRect(rectClient);
        // Brought to screen coordinates, so it can be compared with the window rectangles.
        pFrame->ClientToScreen(rectClient);
        pFrame->GetWindowRect(rectWnd);
        m_bars[1].GetWindowRect(rectBar);
        bOk &= Report(rectBar == rectClient, "the bar fills the client area");
        // Holds four border widths, not a rectangle: left, top, right, bottom. With a caption 16
        // pixels high the expected value would be 4, 20, 4, 4.
        const CRect rectInset(rectClient.left - rectWnd.left, rectClient.top - rectWnd.top,
                              rectWnd.right - rectClient.right, rectWnd.bottom - rectClient.bottom);
        if (rectInset != CRect(4, 4 + pFrame->GetCaptionHeight(), 4, 4)) {
            std::fprintf(stderr, "client inset %ld %ld %ld %ld\n", rectInset.left, rectInset.top, rectInset.right,
                         rectInset.bottom);
            bOk = false;
        }
        // The window's real parent and the bar's own record of its dock bar must both name the top
        // dock bar.
        bOk &= Report(m_bars[0].GetParent() == m_dockBars[0] && m_bars[0].GetParentDockBar() == m_dockBars[0],
                      "the other bar stays in the top dock bar");
        // Floating must also take the bar out of the dock bar's list, not just move its window.
        bOk &= Report(m_dockBars[0]->GetBars().size() == 1, "one bar in the top dock bar");
        return bOk;
    }

    // Compares chosen points of the mini frame with the colours of the current look, reading them
    // from the screen.
    bool CheckPixels(CZaraMiniFrameWnd* pFrame)
    {
        // RDW_FRAME is needed because the borders and caption lie outside the client area, and
        // RDW_UPDATENOW paints before the call returns, so the pixels read below are fresh.
        pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN |
                                                   RDW_UPDATENOW);
        CRect rectWnd;
        pFrame->GetWindowRect(rectWnd);
        const int w = rectWnd.Width(), h = rectWnd.Height();
        CRect rectCaption;
        pFrame->GetCaptionRect(rectCaption);
        CZaraCaptionButton* pClose = pFrame->FindCaptionButton(HTCLOSE);
        // Without the button there is no rectangle to take a test point from, so the pixel check
        // ends here.
        if (!Report(pClose != nullptr, "a close button"))
            return false;
        const CRect rectClose = pClose->GetRect();
        // The window manager decides whether the mini frame is active, so the expected colour
        // follows the state found.
        const COLORREF clrCaption =
            pFrame->IsCaptionActive() ? g_globalData.m_clrActiveCaption : g_globalData.m_clrInactiveCaption;
        // Points are counted from the window's top-left corner. In a window 128 pixels wide the
        // outer right border is column 127 and the inner one 126.
        const struct {
            const char* pszPlace;
            CPoint pt;
            COLORREF clr;
        } kExpected[] = {
            {"caption's first row", CPoint(rectCaption.left + 1, rectCaption.top), clrCaption},
            {"inside the close button's right frames", CPoint(rectClose.right - 3, rectClose.CenterPoint().y),
             g_globalData.m_clrBarFace},
            {"outer left border", CPoint(0, h / 2), g_globalData.m_clrBarFace},
            {"inner left border", CPoint(1, h / 2), g_globalData.m_clrBarHilite},
            {"outer right border", CPoint(w - 1, h / 2), g_globalData.m_clrBarDkShadow},
            {"inner right border", CPoint(w - 2, h / 2), g_globalData.m_clrBarShadow},
            {"outer bottom border", CPoint(w / 2, h - 1), g_globalData.m_clrBarDkShadow},
        };
        // The screen's own device context shows what is really displayed, so the window's screen
        // position is added to each point.
        HDC hdcScreen = ::GetDC(nullptr);
        bool bOk = true;
        for (const auto& e : kExpected) {
            const COLORREF clr = ::GetPixel(hdcScreen, rectWnd.left + e.pt.x, rectWnd.top + e.pt.y);
            if (clr != e.clr) {
                std::fprintf(stderr, "%s at (%ld, %ld): %06lx, expected %06lx\n", e.pszPlace, e.pt.x, e.pt.y,
                             (unsigned long)clr, (unsigned long)e.clr);
                bOk = false;
            }
        }
        ::ReleaseDC(nullptr, hdcScreen);
        return bOk;
    }

    bool m_bCheck;
    // Filled by AddFourDockBars; this class keeps the pointers and does not delete them itself.
    std::vector<CZaraDockBar*> m_dockBars;
    CFloatSampleBar m_bars[2];
};

class CFloatApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        // The command line may be null, so an empty string stands in; the switch is found anywhere
        // in the text.
        const bool bCheck = wcsstr(m_lpCmdLine ? m_lpCmdLine : L"", L"--check") != nullptr;
        auto* pFrame = new CFloatFrame(bCheck);
        if (!pFrame->Make(CRect(40, 40, 480, 340), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                          ::GetSysColorBrush(COLOR_APPWORKSPACE))) {
            delete pFrame;
            return FALSE;
        }
        m_pMainWnd = pFrame;
        // Called after Make, because creating child windows and the timer needs the frame's window
        // handle.
        if (!pFrame->MakeContents()) {
            std::fprintf(stderr, "the frame's contents could not be made\n");
            pFrame->DestroyWindow();
            return FALSE;
        }
        return TRUE;
    }
};

// MFC needs one global application object, constructed before its start-up code calls
// InitInstance.
CFloatApp theApp;

}  // namespace
