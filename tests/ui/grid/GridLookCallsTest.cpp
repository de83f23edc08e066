// Painting as the look sees it: which look operations the grid calls, with
// what rectangles and states, and the pixels of the grid's own drawing.
#include "GridTestOwner.h"

#include "../core/DibCanvas.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManager.h"
#include "GridTestInput.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <vector>

// A look that notes the header frames, the corner glyph and the check
// boxes it is asked to draw, and otherwise draws as the base look.
class CCallNotingLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CCallNotingLook)
public:
    struct Frame {
        int nKind;  // 1 column, 2 row header cell, 3 corner
        CRect rect;
        BOOL bPressed;
    };
    BOOL OnDrawGridHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override
    {
        s_frames.push_back({1, rect, bPressed});
        return AnswerOf(1, CZaraVisualManager::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed));
    }
    BOOL OnDrawGridRowHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override
    {
        s_frames.push_back({2, rect, bPressed});
        return AnswerOf(2, CZaraVisualManager::OnDrawGridRowHeaderItemBorder(pCtrl, pDC, rect, bPressed));
    }
    BOOL OnDrawGridSelectAllAreaBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed) override
    {
        s_frames.push_back({3, rect, bPressed});
        return AnswerOf(3, CZaraVisualManager::OnDrawGridSelectAllAreaBorder(pCtrl, pDC, rect, bPressed));
    }
    // The answer a frame of the kind gives: the base look's unless set.
    static BOOL AnswerOf(int nKind, BOOL bBase) { return s_answers[nKind] >= 0 ? s_answers[nKind] : bBase; }
    void OnDrawGridSortArrow(CZaraGridCtrl*, CDC*, CRect rect, BOOL bPressed, BOOL bHighlighted) override
    {
        s_glyphs.push_back({rect, bPressed, bHighlighted});
    }
    // No frame around the selected range: what lies under it shows.
    void OnDrawGridDataBarBorder(CZaraGridCtrl*, CDC*, CRect) override {}
    void OnDrawCheckBoxEx(CDC*, CRect rect, int, BOOL, BOOL, BOOL) override
    {
        s_checks.push_back({rect, m_bOwnCheckMark, m_dblCheckMarkScale});
    }
    struct Glyph {
        CRect rect;
        BOOL bPressed;
        BOOL bHighlighted;
    };
    struct Check {
        CRect rect;
        BOOL bOwnMark;
        double dblScale;
    };
    static void Reset()
    {
        s_frames.clear();
        s_glyphs.clear();
        s_checks.clear();
        std::fill(std::begin(s_answers), std::end(s_answers), -1);
    }
    // The frames of one kind, in the order drawn.
    static std::vector<Frame> FramesOf(int nKind)
    {
        std::vector<Frame> found;
        for (const Frame& f : s_frames)
            if (f.nKind == nKind)
                found.push_back(f);
        return found;
    }
    static inline std::vector<Frame> s_frames;
    static inline std::vector<Glyph> s_glyphs;
    static inline std::vector<Check> s_checks;
    // By kind (1 to 3): -1 the base look's answer, else this one.
    static inline int s_answers[4] = {-1, -1, -1, -1};
};
IMPLEMENT_DYNCREATE(CCallNotingLook, CZaraVisualManager)

// A cell without lines that paints red two pixels beyond its rectangle:
// only its clip keeps it inside.
class CBleedingItem : public CZaraGridItem {
    DECLARE_DYNCREATE(CBleedingItem)
public:
    void GetBorderFlags(BOOL& bNoTop, BOOL& bBottom, BOOL& bLeft, BOOL& bRight) const override
    {
        bNoTop = bBottom = bLeft = bRight = FALSE;
    }
    void OnDraw(CDC* pDC, CRect rect) override
    {
        rect.InflateRect(2, 2);
        pDC->FillSolidRect(rect, RGB(255, 0, 0));
    }
};
IMPLEMENT_DYNCREATE(CBleedingItem, CZaraGridItem)

