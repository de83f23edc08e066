// Which threads may reach databases: the thread that initialised a session and
// threads between InitThread and TermThread.
#ifndef LCPPN_SESSIONSTATE_H
#define LCPPN_SESSIONSTATE_H

namespace lnimpl {
namespace session {

void RegisterThread();
void UnregisterThread();
bool ThreadRegistered();

}  // namespace session
}  // namespace lnimpl

#endif
