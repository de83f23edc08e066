// The customisation sheet's Menu and Mouse pages over a frame with a menu
// bar: the frame menus listed and switched with their edits kept, a menu
// reset to its resource after a question, the animation and shadow options;
// the views of the mouse manager and their double-click commands.

#include <gtest/gtest.h>

#include "CZaraContextMenuManager.h"
#include "AnyMessageBoxHook.h"
#include "CZaraGlobalData.h"
#include "CZaraMenuBar.h"
#include "CZaraMenuPage.h"
#include "CZaraMouseManager.h"
#include "CZaraMousePage.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarCustomize.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "MessagePump.h"
#include "UiCustomizeTestIds.h"
#include "ZaraCustomizeResource.h"
#include "ZaraMessageBox.h"
#include "ZaraToolbarMessages.h"
#include "ZaraToolbarsResource.h"

#include <CMultiDocTemplate.h>

#include <algorithm>
#include <string>
#include <vector>

namespace menu_mouse_page_test_unit {

namespace {

// A frame with a menu bar on its default menu; it counts the menu resets
// it is told of.
class CMenuFrame : public CFrameWnd {
public:
    // The window exists as soon as the object does, so a fixture holding the frame as a member can
    // use it as a bar's parent in SetUp. The menu is loaded into m_hMenuDefault, the field that a
    // reset later replaces.
    CMenuFrame()
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
        CreateEx(0, lpszClass, L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300), nullptr, 0);
        m_hMenuDefault = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MP_DEFAULT));
    }
    // Destroys the window while the object is still a CMenuFrame; left to the base destructor, the
    // last messages would no longer reach the overrides here.
    ~CMenuFrame() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
        if (m_hMenuDefault != nullptr)
            ::DestroyMenu(m_hMenuDefault);
    }
    // CFrameWnd's version ends with "delete this", which must not happen to a frame that is a
    // member of the fixture. The empty body leaves its lifetime to the owner.
    void PostNcDestroy() override {}

    // The menu ids in order of arrival. Tests compare the whole vector, so a message sent twice
    // fails as well as a missing one.
    std::vector<WPARAM> m_resets;
    std::vector<WPARAM> m_contextResets;

protected:
    // The two reset messages are recorded and answered before the message map sees them; the rest
    // must go on to CFrameWnd for the frame to work.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARATOOLBAR_RESETMENU) {
            m_resets.push_back(wParam);
            return 0;
        }
        if (message == ZARATOOLBAR_RESETCONTEXTMENU) {
            m_contextResets.push_back(wParam);
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// The texts of the bar's buttons, "|" between them.
std::wstring Buttons(CZaraToolBar& bar)
{
    std::wstring str;
    for (int i = 0; i < bar.GetCount(); i++) {
        if (i > 0)
            str += L"|";
        str += bar.GetButton(i)->m_strText.GetString();
    }
    return str;
}

// Rows come in the order shown, so a comparison covers sorting too. GetDlgItem returns a plain
// CWnd; the cast is the usual MFC idiom and works because CComboBox adds no data and its methods
// just send messages to the window.
std::vector<std::wstring> ComboRows(CWnd* pCombo)
{
    auto* pBox = static_cast<CComboBox*>(pCombo);
    std::vector<std::wstring> rows;
    for (int i = 0; i < pBox->GetCount(); i++) {
        CString str;
        pBox->GetLBText(i, str);
        rows.push_back(str.GetString());
    }
    return rows;
}

// Gives a test a live frame and a menu bar on the default menu, with no sheet open. A test opens a
// sheet through OpenSheetPage and then reaches and closes it through the global g_pCustomizeSheet.
class MenuPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CZaraToolBar::m_bCustomizeMode = FALSE;
        // Closing a Menu page can write both of these statics, so they are saved here and restored
        // in TearDown.
        m_nOldAnimation = CZaraPopupMenu::m_AnimationType;
        m_bOldShadows = CZaraMenuBar::m_bMenuShadows;
        ASSERT_TRUE(m_bar.CreateEx(&m_frame));
        // Names the resource of the default menu, the same id that the frame later finds in the
        // reset message.
        m_bar.SetDefaultMenuResId(IDR_MP_DEFAULT);
        m_bar.CreateFromMenu(m_frame.m_hMenuDefault, TRUE, TRUE);
    }
    void TearDown() override
    {
        // A test that stopped at a failed assertion may leave its sheet open, and the sheet must
        // go before the bar it works on.
        if (g_pCustomizeSheet != nullptr)
            g_pCustomizeSheet->DestroyWindow();
        test_pump::Pump();
        m_bar.DestroyWindow();
        CZaraToolBar::m_bCustomizeMode = FALSE;
        // Restored after the sheet has closed, because closing is when the page stores its
        // choices; done earlier, the old value could be overwritten again.
        CZaraPopupMenu::m_AnimationType = m_nOldAnimation;
        CZaraMenuBar::m_bMenuShadows = m_bOldShadows;
        // GetDlgItem hands out temporary CWnd objects that MFC frees in its idle processing.
        // Freeing them here keeps them from piling up over the tests.
        CWnd::DeleteTempMap();
    }
    // A sheet opened over the frame (it deletes itself when it closes) and
    // its page made active; null when the sheet has no such page.
    template <class TPage>
    TPage* OpenSheetPage(TPage* (CZaraToolbarCustomize::*pfnPage)() const, UINT uiFlags)
    {
        // Once created, the sheet deletes itself on closing; it is deleted by hand only when
        // Create fails.
        auto* pSheet = new CZaraToolbarCustomize(&m_frame, TRUE, uiFlags);
        if (!pSheet->Create()) {
            delete pSheet;
            return nullptr;
        }
        test_pump::Pump();
        TPage* pPage = (pSheet->*pfnPage)();
        // The getter returns a page even when the sheet left it out, so the index decides:
        // negative means absent. The sheet then stays open until TearDown closes it.
        if (pSheet->GetPageIndex(pPage) < 0)
            return nullptr;
        pSheet->SetActivePage(pPage);
        test_pump::Pump();
        // A property page gets its window when it is first made active, so the handle is tested
        // after SetActivePage.
        return pPage->GetSafeHwnd() != nullptr ? pPage : nullptr;
    }
    CZaraMenuPage* OpenPage(UINT uiFlags = 0) { return OpenSheetPage(&CZaraToolbarCustomize::GetMenuPage, uiFlags); }
    // SetCurSel sends no selection message, so the handler that a user's choice would trigger is
    // called by hand.
    static void Choose(CZaraMenuPage* pPage, const wchar_t* pszEntry)
    {
        auto* pCombo = static_cast<CComboBox*>(pPage->GetDlgItem(IDC_ZARA_FRAME_MENUS));
        pCombo->SetCurSel(pCombo->FindStringExact(-1, pszEntry));
        pPage->OnChangeMenu();
    }
    static CString Text(CWnd* pWnd)
    {
        CString str;
        pWnd->GetWindowText(str);
        return str;
    }

    CMenuFrame m_frame;
    CZaraMenuBar m_bar;
    int m_nOldAnimation = 0;
    BOOL m_bOldShadows = FALSE;
};

}  // namespace

