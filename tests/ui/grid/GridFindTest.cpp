// Find: one search step from the current cell, by rows or by columns, with
// the dialog's case and whole-word options, wrapping past the last cell.
#include "GridTestOwner.h"

#include "CZaraGridFindDlg.h"

namespace {

class GridFind : public GridOwnerFixture {
protected:
    void SetUp() override
    {
        GridOwnerFixture::SetUp();
        const wchar_t* texts[3][3] = {{L"apple", L"x ab", L"pear"},
                                      {L"xab", L"(ab)", L"abc"},
                                      {L"ab", L"AB", L"xaby"}};
        for (auto& row : texts) {
            CZaraGridRow* pRow = grid.CreateRow(3);
            for (int c = 0; c < 3; c++)
                pRow->GetItem(c)->SetValue(COleVariant(row[c]), FALSE);
            grid.AddRow(pRow, FALSE);
        }
        grid.AdjustLayout();
    }
    // Searches from (nRow, nColumn); the cell found, (-1, -1) for none.
    CZaraGridCellID Find(int nRow, int nColumn, LPCTSTR lpszText, DWORD dwFlags,
                         DWORD dwMode = CZaraGridCtrl::FindInText)
    {
        grid.SetCurSel(CZaraGridCellID(nRow, nColumn), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE);
        if (!grid.FindText(lpszText, dwFlags, dwMode))
            return CZaraGridCellID();
        return grid.GetCurSel();
    }
};

const DWORD kDownCase = FR_DOWN | FR_MATCHCASE;

TEST_F(GridFind, NextAndPreviousWalkTheCellsAndWrapAtTheEnds)
{
    struct Case {
        int nRow, nColumn;
        LPCTSTR lpszText;
        DWORD dwFlags, dwMode;
        CZaraGridCellID idFound;
    };
    const DWORD byRows = CZaraGridCtrl::FindInText;
    const DWORD byColumns = CZaraGridCtrl::FindInText | CZaraGridCtrl::FindByColumns;
    const Case cases[] = {
        {0, 0, L"pear", kDownCase, byRows, {0, 2}},
        {0, 0, L"ab", kDownCase, byRows, {0, 1}},        // the start cell itself is skipped
        {0, 1, L"ab", kDownCase, byRows, {1, 0}},
        {2, 2, L"apple", kDownCase, byRows, {0, 0}},     // past the last cell: the first
        {0, 0, L"xaby", FR_MATCHCASE, byRows, {2, 2}},   // up from the first: the last
        {2, 1, L"ab", FR_MATCHCASE, byRows, {2, 0}},
        {0, 0, L"ab", kDownCase, byColumns, {1, 0}},     // down the first column first
        {2, 0, L"ab", kDownCase, byColumns, {0, 1}},
        {0, 0, L"AB", kDownCase, byRows, {2, 1}},
        {0, 0, L"AB", FR_DOWN, byRows, {0, 1}},          // any case
        {0, 0, L"missing", kDownCase, byRows, {-1, -1}},
        {0, 0, L"ab", kDownCase, byRows | CZaraGridCtrl::FindWholeCell, {2, 0}},
    };
    for (const Case& c : cases) {
        const CZaraGridCellID id = Find(c.nRow, c.nColumn, c.lpszText, c.dwFlags, c.dwMode);
        EXPECT_EQ(c.idFound.m_nRow, id.m_nRow) << (LPCWSTR)c.lpszText << " from " << c.nRow << "," << c.nColumn;
        EXPECT_EQ(c.idFound.m_nColumn, id.m_nColumn) << (LPCWSTR)c.lpszText << " from " << c.nRow << ","
                                                     << c.nColumn;
    }
}

TEST_F(GridFind, WholeWordNeedsDelimitersOnBothSides)
{
    GridSearchParams params(L"ab");
    params.bWholeCell = FALSE;
    params.bWholeWord = TRUE;
    const struct {
        const wchar_t* text;
        BOOL bMatch;
    } cases[] = {{L"x ab", TRUE}, {L"(ab)", TRUE}, {L"ab", TRUE}, {L"abc", FALSE}, {L"xab", FALSE},
                 {L"xab ab!", TRUE}, {L"AB", FALSE}};
    CZaraGridRow* pRow = grid.GetRow(0);
    for (const auto& c : cases) {
        pRow->GetItem(0)->SetValue(COleVariant(c.text), FALSE);
        EXPECT_EQ(c.bMatch, grid.MatchItemText(pRow->GetItem(0), params)) << c.text;
    }
    params.bMatchCase = FALSE;
    EXPECT_TRUE(grid.MatchItemText(pRow->GetItem(0), params));  // "AB" in any case

    // Through the dialog's flags: "x ab" is the first whole word going down.
    EXPECT_EQ(1, Find(0, 0, L"ab", kDownCase | FR_WHOLEWORD).m_nColumn);
}

// An empty search text matches no cell, in any mode (whole word included,
// which would find the empty text at the same place again and again).
TEST_F(GridFind, AnEmptySearchTextMatchesNoCell)
{
    CZaraGridRow* pRow = grid.GetRow(0);
    pRow->GetItem(0)->SetValue(COleVariant(L"abc"), FALSE);
    const struct {
        BOOL bWholeWord, bWholeCell, bMatchCase;
    } cases[] = {{TRUE, FALSE, TRUE}, {TRUE, FALSE, FALSE}, {FALSE, FALSE, TRUE}, {FALSE, FALSE, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bWholeWord << c.bWholeCell << c.bMatchCase);
        GridSearchParams params(L"");
        params.bWholeWord = c.bWholeWord;
        params.bWholeCell = c.bWholeCell;
        params.bMatchCase = c.bMatchCase;
        EXPECT_FALSE(grid.MatchItemText(pRow->GetItem(0), params));
    }
}

TEST_F(GridFind, OwnerHearsOfEverySearchAndReplaceFindsNothing)
{
    Find(0, 0, L"pear", kDownCase);
    auto told = owner.Of(ZARA_GRID_FIND_RESULT);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(1021u, told[0].wParam);
    EXPECT_EQ(0, told[0].record.row);
    EXPECT_EQ(2, told[0].record.column);

    owner.received.clear();
    EXPECT_FALSE(grid.FindText(L"pear", kDownCase | FR_REPLACE, CZaraGridCtrl::FindInText));
    grid.OnFindResult(L"pear");
    told = owner.Of(ZARA_GRID_FIND_RESULT);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(-1, told[0].record.row);
    EXPECT_EQ(-1, told[0].record.column);
}

TEST_F(GridFind, HiddenColumnsAndFilteredRowsAreNeverFound)
{
    grid.EnableFilterBar();
    grid.SetFilterBarText(0, L"ab");  // hides the first row
    EXPECT_EQ(-1, Find(1, 0, L"pear", kDownCase).m_nRow);
    grid.ClearFilterBar();
    grid.GetColumnsInfo().SetColumnVisible(2, FALSE);
    grid.AdjustLayout();
    EXPECT_EQ(-1, Find(0, 0, L"pear", kDownCase).m_nRow);
}

TEST_F(GridFind, TheDialogOpensOnceAndItsRequestsSearch)
{
    ASSERT_TRUE(grid.OpenFindDialog());
    CZaraGridFindDlg* pDlg = grid.GetFindDialog();
    ASSERT_NE(nullptr, pDlg);
    EXPECT_TRUE(grid.OpenFindDialog());
    EXPECT_EQ(pDlg, grid.GetFindDialog());

    // A find-next request as the dialog sends it.
    pDlg->m_fr.Flags = FR_DOWN | FR_MATCHCASE | FR_FINDNEXT;
    wcscpy_s(pDlg->m_fr.lpstrFindWhat, pDlg->m_fr.wFindWhatLen, L"abc");
    grid.SetCurSel(CZaraGridCellID(0, 0), GRID_SEL_SINGLE | GRID_SEL_KEYBOARD, FALSE);
    grid.SendMessage(::RegisterWindowMessageW(FINDMSGSTRINGW), 0, (LPARAM)&pDlg->m_fr);
    EXPECT_EQ(1, grid.GetCurSel().m_nRow);
    EXPECT_EQ(2, grid.GetCurSel().m_nColumn);

    pDlg->DestroyWindow();  // the dialog deletes itself and lets go of the grid
    EXPECT_EQ(nullptr, grid.GetFindDialog());
}

// A grid view deletes its grid as soon as the window is gone, while the
// dialog closes later from the queue: it must not reach the grid then.
TEST_F(GridFind, TheDialogLetsGoOfAGridThatIsDestroyedBeforeIt)
{
    auto* pGrid = new CZaraGridCtrl;
    pGrid->InsertColumn(0, L"column", 80);
    ASSERT_TRUE(pGrid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &owner, 1022));
    ASSERT_TRUE(pGrid->OpenFindDialog());
    CZaraGridFindDlg* pDlg = pGrid->GetFindDialog();
    ASSERT_NE(nullptr, pDlg);
    const HWND hDlg = pDlg->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hDlg));

    pGrid->DestroyWindow();
    ASSERT_TRUE(::IsWindow(hDlg));  // closing is only posted
    EXPECT_EQ(nullptr, pDlg->m_pGrid);
    EXPECT_EQ(nullptr, pGrid->GetFindDialog());
    delete pGrid;
    Pump();
    EXPECT_FALSE(::IsWindow(hDlg));
}

}  // namespace
