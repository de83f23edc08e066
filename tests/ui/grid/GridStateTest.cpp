// The column arrangement and the column chooser state saved to and loaded
// from the registry under the workspace's section.
#include "GridTestOwner.h"

#include "../core/DibCanvas.h"
#include "../core/RegistryScratchKey.h"

#include "CZaraGridColumnChooser.h"

#include "CZaraWorkspace.h"

#include <climits>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Each test gets a grid of three columns and four rows, an MFC application whose settings go below
// a scratch registry key, and a workspace object. The tests save through the grid and inspect the
// raw bytes, or plant raw bytes and load them.
class GridState : public GridOwnerFixture {
protected:
    void SetUp() override
    {
        // MFC puts "Software\" in front of the registry key itself, so the scratch path is passed
        // without that prefix; left in, it would appear twice and Sub() would name the wrong key.
        m_app.SetRegistryKey(m_key.Path().Mid((int)wcslen(L"Software\\")));
        GridOwnerFixture::SetUp();
        AddRows(4);
    }
    // The grid key below the scratch key.
    CString Sub(LPCTSTR lpszKey) const { return CString(L"UiGridState\\DIZWorkspace\\DAROGrids\\") + lpszKey; }
    // AddRows stores row * 10 + column, so the value in row 0 shows which row the sort put on top:
    // 32 is row 3, column 2.
    int FirstValue(int nColumn) { return grid.GetRow(0)->GetItem(nColumn)->GetValue().lVal; }

    // Declared ahead of the application and the workspace, so it is destroyed after both.
    RegistryScratchKey m_key;
    // The name is the first part of the path that Sub() builds.
    CWinApp m_app{L"UiGridState"};
    CZaraWorkspace m_workspace;
};

TEST_F(GridState, SavedArrangementComesBackAndTheRowsAreSortedAgain)
{
    CZaraGridColumnsInfo& columns = grid.GetColumnsInfo();
    columns.SetColumnWidth(0, 120);
    ASSERT_TRUE(columns.MoveColumn(0, 2));
    columns.SetColumnVisible(1, FALSE);
    grid.SetSortColumn(2, FALSE);
    grid.AdjustLayout();
    // Descending order on column 2 brings the last of the four rows up: 32, 22, 12, 2.
    ASSERT_EQ(32, FirstValue(2));
    grid.m_rectColumnChooser = CRect(10, 20, 210, 320);
    grid.m_bColumnChooserVisible = TRUE;
    grid.m_bColumnChooserThemed = TRUE;
    ASSERT_TRUE(grid.SaveState(nullptr, 1001));

    const CString strPath = grid.GetRegistryPath(nullptr, 1001);
    EXPECT_EQ(0, strPath.Find(L"SOFTWARE\\")) << (LPCSTR)CStringA(strPath);
    // 23 is the length of "DAROGrids\DAROGrid-1001", so the match has to be the end of the path.
    EXPECT_EQ(strPath.GetLength() - 23, strPath.Find(L"DAROGrids\\DAROGrid-1001")) << (LPCSTR)CStringA(strPath);
    Bytes bytes;
    DWORD dwType = 0;
    ASSERT_TRUE(m_key.GetRaw(L"Columns", bytes, &dwType, Sub(L"DAROGrid-1001")));
    EXPECT_EQ(DWORD(REG_BINARY), dwType);
    // A two-byte count, low byte first, then one four-byte flag per column: 3, then 1, 0, 1. The
    // flags follow the column index, not the displayed order, so the hidden column 1 is in the
    // middle although column 0 was moved.
    EXPECT_EQ(Bytes({3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}), bytes);
    ASSERT_TRUE(m_key.GetRaw(L"SortColumns", bytes, nullptr, Sub(L"DAROGrid-1001")));
    // One entry: column 2, then -1 for descending.
    EXPECT_EQ(Bytes({1, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}), bytes);
    ASSERT_TRUE(m_key.GetRaw(L"Groupping", bytes, nullptr, Sub(L"DAROGrid-1001")));
    // No grouping is still written, as a count of zero with no entries.
    EXPECT_EQ(Bytes({0, 0}), bytes);
    ASSERT_TRUE(m_key.GetRaw(L"IsFieldChooserVisible", bytes, &dwType, Sub(L"DAROGrid-1001")));
    EXPECT_EQ(DWORD(REG_DWORD), dwType);

    // Everything undone, then loaded back.
    grid.RemoveSortColumn(2);
    columns.SetColumnVisible(1, TRUE);
    columns.SetColumnWidth(0, 80);
    ASSERT_TRUE(columns.MoveColumn(0, 0));
    grid.m_rectColumnChooser.SetRectEmpty();
    grid.m_bColumnChooserVisible = grid.m_bColumnChooserThemed = FALSE;
    grid.AdjustLayout();
    // With the sort gone the first row added is on top again, so the 32 expected after loading
    // must come from the stored sort.
    ASSERT_EQ(2, FirstValue(2));
    // Drops the messages caused by the undoing, so that a header change found below stems from
    // LoadState.
    owner.received.clear();

    ASSERT_TRUE(grid.LoadState(nullptr, 1001));
    EXPECT_FALSE(columns.IsColumnVisible(1));
    EXPECT_EQ(120, columns.GetDefaultColumnWidth(0));
    int order[3] = {};
    // The hidden column 1 is left out of the array, so two of the three columns are reported.
    ASSERT_EQ(2, grid.GetColumnOrderArray(order, 3));
    EXPECT_EQ(2, order[0]);
    EXPECT_EQ(0, order[1]);
    EXPECT_EQ(32, FirstValue(2));
    EXPECT_EQ(CRect(10, 20, 210, 320), grid.m_rectColumnChooser);
    EXPECT_TRUE(grid.m_bColumnChooserVisible);
    EXPECT_TRUE(grid.m_bColumnChooserThemed);
    EXPECT_FALSE(owner.Of(ZARA_GRID_HEADER_CHANGED).empty());

    // A chooser stored open opens with the next painting, themed as stored.
    EXPECT_EQ(nullptr, grid.GetColumnChooser());
    DibCanvas canvas(400, 300);
    // The owner window is never shown, so painting is asked for directly, into a memory bitmap.
    grid.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    ASSERT_NE(nullptr, grid.GetColumnChooser());
    EXPECT_TRUE((grid.GetColumnChooser()->GetStyle() & WS_VISIBLE) != 0);
    EXPECT_TRUE(grid.GetColumnChooser()->GetList().m_bThemed);
}

