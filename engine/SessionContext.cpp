/*
 * Starts the Notes session and ends it, with the started flag deciding whether either step touches
 * the library. Exceptions the library throws during a start become error text for the caller.
 */
#include "SessionContext.h"

#include "NotesText.h"

SessionContext::SessionContext() : started(false) { log.LogSwitch(); }

SessionContext::~SessionContext() { engine::EndNotesSession(*this); }

namespace engine {

BOOL StartNotesSession(SessionContext& context, CString& errorText)
{
    if (context.started)
        return TRUE;
    context.started = false;
    // Set before Initialize, so that a failing call lands in the catch blocks below, which leave
    // started false.
    LNSetThrowAllErrorsGlobal(TRUE);
    try {
        context.session.Initialize(802, 0, NULL, TRUE, NULL);
        context.started = context.session.IsInitialized() != 0;
    } catch (LNSTATUS status) {
        errorText = ErrorTextFromStatus(status);
    } catch (const char* text) {
        errorText = ErrorTextFromString(text);
    }
    return context.started ? TRUE : FALSE;
}

void EndNotesSession(SessionContext& context)
{
    if (context.started) {
        // Term reports by return value only once throwing is off.
        LNSetThrowAllErrorsGlobal(FALSE);
        context.session.Term(0);
    }
    context.started = false;
}

}  // namespace engine
