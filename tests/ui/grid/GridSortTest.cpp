// Sorting and grouping: cell comparison, the sort cycles, automatic group
// rows and their state, the stable order and the append fast path.
#include "GridTestOwner.h"
#include "GridTestStrings.h"

#include "CZaraReportCtrl.h"
#include "CZaraSortableArray.h"

#include <random>
#include <string>
#include <vector>

namespace {

using GridSortReport = ReportOwnerFixture;
using GridSort = GridOwnerFixture;

COleVariant Ui4(ULONG n)
{
    COleVariant v;
    v.vt = VT_UI4;
    v.ulVal = n;
    return v;
}

COleVariant Ui8(ULONGLONG n)
{
    COleVariant v;
    v.vt = VT_UI8;
    v.ullVal = n;
    return v;
}

COleVariant Bool(bool b)
{
    COleVariant v;
    v.vt = VT_BOOL;
    v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

TEST_F(GridSort, CellsCompareByTypeOrByTheirTexts)
{
    struct Case {
        COleVariant a, b;
        int nExpected;
        const char* what;
    };
    const Case cases[] = {
        {Ui4(0xFFFFFFFF), Ui4(1), 1, "VT_UI4 above 0x7FFFFFFF is large"},
        {Ui4(1), Ui4(0x80000000), -1, "VT_UI4 unsigned"},
        {Ui8(0xFFFFFFFFFFFFFFFFull), Ui8(2), 1, "VT_UI8 unsigned"},
        {COleVariant((long)-5), COleVariant((long)3), -1, "VT_I4 signed"},
        {COleVariant(2.5), COleVariant(2.5), 0, "VT_R8 equal"},
        {Bool(false), Bool(true), -1, "FALSE before TRUE"},
        {Bool(true), Bool(false), 1, "TRUE after FALSE"},
        {COleVariant(L"b"), COleVariant(L"a"), 1, "VT_BSTR"},
        // Differing types go by code units: "B" < "a" < "b".
        {COleVariant(L"B"), COleVariant((long)0), 1, "mixed: text against the text 0"},
        {COleVariant(L"a"), Bool(true), 1, "mixed: a after True (code units, not the locale)"},
        {COleVariant(L"B"), Bool(true), -1, "mixed: B before True"},
        {COleVariant((long)10), COleVariant(L"9"), -1, "mixed: 10 before 9 by code units"},
    };
    for (const Case& c : cases) {
        CZaraGridItem a(c.a), b(c.b);
        EXPECT_EQ(c.nExpected, grid.CompareItems(&a, &b)) << c.what;
        EXPECT_EQ(-c.nExpected, grid.CompareItems(&b, &a)) << c.what;
    }
    // Empty texts compare by their images.
    CZaraGridItem empty2, empty1;
    empty2.SetImage(2, FALSE);
    empty1.SetImage(1, FALSE);
    EXPECT_EQ(1, grid.CompareItems(&empty2, &empty1));
    EXPECT_EQ(0, grid.CompareItems(&empty1, &empty1));
}

// Rows whose cells hold texts in column 0, numbers in column 1.
class GridSortRows : public GridOwnerFixture {
protected:
    CZaraGridRow* Add(const wchar_t* pszKey, long nValue, BOOL bLayout = TRUE)
    {
        CZaraGridRow* pRow = grid.CreateRow(3);
        pRow->GetItem(0)->SetValue(COleVariant(pszKey), FALSE);
        pRow->GetItem(1)->SetValue(COleVariant(nValue), FALSE);
        grid.AddRow(pRow, FALSE);
        if (bLayout)
            grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
        return pRow;
    }
    // What is shown, top to bottom: group captions and the numbers of rows.
    std::vector<std::wstring> Shown()
    {
        std::vector<std::wstring> shown;
        for (int i = 0; i < grid.GetRowCount(TRUE); i++) {
            CZaraGridRow* pRow = grid.GetRow(i);
            if (pRow == nullptr) {
                shown.push_back(L"<none>");
                continue;
            }
            EXPECT_EQ(i, pRow->GetRowId());
            shown.push_back(pRow->IsAutoGroup() ? L"[" + Str(pRow->GetName()) + L"]"
                                                : std::to_wstring(pRow->GetItem(1)->GetValue().lVal));
        }
        return shown;
    }
};

TEST_F(GridSortRows, SortCyclesWithSingleAndMultipleSort)
{
    Add(L"b", 1);
    Add(L"a", 2);
    Add(L"c", 3);
    const int cycle[] = {1, -1, 1, -1};
    for (int nState : cycle) {
        grid.ToggleSortColumn(0);
        EXPECT_EQ(nState, grid.GetColumnsInfo().GetColumnState(0));
    }
    EXPECT_EQ((std::vector<std::wstring>{L"3", L"1", L"2"}), Shown());  // descending

    grid.RemoveSortColumn(0);
    grid.EnableMultipleSort(TRUE);
    grid.ToggleSortColumn(1);
    grid.ToggleSortColumn(0);
    EXPECT_EQ(1, grid.GetColumnsInfo().GetColumnState(1));
    EXPECT_EQ(1, grid.GetColumnsInfo().GetColumnState(0));
    grid.ToggleSortColumn(0);
    EXPECT_EQ(-1, grid.GetColumnsInfo().GetColumnState(0));
    grid.ToggleSortColumn(0);  // the third click removes it
    EXPECT_EQ(0, grid.GetColumnsInfo().GetColumnState(0));
    EXPECT_EQ(1, grid.GetColumnsInfo().GetColumnState(1));
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"2", L"3"}), Shown());

    // Without the header's sort bit a click does nothing.
    grid.EnableHeader(TRUE, 0);
    grid.ToggleSortColumn(2);
    EXPECT_EQ(0, grid.GetColumnsInfo().GetColumnState(2));
}

