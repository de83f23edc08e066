#pragma once
// Delivers what a test posted, or made the code under test post, before it
// looks at the result: the part of a message loop the tests need.

#include <windows.h>

namespace test_pump {

// Whether key presses become characters on the way, as in a program's own
// loop, or reach the window just as they were posted.
enum class Keys { Translate, AsPosted };

// Delivers every message waiting for this thread.
inline void Pump(Keys keys = Keys::Translate)
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (keys == Keys::Translate)
            ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Delivers the waiting messages without translating key presses.
inline void DispatchWaiting()
{
    Pump(Keys::AsPosted);
}

// Delivers the waiting messages nRounds times with a pause after each, for
// work that posts again from a timer or another thread meanwhile.
inline void PumpRounds(int nRounds, DWORD dwPauseMs, Keys keys = Keys::Translate)
{
    for (int i = 0; i < nRounds; ++i) {
        Pump(keys);
        ::Sleep(dwPauseMs);
    }
}

// Delivers messages as they come for dwMs milliseconds, waiting for them
// in between rather than spinning.
inline void PumpFor(DWORD dwMs, Keys keys = Keys::Translate)
{
    const ULONGLONG end = ::GetTickCount64() + dwMs;
    for (;;) {
        Pump(keys);
        const ULONGLONG now = ::GetTickCount64();
        if (now >= end)
            return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(end - now), QS_ALLINPUT);
    }
}

}  // namespace test_pump
