/*
 * Starts threads, runs their message loops and ends them, with a CWinThread object standing for
 * each thread started here. AfxBeginThread creates the object and CreateThread starts
 * AfxThreadEntry, which records the object in the thread state, runs either a procedure or
 * InitInstance and Run, then cleans up and deletes it. The creator and the new thread meet through
 * two events before the thread's own code begins. The global functions find the current object
 * through the thread state and have a fallback for threads without one, so messages are handled
 * there too.
 */
#include "CWinThread.h"
#include "CWinApp.h"
#include "CWnd.h"
#include "AfxMsgMap.h"
#include "AfxThreadState.h"
#include <process.h>
#include <exception>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT message);

CWinThread::CWinThread()
    : m_pMainWnd(nullptr), m_pActiveWnd(nullptr), m_bAutoDelete(TRUE),
      m_hThread(nullptr), m_nThreadID(0), m_msgCur{}, m_pThreadParams(nullptr),
      m_pfnThreadProc(nullptr)
{
}

// With a procedure set, AfxThreadEntry calls it and never reaches InitInstance or Run.
CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam) : CWinThread()
{
    m_pfnThreadProc = pfnThreadProc;
    m_pThreadParams = pParam;
}

CWinThread::~CWinThread()
{
    if (m_hThread)
        ::CloseHandle(m_hThread);
    afxwin_state::ThreadState& ts = afxwin_state::Get();
    // The entry is cleared only if it names this object. Another thread's object, or a temporary
    // one, can be destroyed here without the running thread losing its own.
    if (ts.pThread == this)
        ts.pThread = nullptr;
}

namespace afxthread_detail {

// Lives on the stack of CreateThread, so the new thread may use it only until it sets hEvent.
struct Startup {
    CWinThread* pThread;
    HANDLE hEvent;   // set by the new thread once it has its queue
    HANDLE hEvent2;  // set by the creator: go on
    BOOL bError;
};

// Reports an exception that escaped a thread's own code and goes on.
void ReportStrayException(CException* e)
{
    if (e) {
        e->ReportError();
        e->Delete();
    }
}

// Runs a new thread object at the priority asked for; deletes it if the
// thread cannot be made.
CWinThread* StartThread(CWinThread* pThread, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                        LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    // The thread is always made suspended, so that its priority is in place before any of its own
    // code runs. It is then resumed unless the caller asked for a suspended start.
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        pThread->Delete();
        return nullptr;
    }
    pThread->SetThreadPriority(nPriority);
    // Once resumed, a thread with m_bAutoDelete set may end and free its object at any moment. A
    // caller that wants to keep using the pointer should start the thread suspended and clear
    // m_bAutoDelete before resuming it.
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}

