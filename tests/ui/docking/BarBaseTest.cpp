// The control-bar base: its archive record, its font and icons, and bars
// made from a dialog template.

#include "DockingTestSupport.h"
#include "ScopedRestore.h"

#include "CZaraGlobalData.h"
#include "CZaraTabWnd.h"
#include "CZaraTabbedControlBar.h"
#include "CZaraVisualManager.h"
#include "UiDockingTestResources.h"

#include <afxwin.h>

#include <vector>

namespace {

// A bar that answers its style word narrowed, as one that never auto-hides
// answers "float only" for a word with the auto-hide bit.
class CNarrowingBar : public CZaraControlBar {
public:
    // Any word with the auto-hide bit is answered as exactly DARO_CBRS_FLOAT, so a word of float,
    // auto-hide, resize and close comes back as float alone. Words without that bit pass through
    // unchanged.
    DWORD GetControlBarStyleBits() const override
    {
        const DWORD dwStyle = CZaraControlBar::GetControlBarStyleBits();
        return (dwStyle & DARO_CBRS_AUTOHIDE) != 0 ? DARO_CBRS_FLOAT : dwStyle;
    }
};

// A bar taking another's state takes its stored style word: the other's
// narrowed answer would lose its resize and close bits.
TEST(BarBaseTest, TakingAnothersStateKeepsItsWholeStyleWord)
{
    const DWORD dwAll = DARO_CBRS_FLOAT | DARO_CBRS_AUTOHIDE | DARO_CBRS_RESIZE | DARO_CBRS_CLOSE;
    CNarrowingBar original;
    original.SetControlBarStyle(dwAll);
    // Without this check the test could pass for the wrong reason: the accessor has to hide bits
    // here, so that a copy made through it would differ from one made from the stored word.
    ASSERT_EQ(static_cast<DWORD>(DARO_CBRS_FLOAT), original.GetControlBarStyleBits());
    CZaraControlBar copy;
    copy.CopyState(&original);
    EXPECT_EQ(dwAll, copy.GetControlBarStyleBits());
    EXPECT_TRUE(copy.CanBeResized());
    EXPECT_TRUE(copy.CanBeClosed());
}

TEST(BarBaseTest, ArchiveRecordKeepsAlignmentAndVisibility)
{
    TestHostWnd host;
    CTestBar bar;
    ASSERT_TRUE(bar.CreateIn(&host, WS_VISIBLE, CRect(0, 0, 100, 30)));
    // The border and gripper bits are set beside the alignment so that the loading side can show
    // they do not travel with the record.
    bar.SetBarStyle(CBRS_ALIGN_BOTTOM | CBRS_BORDER_ANY | CBRS_GRIPPER);
    CMemFile file;
    {
        // The archive buffers its writes and flushes them in its destructor, so the inner scope
        // must end before the file's length is read.
        CArchive ar(&file, CArchive::store);
        bar.Serialize(ar);
    }
    EXPECT_EQ(8u, file.GetLength()) << "two 32-bit fields";

    CZaraControlBar loaded;
    // Starting with the gripper alone tells the outcomes apart: overwriting would lose the
    // gripper, and ORing in the whole stored style would bring the border bits along.
    loaded.SetBarStyle(CBRS_GRIPPER);
    // Storing left the file position at the end, where a load would find nothing to read.
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(static_cast<DWORD>(CBRS_GRIPPER | CBRS_ALIGN_BOTTOM), loaded.GetBarStyle())
        << "the alignment only, ORed in";
    EXPECT_TRUE(loaded.GetRecentVisibleState());
}

TEST(BarBaseTest, VisibleAsRememberedWhileALayoutIsRestored)
{
    TestHostWnd host;
    CTestBar bar;
    ASSERT_TRUE(bar.CreateIn(&host, 0, CRect(0, 0, 100, 30)));
    bar.SetRecentVisibleState(TRUE);
    EXPECT_FALSE(bar.IsVisible());
    // The flag is static and so reaches every bar. While it is set, IsVisible answers from the
    // remembered state and not from the window, which is still hidden here.
    CZaraBaseControlBar::s_bRestoringDockState = TRUE;
    EXPECT_TRUE(bar.IsVisible());
    // Now the opposite disagreement: the window is shown but remembered as hidden, so the answer
    // must flip once the flag is cleared.
    bar.SetRecentVisibleState(FALSE);
    bar.ShowWindow(SW_SHOWNOACTIVATE);
    EXPECT_FALSE(bar.IsVisible());
    CZaraBaseControlBar::s_bRestoringDockState = FALSE;
    EXPECT_TRUE(bar.IsVisible());
}

TEST(BarBaseTest, StaleFontIsDroppedForTheGlobalFont)
{
    TestHostWnd host;
    CTestBar bar;
    ASSERT_TRUE(bar.CreateIn(&host, 0, CRect(0, 0, 100, 30)));
    CClientDC dc(&bar);

    CFont font;
    font.CreatePointFont(120, L"Arial");
    bar.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()));
    bar.GetBarFont(&dc);
    EXPECT_EQ(font.GetSafeHandle(), ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT));

    // A font must not be deleted while it is selected into a device context. Putting the stock
    // font in its place also means the later comparison cannot be met by a leftover selection.
    dc.SelectStockObject(SYSTEM_FONT);
    // The bar was given this handle by WM_SETFONT and is not told of the deletion, so the next
    // GetBarFont meets a handle that no longer names a font.
    font.DeleteObject();
    bar.GetBarFont(&dc);
    EXPECT_EQ(g_globalData.m_fontRegular.GetSafeHandle(), ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT));
    dc.SelectStockObject(SYSTEM_FONT);
}

