// Tag text of the graphics layer's composite values: image references,
// brushes, text formats and stroke styles.

#include "CZaraTagManager.h"

#include <cmath>

#include "CZaraBrush.h"
#include "CZaraColor.h"
#include "CZaraImage.h"
#include "CZaraSize.h"
#include "CZaraStrokeStyle.h"
#include "CZaraTextFormat.h"
#include "ZaraTagNames.h"

namespace {

// Brings a number read from tag text into the range its setter is given, so an odd value is
// corrected and the rest of the element is still used. With a range of 100 to 900, 1200 becomes
// 900 and 0 becomes 100. nMin must not exceed nMax.
int TagClampInt(int n, int nMin, int nMax)
{
    return n < nMin ? nMin : (n > nMax ? nMax : n);
}

// Opacity 0..1 as 0..255, rounded half up.
int TagOpacityToByte(double dOpacity)
{
    // 0.5 gives 127.5 + 0.5 = 128. ParseBrush turns that into 128 / 255, about 0.502, which comes
    // back here as 128 again, so repeated saving and loading does not drift.
    const double d = std::floor(dOpacity * 255.0 + 0.5);
    // Written as a negated comparison so that NaN, which fails every ordered comparison, also ends
    // as 0 and never reaches the cast to int.
    if (!(d >= 0.0))
        return 0;
    return d > 255.0 ? 255 : (int)d;
}

// The largest float: a number beyond it has no float to be kept in.
const double kTagMaxFloat = 3.4028234663852886e38;

// A float read from tag text: refused outside the float range.
bool TagReadFloat(CZaraTagManager& tm, LPCWSTR lpszTag, float& fValue)
{
    double d = 0.0;
    // The range test has to come before the cast, because converting a double beyond the float
    // range is undefined behaviour. On refusal fValue keeps the caller's default, although the
    // element has already been taken out of the buffer.
    if (!tm.ReadDouble(lpszTag, d) || std::fabs(d) > kTagMaxFloat)
        return false;
    fValue = (float)d;
    return true;
}

}  // namespace

// ---- readers

BOOL CZaraTagManager::ReadBrush(LPCWSTR lpszTag, CZaraBrush& brush)
{
    CString str;
    // A missing element answers FALSE with the brush untouched. Once the element is found the
    // answer is TRUE, since ParseBrush refuses nothing.
    if (!ExcludeTag(lpszTag, str))
        return FALSE;
    return ParseBrush(str, brush);
}

// FALSE can mean that the element is absent or that ParseTextFormat refused its content. In the
// second case the element is already gone from the buffer, so a second call moves on to the next
// one of that name.
BOOL CZaraTagManager::ReadTextFormat(LPCWSTR lpszTag, CZaraTextFormat& textFormat)
{
    CString str;
    if (!ExcludeTag(lpszTag, str))
        return FALSE;
    return ParseTextFormat(str, textFormat);
}

// FALSE here means only that the element is absent, because ParseStrokeStyle accepts whatever
// content it is given.
BOOL CZaraTagManager::ReadStrokeStyle(LPCWSTR lpszTag, CZaraStrokeStyle& strokeStyle)
{
    CString str;
    if (!ExcludeTag(lpszTag, str))
        return FALSE;
    return ParseStrokeStyle(str, strokeStyle);
}

// ---- parsers

