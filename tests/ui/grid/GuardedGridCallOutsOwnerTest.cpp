// The grid's notices to its owner, met from the user's input: a click, a
// key, a search that moves the selection and tells the owner. An owner that
// closes the grid in its handler (a picker that closes once a row is
// chosen) leaves nothing of the grid read or written afterwards.
#include "GridCallOutFixture.h"
#include "GridTestInput.h"
#include "../core/RegistryScratchKey.h"

#include "CZaraDateTimeCtrl.h"
#include "CZaraGridCheckItem.h"
#include "CZaraGridColorItem.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridDateTimeItem.h"
#include "CZaraGridFindDlg.h"
#include "CZaraGridSerializeManager.h"
#include "CZaraWorkspace.h"
#include "MessagePump.h"
#include "ZaraGridMessages.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <cwchar>
#include <vector>

#include <gtest/gtest.h>

namespace grid_call_out_guard_owner_test_unit {

namespace {

using grid_call_out::AccChild;
using grid_call_out::KeptItem;
using grid_call_out::PaintClient;
using test_kept::KeptRelease;

using KeptCheckItem = test_kept::KeptDelete<CZaraGridCheckItem>;
using KeptColorItem = test_kept::KeptDelete<CZaraGridColorItem>;
using KeptDateTimeItem = test_kept::KeptDelete<CZaraGridDateTimeItem>;

// The column of check cells.
const int kCheckColumn = 2;

// A grid whose last column holds check cells.
class CallOutGrid : public grid_call_out::KeptGrid {
public:
    // The column alone decides the kind, so a row created later, such as those EditInLongGrid
    // adds, gets a check cell in the same column as the rows made first. Both kinds come from the
    // test_kept or grid_call_out wrappers; a plain CZaraGridItem here would drop out of the watch
    // on freed cells.
    CZaraGridItem* CreateItem(int, int nColumn) override
    {
        if (nColumn == kCheckColumn)
            return new KeptCheckItem;
        return new KeptItem;
    }
    // Cells pasted over are replaced without a question.
    BOOL AskReplaceCells() override { return TRUE; }
    using CZaraGridCtrl::OnColumnButtonClick;
    using CZaraGridCtrl::OnColorSelected;
    using CZaraGridCtrl::ScrollVertTo;
    using CZaraGridCtrl::ShownRows;
};

// An owner whose handler of a grid notice runs before it is recorded.
class CallOutOwner : public RecordingOwner {
public:
    // Keyed by message number, one handler to a message: setting a second one replaces the first.
    // An entry stays hooked after it has run, so a handler that must act once has to see to that
    // itself.
    std::map<UINT, std::function<void()>> on;

protected:
    // The hook runs first and the recording after it, so by the time the owner's answer goes back
    // to the grid, the grid may already be destroyed. A handler must not erase its own entry from
    // the map while it runs, since that would destroy the function being executed.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        auto it = on.find(message);
        // An empty std::function throws std::bad_function_call when called, so an entry without a
        // handler is passed over.
        if (it != on.end() && it->second)
            it->second();
        // The answer comes from the base class even when a hook has run; a case that needs a
        // particular answer puts it in the owner's answers beforehand.
        return RecordingOwner::WindowProc(message, wParam, lParam);
    }
};

// Where a grid saves and loads its state: an application's key under a
// scratch key, and a workspace.
struct StateStore {
    // CWinApp::SetRegistryKey places its key under Software by itself, so that prefix is cut from
    // the scratch path: "Software\Abc" is passed as "Abc". The path has to begin with the prefix,
    // because nine characters are dropped whatever they are.
    StateStore() { app.SetRegistryKey(key.Path().Mid((int)wcslen(L"Software\\"))); }
    // Declared before the application, so it is constructed first and destroyed last: the scratch
    // key outlasts the application object whose settings live under it.
    RegistryScratchKey key;
    // Constructing a CWinApp makes it the module's current application, the one AfxGetApp returns,
    // for as long as it lives.
    CWinApp app{L"UiGridCallOuts"};
    CZaraWorkspace workspace;
};

// The static helpers ready a grid and are used as, or inside, the cases' prepare steps. A failed
// ASSERT in one of them returns from that helper alone, so the caller carries on; the test loops
// look for a fatal failure after the prepare step and stop there.
class GridCallOutGuardOwnerTest : public grid_call_out::CallOutFixture<CallOutGrid, CallOutOwner> {
protected:
    // The hooks hold a grid's handle or address, and in the second test a reference to a local of
    // the loop, so one left hooked past its case would act on something gone. The answers go too:
    // a TRUE kept for WM_NOTIFY would change how the next case's grid behaves.
    void ForgetHooks() override
    {
        owner.on.clear();
        owner.answers.clear();
    }
    // The owner closes the grid when it hears the notice.
    void CloseOn(UINT message, CallOutGrid& grid)
    {
        // The handle is copied now, so the handler needs nothing from the grid object when it
        // runs. If the notice comes again after the close, DestroyWindow gets a dead handle and
        // simply fails.
        const HWND hGrid = grid.GetSafeHwnd();
        // DestroyWindow finishes its work before it returns, so the window is gone while the
        // grid's code that sent the notice is still on the stack. That is the situation each
        // closing case is after.
        owner.on[message] = [hGrid] { ::DestroyWindow(hGrid); };
    }
    // The owner removes every row when it hears the notice (once).
    void RemoveRowsOn(UINT message, CallOutGrid& grid)
    {
        // The handler keeps the grid's address, not its handle, which is right only while the grid
        // stands; CloseOn and this helper are used as alternatives in the test loop.
        CallOutGrid* pGrid = &grid;
        // RemoveAll can itself send a selection notice and so bring the owner back in here. The
        // row count is what ends it: with no rows left, a further notice does nothing.
        owner.on[message] = [pGrid] {
            if (pGrid->GetRowCount() > 0)
                pGrid->RemoveAll();
        };
    }
    // Cell (1, 1) current with its editor open showing the text.
    static void EditWith(CallOutGrid& grid, LPCTSTR lpszText)
    {
        // The order matters: the cell is made current, then its row is put in edit, and the editor
        // window can be asked for only after that.
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
        ASSERT_TRUE(grid.EditItem(grid.GetRow(1)));
        CWnd* pEdit = grid.GetRow(1)->GetItem(1)->GetInPlaceWnd();
        ASSERT_NE(nullptr, pEdit);
        // With a null text the editor keeps what it shows. The list, date and colour-popup cases
        // pass null because their new value does not come from typed text.
        if (lpszText != nullptr)
            pEdit->SetWindowText(lpszText);
    }
    // Cell (1, 1) a list of two options, edited with its list dropped and
    // the second option chosen in it.
    static void DropList(CallOutGrid& grid)
    {
        CZaraGridItem* pItem = grid.GetRow(1)->GetItem(1);
        // The cell starts empty and then gets "one", the first of its two options, so choosing the
        // other option later is a real change of value.
        pItem->EmptyValue(FALSE);
        pItem->SetValue(COleVariant(L"one"), FALSE);
        pItem->AddOption(L"one");
        pItem->AddOption(L"two");
        pItem->SetFlags(CZaraGridItem::FlagList | CZaraGridItem::FlagVCenter);
        pItem->AllowEdit(TRUE);
        EditWith(grid, nullptr);
        // The button's handler is called directly, with no mouse message. It needs the editor that
        // EditWith has just opened, as the combo box is looked for right after it.
        pItem->OnClickButton(CPoint(-1, -1));
        CWnd* pCombo = grid.GetRow(1)->GetInplaceComboWnd();
        ASSERT_NE(nullptr, pCombo);
        // If the list were not really dropped, Enter would take the way of an ordinary edit and
        // the two list cases would prove nothing about a dropped list.
        ASSERT_NE(0, pCombo->SendMessage(CB_GETDROPPEDSTATE));
        // The index counts from zero, so 1 is "two" while the cell still holds "one". CB_SETCURSEL
        // sends no selection-change notification to the combo's parent, so the choice waits in the
        // list until Enter takes it.
        pCombo->SendMessage(CB_SETCURSEL, 1);
    }
    // Enter in the edited cell's editor.
    static void EnterInList(CallOutGrid& grid)
    {
        // The message is built by hand and given straight to the grid. The editor's handle is read
        // before the call, because the handling of Enter may end the editor, the row and the grid.
        MSG msg = {grid.GetRow(1)->GetItem(1)->GetInPlaceWnd()->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
        // TRUE is expected in both uses, whether the owner closed the grid or removed its rows:
        // the key was taken either way and must not go on to the editor.
        EXPECT_TRUE(grid.OnEditKeyDown(grid.GetRow(1), &msg));
    }
    // Rows enough to scroll, then cell (1, 1) edited.
    static void EditInLongGrid(CallOutGrid& grid)
    {
        // Forty rows are added to those the grid was made with. They are added without a layout
        // each, and AdjustLayout then places them all at once.
        for (int i = 0; i < 40; i++) {
            CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
            pRow->GetItem(0)->SetValue(COleVariant((long)i), FALSE);
            grid.AddRow(pRow, FALSE);
        }
        // The layout comes before the edit, so the scroll made later by the case is what ends the
        // edit, not this preparation.
        grid.AdjustLayout();
        EditWith(grid, L"99");
    }
    // A cell of the kind in place of cell (1, 1).
    static void PlaceCell(CallOutGrid& grid, CZaraGridItem* pItem)
    {
        // The replacement must be a kept kind, as CreateItem would have made, for its release to
        // be noticed like that of the other cells.
        ASSERT_TRUE(grid.GetRow(1)->ReplaceItem(1, pItem, FALSE, TRUE));
        grid.AdjustLayout();
    }
    // The header's middle over a column.
    static CPoint HeaderPoint(CallOutGrid& grid, int nColumn)
    {
        // The x comes from row 0's cell and the y from the header, so row 0 must have laid-out
        // cells in that column. With grouped rows this does not hold, and the group-by cases take
        // the column's own rectangle instead.
        return CPoint(CellCenter(grid, 0, nColumn).x, grid.GetHeaderRect().CenterPoint().y);
    }
    // A column of the header dragged and dropped at the point.
    static void DragColumn(CallOutGrid& grid, int nColumn, CPoint ptDrop)
    {
        // The drag is started and ended by direct calls, with no mouse messages between them. The
        // button counts as held while the drag starts and as released before it ends, the order
        // real input would give.
        CRect rectItem;
        ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(nColumn, rectItem));
        grid_test_input::held.insert(VK_LBUTTON);
        ASSERT_TRUE(grid.StartColumnDrag(nColumn, rectItem, FALSE));
        grid_test_input::held.erase(VK_LBUTTON);
        grid.EndColumnDrag(ptDrop, TRUE);
    }
    // A virtual grid of 100 rows whose owner answers the data requests,
    // cell (1, 1) current or not, and no row built: the next row asked
    // for is requested.
    static void MakeVirtual(CallOutGrid& grid, CallOutOwner& owner, BOOL bCurrent)
    {
        // The owner's answer is set before the cell is made current, because making cell (1, 1)
        // current needs row 1, and a virtual grid asks the owner for a row it does not have.
        grid.EnableVirtualMode();
        grid.SetVirtualRowCount(100);
        owner.answers[WM_NOTIFY] = TRUE;
        if (bCurrent) {
            ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
        }
        // Making a cell current can build its row. Without this cleaning the row would come from
        // the cache, no request would be sent, and the handler that closes the grid would not run.
        grid.GetVirtualCache().CleanUp();
    }
    // The group-by box shown with the column grouping, and cell (1, 1)
    // current.
    static void GroupBy(CallOutGrid& grid, int nColumn)
    {
        // A negative column leaves the box shown but empty, for the case that drags the first
        // column into it. The cell is made current last, so the regrouping that follows has a
        // selection to drop, which is what sends the selection notice.
        grid.ShowGroupByBox(TRUE);
        if (nColumn >= 0) {
            ASSERT_NE(-1, grid.InsertGroupColumn(0, nColumn));
        }
        grid.AdjustLayout();
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
    }
    // The group-by box's first column dragged out of the box and dropped at
    // the point.
    static void DragGroupColumn(CallOutGrid& grid, CPoint ptDrop)
    {
        // GetGroupByBoxItemRect both names the column at a place in the box and fills in its
        // rectangle. The comparison makes sure the rectangle belongs to the column that is then
        // dragged; the TRUE given to StartColumnDrag, FALSE in DragColumn, goes with a drag that
        // begins in the box.
        CRect rectItem;
        ASSERT_EQ(grid.GetColumnsInfo().GetGroupColumn(0), grid.GetGroupByBoxItemRect(0, rectItem));
        grid_test_input::held.insert(VK_LBUTTON);
        ASSERT_TRUE(grid.StartColumnDrag(grid.GetColumnsInfo().GetGroupColumn(0), rectItem, TRUE));
        grid_test_input::held.erase(VK_LBUTTON);
        grid.EndColumnDrag(ptDrop, TRUE);
    }
    // The point is in client coordinates, and a case that needs the cursor converts it to screen.
    // The row must exist: in a virtual grid with a closing handler hooked, GetRow can close the
    // grid and return null, so the accessibility cases do not come through here.
    static CPoint CellCenter(CallOutGrid& grid, int nRow, int nColumn)
    {
        return grid.GetRow(nRow)->GetItem(nColumn)->GetRect().CenterPoint();
    }
    // Packed as a mouse message carries it, x in the low word and y in the high word.
    static LPARAM CellPoint(CallOutGrid& grid, int nRow, int nColumn)
    {
        const CPoint pt = CellCenter(grid, nRow, nColumn);
        return MAKELPARAM(pt.x, pt.y);
    }
    // The left button goes down on the row's own part left of its cells:
    // a drag from there selects cells.
    static void PressRowPart(CallOutGrid& grid)
    {
        // Two pixels right of the row's left edge is still on the row but before its first cell.
        // The button stays held on return, because the mouse move or the timer that the case sends
        // next has to find the drag still going on.
        const CRect rectRow = grid.GetRow(1)->GetRect();
        grid_test_input::held.insert(VK_LBUTTON);
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rectRow.left + 2, rectRow.CenterPoint().y));
    }

};

