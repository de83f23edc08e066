#include "NotesDirectory.h"
#include "StarterSystem.h"

#include <cstring>

namespace ardstart {

namespace {

const wchar_t* const kNotesKeys[] = {
    L"SOFTWARE\\Lotus\\Notes",
    L"SOFTWARE\\Wow6432Node\\Lotus\\Notes",
    L"SOFTWARE\\Wow3264Node\\Lotus\\Notes",
};

// 129 UTF-16 characters and the terminator.
constexpr DWORD kValueBufferBytes = 260;

// Narrow text in the thread's code page up to its first zero byte; empty
// when there is none.
CString DecodeNarrow(const BYTE* pbData, DWORD cbData)
{
    const void* pEnd = std::memchr(pbData, 0, cbData);
    if (!pEnd)
        return CString();
    const int cbText = (int)((const BYTE*)pEnd - pbData);
    if (cbText == 0)
        return CString();
    const LPCSTR pszText = (LPCSTR)pbData;
    const int nChars = ::MultiByteToWideChar(CP_THREAD_ACP, 0, pszText, cbText, nullptr, 0);
    if (nChars <= 0)
        return CString();
    CString strText;
    ::MultiByteToWideChar(CP_THREAD_ACP, 0, pszText, cbText, strText.GetBuffer(nChars), nChars);
    strText.ReleaseBufferSetLength(nChars);
    return strText;
}

// UTF-16 text up to its first zero character; empty when there is none.
CString DecodeWide(const BYTE* pbData, DWORD cbData)
{
    const DWORD nMax = cbData / sizeof(wchar_t);
    wchar_t ch = 0;
    for (DWORD i = 0; i < nMax; ++i) {
        std::memcpy(&ch, pbData + i * sizeof(wchar_t), sizeof(ch));
        if (ch == 0) {
            CString strText;
            if (i > 0) {
                std::memcpy(strText.GetBuffer((int)i), pbData, i * sizeof(wchar_t));
                strText.ReleaseBufferSetLength((int)i);
            }
            return strText;
        }
    }
    return CString();
}

}  // namespace

CString QueryRegistryString(HKEY hKey, LPCWSTR pszValueName)
{
    if (!hKey || !pszValueName || !*pszValueName)
        return CString();
    // A value stored without its terminator ends at the zeroed rest of the
    // buffer; one that fills the buffer has no terminator and is not read.
    BYTE buffer[kValueBufferBytes] = {};
    DWORD dwType = REG_NONE;
    DWORD cbData = sizeof(buffer);
    const LSTATUS status =
        GetRegistryReader().pfnQueryValue(hKey, pszValueName, nullptr, &dwType, buffer, &cbData);
    if (status != ERROR_SUCCESS || dwType != REG_SZ || cbData > sizeof(buffer))
        return CString();
    CString strText = DecodeNarrow(buffer, sizeof(buffer));
    if (strText.GetLength() < 2) {
        const CString strWide = DecodeWide(buffer, sizeof(buffer));
        strText = strWide.GetLength() > 1 ? strWide : CString();
    }
    if (strText.GetLength() > kMaxNotesPathLength)
        return CString();
    return strText;
}

CString ReadNotesPathValue(LPCWSTR pszSubKey)
{
    const RegistryReader& reader = GetRegistryReader();
    HKEY hKey = nullptr;
    // Read access only: a standard user may read the machine's keys but not
    // write them.
    if (reader.pfnOpenKey(HKEY_LOCAL_MACHINE, pszSubKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS ||
        !hKey)
        return CString();
    CString strPath = QueryRegistryString(hKey, L"Path");
    reader.pfnCloseKey(hKey);
    strPath.Trim();
    // A drive path: its first backslash follows at least one character.
    if (strPath.Find(L'\\') < 1)
        return CString();
    return strPath;
}

CString FindNotesProgramDirectory()
{
    for (const wchar_t* pszKey : kNotesKeys) {
        const CString strPath = ReadNotesPathValue(pszKey);
        if (!strPath.IsEmpty())
            return strPath;
    }
    return CString();
}

}  // namespace ardstart
