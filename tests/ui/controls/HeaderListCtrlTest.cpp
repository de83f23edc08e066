// The column header painted through the look (sort states, arrows, hot
// item, captions) and the list view that sorts by its header, colours its
// cells and takes the look.
#include <gtest/gtest.h>

#include "CZaraDrawManager.h"
#include "CZaraHeaderCtrl.h"
#include "CZaraListCtrl.h"
#include "CZaraVisualManager.h"
#include "CZaraWnd.h"
#include "ControlsTestHost.h"
#include "DibCanvas.h"
#include "ZaraLookControlsTable.h"

#include <vector>

namespace {

// A look that paints plain, known colours and records what the header asks of it. The tests hand
// over its runtime class and hold no instance, so the records are static members and have to be
// emptied by Reset.
class CHeaderLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CHeaderLook)
public:
    // The fill covers the whole rectangle in pure green, and the border and arrow overrides draw
    // nothing over it. A pixel that is still green therefore shows that no caption reached it.
    BOOL OnFillHeaderCtrlBackground(CZaraHeaderCtrl*, CDC* pDC, CRect rect) override
    {
        pDC->FillSolidRect(rect, RGB(0, 255, 0));
        return TRUE;
    }
    // Records the rectangle in painting order, so index 0 is the first item and the last entry is
    // the free part after the items.
    void OnDrawHeaderCtrlBorder(CZaraHeaderCtrl*, CDC*, CRect& rect, BOOL bPressed, BOOL) override
    {
        s_borders.push_back(rect);
        s_pressed.push_back(bPressed);
    }
    // Records the arrow without drawing it, so that no arrow pixels get mixed into the caption
    // colours that CountColor counts.
    void OnDrawHeaderCtrlSortArrow(CZaraHeaderCtrl*, CDC*, CRect& rect, BOOL bIsUp) override
    {
        s_arrows.push_back(rect);
        s_arrowsUp.push_back(bIsUp);
    }
    // The same red for every state. A caption in another colour must have got it from
    // SetColumnTextColor.
    COLORREF GetHeaderCtrlTextColor(CZaraHeaderCtrl*, BOOL, BOOL) override { return RGB(255, 0, 0); }
    HBRUSH GetListCtrlBackgroundBrush(CZaraListCtrl*) override
    {
        // The caller gets a bare handle, so the brush has to outlive the call. Being static, it is
        // made once and keeps owning the handle.
        static CBrush br(RGB(200, 210, 220));
        return (HBRUSH)br.GetSafeHandle();
    }
    COLORREF GetListCtrlTextColor(CZaraListCtrl*) override { return RGB(1, 2, 3); }
    // Differs from the background brush's colour, so a sorted column can be told from an ordinary
    // one by its pixels.
    COLORREF GetListCtrlShadedColor(CZaraListCtrl*) override { return RGB(9, 8, 7); }

    // The vectors outlive each manager and each test. A test also calls this just before the
    // painting it checks, as the visible window may have painted itself and left entries of its
    // own.
    static void Reset()
    {
        s_borders.clear();
        s_pressed.clear();
        s_arrows.clear();
        s_arrowsUp.clear();
    }
    static std::vector<CRect> s_borders;
    static std::vector<BOOL> s_pressed;
    static std::vector<CRect> s_arrows;
    static std::vector<BOOL> s_arrowsUp;
};
IMPLEMENT_DYNCREATE(CHeaderLook, CZaraVisualManager)
std::vector<CRect> CHeaderLook::s_borders;
std::vector<BOOL> CHeaderLook::s_pressed;
std::vector<CRect> CHeaderLook::s_arrows;
std::vector<BOOL> CHeaderLook::s_arrowsUp;

// Counts exact matches in the half-open rectangle: right and bottom are left out, as in GDI.
// Smoothed glyph edges have mixed colours and are not counted, so the tests ask for more than a
// few pixels and not for a fixed number.
int CountColor(const DibCanvas& canvas, const CRect& rect, COLORREF clr)
{
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            n += canvas.Pixel(x, y) == clr ? 1 : 0;
    return n;
}

