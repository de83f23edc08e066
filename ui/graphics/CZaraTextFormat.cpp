/*
 * Keeps the description of a font and its text layout in step with the native object a graphics
 * manager makes from it. Create stores family, size, weight, style and locale, and the
 * constructors that take a font, the LOGFONT import and the font setters all go through it. A
 * setter that changes such a value first calls Destroy, so that no native object made from the old
 * values stays in use. The current and the unscaled size are held apart, which gives Scale a fixed
 * base. LOGFONT conversion also maps character sets to locales and back.
 */
#include "CZaraTextFormat.h"

#include <cfloat>
#include <cmath>
#include <cwchar>

#include "CZaraGraphicsManager.h"

namespace {

// Looks for an exact match in a list that must end in NULL, since the loop has no other bound.
// Case counts, so the caller passes a code already in lower case.
bool TextFormatHasCode(const CString& strLang, const wchar_t* const* ppCodes)
{
    for (; *ppCodes != NULL; ++ppCodes) {
        if (strLang == *ppCodes)
            return true;
    }
    return false;
}

bool TextFormatContains(const CString& str, LPCWSTR lpszPiece)
{
    return str.Find(lpszPiece) >= 0;
}

// An int from a double that may lie outside the int range.
int TextFormatTruncToInt(double d)
{
    // NaN is the one value unequal to itself and becomes 0. The bounds are tested before the cast
    // because converting a double outside the int range is undefined: 3e9 gives 2147483647, while
    // -7.9 is simply cut to -7.
    if (!(d == d))
        return 0;
    if (d >= 2147483647.0)
        return 2147483647;
    if (d <= -2147483648.0)
        return (-2147483647 - 1);
    return (int)d;
}

}  // namespace

// Runs first in the constructors that do not copy, because Create sets just the font fields and
// leaves alignment, decorations and angle as they are. The strings need no line here, as a CString
// starts empty.
void CZaraTextFormat::Init()
{
    m_fSize = 0.0f;
    m_bUnderline = FALSE;
    m_bStrikethrough = FALSE;
    m_bEndEllipsis = FALSE;
    m_fUnscaledSize = 0.0f;
    m_nWeight = FW_NORMAL;
    m_nStyle = 0;
    m_nTextAlignment = 0;
    m_nTextVerticalAlignment = 0;
    m_bWordWrap = FALSE;
    m_bDrawOnBaseline = FALSE;
    m_bClipText = FALSE;
    m_bFromLogFont = FALSE;
    m_dDrawingAngle = 0.0;
    m_bAngleChanged = FALSE;
}

CZaraTextFormat::CZaraTextFormat()
{
    Init();
}

CZaraTextFormat::CZaraTextFormat(const CString& strFamily, float fSize, int nWeight, int nStyle,
                                 LPCWSTR lpszLocale, double dScale)
{
    Init();
    Create(strFamily, fSize, nWeight, nStyle, lpszLocale, dScale);
}

CZaraTextFormat::CZaraTextFormat(const LOGFONT& lf)
{
    Init();
    CreateFromLogFont(lf);
}

CZaraTextFormat::CZaraTextFormat(const CZaraTextFormat& src) : CZaraGraphicsResource()
{
    // Not through operator=: equality leaves out two flags, and a source that
    // matches the defaults would then lose them.
    CopyFields(src);
}

CZaraTextFormat::~CZaraTextFormat()
{
    // A virtual call in a destructor runs this class's own Destroy, and it has to happen here,
    // while the fields handed to the manager still exist.
    Destroy(TRUE);
}

CZaraTextFormat& CZaraTextFormat::operator=(const CZaraTextFormat& src)
{
    // An equal source returns early and so keeps the native object; the two flags outside equality
    // then stay as they were in this object.
    if (this == &src || *this == src)
        return *this;
    Destroy(TRUE);
    CopyFields(src);
    return *this;
}

