// The gauge core: range-checked and animated values, scales, ranges and
// level bars addressed by index, copying, mouse tracking and keyboard
// stepping with the tracking messages, clicks and labels.

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <memory>

#include "CZaraCircularGaugePointer.h"
#include "CZaraGaugeImpl.h"
#include "CZaraKnobPointer.h"
#include "CZaraLinearGaugePointer.h"
#include "CZaraTextFormat.h"
#include "GaugeTestSupport.h"
#include "VisualTestCanvas.h"

namespace {

// A gauge whose value runs along x over its rectangle; points outside the
// rectangle miss it.
class CStripGauge : public CZaraGaugeImpl {
    // Creation by run-time class needs a constructor without arguments, so the one below must
    // stay.
    DECLARE_DYNCREATE(CStripGauge)

public:
    // Gives each test scale 0 and pointer 0. The rectangle is 100 wide and the default scale runs
    // from 0 to 100, so an x coordinate equals its value; the mouse tests rely on this.
    CStripGauge()
    {
        CZaraGaugeScaleObject* pScale = new CZaraGaugeScaleObject;
        pScale->m_pOwner = this;
        m_arScales.Add(pScale);
        AddData(new CZaraGaugeDataObject);
        SetRect(CZaraRect(0, 0, 100, 20));
    }
    // Appends, so the new scale's index is the previous number of scales: the first call makes
    // scale 1. The owner is set by hand because the scale goes straight into the array.
    void AddScale(double dblStart, double dblFinish)
    {
        CZaraGaugeScaleObject* pScale = new CZaraGaugeScaleObject;
        pScale->m_dblStart = dblStart;
        pScale->m_dblFinish = dblFinish;
        pScale->m_pOwner = this;
        m_arScales.Add(pScale);
    }
    // Returns the index by which the tests then address the pointer. The scale index is stored
    // without a check.
    int AddPointer(int nScale)
    {
        CZaraGaugeDataObject* p = new CZaraGaugeDataObject;
        p->m_nScale = nScale;
        return AddData(p);
    }
    CZaraGaugeDataObject* Pointer(int n) { return GetPointer(n); }
    // Drawing and default size are stubs; these tests look at values, messages and labels, not at
    // the gauge's own picture.
    void OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD) override {}
    CZaraSize GetDefaultGaugeSize(CZaraGraphicsManager*, const CZaraBaseVisualObject*) override
    {
        return CZaraSize(10, 10);
    }
    // With bMustHit a point left or right of the rectangle is refused; the edges count as hits and
    // y is ignored. Without it the value runs on past the scale, x = 130 giving 130, and the
    // caller has to clamp it.
    BOOL GetValueFromPoint(const CZaraPoint& pt, double& dblValue, int nScale, BOOL bMustHit) override
    {
        const CZaraGaugeScaleObject* pScale = GetScale(nScale);
        if (pScale == NULL || (bMustHit && (pt.x < m_rect.left || pt.x > m_rect.right)))
            return FALSE;
        // Linear from start to finish, so a reversed scale needs no special case: with 100 to 0, x
        // = 25 gives 100 - 100 * 0.25 = 75. The rectangle must have a width, since it is the
        // divisor.
        dblValue = pScale->m_dblStart + (pScale->m_dblFinish - pScale->m_dblStart) * (pt.x - m_rect.left) /
                                            m_rect.Width();
        return TRUE;
    }
};

IMPLEMENT_DYNCREATE(CStripGauge, CZaraGaugeImpl)

class GaugeCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its windows.
        ASSERT_TRUE(m_windows.Create());
        // The gauge belongs to the child window; its tracking messages are expected at the window
        // that owns the child.
        m_gauge.SetOwner(&m_windows.child);
        // Needed for the input tests: a gauge that is not interactive refuses keys.
        m_gauge.SetInteractive(TRUE);
        // This number comes back as the wParam of the tracking messages.
        m_gauge.SetID(77);
    }
    // What the owner window has received so far, oldest first; tests clear it between steps to
    // count afresh.
    std::vector<GaugeMessage>& Sent() { return m_windows.owner.m_messages; }

    // Members are destroyed in reverse order, so the gauge goes first, while its windows and the
    // clock still exist. Keep it last.
    GaugeTestClock m_clock;
    GaugeWindows m_windows;
    CStripGauge m_gauge;
};

