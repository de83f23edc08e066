// The check list box: check cycling by mouse, Space and accessibility in
// the four check styles, disabled items and checks, group checking of
// selected items, radio runs, the CLBN_CHKCHANGE notification and the
// check glyphs as drawn.

#include <gtest/gtest.h>

#include <oleacc.h>

#include <vector>

#include "CZaraCheckListBox.h"
#include "CZaraVisualManager.h"
#include "ControlsTestHost.h"
#include "DibCanvas.h"

namespace {

class CheckHostWnd : public ControlsHostWnd {
public:
    // Runs up over the whole test and is not reset, so each expected count covers all changes
    // since SetUp.
    int nCheckChanges = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The 9 is the control ID that the fixture gives the list. Matching notifications are
        // counted and end here; all other messages go on to the base host.
        if (message == WM_COMMAND && HIWORD(wParam) == CLBN_CHKCHANGE && LOWORD(wParam) == 9) {
            ++nCheckChanges;
            return 0;
        }
        return ControlsHostWnd::WindowProc(message, wParam, lParam);
    }
};

class CheckListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CZaraVisualManager::GetInstance();
        // A failure here keeps the test body from running, but TearDown still runs.
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"check host", WS_POPUP | WS_VISIBLE, 20, 20, 300, 300,
                                  nullptr, nullptr));
    }
    void TearDown() override
    {
        // The list may have no window, for example when its creation failed. It is a child of the
        // host, so it goes first.
        if (list.GetSafeHwnd() != nullptr)
            list.DestroyWindow();
        host.DestroyWindow();
        // Frees the temporary CWnd objects that MFC makes for bare window handles, which it
        // otherwise clears in idle processing.
        CWnd::DeleteTempMap();
    }
    // The check style is set before the window exists. The ASSERT leaves only this helper, so
    // after a failure the calling test carries on without a list window.
    void Create(DWORD dwStyle = 0, int nCheckStyle = BS_AUTOCHECKBOX)
    {
        list.SetCheckStyle(nCheckStyle);
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | dwStyle,
                                CRect(0, 0, 200, 200), &host, 9));
        for (LPCWSTR lpsz : {L"Zero", L"One", L"Two", L"Three"})
            list.AddString(lpsz);
    }
    // Gives the centre of the check box in client coordinates. It allows for no colour box, so the
    // colour box test works out its own point.
    CPoint CheckPoint(int nIndex)
    {
        CRect rect;
        list.GetItemRect(nIndex, rect);
        return list.GetCheckBoxRect(rect).CenterPoint();
    }
    // 80 pixels from the left edge is past the check box and still within the 200 pixel wide list.
    CPoint TextPoint(int nIndex)
    {
        CRect rect;
        list.GetItemRect(nIndex, rect);
        return CPoint(rect.left + 80, rect.CenterPoint().y);
    }
    // SendMessage returns only after the list has handled the message, so selection, checks and
    // the notification count can be read straight afterwards.
    void Click(CPoint pt)
    {
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    void Space() { list.SendMessage(WM_KEYDOWN, VK_SPACE, 0); }
    // Child IDs count from 1 while list indexes count from 0, so item 1 is Child(2).
    static VARIANT Child(long nId)
    {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = nId;
        return v;
    }
    // The caller owns the returned BSTR, so it is freed once CString has copied it. A null BSTR
    // becomes an empty string.
    CString DefaultAction(long nId)
    {
        BSTR bstr = nullptr;
        EXPECT_EQ(S_OK, list.get_accDefaultAction(Child(nId), &bstr));
        CString str(bstr);
        ::SysFreeString(bstr);
        return str;
    }

    CheckHostWnd host;
    CZaraCheckListBox list;
};

}  // namespace

TEST_F(CheckListBoxTest, ClickingTheBoxChecksAndSelectsClickingTheTextOnlySelects)
{
    Create();
    // The qualified call asks the base class for the height, which has to fit the check glyph plus
    // 4 pixels.
    EXPECT_GE(list.CListBox::GetItemHeight(0), CZaraVisualManager::GetInstance()->GetCheckRadioDefaultSize().cy + 4);
    Click(CheckPoint(2));
    EXPECT_EQ(1, list.GetCheck(2));
    EXPECT_EQ(2, list.GetCurSel());
    EXPECT_EQ(1, host.nCheckChanges);
    Click(TextPoint(1));
    EXPECT_EQ(1, list.GetCurSel());
    EXPECT_EQ(0, list.GetCheck(1));
    EXPECT_EQ(1, host.nCheckChanges);
    Click(CheckPoint(2));
    EXPECT_EQ(0, list.GetCheck(2));

    // An indeterminate item of a two-state list goes to unchecked.
    list.SetCheck(3, 2);
    Click(CheckPoint(3));
    EXPECT_EQ(0, list.GetCheck(3));
    // The click left the item unchecked, so it is made mixed again. Space has no position and
    // needs item 3 to be the current one.
    list.SetCheck(3, 2);
    list.SetCurSel(3);
    Space();
    EXPECT_EQ(0, list.GetCheck(3));
}

