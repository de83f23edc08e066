// The grid's thread rule: a change to a grid, its rows or its cells made on
// a thread that does not own the grid's window is reported.
#include "GridTestHost.h"

#include "CZaraGridThreadRule.h"
#include "CZaraReportCtrl.h"
#include "ScopedRestore.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex g_lock;
std::vector<std::string> g_breaches;
const CZaraGridCtrl* g_watchedGrid = nullptr;

void RecordBreach(const CZaraGridCtrl* pGrid, const char* lpszMember)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_breaches.push_back(pGrid == g_watchedGrid ? lpszMember : std::string("another grid: ") + lpszMember);
}

std::vector<std::string> TakeBreaches()
{
    std::lock_guard<std::mutex> lock(g_lock);
    std::vector<std::string> taken;
    taken.swap(g_breaches);
    return taken;
}

DWORD WINAPI RunCall(LPVOID call)
{
    (*static_cast<const std::function<void()>*>(call))();
    return 0;
}

class GridThreadRuleFixture : public GridHostFixture {
protected:
    void SetUp() override
    {
        GridHostFixture::SetUp();
        for (int i = 0; i < 3; i++)
            grid.InsertColumn(i, L"column", 80);
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 60), &host, 1012));
        g_watchedGrid = &grid;
        previous_ = CZaraGridThreadRule::SetListener(&RecordBreach);
        TakeBreaches();
    }
    void TearDown() override
    {
        CZaraGridThreadRule::SetListener(previous_);
        g_watchedGrid = nullptr;
        grid.DestroyWindow();
        GridHostFixture::TearDown();
    }

    // Rows 0..count-1 made and added here, laid out and shown.
    void FillRows(int count)
    {
        grid.RemoveAll();
        for (int i = 0; i < count; i++) {
            CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
            pRow->GetItem(0)->SetValue(COleVariant((long)i), FALSE);
            grid.AddRow(pRow, FALSE);
        }
        grid.AdjustLayout();
        TakeBreaches();
    }

    // Runs call on a thread of its own while this one dispatches messages
    // (a redraw from there waits for this thread's paint).
    static void OnOtherThread(const std::function<void()>& call)
    {
        HANDLE hThread = ::CreateThread(nullptr, 0, &RunCall, const_cast<std::function<void()>*>(&call), 0, nullptr);
        ASSERT_NE(hThread, nullptr);
        while (::MsgWaitForMultipleObjects(1, &hThread, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
            Pump();
        ::CloseHandle(hThread);
    }

    CZaraReportCtrl grid;
    CZaraGridThreadRule::PFN_BREACH previous_ = nullptr;
};

struct Change {
    const char* member;   // the member the rule names
    std::function<void(CZaraGridCtrl&)> make;
};

// One change of each kind: rows, cells, colours, layout and the window.
std::vector<Change> Changes()
{
    return {
        {"CZaraGridCtrl::InitRowItems", [](CZaraGridCtrl& g) { delete g.CreateRow(3); }},
        {"CZaraGridCtrl::InsertRowAt", [](CZaraGridCtrl& g) { g.InsertRowBefore(0, new CZaraReportRow, FALSE); }},
        {"CZaraGridCtrl::RemoveRow", [](CZaraGridCtrl& g) { g.RemoveRow(g.GetRow(1), FALSE); }},
        {"CZaraGridCtrl::RemoveAll", [](CZaraGridCtrl& g) { g.RemoveAll(); }},
        {"CZaraGridCtrl::EnsureVisible", [](CZaraGridCtrl& g) { g.EnsureVisible(g.GetRow(2)); }},
        {"CZaraGridCtrl::AdjustLayout", [](CZaraGridCtrl& g) { g.AdjustLayout(); }},
        {"CZaraGridCtrl::InsertColumn", [](CZaraGridCtrl& g) { g.InsertColumn(3, L"more", 40); }},
        {"CZaraGridCtrl::EnableCheckBoxes", [](CZaraGridCtrl& g) { g.EnableCheckBoxes(TRUE); }},
        {"CZaraGridRow::SetCheck", [](CZaraGridCtrl& g) { g.GetRow(0)->SetCheck(1); }},
        {"CZaraGridRow::SetSelected", [](CZaraGridCtrl& g) { g.GetRow(0)->SetSelected(TRUE); }},
        {"CZaraGridItem::SetValue", [](CZaraGridCtrl& g) { g.GetRow(0)->GetItem(0)->SetValue(COleVariant(7L), FALSE); }},
        {"CZaraGridItem::EmptyValue", [](CZaraGridCtrl& g) { g.GetRow(0)->GetItem(0)->EmptyValue(FALSE); }},
        {"CZaraGridItem::SetBackgroundColor",
         [](CZaraGridCtrl& g) { g.GetRow(0)->GetItem(1)->SetBackgroundColor(RGB(1, 2, 3), FALSE); }},
        {"CZaraGridItem::SetTextColor", [](CZaraGridCtrl& g) { g.GetRow(0)->GetItem(1)->SetTextColor(RGB(1, 2, 3), FALSE); }},
        {"CZaraGridItem::Redraw", [](CZaraGridCtrl& g) { g.GetRow(0)->GetItem(2)->Redraw(); }},
        {"CZaraGridCtrl::SetCurSel", [](CZaraGridCtrl& g) { g.SetCurSel(CZaraGridCellID(1, 1)); }},
        {"CZaraGridCtrl::RemoveSelectedRows", [](CZaraGridCtrl& g) { g.RemoveSelectedRows(FALSE); }},
        {"CZaraGridCtrl::ClearRange", [](CZaraGridCtrl& g) { g.ClearRange(CZaraGridRange(0, 0, 0, 0), FALSE); }},
        {"CZaraGridCtrl::SetColumnWidth", [](CZaraGridCtrl& g) { g.SetColumnWidth(0, 50); }},
        {"CZaraGridCtrl::SetColorTheme", [](CZaraGridCtrl& g) { g.SetColorTheme(DARO_GRID_COLOR_DATA(), FALSE); }},
        {"CZaraGridCtrl::SetScale", [](CZaraGridCtrl& g) {
             g.SetScaleRange(1.0, 2.0);
             g.SetScale(2.0, FALSE);
         }},
        {"CZaraGridCtrl::EnableHeader", [](CZaraGridCtrl& g) { g.EnableHeader(TRUE, 5); }},
        {"CZaraGridRow::InsertSubItem", [](CZaraGridCtrl& g) { g.GetRow(0)->AddSubItem(nullptr, FALSE); }},
        {"CZaraGridCtrl::SetSortColumn", [](CZaraGridCtrl& g) { g.SetSortColumn(0, FALSE); }},
        {"CZaraGridCtrl::ToggleSortColumn", [](CZaraGridCtrl& g) { g.ToggleSortColumn(1); }},
        {"CZaraGridCtrl::InsertGroupColumn", [](CZaraGridCtrl& g) { g.InsertGroupColumn(0, 0); }},
        {"CZaraGridCtrl::ShowGroupByBox", [](CZaraGridCtrl& g) { g.ShowGroupByBox(TRUE); }},
        {"CZaraGridCtrl::EnableRowHeader", [](CZaraGridCtrl& g) { g.EnableRowHeader(TRUE); }},
        {"CZaraGridCtrl::SetVertScrollPos", [](CZaraGridCtrl& g) { g.SetVertScrollPos(10); }},
        {"CZaraGridCtrl::SetHorzScrollPos", [](CZaraGridCtrl& g) { g.SetHorzScrollPos(10); }},
        {"CZaraGridCtrl::EnsureColumnVisible", [](CZaraGridCtrl& g) { g.EnsureColumnVisible(0); }},
        {"CZaraGridCtrl::RepositionRows", [](CZaraGridCtrl& g) { g.RepositionRows(0, -1); }},
        {"CZaraGridRow::Shift", [](CZaraGridCtrl& g) { g.GetListRow(0)->Shift(0, 1); }},
        {"CZaraGridItem::SetImage", [](CZaraGridCtrl& g) { g.GetListRow(0)->GetItem(0)->SetImage(1, FALSE); }},
    };
}

TEST_F(GridThreadRuleFixture, EveryChangeFromAnotherThreadIsReported)
{
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.member);
        FillRows(3);
        OnOtherThread([&] { change.make(grid); });
        const std::vector<std::string> breaches = TakeBreaches();
        ASSERT_FALSE(breaches.empty());
        EXPECT_EQ(breaches.front(), change.member);
    }
}