TEST_F(GaugeCoreTest, ValuesOutsideTheScaleAreRefusedAndReversedScalesWork)
{
    // Both ends of the scale are valid values, and there is no tolerance beyond them.
    EXPECT_TRUE(m_gauge.SetValue(100.0, 0, 0));
    EXPECT_TRUE(m_gauge.SetValue(0.0, 0, 0));
    EXPECT_FALSE(m_gauge.SetValue(100.000001, 0, 0));
    EXPECT_FALSE(m_gauge.SetValue(-0.000001, 0, 0));
    EXPECT_EQ(0.0, m_gauge.GetValue(0)) << "a refused value leaves the pointer";
    EXPECT_FALSE(m_gauge.SetValue(10.0, 1, 0)) << "no such pointer";

    // The fixture has one scale, so index 4 leaves the pointer without any: values are refused and
    // its range reads as 0.
    m_gauge.Pointer(0)->m_nScale = 4;
    EXPECT_FALSE(m_gauge.SetValue(10.0, 0, 0)) << "the pointer's scale does not exist";
    EXPECT_EQ(0.0, m_gauge.GetValueRange(0));

    m_gauge.Pointer(0)->m_nScale = 0;
    m_gauge.SetRange(100.0, 0.0);
    EXPECT_TRUE(m_gauge.SetValue(50.0, 0, 0));
    // Finish minus start, 0 - 100, so the sign tells a reversed scale.
    EXPECT_EQ(-100.0, m_gauge.GetValueRange(0)) << "signed";
}

TEST_F(GaugeCoreTest, AnimatedValuesTakeTheScaledDurationAndReversedScalesJump)
{
    // 100 units of time on a 0..100 scale: one second of 75 ms steps.
    EXPECT_TRUE(m_gauge.SetValue(60.0, 0, 100));
    EXPECT_EQ(60.0, m_gauge.GetValue(0)) << "the stored value is the target at once";
    EXPECT_TRUE(m_gauge.Pointer(0)->IsAnimating());
    // Stopped before the range changes, so that the check below sees the second call's effect and
    // not an animation still running.
    m_gauge.Pointer(0)->StopAnimation(FALSE);

    // Reversing the scale makes its range negative, and with it the duration scaled by that range;
    // the value is then shown at once.
    m_gauge.SetRange(100.0, 0.0);
    EXPECT_TRUE(m_gauge.SetValue(20.0, 0, 100));
    EXPECT_FALSE(m_gauge.Pointer(0)->IsAnimating()) << "a negative duration does not animate";
    EXPECT_EQ(20.0, m_gauge.Pointer(0)->GetAnimatedValue());
}

TEST_F(GaugeCoreTest, SetRangePullsPointersOfThatScaleIntoTheNewRange)
{
    m_gauge.AddScale(0.0, 10.0);
    const int nOther = m_gauge.AddPointer(1);
    m_gauge.SetValue(90.0, 0, 0);
    m_gauge.SetValue(8.0, nOther, 0);
    // Pointers move to the nearer end of the new range: 90 becomes 50 on 20 to 50, and that 50
    // becomes 60 on 60 to 70.
    m_gauge.SetRange(20.0, 50.0, 0);
    EXPECT_EQ(50.0, m_gauge.GetValue(0));
    EXPECT_EQ(8.0, m_gauge.GetValue(nOther)) << "another scale's pointer stays";
    m_gauge.SetRange(60.0, 70.0, 0);
    EXPECT_EQ(60.0, m_gauge.GetValue(0));
    // Index 9 does not exist. Scale 0 still starts at 60, so the call did not fall back to the
    // first scale.
    m_gauge.SetRange(1.0, 2.0, 9);
    EXPECT_EQ(60.0, m_gauge.GetScaleStart(0)) << "a bad scale index changes nothing";
}