namespace grid_look_calls_test_unit {

namespace {

// The noting look for one test; the base look again afterwards.
class ScopedNotingLook {
public:
    ScopedNotingLook()
    {
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCallNotingLook));
        CCallNotingLook::Reset();
    }
    ~ScopedNotingLook() { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); }
    ScopedNotingLook(const ScopedNotingLook&) = delete;
    ScopedNotingLook& operator=(const ScopedNotingLook&) = delete;
};

class GridLookCalls : public GridOwnerFixture {
protected:
    void Paint(DibCanvas& canvas)
    {
        grid.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    }
    CRect Client()
    {
        CRect rect;
        grid.GetClientRect(rect);
        return rect;
    }
};

TEST_F(GridLookCalls, TheSelectAllCornerShowsItsGlyphInTheBottomRightWhileItIsOn)
{
    ScopedNotingLook look;
    AddRows(4);
    grid.EnableRowHeader(TRUE);
    const CRect rectCorner = grid.GetSelectAllRect();
    ASSERT_FALSE(rectCorner.IsRectEmpty());
    CRect rectInner = rectCorner;
    rectInner.DeflateRect(5, 5);
    const int nSide = std::min({(int)rectInner.Width(), (int)rectInner.Height(), grid.GetRowHeight() - 5});
    ASSERT_GT(nSide, 0);
    const CRect rectGlyph(rectInner.right - nSide, rectInner.bottom - nSide, rectInner.right, rectInner.bottom);
    struct Case {
        BOOL bGlyph;
        BOOL bAllSelected;
        size_t nGlyphs;
    } const cases[] = {
        {TRUE, FALSE, 1},
        {TRUE, TRUE, 1},
        {FALSE, TRUE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bGlyph << c.bAllSelected);
        grid.EnableSelectAllGlyph(c.bGlyph);
        if (c.bAllSelected)
            grid.SelectAll();
        else
            grid.SetCurSel(CZaraGridCellID(1, 1));
        ASSERT_EQ(c.bAllSelected, grid.IsAllSelected());
        CCallNotingLook::Reset();
        DibCanvas canvas(Client().Width(), Client().Height());
        Paint(canvas);
        ASSERT_EQ(c.nGlyphs, CCallNotingLook::s_glyphs.size());
        if (c.nGlyphs > 0) {
            EXPECT_EQ(rectGlyph, CCallNotingLook::s_glyphs[0].rect);
            EXPECT_EQ(c.bAllSelected, CCallNotingLook::s_glyphs[0].bHighlighted);
        }
    }
    EXPECT_TRUE(CZaraGridCtrl().IsSelectAllGlyph());
}

TEST_F(GridLookCalls, AColumnDraggedAlongTheHeaderIsFramedPressed)
{
    ScopedNotingLook look;
    grid_test_input::ScopedInput input;
    grid_test_input::held.insert(VK_LBUTTON);
    AddRows(2);
    CRect rectItem;
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(1, rectItem));
    struct Case {
        const char* name;
        BOOL bFromGroupBox, bFromChooser;
        BOOL bPressed;
    } const cases[] = {
        {"along the header", FALSE, FALSE, TRUE},
        {"out of the group-by box", TRUE, FALSE, FALSE},
        {"out of the chooser", FALSE, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(grid.StartColumnDrag(1, rectItem, c.bFromGroupBox, c.bFromChooser));
        CCallNotingLook::Reset();
        DibCanvas canvas(Client().Width(), Client().Height());
        Paint(canvas);
        grid.EndColumnDrag(rectItem.CenterPoint(), FALSE);
        int nFound = 0;
        for (const CCallNotingLook::Frame& f : CCallNotingLook::FramesOf(1)) {
            if (f.rect == rectItem) {
                nFound++;
                EXPECT_EQ(c.bPressed, f.bPressed);
            } else {
                EXPECT_FALSE(f.bPressed);
            }
        }
        EXPECT_EQ(1, nFound);
    }
    if (::GetCapture() == grid.GetSafeHwnd())
        ::ReleaseCapture();
}

