// Date-time cells: the text by the cell's flags in the user's formats, the
// date-time control as the in-place editor with the parts the flags ask
// for, taking its date back (a change is reported even when the grid
// refuses it), typed keys, and the edit ending when the control loses the
// focus.
#include "GridTestOwner.h"

#include "CZaraCalendar.h"
#include "CZaraDateTimeCtrl.h"
#include "CZaraGridDateTimeItem.h"
#include "GridTestInput.h"

namespace {

// Expected texts are built by the system from the user's settings, so the tests hold in any
// locale.
CString DateText(const COleDateTime& date)
{
    SYSTEMTIME st = {};
    date.GetAsSystemTime(st);
    wchar_t sz[260] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, sz, 260);
    return sz;
}

CString TimeText(const COleDateTime& date, BOOL bSeconds)
{
    SYSTEMTIME st = {};
    date.GetAsSystemTime(st);
    // The flag value 0 keeps the seconds; TIME_NOSECONDS drops them.
    wchar_t sz[260] = {};
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, bSeconds ? 0 : TIME_NOSECONDS, &st, nullptr, sz, 260);
    return sz;
}

class GridDateTimeItem : public GridOwnerFixture {
protected:
    void SetUp() override
    {
        // Installed before the grid is made and put back only after the base has torn down, so the
        // grid never runs on another input source here.
        m_old = grid_test_input::Install();
        GridOwnerFixture::SetUp();
        owner.ShowWindow(SW_SHOW);
        AddRows(3);
    }
    void TearDown() override
    {
        GridOwnerFixture::TearDown();
        zara_grid_input::SetSource(m_old);
    }
    // Puts the item at row 1, column 1, where Edit looks for it, and forgets earlier notifications
    // so that Changes counts from here.
    CZaraGridDateTimeItem* Place(CZaraGridDateTimeItem* pItem)
    {
        grid.GetRow(1)->ReplaceItem(1, pItem, FALSE, TRUE);
        grid.AdjustLayout();
        owner.received.clear();
        return pItem;
    }
    // Selects the cell first, since EditItem is given only the row. The result is null if no
    // editor opened or it is of another class, so callers assert on it.
    CZaraDateTimeCtrl* Edit(CZaraGridDateTimeItem* pItem)
    {
        EXPECT_TRUE(grid.SetCurSel(CZaraGridCellID(1, 1)));
        EXPECT_TRUE(grid.EditItem(grid.GetRow(1)));
        return DYNAMIC_DOWNCAST(CZaraDateTimeCtrl, pItem->GetInPlaceWnd());
    }
    size_t Changes() const { return owner.Of(ZARA_GRID_ITEM_CHANGED).size(); }

    zara_grid_input::Source m_old = {};
};

// The afternoon hour and the nonzero seconds make a lost part of the time visible.
const COleDateTime kValue(2026, 3, 5, 14, 7, 9);

// A grid that counts its paints.
class PaintCountingGrid : public CZaraGridCtrl {
public:
    void OnDraw(CDC* pDC) override
    {
        nPaints++;
        CZaraGridCtrl::OnDraw(pDC);
    }
    int nPaints = 0;
};

using GridDateTimeRedraw = GridOwnerFixtureOf<PaintCountingGrid>;

// Moved or (un)selected, a date-time cell is drawn again at once; a plain
// cell leaves that to the grid.
TEST_F(GridDateTimeRedraw, ADateTimeCellIsRedrawnWhenItMovesOrItsSelectionChanges)
{
    owner.ShowWindow(SW_SHOW);
    AddRows(3);
    grid.GetRow(1)->ReplaceItem(1, new CZaraGridDateTimeItem(COleDateTime(2024, 3, 1, 10, 0, 0)), FALSE, TRUE);
    grid.AdjustLayout();
    struct Case {
        const char* name;
        int nColumn;
        int nPaints;
    } const cases[] = {{"date-time", 1, 1}, {"plain", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraGridItem* pItem = grid.GetRow(1)->GetItem(c.nColumn);
        ASSERT_FALSE(pItem->GetRect().IsRectEmpty());
        // 0 stands for the move, 1 for selecting and 2 for unselecting.
        for (int nHook = 0; nHook < 3; nHook++) {
            SCOPED_TRACE(nHook);
            // Pending paints are flushed before the counter is cleared; the other way round they
            // would be counted as the cell's own.
            grid.UpdateWindow();
            grid.nPaints = 0;
            if (nHook == 0)
                pItem->OnPosSizeChanged(pItem->GetRect());
            else
                pItem->Select(nHook == 1);
            // Read without pumping messages, so only a paint made during the call itself counts.
            EXPECT_EQ(c.nPaints, grid.nPaints);
        }
    }
}

}  // namespace

