// Visual-info records of diagram parts and hosted controls: identifiers,
// anchor points, arrows, text data, and the diagram, connector and control
// element bases.

#include <gtest/gtest.h>

#include <memory>

#include "CZaraTagManager.h"
#include "CZaraVisualInfoXControlElement.h"
#include "CZaraVisualInfoXDiagramElementConnector.h"
#include "CZaraVisualInfoXDiagramTextData.h"
#include "CZaraVisualInfoXElementDiagramImage.h"
#include "VisualInfoTestFixture.h"

namespace {

// Checks that diagram and control records turn into tag text and come back with the same content.
// Each test fills a record, writes it through TextOf, reads the text into a fresh object and
// compares fields, tag order or the whole text. Two small subclasses supply the element name that
// the connector and control bases take in their constructors, and the control one also stores a
// colour. Several checks concern what is left out of the text, and what a field holds when its tag
// is absent.
class VisualInfoDiagramRecordsTest : public VisualInfoTest {};

class CTestConnector : public CZaraVisualInfo::XDiagramElementConnector {
public:
    CTestConnector() : XDiagramElementConnector(L"DiagramConnector") {}
};

// Plugs one colour into the control base. The tests call only TextOf and ReadFromTag, so m_clrBack
// makes the round trip only if the base calls these two overrides.
class CTestControl : public CZaraVisualInfo::XControlElement {
public:
    // RGB() leaves the top byte at zero, so (COLORREF)-1 cannot equal a real colour and can stand
    // for "not set".
    CTestControl() : XControlElement(L"ControlHost"), m_clrBack((COLORREF)-1) {}
    BOOL ReadColorsFromTag(const CString& strTag) override
    {
        CZaraTagManager tm(strTag);
        tm.ReadColor(L"BACKGROUND_COLOR", m_clrBack);
        return TRUE;
    }
    void WriteColorsToTag(CString& strTag) const override
    {
        // The default given here must stay the same as the constructor's value; otherwise an
        // untouched control would write a BACKGROUND_COLOR tag.
        CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteColorIfNotDefault(L"BACKGROUND_COLOR", m_clrBack, (COLORREF)-1));
    }
    COLORREF m_clrBack;
};

}  // namespace

TEST_F(VisualInfoDiagramRecordsTest, ArrowsAnchorsAndIdentifiersLeaveOutTheirDefaults)
{
    CZaraVisualInfo::XDiagramArrow arrow;
    EXPECT_STREQ(L"", TextOf(arrow));
    // Out-of-range types are pulled to the nearest limit: 12 reads as 8 and -1 as 0. Text without
    // the tag also gives 0.
    const struct {
        LPCWSTR lpszText;
        int nType;
    } types[] = {{L"<ARROW_TYPE>12</ARROW_TYPE>", 8}, {L"<ARROW_TYPE>-1</ARROW_TYPE>", 0}, {L"", 0}};
    for (const auto& t : types) {
        // A value that no case expects is set before each read. If the read left the field alone,
        // 3 would remain and the case would fail, even for empty text.
        arrow.m_nType = 3;
        arrow.ReadFromTag(t.lpszText);
        EXPECT_EQ(t.nType, arrow.m_nType) << CStringA(t.lpszText).GetString();
    }

    CZaraVisualInfo::XDiagramAnchorPoint point;
    point.m_pt = CPoint(5, 6);
    EXPECT_STREQ(L"<POINT>5, 6</POINT>", TextOf(point)) << "no OBJECT_ID at its defaults";

    CZaraVisualInfo::XDiagramID id;
    // Zero is a real identifier and must reach the text; the connector test below uses it for its
    // first anchor point.
    id.m_nID = 0;
    EXPECT_STREQ(L"<VALUE>0</VALUE>", TextOf(id));
}

