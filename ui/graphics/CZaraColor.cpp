/*
 * Converts colours held as four doubles to 8-bit and text forms, recolours them, and keeps the
 * named colours. Recolouring mostly goes through the draw manager or the HLS routines and rebuilds
 * the colour around its old alpha, while mixing works on the doubles directly. Name lookup reads
 * the constant array; the first request for the list builds the list and the name map from that
 * array, publishes them through an atomic pointer and then tells the registered sink. A flag
 * raised after the pointer lets the text form use the map without starting a build itself.
 */
#include "CZaraColor.h"

#include "CZaraDrawManager.h"
#include "ZaraColorMath.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cwctype>
#include <memory>

namespace zara_color_impl {

struct NamedColor {
    const wchar_t* pszName;
    // Kept as UINT so that CZaraColor picks its 0xRRGGBB constructor. As a COLORREF the same
    // 0x191970 would put 0x70 in red.
    UINT nRGB;  // 0xRRGGBB
};

// CSS colours in the order of the list. Fuchsia and Aqua are one step off
// their CSS values so that every entry has a COLORREF of its own (Magenta
// and Cyan keep the pure ones).
const NamedColor kNamedColors[] = {
    {L"Black", 0x000000}, {L"MidnightBlue", 0x191970}, {L"Indigo", 0x4B0082},
    {L"Purple", 0x800080}, {L"Maroon", 0x800000}, {L"Brown", 0xA52A2A},
    {L"RosyBrown", 0xBC8F8F}, {L"DarkKhaki", 0xBDB76B}, {L"SeaGreen", 0x2E8B57},
    {L"DarkGreen", 0x006400}, {L"SlateGray", 0x708090}, {L"DarkCyan", 0x008B8B},
    {L"DeepPink", 0xFF1493}, {L"MediumVioletRed", 0xC71585}, {L"DarkSlateGray", 0x2F4F4F},
    {L"Navy", 0x000080}, {L"DarkSlateBlue", 0x483D8B}, {L"DarkMagenta", 0x8B008B},
    {L"DarkRed", 0x8B0000}, {L"Firebrick", 0xB22222}, {L"BurlyWood", 0xDEB887},
    {L"Khaki", 0xF0E68C}, {L"MediumSeaGreen", 0x3CB371}, {L"Teal", 0x008080},
    {L"LightSlateGray", 0x778899}, {L"LightSeaGreen", 0x20B2AA}, {L"HotPink", 0xFF69B4},
    {L"PaleVioletRed", 0xDB7093}, {L"DimGray", 0x696969}, {L"DarkBlue", 0x00008B},
    {L"SlateBlue", 0x6A5ACD}, {L"BlueViolet", 0x8A2BE2}, {L"SaddleBrown", 0x8B4513},
    {L"IndianRed", 0xCD5C5C}, {L"Wheat", 0xF5DEB3}, {L"PaleGoldenrod", 0xEEE8AA},
    {L"LimeGreen", 0x32CD32}, {L"DarkOliveGreen", 0x556B2F}, {L"CadetBlue", 0x5F9EA0},
    {L"DarkTurquoise", 0x00CED1}, {L"Fuchsia", 0xFE00FE}, {L"LightCoral", 0xF08080},
    {L"Gray", 0x808080}, {L"MediumBlue", 0x0000CD}, {L"MediumSlateBlue", 0x7B68EE},
    {L"DarkViolet", 0x9400D3}, {L"Sienna", 0xA0522D}, {L"Crimson", 0xDC143C},
    {L"NavajoWhite", 0xFFDEAD}, {L"LightYellow", 0xFFFFE0}, {L"LightGreen", 0x90EE90},
    {L"Olive", 0x808000}, {L"SteelBlue", 0x4682B4}, {L"MediumAquamarine", 0x66CDAA},
    {L"Magenta", 0xFF00FF}, {L"DarkSalmon", 0xE9967A}, {L"DarkGray", 0xA9A9A9},
    {L"Blue", 0x0000FF}, {L"MediumPurple", 0x9370DB}, {L"DarkOrchid", 0x9932CC},
    {L"Chocolate", 0xD2691E}, {L"Red", 0xFF0000}, {L"PeachPuff", 0xFFDAB9},
    {L"LightGoldenrodYellow", 0xFAFAD2}, {L"PaleGreen", 0x98FB98}, {L"OliveDrab", 0x6B8E23},
    {L"CornflowerBlue", 0x6495ED}, {L"MediumTurquoise", 0x48D1CC}, {L"LightPink", 0xFFB6C1},
    {L"Tan", 0xD2B48C}, {L"Silver", 0xC0C0C0}, {L"RoyalBlue", 0x4169E1},
    {L"Thistle", 0xD8BFD8}, {L"MediumOrchid", 0xBA55D3}, {L"Peru", 0xCD853F},
    {L"OrangeRed", 0xFF4500}, {L"Moccasin", 0xFFE4B5}, {L"LemonChiffon", 0xFFFACD},
    {L"SpringGreen", 0x00FF7F}, {L"Green", 0x008000}, {L"LightSteelBlue", 0xB0C4DE},
    {L"Turquoise", 0x40E0D0}, {L"MistyRose", 0xFFE4E1}, {L"Orange", 0xFFA500},
    {L"LightGray", 0xD3D3D3}, {L"DodgerBlue", 0x1E90FF}, {L"Lavender", 0xE6E6FA},
    {L"Orchid", 0xDA70D6}, {L"DarkGoldenrod", 0xB8860B}, {L"Tomato", 0xFF6347},
    {L"Bisque", 0xFFE4C4}, {L"OldLace", 0xFDF5E6}, {L"Lime", 0x00FF00},
    {L"ForestGreen", 0x228B22}, {L"LightBlue", 0xADD8E6}, {L"Aquamarine", 0x7FFFD4},
    {L"PapayaWhip", 0xFFEFD5}, {L"Gold", 0xFFD700}, {L"Gainsboro", 0xDCDCDC},
    {L"DeepSkyBlue", 0x00BFFF}, {L"AliceBlue", 0xF0F8FF}, {L"Violet", 0xEE82EE},
    {L"Goldenrod", 0xDAA520}, {L"Coral", 0xFF7F50}, {L"BlanchedAlmond", 0xFFEBCD},
    {L"Linen", 0xFAF0E6}, {L"LawnGreen", 0x7CFC00}, {L"DarkSeaGreen", 0x8FBC8F},
    {L"PowderBlue", 0xB0E0E6}, {L"PaleTurquoise", 0xAFEEEE}, {L"LavenderBlush", 0xFFF0F5},
    {L"Yellow", 0xFFFF00}, {L"WhiteSmoke", 0xF5F5F5}, {L"LightSkyBlue", 0x87CEFA},
    {L"Honeydew", 0xF0FFF0}, {L"Plum", 0xDDA0DD}, {L"DarkOrange", 0xFF8C00},
    {L"Salmon", 0xFA8072}, {L"Cornsilk", 0xFFF8DC}, {L"Snow", 0xFFFAFA},
    {L"Chartreuse", 0x7FFF00}, {L"YellowGreen", 0x9ACD32}, {L"LightCyan", 0xE0FFFF},
    {L"Aqua", 0x00FEFE}, {L"FloralWhite", 0xFFFAF0}, {L"AntiqueWhite", 0xFAEBD7},
    {L"White", 0xFFFFFF}, {L"SkyBlue", 0x87CEEB}, {L"MintCream", 0xF5FFFA},
    {L"Pink", 0xFFC0CB}, {L"SandyBrown", 0xF4A460}, {L"LightSalmon", 0xFFA07A},
    {L"Beige", 0xF5F5DC}, {L"GhostWhite", 0xF8F8FF}, {L"GreenYellow", 0xADFF2F},
    {L"MediumSpringGreen", 0x00FA9A}, {L"Azure", 0xF0FFFF}, {L"Cyan", 0x00FFFF},
    {L"Ivory", 0xFFFFF0}, {L"SeaShell", 0xFFF5EE},
};

CString DisplayName(const wchar_t* pszName);

// Both members are filled in one pass over kNamedColors. Entry i of the list must stay entry i of
// the array, because TellSink pairs them by index. The map is keyed by colour, so two entries with
// one value would leave only the later name.
struct NamedColorTables {
    CArray<COLORREF, COLORREF> list;
    CMap<COLORREF, COLORREF, CString, LPCTSTR> names;

