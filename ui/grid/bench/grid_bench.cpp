// The status grid's costs at 20,000 rows x 8 columns, grouped by source
// (200 sources): adding one row with its layout pass early and late, a
// full re-sort against a plain stable sort, and one paint scrolled to the
// middle against a grid of 100 rows; a virtual grid of 10^7 rows painted at
// its middle against a virtual grid of 100 rows, with the rows its page
// cache keeps; the filter button's value list of 10^5 distinct values
// against 5 x 10^4 ("grid_bench filter" times that alone).
#include "CZaraReportCtrl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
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

// The median of the samples: other work on the machine only adds outliers.
double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0.0 : samples[samples.size() / 2];
}

// The shortest of the samples: the run the rest of the machine disturbed least.
double Best(const std::vector<double>& samples)
{
    return samples.empty() ? 0.0 : *std::min_element(samples.begin(), samples.end());
}

// Rounds of a figure timed in turns; ARD_BENCH_ROUNDS asks for another count.
int Rounds(int nDefault)
{
    const char* psz = getenv("ARD_BENCH_ROUNDS");
    return psz != nullptr && atoi(psz) > 0 ? atoi(psz) : nDefault;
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
    void AddRow(int i, std::mt19937& rng, int nRowsPerSource = kRowsPerSource)
    {
        CZaraGridRow* row = grid.CreateRow(8);
        CString path;
        path.Format(L"C:\\bench\\source%03d.nsf", i / nRowsPerSource);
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
    // Seconds of one paint of the grid into dc.
    double Paint(CDC& dc)
    {
        const double t0 = Now();
        grid.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
        return Now() - t0;
    }
    CZaraReportCtrl grid;
};

// A virtual grid's answers: a number in every cell.
BOOL AnswerRow(GridDispInfo* pInfo, LPARAM)
{
    if (pInfo->column >= 0) {
        pInfo->value.vt = VT_I4;
        pInfo->value.lVal = pInfo->row % 100000 + pInfo->column;
    }
    return TRUE;
}

class VirtualPage : public CWnd {
public:
    bool Create(int nId, int nRows)
    {
        if (!CreateEx(0, AfxRegisterWndClass(0), L"grid_bench", WS_POPUP, CRect(0, 0, 700, 420), nullptr, 0))
            return false;
        for (int i = 0; i < 8; ++i)
            grid.InsertColumn(i, L"Column", 80);
        if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 690, 300), this, (UINT)nId))
            return false;
        grid.EnableVirtualMode(AnswerRow, 0);
        grid.SetVirtualRowCount(nRows);
        grid.SetVertScrollPos(grid.GetVertScrollTotal() / 2);
        return true;
    }
    CZaraGridCtrl grid;
};

// A grid of one text column holding distinct values in a shuffled order,
// as a column of names or paths gives its filter button.
class ValuesPage : public CWnd {
public:
    bool Create(int nId, int nValues)
    {
        if (!CreateEx(0, AfxRegisterWndClass(0), L"grid_bench", WS_POPUP, CRect(0, 0, 700, 420), nullptr, 0))
            return false;
        grid.InsertColumn(0, L"Name", 200);
        if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 690, 300), this, (UINT)nId))
            return false;
        std::vector<int> order((size_t)nValues);
        for (int i = 0; i < nValues; ++i)
            order[(size_t)i] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        for (int i : order) {
            CZaraGridRow* row = grid.CreateRow(1);
            CString value;
            value.Format(L"C:\\mail\\user%07d.nsf", i);
            row->GetItem(0)->SetValue(COleVariant(value), FALSE);
            grid.AddRow(row, FALSE);
        }
        grid.AdjustLayout();
        return true;
    }
    // Seconds of building the column's sorted value list, as its filter
    // button does; the count of values it gave.
    double BuildList(int& nCount)
    {
        CStringList lst;
        const double t0 = Now();
        nCount = grid.GetColumnValueList(0, lst, TRUE, FALSE);
        return Now() - t0;
    }
    CZaraGridCtrl grid;
};

// Rows the cache holds built.
int CachedRows(CZaraGridCache& cache)
{
    int n = 0;
    for (const auto& page : cache.GetPageRanges())
        for (int i = page.first; i < page.first + page.second; ++i)
            n += cache.GetCachedRow(i) != nullptr;
    return n;
}

