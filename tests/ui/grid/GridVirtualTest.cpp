// Virtual mode: rows built from requests only for what is needed, kept in
// the page cache, placed and hit from their index alone.
#include "GridTestOwner.h"

#include "../core/DibCanvas.h"

#include "COleException.h"
#include "CZaraGridDateTimeItem.h"
#include "CZaraGridFilter.h"
#include "CZaraGridMergedCells.h"
#include "GridTestInput.h"
#include "ScopedRestore.h"
#include "ZaraGridInput.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// What the callback answers, and what it was asked.
struct Source {
    int nStopColumn = -1;       // a false answer for this column
    int nRefuseRow = -1;        // a false answer for this row
    int nRefuseFrom = INT_MAX;  // false answers for this row and all after it
    VARIANT varSpecial = {};    // the value of column 1 when set
    COLORREF clrRow1 = (COLORREF)-1;
    std::set<int> rowsAsked;    // rows asked for (column -1)
    std::vector<std::pair<int, int>> asked;
};

BOOL Answer(GridDispInfo* pInfo, LPARAM lParam)
{
    Source& s = *reinterpret_cast<Source*>(lParam);
    s.asked.emplace_back(pInfo->row, pInfo->column);
    if (pInfo->row == s.nRefuseRow || pInfo->row >= s.nRefuseFrom)
        return FALSE;
    if (pInfo->column < 0) {
        s.rowsAsked.insert(pInfo->row);
        pInfo->data = (DWORD_PTR)(pInfo->row + 1000);
        return TRUE;
    }
    if (pInfo->column == s.nStopColumn)
        return FALSE;
    if (pInfo->column == 1 && s.varSpecial.vt != VT_EMPTY) {
        VariantCopy(&pInfo->value, &s.varSpecial);
    } else {
        pInfo->value.vt = VT_I4;
        pInfo->value.lVal = pInfo->row * 10 + pInfo->column;
    }
    if (pInfo->row == 1)
        pInfo->background = s.clrRow1;
    return TRUE;
}

SHORT WINAPI NoKeyHeld(int) { return 0; }

class GridVirtual : public GridOwnerFixture {
protected:
    void SetUp() override
    {
        m_oldInput = zara_grid_input::SetSource(zara_grid_input::Source{NoKeyHeld, nullptr, nullptr});
        GridOwnerFixture::SetUp();
    }
    void TearDown() override
    {
        GridOwnerFixture::TearDown();
        zara_grid_input::SetSource(m_oldInput);
    }
    void Start(int nRows)
    {
        grid.EnableVirtualMode(Answer, (LPARAM)&source);
        grid.SetVirtualRowCount(nRows);
    }
    // The rows a page shows: those whose rectangle meets the rows area.
    std::set<int> RowsOnScreen()
    {
        std::set<int> rows;
        const CRect rectList = grid.GetRowsRect();
        for (int i = 0; i < grid.GetVirtualRowCount(); i++) {
            CRect rect = grid.GetVirtualRowRect(i);
            if (rect.top >= rectList.bottom)
                break;
            if (rect.bottom > rectList.top)
                rows.insert(i);
        }
        return rows;
    }
    Source source;
    zara_grid_input::Source m_oldInput = {};
};

// A range reaching to the last row index there can be ends with the last
// virtual row.
TEST_F(GridVirtual, ARangeToTheLastPossibleRowIsClearedUpToTheLastRow)
{
    Start(5);
    EXPECT_TRUE(grid.ClearRange(CZaraGridRange(0, 3, 0, INT_MAX), FALSE, FALSE));
    for (int r = 0; r < 5; r++)
        EXPECT_EQ(r >= 3, grid.GetRow(r)->GetItem(0)->GetValue().vt == VT_EMPTY) << r;
}

TEST_F(GridVirtual, RowsAreRequestedOnlyForWhatIsShown)
{
    Start(1000000);
    EXPECT_EQ(1000000, grid.GetVirtualRowCount());
    EXPECT_EQ(0, grid.GetRowCount());  // the row list stays empty
    EXPECT_EQ(source.rowsAsked, RowsOnScreen());
    ASSERT_FALSE(source.rowsAsked.empty());
    EXPECT_GT(grid.GetVertScrollTotal(), 1000000 * (grid.GetRowHeight() - 1));

    // A row's cells hold the answers, and its data the row's.
    CZaraGridRow* pRow = grid.GetRow(2);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(2, pRow->GetRowId());
    EXPECT_EQ(1002u, pRow->GetData());
    ASSERT_EQ(3, pRow->GetItemCount());
    EXPECT_EQ(L"21", std::wstring(pRow->GetItem(1)->GetDisplayText()));

    // Scrolled to the middle: the rows shown there, and nothing between.
    source.rowsAsked.clear();
    grid.SetVertScrollPos(grid.GetVertScrollTotal() / 2);
    const std::set<int> shown = RowsOnScreen();
    EXPECT_EQ(source.rowsAsked, shown);
    ASSERT_FALSE(shown.empty());
    EXPECT_GT(*shown.begin(), 400000);
    EXPECT_EQ(*shown.begin(), grid.GetRow(*shown.begin())->GetRowId());
    // Rows already built are not asked for again.
    source.rowsAsked.clear();
    grid.SetVertScrollPos(grid.GetVertScrollPos() + 1);
    DibCanvas canvas(400, 300);
    grid.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    for (int r : source.rowsAsked)
        EXPECT_EQ(0u, shown.count(r)) << r;
}

TEST_F(GridVirtual, TheCacheTrimsToItsPagesAsTheGridScrolls)
{
    Start(100000);
    CZaraGridCache& cache = grid.GetVirtualCache();
    const int nPage = grid.GetRowsRect().Height();
    for (int i = 0; i < 400; i++)
        grid.SetVertScrollPos(grid.GetVertScrollPos() + nPage);
    EXPECT_LE(cache.GetPageCount(), cache.GetMaxPages());
    // The first rows went with their page: going back asks for them again.
    EXPECT_EQ(nullptr, cache.GetCachedRow(0));
    source.rowsAsked.clear();
    grid.SetVertScrollPos(0);
    EXPECT_EQ(1u, source.rowsAsked.count(0));
    EXPECT_LE(cache.GetPageCount(), cache.GetMaxPages());
}

// More rows than pixels can count: positions count rows, and every row,
// the last one too, can be scrolled to and pointed at.
TEST_F(GridVirtual, RowsBeyondWhatPixelsCanCountAreReachedByRows)
{
    const int nRows = 200000000;
    Start(nRows);
    ASSERT_GT((long long)nRows * grid.GetRowHeight(), (long long)INT_MAX);
    EXPECT_EQ(grid.GetRowHeight(), grid.GetVertScrollUnit());
    EXPECT_EQ(nRows, grid.GetVertScrollTotal());

    grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    const CRect rectList = grid.GetRowsRect();
    CZaraGridRow* pLast = grid.GetRow(nRows - 1);
    ASSERT_NE(nullptr, pLast);
    EXPECT_LE(pLast->GetRect().bottom, rectList.bottom + 1);
    EXPECT_GE(pLast->GetRect().top, rectList.top - 1);
    EXPECT_EQ(pLast, grid.HitTest(pLast->GetRect().CenterPoint()));
    EXPECT_EQ(L"1999999991", std::wstring(pLast->GetItem(1)->GetDisplayText()));

    // A line step moves one row; a row far up is brought into view.
    const int nPos = grid.GetVertScrollPos();
    grid.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(nPos - 1, grid.GetVertScrollPos());
    CZaraGridRow* pMiddle = grid.GetRow(123456789);
    ASSERT_NE(nullptr, pMiddle);
    grid.EnsureVisible(pMiddle);
    pMiddle = grid.GetRow(123456789);
    ASSERT_NE(nullptr, pMiddle);
    EXPECT_TRUE(CRect().IntersectRect(pMiddle->GetRect(), rectList));
}