// An index outside the array is answered and never asserted on. The answer differs by accessor: 0
// for start and step, -1 for tick mark sizes, styles and positions, an empty object for format and
// brush, and NULL for the objects themselves.
TEST_F(GaugeCoreTest, ScaleAccessorsAnswerNeutralValuesForBadIndexes)
{
    m_gauge.SetScaleStep(-2.5);
    EXPECT_EQ(2.5, m_gauge.GetScaleStep()) << "stored as an absolute value";

    // The style becomes 3 while the size keeps its default of 10.
    m_gauge.SetTickMarkStyle(3, TRUE, -1.0, 0);
    EXPECT_EQ(3, m_gauge.GetTickMarkStyle(TRUE));
    EXPECT_EQ(10.0, m_gauge.GetTickMarkSize(TRUE)) << "a negative size changes only the style";
    m_gauge.SetTickMarkStyle(1, FALSE, 7.0, 0);
    EXPECT_EQ(7.0, m_gauge.GetTickMarkSize(FALSE));

    // Cleared first so that the flag reflects the next setter alone; 0 is the position the scale
    // already has.
    m_gauge.SetDirty(FALSE);
    m_gauge.SetMinorTickMarkPosition(0);
    EXPECT_FALSE(m_gauge.IsDirty()) << "an unchanged position does not dirty";
    m_gauge.SetMinorTickMarkPosition(2);
    EXPECT_TRUE(m_gauge.IsDirty());

    EXPECT_EQ(0.0, m_gauge.GetScaleStart(3));
    EXPECT_EQ(0.0, m_gauge.GetScaleStep(-1));
    EXPECT_EQ(-1.0, m_gauge.GetTickMarkSize(TRUE, 3));
    EXPECT_EQ(-1.0, m_gauge.GetMajorTickMarkStep(3));
    EXPECT_EQ(-1, m_gauge.GetTickMarkStyle(FALSE, 3));
    EXPECT_EQ(-1, m_gauge.GetMinorTickMarkPosition(3));
    EXPECT_TRUE(m_gauge.GetTextLabelFormat(3).IsEmpty());
    EXPECT_TRUE(m_gauge.GetScaleFillBrush(3).IsEmpty());
    EXPECT_EQ(NULL, m_gauge.GetScale(3));
    EXPECT_EQ(NULL, m_gauge.GetLevelBar(0));
    EXPECT_EQ(NULL, m_gauge.GetColoredRange(-1));
    // A setter with a bad index has no result to compare; the call must simply return without
    // harm.
    m_gauge.SetScaleFillBrush(CZaraBrush(CZaraColor(1.0, 0.0, 0.0)), 3);
    EXPECT_FALSE(m_gauge.RemoveScale(3));
}

// Size and scale index convert into each other silently, so swapped arguments would still compile.
// Each case differs in the two: swapping 4.0 and 1 would address scale 4, which does not exist.
TEST_F(GaugeCoreTest, TickMarkStyleTakesTheSizeBeforeTheScaleIndex)
{
    m_gauge.AddScale(0.0, 10.0);
    struct Case {
        int nStyle;
        BOOL bMajor;
        double dblSize;
        int nScale;
    };
    const Case cases[] = {
        {2, TRUE, 4.0, 1},
        {1, FALSE, 6.0, 1},
        {3, TRUE, 9.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nScale);
        m_gauge.SetTickMarkStyle(c.nStyle, c.bMajor, c.dblSize, c.nScale);
        EXPECT_EQ(c.nStyle, m_gauge.GetTickMarkStyle(c.bMajor, c.nScale));
        EXPECT_EQ(c.dblSize, m_gauge.GetTickMarkSize(c.bMajor, c.nScale));
    }
    // Scale 0 was given a major style alone, and the minor style set for scale 1 must not have
    // reached it.
    EXPECT_EQ(0, m_gauge.GetTickMarkStyle(FALSE, 0)) << "the other scale's minor ticks stay";
}

TEST_F(GaugeCoreTest, RemovingAScaleDoesNotRenumberPointers)
{
    m_gauge.AddScale(0.0, 10.0);
    m_gauge.AddScale(0.0, 1000.0);
    const int nPointer = m_gauge.AddPointer(1);
    // The scales were 0 to 100, 0 to 10 and 0 to 1000. Removing the first shifts the others down,
    // but the pointer keeps index 1 and so moves from the second scale to the third.
    EXPECT_TRUE(m_gauge.RemoveScale(0));
    EXPECT_EQ(1, m_gauge.Pointer(nPointer)->m_nScale);
    EXPECT_EQ(1000.0, m_gauge.GetScaleFinish(1)) << "index 1 now names the former scale 2";
    // 500 would be refused on the 0 to 10 scale; accepting it proves that the pointer now uses the
    // 0 to 1000 one.
    EXPECT_TRUE(m_gauge.SetValue(500.0, nPointer, 0));
}

TEST_F(GaugeCoreTest, ColouredRangesAreFoundByValueScaleAndBrushes)
{
    // All four ranges contain 60, so the value alone does not decide. They differ in scale and in
    // the brushes for text and tick marks that the flags ask for.
    const CZaraBrush red(CZaraColor(1.0, 0.0, 0.0));
    m_gauge.AddColoredRange(80.0, 60.0, red, CZaraBrush());
    const int nText = m_gauge.AddColoredRange(50.0, 100.0, red, CZaraBrush(), 0, 0, 0, 0, red);
    const int nTick = m_gauge.AddColoredRange(0.0, 100.0, red, CZaraBrush(), 0, 0, 0, 0, CZaraBrush(), red);
    m_gauge.AddColoredRange(0.0, 100.0, red, CZaraBrush(), 1, 0, 0, 0, red, red, red);

    // No flag is given, so the first range of the scale that contains the value is the answer,
    // even though it has no text brush.
    EXPECT_EQ(m_gauge.GetColoredRange(0), m_gauge.GetColoredRangeByValue(60.0, 0, 0)) << "bounds in either order";
    EXPECT_EQ(m_gauge.GetColoredRange(nText), m_gauge.GetColoredRangeByValue(60.0, 0, CZaraGaugeImpl::RANGE_TEXT));
    EXPECT_EQ(m_gauge.GetColoredRange(nTick),
              m_gauge.GetColoredRangeByValue(60.0, 0, CZaraGaugeImpl::RANGE_TICKMARK));
    // 40 lies below the text range. The tick mark range contains it but has no text brush, and the
    // fully equipped range belongs to scale 1.
    EXPECT_EQ(NULL, m_gauge.GetColoredRangeByValue(40.0, 0, CZaraGaugeImpl::RANGE_TEXT));
    EXPECT_EQ(&m_gauge, m_gauge.GetColoredRange(0)->m_pOwner);
}