// With sorting off a sorted column keeps its mark, and the rows the order
// they were added in; on again, they are sorted.
TEST_F(GridSortRows, WithSortingOffTheRowsKeepTheirOrder)
{
    Add(L"b", 1);
    Add(L"a", 2);
    Add(L"c", 3);
    EXPECT_TRUE(grid.IsSortingEnabled());
    grid.EnableSorting(FALSE);
    grid.SetSortColumn(0, TRUE);
    grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
    EXPECT_EQ(1, grid.GetColumnsInfo().GetColumnState(0));
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"2", L"3"}), Shown());
    grid.EnableSorting(TRUE);
    grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
    EXPECT_EQ((std::vector<std::wstring>{L"2", L"1", L"3"}), Shown());
}

TEST_F(GridSortRows, GroupingMakesCaptionedGroupRowsBeforeTheirRows)
{
    Add(L"x", 1);
    Add(L"y", 2);
    Add(L"x", 3);
    EXPECT_EQ(3, grid.GetRowCount(TRUE));
    grid.InsertGroupColumn(0, 0);
    EXPECT_EQ((std::vector<std::wstring>{L"[column: x]", L"1", L"3", L"[column: y]", L"2"}), Shown());
    EXPECT_EQ(5, grid.GetRowCount(TRUE));
    EXPECT_EQ(3, grid.GetRowCount());
    // The row list keeps the order rows came in.
    EXPECT_EQ(2, grid.GetListRow(1)->GetItem(1)->GetValue().lVal);
    // A group row has no cell there: readers must check.
    CZaraGridRow* pGroup = grid.GetRow(0);
    EXPECT_TRUE(pGroup->IsAutoGroup());
    EXPECT_EQ(nullptr, pGroup->GetItem(3));
    EXPECT_FALSE(grid.IsRowInGrid(pGroup));
    EXPECT_TRUE(grid.IsRowInGrid(grid.GetRow(1)));
    EXPECT_EQ(pGroup, grid.GetRow(1)->GetParent());

    grid.RemoveGroupColumn(0);
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"2", L"3"}), Shown());
    EXPECT_EQ(3, grid.GetRowCount(TRUE));
}