    NamedColorTables();
};

// Null means nobody is told. The registration is independent of the tables, so it outlasts a
// rebuild.
CZaraColor::PFNNAMEDCOLORSINK g_pfnNamedColorSink = nullptr;

// Set once the tables are filled; ToString reads the map only then, so a
// colour shown before the first request gets its numeric form.
std::atomic<bool> g_bNamedColorsBuilt{false};

// The tables in use, null until the first request builds them.
std::atomic<NamedColorTables*> g_pTables{nullptr};
// The process's own build, once made; a test's fresh build lives apart.
std::atomic<NamedColorTables*> g_pFirstTables{nullptr};
// Owns the build made for a test. Another fresh build or RestoreNamedColorTables deletes it, and
// references to its list end there.
std::unique_ptr<NamedColorTables> g_pFreshTables;
// Stays set until RestoreNamedColorTables, so a build started before then goes to g_pFreshTables
// and not to the static one.
bool g_bFreshBuildNext = false;

// "MidnightBlue" -> "Midnight Blue".
CString DisplayName(const wchar_t* pszName)
{
    CString str;
    for (int i = 0; pszName[i] != 0; i++) {
        const wchar_t ch = pszName[i];
        // A character that towupper leaves unchanged counts as a capital and starts a new word.
        // The first is exempt, or every name would begin with a blank.
        if (i > 0 && (wchar_t)std::towupper(ch) == ch)
            str += L' ';
        str += ch;
    }
    return str;
}

NamedColorTables::NamedColorTables()
{
    for (const NamedColor& nc : kNamedColors) {
        // The conversion to COLORREF swaps the byte order: 0x191970 is stored as 0x00701919.
        // ToString looks names up by that same form.
        const COLORREF clr = CZaraColor(nc.nRGB, 1.0);
        names.SetAt(clr, DisplayName(nc.pszName));
        list.Add(clr);
    }
}

// The sink hears of the colours only once the tables are in use: one that
// asks for the list or a name there gets the whole table, not a second build.
void TellSink(const NamedColorTables& tables)
{
    // One copy serves the whole loop, so a sink that registers another from inside its call does
    // not change who hears the rest.
    const CZaraColor::PFNNAMEDCOLORSINK pfnSink = g_pfnNamedColorSink;
    if (pfnSink == nullptr)
        return;
    for (INT_PTR i = 0; i < tables.list.GetSize(); i++)
        pfnSink(tables.list[i], DisplayName(kNamedColors[i].pszName));
}

// Returns the tables in use, building them when there are none. The pointer is published before
// the flag, and the flag before the sink is told, so a sink that calls back in finds finished
// tables and names.
NamedColorTables& Tables()
{
    if (NamedColorTables* pTables = g_pTables.load(std::memory_order_acquire))
        return *pTables;
    NamedColorTables* pBuilt = nullptr;
    if (g_bFreshBuildNext) {
        g_pFreshTables.reset(new NamedColorTables);
        pBuilt = g_pFreshTables.get();
    } else {
        // Built on first use; a concurrent first call waits for the one build.
        static NamedColorTables tables;
        pBuilt = &tables;
        // Remembered apart from g_pTables so that RestoreNamedColorTables can find this build
        // after a fresh one has taken its place.
        g_pFirstTables.store(pBuilt, std::memory_order_release);
    }
    NamedColorTables* pExpected = nullptr;
    // Of several threads that arrive here together only the one that replaces the null pointer
    // goes on to tell the sink, so one build is announced once.
    if (g_pTables.compare_exchange_strong(pExpected, pBuilt, std::memory_order_acq_rel)) {
        g_bNamedColorsBuilt.store(true, std::memory_order_release);
        TellSink(*pBuilt);
    }
    // Read again instead of returning pBuilt, since a thread that lost the exchange must hand out
    // the published tables.
    return *g_pTables.load(std::memory_order_acquire);
}

// Truncated toward zero and clamped to a byte; NaN gives 0.
inline BYTE TruncByte(double v)
{
    // Written as a negated comparison because every comparison with NaN is false; v <= 0.0 would
    // let NaN through to the cast.
    if (!(v > 0.0))
        return 0;
    // The upper limit is tested before the cast, as converting a double beyond the int range is
    // undefined. 127.9 gives 127.
    return v >= 255.0 ? 255 : (BYTE)(int)v;
}

// Rounds where TruncByte truncates: a channel of 0.5 is 127.5, plus 0.5 is 128, so the byte is
// 128. A channel of 1.2 gives 306 and ends at 255.
inline BYTE ToByte(double dChannel)
{
    const double v = dChannel * 255.0;
    if (!(v > 0.0))  // negative or NaN
        return 0;
    const double rounded = std::trunc(v + 0.5);
    return rounded >= 255.0 ? 255 : (BYTE)rounded;
}

// Channels are stored unclamped, so a figure of the text form may lie
// beyond the int range: it saturates there, and NaN reads 0.
inline int ToTextFigure(double v)
{
    // Only NaN differs from itself.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    // Truncates, so a channel of 0.5 reads 7f in the text form although its COLORREF byte is 0x80.
    return (int)v;
}

inline double Lightness(COLORREF clr)
{
    double h, s, l;
    ColorToHls(clr, h, s, l);
    return l;
}

// NaN fails both tests and comes back as NaN.
inline double Clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

}  // namespace zara_color_impl

