#pragma once
// Programs the driver starts (the wizard, the start-up program, nsftool) and
// the files it prepares and reads back.

#include <windows.h>

#include <string>

namespace driver {

// The folder of the driver itself: the build's bin folder, beside the
// programs it drives and the sample databases.
std::wstring BinFolder();

// A program the driver started or took over. One still running when its
// object ends (a scenario that failed half-way) is ended then; the watchdog
// ends every one still held.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts exe with the arguments in the folder; fails the scenario when it cannot.
    void Start(const std::wstring& exe, const std::wstring& arguments, const std::wstring& folder);
    // Takes a process started by another program (by its id).
    void Attach(DWORD dwProcessId);
    bool Running() const;
    DWORD Id() const { return m_dwId; }
    HANDLE Handle() const { return m_hProcess; }
    // Waits for the end; answers whether it ended in time.
    bool WaitEnd(DWORD dwMs) const;
    DWORD ExitCode() const;
    // Ends a process still running (after a failed scenario).
    void Kill();

private:
    HANDLE m_hProcess = nullptr;
    DWORD m_dwId = 0;
};

// Ends every program still held by a ChildProcess (the watchdog's clean-up).
void KillStartedPrograms();

// A new empty folder under the temporary folder, removed with its files at
// the end unless ARD_KEEP_SCRATCH is set.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::wstring& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::wstring& Path() const { return m_path; }
    std::wstring operator/(const std::wstring& name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

void CopyFileOrFail(const std::wstring& from, const std::wstring& to);
void MakeFolder(const std::wstring& path);
bool FileExists(const std::wstring& path);
std::string ReadBytes(const std::wstring& path);
void RemoveTree(const std::wstring& path);

// Runs a console program to its end and answers what it wrote on its
// standard output; its exit code goes to *pdwExit.
std::string RunAndCapture(const std::wstring& exe, const std::wstring& arguments, DWORD* pdwExit);

}  // namespace driver
