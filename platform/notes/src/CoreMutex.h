// The lock of one database: taken by every call on it, so it must cost little
// when nobody else holds it. Recursive; usable with std::lock_guard.
#ifndef LCPPN_COREMUTEX_H
#define LCPPN_COREMUTEX_H

#include <windows.h>

namespace lnimpl {

class CoreMutex {
public:
    CoreMutex();
    ~CoreMutex();
    void lock() { EnterCriticalSection(&section_); }
    void unlock() { LeaveCriticalSection(&section_); }
    bool try_lock() { return TryEnterCriticalSection(&section_) != 0; }

private:
    CoreMutex(const CoreMutex&);
    CoreMutex& operator=(const CoreMutex&);
    CRITICAL_SECTION section_;
};

}  // namespace lnimpl

#endif
