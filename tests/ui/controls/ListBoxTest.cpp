// The library's list box: item records under the caller's item data,
// captions and separators that keep the selection off them, item heights,
// pins and their click notification, hot tracking, accessibility children
// and the painting of selected, disabled and caption items.

#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "CZaraGlobalData.h"
#include "CZaraListBox.h"
#include "CZaraStatic.h"
#include "CZaraVisualManager.h"
#include "ControlsTestHost.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"
#include "ZaraControlMessages.h"
#include "ZaraLookControlsTable.h"

namespace {

// Records pin clicks.
class PinHostWnd : public ControlsHostWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> pins;
    // Takes the pin message out of the normal handling and keeps both parameters: the first is the
    // list's control id, the second the index of the item whose pin was clicked.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_ON_CLICK_LISTBOX_PIN) {
            pins.emplace_back(wParam, lParam);
            return 0;
        }
        return ControlsHostWnd::WindowProc(message, wParam, lParam);
    }
};

// Sorts by the caller's data and records item clicks.
class TestListBox : public CZaraListBox {
public:
    std::vector<int> clickedItems;
    int CompareItem(LPCOMPAREITEMSTRUCT p) override
    {
        // Compares and does not subtract, because item data are unsigned: 10 - 30 would wrap round
        // to a huge number and sort the wrong way.
        return p->itemData1 < p->itemData2 ? -1 : (p->itemData1 > p->itemData2 ? 1 : 0);
    }
    void OnClickItem(int nIndex) override { clickedItems.push_back(nIndex); }
};

// Gives each test a host window and a list object without a window. Tests choose the list styles
// themselves through Create, since the styles decide whether the list keeps item records at all.
class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CZaraVisualManager::GetInstance();
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"list host", WS_POPUP | WS_VISIBLE, 20, 20, 300, 300,
                                  nullptr, nullptr));
    }
    void TearDown() override
    {
        // A test may have failed before creating the list or have destroyed it already, so the
        // handle is checked first.
        if (list.GetSafeHwnd() != nullptr)
            list.DestroyWindow();
        host.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // The id 7 is the one the pin tests expect back in the host's message.
    void Create(DWORD dwStyle)
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | dwStyle, CRect(0, 0, 200, 200), &host,
                                7));
    }
    // Three items and a caption: "One", caption "Group", "Two", "Three".
    void FillWithCaption()
    {
        list.AddString(L"One");
        list.AddCaption(L"Group");
        list.AddString(L"Two");
        list.AddString(L"Three");
    }
    // Twenty pixels from the left is on the item but far from the pin, which sits at the right
    // edge.
    CPoint ItemPoint(int nIndex, int x = 20)
    {
        CRect rect;
        list.GetItemRect(nIndex, rect);
        return CPoint(rect.left + x, rect.CenterPoint().y);
    }
    // Three pixels inside the right edge, at half height, which falls on the item's pin when it
    // has one.
    CPoint PinPoint(int nIndex)
    {
        CRect rect;
        list.GetItemRect(nIndex, rect);
        return CPoint(rect.right - 3, rect.CenterPoint().y);
    }
    // Press and release have separate points, so a test can press on one item and let go on
    // another.
    void Click(CPoint ptDown, CPoint ptUp)
    {
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDown.x, ptDown.y));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptUp.x, ptUp.y));
    }
    // Accessibility child ids start at 1, as 0 means the list itself. Without pins, item n is
    // child n + 1.
    static VARIANT Child(long nId)
    {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = nId;
        return v;
    }
    // The name handed out belongs to the caller, so it is copied and then freed. A failure gives a
    // text that no item has.
    CString AccName(long nId)
    {
        BSTR bstr = nullptr;
        if (list.get_accName(Child(nId), &bstr) != S_OK)
            return L"<none>";
        CString str(bstr);
        ::SysFreeString(bstr);
        return str;
    }
    long AccRole(long nId)
    {
        VARIANT v;
        return list.get_accRole(Child(nId), &v) == S_OK ? v.lVal : -1;
    }

    PinHostWnd host;
    TestListBox list;
};

}  // namespace

