// Gradients, clip paths, masks, view boxes, symbols, markers and text of
// the SVG reader, through a recording back end.

#include "SvgTestSupport.h"

#include "CZaraSVGGradient.h"
#include "CZaraSVGShapes.h"
#include "CZaraSVGText.h"

#include <algorithm>

namespace {

// Text sizes of 6 units per character and 10 high; "-" is 6 wide.
class TextRecorder : public SvgRecorder {
public:
    // The format, the width limit and the flag are ignored, so the run positions the tests expect
    // follow from character counts alone, whatever fonts the machine has: "abc" measures 18.
    CZaraSize GetTextSize(const CString& str, const CZaraTextFormat&, double, BOOL) override
    {
        return CZaraSize(6.0 * str.GetLength(), 10.0);
    }
    // Each call adds one entry to all three vectors, so the same index in texts, boxes and sizes
    // means the same run. The call is then passed on to the base recorder.
    void DrawText(const CString& str, const CZaraRect& rect, const CZaraTextFormat& format,
                  const CZaraBrush& brush) override
    {
        // The narrow copy lets runs be compared with plain string literals. The temporary lives to
        // the end of the statement, so the vector takes its copy in time.
        texts.push_back(CStringA(str).GetString());
        boxes.push_back(rect);
        sizes.push_back(format.GetFontSize());
        SvgRecorder::DrawText(str, rect, format, brush);
    }
    std::vector<std::string> texts;
    std::vector<CZaraRect> boxes;
    std::vector<float> sizes;
};

// The document's n-th child as the class (null when it is not one).
#define SVG_CHILD(cls, image, n) DYNAMIC_DOWNCAST(cls, (image).GetDocument().m_arChildren[n])

}  // namespace

// Bare coordinates of a linear gradient carry no unit, so their size decides: up to 1 they are a
// share of the element, kept as a percentage, and beyond 1 they are absolute units.
TEST(SvgGradients, UnitsAndPercentages)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, Svg16("<defs><linearGradient id=\"a\"><stop offset=\"50%\" stop-color=\"red\" stop-opacity=\"0.5\"/>"
                                     "<stop offset=\"1\" style=\"stop-color:blue\"/></linearGradient>"
                                     "<linearGradient id=\"b\" x2=\"0.5\"/><linearGradient id=\"c\" x2=\"1\"/>"
                                     "<linearGradient id=\"d\" x1=\"2\" y1=\"3\" x2=\"2\" y2=\"4\"/></defs>")));
    CZaraSVGGroup* pDefs = SVG_CHILD(CZaraSVGGroup, image, 0);
    ASSERT_NE(nullptr, pDefs);
    // Gradients are reached by their position inside the defs element, so their order in the
    // document above must match the indexes used below.
    auto grad = [&](int n) { return DYNAMIC_DOWNCAST(CZaraSVGGradient, pDefs->m_arChildren[n]); };
    ASSERT_EQ(2, grad(0)->m_arStops.GetSize());
    // An offset does divide by the percent sign: "50%" is stored as 0.5.
    EXPECT_EQ(0.5, grad(0)->m_arStops[0].dOffset);
    EXPECT_EQ(RGB(255, 0, 0), (COLORREF)grad(0)->m_arStops[0].color);
    // The stop's opacity ends up in the alpha of its colour, which the COLORREF comparison above
    // cannot show.
    EXPECT_EQ(0.5, grad(0)->m_arStops[0].color.a);
    // This stop sets its colour through a style declaration, the first one through an attribute;
    // both must be read.
    EXPECT_EQ(RGB(0, 0, 255), (COLORREF)grad(0)->m_arStops[1].color);
    // No points: horizontal from 0 % to 100 % of the element.
    EXPECT_TRUE(grad(0)->m_brGradient.GetGradientPoint1() == CZaraBrushGradientPoint(0, 0, FALSE));
    EXPECT_TRUE(grad(0)->m_brGradient.GetGradientPoint2() == CZaraBrushGradientPoint(100, 0, FALSE));
    // 0.5 is a share of the element and becomes 50 percent.
    EXPECT_TRUE(grad(1)->m_brGradient.GetGradientPoint2() == CZaraBrushGradientPoint(50, 0, FALSE));
    // The boundary case: exactly 1 still counts as a share, so it gives 100 percent and not one
    // unit.
    EXPECT_TRUE(grad(2)->m_brGradient.GetGradientPoint2() == CZaraBrushGradientPoint(100, 0, FALSE));
    // 2 and 3 lie above 1, so they are kept as they stand and marked absolute.
    EXPECT_TRUE(grad(3)->m_brGradient.GetGradientPoint1() == CZaraBrushGradientPoint(2, 3, TRUE));
}