// Taking a column out of the grouping answers TRUE whether it was grouping
// or not; only a grouping column rebuilds the rows (and drops the selection).
TEST_F(GridSortRows, RemovingAGroupColumnAnswersTrueAndRebuildsOnlyForAGroupingColumn)
{
    Add(L"x", 1);
    Add(L"y", 2);
    Add(L"x", 3);
    grid.InsertGroupColumn(0, 0);
    ASSERT_EQ(5, grid.GetRowCount(TRUE));
    struct Case {
        const char* what;
        int nColumn;
        bool bRebuilds;
    } const cases[] = {
        {"the grouping column", 0, true},
        {"the same column again", 0, false},
        {"a column that never grouped", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.SetCurSel(CZaraGridCellID(1, 1));
        ASSERT_EQ(1, grid.GetSelectionCount());
        EXPECT_TRUE(grid.RemoveGroupColumn(c.nColumn));
        EXPECT_EQ((std::vector<std::wstring>{L"1", L"2", L"3"}), Shown());
        EXPECT_EQ(c.bRebuilds ? 0 : 1, grid.GetSelectionCount());
    }
}

// Past the rows shown, a grouped grid answers its group rows in the order
// they were made; a grid sorted without grouping answers nothing there.
TEST_F(GridSortRows, IndexesPastTheShownRowsOfAGroupedGridGiveItsGroupRows)
{
    Add(L"x", 1);
    Add(L"y", 2);
    Add(L"x", 3);
    grid.InsertGroupColumn(0, 0);
    ASSERT_EQ((std::vector<std::wstring>{L"[column: x]", L"1", L"3", L"[column: y]", L"2"}), Shown());
    const int nShown = grid.GetRowCount(TRUE);
    EXPECT_EQ(grid.GetRow(0), grid.GetRow(nShown));
    EXPECT_EQ(grid.GetRow(3), grid.GetRow(nShown + 1));
    EXPECT_EQ(nullptr, grid.GetRow(nShown + 2));

    grid.RemoveGroupColumn(0);
    grid.SetSortColumn(0, TRUE);
    grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
    ASSERT_EQ((std::vector<std::wstring>{L"1", L"3", L"2"}), Shown());
    EXPECT_EQ(nullptr, grid.GetRow(3));
}

TEST_F(GridSortRows, ACollapsedGroupStaysCollapsedAndANewGroupStartsExpanded)
{
    Add(L"x", 1);
    Add(L"y", 2);
    grid.InsertGroupColumn(0, 0);
    grid.GetRow(0)->Expand(FALSE);  // x
    ASSERT_FALSE(grid.GetRow(0)->IsExpanded());
    EXPECT_TRUE(grid.GetRow(1)->GetRect().IsRectEmpty());

    // Appended rows: one joins x, one makes the group z.
    Add(L"x", 3);
    Add(L"z", 4);
    EXPECT_EQ((std::vector<std::wstring>{L"[column: x]", L"1", L"3", L"[column: y]", L"2", L"[column: z]", L"4"}),
              Shown());
    EXPECT_FALSE(grid.GetRow(0)->IsExpanded());
    EXPECT_TRUE(grid.GetRow(2)->GetRect().IsRectEmpty());
    EXPECT_TRUE(grid.GetRow(5)->IsExpanded());
    EXPECT_FALSE(grid.GetRow(6)->GetRect().IsRectEmpty());

    // A full rebuild (a sort) keeps the collapsed state.
    grid.SetSortColumn(1, FALSE);
    EXPECT_EQ((std::vector<std::wstring>{L"[column: x]", L"3", L"1", L"[column: y]", L"2", L"[column: z]", L"4"}),
              Shown());
    EXPECT_FALSE(grid.GetRow(0)->IsExpanded());
    EXPECT_TRUE(grid.GetRow(3)->IsExpanded());
}

TEST_F(GridSortRows, RowsWithEqualKeysKeepTheirOrderAcrossLayouts)
{
    // The status grid's pattern: all rows of a source share its key.
    for (int i = 0; i < 60; i++)
        Add(i % 3 == 0 ? L"a.nsf" : (i % 3 == 1 ? L"b.nsf" : L"c.nsf"), i, FALSE);
    grid.InsertGroupColumn(0, 0);
    const std::vector<std::wstring> first = Shown();
    for (int i = 0; i < 100; i++) {
        grid.ForceFullRebuild();
        grid.AdjustLayout();
        ASSERT_EQ(first, Shown()) << "pass " << i;
    }
    // Within a group the numbers rise: insertion order.
    for (size_t i = 2; i < first.size(); i++) {
        if (first[i][0] != L'[' && first[i - 1][0] != L'[') {
            EXPECT_LT(std::stoi(first[i - 1]), std::stoi(first[i])) << i;
        }
    }
}

// The array a sort works in holds the grid's rows without owning them:
// letting go of it leaves every row alive.
class SortableArrayRow : public CZaraGridRow {
public:
    explicit SortableArrayRow(int& nGone) : CZaraGridRow(0), m_nGone(nGone) {}
    ~SortableArrayRow() override { m_nGone++; }
    int& m_nGone;
};

TEST(GridSortableArray, LettingGoOfTheArrayLeavesItsRows)
{
    int nGone = 0;
    std::vector<SortableArrayRow*> rows;
    for (int i = 0; i < 3; i++)
        rows.push_back(new SortableArrayRow(nGone));
    {
        auto* pArray = new CZaraSortableArray;
        for (SortableArrayRow* pRow : rows)
            pArray->Add(pRow);
        ASSERT_EQ(3, pArray->GetSize());
        EXPECT_EQ(rows[1], pArray->GetAt(1));
        CObject* pObject = pArray;
        delete pObject;
    }
    EXPECT_EQ(0, nGone);
    for (SortableArrayRow* pRow : rows)
        delete pRow;
    EXPECT_EQ(3, nGone);
}

// A grid whose row comparison answers at random: not an order at all.
class RandomOrderGrid : public CZaraGridCtrl {
public:
    int CompareBySortKeys(const CZaraGridRow*, const CZaraGridRow*) const override
    {
        return (int)(rng() % 3) - 1;
    }
    mutable std::mt19937 rng{7};
};

TEST_F(GridSort, AnInconsistentComparisonStaysInsideTheRows)
{
    RandomOrderGrid random;
    random.InsertColumn(0, L"c", 50);
    ASSERT_TRUE(random.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &owner, 11));
    std::vector<CZaraGridRow*> rows;
    for (int i = 0; i < 500; i++) {
        rows.push_back(random.CreateRow(1));
        random.AddRow(rows.back(), FALSE);
    }
    random.SetSortColumn(0);
    ASSERT_EQ(500, random.GetRowCount(TRUE));
    std::vector<CZaraGridRow*> shown;
    for (int i = 0; i < 500; i++)
        shown.push_back(random.GetRow(i));
    std::sort(shown.begin(), shown.end());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, shown);  // every row once, nothing else
    random.DestroyWindow();
}

