/*
 * Sends debug text through an exchangeable function and announces hooks used without registration,
 * once per name until the output is set again. The function pointer is atomic and the set of names
 * has its own lock.
 */
#include "ZaraHookNotice.h"

#include <atomic>
#include <set>
#include <string>

namespace hook_notice {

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

}  // namespace hook_notice

zara::DebugOutputProc zara::SetDebugOutput(DebugOutputProc pfn)
{
    ::AcquireSRWLockExclusive(&hook_notice::g_lock);
    hook_notice::Noted().clear();
    // Null selects the build's default, not silence; to silence a debug build, pass a function
    // that does nothing.
    const DebugOutputProc pfnOld = hook_notice::g_output.exchange(pfn ? pfn : hook_notice::kDefaultOutput);
    ::ReleaseSRWLockExclusive(&hook_notice::g_lock);
    return pfnOld;
}

void zara::DebugOutput(LPCWSTR lpszText)
{
    // Loaded once into a local, so a concurrent SetDebugOutput cannot change it between the test
    // and the call.
    const DebugOutputProc pfn = hook_notice::g_output.load();
    if (pfn != nullptr && lpszText != nullptr)
        pfn(lpszText);
}

void zara::NoteUnregisteredHook(LPCWSTR lpszHook)
{
    // Nothing to say to (a release build): nothing to remember either.
    if (hook_notice::g_output.load() == nullptr || lpszHook == nullptr)
        return;
    ::AcquireSRWLockExclusive(&hook_notice::g_lock);
    const bool bFirst = hook_notice::Noted().insert(lpszHook).second;
    ::ReleaseSRWLockExclusive(&hook_notice::g_lock);
    if (bFirst)
        DebugOutput((std::wstring(L"Zara UI: ") + lpszHook + L" was used, but no layer registered it.\n").c_str());
}
