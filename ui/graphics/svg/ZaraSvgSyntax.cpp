/*
 * Turns SVG attribute and style text into values for drawing. Lists are first cut into tokens, by
 * SplitValueList where letters and signs separate numbers and by Tokenize where words must stay
 * whole; ReadNumberToken then walks the tokens with an index its caller keeps. List numbers,
 * opacities and dash offsets go through ParseNumber and so share its units and overflow handling.
 * ParsePaint tries keywords, then a reference, then ParseColor. Nothing is kept between calls but
 * a constant table of system colours; style readers change the object passed in.
 */
#include "ZaraSvgSyntax.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <map>

#include "CZaraDrawManager.h"
#include "CZaraSVGBrush.h"

namespace zara_svg {
namespace {

const LPCTSTR kBlanks = _T(" \t\r\n");

// The test for 0 matters: _tcschr also finds the terminator of the set, so a null character would
// otherwise count as a delimiter.
BOOL IsIn(TCHAR ch, LPCTSTR lpszSet) { return lpszSet != NULL && ch != 0 && _tcschr(lpszSet, ch) != NULL; }
BOOL IsLetter(TCHAR ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// Finite or 0: no overflow of the single-precision accumulation reaches a
// graphics manager.
double Finite(double d) { return std::isfinite(d) ? d : 0.0; }

// Answers -1 for an unknown name, since 0 is itself a valid index (COLOR_SCROLLBAR). The name must
// come in capitals, as the table is searched by exact text.
int SystemColorIndex(const CString& strUpper)
{
    static const std::map<CString, int> s_table = {
        {_T("ACTIVEBORDER"), COLOR_ACTIVEBORDER},       {_T("ACTIVECAPTION"), COLOR_ACTIVECAPTION},
        {_T("APPWORKSPACE"), COLOR_APPWORKSPACE},       {_T("BACKGROUND"), COLOR_BACKGROUND},
        {_T("BUTTONFACE"), COLOR_BTNFACE},              {_T("BUTTONHIGHLIGHT"), COLOR_BTNHIGHLIGHT},
        {_T("BUTTONSHADOW"), COLOR_BTNSHADOW},          {_T("BUTTONTEXT"), COLOR_BTNTEXT},
        {_T("CAPTIONTEXT"), COLOR_CAPTIONTEXT},         {_T("GRAYTEXT"), COLOR_GRAYTEXT},
        {_T("HIGHLIGHT"), COLOR_HIGHLIGHT},             {_T("HIGHLIGHTTEXT"), COLOR_HIGHLIGHTTEXT},
        {_T("INACTIVEBORDER"), COLOR_INACTIVEBORDER},   {_T("INACTIVECAPTION"), COLOR_INACTIVECAPTION},
        {_T("INACTIVECAPTIONTEXT"), COLOR_INACTIVECAPTIONTEXT}, {_T("INFOBACKGROUND"), COLOR_INFOBK},
        {_T("INFOTEXT"), COLOR_INFOTEXT},               {_T("MENU"), COLOR_MENU},
        {_T("MENUTEXT"), COLOR_MENUTEXT},               {_T("SCROLLBAR"), COLOR_SCROLLBAR},
        {_T("THREEDDARKSHADOW"), COLOR_3DDKSHADOW},     {_T("THREEDFACE"), COLOR_3DFACE},
        {_T("THREEDHIGHLIGHT"), COLOR_3DHIGHLIGHT},     {_T("THREEDLIGHTSHADOW"), COLOR_3DLIGHT},
        {_T("THREEDSHADOW"), COLOR_3DSHADOW},           {_T("WINDOW"), COLOR_WINDOW},
        {_T("WINDOWTEXT"), COLOR_WINDOWTEXT},
    };
    auto it = s_table.find(strUpper);
    return it == s_table.end() ? -1 : it->second;
}

// Knows lower-case digits only, which is enough because ParseColor lowers its text first.
int HexDigit(TCHAR ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

}  // namespace

BOOL IsBlank(TCHAR ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

CString TrimBlanks(const CString& str)
{
    int n = 0, e = str.GetLength();
    while (n < e && IsBlank(str[n]))
        ++n;
    while (e > n && IsBlank(str[e - 1]))
        --e;
    return str.Mid(n, e - n);
}

// "M10-5.5.5" gives M, 10, -5.5 and .5: the letter stands alone, the minus ends 10, and the second
// point ends -5.5.
int SplitValueList(const CString& strText, CStringArray& arTokens, LPCTSTR lpszDelimiters)
{
    arTokens.RemoveAll();
    CString strToken;
    TCHAR chPrev = 0;
    auto flush = [&]() {
        if (!strToken.IsEmpty())
            arTokens.Add(strToken);
        strToken.Empty();
    };
    for (int i = 0; i < strText.GetLength(); ++i) {
        const TCHAR ch = strText[i];
        if (IsBlank(ch) || IsIn(ch, lpszDelimiters)) {
            flush();
        } else if (IsLetter(ch) && ch != 'e' && ch != 'E') {
            flush();
            arTokens.Add(CString(ch));
        } else if (ch == 'e' || ch == 'E') {
            // Kept inside the token so that 1e5 stays one number.
            strToken += ch;
        } else {
            // A minus right after e belongs to the exponent, so "1e-5" is not cut.
            if (ch == '-' && !strToken.IsEmpty() && chPrev != 'e' && chPrev != 'E')
                flush();
            else if (ch == '.' && strToken.Find('.') >= 0)
                flush();
            strToken += ch;
        }
        chPrev = ch;
    }
    flush();
    return (int)arTokens.GetSize();
}

// Signs, points and letters stay inside their token: "rotate(-45)" split at the brackets gives
// rotate and -45. Empty tokens are not added, so "1,,2" gives two.
int Tokenize(const CString& strText, CStringArray& arTokens, LPCTSTR lpszDelimiters)
{
    arTokens.RemoveAll();
    CString strToken;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const TCHAR ch = strText[i];
        if (IsBlank(ch) || IsIn(ch, lpszDelimiters)) {
            if (!strToken.IsEmpty())
                arTokens.Add(strToken);
            strToken.Empty();
        } else {
            strToken += ch;
        }
    }
    if (!strToken.IsEmpty())
        arTokens.Add(strToken);
    return (int)arTokens.GetSize();
}

// Collects integer digits, fraction digits and exponent apart, then joins them: "1.25e2" gives 1,
// 25 / 100 and 2, thus 1.25 x 100 = 125. A comma counts as a decimal point, so lists must be split
// before they come here. Text that does not start with a number gives 0, not the default.
double ParseNumber(const CString& strTextIn, double dblDefault)
{
    const CString strText = TrimBlanks(strTextIn);
    if (strText.IsEmpty())
        return dblDefault;

    float fInt = 0.0f, fFrac = 0.0f, fExp = 0.0f;
    int nFracDigits = 0;
    BOOL bDot = FALSE, bExpMark = FALSE, bNeg = FALSE, bNegExp = FALSE;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const TCHAR ch = strText[i];
        // The sign is held apart because the integer part of "-0.5" is 0 and cannot carry it.
        if (ch == '-') {
            if (bExpMark)
                bNegExp = TRUE;
            else if (fInt == 0.0f)
                bNeg = TRUE;
        } else if (ch == '+') {
        } else if (ch == '.' || ch == ',') {
            if (bDot)
                break;
            bDot = TRUE;
        } else if (ch == 'e' || ch == 'E') {
            // The e of the units em and ex lands here too. No digits follow it, so the exponent
            // stays 0 and "2em" is still 2 when the unit makes it 32.
            bExpMark = TRUE;
        } else if (ch >= '0' && ch <= '9') {
            const int d = ch - '0';
            if (bExpMark) {
                // Far beyond any finite value: stop growing the exponent.
                if (fExp < 1000.0f)
                    fExp = fExp * 10.0f + d;
            } else if (bDot) {
                // Later digits are dropped: the fraction is gathered as a whole number, and many
                // more of them would pass the largest float, about 3.4e38.
                if (nFracDigits < 30) {
                    fFrac = fFrac * 10.0f + d;
                    ++nFracDigits;
                }
            } else {
                fInt = fInt * 10.0f + d;
            }
        } else {
            break;
        }
    }
    double value = (double)fInt + (nFracDigits > 0 ? (double)fFrac / std::pow(10.0, nFracDigits) : 0.0);
    value = (double)(float)value;
    if (fExp != 0.0f)
        value = bNegExp ? value / std::pow(10.0, (double)fExp) : value * std::pow(10.0, (double)fExp);
    if (bNeg)
        value = -value;
    value = (double)(float)value;

    // The unit is read from the last two characters, wherever the digit loop stopped, so "12 pt"
    // works as well: 12 x 96 / 72 = 16. Other endings, such as px or %, leave the value as read.
    if (strText.GetLength() > 2) {
        CString strUnit = strText.Right(2);
        strUnit.MakeLower();
        if (strUnit == _T("cm"))
            value *= 96.0 / 2.54;
        else if (strUnit == _T("mm"))
            value *= 96.0 / 25.4;
        else if (strUnit == _T("em"))
            value *= 16.0;
        else if (strUnit == _T("ex"))
            value *= 7.0;
        else if (strUnit == _T("in"))
            value *= 96.0;
        else if (strUnit == _T("pc"))
            value *= 96.0 / 6.0;
        else if (strUnit == _T("pt"))
            value *= 96.0 / 72.0;
    }
    // An integer part too long for a float has become infinite, and "0e999" is 0 times infinity,
    // which is not a number; both answer 0.
    return Finite(value);
}

double ParseOpacity(const CString& strText, double dblDefault)
{
    // Tested here although ParseNumber does the same, so that the default escapes the clamp: a
    // default of -1 comes back as -1.
    if (TrimBlanks(strText).IsEmpty())
        return dblDefault;
    return std::clamp(ParseNumber(strText, dblDefault), 0.0, 1.0);
}

// On FALSE the index and the value stay untouched, so a caller can loop until it fails and find
// the index on the token that stopped it.
BOOL ReadNumberToken(const CStringArray& arTokens, int& nIndex, double& dblValue, BOOL bLettersOnlyAlone)
{
    if (nIndex < 0 || nIndex >= arTokens.GetSize())
        return FALSE;
    const CString& strToken = arTokens[nIndex];
    if (!strToken.IsEmpty() && IsLetter(strToken[0]) && (!bLettersOnlyAlone || strToken.GetLength() == 1))
        return FALSE;
    dblValue = ParseNumber(strToken, 0.0);
    ++nIndex;
    return TRUE;
}

// Percentages are scaled and held to 0..255: "50%" gives 50 x 255 / 100 = 127. Decimals are cut
// off before scaling, and long long keeps the product from overflowing for a large n.
int ParseColorComponent(const CString& strText)
{
    const int n = _ttoi(TrimBlanks(strText));
    if (strText.Find('%') < 0)
        return n;
    // In integers: 100 % x 2.55 must give 255, not 254.99...
    const long long v = (long long)n * 255 / 100;
    return v < 0 ? 0 : v > 255 ? 255 : (int)v;
}

// Tries hexadecimal, the rgb and hsl functions, colour names and system colours in that order. An
// empty colour means "none" or text that matched nothing; ParsePaint tests for it with IsEmpty.
CZaraColor ParseColor(const CString& strIn)
{
    CString str = TrimBlanks(strIn);
    str.MakeLower();
    if (str.IsEmpty() || str == _T("none"))
        return CZaraColor();

    if (str[0] == '#') {
        CString hex = str.Mid(1);
        // The short form doubles each digit: "#f80" becomes ff8800.
        if (hex.GetLength() == 3) {
            CString s;
            for (int i = 0; i < 3; ++i) {
                s += hex[i];
                s += hex[i];
            }
            hex = s;
        }
        // Anything but six hexadecimal digits is malformed: opaque black.
        int rgb[3] = {0, 0, 0};
        if (hex.GetLength() != 6)
            return CZaraColor(0.0, 0.0, 0.0, 1.0);
        for (int i = 0; i < 3; ++i) {
            const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0)
                return CZaraColor(0.0, 0.0, 0.0, 1.0);
            rgb[i] = hi * 16 + lo;
        }
        return CZaraColor(RGB(rgb[0], rgb[1], rgb[2]), 1.0);
    }

