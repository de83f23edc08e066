/*
 * Runs other programs for the scenarios and handles their files. A ChildProcess enters the shared
 * list g_held when it is started or attached and leaves it in its destructor, so
 * KillStartedPrograms can end whatever is still held, even from the watchdog's thread. A lock
 * guards that list. Most set-up failures go through Fail, which throws Abort, and the destructors
 * then clean up processes and scratch folders.
 */
#include "DriverProcess.h"

#include "DriverCheck.h"

#include <cstdlib>
#include <vector>

namespace driver {

std::wstring BinFolder()
{
    wchar_t sz[MAX_PATH + 1] = {};
    const DWORD n = ::GetModuleFileNameW(nullptr, sz, MAX_PATH);
    std::wstring path(sz, n);
    const size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

namespace {

// Plain pointers that own nothing: an object must stay at its address from Hold until Release.
std::vector<ChildProcess*> g_held;
CRITICAL_SECTION g_heldLock;
struct HeldLockInit {
    HeldLockInit() { ::InitializeCriticalSection(&g_heldLock); }
} g_heldLockInit;

void Hold(ChildProcess* pProcess)
{
    ::EnterCriticalSection(&g_heldLock);
    g_held.push_back(pProcess);
    ::LeaveCriticalSection(&g_heldLock);
}

void Release(ChildProcess* pProcess)
{
    ::EnterCriticalSection(&g_heldLock);
    for (auto it = g_held.begin(); it != g_held.end(); ++it)
        if (*it == pProcess) {
            // erase invalidates the iterator, so the loop must stop here.
            g_held.erase(it);
            break;
        }
    ::LeaveCriticalSection(&g_heldLock);
}

// CreateProcess with the program's own name first on the command line.
PROCESS_INFORMATION Launch(const std::wstring& exe, const std::wstring& arguments, const std::wstring& folder,
                           STARTUPINFOW& si, BOOL bInheritHandles, DWORD dwFlags)
{
    PROCESS_INFORMATION pi = {};
    // The quotes keep a path with spaces as one argument. The string is a local, writable one
    // because CreateProcessW may modify its command line buffer.
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    if (!::CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, bInheritHandles, dwFlags, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &si, &pi))
        Fail(Format(L"cannot start %ls (error %lu)", exe.c_str(), ::GetLastError()));
    return pi;
}

}  // namespace

void KillStartedPrograms()
{
    ::EnterCriticalSection(&g_heldLock);
    // The lock stays held during the kills, so a destructor on another thread waits in Release and
    // cannot close a handle still in use here.
    for (ChildProcess* pProcess : g_held)
        pProcess->Kill();
    ::LeaveCriticalSection(&g_heldLock);
}

ChildProcess::~ChildProcess()
{
    if (!m_hProcess)
        return;
    // Leaves the list before the handle is closed; otherwise KillStartedPrograms could reach a
    // closed handle or a destroyed object.
    Release(this);
    Kill();
    ::CloseHandle(m_hProcess);
}

void ChildProcess::Start(const std::wstring& exe, const std::wstring& arguments, const std::wstring& folder)
{
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    const PROCESS_INFORMATION pi = Launch(exe, arguments, folder, si, FALSE, 0);
    ::CloseHandle(pi.hThread);
    m_hProcess = pi.hProcess;
    m_dwId = pi.dwProcessId;
    // Registered last, when the handle that Kill needs is set.
    Hold(this);
}

void ChildProcess::Attach(DWORD dwProcessId)
{
    // An attached process is treated like a started one afterwards: the destructor kills it if it
    // still runs.
    m_hProcess = ::OpenProcess(PROCESS_ALL_ACCESS, FALSE, dwProcessId);
    if (!m_hProcess)
        Fail(Format(L"cannot open process %lu (error %lu)", dwProcessId, ::GetLastError()));
    m_dwId = dwProcessId;
    Hold(this);
}

// A timeout of 0 only polls, and WAIT_TIMEOUT then means that the process has not ended.
bool ChildProcess::Running() const { return m_hProcess && ::WaitForSingleObject(m_hProcess, 0) == WAIT_TIMEOUT; }

bool ChildProcess::WaitEnd(DWORD dwMs) const
{
    // Without a process there is nothing to wait for, which counts as ended.
    return !m_hProcess || ::WaitForSingleObject(m_hProcess, dwMs) == WAIT_OBJECT_0;
}

DWORD ChildProcess::ExitCode() const
{
    // This value comes back both when there is no process and while one still runs, so call
    // WaitEnd first for a real exit code.
    DWORD dw = STILL_ACTIVE;
    if (m_hProcess)
        ::GetExitCodeProcess(m_hProcess, &dw);
    return dw;
}

void ChildProcess::Kill()
{
    // Termination is only requested by the first call and completes later, so the second waits up
    // to 5 seconds for the process to be gone.
    if (Running()) {
        ::TerminateProcess(m_hProcess, 99);
        ::WaitForSingleObject(m_hProcess, 5000);
    }
}

ScratchFolder::ScratchFolder(const std::wstring& name)
{
    wchar_t szTemp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
    std::wstring base = szTemp;
    // GetTempPathW ends its result with a backslash. "C:\Temp\" with the name "shell" in process
    // 1234 becomes "C:\Temp\shell-1234".
    while (!base.empty() && base.back() == L'\\')
        base.pop_back();
    m_path = base + L"\\" + name + L"-" + std::to_wstring(::GetCurrentProcessId());
    // Process ids are reused, so a folder left by an earlier run may have the same name.
    RemoveTree(m_path);
    MakeFolder(m_path);
}

ScratchFolder::~ScratchFolder()
{
    // The variable only has to exist for the folder to be kept; its value is not looked at.
    if (!_wgetenv(L"ARD_KEEP_SCRATCH"))
        RemoveTree(m_path);
}

void CopyFileOrFail(const std::wstring& from, const std::wstring& to)
{
    if (!::CopyFileW(from.c_str(), to.c_str(), FALSE))
        Fail(Format(L"cannot copy %ls to %ls (error %lu)", from.c_str(), to.c_str(), ::GetLastError()));
}

void MakeFolder(const std::wstring& path)
{
    if (!::CreateDirectoryW(path.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        Fail(Format(L"cannot make the folder %ls (error %lu)", path.c_str(), ::GetLastError()));
}

bool FileExists(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadBytes(const std::wstring& path)
{
    // Sharing for writing lets a file be read while another program still has it open to write.
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    // A file that cannot be opened gives the same empty string as an empty file; use FileExists to
    // tell them apart.
    if (h == INVALID_HANDLE_VALUE)
        return std::string();
    std::string bytes;
    char buf[65536];
    DWORD cb = 0;
    while (::ReadFile(h, buf, sizeof(buf), &cb, nullptr) && cb)
        bytes.append(buf, cb);
    ::CloseHandle(h);
    return bytes;
}

void RemoveTree(const std::wstring& path)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = ::FindFirstFileW((path + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = fd.cFileName;
            // Following these two entries would recurse into the same folder without end or climb
            // into its parent.
            if (name == L"." || name == L"..")
                continue;
            const std::wstring child = path + L"\\" + name;
            // Children go first because RemoveDirectoryW takes only empty folders. Files lose
            // their attributes before deletion, since DeleteFileW refuses read-only ones.
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else {
                ::SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileW(child.c_str());
            }
        } while (::FindNextFileW(h, &fd));
        ::FindClose(h);
    }
    ::RemoveDirectoryW(path.c_str());
}

std::string RunAndCapture(const std::wstring& exe, const std::wstring& arguments, DWORD* pdwExit)
{
    // TRUE makes both pipe ends inheritable; the read end is then taken out again, so the child
    // receives only the write end it needs.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
    HANDLE hRead = nullptr, hWrite = nullptr;
    if (!::CreatePipe(&hRead, &hWrite, &sa, 0))
        Fail(L"cannot make a pipe");
    ::SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hWrite;
    // Only standard output is captured; the child's errors go where the driver's own go.
    si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi = {};
    try {
        pi = Launch(exe, arguments, std::wstring(), si, TRUE, CREATE_NO_WINDOW);
    } catch (const Abort&) {
        ::CloseHandle(hRead);
        ::CloseHandle(hWrite);
        // The pipe ends are raw handles that no destructor closes, hence the closing here before
        // Abort travels on.
        throw;
    }
    ::CloseHandle(hWrite);
    std::string out;
    char buf[65536];
    DWORD cb = 0;
    // Reads before waiting, because a child that fills the pipe would block and never end. The
    // loop finishes when the last write end closes, which is why the driver's own copy was closed
    // first.
    while (::ReadFile(hRead, buf, sizeof(buf), &cb, nullptr) && cb)
        out.append(buf, cb);
    ::CloseHandle(hRead);
    ::WaitForSingleObject(pi.hProcess, kWaitMs);
    ::GetExitCodeProcess(pi.hProcess, pdwExit);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return out;
}

}  // namespace driver
