// Tips: the header tooltip of a cut caption, the tooltip rebuild message
// and the in-place tip of a cut cell text.
#include "GridTestOwner.h"

#include "CZaraGlobalUtils.h"
#include "CZaraGridCheckItem.h"
#include "CZaraGridColumnChooser.h"
#include "TooltipFactory.h"
#include "ZaraGridInput.h"

#include <vector>

namespace {

CPoint g_cursor;
// Has the signature of GetCursorPos and gives screen coordinates, so whatever is stored in
// g_cursor must already be converted from client coordinates.
BOOL WINAPI CursorAt(LPPOINT pt)
{
    *pt = g_cursor;
    return TRUE;
}

class GridTips : public GridOwnerFixture {
protected:
    void SetUp() override
    {
        // Installed before the base fixture is set up, so a cursor read through the source during
        // that step already gets g_cursor. The other three entries stay null.
        m_old = zara_grid_input::SetSource(zara_grid_input::Source{nullptr, CursorAt, nullptr, nullptr});
        GridOwnerFixture::SetUp();
    }
    void TearDown() override
    {
        GridOwnerFixture::TearDown();
        zara_grid_input::SetSource(m_old);
    }
    void CursorTo(CPoint pt)
    {
        // pt comes in as a client point of the grid; it is passed by value, so the conversion
        // leaves the caller's point alone.
        grid.ClientToScreen(&pt);
        g_cursor = pt;
    }
    // Draws the grid once, which notes the texts it had to cut.
    void Paint() { PaintGrid(grid); }
    // Static and given its window, so that a second grid can be drawn too. An ASSERT that fails in
    // here leaves this helper, not the test that called it.
    static void PaintGrid(CWnd& wnd)
    {
        CClientDC screen(&wnd);
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
        CBitmap bitmap;
        // Made compatible with the screen, not with the memory DC: a new memory DC holds a
        // one-pixel monochrome bitmap, and a bitmap made from it would be monochrome too.
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 400, 300));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        wnd.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
        // The bitmap must be out of the DC before it is destroyed, because GDI does not delete a
        // bitmap that is still selected. As the later local, it is destroyed before the DC.
        dc.SelectObject(pOld);
    }
    // The header tool's text at a client point; empty when none is given.
    CString HeaderTip(CPoint pt)
    {
        // The pointer is turned into a string of the test's own at once, so a later tip request
        // cannot change it.
        const LPCWSTR psz = HeaderTipOf(grid, pt);
        return psz != nullptr ? CString(psz) : CString();
    }
    // The text a grid's header tool answers with, as given.
    static LPCWSTR HeaderTipOf(CZaraGridCtrl& which, CPoint pt)
    {
        which.ClientToScreen(&pt);
        // The cursor is moved along with the request, since the notification itself carries no
        // position.
        g_cursor = pt;
        // Zeroed, so that lpszText is still null afterwards when the grid gives no text.
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = which.GetToolTip()->GetSafeHwnd();
        // Tool 1 is the header's; RowsTip below asks for the rows with tool 2.
        info.hdr.idFrom = 1;
        info.hdr.code = TTN_NEEDTEXTW;
        // SendMessage returns after the grid has handled the notification, so a structure on the
        // stack is enough.
        which.SendMessage(WM_NOTIFY, 1, (LPARAM)&info);
        // Returned as the grid set it, without a copy, so that a test can compare the address. It
        // points at text the grid owns, and the next request may replace it.
        return info.lpszText;
    }
    CRect ColumnRect(int nColumn)
    {
        CRect rect;
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(grid.GetColumnsInfo().GetColumnRect(nColumn, rect));
        return rect;
    }

    // The source in place before the test, kept for TearDown.
    zara_grid_input::Source m_old = {};
};

TEST_F(GridTips, ACutCaptionGivesAHeaderTipAndAFullOneNone)
{
    ASSERT_NE(nullptr, grid.GetToolTip());
    const int nLong = grid.InsertColumn(3, L"A caption far too long for its narrow column", 60);
    AddRows(2);
    Paint();
    // Checked first, so that a missing tip below cannot come from a caption that was never noted
    // as cut.
    ASSERT_TRUE(grid.GetColumnsInfo().IsHeaderTextTruncated(nLong));
    EXPECT_STREQ(L"A caption far too long for its narrow column", HeaderTip(ColumnRect(nLong).CenterPoint()).GetString());
    EXPECT_TRUE(HeaderTip(ColumnRect(1).CenterPoint()).IsEmpty());
}

