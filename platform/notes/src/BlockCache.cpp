/*
 * Hands out equal-sized blocks from two levels: a short list per thread, kept in a TLS slot and
 * needing no lock, then a shared array under a spin lock. Take goes to the heap when both are
 * empty, and Give frees when both are full. A global table lets the thread-end and unload calls
 * reach the caches registered in it.
 */
#include "BlockCache.h"

#include <windows.h>

#include <new>

namespace lnimpl {

namespace {

// Every cache, for the end of a thread: they are made once and never destroyed.
const unsigned kMaxCaches = 8;
std::atomic<BlockCache*> g_caches[kMaxCaches];
std::atomic<unsigned> g_cacheCount(0);

// A free block of a thread's list holds the next one and the list's length.
struct FreeBlock {
    FreeBlock* next;
    size_t length;
};

}  // namespace

BlockCache::BlockCache(size_t blockSize)
    : size_(blockSize < sizeof(FreeBlock) ? sizeof(FreeBlock) : blockSize), count_(0), tls_(TLS_OUT_OF_INDEXES) {
    // Claims a unique index; a ninth cache gets 8, so it has no slot and uses just the shared
    // array.
    const unsigned i = g_cacheCount.fetch_add(1);
    if (i < kMaxCaches) {
        tls_ = TlsAlloc();
        g_caches[i] = this;
    }
}

void BlockCache::Lock() {
    while (busy_.test_and_set(std::memory_order_acquire)) SwitchToThread();
}

void* BlockCache::TakeOwn() {
    if (tls_ == TLS_OUT_OF_INDEXES) return nullptr;
    FreeBlock* head = static_cast<FreeBlock*>(TlsGetValue(tls_));
    if (head) TlsSetValue(tls_, head->next);
    return head;
}

bool BlockCache::GiveOwn(void* block) {
    if (tls_ == TLS_OUT_OF_INDEXES) return false;
    FreeBlock* head = static_cast<FreeBlock*>(TlsGetValue(tls_));
    const size_t length = head ? head->length : 0;
    // The head's length covers the whole list: after four blocks it reads 4, and the fifth goes to
    // the shared array.
    if (length >= kThreadLimit) return false;
    FreeBlock* b = static_cast<FreeBlock*>(block);
    b->next = head;
    b->length = length + 1;
    TlsSetValue(tls_, b);
    return true;
}

void BlockCache::ReleaseOwn() {
    if (tls_ == TLS_OUT_OF_INDEXES) return;
    FreeBlock* b = static_cast<FreeBlock*>(TlsGetValue(tls_));
    TlsSetValue(tls_, nullptr);
    while (b) {
        // The link lies inside the block, so it is read before the block is freed.
        FreeBlock* next = b->next;
        ::operator delete(b);
        b = next;
    }
}

void BlockCache::ReleaseThreadBlocks() {
    unsigned n = g_cacheCount.load();
    if (n > kMaxCaches) n = kMaxCaches;
    for (unsigned i = 0; i < n; ++i)
        if (BlockCache* c = g_caches[i].load()) c->ReleaseOwn();
}

void BlockCache::ReleaseUnloading() {
    // Must precede TlsFree, which would lose the list head.
    ReleaseThreadBlocks();
    unsigned n = g_cacheCount.load();
    if (n > kMaxCaches) n = kMaxCaches;
    for (unsigned i = 0; i < n; ++i) {
        BlockCache* c = g_caches[i].load();
        if (c && c->tls_ != TLS_OUT_OF_INDEXES) {
            TlsFree(c->tls_);
            c->tls_ = TLS_OUT_OF_INDEXES;
        }
    }
}

void* BlockCache::Take() {
    if (void* own = TakeOwn()) return own;
    Lock();
    void* block = count_ ? kept_[--count_] : nullptr;
    Unlock();
    // Allocates after Unlock, so a throwing new cannot leave the lock held.
    return block ? block : ::operator new(size_);
}

void BlockCache::Give(void* block) {
    if (!block || GiveOwn(block)) return;
    Lock();
    bool kept = count_ < kLimit;
    if (kept) kept_[count_++] = block;
    Unlock();
    if (!kept) ::operator delete(block);
}

}  // namespace lnimpl
