// Stands in for the main program in the start-up program's real runs: writes
// the current directory and the command line it was started with into
// ardmoor-started.txt beside itself (UTF-16, one per line) and ends.
#include <windows.h>

#include <cwchar>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    wchar_t szPath[MAX_PATH + 32] = {};
    const DWORD n = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    wchar_t* pszSlash = std::wcsrchr(szPath, L'\\');
    if (n == 0 || n >= MAX_PATH || !pszSlash)
        return 1;
    wchar_t szDir[32768] = {};
    ::GetCurrentDirectoryW(32768, szDir);

    // Written under another name first, so a reader never sees half of it.
    std::wcscpy(pszSlash + 1, L"ardmoor-started.tmp");
    wchar_t szFinal[MAX_PATH + 32];
    std::wcscpy(szFinal, szPath);
    std::wcscpy(std::wcsrchr(szFinal, L'\\') + 1, L"ardmoor-started.txt");
    HANDLE h = ::CreateFileW(szPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 1;
    DWORD cb = 0;
    const LPCWSTR pszCommandLine = ::GetCommandLineW();
    ::WriteFile(h, szDir, (DWORD)(std::wcslen(szDir) * sizeof(wchar_t)), &cb, nullptr);
    ::WriteFile(h, L"\n", sizeof(wchar_t), &cb, nullptr);
    ::WriteFile(h, pszCommandLine, (DWORD)(std::wcslen(pszCommandLine) * sizeof(wchar_t)), &cb,
                nullptr);
    ::WriteFile(h, L"\n", sizeof(wchar_t), &cb, nullptr);
    ::CloseHandle(h);
    return ::MoveFileExW(szPath, szFinal, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