TEST_F(GridThreadRuleFixture, TheSameChangesOnTheWindowsThreadPass)
{
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.member);
        FillRows(3);
        change.make(grid);
        EXPECT_EQ(TakeBreaches(), std::vector<std::string>());
    }
    // A grid without a window has no owner yet: rows may be made anywhere.
    CZaraReportCtrl unplaced;
    unplaced.InsertColumn(0, L"column", 80);
    OnOtherThread([&] { unplaced.AddRow(unplaced.CreateRow(1), TRUE); });
    EXPECT_EQ(TakeBreaches(), std::vector<std::string>());
}

TEST_F(GridThreadRuleFixture, RowsAppendedFromAnotherThreadAreAddedOnTheWindowsThread)
{
    // The merge engine's worker may append rows: the append is carried over
    // to the grid's thread, so nothing touches the row list from the worker.
    FillRows(3);
    for (const BOOL bRecalcLayout : {FALSE, TRUE}) {
        SCOPED_TRACE(bRecalcLayout);
        const int nBefore = grid.GetRowCount();
        CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
        pRow->GetItem(0)->SetValue(COleVariant(42L), FALSE);
        int nIndex = -2;
        OnOtherThread([&] { nIndex = grid.AddRow(pRow, bRecalcLayout); });
        EXPECT_EQ(TakeBreaches(), std::vector<std::string>());
        EXPECT_EQ(nIndex, nBefore);
        ASSERT_EQ(grid.GetRowCount(), nBefore + 1);
        EXPECT_EQ(grid.GetRow(nIndex), pRow);
    }
    // A null row is refused on the caller's thread as on the window's.
    int nNull = 0;
    OnOtherThread([&] { nNull = grid.AddRow(nullptr, FALSE); });
    EXPECT_EQ(nNull, -1);
}

