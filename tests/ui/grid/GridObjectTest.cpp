// The grid object: zoom, header flags, fonts, its colour record and the
// colour objects made from it, and what its initialisation loads.
#include "GridTestOwner.h"

#include "CZaraTagManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBar.h"
#include "ZaraGridColorTags.h"

#include <limits>

namespace {

using GridObject = GridOwnerFixture;

// Requests are first held within the limits, and the owner is told only if the result differs from
// the current zoom. With limits 0.5 and 4.0, asking for 10.0 gives 4.0 and one message, and asking
// for 4.0 again gives none.
TEST_F(GridObject, ScaleStaysWithinItsLimitsAndTellsTheOwnerOnce)
{
    grid.SetScale(2.0);  // limits 1.0 / 1.0
    EXPECT_EQ(1.0, grid.GetScale());
    EXPECT_TRUE(owner.Of(ZARA_GRID_SCALE_CHANGED).empty());

    grid.SetScaleRange(0.5, 4.0);
    grid.SetScale(10.0);
    EXPECT_EQ(4.0, grid.GetScale());
    const auto told = owner.Of(ZARA_GRID_SCALE_CHANGED);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(0u, told[0].wParam);
    EXPECT_EQ((LPARAM)&grid, told[0].lParam);
    grid.SetScale(4.0);
    EXPECT_EQ(1u, owner.Of(ZARA_GRID_SCALE_CHANGED).size());
    // 0.1 is raised to the minimum of 0.5. The zoom does change, but FALSE keeps the owner from
    // being told, so the count stays at 1.
    grid.SetScale(0.1, FALSE);  // another piece passes the zoom alone
    EXPECT_EQ(0.5, grid.GetScale());
    EXPECT_EQ(1u, owner.Of(ZARA_GRID_SCALE_CHANGED).size());
}

// Zoom limits that are not finite and positive, or that cross, are
// refused: the zoom stays within the limits it had.
TEST_F(GridObject, UnsoundScaleLimitsAreRefused)
{
    // Comparisons with NaN are false, so a check such as minimum <= 0 does not catch it. That is
    // why NaN is tried on either side.
    const double dblNaN = std::numeric_limits<double>::quiet_NaN();
    const double dblInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double dblMin, dblMax;
    } const cases[] = {
        {"a minimum of 0", 0.0, 2.0},
        {"a negative minimum", -1.0, 2.0},
        {"a minimum that is no number", dblNaN, 2.0},
        {"an endless maximum", 0.5, dblInf},
        {"a maximum that is no number", 0.5, dblNaN},
        {"a maximum of 0", 0.5, 0.0},
        {"a minimum above the maximum", 2.0, 0.5},
    };
    // Sound limits go in first, so that each refusal below has something to preserve.
    ASSERT_TRUE(grid.SetScaleRange(0.5, 2.0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(grid.SetScaleRange(c.dblMin, c.dblMax));
        // Asking for a zoom far below and then far above shows both limits through the result: 0.0
        // comes back as 0.5 and 8.0 as 2.0. Had a refused call changed either limit, one of these
        // would differ.
        grid.SetScale(0.0, FALSE);
        EXPECT_EQ(0.5, grid.GetScale());
        grid.SetScale(8.0, FALSE);
        EXPECT_EQ(2.0, grid.GetScale());
        // Back to the middle of the range, so that the next case starts from neither limit.
        grid.SetScale(1.0, FALSE);
    }
    // Sound limits are taken.
    EXPECT_TRUE(grid.SetScaleRange(0.25, 8.0));
    // 8.0 was cut to 2.0 in the loop and is now reached, which shows that the new maximum is in
    // force.
    grid.SetScale(8.0, FALSE);
    EXPECT_EQ(8.0, grid.GetScale());
}

TEST_F(GridObject, ScaleKeepsTheAnchorOverTheSameContent)
{
    // Content wider and higher than the window, so both positions can move.
    grid.InsertColumn(0, L"wide", 3000);
    for (int i = 0; i < 200; i++)
        grid.AddRow(grid.CreateRow(1), FALSE);
    // The rows were added with FALSE, which posts no layout, so it is run here to give the scroll
    // positions their room before the zoom.
    grid.AdjustLayout();
    grid.SetScaleRange(0.5, 4.0);
    // The content under the anchor must stay under it. From zoom 1.0 and scroll position 0,
    // content x 10 moves to 20 and y 20 moves to 40. Taking off the anchor leaves scroll positions
    // 20 - 10 = 10 and 40 - 20 = 20.
    grid.SetScale(2.0, TRUE, CPoint(10, 20));
    EXPECT_EQ(10, grid.GetHorzScrollPos());
    EXPECT_EQ(20, grid.GetVertScrollPos());
    // The zoomed font is the set font scaled, and WM_GETFONT answers it.
    ASSERT_NE(nullptr, grid.GetZoomedFont());
    EXPECT_EQ((LRESULT)grid.GetZoomedFont(), grid.SendMessage(WM_GETFONT));
    // At 1.0 there is no zoomed font at all, and WM_GETFONT answers the unscaled one, here the
    // default.
    grid.SetScale(1.0);
    EXPECT_EQ(nullptr, grid.GetZoomedFont());
    EXPECT_EQ((LRESULT)::GetStockObject(DEFAULT_GUI_FONT), grid.SendMessage(WM_GETFONT));
}

TEST_F(GridObject, HeaderFlagsFollowTheirRules)
{
    // The flags passed in, the flags the grid keeps and whether columns can then be dragged.
    // Passing -1 keeps all bits except 0x08 and 0x100, which gives 0xFFFFFEF7. An explicit 0x100
    // is kept, as the test of the looks' table shows with 0x105.
    struct Case {
        DWORD dwFlags;
        DWORD dwStored;
        BOOL bColumnDrag;
    };
    const Case cases[] = {
        {(DWORD)-1, 0xFFFFFEF7, TRUE},
        {0x0C, 0x04, FALSE},  // 8 dropped beside 4; 4 without 1 stops column drags
        {0x04, 0x04, FALSE},
        {0x05, 0x05, TRUE},
        {0x08, 0x08, TRUE},
    };
    for (const Case& c : cases) {
        // A new grid for each case, so that no flag carries over from the case before.
        CZaraGridCtrl fresh;
        ASSERT_TRUE(fresh.Create(WS_CHILD, CRect(0, 0, 100, 100), &owner, 7));
        fresh.EnableHeader(TRUE, c.dwFlags);
        EXPECT_EQ(c.dwStored, fresh.GetHeaderFlags()) << std::hex << c.dwFlags;
        EXPECT_EQ(c.bColumnDrag, fresh.IsColumnDragEnabled()) << std::hex << c.dwFlags;
        // Bit 2 decides whether a column can be moved. Among these cases only -1 has it set.
        EXPECT_EQ(c.dwStored & 2 ? TRUE : FALSE, fresh.IsColumnMovable(0));
        fresh.DestroyWindow();
    }
}

TEST_F(GridObject, FontsComeFromTheSetFontOrTheDefault)
{
    CFont font;
    font.CreatePointFont(120, L"Arial");
    // WM_SETFONT passes just a handle, and the CFont here goes on owning the font. It must stay
    // alive for as long as the grid uses it.
    grid.SendMessage(WM_SETFONT, (WPARAM)font.GetSafeHandle(), FALSE);
    EXPECT_EQ((LRESULT)font.GetSafeHandle(), grid.SendMessage(WM_GETFONT));
    LOGFONTW lf = {};
    // The bold and underlined fonts are made by the grid from the set font, so their LOGFONT is
    // read back to check the one attribute that should differ.
    ASSERT_NE(nullptr, grid.GetBoldFont());
    ::GetObjectW(grid.GetBoldFont(), sizeof(lf), &lf);
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    ::GetObjectW(grid.GetUnderlineFont(), sizeof(lf), &lf);
    EXPECT_EQ(1, lf.lfUnderline);
    // A null font brings the default back. It also takes the local font out of use before the
    // CFont deletes it on leaving the test.
    grid.SendMessage(WM_SETFONT, 0, FALSE);
    EXPECT_EQ((LRESULT)::GetStockObject(DEFAULT_GUI_FONT), grid.SendMessage(WM_GETFONT));
}

TEST_F(GridObject, InitialisationMadeScrollBarsTipAndLoadedTheResources)
{
    ASSERT_NE(nullptr, grid.GetVertScrollBar().GetSafeHwnd());
    // The bars are child windows with fixed IDs: 2 for the vertical one and 3 for the horizontal
    // one.
    EXPECT_EQ(2, grid.GetVertScrollBar().GetDlgCtrlID());
    EXPECT_EQ(3, grid.GetHorzScrollBar().GetDlgCtrlID());
    EXPECT_NE(0, grid.GetVertScrollBar().GetStyle() & SBS_VERT);
    EXPECT_NE(nullptr, grid.GetInplaceToolTip().GetSafeHwnd());
    EXPECT_TRUE(grid.IsNotInDialog());
    EXPECT_EQ(6, grid.GetDefaultStateIcons().GetCount());
    EXPECT_EQ(14, grid.GetDefaultStateIcons().GetImageSize().cx);
    // The cursors are looked up through the resource handle MFC uses, so a resource left out of
    // the build fails here with its ID in the message.
    for (UINT nId : {30980u, 30981u, 17063u, 30982u})
        EXPECT_NE(nullptr, ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nId))) << nId;
}

