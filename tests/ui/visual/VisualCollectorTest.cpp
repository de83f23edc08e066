// Collecting tag clouds, tree maps and WinUI tiles into visual-info
// records and building them again, through the records' text; and the
// tiles' arrangement saved to and loaded from the registry.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CZaraAnalogClock.h"
#include "CZaraCircularGaugeImpl.h"
#include "CZaraCircularProgressIndicatorImpl.h"
#include "CZaraColorIndicatorImpl.h"
#include "CZaraKnob.h"
#include "CZaraLinearGaugeImpl.h"
#include "CZaraVisualInfoXElementCircularProgress.h"
#include "CZaraNumericIndicatorImpl.h"
#include "CZaraImageGaugeImpl.h"
#include "CZaraStaticFrameImpl.h"
#include "CZaraSwitchImpl.h"
#include "CZaraTagCloud.h"
#include "CZaraTextGaugeImpl.h"
#include "CZaraVisualInfoXElementCircular.h"
#include "CZaraVisualInfoXElementColor.h"
#include "CZaraVisualInfoXElementKnob.h"
#include "CZaraVisualInfoXElementLinear.h"
#include "CZaraVisualInfoXElementFrame.h"
#include "CZaraVisualInfoXElementImage.h"
#include "CZaraVisualInfoXElementNumeric.h"
#include "CZaraVisualInfoXElementSwitch.h"
#include "CZaraVisualInfoXElementText.h"
#include "CZaraTagManager.h"
#include "CZaraTreeMap.h"
#include "CZaraVisualCollector.h"
#include "CZaraVisualConstructor.h"
#include "CZaraVisualContainer.h"
#include "CZaraVisualContainerCtrl.h"
#include "CZaraVisualInfoXContainer.h"
#include "CZaraVisualInfoXElementTagCloud.h"
#include "CZaraVisualInfoXElementTreeMap.h"
#include "CZaraVisualInfoXElementWinUITiles.h"
#include "CZaraVisualInfoXTreeMapNode.h"
#include "CZaraWinUITile.h"
#include "CZaraWinUITiles.h"
#include "CZaraWinUITilesCaptionButton.h"
#include "CZaraWinUITilesGroupCaption.h"
#include "GaugeTestSupport.h"
#include "ZaraVisualResource.h"

// Stands for a tile class of the application. DECLARE_DYNCREATE gives it a run-time class name and
// creation through that name: the tiles test finds "CSpecialTile" in the record and needs the
// rebuilt tile to downcast to this class. Without the macro it would report its base's class, and
// that check would fail.
class CSpecialTile : public CZaraWinUITile {
    DECLARE_DYNCREATE(CSpecialTile)

public:
    // Overwrites whatever the string held with one fixed element, so the test can look for exactly
    // this text in the record and again in the rebuilt tile.
    void SaveCustomProps(CString& strText) override { strText = L"<MOOD>calm</MOOD>"; }
    void LoadCustomProps(const CString& strText) override { m_strLoaded = strText; }
    // Holds the argument of LoadCustomProps unparsed. It stays empty until that method is called,
    // which lets the test tell a tile that was merely created from one that also got its
    // properties back.
    CString m_strLoaded;
};
IMPLEMENT_DYNCREATE(CSpecialTile, CZaraWinUITile)

