// Filtering: the filter bar's edits, the column filter object with its row
// test, the grid's note when nothing matches, and the filter-bar colours the
// looks give a grid.
#include "GridTestOwner.h"
#include "MessagePump.h"

#include "../core/DibCanvas.h"

#include "CZaraButton.h"
#include "CZaraCheckListBox.h"
#include "CZaraGridCheckItem.h"
#include "CZaraGridDateTimeItem.h"
#include "CZaraGridFilter.h"
#include "CZaraGridFilterEdit.h"
#include "CZaraGridFilterPopupMenu.h"
#include "CZaraPopupMenu.h"
#include "CZaraVisualManager.h"
#include "CZaraVisualManagerVS2012.h"
#include "GridTestInput.h"
#include "ScopedRestore.h"
#include "ZaraGridResource.h"
#include "ZaraLookGanttBreadcrumb.h"
#include "ZaraToolbarFrameTable.h"

#include <algorithm>
#include <functional>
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
    EXPECT_FALSE(grid.GetFilterBarArea().IsRectEmpty());
    EXPECT_EQ(grid.GetFilterBarArea().bottom, grid.GetRowsRect().top);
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

// The grid gives the focus back to the filter edit the user was typing in
// when it gets it again (a window switch, a dialog closed), unless a click
// in the grid took the focus from the edit.
TEST_F(GridFilter, RegainedFocusGoesBackToTheFilterEditUnlessTheGridWasClicked)
{
    grid_test_input::ScopedInput input;
    AddNames({L"red one", L"red two", L"blue one"});
    grid.EnableFilterBar();
    struct Case {
        const char* name;
        bool bClickCell;
        int nFocusColumn;  // the filter column remembered, -1 for none
        bool bEditFocused; // the edit, else the grid, has the focus back
    } const cases[] = {
        {"typing, then away", false, 1, true},
        {"a click on a cell, then away", true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Edit(1)->SetFocus();
        ASSERT_EQ(Edit(1)->GetSafeHwnd(), ::GetFocus());
        if (c.bClickCell) {
            const CPoint pt = grid.GetRow(1)->GetItem(0)->GetRect().CenterPoint();
            grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
            grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
            ASSERT_EQ(grid.GetSafeHwnd(), ::GetFocus());
        }
        EXPECT_EQ(c.nFocusColumn, grid.GetFilterBarFocusColumn());
        owner.SetFocus();
        grid.SetFocus();
        EXPECT_EQ((c.bEditFocused ? (CWnd&)*Edit(1) : (CWnd&)grid).GetSafeHwnd(), ::GetFocus());
    }
}

// A new column width and a sideways scroll move the filter edits with the
// header cells at once.
TEST_F(GridFilter, EditsFollowANewColumnWidthAndASidewaysScrollAtOnce)
{
    AddNames({L"red one", L"blue one"});
    grid.InsertColumn(3, L"wide", 400);
    grid.EnableFilterBar();
    struct Case {
        const char* name;
        void (*change)(CZaraGridCtrl&);
    } const cases[] = {
        {"a new width", [](CZaraGridCtrl& g) { ASSERT_TRUE(g.SetColumnWidth(0, 150)); }},
        {"a sideways scroll", [](CZaraGridCtrl& g) { g.SetHorzScrollPos(60); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(grid);
        for (int nColumn = 1; nColumn < 3; nColumn++) {
            SCOPED_TRACE(nColumn);
            CRect rectCell;
            ASSERT_TRUE(grid.GetColumnsInfo().GetColumnRect(nColumn, rectCell));
            CRect rectEdit;
            Edit(nColumn)->GetWindowRect(rectEdit);
            grid.ScreenToClient(rectEdit);
            EXPECT_EQ(std::max((int)rectCell.left, (int)grid.GetFilterBarArea().left), (int)rectEdit.left);
            EXPECT_EQ(rectCell.right - 1, rectEdit.right);
        }
    }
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

// Beyond ASCII the order is that of the UTF-16 units; unsorted, each text
// comes where its first row is.
TEST_F(GridFilter, ColumnValuesOrderByUtf16UnitsOrByTheirFirstRows)
{
    AddNames({L"\u00e9", L"b", L"\u20ac", L"B", L"b", L"\uff21", L"a", L"\u20ac", L"\u00e9"});
    struct Case {
        BOOL bSorted;
        std::vector<CString> expected;
    };
    const Case cases[] = {
        {TRUE, Names({L"B", L"a", L"b", L"\u00e9", L"\u20ac", L"\uff21"})},
        {FALSE, Names({L"\u00e9", L"b", L"\u20ac", L"B", L"\uff21", L"a"})},
    };
    for (const Case& c : cases) {
        CStringList lst;
        ASSERT_EQ(6, grid.GetColumnValueList(0, lst, c.bSorted, FALSE)) << c.bSorted;
        std::vector<CString> got;
        for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
            got.push_back(lst.GetNext(pos));
        EXPECT_EQ(c.expected, got) << c.bSorted;
    }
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
    // The rows shown stand one under the other from the top; the others
    // have no place.
    int y = grid.GetRowsRect().top;
    for (int i = 0; i < grid.GetRowCount(); i++) {
        const CZaraGridRow* pRow = grid.GetRow(i);
        SCOPED_TRACE(i);
        if (grid.IsRowShown(pRow)) {
            EXPECT_EQ(y, pRow->GetRect().top);
            y = pRow->GetRect().bottom;
        } else {
            EXPECT_TRUE(pRow->GetRect().IsRectEmpty());
        }
    }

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

// The names of the rows the last pass placed, top to bottom; each placed
// row starts where the one above it ends.
std::vector<CString> PlacedNames(CZaraGridCtrl& grid)
{
    std::vector<CString> names;
    const CZaraGridRow* pAbove = nullptr;
    for (int i = 0; i < grid.GetRowCount(); i++) {
        CZaraGridRow* pRow = grid.GetRow(i);
        if (pRow == nullptr || pRow->GetRect().IsRectEmpty())
            continue;
        if (pAbove != nullptr)
            EXPECT_EQ(pAbove->GetRect().bottom, pRow->GetRect().top) << i;
        pAbove = pRow;
        names.push_back(pRow->GetItem(0)->GetDisplayText());
    }
    return names;
}

// Under a filter a cell that takes another value shows or hides its row at
// the next pass, as a changed filter does: by the filter bar and by the
// column filter alike.
TEST_F(GridFilter, AChangedValueShowsOrHidesItsRowAtTheNextPass)
{
    AddNames({L"Abbey", L"Mill", L"Cabin", L"Dock"});
    const struct {
        const char* name;
        std::function<void()> apply;
    } cases[] = {
        {"filter bar", [this] { grid.SetFilterBarText(0, L"ab"); }},
        {"column filter",
         [this] {
             grid.EnableFilterBar(FALSE);
             DARO_FILTER_COLUMN_INFO* pInfo = grid.GetOwnedFilter()->GetColumnInfo(0);
             pInfo->bAll = FALSE;
             for (const wchar_t* name : {L"Abbey", L"Cabin", L"Slab"})
                 pInfo->lstValues.AddTail(name);
             grid.OnFilterChanged(0);
         }},
    };
    grid.EnableFilterBar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wchar_t* const names[] = {L"Abbey", L"Mill", L"Cabin", L"Dock"};
        for (int i = 0; i < 4; i++)
            grid.GetRow(i)->GetItem(0)->SetValue(COleVariant(names[i]), FALSE);
        c.apply();
        ASSERT_EQ(Names({L"Abbey", L"Cabin"}), PlacedNames(grid));

        grid.GetRow(2)->GetItem(0)->SetValue(COleVariant(L"Cave"), FALSE);
        grid.GetRow(1)->GetItem(0)->SetValue(COleVariant(L"Slab"), FALSE);
        grid.AdjustLayout();
        EXPECT_EQ(Names({L"Abbey", L"Slab"}), PlacedNames(grid));
    }
}

// A group row under the filter bar goes at the next pass when the value of
// its last matching sub-row changes, and comes back with it.
TEST_F(GridFilter, AGroupRowFollowsTheChangedValuesOfItsSubRows)
{
    CZaraGridRow* pGroup = grid.CreateRow(grid.GetColumnCount());
    pGroup->GetItem(0)->SetValue(COleVariant(L"Trees"), FALSE);
    pGroup->AllowSubItems(TRUE);
    grid.AddRow(pGroup, FALSE);
    std::vector<CZaraGridRow*> subs;
    for (const wchar_t* name : {L"oak", L"elm"}) {
        subs.push_back(grid.CreateRow(grid.GetColumnCount()));
        subs.back()->GetItem(0)->SetValue(COleVariant(name), FALSE);
        pGroup->AddSubItem(subs.back(), FALSE);
    }
    grid.AdjustLayout();
    grid.EnableFilterBar();
    grid.SetFilterBarText(0, L"el");
    ASSERT_EQ(Names({L"Trees", L"elm"}), PlacedNames(grid));

    subs[1]->GetItem(0)->SetValue(COleVariant(L"ash"), FALSE);
    grid.AdjustLayout();
    EXPECT_EQ(Names({}), PlacedNames(grid));
    subs[0]->GetItem(0)->SetValue(COleVariant(L"elder"), FALSE);
    grid.AdjustLayout();
    EXPECT_EQ(Names({L"Trees", L"elder"}), PlacedNames(grid));
}

// Grouped by a column, a row added into a group whose rows the bar hides all
// shows that group row again at the next pass.
TEST_F(GridFilter, ARowAddedIntoAHiddenGroupShowsTheGroupAgain)
{
    grid.InsertGroupColumn(0, 1);
    auto add = [&](const wchar_t* name, long nGroup) {
        CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
        pRow->GetItem(0)->SetValue(COleVariant(name), FALSE);
        pRow->GetItem(1)->SetValue(COleVariant(nGroup), FALSE);
        grid.AddRow(pRow, FALSE);
        return pRow;
    };
    CZaraGridRow* pOak = add(L"oak", 1);
    add(L"ash", 1);
    add(L"elder", 2);
    grid.AdjustLayout();
    grid.EnableFilterBar();
    grid.SetFilterBarText(0, L"el");
    CZaraGridRow* pGroupOne = pOak->GetParent();
    ASSERT_NE(nullptr, pGroupOne);
    ASSERT_TRUE(pGroupOne->GetRect().IsRectEmpty());

    CZaraGridRow* pElm = add(L"elm", 1);
    grid.AdjustLayout();
    ASSERT_EQ(pGroupOne, pElm->GetParent());
    EXPECT_FALSE(pGroupOne->GetRect().IsRectEmpty());
    EXPECT_FALSE(pElm->GetRect().IsRectEmpty());
    EXPECT_TRUE(pOak->GetRect().IsRectEmpty());
}

// Under the filter bar a group row comes with the first sub-row added to
// it that matches and goes with the last one removed, at the next pass.
TEST_F(GridFilter, AGroupRowFollowsTheSubRowsAddedToItAndRemoved)
{
    CZaraGridRow* pGroup = grid.CreateRow(grid.GetColumnCount());
    pGroup->GetItem(0)->SetValue(COleVariant(L"Trees"), FALSE);
    pGroup->AllowSubItems(TRUE);
    grid.AddRow(pGroup, FALSE);
    CZaraGridRow* pMill = grid.CreateRow(grid.GetColumnCount());
    pMill->GetItem(0)->SetValue(COleVariant(L"Mill"), FALSE);
    grid.AddRow(pMill, FALSE);
    grid.AdjustLayout();
    grid.EnableFilterBar();
    grid.SetFilterBarText(0, L"l");
    ASSERT_EQ(Names({L"Mill"}), PlacedNames(grid));

    const auto sub = [this](const wchar_t* pszName) {
        CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
        pRow->GetItem(0)->SetValue(COleVariant(pszName), FALSE);
        return pRow;
    };
    CZaraGridRow* pElm = nullptr;
    const struct {
        const char* name;
        std::function<void()> change;
        std::vector<CString> placed;
    } steps[] = {
        {"a matching sub-row added", [&] { pGroup->AddSubItem(pElm = sub(L"elm"), FALSE); },
         Names({L"Trees", L"elm", L"Mill"})},
        {"the last sub-row removed", [&] { grid.RemoveRow(pElm, FALSE); }, Names({L"Mill"})},
        {"a matching sub-row inserted first", [&] { pGroup->InsertSubItem(pElm = sub(L"elm"), nullptr, FALSE, TRUE); },
         Names({L"Trees", L"elm", L"Mill"})},
        {"a sub-row filtered out added", [&] { pGroup->AddSubItem(sub(L"oak"), FALSE); },
         Names({L"Trees", L"elm", L"Mill"})},
        {"the last matching sub-row removed", [&] { grid.RemoveRow(pElm, FALSE); }, Names({L"Mill"})},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        grid.AdjustLayout();
        EXPECT_EQ(step.placed, PlacedNames(grid));
    }
}

// A cell whose shown text changes with its label or its date and time
// flags shows or hides its row at the next pass under the filter bar.
TEST_F(GridFilter, ACellShowingAnotherTextShowsOrHidesItsRowAtTheNextPass)
{
    AddNames({L"Abbey", L"Mill"});
    grid.EnableFilterBar();
    const DATE date = 46000.5;
    const CString strTime = CZaraGridDateTimeItem(date, CZaraGridDateTimeItem::ShowTime).GetDisplayText();
    ASSERT_FALSE(strTime.IsEmpty());
    const struct {
        const char* name;
        std::function<CZaraGridItem*()> make;
        CString strFilter;
        std::function<void(CZaraGridItem*)> change;
    } cases[] = {
        {"check box label", [] { return new CZaraGridCheckItem(FALSE, FALSE, L"archive"); }, L"harb",
         [](CZaraGridItem* p) { static_cast<CZaraGridCheckItem*>(p)->SetLabel(L"harbour", FALSE); }},
        {"date and time flags",
         [date] { return new CZaraGridDateTimeItem(date, CZaraGridDateTimeItem::ShowDate); }, strTime,
         [](CZaraGridItem* p) {
             static_cast<CZaraGridDateTimeItem*>(p)->SetDateTimeFlags(CZaraGridDateTimeItem::ShowTime);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only row 1 has a text in column 2.
        CZaraGridItem* pItem = c.make();
        grid.GetRow(1)->ReplaceItem(2, pItem, FALSE, TRUE);
        grid.SetFilterBarText(2, c.strFilter);
        ASSERT_EQ(Names({}), PlacedNames(grid));

        c.change(pItem);
        grid.AdjustLayout();
        EXPECT_EQ(Names({L"Mill"}), PlacedNames(grid));
        grid.SetFilterBarText(2, L"");
    }
}

// Each entry of the bar is a column and a text; one lacking either
// filters nothing. The bar keeps one entry per column, lower-cased.
TEST_F(GridFilter, TheBarKeepsOneEntryPerColumnEmptyWithoutColumnOrText)
{
    struct Case {
        int nColumn;
        const wchar_t* pszText;
        bool bEmpty;
    } const cases[] = {{-1, L"", true}, {-1, L"ab", true}, {2, L"", true}, {2, L"ab", false}};
    for (const Case& c : cases) {
        DARO_GRID_FILTER_PARAM param;
        EXPECT_EQ(-1, param.nColumn);
        EXPECT_TRUE(param.IsEmpty());
        param.nColumn = c.nColumn;
        param.strText = c.pszText;
        EXPECT_EQ(c.bEmpty, param.IsEmpty() != FALSE) << c.nColumn << " " << CStringA(c.pszText).GetString();
    }

    AddNames({L"Abbey", L"Mill"});
    grid.EnableFilterBar();
    grid.SetFilterBarText(1, L"1");
    grid.SetFilterBarText(0, L"Ab");
    grid.SetFilterBarText(0, L"Abb");
    const auto& params = grid.GetFilterBarParams();
    ASSERT_EQ(2, (int)params.GetCount());
    EXPECT_EQ(1, params.GetHead().nColumn);
    EXPECT_EQ(L"1", params.GetHead().strText);
    EXPECT_EQ(0, params.GetTail().nColumn);
    EXPECT_EQ(L"abb", params.GetTail().strText);
}

// With the bar on, a group row goes with its sub-rows even before any
// text is typed: hidden when each of them is filtered out, the column
// filter included, or when it has none.
TEST_F(GridFilter, WithTheBarOnAGroupRowGoesWithItsSubRowsBeforeAnyTextIsTyped)
{
    const auto group = [this](const wchar_t* pszName, std::initializer_list<const wchar_t*> subs) {
        CZaraGridRow* pGroup = grid.CreateRow(grid.GetColumnCount());
        pGroup->GetItem(0)->SetValue(COleVariant(pszName), FALSE);
        pGroup->AllowSubItems(TRUE);
        grid.AddRow(pGroup, FALSE);
        for (const wchar_t* name : subs) {
            CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
            pRow->GetItem(0)->SetValue(COleVariant(name), FALSE);
            pGroup->AddSubItem(pRow, FALSE);
        }
        return pGroup;
    };
    CZaraGridRow* pOaks = group(L"Oaks", {L"oak", L"elm"});
    CZaraGridRow* pElms = group(L"Elms", {L"elm", L"elm"});
    CZaraGridRow* pNone = group(L"None", {});
    grid.AdjustLayout();
    DARO_FILTER_COLUMN_INFO* pInfo = grid.GetOwnedFilter()->GetColumnInfo(0);
    pInfo->bAll = FALSE;
    pInfo->lstValues.AddTail(L"oak");
    grid.AdjustLayout();
    // Without the bar the column filter leaves group rows alone.
    EXPECT_TRUE(grid.IsRowShown(pElms));
    EXPECT_TRUE(grid.IsRowShown(pNone));

    grid.EnableFilterBar();
    ASSERT_TRUE(grid.GetFilterBarParams().IsEmpty());
    EXPECT_TRUE(grid.IsRowShown(pOaks));
    EXPECT_FALSE(grid.IsRowShown(pElms));
    EXPECT_FALSE(grid.IsRowShown(pNone));
}

// Unsorted, the values come in the order the rows are shown.
TEST_F(GridFilter, UnsortedColumnValuesComeInTheOrderTheRowsAreShown)
{
    AddNames({L"oak", L"elm", L"ash", L"elm"});  // column 1: 0 to 3
    grid.SetSortColumn(1, FALSE);
    grid.AdjustLayout();
    ASSERT_EQ(L"elm", grid.GetRow(0)->GetItem(0)->GetDisplayText());
    ASSERT_EQ(L"oak", grid.GetRow(3)->GetItem(0)->GetDisplayText());
    CStringList lst;
    ASSERT_EQ(3, grid.GetColumnValueList(0, lst, FALSE, FALSE));
    std::vector<CString> got;
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
        got.push_back(lst.GetNext(pos));
    EXPECT_EQ(Names({L"elm", L"ash", L"oak"}), got);
}

TEST_F(GridFilter, ColumnValuesOfAGroupedGridAreThoseOfItsDataRows)
{
    AddNames({L"oak", L"elm", L"ash", L"fir"});
    grid.InsertGroupColumn(0, 1);  // one group row above each row
    grid.AdjustLayout();
    ASSERT_EQ(8, grid.GetRowCount(TRUE));
    CStringList lst;
    ASSERT_EQ(4, grid.GetColumnValueList(0, lst, TRUE, FALSE));
    std::vector<CString> got;
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
        got.push_back(lst.GetNext(pos));
    EXPECT_EQ(Names({L"ash", L"elm", L"fir", L"oak"}), got);
}

// The bar may be switched on before the window and the columns exist:
// they get their edits when they come, and in the zoomed font.
TEST_F(GridFilter, EditsComeWithTheWindowAndTheColumnsAndFollowTheZoom)
{
    const auto edits = [](CZaraGridCtrl& g) {
        int n = 0;
        for (int c = 0; c < g.GetColumnsInfo().GetColumnCount(); c++)
            if (CWnd* pEdit = g.GetColumnsInfo().GetFilterEdit(c); pEdit != nullptr && pEdit->GetSafeHwnd())
                n++;
        return n;
    };
    CZaraGridCtrl early;
    early.EnableFilterBar(TRUE, L"filter");
    early.InsertColumn(0, L"a", 80);
    early.InsertColumn(1, L"b", 80);
    ASSERT_TRUE(early.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1031));
    early.AdjustLayout();
    EXPECT_EQ(2, edits(early));
    EXPECT_NE(nullptr, early.GetFilterClearButton());

    CZaraGridCtrl bare;
    ASSERT_TRUE(bare.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1032));
    bare.EnableFilterBar();
    EXPECT_EQ(0, edits(bare));
    bare.InsertColumn(0, L"a", 80);
    bare.InsertColumn(1, L"b", 80);
    bare.EnableFilterBar();  // on again: the new columns' edits
    EXPECT_EQ(2, edits(bare));
    bare.InsertColumn(2, L"c", 80);
    bare.AdjustLayout();
    EXPECT_EQ(3, edits(bare));

    AddNames({L"oak"});
    grid.EnableFilterBar();
    grid.SetScaleRange(0.5, 3.0);
    grid.SetScale(2.0);
    const HFONT hZoomed = grid.GetZoomedFont();
    ASSERT_NE(nullptr, hZoomed);
    for (int c = 0; c < grid.GetColumnCount(); c++)
        EXPECT_EQ((LRESULT)hZoomed, Edit(c)->SendMessage(WM_GETFONT)) << c;
    early.DestroyWindow();
    bare.DestroyWindow();
}

// The filter popup of a column: opened by its header button, edited
// through its value list like a user would.
class GridFilterPopup : public GridFilter {
protected:
    void SetUp() override
    {
        m_nAnimation = CZaraPopupMenu::m_AnimationType;
        CZaraPopupMenu::m_AnimationType = 0;
        GridFilter::SetUp();
        owner.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        while (CZaraGridFilterPopupMenu* pPopup = OpenPopup())
            pPopup->SendMessage(WM_CLOSE);
        GridFilter::TearDown();
        CZaraPopupMenu::m_AnimationType = m_nAnimation;
    }
    CRect ButtonRect(int nColumn)
    {
        CRect rectItem;
        grid.GetColumnsInfo().GetColumnRect(nColumn, rectItem);
        return grid.GetColumnButtonRect(rectItem, nColumn);
    }
    // The filter popup open in this thread (without a frame no popup is
    // registered as the active one).
    static CZaraGridFilterPopupMenu* OpenPopup()
    {
        CZaraGridFilterPopupMenu* pFound = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), &FindPopup, (LPARAM)&pFound);
        return pFound;
    }
    static BOOL CALLBACK FindPopup(HWND hwnd, LPARAM lParam)
    {
        auto* p = dynamic_cast<CZaraGridFilterPopupMenu*>(CWnd::FromHandlePermanent(hwnd));
        if (p != nullptr && ::IsWindowVisible(hwnd))
            *reinterpret_cast<CZaraGridFilterPopupMenu**>(lParam) = p;
        return p == nullptr;
    }
    // A click on the column's button; the popup it opened.
    CZaraGridFilterPopupMenu* ClickButton(int nColumn)
    {
        const CPoint pt = ButtonRect(nColumn).CenterPoint();
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        return OpenPopup();
    }
    static std::vector<CString> Items(CZaraCheckListBox& list)
    {
        std::vector<CString> items;
        for (int i = 0; i < list.GetCount(); i++) {
            CString str;
            list.GetText(i, str);
            items.push_back(str);
        }
        return items;
    }
    static std::vector<int> Checks(CZaraCheckListBox& list)
    {
        std::vector<int> checks;
        for (int i = 0; i < list.GetCount(); i++)
            checks.push_back(list.GetCheck(i));
        return checks;
    }
    // A click on an item's check box.
    static void ClickCheck(CZaraCheckListBox& list, int nIndex)
    {
        CRect rect;
        list.GetItemRect(nIndex, rect);
        const CPoint pt(rect.left + rect.Height() / 2, rect.CenterPoint().y);
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    static void Press(CZaraGridFilterListDlg& dlg, UINT nId)
    {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)dlg.GetDlgItem(nId)->GetSafeHwnd());
        test_pump::Pump();
    }

    int m_nAnimation = 0;
};

// Dark pixels of the header painted into a bitmap, inside a rectangle.
int DarkPixels(CZaraGridCtrl& grid, CRect rect)
{
    DibCanvas canvas(400, 300);
    grid.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++) {
            const COLORREF clr = canvas.Pixel(x, y);
            n += GetRValue(clr) + GetGValue(clr) + GetBValue(clr) < 300;
        }
    return n;
}