// A grid whose window went is initialised again by the next one, made or
// subclassed: scroll bars, tip and fonts are there once more.
TEST_F(GridObject, AWindowMadeAgainIsInitialisedAgain)
{
    struct Case {
        const char* name;
        bool bSubclass;
    } const cases[] = {{"made", false}, {"subclassed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.DestroyWindow();
        // The bars and the tip must have gone with the window. Otherwise the checks after the next
        // creation could pass on old handles.
        ASSERT_EQ(nullptr, grid.GetVertScrollBar().GetSafeHwnd());
        ASSERT_EQ(nullptr, grid.GetInplaceToolTip().GetSafeHwnd());
        if (c.bSubclass) {
            // A bare window is made first and handed to the grid afterwards. By then WM_CREATE has
            // passed, so the grid has to initialise itself without seeing that message. For a
            // child window the menu argument carries the control ID.
            HWND hwnd = ::CreateWindowExW(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300,
                                          owner.GetSafeHwnd(), (HMENU)(UINT_PTR)1021, AfxGetInstanceHandle(), nullptr);
            ASSERT_NE(nullptr, hwnd);
            ASSERT_TRUE(grid.SubclassWindow(hwnd));
        } else {
            ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1021));
        }
        ASSERT_NE(nullptr, grid.GetVertScrollBar().GetSafeHwnd());
        // Having a handle is not enough: the bar must be a child of the new window.
        EXPECT_EQ(grid.GetSafeHwnd(), ::GetParent(grid.GetVertScrollBar().GetSafeHwnd()));
        EXPECT_EQ(3, grid.GetHorzScrollBar().GetDlgCtrlID());
        EXPECT_NE(nullptr, grid.GetInplaceToolTip().GetSafeHwnd());
        EXPECT_NE(nullptr, grid.GetBoldFont());
    }
}

