#include "HangWatch.h"

namespace fuzz {

namespace {

// A clock read while the runner moves on: before it returns, the next
// input (or none) is armed at `rearmAt`.
struct MovingClock {
    HangWatch* pWatch;
    ULONGLONG reading;
    ULONGLONG rearmAt;   // 0: disarmed meanwhile; ~0: nothing happens
};

ULONGLONG ReadMovingClock(void* pContext)
{
    auto* pClock = static_cast<MovingClock*>(pContext);
    if (pClock->rearmAt == 0)
        pClock->pWatch->Disarm();
    else if (pClock->rearmAt != ~0ull)
        pClock->pWatch->Arm(pClock->rearmAt);
    return pClock->reading;
}

}  // namespace

const char* CheckHangWatch()
{
    struct Case {
        ULONGLONG armedAt;      // 0: nothing fed
        ULONGLONG reading;
        ULONGLONG rearmAt;
        bool bOverdue;
        const char* what;
    };
    const ULONGLONG kLimit = 60000;
    static const Case kCases[] = {
        {0, 500000, ~0ull, false, "no input fed"},
        {100000, 150000, ~0ull, false, "an input within the limit"},
        {100000, 160000, ~0ull, false, "an input at the limit"},
        {100000, 160001, ~0ull, true, "an input past the limit"},
        // The clock was read just before the next input began.
        {100000, 100040, 100050, false, "the next input armed after the clock was read"},
        {100000, 170000, 170001, false, "a long wait, then the next input armed"},
        {100000, 170000, 0, false, "a long wait, then the input ended"},
    };
    for (const Case& c : kCases) {
        HangWatch watch;
        if (c.armedAt != 0)
            watch.Arm(c.armedAt);
        MovingClock clock{&watch, c.reading, c.rearmAt};
        if (watch.Overdue(kLimit, &ReadMovingClock, &clock) != c.bOverdue)
            return c.what;
    }
    return "";
}

}  // namespace fuzz
