/*
 * Lets the start-up code run in tests without the real registry, launcher or message boxes. A
 * StarterSeams object installs fake functions when it is built and puts the previous ones back
 * when it is destroyed. In between, the fakes answer from the data a test stored in that object
 * and log each call there, reaching it through one global pointer. Also here are the application
 * object, the set-up of MFC, and helpers for strings, scratch folders and files.
 */
#include "StarterTestSupport.h"

#include "CTolvanerApp.h"

#include <gtest/gtest.h>

#include <cstring>

// The application object gives the message boxes their caption: this test
// program's file name, as the start-up program's boxes show its own.
CTolvanerApp theApp;

namespace startertest {

namespace {

// The fakes have fixed signatures with no room for a context pointer, so they find the current
// object here. It must be set whenever one of them is called.
StarterSeams* g_pSeams = nullptr;

class StarterEnvironment : public ::testing::Environment {
public:
    // Runs once before the first test. The tests use MFC, which has to be initialised before that.
    void SetUp() override
    {
        AfxWinInit(::GetModuleHandleW(nullptr), nullptr, const_cast<LPWSTR>(L""), SW_SHOWNORMAL);
    }
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StarterEnvironment);

// A made-up handle that carries the entry's position in the map: the third entry, index 2, gets
// 0x1002. It is never null. Adding or removing keys while a handle is open would shift the
// positions.
HKEY KeyHandle(size_t nIndex) { return (HKEY)(INT_PTR)(0x1000 + nIndex); }

const FakeKey* KeyOfHandle(HKEY hKey)
{
    size_t i = 0;
    for (const auto& entry : g_pSeams->keys) {
        if (KeyHandle(i++) == hKey)
            return &entry.second;
    }
    return nullptr;
}

LSTATUS WINAPI FakeOpenKey(HKEY hParent, LPCWSTR pszSubKey, DWORD, REGSAM sam, HKEY* phKey)
{
    // Logged before any check, so tests also see the opens that fail.
    g_pSeams->opens.push_back({pszSubKey, sam});
    *phKey = nullptr;
    if (hParent != HKEY_LOCAL_MACHINE)
        return ERROR_FILE_NOT_FOUND;
    size_t i = 0;
    for (const auto& entry : g_pSeams->keys) {
        // Compares with case, unlike the real registry, so a test has to spell the key just as the
        // code does.
        if (entry.first == pszSubKey) {
            if (entry.second.openStatus == ERROR_SUCCESS)
                *phKey = KeyHandle(i);
            return entry.second.openStatus;
        }
        ++i;
    }
    return ERROR_FILE_NOT_FOUND;
}

// As the system's query: the data only when it fits, else the size it needs.
LSTATUS WINAPI FakeQueryValue(HKEY hKey, LPCWSTR pszName, DWORD*, DWORD* pdwType, BYTE* pbData,
                              DWORD* pcbData)
{
    // Counts failed queries too, which lets a test prove that the reader was not called at all.
    ++g_pSeams->queries;
    const FakeKey* pKey = KeyOfHandle(hKey);
    if (!pKey)
        return ERROR_INVALID_HANDLE;
    if (!pKey->hasValue || std::wstring(pszName) != L"Path")
        return ERROR_FILE_NOT_FOUND;
    if (pdwType)
        *pdwType = pKey->type;
    const DWORD cbNeeded = (DWORD)pKey->data.size();
    // With 300 bytes of data and room for 260, nothing is copied, the size becomes 300 and the
    // caller is told that there is more. Without a buffer the call succeeds and gives just the
    // size.
    if (pbData && cbNeeded > *pcbData) {
        *pcbData = cbNeeded;
        return ERROR_MORE_DATA;
    }
    if (pbData && cbNeeded)
        std::memcpy(pbData, pKey->data.data(), cbNeeded);
    *pcbData = cbNeeded;
    return ERROR_SUCCESS;
}

LSTATUS WINAPI FakeCloseKey(HKEY)
{
    // The handle is not looked at; tests compare this count with the number of successful opens.
    ++g_pSeams->closes;
    return ERROR_SUCCESS;
}

HINSTANCE WINAPI FakeLaunch(HWND, LPCWSTR pszVerb, LPCWSTR pszFile, LPCWSTR pszParameters,
                            LPCWSTR pszDirectory, INT nShow)
{
    // The current directory is taken now because the caller changes it back after the launch. A
    // null verb or file is logged as "(null)", which keeps it apart from an empty string.
    g_pSeams->launches.push_back({pszVerb ? pszVerb : L"(null)", pszFile ? pszFile : L"(null)",
                                  pszParameters != nullptr, pszDirectory != nullptr, nShow,
                                  CurrentDirectory()});
    return (HINSTANCE)g_pSeams->launchResult;
}

int CALLBACK RecordMessageBox(HWND, LPCTSTR pszText, LPCTSTR pszCaption, UINT nType)
{
    g_pSeams->boxes.push_back({pszText ? pszText : L"", pszCaption ? pszCaption : L"(null)", nType});
    // Answers at once as if OK had been pressed, so no test waits for a user.
    return IDOK;
}

}  // namespace

// Takes the length from the CString, so a null character inside the text would be kept and show up
// in a comparison.
std::wstring Str(const CString& s) { return std::wstring(s.GetString(), (size_t)s.GetLength()); }

std::vector<BYTE> Utf16(const std::wstring& text, bool bTerminated)
{
    // The four characters of "C:\N" give 10 bytes with the terminator and 8 without. Reading one
    // past size() is allowed, since c_str() ends in a null.
    const size_t cb = (text.size() + (bTerminated ? 1 : 0)) * sizeof(wchar_t);
    std::vector<BYTE> data(cb);
    std::memcpy(data.data(), text.c_str(), cb);
    return data;
}

std::vector<BYTE> Narrow(const std::string& text)
{
    // The extra byte is the terminator.
    return std::vector<BYTE>(text.c_str(), text.c_str() + text.size() + 1);
}

StarterSeams::StarterSeams()
{
    // Set before the fakes are installed, so none of them can run without an object to log to.
    g_pSeams = this;
    const ardstart::RegistryReader reader = {&FakeOpenKey, &FakeQueryValue, &FakeCloseKey};
    m_previousReader = ardstart::SetRegistryReader(&reader);
    m_pfnPreviousLauncher = ardstart::SetLauncher(&FakeLaunch);
    m_pfnPreviousHook = AfxSetMessageBoxHook(&RecordMessageBox);
}

StarterSeams::~StarterSeams()
{
    // Puts back what was there before in the reverse order, and clears the pointer only when the
    // fakes are no longer installed by this object.
    AfxSetMessageBoxHook(m_pfnPreviousHook);
    ardstart::SetLauncher(m_pfnPreviousLauncher);
    ardstart::SetRegistryReader(&m_previousReader);
    g_pSeams = nullptr;
}

ScratchFolder::ScratchFolder(const wchar_t* pszName)
{
    wchar_t szTemp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
    m_path = szTemp;
    while (!m_path.empty() && m_path.back() == L'\\')
        m_path.pop_back();
    // The process id and tick count keep separate runs apart; the given name keeps apart folders
    // made within the same tick, so it should differ within one test.
    m_path += L"\\" + std::wstring(pszName) + L"-" + std::to_wstring(::GetCurrentProcessId()) +
              L"-" + std::to_wstring(::GetTickCount());
    // An ASSERT macro returns from the function, which gtest does not allow in a constructor, so
    // this one only reports.
    EXPECT_TRUE(::CreateDirectoryW(m_path.c_str(), nullptr)) << ::GetLastError();
}

// Clears the folder and one level of sub-folders, so tests must not nest deeper. A folder has to
// be empty before Windows removes it, hence the files go first.
ScratchFolder::~ScratchFolder()
{
    // Files first, then sub-folders' files, then the folders.
    for (int pass = 0; pass < 2; ++pass) {
        WIN32_FIND_DATAW fd;
        HANDLE hFind = ::FindFirstFileW((m_path + L"\\*").c_str(), &fd);
        if (hFind == INVALID_HANDLE_VALUE)
            break;
        do {
            const std::wstring name = fd.cFileName;
            // Every listing contains these two; following ".." would delete files outside the
            // scratch folder.
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = m_path + L"\\" + name;
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                ::DeleteFileW(path.c_str());
                continue;
            }
            WIN32_FIND_DATAW inner;
            HANDLE hInner = ::FindFirstFileW((path + L"\\*").c_str(), &inner);
            if (hInner != INVALID_HANDLE_VALUE) {
                do {
                    if (!(inner.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                        ::DeleteFileW((path + L"\\" + inner.cFileName).c_str());
                } while (::FindNextFileW(hInner, &inner));
                ::FindClose(hInner);
            }
            ::RemoveDirectoryW(path.c_str());
        } while (::FindNextFileW(hFind, &fd));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryW(m_path.c_str());
}

std::wstring CurrentDirectory()
{
    // Asked without a buffer, the system returns the size with the terminator; the second call
    // returns the length without it. For "C:\" that is 4, then 3. A second result that is not
    // smaller means the text did not fit, and the string is then empty.
    const DWORD n = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring dir(n, L'\0');
    const DWORD m = ::GetCurrentDirectoryW(n, &dir[0]);
    dir.resize(m < n ? m : 0);
    return dir;
}

// Compares the text only, ignoring case and trailing backslashes: "C:\Notes\" equals "c:\notes".
// The arguments are passed by value because they are trimmed here.
bool SameFolder(std::wstring a, std::wstring b)
{
    while (!a.empty() && a.back() == L'\\')
        a.pop_back();
    while (!b.empty() && b.back() == L'\\')
        b.pop_back();
    return ::CompareStringOrdinal(a.c_str(), (int)a.size(), b.c_str(), (int)b.size(), TRUE) ==
           CSTR_EQUAL;
}

void WriteTextFile(const std::wstring& path, const std::string& content)
{
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    // On failure this leaves the function before anything is written, but the calling test goes
    // on.
    ASSERT_NE(INVALID_HANDLE_VALUE, h) << ::GetLastError();
    DWORD cb = 0;
    ::WriteFile(h, content.data(), (DWORD)content.size(), &cb, nullptr);
    ::CloseHandle(h);
}

}  // namespace startertest