// A stop's opacity is a plain number, as the other opacities are: a percent
// sign does not divide it. It is held to 0..1 as read, so that the stops
// blend between the opacities they draw with.
TEST(SvgGradients, StopOpacitiesAreNumbersHeldToOpaque)
{
    // "50%" is read as 50 and then held to 1. An empty value leaves the stop opaque, while "x" is
    // read as the number 0 and makes it clear.
    const struct {
        const char* pszOpacity;
        double dblAlpha;
    } cases[] = {{"0.25", 0.25}, {"50%", 1.0}, {"1.5", 1.0}, {"-2", 0.0}, {"-0.1", 0.0}, {"", 1.0}, {"x", 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszOpacity);
        CZaraSVGImage image;
        const std::string strStop = std::string("<stop offset=\"0\" stop-color=\"red\" stop-opacity=\"") + c.pszOpacity + "\"/>";
        ASSERT_TRUE(LoadSvg(image, Svg16("<defs><linearGradient id=\"a\">" + strStop + "</linearGradient></defs>")));
        CZaraSVGGroup* pDefs = SVG_CHILD(CZaraSVGGroup, image, 0);
        ASSERT_NE(nullptr, pDefs);
        auto* pGradient = DYNAMIC_DOWNCAST(CZaraSVGGradient, pDefs->m_arChildren[0]);
        ASSERT_NE(nullptr, pGradient);
        ASSERT_EQ(1, pGradient->m_arStops.GetSize());
        EXPECT_DOUBLE_EQ(c.dblAlpha, pGradient->m_arStops[0].color.a);
    }
}

// Stop offsets are kept as written: out of order and beyond 0..1 alike.
TEST(SvgGradients, StopOffsetsAreKeptAsWritten)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, Svg16("<defs><linearGradient id=\"a\"><stop offset=\"0.75\" stop-color=\"red\"/>"
                                     "<stop offset=\"0.25\" stop-color=\"blue\"/><stop offset=\"150%\" stop-color=\"red\"/>"
                                     "<stop offset=\"-0.5\" stop-color=\"blue\"/></linearGradient></defs>")));
    CZaraSVGGroup* pDefs = SVG_CHILD(CZaraSVGGroup, image, 0);
    ASSERT_NE(nullptr, pDefs);
    CZaraSVGGradient* pGradient = DYNAMIC_DOWNCAST(CZaraSVGGradient, pDefs->m_arChildren[0]);
    ASSERT_NE(nullptr, pGradient);
    // The third offset, "150%", is divided by 100 but not held to 1.
    const double expected[] = {0.75, 0.25, 1.5, -0.5};
    ASSERT_EQ(4, pGradient->m_arStops.GetSize());
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(expected[i], pGradient->m_arStops[i].dOffset) << "stop " << i;
    // The brush has its own list of stops, which must match the gradient's: were it sorted on the
    // way, index 1 would no longer hold 0.25.
    ASSERT_EQ(4, pGradient->m_brGradient.GetGradientStops().GetSize());
    EXPECT_DOUBLE_EQ(0.25, pGradient->m_brGradient.GetGradientStops()[1].dOffset);
}

