#pragma once
// The 2007 look's drawing tests: a fixture with the blue style loaded and
// the neighbour tables of the look tests registered, and canvas helpers.

#include "BarsToolbarsTestSupport.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager2007.h"
#include "DibCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace look2007_test {

inline const COLORREF kBack = RGB(1, 2, 3);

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

    static bool SameContent(const DibCanvas& a, const DibCanvas& b)
    {
        for (int y = 0; y < a.Height(); y++)
            for (int x = 0; x < a.Width(); x++)
                if (a.Pixel(x, y) != b.Pixel(x, y))
                    return false;
        return true;
    }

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
