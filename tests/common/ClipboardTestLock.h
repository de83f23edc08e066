#pragma once
// The clipboard is one for every program on the Wine server, and the test
// programs run side by side: a test that uses it holds this lock, a mutex
// shared by all of them, so no other test opens the clipboard meanwhile.

#include <windows.h>

class ClipboardTestLock {
public:
    ClipboardTestLock() : m_hMutex(::CreateMutexW(nullptr, FALSE, L"ArdmoorTestsClipboard"))
    {
        if (m_hMutex == nullptr)
            return;
        // The holder may be emptying a clipboard this program still owns,
        // which sends our clipboard window a message: answer sent messages
        // while waiting, or both programs wait for each other.
        const DWORD dwStart = ::GetTickCount();
        for (;;) {
            const DWORD dwSpent = ::GetTickCount() - dwStart;
            if (dwSpent >= kWaitMs)
                return;
            const DWORD dwResult = ::MsgWaitForMultipleObjects(1, &m_hMutex, FALSE, kWaitMs - dwSpent, QS_SENDMESSAGE);
            if (dwResult != WAIT_OBJECT_0 + 1)
                return;  // taken, abandoned to us, or timed out
            MSG msg;
            ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }
    ~ClipboardTestLock()
    {
        if (m_hMutex != nullptr) {
            ::ReleaseMutex(m_hMutex);
            ::CloseHandle(m_hMutex);
        }
    }
    ClipboardTestLock(const ClipboardTestLock&) = delete;
    ClipboardTestLock& operator=(const ClipboardTestLock&) = delete;

private:
    static constexpr DWORD kWaitMs = 60000;
    HANDLE m_hMutex;
};
