// A derived grid replaces steps the grid's own handlers call: the
// group-by box hit test, the column width, the mouse selection, the paint
// handler and the filter bar's area.
#include "GridTestOwner.h"

#include "../core/DibCanvas.h"
#include "CZaraGlobalData.h"

#include "CZaraGridFilterEdit.h"
#include "GridTestInput.h"
#include "ScopedRestore.h"

#include <string>
#include <vector>

namespace grid_override_test_unit {

namespace {

class OverridingGrid : public CZaraGridCtrl {
public:
    std::vector<std::string> calls;
    // What the group-by box hit test answers (-1: the grid's own answer).
    int nGroupByColumn = -1;
    CRect rectGroupByItem;
    BOOL bHideFilterBar = FALSE;
    std::vector<std::pair<int, int>> widths;  // (column, width) asked for

    int HitTestGroupByBox(CPoint pt, CRect* pRect) override
    {
        calls.push_back("HitTestGroupByBox");
        if (nGroupByColumn < 0)
            return CZaraGridCtrl::HitTestGroupByBox(pt, pRect);
        if (pRect != nullptr)
            *pRect = rectGroupByItem;
        return nGroupByColumn;
    }
    BOOL SetColumnWidth(int nColumn, int nWidth) override
    {
        widths.emplace_back(nColumn, nWidth);
        return CZaraGridCtrl::SetColumnWidth(nColumn, nWidth);
    }
    BOOL BeginMouseSelection() override
    {
        calls.push_back("BeginMouseSelection");
        return CZaraGridCtrl::BeginMouseSelection();
    }
    BOOL ExtendMouseSelection(CPoint pt) override
    {
        calls.push_back("ExtendMouseSelection");
        extendCursors.push_back(::GetCursor());
        return CZaraGridCtrl::ExtendMouseSelection(pt);
    }
    std::vector<HCURSOR> extendCursors;  // the cursor shown as each extension began
    void RepositionRows(int dx, int dy) override
    {
        moves.emplace_back(dx, dy);
        CZaraGridCtrl::RepositionRows(dx, dy);
    }
    std::vector<CSize> moves;  // the deltas the rows were moved by
    CRect CalcSelectionFrame() override
    {
        const CRect rect = CZaraGridCtrl::CalcSelectionFrame();
        if (IsLayoutInProgress())
            layoutFrames.push_back(rect);
        return rect;
    }
    std::vector<CRect> layoutFrames;  // frames worked out inside a layout pass
    void EndMouseSelection() override
    {
        calls.push_back("EndMouseSelection");
        CZaraGridCtrl::EndMouseSelection();
    }
    // Where the areas above and below the rows stand (empty: the grid's own).
    CRect rectTopArea, rectBottomArea;
    CRect GetTopAreaRect() const override
    {
        return rectTopArea.IsRectEmpty() ? CZaraGridCtrl::GetTopAreaRect() : rectTopArea;
    }
    CRect GetBottomAreaRect() const override
    {
        return rectBottomArea.IsRectEmpty() ? CZaraGridCtrl::GetBottomAreaRect() : rectBottomArea;
    }
    // The areas still waiting to be painted once a sideways scroll is done,
    // before it paints what it uncovered.
    std::vector<CRect> areasWaitingAfterScroll;
    void OnHorzScrollChanged(int nNew, int nOld) override
    {
        HRGN hUpdate = ::CreateRectRgn(0, 0, 0, 0);
        if (::GetUpdateRgn(GetSafeHwnd(), hUpdate, FALSE) != NULLREGION)
            for (const CRect& rect : {rectTopArea, rectBottomArea}) {
                HRGN hRest = ::CreateRectRgnIndirect(&rect);
                if (::CombineRgn(hRest, hRest, hUpdate, RGN_DIFF) == NULLREGION)
                    areasWaitingAfterScroll.push_back(rect);
                ::DeleteObject(hRest);
            }
        ::DeleteObject(hUpdate);
        CZaraGridCtrl::OnHorzScrollChanged(nNew, nOld);
    }
    CRect GetFilterBarRect(CDC* pDC, const CRect& rectClient) const override
    {
        return bHideFilterBar ? CRect() : CZaraGridCtrl::GetFilterBarRect(pDC, rectClient);
    }
    void AdjustLayout() override
    {
        calls.push_back("AdjustLayout");
        CZaraGridCtrl::AdjustLayout();
    }
    int nKeepLayout = 0;  // the style-change answer

protected:
    void RebuildRows() override
    {
        calls.push_back("RebuildRows");
        CZaraGridCtrl::RebuildRows();
    }
    int KeepLayoutOnStyleChange() override { return nKeepLayout; }
    void OnPaint() override
    {
        calls.push_back("OnPaint");
        CZaraGridCtrl::OnPaint();
    }
};

class GridOverride : public GridOwnerFixtureOf<OverridingGrid> {
protected:
    static LPARAM At(CPoint pt) { return MAKELPARAM(pt.x, pt.y); }
    void Press(CPoint pt)
    {
        grid_test_input::held.insert(VK_LBUTTON);
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
    }
    void Move(CPoint pt) { grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(pt)); }
    void Release(CPoint pt)
    {
        grid_test_input::held.erase(VK_LBUTTON);
        grid.SendMessage(WM_LBUTTONUP, 0, At(pt));
    }
    std::vector<std::string> CallsOf(const char* name) const
    {
        std::vector<std::string> found;
        for (const std::string& s : grid.calls)
            if (s == name)
                found.push_back(s);
        return found;
    }

