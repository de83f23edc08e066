// Shapes and path data of the SVG reader, through a recording back end.

#include "SvgTestSupport.h"

#include <cmath>

#include "CZaraSVGPath.h"
#include "CZaraSVGShapes.h"

namespace {

// Rounded to a millionth, so that 1e-16 reads 0.
std::string Rounded(double d)
{
    // A tiny negative number rounds to -0, which equals 0.0 and is therefore replaced by plain 0
    // on the next line.
    const double r = std::round(d * 1e6) / 1e6;
    return SvgRecorder::Num(r == 0.0 ? 0.0 : r);
}

// The segments of the path's subpaths, as "L x y" / "B x y" / "A x y", with
// "M x y" for each subpath's start and "Z" when it is closed.
std::string Outline(const std::string& d, CZaraSVGImage& image)
{
    // The text goes into the attribute unescaped, so d must hold no quotes, "&" or "<". The image
    // belongs to the caller, who can still read its errors after this returns.
    if (!LoadSvg(image, Svg16("<path d=\"" + d + "\"/>")))
        return "load failed";
    CZaraSVGPath* pPath = DYNAMIC_DOWNCAST(CZaraSVGPath, image.GetDocument().m_arChildren[0]);
    if (pPath == nullptr)
        return "no path";
    std::string s;
    for (INT_PTR i = 0; i < pPath->m_arSubPaths.GetSize(); ++i) {
        const CZaraComplexGeometry* p = pPath->m_arSubPaths[i];
        // A subpath that never got a start point leaves no text at all, not even the ";". The
        // negative start "M -1 -1 L 5 5" in the table expects such an empty result.
        if (!p->IsStartPointSet())
            continue;
        s += "M " + Rounded(p->GetStartPoint().x) + " " + Rounded(p->GetStartPoint().y);
        for (INT_PTR k = 0; k < p->GetSegments().GetSize(); ++k) {
            const CObject* pSeg = p->GetSegments()[k];
            CZaraPoint pt;
            // Stays "?" with a default point when the segment is none of the three classes below,
            // so an unexpected class shows up in the comparison instead of being passed over.
            char kind = '?';
            // DYNAMIC_DOWNCAST takes a non-const CObject pointer, hence the const_cast; the
            // segment is only read.
            if (const CZaraLineSegment* l = DYNAMIC_DOWNCAST(CZaraLineSegment, const_cast<CObject*>(pSeg))) {
                kind = 'L';
                pt = l->m_ptEnd;
            } else if (const CZaraBezierSegment* b = DYNAMIC_DOWNCAST(CZaraBezierSegment, const_cast<CObject*>(pSeg))) {
                kind = 'B';
                // The two control points are left out of the text. A change to them does not show
                // in the table; QuadraticControlsAndMarkerPoints checks them for one curve.
                pt = b->m_ptEnd;
            } else if (const CZaraArcSegment* a = DYNAMIC_DOWNCAST(CZaraArcSegment, const_cast<CObject*>(pSeg))) {
                kind = 'A';
                pt = a->m_ptEnd;
            }
            s += std::string(" ") + kind + " " + Rounded(pt.x) + " " + Rounded(pt.y);
        }
        if (p->IsClosed())
            s += " Z";
        s += ";";
    }
    return s;
}

}  // namespace