TEST_F(GaugeCoreTest, LevelBarsJumpOrRestartTheirAnimationFromThePreviousTarget)
{
    const int nBar = m_gauge.AddLevelBar(CZaraBrush(), CZaraBrush(), CZaraBrush());
    CZaraGaugeLevelBarObject* pBar = m_gauge.GetLevelBar(nBar);
    // Fatal, because the rest of the test works through this pointer.
    ASSERT_NE(nullptr, pBar);
    EXPECT_FALSE(m_gauge.SetLevelBarValue(101.0, nBar, 0));
    EXPECT_FALSE(m_gauge.SetLevelBarValue(10.0, 5, 0));

    EXPECT_TRUE(m_gauge.SetLevelBarValue(30.0, nBar, 0));
    EXPECT_EQ(30.0, pBar->GetDisplayedValue()) << "no animation time: at once";

    // Once an animation has started, the target and the displayed value part: GetValue answers 50
    // at once while the bar still shows 30.
    EXPECT_TRUE(m_gauge.SetLevelBarValue(50.0, nBar, 100));
    EXPECT_TRUE(pBar->IsAnimating());
    EXPECT_EQ(30.0, pBar->GetDisplayedValue());
    EXPECT_EQ(50.0, pBar->GetValue());

    // No tick has passed, so the bar still showed 30. Starting from 50 therefore tells the
    // previous target apart from the displayed value.
    EXPECT_TRUE(m_gauge.SetLevelBarValue(90.0, nBar, 100));
    EXPECT_EQ(50.0, pBar->GetCurrentValue()) << "restarts from the previous target";
    EXPECT_EQ(90.0, pBar->GetEndValue());
}

TEST_F(GaugeCoreTest, CopyReplacesScalesRangesAndBarsWithOwnedCopies)
{
    m_gauge.AddScale(5.0, 6.0);
    for (int i = 0; i < 3; ++i)
        m_gauge.AddColoredRange(i, i + 1, CZaraBrush(), CZaraBrush());
    m_gauge.AddLevelBar(CZaraBrush(), CZaraBrush(), CZaraBrush());
    m_gauge.SetToolTip(L"Speed", NULL);
    m_gauge.SetFrameSize(9);

    CStripGauge target;
    // The target has two bars and one scale of its own before the copy. The counts below show
    // replacement: appending would give three scales and three bars.
    target.AddLevelBar(CZaraBrush(), CZaraBrush(), CZaraBrush());
    target.AddLevelBar(CZaraBrush(), CZaraBrush(), CZaraBrush());
    target.CopyFrom(m_gauge);
    ASSERT_EQ(2, target.GetScalesCount());
    ASSERT_EQ(3, target.GetColoredRangesCount());
    ASSERT_EQ(1, target.GetLevelBarsCount());
    // The copied parts must point back to the target; a pointer to the source gauge would outlive
    // it when the source goes first.
    EXPECT_EQ(&target, target.GetScale(1)->m_pOwner);
    EXPECT_EQ(6.0, target.GetScaleFinish(1));
    EXPECT_EQ(&target, target.GetColoredRange(2)->m_pOwner);
    EXPECT_EQ(&target, target.GetLevelBar(0)->m_pOwner);
    EXPECT_EQ(9, target.GetFrameSize());
    EXPECT_EQ(CString(L"Speed"), target.GetToolTip());

    // The caller owns the copy, and the cast checks that it is a strip gauge and not just its base
    // class.
    std::unique_ptr<CZaraBaseVisualObject> pCopy(m_gauge.CreateCopy());
    CStripGauge* pStrip = dynamic_cast<CStripGauge*>(pCopy.get());
    ASSERT_NE(nullptr, pStrip) << "the copy has the gauge's own class";
    EXPECT_EQ(2, pStrip->GetScalesCount());
}