// Copies the description but neither the manager link nor the native handle, so source and copy do
// not share one native object. A new field has to be added here as well as in Init.
void CZaraTextFormat::CopyFields(const CZaraTextFormat& src)
{
    m_strFamily = src.m_strFamily;
    m_fSize = src.m_fSize;
    m_fUnscaledSize = src.m_fUnscaledSize;
    m_nWeight = src.m_nWeight;
    m_nStyle = src.m_nStyle;
    m_strLocale = src.m_strLocale;
    m_nTextAlignment = src.m_nTextAlignment;
    m_nTextVerticalAlignment = src.m_nTextVerticalAlignment;
    m_bWordWrap = src.m_bWordWrap;
    m_bDrawOnBaseline = src.m_bDrawOnBaseline;
    m_bClipText = src.m_bClipText;
    m_bFromLogFont = src.m_bFromLogFont;
    m_dDrawingAngle = src.m_dDrawingAngle;
    m_bAngleChanged = src.m_bAngleChanged;
    m_bUnderline = src.m_bUnderline;
    m_bStrikethrough = src.m_bStrikethrough;
    m_bEndEllipsis = src.m_bEndEllipsis;
}

bool CZaraTextFormat::operator==(const CZaraTextFormat& other) const
{
    return m_strFamily == other.m_strFamily && m_strLocale == other.m_strLocale &&
           m_fSize == other.m_fSize && m_fUnscaledSize == other.m_fUnscaledSize &&
           m_nWeight == other.m_nWeight && m_nStyle == other.m_nStyle &&
           m_nTextAlignment == other.m_nTextAlignment &&
           m_nTextVerticalAlignment == other.m_nTextVerticalAlignment &&
           m_bWordWrap == other.m_bWordWrap && m_bDrawOnBaseline == other.m_bDrawOnBaseline &&
           m_bClipText == other.m_bClipText && m_dDrawingAngle == other.m_dDrawingAngle &&
           m_bUnderline == other.m_bUnderline && m_bStrikethrough == other.m_bStrikethrough &&
           m_bEndEllipsis == other.m_bEndEllipsis;
}

void CZaraTextFormat::Destroy(BOOL bDetach)
{
    if (m_pManager == NULL)
        return;
    if (bDetach)
        m_pManager->DetachResource(this);
    m_pManager->DestroyTextFormat(*this);
}

BOOL CZaraTextFormat::Create(const CString& strFamily, float fSize, int nWeight, int nStyle,
                             LPCWSTR lpszLocale, double dScale)
{
    // The manager is held in a local so that the link can be put back once the native object is
    // destroyed. Unlike Destroy(TRUE), this path does not detach the resource.
    CZaraGraphicsManager* pManager = m_pManager;
    if (pManager != NULL && m_pHandle != NULL) {
        pManager->DestroyTextFormat(*this);
        RestoreManagerLink(pManager);
    }

    m_strFamily = strFamily;
    m_fSize = fSize;
    m_nWeight = nWeight;
    m_nStyle = nStyle;
    m_strLocale = lpszLocale != NULL ? lpszLocale : L"";
    // The size itself is the starting value, replaced when a usable scale is given: size 18 at
    // scale 1.5 is stored with an unscaled size of 12.
    m_fUnscaledSize = fSize;
    if (dScale != 0.0 && dScale != 1.0) {
        // A quotient no float can hold (a tiny scale, or NaN) has no unscaled
        // size: the size is taken as unscaled, as for scale 0.
        const double dUnscaled = fSize / dScale;
        if (std::fabs(dUnscaled) <= FLT_MAX)
            m_fUnscaledSize = (float)dUnscaled;
    }
    return TRUE;
}

