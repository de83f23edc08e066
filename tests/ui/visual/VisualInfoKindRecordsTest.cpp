// Visual-info records of diagram kinds and hosted controls: names and
// their short forms, clamped and limited values, the table's caption, the
// grid's colour scheme, scroll-bar colours and header options.

#include <gtest/gtest.h>

#include <memory>

#include "CZaraVisualInfoXElementControlEdit.h"
#include "CZaraVisualInfoXElementControlGrid.h"
#include "CZaraVisualInfoXElementControlHost.h"
#include "CZaraVisualInfoXElementDiagramConnectorElbow.h"
#include "CZaraVisualInfoXElementDiagramConnectorShelf.h"
#include "CZaraVisualInfoXElementDiagramCustom.h"
#include "CZaraVisualInfoXElementDiagramImage.h"
#include "CZaraVisualInfoXElementDiagramTable.h"
#include "VisualInfoTestFixture.h"

namespace {

// Checks that diagram items and hosted controls keep their settings when they go out as tag text
// and come back in. A typical test sets a few fields, gets the text from the fixture's TextOf,
// reads it into a second object with ReadFromTag and compares the two. Other cases feed
// hand-written tags to show where out-of-range, missing or nested values end up. The fixture turns
// tag formatting off before each test, so the expected strings need no line breaks or tabs.
class VisualInfoKindRecordsTest : public VisualInfoTest {};

// Identifier with value 1, put in front of the hand-written diagram tags. The custom-properties
// test sets ID 1 on its fresh item by hand so that both texts can match.
const LPCWSTR kItem = L"<ITEM_ID><VALUE>1</VALUE></ITEM_ID>";

}  // namespace

// A record made from a short name reports the full one: "Table" gives an element whose name is
// "DiagramTable", while a name that is already full comes back unchanged.
TEST_F(VisualInfoKindRecordsTest, ShortNamesMakeTheFullKinds)
{
    const struct {
        LPCWSTR lpszName;
        LPCWSTR lpszWritten;
    } names[] = {
        {L"Connector", L"DiagramConnector"}, {L"Shape", L"DiagramShape"}, {L"Table", L"DiagramTable"},
        {L"DiagramConnectorShelf", L"DiagramConnectorShelf"}, {L"DiagramImage", L"DiagramImage"},
        {L"ControlGrid", L"ControlGrid"}, {L"ControlEdit", L"ControlEdit"}, {L"ControlHost", L"ControlHost"},
    };
    for (const auto& n : names) {
        // The factory returns a raw pointer that the caller must delete, so it goes straight into
        // a unique_ptr. The assertion after it stops the test before a null is dereferenced.
        std::unique_ptr<CZaraVisualInfo::XElement> pElement(CZaraVisualInfo::XElement::CreateFromName(n.lpszName));
        ASSERT_TRUE(pElement != nullptr) << CStringA(n.lpszName).GetString();
        EXPECT_STREQ(n.lpszWritten, pElement->GetElementName());
    }
    // Names are matched by case: "Table" is accepted above, "table" gives null.
    EXPECT_EQ(nullptr, CZaraVisualInfo::XElement::CreateFromName(L"table"));
}