TEST_F(GridLookCalls, AScrolledHeaderItemDoesNotPaintOverTheFrozenOne)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    for (int i = 3; i < 8; i++)
        grid.InsertColumn(i, L"more", 80);
    AddRows(3);
    grid.GetColumnsInfo().SetFrozenColumnCount(1);
    grid.AdjustLayout();
    CRect rectFrozen;
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(0, rectFrozen));
    DibCanvas still(Client().Width(), Client().Height());
    Paint(still);
    grid.SetHorzScrollPos(30);
    ASSERT_EQ(30, grid.GetHorzScrollPos());
    CRect rectNext;
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(1, rectNext));
    ASSERT_LT(rectNext.left, rectFrozen.right);  // it starts under the frozen item
    DibCanvas scrolled(Client().Width(), Client().Height());
    Paint(scrolled);
    int nDiffering = 0;
    for (int y = rectFrozen.top; y < rectFrozen.bottom; y++)
        for (int x = rectFrozen.left; x < rectFrozen.right; x++)
            nDiffering += still.Raw(x, y) != scrolled.Raw(x, y) ? 1 : 0;
    EXPECT_EQ(0, nDiffering);
}

// A parent with a sub-row that has sub-rows of its own: the middle row's
// own step holds its expand box.
TEST_F(GridLookCalls, TreeLinesAreOffAtFirstAndStopAtTheExpandBox)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    CZaraGridRow* pTop = grid.CreateRow(3);
    pTop->AllowSubItems(TRUE);
    grid.AddRow(pTop, FALSE);
    CZaraGridRow* pMiddle = grid.CreateRow(3);
    pMiddle->AllowSubItems(TRUE);
    pTop->AddSubItem(pMiddle, FALSE);
    pMiddle->AddSubItem(grid.CreateRow(3), FALSE);
    grid.AddRow(grid.CreateRow(3), FALSE);
    grid.AdjustLayout();
    ASSERT_TRUE(pMiddle->HasExpandButton());
    ASSERT_EQ(1, pMiddle->GetHierarchyLevel());
    EXPECT_FALSE(grid.IsTreeLines());

    // The middle row's offset, drawn on its own.
    const CRect rectRow = pMiddle->GetRect();
    const CRect rectOffset = pMiddle->GetIndentRect(grid.GetRowLevelIndent(pMiddle));
    DibCanvas canvas(Client().Width(), Client().Height());
    grid.OnDrawTreeLines(&canvas.DC(), pMiddle, rectOffset);
    const int nStep = grid.GetRowHeight();
    const CPoint ptMiddle(rectOffset.right - nStep / 2, rectOffset.top + rectOffset.Height() / 2);
    const COLORREF clrPaper = RGB(255, 255, 255);
    // No line crosses the box's square; one runs above it.
    EXPECT_EQ(clrPaper, canvas.Pixel(ptMiddle.x, ptMiddle.y));
    EXPECT_NE(clrPaper, canvas.Pixel(ptMiddle.x, rectOffset.top + 1));
    EXPECT_NE(clrPaper, canvas.Pixel(rectOffset.right - 1, ptMiddle.y));

    // Painted only once they are on.
    for (BOOL bOn : {FALSE, TRUE}) {
        grid.EnableTreeLines(bOn);
        DibCanvas painted(Client().Width(), Client().Height());
        Paint(painted);
        EXPECT_EQ(!bOn, painted.Pixel(ptMiddle.x, rectRow.top + 2) == painted.Pixel(ptMiddle.x - 2, rectRow.top + 2))
            << bOn;
    }
}

