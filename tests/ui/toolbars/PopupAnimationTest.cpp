#include <gtest/gtest.h>

#include "ZaraPopupAnimation.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace popup_animation_test_unit {

using namespace zara;

namespace {

PopupAnimation Animation(int nType)
{
    PopupAnimation anim;
    anim.nType = nType;
    anim.sizeFinal = CSize(120, 200);
    anim.nShadow = 4;
    anim.nRowHeight = 20;
    anim.nColumnWidth = 30;
    anim.sizeAnim = CSize(124, 20);  // a slide starts with one row shown
    return anim;
}

TEST(PopupAnimationTest, StepsComeFromTheElapsedTimeRounded)
{
    EXPECT_EQ(3, AnimationSteps(40, 15));
    EXPECT_EQ(1, AnimationSteps(15, 15));
    EXPECT_EQ(0, AnimationSteps(7, 15));
    EXPECT_EQ(1, AnimationSteps(8, 15));
}

TEST(PopupAnimationTest, SlideGrowsByRowsUntilTheMenuIsShown)
{
    PopupAnimation anim = Animation(AnimSlide);
    ASSERT_TRUE(StepAnimation(anim, AnimationSteps(40, 15)));
    EXPECT_EQ(20 + 3 * 20, anim.sizeAnim.cy);
    EXPECT_EQ(124, anim.sizeAnim.cx);
    // At 200 the part shown still lacks the shadow's 4 rows of pixels.
    EXPECT_TRUE(StepAnimation(anim, 6));
    EXPECT_EQ(200, anim.sizeAnim.cy);
    EXPECT_FALSE(StepAnimation(anim, 1));
    EXPECT_EQ(CSize(124, 204), anim.sizeAnim);
}

TEST(PopupAnimationTest, UnfoldEndsWhenEitherSideIsComplete)
{
    PopupAnimation anim = Animation(AnimUnfold);
    anim.sizeAnim = CSize(30, 20);
    EXPECT_TRUE(StepAnimation(anim, 1));
    EXPECT_EQ(CSize(60, 40), anim.sizeAnim);
    EXPECT_TRUE(StepAnimation(anim, 2));  // 120 wide less the shadow is still short of 120
    EXPECT_FALSE(StepAnimation(anim, 1)); // the width is complete long before the height
    EXPECT_EQ(CSize(124, 204), anim.sizeAnim);
}

TEST(PopupAnimationTest, FadeEndsOnTheEleventhTick)
{
    PopupAnimation anim = Animation(AnimFade);
    int nTicks = 0;
    while (StepAnimation(anim, 1))
        ASSERT_LT(++nTicks, 20);
    EXPECT_EQ(10, nTicks);  // ten ticks continue, the eleventh ends it
    EXPECT_EQ(110, anim.nFadePercent);
    // Late ticks that skip steps do not push it past its last value.
    PopupAnimation late = Animation(AnimFade);
    late.nFadePercent = 100;
    EXPECT_FALSE(StepAnimation(late, 0));
    EXPECT_EQ(101, late.nFadePercent);
}

TEST(PopupAnimationTest, SystemDefaultFollowsTheSystemsMenuSettings)
{
    EXPECT_EQ(AnimNone, EffectiveAnimationType(AnimSystem, FALSE, TRUE));
    EXPECT_EQ(AnimFade, EffectiveAnimationType(AnimSystem, TRUE, TRUE));
    EXPECT_EQ(AnimSlide, EffectiveAnimationType(AnimSystem, TRUE, FALSE));
    EXPECT_EQ(AnimUnfold, EffectiveAnimationType(AnimUnfold, FALSE, FALSE));
}

TEST(PopupAnimationTest, HitTestAreas)
{
    const CRect rectClient(0, 0, 104, 204);  // 100 x 200 with a shadow of 4
    const CRect rectTearOff(2, 2, 98, 12);
    struct Case {
        CPoint pt;
        int nSide;
        PopupArea area;
    } cases[] = {
        {CPoint(50, 100), 0, AreaMenu},       {CPoint(102, 100), 0, AreaShadowRight},
        {CPoint(50, 202), 0, AreaShadowBottom}, {CPoint(150, 100), 0, AreaOutside},
        {CPoint(-1, 100), 0, AreaOutside},    {CPoint(50, 5), 0, AreaTearOffCaption},
        {CPoint(10, 100), 20, AreaSideStrip}, {CPoint(30, 100), 20, AreaMenu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.area, PopupHitTest(c.pt, rectClient, 4, c.nSide, 0, rectTearOff))
            << c.pt.x << "," << c.pt.y;
}

TEST(PopupAnimationTest, WheelScrollsWholeNotches)
{
    EXPECT_EQ(3, WheelRows(-360));
    EXPECT_EQ(-3, WheelRows(360));
    EXPECT_EQ(0, WheelRows(100));
    EXPECT_EQ(-1, WheelRows(239));
}

}  // namespace

}  // namespace popup_animation_test_unit
