// A look on a real frame under Xvfb: a docked toolbar, a "Sources" pane
// docked at the left holding a tab window of two pages (a list of files and
// a static text), a grid as the frame's client and a status bar.
// "--look=dark" (the default), "--look=light", "--look=2007" or
// "--look=2010" picks the VS2012 look in its dark or light colours or an
// Office look in its blue style. With --check the program reads pixels back
// from the screen: in every look the text of each grid cell and column
// caption, list item, static page, tab label, the pane's caption and the
// status bar's message is at least 4.5 times as light as its background or
// the other way round (WCAG's contrast; 3 for a tab's label, which the
// looks colour to mark the active tab), and the backgrounds of the pane's
// pages and of the pane under its tabs carry the look's own text as
// readably (its colours, not the system's); in the dark look the toolbar
// and the pane show the dark bar face and the status bar the accent
// colour. It ends with 0 when all agree (tools/gui-run.sh takes a
// screenshot on request).

#include <afxwin.h>

#include "CZaraDockingControlBar.h"
#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridRow.h"
#include "CZaraListCtrl.h"
#include "CZaraStatusBar.h"
#include "CZaraStatusBarPaneInfo.h"
#include "CZaraTabWnd.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager2007.h"
#include "CZaraVisualManager2010.h"
#include "CZaraVisualManagerVS2012.h"
#include "ContrastRatio.h"
#include "GuiPixelCheck.h"
#include "GuiScreenCopy.h"

#include <afxext.h>
#include <afxres.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

const UINT_PTR kCheckTimer = 1;
const UINT kCheckDelay = 2000;
const UINT kPaneId = 401;
const UINT kGridId = AFX_IDW_PANE_FIRST;

enum class Look { Dark, Light, Office2007, Office2010 };

Look LookOfCommandLine(LPCWSTR lpszCmdLine)
{
    const CString str = lpszCmdLine != nullptr ? lpszCmdLine : L"";
    if (str.Find(L"--look=light") >= 0)
        return Look::Light;
    if (str.Find(L"--look=2007") >= 0)
        return Look::Office2007;
    if (str.Find(L"--look=2010") >= 0)
        return Look::Office2010;
    return Look::Dark;
}

const char* LookName(Look look)
{
    switch (look) {
    case Look::Light: return "VS2012 light";
    case Look::Office2007: return "Office 2007";
    case Look::Office2010: return "Office 2010";
    default: return "VS2012 dark";
    }
}

// A cell as drawn: its background is its commonest colour, its text the
// pixel that stands out most from it. FALSE when the cell shows no text.
bool ReadCell(const ScreenCopy& copy, const CRect& rect, COLORREF& clrBack, COLORREF& clrText)
{
    std::map<COLORREF, int> counts;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            ++counts[copy.Pixel(CPoint(x, y))];
    if (counts.empty())
        return false;
    clrBack = counts.begin()->first;
    for (const auto& c : counts)
        if (c.second > counts[clrBack])
            clrBack = c.first;
    double dMax = 1.0;
    clrText = clrBack;
    for (const auto& c : counts) {
        const double d = ContrastRatio(c.first, clrBack);
        if (d > dMax) {
            dMax = d;
            clrText = c.first;
        }
    }
    return clrText != clrBack;
}

class CDarkFrame : public CZaraFrameWnd {
public:
    CDarkFrame(bool bCheck, Look look) : m_bCheck(bCheck), m_look(look) {}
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
    bool CheckDarkFaces();
    bool CheckGridContrast();
    bool CheckPaneContrast();
    bool CheckText(const char* pszPlace, CWnd* pWnd, CRect rect, double dMinimum = 4.5);
    bool CheckBackground(const char* pszPlace, CWnd* pWnd, CPoint pt);

    bool m_bCheck;
    Look m_look;
    CZaraToolBar m_toolbar;
    CZaraStatusBar m_statusBar;
    CZaraDockingControlBar m_pane;
    CZaraTabWnd m_tabs;
    CZaraListCtrl m_files;
    CWnd m_folders;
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
    static const UINT kIndicators[] = {ID_SEPARATOR};
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(kIndicators, 1))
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
    // The files as a list in the look's colours, as a pane of the program
    // shows them; the folders page a plain static text.
    m_files.SetVisualManagerStyle(TRUE);
    if (!m_files.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, CRect(0, 0, 10, 10), &m_tabs, 100) ||
        !m_folders.Create(L"STATIC", L"No folder picked", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_tabs, 101))
        return false;
    m_files.InsertColumn(0, L"File", LVCFMT_LEFT, 140);
    const wchar_t* kFiles[] = {L"C:\\one.nsf", L"C:\\two.nsf"};
    for (int i = 0; i < 2; ++i)
        m_files.InsertItem(i, kFiles[i]);
    m_tabs.AddTab(&m_files, L"Files", (UINT)-1, FALSE);
    m_tabs.AddTab(&m_folders, L"Folders", (UINT)-1, FALSE);
    return true;
}