TEST_F(ListBoxTest, ItemDataIsTheCallersAboveTheRecords)
{
    Create(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    list.AddString(L"a");
    list.AddString(L"b");
    EXPECT_EQ(0u, list.GetItemData(0));
    EXPECT_EQ(0, list.SetItemData(1, 0x1234));
    EXPECT_EQ(0x1234u, list.GetItemData(1));
    list.SetItemImage(1, 3);
    EXPECT_EQ(0x1234u, list.GetItemData(1)) << "the record holds both";
    EXPECT_EQ(3, list.GetItemImage(1));
    // Only items 0 and 1 exist. Index 5 is refused or answered with a neutral value: no data, no
    // image, and enabled.
    EXPECT_EQ(LB_ERR, list.SetItemData(5, 1));
    // LB_ERR is -1, and the item data are unsigned, so the error arrives as the value with all
    // bits set.
    EXPECT_EQ((DWORD_PTR)LB_ERR, list.GetItemData(5));
    EXPECT_EQ(-1, list.GetItemImage(5));
    EXPECT_TRUE(list.IsItemEnabled(5));
}

TEST_F(ListBoxTest, ListsWithoutStringsWrapTheAddedDataAndSortByIt)
{
    Create(LBS_OWNERDRAWFIXED | LBS_SORT);
    // Without LBS_HASSTRINGS the list stores no texts, and the pointer passed to AddString is
    // itself the item data. The numbers go in as 30, 10, 20 and come out in CompareItem's order.
    list.AddString((LPCWSTR)(DWORD_PTR)30);
    list.AddString((LPCWSTR)(DWORD_PTR)10);
    list.AddString((LPCWSTR)(DWORD_PTR)20);
    ASSERT_EQ(3, list.GetCount());
    EXPECT_EQ(10u, list.GetItemData(0));
    EXPECT_EQ(20u, list.GetItemData(1));
    EXPECT_EQ(30u, list.GetItemData(2));
    ASSERT_TRUE(list.GetItemInfo(0) != nullptr);
    EXPECT_EQ(10u, list.GetItemInfo(0)->m_dwData);
}

TEST_F(ListBoxTest, APlainListKeepsThePlainItemData)
{
    // The list is not owner-drawn, so the system's item data are the caller's own and there is
    // nowhere to keep an image.
    Create(LBS_HASSTRINGS);
    list.AddString(L"a");
    list.SetItemData(0, 77);
    EXPECT_EQ(77u, list.GetItemData(0));
    EXPECT_EQ(nullptr, list.GetItemInfo(0));
    list.SetItemImage(0, 2);
    EXPECT_EQ(-1, list.GetItemImage(0)) << "no records in a plain list";
}

TEST_F(ListBoxTest, CaptionsTakeNoClicksAndTheKeyboardSkipsThem)
{
    Create(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    FillWithCaption();
    list.AddSeparator();
    list.AddString(L"Four");
    // The list is now One at 0, the caption at 1, Two at 2, Three at 3, the separator at 4 and
    // Four at 5. A separator is not told apart by its position but by its own mark.
    EXPECT_TRUE(list.IsCaptionItem(1));
    EXPECT_FALSE(list.IsSeparatorItem(1));
    EXPECT_TRUE(list.IsSeparatorItem(4));
    EXPECT_FALSE(list.IsCaptionItem(2));

    list.SetCurSel(0);
    // Item 0 stays selected from before, so a click that merely cleared the selection would be
    // noticed as well.
    Click(ItemPoint(1), ItemPoint(1));
    EXPECT_EQ(0, list.GetCurSel()) << "a click on a caption selects nothing";
    Click(ItemPoint(2), ItemPoint(2));
    EXPECT_EQ(2, list.GetCurSel());

    const struct {
        int nFrom;
        UINT nKey;
        int nExpected;
    } keys[] = {
        {0, VK_DOWN, 2},  // over the caption
        {2, VK_UP, 0},    // back over it
        {3, VK_DOWN, 5},  // over the separator
        {5, VK_UP, 3},
    };
    for (const auto& k : keys) {
        list.SetCurSel(k.nFrom);
        // The key goes to the list itself. The selection must land on the next item that can be
        // selected, so from 0 Down gives 2 and not 1.
        list.SendMessage(WM_KEYDOWN, k.nKey, 0);
        EXPECT_EQ(k.nExpected, list.GetCurSel()) << k.nFrom << " key " << k.nKey;
    }

    // A caption first: Up from the item under it finds nothing and stays.
    list.ResetContent();
    EXPECT_FALSE(list.IsCaptionItem(1)) << "the captions went with the items";
    list.AddCaption(L"Top");
    list.AddString(L"a");
    list.SetCurSel(1);
    list.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(1, list.GetCurSel());

    // Deleting an item above a caption moves the caption up with its item.
    list.AddCaption(L"Second");
    // The list holds Top at 0, "a" at 1 and Second at 2. Deleting 1 makes Second number 1, and no
    // mark may stay behind at 2.
    ASSERT_TRUE(list.IsCaptionItem(2));
    list.DeleteString(1);
    EXPECT_TRUE(list.IsCaptionItem(1));
    EXPECT_FALSE(list.IsCaptionItem(2));
}

TEST_F(ListBoxTest, SeparatorsAndCaptionsOfAVariableList)
{
    Create(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS);
    list.AddString(L"Item");
    list.AddCaption(L"Group");
    list.AddSeparator();
    // The qualified call reads the height the system list holds for one item, while GetItemHeight
    // without an index is the library's own height for an ordinary item.
    const int nItem = list.CListBox::GetItemHeight(0);
    EXPECT_EQ(nItem, list.GetItemHeight());
    // A caption is an ordinary item plus 10 pixels for its line, and a separator is those 10
    // pixels alone. Such heights need LBS_OWNERDRAWVARIABLE, as a fixed list has one height for
    // all items.
    EXPECT_EQ(nItem + 10, list.CListBox::GetItemHeight(1));
    EXPECT_EQ(10, list.CListBox::GetItemHeight(2));
}

TEST_F(ListBoxTest, AMulticolumnListHasNoCaptionsHotTrackingOrTabStops)
{
    Create(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_MULTICOLUMN);
    list.AddCaption(L"Group");
    // The caption is refused altogether and not added as an ordinary item, so the list is still
    // empty.
    EXPECT_EQ(0, list.GetCount());
    int nStops[] = {40};
    EXPECT_EQ(0, list.SendMessage(LB_SETTABSTOPS, 1, (LPARAM)nStops));
    list.AddString(L"a");
    // The string just added is item 0, since the caption left nothing before it.
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
    EXPECT_EQ(0, list.GetHotItem()) << "the hot item is known";
}

TEST_F(ListBoxTest, PinClicksAreReportedOnlyWhereTheyWerePressed)
{
    Create(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    FillWithCaption();
    list.EnablePins();
    list.SetItemPinned(2, TRUE);
    EXPECT_TRUE(list.IsItemPinned(2));

    // Pressed and released on the same pin: the host hears of it with list id 7 and item 2, and
    // the list does not count it as a click on the item.
    Click(PinPoint(2), PinPoint(2));
    ASSERT_EQ(1u, host.pins.size());
    EXPECT_EQ(7u, host.pins[0].first);
    EXPECT_EQ(2, host.pins[0].second);
    EXPECT_TRUE(list.clickedItems.empty());

    // Pressed on the pin of item 2 and released on that of item 3. This yields neither a pin
    // message nor an item click, as the count here and the recorded clicks below show.
    Click(PinPoint(2), PinPoint(3));
    EXPECT_EQ(1u, host.pins.size()) << "released on another item";
    Click(ItemPoint(3), ItemPoint(3));
    EXPECT_EQ(std::vector<int>{3}, list.clickedItems) << "a click beside the pin is an item click";

    // A disabled item has no pin area but is hot and selected like any other.
    list.EnableItem(0, FALSE);
    // The looks learn it through the controls' table.
    const zara::LookControlsTable& looks = zara::LookControls();
    ASSERT_NE(nullptr, looks.pfnIsListBoxItemEnabled);
    EXPECT_FALSE(looks.pfnIsListBoxItemEnabled(&list, 0));
    EXPECT_TRUE(looks.pfnIsListBoxItemEnabled(&list, 2));
    // Starts as TRUE, so the check below passes only if HitTest really writes FALSE.
    BOOL bPin = TRUE;
    EXPECT_EQ(0, list.HitTest(PinPoint(0), &bPin));
    EXPECT_FALSE(bPin);
    // The same spot that hits a pin on other items is plain item area here: no new pin message,
    // but the item is selected.
    Click(PinPoint(0), PinPoint(0));
    EXPECT_EQ(1u, host.pins.size());
    EXPECT_EQ(0, list.GetCurSel());
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(PinPoint(0).x, PinPoint(0).y));
    EXPECT_EQ(0, list.GetHotItem());
    EXPECT_FALSE(list.IsHotOnPin());
    // The same kind of point on an enabled item, for contrast: the item is hot and the pointer is
    // on its pin.
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(PinPoint(2).x, PinPoint(2).y));
    EXPECT_EQ(2, list.GetHotItem());
    EXPECT_TRUE(list.IsHotOnPin());
    list.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(-1, list.GetHotItem());

    list.ResetPins();
    EXPECT_FALSE(list.IsItemPinned(2));
}

TEST_F(ListBoxTest, AccessibilityChildrenCountPinsAfterTheirItems)
{
    Create(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    FillWithCaption();
    long n = 0;
    ASSERT_EQ(S_OK, list.get_accChildCount(&n));
    EXPECT_EQ(4, n) << "without pins one child per item";
    EXPECT_EQ(ROLE_SYSTEM_STATICTEXT, AccRole(2));

    list.EnablePins();
    list.SetItemPinned(0, TRUE);
    list.EnableItem(3, FALSE);
    ASSERT_EQ(S_OK, list.get_accChildCount(&n));
    // Four items and three pins make 7, as the caption has no pin. Each pin takes the id right
    // after its item and pushes the later ids up.
    EXPECT_EQ(7, n);
    // The whole numbering with pins. Three, the disabled item, still has its pin as a child,
    // although the pin area does not answer the mouse.
    const struct {
        long nId;
        long nRole;
        LPCWSTR lpszName;
    } children[] = {
        {1, ROLE_SYSTEM_LISTITEM, L"One"},    {2, ROLE_SYSTEM_PUSHBUTTON, L"pin button One"},
        {3, ROLE_SYSTEM_STATICTEXT, L"Group"}, {4, ROLE_SYSTEM_LISTITEM, L"Two"},
        {5, ROLE_SYSTEM_PUSHBUTTON, L"pin button Two"}, {6, ROLE_SYSTEM_LISTITEM, L"Three"},
        {7, ROLE_SYSTEM_PUSHBUTTON, L"pin button Three"},
    };
    for (const auto& c : children) {
        EXPECT_EQ(c.nRole, AccRole(c.nId)) << c.nId;
        EXPECT_STREQ(c.lpszName, AccName(c.nId)) << c.nId;
    }
    // Seven is the last child, so 8 is refused.
    EXPECT_EQ(-1, AccRole(8));
    EXPECT_EQ(E_INVALIDARG, list.get_accChildCount(nullptr));

    VARIANT state;
    // Child 2 is the pin of item 0, which was pinned above; child 7 is the pin of the disabled
    // item 3.
    ASSERT_EQ(S_OK, list.get_accState(Child(2), &state));
    EXPECT_NE(0, state.lVal & STATE_SYSTEM_PRESSED) << "pinned";
    ASSERT_EQ(S_OK, list.get_accState(Child(7), &state));
    EXPECT_NE(0, state.lVal & STATE_SYSTEM_UNAVAILABLE);

    // Child 5 is the pin of item 2. Its default action sends the host the same message as a click
    // would, with the item's index and not the child id.
    EXPECT_EQ(S_OK, list.accDoDefaultAction(Child(5)));
    ASSERT_EQ(1u, host.pins.size());
    EXPECT_EQ(2, host.pins[0].second);
    EXPECT_EQ(S_FALSE, list.accDoDefaultAction(Child(6))) << "disabled";
    EXPECT_EQ(S_FALSE, list.accDoDefaultAction(Child(3))) << "caption";
    // Child 4 is item 2 itself, so this arrives as an item click and not as a pin click.
    EXPECT_EQ(S_OK, list.accDoDefaultAction(Child(4)));
    EXPECT_EQ(std::vector<int>{2}, list.clickedItems);

    // Hit testing finds the pin child on the pin area.
    CPoint pt = PinPoint(2);
    // Accessibility hit testing works in screen coordinates, while PinPoint and ItemPoint give
    // client ones.
    list.ClientToScreen(&pt);
    VARIANT hit;
    ASSERT_EQ(S_OK, list.accHitTest(pt.x, pt.y, &hit));
    EXPECT_EQ(5, hit.lVal);
    pt = ItemPoint(2);
    list.ClientToScreen(&pt);
    ASSERT_EQ(S_OK, list.accHitTest(pt.x, pt.y, &hit));
    EXPECT_EQ(4, hit.lVal);
}

TEST_F(ListBoxTest, PaintsSelectedDisabledAndCaptionItems)
{
    Create(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    FillWithCaption();
    list.SetCurSel(2);
    list.EnableItem(3, FALSE);
    CRect rectClient;
    list.GetClientRect(rectClient);
    // The canvas starts in a colour the list does not use, so any spot the painting leaves out
    // would show up.
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    list.DoPaint(&canvas.DC());

    CRect rect2, rect3, rect1;
    list.GetItemRect(2, rect2);
    list.GetItemRect(3, rect3);
    list.GetItemRect(1, rect1);
    // The corner lies below the last item, so this checks that the empty part of the list is
    // filled too.
    EXPECT_EQ(g_globalData.m_clrWindow, canvas.Pixel(rectClient.right - 5, rectClient.bottom - 5));
    // Samples are taken near the right edge, away from the short texts, so that they meet the
    // background.
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), canvas.Pixel(rect2.right - 5, rect2.top + 1)) << "the selection";
    EXPECT_EQ(g_globalData.m_clrWindow, canvas.Pixel(rect3.right - 5, rect3.top + 1));

    // The disabled item's text is drawn in the look's disabled colour.
    const COLORREF clrDisabled = CZaraVisualManager::GetInstance()->GetToolbarDisabledTextColor();
    int nDisabledPixels = 0;
    for (int y = rect3.top; y < rect3.bottom; y++)
        for (int x = rect3.left; x < rect3.left + 60; x++)
            nDisabledPixels += canvas.Pixel(x, y) == clrDisabled ? 1 : 0;
    // Smoothed text has few pixels in the exact colour, so a handful is enough and no fixed number
    // is asked for.
    EXPECT_GT(nDisabledPixels, 5);

}

TEST_F(ListBoxTest, ACaptionDrawsItsTextWithALineUnderItAndASeparatorOnlyTheLine)
{
    Create(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS);
    FillWithCaption();
    list.AddSeparator();
    CRect rectClient;
    list.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    list.DoPaint(&canvas.DC());
    const COLORREF clrLine = g_globalData.m_clrBtnShadow;
    // Item 1 is the caption and item 4 the separator added after Three.
    for (int nIndex : {1, 4}) {
        CRect rect;
        list.GetItemRect(nIndex, rect);
        // Collects the rows that have the line colour in one column near the right edge, beyond
        // the text. Exactly one row means that the line is one pixel thick and drawn once.
        std::vector<int> rows;
        for (int y = rect.top; y < rect.bottom; y++)
            if (canvas.Pixel(rect.right - 20, y) == clrLine)
                rows.push_back(y);
        ASSERT_EQ(1u, rows.size()) << nIndex;
        const int yMiddle = rect.CenterPoint().y;
        if (nIndex == 4)
            EXPECT_EQ(yMiddle, rows[0]) << "a separator's line is in its middle";
        else
            EXPECT_GT(rows[0], yMiddle) << "a caption's line is under its text";
        // Counts pixels at the left that are neither background nor line. What is left over can
        // only be text, so a separator must have none.
        int nTextPixels = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.left + 40; x++)
                nTextPixels += canvas.Pixel(x, y) != g_globalData.m_clrWindow && canvas.Pixel(x, y) != clrLine ? 1 : 0;
        if (nIndex == 4)
            EXPECT_EQ(0, nTextPixels);
        else
            EXPECT_GT(nTextPixels, 5);
    }
}

