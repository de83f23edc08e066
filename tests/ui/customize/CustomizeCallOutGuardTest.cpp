// Handlers of the customisation sheet's pages that call out (a question
// box, a notice sent to the frame) and whose callee closes the sheet, which
// deletes itself and its pages: one row for each guarded entry point. The
// handler must read nothing of its page afterwards; the sheet's memory is
// sealed at the delete, so a read of it is seen. The heap stays sound.

#include "AnyMessageBoxHook.h"
#include "HeapCheck.h"
#include "MessagePump.h"
#include "ScopedRestore.h"
#include "SealedMemory.h"
#include "UiCustomizeTestIds.h"
#include "ZaraCustomizeResource.h"

#include "CZaraColorMenuButton.h"
#include "CZaraCommandManager.h"
#include "CZaraContextMenuManager.h"
#include "CZaraKeyboardManager.h"
#include "CZaraKeyboardPage.h"
#include "CZaraMenuBar.h"
#include "CZaraMenuPage.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarCustomize.h"
#include "CZaraToolbarsPage.h"
#include "CZaraToolsPage.h"
#include "CToolbarNameDlg.h"
#include "CZaraUserToolsManager.h"
#include "ZaraToolbarMessages.h"

#include <CFileDialog.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace customize_call_out_guard_test_unit {

namespace {

// What closes the sheet in a row: the question box, the frame's answer to
// a notice, the name dialog (which then answers OK), the file dialog (which
// then answers with a file).
enum class Callee {
    QuestionBox,
    FramesNotice,
    NameDialog,
    FileDialog,
    BarsShow,
    SheetsToolChange,
    SheetsToolsCheckRefuses,
    SheetsToolsCheckPasses,
    FramesLayout,
    SheetsKeyHook
};

// The callee of the row now running; none while the sheet is set up.
bool g_bArmed = false;
Callee g_armedCallee = Callee::QuestionBox;

bool Armed(Callee callee)
{
    return g_bArmed && g_armedCallee == callee;
}

// An application's bar that closes the sheet when it is shown or hidden.
class CClosingBar : public CZaraToolBar {
public:
    void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override
    {
        if (Armed(Callee::BarsShow) && g_pCustomizeSheet != nullptr)
            g_pCustomizeSheet->DestroyWindow();
        CZaraToolBar::ShowControlBar(bShow, bDelay, bActivate);
    }
};

// An application's sheet that closes itself when the tools page changes tool.
class CClosingSheet : public CZaraToolbarCustomize {
public:
    using CZaraToolbarCustomize::CZaraToolbarCustomize;
    void OnBeforeChangeTool(CZaraUserTool* pSelTool) override
    {
        if (Armed(Callee::SheetsToolChange)) {
            DestroyWindow();
            return;
        }
        CZaraToolbarCustomize::OnBeforeChangeTool(pSelTool);
    }
    // The check of the tools before the sheet closes (an application's,
    // which may ask the user) closes the sheet, then answers as the row says.
    BOOL CheckToolsValidity(const CObList& lstTools) override
    {
        if (Armed(Callee::SheetsToolsCheckRefuses) || Armed(Callee::SheetsToolsCheckPasses)) {
            const BOOL bValid = Armed(Callee::SheetsToolsCheckPasses);
            DestroyWindow();
            return bValid;
        }
        return CZaraToolbarCustomize::CheckToolsValidity(lstTools);
    }
    // The hook on a key about to be assigned (an application's, which may
    // ask the user) closes the sheet and lets the key through.
    BOOL OnAssignKey(ACCEL* pAccel) override
    {
        if (Armed(Callee::SheetsKeyHook)) {
            DestroyWindow();
            return TRUE;
        }
        return CZaraToolbarCustomize::OnAssignKey(pAccel);
    }
};

// The keys typed into the new-key box as the user presses them.
void TypeKeys(CKeyAssign& edit, std::initializer_list<UINT> keys)
{
    MSG msg = {edit.GetSafeHwnd(), WM_LBUTTONDOWN, 0, 0};
    edit.PreTranslateMessage(&msg);
    for (UINT nKey : keys) {
        msg = {edit.GetSafeHwnd(), WM_KEYDOWN, nKey, 1};
        edit.PreTranslateMessage(&msg);
    }
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) {
        msg = {edit.GetSafeHwnd(), WM_KEYUP, *it, static_cast<LPARAM>(0xC0000001)};
        edit.PreTranslateMessage(&msg);
    }
}