// Every entry point, with an owner that closes the grid in its handler:
// nothing freed is read (a pointer read from freed memory faults) or
// written, the grid's answer says it is gone, and the heap stays whole.
TEST_F(GridCallOutGuardOwnerTest, WhatTheOwnerFreedIsNeitherReadNorWritten)
{
    // The cases set the held keys and the cursor's place through grid_test_input. This object is
    // declared first, so it is still there when the store and the pasted data are destroyed.
    const grid_test_input::ScopedInput input;
    // The store of the state case, made by it: the last case.
    std::unique_ptr<StateStore> store;
    // Cell (0, 0) of the grid, written for a paste.
    CMemFile pasted;
    // Selects, gathers and writes one cell, in that order: the manager takes its data from the
    // selection of the moment. This is a prepare step, so the selection it makes reaches no
    // closing handler.
    const auto takeCell = [&pasted](CallOutGrid& grid) {
        grid.SetCurSel(CZaraGridCellID(0, 0), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
        CZaraGridSerializeManager* pManager = grid.GetSerializeManager();
        ASSERT_NE(nullptr, pManager);
        ASSERT_TRUE(pManager->PrepareDataFromSelection());
        // The two pasting cases share this file. Without emptying it, a shorter second write would
        // leave the end of the first one behind the new data.
        pasted.SetLength(0);
        ASSERT_TRUE(pManager->WriteToFile(pasted));
        pManager->Clear();
        // Writing leaves the position at the end, and PasteFromFile would then find nothing to
        // read.
        pasted.SeekToBegin();
    };
    const auto selectFirst = [](CallOutGrid& grid) {
        grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE);
    };
    // The second call extends the selection from row 1 to row 3, so rows 1, 2 and 3 are selected
    // when the case removes the selected rows.
    const auto selectRows = [](CallOutGrid& grid) {
        grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE);
        grid.SetCurSel(CZaraGridCellID(3, 1), GRID_SEL_EXTEND | GRID_SEL_KEYBOARD, FALSE);
    };
    // One row of the table is one way in: a state to start from, the notice to hook and the one
    // act that brings it. The prepare step may be null, and the last member can be left out
    // because closing the grid is the default.
    struct Case {
        // Shown with each failure of the case through SCOPED_TRACE, so a failed check names the
        // way in that caused it.
        const char* name;
        // The notice whose handler closes the grid.
        UINT message;
        // Readies the grid before the owner's handler is hooked.
        std::function<void(CallOutGrid&)> prepare;
        // The grid may be gone by the time the call inside returns. For this reason points and
        // handles are worked out before the call, and what is checked afterwards is the call's
        // answer and the values it filled in.
        std::function<void(CallOutGrid&)> run;
        // The owner removes the rows instead: the grid stands.
        bool bRemovesRows = false;
    } const cases[] = {
        {"a click on a cell whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED, nullptr,
         [](CallOutGrid& grid) { grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(grid, 2, 1)); }},
        {"a click on a cell whose range notice closes the grid", WM_NOTIFY, nullptr,
         [](CallOutGrid& grid) { grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(grid, 2, 1)); }},
        {"a click on a cell after another whose range notice closes the grid", WM_NOTIFY, selectFirst,
         [](CallOutGrid& grid) { grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(grid, 2, 1)); }},
        {"a right click on a cell whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED, nullptr,
         [](CallOutGrid& grid) { grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, CellPoint(grid, 2, 1)); }},
        {"the down key whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED, selectFirst,
         [](CallOutGrid& grid) { grid.SendMessage(WM_KEYDOWN, VK_DOWN, 0); }},
        {"the down key without a current row whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED,
         nullptr, [](CallOutGrid& grid) { grid.SendMessage(WM_KEYDOWN, VK_DOWN, 0); }},
        {"the right key whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED, selectFirst,
         [](CallOutGrid& grid) { grid.SendMessage(WM_KEYDOWN, VK_RIGHT, 0); }},
        {"the page down key without a current row whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED,
         nullptr, [](CallOutGrid& grid) { grid.SendMessage(WM_KEYDOWN, VK_NEXT, 0); }},
        {"the end key whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED, selectFirst,
         [](CallOutGrid& grid) { grid.SendMessage(WM_KEYDOWN, VK_END, 0); }},
        {"a release that ends a press without a drag whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED,
         [](CallOutGrid& grid) {
             // With cell dragging on, a press on a cell already selected may be the start of a
             // drag, so the change of selection has to wait for the release. The press is made
             // here, unhooked, and the notice under test comes from the release alone.
             grid.EnableCellDragDrop(TRUE);
             grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_MOUSE, FALSE);
             grid_test_input::held.insert(VK_LBUTTON);
             grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(grid, 1, 1));
         },
         [](CallOutGrid& grid) {
             // The key counts as up before the message says so, as with a real mouse. A grid that
             // asks for the button's state during WM_LBUTTONUP then gets the matching answer.
             grid_test_input::held.erase(VK_LBUTTON);
             grid.SendMessage(WM_LBUTTONUP, 0, CellPoint(grid, 1, 1));
         }},
        {"a press on a column's header whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED,
         [](CallOutGrid& grid) { grid.EnableHeader(TRUE, 8); },
         [](CallOutGrid& grid) {
             const CPoint pt(CellCenter(grid, 0, 1).x, grid.GetHeaderRect().CenterPoint().y);
             grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
         }},
        {"a press on a row's header whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED,
         [](CallOutGrid& grid) {
             // Turning on the row header changes where the cells lie, so the layout is renewed
             // before the point is taken: half the header's width across, and level with the
             // middle of row 2.
             grid.EnableRowHeader(TRUE);
             grid.AdjustLayout();
         },
         [](CallOutGrid& grid) {
             const CPoint pt(grid.GetRowHeaderWidth() / 2, CellCenter(grid, 2, 1).y);
             grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
         }},
        {"a drag that selects cells whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED, PressRowPart,
         [](CallOutGrid& grid) { grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, CellPoint(grid, 3, 1)); }},
        {"the selection timer of a drag whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED,
         [](CallOutGrid& grid) {
             PressRowPart(grid);
             CPoint pt = CellCenter(grid, 3, 1);
             grid.ClientToScreen(&pt);
             // WM_TIMER carries no point, so the grid has to look up the cursor itself, and that
             // is in screen coordinates. It stands over row 3 while the press was on row 1, so the
             // drag has cells to select.
             grid_test_input::cursor = pt;
         },
         [](CallOutGrid& grid) { grid.SendMessage(WM_TIMER, 2, 0); }},
        {"the tab key whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED, selectFirst,
         [](CallOutGrid& grid) { grid.SendMessage(WM_KEYDOWN, VK_TAB, 0); }},
        {"a search whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED, nullptr,
         [](CallOutGrid& grid) { grid.FindText(L"32", FR_DOWN, CZaraGridCtrl::FindInText); }},
        {"a search from the find box whose result notice closes the grid", ZARA_GRID_FIND_RESULT,
         [](CallOutGrid& grid) {
             ASSERT_TRUE(grid.OpenFindDialog());
             CZaraGridFindDlg* pDlg = grid.GetFindDialog();
             ASSERT_NE(nullptr, pDlg);
             // The dialog's own record is filled as its Find Next button would leave it, downwards
             // and with the text to look for, so no button needs pressing.
             pDlg->m_fr.Flags = FR_DOWN | FR_FINDNEXT;
             wcscpy_s(pDlg->m_fr.lpstrFindWhat, pDlg->m_fr.wFindWhatLen, L"32");
         },
         [](CallOutGrid& grid) {
             // A common find dialog tells its owner of a search with this registered message and a
             // pointer to its FINDREPLACE. Here the message is sent by hand, with the dialog's own
             // record as the pointer.
             grid.SendMessage(::RegisterWindowMessageW(FINDMSGSTRINGW), 0, (LPARAM)&grid.GetFindDialog()->m_fr);
         }},
        {"a click on a check cell whose changed notice closes the grid", ZARA_GRID_ITEM_CHANGED,
         [](CallOutGrid& grid) {
             // The cell is already current when the click comes, so the click acts on the check
             // itself and is not spent on moving the selection.
             grid.SetCurSel(CZaraGridCellID(1, kCheckColumn), GRID_SEL_SINGLE | GRID_SEL_MOUSE, FALSE);
         },
         [](CallOutGrid& grid) {
             grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(grid, 1, kCheckColumn));
         }},
        {"the edit key whose begin-edit notice closes the grid", ZARA_GRID_ITEM_BEGININPLACEEDIT, selectFirst,
         [](CallOutGrid& grid) { grid.SendMessage(WM_KEYDOWN, VK_F2, 0); }},
        {"a typed character whose begin-edit notice closes the grid", ZARA_GRID_ITEM_BEGININPLACEEDIT, selectFirst,
         [](CallOutGrid& grid) { grid.SendMessage(WM_CHAR, L'7', 0); }},
        {"a double click on the current cell whose begin-edit notice closes the grid",
         ZARA_GRID_ITEM_BEGININPLACEEDIT, selectFirst,
         [](CallOutGrid& grid) { grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, CellPoint(grid, 1, 1)); }},
        {"a click on the current cell whose begin-edit notice closes the grid", ZARA_GRID_ITEM_BEGININPLACEEDIT,
         [](CallOutGrid& grid) {
             // The press is made before the handler is hooked, so the begin-edit notice that
             // closes the grid has to come from the release.
             grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_MOUSE, FALSE);
             grid_test_input::held.insert(VK_LBUTTON);
             grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(grid, 1, 1));
         },
         [](CallOutGrid& grid) {
             grid_test_input::held.erase(VK_LBUTTON);
             grid.SendMessage(WM_LBUTTONUP, 0, CellPoint(grid, 1, 1));
         }},
        {"a click on a column's header whose column click notice closes the grid", ZARA_GRID_COLUMN_CLICK, nullptr,
         [](CallOutGrid& grid) {
             // The point is worked out once, before the press, since the rows may be gone
             // afterwards.
             const CPoint pt(CellCenter(grid, 0, 1).x, grid.GetHeaderRect().CenterPoint().y);
             grid_test_input::held.insert(VK_LBUTTON);
             grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
             grid_test_input::held.erase(VK_LBUTTON);
             // Either half of the click could bring the notice. If the press has already closed
             // the grid, there is no window left to send the release to.
             if (::IsWindow(grid.GetSafeHwnd()))
                 grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
         }},
        {"a column's button whose notice closes the grid", ZARA_GRID_COLUMN_BTN_CLICK, nullptr,
         [](CallOutGrid& grid) { grid.OnColumnButtonClick(1); }},
        {"a selection set by the program whose notice closes the grid answers that nothing stands",
         ZARA_GRID_SEL_CHANGED, nullptr,
         [](CallOutGrid& grid) {
             // The same call answers TRUE where the grid stands, as the helpers assert. Here the
             // selection was made, but the grid closed during its notice, so the answer has to be
             // FALSE.
             EXPECT_FALSE(grid.SetCurSel(CZaraGridCellID(3, 2), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, TRUE));
         }},
        {"an edit's commit whose changed notice closes the grid", ZARA_GRID_ITEM_CHANGED,
         [](CallOutGrid& grid) { EditWith(grid, L"99"); },
         [](CallOutGrid& grid) { EXPECT_FALSE(grid.EndEditItem(TRUE)); }},
        {"an edit's commit whose changed notice removes the rows", ZARA_GRID_ITEM_CHANGED,
         [](CallOutGrid& grid) { EditWith(grid, L"99"); },
         [](CallOutGrid& grid) { grid.EndEditItem(TRUE); }, true},
        {"the enter key committing an edit whose changed notice closes the grid", ZARA_GRID_ITEM_CHANGED,
         [](CallOutGrid& grid) { EditWith(grid, L"99"); },
         [](CallOutGrid& grid) {
             // The handle has to be read while the editor is still open. Unlike the list cases,
             // the new value here is the text "99" typed into the editor.
             MSG msg = {grid.GetRow(1)->GetItem(1)->GetInPlaceWnd()->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
             EXPECT_TRUE(grid.OnEditKeyDown(grid.GetRow(1), &msg));
         }},
        {"a click elsewhere committing an edit whose changed notice closes the grid", ZARA_GRID_ITEM_CHANGED,
         [](CallOutGrid& grid) { EditWith(grid, L"99"); },
         [](CallOutGrid& grid) { grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(grid, 3, 0)); }},
        {"a colour cell's commit whose changed notice closes the grid", ZARA_GRID_ITEM_CHANGED,
         [](CallOutGrid& grid) {
             // The cell starts with another colour than the text typed next, so the commit changes
             // the value and the changed notice is sent.
             PlaceCell(grid, new KeptColorItem(RGB(1, 2, 3)));
             EditWith(grid, L"102030");
         },
         [](CallOutGrid& grid) { EXPECT_FALSE(grid.EndEditItem(TRUE)); }},
        {"a date cell's commit whose changed notice closes the grid", ZARA_GRID_ITEM_CHANGED,
         [](CallOutGrid& grid) {
             PlaceCell(grid, new KeptDateTimeItem(COleDateTime(2024, 3, 1, 10, 0, 0)));
             EditWith(grid, nullptr);
             // DYNAMIC_DOWNCAST gives null when the editor is of another class, so the check below
             // also proves that the cell opened a date control.
             auto* pCtrl = DYNAMIC_DOWNCAST(CZaraDateTimeCtrl, grid.GetRow(1)->GetItem(1)->GetInPlaceWnd());
             ASSERT_NE(nullptr, pCtrl);
             // The date goes from 1 March 2024 to 2 April 2025 with the hour unchanged. An equal
             // date would be no change and would bring no notice.
             pCtrl->SetDate(COleDateTime(2025, 4, 2, 10, 0, 0));
         },
         [](CallOutGrid& grid) { EXPECT_FALSE(grid.EndEditItem(TRUE)); }},
        {"a colour chosen in a colour cell's popup whose changed notice closes the grid", ZARA_GRID_ITEM_CHANGED,
         [](CallOutGrid& grid) {
             PlaceCell(grid, new KeptColorItem(RGB(1, 2, 3)));
             // The cell is current but not being edited, so the chosen colour goes to the cell
             // itself. The case after this one does the same with an editor open, which is a
             // different way through OnColorSelected.
             grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE);
         },
         [](CallOutGrid& grid) { grid.OnColorSelected(RGB(9, 9, 9)); }},
        {"a colour chosen into an open colour editor whose changed notice closes the grid", ZARA_GRID_ITEM_CHANGED,
         [](CallOutGrid& grid) {
             PlaceCell(grid, new KeptColorItem(RGB(1, 2, 3)));
             EditWith(grid, nullptr);
         },
         [](CallOutGrid& grid) { grid.OnColorSelected(RGB(9, 9, 9)); }},
        {"a colour chosen in a colour cell's popup whose changed notice removes the rows", ZARA_GRID_ITEM_CHANGED,
         [](CallOutGrid& grid) {
             PlaceCell(grid, new KeptColorItem(RGB(1, 2, 3)));
             EditWith(grid, nullptr);
         },
         [](CallOutGrid& grid) { grid.OnColorSelected(RGB(9, 9, 9)); }, true},
        {"a space on a read-only list cell whose changed notice closes the grid", ZARA_GRID_ITEM_CHANGED,
         [](CallOutGrid& grid) {
             // The value is the first of two options, which gives the space another one to change
             // to. The cell is made read-only after it is filled, and is still put in edit before
             // the key.
             CZaraGridItem* pItem = grid.GetRow(1)->GetItem(1);
             pItem->EmptyValue(FALSE);
             pItem->SetValue(COleVariant(L"one"), FALSE);
             pItem->AddOption(L"one");
             pItem->AddOption(L"two");
             pItem->SetReadOnly(TRUE);
             EditWith(grid, nullptr);
         },
         [](CallOutGrid& grid) { grid.GetRow(1)->OnTypeChar(VK_SPACE); }},
        {"a value set into an open editor whose begin-edit notice closes the grid", ZARA_GRID_ITEM_BEGININPLACEEDIT,
         [](CallOutGrid& grid) { EditWith(grid, nullptr); },
         [](CallOutGrid& grid) { EXPECT_FALSE(grid.GetRow(1)->GetItem(1)->SetValue(COleVariant(77L), FALSE)); }},
        {"a click outside the editor, taken before it is sent, committing an edit whose changed notice closes the grid",
         ZARA_GRID_ITEM_CHANGED,
         [](CallOutGrid& grid) {
             EditWith(grid, L"99");
             CPoint pt = CellCenter(grid, 3, 0);
             grid.ClientToScreen(&pt);
             // The cursor is put at the very place the message names. The click then lies outside
             // the editor whether the grid goes by the message or by the cursor.
             grid_test_input::cursor = pt;
         },
         [](CallOutGrid& grid) {
             // The message is handed to the filter as a message loop would do it. TRUE means it
             // was dealt with and must not be dispatched, which matters here because its target
             // window no longer exists.
             MSG msg = {grid.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(grid, 3, 0)};
             EXPECT_TRUE(grid.PreTranslateMessage(&msg));
         }},
        {"a date editor losing the focus whose changed notice closes the grid", ZARA_GRID_ITEM_CHANGED,
         [](CallOutGrid& grid) {
             PlaceCell(grid, new KeptDateTimeItem(COleDateTime(2024, 3, 1, 10, 0, 0)));
             EditWith(grid, nullptr);
             auto* pCtrl = DYNAMIC_DOWNCAST(CZaraDateTimeCtrl, grid.GetRow(1)->GetItem(1)->GetInPlaceWnd());
             ASSERT_NE(nullptr, pCtrl);
             pCtrl->SetDate(COleDateTime(2025, 4, 2, 10, 0, 0));
             // The editor can lose the focus only if it has it, so it is given the focus before
             // the handler is hooked.
             pCtrl->SetFocus();
         },
         [](CallOutGrid&) {
             // To a window outside the grid's family.
             CWnd other;
             // A visible top-level popup with no parent, so the focus leaves the grid and all of
             // its children. Focus moving to one of the grid's own windows would not be the same
             // case.
             ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"other", WS_POPUP | WS_VISIBLE, 500, 10, 50, 50,
                                        nullptr, nullptr));
             // SetFocus sends WM_KILLFOCUS to the date editor before it returns. The commit, the
             // notice and the closing of the grid therefore all happen inside this call.
             other.SetFocus();
             other.DestroyWindow();
         }},
        {"a scroll committing an edit whose changed notice closes the grid", ZARA_GRID_ITEM_CHANGED,
         [](CallOutGrid& grid) { EditWith(grid, L"99"); },
         [](CallOutGrid& grid) { grid.ScrollVertTo(grid.GetRowHeight()); }},
        {"a drag of cells whose begin-drag notice closes the grid and takes the drag over", ZARA_GRID_BEGINDRAG,
         [this](CallOutGrid& grid) {
             // A nonzero answer tells the grid that the owner does the drag itself. The grid gets
             // that answer after it was closed, and has to leave without tidying up the drag in
             // its own members.
             owner.answers[ZARA_GRID_BEGINDRAG] = 1;
             grid.EnableCellDragDrop(TRUE);
             grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_MOUSE, FALSE);
             grid_test_input::held.insert(VK_LBUTTON);
             grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(grid, 1, 1));
         },
         [](CallOutGrid& grid) { grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, CellPoint(grid, 3, 1)); }},
        {"a drag of cells whose begin-drag notice closes the grid", ZARA_GRID_BEGINDRAG,
         [](CallOutGrid& grid) {
             // The same drag without the owner's answer: the grid would now go on to run the drag
             // itself, so it has to notice first that it is gone.
             grid.EnableCellDragDrop(TRUE);
             grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_MOUSE, FALSE);
             grid_test_input::held.insert(VK_LBUTTON);
             grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(grid, 1, 1));
         },
         [](CallOutGrid& grid) { grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, CellPoint(grid, 3, 1)); }},
        {"a wheel turn committing an edit whose changed notice closes the grid", ZARA_GRID_ITEM_CHANGED,
         EditInLongGrid, [](CallOutGrid& grid) { grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0); }},
        {"editing another row after an edit whose changed notice removes the rows", ZARA_GRID_ITEM_CHANGED,
         [](CallOutGrid& grid) { EditWith(grid, L"99"); },
         [](CallOutGrid& grid) { EXPECT_FALSE(grid.EditItem(grid.GetRow(3))); }, true},
        {"pasting over a cell whose changed notice closes the grid", ZARA_GRID_ITEM_CHANGED, takeCell,
         [&pasted](CallOutGrid& grid) { EXPECT_FALSE(grid.PasteFromFile(pasted, 2, 1, TRUE)); }},
        {"pasting over a cell whose changed notice removes the rows", ZARA_GRID_ITEM_CHANGED, takeCell,
         [&pasted](CallOutGrid& grid) { grid.PasteFromFile(pasted, 2, 1, TRUE); }, true},
        {"a column dragged off the header whose header notice closes the grid", ZARA_GRID_HEADER_CHANGED, selectFirst,
         [](CallOutGrid& grid) { DragColumn(grid, 0, CellCenter(grid, 3, 1)); }},
        {"a column dragged off the header whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED, selectFirst,
         [](CallOutGrid& grid) { DragColumn(grid, 0, CellCenter(grid, 3, 1)); }},
        {"a column moved along the header whose header notice closes the grid", ZARA_GRID_HEADER_CHANGED, selectFirst,
         [](CallOutGrid& grid) { DragColumn(grid, 0, HeaderPoint(grid, 2) + CSize(10, 0)); }},
        {"a click on a column's header that sorts whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED,
         [](CallOutGrid& grid) {
             // The cell is made current after the header and the layout are set, so sorting on the
             // click has a selection to act on.
             grid.EnableHeader(TRUE, 4);
             grid.AdjustLayout();
             grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE);
         },
         [](CallOutGrid& grid) {
             const CPoint pt = HeaderPoint(grid, 1);
             grid_test_input::held.insert(VK_LBUTTON);
             grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
             grid_test_input::held.erase(VK_LBUTTON);
             // As the notice may come on the press already, the release is sent only to a window
             // that still exists.
             if (::IsWindow(grid.GetSafeHwnd()))
                 grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
         }},
        {"a column dropped into the group-by box whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED,
         [](CallOutGrid& grid) { GroupBy(grid, -1); },
         [](CallOutGrid& grid) { DragColumn(grid, 0, CPoint(20, grid.GetGroupByBoxHeight() / 2)); }},
        {"a column dragged out of the group-by box onto the header whose selection notice closes the grid",
         ZARA_GRID_SEL_CHANGED, [](CallOutGrid& grid) { GroupBy(grid, 0); },
         [](CallOutGrid& grid) {
             // The rows below are groups: the header's place is the column's.
             CRect rectColumn;
             ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(2, rectColumn));
             // Ten pixels right of the middle puts the drop on the right half of the column: with
             // a column from 100 to 180 the middle is 140 and the drop falls at 150. A drop on the
             // exact middle would leave the side to rounding.
             DragGroupColumn(grid, rectColumn.CenterPoint() + CSize(10, 0));
         }},
        {"a column dragged out of the group-by box off every target whose selection notice closes the grid",
         ZARA_GRID_SEL_CHANGED, [](CallOutGrid& grid) { GroupBy(grid, 0); },
         [](CallOutGrid& grid) { DragGroupColumn(grid, CellCenter(grid, 3, 1)); }},
        {"a drag's scroll at the rows' bottom edge committing an edit whose changed notice closes the grid",
         ZARA_GRID_ITEM_CHANGED, EditInLongGrid,
         [](CallOutGrid& grid) {
             // The bottom of a CRect lies just outside it, so two pixels up is inside the rows and
             // close enough to the edge to scroll. The long grid has rows below to scroll to, and
             // that scroll commits the open edit.
             const CRect rectRows = grid.GetRowsRect();
             // With the grid closed on the way, no drop can be offered, whatever the drag would
             // have allowed.
             EXPECT_EQ(DROPEFFECT_NONE, grid.OnDragScroll(0, CPoint(rectRows.CenterPoint().x, rectRows.bottom - 2)));
         }},
        {"a virtual row made whose cell-data notice closes the grid", WM_NOTIFY,
         [this](CallOutGrid& grid) {
             grid.EnableVirtualMode();
             grid.SetVirtualRowCount(100);
             // The owner answers that it supplied the row's data and yet has closed the grid.
             // GetRow must return null here and not the row it was filling.
             owner.answers[WM_NOTIFY] = TRUE;
         },
         [](CallOutGrid& grid) { EXPECT_EQ(nullptr, grid.GetRow(40)); }},
        {"painting a virtual grid whose cell-data notice closes the grid", WM_NOTIFY,
         [this](CallOutGrid& grid) { MakeVirtual(grid, owner, FALSE); },
         PaintClient},
        {"the down key in a virtual grid whose cell-data notice closes the grid", WM_NOTIFY,
         [this](CallOutGrid& grid) { MakeVirtual(grid, owner, TRUE); },
         [](CallOutGrid& grid) { grid.SendMessage(WM_KEYDOWN, VK_DOWN, 0); }},
        {"a virtual grid's row count set whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED,
         [this](CallOutGrid& grid) { MakeVirtual(grid, owner, TRUE); },
         [](CallOutGrid& grid) { grid.SetVirtualRowCount(50); }},
        {"merging cells of a virtual grid whose cell-data notice closes the grid", WM_NOTIFY,
         [this](CallOutGrid& grid) { MakeVirtual(grid, owner, FALSE); },
         [](CallOutGrid& grid) { EXPECT_FALSE(grid.MergeRange(CZaraGridRange(0, 60, 1, 62), FALSE)); }},
        {"unmerging cells of a virtual grid whose cell-data notice closes the grid", WM_NOTIFY,
         [this](CallOutGrid& grid) {
             // The merge and the emptied place in the cache are made while no handler is hooked,
             // since merging builds both rows by asking the owner.
             MakeVirtual(grid, owner, FALSE);
             // Rows 60 and 61 merged, then row 60 dropped from the cache.
             ASSERT_TRUE(grid.MergeRange(CZaraGridRange(0, 60, 1, 61), FALSE));
             // Putting null in the row's place is how a single row is dropped; CleanUp would take
             // row 61 too. Unmerging from row 61 then has to ask the owner for row 60 again, and
             // that request closes the grid.
             ASSERT_TRUE(grid.GetVirtualCache().AddCachedRow(60, nullptr));
             ASSERT_EQ(nullptr, grid.GetVirtualCache().FindCachedRow(60));
             ASSERT_NE(nullptr, grid.GetVirtualCache().FindCachedRow(61));
             // Row 61 is still cached, so this reads the merge as it was kept and builds nothing
             // new.
             ASSERT_TRUE(grid.GetRow(61)->GetItem(0)->IsMerged());
         },
         [](CallOutGrid& grid) { EXPECT_FALSE(grid.UnmergeCell(61, 0, TRUE)); }},
        {"a screen reader's hit test on a virtual grid whose cell-data notice closes the grid", WM_NOTIFY,
         [this](CallOutGrid& grid) { MakeVirtual(grid, owner, FALSE); },
         [](CallOutGrid& grid) {
             // The point comes from the rectangle of the rows, as asking a cell for its place
             // would build the row too early. accHitTest takes screen coordinates, hence the
             // conversion.
             CPoint pt = grid.GetRowsRect().CenterPoint();
             grid.ClientToScreen(&pt);
             VARIANT child;
             ::VariantInit(&child);
             // S_FALSE is the answer for no child found. The child must also stay empty, so a
             // caller that looks at it without checking the result does not take it for a row.
             EXPECT_EQ(S_FALSE, grid.accHitTest(pt.x, pt.y, &child));
             EXPECT_EQ(VT_EMPTY, child.vt);
         }},
        {"a screen reader asking a virtual row's role whose cell-data notice closes the grid", WM_NOTIFY,
         [this](CallOutGrid& grid) { MakeVirtual(grid, owner, FALSE); },
         [](CallOutGrid& grid) {
             VARIANT role;
             ::VariantInit(&role);
             // The role asked for is that of a row not yet built, so finding it needs the owner's
             // data. With the grid gone there is no role to give and the variant stays as it was
             // initialized.
             EXPECT_EQ(S_FALSE, grid.get_accRole(AccChild(3), &role));
             EXPECT_EQ(VT_EMPTY, role.vt);
         }},
        {"a screen reader asking a virtual row's state whose cell-data notice closes the grid", WM_NOTIFY,
         [this](CallOutGrid& grid) { MakeVirtual(grid, owner, FALSE); },
         [](CallOutGrid& grid) {
             VARIANT state;
             ::VariantInit(&state);
             EXPECT_EQ(S_FALSE, grid.get_accState(AccChild(3), &state));
         }},
        {"a screen reader asking a virtual row's place whose cell-data notice closes the grid", WM_NOTIFY,
         [this](CallOutGrid& grid) { MakeVirtual(grid, owner, FALSE); },
         [](CallOutGrid& grid) {
             // All four start at -1, so a width of 0 afterwards shows that accLocation wrote it
             // and did not just leave the variable alone.
             long x = -1, y = -1, cx = -1, cy = -1;
             EXPECT_EQ(S_FALSE, grid.accLocation(&x, &y, &cx, &cy, AccChild(3)));
             EXPECT_EQ(0, cx);
         }},
        {"removing the current row whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED, selectFirst,
         [](CallOutGrid& grid) { EXPECT_FALSE(grid.RemoveRow(grid.GetRow(1))); }},
        {"removing every row whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED, selectFirst,
         [](CallOutGrid& grid) { grid.RemoveAll(); }},
        {"a grid turned virtual whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED, selectFirst,
         [](CallOutGrid& grid) { grid.EnableVirtualMode(); }},
        {"the edit key whose begin-edit notice removes the rows", ZARA_GRID_ITEM_BEGININPLACEEDIT, selectFirst,
         [](CallOutGrid& grid) { grid.SendMessage(WM_KEYDOWN, VK_F2, 0); }, true},
        {"a click on the current cell whose begin-edit notice removes the rows", ZARA_GRID_ITEM_BEGININPLACEEDIT,
         [](CallOutGrid& grid) {
             grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_MOUSE, FALSE);
             grid_test_input::held.insert(VK_LBUTTON);
             grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(grid, 1, 1));
         },
         [](CallOutGrid& grid) {
             grid_test_input::held.erase(VK_LBUTTON);
             grid.SendMessage(WM_LBUTTONUP, 0, CellPoint(grid, 1, 1));
         }, true},
        {"the enter key taking a dropped list's choice whose changed notice closes the grid", ZARA_GRID_ITEM_CHANGED,
         DropList, EnterInList},
        {"the enter key taking a dropped list's choice whose changed notice removes the rows",
         ZARA_GRID_ITEM_CHANGED, DropList, EnterInList, true},
        {"removing the selected rows whose selection notice closes the grid", ZARA_GRID_SEL_CHANGED, selectRows,
         [](CallOutGrid& grid) { grid.RemoveSelectedRows(TRUE); }},
        {"removing the selected rows whose selection notice removes the rows", ZARA_GRID_SEL_CHANGED, selectRows,
         [](CallOutGrid& grid) { grid.RemoveSelectedRows(TRUE); }, true},
        {"a click on a cell after another whose range notice removes the rows", WM_NOTIFY, selectFirst,
         [](CallOutGrid& grid) { grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(grid, 2, 1)); }, true},
        {"restoring the columns' state whose header notice closes the grid", ZARA_GRID_HEADER_CHANGED,
         [&store](CallOutGrid& grid) {
             // The store is created in this case and not at the top because it brings an
             // application object, which the cases before it run without. It is held outside the
             // loop, so it outlives this case's grid.
             store = std::make_unique<StateStore>();
             // Saved while nothing is hooked, so that LoadState, called with the same arguments,
             // finds a state to restore and reaches the header notice.
             ASSERT_TRUE(grid.SaveState(nullptr, 1024));
         },
         [](CallOutGrid& grid) { EXPECT_FALSE(grid.LoadState(nullptr, 1024)); }},
    };
    // Each case has a new grid of its own, so nothing that one owner destroyed can reach the next
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the grid is made and scoped to one round, so it ends after the checks
        // and the message pump at the bottom of the loop.
        KeptRelease release;
        CallOutGrid* pGrid = MakeGrid(1023, 5, kCheckColumn);
        ASSERT_NE(nullptr, pGrid);
        // Kept aside now because the grid cannot be asked for it once the owner has closed it.
        const HWND hGrid = pGrid->GetSafeHwnd();
        if (c.prepare)
            c.prepare(*pGrid);
        // An ASSERT that fails in a prepare step leaves only that step, so the failure is looked
        // for here. No handler is hooked yet, and the grid is closed directly before the test
        // gives up.
        if (::testing::Test::HasFatalFailure()) {
            ::DestroyWindow(hGrid);
            return;
        }
        // Hooked only after the preparation, because selecting and editing there can send the very
        // notices the case waits for, and the grid would close before the act under test.
        if (c.bRemovesRows)
            RemoveRowsOn(c.message, *pGrid);
        else
            CloseOn(c.message, *pGrid);
        c.run(*pGrid);
        // The flag says whether the grid is expected to be gone: true when the owner closes it,
        // false when the owner only removed the rows.
        ExpectCaseEnd(hGrid, !c.bRemovesRows);
        // A find box closes from the queue once its grid is gone.
        test_pump::Pump();
    }
}

