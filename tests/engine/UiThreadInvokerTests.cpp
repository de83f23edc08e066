#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MessagePump.h"
#include "UiThreadInvoker.h"

namespace {

const UINT kPostedToOwner = WM_APP + 0x31;

// A thread running work while the test thread (the owner) dispatches its
// messages; the owner's posted kPostedToOwner messages are counted.
class Worker {
public:
    explicit Worker(std::function<void()> work) : work_(std::move(work))
    {
        thread_ = ::CreateThread(nullptr, 0, &Worker::Main, this, 0, nullptr);
    }
    ~Worker()
    {
        if (thread_)
            ::CloseHandle(thread_);
    }
    // Dispatches the owner's messages until the work is done; false after a minute.
    bool DispatchUntilDone(std::atomic<int>* postedSeen = nullptr)
    {
        const ULONGLONG end = ::GetTickCount64() + 60000;
        for (;;) {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == kPostedToOwner && !msg.hwnd && postedSeen)
                    ++*postedSeen;
                ::DispatchMessageW(&msg);
            }
            if (::WaitForSingleObject(thread_, 0) == WAIT_OBJECT_0)
                return true;
            if (::GetTickCount64() >= end)
                return false;
            ::MsgWaitForMultipleObjects(1, &thread_, FALSE, 20, QS_ALLINPUT);
        }
    }

    HANDLE Handle() const { return thread_; }

private:
    static DWORD WINAPI Main(LPVOID self)
    {
        static_cast<Worker*>(self)->work_();
        return 0;
    }
    std::function<void()> work_;
    HANDLE thread_ = nullptr;
};

TEST(UiThreadInvokerTest, CallsFromAWorkerRunOnTheOwnerInOrderAndHandBackTheirErrors)
{
    UiThreadInvoker invoker;
    const DWORD owner = ::GetCurrentThreadId();
    std::vector<int> ran;
    int offThread = 0;
    std::vector<int> thrown, caught;
    Worker worker([&] {
        for (int i = 0; i < 600; ++i) {
            // Pauses let the owner go back to its loop: the next call is then
            // sent as a message; calls in quick succession are handed over.
            if (i % 40 == 0)
                ::Sleep(5);
            try {
                invoker.Run([&, i] {
                    if (::GetCurrentThreadId() != owner)
                        ++offThread;
                    ran.push_back(i);
                    if (i % 7 == 0) {
                        thrown.push_back(i);
                        throw std::runtime_error(std::to_string(i));
                    }
                });
            } catch (const std::runtime_error& e) {
                caught.push_back(std::stoi(e.what()));
            }
        }
    });
    ASSERT_TRUE(worker.DispatchUntilDone());
    ASSERT_EQ(ran.size(), 600u);
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(ran[size_t(i)], i);
    EXPECT_EQ(offThread, 0);
    EXPECT_EQ(caught, thrown);
    EXPECT_EQ(invoker.HandedOverCalls() + invoker.SentCalls(), 600);
    EXPECT_GE(invoker.SentCalls(), 1);
    EXPECT_GE(invoker.HandedOverCalls(), 1);
}

TEST(UiThreadInvokerTest, TheOwnerGoesBackToItsLoopWhileCallsKeepComing)
{
    UiThreadInvoker invoker;
    const DWORD owner = ::GetCurrentThreadId();
    std::atomic<int> postedSeen{0};
    long calls = 0;
    bool gaveUp = false;
    Worker worker([&] {
        invoker.Run([] {});
        ::PostThreadMessageW(owner, kPostedToOwner, 0, 0);
        // Back to back, as a merge of many small folders: the owner must still
        // see its posted message (the worker gives up after ten seconds). A
        // first run of calls goes out whatever the owner saw already, so a
        // quick owner does not end the stream before it starts.
        const ULONGLONG end = ::GetTickCount64() + 10000;
        while ((calls < 50 || postedSeen.load() == 0) && ::GetTickCount64() < end) {
            invoker.Run([] {});
            ++calls;
        }
        gaveUp = postedSeen.load() == 0;
    });
    ASSERT_TRUE(worker.DispatchUntilDone(&postedSeen));
    EXPECT_FALSE(gaveUp);
    EXPECT_EQ(postedSeen.load(), 1);
}

