// The grid library reads the grid colour set of the 2007 look's style
// documents for the look.

#include <gtest/gtest.h>

#include "CZaraGlobalData.h"
#include "CZaraTagManager.h"
#include "CZaraVisualManager2007.h"

namespace {

class CStyleTextLook : public CZaraVisualManager2007 {
public:
    CStyleTextLook() : CZaraVisualManager2007(TRUE) {}
    BOOL Parse(LPCWSTR lpszStyle)
    {
        CleanStyle();
        CZaraVisualManager2003::OnUpdateSystemColors();
        CZaraTagManager tm(lpszStyle);
        return ParseStyleXml(tm);
    }
};

}  // namespace

TEST(GridLookColors, TheStylesGridColourSetIsReadWhole)
{
    CStyleTextLook look;
    ASSERT_TRUE(look.Parse(L"<BARS><TOOLBAR><GradientDark>9, 9, 9</GradientDark></TOOLBAR></BARS>"
                           L"<GRID><COLORS><EVEN_COLORS><COLOR_FILL>1, 2, 3</COLOR_FILL>"
                           L"<GRADIENT_ANGLE>45</GRADIENT_ANGLE></EVEN_COLORS>"
                           L"<COLOR_V_LINE>4, 5, 6</COLOR_V_LINE></COLORS></GRID>"));
    EXPECT_EQ(RGB(1, 2, 3), look.m_GridColors.m_EvenColors.m_clrBackground);
    EXPECT_EQ(45, look.m_GridColors.m_EvenColors.m_nGradientAngle);
    EXPECT_EQ(RGB(4, 5, 6), look.m_GridColors.m_clrVertLine);
    // Nothing derived: what the set leaves out stays unset.
    EXPECT_EQ((COLORREF)-1, look.m_GridColors.m_OddColors.m_clrBackground);
    EXPECT_EQ((COLORREF)-1, look.m_GridColors.m_clrHorzLine);
    g_globalData.UpdateSysColors();
}
