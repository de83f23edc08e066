// A frame with a report control grouped by its first column, one row
// selected, painted by the current look in a real window under Xvfb. With
// --check the program checks the grid's window tree and reads its pixels
// back from the screen: the look's band fill and the highlight of the
// selected row; it ends with 0 when all agree.

#include <afxwin.h>

#include "CZaraGlobalData.h"
#include "GuiPixelCheck.h"
#include "CZaraReportCtrl.h"

#include <cstdio>

namespace {

// Shows a report of three rows grouped into two bands and, in a check run, judges its own window
// once and closes it. OnCreate builds the grid and starts the timer only for a check; OnTimer then
// runs both checks and turns them into the quit code. Row numbers count the bands as well: 0 is
// the first band, 1 and 2 its rows, 3 the second band and 4 its row. The selection and both checks
// rely on that numbering.
const UINT_PTR kCheckTimer = 1;
const UINT kGridId = 1010;

class CSampleFrame : public CWnd {
public:
    explicit CSampleFrame(bool bCheck) : m_bCheck(bCheck) {}
    // Becomes 0 only when both checks pass, so a plain viewing run also ends with 1.
    int m_nResult = 1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    void PostNcDestroy() override
    {
        PostQuitMessage(m_nResult);
        CWnd::PostNcDestroy();
    }
    DECLARE_MESSAGE_MAP()

private:
    bool CheckTree();
    bool CheckPixels();
    void AddRow(const wchar_t* pszSource, const wchar_t* pszFolder);

    bool m_bCheck;
    CZaraReportCtrl m_grid;
};

BEGIN_MESSAGE_MAP(CSampleFrame, CWnd)
ON_WM_CREATE()
ON_WM_TIMER()
END_MESSAGE_MAP()

void CSampleFrame::AddRow(const wchar_t* pszSource, const wchar_t* pszFolder)
{
    CZaraGridRow* pRow = m_grid.CreateRow(3);
    pRow->GetItem(0)->SetValue(COleVariant(pszSource), FALSE);
    pRow->GetItem(1)->SetValue(COleVariant(pszFolder), FALSE);
    pRow->GetItem(2)->SetValue(COleVariant(L"Completed"), FALSE);
    m_grid.AddRow(pRow, FALSE);
}

int CSampleFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    m_grid.InsertColumn(0, L"NSF Name", 0);
    m_grid.InsertColumn(1, L"Source Folder", 120);
    m_grid.InsertColumn(2, L"Status", 100);
    if (!m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 330, 200), this, kGridId))
        return -1;
    m_grid.SetColumnLocked(0);
    // Groups by the first column: the two rows with the same source share one band and the third
    // row gets its own.
    m_grid.InsertGroupColumn(0, 0);
    AddRow(L"C:\\one.nsf", L"Inbox");
    AddRow(L"C:\\one.nsf", L"Drafts");
    AddRow(L"C:\\two.nsf", L"Inbox");
    m_grid.AdjustLayout();
    m_grid.SetFocus();
    // Column 1 makes the second cell the current one, which CheckPixels samples apart from the
    // rest of the row.
    m_grid.SetCurSel(CZaraGridCellID(2, 1));  // the second row of the first source
    // The delay gives the window time to appear and paint before its pixels are read.
    if (m_bCheck)
        SetTimer(kCheckTimer, 1500, nullptr);
    return 0;
}

void CSampleFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCheckTimer)
        return;
    KillTimer(nIDEvent);
    // Both checks run before their results are joined, so a wrong window tree does not hide the
    // pixel messages.
    const bool bTree = CheckTree();
    const bool bPixels = CheckPixels();
    m_nResult = bTree && bPixels ? 0 : 1;
    std::printf("report sample %s\n", m_nResult == 0 ? "as expected" : "differs");
    DestroyWindow();
}

