// Painting: the cell text rules and the grid drawn through WM_PRINTCLIENT
// into a DIB section with the base look.
#include "GridTestOwner.h"

#include "../core/DibCanvas.h"
#include "ScopedRestore.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGridCaptionRow.h"
#include "CZaraLocalResource.h"
#include "CZaraVisualManager.h"
#include "CZaraVisualManagerVS2010.h"
#include "GridTestInput.h"
#include "ZaraLookToolbarsTable.h"
#include "ZaraGridResource.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

// A look that notes the button it is asked to draw a cell's button with.
class CButtonNotingLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CButtonNotingLook)
public:
    void OnDrawComboDropButton(CDC*, CRect, BOOL, BOOL, BOOL, CZaraToolbarComboBoxButton* pButton) override
    {
        s_nCombo++;
        s_pCombo = pButton;
    }
    BOOL DrawComboDropButtonWinXP(CDC*, CRect, BOOL, BOOL, BOOL) override
    {
        s_nThemedCombo++;
        return TRUE;
    }
    void OnDrawButtonBorder(CDC*, CZaraToolbarButton* pButton, CRect, ButtonState state) override
    {
        s_nBorder++;
        s_bBorderButton = pButton != nullptr;
        s_state = state;
    }
    static void Reset()
    {
        s_nCombo = s_nThemedCombo = s_nBorder = 0;
        s_pCombo = nullptr;
        s_bBorderButton = FALSE;
    }
    static inline int s_nCombo = 0, s_nThemedCombo = 0, s_nBorder = 0;
    static inline CZaraToolbarComboBoxButton* s_pCombo = nullptr;
    static inline BOOL s_bBorderButton = FALSE;
    static inline ButtonState s_state = BtnStateRegular;
};
IMPLEMENT_DYNCREATE(CButtonNotingLook, CZaraVisualManager)

// A look that fills every grid cell it is asked to fill in one marker colour.
class CCellMarkingLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CCellMarkingLook)
public:
    COLORREF OnFillGridItem(CZaraGridCtrl*, CDC* pDC, CRect rect, BOOL, BOOL, BOOL) override
    {
        pDC->FillSolidRect(rect, kMark);
        return (COLORREF)-1;
    }
    static constexpr COLORREF kMark = RGB(10, 120, 230);
};
IMPLEMENT_DYNCREATE(CCellMarkingLook, CZaraVisualManager)

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace grid_paint_test_unit {

namespace {

using GridPaint = GridOwnerFixture;

// Draws the grid the way WM_PRINTCLIENT asks it to.
void PrintInto(CZaraGridCtrl& grid, DibCanvas& canvas)
{
    grid.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
}

// Whether two canvases hold the same picture.
bool SamePicture(const DibCanvas& a, const DibCanvas& b)
{
    for (int y = 0; y < a.Height(); y++)
        for (int x = 0; x < a.Width(); x++)
            if (a.Raw(x, y) != b.Raw(x, y))
                return false;
    return true;
}

bool HasInk(const DibCanvas& canvas, int yFrom, int yTo)
{
    for (int y = yFrom; y < yTo; y++)
        for (int x = 0; x < canvas.Width(); x++)
            if (canvas.Pixel(x, y) != RGB(255, 255, 255))
                return true;
    return false;
}

TEST_F(GridPaint, ATooWideSingleLineIsDrawnLeftAlignedAndReportedAsNotFitting)
{
    const CString strText = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const CRect rect(2, 2, 60, 20);
    for (UINT uAlign : {(UINT)DT_RIGHT, (UINT)DT_CENTER}) {
        DibCanvas drawn(80, 24), expected(80, 24);
        drawn.DC().SetBkMode(TRANSPARENT);
        expected.DC().SetBkMode(TRANSPARENT);
        EXPECT_TRUE(grid.OnDrawItemText(&drawn.DC(), strText, rect, DT_SINGLELINE | DT_NOPREFIX | uAlign));
        CRect rectExpected = rect;
        expected.DC().DrawText(strText, rectExpected, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
        EXPECT_TRUE(SamePicture(drawn, expected)) << uAlign;
    }
    // A text that fits keeps its alignment and fits.
    DibCanvas drawn(80, 24), expected(80, 24);
    EXPECT_FALSE(grid.OnDrawItemText(&drawn.DC(), L"AB", rect, DT_SINGLELINE | DT_RIGHT));
    CRect rectExpected = rect;
    expected.DC().DrawText(L"AB", rectExpected, DT_SINGLELINE | DT_RIGHT);
    EXPECT_TRUE(SamePicture(drawn, expected));
}

TEST_F(GridPaint, AWrappedTextInTwoLinesEndsInAnEllipsisAndDropsThePartialLine)
{
    DibCanvas canvas(120, 60);
    CDC& dc = canvas.DC();
    TEXTMETRICW tm = {};
    dc.GetTextMetrics(&tm);
    const int nLine = tm.tmHeight + tm.tmExternalLeading;
    const CString strText = L"one two three four five six seven eight nine ten eleven twelve thirteen";
    // Two whole lines and a part of a third.
    const CRect rect(0, 0, 100, 2 * nLine + nLine / 2);
    const CString strShown = CZaraGridCtrl::FitToLines(&dc, strText, rect, DT_WORDBREAK | DT_END_ELLIPSIS, 2);
    ASSERT_GT(strShown.GetLength(), 3);
    EXPECT_EQ(L"...", std::wstring(strShown.Right(3)));
    EXPECT_NE(strText, strShown);
    CRect rectCalc = rect;
    dc.DrawText(strShown, rectCalc, DT_WORDBREAK | DT_EDITCONTROL | DT_EXTERNALLEADING | DT_CALCRECT);
    EXPECT_EQ(2 * nLine, rectCalc.Height());
    // Without an ellipsis flag the text is only cut.
    const CString strCut = CZaraGridCtrl::FitToLines(&dc, strText, rect, DT_WORDBREAK, 2);
    EXPECT_NE(L"...", std::wstring(strCut.Right(3)));
    EXPECT_EQ(0, strText.Find(strCut));

    EXPECT_TRUE(grid.OnDrawItemText(&dc, strText, rect, DT_WORDBREAK | DT_END_ELLIPSIS));
    EXPECT_TRUE(HasInk(canvas, nLine, 2 * nLine));
    EXPECT_FALSE(HasInk(canvas, 2 * nLine, canvas.Height()));  // the partial third line is gone
    DibCanvas fits(120, 60);
    EXPECT_FALSE(grid.OnDrawItemText(&fits.DC(), L"one two", rect, DT_WORDBREAK | DT_END_ELLIPSIS));
}

TEST_F(GridPaint, SelectedRowGridLinesAndHeaderInTheBaseLook)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    grid.SetWholeRowSel(TRUE);
    AddRows(10);
    grid.SendMessage(WM_SETFOCUS, 0, 0);
    ASSERT_TRUE(grid.IsFocused());
    grid.SetCurSel(CZaraGridCellID(2, 0));
    ASSERT_EQ(grid.GetRow(2), grid.GetCurSelRow());

    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    PrintInto(grid, canvas);

    // The selected row's other cells in the highlight colour.
    const CRect rectSel = grid.GetRow(2)->GetItem(2)->GetRect();
    EXPECT_EQ(g_globalData.m_clrHilite, canvas.Pixel(rectSel.CenterPoint().x, rectSel.CenterPoint().y - 1));
    // A line below an unselected row in the bar-shadow colour.
    const CRect rectCell = grid.GetRow(5)->GetItem(1)->GetRect();
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(rectCell.left + 5, rectCell.bottom));
    EXPECT_NE(g_globalData.m_clrBarShadow, canvas.Pixel(rectCell.left + 5, rectCell.bottom - 2));
    // The header's face between its item frames.
    const CRect rectHeader = grid.GetHeaderRect();
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.Pixel(rectHeader.left + 3, rectHeader.CenterPoint().y + 4));
    // The unselected cells on the window colour.
    EXPECT_EQ(g_globalData.m_clrWindow, canvas.Pixel(rectCell.right - 3, rectCell.top + 3));
}

TEST_F(GridPaint, TheOneSelectedRangeIsFramedAndTheCurrentRowMarked)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    AddRows(10);
    grid.SetCurSel(CZaraGridCellID(2, 1));
    grid.SetCurSel(CZaraGridCellID(4, 2), GRID_SEL_EXTEND | GRID_SEL_MOUSE);
    ASSERT_EQ(1, grid.GetSelectionCount());
    const CRect rectFrame = grid.CalcSelectionFrame();
    EXPECT_EQ(grid.GetRow(2)->GetItem(1)->GetRect().TopLeft(), rectFrame.TopLeft());
    EXPECT_EQ(grid.GetRow(4)->GetItem(2)->GetRect().BottomRight(), rectFrame.BottomRight());
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    PrintInto(grid, canvas);
    EXPECT_EQ(g_globalData.m_clrBtnDkShadow, canvas.Pixel(rectFrame.left, rectFrame.CenterPoint().y));
    EXPECT_EQ(g_globalData.m_clrBtnDkShadow, canvas.Pixel(rectFrame.CenterPoint().x, rectFrame.bottom - 2));
    // The marker arrow in the left margin of the current row.
    ASSERT_NE(nullptr, grid.GetCurSelRow());
    const CRect rectRow = grid.GetCurSelRow()->GetRect();
    int nInk = 0;
    const COLORREF clrMargin = canvas.Pixel(rectRow.left + 1, rectRow.top + 2);
    for (int y = rectRow.top + 1; y < rectRow.bottom; y++)
        for (int x = rectRow.left; x < rectRow.left + grid.GetLeftMarginWidth() - 1; x++)
            nInk += canvas.Pixel(x, y) != clrMargin ? 1 : 0;
    EXPECT_GT(nInk, 3);
    const CRect rectOther = grid.GetRow(7)->GetRect();
    for (int y = rectOther.top + 1; y < rectOther.bottom; y++)
        for (int x = rectOther.left; x < rectOther.left + grid.GetLeftMarginWidth() - 1; x++)
            ASSERT_EQ(clrMargin, canvas.Pixel(x, y)) << x << "," << y;

    // Two ranges: no frame.
    grid.SetCurSel(CZaraGridCellID(7, 0), GRID_SEL_ADD | GRID_SEL_MOUSE);
    ASSERT_EQ(2, grid.GetSelectionCount());
    EXPECT_TRUE(grid.CalcSelectionFrame().IsRectEmpty());
}

TEST_F(GridPaint, PrintClientDrawsOnlyWhenTheClientAreaIsAskedFor)
{
    AddRows(5);
    grid.SetCurSel(CZaraGridCellID(1, 1));
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas expected(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    PrintInto(grid, expected);
    DibCanvas untouched(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    ASSERT_FALSE(SamePicture(expected, untouched));
    struct Case {
        LPARAM flags;
        bool bDrawn;
    } const cases[] = {
        {0, false},
        {PRF_NONCLIENT, false},
        {PRF_ERASEBKGND | PRF_CHILDREN, false},
        {PRF_CLIENT, true},
        {PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND, true},
    };
    for (const Case& c : cases) {
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        EXPECT_EQ(0, grid.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), c.flags));
        EXPECT_TRUE(SamePicture(c.bDrawn ? expected : untouched, canvas)) << c.flags;
    }
}

// A grid whose selection frame can be left out, to compare a picture with
// the frame against the same picture without it.
class FrameSwitchGrid : public CZaraGridCtrl {
public:
    bool bFrame = true;

protected:
    void OnDrawSelectionBorder(CDC* pDC) override
    {
        if (bFrame)
            CZaraGridCtrl::OnDrawSelectionBorder(pDC);
    }
};

using GridFrozenFrame = GridOwnerFixtureOf<FrameSwitchGrid>;

