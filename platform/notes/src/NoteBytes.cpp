#include "NoteBytes.h"

#include <string.h>

#include <new>

#include "BlockCache.h"

namespace lnimpl {

namespace {

// Most notes fit the small blocks; larger ones use the heap as they are.
const size_t kSmallBlock = 1024;
const size_t kLargeBlock = 8192;

// Never destroyed: nothing of the library runs while the process ends.
BlockCache& Cache(unsigned char sizeClass) {
    static BlockCache* small = new BlockCache(kSmallBlock);
    static BlockCache* large = new BlockCache(kLargeBlock);
    return sizeClass == 1 ? *small : *large;
}

}  // namespace

NoteBytes* NoteBytes::Create(size_t size) {
    size_t total = sizeof(NoteBytes) + size;
    unsigned char sizeClass = total <= kSmallBlock ? 1 : total <= kLargeBlock ? 2 : 0;
    void* block = sizeClass ? Cache(sizeClass).Take() : ::operator new(total);
    return new (block) NoteBytes(size, sizeClass);
}

NoteBytes* NoteBytes::Copy(const char* data, size_t size) {
    NoteBytes* b = Create(size);
    if (size) memcpy(b->Data(), data, size);
    return b;
}

void NoteBytes::Release() {
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    unsigned char sizeClass = sizeClass_;
    this->~NoteBytes();
    if (sizeClass) Cache(sizeClass).Give(this);
    else ::operator delete(this);
}

}  // namespace lnimpl