// What a grid shows, with each row's index, level, parent and sub-rows.
std::vector<std::wstring> DescribeShown(CZaraGridCtrl& g)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < g.GetRowCount(TRUE); i++) {
        CZaraGridRow* pRow = g.GetRow(i);
        if (pRow == nullptr) {
            out.push_back(L"<none>");
            continue;
        }
        std::wstring s = pRow->IsAutoGroup() ? L"[" + Str(pRow->GetName()) + L"]"
                                             : std::to_wstring(pRow->GetItem(1)->GetValue().lVal) + L"/" +
                                                   std::to_wstring((long long)pRow->GetData());
        s += L"@" + std::to_wstring(pRow->GetRowId()) + L"^" + std::to_wstring(pRow->GetHierarchyLevel());
        s += L" parent " + std::to_wstring(pRow->GetParent() != nullptr ? pRow->GetParent()->GetRowId() : -1);
        for (int k = 0; k < pRow->GetSubItemsCount(); k++)
            s += L" " + std::to_wstring(pRow->GetSubItem(k)->GetRowId());
        s += pRow->GetRect().IsRectEmpty() ? L" hidden" : L" top " + std::to_wstring(pRow->GetRect().top);
        out.push_back(s);
    }
    return out;
}

// A grid of three columns for the comparisons below: grouped by none, one
// (column 0) or two (columns 0 and 2) columns, column 1 sorted (state 1 up,
// -1 down, 0 not).
bool CreateComparedGrid(CZaraGridCtrl& grid, CWnd& owner, UINT nId, int nGroupColumns, int nSortState)
{
    for (int i = 0; i < 3; i++)
        grid.InsertColumn(i, L"column", 80);
    if (!grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, nId))
        return false;
    if (nGroupColumns > 0)
        grid.InsertGroupColumn(0, 0);
    if (nGroupColumns > 1)
        grid.InsertGroupColumn(1, 2);
    if (nSortState != 0)
        grid.SetSortColumn(1, nSortState > 0);
    return true;
}

