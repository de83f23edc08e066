// Base of the library's shared objects: public handles hold counted references.
#ifndef LCPPN_REFCOUNTED_H
#define LCPPN_REFCOUNTED_H

#include <atomic>

namespace lnimpl {

class RefCounted {
public:
    RefCounted() : refs_(0) {}
    virtual ~RefCounted() {}
    void AddRef() { refs_.fetch_add(1, std::memory_order_relaxed); }
    // The first reference to an object just made, which no other thread can
    // see yet: no locked instruction (a copy makes several objects a document).
    void FirstRef() { refs_.store(1, std::memory_order_relaxed); }
    // Fails for an object whose last reference is already gone (being destroyed).
    bool TryAddRef() {
        int n = refs_.load(std::memory_order_relaxed);
        while (n > 0)
            if (refs_.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel)) return true;
        return false;
    }
    void Release() {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

private:
    RefCounted(const RefCounted&);
    RefCounted& operator=(const RefCounted&);
    std::atomic<int> refs_;
};

inline void AddRef(RefCounted* p) { if (p) p->AddRef(); }
inline void Release(RefCounted* p) { if (p) p->Release(); }

}  // namespace lnimpl

#endif