// A layout posted to a window that went never arrives: the next window
// posts its own.
TEST_F(GridObject, TheNextWindowPostsItsOwnLayout)
{
    // Leaves a layout message waiting in the queue, which Windows discards together with the
    // window. If the grid still believed one was on its way, the next AddRow would post nothing.
    grid.AddRow(grid.CreateRow(3), TRUE);  // posted
    grid.DestroyWindow();
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1021));
    grid.AddRow(grid.CreateRow(3), TRUE);
    // The rows are still waiting for their layout here, so the change to FALSE after Pump must
    // come from the posted message.
    ASSERT_TRUE(grid.AreRowsChanged());
    Pump();
    EXPECT_FALSE(grid.AreRowsChanged());
}

TEST(GridColorData, CopyFromCopiesEveryItemTheTreeLineExactly)
{
    DARO_GRID_COLOR_DATA src;
    // The tree line gets a colour of its own, so that a copy which filled it from the vertical
    // line would show.
    src.m_clrVertLine = RGB(1, 2, 3);
    src.m_clrTreeLine = RGB(9, 8, 7);
    src.m_SelColors.m_clrBackground = RGB(4, 5, 6);
    src.m_DataBarColors.m_nGradientAngle = 45;
    src.m_clrScaleHigh = RGB(7, 7, 7);
    src.m_ScrollBarColors.m_clrChannel = RGB(3, 3, 3);
    src.m_bThemed = FALSE;
    DARO_GRID_COLOR_DATA copy;
    copy.CopyFrom(src);
    EXPECT_EQ(RGB(9, 8, 7), copy.m_clrTreeLine);
    // Compares the two records byte by byte. The fields set above differ from their defaults, so
    // leaving one of them out of the copy would be noticed.
    EXPECT_EQ(0, memcmp(&src, &copy, sizeof(src)));

    DARO_GRID_COLOR_DATA reset;
    // Takes the plain colours from src but not its later additions. The tree line follows src's
    // vertical line, RGB(1, 2, 3), instead of its tree line. The high scale colour goes back to
    // unset, and m_bThemed is TRUE although src has FALSE.
    reset.ResetExtended(src);
    EXPECT_EQ(RGB(1, 2, 3), reset.m_clrTreeLine);  // the vertical line stands in
    EXPECT_EQ((COLORREF)-1, reset.m_clrScaleHigh);
    EXPECT_TRUE(reset.m_bThemed);
    EXPECT_EQ(RGB(4, 5, 6), reset.m_SelColors.m_clrBackground);
}

