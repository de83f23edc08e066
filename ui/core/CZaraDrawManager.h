#pragma once
// The UI library's drawing object around a device context, and its static
// colour services. The colour services need no DC and no object: looks,
// controls and graphics values call them directly.
//
// Colours are COLORREF values, 0x00BBGGRR; (COLORREF)-1 means "no colour"
// where an operation accepts it. Results have a zero top byte unless said
// otherwise; a channel computed outside 0..255 is clamped to that range.

#include "afxwin.h"
#include "ZaraColorMath.h"

class CZaraDrawManager : public CObject {
public:
    explicit CZaraDrawManager(CDC& dc) : m_dc(dc) {}
    ~CZaraDrawManager() override {}
    CZaraDrawManager(const CZaraDrawManager&) = delete;
    CZaraDrawManager& operator=(const CZaraDrawManager&) = delete;

    // ---- colour arithmetic
    // Channels times the factors (low byte by dRed), + 0.5 truncated; a black
    // channel with a factor above 1 becomes (factor - 1) * 255, so black can
    // be brightened.
    static COLORREF AdjustColorChannels(COLORREF clr, double dRed, double dGreen, double dBlue);
    // Per channel (p * A + (100 - p) * B) / 100.
    static COLORREF MixColorsPercent(COLORREF clrA, COLORREF clrB, int nPercentA);
    // Per channel A + t * (B - A), truncated.
    static COLORREF InterpolateColors(COLORREF clrA, COLORREF clrB, double dFraction);
    // Hue of the weighted mix, mixed saturation, value of B; then the HLS
    // lightness scaled by dLightFactor unless it is exactly 1. Zero total
    // weight gives black.
    static COLORREF BlendColorsHls(COLORREF clrA, COLORREF clrB, double dLightFactor,
                                   int nWeightA, int nWeightB);
    // Hue in degrees, single precision.
    static COLORREF HlsToColorDegrees(double dHue, double dLightness, double dSaturation);
    // Hue in degrees (-1 for black, 60 for other greys), saturation and value 0..1.
    static void ColorToHsv(COLORREF clr, double& dHue, double& dSaturation, double& dValue);
    static COLORREF HsvToColor(double dHue, double dSaturation, double dValue);

    // (R * 299 + G * 587 + B * 114) / 1000.
    static int GetBrightness(COLORREF clr);
    static BOOL IsDarkColor(COLORREF clr);   // brightness below 143
    static BOOL IsPaleColor(COLORREF clr);   // brightness above 178
    static BOOL IsLightColor(COLORREF clr);  // brightness 230 or more

    static COLORREF LightenColor(COLORREF clr, double dRatio, BOOL bKeepSaturation);
    static COLORREF DarkenColor(COLORREF clr, double dRatio, BOOL bKeepSaturation);
    // The colour with its HLS lightness replaced.
    static COLORREF ColorWithLightness(COLORREF clr, double dLightness);
    static COLORREF InvertColor(COLORREF clr);
    // White on dark colours, black on others; (COLORREF)-1 when clrSecond is
    // given and wants the other one.
    static COLORREF ContrastTextColor(COLORREF clr, COLORREF clrSecond = (COLORREF)-1);
    // x minus its integer part, in [0, 1).
    static double Frac(double x);

    // =======================================================================
    // Bitmaps, compositing, area effects and primitives.
    //
    // Work pixels are 32-bit words of a DIB section, 0xAARRGGBB as numbers
    // (memory order blue, green, red, alpha); pixels written for compositing
    // are premultiplied. Work bitmaps are bottom-up. Most operations draw
    // into a work bitmap of their area and composite it with
    // AlphaBlendOrStretch; without AlphaBlend they copy opaquely.

    // ---- 32-bit bitmaps and alpha
    // NULL when cx <= 0 or cy == 0; a negative cy gives a top-down bitmap.
    static HBITMAP CreateBitmap32(const CSize& size, void** ppBits = nullptr);
    static HBITMAP CreateBitmap24(const CSize& size, void** ppBits = nullptr);
    // A bottom-up 32-bit copy with alpha: a 32-bit DIB section keeps its
    // alpha; otherwise pixels equal to clrTransparent become 0, others opaque.
    static HBITMAP CreateBitmap32FromBitmap(HBITMAP hbmp, COLORREF clrTransparent = (COLORREF)-1);
    // Per-pixel-alpha composite, or an opaque copy (stretched when the sizes
    // differ) where AlphaBlend is unbound or on Windows 9x.
    static void AlphaBlendOrStretch(CDC* pDstDC, const CRect& rectDst, CDC* pSrcDC,
                                    const CRect& rectSrc, BYTE nOpacity = 255);
    void SetAlphaChannel(const CRect& rect, BYTE nAlpha = 255);
    static void SetBitmapAlpha(const CRect& rect, HBITMAP hbmp, BYTE nAlpha);
    static void MakeColorTransparent(const CRect& rect, HBITMAP hbmp, COLORREF clr);
    // Red and blue exchanged (COLORREF <-> work pixel), top byte dropped.
    static DWORD ColorToPixel(COLORREF clr)
    {
        return ((clr >> 16) & 0xFF) | (clr & 0xFF00) | ((clr & 0xFF) << 16);
    }