// A header of 200 pixels with items of 100 and 80, painted by CHeaderLook. Item 0 spans 0 to 100,
// item 1 spans 100 to 180, and 20 pixels stay free at the right.
class HeaderCtrlTest : public ControlsHostFixture {
protected:
    void SetUp() override
    {
        ControlsHostFixture::SetUp();
        // The look is set before the header is created and taken away after the header is
        // destroyed, so the header spends its whole life under this one look.
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CHeaderLook));
        CHeaderLook::Reset();
        ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_HORZ, CRect(0, 0, 200, 24), &host, 80));
        AddItem(0, L"Name", 100);
        AddItem(1, L"Size", 80);
    }
    void TearDown() override
    {
        header.DestroyWindow();
        CZaraVisualManager::SetDefaultManager(nullptr);
        ControlsHostFixture::TearDown();
    }
    void AddItem(int i, LPCWSTR lpszText, int cx)
    {
        HDITEM item = {};
        item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        // HDITEM serves for reading texts back as well, so its pointer is not const. Inserting an
        // item only reads the text, which makes the cast of a literal harmless here.
        item.pszText = const_cast<LPWSTR>(lpszText);
        item.cxy = cx;
        item.fmt = HDF_STRING | HDF_LEFT;
        header.InsertItem(i, &item);
    }

    CZaraHeaderCtrl header;
};

// The looks draw a header in the bar colours when it asks for the look's
// style, and as a plain header otherwise.
TEST_F(HeaderCtrlTest, TheLookTableAnswersWhetherTheHeaderTakesTheBarColours)
{
    const zara::LookControlsTable& table = zara::LookControls();
    ASSERT_NE(nullptr, table.pfnIsHeaderBarStyled);
    header.m_bVisualManagerStyle = FALSE;
    EXPECT_FALSE(table.pfnIsHeaderBarStyled(&header));
    header.m_bVisualManagerStyle = TRUE;
    EXPECT_TRUE(table.pfnIsHeaderBarStyled(&header));
}

// A state is 1 for ascending, -1 for descending and 0 for unsorted. The header has items 0 and 1
// only, yet columns 2 and 3 are set too: states are kept by column number and need no item.
TEST_F(HeaderCtrlTest, SortStatesFollowTheColumnsSet)
{
    EXPECT_EQ(0, header.GetColumnState(0));
    header.SetSortColumn(2);
    EXPECT_EQ(1, header.GetColumnState(2));
    // The second argument chooses ascending, the third asks to add the column to those already
    // sorted. Until EnableMultipleSort is called, adding still replaces, so column 2 falls back to
    // 0.
    header.SetSortColumn(1, FALSE, TRUE);
    EXPECT_EQ(-1, header.GetColumnState(1));
    EXPECT_EQ(0, header.GetColumnState(2)) << "adding needs multiple sorting";
    header.EnableMultipleSort();
    header.SetSortColumn(0, TRUE, TRUE);
    EXPECT_EQ(-1, header.GetColumnState(1));
    EXPECT_EQ(1, header.GetColumnState(0));
    header.SetSortColumn(3, TRUE, FALSE);
    EXPECT_EQ(0, header.GetColumnState(0)) << "without add the column is the only one";
    // Column -1 sorts by nothing and clears the column that was left.
    header.SetSortColumn(-1);
    EXPECT_EQ(0, header.GetColumnState(3));
}

TEST_F(HeaderCtrlTest, ItemsRestAndArrowArePaintedThroughTheLook)
{
    header.SetSortColumn(0, FALSE);
    header.SetColumnTextColor(1, RGB(0, 0, 255));
    CHeaderLook::Reset();  // the window's own repaint
    DibCanvas canvas(200, 24);
    // WM_PRINTCLIENT makes the control draw its client area into the given context at once, so the
    // result does not depend on what is visible on the screen.
    header.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    ASSERT_EQ(3u, CHeaderLook::s_borders.size());
    EXPECT_EQ(CRect(0, 0, 100, 24), CHeaderLook::s_borders[0]);
    EXPECT_EQ(CRect(100, 0, 180, 24), CHeaderLook::s_borders[1]);
    EXPECT_EQ(CRect(180, 0, 201, 24), CHeaderLook::s_borders[2]) << "the rest to the right edge + 1";
    ASSERT_EQ(1u, CHeaderLook::s_arrows.size()) << "only the sorted column has an arrow";
    // The arrow box is 14 wide and 12 high. It ends 5 pixels before the item's right edge at 100
    // and is centred in the height: (24 - 12) / 2 = 6.
    EXPECT_EQ(CRect(81, 6, 95, 18), CHeaderLook::s_arrows[0]);
    EXPECT_FALSE(CHeaderLook::s_arrowsUp[0]);
    EXPECT_GT(CountColor(canvas, CRect(0, 0, 100, 24), RGB(255, 0, 0)), 5) << "the look's caption colour";
    EXPECT_EQ(0, CountColor(canvas, CRect(100, 0, 180, 24), RGB(255, 0, 0)));
    EXPECT_GT(CountColor(canvas, CRect(100, 0, 180, 24), RGB(0, 0, 255)), 5) << "the column's own colour";
    EXPECT_EQ(RGB(0, 255, 0), canvas.Pixel(190, 12)) << "the look's background";
}

