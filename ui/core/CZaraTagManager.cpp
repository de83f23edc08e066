/*
 * Reads and writes values as nested elements in plain text, matching exact opening and closing
 * tags rather than parsing general XML, so a tag with attributes is not found. A manager holds the
 * text in m_strBuffer; a typed reader cuts its element out with ExcludeTag and passes the content
 * to the matching parser, so reading consumes the text. Composite values are parsed through
 * temporary managers over their content. The writers return element text, empty for a default
 * value, which AppendTag and WriteItem join and nest. The colour shift and the formatting switch
 * are static and so shared by all managers.
 */
#include "CZaraTagManager.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "CZaraColor.h"
#include "CZaraSize.h"
#include "ZaraColorMath.h"
#include "ZaraTagNames.h"

namespace {

// The ampersand row must stay first in the table: encoding walks the rows in order and would
// otherwise escape the ampersands of entities it has just inserted, and decoding treats row 0
// separately.
struct TagEntity {
    LPCWSTR lpszEntity;
    LPCWSTR lpszChar;
};

// The tag text's own table: "&#10;" is a carriage return and "&#13;" a line
// feed. Encoding uses the first row of each character.
const TagEntity kTagEntities[] = {
    {L"&amp;", L"&"},    {L"&lt;", L"<"},     {L"&gt;", L">"},     {L"&quot;", L"\""},
    {L"&apos;", L"'"},   {L"&circ;", L"^"},   {L"&tilde;", L"~"},  {L"&#09;", L"\t"},
    {L"&#x9;", L"\t"},   {L"&#10;", L"\r"},   {L"&#xA;", L"\r"},   {L"&#0A;", L"\r"},
    {L"&#13;", L"\n"},   {L"&#xD;", L"\n"},   {L"&#0D;", L"\n"},
};

// A decimal integer at the start of the text: white space, a sign, digits;
// what follows the digits is ignored and no digits read as 0. The value
// saturates at [min, max]; bClipped tells when it had to.
long long TagLeadingInteger(const CString& str, long long llMin, long long llMax, bool& bClipped)
{
    LPCWSTR p = str;
    while (*p != L'\0' && iswspace(*p))
        ++p;
    bool bNegative = false;
    if (*p == L'+' || *p == L'-') {
        bNegative = *p == L'-';
        ++p;
    }
    // The magnitude stops at 2^63, the widest a long long holds either way,
    // so that a long run of digits cannot overflow.
    const unsigned long long ullLimit = 1ULL << 63;
    unsigned long long ullMagnitude = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        const unsigned digit = (unsigned)(*p - L'0');
        // The test is "magnitude * 10 + digit > limit" rearranged, so that it is made before the
        // multiplication can overflow. Once at the limit, further digits keep the value there.
        ullMagnitude = ullMagnitude > (ullLimit - digit) / 10 ? ullLimit : ullMagnitude * 10 + digit;
    }
    // A magnitude of 2^63 exists only as a negative number, so both ends are given directly
    // instead of being cast and negated.
    long long v;
    if (bNegative)
        v = ullMagnitude >= ullLimit ? LLONG_MIN : -(long long)ullMagnitude;
    else
        v = ullMagnitude >= ullLimit ? LLONG_MAX : (long long)ullMagnitude;
    bClipped = v < llMin || v > llMax;
    return v < llMin ? llMin : (v > llMax ? llMax : v);
}

// The parts of a colour: elements R, G, B (and A), else a list at ",",
// else the whole text as one part.
void TagColorParts(const CString& strValue, CStringArray& arParts)
{
    arParts.RemoveAll();
    CZaraTagManager tm(strValue);
    CString strA, strR, strG, strB;
    tm.ExcludeTag(zara::tags::kA, strA);
    tm.ExcludeTag(zara::tags::kR, strR);
    tm.ExcludeTag(zara::tags::kG, strG);
    tm.ExcludeTag(zara::tags::kB, strB);
    strA.Trim();
    strR.Trim();
    strG.Trim();
    strB.Trim();
    // A partial set of elements does not count: the text is then tried as a list. The order added
    // here is the order in which the callers index the parts.
    if (!strR.IsEmpty() && !strG.IsEmpty() && !strB.IsEmpty()) {
        arParts.Add(strR);
        arParts.Add(strG);
        arParts.Add(strB);
        if (!strA.IsEmpty())
            arParts.Add(strA);
        return;
    }
    // ParseList also fails when there is no comma, which is how a single number such as "-1" ends
    // up as one part. An empty text gives one empty part, which ParseDWord refuses.
    if (!CZaraTagManager::ParseList(strValue, L",", arParts)) {
        CString strOne = strValue;
        strOne.Trim();
        arParts.RemoveAll();
        arParts.Add(strOne);
    }
}

