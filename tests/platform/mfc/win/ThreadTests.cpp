// User-interface threads with a hidden modal dialog, worker threads, and the
// message loop surviving exceptions thrown by handlers.
#include "TestSupport.h"
#include "TestResources.h"
#include "afxmt.h"
#include <gtest/gtest.h>
#include <atomic>
#include <stdexcept>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace thread_tests_unit {

using mfcwin_test::MessageBoxes;

namespace {

// Creates its threads suspended, sets them up, resumes them, and waits on their handles before
// reading results. Turning m_bAutoDelete off before the resume keeps the CWinThread object and its
// handle usable after the thread has ended, so the test deletes the object itself. One
// user-interface thread runs a modal dialog and reports through atomics and events; the other
// posts its own window messages whose handlers throw. Worker procedures receive a pointer to the
// test's own data, which has to outlive the thread.
const UINT WM_TEST_FINISH = WM_APP + 20;

// A modal dialog that is never shown; it ends when told.
class CHiddenWorkDialog : public CDialog {
public:
    CHiddenWorkDialog() : CDialog(IDD_TEST_FORM) {}
    ~CHiddenWorkDialog() override { ::SetEvent(hDestroyed); }
    // Both events are manual-reset and start unsignalled, so a wait that begins after SetEvent
    // still succeeds.
    HANDLE hReady = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE hDestroyed = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<HWND> hWndSeen{nullptr};
    std::atomic<bool> bShown{false};
    DWORD dwThread = 0;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The thread id and the window handle are stored before hReady is set. The test reads them
        // after waiting on that event, which is what orders its read of the plain dwThread.
        dwThread = ::GetCurrentThreadId();
        hWndSeen = m_hWnd;
        ::SetEvent(hReady);
        return TRUE;
    }
    // Empty overrides keep Enter, Escape and the close command from ending the dialog, which
    // leaves OnFinish to do it.
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnWindowPosChanging(WINDOWPOS* p)
    {
        CDialog::OnWindowPosChanging(p);
        // Cleared after the base handler has run, so a request to show the window proceeds without
        // making it visible.
        p->flags &= ~SWP_SHOWWINDOW;
    }
    // The posted wParam becomes DoModal's result: the test posts 9 and later finds 9 in
    // nModalResult.
    afx_msg LRESULT OnFinish(WPARAM w, LPARAM)
    {
        bShown = IsWindowVisible() != FALSE;
        EndDialog((int)w);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHiddenWorkDialog, CDialog)
    ON_WM_WINDOWPOSCHANGING()
    ON_MESSAGE(WM_TEST_FINISH, &CHiddenWorkDialog::OnFinish)
END_MESSAGE_MAP()

class CDialogThread : public CWinThread {
    DECLARE_DYNCREATE(CDialogThread)
public:
    CHiddenWorkDialog* m_pDialog = nullptr;
    std::atomic<INT_PTR> nModalResult{-100};
    std::atomic<bool> bExitInstance{false};