// The top byte of the COLORREF is ignored; alpha comes only from dAlpha and is not clamped.
CZaraColor::CZaraColor(COLORREF clr, double dAlpha)
    : r(GetRValue(clr) / 255.0), g(GetGValue(clr) / 255.0), b(GetBValue(clr) / 255.0), a(dAlpha)
{
}

// Bits 24 to 31 are ignored. 0xFF8000 gives r 1.0, g 128/255, about 0.502, and b 0.
CZaraColor::CZaraColor(UINT nRGB, double dAlpha)
    : r(((nRGB >> 16) & 0xFF) / 255.0), g(((nRGB >> 8) & 0xFF) / 255.0), b((nRGB & 0xFF) / 255.0),
      a(dAlpha)
{
}

// The table names hold no blanks, so "MidnightBlue" is found but the display form "Midnight Blue"
// is not.
BOOL CZaraColor::FromName(const CString& strName, CZaraColor& color)
{
    using namespace zara_color_impl;
    for (const NamedColor& nc : kNamedColors)
        if (strName.CompareNoCase(nc.pszName) == 0) {
            color = CZaraColor(nc.nRGB, 1.0);
            return TRUE;
        }
    return FALSE;
}

CZaraColor::operator COLORREF() const
{
    using namespace zara_color_impl;
    // The empty colour becomes 0, the same value as opaque black, so callers that care must test
    // IsEmpty first.
    return RGB(ToByte(r), ToByte(g), ToByte(b));
}