TEST(GridColorData, ATagFragmentFillsTheItemsItNames)
{
    // Colours are written as red, green, blue in decimal, and the selection colours sit in a
    // nested tag of their own.
    const CString strStyle =
        L"<GRID><COLOR_BACKGROUND>255,0,0</COLOR_BACKGROUND>"
        L"<SEL_COLORS><COLOR_FILL>0,0,255</COLOR_FILL><GRADIENT_ANGLE>45</GRADIENT_ANGLE></SEL_COLORS>"
        L"<COLOR_V_LINE>0,128,0</COLOR_V_LINE></GRID>";
    CZaraTagManager tm(strStyle);
    DARO_GRID_COLOR_DATA data;
    ASSERT_TRUE(zara::ReadGridColors(tm, L"GRID", data));
    EXPECT_EQ(RGB(255, 0, 0), data.m_clrBackground);
    EXPECT_EQ(RGB(0, 0, 255), data.m_SelColors.m_clrBackground);
    EXPECT_EQ(45, data.m_SelColors.m_nGradientAngle);
    EXPECT_EQ(RGB(0, 128, 0), data.m_clrVertLine);
    // Items the fragment does not name stay unset.
    EXPECT_EQ((COLORREF)-1, data.m_clrText);
    EXPECT_EQ((COLORREF)-1, data.m_clrHorzLine);
    EXPECT_EQ((COLORREF)-1, data.m_EvenColors.m_clrBackground);
    EXPECT_EQ((COLORREF)-1, data.m_SelColors.m_clrBorder);
    // An angle that is not named has the default of 90, since -1 marks unset colours, not angles.
    EXPECT_EQ(90, data.m_EvenColors.m_nGradientAngle);

    CZaraTagManager none(L"<OTHER>1</OTHER>");
    // Without the outer tag nothing can be read, and the call reports that with FALSE.
    EXPECT_FALSE(zara::ReadGridColors(none, L"GRID", data));
}