// The current row after a page key from a row, in a grid of that many rows.
int RowAfterPageKey(CZaraGridCtrl& grid, int nFrom, UINT nKey)
{
    if (!grid.SetCurSel(CZaraGridCellID(nFrom, 1)))
        return -2;
    grid.SendMessage(WM_KEYDOWN, nKey, 0);
    return grid.GetCurSel().m_nRow;
}

// Page keys move a page of rows in a virtual grid as in a grid that holds
// its rows, far from the top too and up to the last row.
TEST_F(GridVirtual, PageKeysMoveAPageOfRowsAsInAListOfRows)
{
    AddRows(100);
    const int nDown = RowAfterPageKey(grid, 40, VK_NEXT) - 40;
    const int nUp = 40 - RowAfterPageKey(grid, 40, VK_PRIOR);
    ASSERT_GT(nDown, 1);
    ASSERT_GT(nUp, 1);
    grid.RemoveAll();

    const int kMillions = 10000000;
    struct Case {
        int nRows;
        int nFrom;
        UINT nKey;
        int nExpected;
    };
    const Case cases[] = {
        {100, 40, VK_NEXT, 40 + nDown},
        {100, 40, VK_PRIOR, 40 - nUp},
        {kMillions, 5000000, VK_NEXT, 5000000 + nDown},
        {kMillions, 5000000, VK_PRIOR, 5000000 - nUp},
        {kMillions, kMillions - 2, VK_NEXT, kMillions - 1},
        {kMillions, 1, VK_PRIOR, 0},
    };
    for (const Case& c : cases) {
        Start(c.nRows);
        EXPECT_EQ(c.nExpected, RowAfterPageKey(grid, c.nFrom, c.nKey)) << c.nRows << " rows from " << c.nFrom;
        // The new current row is shown.
        CZaraGridRow* pRow = grid.GetRow(grid.GetCurSel().m_nRow);
        ASSERT_NE(nullptr, pRow);
        EXPECT_TRUE(CRect().IntersectRect(pRow->GetRect(), grid.GetRowsRect())) << c.nRows << " rows from " << c.nFrom;
    }
}

// A pan moves the rows by the pixels the finger moved, where positions
// count pixels and where they count rows (then a part of a row is carried
// to the next step).
TEST_F(GridVirtual, APanMovesVirtualRowsByTheFingersPixels)
{
    for (const int nRows : {10000000, 200000000}) {
        Start(nRows);
        const int h = grid.GetRowHeight();
        ASSERT_GT(h, 2);
        grid.SetVertScrollPos(grid.GetVertScrollTotal() / 2);
        const long long nBefore = grid.GetVertScrollPixels();
        const CPoint ptFrom = grid.GetRowsRect().CenterPoint();
        CSize over(0, 0);
        // Up by one and a half rows, then by the rest of three rows.
        EXPECT_FALSE(grid.OnGestureEventPan(ptFrom, ptFrom - CSize(0, h + h / 2), over)) << nRows;
        EXPECT_FALSE(grid.OnGestureEventPan(ptFrom, ptFrom - CSize(0, 2 * h - h / 2), over)) << nRows;
        EXPECT_EQ(CSize(0, 0), over) << nRows;
        EXPECT_EQ(nBefore + 3 * h, grid.GetVertScrollPixels()) << nRows;
        // And back down by two rows.
        EXPECT_FALSE(grid.OnGestureEventPan(ptFrom, ptFrom + CSize(0, 2 * h), over)) << nRows;
        EXPECT_EQ(nBefore + h, grid.GetVertScrollPixels()) << nRows;
        // Beyond the top, the rest is over-pan.
        grid.SetVertScrollPos(0);
        EXPECT_TRUE(grid.OnGestureEventPan(ptFrom, ptFrom + CSize(0, 30), over)) << nRows;
        EXPECT_EQ(CSize(0, 30), over) << nRows;
        EXPECT_EQ(0, grid.GetVertScrollPos()) << nRows;
    }
}

// Pans of a few pixels move a virtual grid either way: the top row shown
// is the one that holds the pixel the finger has moved to.
TEST_F(GridVirtual, SmallPansMoveVirtualRowsEitherWay)
{
    Start(1000);
    const int h = grid.GetRowHeight();
    ASSERT_GT(h, 6);
    ASSERT_EQ(1, grid.GetVertScrollUnit());
    const CPoint ptFrom = grid.GetRowsRect().CenterPoint();
    for (const int nDir : {-1, 1}) {
        SCOPED_TRACE(nDir);
        grid.SetVertScrollPos(100 * h);
        const int nBefore = grid.GetVertScrollPos();
        ASSERT_EQ(100 * h, nBefore);
        CSize over(0, 0);
        // Steps of 3 pixels, together more than one row and less than two.
        const int nSteps = h / 3 + 1;
        for (int i = 0; i < nSteps; i++)
            grid.OnGestureEventPan(ptFrom, ptFrom - CSize(0, 3 * nDir), over);
        EXPECT_EQ((nBefore + nDir * 3 * nSteps) / h * h, grid.GetVertScrollPos());
        EXPECT_NE(nBefore, grid.GetVertScrollPos());
        EXPECT_EQ(CSize(0, 0), over);
    }
}

// The row under the zoom's anchor stays under it when the new row height
// takes the grid across the line between positions in pixels and in rows.
TEST_F(GridVirtual, ZoomKeepsTheRowUnderTheAnchorAcrossPixelsAndRows)
{
    grid.SetScaleRange(0.5, 4.0);
    Start(100);
    const int h1 = grid.GetRowHeight();
    grid.SetScale(2.0, FALSE);
    const int h2 = grid.GetRowHeight();
    grid.SetScale(1.0, FALSE);
    ASSERT_GT(h2, h1);
    // Pixels at zoom 1, rows at zoom 2.
    const int nRows = (INT_MAX / 2) / h1;
    struct Case {
        int nRows;
        double dblFrom;
        double dblTo;
        bool bAnchor;  // else the top row stays
    };
    const Case cases[] = {
        {nRows, 1.0, 2.0, true},
        {nRows, 2.0, 1.0, true},
        {100000, 1.0, 1.5, true},
        {nRows, 1.0, 2.0, false},
        {nRows, 2.0, 1.0, false},
    };
    for (const Case& c : cases) {
        grid.SetScale(c.dblFrom, FALSE);
        Start(c.nRows);
        grid.SetVertScrollPos(grid.GetVertScrollTotal() / 2);
        const CRect rectList = grid.GetRowsRect();
        const CPoint ptAnchor = c.bAnchor ? CPoint(30, rectList.Height() / 2) : CPoint(0, 0);
        // A point of the rows area, which the taller header moves down.
        const CSize offset = c.bAnchor ? CSize(ptAnchor) : CSize(30, 2);
        CZaraGridRow* pBefore = grid.HitTest(rectList.TopLeft() + offset);
        ASSERT_NE(nullptr, pBefore);
        const int nRow = pBefore->GetRowId();
        grid.SetScale(c.dblTo, FALSE, ptAnchor);
        ASSERT_DOUBLE_EQ(c.dblTo, grid.GetScale());
        CZaraGridRow* pAfter = grid.HitTest(grid.GetRowsRect().TopLeft() + offset);
        ASSERT_NE(nullptr, pAfter) << c.dblFrom << " to " << c.dblTo << " " << c.bAnchor;
        EXPECT_LE(std::abs(pAfter->GetRowId() - nRow), 1) << c.dblFrom << " to " << c.dblTo << " " << c.bAnchor << ": " << nRow;
    }
    grid.SetScale(1.0, FALSE);
}

