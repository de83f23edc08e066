/*
 * Gives docking tests a popup frame that owns four dock bar slots, a bar to dock in them, and a
 * cursor position held in memory. A test builds the frame, creates a bar with it as parent and
 * docks that bar with a position along the chosen edge. Each WM_SIZE, like a direct call from
 * docking code, runs the frame's layout, which refits the dock bars to the client area. The cursor
 * functions stand apart from the frame and stay in force from Install until Remove.
 */
#pragma once
// A frame with four dock bars and toolbar-like bars for the dock bar, row
// and drag tests. The frame implements the dock-site interface with a small
// layout of its own: each dock bar keeps its thickness and spans its edge.

#include "CZaraDockBar.h"
#include "CZaraDockBarRow.h"
#include "CZaraDockSite.h"
#include "DockingTestSupport.h"
#include "ZaraDockingCursor.h"

#include <afxext.h>

#include <array>

// A toolbar-like bar: immediate mode, floats and closes, lays out at
// m_size (turned for vertical rows), never smaller than m_sizeMin.
class CRowTestBar : public CTestBar {
public:
    explicit CRowTestBar(bool bNcImpl = false) : CTestBar(bNcImpl) { SetDockMode(DARO_DT_IMMEDIATE); }
    CSize CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz) override
    {
        return bHorz ? m_size : CSize(m_size.cy, m_size.cx);
    }
    // Turns the minimum by the bar's present orientation, while CalcFixedLayout goes by its
    // argument: 40 by 26 becomes 26 by 40 in a vertical row.
    void GetMinSize(CSize& size) const override { size = IsHorizontal() ? m_sizeMin : CSize(m_sizeMin.cy, m_sizeMin.cx); }
    BOOL CreateBar(CWnd* pParent, UINT nID = 101, DWORD dwStyle = WS_VISIBLE | CBRS_ALIGN_TOP)
    {
        EnableDocking(CBRS_ALIGN_ANY);
        return CZaraControlBar::CreateEx(0, nullptr, WS_CHILD | dwStyle, CRect(0, 0, m_size.cx, m_size.cy), pParent,
                                         nID, DARO_CBRS_FLOAT | DARO_CBRS_CLOSE);
    }
    // Docks the bar into the row at (x, 0) of the dock bar (its recent
    // docked rectangle), a new row when none is there.
    void DockAt(CZaraDockBar* pDockBar, int nAlong, int nAcross = 0)
    {
        const BOOL bHorz = pDockBar->IsHorizontal();
        const CSize size = CalcFixedLayout(FALSE, bHorz);
        // nAlong runs along the dock bar, so it is y on a vertical one: 50 with the default size
        // gives left 0, top 50, right 26, bottom 170.
        CRect rect = bHorz ? CRect(CPoint(nAlong, nAcross), size) : CRect(CPoint(nAcross, nAlong), size);
        RecentDockInfo().GetRecentRect(TRUE) = rect;
        DockControlBar(pDockBar, rect, 4);
    }
    CRect RectIn(CWnd* pWnd) const
    {
        CRect rect;
        GetWindowRect(rect);
        pWnd->ScreenToClient(rect);
        return rect;
    }

    CSize m_size{120, 26};
    CSize m_sizeMin{40, 26};
};

