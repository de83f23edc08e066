// Dialogs that hand a step to the application (a page's Next or Back) and
// whose application deletes the dialog in it, as a wizard that closes on
// its last page does: one row for each guarded entry point. The handler
// must read nothing of the dialog afterwards; the freed sheet is kept
// scrubbed, its window handle naming a witness window, so that a read of it
// faults or shows as a message to the witness.

#include "CZaraClosePopupDialogImpl.h"
#include "CZaraControlInfoTip.h"
#include "CZaraDialog.h"
#include "CZaraDropDownList.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraPopupWindow.h"
#include "PopupParamsRecord.h"
#include "CZaraPropertyPage.h"
#include "CZaraPropertySheet.h"
#include "CZaraVisualManager.h"
#include "HeapCheck.h"
#include "MessagePump.h"
#include "ScopedRestore.h"
#include "UiDialogsTestResources.h"
#include "ZaraControlMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace dialogs_call_out_guard_test_unit {

namespace {

const DWORD SheetStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

std::vector<void*>& Quarantine()
{
    static std::vector<void*> s_blocks;
    return s_blocks;
}

HWND& Witness()
{
    static HWND s_hwnd = nullptr;
    return s_hwnd;
}

// A window that counts what reaches it, except the application's activation
// that every top-level window of the thread hears of.
class WitnessWnd : public CWnd {
public:
    int nMessages = 0;
    UINT nLast = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_ACTIVATEAPP) {
            ++nMessages;
            nLast = message;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class DeletingPage;

// A wizard whose freed memory is scrubbed and kept until the test ends.
class ScrubbedSheet : public CZaraPropertySheet {
public:
    ScrubbedSheet() : CZaraPropertySheet(L"Wizard") {}
    static void* operator new(std::size_t n) { return ::operator new(n); }
    static void operator delete(void* p, std::size_t n)
    {
        auto* pWnd = static_cast<CWnd*>(static_cast<ScrubbedSheet*>(p));
        const std::ptrdiff_t nHandle = reinterpret_cast<char*>(&pWnd->m_hWnd) - static_cast<char*>(p);
        std::memset(p, 0xDD, n);
        *reinterpret_cast<HWND*>(static_cast<char*>(p) + nHandle) = Witness();
        Quarantine().push_back(p);
    }
};

// The application's step: deletes the sheet it lives in through the
// holder, then lets the step go on.
class DeletingPage : public CZaraPropertyPage {
public:
    DeletingPage(UINT nId, ScrubbedSheet*& pHolder) : CZaraPropertyPage(nId), m_pHolder(pHolder) {}
    BOOL m_bDeleteOnNext = FALSE;
    BOOL m_bDeleteOnBack = FALSE;
    LRESULT OnWizardNext() override { return Step(m_bDeleteOnNext); }
    LRESULT OnWizardBack() override { return Step(m_bDeleteOnBack); }
    BOOL m_bDeleteOnSetActive = FALSE;
    BOOL OnSetActive() override
    {
        if (m_bDeleteOnSetActive) {
            Step(TRUE);
            return TRUE;
        }
        return CZaraPropertyPage::OnSetActive();
    }

private:
    LRESULT Step(BOOL bDelete)
    {
        if (bDelete && m_pHolder != nullptr) {
            ScrubbedSheet* pSheet = m_pHolder;
            m_pHolder = nullptr;
            pSheet->DestroyWindow();
            delete pSheet;  // this page with it
        }
        return 0;
    }
    ScrubbedSheet*& m_pHolder;
};

// The sheet and its pages in one block, deleted together.
class WizardWithPages : public ScrubbedSheet {
public:
    explicit WizardWithPages(ScrubbedSheet*& pHolder) : page1(IDD_TEST_PAGE1, pHolder), page2(IDD_TEST_PAGE2, pHolder)
    {
        AddPage(&page1);
        AddPage(&page2);
    }
    DeletingPage page1;
    DeletingPage page2;
};

// A wizard whose application takes Next as its own command and closes it.
class CommandWizard : public WizardWithPages {
public:
    explicit CommandWizard(ScrubbedSheet*& pHolder) : WizardWithPages(pHolder), m_pHolder(pHolder) {}

protected:
    afx_msg void OnNext()
    {
        ScrubbedSheet* pSheet = m_pHolder;
        m_pHolder = nullptr;
        pSheet->DestroyWindow();
        delete pSheet;
    }
    DECLARE_MESSAGE_MAP()

private:
    ScrubbedSheet*& m_pHolder;
};

BEGIN_MESSAGE_MAP(CommandWizard, WizardWithPages)
ON_COMMAND(ID_WIZNEXT, &CommandWizard::OnNext)
END_MESSAGE_MAP()

// A dialog whose freed memory is scrubbed as the sheet's is.
class ScrubbedDialog : public CZaraDialog {
public:
    ScrubbedDialog() : CZaraDialog(IDD_TEST_DIALOG) {}
    static void* operator new(std::size_t n) { return ::operator new(n); }
    static void operator delete(void* p, std::size_t n)
    {
        auto* pWnd = static_cast<CWnd*>(static_cast<ScrubbedDialog*>(p));
        const std::ptrdiff_t nHandle = reinterpret_cast<char*>(&pWnd->m_hWnd) - static_cast<char*>(p);
        std::memset(p, 0xDD, n);
        *reinterpret_cast<HWND*>(static_cast<char*>(p) + nHandle) = Witness();
        Quarantine().push_back(p);
    }
};

// A look that draws the windows' captions itself, so that dialogs lay out
// caption buttons and tell themselves when they did.
class CaptionDrawingLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CaptionDrawingLook)
public:
    BOOL IsOwnerDrawFrameCaption() override { return TRUE; }
    BOOL IsOwnerDrawCaption() override { return TRUE; }
    BOOL IsDwmCaptionSupported() override { return FALSE; }
};

