// The property sheet's navigation looks: the library tab window, the page
// list with its groups and the tree of categories, each following the
// active page and switching it.

#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPropertySheet.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "ZaraControlMessages.h"
#include "MessagePump.h"
#include "UiDialogsTestResources.h"

// A look that asks for the enlarged font of page lists.
class ListFontLook : public CZaraVisualManager {
    // The font test passes this look to SetDefaultManager as a RUNTIME_CLASS, not as an object, so
    // the class must be creatable from its runtime class with the default constructor.
    DECLARE_DYNCREATE(ListFontLook)
public:
    // The override is the only difference from the base look, so the enlarged list font expected
    // further down must follow from it. A stock brush belongs to the system and needs no deleting.
    HBRUSH GetPropertySheetListBrush(CZaraPropertySheet*) override { return (HBRUSH)::GetStockObject(WHITE_BRUSH); }
};
IMPLEMENT_DYNCREATE(ListFontLook, CZaraVisualManager)

namespace {

// WS_VISIBLE is left out on purpose of measuring alone: the tests read the WS_VISIBLE style bit of
// a child control, which tells its own state even while its parent is not on the screen.
const DWORD SheetStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

class NavigationSheet : public CZaraPropertySheet {
public:
    NavigationSheet() : CZaraPropertySheet(L"Navigation") {}
    using CZaraPropertySheet::OnListSelChange;
};

// The fixture holds page objects and a sheet, but no window until a test calls Create. Looks,
// groups and tree categories are set on the sheet before that call, so that the navigation is
// built from them.
class NavigationFixture : public ::testing::Test {
protected:
    // The window has to go here, before the members are destroyed. The pump then delivers what the
    // destruction left in the queue, and DeleteTempMap drops the temporary CWnd wrappers that MFC
    // made for handles during the test.
    void TearDown() override
    {
        // A test may have destroyed the sheet itself, as the one about plain tabs does, or may
        // have ended before it was created.
        if (sheet.GetSafeHwnd() != nullptr)
            sheet.DestroyWindow();
        test_pump::Pump();
        CWnd::DeleteTempMap();
    }
    // Adds the first nPages pages and creates the window. The count must stay within 1 to 3, the
    // pages in the array.
    void Create(int nPages = 2)
    {
        CZaraPropertyPage* pages[] = {&page1, &page2, &page3};
        for (int i = 0; i < nPages; i++) {
            // Tests with groups or categories add their pages themselves, in the order they need.
            // Such a page already knows its sheet or has an index in it, and adding it again would
            // give it a second entry.
            if (pages[i]->GetZaraSheet() == nullptr && sheet.GetPageIndex(pages[i]) < 0)
                sheet.AddPage(pages[i]);
        }
        ASSERT_TRUE(sheet.Create(nullptr, SheetStyle));
        test_pump::Pump();
    }
    // The outer size in pixels, with caption and frame, so differences between two sheets of the
    // same style come from their contents.
    static CSize WindowSize(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        return rect.Size();
    }
    // The window size of a plain library sheet with the same two pages.
    static CSize PlainSize()
    {
        CZaraPropertySheet plain(L"Navigation");
        // These must be the templates that Create() uses by default. With others, a comparison
        // with the fixture's sheet would also measure the difference between the pages.
        CZaraPropertyPage a(IDD_TEST_PAGE1), b(IDD_TEST_PAGE2);
        plain.AddPage(&a);
        plain.AddPage(&b);
        // An EXPECT, because the fatal ASSERT macros return without a value and cannot be used in
        // a function that returns a size.
        EXPECT_TRUE(plain.Create(nullptr, SheetStyle));
        const CSize size = WindowSize(plain);
        plain.DestroyWindow();
        return size;
    }
    // A list box sends no LBN_SELCHANGE when its selection is set by code, so the notification is
    // sent by hand, as the control would send it after a click. SendMessage returns after the
    // sheet has handled it, so callers can check the active page at once.
    void SelectRow(int nRow)
    {
        sheet.GetPageList().SetCurSel(nRow);
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(CZaraPropertySheet::IdPageList, LBN_SELCHANGE),
                          (LPARAM)sheet.GetPageList().GetSafeHwnd());
    }
    // A tree control, unlike a list box, notifies its parent of a selection made by code too. The
    // pump lets posted follow-up messages run before the caller looks at the active page.
    void SelectTreeItem(HTREEITEM hItem)
    {
        sheet.GetTree().SelectItem(hItem);
        test_pump::Pump();
    }

