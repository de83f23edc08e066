// Visual-info records of tree maps and WinUI tiles: nested groups made by
// name, defaults left out, clamped badges and types, custom properties
// kept verbatim, views, the default square size and the element records.

#include <gtest/gtest.h>

#include <memory>

#include "CZaraGlobalData.h"
#include "CZaraTagManager.h"
#include "CZaraVisualInfoXElementTreeMap.h"
#include "CZaraVisualInfoXElementTagCloud.h"
#include "CZaraVisualInfoXElementWinUITiles.h"
#include "CZaraVisualInfoXTreeMapNode.h"
#include "CZaraVisualInfoXWinUIGroupCaption.h"
#include "VisualInfoTestFixture.h"

namespace {

// Covers records that hold other records: tree-map groups, tiles with their captions and buttons,
// and tag clouds. Children are made from the type named in their text or added as raw pointers to
// the parent's arrays, and a round trip must bring them back in the same order and number. Several
// tests put the same tag name at two levels, to show that a parent does not take a child's value
// or the reverse. Defaults that depend on the regular font in g_globalData are worked out from it
// at run time, not written as fixed numbers.
class VisualInfoTileRecordsTest : public VisualInfoTest {};

}  // namespace

TEST_F(VisualInfoTileRecordsTest, TreeMapGroupsNestAndSkipUnknownNodes)
{
    CZaraVisualInfo::XTreeMapGroup group;
    EXPECT_STREQ(L"<NAME>TreeMapGroup</NAME>", TextOf(group)) << "no NODES without children";
    CZaraVisualInfo::XTreeMapNode node;
    EXPECT_STREQ(L"<NAME>TreeMapNode</NAME>", TextOf(node));

    // Four children, of which two are usable: a proper node, one with its name in the wrong case,
    // one without a name, and a group with a node of its own.
    const CString strText =
        L"<NAME>TreeMapGroup</NAME><LABEL>Top</LABEL><NODES>"
        L"<NODE><NAME>TreeMapNode</NAME><VALUE>5</VALUE><LABEL>a &amp; b</LABEL></NODE>"
        L"<NODE><NAME>treemapnode</NAME><VALUE>6</VALUE></NODE>"
        L"<NODE><VALUE>7</VALUE></NODE>"
        L"<NODE><NAME>TreeMapGroup</NAME><LABEL>Inner</LABEL><NODES>"
        L"<NODE><NAME>TreeMapNode</NAME><VALUE>8</VALUE></NODE></NODES></NODE>"
        L"</NODES>";
    // The root's own type also comes from its NAME tag, so the result is a base pointer. The cast
    // below only looks at the object; pRead keeps ownership.
    std::unique_ptr<CZaraVisualInfo::XTreeMapData> pRead(CZaraVisualInfo::XTreeMapData::CreateFromTag(strText));
    CZaraVisualInfo::XTreeMapGroup* pGroup = dynamic_cast<CZaraVisualInfo::XTreeMapGroup*>(pRead.get());
    ASSERT_TRUE(pGroup != nullptr);
    EXPECT_STREQ(L"Top", pGroup->m_strLabel) << "the group's label, not an inner one";
    ASSERT_EQ(2, pGroup->m_arNodes.GetSize()) << "a wrong-case name and a missing name are skipped";
    EXPECT_DOUBLE_EQ(5.0, pGroup->m_arNodes[0]->m_dblValue);
    EXPECT_STREQ(L"a & b", pGroup->m_arNodes[0]->m_strLabel);
    // Skipped children leave no gap, so the inner group, fourth in the text, is at index 1.
    CZaraVisualInfo::XTreeMapGroup* pInner = dynamic_cast<CZaraVisualInfo::XTreeMapGroup*>(pGroup->m_arNodes[1]);
    ASSERT_TRUE(pInner != nullptr);
    ASSERT_EQ(1, pInner->m_arNodes.GetSize());
    EXPECT_DOUBLE_EQ(8.0, pInner->m_arNodes[0]->m_dblValue);

    CZaraVisualInfo::XElementTreeMap element;
    // The root is a member and needs no creation; the new node goes into its array as a raw
    // pointer, and the test does not delete it.
    element.m_Root.m_arNodes.Add(CZaraVisualInfo::XTreeMapData::CreateFromName(L"TreeMapNode"));
    element.m_nLayoutType = 0;
    // The layout comes before the root in the written record.
    const CString strWritten = TextOf(element);
    // Find gives -1 for text that is missing, and that would pass the order check below. Both tags
    // are therefore shown to exist first.
    ASSERT_GE(strWritten.Find(L"<LAYOUT_TYPE>"), 0);
    ASSERT_GE(strWritten.Find(L"<ROOT>"), 0);
    EXPECT_LT(strWritten.Find(L"<LAYOUT_TYPE>"), strWritten.Find(L"<ROOT>")) << static_cast<LPCTSTR>(strWritten);
    CZaraVisualInfo::XElementTreeMap copy;
    copy.ReadFromTag(strWritten);
    // A missing layout would read as 1, so getting 0 shows that the tag was both written and read.
    EXPECT_EQ(0, copy.m_nLayoutType);
    EXPECT_EQ(1, copy.m_Root.m_arNodes.GetSize());
    // The copy held 0, so the 1 shows that 9 is brought down to the highest layout and the old
    // value is not kept.
    copy.ReadFromTag(L"<LAYOUT_TYPE>9</LAYOUT_TYPE>");
    EXPECT_EQ(1, copy.m_nLayoutType);
    copy.ReadFromTag(L"");
    EXPECT_EQ(1, copy.m_nLayoutType) << "a missing layout sets 1";
}

