// Counted pointer to a RefCounted object.
#ifndef LCPPN_REF_H
#define LCPPN_REF_H

#include "RefCounted.h"

namespace lnimpl {

template <class T>
class Ref {
public:
    Ref() : p_(nullptr) {}
    Ref(T* p) : p_(p) { if (p_) p_->AddRef(); }
    Ref(const Ref& o) : p_(o.p_) { if (p_) p_->AddRef(); }
    Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~Ref() { if (p_) p_->Release(); }
    Ref& operator=(const Ref& o) { Ref(o).Swap(*this); return *this; }
    Ref& operator=(Ref&& o) noexcept { Ref(static_cast<Ref&&>(o)).Swap(*this); return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void Swap(Ref& o) { T* t = p_; p_ = o.p_; o.p_ = t; }
    // Takes over a reference the caller already holds.
    static Ref Adopt(T* p) { Ref r; r.p_ = p; return r; }
    // The first reference to an object just made (not yet seen by anyone).
    static Ref Fresh(T* p) { p->FirstRef(); return Adopt(p); }
    // Hands the reference to a raw holder (a public handle).
    T* Detach() { T* t = p_; p_ = nullptr; return t; }

private:
    T* p_;
};

}  // namespace lnimpl

#endif
