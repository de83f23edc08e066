// The application profile in the registry (under a key of its own for the
// test) and in an INI file, and the recent-file list kept in it.
#include "TestSupport.h"
#include "afxadv.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "HeapCheck.h"
#include "ImportSlots.h"

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pApp = AfxGetApp();
        ASSERT_NE(pApp, nullptr);
        strKey.Format(L"ArdmoorWinTests-%lu-%lu", ::GetCurrentProcessId(), ::GetTickCount());
        oldKey = pApp->m_pszRegistryKey ? pApp->m_pszRegistryKey : L"";
        bHadKey = pApp->m_pszRegistryKey != nullptr;
        oldProfile = pApp->m_pszProfileName ? pApp->m_pszProfileName : L"";
    }
    void TearDown() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"Software\\") + strKey);
        ::RegDeleteKeyW(HKEY_CURRENT_USER, CString(L"Software\\") + strKey);
        pApp->SetRegistryKey(bHadKey ? (LPCTSTR)oldKey : nullptr);
        free(const_cast<LPTSTR>(pApp->m_pszProfileName));
        pApp->m_pszProfileName = _wcsdup(oldProfile);
    }
    bool KeyExists(const CString& path)
    {
        HKEY h;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &h) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(h);
        return true;
    }
    CWinApp* pApp = nullptr;
    CString strKey, oldKey, oldProfile;
    bool bHadKey = false;
};

// The system's RegQueryValueExW, watched: the value is read into a copy of
// the caller's buffer with guard bytes after the count the caller gave; a
// registry that writes past that count is noted, and only the count's bytes
// go back to the caller.
typedef decltype(&::RegQueryValueExW) QueryValueFn;
QueryValueFn g_pfnSystemQuery = nullptr;
std::vector<std::wstring> g_writtenPastTheCount;  // the values' names

LONG WINAPI WatchedQueryValue(HKEY hKey, LPCWSTR pszName, LPDWORD pReserved, LPDWORD pType, LPBYTE pData,
                              LPDWORD pcbData)
{
    if (pData == nullptr || pcbData == nullptr)
        return g_pfnSystemQuery(hKey, pszName, pReserved, pType, pData, pcbData);
    const BYTE kGuard = 0xA5;
    const DWORD cbGiven = *pcbData;
    std::vector<BYTE> copy(pData, pData + cbGiven);
    copy.resize(cbGiven + 8, kGuard);
    const LONG lResult = g_pfnSystemQuery(hKey, pszName, pReserved, pType, copy.data(), pcbData);
    if (std::any_of(copy.begin() + cbGiven, copy.end(), [&](BYTE b) { return b != kGuard; }))
        g_writtenPastTheCount.push_back(pszName != nullptr ? pszName : L"");
    std::memcpy(pData, copy.data(), cbGiven);
    return lResult;
}

TEST_F(ProfileTest, ValuesRoundTripUnderTheApplicationKey)
{
    pApp->SetRegistryKey(strKey);
    EXPECT_STREQ(pApp->m_pszProfileName, pApp->m_pszAppName);
    EXPECT_TRUE(pApp->WriteProfileInt(L"Section", L"Number", -42));
    EXPECT_TRUE(pApp->WriteProfileString(L"Section", L"Text", L"Ärger über Öl"));
    BYTE data[] = {0, 1, 2, 0xFE, 0xFF};
    EXPECT_TRUE(pApp->WriteProfileBinary(L"Section", L"Blob", data, sizeof(data)));

    EXPECT_EQ((int)pApp->GetProfileInt(L"Section", L"Number", 5), -42);
    EXPECT_EQ(pApp->GetProfileString(L"Section", L"Text"), L"Ärger über Öl");
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(pApp->GetProfileBinary(L"Section", L"Blob", &pData, &nBytes));
    ASSERT_EQ(nBytes, sizeof(data));
    EXPECT_EQ(memcmp(pData, data, nBytes), 0);
    delete[] pData;
    EXPECT_TRUE(KeyExists(CString(L"Software\\") + strKey + L"\\" + pApp->m_pszAppName + L"\\Section"));

    // Missing values and values of the wrong type read as the default.
    EXPECT_EQ(pApp->GetProfileInt(L"Section", L"Missing", 7), 7u);
    EXPECT_EQ(pApp->GetProfileInt(L"Section", L"Text", 8), 8u);
    EXPECT_EQ(pApp->GetProfileString(L"Section", L"Number", L"dflt"), L"dflt");
    EXPECT_FALSE(pApp->GetProfileBinary(L"Section", L"Text", &pData, &nBytes));
    EXPECT_EQ(pData, nullptr);

    // Null value deletes the entry, null entry the section.
    EXPECT_TRUE(pApp->WriteProfileString(L"Section", L"Text", nullptr));
    EXPECT_EQ(pApp->GetProfileString(L"Section", L"Text", L"gone"), L"gone");
    EXPECT_TRUE(pApp->WriteProfileString(L"Section", nullptr, nullptr));
    EXPECT_FALSE(KeyExists(CString(L"Software\\") + strKey + L"\\" + pApp->m_pszAppName + L"\\Section"));
}

