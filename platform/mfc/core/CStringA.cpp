#include "CStringA.h"
#include "AfxFormat.h"
#include "CInvalidArgException.h"
#include "atlconv.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace afx_detail {
const char* FormatArg(const CStringA& s)
{
    return s.GetString();
}
}  // namespace afx_detail

namespace cstringa_impl {
int Sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}
}  // namespace cstringa_impl

CStringA::CStringA(LPCSTR psz) : m_str(psz ? psz : "")
{
}

CStringA::CStringA(LPCSTR pch, int nLength)
{
    SetString(pch, nLength);
}

CStringA::CStringA(const unsigned char* psz) : CStringA(reinterpret_cast<LPCSTR>(psz))
{
}

CStringA::CStringA(LPCWSTR psz) : m_str(afx_conv::WideToNarrow(psz, CP_ACP))
{
}

CStringA::CStringA(const CString& str) : m_str(afx_conv::WideToNarrow(str.GetString(), str.GetLength(), CP_ACP))
{
}

CStringA::CStringA(LPCWSTR psz, UINT nCodePage) : m_str(afx_conv::WideToNarrow(psz, nCodePage))
{
}

CStringA::CStringA(char ch, int nRepeat) : m_str(nRepeat > 0 ? (size_t)nRepeat : 0, ch)
{
}

CStringA& CStringA::operator=(LPCSTR psz)
{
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
    if (iChar < 0 || iChar > GetLength())
        AfxThrowInvalidArgException();
    return m_str.c_str()[iChar];
}

void CStringA::SetAt(int iChar, char ch)
{
    if (iChar < 0 || iChar >= GetLength())
        AfxThrowInvalidArgException();
    m_str[(size_t)iChar] = ch;
}

void CStringA::SetString(LPCSTR pch, int nLength)
{
    if (nLength < 0 || (pch == nullptr && nLength > 0))
        AfxThrowInvalidArgException();
    m_str = std::string(pch ? pch : "", (size_t)nLength);
}

void CStringA::Append(LPCSTR pch, int nLength)
{
    if (nLength < 0 || (pch == nullptr && nLength > 0))
        AfxThrowInvalidArgException();
    if (nLength > 0)
        m_str.append(pch, (size_t)nLength);
}

LPSTR CStringA::GetBuffer()
{
    return &m_str[0];
}

LPSTR CStringA::GetBuffer(int nMinBufferLength)
{
    if (nMinBufferLength < 0)
        AfxThrowInvalidArgException();
    if ((size_t)nMinBufferLength > m_str.size())
        m_str.resize((size_t)nMinBufferLength);
    return &m_str[0];
}

LPSTR CStringA::GetBufferSetLength(int nLength)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    m_str.resize((size_t)nLength);
    return &m_str[0];
}

void CStringA::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = (int)strnlen(m_str.c_str(), m_str.size());
    m_str.resize(std::min((size_t)nNewLength, m_str.size()));
}

void CStringA::Truncate(int nNewLength)
{
    if (nNewLength < 0 || nNewLength > GetLength())
        AfxThrowInvalidArgException();
    m_str.resize((size_t)nNewLength);
}

int CStringA::Compare(LPCSTR psz) const
{
    return cstringa_impl::Sign(strcmp(m_str.c_str(), psz ? psz : ""));
}

int CStringA::CompareNoCase(LPCSTR psz) const
{
    return cstringa_impl::Sign(_stricmp(m_str.c_str(), psz ? psz : ""));
}

int CStringA::Find(char ch, int iStart) const
{
    if (iStart < 0 || iStart >= GetLength())
        return -1;
    size_t pos = m_str.find(ch, (size_t)iStart);
    return pos == std::string::npos ? -1 : (int)pos;
}

int CStringA::Find(LPCSTR pszSub, int iStart) const
{
    if (pszSub == nullptr || iStart < 0 || iStart > GetLength())
        return -1;
    size_t pos = m_str.find(pszSub, (size_t)iStart);
    return pos == std::string::npos ? -1 : (int)pos;
}

