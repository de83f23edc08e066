/*
 * Starts a thread that blocks on an event until Run hands it a function, or Cancel a null one. The
 * object and the thread each hold a reference to one State; Run drops the object's, so a started
 * thread gets work at most once.
 */
#include "PrestartedThread.h"

#include <process.h>

#include "AfxThreadState.h"

struct PrestartedThread::State {
    HANDLE hGo = nullptr;
    AFX_THREADPROC pfnWork = nullptr;
    LPVOID pParam = nullptr;
    ~State()
    {
        if (hGo)
            ::CloseHandle(hGo);
    }
};

bool PrestartedThread::Start()
{
    Cancel();
    auto state = std::make_shared<State>();
    state->hGo = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!state->hGo)
        return false;
    // The raw thread argument cannot hold a shared reference, so it travels in a heap copy: Entry
    // frees it, or Start does when no thread was made.
    auto* pShared = new std::shared_ptr<State>(state);
    const uintptr_t hThread = _beginthreadex(nullptr, 0, &PrestartedThread::Entry, pShared, 0, nullptr);
    if (!hThread) {
        // Kept because the delete may change the last error that the caller reads.
        const DWORD dwError = ::GetLastError();
        delete pShared;
        ::SetLastError(dwError);
        return false;
    }
    ::CloseHandle(reinterpret_cast<HANDLE>(hThread));
    m_state = std::move(state);
    return true;
}

bool PrestartedThread::Run(AFX_THREADPROC pfnWork, LPVOID pParam)
{
    if (!m_state)
        return false;
    m_state->pfnWork = pfnWork;
    m_state->pParam = pParam;
    ::SetEvent(m_state->hGo);   // the thread reads the work only after this
    m_state.reset();
    return true;
}

unsigned __stdcall PrestartedThread::Entry(void* pParam)
{
    std::shared_ptr<State> state = std::move(*static_cast<std::shared_ptr<State>*>(pParam));
    delete static_cast<std::shared_ptr<State>*>(pParam);
    ::WaitForSingleObject(state->hGo, INFINITE);
    const AFX_THREADPROC pfnWork = state->pfnWork;
    const LPVOID pWorkParam = state->pParam;
    // Gives up the thread's reference before the work, so a long task does not keep the event
    // open.
    state.reset();
    if (!pfnWork)
        return 0;
    UINT nResult = 0;
    // Nothing escapes a thread: it would end the program.
    try {
        nResult = pfnWork(pWorkParam);
    } catch (CException* e) {
        e->Delete();
        nResult = (UINT)-1;
    } catch (...) {
        nResult = (UINT)-1;
    }
    afxwin_state::DeleteTempMaps();   // the temporary objects the work made on this thread
    return nResult;
}