TEST_F(GridFrozenFrame, TheSelectionFrameIsClippedAtTheFrozenColumnsAsItsCellsAre)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    grid.InsertColumn(grid.GetColumnCount(), L"wide", 500);
    grid.GetColumnsInfo().SetFrozenColumnCount(1);
    AddRows(8);
    const int xFrozenEdge = grid.GetRowsRect().left + grid.GetColumnsInfo().GetFrozenWidth();
    const COLORREF clrFrame = g_globalData.m_clrBtnDkShadow;
    struct Case {
        const char* name;
        int nScroll;
        int nFirstColumn, nLastColumn;
    } const cases[] = {
        {"scrolled columns, the first partly under the frozen one", 40, 1, 2},
        {"frozen and scrolled columns, the scrolled one wholly under the frozen one", 100, 0, 1},
        {"frozen and scrolled columns, both in view", 20, 0, 2},
    };
    CRect rectClient;
    grid.GetClientRect(rectClient);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetHorzScrollPos(c.nScroll);
        ASSERT_EQ(c.nScroll, grid.GetHorzScrollPos());
        grid.SetCurSel(CZaraGridCellID(2, c.nFirstColumn));
        grid.SetCurSel(CZaraGridCellID(4, c.nLastColumn), GRID_SEL_EXTEND | GRID_SEL_MOUSE);
        ASSERT_EQ(1, grid.GetSelectionCount());
        const CRect rectFrame = grid.CalcSelectionFrame();
        ASSERT_FALSE(rectFrame.IsRectEmpty());
        const bool bFrozenPart = grid.GetColumnsInfo().IsFrozenColumn(c.nFirstColumn) != FALSE;

        grid.bFrame = false;
        DibCanvas without(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        PrintInto(grid, without);
        grid.bFrame = true;
        DibCanvas with(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        PrintInto(grid, with);

        // Over the frozen column the frame shows only where it frames
        // frozen cells: their left, top and bottom sides, up to the edge.
        for (int y = grid.GetRowsRect().top; y < grid.GetRowsRect().bottom; y++)
            for (int x = grid.GetRowsRect().left; x < xFrozenEdge; x++) {
                const bool bOwnSide = bFrozenPart && x >= rectFrame.left && y >= rectFrame.top && y < rectFrame.bottom &&
                                      (x < rectFrame.left + 2 || y < rectFrame.top + 2 || y >= rectFrame.bottom - 2);
                if (bOwnSide) {
                    ASSERT_EQ(clrFrame, with.Pixel(x, y)) << x << "," << y;
                } else {
                    ASSERT_EQ(without.Pixel(x, y), with.Pixel(x, y)) << x << "," << y;
                }
            }
        // Right of the edge the frame stands as it is: top and bottom,
        // and its right side where that is in view.
        if (rectFrame.right > xFrozenEdge + 4) {
            const int xMiddle = std::max((int)rectFrame.left, xFrozenEdge) + 3;
            EXPECT_EQ(clrFrame, with.Pixel(xMiddle, rectFrame.top));
            EXPECT_EQ(clrFrame, with.Pixel(xMiddle, rectFrame.bottom - 1));
            EXPECT_EQ(clrFrame, with.Pixel(rectFrame.right - 1, rectFrame.CenterPoint().y));
        }
    }
}

TEST_F(GridPaint, RowNumbersInTheRowHeader)
{
    grid.EnableRowHeader(TRUE);
    grid.EnableRowNumbers(TRUE);
    AddRows(5);
    EXPECT_EQ(L"3", std::wstring(grid.GetRowNumberText(grid.GetRow(2))));
    EXPECT_EQ(0, grid.GetLeftMarginWidth());
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    PrintInto(grid, canvas);
    // Text drawn in the row header cell of each row.
    const int nWidth = grid.GetRowHeaderWidth();
    const CRect rectRow = grid.GetRow(2)->GetRect();
    const COLORREF clrFace = g_globalData.m_clrBtnFace;
    int nInk = 0;
    for (int y = rectRow.top + 2; y < rectRow.bottom - 2; y++)
        for (int x = 3; x < nWidth - 3; x++)
            nInk += canvas.Pixel(x, y) != clrFace ? 1 : 0;
    EXPECT_GT(nInk, 3);
}

// A column's header image stands where the header alignment puts it (a
// hidden caption counts no text).
TEST_F(GridPaint, AHeaderImageStandsWhereTheAlignmentPutsIt)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 1, 0));
    {
        CClientDC screen(nullptr);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 16, 16));
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 16, 16, RGB(255, 0, 0));
        dc.SelectObject(pOld);
        ASSERT_EQ(0, images.Add(&bitmap, (CBitmap*)nullptr));
    }
    const int nPicture = grid.InsertColumn(3, L"picture", 80, 0, TRUE);
    grid.SetHeaderImageList(&images);
    AddRows(2);
    struct Case {
        const char* name;
        int nAlign;
        int nOffset;  // from the item's left to the image's
    } const cases[] = {
        {"left", 0, DpiScaleValue(2)},
        {"centred", HDF_CENTER, DpiScaleValue(2) + (80 - 16) / 2},
        {"right", HDF_RIGHT, DpiScaleValue(2) + 80 - (16 + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.GetColumnsInfo().SetHeaderAlign(nPicture, c.nAlign);
        CRect rectClient;
        grid.GetClientRect(rectClient);
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        PrintInto(grid, canvas);
        CRect rectItem;
        ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(nPicture, rectItem));
        const int x = rectItem.left + c.nOffset;
        const int y = rectItem.CenterPoint().y;
        EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(x, y));
        EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(std::min(x + 15, (int)rectItem.right - 2), y));
        EXPECT_NE(RGB(255, 0, 0), canvas.Pixel(x - 1, y));
    }
    grid.SetHeaderImageList(nullptr);
}

// The item of a column dragged along the header is shown inverted; the
// same column dragged out of the group-by box is not.
TEST_F(GridPaint, TheItemDraggedAlongTheHeaderIsInverted)
{
    grid_test_input::ScopedInput input;
    grid_test_input::held.insert(VK_LBUTTON);
    AddRows(2);
    CRect rectClient;
    grid.GetClientRect(rectClient);
    CRect rectItem;
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(1, rectItem));
    DibCanvas still(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    PrintInto(grid, still);
    struct Case {
        const char* name;
        BOOL bFromGroupBox;
        bool bInverted;
    } const cases[] = {
        {"along the header", FALSE, true},
        {"out of the group-by box", TRUE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(grid.StartColumnDrag(1, rectItem, c.bFromGroupBox));
        DibCanvas dragged(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        PrintInto(grid, dragged);
        grid.EndColumnDrag(rectItem.CenterPoint(), FALSE);
        int nDiffering = 0;
        for (int y = rectItem.top + 2; y < rectItem.bottom - 2; y++)
            for (int x = rectItem.left + 2; x < rectItem.right - 2; x++) {
                const COLORREF expected = c.bInverted ? (still.Pixel(x, y) ^ 0xFFFFFF) : still.Pixel(x, y);
                if (dragged.Pixel(x, y) != expected)
                    nDiffering++;
            }
        EXPECT_EQ(0, nDiffering);
    }
    if (::GetCapture() == grid.GetSafeHwnd())
        ::ReleaseCapture();
}

TEST_F(GridPaint, TheDropMarkerAndTheDragFrameAreDrawnOverTheRows)
{
    AddRows(10);
    const CRect rectRows = grid.GetRowsRect();
    const CRect rectMarker(rectRows.left + 20, rectRows.top + 40, rectRows.left + 120, rectRows.top + 50);
    const CRect rectFrame(rectRows.left + 150, rectRows.top + 10, rectRows.left + 250, rectRows.top + 90);
    // They show while a drag is over the grid (one without data here).
    grid.OnDragEnter(nullptr, 0, rectRows.CenterPoint());
    grid.SetDropMarkerRect(rectMarker);
    grid.SetDropFrameRect(rectFrame);
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    PrintInto(grid, canvas);
    // Two lines through the middle and two at each end.
    const int yMiddle = rectMarker.top + rectMarker.Height() / 2;
    EXPECT_EQ(g_globalData.m_clrBtnText, canvas.Pixel(rectMarker.CenterPoint().x, yMiddle - 1));
    EXPECT_EQ(g_globalData.m_clrBtnText, canvas.Pixel(rectMarker.CenterPoint().x, yMiddle));
    EXPECT_EQ(g_globalData.m_clrBtnText, canvas.Pixel(rectMarker.left, rectMarker.top + 1));
    EXPECT_EQ(g_globalData.m_clrBtnText, canvas.Pixel(rectMarker.right - 1, rectMarker.bottom - 2));
    // The halftone bands: dark and light pixels side by side on the frame,
    // nothing of it inside.
    const COLORREF a = canvas.Pixel(rectFrame.left + 1, rectFrame.top + 20);
    const COLORREF b = canvas.Pixel(rectFrame.left + 2, rectFrame.top + 20);
    EXPECT_NE(a, b);
    grid.SetDropMarkerRect(CRect());
    grid.SetDropFrameRect(CRect());
    DibCanvas clean(rectClient.Width(), rectClient.Height());
    PrintInto(grid, clean);
    EXPECT_NE(g_globalData.m_clrBtnText, clean.Pixel(rectMarker.CenterPoint().x, yMiddle));
    grid.OnDragLeave();
}

TEST_F(GridPaint, DataBarsColourScalesAndStateIconsByTheirValues)
{
    AddRows(3);
    CRect rectClient;
    grid.GetClientRect(rectClient);
    CZaraGridItem* pItem = grid.GetRow(1)->GetItem(1);
    pItem->EmptyValue(FALSE);
    const CRect rect = pItem->GetRect();
    const int yMiddle = rect.CenterPoint().y;
    struct BarCase {
        int nValue;
        bool bBar;
    };
    for (const BarCase& c : {BarCase{0, true}, BarCase{100, true}, BarCase{-1, false}, BarCase{101, false}}) {
        pItem->SetDataBar(c.nValue, FALSE);
        DibCanvas canvas(rectClient.Width(), rectClient.Height());
        PrintInto(grid, canvas);
        // The bar's frame at its left edge, one pixel in from the cell.
        EXPECT_EQ(c.bBar, canvas.Pixel(rect.left + 1, yMiddle) == RGB(156, 187, 243)) << c.nValue;
        if (c.nValue == 0) {  // one pixel wide
            EXPECT_NE(RGB(205, 221, 249), canvas.Pixel(rect.left + 3, yMiddle));
        }
        if (c.nValue == 100) {
            EXPECT_EQ(RGB(205, 221, 249), canvas.Pixel(rect.right - 4, yMiddle));
        }
    }
    pItem->SetDataBar(-1, FALSE);

    pItem->SetColorScale(50, FALSE);
    DibCanvas scaled(rectClient.Width(), rectClient.Height());
    PrintInto(grid, scaled);
    EXPECT_TRUE(DibCanvas::Near(RGB(255, 235, 132), scaled.Pixel(rect.CenterPoint().x, yMiddle), 3));
    pItem->SetColorScale(-1, FALSE);

    // A state icon of 100 picks the last icon of the set.
    DibCanvas expected(rectClient.Width(), rectClient.Height());
    PrintInto(grid, expected);
    CRect rectIcon = rect;
    rectIcon.DeflateRect(DpiScaleValue(3), 0);
    rectIcon.top++;
    CZaraToolBarImages& icons = grid.GetDefaultStateIcons();
    ASSERT_GT(icons.GetCount(), 1);
    icons.DrawAligned(&expected.DC(), rectIcon, icons.GetCount() - 1, ImageAlignHorzLeft, ImageAlignVertCenter);
    pItem->SetStateIcon(100, FALSE);
    DibCanvas drawn(rectClient.Width(), rectClient.Height());
    PrintInto(grid, drawn);
    EXPECT_TRUE(SamePicture(expected, drawn));
    pItem->SetStateIcon(0, FALSE);
    PrintInto(grid, drawn);
    EXPECT_FALSE(SamePicture(expected, drawn));
}

// A cell whose borders are set by the test.
class BorderFlagsItem : public CZaraGridItem {
public:
    void GetBorderFlags(BOOL& bNoTop, BOOL& bBottom, BOOL& bLeft, BOOL& bRight) const override
    {
        bNoTop = m_bNoTop;
        bBottom = m_bBottom;
        bLeft = FALSE;
        bRight = m_bRight;
    }
    BOOL m_bNoTop = FALSE, m_bBottom = TRUE, m_bRight = TRUE;
};

TEST_F(GridPaint, ACellDrawsTheBorderLinesItsFlagsAskFor)
{
    AddRows(1);
    BorderFlagsItem* pItem = new BorderFlagsItem;
    grid.GetRow(0)->ReplaceItem(1, pItem, FALSE, TRUE);
    const CRect rect(10, 10, 50, 30);
    struct BorderCase {
        BOOL bNoTop, bBottom, bRight;
        bool bTopLine, bBottomLine, bRightLine;
    };
    const BorderCase cases[] = {
        {FALSE, TRUE, TRUE, true, true, true},    // the default
        {TRUE, TRUE, TRUE, false, true, true},
        {FALSE, FALSE, TRUE, false, false, true},  // no horizontal lines at all
        {TRUE, TRUE, FALSE, false, true, false},
    };
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bNoTop << c.bBottom << c.bRight);
        pItem->m_bNoTop = c.bNoTop;
        pItem->m_bBottom = c.bBottom;
        pItem->m_bRight = c.bRight;
        DibCanvas canvas(60, 40);
        pItem->OnDrawBorders(&canvas.DC(), rect);
        const COLORREF white = RGB(255, 255, 255);
        EXPECT_EQ(c.bTopLine, canvas.Pixel(30, rect.top) != white);
        EXPECT_EQ(c.bBottomLine, canvas.Pixel(30, rect.bottom) != white);
        EXPECT_EQ(c.bRightLine, canvas.Pixel(rect.right, 20) != white);
    }
}

