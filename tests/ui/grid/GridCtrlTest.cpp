/*
 * Checks the report grid on a real window: its columns, rows, layout passes, scrolling, fonts,
 * check boxes and start-up. Tests on the status fixture share one eight-column grid, made before
 * each test and destroyed after it. Rows mostly come through a helper that appends without layout
 * and then sends the layout message, so row numbers and rectangles can be read as soon as it
 * returns. Tests that append, insert or remove rows on their own must run a layout pass first,
 * because numbers and places are stale until then. The closing tests use grids of their own,
 * subclassed, recording or without a window.
 */
#include "GridTestHost.h"
#include "GridTestStrings.h"

#include "CZaraReportCtrl.h"
#include "ZaraControlMessages.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The order matters: AddStatusRow fills the cells by index, texts in 0 to 2, numbers in 3 to 6 and
// the status in 7. The count of eight is also written out as a literal in the tests, so a new
// caption means changing those too.
const wchar_t* const kStatusColumns[] = {L"NSF Name",        L"Source Folder", L"Target Folder",
                                         L"Item Count",      L"Processed Items", L"Filtered Items",
                                         L"Failed Items",    L"Status"};

// The grid is a plain member, so its window is made and destroyed explicitly around each test
// while the object itself lives on until the fixture goes.
class StatusGridFixture : public GridHostFixture {
protected:
    void SetUp() override
    {
        // The base runs first because the grid is created as a child of its host.
        GridHostFixture::SetUp();
        // Each column goes in at the index equal to the current count, which appends it. They are
        // added before the window exists, so creation already finds all eight.
        for (int i = 0; i < 8; i++)
            ASSERT_EQ(i, grid.InsertColumn(i, kStatusColumns[i], 80));
        // Eight columns of 80 pixels make 640, wider than the 600 of the window, and a height of
        // 200 leaves later rows below the view.
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 200), &host, 1010));
    }
    void TearDown() override
    {
        // The child goes before its host. One test has destroyed the window already, so this call
        // must also cope with a grid that has none.
        grid.DestroyWindow();
        GridHostFixture::TearDown();
    }

    // One row the way the merge writes one: created, filled, appended
    // without layout, then the layout message.
    CZaraGridRow* AddStatusRow(const CString& strPath, long nCount, const wchar_t* pszStatus)
    {
        // The row belongs to the caller until AddRow hands it to the grid; the pointer returned at
        // the end is then only borrowed.
        CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
        pRow->GetItem(0)->SetValue(COleVariant(strPath), TRUE);
        pRow->GetItem(1)->SetValue(COleVariant(L"($Inbox)"), TRUE);
        pRow->GetItem(2)->SetValue(COleVariant(L""), TRUE);
        // Both branches are long, so the variant is a VT_I4. With a count of 5, cells 3 to 6 hold
        // 5, 0, 0 and 0.
        for (int c = 3; c <= 6; c++)
            pRow->GetItem(c)->SetValue(COleVariant(c == 3 ? nCount : 0L), TRUE);
        pRow->GetItem(7)->SetValue(COleVariant(pszStatus), TRUE);
        grid.AddRow(pRow, FALSE);
        // Sent, not posted: the handler has finished when this returns, so callers can read the
        // row's number and rectangle at once.
        grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);
        return pRow;
    }

    CZaraReportCtrl grid;
};

TEST_F(StatusGridFixture, IsARealWindowOfTheGridClass)
{
    ASSERT_NE(nullptr, grid.GetSafeHwnd());
    wchar_t szClass[128] = {};
    ::GetClassNameW(grid.GetSafeHwnd(), szClass, 128);
    // Only the first 13 characters, the prefix with its colon, are compared; the rest of the class
    // name is left open.
    EXPECT_EQ(0, wcsncmp(szClass, L"DAROGridCtrl:", 13)) << szClass;
    // The permanent map never makes a temporary wrapper, so a match proves that this very object
    // is attached to the window.
    EXPECT_EQ(&grid, CWnd::FromHandlePermanent(grid.GetSafeHwnd()));
    EXPECT_TRUE(grid.IsReportStyle());
    EXPECT_FALSE(grid.IsEditable());
    EXPECT_TRUE(grid.IsWholeRowSel());
    EXPECT_GT(grid.GetRowHeight(), 0);
    EXPECT_FALSE(grid.GetRowsRect().IsRectEmpty());
}