TEST_F(VisualInfoTileRecordsTest, TilesClampBadgesAndKeepCustomPropertiesAsText)
{
    CZaraVisualInfo::XWinUITile tile;
    EXPECT_STREQ(L"", TextOf(tile));
    // A custom glyph is a 15-pixel cell of the custom strip: an index past
    // the widest strip an image can be (65535 pixels, 4369 cells) names no
    // glyph, and the cell's left edge would leave an int. Tab steps from a
    // group to the next one up or down: the int range's two ends are held
    // one inside it.
    const struct {
        // Each row is read into a tile preset to glyph 4, type 1, custom glyph 6 and group 3. A
        // missing glyph or type is reset to -1 or 0, but a missing custom glyph or group keeps its
        // 6 or 3. Out-of-range values differ too: glyph 15 is cut to 9 and type 3 to 2, while
        // custom glyph 4369 becomes -1 and not 4368.
        LPCWSTR lpszText;
        int nGlyph;
        int nType;
        int nCustomGlyph;
        int nGroup;
    } cases[] = {
        {L"<BADGE_GLYPH>15</BADGE_GLYPH><TYLE_TYPE>3</TYLE_TYPE>", 9, 2, 6, 3},
        {L"<BADGE_GLYPH>-7</BADGE_GLYPH>", -1, 0, 6, 3},
        {L"", -1, 0, 6, 3},
        {L"<BADGE_CUSTOM_NUMBER>3</BADGE_CUSTOM_NUMBER>", -1, 0, 3, 3},
        {L"<BADGE_CUSTOM_NUMBER>4368</BADGE_CUSTOM_NUMBER>", -1, 0, 4368, 3},
        {L"<BADGE_CUSTOM_NUMBER>-1</BADGE_CUSTOM_NUMBER>", -1, 0, -1, 3},
        {L"<BADGE_CUSTOM_NUMBER>4369</BADGE_CUSTOM_NUMBER>", -1, 0, -1, 3},
        {L"<BADGE_CUSTOM_NUMBER>2000000000</BADGE_CUSTOM_NUMBER>", -1, 0, -1, 3},
        {L"<BADGE_CUSTOM_NUMBER>-2147483648</BADGE_CUSTOM_NUMBER>", -1, 0, -1, 3},
        {L"<GROUP>-5</GROUP>", -1, 0, 6, -5},
        {L"<GROUP>2147483646</GROUP>", -1, 0, 6, 2147483646},
        {L"<GROUP>2147483647</GROUP>", -1, 0, 6, 2147483646},
        {L"<GROUP>-2147483648</GROUP>", -1, 0, 6, -2147483647},
    };
    for (const auto& c : cases) {
        // A new tile for each row keeps one row's result from hiding a failure in the next.
        CZaraVisualInfo::XWinUITile t;
        t.m_nBadgeGlyph = 4;
        t.m_nType = 1;
        t.m_nBadgeCustomNumber = 6;
        t.m_nGroup = 3;
        t.ReadFromTag(c.lpszText);
        EXPECT_EQ(c.nGlyph, t.m_nBadgeGlyph) << CStringA(c.lpszText).GetString();
        EXPECT_EQ(c.nType, t.m_nType) << CStringA(c.lpszText).GetString();
        EXPECT_EQ(c.nCustomGlyph, t.m_nBadgeCustomNumber) << CStringA(c.lpszText).GetString();
        EXPECT_EQ(c.nGroup, t.m_nGroup) << CStringA(c.lpszText).GetString();
    }

    // The props come first and hold a TEXT of their own, so taking the first TEXT in the string
    // would give "inner". The tile's name is stored under TEXT_NAME, not NAME.
    tile.ReadFromTag(L"<CUSTOM_PROPS><TEXT>inner</TEXT></CUSTOM_PROPS><TEXT>outer</TEXT><TEXT_NAME>Mail</TEXT_NAME>");
    EXPECT_STREQ(L"outer", tile.m_strText);
    EXPECT_STREQ(L"<TEXT>inner</TEXT>", tile.m_strCustomProps);
    EXPECT_STREQ(L"Mail", tile.m_strName);
    // The props go out as raw tags, without escaping, so they can be read back exactly as they
    // came.
    EXPECT_LT(0, TextOf(tile).Find(L"<CUSTOM_PROPS><TEXT>inner</TEXT></CUSTOM_PROPS>"));
}