// Every grid answers its tips from one text shared by all grids.
TEST_F(GridTips, EveryGridAnswersItsTipsFromOneSharedText)
{
    const int nLong = grid.InsertColumn(3, L"A caption far too long for its narrow column", 60);
    AddRows(2);
    Paint();
    CZaraGridCtrl second;
    // This caption differs from the first grid's, so the shared text shows which grid answered
    // last.
    second.InsertColumn(0, L"Another caption much too long for this one", 60);
    ASSERT_TRUE(second.Create(WS_CHILD | WS_VISIBLE, CRect(0, 300, 400, 460), &owner, 1022));
    PaintGrid(second);
    CRect rectSecond;
    // ColumnRect reads the fixture's own grid, so the second grid is asked directly.
    ASSERT_TRUE(second.GetColumnsInfo().GetColumnRect(0, rectSecond));

    const LPCWSTR pszFirst = HeaderTipOf(grid, ColumnRect(nLong).CenterPoint());
    ASSERT_NE(nullptr, pszFirst);
    // The cast makes this a comparison of addresses, not of characters: the answer must be the
    // shared buffer itself.
    EXPECT_EQ((LPCWSTR)CZaraGridCtrl::GetSharedTipText(), pszFirst);
    // Compared before the second grid is asked, because that request puts another text into the
    // shared string and pszFirst may no longer hold this one.
    EXPECT_STREQ(L"A caption far too long for its narrow column", pszFirst);
    const LPCWSTR pszSecond = HeaderTipOf(second, rectSecond.CenterPoint());
    ASSERT_NE(nullptr, pszSecond);
    EXPECT_EQ((LPCWSTR)CZaraGridCtrl::GetSharedTipText(), pszSecond);
    EXPECT_STREQ(L"Another caption much too long for this one", CZaraGridCtrl::GetSharedTipText().GetString());
    // Destroyed while the object is still whole; the base destructor of CWnd would get to the
    // window only after the grid's own part is gone.
    second.DestroyWindow();
}

// A mouse move for the grid or any window inside it puts the in-place tip
// where the cursor is, whatever point the message carries; not while a
// button is down.
TEST_F(GridTips, AMouseMoveForTheGridOrAWindowInItShowsTheTipAtTheCursor)
{
    CZaraGridRow* pRow = grid.CreateRow(3);
    pRow->GetItem(1)->SetValue(COleVariant(L"a text much too long to fit into eighty pixels"), FALSE);
    grid.AddRow(pRow, FALSE);
    AddRows(2);
    Paint();
    const CPoint ptCut = pRow->GetItem(1)->GetRect().CenterPoint();
    CWnd child;
    // Never shown; the test needs it just for a window handle that lies inside the grid.
    ASSERT_TRUE(child.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), &grid, 77));
    struct Case {
        const char* name;
        HWND hwnd;
        WPARAM buttons;
        bool bShown;
    } const cases[] = {
        {"the grid", grid.GetSafeHwnd(), 0, true},
        {"a child", child.GetSafeHwnd(), 0, true},
        {"a button down", grid.GetSafeHwnd(), MK_LBUTTON, false},
    };
    for (const Case& c : cases) {
        // A point outside the client area takes down the tip of the previous case, so each case
        // starts with none.
        grid.UpdateInplaceTip(CPoint(-10, -10));
        ASSERT_FALSE(grid.GetInplaceToolTip().IsWindowVisible()) << c.name;
        CursorTo(ptCut);
        // The message says (1, 1) while the cursor is on the cut cell. A tip for that cell
        // therefore proves that the position was read from the cursor.
        MSG msg = {c.hwnd, WM_MOUSEMOVE, c.buttons, MAKELPARAM(1, 1), 0, {0, 0}};
        grid.PreTranslateMessage(&msg);
        // The BOOL is turned into a bool by the comparison with FALSE, so that any nonzero answer
        // matches true.
        EXPECT_EQ(c.bShown, grid.GetInplaceToolTip().IsWindowVisible() != FALSE) << c.name;
    }
    grid.UpdateInplaceTip(CPoint(-10, -10));
    child.DestroyWindow();
}