namespace {

// A 16 x 16 icon of one colour.
HICON SolidIcon(COLORREF clr)
{
    CClientDC dc(nullptr);
    CBitmap bmpColor, bmpMask;
    // Made from the screen's context and not from the memory one, which starts with a monochrome
    // bitmap and would give a bitmap without colours.
    bmpColor.CreateCompatibleBitmap(&dc, 16, 16);
    bmpMask.CreateBitmap(16, 16, 1, 1, nullptr);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    CBitmap* pOld = dcMem.SelectObject(&bmpColor);
    dcMem.FillSolidRect(0, 0, 16, 16, clr);
    dcMem.SelectObject(&bmpMask);
    // Black in the mask means opaque, so the icon covers its whole square.
    dcMem.PatBlt(0, 0, 16, 16, BLACKNESS);
    // Takes the mask out of the context first, as a bitmap should not be selected anywhere while
    // an icon is made from it.
    dcMem.SelectObject(pOld);
    ICONINFO info = {TRUE, 0, 0, (HBITMAP)bmpMask.GetSafeHandle(), (HBITMAP)bmpColor.GetSafeHandle()};
    return ::CreateIconIndirect(&info);
}

}  // namespace

TEST_F(ListBoxTest, ImagesSetTheItemHeightAndDisabledIconsDrawGrey)
{
    Create(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    list.AddString(L"Red");
    list.AddString(L"Grey");
    // The number is no image list, and the list must notice that and refuse it.
    EXPECT_FALSE(list.SetImageList((HIMAGELIST)(INT_PTR)0x1234));
    HIMAGELIST hList = ::ImageList_Create(16, 24, ILC_COLOR32, 1, 1);
    ::ImageList_SetImageCount(hList, 1);
    EXPECT_TRUE(list.SetImageList(hList, 3));
    // The image is 24 high, and the margin of 3 comes above and below it: 24 + 2 * 3 = 30 at
    // least.
    EXPECT_GE(list.CListBox::GetItemHeight(0), 24 + 6);

    HICON hIcon = SolidIcon(RGB(220, 0, 0));
    list.SetItemIcon(0, hIcon);
    list.SetItemIcon(1, hIcon);
    ::DestroyIcon(hIcon);  // the list keeps copies
    ASSERT_TRUE(list.GetItemIcon(1) != nullptr);
    list.EnableItem(1, FALSE);
    CRect rectClient;
    list.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    list.DoPaint(&canvas.DC());
    CRect rect0, rect1;
    list.GetItemRect(0, rect0);
    list.GetItemRect(1, rect1);
    // The last 8 is half the icon's width of 16, so the probe falls in the middle column of the
    // icon.
    const int x = rect0.left + 2 + DpiScaleValue(4) + 8;
    EXPECT_EQ(RGB(220, 0, 0), canvas.Pixel(x, rect0.CenterPoint().y));
    // The icon was pure red, with 220 against 0 and 0. Equal channels show that it was changed to
    // grey and not just left out or drawn in its own colour.
    const COLORREF clrGrey = canvas.Pixel(x, rect1.CenterPoint().y);
    EXPECT_EQ(GetRValue(clrGrey), GetGValue(clrGrey)) << "a grey copy";
    EXPECT_EQ(GetGValue(clrGrey), GetBValue(clrGrey));

    // Null takes the item's icon away again.
    list.SetItemIcon(0, nullptr);
    EXPECT_EQ(nullptr, list.GetItemIcon(0));
    // The window goes before the image list that it still refers to. The test made the image list,
    // so the test destroys it.
    list.DestroyWindow();
    ::ImageList_Destroy(hList);
}

// With no item icon, an item without an image starts its text at the margin,
// whether or not the list has an image list for other items.
TEST_F(ListBoxTest, AnItemWithoutAnImageStartsItsTextAtTheMargin)
{
    // Makes a fresh list, paints it and returns the first column that holds anything but
    // background, or -1 for none. It destroys the window at the end so that it can run twice in
    // one test.
    auto textLeft = [this](BOOL bImageList) {
        Create(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
        list.AddString(L"MMMM");
        HIMAGELIST hList = nullptr;
        if (bImageList) {
            hList = ::ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
            ::ImageList_SetImageCount(hList, 1);
            EXPECT_TRUE(list.SetImageList(hList, 1));
        }
        EXPECT_EQ(-1, list.GetItemImage(0));
        CRect rectClient, rectItem;
        list.GetClientRect(rectClient);
        list.GetItemRect(0, rectItem);
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(255, 255, 255));
        list.DoPaint(&canvas.DC());
        // The background is read from the item itself, near its right edge where the short text
        // does not reach, so the look may choose any colour.
        const COLORREF clrBack = canvas.Pixel(rectItem.right - 2, rectItem.CenterPoint().y);
        int xLeft = -1;
        // Goes column by column from the left. The break leaves only the inner loop; the outer one
        // stops because xLeft is no longer negative. The item's top and bottom rows are skipped,
        // so that nothing drawn on its edge counts as text.
        for (int x = rectItem.left; x < rectItem.right && xLeft < 0; ++x)
            for (int y = rectItem.top + 1; y < rectItem.bottom - 1; ++y)
                if (canvas.Pixel(x, y) != clrBack) {
                    xLeft = x;
                    break;
                }
        list.DestroyWindow();
        if (hList != nullptr)
            ::ImageList_Destroy(hList);
        return xLeft;
    };
    const int xPlain = textLeft(FALSE);
    // Without this check two pictures without any text would agree on -1 and the comparison would
    // pass.
    ASSERT_GE(xPlain, 0);
    EXPECT_EQ(xPlain, textLeft(TRUE));
}

namespace {

// The system's standard object of a list, reduced to names and states: it
// answers each child's name as "std <id>" and every state as selected and
// selectable.
class FakeStdAccessible : public IAccessible {
public:
    // The ids in the order asked, which shows how the list turns its own child ids into those of
    // the standard object.
    std::vector<long> stateQueries;
    // Starts at 1, the reference that UseStdObject hands to the list.
    ULONG m_nRefs = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        // Answers for the interface and the two it derives from. As COM requires, the pointer
        // handed out carries a reference of its own.
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRefs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_nRefs; }  // lives on the test's stack
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch**) override { return E_NOTIMPL; }
    // The id is part of the name, so a test can see which child was asked for. The caller frees
    // the string.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT v, BSTR* p) override
    {
        *p = ::SysAllocString(CString(L"std ") + CString(std::to_wstring(v.lVal).c_str()));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT, VARIANT*) override { return E_NOTIMPL; }
    // Gives the same state for each child, so any difference between children in a test comes from
    // the list box and not from here.
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT v, VARIANT* p) override
    {
        stateQueries.push_back(v.lVal);
        p->vt = VT_I4;
        p->lVal = STATE_SYSTEM_SELECTED | STATE_SYSTEM_SELECTABLE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR*, VARIANT, long*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accLocation(long*, long*, long*, long*, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accHitTest(long, long, VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }
};

// A list whose standard object is the fake; it is taken back before the
// window goes.
class StdObjectListBox : public CZaraListBox {
public:
    // Lets go of the object held so far and takes over the caller's reference without adding one.
    // Calling it with null ends the list's use of the fake, which must happen while the fake still
    // exists.
    void UseStdObject(IAccessible* pObject)
    {
        if (m_pStdObject != nullptr)
            m_pStdObject->Release();
        m_pStdObject = pObject;
    }
};

// Without pins the list's own names and states apply, a disabled item adds
// the unavailable state; with pins captions and separators keep the list's
// state.
TEST_F(ListBoxTest, WithoutPinsTheListsOwnNamesAndStatesApply)
{
    // Declared before the list, so it is still there when the list object goes.
    FakeStdAccessible stdObject;
    StdObjectListBox own;
    ASSERT_TRUE(own.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                           CRect(0, 0, 200, 200), &host, 8));
    own.AddString(L"One");
    own.AddCaption(L"Group");
    own.AddSeparator();
    own.AddString(L"Two");
    own.EnableItem(3, FALSE);
    own.UseStdObject(&stdObject);
    // Answers -1 when the list refuses the child, which no combination of states used here equals.
    const auto state = [&](long nId) {
        VARIANT v;
        ::VariantInit(&v);
        return own.get_accState(Child(nId), &v) == S_OK ? v.lVal : -1;
    };
    const auto name = [&](long nId) {
        // Starts as null, so freeing it is harmless even when no name came back.
        BSTR bstr = nullptr;
        CString str = own.get_accName(Child(nId), &bstr) == S_OK ? CString(bstr) : CString(L"<none>");
        ::SysFreeString(bstr);
        return str;
    };
    const long nListState = STATE_SYSTEM_SELECTED | STATE_SYSTEM_SELECTABLE;
    struct Case {
        long nId;
        long nState;
        LPCWSTR lpszName;
    };
    // Child ids are item index plus one here, so the disabled item 3 is child 4. Names come
    // through unchanged, and so do the states of the caption and the separator.
    const Case withoutPins[] = {
        {1, nListState, L"std 1"},
        {2, nListState, L"std 2"},
        {3, nListState, L"std 3"},
        {4, nListState | STATE_SYSTEM_UNAVAILABLE, L"std 4"},
    };
    for (const Case& c : withoutPins) {
        SCOPED_TRACE(c.nId);
        EXPECT_EQ(c.nState, state(c.nId));
        EXPECT_STREQ(c.lpszName, name(c.nId));
    }

    // With pins: children One, its pin, Group, the separator, Two, its pin.
    own.EnablePins();
    // Drops the ids asked for without pins, so that the comparison below sees just the next two
    // calls.
    stdObject.stateQueries.clear();
    EXPECT_EQ(nListState, state(3));
    EXPECT_EQ(nListState, state(4));
    // With pins, Group is child 3 and the separator child 4, but the standard object knows no
    // pins. The list has to translate them back to 2 and 3.
    EXPECT_EQ(std::vector<long>({2, 3}), stdObject.stateQueries) << "asked for the list's own ids";
    EXPECT_STREQ(L"Separator", name(4));
    // Child 5 is the disabled item Two. Its state is now the list box's own: the selected and
    // selectable bits of the fake are missing.
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE, state(5));
    // Has to come before the window is destroyed, so that nothing in the list still points to the
    // object on the stack.
    own.UseStdObject(nullptr);
    own.DestroyWindow();
}

}  // namespace