// Without an anchor a zoom leaves the position as it is while it counts the
// same thing before and after: pixels (the rows shown move) or rows.
TEST_F(GridVirtual, ZoomWithoutAnAnchorKeepsThePosition)
{
    grid.SetScaleRange(0.5, 4.0);
    Start(100);
    const int h1 = grid.GetRowHeight();
    grid.SetScale(2.0, FALSE);
    const int h2 = grid.GetRowHeight();
    grid.SetScale(1.0, FALSE);
    ASSERT_GT(h2, h1);
    // Rows at both zooms.
    const int nRowsMode = (INT_MAX / 2) / h1 + 1;
    struct Case {
        int nRows;
        double dblFrom;
        double dblTo;
        int nPos;  // at the zoom from
    };
    const Case cases[] = {
        {1000, 1.0, 2.0, 100 * h1},
        {1000, 2.0, 1.0, 100 * h2},
        {nRowsMode, 1.0, 2.0, 1000},
        {nRowsMode, 2.0, 1.0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nRows << ": " << c.dblFrom << " to " << c.dblTo);
        grid.SetScale(c.dblFrom, FALSE);
        Start(c.nRows);
        const int nUnit = grid.GetVertScrollUnit();
        grid.SetVertScrollPos(c.nPos);
        ASSERT_EQ(c.nPos, grid.GetVertScrollPos());
        grid.SetScale(c.dblTo, FALSE);
        ASSERT_DOUBLE_EQ(c.dblTo, grid.GetScale());
        ASSERT_EQ(nUnit == 1, grid.GetVertScrollUnit() == 1);
        // Pixels: moved on to the next row's top at most.
        const int nStep = nUnit == 1 ? grid.GetRowHeight() - 1 : 0;
        EXPECT_GE(grid.GetVertScrollPos(), c.nPos);
        EXPECT_LE(grid.GetVertScrollPos(), c.nPos + nStep);
    }
    grid.SetScale(1.0, FALSE);
}

// Rows at the very end of the int range are built once and found again,
// and a selection or a walk over them reaches them.
TEST_F(GridVirtual, TheLastRowsOfTheIntRangeAreBuiltOnce)
{
    Start(INT_MAX);
    const int nLast = INT_MAX - 1;
    std::vector<CZaraGridRow*> rows;
    for (int nRow = nLast - 2; nRow <= nLast; nRow++) {
        CZaraGridRow* pRow = grid.GetRow(nRow);
        ASSERT_NE(nullptr, pRow) << nRow;
        rows.push_back(pRow);
    }
    for (int nRow = nLast - 2; nRow <= nLast; nRow++) {
        EXPECT_EQ(rows[(size_t)(nRow - (nLast - 2))], grid.GetRow(nRow)) << nRow;
        EXPECT_EQ(1, std::count(source.asked.begin(), source.asked.end(), std::make_pair(nRow, -1))) << nRow;
    }
    const CZaraGridRange range(0, nLast - 2, 0, nLast);
    grid.SelectRange(range, TRUE, FALSE);
    std::vector<int> walked;
    grid.ForEachRowInRange(
        range, [&](CZaraGridRow* pRow, const CZaraGridRange&) { walked.push_back(pRow->GetRowId()); }, nullptr,
        nullptr);
    EXPECT_EQ((std::vector<int>{nLast - 2, nLast - 1, nLast}), walked);
    for (int nRow = nLast - 2; nRow <= nLast; nRow++) {
        CZaraGridRow* pRow = grid.GetVirtualCache().GetCachedRow(nRow);
        ASSERT_NE(nullptr, pRow) << nRow;
        EXPECT_TRUE(pRow->GetItem(0)->IsSelected()) << nRow;
    }
}

TEST_F(GridVirtual, AFalseAnswerEndsTheRowsCellsOrGivesNoRow)
{
    for (int c = 3; c < 5; c++)
        grid.InsertColumn(c, L"more", 40);
    source.nStopColumn = 3;
    source.nRefuseRow = 4;
    Start(10);
    CZaraGridRow* pRow = grid.GetRow(0);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(3, pRow->GetItemCount());
    EXPECT_EQ(nullptr, grid.GetRow(4));
    EXPECT_EQ(nullptr, grid.GetRow(10));
    EXPECT_EQ(nullptr, grid.GetRow(-1));
}

TEST_F(GridVirtual, ValuesOfUnsupportedTypesArriveAsEmptyCells)
{
    struct Case {
        VARTYPE vt;
        bool bKept;
    };
    for (const Case& c : {Case{VT_DECIMAL, false}, Case{VT_I1, false}, Case{VT_BSTR, true}, Case{VT_R8, true}}) {
        VariantClear(&source.varSpecial);
        if (c.vt == VT_BSTR) {
            source.varSpecial.vt = VT_BSTR;
            source.varSpecial.bstrVal = SysAllocString(L"text");
        } else if (c.vt == VT_R8) {
            source.varSpecial.vt = VT_R8;
            source.varSpecial.dblVal = 1.5;
        } else if (c.vt == VT_I1) {
            source.varSpecial.vt = VT_I1;
            source.varSpecial.cVal = 7;
        } else {
            source.varSpecial.vt = VT_DECIMAL;
            source.varSpecial.decVal.Lo32 = 5;
        }
        Start(3);  // drops the rows built before
        CZaraGridRow* pRow = grid.GetRow(0);
        ASSERT_NE(nullptr, pRow);
        EXPECT_EQ(c.bKept ? c.vt : (VARTYPE)VT_EMPTY, pRow->GetItem(1)->GetValue().vt) << c.vt;
    }
    VariantClear(&source.varSpecial);
}

// A grid whose second column holds date cells, which start as dates.
class DateColumnGrid : public CZaraGridCtrl {
public:
    CZaraGridItem* CreateItem(int nRow, int nColumn) override
    {
        return nColumn == 1 ? new CZaraGridDateTimeItem : CZaraGridCtrl::CreateItem(nRow, nColumn);
    }
};

class GridVirtualKinds : public GridOwnerFixtureOf<DateColumnGrid> {
protected:
    Source source;
};

TEST_F(GridVirtualKinds, ACellOfAnotherKindTakesTheRecordsValueWhateverItsType)
{
    for (VARTYPE vt : {(VARTYPE)VT_BSTR, (VARTYPE)VT_R8, (VARTYPE)VT_DATE}) {
        VariantClear(&source.varSpecial);
        source.varSpecial.vt = vt;
        if (vt == VT_BSTR)
            source.varSpecial.bstrVal = SysAllocString(L"text");
        else
            source.varSpecial.dblVal = 1.5;
        grid.EnableVirtualMode(Answer, (LPARAM)&source);
        grid.SetVirtualRowCount(3);
        CZaraGridRow* pRow = grid.GetRow(0);
        ASSERT_NE(nullptr, pRow);
        ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraGridDateTimeItem, pRow->GetItem(1)));
        const COleVariant& value = pRow->GetItem(1)->GetValue();
        EXPECT_EQ(vt, value.vt);
        if (vt == VT_BSTR)
            EXPECT_STREQ(L"text", value.bstrVal);
        else
            EXPECT_EQ(1.5, vt == VT_R8 ? value.dblVal : value.date);
    }
    VariantClear(&source.varSpecial);
}