BOOL CZaraTextFormat::CreateFromLogFont(const LOGFONT& lf)
{
    m_bFromLogFont = TRUE;
    m_bUnderline = lf.lfUnderline;
    m_bStrikethrough = lf.lfStrikeOut;
    // The face name of a foreign LOGFONT need not be terminated.
    const CString strFace(lf.lfFaceName, (int)wcsnlen(lf.lfFaceName, LF_FACESIZE));
    // The height keeps its sign, so a LOGFONT height of -16 gives a size of -16. A nonzero
    // lfItalic becomes style 2.
    return Create(strFace, (float)lf.lfHeight, lf.lfWeight, lf.lfItalic ? 2 : 0,
                  GetLocaleFromCharset(lf.lfCharSet), 1.0);
}

void CZaraTextFormat::ExportToLogFont(LOGFONT& lf) const
{
    memset(&lf, 0, sizeof(lf));
    // One place is held back for the terminator, so a family name of more than 31 characters is
    // cut.
    const int nLen = m_strFamily.GetLength() < LF_FACESIZE - 1 ? m_strFamily.GetLength()
                                                                : LF_FACESIZE - 1;
    wmemcpy(lf.lfFaceName, (LPCWSTR)m_strFamily, nLen);
    lf.lfFaceName[nLen] = L'\0';
    lf.lfWeight = m_nWeight;
    int nHeight = TextFormatTruncToInt(m_fSize);
    // GDI reads a negative height as character height and a positive one as cell height. Sizes
    // 12.7 and -12.7 both end up as -12.
    if (nHeight > 0)
        nHeight = -nHeight;
    lf.lfHeight = nHeight;
    lf.lfItalic = (BYTE)(m_nStyle == 2);
    // Both fields count tenths of a degree, so an angle of 45.5 gives 455.
    lf.lfEscapement = lf.lfOrientation = TextFormatTruncToInt(m_dDrawingAngle * 10.0);
    lf.lfUnderline = (BYTE)(m_bUnderline ? 1 : 0);
    lf.lfStrikeOut = (BYTE)(m_bStrikethrough ? 1 : 0);
    lf.lfCharSet = GetCharsetFromLocale();
}

void CZaraTextFormat::SetFontSize(float fSize)
{
    if (fSize == m_fSize)
        return;
    Destroy(TRUE);
    m_fSize = m_fUnscaledSize = fSize;
    Create(m_strFamily, fSize, m_nWeight, m_nStyle, m_strLocale, 1.0);
}

void CZaraTextFormat::SetFontWeight(int nWeight)
{
    if (nWeight == m_nWeight)
        return;
    Destroy(TRUE);
    m_nWeight = nWeight;
    Create(m_strFamily, m_fSize, m_nWeight, m_nStyle, m_strLocale, 1.0);
}

void CZaraTextFormat::SetFontStyle(int nStyle)
{
    if (nStyle == m_nStyle)
        return;
    Destroy(TRUE);
    m_nStyle = nStyle;
    Create(m_strFamily, m_fSize, m_nWeight, m_nStyle, m_strLocale, 1.0);
}

void CZaraTextFormat::SetFontFamily(const CString& strFamily)
{
    if (strFamily == m_strFamily)
        return;
    Destroy(TRUE);
    m_strFamily = strFamily;
    Create(m_strFamily, m_fSize, m_nWeight, m_nStyle, m_strLocale, 1.0);
}

// Decorations are not among Create's arguments, so it is enough to drop the native object and
// store the flag, which the next native object is made from.
void CZaraTextFormat::SetUnderline(BOOL bSet)
{
    if (bSet == m_bUnderline)
        return;
    Destroy(TRUE);
    m_bUnderline = bSet;
}

void CZaraTextFormat::SetStrikethrough(BOOL bSet)
{
    if (bSet == m_bStrikethrough)
        return;
    Destroy(TRUE);
    m_bStrikethrough = bSet;
}

void CZaraTextFormat::SetDrawOnBaseline(BOOL bSet)
{
    if (bSet == m_bDrawOnBaseline)
        return;
    Destroy(TRUE);
    m_bDrawOnBaseline = bSet;
}