// Whether the frame's accelerators hold the key for the command.
bool HasKey(CFrameWnd& frame, BYTE fVirt, WORD key, WORD cmd)
{
    const int nCount = ::CopyAcceleratorTableW(frame.m_hAccelTable, nullptr, 0);
    std::vector<ACCEL> table(static_cast<size_t>(std::max(nCount, 0)));
    if (nCount > 0)
        ::CopyAcceleratorTableW(frame.m_hAccelTable, table.data(), nCount);
    for (const ACCEL& accel : table)
        if (accel.fVirt == fVirt && accel.key == key && accel.cmd == cmd)
            return true;
    return false;
}

// Posted to the frame before a row whose name dialog closes the sheet: the
// dialog's loop delivers it while the dialog shows.
const UINT kCloseInNameDialog = WM_APP + 40;

// The name dialog answers OK with a name of its own.
BOOL CALLBACK EndNameDialog(HWND hWnd, LPARAM)
{
    if (auto* pDialog = dynamic_cast<CToolbarNameDlg*>(CWnd::FromHandlePermanent(hWnd))) {
        pDialog->m_strToolbarName = L"Renamed";
        pDialog->EndDialog(IDOK);
    }
    return TRUE;
}

CZaraToolBar* g_pFrameBar = nullptr;

// The frame's bar made one that resets to its resource, with a button of
// its own added after, and a command given an image of the user's: a reset
// run by the closed sheet's page takes them.
void RunKeepingTheBar(CZaraToolbarsPage& page, void (CZaraToolbarsPage::*pfnHandler)())
{
    ASSERT_TRUE(g_pFrameBar->LoadToolBar(IDR_CB_TOOLBAR));
    ASSERT_TRUE(g_pFrameBar->CanBeRestored());
    g_pFrameBar->InsertButton(new CZaraToolbarButton(ID_CB_FIND, -1, L"Find"));
    const int nButtons = g_pFrameBar->GetCount();
    CZaraCommandManager* pCommands = CZaraCommandManager::GetInstance();
    pCommands->SetCmdImage(ID_CB_FIND, 3, TRUE);
    const ScopedRestore clearImage([pCommands] { pCommands->ClearUserCmdImage(ID_CB_FIND); });
    (page.*pfnHandler)();
    EXPECT_EQ(nButtons, g_pFrameBar->GetCount()) << "the closed sheet's page reset the bar";
    EXPECT_GE(g_pFrameBar->CommandToIndex(ID_CB_FIND), 0) << "the closed sheet's page reset the bar";
    EXPECT_EQ(3, pCommands->GetCmdImage(ID_CB_FIND, TRUE)) << "the closed sheet's page reset the images";
}

// The file dialog: closes the sheet, then answers with a file.
INT_PTR CALLBACK ClosingFileDialog(CCommonDialog* pDialog)
{
    if (g_pCustomizeSheet != nullptr)
        g_pCustomizeSheet->DestroyWindow();
    auto* pFile = static_cast<CFileDialog*>(pDialog);
    lstrcpynW(pFile->m_ofn.lpstrFile, L"C:\\tools\\editor.exe", static_cast<int>(pFile->m_ofn.nMaxFile));
    return IDOK;
}