TEST(GaugePointerTest, CopiesKeepTheirClassAndExtraFields)
{
    // The arguments are chosen to differ from one another, so a field lost or exchanged in copying
    // shows up below.
    CZaraCircularGaugePointer circular(CZaraCircularGaugePointer::NeedleArrow, 0.8, 3.0, TRUE);
    CZaraLinearGaugePointer linear(CZaraLinearGaugePointer::PointerDiamond, 0.5, 2.0,
                                   CZaraLinearGaugePointer::PositionFar);
    CZaraKnobPointer knob(12.0, 4.0, 1);
    // The list's type is written out because the three addresses have different pointer types,
    // from which the loop could deduce no common one.
    for (CZaraGaugeDataObject* p : std::initializer_list<CZaraGaugeDataObject*>{&circular, &linear, &knob}) {
        p->m_nScale = 2;
        p->m_brFill = CZaraBrush(CZaraColor(1.0, 0.0, 0.0));
        p->SetValue(33.0);
    }
    // Each copy is made through the base type, so the casts below test that the copy still has the
    // pointer's own class.
    std::unique_ptr<CZaraVisualDataObject> c(circular.CreateCopy());
    std::unique_ptr<CZaraVisualDataObject> l(linear.CreateCopy());
    std::unique_ptr<CZaraVisualDataObject> k(knob.CreateCopy());
    CZaraCircularGaugePointer* pc = dynamic_cast<CZaraCircularGaugePointer*>(c.get());
    CZaraLinearGaugePointer* pl = dynamic_cast<CZaraLinearGaugePointer*>(l.get());
    CZaraKnobPointer* pk = dynamic_cast<CZaraKnobPointer*>(k.get());
    ASSERT_NE(nullptr, pc);
    ASSERT_NE(nullptr, pl);
    ASSERT_NE(nullptr, pk);
    EXPECT_EQ(0.8, pc->m_dblSize);
    EXPECT_TRUE(pc->m_bExtraLen);
    EXPECT_EQ(CZaraLinearGaugePointer::PositionFar, pl->m_nPosition);
    EXPECT_EQ(12.0, pk->m_dblOffsetFromCenter);
    for (CZaraGaugeDataObject* p : std::initializer_list<CZaraGaugeDataObject*>{pc, pl, pk}) {
        EXPECT_EQ(2, p->m_nScale);
        EXPECT_EQ(33.0, p->GetValue());
        // All three originals were given an equal fill brush, so comparing with one of them serves
        // for each copy.
        EXPECT_TRUE(p->m_brFill == circular.m_brFill);
    }
    // The third constructor argument, 1, made this knob something other than a circle, and its
    // copy must agree; a knob made without arguments is one.
    EXPECT_FALSE(pk->IsCirclePointer());
    EXPECT_TRUE(CZaraKnobPointer().IsCirclePointer());
    EXPECT_FALSE(linear.IsCirclePointer());
}

// Each class of the gauge core has its own run-time record, not
// serialisable; all but the abstract gauge are made by name.
TEST(GaugeClassRecordTest, EveryGaugeCoreClassIsFoundByNameAndTheConcreteOnesAreMade)
{
    const struct {
        const char* pszName;
        BOOL bMade;
    } cases[] = {
        {"CZaraGaugeImpl", FALSE},
        {"CZaraGaugeScaleObject", TRUE},
        {"CZaraGaugeColoredRangeObject", TRUE},
        {"CZaraGaugeLevelBarObject", TRUE},
        {"CZaraGaugeDataObject", TRUE},
        {"CZaraGaugeTrackingData", TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        const CRuntimeClass* pClass = CRuntimeClass::FromName(c.pszName);
        // Fatal, because the following lines read the record.
        ASSERT_NE(nullptr, pClass);
        EXPECT_STREQ(c.pszName, pClass->m_lpszClassName);
        // 0xFFFF is the schema MFC gives to a class declared without DECLARE_SERIAL.
        EXPECT_EQ(0xFFFFu, pClass->m_wSchema) << "not serialisable";
        // CreateObject answers NULL for a class that cannot be made dynamically, which is the
        // expected result for the gauge itself. A made object belongs to the caller.
        std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(c.pszName));
        EXPECT_EQ(c.bMade, pObject != nullptr);
        if (pObject != nullptr)
            EXPECT_STREQ(c.pszName, pObject->GetRuntimeClass()->m_lpszClassName);
    }
}

