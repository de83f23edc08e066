// The status grid's costs at 20,000 rows x 8 columns, grouped by source
// (200 sources): adding one row with its layout pass early and late, a
// full re-sort against a plain stable sort, and one paint scrolled to the
// middle against a grid of 100 rows.
#include "CZaraReportCtrl.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

double Now()
{
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart / (double)freq.QuadPart;
}

const int kSources = 200;
const int kRowsPerSource = 100;

class StatusPage : public CWnd {
public:
    bool Create(int nId)
    {
        if (!CreateEx(0, AfxRegisterWndClass(0), L"grid_bench", WS_POPUP, CRect(0, 0, 700, 420), nullptr, 0))
            return false;
        if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 690, 300), this, (UINT)nId))
            return false;
        const wchar_t* columns[] = {L"NSF Name", L"Source Folder", L"Target Folder", L"Item Count",
                                    L"Processed Items", L"Filtered Items", L"Failed Items", L"Status"};
        for (int i = 0; i < 8; ++i)
            grid.InsertColumn(i, columns[i], i ? 80 : 0);
        grid.SetColumnLocked(0);
        grid.InsertGroupColumn(0, 0);
        return true;
    }
    // One row the way the merge adds one: filled, appended, laid out, shown.
    void AddRow(int i, std::mt19937& rng)
    {
        CZaraGridRow* row = grid.CreateRow(8);
        CString path;
        path.Format(L"C:\\bench\\source%03d.nsf", i / kRowsPerSource);
        CString folder;
        folder.Format(L"Folder %05u", (unsigned)(rng() % 100000));
        row->GetItem(0)->SetValue(COleVariant(path), FALSE);
        row->GetItem(1)->SetValue(COleVariant(folder), FALSE);
        row->GetItem(2)->SetValue(COleVariant(folder), FALSE);
        for (int c = 3; c <= 6; ++c)
            row->GetItem(c)->SetValue(COleVariant(long(i % 1000)), FALSE);
        row->GetItem(7)->SetValue(COleVariant(L"Completed"), FALSE);
        grid.AddRow(row, FALSE);
        grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
        grid.EnsureVisible(row, TRUE);
    }
    // Microseconds per paint of the grid scrolled to its middle.
    double PaintMiddle(int nTimes)
    {
        grid.SetVertScrollPos(grid.GetVertScrollTotal() / 2);
        CClientDC dcScreen(&grid);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CRect rect;
        grid.GetClientRect(rect);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcScreen, rect.Width(), rect.Height());
        CBitmap* pOld = dc.SelectObject(&bmp);
        grid.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
        const double t0 = Now();
        for (int i = 0; i < nTimes; ++i)
            grid.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
        const double t = (Now() - t0) * 1e6 / nTimes;
        dc.SelectObject(pOld);
        return t;
    }
    CZaraReportCtrl grid;
};

}  // namespace

int wmain()
{
    StatusPage page, small;
    if (!page.Create(1) || !small.Create(2)) {
        fprintf(stderr, "grid_bench: no window\n");
        return 1;
    }
    std::mt19937 rng(1);
    const int nRows = kSources * kRowsPerSource;
    double tFirst = 0, tLast = 0;
    for (int i = 0; i < nRows; ++i) {
        const double t0 = Now();
        page.AddRow(i, rng);
        const double t = Now() - t0;
        if (i < 100)
            tFirst += t;
        if (i >= nRows - 100)
            tLast += t;
    }
    printf("add one row with its layout: %8.1f us at rows 1-100, %8.1f us at rows %d-%d: ratio %.2f (target <= 1.5)\n",
           tFirst * 1e4, tLast * 1e4, nRows - 99, nRows, tLast / tFirst);

    // The same keys sorted plainly with the grid's own comparison.
    CZaraReportCtrl& grid = page.grid;
    std::vector<CZaraGridRow*> rows;
    for (int i = 0; i < grid.GetRowCount(); ++i)
        rows.push_back(grid.GetListRow(i));
    grid.GetColumnsInfo().SetSortColumn(1, TRUE, FALSE);
    const int keys[] = {0, 1};
    grid.SetSortKeys(keys, 2, 1);
    double t0 = Now();
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const CZaraGridRow* a, const CZaraGridRow* b) { return grid.CompareBySortKeys(a, b) < 0; });
    const double tPlain = Now() - t0;
    grid.SetSortKeys(nullptr, 0, 0);
    grid.GetColumnsInfo().RemoveSortColumn(1);
    t0 = Now();
    grid.SetSortColumn(1, TRUE, FALSE);
    const double tGrid = Now() - t0;
    printf("full re-sort by a text column: %8.1f ms, plain stable sort of the keys %8.1f ms: ratio %.2f (target <= 3)\n",
           tGrid * 1e3, tPlain * 1e3, tGrid / tPlain);

    for (int i = 0; i < 100; ++i)
        small.AddRow(i, rng);
    const double tBig = page.PaintMiddle(50);
    const double tSmall = small.PaintMiddle(50);
    printf("one paint scrolled to the middle: %8.1f us at %d rows, %8.1f us at 100 rows: ratio %.2f (target <= 1.5)\n",
           tBig, nRows, tSmall, tBig / tSmall);
    page.DestroyWindow();
    small.DestroyWindow();
    return 0;
}
