#pragma once
// Caught Notes errors and Notes strings as UTF-16 text. Every catch of the
// engine turns its error into text with these; the text replaces the
// caller's error text, it is never appended.

#include <afx.h>

#include "lcppn.h"

namespace engine {

// The library's message for a status code; "" when it has none.
CString ErrorTextFromStatus(LNSTATUS status);
// A thrown narrow text, in the thread's ANSI code page; "" for NULL.
CString ErrorTextFromString(const char* text);
CString LNStringToCString(const LNString& text);
// A CString handed to the library.
LNString CStringToLNString(const CString& text);

// Runs one library step; a thrown status or text replaces errorText.
// Returns true when the step did not throw.
template <typename Step>
bool RunGuarded(CString& errorText, Step step)
{
    try {
        step();
        return true;
    } catch (LNSTATUS status) {
        errorText = ErrorTextFromStatus(status);
    } catch (const char* text) {
        errorText = ErrorTextFromString(text);
    }
    return false;
}

}  // namespace engine