TEST(UiThreadInvokerTest, ACallMayUseAWindowOfTheWaitingThread)
{
    UiThreadInvoker invoker;
    int answered = 0;
    Worker worker([&] {
        // A window of the calling thread, which the owner sends to while the caller waits.
        HWND own = ::CreateWindowExW(0, L"STATIC", L"caller", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        for (int i = 0; i < 50; ++i)
            invoker.Run([&] {
                wchar_t text[16] = {};
                if (::GetWindowTextW(own, text, 16) && std::wstring(text) == L"caller")
                    ++answered;
            });
        ::DestroyWindow(own);
    });
    ASSERT_TRUE(worker.DispatchUntilDone());
    EXPECT_EQ(answered, 50);
    EXPECT_GE(invoker.HandedOverCalls(), 1);
}

TEST(UiThreadInvokerTest, WorkAfterTheAnswerRunsBeforeTheNextCall)
{
    UiThreadInvoker invoker;
    const DWORD owner = ::GetCurrentThreadId();
    std::vector<std::string> trace;
    int offThread = 0;
    bool allReturned = true;
    Worker worker([&] {
        for (int i = 0; i < 300; ++i) {
            if (i % 50 == 0)
                ::Sleep(5);   // the next call is sent as a message
            const bool returned = invoker.Run([&, i] { trace.push_back("c" + std::to_string(i)); },
                                              [&, i] {
                                                  if (::GetCurrentThreadId() != owner)
                                                      ++offThread;
                                                  trace.push_back("a" + std::to_string(i));
                                                  if (i % 9 == 0)
                                                      throw std::runtime_error("dropped");
                                              });
            allReturned = allReturned && returned;
        }
    });
    ASSERT_TRUE(worker.DispatchUntilDone());
    EXPECT_TRUE(allReturned);
    EXPECT_EQ(offThread, 0);
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        expected.push_back("c" + std::to_string(i));
        expected.push_back("a" + std::to_string(i));
    }
    EXPECT_EQ(trace, expected);

    // On the owner thread: the same order, and an error of the call still
    // comes back after the work that follows it.
    trace.clear();
    EXPECT_THROW(invoker.Run(
                     [&] {
                         trace.push_back("c");
                         throw std::runtime_error("call");
                     },
                     [&] { trace.push_back("a"); }),
                 std::runtime_error);
    EXPECT_EQ(trace, (std::vector<std::string>{"c", "a"}));
}

