// The window-less scroll bar: layout, clamped positions, paging, button
// steps with click-and-hold, thumb drags, hot tracking and flat drawing.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CZaraBaseVisualObject.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGraphicsManager.h"
#include "CZaraVisualScrollBar.h"
#include "VisualTestCanvas.h"

namespace {

class CScrollOwner : public CZaraBaseVisualObject {
public:
    void OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD) override {}
    // Keeps the distance of each scroll in order, so tests can check both how often the bar
    // reports and how far it says it moved.
    void OnScroll(CZaraVisualScrollBar*, double dblDelta) override { m_deltas.push_back(dblDelta); }
    std::vector<double> m_deltas;
};

// A horizontal bar 200 x 20: buttons 19 wide, a track of 161 from 19.5.
class VisualScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bar.SetOwner(&m_owner);
        m_bar.SetRect(CZaraRect(0, 0, 200, 20));
        // The total is twice the track of 161, which makes one pixel of the track worth two units
        // of content in the tests below.
        m_bar.SetTotal(322.0);  // two pages
        m_bar.RecalcThumb();
    }
    // Declared before the bar, so it is destroyed after it and the bar's owner pointer stays valid
    // for the bar's whole life.
    CScrollOwner m_owner;
    CZaraVisualScrollBar m_bar;
};

TEST_F(VisualScrollBarTest, LaysOutButtonsTrackAndThumb)
{
    // The bar pulls the rectangle it is given in by half a unit on each side, which is where the
    // fractions in the other rectangles come from.
    EXPECT_TRUE(m_bar.GetRect() == CZaraRect(0.5, 0.5, 199.5, 19.5));
    EXPECT_TRUE(m_bar.GetFirstButtonRect() == CZaraRect(0.5, 0.5, 19.5, 19.5));
    EXPECT_TRUE(m_bar.GetSecondButtonRect() == CZaraRect(180.5, 0.5, 199.5, 19.5));
    EXPECT_TRUE(m_bar.GetTrackRect() == CZaraRect(19.5, 0.5, 180.5, 19.5));
    // The thumb takes the same share of the track as the track takes of the content: 161 x 161 /
    // 322 = 80.5, and 19.5 + 80.5 = 100.
    EXPECT_TRUE(m_bar.GetThumbRect() == CZaraRect(19.5, 0.5, 100.0, 19.5)) << "half the track";

    m_bar.SetPos(161.0);
    m_bar.RecalcThumb();
    EXPECT_DOUBLE_EQ(180.5, m_bar.GetThumbRect().right);

    // A long content keeps a thumb of the minimum length, held inside the track.
    m_bar.SetTotal(1e6);
    m_bar.SetPos(1e6);
    m_bar.RecalcThumb();
    // The share would be 161 x 161 / 1000000, about 0.03 units, too thin to grab, so the minimum
    // applies.
    EXPECT_DOUBLE_EQ(DpiScaleDouble(7.0), m_bar.GetThumbRect().Width());
    EXPECT_DOUBLE_EQ(180.5, m_bar.GetThumbRect().right);

    // No content: the thumb fills the track instead of dividing by zero.
    m_bar.SetTotal(0.0);
    m_bar.SetPos(0.0);
    m_bar.RecalcThumb();
    EXPECT_TRUE(m_bar.GetThumbRect() == m_bar.GetTrackRect());

    CZaraVisualScrollBar vert;
    vert.SetHorizontal(FALSE);
    // In a vertical bar the buttons take their length from the width, 19 here, which leaves 19.5
    // to 80.5 for the track.
    vert.SetRect(CZaraRect(0, 0, 20, 100));
    EXPECT_TRUE(vert.GetFirstButtonRect() == CZaraRect(0.5, 0.5, 19.5, 19.5));
    EXPECT_TRUE(vert.GetTrackRect() == CZaraRect(0.5, 19.5, 19.5, 80.5));

    vert.SetRect(CZaraRect(0, 0, 0, 100));
    EXPECT_TRUE(vert.GetRect().IsRectEmpty()) << "an empty rectangle resets";
    EXPECT_FALSE(vert.OnMouseDown(CZaraPoint(0, 50)));
}

TEST_F(VisualScrollBarTest, PageClicksMoveByOneTrackAndStopAtTheEnds)
{
    EXPECT_TRUE(m_bar.OnMouseDown(CZaraPoint(150, 10)));  // after the thumb
    // The thumb covers 19.5 to 100, so 150 lies behind it. One page is the length of the track,
    // and 322 - 161 = 161 is also the last position possible.
    EXPECT_DOUBLE_EQ(161.0, m_bar.GetPos());
    m_bar.ScrollStep(TRUE);
    EXPECT_DOUBLE_EQ(161.0, m_bar.GetPos()) << "stops at total - track";
    EXPECT_TRUE(m_bar.OnMouseDown(CZaraPoint(30, 10)));  // before the thumb
    EXPECT_DOUBLE_EQ(0.0, m_bar.GetPos());
    // The owner is told about a step even when the position could not move.
    const std::vector<double> expected = {161.0, 0.0, -161.0};  // the step at the end moves 0
    EXPECT_EQ(expected, m_owner.m_deltas);

    // Content shorter than the track cannot scroll: the position stays 0.
    m_bar.SetTotal(100.0);
    m_bar.RecalcThumb();
    m_bar.ScrollStep(TRUE);
    EXPECT_DOUBLE_EQ(0.0, m_bar.GetPos());

    m_bar.SetTotal(0.0);
    EXPECT_FALSE(m_bar.OnMouseDown(CZaraPoint(150, 10))) << "inactive without content";
}

