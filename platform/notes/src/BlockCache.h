// Blocks of one size kept for reuse: the notes a walk or a copy opens and
// drops one after the other come and go without the heap.
#ifndef LCPPN_BLOCKCACHE_H
#define LCPPN_BLOCKCACHE_H

#include <stddef.h>

#include <atomic>

namespace lnimpl {

class BlockCache {
public:
    // Blocks of blockSize bytes (at least two pointers); at most kLimit are kept
    // for all threads, and kThreadLimit more by each thread.
    explicit BlockCache(size_t blockSize);
    size_t BlockSize() const { return size_; }
    // A block of BlockSize() bytes: a kept one, or a new one.
    void* Take();
    // Keeps the block (taken from this cache), or frees it when enough are kept.
    void Give(void* block);
    // Frees the blocks the calling thread keeps in every cache: the thread ends.
    static void ReleaseThreadBlocks();
    // The same, and the threads' lists are given up: the library is unloaded.
    static void ReleaseUnloading();

    static const unsigned kLimit = 64;
    static const unsigned kThreadLimit = 4;

private:
    BlockCache(const BlockCache&);
    BlockCache& operator=(const BlockCache&);
    void Lock();
    void Unlock() { busy_.clear(std::memory_order_release); }
    // The calling thread's own blocks, reached without a locked instruction
    // (a copied document takes and gives three blocks).
    void* TakeOwn();
    bool GiveOwn(void* block);
    void ReleaseOwn();

    // Held for a few instructions only, so waiting spins.
    std::atomic_flag busy_ = ATOMIC_FLAG_INIT;
    size_t size_;
    unsigned count_;
    unsigned long tls_;   // the thread's list of blocks; none when no slot was free
    void* kept_[kLimit];
};

}  // namespace lnimpl

#endif
