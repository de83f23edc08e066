/*
 * Narrow string operations over a single std::string member, m_str. Wide input is converted by
 * afx_conv, while range checks, searching and buffer access are handed to afx_strops and
 * printf-style formatting to afx_format. Comparison, case mapping and trimming work on m_str
 * directly. The comparison operators go through Compare and the + operators through +=, so their
 * treatment of null and of embedded zero bytes is decided there.
 */
#include "CStringA.h"
#include "AfxFormat.h"
#include "AfxStringOps.h"
#include "CInvalidArgException.h"
#include "atlconv.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace afx_detail {
// A class object cannot portably travel through C varargs, so Format sends this pointer instead.
// It points into s, which must stay alive and unchanged until the formatting call returns.
const char* FormatArg(const CStringA& s)
{
    return s.GetString();
}
}  // namespace afx_detail

// Building a std::string from null is undefined, so null becomes empty text.
CStringA::CStringA(LPCSTR psz) : m_str(psz ? psz : "")
{
}

CStringA::CStringA(LPCSTR pch, int nLength)
{
    SetString(pch, nLength);
}

// The bytes are taken as they are, with no code page conversion, and must end in a zero byte.
CStringA::CStringA(const unsigned char* psz) : CStringA(reinterpret_cast<LPCSTR>(psz))
{
}

CStringA::CStringA(LPCWSTR psz) : m_str(afx_conv::WideToNarrow(psz, CP_ACP))
{
}

// Passing the length converts the text by count, where the LPCWSTR constructor stops at the first
// terminator.
CStringA::CStringA(const CString& str) : m_str(afx_conv::WideToNarrow(str.GetString(), str.GetLength(), CP_ACP))
{
}

CStringA::CStringA(LPCWSTR psz, UINT nCodePage) : m_str(afx_conv::WideToNarrow(psz, nCodePage))
{
}

// Without the test a count of -1 would turn into a huge size_t; zero and negative counts give an
// empty string.
CStringA::CStringA(char ch, int nRepeat) : m_str(nRepeat > 0 ? (size_t)nRepeat : 0, ch)
{
}

CStringA& CStringA::operator=(LPCSTR psz)
{
    // The temporary copies the text before m_str changes, so psz may point into this string's own
    // buffer.
    m_str = std::string(psz ? psz : "");
    return *this;
}

CStringA& CStringA::operator=(LPCWSTR psz)
{
    m_str = afx_conv::WideToNarrow(psz, CP_ACP);
    return *this;
}

CStringA& CStringA::operator=(const CString& str)
{
    m_str = afx_conv::WideToNarrow(str.GetString(), str.GetLength(), CP_ACP);
    return *this;
}

CStringA& CStringA::operator=(char ch)
{
    m_str.assign(1, ch);
    return *this;
}

CStringA& CStringA::operator+=(const CStringA& str)
{
    m_str += str.m_str;
    return *this;
}

CStringA& CStringA::operator+=(LPCSTR psz)
{
    // Appending null leaves the string as it is.
    if (psz != nullptr)
        m_str += std::string(psz);
    return *this;
}

CStringA& CStringA::operator+=(char ch)
{
    m_str += ch;
    return *this;
}

char CStringA::GetAt(int iChar) const
{
    return afx_strops::GetAt(m_str, iChar);
}

void CStringA::SetAt(int iChar, char ch)
{
    afx_strops::SetAt(m_str, iChar, ch);
}

void CStringA::SetString(LPCSTR pch, int nLength)
{
    // The check comes before the cast to size_t, which would turn a negative length into a huge
    // one.
    afx_strops::CheckRange(pch, nLength);
    m_str = std::string(pch ? pch : "", (size_t)nLength);
}

void CStringA::Append(LPCSTR pch, int nLength)
{
    afx_strops::CheckRange(pch, nLength);
    // A zero length skips the append, so a null pch never reaches std::string.
    if (nLength > 0)
        m_str.append(pch, (size_t)nLength);
}

LPSTR CStringA::GetBuffer()
{
    // Gives access to the existing GetLength() characters without making more room. On an empty
    // string it points at the terminator.
    return &m_str[0];
}

LPSTR CStringA::GetBuffer(int nMinBufferLength)
{
    return afx_strops::GetBuffer(m_str, nMinBufferLength);
}

LPSTR CStringA::GetBufferSetLength(int nLength)
{
    return afx_strops::GetBufferSetLength(m_str, nLength);
}

void CStringA::ReleaseBuffer(int nNewLength)
{
    afx_strops::ReleaseBuffer(m_str, nNewLength);
}

void CStringA::Truncate(int nNewLength)
{
    afx_strops::Truncate(m_str, nNewLength);
}

// strcmp compares bytes as unsigned values and stops at the first zero byte, so text after an
// embedded zero does not count. Null compares as empty text.
int CStringA::Compare(LPCSTR psz) const
{
    return afx_strops::Sign(strcmp(m_str.c_str(), psz ? psz : ""));
}