// A dialog leaves the grid's own gestures when the grid says it has them.
TEST_F(StatusGridFixture, TheGridAnswersTheGestureQuestion)
{
    EXPECT_EQ(TRUE, grid.SendMessage(ZARA_ONGETGESTURECONFIG));
}

// The rows go with the window, and nothing points at them afterwards.
TEST_F(StatusGridFixture, DestroyingTheWindowFreesTheRowsAndForgetsTheCurrentOnes)
{
    for (int i = 0; i < 3; i++)
        AddStatusRow(L"C:\\mail\\a.nsf", i, L"Done");
    ASSERT_EQ(3, grid.GetRowCount());
    // Without a current cell the null checks after the destruction would hold anyway and prove
    // nothing.
    grid.SetCurSel(CZaraGridCellID(1, 1));
    ASSERT_NE(nullptr, grid.GetCurSelRow());
    grid.DestroyWindow();
    // The grid object outlives its window, so it can still be asked; its answers must no longer
    // lead to freed rows.
    EXPECT_EQ(0, grid.GetRowCount());
    EXPECT_EQ(nullptr, grid.GetCurSelRow());
    EXPECT_EQ(nullptr, grid.GetCurSelItem());
    EXPECT_EQ(nullptr, grid.GetRow(1));
}

TEST_F(StatusGridFixture, ReportColumns)
{
    ASSERT_EQ(8, grid.GetColumnCount());
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(kStatusColumns[i], Str(grid.GetColumnName(i)));
    EXPECT_EQ(L"", Str(grid.GetColumnName(8)));
    EXPECT_EQ(L"", Str(grid.GetColumnName(-1)));
    // With eight columns, index 10 leaves a gap and is refused with -1, as is a negative index.
    // The count below shows that neither call added anything.
    EXPECT_EQ(-1, grid.InsertColumn(10, L"beyond", 50));  // count + 2
    EXPECT_EQ(-1, grid.InsertColumn(-1, L"before", 50));
    EXPECT_EQ(8, grid.GetColumnCount());

    EXPECT_FALSE(grid.GetColumnsInfo().IsColumnLocked(0));
    EXPECT_TRUE(grid.SetColumnLocked(0, TRUE));
    EXPECT_TRUE(grid.GetColumnsInfo().IsColumnLocked(0));
    EXPECT_FALSE(grid.SetColumnLocked(8, TRUE));
    EXPECT_TRUE(grid.GetColumnsInfo().IsColumnLocked(8));  // a bad index counts as locked
    grid.EnableColumnAutoSize(TRUE);
    EXPECT_TRUE(grid.GetColumnsInfo().IsAutoSize());

    // Inserting in the middle shifts the captions behind it.
    EXPECT_EQ(3, grid.InsertColumn(3, L"Extra", 40));
    EXPECT_EQ(9, grid.GetColumnCount());
    EXPECT_EQ(L"Extra", Str(grid.GetColumnName(3)));
    EXPECT_EQ(L"Item Count", Str(grid.GetColumnName(4)));
    grid.DeleteAllColumns();
    EXPECT_EQ(0, grid.GetColumnCount());
}

TEST_F(StatusGridFixture, CreateRowMakesOneEmptyCellPerColumn)
{
    CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
    ASSERT_NE(nullptr, pRow);
    // The report grid makes its own kind of row here; the plain grid in the last test does not.
    EXPECT_TRUE(pRow->IsKindOf(RUNTIME_CLASS(CZaraReportRow)));
    EXPECT_EQ(&grid, pRow->GetOwnerList());
    EXPECT_EQ(-1, pRow->GetRowId());  // not part of the grid yet
    EXPECT_EQ(0, grid.GetRowCount());
    ASSERT_EQ(8, pRow->GetItemCount());
    for (int i = 0; i < 8; i++) {
        CZaraGridItem* pItem = pRow->GetItem(i);
        ASSERT_NE(nullptr, pItem);
        EXPECT_EQ(i, pItem->GetColumnId());
        EXPECT_EQ(pRow, pItem->GetParentRow());
        EXPECT_EQ(VT_EMPTY, pItem->GetValue().vt);
        // A cell without a colour of its own answers -1, cast to COLORREF.
        EXPECT_EQ((COLORREF)-1, pItem->GetBackgroundColor());
    }
    EXPECT_EQ(nullptr, pRow->GetItem(-1));
    EXPECT_EQ(nullptr, pRow->GetItem(8));
    delete pRow;  // still the caller's

    CZaraGridRow* pEmpty = grid.CreateRow(0);
    EXPECT_EQ(0, pEmpty->GetItemCount());
    // A row without cells answers with this fixed sentence instead of an empty text; caption rows
    // do the same.
    EXPECT_EQ(L"There is no items in this row.", Str(pEmpty->GetRowText()));
    delete pEmpty;
}