// Gets and dispatches one message; FALSE at WM_QUIT. Window procedures
// catch their own exceptions; these guards cover the filters and thread
// messages, so the loop always goes on.
template <class PreTranslate>
BOOL PumpOneMessage(MSG& msg, PreTranslate preTranslate)
{
    if (!::GetMessageW(&msg, nullptr, 0, 0))
        return FALSE;
    try {
        // WM_KICKIDLE only wakes the loop, so it is neither translated nor dispatched.
        if (msg.message != WM_KICKIDLE && !preTranslate(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    } catch (CException* e) {
        AfxProcessWndProcException(e, &msg);
        // The exception handler reports the exception but does not free it; that is done here.
        e->Delete();
    } catch (...) {
        AfxProcessWndProcException(nullptr, &msg);
    }
    return TRUE;
}

}  // namespace afxthread_detail

unsigned __stdcall AfxThreadEntry(void* pParam)
{
    using afxthread_detail::Startup;
    Startup* pStartup = static_cast<Startup*>(pParam);
    CWinThread* pThread = pStartup->pThread;
    // From here on AfxGetThread finds this object, also from within the thread's own procedure.
    afxwin_state::Get().pThread = pThread;
    // The queue exists before the creator goes on, so messages posted to the
    // new thread right away are kept.
    MSG msg;
    ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    // Threads without a main window of their own answer with the program's.
    CWinApp* pApp = AfxGetApp();
    if (pApp && pThread->m_pMainWnd == nullptr && pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd)
        pThread->m_pActiveWnd = pApp->m_pMainWnd;
    // The handle is copied while Startup still exists, since the wait below happens after the
    // creator may have left CreateThread.
    HANDLE hEvent2 = pStartup->hEvent2;
    ::SetEvent(pStartup->hEvent);  // pStartup is gone after this
    ::WaitForSingleObject(hEvent2, INFINITE);
    ::CloseHandle(hEvent2);

    UINT nResult = 0;
    try {
        if (pThread->m_pfnThreadProc) {
            nResult = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
        } else if (!pThread->InitInstance()) {
            // When InitInstance refuses, no message has been fetched by Run, and the default
            // ExitInstance gives 0 from the zeroed m_msgCur unless InitInstance pumped messages
            // itself.
            nResult = (UINT)pThread->ExitInstance();
        } else {
            nResult = (UINT)pThread->Run();
        }
    } catch (CException* e) {
        afxthread_detail::ReportStrayException(e);
        nResult = (UINT)-1;
    } catch (...) {
        nResult = (UINT)-1;
    }
    // Temporary objects go first, then the thread state, then the object itself. After Delete,
    // pThread may be gone, which is why the result is kept in a local variable.
    afxwin_state::DeleteTempMaps();
    afxwin_state::Get().pThread = nullptr;
    pThread->Delete();
    return nResult;
}

// Returns once the new thread has its queue. For a suspended start, the thread is suspended while
// it still waits on hEvent2, and only then is that event set; in the other order it could run its
// own code before being stopped. On failure no thread exists and the object is left for the caller
// to delete.
BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize,
                              LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    afxthread_detail::Startup startup = {this, nullptr, nullptr, FALSE};
    startup.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    startup.hEvent2 = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!startup.hEvent || !startup.hEvent2) {
        if (startup.hEvent)
            ::CloseHandle(startup.hEvent);
        if (startup.hEvent2)
            ::CloseHandle(startup.hEvent2);
        return FALSE;
    }
    unsigned nThreadID = 0;
    // Started without the suspend flag even when one was asked for, because the thread must run
    // far enough to make its queue and set hEvent.
    m_hThread = (HANDLE)_beginthreadex(lpSecurityAttrs, nStackSize, &AfxThreadEntry,
                                       &startup, 0, &nThreadID);
    if (!m_hThread) {
        ::CloseHandle(startup.hEvent);
        ::CloseHandle(startup.hEvent2);
        return FALSE;
    }
    // Stored before the thread is let go, so its own code can already rely on m_nThreadID.
    m_nThreadID = nThreadID;
    ::WaitForSingleObject(startup.hEvent, INFINITE);
    ::CloseHandle(startup.hEvent);
    // Held at the start line until ResumeThread when created suspended.
    if (dwCreateFlags & CREATE_SUSPENDED)
        ::SuspendThread(m_hThread);
    ::SetEvent(startup.hEvent2);  // the new thread closes it
    return TRUE;
}

int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
DWORD CWinThread::SuspendThread() { return ::SuspendThread(m_hThread); }
DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }
BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) { return ::PostThreadMessageW(m_nThreadID, message, wParam, lParam); }

// A derived class must return TRUE to get the message loop; with this default the thread goes
// straight to ExitInstance.
BOOL CWinThread::InitInstance() { return FALSE; }

// Alternates between idle work while the queue is empty and pumping until it is empty again. With
// the default OnIdle, an empty queue gives OnIdle(0), which asks for more, then OnIdle(1), which
// does not; bIdle turns FALSE and PumpMessage waits for the next message.
int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        while (bIdle && !::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            BOOL bMore = FALSE;
            try {
                // If OnIdle throws, bMore stays FALSE, so idle work stops until the next message
                // that restarts it instead of throwing again in a tight loop.
                bMore = OnIdle(lIdleCount++);
            } catch (CException* e) {
                afxthread_detail::ReportStrayException(e);
            } catch (...) {
            }
            if (!bMore)
                bIdle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            // PumpMessage fills m_msgCur, so this tests the message just handled.
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage()
{
    return afxthread_detail::PumpOneMessage(m_msgCur,
                                            [this](MSG* pMsg) { return PreTranslateMessage(pMsg); });
}

// Looks up a message without a window in the thread's message map. TRUE means an entry was found
// and called, whatever the handler did.
BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), pMsg->message);
    if (!pEntry)
        return FALSE;
    AFX_MSG_CALL call = {this, pMsg->message, pMsg->wParam, pMsg->lParam, 0, 0, nullptr, 0};
    pEntry->pfn(call);
    return TRUE;
}

// TRUE means the message is dealt with and must not be dispatched. Thread messages go first, as
// they have no window whose parents could be asked.
BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (!pMsg->hwnd && DispatchThreadMessageEx(pMsg))
        return TRUE;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(pMainWnd->GetSafeHwnd(), pMsg))
        return TRUE;
    // A message to another top-level window still goes past the main window.
    if (pMainWnd && pMsg->hwnd) {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd && pMainWnd->m_hWnd && pMainWnd->IsWindowVisible()) {
            AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0, TRUE, TRUE);
        }
        // Asks for a second call even without a visible window, because the temporary objects are
        // freed only at count 1. Pointers to such objects must not be kept beyond that point.
        return TRUE;
    }
    if (lCount == 1)
        afxwin_state::DeleteTempMaps();
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) { return AfxIsIdleMessage(pMsg); }