bool CDarkFrame::CreateGrid()
{
    m_grid.InsertColumn(0, L"NSF Name", 140);
    m_grid.InsertColumn(1, L"Source Folder", 120);
    m_grid.InsertColumn(2, L"Status", 100);
    if (!m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), this, kGridId))
        return false;
    // The look's colours, as a grid view takes them: dark in the dark look.
    m_grid.SetVisualManagerColorTheme(TRUE);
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
    std::printf("%s frame %s\n", LookName(m_look), m_nResult == 0 ? "as expected" : "differs");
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
    const bool bGrid = CheckGridContrast();
    const bool bPane = CheckPaneContrast();
    return (m_look != Look::Dark || CheckDarkFaces()) && bGrid && bPane;
}

// The text in a rectangle of a window's client area against its background.
bool CDarkFrame::CheckText(const char* pszPlace, CWnd* pWnd, CRect rect, double dMinimum)
{
    ScreenCopy copy(pWnd);
    CRect rectClient;
    pWnd->GetClientRect(rectClient);
    rect.IntersectRect(rect, rectClient);
    COLORREF clrBack = 0, clrText = 0;
    if (!ReadCell(copy, rect, clrBack, clrText)) {
        std::fprintf(stderr, "%s: no text on %06lx\n", pszPlace, (unsigned long)clrBack);
        return false;
    }
    const double dContrast = ContrastRatio(clrText, clrBack);
    if (dContrast < dMinimum) {
        std::fprintf(stderr, "%s: text %06lx on %06lx, contrast %.2f (below %.1f)\n", pszPlace,
                     (unsigned long)clrText, (unsigned long)clrBack, dContrast, dMinimum);
        return false;
    }
    return true;
}

// A background of the look's colours: the look's text reads on it. One of
// the system's (a light box in the dark look) does not.
bool CDarkFrame::CheckBackground(const char* pszPlace, CWnd* pWnd, CPoint pt)
{
    ScreenCopy copy(pWnd);
    const COLORREF clrBack = copy.Pixel(pt);
    const COLORREF clrText = g_globalData.m_clrBarText;
    const double dContrast = ContrastRatio(clrText, clrBack);
    if (dContrast < 4.5) {
        std::fprintf(stderr, "%s at (%ld, %ld): %06lx, the look's text %06lx on it has contrast %.2f (below 4.5)\n",
                     pszPlace, pt.x, pt.y, (unsigned long)clrBack, (unsigned long)clrText, dContrast);
        return false;
    }
    return true;
}