// A frame with a toolbar and an accelerator table; its answers to the
// sheet's notices close the sheet first when the row says so.
class CClosingSheetFrame : public CFrameWnd {
public:
    CClosingSheetFrame()
    {
        CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 500, 300),
                 nullptr, 0);
        m_hAccelTable = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_CB_ACCEL));
        m_nIDResource = IDR_CB_ACCEL;
        m_bar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 0xE800);
        m_bar.InsertButton(new CZaraToolbarButton(ID_CB_COPY, -1, L"Copy"));
        m_bar.SetWindowText(L"Standard");
    }
    ~CClosingSheetFrame() override
    {
        m_bar.DestroyWindow();
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
        if (m_hAccelTable != nullptr)
            ::DestroyAcceleratorTable(m_hAccelTable);
        m_hAccelTable = nullptr;
    }
    void PostNcDestroy() override {}

    bool m_bCloseOnNotice = false;
    int m_nNotices = 0;
    CClosingBar m_bar;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARATOOLBAR_DELETE || message == ZARATOOLBAR_RESETKEYBAORD || message == ZARATOOLBAR_CREATE) {
            ++m_nNotices;
            if (m_bCloseOnNotice && g_pCustomizeSheet != nullptr)
                g_pCustomizeSheet->DestroyWindow();
            // done: the bar is deleted, the keys are reset, the new bar is the one there
            return message == ZARATOOLBAR_CREATE ? reinterpret_cast<LRESULT>(&m_bar) : 1;
        }
        if (message == kCloseInNameDialog) {  // wParam: whether the sheet closes too
            ::EnumThreadWindows(::GetCurrentThreadId(), &EndNameDialog, 0);
            if (wParam != 0 && g_pCustomizeSheet != nullptr)
                g_pCustomizeSheet->DestroyWindow();
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(CustomizeCallOutGuardTest, APageHandlerWhoseCalleeClosesTheSheetReadsNothingOfIt)
{
    struct Row {
        const char* name;
        Callee callee;
        int nPage;  // the sheet's page the handler runs on
        void (*pfnRun)(CPropertyPage& page);
        int nNotices;  // notices the frame hears
    };
    auto DeleteToolbar = [](CPropertyPage& page) { static_cast<CZaraToolbarsPage&>(page).OnDeleteToolbar(); };
    auto ResetToolbar = [](CPropertyPage& page) {
        RunKeepingTheBar(static_cast<CZaraToolbarsPage&>(page), &CZaraToolbarsPage::OnResetToolbar);
    };
    auto ResetAllToolbars = [](CPropertyPage& page) {
        RunKeepingTheBar(static_cast<CZaraToolbarsPage&>(page), &CZaraToolbarsPage::OnResetAllToolbars);
    };
    auto NewToolbar = [](CPropertyPage& page) {
        // The name dialog answers OK; the frame's answer closes the sheet.
        page.GetParentFrame()->PostMessage(kCloseInNameDialog, FALSE);
        static_cast<CZaraToolbarsPage&>(page).OnNewToolbar();
    };
    auto RenameToolbar = [](CPropertyPage& page) {
        static_cast<CZaraToolbarsPage&>(page).OnRenameToolbar();
        CString strName;
        g_pFrameBar->GetWindowText(strName);
        EXPECT_EQ(CString(L"Standard"), strName) << "the closed sheet's page renamed the bar";
    };
    auto BrowseTool = [](CPropertyPage& page) { static_cast<CZaraToolsPage&>(page).OnBrowseCommand(); };
    auto ResetKeys = [](CPropertyPage& page) { static_cast<CZaraKeyboardPage&>(page).OnResetAll(); };
    // The frame's bar is the list's first row.
    auto ShowFromList = [](CPropertyPage& page) {
        CWnd* pList = page.GetDlgItem(IDC_ZARA_TOOLBAR_LIST);
        ASSERT_NE(nullptr, pList);
        ASSERT_EQ(0, pList->SendMessage(LB_GETCURSEL));
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ZARA_TOOLBAR_LIST, 40 /* check changed */),
                         reinterpret_cast<LPARAM>(pList->GetSafeHwnd()));
    };
    auto DblClkInList = [](CPropertyPage& page) {
        CWnd* pList = page.GetDlgItem(IDC_ZARA_TOOLBAR_LIST);
        ASSERT_NE(nullptr, pList);
        ASSERT_EQ(0, pList->SendMessage(LB_GETCURSEL));
        static_cast<CZaraToolbarsPage&>(page).OnToolbarDblClk();
    };
    auto SelectNoTool = [](CPropertyPage& page) { static_cast<CZaraToolsPage&>(page).OnSelectTool(nullptr); };
    auto CloseSheet = [](CPropertyPage& page) { page.GetParent()->SendMessage(WM_COMMAND, IDCANCEL); };
    // Ctrl+Shift+K for the first of all the commands.
    auto AssignKey = [](CPropertyPage& page) {
        auto& keys = static_cast<CZaraKeyboardPage&>(page);
        CFrameWnd* pFrame = g_pFrameBar->GetParentFrame();
        // The frame has no menu: the one command is given to the sheet here.
        auto* pSheet = static_cast<CZaraToolbarCustomize*>(page.GetParent());
        pSheet->AddButton(L"Edit", CZaraToolbarButton(ID_CB_COPY, -1, L"Copy"));
        keys.m_wndCategoryCombo.ResetContent();
        pSheet->FillCategoriesComboBox(keys.m_wndCategoryCombo, FALSE);
        keys.m_wndCategoryCombo.SetCurSel(0);
        keys.OnCategorySelChange();
        CListBox& list = keys.m_wndCommandsList;
        ASSERT_GT(list.GetCount(), 0);
        list.SetCurSel(0);
        keys.OnCommandSelChange();
        const WORD wCmd = static_cast<WORD>(static_cast<CZaraToolbarButton*>(list.GetItemDataPtr(0))->m_nID);
        TypeKeys(keys.m_wndNewKey, {VK_CONTROL, VK_SHIFT, 'K'});
        ASSERT_TRUE(keys.m_btnAssign.IsWindowEnabled());
        keys.OnAssign();
        EXPECT_FALSE(HasKey(*pFrame, FVIRTKEY | FCONTROL | FSHIFT, 'K', wCmd))
            << "the closed sheet's page assigned the key";
    };
    const Row rows[] = {
        {"toolbars page, delete: the sheet closes while the question shows", Callee::QuestionBox, 1, DeleteToolbar,
         0},
        {"toolbars page, delete: the frame's notice closes the sheet", Callee::FramesNotice, 1, DeleteToolbar, 1},
        {"toolbars page, reset: the sheet closes while the question shows", Callee::QuestionBox, 1, ResetToolbar, 0},
        {"toolbars page, reset all: the sheet closes while the question shows", Callee::QuestionBox, 1,
         ResetAllToolbars, 0},
        {"toolbars page, new: the frame's notice closes the sheet", Callee::FramesNotice, 1, NewToolbar, 1},
        {"toolbars page, rename: the sheet closes while the name dialog shows", Callee::NameDialog, 1, RenameToolbar,
         0},
        {"tools page, browse: the sheet closes while the file dialog shows", Callee::FileDialog, 2, BrowseTool, 0},
        {"keyboard page, reset all: the sheet closes while the question shows", Callee::QuestionBox, 3, ResetKeys, 0},
        {"keyboard page, reset all: the frame's notice closes the sheet", Callee::FramesNotice, 3, ResetKeys, 1},
        {"toolbars page, a bar's check changed: the bar shown closes the sheet", Callee::BarsShow, 1, ShowFromList,
         0},
        {"toolbars page, double click on a bar: the bar shown closes the sheet", Callee::BarsShow, 1, DblClkInList,
         0},
        {"tools page, another tool chosen: the sheet's change hook closes the sheet", Callee::SheetsToolChange, 2,
         SelectNoTool, 0},
        {"keyboard page, assign: the sheet's key hook closes the sheet", Callee::SheetsKeyHook, 3, AssignKey, 0},
        {"sheet, close: the sheet's check of the tools closes it and refuses them", Callee::SheetsToolsCheckRefuses, 2,
         CloseSheet, 0},
        {"sheet, close: the sheet's check of the tools closes it and passes them", Callee::SheetsToolsCheckPasses, 2,
         CloseSheet, 0},
    };
    // The keyboard page shows with a keyboard manager only, the tools page
    // with a manager of user tools.
    ScopedValue<CZaraKeyboardManager*> keepManager(g_pKeyboardManager, g_pKeyboardManager);
    CZaraKeyboardManager keyboardManager;
    ScopedValue<CZaraUserToolsManager*> keepToolsManager(g_pUserToolsManager, g_pUserToolsManager);
    CZaraUserToolsManager toolsManager(33000, 33001, 33002);
    const AFX_COMMONDIALOG_HOOK pfnOldDialog = AfxSetCommonDialogHook(&ClosingFileDialog);
    const ScopedRestore restoreDialog([pfnOldDialog] { AfxSetCommonDialogHook(pfnOldDialog); });
    CClosingSheetFrame frame;
    ScopedValue<CZaraToolBar*> frameBar(g_pFrameBar, &frame.m_bar);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SealedScope sealed;
        frame.m_bCloseOnNotice = row.callee == Callee::FramesNotice;
        frame.m_nNotices = 0;
        auto* pSheet = new Sealed<CClosingSheet>(&frame, TRUE, 0u);
        ASSERT_TRUE(pSheet->Create());
        test_pump::Pump();
        ASSERT_EQ(5, pSheet->GetPageCount());
        pSheet->SetActivePage(row.nPage);
        test_pump::Pump();
        CPropertyPage* pPage = pSheet->GetPage(row.nPage);
        ASSERT_NE(nullptr, pPage->GetSafeHwnd());
        const Callee callee = row.callee;
        ScopedAnyMessageBoxHook hook([callee](const zara::MessageBoxRequest&) {
            if (callee == Callee::QuestionBox && g_pCustomizeSheet != nullptr)
                g_pCustomizeSheet->DestroyWindow();
            return IDYES;
        });
        if (row.callee == Callee::NameDialog)
            frame.PostMessage(kCloseInNameDialog, TRUE);
        g_armedCallee = row.callee;
        g_bArmed = true;
        row.pfnRun(*pPage);
        g_bArmed = false;
        EXPECT_EQ(nullptr, g_pCustomizeSheet) << "the callee closed the sheet";
        EXPECT_EQ(row.nNotices, frame.m_nNotices);
        test_pump::Pump();
        EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the deleted page was read";
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        if (g_pCustomizeSheet != nullptr)
            g_pCustomizeSheet->DestroyWindow();
        test_pump::Pump();
    }
    CZaraToolBar::m_bCustomizeMode = FALSE;
    CZaraKeyboardManager::CleanUp();
}