    grid_test_input::ScopedInput input;
};

// The box has no grouping column: only the derived answer finds an item.
TEST_F(GridOverride, APressInTheGroupByBoxTakesTheDerivedHitTest)
{
    AddRows(5);
    grid.ShowGroupByBox(TRUE);
    ASSERT_GT(grid.GetGroupByBoxHeight(), 10);
    const CPoint pt(20, 5);
    grid.nGroupByColumn = 2;
    grid.rectGroupByItem = CRect(10, 2, 90, 12);
    Press(pt);
    EXPECT_EQ(1u, CallsOf("HitTestGroupByBox").size());
    EXPECT_EQ(2, grid.GetDraggedColumn());
    EXPECT_TRUE(grid.IsDragFromGroupBox());
    Release(pt);
}

TEST_F(GridOverride, AHeaderBorderDragSetsTheWidthThroughTheDerivedGrid)
{
    AddRows(3);
    for (BOOL bLive : {TRUE, FALSE}) {
        SCOPED_TRACE(bLive);
        grid.EnableLiveColumnResize(bLive);
        grid.widths.clear();
        CRect rect;
        ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(1, rect));
        const int y = rect.CenterPoint().y;
        Press(CPoint(rect.right, y));
        ASSERT_TRUE(grid.IsColumnResizing());
        Move(CPoint(rect.right + 20, y));
        Release(CPoint(rect.right + 20, y));
        ASSERT_FALSE(grid.widths.empty());
        EXPECT_EQ(1, grid.widths.back().first);
        EXPECT_EQ(rect.Width() + 20, grid.widths.back().second);
        EXPECT_EQ(rect.Width() + 20, grid.GetColumnsInfo().GetColumnWidth(1));
    }
}

TEST_F(GridOverride, APressMoveAndReleaseInACellRunTheDerivedMouseSelection)
{
    AddRows(5);
    const CPoint ptPress = grid.GetRow(1)->GetItem(1)->GetRect().CenterPoint();
    const CPoint ptMove = grid.GetRow(3)->GetItem(1)->GetRect().CenterPoint();
    Press(ptPress);
    Move(ptMove);
    Release(ptMove);
    const std::vector<std::string> expected = {"BeginMouseSelection", "ExtendMouseSelection", "EndMouseSelection"};
    std::vector<std::string> selection;
    for (const std::string& s : grid.calls)
        if (s.find("MouseSelection") != std::string::npos && (selection.empty() || selection.back() != s))
            selection.push_back(s);
    EXPECT_EQ(expected, selection);
    EXPECT_FALSE(grid.IsMouseSelecting());
}

TEST_F(GridOverride, APaintMessageReachesTheDerivedPaintHandler)
{
    AddRows(2);
    grid.calls.clear();
    grid.SendMessage(WM_PAINT);
    EXPECT_EQ(1u, CallsOf("OnPaint").size());
}

TEST_F(GridOverride, AnEmptyFilterBarAreaHidesTheBarAndItsEdits)
{
    AddRows(3);
    grid.EnableFilterBar(TRUE, L"Filter");
    ASSERT_FALSE(grid.GetFilterBarArea().IsRectEmpty());
    CWnd* pEdit = grid.GetColumnsInfo().GetFilterEdit(0);
    ASSERT_NE(nullptr, pEdit);
    EXPECT_NE(0u, pEdit->GetStyle() & WS_VISIBLE);

    CRect rectClient;
    grid.GetClientRect(rectClient);
    EXPECT_EQ(grid.GetFilterBarArea(), grid.GetFilterBarRect(nullptr, rectClient));
    // On paper there is no bar.
    DibCanvas page(100, 100);
    grid.SetPrinting(TRUE, &page.DC());
    EXPECT_TRUE(grid.GetFilterBarRect(&page.DC(), rectClient).IsRectEmpty());
    grid.SetPrinting(FALSE, nullptr);

    grid.bHideFilterBar = TRUE;
    grid.AdjustLayout();
    EXPECT_TRUE(grid.GetFilterBarArea().IsRectEmpty());
    EXPECT_EQ(0u, pEdit->GetStyle() & WS_VISIBLE);
}

