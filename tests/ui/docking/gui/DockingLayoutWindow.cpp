// The main window's layout in a real window under Xvfb: a frame with its
// dock manager, the menu bar and toolbar at the top, the status bar at the
// bottom and a view in what is left, resized to two sizes. With --check the
// program checks the window tree and reads pixels back (the look's bar face
// at each bar's centre, the view's own colour between the bars) after each
// resize, and ends with 0 when all agree; without it the window stays at
// the second size for a screenshot.

#include <afxwin.h>

#include "CZaraGlobalData.h"
#include "MainWindowFixture.h"

#include <cstdio>

namespace {

// Lays out a frame with menu bar, toolbar, status bar and view, and checks it at two sizes.
// MakeContents creates the view, then the bars, and asks for a first layout; a timer later resizes
// the frame, repaints it and runs both checks after each resize. The expected rectangles are
// worked out from the client area and the fixture's bar heights, so the width of the frame's own
// borders does not matter. The joined result becomes the quit code when the frame is destroyed.
const UINT_PTR kLayoutTimer = 1;
// Has to differ from the look's bar face, or a view lying over a bar could not be told from it.
const COLORREF kViewColour = RGB(40, 120, 200);
// The second size is wider but lower than the first, so the layout must stretch in one direction
// and shrink in the other.
const CSize kSizes[] = {CSize(520, 380), CSize(760, 300)};

// Owns the view, its brush and the bars; MakeContents needs the frame's window to exist.
class CLayoutFrame : public CTestMainFrame {
public:
    explicit CLayoutFrame(bool bCheck) : CTestMainFrame(true), m_bCheck(bCheck) {}
    // Stays at failure until both sizes have been checked.
    int m_nResult = 1;

    BOOL MakeContents()
    {
        // The class carries the view's brush as background, so erasing the view paints it in the
        // test colour with no paint code.
        LPCTSTR lpszViewClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), m_brView);
        // The 10 x 10 rectangle is a placeholder; the layout gives the view its real place.
        if (!m_view.CreateEx(0, lpszViewClass, L"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this,
                             AFX_IDW_PANE_FIRST))
            return FALSE;
        // Set before RecalcLayout, so that the layout has a view to place.
        m_pView = &m_view;
        if (!m_bars.Make(*this))
            return FALSE;
        RecalcLayout();
        // Leaves a second for the first painting before the sizes are tried.
        SetTimer(kLayoutTimer, 1000, nullptr);
        return TRUE;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == kLayoutTimer) {
            // Stopped before the work, so the resizing runs once.
            KillTimer(kLayoutTimer);
            OnLayoutTimer();
            return 0;
        }
        return CTestMainFrame::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        // Read before the base call, which may end the life of the frame object.
        PostQuitMessage(m_nResult);
        CTestMainFrame::PostNcDestroy();
    }

