// A button, gallery or colour button in a ribbon popup opens its menu while
// the application, told that a menu is about to open, closes that popup: the
// popup goes, and with it the element, and nothing may touch either
// afterwards.

#include "CZaraRibbonButton.h"
#include "CZaraRibbonColorButton.h"
#include "CZaraRibbonPaletteButton.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"
#include "ZaraRibbonMessages.h"
#include "SealedMemory.h"
#include "ZaraToolbarMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace popup_closed_by_action_test {

// Elements whose memory becomes unreadable once they are deleted: a late
// use of a deleted copy in the popup faults at once.
#define GUARDED_ELEMENT(Name, Base)                                \
    class Name : public Base {                                     \
        DECLARE_DYNCREATE(Name)                                    \
    public:                                                        \
        using Base::Base;                                          \
        Name() = default;                                          \
        static void* operator new(size_t nSize) { return test_sealed::Allocate(nSize); } \
        static void operator delete(void* p) { test_sealed::Seal(p); } \
    };                                                             \
    IMPLEMENT_DYNCREATE(Name, Base)

// DECLARE_DYNCREATE gives the class a CreateObject that does a plain new, so a copy made through
// the runtime class also takes its memory from the guarded operator new. That path passes no
// arguments, hence the default constructor.
GUARDED_ELEMENT(CGuardedButton, CZaraRibbonButton)
GUARDED_ELEMENT(CGuardedPalette, CZaraRibbonPaletteButton)
GUARDED_ELEMENT(CGuardedColorButton, CZaraRibbonColorButton)

// A frame that closes a given popup when a ribbon menu is about to open,
// or when it is asked for the document's colours.
class ClosingFrame : public RibbonHostFrame {
public:
    // Null until the popup has been built. IsWindow answers FALSE for null, so the frame closes
    // nothing while the popup is being created.
    HWND m_hwndToClose = nullptr;
    UINT m_nCloseOn = ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The close is sent, not posted, so it has run before the sender of the notification gets
        // control back. Once the popup is gone IsWindow fails, and a repeated message closes
        // nothing.
        if (message == m_nCloseOn && ::IsWindow(m_hwndToClose))
            ::SendMessage(m_hwndToClose, WM_CLOSE, 0, 0);
        return RibbonHostFrame::WindowProc(message, wParam, lParam);
    }
};

enum class Kind { Button, Palette, ColorButton, ColorButtonWithDocumentColors };
// The two panel actions enter through the panel's key handling, KeyTip through the element's own
// OnKey, and OpenMenu calls the element directly. The objects that have to survive the close on
// the call stack differ between them.
enum class Action { PanelEnter, PanelRight, KeyTip, OpenMenu };

struct Case {
    const char* name;
    Kind kind;
    Action action;
};

CZaraBaseRibbonElement* MakeElement(Kind kind)
{
    switch (kind) {
    case Kind::Button: {
        auto* pButton = new CGuardedButton(ID_RT_OPEN, L"Open");
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, ID_RT_SAVE, L"Save");
        pButton->SetMenu(hMenu);
        return pButton;
    }
    case Kind::Palette: {
        auto* pPalette = new CGuardedPalette;
        pPalette->SetID(ID_RT_OPEN);
        pPalette->SetText(L"Styles");
        pPalette->SetItemCount(4);
        pPalette->SetButtonMode();
        return pPalette;
    }
    // Leaves the switch for the plain colour button made at the end, which gets no document
    // colours.
    case Kind::ColorButton: break;
    case Kind::ColorButtonWithDocumentColors: {
        auto* pColor = new CGuardedColorButton(ID_RT_OPEN, L"Colour", -1);
        pColor->SetDocumentColors(L"Document");
        return pColor;
    }
    }
    return new CGuardedColorButton(ID_RT_OPEN, L"Colour", -1);
}

