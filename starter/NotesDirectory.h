#pragma once
// Where the Lotus Notes client is installed, as its set-up recorded it in
// the registry (HKEY_LOCAL_MACHINE, value "Path").

#include "afx.h"

#include <windows.h>

namespace ardstart {

// Longest "Path" value read: the value buffer holds this many UTF-16
// characters and the terminator.
constexpr int kMaxNotesPathLength = 129;

// The Notes program directory: the first accepted "Path" of the client's
// keys (the plain one, then those of the Wow nodes); empty when none has one.
CString FindNotesProgramDirectory();

// The accepted "Path" of HKEY_LOCAL_MACHINE\<pszSubKey>, trimmed: a text
// whose first backslash follows at least one character (a drive path);
// empty when the key cannot be read or the value is not such a path.
CString ReadNotesPathValue(LPCWSTR pszSubKey);

// A REG_SZ value of an open key, read narrow first and as UTF-16 when the
// narrow reading gives fewer than 2 characters. A value that is missing, of
// another type, longer than kMaxNotesPathLength characters or without a
// terminator inside the buffer reads as empty.
CString QueryRegistryString(HKEY hKey, LPCWSTR pszValueName);

}  // namespace ardstart