namespace {

// The trailing backslash is needed because the key name is joined straight onto the profile, as
// KeysNameTheIndexAndTheIdInHex expects. TearDown deletes this same branch through its own
// literal, so a change here has to be made there too, or the tests leave keys behind.
const LPCTSTR kTestProfile = _T("SOFTWARE\\ArdmoorTests\\WinUITiles\\");

// Writes the record and reads it back into a fresh one of the same kind.
template <class TRecord>
std::unique_ptr<TRecord> ThroughText(const CZaraVisualInfo::XElement& record)
{
    CString strText;
    record.WriteToTag(strText);
    // TRecord has to be the kind that was written, since the text is read into a new object of
    // that type and not into one chosen from the text. The copy shares nothing with the source
    // record, so callers may delete or reuse the source afterwards.
    std::unique_ptr<TRecord> pCopy(new TRecord);
    // EXPECT rather than ASSERT, because the fatal gtest macros return without a value and so do
    // not compile in a function that returns one. On a failed read the caller still gets a record,
    // with whatever was read.
    EXPECT_TRUE(pCopy->ReadFromTag(strText));
    return pCopy;
}

// Collector and constructor work on the same info: Collect fills its container and Construct
// builds from it. CollectElement and CreateVisualObject instead hand single objects back to the
// caller, and the tests here take those into unique_ptr.
class VisualCollectorTest : public ::testing::Test {
protected:
    // Must stay the first member. Members are initialised in the order of declaration and
    // destroyed in reverse, so the info exists before the two that are given it and outlives them.
    CZaraVisualInfo m_info;
    CZaraVisualCollector m_collector{m_info};
    CZaraVisualConstructor m_constructor{m_info};
};

// Builds Root > Top > (Inner > (5, 7), 20), sends the record through text and checks both the
// settings and the tree that comes out. The order of children is part of the check, as the rebuilt
// map sorts them by value.
TEST_F(VisualCollectorTest, TreeMapsKeepTheirNestedGroupsButNoLeafUnderTheRoot)
{
    CZaraTreeMap map;
    map.SetName(L"sales");
    map.SetID(12);
    // The fractions are chosen to tell cutting from rounding: 10.9, 20.7 and 40.99 become 10, 20
    // and 40 in the record, where rounding would give 11, 21 and 41.
    map.SetRect(CZaraRect(10.9, 20.7, 30.2, 40.99));
    map.SetLayoutType(0);
    map.SetGroupMargin(CZaraSize(3, 4));
    map.SetBorderBrush(SolidBrush(0x123456));
    CZaraTreeMapGroup* pTop = new CZaraTreeMapGroup(SolidBrush(0xFF0000), L"Top", CZaraColor());
    CZaraTreeMapGroup* pInner = new CZaraTreeMapGroup(SolidBrush(0x00FF00), L"Inner", CZaraColor());
    pInner->AddChild(new CZaraTreeMapNode(5, L"leaf a"));
    pInner->AddChild(new CZaraTreeMapNode(7, L"leaf b"));
    // Inner goes in before the single node on purpose. Its value is 5 + 7 = 12, less than 20, so
    // after the rebuild "big" stands at index 0 and Inner at index 1.
    pTop->AddChild(pInner);
    pTop->AddChild(new CZaraTreeMapNode(20, L"big"));
    map.AddGroup(pTop);

    std::unique_ptr<CZaraVisualInfo::XElement> pRecord(m_collector.CollectElement(map));
    ASSERT_NE(nullptr, pRecord);
    // Checked on the collected record itself, before the text is involved, so a failure here
    // points to the collector and not to writing or reading.
    EXPECT_EQ(CRect(10, 20, 30, 40), pRecord->m_Rect);
    auto pCopy = ThroughText<CZaraVisualInfo::XElementTreeMap>(*pRecord);
    // A leaf directly under the root does not come back.
    pCopy->m_Root.m_arNodes.Add(new CZaraVisualInfo::XTreeMapNode);

    std::unique_ptr<CZaraBaseVisualObject> pObject(m_constructor.CreateVisualObject(*pCopy, NULL));
    CZaraTreeMap* pMap = DYNAMIC_DOWNCAST(CZaraTreeMap, pObject.get());
    ASSERT_NE(nullptr, pMap);
    EXPECT_EQ(L"sales", pMap->GetName());
    EXPECT_EQ(12, pMap->GetID());
    EXPECT_EQ(0, pMap->GetLayoutType());
    EXPECT_EQ(CZaraSize(3, 4), pMap->GetGroupMargin());
    EXPECT_TRUE(SolidBrush(0x123456) == pMap->GetBorderBrush());
    // The record's root now holds two nodes, the Top group and the bare node added after reading.
    // One child in the rebuilt map means the constructor passed over the bare one.
    ASSERT_EQ(1, pMap->GetRootGroup().GetCount());
    const CZaraTreeMapGroup* pTopCopy = DYNAMIC_DOWNCAST(CZaraTreeMapGroup, pMap->GetRootGroup().GetChild(0));
    ASSERT_NE(nullptr, pTopCopy);
    EXPECT_EQ(L"Top", pTopCopy->GetLabel());
    ASSERT_EQ(2, pTopCopy->GetCount());
    EXPECT_EQ(L"big", pTopCopy->GetChild(0)->GetLabel()) << "re-sorted by value";
    const CZaraTreeMapGroup* pInnerCopy = DYNAMIC_DOWNCAST(CZaraTreeMapGroup, pTopCopy->GetChild(1));
    ASSERT_NE(nullptr, pInnerCopy);
    ASSERT_EQ(2, pInnerCopy->GetCount());
    EXPECT_EQ(L"leaf b", pInnerCopy->GetChild(0)->GetLabel());
    // A group's value is the sum of what is under it: 5 + 7 = 12 for Inner, and 12 + 20 = 32 for
    // the root. The sums would be off if a leaf were lost, doubled or read without its value.
    EXPECT_DOUBLE_EQ(12.0, pInnerCopy->GetValue());
    EXPECT_DOUBLE_EQ(32.0, pMap->GetRootGroup().GetValue());

    // Without the nodes flag the groups stay behind.
    CZaraVisualCollector bare(m_info, CZaraVisualCollector::COLLECT_TAG_CLOUD_DATA);
    // The second collector is given the tag cloud flag alone. It still returns a tree map record,
    // so the cast holds, but its root has no nodes.
    std::unique_ptr<CZaraVisualInfo::XElement> pBare(bare.CollectElement(map));
    EXPECT_EQ(0, static_cast<CZaraVisualInfo::XElementTreeMap*>(pBare.get())->m_Root.m_arNodes.GetSize());
}

TEST_F(VisualCollectorTest, TreeMapGroupsKeepTheInheritMarginThroughASaveAndALoad)
{
    // The pair (-1, -1) is the inherit mark and has to survive unchanged. Other negative parts end
    // up as zero one by one: (-4, 5) comes back as (0, 5), with the valid 5 untouched. Treating -1
    // like any other negative would turn inheriting groups into groups with no margin.
    const struct {
        CZaraSize sizeSaved;
        CZaraSize sizeLoaded;
    } margins[] = {
        {CZaraSize(-1, -1), CZaraSize(-1, -1)},
        {CZaraSize(2, 3), CZaraSize(2, 3)},
        {CZaraSize(-4, 5), CZaraSize(0, 5)},
    };
    for (const auto& m : margins) {
        CZaraTreeMap map;
        CZaraTreeMapGroup* pGroup = new CZaraTreeMapGroup(SolidBrush(0xFF0000), L"Group", CZaraColor());
        pGroup->SetMargin(m.sizeSaved);
        // The group gets a leaf with a value so that it is not an empty group when the map is
        // collected and built again.
        pGroup->AddChild(new CZaraTreeMapNode(5, L"leaf"));
        map.AddGroup(pGroup);

        std::unique_ptr<CZaraVisualInfo::XElement> pRecord(m_collector.CollectElement(map));
        auto pCopy = ThroughText<CZaraVisualInfo::XElementTreeMap>(*pRecord);
        std::unique_ptr<CZaraBaseVisualObject> pObject(m_constructor.CreateVisualObject(*pCopy, NULL));
        CZaraTreeMap* pMap = DYNAMIC_DOWNCAST(CZaraTreeMap, pObject.get());
        ASSERT_NE(nullptr, pMap);
        ASSERT_EQ(1, pMap->GetRootGroup().GetCount());
        // The margin is read from the group, not from the map: the map has a group margin of its
        // own, which this test leaves at its default.
        EXPECT_EQ(m.sizeLoaded, pMap->GetRootGroup().GetChild(0)->GetMargin())
            << m.sizeSaved.cx << ", " << m.sizeSaved.cy;
    }
}

// Sets values on the cloud and on one word, then follows them through record, text and a new
// cloud. The first word carries its own colours and brush, the second just a label and a weight,
// so both forms of element are written and read.
TEST_F(VisualCollectorTest, TagCloudsKeepTheirSettingsAndWords)
{
    CZaraTagCloud cloud;
    cloud.SetSortOrder(2);
    cloud.SetSortDescending(TRUE);
    cloud.SetMaxWeight(4);
    cloud.SetHorzMargin(7);
    cloud.SetFillBrush(SolidBrush(0x00FF00));
    cloud.SetTextColor(CZaraColor(static_cast<UINT>(0x0000FF), 1.0));
    CZaraTagCloudElement* pWord = new CZaraTagCloudElement(L"alpha", 3.0, CZaraColor(static_cast<UINT>(0xFF0000), 1.0),
                                                           SolidBrush(0x00FFFF));
    pWord->SetHighlightedTextColor(CZaraColor(static_cast<UINT>(0xFFFF00), 1.0));
    cloud.Add(pWord);
    cloud.Add(new CZaraTagCloudElement(L"beta", 1.0));

    std::unique_ptr<CZaraVisualInfo::XElement> pRecord(m_collector.CollectElement(cloud));
    ASSERT_NE(nullptr, pRecord);
    // Counted before the text is written, which separates a word missed by the collector from one
    // lost in writing or reading. The cast relies on a tag cloud giving a tag cloud record.
    EXPECT_EQ(2, static_cast<CZaraVisualInfo::XElementTagCloud*>(pRecord.get())->m_arDataObjects.GetSize());
    auto pCopy = ThroughText<CZaraVisualInfo::XElementTagCloud>(*pRecord);
    std::unique_ptr<CZaraBaseVisualObject> pObject(m_constructor.CreateVisualObject(*pCopy, NULL));
    CZaraTagCloud* pCloud = DYNAMIC_DOWNCAST(CZaraTagCloud, pObject.get());
    ASSERT_NE(nullptr, pCloud);
    EXPECT_EQ(2, pCloud->GetSortOrder());
    EXPECT_TRUE(pCloud->IsSortDescending());
    EXPECT_EQ(4, pCloud->GetMaxWeight());
    EXPECT_DOUBLE_EQ(7.0, pCloud->GetHorzMargin());
    EXPECT_TRUE(SolidBrush(0x00FF00) == pCloud->GetFillBrush());
    EXPECT_EQ(CZaraColor(static_cast<UINT>(0x0000FF), 1.0), pCloud->GetTextColor());
    ASSERT_EQ(2, pCloud->GetCount());
    EXPECT_EQ(L"beta", pCloud->GetElements().GetTail()->GetLabel()) << "in insertion order";
    // Head and tail are taken from the element list, which keeps the order of Add: "alpha" first,
    // "beta" last. The sort order set above is a setting of the cloud and is checked separately.
    const CZaraTagCloudElement* pCopyWord = pCloud->GetElements().GetHead();
    EXPECT_EQ(L"alpha", pCopyWord->GetLabel());
    EXPECT_DOUBLE_EQ(3.0, pCopyWord->GetValue());
    EXPECT_EQ(CZaraColor(static_cast<UINT>(0xFFFF00), 1.0), pCopyWord->GetHighlightedTextColor());
    EXPECT_TRUE(SolidBrush(0x00FFFF) == pCopyWord->GetBackgroundBrush());
}

// Three stages are checked in turn: the collected record, the copy read from its text, and the
// control built from that copy. They differ on purpose, since the Back button's flag is present in
// the first and gone from the second.
TEST_F(VisualCollectorTest, TilesKeepButtonsCaptionsAndTilesWithTheirClassesAndCustomProperties)
{
    CZaraWinUITiles tiles;
    tiles.SetCaption(L"Start", 6.0);
    tiles.SetHorizontalLayout(FALSE);
    tiles.EnableDragAndDrop(TRUE);
    // Makes a button the control supplies itself. The record keeps it as a flag, so its caption
    // button list holds one entry, the button with command 44, and not two.
    tiles.EnableNavigationBackButton(TRUE);
    CZaraWinUITilesCaptionButton* pButton = new CZaraWinUITilesCaptionButton(44);
    pButton->SetName(L"Search");
    pButton->SetDescriptionText(L"everything");
    tiles.AddCaptionButton(pButton);
    tiles.SetGroupCaption(1, L"Second", CZaraColor(), TRUE, SolidBrush(0x101010));
    CSpecialTile* pSpecial = new CSpecialTile;
    pSpecial->SetName(L"special");
    pSpecial->SetBadgeNumber(5);
    // Added first but placed in group 1, while the plain tile follows in group 0. The record lists
    // tiles in the order they were added, so index 0 is the special tile; a list ordered by group
    // would swap the two.
    tiles.AddTile(pSpecial, 1);
    CZaraWinUITile* pPlain = new CZaraWinUITile(L"plain", CZaraWinUITile::TYPE_WIDE, CZaraColor(), SolidBrush(0x800000));
    pPlain->SetHeader(L"Head");
    pPlain->SetImportance(3);
    // Gives the view a class and an identifier but no text. The record then takes the tile's name,
    // "plain", as its view text.
    pPlain->SetView(RUNTIME_CLASS(CZaraVisualContainerCtrl), 9, NULL);
    tiles.AddTile(pPlain, 0);

    std::unique_ptr<CZaraVisualInfo::XElement> pRecord(m_collector.CollectElement(tiles));
    auto* pTilesRecord = static_cast<CZaraVisualInfo::XElementWinUITiles*>(pRecord.get());
    ASSERT_NE(nullptr, pTilesRecord);
    EXPECT_TRUE(pTilesRecord->m_bNavigationButton);
    ASSERT_EQ(1, pTilesRecord->m_arCaptionButtons.GetSize()) << "the Back button is a flag, not an item";
    ASSERT_EQ(2, pTilesRecord->m_arTiles.GetSize());
    EXPECT_EQ(L"CSpecialTile", pTilesRecord->m_arTiles[0]->m_strRTCName);
    // A tile of the basic class is recorded with an empty class name; a name is written for a
    // derived class such as the one above. The empty name is enough for the constructor to make a
    // CZaraWinUITile.
    EXPECT_EQ(L"", pTilesRecord->m_arTiles[1]->m_strRTCName);
    EXPECT_EQ(L"<MOOD>calm</MOOD>", pTilesRecord->m_arTiles[0]->m_strCustomProps);
    EXPECT_EQ(L"plain", pTilesRecord->m_arTiles[1]->m_strViewText) << "no view text: the name";

    auto pCopy = ThroughText<CZaraVisualInfo::XElementWinUITiles>(*pRecord);
    EXPECT_FALSE(pCopy->m_bNavigationButton) << "not in the text";
    pCopy->m_arTiles[1]->m_nBadgeGlyph = 3;  // with a number too: the number wins
    pCopy->m_arTiles[1]->m_nBadgeNumber = 5;
    std::unique_ptr<CZaraBaseVisualObject> pObject(m_constructor.CreateVisualObject(*pCopy, NULL));
    CZaraWinUITiles* pTiles = DYNAMIC_DOWNCAST(CZaraWinUITiles, pObject.get());
    ASSERT_NE(nullptr, pTiles);
    EXPECT_EQ(L"Start", pTiles->GetCaption());
    EXPECT_DOUBLE_EQ(6.0, pTiles->GetCaptionExtraHeight());
    EXPECT_FALSE(pTiles->IsHorizontalLayout());
    EXPECT_TRUE(pTiles->IsDragAndDrop());
    // Follows from the text and not from the control that was collected: the flag was TRUE in the
    // first record, is not written, and so is FALSE in the copy this control is built from.
    EXPECT_FALSE(pTiles->IsNavigationBackButton());
    ASSERT_EQ(1, static_cast<int>(pTiles->GetCaptionButtons().GetCount()));
    const CZaraWinUITilesCaptionButton* pButtonCopy = pTiles->GetCaptionButtons().GetHead();
    EXPECT_EQ(44u, pButtonCopy->GetCommandID());
    EXPECT_EQ(L"everything", pButtonCopy->GetDescriptionText());
    const CZaraWinUITilesGroupCaption* pCaption = pTiles->GetGroupCaption(1);
    ASSERT_NE(nullptr, pCaption);
    EXPECT_TRUE(pCaption->IsClickable());
    EXPECT_TRUE(SolidBrush(0x101010) == pCaption->GetFillBrush());

    ASSERT_EQ(2, static_cast<int>(pTiles->GetTiles().GetCount()));
    // The downcast gives null unless the object really is a CSpecialTile, so this shows that the
    // class was looked up by its recorded name. The properties kept in m_strLoaded then show that
    // LoadCustomProps was called on the new tile.
    CSpecialTile* pSpecialCopy = DYNAMIC_DOWNCAST(CSpecialTile, pTiles->GetTiles().GetHead());
    ASSERT_NE(nullptr, pSpecialCopy) << "made from its class name";
    EXPECT_EQ(L"<MOOD>calm</MOOD>", pSpecialCopy->m_strLoaded);
    EXPECT_EQ(1, pSpecialCopy->GetGroup());
    EXPECT_EQ(5, pSpecialCopy->GetBadgeNumber());
    const CZaraWinUITile* pPlainCopy = pTiles->GetTiles().GetTail();
    EXPECT_EQ(CZaraWinUITile::TYPE_WIDE, pPlainCopy->GetType());
    EXPECT_EQ(L"Head", pPlainCopy->GetHeader());
    EXPECT_EQ(3, pPlainCopy->GetImportance());
    EXPECT_TRUE(SolidBrush(0x800000) == pPlainCopy->GetFillBrush());
    EXPECT_EQ(5, pPlainCopy->GetBadgeNumber());
    // Minus one means no glyph. The copy's record asked for glyph 3 and number 5 at once, and a
    // badge shows one of them, so the number 5 is kept and the glyph given up.
    EXPECT_EQ(-1, pPlainCopy->GetBadgeGlyph());
    // Compares pointers to run-time class structures, of which there is one for a class. The view
    // class therefore has to be resolved from the text back to the very same structure, not just
    // to an equal name.
    EXPECT_EQ(RUNTIME_CLASS(CZaraVisualContainerCtrl), pPlainCopy->GetViewClass());
    EXPECT_EQ(9u, pPlainCopy->GetViewID());

    // Without the tiles flag: buttons only.
    CZaraVisualCollector bare(m_info, CZaraVisualCollector::COLLECT_TAG_CLOUD_DATA);
    // The tiles flag governs the group captions as well as the tiles, so both lists are empty
    // here, although the control has two tiles and a caption. The caption button is collected
    // regardless of that flag.
    std::unique_ptr<CZaraVisualInfo::XElement> pBare(bare.CollectElement(tiles));
    auto* pBareTiles = static_cast<CZaraVisualInfo::XElementWinUITiles*>(pBare.get());
    EXPECT_EQ(0, pBareTiles->m_arTiles.GetSize());
    EXPECT_EQ(0, pBareTiles->m_arGroupCaptions.GetSize());
    EXPECT_EQ(1, pBareTiles->m_arCaptionButtons.GetSize());
}

// A static gauge of no kind the records know.
class CBareStaticGauge : public CZaraStaticGaugeImpl {
public:
    // Does nothing, since the gauge is handed to the collector and not drawn.
    void OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD) override {}
    CZaraSize GetDefaultGaugeSize(CZaraGraphicsManager*, const CZaraBaseVisualObject*) override { return CZaraSize(); }
};