class CMonochromeLook : public CZaraVisualManager {
    // The manager is installed by its runtime class, so the class needs MFC's dynamic creation
    // support.
    DECLARE_DYNCREATE(CMonochromeLook)
public:
    BOOL IsMonochromeImages() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CMonochromeLook, CZaraVisualManager)

TEST(BarBaseTest, MonochromeLookGetsAGreyCopyMadeOnce)
{
    TestHostWnd host;
    CTestBar bar;
    ASSERT_TRUE(bar.CreateIn(&host, 0, CRect(0, 0, 100, 30)));
    // A system icon loaded this way is shared, so the test must not destroy it.
    HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    bar.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    EXPECT_EQ(hIcon, bar.GetBarIcon(FALSE)) << "a colour look takes the icon itself";

    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CMonochromeLook));
    // The default look is global state; leaving the mono one installed would change what later
    // tests draw with.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    HICON hGrey = bar.GetBarIcon(FALSE);
    EXPECT_NE(nullptr, hGrey);
    EXPECT_NE(hIcon, hGrey);
    EXPECT_EQ(hGrey, bar.GetBarIcon(FALSE)) << "made once";
    // The same icon handle is sent again, so it is the message itself that drops the grey copy,
    // not a change of handle.
    bar.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    ICONINFO info = {};
    // GetIconInfo fails for a destroyed icon, which makes it a probe for whether the old copy was
    // really freed.
    EXPECT_FALSE(::GetIconInfo(hGrey, &info)) << "a new icon drops the grey copy";
    EXPECT_NE(nullptr, bar.GetBarIcon(FALSE));
}

TEST(BarBaseTest, ANewSmallIconReachesTheBarsTab)
{
    TestHostWnd host;
    CZaraTabWnd tabs;
    ASSERT_TRUE(tabs.Create(CZaraTabWnd::STYLE_3D, CRect(0, 0, 300, 200), &host, 1));
    CTestBar first;
    CTestBar second;
    ASSERT_TRUE(first.CreateIn(&tabs, 0, CRect(0, 0, 100, 30)));
    ASSERT_TRUE(second.CreateIn(&tabs, 0, CRect(0, 0, 100, 30)));
    tabs.AddTab(&first, L"first", (UINT)-1, FALSE);
    tabs.AddTab(&second, L"second", (UINT)-1, FALSE);
    ASSERT_EQ(nullptr, tabs.GetTabHicon(1));
    HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    // The order matters because both cases use the same tabs: run first, the small icon would
    // still be on the tab when the large one is checked.
    const struct {
        const char* pszName;
        WPARAM nKind;
        bool bTabIcon;
    } kCases[] = {
        {"a large icon only", ICON_BIG, false},
        {"a small icon", ICON_SMALL, true},
    };
    for (const auto& c : kCases) {
        second.SendMessage(WM_SETICON, c.nKind, reinterpret_cast<LPARAM>(hIcon));
        EXPECT_EQ(c.bTabIcon, tabs.GetTabHicon(1) != nullptr) << c.pszName;
        EXPECT_EQ(nullptr, tabs.GetTabHicon(0)) << c.pszName << ": the other tab keeps none";
    }
}