// Colour components are bytes: the int value cut to its low byte.
int TagParseComponent(const CString& str)
{
    bool bClipped = false;
    const long long v = TagLeadingInteger(str, INT_MIN, INT_MAX, bClipped);
    // 300 becomes 44 and -1 becomes 255.
    return (int)((unsigned long long)v & 0xFF);
}

// A component of a double colour: the int value over 255, clamped to 0..1.
double TagUnitComponent(const CString& str)
{
    bool bClipped = false;
    // Clamped, not cut to a byte: 300 gives 1.0 here, where TagParseComponent gives 44.
    const long long v = TagLeadingInteger(str, 0, 255, bClipped);
    return v / 255.0;
}

// Two parts from the elements of the given names, else from a list at ",".
bool TagPairParts(const CString& strValue, LPCWSTR lpszFirst, LPCWSTR lpszSecond,
                  CStringArray& arParts)
{
    arParts.RemoveAll();
    CZaraTagManager tm(strValue);
    CString str1, str2;
    tm.ExcludeTag(lpszFirst, str1);
    tm.ExcludeTag(lpszSecond, str2);
    str1.Trim();
    str2.Trim();
    if (!str1.IsEmpty() && !str2.IsEmpty()) {
        arParts.Add(str1);
        arParts.Add(str2);
    } else {
        // The list is taken from what the two cuts left over, so a lone first or second element is
        // no longer in it. The result can be ignored because the count below decides, and a failed
        // ParseList leaves no parts.
        CZaraTagManager::ParseList(tm.GetBuffer(), L",", arParts);
    }
    return arParts.GetSize() == 2;
}

// Six decimals are kept: 0.1234567 is written as 0.123457.
CString TagFormatDouble(double d)
{
    CString str;
    str.Format(L"%f", d);
    return str;
}

}  // namespace

const LPCWSTR CZaraTagManager::s_szXmlDeclaration =
    L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
const LPCWSTR CZaraTagManager::s_szCRLF = L"\r\n";
const LPCWSTR CZaraTagManager::s_szTab = L"\t";
const LPCWSTR CZaraTagManager::s_szCRLFTab = L"\r\n\t";
const LPCWSTR CZaraTagManager::s_szLF = L"\n";

// While either colour is -1, TransformColor returns its input unchanged, so no shift happens until
// SetBaseColor gives both.
COLORREF CZaraTagManager::s_clrBase = (COLORREF)-1;
COLORREF CZaraTagManager::s_clrTarget = (COLORREF)-1;
// Controls the line breaks and tabs of AppendTag and WriteItem; the readers trim element content,
// so they accept both layouts.
BOOL CZaraTagManager::s_bFormatting = TRUE;

// The result of SetBuffer is dropped: a text too long to hold leaves an empty manager, in which no
// tag is found.
CZaraTagManager::CZaraTagManager(LPCWSTR lpszBuffer)
{
    SetBuffer(lpszBuffer);
}

BOOL CZaraTagManager::SetBuffer(LPCWSTR lpszBuffer)
{
    // The old text goes first, so it is lost even when the new one is refused. A null pointer
    // counts as an empty text and succeeds.
    m_strBuffer.Empty();
    if (lpszBuffer == NULL)
        return TRUE;
    // A string's length is an int: a longer text cannot be held at all.
    const size_t nLen = wcsnlen(lpszBuffer, (size_t)INT_MAX + 1);
    if (nLen > (size_t)INT_MAX)
        return FALSE;
    m_strBuffer.SetString(lpszBuffer, (int)nLen);
    return TRUE;
}

BOOL CZaraTagManager::LoadFromResource(UINT nResID, LPCWSTR lpszResourceType)
{
    return LoadFromResource(MAKEINTRESOURCEW(nResID), lpszResourceType);
}

// Unlike SetBuffer, this keeps the old text on every failure, because m_strBuffer is assigned only
// after the conversion. An empty resource succeeds and empties the buffer.
BOOL CZaraTagManager::LoadFromResource(LPCWSTR lpszResourceName, LPCWSTR lpszResourceType)
{
    if (lpszResourceName == NULL || lpszResourceType == NULL)
        return FALSE;
    // Without an MFC resource module the search falls back to the executable itself.
    HINSTANCE hInstance = AfxGetResourceHandle();
    if (hInstance == NULL)
        hInstance = ::GetModuleHandleW(NULL);
    HRSRC hResource = ::FindResourceW(hInstance, lpszResourceName, lpszResourceType);
    if (hResource == NULL)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInstance, hResource);
    if (hGlobal == NULL)
        return FALSE;
    const char* pData = static_cast<const char*>(::LockResource(hGlobal));
    const DWORD dwSize = ::SizeofResource(hInstance, hResource);
    if (pData == NULL)
        return FALSE;

    // The text ends at its first NUL, or with the resource: never beyond.
    // The conversion counts in ints: a longer text cannot be converted.
    const size_t nLen = strnlen(pData, dwSize);
    if (nLen > (size_t)INT_MAX)
        return FALSE;
    const int nBytes = (int)nLen;
    if (nBytes == 0) {
        m_strBuffer.Empty();
        return TRUE;
    }
    // The bytes are taken to be in the system's ANSI code page. This first call only measures; as
    // the length is passed explicitly, the count includes no terminator.
    const int nChars = ::MultiByteToWideChar(CP_ACP, 0, pData, nBytes, NULL, 0);
    if (nChars <= 0)
        return FALSE;
    CString strText;
    LPWSTR pBuffer = strText.GetBufferSetLength(nChars);
    ::MultiByteToWideChar(CP_ACP, 0, pData, nBytes, pBuffer, nChars);
    strText.ReleaseBuffer(nChars);
    m_strBuffer = strText;
    return TRUE;
}

