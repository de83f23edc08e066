// Entry point of lcppn.dll: a program that ends without closing its databases
// still gets its queued writes into the files.
#include <windows.h>

#include "DatabaseCore.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_DETACH) lnimpl::DatabaseCore::FlushAllAtExit();
    return TRUE;
}
