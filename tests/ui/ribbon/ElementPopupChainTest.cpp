// A popup opened by an element that stands in another ribbon popup: when
// it goes it takes that popup with it, and with it the element.

#include "CZaraRibbonButton.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "RibbonTestSupport.h"
#include "SealedMemory.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace element_popup_chain_test {

// A panel popup whose memory becomes unreadable once it is deleted: a late
// use of the deleted popup faults at once instead of reading what is left.
class CGuardedPanelMenu : public CZaraRibbonPanelMenu {
public:
    CGuardedPanelMenu(CZaraRibbonBar* pBar, const CZaraRibbonPanelMenuBar::ElementArray& elements)
        : CZaraRibbonPanelMenu(pBar, elements)
    {
    }
    static void* operator new(size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p) { test_sealed::Seal(p); }
    // The closing messages the popups of this class received, in order.
    static std::vector<UINT> s_closing;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE || message == WM_DESTROY || message == WM_NCDESTROY)
            s_closing.push_back(message);
        return CZaraRibbonPanelMenu::WindowProc(message, wParam, lParam);
    }
};
std::vector<UINT> CGuardedPanelMenu::s_closing;

class ElementPopupChainTest : public ::testing::Test {
protected:
    void SetUp() override { m_pSavedActive = CZaraPopupMenu::m_pActivePopupMenu; }
    void TearDown() override
    {
        RibbonHostFrame::CloseAll(m_popups);
        CZaraPopupMenu::m_pActivePopupMenu = m_pSavedActive;
        test_sealed::ReleaseSealed();
    }

    // A popup of one button, open at a point of the screen.
    template <class Menu>
    Menu* Open(CZaraRibbonButton& item, CZaraBaseRibbonElement* pOpener)
    {
        CZaraRibbonPanelMenuBar::ElementArray elements;
        elements.Add(&item);
        auto* pMenu = new Menu(&m_frame.m_wndBar, elements);
        pMenu->GetRibbonBar().m_bButtonMenuMode = TRUE;
        if (pOpener != nullptr)
            pMenu->SetParentRibbonElement(pOpener);
        if (!pMenu->Create(&m_frame, 20 + 40 * (int)m_popups.size(), 200, nullptr, FALSE, TRUE))
            return nullptr;
        m_popups.push_back(pMenu->GetSafeHwnd());
        return pMenu;
    }

    RibbonHostFrame m_frame;
    CZaraRibbonButton m_items[2] = {{ID_RT_OPEN, L"Open"}, {ID_RT_SAVE, L"Save"}};
    std::vector<HWND> m_popups;
    CZaraPopupMenu* m_pSavedActive = nullptr;
};

// The parent closes with the child and deletes the element that opened
// the child; the child is closed and destroyed once: the element's
// destructor does not close it again while it is going.
TEST_F(ElementPopupChainTest, AChildClosingItsParentIsNotClosedAgainByItsDeletedOpener)
{
    CZaraRibbonPanelMenu* pParent = Open<CZaraRibbonPanelMenu>(m_items[0], nullptr);
    ASSERT_NE(nullptr, pParent);
    pParent->m_bCloseWithChild = TRUE;
    CZaraRibbonPanel* pPanel = pParent->GetRibbonBar().GetPanel();
    ASSERT_TRUE(pPanel != nullptr && pPanel->GetCount() > 0);
    CZaraBaseRibbonElement* pOpener = pPanel->GetElement(0);
    CGuardedPanelMenu* pChild = Open<CGuardedPanelMenu>(m_items[1], pOpener);
    ASSERT_NE(nullptr, pChild);
    ASSERT_EQ(pParent, pChild->GetParentPopupMenu());
    ASSERT_EQ(pChild, pOpener->GetPopupMenu());
    const HWND hwndParent = pParent->GetSafeHwnd();
    const HWND hwndChild = pChild->GetSafeHwnd();

    CGuardedPanelMenu::s_closing.clear();
    pChild->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
    EXPECT_FALSE(::IsWindow(hwndChild));
    EXPECT_FALSE(::IsWindow(hwndParent));
    EXPECT_EQ((std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}), CGuardedPanelMenu::s_closing);
    EXPECT_EQ(1u, test_sealed::SealedCount());
}

}  // namespace element_popup_chain_test
