#include "SessionState.h"

namespace lnimpl {
namespace session {

namespace {
thread_local int t_registrations = 0;
}

void RegisterThread() { ++t_registrations; }

void UnregisterThread() {
    if (t_registrations > 0) --t_registrations;
}

bool ThreadRegistered() { return t_registrations > 0; }

}  // namespace session
}  // namespace lnimpl