TEST_F(VisualInfoDiagramRecordsTest, TextDataReadsItsOwnTagsThenItsValue)
{
    CZaraVisualInfo::XDiagramTextData text;
    // The line break and the angle brackets would clash with the tag syntax or get lost if the
    // text were written raw, so they check the escaping in both directions.
    text.m_strText = L"Line 1\r\nLine <2>";
    text.m_dblValue = 2.0;
    const CString strText = TextOf(text);
    // Position 0 means that DATA_NAME opens the record, followed directly by the value with six
    // decimals.
    EXPECT_EQ(0, strText.Find(L"<DATA_NAME>DataDiagramText</DATA_NAME><DATA_VALUE>2.000000</DATA_VALUE>"));
    std::unique_ptr<CZaraVisualInfo::XData> pRead(CZaraVisualInfo::XData::CreateFromTag(strText));
    CZaraVisualInfo::XDiagramTextData* pText = dynamic_cast<CZaraVisualInfo::XDiagramTextData*>(pRead.get());
    ASSERT_TRUE(pText != nullptr) << "the data factory knows the diagram text";
    EXPECT_STREQ(L"Line 1\r\nLine <2>", pText->m_strText);
    EXPECT_DOUBLE_EQ(2.0, pText->m_dblValue);
}

TEST_F(VisualInfoDiagramRecordsTest, AConnectorRoundTripsAndKeepsItsGreyLine)
{
    CTestConnector connector;
    connector.m_idItem.m_nID = 12;
    connector.m_idItem.m_bIsConnector = TRUE;
    connector.m_nCurveType = 0;
    connector.m_FinishArrow.m_nType = 2;
    connector.m_strCustomProps = L"<COLOR_KEY>7</COLOR_KEY>";
    connector.m_Rect = CRect(1, 1, 50, 60);
    // The points differ in id and position, (0, 0) for id 0 and (10, 20) for id 1, so a swapped
    // order shows up. Nothing here deletes them after Add; the connector is relied on to own them,
    // as it is for the text object below.
    for (int i = 0; i < 2; i++) {
        CZaraVisualInfo::XDiagramAnchorPoint* pPoint = new CZaraVisualInfo::XDiagramAnchorPoint;
        pPoint->m_idObject.m_nID = i;
        pPoint->m_pt = CPoint(10 * i, 20 * i);
        connector.m_arPoints.Add(pPoint);
    }
    CZaraVisualInfo::XDiagramTextData* pText = new CZaraVisualInfo::XDiagramTextData;
    pText->m_strText = L"label";
    connector.m_arDataObjects.Add(pText);
    const CString strText = TextOf(connector);
    EXPECT_LT(strText.Find(L"<ITEM_ID>"), strText.Find(L"<CURVE_TYPE>"));
    EXPECT_LT(strText.Find(L"<FINISH_ARROW>"), strText.Find(L"<ANCHORS>"));
    // A position above 0 means the tag was found and is not the first thing in the text; a missing
    // tag would give -1.
    EXPECT_LT(0, strText.Find(L"<CUSTOM_PROPS><COLOR_KEY>7</COLOR_KEY></CUSTOM_PROPS>"));

    CTestConnector copy;
    EXPECT_TRUE(copy.ReadFromTag(strText));
    EXPECT_EQ(12, copy.m_idItem.m_nID);
    EXPECT_TRUE(copy.m_idItem.m_bIsConnector);
    EXPECT_EQ(0, copy.m_nCurveType);
    EXPECT_EQ(2, copy.m_FinishArrow.m_nType);
    // Only the finish arrow was set, so a 0 here shows that its type did not land in the start
    // arrow.
    EXPECT_EQ(0, copy.m_StartArrow.m_nType);
    ASSERT_EQ(2, copy.m_arPoints.GetSize());
    EXPECT_EQ(1, copy.m_arPoints[1]->m_idObject.m_nID);
    EXPECT_EQ(CPoint(10, 20), copy.m_arPoints[1]->m_pt);
    ASSERT_EQ(1, copy.m_arDataObjects.GetSize());
    EXPECT_STREQ(L"<COLOR_KEY>7</COLOR_KEY>", copy.m_strCustomProps) << "kept as text, not parsed";
    EXPECT_TRUE(copy.m_Rect == CRect(1, 1, 50, 60));
    // Writing the copy again also covers written fields that have no check of their own above.
    EXPECT_STREQ(strText, TextOf(copy));

    // Without "FILL_OUTLINE" the grey line of the constructor stays.
    CTestConnector grey;
    EXPECT_TRUE(grey.ReadFromTag(L"<ITEM_ID><VALUE>3</VALUE></ITEM_ID>"));
    EXPECT_TRUE(grey.m_brOutline == CZaraBrush(CZaraColor(RGB(128, 128, 128), 1.0)));
    // Without "ITEM_ID" the item does not load.
    CTestConnector none;
    EXPECT_FALSE(none.ReadFromTag(L"<RECT>1, 2, 3, 4</RECT>"));
    EXPECT_TRUE(none.m_Rect == CRect(0, 0, 0, 0)) << "nothing further is read";
}

