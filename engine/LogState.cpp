/*
 * Checks a folder for a marker file and composes a time-stamped path there, whether or not the
 * marker exists.
 */
#include "LogState.h"

#include "ProgramFolder.h"

LogState::LogState() : on(false) {}

void LogState::LogSwitch() { LogSwitch(GetProgramFolder()); }

void LogState::LogSwitch(const CString& folder)
{
    on = ::GetFileAttributesW(folder + L"\\KavrelLog.txt") != INVALID_FILE_ATTRIBUTES;
    path = folder + L"\\" + CTime::GetCurrentTime().Format(L"%d_%m_%Y %H_%M_%S") + L".txt";
}
