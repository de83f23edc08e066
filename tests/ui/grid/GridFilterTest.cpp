// Filtering: the filter bar's edits, the column filter object with its row
// test, the grid's note when nothing matches.
#include "GridTestOwner.h"

#include "../core/DibCanvas.h"

#include "CZaraButton.h"
#include "CZaraGridFilter.h"
#include "CZaraGridFilterEdit.h"
#include "CZaraVisualManager.h"

#include <vector>

namespace {

class GridFilter : public GridOwnerFixture {
protected:
    // Column 0 holds the names, column 1 a number.
    void AddNames(std::initializer_list<const wchar_t*> names)
    {
        int i = 0;
        for (const wchar_t* name : names) {
            CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
            pRow->GetItem(0)->SetValue(COleVariant(name), FALSE);
            pRow->GetItem(1)->SetValue(COleVariant((long)i++), FALSE);
            grid.AddRow(pRow, FALSE);
        }
        grid.AdjustLayout();
    }
    // The names of the rows shown, top to bottom.
    std::vector<CString> Shown()
    {
        std::vector<CString> names;
        for (int i = 0; i < grid.GetRowCount(); i++) {
            CZaraGridRow* pRow = grid.GetRow(i);
            if (pRow != nullptr && grid.IsRowShown(pRow))
                names.push_back(pRow->GetItem(0)->GetDisplayText());
        }
        return names;
    }
    CZaraGridFilterEdit* Edit(int nColumn)
    {
        return dynamic_cast<CZaraGridFilterEdit*>(grid.GetColumnsInfo().GetFilterEdit(nColumn));
    }
};

// The owner window is never shown: its children's own visible style counts.
bool Shows(CWnd* pWnd) { return (pWnd->GetStyle() & WS_VISIBLE) != 0; }

std::vector<CString> Names(std::initializer_list<const wchar_t*> names)
{
    return std::vector<CString>(names.begin(), names.end());
}

TEST_F(GridFilter, BarTextHidesRowsWithoutItInAnyCaseAndClearingRestoresThem)
{
    AddNames({L"Abbey", L"Mill", L"Cabin", L"Dock"});
    grid.EnableRowHeader(TRUE, 30);  // the clear button's place
    grid.EnableFilterBar(TRUE, L"Filter");
    ASSERT_NE(nullptr, Edit(0));
    EXPECT_FALSE(grid.GetFilterBarRect().IsRectEmpty());
    EXPECT_EQ(grid.GetFilterBarRect().bottom, grid.GetRowsRect().top);
    EXPECT_TRUE(grid.GetFilterClearButton() == nullptr || !Shows(grid.GetFilterClearButton()));

    Edit(0)->SetWindowText(L"Ab");  // the edit's change notification filters
    EXPECT_EQ(L"ab", grid.GetFilterBarText(0));
    EXPECT_EQ(Names({L"Abbey", L"Cabin"}), Shown());
    EXPECT_FALSE(grid.IsAllFilteredOut());
    ASSERT_NE(nullptr, grid.GetFilterClearButton());
    EXPECT_TRUE(Shows(grid.GetFilterClearButton()));

    // The same text again changes nothing: the selection made since stays.
    grid.SetCurSel(CZaraGridCellID(0, 0));
    grid.SetFilterBarText(0, L"AB");
    EXPECT_EQ(0, grid.GetCurSel().m_nRow);

    Edit(0)->SetWindowText(L"");
    EXPECT_EQ(L"", grid.GetFilterBarText(0));
    EXPECT_EQ(Names({L"Abbey", L"Mill", L"Cabin", L"Dock"}), Shown());
    EXPECT_FALSE(Shows(grid.GetFilterClearButton()));

    // Case-sensitive filtering compares the texts as typed.
    grid.SetFilterCaseInsensitive(FALSE);
    grid.SetFilterBarText(0, L"ab");
    EXPECT_EQ(Names({L"Cabin"}), Shown());
}

TEST_F(GridFilter, EscEmptiesOneEditThenTheWholeBar)
{
    AddNames({L"red one", L"red two", L"blue one"});
    grid.EnableFilterBar();
    Edit(0)->SetWindowText(L"red");
    grid.SetFilterBarText(1, L"1");
    EXPECT_EQ(Names({L"red two"}), Shown());

    Edit(0)->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(L"", grid.GetFilterBarText(0));
    EXPECT_EQ(L"1", grid.GetFilterBarText(1));
    EXPECT_EQ(Names({L"red two"}), Shown());

    Edit(1)->SetWindowText(L"1");
    Edit(0)->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);  // empty already: the whole bar
    EXPECT_EQ(L"", grid.GetFilterBarText(1));
    EXPECT_EQ(Names({L"red one", L"red two", L"blue one"}), Shown());
}