// The filter button's value list: 5 x 10^4 and 10^5 distinct values.
// Both lie beyond the processor's caches, so the time a value stays
// about the same when the work grows linearly; a search of the list for
// every row doubles it. Other work on the machine only ever adds time, and
// a busy machine adds a different amount to every build: the sizes are
// built in turn, which one first swapped every round, and the best round of
// each size is the figure (the medians beside it).
int FilterList()
{
    ValuesPage fiftyThousand, hundredThousand;
    const int nSmall = 50000, nLarge = 100000;
    if (!fiftyThousand.Create(6, nSmall) || !hundredThousand.Create(7, nLarge)) {
        fprintf(stderr, "grid_bench: no window\n");
        return 1;
    }
    std::vector<double> tSmallList, tLargeList;
    int nSmallCount = 0, nLargeCount = 0;
    fiftyThousand.BuildList(nSmallCount);  // the cells' texts made once
    hundredThousand.BuildList(nLargeCount);
    const int nRounds = Rounds(25);
    for (int i = 0; i < nRounds; ++i) {
        if (i % 2 == 0)
            tSmallList.push_back(fiftyThousand.BuildList(nSmallCount));
        tLargeList.push_back(hundredThousand.BuildList(nLargeCount));
        if (i % 2 != 0)
            tSmallList.push_back(fiftyThousand.BuildList(nSmallCount));
    }
    const double tL = Best(tLargeList), tS = Best(tSmallList);
    const double perLarge = tL / nLarge, perSmall = tS / nSmall;
    const double mL = Median(tLargeList), mS = Median(tSmallList);
    printf("filter value list (best of %d): %8.1f ms for %d distinct values (%d listed), %8.1f ms for %d: %.2f us a "
           "value against %.2f us, ratio %.2f (target <= 1.5: linear; a search per row gives 2); medians %.1f and "
           "%.1f ms, ratio %.2f\n",
           nRounds, tL * 1e3, nLarge, nLargeCount, tS * 1e3, nSmall, perLarge * 1e6, perSmall * 1e6,
           perLarge / perSmall, mL * 1e3, mS * 1e3, (mL / nLarge) / (mS / nSmall));
    fiftyThousand.DestroyWindow();
    hundredThousand.DestroyWindow();
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    // "grid_bench filter" gives the filter list's figure alone.
    if (argc > 1 && wcscmp(argv[1], L"filter") == 0)
        return FilterList();
    StatusPage page, small, early;
    if (!page.Create(1) || !small.Create(2) || !early.Create(3)) {
        fprintf(stderr, "grid_bench: no window\n");
        return 1;
    }
    std::mt19937 rng(1);
    const int nRows = kSources * kRowsPerSource;
    for (int i = 0; i < nRows - 100; ++i)
        page.AddRow(i, rng);
    // Rows 1-100 of a new grid and rows 19,901-20,000 of the full one, one
    // after the other, so that both see the same load on the machine.
    std::vector<double> first, last;
    for (int i = 0; i < 100; ++i) {
        double t0 = Now();
        early.AddRow(i, rng);
        first.push_back(Now() - t0);
        t0 = Now();
        page.AddRow(nRows - 100 + i, rng);
        last.push_back(Now() - t0);
    }
    const double tFirst = Median(first), tLast = Median(last);
    printf("add one row with its layout (median): %8.1f us at rows 1-100, %8.1f us at rows %d-%d: ratio %.2f "
           "(target <= 1.5)\n",
           tFirst * 1e6, tLast * 1e6, nRows - 99, nRows, tLast / tFirst);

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

    // Two sources of 50 sorted as the big one: its middle shows a band and
    // its header a sort arrow as the big grid's do.
    for (int i = 0; i < 100; ++i)
        small.AddRow(i, rng, 50);
    small.grid.SetSortColumn(1, TRUE, FALSE);
    // Both scrolled to their middle, painted in turn into one bitmap.
    page.grid.SetVertScrollPos(page.grid.GetVertScrollTotal() / 2);
    small.grid.SetVertScrollPos(small.grid.GetVertScrollTotal() / 2);
    CClientDC dcScreen(&page.grid);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CRect rect;
    page.grid.GetClientRect(rect);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dcScreen, rect.Width(), rect.Height());
    CBitmap* pOld = dc.SelectObject(&bmp);
    std::vector<double> big, little;
    for (int i = 0; i < 200; ++i) {
        big.push_back(page.Paint(dc));
        little.push_back(small.Paint(dc));
    }
    const double tBig = Median(big), tSmall = Median(little);
    printf("one paint scrolled to the middle (median): %8.1f us at %d rows, %8.1f us at 100 rows: ratio %.2f "
           "(target <= 1.5)\n",
           tBig * 1e6, nRows, tSmall * 1e6, tBig / tSmall);
    page.DestroyWindow();
    small.DestroyWindow();
    early.DestroyWindow();

    // Virtual mode: between paints the big grid moves a few pages back or
    // on, so rows are built and pages trimmed as while the user scrolls;
    // the paints alone are timed.
    VirtualPage huge, few;
    const int nVirtualRows = 10000000;
    if (!huge.Create(4, nVirtualRows) || !few.Create(5, 100)) {
        fprintf(stderr, "grid_bench: no window\n");
        return 1;
    }
    std::vector<double> tHuge, tFew;
    const int nPage = huge.grid.GetRowsRect().Height();
    for (int i = 0; i < 200; ++i) {
        huge.grid.SetVertScrollPos(huge.grid.GetVertScrollPos() + (i % 2 ? -nPage : nPage) * (i % 7));
        double t1 = Now();
        huge.grid.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
        tHuge.push_back(Now() - t1);
        few.grid.SetVertScrollPos((i % 2) * nPage);
        t1 = Now();
        few.grid.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
        tFew.push_back(Now() - t1);
    }
    const double tV = Median(tHuge), tV100 = Median(tFew);
    CZaraGridCache& cache = huge.grid.GetVirtualCache();
    printf("virtual grid, one paint at the middle (median): %8.1f us at %d rows, %8.1f us at 100 rows: "
           "ratio %.2f (target <= 2); scrolling kept the cache at %d pages of at most %d, %d rows built (bound %d)\n",
           tV * 1e6, nVirtualRows, tV100 * 1e6, tV / tV100, cache.GetPageCount(), cache.GetMaxPages(),
           CachedRows(cache), cache.GetMaxPages() * cache.GetPageSize());
    dc.SelectObject(pOld);
    huge.DestroyWindow();
    few.DestroyWindow();

    return FilterList();
}
