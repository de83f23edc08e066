// Seams for tests, inactive until a test sets a rule or starts recording.
// Operation names are the qualified member names, e.g. "LNNote::Save",
// "LNNotesSession::GetDatabase", "LNDatabase::Open", "LNStringTranslate".
#ifndef LCPPN_LNTESTHOOKS_H
#define LCPPN_LNTESTHOOKS_H

#include "LNGlobal.h"

namespace LNTestHooks {

// Calls nth .. nth+count-1 of operation (counted from now, 1-based) fail with
// status; count -1: every call from the nth on.
LNCPP_API void FailCall(const char* operation, LNINT nth, LNSTATUS status, LNINT count = 1);
// The same calls throw text (when throwing is off they return LNERR_TEXT_ERROR).
LNCPP_API void FailCallWithText(const char* operation, LNINT nth, const char* text, LNINT count = 1);

// The nth call of operation (counted from now, 1-based) first calls
// watcher(context) on the calling thread, before the call does anything;
// once. The watcher must not throw; it may use these hooks.
typedef void (*WatchFn)(void* context);
LNCPP_API void WatchCall(const char* operation, LNINT nth, WatchFn watcher, void* context);

// Records the name of every library call from now on.
LNCPP_API void StartRecording();
LNCPP_API void StopRecording();
LNCPP_API LNINT GetRecordedCallCount();
LNCPP_API const char* GetRecordedCall(LNINT index);   // NULL out of range
LNCPP_API LNINT CountRecordedCalls(const char* operation);

// The next database file write stops after byteCount bytes and ends the process
// at once (exit code 3): a torn write, for crash tests of a child process.
LNCPP_API void KillDuringNextWrite(LNINT byteCount);

// The next flush of a database file to the disk fails, as it would on a
// failing disk.
LNCPP_API void FailNextDiskFlush();
// Every queue of saves handed over for writing from now on fails, as on a
// disk that has filled up: keep bytes of it reach the file first (negative:
// all but its last -keep bytes). Until Reset.
LNCPP_API void FailDiskWrites(LNINT keep = 0);

// The clock (milliseconds) that the age of queued saves is measured by; NULL
// restores the system's. Returns the one before. Reset restores it as well.
typedef uint64_t (*ClockFn)();
LNCPP_API ClockFn SetClock(ClockFn clock);

// Flushes of database files to the disk since the last Reset.
LNCPP_API LNINT GetDiskFlushCount();

// Removes every rule, watch and recording, restores the clock, and sets the flush
// count to 0.
LNCPP_API void Reset();

}  // namespace LNTestHooks

#endif
