#pragma once
// The memory of objects a test's callee deletes, kept until the end of the
// case and filled with a pattern: a pointer read from it is no address and
// faults, a write shows in it. A class under test sends its delete here:
//
//   static void operator delete(void* p, size_t n) { test_kept::Keep(p, n); }
//   (or derive it from test_kept::KeptDelete<TBase>)
//   ...
//   KeptRelease release;                 // one per case
//   EXPECT_TRUE(KeptUntouched());

#include <cstddef>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace test_kept {

const unsigned char kPoison = 0xA5;

inline std::vector<std::pair<void*, std::size_t>>& Kept()
{
    static std::vector<std::pair<void*, std::size_t>> kept;
    return kept;
}

inline void Keep(void* p, std::size_t n)
{
    std::memset(p, kPoison, n);
    Kept().emplace_back(p, n);
}

// Whether nothing was written into the kept memory since it was kept.
inline bool KeptUntouched()
{
    for (const auto& block : Kept())
        for (std::size_t i = 0; i < block.second; i++)
            if (static_cast<const unsigned char*>(block.first)[i] != kPoison)
                return false;
    return true;
}

// Gives the kept memory back at the end of a case.
struct KeptRelease {
    KeptRelease() { Kept().clear(); }
    ~KeptRelease()
    {
        for (const auto& block : Kept())
            ::operator delete(block.first);
        Kept().clear();
    }
    KeptRelease(const KeptRelease&) = delete;
    KeptRelease& operator=(const KeptRelease&) = delete;
};

// A class under test whose deleted objects are kept (see above).
template <class TBase>
class KeptDelete : public TBase {
public:
    using TBase::TBase;
    static void operator delete(void* p, std::size_t n) { Keep(p, n); }
};

}  // namespace test_kept