TEST(UiThreadInvokerTest, PostedCallsNeverWaitAndKeepTheirPlaceAmongTheOthers)
{
    UiThreadInvoker invoker;
    const DWORD owner = ::GetCurrentThreadId();
    std::vector<std::string> trace;
    int offThread = 0;
    auto note = [&](const std::string& what) {
        if (::GetCurrentThreadId() != owner)
            ++offThread;
        trace.push_back(what);
    };

    // While the owner dispatches nothing, posting goes on.
    HANDLE allPosted = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool allTaken = true;
    Worker poster([&] {
        for (int i = 0; i < 50; ++i)
            allTaken = invoker.Post([&, i] {
                note("p" + std::to_string(i));
                if (i % 7 == 0)
                    throw std::runtime_error("dropped");
            }) && allTaken;
        ::SetEvent(allPosted);
    });
    ASSERT_EQ(::WaitForSingleObject(allPosted, 10000), (DWORD)WAIT_OBJECT_0);
    ::CloseHandle(allPosted);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(invoker.PostedWaiting(), 50u);
    ASSERT_TRUE(poster.DispatchUntilDone());
    test_pump::DispatchWaiting();
    EXPECT_EQ(invoker.PostedWaiting(), 0u);
    EXPECT_TRUE(allTaken);
    std::vector<std::string> expected;
    for (int i = 0; i < 50; ++i)
        expected.push_back("p" + std::to_string(i));
    EXPECT_EQ(trace, expected);

    // Mixed with calls that wait, sent or handed over: each in its place.
    trace.clear();
    expected.clear();
    Worker mixed([&] {
        for (int i = 0; i < 300; ++i) {
            if (i % 40 == 0)
                ::Sleep(5);   // the owner back in its loop: the next call is sent
            if (i % 3 == 0)
                invoker.Post([&, i] { note("p" + std::to_string(i)); });
            else
                invoker.Run([&, i] { note("c" + std::to_string(i)); }, [&, i] { note("a" + std::to_string(i)); });
        }
        invoker.Run([&] { note("end"); });
    });
    for (int i = 0; i < 300; ++i) {
        if (i % 3 == 0) {
            expected.push_back("p" + std::to_string(i));
        } else {
            expected.push_back("c" + std::to_string(i));
            expected.push_back("a" + std::to_string(i));
        }
    }
    expected.push_back("end");
    ASSERT_TRUE(mixed.DispatchUntilDone());
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(offThread, 0);

    // On the owner thread a posted call runs at once.
    trace.clear();
    EXPECT_TRUE(invoker.Post([&] { note("here"); }));
    EXPECT_EQ(trace, (std::vector<std::string>{"here"}));
}

TEST(UiThreadInvokerTest, PostedCallsTellHowLongTheOldestHasWaited)
{
    UiThreadInvoker invoker;
    EXPECT_EQ(invoker.PostedWaitingFor(), 0u);
    int ran = 0;
    Worker worker([&] {
        invoker.Post([&] { ++ran; });
        invoker.Post([&] { ++ran; });
    });
    // The owner takes nothing while it does not dispatch.
    ::WaitForSingleObject(worker.Handle(), INFINITE);
    const ULONGLONG posted = ::GetTickCount64();
    ::Sleep(60);
    EXPECT_GE(invoker.PostedWaitingFor() + 16, ::GetTickCount64() - posted);   // the tick's grain
    EXPECT_EQ(invoker.PostedWaiting(), 2u);
    ASSERT_TRUE(worker.DispatchUntilDone());
    test_pump::PumpFor(20);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(invoker.PostedWaitingFor(), 0u);
}

TEST(UiThreadInvokerTest, AnInvokerDestroyedByTheWorkerWhileTheOwnerWatchesIsLeftAlone)
{
    std::unique_ptr<UiThreadInvoker> invoker(new UiThreadInvoker);
    bool ran = false;
    Worker worker([&] {
        invoker->Run([&] { ran = true; });
        // The owner is still watching for a next call: the invoker goes now.
        invoker.reset();
    });
    ASSERT_TRUE(worker.DispatchUntilDone());
    EXPECT_TRUE(ran);
    EXPECT_EQ(invoker, nullptr);
    // The window closes through the owner's queue, which reads nothing of the invoker.
    test_pump::PumpRounds(20, 5, test_pump::Keys::AsPosted);
}

TEST(UiThreadInvokerTest, AGoneOwnerRunsNothing)
{
    struct Owner {
        static DWORD WINAPI Main(LPVOID out)
        {
            *static_cast<UiThreadInvoker**>(out) = new UiThreadInvoker;
            return 0;   // its window goes with the thread
        }
    };
    UiThreadInvoker* invoker = nullptr;
    HANDLE owner = ::CreateThread(nullptr, 0, &Owner::Main, &invoker, 0, nullptr);
    ASSERT_NE(owner, nullptr);
    ::WaitForSingleObject(owner, INFINITE);
    ::CloseHandle(owner);
    ASSERT_NE(invoker, nullptr);
    bool ran = false;
    EXPECT_FALSE(invoker->Run([&] { ran = true; }));
    EXPECT_FALSE(ran);
    delete invoker;
}

}  // namespace
