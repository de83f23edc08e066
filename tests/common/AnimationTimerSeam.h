#pragma once
// Drives animations through the animation manager's timer seam: the thread
// timers it arms are only recorded, and a test fires them by hand or moves
// a clock of its own over them. The Windows Animation Manager is kept out,
// so every run takes the 75 ms stepping path whatever the machine offers.
// The system's functions come back when the scope ends, also after a
// failed assertion.

#include <map>
#include <vector>

#include "CZaraAnimationManager.h"

class AnimationTimerSeam {
public:
    struct Timer {
        UINT nInterval;  // milliseconds
        ULONGLONG nDue;  // on the seam's clock
    };

    AnimationTimerSeam()
    {
        Timers().clear();
        Now() = 0;
        CZaraAnimationManager::SetTimerFunctions(&SetTimerFn, &KillTimerFn);
        CZaraAnimationManager::SetCreateInstanceFunction(&NoComFn);
        CZaraAnimationManager::SetAvailability(0);
    }
    ~AnimationTimerSeam()
    {
        CZaraAnimationManager::SetTimerFunctions(nullptr, nullptr);
        CZaraAnimationManager::SetCreateInstanceFunction(nullptr);
        CZaraAnimationManager::SetAvailability(-1);
        Timers().clear();
    }
    AnimationTimerSeam(const AnimationTimerSeam&) = delete;
    AnimationTimerSeam& operator=(const AnimationTimerSeam&) = delete;

    // Armed timers by id.
    static std::map<UINT_PTR, Timer>& Timers()
    {
        static std::map<UINT_PTR, Timer> timers;
        return timers;
    }
    static ULONGLONG& Now()
    {
        static ULONGLONG now = 0;
        return now;
    }
    // Fires every timer armed now once, whatever its interval (a timer
    // armed by a tick waits for the next call); the number fired.
    static int FireAll()
    {
        std::vector<UINT_PTR> ids;
        for (const auto& t : Timers())
            ids.push_back(t.first);
        for (UINT_PTR id : ids)
            if (Timers().count(id) != 0)
                CZaraAnimationManager::AnimationTimerProc(nullptr, WM_TIMER, id, 0);
        return static_cast<int>(ids.size());
    }
    // Moves the clock on by nMs, firing each timer whenever it falls due
    // (earliest first; a timer left armed repeats at its interval).
    static void Advance(ULONGLONG nMs)
    {
        const ULONGLONG nEnd = Now() + nMs;
        for (;;) {
            UINT_PTR idNext = 0;
            ULONGLONG nDue = nEnd + 1;
            for (const auto& t : Timers())
                if (t.second.nDue < nDue) {
                    nDue = t.second.nDue;
                    idNext = t.first;
                }
            if (idNext == 0)
                break;
            Now() = nDue;
            Timers()[idNext].nDue = nDue + Timers()[idNext].nInterval;
            CZaraAnimationManager::AnimationTimerProc(nullptr, WM_TIMER, idNext, 0);
        }
        Now() = nEnd;
    }

private:
    static UINT_PTR SetTimerFn(UINT nElapseMs, TIMERPROC)
    {
        static UINT_PTR s_nNext = 0x7000;
        Timers()[++s_nNext] = Timer{nElapseMs, Now() + nElapseMs};
        return s_nNext;
    }
    static void KillTimerFn(UINT_PTR nID) { Timers().erase(nID); }
    static HRESULT NoComFn(REFCLSID, REFIID, void** ppv)
    {
        *ppv = nullptr;
        return REGDB_E_CLASSNOTREG;
    }
};