TEST_F(GridVirtual, TheOwnerAnswersWithoutACallback)
{
    grid.EnableVirtualMode();
    grid.SetVirtualRowCount(5);
    // Not answered: no row.
    owner.received.clear();
    EXPECT_EQ(nullptr, grid.GetRow(3));
    auto notes = owner.Of(WM_NOTIFY);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(GRID_NOTIFY_GETDISPINFO, notes.back().nCode);
    owner.answers[WM_NOTIFY] = 1;
    CZaraGridRow* pRow = grid.GetRow(3);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(3, pRow->GetItemCount());
    EXPECT_EQ(VT_EMPTY, pRow->GetItem(0)->GetValue().vt);
}

TEST_F(GridVirtual, TheTreeColumnsMarginHitsTheRowButNoCell)
{
    Start(3);
    const int nMargin = grid.GetLeftMarginWidth();
    ASSERT_GT(nMargin, 0);
    const CRect rectRow = grid.GetVirtualRowRect(1);
    const int y = rectRow.CenterPoint().y;
    struct Case {
        int nTreeColumn;
        int nTreePos;
    };
    for (const Case& c : {Case{-1, 0}, Case{2, 2}}) {
        SCOPED_TRACE(c.nTreeColumn);
        grid.SetTreeColumn(c.nTreeColumn);
        for (int nPos = 0; nPos < 3; nPos++) {
            SCOPED_TRACE(nPos);
            const int x = rectRow.left + 80 * nPos + (nPos > c.nTreePos ? nMargin : 0) + 2;
            int nArea = 0;
            const CZaraGridCellID id = grid.HitTestVirtualRow(CPoint(x, y), &nArea);
            EXPECT_EQ(1, id.m_nRow);
            EXPECT_EQ(nPos == c.nTreePos ? -1 : nPos, id.m_nColumn);
            EXPECT_EQ(nPos == c.nTreePos ? 1 : 2, nArea);
        }
    }
}

TEST_F(GridVirtual, HitTestsComeFromTheGeometry)
{
    Start(3);
    const CRect rect0 = grid.GetVirtualRowRect(0);
    const CRect rectList = grid.GetRowsRect();
    EXPECT_EQ(rectList.top - 1, rect0.top);
    EXPECT_EQ(grid.GetRowHeight(), rect0.Height());
    EXPECT_TRUE(grid.GetVirtualRowRect(3).IsRectEmpty());

    const int nMargin = grid.GetLeftMarginWidth();
    ASSERT_GT(nMargin, 0);  // no row header: the first column carries a margin
    int nArea = 0;
    const int y = grid.GetVirtualRowRect(1).CenterPoint().y;
    CZaraGridCellID id = grid.HitTestVirtualRow(CPoint(rect0.left + nMargin / 2, y), &nArea);
    EXPECT_EQ(1, id.m_nRow);
    EXPECT_EQ(-1, id.m_nColumn);
    EXPECT_EQ(1, nArea);
    id = grid.HitTestVirtualRow(CPoint(rect0.left + nMargin + 85, y), &nArea);
    EXPECT_EQ(1, id.m_nRow);
    EXPECT_EQ(1, id.m_nColumn);
    EXPECT_EQ(2, nArea);
    // Below the last row: nothing.
    id = grid.HitTestVirtualRow(CPoint(rect0.left + 10, grid.GetVirtualRowRect(2).bottom + 5));
    EXPECT_EQ(-1, id.m_nRow);
    // The grid's own hit test gives the built row and its cell.
    CZaraGridItem* pItem = nullptr;
    CZaraGridRow* pRow = grid.HitTest(CPoint(rect0.left + nMargin + 85, y), nullptr, &pItem);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(1, pRow->GetRowId());
    EXPECT_EQ(pRow->GetItem(1), pItem);
}

// Given a row, the current cell there is the row's cell of the current
// column; without one, the current row's.
TEST_F(GridVirtual, TheCurrentCellOfAGivenRowIsItsCellOfTheCurrentColumn)
{
    Start(1000);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(2, 1)));
    struct Case {
        int nRow;  // -1: none given
        const wchar_t* text;
    };
    const Case cases[] = {{-1, L"21"}, {2, L"21"}, {5, L"51"}, {7, L"71"}};
    for (const Case& c : cases) {
        CZaraGridRow* pRow = c.nRow >= 0 ? grid.GetRow(c.nRow) : nullptr;
        CZaraGridItem* pItem = grid.GetCurSelItem(pRow);
        ASSERT_NE(nullptr, pItem) << c.nRow;
        EXPECT_EQ(std::wstring(c.text), std::wstring(pItem->GetDisplayText())) << c.nRow;
        if (pRow != nullptr)
            EXPECT_EQ(pRow->GetItem(1), pItem) << c.nRow;
    }
}

// A range's rectangle comes from its rows already built: a row not built
// adds nothing and is not asked for.
TEST_F(GridVirtual, ARangesRectangleAsksTheOwnerForNoRow)
{
    Start(1000000);
    CZaraGridRow* pTop = grid.GetVirtualCache().GetCachedRow(1);
    ASSERT_NE(nullptr, pTop);
    ASSERT_EQ(nullptr, grid.GetVirtualCache().GetCachedRow(500000));
    source.rowsAsked.clear();
    CRect rectExpected;
    rectExpected.UnionRect(pTop->GetItem(0)->GetRect(), pTop->GetItem(2)->GetRect());
    struct Case {
        CZaraGridRange range;
        CRect rect;
    };
    const Case cases[] = {
        {CZaraGridRange(0, 1, 2, 500000), rectExpected},
        {CZaraGridRange(0, 500000, 2, 1), rectExpected},
        {CZaraGridRange(0, 400000, 2, 500000), CRect()},
    };
    for (const Case& c : cases) {
        const CRect rect = grid.GetRangeRect(c.range, FALSE);
        EXPECT_EQ(c.rect, rect) << c.range.m_nTop << ".." << c.range.m_nBottom;
        grid.InvalidateRange(c.range);
    }
    EXPECT_EQ(std::set<int>(), source.rowsAsked);
    EXPECT_EQ(nullptr, grid.GetVirtualCache().GetCachedRow(500000));
}

TEST_F(GridVirtual, ARowBuiltAfterItWasSelectedComesMarked)
{
    Start(100000);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(7, 0)));
    ASSERT_NE(nullptr, grid.GetCurSelRow());
    EXPECT_TRUE(grid.GetRow(7)->GetItem(0)->IsSelected());
    // Far away: the selected row's page goes, and the current row with it.
    const int nPage = grid.GetRowsRect().Height();
    for (int i = 0; i < 300; i++)
        grid.SetVertScrollPos(grid.GetVertScrollPos() + nPage);
    EXPECT_EQ(nullptr, grid.GetVirtualCache().GetCachedRow(7));
    grid.SetVertScrollPos(0);
    CZaraGridRow* pRow = grid.GetRow(7);
    ASSERT_NE(nullptr, pRow);
    EXPECT_TRUE(pRow->GetItem(0)->IsSelected());
    EXPECT_FALSE(grid.GetRow(8)->GetItem(0)->IsSelected());
    EXPECT_EQ(pRow, grid.GetCurSelRow());
    // The keyboard moves on from it.
    grid.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(8, grid.GetCurSel().m_nRow);
    EXPECT_EQ(grid.GetRow(8), grid.GetCurSelRow());
    grid.SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(99999, grid.GetCurSel().m_nRow);
    EXPECT_LE(grid.GetVirtualRowRect(99999).bottom, grid.GetRowsRect().bottom);
}