// A dialog whose own handler of "caption updated" closes and deletes it
// through the holder once armed, as an application's dialog that closes
// on a condition it checks there does.
class CaptionClosingDialog : public ScrubbedDialog {
public:
    explicit CaptionClosingDialog(ScrubbedDialog*& pHolder) : m_pHolder(pHolder) {}
    BOOL m_bArmed = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        static const UINT s_nCaptionUpdated = ::RegisterWindowMessageW(L"ZARA_ONAFTERUPDATECAPTION");
        if (message == s_nCaptionUpdated && m_bArmed && m_pHolder != nullptr) {
            ScrubbedDialog* pDialog = m_pHolder;
            m_pHolder = nullptr;
            pDialog->DestroyWindow();
            delete pDialog;
            return 0;
        }
        return ScrubbedDialog::WindowProc(message, wParam, lParam);
    }

private:
    ScrubbedDialog*& m_pHolder;
};

// An edit's drop-down list, its edit focused, whose command for any key
// closes and deletes the dialog through the holder.
class DeletingDropDownList : public CZaraDropDownList {
public:
    explicit DeletingDropDownList(ScrubbedDialog*& pHolder) : m_pHolder(pHolder) {}
    BOOL IsOwnerFocused() const override { return TRUE; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN && m_pHolder != nullptr) {
            ScrubbedDialog* pDialog = m_pHolder;
            m_pHolder = nullptr;
            pDialog->DestroyWindow();
            delete pDialog;
            return 0;
        }
        return CZaraDropDownList::WindowProc(message, wParam, lParam);
    }

private:
    ScrubbedDialog*& m_pHolder;
};

class DialogsCallOutGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(witness.CreateEx(0, AfxRegisterWndClass(0), L"witness", WS_POPUP, 0, 0, 10, 10, nullptr,
                                     nullptr));
        Witness() = witness.GetSafeHwnd();
    }
    void TearDown() override
    {
        if (pSheet != nullptr) {
            pSheet->DestroyWindow();
            delete pSheet;
        }
        test_pump::Pump();
        for (void* p : Quarantine())
            ::operator delete(p);
        Quarantine().clear();
        Witness() = nullptr;
        witness.DestroyWindow();
        CWnd::DeleteTempMap();
    }

    ScrubbedSheet* pSheet = nullptr;
    WitnessWnd witness;
};

}  // namespace

IMPLEMENT_DYNCREATE(CaptionDrawingLook, CZaraVisualManager)

