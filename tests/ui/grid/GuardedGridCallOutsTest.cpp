// Entry points that call out (a modal question, a paint that makes the rows
// a merged area needs) and go on afterwards: whatever the callee freed (rows
// removed, cells the virtual cache trimmed, the grid itself closed), they
// read and write none of it.
#include "GridCallOutFixture.h"

#include "afxole.h"

#include "CZaraGridCache.h"
#include "CZaraGridSerializeManager.h"

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace grid_call_out_guard_test_unit {

namespace {

using grid_call_out::PaintClient;
using test_kept::KeptRelease;

// A grid whose questions run a handler first and answer yes.
class CallOutGrid : public grid_call_out::KeptGrid {
public:
    BOOL AskClearCells() override { return Ask(); }
    BOOL AskReplaceCells() override { return Ask(); }
    std::function<void(CallOutGrid&)> onAsk;
    // Questions asked, of any grid: read when the grid may be gone.
    static inline int s_nAsked = 0;

private:
    BOOL Ask()
    {
        s_nAsked++;
        if (onAsk)
            onAsk(*this);
        return TRUE;
    }
};

BOOL AnswerRow(GridDispInfo* pInfo, LPARAM)
{
    if (pInfo->column >= 0) {
        pInfo->value.vt = VT_I4;
        pInfo->value.lVal = pInfo->row * 10 + pInfo->column;
    }
    return TRUE;
}

class GridCallOutGuardTest : public grid_call_out::CallOutFixture<CallOutGrid> {};

// Every entry point, with a callee that frees what the entry point held
// before the call: it answers as a caller that must stop reads it, and
// nothing freed is read (a pointer read from freed memory faults) or
// written, and the heap stays whole.
TEST_F(GridCallOutGuardTest, WhatTheCalleeFreedIsNeitherReadNorWritten)
{
    // Cells the paste and drop cases write, taken from their own grid.
    CMemFile pasted;
    // The drop case's data, offered as another grid's drag offers it.
    COleDataSource* pSource = new COleDataSource;
    COleDataObject dropped;
    struct SourceRelease {
        COleDataSource* pSource;
        COleDataObject& object;
        ~SourceRelease()
        {
            object.Release();
            pSource->InternalRelease();
        }
    } sourceRelease{pSource, dropped};
    // Cell (0, 0) of the grid written into pasted.
    const auto takeCell = [&pasted](CallOutGrid& grid) {
        grid.SetCurSel(CZaraGridCellID(0, 0), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
        CZaraGridSerializeManager* pManager = grid.GetSerializeManager();
        ASSERT_NE(nullptr, pManager);
        ASSERT_TRUE(pManager->PrepareDataFromSelection());
        pasted.SetLength(0);
        ASSERT_TRUE(pManager->WriteToFile(pasted));
        pManager->Clear();
        pasted.SeekToBegin();
    };
    struct Case {
        const char* name;
        // Makes the grid's rows and hooks; the grid stands afterwards.
        std::function<void(CallOutGrid&)> prepare;
        // Calls the entry point; its answer.
        std::function<BOOL(CallOutGrid&)> run;
        BOOL bExpected;
        int nAsked;
        bool bGridGoes;
    } const cases[] = {
        {"painting merged areas while the virtual cache trims the rows that queued them",
         [](CallOutGrid& grid) {
             grid.EnableVirtualMode(AnswerRow, 0);
             grid.SetVirtualRowCount(1000);
             CZaraGridCache& cache = grid.GetVirtualCache();
             cache.CleanUp();
             cache.SetPageSize(1);
             cache.SetMaxPages(1000);
             grid.AdjustLayout();
             // Two areas met first in row 1: one from row 0 down, one from row 1.
             ASSERT_TRUE(grid.MergeRange(CZaraGridRange(0, 0, 0, 3), FALSE));
             ASSERT_TRUE(grid.MergeRange(CZaraGridRange(1, 1, 1, 3), FALSE));
             grid.SetVertScrollPos(grid.GetRowHeight());
             ASSERT_EQ(grid.GetRowHeight(), grid.GetVertScrollPos());
             // Row 0 alone goes: the paint must make it again.
             cache.SetMaxPages(cache.GetPageCount());
             ASSERT_NE(nullptr, grid.GetRow(900));
             ASSERT_EQ(nullptr, cache.FindCachedRow(0));
             ASSERT_NE(nullptr, cache.FindCachedRow(1));
             ASSERT_TRUE(cache.FindCachedRow(1)->GetItem(1)->IsMerged());
             // Making it lets every other row go.
             cache.SetMaxPages(1);
         },
         [](CallOutGrid& grid) {
             PaintClient(grid);
             return TRUE;
         },
         TRUE, 0, false},
        {"placing merged areas while making the current row trims the rows that queued them",
         [](CallOutGrid& grid) {
             grid.EnableVirtualMode(AnswerRow, 0);
             grid.SetVirtualRowCount(1000);
             CZaraGridCache& cache = grid.GetVirtualCache();
             cache.CleanUp();
             cache.SetPageSize(1);
             cache.SetMaxPages(1000);
             // The current cell far below the view.
             ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(900, 0), GRID_SEL_SINGLE | GRID_SEL_MOUSE, FALSE));
             grid.SetVertScrollPos(0);
             ASSERT_EQ(0, grid.GetVertScrollPos());
             grid.AdjustLayout();
             ASSERT_TRUE(grid.MergeRange(CZaraGridRange(0, 1, 0, 3), FALSE));
             ASSERT_TRUE(grid.MergeRange(CZaraGridRange(1, 1, 1, 3), FALSE));
             // Its row, made first, alone goes when one more is made.
             cache.SetMaxPages(cache.GetPageCount());
             ASSERT_NE(nullptr, grid.GetRow(950));
             ASSERT_EQ(nullptr, cache.FindCachedRow(900));
             ASSERT_NE(nullptr, cache.FindCachedRow(0));
             ASSERT_NE(nullptr, cache.FindCachedRow(1));
             ASSERT_TRUE(cache.FindCachedRow(1)->GetItem(1)->IsMerged());
             // Making it lets every other row go.
             cache.SetMaxPages(1);
         },
         [](CallOutGrid& grid) {
             // As a scroll by nothing places them.
             grid.RepositionRows(0, 0);
             return TRUE;
         },
         TRUE, 0, false},
        {"clearing a range whose question removes its rows",
         [](CallOutGrid& grid) {
             AddRows(grid, 5);
             grid.onAsk = [](CallOutGrid& g) { g.RemoveAll(); };
         },
         [](CallOutGrid& grid) { return grid.ClearRange(CZaraGridRange(0, 0, 2, 4), TRUE, TRUE); }, FALSE, 1,
         false},
        {"clearing the selected cells when the question closes the grid",
         [](CallOutGrid& grid) {
             AddRows(grid, 5);
             grid.SetCurSel(CZaraGridCellID(0, 0));
             grid.SetCurSel(CZaraGridCellID(3, 2), GRID_SEL_EXTEND | GRID_SEL_MOUSE);
             grid.onAsk = [](CallOutGrid& g) { g.DestroyWindow(); };
         },
         [](CallOutGrid& grid) { return grid.ClearSelectedCells(TRUE); }, FALSE, 1, true},
        {"checking that a range may be replaced when the question closes the grid",
         [](CallOutGrid& grid) {
             AddRows(grid, 5);
             grid.onAsk = [](CallOutGrid& g) { g.DestroyWindow(); };
         },
         [](CallOutGrid& grid) {
             BOOL bAsked = FALSE;
             return grid.CanChangeRange(CZaraGridRange(0, 1, 2, 3), TRUE, &bAsked, TRUE);
         },
         FALSE, 1, true},
        {"pasting over cells when the replace question closes the grid",
         [&](CallOutGrid& grid) {
             AddRows(grid, 5);
             takeCell(grid);
             grid.onAsk = [](CallOutGrid& g) { g.DestroyWindow(); };
         },
         [&pasted](CallOutGrid& grid) { return grid.PasteFromFile(pasted, 2, 1, TRUE); }, FALSE, 1, true},
        {"dropping cells when the replace question closes the grid",
         [&](CallOutGrid& grid) {
             AddRows(grid, 5);
             takeCell(grid);
             const ULONGLONG nLength = pasted.GetLength();
             HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, (SIZE_T)nLength);
             ASSERT_NE(nullptr, hBlock);
             pasted.Read(::GlobalLock(hBlock), (UINT)nLength);
             ::GlobalUnlock(hBlock);
             pSource->CacheGlobalData((CLIPFORMAT)grid.GetSerializeManager()->GetClipboardFormatId(), hBlock);
             dropped.Attach(pSource->GetDataObject(), FALSE);
             grid.onAsk = [](CallOutGrid& g) { g.DestroyWindow(); };
         },
         [&dropped](CallOutGrid& grid) {
             const CPoint pt = grid.GetRow(2)->GetItem(1)->GetRect().CenterPoint();
             const DROPEFFECT effect = grid.OnDragEnter(&dropped, MK_CONTROL, pt);
             return effect == DROPEFFECT_COPY && grid.OnDrop(&dropped, effect, pt);
         },
         FALSE, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptRelease release;
        CallOutGrid* pGrid = MakeGrid(1021);
        ASSERT_NE(nullptr, pGrid);
        const HWND hGrid = pGrid->GetSafeHwnd();
        c.prepare(*pGrid);
        if (::testing::Test::HasFatalFailure()) {
            ::DestroyWindow(hGrid);
            return;
        }
        CallOutGrid::s_nAsked = 0;
        EXPECT_EQ(c.bExpected, c.run(*pGrid));
        EXPECT_EQ(c.nAsked, CallOutGrid::s_nAsked);
        ExpectCaseEnd(hGrid, c.bGridGoes);
    }
}

}  // namespace

}  // namespace grid_call_out_guard_test_unit