// The first half collects a gauge of each kind and keeps the copies read from text; the second
// half builds gauges from those same copies. The copies therefore have to live to the end of the
// test, and changing one early changes what is built later.
TEST_F(VisualCollectorTest, StaticGaugesAndNumericIndicatorsKeepTheirSettings)
{
    CZaraTextGaugeImpl text;
    text.SetText(L"Ready", SolidBrush(0x00FF00));
    text.SetFillBrush(SolidBrush(0x101010));
    text.SetOpacity(0.5);
    text.SetToolTip(L"state", L"of the merge");
    text.SetFrameSize(3);
    std::unique_ptr<CZaraVisualInfo::XElement> pRecord(m_collector.CollectElement(text));
    ASSERT_NE(nullptr, pRecord);
    auto pText = ThroughText<CZaraVisualInfo::XElementText>(*pRecord);
    EXPECT_EQ(L"Ready", pText->m_strText);
    EXPECT_TRUE(SolidBrush(0x00FF00) == pText->m_brText);
    EXPECT_TRUE(SolidBrush(0x101010) == pText->m_brBack);
    EXPECT_DOUBLE_EQ(0.5, pText->m_dblOpacity);
    EXPECT_EQ(L"state", pText->m_strToolTip);
    EXPECT_EQ(L"of the merge", pText->m_strDescription);
    EXPECT_EQ(3, pText->m_nFrameSize);

    CZaraColorIndicatorImpl lamp;
    lamp.SetColor(SolidBrush(0xFF0000), SolidBrush(0x800000));
    lamp.SetStyle(1);
    lamp.SetStretched(TRUE);
    // Deletes the record of the previous gauge. The copy made from it stays valid, because it was
    // read from text and holds nothing of the old record. The same variable is reused this way for
    // the gauges that follow.
    pRecord.reset(m_collector.CollectElement(lamp));
    ASSERT_NE(nullptr, pRecord);
    auto pColor = ThroughText<CZaraVisualInfo::XElementColor>(*pRecord);
    EXPECT_TRUE(SolidBrush(0xFF0000) == pColor->m_Colors.m_brFill);
    EXPECT_TRUE(SolidBrush(0x800000) == pColor->m_Colors.m_brOutline);
    EXPECT_EQ(1, pColor->m_nStyle);
    EXPECT_TRUE(pColor->m_bStretched);

    CZaraStaticFrameImpl frame;
    // This frame size is a fraction and is compared as a double, unlike the text gauge's whole
    // number above. A record that stored it as an integer would give 4 and fail.
    frame.SetFrameSize(4.5);
    frame.SetCornerRadius(6.0);
    pRecord.reset(m_collector.CollectElement(frame));
    ASSERT_NE(nullptr, pRecord);
    auto pFrame = ThroughText<CZaraVisualInfo::XElementFrame>(*pRecord);
    EXPECT_DOUBLE_EQ(4.5, pFrame->m_dblFrameSize);
    EXPECT_DOUBLE_EQ(6.0, pFrame->m_dblRadius);

    CZaraNumericIndicatorImpl numeric;
    // Cells, decimals and leading zeros are written straight to public members, while style and
    // value go through setters. The record has to pick up both.
    numeric.m_nCells = 9;
    numeric.m_nDecimals = 3;
    numeric.m_bDrawLeadingZeros = TRUE;
    numeric.SetStyle(1);
    numeric.SetValue(12.5, FALSE);
    pRecord.reset(m_collector.CollectElement(numeric));
    ASSERT_NE(nullptr, pRecord);
    auto pNumeric = ThroughText<CZaraVisualInfo::XElementNumeric>(*pRecord);
    EXPECT_EQ(9, pNumeric->m_nCells);
    EXPECT_EQ(3, pNumeric->m_nDecimals);
    EXPECT_TRUE(pNumeric->m_bLeadingZeros);
    EXPECT_EQ(1, pNumeric->m_nStyle);
    EXPECT_DOUBLE_EQ(12.5, pNumeric->m_dblValue);

    CZaraSwitchImpl toggle;
    toggle.m_strLabelOn = L"Yes";
    toggle.m_bOn = TRUE;
    toggle.m_nStyle = 2;
    pRecord.reset(m_collector.CollectElement(toggle));
    ASSERT_NE(nullptr, pRecord);
    auto pSwitch = ThroughText<CZaraVisualInfo::XElementSwitch>(*pRecord);
    EXPECT_EQ(L"Yes", pSwitch->m_strLabelOn);
    EXPECT_TRUE(pSwitch->m_bValue);
    EXPECT_EQ(2, pSwitch->m_nStyle);

    CZaraImageGaugeImpl picture;
    // The image is named by resource identifier and type. The record keeps that name and not the
    // pixels, so both parts are needed to load the image again.
    picture.SetImage(CZaraImage(IDB_ZARA_TILES_BADGES, L"PNG"));
    pRecord.reset(m_collector.CollectElement(picture));
    ASSERT_NE(nullptr, pRecord);
    auto pPicture = ThroughText<CZaraVisualInfo::XElementImage>(*pRecord);
    EXPECT_EQ(static_cast<UINT>(IDB_ZARA_TILES_BADGES), pPicture->m_Image.m_ID.m_nValue);
    EXPECT_EQ(L"PNG", pPicture->m_Image.m_strType);

    CBareStaticGauge bare;
    // For a static gauge of unknown kind the collector returns null instead of a base record, so
    // callers have to check the result before using it.
    EXPECT_EQ(nullptr, m_collector.CollectElement(bare)) << "no bare static record";

    // And back: each record makes its kind again.
    std::unique_ptr<CZaraBaseVisualObject> pObject(m_constructor.CreateVisualObject(*pText, NULL));
    CZaraTextGaugeImpl* pTextCopy = DYNAMIC_DOWNCAST(CZaraTextGaugeImpl, pObject.get());
    ASSERT_NE(nullptr, pTextCopy);
    EXPECT_EQ(L"Ready", pTextCopy->GetText());
    EXPECT_TRUE(SolidBrush(0x00FF00) == pTextCopy->GetTextBrush());
    EXPECT_DOUBLE_EQ(0.5, pTextCopy->GetOpacity());
    EXPECT_EQ(L"state", pTextCopy->GetToolTip());
    EXPECT_EQ(3, pTextCopy->GetFrameSize());
    // An empty format in the record keeps the gauge's own.
    const CZaraTextFormat formatOwn = CZaraTextGaugeImpl().GetTextFormat();
    pText->m_TextFormat = CZaraTextFormat();
    // This deletes the gauge made before, so pTextCopy must not be used from here on. The
    // unchecked cast below is possible because this same record has just been shown to give a text
    // gauge.
    pObject.reset(m_constructor.CreateVisualObject(*pText, NULL));
    EXPECT_TRUE(formatOwn == static_cast<CZaraTextGaugeImpl*>(pObject.get())->GetTextFormat());

    pObject.reset(m_constructor.CreateVisualObject(*pColor, NULL));
    CZaraColorIndicatorImpl* pLamp = DYNAMIC_DOWNCAST(CZaraColorIndicatorImpl, pObject.get());
    ASSERT_NE(nullptr, pLamp);
    EXPECT_TRUE(SolidBrush(0xFF0000) == pLamp->GetLampFillBrush());
    EXPECT_EQ(1, pLamp->GetStyle());
    EXPECT_TRUE(pLamp->IsStretched());

    pObject.reset(m_constructor.CreateVisualObject(*pFrame, NULL));
    CZaraStaticFrameImpl* pFrameCopy = DYNAMIC_DOWNCAST(CZaraStaticFrameImpl, pObject.get());
    ASSERT_NE(nullptr, pFrameCopy);
    EXPECT_DOUBLE_EQ(4.5, pFrameCopy->GetFrameSize());
    EXPECT_DOUBLE_EQ(6.0, pFrameCopy->GetCornerRadius());

    pObject.reset(m_constructor.CreateVisualObject(*pNumeric, NULL));
    CZaraNumericIndicatorImpl* pNumericCopy = DYNAMIC_DOWNCAST(CZaraNumericIndicatorImpl, pObject.get());
    ASSERT_NE(nullptr, pNumericCopy);
    EXPECT_EQ(9, pNumericCopy->m_nCells);
    EXPECT_EQ(3, pNumericCopy->m_nDecimals);
    EXPECT_EQ(1, pNumericCopy->GetStyle());
    EXPECT_DOUBLE_EQ(12.5, pNumericCopy->GetValue(0));

    pObject.reset(m_constructor.CreateVisualObject(*pSwitch, NULL));
    CZaraSwitchImpl* pSwitchCopy = DYNAMIC_DOWNCAST(CZaraSwitchImpl, pObject.get());
    ASSERT_NE(nullptr, pSwitchCopy);
    EXPECT_EQ(L"Yes", pSwitchCopy->m_strLabelOn);
    EXPECT_TRUE(pSwitchCopy->m_bOn);

    pObject.reset(m_constructor.CreateVisualObject(*pPicture, NULL));
    CZaraImageGaugeImpl* pPictureCopy = DYNAMIC_DOWNCAST(CZaraImageGaugeImpl, pObject.get());
    ASSERT_NE(nullptr, pPictureCopy);
    EXPECT_EQ(static_cast<UINT>(IDB_ZARA_TILES_BADGES), pPictureCopy->GetImage().GetResourceID());
}

