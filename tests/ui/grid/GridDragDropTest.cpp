// Drag and drop of cells and rows: the drag loop is played by the test
// grid itself, which sends the drop target's events to its own handlers
// with the data object of the drag, as OLE does for a drop on the grid.
#include "GridTestHost.h"

#include "../core/DibCanvas.h"

#include "CZaraGridCtrl.h"
#include "CZaraGridSerializeManager.h"
#include "GridTestInput.h"
#include "ZaraGridInput.h"
#include "ZaraMessageBox.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

class DraggingGrid : public CZaraGridCtrl {
public:
    // The drag's steps over this grid, given the data object of the drag.
    std::function<DROPEFFECT(COleDataObject&)> play;
    int nLoops = 0;
    // The owner's answer to the start of a drag: TRUE takes it over.
    BOOL bOwnerTakesDrag = FALSE;
    int nOwnerDrags = 0;

    BOOL OnBeginDrag(CPoint point) override
    {
        if (!bOwnerTakesDrag)
            return CZaraGridCtrl::OnBeginDrag(point);
        nOwnerDrags++;
        return TRUE;
    }
    BOOL IsDragFromRowHeader() const { return m_bDragFromRowHeader; }
    CZaraGridCellID GetDragSourceCell() const { return m_idDragSource; }

    DROPEFFECT RunDragLoop(COleDataSource* pSource, DWORD) override
    {
        nLoops++;
        COleDataObject data;
        data.Attach(pSource->GetDataObject(), FALSE);
        return play ? play(data) : DROPEFFECT_NONE;
    }
};

SHORT WINAPI NoKeyHeld(int) { return 0; }

class GridDragDrop : public GridHostFixture {
protected:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 8;

    void SetUp() override
    {
        m_oldInput = zara_grid_input::SetSource(zara_grid_input::Source{NoKeyHeld, nullptr, nullptr});
        GridHostFixture::SetUp();
        for (int c = 0; c < kColumns; c++)
            grid.InsertColumn(c, CString(wchar_t(L'A' + c)), 60);
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 7));
        for (int r = 0; r < kRows; r++) {
            CZaraGridRow* pRow = grid.CreateRow(kColumns);
            for (int c = 0; c < kColumns; c++)
                pRow->GetItem(c)->SetValue(COleVariant(Cell(r, c).c_str()), FALSE);
            grid.AddRow(pRow, FALSE);
        }
        grid.AdjustLayout();
    }
    void TearDown() override
    {
        grid.DestroyWindow();
        GridHostFixture::TearDown();
        zara_grid_input::SetSource(m_oldInput);
    }
    static std::wstring Cell(int r, int c) { return L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c); }
    std::wstring Text(int r, int c)
    {
        CZaraGridRow* pRow = grid.GetRow(r);
        CZaraGridItem* pItem = pRow != nullptr ? pRow->GetItem(c) : nullptr;
        return pItem != nullptr ? std::wstring(pItem->GetDisplayText().GetString()) : L"<none>";
    }
    CPoint CellPoint(int r, int c) { return grid.GetRow(r)->GetItem(c)->GetRect().CenterPoint(); }
    void Select(int nLeft, int nTop, int nRight, int nBottom)
    {
        grid.SetCurSel(CZaraGridCellID(nTop, nLeft), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
        grid.SetCurSel(CZaraGridCellID(nBottom, nRight), GRID_SEL_MOUSE | GRID_SEL_EXTEND, FALSE);
    }
    // A drag from a point, played by the grid as entering at another and dropping there.
    BOOL Drag(CPoint ptFrom, CPoint ptTo, DWORD dwKeyState, CRect* pFrame = nullptr, CRect* pMarker = nullptr)
    {
        grid.play = [=](COleDataObject& data) {
            const DROPEFFECT effect = grid.OnDragEnter(&data, dwKeyState, ptTo);
            if (pFrame != nullptr)
                *pFrame = grid.GetDropFrameRect();
            if (pMarker != nullptr)
                *pMarker = grid.GetDropMarkerRect();
            return effect != DROPEFFECT_NONE && grid.OnDrop(&data, effect, ptTo) ? effect : DROPEFFECT_NONE;
        };
        grid.PrepareDrag(ptFrom);
        return grid.StartDragDrop();
    }

    DraggingGrid grid;
    zara_grid_input::Source m_oldInput = {};
};

