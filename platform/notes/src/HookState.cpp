/*
 * Lets tests make library calls and disk operations fail, watch or record calls, and replace the
 * clock. Public calls come in through OnCall, which numbers them per operation and matches the
 * numbers against rules and watches; the disk side polls the static Take functions. The mutex
 * guards the maps and the record, while the armed failures are atomics that can be taken without
 * it. After a change the setters recompute active_, the flag that lets unhooked calls skip all of
 * this.
 */
#include "HookState.h"

#include <windows.h>

namespace lnimpl {

std::atomic<bool> HookState::active_(false);
std::atomic<long> HookState::diskFlushes_(0);
std::atomic<HookState::ClockFn> HookState::clock_(&HookState::SystemClock);

uint64_t HookState::SystemClock() { return GetTickCount64(); }

HookState& HookState::Instance() {
    static HookState* state = new HookState;   // never destroyed: see DllMain
    return *state;
}

// Call with mutex_ held. Rules count even after their last call has passed, so the flag then stays
// set until Reset. A kill at 0 bytes is armed too; only -1 means none.
void HookState::UpdateActive() {
    bool any = recording_ || killBytes_.load() >= 0 || failFlush_.load() || failWrites_.load();
    for (auto& op : operations_)
        if (!op.second.rules.empty() || !op.second.watches.empty()) any = true;
    active_.store(any);
}

// Calls are numbered only for operations that already have a rule or watch. When several rules
// match, the one added first wins.
LNSTATUS HookState::OnCall(const char* operation, const char** text) {
    std::vector<Watch> due;
    LNSTATUS status = LNNOERROR;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The cap bounds memory in long runs; later calls are not recorded.
        if (recording_ && record_.size() < 1000000) record_.push_back(operation);
        auto it = operations_.find(operation);
        if (it == operations_.end()) return LNNOERROR;
        Operation& op = it->second;
        LNINT n = ++op.calls;
        // A watch runs once: it is copied to due and erased here, before its function is called.
        for (auto w = op.watches.begin(); w != op.watches.end();) {
            if (w->call == n) {
                due.push_back(*w);
                w = op.watches.erase(w);
            } else {
                ++w;
            }
        }
        for (const Rule& r : op.rules) {
            if (n >= r.first && (r.last < 0 || n <= r.last)) {
                if (r.isText) *text = r.text.c_str();   // lives until Reset
                status = r.isText ? LNERR_TEXT_ERROR : r.status;
                break;
            }
        }
        if (!due.empty()) UpdateActive();
    }
    // Outside the lock: a watcher may set hooks, or wait for a thread that
    // calls the library.
    for (const Watch& w : due) w.watcher(w.context);
    return status;
}

// nth counts from now, 1 being the next call. With 2 calls already counted, nth 1 and count 3 give
// first 3 and last 5. A negative count never ends; a count of 0 adds nothing.
void HookState::AddRule(const char* operation, LNINT nth, LNINT count, LNSTATUS status, const char* text) {
    if (!operation || nth < 1 || count == 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    Operation& op = operations_[operation];
    Rule r;
    r.first = op.calls + nth;
    r.last = count < 0 ? -1 : r.first + count - 1;
    r.status = status;
    r.isText = text != nullptr;
    if (text) r.text = text;
    op.rules.push_back(r);
    UpdateActive();
}

void HookState::AddWatch(const char* operation, LNINT nth, WatchFn watcher, void* context) {
    if (!operation || nth < 1 || !watcher) return;
    std::lock_guard<std::mutex> lock(mutex_);
    Operation& op = operations_[operation];
    op.watches.push_back({op.calls + nth, watcher, context});
    UpdateActive();
}

void HookState::StartRecording() {
    std::lock_guard<std::mutex> lock(mutex_);
    recording_ = true;
    record_.clear();
    UpdateActive();
}

void HookState::StopRecording() {
    std::lock_guard<std::mutex> lock(mutex_);
    recording_ = false;
    UpdateActive();
}

LNINT HookState::RecordedCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return LNINT(record_.size());
}

// The pointer is good only until the record changes: another recorded call can move the strings,
// and StartRecording or Reset clears them.
const char* HookState::Recorded(LNINT index) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (index < 0 || size_t(index) >= record_.size()) return nullptr;
    return record_[size_t(index)].c_str();
}

// A null operation counts the whole record.
LNINT HookState::CountRecorded(const char* operation) {
    std::lock_guard<std::mutex> lock(mutex_);
    LNINT n = 0;
    for (const std::string& s : record_)
        if (!operation || s == operation) ++n;
    return n;
}

void HookState::SetKillBytes(LNINT bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    killBytes_.store(bytes < 0 ? -1 : bytes);
    UpdateActive();
}

// The exchange reads and disarms in one step, so of several threads only one receives the byte
// count.
long HookState::TakeKillBytesIfArmed() {
    if (!active_.load(std::memory_order_relaxed)) return -1;
    return Instance().killBytes_.exchange(-1);
}

void HookState::FailNextDiskFlush() {
    std::lock_guard<std::mutex> lock(mutex_);
    failFlush_.store(true);
    UpdateActive();
}

bool HookState::TakeFlushFailureIfArmed() {
    if (!active_.load(std::memory_order_relaxed)) return false;
    return Instance().failFlush_.exchange(false);
}

void HookState::FailDiskWrites(LNINT keep) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stored before the flag, so a thread that sees the failure armed also sees its byte count.
    failWritesKeep_.store(keep);
    failWrites_.store(true);
    UpdateActive();
}

// Unlike the other two Take functions this does not disarm: writes go on failing until Reset.
bool HookState::TakeWriteFailureIfArmed(long* keep) {
    if (!active_.load(std::memory_order_relaxed) || !Instance().failWrites_.load()) return false;
    *keep = Instance().failWritesKeep_.load();
    return true;
}

// Returns the previous clock so that a test can put it back; null selects the system clock.
HookState::ClockFn HookState::SetClock(ClockFn clock) {
    return clock_.exchange(clock ? clock : &SystemClock);
}

void HookState::Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    operations_.clear();
    recording_ = false;
    record_.clear();
    killBytes_.store(-1);
    failFlush_.store(false);
    failWrites_.store(false);
    failWritesKeep_.store(0);
    clock_.store(&SystemClock);
    diskFlushes_.store(0);
    UpdateActive();
}

}  // namespace lnimpl