TEST_F(GridPaint, TurningGridLinesOffLeavesNoCellLinesBehind)
{
    AddRows(2);
    DARO_GRID_COLOR_DATA colors;
    colors.m_clrHorzLine = RGB(255, 0, 0);
    colors.m_clrVertLine = RGB(0, 0, 255);
    grid.SetColorTheme(colors, FALSE);
    const CRect rectCell = grid.GetRow(0)->GetItem(0)->GetRect();
    ASSERT_FALSE(rectCell.IsRectEmpty());
    ASSERT_TRUE(grid.IsItemBorders());
    const auto lineAt = [&](DibCanvas& canvas) {
        const COLORREF bottom = canvas.Pixel(rectCell.CenterPoint().x, rectCell.bottom);
        const COLORREF right = canvas.Pixel(rectCell.right, rectCell.CenterPoint().y);
        return std::make_pair(bottom == RGB(255, 0, 0), right == RGB(0, 0, 255));
    };
    for (const BOOL bLines : {TRUE, FALSE}) {
        SCOPED_TRACE(bLines);
        grid.EnableGridLines(bLines);
        DibCanvas canvas(400, 300);
        PrintInto(grid, canvas);
        const auto lines = lineAt(canvas);
        EXPECT_EQ(bLines != FALSE, lines.first);
        EXPECT_EQ(bLines != FALSE, lines.second);
    }
}

// A stand-in combo button of the toolbars' table, so that the look always
// gets a button to ask about.
char g_comboButtonStandIn;
CZaraToolbarComboBoxButton* MakeStandIn() { return reinterpret_cast<CZaraToolbarComboBoxButton*>(&g_comboButtonStandIn); }
void DeleteStandIn(CZaraToolbarComboBoxButton*) {}

TEST_F(GridPaint, ACellsButtonIsDrawnThroughTheLookWithAButtonOnlyInTheLooksColours)
{
    // Puts the plain look and the toolbars' table back however the test ends.
    struct Restore {
        const zara::LookToolbarsTable* pTable = &zara::LookToolbars();
        ~Restore()
        {
            zara::SetLookToolbarsTable(pTable);
            CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
        }
    } restore;
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CButtonNotingLook));
    zara::LookToolbarsTable table = *restore.pTable;
    table.pfnCreateControlComboButton = MakeStandIn;
    table.pfnDeleteControlComboButton = DeleteStandIn;
    zara::SetLookToolbarsTable(&table);
    AddRows(2);
    CZaraGridItem* pItem = grid.GetRow(0)->GetItem(1);
    DibCanvas canvas(40, 20);
    const CRect rect(0, 0, 20, 20);
    struct ButtonCase {
        DWORD dwFlags;
        BOOL bLookColors;
        int nCombo, nThemedCombo, nBorder;
    };
    const ButtonCase cases[] = {
        {CZaraGridItem::FlagList, TRUE, 1, 0, 0},
        {CZaraGridItem::FlagList, FALSE, 0, 1, 0},
        {CZaraGridItem::FlagBrowse, TRUE, 0, 0, 1},
        {CZaraGridItem::FlagBrowse, FALSE, 0, 0, 0},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dwFlags << c.bLookColors);
        CButtonNotingLook::Reset();
        pItem->SetFlags(c.dwFlags);
        grid.SetVisualManagerColorTheme(c.bLookColors, FALSE);
        pItem->OnDrawButton(&canvas.DC(), rect);
        EXPECT_EQ(c.nCombo, CButtonNotingLook::s_nCombo);
        EXPECT_EQ(c.nThemedCombo, CButtonNotingLook::s_nThemedCombo);
        EXPECT_EQ(c.nBorder, CButtonNotingLook::s_nBorder);
        if (c.nCombo > 0) {
            EXPECT_EQ(MakeStandIn(), CButtonNotingLook::s_pCombo);
        }
        if (c.nBorder > 0) {
            EXPECT_TRUE(CButtonNotingLook::s_bBorderButton);
            EXPECT_EQ(CZaraVisualManager::BtnStateRegular, CButtonNotingLook::s_state);
        }
    }
    // Without the look's colours the "..." button has a dark one-pixel frame.
    EXPECT_EQ(g_globalData.m_clrBtnDkShadow, canvas.Pixel(0, 10));
    grid.SetVisualManagerColorTheme(FALSE, FALSE);
}

// The base look answers the grid's own fixed low, middle and high colours,
// so a scale in the look's colours paints as one without them.
TEST_F(GridPaint, AColourScaleInTheLooksColoursRunsFromLowThroughMiddleToHigh)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    AddRows(3);
    CRect rectClient;
    grid.GetClientRect(rectClient);
    CZaraGridItem* pItem = grid.GetRow(1)->GetItem(1);
    pItem->EmptyValue(FALSE);
    const CPoint pt = pItem->GetRect().CenterPoint();
    for (int nValue : {0, 25, 50, 75, 100, 150}) {
        pItem->SetColorScale(nValue, FALSE);
        COLORREF clr[2] = {};
        for (BOOL bLookColors : {FALSE, TRUE}) {
            grid.SetVisualManagerColorTheme(bLookColors);
            DibCanvas canvas(rectClient.Width(), rectClient.Height());
            PrintInto(grid, canvas);
            clr[bLookColors] = canvas.Pixel(pt.x, pt.y);
        }
        EXPECT_EQ(clr[0], clr[1]) << nValue;
    }
    // The high end is green, not the middle's yellow.
    pItem->SetColorScale(100, FALSE);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    PrintInto(grid, canvas);
    const COLORREF clrHigh = canvas.Pixel(pt.x, pt.y);
    EXPECT_GT(GetGValue(clrHigh), GetRValue(clrHigh) + 40);
    grid.SetVisualManagerColorTheme(FALSE);
}

TEST_F(GridPaint, AColumnsOwnDecorationsWinAndKeyMinusOneServesTheRest)
{
    AddRows(3);
    EXPECT_EQ(nullptr, grid.GetColumnStateIconSet(1));
    // A reversed set for every column, placed at the right.
    CZaraGridDataStateIconSet* pAll = new CZaraGridDataStateIconSet;
    pAll->m_Images.SetImageSize(CSize(14, 14));
    {
        CZaraLocalResource local;
        ASSERT_TRUE(pAll->m_Images.Load(IDB_ZARA_GRID_STATE_ICONS));
    }
    pAll->m_bReverseOrder = TRUE;
    pAll->m_bIconsAtRight = TRUE;
    grid.SetColumnStateIconSet(-1, pAll);
    CZaraGridDataStateIconSet* pOwn = new CZaraGridDataStateIconSet;
    grid.SetColumnStateIconSet(2, pOwn);
    EXPECT_EQ(pAll, grid.GetColumnStateIconSet(0));
    EXPECT_EQ(pAll, grid.GetColumnStateIconSet(-1));
    EXPECT_EQ(pOwn, grid.GetColumnStateIconSet(2));
    grid.SetColumnStateIconSet(2, nullptr);
    EXPECT_EQ(pAll, grid.GetColumnStateIconSet(2));

    CRect rectClient;
    grid.GetClientRect(rectClient);
    CZaraGridItem* pItem = grid.GetRow(1)->GetItem(1);
    pItem->EmptyValue(FALSE);
    const CRect rect = pItem->GetRect();
    DibCanvas expected(rectClient.Width(), rectClient.Height());
    PrintInto(grid, expected);
    CRect rectIcon = rect;
    rectIcon.DeflateRect(DpiScaleValue(3), 0);
    rectIcon.top++;
    // Reversed, 100 is the first icon.
    pAll->m_Images.DrawAligned(&expected.DC(), rectIcon, 0, ImageAlignHorzRight, ImageAlignVertCenter);
    pItem->SetStateIcon(100, FALSE);
    DibCanvas drawn(rectClient.Width(), rectClient.Height());
    PrintInto(grid, drawn);
    EXPECT_TRUE(SamePicture(expected, drawn));
    pItem->SetStateIcon(-1, FALSE);

    // The column's data-bar entry before the grid's.
    DARO_GRID_COLOR_DATA::ColorData bar;
    bar.m_clrBackground = RGB(0, 128, 0);
    grid.SetColumnColorData(-1, &bar);
    bar.m_clrBackground = RGB(128, 0, 0);
    grid.SetColumnColorData(1, &bar);
    EXPECT_EQ(RGB(0, 128, 0), grid.GetColumnColorData(0)->m_clrBackground);
    pItem->SetDataBar(100, FALSE);
    PrintInto(grid, drawn);
    EXPECT_EQ(RGB(128, 0, 0), drawn.Pixel(rect.CenterPoint().x, rect.CenterPoint().y));
    grid.SetColumnColorData(1, nullptr);
    PrintInto(grid, drawn);
    EXPECT_EQ(RGB(0, 128, 0), drawn.Pixel(rect.CenterPoint().x, rect.CenterPoint().y));
}

// Counts the rows it draws, and the rows it is handed (the one that ends
// the walk among them).
class CountingGrid : public CZaraGridCtrl {
public:
    BOOL OnDrawRow(CDC* pDC, CZaraGridRow* pRow) override
    {
        nCalls++;
        const BOOL bGoOn = CZaraGridCtrl::OnDrawRow(pDC, pRow);
        if (bGoOn && !pRow->GetRect().IsRectEmpty())
            nRows++;
        return bGoOn;
    }
    int nRows = 0;
    int nCalls = 0;
};

TEST_F(GridPaint, APaintClippedToTheHeaderDrawsNoRow)
{
    CountingGrid counting;
    for (int i = 0; i < 3; i++)
        counting.InsertColumn(i, L"c", 60);
    ASSERT_TRUE(counting.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &owner, 9));
    for (int i = 0; i < 20; i++)
        counting.AddRow(counting.CreateRow(3), FALSE);
    counting.AdjustLayout();
    DibCanvas canvas(300, 200, RGB(1, 2, 3));
    const CRect rectHeader = counting.GetHeaderRect();
    ::IntersectClipRect(canvas.DC().GetSafeHdc(), rectHeader.left, rectHeader.top, rectHeader.right,
                        rectHeader.bottom);
    counting.nRows = 0;
    PrintInto(counting, canvas);
    EXPECT_EQ(0, counting.nRows);
    EXPECT_NE(RGB(1, 2, 3), canvas.Pixel(rectHeader.left + 3, rectHeader.CenterPoint().y));  // the header drew
    EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(50, counting.GetRowsRect().top + 10));

    ::SelectClipRgn(canvas.DC().GetSafeHdc(), nullptr);
    counting.nCalls = 0;
    PrintInto(counting, canvas);
    EXPECT_GT(counting.nRows, 0);
    EXPECT_LE(counting.nRows, counting.GetRowsRect().Height() / counting.GetRowHeight() + 1);
    // The rows below the window are not walked: a paint costs the same
    // however many rows follow.
    EXPECT_LE(counting.nCalls, counting.nRows + 1);
    counting.DestroyWindow();
}