// The record a handler is sent is a whole object of its class: its
// fields start at zero without wiping what makes it one.
TEST_F(GaugeCoreTest, EachTrackingRecordSentAnswersItsClass)
{
    // On this strip x equals the value, so the three points must come back as 40, 60 and 70.
    ASSERT_TRUE(m_gauge.OnMouseDown(0, CZaraPoint(40, 5)));
    m_gauge.OnMouseMove(CZaraPoint(60, 5));
    m_gauge.OnMouseUp(0, CZaraPoint(70, 5));
    const struct {
        UINT nMsg;
        double dblValue;
    } cases[] = {
        {ZARA_ON_GAUGE_START_TRACK, 40.0},
        {ZARA_ON_GAUGE_TRACK, 60.0},
        {ZARA_ON_GAUGE_FINISH_TRACK, 70.0},
    };
    // Fatal, because the loop indexes three messages.
    ASSERT_EQ(3u, Sent().size());
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].nMsg, Sent()[i].nMsg);
        // The message number travels twice, as the message itself and inside the record; both must
        // agree.
        EXPECT_EQ(cases[i].nMsg, Sent()[i].data.nMessage);
        EXPECT_EQ(cases[i].dblValue, Sent()[i].data.dblValue);
        EXPECT_STREQ("CZaraGaugeTrackingData", Sent()[i].strRecordClass);
    }
}

TEST_F(GaugeCoreTest, DraggingSendsStartTrackAndFinishWithTheHandlersValue)
{
    EXPECT_FALSE(m_gauge.OnMouseDown(1, CZaraPoint(50, 5))) << "only the left button";
    // x = 150 is beyond the strip's right edge, so a press there must hit and starts nothing. A
    // drag already begun is free to leave the gauge.
    EXPECT_FALSE(m_gauge.OnMouseDown(0, CZaraPoint(150, 5))) << "off the gauge";
    EXPECT_EQ(-1, m_gauge.GetTrackingIndex());

    ASSERT_TRUE(m_gauge.OnMouseDown(0, CZaraPoint(40, 5)));
    EXPECT_TRUE(m_gauge.IsCaptured());
    EXPECT_EQ(40.0, m_gauge.GetValue(0));
    ASSERT_EQ(1u, Sent().size());
    EXPECT_EQ(ZARA_ON_GAUGE_START_TRACK, Sent()[0].nMsg);
    EXPECT_EQ(77u, Sent()[0].wParam);
    EXPECT_EQ(40.0, Sent()[0].data.dblValue);
    EXPECT_EQ(&m_gauge, Sent()[0].data.pGauge);
    EXPECT_TRUE(m_windows.child.m_messages.empty()) << "tracking goes to the owner window's owner";

    // A drag beyond the gauge is clamped; a handler value with reply 0 is ignored.
    m_windows.owner.m_bRewrite = TRUE;
    m_windows.owner.m_dblRewrite = 42.0;
    m_gauge.OnMouseMove(CZaraPoint(130, 5));
    // x = 130 gives 130 and is limited to 100 before the message goes out.
    EXPECT_EQ(100.0, Sent()[1].data.dblValue);
    EXPECT_EQ(100.0, m_gauge.GetValue(0));

    m_windows.owner.m_nReply = 1;
    m_gauge.OnMouseMove(CZaraPoint(70, 5));
    EXPECT_EQ(ZARA_ON_GAUGE_TRACK, Sent()[2].nMsg);
    EXPECT_EQ(42.0, m_gauge.GetValue(0)) << "a non-zero reply applies the handler's value";

    // The reply stays 1 but the record is left alone, so the value applied is the gauge's own: x =
    // -20 limited to 0.
    m_windows.owner.m_bRewrite = FALSE;
    m_gauge.OnMouseUp(0, CZaraPoint(-20, 5));
    EXPECT_EQ(ZARA_ON_GAUGE_FINISH_TRACK, Sent()[3].nMsg);
    EXPECT_EQ(0.0, m_gauge.GetValue(0));
    EXPECT_FALSE(m_gauge.IsCaptured());
}

TEST_F(GaugeCoreTest, AStartTrackVetoKeepsThePointerButTheDragGoesOn)
{
    // A non-zero reply means different things by message: at the start it refuses the new value,
    // later it applies the value in the record.
    m_windows.owner.m_nReply = 1;
    m_gauge.SetValue(10.0, 0, 0);
    ASSERT_TRUE(m_gauge.OnMouseDown(0, CZaraPoint(80, 5)));
    EXPECT_EQ(10.0, m_gauge.GetValue(0));
    // The owner replies 1 again but has not changed the record, so the pointer takes the 60 that
    // was sent.
    m_gauge.OnMouseMove(CZaraPoint(60, 5));
    EXPECT_EQ(60.0, m_gauge.GetValue(0));
    m_gauge.OnMouseUp(0, CZaraPoint(65, 5));
    EXPECT_EQ(ZARA_ON_GAUGE_FINISH_TRACK, Sent().back().nMsg);
    EXPECT_EQ(65.0, m_gauge.GetValue(0));
}