// Cuts the first element of this name out of the buffer and returns its trimmed content. The
// search does not respect nesting: a match inside another element is taken too, so where inner
// names repeat outside, the enclosing element has to be read first. On failure both the buffer and
// strContent stay as they were.
BOOL CZaraTagManager::ExcludeTag(LPCWSTR lpszTag, CString& strContent)
{
    if (lpszTag == NULL || *lpszTag == L'\0')
        return FALSE;

    CString strOpen;
    // The brackets are part of the search text, so looking for A does not stop at an element named
    // AB. The comparison is case-sensitive.
    strOpen.Format(L"<%s>", lpszTag);
    CString strClose;
    strClose.Format(L"</%s>", lpszTag);
    const int nOpenLen = strOpen.GetLength();
    const int nCloseLen = strClose.GetLength();

    const int nStart = m_strBuffer.Find(strOpen);
    if (nStart < 0)
        return FALSE;

    LPCWSTR pBuffer = m_strBuffer;
    const int nLength = m_strBuffer.GetLength();
    const int nContentStart = nStart + nOpenLen;
    // The last index at which a closing tag still fits. Ending the scan there keeps the closing
    // comparison inside the text, and an element cut short by the end of the text is never
    // matched.
    const int nLast = nLength - nCloseLen;
    // Counts open elements of the same name, so that the outer element ends at its own closing tag
    // and not at that of an inner namesake. With A opened twice and closed twice, the depth runs
    // 1, 2, 1, 0 and the content includes the whole inner A.
    int nDepth = 1;
    int nContentEnd = -1;
    for (int i = nContentStart; i <= nLast;) {
        if (pBuffer[i] != L'<') {
            ++i;
            continue;
        }
        if (i + nOpenLen <= nLength && wcsncmp(pBuffer + i, strOpen, nOpenLen) == 0) {
            ++nDepth;
            i += nOpenLen;
            continue;
        }
        if (wcsncmp(pBuffer + i, strClose, nCloseLen) == 0) {
            if (--nDepth == 0) {
                nContentEnd = i;
                break;
            }
            i += nCloseLen;
            continue;
        }
        ++i;
    }
    if (nContentEnd < 0)
        return FALSE;

    // The content is copied before the deletion, since the positions refer to the uncut buffer.
    // The deletion takes both tags as well, so a repeated read of the same name finds the next
    // element.
    strContent = m_strBuffer.Mid(nContentStart, nContentEnd - nContentStart);
    strContent.Trim();
    m_strBuffer.Delete(nStart, nContentEnd + nCloseLen - nStart);
    return TRUE;
}

// ---- parsers

BOOL CZaraTagManager::ParseList(const CString& strValue, LPCWSTR lpszSeparator,
                                CStringArray& arParts)
{
    // FALSE when the separator does not occur, which lets a caller tell a single value from a
    // list. Empty parts are dropped: "1, 2,,3" gives three parts, and "," gives none and FALSE.
    arParts.RemoveAll();
    if (strValue.IsEmpty() || lpszSeparator == NULL || *lpszSeparator == L'\0')
        return FALSE;
    CString str = strValue;
    str.Trim();
    if (str.IsEmpty())
        return FALSE;

    // One pass by index: a long list must not be copied once per part.
    const int nSepLen = (int)wcslen(lpszSeparator);
    int nPos = 0;
    int nFound = str.Find(lpszSeparator, nPos);
    if (nFound < 0)
        return FALSE;
    // Room for every part at once: growing by steps would copy a long list
    // over and over.
    int nSeparators = 0;
    for (int n = nFound; n >= 0; n = str.Find(lpszSeparator, n + nSepLen))
        ++nSeparators;
    // The array stays empty; the second argument is its growth step, so the first Add reserves
    // room for all parts.
    arParts.SetSize(0, nSeparators + 1);
    while (nFound >= 0) {
        CString strPart = str.Mid(nPos, nFound - nPos);
        strPart.Trim();
        if (!strPart.IsEmpty())
            arParts.Add(strPart);
        nPos = nFound + nSepLen;
        nFound = str.Find(lpszSeparator, nPos);
    }
    // The text after the last separator has none behind it, so the loop does not reach it.
    CString strRest = str.Mid(nPos);
    strRest.Trim();
    if (!strRest.IsEmpty())
        arParts.Add(strRest);
    return !arParts.IsEmpty();
}

