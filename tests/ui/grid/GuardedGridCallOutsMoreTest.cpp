// More entry points that call out and go on afterwards: a paint that hands a
// cell to its own drawing; a row's or the header's check box click and a
// cell's double click told to the owner; the window's OLE drop target that
// hands the drop to the grid. A callee that closes the grid or removes its
// rows leaves nothing of them read.
#include "GridCallOutFixture.h"
#include "GridTestInput.h"

#include "afxole.h"

#include <ole2.h>

#include "../core/DibCanvas.h"

#include "CPrintInfo.h"
#include "CZaraAliveCheck.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridSerializeManager.h"
#include "CZaraGridView.h"
#include "ScopedRestore.h"
#include "SealedMemory.h"

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace grid_call_out_guard_more_test_unit {

namespace {

using grid_call_out::PaintClient;
using test_kept::Keep;
using test_kept::KeptRelease;

// A cell whose drawing runs the case's handler: an application's cell.
class DrawingItem : public CZaraGridItem {
public:
    DrawingItem() : CZaraGridItem(COleVariant()) {}
    // Deleting a cell passes its storage and size to Keep, so the KeptRelease declared in each
    // loop pass decides when the memory goes. The size is that of the object being deleted, which
    // a sized class-level delete receives.
    static void operator delete(void* p, size_t n) { Keep(p, n); }
    void OnDraw(CDC* pDC, CRect rect) override
    {
        // The grid's drawing runs first and the handler last. The handler may delete this very
        // cell, so nothing of the object is read once it returns.
        CZaraGridItem::OnDraw(pDC, rect);
        if (s_onDraw)
            s_onDraw(*this);
    }
    void OnPrintValue(CDC* pDC, CRect rect) override
    {
        // Same order as in OnDraw: the base prints, then the handler runs as the last step because
        // the cell may be gone after it.
        CZaraGridItem::OnPrintValue(pDC, rect);
        if (s_onPrint)
            s_onPrint(*this);
    }
    // An application's button: a picker that may close the grid.
    void OnClickButton(CPoint point) override
    {
        // A handler replaces the base's click instead of following it. Without one the cell
        // behaves as a plain CZaraGridItem.
        if (s_onButton)
            s_onButton(*this);
        else
            CZaraGridItem::OnClickButton(point);
    }
    // The hooks are static, so they outlive a cell that is deleted while its handler runs. It also
    // means that one handler serves the cells of every grid: a case that wants a single cell
    // compares addresses, and ForgetHooks has to empty them.
    static inline std::function<void(DrawingItem&)> s_onDraw;
    static inline std::function<void(DrawingItem&)> s_onPrint;
    BOOL OnEndEdit() override
    {
        // The base ends the edit first and its answer is kept in a local, since the handler may
        // delete the cell and the return must not read a member.
        const BOOL bEnded = CZaraGridItem::OnEndEdit();
        if (s_onEndEdit)
            s_onEndEdit(*this);
        return bEnded;
    }
    static inline std::function<void(DrawingItem&)> s_onButton;
    static inline std::function<void(DrawingItem&)> s_onEndEdit;
};

// A grid of drawing cells whose questions run a handler first and answer
// yes.
class CallOutGrid : public grid_call_out::KeptGrid {
public:
    // Rows built through this hook get DrawingItem cells whatever their row and column, which is
    // what lets the static handlers fire for them, including for rows a virtual grid builds on
    // demand.
    CZaraGridItem* CreateItem(int, int) override { return new DrawingItem; }
    BOOL AskReplaceCells() override
    {
        // The handler may close the grid, so the answer is a constant and no member is read after
        // the call.
        if (onAsk)
            onAsk(*this);
        return TRUE;
    }
    // The drop target OLE is given for the grid's window.
    IDropTarget* WindowDropTarget()
    {
        // GetInterface hands out the pointer without adding a reference, so a caller must not
        // Release it. It points into m_DropTarget, a member of the grid, and is good only while
        // the grid lives.
        return static_cast<IDropTarget*>(m_DropTarget.GetInterface(&IID_IDropTarget));
    }
    // The drag's loop runs the case's handler in place of OLE's.
    DROPEFFECT RunDragLoop(COleDataSource*, DWORD) override
    {
        // No real OLE drag is run. The loop reports a move whatever the handler did, so the grid's
        // code after the loop goes on as after a completed drop, even when the grid was closed
        // meanwhile.
        if (onDragLoop)
            onDragLoop(*this);
        return DROPEFFECT_MOVE;
    }
    // A derived grid's hook: the editor made.
    void OnAfterInplaceEditCreated(CZaraGridItem*, CWnd*) override
    {
        if (onEditorMade)
            onEditorMade(*this);
    }
    // A derived grid's hook: the columns arranged in a layout pass.
    void OnColumnsArranged() override
    {
        if (onArranged)
            onArranged(*this);
    }
    // These hooks are members and go with the grid, so ForgetHooks does not clear them. A new grid
    // starts with all of them empty.
    std::function<void(CallOutGrid&)> onAsk;
    std::function<void(CallOutGrid&)> onDragLoop;
    std::function<void(CallOutGrid&)> onEditorMade;
    std::function<void(CallOutGrid&)> onArranged;
    // A derived grid's hook: the current row moved.
    void OnChangeCurRow(CZaraGridRow*, CZaraGridRow*) override
    {
        if (onCurRow)
            onCurRow(*this);
    }
    std::function<void(CallOutGrid&)> onCurRow;
    // A derived grid's own drawing of a row, after the grid's.
    BOOL OnDrawRow(CDC* pDC, CZaraGridRow* pRow) override
    {
        // The grid's own drawing may close it: nothing of it is read then.
        const CZaraAliveCheck alive(this);
        const BOOL bDrawn = CZaraGridCtrl::OnDrawRow(pDC, pRow);
        // The order of the test matters: onDrawRow is a member, so it may be read only once the
        // grid is known to be alive. The result was put in a local beforehand for the same reason.
        if (alive.IsAlive() && onDrawRow)
            onDrawRow(*this, pRow);
        return bDrawn;
    }
    std::function<void(CallOutGrid&, CZaraGridRow*)> onDrawRow;
    using CZaraGridCtrl::OnHeaderCheckBoxClick;
    using CZaraGridCtrl::OnRowCheckBoxClick;
};

// A view whose grid goes with its window, as an application's grid may.
class CallOutView : public CZaraGridView {
public:
    // The view's grid is a CallOutGrid, which is what allows a case to cast GetGridCtrl() back to
    // that type.
    CZaraGridCtrl* CreateGrid() override { return new CallOutGrid; }
};

// An owner whose handler of a row's check box click runs first and lets
// the grid go on.
class CallOutOwner : public RecordingOwner {
public:
    // The owner's hooks sit outside the grid, so a handler that destroys the grid does not destroy
    // the function being run.
    std::function<void()> onRowCheck;
    std::function<void()> onHeaderCheck;
    std::function<void()> onDblClick;
    std::function<void()> onItemChanged;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The handler runs while the grid is still inside its call to the owner. When it returns,
        // the grid's code continues with a grid or rows that may be gone.
        if (message == ZARA_GRID_ROW_CHECKBOX_CLICK && onRowCheck)
            onRowCheck();
        if (message == ZARA_GRID_HEADERCHECKBOX_CLICK && onHeaderCheck)
            onHeaderCheck();
        if (message == ZARA_GRID_ITEM_DBLCLICK && onDblClick)
            onDblClick();
        if (message == ZARA_GRID_ITEM_CHANGED && onItemChanged)
            onItemChanged();
        // The base gets the message after the handler, also when the handler closed the grid, and
        // its result is the reply to the sender.
        return RecordingOwner::WindowProc(message, wParam, lParam);
    }
};

// The static helpers set up states shared by several cases and work on any CallOutGrid, also one
// inside a view or one of a derived class.
class GridCallOutGuardMoreTest : public grid_call_out::CallOutFixture<CallOutGrid, CallOutOwner> {
protected:
    // Empties the hooks that outlive a grid: the static ones of the cells and those of the owner.
    // A handler left behind would carry one case's window handle and cell address into the next.
    void ForgetHooks() override
    {
        DrawingItem::s_onDraw = nullptr;
        DrawingItem::s_onPrint = nullptr;
        DrawingItem::s_onButton = nullptr;
        DrawingItem::s_onEndEdit = nullptr;
        owner.onRowCheck = nullptr;
        owner.onHeaderCheck = nullptr;
        owner.onDblClick = nullptr;
        owner.onItemChanged = nullptr;
    }
    // Whole-row single selection, row 1 current.
    static void WholeRowsFrom(CallOutGrid& grid)
    {
        // Callers set their onCurRow hook after this, so that making row 1 current does not run
        // it. A failed ASSERT here leaves only this helper; the test's loop looks for it with
        // HasFatalFailure.
        grid.SetWholeRowSel(TRUE);
        grid.EnableSingleSelection(TRUE);
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
    }
    // The first page of a job printed onto a memory DC.
    static void PrintFirstPage(CallOutGrid& grid)
    {
        DibCanvas canvas(400, 300);
        CPrintInfo info;
        info.m_rectDraw.SetRect(0, 0, 400, 300);
        // The handle is copied before printing because PrintPage may close the grid, and grid must
        // not be read then to find that out.
        const HWND hGrid = grid.GetSafeHwnd();
        // A virtual grid's rows are counted by GetVirtualRowCount. The range is inclusive and
        // counted from 0, so 5 rows give 0 to 4.
        const int nRows = grid.IsVirtualMode() ? grid.GetVirtualRowCount() : grid.GetRowCount(TRUE);
        grid.InitPrintRange(&info, 0, nRows - 1);
        // Printing mode and the print fonts are set up on the canvas before the layout is
        // prepared, and the page comes last. A layout result of 0 or less would mean there is
        // nothing to print, and the case would test nothing.
        grid.SetPrinting(TRUE, &canvas.DC());
        grid.CreatePrintFonts(&canvas.DC(), &info);
        ASSERT_LT(0, grid.PreparePrintLayout(&canvas.DC(), &info));
        info.m_nCurPage = 1;
        grid.PrintPage(&canvas.DC(), &info);
        // IsWindow comes first, so a closed grid is not asked whether it prints. IsPrinting is
        // FALSE when a cell's handler ended the job itself; the fonts are then already deleted and
        // are not deleted again.
        if (::IsWindow(hGrid) && grid.IsPrinting()) {
            grid.DeletePrintFonts();
            grid.SetPrinting(FALSE, nullptr);
        }
    }
    // Cell (1, 1) edited; its end of edit closes the grid.
    static void EditedCellClosesTheGrid(CallOutGrid& grid)
    {
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
        ASSERT_TRUE(grid.EditItem(grid.GetRow(1)));
        // The lambda holds copies of the handle and the cell's address. The address is only
        // compared, not followed, so the handler does not depend on the cell still being there.
        const HWND hGrid = grid.GetSafeHwnd();
        CZaraGridItem* pCell = grid.GetRow(1)->GetItem(1);
        // Without an open editor there is no edit to end, and the action under test would not
        // reach the handler.
        ASSERT_TRUE(pCell->IsInPlaceEditing());
        DrawingItem::s_onEndEdit = [hGrid, pCell](DrawingItem& item) {
            if (&item == pCell)
                ::DestroyWindow(hGrid);
        };
    }
    // The cell of the row and column closes the grid when it prints.
    static void ClosePrinting(CallOutGrid& grid, int nRow, int nColumn)
    {
        // The handler compares addresses, so the cells printed before the chosen one print as
        // usual and the grid closes in the middle of the page. The cell must exist already, which
        // rules this helper out for rows not yet built.
        const HWND hGrid = grid.GetSafeHwnd();
        CZaraGridItem* pCell = grid.GetRow(nRow)->GetItem(nColumn);
        DrawingItem::s_onPrint = [hGrid, pCell](DrawingItem& item) {
            if (&item == pCell)
                ::DestroyWindow(hGrid);
        };
    }
};

// Every entry point, with a callee that closes the grid: nothing freed is
// read (a pointer read from freed memory faults) or written, and the heap
// stays whole.
TEST_F(GridCallOutGuardMoreTest, WhatTheCalleeFreedIsNeitherReadNorWritten)
{
    const grid_test_input::ScopedInput input;
    // The grids' windows take drops through OLE.
    const HRESULT hrOle = ::OleInitialize(nullptr);
    // SUCCEEDED also accepts S_FALSE, which OleInitialize returns when the thread was initialized
    // before. That result needs its own OleUninitialize too, which oleEnd supplies.
    ASSERT_TRUE(SUCCEEDED(hrOle));
    ScopedRestore oleEnd([] { ::OleUninitialize(); });
    // Cell (0, 0) of the grid, offered as another grid's drag offers it.
    COleDataSource* pSource = new COleDataSource;
    // Locals go in reverse order: sourceRelease first, then dropped, then oleEnd. The data object
    // and its source are thus let go while OLE is still initialized.
    COleDataObject dropped;
    struct SourceRelease {
        COleDataSource* pSource;
        COleDataObject& object;
        ~SourceRelease()
        {
            // The data object lets go of the interface before the source gives up its own
            // reference. The source is counted and on the heap, so it is released, not deleted.
            object.Release();
            pSource->InternalRelease();
        }
    } sourceRelease{pSource, dropped};
    // Selects the cell, has the serialize manager write the selection into a memory file, copies
    // the bytes into a global block and caches that block in the source under the manager's
    // clipboard format. The grid's selection is left on cell (0, 0), so a case that needs another
    // current cell selects it afterwards.
    const auto offerCell = [&](CallOutGrid& grid) {
        grid.SetCurSel(CZaraGridCellID(0, 0), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
        CZaraGridSerializeManager* pManager = grid.GetSerializeManager();
        ASSERT_NE(nullptr, pManager);
        ASSERT_TRUE(pManager->PrepareDataFromSelection());
        CMemFile file;
        ASSERT_TRUE(pManager->WriteToFile(file));
        pManager->Clear();
        const ULONGLONG nLength = file.GetLength();
        HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, (SIZE_T)nLength);
        ASSERT_NE(nullptr, hBlock);
        // Writing left the file position at the end; without the seek the read would copy nothing
        // into the block.
        file.SeekToBegin();
        file.Read(::GlobalLock(hBlock), (UINT)nLength);
        ::GlobalUnlock(hBlock);
        // The source takes over the block, so it is not freed here.
        pSource->CacheGlobalData((CLIPFORMAT)pManager->GetClipboardFormatId(), hBlock);
        // FALSE leaves the reference with pSource: dropped only borrows the interface, and
        // sourceRelease does the releasing.
        dropped.Attach(pSource->GetDataObject(), FALSE);
    };
    struct Case {
        const char* name;
        // Hooks the call out; the grid stands afterwards.
        std::function<void(CallOutGrid&)> prepare;
        std::function<void(CallOutGrid&)> run;
        // Tells ExpectCaseEnd whether the fixture's own grid should be gone. It is false where
        // just the rows or the print job end, and also in the view cases, where the grid that
        // closes belongs to the view.
        bool bGridGoes = true;
    } const cases[] = {
        {"painting a cell whose drawing closes the grid",
         [](CallOutGrid& grid) {
             const HWND hGrid = grid.GetSafeHwnd();
             CZaraGridItem* pCell = grid.GetRow(1)->GetItem(1);
             // Closes the grid at row 1 of 5, with rows 2 to 4 still to come, so the painting code
             // has to stop in the middle of its loops.
             DrawingItem::s_onDraw = [hGrid, pCell](DrawingItem& item) {
                 if (&item == pCell)
                     ::DestroyWindow(hGrid);
             };
         },
         PaintClient},
        {"painting a merged area whose main cell's drawing closes the grid",
         [](CallOutGrid& grid) {
             // The range takes left, top, right, bottom: columns 0 to 1 of rows 1 to 2. Its main
             // cell is therefore row 1, column 0. A CZaraGridCellID takes the row first.
             ASSERT_TRUE(grid.MergeRange(CZaraGridRange(0, 1, 1, 2), FALSE));
             const HWND hGrid = grid.GetSafeHwnd();
             CZaraGridItem* pMain = grid.GetRow(1)->GetItem(0);
             ASSERT_TRUE(pMain->IsMerged());
             DrawingItem::s_onDraw = [hGrid, pMain](DrawingItem& item) {
                 if (&item == pMain)
                     ::DestroyWindow(hGrid);
             };
         },
         PaintClient},
        {"printing a cell whose printing closes the grid", [](CallOutGrid& grid) { ClosePrinting(grid, 1, 1); },
         PrintFirstPage},
        {"printing a row's last cell whose printing closes the grid",
         [](CallOutGrid& grid) { ClosePrinting(grid, 2, 2); }, PrintFirstPage},
        {"printing a merged area whose main cell's printing closes the grid",
         [](CallOutGrid& grid) {
             ASSERT_TRUE(grid.MergeRange(CZaraGridRange(0, 1, 1, 2), FALSE));
             ClosePrinting(grid, 1, 0);
         },
         PrintFirstPage},
        {"printing a virtual grid's cell whose printing ends the job",
         [](CallOutGrid& grid) {
             // The callback supplies the row's number as the value of each of its cells, so the
             // owner need not answer for the data.
             grid.EnableVirtualMode([](GridDispInfo* pInfo, LPARAM) {
                 pInfo->value.vt = VT_I4;
                 pInfo->value.lVal = pInfo->row;
                 return TRUE;
             });
             grid.SetVirtualRowCount(5);
             CallOutGrid* pGrid = &grid;
             DrawingItem::s_onPrint = [pGrid](DrawingItem& item) {
                 // The cell is picked by column, as a virtual row's cells may not exist yet when
                 // the handler is set. IsPrinting turns false after the first hit, so column 1 of
                 // the later rows does not delete the fonts a second time.
                 if (item.GetColumnId() == 1 && pGrid->IsPrinting()) {
                     pGrid->DeletePrintFonts();
                     pGrid->SetPrinting(FALSE, nullptr);
                 }
             };
         },
         PrintFirstPage, false},
        {"a cell's button whose handler closes the grid",
         [](CallOutGrid& grid) {
             const HWND hGrid = grid.GetSafeHwnd();
             DrawingItem::s_onButton = [hGrid](DrawingItem&) { ::DestroyWindow(hGrid); };
         },
         [](CallOutGrid& grid) { grid.GetRow(1)->GetItem(1)->DoClickButton(CPoint(-1, -1)); }},
        {"a double click on a list cell whose button handler closes the grid",
         [](CallOutGrid& grid) {
             CZaraGridItem* pItem = grid.GetRow(1)->GetItem(1);
             // The list flag is added to the flags the cell already has. The edit is opened before
             // the handler is set, so the double click arrives at a cell in edit and the handler
             // runs in that click alone.
             pItem->SetFlags(pItem->GetFlags() | CZaraGridItem::FlagList);
             ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
             ASSERT_TRUE(grid.EditItem(grid.GetRow(1)));
             const HWND hGrid = grid.GetSafeHwnd();
             DrawingItem::s_onButton = [hGrid](DrawingItem&) { ::DestroyWindow(hGrid); };
         },
         [](CallOutGrid& grid) { EXPECT_TRUE(grid.GetRow(1)->GetItem(1)->OnDblClick(CPoint(-1, -1))); }},
        {"the button key on a list cell whose button handler closes the grid",
         [](CallOutGrid& grid) {
             // Unlike the double click case, no editor is open here: the key goes to the grid
             // itself with the list cell current.
             CZaraGridItem* pItem = grid.GetRow(1)->GetItem(1);
             pItem->SetFlags(pItem->GetFlags() | CZaraGridItem::FlagList);
             ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
             const HWND hGrid = grid.GetSafeHwnd();
             DrawingItem::s_onButton = [hGrid](DrawingItem&) { ::DestroyWindow(hGrid); };
         },
         [](CallOutGrid& grid) { grid.SendMessage(WM_KEYDOWN, VK_F4, 0); }},
        {"the drop-down key on a list cell, taken before it is sent, whose button handler closes the grid",
         [](CallOutGrid& grid) {
             CZaraGridItem* pItem = grid.GetRow(1)->GetItem(1);
             pItem->SetFlags(pItem->GetFlags() | CZaraGridItem::FlagList);
             ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
             const HWND hGrid = grid.GetSafeHwnd();
             DrawingItem::s_onButton = [hGrid](DrawingItem&) { ::DestroyWindow(hGrid); };
         },
         [](CallOutGrid& grid) {
             // WM_SYSKEYDOWN with VK_DOWN is Alt+Down. PreTranslateMessage is called directly and
             // must still return TRUE with the grid gone, which tells the caller not to dispatch
             // the message to the closed window.
             MSG msg = {grid.GetSafeHwnd(), WM_SYSKEYDOWN, VK_DOWN, 0};
             EXPECT_TRUE(grid.PreTranslateMessage(&msg));
         }},
        {"a drag of cells whose drop elsewhere closes the grid",
         [](CallOutGrid& grid) {
             grid.EnableCellDragDrop(TRUE);
             // The cell is selected first and then pressed, so the press lands on a cell that is
             // already part of the selection. The grid still stands after the press; the drag
             // starts with the move in run.
             grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_MOUSE, FALSE);
             grid.onDragLoop = [](CallOutGrid& g) { g.DestroyWindow(); };
             const CPoint pt = grid.GetRow(1)->GetItem(1)->GetRect().CenterPoint();
             grid_test_input::held.insert(VK_LBUTTON);
             grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
         },
         [](CallOutGrid& grid) {
             // The move goes from row 1 to row 3 with the button down. The grid runs the drag loop
             // within this message, so its mouse handler continues after the hook closed the
             // window.
             const CPoint pt = grid.GetRow(3)->GetItem(1)->GetRect().CenterPoint();
             grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
         }},
        {"an editor made whose derived grid's hook closes the grid",
         [](CallOutGrid& grid) {
             ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
             // Set after the selection, just before the edit. EditItem must then answer FALSE,
             // since there is no cell left in edit.
             grid.onEditorMade = [](CallOutGrid& g) { g.DestroyWindow(); };
         },
         [](CallOutGrid& grid) { EXPECT_FALSE(grid.EditItem(grid.GetRow(1))); }},
        {"printing through a grid view whose cell's printing closes the view's grid", [](CallOutGrid&) {},
         [this](CallOutGrid&) {
             // The fixture's grid takes no part in this case and survives it. The view is created
             // with new and has no matching delete here; after DestroyWindow at the end pView must
             // not be used.
             auto* pView = new CallOutView;  // deletes itself with its window
             ASSERT_TRUE(
                 pView->Create(nullptr, L"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1, nullptr));
             auto* pGrid = static_cast<CallOutGrid*>(pView->GetGridCtrl());
             ASSERT_NE(nullptr, pGrid);
             for (int i = 0; i < 3; i++)
                 pGrid->InsertColumn(i, L"column", 80);
             for (int i = 0; i < 5; i++)
                 pGrid->AddRow(pGrid->CreateRow(pGrid->GetColumnCount()), FALSE);
             pGrid->AdjustLayout();
             ClosePrinting(*pGrid, 1, 1);
             DibCanvas canvas(400, 300);
             CPrintInfo info;
             // The calls follow the order of a print job. The grid goes during OnPrint, so
             // OnEndPrinting runs for a view that has no grid left to clean up.
             pView->OnBeginPrinting(&canvas.DC(), &info);
             info.m_nCurPage = 1;
             pView->OnPrint(&canvas.DC(), &info);
             pView->OnEndPrinting(&canvas.DC(), &info);
             // The view forgot the grid that went.
             EXPECT_EQ(nullptr, pView->GetGridCtrl());
             pView->DestroyWindow();
         },
         false},
        {"a grid view whose grid closes with its window, then sized, focused and closed", [](CallOutGrid&) {},
         [this](CallOutGrid&) {
             auto* pView = new CallOutView;  // deletes itself with its window
             ASSERT_TRUE(
                 pView->Create(nullptr, L"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1, nullptr));
             ASSERT_NE(nullptr, pView->GetGridCtrl());
             // Its owner closes the grid outside a print job (a notice's handler).
             ::DestroyWindow(pView->GetGridCtrl()->GetSafeHwnd());
             EXPECT_EQ(nullptr, pView->GetGridCtrl());
             // The size changes from 400 x 300 to 300 x 200, so the view really gets a size
             // message. This and the focus would normally concern the grid, and the view has to
             // manage both without one.
             pView->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
             pView->SetFocus();
             pView->DestroyWindow();
         },
         false},
        {"a virtual grid's cache trim freeing an edited row whose cell's end of edit closes the grid",
         [this](CallOutGrid& grid) {
             grid.EnableVirtualMode();
             grid.SetVirtualRowCount(100);
             // EnableVirtualMode gets no callback here, unlike the virtual printing case, so the
             // owner has to answer the grid's notifications with TRUE.
             owner.answers[WM_NOTIFY] = TRUE;
             grid.GetVirtualCache().CleanUp();
             // With 10 rows a page and one page kept, rows 1 and 50 cannot be cached together.
             // Asking for row 50 therefore frees the row being edited, and freeing it ends the
             // edit.
             grid.GetVirtualCache().SetPageSize(10);
             grid.GetVirtualCache().SetMaxPages(1);
             ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
             ASSERT_TRUE(grid.EditItem(grid.GetRow(1)));
             const HWND hGrid = grid.GetSafeHwnd();
             CZaraGridItem* pCell = grid.GetRow(1)->GetItem(1);
             ASSERT_TRUE(pCell->IsInPlaceEditing());
             DrawingItem::s_onEndEdit = [hGrid, pCell](DrawingItem& item) {
                 if (&item == pCell)
                     ::DestroyWindow(hGrid);
             };
         },
         // Row 50's page drops row 1's: the row asked is not given.
         [](CallOutGrid& grid) { EXPECT_EQ(nullptr, grid.GetRow(50)); }},
        {"a virtual grid's row built whose new cell's end of edit closes the grid",
         [this](CallOutGrid& grid) {
             grid.EnableVirtualMode();
             grid.SetVirtualRowCount(100);
             owner.answers[WM_NOTIFY] = TRUE;
             const HWND hGrid = grid.GetSafeHwnd();
             // The handler takes any cell, because those of row 50 do not exist until GetRow
             // builds them. It is set last, so the setup above cannot run it. GetRow must return
             // null, as the new row goes with the grid.
             DrawingItem::s_onEndEdit = [hGrid](DrawingItem&) { ::DestroyWindow(hGrid); };
         },
         [](CallOutGrid& grid) { EXPECT_EQ(nullptr, grid.GetRow(50)); }},
        {"the header switched off while an edited cell's end of edit closes the grid",
         EditedCellClosesTheGrid,
         [](CallOutGrid& grid) { grid.EnableHeader(FALSE); }},
        {"a zoom while an edited cell's end of edit closes the grid",
         [](CallOutGrid& grid) {
             // The range is widened first so that the scale of 2.0 used in run is allowed, and
             // before the edit opens so that the edit is still there for the zoom to end.
             ASSERT_TRUE(grid.SetScaleRange(0.5, 4.0));
             EditedCellClosesTheGrid(grid);
         },
         [](CallOutGrid& grid) { grid.SetScale(2.0, TRUE, CPoint(0, 0)); }},
        {"a resize while an edited cell's end of edit closes the grid",
         EditedCellClosesTheGrid,
         [](CallOutGrid& grid) {
             ::SetWindowPos(grid.GetSafeHwnd(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"a current row moved whose derived grid's row hook closes the grid",
         [](CallOutGrid& grid) {
             WholeRowsFrom(grid);
             // The current row goes from 1 to 3, so the hook runs inside SetCurSel. With the grid
             // closed there, SetCurSel must report FALSE.
             grid.onCurRow = [](CallOutGrid& g) { g.DestroyWindow(); };
         },
         [](CallOutGrid& grid) {
             EXPECT_FALSE(grid.SetCurSel(CZaraGridCellID(3, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, TRUE));
         }},
        {"a current row moved whose derived grid's row hook removes the rows",
         [](CallOutGrid& grid) {
             WholeRowsFrom(grid);
             grid.onCurRow = [](CallOutGrid& g) {
                 // The count keeps the hook from removing rows again if it is called once more
                 // when none are left. Here the grid itself survives, so run makes no claim about
                 // what SetCurSel returns.
                 if (g.GetRowCount() > 0)
                     g.RemoveAll();
             };
         },
         [](CallOutGrid& grid) { grid.SetCurSel(CZaraGridCellID(3, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, TRUE); },
         false},
        {"showing the group-by box whose layout's columns-arranged hook closes the grid",
         [](CallOutGrid& grid) { grid.onArranged = [](CallOutGrid& g) { g.DestroyWindow(); }; },
         [](CallOutGrid& grid) { grid.ShowGroupByBox(TRUE); }},
        {"a column dragged off the header whose layout's columns-arranged hook closes the grid",
         [](CallOutGrid& grid) {
             grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE);
             // Set after the selection, so that the first layout pass to meet the hook is one made
             // in run.
             grid.onArranged = [](CallOutGrid& g) { g.DestroyWindow(); };
         },
         [](CallOutGrid& grid) {
             CRect rectItem;
             ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(0, rectItem));
             // The drop point lies in the rows, away from the header. It is worked out before the
             // drag, because the grid's rows cannot be asked once EndColumnDrag has closed it.
             const CPoint ptDrop = grid.GetRow(3)->GetItem(1)->GetRect().CenterPoint();
             // The left button counts as held while the drag starts and as released before it
             // ends, as with a real mouse. EndColumnDrag must answer FALSE because the layout it
             // causes closes the grid.
             grid_test_input::held.insert(VK_LBUTTON);
             ASSERT_TRUE(grid.StartColumnDrag(0, rectItem, FALSE));
             grid_test_input::held.erase(VK_LBUTTON);
             EXPECT_FALSE(grid.EndColumnDrag(ptDrop, TRUE));
         }},
        {"a row's check box click whose owner closes the grid",
         [this](CallOutGrid& grid) {
             grid.EnableCheckBoxes(TRUE);
             // The layout is redone after the check boxes are switched on, so the click meets a
             // grid arranged with them.
             grid.AdjustLayout();
             const HWND hGrid = grid.GetSafeHwnd();
             owner.onRowCheck = [hGrid] { ::DestroyWindow(hGrid); };
         },
         [](CallOutGrid& grid) { grid.OnRowCheckBoxClick(grid.GetRow(1)); }},
        {"a row's check box click whose owner removes the rows",
         [this](CallOutGrid& grid) {
             grid.EnableCheckBoxes(TRUE);
             grid.AdjustLayout();
             CallOutGrid* pGrid = &grid;
             // The row handed to OnRowCheckBoxClick is among those removed, so the pointer the
             // grid is working with goes stale while the grid lives on.
             owner.onRowCheck = [pGrid] { pGrid->RemoveAll(); };
         },
         [](CallOutGrid& grid) { grid.OnRowCheckBoxClick(grid.GetRow(1)); },
         false},
        {"the header's check box click whose owner closes the grid",
         [this](CallOutGrid& grid) {
             const HWND hGrid = grid.GetSafeHwnd();
             owner.onHeaderCheck = [hGrid] { ::DestroyWindow(hGrid); };
         },
         [](CallOutGrid& grid) { grid.OnHeaderCheckBoxClick(0); }},
        {"a cell's double click whose owner closes the grid",
         [this](CallOutGrid& grid) {
             const HWND hGrid = grid.GetSafeHwnd();
             owner.onDblClick = [hGrid] { ::DestroyWindow(hGrid); };
         },
         [](CallOutGrid& grid) {
             // The row and its cell are freed inside OnDblClick. The TRUE it returns is still
             // required, and pRow is not used after the call.
             CZaraGridRow* pRow = grid.GetRow(1);
             ASSERT_TRUE(pRow->OnDblClick(pRow->GetItem(1)->GetRect().CenterPoint()));
         }},
        {"dropping through the window's drop target when the replace question closes the grid",
         [&](CallOutGrid& grid) {
             offerCell(grid);
             grid.onAsk = [](CallOutGrid& g) { g.DestroyWindow(); };
         },
         [&dropped](CallOutGrid& grid) {
             CPoint pt = grid.GetRow(2)->GetItem(1)->GetRect().CenterPoint();
             // IDropTarget takes screen coordinates, while the cell's rectangle is in the grid's
             // client coordinates.
             grid.ClientToScreen(&pt);
             const POINTL ptl = {pt.x, pt.y};
             IDropTarget* pTarget = grid.WindowDropTarget();
             ASSERT_NE(nullptr, pTarget);
             LPDATAOBJECT lpData = dropped.GetIDataObject(FALSE);
             // The effect goes in as what the source allows and comes out as what the target
             // chose. With MK_CONTROL the choice is a copy. As DragEnter overwrites the variable,
             // it is filled again before Drop.
             DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
             ASSERT_EQ(S_OK, pTarget->DragEnter(lpData, MK_CONTROL, ptl, &dwEffect));
             ASSERT_EQ((DWORD)DROPEFFECT_COPY, dwEffect);
             dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
             // The grid closes inside: the target is released by no one here.
             pTarget->Drop(lpData, MK_CONTROL, ptl, &dwEffect);
         }},
        {"an OLE drag held at the rows' bottom edge committing an edit whose changed notice closes the grid",
         [&](CallOutGrid& grid) {
             // Offering the cell moves the selection to (0, 0), so it is done before cell (1, 1)
             // is selected and edited.
             offerCell(grid);
             // With the 5 rows from the fixture this makes 45, so that there are rows below the
             // visible ones for the drag to scroll to.
             for (int i = 0; i < 40; i++)
                 grid.AddRow(grid.CreateRow(grid.GetColumnCount()), FALSE);
             grid.AdjustLayout();
             ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
             ASSERT_TRUE(grid.EditItem(grid.GetRow(1)));
             CWnd* pEdit = grid.GetRow(1)->GetItem(1)->GetInPlaceWnd();
             ASSERT_NE(nullptr, pEdit);
             // The new text makes the edit a real change; the commit then tells the owner with
             // ZARA_GRID_ITEM_CHANGED, where the handler waits.
             pEdit->SetWindowText(L"99");
             const HWND hGrid = grid.GetSafeHwnd();
             owner.onItemChanged = [hGrid] { ::DestroyWindow(hGrid); };
         },
         [&dropped](CallOutGrid& grid) {
             const CRect rectRows = grid.GetRowsRect();
             // Two pixels above the bottom of the rows: still inside them, but close enough to the
             // edge for the drag to scroll.
             CPoint pt(rectRows.CenterPoint().x, rectRows.bottom - 2);
             grid.ClientToScreen(&pt);
             const POINTL ptl = {pt.x, pt.y};
             IDropTarget* pTarget = grid.WindowDropTarget();
             ASSERT_NE(nullptr, pTarget);
             LPDATAOBJECT lpData = dropped.GetIDataObject(FALSE);
             DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
             ASSERT_EQ(S_OK, pTarget->DragEnter(lpData, MK_CONTROL, ptl, &dwEffect));
             // DragEnter must not have closed the grid, so that the closing is known to happen in
             // DragOver. With the grid gone DragOver still returns S_OK and offers no effect.
             ASSERT_TRUE(::IsWindow(grid.GetSafeHwnd()));
             dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
             // The scroll commits the edit and the grid closes inside.
             EXPECT_EQ(S_OK, pTarget->DragOver(MK_CONTROL, ptl, &dwEffect));
             EXPECT_EQ((DWORD)DROPEFFECT_NONE, dwEffect);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared first in the pass, so it is destroyed after the end of the case has been
        // checked.
        KeptRelease release;
        CallOutGrid* pGrid = MakeGrid(1022, 5);
        ASSERT_NE(nullptr, pGrid);
        // From here on the case is judged by the handle, as pGrid may dangle once run returns.
        const HWND hGrid = pGrid->GetSafeHwnd();
        c.prepare(*pGrid);
        // An ASSERT in a prepare lambda or its helper returns from that function only. Without
        // this check the loop would run a half-prepared case.
        if (::testing::Test::HasFatalFailure()) {
            ::DestroyWindow(hGrid);
            return;
        }
        c.run(*pGrid);
        // Gets the handle and not the pointer, since in most cases the grid object no longer
        // exists.
        ExpectCaseEnd(hGrid, c.bGridGoes);
    }
}

// A derived grid whose drawing of a row removes rows, while the grid paints
// on its own or because a cell was written with redraw (as the merge writes
// its status cells): nothing freed is read or written, and the rows left
// are those that were not removed.
TEST_F(GridCallOutGuardMoreTest, RowsADerivedGridsRowDrawingRemovesAreNeitherReadNorWritten)
{
    // The paint of a written cell reaches the screen only while shown.
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    owner.UpdateWindow();
    // The count is tested because the hook may be called again with the rows already gone.
    const auto removesAll = [](CallOutGrid& grid, CZaraGridRow*) {
        if (grid.GetRowCount() > 0)
            grid.RemoveAll();
    };
    // Removes row 1 as it is drawn, once.
    const auto removesRowOne = [](CallOutGrid& grid) {
        // The row's address is taken before any drawing and later only compared. bDone lives in
        // the mutable lambda, so it keeps its value from one drawn row to the next and the row is
        // removed once.
        CZaraGridRow* pRowOne = grid.GetRow(1);
        grid.onDrawRow = [pRowOne, bDone = false](CallOutGrid& g, CZaraGridRow* pRow) mutable {
            if (!bDone && pRow == pRowOne) {
                bDone = true;
                EXPECT_TRUE(g.RemoveRow(pRow, FALSE));
            }
        };
    };
    // The TRUE asks for a redraw, so the drawing hook runs inside SetValue and may remove the cell
    // being written. The write must still report success.
    const auto writeRowOne = [](CallOutGrid& grid) {
        EXPECT_TRUE(grid.GetRow(1)->GetItem(1)->SetValue(COleVariant(99L), TRUE));
    };
    struct Case {
        const char* name;
        std::function<void(CallOutGrid&)> prepare;
        std::function<void(CallOutGrid&)> run;
        // The first cells of the rows left, in order.
        std::vector<long> left;
    } const cases[] = {
        {"a paint whose row drawing removes every row",
         [&](CallOutGrid& grid) { grid.onDrawRow = removesAll; }, PaintClient, {}},
        {"a paint whose row drawing removes the row drawn", removesRowOne, PaintClient, {1, 21, 31, 41}},
        {"a cell written with redraw whose repaint's row drawing removes every row",
         [&](CallOutGrid& grid) { grid.onDrawRow = removesAll; }, writeRowOne, {}},
        {"a cell written with redraw whose repaint's row drawing removes the cell's row", removesRowOne,
         writeRowOne, {1, 21, 31, 41}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptRelease release;
        CallOutGrid* pGrid = MakeGrid(1024, 5);
        ASSERT_NE(nullptr, pGrid);
        const HWND hGrid = pGrid->GetSafeHwnd();
        // Any pending paint is done before prepare sets the hook, so the removal happens during
        // run.
        pGrid->UpdateWindow();
        c.prepare(*pGrid);
        c.run(*pGrid);
        // The hook is taken off before the layout is redone, so a repaint caused by the check
        // itself cannot remove more rows.
        pGrid->onDrawRow = nullptr;
        pGrid->AdjustLayout();
        // Column 0 holds 1, 11, 21, 31, 41 for rows 0 to 4, so removing row 1 leaves 1, 21, 31,
        // 41. The 99 is written to column 1 and does not show up here.
        std::vector<long> left;
        for (int i = 0; i < pGrid->GetRowCount(); i++)
            left.push_back(pGrid->GetRow(i)->GetItem(0)->GetValue().lVal);
        EXPECT_EQ(c.left, left);
        ExpectCaseEnd(hGrid, false);
    }
}

// A user hierarchy whose sub-rows span several lines, and the grid goes:
// no row's going writes to a parent already gone.
TEST_F(GridCallOutGuardMoreTest, MultiLineSubRowsGoingWithTheGridWriteNothingFreed)
{
    // The rows go in two ways: together with the window, or by RemoveAll while the grid still
    // stands, followed by the window.
    struct Case {
        const char* name;
        int nSubLines;
        std::function<void(CallOutGrid&)> end;
    } const cases[] = {
        {"two-line sub-row, the window closed", 2, [](CallOutGrid& grid) { ::DestroyWindow(grid.GetSafeHwnd()); }},
        {"three-line sub-row, the window closed", 3, [](CallOutGrid& grid) { ::DestroyWindow(grid.GetSafeHwnd()); }},
        {"two-line sub-row, the rows removed",
         2,
         [](CallOutGrid& grid) {
             grid.RemoveAll();
             ::DestroyWindow(grid.GetSafeHwnd());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptRelease release;
        CallOutGrid* pGrid = MakeGrid(1023);
        ASSERT_NE(nullptr, pGrid);
        const HWND hGrid = pGrid->GetSafeHwnd();
        CZaraGridRow* pParent = pGrid->CreateRow(pGrid->GetColumnCount());
        // The parent is told to accept sub-rows before AddSubItem is called on it.
        pParent->AllowSubItems(TRUE);
        pGrid->AddRow(pParent, FALSE);
        CZaraGridRow* pSub = pGrid->CreateMultiLineRow(c.nSubLines);
        ASSERT_TRUE(pParent->AddSubItem(pSub, FALSE));
        pGrid->AdjustLayout();
        // The link from sub-row to parent is what a row could write through as it goes. Without it
        // the case would prove nothing.
        ASSERT_EQ(pParent, pSub->GetParent());
        c.end(*pGrid);
        ExpectCaseEnd(hGrid, true);
    }
}

// A grid on pages of its own: a touch once it is deleted is seen.
class SealedGrid : public CallOutGrid {
public:
    // Allocate and Seal belong together: these two take the place of the operators inherited from
    // CallOutGrid, and storage from one must be returned through the other.
    static void* operator new(size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p, size_t nSize) { test_sealed::Seal(p, nSize); }
};

// A setting or resize that ends an edit whose cell closes the grid: the
// grid goes and nothing of it is touched after.
TEST_F(GridCallOutGuardMoreTest, AnEndOfEditClosingTheGridLeavesTheGoneGridUntouched)
{
    struct Case {
        const char* name;
        std::function<void(CallOutGrid&)> run;
    } const cases[] = {
        {"the header switched off", [](CallOutGrid& grid) { grid.EnableHeader(FALSE); }},
        {"a zoom", [](CallOutGrid& grid) { grid.SetScale(2.0, TRUE, CPoint(0, 0)); }},
        {"a resize",
         [](CallOutGrid& grid) {
             ::SetWindowPos(grid.GetSafeHwnd(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptRelease release;
        // Built by hand, since the object has to be created as a SealedGrid for its own operator
        // new to be used. The columns are inserted before the window is created, the rows after.
        SealedGrid* pGrid = new SealedGrid;
        for (int i = 0; i < 3; i++)
            pGrid->InsertColumn(i, L"column", 80);
        ASSERT_TRUE(pGrid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1024));
        AddRows(*pGrid, 5);
        const HWND hGrid = pGrid->GetSafeHwnd();
        // Just the zoom needs this range, but it is set for each case and before the edit opens.
        ASSERT_TRUE(pGrid->SetScaleRange(0.5, 4.0));
        EditedCellClosesTheGrid(*pGrid);
        if (::testing::Test::HasFatalFailure()) {
            ::DestroyWindow(hGrid);
            return;
        }
        // Opened after the setup, right before the action, and asked straight after it, before
        // ExpectCaseEnd does its own checks.
        SealedScope sealed;
        c.run(*pGrid);
        // Checked first: if the grid had not closed, its pages would not be sealed and the next
        // line would pass without having tested anything.
        EXPECT_FALSE(::IsWindow(hGrid));
        EXPECT_FALSE(sealed.TouchedAfterDelete());
        ExpectCaseEnd(hGrid, true);
    }
}

}  // namespace

}  // namespace grid_call_out_guard_more_test_unit
