#include <windows.h>

#include <tlhelp32.h>

#include <memory>
#include <set>

#include "EngineTestSupport.h"
#include "MergeHarness.h"
#include "RowStateColours.h"
#include "ScopedRestore.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace merge_dialog_tests_unit {

using enginetest::W;

namespace {

TEST(MergeDialogTest, JoinFolderNamesAreUniquePerRun)
{
    struct Case {
        const char* name;
        std::vector<const wchar_t*> paths;
        std::vector<const wchar_t*> folders;
    } cases[] = {
        {"case and extension collide",
         {L"C:\\A\\names.nsf", L"D:\\B\\Names.NSF", L"E:\\names.nsf"},
         {L"names.nsf", L"Names.NSF(1)", L"names.nsf(2)"}},
        {"same path twice", {L"C:\\A\\mail.nsf", L"C:\\A\\mail.nsf"}, {L"mail.nsf", L"mail.nsf(1)"}},
        {"blanks around", {L"  C:\\A\\mail.nsf  ", L"D:\\ Mail.nsf "}, {L"mail.nsf", L" Mail.nsf(1)"}},
        {"no folder part", {L"plain.nsf", L"\\root.nsf", L"\\root.nsf"}, {L"plain.nsf", L"\\root.nsf", L"\\root.nsf(1)"}},
        {"counter built from the plain name",
         {L"a.nsf", L"x\\a.nsf(1)", L"y\\a.nsf"},
         {L"a.nsf", L"a.nsf(1)", L"a.nsf(2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = std::make_unique<CDlgMargeThread>();
        for (size_t i = 0; i < c.paths.size(); ++i) {
            EXPECT_EQ(W(dialog->UniqueJoinFolderName(c.paths[i])), c.folders[i]);
            EXPECT_EQ(W(dialog->m_strJoinFolderName), c.folders[i]);
        }
        EXPECT_TRUE(dialog->IsJoinFolderNameUsed(L" NAMES.nsf ") == (c.folders[0] == std::wstring(L"names.nsf")));
    }
}

TEST(MergeDialogTest, StartsWithTheTemplateBesideTheProgram)
{
    CDlgMargeThread dialog;
    EXPECT_EQ(W(dialog.m_strTemplatePath), W(dialog.m_strProgramFolder) + L"\\KavrelSample.nsf");
    EXPECT_EQ(dialog.GetRunState(), MRS_RUN);
    EXPECT_EQ(dialog.WaitWhilePaused(), MRS_RUN);
    // The run state is touched only while the running flag reads 1.
    dialog.m_bRunning = 0;
    dialog.SetRunState(MRS_STOP);
    EXPECT_EQ(dialog.GetRunState(), MRS_RUN);
    dialog.m_bRunning = 1;
    dialog.SetRunState(MRS_STOP);
    EXPECT_EQ(dialog.WaitWhilePaused(), MRS_STOP);
    EXPECT_STREQ(dialog.GetRuntimeClass()->m_lpszClassName, "CDlgMargeThread");
}

// The wizard's Stop reaches the merge through the merge's thread object,
// which outlives the dialog: pause, then stop, as the dialog reads them.
TEST(MergeDialogTest, TheWizardsStopReachesTheDialogThroughItsThread)
{
    CThreadDunrake thread;
    ASSERT_TRUE(thread.CreateMergeDialog());
    CDlgMargeThread* dialog = thread.m_pMergeDialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetRunState(), MRS_RUN);
    thread.SetRunState(MRS_PAUSE);
    EXPECT_EQ(dialog->GetRunState(), MRS_PAUSE);
    thread.SetRunState(MRS_STOP);
    EXPECT_EQ(dialog->WaitWhilePaused(), MRS_STOP);
}

// A window whose one message lets a paused merge go on.
CDlgMargeThread* g_pResumed = nullptr;
const UINT kResume = WM_APP + 7;
LRESULT CALLBACK ResumingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kResume && g_pResumed) {
        g_pResumed->SetRunState(MRS_RUN);
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// A quit asked for while a paused merge pumps the thread's messages is not
// lost: it is in the queue again once the wait is over, as after a modal
// loop, with its exit code.
TEST(MergeDialogTest, AQuitAskedForWhileAPausedMergeWaitsIsThereAfterTheWait)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &ResumingProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MergeDialogTestResumer";
    ::RegisterClassW(&wc);
    const HWND hwnd = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        wc.hInstance, nullptr);
    ASSERT_NE(nullptr, hwnd);
    const ScopedRestore destroy([hwnd] { ::DestroyWindow(hwnd); });
    CDlgMargeThread dialog;
    dialog.m_bRunning = 1;
    dialog.SetRunState(MRS_PAUSE);
    const ScopedValue<CDlgMargeThread*> resumed(g_pResumed, &dialog);
    ::PostQuitMessage(23);
    ::PostMessageW(hwnd, kResume, 0, 0);
    EXPECT_EQ(MRS_RUN, dialog.WaitWhilePaused());
    MSG msg = {};
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(23u, msg.wParam);
}

// The thread ids of this process.
std::set<DWORD> ProcessThreads()
{
    std::set<DWORD> ids;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return ids;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == ::GetCurrentProcessId())
            ids.insert(entry.th32ThreadID);
    ::CloseHandle(snapshot);
    return ids;
}