// The far corner of an extended selection is found again from its id when
// its row went with its cache page: the rows scroll sideways to its cell.
TEST_F(GridVirtual, BringingTheLastSelectedRowIntoViewShowsItsCellAfterItsPageWent)
{
    grid.InsertColumn(grid.GetColumnCount(), L"wide", 500);
    Start(100000);
    grid.AdjustLayout();
    const int nWide = grid.GetColumnCount() - 1;
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(0, 0)));
    ASSERT_EQ(CZaraGridCellID(0, 0), grid.GetCurSel());
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(2000, nWide), GRID_SEL_MOUSE | GRID_SEL_EXTEND));
    ASSERT_EQ(CZaraGridCellID(0, 0), grid.GetCurSel());
    ASSERT_EQ(CZaraGridCellID(2000, nWide), grid.GetLastSel());
    // Far below: the page of the last selected row goes.
    const int nPage = grid.GetRowsRect().Height();
    for (int i = 0; i < 300; i++)
        grid.SetVertScrollPos(grid.GetVertScrollPos() + nPage);
    ASSERT_EQ(nullptr, grid.GetVirtualCache().GetCachedRow(2000));
    ASSERT_EQ(0, grid.GetHorzScrollPos());
    grid.EnsureVisible(grid.GetRow(2000));
    CRect rectColumn;
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(nWide, rectColumn));
    EXPECT_GT(grid.GetHorzScrollPos(), 0);
    EXPECT_EQ(grid.GetRowsRect().right, rectColumn.right);
}

// With more rows than pixels can count the rows scroll by rows, and the
// cell is still brought into view sideways after its row.
TEST_F(GridVirtual, BringingARowIntoViewByRowsScrollsToItsCellSideways)
{
    grid.InsertColumn(grid.GetColumnCount(), L"wide", 500);
    Start(200000000);
    grid.AdjustLayout();
    ASSERT_EQ(grid.GetRowHeight(), grid.GetVertScrollUnit());
    const int nWide = grid.GetColumnCount() - 1;
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1000, nWide), GRID_SEL_MOUSE | GRID_SEL_SINGLE));
    grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    grid.SetHorzScrollPos(0);
    ASSERT_EQ(0, grid.GetHorzScrollPos());
    grid.EnsureVisible(grid.GetRow(1000));
    CZaraGridRow* pRow = grid.GetRow(1000);
    ASSERT_NE(nullptr, pRow);
    EXPECT_TRUE(CRect().IntersectRect(pRow->GetRect(), grid.GetRowsRect()));
    CRect rectColumn;
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(nWide, rectColumn));
    EXPECT_GT(grid.GetHorzScrollPos(), 0);
    EXPECT_EQ(grid.GetRowsRect().right, rectColumn.right);
}

TEST_F(GridVirtual, PaintingDrawsTheBuiltRowsWithTheirColours)
{
    source.clrRow1 = RGB(255, 0, 0);
    Start(3);
    DibCanvas canvas(400, 300);
    grid.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    const CRect rect1 = grid.GetVirtualRowRect(1);
    int nRedIn = 0, nRedOut = 0;
    for (int y = 0; y < canvas.Height(); y++)
        for (int x = 0; x < canvas.Width(); x++)
            if (canvas.Pixel(x, y) == RGB(255, 0, 0))
                (y >= rect1.top && y < rect1.bottom ? nRedIn : nRedOut)++;
    EXPECT_GT(nRedIn, 3 * 60);  // three cells of row 1
    EXPECT_EQ(0, nRedOut);
}

// With no row in view that the owner can build, painting walks the indexes
// in view only: the rows above the view, which nothing placed, are not
// asked for.
TEST_F(GridVirtual, PaintingAViewOfRowsTheOwnerRefusesAsksForNoRowAboveIt)
{
    source.nRefuseFrom = 1;  // row 0 only
    Start(1000);
    ASSERT_EQ(1u, source.rowsAsked.count(0));
    const int h = grid.GetRowHeight();
    ASSERT_GT(h, 0);
    const int nTop = 500;
    grid.SetVertScrollPos(nTop * h);
    ASSERT_EQ(nTop * h, grid.GetVertScrollPos());
    ASSERT_EQ(nullptr, grid.GetRow(nTop));

    source.asked.clear();
    DibCanvas canvas(400, 300);
    ASSERT_TRUE(canvas.IsValid());
    grid.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    std::set<int> above;
    for (const auto& ask : source.asked)
        if (ask.first < nTop)
            above.insert(ask.first);
    EXPECT_EQ(std::set<int>(), above);
}

TEST_F(GridVirtual, SwitchingOffGivesBackAnEmptyRowList)
{
    AddRows(3);
    Start(50);
    EXPECT_EQ(0, grid.GetRowCount());
    EXPECT_FALSE(grid.IsEmpty());
    grid.DisableVirtualMode();
    EXPECT_FALSE(grid.IsVirtualMode());
    EXPECT_TRUE(grid.IsEmpty());
    EXPECT_EQ(nullptr, grid.GetRow(0));
    AddRows(2);
    EXPECT_EQ(2, grid.GetRowCount());
}

