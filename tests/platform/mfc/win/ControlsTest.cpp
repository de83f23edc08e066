/*
 * Creates real Windows controls on a hidden host window, drives them through their wrapper classes
 * and reads the state back. Each test gets a fresh host from the fixture, creates its controls as
 * children of it and drops them before the host is destroyed. Text getters are tried with long
 * strings and bad indices, and numeric ranges with values beyond 16 bits. The owner-draw test
 * depends on the parent: draw, measure and compare messages arrive at the host, which has to pass
 * them back to the control object that overrides the matching method.
 */
#include <gtest/gtest.h>

#include "afxcmn.h"

#include <vector>

namespace {

// A top-level window hosting the controls of one test.
class ControlsFixture : public ::testing::Test {
protected:
    // An ASSERT that fails here makes the test body be skipped, so the tests can rely on a valid
    // host.
    void SetUp() override
    {
        // List view, tree, tab, tooltip, progress, slider and spin classes have to be registered
        // before a window of these classes can be created.
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&icc);
        // Without WS_VISIBLE the host stays off the screen, and its children with it, even though
        // they carry WS_VISIBLE themselves.
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0,
                                  500, 400, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The controls are locals of the test body and have been destructed by now; the host goes
        // last. Temporary wrappers made for this thread are then freed so that none carries over
        // into the next test.
        host.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // Gives a 200 by 200 box, 30 further down for each step: Box(1) is (10, 40, 210, 240). The
    // boxes overlap, which does not matter because nothing here looks at the drawn result. For a
    // combo box the height includes the drop-down list.
    static CRect Box(int i) { return CRect(10, 10 + i * 30, 210, 10 + i * 30 + 200); }

    CWnd host;
};

TEST_F(ControlsFixture, EditTextLinesAndSelection)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, Box(0), &host, 1001));
    edit.SetWindowText(L"first\r\nsecond line");
    EXPECT_EQ(2, edit.GetLineCount());
    EXPECT_EQ(7, edit.LineIndex(1));
    // LineLength takes a character index, not a line number: character 7 lies in "second line",
    // which has 11 characters.
    EXPECT_EQ(11, edit.LineLength(7));

    CString line;
    EXPECT_EQ(11, edit.GetLine(1, line));
    EXPECT_STREQ(L"second line", line.GetString());
    // A buffer with room gets a terminated line.
    wchar_t buf[16];
    // The control itself copies a line without a terminator. The filler makes a missing one
    // visible, since the comparison below would then run on into the # characters.
    wmemset(buf, L'#', 16);
    EXPECT_EQ(5, edit.GetLine(0, buf, 16));
    EXPECT_STREQ(L"first", buf);
    // A line past the end yields 0 and must empty the string, which still holds "second line" from
    // above.
    EXPECT_EQ(0, edit.GetLine(5, line));
    EXPECT_TRUE(line.IsEmpty());

    edit.SetSel(0, 5);
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(5, end);
    // Clears the flag first, so that GetModify can report TRUE below just because of ReplaceSel.
    edit.SetModify(FALSE);
    // TRUE makes the replacement undoable; without it the Undo check below would have nothing to
    // take back.
    edit.ReplaceSel(L"1st", TRUE);
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(L"1st\r\nsecond line", text.GetString());
    EXPECT_TRUE(edit.GetModify());
    EXPECT_TRUE(edit.CanUndo());
    EXPECT_TRUE(edit.Undo());
    edit.GetWindowText(text);
    EXPECT_STREQ(L"first\r\nsecond line", text.GetString());

    edit.SetLimitText(64);
    EXPECT_EQ(64u, edit.GetLimitText());
    EXPECT_TRUE(edit.SetReadOnly(TRUE));
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
}