// An object of no kind the records know.
class CPlainObject : public CZaraBaseVisualObject {
public:
    void OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD) override {}
};

// A tile whose application data cannot be written.
class CThrowingTile : public CZaraWinUITile {
public:
    // The flag picks which of two unrelated kinds of exception SaveCustomProps throws. The tile
    // needs no other state, as the throw comes before anything is written.
    CThrowingTile(bool bMfc) : CZaraWinUITile(L"bad", 0), m_bMfc(bMfc) {}
    void SaveCustomProps(CString&) override
    {
        // MFC throws a pointer to a CException, the standard library an object by value. A handler
        // for one does not catch the other, so clean-up in the collector that relied on either
        // kind alone would miss one of the two cases.
        if (m_bMfc)
            AfxThrowMemoryException();
        throw std::runtime_error("no custom data");
    }
    bool m_bMfc;
};

// An owner window that notes the redraw switches it is sent.
class CRedrawOwner : public CWnd {
public:
    // The wParam of each WM_SETREDRAW in order of arrival: FALSE switches redrawing off, TRUE
    // switches it on again.
    std::vector<WPARAM> redraws;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETREDRAW)
            redraws.push_back(wParam);
        // The message is still passed on after being noted, so the window behaves as an ordinary
        // owner would.
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A tile deep inside the container throws while it is being collected. By then redrawing is off
// and the container is away from its own scale, so both have to be put back on the way out, and
// the exception still has to reach the caller.
TEST_F(VisualCollectorTest, AnApplicationThrowingWhileCollectedLeavesTheOwnerRedrawingAndTheScaleAsItWas)
{
    CRedrawOwner owner;
    // A real window is needed, not just the C++ object: the redraw switch is a window message and
    // reaches WindowProc through a window handle.
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, CRect(0, 0, 100, 100), NULL, 0));
    const struct {
        const char* name;
        bool bMfc;
    } cases[] = {
        {"a C++ exception", false},
        {"an MFC exception", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the messages of the previous case, as the list is compared whole with one FALSE
        // followed by one TRUE.
        owner.redraws.clear();
        CZaraVisualContainer container;
        container.SetOwner(&owner);
        CZaraWinUITiles* pTiles = new CZaraWinUITiles;
        pTiles->AddTile(new CThrowingTile(c.bMfc), 0);
        container.Add(pTiles);
        // A ratio other than one is needed here. At scale one a collector that forgot to restore
        // the ratio would go unnoticed.
        container.SetScaleRatio(CZaraSize(1.5, 1.5));
        CZaraVisualInfo info;
        CZaraVisualCollector collector(info);
        bool bThrown = false;
        // The two handlers mirror the two kinds of throw. An MFC exception is caught by pointer
        // and released with its own Delete method, and both set the flag that proves the exception
        // was not swallowed.
        try {
            collector.Collect(container);
        } catch (CException* e) {
            e->Delete();
            bThrown = true;
        } catch (const std::runtime_error&) {
            bThrown = true;
        }
        EXPECT_TRUE(bThrown) << "the application's exception goes on to the caller";
        EXPECT_EQ(CZaraSize(1.5, 1.5), container.GetScaleRatio());
        // Exactly one off and one on, in that order. A missing TRUE would leave the owner window
        // frozen after the failure.
        EXPECT_EQ(std::vector<WPARAM>({FALSE, TRUE}), owner.redraws);
        // The container ends with this pass of the loop while the owner goes on to the next case,
        // so the link is cut before the container is destroyed.
        container.SetOwner(NULL);
    }
    // Destroyed while the derived object is still whole. Left to the CWnd destructor, this would
    // happen after the redraws vector is gone.
    owner.DestroyWindow();
}