// Rows under a grouping row have that row for their parent: their own step
// of the offset carries the connector lines too.
TEST_F(GridLookCalls, TreeLinesReachRowsUnderAGroupingRow)
{
    AddRows(4);
    grid.InsertGroupColumn(0, 0);
    grid.AdjustLayout();
    CZaraGridRow* pGroup = grid.GetRow(0);
    CZaraGridRow* pRow = grid.GetRow(1);
    ASSERT_TRUE(pGroup != nullptr && pGroup->IsAutoGroup());
    ASSERT_TRUE(pRow != nullptr && pRow->GetParent() == pGroup);
    const CRect rectRow = pRow->GetRect();
    const CRect rectOffset = pRow->GetIndentRect(grid.GetRowLevelIndent(pRow));
    const int nStep = grid.GetRowHeight();
    ASSERT_GE(rectOffset.Width(), nStep);
    // The middle of the row's own step, and a point of the step beside it.
    const int x = rectOffset.right - nStep / 2;
    const int y = rectRow.top + 2;
    for (BOOL bOn : {FALSE, TRUE}) {
        grid.EnableTreeLines(bOn);
        DibCanvas painted(Client().Width(), Client().Height());
        Paint(painted);
        const COLORREF clrFill = painted.Pixel(x - 2, y);
        EXPECT_EQ(!bOn, painted.Pixel(x, y) == clrFill) << bOn;
        // The line to the cells, through the row's middle.
        bool bAcross = false;
        const int yMiddle = rectRow.CenterPoint().y;
        for (int yy = yMiddle - 2; yy <= yMiddle + 2; yy++)
            bAcross = bAcross || painted.Pixel(rectOffset.right - 2, yy) != clrFill;
        EXPECT_EQ(bOn, bAcross) << bOn;
    }
}

TEST_F(GridLookCalls, ACheckBoxIsDrawnWithTheZoomAndTheLookIsResetAfterwards)
{
    ScopedNotingLook look;
    grid.SetScaleRange(0.5, 4.0);
    // In the look's colours the look draws every box.
    grid.SetVisualManagerColorTheme(TRUE, FALSE);
    struct Case {
        double dblScale;
        BOOL bOwnMark;
    } const cases[] = {{1.0, FALSE}, {2.0, TRUE}, {0.5, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dblScale);
        grid.SetScale(c.dblScale, FALSE);
        CCallNotingLook::Reset();
        DibCanvas canvas(100, 100);
        CRect rect(0, 0, 100, 100);
        grid.OnDrawCheckBox(&canvas.DC(), rect, 1);
        ASSERT_EQ(1u, CCallNotingLook::s_checks.size());
        EXPECT_EQ(c.bOwnMark, CCallNotingLook::s_checks[0].bOwnMark);
        EXPECT_DOUBLE_EQ(c.dblScale, CCallNotingLook::s_checks[0].dblScale);
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        EXPECT_FALSE(pLook->m_bOwnCheckMark);
        EXPECT_DOUBLE_EQ(1.0, pLook->m_dblCheckMarkScale);
    }
    // Without them the theme draws the box when it can.
    grid.SetVisualManagerColorTheme(FALSE, FALSE);
    DibCanvas scratch(20, 20);
    const BOOL bThemed = CZaraVisualManager::GetInstance()->CZaraWinXPThemeManager::DrawCheckBox(
        &scratch.DC(), CRect(0, 0, 16, 16), FALSE, 1, TRUE, FALSE);
    CCallNotingLook::Reset();
    DibCanvas canvas(100, 100);
    CRect rect(0, 0, 100, 100);
    grid.OnDrawCheckBox(&canvas.DC(), rect, 1);
    EXPECT_EQ(bThemed ? 0u : 1u, CCallNotingLook::s_checks.size());
}

// The header's check box keeps to the left of its area, a small margin in,
// and to the middle of the header's height.
TEST_F(GridLookCalls, TheHeaderCheckBoxStandsAtTheLeftOfItsArea)
{
    ScopedNotingLook look;
    grid.SetVisualManagerColorTheme(TRUE, FALSE);
    grid.EnableCheckBoxes(TRUE);
    CCallNotingLook::Reset();
    DibCanvas canvas(Client().Width(), Client().Height());
    Paint(canvas);
    CRect rectItem;
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(0, rectItem));
    std::vector<CRect> boxes;
    for (const CCallNotingLook::Check& c : CCallNotingLook::s_checks)
        if (c.rect.top >= rectItem.top && c.rect.bottom <= rectItem.bottom)
            boxes.push_back(c.rect);
    ASSERT_EQ(1u, boxes.size());
    const int nAreaLeft = rectItem.left + grid.GetGroupIndentWidth() + grid.GetLeftMarginWidth();
    EXPECT_EQ(nAreaLeft + DpiScaleValue(2), boxes[0].left);
    EXPECT_NEAR(boxes[0].top - rectItem.top, rectItem.bottom - boxes[0].bottom, 1);
}

