#pragma once
// What the grid's call-out tables share: a grid made with new that goes
// with its window, in an owner window, whose own memory and that of its
// rows and cells is kept when deleted (filled with a pattern: a pointer
// read from it faults, a write shows); and the checks after each case.

#include "GridTestOwner.h"
#include "KeptMemory.h"

#include "../core/DibCanvas.h"

#include "CZaraGridCtrl.h"
#include "HeapCheck.h"

#include <gtest/gtest.h>

namespace grid_call_out {

using KeptRow = test_kept::KeptDelete<CZaraGridRow>;

class KeptItem : public CZaraGridItem {
public:
    KeptItem() : CZaraGridItem(COleVariant()) {}
    static void operator delete(void* p, size_t n) { test_kept::Keep(p, n); }
};

// A grid made with new that goes with its window.
class KeptGrid : public CZaraGridCtrl {
public:
    static void operator delete(void* p, size_t n) { test_kept::Keep(p, n); }
    CZaraGridRow* CreateEmptyRow() override { return new KeptRow; }
    CZaraGridItem* CreateItem(int, int) override { return new KeptItem; }

protected:
    void PostNcDestroy() override { delete this; }
};

// The grid's client area painted onto a memory DC.
inline void PaintClient(CZaraGridCtrl& grid)
{
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    grid.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
}

// A child id of the accessible object: a row's number from 1.
inline VARIANT AccChild(long lChild)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = lChild;
    return v;
}

// Grids of one kind in an owner of one kind; each case makes its grid.
template <class TGrid, class TOwner = RecordingOwner>
class CallOutFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(owner.CreateOwner()); }
    void TearDown() override
    {
        ForgetHooks();
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // Lets go of the handlers a case hooked.
    virtual void ForgetHooks() {}
    // A grid of three columns in the owner (the owner's end takes it
    // along), with rows made by AddRows when asked for.
    TGrid* MakeGrid(UINT nId, int nRows = 0, int nValueColumns = 3)
    {
        TGrid* pGrid = new TGrid;
        for (int i = 0; i < 3; i++)
            pGrid->InsertColumn(i, L"column", 80);
        if (!pGrid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, nId)) {
            delete pGrid;
            return nullptr;
        }
        if (nRows > 0)
            AddRows(*pGrid, nRows, nValueColumns);
        return pGrid;
    }
    // Rows whose first cells hold row x 10 + column + 1, then the layout.
    static void AddRows(TGrid& grid, int nCount, int nValueColumns = 3)
    {
        for (int i = 0; i < nCount; i++) {
            CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
            for (int c = 0; c < nValueColumns && c < grid.GetColumnCount(); c++)
                pRow->GetItem(c)->SetValue(COleVariant((long)(i * 10 + c + 1)), FALSE);
            grid.AddRow(pRow, FALSE);
        }
        grid.AdjustLayout();
    }
    // After a case: its hooks let go, the grid gone or standing as the case
    // says, nothing freed written, the heap whole; a grid left is closed.
    void ExpectCaseEnd(HWND hGrid, bool bGridGoes)
    {
        ForgetHooks();
        EXPECT_EQ(!bGridGoes, ::IsWindow(hGrid) != FALSE);
        EXPECT_TRUE(test_kept::KeptUntouched());
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        if (::IsWindow(hGrid))
            ::DestroyWindow(hGrid);
    }

    TOwner owner;
};

}  // namespace grid_call_out