    // Members are destroyed in reverse order, so the pages go before the sheet. This is why
    // TearDown closes the window first.
    NavigationSheet sheet;
    CZaraPropertyPage page1{IDD_TEST_PAGE1};
    CZaraPropertyPage page2{IDD_TEST_PAGE2};
    // Shares its template with page1, so the two have to be told apart by index, pointer or tree
    // item and not by their contents.
    CZaraPropertyPage page3{IDD_TEST_PAGE1};
};

TEST_F(NavigationFixture, TabLooksReplaceTheTabRowByTheLibraryTabWindow)
{
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_OneNoteTabs);
    Create();
    CZaraPropSheetTab& tabs = sheet.GetTab();
    ASSERT_NE(tabs.GetSafeHwnd(), nullptr);
    EXPECT_EQ(tabs.GetDlgCtrlID(), CZaraPropertySheet::IdTabWnd);
    EXPECT_TRUE(tabs.IsNotebookStyle());
    ASSERT_EQ(tabs.GetTabsNum(), 2);
    // No caption is set in the test, so the label has to come from the page itself, that is from
    // its dialog template.
    CString strLabel;
    tabs.GetTabLabel(1, strLabel);
    EXPECT_EQ(strLabel, CString(L"Advanced"));
    // The system's tab control still exists, and GetTabControl() still returns it, but the tab
    // window takes its place on the screen.
    EXPECT_EQ(sheet.GetTabControl()->GetStyle() & WS_VISIBLE, 0u);

    // A click on a tab switches the page and fits it into the tab area.
    ASSERT_TRUE(tabs.SetActiveTab(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    // GetWndArea answers in the tab window's coordinates and GetWindowRect in screen coordinates.
    // Both rectangles are brought into the sheet's client area, since they could not be compared
    // otherwise.
    CRect rectArea = tabs.GetWndArea();
    tabs.MapWindowPoints(&sheet, rectArea);
    CRect rectPage;
    page2.GetWindowRect(rectPage);
    sheet.ScreenToClient(rectPage);
    EXPECT_EQ(rectPage, rectArea);
    // A page switched in another way takes its tab along.
    ASSERT_TRUE(sheet.SetActivePage(0));
    EXPECT_EQ(tabs.GetActiveTab(), 0);
}

// A page switched from code, not by its tab, lands in the tab window's page
// area too, in every look of the library tab window.
TEST(NavigationTabWindow, APageActivatedFromCodeFillsTheTabArea)
{
    for (int nLook : {(int)CZaraPropertySheet::PropSheetLook_OneNoteTabs, (int)CZaraPropertySheet::PropSheetLook_Tabs2,
                      (int)CZaraPropertySheet::PropSheetLook_Tabs4}) {
        SCOPED_TRACE(nLook);
        // A new sheet with new pages for each look, so that no tab window or page position is
        // carried over from the look before.
        NavigationSheet sheet;
        CZaraPropertyPage a(IDD_TEST_PAGE1), b(IDD_TEST_PAGE2);
        sheet.AddPage(&a);
        sheet.AddPage(&b);
        sheet.SetLook(nLook);
        ASSERT_TRUE(sheet.Create(nullptr, SheetStyle));
        test_pump::Pump();
        CZaraPropSheetTab& tabs = sheet.GetTab();
        ASSERT_NE(tabs.GetSafeHwnd(), nullptr);
        ASSERT_TRUE(sheet.SetActivePage(1));
        test_pump::Pump();
        EXPECT_EQ(tabs.GetActiveTab(), 1);
        CRect rectArea = tabs.GetWndArea();
        tabs.MapWindowPoints(&sheet, rectArea);
        CRect rectPage;
        b.GetWindowRect(rectPage);
        sheet.ScreenToClient(rectPage);
        EXPECT_EQ(rectPage, rectArea);
        // The window is closed while its pages still exist; they are locals and go at the end of
        // this turn.
        sheet.DestroyWindow();
        test_pump::Pump();
    }
    CWnd::DeleteTempMap();
}

TEST_F(NavigationFixture, PlainTabsGetTheTabWindowOnlyInTheLook)
{
    Create();
    EXPECT_EQ(sheet.GetTab().GetSafeHwnd(), nullptr);
    EXPECT_NE(sheet.GetTabControl()->GetStyle() & WS_VISIBLE, 0u);
    sheet.DestroyWindow();

    NavigationSheet themed;
    CZaraPropertyPage a(IDD_TEST_PAGE1);
    // SetLook is not called here: the style switch alone must bring the tab window, where the
    // first sheet with its defaults has none.
    themed.EnableVisualManagerStyle(TRUE);
    themed.AddPage(&a);
    ASSERT_TRUE(themed.Create(nullptr, SheetStyle));
    EXPECT_NE(themed.GetTab().GetSafeHwnd(), nullptr);
    EXPECT_EQ(themed.GetTab().GetTabsNum(), 1);
    themed.DestroyWindow();
}

TEST_F(NavigationFixture, ListShowsTheFirstGroupBeforeAPageAndSkipsCaptionRows)
{
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_List);
    sheet.AddGroup(L"First");
    // No page follows before the next group starts, so this group must not get a caption row. Five
    // calls thus lead to four rows: First, General, Second, Advanced.
    sheet.AddGroup(L"Hidden");
    sheet.AddPage(&page1);
    sheet.AddGroup(L"Second");
    sheet.AddPage(&page2);
    Create();
    CZaraListBox& list = sheet.GetPageList();
    ASSERT_NE(list.GetSafeHwnd(), nullptr);
    ASSERT_EQ(list.GetCount(), 4);
    const struct {
        bool bCaption;
        const wchar_t* pszText;
    } rows[] = {{true, L"First"}, {false, L"General"}, {true, L"Second"}, {false, L"Advanced"}};
    for (int i = 0; i < 4; i++) {
        CString strText;
        list.GetText(i, strText);
        // IsCaptionItem's answer is turned into a bool first, so that a nonzero value other than 1
        // also equals true.
        EXPECT_EQ(!!list.IsCaptionItem(i), rows[i].bCaption) << i;
        EXPECT_EQ(strText, CString(rows[i].pszText)) << i;
    }
    // Rows and page indices differ because captions take rows: page2 has index 1 but stands in row
    // 3, after two captions and one page.
    EXPECT_EQ(sheet.FindListIndex(&page2), 3);
    EXPECT_EQ(list.GetCurSel(), 1) << "the active page's row";

    // Choosing a caption must leave the first page active, which the next line checks before a
    // real page row is chosen.
    SelectRow(2);  // a caption
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    SelectRow(3);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    // The page sits right of the list.
    CRect rectPage;
    page2.GetWindowRect(rectPage);
    sheet.ScreenToClient(rectPage);
    EXPECT_GE(rectPage.left, 100);
    // The way back: page index 0 has to select row 1, since row 0 is the caption of its group.
    ASSERT_TRUE(sheet.SetActivePage(0));
    EXPECT_EQ(list.GetCurSel(), 1);
}