BOOL CZaraTagManager::ParseImage(const CString& strValue, CZaraImage& image, UINT nResID)
{
    CZaraTagManager tm(strValue);
    // An id passed by the caller takes precedence, and a RESOURCE_ID in the text is then not
    // looked at. With -1 the id starts at 0, which stands for no resource if the element is
    // missing or does not parse.
    if (nResID == (UINT)-1) {
        nResID = 0;
        tm.ReadUInt(zara::tags::kResourceID, nResID);
    }
    CString strPath;
    tm.ReadXmlString(zara::tags::kPath, strPath);
    // This test comes before the first change to the image, so a refused reference leaves the
    // caller's image as it was.
    if (nResID == 0 && strPath.IsEmpty())
        return FALSE;

    BOOL bMapTo3D = FALSE;
    if (tm.ReadBool(zara::tags::kMapTo3D, bMapTo3D))
        image.SetMapTo3DColors(bMapTo3D);

    double dRatio = 1.0;
    // One number carries three effects, split by range: 0.6 calls MakeDarker(0.6), 1.3 calls
    // MakeLighter with 0.3, and 2.4 calls MakePale with 0.4. Zero and negative ratios are ignored.
    // FormatImage writes the value of GetColorEffect under the same tag and omits it at 1.0.
    if (tm.ReadDouble(zara::tags::kLightRatio, dRatio) && dRatio > 0.0) {
        if (dRatio <= 1.0)
            image.MakeDarker(dRatio);
        else if (dRatio <= 2.0)
            image.MakeLighter(dRatio - 1.0);
        else
            image.MakePale(dRatio - 2.0);
    }

    CZaraColor clrTheme;
    if (tm.ReadDAROColor(zara::tags::kColorTheme, clrTheme) && !clrTheme.IsEmpty())
        image.SetThemeColor(clrTheme);

    CZaraSize sizeDest;
    // One non-zero side is enough to set the size; 0, 0 counts as not given.
    if (tm.ReadDAROSize(zara::tags::kSizeDest, sizeDest) && (sizeDest.cx != 0.0 || sizeDest.cy != 0.0))
        image.SetDestSize(sizeDest);

    // The id wins when both an id and a path are present, and the path is then dropped. The result
    // of loading is not checked, so TRUE means that the reference was understood, not that a
    // picture was found.
    if (nResID != 0) {
        CString strType;
        tm.ReadString(zara::tags::kResourceType, strType);
        // The image keeps its own copy of a text type.
        image.Load(nResID, strType.IsEmpty() ? NULL : (LPCWSTR)strType);
    } else {
        image.SetPath(strPath);
    }
    return TRUE;
}

BOOL CZaraTagManager::ParseBrush(const CString& strValue, CZaraBrush& brush)
{
    CZaraTagManager tm(strValue);

    int nType = 0;
    tm.ReadInt(zara::tags::kType, nType);
    // A missing TYPE stays 0, a solid brush; a number outside the known gradient types is moved to
    // the nearest end of the range.
    nType = TagClampInt(nType, 0, CZaraBrush::GRADIENT_TYPE_MAX);

    int nOpacity = 255;
    tm.ReadInt(zara::tags::kOpacity, nOpacity);
    double dOpacity = nOpacity / 255.0;
    // The text holds opacity as 0 to 255 and the brush takes 0 to 1. Without the element it is 255
    // / 255 = 1, opaque; 300 gives about 1.18 and is held to 1.
    dOpacity = dOpacity < 0.0 ? 0.0 : (dOpacity > 1.0 ? 1.0 : dOpacity);

    if (nType != 0) {
        CString strColors;
        if (tm.ExcludeTag(zara::tags::kColors, strColors)) {
            CZaraTagManager tmColors(strColors);
            CZaraColor clr1;
            CZaraColor clr2;
            // Both colours use the same tag. The first read removes its element, so the second
            // read finds the next one; the order in the text therefore decides which is the start
            // and which the gradient colour.
            tmColors.ReadDAROColor(zara::tags::kColor, clr1);
            tmColors.ReadDAROColor(zara::tags::kColor, clr2);
            brush.SetColors(clr1, clr2, nType, dOpacity);
        }
    } else {
        CZaraColor clr;
        // The result is ignored on purpose of the default: with no readable colour, the brush is
        // set to a default-constructed CZaraColor.
        tm.ReadDAROColor(zara::tags::kColor, clr);
        brush.SetColor(clr, dOpacity);
    }

    CString strTexture;
    if (tm.ExcludeTag(zara::tags::kTexture, strTexture)) {
        CZaraImage image;
        // ParseImage works on its own copy of the text, so strTexture is still whole afterwards
        // and WATERMARK can be read from it by a second manager. A texture without an id and a
        // path is skipped, and the brush keeps its colour.
        if (ParseImage(strTexture, image, (UINT)-1)) {
            CZaraTagManager tmTexture(strTexture);
            BOOL bWatermark = FALSE;
            tmTexture.ReadBool(zara::tags::kWatermark, bWatermark);
            // The texture is set after the colours because it is given the brush's current colour.
            brush.SetTextureImage(image, brush.GetColor(), bWatermark);
        }
    }
    return TRUE;
}