// A group caption is found by its group, one up or down from a tile's or
// another caption's on Tab: the int range's two ends are held one inside it,
// as the tiles' are, so a caption keeps its tiles.
TEST_F(VisualInfoTileRecordsTest, GroupCaptionsHoldTheirGroupInsideTheIntRange)
{
    // The preset group is 3, so the first row shows that a missing tag keeps the value. The last
    // row moves up by one to -2147483647, from which one step down still fits an int.
    const struct {
        LPCWSTR lpszText;
        int nGroup;
    } cases[] = {
        {L"", 3},
        {L"<GROUP>-1</GROUP>", -1},
        {L"<GROUP>2147483647</GROUP>", 2147483646},
        {L"<GROUP>-2147483648</GROUP>", -2147483647},
    };
    for (const auto& c : cases) {
        CZaraVisualInfo::XWinUIGroupCaption caption;
        caption.m_nGroup = 3;
        caption.ReadFromTag(c.lpszText);
        EXPECT_EQ(c.nGroup, caption.m_nGroup) << CStringA(c.lpszText).GetString();
    }
}

TEST_F(VisualInfoTileRecordsTest, AViewIsWrittenOnlyWithItsClass)
{
    CZaraVisualInfo::XWinUICaptionButton button;
    EXPECT_EQ(-1, TextOf(button).Find(L"VIEW")) << "nothing to say";
    // An ID and a text alone do not make a view: without the class name the whole VIEW tag is left
    // out, and both values are lost on writing.
    button.m_nViewID = 5;
    button.m_strViewText = L"Mail & more";
    EXPECT_EQ(-1, TextOf(button).Find(L"VIEW")) << "no class, no view";
    // The text is emptied again so that the expected VIEW holds just the class and the ID.
    button.m_strViewText.Empty();
    button.m_strViewRTCName = L"CMailView";
    button.m_strRTCName = L"CZaraButton";
    button.m_nCmdID = 32771;
    const CString strText = TextOf(button);
    // RTC_NAME appears twice, once for the button and once inside VIEW. The button's comes first,
    // at position 0.
    EXPECT_EQ(0, strText.Find(L"<RTC_NAME>CZaraButton</RTC_NAME>"));
    EXPECT_LT(0, strText.Find(L"<VIEW><RTC_NAME>CMailView</RTC_NAME><ID_VIEW>5</ID_VIEW></VIEW>"));
    CZaraVisualInfo::XWinUICaptionButton copy;
    copy.ReadFromTag(strText);
    EXPECT_STREQ(L"CZaraButton", copy.m_strRTCName) << "the view's class is not taken for the button's";
    EXPECT_STREQ(L"CMailView", copy.m_strViewRTCName);
    EXPECT_EQ(5u, copy.m_nViewID);
    EXPECT_EQ(32771u, copy.m_nCmdID);
}

