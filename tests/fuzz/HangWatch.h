#pragma once
// When the input being fed started, for the watchdog thread: one atomic
// time, 0 while no input is fed, so that the watchdog never pairs one
// input's start with a clock reading taken before that input began.

#include <windows.h>

#include <atomic>

namespace fuzz {

class HangWatch {
public:
    // Wall time, and the CPU time of the thread that feeds the inputs.
    struct Reading {
        ULONGLONG wallMs;
        ULONGLONG cpuMs;
    };
    using Clock = Reading (*)(void* pContext);

    // A hang that is waiting for nothing shows only in wall time; the
    // input gets this many limits of it before it is called hung.
    static const ULONGLONG kWaitLimits = 10;

    void Arm(Reading now)
    {
        m_cpuAt = now.cpuMs;
        m_armedAt = now.wallMs != 0 ? now.wallMs : 1;
    }
    void Disarm() { m_armedAt = 0; }
    bool IsArmed() const { return m_armedAt.load() != 0; }

    // True when one input has been fed for longer than limitMs and either
    // spent half of that on the CPU (a loop) or waited kWaitLimits times as
    // long (a deadlock). Wall time alone misjudged a starved process: long
    // runs at the lowest priority beside a build got no CPU for a minute.
    // The start is read before the clock and read again after it: the other
    // way round, a watchdog held up between its clock reading and the start
    // took the next input's later start, and the unsigned difference passed
    // for a hang.
    bool Overdue(ULONGLONG limitMs, Clock clock, void* pContext) const
    {
        const ULONGLONG armedAt = m_armedAt.load();
        if (armedAt == 0)
            return false;
        const ULONGLONG cpuAt = m_cpuAt.load();
        const Reading now = clock(pContext);
        if (m_armedAt.load() != armedAt || now.wallMs <= armedAt || now.wallMs - armedAt <= limitMs)
            return false;
        const ULONGLONG cpuMs = now.cpuMs > cpuAt ? now.cpuMs - cpuAt : 0;
        return cpuMs > limitMs / 2 || now.wallMs - armedAt > kWaitLimits * limitMs;
    }

private:
    std::atomic<ULONGLONG> m_armedAt{0};
    std::atomic<ULONGLONG> m_cpuAt{0};
};

// The cases above with a clock that moves the inputs on while it is read;
// an empty text when each is judged right, else what went wrong.
const char* CheckHangWatch();

}  // namespace fuzz