TEST_F(ControlsFixture, ComboItemsDataAndSelection)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, Box(0), &host, 1002));
    EXPECT_EQ(0, combo.AddString(L"Join"));
    EXPECT_EQ(1, combo.AddString(L"Merge"));
    // Without CBS_SORT the items keep the order they were given. Inserting at 0 moves "Join" to 1
    // and "Merge" to 2, the indices used from here on.
    EXPECT_EQ(0, combo.InsertString(0, L"Zusammenführen"));
    EXPECT_EQ(3, combo.GetCount());

    const wchar_t* expected[] = {L"Zusammenführen", L"Join", L"Merge"};
    for (int i = 0; i < 3; i++) {
        CString s;
        // The returned length counts characters without the terminator.
        EXPECT_EQ(lstrlenW(expected[i]), combo.GetLBText(i, s));
        EXPECT_STREQ(expected[i], s.GetString());
    }
    // Starts with old content to show that a failed read empties the string instead of leaving it
    // as it was.
    CString none = L"stale";
    EXPECT_EQ(CB_ERR, combo.GetLBText(7, none));
    EXPECT_TRUE(none.IsEmpty());

    int payload = 0;
    EXPECT_NE(CB_ERR, combo.SetItemData(1, 42));
    EXPECT_NE(CB_ERR, combo.SetItemDataPtr(2, &payload));
    EXPECT_EQ(42u, combo.GetItemData(1));
    EXPECT_EQ(&payload, combo.GetItemDataPtr(2));

    // Starting at -1 searches from the top. The exact search needs the whole text, while
    // SelectString below accepts the prefix "Jo" and also selects the item found.
    EXPECT_EQ(2, combo.FindStringExact(-1, L"merge"));  // case-insensitive
    EXPECT_EQ(1, combo.SelectString(-1, L"Jo"));
    EXPECT_EQ(1, combo.GetCurSel());
    EXPECT_EQ(2, combo.SetCurSel(2));
    EXPECT_EQ(2, combo.GetCurSel());
    // The return value is the number of items left, 3 - 1 = 2, not the index that was deleted.
    EXPECT_EQ(2, combo.DeleteString(0));
    combo.ResetContent();
    EXPECT_EQ(0, combo.GetCount());
}

TEST_F(ControlsFixture, ListBoxSingleAndMultipleSelection)
{
    CListBox single;
    ASSERT_TRUE(single.Create(WS_VISIBLE | LBS_NOTIFY, Box(0), &host, 1003));
    // LBS_SORT is not set, so the indices follow the order of adding: "drei" stays at 2 instead of
    // moving to the front.
    for (const wchar_t* s : {L"eins", L"zwei", L"drei"})
        single.AddString(s);
    EXPECT_EQ(1, single.SetCurSel(1));
    EXPECT_EQ(1, single.GetCurSel());
    CString text;
    single.GetText(single.GetCurSel(), text);
    EXPECT_STREQ(L"zwei", text.GetString());
    // As with the combo box, a bad index gives the error code and clears the text left from the
    // previous read.
    EXPECT_EQ(LB_ERR, single.GetText(9, text));
    EXPECT_TRUE(text.IsEmpty());

    CRect item;
    ASSERT_NE(LB_ERR, single.GetItemRect(2, &item));
    // Starts as TRUE, so the FALSE expected below must really have been written by the call.
    BOOL outside = TRUE;
    EXPECT_EQ(2u, single.ItemFromPoint(item.CenterPoint(), outside));
    EXPECT_FALSE(outside);

    CListBox multi;
    // Range selection and the count of selected items need a multiple-selection style; a
    // single-selection list box answers them with LB_ERR.
    ASSERT_TRUE(multi.Create(WS_VISIBLE | LBS_EXTENDEDSEL, Box(1), &host, 1004));
    for (int i = 0; i < 5; i++)
        multi.AddString(L"x");
    // Both ends count: items 1, 2 and 3 are selected. Taking 2 out again leaves 1 and 3, which
    // GetSelItems reports in ascending order.
    EXPECT_NE(LB_ERR, multi.SelItemRange(TRUE, 1, 3));
    EXPECT_EQ(3, multi.GetSelCount());
    multi.SetSel(2, FALSE);
    int sel[5] = {};
    ASSERT_EQ(2, multi.GetSelItems(5, sel));
    EXPECT_EQ(1, sel[0]);
    EXPECT_EQ(3, sel[1]);
    EXPECT_EQ(0, multi.GetSel(2));
}