TEST_F(StatusGridFixture, AddedRowsKeepTheirOrderTextsAndColours)
{
    // Four digits in the path format are enough for the last row, 2999, so each path is unique and
    // of equal length.
    const int kRows = 3000;
    for (int i = 0; i < kRows; i++) {
        CString strPath;
        strPath.Format(L"C:\\Mail\\db%04d.nsf", i);
        CZaraGridRow* pRow = AddStatusRow(strPath, i, i % 3 == 0 ? L"Completed" : L"Skip");
        CZaraGridItem* pStatus = pRow->GetItem(7);
        pStatus->SetBackgroundColor(i % 3 == 0 ? RGB(25, 150, 27) : RGB(37, 113, 235), TRUE);
        pStatus->SetTextColor(RGB(255, 255, 255), TRUE);
        // Each row has its number right after its own layout message, before the next row is
        // added.
        ASSERT_EQ(i, pRow->GetRowId());
    }
    ASSERT_EQ(kRows, grid.GetRowCount());
    // The last layout message has cleared the flag, although the colours were set after it.
    EXPECT_FALSE(grid.AreRowsChanged());
    for (int i = 0; i < kRows; i++) {
        CZaraGridRow* pRow = grid.GetRow(i);
        // ASSERT rather than EXPECT, so one broken row ends the test instead of reporting
        // thousands of failures.
        ASSERT_NE(nullptr, pRow) << i;
        ASSERT_EQ(i, pRow->GetRowId());
        CString strPath;
        strPath.Format(L"C:\\Mail\\db%04d.nsf", i);
        ASSERT_EQ(Str(strPath), Str(pRow->GetItem(0)->GetDisplayText())) << i;
        ASSERT_EQ(VT_I4, pRow->GetItem(3)->GetValue().vt);
        ASSERT_EQ(i, pRow->GetItem(3)->GetValue().lVal);
        ASSERT_EQ(i % 3 == 0 ? L"Completed" : L"Skip", Str(pRow->GetItem(7)->GetDisplayText()));
        ASSERT_EQ(i % 3 == 0 ? RGB(25, 150, 27) : RGB(37, 113, 235), pRow->GetItem(7)->GetBackgroundColor());
        ASSERT_EQ(RGB(255, 255, 255), pRow->GetItem(7)->GetTextColor());
        ASSERT_EQ((COLORREF)-1, pRow->GetItem(6)->GetBackgroundColor());
    }
    EXPECT_EQ(nullptr, grid.GetRow(kRows));
    EXPECT_EQ(nullptr, grid.GetRow(-1));

    // Every row stands at its own place, those below the window too.
    const int h = grid.GetRowHeight();
    // Row rectangles are in client coordinates and move with the scroll position, so it is taken
    // off the top. With a height of 20 and no scrolling, row 1500 stands 30000 pixels below the
    // first.
    const int yFirst = grid.GetRowsRect().top - grid.GetVertScrollPos();
    for (int i : {0, 1, kRows / 2, kRows - 1}) {
        const CRect rect = grid.GetRow(i)->GetRect();
        EXPECT_EQ(yFirst + i * h, rect.top) << i;
        EXPECT_EQ(h, rect.Height()) << i;
    }
}

