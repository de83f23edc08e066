#pragma once
// Runs calls on the thread that made the invoker, waiting for them (Run) or
// not (Post): the merge worker changes the status page's windows only
// through this, so that every change happens on the thread those windows
// belong to, in order.
//
// A call sent between threads costs a round trip through the window system
// (a fifth of a millisecond under Wine). So after each call the owner thread
// stays a few milliseconds in the invoker's window, watching for the next
// call, which is then handed over in memory; it goes back to its message
// loop when no call comes for a moment, when input or messages of others
// wait, and at least every frame. A posted call costs the caller one posted
// message at most, and nothing while the owner has not taken the one before.

#include <windows.h>

#include <functional>
#include <memory>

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
    // the owner is gone and nothing ran. afterAnswer, when given, runs on the
    // owner thread right after the caller is let go, before any later call;
    // its exceptions are dropped.
    bool Run(const std::function<void()>& call, std::function<void()> afterAnswer = nullptr);
    // Hands call to the owner thread without waiting for it (at once when
    // called there). Calls handed over this way run in the order given,
    // after the work of earlier calls and before any later Run's call; their
    // exceptions are dropped. false when the owner is gone.
    bool Post(std::function<void()> call);
    // Calls handed over by Post that wait for the owner to take them.
    size_t PostedWaiting() const;
    // How long, in milliseconds, the oldest of them has waited (0: none waits).
    ULONGLONG PostedWaitingFor() const;
    DWORD GetOwnerThreadId() const { return m_ownerThreadId; }

    // Calls handed over in memory and calls sent as messages, so far.
    long HandedOverCalls() const;
    long SentCalls() const;

private:
    struct Job;
    struct Channel;

    static LRESULT CALLBACK InvokerWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd;
    DWORD m_ownerThreadId;
    // Shared with the window, which may outlive this object on its thread.
    std::shared_ptr<Channel> m_channel;
};
