/*
 * Fits seven-segment characters into a cell and draws them. FitDesign comes first: it picks a
 * design, stores its index in m_nCurrentDesign and scales its points, and DrawChar and
 * DrawDecimalPoint then rely on both. Vector and pixel designs sit in separate lists but share
 * that one index, so fitting and drawing must use graphics managers of the same kind. Skew works
 * on the base points and sets the bounds that the fitting divides by.
 */
#include "CZaraDigit.h"

#include <algorithm>
#include <cmath>

#include "CZaraBrush.h"
#include "CZaraGraphicsManager.h"
#include "CZaraPolygonGeometry.h"

namespace {

const double kPi = 3.14159265358979323846;

// Needs at least one point, since the first one seeds the rectangle. Skew skips empty segments
// before calling.
CZaraRect PointsBounds(const CZaraPointsArray& points)
{
    CZaraRect rect(points[0].x, points[0].y, points[0].x, points[0].y);
    for (INT_PTR i = 1; i < points.GetSize(); ++i) {
        rect.left = std::min(rect.left, points[i].x);
        rect.right = std::max(rect.right, points[i].x);
        rect.top = std::min(rect.top, points[i].y);
        rect.bottom = std::max(rect.bottom, points[i].y);
    }
    // A line still takes a unit of room.
    rect.right = std::max(rect.right, rect.left + 1.0);
    // A horizontal line at y = 5 gets bounds from 5 to 6. Without this a flat design would bring a
    // height of zero into the divisions in FitDesign.
    rect.bottom = std::max(rect.bottom, rect.top + 1.0);
    return rect;
}

}  // namespace

// ---- one design

CZaraRect CZaraDigit::XDigit::GetDesignRect(BOOL bWithPoint) const
{
    // The right edge is replaced, not extended. With the left edge at 0, where Skew puts it, the
    // width with a point is simply dblPointRight.
    CZaraRect rect = rectBounds;
    if (bWithPoint)
        rect.right = dblPointRight;
    return rect;
}

void CZaraDigit::XDigit::SetScale(double dblNewScale)
{
    // The scale starts at 0, so the first real scale gets past this test and fills the scaled
    // points.
    if (dblNewScale == dblScale)
        return;
    dblScale = dblNewScale;
    for (XSegment& segment : arSegments) {
        // Rebuilt from the base points each time, so rounding does not add up over repeated
        // resizing. At scale 1.5 a base point (6, 11) becomes (9, 16.5).
        segment.arScaledPoints.RemoveAll();
        for (INT_PTR i = 0; i < segment.arBasePoints.GetSize(); ++i) {
            const CZaraPoint& pt = segment.arBasePoints[i];
            segment.arScaledPoints.Add(CZaraPoint(pt.x * dblScale, pt.y * dblScale, pt.z * dblScale));
        }
    }
}

void CZaraDigit::XDigit::Skew(double dblAngle)
{
    // The first segment decides for the whole design: more than two points mean polygons, which
    // are slanted. The bounds below are worked out in either case, so a call with angle 0 still
    // has a use.
    if (dblAngle != 0.0 && !arSegments.empty() && arSegments[0].arBasePoints.GetSize() > 2) {
        // The tangent grows without limit towards 90 degrees, which the clamp keeps away. At 45
        // degrees it is 1, so the point (2, 10) moves to (12, 10).
        dblAngle = std::max(-75.0, std::min(75.0, dblAngle));
        const double t = std::tan(dblAngle * kPi / 180.0);
        for (XSegment& segment : arSegments) {
            for (INT_PTR i = 0; i < segment.arBasePoints.GetSize(); ++i)
                segment.arBasePoints[i].x += t * segment.arBasePoints[i].y;
        }
    }

    BOOL bFirst = TRUE;
    for (const XSegment& segment : arSegments) {
        if (segment.arBasePoints.GetSize() == 0)
            continue;
        const CZaraRect rect = PointsBounds(segment.arBasePoints);
        // The first segment with points replaces the old bounds; a union with them would keep the
        // extent from before the slant. The copy handed to UnionRect keeps the operand apart from
        // the rectangle being written.
        if (bFirst)
            rectBounds = rect;
        else
            rectBounds.UnionRect(CZaraRect(rectBounds), rect);
        bFirst = FALSE;
    }
    // A negative angle gives negative x values. Bounds from -2 to 10 are shifted to 0 to 12
    // together with the points, so that drawing can place them straight from the left edge of the
    // cell's rectangle.
    const double dx = rectBounds.left;
    for (XSegment& segment : arSegments) {
        for (INT_PTR i = 0; i < segment.arBasePoints.GetSize(); ++i)
            segment.arBasePoints[i].x -= dx;
    }
    rectBounds.OffsetRect(-dx, 0.0);
}