TEST_F(GridDragDrop, ABlockDraggedWithinTheGridMovesOrWithCtrlCopies)
{
    zara::ScopedMessageBoxHook hook([](const zara::MessageBoxRequest&) { return IDOK; });
    struct Case {
        DWORD dwKeyState;
        bool bMoved;
    };
    for (const Case& c : {Case{0, true}, Case{MK_CONTROL, false}}) {
        // Back to the original values.
        for (int r = 0; r < kRows; r++)
            for (int col = 0; col < kColumns; col++)
                grid.GetRow(r)->GetItem(col)->SetValue(COleVariant(Cell(r, col).c_str()), FALSE);
        Select(0, 0, 1, 1);
        CRect rectFrame;
        ASSERT_TRUE(Drag(CellPoint(0, 0), CellPoint(4, 2), c.dwKeyState, &rectFrame));
        // The frame covered the block's place: rows 4-5, columns 2-3.
        CZaraGridRange target(2, 4, 3, 5);
        EXPECT_EQ(grid.GetRangeRect(target, TRUE), rectFrame) << c.dwKeyState;
        EXPECT_EQ(Cell(0, 0), Text(4, 2));
        EXPECT_EQ(Cell(0, 1), Text(4, 3));
        EXPECT_EQ(Cell(1, 0), Text(5, 2));
        EXPECT_EQ(Cell(1, 1), Text(5, 3));
        EXPECT_EQ(c.bMoved ? L"" : Cell(0, 0), Text(0, 0)) << c.dwKeyState;
        EXPECT_EQ(c.bMoved ? L"" : Cell(1, 1), Text(1, 1)) << c.dwKeyState;
        EXPECT_EQ(Cell(2, 0), Text(2, 0));  // outside the block
        EXPECT_FALSE(grid.IsDragFromThisGrid());
        EXPECT_TRUE(grid.GetDropFrameRect().IsRectEmpty());
    }
}

// The row header lies left of every row: a block dropped there lies on no
// cell and is refused, both places left as they were.
TEST_F(GridDragDrop, ABlockDroppedOnTheRowHeaderIsRefused)
{
    zara::ScopedMessageBoxHook hook([](const zara::MessageBoxRequest&) { return IDOK; });
    grid.EnableRowHeader(TRUE);
    grid.AdjustLayout();
    Select(0, 0, 1, 1);
    const CPoint ptHeader(grid.GetRowHeaderWidth() / 2, grid.GetRow(4)->GetRect().CenterPoint().y);
    ASSERT_TRUE(grid.GetRowHeaderRect().PtInRect(ptHeader));
    Drag(CellPoint(0, 0), ptHeader, 0);
    for (int r = 0; r < kRows; r++)
        for (int c = 0; c < kColumns; c++)
            EXPECT_EQ(Cell(r, c), Text(r, c)) << r << "," << c;
}