TEST_F(ControlsFixture, ProgressSliderSpinAndScrollBarRanges)
{
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, Box(0), &host, 1005));
    progress.SetRange32(0, 1000);
    int lo = -1, hi = -1;
    progress.GetRange(lo, hi);
    EXPECT_EQ(0, lo);
    EXPECT_EQ(1000, hi);
    // SetPos, OffsetPos and StepIt return the position before the change: 0, then 250, then 300.
    // The position itself goes 250, 300, 310.
    EXPECT_EQ(0, progress.SetPos(250));
    EXPECT_EQ(250, progress.OffsetPos(50));
    EXPECT_EQ(300, progress.GetPos());
    progress.SetStep(10);
    EXPECT_EQ(10, progress.GetStep());
    EXPECT_EQ(300, progress.StepIt());
    EXPECT_EQ(310, progress.GetPos());

    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_ENABLESELRANGE, Box(1), &host, 1006));
    // The bounds cannot travel as a packed pair of 16-bit values, where 70000 would come back as
    // 4464 (70000 - 65536).
    slider.SetRange(-50, 70000);  // wider than 16 bits
    slider.GetRange(lo, hi);
    EXPECT_EQ(-50, lo);
    EXPECT_EQ(70000, hi);
    // Cut to 16 bits this position would read as 64.
    slider.SetPos(65600);
    EXPECT_EQ(65600, slider.GetPos());
    // A position past the end is held at the upper bound.
    slider.SetPos(90000);
    EXPECT_EQ(70000, slider.GetPos());
    slider.SetLineSize(7);
    EXPECT_EQ(7, slider.GetLineSize());
    // The slider keeps a selection range just because it was created with TBS_ENABLESELRANGE.
    slider.SetSelection(10, 20);
    slider.GetSelection(lo, hi);
    EXPECT_EQ(10, lo);
    EXPECT_EQ(20, hi);

    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_VISIBLE, Box(2), &host, 1007));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT, Box(3), &host, 1008));
    spin.SetBuddy(&buddy);
    // The spin control knows its buddy by window handle; getting the same object back shows that
    // the handle is mapped to its owning wrapper.
    EXPECT_EQ(&buddy, spin.GetBuddy());
    spin.SetRange(-10, 100);
    spin.GetRange(lo, hi);
    EXPECT_EQ(-10, lo);
    EXPECT_EQ(100, hi);
    // A negative position within 16 bits checks the sign: the low word for -5 is 65531 if it is
    // read as unsigned.
    spin.SetPos(-5);
    EXPECT_EQ(-5, spin.GetPos());
    spin.SetRange32(-100000, 100000);
    spin.GetRange32(lo, hi);
    EXPECT_EQ(-100000, lo);
    EXPECT_EQ(100000, hi);
    spin.SetPos32(-99999);
    // Preset to TRUE so that a successful read has to clear it.
    BOOL error = TRUE;
    EXPECT_EQ(-99999, spin.GetPos32(&error));
    EXPECT_FALSE(error);

    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_HORZ, CRect(10, 300, 210, 320), &host, 1009));
    // The thumb covers 10 units of the range 0 to 100, so the furthest position is 100 - (10 - 1)
    // = 91. Setting 95 below therefore lands on 91, while the range itself still ends at 100.
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE, 0, 100, 10};
    bar.SetScrollInfo(&si);
    EXPECT_EQ(91, bar.GetScrollLimit());
    bar.SetScrollPos(95);
    EXPECT_EQ(91, bar.GetScrollPos());
    bar.GetScrollRange(&lo, &hi);
    EXPECT_EQ(0, lo);
    EXPECT_EQ(100, hi);
}

TEST_F(ControlsFixture, ButtonCheckStylesAndClick)
{
    CButton check;
    ASSERT_TRUE(check.Create(L"Skip deleted", WS_VISIBLE | BS_AUTOCHECKBOX, Box(0), &host, 1010));
    // The type is held in the low bits of the style; the mask removes other button flags before
    // comparing.
    EXPECT_EQ(static_cast<UINT>(BS_AUTOCHECKBOX), check.GetButtonStyle() & BS_TYPEMASK);
    EXPECT_EQ(BST_UNCHECKED, check.GetCheck());
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(BST_CHECKED, check.GetCheck());
    // An automatic check box changes its own state when clicked, so no handler in the parent is
    // needed to go from checked to unchecked.
    check.Click();
    EXPECT_EQ(BST_UNCHECKED, check.GetCheck());
    CString caption;
    check.GetWindowText(caption);
    EXPECT_STREQ(L"Skip deleted", caption.GetString());
}

// Owner-drawn controls get their draw, measure and compare calls through
// reflection from the parent.
class RecordingButton : public CButton {
public:
    // Keeps the requested action instead of drawing, so the test can see both that the call
    // arrived and what it carried.
    void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(dis->itemAction); }
    std::vector<UINT> drawn;
};

// Answers the measure request with an unusual height, which the test can recognise when it reads
// the item height back.
class RecordingCombo : public CComboBox {
public:
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override
    {
        measured++;
        mis->itemHeight = 21;
    }
    int measured = 0;
};