// A reference is resolved while the document is read, so a gradient can take stops only from one
// that comes before it. Here "b" finds "a", but "c" names "d", which has not been read yet.
TEST(SvgGradients, HrefStopsFromEarlierGradientsOnly)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, Svg16("<linearGradient id=\"a\"><stop offset=\"0\" stop-color=\"red\"/></linearGradient>"
                                     "<linearGradient id=\"b\" href=\"#a\"/><linearGradient id=\"c\" href=\"#d\"/>"
                                     "<linearGradient id=\"d\"><stop offset=\"0\" stop-color=\"blue\"/></linearGradient>")));
    EXPECT_EQ(1, SVG_CHILD(CZaraSVGGradient, image, 1)->m_arStops.GetSize());
    EXPECT_EQ(0, SVG_CHILD(CZaraSVGGradient, image, 2)->m_arStops.GetSize());
    // The failed reference stays null and is not filled in once "d" has been read.
    EXPECT_EQ(nullptr, SVG_CHILD(CZaraSVGGradient, image, 2)->m_pRefGradient);
}

TEST(SvgGradients, RadialRadii)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, Svg16("<radialGradient id=\"a\" r=\"0.3\"/><radialGradient id=\"b\" r=\"3\"/>")));
    // Numbers are read in single precision: 0.3 x 100 is near 30.
    const CZaraBrushGradientPoint r1 = SVG_CHILD(CZaraSVGGradient, image, 0)->m_brGradient.GetGradientPoint3();
    EXPECT_NEAR(30.0, r1.x, 1e-4);
    EXPECT_FALSE(r1.bAbsolute);
    // A radius follows another rule than the end points: 3 is above 1 and still a share of the
    // box, giving 300 percent, where an x1 of 2 would be absolute.
    const CZaraBrushGradientPoint r2 = SVG_CHILD(CZaraSVGGradient, image, 1)->m_brGradient.GetGradientPoint3();
    EXPECT_NEAR(300.0, r2.x, 1e-4);
    EXPECT_FALSE(r2.bAbsolute);
}

// Without fx and fy the focus is the centre, in the centre's units; a
// focus value of its own brings its own unit.
TEST(SvgGradients, RadialFocusFollowsTheCentre)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, Svg16("<radialGradient id=\"a\" cx=\"0\" cy=\"0\"/>"
                                     "<radialGradient id=\"b\" cx=\"4\" cy=\"6\"/>"
                                     "<radialGradient id=\"c\"/>"
                                     "<radialGradient id=\"d\" cx=\"0\" cy=\"0\" fx=\"3\" fy=\"5\"/>")));
    // Units belong to each point and not to the gradient as a whole: the last case has a relative
    // centre and an absolute focus. The third has no attributes and falls back to the middle of
    // the box, 50 percent each way.
    const struct {
        int nChild;
        CZaraBrushGradientPoint ptCenter, ptFocus;
    } cases[] = {
        {0, CZaraBrushGradientPoint(0, 0, FALSE), CZaraBrushGradientPoint(0, 0, FALSE)},
        {1, CZaraBrushGradientPoint(4, 6, TRUE), CZaraBrushGradientPoint(4, 6, TRUE)},
        {2, CZaraBrushGradientPoint(50, 50, FALSE), CZaraBrushGradientPoint(50, 50, FALSE)},
        {3, CZaraBrushGradientPoint(0, 0, FALSE), CZaraBrushGradientPoint(3, 5, TRUE)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nChild);
        CZaraSVGGradient* pGradient = SVG_CHILD(CZaraSVGGradient, image, c.nChild);
        ASSERT_NE(nullptr, pGradient);
        // In a radial gradient's brush the first point is the centre, the second the focus and the
        // third holds the radius.
        const CZaraBrushGradientPoint ptCenter = pGradient->m_brGradient.GetGradientPoint1();
        const CZaraBrushGradientPoint ptFocus = pGradient->m_brGradient.GetGradientPoint2();
        EXPECT_TRUE(ptCenter == c.ptCenter) << ptCenter.x << "," << ptCenter.y << " " << ptCenter.bAbsolute;
        EXPECT_TRUE(ptFocus == c.ptFocus) << ptFocus.x << "," << ptFocus.y << " " << ptFocus.bAbsolute;
    }
}