BOOL CZaraTagManager::ParseTextFormat(const CString& strValue, CZaraTextFormat& textFormat)
{
    CZaraTagManager tm(strValue);

    CString strFamily;
    tm.ReadString(zara::tags::kFamily, strFamily);
    if (strFamily.IsEmpty())
        return FALSE;

    double dSize = 0.0;
    tm.ReadDouble(zara::tags::kSize, dSize);
    // Negative sizes pass as long as their magnitude is within the limit. A missing SIZE leaves 0
    // and is refused here.
    if (dSize == 0.0 || !(std::fabs(dSize) <= kMaxFontSize))
        return FALSE;

    int nWeight = 0;
    tm.ReadInt(zara::tags::kWeight, nWeight);
    // A missing WEIGHT leaves 0, which this raises to 100, the lightest weight accepted.
    nWeight = TagClampInt(nWeight, 100, 900);

    int nStyle = 0;
    tm.ReadInt(zara::tags::kStyle, nStyle);
    nStyle = TagClampInt(nStyle, 0, 2);

    CString strLocale;
    tm.ReadString(zara::tags::kLocale, strLocale);

    CZaraTextFormat format(strFamily, (float)dSize, nWeight, nStyle, strLocale, 1.0);

    int nAlign = 0;
    tm.ReadInt(zara::tags::kAlignHorz, nAlign);
    format.SetTextAlignment(TagClampInt(nAlign, 0, 2));
    // Readers leave their output alone when an element is missing, so without this reset a
    // horizontal alignment of 2 would also become the vertical one. The flags below are reset
    // between reads for the same reason.
    nAlign = 0;
    tm.ReadInt(zara::tags::kAlignVert, nAlign);
    format.SetTextVerticalAlignment(TagClampInt(nAlign, 0, 2));

    BOOL bFlag = FALSE;
    tm.ReadBool(zara::tags::kUnderline, bFlag);
    format.SetUnderline(bFlag);
    bFlag = FALSE;
    tm.ReadBool(zara::tags::kStrikethrough, bFlag);
    format.SetStrikethrough(bFlag);
    bFlag = FALSE;
    tm.ReadBool(zara::tags::kWordWrap, bFlag);
    format.SetWordWrap(bFlag);
    bFlag = FALSE;
    tm.ReadBool(zara::tags::kClipping, bFlag);
    format.SetClipText(bFlag);

    double dAngle = 0.0;
    tm.ReadDouble(zara::tags::kAngle, dAngle);
    if (dAngle != format.GetDrawingAngle())
        format.SetDrawingAngle(dAngle);

    // The result is built in a local and assigned only at the end, so a refused text leaves the
    // caller's format untouched, and an accepted one replaces it whole instead of merging into it.
    textFormat = format;
    return TRUE;
}

