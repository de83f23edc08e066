// The default look's ribbon parts that take their state from a ribbon table
// of the test's own: the box of a ribbon edit by state, and the colours a
// key tip takes from the tooltip theme.

#include "LookTestSupport.h"
#include "ZaraLookRibbonTable.h"

#include <algorithm>
#include <functional>
#include <set>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look_ribbon_default_test_unit {

namespace {

const COLORREF kBack = RGB(1, 254, 3);

zara::LookRibbonElement s_element;
zara::LookRibbonContextCaption s_caption;

// The default look with its themes closed and a ribbon table that reports
// s_element for every element.
class LookRibbonDefault : public look_test::LookFixture {
protected:
    LookRibbonDefault()
    {
        s_element = zara::LookRibbonElement();
        s_element.rect = CRect(0, 0, 60, 30);
        s_caption = zara::LookRibbonContextCaption();
    }
    CZaraBaseRibbonElement* Element() { return reinterpret_cast<CZaraBaseRibbonElement*>(&m_nDummy); }

    look_test::SwappedTable<zara::LookRibbonTable, zara::SetLookRibbonTable, zara::LookRibbon> m_table{
        TableWithElements()};
    int m_nDummy = 0;  // the object every element pointer stands for

private:
    static zara::LookRibbonTable TableWithElements()
    {
        zara::LookRibbonTable t = zara::LookRibbon();
        t.pfnAsElement = [](void* p, zara::LookRibbonKind) { return static_cast<CZaraBaseRibbonElement*>(p); };
        t.pfnGetElement = [](CZaraBaseRibbonElement*, zara::LookRibbonElement& e) { e = s_element; };
        t.pfnGetContextCaption = [](CZaraRibbonContextCaption*, zara::LookRibbonContextCaption& c) { c = s_caption; };
        return t;
    }
};

// The draw manager's checked-state highlight of one pixel.
COLORREF Highlighted(COLORREF clr)
{
    const COLORREF h = g_globalData.m_clrBtnHilite;
    return RGB((2 * GetRValue(clr) + GetRValue(h)) / 3, (2 * GetGValue(clr) + GetGValue(h)) / 3,
               (2 * GetBValue(clr) + GetBValue(h)) / 3);
}

}  // namespace

// The edit's box shows the checked-state highlight, hot or idle, and the
// window colour while it edits (pressed or dropped down), unless the edit
// has the alternate face, whose box keeps the highlight.
TEST_F(LookRibbonDefault, AnEditsBoxIsHighlightedByItsStateAndFace)
{
    if (g_globalData.m_nBitsPerPixel <= 8)
        GTEST_SKIP() << "the highlight is a halftone pattern at 8 bits";
    const struct {
        const char* name;
        BOOL bHighlighted, bPressed, bDroppedDown, bAlternate;
        bool bHighlight;
    } cases[] = {
        {"hot", TRUE, FALSE, FALSE, FALSE, true},
        {"hot, pressed", TRUE, TRUE, FALSE, FALSE, false},
        {"hot, dropped down", TRUE, FALSE, TRUE, FALSE, false},
        {"hot, pressed, alternate face", TRUE, TRUE, FALSE, TRUE, true},
        {"hot, dropped down, alternate face", TRUE, FALSE, TRUE, TRUE, true},
        {"idle", FALSE, FALSE, FALSE, FALSE, true},
        {"idle, alternate face", FALSE, FALSE, FALSE, TRUE, true},
        {"idle, pressed", FALSE, TRUE, FALSE, FALSE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_element.bIsEdit = TRUE;
        s_element.nEditLeft = 20;
        s_element.bHighlighted = c.bHighlighted;
        s_element.bPressed = c.bPressed;
        s_element.bDroppedDown = c.bDroppedDown;
        s_element.bEditAlternateFace = c.bAlternate;
        DibCanvas canvas(60, 30, kBack);
        EXPECT_EQ((COLORREF)-1, m_vm.OnFillRibbonButton(&canvas.DC(), Element()));
        EXPECT_EQ(c.bHighlight ? Highlighted(kBack) : g_globalData.m_clrWindow, canvas.Pixel(40, 15));
        EXPECT_EQ(kBack, canvas.Pixel(10, 15)) << "left of the box";
        EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(20, 15)) << "the box's frame";
    }
}