TEST_F(GridLookCalls, ASidewaysLeftOffsetGradientEndsAtTheIndentEdge)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    AddRows(2);
    DARO_GRID_COLOR_DATA colors = grid.GetColorTheme();
    colors.m_LeftOffsetColors.m_clrBackground = RGB(255, 0, 0);
    colors.m_LeftOffsetColors.m_clrGradient = RGB(0, 0, 255);
    colors.m_LeftOffsetColors.m_nGradientAngle = 0;
    grid.SetColorTheme(colors, FALSE);
    const int nIndent = grid.GetGroupIndentWidth() + grid.GetLeftMarginWidth();
    ASSERT_GT(nIndent, 4);
    DibCanvas canvas(nIndent + 40, 20);
    grid.OnFillLeftOffset(&canvas.DC(), CRect(0, 0, nIndent + 40, 20), grid.GetRow(0), FALSE);
    // Right of the indent edge: the far colour, flat.
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(nIndent + 1, 10));
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(nIndent + 39, 10));
    // The gradient itself runs over the indent.
    EXPECT_NE(canvas.Pixel(0, 10), canvas.Pixel(nIndent - 1, 10));
    // Off, the offset is not filled at all.
    grid.EnableLeftOffsetFill(FALSE);
    DibCanvas bare(nIndent + 40, 20);
    grid.OnFillLeftOffset(&bare.DC(), CRect(0, 0, nIndent + 40, 20), grid.GetRow(0), FALSE);
    EXPECT_EQ(RGB(255, 255, 255), bare.Pixel(2, 10));
}

// Below a sub-row, whose offset reaches further right, a row's top line
// is drawn by the row itself when the cells draw no lines of their own.
TEST_F(GridLookCalls, ARowBelowADeeperOneDrawsItsTopLineWhenCellsDrawNone)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    CZaraGridRow* pParent = grid.CreateRow(3);
    pParent->AllowSubItems(TRUE);
    grid.AddRow(pParent, FALSE);
    pParent->AddSubItem(grid.CreateRow(3), FALSE);
    CZaraGridRow* pBelow = grid.CreateRow(3);
    grid.AddRow(pBelow, FALSE);
    grid.EnableItemBorders(FALSE);
    grid.AdjustLayout();
    const CRect rectBelow = pBelow->GetRect();
    ASSERT_FALSE(rectBelow.IsRectEmpty());
    const int x = rectBelow.left + grid.GetLeftMarginWidth() + grid.GetRowHeight() / 2;
    DibCanvas canvas(Client().Width(), Client().Height());
    Paint(canvas);
    // The line at its bottom and the one at its top alike.
    EXPECT_EQ(canvas.Pixel(x, rectBelow.bottom), canvas.Pixel(x, rectBelow.top));
    EXPECT_NE(canvas.Pixel(x, rectBelow.top + 3), canvas.Pixel(x, rectBelow.top));
}