int CStringA::CompareNoCase(LPCSTR psz) const
{
    // Case is folded by the C runtime's locale, not by the Windows mapping that MakeUpper and
    // MakeLower use.
    return afx_strops::Sign(_stricmp(m_str.c_str(), psz ? psz : ""));
}

int CStringA::Find(char ch, int iStart) const
{
    return afx_strops::Find(m_str, ch, iStart);
}

int CStringA::Find(LPCSTR pszSub, int iStart) const
{
    return afx_strops::Find(m_str, pszSub, iStart);
}

int CStringA::ReverseFind(char ch) const
{
    return afx_strops::ReverseFind(m_str, ch);
}

CStringA CStringA::Mid(int iFirst) const
{
    // Asks for the rest of the string: length 10 and iFirst 3 give a count of 7. An iFirst past
    // the end makes the count negative, and MidSpan has to deal with it.
    return Mid(iFirst, GetLength() - iFirst);
}

CStringA CStringA::Mid(int iFirst, int nCount) const
{
    afx_strops::Span part = afx_strops::MidSpan(GetLength(), iFirst, nCount);
    // Copying by pointer and count keeps embedded zero bytes.
    return CStringA(m_str.data() + part.first, part.count);
}

CStringA CStringA::Left(int nCount) const
{
    afx_strops::Span part = afx_strops::LeftSpan(GetLength(), nCount);
    return CStringA(m_str.data() + part.first, part.count);
}

CStringA CStringA::Right(int nCount) const
{
    afx_strops::Span part = afx_strops::RightSpan(GetLength(), nCount);
    return CStringA(m_str.data() + part.first, part.count);
}

CStringA& CStringA::MakeUpper()
{
    // Letters are mapped in place and the length stays the same; an empty string has nothing to
    // map.
    if (!m_str.empty())
        CharUpperBuffA(&m_str[0], (DWORD)m_str.size());
    return *this;
}

CStringA& CStringA::MakeLower()
{
    if (!m_str.empty())
        CharLowerBuffA(&m_str[0], (DWORD)m_str.size());
    return *this;
}

CStringA& CStringA::Trim()
{
    // n ends up one past the last character to keep. The cast matters because isspace is undefined
    // for negative char values, which bytes above 0x7F can be.
    size_t n = m_str.size();
    while (n > 0 && isspace((unsigned char)m_str[n - 1]))
        --n;
    // Bounded by n, so blank text ends with i and n both 0 and gives an empty result. For "  ab "
    // n is 4 and i is 2, which keeps two characters.
    size_t i = 0;
    while (i < n && isspace((unsigned char)m_str[i]))
        ++i;
    m_str = m_str.substr(i, n - i);
    return *this;
}

int CStringA::Replace(LPCSTR pszOld, LPCSTR pszNew)
{
    return afx_strops::Replace(m_str, pszOld, pszNew);
}

void CStringA::FormatV(LPCSTR pszFormat, va_list args)
{
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    // The new text is complete before m_str is replaced, so an argument may point into this
    // string's old text.
    m_str = afx_format::FormatV(pszFormat, args);
}

void CStringA::AppendFormatV(LPCSTR pszFormat, va_list args)
{
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    m_str += afx_format::FormatV(pszFormat, args);
}

void AFX_CDECL CStringA::FormatPacked(LPCSTR pszFormat, ...)
{
    // Checked before va_start, so this throw leaves no open argument list behind.
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void AFX_CDECL CStringA::AppendFormatPacked(LPCSTR pszFormat, ...)
{
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

CString CStringA::ToWide(UINT nCodePage) const
{
    // Source and result are both passed with their lengths, so embedded zero bytes survive the
    // conversion.
    std::wstring w = afx_conv::NarrowToWide(m_str.data(), GetLength(), nCodePage);
    return CString(w.c_str(), (int)w.size());
}

// The left operand is copied and the right one appended, so neither operand changes. A null
// pointer on either side of the overloads below acts as empty text.
CStringA operator+(const CStringA& a, const CStringA& b) { CStringA s(a); s += b; return s; }
CStringA operator+(const CStringA& a, LPCSTR b) { CStringA s(a); s += b; return s; }
CStringA operator+(LPCSTR a, const CStringA& b) { CStringA s(a); s += b; return s; }
CStringA operator+(const CStringA& a, char b) { CStringA s(a); s += b; return s; }
// b converts to a plain pointer here, so two strings that differ just after an embedded zero byte
// compare equal.
bool operator==(const CStringA& a, const CStringA& b) { return a.Compare(b) == 0; }
bool operator==(const CStringA& a, LPCSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCSTR a, const CStringA& b) { return b.Compare(a) == 0; }
bool operator!=(const CStringA& a, const CStringA& b) { return a.Compare(b) != 0; }
bool operator!=(const CStringA& a, LPCSTR b) { return a.Compare(b) != 0; }
bool operator!=(LPCSTR a, const CStringA& b) { return b.Compare(a) != 0; }
// Orders by byte value, not by language: "Z" (90) comes before "a" (97).
bool operator<(const CStringA& a, const CStringA& b) { return a.Compare(b) < 0; }