TEST_F(GridVirtual, InsertingARowIsRefused)
{
    Start(50);
    struct Case {
        const char* name;
        int (CZaraGridCtrl::*insert)(int, CZaraGridRow*, BOOL);
        int nPos;
    } const cases[] = {
        {"before the first", &CZaraGridCtrl::InsertRowBefore, 0},
        {"before, out of range", &CZaraGridCtrl::InsertRowBefore, 99},
        {"after the first", &CZaraGridCtrl::InsertRowAfter, 0},
        {"after, out of range", &CZaraGridCtrl::InsertRowAfter, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraGridRow* pRow = grid.CreateRow(3);
        EXPECT_EQ(-1, (grid.*c.insert)(c.nPos, pRow, FALSE));
        delete pRow;  // refused: still the caller's
        EXPECT_EQ(0, grid.GetRowCount());
        EXPECT_FALSE(grid.AreRowsChanged());
        ASSERT_NE(nullptr, grid.GetRow(0));
        EXPECT_EQ(0, grid.GetRow(0)->GetRowId());
    }
}

BOOL HideRowThree(CZaraGridRow* pRow, LPARAM) { return pRow->GetRowId() == 3; }

TEST_F(GridVirtual, WalksSearchesAndValueListsAskTheOwnerForNoRow)
{
    Start(1000);
    const std::set<int> built = source.rowsAsked;
    ASSERT_GT(built.size(), 5u);
    ASSERT_LT(built.size(), 100u);
    CZaraGridFilter filter;
    grid.SetFilter(&filter, HideRowThree, 0, FALSE);
    source.rowsAsked.clear();

    // A walk over ranges visits the rows built already, in order, minus
    // the filtered one, with the cells of the range's columns.
    struct Case {
        CZaraGridRange range;
        std::vector<int> rows;
        std::vector<std::wstring> cells;  // of the first row visited
    };
    std::vector<int> allBuilt;
    for (int r : built)
        if (r != 3)
            allBuilt.push_back(r);
    const Case cases[] = {
        {CZaraGridRange(0, 0, 2, 999), allBuilt, {L"0", L"1", L"2"}},
        {CZaraGridRange(1, 7, 2, 5), {5, 6, 7}, {L"51", L"52"}},
        {CZaraGridRange(0, 2, 0, 4), {2, 4}, {L"20"}},
        {CZaraGridRange(0, 900, 2, 999), {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> rows;
        std::vector<std::wstring> cells;
        grid.ForEachRowInRange(
            c.range, [&](CZaraGridRow* pRow, const CZaraGridRange&) { rows.push_back(pRow->GetRowId()); },
            [&](CZaraGridItem* pItem, const CZaraGridRange&) {
                if (rows.size() == 1)
                    cells.push_back(std::wstring(pItem->FormatItem()));
            },
            nullptr);
        EXPECT_EQ(c.rows, rows) << c.range.m_nTop << ".." << c.range.m_nBottom;
        EXPECT_EQ(c.cells, cells) << c.range.m_nTop << ".." << c.range.m_nBottom;
    }

    // Find and the filter's value list do not apply to virtual rows, even
    // to a built row that holds the text.
    EXPECT_FALSE(grid.FindText(L"51", FR_DOWN, 0x10));
    CZaraGridCellID id;
    EXPECT_FALSE(grid.FindItem(id, CZaraGridCellID(0, 0), GridSearchParams(L"51")));
    CStringList values;
    values.AddTail(L"left over");
    EXPECT_EQ(0, grid.GetColumnValueList(1, values, TRUE, FALSE));
    EXPECT_TRUE(values.IsEmpty());
    EXPECT_TRUE(source.rowsAsked.empty());
    grid.SetFilter(nullptr, nullptr, 0, FALSE);
}

BOOL HideFirstAndLast(CZaraGridRow* pRow, LPARAM lCount) { return pRow->GetRowId() == 0 || pRow->GetRowId() == (int)lCount - 1; }

TEST_F(GridVirtual, HomeAndEndStepOffAFilteredFirstOrLastRow)
{
    Start(50);
    CZaraGridFilter filter;
    struct Case {
        bool bFilter;
        UINT nKey;
        int nRow;
    };
    for (const Case& c : {Case{false, VK_HOME, 0}, Case{false, VK_END, 49}, Case{true, VK_HOME, 1}, Case{true, VK_END, 48}}) {
        grid.SetFilter(c.bFilter ? &filter : nullptr, c.bFilter ? HideFirstAndLast : nullptr, 50, FALSE);
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(20, 1)));
        grid.SendMessage(WM_KEYDOWN, c.nKey, 0);
        EXPECT_EQ(CZaraGridCellID(c.nRow, 1), grid.GetCurSel()) << c.bFilter << " " << c.nKey;
    }
    grid.SetFilter(nullptr, nullptr, 0, FALSE);
}

TEST_F(GridVirtual, AMergedRangeIsLookedUpInTheRowEvenWhenACellIsGiven)
{
    Start(50);
    CZaraGridItem other(COleVariant(L"x"));
    other.SetMergedCells(new CZaraGridMergedCells(CZaraGridRange(0, 2, 1, 3)));
    CZaraGridRange range;
    EXPECT_EQ(nullptr, grid.GetCellMergedRange(2, 1, &other, range));
    grid.DisableVirtualMode();
    EXPECT_EQ(&range, grid.GetCellMergedRange(2, 1, &other, range));
    EXPECT_EQ(CZaraGridRange(0, 2, 1, 3), range);
    other.SetMergedCells(nullptr);
}

// A boolean cell built from a request gets its list, as one added by hand.
TEST_F(GridVirtual, ABooleanCellFromARequestCarriesItsList)
{
    source.varSpecial.vt = VT_BOOL;
    source.varSpecial.boolVal = VARIANT_TRUE;
    Start(3);
    CZaraGridRow* pRow = grid.GetRow(0);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(VT_BOOL, pRow->GetItem(1)->GetValue().vt);
    EXPECT_NE(0u, pRow->GetItem(1)->GetFlags() & CZaraGridItem::FlagList);
    EXPECT_EQ(0u, pRow->GetItem(0)->GetFlags() & CZaraGridItem::FlagList);
    VariantClear(&source.varSpecial);
}

// Thumb drags and page steps leave the top row whole: a position between
// two rows moves on to the next row's top while more rows follow.
TEST_F(GridVirtual, ScrollsKeepTheTopRowWhole)
{
    Start(1000);
    const int h = grid.GetRowHeight();
    ASSERT_GT(h, 3);
    ASSERT_EQ(1, grid.GetVertScrollUnit());
    const int nPage = grid.GetRowsRect().Height();
    ASSERT_GT(nPage, h);
    struct Case {
        UINT nCode;
        int nThumb;  // the bar's position before the message
        int nExpected;
    } const cases[] = {
        {SB_THUMBPOSITION, 2 * h + h / 2, 3 * h},
        {SB_THUMBTRACK, 5 * h + 1, 6 * h},
        {SB_THUMBPOSITION, 4 * h, 4 * h},
        {SB_PAGEDOWN, 0, nPage / h * h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nCode << " " << c.nThumb);
        grid.SetVertScrollPos(0);
        grid.SetScrollPos(SB_VERT, c.nThumb, FALSE);
        grid.SendMessage(WM_VSCROLL, MAKEWPARAM(c.nCode, 0));
        EXPECT_EQ(c.nExpected, grid.GetVertScrollPos());
        CZaraGridRow* pTop = grid.GetRow(c.nExpected / h);
        ASSERT_NE(nullptr, pTop);
        EXPECT_GE(pTop->GetRect().top + 1, grid.GetRowsRect().top);
    }
    // At the end the last row shows whole.
    grid.SendMessage(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(0, grid.GetVertScrollPos() % h);
    EXPECT_GE(grid.GetVertScrollPos() + nPage, 1000 * h);
}

// Rows built earlier stand where their indexes now put them, in view or
// not: after Shift+Down past the bottom the selection frame starts above
// the view instead of at the first row's old place among the rows shown.
TEST_F(GridVirtual, BuiltRowsOutOfViewStandWhereTheScrollPutsThem)
{
    Start(1000);
    grid_test_input::ScopedInput input;
    ScopedValue<std::set<int>> shift(grid_test_input::held, {VK_SHIFT});
    const int nFirst = 2;
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(nFirst, 0), GRID_SEL_MOUSE | GRID_SEL_SINGLE));
    ASSERT_EQ(0, grid.GetVertScrollPos());
    const int nTarget = *RowsOnScreen().rbegin() + nFirst + 3;
    for (int i = 0; i < nTarget && grid.GetLastSel().m_nRow < nTarget; i++)
        grid.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(nTarget, grid.GetLastSel().m_nRow);
    ASSERT_EQ(1, grid.GetSelectionCount());
    const CRect rectList = grid.GetRowsRect();
    ASSERT_LE(grid.GetVirtualRowRect(nFirst).bottom, rectList.top);  // scrolled out above

    // Every built row, in view or not, against where its index puts it.
    CZaraGridCache& cache = grid.GetVirtualCache();
    using Placed = std::tuple<int, LONG, LONG, LONG, LONG>;  // row, left, top, right, bottom
    const auto place = [](int nRow, const CRect& rect) {
        return Placed(nRow, rect.left, rect.top, rect.right, rect.bottom);
    };
    std::vector<Placed> placed, expected;
    auto pages = cache.GetPageRanges();
    std::sort(pages.begin(), pages.end());
    for (const auto& page : pages)
        for (int i = page.first; i < page.first + page.second; i++)
            if (const CZaraGridRow* pRow = cache.GetCachedRow(i)) {
                placed.push_back(place(i, pRow->GetRect()));
                expected.push_back(place(i, grid.GetVirtualRowRect(i)));
            }
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(0, std::get<0>(placed.front()));
    EXPECT_EQ(expected, placed);

    // The frame runs from the first row's cell, above the view, to the
    // far corner's cell in view.
    const CZaraGridRow* pLast = grid.GetRow(nTarget);
    ASSERT_NE(nullptr, pLast);
    const CRect rectLastCell = pLast->GetItem(0)->GetRect();
    const int dy = rectLastCell.top - pLast->GetRect().top;
    const CRect rectFrame = grid.CalcSelectionFrame();
    EXPECT_EQ(grid.GetVirtualRowRect(nFirst).top + dy, rectFrame.top);
    EXPECT_EQ(rectLastCell.bottom, rectFrame.bottom);
    EXPECT_LT(rectFrame.top, rectList.top);
}

