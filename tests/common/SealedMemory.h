#pragma once
// Objects whose memory, once deleted, cannot be touched unseen: each lives
// on pages of its own, closed at the delete; a read or write of them is
// noted (then let through, to carry on) instead of going unseen in a heap
// block that still holds the old values. Tests of handlers whose callee
// deletes their object use it to show a read of the freed object.
//
//   SealedScope sealed;                  // watches while it lives
//   auto* pBar = new Sealed<CMyBar>;     // ... the callee deletes it ...
//   EXPECT_FALSE(sealed.TouchedAfterDelete());

#include <windows.h>

#include <cstddef>
#include <new>
#include <vector>

namespace test_sealed {

struct Block {
    BYTE* p;
    std::size_t nSize;
};

inline std::vector<Block>& SealedBlocks()
{
    static std::vector<Block> blocks;
    return blocks;
}

inline bool& TouchedFlag()
{
    static bool bTouched = false;
    return bTouched;
}

inline LONG CALLBACK OnFault(EXCEPTION_POINTERS* pInfo)
{
    const EXCEPTION_RECORD& rec = *pInfo->ExceptionRecord;
    if (rec.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || rec.NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    const BYTE* pAddress = reinterpret_cast<const BYTE*>(rec.ExceptionInformation[1]);
    for (const Block& block : SealedBlocks()) {
        if (pAddress >= block.p && pAddress < block.p + block.nSize) {
            TouchedFlag() = true;
            DWORD dwOld = 0;
            ::VirtualProtect(block.p, block.nSize, PAGE_READWRITE, &dwOld);
            return EXCEPTION_CONTINUE_EXECUTION;
        }
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace test_sealed

// Watches the sealed objects while it lives; gives their pages back at the end.
class SealedScope {
public:
    SealedScope() : m_hHandler(::AddVectoredExceptionHandler(1, &test_sealed::OnFault)) {}
    ~SealedScope()
    {
        TouchedAfterDelete();
        if (m_hHandler != nullptr)
            ::RemoveVectoredExceptionHandler(m_hHandler);
    }
    SealedScope(const SealedScope&) = delete;
    SealedScope& operator=(const SealedScope&) = delete;

    // Whether a deleted object's memory was touched since the last call;
    // the pages of the deleted objects go back to the system.
    bool TouchedAfterDelete()
    {
        const bool bTouched = test_sealed::TouchedFlag();
        test_sealed::TouchedFlag() = false;
        for (const test_sealed::Block& block : test_sealed::SealedBlocks())
            ::VirtualFree(block.p, 0, MEM_RELEASE);
        test_sealed::SealedBlocks().clear();
        return bTouched;
    }

private:
    PVOID m_hHandler;
};

// Base, allocated on pages of its own that close when it is deleted.
template <class Base>
class Sealed : public Base {
public:
    using Base::Base;
    static void* operator new(std::size_t nSize)
    {
        void* p = ::VirtualAlloc(nullptr, nSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (p == nullptr)
            throw std::bad_alloc();
        return p;
    }
    static void operator delete(void* p, std::size_t nSize)
    {
        DWORD dwOld = 0;
        ::VirtualProtect(p, nSize, PAGE_NOACCESS, &dwOld);
        test_sealed::SealedBlocks().push_back({static_cast<BYTE*>(p), nSize});
    }
};