// A frame with a menu bar on its default menu; its answer to the menu page's
// reset notice closes the sheet first when the row says so.
class CClosingSheetMenuFrame : public CFrameWnd {
public:
    CClosingSheetMenuFrame()
    {
        CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 500, 300),
                 nullptr, 0);
        m_hMenuDefault = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MP_DEFAULT));
        m_bar.CreateEx(this);
        m_bar.SetDefaultMenuResId(IDR_MP_DEFAULT);
        m_bar.CreateFromMenu(m_hMenuDefault, TRUE, TRUE);
    }
    ~CClosingSheetMenuFrame() override
    {
        m_bar.DestroyWindow();
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
        if (m_hMenuDefault != nullptr)
            ::DestroyMenu(m_hMenuDefault);
        m_hMenuDefault = nullptr;
    }
    void PostNcDestroy() override {}

    void OnUpdateFrameMenu(HMENU hMenuAlt) override
    {
        if (m_bSheetClosed)
            ++m_nCallsAfterClose;
        CFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    }
    // An application's layout of the frame that closes the sheet.
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        if (m_bCloseOnLayout && !m_bSheetClosed)
            CloseSheet();
        CFrameWnd::RecalcLayout(bNotify);
    }
    // The sheet closes; what the page still asks of the frame is counted.
    void CloseSheet()
    {
        if (g_pCustomizeSheet != nullptr)
            g_pCustomizeSheet->DestroyWindow();
        m_bSheetClosed = true;
    }

    bool m_bCloseOnNotice = false;
    bool m_bCloseOnLayout = false;
    bool m_bSheetClosed = false;
    int m_nNotices = 0;
    int m_nCallsAfterClose = 0;  // notices and menu updates from a closed sheet's page
    CZaraMenuBar m_bar;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARATOOLBAR_RESETMENU || message == ZARATOOLBAR_RESETCONTEXTMENU) {
            ++m_nNotices;
            if (m_bSheetClosed)
                ++m_nCallsAfterClose;
            if (m_bCloseOnNotice)
                CloseSheet();
            return 1;  // the frame took the reset menu: the bar lays out again
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

int g_nBeeps = 0;

void CountBeep()
{
    ++g_nBeeps;
}

TEST(CustomizeCallOutGuardTest, AMenuPageHandlerWhoseCalleeClosesTheSheetReadsNothingOfIt)
{
    struct Row {
        const char* name;
        Callee callee;
        void (*pfnRun)(CZaraMenuPage& page);
        int nNotices;  // notices the frame hears
    };
    auto ResetFrameMenu = [](CZaraMenuPage& page) { page.OnResetFrameMenu(); };
    auto ResetContextMenu = [](CZaraMenuPage& page) {
        auto* pCombo = static_cast<CComboBox*>(page.GetDlgItem(IDC_ZARA_CONTEXT_MENUS));
        ASSERT_NE(nullptr, pCombo);
        pCombo->SetCurSel(pCombo->FindStringExact(0, L"Cell menu"));
        page.OnSelectContextMenu();
        ASSERT_NE(nullptr, page.GetContextMenuPreview());
        page.OnResetContextMenu();
    };
    const Row rows[] = {
        {"menu page, reset the frame's menu: the sheet closes while the question shows", Callee::QuestionBox,
         ResetFrameMenu, 0},
        {"menu page, reset the frame's menu: the frame's notice closes the sheet", Callee::FramesNotice,
         ResetFrameMenu, 1},
        {"menu page, reset the frame's menu: the frame's layout closes the sheet", Callee::FramesLayout,
         ResetFrameMenu, 1},
        {"menu page, reset a context menu: the sheet closes while the question shows", Callee::QuestionBox,
         ResetContextMenu, 0},
        {"menu page, reset a context menu: the frame's notice closes the sheet", Callee::FramesNotice,
         ResetContextMenu, 1},
    };
    ScopedValue<CPoint> keepPreviewPlace(CZaraMenuPage::m_ptContextMenuPreview, CPoint(130, 140));
    // A page that beeps "no such menu" after the sheet closed read it from the closed page.
    ScopedValue<void (*)()> beep(CZaraMenuPage::s_pfnBeep, &CountBeep);
    CZaraContextMenuManager contextMenus;
    ASSERT_TRUE(contextMenus.AddMenu(L"Cell menu", IDR_MP_CONTEXT_CELL));
    CClosingSheetMenuFrame frame;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SealedScope sealed;
        frame.m_bCloseOnNotice = row.callee == Callee::FramesNotice;
        frame.m_nNotices = 0;
        frame.m_bSheetClosed = false;
        frame.m_nCallsAfterClose = 0;
        g_nBeeps = 0;
        auto* pSheet = new Sealed<CZaraToolbarCustomize>(&frame, TRUE, 0u);
        ASSERT_TRUE(pSheet->Create());
        test_pump::Pump();
        CZaraMenuPage* pPage = pSheet->GetMenuPage();
        ASSERT_GE(pSheet->GetPageIndex(pPage), 0);
        pSheet->SetActivePage(pPage);
        test_pump::Pump();
        ASSERT_NE(nullptr, pPage->GetSafeHwnd());
        ASSERT_EQ(&frame.m_bar, pPage->GetMenuBar());
        const Callee callee = row.callee;
        ScopedAnyMessageBoxHook hook([callee, &frame](const zara::MessageBoxRequest&) {
            if (callee == Callee::QuestionBox)
                frame.CloseSheet();
            return IDYES;
        });
        if (row.callee == Callee::NameDialog)
            frame.PostMessage(kCloseInNameDialog, TRUE);
        frame.m_bCloseOnLayout = row.callee == Callee::FramesLayout;
        row.pfnRun(*pPage);
        frame.m_bCloseOnLayout = false;
        EXPECT_EQ(nullptr, g_pCustomizeSheet) << "the callee closed the sheet";
        EXPECT_EQ(row.nNotices, frame.m_nNotices);
        // The page is on the ordinary heap: a read of it goes unseen, but
        // what it would do next with what it read is counted.
        EXPECT_EQ(0, frame.m_nCallsAfterClose) << "the closed sheet's page went on";
        EXPECT_EQ(0, g_nBeeps) << "the closed sheet's page went on";
        test_pump::Pump();
        EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the deleted page was read";
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        if (g_pCustomizeSheet != nullptr)
            g_pCustomizeSheet->DestroyWindow();
        test_pump::Pump();
    }
    CZaraToolBar::m_bCustomizeMode = FALSE;
}

