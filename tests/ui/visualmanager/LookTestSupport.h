#pragma once
// Shared pieces of the default look's pixel tests: distinct global colours,
// neighbour tables registered for one test, and pixel queries on the core
// tests' DIB canvas.

#include <gtest/gtest.h>

#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"

#include <functional>
#include <set>
#include <vector>

namespace look_test {

// Gives every global colour the looks read a value of its own (system
// colours share values: bar face = button face, highlight = window, ...),
// rebuilds the brushes and pens made from them, and puts the system's back
// at the end of the test. Themes stay closed: the classic drawing runs.
class DistinctColors {
public:
    DistinctColors()
    {
        // The current look exists first: creating it rebuilds the system
        // colours (the image strips ask it while they draw glyphs).
        CZaraVisualManager::GetInstance();
        CZaraGlobalData& g = g_globalData;
        g.m_clrBarFace = RGB(200, 190, 180);
        g.m_clrBtnFace = RGB(190, 200, 170);
        g.m_clrBarShadow = RGB(120, 110, 100);
        g.m_clrBtnShadow = RGB(110, 120, 90);
        g.m_clrBarHilite = RGB(250, 245, 235);
        g.m_clrBtnHilite = RGB(245, 250, 225);
        g.m_clrBarDkShadow = RGB(40, 30, 20);
        g.m_clrBtnDkShadow = RGB(30, 40, 10);
        g.m_clrBarLight = RGB(225, 215, 205);
        g.m_clrBtnLight = RGB(215, 225, 195);
        g.m_clrBarText = RGB(10, 20, 60);
        g.m_clrBtnText = RGB(20, 10, 70);
        g.m_clrWindow = RGB(255, 254, 240);
        g.m_clrWindowText = RGB(5, 5, 5);
        g.m_clrHilite = RGB(30, 90, 200);
        g.m_clrTextHilite = RGB(250, 250, 200);
        g.m_clrGrayedText = RGB(140, 140, 150);
        g.m_clrLinkText = RGB(0, 60, 220);
        g.m_clrLinkHotText = RGB(0, 0, 240);
        g.m_clrWindowFrame = RGB(15, 25, 35);
        g.m_clrActiveCaption = RGB(60, 120, 180);
        g.m_clrCaptionText = RGB(240, 240, 250);
        g.m_clrInactiveCaption = RGB(160, 170, 180);
        g.m_clrInactiveBorder = RGB(170, 160, 150);
        g.m_clrInactiveCaptionText = RGB(60, 50, 40);
        g.m_nBitsPerPixel = 32;
        g.m_bIsBlackHighContrast = g.m_bIsWhiteHighContrast = FALSE;
        Rebuild(g.m_brBarFace, g.m_clrBarFace);
        Rebuild(g.m_brBtnFace, g.m_clrBtnFace);
        Rebuild(g.m_brHilite, g.m_clrHilite);
        Rebuild(g.m_brWindow, g.m_clrWindow);
        Rebuild(g.m_brBtnDkShadow, g.m_clrBtnDkShadow);
        Rebuild(g.m_brActiveCaption, g.m_clrActiveCaption);
        Rebuild(g.m_penHilite, g.m_clrHilite);
        Rebuild(g.m_penBarFace, g.m_clrBarFace);
        Rebuild(g.m_penBarShadow, g.m_clrBarShadow);
        CZaraToolBarImages::s_bIsDrawOnGlass = FALSE;
    }
    ~DistinctColors()
    {
        CZaraToolBarImages::s_bIsDrawOnGlass = FALSE;
        g_globalData.m_bIsRTL = FALSE;
        g_globalData.UpdateSysColors();
    }
    DistinctColors(const DistinctColors&) = delete;
    DistinctColors& operator=(const DistinctColors&) = delete;

private:
    static void Rebuild(CBrush& br, COLORREF clr)
    {
        br.DeleteObject();
        br.CreateSolidBrush(clr);
    }
    static void Rebuild(CPen& pen, COLORREF clr)
    {
        pen.DeleteObject();
        pen.CreatePen(PS_SOLID, 1, clr);
    }
};

// A look of the test's own with its theme handles closed, so that the
// classic drawing runs; a themed test opens the class it compares.
class LookFixture : public ::testing::Test {
protected:
    LookFixture() { m_vm.CloseThemeHandles(); }