TEST_F(GridTips, RebuildingTooltipsTouchesTheGridsOnlyForItsType)
{
    const HWND hwndBefore = grid.GetToolTip()->GetSafeHwnd();
    ASSERT_NE(nullptr, hwndBefore);
    // The wParam chooses what is rebuilt. With 0x1000 the same tooltip window must live on; with
    // 0x2000 the old window must be destroyed and another one made.
    grid.SendMessage(ZARA_UPDATETOOLTIPS, 0x1000);
    EXPECT_EQ(hwndBefore, grid.GetToolTip()->GetSafeHwnd());
    EXPECT_TRUE(::IsWindow(hwndBefore));
    grid.SendMessage(ZARA_UPDATETOOLTIPS, 0x2000);
    ASSERT_NE(nullptr, grid.GetToolTip());
    EXPECT_NE(nullptr, grid.GetToolTip()->GetSafeHwnd());
    EXPECT_FALSE(::IsWindow(hwndBefore));
    // The new control must have its tool again, and have it once.
    EXPECT_EQ(1, grid.GetToolTip()->GetToolCount());
}

TEST_F(GridTips, ACutCellShowsItsTextInPlaceExceptWhileAMenuElsewhereIsOpen)
{
    CZaraGridRow* pRow = grid.CreateRow(3);
    pRow->GetItem(1)->SetValue(COleVariant(L"a text much too long to fit into eighty pixels"), FALSE);
    grid.AddRow(pRow, FALSE);
    AddRows(2);
    Paint();
    ASSERT_TRUE(pRow->GetItem(1)->IsTextTruncated());
    const CPoint ptCut = pRow->GetItem(1)->GetRect().CenterPoint();
    // Row 1 comes from AddRows and its text fits, so pointing there is a move off the tip.
    const CPoint ptFull = grid.GetRow(1)->GetItem(1)->GetRect().CenterPoint();

    ScopedPopupMenu menu;
    // While this menu is open, the point that shows a tip further down must show none.
    menu.Open();
    grid.UpdateInplaceTip(ptCut);
    EXPECT_FALSE(grid.GetInplaceToolTip().IsWindowVisible());
    menu.Close();

    grid.UpdateInplaceTip(ptCut);
    EXPECT_TRUE(grid.GetInplaceToolTip().IsWindowVisible());
    EXPECT_STREQ(L"a text much too long to fit into eighty pixels", grid.GetInplaceToolTip().GetText().GetString());
    // A visible tip holds the mouse capture for the grid, and hiding it has to let the capture go;
    // the check after the move to ptFull covers that half.
    EXPECT_EQ(grid.GetSafeHwnd(), ::GetCapture());
    grid.UpdateInplaceTip(ptFull);
    EXPECT_FALSE(grid.GetInplaceToolTip().IsWindowVisible());
    EXPECT_NE(grid.GetSafeHwnd(), ::GetCapture());

    grid.EnableInplaceTips(FALSE);
    // The same point showed a tip a few steps earlier, so the switch alone accounts for its
    // absence.
    grid.UpdateInplaceTip(ptCut);
    EXPECT_FALSE(grid.GetInplaceToolTip().IsWindowVisible());
}

// A press or a key hides a cut cell's tip; it stays away while the mouse
// moves on over the same cell, and comes back over another one.
TEST_F(GridTips, APressHidesTheTipUntilTheMouseReachesAnotherCell)
{
    const wchar_t* const kLong = L"a text much too long to fit into eighty pixels";
    // Two cut cells are needed: one whose tip is hidden by the press and one to move on to.
    for (int i = 0; i < 2; i++) {
        CZaraGridRow* pRow = grid.CreateRow(3);
        pRow->GetItem(1)->SetValue(COleVariant(kLong), FALSE);
        grid.AddRow(pRow, FALSE);
    }
    AddRows(1);
    Paint();
    const CPoint ptFirst = grid.GetRow(0)->GetItem(1)->GetRect().CenterPoint();
    const CPoint ptSecond = grid.GetRow(1)->GetItem(1)->GetRect().CenterPoint();
    // The casts give both list entries one type, which the loop needs to deduce the list.
    for (const UINT message : {(UINT)WM_LBUTTONDOWN, (UINT)WM_KEYDOWN}) {
        SCOPED_TRACE(message);
        grid.UpdateInplaceTip(ptFirst);
        ASSERT_TRUE(grid.GetInplaceToolTip().IsWindowVisible());
        MSG msg = {grid.GetSafeHwnd(), message, 0, MAKELPARAM(ptFirst.x, ptFirst.y)};
        grid.PreTranslateMessage(&msg);
        EXPECT_FALSE(grid.GetInplaceToolTip().IsWindowVisible());
        EXPECT_NE(grid.GetSafeHwnd(), ::GetCapture());
        // One pixel to the right is still the same cell, so the hidden tip must not come back.
        grid.UpdateInplaceTip(ptFirst + CPoint(1, 0));
        EXPECT_FALSE(grid.GetInplaceToolTip().IsWindowVisible());
        grid.UpdateInplaceTip(ptSecond);
        EXPECT_TRUE(grid.GetInplaceToolTip().IsWindowVisible());
        // Leaving the grid also forgets the hidden cell, so the second message can start with a
        // tip on ptFirst again.
        grid.UpdateInplaceTip(CPoint(-10, -10));
        ASSERT_FALSE(grid.GetInplaceToolTip().IsWindowVisible());
    }
}