TEST_F(VisualInfoTileRecordsTest, TheTilesElementCarriesItsPartsAndDefaultSquare)
{
    // The default square grows with the regular font, so the expected size is taken from the same
    // font. lfHeight may be negative, hence the absolute value: a height of -12 gives 12 * 12 + 10
    // = 154 wide and 12 * 10 + 10 = 130 high.
    LOGFONT lf = {};
    g_globalData.m_fontRegular.GetLogFont(&lf);
    const CZaraSize sizeSquare = CZaraVisualInfo::XElementWinUITiles::GetDefaultSquareSize();
    EXPECT_DOUBLE_EQ(std::abs(lf.lfHeight) * 12.0 + 10.0, sizeSquare.cx);
    EXPECT_DOUBLE_EQ(std::abs(lf.lfHeight) * 10.0 + 10.0, sizeSquare.cy);

    CZaraVisualInfo::XElementWinUITiles fresh;
    const CString strFresh = TextOf(fresh);
    // The square is at its default and is left out, so a record stored this way takes the size
    // that fits the font in use when it is read.
    EXPECT_EQ(-1, strFresh.Find(L"SQUARE_WIDTH"));
    EXPECT_EQ(-1, strFresh.Find(L"CAPTION_BRUSH")) << "white is the default";
    EXPECT_LT(0, strFresh.Find(L"<FILL_BRUSH>")) << "always written";

    CZaraVisualInfo::XElementWinUITiles tiles;
    tiles.m_strCaption = L"Start";
    for (int i = 0; i < 3; i++) {
        CZaraVisualInfo::XWinUITile* pTile = new CZaraVisualInfo::XWinUITile;
        // Different groups make the order visible: after the round trip the tile at index 2 must
        // still be in group 2.
        pTile->m_nGroup = i;
        tiles.m_arTiles.Add(pTile);
    }
    tiles.m_arGroupCaptions.Add(new CZaraVisualInfo::XWinUIGroupCaption);
    tiles.m_arCaptionButtons.Add(new CZaraVisualInfo::XWinUICaptionButton);
    std::unique_ptr<CZaraVisualInfo::XElement> pCopy(CZaraVisualInfo::XElement::CreateFromTag(TextOf(tiles)));
    CZaraVisualInfo::XElementWinUITiles* pTiles = dynamic_cast<CZaraVisualInfo::XElementWinUITiles*>(pCopy.get());
    ASSERT_TRUE(pTiles != nullptr);
    EXPECT_STREQ(L"Start", pTiles->m_strCaption);
    ASSERT_EQ(3, pTiles->m_arTiles.GetSize()) << "tiles at their defaults keep their places";
    EXPECT_EQ(2, pTiles->m_arTiles[2]->m_nGroup);
    EXPECT_EQ(1, pTiles->m_arGroupCaptions.GetSize());
    EXPECT_EQ(1, pTiles->m_arCaptionButtons.GetSize());
    // The text had no square, so the reader must supply the default and not zero.
    EXPECT_TRUE(pTiles->m_szSquare == sizeSquare);
}

// A stored square the tiles cannot take leaves the default one; a usable
// one is read as stored.
TEST_F(VisualInfoTileRecordsTest, AStoredSquareTheTilesCannotTakeLeavesTheDefault)
{
    const CZaraSize sizeDefault = CZaraVisualInfo::XElementWinUITiles::GetDefaultSquareSize();
    // Width and height are taken or refused together: with -120 by 90 the usable 90 is dropped as
    // well. Being positive is not enough, since 0.000001 is refused, and so is a height of 1e300.
    const struct {
        LPCWSTR pszWidth;
        LPCWSTR pszHeight;
        double cx;
        double cy;
    } cases[] = {
        {L"200", L"100", 200.0, 100.0},
        {L"0", L"0", sizeDefault.cx, sizeDefault.cy},
        {L"-120", L"90", sizeDefault.cx, sizeDefault.cy},
        {L"0.000001", L"90", sizeDefault.cx, sizeDefault.cy},
        {L"120", L"1e300", sizeDefault.cx, sizeDefault.cy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (LPCSTR)CStringA(c.pszWidth) << " x " << (LPCSTR)CStringA(c.pszHeight));
        CZaraVisualInfo::XElementWinUITiles tiles;
        // Text of a tiles element at its defaults holds no square tags, so the ones added next are
        // the only ones the reader can find.
        CString strTag = TextOf(tiles);
        strTag += CString(L"<SQUARE_WIDTH>") + c.pszWidth + L"</SQUARE_WIDTH><SQUARE_HEIGHT>" + c.pszHeight +
                  L"</SQUARE_HEIGHT>";
        CZaraVisualInfo::XElementWinUITiles read;
        read.ReadFromTag(strTag);
        EXPECT_DOUBLE_EQ(c.cx, read.m_szSquare.cx);
        EXPECT_DOUBLE_EQ(c.cy, read.m_szSquare.cy);
    }
}

