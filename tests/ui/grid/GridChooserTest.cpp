// The column chooser: its window and list of hidden columns, hiding a
// column by dropping its header item on it, showing one again by dragging
// its entry to the header, and closing it.
#include "GridTestOwner.h"

#include "CZaraGridColumnChooser.h"
#include "GridTestInput.h"

namespace {

// Works the column chooser through a shown grid, its header and the chooser's list, with the mouse
// button's state supplied by a replaced input source. A drag is a press followed by DragOn, which
// moves and releases through the grid. The press goes to the grid for a header item and to the
// chooser's list for an entry, but both end in the grid, which holds the dragged column. The tests
// then compare column visibility, column order, the list's entries and the chooser's place on the
// screen.
class GridChooser : public GridOwnerFixture {
protected:
    void SetUp() override
    {
        m_old = grid_test_input::Install();
        GridOwnerFixture::SetUp();
        // IsWindowVisible also looks at a window's parents, so the owner has to be shown for the
        // visibility checks to mean anything.
        owner.ShowWindow(SW_SHOW);
        AddRows(5);
    }
    void TearDown() override
    {
        GridOwnerFixture::TearDown();
        zara_grid_input::SetSource(m_old);
    }
    // Usable once ShowColumnsChooser has made the chooser, and no longer after the grid's window
    // is gone.
    CZaraGridColumnChooser& Chooser()
    {
        EXPECT_NE(nullptr, grid.GetColumnChooser());
        return *grid.GetColumnChooser();
    }
    // Given in the grid's client coordinates, because the mouse messages of a drag are sent to the
    // grid.
    CPoint ChooserCentre()
    {
        CRect rect;
        Chooser().GetWindowRect(rect);
        CPoint pt = rect.CenterPoint();
        grid.ScreenToClient(&pt);
        return pt;
    }
    CRect ColumnRect(int nColumn)
    {
        CRect rect;
        EXPECT_TRUE(grid.GetColumnsInfo().GetColumnRect(nColumn, rect));
        return rect;
    }
    // Leaves the button held after the press, and DragOn lets go of it just before the up message.
    void Drag(CPoint ptFrom, CPoint ptTo)
    {
        grid_test_input::held = {VK_LBUTTON};
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFrom.x, ptFrom.y));
        DragOn(ptTo);
    }
    // Moves a drag already started and drops it.
    void DragOn(CPoint ptTo)
    {
        grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
        grid_test_input::held.clear();
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTo.x, ptTo.y));
    }
    int ItemHeight()
    {
        CClientDC dc(&Chooser().GetList());
        // A fresh DC has the system font, so the list's own font is selected for measuring and
        // taken out again before the DC goes.
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), Chooser().GetList().GetListFont());
        TEXTMETRICW tm = {};
        dc.GetTextMetrics(&tm);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        // The height of one list entry: a font 16 pixels high gives 22.
        return tm.tmHeight + 6;
    }

    zara_grid_input::Source m_old = {};
};

TEST_F(GridChooser, WithoutHiddenColumnsTheChooserShowsNoListAndSizesForFiveRows)
{
    grid.ShowColumnsChooser(TRUE);
    ASSERT_NE(nullptr, grid.GetColumnChooser());
    EXPECT_TRUE(Chooser().IsWindowVisible());
    EXPECT_TRUE(grid.m_bColumnChooserVisible);
    CString strTitle;
    Chooser().GetWindowText(strTitle);
    EXPECT_EQ(CString(L"Field Chooser"), strTitle);
    EXPECT_TRUE(Chooser().IsListEmpty());
    EXPECT_FALSE(Chooser().GetList().IsWindowVisible());
    CRect rectChooser, rectGrid;
    Chooser().GetWindowRect(rectChooser);
    grid.GetWindowRect(rectGrid);
    // Without a saved place the chooser opens over the grid's upper right corner, 100 pixels in
    // and 50 down.
    EXPECT_EQ(rectGrid.right - 100, rectChooser.left);
    EXPECT_EQ(rectGrid.top + 50, rectChooser.top);
    // With entries of 22 pixels this is 5 x 22 + 20 = 130.
    EXPECT_EQ(5 * ItemHeight() + 20, rectChooser.Height());  // three columns: five rows
    EXPECT_EQ(rectChooser, grid.m_rectColumnChooser);
}

