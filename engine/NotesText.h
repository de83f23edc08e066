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

}  // namespace engine
