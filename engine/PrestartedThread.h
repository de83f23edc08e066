#pragma once
// A thread made before its work is known. Making a thread and waiting for
// it to run costs milliseconds; made early, that time passes while its
// maker goes on with its own start.

#include <afxwin.h>

#include <memory>

class PrestartedThread {
public:
    PrestartedThread() = default;
    // A thread never given work ends without any.
    ~PrestartedThread() { Cancel(); }

    PrestartedThread(const PrestartedThread&) = delete;
    PrestartedThread& operator=(const PrestartedThread&) = delete;

    // Makes the thread, which waits; false when none could be made (the
    // thread's last error tells why).
    bool Start();
    // Lets the waiting thread run pfnWork(pParam); false when no thread waits.
    bool Run(AFX_THREADPROC pfnWork, LPVOID pParam);
    // Lets a waiting thread end without work.
    void Cancel() { Run(nullptr, nullptr); }
    bool IsWaiting() const { return m_state != nullptr; }

private:
    struct State;
    static unsigned __stdcall Entry(void* pParam);

    // Shared with the thread, which may outlive this object.
    std::shared_ptr<State> m_state;
};
