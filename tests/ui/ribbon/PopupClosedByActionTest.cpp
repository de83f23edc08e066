// A button in a ribbon popup opens its menu while the application, told
// that a menu is about to open, closes that popup: the popup goes, and with
// it the button, and nothing may touch either afterwards.

#include "CZaraRibbonButton.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"
#include "ZaraRibbonMessages.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace popup_closed_by_action_test {

// A button whose memory becomes unreadable once it is deleted: a late use
// of the deleted copy in the popup faults at once.
class CGuardedButton : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CGuardedButton)
public:
    CGuardedButton() = default;
    CGuardedButton(UINT nID, LPCTSTR lpszText) : CZaraRibbonButton(nID, lpszText) {}
    static void* operator new(size_t nSize)
    {
        void* p = ::VirtualAlloc(nullptr, nSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (p == nullptr)
            throw std::bad_alloc();
        return p;
    }
    static void operator delete(void* p)
    {
        if (p == nullptr)
            return;
        MEMORY_BASIC_INFORMATION info = {};
        ::VirtualQuery(p, &info, sizeof(info));
        DWORD dwOld = 0;
        ::VirtualProtect(p, info.RegionSize, PAGE_NOACCESS, &dwOld);
        s_freed.push_back(p);
    }
    static std::vector<void*> s_freed;
};
IMPLEMENT_DYNCREATE(CGuardedButton, CZaraRibbonButton)
std::vector<void*> CGuardedButton::s_freed;

// A frame that closes a given popup when a ribbon menu is about to open.
class ClosingFrame : public RibbonHostFrame {
public:
    HWND m_hwndToClose = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU && ::IsWindow(m_hwndToClose))
            ::SendMessage(m_hwndToClose, WM_CLOSE, 0, 0);
        return RibbonHostFrame::WindowProc(message, wParam, lParam);
    }
};

enum class Action { PanelEnter, PanelRight, ButtonKeyTip };

struct Case {
    const char* name;
    Action action;
};

TEST(RibbonPopupClosedByAction, TheButtonAndItsPanelLeaveTheGonePopupAlone)
{
    const Case cases[] = {
        {"Enter on the highlighted button", Action::PanelEnter},
        {"Right on the highlighted button", Action::PanelRight},
        {"the button's key tip", Action::ButtonKeyTip},
    };
    CZaraPopupMenu* pSavedActive = CZaraPopupMenu::m_pActivePopupMenu;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClosingFrame frame;
        CGuardedButton item(ID_RT_OPEN, L"Open");
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, ID_RT_SAVE, L"Save");
        item.SetMenu(hMenu);

        CZaraRibbonPanelMenuBar::ElementArray elements;
        elements.Add(&item);
        auto* pMenu = new CZaraRibbonPanelMenu(&frame.m_wndBar, elements);
        pMenu->GetRibbonBar().m_bButtonMenuMode = TRUE;
        ASSERT_TRUE(pMenu->Create(&frame, 20, 200, nullptr, FALSE, TRUE));
        const HWND hwndPopup = pMenu->GetSafeHwnd();
        CZaraRibbonPanel* pPanel = pMenu->GetRibbonBar().GetPanel();
        ASSERT_TRUE(pPanel != nullptr && pPanel->GetCount() == 1);
        auto* pCopy = DYNAMIC_DOWNCAST(CGuardedButton, pPanel->GetElement(0));
        ASSERT_NE(nullptr, pCopy);
        pPanel->SetFocused(pCopy);
        frame.m_hwndToClose = hwndPopup;

        BOOL bHandled = FALSE;
        switch (c.action) {
        case Action::PanelEnter: bHandled = pPanel->OnKey(VK_RETURN); break;
        case Action::PanelRight: bHandled = pPanel->OnKey(VK_RIGHT); break;
        case Action::ButtonKeyTip: bHandled = pCopy->OnKey(FALSE); break;
        }
        EXPECT_TRUE(bHandled);
        EXPECT_FALSE(::IsWindow(hwndPopup));
        EXPECT_EQ(1u, CGuardedButton::s_freed.size());
        EXPECT_EQ(1u, frame.Of(ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU).size());

        RibbonHostFrame::CloseAll({hwndPopup});
        CZaraPopupMenu::m_pActivePopupMenu = pSavedActive;
        for (void* p : CGuardedButton::s_freed)
            ::VirtualFree(p, 0, MEM_RELEASE);
        CGuardedButton::s_freed.clear();
    }
}

}  // namespace popup_closed_by_action_test
