/*
 * Implements a UTF-16 string as a thin layer over one std::wstring, m_str, plus free operators and
 * helpers built on it. Narrow input is first converted through CP_ACP, and then the wide text is
 * stored or appended. Editing methods change m_str in place, while extraction methods work out a
 * first index and count and copy that part into a new string. Lengths are ints, so signs and
 * ranges are checked before a cast to size_t. The text may contain embedded nulls: code that uses
 * a pointer and count keeps them, but code that calls wcscmp, wcsspn and the like on c_str() stops
 * at the first one.
 */
#include "CString.h"
#include "AfxFormat.h"
#include "AfxStringOps.h"
#include "CInvalidArgException.h"
#include "CMemoryException.h"
#include "AfxResource.h"
#include "CStringA.h"
#include "atlconv.h"

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <cwctype>

namespace afx_detail {
// Returns a pointer borrowed from s, so s must stay alive and unchanged until the formatting call
// that receives the pointer has finished.
const wchar_t* FormatArg(const CString& s)
{
    return s.GetString();
}
}  // namespace afx_detail

namespace cstring_impl {

std::wstring FromNarrow(LPCSTR psz)
{
    return afx_conv::NarrowToWide(psz, CP_ACP);
}

bool InSet(wchar_t ch, LPCWSTR set)
{
    // The test for 0 is needed because wcschr also matches the terminator: without it, an embedded
    // null would count as a member of every set and be trimmed.
    return set != nullptr && ch != 0 && wcschr(set, ch) != nullptr;
}

std::wstring Lowered(LPCWSTR psz, size_t n)
{
    // Works on a copy, so CompareNoCase can fold both sides without changing either original.
    std::wstring s(psz, n);
    if (!s.empty())
        CharLowerBuffW(&s[0], (DWORD)s.size());
    return s;
}

// Every operator+ builds its result the same way: a copy of the left side
// with the right appended.
template <class Left, class Right>
CString Concat(const Left& left, const Right& right)
{
    // Direct initialization is needed here: the constructors that take a single wchar_t or char
    // are explicit, so `CString s = left` would not compile for them.
    CString s(left);
    s += right;
    return s;
}

}  // namespace cstring_impl

CString::CString(LPCWSTR psz)
{
    // IS_INTRESOURCE is true for pointer values below 65536, which includes null, so null is ruled
    // out first. MAKEINTRESOURCE(101) loads string 101; if there is no such string, the new object
    // is simply empty.
    if (psz != nullptr && IS_INTRESOURCE(psz))
        LoadString(LOWORD((ULONG_PTR)psz));
    else if (psz != nullptr)
        m_str = psz;
}

CString::CString(LPCSTR psz)
{
    if (psz != nullptr && IS_INTRESOURCE(psz))
        LoadString(LOWORD((ULONG_PTR)psz));
    else
        m_str = cstring_impl::FromNarrow(psz);
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz))
{
}

CString::CString(LPCWSTR pch, int nLength)
{
    SetString(pch, nLength);
}

CString::CString(LPCSTR pch, int nLength)
{
    afx_strops::CheckRange(pch, nLength);
    m_str = afx_conv::NarrowToWide(pch, nLength, CP_ACP);
}

// A negative nRepeat cast straight to size_t would ask for an enormous string, so zero and
// negative counts give an empty one.
CString::CString(wchar_t ch, int nRepeat) : m_str(nRepeat > 0 ? (size_t)nRepeat : 0, ch)
{
}

CString::CString(char ch, int nRepeat)
{
    // The byte is converted once and the converted text is then repeated; a zero or negative
    // nRepeat leaves the string empty.
    std::wstring one = afx_conv::NarrowToWide(&ch, 1, CP_ACP);
    for (int i = 0; i < nRepeat; ++i)
        m_str += one;
}

CString::CString(const CStringA& str) : m_str(cstring_impl::FromNarrow(str.GetString()))
{
}

// Null gives an empty string. Unlike the constructor, assignment does not look for a resource id,
// so psz must be null or point to real text.
CString& CString::operator=(LPCWSTR psz)
{
    // The source may lie inside this string.
    m_str = std::wstring(psz ? psz : L"");
    return *this;
}

CString& CString::operator=(LPCSTR psz)
{
    m_str = cstring_impl::FromNarrow(psz);
    return *this;
}