TEST_F(NavigationFixture, ThePageListWidensTheSheetByTheNavigationWidth)
{
    const CSize sizePlain = PlainSize();
    // The second argument is the navigation width in pixels. The sheet has to become wider by just
    // this much, so the pages keep the room they have in the plain sheet.
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_List, 100);
    Create();
    EXPECT_EQ(WindowSize(sheet).cx, sizePlain.cx + 100);
    CRect rectList;
    sheet.GetPageList().GetWindowRect(rectList);
    // The list window is two pixels narrower than the navigation, 98 of 100; the tree keeps to the
    // same rule in its width test.
    EXPECT_EQ(rectList.Width(), 100 - 2);
}

// With a tab window the page header makes the sheet taller by its height,
// a child sheet as well as a popup one.
TEST(NavigationTabWindow, AHeaderGrowsAChildSheetAsItGrowsAPopupSheet)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0));
    const int nHeader = 24;
    for (BOOL bChild : {FALSE, TRUE}) {
        SCOPED_TRACE(bChild ? "child" : "popup");
        // Index 0 holds the height without a header, index 1 the height with one. Caption and
        // frame differ between a child and a popup sheet but drop out of the difference, which
        // must be 24 for both.
        int nHeights[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            NavigationSheet sheet;
            CZaraPropertyPage a(IDD_TEST_PAGE1), b(IDD_TEST_PAGE2);
            sheet.AddPage(&a);
            sheet.AddPage(&b);
            sheet.SetLook(CZaraPropertySheet::PropSheetLook_OneNoteTabs);
            sheet.SetHeaderHeight(i == 0 ? 0 : nHeader);
            ASSERT_TRUE(bChild ? sheet.Create(&host, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0)
                               : sheet.Create(nullptr, SheetStyle));
            test_pump::Pump();
            ASSERT_NE(nullptr, sheet.GetTab().GetSafeHwnd());
            CRect rect;
            sheet.GetWindowRect(rect);
            nHeights[i] = rect.Height();
            sheet.DestroyWindow();
            test_pump::Pump();
        }
        EXPECT_EQ(nHeader, nHeights[1] - nHeights[0]);
    }
    host.DestroyWindow();
    CWnd::DeleteTempMap();
}

