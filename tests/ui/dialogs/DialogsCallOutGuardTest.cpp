// Dialogs that hand a step to the application (a page's Next or Back) and
// whose application deletes the dialog in it, as a wizard that closes on
// its last page does: one row for each guarded entry point. The handler
// must read nothing of the dialog afterwards; the freed sheet is kept
// scrubbed, its window handle naming a witness window, so that a read of it
// faults or shows as a message to the witness.

#include "CZaraPropertyPage.h"
#include "CZaraPropertySheet.h"
#include "HeapCheck.h"
#include "MessagePump.h"
#include "UiDialogsTestResources.h"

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

}  // namespace dialogs_call_out_guard_test_unit