TEST(SvgShapes, RectanglesAndEllipses)
{
    // The right and bottom edges follow from position plus size: 1 + 4 = 5 and 2 + 5 = 7. The
    // circle has r of 0 but its own rx and ry, and is expected as an ellipse of 3 by 2.
    Drawn d(Svg16("<rect x=\"1\" y=\"2\" width=\"4\" height=\"5\" rx=\"2\"/>"
                  "<circle cx=\"5\" cy=\"6\" r=\"0\" rx=\"3\" ry=\"2\"/><ellipse cx=\"1\" cy=\"1\" rx=\"1\" ry=\"2\"/>"));
    ASSERT_TRUE(d.bLoaded);
    ASSERT_EQ(1u, d.rec.Count("FillRoundedRectangle"));
    const CZaraRect rect = d.rec.Calls("FillRoundedRectangle")[0].rect;
    EXPECT_EQ(1.0, rect.left);
    EXPECT_EQ(2.0, rect.top);
    EXPECT_EQ(5.0, rect.right);
    EXPECT_EQ(7.0, rect.bottom);
    CZaraSVGRect* pRect = DYNAMIC_DOWNCAST(CZaraSVGRect, d.image.GetDocument().m_arChildren[0]);
    ASSERT_NE(nullptr, pRect);
    EXPECT_EQ(2.0, pRect->m_dblRadiusY);  // rx alone gives ry
    const auto ellipses = d.rec.Calls("FillEllipse");
    ASSERT_EQ(2u, ellipses.size());
    EXPECT_EQ(3.0, ellipses[0].ellipse.radiusX);
    EXPECT_EQ(2.0, ellipses[0].ellipse.radiusY);
    EXPECT_EQ(5.0, ellipses[0].ellipse.point.x);
}

TEST(SvgShapes, PolylineFilledAndStroked)
{
    Drawn d(Svg16("<polyline points=\"0,0 10,0 10,10\" fill=\"red\" stroke=\"blue\"/><polygon points=\"1 1 2 2 3\"/>"));
    ASSERT_TRUE(d.bLoaded);
    const auto fills = d.rec.Calls("FillGeometry");
    const auto draws = d.rec.Calls("DrawGeometry");
    ASSERT_EQ(2u, fills.size());
    // The polygon has no stroke and still makes a DrawGeometry call, so there are two. Index 0 is
    // the polyline, which comes first in the picture.
    ASSERT_EQ(2u, draws.size());
    EXPECT_EQ(RGB(255, 0, 0), (COLORREF)fills[0].brush.GetColor());
    EXPECT_EQ(RGB(0, 0, 255), (COLORREF)draws[0].brush.GetColor());
    ASSERT_EQ(3u, fills[0].points.size());
    EXPECT_EQ(10.0, fills[0].points[2].y);
    EXPECT_EQ(2u, fills[1].points.size());  // the lone 3 is no point
}

TEST(SvgPaths, Table)
{
    // Further pairs after M are lines, and after m they are relative: "m 1 1 2 0" ends at 1 + 2 =
    // 3, 1 + 0 = 1. Lines after Z need a new M, or they are dropped. A command that runs out of
    // numbers adds no segment, but reading goes on at the next letter. After the unknown R, the
    // pair 5 5 is still read as a line. The bearing "b 90" turns "h 10" downwards, to 0 10. Q, S
    // and T all come out as Bezier segments.
    const struct {
        const char* d;
        const char* outline;
    } cases[] = {
        {"M10,10L20,20", "M 10 10 L 20 20;"},
        {"M 10 10 L 20 20", "M 10 10 L 20 20;"},
        {"M10-20", "M 10 -20;"},
        {"M.5.5", "M 0.5 0.5;"},
        {"M 0 0 10 0 10 10", "M 0 0 L 10 0 L 10 10;"},
        {"m 1 1 2 0", "M 1 1 L 3 1;"},
        {"M 0 0 L 10 0 Z L 5 5", "M 0 0 L 10 0 Z;"},
        {"M 0 0 Z M 5 5 L 6 6", "M 0 0 Z;M 5 5 L 6 6;"},
        {"M -1 -1 L 5 5", ""},
        {"M 0 0 C 1 1 2 2", "M 0 0;"},
        {"M 0 0 C 1 1 L 2 2", "M 0 0 L 2 2;"},
        {"M 0 0 R 5 5", "M 0 0 L 5 5;"},
        {"M 0 0 Q 5 10 10 0", "M 0 0 B 10 0;"},
        {"M 0 0 b 90 h 10", "M 0 0 L 0 10;"},
        {"M 0 0 H 5 V 5 h -5 v -5", "M 0 0 L 5 0 L 5 5 L 0 5 L 0 0;"},
        {"M 0 0 A 5 5 0 0 1 10 0", "M 0 0 A 10 0;"},
        {"M 0 0 C 0 1 1 1 1 0 S 2 -1 2 0 T 4 0", "M 0 0 B 1 0 B 2 0 B 4 0;"},
    };
    for (const auto& c : cases) {
        // A new image for each row, so that no path or error of an earlier row is left in it.
        CZaraSVGImage image;
        EXPECT_EQ(c.outline, Outline(c.d, image)) << c.d;
    }
}

