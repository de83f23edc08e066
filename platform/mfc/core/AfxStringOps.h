#pragma once
// Algorithms that CString and CStringA share, written once over the
// character type of the string's storage. Internal to the string classes.
#include "CInvalidArgException.h"

#include <algorithm>
#include <string>

namespace afx_strops {

inline int Sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// A (pointer, length) pair must be a real range.
template <class Ch>
void CheckRange(const Ch* pch, int nLength)
{
    if (nLength < 0 || (pch == nullptr && nLength > 0))
        AfxThrowInvalidArgException();
}

// The terminator may be read.
template <class Ch>
Ch GetAt(const std::basic_string<Ch>& s, int iChar)
{
    if (iChar < 0 || iChar > (int)s.size())
        AfxThrowInvalidArgException();
    return s.c_str()[iChar];
}

template <class Ch>
void SetAt(std::basic_string<Ch>& s, int iChar, Ch ch)
{
    if (iChar < 0 || iChar >= (int)s.size())
        AfxThrowInvalidArgException();
    s[(size_t)iChar] = ch;
}

template <class Ch>
Ch* GetBuffer(std::basic_string<Ch>& s, int nMinBufferLength)
{
    if (nMinBufferLength < 0)
        AfxThrowInvalidArgException();
    if ((size_t)nMinBufferLength > s.size())
        s.resize((size_t)nMinBufferLength);
    return &s[0];
}

template <class Ch>
Ch* GetBufferSetLength(std::basic_string<Ch>& s, int nLength)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    s.resize((size_t)nLength);
    return &s[0];
}

// A negative length means "up to the first null the caller wrote".
template <class Ch>
void ReleaseBuffer(std::basic_string<Ch>& s, int nNewLength)
{
    if (nNewLength < 0) {
        const Ch* end = std::char_traits<Ch>::find(s.data(), s.size(), Ch());
        nNewLength = (int)(end ? end - s.data() : (std::ptrdiff_t)s.size());
    }
    s.resize(std::min((size_t)nNewLength, s.size()));
}

template <class Ch>
void Truncate(std::basic_string<Ch>& s, int nNewLength)
{
    if (nNewLength < 0 || nNewLength > (int)s.size())
        AfxThrowInvalidArgException();
    s.resize((size_t)nNewLength);
}

inline int FoundAt(size_t pos)
{
    return pos == std::string::npos ? -1 : (int)pos;
}

template <class Ch>
int Find(const std::basic_string<Ch>& s, Ch ch, int iStart)
{
    if (iStart < 0 || iStart >= (int)s.size())
        return -1;
    return FoundAt(s.find(ch, (size_t)iStart));
}

template <class Ch>
int Find(const std::basic_string<Ch>& s, const Ch* pszSub, int iStart)
{
    if (pszSub == nullptr || iStart < 0 || iStart > (int)s.size())
        return -1;
    return FoundAt(s.find(pszSub, (size_t)iStart));
}

template <class Ch>
int ReverseFind(const std::basic_string<Ch>& s, Ch ch)
{
    if (ch == 0)
        return -1;
    return FoundAt(s.rfind(ch));
}

// The part of a string of nLength characters that Mid, Left and Right
// return, with out-of-range arguments clamped as MFC does.
struct Span {
    int first;
    int count;
};

inline Span MidSpan(int nLength, int iFirst, int nCount)
{
    iFirst = std::max(iFirst, 0);
    nCount = std::max(nCount, 0);
    if (iFirst >= nLength)
        return {0, 0};
    return {iFirst, std::min(nCount, nLength - iFirst)};
}

inline Span LeftSpan(int nLength, int nCount)
{
    return {0, std::max(0, std::min(nCount, nLength))};
}

inline Span RightSpan(int nLength, int nCount)
{
    nCount = std::max(0, std::min(nCount, nLength));
    return {nLength - nCount, nCount};
}

template <class Ch>
int Replace(std::basic_string<Ch>& s, const Ch* pszOld, const Ch* pszNew)
{
    using Str = std::basic_string<Ch>;
    if (pszOld == nullptr || *pszOld == 0)
        return 0;
    // Either text may lie inside this string: take copies first.
    Str oldText(pszOld);
    Str newText = pszNew ? Str(pszNew) : Str();
    Str result;
    int count = 0;
    size_t pos = 0;
    for (;;) {
        size_t hit = s.find(oldText, pos);
        if (hit == Str::npos)
            break;
        result.append(s, pos, hit - pos);
        result += newText;
        pos = hit + oldText.size();
        ++count;
    }
    if (count > 0) {
        result.append(s, pos, Str::npos);
        s.swap(result);
    }
    return count;
}

}  // namespace afx_strops
