// The library's mouse-leave timer: the records it refuses, the timer it
// starts under an id of its own, and the leave it posts once the cursor is
// elsewhere.
#include <gtest/gtest.h>

#include <cstring>

#include "ZaraMouseLeaveTimer.h"

namespace {

class MouseLeaveTimer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Far from the cursor, which the null driver keeps at the origin.
        hwnd = ::CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 400, 400, 50, 50, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(nullptr, hwnd);
        POINT pt = {};
        ::GetCursorPos(&pt);
        RECT rect = {};
        ::GetWindowRect(hwnd, &rect);
        ASSERT_FALSE(::PtInRect(&rect, pt));
    }
    void TearDown() override { ::DestroyWindow(hwnd); }
    BOOL LeavePosted()
    {
        MSG msg;
        return ::PeekMessageW(&msg, hwnd, WM_MOUSELEAVE, WM_MOUSELEAVE, PM_REMOVE);
    }
    HWND hwnd = nullptr;
};

TEST_F(MouseLeaveTimer, BadRecordsStartNothing)
{
    struct Case {
        const char* pszName;
        DWORD cbSize;
        DWORD dwFlags;
        BOOL bWindow;
    };
    const Case cases[] = {
        {"short record", 12, TME_LEAVE, TRUE},
        {"no leave flag", sizeof(TRACKMOUSEEVENT), TME_HOVER, TRUE},
        {"not a window", sizeof(TRACKMOUSEEVENT), TME_LEAVE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        TRACKMOUSEEVENT tme = {c.cbSize, c.dwFlags, c.bWindow ? hwnd : (HWND)(INT_PTR)0x1234, HOVER_DEFAULT};
        EXPECT_EQ(0u, zara::StartMouseLeaveTimer(&tme));
    }
    EXPECT_EQ(0u, zara::StartMouseLeaveTimer(nullptr));
    EXPECT_FALSE(::KillTimer(hwnd, zara::kMouseLeaveTimerId));
}

// Records of every size from the 32-bit layout's 16 bytes up are taken. Each
// record ends where its page does, with an unreadable page behind, so a read
// past the caller's size would fault.
TEST_F(MouseLeaveTimer, RecordsFromSixteenBytesUpAreTakenAndReadOnlyWithinTheirSize)
{
    SYSTEM_INFO info = {};
    ::GetSystemInfo(&info);
    const DWORD page = info.dwPageSize;
    BYTE* pBlock = static_cast<BYTE*>(::VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(nullptr, pBlock);
    struct BlockGuard {
        BYTE* p;
        ~BlockGuard() { ::VirtualFree(p, 0, MEM_RELEASE); }
    } guard{pBlock};
    DWORD old = 0;
    ASSERT_TRUE(::VirtualProtect(pBlock + page, page, PAGE_NOACCESS, &old));

    struct Case {
        DWORD cbSize;
        BOOL bStarted;
    };
    const Case cases[] = {
        {12, FALSE}, {15, FALSE}, {16, TRUE}, {20, TRUE}, {23, TRUE}, {DWORD(sizeof(TRACKMOUSEEVENT)), TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cbSize);
        // The fields a record of this size holds, copied from a whole record.
        const TRACKMOUSEEVENT whole = {c.cbSize, TME_LEAVE, hwnd, HOVER_DEFAULT};
        const DWORD held = c.cbSize < sizeof(whole) ? c.cbSize : DWORD(sizeof(whole));
        BYTE* pRecord = pBlock + page - held;
        std::memcpy(pRecord, &whole, held);
        EXPECT_EQ(c.bStarted, zara::StartMouseLeaveTimer(reinterpret_cast<const TRACKMOUSEEVENT*>(pRecord)) != 0);
        EXPECT_EQ(c.bStarted, ::KillTimer(hwnd, zara::kMouseLeaveTimerId));
    }
}

TEST_F(MouseLeaveTimer, TheTickPostsALeaveOnceAndStopsItsTimer)
{
    TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, hwnd, HOVER_DEFAULT};
    EXPECT_NE(0u, zara::StartMouseLeaveTimer(&tme));
    EXPECT_FALSE(LeavePosted());
    zara::MouseLeaveTimerProc(hwnd, WM_TIMER, zara::kMouseLeaveTimerId, 0);
    EXPECT_TRUE(LeavePosted());
    EXPECT_FALSE(::KillTimer(hwnd, zara::kMouseLeaveTimerId));  // already stopped
}

// Timer 2 is the grid's selection timer and the item bar's close timer: a
// leave tracked on such a window must neither replace nor stop it.
TEST_F(MouseLeaveTimer, TheWindowsOwnTimerTwoSurvives)
{
    ASSERT_NE(0u, ::SetTimer(hwnd, 2, 1, nullptr));
    TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, hwnd, HOVER_DEFAULT};
    EXPECT_NE(0u, zara::StartMouseLeaveTimer(&tme));
    // Timer 2 still ticks as the window's own: every 1 ms, no procedure.
    // Waited for rather than slept on: a loaded machine may tick late.
    MSG msg = {};
    BOOL bTicked = FALSE;
    for (const DWORD dwStart = ::GetTickCount(); !bTicked && ::GetTickCount() - dwStart < 5000;) {
        while (!bTicked && ::PeekMessageW(&msg, hwnd, WM_TIMER, WM_TIMER, PM_REMOVE))
            bTicked = msg.wParam == 2;  // the leave timer's own ticks are passed over
        if (!bTicked)
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_TIMER);
    }
    ASSERT_TRUE(bTicked);
    EXPECT_EQ(0, msg.lParam);
    zara::MouseLeaveTimerProc(hwnd, WM_TIMER, zara::kMouseLeaveTimerId, 0);
    EXPECT_TRUE(LeavePosted());
    EXPECT_TRUE(::KillTimer(hwnd, 2));
}

}  // namespace
