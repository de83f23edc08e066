// Ardstart.exe as shipped, in a folder of its own under Wine: with a stand-in
// for the main program beside it, and without one.
#include "MainProgramStart.h"
#include "StarterTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace starter_real_run_test_unit {

using namespace startertest;

namespace {

const wchar_t kRuntimeDlls[] = ARD_RUNTIME_DLL_LIST;  // '|' between names
// The upper limit of each wait below; the loops end as soon as they see what they wait for.
const DWORD kWaitMs = 60000;

// The programs and DLLs to be copied are expected beside this test program.
std::wstring BinFolder() { return Str(ardstart::GetModuleDirectory()); }

// A failed assertion leaves only this function: the caller goes on, with the test already marked
// as failed.
void CopyFromBin(const std::wstring& name, const std::wstring& to)
{
    const std::wstring from = BinFolder() + L"\\" + name;
    ASSERT_TRUE(::CopyFileW(from.c_str(), to.c_str(), FALSE)) << ::GetLastError();
}

// The start-up program and the runtime it needs, as they are shipped.
void PlaceStarter(const ScratchFolder& folder)
{
    CopyFromBin(L"Ardstart.exe", folder / L"Ardstart.exe");
    std::wstring dlls = kRuntimeDlls;
    // For "a.dll|b.dll" the first round takes positions 0 to 4 and sets start to 6. The second
    // finds no further '|', takes the rest up to 11 and sets start to 12, which ends the loop.
    for (size_t start = 0; start <= dlls.size();) {
        size_t end = dlls.find(L'|', start);
        if (end == std::wstring::npos)
            end = dlls.size();
        // Skips the empty names that a doubled or trailing '|' would give.
        if (end > start)
            CopyFromBin(dlls.substr(start, end - start), folder / dlls.substr(start, end - start));
        start = end + 1;
    }
}

std::wstring RegisteredNotesPath()
{
    wchar_t szPath[512] = {};
    // The size is counted in bytes, not characters.
    DWORD cb = sizeof(szPath);
    // RegGetValueW always terminates the string it returns, which a plain query does not promise.
    // A missing key, another type or too long a value all give an empty path.
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Lotus\\Notes", L"Path", RRF_RT_REG_SZ,
                       nullptr, szPath, &cb) != ERROR_SUCCESS)
        return std::wstring();
    return szPath;
}

// Carries the process id into the enumeration and the window found back out; hWnd stays null when
// none matches.
struct WindowSearch {
    DWORD pid;
    HWND hWnd;
};

BOOL CALLBACK FindShownWindow(HWND hWnd, LPARAM lParam)
{
    WindowSearch& search = *(WindowSearch*)lParam;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    if (pid != search.pid || !::IsWindowVisible(hWnd))
        return TRUE;
    search.hWnd = hWnd;
    // FALSE ends the enumeration at the first match. EnumWindows then returns FALSE as well, so
    // its result says nothing about success.
    return FALSE;
}

// Runs the start-up program and owns its two handles. Ended and FindWindow need a process, so
// check Started() first.
class StarterProcess {
public:
    StarterProcess(const std::wstring& exe, const std::wstring& currentDirectory)
    {
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        // The path is quoted because it may contain blanks. CreateProcessW may write into the
        // command line, so it gets a buffer of its own and not a constant.
        std::wstring commandLine = L"\"" + exe + L"\"";
        m_bStarted = ::CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0,
                                      nullptr, currentDirectory.c_str(), &si, &m_pi) != FALSE;
    }
    ~StarterProcess()
    {
        if (!m_bStarted)
            return;
        // A program still waiting, for instance on a message box after a failed check, is stopped
        // here so that it does not outlive the test.
        if (::WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(m_pi.hProcess, 1);
        ::CloseHandle(m_pi.hThread);
        ::CloseHandle(m_pi.hProcess);
    }
    bool Started() const { return m_bStarted; }
    // Waits up to dwMs, so the polling loops use it both as the check and as their pause; 0 just
    // asks.
    bool Ended(DWORD dwMs) const { return ::WaitForSingleObject(m_pi.hProcess, dwMs) == WAIT_OBJECT_0; }

    // A shown top-level window of the process, or null.
    HWND FindWindow() const
    {
        WindowSearch search = {m_pi.dwProcessId, nullptr};
        ::EnumWindows(&FindShownWindow, (LPARAM)&search);
        return search.hWnd;
    }

private:
    PROCESS_INFORMATION m_pi = {};
    bool m_bStarted = false;
};

// GetWindowText does not fetch the text of a control in another process, so the message is sent
// directly. The timeout keeps a hung window from blocking the test, and the text is then empty.
std::wstring WindowText(HWND hWnd)
{
    wchar_t szText[1024] = {};
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(hWnd, WM_GETTEXT, 1024, (LPARAM)szText, SMTO_ABORTIFHUNG, 5000, &result);
    return szText;
}

std::wstring ClassName(HWND hWnd)
{
    wchar_t szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, 64);
    return szClass;
}

// The texts of the direct children of class Static, which is where a message box keeps its
// message.
std::vector<std::wstring> StaticTexts(HWND hDialog)
{
    std::vector<std::wstring> texts;
    for (HWND hChild = ::GetWindow(hDialog, GW_CHILD); hChild;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (::CompareStringOrdinal(ClassName(hChild).c_str(), -1, L"Static", -1, TRUE) == CSTR_EQUAL)
            texts.push_back(WindowText(hChild));
    }
    return texts;
}