TEST(SvgGradients, PaintsUseTheGradientBrush)
{
    Drawn d(Svg16("<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\"/>"
                  "</linearGradient></defs><rect width=\"8\" height=\"8\" fill=\"url(#g)\"/>"));
    ASSERT_EQ(1u, d.rec.Count("FillRectangle"));
    // Two stops on the recorded brush show that the url was resolved to the gradient and not to a
    // plain colour.
    EXPECT_EQ(2, d.rec.Calls("FillRectangle")[0].brush.GetGradientStops().GetSize());
}

TEST(SvgViewBoxes, ScalesWithAndWithoutAspect)
{
    // A box of 16 x 16 in a picture of 32 x 16 could be scaled by 2 across and by 1 down. Keeping
    // the aspect takes the smaller for both axes; "none" lets each axis have its own.
    const struct {
        const char* svg;
        double sx, sy;
    } cases[] = {
        {"<svg viewBox=\"0 0 16 16\" width=\"32\" height=\"16\"/>", 1, 1},
        {"<svg viewBox=\"0 0 16 16\" width=\"32\" height=\"16\" preserveAspectRatio=\"none\"/>", 2, 1},
    };
    for (const auto& c : cases) {
        CZaraSVGImage image;
        ASSERT_TRUE(LoadSvg(image, c.svg));
        EXPECT_EQ(c.sx, image.GetDocument().m_dblScaleX) << c.svg;
        EXPECT_EQ(c.sy, image.GetDocument().m_dblScaleY) << c.svg;
    }
    Drawn d("<svg viewBox=\"10 0 16 16\" width=\"32\" height=\"32\"><rect width=\"1\" height=\"1\"/></svg>");
    // The scale is recorded before the shift, so the shift is in view box units: x = 10 goes to
    // (10 - 10) x 2 = 0, the picture's left edge.
    const std::vector<std::string> expected = {"push", "S 2 2", "T -10 0", "pop"};
    EXPECT_EQ(expected, d.rec.transforms);
}

TEST(SvgViewBoxes, ResolvePercent)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, "<svg viewBox=\"10 0 200 100\"><rect x=\"50%\" width=\"50%\" height=\"10%\"/></svg>"));
    CZaraSVGRect* pRect = SVG_CHILD(CZaraSVGRect, image, 0);
    ASSERT_NE(nullptr, pRect);
    // A position in percent starts from the view box's origin: 10 + 50 % of 200 = 110. The width
    // and height below are lengths and leave the origin out.
    EXPECT_EQ(110.0, pRect->m_ptLocation.x);
    EXPECT_EQ(100.0, pRect->m_size.cx);
    EXPECT_EQ(10.0, pRect->m_size.cy);
}

TEST(SvgViewBoxes, NestedPicturesLoadTheirChildrenOnce)
{
    // Each level used to read its children twice: 2^24 loads of the leaf,
    // far beyond the element bound, so the document was refused.
    std::string s = "<rect width=\"1\" height=\"1\"/>";
    for (int i = 0; i < 24; ++i)
        s = "<svg width=\"16\" height=\"16\">" + s + "</svg>";
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, Svg16(s)));
    SvgRecorder rec;
    image.GetDocument().Draw(&rec);
    // One fill shows that the innermost rectangle is also held and drawn only once.
    EXPECT_EQ(1u, rec.Count("FillRectangle"));
}

