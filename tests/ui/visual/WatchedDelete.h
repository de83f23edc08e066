#pragma once
// Objects a test's handler deletes while the object's own code is still on
// the stack. Each one lives in pages of its own; deleting it takes every
// access away from those pages instead of freeing them, so that code which
// reads or writes the deleted object faults at once instead of reading
// stale values that happen to look right.

#include <windows.h>

#include <cstddef>
#include <new>
#include <vector>

namespace watched_delete {

inline std::vector<void*>& Retired()
{
    static std::vector<void*> blocks;
    return blocks;
}

inline void* Allocate(std::size_t nSize)
{
    void* p = ::VirtualAlloc(NULL, nSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (p == NULL)
        throw std::bad_alloc();
    return p;
}

inline void Retire(void* p, std::size_t nSize)
{
    DWORD dwOld = 0;
    ::VirtualProtect(p, nSize, PAGE_NOACCESS, &dwOld);
    Retired().push_back(p);
}

// How many watched objects were deleted since the last release.
inline std::size_t RetiredCount() { return Retired().size(); }

// Gives the pages of the deleted objects back.
inline void ReleaseRetired()
{
    for (void* p : Retired())
        ::VirtualFree(p, 0, MEM_RELEASE);
    Retired().clear();
}

}  // namespace watched_delete

// A class whose deleted objects fault on any use (see above).
template <class TBase>
class CWatchedDelete : public TBase {
public:
    using TBase::TBase;
    static void* operator new(std::size_t nSize) { return watched_delete::Allocate(nSize); }
    static void operator delete(void* p, std::size_t nSize) { watched_delete::Retire(p, nSize); }
};
