#pragma once

// The blocks alive in the C run time's heap, counted by walking it: what a
// piece of work leaves behind shows as a difference of two counts.

#include <malloc.h>

namespace test_heap {

inline long LiveBlocks()
{
    _HEAPINFO entry = {};
    entry._pentry = nullptr;
    long nUsed = 0;
    while (_heapwalk(&entry) == _HEAPOK) {
        if (entry._useflag == _USEDENTRY)
            nUsed++;
    }
    return nUsed;
}

}  // namespace test_heap