BOOL CZaraTagManager::ParseStrokeStyle(const CString& strValue, CZaraStrokeStyle& strokeStyle)
{
    CZaraTagManager tm(strValue);

    // The numbers go as read: a back end draws one that names no cap, join
    // or dash style as its default.
    int nStartCap = 0;
    // These starting values must match the defaults that FormatStrokeStyle leaves out (0, and 10
    // for the miter limit); otherwise an omitted element would read back as a different value.
    int nEndCap = 0;
    int nDashCap = 0;
    int nLineJoin = 0;
    tm.ReadInt(zara::tags::kStartCap, nStartCap);
    tm.ReadInt(zara::tags::kEndCap, nEndCap);
    tm.ReadInt(zara::tags::kDashCap, nDashCap);
    tm.ReadInt(zara::tags::kLineJoin, nLineJoin);
    float fMiterLimit = 10.0f;
    TagReadFloat(tm, zara::tags::kMiterLimit, fMiterLimit);
    int nDashStyle = 0;
    tm.ReadInt(zara::tags::kDashStyle, nDashStyle);
    float fDashOffset = 0.0f;
    TagReadFloat(tm, zara::tags::kDashOffset, fDashOffset);

    strokeStyle = CZaraStrokeStyle(nStartCap, nEndCap, nDashCap, nLineJoin, fMiterLimit,
                                   nDashStyle, fDashOffset);
    return TRUE;
}

// ---- writers

CString CZaraTagManager::FormatImage(const CZaraImage& image, BOOL bForce, BOOL bWithID)
{
    CString str;
    // bForce writes the elements even for an empty image; each writer still drops values equal to
    // its default.
    if (!bForce && image.IsEmpty())
        return str;

    // Callers that keep the id elsewhere can leave it out here and hand it to ParseImage as
    // nResID.
    if (bWithID)
        AppendTag(str, WriteUInt(zara::tags::kResourceID, image.GetResourceID(), 0));
    // The type may be a small integer carried in the pointer, so it must be tested before it is
    // read as a string.
    LPCWSTR lpszType = image.GetResourceType();
    // An integer resource type has no text form.
    if (lpszType != NULL && !IS_INTRESOURCE(lpszType))
        AppendTag(str, WriteTag(zara::tags::kResourceType, lpszType));
    // Written with entities encoded, to match the ReadXmlString call in ParseImage.
    AppendTag(str, WriteXmlString(zara::tags::kPath, image.GetPath()));
    AppendTag(str, WriteBool(zara::tags::kMapTo3D, image.IsMapTo3DColors(), FALSE));
    AppendTag(str, WriteDouble(zara::tags::kLightRatio, image.GetColorEffect(), 1.0));
    AppendTag(str, WriteDAROColorIfNotDefault(zara::tags::kColorTheme, image.GetThemeColor(),
                                              CZaraColor()));
    AppendTag(str, WriteDoublePair(zara::tags::kSizeDest, image.GetDestSize(), CZaraSize()));
    return str;
}

CString CZaraTagManager::FormatBrush(const CZaraBrush& brush, BOOL bForce)
{
    CString str;
    // A gradient is written even if the brush counts as empty, so that its type is not lost.
    if (!bForce && brush.IsEmpty() && brush.GetGradientType() == 0)
        return str;

    AppendTag(str, WriteInt(zara::tags::kType, brush.GetGradientType(), 0));
    if (brush.GetGradientType() != 0) {
        CString strColors;
        // Both colours are written unconditionally, start colour first. ParseBrush tells them
        // apart only by order, so leaving one out would make the other take its place.
        AppendTag(strColors, WriteDAROColor(zara::tags::kColor, brush.GetColor()));
        AppendTag(strColors, WriteDAROColor(zara::tags::kColor, brush.GetGradientColor()));
        WriteItem(str, zara::tags::kColors, strColors);
    } else {
        AppendTag(str, WriteDAROColor(zara::tags::kColor, brush.GetColor()));
    }
    AppendTag(str, WriteInt(zara::tags::kOpacity, TagOpacityToByte(brush.GetOpacity()), 255));

    if (!brush.GetImage().IsEmpty()) {
        // WATERMARK belongs to the brush but is stored inside the texture element, beside the
        // image's own elements, where ParseBrush looks for it.
        CString strTexture = FormatImage(brush.GetImage(), TRUE, TRUE);
        AppendTag(strTexture, WriteBool(zara::tags::kWatermark, brush.IsWatermark(), FALSE));
        WriteItem(str, zara::tags::kTexture, strTexture);
    }
    return str;
}