TEST_F(NavigationFixture, APageAddedLaterGetsItsEntryAtOnce)
{
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_List);
    Create();
    ASSERT_EQ(sheet.GetPageList().GetCount(), 2);
    // The sheet's window is already there, and no messages are pumped before the count is checked:
    // AddPage itself has to insert the row. Without groups the row equals the page index, here 2.
    sheet.AddPage(&page3);
    ASSERT_EQ(sheet.GetPageList().GetCount(), 3);
    EXPECT_EQ(sheet.FindListIndex(&page3), 2);
}

TEST_F(NavigationFixture, TreeCategoryReturnsToItsLastChosenPageOrItsFirst)
{
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_Tree);
    CZaraPropSheetCategory* pA = sheet.AddTreeCategory(L"A");
    CZaraPropSheetCategory* pB = sheet.AddTreeCategory(L"B");
    // B1 is a child of B, and B gets no page of its own. Choosing B must therefore look into its
    // sub-category to find a page.
    CZaraPropSheetCategory* pB1 = sheet.AddTreeCategory(L"B1", -1, -1, pB);
    sheet.AddPageToTree(pA, &page1);
    sheet.AddPageToTree(pA, &page2);
    sheet.AddPageToTree(pB1, &page3);
    // The three pages are in the sheet already, so Create adds none. Their indices follow the
    // AddPageToTree calls: page1 is 0, page2 is 1 and page3 is 2.
    Create(3);
    CZaraTreeCtrl& tree = sheet.GetTree();
    ASSERT_NE(tree.GetSafeHwnd(), nullptr);
    EXPECT_EQ(tree.GetDlgCtrlID(), CZaraPropertySheet::IdTree);
    EXPECT_EQ(tree.GetParentItem(page3.m_hTreeItem), pB1->m_hTreeItem);
    EXPECT_EQ(tree.GetItemText(page2.m_hTreeItem), CString(L"Advanced"));

    // B has no page chosen yet: its first sub-category's first page.
    SelectTreeItem(pB->m_hTreeItem);
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    SelectTreeItem(page2.m_hTreeItem);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    SelectTreeItem(pB->m_hTreeItem);
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    // A remembers page 2, not its first page.
    SelectTreeItem(pA->m_hTreeItem);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    // A page switched in another way selects its item.
    ASSERT_TRUE(sheet.SetActivePage(0));
    EXPECT_EQ(tree.GetSelectedItem(), page1.m_hTreeItem);

    // Deleting a page must clean up on both sides: the category forgets the page, and the page
    // forgets its tree item, whose handle is no longer valid.
    EXPECT_TRUE(sheet.DeleteTreePage(&page3));
    EXPECT_TRUE(pB1->m_lstPages.IsEmpty());
    EXPECT_EQ(page3.m_hTreeItem, nullptr);
}