TEST_F(GridFilterPopup, AFilterObjectGivesEveryColumnAButtonAtTheRightOfItsHeaderItem)
{
    AddNames({L"oak"});
    CRect rectItem;
    grid.GetColumnsInfo().GetColumnRect(1, rectItem);
    EXPECT_FALSE(grid.HasColumnButton(1));
    EXPECT_TRUE(ButtonRect(1).IsRectEmpty());
    CRect rectRight = rectItem;
    rectRight.left = rectRight.right - grid.GetRowHeight();
    rectRight.DeflateRect(3, 3);
    const int nBefore = DarkPixels(grid, rectRight);

    grid.GetOwnedFilter();
    EXPECT_TRUE(grid.HasColumnButton(1));
    const CRect rectButton = ButtonRect(1);
    EXPECT_EQ(rectItem.right, rectButton.right);
    EXPECT_EQ(grid.GetRowHeight(), rectButton.Width());
    EXPECT_EQ(rectItem.Height(), rectButton.Height());
    int nArea = -1;
    EXPECT_EQ(1, grid.HitTestColumn(rectButton.CenterPoint(), &nArea));
    EXPECT_EQ(2, nArea);
    // The drop arrow's glyph is drawn there.
    EXPECT_GE(DarkPixels(grid, rectRight), nBefore + 5);

    // The sort state picks the glyph with an arrow beside the drop arrow.
    ASSERT_EQ(6, grid.GetColumnButtonImages().GetCount());
    EXPECT_EQ(0, grid.GetColumnButtonImage(1, TRUE));
    grid.SetSortColumn(1, TRUE);
    EXPECT_EQ(1, grid.GetColumnButtonImage(1, TRUE));
    EXPECT_EQ(0, grid.GetColumnButtonImage(1, FALSE));
    grid.SetSortColumn(1, FALSE);
    EXPECT_EQ(2, grid.GetColumnButtonImage(1, TRUE));
    EXPECT_TRUE(grid.LoadColumnButtonImages());
}