// A cut cell's tip stands over its text, after the image or check box: the
// tip's rectangle starts where the text does.
TEST_F(GridTips, ACutCellsTipStartsAfterItsImageOrBox)
{
    const wchar_t* const kLong = L"a text much too long to fit into eighty pixels";
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 1, 0));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(16, 16, 1, 32, nullptr));
    // The first image gets index 0, the one the image case passes to SetImage.
    ASSERT_EQ(0, images.Add(&bitmap, (CBitmap*)nullptr));
    grid.SetImageList(&images);
    // Each case builds a fresh cell through a plain function pointer; the lambdas capture nothing
    // and so convert to it. A negative nOffset stands for the grid's base height, the width taken
    // by the check box.
    struct Case {
        const char* name;
        CZaraGridItem* (*make)(const wchar_t* text);
        int nOffset;  // from the cell's left to the tip's
    } const cases[] = {
        {"plain text", [](const wchar_t* text) -> CZaraGridItem* { return new CZaraGridItem(COleVariant(text)); }, 0},
        {"an image",
         [](const wchar_t* text) -> CZaraGridItem* {
             CZaraGridItem* pItem = new CZaraGridItem(COleVariant(text));
             pItem->SetImage(0, FALSE);
             return pItem;
         },
         16 + DpiScaleValue(2)},
        {"a check box with a label",
         [](const wchar_t* text) -> CZaraGridItem* { return new CZaraGridCheckItem(FALSE, FALSE, text); }, -1},
    };
    AddRows(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraGridItem* pItem = c.make(kLong);
        ASSERT_TRUE(grid.GetRow(1)->ReplaceItem(1, pItem, FALSE, TRUE));
        // The new cell has to be placed by a layout pass and then drawn before its rectangle and
        // its cut state can be relied on.
        grid.AdjustLayout();
        Paint();
        ASSERT_TRUE(pItem->IsTextTruncated());
        grid.UpdateInplaceTip(pItem->GetRect().CenterPoint());
        ASSERT_TRUE(grid.GetInplaceToolTip().IsWindowVisible());
        // CString compares the characters here, not the pointers.
        EXPECT_EQ(kLong, grid.GetInplaceToolTip().GetText());
        CRect rectTip = grid.GetInplaceToolTip().GetLastRect();
        // The tip's rectangle is in screen coordinates and the cell's in client coordinates.
        grid.ScreenToClient(rectTip);
        const int nOffset = c.nOffset >= 0 ? c.nOffset : grid.GetBaseHeight();
        // For the image case the offset is 16 for the image plus the scaled gap of 2. Where 2
        // stays 2, a cell starting at x = 100 has its tip start at 118.
        EXPECT_EQ(pItem->GetRect().left + nOffset, rectTip.left);
        EXPECT_EQ(pItem->GetRect().right, rectTip.right);
        grid.UpdateInplaceTip(CPoint(-10, -10));
    }
    // The grid was given a pointer to a local list, so it is taken away before the list is
    // destroyed.
    grid.SetImageList(nullptr);
}