TEST_F(GridDragDrop, RowsInsertBeforeOrAfterTheRowUnderTheMouseAtTheMarker)
{
    grid.SetWholeRowSel();
    ASSERT_TRUE(grid.GetSerializeManager()->SetMode(CZaraGridSerializeManager::SetModeRows));
    grid.SetCurSel(CZaraGridCellID(1, -1), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
    grid.SetCurSel(CZaraGridCellID(2, -1), GRID_SEL_MOUSE | GRID_SEL_EXTEND, FALSE);
    const CRect rect5 = grid.GetRow(5)->GetRect();
    const CRect rect2 = grid.GetRow(2)->GetRect();

    // Inside the dragged rows: refused, no marker.
    CRect rectMarker;
    EXPECT_TRUE(Drag(CellPoint(1, 0), CPoint(rect2.CenterPoint().x, rect2.top + 2), 0, nullptr, &rectMarker));
    EXPECT_TRUE(rectMarker.IsRectEmpty());
    EXPECT_EQ(Cell(1, 0), Text(1, 0));

    // The lower half of row 5: a 5-pixel band at its bottom, then after it.
    grid.SetCurSel(CZaraGridCellID(1, -1), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
    grid.SetCurSel(CZaraGridCellID(2, -1), GRID_SEL_MOUSE | GRID_SEL_EXTEND, FALSE);
    ASSERT_TRUE(Drag(CellPoint(1, 0), CPoint(rect5.CenterPoint().x, rect5.bottom - 2), MK_CONTROL, nullptr,
                     &rectMarker));
    EXPECT_EQ(CRect(rect5.left, rect5.bottom - 2, rect5.right, rect5.bottom + 3), rectMarker);
    ASSERT_EQ(kRows + 2, grid.GetRowCount());
    EXPECT_EQ(Cell(5, 0), Text(5, 0));
    EXPECT_EQ(Cell(1, 0), Text(6, 0));
    EXPECT_EQ(Cell(2, 0), Text(7, 0));
    EXPECT_EQ(Cell(1, 0), Text(1, 0));  // copied: the source stays
}

// A data source offering the grid clipboard data of one cell, released
// when the test ends.
class CellDataSource {
public:
    CellDataSource(CZaraGridSerializeManager& manager, CFile& data) : m_pSource(new COleDataSource)
    {
        const ULONGLONG nLength = data.GetLength();
        HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, (SIZE_T)nLength);
        data.SeekToBegin();
        data.Read(::GlobalLock(hBlock), (UINT)nLength);
        ::GlobalUnlock(hBlock);
        m_pSource->CacheGlobalData((CLIPFORMAT)manager.GetClipboardFormatId(), hBlock);
        object.Attach(m_pSource->GetDataObject(), FALSE);
    }
    ~CellDataSource()
    {
        object.Release();
        m_pSource->InternalRelease();
    }
    CellDataSource(const CellDataSource&) = delete;
    CellDataSource& operator=(const CellDataSource&) = delete;

    COleDataObject object;

private:
    COleDataSource* m_pSource;
};

// A drag that left the grid takes its data along: the next drag entering at
// the same cell is checked with its own data and drops that. The grid's own
// drag, dropped elsewhere as a move after passing over it, still clears its
// cells.
TEST_F(GridDragDrop, ALeftDragLeavesNoDataForTheNextDrag)
{
    zara::ScopedMessageBoxHook hook([](const zara::MessageBoxRequest&) { return IDOK; });
    CZaraGridSerializeManager& manager = *grid.GetSerializeManager();
    // The data of cell (0, 0) holding a text, as another grid would offer it.
    const auto cellData = [&](const wchar_t* text, CMemFile& file) {
        grid.GetRow(0)->GetItem(0)->SetValue(COleVariant(text), FALSE);
        Select(0, 0, 0, 0);
        ASSERT_TRUE(manager.PrepareDataFromSelection());
        ASSERT_TRUE(manager.WriteToFile(file));
        manager.Clear();
    };
    CMemFile fileFirst, fileNext;
    cellData(L"first", fileFirst);
    cellData(L"next", fileNext);
    grid.GetRow(0)->GetItem(0)->SetValue(COleVariant(Cell(0, 0).c_str()), FALSE);
    CellDataSource first(manager, fileFirst), next(manager, fileNext);

    const CPoint pt = CellPoint(4, 2);
    ASSERT_EQ(DROPEFFECT_MOVE, grid.OnDragEnter(&first.object, 0, pt));
    grid.OnDragLeave();  // dropped elsewhere
    EXPECT_EQ(DROPEFFECT_NONE, grid.GetDropEffect());
    const DROPEFFECT effect = grid.OnDragEnter(&next.object, MK_CONTROL, pt);
    EXPECT_EQ(DROPEFFECT_COPY, effect);
    ASSERT_TRUE(grid.OnDrop(&next.object, effect, pt));
    EXPECT_EQ(L"next", Text(4, 2));

    // This grid's own drag over itself, dropped elsewhere as a move.
    Select(1, 1, 1, 1);
    grid.play = [&](COleDataObject& data) {
        grid.OnDragEnter(&data, 0, CellPoint(5, 3));
        grid.OnDragLeave();
        return DROPEFFECT_MOVE;
    };
    grid.PrepareDrag(CellPoint(1, 1));
    ASSERT_TRUE(grid.StartDragDrop());
    EXPECT_EQ(L"", Text(1, 1));
    EXPECT_EQ(Cell(5, 3), Text(5, 3));
}

// The selection's frame is grabbed on its outer two pixels only, and only
// while something is selected.
TEST_F(GridDragDrop, TheSelectionBorderIsTheFramesOuterTwoPixels)
{
    grid.SetCurSel(CZaraGridCellID(-1, -1), 0, FALSE);
    EXPECT_FALSE(grid.HitTestSelectionBorder(CellPoint(2, 1)));
    Select(1, 2, 2, 4);
    const CRect frame = grid.CalcSelectionFrame();
    ASSERT_FALSE(frame.IsRectEmpty());
    const CPoint mid = frame.CenterPoint();
    struct Case {
        CPoint pt;
        BOOL bHit;
        const char* what;
    };
    const Case cases[] = {
        {CPoint(frame.left, mid.y), TRUE, "left edge"},
        {CPoint(frame.left + 1, mid.y), TRUE, "one pixel in from the left"},
        {CPoint(frame.left + 2, mid.y), FALSE, "two pixels in from the left"},
        {CPoint(frame.right - 1, mid.y), TRUE, "right edge"},
        {CPoint(frame.right - 2, mid.y), TRUE, "one pixel in from the right"},
        {CPoint(frame.right - 3, mid.y), FALSE, "two pixels in from the right"},
        {CPoint(mid.x, frame.top), TRUE, "top edge"},
        {CPoint(mid.x, frame.top + 2), FALSE, "two pixels below the top"},
        {CPoint(mid.x, frame.bottom - 2), TRUE, "one pixel above the bottom"},
        {CPoint(mid.x, frame.bottom), FALSE, "just below"},
        {CPoint(frame.left - 1, mid.y), FALSE, "just left"},
        {CPoint(frame.left, frame.top), TRUE, "top-left corner"},
        {mid, FALSE, "inside"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bHit, grid.HitTestSelectionBorder(c.pt)) << c.what;
}

// A mouse selection that reaches the edge of the rows runs the drag's edge
// scrolling, which places the insert marker of a row-mode grid. No drag is
// under way, so the grid must not show it.
TEST_F(GridDragDrop, AMouseSelectionAtTheEdgeDrawsNoInsertMarker)
{
    grid_test_input::ScopedInput input;
    ASSERT_TRUE(grid.GetSerializeManager()->SetMode(CZaraGridSerializeManager::SetModeRows));
    const CPoint ptPress = CellPoint(1, 1);
    const CPoint ptEdge(ptPress.x, grid.GetRowsRect().bottom - 2);
    grid_test_input::held.insert(VK_LBUTTON);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptPress.x, ptPress.y));
    ASSERT_TRUE(grid.IsMouseSelecting());
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptEdge.x, ptEdge.y));
    grid_test_input::held.erase(VK_LBUTTON);
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptEdge.x, ptEdge.y));
    const CRect rectMarker = grid.GetDropMarkerRect();
    ASSERT_FALSE(rectMarker.IsRectEmpty());

    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas shown(rectClient.Width(), rectClient.Height());
    grid.SendMessage(WM_PRINTCLIENT, (WPARAM)shown.DC().GetSafeHdc(), PRF_CLIENT);
    // The same grid once a drag passing over it has taken the marker away.
    grid.OnDragLeave();
    ASSERT_TRUE(grid.GetDropMarkerRect().IsRectEmpty());
    DibCanvas clean(rectClient.Width(), rectClient.Height());
    grid.SendMessage(WM_PRINTCLIENT, (WPARAM)clean.DC().GetSafeHdc(), PRF_CLIENT);
    int nDiffering = 0;
    for (int y = std::max(0, (int)rectMarker.top); y < std::min(shown.Height(), (int)rectMarker.bottom); y++)
        for (int x = std::max(0, (int)rectMarker.left); x < std::min(shown.Width(), (int)rectMarker.right); x++)
            if (shown.Pixel(x, y) != clean.Pixel(x, y))
                nDiffering++;
    EXPECT_EQ(0, nDiffering);
}