TEST(GridColorData, AnEntryFillsPlainlyOrNotAtAll)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = 10;
    // A negative height makes the bitmap top-down: row 0 comes first in memory, so pixel (x, y) is
    // at index y * 10 + x, and (5, 5) is at 55.
    bmi.bmiHeader.biHeight = -10;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    ASSERT_NE(nullptr, hbm);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The previous bitmap is kept so that it can be selected back at the end, as a bitmap cannot
    // be deleted while it is selected into a device context.
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
    const auto pixel = [&](int x, int y) {
        // A 32-bit DIB pixel holds red in the high colour byte, a COLORREF in the lowest, so the
        // channels are swapped. RGB(200, 0, 0) is 0x00C80000 in the bitmap and 0x000000C8 as a
        // COLORREF.
        const DWORD v = ((const DWORD*)pBits)[y * 10 + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    };
    dc.FillSolidRect(0, 0, 10, 10, RGB(255, 255, 255));

    DARO_GRID_COLOR_DATA::ColorData entry;
    // An entry with no colours set reports FALSE and must leave the white surface as it is, so
    // that the caller can tell nothing was drawn.
    EXPECT_FALSE(entry.Draw(&dc, CRect(0, 0, 10, 10)));
    EXPECT_EQ(RGB(255, 255, 255), pixel(5, 5));
    entry.m_clrBackground = RGB(200, 0, 0);
    entry.m_clrBorder = RGB(0, 0, 200);
    EXPECT_TRUE(entry.Draw(&dc, CRect(0, 0, 10, 10), TRUE));
    EXPECT_EQ(RGB(200, 0, 0), pixel(0, 0));  // no border asked for
    // Drawn again with the border. The corner pixel takes the border colour, while the middle
    // keeps the fill.
    EXPECT_TRUE(entry.Draw(&dc, CRect(0, 0, 10, 10)));
    EXPECT_EQ(RGB(0, 0, 200), pixel(0, 0));
    EXPECT_EQ(RGB(200, 0, 0), pixel(5, 5));

    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hbm);
}

TEST_F(GridObject, ColourObjectsAreMadeOnceFromTheRecord)
{
    DARO_GRID_COLOR_DATA theme;
    theme.m_clrBackground = RGB(10, 20, 30);
    theme.m_SelColors.m_clrBackground = RGB(40, 50, 60);
    theme.m_clrHorzLine = RGB(70, 80, 90);
    grid.SetColorTheme(theme);
    EXPECT_NE(nullptr, grid.GetBackgroundBrush().GetSafeHandle());
    EXPECT_NE(nullptr, grid.GetSelectionBrush().GetSafeHandle());
    // The theme sets no group colour, so no brush is made for it.
    EXPECT_EQ(nullptr, grid.GetGroupBrush().GetSafeHandle());
    LOGPEN lp = {};
    ::GetObjectW(grid.GetHorzLinePen().GetSafeHandle(), sizeof(lp), &lp);
    EXPECT_EQ(RGB(70, 80, 90), lp.lopnColor);

    const HGDIOBJ hOldBrush = grid.GetBackgroundBrush().GetSafeHandle();
    const HGDIOBJ hOldPen = grid.GetHorzLinePen().GetSafeHandle();
    // The process-wide count of GDI objects is the measure here. Two rebuilds must delete as many
    // objects as they create, or the count would rise.
    const DWORD dwBefore = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    grid.UpdateColors();
    grid.UpdateColors();
    EXPECT_EQ(dwBefore, ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS));
    // The first set is gone unless a new object took its handle.
    const HGDIOBJ hNewBrush = grid.GetBackgroundBrush().GetSafeHandle();
    EXPECT_TRUE(hOldBrush == hNewBrush || ::GetObjectType(hOldBrush) == 0);
    const HGDIOBJ hNewPen = grid.GetHorzLinePen().GetSafeHandle();
    EXPECT_TRUE(hOldPen == hNewPen || ::GetObjectType(hOldPen) == 0);
}

TEST_F(GridObject, ScrollBarColoursGoToBothBars)
{
    DARO_GRID_COLOR_DATA theme;
    // Only the channel colour is given. That is enough to switch both bars to the custom style,
    // and the thumb colour is worked out by the bar.
    theme.m_ScrollBarColors.m_clrChannel = RGB(20, 20, 20);
    grid.SetColorTheme(theme);
    EXPECT_EQ(CZaraScrollBar::ScrollBarStyleCustom, grid.GetVertScrollBar().GetVisualStyle());
    EXPECT_EQ(CZaraScrollBar::ScrollBarStyleCustom, grid.GetHorzScrollBar().GetVisualStyle());
    EXPECT_NE((COLORREF)-1, grid.GetHorzScrollBar().GetColorTheme().m_clrThumb);  // derived
    // A record without them gives the bars the grid's own style back.
    grid.SetColorTheme(DARO_GRID_COLOR_DATA());
    EXPECT_EQ(grid.GetScrollBarsStyle(), grid.GetVertScrollBar().GetVisualStyle());
    EXPECT_EQ(grid.GetScrollBarsStyle(), grid.GetHorzScrollBar().GetVisualStyle());
}

}  // namespace