// A bar looks for its tab window in its parent: a tab window itself, or the
// tab window of a tabbed bar it was placed in directly; nothing elsewhere.
TEST(BarBaseTest, ABarInATabbedBarFindsTheBarsTabWindow)
{
    TestHostWnd host;
    CZaraTabbedControlBar tabbed(FALSE);
    ASSERT_TRUE(tabbed.Create(L"", &host, CRect(0, 0, 300, 200), TRUE, 700, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    ASSERT_NE(nullptr, tabbed.GetTabWindow());
    CTestBar inTabbed;
    ASSERT_TRUE(inTabbed.CreateIn(&tabbed, 0, CRect(0, 0, 100, 30)));
    CTestBar inHost;
    ASSERT_TRUE(inHost.CreateIn(&host, 0, CRect(0, 0, 100, 30)));
    const struct {
        const char* pszName;
        CTestBar* pBar;
        CWnd* pTabWnd;
    } kCases[] = {
        {"in a tabbed bar", &inTabbed, tabbed.GetTabWindow()},
        {"in a plain window", &inHost, nullptr},
    };
    for (const auto& c : kCases) {
        // The handle is an output: it receives the bar's own window even when no tab window is
        // found and the result is null.
        HWND hTab = nullptr;
        EXPECT_EQ(c.pTabWnd, c.pBar->GetParentTabWnd(hTab)) << c.pszName;
        EXPECT_EQ(c.pBar->GetSafeHwnd(), hTab) << c.pszName;
    }
    // The inner bar goes first, since destroying the tabbed bar's window would take its child
    // windows with it.
    inTabbed.DestroyWindow();
    tabbed.DestroyWindow();
}

class CTemplateBar : public CTestBar {
public:
    // The template has to be set before CreateIn, which builds the window from it.
    CTemplateBar() { m_lpszDialogTemplate = MAKEINTRESOURCE(IDD_ZARA_TEST_BAR); }
    CSize DialogSize() const { return m_sizeDialog; }
};

TEST(BarBaseTest, BarFromADialogTemplate)
{
    TestHostWnd host;
    CTemplateBar bar;
    // The rectangle is deliberately tiny, so a width above 10 can only have come from the
    // template.
    ASSERT_TRUE(bar.CreateIn(&host, WS_VISIBLE, CRect(0, 0, 10, 10)));
    EXPECT_EQ(101, bar.GetDlgCtrlID());
    EXPECT_NE(nullptr, bar.GetDlgItem(IDC_ZARA_TEST_BAR_EDIT)) << "the template's controls";
    CRect rect;
    bar.GetWindowRect(rect);
    EXPECT_EQ(rect.Size(), bar.DialogSize());
    EXPECT_GT(rect.Width(), 10) << "the template gives the size";
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(::GetSysColorBrush(COLOR_BTNFACE)),
              ::GetClassLongPtrW(bar.GetSafeHwnd(), GCLP_HBRBACKGROUND));
}

// A bar's template fills its controls from its initialisation data before
// the data exchange; damaged data stops the filling where it starts.
TEST(BarBaseTest, ATemplatesInitialisationDataFillsItsControls)
{
    class CListBar : public CTestBar {
    public:
        explicit CListBar(UINT nTemplate) { m_lpszDialogTemplate = MAKEINTRESOURCE(nTemplate); }
    };
    // A combo count of -1 stands for a template that has no combo box. In the damaged case "One"
    // is added before the bad data is reached, and nothing after it.
    const struct {
        UINT nTemplate;
        std::vector<CString> listItems;
        int nComboItems;
    } cases[] = {
        {IDD_ZARA_TEST_LIST_BAR, {L"One", L"Two"}, 1},
        {IDD_ZARA_TEST_DAMAGED_BAR, {L"One"}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nTemplate);
        TestHostWnd host;
        CListBar bar(c.nTemplate);
        ASSERT_TRUE(bar.CreateIn(&host, WS_VISIBLE, CRect(0, 0, 10, 10)));
        CWnd* pList = bar.GetDlgItem(IDC_ZARA_TEST_BAR_LIST);
        ASSERT_NE(nullptr, pList);
        std::vector<CString> items;
        const int nItems = static_cast<int>(pList->SendMessage(LB_GETCOUNT));
        for (int i = 0; i < nItems; ++i) {
            // LB_GETTEXT takes no buffer length, so the array must hold the longest item and its
            // terminator; 32 leaves room for 31 characters.
            wchar_t szText[32] = {};
            pList->SendMessage(LB_GETTEXT, i, reinterpret_cast<LPARAM>(szText));
            items.emplace_back(szText);
        }
        EXPECT_EQ(c.listItems, items);
        if (CWnd* pCombo = bar.GetDlgItem(IDC_ZARA_TEST_BAR_COMBO))
            EXPECT_EQ(c.nComboItems, static_cast<int>(pCombo->SendMessage(CB_GETCOUNT)));
        else
            EXPECT_EQ(-1, c.nComboItems);
    }
}

}  // namespace