TEST_F(GridDateTimeItem, TheTextShowsTheDateTheTimeOrBothByTheFlags)
{
    CZaraGridDateTimeItem* pItem = Place(new CZaraGridDateTimeItem(kValue));
    EXPECT_EQ(VT_DATE, pItem->GetValue().vt);
    EXPECT_EQ((DWORD)CZaraGridItem::FlagVCenter, pItem->GetFlags());
    // The table shows how the bits combine: 0x002 asks for the date, 0x004 for the time and 0x100
    // adds seconds. With neither date nor time asked for, both appear, so 0 reads like 0x006.
    const struct {
        DWORD flags;
        CString text;
    } cases[] = {
        {0, DateText(kValue) + L" " + TimeText(kValue, FALSE)},
        {0x006, DateText(kValue) + L" " + TimeText(kValue, FALSE)},
        {0x002, DateText(kValue)},
        {0x004, TimeText(kValue, FALSE)},
        {0x104, TimeText(kValue, TRUE)},
        {0x100, DateText(kValue) + L" " + TimeText(kValue, TRUE)},
    };
    for (const auto& c : cases) {
        pItem->SetDateTimeFlags(c.flags);
        EXPECT_STREQ(c.text, pItem->GetDisplayText()) << c.flags;
    }
    // The seconds make a difference in this locale.
    EXPECT_STRNE(TimeText(kValue, FALSE), TimeText(kValue, TRUE));
}

TEST_F(GridDateTimeItem, TheEditorIsADateTimeControlWithThePartsTheFlagsAskFor)
{
    CZaraGridDateTimeItem* pItem = Place(new CZaraGridDateTimeItem(kValue, 0x104));
    CZaraDateTimeCtrl* pCtrl = Edit(pItem);
    ASSERT_NE(nullptr, pCtrl);
    // Only the bits under the mask are compared; other state bits may be set or not.
    EXPECT_EQ((DWORD)(CZaraDateTimeCtrl::ShowTime | CZaraDateTimeCtrl::Hours24FromLocale |
                      CZaraDateTimeCtrl::ShowSeconds),
              pCtrl->GetState() & 0x1BF);
    EXPECT_TRUE(pCtrl->IsWindowVisible());
    EXPECT_NE(0u, pCtrl->GetStyle() & BS_NOTIFY);
    // Not resized to its content: it keeps the cell's editor rectangle.
    CRect rectCtrl;
    pCtrl->GetWindowRect(rectCtrl);
    // The window rectangle comes in screen coordinates, while the cell's is in the grid's.
    grid.ScreenToClient(rectCtrl);
    EXPECT_LT(pItem->GetRect().right - rectCtrl.right, 10);
    EXPECT_GT(rectCtrl.Width(), 40);
    // Only today's time: the control's date is today.
    const COleDateTime today = COleDateTime::GetCurrentTime();
    // The value's 14:07:09 is kept, but its day, 5 March 2026, gives way to today's.
    EXPECT_EQ((DATE)COleDateTime(today.GetYear(), today.GetMonth(), today.GetDay(), 14, 7, 9), pCtrl->GetDate());
    grid.EndEditItem(FALSE);

    pItem->SetDateTimeFlags(0);
    pCtrl = Edit(pItem);
    ASSERT_NE(nullptr, pCtrl);
    EXPECT_EQ((DWORD)(CZaraDateTimeCtrl::ShowDate | CZaraDateTimeCtrl::ShowDropDown | CZaraDateTimeCtrl::ShowTime |
                      CZaraDateTimeCtrl::Hours24FromLocale),
              pCtrl->GetState() & 0x1BF);
    // The editor shows no seconds this time, so the 9 seconds of the value become 0.
    EXPECT_EQ((DATE)COleDateTime(2026, 3, 5, 14, 7, 0), pCtrl->GetDate());
    wchar_t szFormat[260] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, szFormat, 260);
    const CString strFormat = szFormat;
    // The longer pattern is looked for first because MMM is also found inside MMMM. A format like
    // d MMM yyyy gives 0, and M/d/yyyy gives 2.
    EXPECT_EQ(strFormat.Find(L"MMMM") >= 0 ? 1 : strFormat.Find(L"MMM") >= 0 ? 0 : 2, pCtrl->m_monthFormat);
    grid.EndEditItem(FALSE);
}