// ---- the set

CZaraDigit::CZaraDigit() : m_nCurrentDesign(0) {}

CZaraDigit::~CZaraDigit() {}

LPCSTR CZaraDigit::GetMask(TCHAR ch)
{
    // Seven characters per mask in the segment order of XDigit. '1' is "0011000", the two
    // right-hand segments. Some letters have only a small-letter figure: 'O' lights just the lower
    // half and the middle.
    static const struct {
        TCHAR ch;
        LPCSTR lpszMask;
    } kMasks[] = {
        {L'-', "0000001"}, {L'0', "1111110"}, {L'1', "0011000"}, {L'2', "0110111"}, {L'3', "0111101"},
        {L'4', "1011001"}, {L'5', "1101101"}, {L'6', "1101111"}, {L'7', "0111000"}, {L'8', "1111111"},
        {L'9', "1111101"}, {L'A', "1111011"}, {L'B', "1001111"}, {L'C', "1100110"}, {L'D', "0011111"},
        {L'E', "1100111"}, {L'F', "1100011"}, {L'O', "0001111"}, {L'R', "0000011"},
    };
    // Lower-case letters share the entry of their capitals, so 'a' and 'A' look the same.
    TCHAR chUpper = ch;
    if (ch >= L'a' && ch <= L'z')
        chUpper = static_cast<TCHAR>(ch - L'a' + L'A');
    for (const auto& entry : kMasks) {
        if (entry.ch == chUpper)
            return entry.lpszMask;
    }
    // DrawChar then draws nothing, not even unlit segments, so a space leaves its cell blank.
    return NULL;
}

std::vector<CZaraDigit::XDigit>& CZaraDigit::DesignsFor(CZaraGraphicsManager* pGM)
{
    // Without a manager the vector designs are used, which lets callers ask before they test pGM
    // for NULL.
    return pGM != NULL && pGM->GetType() == CZaraGraphicsManager::TYPE_GDI ? m_arPixelDesigns : m_arVectorDesigns;
}

void CZaraDigit::SetSkew(double dblAngle)
{
    // Pixel outlines are drawn upright.
    for (XDigit& digit : m_arPixelDesigns)
        digit.Skew(0.0);
    for (XDigit& digit : m_arVectorDesigns)
        digit.Skew(dblAngle);
}

CZaraSize CZaraDigit::GetDefaultCellSize(CZaraGraphicsManager* pGM, BOOL bWithPoint) const
{
    if (m_arVectorDesigns.empty())
        return CZaraSize();
    // Both kinds start from the first vector design, and only the factor differs: bounds of 6 x 11
    // give 10.5 x 19.25, or 12 x 22 on GDI.
    const double dblFactor = pGM != NULL && pGM->GetType() == CZaraGraphicsManager::TYPE_GDI ? 2.0 : 1.75;
    const CZaraRect rect = m_arVectorDesigns[0].GetDesignRect(bWithPoint);
    return CZaraSize(rect.Width() * dblFactor, rect.Height() * dblFactor);
}

CZaraRect CZaraDigit::FitDesign(CZaraGraphicsManager* pGM, const CZaraRect& rectCell, BOOL bWithPoint)
{
    std::vector<XDigit>& designs = DesignsFor(pGM);
    if (designs.empty())
        return rectCell;
    const BOOL bGDI = pGM != NULL && pGM->GetType() == CZaraGraphicsManager::TYPE_GDI;
    // A vector design may shrink to three quarters before a smaller one is preferred, while pixel
    // outlines are refused as soon as they would have to shrink.
    const double dblThreshold = bGDI ? 1.0 : 0.75;
    const double w = rectCell.Width();
    const double h = rectCell.Height();
    const auto fit = [&](int i) {
        const CZaraRect rect = designs[i].GetDesignRect(bWithPoint);
        return std::min(h / rect.Height(), w / rect.Width());
    };

    // Designs have to be stored from small to large. The search runs from the largest down and
    // stops at the first that fits; if none does, the smallest stays chosen and is scaled down. A
    // 36 x 64 vector design in a 30 x 50 cell fits at min(50 / 64, 30 / 36) = 0.78 and is taken,
    // but would be refused on GDI.
    m_nCurrentDesign = 0;
    for (int i = static_cast<int>(designs.size()) - 1; i >= 0; --i) {
        if (fit(i) >= dblThreshold) {
            m_nCurrentDesign = i;
            break;
        }
    }
    const int nLast = static_cast<int>(designs.size()) - 1;
    // Pixel outlines between the smallest and the largest are drawn as made.
    const double dblScale = bGDI && m_nCurrentDesign != 0 && m_nCurrentDesign != nLast ? 1.0 : fit(m_nCurrentDesign);

    XDigit& digit = designs[m_nCurrentDesign];
    const CZaraRect rectDesign = digit.GetDesignRect(bWithPoint);
    const double cx = dblScale * rectDesign.Width();
    const double cy = dblScale * rectDesign.Height();
    CZaraRect rect(rectCell.TopLeft(), CZaraSize(cx, cy));
    // The leftover room is split evenly. A 28 x 50 character in a 30 x 50 cell moves right by 1.
    rect.OffsetRect((w - cx) / 2.0, (h - cy) / 2.0);
    digit.SetScale(dblScale);
    return rect;
}

