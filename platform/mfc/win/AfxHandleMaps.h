#pragma once
// Handle-to-wrapper maps behind FromHandle of the GDI, menu and image-list
// wrappers.
//
// Permanent entries are objects that own or were attached to a handle; they
// are process-wide, since GDI objects and menus are not bound to a thread.
// Temporary entries are wrappers made on demand for foreign handles; each
// thread has its own set, which lives until the thread's next idle time, an
// explicit DeleteTempMap call or the thread's end, so a pointer from
// FromHandle must not be kept beyond the message being handled.

#include <windows.h>

#include <mutex>
#include <unordered_map>

namespace afxwin_detail {

// Window, menu and GDI handles have 32 significant bits on 64-bit Windows
// too; the upper half is the sign extension of the lower. Not every function
// hands a handle back the same way (under Wine, GetWindow and GetParent
// zero-extend one whose bit 31 is set, where the window procedure, the hooks
// and CreateWindowEx sign-extend it), so these maps key such handles by their
// 32 bits: one window is one entry however its handle was obtained.
struct Handle32 {
    static const void* Canonical(const void* h)
    {
        return reinterpret_cast<const void*>(static_cast<INT_PTR>(static_cast<LONG>(reinterpret_cast<ULONG_PTR>(h))));
    }
};

// Image lists are pointers: every bit counts.
struct PointerHandle {
    static const void* Canonical(const void* h) { return h; }
};

template <class T, class Key = Handle32>
class PermanentHandleMap {
public:
    void Add(const void* h, T* p)
    {
        if (!h)
            return;
        std::lock_guard<std::mutex> lock(m_lock);
        m_map[Key::Canonical(h)] = p;
    }
    // Removes the entry only when it still belongs to p: a handle value may
    // have been reused by another wrapper since.
    void Remove(const void* h, T* p)
    {
        if (!h)
            return;
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_map.find(Key::Canonical(h));
        if (it != m_map.end() && it->second == p)
            m_map.erase(it);
    }
    T* Find(const void* h)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_map.find(Key::Canonical(h));
        return it == m_map.end() ? nullptr : it->second;
    }

private:
    std::mutex m_lock;
    std::unordered_map<const void*, T*> m_map;
};

// Traits: static const void* HandleOf(T*), static T* Make(const void*),
// static void Forget(T*) (drops the handle without freeing it, then deletes).
// A wrapper is made with the handle's key.
template <class T, class Traits, class Key = Handle32>
class TempHandleMap {
public:
    ~TempHandleMap() { Clear(); }

    T* Get(const void* hAny)
    {
        const void* h = Key::Canonical(hAny);
        auto it = m_map.find(h);
        if (it != m_map.end()) {
            // A wrapper whose handle was detached or deleted meanwhile is stale.
            if (Key::Canonical(Traits::HandleOf(it->second)) == h)
                return it->second;
            Traits::Forget(it->second);
            m_map.erase(it);
        }
        T* p = Traits::Make(h);
        m_map.emplace(h, p);
        return p;
    }
    bool Holds(const T* p) const
    {
        for (const auto& e : m_map)
            if (e.second == p)
                return true;
        return false;
    }
    void Clear()
    {
        auto old = std::move(m_map);
        m_map.clear();
        for (auto& e : old)
            Traits::Forget(e.second);
    }
    size_t Size() const { return m_map.size(); }

private:
    std::unordered_map<const void*, T*> m_map;
};

template <class T>
void WINAPI FreeThreadObject(void* p)
{
    delete static_cast<T*>(p);
}

// This thread's instance of T, made on first use and freed when the thread
// ends. Kept in fiber-local storage rather than in a thread_local object: the
// toolchain's thread_local destructors may run after their storage is gone.
// T is best a type of its caller's own, so that two callers never share one.
template <class T>
T& ThreadObject()
{
    static const DWORD slot = ::FlsAlloc(&FreeThreadObject<T>);
    if (slot == FLS_OUT_OF_INDEXES) {
        // No slot left: keep the object for the thread's life (freed never).
        static thread_local T* fallback = nullptr;
        if (!fallback)
            fallback = new T;
        return *fallback;
    }
    T* object = static_cast<T*>(::FlsGetValue(slot));
    if (!object) {
        object = new T;
        ::FlsSetValue(slot, object);
    }
    return *object;
}

// This thread's instance of a temporary map.
template <class Map>
Map& ThreadTempMap()
{
    return ThreadObject<Map>();
}

// Number of temporary wrappers this thread holds (diagnostics and tests).
size_t TempGdiObjectCount();
size_t TempDCCount();
size_t TempMenuCount();
size_t TempImageListCount();

} // namespace afxwin_detail