TEST_F(HeaderCtrlTest, APressedItemGrowsItsArrow)
{
    header.SetSortColumn(0);
    CHeaderLook::Reset();
    DibCanvas canvas(200, 24);
    // Drawing the item directly leaves out the background and the other items, so index 0 of each
    // record belongs to this call.
    header.OnDrawItem(&canvas.DC(), 0, CRect(0, 0, 100, 24), TRUE, FALSE);
    ASSERT_EQ(1u, CHeaderLook::s_arrows.size());
    // Compared with the unpressed box (81, 6, 95, 18), the right edge goes from 95 to 96 and the
    // top from 6 to 7, while left and bottom stay.
    EXPECT_EQ(CRect(81, 7, 96, 18), CHeaderLook::s_arrows[0]);
    EXPECT_TRUE(CHeaderLook::s_arrowsUp[0]);
    EXPECT_TRUE(CHeaderLook::s_pressed[0]);
}

TEST_F(HeaderCtrlTest, AHeaderWithoutItemsPaintsOneBorderAcross)
{
    // Deleted from the back, because deleting item 0 first would move the other item down to index
    // 0 and leave nothing at index 1.
    header.DeleteItem(1);
    header.DeleteItem(0);
    CHeaderLook::Reset();
    DibCanvas canvas(200, 24);
    header.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    ASSERT_EQ(1u, CHeaderLook::s_borders.size());
    EXPECT_EQ(CRect(0, 0, 201, 24), CHeaderLook::s_borders[0]);
    // The look's border draws nothing, so the picture must be the green fill from edge to edge.
    EXPECT_EQ(0, canvas.CountNot(RGB(0, 255, 0)));
}

TEST_F(HeaderCtrlTest, TheHotItemFollowsTheMouse)
{
    // With items at 0 to 100 and 100 to 180, x = 120 lies on item 1, x = 20 on item 0 and x = 190
    // on none.
    header.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(120, 10));
    EXPECT_EQ(1, header.GetHotItem());
    header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 10));
    EXPECT_EQ(1, header.GetHotItem()) << "dragging keeps it";
    header.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(190, 10));
    EXPECT_EQ(-1, header.GetHotItem()) << "past the items";
    header.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
    EXPECT_EQ(0, header.GetHotItem());
    header.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(-1, header.GetHotItem());
    // Makes item 0 hot again, so that WM_CANCELMODE has something to clear.
    header.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
    header.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(-1, header.GetHotItem());
}

// A header of two caption lines grows by one line at its layout and wraps a
// long caption onto its second line; one line again lays out as before.
TEST_F(HeaderCtrlTest, ATwoLineHeaderGrowsByALineAndWrapsItsCaptions)
{
    // HDM_LAYOUT writes the header's place into the WINDOWPOS and moves the top of the list
    // rectangle down below it. The rectangle is therefore set afresh for each call, otherwise the
    // second layout would start from the first one's result.
    auto layoutHeight = [this](RECT& rcList) {
        rcList = {0, 0, 200, 300};
        WINDOWPOS wp = {};
        HDLAYOUT layout = {&rcList, &wp};
        EXPECT_TRUE(header.SendMessage(HDM_LAYOUT, 0, (LPARAM)&layout));
        return wp.cy;
    };
    RECT rcList;
    const int cyOneLine = layoutHeight(rcList);
    // -1 stands for a header of one line; a real line height is known once SetTextLines asks for
    // more.
    EXPECT_EQ(-1, header.GetLineHeight());

    header.SetTextLines(2);
    const int cyLine = header.GetLineHeight();
    ASSERT_GT(cyLine, 0);
    const int cyTwoLines = layoutHeight(rcList);
    EXPECT_EQ(cyOneLine + cyLine, cyTwoLines);
    EXPECT_EQ(cyTwoLines, rcList.top) << "the list starts under the taller header";

    HDITEM item = {};
    item.mask = HDI_TEXT;
    item.pszText = const_cast<LPWSTR>(L"Name of every document");
    header.SetItem(0, &item);
    // The layout message only answers with a size and moves nothing, so the window is given the
    // new height here before it is painted.
    header.SetWindowPos(nullptr, 0, 0, 200, cyTwoLines, SWP_NOZORDER | SWP_NOACTIVATE);
    DibCanvas canvas(200, cyTwoLines);
    header.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    // One centred line would end half a line below the middle.
    const int yBelowOneLine = cyTwoLines / 2 + cyLine / 2 + 1;
    // For example, in a header 40 high with lines of 16, one centred line covers 12 to 28. The
    // limit is 20 + 8 + 1 = 29, and text from there down can only come from a second line.
    EXPECT_GT(CountColor(canvas, CRect(0, 0, 100, yBelowOneLine), RGB(255, 0, 0)), 0);
    EXPECT_GT(CountColor(canvas, CRect(0, yBelowOneLine, 100, cyTwoLines), RGB(255, 0, 0)), 0)
        << "the caption's second line";

    header.SetTextLines(1);
    EXPECT_EQ(-1, header.GetLineHeight());
    EXPECT_EQ(cyOneLine, layoutHeight(rcList));
}