bool CSampleFrame::CheckTree()
{
    bool bOk = true;
    WCHAR szClass[128] = {};
    ::GetClassNameW(m_grid.GetSafeHwnd(), szClass, 128);
    // Compares the first 12 characters only, so a class name that goes on after them passes as
    // well.
    if (wcsncmp(szClass, L"DAROGridCtrl", 12) != 0) {
        std::fprintf(stderr, "grid class %ls\n", szClass);
        bOk = false;
    }
    for (int nId : {2, 3}) {
        HWND hBar = ::GetDlgItem(m_grid.GetSafeHwnd(), nId);
        ::GetClassNameW(hBar, szClass, 128);
        // The handle is tested first: for a missing child GetClassNameW leaves the previous name
        // in the buffer, which could look like a match.
        if (hBar == nullptr || _wcsicmp(szClass, L"ScrollBar") != 0) {
            std::fprintf(stderr, "scroll bar child %d: %ls\n", nId, hBar != nullptr ? szClass : L"none");
            bOk = false;
        }
    }
    // With TRUE the count includes the bands: 2 bands and 3 rows make 5. The null test must stand
    // before IsAutoGroup.
    if (m_grid.GetRowCount(TRUE) != 5 || m_grid.GetRow(0) == nullptr || !m_grid.GetRow(0)->IsAutoGroup()) {
        std::fprintf(stderr, "expected two bands over three rows, %d rows shown\n", m_grid.GetRowCount(TRUE));
        bOk = false;
    }
    return bOk;
}

bool CSampleFrame::CheckPixels()
{
    // RDW_UPDATENOW paints before the call returns, so GetPixel does not read a stale picture.
    m_grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CClientDC dc(&m_grid);
    const CRect rectBand = m_grid.GetRow(3)->GetRect();  // the second source's band
    const CRect rectSel = m_grid.GetRow(2)->GetItem(2)->GetRect();
    const CRect rectCurrent = m_grid.GetRow(2)->GetItem(1)->GetRect();
    // Each sample lies 4 or 5 pixels inside the right edge at half height. A pixel covered by text
    // would not have the plain fill colour.
    const struct {
        const char* pszPlace;
        CPoint pt;
        COLORREF clr;
    } kExpected[] = {
        {"band", CPoint(rectBand.right - 5, rectBand.CenterPoint().y), g_globalData.m_clrWindow},
        {"selected row", CPoint(rectSel.right - 4, rectSel.CenterPoint().y), g_globalData.m_clrHilite},
        // The whole row: the current cell is not marked apart in a report.
        {"selected row's current cell", CPoint(rectCurrent.right - 4, rectCurrent.CenterPoint().y),
         g_globalData.m_clrHilite},
    };
    // An empty rectangle means that the row was not laid out, so its sample would say nothing
    // about the look and the check fails whatever the colours are.
    bool bOk = !rectBand.IsRectEmpty() && !rectSel.IsRectEmpty();
    if (!bOk)
        std::fprintf(stderr, "rows not placed\n");
    for (const auto& e : kExpected) {
        const COLORREF clr = dc.GetPixel(e.pt);
        // The match is exact. A point outside the visible area gives CLR_INVALID, which equals no
        // ordinary colour, so it fails too.
        if (clr != e.clr) {
            std::fprintf(stderr, "%s at (%ld, %ld): %06lx, expected %06lx\n", e.pszPlace, e.pt.x, e.pt.y,
                         (unsigned long)clr, (unsigned long)e.clr);
            bOk = false;
        }
    }
    return bOk;
}

class CSampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        // The command line decides whether the frame checks itself or just stays open.
        auto* pFrame = new CSampleFrame(IsCheckRun(m_lpCmdLine));
        if (!CreateSampleWindow(pFrame, L"Ardmoor report sample", CRect(40, 40, 400, 300)))
            return FALSE;
        m_pMainWnd = pFrame;
        return TRUE;
    }
};

CSampleApp theApp;

}  // namespace