TEST_F(GridDragDrop, AReadOnlyGridTakesNoDrop)
{
    grid.SetReadOnly(TRUE);
    Select(0, 0, 0, 0);
    DROPEFFECT effect = DROPEFFECT_COPY;
    grid.play = [&](COleDataObject& data) {
        effect = grid.OnDragEnter(&data, 0, CellPoint(3, 3));
        return effect;
    };
    grid.PrepareDrag(CellPoint(0, 0));
    EXPECT_TRUE(grid.StartDragDrop());
    EXPECT_EQ(DROPEFFECT_NONE, effect);
    EXPECT_EQ(Cell(3, 3), Text(3, 3));
}

TEST_F(GridDragDrop, APressOnASelectedCellDragsOnlyOnceTheMouseMovesFarEnough)
{
    grid.EnableCellDragDrop();
    Select(0, 0, 1, 1);
    const CPoint pt = CellPoint(1, 1);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(grid.IsDragPending());
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 3, pt.y + 3));
    EXPECT_EQ(0, grid.nLoops);
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 8, pt.y));
    EXPECT_EQ(1, grid.nLoops);
    EXPECT_FALSE(grid.IsDragPending());
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x + 8, pt.y));

    // Released in place: the pressed cell alone is selected.
    Select(0, 0, 1, 1);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_FALSE(grid.IsDragPending());
    EXPECT_EQ(1, grid.nLoops);
    EXPECT_EQ(CZaraGridCellID(1, 1), grid.GetCurSel());
    EXPECT_FALSE(grid.IsItemSelected(CZaraGridCellID(0, 0)));
}

