/*
 * Lets tests make chosen calls fail, watch and record calls, disturb disk writes and replace the
 * clock. The functions keep no state of their own and pass everything to the shared HookState, so
 * settings made here act on the whole process and not on one session.
 */
#include "LNTestHooks.h"

#include "HookState.h"

namespace LNTestHooks {

void FailCall(const char* operation, LNINT nth, LNSTATUS status, LNINT count) {
    // AddRule wants the count before the status, the reverse of the order in this signature. The
    // null means that the rule carries no text.
    lnimpl::HookState::Instance().AddRule(operation, nth, count, status, nullptr);
}

void FailCallWithText(const char* operation, LNINT nth, const char* text, LNINT count) {
    // The status is fixed to LNERR_TEXT_ERROR, and null text becomes an empty string so that it
    // differs from the null FailCall passes.
    lnimpl::HookState::Instance().AddRule(operation, nth, count, LNERR_TEXT_ERROR, text ? text : "");
}

void WatchCall(const char* operation, LNINT nth, WatchFn watcher, void* context) {
    lnimpl::HookState::Instance().AddWatch(operation, nth, watcher, context);
}

void StartRecording() { lnimpl::HookState::Instance().StartRecording(); }
void StopRecording() { lnimpl::HookState::Instance().StopRecording(); }
LNINT GetRecordedCallCount() { return lnimpl::HookState::Instance().RecordedCount(); }
const char* GetRecordedCall(LNINT index) { return lnimpl::HookState::Instance().Recorded(index); }
LNINT CountRecordedCalls(const char* operation) { return lnimpl::HookState::Instance().CountRecorded(operation); }
void KillDuringNextWrite(LNINT byteCount) { lnimpl::HookState::Instance().SetKillBytes(byteCount); }
void FailNextDiskFlush() { lnimpl::HookState::Instance().FailNextDiskFlush(); }
void FailDiskWrites(LNINT keep) { lnimpl::HookState::Instance().FailDiskWrites(keep); }
ClockFn SetClock(ClockFn clock) { return lnimpl::HookState::Instance().SetClock(clock); }
LNINT GetDiskFlushCount() { return lnimpl::HookState::DiskFlushes(); }
void Reset() { lnimpl::HookState::Instance().Reset(); }

}  // namespace LNTestHooks