TEST_F(StatusGridFixture, EnsureVisibleScrollsToTheRow)
{
    for (int i = 0; i < 200; i++)
        AddStatusRow(L"x", i, L"Processing");
    CZaraGridRow* pLast = grid.GetRow(199);
    // The last row must start out below the view, or scrolling to it would show nothing.
    ASSERT_GE(pLast->GetRect().top, grid.GetRowsRect().bottom);
    grid.EnsureVisible(pLast, TRUE);
    // The rectangle is read again because the scroll has moved it.
    const CRect rcRow = pLast->GetRect();
    ASSERT_FALSE(rcRow.IsRectEmpty());
    const CRect rcList = grid.GetRowsRect();
    EXPECT_GE(rcRow.top, rcList.top);
    EXPECT_LE(rcRow.bottom, rcList.bottom);
    // A row out of view keeps a real rectangle, so an empty one cannot serve as a test for being
    // scrolled away.
    EXPECT_FALSE(grid.GetRow(0)->GetRect().IsRectEmpty());
    EXPECT_LE(grid.GetRow(0)->GetRect().bottom, rcList.top);  // scrolled out above
    // Cells get their columns' places inside the row, one pixel in from the
    // line before them.
    const CRect rcCell = pLast->GetItem(1)->GetRect();
    // Column 0 takes 80 pixels and the line one more, so cell 1 starts 81 pixels from the row's
    // left and is 79 wide.
    EXPECT_EQ(rcRow.left + 80 + 1, rcCell.left);
    EXPECT_EQ(80 - 1, rcCell.Width());

    grid.EnsureVisible(grid.GetRow(0));
    EXPECT_FALSE(grid.GetRow(0)->GetRect().IsRectEmpty());
    EXPECT_EQ(0, grid.GetVertScrollPos());
}

// Rows added through the layout message are laid out and painted at once;
// the scroll bar takes the new range at once and paints it with its own
// painting; the scroll to a new row meanwhile places the rows as a blit
// would have.
TEST_F(StatusGridFixture, RowsAddedThroughTheLayoutMessageArePaintedAtOnce)
{
    // A hidden window collects no update region, so the checks for an empty one would pass without
    // any painting.
    host.ShowWindow(SW_SHOWNOACTIVATE);
    // Paints off what showing the window left over, so the check below speaks only of the added
    // row.
    grid.UpdateWindow();
    CZaraGridRow* pRow = AddStatusRow(L"x", 1, L"Processing");
    EXPECT_FALSE(pRow->GetRect().IsRectEmpty());
    // With no rectangle asked for, the result just tells whether anything is still waiting to be
    // painted.
    EXPECT_FALSE(::GetUpdateRect(grid.GetSafeHwnd(), nullptr, FALSE));

    CZaraGridRow* pLast = nullptr;
    for (int i = 0; i < 100; i++) {
        pLast = AddStatusRow(L"x", i, L"Processing");
        grid.EnsureVisible(pLast, TRUE);
    }
    const CRect rcList = grid.GetRowsRect();
    const CRect rcRow = pLast->GetRect();
    ASSERT_FALSE(rcRow.IsRectEmpty());
    EXPECT_LE(rcRow.bottom, rcList.bottom);
    // Together with the check above, this puts the row's bottom within one row height of the
    // list's bottom: fully in view and not scrolled further than needed.
    EXPECT_GT(rcRow.bottom, rcList.bottom - grid.GetRowHeight());
    EXPECT_FALSE(grid.GetRow(0)->GetRect().IsRectEmpty());
    EXPECT_LE(grid.GetRow(0)->GetRect().bottom, rcList.top);  // scrolled out above
    // One more row through the message: nothing is left for a later paint,
    // and the bar has the whole range.
    pLast = AddStatusRow(L"x", 100, L"Processing");
    EXPECT_FALSE(::GetUpdateRect(grid.GetSafeHwnd(), nullptr, FALSE));
    CZaraScrollBar& bar = grid.GetVertScrollBar();
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    ASSERT_TRUE(bar.GetScrollInfo(&si));
    // The range starts at 0 and includes its end, so a total of 2040 pixels gives a maximum of
    // 2039.
    EXPECT_EQ(grid.GetVertScrollTotal() - 1, si.nMax);
    EXPECT_EQ(grid.GetVertScrollPos(), si.nPos);
    CRect rcBar;
    bar.GetClientRect(rcBar);
    ASSERT_FALSE(rcBar.IsRectEmpty());
    // Unlike the grid, the bar may still have its paint queued, so messages are pumped before it
    // is checked.
    Pump();
    EXPECT_FALSE(::GetUpdateRect(bar.GetSafeHwnd(), nullptr, FALSE));
}