// What a paint clipped to part of the grid draws there, as a full paint
// draws it: one paint after another, at other places, after a colour and a
// font change (each paint sees the grid as it is now, nothing of the one
// before). Outside the clip nothing is touched.
TEST_F(GridPaint, APartialPaintDrawsInItsClipWhatAFullPaintDraws)
{
    const COLORREF kUntouched = RGB(1, 2, 3);
    CZaraGridCtrl grid;
    for (int i = 0; i < 3; i++)
        grid.InsertColumn(i, L"column", 90);
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &owner, 9));
    for (int i = 0; i < 30; i++) {
        CZaraGridRow* pRow = grid.CreateRow(3);
        pRow->GetItem(0)->SetValue(COleVariant(L"Folder text"), FALSE);
        pRow->GetItem(1)->SetValue(COleVariant(long(i * 37), VT_I4), FALSE);
        pRow->GetItem(2)->SetValue(COleVariant(L"Completed"), FALSE);
        grid.AddRow(pRow, FALSE);
    }
    grid.AdjustLayout();
    const auto check = [&](const CRect& rectClip, const char* what) {
        DibCanvas full(300, 200, kUntouched);
        PrintInto(grid, full);
        DibCanvas part(300, 200, kUntouched);
        ::IntersectClipRect(part.DC().GetSafeHdc(), rectClip.left, rectClip.top, rectClip.right, rectClip.bottom);
        PrintInto(grid, part);
        int nWrong = 0, nTouched = 0;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 300; x++) {
                if (rectClip.PtInRect(CPoint(x, y)))
                    nWrong += part.Raw(x, y) != full.Raw(x, y);
                else
                    nTouched += part.Pixel(x, y) != kUntouched;
            }
        EXPECT_EQ(0, nWrong) << what;
        EXPECT_EQ(0, nTouched) << what;
    };
    const auto clips = [&grid] {
        const CRect rows = grid.GetRowsRect();
        const int h = grid.GetRowHeight();
        const CRect row2 = grid.GetRow(2)->GetRect();
        struct Case {
            CRect rect;
            const char* what;
        };
        return std::vector<Case>{
            {CRect(rows.left, rows.bottom - h, rows.right, rows.bottom), "a scroll's strip at the bottom"},
            {CRect(rows.left, row2.bottom, rows.right, row2.bottom + h), "a strip from a row's bottom line"},
            {CRect(0, 0, 300, rows.top + h + 3), "the header and the first row"},
            {CRect(rows.left + 50, rows.top + 2 * h - 4, rows.left + 170, rows.top + 4 * h + 5), "a box inside"},
            {CRect(0, 0, 300, 200), "the whole grid"},
        };
    };
    for (const auto& c : clips())
        check(c.rect, c.what);

    // A new text colour and font show in the next partial paint.
    const CRect strip = clips()[3].rect;
    DibCanvas before(300, 200, kUntouched);
    PrintInto(grid, before);
    DARO_GRID_COLOR_DATA colors;
    colors.m_clrText = RGB(220, 30, 40);
    grid.SetColorTheme(colors, FALSE);
    check(strip, "after a colour change");
    CFont font;
    font.CreateFontW(-22, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    grid.SetFont(&font);
    for (const auto& c : clips())
        check(c.rect, c.what);
    DibCanvas after(300, 200, kUntouched);
    PrintInto(grid, after);
    int nChanged = 0;
    for (int y = strip.top; y < strip.bottom; y++)
        for (int x = strip.left; x < strip.right; x++)
            nChanged += before.Raw(x, y) != after.Raw(x, y);
    EXPECT_GT(nChanged, 0);
    grid.DestroyWindow();
}

// With cell borders on, a cell's bottom and right lines lie just outside the
// cell: a paint whose clip starts on such a line still draws it.
TEST_F(GridPaint, APartialPaintKeepsTheCellBorderLinesOnItsEdge)
{
    const COLORREF kUntouched = RGB(1, 2, 3);
    CZaraGridCtrl grid;
    for (int i = 0; i < 3; i++)
        grid.InsertColumn(i, L"column", 90);
    grid.EnableItemBorders(TRUE);
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &owner, 9));
    for (int i = 0; i < 4; i++) {
        CZaraGridRow* pRow = grid.CreateRow(3);
        pRow->GetItem(0)->SetValue(COleVariant(L"Folder text"), FALSE);
        pRow->GetItem(1)->SetValue(COleVariant(long(i * 37), VT_I4), FALSE);
        grid.AddRow(pRow, FALSE);
    }
    grid.AdjustLayout();
    const CRect rectLast = grid.GetRow(3)->GetRect();
    const CRect rectCell = grid.GetRow(1)->GetItem(0)->GetRect();
    struct Case {
        CRect rect;
        const char* what;
    };
    const Case cases[] = {
        {CRect(0, rectLast.bottom, 300, rectLast.bottom + 10), "a strip from the last row's bottom line"},
        {CRect(rectCell.right, 0, rectCell.right + 20, 200), "a strip from a cell's right line"},
        {CRect(rectLast.right, 0, rectLast.right + 10, 200), "a strip from the last cell's right line"},
    };
    for (const Case& c : cases) {
        DibCanvas full(300, 200, kUntouched);
        PrintInto(grid, full);
        DibCanvas part(300, 200, kUntouched);
        ::IntersectClipRect(part.DC().GetSafeHdc(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        PrintInto(grid, part);
        int nWrong = 0;
        for (int y = c.rect.top; y < c.rect.bottom; y++)
            for (int x = c.rect.left; x < c.rect.right; x++)
                nWrong += part.Raw(x, y) != full.Raw(x, y);
        EXPECT_EQ(0, nWrong) << c.what;
    }
    grid.DestroyWindow();
}

// The header's text colour is the header's: an item in the group-by box
// keeps the box's own.
TEST_F(GridPaint, AGroupByBoxItemKeepsTheBoxsTextColourOverTheHeaders)
{
    const COLORREF clrHeaderText = RGB(255, 0, 0);
    DARO_GRID_COLOR_DATA colors;
    colors.m_HeaderColors.m_clrText = clrHeaderText;
    grid.SetColorTheme(colors, FALSE);
    grid.ShowGroupByBox(TRUE);
    ASSERT_EQ(0, grid.InsertGroupColumn(0, 0));
    AddRows(2);
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    PrintInto(grid, canvas);
    const auto count = [&canvas](const CRect& rect) {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                n += canvas.Pixel(x, y) == clrHeaderText ? 1 : 0;
        return n;
    };
    CRect rectBoxItem;
    ASSERT_EQ(0, grid.GetGroupByBoxItemRect(0, rectBoxItem));
    CRect rectHeaderItem;
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(1, rectHeaderItem));
    EXPECT_GT(count(rectHeaderItem), 0);
    EXPECT_EQ(0, count(rectBoxItem));
}

TEST_F(GridPaint, TheGroupByBoxShowsItsHintWithoutGroupingColumns)
{
    grid.ShowGroupByBox(TRUE);
    CString strHint;
    EXPECT_TRUE(strHint.LoadString(17064));
    EXPECT_EQ(L"Drag a column header here to group by that column.", std::wstring(strHint));
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    PrintInto(grid, canvas);
    // The box in the look's fill, the title on the button face.
    EXPECT_EQ(g_globalData.m_clrBtnShadow, canvas.Pixel(2, 2));
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.Pixel(6, 6));
}

const wchar_t* const kLongCaption =
    L"A caption far too long to fit in the narrow grid we give it here, however wide its font may turn out";

TEST_F(GridPaint, ACaptionRowShowsItsCaptionAcrossTheRowOnTheLooksFill)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    CZaraGridRow* pCaption = grid.CreateGridCaptionRow(kLongCaption);
    ASSERT_TRUE(pCaption->IsKindOf(RUNTIME_CLASS(CZaraGridCaptionRow)));
    EXPECT_EQ(kLongCaption, std::wstring(pCaption->GetName()));
    EXPECT_EQ(0u, pCaption->GetData());
    EXPECT_FALSE(pCaption->IsGroup());
    EXPECT_FALSE(pCaption->IsSelectable());
    CZaraGridRow* pSub = grid.CreateRow(3);
    EXPECT_FALSE(pCaption->AddSubItem(pSub, FALSE));  // not a group until allowed
    delete pSub;
    grid.AddRow(pCaption, FALSE);
    AddRows(2);
    const CRect rect = pCaption->GetRect();
    ASSERT_FALSE(rect.IsRectEmpty());
    // No expand box or check box to hit, only the row.
    int nArea = -1;
    EXPECT_EQ(pCaption, grid.HitTest(CPoint(rect.left + 3, rect.CenterPoint().y), nullptr, nullptr, &nArea));
    EXPECT_EQ((int)CZaraGridRow::HitRow, nArea);

    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    PrintInto(grid, canvas);
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(rect.right - 6, rect.top + 2));
    EXPECT_TRUE(static_cast<CZaraGridCaptionRow*>(pCaption)->IsNameTruncated());
}

// The header's free area behind the last column is framed as an item that
// begins where that column ends and reaches past the header's right edge:
// the last column keeps its own right edge, and no item edge stands at the
// header's end.
TEST_F(GridPaint, TheFreeHeaderAreaBeginsAfterTheLastColumnAndRunsPastTheHeader)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    AddRows(2);
    ASSERT_NE(g_globalData.m_clrBtnHilite, g_globalData.m_clrBtnDkShadow);
    ASSERT_NE(g_globalData.m_clrBtnFace, g_globalData.m_clrBtnDkShadow);
    // A selected-header colour moves every item a pixel to the right.
    for (const COLORREF clrSelFill : {(COLORREF)-1, RGB(0, 128, 0)}) {
        SCOPED_TRACE(clrSelFill);
        DARO_GRID_COLOR_DATA colors = grid.GetColorTheme();
        colors.m_HeaderSelColors.m_clrBackground = clrSelFill;
        grid.SetColorTheme(colors, FALSE);
        CRect rectLast;
        ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(2, rectLast));
        const CRect rectHeader = grid.GetHeaderRect();
        ASSERT_LT(rectLast.right + 10, rectHeader.right);
        CRect rectClient;
        grid.GetClientRect(rectClient);
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        PrintInto(grid, canvas);
        const int y = rectHeader.CenterPoint().y;
        EXPECT_EQ(g_globalData.m_clrBtnDkShadow, canvas.Pixel(rectLast.right - 1, y));
        EXPECT_EQ(g_globalData.m_clrBtnHilite, canvas.Pixel(rectLast.right, y));
        EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.Pixel(rectHeader.right - 1, y));
    }
}