// A row header cell reaches one pixel into the next row (its outer
// border), and one more for a selected row whose fill is set.
TEST_F(GridLookCalls, ARowHeaderCellGrowsByItsBorderAndBySelectedFill)
{
    ScopedNotingLook look;
    grid.SetWholeRowSel(TRUE);
    AddRows(5);
    grid.EnableRowHeader(TRUE);
    grid.SetCurSel(CZaraGridCellID(2, 0));
    ASSERT_TRUE(grid.GetRow(2)->IsSelected());
    struct Case {
        COLORREF clrSelFill;
        int nRow;
        int nBelow;  // pixels below the row's bottom
    } const cases[] = {
        {(COLORREF)-1, 1, 1},
        {(COLORREF)-1, 2, 1},
        {RGB(0, 128, 0), 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nRow << " " << c.clrSelFill);
        DARO_GRID_COLOR_DATA colors = grid.GetColorTheme();
        colors.m_HeaderSelColors.m_clrBackground = c.clrSelFill;
        grid.SetColorTheme(colors, FALSE);
        CCallNotingLook::Reset();
        DibCanvas canvas(Client().Width(), Client().Height());
        Paint(canvas);
        const CRect rectRow = grid.GetRow(c.nRow)->GetRect();
        int nFound = 0;
        for (const CCallNotingLook::Frame& f : CCallNotingLook::FramesOf(2))
            if (f.rect.top == rectRow.top) {
                nFound++;
                EXPECT_EQ(rectRow.bottom + c.nBelow, f.rect.bottom);
            }
        // A selected row with its own fill is drawn by the fill alone.
        EXPECT_EQ(c.clrSelFill == (COLORREF)-1 ? 1 : 0, nFound);
        if (c.clrSelFill != (COLORREF)-1) {
            const CRect rectHeader(grid.GetRowHeaderRect().left, rectRow.top, grid.GetRowHeaderRect().right,
                                   rectRow.bottom + 2);
            EXPECT_EQ(c.clrSelFill, canvas.Pixel(rectHeader.CenterPoint().x, rectRow.bottom + 1));
        }
    }
}

BOOL AnswerNumbers(GridDispInfo* pInfo, LPARAM)
{
    if (pInfo->column >= 0) {
        pInfo->value.vt = VT_I4;
        pInfo->value.lVal = pInfo->row * 10 + pInfo->column;
    }
    return TRUE;
}

// A virtual grid draws a selected row's header cell after all others, as
// a plain one does.
TEST_F(GridLookCalls, AVirtualGridDrawsSelectedRowHeaderCellsLast)
{
    ScopedNotingLook look;
    grid.EnableRowHeader(TRUE);
    grid.EnableVirtualMode(AnswerNumbers, 0);
    grid.SetVirtualRowCount(8);
    grid.SetCurSel(CZaraGridCellID(2, 1));
    ASSERT_TRUE(grid.IsRowSelected(2));
    CCallNotingLook::Reset();
    DibCanvas canvas(Client().Width(), Client().Height());
    Paint(canvas);
    const std::vector<CCallNotingLook::Frame> frames = CCallNotingLook::FramesOf(2);
    ASSERT_GE(frames.size(), 8u);
    EXPECT_EQ(grid.GetVirtualRowRect(2).top, frames.back().rect.top);
    EXPECT_EQ(grid.GetVirtualRowRect(1).top, frames[1].rect.top);
    EXPECT_EQ(grid.GetVirtualRowRect(3).top, frames[2].rect.top);
}

TEST_F(GridLookCalls, ACellIsClippedToItsRectangleGrownByItsBorderInsets)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    ASSERT_TRUE(grid.SetColumnItemClass(1, RUNTIME_CLASS(CBleedingItem)));
    AddRows(3);
    // The last row's: nothing below it bleeds up into its neighbour.
    const CRect rectCell = grid.GetRow(2)->GetItem(1)->GetRect();
    ASSERT_FALSE(rectCell.IsRectEmpty());
    DibCanvas canvas(Client().Width(), Client().Height());
    Paint(canvas);
    const int y = rectCell.CenterPoint().y;
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(rectCell.right - 1, y));
    // No lines: nothing right of or below the cell.
    EXPECT_NE(RGB(255, 0, 0), canvas.Pixel(rectCell.right, y));
    EXPECT_NE(RGB(255, 0, 0), canvas.Pixel(rectCell.CenterPoint().x, rectCell.bottom));
}

