#pragma once
// When the input being fed started, for the watchdog thread: one atomic
// time, 0 while no input is fed, so that the watchdog never pairs one
// input's start with a clock reading taken before that input began.

#include <windows.h>

#include <atomic>

namespace fuzz {

class HangWatch {
public:
    using Clock = ULONGLONG (*)(void* pContext);

    void Arm(ULONGLONG now) { m_armedAt = now != 0 ? now : 1; }
    void Disarm() { m_armedAt = 0; }

    // True when one input has been fed for longer than limitMs. The start
    // is read before the clock and read again after it: the other way
    // round, a watchdog held up between its clock reading and the start
    // took the next input's later start, and the unsigned difference
    // passed for a hang (two false hangs on a loaded machine).
    bool Overdue(ULONGLONG limitMs, Clock clock, void* pContext) const
    {
        const ULONGLONG armedAt = m_armedAt.load();
        if (armedAt == 0)
            return false;
        const ULONGLONG now = clock(pContext);
        return now > armedAt && now - armedAt > limitMs && m_armedAt.load() == armedAt;
    }

private:
    std::atomic<ULONGLONG> m_armedAt{0};
};

// The cases above with a clock that moves the inputs on while it is read;
// an empty text when each is judged right, else what went wrong.
const char* CheckHangWatch();

}  // namespace fuzz
