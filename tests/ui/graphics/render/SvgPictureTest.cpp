// Whole pictures drawn through the back ends into bitmaps and read back at
// probe points: dash lists and inherited stroke properties.

#include "SvgTestSupport.h"

#include "CZaraGraphicsManagerD2D.h"
#include "CZaraGraphicsManagerGDI.h"
#include "CZaraGraphicsManagerGdiPlus.h"
#include "CZaraSVGGradient.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// A picture drawn at its own size on white through one back end.
class Picture {
public:
    Picture(const std::string& text, CZaraGraphicsManager* pGM, CSize size)
    {
        m_bLoaded = LoadSvg(m_image, text) != FALSE;
        if (!m_bLoaded)
            return;
        m_image.m_pGraphicsManager = pGM;
        m_hbmp = m_image.ExportToBitmap(size, RGB(255, 255, 255));
        m_pixels.reset(new BitmapPixels(m_hbmp));
    }
    ~Picture()
    {
        if (m_hbmp)
            ::DeleteObject(m_hbmp);
    }
    bool Ok() const { return m_bLoaded && m_hbmp != nullptr; }
    COLORREF At(int x, int y) const { return m_pixels->Color(x, y); }
    bool Dark(int x, int y) const
    {
        const COLORREF c = At(x, y);
        return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96;
    }

private:
    CZaraSVGImage m_image;
    bool m_bLoaded = false;
    HBITMAP m_hbmp = nullptr;
    std::unique_ptr<BitmapPixels> m_pixels;
};

std::string Svg(int cx, int cy, const std::string& content)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(cx) + "\" height=\"" +
           std::to_string(cy) + "\">" + content + "</svg>";
}

// Each test runs through both back ends that draw into memory.
class SvgPicture : public ::testing::Test {
protected:
    CZaraGraphicsManagerGDI gdi{nullptr, FALSE};
    CZaraGraphicsManagerGdiPlus gdiplus{nullptr, FALSE};
    std::vector<std::pair<const char*, CZaraGraphicsManager*>> Managers()
    {
        return {{"GDI", &gdi}, {"GDI+", &gdiplus}};
    }
    // GDI fills a brush of gradient stops as the brush of its type and two
    // colours, and writes text in one colour: the stops' own layout is drawn
    // by GDI+ alone.
    std::vector<std::pair<const char*, CZaraGraphicsManager*>> StopGradientManagers()
    {
        return {{"GDI+", &gdiplus}};
    }
};

}  // namespace

TEST_F(SvgPicture, BadDashListsDrawSolid)
{
    // Each list means a solid line as wide as the stroke.
    for (const char* pszList : {"none", "0", "0 0", "-4,2", "", "inherit", "x"}) {
        const std::string solid = Svg(40, 20, std::string("<line x1=\"0\" y1=\"10\" x2=\"40\" y2=\"10\" stroke=\"black\" "
                                                          "stroke-width=\"6\" stroke-dasharray=\"") +
                                                  pszList + "\"/>");
        for (const auto& m : Managers()) {
            SCOPED_TRACE(std::string(m.first) + " \"" + pszList + "\"");
            Picture p(solid, m.second, CSize(40, 20));
            ASSERT_TRUE(p.Ok());
            for (int x : {3, 12, 21, 30, 37})
                for (int y : {8, 10, 12})
                    EXPECT_TRUE(p.Dark(x, y)) << x << "," << y;
        }
    }
}

TEST_F(SvgPicture, DashListsAreReadUpToTheFirstLetter)
{
    // "4px 2px" is the list 4: 4 on, 4 off. "inherit" is an empty list of
    // the line's own, drawn solid, not the group's dashes.
    const struct {
        const char* pszGroup;
        const char* pszLine;
        bool bGaps;
    } cases[] = {
        {"", "4px 2px", true},
        {"4,4", "inherit", false},
        {"4,4", "none", false},
    };
    for (const auto& c : cases) {
        const std::string text = Svg(40, 20, std::string("<g stroke-dasharray=\"") + c.pszGroup +
                                                 "\"><line x1=\"0\" y1=\"10\" x2=\"40\" y2=\"10\" stroke=\"black\" "
                                                 "stroke-width=\"2\" stroke-dasharray=\"" + c.pszLine + "\"/></g>");
        for (const auto& m : Managers()) {
            SCOPED_TRACE(std::string(m.first) + " \"" + c.pszLine + "\"");
            Picture p(text, m.second, CSize(40, 20));
            ASSERT_TRUE(p.Ok());
            EXPECT_TRUE(p.Dark(1, 10));
            EXPECT_TRUE(p.Dark(9, 10));
            // The GDI back end's custom patterns are not checked here.
            if (m.second == &gdiplus || !c.bGaps)
                EXPECT_EQ(c.bGaps, !p.Dark(6, 10));
        }
    }
}

TEST_F(SvgPicture, AnInheritDashListSurvivesTheExports)
{
    // The transparent export and the icon, which toolbar images use.
    const std::string alone = Svg(16, 16, "<line x1=\"0\" y1=\"8\" x2=\"16\" y2=\"8\" stroke=\"black\" stroke-width=\"2\" "
                                          "stroke-dasharray=\"inherit\"/>");
    CZaraSVGImage image;
    ASSERT_TRUE(LoadSvg(image, alone));
    HBITMAP hbmp = image.ExportToBitmap(CSize(16, 16));
    ASSERT_NE(nullptr, hbmp);
    EXPECT_GT(BitmapPixels(hbmp).Alpha(8, 8), 200);
    ::DeleteObject(hbmp);
    HICON hIcon = image.ExportToIcon(CSize(16, 16));
    EXPECT_NE(nullptr, hIcon);
    if (hIcon)
        ::DestroyIcon(hIcon);
}

// An arc that ends where it starts draws nothing, and the rest of the path
// is drawn as if it were not there: filled and stroked.
TEST_F(SvgPicture, AnArcEndingWhereItStartsLeavesTheRestOfThePath)
{
    const std::string filled =
        Svg(40, 20, "<path d=\"M4,4 L36,4 A6,6 0 0 1 36,4 L36,16 L4,16 Z\" fill=\"black\"/>");
    const std::string stroked =
        Svg(40, 20, "<path d=\"M4,10 A6,6 0 0 1 4,10 L36,10\" fill=\"none\" stroke=\"black\" stroke-width=\"4\"/>");
    for (const auto& m : Managers()) {
        SCOPED_TRACE(m.first);
        Picture f(filled, m.second, CSize(40, 20));
        ASSERT_TRUE(f.Ok());
        EXPECT_TRUE(f.Dark(20, 10));
        EXPECT_FALSE(f.Dark(38, 10));
        Picture s(stroked, m.second, CSize(40, 20));
        ASSERT_TRUE(s.Ok());
        EXPECT_TRUE(s.Dark(20, 10));
        EXPECT_TRUE(s.Dark(33, 10));
        EXPECT_FALSE(s.Dark(20, 4));
    }
}

TEST_F(SvgPicture, InheritWidthJoinAndHiddenGroups)
{
    // "inherit" is read as a number: a width of 0, not the group's 6.
    const std::string width = Svg(40, 20, "<g stroke-width=\"6\"><line x1=\"0\" y1=\"10\" x2=\"40\" y2=\"10\" "
                                          "stroke=\"black\" stroke-width=\"inherit\"/></g>");
    // "inherit" is a miter join, the default: the style is then the group's,
    // and its round join leaves the outer corner of the bend white.
    const std::string join = Svg(40, 40, "<g stroke-linejoin=\"round\"><path d=\"M5,30 L30,30 L30,5\" fill=\"none\" "
                                         "stroke=\"black\" stroke-width=\"12\" stroke-linejoin=\"inherit\"/></g>");
    const std::string hidden = Svg(20, 20, "<g display=\"none\"><rect width=\"20\" height=\"20\" fill=\"black\"/></g>"
                                           "<g style=\"display:none\"><rect width=\"20\" height=\"20\" fill=\"black\"/></g>");
    for (const auto& m : Managers()) {
        SCOPED_TRACE(m.first);
        Picture w(width, m.second, CSize(40, 20));
        ASSERT_TRUE(w.Ok());
        EXPECT_FALSE(w.Dark(20, 8));
        EXPECT_FALSE(w.Dark(20, 12));
        Picture j(join, m.second, CSize(40, 40));
        ASSERT_TRUE(j.Ok());
        EXPECT_TRUE(j.Dark(30, 30));
        EXPECT_FALSE(j.Dark(35, 35));
        Picture h(hidden, m.second, CSize(20, 20));
        ASSERT_TRUE(h.Ok());
        EXPECT_FALSE(h.Dark(10, 10));
    }
}