TEST_F(CheckListBoxTest, ThreeStateListsCycleThroughMixed)
{
    Create(0, BS_AUTO3STATE);
    std::vector<int> states;
    for (int i = 0; i < 3; i++) {
        Click(CheckPoint(1));
        states.push_back(list.GetCheck(1));
    }
    EXPECT_EQ((std::vector<int>{1, 2, 0}), states);
    // The clicks left item 1 selected, so Space acts on it and takes it through 1 and 2 back to 0.
    // Three clicks and three key presses give the six notifications.
    for (int i = 0; i < 3; i++)
        Space();
    EXPECT_EQ(0, list.GetCheck(1)) << "Space goes round too";
    EXPECT_EQ(6, host.nCheckChanges);
}

TEST_F(CheckListBoxTest, ManualStylesLeaveChecksToTheCode)
{
    // The same list object gets a new window on each pass, so the old one must be destroyed first.
    // The notification count spans both passes.
    for (int nStyle : {BS_CHECKBOX, BS_3STATE}) {
        if (list.GetSafeHwnd() != nullptr)
            list.DestroyWindow();
        Create(0, nStyle);
        Click(CheckPoint(1));
        EXPECT_EQ(1, list.GetCurSel()) << "selected as in a plain list";
        EXPECT_EQ(0, list.GetCheck(1));
        Space();
        EXPECT_EQ(0, list.GetCheck(1));
        // SetCheck returns the state the item ends up in and sends no CLBN_CHKCHANGE, which is why
        // the final count stays 0.
        EXPECT_EQ(1, list.SetCheck(1, 1));
        EXPECT_EQ(1, list.GetCheck(1));
        // Starting from a non-null value proves that the call itself writes the null.
        BSTR bstr = reinterpret_cast<BSTR>(1);
        EXPECT_EQ(S_OK, list.get_accDefaultAction(Child(2), &bstr));
        EXPECT_EQ(nullptr, bstr) << "no action to offer";
        EXPECT_EQ(S_OK, list.accDoDefaultAction(Child(2)));
        EXPECT_EQ(1, list.GetCheck(1));
    }
    EXPECT_EQ(0, host.nCheckChanges);
}

TEST_F(CheckListBoxTest, DisabledItemsIgnoreTheMouseAndDisabledChecksOnlySelect)
{
    Create();
    list.EnableItem(1, FALSE);
    list.EnableCheck(2, FALSE);
    Click(CheckPoint(1));
    EXPECT_EQ(LB_ERR, list.GetCurSel()) << "not even selected";
    EXPECT_EQ(0, list.GetCheck(1));
    Click(CheckPoint(2));
    EXPECT_EQ(2, list.GetCurSel());
    EXPECT_EQ(0, list.GetCheck(2));
    Space();
    EXPECT_EQ(0, list.GetCheck(2));
    EXPECT_EQ(0, host.nCheckChanges);
    EXPECT_EQ(0, list.SetCheck(99, 1)) << "no such item";
}

TEST_F(CheckListBoxTest, ExtendedSelectionChecksEverySelectedItem)
{
    Create(LBS_EXTENDEDSEL);
    list.SelItemRange(TRUE, 0, 2);
    // Item 0 stays selected while disabled, so the click on item 1 finds items 0 to 2 selected but
    // changes only 1 and 2. The whole group sends one notification.
    list.EnableItem(0, FALSE);
    Click(CheckPoint(1));
    EXPECT_EQ(0, list.GetCheck(0)) << "disabled";
    EXPECT_EQ(1, list.GetCheck(1));
    EXPECT_EQ(1, list.GetCheck(2));
    EXPECT_EQ(0, list.GetCheck(3));
    EXPECT_EQ(2, list.GetCheckCount());
    EXPECT_EQ(1, host.nCheckChanges);
    // With item 0 enabled again, all three selected items take state 2, and the count of 3 shows
    // that any state but 0 counts as checked.
    list.EnableItem(0, TRUE);
    list.SetCheckForSelected(2);
    EXPECT_EQ(3, list.GetCheckCount()) << "mixed items count";
}