// How a button's face is filled: by its own menu style (an item of a menu),
// by the panel it sits on, and whether it is a palette's icon.
TEST_F(LookRibbonDefault, AButtonsFillFollowsItsMenuStyleAndPanel)
{
    if (g_globalData.m_nBitsPerPixel <= 8)
        GTEST_SKIP() << "the light brush is a halftone pattern at 8 bits";
    LOGBRUSH lb = {};
    g_globalData.m_brLight.GetLogBrush(&lb);
    const COLORREF clrLight = lb.lbColor;
    const COLORREF clrShadow = g_globalData.m_clrBarShadow;
    const COLORREF clrHilite = g_globalData.m_clrHilite;
    ASSERT_NE(clrLight, clrShadow);
    ASSERT_NE(kBack, clrHilite);
    enum Fill { Nothing, Light, LightFramed, Highlight };
    const COLORREF kDefault = (COLORREF)-1;
    const struct {
        const char* name;
        BOOL bMenuMode, bInMenu, bPaletteIcon, bChecked, bPressed, bDisabled;
        Fill fill;
        COLORREF clrText;
    } cases[] = {
        {"menu style, checked", TRUE, FALSE, FALSE, TRUE, FALSE, FALSE, LightFramed, kDefault},
        {"menu style, pressed", TRUE, FALSE, FALSE, FALSE, TRUE, FALSE, Highlight, g_globalData.m_clrTextHilite},
        {"menu style, idle", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, Nothing, g_globalData.m_clrBarText},
        {"menu style, disabled", TRUE, FALSE, FALSE, FALSE, FALSE, TRUE, Nothing, g_globalData.m_clrGrayedText},
        {"menu panel without menu style, checked", FALSE, TRUE, FALSE, TRUE, FALSE, FALSE, Nothing, kDefault},
        {"menu panel without menu style, idle", FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, Nothing, kDefault},
        {"menu panel without menu style, pressed", FALSE, TRUE, FALSE, FALSE, TRUE, FALSE, Highlight,
         g_globalData.m_clrTextHilite},
        {"palette icon on a menu panel, checked", FALSE, TRUE, TRUE, TRUE, FALSE, FALSE, Light, kDefault},
        {"palette icon on a menu panel, pressed", FALSE, TRUE, TRUE, FALSE, TRUE, FALSE, Nothing, kDefault},
        {"plain, checked", FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, Light, kDefault},
        {"plain, pressed", FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, Nothing, kDefault},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_element.bCheckable = TRUE;
        s_element.bMenuMode = c.bMenuMode;
        s_element.bInMenu = c.bInMenu;
        s_element.bPaletteIcon = c.bPaletteIcon;
        s_element.bChecked = c.bChecked;
        s_element.bPressed = c.bPressed;
        s_element.bDisabled = c.bDisabled;
        DibCanvas canvas(60, 30, kBack);
        EXPECT_EQ(c.clrText, m_vm.OnFillRibbonButton(&canvas.DC(), Element()));
        const COLORREF clrFace = c.fill == Nothing ? kBack : c.fill == Highlight ? clrHilite : clrLight;
        EXPECT_EQ(clrFace, canvas.Pixel(30, 15)) << "inside";
        EXPECT_EQ(c.fill == LightFramed ? clrShadow : clrFace, canvas.Pixel(0, 15)) << "left edge";
        EXPECT_EQ(c.fill == LightFramed ? g_globalData.m_clrBarHilite : clrFace, canvas.Pixel(59, 15))
            << "right edge";
    }
}

