// The circular gauge: its defaults, the dial square, points and angles to
// values, values through the start of a closed scale, pointers, colour
// themes and sub-gauges placed inside the dial.

#include <gtest/gtest.h>

#include "CZaraCircularGaugeImpl.h"
#include "GaugeTestSupport.h"

namespace {

// Counts its destructions, for the ownership of sub-gauges.
class CCountedGauge : public CZaraCircularGaugeImpl {
public:
    // The counter is written from the destructor, so it must outlive the gauge. The tests declare
    // it outside the block that holds the gauges and read it after that block ends.
    explicit CCountedGauge(int* pCount) : m_pCount(pCount) {}
    ~CCountedGauge() override { ++*m_pCount; }
    int* m_pCount;
};

// Passes the calls that walk the sub-gauges on, but stops a walk that goes
// deeper than any tree of these tests and notes it, so that a loop of
// gauges fails the test instead of overflowing the stack.
class CDepthGauge : public CZaraCircularGaugeImpl {
public:
    // The depth is static because one walk passes through several gauge objects. A count in each
    // object would miss a loop such as 0, 1, 2, 0.
    static int s_nDepth;
    // Once set, this stays set until a test clears it, so one check after several walks is enough.
    static BOOL s_bTooDeep;
    // Counts one level on construction and gives it back on destruction, so an early return also
    // restores the depth. It has to be a named local that lives through the base call, or nested
    // calls would not add up.
    struct Depth {
        Depth() { ++s_nDepth; }
        ~Depth() { --s_nDepth; }
        BOOL TooDeep() const
        {
            // The tests here use four gauges, so the longest honest chain is four levels. Levels 1
            // to 16 pass, and the 17th sets the flag and is not passed on.
            if (s_nDepth > 16)
                s_bTooDeep = TRUE;
            return s_nDepth > 16;
        }
    };
    // The base class hands the call to its sub-gauges. When those are of this class too, the call
    // comes back here one level deeper, which is how the guard sees the walk.
    void SetRect(const CZaraRect& rect, BOOL bRedraw = FALSE) override
    {
        Depth depth;
        if (!depth.TooDeep())
            CZaraCircularGaugeImpl::SetRect(rect, bRedraw);
    }
    void SetDirty(BOOL bDirty = TRUE, BOOL bRedraw = FALSE) override
    {
        Depth depth;
        if (!depth.TooDeep())
            CZaraCircularGaugeImpl::SetDirty(bDirty, bRedraw);
    }
    CWnd* SetOwner(CWnd* pWndOwner, BOOL bRedraw = FALSE) override
    {
        Depth depth;
        // NULL ends a walk that is too deep. The result is then no previous owner, so a test has
        // to look at the flag rather than at this value.
        return depth.TooDeep() ? NULL : CZaraCircularGaugeImpl::SetOwner(pWndOwner, bRedraw);
    }
    void SetScrollOffset(const CZaraPoint& ptOffset) override
    {
        Depth depth;
        if (!depth.TooDeep())
            CZaraCircularGaugeImpl::SetScrollOffset(ptOffset);
    }
};
int CDepthGauge::s_nDepth = 0;
BOOL CDepthGauge::s_bTooDeep = FALSE;

TEST(CircularGaugeTest, NewGaugeHasOneScaleAndOneNeedleAndIsADial)
{
    CZaraCircularGaugeImpl gauge;
    CZaraSize size;
    gauge.GetDefaultSize(size);
    EXPECT_EQ(150.0, size.cx);
    EXPECT_EQ(150.0, size.cy);
    ASSERT_EQ(1, gauge.GetScalesCount());
    ASSERT_EQ(1, gauge.GetDataCount());
    EXPECT_EQ(0, gauge.GetCircularPointer(0)->m_nScale);
    EXPECT_EQ(CZaraCircularGaugePointer::NeedleTriangle, gauge.GetCircularPointer(0)->m_nStyle);
    // The angles fall as the values rise: the scale runs clockwise from 225 down to -45 degrees, a
    // span of 270 that leaves a gap of 90 at the bottom.
    EXPECT_EQ(225.0, gauge.GetScaleStartAngle());
    EXPECT_EQ(-45.0, gauge.GetScaleFinishAngle());
    EXPECT_EQ(5, gauge.GetFrameSize());
    EXPECT_EQ(4u, gauge.GetEditFlags());
    EXPECT_TRUE(gauge.IsImageCache());
    EXPECT_TRUE(gauge.IsDirty());

    VARIANT self, role;
    // An integer child id of 0 asks for the gauge itself and not for one of its children.
    self.vt = VT_I4;
    self.lVal = 0;
    ASSERT_EQ(S_OK, gauge.get_accRole(self, &role));
    EXPECT_EQ(49, role.lVal);

    CZaraCircularGaugePointer byClass;
    EXPECT_EQ(-1, byClass.m_nScale) << "a pointer gets its scale when added";
    EXPECT_TRUE(CZaraCircularGaugePointer(CZaraCircularGaugePointer::MarkerCircle).IsCirclePointer());
}

TEST(CircularGaugeTest, PointsGiveValuesByTheirAngleAroundTheDialSquare)
{
    CZaraCircularGaugeImpl gauge;
    // The dial is the centred square of the shorter side: (50, 0) to (250, 200), with its centre
    // at (150, 100). The points below are measured from that centre, with y growing downwards.
    gauge.SetRect(CZaraRect(0, 0, 300, 200));
    struct Case {
        double x, y;
        BOOL bInside;
        BOOL bResult;
        // The value counts only where bResult is TRUE; in the refused cases it is a filler.
        double dblValue;
    } cases[] = {
        {150, 20, TRUE, TRUE, 50.0},     // straight above the centre
        {150, 180, TRUE, TRUE, 100.0},   // in the gap, equally far: the finish
        {100, 150, TRUE, TRUE, 0.0},     // at the start angle, 225 degrees
        {150, -50, TRUE, FALSE, 0.0},    // outside the dial
        {150, -50, FALSE, TRUE, 50.0},   // dragging may leave it
        {240, 100, TRUE, TRUE, 100.0 * 225.0 / 270.0},
        {30, 100, TRUE, FALSE, 0.0},     // inside the rectangle, beside the square
    };
    for (const Case& c : cases) {
        // No case expects -1, so a call that reports success without writing a value fails the
        // comparison.
        double dblValue = -1.0;
        EXPECT_EQ(c.bResult, gauge.GetValueFromPoint(CZaraPoint(c.x, c.y), dblValue, 0, c.bInside)) << c.x << "," << c.y;
        if (c.bResult) {
            EXPECT_NEAR(c.dblValue, dblValue, 1e-9) << c.x << "," << c.y;
        }
    }
    double dblValue = 0.0;
    // The same point gave 50 on scale 0, so the refusal can come only from the scale index.
    EXPECT_FALSE(gauge.GetValueFromPoint(CZaraPoint(150, 20), dblValue, 1, FALSE)) << "no such scale";
}

TEST(CircularGaugeTest, AnglesAndValuesConvertOnTheScaleSpan)
{
    CZaraCircularGaugeImpl gauge;
    double a = 0.0;
    // Half of the range is half of the span: 225 - 270 / 2 = 90 degrees.
    ASSERT_TRUE(gauge.ValueToAngle(50.0, a));
    EXPECT_EQ(90.0, a);
    ASSERT_TRUE(gauge.ValueToAngle(100.0, a));
    EXPECT_EQ(-45.0, a);
    // A value past the end of the range is refused, not clamped to the finish angle.
    EXPECT_FALSE(gauge.ValueToAngle(100.5, a));
    EXPECT_FALSE(gauge.ValueToAngle(50.0, a, 2));

    double v = 0.0;
    ASSERT_TRUE(gauge.AngleToValue(90.0, v));
    EXPECT_NEAR(50.0, v, 1e-9);
    ASSERT_TRUE(gauge.AngleToValue(0.0, v));
    EXPECT_NEAR(100.0 * 225.0 / 270.0, v, 1e-9);
    // 270 degrees is the same direction as -90, which is 45 beyond the finish. A point in the gap
    // is moved to an end of the scale by GetValueFromPoint, but a bare angle there is refused.
    EXPECT_FALSE(gauge.AngleToValue(270.0, v)) << "the gap gives no value";
}

TEST(CircularGaugeTest, ClosedScalesKeepAFullCircleAndAnimateForwardThroughTheStart)
{
    GaugeTestClock clock;
    CZaraCircularGaugeImpl gauge;
    // The start of 450 degrees is brought into one turn, 450 - 360 = 90, and the finish is the
    // start less 360, which gives -270.
    gauge.SetClosedRange(0.0, 12.0, 450.0, TRUE, TRUE);
    EXPECT_TRUE(gauge.IsClosedScale());
    EXPECT_EQ(90.0, gauge.GetScaleStartAngle());
    EXPECT_EQ(-270.0, gauge.GetScaleFinishAngle());
    // The same rule with a negative start: -30 becomes 330, and 330 - 360 = -30 is the finish,
    // whatever second angle is passed.
    gauge.SetScaleAngles(-30.0, 0.0);
    EXPECT_EQ(330.0, gauge.GetScaleStartAngle());
    EXPECT_EQ(-30.0, gauge.GetScaleFinishAngle()) << "the given finish is ignored";
    gauge.SetScaleAngles(90.0, 0.0);

    // The duration of 0 places the pointer at once, which gives the animated call after it a known
    // starting value.
    ASSERT_TRUE(gauge.SetValue(11.0, 0, 0));
    ASSERT_TRUE(gauge.SetValue(1.0, 0, 100));
    CZaraCircularGaugePointer* pPointer = gauge.GetCircularPointer(0);
    ASSERT_TRUE(pPointer->IsAnimating());
    // Going from 11 to 1 forwards crosses the start of the scale. The animation therefore begins
    // at 11 - 12 = -1 and rises by 2 to 1, instead of falling by 10.
    EXPECT_EQ(-1.0, pPointer->GetCurrentValue()) << "from one range back";
    EXPECT_EQ(1.0, pPointer->GetEndValue());
    // While the animation runs, the gauge already answers the value it is heading for. The value
    // being drawn has to be read from the pointer.
    EXPECT_EQ(1.0, gauge.GetValue(0));
    pPointer->StopAnimation(FALSE);

    // A refused value leaves the pointer where it was.
    EXPECT_FALSE(gauge.SetValue(-5.0, 0, 100));
    EXPECT_EQ(1.0, gauge.GetValue(0));
    EXPECT_FALSE(gauge.SetValue(5.0, 3, 100)) << "no such pointer";

    // Without the flag the animation runs backwards.
    gauge.SetClosedRange(0.0, 12.0, 90.0, TRUE, FALSE);
    // The pointer taken earlier is still used after the range was set again, so this also relies
    // on SetClosedRange keeping the first pointer object.
    gauge.SetValue(11.0, 0, 0);
    gauge.SetValue(1.0, 0, 100);
    EXPECT_EQ(11.0, pPointer->GetCurrentValue());
    pPointer->StopAnimation(FALSE);
}

TEST(CircularGaugeTest, ValueChangesNeverMarkTheGaugeDirty)
{
    GaugeTestClock clock;
    CZaraCircularGaugeImpl gauge;
    // A new gauge is dirty, so the flag is cleared first; otherwise the later check could not tell
    // a value change from the initial state.
    gauge.SetDirty(FALSE);
    EXPECT_TRUE(gauge.SetValue(30.0, 0, 0));
    // Both ways of setting a value are tried, at once and animated, because the start of an
    // animation must leave the flag alone as well.
    EXPECT_TRUE(gauge.SetValue(60.0, 0, 100));
    EXPECT_FALSE(gauge.IsDirty());
    gauge.GetCircularPointer(0)->StopAnimation(FALSE);

    gauge.SetDirty(TRUE);
    EXPECT_TRUE(gauge.SetValue(10.0, 0, 0));
    EXPECT_TRUE(gauge.IsDirty()) << "the dirty flag is restored, not cleared";

    gauge.SetDirty(FALSE);
    gauge.SetRange(0.0, 50.0);
    EXPECT_TRUE(gauge.IsDirty()) << "a range change does";
}

TEST(CircularGaugeTest, TheFirstPointerStaysAndOthersNeedAScale)
{
    CZaraCircularGaugeImpl gauge;
    EXPECT_FALSE(gauge.RemovePointer(0));
    // A new gauge has scale 0 only, so a pointer for scale 1 is refused with -1 instead of an
    // index.
    EXPECT_EQ(-1, gauge.AddPointer(CZaraCircularGaugePointer(), 1));

    // The range starts at 20 so that a pointer placed at the start of its scale differs from one
    // left at 0.
    gauge.SetRange(20.0, 80.0);
    CZaraCircularGaugePointer needle(CZaraCircularGaugePointer::NeedleArrow, 0.7, 4.0, TRUE);
    needle.m_brFill = CZaraBrush(CZaraColor(1.0, 0.0, 0.0));
    const int n = gauge.AddPointer(needle);
    ASSERT_EQ(1, n);
    // ModifyPointer changes this object in place, so p stays usable through the checks below. It
    // must not be used once RemovePointer has taken the pointer away.
    CZaraCircularGaugePointer* p = gauge.GetCircularPointer(n);
    EXPECT_EQ(20.0, p->GetValue()) << "starts at the scale's start";
    EXPECT_EQ(&gauge, p->GetOwner());
    EXPECT_EQ(0.7, p->m_dblSize);
    EXPECT_TRUE(p->m_bExtraLen);

    // This pointer has an outline but no fill, so one call shows both a brush that is replaced and
    // a brush that is kept.
    CZaraCircularGaugePointer change(CZaraCircularGaugePointer::MarkerSquare);
    change.m_brOutline = CZaraBrush(CZaraColor(0.0, 0.0, 1.0));
    ASSERT_TRUE(gauge.ModifyPointer(n, change));
    EXPECT_EQ(CZaraCircularGaugePointer::MarkerSquare, p->m_nStyle);
    // Unlike an empty brush, a plain field is taken over even at its default: TRUE from the needle
    // becomes FALSE.
    EXPECT_FALSE(p->m_bExtraLen);
    EXPECT_TRUE(p->m_brFill == needle.m_brFill) << "an empty brush keeps the pointer's";
    EXPECT_TRUE(p->m_brOutline == change.m_brOutline);
    EXPECT_FALSE(gauge.ModifyPointer(5, change));

    EXPECT_TRUE(gauge.RemovePointer(n));
    EXPECT_EQ(1, gauge.GetDataCount());
    EXPECT_FALSE(gauge.RemovePointer(1));
}

TEST(CircularGaugeTest, ThemesFillTheBrushSetAndAnUnknownThemeOnlyEmptiesTheInverseFrame)
{
    CZaraCircularGaugeColors colors;
    EXPECT_TRUE(colors.m_brPointer == CZaraBrush(CZaraColor(0x00BFFFu, 1.0)));
    EXPECT_EQ(3, colors.m_brFrame.GetGradientType());
    EXPECT_TRUE(colors.m_brScale.IsEmpty());

    colors.SetTheme(CZaraCircularGaugeColors::ThemeBlack);
    EXPECT_TRUE(colors.m_brFill == CZaraBrush(CZaraColor(0x2F4F4Fu, 1.0))) << "a solid face";
    EXPECT_TRUE(colors.m_brCap == CZaraBrush(CZaraColor(0xA9A9A9u, 1.0), CZaraColor(0xFFFFFFu, 1.0), 7, 1.0));

    // Both members get values that SetTheme has to undo, so the checks below do not pass just
    // because nothing was set before.
    colors.m_brFrameInv = CZaraBrush(CZaraColor(1.0, 0.0, 0.0));
    colors.m_bIsVisualManagerTheme = TRUE;
    // A copy by value, taken before the call, so that it cannot change together with the colours.
    const CZaraBrush brPointer = colors.m_brPointer;
    colors.SetTheme(6);
    EXPECT_TRUE(colors.m_brFrameInv.IsEmpty());
    EXPECT_FALSE(colors.m_bIsVisualManagerTheme);
    EXPECT_TRUE(colors.m_brPointer == brPointer);

    colors.SetTheme(CZaraCircularGaugeColors::ThemeVisualManager);
    EXPECT_TRUE(colors.m_bIsVisualManagerTheme);
}

TEST(CircularGaugeTest, SubGaugesArePlacedInTheDialAndOwnedWhenAutoDestroyed)
{
    int nDeleted = 0;
    {
        CZaraCircularGaugeImpl gauge;
        gauge.SetRect(CZaraRect(0, 0, 300, 200));
        CCountedGauge* pTop = new CCountedGauge(&nDeleted);
        CCountedGauge* pFree = new CCountedGauge(&nDeleted);
        // This gauge is a local, so it is added with FALSE for automatic destruction. It is
        // declared after its holder and is destroyed before it, which is why the sub-gauges are
        // removed before the block ends.
        CCountedGauge kept(&nDeleted);
        gauge.AddSubGauge(pTop, CZaraCircularGaugeImpl::SubGaugeTop, CZaraSize(40, 20));
        gauge.AddSubGauge(pFree, CZaraCircularGaugeImpl::SubGaugeFree, CZaraSize(), CZaraPoint(5, 6));
        gauge.AddSubGauge(&kept, CZaraCircularGaugeImpl::SubGaugeCenter, CZaraSize(10, 10), CZaraPoint(), FALSE);
        EXPECT_TRUE(pTop->IsSubGauge());
        EXPECT_FALSE(pTop->IsImageCache());
        EXPECT_EQ(-1.0, pTop->GetRect().left) << "not placed yet";

        EXPECT_TRUE(gauge.UpdateLayout(NULL));
        // Dial square (50, 0)-(250, 200) less the frame: centre (150, 100),
        // top 5, cap 15 / 2: y = 5 + (100 - 5 - 7.5) / 2 = 48.75, the
        // sub-gauge centred on it.
        EXPECT_TRUE(pTop->GetRect() == CZaraRect(130, 38.75, 170, 58.75));
        // No size: the sub-gauge's own default, a 3.5th of its (empty) rect.
        const CZaraRect& rectFree = pFree->GetRect();
        EXPECT_EQ(-1.0, rectFree.left) << "no size and no default size: left alone";
        // The centre (150, 100) with half of 10 on each side gives 145 to 155 and 95 to 105.
        EXPECT_TRUE(kept.GetRect() == CZaraRect(145, 95, 155, 105));

        gauge.SetRect(CZaraRect(0, 0, 100, 100));
        // Only the position is dropped: the corner goes back to (-1, -1), while the size of 40 by
        // 20 is kept for the next layout.
        EXPECT_TRUE(pTop->GetRect() == CZaraRect(-1, -1, 39, 19)) << "placed again on the next paint";
        EXPECT_EQ(0, nDeleted);
        // This deletes the two gauges that were added with automatic destruction, so pTop and
        // pFree must not be used after it.
        gauge.RemoveAllSubGauges();
        EXPECT_EQ(2, nDeleted);
        EXPECT_EQ(0, gauge.GetSubGaugesCount());
    }
    EXPECT_EQ(3, nDeleted) << "the one kept by the caller dies with the caller";
}

TEST(CircularGaugeTest, CopyTakesTheLookAndPointersButNoSubGauges)
{
    CZaraCircularGaugeImpl gauge;
    gauge.SetCapSize(8.0);
    gauge.SetShapeArea(TRUE);
    gauge.GetColors().SetTheme(CZaraCircularGaugeColors::ThemeGold);
    gauge.SetClosedRange(0.0, 60.0, 90.0);
    gauge.AddPointer(CZaraCircularGaugePointer(CZaraCircularGaugePointer::MarkerDiamond));
    int nDeleted = 0;
    gauge.AddSubGauge(new CCountedGauge(&nDeleted));

    CZaraCircularGaugeImpl copy;
    // The target holds a sub-gauge of its own, so the count below tells what happens to it apart
    // from the one that the source keeps.
    copy.AddSubGauge(new CCountedGauge(&nDeleted));
    copy.CopyFrom(gauge);
    EXPECT_EQ(1, nDeleted) << "the copy's own sub-gauges go";
    EXPECT_EQ(0, copy.GetSubGaugesCount());
    EXPECT_EQ(8.0, copy.GetCapSize());
    EXPECT_TRUE(copy.IsShapeArea());
    EXPECT_TRUE(copy.GetColors().m_brPointer == gauge.GetColors().m_brPointer);
    EXPECT_TRUE(copy.IsClosedScale());
    ASSERT_EQ(2, copy.GetDataCount());
    // The count is already known to be 2; this guards the dereference in the next line.
    ASSERT_NE(nullptr, copy.GetCircularPointer(1));
    EXPECT_EQ(CZaraCircularGaugePointer::MarkerDiamond, copy.GetCircularPointer(1)->m_nStyle);
}

TEST(CircularGaugeTest, AGaugeAlreadyInTheTreeOrHoldingItsHolderIsRefused)
{
    // Before each case: 0 holds 1, 1 holds 2; 3 is held by none.
    const struct {
        // The names give the relation of the added gauge to the holder, and the two numbers are
        // indexes into the array of gauges built anew for each case.
        const char* pszName;
        int nHolder;
        int nAdded;
        BOOL bTaken;
    } cases[] = {
        {"held directly, a second time", 0, 1, FALSE},
        {"held below", 0, 2, FALSE},
        {"held by the holder's own sub-gauge, a second time", 1, 2, FALSE},
        {"holds its holder directly", 1, 0, FALSE},
        {"holds its holder below", 2, 0, FALSE},
        {"holds its holder, two gauges", 2, 1, FALSE},
        {"the holder itself", 1, 1, FALSE},
        {"held by none, at the top", 0, 3, TRUE},
        {"held by none, at the bottom", 2, 3, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The statics outlive a case, so they are cleared here; a flag left set would make the
        // following cases fail too.
        CDepthGauge::s_nDepth = 0;
        CDepthGauge::s_bTooDeep = FALSE;
        // The gauges live in an array on the stack, so every AddSubGauge call here passes FALSE: a
        // holder must not delete an array element.
        CDepthGauge gauges[4];
        gauges[0].AddSubGauge(&gauges[1], CZaraCircularGaugeImpl::SubGaugeCenter, CZaraSize(10, 10), CZaraPoint(), FALSE);
        gauges[1].AddSubGauge(&gauges[2], CZaraCircularGaugeImpl::SubGaugeCenter, CZaraSize(10, 10), CZaraPoint(), FALSE);
        CDepthGauge& holder = gauges[c.nHolder];
        // Gauges 0 and 1 already hold one sub-gauge and gauge 2 holds none, so the result is
        // checked against the count before the call.
        const int nBefore = holder.GetSubGaugesCount();
        holder.AddSubGauge(&gauges[c.nAdded], CZaraCircularGaugeImpl::SubGaugeCenter, CZaraSize(10, 10), CZaraPoint(),
                           FALSE);
        EXPECT_EQ(nBefore + (c.bTaken ? 1 : 0), holder.GetSubGaugesCount());
        // Each walk is started from every gauge, because a loop is met only by walks that start on
        // it or above it. Had gauge 2 taken gauge 0, for example, a walk would run 0, 1, 2, 0 and
        // on.
        for (CDepthGauge& gauge : gauges) {
            gauge.SetDirty(TRUE, FALSE);
            gauge.SetOwner(NULL, FALSE);
            gauge.SetScrollOffset(CZaraPoint(1, 2));
            gauge.SetRect(CZaraRect(0, 0, 100, 100));
        }
        EXPECT_FALSE(CDepthGauge::s_bTooDeep) << "no walk of the sub-gauges goes round a loop";
        // The holders let go while all four gauges still exist. Array elements are destroyed from
        // the last to the first, so a held gauge would otherwise go before its holder.
        for (CDepthGauge& gauge : gauges)
            gauge.RemoveAllSubGauges();
    }
}

TEST(CircularGaugeTest, AnAutoDestroyedGaugeAddedTwiceIsDeletedOnce)
{
    int nDeleted = 0;
    {
        CZaraCircularGaugeImpl gauge;
        CCountedGauge* pSub = new CCountedGauge(&nDeleted);
        gauge.AddSubGauge(pSub);
        // A second entry for the same pointer would make the gauge's destructor delete it twice,
        // so the repeated call has to leave the list as it is.
        gauge.AddSubGauge(pSub);
        EXPECT_EQ(1, gauge.GetSubGaugesCount());
        EXPECT_EQ(0, nDeleted);
    }
    EXPECT_EQ(1, nDeleted);
}

TEST(CircularGaugeTest, AGaugeHeldByAnotherGaugeIsRefusedUntilItIsLetGo)
{
    const struct {
        const char* pszName;
        BOOL bFirstAutoDestroy;   // the first holder deletes it
        // No case combines this with bFirstAutoDestroy: letting go would then delete the
        // sub-gauge, and the second holder would be offered a dead pointer.
        BOOL bFirstLetsGo;        // the first holder lets go of its sub-gauges before the second asks
        BOOL bSecondAutoDestroy;  // the second holder would delete it
        BOOL bSecondTakes;
    } cases[] = {
        {"deleted by the first, asked by the second to delete it too", TRUE, FALSE, TRUE, FALSE},
        {"deleted by the first, asked by the second to keep it", TRUE, FALSE, FALSE, FALSE},
        {"kept by the first, asked by the second to delete it", FALSE, FALSE, TRUE, FALSE},
        {"kept by the first, asked by the second to keep it", FALSE, FALSE, FALSE, FALSE},
        {"let go by the first, asked by the second to delete it", FALSE, TRUE, TRUE, TRUE},
        {"let go by the first, asked by the second to keep it", FALSE, TRUE, FALSE, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        int nDeleted = 0;
        // The sub-gauge is made on the heap because in some cases a gauge deletes it and in the
        // others the test does.
        CCountedGauge* pSub = new CCountedGauge(&nDeleted);
        BOOL bSubIsOwned = FALSE;
        {
            CZaraCircularGaugeImpl first;
            CZaraCircularGaugeImpl second;
            first.AddSubGauge(pSub, CZaraCircularGaugeImpl::SubGaugeCenter, CZaraSize(10, 10), CZaraPoint(),
                              c.bFirstAutoDestroy);
            ASSERT_EQ(pSub, first.GetSubGauge(0));
            if (c.bFirstLetsGo)
                first.RemoveAllSubGauges();
            // The mark follows the holding, not the ownership: it is set for a gauge that is
            // merely kept, and goes when the holder lets go.
            EXPECT_EQ(c.bFirstLetsGo ? FALSE : TRUE, pSub->IsSubGauge()) << "a sub-gauge while held";
            second.AddSubGauge(pSub, CZaraCircularGaugeImpl::SubGaugeCenter, CZaraSize(10, 10), CZaraPoint(),
                               c.bSecondAutoDestroy);
            EXPECT_EQ(c.bSecondTakes ? pSub : nullptr, second.GetSubGauge(0));
            EXPECT_EQ(c.bFirstLetsGo ? nullptr : pSub, first.GetSubGauge(0));
            // A gauge owns the sub-gauge if it still holds it and was told to delete it. In the
            // third case the second gauge asks to delete it but is refused, and the first only
            // keeps it, so the result is FALSE and the test deletes it.
            bSubIsOwned = (c.bFirstAutoDestroy && !c.bFirstLetsGo) || (c.bSecondTakes && c.bSecondAutoDestroy);
        }
        // Both holders are gone by now, so every deletion they were going to make has been
        // counted. The counter is read before the test's own delete adds to it.
        EXPECT_EQ(bSubIsOwned ? 1 : 0, nDeleted) << "deleted once by the gauge that owns it, else kept";
        if (!bSubIsOwned)
            delete pSub;
    }
}

}  // namespace
