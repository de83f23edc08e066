// Fails the running test when the program deletes something that is no
// block of the C runtime's heap.
//
// Frames and views delete themselves when their window ends. One kept on
// the stack or inside a fixture is then destroyed twice: the self-delete
// runs its destructor and hands the heap an address it never gave out, and
// the second destructor frees its members again. By then a freed member's
// block may belong to another object, whose memory is corrupted; the damage
// shows far away, at best as a crash when the program ends. The heap refuses
// the bad address quietly, so the fault is caught here, at the delete.

#include <windows.h>

#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace heap_delete_guard {

// Set between a test's start and end: the fixture's destruction included.
std::atomic<bool> g_bInTest{false};

class HeapDeleteGuard : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { g_bInTest = true; }
    void OnTestEnd(const ::testing::TestInfo&) override { g_bInTest = false; }
};

const bool g_bListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new HeapDeleteGuard);
    return true;
}();

void Release(void* p, const char* pszHow)
{
    if (p == nullptr)
        return;
    if (::HeapValidate(reinterpret_cast<HANDLE>(_get_heap_handle()), 0, p)) {
        std::free(p);
        return;
    }
    // Not freed: the address is no block, or one freed already.
    if (g_bInTest)
        ADD_FAILURE() << pszHow << " of " << p
                      << ", which is no live heap block: an object not made with new deleted itself, or one was "
                         "deleted twice";
    else
        std::fprintf(stderr, "%s of %p, which is no live heap block\n", pszHow, p);
}

}  // namespace heap_delete_guard

void operator delete(void* p) noexcept { heap_delete_guard::Release(p, "delete"); }
void operator delete[](void* p) noexcept { heap_delete_guard::Release(p, "delete[]"); }
void operator delete(void* p, std::size_t) noexcept { heap_delete_guard::Release(p, "delete"); }
void operator delete[](void* p, std::size_t) noexcept { heap_delete_guard::Release(p, "delete[]"); }
void operator delete(void* p, const std::nothrow_t&) noexcept { heap_delete_guard::Release(p, "delete"); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { heap_delete_guard::Release(p, "delete[]"); }