TEST_F(ProfileTest, AStringWithoutTerminatorIsReadWhole)
{
    pApp->SetRegistryKey(strKey);
    HKEY hSection = pApp->GetSectionKey(L"Raw");
    ASSERT_NE(hSection, nullptr);
    const wchar_t raw[] = {L'a', L'b', L'c'};
    ::RegSetValueExW(hSection, L"NoNull", 0, REG_SZ, (const BYTE*)raw, sizeof(raw));
    ::RegCloseKey(hSection);
    EXPECT_EQ(pApp->GetProfileString(L"Raw", L"NoNull"), L"abc");
}

TEST_F(ProfileTest, ValuesOfEveryShortLengthAreReadWholeWithinTheBufferHandedOver)
{
    // Wine ends a string stored without its terminator past the buffer it
    // is given when that buffer is under a character: a one-byte string read
    // into a buffer of its size. Every registry read goes through the watch.
    test_imports::ScopedImportRoute route("advapi32.dll", "RegQueryValueExW",
                                          reinterpret_cast<void*>(&WatchedQueryValue));
    ASSERT_TRUE(route.IsRouted());
    g_pfnSystemQuery = reinterpret_cast<QueryValueFn>(route.System());
    g_writtenPastTheCount.clear();

    pApp->SetRegistryKey(strKey);
    HKEY hSection = pApp->GetSectionKey(L"Lengths");
    ASSERT_NE(hSection, nullptr);
    // No NUL among the bytes, nor just after a value's last whole character:
    // the registry stores each value with exactly the bytes it is given.
    std::vector<BYTE> bytes(16);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(i % 2 == 0 ? 'a' + i : 0x30 + i);
    struct Kind {
        DWORD type;
        const wchar_t* name;
    };
    const Kind kKinds[] = {{REG_SZ, L"Text"}, {REG_EXPAND_SZ, L"Expand"}, {REG_BINARY, L"Blob"}};
    const DWORD kLongest = 9;
    for (const Kind& kind : kKinds)
        for (DWORD n = 0; n <= kLongest; ++n) {
            CString name;
            name.Format(L"%s%lu", kind.name, n);
            ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExW(hSection, name, 0, kind.type, bytes.data(), n)) << name;
        }
    ::RegCloseKey(hSection);

    for (const Kind& kind : kKinds)
        for (DWORD n = 0; n <= kLongest; ++n) {
            CString name;
            name.Format(L"%s%lu", kind.name, n);
            if (kind.type == REG_BINARY) {
                LPBYTE pData = nullptr;
                UINT nBytes = 0;
                ASSERT_TRUE(pApp->GetProfileBinary(L"Lengths", name, &pData, &nBytes)) << name;
                EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + n),
                          std::vector<BYTE>(pData, pData + nBytes))
                    << name;
                delete[] pData;
            } else {
                // The whole characters; an odd last byte is no character.
                std::wstring expected(n / sizeof(wchar_t), L'\0');
                std::memcpy(&expected[0], bytes.data(), expected.size() * sizeof(wchar_t));
                EXPECT_EQ(CString(expected.c_str()), pApp->GetProfileString(L"Lengths", name, L"default")) << name;
            }
        }
    for (const std::wstring& name : g_writtenPastTheCount)
        ADD_FAILURE() << "the registry wrote past the buffer handed over reading " << CStringA(name.c_str()).GetString();
    EXPECT_TRUE(test_heap::EveryHeapIsSound());
}