CZaraToolBar* g_pBarToDelete = nullptr;

// A frame whose answer to a button's question deletes the button's bar.
class CDeletingBarFrame : public CFrameWnd {
public:
    CDeletingBarFrame()
    {
        CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 500, 300),
                 nullptr, 0);
    }
    ~CDeletingBarFrame() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    void PostNcDestroy() override {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARATOOLBAR__GETDOCUMENTCOLORS && g_pBarToDelete != nullptr) {
            CZaraToolBar* pBar = g_pBarToDelete;
            g_pBarToDelete = nullptr;
            pBar->DestroyWindow();
            delete pBar;
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(CustomizeCallOutGuardTest, AButtonWhoseFramesAnswerDeletesItsBarReadsNothingOfIt)
{
    struct Row {
        const char* name;
        // Makes the button the bar holds; runs the entry point on it.
        CZaraToolbarButton* (*pfnMake)();
        void (*pfnRun)(CZaraToolbarButton& button, CZaraToolBar& bar);
    };
    const Row rows[] = {
        {"colour menu button with document colours: the frame's answer deletes the bar",
         []() -> CZaraToolbarButton* {
             auto* pButton = new Sealed<CZaraColorMenuButton>;
             pButton->m_nID = ID_CB_COPY;
             pButton->m_arPaletteColors.Add(RGB(10, 20, 30));
             pButton->m_bShowDocColors = TRUE;
             pButton->m_strDocColorsLabel = L"Document";
             return pButton;
         },
         [](CZaraToolbarButton& button, CZaraToolBar& bar) {
             EXPECT_FALSE(static_cast<CZaraColorMenuButton&>(button).OpenPopupMenu(&bar)) << "no popup: the bar is gone";
         }},
    };
    CDeletingBarFrame frame;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SealedScope sealed;
        auto* pBar = new Sealed<CZaraToolBar>;
        ASSERT_TRUE(pBar->CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                                   0xE801));
        CZaraToolbarButton* pButton = row.pfnMake();
        pBar->InsertButton(pButton);
        g_pBarToDelete = pBar;
        row.pfnRun(*pButton, *pBar);
        EXPECT_EQ(nullptr, g_pBarToDelete) << "the frame's answer deleted the bar";
        test_pump::Pump();
        EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the deleted bar or button was read";
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        if (g_pBarToDelete != nullptr) {  // a row that failed to delete it
            g_pBarToDelete->DestroyWindow();
            delete g_pBarToDelete;
            g_pBarToDelete = nullptr;
        }
        test_pump::Pump();
    }
}

