/*
 * Checks the life of a PrestartedThread: started first, it waits until Run hands it a function,
 * and takes one such piece of work. DoWork reports back through a Work object, which has to
 * outlive the thread using it.
 */
#include <atomic>

#include <gtest/gtest.h>

#include "PrestartedThread.h"

namespace {

struct Work {
    std::atomic<DWORD> threadId{0};
    // Manual reset: once set, the event stays set for a later wait.
    HANDLE hDone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ~Work() { ::CloseHandle(hDone); }
};

UINT AFX_CDECL DoWork(LPVOID pParam)
{
    Work* work = static_cast<Work*>(pParam);
    // Stored before the event is set, so a waiter on hDone reads the final id.
    work->threadId = ::GetCurrentThreadId();
    ::SetEvent(work->hDone);
    return 0;
}

}  // namespace

// The work runs once, on a thread of its own, only when handed over; a
// thread never given work, or cancelled, takes none and goes with its object.
TEST(PrestartedThreadTest, RunsTheWorkItIsGivenOnceOnItsOwnThread)
{
    Work work;
    {
        PrestartedThread thread;
        EXPECT_FALSE(thread.IsWaiting());
        // Without Start there is no thread to take the work, so Run refuses.
        EXPECT_FALSE(thread.Run(&DoWork, &work));
        ASSERT_TRUE(thread.Start());
        EXPECT_TRUE(thread.IsWaiting());
        EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(work.hDone, 50));
        EXPECT_TRUE(thread.Run(&DoWork, &work));
        EXPECT_FALSE(thread.IsWaiting());
        EXPECT_FALSE(thread.Run(&DoWork, &work));
    }
    // The thread object is already destroyed here; work handed over still finishes.
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(work.hDone, 10000));
    EXPECT_NE(0u, work.threadId.load());
    EXPECT_NE(::GetCurrentThreadId(), work.threadId.load());

    Work unused;
    {
        PrestartedThread cancelled;
        ASSERT_TRUE(cancelled.Start());
        cancelled.Cancel();
        EXPECT_FALSE(cancelled.IsWaiting());
        EXPECT_FALSE(cancelled.Run(&DoWork, &unused));
        PrestartedThread dropped;
        ASSERT_TRUE(dropped.Start());
    }
    EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(unused.hDone, 100));
}
