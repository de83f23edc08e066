/*
 * Declares a synchronisation object whose Unlock succeeds only in the thread that owns the mutex.
 */
#pragma once
#include "CSyncObject.h"

// A (possibly named) mutex.
class CMutex : public CSyncObject {
    DECLARE_DYNAMIC(CMutex)
public:
    explicit CMutex(BOOL bInitiallyOwn = FALSE, LPCTSTR lpszName = nullptr,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);
    BOOL Unlock() override;
};
