#include "UiThreadInvoker.h"

#include <atomic>
#include <exception>
#include <vector>

namespace {

const wchar_t kInvokerClassName[] = L"ArdmoorUiThreadInvoker";
const UINT kInvokeMessage = WM_APP + 0x2A1;
const UINT kPostedMessage = WM_APP + 0x2A2;

// The owner watches this long without a call, and this long in all, before it
// goes back to its message loop: the loop runs at least once a frame. Input
// or messages waiting end the watch sooner: they are looked for this often.
const LONGLONG kWatchIdleMicroseconds = 2000;
const LONGLONG kWatchMaxMicroseconds = 16000;
const LONGLONG kQueueCheckMicroseconds = 1000;

LONGLONG Microseconds()
{
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return t.QuadPart / frequency * 1000000 + t.QuadPart % frequency * 1000000 / frequency;
}

// Input, posted messages or messages sent by other threads wait for the
// owner's loop (painting and timers wait for the loop anyway, and come at
// least once a frame).
bool MessagesWaiting()
{
    return HIWORD(::GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_HOTKEY | QS_SENDMESSAGE)) != 0;
}

class SrwGuard {
public:
    explicit SrwGuard(SRWLOCK& lock) : m_lock(lock) { ::AcquireSRWLockExclusive(&m_lock); }
    ~SrwGuard() { ::ReleaseSRWLockExclusive(&m_lock); }
    SrwGuard(const SrwGuard&) = delete;
    SrwGuard& operator=(const SrwGuard&) = delete;

private:
    SRWLOCK& m_lock;
};

}  // namespace

struct UiThreadInvoker::Job {
    const std::function<void()>* call;
    std::function<void()> afterAnswer;   // taken by the owner before it answers
    std::exception_ptr error;
    std::atomic<bool> done;

    void Run()
    {
        // An exception must not cross the window procedure; it is handed back.
        try {
            (*call)();
        } catch (...) {
            error = std::current_exception();
        }
    }
};

namespace {

// On the owner thread, once the caller is let go: nobody is left to hear of an error.
void RunAfterAnswer(const std::function<void()>& afterAnswer)
{
    if (!afterAnswer)
        return;
    try {
        afterAnswer();
    } catch (...) {
    }
}

}  // namespace

// The hand-over in memory. Slim locks and condition variables wait in the
// process (no trip through the window system or the Wine server). Neither
// side spins while it waits: on a busy machine a spinning thread takes the
// processor the other side needs.
struct UiThreadInvoker::Channel {
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE callCame = CONDITION_VARIABLE_INIT;
    CONDITION_VARIABLE callDone = CONDITION_VARIABLE_INIT;
    bool watching = false;            // under lock: the owner takes calls from job
    std::atomic<Job*> job{nullptr};   // handed over, not taken yet
    std::atomic<bool> closing{false};
    std::atomic<long> handedOver{0};
    std::atomic<long> sent{0};
    // Posted calls waiting, under lock; postSignalled: the owner is told
    // (a message is on its way, or it watches and looks).
    std::vector<std::function<void()>> posted;
    LONGLONG postedSince = 0;   // under lock: when the oldest of posted came
    bool postSignalled = false;
    bool draining = false;   // owner thread only

    // On the owner thread: runs the posted calls, in order, until none wait.
    void DrainPosted()
    {
        if (draining)
            return;
        draining = true;
        for (;;) {
            std::vector<std::function<void()>> calls;
            {
                SrwGuard guard(lock);
                if (posted.empty() || closing.load()) {
                    postSignalled = false;
                    break;
                }
                calls.swap(posted);
            }
            for (const auto& call : calls)
                RunAfterAnswer(call);
        }
        draining = false;
    }

    // On a caller's thread: false when the owner's window is being closed.
    // *tell: the caller posts the owner a message.
    bool AddPosted(std::function<void()> call, bool* tell)
    {
        SrwGuard guard(lock);
        if (closing.load())
            return false;
        if (posted.empty())
            postedSince = Microseconds();
        posted.push_back(std::move(call));
        *tell = !postSignalled;
        postSignalled = true;
        ::WakeConditionVariable(&callCame);
        return true;
    }

    // On the owner thread, before a sent call is answered: the caller may
    // hand its next call over as soon as it goes on.
    void StartWatching()
    {
        SrwGuard guard(lock);
        watching = !closing.load();
    }

    // On the owner thread, after StartWatching and the answer.
    void WatchForCalls()
    {
        const LONGLONG start = Microseconds();
        LONGLONG last = start;
        LONGLONG checked = start - kQueueCheckMicroseconds;
        for (;;) {
            DrainPosted();
            if (Job* taken = job.exchange(nullptr, std::memory_order_acquire)) {
                DrainPosted();
                taken->Run();
                std::function<void()> afterAnswer;
                afterAnswer.swap(taken->afterAnswer);
                {
                    SrwGuard guard(lock);
                    // The caller may free the job as soon as it sees this.
                    taken->done.store(true, std::memory_order_release);
                    ::WakeAllConditionVariable(&callDone);
                }
                RunAfterAnswer(afterAnswer);
                last = Microseconds();
                continue;
            }
            const LONGLONG now = Microseconds();
            bool stop = now - last >= kWatchIdleMicroseconds || now - start >= kWatchMaxMicroseconds || closing.load();
            if (!stop && now - checked >= kQueueCheckMicroseconds) {
                checked = now;
                stop = MessagesWaiting();
            }
            SrwGuard guard(lock);
            if (job.load(std::memory_order_acquire) || !posted.empty())
                continue;
            if (stop || !watching) {
                watching = false;
                return;
            }
            ::SleepConditionVariableSRW(&callCame, &lock, 1, 0);
        }
    }

