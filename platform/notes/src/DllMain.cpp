// Entry point of lcppn.dll. It does nothing while the process ends: the loader
// lock is held then and other threads were stopped wherever they were, perhaps
// holding a lock or half way through a write. Queued writes reach the file at
// LNDatabase::Close, LNNotesSession::Term, TermThread and when an initialised
// session object goes away; a process that ends without any of these loses
// what is still queued, as a kill would, and never tears the file.
#include <windows.h>

#include "BlockCache.h"
#include "DatabaseCore.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // FreeLibrary with databases still attached: the process goes on, so their
    // queued records are written out, waiting for no lock.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        lnimpl::DatabaseCore::FlushAllUnloading();
        lnimpl::BlockCache::ReleaseUnloading();
    }
    // A thread ends while the process goes on: the memory it kept for notes.
    if (reason == DLL_THREAD_DETACH) lnimpl::BlockCache::ReleaseThreadBlocks();
    return TRUE;
}