CString CZaraColor::ToString() const
{
    using namespace zara_color_impl;
    // Tested before the alpha, because the empty colour has alpha 0 too and would otherwise read
    // "Empty".
    if (IsEmpty())
        return CString();
    if (a == 0.0)
        return CString(L"Empty");
    CString str;
    bool bNamed = false;
    // The flag is raised only after the tables are published, so Tables() here finds them ready.
    // Without the test, merely showing a colour would build the tables and call the sink.
    if (g_bNamedColorsBuilt.load(std::memory_order_acquire))
        bNamed = Tables().names.Lookup((COLORREF)*this, str) != FALSE;
    if (!bNamed)
        str.Format(L"r:%02x, g:%02x, b:%02x", ToTextFigure(r * 255.0), ToTextFigure(g * 255.0),
                   ToTextFigure(b * 255.0));
    // With the tables built, red at alpha 0.5 reads "Red ,a: 50%".
    if (a != 1.0) {
        CString strAlpha;
        strAlpha.Format(L"%d%%", ToTextFigure(a * 100.0));
        str += L" ,a: ";
        str += strAlpha;
    }
    return str;
}

// The empty colour is neither dark, light nor pale. A brightness from 143 to 178 is neither dark
// nor light, and every pale colour is also light.
BOOL CZaraColor::IsDark() const
{
    return !IsEmpty() && CZaraDrawManager::GetBrightness(*this) < 143;
}

