#pragma once
// The main window as the docking tests see it: a frame that embeds one dock
// manager and offers it through the dock-site interface, as the library's
// frames do, and three bars that answer as the status bar, the menu bar and
// the toolbar do (no docking style, fixed heights; the status bar at the
// bottom, allowing nothing before it and staying in print preview). They
// are made in the main window's order, so the list is status bar, menu
// bar, toolbar. The GUI check builds the same window.

#include "CZaraControlBar.h"
#include "CZaraDockManager.h"
#include "CZaraDockSite.h"
#include "ZaraDockingMessages.h"

#include <afxext.h>

#include <ostream>

// Rectangles in test messages.
inline void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

// A bar of fixed thickness at one frame edge.
class CFixtureBar : public CZaraControlBar {
public:
    explicit CFixtureBar(int nThickness, BOOL bAllowsInsertBefore = FALSE, BOOL bHideInPreview = TRUE)
        : m_nThickness(nThickness), m_bAllowsInsertBefore(bAllowsInsertBefore), m_bHideInPreview(bHideInPreview)
    {
    }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        if (bStretch)
            return CZaraControlBar::CalcFixedLayout(bStretch, bHorz);
        return bHorz ? CSize(0, m_nThickness) : CSize(m_nThickness, 0);
    }
    BOOL AllowsInsertBefore() const override { return m_bAllowsInsertBefore; }
    BOOL HideInPrintPreviewMode() const override { return m_bHideInPreview; }
    BOOL IsShownInBarsMenu() const override { return m_bInBarsMenu; }

    BOOL Make(CWnd* pParent, UINT nID, DWORD dwAlignment, LPCTSTR lpszName, DWORD dwControlBarStyle = 0,
              DWORD dwVisible = WS_VISIBLE)
    {
        if (!CZaraControlBar::CreateEx(0, nullptr, WS_CHILD | dwVisible | dwAlignment, CRect(0, 0, 50, m_nThickness),
                                       pParent, nID, dwControlBarStyle))
            return FALSE;
        SetWindowText(lpszName);
        return TRUE;
    }

    int m_nThickness;
    BOOL m_bAllowsInsertBefore;
    BOOL m_bHideInPreview;
    BOOL m_bInBarsMenu = TRUE;

protected:
    // As the library's bars do, a bar leaves its dock manager when its
    // window goes.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DESTROY)
            RemoveControlBarFromDockManager(this, FALSE);
        return CZaraControlBar::WindowProc(message, wParam, lParam);
    }
};

// A frame with one dock manager; its layout is the manager's, and its view
// takes the client-area bounds.
class CTestMainFrame : public CFrameWnd, public CZaraDockSite {
public:
    explicit CTestMainFrame(bool bDeleteOnDestroy = false) : m_bDeleteOnDestroy(bDeleteOnDestroy) {}
    ~CTestMainFrame() override
    {
        if (!m_bDeleteOnDestroy && GetSafeHwnd() != nullptr)
            DestroyWindow();
    }

