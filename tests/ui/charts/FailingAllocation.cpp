// This program's operator new (see FailingAllocation.h). Blocks come from
// the C run time's heap, as the library's own operator new takes them, so
// that the program's operator delete frees them the same way.

#include "FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace failing_allocation {

long& Countdown()
{
    // Per thread: a helper thread's allocations neither count nor fail.
    static thread_local long s_nCountdown = -1;
    return s_nCountdown;
}

}  // namespace failing_allocation

void* operator new(std::size_t nSize)
{
    long& nCountdown = failing_allocation::Countdown();
    if (nCountdown >= 0 && nCountdown-- == 0)
        throw std::bad_alloc();
    void* p = std::malloc(nSize != 0 ? nSize : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void* operator new[](std::size_t nSize)
{
    return ::operator new(nSize);
}

void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept
{
    try {
        return ::operator new(nSize);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t nSize, const std::nothrow_t&) noexcept
{
    try {
        return ::operator new(nSize);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
