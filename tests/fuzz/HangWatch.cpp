#include "HangWatch.h"

namespace fuzz {

namespace {

// A clock read while the runner moves on: before it returns, the next
// input (or none) is armed at `rearmAt`.
struct MovingClock {
    HangWatch* pWatch;
    HangWatch::Reading reading;
    ULONGLONG rearmAt;   // 0: disarmed meanwhile; ~0: nothing happens
};

HangWatch::Reading ReadMovingClock(void* pContext)
{
    auto* pClock = static_cast<MovingClock*>(pContext);
    if (pClock->rearmAt == 0)
        pClock->pWatch->Disarm();
    else if (pClock->rearmAt != ~0ull)
        pClock->pWatch->Arm({pClock->rearmAt, pClock->reading.cpuMs});
    return pClock->reading;
}

}  // namespace

const char* CheckHangWatch()
{
    struct Case {
        ULONGLONG armedAt;      // 0: nothing fed
        ULONGLONG cpuAt;
        HangWatch::Reading reading;
        ULONGLONG rearmAt;
        bool bOverdue;
        const char* what;
    };
    const ULONGLONG kLimit = 60000;
    static const Case kCases[] = {
        {0, 0, {500000, 500000}, ~0ull, false, "no input fed"},
        {100000, 7000, {150000, 57000}, ~0ull, false, "an input within the limit"},
        {100000, 7000, {160000, 67000}, ~0ull, false, "an input at the limit"},
        {100000, 7000, {160001, 67000}, ~0ull, true, "an input looping past the limit"},
        {100000, 7000, {160001, 37001}, ~0ull, true, "an input past the limit, half of it on the CPU"},
        // Starved: the input waited for the CPU, not for something that never comes.
        {100000, 7000, {200000, 9000}, ~0ull, false, "an input starved of the CPU past the limit"},
        {100000, 7000, {700000, 9000}, ~0ull, false, "an input starved of the CPU up to the waiting limit"},
        {100000, 7000, {700001, 7000}, ~0ull, true, "an input waiting past the waiting limit"},
        // The clock was read just before the next input began.
        {100000, 7000, {100040, 7040}, 100050, false, "the next input armed after the clock was read"},
        {100000, 7000, {170000, 77000}, 170001, false, "a long wait, then the next input armed"},
        {100000, 7000, {170000, 77000}, 0, false, "a long wait, then the input ended"},
        {100000, 7000, {900000, 9000}, 900001, false, "a long starved wait, then the next input armed"},
    };
    for (const Case& c : kCases) {
        HangWatch watch;
        if (c.armedAt != 0)
            watch.Arm({c.armedAt, c.cpuAt});
        MovingClock clock{&watch, c.reading, c.rearmAt};
        if (watch.Overdue(kLimit, &ReadMovingClock, &clock) != c.bOverdue)
            return c.what;
    }
    return "";
}

}  // namespace fuzz