TEST_F(MenuPageTest, TemplatesAreListedOnceTheShownMenuIsSelectedAndEditsSurviveASwitch)
{
    // Document templates need an application to register with. It takes over the templates added
    // to it, which is why the test does not delete them.
    CWinApp app(L"UiCustomizeMenuPage");
    // Three templates over two resources: the third repeats the first one's id, and the combo must
    // still show "Drawing" once. The runtime classes can be null because no document is opened.
    auto* pDrawing = new CMultiDocTemplate(IDR_MP_DRAWING, nullptr, nullptr, nullptr);
    auto* pSheetDoc = new CMultiDocTemplate(IDR_MP_SHEET, nullptr, nullptr, nullptr);
    auto* pDrawingAgain = new CMultiDocTemplate(IDR_MP_DRAWING, nullptr, nullptr, nullptr);
    for (CMultiDocTemplate* pTemplate : {pDrawing, pSheetDoc, pDrawingAgain})
        app.AddDocTemplate(pTemplate);
    // This menu comes from the template's resource. Without it the bar could not be put on the
    // Sheet menu, and the rest would test nothing.
    ASSERT_NE(nullptr, pSheetDoc->m_hMenuShared);
    // The bar leaves the default menu before the page opens, which is why "Sheet" is selected
    // below and not the first entry.
    m_bar.CreateFromMenu(pSheetDoc->m_hMenuShared, FALSE, TRUE);

    CZaraMenuPage* pPage = OpenPage();
    ASSERT_NE(nullptr, pPage);
    EXPECT_EQ((std::vector<std::wstring>{L"Drawing", L"Sheet", L"Default Menu"}),
              ComboRows(pPage->GetDlgItem(IDC_ZARA_FRAME_MENUS)));
    EXPECT_EQ(CString(L"Sheet"), Text(pPage->GetDlgItem(IDC_ZARA_FRAME_MENUS)));
    EXPECT_EQ(CString(L"Sheet table"), Text(pPage->GetDlgItem(IDC_ZARA_MENU_DESCRIPTION)));
    EXPECT_EQ(&m_bar, pPage->GetMenuBar());
    EXPECT_EQ(pPage, m_bar.GetMenuPage());
    EXPECT_EQ(L"&Cells|&Rows", Buttons(m_bar));

    // An edit of the shown menu is kept in the cache when another menu is shown.
    ASSERT_TRUE(m_bar.RemoveButton(1));
    Choose(pPage, L"Drawing");
    EXPECT_EQ(L"&Shape", Buttons(m_bar));
    // The shown menu is that of the first template with this resource, not of its duplicate.
    EXPECT_EQ(pDrawing->m_hMenuShared, pPage->GetShownMenu());
    EXPECT_EQ(CString(L"Drawing picture"), Text(pPage->GetDlgItem(IDC_ZARA_MENU_DESCRIPTION)));
    Choose(pPage, L"Default Menu");
    EXPECT_EQ(L"&File|&Help", Buttons(m_bar));
    EXPECT_EQ(CString(L"Default application menu. Appears when no documents are open."),
              Text(pPage->GetDlgItem(IDC_ZARA_MENU_DESCRIPTION)));
    Choose(pPage, L"Sheet");
    EXPECT_EQ(L"&Cells", Buttons(m_bar));

    // The menu bar switching to a template's menu selects its entry.
    ASSERT_TRUE(pPage->SelectMenu(pDrawing, TRUE));
    EXPECT_EQ(CString(L"Drawing"), Text(pPage->GetDlgItem(IDC_ZARA_FRAME_MENUS)));
    EXPECT_EQ(L"&Shape", Buttons(m_bar));

    // Closing the sheet puts the bar back on the menu of the start, edited.
    g_pCustomizeSheet->DestroyWindow();
    test_pump::Pump();
    // The page goes away with the sheet, so the bar must not keep its pointer.
    EXPECT_EQ(nullptr, m_bar.GetMenuPage());
    EXPECT_EQ(pSheetDoc->m_hMenuShared, m_bar.GetMenu());
    EXPECT_EQ(L"&Cells", Buttons(m_bar));
}

