// The application's registry profile (or INI file) and the standard
// settings kept in it.
#include "CWinApp.h"
#include "CRecentFileList.h"
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace afxprofile_detail {

const wchar_t kRecentFileSection[] = L"Recent File List";
const wchar_t kRecentFileEntry[] = L"File%d";
// Load and save of the standard settings both go through these two names, so changing either one
// leaves values already stored unread.
const wchar_t kSettingsSection[] = L"Settings";
const wchar_t kPreviewPagesEntry[] = L"PreviewPages";

// Closes the registry key it holds when it goes out of scope.
class ProfileKey {
public:
    // Takes ownership of the key. Null is accepted, so the result of GetSectionKey can be wrapped
    // first and tested afterwards.
    explicit ProfileKey(HKEY hKey) : m_hKey(hKey) {}
    ~ProfileKey()
    {
        if (m_hKey)
            ::RegCloseKey(m_hKey);
    }
    // Two copies would close the same key twice, so copying is ruled out.
    ProfileKey(const ProfileKey&) = delete;
    ProfileKey& operator=(const ProfileKey&) = delete;
    operator HKEY() const { return m_hKey; }

private:
    HKEY m_hKey;
};

// Reads a value whole: its type and its bytes as stored. The buffer handed
// over has a character's room past the value, zeroed, and the registry is
// told so: a registry ends a string stored without its terminator in that
// room (Wine writes the terminator past a buffer of under a character, so a
// one-byte string read into a buffer of its size lost two bytes of the heap).
// The bytes kept are the value's alone; the readers end the text themselves.
LONG ReadProfileValue(HKEY hKey, LPCWSTR lpszEntry, DWORD& dwType, std::vector<BYTE>& data)
{
    // The first query asks only for the size, the second fetches the bytes. If the value grows in
    // between beyond the spare room, the second query fails and its error goes to the caller with
    // data left empty.
    DWORD dwCount = 0;
    LONG lResult = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
    if (lResult != ERROR_SUCCESS)
        return lResult;
    // Keeps the size plus the spare character within a DWORD, since the buffer size is passed to
    // the registry as one.
    if (dwCount > MAXDWORD - sizeof(wchar_t))
        return ERROR_MORE_DATA;
    data.assign(dwCount + sizeof(wchar_t), 0);
    DWORD cb = static_cast<DWORD>(data.size());
    lResult = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &dwType, data.data(), &cb);
    // Cuts the spare room off again: a 6-byte value is read into an 8-byte buffer and leaves 6
    // bytes in data.
    data.resize(lResult == ERROR_SUCCESS ? cb : 0);
    return lResult;
}

// Sets a value, then reports whether the registry took it.
BOOL WriteProfileValue(HKEY hKey, LPCWSTR lpszEntry, DWORD dwType, const BYTE* pData, DWORD cb)
{
    // A null key gives FALSE here, which lets callers pass on a section key that could not be
    // opened without testing it.
    return hKey && ::RegSetValueExW(hKey, lpszEntry, 0, dwType, pData, cb) == ERROR_SUCCESS;
}

}  // namespace afxprofile_detail

using namespace afxprofile_detail;

// Chooses where all settings live. A non-null m_pszRegistryKey sends the profile methods to the
// registry, with m_pszProfileName as the subkey for the application; a null one sends them to an
// INI file, with m_pszProfileName as the file name. Both strings are released with free, so
// whatever else sets them must allocate them with the malloc family.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    free(const_cast<LPTSTR>(m_pszRegistryKey));
    m_pszRegistryKey = lpszRegistryKey ? _wcsdup(lpszRegistryKey) : nullptr;
    free(const_cast<LPTSTR>(m_pszProfileName));
    if (lpszRegistryKey) {
        m_pszProfileName = _wcsdup(m_pszAppName ? m_pszAppName : L"");
    } else {
        // The executable's name is preferred, then the application's, then "App"; an executable
        // name of Paint gives Paint.INI.
        CString strIni(m_pszExeName ? m_pszExeName : (m_pszAppName ? m_pszAppName : L"App"));
        strIni += L".INI";
        m_pszProfileName = _wcsdup(strIni);
    }
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    strKey.LoadString(nIDRegistryKey);
    SetRegistryKey((LPCTSTR)strKey);
}

