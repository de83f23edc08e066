#pragma once
#include "AfxDefs.h"
#include <oleauto.h>
#include <string>
#include <type_traits>
#include <utility>

class CStringA;

namespace afx_detail {
// Arguments of the variadic Format members: strings travel as their text
// pointers (so `Format(L"%s", str)` works as in MFC), everything else as is.
const wchar_t* FormatArg(const CString& s);
const char* FormatArg(const CStringA& s);
template <typename T>
std::decay_t<const T> FormatArg(const T& v)
{
    static_assert(std::is_trivially_copyable<std::decay_t<const T>>::value,
                  "only trivially copyable values can be formatted");
    return v;
}
}  // namespace afx_detail

// Text in UTF-16 with value semantics (each copy owns its characters, so
// strings may be copied freely between threads).
//
// Narrow text converts through the ANSI code page (CP_ACP), as in MFC; for
// another code page use CA2W/CW2A from atlconv.h or CStringA's code-page
// constructor. Formatting follows Microsoft's rules for wide formats:
// %s and %ls are wide strings, %S and %hs narrow, %c wide, %C narrow.
class CString {
public:
    typedef wchar_t XCHAR;
    typedef char YCHAR;
    typedef wchar_t* PXSTR;
    typedef const wchar_t* PCXSTR;

    CString() = default;
    CString(const CString& other) = default;
    CString(CString&& other) noexcept = default;
    // A MAKEINTRESOURCE id in place of the text loads that string resource.
    CString(LPCWSTR psz);
    CString(LPCSTR psz);
    CString(const unsigned char* psz);
    CString(LPCWSTR pch, int nLength);
    CString(LPCSTR pch, int nLength);
    explicit CString(wchar_t ch, int nRepeat = 1);
    explicit CString(char ch, int nRepeat = 1);
    CString(const CStringA& str);
    ~CString() = default;

    CString& operator=(const CString& other) = default;
    CString& operator=(CString&& other) noexcept = default;
    CString& operator=(LPCWSTR psz);
    CString& operator=(LPCSTR psz);
    CString& operator=(const unsigned char* psz);
    CString& operator=(wchar_t ch);
    CString& operator=(char ch);
    CString& operator=(const CStringA& str);

    CString& operator+=(const CString& str);
    CString& operator+=(LPCWSTR psz);
    CString& operator+=(LPCSTR psz);
    CString& operator+=(wchar_t ch);
    CString& operator+=(char ch);
    CString& operator+=(const CStringA& str);

    // Size and access.
    int GetLength() const { return (int)m_str.size(); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    wchar_t GetAt(int iChar) const;
    void SetAt(int iChar, wchar_t ch);
    template <typename I, typename = std::enable_if_t<std::is_integral<I>::value>>
    wchar_t operator[](I iChar) const { return GetAt((int)iChar); }
    operator LPCWSTR() const { return m_str.c_str(); }
    LPCWSTR GetString() const { return m_str.c_str(); }
    void SetString(LPCWSTR psz);
    void SetString(LPCWSTR pch, int nLength);
    void Append(const CString& str) { m_str += str.m_str; }
    void Append(LPCWSTR psz);
    void Append(LPCWSTR pch, int nLength);
    void AppendChar(wchar_t ch) { m_str += ch; }
    static int StringLength(LPCWSTR psz) { return psz ? (int)wcslen(psz) : 0; }

    // Direct buffer access: GetBuffer(n) gives room for n characters and a
    // terminator; ReleaseBuffer(-1) takes the length up to the first null.
    LPWSTR GetBuffer();
    LPWSTR GetBuffer(int nMinBufferLength);
    LPWSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength);
    LPWSTR LockBuffer() { return GetBuffer(); }
    void UnlockBuffer() {}
    void Preallocate(int nLength);
    void FreeExtra() { m_str.shrink_to_fit(); }
    int GetAllocLength() const { return (int)m_str.capacity(); }
    void Truncate(int nNewLength);

    // Comparison: Compare is ordinal, CompareNoCase folds case as the
    // system does for every script, Collate follows the C run-time locale.
    int Compare(LPCWSTR psz) const;
    int CompareNoCase(LPCWSTR psz) const;
    int Collate(LPCWSTR psz) const;
    int CollateNoCase(LPCWSTR psz) const;

    // Extraction.
    CString Mid(int iFirst) const;
    CString Mid(int iFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCWSTR pszCharSet) const;
    CString SpanExcluding(LPCWSTR pszCharSet) const;
    CString Tokenize(LPCWSTR pszTokens, int& iStart) const;