TEST_F(GridFilterPopup, TheButtonOpensTheSortedValuesBelowItAndAnUncheckedValueHidesItsRows)
{
    AddNames({L"oak", L"elm", L"ash", L"elm"});
    grid.GetOwnedFilter();
    // Without the popup switched on the click is only told.
    EXPECT_EQ(nullptr, ClickButton(0));
    grid.EnableFilterPopup();
    owner.received.clear();
    CZaraGridFilterPopupMenu* pPopup = ClickButton(0);
    ASSERT_NE(nullptr, pPopup);
    const auto told = owner.Of(ZARA_GRID_COLUMN_BTN_CLICK);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(0, told[0].lParam);
    CRect rectButton = ButtonRect(0);
    grid.ClientToScreen(rectButton);
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    EXPECT_EQ(rectButton.left, rectPopup.left);
    EXPECT_EQ(rectButton.bottom, rectPopup.top);

    CZaraGridFilterListDlg& dlg = pPopup->GetListDialog();
    CZaraCheckListBox& list = dlg.GetList();
    EXPECT_EQ(Names({L"(Select All)", L"ash", L"elm", L"oak"}), Items(list));
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1}), Checks(list));
    CRect rectDlg;
    dlg.GetWindowRect(rectDlg);
    EXPECT_TRUE(CRect().IntersectRect(rectDlg, rectPopup));
    // The list follows the dialog's width: its right edge stays over Cancel's.
    CRect rectList, rectCancel;
    list.GetWindowRect(rectList);
    dlg.GetDlgItem(IDCANCEL)->GetWindowRect(rectCancel);
    EXPECT_EQ(rectCancel.right, rectList.right);

    // The first item passes its state to every value.
    ClickCheck(list, 0);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Checks(list));
    EXPECT_FALSE(dlg.GetOKButton().IsWindowEnabled());
    ClickCheck(list, 0);
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1}), Checks(list));
    EXPECT_TRUE(dlg.GetOKButton().IsWindowEnabled());

    ClickCheck(list, 2);
    EXPECT_EQ((std::vector<int>{2, 1, 0, 1}), Checks(list));
    Press(dlg, IDOK);
    EXPECT_EQ(nullptr, OpenPopup());
    EXPECT_EQ(Names({L"oak", L"ash"}), Shown());
    const DARO_FILTER_COLUMN_INFO* pInfo = grid.GetFilter()->LookupColumnInfo(0);
    ASSERT_NE(nullptr, pInfo);
    EXPECT_FALSE(pInfo->bAll);
    EXPECT_EQ(2, (int)pInfo->lstValues.GetCount());

    // Open again: the list shows the record; checking every value again
    // lets every value pass.
    pPopup = ClickButton(0);
    ASSERT_NE(nullptr, pPopup);
    CZaraCheckListBox& list2 = pPopup->GetListDialog().GetList();
    EXPECT_EQ((std::vector<int>{2, 1, 0, 1}), Checks(list2));
    ClickCheck(list2, 2);
    EXPECT_EQ((std::vector<int>{2, 1, 1, 1}), Checks(list2));
    Press(pPopup->GetListDialog(), IDOK);
    EXPECT_TRUE(pInfo->bAll);
    EXPECT_TRUE(pInfo->lstValues.IsEmpty());
    EXPECT_EQ(Names({L"oak", L"elm", L"ash", L"elm"}), Shown());
}