BOOL CZaraColor::IsLight() const
{
    return !IsEmpty() && CZaraDrawManager::GetBrightness(*this) > 178;
}

BOOL CZaraColor::IsPale() const
{
    return !IsEmpty() && CZaraDrawManager::GetBrightness(*this) >= 230;
}

void CZaraColor::MakeLighter(double dRatio)
{
    // The negated ratio is positive, so the two methods hand over to each other at most once.
    if (dRatio < 0.0) {
        MakeDarker(-dRatio);
        return;
    }
    // Giving the empty colour real channels would make it stop being empty. The rebuilt colour
    // comes from a 24-bit value, so its channels are in steps of 1/255 afterwards.
    if (IsEmpty())
        return;
    *this = CZaraColor(CZaraDrawManager::LightenColor(*this, dRatio, FALSE), a);
}

void CZaraColor::MakeDarker(double dRatio)
{
    if (dRatio < 0.0) {
        MakeLighter(-dRatio);
        return;
    }
    if (IsEmpty())
        return;
    *this = CZaraColor(CZaraDrawManager::DarkenColor(*this, dRatio, FALSE), a);
}

void CZaraColor::MakePale(double dLightness)
{
    if (IsEmpty())
        return;
    *this = CZaraColor(CZaraDrawManager::ColorWithLightness(*this, dLightness), a);
}

BOOL CZaraColor::AdjustHue(COLORREF clrFrom, COLORREF clrTo, BOOL bKeepLightness)
{
    using namespace zara_color_impl;
    if (IsEmpty())
        return FALSE;
    double hf, sf, lf, ht, st, lt;
    ColorToHls(clrFrom, hf, sf, lf);
    ColorToHls(clrTo, ht, st, lt);
    // The request to keep the lightness is honoured only when the target hue lies above 0.5; for
    // other targets the lightness shifts as well.
    const BOOL bKeep = bKeepLightness && ht > 0.5;
    double h, s, l;
    ColorToHls(*this, h, s, l);
    if (std::fabs(hf - h) >= zara::GetHueTolerance())
        return FALSE;
    // The shifted hue can leave the 0 to 1 circle, so it is wrapped, whereas saturation and
    // lightness are clamped. With s 0.5, sf 0.8 and st 0.9 the new saturation is 0.6.
    const double h2 = CZaraDrawManager::Frac(h + (ht - hf));
    const double s2 = Clamp01(s + (st - sf));
    // Mind the argument order: ColorToHls yields saturation before lightness, but HlsToColor takes
    // lightness before saturation.
    const double l2 = bKeep ? l : Clamp01(l + (lt - lf));
    *this = CZaraColor(HlsToColor(h2, l2, s2), a);
    return TRUE;
}

void CZaraColor::MakeGray(double dWeight)
{
    if (IsEmpty())
        return;
    double w = dWeight < 0.0 ? 0.0 : (dWeight > 2.0 ? 2.0 : dWeight);
    const COLORREF clr = *this;
    // The three factors add up to 1, so weight 1 leaves greys about as they are. Pure red gives
    // 255 * 0.299 = 76.2, stored as 76; white at weight 2 gives 510 and is cut to 255.
    double grey = GetRValue(clr) * 0.299 * w + GetGValue(clr) * 0.587 * w + GetBValue(clr) * 0.114 * w;
    if (grey < 0.0)
        grey = 0.0;
    if (grey > 255.0)
        grey = 255.0;
    const BYTE v = zara_color_impl::TruncByte(grey);
    *this = CZaraColor(RGB(v, v, v), a);
}

void CZaraColor::MakeInverted()
{
    if (IsEmpty())
        return;
    *this = CZaraColor(CZaraDrawManager::InvertColor(*this), a);
}