// The "Sources" pane: its caption, each tab's label, the files list, the
// folders page and the pane under the tabs; the status bar's message.
bool CDarkFrame::CheckPaneContrast()
{
    bool bOk = true;
    // The caption's title, left of its buttons, read from the frame.
    CRect rectPane;
    m_pane.GetWindowRect(rectPane);
    ScreenToClient(rectPane);
    const CRect rectTitle(rectPane.left + 2, rectPane.top + 1, rectPane.left + rectPane.Width() / 2,
                          rectPane.top + m_pane.GetCaptionHeight() - 3);
    bOk = CheckText("pane caption", this, rectTitle) && bOk;
    for (int nTab = 0; nTab < m_tabs.GetTabsNum(); ++nTab) {
        CRect rectTab;
        m_tabs.GetTabRect(nTab, rectTab);
        rectTab.DeflateRect(2, 2);
        char szPlace[32];
        std::snprintf(szPlace, sizeof szPlace, "tab %d label", nTab);
        // The looks mark tabs by their label's colour (the VS2012 look's
        // accent on the active tab, the Office looks' dimmed inactive tab):
        // WCAG's 3:1 for the parts of a user interface.
        bOk = CheckText(szPlace, &m_tabs, rectTab, 3.0) && bOk;
    }
    for (int nItem = 0; nItem < m_files.GetItemCount(); ++nItem) {
        CRect rectItem;
        m_files.GetItemRect(nItem, rectItem, LVIR_LABEL);
        char szPlace[32];
        std::snprintf(szPlace, sizeof szPlace, "files list item %d", nItem);
        bOk = CheckText(szPlace, &m_files, rectItem) && bOk;
    }
    CRect rectFiles;
    m_files.GetClientRect(rectFiles);
    bOk = CheckBackground("files list", &m_files, CPoint(rectFiles.right - 3, rectFiles.bottom - 3)) && bOk;
    CRect rectTabs;
    m_tabs.GetWindowRect(rectTabs);
    m_pane.ScreenToClient(rectTabs);
    CRect rectPaneClient;
    m_pane.GetClientRect(rectPaneClient);
    if (rectTabs.bottom + 4 < rectPaneClient.bottom)
        bOk = CheckBackground("pane under the tabs", &m_pane, CPoint(rectPaneClient.left + 4, rectPaneClient.bottom - 4)) &&
              bOk;
    else
        std::fprintf(stderr, "pane: no room under the tabs to read\n"), bOk = false;

    m_tabs.SetActiveTab(1);
    m_tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CRect rectFolders;
    m_folders.GetClientRect(rectFolders);
    bOk = CheckText("folders page", &m_folders, CRect(0, 0, rectFolders.right, std::min<LONG>(20, rectFolders.bottom))) &&
          bOk;
    bOk = CheckBackground("folders page", &m_folders, CPoint(rectFolders.right - 3, rectFolders.bottom - 3)) && bOk;
    m_tabs.SetActiveTab(0);

    CZaraStatusBarPaneInfo* pMessage = m_statusBar.GetPaneRecord(0);
    m_statusBar.SetPaneText(0, L"Ready to join");
    m_statusBar.UpdateWindow();
    bOk = pMessage != nullptr && CheckText("status bar message", &m_statusBar, CRect(pMessage->rect)) && bOk;
    return bOk;
}

// Every cell of the grid's rows, text against its background.
bool CDarkFrame::CheckGridContrast()
{
    bool bOk = true;
    int nCells = 0;
    for (int nRow = 0; nRow < m_grid.GetRowCount(); ++nRow) {
        CZaraGridRow* pRow = m_grid.GetRow(nRow);
        for (int nItem = 0; pRow != nullptr && nItem < pRow->GetItemCount(); ++nItem) {
            CRect rect = pRow->GetItem(nItem)->GetRect();
            rect.DeflateRect(2, 1);
            char szPlace[40];
            std::snprintf(szPlace, sizeof szPlace, "grid row %d, column %d", nRow, nItem);
            ++nCells;
            bOk = CheckText(szPlace, &m_grid, rect) && bOk;
        }
    }
    if (nCells != 9) {
        std::fprintf(stderr, "grid: %d cells, expected 9\n", nCells);
        bOk = false;
    }
    // The column captions in the header.
    for (int nColumn = 0; nColumn < m_grid.GetColumnsInfo().GetColumnCount(); ++nColumn) {
        CRect rect;
        if (!m_grid.GetColumnsInfo().GetColumnRect(nColumn, rect)) {
            std::fprintf(stderr, "grid column %d: no header item\n", nColumn);
            bOk = false;
            continue;
        }
        rect.DeflateRect(3, 2);
        char szPlace[40];
        std::snprintf(szPlace, sizeof szPlace, "grid column %d caption", nColumn);
        bOk = CheckText(szPlace, &m_grid, rect) && bOk;
    }
    return bOk;
}

bool CDarkFrame::CheckDarkFaces()
{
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
        const Look look = LookOfCommandLine(m_lpCmdLine);
        switch (look) {
        case Look::Office2007:
            CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlue);
            CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2007));
            break;
        case Look::Office2010:
            CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2010));
            break;
        default:
            CZaraVisualManagerVS2012::SetTheme(look == Look::Light ? CZaraVisualManagerVS2012::ThemeLight
                                                                   : CZaraVisualManagerVS2012::ThemeDark);
            CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManagerVS2012));
            break;
        }
        auto* pFrame = new CDarkFrame(IsCheckRun(m_lpCmdLine), look);
        if (!pFrame->Create(nullptr, CString(L"Ardmoor ") + CString(LookName(look)), WS_OVERLAPPEDWINDOW,
                            CRect(40, 40, 680, 460))) {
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