TEST(SvgSymbols, AUsedSymbolIsDrawnAsAViewBox)
{
    // The symbol draws nothing where it is defined, so the single ellipse comes from the use
    // element. Its 16 x 16 size over the 8 x 8 view box gives the scale of 2 looked for below.
    Drawn d(Svg16("<symbol id=\"s\" viewBox=\"0 0 8 8\"><circle r=\"2\"/></symbol><use href=\"#s\" width=\"16\" height=\"16\"/>"));
    EXPECT_EQ(1u, d.rec.Count("FillEllipse"));
    EXPECT_TRUE(std::find(d.rec.transforms.begin(), d.rec.transforms.end(), "M 2 0 0 2 0 0") != d.rec.transforms.end());
}

TEST(SvgClipPaths, ClipTheChildWhileItDraws)
{
    Drawn d(Svg16("<clipPath id=\"c\"><rect width=\"4\" height=\"4\"/><line x2=\"2\"/></clipPath>"
                  "<circle r=\"5\" clip-path=\"url(#c)\"/>"));
    const std::vector<std::string> ops = d.rec.Ops();
    // The clip path's own rectangle and line leave no drawing calls; they only shape the area that
    // is pushed. The circle names no stroke, yet its outline call is still made.
    const std::vector<std::string> expected = {"PushClipArea", "FillEllipse", "DrawEllipse", "PopClipArea"};
    EXPECT_EQ(expected, ops);
}

TEST(SvgMasks, PushAnOpacityLayer)
{
    Drawn d(Svg16("<mask id=\"m\"><rect width=\"4\" height=\"4\" fill=\"white\"/></mask><circle r=\"5\" mask=\"url(#m)\"/>"));
    // The mask's rectangle is missing from the list because it reaches the back end as the layer's
    // brush and not as a fill.
    const std::vector<std::string> expected = {"PushOpacityMaskLayer", "FillEllipse", "DrawEllipse", "PopLayer"};
    EXPECT_EQ(expected, d.rec.Ops());
}

// A gradient a mask's shape paints with at its own opacity keeps that
// opacity to the mask: the shapes that paint with it too and set none
// draw it whole.
TEST(SvgMasks, TheMaskOpacityStaysWithTheMask)
{
    // One gradient serves three shapes: the mask's rectangle at 0.3, the rectangle under that
    // mask, and a later one without a mask.
    Drawn d(Svg16("<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/>"
                  "<stop offset=\"1\" stop-color=\"blue\"/></linearGradient>"
                  "<mask id=\"m\"><rect width=\"16\" height=\"16\" fill=\"url(#g)\" fill-opacity=\"0.3\"/></mask>"
                  "<rect width=\"8\" height=\"8\" fill=\"url(#g)\" mask=\"url(#m)\"/>"
                  "<rect x=\"8\" width=\"8\" height=\"8\" fill=\"url(#g)\"/>"));
    ASSERT_TRUE(d.bLoaded);
    const std::vector<RecordedCall> masks = d.rec.Calls("PushOpacityMaskLayer");
    ASSERT_EQ(1u, masks.size());
    EXPECT_NEAR(0.3, masks[0].brush.GetOpacity(), 1e-6);
    const std::vector<RecordedCall> fills = d.rec.Calls("FillRectangle");
    ASSERT_EQ(2u, fills.size());
    // An opacity of 0.3 here would mean that the mask had changed the gradient's shared brush.
    for (size_t i = 0; i < fills.size(); ++i) {
        EXPECT_EQ(2, fills[i].brush.GetGradientStops().GetSize()) << i;
        EXPECT_DOUBLE_EQ(1.0, fills[i].brush.GetOpacity()) << i;
    }
}