TEST_F(MenuPageTest, TheDefaultMenuIsResetToItsResourceOnlyAfterYes)
{
    CZaraMenuPage* pPage = OpenPage();
    ASSERT_NE(nullptr, pPage);
    EXPECT_EQ((std::vector<std::wstring>{L"Default Menu"}), ComboRows(pPage->GetDlgItem(IDC_ZARA_FRAME_MENUS)));
    EXPECT_EQ(CString(L"Default Menu"), Text(pPage->GetDlgItem(IDC_ZARA_FRAME_MENUS)));
    ASSERT_TRUE(m_bar.RemoveButton(0));
    EXPECT_EQ(L"&Help", Buttons(m_bar));
    // Kept to show afterwards that the reset made another menu and destroyed this one.
    const HMENU hOld = m_frame.m_hMenuDefault;

    std::vector<std::wstring> questions;
    // The hook captures this by reference, so assigning it later changes the reply without a
    // second hook.
    int nAnswer = IDNO;
    // Answers in place of the message box, which would otherwise hold the test in a modal loop.
    // The hook lasts as long as this scope.
    ScopedAnyMessageBoxHook hook([&](const zara::MessageBoxRequest& request) {
        questions.push_back(request.strText.GetString());
        return nAnswer;
    });
    pPage->OnResetFrameMenu();
    ASSERT_EQ(1u, questions.size());
    EXPECT_EQ(L"All your changes will be lost! Do you really want to reset the menu 'Default Menu'?", questions[0]);
    // After No the edit is still on the bar and the frame has been told nothing.
    EXPECT_EQ(L"&Help", Buttons(m_bar));
    EXPECT_TRUE(m_frame.m_resets.empty());

    nAnswer = IDYES;
    pPage->OnResetFrameMenu();
    EXPECT_EQ(L"&File|&Help", Buttons(m_bar));
    // Exactly one message, and it carries the resource id, not the menu handle.
    EXPECT_EQ(std::vector<WPARAM>{IDR_MP_DEFAULT}, m_frame.m_resets);
    EXPECT_NE(hOld, m_frame.m_hMenuDefault);
    // The old handle is dead after a reset, so whoever holds the default menu must move to the new
    // one. The next two lines check the bar and the page.
    EXPECT_FALSE(::IsMenu(hOld));
    EXPECT_EQ(m_frame.m_hMenuDefault, m_bar.GetDefaultMenu());
    EXPECT_EQ(m_frame.m_hMenuDefault, pPage->GetShownMenu());

    // Closing keeps the reset menu on the bar.
    g_pCustomizeSheet->DestroyWindow();
    test_pump::Pump();
    EXPECT_EQ(m_frame.m_hMenuDefault, m_bar.GetMenu());
    EXPECT_EQ(L"&File|&Help", Buttons(m_bar));
}

TEST_F(MenuPageTest, AnimationAndShadowChoicesTakeEffectWhenThePageCloses)
{
    // Values 0 to 3 are also the combo's rows, None to Fade, while 999 is shown as "[Default]" in
    // row 4 and must be stored as 999, not 4. In the last case the page opens on "Slide" (2), row
    // 0 is chosen, and closing stores 0.
    struct Case {
        int nStart;
        int nChoice;  // -1: left as it opened
        BOOL bShadows;
        const wchar_t* pszShown;
        int nStored;
    } kCases[] = {
        {999, -1, TRUE, L"[Default]", 999},
        {999, 3, FALSE, L"[Default]", 3},
        {1, -1, TRUE, L"Unfold", 1},
        {2, 0, FALSE, L"Slide", 0},
    };
    for (const Case& c : kCases) {
        CZaraPopupMenu::m_AnimationType = c.nStart;
        // Starts as the opposite of the wanted value, so a page that stored nothing would fail in
        // each case.
        CZaraMenuBar::m_bMenuShadows = !c.bShadows;
        CZaraMenuPage* pPage =
            OpenPage(CZaraToolbarCustomize::kMenuAnimations | CZaraToolbarCustomize::kMenuShadows);
        ASSERT_NE(nullptr, pPage) << c.nStart;
        auto* pCombo = static_cast<CComboBox*>(pPage->GetDlgItem(IDC_ZARA_MENU_ANIMATION));
        EXPECT_EQ((std::vector<std::wstring>{L"None", L"Unfold", L"Slide", L"Fade", L"[Default]"}),
                  ComboRows(pCombo));
        EXPECT_EQ(CString(c.pszShown), Text(pCombo)) << c.nStart;
        if (c.nChoice >= 0)
            pCombo->SetCurSel(c.nChoice);
        pPage->CheckDlgButton(IDC_ZARA_MENU_SHADOWS, c.bShadows ? BST_CHECKED : BST_UNCHECKED);
        g_pCustomizeSheet->DestroyWindow();
        test_pump::Pump();
        EXPECT_EQ(c.nStored, CZaraPopupMenu::m_AnimationType) << c.nStart << " " << c.nChoice;
        EXPECT_EQ(c.bShadows, CZaraMenuBar::m_bMenuShadows) << c.nStart;
    }
}