class CDockTestFrame : public CFrameWnd, public CZaraDockSite {
public:
    explicit CDockTestFrame(const CRect& rect = CRect(0, 0, 400, 300), bool bVisible = false)
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
        CreateEx(0, lpszClass, L"frame", WS_POPUP | WS_CLIPCHILDREN | (bVisible ? WS_VISIBLE : 0), rect, nullptr, 0);
        // Same order as the indexes in Top, Left, Right and Bottom; change them together.
        const DWORD kAlign[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM};
        for (size_t i = 0; i < m_dockBars.size(); ++i) {
            m_dockBars[i] = new CZaraDockBar;
            m_dockBars[i]->Create(kAlign[i], CRect(0, 0, 0, 0), this);
        }
    }
    ~CDockTestFrame() override
    {
        // Destroying the window here, while the object is still a CDockTestFrame, keeps its
        // overrides in effect for the messages of the teardown.
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    CZaraDockBar* Top() const { return m_dockBars[0]; }
    CZaraDockBar* Left() const { return m_dockBars[1]; }
    CZaraDockBar* Right() const { return m_dockBars[2]; }
    CZaraDockBar* Bottom() const { return m_dockBars[3]; }

    CZaraDockManager* GetDockManager() override { return nullptr; }
    BOOL AddControlBar(CZaraBaseControlBar*, BOOL) override { return TRUE; }
    BOOL InsertControlBar(CZaraBaseControlBar*, CZaraBaseControlBar*, BOOL) override { return TRUE; }
    void RemoveControlBarFromDockManager(CZaraBaseControlBar* pBar, BOOL, BOOL, BOOL, CZaraBaseControlBar*) override
    {
        // Clears the slot of a removed dock bar so that later layouts and hit tests skip it; its
        // accessor then returns null. Other bars match no slot.
        for (CZaraDockBar*& pDockBar : m_dockBars)
            if (pDockBar == pBar)
                pDockBar = nullptr;
    }
    BOOL IsPointNearDockSite(CPoint, DWORD& dwAlignment, BOOL& bOuter) override
    {
        dwAlignment = 0;
        bOuter = FALSE;
        return FALSE;
    }
    // The dock bar at the point, counting the sensitivity around it.
    CZaraBaseControlBar* ControlBarFromPoint(CPoint pt, int nSensitivity, bool, CRuntimeClass*) override
    {
        for (CZaraDockBar* pDockBar : m_dockBars) {
            if (pDockBar == nullptr)
                continue;
            CRect rect;
            pDockBar->GetWindowRect(rect);
            // Lets an empty dock bar be hit: one of zero height at y 0 with sensitivity 10 covers
            // y from -10 up to, but not including, 10. Where inflated rectangles overlap, the
            // earlier slot wins.
            rect.InflateRect(nSensitivity, nSensitivity);
            if (rect.PtInRect(pt))
                return pDockBar;
        }
        return nullptr;
    }
    void DockControlBar(CZaraBaseControlBar*, UINT, LPCRECT) override {}
    void AdjustDockingLayout(HDWP) override
    {
        // Counted ahead of the guard, so nested calls that do no layout count too.
        ++m_nLayouts;
        if (m_bInLayout)
            return;
        m_bInLayout = true;
        CRect rectClient;
        GetClientRect(rectClient);
        for (CZaraDockBar* pDockBar : m_dockBars) {
            if (pDockBar == nullptr)
                continue;
            CRect rectNow;
            pDockBar->GetWindowRect(rectNow);
            ScreenToClient(rectNow);
            // Starts from the whole client area and moves one side only, so dock bars overlap at
            // corners. In a 400 by 300 client, a top bar 26 high gets (0, 0, 400, 26) and a left
            // bar 26 wide gets (0, 0, 26, 300).
            CRect rect = rectClient;
            switch (pDockBar->GetCurrentAlignment()) {
            case CBRS_ALIGN_TOP:
                rect.bottom = rect.top + rectNow.Height();
                break;
            case CBRS_ALIGN_BOTTOM:
                rect.top = rect.bottom - rectNow.Height();
                break;
            case CBRS_ALIGN_LEFT:
                rect.right = rect.left + rectNow.Width();
                break;
            default:
                rect.left = rect.right - rectNow.Width();
                break;
            }
            // A dock bar that only moves, such as the bottom one when the frame grows taller,
            // keeps its rows as they are.
            if (rect.Size() != rectNow.Size()) {
                CRect rectBars(CPoint(0, 0), rect.Size());
                pDockBar->RepositionBars(rectBars);
            }
            pDockBar->PositionDockBar(nullptr, rect, SWP_NOZORDER);
        }
        m_bInLayout = false;
    }

    int m_nLayouts = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SIZE)
            AdjustDockingLayout(nullptr);
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    // CFrameWnd's version deletes the object, which would be a second deletion when the destructor
    // is what destroys the window.
    void PostNcDestroy() override {}

private:
    std::array<CZaraDockBar*, 4> m_dockBars{};
    bool m_bInLayout = false;
};

// The cursor the docking code reads and sets, for tests.
struct TestCursor {
    static CPoint& Pos()
    {
        // Static because the seam's plain function pointers cannot carry captured state. The
        // position outlasts Remove, so a test should set its own start.
        static CPoint s_pt(0, 0);
        return s_pt;
    }
    static void Install()
    {
        zara::DockingCursorSeam seam;
        seam.pfnGetCursorPos = [](POINT* pPt) -> BOOL {
            *pPt = Pos();
            return TRUE;
        };
        seam.pfnSetCursorPos = [](int x, int y) -> BOOL {
            Pos() = CPoint(x, y);
            return TRUE;
        };
        zara::SetDockingCursorSeam(seam);
    }
    static void Remove() { zara::SetDockingCursorSeam(zara::DockingCursorSeam()); }
};