// Clearing a range visits the rows built already and asks the owner for no
// other row; the check before a replace does the same.
TEST_F(GridVirtual, ClearingARangeTouchesOnlyTheBuiltRows)
{
    Start(1000);
    const std::set<int> built = source.rowsAsked;
    ASSERT_FALSE(built.empty());
    const CZaraGridRange range(0, 0, 0, *built.rbegin() + 20);
    source.rowsAsked.clear();
    EXPECT_TRUE(grid.CanChangeRange(range, FALSE, nullptr, TRUE));
    EXPECT_TRUE(grid.ClearRange(range, FALSE, FALSE));
    EXPECT_EQ(std::set<int>(), source.rowsAsked);
    CZaraGridCache& cache = grid.GetVirtualCache();
    for (int r : built) {
        const CZaraGridRow* pRow = cache.GetCachedRow(r);
        ASSERT_NE(nullptr, pRow) << r;
        EXPECT_EQ(VT_EMPTY, pRow->GetItem(0)->GetValue().vt) << r;
        EXPECT_NE(VT_EMPTY, pRow->GetItem(1)->GetValue().vt) << r;
    }
}

// A walk over built rows (an export here) is no use of their pages: the
// next trim drops the walked page before one the grid read.
TEST_F(GridVirtual, AWalkOverBuiltRowsDoesNotSaveTheirPageFromTrimming)
{
    Start(1000);
    CZaraGridCache& cache = grid.GetVirtualCache();
    cache.CleanUp();
    cache.SetPageSize(10);
    cache.SetMaxPages(2);
    // Three pages for two: the oldest goes and the trim's second chance
    // leaves the other two unused.
    for (int r : {100, 200, 300})
        ASSERT_NE(nullptr, grid.GetRow(r)) << r;
    ASSERT_EQ(nullptr, cache.FindCachedRow(100));
    ASSERT_NE(nullptr, cache.FindCachedRow(200));
    ASSERT_NE(nullptr, cache.FindCachedRow(300));

    CString strText;
    grid.ExportRangeToText(strText, CZaraGridRange(0, 200, 2, 209), 0);
    EXPECT_NE(-1, strText.Find(L"200"));
    ASSERT_NE(nullptr, grid.GetRow(400));
    EXPECT_EQ(nullptr, cache.FindCachedRow(200));
    EXPECT_NE(nullptr, cache.FindCachedRow(300));
    EXPECT_NE(nullptr, cache.FindCachedRow(400));
}

// A cell whose memory is kept, filled with a pattern, once it is deleted:
// anything written to a deleted cell shows in the pattern.
class QuarantinedItem : public CZaraGridItem {
public:
    QuarantinedItem() : CZaraGridItem(COleVariant()) {}
    static const unsigned char kPoison = 0xA5;
    static void operator delete(void* p, size_t n)
    {
        std::memset(p, kPoison, n);
        Freed().emplace_back(p, n);
    }
    static std::vector<std::pair<void*, size_t>>& Freed()
    {
        static std::vector<std::pair<void*, size_t>> freed;
        return freed;
    }
    // Every deleted cell still holds the pattern alone.
    static bool FreedUntouched()
    {
        for (const auto& block : Freed())
            for (size_t i = 0; i < block.second; i++)
                if (static_cast<const unsigned char*>(block.first)[i] != kPoison)
                    return false;
        return true;
    }
};

// Gives the kept memory back at the end of a test.
struct QuarantineRelease {
    QuarantineRelease() { QuarantinedItem::Freed().clear(); }
    ~QuarantineRelease()
    {
        for (const auto& block : QuarantinedItem::Freed())
            ::operator delete(block.first);
        QuarantinedItem::Freed().clear();
    }
};

class QuarantineGrid : public CZaraGridCtrl {
public:
    CZaraGridItem* CreateItem(int, int) override { return new QuarantinedItem; }
};

class GridVirtualFreed : public GridOwnerFixtureOf<QuarantineGrid> {
protected:
    void SetUp() override
    {
        m_oldInput = zara_grid_input::SetSource(zara_grid_input::Source{NoKeyHeld, nullptr, nullptr});
        GridOwnerFixtureOf<QuarantineGrid>::SetUp();
    }
    void TearDown() override
    {
        // The cells go while their kept memory can still be given back.
        grid.DisableVirtualMode();
        GridOwnerFixtureOf<QuarantineGrid>::TearDown();
        zara_grid_input::SetSource(m_oldInput);
    }
    void Start(int nRows)
    {
        grid.EnableVirtualMode(Answer, (LPARAM)&source);
        grid.SetVirtualRowCount(nRows);
    }
    // Builds rows of twice as many pages as the cache keeps, far from the
    // first: row 0's page goes.
    void DropFirstPage()
    {
        const int nPage = grid.GetVirtualCache().GetPageSize();
        for (int i = 1; i <= 2 * grid.GetVirtualCache().GetMaxPages(); i++)
            grid.GetRow(10000 + i * nPage);
    }
    QuarantineRelease release;
    Source source;
    zara_grid_input::Source m_oldInput = {};
};

