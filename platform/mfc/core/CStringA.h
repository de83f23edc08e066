/*
 * Declares a narrow string that owns its bytes in a std::string and converts implicitly to and
 * from C strings. Format and AppendFormat are templates that reduce their arguments to plain
 * values, then call private varargs methods, which end in FormatV and AppendFormatV. Lengths and
 * positions are ints counted in bytes. Pointers handed out refer to the string's own storage.
 */
#pragma once
#include "AfxDefs.h"
#include "CString.h"
#include <string>

// Narrow (8-bit) text, mainly for talking to narrow APIs and files. Wide text
// converts through the ANSI code page unless a code page is given.
class CStringA {
public:
    CStringA() = default;
    CStringA(const CStringA& other) = default;
    CStringA(CStringA&& other) noexcept = default;
    CStringA(LPCSTR psz);
    CStringA(LPCSTR pch, int nLength);
    CStringA(const unsigned char* psz);
    CStringA(LPCWSTR psz);
    CStringA(const CString& str);
    // Wide text in the given code page (CP_UTF8, CP_ACP, ...).
    CStringA(LPCWSTR psz, UINT nCodePage);
    // Explicit, so a lone char is not silently taken as a string.
    explicit CStringA(char ch, int nRepeat = 1);
    ~CStringA() = default;

    CStringA& operator=(const CStringA& other) = default;
    CStringA& operator=(CStringA&& other) noexcept = default;
    CStringA& operator=(LPCSTR psz);
    CStringA& operator=(LPCWSTR psz);
    CStringA& operator=(const CString& str);
    CStringA& operator=(char ch);
    CStringA& operator+=(const CStringA& str);
    CStringA& operator+=(LPCSTR psz);
    CStringA& operator+=(char ch);

    // Counts bytes, not characters: "é" held as UTF-8 has length 2.
    int GetLength() const { return (int)m_str.size(); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    char GetAt(int iChar) const;
    void SetAt(int iChar, char ch);
    // Accepting each integral type as an exact match keeps s[0] from being ambiguous with
    // subscripting the pointer from operator LPCSTR. The result is a copy, so writing goes through
    // SetAt.
    template <typename I, typename = std::enable_if_t<std::is_integral<I>::value>>
    char operator[](I iChar) const { return GetAt((int)iChar); }
    // The pointer holds until the string is changed or destroyed.
    operator LPCSTR() const { return m_str.c_str(); }
    LPCSTR GetString() const { return m_str.c_str(); }
    void SetString(LPCSTR pch, int nLength);
    void Append(LPCSTR pch, int nLength);

    LPSTR GetBuffer();
    // Writing through the pointer does not update the stored length; ReleaseBuffer is the call
    // that settles it afterwards.
    LPSTR GetBuffer(int nMinBufferLength);
    LPSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);
    void Truncate(int nNewLength);

    // A CStringA argument arrives here through operator LPCSTR.
    int Compare(LPCSTR psz) const;
    int CompareNoCase(LPCSTR psz) const;
    int Find(char ch, int iStart = 0) const;
    int Find(LPCSTR pszSub, int iStart = 0) const;
    int ReverseFind(char ch) const;
    CStringA Mid(int iFirst) const;
    CStringA Mid(int iFirst, int nCount) const;
    CStringA Left(int nCount) const;
    CStringA Right(int nCount) const;
    CStringA& MakeUpper();
    CStringA& MakeLower();
    CStringA& Trim();
    int Replace(LPCSTR pszOld, LPCSTR pszNew);

    // printf-style formatting with the narrow rules: %s narrow, %S wide.
    template <typename... Args>
    void Format(LPCSTR pszFormat, const Args&... args)
    {
        // FormatArg is applied to each argument in turn, so a CStringA reaches the varargs call as
        // a char pointer. The arguments are references and so outlive the call.
        FormatPacked(pszFormat, afx_detail::FormatArg(args)...);
    }
    template <typename... Args>
    void AppendFormat(LPCSTR pszFormat, const Args&... args)
    {
        AppendFormatPacked(pszFormat, afx_detail::FormatArg(args)...);
    }
    void FormatV(LPCSTR pszFormat, va_list args);
    void AppendFormatV(LPCSTR pszFormat, va_list args);

    // The wide text of these bytes read in the given code page.
    CString ToWide(UINT nCodePage = CP_ACP) const;

private:
    // Takes plain values only; call it through Format, which unwraps string objects first.
    void AFX_CDECL FormatPacked(LPCSTR pszFormat, ...);
    void AFX_CDECL AppendFormatPacked(LPCSTR pszFormat, ...);

    // May contain zero bytes, so its size can exceed what strlen finds.
    std::string m_str;
};

// Free functions, because a char pointer on the left cannot have member operators.
CStringA operator+(const CStringA& str1, const CStringA& str2);
CStringA operator+(const CStringA& str1, LPCSTR psz2);
CStringA operator+(LPCSTR psz1, const CStringA& str2);
CStringA operator+(const CStringA& str1, char ch2);
bool operator==(const CStringA& str1, const CStringA& str2);
// Without the pointer overloads a == "x" would be ambiguous between building a CStringA from "x"
// and comparing two raw pointers.
bool operator==(const CStringA& str1, LPCSTR psz2);
bool operator==(LPCSTR psz1, const CStringA& str2);
bool operator!=(const CStringA& str1, const CStringA& str2);
bool operator!=(const CStringA& str1, LPCSTR psz2);
bool operator!=(LPCSTR psz1, const CStringA& str2);
bool operator<(const CStringA& str1, const CStringA& str2);
