#pragma once
// What the 2007 look's drawing tests share: fixtures that load the blue
// style (and put everything back after), one of them with the neighbour
// tables of the look tests registered; pixel comparisons; the run of the
// guard checks over a look without a style against the 2003 look.

#include <gtest/gtest.h>

#include "BarsToolbarsTestSupport.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager2007.h"
#include "DibCanvas.h"

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace look2007_test {

const COLORREF kBack = RGB(1, 254, 3);  // no look draws in it

inline bool SameContent(const DibCanvas& a, const DibCanvas& b)
{
    for (int y = 0; y < a.Height(); y++)
        for (int x = 0; x < a.Width(); x++)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

// A gradient's end rows are within a few steps of their colour.
inline bool Near(COLORREF a, COLORREF b, int nTolerance = 3)
{
    return abs(GetRValue(a) - GetRValue(b)) <= nTolerance && abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// No current look, no style module, the system's colours.
inline void RestoreLooks()
{
    CZaraVisualManager::SetDefaultManager(nullptr);
    CZaraVisualManager2007::CleanStyleResources();
    g_globalData.UpdateSysColors();
    g_globalData.m_nBitsPerPixel = 32;
    g_globalData.m_bIsBlackHighContrast = g_globalData.m_bIsWhiteHighContrast = FALSE;
}

// One guard call: what it returns (0 for drawing only) on a fresh canvas.
struct GuardCall {
    const char* name;
    std::function<COLORREF(CZaraVisualManager2003&, CDC*)> call;
};

// A drawing-only call as a guard call.
template <typename F>
std::function<COLORREF(CZaraVisualManager2003&, CDC*)> DrawOnly(F f)
{
    return [f](CZaraVisualManager2003& look, CDC* pDC) {
        f(look, pDC);
        return (COLORREF)0;
    };
}

// The 2007 look without a style (the resource module holds none), then at
// 256 colours, against the 2003 look: every call answers and draws alike.
// prepare runs before each call on both looks.
inline void ExpectSameAs2003(const std::vector<GuardCall>& calls, CSize size,
                             const std::function<void(CZaraVisualManager2003&)>& prepare)
{
    for (int nCase = 0; nCase < 2; nCase++) {
        SCOPED_TRACE(nCase == 0 ? "no style in the module" : "256 colours");
        RestoreLooks();
        if (nCase == 0)
            CZaraVisualManager2007::SetResourceHandle(::GetModuleHandleW(L"kernel32.dll"));
        else
            g_globalData.m_nBitsPerPixel = 8;
        CZaraVisualManager2007 look(TRUE);
        look.OnUpdateSystemColors();
        ASSERT_FALSE(look.IsStyleActive());
        CZaraVisualManager2003 base(TRUE);
        base.OnUpdateSystemColors();
        for (const GuardCall& c : calls) {
            SCOPED_TRACE(c.name);
            DibCanvas a(size.cx, size.cy, kBack), b(size.cx, size.cy, kBack);
            prepare(look);
            const COLORREF clrLook = c.call(look, &a.DC());
            prepare(base);
            const COLORREF clrBase = c.call(base, &b.DC());
            EXPECT_EQ(clrBase, clrLook);
            EXPECT_TRUE(SameContent(a, b));
        }
    }
}

// The blue style loaded into a look of the test's own.
class StyledTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RestoreLooks();
        ASSERT_TRUE(CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlue));
        m_look.OnUpdateSystemColors();
        ASSERT_TRUE(m_look.IsStyleLoaded());
    }
    void TearDown() override
    {
        g_globalData.m_dblScale = m_dblScale;
        g_globalData.m_bIsRTL = FALSE;
        RestoreLooks();
    }

    // The look's drawing and the expected drawing, each on a fresh canvas:
    // they must match, and the expected one show something unless it is a
    // transparent image (bMayBeEmpty).
    using Draw = std::function<void(CDC*)>;
    void ExpectSame(const Draw& drawn, const Draw& expected, CSize size = CSize(60, 40), bool bMayBeEmpty = false)
    {
        DibCanvas a(size.cx, size.cy, kBack), b(size.cx, size.cy, kBack);
        drawn(&a.DC());
        expected(&b.DC());
        if (!bMayBeEmpty) {
            EXPECT_NE(0, b.CountNot(kBack, 0)) << "the expected drawing shows nothing";
        }
        EXPECT_TRUE(SameContent(a, b));
    }

    // The object every pointer handed to the look stands for.
    template <typename T>
    T* Object() { return reinterpret_cast<T*>(&m_nDummy); }

    CZaraVisualManager2007 m_look{TRUE};
    int m_nDummy = 0;

private:
    double m_dblScale = g_globalData.m_dblScale;
};

// The blue style loaded into the fixture's look, with the look tests'
// neighbour tables registered.
class Look2007Fixture : public looks_test::LookTest {
protected:
    void SetUp() override
    {
        looks_test::LookTest::SetUp();
        CZaraVisualManager::SetDefaultManager(nullptr);
        CZaraVisualManager2007::CleanStyleResources();
        ASSERT_TRUE(CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlue));
        m_look7.OnUpdateSystemColors();
        ASSERT_TRUE(m_look7.IsStyleLoaded());
        g_globalData.m_nBitsPerPixel = 32;
    }
    void TearDown() override
    {
        CZaraVisualManager2007::SetResourceHandle(nullptr);
        CZaraVisualManager2007::CleanStyleResources();
        g_globalData.UpdateSysColors();
        looks_test::LookTest::TearDown();
    }

    static bool SameContent(const DibCanvas& a, const DibCanvas& b) { return look2007_test::SameContent(a, b); }

    // What a renderer draws alone on a fresh canvas.
    static bool DrawnAs(const DibCanvas& drawn, CZaraControlRenderer& renderer, const CRect& rect, UINT nImage)
    {
        DibCanvas expected(drawn.Width(), drawn.Height(), kBack);
        renderer.Draw(&expected.DC(), rect, nImage);
        return expected.CountNot(kBack, 0) > 0 && SameContent(drawn, expected);
    }

    // Reloads the look from a module without its style: it then has the
    // 2003 look's colours, as base has them after its own reload.
    void UnloadStyle(CZaraVisualManager2003& base)
    {
        g_globalData.UpdateSysColors();
        g_globalData.m_nBitsPerPixel = 32;
        CZaraVisualManager2007::SetResourceHandle(::GetModuleHandle(L"kernel32.dll"));
        m_look7.OnUpdateSystemColors();
        base.OnUpdateSystemColors();
        ASSERT_FALSE(m_look7.IsStyleLoaded());
    }

    using DrawPart = std::function<void(CZaraVisualManager2003&, CDC*)>;
    using Parts = std::vector<std::pair<const char*, DrawPart>>;

    // Every part draws the same pixels through this look as through base.
    void ExpectSamePixels(const Parts& parts, CZaraVisualManager2003& base)
    {
        for (const auto& part : parts) {
            SCOPED_TRACE(part.first);
            DibCanvas drawn(60, 30, kBack), expected(60, 30, kBack);
            part.second(m_look7, &drawn.DC());
            part.second(base, &expected.DC());
            EXPECT_TRUE(SameContent(drawn, expected));
        }
    }

    CZaraVisualManager2007 m_look7{TRUE};
};

}  // namespace look2007_test