    // The prefix length doubles as the number of components wanted: 3 for rgb and hsl, 4 for rgba
    // and hsla. The longer names are tested first, since "rgba" also begins with "rgb".
    int nPrefix = 0;
    if (str.GetLength() > 4 && (str.Left(4) == _T("rgba") || str.Left(4) == _T("hsla")))
        nPrefix = 4;
    else if (str.GetLength() >= 4)
        nPrefix = 3;
    if (nPrefix > 0) {
        const CString strForm = str.Left(nPrefix);
        if (strForm == _T("rgb") || strForm == _T("rgba") || strForm == _T("hsl") || strForm == _T("hsla")) {
            CStringArray ar;
            // The brackets are delimiters, so "(255, 0, 0)" yields three tokens. With another
            // count the text goes on to the name lookups below.
            if (SplitValueList(str.Mid(nPrefix), ar, _T(",()")) == nPrefix) {
                const double dblOpacity = nPrefix == 4 ? ParseNumber(ar[3], 1.0) : 1.0;
                if (strForm[0] == 'r') {
                    const int r = ParseColorComponent(ar[0]) & 0xFF;
                    const int g = ParseColorComponent(ar[1]) & 0xFF;
                    const int b = ParseColorComponent(ar[2]) & 0xFF;
                    return CZaraColor(RGB(r, g, b), dblOpacity);
                }
                double h = ParseNumber(ar[0], 0.0), s = ParseNumber(ar[1], 0.0), l = ParseNumber(ar[2], 0.0);
                if (h < 1.0)
                    h *= 100.0;
                // Saturation and lightness may be fractions or percentages: "50%" is read as 50
                // and becomes 0.5, while "0.5" stays.
                if (s > 1.0)
                    s *= 0.01;
                if (l > 1.0)
                    l *= 0.01;
                // The call takes lightness before saturation, the reverse of their order in the
                // text.
                return CZaraColor(CZaraDrawManager::HlsToColorDegrees(h, l, s), dblOpacity);
            }
        }
    }