// The worker is started by the dialog's initialisation, not before: making
// the dialog object makes no thread.
TEST(MergeDialogTest, MakingTheDialogStartsNoThread)
{
    const std::set<DWORD> before = ProcessThreads();
    ASSERT_FALSE(before.empty());
    auto dialog = std::make_unique<CDlgMargeThread>();
    std::set<DWORD> added;
    for (DWORD id : ProcessThreads())
        if (!before.count(id))
            added.insert(id);
    EXPECT_TRUE(added.empty()) << added.size() << " thread(s) made with the dialog";
}

// The hidden dialog is made from the program's dialog resource 157: caption
// "Dialog", OK and Cancel, not visible.
TEST(MergeDialogTest, ComesFromDialogResource157)
{
    CDlgMargeThread dialog;
    EXPECT_EQ(dialog.m_lpszTemplateName, MAKEINTRESOURCEW(157));
    EXPECT_EQ(dialog.m_lpDialogTemplate, nullptr);
    HRSRC found = ::FindResourceW(AfxGetResourceHandle(), MAKEINTRESOURCEW(157), MAKEINTRESOURCEW(5));
    ASSERT_NE(found, nullptr);
    // A DIALOGEX template: its style after the version, help id and extended style.
    const WORD* words = static_cast<const WORD*>(::LockResource(::LoadResource(AfxGetResourceHandle(), found)));
    ASSERT_NE(words, nullptr);
    ASSERT_EQ(words[1], 0xFFFF);
    const DWORD style = MAKELONG(words[6], words[7]);
    EXPECT_EQ(style & WS_VISIBLE, 0u);
    EXPECT_NE(style & WS_POPUP, 0u);
    EXPECT_EQ(words[8], 2);   // two controls
    // After the counts and the box: no menu, the standard class, then the caption.
    const wchar_t* caption = reinterpret_cast<const wchar_t*>(words + 15);
    EXPECT_EQ(std::wstring(caption), L"Dialog");
}

class RowStateColoursTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(page_.CreatePage());
        row_ = page_.grid.CreateRow(8);
        page_.grid.AddRow(row_, FALSE);
        colours_.Reset();
        for (int c = 0; c < 7; ++c)
            colours_.m_columns.AddTail(c);
        colours_.m_nStatusColumn = 7;
    }
    void TearDown() override { page_.DestroyWindow(); }

    void ExpectColumns(COLORREF background, COLORREF text)
    {
        for (int c = 0; c < 7; ++c) {
            EXPECT_EQ(row_->GetItem(c)->GetBackgroundColor(), background) << "column " << c;
            EXPECT_EQ(row_->GetItem(c)->GetTextColor(), text) << "column " << c;
        }
    }

    enginetest::TestStatusPage page_;
    CZaraGridRow* row_ = nullptr;
    RowStateColours colours_;
};

TEST_F(RowStateColoursTest, ProcessingThenCompletedRestoresTheFormerColours)
{
    colours_.ApplyProcessing(row_);
    EXPECT_EQ(row_->GetItem(7)->GetBackgroundColor(), RGB(255, 255, 0));
    EXPECT_EQ(row_->GetItem(7)->GetTextColor(), RGB(0, 0, 0));
    ExpectColumns(RGB(255, 255, 0), RGB(0, 0, 0));
    EXPECT_EQ(colours_.m_pCurrentRow, nullptr);

    colours_.ApplyCompleted(row_);
    colours_.RestoreStatusCell(row_);
    EXPECT_EQ(row_->GetItem(7)->GetBackgroundColor(), RGB(25, 150, 27));
    EXPECT_EQ(row_->GetItem(7)->GetTextColor(), RGB(255, 255, 255));
    ExpectColumns((COLORREF)-1, (COLORREF)-1);

    colours_.ApplyStopped(row_);
    EXPECT_EQ(row_->GetItem(7)->GetBackgroundColor(), RGB(37, 113, 235));
}

TEST_F(RowStateColoursTest, TheStatusCellsOwnColoursComeBackOnTheColumns)
{
    row_->GetItem(7)->SetBackgroundColor(RGB(1, 2, 3));
    row_->GetItem(7)->SetTextColor(RGB(4, 5, 6));
    colours_.ApplyProcessing(row_);
    EXPECT_EQ(colours_.m_savedStatusBackground, RGB(1, 2, 3));
    EXPECT_EQ(colours_.m_savedStatusText, RGB(4, 5, 6));
    colours_.RestoreStatusCell(row_);
    ExpectColumns(RGB(1, 2, 3), RGB(4, 5, 6));
}

TEST_F(RowStateColoursTest, NothingWithoutARowOrAStatusColumn)
{
    colours_.ApplyProcessing(nullptr);
    colours_.ApplyCompleted(nullptr);
    colours_.m_nStatusColumn = -1;
    colours_.ApplyCompleted(row_);
    colours_.ApplyStopped(row_);
    EXPECT_EQ(row_->GetItem(7)->GetBackgroundColor(), (COLORREF)-1);
    colours_.Reset();
    EXPECT_EQ(colours_.m_columns.GetCount(), 0);
    EXPECT_EQ(colours_.m_nStatusColumn, -1);
    EXPECT_EQ(colours_.m_savedStatusBackground, (COLORREF)-1);
}

}  // namespace

}  // namespace merge_dialog_tests_unit