// Fills a separator band by the backstage mode of the label it is handed:
// red with it, blue without.
class CSeparatorLabelLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CSeparatorLabelLook)
public:
    static constexpr COLORREF kBackstage = RGB(255, 0, 0);
    static constexpr COLORREF kPlain = RGB(0, 0, 255);
    // Says yes for every window, so the list box leaves the filling of its background to this
    // look.
    BOOL IsOwnerDrawListBoxStyle(CWnd*) override { return TRUE; }
    void OnFillListBoxBackground(CDC* pDC, CWnd* pWnd, CRect rect, BOOL) override
    {
        // The cast gives null for a window that is no label, such as the list itself. Those are
        // filled in blue like a label without backstage mode.
        const CZaraStatic* pLabel = DYNAMIC_DOWNCAST(CZaraStatic, pWnd);
        pDC->FillSolidRect(rect, pLabel != nullptr && pLabel->m_bBackstageMode ? kBackstage : kPlain);
    }
};
IMPLEMENT_DYNCREATE(CSeparatorLabelLook, CZaraVisualManager)

// The label of a caption's separator line is the backstage view's, in an
// ordinary list as in a backstage one: the look draws the line as it draws
// the backstage separators.
TEST_F(ListBoxTest, ACaptionSeparatorIsDrawnAsTheBackstageViewsLine)
{
    // A guard and not a plain call at the end, because a failed ASSERT returns from the test at
    // once and the look must not stay set for the next one.
    struct LookGuard {
        LookGuard() { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CSeparatorLabelLook)); }
        ~LookGuard() { CZaraVisualManager::SetDefaultManager(nullptr); }
    } guard;
    ASSERT_TRUE(CZaraVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CSeparatorLabelLook)));
    Create(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS);
    FillWithCaption();
    // Both passes paint the same list. The second first switches it to backstage mode, and the
    // line must come out the same.
    for (const BOOL bBackstage : {FALSE, TRUE}) {
        SCOPED_TRACE(bBackstage);
        if (bBackstage)
            list.SendMessage(ZARA_ONSETCONTROBACKSTAGEMMODE);
        CRect rectClient;
        list.GetClientRect(rectClient);
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        list.DoPaint(&canvas.DC());
        CRect rect;
        list.GetItemRect(1, rect);
        int nLine = 0;
        int nPlain = 0;
        // Goes down one column of the caption, beyond its text. One red row is the line drawn with
        // a backstage label, and a blue one would mean that a label without that mode, or no
        // label, was handed over.
        for (int y = rect.top; y < rect.bottom; y++) {
            nLine += canvas.Pixel(rect.right - 20, y) == CSeparatorLabelLook::kBackstage ? 1 : 0;
            nPlain += canvas.Pixel(rect.right - 20, y) == CSeparatorLabelLook::kPlain ? 1 : 0;
        }
        EXPECT_EQ(1, nLine);
        EXPECT_EQ(0, nPlain);
    }
}