// Opens Software, the registry key and the profile name in turn, creating the last two when they
// are absent, so even a read can leave new keys behind. Returns null in INI mode or on failure.
// The caller must close the key returned.
HKEY CWinApp::GetAppRegistryKey()
{
    if (!m_pszRegistryKey || !m_pszProfileName)
        return nullptr;
    HKEY hSoftKey = nullptr, hCompanyKey = nullptr, hAppKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_WRITE | KEY_READ, &hSoftKey) != ERROR_SUCCESS)
        return nullptr;
    DWORD dw;
    // An empty key names Software itself.
    if (::RegCreateKeyExW(hSoftKey, m_pszRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_WRITE | KEY_READ, nullptr, &hCompanyKey, &dw) == ERROR_SUCCESS) {
        ::RegCreateKeyExW(hCompanyKey, m_pszProfileName, 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_WRITE | KEY_READ, nullptr, &hAppKey, &dw);
        ::RegCloseKey(hCompanyKey);
    }
    ::RegCloseKey(hSoftKey);
    return hAppKey;
}

// Opens or creates the section below the application's key. The application's key can be closed at
// once because the section handle stands on its own; the caller closes that one.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    if (!lpszSection)
        return nullptr;
    HKEY hAppKey = GetAppRegistryKey();
    if (!hAppKey)
        return nullptr;
    HKEY hSectionKey = nullptr;
    DWORD dw;
    ::RegCreateKeyExW(hAppKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_WRITE | KEY_READ, nullptr, &hSectionKey, &dw);
    ::RegCloseKey(hAppKey);
    return hSectionKey;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (!lpszSection || !lpszEntry)
        return (UINT)nDefault;
    if (m_pszRegistryKey) {
        ProfileKey secKey(GetSectionKey(lpszSection));
        if (!secKey)
            return (UINT)nDefault;
        DWORD dwValue = 0, dwType = 0, dwCount = sizeof(DWORD);
        LONG lResult = ::RegQueryValueExW(secKey, lpszEntry, nullptr, &dwType,
                                          (LPBYTE)&dwValue, &dwCount);
        // Only a four-byte REG_DWORD counts. A number stored as text, or a larger value, gives the
        // default instead of a partial result.
        if (lResult == ERROR_SUCCESS && dwType == REG_DWORD && dwCount == sizeof(DWORD))
            return (UINT)dwValue;
        return (UINT)nDefault;
    }
    return ::GetPrivateProfileIntW(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

// REG_EXPAND_SZ text is returned as stored, with its environment variables not expanded.
CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CString strDefault(lpszDefault ? lpszDefault : L"");
    if (!lpszSection || !lpszEntry)
        return strDefault;
    if (m_pszRegistryKey) {
        ProfileKey secKey(GetSectionKey(lpszSection));
        DWORD dwType = 0;
        std::vector<BYTE> data;
        if (!secKey || ReadProfileValue(secKey, lpszEntry, dwType, data) != ERROR_SUCCESS ||
            (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
            return strDefault;
        // The stored size need not include a terminator, nor be even.
        std::wstring text(data.size() / sizeof(wchar_t), L'\0');
        // Whole characters only are copied, so 7 stored bytes give 3 characters and the odd byte
        // is dropped. Building the result from c_str() then ends it at the first null, which
        // removes a stored terminator as well.
        memcpy(&text[0], data.data(), text.size() * sizeof(wchar_t));
        return CString(text.c_str());
    }
    std::vector<wchar_t> buf(4096);
    for (;;) {
        DWORD n = ::GetPrivateProfileStringW(lpszSection, lpszEntry, strDefault, buf.data(),
                                             (DWORD)buf.size(), m_pszProfileName);
        // A text that does not fit is cut and reported as the buffer size less one. A result of
        // 4095 with 4096 characters of room may therefore be incomplete, and the read is repeated
        // with 8192, and so on until there is room to spare.
        if (n < buf.size() - 1)
            return CString(buf.data());
        buf.resize(buf.size() * 2);
    }
}

// On success the caller owns *ppData and releases it with delete[]. On failure the outputs are
// null and 0, unless one of the output pointers was itself null.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    if (!ppData || !pBytes)
        return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    if (!lpszSection || !lpszEntry)
        return FALSE;
    if (m_pszRegistryKey) {
        ProfileKey secKey(GetSectionKey(lpszSection));
        DWORD dwType = 0;
        std::vector<BYTE> data;
        if (!secKey || ReadProfileValue(secKey, lpszEntry, dwType, data) != ERROR_SUCCESS ||
            dwType != REG_BINARY)
            return FALSE;
        *ppData = new BYTE[data.empty() ? 1 : data.size()];
        // An empty registry value still succeeds, with 0 bytes and a one-byte allocation, so the
        // pointer is never null on success.
        memcpy(*ppData, data.data(), data.size());
        *pBytes = (UINT)data.size();
        return TRUE;
    }
    // INI files keep binary data as two letters 'A'..'P' per byte.
    CString str = GetProfileString(lpszSection, lpszEntry, nullptr);
    int nLen = str.GetLength();
    // A missing entry reads as an empty string and ends here, as does text of odd length, which
    // cannot be made of letter pairs.
    if (nLen == 0 || (nLen % 2) != 0)
        return FALSE;
    LPBYTE pData = new BYTE[nLen / 2];
    for (int i = 0; i < nLen; i += 2) {
        wchar_t hi = str[i], lo = str[i + 1];
        if (hi < L'A' || hi > L'P' || lo < L'A' || lo > L'P') {
            delete[] pData;
            return FALSE;
        }
        // The high half comes first: "DK" is 3 and 10, which gives 0x3A.
        pData[i / 2] = (BYTE)(((hi - L'A') << 4) | (lo - L'A'));
    }
    *ppData = pData;
    *pBytes = (UINT)(nLen / 2);
    return TRUE;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (!lpszSection || !lpszEntry)
        return FALSE;
    if (m_pszRegistryKey) {
        DWORD dwValue = (DWORD)nValue;
        // The temporary ProfileKey lives until the end of the whole expression, so the key stays
        // open during the write and is closed right after it.
        return WriteProfileValue(ProfileKey(GetSectionKey(lpszSection)), lpszEntry, REG_DWORD,
                                 (const BYTE*)&dwValue, sizeof(dwValue));
    }
    wchar_t szT[16];
    ::wsprintfW(szT, L"%d", nValue);
    return ::WritePrivateProfileStringW(lpszSection, lpszEntry, szT, m_pszProfileName);
}

// A null entry deletes the whole section and a null value deletes the entry; deleting something
// that is not there counts as success in the registry. The INI call at the end gives null the same
// meanings, so it needs no cases of its own.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (!lpszSection)
        return FALSE;
    if (m_pszRegistryKey) {
        if (!lpszEntry) {
            // Deletion starts from the application's key, because GetSectionKey would first create
            // the section about to be removed.
            HKEY hAppKey = GetAppRegistryKey();
            if (!hAppKey)
                return FALSE;
            LONG lResult = ::RegDeleteTreeW(hAppKey, lpszSection);
            ::RegCloseKey(hAppKey);
            return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
        }
        ProfileKey secKey(GetSectionKey(lpszSection));
        if (!secKey)
            return FALSE;
        if (!lpszValue) {
            LONG lResult = ::RegDeleteValueW(secKey, lpszEntry);
            return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
        }
        // The size is in bytes and includes the terminator: "abc" is stored as 8 bytes.
        return WriteProfileValue(secKey, lpszEntry, REG_SZ, (const BYTE*)lpszValue,
                                 (DWORD)((lstrlenW(lpszValue) + 1) * sizeof(wchar_t)));
    }
    return ::WritePrivateProfileStringW(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (!lpszSection || !lpszEntry || (!pData && nBytes))
        return FALSE;
    if (m_pszRegistryKey) {
        return WriteProfileValue(ProfileKey(GetSectionKey(lpszSection)), lpszEntry, REG_BINARY,
                                 pData, nBytes);
    }
    CString str;
    LPWSTR p = str.GetBuffer((int)nBytes * 2);
    for (UINT i = 0; i < nBytes; i++) {
        // The reverse of the decoding in GetProfileBinary: 0x3A becomes "DK". The two must change
        // together, or files already written can no longer be read.
        p[i * 2] = (wchar_t)(L'A' + (pData[i] >> 4));
        p[i * 2 + 1] = (wchar_t)(L'A' + (pData[i] & 0x0F));
    }
    str.ReleaseBuffer((int)nBytes * 2);
    return WriteProfileString(lpszSection, lpszEntry, str);
}

BOOL CWinApp::DelRegTree(HKEY hParentKey, const CString& strKeyName)
{
    LONG lResult = ::RegDeleteTreeW(hParentKey, strKeyName);
    // Removes the key itself in case the tree deletion left it. When nothing is left, the
    // not-found result counts as success.
    if (lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND)
        lResult = ::RegDeleteKeyW(hParentKey, strKeyName);
    return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
}

// Zero for nMaxMRU leaves the recent file list as it is, so without an earlier call there is none.
// Any other value replaces the list and fills it from the profile, which means SetRegistryKey has
// to be called before this.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    if (nMaxMRU != 0) {
        delete m_pRecentFileList;
        m_pRecentFileList = new CRecentFileList(0, kRecentFileSection, kRecentFileEntry, (int)nMaxMRU);
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(kSettingsSection, kPreviewPagesEntry, 0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    // Zero is what loading gives when nothing is stored, so it is not written.
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(kSettingsSection, kPreviewPagesEntry, (int)m_nNumPreviewPages);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    // Without a list, the path is silently ignored.
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}