// With a frozen column a caption row's caption stays where it is while the
// other columns scroll: the row, scrolled to its end, shows the same caption
// as unscrolled, not one cut short with "..." at the rows' right edge.
TEST_F(GridPaint, ACaptionRowStaysInPlaceWhileTheColumnsScrollPastAFrozenOne)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    for (int i = 3; i < 8; i++)
        grid.InsertColumn(i, L"more", 80);
    grid.GetColumnsInfo().SetFrozenColumnCount(1);
    CZaraGridRow* pCaption = grid.CreateGridCaptionRow(kLongCaption);
    grid.AddRow(pCaption, FALSE);
    AddRows(2);
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas still(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    PrintInto(grid, still);
    const CRect rectStill = pCaption->GetRect();
    ASSERT_FALSE(rectStill.IsRectEmpty());
    // As far as the columns go: the row ends at the rows' right edge.
    grid.SetHorzScrollPos(100000);
    const int nScrolled = grid.GetHorzScrollPos();
    ASSERT_GT(nScrolled, 0);
    ASSERT_EQ(rectStill.left - nScrolled, pCaption->GetRect().left);
    DibCanvas scrolled(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    PrintInto(grid, scrolled);
    const CRect& rectRows = grid.GetRowsRect();
    int nDiffering = 0;
    for (int y = rectStill.top + 1; y < rectStill.bottom; y++)
        for (int x = rectRows.left; x < rectRows.right; x++)
            nDiffering += still.Raw(x, y) != scrolled.Raw(x, y) ? 1 : 0;
    EXPECT_EQ(0, nDiffering);
    // The name's rectangle, which its tooltip stands over, is where it is drawn.
    EXPECT_EQ(rectStill.left, pCaption->GetNameRect().left);
}

// The parts a row draws before its cells (the left offset with its tree
// lines, the expand box, the check box) stand in a frozen first column and
// stay there while the other columns scroll: scrolled sideways, that column
// shows the same picture, not parts cut at where the unfrozen column would be.
TEST_F(GridPaint, ThePartsBeforeTheCellsStayWholeInAFrozenFirstColumn)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    grid.EnableRowHeader(FALSE);
    grid.EnableTreeLines(TRUE);
    grid.EnableCheckBoxes(TRUE);
    DARO_GRID_COLOR_DATA colors = grid.GetColorTheme();
    colors.m_LeftOffsetColors.m_clrBackground = RGB(200, 30, 60);
    grid.SetColorTheme(colors, FALSE);
    for (int i = 3; i < 9; i++)
        grid.InsertColumn(i, L"more", 120);
    grid.SetColumnWidth(0, 160);
    grid.GetColumnsInfo().SetFrozenColumnCount(1);
    CZaraGridRow* pParent = grid.CreateRow(grid.GetColumnCount());
    pParent->AllowSubItems(TRUE);
    grid.AddRow(pParent, FALSE);
    CZaraGridRow* pChild = grid.CreateRow(grid.GetColumnCount());
    pChild->AllowSubItems(TRUE);
    pParent->AddSubItem(pChild, FALSE);
    pChild->AddSubItem(grid.CreateRow(grid.GetColumnCount()), FALSE);
    grid.AdjustLayout();
    pParent->Expand(TRUE);
    pChild->Expand(TRUE);
    ASSERT_TRUE(pChild->HasExpandButton());

    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas still(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    PrintInto(grid, still);
    const CRect& rectRows = grid.GetRowsRect();
    const int xFrozenEdge = rectRows.left + grid.GetColumnsInfo().GetFrozenWidth();
    const int nDeepest = grid.GetRowLevelIndent(pChild) + grid.GetLeftMarginWidth() + grid.GetRowHeight() * 2;
    ASSERT_LT(rectRows.left + nDeepest, xFrozenEdge);
    const CRect rectParent = pParent->GetRect();
    const CRect rectLast = grid.GetRow(2)->GetRect();
    ASSERT_FALSE(rectLast.IsRectEmpty());
    // Far enough that the first column, were it not frozen, would show
    // only its first pixels.
    grid.SetHorzScrollPos(grid.GetColumnsInfo().GetColumnWidth(0) - 30);
    ASSERT_EQ(grid.GetColumnsInfo().GetColumnWidth(0) - 30, grid.GetHorzScrollPos());
    DibCanvas scrolled(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    PrintInto(grid, scrolled);
    int nDiffering = 0;
    for (int y = rectParent.top; y < rectLast.bottom; y++)
        for (int x = rectRows.left; x < rectRows.left + nDeepest; x++)
            nDiffering += still.Raw(x, y) != scrolled.Raw(x, y) ? 1 : 0;
    EXPECT_EQ(0, nDiffering);
}

// Without item borders the grid's vertical lines mark the columns: a frozen
// column's line stays at its edge while the others scroll, and the lines of
// scrolled columns do not show through the frozen one.
TEST_F(GridPaint, ColumnLinesStayWithFrozenColumnsWhileTheOthersScroll)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    grid.EnableRowHeader(FALSE);
    grid.EnableItemBorders(FALSE);
    grid.EnableGridLines(TRUE);
    for (int i = 3; i < 9; i++)
        grid.InsertColumn(i, L"more", 70);
    grid.SetColumnWidth(0, 120);
    grid.GetColumnsInfo().SetFrozenColumnCount(1);
    AddRows(2);
    const CRect& rectRows = grid.GetRowsRect();
    const int yBelow = grid.GetRow(1)->GetRect().bottom + 10;
    ASSERT_LT(yBelow, rectRows.bottom);
    const int xFrozenEdge = rectRows.left + grid.GetColumnsInfo().GetFrozenWidth();
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas still(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    PrintInto(grid, still);
    const COLORREF clrLine = still.Pixel(xFrozenEdge - 1, yBelow);
    ASSERT_NE(still.Pixel(xFrozenEdge - 5, yBelow), clrLine);  // a line there, unscrolled
    for (const int nScroll : {30, 100}) {
        SCOPED_TRACE(nScroll);
        grid.SetHorzScrollPos(nScroll);
        ASSERT_EQ(nScroll, grid.GetHorzScrollPos());
        DibCanvas scrolled(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        PrintInto(grid, scrolled);
        // Over the frozen column, below the rows, the picture is the unscrolled one.
        for (int x = rectRows.left; x < xFrozenEdge; x++)
            EXPECT_EQ(still.Raw(x, yBelow), scrolled.Raw(x, yBelow)) << x;
    }
}

// The VS2010 look asks for the caption row's brush with the grid: a grid
// with colours of its own keeps the bar face, one in the look's colours
// takes the look's caption brush.
TEST_F(GridPaint, ACaptionRowTakesTheLooksBrushForTheGridsOwnColours)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManagerVS2010));
    auto* pLook = DYNAMIC_DOWNCAST(CZaraVisualManagerVS2010, CZaraVisualManager::GetInstance());
    ASSERT_NE(nullptr, pLook);
    ASSERT_TRUE(CZaraVisualManagerVS2010::IsColorMode());
    LOGBRUSH lb = {};
    pLook->m_brToolbarLight.GetLogBrush(&lb);
    const COLORREF clrLookCaption = lb.lbColor;
    ASSERT_NE(g_globalData.m_clrBarFace, clrLookCaption);
    CZaraGridRow* pCaption = grid.CreateGridCaptionRow(L"caption");
    grid.AddRow(pCaption, FALSE);
    AddRows(2);
    const CRect rect = pCaption->GetRect();
    ASSERT_FALSE(rect.IsRectEmpty());
    CRect rectClient;
    grid.GetClientRect(rectClient);
    for (BOOL bLookColors : {FALSE, TRUE}) {
        SCOPED_TRACE(bLookColors);
        grid.SetVisualManagerColorTheme(bLookColors);
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        PrintInto(grid, canvas);
        EXPECT_EQ(bLookColors ? clrLookCaption : g_globalData.m_clrBarFace,
                  canvas.Pixel(rect.right - 6, rect.top + 2));
    }
    grid.SetVisualManagerColorTheme(FALSE);
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
}

TEST_F(GridPaint, ACutColumnCaptionBecomesItsTooltip)
{
    grid.GetColumnsInfo().SetColumnWidth(2, 30);
    CString strTip;
    EXPECT_FALSE(grid.GetColumnsInfo().GetColumnTooltip(2, CPoint(), strTip));  // not drawn yet
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    PrintInto(grid, canvas);
    EXPECT_TRUE(grid.GetColumnsInfo().GetColumnTooltip(2, CPoint(), strTip));
    EXPECT_EQ(L"column", std::wstring(strTip));
    EXPECT_FALSE(grid.GetColumnsInfo().GetColumnTooltip(1, CPoint(), strTip));  // 80 pixels hold it
    EXPECT_EQ(L"", std::wstring(strTip));
}

TEST_F(GridPaint, ACutCellTextBecomesItsValueTooltip)
{
    AddRows(1);
    CZaraGridItem* pItem = grid.GetRow(0)->GetItem(0);
    pItem->EmptyValue(FALSE);  // the cell held a number
    pItem->SetValue(COleVariant(L"a text much wider than the eighty pixels of its column"), FALSE);
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    PrintInto(grid, canvas);
    EXPECT_TRUE(pItem->IsTextTruncated());
    EXPECT_EQ(L"a text much wider than the eighty pixels of its column", std::wstring(pItem->GetValueTooltip()));
    pItem->SetValue(COleVariant(L"ab"), FALSE);
    PrintInto(grid, canvas);
    EXPECT_EQ(L"", std::wstring(pItem->GetValueTooltip()));
}

}  // namespace

namespace {

// Group row and preview text colours: the colour data's, the inactive
// selection's while the grid has no focus, else the look's.
TEST_F(GridPaint, TheTextRectangleCoversALeftAlignedOneLineTextOnly)
{
    CZaraGridRow* pRow = grid.CreateRow(3);
    pRow->GetItem(0)->SetValue(COleVariant(L"  wide"), FALSE);
    grid.AddRow(pRow, FALSE);
    grid.AdjustLayout();
    CZaraGridItem* pItem = pRow->GetItem(0);
    DibCanvas canvas(400, 300);
    CFont* pOld = grid.SelectGridFont(&canvas.DC());
    const int cxText = canvas.DC().GetTextExtent(CString(L"wide")).cx;  // leading blanks trimmed
    const CRect rectCell(10, 20, 110, 40);
    CRect rect = rectCell;
    ASSERT_TRUE(pItem->CalcTextRect(&canvas.DC(), rect, FALSE));
    EXPECT_EQ(CRect(10 + DpiScaleValue(3) - DpiScaleValue(2), 20, 10 + DpiScaleValue(3) + cxText + DpiScaleValue(2), 40),
              rect);
    rect = rectCell;
    ASSERT_TRUE(pItem->CalcTextRect(&canvas.DC(), rect, TRUE));
    EXPECT_EQ(CRect(10, 20, 10 + DpiScaleValue(3) + cxText + DpiScaleValue(2), 40), rect);
    // A text longer than the cell keeps the cell's right edge.
    rect = CRect(10, 20, 30, 40);
    ASSERT_TRUE(pItem->CalcTextRect(&canvas.DC(), rect, TRUE));
    EXPECT_EQ(30 - DpiScaleValue(3) + DpiScaleValue(2), rect.right);

    // Centred and right-aligned cells give none.
    grid.GetColumnsInfo().SetColumnAlign(0, HDF_CENTER);
    rect = rectCell;
    EXPECT_FALSE(pItem->CalcTextRect(&canvas.DC(), rect, FALSE));
    grid.GetColumnsInfo().SetColumnAlign(0, HDF_RIGHT);
    EXPECT_FALSE(pItem->CalcTextRect(&canvas.DC(), rect, FALSE));
    EXPECT_EQ(rectCell, rect);
    // The image's side does not change the text's.
    grid.GetColumnsInfo().SetColumnAlign(0, HDF_RIGHT | HDF_BITMAP_ON_RIGHT);
    EXPECT_FALSE(pItem->CalcTextRect(&canvas.DC(), rect, FALSE));
    EXPECT_EQ(rectCell, rect);
    canvas.DC().SelectObject(pOld);
}

// A right-aligned text in the current cell stops before the cell's button,
// whose face would cover it.
TEST_F(GridPaint, ARightAlignedTextStopsBeforeTheCellsButton)
{
    AddRows(3);
    grid.GetColumnsInfo().SetColumnAlign(1, HDF_RIGHT);
    CZaraGridItem* pItem = grid.GetRow(1)->GetItem(1);
    pItem->AddOption(L"1");
    pItem->SetFlags(CZaraGridItem::FlagList | CZaraGridItem::FlagVCenter);
    pItem->SetValue(COleVariant(L"1"), FALSE);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1), GRID_SEL_MOUSE | GRID_SEL_SINGLE));
    const CRect rectButton = pItem->GetButtonRect();
    ASSERT_FALSE(rectButton.IsRectEmpty());
    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    PrintInto(grid, canvas);
    const CRect rectCell = pItem->GetRect();
    // The fill is what the text's row shows left of it.
    const int yMiddle = rectCell.CenterPoint().y;
    const COLORREF clrFill = canvas.Pixel(rectCell.left + 4, yMiddle);
    int nInk = 0;
    for (int y = rectCell.top + 2; y < rectCell.bottom - 2; y++)
        for (int x = rectButton.left - 14; x < rectButton.left - 1; x++)
            if (canvas.Pixel(x, y) != clrFill)
                nInk++;
    EXPECT_GT(nInk, 4);
}

// A cell that answers its own alignment.
class AlignedItem : public CZaraGridItem {
public:
    AlignedItem(int nAlign, LPCWSTR lpszText) : CZaraGridItem(COleVariant(lpszText)), m_nAlign(nAlign) {}
    int GetAlignment() const override { return m_nAlign; }
    int m_nAlign;
};

// A cell's text stands where the cell's own alignment puts it, whatever its
// column's alignment.
TEST_F(GridPaint, ACellsTextStandsWhereItsOwnAlignmentPutsIt)
{
    AddRows(2);
    struct Case {
        int nColumnAlign, nCellAlign;
        bool bRightHalf;
    } const cases[] = {
        {HDF_LEFT, HDF_RIGHT, true},
        {HDF_RIGHT, HDF_LEFT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCellAlign);
        grid.GetColumnsInfo().SetColumnAlign(1, c.nColumnAlign);
        CZaraGridRow* pRow = grid.GetRow(1);
        ASSERT_TRUE(pRow->ReplaceItem(1, new AlignedItem(c.nCellAlign, L"x")));
        grid.AdjustLayout();
        const CRect rectCell = pRow->GetItem(1)->GetRect();
        ASSERT_FALSE(rectCell.IsRectEmpty());
        CRect rectClient;
        grid.GetClientRect(rectClient);
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        PrintInto(grid, canvas);
        const COLORREF clrFill = canvas.Pixel(rectCell.CenterPoint().x, rectCell.top + 2);
        int nLeftInk = 0, nRightInk = 0;
        for (int y = rectCell.top + 2; y < rectCell.bottom - 2; y++)
            for (int x = rectCell.left + 1; x < rectCell.right - 1; x++)
                if (canvas.Pixel(x, y) != clrFill)
                    (x < rectCell.CenterPoint().x ? nLeftInk : nRightInk)++;
        EXPECT_EQ(c.bRightHalf, nRightInk > 0);
        EXPECT_EQ(!c.bRightHalf, nLeftInk > 0);
    }
}

