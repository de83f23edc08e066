#pragma once
// Where the subsystems built on the UI core take part in the global data's
// refreshes without the core depending on them: each registers its hook
// from a static initialiser of the file that defines the affected class, so
// a hook exists exactly when that class is linked into the program.
//
//   toolbars        fonts changed    -> every toolbar's OnFontsChanged
//   menu glyphs     colours changed  -> the glyph sets are rebuilt
//   render back ends  clean-up       -> factories released, GDI+ shut down
//   looks           power resume     -> styles reloaded, default look re-set
//   looks           accent query     -> does the current look follow the
//                                       system accent colour?
//
// A hook used while nobody registered it is noted (ZaraDebugOutput.h).

#include <windows.h>

class CWnd;

namespace zara {

typedef void (*GlobalDataHook)();
typedef BOOL (*GlobalDataQuery)();

void AddSysColorsChangedHook(GlobalDataHook pfn);
void AddFontsChangedHook(GlobalDataHook pfn);
void AddCleanUpHook(GlobalDataHook pfn);
void AddPowerResumeHook(GlobalDataHook pfn);
// Answers whether the current look follows the system accent colour;
// OnSettingChange("ImmersiveColorSet") repaints the main window then.
void SetAccentFollowQuery(GlobalDataQuery pfn);

// The dock-site frame window of a mini frame (GetParentFrameWindow steps
// there from a mini frame); NULL when the docking library is not linked.
typedef CWnd* (*WindowQuery)(CWnd* pWnd);
void SetMiniFrameDockSiteQuery(WindowQuery pfn);
CWnd* QueryMiniFrameDockSite(CWnd* pMiniFrame);

// Which hooks and queries the layers of a program registered, for the
// check that a program linked as the application has all of them.
struct GlobalDataHookRegistrations {
    BOOL bSysColorsChanged = FALSE;
    BOOL bFontsChanged = FALSE;
    BOOL bCleanUp = FALSE;
    BOOL bPowerResume = FALSE;
    BOOL bAccentFollow = FALSE;
    BOOL bMiniFrameDockSite = FALSE;
};
GlobalDataHookRegistrations GetGlobalDataHookRegistrations();

void RunSysColorsChangedHooks();
void RunFontsChangedHooks();
void RunGlobalDataCleanUpHooks();
void RunPowerResumeHooks();
BOOL QueryAccentFollow();

}  // namespace zara
