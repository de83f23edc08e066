// State behind LNTestHooks: failure rules and the call record.
#ifndef LCPPN_HOOKSTATE_H
#define LCPPN_HOOKSTATE_H

#include <stdint.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LNGlobal.h"

namespace lnimpl {

class HookState {
public:
    static HookState& Instance();
    // Cheap test on every call: nothing is looked up while no test uses hooks.
    static bool Active() { return active_.load(std::memory_order_relaxed); }

    // The status to fail with, or 0; *text is set for a text failure.
    LNSTATUS OnCall(const char* operation, const char** text);

    void AddRule(const char* operation, LNINT nth, LNINT count, LNSTATUS status, const char* text);
    typedef void (*WatchFn)(void* context);
    void AddWatch(const char* operation, LNINT nth, WatchFn watcher, void* context);
    void StartRecording();
    void StopRecording();
    LNINT RecordedCount();
    const char* Recorded(LNINT index);
    LNINT CountRecorded(const char* operation);
    void SetKillBytes(LNINT bytes);
    // -1 when no kill is armed; otherwise disarms it and returns the byte count.
    static long TakeKillBytesIfArmed();
    void FailNextDiskFlush();
    // TRUE once after FailNextDiskFlush: the flush is to fail.
    static bool TakeFlushFailureIfArmed();
    // Every queue of a database file handed over for writing from now on fails
    // after keep bytes (negative: all but the last -keep).
    void FailDiskWrites(LNINT keep);
    // TRUE when a queue handed over now is to fail; *keep: as given above.
    static bool TakeWriteFailureIfArmed(long* keep);
    // The milliseconds clock that the age of queued records is measured by.
    typedef uint64_t (*ClockFn)();
    ClockFn SetClock(ClockFn clock);
    static uint64_t Now() { return clock_.load(std::memory_order_relaxed)(); }
    // Flushes of database files to the disk since the last Reset.
    static void CountDiskFlush() { diskFlushes_.fetch_add(1, std::memory_order_relaxed); }
    static LNINT DiskFlushes() { return LNINT(diskFlushes_.load(std::memory_order_relaxed)); }
    void Reset();

private:
    struct Rule {
        LNINT first;    // call numbers first .. last fail (last -1: no end)
        LNINT last;
        LNSTATUS status;
        std::string text;
        bool isText;
    };
    struct Watch {
        LNINT call;   // the call number that runs the watcher
        WatchFn watcher;
        void* context;
    };
    struct Operation {
        LNINT calls = 0;
        std::vector<Rule> rules;
        std::vector<Watch> watches;
    };
    void UpdateActive();
    static uint64_t SystemClock();

    static std::atomic<bool> active_;
    static std::atomic<long> diskFlushes_;
    static std::atomic<ClockFn> clock_;
    std::mutex mutex_;
    std::map<std::string, Operation> operations_;
    bool recording_ = false;
    std::vector<std::string> record_;
    std::atomic<long> killBytes_{-1};
    std::atomic<bool> failFlush_{false};
    std::atomic<bool> failWrites_{false};
    std::atomic<long> failWritesKeep_{0};
};

}  // namespace lnimpl

#endif
