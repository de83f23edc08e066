#pragma once
// The wizard's Notes session with its started flag. The wizard container owns
// one for the life of the wizard; every database manager of a merge is bound
// to its session.

#include <afx.h>

#include "LogState.h"
#include "lcppn.h"

class SessionContext {
public:
    SessionContext();
    // Ends a started session first.
    ~SessionContext();

    SessionContext(const SessionContext&) = delete;
    SessionContext& operator=(const SessionContext&) = delete;

    bool started;
    LNNotesSession session;
    // Switched at construction.
    LogState log;
};

namespace engine {

// TRUE when the session is (or already was) started; a failed start writes
// the library's message into errorText.
BOOL StartNotesSession(SessionContext& context, CString& errorText);
// Switches throwing off and terminates a started session; never fails.
void EndNotesSession(SessionContext& context);

}  // namespace engine
