#include "ZaraMenuSound.h"

#include "afxwin.h"
#include "afxmt.h"

#include <mmsystem.h>
#include <process.h>

#include <atomic>

namespace menu_sound {

// -2 before the worker exists, 0 idle, 1 command, 2 popup, -1 stop.
std::atomic<int> s_nMenuSound(-2);
HANDLE s_hMenuSoundThread = nullptr;
std::atomic<BOOL> s_bMenuSounds(TRUE);
std::atomic<zara::MenuSoundPlayer> s_pfnPlay(::PlaySoundW);

// Held while the worker is started; built on first use, destroyed at exit.
CCriticalSection& StartLock()
{
    static CCriticalSection s_csMenuSound;
    return s_csMenuSound;
}

unsigned __stdcall MenuSoundWorker(void*)
{
    while (s_nMenuSound.load() != -1) {
        const int nCode = s_nMenuSound.load();
        if (nCode == 1 || nCode == 2) {
            s_pfnPlay.load()(nCode == 1 ? L"MenuCommand" : L"MenuPopup", nullptr,
                             SND_ALIAS | SND_NODEFAULT | SND_NOWAIT);
            // A request made while the sound played is dropped; a stop is kept.
            int nPlayed = nCode;
            s_nMenuSound.compare_exchange_strong(nPlayed, 0);
            if (nPlayed != nCode && s_nMenuSound.load() != -1)
                s_nMenuSound.store(0);
        }
        ::Sleep(5);
    }
    s_pfnPlay.load()(nullptr, nullptr, SND_PURGE);
    return 0;
}

// Stops the worker when the process ends.
struct ExitStop {
    // The lock is made first, so that it outlives this object.
    ExitStop() { StartLock(); }
    ~ExitStop() { zara::EndMenuSoundThread(); }
} s_exitStop;

}  // namespace menu_sound

namespace zara {

void EnableMenuSounds(BOOL bEnable) { menu_sound::s_bMenuSounds = bEnable; }

MenuSoundPlayer SetMenuSoundPlayer(MenuSoundPlayer pfn)
{
    return menu_sound::s_pfnPlay.exchange(pfn ? pfn : ::PlaySoundW);
}

void StartMenuSound(int nCode)
{
    if (!menu_sound::s_bMenuSounds)
        return;
    if (menu_sound::s_nMenuSound.load() != -2) {
        // A stopped worker stays stopped.
        if (menu_sound::s_nMenuSound.load() != -1)
            menu_sound::s_nMenuSound.store(nCode);
        return;
    }
    if (nCode == -1)
        return;

    CSingleLock lock(&menu_sound::StartLock(), TRUE);
    if (menu_sound::s_nMenuSound.load() != -2) {
        menu_sound::s_nMenuSound.store(nCode);
        return;
    }
    HANDLE hThread = (HANDLE)_beginthreadex(nullptr, 0, menu_sound::MenuSoundWorker, nullptr, CREATE_SUSPENDED, nullptr);
    if (hThread != nullptr && hThread != INVALID_HANDLE_VALUE) {
        ::SetThreadPriority(hThread, THREAD_PRIORITY_BELOW_NORMAL);
        menu_sound::s_nMenuSound.store(nCode);
        menu_sound::s_hMenuSoundThread = hThread;
        ::ResumeThread(hThread);
    } else {
        menu_sound::s_hMenuSoundThread = nullptr;
    }
}

BOOL EndMenuSoundThread(DWORD dwTimeout)
{
    CSingleLock lock(&menu_sound::StartLock(), TRUE);
    HANDLE hThread = menu_sound::s_hMenuSoundThread;
    if (hThread == nullptr)
        return TRUE;
    menu_sound::s_nMenuSound.store(-1);
    const BOOL bEnded = ::WaitForSingleObject(hThread, dwTimeout) == WAIT_OBJECT_0;
    if (bEnded) {
        ::CloseHandle(hThread);
        menu_sound::s_hMenuSoundThread = nullptr;
    }
    return bEnded;
}

}  // namespace zara
