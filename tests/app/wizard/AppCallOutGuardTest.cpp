// Entry points of the wizard that call out (a message box, whose modal loop
// runs whatever is queued: a close of the wizard) and go on afterwards: a
// wizard closed meanwhile leaves nothing of its pages read or written.
#include <afxwin.h>

#include "CFileDialog.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CDlgOptionsPage.h"
#include "CDlgSourcePage.h"
#include "CDunrakeApp.h"
#include "CMainFrame.h"
#include "KeptMemory.h"
#include "CDlgStatusPage.h"
#include "HeapCheck.h"
#include "LNTestHooks.h"
#include "NsfDescription.h"
#include "OptionRecord.h"
#include "ScopedRestore.h"
#include "SessionContext.h"
#include "WizardMessages.h"
#include "WizardSeams.h"
#include "WizardTestSupport.h"
#include "ZaraMessageBox.h"
#include "afxres.h"

#include <gtest/gtest.h>

namespace app_call_out_guard_test_unit {

using lnfixture::NsfDescription;
using namespace wizardtest;

namespace {

using test_kept::Keep;
using test_kept::Kept;
using test_kept::KeptRelease;
using test_kept::KeptUntouched;
using test_kept::kPoison;

class KeptStatusPage : public CDlgStatusPage {
public:
    using CDlgStatusPage::CDlgStatusPage;
    static void operator delete(void* p, size_t n)
    {
        Keep(p, n);
    }
};

class KeptSourcePage : public CDlgSourcePage {
public:
    using CDlgSourcePage::CDlgSourcePage;
    static void operator delete(void* p, size_t n)
    {
        Keep(p, n);
    }
};

class KeptOptionsPage : public CDlgOptionsPage {
public:
    using CDlgOptionsPage::CDlgOptionsPage;
    static void operator delete(void* p, size_t n)
    {
        Keep(p, n);
    }
};

class KeptSheet : public CVSMainSheet {
public:
    using CVSMainSheet::CVSMainSheet;
    static void operator delete(void* p, size_t n)
    {
        Keep(p, n);
    }
};

// Answers every message box of the layer by running the handler first.
class BoxHandler {
public:
    explicit BoxHandler(std::function<void()> onBox)
    {
        s_onBox = std::move(onBox);
        m_previous = AfxSetMessageBoxHook(Hook);
    }
    ~BoxHandler()
    {
        AfxSetMessageBoxHook(m_previous);
        s_onBox = nullptr;
    }
    BoxHandler(const BoxHandler&) = delete;
    BoxHandler& operator=(const BoxHandler&) = delete;
    static inline int s_nBoxes = 0;
    static inline int s_nAnswer = IDOK;

private:
    static int CALLBACK Hook(HWND, LPCTSTR, LPCTSTR, UINT)
    {
        s_nBoxes++;
        if (s_onBox)
            s_onBox();
        return s_nAnswer;
    }
    static inline std::function<void()> s_onBox;
    AFX_MESSAGEBOX_HOOK m_previous;
};

class AppCallOutGuardTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        LNTestHooks::Reset();
        LNSetThrowAllErrorsGlobal(FALSE);
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"wizard-call-out-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(folder.c_str(), nullptr);
        ::CreateDirectoryW((folder + L"\\Out").c_str(), nullptr);
        engineBoxes.reset(new zara::ScopedMessageBoxHook([](const zara::MessageBoxRequest&) { return IDOK; }));
    }
    void TearDown() override
    {
        SheetFixture::TearDown();
        engineBoxes.reset();
        LNTestHooks::Reset();
        for (const std::wstring& path : written)
            ::DeleteFileW(path.c_str());
        ::RemoveDirectoryW((folder + L"\\Out").c_str());
        ::RemoveDirectoryW(folder.c_str());
    }
    // A wizard on its status page, two mail files listed; with the real
    // options page or a stand-in that lets every Next through.
    CDlgStatusPage* MakeWizard(bool realOptions = false)
    {
        // Its memory is kept once freed: what reads it afterwards is seen.
        sheet = std::make_unique<KeptSheet>(&host);
        sheet->SetPage(CVSMainSheet::PAGE_SOURCE, new KeptSourcePage(sheet.get()));
        if (realOptions)
            sheet->SetPage(CVSMainSheet::PAGE_OPTIONS, new KeptOptionsPage(sheet.get()));
        else
            sheet->SetPage(CVSMainSheet::PAGE_OPTIONS, new TestPage(sheet.get()));
        CDlgStatusPage* pStatus = new KeptStatusPage(sheet.get());
        sheet->SetPage(CVSMainSheet::PAGE_STATUS, pStatus);
        pStatus->SetOptionRecord(&options);
        const std::wstring templatePath = folder + L"\\Template.nsf";
        pStatus->SetTemplatePath(templatePath.c_str());
        CreateSheet();
        CString error;
        EXPECT_TRUE(engine::StartNotesSession(sheet->GetSessionContext(), error));
        NsfDescription t;
        t.Folder("($Inbox)").Folder("($Trash)");
        Write(t, templatePath);
        for (const char* tag : {"a", "b"}) {
            NsfDescription d;
            d.Folder("Inbox");
            d.Document("Memo", {"Inbox"}).Text("Subject", {std::string(tag)});
            const std::wstring path = folder + L"\\" + std::wstring(tag, tag + 1) + L".nsf";
            Write(d, path);
            sheet->GetSourcePage()->AddFileRow(path.c_str());
        }
        options.m_strTargetFolder = (folder + L"\\Out").c_str();
        options.m_strFileName = L"Joined.nsf";
        options.m_nMode = MERGE_MODE_JOIN;
        written.push_back(folder + L"\\Out\\Joined.nsf");
        return pStatus;
    }
    // Goes to the status page and starts its merge; to the end, all but the
    // end's message, which stays queued until someone dispatches it.
    void RunMergeUntilItsEndIsQueued(bool toTheEnd = true)
    {
        sheet->OnPageNext();
        Pump();
        sheet->OnPageNext();
        const HWND hStatus = sheet->GetPage(CVSMainSheet::PAGE_STATUS)->GetSafeHwnd();
        MSG msg;
        while (::PeekMessageW(&msg, hStatus, WM_WIZ_PAGEACTIVATED, WM_WIZ_PAGEACTIVATED, PM_REMOVE))
            ::DispatchMessageW(&msg);
        const ULONGLONG end = ::GetTickCount64() + 60000;
        while (toTheEnd && !::PeekMessageW(&msg, hStatus, WM_MERGE_FINISHED, WM_MERGE_FINISHED, PM_NOREMOVE) &&
               ::GetTickCount64() < end) {
            while (::PeekMessageW(&msg, nullptr, 0, WM_MERGE_FINISHED - 1, PM_REMOVE) ||
                   ::PeekMessageW(&msg, nullptr, WM_MERGE_FINISHED + 1, 0xFFFFFFFF, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    void Write(const NsfDescription& d, const std::wstring& path)
    {
        std::string error;
        ::DeleteFileW(path.c_str());  // written by an earlier case
        EXPECT_EQ(LNNOERROR, d.Write(sheet->GetSessionContext().session, path, &error)) << error;
        written.push_back(path);
    }
    // Dispatches messages until a message box has shown or the time is up.
    static bool PumpUntilBox(DWORD timeoutMs = 60000)
    {
        const ULONGLONG end = ::GetTickCount64() + timeoutMs;
        while (::GetTickCount64() < end && BoxHandler::s_nBoxes == 0) {
            Pump();
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        return BoxHandler::s_nBoxes > 0;
    }

    std::wstring folder;
    std::vector<std::wstring> written;
    OptionRecord options;
    std::unique_ptr<zara::ScopedMessageBoxHook> engineBoxes;
};

// Every entry point, with a message box during which the wizard closes:
// nothing freed is written, and the heap stays whole.
TEST_F(AppCallOutGuardTest, WhatTheCalleeFreedIsNeitherReadNorWritten)
{
    struct Case {
        const char* name;
        std::function<void()> run;
        int nAnswer = IDOK;  // the box's answer
        bool endMergeFirst = false;  // the merge's end runs in the box's loop before the close
        int nBoxes = 1;  // the merge's own end message counts too
    } const cases[] = {
        {"the merge's end told while the wizard closes",
         [this] {
             sheet->OnPageNext();
             Pump();
             sheet->OnPageNext();
             EXPECT_TRUE(PumpUntilBox());
         }},
        {"removing every file, asked while the wizard closes and answered Yes",
         [this] { sheet->GetSourcePage()->OnRemoveAll(); }, IDYES},
        {"the session ending while the merge runs, the question of its end answered while the wizard closes",
         [this] {
             RunMergeUntilItsEndIsQueued(false);
             ASSERT_TRUE(sheet->IsMergeRunning());
             // As the session's end takes the frame and the wizard with it;
             // the page stops the merge and waits for it as it goes.
             sheet->DestroyWindow();
             sheet.reset();
             Pump();
         },
         IDOK, false, 0},
        {"stopping, the merge ended and the wizard closed while the question shows, answered Yes",
         [this] {
             RunMergeUntilItsEndIsQueued();
             ASSERT_TRUE(sheet->IsMergeRunning());
             sheet->OnStopOrCancel();
         },
         IDYES, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptRelease release;
        ASSERT_NE(nullptr, MakeWizard());
        BoxHandler::s_nBoxes = 0;
        const ScopedValue<int> answer(BoxHandler::s_nAnswer, c.nAnswer);
        {
            // As a close queued before the box runs in its loop.
            BoxHandler closing([this, &c] {
                if (!sheet)  // a box shown within the first one's loop
                    return;
                if (c.endMergeFirst) {
                    if (BoxHandler::s_nBoxes > 1)
                        return;
                    const ULONGLONG end = ::GetTickCount64() + 60000;
                    while (sheet->IsMergeRunning() && ::GetTickCount64() < end) {
                        Pump();
                        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
                    }
                    EXPECT_FALSE(sheet->IsMergeRunning());
                }
                sheet->DestroyWindow();
                sheet.reset();
            });
            c.run();
        }
        EXPECT_EQ(c.nBoxes, BoxHandler::s_nBoxes);
        EXPECT_EQ(nullptr, sheet);
        EXPECT_FALSE(Kept().empty());
        EXPECT_TRUE(KeptUntouched());
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// The merge ends while the Stop question shows and the wizard stays: a Yes
// then leaves the ended merge's buttons and run state as its end set them.
TEST_F(AppCallOutGuardTest, AStopAnsweredAfterTheMergeEndedChangesNothing)
{
    CDlgStatusPage* pStatus = MakeWizard();
    ASSERT_NE(nullptr, pStatus);
    BoxHandler::s_nBoxes = 0;
    const ScopedValue<int> answer(BoxHandler::s_nAnswer, IDYES);
    RunMergeUntilItsEndIsQueued();
    ASSERT_TRUE(sheet->IsMergeRunning());
    {
        BoxHandler endsTheMerge([this] {
            if (BoxHandler::s_nBoxes > 1)  // the merge's own end message
                return;
            const ULONGLONG end = ::GetTickCount64() + 60000;
            while (sheet->IsMergeRunning() && ::GetTickCount64() < end) {
                Pump();
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            }
        });
        sheet->OnStopOrCancel();
    }
    EXPECT_EQ(2, BoxHandler::s_nBoxes);
    EXPECT_FALSE(sheet->IsMergeRunning());
    EXPECT_TRUE(sheet->GetCancelButton().IsWindowEnabled());
    CString text;
    sheet->GetCancelButton().GetWindowText(text);
    EXPECT_EQ(L"Cancel", std::wstring(text));
    EXPECT_EQ(MRS_RUN, pStatus->GetRunState());
}

// What closes the wizard while a page's dialog shows, and in which of the
// dialogs it runs.
std::function<void()> g_closeInDialog;
enum class CloseIn { Dialog, Question };
CloseIn g_closeIn = CloseIn::Dialog;
// The name the file dialog answers.
std::wstring g_chosenName;
const wchar_t kChosenNsf[] = L"C:\\Chosen\\Picked.nsf";

void CloseIfIn(CloseIn where)
{
    if (g_closeIn != where)
        return;
    if (auto close = std::exchange(g_closeInDialog, nullptr))
        close();
}

// The file dialog: the wizard may close during its loop; the user then
// picks one file.
INT_PTR CALLBACK ClosingFileDialog(CCommonDialog* pDialog)
{
    CloseIfIn(CloseIn::Dialog);
    auto* pFile = static_cast<CFileDialog*>(pDialog);
    const std::wstring packed = g_chosenName + L'\0' + L'\0';
    std::copy(packed.begin(), packed.end(), pFile->m_ofn.lpstrFile);
    return IDOK;
}

// The search dialog, alike.
INT_PTR ClosingSearch(CWnd*, CStringList& paths)
{
    CloseIfIn(CloseIn::Dialog);
    paths.AddTail(kChosenNsf);
    return IDOK;
}

// The folder browser, alike; the user then picks the temporary folder.
PIDLIST_ABSOLUTE ClosingBrowse(BROWSEINFOW*)
{
    CloseIfIn(CloseIn::Dialog);
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    return ILCreateFromPathW(temp);
}

// A question: the wizard may close during its loop; the answer is Yes.
int CALLBACK ClosingQuestion(HWND, LPCTSTR, LPCTSTR, UINT)
{
    CloseIfIn(CloseIn::Question);
    return IDYES;
}

HINSTANCE NoShell(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR) { return reinterpret_cast<HINSTANCE>(42); }

// Every dialog of a page, with a close of the wizard run in its loop (or in
// the question after it) and an answer that goes on: nothing of the closed
// page is read or written, and the heap stays whole.
TEST_F(AppCallOutGuardTest, APageWhoseDialogClosedTheWizardIsNotReadAfterTheAnswer)
{
    const std::wstring existingReport = folder + L"\\Report.html";
    const struct {
        const char* name;
        std::function<void()> run;
        std::wstring chosenName;  // the file dialog's answer
        CloseIn closeIn;
    } cases[] = {
        {"adding files, the wizard closed while the file dialog shows",
         [this] { sheet->GetSourcePage()->OnAddFiles(); }, kChosenNsf, CloseIn::Dialog},
        {"searching for files, the wizard closed while the search dialog shows",
         [this] { sheet->GetSourcePage()->OnSearch(); }, kChosenNsf, CloseIn::Dialog},
        {"choosing the target folder, the wizard closed while the folder browser shows",
         [this] { sheet->GetOptionsPage()->OnBrowseFolder(); }, kChosenNsf, CloseIn::Dialog},
        {"exporting the report, the wizard closed while the save dialog shows",
         [this] { static_cast<CDlgStatusPage*>(sheet->GetPage(CVSMainSheet::PAGE_STATUS))->OnExportReport(); },
         folder + L"\\Fresh", CloseIn::Dialog},
        {"exporting the report, the wizard closed while asked whether to replace it",
         [this] { static_cast<CDlgStatusPage*>(sheet->GetPage(CVSMainSheet::PAGE_STATUS))->OnExportReport(); },
         folder + L"\\Report", CloseIn::Question},
    };
    {
        // The report the last row would replace.
        const HANDLE hFile = ::CreateFileW(existingReport.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
        ::CloseHandle(hFile);
        written.push_back(existingReport);
        written.push_back(folder + L"\\Fresh.html");
    }
    const AFX_COMMONDIALOG_HOOK pfnOldDialog = AfxSetCommonDialogHook(&ClosingFileDialog);
    const ScopedRestore restoreDialog([pfnOldDialog] { AfxSetCommonDialogHook(pfnOldDialog); });
    const wizard::PFN_SEARCH_NSF pfnOldSearch = wizard::SetNsfSearch(&ClosingSearch);
    const ScopedRestore restoreSearch([pfnOldSearch] { wizard::SetNsfSearch(pfnOldSearch); });
    const wizard::PFN_BROWSE_FOR_FOLDER pfnOldBrowse = wizard::SetFolderPicker(&ClosingBrowse);
    const ScopedRestore restoreBrowse([pfnOldBrowse] { wizard::SetFolderPicker(pfnOldBrowse); });
    const wizard::PFN_SHELL_LAUNCH pfnOldShell = wizard::SetShellLauncher(&NoShell);
    const ScopedRestore restoreShell([pfnOldShell] { wizard::SetShellLauncher(pfnOldShell); });
    const AFX_MESSAGEBOX_HOOK pfnOldBox = AfxSetMessageBoxHook(&ClosingQuestion);
    const ScopedRestore restoreBox([pfnOldBox] { AfxSetMessageBoxHook(pfnOldBox); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptRelease release;
        ASSERT_NE(nullptr, MakeWizard(true));
        const ScopedValue<std::wstring> chosen(g_chosenName, c.chosenName);
        const ScopedValue<CloseIn> where(g_closeIn, c.closeIn);
        const ScopedValue<std::function<void()>> closing(g_closeInDialog, [this] {
            sheet->DestroyWindow();
            sheet.reset();
        });
        c.run();
        EXPECT_EQ(nullptr, g_closeInDialog) << "the dialog closed the wizard";
        EXPECT_EQ(nullptr, sheet);
        // A closed wizard's report is neither written nor replaced.
        WIN32_FILE_ATTRIBUTE_DATA existing = {};
        EXPECT_TRUE(::GetFileAttributesExW(existingReport.c_str(), GetFileExInfoStandard, &existing));
        EXPECT_EQ(0u, existing.nFileSizeLow);
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW((folder + L"\\Fresh.html").c_str()));
        EXPECT_FALSE(Kept().empty());
        EXPECT_TRUE(KeptUntouched());
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// The main frame, whose memory is kept once its window ends.
class KeptMainFrame : public CMainFrame {
    DECLARE_DYNCREATE(KeptMainFrame)
public:
    static void operator delete(void* p, size_t n) { Keep(p, n); }
};
IMPLEMENT_DYNCREATE(KeptMainFrame, CMainFrame)

// The program's application object, making the frame above.
class KeptFrameApp : public CDunrakeApp {
protected:
    CRuntimeClass* MainFrameClass() const override { return RUNTIME_CLASS(KeptMainFrame); }
};

int KeepColorDepth(HWND) { return 32; }
HINSTANCE NoLaunch(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR) { return reinterpret_cast<HINSTANCE>(42); }

wchar_t g_noArguments[] = L"";

// Answers every box Yes; the first one first runs a second close of the
// frame, as a close queued before the question runs in its loop.
class SecondCloseInTheQuestion {
public:
    SecondCloseInTheQuestion(HWND hwndFrame, std::function<void(HWND)> close)
    {
        s_hwndFrame = hwndFrame;
        s_close = std::move(close);
        s_nBoxes = 0;
        m_previous = AfxSetMessageBoxHook(Hook);
    }
    ~SecondCloseInTheQuestion()
    {
        AfxSetMessageBoxHook(m_previous);
        s_close = nullptr;
    }
    SecondCloseInTheQuestion(const SecondCloseInTheQuestion&) = delete;
    SecondCloseInTheQuestion& operator=(const SecondCloseInTheQuestion&) = delete;
    static inline int s_nBoxes = 0;

private:
    static int CALLBACK Hook(HWND, LPCTSTR, LPCTSTR, UINT)
    {
        if (s_nBoxes++ == 0 && s_close)
            s_close(s_hwndFrame);
        return IDYES;
    }
    static inline HWND s_hwndFrame = nullptr;
    static inline std::function<void(HWND)> s_close;
    AFX_MESSAGEBOX_HOOK m_previous;
};

// The main frame's close question, during whose loop a second close ends
// the frame: the first question's Yes then reads nothing of the frame.
TEST(AppFrameCallOutGuardTest, AFrameClosedDuringItsCloseQuestionIsNotReadAfterTheAnswer)
{
    const struct {
        const char* name;
        UINT nFirst;  // the message of the first close
        WPARAM wFirst;
    } rows[] = {
        {"the close box asked, the frame closed meanwhile", WM_CLOSE, 0},
        {"Exit asked, the frame closed meanwhile", WM_COMMAND, ID_APP_EXIT},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        KeptRelease release;
        const wizard::PFN_COLOR_DEPTH previousDepth = wizard::SetColorDepthQuery(&KeepColorDepth);
        const wizard::PFN_SHELL_LAUNCH previousLaunch = wizard::SetShellLauncher(&NoLaunch);
        const ScopedRestore seams([previousDepth, previousLaunch] {
            wizard::SetColorDepthQuery(previousDepth);
            wizard::SetShellLauncher(previousLaunch);
        });
        auto app = std::make_unique<KeptFrameApp>();
        app->m_lpCmdLine = g_noArguments;
        ASSERT_TRUE(app->InitInstance());
        CWnd* pFrame = app->m_pMainWnd;
        ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(KeptMainFrame, pFrame));
        const HWND hwndFrame = pFrame->GetSafeHwnd();
        Pump();  // the start-up message builds the wizard
        {
            SecondCloseInTheQuestion question(hwndFrame, [](HWND hwnd) { ::SendMessage(hwnd, WM_CLOSE, 0, 0); });
            ::SendMessage(hwndFrame, r.nFirst, r.wFirst, 0);
            EXPECT_EQ(2, SecondCloseInTheQuestion::s_nBoxes);
        }
        EXPECT_FALSE(::IsWindow(hwndFrame));
        Pump();
        app.reset();
        CWnd::DeleteTempMap();
        EXPECT_FALSE(Kept().empty());
        EXPECT_TRUE(KeptUntouched());
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

}  // namespace

}  // namespace app_call_out_guard_test_unit