TEST_F(VisualInfoKindRecordsTest, ConnectorKindsKeepTheirValuesInRange)
{
    CZaraVisualInfo::XElementDiagramConnectorShelf shelf;
    EXPECT_DOUBLE_EQ(10.0, shelf.m_dblOffsetShelf);
    // The CString around kItem is needed because two wide string pointers cannot be joined with +.
    // The negative offset is raised to 0, the lower limit; it does not fall back to the default of
    // 10.
    shelf.ReadFromTag(CString(kItem) + L"<OFFSET_SHELF>-5</OFFSET_SHELF>");
    EXPECT_DOUBLE_EQ(0.0, shelf.m_dblOffsetShelf);

    CZaraVisualInfo::XElementDiagramConnectorElbow elbow;
    EXPECT_EQ(0, elbow.m_nOrientation);
    // The fractions tell truncation from rounding: 3.6 rounded would be written as 4, but the text
    // must hold 3.
    elbow.m_ptResizeHandle = CZaraPoint(3.6, 4.4);
    elbow.m_nOrientation = 2;
    const CString strText = TextOf(elbow);
    EXPECT_LT(0, strText.Find(L"<RESIZE_HANDLE>3, 4</RESIZE_HANDLE>")) << "fractions dropped";
    CZaraVisualInfo::XElementDiagramConnectorElbow copy;
    copy.ReadFromTag(strText);
    EXPECT_EQ(2, copy.m_nOrientation);
    EXPECT_DOUBLE_EQ(3.0, copy.m_ptResizeHandle.x);
    // An orientation of 5 must not get through; the field reads 2 afterwards, as it did before.
    // The same read does overwrite the handle: it held 3, 4, and without a RESIZE_HANDLE tag it
    // goes back to 0.
    copy.ReadFromTag(CString(kItem) + L"<ORIENTATION>5</ORIENTATION>");
    EXPECT_EQ(2, copy.m_nOrientation);
    EXPECT_DOUBLE_EQ(0.0, copy.m_ptResizeHandle.x) << "a missing handle reads as the origin";
}

TEST_F(VisualInfoKindRecordsTest, ImagesTablesAndCustomItems)
{
    CZaraVisualInfo::XElementDiagramImage image;
    EXPECT_TRUE(image.m_bAspectRatio);
    // An alignment of 7 is cut to 3, the highest value. The picture's path sits one level down,
    // inside the nested IMAGE record.
    image.ReadFromTag(CString(kItem) + L"<ALIGN_HORZ>7</ALIGN_HORZ><IMAGE><PATH>a.png</PATH></IMAGE>");
    EXPECT_EQ(3, image.m_nHorzAlign);
    EXPECT_STREQ(L"a.png", image.m_Image.m_strPath);

    CZaraVisualInfo::XElementDiagramTable table;
    table.m_bCaption = TRUE;
    table.m_DataCaption.m_strText = L"Orders";
    table.m_nShapeType = 4;
    const CString strTable = TextOf(table);
    // The caption brush was not touched here, yet its tag is expected, unlike fields that are left
    // out at their defaults.
    EXPECT_LT(0, strTable.Find(L"<CAPTION_BRUSH>")) << "always written";
    CZaraVisualInfo::XElementDiagramTable tableCopy;
    tableCopy.ReadFromTag(strTable);
    EXPECT_TRUE(tableCopy.m_bCaption);
    EXPECT_STREQ(L"Orders", tableCopy.m_DataCaption.m_strText);
    EXPECT_EQ(4, tableCopy.m_nShapeType);
    // The copy held shape type 4 from the round trip, so the 0 comes from limiting -3 and is
    // neither the old value nor the stored one.
    tableCopy.ReadFromTag(CString(kItem) + L"<SHAPE_TYPE>-3</SHAPE_TYPE>");
    EXPECT_EQ(0, tableCopy.m_nShapeType);

    CZaraVisualInfo::XElementDiagramCustom custom;
    // The props are the caller's own text and are handed back raw: the entity stays as five
    // characters and does not become a plain ampersand.
    custom.ReadFromTag(CString(kItem) + L"<CUSTOM_NAME>Gear</CUSTOM_NAME><CUSTOM_PROPS>a &amp; b</CUSTOM_PROPS>");
    EXPECT_STREQ(L"Gear", custom.m_strCustomName);
    EXPECT_STREQ(L"a &amp; b", custom.m_strCustomProps) << "kept without decoding";
}