BOOL CZaraTagManager::ParseBool(const CString& strValue, BOOL& bValue)
{
    if (strValue.IsEmpty())
        return FALSE;
    // Any non-empty text other than kTrue reads as FALSE and still succeeds; only an empty one is
    // refused.
    bValue = strValue.CompareNoCase(zara::tags::kTrue) == 0;
    return TRUE;
}

// Lenient on purpose of the shared number scan: "12px" gives 12 and "abc" gives 0, both with TRUE.
// Values beyond the range saturate, so 3000000000 gives 2147483647.
BOOL CZaraTagManager::ParseInt(const CString& strValue, int& nValue)
{
    if (strValue.IsEmpty())
        return FALSE;
    bool bClipped = false;
    nValue = (int)TagLeadingInteger(strValue, -2147483647LL - 1, 2147483647LL, bClipped);
    return TRUE;
}

BOOL CZaraTagManager::ParseDWord(const CString& strValue, DWORD& dwValue)
{
    if (strValue.IsEmpty())
        return FALSE;
    // A 64-bit number cut to its low 32 bits: negative ints keep their bit
    // pattern (-1 is the no-colour value).
    bool bClipped = false;
    // 4294967295 and -1 both give 0xFFFFFFFF, while 4294967296 wraps to 0.
    const long long v = TagLeadingInteger(strValue, LLONG_MIN, LLONG_MAX, bClipped);
    dwValue = (DWORD)((unsigned long long)v & 0xFFFFFFFFULL);
    return TRUE;
}

BOOL CZaraTagManager::ParseUInt(const CString& strValue, UINT& nValue)
{
    DWORD dw = 0;
    if (!ParseDWord(strValue, dw))
        return FALSE;
    nValue = (UINT)dw;
    return TRUE;
}

BOOL CZaraTagManager::ParseDouble(const CString& strValue, double& dValue)
{
    CString str = strValue;
    str.Trim();
    if (str.IsEmpty())
        return FALSE;
    LPCWSTR pStart = str;
    wchar_t* pEnd = NULL;
    const double d = wcstod(pStart, &pEnd);
    // Text without a leading number succeeds as 0.0, in line with ParseInt, which reads it as 0.
    if (pEnd == pStart) {
        dValue = 0.0;  // no number
        return TRUE;
    }
    // Infinite or NaN values would reach sizes and coordinates, where
    // converting them to int is undefined: keep the caller's value.
    if (!std::isfinite(d))
        return FALSE;
    dValue = d;
    return TRUE;
}

// The number of parts chooses the meaning, and other counts are refused. Three are red, green and
// blue, shifted from the base towards the target colour. Four put the last part in the top byte
// and are not shifted: "255, 0, 0, 128" gives 0x800000FF. One is the whole 32-bit value, also
// unshifted, so "-1" stays the no-colour value.
BOOL CZaraTagManager::ParseColor(const CString& strValue, COLORREF& clr)
{
    CStringArray arParts;
    TagColorParts(strValue, arParts);
    const INT_PTR nParts = arParts.GetSize();
    if (nParts == 3 || nParts == 4) {
        int rgba[4] = {0, 0, 0, 0};
        for (INT_PTR i = 0; i < nParts; ++i)
            rgba[i] = TagParseComponent(arParts[i]);
        const COLORREF clrRGB = RGB(rgba[0], rgba[1], rgba[2]);
        if (nParts == 3)
            clr = TransformColor(clrRGB, s_clrBase, s_clrTarget);
        else
            clr = clrRGB | ((COLORREF)rgba[3] << 24);
        return TRUE;
    }
    if (nParts == 1) {
        DWORD dw = 0;
        if (!ParseDWord(arParts[0], dw))
            return FALSE;
        clr = dw;
        return TRUE;
    }
    return FALSE;
}

// Shares the part splitting with ParseColor, but refuses a single number and applies no
// base-to-target shift.
BOOL CZaraTagManager::ParseDAROColor(const CString& strValue, CZaraColor& color)
{
    CStringArray arParts;
    TagColorParts(strValue, arParts);
    const INT_PTR nParts = arParts.GetSize();
    if (nParts < 3)
        return FALSE;
    // A colour of three parts is opaque; WriteDAROColor relies on this when it leaves out an alpha
    // of 1.0.
    const double dAlpha = nParts == 4 ? TagUnitComponent(arParts[3]) : 1.0;
    color = CZaraColor(TagUnitComponent(arParts[0]), TagUnitComponent(arParts[1]), TagUnitComponent(arParts[2]),
                       dAlpha);
    return TRUE;
}

