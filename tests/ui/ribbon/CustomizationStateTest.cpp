// The user's customisation of the ribbon as categories and panels ask it:
// hidden tabs and panels, user names, panel order and created panels.

#include "CZaraRibbonBar.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonCustomizationState.h"
#include "CZaraRibbonPanel.h"

#include <gtest/gtest.h>

namespace {

class RibbonCustomization : public ::testing::Test {
protected:
    RibbonCustomization()
    {
        m_category.SetParentRibbonBar(&m_bar);
        m_category.SetKey(3);
        for (int i = 0; i < 4; ++i) {
            m_panels[i] = m_category.AddPanel(new CZaraRibbonPanel(L"P"));
            m_panels[i]->m_nCustomizationKey = i + 1;
            m_in.Add(m_panels[i]);
        }
    }
    CZaraRibbonCustomizationState& State() { return m_bar.GetCustomizationState(); }

    CZaraRibbonBar m_bar;
    CZaraRibbonCategory m_category;
    CZaraRibbonPanel* m_panels[4] = {};
    CArray<CZaraRibbonPanel*, CZaraRibbonPanel*> m_in;
};

TEST_F(RibbonCustomization, CombinedKeysNeedAPositivePanelKeyAndACategory)
{
    EXPECT_EQ((2 << 16) | 3, CZaraRibbonCustomizationState::GetPanelKey(m_panels[1]));
    m_category.SetKey(0);  // a valid category part, though never hidden or named
    EXPECT_EQ(2 << 16, CZaraRibbonCustomizationState::GetPanelKey(m_panels[1]));
    State().m_arHiddenCategories.Add(0);
    State().m_mapCategoryNames[0] = L"Zero";
    CString strName;
    EXPECT_FALSE(State().IsCategoryHidden(&m_category));
    EXPECT_FALSE(State().GetCategoryName(&m_category, strName));
    m_category.SetKey(-1);
    EXPECT_EQ(-1, CZaraRibbonCustomizationState::GetPanelKey(m_panels[1]));
    m_category.SetKey(3);
    m_panels[1]->m_nCustomizationKey = 0;
    EXPECT_EQ(-1, CZaraRibbonCustomizationState::GetPanelKey(m_panels[1]));
    CZaraRibbonPanel loose(L"Loose");
    loose.m_nCustomizationKey = 5;
    EXPECT_EQ(-1, CZaraRibbonCustomizationState::GetPanelKey(&loose));

    State().m_arHiddenCategories.Add(3);
    EXPECT_TRUE(State().IsCategoryHidden(&m_category));
}

TEST_F(RibbonCustomization, PanelsSortByStoredIndexWithUnkeyedOnesFirst)
{
    m_panels[2]->m_nCustomizationKey = -1;  // no key: no index, never hidden
    State().m_arHiddenPanels.Add(CZaraRibbonCustomizationState::GetPanelKey(m_panels[0]));
    CArray<CZaraRibbonPanel*, CZaraRibbonPanel*> out;
    State().ArrangePanels(m_in, out);
    ASSERT_EQ(4, out.GetSize());
    EXPECT_EQ(m_panels[2], out[0]);
    EXPECT_EQ(m_panels[1], out[1]);
    EXPECT_EQ(m_panels[3], out[2]);
    EXPECT_EQ(m_panels[0], out[3]);  // hidden: index 9999
    EXPECT_EQ(CZaraRibbonCustomizationState::kHiddenIndex, State().GetPanelIndex(m_panels[0]));
    EXPECT_EQ(-1, State().GetPanelIndex(m_panels[2]));
    EXPECT_TRUE(State().IsPanelHidden(m_panels[0]));
    EXPECT_FALSE(State().IsPanelHidden(m_panels[2]));

    // A panel without a key has no index, so every arrangement numbers
    // the keyed ones again: one hidden since is moved to the end.
    State().m_arHiddenPanels.Add(CZaraRibbonCustomizationState::GetPanelKey(m_panels[1]));
    State().ArrangePanels(m_in, out);
    EXPECT_EQ(CZaraRibbonCustomizationState::kHiddenIndex, State().GetPanelIndex(m_panels[1]));
    EXPECT_EQ(0, State().GetPanelIndex(m_panels[3]));

    CArray<CZaraRibbonPanel*, CZaraRibbonPanel*> none;
    State().ArrangePanels(none, out);
    EXPECT_EQ(0, out.GetSize());
}

TEST_F(RibbonCustomization, IndexesAreAssignedOnceWhileEveryPanelHasOne)
{
    CArray<CZaraRibbonPanel*, CZaraRibbonPanel*> out;
    State().ArrangePanels(m_in, out);
    EXPECT_EQ(1, State().GetPanelIndex(m_panels[1]));
    // Hidden since: it keeps its index and its place.
    State().m_arHiddenPanels.Add(CZaraRibbonCustomizationState::GetPanelKey(m_panels[1]));
    State().ArrangePanels(m_in, out);
    EXPECT_EQ(1, State().GetPanelIndex(m_panels[1]));
    EXPECT_EQ(m_panels[1], out[1]);

    // A stored order wins over the panels' own.
    State().m_mapPanelIndexes[CZaraRibbonCustomizationState::GetPanelKey(m_panels[3])] = 0;
    State().m_mapPanelIndexes[CZaraRibbonCustomizationState::GetPanelKey(m_panels[0])] = 7;
    State().ArrangePanels(m_in, out);
    ASSERT_EQ(4, out.GetSize());
    EXPECT_EQ(m_panels[3], out[0]);
    EXPECT_EQ(m_panels[0], out[3]);
}

TEST_F(RibbonCustomization, UserNamesAndCreatedPanelsNameThePanels)
{
    EXPECT_EQ(CString(L"P"), m_panels[0]->GetDisplayName());
    State().m_mapPanelNames[CZaraRibbonCustomizationState::GetPanelKey(m_panels[0])] = L"Mine";
    EXPECT_EQ(CString(L"Mine"), m_panels[0]->GetDisplayName());

    // A created panel is found in its created category first, then by key.
    auto* pCategory = new CZaraRibbonCustomCategory;
    pCategory->nKey = 3;
    pCategory->strName = L"My Tab";
    auto* pInCategory = new CZaraRibbonCustomPanel;
    pInCategory->nKey = 2;
    pInCategory->strName = L"In my tab";
    pCategory->arPanels.Add(pInCategory);
    State().m_arCustomCategories.Add(pCategory);
    auto* pByKey = new CZaraRibbonCustomPanel;
    pByKey->nKey = 2;
    pByKey->strName = L"By key";
    State().m_mapCustomPanels[7] = pByKey;

    EXPECT_EQ(nullptr, State().FindCustomPanel(m_panels[1]));  // not created by the user
    m_panels[1]->m_bCopiedElements = TRUE;
    EXPECT_EQ(pByKey, State().FindCustomPanel(m_panels[1]));
    m_category.SetCustom();
    EXPECT_EQ(pInCategory, State().FindCustomPanel(m_panels[1]));
    EXPECT_EQ(CString(L"In my tab"), m_panels[1]->GetDisplayName());

    CString strName;
    EXPECT_TRUE(State().GetCategoryName(&m_category, strName));
    EXPECT_EQ(CString(L"My Tab"), strName);
    EXPECT_EQ(nullptr, State().FindCustomPanelByKey(0));
}

}  // namespace