// A backstage page list lets its parent paint what lies under it, and then
// draws its separator strip on top.
TEST_F(ListBoxTest, ABackstagePageListLetsItsParentPaintUnderItFirst)
{
    // Static, so that the hook below can use it without a capture; a lambda with captures could
    // not become a plain function pointer.
    static constexpr COLORREF kParent = RGB(0, 160, 80);
    struct LookGuard {
        LookGuard() { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CSeparatorLabelLook)); }
        ~LookGuard() { CZaraVisualManager::SetDefaultManager(nullptr); }
    } look;
    // The hook is shared by all list boxes, so the one in place is saved and comes back however
    // the test ends.
    struct HookGuard {
        HookGuard() : pfnSaved(CZaraListBox::s_pfnDrawPageListBackground)
        {
            CZaraListBox::s_pfnDrawPageListBackground = [](CDC* pDC, CZaraListBox* pList) {
                CRect rect;
                pList->GetClientRect(rect);
                pDC->FillSolidRect(rect, kParent);
            };
        }
        ~HookGuard() { CZaraListBox::s_pfnDrawPageListBackground = pfnSaved; }
        void (*pfnSaved)(CDC*, CZaraListBox*);
    } hook;
    Create(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    list.AddString(L"One");
    // Tall items and backstage mode are both set before the list is asked whether it is a
    // backstage page list.
    list.SetTallItems(TRUE);
    list.SendMessage(ZARA_ONSETCONTROBACKSTAGEMMODE);
    ASSERT_TRUE(list.IsBackstagePageList());
    CRect rectClient;
    list.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    list.DoPaint(&canvas.DC());
    // One row gives both answers: at the left the parent's colour is still visible, and 3 pixels
    // from the right the strip covers it.
    const int y = rectClient.bottom - 10;
    EXPECT_EQ(kParent, canvas.Pixel(10, y)) << "under the list";
    EXPECT_EQ(CSeparatorLabelLook::kBackstage, canvas.Pixel(rectClient.right - 3, y)) << "the separator on top";
}

