#pragma once
// The session's log switch: on when a "KavrelLog.txt" sits in the program's
// folder, with the name of a log file stamped with the local time. Nothing
// is written to that file.

#include <afx.h>

class LogState {
public:
    LogState();

    // Looks in the program's folder.
    void LogSwitch();
    // Looks in the given folder (no trailing backslash).
    void LogSwitch(const CString& folder);

    bool on;
    CString path;
};
