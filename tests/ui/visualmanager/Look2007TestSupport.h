#pragma once
// The 2007 look's drawing tests: a fixture with the blue style loaded and
// the neighbour tables of the look tests registered, and canvas helpers.

#include "BarsToolbarsTestSupport.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager2007.h"
#include "DibCanvas.h"

#include <gtest/gtest.h>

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

    CZaraVisualManager2007 m_look7{TRUE};
};

}  // namespace look2007_test