// Rows compared by their item data.
class CDataList : public CZaraListCtrl {
public:
    // Ignores the column, so a sort by either column gives the same order. The data are small
    // numbers, so their difference fits an int. With bCompare off every pair is equal.
    int OnCompareItems(LPARAM l1, LPARAM l2, int) override { return bCompare ? (int)(l1 - l2) : 0; }
    // Column 1 alone has a font of its own; null leaves the list's font. A stock font belongs to
    // the system and is not deleted by anyone.
    HFONT OnGetCellFont(int, int nColumn, DWORD_PTR) override
    {
        return nColumn == 1 ? (HFONT)::GetStockObject(SYSTEM_FONT) : nullptr;
    }
    BOOL bCompare = TRUE;
};

// A report list of three rows whose item data tell them apart after sorting. Notifications go to
// the host window under the list's id 90, the way a list view sends them, and come back to the
// list from there.
class ListCtrlTest : public ControlsHostFixture {
protected:
    void SetUp() override
    {
        ControlsHostFixture::SetUp();
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CHeaderLook));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &host, 90));
        list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
        list.InsertColumn(1, L"Size", LVCFMT_LEFT, 80);
        // This order is neither ascending nor descending, so a sort either way can be told from
        // rows that were left alone.
        const int data[] = {3, 1, 2};
        for (int i = 0; i < 3; ++i) {
            list.InsertItem(i, CString(L"row") + CString((wchar_t)(L'0' + data[i])));
            list.SetItemData(i, data[i]);
        }
    }
    void TearDown() override
    {
        list.DestroyWindow();
        CZaraVisualManager::SetDefaultManager(nullptr);
        ControlsHostFixture::TearDown();
    }
    std::vector<int> Order()
    {
        std::vector<int> v;
        for (int i = 0; i < list.GetItemCount(); ++i)
            v.push_back((int)list.GetItemData(i));
        return v;
    }
    // Builds the notification that a click on a column header causes. It concerns a column and no
    // row, hence the item of -1.
    void ClickColumn(int iColumn)
    {
        NMLISTVIEW nm = {};
        nm.hdr.hwndFrom = list.GetSafeHwnd();
        nm.hdr.idFrom = 90;
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iItem = -1;
        nm.iSubItem = iColumn;
        host.SendMessage(WM_NOTIFY, 90, (LPARAM)&nm);
    }
    // Plays one custom draw stage and returns the list's answer. The caller keeps the structure,
    // reads the colours from it afterwards and can pass it on to the next stage.
    LRESULT CustomDraw(DWORD dwStage, NMLVCUSTOMDRAW* pDraw, int nRow, int nColumn)
    {
        pDraw->nmcd.hdr.hwndFrom = list.GetSafeHwnd();
        pDraw->nmcd.hdr.idFrom = 90;
        pDraw->nmcd.hdr.code = NM_CUSTOMDRAW;
        pDraw->nmcd.dwDrawStage = dwStage;
        pDraw->nmcd.dwItemSpec = nRow;
        pDraw->iSubItem = nColumn;
        return host.SendMessage(WM_NOTIFY, 90, (LPARAM)pDraw);
    }

    CDataList list;
};

TEST_F(ListCtrlTest, TheHeaderWindowIsTheListsOwn)
{
    EXPECT_EQ(ListView_GetHeader(list.GetSafeHwnd()), list.GetHeaderCtrl().GetSafeHwnd());
}