TEST_F(SvgPicture, ArcsWithNearlyCoincidentEndsOrShortRadii)
{
    // A whole circle of radius 10 about (20, 20) written as one arc.
    const std::string circle = Svg(40, 40, "<path d=\"M30,20 A10,10 0 1 0 30,20.001\" fill=\"none\" stroke=\"black\" "
                                           "stroke-width=\"2\"/>");
    // Radii too short for the end points are scaled up: the upper half circle about (20, 20).
    const std::string half = Svg(40, 40, "<path d=\"M10,20 A1,1 0 0 1 30,20\" fill=\"none\" stroke=\"black\" "
                                         "stroke-width=\"2\"/>");
    // The right half of an ellipse turned upright: 20 up and down, 10 across.
    const std::string turned = Svg(40, 40, "<path d=\"M20,0 A20,10 90 0 1 20,40\" fill=\"none\" stroke=\"black\" "
                                           "stroke-width=\"2\"/>");
    for (const auto& m : Managers()) {
        SCOPED_TRACE(m.first);
        Picture p(circle, m.second, CSize(40, 40));
        ASSERT_TRUE(p.Ok());
        // The two ends meet on row 20 at the right: probed just below the seam.
        for (POINT pt : {POINT{29, 21}, POINT{10, 20}, POINT{20, 10}, POINT{20, 29}})
            EXPECT_TRUE(p.Dark(pt.x, pt.y)) << pt.x << "," << pt.y;
        EXPECT_FALSE(p.Dark(20, 20));
        Picture h(half, m.second, CSize(40, 40));
        ASSERT_TRUE(h.Ok());
        EXPECT_TRUE(h.Dark(20, 10));
        EXPECT_FALSE(h.Dark(20, 30));
        EXPECT_FALSE(h.Dark(20, 20));
        // The GDI back end draws arcs of unturned ellipses only.
        if (m.second == &gdi)
            continue;
        Picture t(turned, m.second, CSize(40, 40));
        ASSERT_TRUE(t.Ok());
        EXPECT_TRUE(t.Dark(29, 20));
        EXPECT_FALSE(t.Dark(10, 20));
        EXPECT_FALSE(t.Dark(25, 20));
    }
}

TEST_F(SvgPicture, ABoundingBoxDiagonalStaysDiagonalOnAWideBox)
{
    const std::string text =
        Svg(40, 20, "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
                    "<stop offset=\"0\" stop-color=\"#ff0000\"/><stop offset=\"1\" stop-color=\"#0000ff\"/>"
                    "</linearGradient></defs><rect width=\"40\" height=\"20\" fill=\"url(#g)\"/>");
    for (const auto& m : StopGradientManagers()) {
        SCOPED_TRACE(m.first);
        Picture p(text, m.second, CSize(40, 20));
        ASSERT_TRUE(p.Ok());
        EXPECT_GT(GetRValue(p.At(1, 1)), 200);
        EXPECT_GT(GetBValue(p.At(38, 18)), 200);
        // The other two corners lie on the same line across the box's
        // diagonal: the same colour, half way.
        for (POINT pt : {POINT{38, 1}, POINT{1, 18}}) {
            const COLORREF c = p.At(pt.x, pt.y);
            EXPECT_NEAR(GetRValue(c), GetBValue(c), 40) << pt.x << "," << pt.y;
            EXPECT_GT(GetRValue(c), 80) << pt.x << "," << pt.y;
        }
        EXPECT_NEAR(GetRValue(p.At(38, 1)), GetRValue(p.At(1, 18)), 20);
    }
}

namespace {

// Red at the gradient's start (offset 0) to blue at its end: the share of
// blue at a pixel tells where along the gradient it lies.
const char kRedToBlue[] = "<stop offset=\"0\" stop-color=\"#ff0000\"/><stop offset=\"1\" stop-color=\"#0000ff\"/>";

double BlueShare(COLORREF c)
{
    const int r = GetRValue(c), b = GetBValue(c);
    return r + b > 0 ? static_cast<double>(b) / (r + b) : -1.0;
}

}  // namespace

TEST_F(SvgPicture, RadialGradientsFromCentreOrFocusToTheRimWithTheirSpread)
{
    struct Probe {
        int x, y;
        double dBlue;  // where along the gradient, 0 red to 1 blue
    };
    struct Case {
        const char* pszName;
        const char* pszGradient;  // attributes of the radialGradient
        const char* pszShape;
        std::vector<Probe> probes;
    } cases[] = {
        // Centre (20, 20), radius 20: half way at 10 pixels out, the last
        // stop beyond the rim.
        {"default", "", "<rect width=\"40\" height=\"40\"", {{20, 20, 0.0}, {30, 20, 0.5}, {20, 10, 0.5}, {1, 1, 1.0}}},
        // Focus at (10, 20): red there, a third of the way to the rim at
        // (20, 20).
        {"focus", "fx=\"0.25\"", "<rect width=\"40\" height=\"40\"", {{10, 20, 0.0}, {20, 20, 0.33}, {39, 20, 1.0}}},
        // Radius 10: reflected back to red at 20 pixels out, repeated from
        // red again after 10.
        {"reflect", "r=\"0.25\" spreadMethod=\"reflect\"", "<rect width=\"40\" height=\"40\"",
         {{20, 20, 0.0}, {29, 20, 0.95}, {35, 20, 0.5}, {39, 20, 0.1}}},
        {"repeat", "r=\"0.25\" spreadMethod=\"repeat\"", "<rect width=\"40\" height=\"40\"",
         {{20, 20, 0.0}, {25, 20, 0.5}, {35, 20, 0.5}}},
        // In user space, moved by its transform to (30, 30).
        {"user space", "gradientUnits=\"userSpaceOnUse\" cx=\"10\" cy=\"10\" r=\"10\" gradientTransform=\"translate(20 20)\"",
         "<rect width=\"40\" height=\"40\"", {{30, 30, 0.0}, {35, 30, 0.5}, {10, 10, 1.0}}},
        // A circle's box is its own: centre (20, 20), rim at radius 15.
        {"circle", "", "<circle cx=\"20\" cy=\"20\" r=\"15\"", {{20, 20, 0.0}, {27, 20, 0.5}, {20, 32, 0.8}}},
    };
    for (const Case& c : cases) {
        const std::string text = Svg(40, 40, std::string("<defs><radialGradient id=\"g\" ") + c.pszGradient + ">" +
                                                 kRedToBlue + "</radialGradient></defs>" + c.pszShape +
                                                 " fill=\"url(#g)\"/>");
        for (const auto& m : StopGradientManagers()) {
            SCOPED_TRACE(std::string(m.first) + " " + c.pszName);
            Picture p(text, m.second, CSize(40, 40));
            ASSERT_TRUE(p.Ok());
            for (const Probe& probe : c.probes) {
                const COLORREF clr = p.At(probe.x, probe.y);
                EXPECT_LT(GetGValue(clr), 40) << probe.x << "," << probe.y << " " << std::hex << clr;
                EXPECT_NEAR(probe.dBlue, BlueShare(clr), 0.12) << probe.x << "," << probe.y << " " << std::hex << clr;
            }
        }
    }
    // Drawn at twice its size, the gradient grows with the picture (the GDI
    // back end has no transforms: it draws every picture at its own size).
    const std::string text = Svg(40, 40, std::string("<defs><radialGradient id=\"g\">") + kRedToBlue +
                                             "</radialGradient></defs><rect width=\"40\" height=\"40\" fill=\"url(#g)\"/>");
    Picture p(text, &gdiplus, CSize(80, 80));
    ASSERT_TRUE(p.Ok());
    EXPECT_NEAR(0.0, BlueShare(p.At(40, 40)), 0.12);
    EXPECT_NEAR(0.5, BlueShare(p.At(60, 40)), 0.12);
    EXPECT_NEAR(1.0, BlueShare(p.At(2, 2)), 0.12);
}