TEST_F(GridLookCalls, GroupNamesAndCaptionsTakeTheZoomedBoldFont)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    AddRows(2);
    grid.SetScaleRange(1.0, 4.0);
    grid.SetScale(2.0, FALSE);
    ASSERT_NE(grid.GetBoldFont(FALSE), grid.GetBoldFont(TRUE));
    DibCanvas canvas(200, 60);
    CFont* pOld = grid.SelectBoldFont(&canvas.DC());
    EXPECT_EQ(grid.GetBoldFont(TRUE), (HFONT)::GetCurrentObject(canvas.DC().GetSafeHdc(), OBJ_FONT));
    canvas.DC().SelectObject(pOld);

    // A caption is drawn twice as wide at zoom 2 as at zoom 1.
    CZaraGridRow* pCaption = grid.CreateGridCaptionRow(L"WWWWWWWW");
    grid.AddRow(pCaption, FALSE);
    grid.AdjustLayout();
    int nRight[2] = {};
    for (int i = 0; i < 2; i++) {
        grid.SetScale(i == 0 ? 1.0 : 2.0, FALSE);
        DibCanvas drawn(600, 80, RGB(255, 255, 255));
        drawn.DC().SetBkMode(TRANSPARENT);
        drawn.DC().SetTextColor(RGB(0, 0, 0));
        pCaption->OnDrawName(&drawn.DC(), CRect(0, 0, 600, 80));
        const COLORREF clrBack = drawn.Pixel(599, 40);
        for (int x = 0; x < 600; x++)
            for (int y = 0; y < 80; y++)
                if (drawn.Pixel(x, y) != clrBack)
                    nRight[i] = std::max(nRight[i], x);
    }
    ASSERT_GT(nRight[0], 10);
    EXPECT_GT(nRight[1], nRight[0] * 3 / 2);
}

// The current cell in its own look: framed in the dark shadow colour when
// the grid asks for a frame always, or while several ranges are selected.
TEST_F(GridLookCalls, TheCurrentCellIsFramedAsTheGridsOptionsSay)
{
    ScopedNotingLook look;
    AddRows(6);
    struct Case {
        BOOL bFrame, bOnMultiSel;
        int nRanges;
        bool bFramed;
    } const cases[] = {
        {FALSE, TRUE, 1, false},
        {TRUE, FALSE, 1, true},
        {FALSE, TRUE, 2, true},
        {FALSE, FALSE, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bFrame << c.bOnMultiSel << c.nRanges);
        grid.EnableCurrentCellFrame(c.bFrame);
        grid.EnableCurrentCellFrameOnMultiSel(c.bOnMultiSel);
        grid.SetCurSel(CZaraGridCellID(4, 0));
        if (c.nRanges == 2)
            grid.SetCurSel(CZaraGridCellID(2, 1), GRID_SEL_ADD | GRID_SEL_MOUSE);
        else
            grid.SetCurSel(CZaraGridCellID(2, 1));
        ASSERT_EQ(c.nRanges, grid.GetSelectionCount());
        CZaraGridItem* pItem = grid.GetCurSelItem();
        ASSERT_NE(nullptr, pItem);
        ASSERT_EQ(CZaraGridCellID(2, 1), CZaraGridCellID(pItem->GetParentRow()->GetRowId(), pItem->GetColumnId()));
        DibCanvas canvas(Client().Width(), Client().Height());
        Paint(canvas);
        const CRect rect = pItem->GetRect();
        const int y = rect.CenterPoint().y;
        EXPECT_EQ(c.bFramed, canvas.Pixel(rect.left, y) == g_globalData.m_clrBtnDkShadow);
        EXPECT_NE(g_globalData.m_clrBtnDkShadow, canvas.Pixel(rect.left + 3, y));
    }
}

// Zoomed, a state icon takes its scaled width and margin from the text.
TEST_F(GridLookCalls, AZoomedStateIconTakesItsScaledRoom)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    AddRows(2);
    grid.SetScaleRange(0.5, 4.0);
    CZaraGridItem* pItem = grid.GetRow(1)->GetItem(1);
    pItem->SetStateIcon(50, FALSE);
    const CSize sizeIcon = grid.GetDefaultStateIcons().GetImageSize();
    ASSERT_GT(sizeIcon.cx, 0);
    for (double dblScale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(dblScale);
        grid.SetScale(dblScale, FALSE);
        const CRect rectCell = pItem->GetRect();
        const int nRoom = dblScale == 1.0 ? sizeIcon.cx + DpiScaleValue(3)
                                          : (int)std::ceil(sizeIcon.cx * dblScale) +
                                                (int)std::ceil(DpiScaleValue(3) * dblScale);
        DibCanvas canvas(Client().Width(), Client().Height());
        CRect rect = rectCell;
        pItem->OnDrawStateIcon(&canvas.DC(), rect);
        EXPECT_EQ(rectCell.left + nRoom, rect.left);
    }
}

