#pragma once
// Stand-ins for the start-up program's registry reader, launcher and message
// boxes, and scratch folders on disk.

#include "StarterSystem.h"

#include "CWinApp.h"

#include <map>
#include <string>
#include <vector>

namespace startertest {

std::wstring Str(const CString& s);

// One key of the fake HKEY_LOCAL_MACHINE and its "Path" value.
struct FakeKey {
    LSTATUS openStatus = ERROR_SUCCESS;
    bool hasValue = true;
    DWORD type = REG_SZ;
    std::vector<BYTE> data;
};

// Value data as the registry keeps it.
std::vector<BYTE> Utf16(const std::wstring& text, bool bTerminated = true);
std::vector<BYTE> Narrow(const std::string& text);

struct OpenCall {
    std::wstring subKey;
    REGSAM sam;
};

struct LaunchCall {
    std::wstring verb, file;
    bool hasParameters, hasDirectory;
    int show;
    std::wstring currentDirectory;
};

struct MessageBoxCall {
    std::wstring text, caption;
    UINT type;
};

// Installs the stand-ins for the test's lifetime (a fixture member).
class StarterSeams {
public:
    StarterSeams();
    ~StarterSeams();

    std::map<std::wstring, FakeKey> keys;  // by sub-key under HKLM
    std::vector<OpenCall> opens;
    int queries = 0;
    int closes = 0;
    std::vector<LaunchCall> launches;
    INT_PTR launchResult = 42;
    std::vector<MessageBoxCall> boxes;

private:
    ardstart::RegistryReader m_previousReader;
    ardstart::PFN_LAUNCH m_pfnPreviousLauncher;
    AFX_MESSAGEBOX_HOOK m_pfnPreviousHook;
};

// A folder of its own under the temporary folder, removed with its files
// (one level of sub-folders) at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const wchar_t* pszName);
    ~ScratchFolder();
    const std::wstring& Path() const { return m_path; }
    std::wstring operator/(const std::wstring& name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

std::wstring CurrentDirectory();
bool SameFolder(std::wstring a, std::wstring b);
void WriteTextFile(const std::wstring& path, const std::string& content);

}  // namespace startertest
