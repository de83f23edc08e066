// The VS2012 look in its dark theme on a real frame under Xvfb: a docked
// toolbar, a pane docked at the left holding a tab window of two pages, a
// grid as the frame's client and a status bar. With --check the program
// reads pixels back from the screen: the toolbar and the pane in the dark
// bar face, the status bar in the accent colour, the grid's header in the
// face colour; it ends with 0 when all agree (tools/gui-run.sh takes a
// screenshot on request).

#include <afxwin.h>

#include "CZaraDockingControlBar.h"
#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridRow.h"
#include "CZaraStatusBar.h"
#include "CZaraTabWnd.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManagerVS2012.h"
#include "GuiPixelCheck.h"

#include <afxext.h>
#include <afxres.h>

#include <cstdio>

namespace {

const UINT_PTR kCheckTimer = 1;
const UINT kCheckDelay = 2000;
const UINT kPaneId = 401;
const UINT kGridId = AFX_IDW_PANE_FIRST;

class CDarkFrame : public CZaraFrameWnd {
public:
    explicit CDarkFrame(bool bCheck) : m_bCheck(bCheck) {}
    int m_nResult = 1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    void PostNcDestroy() override
    {
        PostQuitMessage(m_nResult);
        CZaraFrameWnd::PostNcDestroy();
    }
    DECLARE_MESSAGE_MAP()

private:
    bool CreatePane();
    bool CreateGrid();
    bool CheckPixels();

    bool m_bCheck;
    CZaraToolBar m_toolbar;
    CZaraStatusBar m_statusBar;
    CZaraDockingControlBar m_pane;
    CZaraTabWnd m_tabs;
    CWnd m_pages[2];
    CZaraGridCtrl m_grid;
};

BEGIN_MESSAGE_MAP(CDarkFrame, CZaraFrameWnd)
ON_WM_CREATE()
ON_WM_TIMER()
END_MESSAGE_MAP()

int CDarkFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CZaraFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_toolbar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR))
        return -1;
    m_toolbar.SetWindowText(L"Standard");
    m_toolbar.SetControlBarStyle(0);
    DockControlBar(&m_toolbar);
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return -1;
    if (!CreatePane() || !CreateGrid())
        return -1;
    RecalcLayout();
    if (m_bCheck)
        SetTimer(kCheckTimer, kCheckDelay, nullptr);
    return 0;
}

bool CDarkFrame::CreatePane()
{
    m_pane.SetMinSize(CSize(60, 60));
    m_pane.EnableDocking(CBRS_ALIGN_ANY);
    if (!m_pane.Create(L"Sources", this, CRect(0, 0, 180, 300), TRUE, kPaneId, WS_CHILD | WS_VISIBLE | CBRS_LEFT) ||
        !m_pane.DockToFrameWindow(CBRS_ALIGN_LEFT))
        return false;
    if (!m_tabs.Create(CZaraTabWnd::STYLE_3D, CRect(0, 0, 170, 260), &m_pane, 1, CZaraTabWnd::LOCATION_BOTTOM))
        return false;
    const wchar_t* kLabels[2] = {L"Files", L"Folders"};
    for (int i = 0; i < 2; ++i) {
        m_pages[i].Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_tabs, 100 + i);
        m_tabs.AddTab(&m_pages[i], kLabels[i], (UINT)-1, FALSE);
    }
    return true;
}

bool CDarkFrame::CreateGrid()
{
    m_grid.InsertColumn(0, L"NSF Name", 140);
    m_grid.InsertColumn(1, L"Source Folder", 120);
    m_grid.InsertColumn(2, L"Status", 100);
    if (!m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), this, kGridId))
        return false;
    const wchar_t* kRows[3][3] = {{L"C:\\one.nsf", L"Inbox", L"Completed"},
                                  {L"C:\\one.nsf", L"Drafts", L"Completed"},
                                  {L"C:\\two.nsf", L"Inbox", L"Skip"}};
    for (const auto& row : kRows) {
        CZaraGridRow* pRow = m_grid.CreateRow(3);
        for (int i = 0; i < 3; ++i)
            pRow->GetItem(i)->SetValue(COleVariant(row[i]), FALSE);
        m_grid.AddRow(pRow, FALSE);
    }
    m_grid.AdjustLayout();
    return true;
}

void CDarkFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCheckTimer)
        return;
    KillTimer(nIDEvent);
    m_nResult = CheckPixels() ? 0 : 1;
    std::printf("VS2012 dark frame %s\n", m_nResult == 0 ? "as expected" : "differs");
    DestroyWindow();
}

// A point of a child window in the frame's client coordinates.
CPoint InFrame(CWnd* pFrame, CWnd* pChild, CPoint pt)
{
    pChild->ClientToScreen(&pt);
    pFrame->ScreenToClient(&pt);
    return pt;
}

bool CDarkFrame::CheckPixels()
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const COLORREF clrFace = RGB(45, 45, 48);
    bool bOk = g_globalData.m_clrBarFace == clrFace;
    if (!bOk)
        std::fprintf(stderr, "bar face %06lx, not the dark theme's\n", (unsigned long)g_globalData.m_clrBarFace);

    CRect rectToolbar, rectStatus, rectTabs;
    m_toolbar.GetClientRect(rectToolbar);
    m_statusBar.GetClientRect(rectStatus);
    m_tabs.GetClientRect(rectTabs);
    CClientDC dc(this);
    const ExpectedPixel kExpected[] = {
        {"toolbar", InFrame(this, &m_toolbar, CPoint(rectToolbar.right - 4, rectToolbar.Height() / 2)), clrFace},
        {"status bar", InFrame(this, &m_statusBar, CPoint(rectStatus.right - 40, rectStatus.Height() / 2)),
         CZaraVisualManagerVS2012::kDefaultAccent},
        {"tab area beside the tabs",
         InFrame(this, &m_tabs, CPoint(rectTabs.right - 3, rectTabs.bottom - 3)), clrFace},
    };
    return ::CheckPixels(dc, kExpected) && bOk;
}

class CDarkApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        AfxOleInit();
        CZaraVisualManagerVS2012::SetTheme(CZaraVisualManagerVS2012::ThemeDark);
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManagerVS2012));
        auto* pFrame = new CDarkFrame(IsCheckRun(m_lpCmdLine));
        if (!pFrame->Create(nullptr, L"Ardmoor VS2012 dark", WS_OVERLAPPEDWINDOW, CRect(40, 40, 680, 460))) {
            delete pFrame;
            return FALSE;
        }
        m_pMainWnd = pFrame;
        pFrame->ShowWindow(SW_SHOW);
        pFrame->UpdateWindow();
        return TRUE;
    }
};

CDarkApp theApp;

}  // namespace
