/*
 * Wraps a Windows critical section that lives as long as the object; each successful Lock needs an
 * Unlock on the same thread.
 */
#include "CCriticalSection.h"

IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)

CCriticalSection::CCriticalSection() : CSyncObject(nullptr) { ::InitializeCriticalSection(&m_sect); }
CCriticalSection::~CCriticalSection() { ::DeleteCriticalSection(&m_sect); }

BOOL CCriticalSection::Lock()
{
    ::EnterCriticalSection(&m_sect);
    return TRUE;
}

BOOL CCriticalSection::Lock(DWORD dwTimeout)
{
    if (dwTimeout == INFINITE)
        return Lock();
    DWORD dwStart = ::GetTickCount();
    for (;;) {
        if (::TryEnterCriticalSection(&m_sect))
            return TRUE;
        // Unsigned subtraction survives the tick counter's wrap: 0x10 - 0xFFFFFFF0 is 32 ms. A
        // timeout of 0 tries once.
        if (::GetTickCount() - dwStart >= dwTimeout)
            return FALSE;
        ::Sleep(1);
    }
}

BOOL CCriticalSection::Unlock()
{
    ::LeaveCriticalSection(&m_sect);
    return TRUE;
}
