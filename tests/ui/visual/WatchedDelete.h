#pragma once
// Objects a test's handler deletes while the object's own code is still on
// the stack. Their memory is filled with a mark and kept until the test asks,
// so that code reading the freed object finds the mark (a pointer read from
// it faults) and code writing to it leaves a trace the test can see.

#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

namespace watched_delete {

constexpr unsigned char kMark = 0xDD;

struct Block {
    unsigned char* pBytes;
    std::size_t nSize;
};

inline std::vector<Block>& Kept()
{
    static std::vector<Block> blocks;
    return blocks;
}

inline void Keep(void* p, std::size_t nSize)
{
    std::memset(p, kMark, nSize);
    Kept().push_back({static_cast<unsigned char*>(p), nSize});
}

inline std::size_t KeptCount() { return Kept().size(); }

// True when nothing wrote to a kept object after its deletion; frees them all.
inline bool NoneWrittenAfterDelete()
{
    bool bClean = true;
    for (const Block& block : Kept()) {
        for (std::size_t i = 0; i < block.nSize; ++i)
            bClean = bClean && block.pBytes[i] == kMark;
        ::operator delete(block.pBytes);
    }
    Kept().clear();
    return bClean;
}

}  // namespace watched_delete

// A class whose deleted objects are kept marked (see above).
template <class TBase>
class CWatchedDelete : public TBase {
public:
    using TBase::TBase;
    static void operator delete(void* p, std::size_t nSize) { watched_delete::Keep(p, nSize); }
};
