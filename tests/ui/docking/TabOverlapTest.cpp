// Tab layout lays plain tabs over their neighbours by the look's overlap.

#include "TabTestSupport.h"
#include "ScopedRestore.h"

#include "CZaraVisualManager.h"

namespace {

// A look whose plain tabs overlap by 7 pixels.
class COverlappingTabsLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(COverlappingTabsLook)
public:
    int GetTabOverlap(const CZaraBaseTabWnd*) override { return 7; }
};
IMPLEMENT_DYNCREATE(COverlappingTabsLook, CZaraVisualManager)

}  // namespace

TEST_F(TabWndTest, PlainTabsOverlapTheirNeighboursByTheLooksOverlap)
{
    // The gap between the first tab's right edge and the second's left
    // edge, with the default look and then with 7 pixels of overlap.
    auto gap = [this](int nStyle) {
        CZaraTabWnd& tabs = MakeTabs(nStyle, CZaraTabWnd::LOCATION_TOP, CRect(0, 0, 400, 100));
        AddTabs(tabs, {L"One", L"Two"});
        tabs.RecalcLayout();
        CRect rectA, rectB;
        tabs.GetTabRect(0, rectA);
        tabs.GetTabRect(1, rectB);
        return rectB.left - rectA.right;
    };
    const int nPlain = gap(CZaraTabWnd::STYLE_3D);
    const int nNotebook = gap(4);
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(COverlappingTabsLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    EXPECT_EQ(nPlain - 7, gap(CZaraTabWnd::STYLE_3D));
    // Notebook tabs keep their own overlap.
    EXPECT_EQ(nNotebook, gap(4));
}
