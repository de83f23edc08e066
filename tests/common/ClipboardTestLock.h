#pragma once
// The clipboard is one for every program on the Wine server, and the test
// programs run side by side: a test that uses it holds this lock, a mutex
// shared by all of them, so no other test opens the clipboard meanwhile.

#include <windows.h>

class ClipboardTestLock {
public:
    ClipboardTestLock() : m_hMutex(::CreateMutexW(nullptr, FALSE, L"ArdmoorTestsClipboard"))
    {
        if (m_hMutex != nullptr)
            ::WaitForSingleObject(m_hMutex, 60000);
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
    HANDLE m_hMutex;
};
