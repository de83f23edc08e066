/*
 * Records the current step and the number of failed checks, and ends a run that takes too long.
 * Step stores its text under a lock because the watchdog thread reads it when time is up. Check
 * counts a failure and lets the scenario go on, while Fail counts it and throws Abort to leave the
 * scenario.
 */
#include "DriverCheck.h"

#include <cstdarg>
#include <cstdio>
#include <cwchar>

namespace driver {

namespace {

int g_nFailures = 0;
const ULONGLONG g_tStart = ::GetTickCount64();
std::wstring g_step;
CRITICAL_SECTION g_lock;
// Its constructor runs during static initialization, so the lock exists before wmain can call Step
// or start the watchdog.
struct LockInit {
    LockInit() { ::InitializeCriticalSection(&g_lock); }
} g_lockInit;

struct Watchdog {
    DWORD dwSeconds;
    void (*pfnCleanUp)();
};

DWORD WINAPI WatchdogProc(LPVOID pParam)
{
    // The thread owns the heap block from StartWatchdog; it copies the values and frees the block
    // before its long sleep.
    const Watchdog watch = *static_cast<Watchdog*>(pParam);
    delete static_cast<Watchdog*>(pParam);
    ::Sleep(watch.dwSeconds * 1000);
    ::EnterCriticalSection(&g_lock);
    std::fprintf(stderr, "FAIL: the scenario ran longer than %lu s; it was at: %s\n",
                 (unsigned long)watch.dwSeconds, Narrow(g_step).c_str());
    ::LeaveCriticalSection(&g_lock);
    // Flushed before the clean-up, so the message is out even if that call hangs.
    std::fflush(stderr);
    if (watch.pfnCleanUp)
        watch.pfnCleanUp();
    ::ExitProcess(3);
}

}  // namespace

std::wstring Format(const wchar_t* pszFormat, ...)
{
    wchar_t sz[2048];
    va_list args;
    va_start(args, pszFormat);
    std::vswprintf(sz, sizeof(sz) / sizeof(sz[0]), pszFormat, args);
    va_end(args);
    return sz;
}

std::string Narrow(const std::wstring& text)
{
    // The conversion call treats a length of 0 as an error, so empty text returns early.
    if (text.empty())
        return std::string();
    // With an explicit length the count has no terminator, so out gets exactly the bytes of the
    // text.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), (int)text.size(), nullptr, 0);
    std::wstring out(size_t(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), (int)text.size(), &out[0], n);
    return out;
}

void Step(const std::wstring& what)
{
    ::EnterCriticalSection(&g_lock);
    g_step = what;
    ::LeaveCriticalSection(&g_lock);
    std::printf("[%5.1f s] step: %s\n", double(::GetTickCount64() - g_tStart) / 1000.0, Narrow(what).c_str());
    std::fflush(stdout);
}

const std::wstring& CurrentStep() { return g_step; }

bool Check(bool bCondition, const std::wstring& what)
{
    if (!bCondition) {
        ++g_nFailures;
        std::fprintf(stderr, "FAIL: %s (step: %s)\n", Narrow(what).c_str(), Narrow(g_step).c_str());
        std::fflush(stderr);
    }
    return bCondition;
}

bool CheckText(const std::wstring& actual, const std::wstring& expected, const std::wstring& what)
{
    return Check(actual == expected, what + L": \"" + actual + L"\", expected \"" + expected + L"\"");
}

void Fail(const std::wstring& what)
{
    Check(false, what);
    // The failure is already counted, so whoever catches Abort needs only FailureCount.
    throw Abort();
}

int FailureCount() { return g_nFailures; }

void StartWatchdog(DWORD dwSeconds, void (*pfnCleanUp)())
{
    // Closing the handle does not stop the thread; it sleeps on until its time is up or the
    // process ends.
    HANDLE h = ::CreateThread(nullptr, 0, &WatchdogProc, new Watchdog{dwSeconds, pfnCleanUp}, 0, nullptr);
    if (h)
        ::CloseHandle(h);
}

}  // namespace driver