    BOOL InitInstance() override { return TRUE; }
    // DoModal runs its own message loop until EndDialog. The base Run then picks up the WM_QUIT
    // left by the end of the main window, and so returns instead of waiting for more messages.
    int Run() override
    {
        nModalResult = m_pDialog->DoModal();
        return CWinThread::Run();
    }
    // Runs on the dialog's own thread as that thread ends. Deleting the dialog signals hDestroyed,
    // and the added 5 shows that this return value becomes the exit code: 0 + 5 = 5.
    int ExitInstance() override
    {
        bExitInstance = true;
        delete m_pDialog;
        m_pDialog = nullptr;
        return CWinThread::ExitInstance() + 5;
    }
};

IMPLEMENT_DYNCREATE(CDialogThread, CWinThread)

TEST(UiThread, AHiddenModalDialogEndsWhenToldAndItsThreadEnds)
{
    CWinThread* pBase = AfxBeginThread(RUNTIME_CLASS(CDialogThread), THREAD_PRIORITY_NORMAL, 0,
                                       CREATE_SUSPENDED);
    ASSERT_NE(pBase, nullptr);
    CDialogThread* pThread = DYNAMIC_DOWNCAST(CDialogThread, pBase);
    ASSERT_NE(pThread, nullptr);
    pThread->m_bAutoDelete = FALSE;
    // Handed over while the thread waits, as the status page does.
    pThread->m_pDialog = new CHiddenWorkDialog;
    // Makes the dialog the thread's main window, so that its destruction ends the loop in
    // CWinThread::Run.
    pThread->m_pMainWnd = pThread->m_pDialog;
    // The handles are copied now because ExitInstance deletes the dialog, after which its members
    // can't be read.
    HANDLE hReady = pThread->m_pDialog->hReady;
    HANDLE hDestroyed = pThread->m_pDialog->hDestroyed;
    EXPECT_EQ(::WaitForSingleObject(hReady, 200), (DWORD)WAIT_TIMEOUT);  // still suspended
    pThread->ResumeThread();
    ASSERT_EQ(::WaitForSingleObject(hReady, 10000), (DWORD)WAIT_OBJECT_0);

    HWND hWnd = pThread->m_pDialog->hWndSeen;
    EXPECT_EQ(pThread->m_pDialog->dwThread, pThread->m_nThreadID);
    ::PostMessageW(hWnd, WM_TEST_FINISH, 9, 0);
    ASSERT_EQ(::WaitForSingleObject(pThread->m_hThread, 10000), (DWORD)WAIT_OBJECT_0);
    DWORD dwExit = 0;
    ::GetExitCodeThread(pThread->m_hThread, &dwExit);
    EXPECT_EQ(dwExit, 5u);  // WM_QUIT(0) from the main window's end, plus 5
    EXPECT_EQ(pThread->nModalResult, 9);
    EXPECT_TRUE(pThread->bExitInstance);
    // A timeout of 0 is enough: the thread has ended, so ExitInstance has already deleted the
    // dialog.
    EXPECT_EQ(::WaitForSingleObject(hDestroyed, 0), (DWORD)WAIT_OBJECT_0);
    EXPECT_FALSE(::IsWindow(hWnd));
    delete pThread;
}

UINT AFX_CDECL AddOne(LPVOID p)
{
    auto* pValue = static_cast<std::atomic<int>*>(p);
    ++*pValue;
    return 17;
}

TEST(WorkerThread, RunsItsProcedureAndReportsTheExitCode)
{
    std::atomic<int> value{0};
    CWinThread* pThread = AfxBeginThread(&AddOne, &value, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    ASSERT_EQ(::WaitForSingleObject(pThread->m_hThread, 10000), (DWORD)WAIT_OBJECT_0);
    DWORD dwExit = 0;
    ::GetExitCodeThread(pThread->m_hThread, &dwExit);
    EXPECT_EQ(dwExit, 17u);
    EXPECT_EQ(value, 1);
    delete pThread;
}

TEST(WorkerThread, PostedThreadMessagesAreKeptFromTheStart)
{
    // The queue exists when AfxBeginThread returns.
    static std::atomic<UINT> received{0};
    // A lambda without captures is needed for the thread procedure, hence the static. It outlives
    // one run of the test, so it is reset here.
    received = 0;
    CWinThread* pThread = AfxBeginThread(
        [](LPVOID) -> UINT {
            MSG msg;
            // PeekMessageW does not wait, so a message lost before the thread started would leave
            // received at 0.
            if (::PeekMessageW(&msg, nullptr, WM_APP + 7, WM_APP + 7, PM_REMOVE))
                received = (UINT)msg.wParam;
            return 0;
        },
        nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    pThread->m_bAutoDelete = FALSE;
    EXPECT_TRUE(pThread->PostThreadMessage(WM_APP + 7, 123, 0));
    pThread->ResumeThread();
    ASSERT_EQ(::WaitForSingleObject(pThread->m_hThread, 10000), (DWORD)WAIT_OBJECT_0);
    EXPECT_EQ(received, 123u);
    delete pThread;
}

// ---------------------------------------------------------------------------
// Exceptions in handlers

const UINT WM_THROW_CEXCEPTION = WM_APP + 30;
const UINT WM_THROW_STD = WM_APP + 31;
const UINT WM_RECORD_AND_CLOSE = WM_APP + 32;

class CThrowingWnd : public CWnd {
public:
    std::atomic<int>* pRecorded = nullptr;

protected:
    afx_msg LRESULT OnThrowC(WPARAM, LPARAM) { AfxThrowResourceException(); }
    afx_msg LRESULT OnThrowStd(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
    afx_msg LRESULT OnRecord(WPARAM, LPARAM)
    {
        // Counted before DestroyWindow, which leads to PostNcDestroy and its delete this; no
        // member may be touched after that.
        ++*pRecorded;
        DestroyWindow();
        return 0;
    }
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_MESSAGE(WM_THROW_CEXCEPTION, &CThrowingWnd::OnThrowC)
    ON_MESSAGE(WM_THROW_STD, &CThrowingWnd::OnThrowStd)
    ON_MESSAGE(WM_RECORD_AND_CLOSE, &CThrowingWnd::OnRecord)
END_MESSAGE_MAP()

class CLoopThread : public CWinThread {
    DECLARE_DYNCREATE(CLoopThread)
public:
    // Kept in the thread object because the window deletes itself, while the test still reads the
    // count after the thread has ended.
    std::atomic<int> nRecorded{0};
    BOOL InitInstance() override
    {
        auto* pWnd = new CThrowingWnd;
        pWnd->pRecorded = &nRecorded;
        if (!pWnd->CreateEx(0, AfxRegisterWndClass(0), L"thrower", WS_OVERLAPPED, 0, 0, 10, 10,
                            nullptr, nullptr))
            return FALSE;
        m_pMainWnd = pWnd;
        // Posted messages are taken in order, so the recording one comes after both throws. Had
        // either exception ended the loop, nRecorded would stay 0.
        pWnd->PostMessage(WM_THROW_CEXCEPTION);
        pWnd->PostMessage(WM_THROW_STD);
        pWnd->PostMessage(WM_RECORD_AND_CLOSE);
        return TRUE;
    }
};

IMPLEMENT_DYNCREATE(CLoopThread, CWinThread)

TEST(MessageLoop, AnExceptionInAHandlerDoesNotEndTheLoop)
{
    MessageBoxes().clear();
    CWinThread* pBase = AfxBeginThread(RUNTIME_CLASS(CLoopThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pBase, nullptr);
    auto* pThread = static_cast<CLoopThread*>(pBase);
    pThread->m_bAutoDelete = FALSE;
    pThread->ResumeThread();
    ASSERT_EQ(::WaitForSingleObject(pThread->m_hThread, 10000), (DWORD)WAIT_OBJECT_0);
    // The third message was still handled, and closing the main window
    // ended the loop normally.
    EXPECT_EQ(pThread->nRecorded, 1);
    // Starts at a value other than the expected 0, so a failed query can't pass for a normal end.
    DWORD dwExit = 1;
    ::GetExitCodeThread(pThread->m_hThread, &dwExit);
    EXPECT_EQ(dwExit, 0u);
    EXPECT_EQ(MessageBoxes().size(), 2u);  // both failures were reported
    delete pThread;
}

TEST(Sync, CriticalSectionExcludesOtherThreads)
{
    CCriticalSection cs;
    std::atomic<int> inside{0}, maxInside{0};
    auto worker = [](LPVOID p) -> UINT {
        auto* args = static_cast<std::tuple<CCriticalSection*, std::atomic<int>*, std::atomic<int>*>*>(p);
        for (int i = 0; i < 200; i++) {
            CSingleLock lock(std::get<0>(*args), TRUE);
            // n counts the threads inside, this one included. Two overlapping threads would give n
            // = 2 and raise the maximum above 1. The lock also makes the compare and store of the
            // maximum one step.
            int n = ++*std::get<1>(*args);
            if (n > *std::get<2>(*args))
                *std::get<2>(*args) = n;
            --*std::get<1>(*args);
        }
        return 0;
    };
    std::tuple<CCriticalSection*, std::atomic<int>*, std::atomic<int>*> args(&cs, &inside, &maxInside);
    CWinThread* threads[3];
    for (auto& t : threads) {
        t = AfxBeginThread(worker, &args, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        ASSERT_NE(t, nullptr);
        t->m_bAutoDelete = FALSE;
        t->ResumeThread();
    }
    for (auto* t : threads) {
        EXPECT_EQ(::WaitForSingleObject(t->m_hThread, 10000), (DWORD)WAIT_OBJECT_0);
        delete t;
    }
    EXPECT_EQ(maxInside, 1);
    EXPECT_TRUE(cs.Lock(0));
    cs.Unlock();
}

}  // namespace

}  // namespace thread_tests_unit