void CZaraTextFormat::Scale(double dRatio)
{
    if (m_fUnscaledSize == 0.0f)
        return;
    if (dRatio == 1.0) {
        ResetScale();
        return;
    }
    // A ratio of NaN or infinity, or a product beyond the float range, has no
    // size a float can hold (the conversion would be undefined).
    const double dScaled = m_fUnscaledSize * dRatio;
    if (!(std::fabs(dScaled) <= FLT_MAX))
        return;
    const float fNewSize = (float)dScaled;
    if (fNewSize == m_fSize)
        return;

    // Create is called with scale 1.0 and overwrites the unscaled size, so it is saved here and
    // put back last. From an unscaled 10, Scale(1.5) gives 15 and a following Scale(2) gives 20,
    // not 30.
    const float fUnscaled = m_fUnscaledSize;
    Destroy(TRUE);
    m_fSize = fNewSize;
    Create(m_strFamily, m_fSize, m_nWeight, m_nStyle, m_strLocale, 1.0);
    m_fUnscaledSize = fUnscaled;
}

void CZaraTextFormat::ResetScale()
{
    SetFontSize(m_fUnscaledSize);
}

// Goes from specific to general: region for Chinese, script for languages written in more than
// one, three-letter codes, single languages, then the two-letter tables. A test that fails falls
// through to the next, and a locale that matches none gives DEFAULT_CHARSET.
BYTE CZaraTextFormat::GetCharsetFromLocale() const
{
    CString str = m_strLocale;
    str.Trim();
    if (str.GetLength() < 2)
        return DEFAULT_CHARSET;
    str.MakeLower();
    const CString strLang = str.Left(2);
    const int nLen = str.GetLength();

    if ((nLen == 5 || nLen == 6) && strLang == L"zh") {
        if (TextFormatContains(str, L"cn") || TextFormatContains(str, L"sg"))
            return GB2312_CHARSET;
        if (TextFormatContains(str, L"hk") || TextFormatContains(str, L"mo") ||
            TextFormatContains(str, L"tw"))
            return CHINESEBIG5_CHARSET;
    } else if (nLen >= 7) {
        // The script decides here, not the language: "sr-Latn-RS" gives EASTEUROPE_CHARSET and
        // "sr-Cyrl-RS" gives RUSSIAN_CHARSET.
        if (strLang == L"az" || strLang == L"uz") {
            if (TextFormatContains(str, L"cyrl"))
                return RUSSIAN_CHARSET;
            if (TextFormatContains(str, L"latn"))
                return TURKISH_CHARSET;
        } else if (strLang == L"bs" || strLang == L"sr") {
            if (TextFormatContains(str, L"cyrl"))
                return RUSSIAN_CHARSET;
            if (TextFormatContains(str, L"latn"))
                return EASTEUROPE_CHARSET;
        } else if (strLang == L"mn" || strLang == L"tg") {
            if (TextFormatContains(str, L"cyrl"))
                return RUSSIAN_CHARSET;
        } else if (TextFormatContains(str, L"iu-latn") || TextFormatContains(str, L"tmz-latn")) {
            return ANSI_CHARSET;
        }
    }

    // Has to come before the two-letter tables, because a longer code can begin like another
    // language: "arn" would be taken for "ar" and give ARABIC_CHARSET instead of ANSI_CHARSET. For
    // "en-us" the piece is "en-", which matches nothing.
    if (nLen > 2) {
        static const wchar_t* const s_ansi3[] = {L"arn", L"moh", L"wen", L"smn", L"smj", L"quz",
                                                 L"sms", L"dsb", L"sma", L"fil", L"qut", NULL};
        const CString str3 = str.Left(3);
        if (str3 == L"sah")
            return RUSSIAN_CHARSET;
        if (str3 == L"gbz")
            return ARABIC_CHARSET;
        if (TextFormatHasCode(str3, s_ansi3))
            return ANSI_CHARSET;
    }

    if (strLang == L"el")
        return GREEK_CHARSET;
    if (strLang == L"he")
        return HEBREW_CHARSET;
    if (strLang == L"ja")
        return SHIFTJIS_CHARSET;
    if (strLang == L"th")
        return THAI_CHARSET;
    if (strLang == L"tr")
        return TURKISH_CHARSET;
    if (strLang == L"ko")
        return HANGUL_CHARSET;

    static const wchar_t* const s_ansi[] = {
        L"af", L"sq", L"eu", L"br", L"ca", L"da", L"nl", L"en", L"fo", L"fi", L"fr", L"fy", L"gl",
        L"de", L"kl", L"ha", L"is", L"id", L"ga", L"it", L"rw", L"lb", L"ms", L"mt", L"mi", L"nb",
        L"nn", L"oc", L"pt", L"rm", L"se", L"ns", L"tn", L"es", L"cy", L"wo", L"xh", L"zu", NULL};
    static const wchar_t* const s_arabic[] = {L"ar", L"fa", L"ug", L"ur", NULL};
    static const wchar_t* const s_baltic[] = {L"et", L"lv", L"lt", NULL};
    static const wchar_t* const s_russian[] = {L"be", L"bg", L"kk", L"ky", L"mk",
                                               L"ru", L"tt", L"tk", L"uk", NULL};
    static const wchar_t* const s_easteurope[] = {L"hr", L"cs", L"hu", L"pl",
                                                  L"ro", L"sk", L"sl", NULL};
    if (TextFormatHasCode(strLang, s_ansi))
        return ANSI_CHARSET;
    if (TextFormatHasCode(strLang, s_arabic))
        return ARABIC_CHARSET;
    if (TextFormatHasCode(strLang, s_baltic))
        return BALTIC_CHARSET;
    if (TextFormatHasCode(strLang, s_russian))
        return RUSSIAN_CHARSET;
    if (TextFormatHasCode(strLang, s_easteurope))
        return EASTEUROPE_CHARSET;
    return DEFAULT_CHARSET;
}