namespace list_box_test_unit {

// The system list under the library's one: refuses inserts while told to.
WNDPROC g_pfnSystemList = nullptr;
// The answer RefusingListProc gives to an insert; ScopedValue sets it around the single insert
// under test.
LRESULT g_lInsertAnswer = 0;  // 0: the system list answers
LRESULT CALLBACK RefusingListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only LB_INSERTSTRING is held back. Adding strings and all other messages reach the system
    // list, so the list can be filled and read as usual.
    if (message == LB_INSERTSTRING && g_lInsertAnswer != 0)
        return g_lInsertAnswer;
    return ::CallWindowProcW(g_pfnSystemList, hwnd, message, wParam, lParam);
}

}  // namespace list_box_test_unit

// An insert the list refuses leaves the captions where they were.
TEST_F(ListBoxTest, ARefusedInsertLeavesTheCaptionsInPlace)
{
    using namespace list_box_test_unit;
    struct Case {
        const char* name;
        LRESULT lAnswer;
        int nCaption;  // where the caption is afterwards
    };
    // The caption starts at 1. An insert at 0 that succeeds pushes it to 2; a refused one must
    // leave it at 1.
    const Case cases[] = {
        {"inserted", 0, 2},
        {"LB_ERR", LB_ERR, 1},
        {"LB_ERRSPACE", LB_ERRSPACE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DWORD dwStyle = WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
        const HWND hwnd = ::CreateWindowExW(0, L"LISTBOX", L"", dwStyle, 0, 0, 200, 200, host.GetSafeHwnd(), nullptr,
                                            ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(nullptr, hwnd);
        // The procedure is put in before the library subclasses the window. A message thus goes
        // through the library's list first, then the refusing procedure, then the system's, and
        // the library sees the refusal as the system's answer.
        g_pfnSystemList = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RefusingListProc)));
        CZaraListBox refusing;
        ASSERT_TRUE(refusing.SubclassWindow(hwnd));
        refusing.AddString(L"One");
        refusing.AddCaption(L"Group");
        refusing.AddString(L"Two");
        int nResult = 0;
        {
            // The block ends the refusal straight after the insert, so the checks below talk to a
            // list that behaves normally.
            const ScopedValue<LRESULT> refuse(g_lInsertAnswer, c.lAnswer);
            nResult = refusing.InsertString(0, L"Zero");
        }
        // A successful insert returns the new index, which is 0 here; a refusal must come back as
        // the system's own error code.
        EXPECT_EQ(c.lAnswer != 0 ? (int)c.lAnswer : 0, nResult);
        // Goes one past the last item, to catch a caption mark that was moved although nothing was
        // inserted.
        for (int i = 0; i < refusing.GetCount() + 1; i++)
            EXPECT_EQ(i == c.nCaption, refusing.IsCaptionItem(i) != FALSE) << i;
        refusing.DestroyWindow();
    }
}