TEST_F(ListCtrlTest, ColumnClicksSortAscendingThenDescending)
{
    ClickColumn(0);
    EXPECT_EQ(std::vector<int>({1, 2, 3}), Order());
    EXPECT_EQ(1, list.GetHeaderCtrl().GetColumnState(0));
    ClickColumn(0);
    EXPECT_EQ(std::vector<int>({3, 2, 1}), Order());
    EXPECT_EQ(-1, list.GetHeaderCtrl().GetColumnState(0));
    // The last click left column 0 descending. A different column starts ascending again and does
    // not take over that direction.
    ClickColumn(1);
    EXPECT_EQ(std::vector<int>({1, 2, 3}), Order());
    EXPECT_EQ(0, list.GetHeaderCtrl().GetColumnState(0)) << "the other column is the only sorted one";
    EXPECT_EQ(1, list.GetHeaderCtrl().GetColumnState(1));
    EXPECT_EQ(1, list.GetSortColumn());
}

TEST_F(ListCtrlTest, TheDefaultComparisonKeepsTheRows)
{
    list.bCompare = FALSE;
    // The rows compare equal and stay as they were, but the direction asked for is recorded all
    // the same.
    list.Sort(0, FALSE);
    EXPECT_EQ(std::vector<int>({3, 1, 2}), Order());
    EXPECT_FALSE(list.IsSortAscending());
}

TEST_F(ListCtrlTest, TheStyleSwitchesTheHeaderAndTheBackground)
{
    list.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    EXPECT_TRUE(list.GetHeaderCtrl().m_bVisualManagerStyle);
    EXPECT_EQ(RGB(200, 210, 220), list.GetBkColor());
    EXPECT_EQ(RGB(200, 210, 220), list.GetListBkColor());
    // A background set by hand lasts until the look changes: the message makes the list take the
    // look's colour again.
    list.SetBkColor(RGB(0, 0, 0));
    list.SendMessage(ZARA_CHANGEVISUALMANAGER);
    EXPECT_EQ(RGB(200, 210, 220), list.GetBkColor());
    list.SendMessage(ZARA_ONSETCONTROLVMMODE, FALSE);
    EXPECT_FALSE(list.GetHeaderCtrl().m_bVisualManagerStyle);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), list.GetBkColor());
}

TEST_F(ListCtrlTest, CellsTakeTheirColoursAndFonts)
{
    NMLVCUSTOMDRAW draw = {};
    // Each answer asks for the next finer stage, first items and then cells. Without them a list
    // view would not go on to the cell stage, where colours and fonts are set.
    EXPECT_EQ(CDRF_NOTIFYITEMDRAW, CustomDraw(CDDS_PREPAINT, &draw, 0, 0));
    EXPECT_EQ(CDRF_NOTIFYSUBITEMDRAW, CustomDraw(CDDS_ITEMPREPAINT, &draw, 0, 0));

    list.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    list.EnableMarkSortedColumn();
    list.Sort(0);
    const COLORREF clrSorted = list.GetSortedColumnBkColor();
    EXPECT_NE(RGB(200, 210, 220), clrSorted);
    EXPECT_EQ(CDRF_DODEFAULT, CustomDraw(CDDS_ITEMPREPAINT | CDDS_SUBITEM, &draw, 0, 0));
    EXPECT_EQ(clrSorted, draw.clrTextBk) << "the sorted column is tinted";
    EXPECT_EQ(RGB(1, 2, 3), draw.clrText);

    DibCanvas canvas(10, 10);
    draw.nmcd.hdc = canvas.DC().GetSafeHdc();
    // Remembered to check that the cell's font is selected for one cell only: it goes in before
    // the cell is painted, and the post-paint stage asked for by the answer puts the old one back.
    const HGDIOBJ hFontBefore = ::GetCurrentObject(draw.nmcd.hdc, OBJ_FONT);
    EXPECT_EQ(CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT, CustomDraw(CDDS_ITEMPREPAINT | CDDS_SUBITEM, &draw, 0, 1));
    EXPECT_EQ(RGB(200, 210, 220), draw.clrTextBk) << "another column keeps the list colour";
    EXPECT_EQ(::GetStockObject(SYSTEM_FONT), ::GetCurrentObject(draw.nmcd.hdc, OBJ_FONT));
    EXPECT_EQ(CDRF_DODEFAULT, CustomDraw(CDDS_ITEMPOSTPAINT | CDDS_SUBITEM, &draw, 0, 1));
    EXPECT_EQ(hFontBefore, ::GetCurrentObject(draw.nmcd.hdc, OBJ_FONT)) << "the font comes back";
}