namespace {

TEST_F(GridObject, OnlyFontSettingChangesRebuildTheFonts)
{
    const HGDIOBJ hBold = grid.GetBoldFont();
    ASSERT_NE(nullptr, hBold);
    // A mouse setting has nothing to do with fonts, so the very same font handle must still be in
    // use.
    grid.SendMessage(WM_SETTINGCHANGE, SPI_SETMOUSE, 0);
    EXPECT_EQ(hBold, grid.GetBoldFont());
    // Rebuilt: the old bold font is gone (unless the new one took its handle).
    grid.SendMessage(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
    EXPECT_TRUE(hBold == grid.GetBoldFont() || ::GetObjectType(hBold) == 0);
    EXPECT_NE(nullptr, grid.GetBoldFont());
}

TEST(GridRanges, UnionGrowsARangeByAnother)
{
    // Ranges are left, top, right, bottom. The union takes the smaller left and top and the larger
    // right and bottom: {1, 1, 2, 2} with {0, 3, 1, 4} gives {0, 1, 2, 4}. A side of -1 means
    // unset and must not take part. In the last case a plain minimum would make left -1 instead of
    // 1.
    struct Case {
        CZaraGridRange range, other, result;
    };
    const Case cases[] = {
        {{1, 1, 2, 2}, {0, 3, 1, 4}, {0, 1, 2, 4}},
        {{1, 1, 2, 2}, {3, 0, 4, 1}, {1, 0, 4, 2}},
        {{-1, -1, -1, -1}, {2, 3, 4, 5}, {2, 3, 4, 5}},  // unset: becomes the other
        {{1, 1, 2, 2}, {-1, 0, -1, 3}, {1, 0, 2, 3}},    // no columns in the other: rows only
    };
    for (const Case& c : cases) {
        // UnionRange changes its first argument, so it works on a copy and the table stays as it
        // is.
        CZaraGridRange range = c.range;
        CZaraGridCtrl::UnionRange(range, c.other);
        EXPECT_TRUE(range == c.result) << range.m_nLeft << "," << range.m_nTop << "-" << range.m_nRight << ","
                                       << range.m_nBottom;
    }
}

}  // namespace

#include "ZaraLookGridTable.h"

namespace {

TEST_F(GridObject, TheLooksReadTheGridThroughItsTable)
{
    // The table holds plain functions that take the grid as their argument, so the drawing code
    // can ask about a grid through them. Each entry is checked against the state set on the grid
    // just before.
    const zara::LookGridTable& table = zara::LookGrid();
    ASSERT_NE(nullptr, table.pfnIsGridFocused);
    EXPECT_EQ(&grid, table.pfnGridWnd(&grid));
    EXPECT_TRUE(table.pfnIsGridBarColors(&grid));  // not in a dialog
    EXPECT_FALSE(table.pfnIsGridPropertyListColors(&grid));
    EXPECT_FALSE(table.pfnIsGridVisualManagerColors(&grid));
    // The mode is switched by a message. The same table entry answered FALSE just above and must
    // answer TRUE afterwards.
    grid.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    EXPECT_TRUE(table.pfnIsGridVisualManagerColors(&grid));
    grid.EnableHeader(TRUE, 0x105);
    EXPECT_EQ(0x105u, table.pfnGridHeaderFlags(&grid));
    EXPECT_FALSE(table.pfnIsGridGrayed(&grid));
    grid.SetGrayText(TRUE);
    EXPECT_TRUE(table.pfnIsGridGrayed(&grid));

    owner.ShowWindow(SW_SHOW);
    grid.SetFocus();
    EXPECT_TRUE(table.pfnIsGridFocused(&grid));
    // Moves the focus away from the grid, so that the entry is seen to follow it in both
    // directions.
    owner.SetFocus();
    EXPECT_FALSE(table.pfnIsGridFocused(&grid));

    DARO_GRID_COLOR_DATA theme;
    theme.m_clrBackground = RGB(1, 2, 3);
    theme.m_clrVertLine = RGB(4, 5, 6);
    theme.m_clrHorzLine = RGB(7, 8, 9);
    grid.SetColorTheme(theme, FALSE);
    EXPECT_EQ(RGB(1, 2, 3), table.pfnGridBackgroundColor(&grid));
    // Both colours start at 0, which matches neither expected line colour, so the function has to
    // write them both.
    COLORREF clrVert = 0, clrHorz = 0;
    table.pfnGridCaptionLineColors(&grid, clrVert, clrHorz);
    EXPECT_EQ(RGB(4, 5, 6), clrVert);
    EXPECT_EQ(RGB(7, 8, 9), clrHorz);
    // The theme names no colour for the sorted column, and the answer is then the background of
    // the items.
    EXPECT_EQ(grid.GetItemsBackgroundColor(), table.pfnGridSortedColumnColor(&grid));
}

TEST_F(GridObject, ColumnChangesAreToldAsHeaderChanges)
{
    // Hiding a column and moving one are each told once, which makes the two messages counted
    // below.
    grid.GetColumnsInfo().SetColumnVisible(1, FALSE);
    grid.GetColumnsInfo().MoveColumn(0, 2);
    const auto told = owner.Of(ZARA_GRID_HEADER_CHANGED);
    ASSERT_EQ(2u, told.size());
    EXPECT_EQ(1021u, told[0].wParam);
    // Inserting is not a header change: the next layout picks it up.
    grid.InsertColumn(0, L"new", 40);
    EXPECT_EQ(2u, owner.Of(ZARA_GRID_HEADER_CHANGED).size());
    EXPECT_NE(nullptr, grid.GetToolTip());
}

}  // namespace

namespace {

// The shared fonts are rebuilt by the grid only while no library toolbar
// exists; with toolbars present they rebuild them themselves.
TEST_F(GridObject, SettingChangeRebuildsSharedFontsOnlyWithoutToolbars)
{
    CZaraToolBar toolbar;  // listed in the library's toolbars, no window
    CObList& all = CZaraToolBar::GetAllToolbars();
    // The first round has the toolbar in the list and the second does not. The first must
    // therefore take it out again before it ends.
    for (BOOL bToolbar : {TRUE, FALSE}) {
        if (bToolbar)
            all.AddTail(&toolbar);
        CFont marker;
        ASSERT_TRUE(marker.CreatePointFont(90, L"Tahoma"));
        // Detached so that the CFont does not delete the font at the end of the round. From here
        // on the handle is managed by hand.
        const HFONT hMarker = (HFONT)marker.Detach();
        // Detaching takes the shared font out without deleting it, so the round with the toolbar
        // can put it back.
        const HFONT hOld = (HFONT)g_globalData.m_fontMarlett.Detach();
        g_globalData.m_fontMarlett.Attach(hMarker);
        grid.SendMessage(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
        // The marker stands in for the shared font. If its handle is still there after the
        // message, the grid did not rebuild the fonts.
        const BOOL bKept = g_globalData.m_fontMarlett.GetSafeHandle() == hMarker;
        if (bToolbar) {
            all.RemoveAt(all.Find(&toolbar));
            // Nothing was rebuilt in this round, so the marker is taken out and deleted and the
            // real font goes back. In the other round the shared font has been made anew, which
            // leaves the old handle without an owner, so it is deleted.
            g_globalData.m_fontMarlett.Detach();
            g_globalData.m_fontMarlett.Attach(hOld);
            ::DeleteObject(hMarker);
        } else if (hOld != nullptr) {
            ::DeleteObject(hOld);
        }
        EXPECT_EQ(bToolbar, bKept);
    }
}

}  // namespace