// A row that stays out of sorting.
class UnsortedRow : public CZaraGridRow {
public:
    BOOL IsSortable() const override { return FALSE; }
};

TEST_F(GridSort, ARowOutOfSortingComparesEqualOnASortedColumn)
{
    grid.SetSortColumn(1);
    CZaraGridRow* pLow = grid.CreateRow(3);
    CZaraGridRow* pHigh = grid.CreateRow(3);
    UnsortedRow outLow, outHigh;
    grid.InitRowItems(&outLow, 3);
    grid.InitRowItems(&outHigh, 3);
    for (CZaraGridRow* pRow : {pLow, (CZaraGridRow*)&outLow})
        pRow->GetItem(1)->SetValue(COleVariant((long)1), FALSE);
    for (CZaraGridRow* pRow : {pHigh, (CZaraGridRow*)&outHigh})
        pRow->GetItem(1)->SetValue(COleVariant((long)9), FALSE);
    struct Case {
        const CZaraGridRow* pRow1;
        const CZaraGridRow* pRow2;
        int nExpected;
    } const cases[] = {
        {pLow, pHigh, -1},
        {pHigh, pLow, 1},
        {&outLow, pHigh, 0},
        {pHigh, &outLow, 0},
        {&outLow, &outHigh, 0},
    };
    int i = 0;
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, grid.CompareRows(c.pRow1, c.pRow2, 1)) << i++;
    delete pLow;
    delete pHigh;
}

// Whatever moved a row's place since the last pass (here an image, by which
// cells without text compare), rows added afterwards find every row sorted
// again, the new one among them.
TEST_F(GridSortRows, AddedRowsSortEveryRowAgainWhateverMovedThem)
{
    grid.SetSortColumn(1, TRUE);
    const int images[] = {3, 1, 5};
    std::vector<CZaraGridRow*> rows;
    for (int nImage : images) {
        CZaraGridRow* pRow = grid.CreateRow(3);
        pRow->GetItem(1)->SetImage(nImage, FALSE);
        grid.AddRow(pRow, FALSE);
        rows.push_back(pRow);
    }
    grid.AdjustLayout();
    const auto shownImages = [this] {
        std::vector<int> shown;
        for (int i = 0; i < grid.GetRowCount(TRUE); i++)
            shown.push_back(grid.GetRow(i)->GetItem(1)->GetImage());
        return shown;
    };
    ASSERT_EQ((std::vector<int>{1, 3, 5}), shownImages());

    rows[0]->GetItem(1)->SetImage(9, FALSE);  // 3 becomes 9: now the last
    CZaraGridRow* pNew = grid.CreateRow(3);
    pNew->GetItem(1)->SetImage(4, FALSE);
    grid.AddRow(pNew, FALSE);
    grid.AdjustLayout();
    EXPECT_EQ((std::vector<int>{1, 4, 5, 9}), shownImages());
}

// Counts the full sorts and groupings.
class CountingBuildGrid : public CZaraGridCtrl {
public:
    int nFullBuilds = 0;

protected:
    void BuildDisplayList() override
    {
        nFullBuilds++;
        CZaraGridCtrl::BuildDisplayList();
    }
};