TEST_F(VisualInfoKindRecordsTest, HostedControlsCarryTheirColoursAndText)
{
    CZaraVisualInfo::XElementControlEdit edit;
    // (COLORREF)-1 marks a colour that is not set. RGB() leaves the top byte zero, so no real
    // colour can equal it.
    EXPECT_EQ((COLORREF)-1, edit.m_clrPrompt);
    EXPECT_TRUE(edit.m_strText.IsEmpty());
    edit.m_clrPrompt = RGB(1, 2, 3);
    // The "<" is markup in tag text, so this value comes back whole only if writing and reading
    // treat it alike.
    edit.m_strText = L"x < y";
    const CString strEdit = TextOf(edit);
    EXPECT_LT(strEdit.Find(L"<COLORS>"), strEdit.Find(L"<TEXT_VALUE>"));
    CZaraVisualInfo::XElementControlEdit editCopy;
    editCopy.ReadFromTag(strEdit);
    EXPECT_EQ(RGB(1, 2, 3), editCopy.m_clrPrompt);
    // The COLORS group was present for the prompt colour, but a colour missing inside it still
    // reads as not set.
    EXPECT_EQ((COLORREF)-1, editCopy.m_clrBackground);
    EXPECT_STREQ(L"x < y", editCopy.m_strText);

    CZaraVisualInfo::XElementControlHost host;
    host.m_clrTextHighlighted = RGB(9, 8, 7);
    CZaraVisualInfo::XElementControlHost hostCopy;
    hostCopy.ReadFromTag(TextOf(host));
    EXPECT_EQ(RGB(9, 8, 7), hostCopy.m_clrTextHighlighted);
}

TEST_F(VisualInfoKindRecordsTest, TheGridCarriesItsSchemeScrollBarsAndHeader)
{
    CZaraVisualInfo::XGridHeaderOptions header;
    EXPECT_STREQ(L"", TextOf(header));
    // FALSE is set by hand first, so a read that put TRUE in for the missing tag would show.
    header.m_bDragItems = FALSE;
    header.ReadFromTag(L"");
    EXPECT_FALSE(header.m_bDragItems) << "a missing tag keeps the value";
    header.m_dwFlags = 0;
    // Comparing with -1 accepts a match at position 0 too. A fresh header writes nothing, so a
    // zero that is written shows that 0 is not the flags' default.
    EXPECT_LT(-1, TextOf(header).Find(L"<FLAGS>0</FLAGS>"));
    CZaraVisualInfo::XGridHeaderOptions headerCopy;
    headerCopy.ReadFromTag(TextOf(header));
    EXPECT_EQ(0u, headerCopy.m_dwFlags);
    EXPECT_FALSE(headerCopy.m_bDragItems);

    CZaraVisualInfo::XElementControlGrid fresh;
    EXPECT_EQ((COLORREF)-1, fresh.m_Colors.m_EvenColors.m_clrBackground);
    EXPECT_EQ(90, fresh.m_Colors.m_EvenColors.m_nGradientAngle);
    EXPECT_EQ((COLORREF)-1, fresh.m_Colors.m_ScrollBarColors.m_clrThumb);
    EXPECT_FALSE(fresh.m_Colors.m_ScrollBarColors.m_bGradient);
    EXPECT_STREQ(L"<ELEMENT_NAME>ControlGrid</ELEMENT_NAME>", TextOf(fresh)) << "no COLORS, SCROLLBARS or HEADER";

    CZaraVisualInfo::XElementControlGrid grid;
    // One or two values are changed in separate parts of the record (two row groups, a single line
    // colour, the scroll bars and the header), so a part that is not written or not read fails its
    // own check below.
    grid.m_Colors.m_SelColorsInactive.m_clrBackground = RGB(200, 200, 255);
    grid.m_Colors.m_OddColors.m_nGradientAngle = 45;
    grid.m_Colors.m_clrHorzLine = RGB(5, 5, 5);
    grid.m_Colors.m_ScrollBarColors.m_clrThumb = RGB(10, 20, 30);
    grid.m_Colors.m_ScrollBarColors.m_bHotThumb = TRUE;
    grid.m_Header.m_bEnable = FALSE;
    const CString strGrid = TextOf(grid);
    // The group holds the changed background alone; its other settings are still at their defaults
    // and add no tags.
    EXPECT_LT(0, strGrid.Find(L"<COLORS_SEL_INACTIVE><BACKGROUND_COLOR>200, 200, 255</BACKGROUND_COLOR></COLORS_SEL_INACTIVE>"));
    EXPECT_LT(strGrid.Find(L"<COLORS>"), strGrid.Find(L"<SCROLLBARS>"));
    EXPECT_LT(strGrid.Find(L"<HORZLINE_COLOR>"), strGrid.Find(L"<COLORS_ODD>")) << "single colours before the groups";
    EXPECT_EQ(-1, strGrid.Find(L"<STYLE>")) << "the scroll bars' style stays at its default";
    CZaraVisualInfo::XElementControlGrid copy;
    copy.ReadFromTag(strGrid);
    EXPECT_EQ(RGB(200, 200, 255), copy.m_Colors.m_SelColorsInactive.m_clrBackground);
    EXPECT_EQ(45, copy.m_Colors.m_OddColors.m_nGradientAngle);
    EXPECT_EQ(RGB(5, 5, 5), copy.m_Colors.m_clrHorzLine);
    EXPECT_EQ((COLORREF)-1, copy.m_Colors.m_clrBorder) << "the groups' BORDER_COLOR is not the scheme's";
    EXPECT_EQ(RGB(10, 20, 30), copy.m_Colors.m_ScrollBarColors.m_clrThumb);
    EXPECT_TRUE(copy.m_Colors.m_ScrollBarColors.m_bHotThumb);
    EXPECT_FALSE(copy.m_Header.m_bEnable);
    // Writing the copy again and comparing whole texts also catches differences in written fields
    // that the checks above do not name.
    EXPECT_STREQ(strGrid, TextOf(copy));
}

