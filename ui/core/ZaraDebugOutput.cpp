/*
 * Routes the library's debug text to one replaceable function and reports unregistered hooks, once
 * per name. NoteUnregisteredHook remembers names in a set guarded by a lock and passes a first use
 * on to DebugOutput. SetDebugOutput empties the set and swaps the function under the same lock,
 * while readers load the atomic pointer without it.
 */
#include "ZaraDebugOutput.h"

#include <atomic>
#include <set>
#include <string>

namespace debug_output {

#ifdef _DEBUG
const zara::DebugOutputProc kDefaultOutput = ::OutputDebugStringW;
#else
const zara::DebugOutputProc kDefaultOutput = nullptr;
#endif

std::atomic<zara::DebugOutputProc> g_output{kDefaultOutput};
SRWLOCK g_lock = SRWLOCK_INIT;

// Never destroyed: hooks may be used from destructors at exit.
std::set<std::wstring>& Noted()
{
    static auto* s_noted = new std::set<std::wstring>;
    return *s_noted;
}

}  // namespace debug_output

zara::DebugOutputProc zara::SetDebugOutput(DebugOutputProc pfn)
{
    ::AcquireSRWLockExclusive(&debug_output::g_lock);
    debug_output::Noted().clear();
    const DebugOutputProc pfnOld = debug_output::g_output.exchange(pfn ? pfn : debug_output::kDefaultOutput);
    ::ReleaseSRWLockExclusive(&debug_output::g_lock);
    return pfnOld;
}

void zara::DebugOutput(LPCWSTR lpszText)
{
    const DebugOutputProc pfn = debug_output::g_output.load();
    if (pfn != nullptr && lpszText != nullptr)
        pfn(lpszText);
}

void zara::NoteUnregisteredHook(LPCWSTR lpszHook)
{
    // Nothing to say to (a release build): nothing to remember either.
    if (debug_output::g_output.load() == nullptr || lpszHook == nullptr)
        return;
    ::AcquireSRWLockExclusive(&debug_output::g_lock);
    const bool bFirst = debug_output::Noted().insert(lpszHook).second;
    ::ReleaseSRWLockExclusive(&debug_output::g_lock);
    // Runs after the lock is released: SRW locks are not recursive, so an output function that
    // itself notes a hook would otherwise deadlock.
    if (bFirst)
        DebugOutput((std::wstring(L"Zara UI: ") + lpszHook + L" was used, but no layer registered it.\n").c_str());
}
