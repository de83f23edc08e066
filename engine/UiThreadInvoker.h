#pragma once
// Runs calls on the thread that made the invoker and waits for them: the
// merge worker changes the status page's windows only through this, so that
// every change happens on the thread those windows belong to, in order.

#include <windows.h>

#include <functional>

class UiThreadInvoker {
public:
    // The calling thread becomes the owner; it must dispatch messages.
    UiThreadInvoker();
    // May run on any thread: the owner's window is closed through its queue.
    ~UiThreadInvoker();

    UiThreadInvoker(const UiThreadInvoker&) = delete;
    UiThreadInvoker& operator=(const UiThreadInvoker&) = delete;

    // Runs call on the owner thread (at once when called there) and returns
    // when it is done; an exception of the call is thrown here. false when
    // the owner is gone and nothing ran.
    bool Run(const std::function<void()>& call);
    DWORD GetOwnerThreadId() const { return m_ownerThreadId; }

private:
    static LRESULT CALLBACK InvokerWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd;
    DWORD m_ownerThreadId;
};