std::wstring ReadUtf16File(const std::wstring& path, DWORD dwWaitMs)
{
    for (DWORD waited = 0;; waited += 50) {
        HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            std::wstring text(::GetFileSize(h, nullptr) / sizeof(wchar_t), L'\0');
            DWORD cb = 0;
            if (!text.empty())
                ::ReadFile(h, &text[0], (DWORD)(text.size() * sizeof(wchar_t)), &cb, nullptr);
            ::CloseHandle(h);
            return text;
        }
        if (waited >= dwWaitMs)
            return std::wstring();
        ::Sleep(50);
    }
}

// What follows the program's own name on a command line.
std::wstring Arguments(const std::wstring& commandLine)
{
    // A quoted name ends at the closing quote, an unquoted one at the first blank: "C:\a b\x.exe"
    // /q, with the quotes, gives /q.
    size_t end = commandLine[0] == L'"' ? commandLine.find(L'"', 1) : commandLine.find(L' ');
    if (end == std::wstring::npos)
        return std::wstring();
    std::wstring rest = commandLine.substr(end + 1);
    while (!rest.empty() && iswspace(rest.front()))
        rest.erase(rest.begin());
    return rest;
}

TEST(StarterRealRun, StartsTheMainProgramInTheNotesFolder)
{
    const std::wstring notes = RegisteredNotesPath();
    ASSERT_FALSE(notes.empty()) << "the Wine set-up (tools/wine-init.sh) records the Notes folder";
    EXPECT_TRUE(SameFolder(BinFolder(), notes)) << notes;

    ScratchFolder shipped(L"ardstart-run");
    // The starter begins in a third folder, so if the main program runs in the Notes folder, it
    // did not merely inherit the directory the test chose.
    ScratchFolder elsewhere(L"ardstart-cwd");
    PlaceStarter(shipped);
    CopyFromBin(L"starter_fake_ardmoor.exe", shipped / L"Ardmoor.exe");

    StarterProcess starter(shipped / L"Ardstart.exe", elsewhere.Path());
    ASSERT_TRUE(starter.Started()) << ::GetLastError();
    // It ends by itself and shows no window on the way.
    bool bEnded = false;
    for (DWORD waited = 0; !bEnded && waited < kWaitMs; waited += 50) {
        if (HWND hWnd = starter.FindWindow()) {
            // A window counts as a failure, but its texts are logged and it is answered with OK,
            // so the starter can go on instead of using up the whole wait.
            ADD_FAILURE() << "window \"" << testing::PrintToString(WindowText(hWnd)) << "\": "
                          << testing::PrintToString(StaticTexts(hWnd));
            ::PostMessageW(hWnd, WM_COMMAND, IDOK, 0);
        }
        bEnded = starter.Ended(50);
    }
    ASSERT_TRUE(bEnded);

    // The starter can end before the program it started has written its file, so this needs a wait
    // of its own.
    const std::wstring seen = ReadUtf16File(shipped / L"ardmoor-started.txt", kWaitMs);
    ASSERT_FALSE(seen.empty()) << "the main program was not started";
    // The directory comes first and the command line second, each closed by a line end; the one
    // after the command line is trimmed off below.
    const size_t nl = seen.find(L'\n');
    ASSERT_NE(std::wstring::npos, nl);
    const std::wstring currentDirectory = seen.substr(0, nl);
    std::wstring commandLine = seen.substr(nl + 1);
    while (!commandLine.empty() && iswspace(commandLine.back()))
        commandLine.pop_back();
    EXPECT_TRUE(SameFolder(notes, currentDirectory)) << testing::PrintToString(currentDirectory);
    EXPECT_NE(std::wstring::npos, commandLine.find(L"Ardmoor.exe")) << testing::PrintToString(commandLine);
    EXPECT_EQ(L"", Arguments(commandLine)) << testing::PrintToString(commandLine);
}

TEST(StarterRealRun, MissingMainProgramShowsItsMessage)
{
    ScratchFolder shipped(L"ardstart-alone");
    PlaceStarter(shipped);

    StarterProcess starter(shipped / L"Ardstart.exe", shipped.Path());
    ASSERT_TRUE(starter.Started()) << ::GetLastError();
    HWND hBox = nullptr;
    for (DWORD waited = 0; !hBox && waited < kWaitMs; waited += 50) {
        // Each round waits up to 50 ms for the process to end, and ending before a window appears
        // is the failure.
        ASSERT_FALSE(starter.Ended(50)) << "ended without a message";
        hBox = starter.FindWindow();
    }
    ASSERT_NE(nullptr, hBox);
    // The class name Windows gives to dialogs, message boxes included.
    EXPECT_EQ(L"#32770", ClassName(hBox));
    // The caption is the program's file name without its extension, so the real program shows its
    // own name and not that of the tests.
    EXPECT_EQ(L"Ardstart", WindowText(hBox));
    const std::vector<std::wstring> texts = StaticTexts(hBox);
    // An icon in a message box is a Static control too, so the message may be any of the texts
    // found.
    bool bFound = false;
    for (const std::wstring& text : texts)
        bFound |= text == ardstart::kMainProgramMissingText;
    EXPECT_TRUE(bFound) << testing::PrintToString(texts);

    ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
    // The posted IDOK acts like a press of the button, after which the program has to end by
    // itself.
    EXPECT_TRUE(starter.Ended(kWaitMs));
}

}  // namespace

}  // namespace starter_real_run_test_unit