void CZaraDigit::DrawSegment(CZaraGraphicsManager* pGM, const XSegment& segment, const CZaraRect& rect,
                             const CZaraBrush& brush)
{
    CZaraPointsArray points;
    for (INT_PTR i = 0; i < segment.arScaledPoints.GetSize(); ++i) {
        // Scaled points are relative to the character's own corner, so rect must be the rectangle
        // FitDesign returned and not the cell.
        CZaraPoint pt = segment.arScaledPoints[i];
        pt.x += rect.left;
        pt.y += rect.top;
        points.Add(pt);
    }
    // Two points are a line from a pixel outline, more are a filled polygon. A segment with fewer
    // draws nothing.
    if (points.GetSize() == 2)
        pGM->DrawLine(points[0], points[1], brush, 1.0, NULL);
    else if (points.GetSize() > 2)
        pGM->FillGeometry(CZaraPolygonGeometry(points, TRUE, FALSE), brush);
}

void CZaraDigit::DrawChar(CZaraGraphicsManager* pGM, const CZaraBrush& brush, TCHAR ch, const CZaraRect& rect,
                          double dblUnlitOpacity)
{
    const LPCSTR lpszMask = GetMask(ch);
    std::vector<XDigit>& designs = DesignsFor(pGM);
    // The index may come from a fitting against the other list of designs, so it is checked
    // against this one before use.
    if (pGM == NULL || lpszMask == NULL || m_nCurrentDesign < 0 || m_nCurrentDesign >= static_cast<int>(designs.size()))
        return;
    const double o = std::max(0.0, std::min(1.0, dblUnlitOpacity));
    const XDigit& digit = designs[m_nCurrentDesign];
    // The mask holds seven characters, so further segments of a design are not looked up.
    const int nSegments = std::min(7, static_cast<int>(digit.arSegments.size()));

    // Unlit segments go first so that lit ones cover them where they meet. A brush of opacity 0.8
    // with a fraction of 0.1 gives 0.08; a product of zero saves the whole pass.
    if (pGM->GetType() != CZaraGraphicsManager::TYPE_GDI && brush.GetOpacity() * o != 0.0) {
        CZaraBrush brUnlit(brush);
        brUnlit.SetOpacity(brush.GetOpacity() * o);
        for (int s = 0; s < nSegments; ++s) {
            if (lpszMask[s] == '0')
                DrawSegment(pGM, digit.arSegments[s], rect, brUnlit);
        }
    }
    for (int s = 0; s < nSegments; ++s) {
        if (lpszMask[s] == '1')
            DrawSegment(pGM, digit.arSegments[s], rect, brush);
    }
}

void CZaraDigit::DrawDecimalPoint(CZaraGraphicsManager* pGM, const CZaraBrush& brush, const CZaraRect& rect)
{
    std::vector<XDigit>& designs = DesignsFor(pGM);
    if (pGM == NULL || m_nCurrentDesign < 0 || m_nCurrentDesign >= static_cast<int>(designs.size()))
        return;
    const XDigit& digit = designs[m_nCurrentDesign];
    // The point is a square in the lower right corner, with its side scaled from the design. In a
    // rectangle 30 wide, a point from 20 to 24 takes 30 * 4 / 24 = 5. This holds only if rect was
    // fitted with bWithPoint TRUE, because its width then stands for dblPointRight.
    double a = digit.dblPointRight > 0.0
                   ? rect.Width() * (digit.dblPointRight - digit.dblPointLeft) / digit.dblPointRight
                   : 1.0;
    // Small cells would otherwise lose the point.
    a = std::max(a, 1.0);
    pGM->FillRectangle(CZaraRect(rect.right - a, rect.bottom - a, rect.right, rect.bottom), brush);
}