TEST(SvgPaths, MessagesNameTheIndexLetterAndParameter)
{
    // The number in brackets counts letters and numbers from 0 and tells where reading stopped. In
    // "M 0 0 C 1 1 L 2 2" the L is item 6, met where C wanted its second point. In "M 0 0 C 1 1 2
    // 2" the items are 0 to 7, so 8 is just past the end.
    const struct {
        const char* d;
        const wchar_t* message;
    } cases[] = {
        {"M 0 0 C 1 1 2 2", L"CZaraSVGPath::ReadPathAttribute[8]: 'C' - cannot read point 3"},
        {"M 0 0 C 1 1 L 2 2", L"CZaraSVGPath::ReadPathAttribute[6]: 'C' - cannot read point 2"},
        {"M 0 0 R 5 5", L"CZaraSVGImage: Unsupported command: R"},
        {"M 0 0 a 1 1 0 0", L"CZaraSVGPath::ReadPathAttribute[8]: 'a' - cannot read point 4"},
    };
    for (const auto& c : cases) {
        CZaraSVGImage image;
        // The outline is not needed here; the call is made for the errors it leaves in the image.
        Outline(c.d, image);
        EXPECT_TRUE(HasError(image, c.message)) << c.d;
    }
}

TEST(SvgPaths, QuadraticControlsAndMarkerPoints)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, Svg16("<path d=\"M 0 0 Q 5 10 10 0\"/>"
                                     "<path d=\"M 0 0 L 10 0\" marker-start=\"url(#m)\" marker-end=\"url(#m)\"/>")));
    CZaraSVGPath* pPath = DYNAMIC_DOWNCAST(CZaraSVGPath, image.GetDocument().m_arChildren[0]);
    ASSERT_NE(nullptr, pPath);
    const CZaraBezierSegment* pBez =
        DYNAMIC_DOWNCAST(CZaraBezierSegment, pPath->m_arSubPaths[0]->GetSegments()[0]);
    ASSERT_NE(nullptr, pBez);
    // A quadratic curve becomes a cubic one by moving each end two thirds of the way to the
    // control point (5, 10). From (0, 0) that gives (10/3, 20/3), and from (10, 0) it gives (10 -
    // 10/3, 20/3) = (20/3, 20/3).
    EXPECT_NEAR(10.0 / 3.0, pBez->m_pt1.x, 1e-9);
    EXPECT_NEAR(20.0 / 3.0, pBez->m_pt1.y, 1e-9);
    EXPECT_NEAR(20.0 / 3.0, pBez->m_pt2.x, 1e-9);
    EXPECT_NEAR(20.0 / 3.0, pBez->m_pt2.y, 1e-9);

    // Nothing has been drawn, so the marker points and angles must be ready after loading. The
    // line runs straight to the right, which makes both angles 0.
    CZaraSVGBase* pLine = image.GetDocument().m_arChildren[1];
    EXPECT_EQ(0.0, pLine->m_ptMarkerStart.x);
    EXPECT_EQ(0.0, pLine->m_dblMarkerStartAngle);
    EXPECT_EQ(10.0, pLine->m_ptMarkerEnd.x);
    EXPECT_EQ(0.0, pLine->m_dblMarkerEndAngle);
}

TEST(SvgPaths, AnEmptyPathDrawsNothing)
{
    // An empty d and a missing d are both accepted: the picture loads, and neither path reaches
    // the back end.
    Drawn d(Svg16("<path d=\"\"/><path/>"));
    ASSERT_TRUE(d.bLoaded);
    EXPECT_EQ(0u, d.rec.Count("FillGeometry"));
}