// The props are nested in the item's text, so a search through that whole text for CUSTOM_NAME or
// SHAPE_TYPE would find the caller's tags and take them for the item's.
TEST_F(VisualInfoKindRecordsTest, CustomPropertiesKeepTagsThatShareTheItemsOwnNames)
{
    // Each kind's props hold one of its own tags and a custom name; the
    // item leaves both in the props and keeps its defaults.
    const struct {
        LPCWSTR lpszKind;
        // A tag that this kind reads as a setting of its own when it stands outside the props.
        LPCWSTR lpszOwnTag;
    } kinds[] = {
        {L"DiagramShape", L"<SHAPE_TYPE>3</SHAPE_TYPE>"},
        {L"DiagramTable", L"<CAPTION>TRUE</CAPTION>"},
        {L"DiagramImage", L"<ALIGN_HORZ>2</ALIGN_HORZ>"},
        {L"DiagramConnector", L"<CURVE_TYPE>0</CURVE_TYPE>"},
        {L"DiagramConnectorElbow", L"<ORIENTATION>1</ORIENTATION>"},
        {L"DiagramConnectorShelf", L"<OFFSET_SHELF>4</OFFSET_SHELF>"},
        {L"DiagramCustom", L"<THICKNESS>3</THICKNESS>"},
    };
    for (const auto& k : kinds) {
        // For DiagramShape this gives a CUSTOM_NAME of "theirs" followed by a SHAPE_TYPE of 3,
        // both meant for the props alone.
        const CString strProps = CString(L"<CUSTOM_NAME>theirs</CUSTOM_NAME>") + k.lpszOwnTag;
        std::unique_ptr<CZaraVisualInfo::XDiagramElement> pRead(CZaraVisualInfo::XDiagramElement::CreateFromName(k.lpszKind));
        ASSERT_TRUE(pRead != nullptr) << CStringA(k.lpszKind).GetString();
        EXPECT_TRUE(pRead->ReadFromTag(CString(kItem) + L"<CUSTOM_PROPS>" + strProps + L"</CUSTOM_PROPS>"));
        EXPECT_STREQ(strProps, pRead->m_strCustomProps) << CStringA(k.lpszKind).GetString();
        EXPECT_STREQ(L"", pRead->m_strCustomName) << CStringA(k.lpszKind).GetString();

        std::unique_ptr<CZaraVisualInfo::XDiagramElement> pFresh(CZaraVisualInfo::XDiagramElement::CreateFromName(k.lpszKind));
        // The fresh item gets just the ID and the props. If a nested tag leaked into the item that
        // was read, such as a shelf offset of 4, its text would gain a tag that this one lacks.
        pFresh->m_idItem.m_nID = 1;
        pFresh->m_strCustomProps = strProps;
        EXPECT_STREQ(TextOf(*pFresh), TextOf(*pRead)) << CStringA(k.lpszKind).GetString() << ": all else at defaults";
    }
}