TEST_F(GaugeCoreTest, CancelModeAlwaysSendsCancelWithoutARecord)
{
    // No drag is under way, yet the message is sent; its lParam is 0, so a handler must not read a
    // record from it.
    m_gauge.OnCancelMode();
    ASSERT_EQ(1u, Sent().size());
    EXPECT_EQ(ZARA_ON_GAUGE_CANCEL_TRACK, Sent()[0].nMsg);
    EXPECT_EQ(0, Sent()[0].lParam);

    // Without a window nothing is sent and the press still moves the pointer.
    CStripGauge lonely;
    // This gauge is outside the fixture and has to be made interactive itself.
    lonely.SetInteractive(TRUE);
    EXPECT_TRUE(lonely.OnMouseDown(0, CZaraPoint(25, 5)));
    EXPECT_EQ(25.0, lonely.GetValue(0));
    lonely.OnCancelMode();
    EXPECT_FALSE(lonely.IsCaptured());
}

TEST_F(GaugeCoreTest, KeysStepWithinTheScaleInEitherDirection)
{
    // On a reversed scale Home goes to the start, 100, and End to the finish, 0, while the left
    // arrow and minus still lower the value. Plus and minus move by 5 here; 3 and 98 are so near
    // the limits that the arrows stop at 0 and 100.
    m_gauge.SetRange(100.0, 0.0);
    struct Case {
        double dblFrom;
        UINT nKey;
        double dblTo;
    } cases[] = {
        {50, VK_HOME, 100}, {50, VK_END, 0},   {3, VK_LEFT, 0},      {98, VK_RIGHT, 100},
        {50, VK_ADD, 55},   {50, VK_SUBTRACT, 45},
    };
    for (const Case& c : cases) {
        m_gauge.SetValue(c.dblFrom, 0, 0);
        // Cleared after the value is set, so the count below covers the key press alone.
        Sent().clear();
        EXPECT_TRUE(m_gauge.OnKeyboardDown(c.nKey, 1, 0)) << c.nKey;
        EXPECT_EQ(c.dblTo, m_gauge.GetValue(0)) << c.nKey;
        ASSERT_EQ(1u, Sent().size());
        // A key step is complete in itself: one finish message, with no start or track before it.
        EXPECT_EQ(ZARA_ON_GAUGE_FINISH_TRACK, Sent()[0].nMsg);
        // A key has no mouse position, which the record marks with -1.
        EXPECT_EQ(-1.0, Sent()[0].data.point.x);
    }

    Sent().clear();
    EXPECT_FALSE(m_gauge.OnKeyboardDown(VK_UP, 1, 0));
    m_gauge.SetValue(0.0, 0, 0);
    // A key that would not change the value is reported as not handled, and no message goes out.
    EXPECT_FALSE(m_gauge.OnKeyboardDown(VK_LEFT, 1, 0)) << "already at the limit";
    EXPECT_TRUE(Sent().empty());

    m_gauge.SetInteractive(FALSE);
    EXPECT_FALSE(m_gauge.OnKeyboardDown(VK_HOME, 1, 0));
}

TEST_F(GaugeCoreTest, ClicksArePostedToTheWindowAndItsOwnerWithTruncatedCoordinates)
{
    // The two words are packed as unsigned: a negative y must not spread
    // its sign over the upper half of a 64-bit lParam.
    const struct {
        CZaraPoint pt;
        // y is in the high word, x in the low one. -3.7 is cut to -3, 0xFFFD, and 12.9 to 12,
        // 0x000C, together 0x000CFFFD. Rounding would give -4 and 13 instead. 65539 is 0x10003, of
        // which the low word 3 remains.
        DWORD dwExpected;
    } cases[] = {
        {CZaraPoint(-3.7, 12.9), 0x000CFFFDu},
        {CZaraPoint(5.2, -2.5), 0xFFFE0005u},
        // Beyond an int the words are still those of the truncated value.
        {CZaraPoint(1e10, -1e10), 0x1C00E400u},
        {CZaraPoint(65539.9, -65538.2), 0xFFFE0003u},
        // A coordinate that is no number has no position: -1.
        {CZaraPoint(std::numeric_limits<double>::quiet_NaN(), 7.0), 0x0007FFFFu},
        {CZaraPoint(std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()), 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << ", " << c.pt.y);
        m_windows.child.m_messages.clear();
        Sent().clear();
        m_gauge.FireClickEvent(c.pt);
        // Clicks are posted and not sent, so nothing arrives until the message queue is pumped.
        GaugeWindows::Pump();
        ASSERT_EQ(1u, m_windows.child.m_messages.size());
        ASSERT_EQ(1u, Sent().size());
        const LPARAM lParam = Sent()[0].lParam;
        EXPECT_EQ(ZARA_ON_GAUGE_CLICK, Sent()[0].nMsg);
        // The cast from the unsigned DWORD fills the upper half of a 64-bit LPARAM with zeros, so
        // a sign-extended lParam would not be equal.
        EXPECT_EQ(static_cast<LPARAM>(c.dwExpected), lParam);
        EXPECT_EQ(lParam, m_windows.child.m_messages[0].lParam);
    }
}