TEST_F(ListCtrlTest, TheSortedColumnTakesTheLooksShadedColourInTheLibraryStyle)
{
    list.EnableMarkSortedColumn();
    list.Sort(0);
    // The column is marked and sorted before the style is switched, so both switches must change
    // the tint of a column that is already sorted.
    list.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    EXPECT_EQ(RGB(9, 8, 7), list.GetSortedColumnBkColor());
    list.SendMessage(ZARA_ONSETCONTROLVMMODE, FALSE);
    EXPECT_EQ(CZaraDrawManager::AdjustColorChannels(::GetSysColor(COLOR_WINDOW), 0.97, 0.97, 0.97),
              list.GetSortedColumnBkColor())
        << "outside the library style the list's own tint";
}

TEST_F(ListCtrlTest, TheEraseTintsTheSortedColumnsBand)
{
    list.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    list.EnableMarkSortedColumn();
    list.Sort(1);
    CRect rectClient;
    list.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    EXPECT_TRUE(list.SendMessage(WM_ERASEBKGND, (WPARAM)canvas.DC().GetSafeHdc()));
    const COLORREF clrSorted = list.GetSortedColumnBkColor();
    // Column 0 ends at 100 and column 1 at 180. So x = 50 is in the unsorted column, x = 140 in
    // the sorted one and x = 250 beyond both, and the bottom edge lies below the three rows.
    EXPECT_EQ(RGB(200, 210, 220), canvas.Pixel(50, rectClient.bottom - 2));
    EXPECT_EQ(clrSorted, canvas.Pixel(140, rectClient.bottom - 2)) << "the band of the column";
    EXPECT_EQ(clrSorted, canvas.Pixel(140, 2));
    EXPECT_EQ(RGB(200, 210, 220), canvas.Pixel(250, rectClient.bottom - 2));
}

TEST_F(ListCtrlTest, TheWrapperScrollsByRows)
{
    // With 63 rows the list is much longer than its 200 pixels and row 5 can become the top one.
    // The thumb position counts rows, not pixels.
    for (int i = 0; i < 60; ++i)
        list.InsertItem(3 + i, L"more");
    EXPECT_EQ(0, list.GetTopIndex());
    EXPECT_TRUE(list.OnThumbTrack(TRUE, 5));
    EXPECT_EQ(5, list.GetTopIndex());

    // The mask is shared by the whole program, so it is put back below. The checks in between are
    // EXPECTs, which go on after a failure, so the restoring line is reached.
    const DWORD dwMask = InternalScrollBarControlMask;
    InternalScrollBarControlMask = 0x2;
    EXPECT_FALSE(list.IsInternalScrollBarThemed());
    list.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    EXPECT_TRUE(list.IsInternalScrollBarThemed());
    list.ModifyStyle(0, LVS_AUTOARRANGE);
    EXPECT_FALSE(list.IsInternalScrollBarThemed()) << "auto-arranged lists keep the system bars";
    InternalScrollBarControlMask = dwMask;
    EXPECT_FALSE(list.IsScrollInfoChangingMessage(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    EXPECT_TRUE(list.IsScrollInfoChangingMessage(WM_PAINT, 0, 0));
}

}  // namespace

namespace {

// Counts the header set-ups run before the system has made its window
// (before WM_NCCREATE reached it).
class HeaderCountingListCtrl : public CZaraListCtrl {
public:
    int nInitUnmade = 0;
    // Counts a call that comes too early and then does the real set-up, so the control works as
    // usual under the test.
    BOOL InitHeader() override
    {
        if (!m_bMade)
            ++nInitUnmade;
        return CZaraListCtrl::InitHeader();
    }

protected:
    // The flag is set before the message is passed on, so a set-up run from within WM_NCCREATE
    // already counts as made. What is counted is the time before it, when MFC's creation hook has
    // attached the object but no message has arrived.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCCREATE)
            m_bMade = TRUE;
        return CZaraListCtrl::WindowProc(message, wParam, lParam);
    }

private:
    BOOL m_bMade = FALSE;
};

}  // namespace

// A list control made through Create sets up its header in WM_CREATE, once
// the system has made its window and header, not while they are being made.
TEST_F(ControlsHostFixture, AListControlMadeThroughCreateSetsUpItsHeaderOnceItsWindowIsMade)
{
    HeaderCountingListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &host, 91));
    EXPECT_EQ(0, list.nInitUnmade) << "set up while the window was being created";
    list.DestroyWindow();
}