// A pending drag released where no row lies: the selection is cleared and
// the old current cell gets no click.
TEST_F(GridDragDrop, APendingDragReleasedBelowTheRowsClearsTheSelection)
{
    grid.EnableCellDragDrop();
    Select(0, 0, 1, 1);
    const CPoint ptBelow(CellPoint(kRows - 1, 1).x, grid.GetRow(kRows - 1)->GetRect().bottom + 20);
    CZaraGridItem* pHit = nullptr;
    ASSERT_EQ(nullptr, grid.HitTest(ptBelow, nullptr, &pHit));
    grid.PrepareDrag(ptBelow);
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptBelow.x, ptBelow.y));
    EXPECT_FALSE(grid.IsDragPending());
    EXPECT_TRUE(grid.GetCurSel().IsNull());
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 2; c++)
            EXPECT_FALSE(grid.IsItemSelected(CZaraGridCellID(r, c))) << r << "," << c;
    EXPECT_EQ(nullptr, grid.GetInplaceEditWnd());
}

// A press on the selection's border released in place clicks the pressed
// cell as a press on it would: a press on the current cell edits it, even
// after an earlier press on another cell only selected that one.
TEST_F(GridDragDrop, APressOnTheBorderReleasedInPlaceClicksTheCellPressed)
{
    grid.SetEditOnClick(FALSE);
    const CPoint ptOther = CellPoint(3, 3);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptOther.x, ptOther.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptOther.x, ptOther.y));
    ASSERT_EQ(CZaraGridCellID(3, 3), grid.GetCurSel());
    ASSERT_EQ(nullptr, grid.GetInplaceEditWnd());

    grid.EnableSelectionBorderDrag();
    Select(1, 1, 1, 1);
    const CRect frame = grid.CalcSelectionFrame();
    const CPoint pt(frame.CenterPoint().x, frame.top + 1);
    ASSERT_TRUE(grid.HitTestSelectionBorder(pt));
    CZaraGridCellID idHit;
    ASSERT_NE(nullptr, grid.HitTest(pt, &idHit));
    ASSERT_EQ(CZaraGridCellID(1, 1), idHit);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ASSERT_TRUE(grid.IsDragPending());
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(CZaraGridCellID(1, 1), grid.GetCurSel());
    EXPECT_NE(nullptr, grid.GetInplaceEditWnd());
}

// An owner that takes the drag over leaves no drag state behind.
TEST_F(GridDragDrop, ADragTheOwnerTakesOverLeavesNoDragState)
{
    grid.EnableRowHeader(TRUE);
    grid.AdjustLayout();
    grid.bOwnerTakesDrag = TRUE;
    struct Case {
        const char* name;
        bool bRowHeader;
    };
    const Case cases[] = {{"cell", false}, {"row header", true}};
    for (const Case& c : cases) {
        Select(0, 2, kColumns - 1, 3);
        const CPoint pt = c.bRowHeader ? CPoint(grid.GetRowHeaderWidth() / 2, CellPoint(3, 0).y) : CellPoint(3, 1);
        grid.PrepareDrag(pt);
        EXPECT_TRUE(grid.StartDragDrop()) << c.name;
        EXPECT_FALSE(grid.IsDragFromRowHeader()) << c.name;
        EXPECT_EQ(CZaraGridCellID(0, 0), grid.GetDragSourceCell()) << c.name;
        EXPECT_FALSE(grid.IsDragFromThisGrid()) << c.name;
        EXPECT_FALSE(grid.IsDragPending()) << c.name;
    }
    EXPECT_EQ(2, grid.nOwnerDrags);
    EXPECT_EQ(0, grid.nLoops);
}

