/*
 * Counts registrations per thread, so that nested ones need as many releases, and asks Windows
 * whether the process is shutting down.
 */
#include "SessionState.h"

#include <windows.h>

namespace lnimpl {
namespace session {

namespace {
thread_local int t_registrations = 0;
}

void RegisterThread() { ++t_registrations; }

void UnregisterThread() {
    // An extra call is ignored; below zero, the next registration would not count.
    if (t_registrations > 0) --t_registrations;
}

bool ThreadRegistered() { return t_registrations > 0; }

bool ProcessEnding() {
    typedef BOOLEAN(WINAPI * Query)();
    static const Query query = reinterpret_cast<Query>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlDllShutdownInProgress")));
    return query && query();
}

}  // namespace session
}  // namespace lnimpl
