// Visual-info records of the gauge kinds: what a new record writes, round
// trips with scales, pointers of the right kind, ranges, level bars and
// dial gauges, tags of the same name inside nested items, clamped values
// and the factory by type name.

#include <gtest/gtest.h>

#include "CZaraTagManager.h"
#include "CZaraVisualInfoXCircularColoredRange.h"
#include "CZaraVisualInfoXCircularPointer.h"
#include "CZaraVisualInfoXCircularScale.h"
#include "CZaraVisualInfoXElementAnalogClock.h"
#include "CZaraVisualInfoXElementCircularProgress.h"
#include "CZaraVisualInfoXElementColor.h"
#include "CZaraVisualInfoXElementFrame.h"
#include "CZaraVisualInfoXElementImage.h"
#include "CZaraVisualInfoXElementKnob.h"
#include "CZaraVisualInfoXElementLinear.h"
#include "CZaraVisualInfoXElementNumeric.h"
#include "CZaraVisualInfoXElementSwitch.h"
#include "CZaraVisualInfoXElementText.h"
#include "CZaraVisualInfoXGaugeLevelBar.h"
#include "CZaraVisualInfoXKnobPointer.h"
#include "CZaraVisualInfoXLinearPointer.h"
#include "VisualInfoTestFixture.h"