// A tip already shown stays while a cell is edited, and none shows over the
// column chooser standing on the grid.
TEST_F(GridTips, AnEditLeavesTheTipAsItIsAndTheChooserHasNone)
{
    CZaraGridRow* pRow = grid.CreateRow(3);
    pRow->GetItem(1)->SetValue(COleVariant(L"a text much too long to fit into eighty pixels"), FALSE);
    grid.AddRow(pRow, FALSE);
    AddRows(2);
    Paint();
    const CPoint ptCut = pRow->GetItem(1)->GetRect().CenterPoint();
    grid.UpdateInplaceTip(ptCut);
    ASSERT_TRUE(grid.GetInplaceToolTip().IsWindowVisible());
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1)));
    ASSERT_TRUE(grid.EditItem(grid.GetRow(1)));
    // The mouse is now over the edited cell itself, in row 1, while the visible tip belongs to row
    // 0.
    grid.UpdateInplaceTip(grid.GetRow(1)->GetItem(1)->GetRect().CenterPoint());
    EXPECT_TRUE(grid.GetInplaceToolTip().IsWindowVisible());
    EXPECT_TRUE(grid.EndEditItem(FALSE));
    grid.UpdateInplaceTip(CPoint(-10, -10));
    ASSERT_FALSE(grid.GetInplaceToolTip().IsWindowVisible());

    grid.ShowColumnsChooser(TRUE);
    CWnd* pChooser = grid.GetColumnChooser();
    ASSERT_NE(nullptr, pChooser);
    CPoint ptScreen = ptCut;
    grid.ClientToScreen(&ptScreen);
    CRect rectChooser;
    pChooser->GetWindowRect(rectChooser);
    // Keeps the chooser's size and puts its corner 5 pixels up and left of the cut cell's centre,
    // so the point tested next lies on the chooser.
    pChooser->SetWindowPos(nullptr, ptScreen.x - 5, ptScreen.y - 5, rectChooser.Width(), rectChooser.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    grid.UpdateInplaceTip(ptCut);
    EXPECT_FALSE(grid.GetInplaceToolTip().IsWindowVisible());
    grid.ShowColumnsChooser(FALSE);
}

TEST_F(GridTips, ACutGroupNameShowsInPlaceOverTheName)
{
    // Two different values in column 0 give two groups once the grid is grouped by it: one name
    // that is cut and one that fits.
    for (const wchar_t* name : {L"a group value far too long to be shown whole in this grid", L"short"}) {
        CZaraGridRow* pRow = grid.CreateRow(3);
        pRow->GetItem(0)->SetValue(COleVariant(name), FALSE);
        grid.AddRow(pRow, FALSE);
    }
    // Narrowed to 160 pixels so that the long name has no room.
    grid.MoveWindow(0, 0, 160, 300);
    grid.InsertGroupColumn(0, 0);
    grid.AdjustLayout();
    Paint();
    CZaraGridRow* pLong = nullptr;
    CZaraGridRow* pShort = nullptr;
    // Group rows are picked out of the list by IsAutoGroup, and the two are told apart by
    // searching the name for the short value, not by their order.
    for (int i = 0; i < grid.GetRowCount(TRUE); i++) {
        CZaraGridRow* pRow = grid.GetRow(i);
        if (pRow != nullptr && pRow->IsAutoGroup())
            (pRow->GetName().Find(L"short") >= 0 ? pShort : pLong) = pRow;
    }
    ASSERT_NE(nullptr, pLong);
    ASSERT_NE(nullptr, pShort);
    EXPECT_TRUE(pLong->IsNameTruncated());
    // A row offers its name as a tip just when the name was cut; otherwise the text is empty.
    EXPECT_EQ(pLong->GetName(), pLong->GetNameTooltip());
    EXPECT_EQ(L"", pShort->GetNameTooltip());

    const CRect rectName = pLong->GetNameRect();
    ASSERT_FALSE(rectName.IsRectEmpty());
    EXPECT_EQ(pLong->GetRect().right, rectName.right);
    grid.UpdateInplaceTip(rectName.CenterPoint());
    EXPECT_TRUE(grid.GetInplaceToolTip().IsWindowVisible());
    EXPECT_EQ(pLong->GetName(), grid.GetInplaceToolTip().GetText());
    grid.UpdateInplaceTip(pShort->GetNameRect().CenterPoint());
    EXPECT_FALSE(grid.GetInplaceToolTip().IsWindowVisible());
}

// Cells of column 1 have an info tip with a description.
class InfoTipGrid : public CZaraGridCtrl {
public:
    void OnGetItemTooltip(const CZaraGridCellID& id, CString& strText, CString& strDescription) override
    {
        // For other columns both strings stay as they came in, which the grid takes as no tip.
        if (id.m_nColumn != 1)
            return;
        strText.Format(L"row %d", id.m_nRow);
        strDescription = L"more about it";
    }
};