TEST_F(GridPaint, WithOneColumnShownASelectedCellIsHighlightedBehindItsTextOnly)
{
    AddRows(2);
    for (int i = 0; i < 2; i++)
        grid.GetRow(i)->GetItem(0)->SetValue(COleVariant(L"ab"), FALSE);
    grid.GetColumnsInfo().SetColumnVisible(1, FALSE);
    grid.GetColumnsInfo().SetColumnVisible(2, FALSE);
    grid.SetColumnWidth(0, 200);
    DARO_GRID_COLOR_DATA colors;
    colors.m_SelColors.m_clrBackground = RGB(250, 100, 10);
    colors.m_SelColorsInactive.m_clrBackground = RGB(250, 100, 10);
    grid.SetColorTheme(colors, FALSE);
    grid.AdjustLayout();
    ASSERT_TRUE(grid.IsTextOnlyHighlight());
    // Two cells selected: the one that is not current is highlighted.
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 0)));
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(0, 0), GRID_SEL_MOUSE | GRID_SEL_EXTEND));
    CZaraGridRow* pHighlighted = grid.GetCurSelRow() == grid.GetRow(0) ? grid.GetRow(1) : grid.GetRow(0);
    const auto selected = [&](DibCanvas& canvas, int x) {
        return canvas.Pixel(x, pHighlighted->GetItem(0)->GetRect().CenterPoint().y) == RGB(250, 100, 10);
    };
    const CRect rectCell = pHighlighted->GetItem(0)->GetRect();
    DibCanvas canvas(400, 300);
    PrintInto(grid, canvas);
    EXPECT_TRUE(selected(canvas, rectCell.left + DpiScaleValue(2)));
    EXPECT_FALSE(selected(canvas, rectCell.right - 20));

    // A second column shown: the whole cell.
    grid.GetColumnsInfo().SetColumnVisible(1, TRUE);
    grid.AdjustLayout();
    EXPECT_FALSE(grid.IsTextOnlyHighlight());
    DibCanvas canvasWide(400, 300);
    PrintInto(grid, canvasWide);
    EXPECT_TRUE(selected(canvasWide, pHighlighted->GetItem(0)->GetRect().right - 20));
}

TEST_F(GridPaint, WithOneColumnShownACellWhoseTextCannotBeMeasuredIsHighlightedWhole)
{
    AddRows(3);
    grid.GetColumnsInfo().SetColumnVisible(1, FALSE);
    grid.GetColumnsInfo().SetColumnVisible(2, FALSE);
    grid.SetColumnWidth(0, 200);
    DARO_GRID_COLOR_DATA colors;
    colors.m_SelColors.m_clrBackground = RGB(250, 100, 10);
    colors.m_SelColorsInactive.m_clrBackground = RGB(250, 100, 10);
    grid.SetColorTheme(colors, FALSE);
    struct TextCase {
        const wchar_t* pszName;
        int nAlign;
        const wchar_t* pszText;
        DWORD dwFlags;
    };
    const DWORD dwMultiLine = CZaraGridItem::FlagMultiLine | CZaraGridItem::FlagWordWrap;
    const TextCase cases[] = {
        {L"right-aligned", 1, L"ab", 0},
        {L"centred", 2, L"ab", 0},
        {L"right-aligned, image at the right", HDF_RIGHT | HDF_BITMAP_ON_RIGHT, L"ab", 0},
        {L"centred, image at the right", HDF_CENTER | HDF_BITMAP_ON_RIGHT, L"ab", 0},
        {L"multi-line", 0, L"ab", dwMultiLine},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        grid.GetColumnsInfo().SetColumnAlign(0, c.nAlign);
        for (int i = 0; i < 3; i++) {
            grid.GetRow(i)->GetItem(0)->SetValue(COleVariant(c.pszText), FALSE);
            grid.GetRow(i)->GetItem(0)->SetFlags(c.dwFlags);
        }
        grid.AdjustLayout();
        ASSERT_TRUE(grid.IsTextOnlyHighlight());
        // Three cells selected: the middle one is highlighted, away from the
        // range's frame.
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(0, 0)));
        ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(2, 0), GRID_SEL_MOUSE | GRID_SEL_EXTEND));
        ASSERT_NE(grid.GetRow(1), grid.GetCurSelRow());
        const CRect rectCell = grid.GetRow(1)->GetItem(0)->GetRect();
        DibCanvas canvas(400, 300);
        PrintInto(grid, canvas);
        // Above the text: the fill starts one pixel below the cell's top.
        const int y = rectCell.top + 1;
        for (const int x : {(int)rectCell.left + 8, (int)rectCell.CenterPoint().x, (int)rectCell.right - 8})
            EXPECT_EQ(RGB(250, 100, 10), canvas.Pixel(x, y)) << "x " << x;
    }
}

// A cell that never shows as selected.
class UnselectableItem : public CZaraGridItem {
public:
    UnselectableItem() : CZaraGridItem(COleVariant(L"fixed")) {}
    BOOL CanSelect() const override { return FALSE; }
};

TEST_F(GridPaint, ACellThatCannotBeSelectedKeepsItsFillInASelectedRange)
{
    AddRows(3);
    grid.GetRow(1)->ReplaceItem(1, new UnselectableItem, FALSE, TRUE);
    DARO_GRID_COLOR_DATA colors;
    colors.m_SelColors.m_clrBackground = RGB(250, 100, 10);
    colors.m_SelColorsInactive.m_clrBackground = RGB(250, 100, 10);
    grid.SetColorTheme(colors, FALSE);
    grid.AdjustLayout();
    // Rows 1-2 across every column, the current cell in row 2.
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(2, 2)));
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 0), GRID_SEL_MOUSE | GRID_SEL_EXTEND));
    DibCanvas canvas(400, 300);
    PrintInto(grid, canvas);
    const auto fill = [&](int r, int c) {
        const CRect rect = grid.GetRow(r)->GetItem(c)->GetRect();
        return canvas.Pixel(rect.CenterPoint().x, rect.top + 2);  // above the text
    };
    struct Case {
        int r, c;
        bool bHighlighted;
    };
    for (const Case& c : {Case{1, 0, true}, Case{1, 1, false}, Case{1, 2, true}, Case{2, 1, true}, Case{0, 1, false}})
        EXPECT_EQ(c.bHighlighted, fill(c.r, c.c) == RGB(250, 100, 10)) << c.r << "," << c.c;
    EXPECT_EQ(fill(0, 1), fill(1, 1));  // the unselected row's look
}

TEST_F(GridPaint, WholeRowMarkingKeepsTheHeadersUnselectedForAWholeRowRange)
{
    AddRows(2);
    grid.SelectRow(1);
    ASSERT_TRUE(grid.HasWholeRowSelection());
    EXPECT_TRUE(grid.IsColumnHeaderSelectionShown());
    grid.SetWholeRowMarking(TRUE);
    EXPECT_FALSE(grid.IsColumnHeaderSelectionShown());
    // One cell: the header shows its column selected again.
    grid.SetCurSel(CZaraGridCellID(0, 1));
    EXPECT_TRUE(grid.IsColumnHeaderSelectionShown());
    // Everything selected with the row header shown.
    grid.EnableRowHeader(TRUE, 30);
    grid.SelectAll();
    EXPECT_TRUE(grid.IsColumnHeaderSelectionShown());
    CZaraReportCtrl report;
    EXPECT_TRUE(report.IsWholeRowMarking());
}

TEST_F(GridPaint, TheCornerBetweenTheBarsTakesTheVerticalBarsOwnColour)
{
    for (int i = 3; i < 8; i++)
        grid.InsertColumn(i, L"column", 80);
    AddRows(40);
    grid.AdjustLayout();
    CRect rectClient;
    grid.GetClientRect(rectClient);
    const CRect rows = grid.GetRowsRect();
    ASSERT_LT(rows.right, rectClient.right);
    ASSERT_LT(rows.bottom, rectClient.bottom);
    const CPoint ptCorner((rows.right + rectClient.right) / 2, (rows.bottom + rectClient.bottom) / 2);
    DibCanvas plain(400, 300);
    PrintInto(grid, plain);
    EXPECT_NE(RGB(20, 160, 90), plain.Pixel(ptCorner.x, ptCorner.y));

    ScrollBarColorTheme theme;
    theme.m_clrChannel = RGB(20, 160, 90);
    grid.GetVertScrollBar().SetColorTheme(theme, FALSE);
    ASSERT_EQ(CZaraScrollBar::ScrollBarStyleCustom, grid.GetVertScrollBar().GetVisualStyle());
    DibCanvas custom(400, 300);
    PrintInto(grid, custom);
    EXPECT_EQ(RGB(20, 160, 90), custom.Pixel(ptCorner.x, ptCorner.y));
}

TEST_F(GridPaint, ASortedColumnShowsItsArrowAtTheRightOfItsHeaderItem)
{
    AddRows(2);
    CRect rectItem;
    ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(1, rectItem));
    CRect rectArrow = rectItem;
    rectArrow.left = rectArrow.right - grid.GetRowHeight();
    rectArrow.DeflateRect(2, 3);
    const auto ink = [&] {
        DibCanvas canvas(400, 300);
        PrintInto(grid, canvas);
        const COLORREF clrFace = canvas.Pixel(rectArrow.left, rectArrow.top);
        int n = 0;
        for (int y = rectArrow.top; y < rectArrow.bottom; y++)
            for (int x = rectArrow.left; x < rectArrow.right; x++)
                n += canvas.Pixel(x, y) != clrFace;
        return n;
    };
    const int nUnsorted = ink();
    grid.SetSortColumn(1, TRUE);
    EXPECT_GT(ink(), nUnsorted + 5);
}

