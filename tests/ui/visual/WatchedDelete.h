#pragma once
// Objects a test's handler deletes while the object's own code is still on
// the stack. Each one lives in pages of its own; deleting it takes every
// access away from those pages instead of freeing them, so that code which
// reads or writes the deleted object faults at once instead of reading
// stale values that happen to look right.

#include "SealedMemory.h"

#include <cstddef>

namespace watched_delete {

inline void* Allocate(std::size_t nSize) { return test_sealed::Allocate(nSize); }

inline void Retire(void* p, std::size_t nSize) { test_sealed::Seal(p, nSize); }

// How many watched objects were deleted since the last release.
inline std::size_t RetiredCount() { return test_sealed::SealedCount(); }

// Gives the pages of the deleted objects back.
inline void ReleaseRetired() { test_sealed::ReleaseSealed(); }

}  // namespace watched_delete

// A class whose deleted objects fault on any use (see above).
template <class TBase>
class CWatchedDelete : public TBase {
public:
    using TBase::TBase;
    static void* operator new(std::size_t nSize) { return watched_delete::Allocate(nSize); }
    static void operator delete(void* p, std::size_t nSize) { watched_delete::Retire(p, nSize); }
};