TEST_F(DialogsCallOutGuardTest, AnApplicationThatDeletesTheDialogInAStepLeavesItUnread)
{
    struct Row {
        const char* name;
        int nEffect;     // the page transition; 0: none, Next is the application's command
        int nStartPage;  // the page shown when the button is pressed
        UINT nButton;    // ID_WIZNEXT or ID_WIZBACK
    };
    const Row rows[] = {
        {"wizard Next through a page transition", 1, 0, ID_WIZNEXT},
        {"wizard Back through a page transition", 1, 1, ID_WIZBACK},
        {"wizard Next handled by the application's command", 0, 0, ID_WIZNEXT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WizardWithPages* pWizard = row.nEffect != 0 ? new WizardWithPages(pSheet) : new CommandWizard(pSheet);
        pSheet = pWizard;
        pWizard->SetLook(CZaraPropertySheet::PropSheetLook_Wizard);
        pWizard->SetPageTransitionEffect(row.nEffect);
        ASSERT_TRUE(pWizard->Create(nullptr, SheetStyle));
        ASSERT_TRUE(pWizard->SetActivePage(row.nStartPage));
        if (row.nEffect != 0)
            (row.nButton == ID_WIZNEXT ? pWizard->page1.m_bDeleteOnNext : pWizard->page2.m_bDeleteOnBack) = TRUE;
        const HWND hwnd = pWizard->GetSafeHwnd();
        test_pump::Pump();
        witness.nMessages = 0;
        CWnd* pButton = pWizard->GetDlgItem(row.nButton);
        ASSERT_NE(nullptr, pButton);
        ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(row.nButton, BN_CLICKED), (LPARAM)pButton->GetSafeHwnd());
        EXPECT_EQ(nullptr, pSheet) << "the page deleted the sheet";
        EXPECT_FALSE(::IsWindow(hwnd));
        test_pump::Pump();  // what was posted through the freed sheet too
        EXPECT_EQ(0, witness.nMessages) << "the sheet was read after it was deleted " << witness.nLast;
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// A resizable sheet whose shown page, activated again by the resize,
// deletes the sheet: the resize reads nothing of the sheet afterwards.
TEST_F(DialogsCallOutGuardTest, ASheetItsPageDeletesWhileItIsResizedLeavesItUnread)
{
    struct Row {
        const char* name;
        int nLook;
    };
    const Row rows[] = {
        {"wizard", CZaraPropertySheet::PropSheetLook_Wizard},
        {"tabs", CZaraPropertySheet::PropSheetLook_Tabs},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* pWizard = new WizardWithPages(pSheet);
        pSheet = pWizard;
        pWizard->SetLook(row.nLook);
        pWizard->EnableLayout(TRUE, nullptr, FALSE);
        ASSERT_TRUE(pWizard->Create(nullptr, SheetStyle));
        const HWND hwnd = pWizard->GetSafeHwnd();
        test_pump::Pump();
        pWizard->page1.m_bDeleteOnSetActive = TRUE;
        witness.nMessages = 0;
        CRect rectWindow;
        ::GetWindowRect(hwnd, rectWindow);
        ::SetWindowPos(hwnd, nullptr, 0, 0, rectWindow.Width() + 40, rectWindow.Height() + 30,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(nullptr, pSheet) << "the page deleted the sheet";
        EXPECT_FALSE(::IsWindow(hwnd));
        test_pump::Pump();
        EXPECT_EQ(0, witness.nMessages) << "the sheet was read after it was deleted " << witness.nLast;
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// A key the dialog hands to an open drop-down list, whose command deletes
// the dialog: the dialog answers "consumed" so that nothing reads it after.
TEST_F(DialogsCallOutGuardTest, ADropDownListCommandThatDeletesTheDialogLeavesItUnread)
{
    const ScopedValue<int> animation(CZaraPopupMenu::m_AnimationType, 0);
    const ScopedValue<BOOL> shadows(CZaraMenuBar::m_bMenuShadows, FALSE);
    struct Row {
        const char* name;
        UINT nKey;
    };
    const Row rows[] = {
        {"a letter, left to the edit", 'X'},
        {"Down, taken by the list", VK_DOWN},
    };
    CWnd menuOwner;
    ASSERT_TRUE(menuOwner.CreateEx(0, AfxRegisterWndClass(0), L"menus", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScrubbedDialog* pHolder = new ScrubbedDialog;
        ASSERT_TRUE(pHolder->Create(IDD_TEST_DIALOG, nullptr));
        CZaraDialog* pDialog = pHolder;
        const HWND hwnd = pDialog->GetSafeHwnd();
        const HWND hwndEdit = ::GetDlgItem(hwnd, IDC_TEST_EDIT);
        ASSERT_NE(nullptr, hwndEdit);
        auto* pList = new DeletingDropDownList(pHolder);
        pList->m_bShowScrollBar = TRUE;
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, 5000, L"&First");
        ASSERT_TRUE(pList->Create(&menuOwner, 700, 150, hMenu, FALSE, TRUE));
        // The open menu the dialog's keys go to, opened over another window.
        const ScopedValue<CZaraPopupMenu*> active(CZaraPopupMenu::m_pActivePopupMenu, pList);
        const HWND hwndList = pList->GetSafeHwnd();
        test_pump::Pump();
        witness.nMessages = 0;
        MSG msg = {};
        msg.hwnd = hwndEdit;
        msg.message = WM_KEYDOWN;
        msg.wParam = row.nKey;
        EXPECT_TRUE(pDialog->PreTranslateMessage(&msg)) << "the key goes no further";
        EXPECT_EQ(nullptr, pHolder) << "the list's command deleted the dialog";
        EXPECT_FALSE(::IsWindow(hwnd));
        test_pump::Pump();
        EXPECT_EQ(0, witness.nMessages) << "the dialog was read after it was deleted " << witness.nLast;
        if (::IsWindow(hwndList))
            ::SendMessageW(hwndList, WM_CLOSE, 0, 0);
        test_pump::Pump();
        if (pHolder != nullptr) {
            pHolder->DestroyWindow();
            delete pHolder;
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
    menuOwner.DestroyWindow();
}

// A dialog under a look that draws its caption, which closes itself in its
// own handler of "caption updated": what laid out the caption buttons reads
// nothing of it afterwards, and tells its callers it is gone.
TEST_F(DialogsCallOutGuardTest, ADialogThatClosesItselfWhenItsCaptionIsUpdatedLeavesItUnread)
{
    struct Row {
        const char* name;
        BOOL bLookFirst;  // the dialog takes the look's caption before it is armed
        // Runs the entry point on the dialog's window.
        std::function<void(CZaraDialog&, HWND)> run;
    };
    const Row rows[] = {
        {"the look's caption taken on", FALSE,
         [](CZaraDialog& dialog, HWND) { EXPECT_FALSE(dialog.EnableVisualManagerStyle(TRUE, TRUE)); }},
        {"the dialog resized", TRUE,
         [](CZaraDialog&, HWND hwnd) {
             ::SetWindowPos(hwnd, nullptr, 0, 0, 420, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"the look changed", TRUE,
         [](CZaraDialog&, HWND hwnd) { ::SendMessageW(hwnd, ZARA_CHANGEVISUALMANAGER, 0, 0); }},
    };
    CRuntimeClass* pOldLook = CZaraVisualManager::GetDefaultManagerClass();
    const auto restoreLook = [pOldLook] { CZaraVisualManager::SetDefaultManager(pOldLook); };
    const ScopedRestore<decltype(restoreLook)> look(restoreLook);
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CaptionDrawingLook));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScrubbedDialog* pHolder = nullptr;
        auto* pDialog = new CaptionClosingDialog(pHolder);
        pHolder = pDialog;
        if (row.bLookFirst)
            pDialog->EnableVisualManagerStyle(TRUE, TRUE);
        ASSERT_TRUE(pDialog->Create(IDD_TEST_DIALOG, nullptr));
        const HWND hwnd = pDialog->GetSafeHwnd();
        test_pump::Pump();
        witness.nMessages = 0;
        pDialog->m_bArmed = TRUE;
        row.run(*pDialog, hwnd);
        EXPECT_EQ(nullptr, pHolder) << "the dialog closed itself";
        EXPECT_FALSE(::IsWindow(hwnd));
        test_pump::Pump();
        EXPECT_EQ(0, witness.nMessages) << "the dialog was read after it was deleted " << witness.nLast;
        if (pHolder != nullptr) {
            pHolder->DestroyWindow();
            delete pHolder;
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

namespace {

// A dialog whose own size handler closes and deletes it through the holder
// once armed, as a modeless dialog that closes below a size it needs does.
class SizeClosingDialog : public ScrubbedDialog {
public:
    explicit SizeClosingDialog(ScrubbedDialog*& pHolder) : m_pHolder(pHolder) {}
    BOOL m_bArmed = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SIZE && m_bArmed && m_pHolder != nullptr) {
            ScrubbedDialog* pDialog = m_pHolder;
            m_pHolder = nullptr;
            pDialog->DestroyWindow();
            delete pDialog;
            return 0;
        }
        return ScrubbedDialog::WindowProc(message, wParam, lParam);
    }

private:
    ScrubbedDialog*& m_pHolder;
};

}  // namespace

// A dialog under the system's caption whose frame is set up anew (it is
// resized so that Windows computes its frame again) and which closes itself
// on that resize: what set up the frame reads nothing of it afterwards.
TEST_F(DialogsCallOutGuardTest, ADialogThatClosesItselfWhenItsFrameIsSetUpLeavesItUnread)
{
    struct Row {
        const char* name;
        std::function<void(CZaraDialog&, HWND)> run;
    };
    const Row rows[] = {
        {"the look changed", [](CZaraDialog&, HWND hwnd) { ::SendMessageW(hwnd, ZARA_CHANGEVISUALMANAGER, 0, 0); }},
        {"the look's style taken on",
         [](CZaraDialog& dialog, HWND) { EXPECT_FALSE(dialog.EnableVisualManagerStyle(TRUE, TRUE)); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScrubbedDialog* pHolder = nullptr;
        auto* pDialog = new SizeClosingDialog(pHolder);
        pHolder = pDialog;
        ASSERT_TRUE(pDialog->Create(IDD_TEST_DIALOG, nullptr));
        const HWND hwnd = pDialog->GetSafeHwnd();
        test_pump::Pump();
        witness.nMessages = 0;
        pDialog->m_bArmed = TRUE;
        row.run(*pDialog, hwnd);
        EXPECT_EQ(nullptr, pHolder) << "the dialog closed itself";
        EXPECT_FALSE(::IsWindow(hwnd));
        test_pump::Pump();
        EXPECT_EQ(0, witness.nMessages) << "the dialog was read after it was deleted " << witness.nLast;
        if (pHolder != nullptr) {
            pHolder->DestroyWindow();
            delete pHolder;
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// A freed read met inside a window's handler is caught there; every fault is
// counted as it happens, caught or not.
LONG s_nFaults = 0;

LONG CALLBACK CountFault(EXCEPTION_POINTERS* pInfo)
{
    if (pInfo->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
        ++s_nFaults;
    return EXCEPTION_CONTINUE_SEARCH;
}

// A dialog of two controls with owner-drawn info tips, whose own drawing of
// a tip closes and deletes it through the holder once armed, as an
// application's dialog that closes on a condition it meets there does.
class InfoTipClosingDialog : public ScrubbedDialog {
public:
    explicit InfoTipClosingDialog(ScrubbedDialog*& pHolder) : m_pHolder(pHolder) {}
    BOOL m_bArmed = FALSE;
    int m_nDrawn = 0;
    void AddOwnerDrawnTip(CWnd* pControl)
    {
        m_DialogImpl.AddInfoTip(pControl, L"tip", CZaraControlInfoTip::AlignTop, CZaraControlInfoTip::OwnerDrawnImage);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_ONDRAWCUSTOMINFOTIP && m_bArmed && m_pHolder != nullptr) {
            ++m_nDrawn;
            ScrubbedDialog* pDialog = m_pHolder;
            m_pHolder = nullptr;
            pDialog->DestroyWindow();
            delete pDialog;
            return TRUE;
        }
        return ScrubbedDialog::WindowProc(message, wParam, lParam);
    }

private:
    ScrubbedDialog*& m_pHolder;
};

TEST_F(DialogsCallOutGuardTest, ADialogThatClosesItselfWhileDrawingAnInfoTipLeavesItUnread)
{
    struct Row {
        const char* name;
        BOOL bLook;     // the dialog drawn by the look
        BOOL bOutside;  // the tips beside windows that outlive the dialog, else beside its controls
    };
    const Row rows[] = {
        {"owner-drawn info tips beside the controls of a plain dialog", FALSE, FALSE},
        {"owner-drawn info tips beside the controls of a dialog the look draws", TRUE, FALSE},
        {"owner-drawn info tips beside windows that outlive the dialog", FALSE, TRUE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScrubbedDialog* pHolder = nullptr;
        auto* pDialog = new InfoTipClosingDialog(pHolder);
        pHolder = pDialog;
        if (row.bLook)
            pDialog->EnableVisualManagerStyle(TRUE);
        ASSERT_TRUE(pDialog->Create(IDD_TEST_DIALOG, nullptr));
        CWnd outside[2];
        for (int i = 0; i < 2; ++i) {
            CWnd* pControl = pDialog->GetDlgItem(i == 0 ? IDC_TEST_PUSH : IDC_TEST_EDIT);
            if (row.bOutside) {
                ASSERT_TRUE(outside[i].CreateEx(0, AfxRegisterWndClass(0), L"outside", WS_POPUP | WS_VISIBLE,
                                                300 + 40 * i, 300, 30, 20, nullptr, nullptr));
                pControl = &outside[i];
            }
            pDialog->AddOwnerDrawnTip(pControl);
        }
        pDialog->ShowWindow(SW_SHOWNOACTIVATE);
        const HWND hwnd = pDialog->GetSafeHwnd();
        test_pump::Pump();
        witness.nMessages = 0;
        pDialog->m_bArmed = TRUE;
        s_nFaults = 0;
        void* pCounter = ::AddVectoredExceptionHandler(1, CountFault);
        ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_UPDATENOW);
        ::RemoveVectoredExceptionHandler(pCounter);
        EXPECT_EQ(0, s_nFaults);
        EXPECT_EQ(nullptr, pHolder) << "the dialog closed itself";
        EXPECT_FALSE(::IsWindow(hwnd));
        test_pump::Pump();
        EXPECT_EQ(0, witness.nMessages) << "the dialog was read after it was deleted " << witness.nLast;
        if (pHolder != nullptr) {
            pHolder->DestroyWindow();
            delete pHolder;
        }
        for (CWnd& wnd : outside)
            wnd.DestroyWindow();
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// A backstage page whose own drawing of an info tip closes and deletes it
// through the holder once armed; its freed memory is scrubbed as the
// dialog's is.
class InfoTipClosingPage : public CZaraPropertyPage {
public:
    explicit InfoTipClosingPage(InfoTipClosingPage*& pHolder) : CZaraPropertyPage(IDD_TEST_PAGE1), m_pHolder(pHolder)
    {
    }
    static void* operator new(std::size_t n) { return ::operator new(n); }
    static void operator delete(void* p, std::size_t n)
    {
        auto* pWnd = static_cast<CWnd*>(static_cast<InfoTipClosingPage*>(p));
        const std::ptrdiff_t nHandle = reinterpret_cast<char*>(&pWnd->m_hWnd) - static_cast<char*>(p);
        std::memset(p, 0xDD, n);
        *reinterpret_cast<HWND*>(static_cast<char*>(p) + nHandle) = Witness();
        Quarantine().push_back(p);
    }
    BOOL m_bArmed = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_ONDRAWCUSTOMINFOTIP && m_bArmed && m_pHolder != nullptr) {
            InfoTipClosingPage* pPage = m_pHolder;
            m_pHolder = nullptr;
            pPage->DestroyWindow();
            delete pPage;
            return TRUE;
        }
        return CZaraPropertyPage::WindowProc(message, wParam, lParam);
    }

private:
    InfoTipClosingPage*& m_pHolder;
};

// The page draws its backstage background through a memory picture put onto
// the DC at the end: a page that closed on the way puts nothing of its
// half-made picture there, and reads nothing of itself.
TEST_F(DialogsCallOutGuardTest, ABackstagePageThatClosesItselfWhileDrawingAnInfoTipLeavesTheDCAlone)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"backstage", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                              nullptr));
    CWnd beside;
    ASSERT_TRUE(beside.CreateEx(0, AfxRegisterWndClass(0), L"beside", WS_POPUP | WS_VISIBLE, 420, 20, 30, 20, nullptr,
                                nullptr));
    InfoTipClosingPage* pHolder = nullptr;
    auto* pPage = new InfoTipClosingPage(pHolder);
    pHolder = pPage;
    pPage->EnableVisualManagerStyle(TRUE);
    ASSERT_TRUE(pPage->Create(IDD_TEST_PAGE1, &host));
    pPage->m_Impl.EnableBackstageMode();
    pPage->m_Impl.AddInfoTip(&beside, L"tip", CZaraControlInfoTip::AlignTop, CZaraControlInfoTip::OwnerDrawnImage);
    pPage->ShowWindow(SW_SHOWNOACTIVATE);
    const HWND hwnd = pPage->GetSafeHwnd();
    test_pump::Pump();

    // The DC the page is asked to erase: a picture of one colour.
    const COLORREF clrMark = RGB(1, 2, 3);
    CRect rectClient;
    pPage->GetClientRect(rectClient);
    CClientDC screen(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, rectClient.Width(), rectClient.Height()));
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(rectClient, clrMark);

    witness.nMessages = 0;
    pPage->m_bArmed = TRUE;
    pPage->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    EXPECT_EQ(nullptr, pHolder) << "the page closed itself";
    EXPECT_FALSE(::IsWindow(hwnd));
    int nChanged = 0;
    for (int y = 0; y < rectClient.Height(); ++y)
        for (int x = 0; x < rectClient.Width(); ++x)
            nChanged += dc.GetPixel(x, y) != clrMark ? 1 : 0;
    EXPECT_EQ(0, nChanged) << "pixels of the closed page's picture reached the DC";
    test_pump::Pump();
    EXPECT_EQ(0, witness.nMessages) << "the page was read after it was deleted " << witness.nLast;

    dc.SelectObject(pOld);
    if (pHolder != nullptr) {
        pHolder->DestroyWindow();
        delete pHolder;
    }
    beside.DestroyWindow();
    host.DestroyWindow();
    EXPECT_TRUE(test_heap::EveryHeapIsSound());
}

// A backstage page hands the pointer's move to the backstage view, whose
// handler closes the page: the page answers "consumed" and reads nothing of
// itself afterwards.
TEST_F(DialogsCallOutGuardTest, ABackstageViewThatClosesItsPageOnAMoveLeavesThePageUnread)
{
    class ClosingView : public CWnd {
    public:
        ScrubbedDialog* pPage = nullptr;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_MOUSEMOVE && lParam == -1 && pPage != nullptr) {
                ScrubbedDialog* pDoomed = pPage;
                pPage = nullptr;
                pDoomed->DestroyWindow();
                delete pDoomed;
                return 0;
            }
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } view;
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), L"backstage", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
    auto* pPage = new ScrubbedDialog;
    ASSERT_TRUE(pPage->Create(IDD_TEST_DIALOG, &view));
    pPage->m_DialogImpl.EnableBackstageMode();
    view.pPage = pPage;
    const HWND hwnd = pPage->GetSafeHwnd();
    test_pump::Pump();
    witness.nMessages = 0;
    MSG msg = {hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10)};
    EXPECT_TRUE(pPage->PreTranslateMessage(&msg)) << "the move goes no further";
    EXPECT_EQ(nullptr, view.pPage) << "the view closed the page";
    EXPECT_FALSE(::IsWindow(hwnd));
    test_pump::Pump();
    EXPECT_EQ(0, witness.nMessages) << "the page was read after it was deleted " << witness.nLast;
    if (view.pPage != nullptr) {
        view.pPage->DestroyWindow();
        delete view.pPage;
    }
    view.DestroyWindow();
    EXPECT_TRUE(test_heap::EveryHeapIsSound());
}


namespace {

// The dialog the system menu's loop closes, and the command it answers.
ScrubbedDialog* s_pClosedByTheMenu = nullptr;

UINT CloseTheDialogAndChooseMove(CMenu*, int, int, CWnd*)
{
    if (ScrubbedDialog* pDialog = s_pClosedByTheMenu) {
        s_pClosedByTheMenu = nullptr;
        pDialog->DestroyWindow();
        delete pDialog;
    }
    return SC_MOVE;
}

}  // namespace

// A right click on the caption of a dialog that draws it shows the system
// menu; a message during its loop closes the dialog, which takes the click
// and reads nothing of itself afterwards.
TEST_F(DialogsCallOutGuardTest, ASystemMenuWhoseLoopClosesTheDialogLeavesItUnread)
{
    CRuntimeClass* pOldLook = CZaraVisualManager::GetDefaultManagerClass();
    const auto restoreLook = [pOldLook] { CZaraVisualManager::SetDefaultManager(pOldLook); };
    const ScopedRestore<decltype(restoreLook)> look(restoreLook);
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CaptionDrawingLook));
    const ScopedValue<UINT (*)(CMenu*, int, int, CWnd*)> track(CZaraDlgImpl::s_pfnTrackSystemMenu,
                                                               &CloseTheDialogAndChooseMove);
    auto* pDialog = new ScrubbedDialog;
    pDialog->EnableVisualManagerStyle(TRUE, TRUE);
    ASSERT_TRUE(pDialog->Create(IDD_TEST_DIALOG, nullptr));
    const HWND hwnd = pDialog->GetSafeHwnd();
    test_pump::Pump();
    CRect rect;
    pDialog->GetWindowRect(rect);
    const CPoint pt(rect.CenterPoint().x, rect.top + 8);
    ASSERT_EQ(HTCAPTION, pDialog->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
    s_pClosedByTheMenu = pDialog;
    witness.nMessages = 0;
    MSG msg = {hwnd, WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(pt.x, pt.y)};
    EXPECT_TRUE(pDialog->PreTranslateMessage(&msg)) << "the click is taken";
    EXPECT_EQ(nullptr, s_pClosedByTheMenu) << "the menu's loop closed the dialog";
    EXPECT_FALSE(::IsWindow(hwnd));
    test_pump::Pump();
    EXPECT_EQ(0, witness.nMessages) << "the dialog was read after it was deleted " << witness.nLast;
    if (s_pClosedByTheMenu != nullptr) {
        s_pClosedByTheMenu->DestroyWindow();
        delete s_pClosedByTheMenu;
        s_pClosedByTheMenu = nullptr;
    }
    EXPECT_TRUE(test_heap::EveryHeapIsSound());
}

namespace {

// A drop-down dialog's adaptor whose control, told of the close, runs a
// command that pumps messages (a message box): the popup's posted close
// destroys and deletes the dialog, this adaptor with it, before the call
// returns. Every report is noted where the test keeps it.
class PumpingAdaptor : public CZaraClosePopupDialogImpl {
public:
    PumpingAdaptor(ScrubbedDialog*& pHolder, std::vector<BOOL>& reports) : m_pHolder(pHolder), m_reports(reports) {}
    void ClosePopupDlg(LPCTSTR, BOOL bOK, DWORD_PTR) override
    {
        m_reports.push_back(bOK);
        if (m_pHolder == nullptr)
            return;
        ScrubbedDialog* pDialog = m_pHolder;
        m_pHolder = nullptr;
        pDialog->DestroyWindow();
        delete pDialog;
    }
    void OnDestroyPopupDlg() override {}
    CWnd* GetParentRect(RECT*) override { return nullptr; }
    void GetParentText(CString&) override {}
    void SetParentText(LPCTSTR) override {}

private:
    ScrubbedDialog*& m_pHolder;
    std::vector<BOOL>& m_reports;
};

}  // namespace

// OK or Cancel in a drop-down dialog whose control's command closes the
// popup: the control hears of the close once, and the dialog, gone by
// then, is read no more.
TEST_F(DialogsCallOutGuardTest, ADropDownDialogClosedByItsControlsCommandReportsOnceAndIsLeftUnread)
{
    struct Row {
        const char* name;
        UINT nCommand;
        BOOL bOK;
    };
    const Row rows[] = {
        {"OK", IDOK, TRUE},
        {"Cancel", IDCANCEL, FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<BOOL> reports;
        ScrubbedDialog* pHolder = nullptr;
        auto* pDialog = new ScrubbedDialog;
        pHolder = pDialog;
        pDialog->SetClosePopupImpl(new PumpingAdaptor(pHolder, reports));
        ASSERT_TRUE(pDialog->Create(IDD_TEST_DIALOG, nullptr));
        const HWND hwnd = pDialog->GetSafeHwnd();
        test_pump::Pump();
        witness.nMessages = 0;
        ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(row.nCommand, BN_CLICKED), 0);
        EXPECT_EQ(nullptr, pHolder) << "the command closed the dialog";
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_EQ(std::vector<BOOL>{row.bOK}, reports);
        test_pump::Pump();
        EXPECT_EQ(0, witness.nMessages) << "the dialog was read after it was deleted " << witness.nLast;
        if (pHolder != nullptr) {
            pHolder->DestroyWindow();
            delete pHolder;
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

namespace {

// A popup window whose freed memory is scrubbed as the dialog's is.
class ScrubbedPopupWindow : public CZaraPopupWindow {
public:
    static void* operator new(std::size_t n) { return ::operator new(n); }
    static void operator delete(void* p, std::size_t n)
    {
        auto* pWnd = static_cast<CWnd*>(static_cast<ScrubbedPopupWindow*>(p));
        const std::ptrdiff_t nHandle = reinterpret_cast<char*>(&pWnd->m_hWnd) - static_cast<char*>(p);
        std::memset(p, 0xDD, n);
        *reinterpret_cast<HWND*>(static_cast<char*>(p) + nHandle) = Witness();
        Quarantine().push_back(p);
    }
};

// The options menu's loop, during which the popup window is closed (its
// owner closes it on a message handled while the menu shows).
HWND s_hwndClosedByTheOptions = nullptr;

UINT CloseThePopupAndChooseFortyTwo(HMENU, int, int, CWnd*)
{
    ::DestroyWindow(s_hwndClosedByTheOptions);
    return 42;
}

}  // namespace

// The popup window's options button runs its menu; a window closed during
// the menu's loop takes the press and reads nothing of itself afterwards.
TEST_F(DialogsCallOutGuardTest, APopupWindowClosedDuringItsOptionsMenuLeavesItUnread)
{
    const ScopedValue<CZaraPopupWindow::PFN_TRACKMENU> track(CZaraPopupWindow::s_pfnTrackMenu,
                                                             &CloseThePopupAndChooseFortyTwo);
    auto* pPopup = new ScrubbedPopupWindow;
    PopupParamsRecord params;
    params.strText = L"The merge has finished.";
    HMENU hMenu = ::CreatePopupMenu();
    ASSERT_TRUE(pPopup->Create(nullptr, params, hMenu, 100, 100));
    s_hwndClosedByTheOptions = pPopup->GetSafeHwnd();
    const HWND hwndOptions = pPopup->GetOptionsButton().GetSafeHwnd();
    ASSERT_NE(nullptr, hwndOptions);
    test_pump::Pump();
    witness.nMessages = 0;
    EXPECT_TRUE(pPopup->ProcessButtonCommand(hwndOptions)) << "the press is taken";
    EXPECT_FALSE(::IsWindow(s_hwndClosedByTheOptions));
    test_pump::Pump();
    EXPECT_EQ(0, witness.nMessages) << "the popup was read after it was deleted " << witness.nLast;
    s_hwndClosedByTheOptions = nullptr;
    ::DestroyMenu(hMenu);
    EXPECT_TRUE(test_heap::EveryHeapIsSound());
}

namespace {

// An owner that closes the popup window when told it closes, as one that
// tidies its popups on that notice does.
class PopupClosingOwner : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CZaraPopupWindow::ZARA_ON_CLOSEPOPUPWINDOW && lParam != 0) {
            ::DestroyWindow(reinterpret_cast<CWnd*>(lParam)->GetSafeHwnd());
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

// A popup window closing tells its owner first; an owner that closes the
// window then leaves nothing of it read.
TEST_F(DialogsCallOutGuardTest, APopupWindowItsOwnerClosesOnTheNoticeLeavesItUnread)
{
    PopupClosingOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    auto* pPopup = new ScrubbedPopupWindow;
    PopupParamsRecord params;
    params.strText = L"The merge has finished.";
    ASSERT_TRUE(pPopup->Create(&owner, params, nullptr, 100, 100));
    const HWND hwnd = pPopup->GetSafeHwnd();
    test_pump::Pump();
    witness.nMessages = 0;
    ::SendMessage(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hwnd));
    test_pump::Pump();
    EXPECT_EQ(0, witness.nMessages) << "the popup was read after it was deleted " << witness.nLast;
    owner.DestroyWindow();
    EXPECT_TRUE(test_heap::EveryHeapIsSound());
}

}  // namespace dialogs_call_out_guard_test_unit