TEST_F(SvgPicture, RadialGradientsKeepStopOpacityAndFillText)
{
    const std::string half = Svg(40, 40, "<defs><radialGradient id=\"g\"><stop offset=\"0\" stop-color=\"#ff0000\" "
                                         "stop-opacity=\"0.5\"/><stop offset=\"1\" stop-color=\"#ff0000\"/>"
                                         "</radialGradient></defs><rect width=\"40\" height=\"40\" fill=\"url(#g)\"/>");
    const std::string text = Svg(60, 40, std::string("<defs><radialGradient id=\"g\">") + kRedToBlue +
                                             "</radialGradient></defs><text x=\"4\" y=\"32\" font-family=\"Arial\" "
                                             "font-size=\"32\" font-weight=\"bold\" fill=\"url(#g)\">W</text>");
    for (const auto& m : StopGradientManagers()) {
        SCOPED_TRACE(m.first);
        Picture p(half, m.second, CSize(40, 40));
        ASSERT_TRUE(p.Ok());
        // Half-transparent red over white at the centre, solid red at the rim.
        const COLORREF centre = p.At(20, 20);
        EXPECT_GT(GetRValue(centre), 240);
        EXPECT_NEAR(128, GetGValue(centre), 20);
        EXPECT_TRUE(DibCanvas::Near(RGB(255, 0, 0), p.At(39, 20), 30)) << std::hex << p.At(39, 20);

        // The letter is painted, in the gradient's colours.
        Picture t(text, m.second, CSize(60, 40));
        ASSERT_TRUE(t.Ok());
        int nInk = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                const COLORREF c = t.At(x, y);
                if (GetGValue(c) < 100 && GetRValue(c) + GetBValue(c) > 200)
                    ++nInk;
            }
        EXPECT_GT(nInk, 60);
    }
}

TEST_F(SvgPicture, AClosedOutlineJoinsAtItsStart)
{
    const std::string square = Svg(40, 40, "<path d=\"M10,10 L30,10 L30,30 L10,30 Z\" fill=\"none\" stroke=\"black\" "
                                           "stroke-width=\"8\"/>");
    // The same with the way back written out before the close, and filled.
    const std::string filled = Svg(40, 40, "<path d=\"M10,10 L30,10 L30,30 L10,30 L10,10 Z\" fill=\"#ccccff\" "
                                           "stroke=\"black\" stroke-width=\"8\"/>");
    for (const std::string& text : {square, filled}) {
        Picture p(text, &gdiplus, CSize(40, 40));
        ASSERT_TRUE(p.Ok());
        // The starting corner is mitred like the others.
        for (POINT pt : {POINT{7, 7}, POINT{32, 7}, POINT{32, 32}, POINT{7, 32}, POINT{20, 7}, POINT{7, 20}})
            EXPECT_TRUE(p.Dark(pt.x, pt.y)) << pt.x << "," << pt.y;
        EXPECT_FALSE(p.Dark(20, 20));
        EXPECT_FALSE(p.Dark(3, 3));
    }
}

TEST_F(SvgPicture, DashesTakeTheirOffsetWhereTheBackEndDrawsThem)
{
    // Dashes of 10 and gaps of 10 moved back by 5: dark 0-5, 15-25, 35-40;
    // moved back by 15 (into a gap): dark 5-15, 25-35.
    const struct {
        const char* pszOffset;
        int dark[2];
        int light[2];
    } cases[] = {{"5", {2, 20}, {10, 30}}, {"15", {10, 30}, {2, 20}}, {"-5", {10, 30}, {2, 20}}, {"25", {2, 20}, {10, 30}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszOffset);
        const std::string text = Svg(40, 20, std::string("<line x1=\"0\" y1=\"10\" x2=\"40\" y2=\"10\" stroke=\"black\" "
                                                         "stroke-width=\"4\" stroke-dasharray=\"10,10\" stroke-dashoffset=\"") +
                                                 c.pszOffset + "\"/>");
        for (const auto& m : Managers()) {
            SCOPED_TRACE(m.first);
            Picture p(text, m.second, CSize(40, 20));
            ASSERT_TRUE(p.Ok());
            // GDI draws its own four patterns only: custom dashes are solid.
            const bool bSolid = m.second == &gdi;
            for (int x : c.dark)
                EXPECT_TRUE(p.Dark(x, 10)) << x;
            for (int x : c.light)
                EXPECT_EQ(bSolid, p.Dark(x, 10)) << x;
        }
    }
}

// Opacities are plain numbers held to [0, 1]: a negative one hides what it
// applies to, "50%" is 50 and whatever lies above 1 draws opaque.
TEST_F(SvgPicture, OpacitiesAreNumbersHeldBetweenNoneAndOpaque)
{
    const struct {
        const char* pszContent;
        bool bVisible;
    } cases[] = {
        {"<line x1=\"0\" y1=\"10\" x2=\"40\" y2=\"10\" stroke=\"black\" stroke-width=\"6\" stroke-opacity=\"-1\"/>", false},
        {"<line x1=\"0\" y1=\"10\" x2=\"40\" y2=\"10\" stroke=\"black\" stroke-width=\"6\" "
         "style=\"stroke-opacity:-0.5\"/>", false},
        {"<line x1=\"0\" y1=\"10\" x2=\"40\" y2=\"10\" stroke=\"black\" stroke-width=\"6\" opacity=\"-2\"/>", false},
        {"<line x1=\"0\" y1=\"10\" x2=\"40\" y2=\"10\" stroke=\"black\" stroke-width=\"6\" style=\"opacity:-1\"/>", false},
        {"<g opacity=\"-1\"><line x1=\"0\" y1=\"10\" x2=\"40\" y2=\"10\" stroke=\"black\" stroke-width=\"6\"/></g>", false},
        {"<g stroke-opacity=\"-1\"><line x1=\"0\" y1=\"10\" x2=\"40\" y2=\"10\" stroke=\"black\" stroke-width=\"6\"/></g>",
         false},
        {"<rect x=\"0\" y=\"7\" width=\"40\" height=\"6\" fill=\"black\" fill-opacity=\"-1\"/>", false},
        {"<rect x=\"0\" y=\"7\" width=\"40\" height=\"6\" fill=\"black\" style=\"fill-opacity:-3\"/>", false},
        {"<line x1=\"0\" y1=\"10\" x2=\"40\" y2=\"10\" stroke=\"black\" stroke-width=\"6\" stroke-opacity=\"0\"/>", false},
        {"<line x1=\"0\" y1=\"10\" x2=\"40\" y2=\"10\" stroke=\"black\" stroke-width=\"6\" stroke-opacity=\"2\"/>", true},
        {"<line x1=\"0\" y1=\"10\" x2=\"40\" y2=\"10\" stroke=\"black\" stroke-width=\"6\" style=\"opacity:5\"/>", true},
        {"<rect x=\"0\" y=\"7\" width=\"40\" height=\"6\" fill=\"black\" fill-opacity=\"1\"/>", true},
        {"<rect x=\"0\" y=\"7\" width=\"40\" height=\"6\" fill=\"black\" fill-opacity=\"50%\"/>", true},
        {"<rect x=\"0\" y=\"7\" width=\"40\" height=\"6\" fill=\"black\" style=\"opacity:50%\"/>", true},
    };
    for (const auto& c : cases) {
        const std::string text = Svg(40, 20, c.pszContent);
        for (const auto& m : Managers()) {
            SCOPED_TRACE(std::string(m.first) + " " + c.pszContent);
            Picture p(text, m.second, CSize(40, 20));
            ASSERT_TRUE(p.Ok());
            for (int x : {4, 20, 35}) {
                const COLORREF clr = p.At(x, 10);
                if (c.bVisible)
                    EXPECT_TRUE(DibCanvas::Near(RGB(0, 0, 0), clr, 30)) << x << " " << std::hex << clr;
                else
                    EXPECT_TRUE(DibCanvas::Near(RGB(255, 255, 255), clr, 10)) << x << " " << std::hex << clr;
            }
        }
    }
}