int CStringA::ReverseFind(char ch) const
{
    if (ch == 0)
        return -1;
    size_t pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : (int)pos;
}

CStringA CStringA::Mid(int iFirst) const
{
    return Mid(iFirst, GetLength() - iFirst);
}

CStringA CStringA::Mid(int iFirst, int nCount) const
{
    if (iFirst < 0)
        iFirst = 0;
    if (nCount < 0)
        nCount = 0;
    int len = GetLength();
    if (iFirst >= len)
        return CStringA();
    nCount = std::min(nCount, len - iFirst);
    return CStringA(m_str.data() + iFirst, nCount);
}

CStringA CStringA::Left(int nCount) const
{
    return CStringA(m_str.data(), std::max(0, std::min(nCount, GetLength())));
}

CStringA CStringA::Right(int nCount) const
{
    int len = GetLength();
    nCount = std::max(0, std::min(nCount, len));
    return CStringA(m_str.data() + (len - nCount), nCount);
}

CStringA& CStringA::MakeUpper()
{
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
    size_t n = m_str.size();
    while (n > 0 && isspace((unsigned char)m_str[n - 1]))
        --n;
    size_t i = 0;
    while (i < n && isspace((unsigned char)m_str[i]))
        ++i;
    m_str = m_str.substr(i, n - i);
    return *this;
}

int CStringA::Replace(LPCSTR pszOld, LPCSTR pszNew)
{
    if (pszOld == nullptr || *pszOld == 0)
        return 0;
    std::string oldText(pszOld);
    std::string newText(pszNew ? pszNew : "");
    std::string result;
    int count = 0;
    size_t pos = 0;
    for (;;) {
        size_t hit = m_str.find(oldText, pos);
        if (hit == std::string::npos)
            break;
        result.append(m_str, pos, hit - pos);
        result += newText;
        pos = hit + oldText.size();
        ++count;
    }
    if (count > 0) {
        result.append(m_str, pos, std::string::npos);
        m_str.swap(result);
    }
    return count;
}

void CStringA::FormatV(LPCSTR pszFormat, va_list args)
{
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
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
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    va_list args;
    va_start(args, pszFormat);
    std::string text = afx_format::FormatV(pszFormat, args);
    va_end(args);
    m_str.swap(text);
}

void AFX_CDECL CStringA::AppendFormatPacked(LPCSTR pszFormat, ...)
{
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    va_list args;
    va_start(args, pszFormat);
    std::string text = afx_format::FormatV(pszFormat, args);
    va_end(args);
    m_str += text;
}

CString CStringA::ToWide(UINT nCodePage) const
{
    std::wstring w = afx_conv::NarrowToWide(m_str.data(), GetLength(), nCodePage);
    return CString(w.c_str(), (int)w.size());
}

CStringA operator+(const CStringA& a, const CStringA& b) { CStringA s(a); s += b; return s; }
CStringA operator+(const CStringA& a, LPCSTR b) { CStringA s(a); s += b; return s; }
CStringA operator+(LPCSTR a, const CStringA& b) { CStringA s(a); s += b; return s; }
CStringA operator+(const CStringA& a, char b) { CStringA s(a); s += b; return s; }
bool operator==(const CStringA& a, const CStringA& b) { return a.Compare(b) == 0; }
bool operator==(const CStringA& a, LPCSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCSTR a, const CStringA& b) { return b.Compare(a) == 0; }
bool operator!=(const CStringA& a, const CStringA& b) { return a.Compare(b) != 0; }
bool operator!=(const CStringA& a, LPCSTR b) { return a.Compare(b) != 0; }
bool operator!=(LPCSTR a, const CStringA& b) { return b.Compare(a) != 0; }
bool operator<(const CStringA& a, const CStringA& b) { return a.Compare(b) < 0; }