// The list dialog stands right of the popup's gutter, which the popup kept
// room for, also when the popup has no menu items.
TEST_F(GridFilterPopup, TheListDialogStandsRightOfTheGutterWithoutMenuItems)
{
    AddNames({L"oak", L"elm"});
    grid.GetOwnedFilter();
    grid.EnableFilterPopup();
    CZaraGridFilterPopupMenu* pPopup = ClickButton(0);
    ASSERT_NE(nullptr, pPopup);
    ASSERT_EQ(0, pPopup->GetMenuItemCount());
    const int nGutter = pPopup->GetMenuBar()->GetGutterWidth();
    ASSERT_GT(nGutter, 0);
    CRect rectDlg;
    pPopup->GetListDialog().GetWindowRect(rectDlg);
    pPopup->ScreenToClient(rectDlg);
    EXPECT_EQ(pPopup->GetMenuGap() + nGutter, rectDlg.left);
    CRect rectClient;
    pPopup->GetClientRect(rectClient);
    EXPECT_LE(rectDlg.right, rectClient.right);
}

TEST_F(GridFilterPopup, ASearchTextListsTheMatchingValuesAndOkLetsOnlyThemPass)
{
    AddNames({L"oak", L"elm", L"ash", L"Elk"});
    grid.GetOwnedFilter();
    grid.EnableFilterPopup();
    CZaraGridFilterPopupMenu* pPopup = ClickButton(0);
    ASSERT_NE(nullptr, pPopup);
    CZaraGridFilterListDlg& dlg = pPopup->GetListDialog();
    CZaraCheckListBox& list = dlg.GetList();

    dlg.GetSearchEdit().SetWindowText(L"eL ");
    EXPECT_EQ(Names({L"(Select All: 'eL ')", L"Elk", L"elm"}), Items(list));
    EXPECT_EQ((std::vector<int>{1, 1, 1}), Checks(list));
    // Checking the first item with a search text leaves it indeterminate.
    ClickCheck(list, 0);
    ClickCheck(list, 0);
    EXPECT_EQ((std::vector<int>{2, 1, 1}), Checks(list));

    // Nothing matches: the first item alone, its check disabled.
    dlg.GetSearchEdit().SetWindowText(L"zz");
    ASSERT_EQ(1, list.GetCount());
    EXPECT_FALSE(list.IsCheckEnabled(0));

    // Cancel changes nothing.
    Press(dlg, IDCANCEL);
    EXPECT_EQ(nullptr, OpenPopup());
    EXPECT_TRUE(grid.GetFilter()->LookupColumnInfo(0)->bAll);

    pPopup = ClickButton(0);
    ASSERT_NE(nullptr, pPopup);
    pPopup->GetListDialog().GetSearchEdit().SetWindowText(L"el");
    Press(pPopup->GetListDialog(), IDOK);
    const DARO_FILTER_COLUMN_INFO* pInfo = grid.GetFilter()->LookupColumnInfo(0);
    EXPECT_FALSE(pInfo->bAll);
    EXPECT_EQ(Names({L"elm", L"Elk"}), Shown());
}

