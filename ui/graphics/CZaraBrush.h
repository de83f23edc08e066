#pragma once
// Brush resource: a solid colour, a two-colour gradient of one of 18 kinds,
// a gradient of stops (linear or radial) or an image texture, with an
// opacity and transforms. Every change of the description frees the native
// brush.
//
// Gradient types: 0 solid; 1 vertical (colour 2 at the top); 2 horizontal
// (colour 2 at the right); 3, 4 diagonals; 5, 6 as 1 and 2 mirrored about
// the middle; 7 to 15 radial, the centre moved up, not, down, left, right,
// up-left, up-right, down-left, down-right; 16 bevel; 17, 18 as 2 and 1 with
// a middle colour at 0.7 and 0.3. Stop gradients are made as 2 (linear) and
// 8 (radial).

#include "afx.h"
#include "afxtempl.h"

#include "CZaraColor.h"
#include "CZaraGraphicsResource.h"
#include "CZaraImage.h"
#include "CZaraTransformMatrix.h"

struct CZaraBrushGradientStop {
    CZaraColor color;
    double dOffset;  // 0 to 1 along the gradient

    // A stop added by growing an array is opaque black at 0.
    CZaraBrushGradientStop() : color(0.0, 0.0, 0.0, 1.0), dOffset(0.0) {}
    CZaraBrushGradientStop(const CZaraColor& clr, double dOff) : color(clr), dOffset(dOff) {}
    bool operator==(const CZaraBrushGradientStop& o) const
    {
        return color == o.color && dOffset == o.dOffset;
    }
    bool operator!=(const CZaraBrushGradientStop& o) const { return !(*this == o); }
};

// Unless bAbsolute, x and y are percentages (0 to 100) of the filled
// rectangle's width and height from its left and top; a percentage radius of
// 0 means half the width or height.
struct CZaraBrushGradientPoint {
    double x;
    double y;
    BOOL bAbsolute;

    CZaraBrushGradientPoint() : x(0.0), y(0.0), bAbsolute(FALSE) {}
    CZaraBrushGradientPoint(double dX, double dY, BOOL bAbs = FALSE) : x(dX), y(dY), bAbsolute(bAbs) {}
    bool operator==(const CZaraBrushGradientPoint& o) const
    {
        return x == o.x && y == o.y && bAbsolute == o.bAbsolute;
    }
    bool operator!=(const CZaraBrushGradientPoint& o) const { return !(*this == o); }
};

class CZaraToolBarImages;

typedef CArray<CZaraBrushGradientStop, const CZaraBrushGradientStop&> CZaraBrushGradientStops;
typedef CArray<CZaraTransformMatrix, const CZaraTransformMatrix&> CZaraTransformMatrices;

class CZaraBrush : public CZaraGraphicsResource {
public:
    enum { GRADIENT_NONE = 0, GRADIENT_BEVEL = 16, GRADIENT_TYPE_MAX = 18 };
    enum { SPREAD_PAD = 0, SPREAD_REPEAT = 1, SPREAD_REFLECT = 2 };

    CZaraBrush();
    explicit CZaraBrush(const CZaraColor& color, double dOpacity = 1.0);
    CZaraBrush(const CZaraColor& color1, const CZaraColor& color2, int nGradientType,
               double dOpacity = 1.0);
    // Gradient from color1 to opaque white.
    CZaraBrush(const CZaraColor& color1, int nGradientType, double dOpacity = 1.0);
    // Every field but the native objects.
    CZaraBrush(const CZaraBrush& src);
    ~CZaraBrush() override;

    // Nothing when equal; else frees the native brush and copies every field.
    CZaraBrush& operator=(const CZaraBrush& src);
    // Every field of the description; the pen cache fields included.
    bool operator==(const CZaraBrush& other) const;
    bool operator!=(const CZaraBrush& other) const { return !(*this == other); }

    void Destroy(BOOL bDetach = TRUE) override;

    // Both colours and the image empty and no gradient stops.
    BOOL IsEmpty() const;
    void Empty();