CString CZaraTagManager::FormatTextFormat(const CZaraTextFormat& textFormat)
{
    CString str;
    // Family and size are what ParseTextFormat insists on, so a format lacking either gives no
    // text instead of an element that could not be read back.
    if (textFormat.GetFontFamily().IsEmpty() || textFormat.GetFontSize() == 0.0f)
        return str;

    AppendTag(str, WriteTag(zara::tags::kFamily, textFormat.GetFontFamily()));
    AppendTag(str, WriteDouble(zara::tags::kSize, textFormat.GetFontSize(), 0.0));
    AppendTag(str, WriteInt(zara::tags::kWeight, textFormat.GetFontWeight(), 0));
    AppendTag(str, WriteInt(zara::tags::kStyle, textFormat.GetFontStyle(), 0));
    AppendTag(str, WriteTag(zara::tags::kLocale, textFormat.GetFontLocale()));
    AppendTag(str, WriteInt(zara::tags::kAlignHorz, textFormat.GetTextAlignment(), 0));
    AppendTag(str, WriteInt(zara::tags::kAlignVert, textFormat.GetTextVerticalAlignment(), 0));
    AppendTag(str, WriteBool(zara::tags::kUnderline, textFormat.IsUnderline(), FALSE));
    AppendTag(str, WriteBool(zara::tags::kStrikethrough, textFormat.IsStrikethrough(), FALSE));
    AppendTag(str, WriteBool(zara::tags::kWordWrap, textFormat.IsWordWrap(), FALSE));
    AppendTag(str, WriteBool(zara::tags::kClipping, textFormat.IsClipText(), FALSE));
    AppendTag(str, WriteDouble(zara::tags::kAngle, textFormat.GetDrawingAngle(), 0.0));
    return str;
}

CString CZaraTagManager::FormatStrokeStyle(const CZaraStrokeStyle& style)
{
    CString str;
    AppendTag(str, WriteInt(zara::tags::kStartCap, style.GetStartCap(), 0));
    AppendTag(str, WriteInt(zara::tags::kEndCap, style.GetEndCap(), 0));
    AppendTag(str, WriteInt(zara::tags::kDashCap, style.GetDashCap(), 0));
    AppendTag(str, WriteInt(zara::tags::kLineJoin, style.GetLineJoin(), 0));
    AppendTag(str, WriteDouble(zara::tags::kMiterLimit, style.GetMiterLimit(), 10.0));
    AppendTag(str, WriteInt(zara::tags::kDashStyle, style.GetDashStyle(), 0));
    AppendTag(str, WriteDouble(zara::tags::kDashOffset, style.GetDashOffset(), 0.0));
    return str;
}

CString CZaraTagManager::WriteBrush(LPCWSTR lpszTag, const CZaraBrush& brush, BOOL bForce)
{
    CString str;
    // bForce acts within FormatBrush only. An empty solid brush that is not forced yields empty
    // content, for which WriteItem adds no element.
    WriteItem(str, lpszTag, FormatBrush(brush, bForce));
    return str;
}

CString CZaraTagManager::WriteTextFormat(LPCWSTR lpszTag, const CZaraTextFormat& textFormat)
{
    CString str;
    WriteItem(str, lpszTag, FormatTextFormat(textFormat));
    return str;
}

CString CZaraTagManager::WriteStrokeStyle(LPCWSTR lpszTag, const CZaraStrokeStyle& style)
{
    CString str;
    // A style with all values at their defaults produces empty content and hence no element.
    // ReadStrokeStyle then answers FALSE and leaves the caller's style, so the caller should start
    // from the default style.
    WriteItem(str, lpszTag, FormatStrokeStyle(style));
    return str;
}
