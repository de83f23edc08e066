#pragma once
// Shared pieces of the flat looks' tests (VS2010, VS2012): a tab window and
// an auto-hide button as their tables report them, and a fixture that gives
// each test a temporary look of the class under test with its themes closed
// and the tab, docking and toolbar tables of the test registered.

#include "BarsToolbarsTestSupport.h"
#include "LookTestSupport.h"
#include "ZaraLookTabQueries.h"

#include <CFrameWnd.h>

#include <map>
#include <memory>
#include <vector>

namespace flat_look_test {

struct TestTabWnd {
    int nStyle = 0;
    int nLocation = 0;
    int iActive = 0;
    int iHot = -1;
    COLORREF clrBack = (COLORREF)-1;
    BOOL bDialogTabCtrl = FALSE;
    BOOL bMDI = FALSE;
    BOOL bActiveGroup = FALSE;
    CWnd* pWnd = nullptr;
    const CZaraBaseTabWnd* Tab() const { return reinterpret_cast<const CZaraBaseTabWnd*>(this); }
};

inline const TestTabWnd* AsTabs(const CZaraBaseTabWnd* p)
{
    return reinterpret_cast<const TestTabWnd*>(p);
}

inline zara::LookTabsTable TabsTable()
{
    zara::LookTabsTable t;
    t.pfnWnd = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->pWnd; };
    t.pfnStyle = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->nStyle; };
    t.pfnLocation = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->nLocation; };
    t.pfnActiveTab = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->iActive; };
    t.pfnHotTab = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->iHot; };
    t.pfnIsDialogTabCtrl = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->bDialogTabCtrl; };
    t.pfnIsMDITabs = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->bMDI; };
    t.pfnIsActiveTabGroup = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->bActiveGroup; };
    t.pfnIsHighlightActiveTabGroup = [](const CZaraBaseTabWnd* p) { return AsTabs(p)->bActiveGroup; };
    t.pfnTab = [](const CZaraBaseTabWnd* p, int, zara::LookTab& tab) -> BOOL {
        tab.clrBack = AsTabs(p)->clrBack;
        return TRUE;
    };
    return t;
}

struct TestAutoHideButton {
    BOOL bActive = FALSE;
    DWORD dwAlignment = CBRS_ALIGN_BOTTOM;
    CZaraAutoHideButton* Button() { return reinterpret_cast<CZaraAutoHideButton*>(this); }
};

// The colour most pixels of the rectangle have, leaving out one colour (the
// background); a glyph's own colour over its smoothed edges.
inline COLORREF DominantColor(const DibCanvas& canvas, const CRect& rect, COLORREF clrLeftOut)
{
    std::map<COLORREF, int> counts;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            counts[canvas.Pixel(x, y)]++;
    counts.erase(clrLeftOut);
    COLORREF clrBest = clrLeftOut;
    int nBest = 0;
    for (const auto& c : counts)
        if (c.second > nBest) {
            nBest = c.second;
            clrBest = c.first;
        }
    return clrBest;
}

// The side an open menu button's popup lies on, as the toolbar table reports it.
inline int s_nDropDirection = 0;

// A temporary look of the class under test with its themes closed.
template <class Look>
class CClosedLook : public Look {
public:
    CClosedLook() : Look(TRUE)
    {
        this->CloseThemeHandles();
        this->m_pfOpenThemeData = nullptr;
        this->OnUpdateSystemColors();
    }
};

template <class Look>
class FlatLookTest : public looks_test::LookTest {
protected:
    using CTestLook = CClosedLook<Look>;

    void SetUp() override
    {
        looks_test::LookTest::SetUp();
        looks_test::PrepareGlyphs();
        m_pSavedTabs = &zara::LookTabs();
        zara::SetLookTabsTable(&m_tabsTable);
        m_pSavedToolbars = &zara::LookToolbars();
        m_toolbarsTable = zara::LookToolbars();
        m_toolbarsTable.pfnMenuButtonDropDirection = [](CZaraToolbarButton*) { return s_nDropDirection; };
        zara::SetLookToolbarsTable(&m_toolbarsTable);
        m_pSavedDocking = &zara::LookDocking();
        m_dockingTable = zara::LookDocking();
        m_dockingTable.pfnAutoHideButtonState = [](CZaraAutoHideButton* p, zara::LookAutoHideButton& state) {
            state.bActive = reinterpret_cast<TestAutoHideButton*>(p)->bActive;
            state.dwAlignment = reinterpret_cast<TestAutoHideButton*>(p)->dwAlignment;
        };
        zara::SetLookDockingTable(&m_dockingTable);
        s_nDropDirection = 0;
        m_vm = std::make_unique<CTestLook>();
    }
    void TearDown() override
    {
        m_vm.reset();
        zara::SetLookTabsTable(m_pSavedTabs);
        zara::SetLookToolbarsTable(m_pSavedToolbars);
        zara::SetLookDockingTable(m_pSavedDocking);
        looks_test::LookTest::TearDown();
    }
    void CheckCases(const std::vector<look_test::PixelCase>& cases, CSize size = CSize(80, 40))
    {
        look_test::CheckPixelCases(cases, size, kSentinel, 6);
    }

    look_test::DistinctColors m_colors;
    std::unique_ptr<CTestLook> m_vm;
    zara::LookTabsTable m_tabsTable = TabsTable();
    zara::LookToolbarsTable m_toolbarsTable;
    zara::LookDockingTable m_dockingTable;

private:
    const zara::LookTabsTable* m_pSavedTabs = nullptr;
    const zara::LookToolbarsTable* m_pSavedToolbars = nullptr;
    const zara::LookDockingTable* m_pSavedDocking = nullptr;
};

}  // namespace flat_look_test