// An owner that changes the filter without asking for a pass, or hears
// of a change through its own popup command, and then lays the grid out
// gets the rows the filter lets pass now.
TEST_F(GridFilterPopup, AnOwnersLayoutAfterAFilterChangeTestsEveryRowAgain)
{
    AddNames({L"oak", L"elm", L"ash", L"Elk"});
    CZaraGridFilter filter;
    const struct {
        const char* name;
        std::function<void()> setup;
        std::function<void()> change;
        std::vector<CString> before;
        std::vector<CString> after;
    } cases[] = {
        {"filter object set without a pass", [] {},
         [&] {
             grid.SetFilter(
                 &filter,
                 [](CZaraGridRow* pRow, LPARAM) { return (BOOL)(pRow->GetItem(0)->GetDisplayText().Find(L'a') >= 0); },
                 0, FALSE);
         },
         Names({L"oak", L"elm", L"ash", L"Elk"}), Names({L"elm", L"Elk"})},
        {"case of the bar's text counted",
         [this] {
             grid.EnableFilterBar();
             grid.SetFilterBarText(0, L"el");
         },
         [this] { grid.SetFilterCaseInsensitive(FALSE); }, Names({L"elm", L"Elk"}), Names({L"elm"})},
        {"list dialog with the owner's command",
         [this] {
             grid.GetOwnedFilter();
             grid.EnableFilterPopup(TRUE, 0, 40001);
         },
         [this] {
             CZaraGridFilterPopupMenu* pPopup = ClickButton(0);
             ASSERT_NE(nullptr, pPopup);
             pPopup->GetListDialog().GetSearchEdit().SetWindowText(L"el");
             Press(pPopup->GetListDialog(), IDOK);
         },
         Names({L"oak", L"elm", L"ash", L"Elk"}), Names({L"elm", L"Elk"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetFilterCaseInsensitive(TRUE);
        c.setup();
        grid.AdjustLayout();
        ASSERT_EQ(c.before, PlacedNames(grid));
        c.change();
        grid.AdjustLayout();
        EXPECT_EQ(c.after, PlacedNames(grid));
        grid.EnableFilterBar(FALSE);
        grid.SetFilter(nullptr, nullptr, 0);
    }
}

// In a frame that records the popup it shows as the active one, opening
// another column's popup closes the one open.
TEST_F(GridFilterPopup, OpeningAnotherPopupClosesTheOneOpenInAFrame)
{
    zara::ToolbarFrameTable table;
    table.pfnShowPopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) -> BOOL {
        CZaraPopupMenu::m_pActivePopupMenu = pMenu;
        return TRUE;
    };
    table.pfnOnClosePopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) {
        if (CZaraPopupMenu::m_pActivePopupMenu == pMenu)
            CZaraPopupMenu::m_pActivePopupMenu = nullptr;
    };
    zara::SetToolbarFrameTable(&table);
    auto* pFrame = new CFrameWnd;  // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
    pFrame->ShowWindow(SW_SHOW);
    CZaraGridCtrl framed;
    for (int i = 0; i < 2; i++)
        framed.InsertColumn(i, L"column", 90);
    ASSERT_TRUE(framed.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), pFrame, 1041));
    for (const wchar_t* name : {L"oak", L"elm"}) {
        CZaraGridRow* pRow = framed.CreateRow(2);
        pRow->GetItem(0)->SetValue(COleVariant(name), FALSE);
        pRow->GetItem(1)->SetValue(COleVariant(name), FALSE);
        framed.AddRow(pRow, FALSE);
    }
    framed.GetOwnedFilter();
    framed.EnableFilterPopup();
    framed.AdjustLayout();

    ASSERT_TRUE(framed.ShowFilterPopup(nullptr, 0, 0, nullptr, CStringList()));
    CZaraPopupMenu* pFirst = CZaraPopupMenu::GetActive();
    ASSERT_NE(nullptr, pFirst);
    const HWND hFirst = pFirst->GetSafeHwnd();
    ASSERT_TRUE(framed.ShowFilterPopup(nullptr, 0, 1, nullptr, CStringList()));
    test_pump::Pump();
    EXPECT_FALSE(::IsWindow(hFirst));
    CZaraPopupMenu* pSecond = CZaraPopupMenu::GetActive();
    ASSERT_NE(nullptr, pSecond);
    EXPECT_NE(hFirst, pSecond->GetSafeHwnd());
    pSecond->SendMessage(WM_CLOSE);
    test_pump::Pump();
    EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());

    framed.DestroyWindow();
    pFrame->DestroyWindow();
    zara::SetToolbarFrameTable(nullptr);
    CZaraPopupMenu::m_pActivePopupMenu = nullptr;
}

