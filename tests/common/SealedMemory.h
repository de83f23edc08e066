#pragma once
// Objects whose memory, once deleted, cannot be touched unseen: each lives
// on pages of its own, closed at the delete. A read or write of a deleted
// object then faults at once; while a SealedScope watches, the touch is
// noted instead (then let through, to carry on), so that a test can say so
// rather than stop. Either way it does not go unseen in a heap block that
// still holds the old values. Tests of handlers whose callee deletes their
// object use it to show a use of the freed object.
//
//   auto* pBar = new Sealed<CMyBar>;     // or, in a class of its own:
//   static void* operator new(size_t n) { return test_sealed::Allocate(n); }
//   static void operator delete(void* p) { test_sealed::Seal(p); }
//
// Fault at once:
//   ... the callee deletes it ...
//   EXPECT_EQ(1u, test_sealed::SealedCount());
//   test_sealed::ReleaseSealed();        // the pages go back
// Note and continue:
//   SealedScope sealed;                  // watches while it lives
//   ... the callee deletes it ...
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

// Pages of their own for an object of nSize bytes.
inline void* Allocate(std::size_t nSize)
{
    void* p = ::VirtualAlloc(nullptr, nSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

// Closes the pages of a deleted object (of nSize bytes; 0: the whole
// allocation made for it).
inline void Seal(void* p, std::size_t nSize = 0)
{
    if (p == nullptr)
        return;
    if (nSize == 0) {
        MEMORY_BASIC_INFORMATION info = {};
        ::VirtualQuery(p, &info, sizeof(info));
        nSize = info.RegionSize;
    }
    DWORD dwOld = 0;
    ::VirtualProtect(p, nSize, PAGE_NOACCESS, &dwOld);
    SealedBlocks().push_back({static_cast<BYTE*>(p), nSize});
}

// How many deleted objects are sealed and not yet given back.
inline std::size_t SealedCount() { return SealedBlocks().size(); }

// Gives the pages of the deleted objects back to the system.
inline void ReleaseSealed()
{
    for (const Block& block : SealedBlocks())
        ::VirtualFree(block.p, 0, MEM_RELEASE);
    SealedBlocks().clear();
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
        test_sealed::ReleaseSealed();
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
    static void* operator new(std::size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p, std::size_t nSize) { test_sealed::Seal(p, nSize); }
};