TEST(SvgMarkers, AMarkerDrawnTwiceGivesTheSameCalls)
{
    Drawn d(Svg16("<marker id=\"m\" transform=\"scale(2)\"><rect width=\"1\" height=\"1\"/></marker>"
                  "<line x2=\"10\" stroke=\"red\" marker-start=\"url(#m)\" marker-end=\"url(#m)\"/>"));
    ASSERT_EQ(2u, d.rec.Count("FillRectangle"));
    // Each marker drawing pushes the same list: the marker's own scale,
    // then the three marker transforms.
    std::vector<std::vector<std::string>> segments;
    // The flat list of transforms is cut at each "push", so every piece holds one drawing. The
    // first entry must be a "push", as there is no piece to add to before it.
    for (const std::string& t : d.rec.transforms) {
        if (t == "push")
            segments.emplace_back();
        segments.back().push_back(t);
    }
    ASSERT_EQ(3u, segments.size());  // the marker element itself, then two drawings
    for (size_t n = 1; n < 3; ++n) {
        // Six entries are the push, the marker's scale, the three marker transforms and the pop.
        // Transforms left over from the first drawing would make the second piece longer.
        ASSERT_EQ(6u, segments[n].size()) << n;
        EXPECT_EQ("M 2 0 0 2 0 0", segments[n][1]) << n;
    }
}

TEST(SvgText, RunsAndPen)
{
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, Svg16("<text x=\"1\" y=\"2em\" font-family=\"Arial\" font-size=\"10\">ab<tspan>cd</tspan>ef</text>"
                                     "<text x=\"0\" y=\"50\" font-family=\"Arial\" font-size=\"10\"><tspan>only</tspan></text>")));
    TextRecorder rec;
    image.GetDocument().Draw(&rec);
    // The second text element has no text of its own, only a tspan; "only" must come once and not
    // from both of them.
    const std::vector<std::string> expected = {"ab", "cd", "ef", "only"};
    ASSERT_EQ(expected, rec.texts);
    // y = 2em at size 10 is the baseline 20.
    EXPECT_EQ(20.0, rec.boxes[0].bottom);
    EXPECT_EQ(1.0, rec.boxes[0].left);
    // The pen goes on after "ab" and the gap of "-".
    EXPECT_EQ(1.0 + 12 + 6, rec.boxes[1].left);
    // Each earlier run adds its 12 units and a gap of 6: the second starts at 19 and the third at
    // 37.
    EXPECT_EQ(1.0 + 12 + 6 + 12 + 6, rec.boxes[2].left);
}

TEST(SvgText, AnchorsAndNormalising)
{
    // Blanks at both ends go, and a line break with the indentation after it becomes one space,
    // but two spaces within a line are kept.
    EXPECT_EQ(CString(L"a b  c"), CZaraSVGText::NormalizeSVGText(L"  a\r\n   b  c \n"));
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, Svg16("<text x=\"30\" y=\"10\" font-family=\"Arial\" font-size=\"10\" text-anchor=\"end\">abc</text>")));
    TextRecorder rec;
    image.GetDocument().Draw(&rec);
    ASSERT_EQ(1u, rec.boxes.size());
    // Anchored at its end, the run finishes at x = 30; "abc" is 18 wide, so it starts at 12.
    EXPECT_EQ(12.0, rec.boxes[0].left);
}

// With no text of its own, an element takes the text below it when it has
// at most one child node; a lone run draws its text once.
TEST(SvgText, ALoneChildNodeGivesTheElementsText)
{
    // A comment counts as a child node: the same CDATA section gives "Hi" alone and nothing after
    // a comment. Two links likewise give no text.
    const struct {
        const char* content;
        std::vector<std::string> texts;
    } cases[] = {
        {"<textPath>Hi</textPath>", {"Hi"}},
        {"<a>Hi</a>", {"Hi"}},
        {"<![CDATA[Hi]]>", {"Hi"}},
        {"<tspan>Hi</tspan>", {"Hi"}},
        {"<!--c--><![CDATA[Hi]]>", {}},
        {"\n  <!-- c -->\n  <![CDATA[Hi]]>\n", {}},
        {"<a>H</a><a>i</a>", {}},
    };
    for (const auto& c : cases) {
        CZaraSVGImage image;
        ASSERT_TRUE(LoadSvg(image, Svg16(std::string("<text x=\"1\" y=\"10\" font-family=\"Arial\" font-size=\"10\">") +
                                         c.content + "</text>")))
            << c.content;
        TextRecorder rec;
        image.GetDocument().Draw(&rec);
        EXPECT_EQ(c.texts, rec.texts) << c.content;
    }
}