TEST_F(VisualInfoTileRecordsTest, TagCloudWordsKeepOnlyWhatIsSet)
{
    CZaraVisualInfo::XTagCloudData word;
    // Only the label is given, so the weight stays 0 and the colour empty; written again, the word
    // holds the label alone, escaped as before.
    word.ReadFromTag(L"<LABEL>Salt &amp; &lt;pepper&gt;</LABEL>");
    EXPECT_DOUBLE_EQ(0.0, word.m_dblValue);
    EXPECT_TRUE(word.m_clrText.IsEmpty());
    EXPECT_STREQ(L"Salt & <pepper>", word.m_strLabel);
    EXPECT_STREQ(L"<LABEL>Salt &amp; &lt;pepper&gt;</LABEL>", TextOf(word));

    CZaraVisualInfo::XElementTagCloud cloud;
    EXPECT_EQ(5, cloud.m_nMaxWeight);
    EXPECT_TRUE(cloud.m_szMargin == CZaraSize(5.0, 5.0));
    LOGFONT lf = {};
    g_globalData.m_fontRegular.GetLogFont(&lf);
    LOGFONT lfCloud = {};
    cloud.m_TextFormat.ExportToLogFont(lfCloud);
    // Heights are compared without their sign: a regular height of 12 means 24 for the cloud.
    EXPECT_EQ(std::abs(lf.lfHeight) * 2, std::abs(lfCloud.lfHeight)) << "twice the regular font";
    const CString strFresh = TextOf(cloud);
    // The doubled font is the default format, so it is not written although it differs from the
    // regular font.
    EXPECT_EQ(-1, strFresh.Find(L"TEXTFORMAT"));
    EXPECT_EQ(-1, strFresh.Find(L"TEXT_BRUSH"));
    EXPECT_LT(0, strFresh.Find(L"<FILL_BRUSH>")) << "always written";

    // The second word has weight 0 and no label, so it has nothing to write, yet it must still
    // take up a place in the array.
    for (double dbl : {3.0, 0.0}) {
        CZaraVisualInfo::XTagCloudData* pWord = new CZaraVisualInfo::XTagCloudData;
        pWord->m_dblValue = dbl;
        cloud.m_arDataObjects.Add(pWord);
    }
    cloud.m_nSortOrder = 2;
    const CString strCloud = TextOf(cloud);
    EXPECT_LT(strCloud.Find(L"<FILL_BRUSH>"), strCloud.Find(L"<DATA_OBJECTS>"));
    // The closing tag is 15 characters long, so Right(15) must be exactly this tag, with nothing
    // after the words.
    EXPECT_STREQ(L"</DATA_OBJECTS>", strCloud.Right(15)) << "the words come last";
    std::unique_ptr<CZaraVisualInfo::XElement> pCopy(CZaraVisualInfo::XElement::CreateFromTag(TextOf(cloud)));
    CZaraVisualInfo::XElementTagCloud* pCloud = dynamic_cast<CZaraVisualInfo::XElementTagCloud*>(pCopy.get());
    ASSERT_TRUE(pCloud != nullptr);
    ASSERT_EQ(2, pCloud->m_arDataObjects.GetSize()) << "a word with weight 0 keeps its place";
    EXPECT_DOUBLE_EQ(3.0, pCloud->m_arDataObjects[0]->m_dblValue);
    EXPECT_EQ(2, pCloud->m_nSortOrder);
    // A sort order of 8 must not get through; the field still reads 2, the value it had from the
    // round trip.
    pCloud->ReadFromTag(L"<SORT_ORDER>8</SORT_ORDER>");
    EXPECT_EQ(2, pCloud->m_nSortOrder);
}