CString& CString::operator=(const unsigned char* psz)
{
    return *this = reinterpret_cast<LPCSTR>(psz);
}

CString& CString::operator=(wchar_t ch)
{
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator=(char ch)
{
    m_str = afx_conv::NarrowToWide(&ch, 1, CP_ACP);
    return *this;
}

CString& CString::operator=(const CStringA& str)
{
    m_str = cstring_impl::FromNarrow(str.GetString());
    return *this;
}

CString& CString::operator+=(const CString& str)
{
    m_str += str.m_str;
    return *this;
}

CString& CString::operator+=(LPCWSTR psz)
{
    Append(psz);
    return *this;
}

CString& CString::operator+=(LPCSTR psz)
{
    m_str += cstring_impl::FromNarrow(psz);
    return *this;
}

CString& CString::operator+=(wchar_t ch)
{
    m_str += ch;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_str += afx_conv::NarrowToWide(&ch, 1, CP_ACP);
    return *this;
}

CString& CString::operator+=(const CStringA& str)
{
    m_str += cstring_impl::FromNarrow(str.GetString());
    return *this;
}

wchar_t CString::GetAt(int iChar) const
{
    return afx_strops::GetAt(m_str, iChar);
}

void CString::SetAt(int iChar, wchar_t ch)
{
    afx_strops::SetAt(m_str, iChar, ch);
}

void CString::SetString(LPCWSTR psz)
{
    *this = psz;
}

void CString::SetString(LPCWSTR pch, int nLength)
{
    // Must run before the cast to size_t below, which would turn a negative length into a huge
    // one.
    afx_strops::CheckRange(pch, nLength);
    // Copies into a temporary first, because pch may point into m_str. A null pch stands for empty
    // text and so belongs with an nLength of 0.
    m_str = std::wstring(pch ? pch : L"", (size_t)nLength);
}

void CString::Append(LPCWSTR psz)
{
    // Appending null changes nothing. The temporary copy keeps the source intact when psz points
    // into this same string and m_str has to reallocate.
    if (psz != nullptr)
        m_str += std::wstring(psz);
}

void CString::Append(LPCWSTR pch, int nLength)
{
    afx_strops::CheckRange(pch, nLength);
    if (nLength > 0)
        m_str.append(pch, (size_t)nLength);
}

LPWSTR CString::GetBuffer()
{
    // Gives access to the existing characters without adding room; on an empty string the pointer
    // is at the terminator. It stops being valid once a later change reallocates m_str.
    return &m_str[0];
}

LPWSTR CString::GetBuffer(int nMinBufferLength)
{
    return afx_strops::GetBuffer(m_str, nMinBufferLength);
}

LPWSTR CString::GetBufferSetLength(int nLength)
{
    return afx_strops::GetBufferSetLength(m_str, nLength);
}

void CString::ReleaseBuffer(int nNewLength)
{
    afx_strops::ReleaseBuffer(m_str, nNewLength);
}

void CString::ReleaseBufferSetLength(int nNewLength)
{
    // ReleaseBuffer takes -1 to mean \"up to the first null\", so a negative length has to be
    // refused here rather than passed on with that other meaning.
    if (nNewLength < 0)
        AfxThrowInvalidArgException();
    ReleaseBuffer(nNewLength);
}

void CString::Preallocate(int nLength)
{
    // Reserves capacity but leaves the length and text alone; zero or a negative value does
    // nothing.
    if (nLength > 0)
        m_str.reserve((size_t)nLength);
}

void CString::Truncate(int nNewLength)
{
    afx_strops::Truncate(m_str, nNewLength);
}

int CString::Compare(LPCWSTR psz) const
{
    // Compares code unit by code unit up to the first null, with a null psz treated as empty text.
    // Characters after an embedded null therefore do not affect the result.
    return afx_strops::Sign(wcscmp(m_str.c_str(), psz ? psz : L""));
}

int CString::CompareNoCase(LPCWSTR psz) const
{
    if (psz == nullptr)
        psz = L"";
    // Uses wcslen rather than the stored length, so just the part that wcscmp will read is
    // lowered.
    std::wstring a = cstring_impl::Lowered(m_str.c_str(), wcslen(m_str.c_str()));
    std::wstring b = cstring_impl::Lowered(psz, wcslen(psz));
    return afx_strops::Sign(wcscmp(a.c_str(), b.c_str()));
}

int CString::Collate(LPCWSTR psz) const
{
    return afx_strops::Sign(wcscoll(m_str.c_str(), psz ? psz : L""));
}

int CString::CollateNoCase(LPCWSTR psz) const
{
    return afx_strops::Sign(_wcsicoll(m_str.c_str(), psz ? psz : L""));
}

CString CString::Mid(int iFirst) const
{
    // With length 5 and iFirst 2 the count is 3; with iFirst 7 it is -2, which goes on to MidSpan
    // unclamped along with the index.
    return Mid(iFirst, GetLength() - iFirst);
}

CString CString::Mid(int iFirst, int nCount) const
{
    afx_strops::Span part = afx_strops::MidSpan(GetLength(), iFirst, nCount);
    return CString(m_str.data() + part.first, part.count);
}

CString CString::Left(int nCount) const
{
    afx_strops::Span part = afx_strops::LeftSpan(GetLength(), nCount);
    return CString(m_str.data() + part.first, part.count);
}

CString CString::Right(int nCount) const
{
    afx_strops::Span part = afx_strops::RightSpan(GetLength(), nCount);
    return CString(m_str.data() + part.first, part.count);
}

CString CString::SpanIncluding(LPCWSTR pszCharSet) const
{
    // With no set nothing can match, so the result is empty; SpanExcluding returns the whole
    // string in the same case, since nothing can stop it.
    if (pszCharSet == nullptr)
        return CString();
    return Left((int)wcsspn(m_str.c_str(), pszCharSet));
}

CString CString::SpanExcluding(LPCWSTR pszCharSet) const
{
    if (pszCharSet == nullptr)
        return *this;
    return Left((int)wcscspn(m_str.c_str(), pszCharSet));
}

// iStart is the cursor between calls: start it at 0 and stop when it comes back as -1, because
// passing a negative value in throws. For \"a,,b\" with \",\" the calls return \"a\" (iStart 2),
// then \"b\" (iStart 5), then an empty string with iStart -1.
CString CString::Tokenize(LPCWSTR pszTokens, int& iStart) const
{
    if (iStart < 0)
        AfxThrowInvalidArgException();
    int len = GetLength();
    if (pszTokens == nullptr || *pszTokens == 0) {
        // The rest is one token; the next call reports the end.
        if (iStart < len) {
            CString rest = Mid(iStart);
            iStart = len + 1;
            return rest;
        }
    } else if (iStart < len) {
        LPCWSTR place = m_str.c_str() + iStart;
        int nIncluding = (int)wcsspn(place, pszTokens);
        // Fails when just separators remain, as in \"a,,\" after the first token: iStart 2 plus 1
        // skipped equals the length 3, so the call reports the end instead of an empty token.
        if (iStart + nIncluding < len) {
            place += nIncluding;
            int nExcluding = (int)wcscspn(place, pszTokens);
            int iFrom = iStart + nIncluding;
            // The extra 1 steps over the separator that ended the token. When the token reaches
            // the end of the text this gives the length plus 1, which the next call treats as the
            // end.
            iStart = iFrom + nExcluding + 1;
            return Mid(iFrom, nExcluding);
        }
    }
    iStart = -1;
    return CString();
}

CString& CString::MakeUpper()
{
    if (!m_str.empty())
        CharUpperBuffW(&m_str[0], (DWORD)m_str.size());
    return *this;
}

CString& CString::MakeLower()
{
    if (!m_str.empty())
        CharLowerBuffW(&m_str[0], (DWORD)m_str.size());
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    // A surrogate pair is one character: put its halves back in order.
    for (size_t i = 0; i + 1 < m_str.size(); ++i) {
        // Plain reversal turns x, D83D, DE00 into DE00, D83D, x; the swap restores the pair,
        // giving D83D, DE00, x.
        if (IS_LOW_SURROGATE(m_str[i]) && IS_HIGH_SURROGATE(m_str[i + 1])) {
            std::swap(m_str[i], m_str[i + 1]);
            // Steps past the repaired pair; otherwise its low half could be swapped again with a
            // lone high surrogate that follows it.
            ++i;
        }
    }
    return *this;
}

CString& CString::Trim()
{
    // Trimming the right end first leaves fewer characters for TrimLeft's erase to move; the
    // resulting text is the same in either order.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(wchar_t chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(LPCWSTR pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_str.size() && iswspace(m_str[i]))
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(wchar_t chTarget)
{
    size_t i = 0;
    while (i < m_str.size() && m_str[i] == chTarget)
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(LPCWSTR pszTargets)
{
    size_t i = 0;
    // A null pszTargets makes InSet false at once, so nothing is trimmed.
    while (i < m_str.size() && cstring_impl::InSet(m_str[i], pszTargets))
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_str.size();
    while (n > 0 && iswspace(m_str[n - 1]))
        --n;
    m_str.resize(n);
    return *this;
}

CString& CString::TrimRight(wchar_t chTarget)
{
    size_t n = m_str.size();
    while (n > 0 && m_str[n - 1] == chTarget)
        --n;
    m_str.resize(n);
    return *this;
}

CString& CString::TrimRight(LPCWSTR pszTargets)
{
    size_t n = m_str.size();
    while (n > 0 && cstring_impl::InSet(m_str[n - 1], pszTargets))
        --n;
    m_str.resize(n);
    return *this;
}

int CString::Replace(wchar_t chOld, wchar_t chNew)
{
    int count = 0;
    // Replacing a character with itself reports 0, even when the character occurs in the text.
    if (chOld == chNew)
        return 0;
    for (wchar_t& ch : m_str) {
        if (ch == chOld) {
            ch = chNew;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCWSTR pszOld, LPCWSTR pszNew)
{
    return afx_strops::Replace(m_str, pszOld, pszNew);
}

int CString::Remove(wchar_t chRemove)
{
    size_t before = m_str.size();
    // std::remove packs the kept characters to the front in their order, and erase drops the
    // leftover tail; the change in size is the number removed.
    m_str.erase(std::remove(m_str.begin(), m_str.end(), chRemove), m_str.end());
    return (int)(before - m_str.size());
}

int CString::Insert(int iIndex, wchar_t ch)
{
    // Out-of-range positions are clamped rather than refused: in a 5-character string, -3 inserts
    // at the front and 99 appends.
    iIndex = std::max(0, std::min(iIndex, GetLength()));
    m_str.insert((size_t)iIndex, 1, ch);
    return GetLength();
}

int CString::Insert(int iIndex, LPCWSTR psz)
{
    iIndex = std::max(0, std::min(iIndex, GetLength()));
    // Inserts from a temporary copy, as psz may point into the text being shifted.
    if (psz != nullptr)
        m_str.insert((size_t)iIndex, std::wstring(psz));
    return GetLength();
}

int CString::Delete(int iIndex, int nCount)
{
    // A negative index becomes 0 without shortening the count, so Delete(-2, 3) removes the first
    // three characters.
    if (iIndex < 0)
        iIndex = 0;
    if (nCount < 0)
        nCount = 0;
    int len = GetLength();
    // Taking the minimum with len - iIndex avoids the overflow that iIndex + nCount could cause.
    // Delete(3, INT_MAX) on \"hello\" removes min(INT_MAX, 2) = 2 characters and leaves \"hel\".
    // An index at or past the end removes nothing.
    if (iIndex < len && nCount > 0)
        m_str.erase((size_t)iIndex, (size_t)std::min(nCount, len - iIndex));
    return GetLength();
}

int CString::Find(wchar_t ch, int iStart) const
{
    return afx_strops::Find(m_str, ch, iStart);
}

int CString::Find(LPCWSTR pszSub, int iStart) const
{
    return afx_strops::Find(m_str, pszSub, iStart);
}

int CString::FindOneOf(LPCWSTR pszCharSet) const
{
    if (pszCharSet == nullptr || *pszCharSet == 0)
        return -1;
    return afx_strops::FoundAt(m_str.find_first_of(pszCharSet));
}

int CString::ReverseFind(wchar_t ch) const
{
    return afx_strops::ReverseFind(m_str, ch);
}

void CString::FormatV(LPCWSTR pszFormat, va_list args)
{
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    // The full result is built before m_str is replaced, so the format or an argument may be this
    // string's own text.
    m_str = afx_format::FormatV(pszFormat, args);
}

void CString::AppendFormatV(LPCWSTR pszFormat, va_list args)
{
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    m_str += afx_format::FormatV(pszFormat, args);
}

void AFX_CDECL CString::FormatPacked(LPCWSTR pszFormat, ...)
{
    // Checked before va_start, so this throw cannot leave an argument list open.
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void AFX_CDECL CString::AppendFormatPacked(LPCWSTR pszFormat, ...)
{
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

void AFX_CDECL CString::FormatMessagePacked(LPCWSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatMessageV(pszFormat, &args);
    va_end(args);
}

void CString::FormatMessageV(LPCWSTR pszFormat, va_list* pArgList)
{
    if (pszFormat == nullptr)
        AfxThrowInvalidArgException();
    LPWSTR buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the output and stores its address
    // in buffer, hence the cast of a pointer to a pointer. That memory must be released with
    // LocalFree.
    DWORD n = ::FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                               pszFormat, 0, 0, reinterpret_cast<LPWSTR>(&buffer), 0, pArgList);
    if (n == 0 || buffer == nullptr) {
        // The error code is read before LocalFree, which could overwrite it. Memory shortage
        // throws, while other failures just leave the string empty.
        DWORD err = GetLastError();
        if (buffer)
            LocalFree(buffer);
        if (err == ERROR_NOT_ENOUGH_MEMORY || err == ERROR_OUTOFMEMORY)
            AfxThrowMemoryException();
        m_str.clear();
        return;
    }
    m_str.assign(buffer, n);
    LocalFree(buffer);
}

BOOL CString::LoadString(UINT nID)
{
    // Looks for the module that holds the string first; if none is found, the old text is cleared
    // so that a failed load cannot leave it behind.
    HINSTANCE h = AfxFindStringResourceHandle(nID);
    if (h == nullptr) {
        m_str.clear();
        return FALSE;
    }
    return LoadString(h, nID);
}

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID)
{
    LPCWSTR text;
    int length;
    if (!afx_resource::FindString(hInstance, nID, 0, true, &text, &length)) {
        m_str.clear();
        return FALSE;
    }
    // Copies by the length FindString reported, so the resource text needs no terminator.
    m_str.assign(text, (size_t)length);
    return TRUE;
}

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID, WORD wLanguageID)
{
    LPCWSTR text;
    int length;
    if (!afx_resource::FindString(hInstance, nID, wLanguageID, false, &text, &length)) {
        m_str.clear();
        return FALSE;
    }
    m_str.assign(text, (size_t)length);
    return TRUE;
}

BSTR CString::AllocSysString() const
{
    // Passing the length keeps embedded nulls. The caller owns the returned BSTR and frees it with
    // SysFreeString.
    BSTR b = SysAllocStringLen(m_str.data(), (UINT)m_str.size());
    if (b == nullptr)
        AfxThrowMemoryException();
    return b;
}

BSTR CString::SetSysString(BSTR* pbstr) const
{
    if (pbstr == nullptr)
        AfxThrowInvalidArgException();
    // Releases the string *pbstr held and stores the new one there, so *pbstr must hold a BSTR on
    // entry. The returned pointer is that same string, not a second one to free.
    if (!SysReAllocStringLen(pbstr, m_str.data(), (UINT)m_str.size()))
        AfxThrowMemoryException();
    return *pbstr;
}

BOOL CString::GetEnvironmentVariable(LPCWSTR pszVar)
{
    m_str.clear();
    // The size query counts the terminator, but the second call's result does not: for \"abc\" n
    // is 4 and got is 3.
    DWORD n = ::GetEnvironmentVariableW(pszVar, nullptr, 0);
    if (n == 0)
        return FALSE;
    std::wstring buf(n, L'\0');
    DWORD got = ::GetEnvironmentVariableW(pszVar, &buf[0], n);
    // A result of n or more means the value grew between the two calls; the string then stays
    // empty and the call reports FALSE.
    if (got == 0 || got >= n)
        return FALSE;
    buf.resize(got);
    m_str.swap(buf);
    return TRUE;
}

CString operator+(const CString& str1, const CString& str2) { return cstring_impl::Concat(str1, str2); }
CString operator+(const CString& str1, LPCWSTR psz2) { return cstring_impl::Concat(str1, psz2); }
CString operator+(LPCWSTR psz1, const CString& str2) { return cstring_impl::Concat(psz1, str2); }
CString operator+(const CString& str1, wchar_t ch2) { return cstring_impl::Concat(str1, ch2); }
CString operator+(wchar_t ch1, const CString& str2) { return cstring_impl::Concat(ch1, str2); }
CString operator+(const CString& str1, LPCSTR psz2) { return cstring_impl::Concat(str1, psz2); }
CString operator+(LPCSTR psz1, const CString& str2) { return cstring_impl::Concat(psz1, str2); }
CString operator+(const CString& str1, char ch2) { return cstring_impl::Concat(str1, ch2); }
CString operator+(char ch1, const CString& str2) { return cstring_impl::Concat(ch1, str2); }

bool operator==(const CString& a, const CString& b)
{
    // Whole lengths, so text after an embedded null counts too.
    return a.GetLength() == b.GetLength() && wmemcmp(a, b, (size_t)a.GetLength()) == 0;
}
// Goes through Compare, which stops at the first null. A CString holding \"a\", a null and \"b\"
// therefore equals the literal \"a\", though it differs from a CString holding \"a\".
bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCWSTR a, const CString& b) { return b.Compare(a) == 0; }
// The length test comes first, so a[0] is read just when there is exactly one character.
bool operator==(const CString& a, wchar_t b) { return a.GetLength() == 1 && a[0] == b; }
bool operator==(wchar_t a, const CString& b) { return b == a; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCWSTR b) { return !(a == b); }
bool operator!=(LPCWSTR a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, wchar_t b) { return !(a == b); }
bool operator!=(wchar_t a, const CString& b) { return !(a == b); }
// The ordering operators also use Compare, so two CStrings that differ solely after an embedded
// null are unequal, yet neither is less than the other.
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, LPCWSTR b) { return a.Compare(b) < 0; }
// The operands are swapped to call the CString member, so the test on the sign is mirrored.
bool operator<(LPCWSTR a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator>(const CString& a, LPCWSTR b) { return a.Compare(b) > 0; }
bool operator>(LPCWSTR a, const CString& b) { return b.Compare(a) < 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator<=(const CString& a, LPCWSTR b) { return a.Compare(b) <= 0; }
bool operator<=(LPCWSTR a, const CString& b) { return b.Compare(a) >= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
bool operator>=(const CString& a, LPCWSTR b) { return a.Compare(b) >= 0; }
bool operator>=(LPCWSTR a, const CString& b) { return b.Compare(a) <= 0; }

BOOL AFXAPI AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString,
                                TCHAR chSep)
{
    // Emptied up front so that the failure returns leave no old text; lpszFullString must
    // therefore not point into rString.
    rString.Empty();
    if (lpszFullString == nullptr || iSubString < 0)
        return FALSE;
    // Each pass moves just past one separator: for piece 1 of \"a,b,c\" with ',' the pointer ends
    // at \"b,c\". Adjacent separators enclose an empty piece, which still counts and returns TRUE.
    while (iSubString-- > 0) {
        lpszFullString = wcschr(lpszFullString, chSep);
        // With chSep 0, wcschr finds the terminator, and stepping past it would leave the text.
        // Such a text has just piece 0, the whole of it.
        if (lpszFullString == nullptr || chSep == 0)
            return FALSE;
        ++lpszFullString;
    }
    LPCWSTR end = chSep ? wcschr(lpszFullString, chSep) : nullptr;
    int n = end ? (int)(end - lpszFullString) : (int)wcslen(lpszFullString);
    rString = CString(lpszFullString, n);
    return TRUE;
}

void AFXAPI AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz,
                             int nString)
{
    // Built separately so that the format or the arguments may be rString's own text.
    CString result;
    for (LPCWSTR p = lpszFormat ? lpszFormat : L""; *p; ++p) {
        // A single digit is read, so \"%10\" is argument 1 followed by \"0\". Other uses of '%',
        // including \"%%\", are copied unchanged.
        if (p[0] == L'%' && p[1] >= L'1' && p[1] <= L'9') {
            int i = p[1] - L'1';
            // For \"%3\" the index is 2. With nString 2 that is out of range and gives \"?\",
            // whereas a null entry within range inserts nothing.
            if (i < nString && rglpsz != nullptr && rglpsz[i] != nullptr)
                result += rglpsz[i];
            else if (i >= nString)
                result += L'?';
            ++p;
        } else {
            result += *p;
        }
    }
    rString = result;
}

void AFX_CDECL AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    CString format;
    // A missing resource leaves format empty, so rString ends up empty too.
    format.LoadString(nIDS);
    AfxFormatStrings(rString, format, &lpsz1, 1);
}

void AFX_CDECL AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    CString format;
    format.LoadString(nIDS);
    LPCTSTR args[] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, format, args, 2);
}