// Sorts its items (item data = a number) in descending order.
class DescendingList : public CListBox {
public:
    // A negative result puts the first item ahead of the second. For 9 and 3 it returns -1, so the
    // larger number comes first; equal numbers give 0.
    int CompareItem(LPCOMPAREITEMSTRUCT cis) override
    {
        compared++;
        // The list has no LBS_HASSTRINGS style, so the value passed to AddString is itself the
        // item data that is compared.
        auto a = static_cast<int>(cis->itemData1), b = static_cast<int>(cis->itemData2);
        return a > b ? -1 : a < b ? 1 : 0;
    }
    int compared = 0;
};

TEST_F(ControlsFixture, OwnerDrawCallsReachTheControl)
{
    RecordingButton button;
    ASSERT_TRUE(button.Create(L"", WS_VISIBLE | BS_OWNERDRAW, Box(0), &host, 1011));
    // The message is built by hand because the hidden host causes no real painting. It is sent to
    // the host, not to the button; hwndItem names the child that should receive it.
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 1011;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = button.GetSafeHwnd();
    // A real DC of the button, released again once the message has been handled.
    dis.hDC = ::GetDC(button.GetSafeHwnd());
    host.SendMessage(WM_DRAWITEM, 1011, reinterpret_cast<LPARAM>(&dis));
    ::ReleaseDC(button.GetSafeHwnd(), dis.hDC);
    ASSERT_EQ(1u, button.drawn.size());
    EXPECT_EQ(static_cast<UINT>(ODA_DRAWENTIRE), button.drawn[0]);

    RecordingCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             Box(1), &host, 1012));
    // The measure request is sent while the combo box is still being created, so it must find its
    // way to this object before Create returns.
    EXPECT_GT(combo.measured, 0);
    EXPECT_EQ(21, combo.GetItemHeight(0));

    DescendingList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, Box(2), &host, 1013));
    // The numbers travel as pointer values and are never read as text. Each insertion into the
    // sorted list makes it ask for comparisons, so 3, 9, 1, 5 end up as 9, 5, 3, 1.
    for (int v : {3, 9, 1, 5})
        list.AddString(reinterpret_cast<LPCTSTR>(static_cast<INT_PTR>(v)));
    EXPECT_GT(list.compared, 0);
    const DWORD_PTR order[] = {9, 5, 3, 1};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(order[i], list.GetItemData(i)) << i;
}

TEST_F(ControlsFixture, ListViewItemsColumnsAndSelection)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, Box(0), &host, 1014));
    // Turns on the state images that SetCheck and GetCheck work with further down.
    list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    EXPECT_EQ(0, list.InsertColumn(0, L"NSF Name", LVCFMT_LEFT, 100));
    EXPECT_EQ(1, list.InsertColumn(1, L"Status", LVCFMT_LEFT, 80));
    ASSERT_NE(nullptr, list.GetHeaderCtrl());
    EXPECT_EQ(2, list.GetHeaderCtrl()->GetItemCount());

    CString longText;
    // Builds 60 * 12 = 720 characters, so a getter that stopped at a short buffer would return a
    // cut text.
    for (int i = 0; i < 60; i++)
        longText += L"Verzeichnis ";
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(i, list.InsertItem(i, i == 1 ? longText.GetString() : L"a.nsf"));
    EXPECT_TRUE(list.SetItemText(2, 1, L"Completed"));
    EXPECT_STREQ(L"Completed", list.GetItemText(2, 1).GetString());
    EXPECT_EQ(longText, list.GetItemText(1, 0));
    EXPECT_TRUE(list.GetItemText(0, 1).IsEmpty());

    EXPECT_TRUE(list.SetItemData(1, 0x1234));
    EXPECT_EQ(0x1234u, list.GetItemData(1));

    // The second argument is the new state, the third the mask of bits that may change, so other
    // state bits stay untouched.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(2u, list.GetSelectedCount());
    std::vector<int> selected;
    POSITION pos = list.GetFirstSelectedItemPosition();
    // A null position ends the walk. Item 1 is not selected and must be skipped, leaving 0 and 2.
    while (pos)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ((std::vector<int>{0, 2}), selected);

    EXPECT_TRUE(list.SetCheck(1, TRUE));
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(2, list.GetItemCount());
}

