// Blocks of one size kept for reuse: the notes a walk or a copy opens and
// drops one after the other come and go without the heap.
#ifndef LCPPN_BLOCKCACHE_H
#define LCPPN_BLOCKCACHE_H

#include <stddef.h>

#include <atomic>

namespace lnimpl {

class BlockCache {
public:
    // Blocks of blockSize bytes; at most kLimit are kept.
    explicit BlockCache(size_t blockSize) : size_(blockSize), count_(0) {}
    size_t BlockSize() const { return size_; }
    // A block of BlockSize() bytes: a kept one, or a new one.
    void* Take();
    // Keeps the block (taken from this cache), or frees it when enough are kept.
    void Give(void* block);

    static const unsigned kLimit = 64;

private:
    BlockCache(const BlockCache&);
    BlockCache& operator=(const BlockCache&);
    void Lock();
    void Unlock() { busy_.clear(std::memory_order_release); }

    // Held for a few instructions only, so waiting spins.
    std::atomic_flag busy_ = ATOMIC_FLAG_INIT;
    size_t size_;
    unsigned count_;
    void* kept_[kLimit];
};

}  // namespace lnimpl

#endif
