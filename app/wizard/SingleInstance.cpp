/*
 * Keeps one process-wide mutex handle together with the error code of its creation.
 */
#include "SingleInstance.h"

#include <cstdlib>

#include "WizardNames.h"

namespace wizard {

namespace {

HANDLE g_hMutex = nullptr;
DWORD g_dwMutexError = 0;
bool g_bExitRegistered = false;

void CloseAtExit() { CloseSingleInstanceMutex(); }

}  // namespace

void CreateSingleInstanceMutex(LPCWSTR name)
{
    // Must come first: with our own handle still open, creating the same name again would report
    // ERROR_ALREADY_EXISTS.
    CloseSingleInstanceMutex();
    g_hMutex = ::CreateMutexW(nullptr, FALSE, name ? name : kSingleInstanceMutex);
    // Read straight after the call, before another API call can replace it.
    g_dwMutexError = ::GetLastError();
    if (!g_bExitRegistered) {
        g_bExitRegistered = true;
        std::atexit(&CloseAtExit);
    }
}

void CloseSingleInstanceMutex()
{
    if (g_hMutex) {
        ::CloseHandle(g_hMutex);
        g_hMutex = nullptr;
    }
}

DWORD GetSingleInstanceError() { return g_dwMutexError; }

bool HasSingleInstanceMutex() { return g_hMutex != nullptr; }

}  // namespace wizard