// The row height follows each new font, though the layout reads the text
// height only when the font changes.
TEST_F(StatusGridFixture, RowHeightFollowsTheFont)
{
    AddStatusRow(L"x", 1, L"Completed");
    const int nDefault = grid.GetRowHeight();
    CFont big, small;
    // The size is in tenths of a point: 24 points here, 8 below.
    ASSERT_TRUE(big.CreatePointFont(240, L"Arial"));
    ASSERT_TRUE(small.CreatePointFont(80, L"Arial"));
    grid.SetFont(&big);
    const int nBig = grid.GetRowHeight();
    EXPECT_GT(nBig, nDefault);
    grid.SetFont(&small);
    const int nSmall = grid.GetRowHeight();
    // Compared with the big font only, as the default font may itself be as small as this one.
    EXPECT_LT(nSmall, nBig);
    // A layout pass without a font change must neither lose the height nor bring an older one
    // back.
    AddStatusRow(L"x", 2, L"Completed");
    EXPECT_EQ(nSmall, grid.GetRowHeight());
    EXPECT_EQ(nSmall, grid.GetRow(1)->GetRect().Height());
    grid.SetFont(&big);
    EXPECT_EQ(nBig, grid.GetRowHeight());
    // A null font brings the default back. It also takes the grid off the two local fonts, which
    // are gone before TearDown destroys its window.
    grid.SendMessage(WM_SETFONT, 0, TRUE);
    EXPECT_EQ(nDefault, grid.GetRowHeight());
}

TEST_F(StatusGridFixture, AddRowWithLayoutQueuesOneLayoutMessage)
{
    // Empties the queue first, so that a message left from the set-up is not counted.
    Pump();
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(i, grid.AddRow(grid.CreateRow(8), TRUE));
    EXPECT_TRUE(grid.AreRowsChanged());
    int nQueued = 0;
    MSG msg;
    // The filter takes this one message for this one window. Dispatching inside the loop runs the
    // handler, so a message it posted again would be counted too.
    while (::PeekMessageW(&msg, grid.GetSafeHwnd(), ZARA_GRID_ADJUST_LAYOUT, ZARA_GRID_ADJUST_LAYOUT, PM_REMOVE)) {
        nQueued++;
        ::DispatchMessageW(&msg);
    }
    EXPECT_EQ(1, nQueued);
    EXPECT_FALSE(grid.AreRowsChanged());  // the handler laid the grid out
    // Handled: the next change queues a new one.
    grid.AddRow(grid.CreateRow(8), TRUE);
    EXPECT_TRUE(::PeekMessageW(&msg, grid.GetSafeHwnd(), ZARA_GRID_ADJUST_LAYOUT, ZARA_GRID_ADJUST_LAYOUT, PM_REMOVE));
}

TEST_F(StatusGridFixture, InsertAndRemoveRenumberOnTheNextPass)
{
    std::vector<CZaraGridRow*> rows;
    for (int i = 0; i < 3; i++) {
        rows.push_back(grid.CreateRow(8));
        rows.back()->GetItem(0)->SetValue(COleVariant(CString(wchar_t(L'A' + i))), FALSE);
        grid.AddRow(rows.back(), FALSE);
    }
    grid.AdjustLayout();
    CZaraGridRow* pNew = grid.CreateRow(8);
    pNew->GetItem(0)->SetValue(COleVariant(L"N"), FALSE);
    EXPECT_EQ(1, grid.InsertRowBefore(1, pNew, FALSE));
    // For a moment two rows carry the number 1: the old one here and the new one, which GetRow
    // returns.
    EXPECT_EQ(1, rows[1]->GetRowId());  // keeps its number until the next pass
    EXPECT_EQ(pNew, grid.GetRow(1));
    grid.AdjustLayout();
    const wchar_t* const order[] = {L"A", L"N", L"B", L"C"};
    for (int i = 0; i < 4; i++) {
        ASSERT_EQ(i, grid.GetRow(i)->GetRowId());
        EXPECT_EQ(order[i], Str(grid.GetRow(i)->GetItem(0)->GetDisplayText()));
    }

    CZaraGridRow* pHead = grid.CreateRow(8);
    EXPECT_EQ(0, grid.InsertRowBefore(99, pHead, FALSE));  // out of range: at the head
    CZaraGridRow* pTail = grid.CreateRow(8);
    // A, N, B and C with the new head make five rows, so the tail gets index 5.
    EXPECT_EQ(5, grid.InsertRowAfter(-1, pTail, FALSE));   // out of range: at the tail
    grid.AdjustLayout();
    EXPECT_EQ(pHead, grid.GetRow(0));
    EXPECT_EQ(pTail, grid.GetRow(5));
    EXPECT_EQ(rows[2], grid.GetRow(4));

    EXPECT_TRUE(grid.RemoveRow(rows[0], FALSE));
    EXPECT_FALSE(grid.RemoveRow(nullptr, FALSE));
    CZaraGridRow* pStranger = grid.CreateRow(8);
    EXPECT_FALSE(grid.RemoveRow(pStranger, FALSE));  // never added
    // A refused row stays with the caller and must be deleted by hand; the row removed above is
    // not.
    delete pStranger;
    grid.AdjustLayout();
    ASSERT_EQ(5, grid.GetRowCount());
    // A is gone, and the head and tail rows never got a text, so they show up as empty strings at
    // both ends.
    const wchar_t* const after[] = {L"", L"N", L"B", L"C", L""};
    for (int i = 0; i < 5; i++) {
        ASSERT_EQ(i, grid.GetRow(i)->GetRowId());
        EXPECT_EQ(after[i], Str(grid.GetRow(i)->GetItem(0)->GetDisplayText()));
    }

    grid.RemoveAll();
    EXPECT_EQ(0, grid.GetRowCount());
    EXPECT_TRUE(grid.IsEmpty());
    EXPECT_EQ(nullptr, grid.GetRow(0));
}

