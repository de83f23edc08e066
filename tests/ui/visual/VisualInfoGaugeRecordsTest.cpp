// Visual-info records of gauge parts: scales, pointers, coloured ranges and
// level bars, and the gauge element bases with their colours and owned
// parts.

#include <gtest/gtest.h>

#include <climits>
#include <new>

#include "CZaraTagManager.h"
#include "CZaraVisualInfoXGaugeColoredRange.h"
#include "CZaraVisualInfoXGaugeData.h"
#include "CZaraVisualInfoXGaugeLevelBar.h"
#include "CZaraVisualInfoXGaugeScale.h"
#include "CZaraVisualInfoXStaticGaugeElement.h"
#include "VisualInfoTestFixture.h"
#include "ZaraVisualInfoArrays.h"

namespace {

// Adds a tag counter to the shared fixture. The tests write records to text or read them from
// short tag strings, then check the defaults that are left out, the limits put on codes, the order
// of tags and who owns the parts.
class VisualInfoGaugeRecordsTest : public VisualInfoTest {
protected:
    // Steps one character past each hit until Find returns -1. A result of 1 thus means present
    // and not repeated.
    static int Count(const CString& strText, LPCWSTR lpszPart)
    {
        int n = 0;
        for (int i = strText.Find(lpszPart); i >= 0; i = strText.Find(lpszPart, i + 1))
            ++n;
        return n;
    }
};

// A gauge kind with one colour: its brush inside "COLORS".
class CTestGauge : public CZaraVisualInfo::XStaticGaugeElement {
public:
    // The name is handed to the base, which writes it as ELEMENT_NAME. The factory does not know
    // it, so such a gauge can only be made directly.
    CTestGauge() : XStaticGaugeElement(L"TestGauge") {}
    // The base calls this with the colour part of the text. FILL_BRUSH is therefore looked up
    // among the colours and not among the element's own tags.
    BOOL ReadColorsFromTag(const CString& strTag) override
    {
        CZaraTagManager tm(strTag);
        tm.ReadBrush(L"FILL_BRUSH", m_brColor);
        return TRUE;
    }
    void WriteColorsToTag(CString& strTag) const override
    {
        // Only the inner tag is added here; the base puts COLORS around it. With no brush set, the
        // written gauge has no COLORS tag at all.
        CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBrush(L"FILL_BRUSH", m_brColor));
    }
    CZaraBrush m_brColor;
};

// Raised and lowered by the class below; a test sets it to 0 before it counts.
int g_nScalesAlive = 0;
class CCountedScale : public CZaraVisualInfo::XGaugeScale {
public:
    CCountedScale() { ++g_nScalesAlive; }
    // This runs when a gauge deletes its scales through base pointers, because the base destructor
    // is virtual. Without that the count would not fall.
    ~CCountedScale() override { --g_nScalesAlive; }
};

}  // namespace