// Collects a whole container and builds a second one from the same info, without going through
// text. The rectangles are checked in the record, where they are relative, and in the new
// container, where they are absolute again.
TEST_F(VisualCollectorTest, ContainersKeepObjectsRelativeToTheirCornerAtScaleOne)
{
    CZaraVisualContainer container;
    container.SetRect(CZaraRect(100, 50, 500, 450), FALSE);
    container.SetFillBrush(SolidBrush(0x202020));
    container.SetDrawDynamicObjectsOnTop(FALSE);
    CZaraTreeMap* pMap = new CZaraTreeMap;
    pMap->SetRect(CZaraRect(120, 70, 220, 170));
    container.Add(pMap);
    // Placed between two objects that do have records. If the collector kept an empty slot for it,
    // the tag cloud would stand at index 2 of three instead of index 1 of two.
    container.Add(new CPlainObject);
    CZaraTagCloud* pCloud = new CZaraTagCloud;
    pCloud->SetRect(CZaraRect(300, 60, 400, 90));
    container.Add(pCloud);
    // Set after the objects are in place, so their rectangles are no longer at scale one when they
    // are collected. The record has to hold the sizes given above, not the enlarged ones.
    container.SetScaleRatio(CZaraSize(1.5, 1.5));

    m_collector.Collect(container);
    EXPECT_EQ(CZaraSize(1.5, 1.5), container.GetScaleRatio()) << "shown as before";
    const CZaraVisualInfo::XContainer& record = m_info.GetContainer();
    EXPECT_EQ(CRect(100, 50, 500, 450), record.m_Rect);
    EXPECT_FALSE(record.m_bDrawDynamicObjectsOnTop);
    ASSERT_EQ(2, record.m_arElements.GetSize()) << "the unknown object leaves no gap";
    // The container's corner (100, 50) is subtracted from the map's rectangle: 120 - 100 = 20, 70
    // - 50 = 20, 220 - 100 = 120, 170 - 50 = 120.
    EXPECT_EQ(CRect(20, 20, 120, 120), record.m_arElements[0]->m_Rect) << "scale-1 size, relative";
    EXPECT_EQ(CString(L"TagCloud"), record.m_arElements[1]->GetElementName());

    CZaraVisualContainer rebuilt;
    m_constructor.Construct(rebuilt);
    ASSERT_EQ(2, rebuilt.GetCount());
    EXPECT_TRUE(rebuilt.GetAt(0)->IsKindOf(RUNTIME_CLASS(CZaraTreeMap)));
    // The corner is added back: 20 + 100 = 120 and 20 + 50 = 70. The new container was given no
    // rectangle here, so the offset comes from the record.
    EXPECT_EQ(CZaraRect(120, 70, 220, 170), rebuilt.GetAt(0)->GetRect());
    EXPECT_EQ(CZaraRect(300, 60, 400, 90), rebuilt.GetAt(1)->GetRect());
    // The rebuilt objects are marked to be destroyed by their container, so the test does not
    // delete them.
    EXPECT_TRUE(rebuilt.GetAt(0)->IsAutoDestroy());
    EXPECT_TRUE(SolidBrush(0x202020) == rebuilt.GetFillBrush());
    EXPECT_FALSE(rebuilt.IsDrawDynamicObjectsOnTop());
}

class WinUITilesStateTest : public ::testing::Test {
protected:
    // Runs after each test, also when an ASSERT has ended it early, and removes the whole branch
    // under the current user. State saved under one index therefore cannot reach the next test.
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"SOFTWARE\\ArdmoorTests\\WinUITiles"); }
    // Reads the stored text without the class under test. A key that cannot be opened gives "(no
    // key)", while a key without the value gives an empty string, so the two can be told apart in
    // a failure message.
    static CString ReadValue(const CString& strKey)
    {
        HKEY hKey = NULL;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, strKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return L"(no key)";
        WCHAR sz[8192] = {};
        // The size is in bytes and leaves out one character: 8192 * 2 - 2 = 16382. The registry
        // does not promise a terminating zero, and the last, zeroed character of the buffer
        // supplies it.
        DWORD cb = sizeof(sz) - sizeof(WCHAR);
        ::RegQueryValueExW(hKey, L"CustomizationData", NULL, NULL, reinterpret_cast<BYTE*>(sz), &cb);
        ::RegCloseKey(hKey);
        return sz;
    }
};