    CString strName = str;
    // Both spellings must meet the same name: "darkgrey" is looked up as "darkgray".
    strName.Replace(_T("grey"), _T("gray"));
    CZaraColor color;
    if (CZaraColor::FromName(strName, color))
        return CZaraColor(color.r, color.g, color.b, 1.0);

    // System names come last, so an ordinary colour name wins over them. The value is fetched now;
    // a later change of the Windows colours does not reach a colour already returned.
    CString strUpper = strName;
    strUpper.MakeUpper();
    const int nIndex = SystemColorIndex(strUpper);
    if (nIndex >= 0)
        return CZaraColor(::GetSysColor(nIndex), 1.0);
    return CZaraColor();
}

// "url(#a)" and "url('#a')" both give a: n moves past the five or six opening characters and the
// text runs to the matching end mark. Without an end mark the rest of the text is taken; without
// either opening the answer is empty.
CString ExtractUrlId(const CString& strText)
{
    int n = strText.Find(_T("url(#"));
    TCHAR chEnd = ')';
    if (n >= 0) {
        n += 5;
    } else {
        n = strText.Find(_T("url('#"));
        if (n < 0)
            return CString();
        n += 6;
        chEnd = '\'';
    }
    const int e = strText.Find(chEnd, n);
    return e < 0 ? strText.Mid(n) : strText.Mid(n, e - n);
}

// Empty text and "inherit" return before the reset, which only a value of the element's own
// reaches. After it at most one of the none flag, the current colour flag, the reference and the
// colour is set.
BOOL ParsePaint(const CString& strText, CZaraSVGBrush& brush)
{
    brush.Destroy();
    const CString str = TrimBlanks(strText);
    if (str.IsEmpty() || str == _T("inherit"))
        return TRUE;
    // A later value replaces an earlier one whole ("none" by a colour too).
    brush.Empty();
    brush.m_bNone = FALSE;
    brush.m_bCurrentColor = FALSE;
    brush.m_strRefId.Empty();
    if (str == _T("none")) {
        brush.m_bNone = TRUE;
    } else if (str == _T("currentColor")) {
        brush.m_bCurrentColor = TRUE;
    } else if (str == _T("transparent")) {
        // Transparent is a colour of opacity 0 rather than the none flag, so the two can still be
        // told apart.
        brush.SetColor(CZaraColor(0.0, 0.0, 0.0, 1.0), 0.0);
    } else {
        // A reference decides the paint: text after it is not read.
        brush.m_strRefId = ExtractUrlId(str);
        if (brush.m_strRefId.IsEmpty()) {
            const CZaraColor color = ParseColor(str);
            if (!color.IsEmpty())
                brush.SetColor(color, 1.0);
        }
    }
    return TRUE;
}

// The result tells whether the whole style now differs from a default one, not whether the text
// was understood; settings made earlier count too. Unknown words give the flat cap.
BOOL ParseLineCap(const CString& strText, CZaraStrokeStyle& style)
{
    if (strText.IsEmpty())
        return FALSE;
    const int nCap = strText == _T("round") ? CZaraStrokeStyle::CAP_ROUND
                     : strText == _T("square") ? CZaraStrokeStyle::CAP_SQUARE
                                               : CZaraStrokeStyle::CAP_FLAT;
    style.SetStartCap(nCap);
    style.SetEndCap(nCap);
    style.SetDashCap(nCap);
    return style != CZaraStrokeStyle();
}

// Answers like ParseLineCap, by comparing the whole style with a default one. Unknown words give
// the miter join.
BOOL ParseLineJoin(const CString& strText, CZaraStrokeStyle& style)
{
    if (strText.IsEmpty())
        return FALSE;
    style.SetLineJoin(strText == _T("round")        ? CZaraStrokeStyle::JOIN_ROUND
                      : strText == _T("bevel")      ? CZaraStrokeStyle::JOIN_BEVEL
                      : strText == _T("miter-clip") ? CZaraStrokeStyle::JOIN_MITER_OR_BEVEL
                                                    : CZaraStrokeStyle::JOIN_MITER);
    return style != CZaraStrokeStyle();
}

BOOL ParseDashArray(const CString& strText, CZaraStrokeStyle& style)
{
    const CString str = TrimBlanks(strText);
    if (str.IsEmpty())
        return TRUE;
    // Numbers up to the first lone letter, kept as read: "none" and
    // "inherit" give an empty pattern, "4px 2px" gives 4. Lists no pen can
    // draw go solid when drawn (IsDrawableDashPattern).
    CStringArray ar;
    SplitValueList(str, ar, _T(","));
    CZaraDashArray dashes;
    int nIndex = 0;
    double d = 0.0;
    while (ReadNumberToken(ar, nIndex, d, TRUE))
        dashes.Add((float)d);
    style.SetCustomDashes(dashes);
    return TRUE;
}

BOOL IsDrawableDashPattern(const CZaraDashArray& dashes)
{
    double dblSum = 0.0;
    for (INT_PTR i = 0; i < dashes.GetSize(); ++i) {
        // Written as a negated comparison so that NaN, which fails it, is refused with the
        // negatives. Infinity passes it and needs the second test.
        if (!(dashes[i] >= 0.0f) || !std::isfinite(dashes[i]))
            return FALSE;
        dblSum += dashes[i];
    }
    // An empty pattern and "0 0" add up to 0 and are refused; "5 0" passes.
    return dblSum > 0.0;
}

BOOL ParseDashOffset(const CString& strText, CZaraStrokeStyle& style)
{
    const CString str = TrimBlanks(strText);
    if (!str.IsEmpty())
        style.SetDashOffset((float)ParseNumber(str, 0.0));
    return TRUE;
}

// Each round takes a name, then the numbers up to the next word: "translate(10,20) rotate(45)" is
// cut into translate, 10, 20, rotate, 45 and appends two matrices. SplitValueList would not do
// here, as it breaks names into letters.
void ParseTransformList(const CString& strText, CZaraTransformMatrices& arTransforms)
{
    CStringArray ar;
    Tokenize(strText, ar, _T(",()"));
    int i = 0;
    while (i < ar.GetSize()) {
        // Stepping past this token whatever it holds is what guarantees that the loop ends.
        const CString strName = ar[i++];
        CArray<double, double> values;
        double d = 0.0;
        while (ReadNumberToken(ar, i, d, FALSE))
            values.Add(d);
        const INT_PTR n = values.GetSize();
        CZaraTransformMatrix m;
        if (strName == _T("translate") && n >= 1) {
            m.SetTranslate(values[0], n >= 2 ? values[1] : 0.0);
        } else if (strName == _T("scale") && n >= 1) {
            m.SetScale(values[0], n >= 2 ? values[1] : 0.0);
        } else if (strName == _T("matrix") && n >= 1) {
            m.values.Copy(values);
        } else if (strName == _T("rotate") && n >= 1) {
            // DBL_MAX marks a centre coordinate that was not given; 0 could not, being a real
            // position.
            m.SetRotate(values[0], n >= 2 ? values[1] : DBL_MAX, n >= 3 ? values[2] : DBL_MAX);
        } else if (strName == _T("skewX") && n >= 1) {
            m.SetSkewX(values[0]);
        } else if (strName == _T("skewY") && n >= 1) {
            m.SetSkewY(values[0]);
        } else {
            // The numbers of an unknown name are already consumed, so only that transform is
            // dropped and the next name is read.
            continue;
        }
        arTransforms.Add(m);
    }
}

// The codes are 0 for start, 1 for end and 2 for middle, not the order along the line. Other text
// leaves the alignment alone.
void ParseTextAnchor(const CString& strText, CZaraTextFormat& format)
{
    if (strText == _T("start"))
        format.SetTextAlignment(0);
    else if (strText == _T("end"))
        format.SetTextAlignment(1);
    else if (strText == _T("middle"))
        format.SetTextAlignment(2);
}

// "bolder" and "lighter" are not worked out from the parent's weight but taken as normal. Unknown
// words and empty text read as 0 and become normal too.
void ParseFontWeight(const CString& strText, CZaraTextFormat& format)
{
    if (strText == _T("inherit"))
        return;
    if (strText == _T("bold"))
        format.SetFontWeight(FW_BOLD);
    else if (strText == _T("normal") || strText == _T("bolder") || strText == _T("lighter"))
        format.SetFontWeight(FW_NORMAL);
    else {
        const int n = _ttoi(strText);
        format.SetFontWeight(n == 0 ? FW_NORMAL : n);
    }
}

// Codes are 2 for italic and 1 for oblique. Other text, even empty, sets 0; only "inherit" keeps
// the current style.
void ParseFontStyle(const CString& strText, CZaraTextFormat& format)
{
    if (strText == _T("inherit"))
        return;
    format.SetFontStyle(strText == _T("italic") ? 2 : strText == _T("oblique") ? 1 : 0);
}

// Only turns settings on; other text changes nothing.
void ParseTextDecoration(const CString& strText, CZaraTextFormat& format)
{
    if (strText == _T("underline"))
        format.SetUnderline(TRUE);
    else if (strText == _T("line-through"))
        format.SetStrikethrough(TRUE);
}

// A hit counts only as a whole name: at the start or after a blank or semicolon, and followed by a
// colon. In "fill-opacity: .5; fill: red" the first "fill" meets "-" and is passed over, the
// second gives "red".
CString GetCssProperty(const CString& strDecl, LPCTSTR lpszName)
{
    const int nNameLen = (int)_tcslen(lpszName);
    int nStart = 0;
    for (;;) {
        const int n = strDecl.Find(lpszName, nStart);
        if (n < 0)
            return CString();
        // Moved on before the tests, so that each continue searches behind the rejected hit.
        nStart = n + nNameLen;
        if (n > 0 && !IsBlank(strDecl[n - 1]) && strDecl[n - 1] != ';')
            continue;
        int i = n + nNameLen;
        while (i < strDecl.GetLength() && IsBlank(strDecl[i]))
            ++i;
        if (i >= strDecl.GetLength() || strDecl[i] != ':')
            continue;
        int e = strDecl.Find(';', i + 1);
        if (e < 0)
            e = strDecl.GetLength();
        return TrimBlanks(strDecl.Mid(i + 1, e - i - 1));
    }
}

}  // namespace zara_svg
