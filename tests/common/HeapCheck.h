#pragma once

// Whether every heap of the process passes the system's own check: tests of
// readers and of code that frees much run it after the work.

#include <windows.h>

#include <vector>

namespace test_heap {

inline bool EveryHeapIsSound()
{
    // Room for heaps made between the two calls.
    std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr) + 16);
    const DWORD count = ::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    for (DWORD i = 0; i < count && i < heaps.size(); ++i)
        if (!::HeapValidate(heaps[i], 0, nullptr))
            return false;
    return true;
}

}  // namespace test_heap