TEST_F(GridSortRows, TheFastPathGivesWhatAFullRebuildGives)
{
    struct Config {
        const char* what;
        int nGroupColumns;  // 0, 1 (column 0) or 2 (columns 0 and 2)
        int nSortState;     // of column 1
        BOOL bSorting;      // off: the rows keep the order they came in
    };
    const Config configs[] = {{"two groups and a sort", 2, 1, TRUE},
                              {"sort only", 0, -1, TRUE},
                              {"one group", 1, 0, TRUE},
                              {"sorting off with a sort column", 0, 1, FALSE},
                              {"sorting off, grouped and sorted", 1, -1, FALSE}};
    for (const Config& config : configs) {
        SCOPED_TRACE(config.what);
        CountingBuildGrid fast;
        CZaraGridCtrl full;
        int nId = 20;
        for (CZaraGridCtrl* p : {static_cast<CZaraGridCtrl*>(&fast), &full})
        {
            ASSERT_TRUE(CreateComparedGrid(*p, owner, (UINT)nId++, config.nGroupColumns, config.nSortState));
            p->EnableSorting(config.bSorting);
        }
        std::mt19937 rng(42);
        const wchar_t* const keys[] = {L"d", L"a", L"c", L"b"};
        int n = 0;
        fast.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
        const int nBuildsBefore = fast.nFullBuilds;
        int nEdits = 0;
        for (int nPass = 0; nPass < 80; nPass++) {
            // One to three rows between two passes.
            const int nRows = 1 + (int)(rng() % 3);
            for (int r = 0; r < nRows; r++, n++) {
                const wchar_t* pszKey = keys[rng() % 4];
                const wchar_t* pszKey2 = keys[rng() % 3];
                const long nValue = (long)(rng() % 5);
                for (CZaraGridCtrl* p : {static_cast<CZaraGridCtrl*>(&fast), &full}) {
                    CZaraGridRow* pRow = p->CreateRow(3);
                    pRow->GetItem(0)->SetValue(COleVariant(pszKey), FALSE);
                    pRow->GetItem(1)->SetValue(COleVariant(nValue), FALSE);
                    pRow->GetItem(2)->SetValue(COleVariant(pszKey2), FALSE);
                    pRow->SetData((DWORD_PTR)n);
                    p->AddRow(pRow, FALSE);
                }
            }
            // Now and then a shown row's keys change as well.
            if (nPass % 9 == 8) {
                const int nRow = (int)(rng() % (unsigned)fast.GetRowCount());
                // A row added since the last pass takes its new keys along.
                if (fast.GetListRow(nRow)->IsInDisplayOrder())
                    nEdits++;
                const wchar_t* pszKey = keys[rng() % 4];
                const long nValue = (long)(rng() % 5);
                for (CZaraGridCtrl* p : {static_cast<CZaraGridCtrl*>(&fast), &full}) {
                    p->GetListRow(nRow)->GetItem(0)->SetValue(COleVariant(pszKey), FALSE);
                    p->GetListRow(nRow)->GetItem(1)->SetValue(COleVariant(nValue), FALSE);
                }
            }
            full.ForceFullRebuild();
            for (CZaraGridCtrl* p : {static_cast<CZaraGridCtrl*>(&fast), &full})
                p->SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
            ASSERT_EQ(DescribeShown(full), DescribeShown(fast)) << "after pass " << nPass;
        }
        // Only a shown row's changed key sorted everything again, never an append.
        EXPECT_EQ(nBuildsBefore + nEdits, fast.nFullBuilds);
        fast.DestroyWindow();
        full.DestroyWindow();
    }
}

