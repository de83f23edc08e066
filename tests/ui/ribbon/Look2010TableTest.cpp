// What the ribbon tells the 2010 look of its elements, bars and
// categories.

#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonEdit.h"
#include "ZaraLook2010Table.h"

#include <gtest/gtest.h>

namespace look2010_table_test_unit {

TEST(RibbonLook2010Table, ElementsTellTheirBackstageEditAndMenuState)
{
    const zara::Look2010Table& t = zara::Look2010();
    ASSERT_NE(nullptr, t.pfnGetElement);
    struct Case {
        const char* name;
        bool bEdit, bBackstage;
    };
    const Case cases[] = {{"button", false, false}, {"backstage command", false, true}, {"edit", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraRibbonButton button(1, L"Open");
        CZaraRibbonEdit edit(2, 60, L"Find");
        CZaraBaseRibbonElement* p = c.bEdit ? static_cast<CZaraBaseRibbonElement*>(&edit) : &button;
        p->SetBackstageViewMode(c.bBackstage);
        zara::LookRibbon2010Element e;
        t.pfnGetElement(p, e);
        EXPECT_EQ(c.bEdit, (bool)e.bIsRibbonEdit);
        EXPECT_EQ(c.bBackstage, (bool)e.bInBackstageView);
        EXPECT_FALSE(e.bHasParentMenu);
        EXPECT_FALSE(e.bDefaultPanelButton);
    }
}

TEST(RibbonLook2010Table, BarTellsItsNavigationLevelAndQuickAccessToolbarPlace)
{
    const zara::Look2010Table& t = zara::Look2010();
    ASSERT_NE(nullptr, t.pfnGetBar);
    CZaraRibbonBar bar;
    zara::LookRibbon2010Bar info;
    t.pfnGetBar(&bar, info);
    EXPECT_EQ(bar.GetKeyboardNavLevel(), info.nNavigationLevel);
    EXPECT_EQ(0u, info.dwOptions & 2);
    EXPECT_FALSE(info.bHasCategory);
    bar.SetQuickAccessToolbarOnTop(FALSE);
    t.pfnGetBar(&bar, info);
    EXPECT_EQ(2u, info.dwOptions & 2);
}

}  // namespace look2010_table_test_unit