// The class-wide plain tree has no buttons or lines and closes the category
// a page was chosen from; the default tree leaves it open.
TEST(NavigationTree, APlainTreeKeepsOnlyTheChosenPagesCategoryOpen)
{
    struct Case {
        BOOL bPlain;
        BOOL bLines;
        BOOL bOldCategoryOpen;
    };
    const Case cases[] = {{FALSE, TRUE, TRUE}, {TRUE, FALSE, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bPlain ? "plain tree" : "default tree");
        // The flag is static and would reach the sheets of later tests. ScopedValue puts the old
        // value back at the end of the turn, even when an ASSERT leaves the test early.
        ScopedValue<BOOL> plain(CZaraPropertySheet::m_bPlainTree, c.bPlain);
        NavigationSheet sheet;
        CZaraPropertyPage page1{IDD_TEST_PAGE1}, page2{IDD_TEST_PAGE2};
        sheet.SetLook(CZaraPropertySheet::PropSheetLook_Tree);
        CZaraPropSheetCategory* pA = sheet.AddTreeCategory(L"A");
        CZaraPropSheetCategory* pB = sheet.AddTreeCategory(L"B");
        sheet.AddPageToTree(pA, &page1);
        sheet.AddPageToTree(pB, &page2);
        ASSERT_TRUE(sheet.Create(nullptr, SheetStyle));
        test_pump::Pump();
        CZaraTreeCtrl& tree = sheet.GetTree();
        EXPECT_EQ((tree.GetStyle() & TVS_HASLINES) != 0, c.bLines);
        tree.Expand(pA->m_hTreeItem, TVE_EXPAND);
        // Category A must really be open at this point, otherwise finding it closed later would
        // prove nothing.
        ASSERT_NE(tree.GetItemState(pA->m_hTreeItem, TVIS_EXPANDED) & TVIS_EXPANDED, 0u);

        // page2 belongs to B, so the choice moves from one category to another. B must open in
        // both cases, while A stays open in the default tree and closes in the plain one.
        tree.SelectItem(page2.m_hTreeItem);
        test_pump::Pump();
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_NE(tree.GetItemState(pB->m_hTreeItem, TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
        EXPECT_EQ((tree.GetItemState(pA->m_hTreeItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0, c.bOldCategoryOpen);
        sheet.DestroyWindow();
        test_pump::Pump();
        CWnd::DeleteTempMap();
    }
}

TEST_F(NavigationFixture, ComputedTreeWidthTakesTheLongestLabelWithTheTreeAllowance)
{
    // A width of -1 asks the sheet to compute the navigation width from the labels.
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_Tree, -1);
    Create();
    CClientDC dc(&sheet);
    // The labels must be measured with the regular font; a new device context has the system font
    // selected, which would give other widths. The old font is selected back before the context is
    // released.
    CFont* pOld = dc.SelectObject(&g_globalData.m_fontRegular);
    const int nLabel = std::max(dc.GetTextExtent(L"General").cx, dc.GetTextExtent(L"Advanced").cx);
    dc.SelectObject(pOld);
    CRect rectTree;
    sheet.GetTree().GetWindowRect(rectTree);
    // With a longest label of 60 pixels and no display scaling this is 60 + 50 + 2 * 10 = 130, and
    // the tree window itself is 128 wide.
    const int nWidth = nLabel + DpiScaleValue(50) + 2 * DpiScaleValue(10);
    EXPECT_EQ(sheet.GetNavigationWidth(), nWidth);
    EXPECT_EQ(rectTree.Width(), nWidth - 2);
}

TEST_F(NavigationFixture, ThePageListFontFollowsTheLook)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(ListFontLook));
    // Runs on each way out of the test, also after a failed ASSERT, so later tests do not get this
    // look.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    sheet.EnableVisualManagerStyle(TRUE);
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_List);
    Create();
    LOGFONTW lfRegular = {}, lfList = {};
    g_globalData.m_fontRegular.GetLogFont(&lfRegular);
    HFONT hFont = (HFONT)sheet.GetPageList().SendMessage(WM_GETFONT);
    ASSERT_NE(hFont, nullptr);
    ::GetObjectW(hFont, sizeof(lfList), &lfList);
    // The cast cuts off the fraction: a regular height of -12 gives -15, and -13 gives -16.25 and
    // so -16. The expectation has to round in the same way as the sheet does.
    EXPECT_EQ(lfList.lfHeight, (LONG)(lfRegular.lfHeight * 1.25));

    // Back to a look without it: the list's default font at the next setting change.
    CZaraVisualManager::SetDefaultManager(nullptr);
    sheet.SendMessage(WM_SETTINGCHANGE, 0, 0);
    // A window answers WM_GETFONT with null while it uses the system font, so zero means that the
    // enlarged font has been taken away again.
    EXPECT_EQ(sheet.GetPageList().SendMessage(WM_GETFONT), 0);
}