TEST_F(GaugeCoreTest, TooltipAndAccessibleName)
{
    CString strTip, strDescr;
    // With neither tooltip nor name set, both questions are answered in the negative: FALSE here
    // and S_FALSE for the accessible name.
    EXPECT_FALSE(m_gauge.OnGetToolTip(CZaraPoint(), strTip, strDescr));
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = 0;
    BSTR bstr = NULL;
    EXPECT_EQ(S_FALSE, m_gauge.get_accName(self, &bstr));

    m_gauge.SetToolTip(L"Pressure", L"bar");
    EXPECT_TRUE(m_gauge.OnGetToolTip(CZaraPoint(), strTip, strDescr));
    EXPECT_EQ(CString(L"bar"), strDescr);
    // Without a name of its own the gauge is announced by its tooltip; once SetName is called
    // below, the name takes precedence.
    ASSERT_EQ(S_OK, m_gauge.get_accName(self, &bstr));
    EXPECT_STREQ(L"Pressure", bstr);
    ::SysFreeString(bstr);

    m_gauge.SetName(L"Boiler");
    ASSERT_EQ(S_OK, m_gauge.get_accName(self, &bstr));
    EXPECT_STREQ(L"Boiler", bstr);
    ::SysFreeString(bstr);
}

TEST_F(GaugeCoreTest, LabelsFormatOneDoubleAndRefuseOtherConversions)
{
    // A format is accepted when it converts exactly one double. 12.6 with %5.1f is padded to five
    // characters, and %% prints a percent sign without counting as a conversion. %s, %d or a
    // second %f would read an argument that is not there or of another type.
    struct Case {
        const wchar_t* pszFormat;
        const wchar_t* pszLabel;
    } cases[] = {
        {L"%.0f", L"13"}, {L"%5.1f%%", L" 12.6%"}, {L"v=%g", L"v=12.6"}, {L"%s", L""}, {L"%f %f", L""}, {L"%d", L""},
    };
    for (const Case& c : cases) {
        // Starts with text, so an empty result shows that a refused format clears the label and
        // does not leave it as it was.
        CString strLabel(L"x");
        m_gauge.FormatLabel(strLabel, c.pszFormat, 12.6, 0);
        EXPECT_STREQ(c.pszLabel, strLabel.GetString()) << c.pszFormat;
    }
}

TEST_F(GaugeCoreTest, TickLabelsTakeTheTextBrushOfTheirColouredRange)
{
    CCanvas canvas(60, 20);
    const CZaraBrush white(CZaraColor(1.0, 1.0, 1.0));
    const CZaraBrush red(CZaraColor(1.0, 0.0, 0.0));
    // Red is passed as the range's text brush; fill and frame stay empty, so red can reach the
    // canvas through the label alone.
    m_gauge.AddColoredRange(40.0, 60.0, CZaraBrush(), CZaraBrush(), 0, 0, 0, 0, red);
    CZaraTextFormat format(L"Arial", 18.0f);

    // Looks for pure red, which a letter's fully covered pixels have. White text contains none, so
    // one such pixel settles which brush was used.
    const auto hasRed = [&canvas]() {
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
                if (canvas.At(x, y) == 0xFF0000)
                    return true;
        return false;
    };
    // 50 lies within 40 to 60, so the range's red replaces the white passed in; 70 lies outside,
    // and the second call must keep the white.
    canvas.Paint([&](CZaraGraphicsManager* pGM) {
        m_gauge.DrawTickMarkLabel(pGM, format, CZaraRect(0, 0, 60, 20), L"MMM", 50.0, 0, white);
    });
    EXPECT_TRUE(hasRed()) << "inside the range";
    // Without this the red letters of the first drawing would still be found.
    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) {
        m_gauge.DrawTickMarkLabel(pGM, format, CZaraRect(0, 0, 60, 20), L"MMM", 70.0, 0, white);
    });
    EXPECT_FALSE(hasRed()) << "outside: the given brush";
}

}  // namespace