// A grid whose library-window style switch a test can turn.
class CStyleSwitchGrid : public CZaraGridCtrl {
public:
    void SetVisualManagerStyle(BOOL bOn) { m_bVisualManagerStyle = bOn; }
};

using GridFilterBarOwner = GridOwnerFixtureOf<CStyleSwitchGrid>;

// The VS2012 look gives its own filter-bar colours to a grid not made yet
// or switched to the look's style, and the 2003 shades to a plain grid.
TEST_F(GridFilterBarOwner, TheVS2012LooksColoursGoToAGridWithoutAWindowOrInTheLooksStyle)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManagerVS2012));
    ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); });
    auto* pLook = DYNAMIC_DOWNCAST(CZaraVisualManagerVS2012, CZaraVisualManager::GetInstance());
    ASSERT_NE(nullptr, pLook);
    ASSERT_TRUE(CZaraVisualManagerVS2012::IsColorMode());
    const COLORREF clrBase = RGB(200, 60, 60);
    ZaraGridFilterBarColors own, shades;
    pLook->GetGridFilterBarColors(nullptr, own, clrBase);
    pLook->CZaraVisualManager2003::GetGridFilterBarColors(nullptr, shades, clrBase);
    ASSERT_NE(own.clr[0], shades.clr[0]);

    CZaraGridCtrl unmade;
    CStyleSwitchGrid styled;
    styled.InsertColumn(0, L"column", 80);
    ASSERT_TRUE(styled.Create(WS_CHILD, CRect(0, 0, 100, 50), &owner, 1022));
    styled.SetVisualManagerStyle(TRUE);
    const struct {
        const char* name;
        CZaraGridCtrl* pGrid;
        BOOL bOwn;
    } cases[] = {
        {"grid not made", &unmade, TRUE},
        {"grid in the look's style", &styled, TRUE},
        {"plain grid", &grid, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ZaraGridFilterBarColors& expected = c.bOwn ? own : shades;
        ZaraGridFilterBarColors colors;
        pLook->GetGridFilterBarColors(c.pGrid, colors, clrBase);
        for (int i = 0; i < 12; i++)
            EXPECT_EQ(expected.clr[i], colors.clr[i]) << "entry " << i;
    }
    styled.DestroyWindow();
}