TEST_F(NavigationFixture, OnlyAlphaIconsAreScaledToTheDisplay)
{
    // The scale is a global of the library. It is saved here and put back after the loop, because
    // later layouts depend on it.
    const double dblScale = g_globalData.m_dblScale;
    g_globalData.m_dblScale = 2.0;
    for (UINT nColour : {(UINT)ILC_COLOR24, (UINT)ILC_COLOR32}) {
        HIMAGELIST hList = ::ImageList_Create(16, 16, nColour, 1, 0);
        BITMAPINFO bmi = {};
        // The bitmap is 32 by 16, which the image list cuts into two icons of 16 by 16. The
        // negative height makes the rows run from top to bottom.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 32, -16, 1, (WORD)(nColour == ILC_COLOR32 ? 32 : 24)};
        void* pBits = nullptr;
        HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        ASSERT_NE(::ImageList_Add(hList, hbmp, nullptr), -1);
        ::DeleteObject(hbmp);
        sheet.SetIconsList(hList, TRUE);
        ::ImageList_Destroy(hList);
        const bool bAlpha = nColour == ILC_COLOR32;
        EXPECT_EQ(!!sheet.HasAlphaIcons(), bAlpha);
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(sheet.GetIconsList().GetSafeHandle(), &cx, &cy);
        // At a scale of 2.0 an alpha icon of 16 pixels becomes 32 wide, while one without alpha
        // stays at 16. The number of icons must remain 2 in both cases.
        EXPECT_EQ(cx, bAlpha ? 32 : 16) << nColour;
        EXPECT_EQ(sheet.GetIconsList().GetImageCount(), 2);
    }
    g_globalData.m_dblScale = dblScale;
    EXPECT_FALSE(sheet.SetIconsListFromResource(4711, 16));
}