// A worker may find the grid's window gone by the time its row is carried
// over: the row is refused and stays the worker's to free. The grid here
// holds the handle of a window destroyed already, as a worker sees it that
// read the handle just before the window went.
TEST_F(GridThreadRuleFixture, ARowForAWindowGoneMeanwhileIsRefused)
{
    CZaraReportCtrl gone;
    gone.InsertColumn(0, L"column", 80);
    const HWND hGone = ::CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hGone, nullptr);
    ASSERT_TRUE(::DestroyWindow(hGone));
    ASSERT_FALSE(::IsWindow(hGone));
    CZaraGridRow* pRow = gone.CreateRow(1);
    ScopedValue<HWND> staleHandle(gone.m_hWnd, hGone);
    const int nIndex = gone.AddRow(pRow, FALSE);
    EXPECT_EQ(nIndex, -1);
    EXPECT_EQ(gone.GetRowCount(), 0);
    delete pRow;
}

// Once the grid's window is gone, a row from another thread is refused and
// stays the caller's; the thread that had the window still appends.
TEST_F(GridThreadRuleFixture, ARowFromAnotherThreadAfterTheWindowWentIsRefused)
{
    struct Case {
        const char* name;
        bool bOtherThread;
        int nIndex;
        int nCount;
    };
    const Case cases[] = {
        {"another thread", true, -1, 0},
        {"the window's thread", false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraReportCtrl gone;
        gone.InsertColumn(0, L"column", 80);
        ASSERT_TRUE(gone.Create(WS_CHILD, CRect(0, 0, 100, 50), &host, 1013));
        ASSERT_TRUE(gone.DestroyWindow());
        CZaraGridRow* pRow = gone.CreateRow(1);
        int nIndex = -2;
        if (c.bOtherThread)
            OnOtherThread([&] { nIndex = gone.AddRow(pRow, FALSE); });
        else
            nIndex = gone.AddRow(pRow, FALSE);
        EXPECT_EQ(nIndex, c.nIndex);
        EXPECT_EQ(gone.GetRowCount(), c.nCount);
        if (nIndex < 0)
            delete pRow;
    }
}

TEST_F(GridThreadRuleFixture, WithoutAListenerNothingIsChecked)
{
    FillRows(3);
    CZaraGridThreadRule::SetListener(nullptr);
    OnOtherThread([&] { grid.GetRow(0)->GetItem(0)->SetValue(COleVariant(9L), FALSE); });
    EXPECT_EQ(CZaraGridThreadRule::SetListener(&RecordBreach), nullptr);
    EXPECT_EQ(TakeBreaches(), std::vector<std::string>());
    EXPECT_EQ(grid.GetRow(0)->GetItem(0)->GetValue().lVal, 9);
}

}  // namespace