// The grid's own drawing of one header item matches the column set's, on
// screen and on paper; and the filter bar's corner shows its glyph while
// nothing is filtered.
TEST_F(GridPaint, TheGridDrawsAndPrintsAHeaderItemAsTheHeaderDoes)
{
    AddRows(2);
    grid.SetSortColumn(1, TRUE);
    CRect rectItem(0, 0, 90, grid.GetRowHeight() + 4);
    for (int nColumn : {1, 2}) {
        DibCanvas byGrid(100, 40), byHeader(100, 40);
        for (DibCanvas* p : {&byGrid, &byHeader}) {
            p->DC().FillSolidRect(0, 0, 100, 40, RGB(255, 255, 255));
            p->DC().SetBkMode(TRANSPARENT);
            p->DC().SelectObject(CFont::FromHandle(grid.GetGridFontHandle()));
        }
        grid.OnDrawColumnHeader(&byGrid.DC(), rectItem, nColumn);
        grid.GetColumnsInfo().DrawColumn(&byHeader.DC(), nColumn, rectItem, DpiScaleValue(5), DpiScaleValue(5), FALSE,
                                         FALSE, FALSE);
        EXPECT_TRUE(SamePicture(byGrid, byHeader)) << nColumn;
        EXPECT_TRUE(HasInk(byGrid, 0, rectItem.bottom)) << nColumn;
    }

    // On paper: the frame's four sides and the caption inside.
    DibCanvas paper(100, 40);
    paper.DC().FillSolidRect(0, 0, 100, 40, RGB(255, 255, 255));
    paper.DC().SetBkMode(TRANSPARENT);
    paper.DC().SelectObject(CFont::FromHandle(grid.GetGridFontHandle()));
    const CRect rectPaper(2, 2, 92, 30);
    grid.OnPrintColumnHeader(&paper.DC(), rectPaper, 2);
    EXPECT_EQ(RGB(0, 0, 0), paper.Pixel(rectPaper.left, rectPaper.CenterPoint().y));
    EXPECT_EQ(RGB(0, 0, 0), paper.Pixel(rectPaper.right, rectPaper.CenterPoint().y));
    EXPECT_EQ(RGB(0, 0, 0), paper.Pixel(rectPaper.CenterPoint().x, rectPaper.top));
    EXPECT_EQ(RGB(0, 0, 0), paper.Pixel(rectPaper.CenterPoint().x, rectPaper.bottom));
    DibCanvas caption(100, 40);
    caption.DC().FillSolidRect(0, 0, 100, 40, RGB(255, 255, 255));
    caption.DC().SetBkMode(TRANSPARENT);
    caption.DC().SelectObject(CFont::FromHandle(grid.GetGridFontHandle()));
    CRect rectText(rectPaper.left + 3, rectPaper.top + 3, rectPaper.right - 3, rectPaper.bottom);
    caption.DC().DrawText(L"column", rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    bool bSameText = true;
    for (int y = rectPaper.top + 1; y < rectPaper.bottom; y++)
        for (int x = rectPaper.left + 1; x < rectPaper.right; x++)
            bSameText = bSameText && paper.Raw(x, y) == caption.Raw(x, y);
    EXPECT_TRUE(bSameText);
}

TEST_F(GridPaint, TheFilterBarCornerShowsItsGlyphWhileNothingIsFiltered)
{
    AddRows(3);
    grid.EnableRowHeader(TRUE);
    grid.EnableFilterBar();
    {
        CZaraLocalResource local;
        grid.GetFilterImages().SetImageSize(CSize(12, 12));
        ASSERT_TRUE(grid.GetFilterImages().Load(IDB_ZARA_GRID_COLUMN_BUTTONS));
    }
    grid.AdjustLayout();
    const CRect rectBar = grid.GetFilterBarArea();
    const CRect rectCorner(rectBar.left + 2, rectBar.top + 2, rectBar.left + grid.GetRowHeaderWidth() - 2,
                           rectBar.bottom - 2);
    ASSERT_FALSE(rectCorner.IsRectEmpty());
    const auto cornerColours = [&] {
        DibCanvas canvas(400, 300);
        PrintInto(grid, canvas);
        std::set<COLORREF> colours;
        for (int y = rectCorner.top; y < rectCorner.bottom; y++)
            for (int x = rectCorner.left; x < rectCorner.right; x++)
                colours.insert(canvas.Pixel(x, y));
        return colours.size();
    };
    const size_t nWithGlyph = cornerColours();
    grid.GetFilterImages().Clear();
    const size_t nPlain = cornerColours();
    EXPECT_GT(nWithGlyph, nPlain);
}

TEST_F(GridPaint, AGridWithoutRowsShowsAHeaderCellUnderTheFilterBarCorner)
{
    grid.EnableRowHeader(TRUE);
    grid.EnableFilterBar();
    grid.AdjustLayout();
    const CRect rectBar = grid.GetFilterBarArea();
    const int nWidth = grid.GetRowHeaderWidth();
    ASSERT_GT(nWidth, 4);
    ASSERT_GT(rectBar.Height(), 4);
    DibCanvas canvas(400, 300);
    PrintInto(grid, canvas);
    // The corner cell and the cell a bar lower are drawn alike, frame and
    // fill, but for the corner's bottom line, which the lower cell covers.
    int nDifferent = 0;
    for (int y = 0; y < rectBar.Height() - 1; y++)
        for (int x = 0; x < nWidth; x++)
            if (canvas.Pixel(rectBar.left + x, rectBar.top + y) !=
                canvas.Pixel(rectBar.left + x, rectBar.top + rectBar.Height() + y))
                nDifferent++;
    EXPECT_EQ(0, nDifferent);
    // And unlike the empty rows area beside it.
    EXPECT_NE(canvas.Pixel(rectBar.left + nWidth / 2, rectBar.bottom + rectBar.Height() - 1),
              canvas.Pixel(rectBar.left + nWidth + 20, rectBar.bottom + rectBar.Height() - 1));
}

TEST_F(GridPaint, GroupAndPreviewTextColoursFollowFocusAndColourData)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    EXPECT_EQ(pLook->GetGridGroupRowTextColor(&grid, FALSE), grid.GetGroupRowTextColor(FALSE));

    DARO_GRID_COLOR_DATA colors;
    colors.m_GroupColors.m_clrText = RGB(1, 1, 1);
    colors.m_GroupSelColors.m_clrText = RGB(2, 2, 2);
    colors.m_GroupSelColorsInactive.m_clrBackground = RGB(9, 9, 9);
    colors.m_GroupSelColorsInactive.m_clrText = RGB(3, 3, 3);
    colors.m_clrPreviewText = RGB(4, 4, 4);
    grid.SetColorTheme(colors, FALSE);
    grid.SendMessage(WM_KILLFOCUS);
    EXPECT_EQ(RGB(1, 1, 1), grid.GetGroupRowTextColor(FALSE));
    EXPECT_EQ(RGB(3, 3, 3), grid.GetGroupRowTextColor(TRUE));
    grid.SendMessage(WM_SETFOCUS);
    EXPECT_TRUE(grid.IsFocused());
    EXPECT_EQ(RGB(2, 2, 2), grid.GetGroupRowTextColor(TRUE));
    EXPECT_EQ(RGB(4, 4, 4), grid.GetPreviewTextColor(FALSE));
    EXPECT_EQ((COLORREF)-1, grid.GetPreviewTextColor(TRUE));

    DibCanvas canvas(10, 10);
    CFont* pOld = grid.SelectBoldFont(&canvas.DC());
    EXPECT_EQ((HGDIOBJ)grid.GetBoldFont(), ::GetCurrentObject(canvas.DC().GetSafeHdc(), OBJ_FONT));
    canvas.DC().SelectObject(pOld);
}

// A pale highlight text would vanish on the colour scale's fill: the cell
// answers black, which its contrast step may then turn light.
TEST_F(GridPaint, ASelectedColourScaleCellAnswersBlackForAPaleHighlightText)
{
    AddRows(5);
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 0)));
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(3, 2), GRID_SEL_MOUSE | GRID_SEL_EXTEND));
    CZaraGridItem* pItem = grid.GetRow(3)->GetItem(1);
    ASSERT_TRUE(pItem->IsSelected());
    const COLORREF clrPale = RGB(250, 250, 210);
    const COLORREF clrDark = RGB(20, 20, 90);
    struct Case {
        int nScale;
        COLORREF clrHighlightText;
        COLORREF clrExpected;
    } const cases[] = {
        {50, clrPale, RGB(0, 0, 0)},
        {0, clrPale, RGB(0, 0, 0)},
        {-1, clrPale, clrPale},  // no scale: the highlight's own text
        {50, clrDark, clrDark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nScale << " " << c.clrHighlightText);
        DARO_GRID_COLOR_DATA colors;
        colors.m_SelColors.m_clrBackground = RGB(0, 0, 128);
        colors.m_SelColors.m_clrText = c.clrHighlightText;
        grid.SetColorTheme(colors, FALSE);
        pItem->SetColorScale(c.nScale, FALSE);
        DibCanvas canvas(400, 300);
        EXPECT_EQ(c.clrExpected, pItem->OnFillBackground(&canvas.DC(), pItem->GetRect()));
    }
}

// A cell whose row and column are both negative lies in no row: it takes
// no even or odd fill.
TEST_F(GridPaint, ACellOutsideTheRowsTakesNoOddRowFill)
{
    DARO_GRID_COLOR_DATA colors;
    colors.m_EvenColors.m_clrBackground = RGB(0, 200, 0);
    colors.m_OddColors.m_clrBackground = RGB(200, 0, 0);
    grid.SetColorTheme(colors, FALSE);
    ASSERT_TRUE(grid.IsAlternateRowColors());
    CZaraGridRow* pRow = grid.CreateRow(3);  // not added: no index
    ASSERT_EQ(-1, pRow->GetRowId());
    CZaraGridItem* pItem = pRow->GetItem(0);
    struct Case {
        int nColumn;
        bool bOddFill;
    } const cases[] = {{0, true}, {-1, false}};
    for (const Case& c : cases) {
        pItem->SetColumnId(c.nColumn);
        DibCanvas canvas(40, 40);
        pItem->OnFillBackground(&canvas.DC(), CRect(0, 0, 40, 20));
        EXPECT_EQ(c.bOddFill, canvas.Pixel(20, 10) == RGB(200, 0, 0)) << c.nColumn;
    }
    delete pRow;
}

// With even/odd colouring on, only the row's entry decides the fill: an
// entry without a fill leaves the cell to the look even when the grid has a
// cell background colour; without even/odd colouring that colour counts as
// the cell's fill.
TEST_F(GridPaint, WithEvenOddColouringOnlyTheEntryDecidesTheFill)
{
    ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); });
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCellMarkingLook));
    AddRows(3);
    CZaraGridItem* pItem = grid.GetRow(2)->GetItem(1);
    ASSERT_TRUE(grid.IsEvenRow(2));
    const COLORREF clrCanvas = RGB(255, 255, 255);
    const COLORREF clrEntry = RGB(0, 200, 0);
    const COLORREF clrGrid = RGB(200, 0, 0);
    const COLORREF none = (COLORREF)-1;
    struct Case {
        BOOL bAlternate;
        COLORREF clrGridBack;
        COLORREF clrEvenBack;
        COLORREF clrExpected;
    } const cases[] = {
        {TRUE, clrGrid, none, CCellMarkingLook::kMark},
        {TRUE, none, none, CCellMarkingLook::kMark},
        {TRUE, clrGrid, clrEntry, clrEntry},
        {FALSE, clrGrid, clrEntry, clrCanvas},  // the grid's colour stands as the fill
        {FALSE, none, clrEntry, CCellMarkingLook::kMark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bAlternate << " " << c.clrGridBack << " " << c.clrEvenBack);
        DARO_GRID_COLOR_DATA colors;
        colors.m_clrBackground = c.clrGridBack;
        colors.m_EvenColors.m_clrBackground = c.clrEvenBack;
        grid.SetColorTheme(colors, FALSE);
        grid.EnableAlternateRowColors(c.bAlternate);
        DibCanvas canvas(40, 40, clrCanvas);
        pItem->OnFillBackground(&canvas.DC(), CRect(0, 0, 40, 20));
        EXPECT_EQ(c.clrExpected, canvas.Pixel(20, 10));
    }
}

// A row whose preview is a red fill over the whole row.
class RedPreviewRow : public CZaraGridRow {
public:
    void OnDrawPreview(CDC* pDC, CRect) override { pDC->FillSolidRect(GetRect(), RGB(255, 0, 0)); }
};

// A grid of red-preview rows whose preview test answers as told.
class PreviewGrid : public CZaraGridCtrl {
public:
    BOOL IsPreviewEnabled() const override { return bPreview; }
    CZaraGridRow* CreateEmptyRow() override { return new RedPreviewRow; }
    BOOL bPreview = FALSE;
};

// A row with cells draws its preview only in a grid that has one.
TEST_F(GridPaint, ARowDrawsItsPreviewOnlyInAGridWithAPreview)
{
    for (const BOOL bPreview : {FALSE, TRUE}) {
        SCOPED_TRACE(bPreview);
        PreviewGrid previewing;
        previewing.bPreview = bPreview;
        for (int i = 0; i < 3; i++)
            previewing.InsertColumn(i, L"c", 60);
        ASSERT_TRUE(previewing.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &owner, 9));
        previewing.AddRow(previewing.CreateRow(3), FALSE);
        previewing.AdjustLayout();
        DibCanvas canvas(300, 200, RGB(1, 2, 3));
        PrintInto(previewing, canvas);
        const CRect rect = previewing.GetRow(0)->GetRect();
        ASSERT_FALSE(rect.IsRectEmpty());
        int nRed = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                nRed += canvas.Pixel(x, y) == RGB(255, 0, 0) ? 1 : 0;
        EXPECT_EQ(bPreview != FALSE, nRed > 0);
        previewing.DestroyWindow();
    }
}

// A row that, when told to, paints past its top over the row above it.
class SpillingRow : public CZaraGridRow {
public:
    void OnDrawItems(CDC* pDC, CRect rectPaint) override
    {
        CZaraGridRow::OnDrawItems(pDC, rectPaint);
        if (bSpill) {
            const CRect rect = GetRect();
            pDC->FillSolidRect(CRect(rect.left, rect.top - rect.Height(), rect.right, rect.top - 1), kSpill);
        }
    }
    BOOL bSpill = FALSE;
    static constexpr COLORREF kSpill = RGB(255, 0, 255);
};

class SpillingGrid : public CZaraGridCtrl {
public:
    CZaraGridRow* CreateEmptyRow() override { return new SpillingRow; }
};

// What a row draws for its cells stays inside the row.
TEST_F(GridPaint, ARowsCellsCannotPaintOverTheRowAboveIt)
{
    SpillingGrid spilling;
    for (int i = 0; i < 3; i++)
        spilling.InsertColumn(i, L"c", 60);
    ASSERT_TRUE(spilling.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &owner, 9));
    for (int i = 0; i < 3; i++)
        spilling.AddRow(spilling.CreateRow(3), FALSE);
    static_cast<SpillingRow*>(spilling.GetRow(1))->bSpill = TRUE;
    spilling.AdjustLayout();
    DibCanvas canvas(300, 200, RGB(1, 2, 3));
    PrintInto(spilling, canvas);
    const CRect rectAbove = spilling.GetRow(0)->GetRect();
    ASSERT_FALSE(rectAbove.IsRectEmpty());
    int nSpilt = 0;
    for (int y = rectAbove.top; y < rectAbove.bottom; y++)
        for (int x = rectAbove.left; x < rectAbove.right; x++)
            nSpilt += canvas.Pixel(x, y) == SpillingRow::kSpill ? 1 : 0;
    EXPECT_EQ(0, nSpilt);
    spilling.DestroyWindow();
}