TEST_F(GridChooser, AHeaderItemDroppedOnTheChooserIsHiddenAndItsEntryBringsItBack)
{
    grid.ShowColumnsChooser(TRUE);
    Drag(ColumnRect(1).CenterPoint(), ChooserCentre());
    EXPECT_FALSE(grid.GetColumnsInfo().IsColumnVisible(1));
    ASSERT_EQ(1, Chooser().GetList().GetCount());
    // The entry carries the index of its column, which ties it back to the grid.
    EXPECT_EQ(1u, Chooser().GetList().GetItemData(0));
    EXPECT_FALSE(Chooser().IsListEmpty());
    EXPECT_TRUE(Chooser().GetList().IsWindowVisible());

    // Its entry pressed and dropped on the header's last column.
    CRect rectEntry;
    Chooser().GetList().GetItemRect(0, rectEntry);
    grid_test_input::held = {VK_LBUTTON};
    // The entry's rectangle is in the list's client coordinates, so the press goes to the list and
    // not to the grid.
    Chooser().GetList().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                                    MAKELPARAM(rectEntry.CenterPoint().x, rectEntry.CenterPoint().y));
    ASSERT_EQ(1, grid.GetDraggedColumn());
    EXPECT_TRUE(grid.IsDragFromColumnChooser());
    const CRect rectLast = ColumnRect(2);
    // Near the right edge of the last header item, so that the column lands behind it and not
    // before it.
    DragOn(CPoint(rectLast.right - 3, rectLast.CenterPoint().y));
    EXPECT_TRUE(grid.GetColumnsInfo().IsColumnVisible(1));
    int order[3] = {};
    // The order was 0, 1, 2. Dropped behind column 2, column 1 leaves 0, 2, 1.
    grid.GetColumnOrderArray(order, 3);
    EXPECT_EQ(1, order[2]);  // after the column it was dropped on
    EXPECT_EQ(0, Chooser().GetList().GetCount());
    EXPECT_TRUE(Chooser().IsListEmpty());
}

TEST_F(GridChooser, AnEntryDroppedOffTheHeaderStaysHiddenAndEscapeCancelsTheDrag)
{
    grid.GetColumnsInfo().SetColumnVisible(2, FALSE);
    grid.AdjustLayout();
    grid.ShowColumnsChooser(TRUE);
    ASSERT_EQ(1, Chooser().GetList().GetCount());
    CRect rectEntry;
    Chooser().GetList().GetItemRect(0, rectEntry);
    const LPARAM lEntry = MAKELPARAM(rectEntry.CenterPoint().x, rectEntry.CenterPoint().y);
    grid_test_input::held = {VK_LBUTTON};
    Chooser().GetList().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lEntry);
    // A data row is no place to drop a column, so the column stays hidden and its entry stays in
    // the list.
    DragOn(grid.GetRow(2)->GetRect().CenterPoint());
    EXPECT_FALSE(grid.GetColumnsInfo().IsColumnVisible(2));

    grid_test_input::held = {VK_LBUTTON};
    // The same point can be pressed again because the entry has not moved.
    Chooser().GetList().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lEntry);
    ASSERT_EQ(2, grid.GetDraggedColumn());
    // Escape goes to the list, which also took the press, and ends the drag that the grid holds.
    Chooser().GetList().SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(-1, grid.GetDraggedColumn());
    // No button-up message follows a cancelled drag, so the shared key state is cleared by hand.
    grid_test_input::held.clear();
}

TEST_F(GridChooser, ClosingHidesTheChooserAndTellsTheOwner)
{
    EXPECT_FALSE(grid.IsColumnsChooserVisible());  // not made yet
    grid.ShowColumnsChooser(TRUE);
    EXPECT_TRUE(grid.IsColumnsChooserVisible());
    HWND hChooser = Chooser().GetSafeHwnd();
    Chooser().SendMessage(WM_CLOSE);
    // Closing only hides the window. The same handle is shown again further down.
    EXPECT_TRUE(::IsWindow(hChooser));
    EXPECT_FALSE(::IsWindowVisible(hChooser));
    EXPECT_FALSE(grid.IsColumnsChooserVisible());
    EXPECT_FALSE(grid.m_bColumnChooserVisible);
    EXPECT_EQ(1u, owner.Of(ZARA_GRID_ON_HIDE_COLUMNCHOOSER).size());
    // Its close command reads "&Hide".
    CMenu* pMenu = Chooser().GetSystemMenu(FALSE);
    ASSERT_NE(nullptr, pMenu);
    CString strClose;
    pMenu->GetMenuString(SC_CLOSE, strClose, MF_BYCOMMAND);
    EXPECT_EQ(CString(L"&Hide"), strClose);
    // GetMenuState answers -1 for a command the menu does not have, so the size command is gone.
    EXPECT_EQ((UINT)-1, pMenu->GetMenuState(SC_SIZE, MF_BYCOMMAND));
    grid.ShowColumnsChooser(TRUE);
    EXPECT_TRUE(::IsWindowVisible(hChooser));
    // The grid takes its chooser with it.
    grid.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hChooser));
    EXPECT_EQ(nullptr, grid.GetColumnChooser());
    EXPECT_FALSE(grid.IsColumnsChooserVisible());
}

TEST_F(GridChooser, ManyColumnsSizeItForTenRowsAndASavedPlaceOffScreenComesBackInside)
{
    // Brings the grid from 3 to 30 columns, enough for the taller chooser.
    for (int i = 0; i < 27; i++)
        grid.InsertColumn(grid.GetColumnCount(), L"more", 40);
    // A saved place partly beyond the upper left corner of the screen. Its height of 100 is not
    // kept either.
    grid.m_rectColumnChooser = CRect(-60, -40, 40, 60);
    grid.ShowColumnsChooser(TRUE);
    CRect rect;
    Chooser().GetWindowRect(rect);
    // With entries of 22 pixels this is 10 x 22 + 20 = 240.
    EXPECT_EQ(10 * ItemHeight() + 20, rect.Height());
    RECT rectWork = {};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0));
    EXPECT_GE(rect.left, rectWork.left);
    EXPECT_GE(rect.top, rectWork.top);
}

}  // namespace