// An index of -1 and an identifier of (UINT)-1 mean "not given": the index is then left out and
// the control's own ID, 7, is used. With both given they are joined without a separator, so index
// 3 and identifier 0x1F make "31f".
TEST_F(WinUITilesStateTest, KeysNameTheIndexAndTheIdInHex)
{
    CZaraWinUITiles tiles;
    tiles.SetID(7);
    EXPECT_EQ(CString(kTestProfile) + L"DAROWinUITiles-7", tiles.GetStateKey(kTestProfile, -1, (UINT)-1));
    EXPECT_EQ(CString(kTestProfile) + L"DAROWinUITiles-31f", tiles.GetStateKey(kTestProfile, 3, 0x1F));
    const CString strDefault = tiles.GetStateKey(NULL, -1, (UINT)-1);
    // With no profile the front of the key depends on the application, so just the end is
    // compared. The expected name is 16 characters long, which is where the count comes from; a
    // longer identifier would need a larger one.
    EXPECT_EQ(L"DAROWinUITiles-7", strDefault.Right(16));
}

TEST_F(WinUITilesStateTest, SavedArrangementLoadsBackOnOneLine)
{
    CZaraWinUITiles tiles;
    tiles.SetCaption(L"Start");
    CZaraWinUITile* a = new CZaraWinUITile(L"a", 0);
    CZaraWinUITile* b = new CZaraWinUITile(L"b", 0);
    CZaraWinUITile* c = new CZaraWinUITile(L"c", 0);
    tiles.AddTile(a, 0);
    tiles.AddTile(b, 0);
    tiles.AddTile(c, 1);
    // Hidden after being added, so that the saved text has to carry a visibility that differs from
    // the one a new tile starts with.
    c->SetVisible(FALSE);
    ASSERT_TRUE(tiles.SaveState(kTestProfile, 2));
    const CString strText = ReadValue(tiles.GetStateKey(kTestProfile, 2, (UINT)-1));
    EXPECT_NE(-1, strText.Find(L"<TEXT_NAME>a</TEXT_NAME>")) << static_cast<LPCTSTR>(strText);
    EXPECT_EQ(-1, strText.FindOneOf(L"\r\n\t")) << "one line";
    // The flag belongs to the class and not to one writer. Saving needs text without line breaks,
    // and if it left formatting off, text written afterwards elsewhere would change as well.
    EXPECT_TRUE(CZaraTagManager::IsFormatting()) << "the format flag is restored";

    CZaraWinUITiles loaded;
    // This tile has to disappear: loading replaces the tiles and does not add to them, so three
    // are expected below and not four.
    loaded.AddTile(new CZaraWinUITile(L"old", 0), 0);
    ASSERT_TRUE(loaded.LoadState(kTestProfile, 2));
    EXPECT_EQ(L"Start", loaded.GetCaption());
    ASSERT_EQ(3, static_cast<int>(loaded.GetDisplayOrder().GetCount()));
    POSITION pos = loaded.GetDisplayOrder().GetHeadPosition();
    // GetNext returns the current tile and moves the position on, so these calls must stay in this
    // order, one for each tile.
    EXPECT_EQ(L"a", loaded.GetDisplayOrder().GetNext(pos)->GetName());
    EXPECT_EQ(L"b", loaded.GetDisplayOrder().GetNext(pos)->GetName());
    const CZaraWinUITile* pC = loaded.GetDisplayOrder().GetNext(pos);
    EXPECT_EQ(L"c", pC->GetName());
    EXPECT_EQ(1, pC->GetGroup());
    EXPECT_FALSE(pC->IsVisible()) << "visibility is saved per tile";

    // Nothing under another index; an empty value: the view stays as it is.
    EXPECT_FALSE(loaded.LoadState(kTestProfile, 5));
    HKEY hKey = NULL;
    // Creates the key for index 6 by hand with a value that is just a terminating zero. This
    // differs from index 5, where no key exists at all; both make LoadState return FALSE.
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, tiles.GetStateKey(kTestProfile, 6, (UINT)-1), 0,
                                               NULL, 0, KEY_WRITE, NULL, &hKey, NULL));
    ::RegSetValueExW(hKey, L"CustomizationData", 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(WCHAR));
    ::RegCloseKey(hKey);
    EXPECT_FALSE(loaded.LoadState(kTestProfile, 6));
    // Still the three tiles loaded from index 2: a failed load must not empty the view before it
    // knows there is something to put in.
    EXPECT_EQ(3, static_cast<int>(loaded.GetTiles().GetCount()));
}

// A view saved while it is scaled keeps its unscaled margins and square
// size: loading them at scale one gives the sizes the view was given.
TEST_F(WinUITilesStateTest, AScaledViewSavesItsUnscaledSizes)
{
    CZaraWinUITiles tiles;
    tiles.AddTile(new CZaraWinUITile(L"a", 0), 0);
    tiles.SetHorzMargin(10.0);
    tiles.SetVertMargin(6.0);
    tiles.SetSquareSize(CZaraSize(100.0, 80.0));
    tiles.SetScaleRatio(CZaraSize(2.0, 2.0));
    // Confirms that the getter gives the scaled margin, 10 * 2 = 20. Saving what the getter
    // returns at this moment would store 20, and the value loaded below at scale one would be
    // twice too large.
    ASSERT_EQ(20.0, tiles.GetHorzMargin());
    ASSERT_TRUE(tiles.SaveState(kTestProfile, 4));
    // Saving may go through scale one to get the sizes, but the view must be back at its own scale
    // afterwards.
    EXPECT_EQ(20.0, tiles.GetHorzMargin()) << "the view keeps its scale";

    CZaraWinUITiles loaded;
    ASSERT_TRUE(loaded.LoadState(kTestProfile, 4));
    EXPECT_EQ(10.0, loaded.GetHorzMargin());
    EXPECT_EQ(6.0, loaded.GetVertMargin());
    EXPECT_EQ(100.0, loaded.GetSquareSize().cx);
    EXPECT_EQ(80.0, loaded.GetSquareSize().cy);
}

// Saves one good text, damages a copy of it in a different way for each case and stores the copy
// under index 4. Loading has to succeed with both tiles, and the group of the second one shows how
// far the damage reached.
TEST_F(WinUITilesStateTest, AStoredTextWithValuesThatDoNotParseLoadsWhatWasRead)
{
    CZaraWinUITiles tiles;
    tiles.AddTile(new CZaraWinUITile(L"a", 0), 0);
    tiles.AddTile(new CZaraWinUITile(L"b", 0), 1);
    ASSERT_TRUE(tiles.SaveState(kTestProfile, 3));
    const CString strSaved = ReadValue(tiles.GetStateKey(kTestProfile, 3, (UINT)-1));
    // Makes sure the text has the element that the first case replaces. Were it written in another
    // form, the case would test nothing.
    ASSERT_NE(-1, strSaved.Find(L"<GROUP>1</GROUP>")) << static_cast<LPCTSTR>(strSaved);
    const struct {
        const char* name;
        LPCWSTR lpszFrom;
        LPCWSTR lpszTo;
        // The group expected for "b". An empty group element falls back to 0, while damage
        // elsewhere leaves the saved 1 in place.
        int nGroupOfB;
    } cases[] = {
        {"a group without a value", L"<GROUP>1</GROUP>", L"<GROUP></GROUP>", 0},
        {"a caption height without a value", L"<TILES>", L"<CAPTION_HEIGHT></CAPTION_HEIGHT><TILES>", 1},
        {"an item of unknown kind", L"<TILES>", L"<NO_SUCH_ITEM>7</NO_SUCH_ITEM><TILES>", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString strDamaged = strSaved;
        strDamaged.Replace(c.lpszFrom, c.lpszTo);
        // Replace does nothing when the searched text is absent, and the load would then pass on
        // undamaged data. This stops the case instead.
        ASSERT_NE(strSaved, strDamaged);
        HKEY hKey = NULL;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, tiles.GetStateKey(kTestProfile, 4, (UINT)-1), 0,
                                                   NULL, 0, KEY_WRITE, NULL, &hKey, NULL));
        ::RegSetValueExW(hKey, L"CustomizationData", 0, REG_SZ, reinterpret_cast<const BYTE*>(strDamaged.GetString()),
                         (strDamaged.GetLength() + 1) * sizeof(WCHAR));
        ::RegCloseKey(hKey);

        CZaraWinUITiles loaded;
        // A tile that belongs to the view before loading. It is gone afterwards even though the
        // text is damaged, so the count is two and the first name is "a".
        loaded.AddTile(new CZaraWinUITile(L"mine", 0), 0);
        EXPECT_TRUE(loaded.LoadState(kTestProfile, 4));
        ASSERT_EQ(2, static_cast<int>(loaded.GetTiles().GetCount()));
        POSITION pos = loaded.GetTiles().GetHeadPosition();
        EXPECT_EQ(L"a", loaded.GetTiles().GetNext(pos)->GetName());
        const CZaraWinUITile* pSecond = loaded.GetTiles().GetNext(pos);
        EXPECT_EQ(L"b", pSecond->GetName());
        EXPECT_EQ(c.nGroupOfB, pSecond->GetGroup());
    }
}

}  // namespace