BOOL CZaraTagManager::ParsePoint(const CString& strValue, CPoint& pt)
{
    CStringArray arParts;
    int x = 0;
    int y = 0;
    // TagPairParts has to come first: only its success guarantees that both indexes exist. Parsing
    // into locals leaves pt unchanged if anything fails.
    if (!TagPairParts(strValue, zara::tags::kX, zara::tags::kY, arParts) ||
        !ParseInt(arParts[0], x) || !ParseInt(arParts[1], y))
        return FALSE;
    pt = CPoint(x, y);
    return TRUE;
}

BOOL CZaraTagManager::ParseSize(const CString& strValue, CSize& size)
{
    CStringArray arParts;
    int cx = 0;
    int cy = 0;
    if (!TagPairParts(strValue, zara::tags::kWidth, zara::tags::kHeight, arParts) ||
        !ParseInt(arParts[0], cx) || !ParseInt(arParts[1], cy))
        return FALSE;
    size = CSize(cx, cy);
    return TRUE;
}

BOOL CZaraTagManager::ParseDAROSize(const CString& strValue, CZaraSize& size)
{
    CStringArray arParts;
    double cx = 0.0;
    double cy = 0.0;
    // A component that overflows a double, such as 1e999, makes the whole pair fail and size keeps
    // its value.
    if (!TagPairParts(strValue, zara::tags::kWidth, zara::tags::kHeight, arParts) ||
        !ParseDouble(arParts[0], cx) || !ParseDouble(arParts[1], cy))
        return FALSE;
    size = CZaraSize(cx, cy);
    return TRUE;
}

// Accepts three notations, tried in turn: offset with size, two corners, then four sides as
// elements or as a list. The rectangle is assigned only on success.
BOOL CZaraTagManager::ParseRect(const CString& strValue, CRect& rect)
{
    {
        // Each notation gets a fresh manager over the full text, because a failed attempt may
        // already have cut elements out of its own copy.
        CZaraTagManager tm(strValue);
        CPoint ptOffset;
        CSize size;
        if (tm.ReadPoint(zara::tags::kOffset, ptOffset) && tm.ReadSize(zara::tags::kSize, size)) {
            // Sums beyond the int range are refused rather than wrapped.
            const long long llRight = (long long)ptOffset.x + size.cx;
            const long long llBottom = (long long)ptOffset.y + size.cy;
            if (llRight < -2147483647LL - 1 || llRight > 2147483647LL ||
                llBottom < -2147483647LL - 1 || llBottom > 2147483647LL)
                return FALSE;
            // Offset 10, 20 with size 30, 40 gives the sides 10, 20, 40, 60.
            rect = CRect(ptOffset.x, ptOffset.y, (int)llRight, (int)llBottom);
            return TRUE;
        }
    }
    {
        CZaraTagManager tm(strValue);
        CPoint ptLeftTop;
        CPoint ptRightBottom;
        if (tm.ReadPoint(zara::tags::kLeftTop, ptLeftTop) &&
            tm.ReadPoint(zara::tags::kRightBottom, ptRightBottom)) {
            rect = CRect(ptLeftTop, ptRightBottom);
            return TRUE;
        }
    }

    CZaraTagManager tm(strValue);
    CString strLeft, strTop, strRight, strBottom;
    tm.ExcludeTag(zara::tags::kLeft, strLeft);
    tm.ExcludeTag(zara::tags::kTop, strTop);
    tm.ExcludeTag(zara::tags::kRight, strRight);
    tm.ExcludeTag(zara::tags::kBottom, strBottom);
    strLeft.Trim();
    strTop.Trim();
    strRight.Trim();
    strBottom.Trim();

    CStringArray arParts;
    if (!strLeft.IsEmpty() && !strTop.IsEmpty() && !strRight.IsEmpty() && !strBottom.IsEmpty()) {
        arParts.Add(strLeft);
        arParts.Add(strTop);
        arParts.Add(strRight);
        arParts.Add(strBottom);
    } else {
        // As in TagPairParts, the list comes from the text left after the cuts, and only the count
        // of parts is checked.
        ParseList(tm.GetBuffer(), L",", arParts);
    }
    if (arParts.GetSize() != 4)
        return FALSE;
    int v[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        if (!ParseInt(arParts[i], v[i]))
            return FALSE;
    }
    rect = CRect(v[0], v[1], v[2], v[3]);
    return TRUE;
}