    // On a caller's thread: false when the owner is not watching.
    bool HandOver(Job& call)
    {
        {
            SrwGuard guard(lock);
            if (!watching || job.load() || closing.load())
                return false;
            job.store(&call, std::memory_order_release);
            ::WakeConditionVariable(&callCame);
        }
        // As in a sent call, messages sent to this thread are answered while
        // it waits: the call may need one of its windows.
        while (!call.done.load(std::memory_order_acquire)) {
            {
                SrwGuard guard(lock);
                if (!call.done.load(std::memory_order_acquire))
                    ::SleepConditionVariableSRW(&callDone, &lock, 1, 0);
            }
            MSG msg;
            if (!call.done.load(std::memory_order_acquire))
                ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        return true;
    }
};

LRESULT CALLBACK UiThreadInvoker::InvokerWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCDESTROY) {
        delete reinterpret_cast<std::shared_ptr<Channel>*>(::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0));
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    if (message == kPostedMessage) {
        auto* holder = reinterpret_cast<std::shared_ptr<Channel>*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if (holder) {
            const std::shared_ptr<Channel> channel = *holder;
            channel->DrainPosted();
        }
        return 0;
    }
    if (message != kInvokeMessage)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    Job* job = reinterpret_cast<Job*>(lParam);
    if (auto* holder = reinterpret_cast<std::shared_ptr<Channel>*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA)))
        (*holder)->DrainPosted();
    job->Run();
    std::function<void()> afterAnswer;
    afterAnswer.swap(job->afterAnswer);
    auto* holder = reinterpret_cast<std::shared_ptr<Channel>*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (!holder) {
        ::ReplyMessage(1);
        RunAfterAnswer(afterAnswer);
        return 1;
    }
    // The channel stays while the owner watches, whatever becomes of the invoker.
    const std::shared_ptr<Channel> channel = *holder;
    if ((::InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_REPLIED)) == ISMEX_SEND) {
        channel->StartWatching();
        ::ReplyMessage(1);   // the caller goes on at once
        RunAfterAnswer(afterAnswer);
        channel->WatchForCalls();
    } else {
        RunAfterAnswer(afterAnswer);
    }
    return 1;
}

UiThreadInvoker::UiThreadInvoker()
    : m_hWnd(nullptr), m_ownerThreadId(::GetCurrentThreadId()), m_channel(std::make_shared<Channel>())
{
    HINSTANCE hInstance = ::GetModuleHandleW(nullptr);
    WNDCLASSW wc = {};
    if (!::GetClassInfoW(hInstance, kInvokerClassName, &wc)) {
        wc.lpfnWndProc = &UiThreadInvoker::InvokerWndProc;
        wc.hInstance = hInstance;
        wc.lpszClassName = kInvokerClassName;
        ::RegisterClassW(&wc);   // a second thread racing here finds it registered
    }
    m_hWnd = ::CreateWindowExW(0, kInvokerClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, hInstance,
                               nullptr);
    if (m_hWnd) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(new std::shared_ptr<Channel>(m_channel)));
    }
}

UiThreadInvoker::~UiThreadInvoker()
{
    m_channel->closing.store(true);
    if (!m_hWnd)
        return;
    if (::GetCurrentThreadId() == m_ownerThreadId)
        ::DestroyWindow(m_hWnd);
    else
        ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

bool UiThreadInvoker::Run(const std::function<void()>& call, std::function<void()> afterAnswer)
{
    if (::GetCurrentThreadId() == m_ownerThreadId) {
        m_channel->DrainPosted();
        std::exception_ptr error;
        try {
            call();
        } catch (...) {
            error = std::current_exception();
        }
        RunAfterAnswer(afterAnswer);
        if (error)
            std::rethrow_exception(error);
        return true;
    }
    if (!m_hWnd)
        return false;
    Job job;
    job.call = &call;
    job.afterAnswer.swap(afterAnswer);
    job.done.store(false, std::memory_order_relaxed);
    if (m_channel->HandOver(job)) {
        m_channel->handedOver.fetch_add(1, std::memory_order_relaxed);
    } else {
        m_channel->sent.fetch_add(1, std::memory_order_relaxed);
        // A window that is gone (its thread ended) answers 0 at once.
        if (::SendMessageW(m_hWnd, kInvokeMessage, 0, reinterpret_cast<LPARAM>(&job)) != 1)
            return false;
    }
    if (job.error)
        std::rethrow_exception(job.error);
    return true;
}

bool UiThreadInvoker::Post(std::function<void()> call)
{
    if (::GetCurrentThreadId() == m_ownerThreadId) {
        m_channel->DrainPosted();
        RunAfterAnswer(call);
        return true;
    }
    if (!m_hWnd)
        return false;
    bool tell = false;
    if (!m_channel->AddPosted(std::move(call), &tell))
        return false;
    // A window that is gone (its thread ended) takes no message: nothing runs.
    return !tell || ::PostMessageW(m_hWnd, kPostedMessage, 0, 0);
}

size_t UiThreadInvoker::PostedWaiting() const
{
    SrwGuard guard(m_channel->lock);
    return m_channel->posted.size();
}

ULONGLONG UiThreadInvoker::PostedWaitingFor() const
{
    SrwGuard guard(m_channel->lock);
    if (m_channel->posted.empty())
        return 0;
    return ULONGLONG(Microseconds() - m_channel->postedSince) / 1000;
}

long UiThreadInvoker::HandedOverCalls() const { return m_channel->handedOver.load(); }

long UiThreadInvoker::SentCalls() const { return m_channel->sent.load(); }