TEST_F(VisualScrollBarTest, ButtonsStepAndStartClickAndHold)
{
    EXPECT_TRUE(m_bar.OnMouseDown(CZaraPoint(190, 10)));
    // Automatic step: button width 19 x track 161 / total 322.
    EXPECT_DOUBLE_EQ(9.5, m_bar.GetPos());
    EXPECT_TRUE(m_bar.IsSecondButtonPressed());
    // The bar has no window of its own, so the repeat while the button is held is registered with
    // the owner, under the button's id and rectangle.
    EXPECT_EQ(UINT(CZaraVisualScrollBar::ID_SECOND_BUTTON), m_owner.GetClickAndHoldEvent());
    EXPECT_TRUE(m_owner.GetClickAndHoldRect() == m_bar.GetSecondButtonRect());

    m_bar.SetStep(5.0);
    EXPECT_TRUE(m_bar.OnMouseDown(CZaraPoint(5, 10)));
    // A fixed step replaces the automatic one: 9.5 - 5 = 4.5. The next step back would reach -0.5
    // and is held at 0.
    EXPECT_DOUBLE_EQ(4.5, m_bar.GetPos());
    EXPECT_EQ(UINT(CZaraVisualScrollBar::ID_FIRST_BUTTON), m_owner.GetClickAndHoldEvent());
    m_bar.ScrollStep(FALSE);
    EXPECT_DOUBLE_EQ(0.0, m_bar.GetPos());

    m_bar.OnCancelMode();
    EXPECT_FALSE(m_bar.IsFirstButtonPressed());
    EXPECT_FALSE(m_bar.IsSecondButtonPressed());
}

TEST_F(VisualScrollBarTest, ThumbDragsInContentUnits)
{
    EXPECT_FALSE(m_bar.OnDragThumb(CZaraPoint(60, 10))) << "not dragging";
    ASSERT_TRUE(m_bar.OnMouseDown(CZaraPoint(50, 10)));
    EXPECT_TRUE(m_bar.IsDragging());
    EXPECT_TRUE(m_bar.OnDragThumb(CZaraPoint(60, 10)));
    EXPECT_DOUBLE_EQ(20.0, m_bar.GetPos()) << "10 pixels at 2 units a pixel";
    EXPECT_TRUE(m_bar.OnDragThumb(CZaraPoint(0, 10)));
    // The pointer is now 50 pixels left of where the drag began, which would be position -100, so
    // it stops at 0.
    EXPECT_DOUBLE_EQ(0.0, m_bar.GetPos());
    // Ends the drag so that the gestures below start without one.
    m_bar.OnCancelMode();

    // Pan gestures: outside the bar refused, off the thumb taken without effect.
    EXPECT_FALSE(m_bar.DragThumb(CZaraPoint(50, 40), CZaraPoint(60, 40)));
    EXPECT_TRUE(m_bar.DragThumb(CZaraPoint(150, 10), CZaraPoint(160, 10)));
    EXPECT_DOUBLE_EQ(0.0, m_bar.GetPos());
    EXPECT_TRUE(m_bar.DragThumb(CZaraPoint(50, 10), CZaraPoint(55, 10)));
    EXPECT_DOUBLE_EQ(10.0, m_bar.GetPos());
    // A pan gesture brings its start and end point in one call, so it leaves no drag open.
    EXPECT_FALSE(m_bar.IsDragging());
}

TEST_F(VisualScrollBarTest, HotTrackingChangesOnePartAMove)
{
    EXPECT_TRUE(m_bar.OnMouseMove(CZaraPoint(50, 10)));
    EXPECT_TRUE(m_bar.IsThumbHighlighted());
    // The answer tells whether a highlight changed, so moving within the same part returns FALSE.
    EXPECT_FALSE(m_bar.OnMouseMove(CZaraPoint(51, 10)));
    // From the thumb onto a button: first the thumb cools, then the button warms.
    EXPECT_TRUE(m_bar.OnMouseMove(CZaraPoint(5, 10)));
    EXPECT_FALSE(m_bar.IsThumbHighlighted());
    EXPECT_FALSE(m_bar.IsFirstButtonHighlighted());
    // The same point is sent again on purpose, because one call changes one part only.
    EXPECT_TRUE(m_bar.OnMouseMove(CZaraPoint(5, 10)));
    EXPECT_TRUE(m_bar.IsFirstButtonHighlighted());
    m_bar.OnMouseLeave();
    EXPECT_FALSE(m_bar.IsFirstButtonHighlighted());
}

TEST_F(VisualScrollBarTest, FlatStyleDrawsTheThemeColours)
{
    CCanvas canvas(200, 20);
    // Repaints before each reading, so a pixel shows the state of the bar at that moment and not
    // that of an earlier call.
    auto render = [&](int x, int y) {
        canvas.Paint([&](CZaraGraphicsManager* pGM) { m_bar.OnDraw(pGM); });
        return canvas.At(x, y);
    };
    // The thumb ends at 100, so 150 shows bare track and 80 lies on the thumb.
    EXPECT_EQ(0xF5F5F5u, render(150, 10)) << "the track shows the face";
    EXPECT_EQ(0xDCDCDCu, render(80, 10)) << "the thumb at rest";
    EXPECT_EQ(0xDCDCDCu, render(10, 3)) << "a button at rest, off its arrow";

    ASSERT_TRUE(m_bar.OnMouseDown(CZaraPoint(50, 10)));
    EXPECT_EQ(0xA9A9A9u, render(80, 10)) << "the dragged thumb";
}

}  // namespace