// A tooltip manager that records the descriptions it is given.
class RecordingTipManager : public TooltipFactory::Manager {
public:
    // Makes no control and says so; this manager exists to listen, not to supply tooltips.
    BOOL CreateToolTipObject(CToolTipCtrl*&, int) override { return FALSE; }
    BOOL IsBalloon(int) override { return FALSE; }
    void SetDescription(CToolTipCtrl*, const CString& strDescription) override { descriptions.push_back(strDescription); }
    CList<HWND, HWND>& GetOwners() override { return owners; }

    std::vector<CString> descriptions;
    // GetOwners hands out a reference, so the list has to live as long as the manager.
    CList<HWND, HWND> owners;
};

class GridInfoTips : public GridOwnerFixtureOf<InfoTipGrid> {
protected:
    void SetUp() override
    {
        // Same exchange and same order as in GridTips, repeated because this fixture rests on
        // another grid class.
        m_old = zara_grid_input::SetSource(zara_grid_input::Source{nullptr, CursorAt, nullptr, nullptr});
        GridOwnerFixtureOf<InfoTipGrid>::SetUp();
    }
    void TearDown() override
    {
        GridOwnerFixtureOf<InfoTipGrid>::TearDown();
        zara_grid_input::SetSource(m_old);
    }
    CString RowsTip(CPoint pt)
    {
        grid.ClientToScreen(&pt);
        g_cursor = pt;
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = grid.GetToolTip()->GetSafeHwnd();
        // Tool 2 covers the rows; the cell is found from the cursor set above, as for the header.
        info.hdr.idFrom = 2;
        info.hdr.code = TTN_NEEDTEXTW;
        grid.SendMessage(WM_NOTIFY, 2, (LPARAM)&info);
        return info.lpszText != nullptr ? CString(info.lpszText) : CString();
    }

    zara_grid_input::Source m_old = {};
};

TEST_F(GridInfoTips, ACellsInfoTipGivesItsTextAndItsDescriptionOnlyWhileInfoTipsAreOn)
{
    AddRows(3);
    const CPoint pt = grid.GetRow(2)->GetItem(1)->GetRect().CenterPoint();
    ASSERT_NE(nullptr, grid.GetToolTip());
    EXPECT_TRUE(RowsTip(pt).IsEmpty());  // info tips off

    RecordingTipManager manager;
    TooltipFactory::Manager* pOld = TooltipFactory::GetManager();
    TooltipFactory::SetManager(&manager);
    grid.EnableInfoTips(TRUE);
    EXPECT_STREQ(L"row 2", RowsTip(pt).GetString());
    // One request that found a text passes on exactly one description.
    ASSERT_EQ(1u, manager.descriptions.size());
    EXPECT_STREQ(L"more about it", manager.descriptions[0].GetString());
    // A cell without a tip gives none.
    EXPECT_TRUE(RowsTip(grid.GetRow(2)->GetItem(0)->GetRect().CenterPoint()).IsEmpty());
    // The manager is a local, so the earlier one must be back before it goes out of scope.
    TooltipFactory::SetManager(pOld);
}

