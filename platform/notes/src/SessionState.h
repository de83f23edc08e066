// Which threads may reach databases: the thread that initialised a session and
// threads between InitThread and TermThread.
#ifndef LCPPN_SESSIONSTATE_H
#define LCPPN_SESSIONSTATE_H

namespace lnimpl {
namespace session {

void RegisterThread();
void UnregisterThread();
bool ThreadRegistered();
// The process is ending and its libraries are being let go (other threads are
// gone by then, perhaps holding locks): nothing may wait or write.
bool ProcessEnding();

}  // namespace session
}  // namespace lnimpl

#endif