// Even and odd entries colour cells only while alternate colours are on.
TEST_F(GridLookCalls, EvenRowColoursFollowTheAlternateOption)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    AddRows(4);
    DARO_GRID_COLOR_DATA colors = grid.GetColorTheme();
    colors.m_EvenColors.m_clrBackground = RGB(0, 200, 0);
    grid.SetColorTheme(colors, FALSE);
    const CRect rect = grid.GetRow(2)->GetItem(1)->GetRect();
    ASSERT_TRUE(grid.IsEvenRow(2));
    for (BOOL bAlternate : {TRUE, FALSE}) {
        grid.EnableAlternateRowColors(bAlternate);
        DibCanvas canvas(Client().Width(), Client().Height());
        Paint(canvas);
        EXPECT_EQ(bAlternate, canvas.Pixel(rect.CenterPoint().x, rect.top + 3) == RGB(0, 200, 0)) << bAlternate;
    }
}

// A group row draws the line below it, unless group rows have their own
// style.
TEST_F(GridLookCalls, AGroupRowsLineFollowsTheGroupRowStyle)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    AddRows(3);
    grid.InsertGroupColumn(0, 0);
    CZaraGridRow* pGroup = grid.GetRow(0);
    ASSERT_TRUE(pGroup->IsAutoGroup());
    const CRect rect = pGroup->GetRect();
    const int x = rect.left + grid.GetLeftMarginWidth() + 2;
    COLORREF clr[2] = {};
    for (BOOL bStyle : {FALSE, TRUE}) {
        grid.EnableGroupRowStyle(bStyle);
        DibCanvas canvas(Client().Width(), Client().Height());
        Paint(canvas);
        clr[bStyle] = canvas.Pixel(x, rect.bottom);
        if (!bStyle)
            EXPECT_EQ(canvas.Pixel(rect.right - 5, rect.bottom), clr[0]);
    }
    EXPECT_NE(clr[0], clr[1]);
}

// Whatever kind of header item the look frames, its answer decides whether
// a column dragged along the header is shown inverted.
TEST_F(GridLookCalls, EveryHeaderItemKindsFrameAnswerDecidesTheDraggedItemsInversion)
{
    ScopedNotingLook look;
    AddRows(2);
    DibCanvas canvas(Client().Width(), Client().Height());
    struct Case {
        const char* name;
        int nKind;
        BOOL bAnswer;
    } const cases[] = {
        {"a column, no", CZaraGridHeaderParams::KindColumn, FALSE},
        {"a column, yes", CZaraGridHeaderParams::KindColumn, TRUE},
        {"a row header cell, no", CZaraGridHeaderParams::KindRowHeader, FALSE},
        {"a row header cell, yes", CZaraGridHeaderParams::KindRowHeader, TRUE},
        {"the select-all corner, no", CZaraGridHeaderParams::KindSelectAll, FALSE},
        {"the select-all corner, yes", CZaraGridHeaderParams::KindSelectAll, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCallNotingLook::Reset();
        CCallNotingLook::s_answers[c.nKind] = c.bAnswer;
        // The answer before stands against this one.
        grid.GetColumnsInfo().SetInvertPressed(!c.bAnswer);
        CZaraGridHeaderParams params;
        params.m_nItemType = c.nKind;
        params.m_nItemState = CZaraGridHeaderParams::StateNormal;
        params.m_rect = CRect(0, 0, 40, 20);
        params.m_pRow = c.nKind == CZaraGridHeaderParams::KindRowHeader ? grid.GetRow(0) : nullptr;
        EXPECT_EQ(c.bAnswer, grid.OnDrawHeaderItem(&canvas.DC(), params));
        ASSERT_EQ(1u, CCallNotingLook::FramesOf(c.nKind).size());
        EXPECT_EQ(c.bAnswer, grid.GetColumnsInfo().IsInvertPressed());
    }
}

}  // namespace

}  // namespace grid_look_calls_test_unit
