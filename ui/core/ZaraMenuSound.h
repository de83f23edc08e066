#pragma once
// The menu sounds ("MenuCommand", "MenuPopup") played on a worker thread
// of their own, so the UI thread never waits for a sound. The worker starts
// with the first request (its start guarded by a critical section), polls
// the request code every 5 ms and ends at process exit. A request written
// while a sound plays is dropped.

#include <windows.h>

namespace zara {

enum MenuSoundCode { MenuSoundStop = -1, MenuSoundCommand = 1, MenuSoundPopup = 2 };

void StartMenuSound(int nCode);

// Asks the worker to stop and waits for it (at exit); TRUE when it ended
// or never ran. No sound plays afterwards.
BOOL EndMenuSoundThread(DWORD dwTimeout = 2000);

// Whether requests play at all (TRUE).
void EnableMenuSounds(BOOL bEnable);

// The worker's PlaySound; tests replace it.
typedef BOOL(WINAPI* MenuSoundPlayer)(LPCWSTR pszSound, HMODULE hmod, DWORD fdwSound);
MenuSoundPlayer SetMenuSoundPlayer(MenuSoundPlayer pfn);

}  // namespace zara
