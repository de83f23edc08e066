#pragma once
#include "AfxDefs.h"
#include "CMemoryException.h"

#include <cstddef>
#include <cstdlib>

// A chain of raw blocks from which the lists and maps cut their nodes, a
// block of nBlockSize nodes at a time; the blocks go back together.
struct alignas(std::max_align_t) CPlex {
    CPlex* pNext;

    void* data() { return this + 1; }

    // New block of nMax elements of cbElement bytes at the head of the chain.
    static CPlex* PASCAL Create(CPlex*& pHead, UINT_PTR nMax, UINT_PTR cbElement)
    {
        if (nMax == 0 || cbElement == 0 ||
            nMax > (static_cast<UINT_PTR>(-1) - sizeof(CPlex)) / cbElement)
            AfxThrowMemoryException();
        CPlex* p = static_cast<CPlex*>(malloc(sizeof(CPlex) + nMax * cbElement));
        if (p == nullptr)
            AfxThrowMemoryException();
        p->pNext = pHead;
        pHead = p;
        return p;
    }

    // Frees this block and all after it.
    void FreeDataChain()
    {
        CPlex* p = this;
        while (p != nullptr) {
            CPlex* pNext = p->pNext;
            free(p);
            p = pNext;
        }
    }
};