// Every layout pass places the rows through the derived grid, whether or
// not rows changed.
TEST_F(GridOverride, ALayoutPassPlacesTheRowsThroughTheDerivedGrid)
{
    AddRows(3);
    struct Case {
        const char* name;
        bool bRowsChanged;
    } const cases[] = {{"rows unchanged", false}, {"a row added", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bRowsChanged)
            grid.AddRow(grid.CreateRow(grid.GetColumnCount()), FALSE);
        grid.calls.clear();
        grid.AdjustLayout();
        EXPECT_LE(1u, CallsOf("RebuildRows").size());
        EXPECT_EQ(grid.GetRowsRect().top, grid.GetRow(0)->GetRect().top);
    }
}

// A scroll moves the rows already placed by its delta, through the derived
// grid, and lays nothing out.
TEST_F(GridOverride, AScrollMovesTheRowsThroughTheDerivedGrid)
{
    AddRows(40);
    grid.SetColumnWidth(0, 600);  // wider than the rows area
    grid.AdjustLayout();
    ASSERT_GT(grid.GetColumnsInfo().GetTotalWidth(), grid.GetRowsRect().Width());
    struct Case {
        const char* name;
        bool bVert;
        int nBy;
    } const cases[] = {{"down", true, 25}, {"up", true, -10}, {"right", false, 40}, {"left", false, -15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraGridRow* pRow = grid.GetRow(5);
        const CRect rectBefore = pRow->GetRect();
        grid.moves.clear();
        grid.calls.clear();
        if (c.bVert)
            grid.SetVertScrollPos(grid.GetVertScrollPos() + c.nBy);
        else
            grid.SetHorzScrollPos(grid.GetHorzScrollPos() + c.nBy);
        const CSize by = c.bVert ? CSize(0, -c.nBy) : CSize(-c.nBy, 0);
        ASSERT_EQ(1u, grid.moves.size());
        EXPECT_EQ(by, grid.moves[0]);
        EXPECT_TRUE(CallsOf("RebuildRows").empty());
        EXPECT_EQ(rectBefore + by, pRow->GetRect());
    }
}

// The pass frames the selection once the rows stand where it put them,
// painted or not.
TEST_F(GridOverride, ALayoutPassFramesTheSelectionWhereItsCellsNowStand)
{
    AddRows(5);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1)));
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(2, 2), GRID_SEL_EXTEND | GRID_SEL_MOUSE));
    // The columns widen without a layout pass; the pass then moves the cells.
    grid.GetColumnsInfo().SetColumnWidth(0, 150);
    grid.layoutFrames.clear();
    grid.AdjustLayout();
    ASSERT_FALSE(grid.layoutFrames.empty());
    const CRect rectFirst = grid.GetRow(1)->GetItem(1)->GetRect();
    const CRect rectLast = grid.GetRow(2)->GetItem(2)->GetRect();
    ASSERT_FALSE(rectFirst.IsRectEmpty());
    EXPECT_EQ(CRect(rectFirst.TopLeft(), rectLast.BottomRight()), grid.layoutFrames.back());
}

// A selection drag shows the arrow as it first reaches beyond the press.
TEST_F(GridOverride, ASelectionDragShowsTheArrowBeforeItExtends)
{
    AddRows(5);
    const HCURSOR hArrow = ::LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR hCross = ::LoadCursorW(nullptr, IDC_CROSS);
    ScopedRestore restoreCursor([hArrow] { ::SetCursor(hArrow); });
    const CPoint ptPress = grid.GetRow(1)->GetItem(1)->GetRect().CenterPoint();
    const CPoint ptMove = grid.GetRow(3)->GetItem(1)->GetRect().CenterPoint();
    Press(ptPress);
    ASSERT_TRUE(grid.IsMouseSelecting());
    ::SetCursor(hCross);
    grid.extendCursors.clear();
    Move(ptMove);
    ASSERT_FALSE(grid.extendCursors.empty());
    EXPECT_EQ(hArrow, grid.extendCursors.front());
    Release(ptMove);
}