// The row's clip leaves room for its cells' border insets: the last
// column keeps the border line on its right edge.
TEST_F(GridPaint, TheLastColumnKeepsItsRightBorderLine)
{
    CZaraGridCtrl bordered;
    for (int i = 0; i < 3; i++)
        bordered.InsertColumn(i, L"c", 60);
    ASSERT_TRUE(bordered.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &owner, 9));
    ASSERT_TRUE(bordered.IsItemBorders());
    for (int i = 0; i < 3; i++)
        bordered.AddRow(bordered.CreateRow(3), FALSE);
    bordered.AdjustLayout();
    DibCanvas canvas(300, 200, RGB(1, 2, 3));
    PrintInto(bordered, canvas);
    LOGPEN pen = {};
    ASSERT_TRUE(bordered.GetVertLinePen().GetLogPen(&pen));
    for (int nRow = 0; nRow < 3; nRow++) {
        SCOPED_TRACE(nRow);
        CZaraGridItem* pLast = bordered.GetRow(nRow)->GetItem(2);
        ASSERT_NE(nullptr, pLast);
        const CRect rect = pLast->GetRect();
        ASSERT_FALSE(rect.IsRectEmpty());
        EXPECT_EQ(pen.lopnColor, canvas.Pixel(rect.right, rect.CenterPoint().y));
    }
    bordered.DestroyWindow();
}

// A whole column picked under a filter bar is framed through the rows
// area from top to bottom, wherever the list stands and however short it is.
TEST_F(GridPaint, AWholeColumnUnderAFilterBarIsFramedThroughTheRowsArea)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    grid.EnableFilterBar();
    const COLORREF clrFrame = g_globalData.m_clrBtnDkShadow;
    struct Case {
        const char* name;
        int nRows;
        int nScrolledRows;
        bool bLastInView;
    } const cases[] = {
        {"a list shorter than the rows area", 3, 0, true},
        {"a list scrolled past its first row", 40, 5, false},
        {"a list scrolled so that neither end is in view", 100, 40, false},
    };
    CRect rectClient;
    grid.GetClientRect(rectClient);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.RemoveAll();
        AddRows(c.nRows);
        grid.SetVertScrollPos(c.nScrolledRows * grid.GetRowHeight());
        const CRect rectRows = grid.GetRowsRect();
        ASSERT_EQ(c.nScrolledRows > 0, grid.GetRow(0)->GetRect().top < rectRows.top);
        ASSERT_EQ(c.bLastInView, grid.GetRow(c.nRows - 1)->GetRect().bottom <= rectRows.bottom);
        grid.SelectColumn(1, FALSE);
        ASSERT_EQ(1, grid.GetSelectionCount());
        const CZaraGridRow* pShown = grid.GetRow(grid.GetFirstVisibleRow());
        ASSERT_NE(nullptr, pShown);
        const CRect rectCell = pShown->GetItem(1)->GetRect();

        const CRect rectFrame = grid.CalcSelectionFrame();
        EXPECT_EQ(CRect(rectCell.left, rectRows.top, rectCell.right, rectRows.bottom), rectFrame);
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        PrintInto(grid, canvas);
        EXPECT_EQ(clrFrame, canvas.Pixel(rectCell.CenterPoint().x, rectRows.top));
        EXPECT_EQ(clrFrame, canvas.Pixel(rectCell.CenterPoint().x, rectRows.bottom - 1));
    }
    // Without a filter the frame ends with the last row.
    grid.EnableFilterBar(FALSE);
    grid.RemoveAll();
    AddRows(3);
    grid.SelectColumn(1, FALSE);
    EXPECT_EQ(grid.GetRow(2)->GetItem(1)->GetRect().bottom, grid.CalcSelectionFrame().bottom);
}

// A corner whose row has no cell there takes the row's place, indented as
// the row's first cell would be.
TEST_F(GridPaint, ASelectionCornerWithoutACellKeepsTheFirstColumnsIndent)
{
    grid.EnableRowHeader(FALSE);
    ASSERT_GT(grid.GetLeftMarginWidth(), 0);
    for (const BOOL bCheckBoxes : {FALSE, TRUE}) {
        SCOPED_TRACE(bCheckBoxes);
        grid.RemoveAll();
        grid.EnableCheckBoxes(bCheckBoxes);
        AddRows(3);
        grid.AddRow(grid.CreateRow(0), FALSE);  // no cells at all
        grid.AdjustLayout();
        const CZaraGridRow* pBare = grid.GetRow(3);
        ASSERT_EQ(nullptr, pBare->GetItem(0));
        grid.SetCurSel(CZaraGridCellID(3, 0));
        grid.SetCurSel(CZaraGridCellID(3, 1), GRID_SEL_EXTEND | GRID_SEL_MOUSE);
        ASSERT_EQ(1, grid.GetSelectionCount());
        const CRect rectFrame = grid.CalcSelectionFrame();
        EXPECT_EQ(grid.GetRow(2)->GetItem(0)->GetRect().left, rectFrame.left);
        EXPECT_EQ(pBare->GetRect().top, rectFrame.top);
        EXPECT_EQ(pBare->GetRect().right, rectFrame.right);
    }
}

// A group row with cells keeps its whole indent in the group-row style,
// past the edge of a first column narrower than the indent; otherwise the
// indent stops at that edge.
TEST_F(GridPaint, AGroupRowInTheGroupRowStyleKeepsItsWholeIndent)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    grid.EnableRowHeader(FALSE);
    grid.EnableTreeLines(FALSE);
    const COLORREF clrOffset = RGB(200, 30, 60);
    DARO_GRID_COLOR_DATA colors = grid.GetColorTheme();
    colors.m_LeftOffsetColors.m_clrBackground = clrOffset;
    grid.SetColorTheme(colors, FALSE);
    // Two levels of parents, then a group row with cells (in the first
    // column only) and its sub-row.
    CZaraGridRow* pTop = grid.CreateRow(3);
    pTop->AllowSubItems(TRUE);
    grid.AddRow(pTop, FALSE);
    CZaraGridRow* pParent = grid.CreateRow(3);
    pParent->AllowSubItems(TRUE);
    pTop->AddSubItem(pParent, FALSE);
    CZaraGridRow* pGroup = grid.CreateRow(1);
    pGroup->AllowSubItems(TRUE);
    pParent->AddSubItem(pGroup, FALSE);
    pGroup->AddSubItem(grid.CreateRow(3), FALSE);
    grid.SetColumnWidth(0, 4);
    grid.AdjustLayout();
    for (CZaraGridRow* pRow : {pTop, pParent, pGroup})
        pRow->Expand(TRUE);
    ASSERT_TRUE(pGroup->IsGroup());
    const CRect rectRow = pGroup->GetRect();
    ASSERT_FALSE(rectRow.IsRectEmpty());
    const int xFirstEdge = rectRow.left + grid.GetColumnsInfo().GetColumnWidth(0) + grid.GetGroupIndentWidth() +
                           grid.GetLeftMarginWidth();
    const int xIndentEdge = rectRow.left + grid.GetLeftMarginWidth() + grid.GetRowLevelIndent(pGroup);
    ASSERT_LE(xFirstEdge + 12, xIndentEdge);

    CRect rectClient;
    grid.GetClientRect(rectClient);
    for (const BOOL bStyle : {TRUE, FALSE}) {
        SCOPED_TRACE(bStyle);
        grid.EnableGroupRowStyle(bStyle);
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        PrintInto(grid, canvas);
        // In the margin the indent is filled either way.
        EXPECT_EQ(clrOffset, canvas.Pixel(rectRow.left + 3, rectRow.CenterPoint().y));
        // Past the edge (clear of the expand box cut there), up to the
        // indent's own edge.
        for (int x = xIndentEdge - 8; x < xIndentEdge - 1; x++)
            ASSERT_EQ(bStyle != FALSE, canvas.Pixel(x, rectRow.CenterPoint().y) == clrOffset) << x;
    }
}

// A parent, its child and a row back at the top level: the last row's
// left offset ends left of the child's.
template <class Grid>
void AddStepBack(Grid& grid, CZaraGridRow*& pChild, CZaraGridRow*& pBack)
{
    CZaraGridRow* pParent = grid.CreateRow(3);
    pParent->AllowSubItems(TRUE);
    grid.AddRow(pParent, FALSE);
    pChild = grid.CreateRow(3);
    pParent->AddSubItem(pChild, FALSE);
    pBack = grid.CreateRow(3);
    grid.AddRow(pBack, FALSE);
    grid.AdjustLayout();
    pParent->Expand(TRUE);
}

// Under a row whose offset reaches further right, the offset's border line
// joins the row above it but leaves no dot in that row's fill.
TEST_F(GridPaint, TheLeftOffsetsBorderStopsAtTheTopOfItsRowUnderADeeperRow)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    grid.EnableRowHeader(FALSE);
    grid.EnableTreeLines(FALSE);
    const COLORREF clrFill = RGB(200, 30, 60);
    const COLORREF clrBorder = RGB(20, 160, 40);
    DARO_GRID_COLOR_DATA colors = grid.GetColorTheme();
    colors.m_LeftOffsetColors.m_clrBackground = clrFill;
    colors.m_LeftOffsetColors.m_clrBorder = clrBorder;
    grid.SetColorTheme(colors, FALSE);
    CZaraGridRow* pChild = nullptr;
    CZaraGridRow* pBack = nullptr;
    AddStepBack(grid, pChild, pBack);
    const CRect rectChild = pChild->GetIndentRect(grid.GetRowLevelIndent(pChild));
    const CRect rectBack = pBack->GetIndentRect(grid.GetRowLevelIndent(pBack));
    ASSERT_FALSE(rectBack.IsRectEmpty());
    ASSERT_LT(rectBack.right + 2, rectChild.right);

    CRect rectClient;
    grid.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    PrintInto(grid, canvas);
    const int x = rectBack.right - 1;
    // The line runs from one pixel above the offset to its bottom ...
    for (int y = rectBack.top - 1; y < rectBack.bottom; y++)
        EXPECT_EQ(clrBorder, canvas.Pixel(x, y)) << y;
    // ... and the child's fill above it stays whole.
    EXPECT_EQ(clrFill, canvas.Pixel(x - 1, rectBack.top - 2));
    EXPECT_EQ(clrFill, canvas.Pixel(x, rectBack.top - 2));
}

// Overrides of the left offset's fill and tree lines that draw past the
// rectangle they are given.
class OverreachingGrid : public CZaraGridCtrl {
public:
    void OnFillLeftOffset(CDC* pDC, CRect rect, CZaraGridRow* pRow, BOOL bLine) override
    {
        if (bOverreachFill)
            Overreach(pDC, rect);
        else
            CZaraGridCtrl::OnFillLeftOffset(pDC, rect, pRow, bLine);
    }
    void OnDrawTreeLines(CDC* pDC, CZaraGridRow* pRow, CRect rect) override
    {
        if (!bOverreachFill)
            Overreach(pDC, rect);
        else
            CZaraGridCtrl::OnDrawTreeLines(pDC, pRow, rect);
    }
    void Overreach(CDC* pDC, CRect rect)
    {
        rects.push_back(rect);
        rect.InflateRect(4, 4);
        pDC->FillSolidRect(rect, kMark);
    }
    static constexpr COLORREF kMark = RGB(250, 0, 250);
    BOOL bOverreachFill = TRUE;
    std::vector<CRect> rects;
};

using GridOverreach = GridOwnerFixtureOf<OverreachingGrid>;

TEST_F(GridOverreach, ALeftOffsetOverrideDrawsOnlyInTheOffset)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    grid.EnableRowHeader(FALSE);
    grid.EnableTreeLines(TRUE);
    CZaraGridRow* pChild = nullptr;
    CZaraGridRow* pBack = nullptr;
    AddStepBack(grid, pChild, pBack);
    CRect rectClient;
    grid.GetClientRect(rectClient);
    for (const BOOL bFill : {TRUE, FALSE}) {
        SCOPED_TRACE(bFill ? "fill" : "tree lines");
        grid.bOverreachFill = bFill;
        grid.rects.clear();
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        PrintInto(grid, canvas);
        // Every row has an offset; the child alone has tree lines.
        ASSERT_EQ(bFill ? 3u : 1u, grid.rects.size());
        int nInside = 0;
        int nOutside = 0;
        for (int y = 0; y < canvas.Height(); y++)
            for (int x = 0; x < canvas.Width(); x++) {
                if (canvas.Pixel(x, y) != OverreachingGrid::kMark)
                    continue;
                const bool bIn = std::any_of(grid.rects.begin(), grid.rects.end(),
                                             [&](const CRect& r) { return r.PtInRect(CPoint(x, y)) != FALSE; });
                (bIn ? nInside : nOutside)++;
            }
        EXPECT_GT(nInside, 0);
        EXPECT_EQ(0, nOutside);
    }
}

}  // namespace

}  // namespace grid_paint_test_unit