// A frame whose answer to the customise-mode notice closes the sheet.
class CClosingOnCustomizeFrame : public CClosingSheetFrame {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARATOOLBAR_CUSTOMIZE && wParam != 0 && g_pCustomizeSheet != nullptr) {
            ++m_nNotices;
            g_pCustomizeSheet->DestroyWindow();
            return 0;
        }
        return CClosingSheetFrame::WindowProc(message, wParam, lParam);
    }
};

TEST(CustomizeCallOutGuardTest, ASheetClosedByTheFramesCustomizeNoticeReadsNothingOfItself)
{
    const struct {
        const char* name;
        int nNotices;
    } rows[] = {
        {"create: the frame's answer to customise mode on closes the sheet", 1},
    };
    CClosingOnCustomizeFrame frame;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SealedScope sealed;
        auto* pSheet = new Sealed<CZaraToolbarCustomize>(&frame, TRUE, 0u);
        EXPECT_FALSE(pSheet->Create()) << "the sheet is gone";
        EXPECT_EQ(nullptr, g_pCustomizeSheet);
        EXPECT_EQ(row.nNotices, frame.m_nNotices);
        test_pump::Pump();
        EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the deleted sheet was read";
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        EXPECT_FALSE(CZaraToolBar::m_bCustomizeMode);
    }
    CZaraToolBar::m_bCustomizeMode = FALSE;
}

}  // namespace

}  // namespace customize_call_out_guard_test_unit