TEST_F(CheckListBoxTest, SpaceInAMultipleSelectionListSelectsFirstThenToggles)
{
    Create(LBS_MULTIPLESEL);
    // Moves the caret without selecting, so the first Space meets an unselected item.
    list.SetCaretIndex(2);
    Space();
    EXPECT_EQ(1, list.GetSel(2));
    EXPECT_EQ(0, list.GetCheck(2)) << "an unselected item is only selected";
    EXPECT_EQ(0, host.nCheckChanges);
    Space();
    EXPECT_EQ(1, list.GetCheck(2));
    EXPECT_EQ(0, list.GetSel(2)) << "and then deselected";
    EXPECT_EQ(1, host.nCheckChanges);
}

TEST_F(CheckListBoxTest, RadioItemsClearTheirRun)
{
    Create();
    // Items 0 to 2 form one run of neighbours; item 3 stays an ordinary check item next to it.
    for (int i = 0; i < 3; i++)
        list.SetRadioItem(i);
    list.SetCheck(3, 1);
    list.SetCheck(0, 1);
    // A radio item has no state but 0 and 1, so 7 is stored and returned as 1, and item 0 loses
    // its check.
    EXPECT_EQ(1, list.SetCheck(1, 7));
    EXPECT_EQ(0, list.GetCheck(0));
    EXPECT_EQ(1, list.GetCheck(1));
    EXPECT_EQ(1, list.GetCheck(3)) << "outside the run";
    Click(CheckPoint(1));
    EXPECT_EQ(1, list.GetCheck(1)) << "a click never unchecks a radio item";
    Click(CheckPoint(2));
    EXPECT_EQ(0, list.GetCheck(1));
    EXPECT_EQ(1, list.GetCheck(2));

    VARIANT role;
    ASSERT_EQ(S_OK, list.get_accRole(Child(1), &role));
    EXPECT_EQ(ROLE_SYSTEM_RADIOBUTTON, role.lVal);
    ASSERT_EQ(S_OK, list.get_accRole(Child(4), &role));
    EXPECT_EQ(ROLE_SYSTEM_CHECKBUTTON, role.lVal);
}

// Items checked before they became radio items leave one check per run;
// a run that holds two checks all the same is cleared without end.
TEST_F(CheckListBoxTest, ARadioRunKeepsOneCheckHoweverItCameAbout)
{
    Create();
    // Neighbours checked, then marked: the newly marked one keeps its check.
    list.SetCheck(0, 1);
    list.SetCheck(1, 1);
    list.SetRadioItem(0);
    list.SetRadioItem(1);
    EXPECT_EQ(0, list.GetCheck(0));
    EXPECT_EQ(1, list.GetCheck(1));
    // Code may uncheck a radio item and leave its run with no check, which a click cannot do.
    EXPECT_EQ(0, list.SetCheck(1, 0));
    EXPECT_EQ(0, list.GetCheckCount());
    EXPECT_EQ(1, list.SetCheck(0, 1));
    EXPECT_EQ(1, list.GetCheckCount());

    // An unchecked item joining two runs keeps the first run's check.
    list.SetRadioItem(0, FALSE);
    list.SetRadioItem(1, FALSE);
    list.SetCheck(1, 0);
    list.SetRadioItem(0);
    list.SetRadioItem(2);
    // Item 1 is a plain item here and parts 0 from 2, so each is a run of its own and both keep
    // their checks until item 1 joins them.
    list.SetCheck(0, 1);
    list.SetCheck(2, 1);
    list.SetRadioItem(1);
    EXPECT_EQ(1, list.GetCheck(0));
    EXPECT_EQ(0, list.GetCheck(2));
    Click(CheckPoint(2));
    EXPECT_EQ(0, list.GetCheck(0));
    EXPECT_EQ(1, list.GetCheck(2));

    // Two checks put straight into the records: unchecking one returns and
    // clears the other too.
    for (int i = 0; i < 3; i++)
        list.GetOrCreateItemInfo(i)->m_nCheck = i < 2 ? 1 : 0;
    // Writing m_nCheck directly skips the clearing that SetCheck does, so the run starts as 1, 1,
    // 0.
    EXPECT_EQ(0, list.SetCheck(1, 0));
    EXPECT_EQ(0, list.GetCheckCount());
}