TEST_F(MenuPageTest, OptionBitsShowTheShadowAndAnimationChoicesAndNoContextMenuPartWithoutAManager)
{
    // One round with neither option bit and one with both. A round needs its own sheet, since the
    // flags are given to its constructor.
    for (UINT uiFlags : {0u, CZaraToolbarCustomize::kMenuShadows | CZaraToolbarCustomize::kMenuAnimations}) {
        CZaraMenuPage* pPage = OpenPage(uiFlags);
        ASSERT_NE(nullptr, pPage);
        const BOOL bOn = uiFlags != 0;
        // IsWindowVisible also needs the parents to be visible, so the TRUE round depends on the
        // page being the active one, which OpenPage sees to.
        EXPECT_EQ(bOn, pPage->GetDlgItem(IDC_ZARA_MENU_SHADOWS)->IsWindowVisible()) << uiFlags;
        EXPECT_EQ(bOn, pPage->GetDlgItem(IDC_ZARA_MENU_ANIMATION)->IsWindowVisible()) << uiFlags;
        EXPECT_EQ(bOn, pPage->GetDlgItem(IDC_ZARA_MENU_ANIMATION_LABEL)->IsWindowVisible()) << uiFlags;
        for (UINT nID : {IDC_ZARA_CONTEXT_MENU_LABEL, IDC_ZARA_CONTEXT_MENUS, IDC_ZARA_CONTEXT_MENU_HINT,
                         IDC_ZARA_CONTEXT_MENU_GROUP, IDC_ZARA_RESET_CONTEXT_MENU})
            EXPECT_FALSE(pPage->GetDlgItem(nID)->IsWindowVisible()) << nID;
        // Shows that the page itself is visible; otherwise the FALSE results above could come from
        // a hidden page.
        EXPECT_TRUE(pPage->GetDlgItem(IDC_ZARA_FRAME_MENUS)->IsWindowVisible());
        g_pCustomizeSheet->DestroyWindow();
        test_pump::Pump();
    }
}

TEST_F(MenuPageTest, WithoutAMenuBarThePageIsLeftOutAndAlonePutsTheMessage)
{
    // SetUp made this bar. With its window gone, the sheet finds no menu bar on the frame.
    m_bar.DestroyWindow();
    auto* pSheet = new CZaraToolbarCustomize(&m_frame, TRUE, 0);
    // The constructor settles which pages the sheet holds, so the index can be asked before a
    // window exists.
    EXPECT_LT(pSheet->GetPageIndex(pSheet->GetMenuPage()), 0);
    // It was not created as a window, so it will not delete itself.
    delete pSheet;

    // A page shown over a frame without any live menu bar.
    CPropertySheet sheet(L"menu");
    // A plain property sheet takes the page as it is, past the choice by which the customisation
    // sheet leaves it out.
    CZaraMenuPage page(&m_frame, FALSE);
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(&m_frame, WS_POPUP | WS_CAPTION));
    test_pump::Pump();
    // The message stands where a menu's description would, and the two disabled controls keep the
    // user from choosing or resetting a menu that is not there.
    EXPECT_EQ(CString(L"Can't customize menus!"), Text(page.GetDlgItem(IDC_ZARA_MENU_DESCRIPTION)));
    EXPECT_FALSE(page.GetDlgItem(IDC_ZARA_FRAME_MENUS)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_ZARA_RESET_FRAME_MENU)->IsWindowEnabled());
    sheet.DestroyWindow();
    test_pump::Pump();
}

// ---------------------------------------------------------------------------
// The Menu page's context menus

namespace {

// The manager is a member, so it exists before SetUp runs and outlives TearDown: the sheet is
// closed while the menus it previews are still registered.
class ContextMenuPageTest : public MenuPageTest {
protected:
    void SetUp() override
    {
        MenuPageTest::SetUp();
        m_ptOldPreview = CZaraMenuPage::m_ptContextMenuPreview;
        // A known place makes the position checks exact. The value is static and carries over from
        // one preview to the next.
        CZaraMenuPage::m_ptContextMenuPreview = CPoint(130, 140);
        // Added in the reverse of their sorted order, so the combo's rows show whether it sorts.
        // The second menu has no first sub-menu to preview.
        ASSERT_TRUE(m_manager.AddMenu(L"Cell menu", IDR_MP_CONTEXT_CELL));
        ASSERT_TRUE(m_manager.AddMenu(L"Bare menu", IDR_MP_CONTEXT_EMPTY));
    }
    void TearDown() override
    {
        // Must come before the next line: closing the sheet saves the place of an open preview
        // into the static, which would overwrite a value restored earlier.
        MenuPageTest::TearDown();
        CZaraMenuPage::m_ptContextMenuPreview = m_ptOldPreview;
    }
    static void ChooseContext(CZaraMenuPage* pPage, const wchar_t* pszEntry)
    {
        auto* pCombo = static_cast<CComboBox*>(pPage->GetDlgItem(IDC_ZARA_CONTEXT_MENUS));
        // Null chooses row 0, the dashes. FindStringExact starts after the row it is given, so 0
        // searches from row 1 on.
        pCombo->SetCurSel(pszEntry != nullptr ? pCombo->FindStringExact(0, pszEntry) : 0);
        pPage->OnSelectContextMenu();
    }
    // In screen coordinates, as the saved preview position is.
    static CPoint TopLeft(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        return rect.TopLeft();
    }
    static BOOL ResetEnabled(CZaraMenuPage* pPage)
    {
        return pPage->GetDlgItem(IDC_ZARA_RESET_CONTEXT_MENU)->IsWindowEnabled();
    }

    CZaraContextMenuManager m_manager;
    CPoint m_ptOldPreview;
};

}  // namespace