// Moves a colour by the difference between target and base in hue, saturation and luminance, but
// only when its hue is less than 0.2 from the base hue; others come back unchanged. With base hue
// 0.6 and target hue 0.3, a hue of 0.65 becomes 0.35.
COLORREF CZaraTagManager::TransformColor(COLORREF clr, COLORREF clrBase, COLORREF clrTarget)
{
    if (clr == (COLORREF)-1 || clrBase == (COLORREF)-1 || clrTarget == (COLORREF)-1)
        return clr;

    double hBase, sBase, lBase;
    double hTarget, sTarget, lTarget;
    double h, s, l;
    ColorToHls(clrBase, hBase, sBase, lBase);
    ColorToHls(clrTarget, hTarget, sTarget, lTarget);
    ColorToHls(clr, h, s, l);
    if (std::fabs(h - hBase) >= 0.2)
        return clr;

    auto clampUnit = [](double d) { return d < 0.0 ? 0.0 : (d > 1.0 ? 1.0 : d); };
    const double hNew = clampUnit(h + (hTarget - hBase));
    const double sNew = clampUnit(s + (sTarget - sBase));
    double lNew = clampUnit(l + (lTarget - lBase));
    // For a target hue above 0.5 the colour keeps its own luminance, and only hue and saturation
    // move.
    if (hTarget > 0.5)
        lNew = l;
    // Luminance goes before saturation in this call, the reverse of the order in the ColorToHls
    // calls above.
    return HlsToColor(hNew, lNew, sNew);
}

// ---- readers

BOOL CZaraTagManager::ReadString(LPCWSTR lpszTag, CString& strValue)
{
    return ExcludeTag(lpszTag, strValue);
}

BOOL CZaraTagManager::ReadXmlString(LPCWSTR lpszTag, CString& strValue)
{
    CString str;
    if (!ExcludeTag(lpszTag, str))
        return FALSE;
    // Decoding must follow the cut: while escaped, brackets inside the value cannot be taken for
    // tags. ExcludeTag trims before this point, so tabs and line breaks written as entities
    // survive at the ends, but plain spaces do not.
    strValue = DecodeEntities(str);
    return TRUE;
}

namespace {

// Counts elements that were found but did not parse; a missing element does not count. It is kept
// per thread and never reset, so a caller has to compare two readings. Nested readers count as
// well: a rectangle with a bad offset can add more than one.
thread_local UINT t_nMalformed = 0;

}  // namespace

UINT CZaraTagManager::GetMalformedCount()
{
    return t_nMalformed;
}

