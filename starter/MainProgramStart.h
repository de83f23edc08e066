#pragma once
// The start-up program's one job: start the main program, which lies beside
// it, from the Notes client's program directory.

#include "afx.h"

namespace ardstart {

extern const wchar_t kMainProgramName[];       // "Ardmoor.exe"
extern const wchar_t kMainProgramMissingText[];
extern const wchar_t kNotesMissingText[];

enum class StartResult {
    Started,
    MainProgramMissing,  // told to the user; Notes was not looked up
    NotesMissing,        // told to the user; nothing started
    LaunchFailed,        // the shell's failure told to the user
};

// The folder of the running program, without trailing backslashes; empty
// when its path has no backslash.
CString GetModuleDirectory();

// Starts <pszStarterFolder>\Ardmoor.exe with the Notes program directory as
// its current directory; this process's current directory is the same
// afterwards. Failures are shown in message boxes.
StartResult StartMainProgram(LPCWSTR pszStarterFolder);

// The message for a failed shell start (its result of 32 or less), with the
// system's text for the reason.
CString LaunchFailedText(INT_PTR nShellResult);

}  // namespace ardstart
