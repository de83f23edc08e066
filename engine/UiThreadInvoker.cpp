#include "UiThreadInvoker.h"

#include <exception>

namespace {

const wchar_t kInvokerClassName[] = L"ArdmoorUiThreadInvoker";
const UINT kInvokeMessage = WM_APP + 0x2A1;

struct InvokerJob {
    const std::function<void()>* call;
    std::exception_ptr error;
};

}  // namespace

LRESULT CALLBACK UiThreadInvoker::InvokerWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kInvokeMessage)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    InvokerJob* job = reinterpret_cast<InvokerJob*>(lParam);
    // An exception must not cross the window procedure; it is handed back.
    try {
        (*job->call)();
    } catch (...) {
        job->error = std::current_exception();
    }
    return 1;
}

UiThreadInvoker::UiThreadInvoker() : m_hWnd(nullptr), m_ownerThreadId(::GetCurrentThreadId())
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
}

UiThreadInvoker::~UiThreadInvoker()
{
    if (!m_hWnd)
        return;
    if (::GetCurrentThreadId() == m_ownerThreadId)
        ::DestroyWindow(m_hWnd);
    else
        ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

bool UiThreadInvoker::Run(const std::function<void()>& call)
{
    if (::GetCurrentThreadId() == m_ownerThreadId) {
        call();
        return true;
    }
    if (!m_hWnd)
        return false;
    InvokerJob job = {&call, nullptr};
    // A window that is gone (its thread ended) answers 0 at once.
    if (::SendMessageW(m_hWnd, kInvokeMessage, 0, reinterpret_cast<LPARAM>(&job)) != 1)
        return false;
    if (job.error)
        std::rethrow_exception(job.error);
    return true;
}