    BOOL Make(const CRect& rect, DWORD dwStyle = WS_OVERLAPPEDWINDOW, DWORD dwExStyle = 0,
              HBRUSH hbrBackground = nullptr)
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                                hbrBackground);
        if (!CreateEx(dwExStyle, lpszClass, L"main", dwStyle | WS_CLIPCHILDREN, rect, nullptr, 0))
            return FALSE;
        return m_dockManager.Create(this);
    }

    // ---- the dock-site interface
    CZaraDockManager* GetDockManager() override { return &m_dockManager; }
    BOOL AddControlBar(CZaraBaseControlBar* pBar, BOOL bTail = TRUE) override
    {
        return m_dockManager.AddControlBar(pBar, bTail);
    }
    BOOL InsertControlBar(CZaraBaseControlBar* pBar, CZaraBaseControlBar* pTarget, BOOL bAfter = TRUE) override
    {
        return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
    }
    void RemoveControlBarFromDockManager(CZaraBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                         BOOL bAutoHide, CZaraBaseControlBar* pBarReplacement) override
    {
        m_dockManager.RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
    }
    BOOL IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) override
    {
        return m_dockManager.IsPointNearDockSite(point, dwBarAlignment, bOuterEdge);
    }
    CZaraBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, bool bExactBar,
                                             CRuntimeClass* pRTCBarType) override
    {
        return m_dockManager.FindControlBarAtPoint(point, nSensitivity, bExactBar, pRTCBarType, FALSE);
    }
    void DockControlBar(CZaraBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr) override
    {
        m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
    }
    void AdjustDockingLayout(HDWP hdwp = nullptr) override { m_dockManager.AdjustDockingLayout(hdwp); }
    // As an MDI frame in a tabbed-documents layout that takes panes.
    BOOL CanConvertPanesToDocuments() override { return m_bTakesDocuments; }
    BOOL IsInSpecialLayoutMode() override { return m_bTakesDocuments; }
    BOOL m_bTakesDocuments = FALSE;
    BOOL IsClosing() override { return m_bClosing; }
    BOOL m_bClosing = FALSE;

    void RecalcLayout(BOOL /*bNotify*/ = TRUE) override
    {
        ++m_nLayouts;
        m_dockManager.AdjustDockingLayout();
        if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr)
            m_pView->MoveWindow(m_dockManager.GetClientAreaBounds());
    }

    // A bar's rectangle in frame client coordinates.
    CRect RectOf(CWnd& wnd) const
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        ScreenToClient(rect);
        return rect;
    }

    CZaraDockManager m_dockManager;
    CWnd* m_pView = nullptr;
    int m_nSizes = 0;
    int m_nLayouts = 0;
    int m_nDockBarMoves = 0;
    // The answer to a bar asking whether its menu of bars may show.
    BOOL m_bAllowBarsMenu = FALSE;
    // A pane's close button reported to the frame, and the frame's answer
    // (non-zero keeps the pane).
    int m_nPressCloses = 0;
    LPARAM m_lPressClosePane = 0;
    LRESULT m_lPressCloseAnswer = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        static const UINT s_nBarsMenuMessage = ::RegisterWindowMessageW(L"ZARATOOLBAR_POPUPMENU");
        if (message == s_nBarsMenuMessage)
            return m_bAllowBarsMenu;
        if (message == ZARA_ON_PRESS_CLOSE_BUTTON) {
            ++m_nPressCloses;
            m_lPressClosePane = lParam;
            return m_lPressCloseAnswer;
        }
        if (message == ZARA_ON_MOVE_DOCK_BAR) {
            ++m_nDockBarMoves;
            return 0;
        }
        if (message == WM_SIZE) {
            ++m_nSizes;
            m_dockManager.SuppressRecalc(TRUE);
            const LRESULT lResult = CFrameWnd::WindowProc(message, wParam, lParam);
            m_dockManager.SuppressRecalc(FALSE);
            return lResult;
        }
        if (message == WM_DESTROY)
            m_dockManager.EnableLayout(FALSE);
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        if (m_bDeleteOnDestroy)
            CFrameWnd::PostNcDestroy();
    }

private:
    bool m_bDeleteOnDestroy;
};

// The main window's three bars, made and listed in its order.
struct MainWindowBars {
    enum { kStatusHeight = 20, kMenuHeight = 22, kToolbarHeight = 28 };

    CFixtureBar status{kStatusHeight, FALSE, FALSE};
    CFixtureBar menu{kMenuHeight};
    CFixtureBar toolbar{kToolbarHeight};

    BOOL Make(CTestMainFrame& frame)
    {
        // The status bar lists itself when made; the frame docks the other two.
        if (!status.Make(&frame, AFX_IDW_STATUS_BAR, CBRS_BOTTOM, L"Status bar"))
            return FALSE;
        frame.AddControlBar(&status, TRUE);
        if (!menu.Make(&frame, AFX_IDW_MENUBAR, CBRS_TOP, L"Menu bar") ||
            !toolbar.Make(&frame, AFX_IDW_TOOLBAR, CBRS_TOP, L"Standard"))
            return FALSE;
        frame.m_dockManager.DockControlBar(&menu);
        frame.m_dockManager.DockControlBar(&toolbar);
        return TRUE;
    }
};