// An opacity above 1 is 1 before it meets another: 1.5 x 0.5 is half of
// black over white. (The GDI back end fills this rectangle opaque whatever
// its opacity.)
TEST_F(SvgPicture, AnOpacityAboveOneIsOneInTheProduct)
{
    const struct {
        const char* pszAttributes;
        int nGrey;
    } cases[] = {
        {"opacity=\"0.5\" fill-opacity=\"1.5\"", 128},
        {"style=\"opacity:0.5;fill-opacity:1.5\"", 128},
        {"opacity=\"0.5\" fill-opacity=\"2\"", 128},
        {"opacity=\"1.5\" fill-opacity=\"0.25\"", 191},
        {"opacity=\"0.5\" fill-opacity=\"0.5\"", 191},
    };
    for (const auto& c : cases) {
        const std::string text =
            Svg(40, 20, std::string("<rect x=\"0\" y=\"0\" width=\"40\" height=\"20\" fill=\"black\" ") +
                            c.pszAttributes + "/>");
        SCOPED_TRACE(c.pszAttributes);
        Picture p(text, &gdiplus, CSize(40, 20));
        ASSERT_TRUE(p.Ok());
        const COLORREF clr = p.At(20, 10);
        EXPECT_TRUE(DibCanvas::Near(RGB(c.nGrey, c.nGrey, c.nGrey), clr, 8)) << std::hex << clr;
    }
}