// A style change lays the grid out again unless the derived grid says it
// keeps its layout.
TEST_F(GridOverride, AStyleChangeLaysOutAgainUnlessTheDerivedGridKeepsItsLayout)
{
    AddRows(3);
    struct Case {
        int nKeep;
        size_t nPasses;
    } const cases[] = {{0, 1}, {1, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKeep);
        grid.nKeepLayout = c.nKeep;
        grid.calls.clear();
        const bool bBorder = (grid.GetStyle() & WS_BORDER) != 0;
        grid.ModifyStyle(bBorder ? WS_BORDER : 0, bBorder ? 0 : WS_BORDER);
        EXPECT_EQ(c.nPasses, CallsOf("AdjustLayout").size());
    }
}

// The grid fills the areas above and below the rows where the derived grid
// puts them, and nothing else changes in the picture.
TEST_F(GridOverride, TheTopAndBottomAreasAreFilledWhereTheDerivedGridPutsThem)
{
    AddRows(2);
    CRect rectClient;
    grid.GetClientRect(rectClient);
    const CRect rectRows = grid.GetRowsRect();
    const CRect rectArea(rectRows.left + 10, rectRows.bottom - 40, rectRows.left + 70, rectRows.bottom - 10);
    ASSERT_GT(rectArea.top, grid.GetRow(1)->GetRect().bottom);
    struct Case {
        const char* name;
        CRect OverridingGrid::*pRect;
    } const cases[] = {{"top", &OverridingGrid::rectTopArea}, {"bottom", &OverridingGrid::rectBottomArea}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.rectTopArea.SetRectEmpty();
        grid.rectBottomArea.SetRectEmpty();
        DibCanvas expected(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        grid.SendMessage(WM_PRINTCLIENT, (WPARAM)expected.DC().GetSafeHdc(), PRF_CLIENT);
        const CPoint ptMid = rectArea.CenterPoint();
        ASSERT_NE(g_globalData.m_clrBtnFace, expected.Pixel(ptMid.x, ptMid.y));
        expected.DC().FillRect(rectArea, &g_globalData.m_brBtnFace);

        grid.*c.pRect = rectArea;
        DibCanvas drawn(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        grid.SendMessage(WM_PRINTCLIENT, (WPARAM)drawn.DC().GetSafeHdc(), PRF_CLIENT);
        bool bSame = true;
        for (int y = 0; y < drawn.Height() && bSame; y++)
            for (int x = 0; x < drawn.Width() && bSame; x++)
                if (drawn.Raw(x, y) != expected.Raw(x, y)) {
                    bSame = false;
                    ADD_FAILURE() << "pixel " << x << "," << y << " differs";
                }
        EXPECT_EQ(g_globalData.m_clrBtnFace, drawn.Pixel(ptMid.x, ptMid.y));
    }
}

// A sideways scroll repaints the areas above and below the rows where the
// derived grid puts them.
TEST_F(GridOverride, ASidewaysScrollRepaintsTheDerivedTopAndBottomAreas)
{
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    AddRows(3);
    grid.EnableRowHeader(TRUE);
    grid.SetColumnWidth(0, 600);  // wider than the rows area
    grid.AdjustLayout();
    ASSERT_GT(grid.GetColumnsInfo().GetTotalWidth(), grid.GetRowsRect().Width());
    CRect rectClient;
    grid.GetClientRect(rectClient);
    // In the row header below the rows, which the scroll itself leaves alone.
    const CRect rectHeader = grid.GetRowHeaderRect(nullptr, rectClient);
    ASSERT_GT(rectHeader.Width(), 8);
    ASSERT_GT(rectHeader.bottom - 60, grid.GetRow(2)->GetRect().bottom);
    grid.rectTopArea = CRect(rectHeader.left + 2, rectHeader.bottom - 60, rectHeader.right - 2,
                             rectHeader.bottom - 40);
    grid.rectBottomArea = CRect(rectHeader.left + 2, rectHeader.bottom - 30, rectHeader.right - 2,
                                rectHeader.bottom - 10);
    grid.UpdateWindow();
    grid.ValidateRect(nullptr);
    grid.SetHorzScrollPos(grid.GetHorzScrollPos() + 40);
    EXPECT_EQ((std::vector<CRect>{grid.rectTopArea, grid.rectBottomArea}), grid.areasWaitingAfterScroll);
}

}  // namespace

}  // namespace grid_override_test_unit