namespace list_box_test_unit {

// A list of ten items, one of them a caption, scrolled so that the caret
// item is out of view.
struct FocusCase {
    const char* name;
    DWORD dwStyle;
    int nTop;
    int nCaret;  // set for the multiple selection only
    int nFocus;  // the item that carries the focus rectangle, -1 none
};

}  // namespace list_box_test_unit

// With nothing selected the focus rectangle goes to the first item painted
// that is no caption; a multiple-selection list draws it on its caret item
// only.
TEST_F(ListBoxTest, WithoutASelectionTheFirstPaintedItemCarriesTheFocus)
{
    using namespace list_box_test_unit;
    // Item 2 is the caption. With it at the top the focus goes on to 3. In the multiple selection,
    // caret 0 is scrolled away above top item 4 and nothing is marked, while caret 6 is in view.
    const FocusCase cases[] = {
        {"single selection", 0, 3, -1, 3},
        {"single selection under a caption", 0, 2, -1, 3},
        {"extended selection", LBS_EXTENDEDSEL, 4, -1, 4},
        {"multiple selection, caret away", LBS_MULTIPLESEL, 4, 0, -1},
        {"multiple selection, caret shown", LBS_MULTIPLESEL, 4, 6, 6},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraListBox box;
        ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                   c.dwStyle,
                               CRect(0, 0, 200, 200), &host, 8));
        for (int i = 0; i < 10; i++) {
            CString str;
            str.Format(L"Item %d", i);
            if (i == 2)
                box.AddCaption(str);
            else
                box.AddString(str);
        }
        // At 40 pixels each, five items fill the 200 pixels and ten need 400. The list can
        // therefore scroll as far as the cases ask, and item 0 is really out of view.
        box.SetItemHeight(0, 40);
        if (c.nCaret >= 0)
            box.SetCaretIndex(c.nCaret, FALSE);
        // Comes after the caret is set, since setting the caret may itself scroll the list.
        box.SetTopIndex(c.nTop);
        ASSERT_EQ(c.nTop, box.GetTopIndex());
        const BOOL bMulti = (c.dwStyle & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
        // GetCurSel tells nothing about the selection in a list that allows several, so those are
        // asked for their count.
        ASSERT_TRUE(bMulti ? box.GetSelCount() == 0 : box.GetCurSel() < 0) << "nothing selected";

        CRect rectClient;
        box.GetClientRect(rectClient);
        // Painted without the focus, with the expected focus rectangle added.
        host.SetFocus();
        // This picture holds everything but the focus, which is then added by hand in the place
        // where it is expected.
        DibCanvas expected(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        box.DoPaint(&expected.DC());
        if (c.nFocus >= 0) {
            CRect rect;
            box.GetItemRect(c.nFocus, rect);
            // The rectangle is expected 2 pixels in from the item's sides and at its full height.
            rect.DeflateRect(2, 0);
            // DrawFocusRect inverts what lies under it, so the content has to be painted first and
            // the rectangle drawn exactly once.
            expected.DC().DrawFocusRect(rect);
        }
        box.SetFocus();
        // If the window could not take the focus, the cases that expect no rectangle would pass
        // for the wrong reason.
        ASSERT_EQ(box.GetSafeHwnd(), ::GetFocus());
        DibCanvas drawn(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        box.DoPaint(&drawn.DC());
        // Compares the whole picture, so a second rectangle or one on a wrong item counts as well
        // as a missing one.
        int nDiffering = 0;
        for (int y = 0; y < rectClient.Height(); y++)
            for (int x = 0; x < rectClient.Width(); x++)
                nDiffering += drawn.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(0, nDiffering);
        box.DestroyWindow();
    }
}

namespace {

// Counts the times its item height is asked before the system has made its
// window (before WM_NCCREATE reached it) and after.
class HeightAskingListBox : public CZaraListBox {
public:
    int nAskedUnmade = 0;
    int nAskedMade = 0;
    // Sorts each call by whether the window was made yet and then gives the usual height, so the
    // list sets itself up as it would without the count.
    int GetItemHeight() override
    {
        ++(m_bMade ? nAskedMade : nAskedUnmade);
        return CZaraListBox::GetItemHeight();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Noted before the message is passed on, so a height asked for while WM_NCCREATE is
        // handled counts as made.
        if (message == WM_NCCREATE)
            m_bMade = TRUE;
        return CZaraListBox::WindowProc(message, wParam, lParam);
    }

private:
    BOOL m_bMade = FALSE;
};

}  // namespace

// A list made through Create initialises in WM_CREATE alone, once the system
// has made it; a list window subclassed later initialises as it is taken on.
TEST_F(ListBoxTest, AListInitialisesOnceItsWindowIsMadeWhetherCreatedOrSubclassed)
{
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    HeightAskingListBox created;
    ASSERT_TRUE(created.Create(dwStyle, CRect(0, 0, 200, 200), &host, 8));
    EXPECT_EQ(0, created.nAskedUnmade) << "asked while the window was being created";
    EXPECT_LT(0, created.nAskedMade);
    // The qualified call goes past the counting override. The height the system list holds must be
    // the library's, which shows that the set-up was really carried out.
    EXPECT_EQ(created.CZaraListBox::GetItemHeight(), (int)created.SendMessage(LB_GETITEMHEIGHT, 0));
    created.DestroyWindow();

    const HWND hwnd = ::CreateWindowExW(0, L"LISTBOX", L"", dwStyle, 0, 0, 200, 200, host.GetSafeHwnd(), nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, hwnd);
    HeightAskingListBox subclassed;
    ASSERT_TRUE(subclassed.SubclassWindow(hwnd));
    // This window had its WM_NCCREATE long before it was subclassed, so the flag stays FALSE and
    // the calls count as unmade. The sum is checked because only the asking matters here, not the
    // moment.
    EXPECT_LT(0, subclassed.nAskedUnmade + subclassed.nAskedMade) << "initialised as it was taken on";
    EXPECT_EQ(subclassed.CZaraListBox::GetItemHeight(), (int)subclassed.SendMessage(LB_GETITEMHEIGHT, 0));
    subclassed.DestroyWindow();
}