TEST_F(VisualInfoGaugeRecordsTest, AFreshScaleWritesOnlyItsBrushesAndClampsItsStyles)
{
    CZaraVisualInfo::XGaugeScale scale;
    const CString strText = TextOf(scale);
    // "_STYLE>" is the end of several tag names, so one search covers both the minor and the major
    // tick mark style.
    for (LPCWSTR lpszTag : {L"<START>", L"<FINISH>", L"<STEP>", L"<OFFSET_FRAME>", L"<LABEL_FORMAT>", L"_STYLE>"})
        EXPECT_EQ(-1, strText.Find(lpszTag)) << CStringA(lpszTag).GetString();
    for (LPCWSTR lpszTag : {L"<FILL_BRUSH>", L"<FILL_OUTLINE>", L"<TEXT_BRUSH>", L"<TICKMARK_MINOR_BRUSH>",
                            L"<TICKMARK_MINOR_OUTLINE_BRUSH>", L"<TICKMARK_MAJOR_BRUSH>", L"<TICKMARK_MAJOR_OUTLINE_BRUSH>"})
        EXPECT_EQ(1, Count(strText, lpszTag)) << CStringA(lpszTag).GetString();

    // Set to a value other than 0 so that the reset is visible: the text below has no major style,
    // and reading must not keep the 3.
    scale.m_nMajorTickMarkStyle = 3;
    scale.ReadFromTag(L"<MINOR_TICKMARK_POSITION>5</MINOR_TICKMARK_POSITION><MINOR_TICKMARK_STYLE>-2</MINOR_TICKMARK_STYLE>"
                      L"<FINISH>250.5</FINISH><LABEL_FORMAT>%.0f &amp; more</LABEL_FORMAT>");
    // Position 5 is cut to 2 and style -2 is raised to 0, so codes are limited at both ends.
    EXPECT_EQ(2, scale.m_nMinorTickMarkPosition);
    EXPECT_EQ(0, scale.m_nMinorTickMarkStyle);
    EXPECT_EQ(0, scale.m_nMajorTickMarkStyle) << "a missing style sets 0";
    EXPECT_DOUBLE_EQ(250.5, scale.m_dblFinish);
    EXPECT_STREQ(L"%.0f & more", scale.m_strLabelFormat);

    CZaraVisualInfo::XGaugeScale copy;
    copy.ReadFromTag(TextOf(scale));
    // The scale now holds the limited values, such as position 2 and not 5, so a second trip must
    // change nothing.
    EXPECT_STREQ(TextOf(scale), TextOf(copy));
}

TEST_F(VisualInfoGaugeRecordsTest, ScaleIdentifiersAreAlwaysWritten)
{
    CZaraVisualInfo::XGaugeLevelBar bar;
    CZaraVisualInfo::XGaugeColoredRange range;
    // Position 0 means that the tag comes first, and it is there although 0 is the starting value.
    EXPECT_EQ(0, TextOf(bar).Find(L"<SCALE_ID>0</SCALE_ID>"));
    EXPECT_EQ(0, TextOf(range).Find(L"<SCALE_ID>0</SCALE_ID>"));

    // A level bar keeps its value in LEVEL_VALUE, where a pointer uses DATA_VALUE.
    bar.ReadFromTag(L"<SCALE_ID>2</SCALE_ID><STYLE>7</STYLE><LEVEL_VALUE>42</LEVEL_VALUE>");
    EXPECT_EQ(2, bar.m_nScaleID);
    EXPECT_EQ(2, bar.m_nStyle) << "clamped to 0..2";
    EXPECT_DOUBLE_EQ(42.0, bar.m_dblValue);
    range.m_dblFinishValue = 80.0;
    range.m_nScaleID = 1;
    CZaraVisualInfo::XGaugeColoredRange rangeCopy;
    rangeCopy.ReadFromTag(TextOf(range));
    EXPECT_EQ(1, rangeCopy.m_nScaleID);
    EXPECT_DOUBLE_EQ(80.0, rangeCopy.m_dblFinishValue);
}

TEST_F(VisualInfoGaugeRecordsTest, ScaleIdentifiersAtTheEndsOfTheRangeAreWrittenAndReadBack)
{
    // These values upset a writer that forces a tag out by comparing with a neighbouring number:
    // INT_MAX + 1 and INT_MIN - 1 overflow a signed int.
    for (int nID : {INT_MAX, INT_MIN, -1}) {
        SCOPED_TRACE(nID);
        CString strTag;
        strTag.Format(L"<SCALE_ID>%d</SCALE_ID>", nID);
        CZaraVisualInfo::XGaugeLevelBar bar;
        bar.m_nScaleID = nID;
        CZaraVisualInfo::XGaugeColoredRange range;
        range.m_nScaleID = nID;
        EXPECT_EQ(0, TextOf(bar).Find(strTag));
        EXPECT_EQ(0, TextOf(range).Find(strTag));
        CZaraVisualInfo::XGaugeLevelBar barCopy;
        barCopy.ReadFromTag(TextOf(bar));
        EXPECT_EQ(nID, barCopy.m_nScaleID);
    }
}