TEST_F(ControlsFixture, TreeItemsNavigationAndText)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASLINES, Box(0), &host, 1015));
    HTREEITEM root = tree.InsertItem(L"Quelle");
    HTREEITEM a = tree.InsertItem(L"($All)", root);
    CString longText;
    // Builds 40 * 16 = 640 characters, again to catch text cut off by a short buffer.
    for (int i = 0; i < 40; i++)
        longText += L"Ordnerübersicht ";
    // New items go behind their existing siblings by default, which makes b the next sibling of a.
    HTREEITEM b = tree.InsertItem(longText, root);
    ASSERT_TRUE(root && a && b);
    EXPECT_EQ(3u, tree.GetCount());
    EXPECT_EQ(root, tree.GetRootItem());
    EXPECT_EQ(a, tree.GetChildItem(root));
    EXPECT_EQ(b, tree.GetNextSiblingItem(a));
    EXPECT_EQ(root, tree.GetParentItem(b));
    EXPECT_TRUE(tree.ItemHasChildren(root));
    EXPECT_EQ(longText, tree.GetItemText(b));
    EXPECT_TRUE(tree.SetItemText(a, L"Inbox"));
    EXPECT_STREQ(L"Inbox", tree.GetItemText(a).GetString());
    EXPECT_TRUE(tree.SetItemData(b, 77));
    EXPECT_EQ(77u, tree.GetItemData(b));
    EXPECT_TRUE(tree.SelectItem(b));
    EXPECT_EQ(b, tree.GetSelectedItem());
    // Deleting a parent takes its whole branch along, so the count drops from 3 to 0.
    EXPECT_TRUE(tree.DeleteItem(root));
    EXPECT_EQ(0u, tree.GetCount());
}

TEST_F(ControlsFixture, TabsAndToolTips)
{
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, Box(0), &host, 1016));
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(i, tabs.InsertItem(i, i == 2 ? L"Übersicht" : L"Seite"));
    EXPECT_EQ(3, tabs.GetItemCount());
    // The return value is the tab selected before; the first tab was selected when it was
    // inserted.
    EXPECT_EQ(0, tabs.SetCurSel(2));
    EXPECT_EQ(2, tabs.GetCurSel());
    wchar_t buf[32] = {};
    TCITEM item = {};
    item.mask = TCIF_TEXT;
    // The caller supplies the text buffer, and cchTextMax limits how much may be written into it.
    item.pszText = buf;
    item.cchTextMax = 32;
    ASSERT_TRUE(tabs.GetItem(2, &item));
    EXPECT_STREQ(L"Übersicht", buf);

    CButton target;
    ASSERT_TRUE(target.Create(L"OK", WS_VISIBLE, Box(1), &host, 1017));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&host));
    // The tool is the window itself, with its handle as identifier; the check of uId below relies
    // on this.
    ASSERT_TRUE(tip.AddTool(&target, L"Startet die Zusammenführung"));
    EXPECT_EQ(1, tip.GetToolCount());
    CString text;
    tip.GetText(text, &target);
    EXPECT_STREQ(L"Startet die Zusammenführung", text.GetString());
    // Replaces the text of the registered tool and does not add a second one.
    tip.UpdateTipText(L"Anderer Text", &target);
    tip.GetText(text, &target);
    EXPECT_STREQ(L"Anderer Text", text.GetString());
    CToolInfo info;
    EXPECT_TRUE(tip.GetToolInfo(info, &target));
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(target.GetSafeHwnd()), info.uId);
    tip.DelTool(&target);
    EXPECT_EQ(0, tip.GetToolCount());
}

TEST_F(ControlsFixture, StaticImagesRoundTrip)
{
    CStatic icon;
    ASSERT_TRUE(icon.Create(L"", WS_VISIBLE | SS_ICON, Box(0), &host));
    // A system icon is shared, so the test does not destroy it.
    HICON h = ::LoadIconW(nullptr, IDI_INFORMATION);
    icon.SetIcon(h);
    EXPECT_EQ(h, icon.GetIcon());

    CStatic picture;
    ASSERT_TRUE(picture.Create(L"", WS_VISIBLE | SS_BITMAP, Box(1), &host));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(4, 4, 1, 32, nullptr));
    picture.SetBitmap(bmp);
    EXPECT_EQ(static_cast<HBITMAP>(bmp), picture.GetBitmap());
    // bmp was declared last and is destructed first, while the control still exists. Taking the
    // bitmap out beforehand keeps the control from holding a deleted handle.
    picture.SetBitmap(nullptr);
}

} // namespace