// A press whose release the grid never saw (it happened outside) starts no
// drag when the mouse later moves over the grid with no button down.
TEST_F(GridDragDrop, AMoveWithoutTheButtonDownStartsNoDrag)
{
    grid.EnableCellDragDrop();
    Select(0, 0, 1, 1);
    const CPoint pt = CellPoint(1, 1);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ASSERT_TRUE(grid.IsDragPending());
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x + 20, pt.y));
    EXPECT_EQ(0, grid.nLoops);
    EXPECT_FALSE(grid.IsDragPending());
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 40, pt.y));
    EXPECT_EQ(0, grid.nLoops);
}

TEST_F(GridDragDrop, APressOnTheHeaderOfAFullySelectedRowDragsElseItSelects)
{
    grid.EnableRowHeader(TRUE);
    grid.AdjustLayout();
    const auto headerPoint = [&](int r) {
        return CPoint(grid.GetRowHeaderWidth() / 2, grid.GetRow(r)->GetRect().CenterPoint().y);
    };
    const auto selectedRows = [&] {
        std::wstring rows;
        for (int r = 0; r < kRows; r++)
            rows += grid.IsRowSelected(r, TRUE) ? L'R' : grid.IsRowSelected(r, FALSE) ? L'c' : L'.';
        return rows;
    };
    struct Case {
        const char* name;
        DWORD dwOptions;
        int nRight;  // rows 2-3 are selected from column 0 to this one
        int nPress;
        bool bPending;
        const wchar_t* afterPress;
    };
    const Case cases[] = {
        {"whole rows drag", 0xFFFFFFFF, kColumns - 1, 3, true, L"..RR...."},
        {"part rows select", 0xFFFFFFFF, kColumns - 2, 3, false, L"...R...."},
        {"unselected row selects", 0xFFFFFFFF, kColumns - 1, 5, false, L".....R.."},
        {"drag bit off selects", 8, kColumns - 1, 3, false, L"...R...."},
        {"no bits does nothing", 0, kColumns - 1, 3, false, L"..RR...."},
        {"drag bit alone", 1, kColumns - 1, 3, true, L"..RR...."},
        {"drag bit alone, unselected row", 1, kColumns - 1, 6, false, L"..RR...."},
    };
    for (const Case& c : cases) {
        grid.SetRowHeaderOptions(c.dwOptions);
        Select(0, 2, c.nRight, 3);
        const CPoint pt = headerPoint(c.nPress);
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        EXPECT_EQ(c.bPending, grid.IsDragPending() != FALSE) << c.name;
        EXPECT_EQ(std::wstring(c.afterPress), selectedRows()) << c.name;
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        EXPECT_FALSE(grid.IsDragPending()) << c.name;
        // A release in place selects the pressed row alone.
        if (c.bPending) {
            EXPECT_EQ(L"...R....", selectedRows()) << c.name;
        }
    }
    EXPECT_EQ(0, grid.nLoops);

    // Moved far enough, the press drags the rows from the header: a drop on
    // row 6 of the row header puts the two rows' cells there.
    zara::ScopedMessageBoxHook hook([](const zara::MessageBoxRequest&) { return IDOK; });
    grid.SetRowHeaderOptions(0xFFFFFFFF);
    Select(0, 2, kColumns - 1, 3);
    const CPoint ptFrom = headerPoint(3), ptTo = headerPoint(6);
    grid.play = [&](COleDataObject& data) {
        const DROPEFFECT effect = grid.OnDragEnter(&data, MK_CONTROL, ptTo);
        return effect != DROPEFFECT_NONE && grid.OnDrop(&data, effect, ptTo) ? effect : DROPEFFECT_NONE;
    };
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFrom.x, ptFrom.y));
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptFrom.x, ptFrom.y + 8));
    EXPECT_EQ(1, grid.nLoops);
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptFrom.x, ptFrom.y + 8));
    // Row 3 was pressed: the block lands with row 3 on row 6.
    EXPECT_EQ(Cell(2, 0), Text(5, 0));
    EXPECT_EQ(Cell(3, 0), Text(6, 0));
    EXPECT_EQ(Cell(3, kColumns - 1), Text(6, kColumns - 1));
    EXPECT_EQ(Cell(2, 0), Text(2, 0));  // copied
    EXPECT_EQ(Cell(7, 0), Text(7, 0));
}

}  // namespace
