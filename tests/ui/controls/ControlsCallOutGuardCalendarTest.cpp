// An edit's browse button runs a modal picker or message box, or tells its
// parent the path changed; the application may close the edit's window
// meanwhile (a dialog that closes on a timer or on the change) and delete
// the edit. The edit must read nothing of itself after the call: one row
// for each guarded entry point. The freed edit is kept scrubbed, its window
// handle naming a witness window, so that a read of it shows as a message
// to the witness or a fault, and a write as a changed byte.
// (A calendar dropped down from a date-time control hands its pick over as
// its last call, and the control tells its parent last of all: neither
// needs a row.)

#include <gtest/gtest.h>

#include "CZaraEdit.h"
#include "CZaraPopupMenu.h"
#include "HeapCheck.h"
#include "MessagePump.h"
#include "ScopedRestore.h"

#include <cstring>
#include <vector>

namespace controls_call_out_guard_calendar_test {

// A window that counts what reaches it.
class WitnessWnd : public CWnd {
public:
    int nMessages = 0;
    UINT nLast = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        ++nMessages;
        nLast = message;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

HWND g_hwndWitness = nullptr;

struct FreedBlock {
    void* p;
    std::size_t n;
    std::ptrdiff_t nHandle;
};
std::vector<FreedBlock> g_freed;

// Where the application deletes the edit while it browses.
enum class DeleteIn {
    Seam,          // the picker or message box seam
    ChangeNotice,  // the parent, told the text changed
    PrepareHook,   // the edit's own hook readying its popup dialog
    ActiveClose,   // the active popup menu, closed for the dialog's popup
    PopupCreate,   // the dialog popup's set-up
};
DeleteIn g_deleteIn = DeleteIn::Seam;

void DeleteDoomed();

// An edit whose freed memory is scrubbed and kept until the test ends.
class ScrubbedEdit : public CZaraEdit {
public:
    using CZaraEdit::DoBrowse;
    void PreparePopupDialog(CWnd*) override
    {
        if (g_deleteIn == DeleteIn::PrepareHook)
            DeleteDoomed();
    }
    static void* operator new(std::size_t n) { return ::operator new(n); }
    static void operator delete(void* p, std::size_t n)
    {
        auto* pWnd = static_cast<CWnd*>(static_cast<ScrubbedEdit*>(p));
        const std::ptrdiff_t nHandle = reinterpret_cast<char*>(&pWnd->m_hWnd) - static_cast<char*>(p);
        std::memset(p, 0xDD, n);
        *reinterpret_cast<HWND*>(static_cast<char*>(p) + nHandle) = g_hwndWitness;
        g_freed.push_back({p, n, nHandle});
    }
};

// Whether every freed edit is as it was left.
bool FreedUntouched()
{
    for (const FreedBlock& block : g_freed) {
        const auto* pBytes = static_cast<const unsigned char*>(block.p);
        for (std::size_t i = 0; i < block.n; ++i) {
            const auto at = static_cast<std::ptrdiff_t>(i);
            if ((at < block.nHandle || at >= block.nHandle + (std::ptrdiff_t)sizeof(HWND)) && pBytes[i] != 0xDD)
                return false;
        }
    }
    return true;
}

// The edit the application deletes, through the seam or the notice.
ScrubbedEdit* g_pDoomed = nullptr;

void DeleteDoomed()
{
    ScrubbedEdit* pEdit = g_pDoomed;
    g_pDoomed = nullptr;
    pEdit->DestroyWindow();
    delete pEdit;
}

BOOL PickFileDeleting(ZaraEditFilePick& pick)
{
    DeleteDoomed();
    pick.strResult = L"C:\\picked.nsf";
    return TRUE;
}

BOOL PickFolderDeleting(CWnd*, const CString&, const CString&, UINT, CString& strResult)
{
    DeleteDoomed();
    strResult = L"C:\\picked";
    return TRUE;
}

int MessageBoxDeleting(CWnd*, LPCTSTR, UINT)
{
    DeleteDoomed();
    return IDOK;
}

// A dialog popup whose set-up deletes the edit and then fails, disposing
// of itself as a failed popup does.
class DeletingPopup : public CZaraPopupMenu {
public:
    BOOL Create(CWnd*, int, int, HMENU, BOOL, BOOL) override
    {
        if (g_deleteIn == DeleteIn::PopupCreate)
            DeleteDoomed();
        delete this;
        return FALSE;
    }
};

CZaraPopupMenu* MakeDeletingPopup(CZaraEdit*, CRuntimeClass*, UINT, CWnd*& pDlg)
{
    pDlg = nullptr;
    return new DeletingPopup;
}

// The popup menu open when the dialog's popup is asked for; closing it
// deletes the edit.
class ActiveMenu : public CZaraPopupMenu {
public:
    ~ActiveMenu() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }

protected:
    void PostNcDestroy() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE) {
            if (g_deleteIn == DeleteIn::ActiveClose && g_pDoomed != nullptr)
                DeleteDoomed();
            return 0;
        }
        return ::DefWindowProc(m_hWnd, message, wParam, lParam);
    }
};

BOOL PickFileKeeping(ZaraEditFilePick& pick)
{
    pick.strResult = L"C:\\picked.nsf";
    return TRUE;
}

// The edit's parent; armed, it deletes the edit when told
// its text changed.
class HostWnd : public CWnd {
public:
    BOOL bArmed = FALSE;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (g_deleteIn == DeleteIn::ChangeNotice && bArmed && HIWORD(wParam) == EN_CHANGE && g_pDoomed != nullptr)
            DeleteDoomed();
        return CWnd::OnCommand(wParam, lParam);
    }
};

class ControlsCallOutGuardCalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Message-only: no broadcast to top-level windows reaches it.
        ASSERT_TRUE(witness.CreateEx(0, AfxRegisterWndClass(0), L"witness", 0, 0, 0, 10, 10, HWND_MESSAGE,
                                     nullptr));
        g_hwndWitness = witness.GetSafeHwnd();
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"browse host", WS_POPUP | WS_VISIBLE, 20, 20, 400,
                                  200, nullptr, nullptr));
    }
    void TearDown() override
    {
        if (g_pDoomed != nullptr)
            DeleteDoomed();
        host.DestroyWindow();
        test_pump::DispatchWaiting();
        for (const FreedBlock& block : g_freed)
            ::operator delete(block.p);
        g_freed.clear();
        g_hwndWitness = nullptr;
        witness.DestroyWindow();
        CWnd::DeleteTempMap();
    }

    WitnessWnd witness;
    HostWnd host;
};

TEST_F(ControlsCallOutGuardCalendarTest, AnApplicationThatDeletesTheEditWhileItBrowsesLeavesItUnread)
{
    const ScopedValue<BOOL (*)(ZaraEditFilePick&)> pickFile(CZaraEdit::s_pfnPickFile, &PickFileDeleting);
    const ScopedValue<BOOL (*)(CWnd*, const CString&, const CString&, UINT, CString&)> pickFolder(
        CZaraEdit::s_pfnPickFolder, &PickFolderDeleting);
    const ScopedValue<int (*)(CWnd*, LPCTSTR, UINT)> messageBox(CZaraEdit::s_pfnMessageBox, &MessageBoxDeleting);
    const ScopedValue<int (*)(CWnd*, LPCTSTR, UINT)> libraryBox(CZaraEdit::s_pfnLibraryMessageBox, nullptr);
    const ScopedValue<decltype(CZaraEdit::s_pfnMakePopupDialog)> makePopup(CZaraEdit::s_pfnMakePopupDialog,
                                                                           &MakeDeletingPopup);
    const ScopedValue<DeleteIn> deleteIn(g_deleteIn, DeleteIn::Seam);
    struct Row {
        const char* name;
        EditBrowseMode nMode;  // the browse mode
        BOOL bSearchBox;       // a search box, its button clearing the text
        LPCWSTR lpszText;      // the edit's text when the button is pressed
        DeleteIn nDeleteIn;    // who deletes the edit
    };
    const Row rows[] = {
        {"a file picker", EBM_FILE, FALSE, L"", DeleteIn::Seam},
        {"a folder picker", EBM_FOLDER, FALSE, L"", DeleteIn::Seam},
        {"a bad file name's message box", EBM_FILE, FALSE, L"a*b", DeleteIn::Seam},
        {"the change notice of a picked path", EBM_FILE, FALSE, L"", DeleteIn::ChangeNotice},
        {"the change notice of a search box cleared", EBM_NONE, TRUE, L"needle", DeleteIn::ChangeNotice},
        {"the active popup menu closed for the dialog's popup", EBM_POPUP, FALSE, L"", DeleteIn::ActiveClose},
        {"the hook readying the popup dialog", EBM_POPUP, FALSE, L"", DeleteIn::PrepareHook},
        {"the popup dialog's set-up", EBM_POPUP, FALSE, L"", DeleteIn::PopupCreate},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ScopedValue<BOOL (*)(ZaraEditFilePick&)> keep(
            CZaraEdit::s_pfnPickFile, row.nDeleteIn == DeleteIn::Seam ? &PickFileDeleting : &PickFileKeeping);
        // A popup menu stands open for the dialog's popup to close.
        ActiveMenu menu;
        ASSERT_TRUE(menu.CWnd::CreateEx(0, AfxRegisterWndClass(0), L"open menu", WS_POPUP, 0, 0, 10, 10, nullptr,
                                        nullptr));
        const ScopedValue<CZaraPopupMenu*> active(CZaraPopupMenu::m_pActivePopupMenu, &menu);
        g_pDoomed = new ScrubbedEdit;
        ASSERT_TRUE(g_pDoomed->CreateEx(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                        CRect(10, 10, 250, 34), &host, 42));
        g_pDoomed->SetBrowseMode(row.nMode);
        if (row.bSearchBox)
            g_pDoomed->SetSearchBox();
        g_pDoomed->SetWindowText(row.lpszText);
        ScrubbedEdit* pEdit = g_pDoomed;
        const HWND hwnd = pEdit->GetSafeHwnd();
        test_pump::DispatchWaiting();
        // Only the browse's change counts: setting the text above told the
        // parent too.
        g_deleteIn = row.nDeleteIn;
        host.bArmed = TRUE;
        witness.nMessages = 0;
        pEdit->DoBrowse();
        host.bArmed = FALSE;
        g_deleteIn = DeleteIn::Seam;
        EXPECT_EQ(nullptr, g_pDoomed) << "the application deleted the edit";
        EXPECT_FALSE(::IsWindow(hwnd));
        test_pump::DispatchWaiting();
        EXPECT_EQ(0, witness.nMessages) << "the edit was read after it was deleted " << witness.nLast;
        EXPECT_TRUE(FreedUntouched()) << "the edit was written after it was deleted";
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

}  // namespace controls_call_out_guard_calendar_test