TEST_F(GridState, AStateOfAnotherColumnCountOrWithoutAKeyChangesNothing)
{
    ASSERT_TRUE(grid.SaveState(L"Files", 7));
    EXPECT_TRUE(RegistryScratchKey::KeyExists(m_key.Sub(Sub(L"FilesDAROGrid-7"))));
    grid.InsertColumn(3, L"fourth", 50);
    // The stored state has column 0 visible; if the refused load applied any of its flags, the
    // column would reappear.
    grid.GetColumnsInfo().SetColumnVisible(0, FALSE);
    EXPECT_FALSE(grid.LoadState(L"Files", 7));
    EXPECT_FALSE(grid.GetColumnsInfo().IsColumnVisible(0));
    EXPECT_FALSE(grid.LoadState(L"Files", 8));
    // A failed load must not create the key it looked for.
    EXPECT_FALSE(RegistryScratchKey::KeyExists(m_key.Sub(Sub(L"FilesDAROGrid-8"))));
}

TEST_F(GridState, DamagedValuesCountAsMissing)
{
    const CString strGrid = Sub(L"DAROGrid-3");
    m_key.SetRaw(L"Columns", REG_BINARY, {3, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, strGrid);
    m_key.SetRaw(L"ColumnWidth", REG_BINARY, {3, 0, 50, 0, 0, 0, 60, 0, 0, 0, 70, 0, 0, 0}, strGrid);
    // An order naming a column the grid has not, and one twice; a short
    // rectangle.
    m_key.SetRaw(L"ColumnOrder", REG_BINARY, {3, 0, 9, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, strGrid);
    m_key.SetRaw(L"LastFieldChooserPos", REG_BINARY, {1, 2, 3}, strGrid);
    // A sort map one byte short.
    m_key.SetRaw(L"SortColumns", REG_BINARY, {1, 0, 0, 0, 0, 0, 1, 0, 0}, strGrid);
    grid.m_rectColumnChooser = CRect(1, 1, 5, 5);
    // Damage to the order, rectangle or sort does not fail the load: the intact flags and widths
    // still apply.
    ASSERT_TRUE(grid.LoadState(nullptr, 3));
    EXPECT_FALSE(grid.GetColumnsInfo().IsColumnVisible(2));
    EXPECT_EQ(60, grid.GetColumnsInfo().GetDefaultColumnWidth(1));
    int order[3] = {};
    ASSERT_EQ(1, grid.GetColumnOrderArray(order, 3));
    EXPECT_EQ(1, order[0]);
    EXPECT_EQ(CRect(1, 1, 5, 5), grid.m_rectColumnChooser);
    EXPECT_FALSE(grid.HasSortedColumns());

    // A count that does not match the entries: no state.
    m_key.SetRaw(L"Columns", REG_BINARY, {4, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, strGrid);
    EXPECT_FALSE(grid.LoadState(nullptr, 3));
}

// A stored chooser rectangle that is no window's counts as missing, as a
// damaged value does: sides so far apart that the width leaves an int,
// longer than any window's, upside down: the chooser keeps the rectangle
// it had.
TEST_F(GridState, AStoredChooserRectangleOfNoWindowCountsAsMissing)
{
    const CString strGrid = Sub(L"DAROGrid-4");
    // Negative coordinates alone are no reason to refuse, as the second case shows. In the third,
    // right minus left is 2^32 - 21, which no int holds; the fifth is 200000 wide, which fits an
    // int but no window.
    const struct {
        CRect rectStored;
        bool bTaken;
    } cases[] = {
        {CRect(10, 20, 210, 320), true},
        {CRect(-200, -100, 0, 0), true},
        {CRect(INT_MIN + 10, 20, INT_MAX - 10, 320), false},
        {CRect(10, INT_MIN + 10, 210, INT_MAX - 10), false},
        {CRect(-100000, 20, 100000, 320), false},
        {CRect(500, 400, 100, 100), false},
    };
    // Writes a complete valid state, so each load below succeeds and the rectangle is the one
    // value that varies.
    grid.SaveState(nullptr, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rectStored.left << "," << c.rectStored.top << "," << c.rectStored.right
                                        << "," << c.rectStored.bottom);
        const RECT rect = c.rectStored;
        const BYTE* pRect = reinterpret_cast<const BYTE*>(&rect);
        m_key.SetRaw(L"LastFieldChooserPos", REG_BINARY, Bytes(pRect, pRect + sizeof(rect)), strGrid);
        // Set anew for each case, so a rectangle taken by an earlier case cannot pass for the one
        // kept.
        grid.m_rectColumnChooser = CRect(30, 40, 230, 340);
        ASSERT_TRUE(grid.LoadState(nullptr, 4));
        const CRect rectExpected = c.bTaken ? c.rectStored : CRect(30, 40, 230, 340);
        EXPECT_EQ(rectExpected, grid.m_rectColumnChooser);
    }
}

// A stored width no column can take refuses the whole state, as a
// damaged count does; an application's width is held to the range.
TEST_F(GridState, AStoredWidthOutOfRangeRefusesTheStateAndASetWidthIsHeld)
{
    const CString strGrid = Sub(L"DAROGrid-4");
    // Hides column 1, so a load that applied the flags before refusing the widths would be
    // noticed.
    m_key.SetRaw(L"Columns", REG_BINARY, {3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, strGrid);
    // The middle width is the bad one: -5, 32768 and 2147483647.
    const struct {
        const char* pszWhat;
        Bytes widths;
    } cases[] = {
        {"negative", {3, 0, 50, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 70, 0, 0, 0}},
        {"past the widest", {3, 0, 50, 0, 0, 0, 0x00, 0x80, 0, 0, 70, 0, 0, 0}},
        {"the largest int", {3, 0, 50, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 70, 0, 0, 0}},
    };
    CZaraGridColumnsInfo& columns = grid.GetColumnsInfo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        columns.SetColumnVisible(1, TRUE);
        columns.SetColumnWidth(1, 60);
        m_key.SetRaw(L"ColumnWidth", REG_BINARY, c.widths, strGrid);
        EXPECT_FALSE(grid.LoadState(nullptr, 4));
        EXPECT_TRUE(columns.IsColumnVisible(1));
        EXPECT_EQ(60, columns.GetDefaultColumnWidth(1));
    }
    // 32767 is the widest width accepted, one below the refused 32768.
    m_key.SetRaw(L"ColumnWidth", REG_BINARY, {3, 0, 50, 0, 0, 0, 0xFF, 0x7F, 0, 0, 70, 0, 0, 0}, strGrid);
    ASSERT_TRUE(grid.LoadState(nullptr, 4));
    EXPECT_EQ(CZaraGridColumnsInfo::kMaxColumnWidth, columns.GetDefaultColumnWidth(1));

    // Unlike a stored width, one set by a call is clamped: INT_MAX to the maximum, -40 to 0.
    columns.SetColumnWidth(0, INT_MAX);
    EXPECT_EQ(CZaraGridColumnsInfo::kMaxColumnWidth, columns.GetDefaultColumnWidth(0));
    columns.SetColumnWidth(0, -40);
    EXPECT_EQ(0, columns.GetDefaultColumnWidth(0));
}

// Uses no fixture, hence no workspace object: the registry path is empty, and saving and loading
// both report failure.
TEST(GridStateWithoutWorkspace, HasNoKey)
{
    CZaraGridCtrl grid;
    grid.InsertColumn(0, L"A", 50);
    EXPECT_TRUE(grid.GetRegistryPath(nullptr, 1).IsEmpty());
    EXPECT_FALSE(grid.SaveState(nullptr, 1));
    EXPECT_FALSE(grid.LoadState(nullptr, 1));
}

}  // namespace
