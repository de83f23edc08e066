// The units of the records queued for writing: which thread began each one,
// where it lies in the log and whether that thread has finished it. Tells how
// far a write-out may go without splitting a unit.
#ifndef LCPPN_QUEUEDUNITS_H
#define LCPPN_QUEUEDUNITS_H

#include <windows.h>
#include <stdint.h>

#include <deque>
#include <utility>
#include <vector>

namespace lnimpl {

class QueuedUnits {
public:
    explicit QueuedUnits(uint64_t holdMs) : holdMs_(holdMs) {}

    // Thread begins a unit: the one it was adding to is finished.
    void Finish(DWORD thread);
    // A record of thread queued at [start, end) of the log; joins: it joins the
    // unit the thread is adding to (with none, it begins one of its own).
    void Add(DWORD thread, bool joins, uint64_t start, uint64_t end, uint64_t now);
    // Bytes of the records that joined the unit thread is adding to (0: none).
    size_t JoinedBytes(DWORD thread) const;
    // Where a write-out that thread asks for, of the records queued before end,
    // stops: before the first unit that another thread began less than the
    // hold time ago and is still adding to (mayHold: such units hold the
    // write-out back at all), and then before any finished unit that would be
    // split there. end when nothing holds it back.
    uint64_t WriteOutEnd(DWORD thread, uint64_t end, uint64_t now, bool mayHold);
    // The records before rest went out: the units begun there are forgotten
    // (one that went out in part can no longer be kept whole).
    void WentOut(uint64_t rest);
    // The clock of the oldest unit still queued (fallback: none).
    uint64_t OldestSince(uint64_t fallback) const { return units_.empty() ? fallback : units_.front().since; }
    void Clear();

private:
    struct Unit {
        DWORD thread;
        bool finished;
        uint64_t start;   // log offsets of its first record and past its last
        uint64_t end;
        uint64_t since;   // clock when its first record was queued (milliseconds)
        size_t joined;    // bytes of the records that joined it
    };
    typedef std::pair<DWORD, uint64_t> InProgress;   // a thread and the number of its unit

    Unit& At(uint64_t number) { return units_[size_t(number - firstNumber_)]; }
    const Unit& At(uint64_t number) const { return units_[size_t(number - firstNumber_)]; }
    const InProgress* InProgressOf(DWORD thread) const;

    const uint64_t holdMs_;
    std::deque<Unit> units_;      // in the log order of their first records
    uint64_t firstNumber_ = 0;    // the number of units_.front(); units are numbered as they begin
    std::vector<InProgress> inProgress_;   // one per thread at most
    // The last write-out stopped at heldAt_ before the unit numbered holder_:
    // the same answer while that unit stays young and unfinished and nothing
    // before heldAt_ is finished, for heldFor_ (0: any thread between units).
    bool held_ = false;
    uint64_t heldAt_ = 0;
    uint64_t holder_ = 0;
    DWORD heldFor_ = 0;
};

}  // namespace lnimpl

#endif