TEST_F(GridFilter, NothingMatchesShowsTheNoteInTheLooksColour)
{
    AddNames({L"alpha", L"beta"});
    grid.EnableFilterBar();
    grid.SetFilteredOutText(L"Nothing matches");
    const COLORREF clrNote = CZaraVisualManager::GetInstance()->GetGridHorzLineColor(&grid);
    const CRect rows = grid.GetRowsRect();
    const auto noteInk = [&] {
        DibCanvas canvas(400, 300);
        grid.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
        int n = 0;
        for (int y = rows.top; y < rows.top + 40; y++)
            for (int x = rows.left; x < rows.right; x++)
                n += canvas.Pixel(x, y) == clrNote;
        return n;
    };
    const int nBefore = noteInk();

    grid.SetFilterBarText(0, L"zzz");
    EXPECT_TRUE(grid.IsAllFilteredOut());
    EXPECT_TRUE(Shown().empty());
    EXPECT_GT(noteInk(), nBefore + 20);

    grid.ClearFilterBar();
    EXPECT_FALSE(grid.IsAllFilteredOut());
    EXPECT_EQ(Names({L"alpha", L"beta"}), Shown());
}

TEST_F(GridFilter, ColumnValuesSortOrdinallyWithoutRepeats)
{
    AddNames({L"b", L"a", L"b", L"A"});
    CStringList lst;
    ASSERT_EQ(3, grid.GetColumnValueList(0, lst, TRUE, FALSE));
    std::vector<CString> got;
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
        got.push_back(lst.GetNext(pos));
    EXPECT_EQ(Names({L"A", L"a", L"b"}), got);
    ASSERT_EQ(3, grid.GetColumnValueList(0, lst, FALSE, FALSE));
    EXPECT_EQ(L"b", lst.GetHead());
}

TEST_F(GridFilter, ColumnFilterListsTheValuesShown)
{
    AddNames({L"oak", L"elm", L"ash", L"elm"});
    CZaraGridFilter* pFilter = grid.GetOwnedFilter();
    ASSERT_NE(nullptr, pFilter);
    DARO_FILTER_COLUMN_INFO* pInfo = pFilter->GetColumnInfo(0);
    EXPECT_EQ(0, pInfo->nColumn);
    EXPECT_TRUE(pInfo->bAll);
    EXPECT_EQ(pInfo, pFilter->GetColumnInfo(0));

    pInfo->bAll = FALSE;
    pInfo->lstValues.AddTail(L"elm");
    pInfo->lstValues.AddTail(L"Oak");  // exact match only
    grid.SendMessage(WM_COMMAND, 102);  // the filter popup's command
    EXPECT_EQ(Names({L"elm", L"elm"}), Shown());

    // One-column mode: asking for another column drops the first record.
    pFilter->SetOneColumn(TRUE);
    pFilter->GetColumnInfo(1);
    EXPECT_EQ(nullptr, pFilter->LookupColumnInfo(0));
    grid.AdjustLayout();
    EXPECT_EQ(Names({L"oak", L"elm", L"ash", L"elm"}), Shown());
}

TEST_F(GridFilter, GroupRowHiddenExactlyWhenEverySubRowIs)
{
    CZaraGridRow* pGroup = grid.CreateRow(grid.GetColumnCount());
    pGroup->GetItem(0)->SetValue(COleVariant(L"Trees"), FALSE);
    pGroup->AllowSubItems(TRUE);
    grid.AddRow(pGroup, FALSE);
    for (const wchar_t* name : {L"oak", L"elm"}) {
        CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
        pRow->GetItem(0)->SetValue(COleVariant(name), FALSE);
        pGroup->AddSubItem(pRow, FALSE);
    }
    grid.AdjustLayout();
    grid.EnableFilterBar();
    grid.SetFilterBarText(0, L"el");
    EXPECT_TRUE(grid.IsRowShown(pGroup));
    EXPECT_TRUE(pGroup->HasUnfilteredSubItems());
    grid.SetFilterBarText(0, L"pine");
    EXPECT_FALSE(grid.IsRowShown(pGroup));
    EXPECT_FALSE(pGroup->HasUnfilteredSubItems());
}

}  // namespace