namespace {

// Adds two helpers to the shared fixture: one counts tags in a written text, the other sends a
// record through its text and the element factory. Most tests set fields, write them with TextOf,
// reread them and compare; the others pass hand-written tags straight to ReadFromTag to see how
// odd input is handled.
class VisualInfoGaugeKindsTest : public VisualInfoTest {
protected:
    // Callers pass the opening tag with its brackets. "</CAP_BRUSH>" has a slash after the
    // bracket, so a closing tag is not counted and one written tag gives 1.
    static int Count(const CString& strText, LPCWSTR lpszPart)
    {
        int n = 0;
        // Each search starts one character after the last hit, so overlapping hits count too: "aa"
        // is in "aaa" twice. The -1 of a failed search ends the loop.
        for (int i = strText.Find(lpszPart); i >= 0; i = strText.Find(lpszPart, i + 1))
            ++n;
        return n;
    }
    // The record the factory makes for an element text, read from it.
    template <class TRecord>
    static std::unique_ptr<TRecord> Reread(const CZaraVisualInfo::XGaugeElement& record)
    {
        // TextOf gives only the inner tags of a record. They are wrapped in ELEMENT and taken out
        // again, so the factory gets the content as it would stand in a list of elements.
        CString strItem;
        CZaraTagManager::WriteItem(strItem, L"ELEMENT", TextOf(record));
        CZaraTagManager tm(strItem);
        CString strContent;
        tm.ExcludeTag(L"ELEMENT", strContent);
        CZaraVisualInfo::XElement* pElement = CZaraVisualInfo::CreateElement(strContent);
        // The factory chooses the class from the name in the text. The result is null both when it
        // made nothing and when it made a record of another kind than TRecord.
        TRecord* pRecord = dynamic_cast<TRecord*>(pElement);
        // A record of the wrong kind would be held by nobody after the cast, so it is freed here.
        // If the factory gave null, the delete does nothing.
        if (pRecord == NULL)
            delete pElement;
        return std::unique_ptr<TRecord>(pRecord);
    }
};

TEST_F(VisualInfoGaugeKindsTest, ANewCircularGaugeWritesItsColoursCapAndFontOnly)
{
    CZaraVisualInfo::XElementCircular gauge;
    const CString strText = TextOf(gauge);
    // Position 0 means that the name comes before every other tag.
    EXPECT_EQ(0, strText.Find(L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME>"));
    // The tags are counted, not just searched for, so a brush written twice fails as well as a
    // missing one.
    for (LPCWSTR lpszTag : {L"<POINTER_BRUSH>", L"<POINTER_OUTLINE>", L"<SCALE_BRUSH>", L"<SCALE_OUTLINE>",
                            L"<TEXT_BRUSH>", L"<FRAME_BRUSH>", L"<FRAME_BRUSH_INV>", L"<FRAME_OUTLINE>",
                            L"<FILL_BRUSH>", L"<CAP_BRUSH>", L"<CAP_OUTLINE>", L"<TICKMARK_BRUSH>",
                            L"<TICKMARK_OUTLINE>"})
        EXPECT_EQ(1, Count(strText, lpszTag)) << CStringA(lpszTag).GetString();
    // A missing tag gives -1, so "greater than 0" proves both that the tag is there and that
    // something stands before it. The searched text stops after the digits, because decimals may
    // follow.
    EXPECT_LT(0, strText.Find(L"<CAP_SIZE>15")) << "15 differs from the writer's 20";
    // A list without items leaves no tag at all, not an empty pair.
    for (LPCWSTR lpszTag : {L"<SCALES>", L"<POINTERS>", L"<RANGES>", L"<LEVELBARS>", L"<ELEMENTS>"})
        EXPECT_EQ(-1, strText.Find(lpszTag)) << CStringA(lpszTag).GetString();
}

TEST_F(VisualInfoGaugeKindsTest, ACircularGaugeRoundTripsItsPartsAndDialGauges)
{
    // The part arrays hold raw pointers. Parts are made with new and never deleted here because
    // the gauge owns them, so the address of a local object must not be added.
    CZaraVisualInfo::XElementCircular gauge;
    CZaraVisualInfo::XCircularScale* pScale = new CZaraVisualInfo::XCircularScale;
    pScale->m_dblFinish = 12.0;
    pScale->m_bClosed = TRUE;
    // From 90 down to -270 is 360 degrees, one full turn, as a closed scale needs.
    pScale->m_dblStartAngle = 90.0;
    pScale->m_dblFinishAngle = -270.0;
    gauge.m_arScales.Add(pScale);
    // The second scale and the second pointer keep their defaults. Such an item has few tags of
    // its own but must still count as one when the list is read, hence the sizes of 2 below.
    gauge.m_arScales.Add(new CZaraVisualInfo::XCircularScale);
    CZaraVisualInfo::XCircularPointer* pPointer = new CZaraVisualInfo::XCircularPointer;
    pPointer->m_dblValue = 3.5;
    pPointer->m_nStyle = 6;
    pPointer->m_dblSize = 0.6;
    gauge.m_arPointers.Add(pPointer);
    gauge.m_arPointers.Add(new CZaraVisualInfo::XCircularPointer);
    gauge.m_arRanges.Add(new CZaraVisualInfo::XCircularColoredRange);
    CZaraVisualInfo::XGaugeLevelBar* pBar = new CZaraVisualInfo::XGaugeLevelBar;
    pBar->m_dblValue = 40.0;
    gauge.m_arLevelBars.Add(pBar);
    // A dial gauge is a whole element with its own name, so reading the outer gauge has to create
    // this one by its type name as well.
    CZaraVisualInfo::XElementNumeric* pDate = new CZaraVisualInfo::XElementNumeric;
    pDate->m_dblValue = 17.0;
    gauge.m_arSubGauges.Add(pDate);
    // 20 is the value the writer treats as usual, while a new gauge starts at 15. If the tag were
    // left out at 20, the copy would keep its 15.
    gauge.m_dblCapSize = 20.0;
    gauge.m_Colors.m_brPointer = CZaraBrush(CZaraColor(1.0, 0.0, 0.0));

    const CString strText = TextOf(gauge);
    EXPECT_LT(0, strText.Find(L"<CAP_SIZE>20")) << "written whatever its value, so that it reads back";
    EXPECT_LT(0, strText.Find(L"<CLOSED>TRUE</CLOSED>"));
    EXPECT_EQ(-1, strText.Find(L"<START_ANGLE>")) << "a closed scale at 90 degrees";

    std::unique_ptr<CZaraVisualInfo::XElementCircular> pCopy = Reread<CZaraVisualInfo::XElementCircular>(gauge);
    ASSERT_TRUE(pCopy);
    ASSERT_EQ(2, pCopy->m_arScales.GetSize());
    // The array gives the base type, and the closed flag and the angles are reached through the
    // circular one. The cast also proves that the list made the right class.
    const CZaraVisualInfo::XCircularScale* pScaleCopy =
        dynamic_cast<const CZaraVisualInfo::XCircularScale*>(pCopy->m_arScales[0]);
    // ASSERT leaves the test here on null, before the pointer is used.
    ASSERT_NE(nullptr, pScaleCopy);
    EXPECT_TRUE(pScaleCopy->m_bClosed);
    // The text had no START_ANGLE, so this 90 cannot come from a tag; the record has to supply it
    // itself.
    EXPECT_EQ(90.0, pScaleCopy->m_dblStartAngle);
    EXPECT_EQ(-270.0, pScaleCopy->m_dblFinishAngle);
    EXPECT_EQ(12.0, pScaleCopy->m_dblFinish);
    ASSERT_EQ(2, pCopy->m_arPointers.GetSize());
    const CZaraVisualInfo::XCircularPointer* pPointerCopy =
        dynamic_cast<const CZaraVisualInfo::XCircularPointer*>(pCopy->m_arPointers[0]);
    ASSERT_NE(nullptr, pPointerCopy);
    EXPECT_EQ(3.5, pPointerCopy->m_dblValue);
    EXPECT_EQ(6, pPointerCopy->m_nStyle);
    // 0.6 has no exact binary form. Exact equality holds because its decimal text parses to the
    // same double as the literal.
    EXPECT_EQ(0.6, pPointerCopy->m_dblSize);
    EXPECT_EQ(1, pCopy->m_arRanges.GetSize());
    ASSERT_EQ(1, pCopy->m_arLevelBars.GetSize());
    EXPECT_EQ(40.0, pCopy->m_arLevelBars[0]->m_dblValue);
    ASSERT_EQ(1, pCopy->m_arSubGauges.GetSize());
    const CZaraVisualInfo::XElementNumeric* pDateCopy =
        dynamic_cast<const CZaraVisualInfo::XElementNumeric*>(pCopy->m_arSubGauges[0]);
    ASSERT_NE(nullptr, pDateCopy);
    EXPECT_EQ(17.0, pDateCopy->m_dblValue);
    EXPECT_EQ(20.0, pCopy->m_dblCapSize);
    EXPECT_TRUE(pCopy->m_Colors.m_brPointer == gauge.m_Colors.m_brPointer);
    // Writing the copy again compares every field the writer puts out, including those not checked
    // above. A field that it leaves out in both texts would not show here.
    EXPECT_EQ(TextOf(gauge), TextOf(*pCopy));
}

TEST_F(VisualInfoGaugeKindsTest, TheCapSizeReadsBackAtAnySize)
{
    // From 2^53 up, adding one to a double changes nothing.
    for (double dblCap : {0.0, 15.0, 9007199254740992.0, 1e300, -1e300}) {
        SCOPED_TRACE(dblCap);
        CZaraVisualInfo::XElementCircular gauge;
        gauge.m_dblCapSize = dblCap;
        EXPECT_LT(0, TextOf(gauge).Find(L"<CAP_SIZE>"));
        std::unique_ptr<CZaraVisualInfo::XElementCircular> pCopy = Reread<CZaraVisualInfo::XElementCircular>(gauge);
        // A failed ASSERT ends the whole test, not only this pass, so the later sizes are then not
        // tried.
        ASSERT_TRUE(pCopy);
        EXPECT_EQ(dblCap, pCopy->m_dblCapSize);
    }
}

TEST_F(VisualInfoGaugeKindsTest, PointersOfAnotherKindAndUnknownDialGaugesAreDropped)
{
    // One text serves four gauges. It has a pointer of each of three kinds and one unknown, then
    // an element with an unknown name, one with no ELEMENT_NAME and one that can be made. Each
    // gauge must pick out its own pointer and skip the rest without stopping.
    const CString strPointers = L"<POINTERS><POINTER><DATA_NAME>PointerCircular</DATA_NAME></POINTER>"
                                L"<POINTER><DATA_NAME>PointerKnob</DATA_NAME><STYLE>9</STYLE></POINTER>"
                                L"<POINTER><DATA_NAME>PointerLinear</DATA_NAME></POINTER>"
                                L"<POINTER><DATA_NAME>Unknown</DATA_NAME></POINTER></POINTERS>"
                                L"<ELEMENTS><ELEMENT><ELEMENT_NAME>Gadget</ELEMENT_NAME></ELEMENT>"
                                L"<ELEMENT><ID><NAME>x</NAME></ID></ELEMENT>"
                                L"<ELEMENT><ELEMENT_NAME>Switch</ELEMENT_NAME></ELEMENT></ELEMENTS>";
    CZaraVisualInfo::XElementCircular circular;
    circular.ReadFromTag(strPointers);
    ASSERT_EQ(1, circular.m_arPointers.GetSize());
    EXPECT_STREQ(L"PointerCircular", circular.m_arPointers[0]->GetDataName());
    // The two bad elements come before the Switch, so a reader that gave up at the first failure
    // would find none.
    ASSERT_EQ(1, circular.m_arSubGauges.GetSize());
    EXPECT_STREQ(L"Switch", circular.m_arSubGauges[0]->GetElementName());

    CZaraVisualInfo::XElementKnob knob;
    // The same text now yields the second pointer. Its STYLE of 9 is brought down to 2, the
    // highest style a knob mark keeps.
    knob.ReadFromTag(strPointers);
    ASSERT_EQ(1, knob.m_arPointers.GetSize());
    const CZaraVisualInfo::XKnobPointer* pMark = dynamic_cast<const CZaraVisualInfo::XKnobPointer*>(knob.m_arPointers[0]);
    ASSERT_NE(nullptr, pMark);
    EXPECT_EQ(2, pMark->m_nStyle) << "clamped";

    CZaraVisualInfo::XElementAnalogClock clock;
    clock.ReadFromTag(strPointers);
    // Only the number is checked: one of the four pointers fits a clock.
    EXPECT_EQ(1, clock.m_arPointers.GetSize());

    CZaraVisualInfo::XElementLinear linear;
    // The added tags stand after the lists, at the level of the gauge itself, so they belong to
    // the gauge and not to a pointer.
    linear.ReadFromTag(strPointers + L"<VERTICAL>TRUE</VERTICAL><POS>7</POS>");
    ASSERT_EQ(1, linear.m_arPointers.GetSize());
    EXPECT_STREQ(L"PointerLinear", linear.m_arPointers[0]->GetDataName());
    EXPECT_TRUE(linear.m_bVertical);
    EXPECT_EQ(5, linear.m_nPos) << "clamped to the centre";
}

TEST_F(VisualInfoGaugeKindsTest, TheClockKeepsOnlyADateIndexOfItsOwnDialGauges)
{
    // The outer clock has no date index of its own, and its only dial gauge is a clock that has
    // one. Both would use the same tag name at different depths.
    CZaraVisualInfo::XElementAnalogClock outer;
    CZaraVisualInfo::XElementAnalogClock* pInner = new CZaraVisualInfo::XElementAnalogClock;
    pInner->m_arSubGauges.Add(new CZaraVisualInfo::XElementNumeric);
    // The index counts from 0 within the clock's own dial gauges, so 0 is the numeric indicator
    // added just before.
    pInner->m_nDateIndex = 0;
    outer.m_arSubGauges.Add(pInner);
    // The single tag is the inner clock's; an index of -1 is not written.
    EXPECT_EQ(1, Count(TextOf(outer), L"<DATE_INDEX>"));

    std::unique_ptr<CZaraVisualInfo::XElementAnalogClock> pCopy = Reread<CZaraVisualInfo::XElementAnalogClock>(outer);
    ASSERT_TRUE(pCopy);
    // A search through the whole text would find the inner tag and give 0 here. The nested
    // elements have to be out of the way before the outer index is read.
    EXPECT_EQ(-1, pCopy->m_nDateIndex) << "the inner clock's index is not the outer one's";
    ASSERT_EQ(1, pCopy->m_arSubGauges.GetSize());
    const CZaraVisualInfo::XElementAnalogClock* pInnerCopy =
        dynamic_cast<const CZaraVisualInfo::XElementAnalogClock*>(pCopy->m_arSubGauges[0]);
    ASSERT_NE(nullptr, pInnerCopy);
    EXPECT_EQ(0, pInnerCopy->m_nDateIndex);

    CZaraVisualInfo::XElementAnalogClock two;
    two.m_arSubGauges.Add(new CZaraVisualInfo::XElementNumeric);
    two.m_arSubGauges.Add(new CZaraVisualInfo::XElementText);
    // With two dial gauges the valid indexes are 0 and 1. A 2 comes back as -1, while the 1 tried
    // afterwards is the last that survives.
    two.m_nDateIndex = 2;
    std::unique_ptr<CZaraVisualInfo::XElementAnalogClock> pTwo = Reread<CZaraVisualInfo::XElementAnalogClock>(two);
    ASSERT_TRUE(pTwo);
    EXPECT_EQ(-1, pTwo->m_nDateIndex) << "past the dial gauges";
    two.m_nDateIndex = 1;
    // The temporary unique_ptr lives until the end of the full expression, so the field can be
    // read through it.
    EXPECT_EQ(1, Reread<CZaraVisualInfo::XElementAnalogClock>(two)->m_nDateIndex);
}

TEST_F(VisualInfoGaugeKindsTest, NumericIndicatorsWriteTheirValueAlwaysAndStyleOneWithoutSeparator)
{
    CZaraVisualInfo::XElementNumeric classic;
    const CString strClassic = TextOf(classic);
    EXPECT_EQ(-1, strClassic.Find(L"<FRAME_SIZE>")) << "1 is where the indicator starts";
    EXPECT_LT(0, strClassic.Find(L"<DATA_VALUE>")) << "also when 0";
    EXPECT_LT(0, strClassic.Find(L"<SEPARATOR_BRUSH>"));

    CZaraVisualInfo::XElementNumeric digital;
    digital.m_nStyle = 1;
    // Style 1 writes no separator tags. The 3 is set so that a 0 in the copy shows that the width
    // was really not carried over.
    digital.m_nSeparatorWidth = 3;
    digital.m_Colors = CZaraNumericIndicatorColors(1);
    // Only the digit brush is changed after the colours of style 1 are set. A separator brush
    // equal to it in the copy must therefore have been taken from the digits while reading.
    digital.m_Colors.m_brDigit = CZaraBrush(CZaraColor(0.0, 0.5, 0.0));
    const CString strDigital = TextOf(digital);
    for (LPCWSTR lpszTag : {L"<SEPARATOR_WIDTH>", L"<TEXTFORMAT>", L"<SEPARATOR_BRUSH>"})
        EXPECT_EQ(-1, strDigital.Find(lpszTag)) << CStringA(lpszTag).GetString();
    std::unique_ptr<CZaraVisualInfo::XElementNumeric> pDigital = Reread<CZaraVisualInfo::XElementNumeric>(digital);
    ASSERT_TRUE(pDigital);
    EXPECT_EQ(1, pDigital->m_nStyle);
    EXPECT_EQ(0, pDigital->m_nSeparatorWidth);
    EXPECT_TRUE(pDigital->m_Colors.m_brSeparator == pDigital->m_Colors.m_brDigit);
    // The tolerance leaves room for a channel rounded to 8 bits, where 0.5 becomes 128/255, about
    // 0.502.
    EXPECT_NEAR(0.5, pDigital->m_Colors.m_brSeparator.GetColor().g, 0.01);

    // A style 0 indicator with an italic font: the font's STYLE is not the indicator's.
    classic.m_TextFormat = CZaraTextFormat(L"Arial", 12.0f, FW_NORMAL, 2);
    classic.m_nCells = 4;
    std::unique_ptr<CZaraVisualInfo::XElementNumeric> pClassic = Reread<CZaraVisualInfo::XElementNumeric>(classic);
    ASSERT_TRUE(pClassic);
    // A reader that took the first STYLE it met, wherever it was nested, could pick up the font's
    // 2 here.
    EXPECT_EQ(0, pClassic->m_nStyle);
    EXPECT_EQ(2, pClassic->m_TextFormat.GetFontStyle());
    EXPECT_EQ(4, pClassic->m_nCells);

    // The indicator's own frame size starts at 1, so a 6 is written.
    classic.m_nFrameSize = 6;
    // 6 is the frame size other elements start with, as the frame test below shows. If 6 were
    // taken as the default here too, the tag would be left out and the copy would keep 1.
    EXPECT_EQ(6, Reread<CZaraVisualInfo::XElementNumeric>(classic)->m_nFrameSize);
}

TEST_F(VisualInfoGaugeKindsTest, SwitchLabelsAndStylesSurviveTheirNeighbours)
{
    CZaraVisualInfo::XElementSwitch sw;
    EXPECT_EQ(-1, TextOf(sw).Find(L"<LABEL_OFF>")) << "the default";
    // The default labels are not empty. An empty one must be written as an empty tag, because a
    // missing tag would bring the default text back.
    sw.m_strLabelOff.Empty();
    sw.m_strLabelOn.Empty();
    sw.m_bValue = TRUE;
    sw.m_TextFormat = CZaraTextFormat(L"Arial", 12.0f, FW_NORMAL, 2);
    const CString strText = TextOf(sw);
    // Finding the opening and closing tags side by side proves that the tag is there and holds
    // nothing.
    EXPECT_LT(0, strText.Find(L"<LABEL_OFF></LABEL_OFF>"));
    std::unique_ptr<CZaraVisualInfo::XElementSwitch> pCopy = Reread<CZaraVisualInfo::XElementSwitch>(sw);
    ASSERT_TRUE(pCopy);
    EXPECT_TRUE(pCopy->m_strLabelOff.IsEmpty());
    EXPECT_TRUE(pCopy->m_strLabelOn.IsEmpty());
    // The font carries style 2, so a 0 here shows that the two styles were kept apart.
    EXPECT_EQ(0, pCopy->m_nStyle);
    EXPECT_EQ(2, pCopy->m_TextFormat.GetFontStyle());
    EXPECT_TRUE(pCopy->m_bValue);
    EXPECT_TRUE(pCopy->m_Colors.m_brOnFill == sw.m_Colors.m_brOnFill);
    EXPECT_EQ(1u, pCopy->m_dwDrawFlags);
}

TEST_F(VisualInfoGaugeKindsTest, StaticGaugesKeepTheirOwnOpacityApartFromTheirBrushes)
{
    CZaraVisualInfo::XElementColor lamp;
    // The half opacity belongs to the fill brush alone. The lamp's own opacity stays 1.0, and a
    // reader that mixed the two would give 0.5 for both.
    lamp.m_Colors.m_brFill.SetOpacity(0.5);
    lamp.m_nStyle = 1;
    std::unique_ptr<CZaraVisualInfo::XElementColor> pLamp = Reread<CZaraVisualInfo::XElementColor>(lamp);
    ASSERT_TRUE(pLamp);
    EXPECT_EQ(1.0, pLamp->m_dblOpacity);
    EXPECT_NEAR(0.5, pLamp->m_Colors.m_brFill.GetOpacity(), 0.01);
    EXPECT_EQ(1, pLamp->m_nStyle);
    // This test never sets a gradient type. The 12 comes from the record and has to outlast the
    // change of opacity and the trip through text.
    EXPECT_EQ(12, pLamp->m_Colors.m_brFill.GetGradientType());

    CZaraVisualInfo::XElementText text;
    // For this element DATA_VALUE is the text shown, not a number. The entity is decoded, and an
    // opacity above 1 is cut to 1.
    text.ReadFromTag(L"<OPACITY>1.5</OPACITY><DATA_VALUE>Speed &amp; time</DATA_VALUE>");
    EXPECT_EQ(1.0, text.m_dblOpacity) << "limited";
    EXPECT_STREQ(L"Speed & time", text.m_strText);
    // No DRAW_FLAGS tag was given, so this is the default of a text element; the switch above
    // reads back 1.
    EXPECT_EQ(2u, text.m_dwDrawFlags);
    EXPECT_EQ(CZaraColor(0.0, 0.0, 0.0, 1.0), text.m_brText.GetColor());

    CZaraVisualInfo::XElementImage image;
    // Alignment codes end at 3, so 9 becomes 3.
    image.ReadFromTag(L"<ALIGN_HORZ>9</ALIGN_HORZ><ASPECT_RATIO>FALSE</ASPECT_RATIO>");
    EXPECT_EQ(3, image.m_nHorzAlign);
    EXPECT_FALSE(image.m_bAspectRatio);
    // An image has no colours to write, so it leaves out the whole group.
    EXPECT_EQ(-1, TextOf(CZaraVisualInfo::XElementImage()).Find(L"<COLORS>"));

    // A frame whose element frame size is the default reads back its line width.
    CZaraVisualInfo::XElementFrame frame;
    // The record has two frame sizes: this floating-point line width and the whole-number size of
    // the element. A reader that confused them would lose the 2.5 here or the 6 below.
    frame.m_dblFrameSize = 2.5;
    frame.m_dblRadius = 4.0;
    std::unique_ptr<CZaraVisualInfo::XElementFrame> pFrame = Reread<CZaraVisualInfo::XElementFrame>(frame);
    ASSERT_TRUE(pFrame);
    EXPECT_EQ(2.5, pFrame->m_dblFrameSize);
    EXPECT_EQ(6, pFrame->m_nFrameSize);
    EXPECT_EQ(4.0, pFrame->m_dblRadius);
}

TEST_F(VisualInfoGaugeKindsTest, TheProgressIndicatorWritesItsOptionsNotTheRoundGaugeLists)
{
    CZaraVisualInfo::XElementCircularProgress progress;
    // Without a scale in the list, a missing SCALES tag would prove nothing.
    progress.m_arScales.Add(new CZaraVisualInfo::XCircularScale);
    // An empty format is a real choice, so it is written as an empty tag instead of being left
    // out.
    progress.m_Settings.m_strValueFormat.Empty();
    progress.m_Settings.m_nShapeType = 3;
    progress.m_Settings.m_bMarquee = TRUE;
    progress.m_dblValue = 30.0;
    progress.m_strValue = L"Copying";
    progress.m_ProgressColors.m_brProgressFillNonComplete = CZaraBrush(CZaraColor(0.0, 1.0, 0.0));
    const CString strText = TextOf(progress);
    for (LPCWSTR lpszTag : {L"<SCALES>", L"<CAP_SIZE>", L"<TEXTFORMAT>"})
        EXPECT_EQ(-1, strText.Find(lpszTag)) << CStringA(lpszTag).GetString();
    EXPECT_LT(0, strText.Find(L"<VALUE_FORMAT></VALUE_FORMAT>"));
    EXPECT_LT(0, strText.Find(L"<PROGRESS_FILL_NONCOMPLETE_BRUSH>"));

    std::unique_ptr<CZaraVisualInfo::XElementCircularProgress> pCopy =
        Reread<CZaraVisualInfo::XElementCircularProgress>(progress);
    ASSERT_TRUE(pCopy);
    // The settings are compared as a whole, which covers the empty format, the shape and the
    // marquee flag at once.
    EXPECT_TRUE(pCopy->m_Settings == progress.m_Settings);
    EXPECT_EQ(30.0, pCopy->m_dblValue);
    EXPECT_STREQ(L"Copying", pCopy->m_strValue);
    // The original still has its one scale; the copy has none because the list was never written.
    // That is also why the two texts below can be equal.
    EXPECT_EQ(0, pCopy->m_arScales.GetSize());
    EXPECT_TRUE(pCopy->m_ProgressColors.m_brProgressFillNonComplete ==
                progress.m_ProgressColors.m_brProgressFillNonComplete);
    EXPECT_EQ(TextOf(progress), TextOf(*pCopy));
}

TEST_F(VisualInfoGaugeKindsTest, TheFactoryKnowsTheElevenGaugeNamesExactly)
{
    for (LPCWSTR lpszName : {L"CircularGauge", L"Knob", L"AnalogClock", L"CircularProgressIndicator", L"LinearGauge",
                             L"NumericIndicator", L"Frame", L"ColorIndicator", L"TextIndicator", L"Image",
                             L"Switch"}) {
        // The factory hands over a new object, so each pass holds it in a unique_ptr that frees
        // it.
        std::unique_ptr<CZaraVisualInfo::XGaugeElement> pGauge(CZaraVisualInfo::CreateGaugeElement(lpszName));
        ASSERT_TRUE(pGauge) << CStringA(lpszName).GetString();
        // Asking the record for its name catches a factory entry that makes the wrong class.
        EXPECT_STREQ(lpszName, pGauge->GetElementName());
    }
    // Names are compared with case, so "knob" is not "Knob" and gives null.
    EXPECT_EQ(nullptr, CZaraVisualInfo::CreateGaugeElement(L"knob"));
    // Pointers come from a factory of their own. It returns the base type, so the cast is what
    // proves the kind.
    std::unique_ptr<CZaraVisualInfo::XData> pPointer(CZaraVisualInfo::CreateDataByName(L"PointerLinear"));
    EXPECT_NE(nullptr, dynamic_cast<CZaraVisualInfo::XLinearPointer*>(pPointer.get()));

    CZaraVisualInfo::XLinearPointer linear;
    // The size is cut from 2 to 1.0 and the position is raised from -1 to 0, while the value of 5
    // passes unchanged.
    linear.ReadFromTag(L"<SIZE>2</SIZE><POSITION>-1</POSITION><DATA_VALUE>5</DATA_VALUE>");
    EXPECT_EQ(1.0, linear.m_dblSize);
    EXPECT_EQ(0, linear.m_nPosition);
    EXPECT_EQ(5.0, linear.m_dblValue);
    EXPECT_LT(0, TextOf(linear).Find(L"<SCALE_ID>0</SCALE_ID>"));
}

}  // namespace
