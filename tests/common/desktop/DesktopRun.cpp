// Starts a test program on a desktop of its own and ends with its exit code.
//
// The test programs run side by side on one Wine server. On a shared
// desktop one program's window becoming active takes the foreground, the
// focus and the window under a screen point from another program's test.
// Each desktop has its own window tree, foreground and focus, so tests
// that read them no longer depend on what runs beside them.
//
//   desktop_run.exe [--shared-desktop] <program> [arguments...]
//
// --shared-desktop starts the program on our own desktop instead: the GUI
// checks under Xvfb draw on the X display's desktop. They are started
// through us all the same for the exit code: ours is the program's Windows
// exit code. Wine's server gives a process half a second to leave once its
// last thread has ended and then kills it, and a program that drew with
// OpenGL (Direct2D through wined3d) can take longer than that to unload
// the X and OpenGL libraries on a loaded machine: run directly, the check's
// shell would see a kill after the check had passed.

#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace desktop_run {

// The command line after our own program's name, as it was given.
const wchar_t* CommandAfterProgramName(const wchar_t* pszLine)
{
    const wchar_t* p = pszLine;
    if (*p == L'"') {
        p = std::wcschr(p + 1, L'"');
        p = p != nullptr ? p + 1 : pszLine + std::wcslen(pszLine);
    } else {
        while (*p != L'\0' && *p != L' ' && *p != L'\t')
            ++p;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    return p;
}

int Run()
{
    const wchar_t* pszCommand = CommandAfterProgramName(::GetCommandLineW());
    static const wchar_t kShared[] = L"--shared-desktop";
    const size_t cchShared = sizeof(kShared) / sizeof(kShared[0]) - 1;
    const bool bShared = std::wcsncmp(pszCommand, kShared, cchShared) == 0 &&
                         (pszCommand[cchShared] == L' ' || pszCommand[cchShared] == L'\t');
    if (bShared)
        pszCommand = CommandAfterProgramName(pszCommand);
    if (*pszCommand == L'\0') {
        std::fprintf(stderr, "desktop_run: no program to start\n");
        return 2;
    }

    wchar_t szDesktop[64];
    std::swprintf(szDesktop, 64, L"ArdTests%lu", static_cast<unsigned long>(::GetCurrentProcessId()));
    HDESK hDesktop = bShared ? nullptr : ::CreateDesktopW(szDesktop, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (!bShared && hDesktop == nullptr) {
        std::fprintf(stderr, "desktop_run: cannot create a desktop (error %lu)\n", ::GetLastError());
        return 2;
    }

    // The program ends with us: a test run that kills us on a time-out
    // leaves nothing behind.
    HANDLE hJob = ::CreateJobObjectW(nullptr, nullptr);
    if (hJob != nullptr) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        ::SetInformationJobObject(hJob, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
    }

    // CreateProcessW may write into the command line.
    const size_t cch = std::wcslen(pszCommand) + 1;
    wchar_t* pszMutable = new wchar_t[cch];

    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.lpDesktop = bShared ? nullptr : szDesktop;
    PROCESS_INFORMATION pi = {};
    // With many programs starting side by side Wine now and then fails a
    // start with an internal error: a missing program fails at once, any
    // other failure is tried again a moment later.
    BOOL bStarted = FALSE;
    DWORD dwStartError = 0;
    for (int nTry = 0; nTry < 3 && !bStarted; ++nTry) {
        if (nTry > 0)
            ::Sleep(1000);
        std::wmemcpy(pszMutable, pszCommand, cch);
        bStarted = ::CreateProcessW(nullptr, pszMutable, nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr,
                                    &si, &pi);
        dwStartError = bStarted ? 0 : ::GetLastError();
        if (dwStartError == ERROR_FILE_NOT_FOUND || dwStartError == ERROR_PATH_NOT_FOUND)
            break;
    }
    delete[] pszMutable;
    if (!bStarted) {
        std::fprintf(stderr, "desktop_run: cannot start the program (error %lu)\n", dwStartError);
        if (hDesktop != nullptr)
            ::CloseDesktop(hDesktop);
        return 2;
    }
    if (hJob != nullptr)
        ::AssignProcessToJobObject(hJob, pi.hProcess);
    ::ResumeThread(pi.hThread);

    ::WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD dwExit = 1;
    ::GetExitCodeProcess(pi.hProcess, &dwExit);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    if (hJob != nullptr)
        ::CloseHandle(hJob);
    if (hDesktop != nullptr)
        ::CloseDesktop(hDesktop);
    // A program that dies before it writes anything (a crash at start-up, an
    // exception code) would otherwise fail with no word at all.
    if (dwExit != 0)
        std::fprintf(stderr, "desktop_run: the program ended with exit code %lu (0x%08lx)\n",
                     static_cast<unsigned long>(dwExit), static_cast<unsigned long>(dwExit));
    return static_cast<int>(dwExit);
}

}  // namespace desktop_run

int main()
{
    return desktop_run::Run();
}