// An owner that removes or inserts another row when it hears that the
// selection was dropped for a removal: the row asked for goes, and only it;
// the rest stay listed in their order (compared by the rows' addresses, so
// a freed row still listed is seen without reading it).
TEST_F(GridCallOutGuardOwnerTest, RowsTheOwnerChangesWhileARemovalDropsTheSelectionLeaveTheRightRowsListed)
{
    // "new" stands for the row the owner inserts.
    const int kNew = -1;
    // Each case pairs a removal with something the owner does in the middle of it, and the list of
    // rows that must be left.
    struct Case {
        const char* name;
        // Readies the selection before the owner's handler is hooked.
        std::function<void(CallOutGrid&)> prepare;
        // What the owner does to the grid once, on the selection notice.
        std::function<void(CallOutGrid&)> ownerDoes;
        std::function<void(CallOutGrid&)> run;
        // The rows left, by the number they were made with, in list order.
        std::vector<int> left;
    };
    // The row number is captured by value, since the returned function runs long after this one
    // has ended.
    const auto current = [](int nRow) {
        return [nRow](CallOutGrid& grid) {
            ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(nRow, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
        };
    };
    const auto rowsOneToThree = [](CallOutGrid& grid) {
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(3, 1), GRID_SEL_EXTEND | GRID_SEL_KEYBOARD, FALSE));
    };
    // The index is looked up when the notice arrives, not when the table is built. At that moment
    // the rows to be removed are still listed, so removes(3) finds the row made as number 3.
    const auto removes = [](int nRow) {
        return [nRow](CallOutGrid& grid) { grid.RemoveRow(grid.ShownRows()[(size_t)nRow], FALSE); };
    };
    // A row put in front moves every other row up by one place, so a position remembered from
    // before the notice would point one row too early.
    const auto insertsFirst = [](CallOutGrid& grid) {
        grid.InsertRowBefore(0, grid.CreateRow(grid.GetColumnCount()), FALSE);
    };
    // The row is asked for by address, before the notice. With row 2 current and row 0 removed by
    // the owner, the list is 1, 2, 3, 4 and row 2 stands at place 1. Going by the old place 2
    // would remove row 3 and leave 1, 2, 4 in place of 1, 3, 4.
    const auto removeCurrent = [](CallOutGrid& grid) { EXPECT_TRUE(grid.RemoveRow(grid.GetCurSelRow(), FALSE)); };
    const auto removeSelected = [](CallOutGrid& grid) { grid.RemoveSelectedRows(FALSE); };
    // In the third case the list is 0, 1, 2, 4 once the owner has removed row 3, so the old place
    // 4 of the last row lies past the end. In the last case the owner takes row 4 and the removal
    // takes 1 to 3, which leaves row 0 alone.
    const Case cases[] = {
        {"the current row removed, the owner removing a row before it", current(2), removes(0), removeCurrent,
         {1, 3, 4}},
        {"the current row removed, the owner inserting a row first", current(2), insertsFirst, removeCurrent,
         {kNew, 0, 1, 3, 4}},
        {"the last row removed, the owner removing the row before it", current(4), removes(3), removeCurrent,
         {0, 1, 2}},
        {"the selected rows removed, the owner removing a row before them", rowsOneToThree, removes(0),
         removeSelected, {4}},
        {"the selected rows removed, the owner inserting a row first", rowsOneToThree, insertsFirst, removeSelected,
         {kNew, 0, 4}},
        {"the selected rows removed, the owner removing the row after them", rowsOneToThree, removes(4),
         removeSelected, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptRelease release;
        CallOutGrid* pGrid = MakeGrid(1023, 5, kCheckColumn);
        ASSERT_NE(nullptr, pGrid);
        const HWND hGrid = pGrid->GetSafeHwnd();
        // A row's place in this copy is the number it was made with. It is taken before anything
        // is selected or removed, and serves later for comparing addresses.
        const std::vector<CZaraGridRow*> made = pGrid->ShownRows();
        c.prepare(*pGrid);
        if (::testing::Test::HasFatalFailure()) {
            ::DestroyWindow(hGrid);
            return;
        }
        // The owner's own removal can send the selection notice again. The flag is set before the
        // owner acts, so that nested notice finds it set and the change is made once.
        bool bDone = false;
        owner.on[ZARA_GRID_SEL_CHANGED] = [&bDone, &c, pGrid] {
            if (!bDone) {
                bDone = true;
                c.ownerDoes(*pGrid);
            }
        };
        c.run(*pGrid);
        // Without the notice, the owner changed nothing during the removal, and a correct list
        // would say nothing about this case.
        EXPECT_TRUE(bDone);
        std::vector<int> left;
        for (CZaraGridRow* pRow : pGrid->ShownRows()) {
            const auto it = std::find(made.begin(), made.end(), pRow);
            // A row not among those made first can only be the inserted one; its mark of -1 cannot
            // be mistaken for a place in the list.
            left.push_back(it != made.end() ? (int)(it - made.begin()) : kNew);
        }
        EXPECT_EQ(c.left, left);
        // This owner removes or inserts rows but does not close the grid, so the grid is expected
        // to be still there.
        ExpectCaseEnd(hGrid, false);
    }
}

}  // namespace

}  // namespace grid_call_out_guard_owner_test_unit