    DistinctColors m_colors;
    CZaraVisualManager m_vm{TRUE};
};

// Registers a neighbour table for the life of a test.
template <typename Table, void (*Set)(const Table*)>
class ScopedTable {
public:
    explicit ScopedTable(const Table& table) : m_table(table) { Set(&m_table); }
    ~ScopedTable() { Set(nullptr); }
    ScopedTable(const ScopedTable&) = delete;
    ScopedTable& operator=(const ScopedTable&) = delete;

private:
    Table m_table;
};

// Puts a copy of a neighbour table in place for the life of a test and
// gives back the one that was there before, however the test ends.
template <typename Table, void (*Set)(const Table*), const Table& (*Get)()>
class SwappedTable {
public:
    explicit SwappedTable(const Table& table) : m_table(table), m_pSaved(&Get()) { Set(&m_table); }
    ~SwappedTable() { Set(m_pSaved); }
    SwappedTable(const SwappedTable&) = delete;
    SwappedTable& operator=(const SwappedTable&) = delete;

private:
    Table m_table;
    const Table* m_pSaved;
};

// The colour of a solid brush and of a pen.
inline COLORREF BrushColor(CBrush& br)
{
    LOGBRUSH lb = {};
    br.GetLogBrush(&lb);
    return lb.lbColor;
}

inline COLORREF PenColor(CPen& pen)
{
    LOGPEN lp = {};
    pen.GetLogPen(&lp);
    return lp.lopnColor;
}

// The colour the canvas starts with: no look draws in it.
const COLORREF kSentinel = RGB(1, 254, 3);

inline CRect BoundsNot(const DibCanvas& canvas, COLORREF clr)
{
    CRect rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) != clr) {
                rect.left = std::min(rect.left, (LONG)x);
                rect.top = std::min(rect.top, (LONG)y);
                rect.right = std::max(rect.right, (LONG)x + 1);
                rect.bottom = std::max(rect.bottom, (LONG)y + 1);
            }
    return rect.left == INT_MAX ? CRect() : rect;
}

inline int CountColor(const DibCanvas& canvas, const CRect& rect, COLORREF clr)
{
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (canvas.Pixel(x, y) == clr)
                ++n;
    return n;
}

inline bool AllColor(const DibCanvas& canvas, const CRect& rect, COLORREF clr)
{
    return CountColor(canvas, rect, clr) == rect.Width() * rect.Height();
}

inline std::set<COLORREF> ColorsIn(const DibCanvas& canvas, const CRect& rect)
{
    std::set<COLORREF> colors;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            colors.insert(canvas.Pixel(x, y));
    return colors;
}

// Pixels that differ between two canvases of one size.
inline int CountDifferent(const DibCanvas& a, const DibCanvas& b)
{
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                ++n;
    return n;
}

// The colours of a one-pixel frame: top-left and bottom-right.
inline bool IsFrame(const DibCanvas& c, const CRect& r, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    return c.Pixel(r.left, r.top + r.Height() / 2) == clrTopLeft &&
           c.Pixel(r.left + r.Width() / 2, r.top) == clrTopLeft &&
           c.Pixel(r.right - 1, r.top + r.Height() / 2) == clrBottomRight &&
           c.Pixel(r.left + r.Width() / 2, r.bottom - 1) == clrBottomRight;
}

// A table-driven pixel check: each case draws once into a fresh canvas of
// the background colour, and its probes name the colours that must show.
struct PixelProbe {
    CPoint pt;
    COLORREF clr;
};
struct PixelCase {
    const char* name;
    std::function<void(CDC*)> draw;
    std::vector<PixelProbe> probes;
};

inline void CheckPixelCases(const std::vector<PixelCase>& cases, CSize sizeCanvas, COLORREF clrBackground,
                            int nTolerance, const std::function<void()>& reset = nullptr)
{
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (reset)
            reset();
        DibCanvas canvas(sizeCanvas.cx, sizeCanvas.cy, clrBackground);
        c.draw(&canvas.DC());
        for (const PixelProbe& p : c.probes)
            EXPECT_TRUE(DibCanvas::Near(p.clr, canvas.Pixel(p.pt.x, p.pt.y), nTolerance))
                << "at " << p.pt.x << "," << p.pt.y << ": " << std::hex << canvas.Pixel(p.pt.x, p.pt.y) << " not "
                << p.clr;
    }
}

// A theme class for a test of a themed path; null (and the test skipped)
// where the running system has no such theme part.
class ScopedTheme {
public:
    explicit ScopedTheme(LPCWSTR lpszClass) : m_hTheme(::OpenThemeData(nullptr, lpszClass)) {}
    ~ScopedTheme()
    {
        if (m_hTheme != nullptr)
            ::CloseThemeData(m_hTheme);
    }
    ScopedTheme(const ScopedTheme&) = delete;
    ScopedTheme& operator=(const ScopedTheme&) = delete;
    HTHEME Get() const { return m_hTheme; }

private:
    HTHEME m_hTheme;
};

// Binds the theme drawing entry points of a look to UxTheme's.
inline void BindThemeFunctions(CZaraVisualManager& vm)
{
    vm.m_pfDrawThemeBackground = &::DrawThemeBackground;
    vm.m_pfGetThemeColor = &::GetThemeColor;
    vm.m_pfGetThemePartSize = reinterpret_cast<CZaraVisualManager::PFN_GetThemePartSize>(&::GetThemePartSize);
    vm.m_pfGetWindowTheme = &::GetWindowTheme;
}

}  // namespace look_test