// The manager's menus are listed sorted after the dashes; the chosen one opens
// as a captioned popup at the preview position; its edits and the place
// it was moved to are kept when another entry is chosen, and a menu
// without a first sub-menu shows nothing.
TEST_F(ContextMenuPageTest, ContextMenusAreListedAndPreviewedWithTheirEditsKept)
{
    CZaraMenuPage* pPage = OpenPage();
    ASSERT_NE(nullptr, pPage);
    CWnd* pCombo = pPage->GetDlgItem(IDC_ZARA_CONTEXT_MENUS);
    const std::vector<std::wstring> rows = ComboRows(pCombo);
    ASSERT_EQ(3u, rows.size());
    // Row 0 is the entry that stands for no menu.
    EXPECT_EQ(std::wstring(91, L'-'), rows[0]);
    EXPECT_EQ(L"Bare menu", rows[1]) << "the list is sorted";
    EXPECT_EQ(L"Cell menu", rows[2]);
    for (UINT nID : {IDC_ZARA_CONTEXT_MENU_LABEL, IDC_ZARA_CONTEXT_MENUS, IDC_ZARA_RESET_CONTEXT_MENU})
        EXPECT_TRUE(pPage->GetDlgItem(nID)->IsWindowVisible()) << nID;
    EXPECT_TRUE(pCombo->IsWindowEnabled());
    // The page opens on the dashes, so there is nothing to reset yet.
    EXPECT_FALSE(ResetEnabled(pPage));

    ChooseContext(pPage, L"Cell menu");
    // Null while no preview is open, and a different popup after another choice, so the pointer is
    // fetched again after each one.
    CZaraPopupMenu* pPreview = pPage->GetContextMenuPreview();
    ASSERT_NE(nullptr, pPreview);
    EXPECT_EQ(CString(L"Cell menu"), Text(pPreview));
    EXPECT_TRUE(pPreview->GetStyle() & WS_CAPTION);
    EXPECT_EQ(L"&Open|&Copy", Buttons(*pPreview->GetMenuBar()));
    EXPECT_EQ(CPoint(130, 140), TopLeft(pPreview));
    EXPECT_EQ(static_cast<UINT>(IDR_MP_CONTEXT_CELL), pPage->GetContextMenuId());
    EXPECT_TRUE(ResetEnabled(pPage));

    // Edited and moved, then another entry: saved and closed.
    ASSERT_TRUE(pPreview->GetMenuBar()->RemoveButton(0));
    // SWP_NOSIZE makes the two zero sizes count for nothing; the popup only moves.
    pPreview->SetWindowPos(nullptr, 200, 210, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Keeps the window handle, because the popup object may be gone after the next choice, while
    // IsWindow can still be asked about a dead handle.
    const HWND hwndPreview = pPreview->GetSafeHwnd();
    ChooseContext(pPage, nullptr);
    EXPECT_FALSE(::IsWindow(hwndPreview));
    EXPECT_EQ(nullptr, pPage->GetContextMenuPreview());
    EXPECT_EQ(0u, pPage->GetContextMenuId());
    // The page saves the place in one static, not one per menu, and the next preview opens there.
    EXPECT_EQ(CPoint(200, 210), CZaraMenuPage::m_ptContextMenuPreview);

    ChooseContext(pPage, L"Cell menu");
    pPreview = pPage->GetContextMenuPreview();
    ASSERT_NE(nullptr, pPreview);
    EXPECT_EQ(L"&Copy", Buttons(*pPreview->GetMenuBar()));
    EXPECT_EQ(CPoint(200, 210), TopLeft(pPreview));

    // The preview closed by itself puts the page back on the dashes.
    pPreview->SendMessage(WM_CLOSE);
    test_pump::Pump();
    EXPECT_EQ(nullptr, pPage->GetContextMenuPreview());
    EXPECT_EQ(0, static_cast<CComboBox*>(pCombo)->GetCurSel());
    EXPECT_FALSE(ResetEnabled(pPage));
    EXPECT_EQ(0u, pPage->GetContextMenuId());

    // This entry is chosen in the combo but has nothing to show, so the page behaves as on the
    // dashes: no preview and no reset.
    ChooseContext(pPage, L"Bare menu");
    EXPECT_EQ(nullptr, pPage->GetContextMenuPreview());
    EXPECT_FALSE(ResetEnabled(pPage));
    // The registered menus outlive their previews.
    EXPECT_TRUE(::IsMenu(::GetSubMenu(m_manager.GetMenuById(IDR_MP_CONTEXT_CELL), 0)));
}

TEST_F(ContextMenuPageTest, AContextMenuIsResetToItsResourceOnlyAfterYesAndTheFrameIsTold)
{
    CZaraMenuPage* pPage = OpenPage();
    ASSERT_NE(nullptr, pPage);
    ChooseContext(pPage, L"Cell menu");
    ASSERT_NE(nullptr, pPage->GetContextMenuPreview());
    // Removes "&Copy", the difference that tells the edited preview from the resource.
    ASSERT_TRUE(pPage->GetContextMenuPreview()->GetMenuBar()->RemoveButton(1));

    std::vector<std::wstring> questions;
    int nAnswer = IDNO;
    ScopedAnyMessageBoxHook hook([&](const zara::MessageBoxRequest& request) {
        questions.push_back(request.strText.GetString());
        return nAnswer;
    });
    // The question names the chosen menu. After No, the open preview keeps its edit and the frame
    // hears nothing.
    pPage->OnResetContextMenu();
    ASSERT_EQ(1u, questions.size());
    EXPECT_EQ(L"All your changes will be lost! Do you really want to reset the menu 'Cell menu'?", questions[0]);
    EXPECT_EQ(L"&Open", Buttons(*pPage->GetContextMenuPreview()->GetMenuBar()));
    EXPECT_TRUE(m_frame.m_contextResets.empty());

    nAnswer = IDYES;
    // After Yes the preview is opened anew, so a popup pointer fetched before this call must not
    // be used after it.
    pPage->OnResetContextMenu();
    EXPECT_EQ(std::vector<WPARAM>{IDR_MP_CONTEXT_CELL}, m_frame.m_contextResets);
    // The preview opened anew shows the resource's rows.
    ASSERT_NE(nullptr, pPage->GetContextMenuPreview());
    EXPECT_EQ(L"&Open|&Copy", Buttons(*pPage->GetContextMenuPreview()->GetMenuBar()));
    EXPECT_TRUE(ResetEnabled(pPage));
}

TEST_F(ContextMenuPageTest, ClosingTheSheetKeepsTheOpenPreviewsButtonsAndPlace)
{
    CZaraMenuPage* pPage = OpenPage();
    ASSERT_NE(nullptr, pPage);
    ChooseContext(pPage, L"Cell menu");
    CZaraPopupMenu* pPreview = pPage->GetContextMenuPreview();
    ASSERT_NE(nullptr, pPreview);
    ASSERT_TRUE(pPreview->GetMenuBar()->RemoveButton(0));
    pPreview->SetWindowPos(nullptr, 160, 170, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const HWND hwndPreview = pPreview->GetSafeHwnd();
    // No other entry is chosen first, so closing the sheet has to save the buttons and the place
    // of the open preview by itself.
    g_pCustomizeSheet->DestroyWindow();
    test_pump::Pump();
    EXPECT_FALSE(::IsWindow(hwndPreview));
    EXPECT_EQ(CPoint(160, 170), CZaraMenuPage::m_ptContextMenuPreview);

    // A new sheet with a new page: the edit and the position found below must have been kept
    // outside the page that was closed.
    pPage = OpenPage();
    ASSERT_NE(nullptr, pPage);
    ChooseContext(pPage, L"Cell menu");
    ASSERT_NE(nullptr, pPage->GetContextMenuPreview());
    EXPECT_EQ(L"&Copy", Buttons(*pPage->GetContextMenuPreview()->GetMenuBar()));
    EXPECT_EQ(CPoint(160, 170), TopLeft(pPage->GetContextMenuPreview()));
}

// ---------------------------------------------------------------------------
// The Mouse page

namespace {

// Beeps since SetUp; a choice that the page cannot carry out adds one.
int s_nBeeps = 0;
// Has the plain signature of the page's beep hook, so it can take its place without making a
// sound.
void CountBeep() { ++s_nBeeps; }

class MousePageTest : public MenuPageTest {
protected:
    void SetUp() override
    {
        MenuPageTest::SetUp();
        s_nBeeps = 0;
        m_pfnOldBeep = CZaraMousePage::s_pfnBeep;
        CZaraMousePage::s_pfnBeep = CountBeep;
    }
    void TearDown() override
    {
        // The sheet closes while the counter is still hooked in, so a beep on closing would not
        // sound.
        MenuPageTest::TearDown();
        CZaraMousePage::s_pfnBeep = m_pfnOldBeep;
    }
    CZaraMousePage* OpenMousePage() { return OpenSheetPage(&CZaraToolbarCustomize::GetMousePage, 0); }
    static void SelectView(CZaraMousePage* pPage, int iRow)
    {
        // Index -1 addresses all the rows, so the old selection goes before the new row is set.
        // SetItemState makes the list control notify its parent, so unlike with the combos no
        // handler is called by hand.
        pPage->m_wndViewsList.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        pPage->m_wndViewsList.SetItemState(iRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    static void ClickCommand(CZaraMousePage* pPage, const wchar_t* pszName)
    {
        // A name that is not in the list gives LB_ERR, -1, and SetCurSel then clears the
        // selection. The handler is called by hand because SetCurSel does not notify.
        pPage->m_wndCommandsList.SetCurSel(pPage->m_wndCommandsList.FindStringExact(-1, pszName));
        pPage->OnCommandSelChange();
    }
    // Gives an empty string when no command is selected.
    static CString SelectedCommand(CZaraMousePage* pPage)
    {
        CString str;
        const int iSel = pPage->m_wndCommandsList.GetCurSel();
        if (iSel >= 0)
            pPage->m_wndCommandsList.GetText(iSel, str);
        return str;
    }

    void (*m_pfnOldBeep)() = nullptr;
};

}  // namespace

TEST_F(MousePageTest, ThePageComesOnlyWithAMouseManager)
{
    auto* pSheet = new CZaraToolbarCustomize(&m_frame, TRUE, 0);
    EXPECT_LT(pSheet->GetPageIndex(pSheet->GetMousePage()), 0);
    delete pSheet;
    // Constructing the manager is enough for a sheet to find it. The sheet looks when it is
    // constructed, so a second one is built after this line.
    CZaraMouseManager manager;
    pSheet = new CZaraToolbarCustomize(&m_frame, TRUE, 0);
    EXPECT_GE(pSheet->GetPageIndex(pSheet->GetMousePage()), 0);
    delete pSheet;
}

TEST_F(MousePageTest, ViewsAreSortedByNameWithTheirIconsAndEachChoiceIsWrittenAtOnce)
{
    CZaraMouseManager manager;
    // Registration order differs from the shown order; one icon loads,
    // one id names no icon.
    ASSERT_TRUE(manager.AddView(7, L"beta", IDI_ZARA_USER_TOOL));
    ASSERT_TRUE(manager.AddView(5, L"alpha", 0));
    ASSERT_TRUE(manager.AddView(9, L"Alpha", 7999));
    // Set before the page opens, so the page has to read it from the manager when the view is
    // selected.
    manager.SetViewCommand(7, ID_CB_COPY);

    CZaraMousePage* pPage = OpenMousePage();
    ASSERT_NE(nullptr, pPage);
    CListCtrl& views = pPage->m_wndViewsList;
    ASSERT_EQ(3, views.GetItemCount());
    // The view id travels as item data, so the row number and the id stay apart: view 9 was added
    // last and is shown first. "Alpha" and "alpha" are two views, and both stay.
    const struct {
        const wchar_t* pszName;
        int iViewId;
        bool bImage;
    } kRows[] = {{L"Alpha", 9, false}, {L"alpha", 5, false}, {L"beta", 7, true}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(CString(kRows[i].pszName), views.GetItemText(i, 0)) << i;
        EXPECT_EQ(kRows[i].iViewId, static_cast<int>(views.GetItemData(i))) << i;
        // A negative image index means no picture. That holds for id 0 as well as for 7999, which
        // loads no icon.
        LVITEMW item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = i;
        ASSERT_TRUE(views.GetItem(&item));
        EXPECT_EQ(kRows[i].bImage, item.iImage >= 0) << i;
    }
    EXPECT_GT(pPage->m_wndCommandsList.GetCount(), 0);

    // Row 0 is selected at the start: "Alpha" has no command.
    EXPECT_EQ(9, pPage->GetCurrentViewId());
    EXPECT_EQ(BST_CHECKED, pPage->IsDlgButtonChecked(IDC_ZARA_NO_DOUBLE_CLICK));
    EXPECT_FALSE(pPage->m_wndCommandsList.IsWindowEnabled());

    // "beta" runs Copy: the associate choice and the command are shown.
    SelectView(pPage, 2);
    EXPECT_EQ(7, pPage->GetCurrentViewId());
    EXPECT_EQ(BST_CHECKED, pPage->IsDlgButtonChecked(IDC_ZARA_ASSOCIATE_DOUBLE_CLICK));
    EXPECT_EQ(BST_UNCHECKED, pPage->IsDlgButtonChecked(IDC_ZARA_NO_DOUBLE_CLICK));
    EXPECT_TRUE(pPage->m_wndCommandsList.IsWindowEnabled());
    EXPECT_EQ(CString(L"HelpCopy"), SelectedCommand(pPage));
    EXPECT_EQ(CString(L"Copies the selection"), pPage->m_strCommandDescription);

    // Another command, then none.
    ClickCommand(pPage, L"FileOpen");
    EXPECT_EQ(static_cast<UINT>(ID_CB_OPEN), manager.GetViewCommand(7));
    EXPECT_EQ(CString(L"Opens a document"), pPage->m_strCommandDescription);
    // CheckDlgButton sends no click, so the button's handler is called after it.
    pPage->CheckDlgButton(IDC_ZARA_NO_DOUBLE_CLICK, BST_CHECKED);
    pPage->OnNoDoubleClick();
    EXPECT_EQ(0u, manager.GetViewCommand(7));
    EXPECT_FALSE(pPage->m_wndCommandsList.IsWindowEnabled());
    // With command 0, which means none, the selection and the description are cleared as well as
    // the manager's entry.
    EXPECT_EQ(-1, pPage->m_wndCommandsList.GetCurSel());
    EXPECT_EQ(CString(L""), pPage->m_strCommandDescription);

    // Associating gives no command until one is clicked.
    SelectView(pPage, 1);
    pPage->OnAssociateDoubleClick();
    EXPECT_TRUE(pPage->m_wndCommandsList.IsWindowEnabled());
    EXPECT_EQ(0u, manager.GetViewCommand(5));
    ClickCommand(pPage, L"HelpCopy");
    EXPECT_EQ(static_cast<UINT>(ID_CB_COPY), manager.GetViewCommand(5));
    // The beep is kept for choices made without a view; each choice here had one.
    EXPECT_EQ(0, s_nBeeps);
}

TEST_F(MousePageTest, WithoutViewsTheCommandsAreListedButChoosingOnlyBeeps)
{
    // A manager without views still brings the page, with an empty list of views.
    CZaraMouseManager manager;
    CZaraMousePage* pPage = OpenMousePage();
    ASSERT_NE(nullptr, pPage);
    EXPECT_EQ(0, pPage->m_wndViewsList.GetItemCount());
    EXPECT_NE(LB_ERR, pPage->m_wndCommandsList.FindStringExact(-1, L"HelpCopy"));
    pPage->OnAssociateDoubleClick();
    // Nothing is selected to take a command, so each attempt beeps: this one makes 1, the click
    // below makes 2.
    EXPECT_EQ(1, s_nBeeps);
    ClickCommand(pPage, L"HelpCopy");
    EXPECT_EQ(2, s_nBeeps);
    // With no view selected, nothing may be written under the id -1 either.
    EXPECT_EQ(0u, manager.GetViewCommand(-1));
}

// The views' column is as wide as the longest name, an icon and a margin;
// a view's command is brought to the top of the command list; without a
// command the description is disabled with the list.
TEST_F(MousePageTest, TheColumnFitsTheLongestNameAndAViewsCommandComesToTheTop)
{
    CZaraMouseManager manager;
    ASSERT_TRUE(manager.AddView(1, L"a", IDI_ZARA_USER_TOOL));
    ASSERT_TRUE(manager.AddView(2, L"a much longer view name", 0));
    CZaraMousePage* pPage = OpenMousePage();
    ASSERT_NE(nullptr, pPage);
    CListCtrl& views = pPage->m_wndViewsList;
    ASSERT_EQ(2, views.GetItemCount());
    const int cxIcon = g_globalData.m_sizeSmallIcon.cx;
    // The longest name belongs to the view without an icon, yet the icon's width is still added.
    // With icons 16 wide the column is the text plus 26.
    EXPECT_EQ(views.GetStringWidth(L"a much longer view name") + cxIcon + 10, views.GetColumnWidth(0));

    // A command far enough down the list that it can be the top row: the
    // list is made two rows high, and the command is in the second row, so
    // that selecting it alone would not scroll.
    CZaraListBox& commands = pPage->m_wndCommandsList;
    const int cyRow = static_cast<int>(commands.SendMessage(LB_GETITEMHEIGHT, 0));
    CRect rectWindow;
    commands.GetWindowRect(rectWindow);
    // Window height less client height is what the borders take, so two rows plus that difference
    // leave a client area of exactly two rows. With rows of 16 and borders of 4 in all, 32 + 4
    // gives a window 36 high.
    commands.SetWindowPos(nullptr, 0, 0, rectWindow.Width(), 2 * cyRow + rectWindow.Height() - [&] {
        CRect rectClient;
        commands.GetClientRect(rectClient);
        return rectClient.Height();
    }(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectList;
    commands.GetClientRect(rectList);
    // The lower bound of 1 guards the division against a row height of 0 or the LB_ERR result.
    const int nVisible = rectList.Height() / std::max(1, cyRow);
    ASSERT_EQ(2, nVisible);
    // A list scrolls no further than its count less the visible rows, so a later row could not
    // become the top one. With ten commands the limit is 8 and the middle 5, so row 5 is taken.
    const int iRow = std::min(commands.GetCount() - nVisible, commands.GetCount() / 2);
    // Row 0 is at the top anyway and would prove nothing.
    ASSERT_GT(iRow, 0) << commands.GetCount();
    const UINT uiCmd = static_cast<UINT>(commands.GetItemData(iRow));
    // Written to the manager behind the page's back, so the page has to ask for it when the view
    // is selected.
    manager.SetViewCommand(2, uiCmd);

    const struct {
        int iView;  // row in the views list
        int iSel;   // selected command row
        int iTop;   // top command row
        BOOL bDescription;
    } kCases[] = {
        {1, iRow, iRow, TRUE},
        {0, -1, -1, FALSE},
    };
    // The order matters: after the view with a command comes one without, which must clear the
    // selection and disable the description again. Its top row of -1 means that the scroll
    // position is not checked.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.iView);
        SelectView(pPage, c.iView);
        EXPECT_EQ(c.iSel, commands.GetCurSel());
        if (c.iTop >= 0)
            EXPECT_EQ(c.iTop, commands.GetTopIndex());
        EXPECT_EQ(c.bDescription, pPage->m_wndCommandDescription.IsWindowEnabled());
    }
}

// The sheet lists a user tool's command by the tool's name, the tools in
// place of the tools' placeholder command of a menu, and leaves out a
// command of the tools' range that has no tool.
TEST_F(MenuPageTest, UserToolsAreListedByNameInPlaceOfTheirPlaceholder)
{
    // 33000 is the placeholder, and the tools' own commands run from 33001 to 33003. The one tool
    // created next gets 33001, which leaves 33002 in the range without a tool.
    CZaraUserToolsManager manager(33000, 33001, 33003);
    manager.CreateNewTool()->m_strName = L"Editor";
    HMENU hTools = ::CreatePopupMenu();
    ::AppendMenuW(hTools, MF_STRING, ID_CB_OPEN, L"&Open");
    ::AppendMenuW(hTools, MF_STRING, 33000, L"Tools");
    ::AppendMenuW(hTools, MF_STRING, 33002, L"Stale");
    // Destroying this menu at the end takes its popup with it, so the popup needs no call of its
    // own.
    HMENU hMenu = ::CreateMenu();
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hTools), L"&Tools");
    // The frame's menu is swapped before the sheet is built, since the sheet gathers its commands
    // on construction. It goes back before the test's menu is destroyed, so the frame is not left
    // with a dead handle.
    const HMENU hOld = m_frame.m_hMenuDefault;
    m_frame.m_hMenuDefault = hMenu;

    auto* pSheet = new CZaraToolbarCustomize(&m_frame, TRUE, 0);
    // The category is found by the popup's text without its "&".
    const CObList* pButtons = pSheet->GetCategoryButtons(L"Tools");
    ASSERT_NE(nullptr, pButtons);
    std::vector<std::wstring> names;
    std::vector<UINT> ids;
    for (POSITION pos = pButtons->GetHeadPosition(); pos != nullptr;) {
        const auto* pButton = static_cast<const CZaraToolbarButton*>(pButtons->GetNext(pos));
        names.push_back(pButton->m_strText.GetString());
        ids.push_back(pButton->m_nID);
        if (pButton->m_nID == 33001)
            EXPECT_EQ(0, pButton->GetImage());
    }
    // Three menu rows become two: "Open" stays, the tool "Editor" stands in place of the
    // placeholder, and the row of 33002 is dropped.
    EXPECT_EQ((std::vector<std::wstring>{L"Open", L"Editor"}), names);
    EXPECT_EQ((std::vector<UINT>{ID_CB_OPEN, 33001}), ids);
    delete pSheet;

    m_frame.m_hMenuDefault = hOld;
    ::DestroyMenu(hMenu);
}

}  // namespace menu_mouse_page_test_unit