    // Changes in place.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(wchar_t chTarget);
    CString& Trim(LPCWSTR pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t chTarget);
    CString& TrimLeft(LPCWSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(wchar_t chTarget);
    CString& TrimRight(LPCWSTR pszTargets);
    int Replace(wchar_t chOld, wchar_t chNew);
    int Replace(LPCWSTR pszOld, LPCWSTR pszNew);
    int Remove(wchar_t chRemove);
    int Insert(int iIndex, wchar_t ch);
    int Insert(int iIndex, LPCWSTR psz);
    int Delete(int iIndex, int nCount = 1);

    // Searching; -1 when not found.
    int Find(wchar_t ch, int iStart = 0) const;
    int Find(LPCWSTR pszSub, int iStart = 0) const;
    int FindOneOf(LPCWSTR pszCharSet) const;
    int ReverseFind(wchar_t ch) const;

    // printf-style formatting (Microsoft's rules) and %1-style messages.
    template <typename... Args>
    void Format(LPCWSTR pszFormat, const Args&... args)
    {
        FormatPacked(pszFormat, afx_detail::FormatArg(args)...);
    }
    template <typename... Args>
    void Format(UINT nFormatID, const Args&... args)
    {
        CString fmt;
        fmt.LoadString(nFormatID);
        FormatPacked(fmt.GetString(), afx_detail::FormatArg(args)...);
    }
    template <typename... Args>
    void AppendFormat(LPCWSTR pszFormat, const Args&... args)
    {
        AppendFormatPacked(pszFormat, afx_detail::FormatArg(args)...);
    }
    template <typename... Args>
    void AppendFormat(UINT nFormatID, const Args&... args)
    {
        CString fmt;
        fmt.LoadString(nFormatID);
        AppendFormatPacked(fmt.GetString(), afx_detail::FormatArg(args)...);
    }
    void FormatV(LPCWSTR pszFormat, va_list args);
    void AppendFormatV(LPCWSTR pszFormat, va_list args);
    template <typename... Args>
    void FormatMessage(LPCWSTR pszFormat, const Args&... args)
    {
        FormatMessagePacked(pszFormat, afx_detail::FormatArg(args)...);
    }
    template <typename... Args>
    void FormatMessage(UINT nFormatID, const Args&... args)
    {
        CString fmt;
        fmt.LoadString(nFormatID);
        FormatMessagePacked(fmt.GetString(), afx_detail::FormatArg(args)...);
    }
    void FormatMessageV(LPCWSTR pszFormat, va_list* pArgList);

    // String resources; FALSE (string emptied) when the id has no string.
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID, WORD wLanguageID);

    // Automation strings; AllocSysString throws CMemoryException on failure.
    BSTR AllocSysString() const;
    BSTR SetSysString(BSTR* pbstr) const;

    BOOL GetEnvironmentVariable(LPCWSTR pszVar);

private:
    void AFX_CDECL FormatPacked(LPCWSTR pszFormat, ...);
    void AFX_CDECL AppendFormatPacked(LPCWSTR pszFormat, ...);
    void AFX_CDECL FormatMessagePacked(LPCWSTR pszFormat, ...);

    std::wstring m_str;
};

typedef CString CStringW;

CString operator+(const CString& str1, const CString& str2);
CString operator+(const CString& str1, LPCWSTR psz2);
CString operator+(LPCWSTR psz1, const CString& str2);
CString operator+(const CString& str1, wchar_t ch2);
CString operator+(wchar_t ch1, const CString& str2);
CString operator+(const CString& str1, LPCSTR psz2);
CString operator+(LPCSTR psz1, const CString& str2);
CString operator+(const CString& str1, char ch2);
CString operator+(char ch1, const CString& str2);

bool operator==(const CString& str1, const CString& str2);
bool operator==(const CString& str1, LPCWSTR psz2);
bool operator==(LPCWSTR psz1, const CString& str2);
bool operator==(const CString& str1, wchar_t ch2);
bool operator==(wchar_t ch1, const CString& str2);
bool operator!=(const CString& str1, const CString& str2);
bool operator!=(const CString& str1, LPCWSTR psz2);
bool operator!=(LPCWSTR psz1, const CString& str2);
bool operator!=(const CString& str1, wchar_t ch2);
bool operator!=(wchar_t ch1, const CString& str2);
bool operator<(const CString& str1, const CString& str2);
bool operator<(const CString& str1, LPCWSTR psz2);
bool operator<(LPCWSTR psz1, const CString& str2);
bool operator>(const CString& str1, const CString& str2);
bool operator>(const CString& str1, LPCWSTR psz2);
bool operator>(LPCWSTR psz1, const CString& str2);
bool operator<=(const CString& str1, const CString& str2);
bool operator<=(const CString& str1, LPCWSTR psz2);
bool operator<=(LPCWSTR psz1, const CString& str2);
bool operator>=(const CString& str1, const CString& str2);
bool operator>=(const CString& str1, LPCWSTR psz2);
bool operator>=(LPCWSTR psz1, const CString& str2);

// The iSubString'th piece of a sep-separated text; FALSE when there are
// fewer pieces (rString is then empty).
BOOL AFXAPI AfxExtractSubString(CString& rString, LPCTSTR lpszFullString,
                                int iSubString, TCHAR chSep = L'\n');

// %1-style replacement: lpszFormat's %1, %2 ... replaced by the texts given.
void AFX_CDECL AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
void AFX_CDECL AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1,
                                LPCTSTR lpsz2);
void AFXAPI AfxFormatStrings(CString& rString, LPCTSTR lpszFormat,
                             LPCTSTR const* rglpsz, int nString);