int CWinThread::ExitInstance()
{
    return (int)m_msgCur.wParam;  // WM_QUIT's exit code
}

// The value returned stands as the answer to the message whose handler threw. The exception stays
// the caller's to delete.
LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    LRESULT lResult = 0;
    if (pMsg->message == WM_CREATE) {
        lResult = -1;  // the window is not made
    } else if (pMsg->message == WM_PAINT) {
        ::ValidateRect(pMsg->hwnd, nullptr);  // no endless repaints
    }
    if (e) {
        // A CUserException signals an operation stopped after the user was already told, so it is
        // not reported again.
        if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
            e->ReportError(MB_ICONEXCLAMATION);
    } else {
        AfxMessageBox(L"An unexpected error occurred; the last action may be incomplete.",
                      MB_ICONSTOP);
    }
    return lResult;
}

BOOL CWinThread::ProcessMessageFilter(int, LPMSG lpMsg)
{
    return lpMsg && AfxGetMainWnd() && PreTranslateMessage(lpMsg);
}

CWnd* CWinThread::GetMainWnd()
{
    // Set by AfxThreadEntry when the thread has no main window of its own, so that
    // AfxThreadEntry's choice of the program's window comes first.
    if (m_pActiveWnd)
        return m_pActiveWnd;
    if (m_pMainWnd)
        return m_pMainWnd;
    return nullptr;
}

void CWinThread::Delete()
{
    // The object may be gone after this call, so callers must not touch it again.
    if (m_bAutoDelete)
        delete this;
}

// ---------------------------------------------------------------------------

CWinThread* AFXAPI AfxGetThread() { return afxwin_state::Get().pThread; }

BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PreTranslateMessage(pMsg);
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

BOOL AFXAPI AfxPumpMessage()
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PumpMessage();
    // A thread without an object has no m_msgCur, so the message is kept in the thread state
    // instead.
    return afxthread_detail::PumpOneMessage(afxwin_state::PumpMsg(), AfxPreTranslateMessage);
}

BOOL AFXAPI AfxIsIdleMessage(MSG* pMsg)
{
    // Mouse moves that do not move, and the caret blink, do not restart
    // idle processing.
    static thread_local POINT ptLast = {-1, -1};
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // The last position is kept per thread. Two moves at (10, 20) in a row give TRUE and then
        // FALSE.
        if (pMsg->pt.x == ptLast.x && pMsg->pt.y == ptLast.y)
            return FALSE;
        ptLast = pMsg->pt;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

void AFXAPI AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

LRESULT AFXAPI AfxProcessWndProcException(CException* e, const MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->ProcessWndProcException(e, pMsg);
    CWinThread fallback;  // same answers for threads of our own
    // The object is on the stack and must never be deleted through Delete. Its destructor finds no
    // handle to close.
    fallback.m_bAutoDelete = FALSE;
    return fallback.CWinThread::ProcessWndProcException(e, pMsg);
}

CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority,
                                  UINT nStackSize, DWORD dwCreateFlags,
                                  LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (!pfnThreadProc)
        return nullptr;
    return afxthread_detail::StartThread(new CWinThread(pfnThreadProc, pParam), nPriority,
                                         nStackSize, dwCreateFlags, lpSecurityAttrs);
}

CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize,
                                  DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    // The check makes the cast below valid. The object comes from the class's default constructor,
    // so no procedure is set and AfxThreadEntry takes the InitInstance path.
    if (!pThreadClass || !pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread)))
        return nullptr;
    CWinThread* pThread = static_cast<CWinThread*>(pThreadClass->CreateObject());
    if (!pThread)
        return nullptr;
    pThread->m_pThreadParams = nullptr;
    return afxthread_detail::StartThread(pThread, nPriority, nStackSize, dwCreateFlags,
                                         lpSecurityAttrs);
}

// Control never returns to AfxThreadEntry, so its final cleanup is repeated here. _endthreadex
// does not unwind the stack: destructors of objects in the calling functions do not run. With
// bDelete FALSE the object stays, and its owner must delete it.
void AFXAPI AfxEndThread(UINT nExitCode, BOOL bDelete)
{
    afxwin_state::DeleteTempMaps();
    CWinThread* pThread = AfxGetThread();
    afxwin_state::Get().pThread = nullptr;
    if (pThread && bDelete)
        pThread->Delete();
    _endthreadex(nExitCode);
    // Never reached, as _endthreadex does not return; it keeps the promise of [[noreturn]] for the
    // compiler.
    for (;;) {
    }
}
