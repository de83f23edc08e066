// The visual scroll bar's colour theme: its base-colour rules and copying.

#include <gtest/gtest.h>

#include "CZaraVisualScrollBarColorTheme.h"
#include "RecordingGraphicsManager.h"

namespace {

// A positive amount lightens, a negative one darkens and zero gives the colour back unchanged:
// Shade(c, -0.3) calls MakeDarker(0.3). The parameter is a copy, so the caller's colour stays as
// it was.
CZaraColor Shade(CZaraColor clr, double dLighter)
{
    if (dLighter > 0)
        clr.MakeLighter(dLighter);
    else if (dLighter < 0)
        clr.MakeDarker(-dLighter);
    return clr;
}

TEST(ScrollBarTheme, EmptyBaseGivesTheGreys)
{
    CZaraVisualScrollBarColorTheme theme;
    EXPECT_EQ(RGB(0xF5, 0xF5, 0xF5), theme.m_brFill.GetColor().ToColorRef());
    EXPECT_EQ(RGB(0x80, 0x80, 0x80), theme.m_brFillOutline.GetColor().ToColorRef());
    EXPECT_EQ(RGB(0xDC, 0xDC, 0xDC), theme.m_brNormal.GetColor().ToColorRef());
    EXPECT_EQ(RGB(0xA9, 0xA9, 0xA9), theme.m_brPressed.GetColor().ToColorRef());
    EXPECT_EQ(RGB(0xC0, 0xC0, 0xC0), theme.m_brHighlighted.GetColor().ToColorRef());
    EXPECT_EQ(1.0, theme.m_brNormal.GetOpacity());
    EXPECT_TRUE(theme.m_brGradientFill.IsEmpty());
    EXPECT_TRUE(theme.m_brGradientNormal.IsEmpty());
    EXPECT_TRUE(theme.m_brGradientPressed.IsEmpty());
    EXPECT_TRUE(theme.m_brGradientHighlighted.IsEmpty());
}

// Each row gives signed amounts for Shade. A fill of 0.0 expects the base colour itself; the pale
// base has its outline darkened by 0.3, while the dark one has it lightened by 0.4.
TEST(ScrollBarTheme, BaseColourRules)
{
    struct Case {
        COLORREF base;
        double fill, outline, normal, pressed, highlighted;
    };
    const Case cases[] = {
        {RGB(245, 245, 250), 0.0, -0.3, -0.05, -0.3, -0.02},  // pale
        {RGB(20, 30, 60), 0.0, 0.4, 0.2, 0.3, 0.25},          // dark
        {RGB(160, 170, 180), 0.15, -0.2, 0.03, -0.1, 0.1},    // in between
    };
    for (const Case& c : cases) {
        const CZaraColor base(c.base, 1.0);
        CZaraVisualScrollBarColorTheme theme(base);
        EXPECT_EQ(Shade(base, c.fill), theme.m_brFill.GetColor()) << c.base;
        EXPECT_EQ(Shade(base, c.outline), theme.m_brFillOutline.GetColor()) << c.base;
        EXPECT_EQ(Shade(base, c.normal), theme.m_brNormal.GetColor()) << c.base;
        EXPECT_EQ(Shade(base, c.pressed), theme.m_brPressed.GetColor()) << c.base;
        EXPECT_EQ(Shade(base, c.highlighted), theme.m_brHighlighted.GetColor()) << c.base;
    }
}

// Both themes start with their default colours. SetUp empties the source's pressed and highlighted
// brushes, because an empty brush is what makes CopyFrom derive one from the normal brush; a test
// that wants a brush kept sets it again before copying.
class ThemeCopyTest : public ::testing::Test {
protected:
    CZaraVisualScrollBarColorTheme m_src;
    CZaraVisualScrollBarColorTheme m_dst;
    void SetUp() override
    {
        m_src.m_brPressed.Empty();
        m_src.m_brHighlighted.Empty();
        // Gradient caches on both sides that a copy must drop.
        m_src.m_brGradientFill.SetColor(CZaraColor(RGB(1, 2, 3), 1.0));
        m_dst.m_brGradientNormal.SetColor(CZaraColor(RGB(4, 5, 6), 1.0));
        m_dst.m_brGradientHighlighted.SetColor(CZaraColor(RGB(7, 8, 9), 1.0));
    }
    void ExpectNoGradients() const
    {
        EXPECT_TRUE(m_dst.m_brGradientFill.IsEmpty());
        EXPECT_TRUE(m_dst.m_brGradientNormal.IsEmpty());
        EXPECT_TRUE(m_dst.m_brGradientPressed.IsEmpty());
        EXPECT_TRUE(m_dst.m_brGradientHighlighted.IsEmpty());
    }
};

// A dark normal colour must move towards white to give visible states: black gives 50 per channel
// for pressed and 204 for highlighted. The fill and outline are copied as they are.
TEST_F(ThemeCopyTest, BlackNormalDerivesLighterPressedAndHighlighted)
{
    m_src.m_brNormal.SetColor(CZaraColor(RGB(0, 0, 0), 1.0));
    m_dst.CopyFrom(m_src);
    EXPECT_EQ(RGB(0, 0, 0), m_dst.m_brNormal.GetColor().ToColorRef());
    EXPECT_EQ(RGB(50, 50, 50), m_dst.m_brPressed.GetColor().ToColorRef());
    EXPECT_EQ(RGB(204, 204, 204), m_dst.m_brHighlighted.GetColor().ToColorRef());
    EXPECT_EQ(1.0, m_dst.m_brPressed.GetOpacity());
    EXPECT_EQ(m_src.m_brFill, m_dst.m_brFill);
    EXPECT_EQ(m_src.m_brFillOutline, m_dst.m_brFillOutline);
    ExpectNoGradients();
}

// A light normal goes the other way, darker by 0.1 for pressed and by 0.8 for highlighted. The
// brush opacity of 0.6 is separate from the colour's own 1.0, and the derived brush must take it
// over.
TEST_F(ThemeCopyTest, LightNormalDerivesDarkerForms)
{
    const CZaraColor light(RGB(220, 220, 220), 1.0);
    m_src.m_brNormal.SetColor(light, 0.6);
    m_dst.CopyFrom(m_src);
    EXPECT_EQ(Shade(light, -0.1), m_dst.m_brPressed.GetColor());
    EXPECT_EQ(Shade(light, -0.8), m_dst.m_brHighlighted.GetColor());
    EXPECT_EQ(0.6, m_dst.m_brHighlighted.GetOpacity());
    EXPECT_EQ(light, m_dst.m_brNormal.GetColor());
}

TEST_F(ThemeCopyTest, SourcePressedIsKeptOnlyHighlightedIsDerived)
{
    m_src.m_brNormal.SetColor(CZaraColor(RGB(0, 0, 0), 1.0));
    m_src.m_brPressed.SetColor(CZaraColor(RGB(255, 0, 0), 1.0));
    m_dst.CopyFrom(m_src);
    EXPECT_EQ(RGB(255, 0, 0), m_dst.m_brPressed.GetColor().ToColorRef());
    EXPECT_EQ(RGB(204, 204, 204), m_dst.m_brHighlighted.GetColor().ToColorRef());
}

TEST_F(ThemeCopyTest, StopsOnlyNormalCountsAsNotDarkAndDarkensEveryStop)
{
    CZaraBrushGradientStops stops;
    stops.Add(CZaraBrushGradientStop(CZaraColor(RGB(0, 0, 0), 1.0), 0.0));
    stops.Add(CZaraBrushGradientStop(CZaraColor(RGB(200, 200, 200), 1.0), 1.0));
    m_src.m_brNormal.Empty();
    m_src.m_brNormal.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 0), CZaraBrushGradientPoint(100, 0),
                                            CZaraTransformMatrices());
    // With stops alone the brush has no colour to judge as dark or light, so the copy takes the
    // darkening branch. The stop of 200 is darkened by 0.1 in the pressed brush and stays 200 in
    // the normal one: the derivation must work on its own copy of the stops.
    ASSERT_TRUE(m_src.m_brNormal.GetColor().IsEmpty());
    m_dst.CopyFrom(m_src);
    CZaraColor expected(RGB(200, 200, 200), 1.0);
    expected.MakeDarker(0.1);
    EXPECT_EQ(expected, m_dst.m_brPressed.GetGradientStops()[1].color);
    EXPECT_EQ(RGB(200, 200, 200), m_dst.m_brNormal.GetGradientStops()[1].color.ToColorRef());
}