// Icons from a resource: its PNG picture when it has one, else its bitmap.
// Half-transparent PNG pixels reach the image list with straight alpha, so
// they blend with the background by their alpha alone.
TEST_F(NavigationFixture, IconsFromAResourceTakeThePngFirstWithItsAlphaAsItIs)
{
    struct Case {
        UINT nResId;
        int nIcon;
        COLORREF clrDrawn;  // on white
    };
    // The second row shows the alpha rule: red at about half alpha over white keeps red at 255 and
    // leaves green and blue at about half of 255, 127. Had the colour been multiplied by alpha
    // beforehand, red would drop to about 191.
    const Case cases[] = {
        {IDB_TEST_ICONS_ALPHA, 0, RGB(255, 0, 0)},
        {IDB_TEST_ICONS_ALPHA, 1, RGB(255, 127, 127)},
        {IDB_TEST_ICONS_BOTH, 0, RGB(0, 160, 0)},
        {IDB_TEST_ICONS_BITMAP, 1, RGB(0, 0, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nResId << ", icon " << c.nIcon);
        ASSERT_TRUE(sheet.SetIconsListFromResource(c.nResId, 16, (COLORREF)-1, FALSE));
        ASSERT_EQ(2, sheet.GetIconsList().GetImageCount());
        DibCanvas canvas(16, 16);
        ASSERT_TRUE(::ImageList_Draw(sheet.GetIconsList().GetSafeHandle(), c.nIcon, canvas.DC().GetSafeHdc(), 0, 0,
                                     ILD_NORMAL));
        // The middle of the icon is compared with a tolerance of 2, since blending may round a
        // channel up or down.
        EXPECT_PRED3(DibCanvas::Near, c.clrDrawn, canvas.Pixel(8, 8), 2)
            << std::hex << canvas.Pixel(8, 8);
    }
}

// A backstage page list shows the part of the active page's picture that
// reaches under it.
TEST_F(NavigationFixture, ABackstagePageListShowsThePicturePartUnderIt)
{
    const COLORREF kPicture = RGB(0, 160, 80);
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_List, 100);
    Create();
    sheet.SendMessage(ZARA_ONSETCONTROBACKSTAGEMMODE, TRUE);
    CZaraListBox& list = sheet.GetPageList();
    ASSERT_TRUE(list.IsBackstagePageList());
    ASSERT_EQ(0, sheet.GetActiveIndex());

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    CClientDC screen(nullptr);
    // The bitmap is made compatible with the screen. A new memory context holds a monochrome
    // bitmap, and one compatible with it would lose the colour.
    bmp.CreateCompatibleBitmap(&screen, 16, 16);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 16, 16, kPicture);
    // The bitmap is taken out of the context before it is handed on, since a bitmap can be
    // selected into just one context at a time.
    dc.SelectObject(pOld);
    CZaraToolBarImages picture;
    picture.SetImageSize(CSize(16, 16));
    ASSERT_EQ(0, picture.AddImage(static_cast<HBITMAP>(bmp.GetSafeHandle())));

    // The picture's place on the page is the list's bottom left corner.
    CRect rectList;
    list.GetClientRect(rectList);
    CRect rectPicture(rectList.left, rectList.bottom - 20, rectList.left + 40, rectList.bottom);
    // The page keeps the picture's place in its own coordinates, so the rectangle, worked out in
    // the list, has to be mapped to the page.
    list.MapWindowPoints(&page1, rectPicture);
    page1.m_rectBackstageImage = rectPicture;
    page1.m_pBackstageImage = &picture;
    // The canvas starts in a colour unlike the picture's, so a matching pixel can come only from
    // the painting.
    DibCanvas canvas(rectList.Width(), rectList.Height(), RGB(1, 2, 3));
    list.DoPaint(&canvas.DC());
    // The picture is a local of this test, so the page must let go of the pointer before it ends.
    page1.m_pBackstageImage = nullptr;
    page1.m_rectBackstageImage.SetRectEmpty();
    // This point lies 8 pixels right of and 8 below the top left corner of the picture's
    // rectangle: the rectangle starts 20 above the bottom edge, and 20 - 12 = 8.
    EXPECT_EQ(kPicture, canvas.Pixel(rectList.left + 8, rectList.bottom - 12));
}

}  // namespace
