#include "BlockCache.h"

#include <windows.h>

#include <new>

namespace lnimpl {

void BlockCache::Lock() {
    while (busy_.test_and_set(std::memory_order_acquire)) SwitchToThread();
}

void* BlockCache::Take() {
    Lock();
    void* block = count_ ? kept_[--count_] : nullptr;
    Unlock();
    return block ? block : ::operator new(size_);
}

void BlockCache::Give(void* block) {
    if (!block) return;
    Lock();
    bool kept = count_ < kLimit;
    if (kept) kept_[count_++] = block;
    Unlock();
    if (!kept) ::operator delete(block);
}

}  // namespace lnimpl
