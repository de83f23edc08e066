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
//
// Linked into every test program: it replaces the program's operator delete.

#include <windows.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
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

// pCaller: where the delete was made, for addr2line.
void Release(void* p, const char* pszHow, void* pCaller)
{
    if (p == nullptr)
        return;
    if (::HeapValidate(reinterpret_cast<HANDLE>(_get_heap_handle()), 0, p)) {
        std::free(p);
        return;
    }
    // Not freed: the address is no block, or one freed already.
    if (g_bInTest)
        ADD_FAILURE() << pszHow << " of " << p << " from " << pCaller
                      << ", which is no live heap block: an object not made with new deleted itself, or one was "
                         "deleted twice";
    else
        std::fprintf(stderr, "%s of %p from %p, which is no live heap block\n", pszHow, p, pCaller);
}

// The guard is in force in this program: a bad delete fails the test that
// makes it and leaves the heap alone.
TEST(HeapDeleteGuardTest, FailsADeleteOfWhatIsNoLiveHeapBlock)
{
    char onStack[64] = {};
    const std::unique_ptr<char[]> block(new char[64]());
    const struct {
        const char* pszWhat;
        char* p;
    } cases[] = {
        {"an array on the stack", onStack},
        {"the middle of a heap block", block.get() + 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Hidden from the compiler, which would refuse to build a delete it
        // can see is wrong.
        char* volatile p = c.p;
        EXPECT_NONFATAL_FAILURE(delete[] p, "no live heap block");
    }
    EXPECT_TRUE(::HeapValidate(reinterpret_cast<HANDLE>(_get_heap_handle()), 0, block.get()));
}

}  // namespace heap_delete_guard

void operator delete(void* p) noexcept
{
    heap_delete_guard::Release(p, "delete", __builtin_return_address(0));
}

void operator delete[](void* p) noexcept
{
    heap_delete_guard::Release(p, "delete[]", __builtin_return_address(0));
}

void operator delete(void* p, std::size_t) noexcept
{
    heap_delete_guard::Release(p, "delete", __builtin_return_address(0));
}

void operator delete[](void* p, std::size_t) noexcept
{
    heap_delete_guard::Release(p, "delete[]", __builtin_return_address(0));
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    heap_delete_guard::Release(p, "delete", __builtin_return_address(0));
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    heap_delete_guard::Release(p, "delete[]", __builtin_return_address(0));
}