// A cell added to a row or put in place of one shows or hides its row at
// the next pass.
TEST_F(GridFilter, ACellAddedOrReplacedShowsOrHidesItsRowAtTheNextPass)
{
    const struct {
        const char* name;
        int nColumn;
        std::function<void(CZaraGridRow*)> apply;
    } cases[] = {
        {"added", 2, [](CZaraGridRow* pRow) { pRow->AddItem(new CZaraGridItem(COleVariant(L"pine"))); }},
        {"replaced", 0,
         [](CZaraGridRow* pRow) { pRow->ReplaceItem(0, new CZaraGridItem(COleVariant(L"Slab")), FALSE, FALSE); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid.RemoveAll();
        for (const wchar_t* name : {L"Abbey", L"Mill", L"Cabin"}) {
            CZaraGridRow* pRow = grid.CreateRow(2);
            pRow->GetItem(0)->SetValue(COleVariant(name), FALSE);
            grid.AddRow(pRow, FALSE);
        }
        grid.EnableFilterBar(TRUE);
        grid.SetFilterBarText(0, L"");
        grid.SetFilterBarText(2, L"");
        grid.SetFilterBarText(c.nColumn, c.nColumn == 0 ? L"ab" : L"el");
        grid.AdjustLayout();
        const std::vector<CString> before = PlacedNames(grid);
        c.apply(grid.GetRow(1));
        grid.AdjustLayout();
        if (c.nColumn == 0) {
            ASSERT_EQ(Names({L"Abbey", L"Cabin"}), before);
            EXPECT_EQ(Names({L"Abbey", L"Slab", L"Cabin"}), PlacedNames(grid));
        } else {
            ASSERT_EQ(Names({L"Abbey", L"Mill", L"Cabin"}), before);
            EXPECT_EQ(Names({L"Abbey", L"Cabin"}), PlacedNames(grid));
        }
        grid.EnableFilterBar(FALSE);
    }
}

// New true and false words show in the boolean cells already there, and
// the filter bar tests them.
TEST_F(GridFilter, NewBooleanWordsShowInTheCellsThereAndAreFiltered)
{
    for (int i = 0; i < 4; i++) {
        CZaraGridRow* pRow = grid.CreateRow(2);
        pRow->GetItem(0)->SetValue(COleVariant(i % 2 == 0 ? L"even" : L"odd"), FALSE);
        pRow->ReplaceItem(1, new CZaraGridItem(COleVariant((short)(i % 2 == 0 ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL)),
                          FALSE, FALSE);
        grid.AddRow(pRow, FALSE);
    }
    grid.SetBooleanTexts(L"Yes", L"No");
    grid.EnableFilterBar(TRUE);
    grid.SetFilterBarText(1, L"yes");
    grid.AdjustLayout();
    ASSERT_EQ(Names({L"even", L"even"}), PlacedNames(grid));
    EXPECT_EQ(L"Yes", grid.GetRow(0)->GetItem(1)->GetDisplayText());

    grid.SetBooleanTexts(L"Ja", L"Nein");
    EXPECT_EQ(L"Ja", grid.GetRow(0)->GetItem(1)->GetDisplayText());
    EXPECT_EQ(L"Nein", grid.GetRow(1)->GetItem(1)->GetDisplayText());
    grid.AdjustLayout();
    EXPECT_EQ(Names({}), PlacedNames(grid));
    grid.SetFilterBarText(1, L"nein");
    EXPECT_EQ(Names({L"odd", L"odd"}), PlacedNames(grid));
}

// A grid whose own filter hook leaves the base out: the owner lays it out
// after the change.
class CQuietFilterGrid : public CZaraGridCtrl {
public:
    void OnFilterChanged(int) override {}
};

using GridQuietFilter = GridOwnerFixtureOf<CQuietFilterGrid>;

TEST_F(GridQuietFilter, TheBarSettersMarkEveryRowForTheNextPass)
{
    for (const wchar_t* name : {L"Abbey", L"Mill", L"Cabin", L"Dock"}) {
        CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
        pRow->GetItem(0)->SetValue(COleVariant(name), FALSE);
        grid.AddRow(pRow, FALSE);
    }
    grid.AdjustLayout();
    grid.EnableFilterBar(TRUE);
    grid.AdjustLayout();
    const std::vector<CString> all = Names({L"Abbey", L"Mill", L"Cabin", L"Dock"});
    ASSERT_EQ(all, PlacedNames(grid));
    const struct {
        const char* name;
        std::function<void()> clear;
    } cases[] = {
        {"cleared", [this] { grid.ClearFilterBar(); }},
        {"switched off", [this] { grid.EnableFilterBar(FALSE); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid.EnableFilterBar(TRUE);
        grid.SetFilterBarText(0, L"ab");
        grid.AdjustLayout();
        EXPECT_EQ(Names({L"Abbey", L"Cabin"}), PlacedNames(grid));
        c.clear();
        grid.AdjustLayout();
        EXPECT_EQ(all, PlacedNames(grid));
    }
}

}  // namespace