TEST_F(VisualInfoGaugeRecordsTest, APointerKeepsItsClassNameAndReadsItsValueLast)
{
    // The name is fixed when the object is made. The text below names another kind, and reading
    // must not turn this pointer into it.
    CZaraVisualInfo::XGaugeData pointer(L"PointerCircular");
    pointer.m_dblValue = 7.0;
    pointer.ReadFromTag(L"<DATA_NAME>PointerLinear</DATA_NAME><SCALE_ID>1</SCALE_ID>");
    EXPECT_DOUBLE_EQ(7.0, pointer.m_dblValue) << "no DATA_VALUE: the value stays";
    EXPECT_STREQ(L"PointerCircular", pointer.GetDataName());
    EXPECT_EQ(1, pointer.m_nScaleID);

    pointer.m_dblValue = 33.0;
    const CString strText = TextOf(pointer);
    // This fixes the order of name, value and scale as well as the six decimals. The search text
    // stops after the 1, so the closing tag is not part of the check.
    EXPECT_EQ(0, strText.Find(L"<DATA_NAME>PointerCircular</DATA_NAME><DATA_VALUE>33.000000</DATA_VALUE><SCALE_ID>1"));
    CZaraVisualInfo::XGaugeData copy(L"PointerCircular");
    copy.ReadFromTag(strText);
    EXPECT_DOUBLE_EQ(33.0, copy.m_dblValue);
}

TEST_F(VisualInfoGaugeRecordsTest, GaugeElementsWriteTheirColoursLastAndReadThemFirst)
{
    CTestGauge fresh;
    const CString strFresh = TextOf(fresh);
    EXPECT_EQ(0, strFresh.Find(L"<ELEMENT_NAME>TestGauge</ELEMENT_NAME>"));
    EXPECT_LT(0, strFresh.Find(L"<DRAW_FLAGS>1</DRAW_FLAGS>")) << "the usual 1 is written";
    EXPECT_EQ(-1, strFresh.Find(L"FRAME_SIZE"));
    EXPECT_EQ(-1, strFresh.Find(L"<COLORS>")) << "no colours set";

    CTestGauge gauge;
    gauge.m_nFrameSize = 3;
    gauge.m_ptOffset = CPoint(4, -2);
    // The angle brackets look like a tag, so they must be escaped in the text or the tooltip would
    // break the reading of its neighbours.
    gauge.m_strToolTip = L"Speed <km/h>";
    gauge.m_brColor = CZaraBrush(CZaraColor(1.0, 0.0, 0.0));
    gauge.m_brBack = CZaraBrush(CZaraColor(0.0, 0.0, 1.0));
    gauge.m_Rect = CRect(1, 2, 3, 4);
    const CString strText = TextOf(gauge);
    // The positions fix the order: the gauge's own tags, its colours, then the general element
    // part with the background brush.
    EXPECT_LT(strText.Find(L"<FRAME_SIZE>"), strText.Find(L"<COLORS>"));
    EXPECT_LT(strText.Find(L"<COLORS>"), strText.Find(L"<BACK_BRUSH>"));

    // The colours' FILL_BRUSH is the gauge's colour, not another brush.
    CTestGauge copy;
    // POS is added at the end, outside COLORS, and is still found because tags are looked up by
    // name and not by place.
    copy.ReadFromTag(strText + L"<POS>9</POS>");
    EXPECT_TRUE(copy.m_brColor == gauge.m_brColor);
    EXPECT_TRUE(copy.m_brBack == gauge.m_brBack);
    EXPECT_EQ(3, copy.m_nFrameSize);
    EXPECT_EQ(CPoint(4, -2), copy.m_ptOffset);
    EXPECT_STREQ(L"Speed <km/h>", copy.m_strToolTip);
    EXPECT_EQ(5, copy.m_nPos) << "clamped to 0..5: above 4 is the centre";
    EXPECT_TRUE(copy.m_Rect == CRect(1, 2, 3, 4)) << "the element part reads what is left";
    EXPECT_EQ(1u, copy.m_dwDrawFlags);
}