TEST_F(GridSortRows, RowsAddedInBatchesGoInAtTheirPlaces)
{
    // Batches of a hundred rows, no more than the rows already there, go in
    // at their places (between groups and inside them) and give what a full
    // rebuild gives; only the first batch is sorted whole.
    CountingBuildGrid fast;
    CZaraGridCtrl full;
    int nId = 40;
    for (CZaraGridCtrl* p : {static_cast<CZaraGridCtrl*>(&fast), &full})
        ASSERT_TRUE(CreateComparedGrid(*p, owner, (UINT)nId++, 1, 1));
    std::mt19937 rng(7);
    const wchar_t* const keys[] = {L"d", L"a", L"c", L"b", L"e"};
    int nBuildsAfterFirst = -1;
    for (int nPass = 0, n = 0; nPass < 6; nPass++) {
        for (int r = 0; r < 100; r++, n++) {
            const wchar_t* pszKey = keys[rng() % 5];
            const long nValue = (long)(rng() % 7);
            for (CZaraGridCtrl* p : {static_cast<CZaraGridCtrl*>(&fast), &full}) {
                CZaraGridRow* pRow = p->CreateRow(3);
                pRow->GetItem(0)->SetValue(COleVariant(pszKey), FALSE);
                pRow->GetItem(1)->SetValue(COleVariant(nValue), FALSE);
                pRow->SetData((DWORD_PTR)n);
                p->AddRow(pRow, FALSE);
            }
        }
        full.ForceFullRebuild();
        for (CZaraGridCtrl* p : {static_cast<CZaraGridCtrl*>(&fast), &full})
            p->SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
        ASSERT_EQ(DescribeShown(full), DescribeShown(fast)) << "after pass " << nPass;
        if (nPass == 0)
            nBuildsAfterFirst = fast.nFullBuilds;
    }
    EXPECT_EQ(nBuildsAfterFirst, fast.nFullBuilds);
    fast.DestroyWindow();
    full.DestroyWindow();
}

TEST_F(GridSortReport, TheStatusGridGroupsUnderNsfNameBands)
{
    report.SetColumnLocked(0);
    report.InsertGroupColumn(0, 0);
    std::vector<int> indexes;
    std::vector<CZaraGridRow*> rows;
    for (int i = 0; i < 6; i++) {
        CZaraGridRow* pRow = report.CreateRow(2);
        pRow->GetItem(0)->SetValue(COleVariant(i < 3 ? L"C:\\one.nsf" : L"C:\\two.nsf"), FALSE);
        pRow->GetItem(1)->SetValue(COleVariant(std::to_wstring(i).c_str()), FALSE);
        indexes.push_back(report.AddRow(pRow, FALSE));
        rows.push_back(pRow);
        report.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
        // The merge finds its rows again although grouping renumbered them.
        for (CZaraGridRow* p : rows)
            EXPECT_TRUE(report.IsRowInGrid(p));
    }
    EXPECT_EQ(8, report.GetRowCount(TRUE));
    EXPECT_EQ(L"NSF Name: C:\\one.nsf", Str(report.GetRow(0)->GetName()));
    EXPECT_EQ(L"NSF Name: C:\\two.nsf", Str(report.GetRow(4)->GetName()));
    EXPECT_EQ(rows[3], report.GetRow(5));
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(rows[(size_t)i], report.GetListRow(indexes[(size_t)i]));
    report.RemoveRow(rows[0]);
    EXPECT_FALSE(report.IsRowInGrid(rows[0]));
}

// Notes the cursor shown while it compares.
class CursorNotingGrid : public CZaraGridCtrl {
public:
    int CompareItems(const CZaraGridItem* pItem1, const CZaraGridItem* pItem2) const override
    {
        cursors.push_back(::GetCursor());
        return CZaraGridCtrl::CompareItems(pItem1, pItem2);
    }
    mutable std::vector<HCURSOR> cursors;
};

using GridSortCursor = GridOwnerFixtureOf<CursorNotingGrid>;

TEST_F(GridSortCursor, SortingShowsTheWaitCursorOnlyWhileTheOptionIsOn)
{
    AddRows(5);
    const HCURSOR hWait = ::LoadCursorW(nullptr, IDC_WAIT);
    const HCURSOR hArrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ::SetCursor(hArrow);
    grid.SetSortColumn(1, FALSE);
    ASSERT_FALSE(grid.cursors.empty());
    for (HCURSOR h : grid.cursors)
        EXPECT_EQ(hWait, h);
    EXPECT_EQ(hArrow, ::GetCursor());  // given back afterwards
    grid.cursors.clear();
    grid.SetWaitCursor(FALSE);
    grid.SetSortColumn(1, TRUE);
    ASSERT_FALSE(grid.cursors.empty());
    for (HCURSOR h : grid.cursors)
        EXPECT_EQ(hArrow, h);
}

}  // namespace