// When fill and stroke resolve to one brush (one gradient, or both the
// current colour), each draws at its own opacity, and a later shape using
// that brush sees its own opacity again.
TEST_F(SvgPicture, FillAndStrokeSharingABrushKeepTheirOwnOpacities)
{
    const std::string half = "fill-opacity=\"0.5\" stroke-opacity=\"1\"";
    const std::string halfStroke = "fill-opacity=\"1\" stroke-opacity=\"0.5\"";
    const std::string gradient = "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#0000ff\"/>"
                                 "<stop offset=\"1\" stop-color=\"#0000ff\"/></linearGradient></defs>";
    const auto shapes = [](const std::string& paint, const std::string& opacities) {
        return "<rect x=\"4\" y=\"4\" width=\"12\" height=\"12\" stroke-width=\"4\" fill=\"" + paint +
               "\" stroke=\"" + paint + "\" " + opacities + "/><rect x=\"24\" y=\"4\" width=\"12\" height=\"12\" fill=\"" +
               paint + "\"/>";
    };
    const COLORREF blue = RGB(0, 0, 255), halfBlue = RGB(128, 128, 255);
    const struct {
        std::string content;
        COLORREF clrFill, clrStroke, clrLater;
    } cases[] = {
        {"<g color=\"#0000ff\">" + shapes("currentColor", half) + "</g>", halfBlue, blue, blue},
        {"<g color=\"#0000ff\">" + shapes("currentColor", halfStroke) + "</g>", blue, halfBlue, blue},
        {gradient + shapes("url(#g)", half), halfBlue, blue, blue},
        {gradient + shapes("url(#g)", halfStroke), blue, halfBlue, blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        Picture p(Svg(40, 20, c.content), &gdiplus, CSize(40, 20));
        ASSERT_TRUE(p.Ok());
        EXPECT_TRUE(DibCanvas::Near(c.clrFill, p.At(10, 10), 8)) << std::hex << p.At(10, 10);
        EXPECT_TRUE(DibCanvas::Near(c.clrStroke, p.At(3, 10), 8)) << std::hex << p.At(3, 10);
        EXPECT_TRUE(DibCanvas::Near(c.clrLater, p.At(30, 10), 8)) << std::hex << p.At(30, 10);
    }
}

namespace {

// A 40 x 20 box filled with a horizontal linear gradient over its width:
// pixel column x lies at t = (x + 0.5) / 40.
std::string HorizontalGradient(const std::string& attributes, const std::string& stops)
{
    return Svg(40, 20, "<defs><linearGradient id=\"g\" " + attributes + ">" + stops +
                           "</linearGradient></defs><rect width=\"40\" height=\"20\" fill=\"url(#g)\"/>");
}

std::string Stop(const char* pszOffset, const char* pszColor, const char* pszOpacity = nullptr)
{
    std::string s = std::string("<stop offset=\"") + pszOffset + "\" stop-color=\"" + pszColor + "\"";
    if (pszOpacity != nullptr)
        s += std::string(" stop-opacity=\"") + pszOpacity + "\"";
    return s + "/>";
}

}  // namespace

// Stop offsets are held to [0, 1] and to at least the offset before them;
// a stop's opacity blends its colour over what lies below.
TEST_F(SvgPicture, LinearGradientStopsInOrderWithTheirOpacity)
{
    struct Probe {
        int x;
        COLORREF clr;  // over white
    };
    const struct {
        const char* pszName;
        std::string stops;
        std::vector<double> offsets;  // as read
        std::vector<Probe> probes;
    } cases[] = {
        // Red 0, blue 0.8, green 0.3, kept as written; drawn with green on
        // blue's offset: red to blue up to 0.8, green from there on.
        {"out of order", Stop("0", "#ff0000") + Stop("0.8", "#0000ff") + Stop("0.3", "#00ff00"),
         {0.0, 0.8, 0.3},
         {{1, RGB(243, 0, 12)}, {15, RGB(132, 0, 123)}, {31, RGB(0, 0, 255)}, {33, RGB(0, 255, 0)}, {38, RGB(0, 255, 0)}}},
        {"beyond both ends", Stop("-0.5", "#ff0000") + Stop("150%", "#0000ff"), {-0.5, 1.5},
         {{1, RGB(245, 0, 10)}, {20, RGB(124, 0, 131)}, {38, RGB(10, 0, 245)}}},
        // Inside the ends: the end colours beyond the first and last stops.
        {"short of both ends", Stop("0.25", "#ff0000") + Stop("0.75", "#0000ff"), {0.25, 0.75},
         {{2, RGB(255, 0, 0)}, {8, RGB(255, 0, 0)}, {20, RGB(121, 0, 134)}, {32, RGB(0, 0, 255)}, {38, RGB(0, 0, 255)}}},
        // Transparent red to opaque red over white.
        {"fading in", Stop("0", "#ff0000", "0") + Stop("1", "#ff0000"), {0.0, 1.0},
         {{1, RGB(255, 245, 245)}, {20, RGB(255, 124, 124)}, {38, RGB(255, 10, 10)}}},
        // A stop opacity below 0 is 0, above 1 is 1.
        {"opacities held", Stop("0", "#0000ff", "-1") + Stop("1", "#0000ff", "3"), {0.0, 1.0},
         {{1, RGB(245, 245, 255)}, {20, RGB(124, 124, 255)}, {38, RGB(10, 10, 255)}}},
        // A transparent stop in the middle of two opaque ones.
        {"a clear middle", Stop("0", "#000000") + Stop("0.5", "#000000", "0") + Stop("1", "#000000"),
         {0.0, 0.5, 1.0}, {{1, RGB(19, 19, 19)}, {10, RGB(134, 134, 134)}, {20, RGB(249, 249, 249)}, {38, RGB(19, 19, 19)}}},
    };
    for (const auto& c : cases) {
        const std::string text = HorizontalGradient("", c.stops);
        {
            SCOPED_TRACE(std::string(c.pszName) + " read");
            CZaraSVGImage image;
            ASSERT_TRUE(LoadSvg(image, text));
            auto* pGradient = DYNAMIC_DOWNCAST(CZaraSVGGradient, image.GetDocument().FindById(L"g", FALSE));
            ASSERT_NE(nullptr, pGradient);
            ASSERT_EQ(static_cast<INT_PTR>(c.offsets.size()), pGradient->m_arStops.GetSize());
            for (size_t i = 0; i < c.offsets.size(); ++i)
                EXPECT_NEAR(c.offsets[i], pGradient->m_arStops[i].dOffset, 1e-6) << i;
        }
        for (const auto& m : StopGradientManagers()) {
            SCOPED_TRACE(std::string(m.first) + " " + c.pszName);
            Picture p(text, m.second, CSize(40, 20));
            ASSERT_TRUE(p.Ok());
            for (const Probe& probe : c.probes)
                for (int y : {2, 10, 17})
                    EXPECT_TRUE(DibCanvas::Near(probe.clr, p.At(probe.x, y), 24))
                        << probe.x << "," << y << " " << std::hex << p.At(probe.x, y);
        }
    }
}

// Beyond its ends a linear gradient keeps its end colours (pad, the
// default), starts over (repeat) or runs back (reflect).
// A radial gradient whose stops fall back (green before blue) draws green
// on blue's offset, as a linear one does: red at the centre, green at the rim.
TEST_F(SvgPicture, RadialGradientStopsOutOfOrder)
{
    const std::string text =
        Svg(40, 40, "<defs><radialGradient id=\"g\">" + Stop("0", "#ff0000") + Stop("0.5", "#0000ff") +
                        Stop("0.3", "#00ff00") + "</radialGradient></defs><rect width=\"40\" height=\"40\" fill=\"url(#g)\"/>");
    for (const auto& m : StopGradientManagers()) {
        SCOPED_TRACE(m.first);
        Picture p(text, m.second, CSize(40, 40));
        ASSERT_TRUE(p.Ok());
        EXPECT_TRUE(DibCanvas::Near(RGB(255, 0, 0), p.At(20, 20), 40)) << std::hex << p.At(20, 20);
        EXPECT_TRUE(DibCanvas::Near(RGB(0, 255, 0), p.At(36, 20), 40)) << std::hex << p.At(36, 20);
        EXPECT_TRUE(DibCanvas::Near(RGB(0, 255, 0), p.At(20, 3), 40)) << std::hex << p.At(20, 3);
    }
}

TEST_F(SvgPicture, LinearGradientsSpreadPastTheirEnds)
{
    struct Probe {
        int x;
        double t;  // where along the gradient, 0 red to 1 blue, before spreading
    };
    enum Spread { kPad, kRepeat, kReflect };
    // The gradient runs over x 10 to 30: column x lies at (x + 0.5 - 10) / 20.
    const struct {
        const char* pszName;
        const char* pszAttributes;
        Spread spread;
        std::vector<Probe> probes;
    } cases[] = {
        {"pad", "x1=\"25%\" x2=\"75%\"", kPad, {{1, -0.425}, {6, -0.175}, {20, 0.525}, {33, 1.175}, {38, 1.425}}},
        {"pad named", "x1=\"25%\" x2=\"75%\" spreadMethod=\"pad\"", kPad,
         {{1, -0.425}, {6, -0.175}, {33, 1.175}, {38, 1.425}}},
        {"pad in user space", "gradientUnits=\"userSpaceOnUse\" x1=\"10\" y1=\"0\" x2=\"30\" y2=\"0\"", kPad,
         {{1, -0.425}, {6, -0.175}, {20, 0.525}, {33, 1.175}, {38, 1.425}}},
        {"pad backwards", "x1=\"75%\" x2=\"25%\"", kPad,
         {{1, 1.425}, {6, 1.175}, {20, 0.475}, {33, -0.175}, {38, -0.425}}},
        {"repeat", "x1=\"25%\" x2=\"75%\" spreadMethod=\"repeat\"", kRepeat, {{3, -0.325}, {20, 0.525}, {36, 1.325}}},
        {"reflect", "x1=\"25%\" x2=\"75%\" spreadMethod=\"reflect\"", kReflect,
         {{3, -0.325}, {20, 0.525}, {36, 1.325}}},
    };
    for (const auto& c : cases) {
        const std::string text = HorizontalGradient(c.pszAttributes, kRedToBlue);
        for (const auto& m : StopGradientManagers()) {
            SCOPED_TRACE(std::string(m.first) + " " + c.pszName);
            const Spread spread = c.spread;
            Picture p(text, m.second, CSize(40, 20));
            ASSERT_TRUE(p.Ok());
            for (const Probe& probe : c.probes) {
                const double dWhole = std::floor(probe.t);
                const double dBlue = spread == kPad      ? std::clamp(probe.t, 0.0, 1.0)
                                     : spread == kRepeat ? probe.t - dWhole
                                     : std::fmod(std::fabs(dWhole), 2.0) == 0.0 ? probe.t - dWhole
                                                                                : 1.0 - (probe.t - dWhole);
                const COLORREF clr = p.At(probe.x, 10);
                EXPECT_LT(GetGValue(clr), 40) << probe.x << " " << std::hex << clr;
                EXPECT_NEAR(dBlue, BlueShare(clr), 0.1) << probe.x << " " << std::hex << clr;
            }
        }
    }
}

// Entities of the document's own declarations stand for what they hold,
// elements included, wherever they are used.
TEST_F(SvgPicture, InternalEntitiesStandForTheirElements)
{
    const std::string box = "<rect x='10' y='5' width='20' height='10' fill='#00ff00'/>";
    const struct {
        const char* pszName;
        std::string text;
        COLORREF clrInside;  // at (20, 10)
        COLORREF clrOutside;  // at (4, 10)
    } cases[] = {
        {"an element", "<!DOCTYPE svg [<!ENTITY box \"" + box + "\">]>" + Svg(40, 20, "&box;"), RGB(0, 255, 0),
         RGB(255, 255, 255)},
        // One entity within another, declared after it; used twice.
        {"nested", "<!DOCTYPE svg [<!ENTITY group \"<g fill='#0000ff'>&wide;</g>\"><!ENTITY wide "
                   "\"<rect x='0' y='5' width='40' height='10'/>\">]>" +
                       Svg(40, 20, "&group;<g transform='translate(0 20)'>&group;</g>"),
         RGB(0, 0, 255), RGB(0, 0, 255)},
        // Markup written as character references is markup once the
        // entity is used.
        {"character references", "<!DOCTYPE svg [<!ENTITY box \"&#60;rect x='10' y='5' width='20' height='10' "
                                 "fill='#ff0000'/&#62;\">]>" + Svg(40, 20, "&box;"),
         RGB(255, 0, 0), RGB(255, 255, 255)},
        // Text and attribute values as before.
        {"in attributes", "<!DOCTYPE svg [<!ENTITY c \"#ff0000\"><!ENTITY w \"40\">]>" +
                              Svg(40, 20, "<rect y='5' width='&w;' height='10' fill='&c;'/>"),
         RGB(255, 0, 0), RGB(255, 0, 0)},
        // Comments and character data are left as they are.
        {"not in comments", "<!DOCTYPE svg [<!ENTITY box \"" + box + "\">]>" +
                                Svg(40, 20, "<!-- &box; --><desc><![CDATA[&box;]]></desc>"),
         RGB(255, 255, 255), RGB(255, 255, 255)},
    };
    for (const auto& c : cases) {
        for (const auto& m : Managers()) {
            SCOPED_TRACE(std::string(m.first) + " " + c.pszName);
            Picture p(c.text, m.second, CSize(40, 20));
            ASSERT_TRUE(p.Ok());
            EXPECT_TRUE(DibCanvas::Near(c.clrInside, p.At(20, 10), 10)) << std::hex << p.At(20, 10);
            EXPECT_TRUE(DibCanvas::Near(c.clrOutside, p.At(4, 10), 10)) << std::hex << p.At(4, 10);
            EXPECT_TRUE(DibCanvas::Near(RGB(255, 255, 255), p.At(20, 2), 10)) << std::hex << p.At(20, 2);
        }
    }
}

namespace {

// A clip path inside a clipped group: the group's clip still holds for
// that child and, after it, for the group's next child; the element after
// the group draws unclipped.
const char* const kNestedClips =
    "<defs><clipPath id=\"left\"><polygon points=\"0,0 20,0 20,40 0,40\"/></clipPath>"
    "<clipPath id=\"top\"><polygon points=\"0,0 40,0 40,20 0,20\"/></clipPath></defs>"
    "<g clip-path=\"url(#left)\"><rect width=\"40\" height=\"40\" fill=\"black\" clip-path=\"url(#top)\"/>"
    "<rect y=\"30\" width=\"40\" height=\"10\" fill=\"black\"/></g>"
    "<rect x=\"30\" width=\"10\" height=\"10\" fill=\"black\"/>";

void CheckNestedClips(CZaraGraphicsManager* pGM)
{
    Picture p(Svg(40, 40, kNestedClips), pGM, CSize(40, 40));
    ASSERT_TRUE(p.Ok());
    const struct {
        int x, y;
        bool bDark;
    } probes[] = {
        {10, 10, true},   // inside both clips
        {30, 15, false},  // inside the inner clip only
        {10, 25, false},  // inside the outer clip only
        {10, 35, true},   // the group's next child, inside the group's clip
        {30, 35, false},  // the group's next child, outside it
        {35, 5, true},    // after the group: no clip
    };
    for (const auto& probe : probes)
        EXPECT_EQ(probe.bDark, p.Dark(probe.x, probe.y)) << "at " << probe.x << "," << probe.y;
}

}  // namespace

TEST_F(SvgPicture, NestedClipPathsNarrowAndComeBack)
{
    for (const auto& m : Managers()) {
        SCOPED_TRACE(m.first);
        CheckNestedClips(m.second);
    }
}

TEST(D2DSvgPicture, NestedClipPathsNarrowAndComeBack)
{
    CZaraGraphicsManagerD2D d2d;
    if (d2d.GetRenderTarget() == NULL)
        GTEST_SKIP() << "Direct2D makes no DC render target here (Wine's null display driver)";
    Picture single(Svg(40, 40, "<defs><clipPath id=\"c\"><polygon points=\"0,0 20,0 20,40 0,40\"/></clipPath></defs>"
                               "<rect width=\"40\" height=\"40\" fill=\"black\" clip-path=\"url(#c)\"/>"),
                   &d2d, CSize(40, 40));
    ASSERT_TRUE(single.Ok());
    if (single.Dark(30, 10))
        GTEST_SKIP() << "Direct2D ignores layers here (Wine's PushLayer and PopLayer are stubs)";
    CheckNestedClips(&d2d);
}

// A radial gradient through Direct2D, which draws only with a display (this
// program again under Xvfb); elsewhere the case skips.
TEST(D2DSvgPicture, ARadialGradientAndABoundingBoxDiagonal)
{
    CZaraGraphicsManagerD2D d2d;
    if (d2d.GetRenderTarget() == NULL)
        GTEST_SKIP() << "Direct2D makes no DC render target here (Wine's null display driver)";
    const std::string radial = Svg(40, 40, std::string("<defs><radialGradient id=\"g\">") + kRedToBlue +
                                               "</radialGradient></defs><rect width=\"40\" height=\"40\" fill=\"url(#g)\"/>");
    Picture r(radial, &d2d, CSize(40, 40));
    ASSERT_TRUE(r.Ok());
    EXPECT_NEAR(0.0, BlueShare(r.At(20, 20)), 0.12);
    EXPECT_NEAR(0.5, BlueShare(r.At(30, 20)), 0.12);
    EXPECT_NEAR(1.0, BlueShare(r.At(1, 1)), 0.12);

    // A bounding-box diagonal on a wide box runs from corner to corner: at
    // (x, y) the gradient stands at (40 x + 20 y) / 2000, so the top-right
    // corner is three quarters blue and the bottom-left one a fifth.
    const std::string diagonal =
        Svg(40, 20, std::string("<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">") + kRedToBlue +
                        "</linearGradient></defs><rect width=\"40\" height=\"20\" fill=\"url(#g)\"/>");
    Picture d(diagonal, &d2d, CSize(40, 20));
    ASSERT_TRUE(d.Ok());
    EXPECT_NEAR(0.0, BlueShare(d.At(1, 1)), 0.12);
    EXPECT_NEAR(1.0, BlueShare(d.At(38, 18)), 0.12);
    EXPECT_NEAR(0.77, BlueShare(d.At(38, 1)), 0.12);
    EXPECT_NEAR(0.2, BlueShare(d.At(1, 18)), 0.12);
}

// The outline closes at its first corner: that corner is mitred like the
// others, with no notch cut out of it.
TEST_F(SvgPicture, ARectanglesOutlineIsMitredAtEveryCorner)
{
    const struct {
        const char* what;
        std::string text;
    } kCases[] = {
        {"outline", Svg(40, 40, "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"none\" stroke=\"black\" "
                                "stroke-width=\"8\"/>")},
        {"filled", Svg(40, 40, "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"#ccccff\" stroke=\"black\" "
                               "stroke-width=\"8\"/>")},
        {"scaled", Svg(40, 40, "<g transform=\"scale(2)\"><rect x=\"5\" y=\"5\" width=\"10\" height=\"10\" "
                               "fill=\"none\" stroke=\"black\" stroke-width=\"4\"/></g>")},
    };
    for (const auto& c : kCases) {
        Picture p(c.text, &gdiplus, CSize(40, 40));
        ASSERT_TRUE(p.Ok()) << c.what;
        for (POINT pt : {POINT{7, 7}, POINT{9, 9}, POINT{32, 7}, POINT{32, 32}, POINT{7, 32}, POINT{20, 7},
                         POINT{7, 20}})
            EXPECT_TRUE(p.Dark(pt.x, pt.y)) << c.what << " at " << pt.x << "," << pt.y;
        EXPECT_FALSE(p.Dark(20, 20)) << c.what;
        EXPECT_FALSE(p.Dark(3, 3)) << c.what;
        // Every corner alike: the ink mirrors onto itself across its box.
        CRect ink(40, 40, 0, 0);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (p.Dark(x, y))
                    ink = CRect(std::min<int>(ink.left, x), std::min<int>(ink.top, y), std::max<int>(ink.right, x + 1),
                                std::max<int>(ink.bottom, y + 1));
        ASSERT_FALSE(ink.IsRectEmpty()) << c.what;
        int nUnlike = 0;
        for (int y = ink.top; y < ink.bottom; ++y)
            for (int x = ink.left; x < ink.right; ++x)
                nUnlike += p.Dark(x, y) != p.Dark(ink.left + ink.right - 1 - x, y) ||
                           p.Dark(x, y) != p.Dark(x, ink.top + ink.bottom - 1 - y);
        EXPECT_EQ(0, nUnlike) << c.what;
    }
}

// Text stands on its baseline at its x: through GDI+ its ink stands where
// GDI's does, at a small and a large size, but for the sixth of an em that
// GDI+'s own string format keeps clear before the line.
TEST_F(SvgPicture, TextInksOnItsBaselineFromItsX)
{
    for (const int nSize : {16, 40}) {
        const std::string text = Svg(160, 80, "<text x=\"12\" y=\"60\" font-family=\"Arial\" font-size=\"" +
                                                  std::to_string(nSize) + "\" fill=\"black\">HEH</text>");
        CRect ink[2];
        int i = 0;
        for (const auto& m : Managers()) {
            Picture p(text, m.second, CSize(160, 80));
            ASSERT_TRUE(p.Ok()) << m.first;
            CRect& box = ink[i++];
            box.SetRect(160, 80, 0, 0);
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 160; ++x)
                    if (p.Dark(x, y))
                        box = CRect(std::min<int>(box.left, x), std::min<int>(box.top, y),
                                    std::max<int>(box.right, x + 1), std::max<int>(box.bottom, y + 1));
            ASSERT_FALSE(box.IsRectEmpty()) << m.first << " " << nSize;
        }
        // "H" and "E" stand on the baseline and start at the left side bearing.
        EXPECT_NEAR(60, ink[0].bottom, 1) << nSize;
        EXPECT_NEAR(ink[0].bottom, ink[1].bottom, 1) << nSize;
        EXPECT_NEAR(ink[0].left + nSize / 6.0, ink[1].left, 1.5) << nSize;
        EXPECT_NEAR(ink[0].top, ink[1].top, 1) << nSize;
    }
}

namespace {

// What a picture must show at a point of its user space, in colour over
// white: the test computes each picture whole.
using PictureRule = std::function<COLORREF(double x, double y)>;

COLORREF Mix(COLORREF a, COLORREF b, double t)
{
    const auto channel = [t](int ca, int cb) { return static_cast<int>(ca + (cb - ca) * t + 0.5); };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

// Where t lies among the stops after the spread method.
double Spread(double t, const char* pszSpread)
{
    if (std::string(pszSpread) == "repeat")
        return t - std::floor(t);
    if (std::string(pszSpread) == "reflect") {
        const double m = std::fmod(std::fabs(t), 2.0);
        return m > 1.0 ? 2.0 - m : m;
    }
    return std::clamp(t, 0.0, 1.0);
}

// Red to blue along t, spread.
PictureRule RedToBlue(std::function<double(double, double)> t, const char* pszSpread)
{
    return [t, pszSpread](double x, double y) { return Mix(RGB(255, 0, 0), RGB(0, 0, 255), Spread(t(x, y), pszSpread)); };
}

std::string LinearFill(const std::string& attributes, const std::string& stops, const char* pszShape)
{
    return "<defs><linearGradient id=\"g\" " + attributes + ">" + stops + "</linearGradient></defs>" + pszShape +
           " fill=\"url(#g)\"/>";
}

std::string RadialFill(const std::string& attributes, const std::string& stops, const char* pszShape)
{
    return "<defs><radialGradient id=\"g\" " + attributes + ">" + stops + "</radialGradient></defs>" + pszShape +
           " fill=\"url(#g)\"/>";
}

const char kWide[] = "<rect width=\"40\" height=\"20\"";
const char kSquare[] = "<rect width=\"40\" height=\"40\"";

struct PictureCase {
    const char* pszName;
    int cx, cy;
    std::string content;
    PictureRule rule;
};

}  // namespace

// Pictures a refactoring of the brushes, transforms or number reading can
// spoil unseen, each compared pixel by pixel with the picture the test
// computes. Pixels whose expected colour changes within three quarters of a
// pixel (edges, the seams of a repeat) are left out: antialiasing and the
// back end's sampling decide them. Drawn through GDI+ (GDI fills a gradient
// of stops by its type and two colours, and without a display Direct2D
// draws nothing here); GDI+'s own path gradients are not reached, as the
// back end fills radial gradients from a texture of their colours.
TEST_F(SvgPicture, PicturesAsTheyMustBe)
{
    const auto line = [](double x1, double x2) {
        return [x1, x2](double x, double) { return (x - x1) / (x2 - x1); };
    };
    const auto radius = [](double cx, double cy, double r) {
        return [cx, cy, r](double x, double y) { return std::hypot(x - cx, y - cy) / r; };
    };
    const auto band = [](double top, double bottom, COLORREF clr) -> PictureRule {
        return [=](double, double y) { return y > top && y < bottom ? clr : RGB(255, 255, 255); };
    };
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0), gold = RGB(255, 215, 0);
    const std::string sixStops = Stop("0", "#ff0000") + Stop("0.2", "#ffff00") + Stop("0.4", "#00ff00") +
                                 Stop("0.6", "#00ffff") + Stop("0.8", "#0000ff") + Stop("1", "#ff00ff");
    const PictureCase cases[] = {
        // The documents of the report: black left of 50, gold right of 100.
        {"user space, no spread named", 200, 40,
         LinearFill("gradientUnits=\"userSpaceOnUse\" x1=\"50\" y1=\"0\" x2=\"100\" y2=\"0\"",
                    Stop("0", "black") + Stop("1", "gold"), "<rect width=\"200\" height=\"40\""),
         [=](double x, double) { return Mix(black, gold, std::clamp((x - 50) / 50, 0.0, 1.0)); }},
        {"user space, pad", 40, 20,
         LinearFill("gradientUnits=\"userSpaceOnUse\" x1=\"10\" y1=\"0\" x2=\"30\" y2=\"0\" spreadMethod=\"pad\"",
                    kRedToBlue, kWide),
         RedToBlue(line(10, 30), "pad")},
        {"user space, repeat", 40, 20,
         LinearFill("gradientUnits=\"userSpaceOnUse\" x1=\"10\" y1=\"0\" x2=\"30\" y2=\"0\" spreadMethod=\"repeat\"",
                    kRedToBlue, kWide),
         RedToBlue(line(10, 30), "repeat")},
        {"user space, reflect", 40, 20,
         LinearFill("gradientUnits=\"userSpaceOnUse\" x1=\"10\" y1=\"0\" x2=\"30\" y2=\"0\" spreadMethod=\"reflect\"",
                    kRedToBlue, kWide),
         RedToBlue(line(10, 30), "reflect")},
        // In the box's units a diagonal joins opposite corners and the bands
        // run along the other diagonal, square box or not.
        {"box, square", 40, 40, LinearFill("x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"", kRedToBlue, kSquare),
         RedToBlue([](double x, double y) { return (x / 40 + y / 40) / 2; }, "pad")},
        {"box, wide", 40, 20, LinearFill("x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"", kRedToBlue, kWide),
         RedToBlue([](double x, double y) { return (x / 40 + y / 20) / 2; }, "pad")},
        {"box, wide, pad past the ends", 40, 20, LinearFill("x1=\"0.25\" y1=\"0.25\" x2=\"0.75\" y2=\"0.75\"",
                                                            kRedToBlue, kWide),
         RedToBlue([](double x, double y) { return x / 40 + y / 20 - 0.5; }, "pad")},
        {"box, wide, repeat", 40, 20,
         LinearFill("x1=\"0\" y1=\"0\" x2=\"0.5\" y2=\"0.5\" spreadMethod=\"repeat\"", kRedToBlue, kWide),
         RedToBlue([](double x, double y) { return x / 40 + y / 20; }, "repeat")},
        {"box, wide, reflect", 40, 20,
         LinearFill("x1=\"0\" y1=\"0\" x2=\"0.5\" y2=\"0.5\" spreadMethod=\"reflect\"", kRedToBlue, kWide),
         RedToBlue([](double x, double y) { return x / 40 + y / 20; }, "reflect")},
        // Six stops on a 440 x 80 box corner to corner, drawn at half size.
        {"box, six stops", 220, 40,
         "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 440 80\" width=\"220\" height=\"40\">" +
             LinearFill("gradientUnits=\"objectBoundingBox\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"", sixStops,
                        "<rect width=\"440\" height=\"80\"") +
             "</svg>",
         [](double x, double y) {
             const COLORREF colours[] = {RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 255, 0),
                                         RGB(0, 255, 255), RGB(0, 0, 255), RGB(255, 0, 255)};
             const double t = std::clamp((x / 220 + y / 40) / 2, 0.0, 1.0) * 5;
             const int i = std::min(4, static_cast<int>(t));
             return Mix(colours[i], colours[i + 1], t - i);
         }},
        // Turned a quarter about the origin, the run goes down; skewed, its
        // bands lean with x - y.
        {"transform, turned", 40, 40,
         LinearFill("gradientUnits=\"userSpaceOnUse\" x1=\"10\" y1=\"0\" x2=\"30\" y2=\"0\" "
                    "gradientTransform=\"matrix(0 1 -1 0 0 0)\"",
                    kRedToBlue, kSquare),
         RedToBlue([](double, double y) { return (y - 10) / 20; }, "pad")},
        {"pad in a turned group", 40, 40,
         "<defs><linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" x1=\"10\" y1=\"0\" x2=\"30\" y2=\"0\">" +
             std::string(kRedToBlue) + "</linearGradient></defs><g transform=\"rotate(90 20 20)\">" + kSquare +
             " fill=\"url(#g)\"/></g>",
         RedToBlue([](double, double y) { return (y - 10) / 20; }, "pad")},
        {"transform, skewed", 40, 20,
         LinearFill("gradientUnits=\"userSpaceOnUse\" x1=\"10\" y1=\"0\" x2=\"50\" y2=\"0\" "
                    "gradientTransform=\"matrix(1 0 1 1 0 0)\" spreadMethod=\"repeat\"",
                    kRedToBlue, kWide),
         RedToBlue([](double x, double y) { return (x - y - 10) / 40; }, "repeat")},
        // A list of steps acts from its last: scaled first, then moved.
        {"transform list, scaled then moved", 40, 20,
         LinearFill("gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"10\" y2=\"0\" "
                    "gradientTransform=\"translate(20 0) scale(2 1)\"",
                    kRedToBlue, kWide),
         RedToBlue(line(20, 40), "pad")},
        {"transform list, moved then turned about a centre", 40, 40,
         LinearFill("gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"20\" y2=\"0\" "
                    "gradientTransform=\"rotate(90 20 20) translate(10 0)\"",
                    kRedToBlue, kSquare),
         RedToBlue([](double, double y) { return (y - 10) / 20; }, "pad")},
        // Stops inside the run: the end colours beyond them; red fading to
        // a quarter, then to blue at that quarter, over white.
        {"stop offsets and opacities", 80, 20,
         LinearFill("", Stop("0.25", "#ff0000") + Stop("0.5", "#ff0000", "0.25") + Stop("0.75", "#0000ff", "0.25"),
                    "<rect width=\"80\" height=\"20\""),
         [=](double x, double) {
             const double t = x / 80;
             if (t < 0.5)
                 return Mix(white, RGB(255, 0, 0), 1.0 - 0.75 * std::clamp((t - 0.25) / 0.25, 0.0, 1.0));
             return Mix(white, Mix(RGB(255, 0, 0), RGB(0, 0, 255), std::clamp((t - 0.5) / 0.25, 0.0, 1.0)), 0.25);
         }},
        {"stop opacities held", 40, 20,
         LinearFill("", Stop("0", "#0000ff", "-1") + Stop("1", "#0000ff", "2"), kWide),
         [=](double x, double) { return Mix(white, RGB(0, 0, 255), x / 40); }},
        // A run far shorter than a pixel is a hard edge between its end
        // colours, however far the picture reaches past it.
        {"a run of 1e-5", 100, 20,
         LinearFill("gradientUnits=\"userSpaceOnUse\" x1=\"50\" y1=\"0\" x2=\"50.00001\" y2=\"0\"", kRedToBlue,
                    "<rect width=\"100\" height=\"20\""),
         RedToBlue([](double x, double) { return x < 50 ? 0.0 : 1.0; }, "pad")},
        {"a run of 1e-7, turned and moved", 100, 20,
         LinearFill("gradientUnits=\"userSpaceOnUse\" x1=\"50\" y1=\"0\" x2=\"50\" y2=\"1e-7\" "
                    "gradientTransform=\"translate(0 10)\"",
                    kRedToBlue, "<rect width=\"100\" height=\"20\""),
         RedToBlue([](double, double y) { return y < 10 ? 0.0 : 1.0; }, "pad")},
        // A run of no length paints the last stop, its opacity kept,
        // whatever the spread.
        {"no run, box", 40, 20,
         LinearFill("x1=\"0.5\" y1=\"0.5\" x2=\"0.5\" y2=\"0.5\"", Stop("0", "#ff0000") + Stop("1", "#0000ff", "0.5"),
                    kWide),
         [=](double, double) { return Mix(white, RGB(0, 0, 255), 0.5); }},
        {"no run, user space, repeat", 40, 20,
         LinearFill("gradientUnits=\"userSpaceOnUse\" x1=\"20\" y1=\"10\" x2=\"20\" y2=\"10\" spreadMethod=\"repeat\"",
                    kRedToBlue, kWide),
         [=](double, double) { return RGB(0, 0, 255); }},
        // Radius 16 about (20, 20): the rim at 40 % of the box.
        {"radial, pad", 40, 40, RadialFill("r=\"0.4\"", kRedToBlue, kSquare), RedToBlue(radius(20, 20, 16), "pad")},
        {"radial, repeat", 40, 40, RadialFill("r=\"0.4\" spreadMethod=\"repeat\"", kRedToBlue, kSquare),
         RedToBlue(radius(20, 20, 16), "repeat")},
        {"radial, reflect", 40, 40, RadialFill("r=\"0.4\" spreadMethod=\"reflect\"", kRedToBlue, kSquare),
         RedToBlue(radius(20, 20, 16), "reflect")},
        {"radial, user space, moved", 40, 40,
         RadialFill("gradientUnits=\"userSpaceOnUse\" cx=\"10\" cy=\"10\" r=\"16\" gradientTransform=\"translate(12 8)\"",
                    kRedToBlue, kSquare),
         RedToBlue(radius(22, 18, 16), "pad")},
        {"radial, transform list, stretched then moved", 40, 40,
         RadialFill("gradientUnits=\"userSpaceOnUse\" cx=\"0\" cy=\"0\" r=\"10\" "
                    "gradientTransform=\"translate(20 20) scale(2 1)\"",
                    kRedToBlue, kSquare),
         RedToBlue([](double x, double y) { return std::hypot((x - 20) / 20, (y - 20) / 10); }, "pad")},
        // Opacities below 0 are 0 and above 1 are 1, each before any
        // product.
        {"stroke opacity -1.0", 220, 40,
         "<path stroke=\"blue\" stroke-width=\"10\" stroke-opacity=\"-1.0\" d=\"M 20 20 L 200 20\"/>",
         band(0, 0, white)},
        {"stroke opacity -0.1", 220, 40,
         "<path stroke=\"blue\" stroke-width=\"10\" stroke-opacity=\"-0.1\" d=\"M 20 20 L 200 20\"/>",
         band(0, 0, white)},
        {"fill opacity in a style", 40, 20, "<rect y=\"5\" width=\"40\" height=\"10\" style=\"fill-opacity:-3\"/>",
         band(0, 0, white)},
        {"opacity", 40, 20, "<rect y=\"5\" width=\"40\" height=\"10\" opacity=\"-2\"/>", band(0, 0, white)},
        {"a group's opacity", 40, 20, "<g opacity=\"-1\"><rect y=\"5\" width=\"40\" height=\"10\"/></g>",
         band(0, 0, white)},
        {"above 1 in a product", 40, 20,
         "<rect y=\"5\" width=\"40\" height=\"10\" opacity=\"0.5\" fill-opacity=\"1.5\"/>",
         band(5, 15, Mix(white, black, 0.5))},
        {"above 1 alone", 40, 20, "<rect y=\"5\" width=\"40\" height=\"10\" fill-opacity=\"3\"/>", band(5, 15, black)},
        // Dashes of 10 and gaps of 10 moved on by their offset, backwards
        // by a negative one.
        {"dashes, offset 5", 40, 20,
         "<line x1=\"-20\" y1=\"10\" x2=\"40\" y2=\"10\" stroke=\"black\" stroke-width=\"6\" stroke-dasharray=\"10,10\" "
         "stroke-dashoffset=\"5\"/>",
         [=](double x, double y) {
             return std::fabs(y - 10) < 3 && std::fmod(x + 5, 20.0) < 10 ? black : white;
         }},
        {"dashes, offset -3, turned", 40, 40,
         "<g transform=\"rotate(90 20 20)\"><line x1=\"0\" y1=\"20\" x2=\"40\" y2=\"20\" stroke=\"black\" "
         "stroke-width=\"6\" stroke-dasharray=\"10,10\" stroke-dashoffset=\"-3\"/></g>",
         [=](double x, double y) {
             return std::fabs(x - 20) < 3 && std::fmod(y + 17, 20.0) < 10 ? black : white;
         }},
    };
    const int kTolerance = 24;
    const auto differ = [](COLORREF a, COLORREF b) {
        return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                         std::abs(GetBValue(a) - GetBValue(b))});
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::string text = c.content.compare(0, 4, "<svg") == 0 ? c.content : Svg(c.cx, c.cy, c.content);
        Picture p(text, &gdiplus, CSize(c.cx, c.cy));
        ASSERT_TRUE(p.Ok());
        std::string strWrong;
        int nCompared = 0;
        for (int y = 0; y < c.cy; ++y)
            for (int x = 0; x < c.cx; ++x) {
                const COLORREF expected = c.rule(x + 0.5, y + 0.5);
                bool bSteady = true;
                for (const double dx : {-0.75, 0.0, 0.75})
                    for (const double dy : {-0.75, 0.0, 0.75})
                        bSteady = bSteady && differ(expected, c.rule(x + 0.5 + dx, y + 0.5 + dy)) <= kTolerance * 3 / 4;
                if (!bSteady)
                    continue;
                ++nCompared;
                const COLORREF got = p.At(x, y);
                if (differ(expected, got) > kTolerance && strWrong.size() < 400) {
                    char sz[80];
                    std::snprintf(sz, sizeof(sz), " (%d,%d) #%02x%02x%02x not #%02x%02x%02x;", x, y, GetRValue(got),
                                  GetGValue(got), GetBValue(got), GetRValue(expected), GetGValue(expected),
                                  GetBValue(expected));
                    strWrong += sz;
                }
            }
        // The rule leaves most of the picture to compare.
        EXPECT_GT(nCompared, c.cx * c.cy / 2);
        EXPECT_EQ("", strWrong);
    }
}