TEST_F(VisualInfoDiagramRecordsTest, AnImageAndItsLabelKeepTheirOwnAlignments)
{
    // In each row the image differs from its label both horizontally and vertically, for example
    // 0/1 over 2/2. If one pair overwrote the other on writing or reading, at least one check
    // would fail.
    const struct {
        int nImageHorz, nImageVert, nLabelHorz, nLabelVert;
    } cases[] = {{0, 1, 2, 2}, {3, 0, 1, 2}, {0, 0, 2, 1}, {2, 2, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nImageHorz << "/" << c.nImageVert << " over " << c.nLabelHorz << "/"
                                        << c.nLabelVert);
        CZaraVisualInfo::XElementDiagramImage image;
        image.m_idItem.m_nID = 4;
        image.m_nHorzAlign = c.nImageHorz;
        image.m_nVertAlign = c.nImageVert;
        CZaraVisualInfo::XDiagramTextData* pLabel = new CZaraVisualInfo::XDiagramTextData;
        pLabel->m_strText = L"label";
        // The format is assigned first because the assignment replaces the whole object, including
        // alignments set earlier.
        pLabel->m_TextFormat = CZaraTextFormat(L"Arial", 10.0f);
        pLabel->m_TextFormat.SetTextAlignment(c.nLabelHorz);
        pLabel->m_TextFormat.SetTextVerticalAlignment(c.nLabelVert);
        image.m_arDataObjects.Add(pLabel);

        CZaraVisualInfo::XElementDiagramImage copy;
        ASSERT_TRUE(copy.ReadFromTag(TextOf(image)));
        EXPECT_EQ(c.nImageHorz, copy.m_nHorzAlign);
        EXPECT_EQ(c.nImageVert, copy.m_nVertAlign);
        ASSERT_EQ(1, copy.m_arDataObjects.GetSize());
        // The array holds base pointers, so the cast both proves the kind of the restored object
        // and gives access to its text format.
        const auto* pCopy = dynamic_cast<const CZaraVisualInfo::XDiagramTextData*>(copy.m_arDataObjects[0]);
        ASSERT_TRUE(pCopy != nullptr);
        EXPECT_EQ(c.nLabelHorz, pCopy->m_TextFormat.GetTextAlignment());
        EXPECT_EQ(c.nLabelVert, pCopy->m_TextFormat.GetTextVerticalAlignment());
        EXPECT_STREQ(TextOf(image), TextOf(copy)) << "written again as it was";
    }
}

TEST_F(VisualInfoDiagramRecordsTest, AControlWritesItsNameFormatAndColours)
{
    CTestControl control;
    control.m_strRTCControlName = L"CZaraEdit";
    control.m_clrBack = RGB(10, 20, 30);
    const CString strText = TextOf(control);
    EXPECT_EQ(0, strText.Find(L"<ELEMENT_NAME>ControlHost</ELEMENT_NAME><RTC_CONTROL_NAME>CZaraEdit</RTC_CONTROL_NAME>"));
    // The search text stops after the last colour number, so the check does not depend on what
    // follows it. The control name must come before the colours.
    EXPECT_LT(strText.Find(L"RTC_CONTROL_NAME"), strText.Find(L"<COLORS><BACKGROUND_COLOR>10, 20, 30"));
    CTestControl copy;
    copy.ReadFromTag(strText);
    EXPECT_STREQ(L"CZaraEdit", copy.m_strRTCControlName);
    EXPECT_EQ(RGB(10, 20, 30), copy.m_clrBack);
}