// A marker whose content names the marker again, directly or through
// another, is drawn once there and not again inside itself.
TEST(SvgMarkers, AMarkerIsNotDrawnInsideItself)
{
    Drawn d(Svg16("<marker id=\"m\"><line x2=\"4\" stroke=\"red\" marker-end=\"url(#m)\"/></marker>"
                  "<marker id=\"a\"><line x2=\"2\" stroke=\"lime\" marker-start=\"url(#b)\"/></marker>"
                  "<marker id=\"b\"><line x2=\"3\" stroke=\"blue\" marker-start=\"url(#a)\"/></marker>"
                  "<line x2=\"10\" stroke=\"black\" marker-end=\"url(#m)\"/>"
                  "<line x2=\"10\" stroke=\"yellow\" marker-start=\"url(#a)\"/>"));
    ASSERT_TRUE(d.bLoaded);
    // Every line in the document has its own colour, so the list of colours tells which lines were
    // drawn and in what order.
    const auto colours = [](const SvgRecorder& rec) {
        std::vector<COLORREF> v;
        for (const RecordedCall& c : rec.Calls("DrawLine"))
            v.push_back(c.brush.GetColor());
        return v;
    };
    // The black line draws "m" with its red line, whose own marker "m" is left out. The yellow
    // line draws "a" (lime), which draws "b" (blue), and there "a" is left out. The marker
    // elements themselves add no lines.
    const std::vector<COLORREF> expected = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 255, 0),
                                            RGB(0, 0, 255)};
    EXPECT_EQ(expected, colours(d.rec));
    // Drawn again, the picture gives the same lines.
    SvgRecorder again;
    // Whatever marks a marker as being drawn must be cleared afterwards, or this second list would
    // come out shorter.
    d.image.GetDocument().Draw(&again);
    EXPECT_EQ(expected, colours(again));
}

// A chain of markers, each drawing the next at both ends of its line: every
// level would double the drawings, so markers nest two deep and no more.
TEST(SvgMarkers, AChainOfMarkersStopsTwoDeep)
{
    // One colour for each level, so the colours recorded show how deep the drawing went.
    const char* const kColours[] = {"red", "lime", "blue", "yellow", "aqua", "fuchsia", "gray", "navy", "olive", "teal"};
    std::string text;
    for (int i = 0; i < 10; ++i) {
        // Marker i names marker i + 1 at both ends; the last one names "m10", which is not in the
        // document.
        const std::string next = "url(#m" + std::to_string(i + 1) + ")";
        text += "<marker id=\"m" + std::to_string(i) + "\"><line x2=\"4\" stroke=\"" + kColours[i] +
                "\" marker-start=\"" + next + "\" marker-end=\"" + next + "\"/></marker>";
    }
    // Only the start has a marker, so the first level is drawn once and the doubling begins at the
    // second.
    text += "<line x2=\"10\" stroke=\"black\" marker-start=\"url(#m0)\"/>";
    Drawn d(Svg16(text));
    ASSERT_TRUE(d.bLoaded);
    std::vector<COLORREF> colours;
    for (const RecordedCall& c : d.rec.Calls("DrawLine"))
        colours.push_back(c.brush.GetColor());
    // Black is the line itself, red is "m0", and lime comes twice for "m1" at both ends of the red
    // line. Blue, the third level, must not appear; without the limit the ten levels would add 1 +
    // 2 + 4 + ... + 512 = 1023 lines.
    const std::vector<COLORREF> expected = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 255, 0)};
    EXPECT_EQ(expected, colours);
}