TEST_F(StatusGridFixture, RowsMovedByInsertsAndRemovalsTakeTheirNewPlaces)
{
    for (int i = 0; i < 100; i++)
        AddStatusRow(L"x", i, L"Completed");
    // Each row at its index's place, in view or below it.
    auto rowsStandAtTheirPlaces = [&]() {
        const int h = grid.GetRowHeight();
        for (int i = 0; i < grid.GetRowCount(); i++) {
            const CRect rect = grid.GetRow(i)->GetRect();
            if (rect.top != grid.GetRowsRect().top + i * h || rect.Height() != h)
                return ::testing::AssertionFailure()
                       << "row " << i << " at " << rect.top << " height " << rect.Height();
        }
        return ::testing::AssertionSuccess();
    };
    ASSERT_TRUE(rowsStandAtTheirPlaces());
    std::vector<CZaraGridRow*> inserted;
    for (int i = 0; i < 5; i++) {
        inserted.push_back(grid.CreateRow(8));
        // Each insertion at 0 goes before the previous one. The single pass that follows moves the
        // hundred older rows down by five places.
        grid.InsertRowBefore(0, inserted.back(), FALSE);
    }
    grid.AdjustLayout();
    EXPECT_TRUE(rowsStandAtTheirPlaces());
    for (CZaraGridRow* pRow : inserted)
        ASSERT_TRUE(grid.RemoveRow(pRow, FALSE));
    // Between passes the rows keep their old numbers: no row is numbered 0.
    EXPECT_EQ(nullptr, grid.GetRow(0));
    grid.AdjustLayout();
    ASSERT_TRUE(grid.RemoveRow(grid.GetRow(0), FALSE));
    grid.AdjustLayout();
    EXPECT_TRUE(rowsStandAtTheirPlaces());
    // 100 rows plus 5 inserted, less those 5 and the first row, leaves 99.
    EXPECT_EQ(99, grid.GetRowCount());
}

TEST_F(StatusGridFixture, RowTextAndCheckBoxes)
{
    CZaraGridRow* pRow = grid.CreateRow(2);
    pRow->GetItem(0)->SetValue(COleVariant(L"A"), FALSE);
    pRow->GetItem(1)->SetValue(COleVariant(L"B"), FALSE);
    grid.AddRow(pRow, FALSE);
    EXPECT_EQ(L"A, B", Str(pRow->GetRowText()));

    // While check boxes are off the change is refused and the state stays 0.
    EXPECT_FALSE(pRow->SetCheck(1));
    EXPECT_EQ(0, pRow->GetCheck());
    grid.EnableCheckBoxes(TRUE);
    EXPECT_TRUE(pRow->SetCheck(1));
    EXPECT_EQ(1, pRow->GetCheck());
}

