#include "CoreMutex.h"

namespace lnimpl {

// A short spin before sleeping: the lock is held for a copy of a note at most.
CoreMutex::CoreMutex() { InitializeCriticalSectionAndSpinCount(&section_, 1000); }

CoreMutex::~CoreMutex() { DeleteCriticalSection(&section_); }

}  // namespace lnimpl