CString CZaraTextFormat::GetLocaleFromCharset(int nCharset)
{
    // The mask brings a sign-extended value back to a byte: -128 becomes 128, which is
    // SHIFTJIS_CHARSET.
    switch (nCharset & 0xFF) {
    case ANSI_CHARSET:
        return L"en-US";
    case SHIFTJIS_CHARSET:
        return L"ja-JP";
    case HANGUL_CHARSET:
        return L"ko-KR";
    case GB2312_CHARSET:
        return L"zh-CN";
    case CHINESEBIG5_CHARSET:
        return L"zh-TW";
    case GREEK_CHARSET:
        return L"el-GR";
    case TURKISH_CHARSET:
        return L"tr-TR";
    case VIETNAMESE_CHARSET:
        return L"vi-VN";
    case HEBREW_CHARSET:
        return L"he-IL";
    case ARABIC_CHARSET:
        return L"ar-SA";
    case BALTIC_CHARSET:
        return L"lt-LT";
    case RUSSIAN_CHARSET:
        return L"ru-RU";
    case THAI_CHARSET:
        return L"th-TH";
    case EASTEUROPE_CHARSET:
        return L"cs-CZ";
    default:
        return CString();
    }
}

void RotateSize(double dAngle, CZaraSize& size)
{
    if (dAngle == 0.0)
        return;
    const double a = dAngle * 3.141592653589793 / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double w = size.cx;
    const double h = size.cy;
    // Each side of the box adds up the reach of both edges, with absolute values because sine and
    // cosine change sign between quadrants: 100 x 50 turned by 90 degrees gives 50 x 100, by 45
    // degrees about 106 x 106. Width and height were copied first because cx is overwritten before
    // cy is worked out.
    size.cx = std::fabs(w * c) + std::fabs(h * s);
    size.cy = std::fabs(w * s) + std::fabs(h * c);
}
