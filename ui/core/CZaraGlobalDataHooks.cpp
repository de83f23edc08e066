/*
 * Keeps lists of parameterless callbacks, one list per event kind, and two single query pointers.
 * Registration adds to a list or overwrites a query; the run functions later call a list's hooks
 * in the order they were added. All this state sits in function-local statics, so static
 * initialisers of other files can register in any order. Running an empty list is noted for
 * debugging and is otherwise harmless.
 */
#include "afxwin.h"

#include "CZaraGlobalDataHooks.h"

#include "ZaraDebugOutput.h"

#include <vector>

namespace global_data_hooks {

// The values index both the hook lists and the names in Run, so a new kind goes before kKindCount
// and needs its name at the same position.
enum HookKind { kSysColors, kFonts, kCleanUp, kPowerResume, kKindCount };

// Never destroyed: hooks may run from the global data's destructor at exit.
std::vector<zara::GlobalDataHook>& Hooks(HookKind kind)
{
    static auto* s_lists = new std::vector<zara::GlobalDataHook>[kKindCount];
    return s_lists[kind];
}

// Ignores null, and a function already in the list, so registering twice still gives one call per
// run.
void Add(HookKind kind, zara::GlobalDataHook pfn)
{
    if (!pfn)
        return;
    auto& list = Hooks(kind);
    for (auto p : list)
        if (p == pfn)
            return;
    list.push_back(pfn);
}

void Run(HookKind kind)
{
    static const LPCWSTR kNames[kKindCount] = {L"zara::AddSysColorsChangedHook", L"zara::AddFontsChangedHook",
                                               L"zara::AddCleanUpHook", L"zara::AddPowerResumeHook"};
    // A copy: a hook may register another one.
    const std::vector<zara::GlobalDataHook> list = Hooks(kind);
    if (list.empty())
        zara::NoteUnregisteredHook(kNames[kind]);
    // A hook added during this loop is first called in the next run, because the loop walks the
    // copy.
    for (auto pfn : list)
        pfn();
}

// Returns a reference so that the setter can assign through it; null means no query is set.
zara::GlobalDataQuery& AccentQuery()
{
    static zara::GlobalDataQuery s_pfn = nullptr;
    return s_pfn;
}

zara::WindowQuery& DockSiteQuery()
{
    static zara::WindowQuery s_pfn = nullptr;
    return s_pfn;
}

}  // namespace global_data_hooks

void zara::SetMiniFrameDockSiteQuery(WindowQuery pfn) { global_data_hooks::DockSiteQuery() = pfn; }

// Without a registered query the answer is null, the same as for a frame with no dock site.
CWnd* zara::QueryMiniFrameDockSite(CWnd* pMiniFrame)
{
    zara::WindowQuery pfn =
        zara::RegisteredHook(global_data_hooks::DockSiteQuery(), L"zara::SetMiniFrameDockSiteQuery");
    return pfn ? pfn(pMiniFrame) : nullptr;
}

void zara::AddSysColorsChangedHook(GlobalDataHook pfn) { global_data_hooks::Add(global_data_hooks::kSysColors, pfn); }
void zara::AddFontsChangedHook(GlobalDataHook pfn) { global_data_hooks::Add(global_data_hooks::kFonts, pfn); }
void zara::AddCleanUpHook(GlobalDataHook pfn) { global_data_hooks::Add(global_data_hooks::kCleanUp, pfn); }
void zara::AddPowerResumeHook(GlobalDataHook pfn) { global_data_hooks::Add(global_data_hooks::kPowerResume, pfn); }
void zara::SetAccentFollowQuery(GlobalDataQuery pfn) { global_data_hooks::AccentQuery() = pfn; }

void zara::RunSysColorsChangedHooks() { global_data_hooks::Run(global_data_hooks::kSysColors); }
void zara::RunFontsChangedHooks() { global_data_hooks::Run(global_data_hooks::kFonts); }
void zara::RunGlobalDataCleanUpHooks() { global_data_hooks::Run(global_data_hooks::kCleanUp); }
void zara::RunPowerResumeHooks() { global_data_hooks::Run(global_data_hooks::kPowerResume); }

BOOL zara::QueryAccentFollow()
{
    zara::GlobalDataQuery pfn = zara::RegisteredHook(global_data_hooks::AccentQuery(), L"zara::SetAccentFollowQuery");
    return pfn ? pfn() : FALSE;
}

// Looks at the lists and pointers directly rather than through Run or RegisteredHook, so checking
// what is registered does not itself note a missing hook.
zara::GlobalDataHookRegistrations zara::GetGlobalDataHookRegistrations()
{
    using namespace global_data_hooks;
    GlobalDataHookRegistrations r;
    r.bSysColorsChanged = !Hooks(kSysColors).empty();
    r.bFontsChanged = !Hooks(kFonts).empty();
    r.bCleanUp = !Hooks(kCleanUp).empty();
    r.bPowerResume = !Hooks(kPowerResume).empty();
    r.bAccentFollow = AccentQuery() != nullptr;
    r.bMiniFrameDockSite = DockSiteQuery() != nullptr;
    return r;
}