// A button's frame is sunken while it has the focus, is checked and pressed,
// or is dropped down, and raised otherwise, whether pressed or not.
TEST_F(LookRibbonDefault, AButtonsFrameIsSunkenByFocusCheckOrDropDown)
{
    const COLORREF clrShadow = g_globalData.m_clrBarShadow;
    const COLORREF clrLight = g_globalData.m_clrBarHilite;
    ASSERT_NE(clrShadow, clrLight);
    const struct {
        const char* name;
        BOOL bHighlighted, bPressed, bFocused, bChecked, bDroppedDown;
        bool bSunken;
    } cases[] = {
        {"hot", TRUE, FALSE, FALSE, FALSE, FALSE, false},
        {"hot and focused", TRUE, FALSE, TRUE, FALSE, FALSE, true},
        {"pressed without focus", FALSE, TRUE, FALSE, FALSE, FALSE, false},
        {"pressed and focused", TRUE, TRUE, TRUE, FALSE, FALSE, true},
        {"checked and pressed", FALSE, TRUE, FALSE, TRUE, FALSE, true},
        {"dropped down", FALSE, FALSE, FALSE, FALSE, TRUE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_element.bHighlighted = c.bHighlighted;
        s_element.bPressed = c.bPressed;
        s_element.bFocused = c.bFocused;
        s_element.bChecked = c.bChecked;
        s_element.bDroppedDown = c.bDroppedDown;
        DibCanvas canvas(60, 30, kBack);
        m_vm.OnDrawRibbonButtonBorder(&canvas.DC(), Element());
        EXPECT_EQ(c.bSunken ? clrShadow : clrLight, canvas.Pixel(0, 15)) << "left edge";
        EXPECT_EQ(c.bSunken ? clrShadow : clrLight, canvas.Pixel(30, 0)) << "top edge";
        EXPECT_EQ(c.bSunken ? clrLight : clrShadow, canvas.Pixel(59, 15)) << "right edge";
        EXPECT_EQ(c.bSunken ? clrLight : clrShadow, canvas.Pixel(30, 29)) << "bottom edge";
        EXPECT_EQ(kBack, canvas.Pixel(30, 15)) << "inside";
    }
}

// A pressed status bar pane is framed sunken while it has the focus and
// raised otherwise, checked or not; a pane that is not pressed gets nothing.
TEST_F(LookRibbonDefault, APressedStatusPaneIsSunkenOnlyWhileFocused)
{
    const COLORREF clrShadow = g_globalData.m_clrBarShadow;
    const COLORREF clrLight = g_globalData.m_clrBarHilite;
    ASSERT_NE(clrShadow, clrLight);
    const struct {
        const char* name;
        BOOL bPressed, bFocused, bChecked;
        int nFrame;  // 0 none, 1 raised, 2 sunken
    } cases[] = {
        {"pressed", TRUE, FALSE, FALSE, 1},
        {"pressed and focused", TRUE, TRUE, FALSE, 2},
        {"pressed and checked", TRUE, FALSE, TRUE, 1},
        {"focused and checked, not pressed", FALSE, TRUE, TRUE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_element.bPressed = c.bPressed;
        s_element.bFocused = c.bFocused;
        s_element.bChecked = c.bChecked;
        DibCanvas canvas(60, 30, kBack);
        EXPECT_EQ((COLORREF)-1, m_vm.OnDrawRibbonStatusBarPaneBorder(
                                    &canvas.DC(), nullptr, reinterpret_cast<CZaraRibbonStatusBarPane*>(&m_nDummy)));
        if (c.nFrame == 0) {
            EXPECT_EQ(CRect(), look_test::BoundsNot(canvas, kBack));
            continue;
        }
        const bool bSunken = c.nFrame == 2;
        EXPECT_EQ(kBack, canvas.Pixel(0, 15));
        EXPECT_TRUE(look_test::IsFrame(canvas, CRect(1, 1, 59, 29), bSunken ? clrShadow : clrLight,
                                       bSunken ? clrLight : clrShadow));
    }
}

namespace {

const HTHEME kToolTipTheme = reinterpret_cast<HTHEME>(static_cast<INT_PTR>(0x7A11));

struct KeyTipTheme {
    static HRESULT WINAPI DrawBackground(HTHEME, HDC, int, int, const RECT*, const RECT*) { return S_OK; }
    static HRESULT WINAPI GetColor(HTHEME hTheme, int nPart, int, int nProp, COLORREF* pColor)
    {
        if (hTheme != kToolTipTheme || nPart != 1)
            return E_FAIL;
        switch (nProp) {
        case TMT_BORDERCOLOR: *pColor = RGB(200, 0, 0); return S_OK;
        case TMT_TEXTCOLOR: *pColor = RGB(0, 0, 160); return S_OK;
        case TMT_EDGELIGHTCOLOR: *pColor = RGB(0, 150, 0); return S_OK;
        case TMT_TEXTSHADOWCOLOR: *pColor = RGB(150, 0, 150); return S_OK;
        default: return E_FAIL;
        }
    }
};

// Opens the stand-in tooltip theme on a look and closes it again, however
// the test ends.
class ScopedToolTipTheme {
public:
    explicit ScopedToolTipTheme(CZaraVisualManager& vm)
        : m_vm(vm), m_pfDraw(vm.m_pfDrawThemeBackground), m_pfColor(vm.m_pfGetThemeColor)
    {
        vm.m_hThemeToolTip = kToolTipTheme;
        vm.m_pfDrawThemeBackground = &KeyTipTheme::DrawBackground;
        vm.m_pfGetThemeColor = &KeyTipTheme::GetColor;
    }
    ~ScopedToolTipTheme()
    {
        m_vm.m_hThemeToolTip = nullptr;
        m_vm.m_pfDrawThemeBackground = m_pfDraw;
        m_vm.m_pfGetThemeColor = m_pfColor;
    }
    ScopedToolTipTheme(const ScopedToolTipTheme&) = delete;
    ScopedToolTipTheme& operator=(const ScopedToolTipTheme&) = delete;

private:
    CZaraVisualManager& m_vm;
    CZaraVisualManager::PFN_DrawThemeBackground m_pfDraw;
    CZaraVisualManager::PFN_GetThemeColor m_pfColor;
};

}  // namespace

// With the tooltip theme a key tip takes its text colour, its disabled text
// colour and its frame (the theme's edge-light colour) from the theme.
TEST_F(LookRibbonDefault, AKeyTipTakesItsColoursFromTheToolTipTheme)
{
    ScopedToolTipTheme theme(m_vm);
    const CRect rect(4, 4, 44, 26);
    const struct {
        const char* name;
        BOOL bDisabled;
        COLORREF clrText;
    } cases[] = {
        {"enabled", FALSE, RGB(0, 0, 160)},
        {"disabled", TRUE, RGB(150, 0, 150)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_element.bDisabled = c.bDisabled;
        DibCanvas canvas(48, 30, kBack);
        m_vm.OnDrawRibbonKeyTip(&canvas.DC(), Element(), rect, L"W");
        for (const CPoint& pt : {CPoint(rect.left, 15), CPoint(24, rect.top), CPoint(rect.right - 1, 15),
                                 CPoint(24, rect.bottom - 1)})
            EXPECT_EQ(RGB(0, 150, 0), canvas.Pixel(pt.x, pt.y)) << "frame at " << pt.x << "," << pt.y;
        const std::set<COLORREF> inside = look_test::ColorsIn(canvas, CRect(rect.left + 1, rect.top + 1,
                                                                            rect.right - 1, rect.bottom - 1));
        EXPECT_EQ(1u, inside.count(c.clrText)) << "the letter";
        EXPECT_EQ(1u, inside.count(kBack)) << "the theme part paints nothing here";
    }
}

namespace {

// Sets the library-wide glass flag for one test and puts it back.
class ScopedGlass {
public:
    explicit ScopedGlass(BOOL bOn) : m_bSaved(CZaraToolBarImages::s_bIsDrawOnGlass)
    {
        CZaraToolBarImages::s_bIsDrawOnGlass = bOn;
    }
    ~ScopedGlass() { CZaraToolBarImages::s_bIsDrawOnGlass = m_bSaved; }
    ScopedGlass(const ScopedGlass&) = delete;
    ScopedGlass& operator=(const ScopedGlass&) = delete;

private:
    BOOL m_bSaved;
};

}  // namespace

// A context tab is filled with its context colour, and a context with a
// separator gets a bar-face-to-shadow line down the upper two thirds of
// either edge, on glass as off it.
// The default look leaves the tab row's band to the bar and frames an
// accent band's top and left edges in the bar shadow colour.
TEST_F(LookRibbonDefault, TabsFrameAndAccentBand)
{
    CZaraVisualManager& look = m_vm;
    DibCanvas tabs(60, 30, kBack);
    look.OnDrawRibbonTabsFrame(&tabs.DC(), reinterpret_cast<CZaraRibbonBar*>(&m_nDummy), CRect(0, 0, 60, 30));
    EXPECT_EQ(0, tabs.CountNot(kBack, 0));

    DibCanvas band(100, 10, kBack);
    look.OnFillRibbonAccentBand(&band.DC(), CRect(0, 0, 100, 10));
    const COLORREF clrShadow = g_globalData.m_clrBarShadow;
    const struct {
        int x, y;
        COLORREF clr;
    } probes[] = {
        {0, 0, clrShadow}, {50, 0, clrShadow}, {98, 0, clrShadow}, {0, 5, clrShadow}, {0, 8, clrShadow},
        {50, 5, kBack},    {99, 5, kBack},     {50, 9, kBack},
    };
    for (const auto& p : probes)
        EXPECT_EQ(p.clr, band.Pixel(p.x, p.y)) << p.x << "," << p.y;
}

TEST_F(LookRibbonDefault, AContextTabsSeparatorLinesAreDrawnOnGlassToo)
{
    const COLORREF clrContext = m_vm.GetRibbonContextCategoryColor(2);
    const struct {
        const char* name;
        BOOL bGlass;
        int nSeparator;
        bool bLines;
    } cases[] = {
        {"plain, separator", FALSE, 40, true},
        {"glass, separator", TRUE, 40, true},
        {"plain, no separator", FALSE, 0, false},
        {"glass, no separator", TRUE, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedGlass glass(c.bGlass);
        s_caption.rect = CRect(0, 0, 40, 24);
        s_caption.nColor = 2;
        s_caption.nSeparator = c.nSeparator;
        DibCanvas canvas(40, 24, kBack);
        EXPECT_EQ(g_globalData.m_clrBarText,
                  m_vm.OnDrawRibbonContextCategoryTab(&canvas.DC(), reinterpret_cast<CZaraRibbonContextCaption*>(&m_nDummy)));
        EXPECT_EQ(clrContext, canvas.Pixel(20, 8)) << "the fill";
        for (const int x : {0, 39}) {
            const COLORREF clr = canvas.Pixel(x, 8);
            if (!c.bLines) {
                EXPECT_EQ(clrContext, clr) << "edge " << x;
                continue;
            }
            // Between the bar shadow and the bar face, channel by channel.
            const COLORREF lo = g_globalData.m_clrBarShadow, hi = g_globalData.m_clrBarFace;
            EXPECT_TRUE(GetRValue(clr) >= GetRValue(lo) && GetRValue(clr) <= GetRValue(hi) &&
                        GetGValue(clr) >= GetGValue(lo) && GetGValue(clr) <= GetGValue(hi) &&
                        GetBValue(clr) >= GetBValue(lo) && GetBValue(clr) <= GetBValue(hi))
                << "edge " << x << ": " << std::hex << clr;
            EXPECT_EQ(clrContext, canvas.Pixel(x, 20)) << "below two thirds, edge " << x;
        }
    }
}

namespace {

const COLORREF kBorderMark = RGB(7, 77, 177);

// A look whose ribbon button border is a mark in the element's top-left
// corner, so a caller that draws the border through the look shows it.
class MarkedBorderLook : public CZaraVisualManager {
public:
    MarkedBorderLook() : CZaraVisualManager(TRUE) { CloseThemeHandles(); }
    void OnDrawRibbonButtonBorder(CDC* pDC, CZaraBaseRibbonElement* /*pButton*/) override
    {
        pDC->FillSolidRect(0, 0, 3, 3, kBorderMark);
    }
};

}  // namespace

// A caption button, a launch button and a highlighted default pane button
// end with the look's own button border, which a derived look can change.
TEST_F(LookRibbonDefault, ButtonsDrawnWholeTakeTheLooksButtonBorder)
{
    MarkedBorderLook look;
    CZaraBaseRibbonElement* pElement = Element();
    const struct {
        const char* name;
        std::function<void(CDC*)> draw;
    } cases[] = {
        {"caption button",
         [&](CDC* pDC) { look.OnDrawRibbonCaptionButton(pDC, reinterpret_cast<CZaraRibbonCaptionButton*>(pElement)); }},
        {"launch button",
         [&](CDC* pDC) {
             look.OnDrawRibbonLaunchButton(pDC, reinterpret_cast<CZaraRibbonLaunchButton*>(pElement), nullptr);
         }},
        {"default pane button",
         [&](CDC* pDC) { look.OnDrawRibbonDefaultPaneButton(pDC, reinterpret_cast<CZaraRibbonButton*>(pElement)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_element.bHighlighted = TRUE;
        s_element.nSysCommand = SC_CLOSE;
        DibCanvas canvas(60, 30, kBack);
        c.draw(&canvas.DC());
        EXPECT_EQ(kBorderMark, canvas.Pixel(0, 0));
        EXPECT_EQ(kBorderMark, canvas.Pixel(2, 2));
    }
}

}  // namespace look_ribbon_default_test_unit

namespace look_ribbon_default_test_unit {

namespace {

// How much ink the top and the bottom row of a glyph drawn black on white
// hold: more at the top means it points down.
struct GlyphEnds {
    int nTop = 0, nBottom = 0;
};

GlyphEnds EndsOf(const DibCanvas& canvas)
{
    const COLORREF clrBack = RGB(255, 255, 255);
    const CRect rectGlyph = look_test::BoundsNot(canvas, clrBack);
    auto ink = [&](int y) {
        int nInk = 0;
        for (int x = rectGlyph.left; x < rectGlyph.right; ++x)
            nInk += 255 - std::min({GetRValue(canvas.Pixel(x, y)), GetGValue(canvas.Pixel(x, y)),
                                    GetBValue(canvas.Pixel(x, y))});
        return nInk;
    };
    GlyphEnds ends;
    if (rectGlyph.IsRectEmpty())
        return ends;
    ends.nTop = ink(rectGlyph.top);
    ends.nBottom = ink(rectGlyph.bottom - 1);
    return ends;
}

}  // namespace

// The ribbon's menu arrow points down when asked for a down arrow, else up.
TEST_F(LookRibbonDefault, AMenuArrowPointsTheWayItIsAskedFor)
{
    CZaraVisualManager look;
    for (BOOL bDown : {TRUE, FALSE}) {
        SCOPED_TRACE(bDown ? "down" : "up");
        DibCanvas canvas(30, 30, RGB(255, 255, 255));
        ASSERT_TRUE(look.OnDrawRibbonMenuArrow(&canvas.DC(), Element(), CRect(0, 0, 30, 30), bDown));
        const GlyphEnds ends = EndsOf(canvas);
        ASSERT_GT(std::max(ends.nTop, ends.nBottom), 0) << "nothing drawn";
        if (bDown)
            EXPECT_GT(ends.nTop, ends.nBottom);
        else
            EXPECT_LT(ends.nTop, ends.nBottom);
    }
}

}  // namespace look_ribbon_default_test_unit
