#pragma once
// A critical section: recursive within one thread. Lock with a timeout other
// than INFINITE tries for that long.

#include "CSyncObject.h"

class CCriticalSection : public CSyncObject {
    DECLARE_DYNAMIC(CCriticalSection)
public:
    CCriticalSection();
    ~CCriticalSection() override;

    operator CRITICAL_SECTION*() { return &m_sect; }
    BOOL Unlock() override;
    BOOL Lock();
    BOOL Lock(DWORD dwTimeout) override;

    CRITICAL_SECTION m_sect;
};