void CZaraColor::MakeBlackOrWhite()
{
    using namespace zara_color_impl;
    // A fully transparent colour stays as it is, since the end of the method would make it opaque.
    if (IsEmpty() || a == 0.0)
        return;
    COLORREF clr = *this;
    const double m = r > g ? (r > b ? r : b) : (g > b ? g : b);
    // When a translucent colour has a channel above its alpha, all channels are scaled by a / m so
    // that the largest equals the alpha and their proportions stay. (1.0, 0.5, 0.2) at alpha 0.5
    // becomes (0.5, 0.25, 0.1), or bytes 127, 63 and 25. The test on m keeps the division defined.
    if (a != 1.0 && (a < r || a < g || a < b) && m > 0.0) {
        const double k = a / m;
        const double rr = r * k < a ? r * k : a;
        const double gg = g * k < a ? g * k : a;
        const double bb = b * k < a ? b * k : a;
        clr = RGB(TruncByte(rr * 255.0), TruncByte(gg * 255.0), TruncByte(bb * 255.0));
    }
    // White at alpha 0.8 scales to a lightness of about 0.8, below the 0.87 limit, and so turns
    // white, while opaque white turns black.
    const double l = Lightness(clr);
    a = 1.0;
    if (l >= 0.87)
        r = g = b = 0.0;
    else
        r = g = b = 1.0;
}

void CZaraColor::MixWith(const CZaraColor& other, double dRatio)
{
    // A ratio of 1 keeps this colour and 0 takes the other. Alpha is mixed like the rest, so
    // opaque white mixed evenly with the empty colour gives 0.5 in all four fields.
    const double t = zara_color_impl::Clamp01(dRatio);
    r = t * r + (1.0 - t) * other.r;
    g = t * g + (1.0 - t) * other.g;
    b = t * b + (1.0 - t) * other.b;
    a = t * a + (1.0 - t) * other.a;
}

int CZaraColor::CompareByLightness(const CZaraColor& other) const
{
    using namespace zara_color_impl;
    if (*this == other)
        return 0;
    // Different colours of equal lightness also give 1, as do two that differ only in alpha, so 1
    // does not prove that this colour is lighter.
    return Lightness(other) > Lightness(*this) ? -1 : 1;
}

const CArray<COLORREF, COLORREF>& CZaraColor::GetNamedColorList()
{
    // May run the sink before returning, when this call is the one that builds the tables.
    return zara_color_impl::Tables().list;
}

void CZaraColor::SetNamedColorSink(PFNNAMEDCOLORSINK pfnSink)
{
    using namespace zara_color_impl;
    g_pfnNamedColorSink = pfnSink;
    // Before the tables exist the sink is only stored, and Tables() tells it later. Null
    // unregisters and calls nothing.
    if (pfnSink == nullptr || !g_bNamedColorsBuilt.load(std::memory_order_acquire))
        return;
    for (const NamedColor& nc : kNamedColors)
        pfnSink(CZaraColor(nc.nRGB, 1.0), DisplayName(nc.pszName));
}

CZaraColor::PFNNAMEDCOLORSINK CZaraColor::GetNamedColorSink()
{
    return zara_color_impl::g_pfnNamedColorSink;
}

void CZaraColor::BuildNamedColorTablesAfresh()
{
    using namespace zara_color_impl;
    g_bFreshBuildNext = true;
    // The flag falls before the pointer, the reverse of the order in Tables(), so it is not left
    // raised over a null pointer.
    g_bNamedColorsBuilt.store(false, std::memory_order_release);
    g_pTables.store(nullptr, std::memory_order_release);
}

void CZaraColor::RestoreNamedColorTables()
{
    using namespace zara_color_impl;
    g_bFreshBuildNext = false;
    // Null when the process has not made its own build yet. Pointer and flag then stay clear and
    // the next request makes it; otherwise that build returns without the sink being told again.
    NamedColorTables* pFirst = g_pFirstTables.load(std::memory_order_acquire);
    g_pTables.store(pFirst, std::memory_order_release);
    g_bNamedColorsBuilt.store(pFirst != nullptr, std::memory_order_release);
    // Freed last, once g_pTables no longer points at it.
    g_pFreshTables.reset();
}
