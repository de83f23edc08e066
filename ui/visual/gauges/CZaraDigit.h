#pragma once
// Seven-segment character designs in several sizes, each as vector
// polygons (for the anti-aliased back ends) and as pixel outlines (for
// plain GDI). A cell picks the largest design that fits it; segments are
// lit by a per-character mask.

#include <vector>

#include "CZaraPointsArray.h"
#include "CZaraRect.h"
#include "CZaraSize.h"

class CZaraBrush;
class CZaraGraphicsManager;

class CZaraDigit {
public:
    struct XSegment {
        CZaraPointsArray arBasePoints;    // design units
        CZaraPointsArray arScaledPoints;  // base points times the design's scale
    };

    // One design: segments in the order upper left, top, upper right,
    // lower right, bottom, lower left, middle, and the decimal point's x
    // extent to the right of them.
    struct XDigit {
        std::vector<XSegment> arSegments;
        double dblPointLeft = 0.0;
        double dblPointRight = 0.0;
        CZaraRect rectBounds;
        double dblScale = 0.0;

        CZaraRect GetDesignRect(BOOL bWithPoint) const;
        void SetScale(double dblScale);
        // Slants the polygons by the angle (degrees, clamped to +-75; lines
        // stay upright) and recomputes the bounds starting at x = 0.
        void Skew(double dblAngle);
    };

    CZaraDigit();
    virtual ~CZaraDigit();
    virtual void Create(double dblSkewAngle) = 0;

    // Chooses and scales a design for the cell; answers the rectangle the
    // character takes, centred in the cell.
    CZaraRect FitDesign(CZaraGraphicsManager* pGM, const CZaraRect& rectCell, BOOL bWithPoint);
    // Unlit segments are drawn at that fraction of the brush's opacity
    // (vector designs only).
    void DrawChar(CZaraGraphicsManager* pGM, const CZaraBrush& brush, TCHAR ch, const CZaraRect& rect,
                  double dblUnlitOpacity);
    void DrawDecimalPoint(CZaraGraphicsManager* pGM, const CZaraBrush& brush, const CZaraRect& rect);
    void SetSkew(double dblAngle);
    CZaraSize GetDefaultCellSize(CZaraGraphicsManager* pGM, BOOL bWithPoint) const;

    // "1" for each lit segment in segment order; NULL for a character
    // without a figure.
    static LPCSTR GetMask(TCHAR ch);

    int GetCurrentDesign() const { return m_nCurrentDesign; }
    const std::vector<XDigit>& GetDesigns(BOOL bPixel) const { return bPixel ? m_arPixelDesigns : m_arVectorDesigns; }

protected:
    std::vector<XDigit>& DesignsFor(CZaraGraphicsManager* pGM);
    void DrawSegment(CZaraGraphicsManager* pGM, const XSegment& segment, const CZaraRect& rect,
                     const CZaraBrush& brush);

    std::vector<XDigit> m_arVectorDesigns;
    std::vector<XDigit> m_arPixelDesigns;
    int m_nCurrentDesign;
};