TEST_F(ProfileTest, AnEmptyKeyPutsTheProfileDirectlyUnderSoftware)
{
    // The profile name is our unique key, so the test removes what it made.
    free(const_cast<LPTSTR>(pApp->m_pszAppName));
    CString oldApp = L"Window Layer Tests";
    pApp->m_pszAppName = _wcsdup(strKey);
    pApp->SetRegistryKey(L"");
    EXPECT_TRUE(pApp->WriteProfileInt(L"S", L"V", 3));
    EXPECT_TRUE(KeyExists(CString(L"Software\\") + strKey + L"\\S"));
    EXPECT_EQ(pApp->GetProfileInt(L"S", L"V", 0), 3u);
    free(const_cast<LPTSTR>(pApp->m_pszAppName));
    pApp->m_pszAppName = _wcsdup(oldApp);
}

TEST_F(ProfileTest, WithoutAKeyTheProfileIsAnIniFile)
{
    pApp->SetRegistryKey(nullptr);
    wchar_t szDir[MAX_PATH], szFile[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szDir);
    ::GetTempFileNameW(szDir, L"ini", 0, szFile);
    free(const_cast<LPTSTR>(pApp->m_pszProfileName));
    pApp->m_pszProfileName = _wcsdup(szFile);
    EXPECT_EQ(pApp->GetAppRegistryKey(), nullptr);
    EXPECT_TRUE(pApp->WriteProfileInt(L"Ini", L"N", 12));
    EXPECT_TRUE(pApp->WriteProfileString(L"Ini", L"S", L"text"));
    BYTE data[] = {0x00, 0x7F, 0xA5};
    EXPECT_TRUE(pApp->WriteProfileBinary(L"Ini", L"B", data, sizeof(data)));
    EXPECT_EQ(pApp->GetProfileInt(L"Ini", L"N", 0), 12u);
    EXPECT_EQ(pApp->GetProfileString(L"Ini", L"S"), L"text");
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(pApp->GetProfileBinary(L"Ini", L"B", &pData, &nBytes));
    ASSERT_EQ(nBytes, 3u);
    EXPECT_EQ(memcmp(pData, data, 3), 0);
    delete[] pData;
    // A damaged binary value is refused, not half read.
    pApp->WriteProfileString(L"Ini", L"B", L"AZ");
    EXPECT_FALSE(pApp->GetProfileBinary(L"Ini", L"B", &pData, &nBytes));
    ::DeleteFileW(szFile);
}

TEST_F(ProfileTest, RecentFilesAreKeptNewestFirstAndReadBack)
{
    pApp->SetRegistryKey(strKey);
    pApp->LoadStdProfileSettings(4);
    ASSERT_NE(pApp->m_pRecentFileList, nullptr);
    for (LPCWSTR psz : {L"C:\\a.txt", L"C:\\b.txt", L"C:\\A.TXT", L"C:\\c.txt", L"C:\\d.txt", L"C:\\e.txt"})
        pApp->AddToRecentFileList(psz);
    CRecentFileList& mru = *pApp->m_pRecentFileList;
    EXPECT_EQ(mru[0], L"C:\\e.txt");
    EXPECT_EQ(mru[1], L"C:\\d.txt");
    EXPECT_EQ(mru[2], L"C:\\c.txt");
    EXPECT_EQ(mru[3], L"C:\\A.TXT");  // a.txt moved up once, b.txt fell off
    pApp->SaveStdProfileSettings();
    EXPECT_EQ(pApp->GetProfileString(L"Recent File List", L"File1"), L"C:\\e.txt");

    pApp->LoadStdProfileSettings(4);
    EXPECT_EQ((*pApp->m_pRecentFileList)[3], L"C:\\A.TXT");
    delete pApp->m_pRecentFileList;
    pApp->m_pRecentFileList = nullptr;
}

}  // namespace