    // ---- gradients, pixel effects and shadows
    BOOL HighlightRect(CRect rect, int nPercentage = -1, COLORREF clrTransparent = (COLORREF)-1,
                       int nTolerance = 0, COLORREF clrBlend = (COLORREF)-1);
    BOOL GrayRect(CRect rect, int nPercentage = -1, COLORREF clrTransparent = (COLORREF)-1,
                  COLORREF clrDisabled = (COLORREF)-1);
    void MirrorRect(CRect rect, BOOL bHorz = TRUE);
    void FillGradient(CRect rect, COLORREF clrStart, COLORREF clrFinish, BOOL bHorz = TRUE,
                      int nStartFlatPercentage = 0, int nEndFlatPercentage = 0);
    void FillGradientBands(CRect rect, COLORREF clrStart, COLORREF clrFinish, BOOL bHorz = TRUE,
                           int nStartFlatPercentage = 0, int nEndFlatPercentage = 0);
    void FillGradientByAngle(CRect rect, COLORREF clrStart, COLORREF clrFinish, int nAngle);
    void FillTwoPartGradient(CRect rect, COLORREF clrStart1, COLORREF clrFinish1,
                             COLORREF clrStart2, COLORREF clrFinish2, BOOL bHorz = TRUE,
                             int nPercentage = 50);
    void DrawRotated(CRect rect, CDC* pDCSrc, BOOL bFlip);
    BOOL DrawShadow(CRect rect, int nDepth, int nMinBrightness = 100, int nMaxBrightness = 50,
                    CBitmap* pBmpSaveBottom = nullptr, CBitmap* pBmpSaveRight = nullptr,
                    COLORREF clrBase = (COLORREF)-1, BOOL bRightShadow = TRUE);
    static void DrawTwoPartGradientBorder(CDC* pDC, CRect rect, COLORREF c1, COLORREF c2,
                                          COLORREF c3, COLORREF c4);
    static void FillTwoPartGradientRows(CDC* pDC, CRect rect, COLORREF c1, COLORREF c2,
                                        COLORREF c3, COLORREF c4);
    // A square premultiplied 32-bit shadow disc of side 2 * max(depth, 3) + 1;
    // the caller owns it.
    static HBITMAP PrepareShadowBitmap(int nDepth, COLORREF clrBase, int nMinBrightness,
                                       int nMaxBrightness, double dblSmooth = 1.0,
                                       double dblDarkRatio = 0.25);
    static void SetShadowPixel(DWORD* pBits, const CRect& rect, int x, int y, int nPercent,
                               int nDepth, COLORREF clrBase, BOOL bLeftShadow);

    // ---- lines, ellipses, arcs, rectangles and check marks
    // Dash styles: 0 solid, 1 18 on/6 off, 2 2 on/3 off, 3 10-5-3-6, 4 10-3-3-3-2-3.
    static BOOL GetDashPatternBit(int nStyle, int nIndex);
    void DrawLine(int x1, int y1, int x2, int y2, COLORREF clrLine, int nStyle = 0);
    void DrawLineA(double x1, double y1, double x2, double y2, COLORREF clrLine, int nStyle = 0);
    void DrawEllipse(const CRect& rect, COLORREF clrFill, COLORREF clrLine, int nStyle = 0);
    void DrawArc(const CRect& rect, double dblStartAngle, double dblFinishAngle, BOOL bIsClockwise,
                 COLORREF clrLine, int nStyle = 0);
    void DrawRect(const CRect& rect, COLORREF clrFill, COLORREF clrLine);
    void DrawDottedRect(const CRect& rect, COLORREF clrLine);
    void DrawCheckMark(const CRect& rect, COLORREF clrLine, int nWidth);

    CDC& GetDC() const { return m_dc; }

protected:
    CDC& m_dc;
};