private:
    // Goes through the sizes in order and leaves the frame at the last one. One failing size fails
    // the run, but the others are still checked and printed.
    void OnLayoutTimer()
    {
        bool bOk = true;
        for (const CSize& size : kSizes) {
            // This sets the outer size of the frame; the client area is smaller and is measured
            // afresh in CheckTree.
            SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
            // Paints the frame and its children at once, since no message loop runs between the
            // resize and the reading of the pixels.
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            const bool bTree = CheckTree();
            const bool bPixels = CheckPixels();
            std::printf("docking layout %ld x %ld: tree %s, pixels %s\n", static_cast<long>(size.cx),
                        static_cast<long>(size.cy), bTree ? "as expected" : "differs",
                        bPixels ? "as expected" : "differ");
            bOk = bOk && bTree && bPixels;
        }
        m_nResult = bOk ? 0 : 1;
        if (m_bCheck)
            DestroyWindow();
    }

    // Prints both rectangles when they differ, so the log shows how far off the layout is.
    bool Expect(const char* pszWhat, const CRect& rectIs, const CRect& rectExpected)
    {
        if (rectIs == rectExpected)
            return true;
        std::fprintf(stderr, "%s at %ld %ld %ld %ld, expected %ld %ld %ld %ld\n", pszWhat, rectIs.left, rectIs.top,
                     rectIs.right, rectIs.bottom, rectExpected.left, rectExpected.top, rectExpected.right,
                     rectExpected.bottom);
        return false;
    }

    // Works out where each part belongs from the client size. With bars 20, 26 and 20 pixels high
    // and a client height of 300, the view would run from 46 to 280.
    bool CheckTree()
    {
        CRect client;
        GetClientRect(client);
        const int w = client.Width(), h = client.Height();
        bool bOk = true;
        // The casts give the list elements one common type, without which the loop's list could
        // not be deduced.
        for (CWnd* pBar : {static_cast<CWnd*>(&m_bars.menu), static_cast<CWnd*>(&m_bars.toolbar),
                           static_cast<CWnd*>(&m_bars.status), &m_view}) {
            if (pBar->GetParent() != this || !pBar->IsWindowVisible()) {
                std::fprintf(stderr, "child %d not a visible child of the frame\n", pBar->GetDlgCtrlID());
                bOk = false;
            }
        }
        bOk &= Expect("menu bar", RectOf(m_bars.menu), CRect(0, 0, w, MainWindowBars::kMenuHeight));
        bOk &= Expect("toolbar", RectOf(m_bars.toolbar),
                      CRect(0, MainWindowBars::kMenuHeight, w, MainWindowBars::kMenuHeight + MainWindowBars::kToolbarHeight));
        bOk &= Expect("status bar", RectOf(m_bars.status), CRect(0, h - MainWindowBars::kStatusHeight, w, h));
        // The manager's idea of the free area is checked against the heights first; the view is
        // then checked against that area.
        const CRect rectBounds = m_dockManager.GetClientAreaBounds();
        bOk &= Expect("client-area bounds", rectBounds,
                      CRect(0, MainWindowBars::kMenuHeight + MainWindowBars::kToolbarHeight, w,
                            h - MainWindowBars::kStatusHeight));
        bOk &= Expect("view", RectOf(m_view), rectBounds);
        return bOk;
    }

    // Samples the centre of each part and two points of the view close to the bars, where an
    // overlap of a few pixels would show.
    bool CheckPixels()
    {
        const COLORREF clrFace = g_globalData.m_clrBarFace;
        const CRect rectBounds = m_dockManager.GetClientAreaBounds();
        const struct {
            const char* pszPlace;
            CPoint pt;
            COLORREF clr;
        } kExpected[] = {
            {"menu bar centre", RectOf(m_bars.menu).CenterPoint(), clrFace},
            {"toolbar centre", RectOf(m_bars.toolbar).CenterPoint(), clrFace},
            {"status bar centre", RectOf(m_bars.status).CenterPoint(), clrFace},
            {"view centre", rectBounds.CenterPoint(), kViewColour},
            {"view below the toolbar", CPoint(rectBounds.left + 3, rectBounds.top + 2), kViewColour},
            {"view above the status bar", CPoint(rectBounds.right - 3, rectBounds.bottom - 2), kViewColour},
        };
        HDC hdcScreen = ::GetDC(nullptr);
        bool bOk = true;
        for (const auto& e : kExpected) {
            // Works on a copy, so the message below can still give the point in client
            // coordinates.
            CPoint pt = e.pt;
            ClientToScreen(&pt);
            const COLORREF clr = ::GetPixel(hdcScreen, pt.x, pt.y);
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
    // Declared before the view, so it exists before the window class is registered with it and is
    // destroyed after the view object.
    CBrush m_brView{kViewColour};
    CWnd m_view;
    MainWindowBars m_bars;
};

class CLayoutApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        // The switch may stand anywhere in the command line, which can be null.
        const bool bCheck = wcsstr(m_lpCmdLine ? m_lpCmdLine : L"", L"--check") != nullptr;
        auto* pFrame = new CLayoutFrame(bCheck);
        if (!pFrame->Make(CRect(40, 40, 440, 340), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                          ::GetSysColorBrush(COLOR_APPWORKSPACE))) {
            delete pFrame;
            return FALSE;
        }
        m_pMainWnd = pFrame;
        // Needs the window made above, because the view and the bars become its children.
        if (!pFrame->MakeContents()) {
            pFrame->DestroyWindow();
            return FALSE;
        }
        return TRUE;
    }
};

CLayoutApp theApp;

}  // namespace