namespace {

// A gauge record as the text has it, made into a gauge.
template <class TGauge>
std::unique_ptr<TGauge> GaugeFrom(CZaraVisualConstructor& constructor, const CString& strElement)
{
    std::unique_ptr<CZaraVisualInfo::XElement> pRecord(CZaraVisualInfo::CreateElement(strElement));
    // Failures are reported without ending the test, because the function returns a value. It
    // returns null instead, and the tests using it assert on that before they touch the gauge.
    EXPECT_NE(nullptr, pRecord.get());
    if (pRecord == nullptr)
        return nullptr;
    // Kept as a plain pointer until its type is known. If the cast below gives null the smart
    // pointer owns nothing, so the object has to be deleted by hand; deleting a null pointer does
    // no harm.
    CZaraBaseVisualObject* pObject = constructor.CreateVisualObject(*pRecord, NULL);
    std::unique_ptr<TGauge> pGauge(dynamic_cast<TGauge*>(pObject));
    EXPECT_NE(nullptr, pGauge.get());
    if (pGauge == nullptr)
        delete pObject;
    return pGauge;
}

// Builds the pointers part of a record's text with values that tell the pointers apart: the first
// has 10, the second 20, the third 30. A test can thus see from a value which record it came from.
CString Pointers(LPCWSTR lpszKind, int nCount)
{
    CString str = L"<POINTERS>";
    for (int i = 0; i < nCount; ++i) {
        CString strPointer;
        strPointer.Format(L"<POINTER><DATA_NAME>%s</DATA_NAME><DATA_VALUE>%d</DATA_VALUE></POINTER>", lpszKind,
                          10 * (i + 1));
        str += strPointer;
    }
    return str + L"</POINTERS>";
}

// Feeds hand-written record texts to the constructor and looks at how many data objects the gauge
// ends up with. The rule differs by kind, depending on whether a new gauge already has pointers of
// its own.
TEST_F(VisualCollectorTest, GaugesMadeFromRecordsTakeTheirPointersAsTheirKindAllows)
{
    // A circular gauge: the first record changes its built-in pointer, the
    // others are added, each with its value.
    auto pCircular = GaugeFrom<CZaraCircularGaugeImpl>(
        m_constructor, L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME>" + Pointers(L"PointerCircular", 3));
    ASSERT_NE(nullptr, pCircular);
    // Three and not four: the built-in pointer takes the first value, 10, and two more are added.
    // The last one, at index 2, then has 10 * 3 = 30.
    ASSERT_EQ(3, pCircular->GetDataCount());
    EXPECT_DOUBLE_EQ(30.0, pCircular->GetValue(2));

    // A knob keeps one pointer, the first record's.
    auto pKnob = GaugeFrom<CZaraKnob>(m_constructor, L"<ELEMENT_NAME>Knob</ELEMENT_NAME>" + Pointers(L"PointerKnob", 2));
    ASSERT_NE(nullptr, pKnob);
    EXPECT_EQ(1, pKnob->GetDataCount());
    // The value is 10 and not 20, so the second record is passed over and does not overwrite the
    // first.
    EXPECT_DOUBLE_EQ(10.0, pKnob->GetValue(0));

    // A linear gauge has none of its own: one record, one pointer.
    auto pLinear = GaugeFrom<CZaraLinearGaugeImpl>(
        m_constructor, L"<ELEMENT_NAME>LinearGauge</ELEMENT_NAME>" + Pointers(L"PointerLinear", 1));
    ASSERT_NE(nullptr, pLinear);
    EXPECT_EQ(1, pLinear->GetDataCount());
    EXPECT_DOUBLE_EQ(10.0, pLinear->GetValue(0));

    // Three hands turn the clock's second hand on, two keep it off (a new
    // clock shows one).
    auto pClock = GaugeFrom<CZaraAnalogClock>(
        m_constructor, L"<ELEMENT_NAME>AnalogClock</ELEMENT_NAME>" + Pointers(L"PointerCircular", 3));
    ASSERT_NE(nullptr, pClock);
    EXPECT_TRUE(pClock->IsShowSeconds());
    auto pTwoHands = GaugeFrom<CZaraAnalogClock>(
        m_constructor, L"<ELEMENT_NAME>AnalogClock</ELEMENT_NAME>" + Pointers(L"PointerCircular", 2));
    ASSERT_NE(nullptr, pTwoHands);
    // Checks the other direction from the case above: with two pointer records the constructor has
    // to switch off a hand that a new clock shows by default.
    EXPECT_FALSE(pTwoHands->IsShowSeconds());
    EXPECT_EQ(2, pTwoHands->GetDataCount());
}

// Data objects an application adds to a gauge that are not that gauge's
// pointers are not read as pointers: the record keeps the gauge's own.
TEST_F(VisualCollectorTest, AGaugesRecordKeepsOnlyItsOwnKindOfPointer)
{
    enum Kind { Circular, Knob, Linear };
    const struct {
        const char* name;
        Kind kind;
        // Makes a new object for each call, since AddData takes a pointer that the test does not
        // delete. The lambdas capture nothing and so convert to this type; the one for the needle
        // names its return type, because a function returning the derived pointer would not
        // convert.
        CZaraVisualDataObject* (*pfnForeign)();
    } cases[] = {
        {"circular, a plain data object", Circular, [] { return new CZaraVisualDataObject(7.0); }},
        {"knob, a plain data object", Knob, [] { return new CZaraVisualDataObject(7.0); }},
        {"knob, a dial's needle",
         Knob, []() -> CZaraVisualDataObject* { return new CZaraCircularGaugePointer; }},
        {"linear, a plain data object", Linear, [] { return new CZaraVisualDataObject(7.0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CZaraGaugeImpl> pGauge;
        if (c.kind == Circular) {
            pGauge.reset(new CZaraCircularGaugeImpl);
        } else if (c.kind == Knob) {
            pGauge.reset(new CZaraKnob);
        } else {
            auto* pLinearGauge = new CZaraLinearGaugeImpl;
            // A new linear gauge has no pointer, unlike the other two kinds. Adding one brings all
            // of them to one data object before the foreign one is added.
            pLinearGauge->AddPointer(CZaraLinearGaugePointer());
            pGauge.reset(pLinearGauge);
        }
        ASSERT_EQ(1, pGauge->GetDataCount());
        pGauge->AddData(c.pfnForeign());
        ASSERT_EQ(2, pGauge->GetDataCount());
        std::unique_ptr<CZaraVisualInfo::XElement> pRecord(m_collector.CollectElement(*pGauge));
        ASSERT_NE(nullptr, pRecord);
        // There is no separate cast for the knob, so its record has to answer to one of these two
        // types. The assertion below keeps the count from being read through a null pointer.
        auto* pCircular = dynamic_cast<CZaraVisualInfo::XElementCircular*>(pRecord.get());
        auto* pLinear = dynamic_cast<CZaraVisualInfo::XElementLinear*>(pRecord.get());
        ASSERT_TRUE(pCircular != nullptr || pLinear != nullptr);
        // The gauge has two data objects and the record one pointer. The foreign object is left
        // out by its type, not by its position or value.
        EXPECT_EQ(1, pCircular != nullptr ? pCircular->m_arPointers.GetSize() : pLinear->m_arPointers.GetSize());
    }
}

// A gauge of a kind the records do not know.
class CUnrecordedGauge : public CZaraGaugeImpl {
    // Gives the class a run-time class of its own, so the collector does not see it under its
    // base's name. DYNAMIC is enough, as the gauge is not created by name.
    DECLARE_DYNAMIC(CUnrecordedGauge)
public:
    CZaraSize GetDefaultGaugeSize(CZaraGraphicsManager*, const CZaraBaseVisualObject*) override { return CZaraSize(); }
    void OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD) override {}
};
IMPLEMENT_DYNAMIC(CUnrecordedGauge, CZaraGaugeImpl)

TEST_F(VisualCollectorTest, ASubGaugeWithoutARecordIsLeftOutAndTheClockKeepsItsDate)
{
    // Where the unknown dial gauge stands among the clock's: before the
    // date, between, after.
    const char* const orders[] = {"u-o-d", "o-u-d", "u-d-o", "d-o-u"};
    // Each letter adds one gauge: u the unknown kind, o another numeric indicator, d the date. The
    // dashes match no branch and are skipped.
    for (const char* order : orders) {
        CZaraAnalogClock clock;
        CZaraNumericIndicatorImpl* pDate = nullptr;
        for (const char* p = order; *p != 0; ++p) {
            if (*p == 'u') {
                CUnrecordedGauge* pOdd = new CUnrecordedGauge;
                pOdd->SetName(L"odd");
                clock.AddSubGauge(pOdd);
            } else if (*p == 'o') {
                CZaraNumericIndicatorImpl* pOther = new CZaraNumericIndicatorImpl;
                pOther->SetName(L"other");
                clock.AddSubGauge(pOther);
            } else if (*p == 'd') {
                pDate = new CZaraNumericIndicatorImpl;
                pDate->SetName(L"date");
                clock.AddSubGauge(pDate);
            }
        }
        // Set after the loop, when the date is already a sub-gauge of the clock. The pointer names
        // one of the gauges added above and does not add another.
        clock.SetDateIndicator(pDate);
        CZaraVisualInfo info;
        CZaraVisualCollector collector(info);
        // Leaving out the unknown gauge shifts the ones behind it. In "u-o-d" the date is at index
        // 2 of the clock but at index 1 of the record, and in "u-d-o" the clock's index 1 would
        // name "other" in the record. The reference to the date has to follow the gauges that are
        // really written.
        std::unique_ptr<CZaraVisualInfo::XElement> pRecord(collector.CollectElement(clock));
        ASSERT_NE(nullptr, pRecord) << order;

        CZaraBaseVisualObject* pObject = m_constructor.CreateVisualObject(*pRecord, NULL);
        std::unique_ptr<CZaraAnalogClock> pRebuilt(DYNAMIC_DOWNCAST(CZaraAnalogClock, pObject));
        ASSERT_NE(nullptr, pRebuilt) << order;
        // The two numeric indicators are back and the unknown gauge has left no empty place.
        ASSERT_EQ(2, pRebuilt->GetSubGaugesCount()) << order;
        ASSERT_NE(nullptr, pRebuilt->GetDateIndicator()) << order;
        // The name is compared because both numeric indicators are of the same type, so a date
        // indicator that is merely present could still be the wrong one.
        EXPECT_STREQ(L"date", pRebuilt->GetDateIndicator()->GetName()) << order;
    }
}

TEST_F(VisualCollectorTest, ClosedScalesKeepTheirStartAngleAndMarqueesKeepTheRecordsRange)
{
    auto pCircular = GaugeFrom<CZaraCircularGaugeImpl>(
        m_constructor, L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME><SCALES><SCALE><FINISH>12.000000</FINISH>"
                       L"<START_ANGLE>90.000000</START_ANGLE><FINISH_ANGLE>10.000000</FINISH_ANGLE>"
                       L"<CLOSED>TRUE</CLOSED></SCALE></SCALES>");
    ASSERT_NE(nullptr, pCircular);
    EXPECT_TRUE(pCircular->IsClosedScale(0));
    // The start angle of 90 from the text is applied although the scale is closed, while the
    // finish angle of 10 in the same text is not.
    EXPECT_DOUBLE_EQ(90.0, pCircular->GetScaleStartAngle(0));
    EXPECT_NE(10.0, pCircular->GetScaleFinishAngle(0)) << "a closed scale takes no finish angle";

    CZaraCircularProgressIndicatorImpl marquee;
    CZaraCircularProgressIndicatorOptions options;
    options.m_bMarquee = TRUE;
    marquee.SetOptions(options);
    // In marquee mode the record keeps its own range of 0 to 100 and value 0, in place of figures
    // taken from the gauge, and the marquee setting itself is carried over.
    std::unique_ptr<CZaraVisualInfo::XGaugeElement> pRecord(m_collector.CollectGauge(marquee));
    auto* pProgress = dynamic_cast<CZaraVisualInfo::XElementCircularProgress*>(pRecord.get());
    ASSERT_NE(nullptr, pProgress);
    EXPECT_TRUE(pProgress->m_Settings.m_bMarquee);
    EXPECT_DOUBLE_EQ(0.0, pProgress->m_dblStart);
    EXPECT_DOUBLE_EQ(100.0, pProgress->m_dblFinish);
    EXPECT_DOUBLE_EQ(0.0, pProgress->m_dblValue);
}

// Calls ApplyObjectInfo on gauges that already exist, where gauge and record may not match. The
// name tells the outcome: it changes if the record was applied and stays if it was refused.
TEST(VisualConstructorGaugeKindTest, ARecordIsAppliedOnlyToAGaugeOfItsKind)
{
    CZaraVisualInfo info;
    CZaraVisualConstructor constructor(info);
    CZaraLinearGaugeImpl linear;
    CZaraTextGaugeImpl text;
    CZaraCircularGaugeImpl circular;
    CZaraKnob knob;
    CZaraVisualInfo::XElementCircular circularRecord;
    CZaraVisualInfo::XElementKnob knobRecord;
    CZaraVisualInfo::XElementSwitch switchRecord;
    CZaraVisualInfo::XElementLinear linearRecord;
    // The records all carry the same name, so a change of name shows that a record was applied,
    // whichever one it was.
    CZaraVisualInfo::XGaugeElement* records[] = {&circularRecord, &knobRecord, &switchRecord, &linearRecord};
    for (CZaraVisualInfo::XGaugeElement* pRecord : records)
        pRecord->m_ID.m_strName = L"from the record";
    // The rule is not the same in both directions: a knob takes a circular record, but a plain
    // circular gauge refuses a knob's. The expected name is "mine" where the record must be
    // refused.
    const struct {
        const char* name;
        CZaraGaugeImpl* pGauge;
        const CZaraVisualInfo::XGaugeElement* pRecord;
        LPCWSTR lpszName;
    } cases[] = {
        {"linear gauge, circular record", &linear, &circularRecord, L"mine"},
        {"text, switch record", &text, &switchRecord, L"mine"},
        {"plain circular gauge, knob record", &circular, &knobRecord, L"mine"},
        {"knob, linear record", &knob, &linearRecord, L"mine"},
        {"knob, circular record", &knob, &circularRecord, L"from the record"},
        {"knob, knob record", &knob, &knobRecord, L"from the record"},
        {"linear gauge, linear record", &linear, &linearRecord, L"from the record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case because gauges are used more than once. Without it the knob
        // would still have "from the record" from the circular case, and the knob case after it
        // would pass even if nothing were applied.
        c.pGauge->SetName(L"mine");
        constructor.ApplyObjectInfo(*c.pGauge, *c.pRecord);
        EXPECT_STREQ(c.lpszName, c.pGauge->GetName());
    }
}

}  // namespace