TEST(RibbonPopupClosedByAction, TheElementAndItsPanelLeaveTheGonePopupAlone)
{
    const Case cases[] = {
        {"button: Enter on the highlighted button", Kind::Button, Action::PanelEnter},
        {"button: Right on the highlighted button", Kind::Button, Action::PanelRight},
        {"button: its key tip", Kind::Button, Action::KeyTip},
        {"gallery: its key tip", Kind::Palette, Action::KeyTip},
        {"gallery: opening its menu", Kind::Palette, Action::OpenMenu},
        {"colour button: its key tip", Kind::ColorButton, Action::KeyTip},
        {"colour button: opening its menu", Kind::ColorButton, Action::OpenMenu},
        {"colour button: asking for the document's colours", Kind::ColorButtonWithDocumentColors, Action::OpenMenu},
    };
    // The active popup is a static that outlives each case. It is put back after every round so
    // that no case starts with a pointer to the popup of the one before.
    CZaraPopupMenu* pSavedActive = CZaraPopupMenu::m_pActivePopupMenu;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClosingFrame frame;
        std::unique_ptr<CZaraBaseRibbonElement> pItem(MakeElement(c.kind));
        CRuntimeClass* pClass = pItem->GetRuntimeClass();

        CZaraRibbonPanelMenuBar::ElementArray elements;
        elements.Add(pItem.get());
        auto* pMenu = new CZaraRibbonPanelMenu(&frame.m_wndBar, elements);
        pMenu->GetRibbonBar().m_bButtonMenuMode = TRUE;
        ASSERT_TRUE(pMenu->Create(&frame, 20, 200, nullptr, FALSE, TRUE));
        // The handle is taken now because pMenu, pPanel and pCopy must not be used once the action
        // has run. A dead handle can still be passed to IsWindow.
        const HWND hwndPopup = pMenu->GetSafeHwnd();
        CZaraRibbonPanel* pPanel = pMenu->GetRibbonBar().GetPanel();
        ASSERT_TRUE(pPanel != nullptr && pPanel->GetCount() == 1);
        CZaraBaseRibbonElement* pCopy = pPanel->GetElement(0);
        ASSERT_TRUE(pCopy != nullptr && pCopy->GetRuntimeClass() == pClass);
        pPanel->SetFocused(pCopy);
        frame.m_hwndToClose = hwndPopup;
        if (c.kind == Kind::ColorButtonWithDocumentColors)
            frame.m_nCloseOn = ZARATOOLBAR__GETDOCUMENTCOLORS;

        // Starts as TRUE because OpenMenu yields no result here; the other three actions overwrite
        // it.
        BOOL bHandled = TRUE;
        switch (c.action) {
        case Action::PanelEnter: bHandled = pPanel->OnKey(VK_RETURN); break;
        case Action::PanelRight: bHandled = pPanel->OnKey(VK_RIGHT); break;
        case Action::KeyTip: bHandled = pCopy->OnKey(FALSE); break;
        case Action::OpenMenu: pCopy->OnShowPopupMenu(); break;
        }
        EXPECT_TRUE(bHandled);
        EXPECT_FALSE(::IsWindow(hwndPopup));
        // Just the popup's copy has been deleted at this point. The original is still held by
        // pItem, so a count of 2 would mean that it had gone too.
        EXPECT_EQ(1u, test_sealed::SealedCount());
        // One notification is expected in the document colours case as well, where a different
        // message did the closing.
        EXPECT_EQ(1u, frame.Of(ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU).size());

        RibbonHostFrame::CloseAll({hwndPopup});
        CZaraPopupMenu::m_pActivePopupMenu = pSavedActive;
        // The original is guarded too, so deleting it seals a second block. It has to go before
        // ReleaseSealed: left to the end of the scope, its block would stay sealed and the next
        // case would count 2 instead of 1.
        pItem.reset();
        test_sealed::ReleaseSealed();
    }
}

}  // namespace popup_closed_by_action_test
