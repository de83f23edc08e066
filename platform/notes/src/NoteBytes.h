// The stored form of a note: bytes that never change once written, shared by
// the notes holding them (a copied document shares its source's bytes; a note
// whose items change gets new ones).
#ifndef LCPPN_NOTEBYTES_H
#define LCPPN_NOTEBYTES_H

#include <stddef.h>
#include <stdint.h>

#include <atomic>

namespace lnimpl {

class NoteBytes {
public:
    // size bytes to be filled through Data() before the bytes are shared.
    static NoteBytes* Create(size_t size);
    static NoteBytes* Copy(const char* data, size_t size);

    const char* Data() const { return reinterpret_cast<const char*>(this + 1); }
    char* Data() { return reinterpret_cast<char*>(this + 1); }
    size_t Size() const { return size_; }

    void AddRef() { refs_.fetch_add(1, std::memory_order_relaxed); }
    void FirstRef() { refs_.store(1, std::memory_order_relaxed); }   // see RefCounted
    void Release();

private:
    explicit NoteBytes(size_t size, unsigned char sizeClass) : refs_(0), sizeClass_(sizeClass), size_(size) {}
    NoteBytes(const NoteBytes&);
    NoteBytes& operator=(const NoteBytes&);

    std::atomic<int> refs_;
    unsigned char sizeClass_;   // which block cache the memory came from; 0: none
    size_t size_;
    // The bytes follow, in the same block.
};

}  // namespace lnimpl

#endif
