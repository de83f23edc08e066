#pragma once
// Device-independent colour of the graphics layer: four doubles, red, green,
// blue and alpha, each 0..1. Channels are stored as given and clamped only
// when converted to 8 bits. All four 0 is the empty colour (the default).

#include "afx.h"
#include "afxtempl.h"

class CZaraColor {
public:
    double r;
    double g;
    double b;
    double a;

    CZaraColor() : r(0.0), g(0.0), b(0.0), a(0.0) {}
    // From a COLORREF (red is the low byte).
    CZaraColor(COLORREF clr, double dAlpha);
    // From a 24-bit value written 0xRRGGBB (red in bits 16-23), the form of
    // the named colours. Pass a UINT: CZaraColor((UINT)0xFF8000, 1.0).
    CZaraColor(UINT nRGB, double dAlpha);
    CZaraColor(double dRed, double dGreen, double dBlue, double dAlpha = 1.0)
        : r(dRed), g(dGreen), b(dBlue), a(dAlpha) {}

    // 8-bit conversion: each channel times 255, rounded half away from
    // zero, clamped to 0..255; alpha is dropped.
    operator COLORREF() const;
    COLORREF ToColorRef() const { return (COLORREF)*this; }

    bool operator==(const CZaraColor& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const CZaraColor& other) const { return !(*this == other); }

    // "" for the empty colour, "Empty" for alpha 0, else the display name of
    // a named colour (once the tables are built) or "r:.., g:.., b:.." in
    // hex, followed by " ,a: N%" when alpha is not 1. The figures are
    // truncated and saturate at the int range; NaN reads 0.
    CString ToString() const;

    BOOL IsEmpty() const { return r == 0.0 && g == 0.0 && b == 0.0 && a == 0.0; }
    BOOL IsDark() const;   // brightness below 143
    BOOL IsLight() const;  // brightness above 178
    BOOL IsPale() const;   // brightness 230 or more

    // The draw manager's lighten/darken (saturation not kept), alpha kept;
    // a negative ratio runs the other one. Nothing for the empty colour.
    void MakeLighter(double dRatio = 0.1);
    void MakeDarker(double dRatio = 0.1);
    // HLS lightness replaced.
    void MakePale(double dLightness = 0.97);
    // Moves hue, saturation and lightness by the difference between the two
    // reference colours when this colour's hue is within the hue tolerance of
    // clrFrom; TRUE when changed.
    BOOL AdjustHue(COLORREF clrFrom, COLORREF clrTo, BOOL bKeepLightness = FALSE);
    // Grey of the weighted brightness; the weight is clamped to [0, 2].
    void MakeGray(double dWeight = 1.0);
    void MakeInverted();
    // Opaque black for light colours, opaque white for the others.
    void MakeBlackOrWhite();
    // Each channel ratio * this + (1 - ratio) * other, ratio clamped to [0, 1].
    void MixWith(const CZaraColor& other, double dRatio = 0.5);
    // 0 equal, -1 when other is lighter (HLS lightness), else 1.
    int CompareByLightness(const CZaraColor& other) const;

    // The 140 named colours in their fixed order, built on the first call
    // together with the colour-name map that ToString consults.
    static const CArray<COLORREF, COLORREF>& GetNamedColorList();
    // The first named colour whose name (without blanks) equals the text,
    // case ignored, opaque; FALSE and the colour unchanged when none does.
    static BOOL FromName(const CString& strName, CZaraColor& color);
    // Told every named colour with its display name ("Alice Blue") when the
    // list is built, or at once when it already is; the colour pickers
    // register here.
    typedef void (*PFNNAMEDCOLORSINK)(COLORREF clr, const CString& strName);
    static void SetNamedColorSink(PFNNAMEDCOLORSINK pfnSink);
    static PFNNAMEDCOLORSINK GetNamedColorSink();
    // Test seam: the next request builds the tables afresh (and tells the
    // sink again); RestoreNamedColorTables puts the process's own build back.
    static void BuildNamedColorTablesAfresh();
    static void RestoreNamedColorTables();
};