// A cancel, a scroll or a layout pass forgets the tip, so that the same
// cell shows it again when the mouse comes back (a press or a key only
// hides it: APressHidesTheTipUntilTheMouseReachesAnotherCell).
TEST_F(GridTips, AfterACancelOrAScrollTheSameCutCellShowsItsTipAgain)
{
    CZaraGridRow* pRow = grid.CreateRow(3);
    pRow->GetItem(1)->SetValue(COleVariant(L"a text much too long to fit into eighty pixels"), FALSE);
    grid.AddRow(pRow, FALSE);
    // Enough rows to give the scroll case somewhere to go.
    AddRows(40);
    Paint();
    const CPoint ptCut = pRow->GetItem(1)->GetRect().CenterPoint();
    // wParamBack undoes a scroll: one line down, then one line up. The other two messages move
    // nothing and are sent once.
    struct Disturbance {
        const char* pszName;
        UINT message;
        WPARAM wParamThere;
        WPARAM wParamBack;
    };
    const Disturbance cases[] = {
        {"cancel", WM_CANCELMODE, 0, 0},
        {"scroll", WM_VSCROLL, SB_LINEDOWN, SB_LINEUP},
        {"layout", ZARA_GRID_ADJUST_LAYOUT, 0, 0},
    };
    for (const Disturbance& c : cases) {
        grid.UpdateInplaceTip(ptCut);
        ASSERT_TRUE(grid.GetInplaceToolTip().IsWindowVisible()) << c.pszName;
        grid.SendMessage(c.message, c.wParamThere);
        if (c.message == WM_VSCROLL)
            grid.SendMessage(c.message, c.wParamBack);
        EXPECT_FALSE(grid.GetInplaceToolTip().IsWindowVisible()) << c.pszName;
        // If the cell had not returned to its old place, ptCut would point at something else and
        // the next check would prove nothing.
        ASSERT_EQ(ptCut, pRow->GetItem(1)->GetRect().CenterPoint()) << c.pszName;
        grid.UpdateInplaceTip(ptCut);
        EXPECT_TRUE(grid.GetInplaceToolTip().IsWindowVisible()) << c.pszName;
        grid.UpdateInplaceTip(CPoint(-10, -10));
    }
    // Rows moved in place lose their tip the same way.
    grid.UpdateInplaceTip(ptCut);
    grid.RepositionRows(0, 0);
    EXPECT_FALSE(grid.GetInplaceToolTip().IsWindowVisible());
    grid.UpdateInplaceTip(ptCut);
    EXPECT_TRUE(grid.GetInplaceToolTip().IsWindowVisible());
}

// Only the edited cell is left alone: another cut cell shows its tip and
// takes the capture for it; a move off the tip gives the capture back, the
// editor open or not.
TEST_F(GridTips, WhileACellIsEditedAnotherCutCellShowsItsTip)
{
    // These rows come first, so the cut cell is in row 2 while row 0 is edited and row 1 serves as
    // the place off the tip.
    AddRows(2);
    CZaraGridRow* pRow = grid.CreateRow(3);
    pRow->GetItem(1)->SetValue(COleVariant(L"a text much too long to fit into eighty pixels"), FALSE);
    grid.AddRow(pRow, FALSE);
    grid.AdjustLayout();
    Paint();
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(0, 1)));
    ASSERT_TRUE(grid.EditItem(grid.GetRow(0)));
    // The open editor already has the mouse captured for the grid, before any tip is shown.
    ASSERT_EQ(grid.GetSafeHwnd(), ::GetCapture());
    grid.UpdateInplaceTip(pRow->GetItem(1)->GetRect().CenterPoint());
    EXPECT_TRUE(grid.GetInplaceToolTip().IsWindowVisible());
    EXPECT_EQ(grid.GetSafeHwnd(), ::GetCapture());
    grid.UpdateInplaceTip(grid.GetRow(1)->GetItem(1)->GetRect().CenterPoint());
    EXPECT_FALSE(grid.GetInplaceToolTip().IsWindowVisible());
    // Leaving the tip releases the capture outright, and it is not handed back to the editor,
    // which nevertheless stays open as the next line checks.
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(grid.GetRow(0)->IsInPlaceEditing());
    EXPECT_TRUE(grid.EndEditItem(FALSE));
}

TEST_F(GridTips, NoInPlaceTipWhileACellIsEdited)
{
    CZaraGridRow* pRow = grid.CreateRow(3);
    pRow->GetItem(1)->SetValue(COleVariant(L"a text much too long to fit into eighty pixels"), FALSE);
    grid.AddRow(pRow, FALSE);
    AddRows(2);
    Paint();
    const CPoint ptCut = pRow->GetItem(1)->GetRect().CenterPoint();
    // Unlike the test before, the cut cell is here the edited one, so it must show no tip until
    // the edit ends.
    ASSERT_TRUE(grid.SetCurSel(CZaraGridCellID(0, 1)));
    ASSERT_TRUE(grid.EditItem(grid.GetRow(0)));
    grid.UpdateInplaceTip(ptCut);
    EXPECT_FALSE(grid.GetInplaceToolTip().IsWindowVisible());
    EXPECT_EQ(nullptr, ::GetCapture());  // the editor holds none of its own
    EXPECT_TRUE(grid.EndEditItem(FALSE));
    grid.UpdateInplaceTip(ptCut);
    EXPECT_TRUE(grid.GetInplaceToolTip().IsWindowVisible());
}

}  // namespace