TEST_F(GridHostFixture, GridSubclassedFromAnExistingWindowIsInitialised)
{
    HWND hwnd = ::CreateWindowExW(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200,
                                  host.GetSafeHwnd(), (HMENU)(UINT_PTR)1011, AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(nullptr, hwnd);
    CZaraReportCtrl grid;
    grid.InsertColumn(0, L"NSF Name", 100);
    // The window already exists, so the grid gets no WM_CREATE from it and must set itself up
    // while being attached.
    ASSERT_TRUE(grid.SubclassWindow(hwnd));
    EXPECT_GT(grid.GetRowHeight(), 0);
    // The window has no border, so its client area is the full 200 pixels high.
    EXPECT_EQ(200, grid.GetRowsRect().bottom);
    grid.AddRow(grid.CreateRow(1), FALSE);
    EXPECT_TRUE(grid.AreRowsChanged());
    grid.SendMessage(ZARA_GRID_ADJUST_LAYOUT, 0, 0);  // the subclassed window has the grid's handlers
    EXPECT_FALSE(grid.AreRowsChanged());
    EXPECT_FALSE(grid.GetRow(0)->GetRect().IsRectEmpty());
    // Destroyed while the local grid is still whole, so its own handlers see the window go.
    grid.DestroyWindow();
}

// A grid that tells when its window was made and when it initialised.
class InitRecordingGrid : public CZaraGridCtrl {
public:
    std::vector<std::string> heard;

protected:
    void InitControl() override
    {
        // Noted before the base runs, so the order shows when initialisation begins.
        heard.push_back("init");
        CZaraGridCtrl::InitControl();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // This message precedes WM_CREATE. A window subclassed later had it before the grid was
        // attached, so such a grid never hears it.
        if (message == WM_NCCREATE)
            heard.push_back("made");
        return CZaraGridCtrl::WindowProc(message, wParam, lParam);
    }
};

// A grid made through Create initialises once the system has made its
// window (in WM_CREATE), not while it is being bound during its creation;
// a window taken on by subclassing initialises as it is taken on.
TEST_F(GridHostFixture, AGridInitialisesOnceItsWindowIsMadeWhetherCreatedOrSubclassed)
{
    struct Case {
        const char* name;
        std::function<BOOL(InitRecordingGrid&, CWnd&)> make;
        std::vector<std::string> heard;
    } const cases[] = {
        {"created",
         [](InitRecordingGrid& grid, CWnd& parent) {
             return grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1012);
         },
         {"made", "init"}},
        {"subclassed",
         [](InitRecordingGrid& grid, CWnd& parent) {
             const HWND hwnd = ::CreateWindowExW(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, 0, 0, 300,
                                                 200, parent.GetSafeHwnd(), (HMENU)(UINT_PTR)1013,
                                                 AfxGetInstanceHandle(), nullptr);
             return hwnd != nullptr && grid.SubclassWindow(hwnd);
         },
         {"init"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitRecordingGrid grid;
        grid.InsertColumn(0, L"NSF Name", 100);
        ASSERT_TRUE(c.make(grid, host));
        // Compares the whole list, so a second initialisation would fail as well as a wrong order.
        EXPECT_EQ(c.heard, grid.heard);
        EXPECT_GT(grid.GetRowHeight(), 0);
        grid.DestroyWindow();
    }
}

TEST(ReportRow, CaptionRowsHaveNoCells)
{
    // A row made with a name is a group caption; the default constructor further down makes an
    // ordinary row.
    CZaraReportRow caption(CString(L"names.nsf"));
    EXPECT_TRUE(caption.IsGroup());
    EXPECT_FALSE(caption.HasCells());
    EXPECT_EQ(L"names.nsf", Str(caption.GetName()));
    EXPECT_EQ(L"There is no items in this row.", Str(caption.GetRowText()));

    CZaraReportRow plain;
    EXPECT_FALSE(plain.IsGroup());
    EXPECT_EQ(L"", Str(plain.GetDescription()));
    plain.SetDescription(L"details");
    EXPECT_EQ(L"details", Str(plain.GetDescription()));
}

TEST(GridWithoutWindow, RowsCanBeAddedBeforeTheWindowExists)
{
    CZaraGridCtrl grid;
    grid.InsertColumn(0, L"A", 50);
    EXPECT_EQ(0, grid.AddRow(grid.CreateRow(1), TRUE));  // nothing is posted without a window
    EXPECT_EQ(1, grid.AddRow(grid.CreateRow(1), TRUE));
    // Appending numbers the row by itself, with no layout pass and no window.
    EXPECT_EQ(1, grid.GetRow(1)->GetRowId());
    EXPECT_FALSE(grid.GetRow(1)->IsKindOf(RUNTIME_CLASS(CZaraReportRow)));
    grid.AdjustLayout();  // no window: nothing
    // The pass did nothing, so the rows still count as changed.
    EXPECT_TRUE(grid.AreRowsChanged());
}

}  // namespace