// A jump far away with a full cache: the page of the row left behind may go
// while the new current row is made, and nothing of it is touched after.
TEST_F(GridVirtualFreed, AJumpFarWithAFullCacheLeavesTheDroppedRowsAlone)
{
    Start(100000);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(0, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
    CZaraGridCache& cache = grid.GetVirtualCache();
    for (int nPage = 1; cache.GetPageCount() < cache.GetMaxPages(); nPage++)
        grid.GetRow(nPage * cache.GetPageSize());
    ASSERT_TRUE(QuarantinedItem::Freed().empty());
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(99999, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
    CZaraGridRow* pRow = grid.GetCurSelRow();
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(99999, pRow->GetRowId());
    // Row 0's page went to make room.
    EXPECT_FALSE(QuarantinedItem::Freed().empty());
    EXPECT_TRUE(QuarantinedItem::FreedUntouched());
    ASSERT_NE(nullptr, grid.GetCurSelItem());
    EXPECT_EQ(std::wstring(L"999991"), std::wstring(grid.GetCurSelItem()->GetDisplayText()));
}

// An editor open in a row whose page the cache lets go is closed as any
// edit ends: the owner hears of it, the mouse is let go, and nothing is
// written to the cells that went.
TEST_F(GridVirtualFreed, AnEditInARowThatGoesWithItsPageEnds)
{
    Start(100000);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(0, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
    ASSERT_TRUE(grid.EditItem(grid.GetCurSelRow()));
    ASSERT_NE(nullptr, grid.GetInplaceEditWnd());
    ASSERT_EQ(grid.GetSafeHwnd(), ::GetCapture());
    owner.received.clear();
    DropFirstPage();
    ASSERT_EQ(nullptr, grid.GetVirtualCache().GetCachedRow(0));
    EXPECT_EQ(nullptr, grid.GetInplaceEditWnd());
    EXPECT_NE(grid.GetSafeHwnd(), ::GetCapture());
    EXPECT_TRUE(grid.IsEditCancelled());
    EXPECT_TRUE(QuarantinedItem::FreedUntouched());
    Pump();
    const auto ends = owner.Of(ZARA_GRID_ITEM_ENDINPLACEEDIT);
    ASSERT_EQ(1u, ends.size());
    EXPECT_EQ(0, ends[0].record.row);
    EXPECT_EQ(1, ends[0].record.column);
    // Nothing is left open to end.
    EXPECT_TRUE(grid.EndEditItem(TRUE));
    EXPECT_TRUE(QuarantinedItem::FreedUntouched());
}

// A grid whose owner, told an edit ended, refreshes the row count there
// and then.
class RefreshingGrid : public QuarantineGrid {
public:
    void OnEndInplaceEdit(CZaraGridItem* pItem) override
    {
        QuarantineGrid::OnEndInplaceEdit(pItem);
        nRefreshes++;
        SetVirtualRowCount(nRowsOnRefresh);
    }
    int nRowsOnRefresh = 0;
    int nRefreshes = 0;
};

class GridVirtualRefreshed : public GridOwnerFixtureOf<RefreshingGrid> {
protected:
    void SetUp() override
    {
        m_oldInput = zara_grid_input::SetSource(zara_grid_input::Source{NoKeyHeld, nullptr, nullptr});
        GridOwnerFixtureOf<RefreshingGrid>::SetUp();
    }
    void TearDown() override
    {
        grid.DisableVirtualMode();
        GridOwnerFixtureOf<RefreshingGrid>::TearDown();
        zara_grid_input::SetSource(m_oldInput);
    }
    QuarantineRelease release;
    Source source;
    zara_grid_input::Source m_oldInput = {};
};

// The edit in row 0 ends when its page makes room for a new row, and the
// owner refreshes the grid: the new row went with the cache, so the grid
// hands out no row for the old index, and touches nothing that went.
TEST_F(GridVirtualRefreshed, ARefreshWhileMakingRoomHandsOutNoFreedRow)
{
    grid.EnableVirtualMode(Answer, (LPARAM)&source);
    grid.SetVirtualRowCount(100000);
    grid.nRowsOnRefresh = 100000;
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(0, 1), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE));
    ASSERT_TRUE(grid.EditItem(grid.GetCurSelRow()));
    ASSERT_NE(nullptr, grid.GetInplaceEditWnd());
    owner.received.clear();
    CZaraGridCache& cache = grid.GetVirtualCache();
    const int nPage = cache.GetPageSize();
    int nAsked = -1;
    CZaraGridRow* pAnswer = nullptr;
    for (int i = 1; i <= 2 * cache.GetMaxPages() && grid.nRefreshes == 0; i++) {
        nAsked = 10000 + i * nPage;
        pAnswer = grid.GetRow(nAsked);
    }
    ASSERT_EQ(1, grid.nRefreshes);
    EXPECT_EQ(nullptr, pAnswer);
    EXPECT_EQ(nullptr, cache.FindCachedRow(nAsked));
    EXPECT_EQ(nullptr, grid.GetInplaceEditWnd());
    EXPECT_TRUE(QuarantinedItem::FreedUntouched());

    // Asked again, the row is built from the refreshed grid.
    CZaraGridRow* pRow = grid.GetRow(nAsked);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(pRow, cache.FindCachedRow(nAsked));
    EXPECT_EQ(nAsked, pRow->GetRowId());
    ASSERT_NE(nullptr, pRow->GetItem(1));
    EXPECT_EQ(std::to_wstring(nAsked * 10 + 1), std::wstring(pRow->GetItem(1)->GetDisplayText()));

    // The owner still hears of the end, for the row it was in.
    Pump();
    const auto ends = owner.Of(ZARA_GRID_ITEM_ENDINPLACEEDIT);
    ASSERT_EQ(1u, ends.size());
    EXPECT_EQ(0, ends[0].record.row);
    EXPECT_EQ(1, ends[0].record.column);
    EXPECT_TRUE(QuarantinedItem::FreedUntouched());
}

// Rows and cells that note when they go, so a half-built row that is not
// deleted shows.
std::set<const void*>& Live()
{
    static std::set<const void*> live;
    return live;
}

class NotedItem : public CZaraGridItem {
public:
    NotedItem() : CZaraGridItem(COleVariant()) { Live().insert(this); }
    ~NotedItem() override { Live().erase(this); }
    // A cell that fails as it is made: its value -77.
    void InitFlags() override
    {
        if (GetValue().vt == VT_I4 && GetValue().lVal == -77)
            AfxThrowOleException(E_OUTOFMEMORY);
        CZaraGridItem::InitFlags();
    }
};

class NotedRow : public CZaraGridRow {
public:
    NotedRow() { Live().insert(this); }
    ~NotedRow() override { Live().erase(this); }
};

class NotingGrid : public CZaraGridCtrl {
public:
    CZaraGridRow* CreateEmptyRow() override { return new NotedRow; }
    CZaraGridItem* CreateItem(int, int) override { return new NotedItem; }
};

// Row 500's column 1 (out of view) answers with the bad value of the case;
// all else as row * 10 + column.
struct BadAnswer {
    VARTYPE vt;
    LONG lVal;
};

BOOL AnswerBadly(GridDispInfo* pInfo, LPARAM lParam)
{
    const BadAnswer& bad = *reinterpret_cast<const BadAnswer*>(lParam);
    if (pInfo->column < 0)
        return TRUE;
    if (pInfo->row == 500 && pInfo->column == 1) {
        pInfo->value.vt = bad.vt;
        pInfo->value.lVal = bad.lVal;
    } else {
        pInfo->value.vt = VT_I4;
        pInfo->value.lVal = pInfo->row * 10 + pInfo->column;
    }
    return TRUE;
}

std::vector<std::wstring> CellTexts(CZaraGridRow* pRow)
{
    std::vector<std::wstring> texts;
    for (int c = 0; pRow && c < pRow->GetItemCount(); c++)
        texts.push_back(pRow->GetItem(c) ? std::wstring(pRow->GetItem(c)->GetDisplayText()) : L"<none>");
    return texts;
}

class GridVirtualBadAnswer : public GridOwnerFixtureOf<NotingGrid> {
protected:
    void TearDown() override
    {
        if (other.GetSafeHwnd())
            other.DestroyWindow();
        GridOwnerFixtureOf<NotingGrid>::TearDown();
    }
    NotingGrid other;
};

// A value the record cannot clear, or a cell that fails as it is made:
// the error comes out of the request, the row begun goes with its cells,
// and the next request of this grid or another builds its row.
TEST_F(GridVirtualBadAnswer, AFailedRequestLeavesNoRowBehindAndLaterRequestsWork)
{
    for (int i = 0; i < 3; i++)
        other.InsertColumn(i, L"column", 80);
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 300, 400, 500), &owner, 1022));
    struct Case {
        const char* name;
        BadAnswer bad;
    };
    const Case cases[] = {
        {"a value of no type there is", {VARTYPE(0x7FFF), 1}},
        {"a cell that fails as it is made", {VT_I4, -77}},
    };
    const BadAnswer good = {VT_I4, 51};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BadAnswer bad = c.bad;
        grid.EnableVirtualMode(AnswerBadly, (LPARAM)&bad);
        grid.SetVirtualRowCount(1000);
        other.EnableVirtualMode(AnswerBadly, (LPARAM)&good);
        other.SetVirtualRowCount(1000);
        const std::set<const void*> before = Live();
        bool bThrown = false;
        try {
            grid.GetRow(500);
        } catch (COleException* e) {
            bThrown = true;
            e->Delete();
        }
        EXPECT_TRUE(bThrown);
        EXPECT_EQ(before, Live());
        const std::vector<std::wstring> expected = {L"5010", L"5011", L"5012"};
        EXPECT_EQ(expected, CellTexts(grid.GetRow(501)));
        EXPECT_EQ(expected, CellTexts(other.GetRow(501)));
        grid.DisableVirtualMode();
        other.DisableVirtualMode();
    }
}

}  // namespace