TEST_F(CheckListBoxTest, AccessibilityOffersAndRunsTheNextState)
{
    Create();
    EXPECT_STREQ(L"Check", DefaultAction(2));
    list.SetCheck(1, 1);
    EXPECT_STREQ(L"Uncheck", DefaultAction(2));
    VARIANT state;
    ASSERT_EQ(S_OK, list.get_accState(Child(2), &state));
    // The state is a set of bit flags, so only the bit of interest is tested.
    EXPECT_NE(0, state.lVal & STATE_SYSTEM_CHECKED);
    list.SetCheck(2, 2);
    ASSERT_EQ(S_OK, list.get_accState(Child(3), &state));
    EXPECT_NE(0, state.lVal & STATE_SYSTEM_MIXED);

    EXPECT_EQ(S_OK, list.accDoDefaultAction(Child(1)));
    EXPECT_EQ(1, list.GetCheck(0));
    // The two SetCheck calls above sent nothing; the one notification comes from the default
    // action, which reports like a click.
    EXPECT_EQ(1, host.nCheckChanges);
    long n = 0;
    ASSERT_EQ(S_OK, list.get_accChildCount(&n));
    EXPECT_EQ(4, n);
}

TEST_F(CheckListBoxTest, CheckedAndUncheckedBoxesAreDrawnDifferently)
{
    Create();
    list.SetCheck(1, 1);
    CRect rectClient;
    list.GetClientRect(rectClient);
    // The canvas has the size of the client area, so item coordinates serve directly as pixel
    // coordinates.
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    list.DoPaint(&canvas.DC());
    auto boxInk = [&](int nIndex) {
        CRect rect;
        list.GetItemRect(nIndex, rect);
        // Counting pixels needs the box where it is drawn, so the item is first narrowed by 2
        // pixels on the left and right. CheckPoint only needs a point inside the box and skips
        // this.
        rect.DeflateRect(2, 0);
        const CRect rectBox = list.GetCheckBoxRect(rect);
        int nDark = 0;
        for (int y = rectBox.top; y < rectBox.bottom; y++)
            for (int x = rectBox.left; x < rectBox.right; x++) {
                const COLORREF c = canvas.Pixel(x, y);
                // A pixel counts as dark when its channels add up to less than 600 of 765:
                // RGB(200, 200, 200) gives exactly 600 and does not count, RGB(199, 200, 200)
                // does.
                nDark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 600 ? 1 : 0;
            }
        return nDark;
    };
    EXPECT_GT(boxInk(0), 4) << "an unchecked box has its frame";
    EXPECT_GT(boxInk(1), boxInk(0) + 4) << "a checked box has its mark";
}

namespace {

// With colour boxes the check box sits right of the box, in a left- or a
// right-aligned list; a click on it is a click on the check box.
TEST_F(CheckListBoxTest, TheCheckBoxIsHitRightOfTheColourBoxInBothAlignments)
{
    // Both values must have the same type for the braced list to compile; DWORD is an unsigned
    // long, hence 0ul.
    for (const DWORD dwExStyle : {0ul, (DWORD)WS_EX_RIGHT}) {
        SCOPED_TRACE(dwExStyle != 0 ? "right-aligned" : "left-aligned");
        if (list.GetSafeHwnd() != nullptr)
            list.DestroyWindow();
        list.EnableColorBoxes(TRUE);
        ASSERT_TRUE(list.CreateEx(dwExStyle, L"ListBox", nullptr,
                                  WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY,
                                  CRect(0, 0, 200, 200), &host, 9));
        list.AddString(L"Zero");
        list.SetItemColor(0, RGB(200, 0, 0));
        CRect rect;
        list.GetItemRect(0, rect);
        // The left edge moves past the colour box in both passes, because right alignment does not
        // swap the two boxes.
        rect.left += list.GetColorBoxWidth();
        const CPoint pt = list.GetCheckBoxRect(rect).CenterPoint();
        // Starts as FALSE, so a TRUE afterwards can only come from HitTest.
        BOOL bCheck = FALSE;
        EXPECT_EQ(0, list.HitTest(pt, nullptr, &bCheck));
        EXPECT_TRUE(bCheck);
    }
}

}  // namespace