TEST_F(GridDateTimeItem, TheControlsDateIsTakenAndADifferentDateIsReportedEvenWhenRefused)
{
    CZaraGridDateTimeItem* pItem = Place(new CZaraGridDateTimeItem(kValue, 0x002));
    CZaraDateTimeCtrl* pCtrl = Edit(pItem);
    ASSERT_NE(nullptr, pCtrl);
    pCtrl->SetDate(COleDateTime(2027, 1, 2, 0, 0, 0));
    EXPECT_TRUE(grid.EndEditItem(TRUE));
    EXPECT_EQ((DATE)COleDateTime(2027, 1, 2, 0, 0, 0), pItem->GetValue().date);
    EXPECT_EQ(1u, Changes());

    // The same date again: nothing to report.
    pCtrl = Edit(pItem);
    ASSERT_NE(nullptr, pCtrl);
    // Ending with TRUE takes the date, but it equals the cell's, so the count stays at 1.
    EXPECT_TRUE(grid.EndEditItem(TRUE));
    EXPECT_EQ(1u, Changes());

    grid.SetAcceptEditedValues(FALSE);
    pCtrl = Edit(pItem);
    ASSERT_NE(nullptr, pCtrl);
    pCtrl->SetDate(COleDateTime(2028, 1, 2, 0, 0, 0));
    EXPECT_TRUE(grid.EndEditItem(TRUE));
    // The refused date leaves 2027 in the cell, yet the count below goes up to 2.
    EXPECT_EQ((DATE)COleDateTime(2027, 1, 2, 0, 0, 0), pItem->GetValue().date);
    EXPECT_EQ(2u, Changes());
}

TEST_F(GridDateTimeItem, TypedCharactersReachTheControlAsKeys)
{
    CZaraGridDateTimeItem* pItem = Place(new CZaraGridDateTimeItem(kValue, 0x002));
    CZaraDateTimeCtrl* pCtrl = Edit(pItem);
    ASSERT_NE(nullptr, pCtrl);
    // The first part is selected; a digit goes into it.
    const int nType = pCtrl->GetSelectedPartType();
    EXPECT_TRUE(pItem->OnTypeChar(L'1'));
    const COleDateTime value = pCtrl->GetValue();
    const int nPart = nType == CZaraDateTimeCtrl::PartDay     ? value.GetDay()
                      : nType == CZaraDateTimeCtrl::PartMonth ? value.GetMonth()
                                                              : value.GetYear() % 100;
    EXPECT_EQ(1, nPart);
    grid.EndEditItem(FALSE);
    // A disabled cell ends the edit instead.
    pCtrl = Edit(pItem);
    ASSERT_NE(nullptr, pCtrl);
    // Disabled while the editor is open, so the next character must close it and be turned down.
    pItem->Enable(FALSE);
    EXPECT_FALSE(pItem->OnTypeChar(L'1'));
    EXPECT_EQ(nullptr, pItem->GetInPlaceWnd());
}

TEST_F(GridDateTimeItem, TheEditEndsWhenTheControlLosesTheFocusButNotToItsCalendar)
{
    CZaraGridDateTimeItem* pItem = Place(new CZaraGridDateTimeItem(kValue, 0x002));
    CZaraDateTimeCtrl* pCtrl = Edit(pItem);
    ASSERT_NE(nullptr, pCtrl);
    pCtrl->SetFocus();
    ASSERT_EQ(pCtrl->GetSafeHwnd(), ::GetFocus());
    pCtrl->ToggleCalendar();
    ASSERT_TRUE(pCtrl->IsDropDownShown());
    // The control loses the focus here, but to its own calendar, so the edit must go on.
    pCtrl->GetCalendar()->SetFocus();
    EXPECT_EQ(pCtrl, pItem->GetInPlaceWnd());
    pCtrl->CloseCalendar(COleDateTime(2026, 4, 9, 0, 0, 0));
    EXPECT_EQ(pCtrl->GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(pCtrl, pItem->GetInPlaceWnd());

    // To another window: the edit ends with the picked date.
    CWnd other;
    // A window outside the grid, so that focusing it is a real departure from the control.
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"other", WS_POPUP | WS_VISIBLE, 500, 10, 50, 50, nullptr,
                               nullptr));
    other.SetFocus();
    EXPECT_EQ(nullptr, pItem->GetInPlaceWnd());
    EXPECT_EQ((DATE)COleDateTime(2026, 4, 9, 0, 0, 0), pItem->GetValue().date);
    // One change in all: the focus moves to the calendar and back reported nothing.
    EXPECT_EQ(1u, Changes());
    other.DestroyWindow();
}