// "POS" is read as the gauge places a sub-gauge: its five places, and the
// centre for any other code.
TEST_F(VisualInfoGaugeRecordsTest, ASubGaugePositionReadsAsTheGaugePlacesIt)
{
    // This is not a plain clamp. A missing tag or one that is not a number gives 0, but a number
    // outside 0..5 gives 5 on either side, so -1 becomes 5 and not 0. The lowest int is included
    // because negating it would overflow.
    const struct {
        LPCWSTR lpszText;
        int nPos;
    } cases[] = {
        {L"", 0},
        {L"<POS>0</POS>", 0},
        {L"<POS>3</POS>", 3},
        {L"<POS>4</POS>", 4},
        {L"<POS>5</POS>", 5},
        {L"<POS>9</POS>", 5},
        {L"<POS>-1</POS>", 5},
        {L"<POS>-2147483648</POS>", 5},
        {L"<POS>x</POS>", 0},
    };
    for (const auto& c : cases) {
        // A new gauge for each case keeps one position from showing up in the next, which matters
        // where the text has no tag.
        CTestGauge gauge;
        gauge.ReadFromTag(c.lpszText);
        EXPECT_EQ(c.nPos, gauge.m_nPos) << static_cast<const char*>(CStringA(c.lpszText));
    }
}

TEST_F(VisualInfoGaugeRecordsTest, AGaugeOwnsItsParts)
{
    // The counter is global, so it is reset here in case an earlier run left it changed.
    g_nScalesAlive = 0;
    {
        // The inner block ends the gauge's life before the count is checked. Both scales were only
        // added and never deleted here, so a 0 afterwards shows that the gauge freed them.
        CTestGauge gauge;
        gauge.m_arScales.Add(new CCountedScale);
        gauge.m_arScales.Add(new CCountedScale);
        EXPECT_EQ(2, g_nScalesAlive);
    }
    EXPECT_EQ(0, g_nScalesAlive);
    // The factory returns null for a name it does not know, even though a class with that name
    // exists in this test.
    EXPECT_EQ(nullptr, CZaraVisualInfo::XGaugeElement::CreateFromName(L"TestGauge"));
}

namespace visual_info_gauge_records_test_unit {

struct CListItem {
    CString strText;
};

// Throws before any item exists, so the array gets nothing and there is nothing to free.
CListItem* FailingItem(const CString&) { throw std::bad_alloc(); }
// The caller owns the new item.
CListItem* PlainItem(const CString& strText) { return new CListItem{strText}; }

}  // namespace visual_info_gauge_records_test_unit

// A list item whose record cannot be made (its allocation throws) leaves
// the reader's nesting depth as it was: lists read later on the thread are
// still read, however often that happened.
TEST(VisualInfoArrays, AnItemThatThrowsLeavesTheNestingDepthAsItWas)
{
    using namespace visual_info_gauge_records_test_unit;
    // If each failure left the depth one higher, it would reach the limit after kMaxNesting
    // passes. Going on to twice that number leaves no doubt.
    for (int i = 0; i < 2 * zara::visualinfo::kMaxNesting; i++) {
        CZaraTagManager tm(L"<LIST><ITEM>a</ITEM></LIST>");
        CArray<CListItem*, CListItem*> ar;
        // The exception must come out of ReadArray and not be swallowed there, while the depth is
        // still put back on the way.
        EXPECT_THROW(zara::visualinfo::ReadArray(tm, L"LIST", L"ITEM", &FailingItem, ar), std::bad_alloc) << i;
    }
    CZaraTagManager tm(L"<LIST><ITEM>a</ITEM><ITEM>b</ITEM></LIST>");
    CArray<CListItem*, CListItem*> ar;
    // The same thread now reads a good list. With the depth stuck at its limit the array would
    // stay empty and the size check would fail.
    zara::visualinfo::ReadArray(tm, L"LIST", L"ITEM", &PlainItem, ar);
    ASSERT_EQ(2, ar.GetSize());
    EXPECT_STREQ(L"a", ar[0]->strText);
    EXPECT_STREQ(L"b", ar[1]->strText);
    // CArray frees only its own storage and not what the pointers refer to, so the items are
    // deleted one by one.
    for (INT_PTR i = 0; i < ar.GetSize(); i++)
        delete ar[i];
}