    void SetColor(const CZaraColor& color, double dOpacity = 1.0);
    void SetColors(const CZaraColor& color1, const CZaraColor& color2, int nGradientType,
                   double dOpacity = 1.0);
    void SetOpacity(double dOpacity);
    // Texture brush; the tint becomes colour 1. An anchored texture keeps
    // its place on the surface; otherwise each shape starts a tile at its
    // top-left corner.
    void SetTextureImage(const CZaraImage& image, const CZaraColor& clrTint = CZaraColor(),
                         BOOL bWatermark = FALSE, BOOL bImageAnchored = FALSE);
    void SetLinearGradientStops(const CZaraBrushGradientStops& stops,
                                const CZaraBrushGradientPoint& ptStart,
                                const CZaraBrushGradientPoint& ptEnd,
                                const CZaraTransformMatrices& transforms, int nSpreadMethod = 0);
    // Note the order: radius before focal point.
    void SetRadialGradientStops(const CZaraBrushGradientStops& stops,
                                const CZaraBrushGradientPoint& ptCenter,
                                const CZaraBrushGradientPoint& ptRadius,
                                const CZaraBrushGradientPoint& ptFocal,
                                const CZaraTransformMatrices& transforms, int nSpreadMethod = 0);
    // The GDI back end's pen cache.
    void SetPenAttributes(int nWidth, int nStyle)
    {
        m_nPenWidth = nWidth;
        m_nPenStyle = nStyle;
    }

    void MakeLighter(double dRatio = 0.1);
    void MakeDarker(double dRatio = 0.1);
    void MakePale(double dLightness = 0.97);
    void AdjustHue(COLORREF clrFrom, COLORREF clrTo, BOOL bKeepLightness = FALSE);
    void MakeInverted();
    void MakeBlackOrWhite();
    void MakeGray(double dWeight = 1.0);
    // Colours and opacity mixed with the other brush's; ratio clamped to [0, 1].
    void MixWith(const CZaraBrush& other, double dRatio);
    // A white brush whose alpha carries this brush's transparency; a
    // negative opacity means the brush's own.
    void ConvertToOpacityMask(double dOpacity = -1.0);

    const CZaraColor& GetColor() const { return m_color1; }
    const CZaraColor& GetGradientColor() const { return m_color2; }
    int GetGradientType() const { return m_nGradientType; }
    double GetOpacity() const { return m_dOpacity; }
    int GetPenWidth() const { return m_nPenWidth; }
    int GetPenStyle() const { return m_nPenStyle; }
    int GetBevelSize() const { return m_nBevelSize; }
    void SetBevelSize(int nSize);
    const CZaraImage& GetImage() const { return m_image; }
    BOOL IsImageAnchored() const { return m_bImageAnchored; }
    BOOL IsWatermark() const { return m_bWatermark; }
    const CZaraBrushGradientStops& GetGradientStops() const { return m_arStops; }
    const CZaraBrushGradientPoint& GetGradientPoint1() const { return m_ptGradient1; }
    const CZaraBrushGradientPoint& GetGradientPoint2() const { return m_ptGradient2; }
    const CZaraBrushGradientPoint& GetGradientPoint3() const { return m_ptGradient3; }
    const CZaraTransformMatrices& GetTransforms() const { return m_arTransforms; }
    int GetSpreadMethod() const { return m_nSpreadMethod; }
    // The strip that the GDI back end fills for image brushes; made on first
    // use, never copied.
    CZaraToolBarImages& GetImageList() const;
    // Set by the back end once it has applied the transforms to the native brush.
    BOOL AreTransformsApplied() const { return m_bTransformsApplied; }
    void SetTransformsApplied(BOOL bApplied) const { m_bTransformsApplied = bApplied; }

private:
    void Init();
    // Frees the native brush but keeps the manager link.
    void DestroyKeepLink();
    void CopyFields(const CZaraBrush& src);
    template <class Op>
    BOOL ForEachColor(Op op);

    double m_dOpacity;
    CZaraColor m_color1;
    CZaraColor m_color2;
    int m_nGradientType;
    int m_nPenWidth;
    int m_nPenStyle;
    int m_nBevelSize;
    mutable CZaraToolBarImages* m_pImageList;
    CZaraImage m_image;
    BOOL m_bWatermark;
    BOOL m_bImageAnchored;
    CZaraBrushGradientStops m_arStops;
    CZaraBrushGradientPoint m_ptGradient1;
    CZaraBrushGradientPoint m_ptGradient2;
    CZaraBrushGradientPoint m_ptGradient3;
    CZaraTransformMatrices m_arTransforms;
    mutable BOOL m_bTransformsApplied;
    int m_nSpreadMethod;
};