// Builds a reader that cuts the element and then parses it, so a malformed element is gone from
// the buffer too. On FALSE the variable keeps the value it had, which lets callers preset their
// defaults.
#define ZARA_TAG_READER(Name, Type)                            \
    BOOL CZaraTagManager::Read##Name(LPCWSTR lpszTag, Type& v) \
    {                                                          \
        CString str;                                           \
        if (!ExcludeTag(lpszTag, str))                         \
            return FALSE;                                      \
        if (Parse##Name(str, v))                               \
            return TRUE;                                       \
        ++t_nMalformed;                                        \
        return FALSE;                                          \
    }

ZARA_TAG_READER(Bool, BOOL)
ZARA_TAG_READER(Int, int)
ZARA_TAG_READER(DWord, DWORD)
ZARA_TAG_READER(UInt, UINT)
ZARA_TAG_READER(Double, double)
ZARA_TAG_READER(Point, CPoint)
ZARA_TAG_READER(Size, CSize)
ZARA_TAG_READER(DAROSize, CZaraSize)
ZARA_TAG_READER(Rect, CRect)
ZARA_TAG_READER(Color, COLORREF)
ZARA_TAG_READER(DAROColor, CZaraColor)

#undef ZARA_TAG_READER

// ---- writers

CString CZaraTagManager::WriteTag(LPCWSTR lpszTag, const CString& strValue,
                                  const CString& strDefault, BOOL bForce)
{
    // The default test comes first, so bForce cannot bring out a value equal to its default; it
    // matters only for an empty value that differs from it. The value is inserted as it is, so
    // text that may contain brackets belongs in WriteXmlString.
    CString str;
    if (strValue == strDefault)
        return str;
    if (!strValue.IsEmpty() || bForce)
        str.Format(L"<%s>%s</%s>", lpszTag, (LPCWSTR)strValue, lpszTag);
    return str;
}

CString CZaraTagManager::WriteXmlString(LPCWSTR lpszTag, const CString& strValue,
                                        const CString& strDefault, BOOL bForce)
{
    // Both sides are encoded so that WriteTag compares like with like; a plain default containing
    // an ampersand would never equal its encoded value.
    return WriteTag(lpszTag, EncodeEntities(strValue), EncodeEntities(strDefault), bForce);
}

CString CZaraTagManager::WritePoint(LPCWSTR lpszTag, const CPoint& pt, const CPoint& ptDefault)
{
    if (pt.x == ptDefault.x && pt.y == ptDefault.y)
        return CString();
    CString str;
    // The comma form is what TagPairParts reads when there are no child elements.
    str.Format(L"%d, %d", pt.x, pt.y);
    return WriteTag(lpszTag, str);
}

CString CZaraTagManager::WriteDoublePair(LPCWSTR lpszTag, const CZaraSize& pair,
                                         const CZaraSize& pairDefault)
{
    if (pair.cx == pairDefault.cx && pair.cy == pairDefault.cy)
        return CString();
    CString str;
    str.Format(L"%f, %f", pair.cx, pair.cy);
    return WriteTag(lpszTag, str);
}

CString CZaraTagManager::WriteRect(LPCWSTR lpszTag, const CRect& rect, const CRect& rectDefault)
{
    if (rect.EqualRect(&rectDefault))
        return CString();
    CString str;
    // The order matches the list notation at the end of ParseRect.
    str.Format(L"%d, %d, %d, %d", rect.left, rect.top, rect.right, rect.bottom);
    return WriteTag(lpszTag, str);
}

CString CZaraTagManager::WriteBool(LPCWSTR lpszTag, BOOL bValue, BOOL bDefault)
{
    if (bValue == bDefault)
        return CString();
    return WriteTag(lpszTag, bValue ? zara::tags::kTrue : zara::tags::kFalse);
}

CString CZaraTagManager::WriteInt(LPCWSTR lpszTag, int nValue, int nDefault)
{
    if (nValue == nDefault)
        return CString();
    CString str;
    str.Format(L"%d", nValue);
    return WriteTag(lpszTag, str);
}

CString CZaraTagManager::WriteUInt(LPCWSTR lpszTag, UINT nValue, UINT nDefault)
{
    if (nValue == nDefault)
        return CString();
    CString str;
    str.Format(L"%u", nValue);
    return WriteTag(lpszTag, str);
}

CString CZaraTagManager::WriteDouble(LPCWSTR lpszTag, double dValue, double dDefault)
{
    if (dValue == dDefault)
        return CString();
    return WriteTag(lpszTag, TagFormatDouble(dValue));
}

CString CZaraTagManager::WriteColor(LPCWSTR lpszTag, COLORREF clr)
{
    // Chooses the notation that ParseColor reads back: one number for -1, four parts when the top
    // byte is set, otherwise three. The three-part form passes through TransformColor when read,
    // so with a base and target set it may come back shifted.
    CString str;
    if (clr == (COLORREF)-1)
        str = L"-1";
    else if ((clr >> 24) != 0)
        str.Format(L"%d, %d, %d, %d", GetRValue(clr), GetGValue(clr), GetBValue(clr),
                   (int)(clr >> 24));
    else
        str.Format(L"%d, %d, %d", GetRValue(clr), GetGValue(clr), GetBValue(clr));
    return WriteTag(lpszTag, str);
}

CString CZaraTagManager::WriteColorIfNotDefault(LPCWSTR lpszTag, COLORREF clr, COLORREF clrDefault)
{
    if (clr == clrDefault)
        return CString();
    return WriteColor(lpszTag, clr);
}

CString CZaraTagManager::WriteDAROColor(LPCWSTR lpszTag, const CZaraColor& color)
{
    const COLORREF clr = (COLORREF)color;
    CString str;
    if (color.a == 1.0) {
        str.Format(L"%d, %d, %d", GetRValue(clr), GetGValue(clr), GetBValue(clr));
    } else {
        // Rounded to the nearest byte: 0.5 gives 127.5, then 128. The negated comparison below
        // also catches NaN, which would otherwise reach the conversion to int.
        double dAlpha = std::floor(color.a * 255.0 + 0.5);
        if (!(dAlpha >= 0.0))
            dAlpha = 0.0;
        else if (dAlpha > 255.0)
            dAlpha = 255.0;
        str.Format(L"%d, %d, %d, %d", GetRValue(clr), GetGValue(clr), GetBValue(clr), (int)dAlpha);
    }
    return WriteTag(lpszTag, str);
}

CString CZaraTagManager::WriteDAROColorIfNotDefault(LPCWSTR lpszTag, const CZaraColor& color,
                                                    const CZaraColor& colorDefault)
{
    if (color == colorDefault)
        return CString();
    return WriteDAROColor(lpszTag, color);
}

// ---- nesting

void CZaraTagManager::AppendTag(CString& strOut, const CString& strTag)
{
    // A writer returns an empty text for a default value; skipping it here avoids a blank line in
    // the output.
    if (strTag.IsEmpty())
        return;
    if (s_bFormatting && !strOut.IsEmpty())
        strOut += s_szCRLF;
    strOut += strTag;
}

void CZaraTagManager::WriteItem(CString& strOut, LPCWSTR lpszTag, const CString& strContent,
                                BOOL bForce)
{
    if (strContent.IsEmpty() && !bForce)
        return;
    CString strBody = strContent;
    if (s_bFormatting) {
        if (!strBody.IsEmpty()) {
            // The leading line break is added before the replacement so that the first line is
            // indented too, and the closing one after it so that the end tag is not. Each
            // enclosing WriteItem adds one more tab to all inner lines. A line break inside a
            // plain value gains a tab as well; values from WriteXmlString contain none, since both
            // characters are encoded.
            strBody = s_szCRLF + strBody;
            strBody.Replace(s_szCRLF, s_szCRLFTab);
            strBody += s_szCRLF;
        }
        if (!strOut.IsEmpty())
            strOut += s_szCRLF;
    }
    // Forced: an empty content still gives the element.
    CString strElement;
    strElement.Format(L"<%s>%s</%s>", lpszTag, (LPCWSTR)strBody, lpszTag);
    strOut += strElement;
}

// ---- text helpers

CString CZaraTagManager::EncodeEntities(const CString& str)
{
    CString strResult = str;
    // Where a character has several rows, the first replaces every occurrence and the later ones
    // find nothing.
    for (const TagEntity& entity : kTagEntities)
        strResult.Replace(entity.lpszChar, entity.lpszEntity);
    return strResult;
}

CString CZaraTagManager::DecodeEntities(const CString& str)
{
    CString strResult = str;
    // "&amp;" last, so that decoding inverts encoding.
    for (size_t i = 1; i < sizeof(kTagEntities) / sizeof(kTagEntities[0]); ++i)
        strResult.Replace(kTagEntities[i].lpszEntity, kTagEntities[i].lpszChar);
    // Done earlier, this would turn an encoded ampersand followed by "lt;" into an entity, and the
    // literal text would wrongly decode to a bracket.
    strResult.Replace(kTagEntities[0].lpszEntity, kTagEntities[0].lpszChar);
    return strResult;
}

// On success lpszWide is a new[] buffer that the caller frees with delete[], and the result is its
// length without the terminator. Null, empty or unconvertible input gives 0 and a null pointer. A
// length of -1 means NUL-terminated input; other negative lengths are refused.
int CZaraTagManager::Utf8ToWide(LPCSTR lpszUtf8, LPWSTR& lpszWide, int nBytes)
{
    lpszWide = NULL;
    if (lpszUtf8 == NULL || nBytes < -1 || nBytes == 0)
        return 0;
    const int nLength = ::MultiByteToWideChar(CP_UTF8, 0, lpszUtf8, nBytes, NULL, 0);
    // The NUL-terminated form counts its terminator.
    if (nLength <= (nBytes == -1 ? 1 : 0))
        return 0;
    // With an explicit length the API adds no terminator, so one more zeroed character ends the
    // text. "abc" needs 4 characters either way, and both forms return 3.
    const int nAlloc = nBytes == -1 ? nLength : nLength + 1;
    lpszWide = new wchar_t[nAlloc];
    wmemset(lpszWide, 0, nAlloc);
    ::MultiByteToWideChar(CP_UTF8, 0, lpszUtf8, nBytes, lpszWide, nLength);
    return nBytes == -1 ? nLength - 1 : nLength;
}

// Follows the same rules as Utf8ToWide for ownership, lengths and failure; the result counts
// bytes, not characters.
int CZaraTagManager::WideToUtf8(LPCWSTR lpszWide, LPSTR& lpszUtf8, int nChars)
{
    lpszUtf8 = NULL;
    if (lpszWide == NULL || nChars < -1 || nChars == 0)
        return 0;
    // The last two arguments must be null for UTF-8, or the call fails.
    const int nLength = ::WideCharToMultiByte(CP_UTF8, 0, lpszWide, nChars, NULL, 0, NULL, NULL);
    if (nLength <= (nChars == -1 ? 1 : 0))
        return 0;
    const int nAlloc = nChars == -1 ? nLength : nLength + 1;
    lpszUtf8 = new char[nAlloc];
    memset(lpszUtf8, 0, nAlloc);
    ::WideCharToMultiByte(CP_UTF8, 0, lpszWide, nChars, lpszUtf8, nLength, NULL, NULL);
    return nChars == -1 ? nLength - 1 : nLength;
}

// Affects only colours parsed from now on, so it has to be called before the text is read. Passing
// -1 for either colour turns the shift off.
void CZaraTagManager::SetBaseColor(COLORREF clrBase, COLORREF clrTarget)
{
    s_clrBase = clrBase;
    s_clrTarget = clrTarget;
}