// With no normal brush there is nothing to derive from, so both state brushes stay empty, and the
// old gradients are dropped all the same.
TEST_F(ThemeCopyTest, EmptyNormalDerivesNothing)
{
    m_src.m_brNormal.Empty();
    m_dst.CopyFrom(m_src);
    EXPECT_TRUE(m_dst.m_brPressed.IsEmpty());
    EXPECT_TRUE(m_dst.m_brHighlighted.IsEmpty());
    ExpectNoGradients();
}

TEST_F(ThemeCopyTest, CopyOntoItself)
{
    // Just the pressed brush is emptied, so it alone is derived, as the default normal darkened by
    // 0.1; the highlighted one keeps its grey. The normal brush is saved first because source and
    // target are the same object here.
    m_dst.m_brPressed.Empty();
    const CZaraBrush normal = m_dst.m_brNormal;
    m_dst.CopyFrom(m_dst);
    EXPECT_EQ(normal, m_dst.m_brNormal);
    EXPECT_EQ(Shade(normal.GetColor(), -0.1), m_dst.m_brPressed.GetColor());
    EXPECT_EQ(RGB(0xC0, 0xC0, 0xC0), m_dst.m_brHighlighted.GetColor().ToColorRef());
    ExpectNoGradients();
}

TEST(ScrollBarTheme, DestroyingADrawnThemeFreesItsNativeBrushes)
{
    // The manager must outlive the theme: the inner block destroys the theme while the counts can
    // still be read. The gradient brush is empty, yet it is created and counted like the fill,
    // hence 2.
    RecordingGraphicsManager mgr;
    {
        CZaraVisualScrollBarColorTheme theme;
        mgr.CreateBrush(theme.m_brFill);
        mgr.CreateBrush(theme.m_brGradientHighlighted);
        EXPECT_EQ(2, mgr.GetResourceCount());
    }
    EXPECT_EQ(0, mgr.GetResourceCount());
    EXPECT_EQ(2, mgr.nBrushesDestroyed);
}

}  // namespace
