#include "PopupMenuTestSupport.h"

#include "CZaraCommandManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CRecentFileList.h"
#include "ZaraPopupPlacement.h"
#include "ZaraLookToolbarsTable.h"
#include "ZaraToolbarRibbonTable.h"
#include "ZaraDockingToolbarTable.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraVisualManager.h"
#include "CZaraShadowWnd.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "DibCanvas.h"
#include "MenuRowTestLook.h"
#include "ZaraToolbarKeyState.h"
#include "CZaraShowAllButton.h"
#include "CCmdUsageCount.h"
#include "ScopedRestore.h"
#include "SealedMemory.h"
#include "ShadowRefusal.h"
#include "ZaraMenuSound.h"

#include <afxpriv.h>
#include <oleacc.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <mutex>
#include <new>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace popup_menu_test_unit {

namespace {

// ---- creation

TEST_F(PopupMenuTest, CreationPlacesThePopupAsAsked)
{
    MakeMenuButtons();
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    m_pFrame->ClientToScreen(rectClient);

    auto* pLoose = new CZaraPopupMenu;
    ASSERT_TRUE(pLoose->Create(nullptr, -1, -1, CommandMenu(2)));
    EXPECT_EQ(CPoint(0, 0), pLoose->GetLocation());
    Close(pLoose);

    auto* pChild = new CZaraPopupMenu;
    ASSERT_TRUE(pChild->Create(m_pFrame, -1, -1, CommandMenu(2)));
    EXPECT_EQ(rectClient.TopLeft() + CSize(5, 5), pChild->GetLocation());
    Close(pChild);

    auto* pRight = new CZaraPopupMenu;
    pRight->SetRightAlign();
    ASSERT_TRUE(pRight->Create(m_pFrame, 600, 200, CommandMenu(2)));
    CRect rectWindow;
    pRight->GetWindowRect(rectWindow);
    EXPECT_EQ(600 + 1 - pRight->GetFinalSize().cx, rectWindow.left);
    EXPECT_EQ(600 + 1, rectWindow.right);
    Close(pRight);
}

TEST_F(PopupMenuTest, PopupIsATopLevelWindowOwnedByTheFrameWithItsItemBar)
{
    MakeMenuButtons();
    ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
    CZaraPopupMenu* pPopup = Popup(0);
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(pPopup, CZaraPopupMenu::GetActive());
    EXPECT_EQ(0u, (UINT)(pPopup->GetStyle() & WS_CHILD));
    EXPECT_TRUE(pPopup->IsWindowVisible());
    EXPECT_EQ(m_pFrame->GetSafeHwnd(), ::GetWindow(pPopup->GetSafeHwnd(), GW_OWNER));
    CWnd* pItemBar = pPopup->GetDlgItem(1);
    ASSERT_NE(nullptr, pItemBar);
    EXPECT_EQ(pPopup->GetMenuBar()->GetSafeHwnd(), pItemBar->GetSafeHwnd());
    EXPECT_EQ(2, pPopup->GetMenuItemCount());
    EXPECT_EQ(MA_NOACTIVATE, pPopup->SendMessage(WM_MOUSEACTIVATE, (WPARAM)m_pFrame->GetSafeHwnd(),
                                                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));
    // Below the button it opened from.
    CRect rectButton = Button(0)->m_rect;
    m_pBar->ClientToScreen(rectButton);
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    EXPECT_EQ(rectButton.left, rectPopup.left);
    EXPECT_EQ(rectButton.bottom - 1, rectPopup.top);
    // The core library finds the active popup's window.
    EXPECT_EQ(pPopup->GetSafeHwnd(), zara::GetGlobalUtilsServices().pfnActivePopupMenuWnd());
    Close(pPopup);
    EXPECT_EQ(nullptr, Button(0)->GetPopupMenu());
}

// A popup that counts its deletions and WM_CLOSE messages.
class CCountingPopup : public CZaraPopupMenu {
public:
    ~CCountingPopup() override { ++s_nDeleted; }
    static int s_nDeleted;
    static int s_nCloses;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE)
            ++s_nCloses;
        return CZaraPopupMenu::WindowProc(message, wParam, lParam);
    }
};
int CCountingPopup::s_nDeleted = 0;
int CCountingPopup::s_nCloses = 0;

HMENU s_hWatched = nullptr;
int s_nWatchedDestroyed = 0;
BOOL CountingDestroyMenu(HMENU hMenu)
{
    if (hMenu == s_hWatched)
        ++s_nWatchedDestroyed;
    return ::DestroyMenu(hMenu);
}

// The frame refuses the popup during its creation: Create fails, the popup
// is deleted once, its menu destroyed once, and nothing sends WM_CLOSE
// into the half-made window.
TEST_F(PopupMenuTest, RefusedPopupIsDisposedOfOnceByCreate)
{
    MakeMenuButtons();
    CCountingPopup::s_nDeleted = CCountingPopup::s_nCloses = 0;
    s_hWatched = CommandMenu(3);
    s_nWatchedDestroyed = 0;
    CZaraPopupMenu::s_pfnDestroyMenu = &CountingDestroyMenu;
    s_bRefuse = TRUE;

    const INT_PTR nToolbars = CZaraToolBar::GetAllToolbars().GetCount();
    auto* pPopup = new CCountingPopup;
    EXPECT_FALSE(pPopup->Create(m_pFrame, 10, 10, s_hWatched));
    Pump();
    EXPECT_EQ(1, CCountingPopup::s_nDeleted);
    // Its item bar is gone from the list of bars too.
    EXPECT_EQ(nToolbars, CZaraToolBar::GetAllToolbars().GetCount());
    EXPECT_EQ(1, s_nWatchedDestroyed);
    EXPECT_EQ(0, CCountingPopup::s_nCloses);
    EXPECT_FALSE(::IsMenu(s_hWatched));
    EXPECT_EQ(nullptr, CZaraPopupMenu::m_pActivePopupMenu);

    // The menu button's opening: no popup left behind, nothing to free.
    EXPECT_FALSE(Button(1)->OpenPopupMenu(m_pBar));
    EXPECT_EQ(nullptr, Button(1)->GetPopupMenu());
    CZaraPopupMenu::s_pfnDestroyMenu = [](HMENU h) -> BOOL { return ::DestroyMenu(h); };
}

// ---- sounds

std::mutex s_soundMutex;
std::vector<std::wstring> s_sounds;

BOOL WINAPI RecordMenuSound(LPCWSTR pszSound, HMODULE, DWORD)
{
    std::lock_guard<std::mutex> lock(s_soundMutex);
    if (pszSound != nullptr)
        s_sounds.push_back(pszSound);
    return TRUE;
}

std::vector<std::wstring> SoundsPlayed()
{
    std::lock_guard<std::mutex> lock(s_soundMutex);
    return s_sounds;
}

// The sound worker plays on its own thread: wait until it has played n
// sounds (a generous bound; a worker that ended never gets there).
bool WaitForSounds(size_t n)
{
    for (int i = 0; i < 2000 && SoundsPlayed().size() < n; i++)
        ::Sleep(5);
    return SoundsPlayed().size() >= n;
}

// A popup opened with its sound off asks for no sound; the next command
// still sounds.
TEST_F(PopupMenuTest, ASilentPopupLeavesMenuSoundsWorking)
{
    {
        std::lock_guard<std::mutex> lock(s_soundMutex);
        s_sounds.clear();
    }
    zara::MenuSoundPlayer pfnOld = zara::SetMenuSoundPlayer(&RecordMenuSound);
    ScopedRestore<std::function<void()>> restorePlayer([pfnOld] { zara::SetMenuSoundPlayer(pfnOld); });
    zara::EnableMenuSounds(TRUE);

    zara::StartMenuSound(zara::MenuSoundCommand);
    ASSERT_TRUE(WaitForSounds(1)) << "the sound worker runs";

    MakeMenuButtons();
    ASSERT_FALSE(CZaraPopupMenu::m_bMenuSound);
    auto* pPopup = new CZaraPopupMenu;
    ASSERT_TRUE(pPopup->Create(m_pFrame, 10, 10, CommandMenu(2)));
    Close(pPopup);
    Pump();

    zara::StartMenuSound(zara::MenuSoundCommand);
    EXPECT_TRUE(WaitForSounds(2)) << "a later command still sounds";
    EXPECT_EQ((std::vector<std::wstring>{L"MenuCommand", L"MenuCommand"}), SoundsPlayed());
}

// A refused popup that does not own its menu leaves the menu to its
// caller, who still holds it.
TEST_F(PopupMenuTest, RefusedPopupLeavesAMenuItDoesNotOwn)
{
    MakeMenuButtons();
    CCountingPopup::s_nDeleted = 0;
    s_hWatched = CommandMenu(3);
    s_nWatchedDestroyed = 0;
    ScopedValue<BOOL (*)(HMENU)> destroyMenu(CZaraPopupMenu::s_pfnDestroyMenu, &CountingDestroyMenu);
    s_bRefuse = TRUE;

    auto* pPopup = new CCountingPopup;
    pPopup->m_bAutoDestroy = FALSE;
    EXPECT_FALSE(pPopup->Create(m_pFrame, 10, 10, s_hWatched));
    Pump();
    EXPECT_EQ(1, CCountingPopup::s_nDeleted);
    EXPECT_EQ(0, s_nWatchedDestroyed);
    EXPECT_TRUE(::IsMenu(s_hWatched));
    EXPECT_EQ(3, ::GetMenuItemCount(s_hWatched));
    ::DestroyMenu(s_hWatched);
}

// The looks read whether a popup opens aligned to its creation point's
// right edge: such a popup casts no shadow beside its button.
TEST_F(PopupMenuTest, TheLookTableAnswersARightAlignedPopup)
{
    const auto pfnGet = zara::LookToolbars().pfnGetPopupMenu;
    ASSERT_NE(nullptr, pfnGet);
    for (BOOL bRightAlign : {FALSE, TRUE}) {
        SCOPED_TRACE(bRightAlign);
        auto* pPopup = new CZaraPopupMenu;
        pPopup->SetRightAlign(bRightAlign);
        ASSERT_TRUE(pPopup->Create(m_pFrame, 600, 200, CommandMenu(2)));
        zara::LookPopupMenu menu;
        EXPECT_TRUE(pfnGet(pPopup, menu));
        EXPECT_EQ(bRightAlign, menu.bRightAlign);
        Close(pPopup);
    }
}

// ---- the chain by keys

// The looks read the side a menu button's open popup lies on: below the
// menu bar, right of the parent popup, nothing once it closed.
TEST_F(PopupMenuTest, TheLookTableAnswersTheSideTheOpenPopupLiesOn)
{
    const auto pfnDirection = zara::LookToolbars().pfnMenuButtonDropDirection;
    ASSERT_NE(nullptr, pfnDirection);
    CZaraToolbarMenuButton* pPaste = SelectPasteSpecial();
    ASSERT_NE(nullptr, pPaste);
    CZaraPopupMenu* pEdit = Popup(1);
    ASSERT_NE(nullptr, pEdit);
    EXPECT_EQ(1, pfnDirection(Button(1))) << "below the bar";
    EXPECT_EQ(0, pfnDirection(pPaste)) << "its sub-menu is not open";
    Key(pEdit, VK_RIGHT);
    ASSERT_NE(nullptr, pPaste->GetPopupMenu());
    EXPECT_EQ(3, pfnDirection(pPaste)) << "right of the parent popup";
    Key(pPaste->GetPopupMenu(), VK_ESCAPE);
    EXPECT_EQ(0, pfnDirection(pPaste));
}

// The looks ask whether a popup's item bar shows a second image column:
// only a popup of gutter style 0 does; the popups the library opens keep
// style 2, and a bar outside a popup has no such column.
TEST_F(PopupMenuTest, TheLookTableAnswersASecondImageColumnForGutterStyleZeroOnly)
{
    const auto pfnDoubled = zara::LookToolbars().pfnIsPopupMenuBarColumnDoubled;
    ASSERT_NE(nullptr, pfnDoubled);
    MakeMenuButtons();
    ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
    CZaraPopupMenu* pPopup = Popup(0);
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(2, pPopup->GetGutterStyle());
    EXPECT_FALSE(pfnDoubled(pPopup->GetMenuBar()));
    pPopup->m_iGutterStyle = 0;
    EXPECT_TRUE(pfnDoubled(pPopup->GetMenuBar()));
    pPopup->m_iGutterStyle = 1;
    EXPECT_FALSE(pfnDoubled(pPopup->GetMenuBar()));
    pPopup->m_iGutterStyle = 2;
    EXPECT_FALSE(pfnDoubled(m_pBar));
    EXPECT_FALSE(pfnDoubled(nullptr));
    Close(pPopup);
}

TEST_F(PopupMenuTest, RightOpensTheSubMenuAtItsFirstRowWithoutAnimation)
{
    CZaraToolbarMenuButton* pPaste = SelectPasteSpecial();
    ASSERT_NE(nullptr, pPaste);
    CZaraPopupMenu* pEdit = Popup(1);

    CZaraPopupMenu::m_AnimationType = zara::AnimSlide;
    Key(pEdit, VK_RIGHT);
    CZaraPopupMenu* pSub = pPaste->GetPopupMenu();
    ASSERT_NE(nullptr, pSub);
    EXPECT_EQ(zara::AnimSlide, CZaraPopupMenu::m_AnimationType);
    EXPECT_TRUE(pSub->IsAnimationDone());
    EXPECT_EQ(0, pSub->GetMenuBar()->GetHighlighted());
    EXPECT_EQ(pEdit, pSub->GetParentPopupMenu());
    EXPECT_EQ(zara::DropRight, pSub->GetDropDirection());
    CZaraPopupMenu::m_AnimationType = 0;

    // Escape closes the sub-menu only.
    s_calls.clear();
    // No pumping here: a real change of the active application would close
    // the popups (by design) and the test checks only what the keys do.
    Key(pSub, VK_ESCAPE);
    EXPECT_EQ(nullptr, pPaste->GetPopupMenu());
    ASSERT_EQ(pEdit, Popup(1));
    EXPECT_TRUE(::IsWindow(pEdit->GetSafeHwnd()));
    EXPECT_EQ((std::vector<std::string>{"show", "close esc"}), s_calls);
    EXPECT_EQ(pEdit, CZaraPopupMenu::m_pActivePopupMenu);
    Close(pEdit);
}

TEST_F(PopupMenuTest, ReturnInASubMenuRunsTheCommandOnceAndClosesTheWholeChain)
{
    CZaraToolbarMenuButton* pPaste = SelectPasteSpecial();
    ASSERT_NE(nullptr, pPaste);
    CZaraPopupMenu* pEdit = Popup(1);
    Key(pEdit, VK_RIGHT);
    CZaraPopupMenu* pSub = pPaste->GetPopupMenu();
    ASSERT_NE(nullptr, pSub);
    ASSERT_EQ(pSub, CZaraPopupMenu::m_pActivePopupMenu);
    const HWND hEdit = pEdit->GetSafeHwnd();
    const HWND hSub = pSub->GetSafeHwnd();

    s_calls.clear();
    Key(pSub, VK_RETURN);
    EXPECT_FALSE(::IsWindow(hSub));
    EXPECT_FALSE(::IsWindow(hEdit));
    EXPECT_EQ(nullptr, Popup(1));
    EXPECT_EQ(nullptr, CZaraPopupMenu::m_pActivePopupMenu);
    // Each popup closes once, the parent as the sub-menu goes.
    EXPECT_EQ((std::vector<std::string>{"close", "close"}), s_calls);

    // The frame gets the command once. Taken from the queue, not pumped:
    // the frame has no handler for it.
    std::vector<WPARAM> commands;
    MSG msg;
    while (::PeekMessage(&msg, m_pFrame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        commands.push_back(msg.wParam);
    EXPECT_EQ((std::vector<WPARAM>{ID_PM_PASTE_TEXT}), commands);
}

TEST_F(PopupMenuTest, DeactivatingTheApplicationClosesUnlessACommandRuns)
{
    MakeMenuButtons();
    ASSERT_TRUE(Button(2)->OpenPopupMenu(m_pBar));
    CZaraPopupMenu* pView = Popup(2);
    pView->GetMenuBar()->SetFlagInChain(TRUE);
    pView->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    Pump();
    ASSERT_EQ(pView, Popup(2));
    pView->GetMenuBar()->SetFlagInChain(FALSE);

    pView->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    Pump();
    ASSERT_EQ(pView, Popup(2));
    pView->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    Pump();
    EXPECT_EQ(nullptr, Popup(2));
}

// ---- recent files

TEST_F(PopupMenuTest, RecentFilePlaceholderBecomesTheList)
{
    CWinApp app(L"PopupMenuTests");
    auto MenuWithPlaceholder = [] {
        return MakeMenu({{ID_PM_NEW, L"&New"}, {0, nullptr}, {0xE110, L"Recent File"}, {0, nullptr},
                         {0xE141, L"E&xit"}});
    };
    auto Texts = [](CZaraPopupMenu* pPopup) {
        std::vector<std::pair<UINT, CString>> items;
        for (int i = 0; i < pPopup->GetMenuItemCount(); ++i) {
            CZaraToolbarButton* pItem = pPopup->GetMenuBar()->GetButton(i);
            items.emplace_back((pItem->m_nStyle & TBBS_SEPARATOR) ? 0u : pItem->m_nID, pItem->m_strText);
        }
        return items;
    };

    auto* pEmpty = new CZaraPopupMenu;
    ASSERT_TRUE(pEmpty->Create(nullptr, 10, 10, MenuWithPlaceholder()));
    const auto empty = Texts(pEmpty);
    ASSERT_EQ(3u, empty.size());
    EXPECT_EQ((UINT)ID_PM_NEW, empty[0].first);
    EXPECT_EQ(0u, empty[1].first);
    EXPECT_EQ(0xE141u, empty[2].first);
    Close(pEmpty);

    app.m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", 4);
    for (LPCWSTR psz : {L"C:\\data\\three.nsf", L"C:\\data\\two.nsf", L"C:\\data\\one.nsf"})
        app.m_pRecentFileList->Add(psz);
    auto* pFull = new CZaraPopupMenu;
    ASSERT_TRUE(pFull->Create(nullptr, 10, 10, MenuWithPlaceholder()));
    const auto full = Texts(pFull);
    ASSERT_EQ(7u, full.size());
    const LPCWSTR names[] = {L"one.nsf", L"two.nsf", L"three.nsf"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0xE110u + i, full[2 + i].first);
        CString strPrefix;
        strPrefix.Format(L"&%d ", i + 1);
        EXPECT_EQ(0, full[2 + i].second.Find(strPrefix)) << (LPCWSTR)full[2 + i].second;
        EXPECT_GT(full[2 + i].second.Find(names[i]), 0) << (LPCWSTR)full[2 + i].second;
    }
    EXPECT_EQ(0u, full[5].first);
    Close(pFull);
    delete app.m_pRecentFileList;
    app.m_pRecentFileList = nullptr;
}

// ---- scrolling and hit testing

TEST_F(PopupMenuTest, WheelScrollsWholeRowsOfTheActivePopup)
{
    MakeMenuButtons();
    auto* pPopup = new CZaraPopupMenu;
    pPopup->SetMaxHeight(200);
    ASSERT_TRUE(pPopup->Create(m_pFrame, 50, 50, CommandMenu(40)));
    ASSERT_TRUE(pPopup->IsScrollable());
    ASSERT_EQ(pPopup, CZaraPopupMenu::m_pActivePopupMenu);
    CZaraPopupMenuBar* pBar = pPopup->GetMenuBar();
    EXPECT_EQ(0, pBar->GetOffset());
    pPopup->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -360), MAKELPARAM(60, 60));
    EXPECT_EQ(3, pBar->GetOffset());
    pPopup->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 100), MAKELPARAM(60, 60));
    EXPECT_EQ(3, pBar->GetOffset());
    pPopup->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120 * 10), MAKELPARAM(60, 60));
    EXPECT_EQ(0, pBar->GetOffset());

    CRect rectWindow;
    pPopup->GetWindowRect(rectWindow);
    EXPECT_EQ(zara::AreaMenu, pPopup->HitTest(rectWindow.CenterPoint()));
    EXPECT_EQ(zara::AreaOutside, pPopup->HitTest(CPoint(rectWindow.right + 5, rectWindow.top)));
    Close(pPopup);
}

// ---- accessibility

TEST_F(PopupMenuTest, AccessibleNameRoleAndState)
{
    MakeMenuButtons();
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;

    auto* pLoose = new CZaraPopupMenu;
    ASSERT_TRUE(pLoose->Create(m_pFrame, 10, 10, CommandMenu(1)));
    BSTR bstr = nullptr;
    EXPECT_EQ(S_OK, pLoose->get_accName(self, &bstr));
    EXPECT_STREQ(L"PopupMenu", bstr);
    ::SysFreeString(bstr);
    VARIANT var;
    EXPECT_EQ(S_OK, pLoose->get_accRole(self, &var));
    EXPECT_EQ(11, var.lVal);
    EXPECT_EQ(S_OK, pLoose->get_accState(self, &var));
    EXPECT_EQ(0x100004, var.lVal);
    long nChildren = 0;
    EXPECT_EQ(S_OK, pLoose->get_accChildCount(&nChildren));
    EXPECT_EQ(1, nChildren);
    Close(pLoose);

    ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
    EXPECT_EQ(S_OK, Popup(0)->get_accName(self, &bstr));
    EXPECT_STREQ(L"File", bstr);
    ::SysFreeString(bstr);
    Close(Popup(0));
}

// A popup that a ribbon element opened is named after the element.
CString RibbonElementText(CZaraBaseRibbonElement*) { return L"Paste &Special"; }

TEST_F(PopupMenuTest, APopupOfARibbonElementTakesTheElementsName)
{
    struct TableSwap {
        const zara::ToolbarRibbonTable* pOld = &zara::ToolbarRibbon();
        ~TableSwap() { zara::SetToolbarRibbonTable(pOld); }
    } swap;
    zara::ToolbarRibbonTable table;
    table.pfnElementText = &RibbonElementText;
    zara::SetToolbarRibbonTable(&table);
    static int s_element = 0;  // stands for the element: the popup only passes it on

    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    auto* pPopup = new CZaraPopupMenu;
    pPopup->SetParentRibbonElement(reinterpret_cast<CZaraBaseRibbonElement*>(&s_element));
    ASSERT_TRUE(pPopup->Create(m_pFrame, 10, 10, CommandMenu(1)));
    BSTR bstr = nullptr;
    EXPECT_EQ(S_OK, pPopup->get_accName(self, &bstr));
    EXPECT_STREQ(L"Paste Special", bstr);
    ::SysFreeString(bstr);
    pPopup->SetParentRibbonElement(nullptr);
    Close(pPopup);
}

// The item bar of a popup that a ribbon element with a blank text opened is
// named after the element's tooltip; a text that is not blank names it.
CString g_strElementText;
CString RibbonElementTextAsSet(CZaraBaseRibbonElement*) { return g_strElementText; }
CString RibbonElementToolTip(CZaraBaseRibbonElement*) { return L"Paste options"; }

TEST_F(PopupMenuTest, ABlankRibbonElementNamesItsPopupsItemBarByItsTooltip)
{
    struct TableSwap {
        const zara::ToolbarRibbonTable* pOld = &zara::ToolbarRibbon();
        ~TableSwap() { zara::SetToolbarRibbonTable(pOld); }
    } swap;
    zara::ToolbarRibbonTable table;
    table.pfnElementText = &RibbonElementTextAsSet;
    table.pfnElementToolTip = &RibbonElementToolTip;
    zara::SetToolbarRibbonTable(&table);
    static int s_element = 0;  // stands for the element: the popup only passes it on

    // The popup itself takes the tooltip only for an empty text.
    const struct {
        const wchar_t* pszText;
        const wchar_t* pszName;
        const wchar_t* pszPopupName;
    } kCases[] = {{L"", L"Paste_options", L"Paste options"},
                  {L"  ", L"Paste_options", L"  "},
                  {L"&Paste", L"Paste", L"Paste"}};
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    for (const auto& c : kCases) {
        g_strElementText = c.pszText;
        auto* pPopup = new CZaraPopupMenu;
        pPopup->SetParentRibbonElement(reinterpret_cast<CZaraBaseRibbonElement*>(&s_element));
        ASSERT_TRUE(pPopup->Create(m_pFrame, 10, 10, CommandMenu(1)));
        BSTR bstr = nullptr;
        EXPECT_EQ(S_OK, pPopup->GetMenuBar()->get_accName(self, &bstr)) << "text '" << CStringA(c.pszText) << "'";
        EXPECT_STREQ(c.pszName, bstr) << "text '" << CStringA(c.pszText) << "'";
        ::SysFreeString(bstr);
        bstr = nullptr;
        EXPECT_EQ(S_OK, pPopup->get_accName(self, &bstr));
        EXPECT_STREQ(c.pszPopupName, bstr) << "text '" << CStringA(c.pszText) << "'";
        ::SysFreeString(bstr);
        pPopup->SetParentRibbonElement(nullptr);
        Close(pPopup);
    }
}

// ---- animation and shadow

long s_nNow = 0;
long TestClock() { return s_nNow; }

TEST_F(PopupMenuTest, AnimationStepsFollowTheClock)
{
    MakeMenuButtons();
    CZaraPopupMenu::s_pfnClock = &TestClock;
    s_nNow = 1000;

    CZaraPopupMenu::m_AnimationType = zara::AnimSlide;
    auto* pSlide = new CZaraPopupMenu;
    ASSERT_TRUE(pSlide->Create(m_pFrame, 20, 20, CommandMenu(10)));
    ASSERT_FALSE(pSlide->IsAnimationDone());
    const int nRow = pSlide->GetMenuRowHeight();
    ASSERT_GT(nRow, 0);
    EXPECT_EQ(nRow, pSlide->GetAnimSize().cy);
    EXPECT_FALSE(pSlide->GetMenuBar()->IsWindowVisible());
    s_nNow += 40;
    pSlide->SendMessage(WM_TIMER, 1);
    EXPECT_EQ(4 * nRow, pSlide->GetAnimSize().cy);
    for (int i = 0; i < 10 && !pSlide->IsAnimationDone(); ++i) {
        s_nNow += 15;
        pSlide->SendMessage(WM_TIMER, 1);
    }
    EXPECT_TRUE(pSlide->IsAnimationDone());
    EXPECT_TRUE(pSlide->GetMenuBar()->IsWindowVisible());
    Close(pSlide);

    CZaraPopupMenu::m_AnimationType = zara::AnimFade;
    auto* pFade = new CZaraPopupMenu;
    ASSERT_TRUE(pFade->Create(m_pFrame, 20, 20, CommandMenu(3)));
    for (int nTick = 1; nTick <= 11; ++nTick) {
        ASSERT_FALSE(pFade->IsAnimationDone()) << nTick;
        s_nNow += 15;
        pFade->SendMessage(WM_TIMER, 1);
    }
    EXPECT_TRUE(pFade->IsAnimationDone());
    Close(pFade);
}

TEST_F(PopupMenuTest, RightToLeftAndCustomisingPopupsNeverAnimate)
{
    MakeMenuButtons();
    CZaraPopupMenu::m_AnimationType = zara::AnimSlide;
    CZaraMenuBar::m_bMenuShadows = TRUE;

    PopupTestFrame rtlFrame;
    rtlFrame.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    auto* pRtl = new CZaraPopupMenu;
    ASSERT_TRUE(pRtl->Create(&rtlFrame, 300, 20, CommandMenu(3)));
    EXPECT_TRUE(pRtl->IsAnimationDone());
    EXPECT_TRUE(pRtl->IsRightToLeft());
    Close(pRtl);

    CZaraToolBar::m_bCustomizeMode = TRUE;
    auto* pCustom = new CZaraPopupMenu;
    ASSERT_TRUE(pCustom->Create(m_pFrame, 20, 20, CommandMenu(3)));
    EXPECT_EQ(0, pCustom->GetShadowSize());
    CRect rectWindow;
    pCustom->GetWindowRect(rectWindow);
    EXPECT_EQ(pCustom->GetFinalSize(), rectWindow.Size());
    Close(pCustom);
    CZaraToolBar::m_bCustomizeMode = FALSE;
}

// The popup's own shadow, painted over a known background: the strips
// right and below the menu darken it (on the left under right-to-left).
TEST_F(PopupMenuTest, OwnShadowDarkensTheStripsOnItsSide)
{
    MakeMenuButtons();
    CZaraMenuBar::m_bMenuShadows = TRUE;
    g_globalData.m_bIsVistaOrLater = FALSE;  // no screen copy: the canvas is the background
    const COLORREF clrBack = RGB(200, 220, 240);

    for (BOOL bRtl : {FALSE, TRUE}) {
        PopupTestFrame frame;
        if (bRtl)
            frame.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        frame.SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
        auto* pPopup = new CZaraPopupMenu;
        ASSERT_TRUE(pPopup->Create(&frame, 300, 100, CommandMenu(3)));
        const int s = pPopup->GetShadowSize();
        ASSERT_GT(s, 0) << bRtl;
        CRect rectClient;
        pPopup->GetClientRect(rectClient);
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), clrBack);
        pPopup->DrawContents(&canvas.DC());
        const int yMiddle = rectClient.Height() / 2;
        const int xStrip = bRtl ? s / 2 : rectClient.Width() - s / 2 - 1;
        const int xOther = bRtl ? rectClient.Width() - 1 : 0;
        EXPECT_LT(GetRValue(canvas.Pixel(xStrip, yMiddle)), GetRValue(clrBack)) << bRtl;
        EXPECT_LT(GetRValue(canvas.Pixel(rectClient.Width() / 2, rectClient.Height() - s / 2 - 1)),
                  GetRValue(clrBack))
            << bRtl;
        // The border, not a shadow, on the other side.
        EXPECT_NE(canvas.Pixel(xOther, yMiddle), canvas.Pixel(xStrip, yMiddle)) << bRtl;
        Close(pPopup);
    }
}

TEST_F(PopupMenuTest, ShadowLeavingTheApplicationWindowIsDroppedUnlessForced)
{
    MakeMenuButtons();
    CZaraMenuBar::m_bMenuShadows = TRUE;
    CRect rectFrame;
    m_pFrame->GetWindowRect(rectFrame);
    for (BOOL bForce : {TRUE, FALSE}) {
        CZaraPopupMenu::m_bForceShadow = bForce;
        // Opened from the frame's last button, reaching out of its bottom.
        auto* pPopup = new CZaraPopupMenu;
        ASSERT_TRUE(pPopup->Create(m_pFrame, rectFrame.left + 20, rectFrame.bottom - 40, CommandMenu(6)));
        EXPECT_EQ(bForce, pPopup->GetShadowSize() > 0) << bForce;
        Close(pPopup);
    }
    CZaraPopupMenu::m_bForceShadow = TRUE;
}

}  // namespace

namespace {

// Left opens the menu button on the left and Right the one on the right,
// wrapping round the ends.
TEST_F(PopupMenuTest, LeftAndRightOpenTheNeighbouringMenus)
{
    MakeMenuButtons();
    ASSERT_TRUE(Button(1)->OpenPopupMenu(m_pBar));
    struct Step {
        UINT nKey;
        int nOpen;
    } steps[] = {{VK_LEFT, 0}, {VK_LEFT, 2}, {VK_RIGHT, 0}, {VK_RIGHT, 1}};
    int nOpen = 1;
    for (const Step& step : steps) {
        CZaraPopupMenu* pPopup = Popup(nOpen);
        ASSERT_NE(nullptr, pPopup) << nOpen;
        Key(pPopup, VK_HOME);  // a row without a sub-menu
        Key(pPopup, step.nKey);
        nOpen = step.nOpen;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(i == nOpen, Popup(i) != nullptr) << "after key " << step.nKey << " button " << i;
    }
    Close(Popup(nOpen));
}

// A row without an image of its own lets the frame draw one into its image
// cell; what the frame answers is recorded on the row.
CZaraToolbarMenuButton* s_pImageItem = nullptr;
CRect s_rectImageCell;
BOOL s_bFrameDraws = FALSE;

TEST_F(PopupMenuTest, FrameDrawsTheImageOfARowWithoutOne)
{
    MakeMenuButtons();
    zara::ToolbarFrameTable table = zara::ToolbarFrames();
    table.pfnOnDrawMenuImage = [](CWnd*, CDC* pDC, CZaraToolbarMenuButton* pItem, const CRect& rectImage) -> BOOL {
        s_pImageItem = pItem;
        s_rectImageCell = rectImage;
        if (s_bFrameDraws)
            pDC->FillSolidRect(rectImage, RGB(0, 255, 0));
        return s_bFrameDraws;
    };
    zara::SetToolbarFrameTable(&table);
    ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
    CZaraToolbarMenuButton* pItem = Popup(0)->GetMenuItem(0);
    ASSERT_NE(nullptr, pItem);
    const CRect rectRow(0, 0, 120, 22);
    for (BOOL bDraws : {FALSE, TRUE}) {
        s_bFrameDraws = bDraws;
        s_pImageItem = nullptr;
        DibCanvas canvas(rectRow.Width(), rectRow.Height());
        pItem->DrawMenuItem(&canvas.DC(), rectRow, nullptr, FALSE, FALSE, TRUE, FALSE);
        EXPECT_EQ(pItem, s_pImageItem) << bDraws;
        EXPECT_EQ(bDraws, pItem->m_bImageDrawnByFrame) << bDraws;
        ASSERT_FALSE(s_rectImageCell.IsRectEmpty());
        EXPECT_EQ(bDraws ? RGB(0, 255, 0) : RGB(255, 255, 255), canvas.Pixel(s_rectImageCell.CenterPoint().x,
                                                                            s_rectImageCell.CenterPoint().y))
            << bDraws;
    }
    Close(Popup(0));
}

// A user tool's row draws the tool's icon in its image cell; the frame is
// not asked. A user image the tool's command has in the shared user images
// does not take the icon's place: only a row that uses a user image itself
// shows one instead.
TEST_F(PopupMenuTest, AUserToolsRowDrawsTheToolsIcon)
{
    MakeMenuButtons();
    zara::ToolbarFrameTable table = zara::ToolbarFrames();
    table.pfnOnDrawMenuImage = [](CWnd*, CDC*, CZaraToolbarMenuButton* pItem, const CRect& rectImage) -> BOOL {
        s_pImageItem = pItem;
        s_rectImageCell = rectImage;
        return FALSE;
    };
    zara::SetToolbarFrameTable(&table);
    ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
    CZaraToolbarMenuButton* pItem = Popup(0)->GetMenuItem(0);
    ASSERT_NE(nullptr, pItem);
    const CRect rectRow(0, 0, 120, 22);
    {
        DibCanvas canvas(rectRow.Width(), rectRow.Height());
        pItem->DrawMenuItem(&canvas.DC(), rectRow, nullptr, FALSE, FALSE, TRUE, FALSE);
    }
    ASSERT_FALSE(s_rectImageCell.IsRectEmpty());
    const CPoint ptCentre = s_rectImageCell.CenterPoint();

    CZaraUserToolsManager manager(33000, 33001, 33002);
    CZaraUserTool* pTool = manager.CreateNewTool();
    pTool->SetCommand(L"no_such_tool_4711");
    ASSERT_NE(nullptr, pTool->GetIcon());
    // A red user image, for the command's lookup to find.
    CZaraToolBarImages userImages;
    userImages.SetImageSize(CSize(16, 16));
    {
        DibCanvas red(16, 16, RGB(255, 0, 0));
        HBITMAP hbmp = static_cast<HBITMAP>(::CopyImage(red.Bitmap(), IMAGE_BITMAP, 0, 0, 0));
        ASSERT_NE(nullptr, hbmp);
        userImages.AddImage(hbmp);
        ::DeleteObject(hbmp);
    }
    const ScopedValue<CZaraToolBarImages*> shared(CZaraToolBar::m_pUserImages, &userImages);
    const UINT uiOld = pItem->m_nID;
    const UINT uiTool = pTool->m_nCmdId;
    const ScopedRestore restoreRow([pItem, uiOld, uiTool] {
        pItem->m_nID = uiOld;
        CZaraCommandManager::GetInstance()->ClearUserCmdImage(uiTool);
    });
    pItem->m_nID = uiTool;
    ASSERT_FALSE(pItem->m_bUserButton);
    for (BOOL bCommandHasUserImage : {FALSE, TRUE}) {
        SCOPED_TRACE(bCommandHasUserImage ? "the command has a user image" : "the command has none");
        if (bCommandHasUserImage)
            CZaraCommandManager::GetInstance()->SetCmdImage(uiTool, 0, TRUE);
        s_pImageItem = nullptr;
        DibCanvas canvas(rectRow.Width(), rectRow.Height());
        pItem->DrawMenuItem(&canvas.DC(), rectRow, nullptr, FALSE, FALSE, TRUE, FALSE);
        EXPECT_EQ(nullptr, s_pImageItem);
        // The icon's dark square sits at its centre.
        EXPECT_EQ(RGB(64, 64, 64), canvas.Pixel(ptCentre.x, ptCentre.y));
    }
    Close(Popup(0));
}

// ---- the opener clear of the shadow

}  // namespace

// A look that records the rectangle the popup asks its shadow to leave.
class CExcludeLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CExcludeLook)
public:
    void OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth, int iMinBrightness,
                          int iMaxBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL) override
    {
        s_rectExclude = rectExclude;
        ++s_nShadows;
        CZaraVisualManager::OnDrawMenuShadow(pDC, rectClient, rectExclude, nDepth, iMinBrightness, iMaxBrightness,
                                             pBmpSaveBottom, pBmpSaveRight, bRTL);
    }
    void OnDrawMenuBorder(CDC* pDC, CZaraPopupMenu* pMenu, CRect rect) override
    {
        s_rectBorder = rect;
        CZaraVisualManager::OnDrawMenuBorder(pDC, pMenu, rect);
    }
    int GetPopupMenuBorderSize() override { return s_nBorderSize; }
    static CRect s_rectBorder;
    static CRect s_rectExclude;
    static int s_nShadows;
    static int s_nBorderSize;
};
IMPLEMENT_DYNCREATE(CExcludeLook, CZaraVisualManager)
CRect CExcludeLook::s_rectBorder;
CRect CExcludeLook::s_rectExclude;
int CExcludeLook::s_nShadows = 0;
int CExcludeLook::s_nBorderSize = 0;

// The look above for the life of the object, with popup borders of the
// given size.
struct ExcludeLookScope {
    explicit ExcludeLookScope(int nBorderSize = 0)
    {
        CExcludeLook::s_nBorderSize = nBorderSize;
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CExcludeLook));
    }
    ~ExcludeLookScope()
    {
        CZaraVisualManager::SetDefaultManager(nullptr);
        CExcludeLook::s_nBorderSize = 0;
    }
};

namespace {

// A ribbon element standing on a popup's item bar opens its own popup:
// that popup has a parent popup but no parent button, and lays out all the
// same as the menu opened on its own, also under a look with popup borders.
CZaraPopupMenuBar* g_pElementBar = nullptr;
CZaraPopupMenuBar* RibbonElementMenuBar(CZaraBaseRibbonElement*) { return g_pElementBar; }

TEST_F(PopupMenuTest, APopupOfARibbonElementOnAnotherPopupLaysOutWithoutAParentButton)
{
    struct TableSwap {
        const zara::ToolbarRibbonTable* pOld = &zara::ToolbarRibbon();
        ~TableSwap() { zara::SetToolbarRibbonTable(pOld); }
    } swap;
    ScopedValue<CZaraPopupMenuBar*> elementBar(g_pElementBar, nullptr);
    zara::ToolbarRibbonTable table;
    table.pfnElementMenuBar = &RibbonElementMenuBar;
    zara::SetToolbarRibbonTable(&table);
    ExcludeLookScope look(2);  // a look with popup borders lays out quick-customise sub-menus apart
    static int s_element = 0;  // stands for the element: the popup only passes it on

    // The same menu opened on its own gives the size to expect.
    auto* pAlone = new CZaraPopupMenu;
    ASSERT_TRUE(pAlone->Create(m_pFrame, 40, 40, CommandMenu(2)));
    CRect rectAlone;
    pAlone->GetWindowRect(rectAlone);
    Close(pAlone);

    auto* pParent = new CZaraPopupMenu;
    ASSERT_TRUE(pParent->Create(m_pFrame, 10, 10, CommandMenu(3)));
    const HWND hParent = pParent->GetSafeHwnd();
    g_pElementBar = pParent->GetMenuBar();

    auto* pChild = new CZaraPopupMenu;
    pChild->SetParentRibbonElement(reinterpret_cast<CZaraBaseRibbonElement*>(&s_element));
    const BOOL bCreated = pChild->Create(m_pFrame, 40, 40, CommandMenu(2));
    EXPECT_TRUE(bCreated);
    if (bCreated) {
        EXPECT_EQ(pParent, pChild->GetParentPopupMenu());
        EXPECT_TRUE(pChild->IsWindowVisible());
        CRect rectChild;
        pChild->GetWindowRect(rectChild);
        EXPECT_EQ(rectAlone, rectChild);
        pChild->SetParentRibbonElement(nullptr);
        Close(pChild);
    }
    if (::IsWindow(hParent))
        Close(pParent);
}

// A top-level popup keeps its opening button clear of its shadow: the
// look gets the button's rectangle (less its last row and column) in the
// popup's coordinates; a sub-menu asks for nothing to be left clear.
TEST_F(PopupMenuTest, ShadowLeavesTheOpenerClear)
{
    ExcludeLookScope look;
    CZaraMenuBar::m_bMenuShadows = TRUE;
    CZaraToolbarMenuButton* pPaste = SelectPasteSpecial();
    ASSERT_NE(nullptr, pPaste);
    CZaraPopupMenu* pEdit = Popup(1);
    ASSERT_GT(pEdit->GetShadowSize(), 0);
    CRect rectClient;
    pEdit->GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    CExcludeLook::s_nShadows = 0;
    pEdit->DrawContents(&canvas.DC());
    ASSERT_EQ(1, CExcludeLook::s_nShadows);
    CRect rectOpener = Button(1)->m_rect;
    rectOpener.right--;
    rectOpener.bottom--;
    m_pBar->ClientToScreen(rectOpener);
    pEdit->ScreenToClient(rectOpener);
    EXPECT_EQ(rectOpener, CExcludeLook::s_rectExclude);

    Key(pEdit, VK_RIGHT);
    CZaraPopupMenu* pSub = pPaste->GetPopupMenu();
    ASSERT_NE(nullptr, pSub);
    pSub->GetClientRect(rectClient);
    DibCanvas canvasSub(rectClient.Width(), rectClient.Height());
    pSub->DrawContents(&canvasSub.DC());
    EXPECT_TRUE(CExcludeLook::s_rectExclude.IsRectEmpty());
    Close(pSub);
}

// The border surrounds the items, clear of the shadow, on either layout:
// a right-to-left popup's shadow falls on its mirrored side, and its
// border takes the same place as a left-to-right popup's.
TEST_F(PopupMenuTest, TheBorderStaysClearOfTheShadowOnEitherLayout)
{
    ExcludeLookScope look;
    CZaraMenuBar::m_bMenuShadows = TRUE;
    struct RtlScope {
        BOOL bOld = CZaraPopupMenu::m_bForceRTL;
        ~RtlScope() { CZaraPopupMenu::m_bForceRTL = bOld; }
    } rtl;
    for (const BOOL bRtl : {FALSE, TRUE}) {
        CZaraPopupMenu::m_bForceRTL = bRtl;
        auto* pPopup = new CZaraPopupMenu;
        ASSERT_TRUE(pPopup->Create(m_pFrame, 200, 200, CommandMenu(3)));
        ASSERT_EQ(bRtl, (pPopup->GetExStyle() & WS_EX_LAYOUTRTL) != 0);
        const int s = pPopup->GetShadowSize();
        ASSERT_GT(s, 0) << bRtl;
        CRect rectClient;
        pPopup->GetClientRect(rectClient);
        DibCanvas canvas(rectClient.Width(), rectClient.Height());
        pPopup->DrawContents(&canvas.DC());
        EXPECT_EQ(CRect(0, 0, rectClient.right - s, rectClient.bottom - s), CExcludeLook::s_rectBorder) << bRtl;
        Close(pPopup);
    }
}

}  // namespace

// A popup in guarded memory.
class CGuardedPopup : public CZaraPopupMenu {
public:
    static void* operator new(size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p)
    {
        test_sealed::Seal(p);
        s_freed.push_back(p);
    }
    static std::vector<void*> s_freed;  // the popups deleted
};
std::vector<void*> CGuardedPopup::s_freed;

// A menu row in guarded memory whose sub-menu is a guarded popup.
class CGuardedMenuButton : public CZaraToolbarMenuButton {
    DECLARE_DYNCREATE(CGuardedMenuButton)
public:
    static void* operator new(size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p)
    {
        test_sealed::Seal(p);
        s_freed.push_back(p);
    }
    CZaraPopupMenu* CreatePopupMenu() override { return new CGuardedPopup; }
    static std::vector<void*> s_freed;  // the rows deleted
};
IMPLEMENT_DYNCREATE(CGuardedMenuButton, CZaraToolbarMenuButton)
std::vector<void*> CGuardedMenuButton::s_freed;

// Gives the guarded objects' memory back at the end of a test.
struct GuardedPopupsRelease {
    GuardedPopupsRelease() = default;
    GuardedPopupsRelease(const GuardedPopupsRelease&) = delete;
    GuardedPopupsRelease& operator=(const GuardedPopupsRelease&) = delete;
    ~GuardedPopupsRelease()
    {
        test_sealed::ReleaseSealed();
        CGuardedPopup::s_freed.clear();
        CGuardedMenuButton::s_freed.clear();
    }
};

// Replaces the highlighted "&Paste Special" row of the Edit popup by a
// guarded copy, highlighted in its place; NULL when that failed.
CGuardedMenuButton* GuardPasteSpecialRow(CZaraPopupMenu* pEdit, CZaraToolbarMenuButton* pPaste)
{
    CZaraPopupMenuBar* pEditBar = pEdit->GetMenuBar();
    const int iPaste = pEditBar->ButtonToIndex(pPaste);
    if (iPaste < 0)
        return nullptr;
    auto* pGuarded = new CGuardedMenuButton;
    pGuarded->CopyFrom(*pPaste);
    if (!pEditBar->RemoveButton(iPaste) || pEditBar->InsertButton(pGuarded, iPaste) != iPaste)
        return nullptr;
    pEditBar->AdjustLayout();
    pEdit->SendMessage(WM_KEYDOWN, VK_HOME, 1);
    pEdit->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    return pEdit->GetSelItem() == pGuarded ? pGuarded : nullptr;
}

namespace {

// Pressed on a sub-menu's row, dragged onto a command of the popup that
// holds the sub-menu and released there: the command runs, which closes
// the whole chain, this sub-menu with it, and nothing touches the deleted
// sub-menu afterwards.
TEST_F(PopupMenuTest, ReleaseOnTheParentPopupsCommandLeavesTheDeletedSubMenuAlone)
{
    GuardedPopupsRelease release;
    CZaraToolbarMenuButton* pPaste = SelectPasteSpecial();
    ASSERT_NE(nullptr, pPaste);
    CZaraPopupMenuBar* pEditBar = Popup(1)->GetMenuBar();
    // The row is replaced by one that opens a guarded popup.
    CGuardedMenuButton* pGuarded = GuardPasteSpecialRow(Popup(1), pPaste);
    ASSERT_NE(nullptr, pGuarded);
    Key(Popup(1), VK_RIGHT);
    CZaraPopupMenu* pSub = pGuarded->GetPopupMenu();
    ASSERT_NE(nullptr, pSub);
    const HWND hwndEdit = Popup(1)->GetSafeHwnd();
    const HWND hwndSub = pSub->GetSafeHwnd();
    CZaraPopupMenuBar* pSubBar = pSub->GetMenuBar();

    const CPoint ptText = pSubBar->GetButton(0)->m_rect.CenterPoint();
    for (int dx : {-2, 0})
        pSubBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptText.x + dx, ptText.y));
    pSubBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptText.x, ptText.y));
    // Onto "Undo" of the popup that holds the sub-menu.
    CPoint ptUndo = pEditBar->GetButton(0)->m_rect.CenterPoint();
    pEditBar->ClientToScreen(&ptUndo);
    pSubBar->ScreenToClient(&ptUndo);
    for (int dx : {-2, 0})
        pSubBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptUndo.x + dx, ptUndo.y));
    ASSERT_EQ(pEditBar->GetButton(0), pEditBar->GetHighlightedButton());
    pSubBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptUndo.x, ptUndo.y));

    // The command went to the frame and the chain is closed.
    MSG msg;
    EXPECT_TRUE(::PeekMessageW(&msg, m_pFrame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
    EXPECT_EQ(static_cast<WPARAM>(ID_PM_UNDO), LOWORD(msg.wParam));
    Pump();
    EXPECT_FALSE(::IsWindow(hwndSub));
    EXPECT_FALSE(::IsWindow(hwndEdit));
    EXPECT_EQ(1u, CGuardedPopup::s_freed.size());
    EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());
}

// A command chosen in a sub-menu closes the whole chain. Closing the
// parent popup deletes its rows, the sub-menu's opener among them, while
// the sub-menu is still being destroyed: neither the deleted row nor the
// sub-menu itself is touched once gone, and each is deleted once.
TEST_F(PopupMenuTest, CommandInASubMenuLeavesTheDeletedOpenerAlone)
{
    GuardedPopupsRelease release;
    CZaraToolbarMenuButton* pPaste = SelectPasteSpecial();
    ASSERT_NE(nullptr, pPaste);
    CGuardedMenuButton* pGuarded = GuardPasteSpecialRow(Popup(1), pPaste);
    ASSERT_NE(nullptr, pGuarded);
    Key(Popup(1), VK_RIGHT);
    CZaraPopupMenu* pSub = pGuarded->GetPopupMenu();
    ASSERT_NE(nullptr, pSub);
    ASSERT_EQ(pSub, CZaraPopupMenu::m_pActivePopupMenu);
    const HWND hwndEdit = Popup(1)->GetSafeHwnd();
    const HWND hwndSub = pSub->GetSafeHwnd();

    s_calls.clear();
    Key(pSub, VK_RETURN);
    EXPECT_FALSE(::IsWindow(hwndSub));
    EXPECT_FALSE(::IsWindow(hwndEdit));
    EXPECT_EQ(nullptr, Popup(1));
    EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());
    EXPECT_EQ((std::vector<std::string>{"close", "close"}), s_calls);
    EXPECT_EQ(1u, CGuardedPopup::s_freed.size());
    EXPECT_EQ(1u, CGuardedMenuButton::s_freed.size());
    std::vector<WPARAM> commands;
    MSG msg;
    while (::PeekMessage(&msg, m_pFrame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        commands.push_back(msg.wParam);
    EXPECT_EQ((std::vector<WPARAM>{ID_PM_PASTE_TEXT}), commands);
}

// A sub-menu answers to the frame its chain belongs to: its rows are
// updated against that frame (a command the frame does not handle greys
// when the frame greys such commands), and a click on a row runs the
// command there and closes the whole chain.
TEST_F(PopupMenuTest, SubMenuRowsAnswerToTheFrameAndAClickClosesTheChain)
{
    CZaraPopupMenu* pSub = OpenPasteSubMenu();
    ASSERT_NE(nullptr, pSub);
    CZaraPopupMenuBar* pBar = pSub->GetMenuBar();
    EXPECT_EQ(m_pFrame, Popup(1)->GetMenuBar()->GetOwner());
    EXPECT_EQ(m_pFrame, pBar->GetOwner());
    EXPECT_EQ(pSub, pBar->GetParent());

    m_pFrame->m_bAutoMenuEnable = TRUE;
    pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(pBar->GetButton(0)->m_nStyle & TBBS_DISABLED);
    EXPECT_TRUE(pBar->GetButton(1)->m_nStyle & TBBS_DISABLED);

    const HWND hwndEdit = Popup(1)->GetSafeHwnd();
    const HWND hwndSub = pSub->GetSafeHwnd();
    const CPoint pt = pBar->GetButton(0)->m_rect.CenterPoint();
    for (int dx : {-2, 0})
        pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x + dx, pt.y));
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    Pump();
    EXPECT_EQ(1, m_pFrame->m_nPasteText);
    EXPECT_FALSE(::IsWindow(hwndSub));
    EXPECT_FALSE(::IsWindow(hwndEdit));
    EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());
}

// A click on the row whose sub-menu is open closes that sub-menu only: the
// popup holding the row stays open.
TEST_F(PopupMenuTest, ClickOnTheOpenSubMenusRowClosesOnlyTheSubMenu)
{
    CZaraToolbarMenuButton* pPaste = nullptr;
    CZaraPopupMenu* pSub = OpenPasteSubMenu(&pPaste);
    ASSERT_NE(nullptr, pSub);
    const HWND hwndEdit = Popup(1)->GetSafeHwnd();
    const HWND hwndSub = pSub->GetSafeHwnd();
    CZaraPopupMenuBar* pEditBar = Popup(1)->GetMenuBar();
    const CPoint pt = pPaste->m_rect.CenterPoint();
    for (int dx : {-2, 0})
        pEditBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x + dx, pt.y));
    pEditBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pEditBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    Pump();
    EXPECT_FALSE(::IsWindow(hwndSub));
    ASSERT_TRUE(::IsWindow(hwndEdit));
    EXPECT_EQ(nullptr, pPaste->GetPopupMenu());
    EXPECT_EQ(Popup(1)->GetSafeHwnd(), hwndEdit);
    EXPECT_EQ(0, m_pFrame->m_nPasteText);
    Close(Popup(1));
}

// A pointer that went on from an item into its open sub-menu keeps the
// sub-menu open when the item's closing delay runs out, even when the
// sub-menu took no notice of the move; a pointer elsewhere closes it.
TEST_F(PopupMenuTest, PointerRestingInASubMenuKeepsItOpen)
{
    CZaraToolbarMenuButton* pPaste = nullptr;
    CZaraPopupMenu* pSub = OpenPasteSubMenu(&pPaste);
    ASSERT_NE(nullptr, pSub);
    const HWND hwndSub = pSub->GetSafeHwnd();
    CZaraPopupMenu::s_pfnGetCursorPos = &TestCursorPos;
    CZaraPopupMenuBar* pEditBar = Popup(1)->GetMenuBar();
    const CPoint ptUndo = pEditBar->GetButton(0)->m_rect.CenterPoint();
    auto MoveOverUndo = [&]() {
        for (int dx : {-2, 0})
            pEditBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptUndo.x + dx, ptUndo.y));
    };

    // Over "Undo" the open sub-menu is to close after the delay...
    MoveOverUndo();
    ASSERT_TRUE(pPaste->m_bToBeClosed);
    // ...but the pointer went on into the sub-menu.
    CRect rectSub;
    pSub->GetWindowRect(rectSub);
    s_ptCursor = rectSub.CenterPoint();
    pEditBar->SendMessage(WM_TIMER, CZaraPopupMenuBar::kTimerCloseSubMenu);
    EXPECT_TRUE(::IsWindow(hwndSub));
    EXPECT_FALSE(pPaste->m_bToBeClosed);
    EXPECT_EQ(pSub, pPaste->GetPopupMenu());

    // Back over the item and off again: resting on "Undo" this time, the
    // sub-menu closes.
    const CPoint ptPaste = pPaste->m_rect.CenterPoint();
    pEditBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptPaste.x, ptPaste.y));
    MoveOverUndo();
    ASSERT_TRUE(pPaste->m_bToBeClosed);
    s_ptCursor = ptUndo;
    pEditBar->ClientToScreen(&s_ptCursor);
    pEditBar->SendMessage(WM_TIMER, CZaraPopupMenuBar::kTimerCloseSubMenu);
    EXPECT_FALSE(::IsWindow(hwndSub));
    EXPECT_EQ(nullptr, pPaste->GetPopupMenu());
    EXPECT_TRUE(::IsWindow(Popup(1)->GetSafeHwnd()));
    Close(Popup(1));
}

// ---- personalised menus

SHORT WINAPI CtrlHeld(int vKey) { return vKey == VK_CONTROL ? (SHORT)0x8000 : 0; }

// Once the usage counts know enough, a menu opened from a button shows its
// basic and frequently used rows with the show-all row at the end, and
// Ctrl+Down brings the rest; a menu without a button shows everything.
TEST_F(PopupMenuTest, PersonalisedMenuShowsTheUsedRowsUntilAskedForAll)
{
    MakeMenuButtons();
    struct UsageScope {
        UINT nSavedMin = CCmdUsageCount::m_nMinTotalUsage;
        UsageScope()
        {
            CZaraToolBar::m_lstBasicCommands.AddTail(ID_PM_NEW);
            CCmdUsageCount::m_nMinTotalUsage = 1;
            g_CmdUsageCount.AddCmd(ID_PM_ZOOM);
        }
        ~UsageScope()
        {
            CZaraToolBar::m_lstBasicCommands.RemoveAll();
            CCmdUsageCount::m_nMinTotalUsage = nSavedMin;
            g_CmdUsageCount.Reset();
            CZaraMenuBar::m_bShowAllCommands = FALSE;
            zara::SetToolbarKeyStateFn(nullptr);
        }
    } usage;
    ASSERT_TRUE(g_CmdUsageCount.HasEnoughData());

    ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
    CZaraPopupMenuBar* pBar = Popup(0)->GetMenuBar();
    ASSERT_EQ(2, pBar->GetCount());
    EXPECT_EQ((UINT)ID_PM_NEW, pBar->GetButton(0)->m_nID);
    EXPECT_TRUE(pBar->GetButton(1)->IsKindOf(RUNTIME_CLASS(CZaraShowAllButton)));
    EXPECT_FALSE(pBar->AreAllCommandsShown());

    zara::SetToolbarKeyStateFn(&CtrlHeld);
    Key(Popup(0), VK_DOWN);
    zara::SetToolbarKeyStateFn(nullptr);
    ASSERT_NE(nullptr, Popup(0));
    EXPECT_EQ("100 101", Describe(*Popup(0)->GetMenuBar()));
    EXPECT_TRUE(Popup(0)->IsWindowVisible());
    Close(Popup(0));

    CZaraMenuBar::m_bShowAllCommands = FALSE;
    auto* pLoose = new CZaraPopupMenu;
    ASSERT_TRUE(pLoose->Create(m_pFrame, 10, 10, MakeMenu({{ID_PM_NEW, L"&New"}, {ID_PM_OPEN, L"&Open"}})));
    EXPECT_EQ("100 101", Describe(*pLoose->GetMenuBar()));
    Close(pLoose);
}

// Showing every command while the menu still fades in makes it taller: the
// fade is drawn again at the new size, bitmaps and all, down to the last row.
TEST_F(PopupMenuTest, AFadeGoesOnAtTheNewSizeWhenAllCommandsAreShown)
{
    MakeMenuButtons();
    ScopedRestore usage([] {
        CZaraToolBar::m_lstBasicCommands.RemoveAll();
        g_CmdUsageCount.Reset();
        CZaraMenuBar::m_bShowAllCommands = FALSE;
        zara::SetToolbarKeyStateFn(nullptr);
    });
    CZaraToolBar::m_lstBasicCommands.AddTail(ID_PM_NEW);
    ScopedValue<UINT> minUsage(CCmdUsageCount::m_nMinTotalUsage, 1);
    g_CmdUsageCount.AddCmd(ID_PM_ZOOM);
    ASSERT_TRUE(g_CmdUsageCount.HasEnoughData());
    CZaraPopupMenu::s_pfnClock = &TestClock;
    s_nNow = 1000;
    CZaraPopupMenu::m_AnimationType = zara::AnimFade;

    ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
    CZaraPopupMenu* pPopup = Popup(0);
    ASSERT_FALSE(pPopup->IsAnimationDone());
    const CSize sizeBefore = pPopup->GetFinalSize();
    for (int nTick = 0; nTick < 3; ++nTick) {
        s_nNow += 15;
        pPopup->SendMessage(WM_TIMER, 1);
    }
    zara::SetToolbarKeyStateFn(&CtrlHeld);
    Key(pPopup, VK_DOWN);
    zara::SetToolbarKeyStateFn(nullptr);
    ASSERT_EQ(pPopup, Popup(0));
    ASSERT_FALSE(pPopup->IsAnimationDone());
    const CSize sizeAfter = pPopup->GetFinalSize();
    ASSERT_GT(sizeAfter.cy, sizeBefore.cy);

    const COLORREF clrUnpainted = RGB(1, 2, 3);
    DibCanvas canvas(sizeAfter.cx, sizeAfter.cy, clrUnpainted);
    pPopup->DrawAnimation(&canvas.DC());
    for (const int y : {sizeBefore.cy, sizeAfter.cy - 1})
        EXPECT_NE(clrUnpainted, canvas.Pixel(sizeAfter.cx / 2, y)) << "row " << y;
    Close(pPopup);
}

// While the toolbar mouse hook is installed a sub-menu shows every row; a
// menu opened from a button still leaves its rarely used rows out.
TEST_F(PopupMenuTest, UnderTheMouseHookOnlySubMenusShowEveryRow)
{
    ScopedRestore usage([] {
        CZaraToolBar::m_lstBasicCommands.RemoveAll();
        g_CmdUsageCount.Reset();
    });
    CZaraToolBar::m_lstBasicCommands.AddTail(ID_PM_NEW);
    CZaraToolBar::m_lstBasicCommands.AddTail(ID_PM_UNDO);
    ScopedValue<UINT> minUsage(CCmdUsageCount::m_nMinTotalUsage, 1);
    g_CmdUsageCount.AddCmd(ID_PM_ZOOM);
    ASSERT_TRUE(g_CmdUsageCount.HasEnoughData());
    ScopedValue<BOOL> recent(CZaraMenuBar::m_bRecentlyUsedMenus, TRUE);
    ScopedValue<BOOL> showAll(CZaraMenuBar::m_bShowAllCommands, FALSE);
    ASSERT_TRUE(CZaraToolBar::InstallMouseHook(TRUE));
    ScopedRestore unhook([] { CZaraToolBar::InstallMouseHook(FALSE); });

    CZaraPopupMenu* pSub = OpenPasteSubMenu();
    ASSERT_NE(nullptr, pSub);
    EXPECT_EQ("210 211", Describe(*pSub->GetMenuBar())) << "a sub-menu";
    EXPECT_TRUE(pSub->GetMenuBar()->AreAllCommandsShown());
    Close(Popup(1));

    ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
    CZaraPopupMenuBar* pFile = Popup(0)->GetMenuBar();
    EXPECT_FALSE(pFile->AreAllCommandsShown()) << "the menu of a button";
    ASSERT_LT(0, pFile->GetCount());
    EXPECT_EQ(static_cast<UINT>(ID_PM_NEW), pFile->GetButton(0)->m_nID);
    EXPECT_FALSE(pFile->GetCount() > 1 && pFile->GetButton(1)->m_nID == ID_PM_OPEN);
    Close(Popup(0));
}

// Under a look with popup borders, a quick-customise sub-menu of a popup
// that suspended the recently-used menus opens level with its item; the
// popup's closing gives the option back.
TEST_F(PopupMenuTest, QuickCustomiseSubMenuOpensLevelWithItsItem)
{
    ExcludeLookScope look(1);
    struct RecentScope {
        ~RecentScope() { CZaraMenuBar::m_bRecentlyUsedMenus = TRUE; }
    } recent;
    CZaraToolbarMenuButton* pPaste = SelectPasteSpecial();
    ASSERT_NE(nullptr, pPaste);
    CZaraPopupMenu* pEdit = Popup(1);
    CZaraMenuBar::m_bRecentlyUsedMenus = TRUE;
    pEdit->SuspendRecentlyUsedMenus();
    EXPECT_FALSE(CZaraMenuBar::m_bRecentlyUsedMenus);

    pPaste->m_bQuickCustomMode = TRUE;
    Key(pEdit, VK_RIGHT);
    CZaraPopupMenu* pSub = pPaste->GetPopupMenu();
    ASSERT_NE(nullptr, pSub);
    CRect rectItem = pPaste->m_rect;
    pEdit->GetMenuBar()->ClientToScreen(rectItem);
    CRect rectSub;
    pSub->GetWindowRect(rectSub);
    EXPECT_EQ(rectItem.top, rectSub.top);
    EXPECT_EQ(rectItem.right, rectSub.left);

    Key(pSub, VK_ESCAPE);
    EXPECT_FALSE(CZaraMenuBar::m_bRecentlyUsedMenus);
    Key(pEdit, VK_ESCAPE);
    EXPECT_TRUE(CZaraMenuBar::m_bRecentlyUsedMenus);
}

// ---- the layered shadow window

class CShadowWindowPopup : public CZaraPopupMenu {
public:
    BOOL WantsShadowWindow() const override { return TRUE; }
};

// A popup that asks for a shadow window casts no shadow of its own: the
// window lies beside it, takes the transparency it is given, hides with
// it and goes with it.
TEST_F(PopupMenuTest, ShadowWindowFollowsThePopupThatAskedForIt)
{
    if (!g_globalData.m_bLayeredWindows || g_globalData.m_nBitsPerPixel <= 8)
        GTEST_SKIP() << "no layered windows on this display";
    MakeMenuButtons();
    CZaraMenuBar::m_bMenuShadows = TRUE;
    auto* pPopup = new CShadowWindowPopup;
    ASSERT_TRUE(pPopup->Create(m_pFrame, 60, 60, CommandMenu(3)));
    EXPECT_EQ(0, pPopup->GetShadowSize());
    CZaraShadowWnd* pShadow = pPopup->GetShadowWnd();
    ASSERT_NE(nullptr, pShadow);
    const HWND hwndShadow = pShadow->GetSafeHwnd();
    ASSERT_NE(nullptr, hwndShadow);
    EXPECT_TRUE(pShadow->IsWindowVisible());
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    CRect rectShadow;
    pShadow->GetWindowRect(rectShadow);
    const int nDepth = rectShadow.left - rectPopup.left;
    EXPECT_GT(nDepth, 0);
    EXPECT_EQ(rectPopup.Size(), rectShadow.Size());
    EXPECT_EQ(nDepth, rectShadow.top - rectPopup.top);

    pPopup->SetShadowWindowAlpha(100);
    EXPECT_EQ(100, pShadow->GetAlpha());
    pPopup->ShowWindow(SW_HIDE);
    EXPECT_FALSE(pShadow->IsWindowVisible());
    Close(pPopup);
    EXPECT_FALSE(::IsWindow(hwndShadow));
}

// The system may refuse the shadow's window; the frame object then went with
// it, and the popup must neither use nor delete it again.
TEST_F(PopupMenuTest, AShadowWindowThatCannotBeMadeIsLetGo)
{
    ScopedValue<BOOL> layered(g_globalData.m_bLayeredWindows, TRUE);
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    ScopedValue<BOOL> shadows(CZaraMenuBar::m_bMenuShadows, TRUE);
    MakeMenuButtons();
    auto* pPopup = new CShadowWindowPopup;
    {
        CShadowRefusal refusal;
        ASSERT_TRUE(pPopup->Create(m_pFrame, 60, 60, CommandMenu(3)));
        EXPECT_EQ(1, CShadowRefusal::Refused());
    }
    EXPECT_EQ(nullptr, pPopup->GetShadowWnd());
    // Showing, moving and closing the popup touch no shadow.
    pPopup->ShowWindow(SW_HIDE);
    pPopup->SetWindowPos(nullptr, 80, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Close(pPopup);
}

// The window that owns both a popup and its shadow may destroy the shadow
// first; the popup then knows it has none and neither uses nor deletes it.
TEST_F(PopupMenuTest, AShadowWindowDestroyedBeforeItsPopupIsLetGo)
{
    ScopedValue<BOOL> layered(g_globalData.m_bLayeredWindows, TRUE);
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    ScopedValue<BOOL> shadows(CZaraMenuBar::m_bMenuShadows, TRUE);
    MakeMenuButtons();
    auto* pPopup = new CShadowWindowPopup;
    ASSERT_TRUE(pPopup->Create(m_pFrame, 60, 60, CommandMenu(3)));
    ASSERT_NE(nullptr, pPopup->GetShadowWnd());
    const HWND hwndShadow = pPopup->GetShadowWnd()->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hwndShadow));
    ::DestroyWindow(hwndShadow);
    EXPECT_EQ(nullptr, pPopup->GetShadowWnd());
    pPopup->SetShadowWindowAlpha(100);
    pPopup->SetWindowPos(nullptr, 80, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Close(pPopup);
}

}  // namespace

}  // namespace popup_menu_test_unit

// A palette button takes the command chosen from its palette with that
// command's image, so that it shows the last colour or tool chosen.
TEST_F(PopupMenuTest, APaletteButtonTakesTheChosenCommandAndItsImage)
{
    // The commands chosen here must not count as used for later tests.
    ScopedRestore usage([] { g_CmdUsageCount.Reset(); });
    MakeMenuButtons();
    CZaraCommandManager* pCommands = CZaraCommandManager::GetInstance();
    pCommands->SetCmdImage(ID_PM_NEW, 3, FALSE);
    pCommands->SetCmdImage(ID_PM_OPEN, 5, FALSE);
    Button(0)->m_bMenuPaletteMode = TRUE;
    const struct {
        UINT uiCmd;
        UINT uiExpectedId;
        int iExpectedImage;
    } cases[] = {{ID_PM_OPEN, ID_PM_OPEN, 5}, {ID_PM_NEW, ID_PM_NEW, 3}, {ID_PM_OPEN, ID_PM_OPEN, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uiCmd);
        ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
        CZaraPopupMenu* pPopup = Popup(0);
        ASSERT_NE(nullptr, pPopup);
        CZaraPopupMenuBar* pPalette = pPopup->GetMenuBar();
        ASSERT_TRUE(pPalette->IsPaletteMode());
        const int iRow = pPalette->CommandToIndex(c.uiCmd);
        ASSERT_GE(iRow, 0);
        pPalette->InvokeMenuCommand(c.uiCmd, DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pPalette->GetButton(iRow)));
        Pump();
        EXPECT_EQ(c.uiExpectedId, Button(0)->m_nID);
        EXPECT_EQ(c.iExpectedImage, Button(0)->GetImage());
        Close(Popup(0));
    }
    // An ordinary menu button keeps its id and image.
    ASSERT_TRUE(Button(1)->OpenPopupMenu(m_pBar));
    CZaraPopupMenuBar* pMenu = Popup(1)->GetMenuBar();
    pMenu->InvokeMenuCommand(ID_PM_UNDO, DYNAMIC_DOWNCAST(CZaraToolbarMenuButton,
                                                          pMenu->GetButton(pMenu->CommandToIndex(ID_PM_UNDO))));
    Pump();
    EXPECT_EQ(0u, Button(1)->m_nID);
    EXPECT_EQ(-1, Button(1)->GetImage());
    Close(Popup(1));
}

// What the docking library asks the toolbars to show: a floating toolbar's
// options menu ("&Add or Remove Buttons" over the toolbar's entry and the
// customise command) and the dock manager's menu of bars, each as a popup
// of the library; a toolbar without quick customisation has no options menu.
TEST_F(PopupMenuTest, TheDockingLibrarysMenusComeUpAsPopupsOfTheToolbars)
{
    MakeMenuButtons();
    const zara::DockingToolbarTable& toolbars = zara::DockingToolbars();
    ASSERT_NE(nullptr, toolbars.pfnHasQuickCustomizeButton);
    ASSERT_NE(nullptr, toolbars.pfnShowToolbarOptionsMenu);
    ASSERT_NE(nullptr, toolbars.pfnShowBarsMenu);
    EXPECT_FALSE(toolbars.pfnHasQuickCustomizeButton(m_pBar));
    EXPECT_FALSE(toolbars.pfnShowToolbarOptionsMenu(m_pFrame, m_pBar, CPoint(300, 300)));

    m_pBar->EnableCustomizeButton(TRUE, 500, L"&Customize...", TRUE);
    m_pBar->SetWindowText(L"  Standard ");
    EXPECT_TRUE(toolbars.pfnHasQuickCustomizeButton(m_pBar));
    ASSERT_TRUE(toolbars.pfnShowToolbarOptionsMenu(m_pFrame, m_pBar, CPoint(300, 300)));
    CZaraPopupMenu* pOptions = CZaraPopupMenu::GetActive();
    ASSERT_NE(nullptr, pOptions);
    ASSERT_EQ(1, pOptions->GetMenuItemCount());
    CZaraToolbarMenuButton* pAddRemove = pOptions->GetMenuItem(0);
    EXPECT_EQ(CString(L"&Add or Remove Buttons"), pAddRemove->m_strText);
    EXPECT_TRUE(pAddRemove->m_bQuickCustomMode);
    std::vector<std::pair<UINT, CString>> rows;
    for (POSITION pos = pAddRemove->GetCommands().GetHeadPosition(); pos != nullptr;) {
        auto* pItem = static_cast<CZaraToolbarMenuButton*>(pAddRemove->GetCommands().GetNext(pos));
        rows.emplace_back(pItem->m_nID, pItem->m_strText);
    }
    const std::vector<std::pair<UINT, CString>> expected = {{(UINT)-1, L"Standard"}, {500u, L"&Customize..."}};
    EXPECT_EQ(expected, rows);
    Close(pOptions);
    Pump();

    HMENU hBars = MakeMenu({{ID_PM_NEW, L"&Standard"}, {ID_PM_OPEN, L"&Formatting"}});
    ASSERT_TRUE(toolbars.pfnShowBarsMenu(m_pFrame, CPoint(200, 200), hBars));
    ::DestroyMenu(hBars);  // the caller's: the popup keeps its own rows
    CZaraPopupMenu* pBars = CZaraPopupMenu::GetActive();
    ASSERT_NE(nullptr, pBars);
    ASSERT_EQ(2, pBars->GetMenuItemCount());
    EXPECT_EQ(CString(L"&Standard"), pBars->GetMenuItem(0)->m_strText);
    EXPECT_EQ((UINT)ID_PM_OPEN, pBars->GetMenuItem(1)->m_nID);
    Close(pBars);
}

// The frame refuses both docking menus: each says so, the refused popup is
// gone once, the options menu leaves the recently-used option as it was
// and the bars menu is still the caller's.
TEST_F(PopupMenuTest, RefusedDockingMenusAreDisposedOfOnce)
{
    MakeMenuButtons();
    const zara::DockingToolbarTable& toolbars = zara::DockingToolbars();
    m_pBar->EnableCustomizeButton(TRUE, 500, L"&Customize...", TRUE);
    const INT_PTR nToolbars = CZaraToolBar::GetAllToolbars().GetCount();
    s_bRefuse = TRUE;

    const BOOL bRecentlyUsed = CZaraMenuBar::m_bRecentlyUsedMenus;
    ScopedValue<BOOL> recentlyUsed(CZaraMenuBar::m_bRecentlyUsedMenus, bRecentlyUsed);
    const BOOL bShowAll = CZaraMenuBar::m_bShowAllCommands;
    EXPECT_FALSE(toolbars.pfnShowToolbarOptionsMenu(m_pFrame, m_pBar, CPoint(300, 300)));
    Pump();
    EXPECT_EQ(bRecentlyUsed, CZaraMenuBar::m_bRecentlyUsedMenus);
    EXPECT_EQ(bShowAll, CZaraMenuBar::m_bShowAllCommands);
    EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());
    EXPECT_EQ(nToolbars, CZaraToolBar::GetAllToolbars().GetCount());

    HMENU hBars = MakeMenu({{ID_PM_NEW, L"&Standard"}, {ID_PM_OPEN, L"&Formatting"}});
    EXPECT_FALSE(toolbars.pfnShowBarsMenu(m_pFrame, CPoint(200, 200), hBars));
    Pump();
    EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());
    EXPECT_EQ(nToolbars, CZaraToolBar::GetAllToolbars().GetCount());
    EXPECT_EQ(2, ::GetMenuItemCount(hBars));
    ::DestroyMenu(hBars);
}

// ---- the item bar in its popup: message window, names, ids, images

namespace popup_menu_walk_unit {

// A window that notes the menus it is asked to prepare and the status
// texts it is given.
class CMessageRecorder : public CWnd {
public:
    std::vector<HMENU> m_menus;
    std::vector<WPARAM> m_prompts;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_INITMENUPOPUP)
            m_menus.push_back(reinterpret_cast<HMENU>(wParam));
        else if (message == WM_SETMESSAGESTRING)
            m_prompts.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A look that marks the sub-menu arrow of list rows with a green strip.
class CSubMenuMarkLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CSubMenuMarkLook)
public:
    void OnDrawMenuItemBorder(CDC* pDC, CRect rect, BOOL /*bIsHighlighted*/) override
    {
        pDC->FillSolidRect(rect.right - 5, rect.top, 5, rect.Height(), RGB(0, 255, 0));
    }
};
IMPLEMENT_DYNCREATE(CSubMenuMarkLook, CZaraVisualManager)

namespace {

std::vector<std::pair<DWORD, LONG>> s_focusEvents;

void WINAPI RecordFocusEvent(DWORD event, HWND /*hwnd*/, LONG /*idObject*/, LONG idChild)
{
    if (event == EVENT_OBJECT_FOCUS)
        s_focusEvents.emplace_back(event, idChild);
}

// A 16 x 16 image of one colour in a strip of its own.
void AddSolidImage(CZaraToolBarImages& images, COLORREF clr, int nSize = 16)
{
    images.SetImageSize(CSize(nSize, nSize));
    CClientDC dcScreen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dcScreen, nSize, nSize);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, nSize, nSize, clr);
    dc.SelectObject(pOld);
    images.AddImage(static_cast<HBITMAP>(bmp.GetSafeHandle()));
}

// The colour at the middle of a row's image cell once the row is drawn.
COLORREF ImageCellColour(CZaraToolbarMenuButton* pItem, CZaraToolBarImages* pImages)
{
    const CRect rectRow(0, 0, 160, 22);
    DibCanvas canvas(rectRow.Width(), rectRow.Height());
    pItem->DrawMenuItem(&canvas.DC(), rectRow, pImages, FALSE, FALSE, TRUE, FALSE);
    CRect rectImage = rectRow;
    pItem->m_rect = rectRow;
    pItem->GetImageRect(rectImage);
    return canvas.Pixel(rectImage.CenterPoint().x, rectImage.CenterPoint().y);
}

}  // namespace

// A popup that routes its commands to a message window prepares its menu
// there and gives that window the idle status text when a row is chosen.
TEST_F(PopupMenuTest, APopupsMessageWindowPreparesTheMenuAndGetsTheIdlePrompt)
{
    MakeMenuButtons();
    CMessageRecorder recorder;
    ASSERT_TRUE(recorder.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 7));
    HMENU hMenu = CommandMenu(2);
    auto* pPopup = new CZaraPopupMenu;
    ASSERT_TRUE(pPopup->Create(&recorder, 10, 10, hMenu, FALSE, TRUE));
    EXPECT_EQ(std::vector<HMENU>{hMenu}, recorder.m_menus);
    recorder.m_prompts.clear();
    pPopup->GetMenuBar()->InvokeMenuCommand(1000, pPopup->GetMenuItem(0));
    EXPECT_EQ(std::vector<WPARAM>{0xE001}, recorder.m_prompts);
    Pump();
    recorder.DestroyWindow();
}

// The item bar is named after the item that opened its popup, without
// ampersands and with underscores for spaces.
TEST_F(PopupMenuTest, ThePopupsItemBarIsNamedAfterItsOpener)
{
    CZaraToolbarMenuButton* pPaste = nullptr;
    CZaraPopupMenu* pSub = OpenPasteSubMenu(&pPaste);
    ASSERT_NE(nullptr, pSub);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const struct {
        CZaraPopupMenu* pPopup;
        const wchar_t* pszName;
    } kCases[] = {{Popup(1), L"Edit"}, {pSub, L"Paste_Special"}};
    for (const auto& c : kCases) {
        BSTR bstr = nullptr;
        EXPECT_EQ(S_OK, c.pPopup->GetMenuBar()->get_accName(self, &bstr));
        EXPECT_STREQ(c.pszName, bstr);
        ::SysFreeString(bstr);
    }
    Close(Popup(1));
}

// Keys that move the highlight announce the row by its child id: a
// separator before it has none.
TEST_F(PopupMenuTest, KeyboardMovesAnnounceTheRowsChildId)
{
    MakeMenuButtons();
    const ZARA_NOTIFYWINEVENT pfnOld = g_globalData.m_pfNotifyWinEvent;
    auto putBack = [&] { g_globalData.m_pfNotifyWinEvent = pfnOld; };
    ScopedRestore<decltype(putBack)> guard(putBack);
    g_globalData.m_pfNotifyWinEvent = RecordFocusEvent;
    auto* pPopup = new CZaraPopupMenu;
    ASSERT_TRUE(pPopup->Create(m_pFrame, 10, 10, MakeMenu({{ID_PM_NEW, L"&New"}, {0, nullptr}, {ID_PM_OPEN, L"&Open"}})));
    s_focusEvents.clear();
    Key(pPopup, VK_HOME);
    Key(pPopup, VK_DOWN);
    const std::vector<std::pair<DWORD, LONG>> expected = {{EVENT_OBJECT_FOCUS, 1}, {EVENT_OBJECT_FOCUS, 2}};
    EXPECT_EQ(expected, s_focusEvents);
    Close(pPopup);
}

// A popup opened by a ribbon element greys the rows nothing handles, even
// where the frame leaves them enabled.
TEST_F(PopupMenuTest, ARibbonElementsPopupGreysRowsWithoutAHandler)
{
    struct TableSwap {
        const zara::ToolbarRibbonTable* pOld = &zara::ToolbarRibbon();
        ~TableSwap() { zara::SetToolbarRibbonTable(pOld); }
    } swap;
    zara::ToolbarRibbonTable table;
    zara::SetToolbarRibbonTable(&table);
    static int s_element = 0;  // stands for the element: the popup only passes it on

    MakeMenuButtons();  // the frame enables rows without a handler
    for (BOOL bRibbon : {FALSE, TRUE}) {
        auto* pPopup = new CZaraPopupMenu;
        if (bRibbon)
            pPopup->SetParentRibbonElement(reinterpret_cast<CZaraBaseRibbonElement*>(&s_element));
        ASSERT_TRUE(pPopup->Create(m_pFrame, 10, 10, CommandMenu(1)));
        pPopup->GetMenuBar()->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        EXPECT_EQ(bRibbon ? TBBS_DISABLED : 0u, pPopup->GetMenuItem(0)->m_nStyle & TBBS_DISABLED) << bRibbon;
        pPopup->SetParentRibbonElement(nullptr);
        Close(pPopup);
    }
}

// A frame that words the status prompts itself.
class CPromptFrame : public PopupTestFrame {
public:
    void GetMessageString(UINT nID, CString& rMessage) const override { rMessage.Format(L"prompt %u", nID); }
};

// A popup opened without a bar takes its rows' prompts from the frame it
// was opened for, not from the popup window (itself a frame).
TEST_F(PopupMenuTest, PromptsOfAPopupWithoutABarComeFromItsFrame)
{
    CPromptFrame frame;
    auto* pPopup = new CZaraPopupMenu;
    ASSERT_TRUE(pPopup->Create(&frame, 10, 10, CommandMenu(1)));
    CString strPrompt;
    pPopup->GetMenuBar()->GetMessageString(1000, strPrompt);
    EXPECT_EQ(CString(L"prompt 1000"), strPrompt);
    Close(pPopup);
    Pump();
}

// A bar that knows its items' texts itself.
class COpenerBar : public CZaraToolBar {
public:
    BOOL LoadButtonText(CZaraToolbarButton* pButton) override
    {
        pButton->m_strText = L"From the bar";
        return TRUE;
    }
};

// A row's text comes from the bar that opened the chain first.
TEST_F(PopupMenuTest, ARowsTextComesFromTheBarThatOpenedTheChain)
{
    MakeMenuButtons();
    COpenerBar opener;
    ASSERT_TRUE(opener.CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    opener.InsertButton(new CZaraToolbarMenuButton(0, nullptr, -1, L"&Tools"));
    opener.SetWindowPos(nullptr, 0, 40, 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    opener.RecalcButtonLocations();
    auto* pTools = static_cast<CZaraToolbarMenuButton*>(opener.GetButton(0));
    HMENU hMenu = CommandMenu(1);
    pTools->CreateFromMenu(hMenu);
    ::DestroyMenu(hMenu);
    ASSERT_TRUE(pTools->OpenPopupMenu(&opener));
    CZaraPopupMenu* pPopup = pTools->GetPopupMenu();
    ASSERT_NE(nullptr, pPopup);
    CZaraToolbarMenuButton* pRow = pPopup->GetMenuItem(0);
    ASSERT_NE(nullptr, pRow);
    pRow->m_strText.Empty();
    EXPECT_TRUE(pPopup->GetMenuBar()->LoadButtonText(pRow));
    EXPECT_EQ(CString(L"From the bar"), pRow->m_strText);
    Close(pPopup);
    Pump();
    opener.DestroyWindow();
}

// Gutter style 0 doubles the image column the looks fill.
TEST_F(PopupMenuTest, GutterStyleZeroDoublesTheGutter)
{
    MakeMenuButtons();
    ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
    CZaraPopupMenuBar* pBar = Popup(0)->GetMenuBar();
    const int nMargin = CZaraVisualManager::GetInstance()->GetMenuImageMarginSize();
    const int nImage = pBar->GetMenuImageSize().cx;
    const struct {
        int nStyle;
        int nWidth;
    } kCases[] = {{2, nImage + 2 * nMargin + 2}, {1, nImage + 2 * nMargin + 2}, {0, 4 * nMargin + 2 * nImage + 4}};
    for (const auto& c : kCases) {
        Popup(0)->m_iGutterStyle = c.nStyle;
        EXPECT_EQ(c.nWidth, pBar->GetGutterWidth()) << c.nStyle;
    }
    Popup(0)->m_iGutterStyle = 2;
    Close(Popup(0));
}

// A list scrolls by the row height of its popup.
class CTallRowsPopup : public CZaraPopupMenu {
public:
    int GetMenuRowHeight() const override { return 47; }
};

TEST_F(PopupMenuTest, AListPlacesItsRowsByThePopupsRowHeight)
{
    MakeMenuButtons();
    auto* pPopup = new CTallRowsPopup;
    ASSERT_TRUE(pPopup->Create(m_pFrame, 10, 10, CommandMenu(3)));
    CZaraPopupMenuBar* pBar = pPopup->GetMenuBar();
    pBar->m_bListMode = TRUE;
    pBar->SetOffset(1);
    pBar->RecalcButtonLocations();
    CRect rectClient;
    pBar->GetClientRect(rectClient);
    EXPECT_EQ(rectClient.top - 47 + 1, pBar->GetButton(0)->m_rect.top);
    Close(pPopup);
}

// A button that an Alt+drag dropped into a popup becomes an item of the
// menu button that opened the popup.
TEST_F(PopupMenuTest, AButtonDroppedByAltDragJoinsTheOpenersItems)
{
    MakeMenuButtons();
    ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
    ASSERT_EQ(2, Button(0)->GetCommands().GetCount());
    {
        ScopedValue<BOOL> customizing(CZaraToolBar::m_bCustomizeMode, TRUE);
        ASSERT_EQ(2, Popup(0)->InsertItem(CZaraToolbarMenuButton(ID_PM_ZOOM, nullptr, -1, L"&Zoom")));
        Popup(0)->GetMenuItem(2)->OnAfterAltDrop();
    }
    std::vector<UINT> ids;
    for (POSITION pos = Button(0)->GetCommands().GetHeadPosition(); pos != nullptr;)
        ids.push_back(static_cast<CZaraToolbarButton*>(Button(0)->GetCommands().GetNext(pos))->m_nID);
    const std::vector<UINT> expected = {ID_PM_NEW, ID_PM_OPEN, ID_PM_ZOOM};
    EXPECT_EQ(expected, ids);
    Close(Popup(0));
}

// A row shows its command's image unless the user took the image off the
// menus, or the command is one of the task pane's two; a popup of a
// locked bar's button draws that bar's own images.
TEST_F(PopupMenuTest, ARowsImageFollowsTheCommandAndTheLockedBar)
{
    MakeMenuButtons();
    ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
    CZaraToolbarMenuButton* pItem = Popup(0)->GetMenuItem(0);
    ASSERT_NE(nullptr, pItem);
    CZaraToolBarImages red;
    AddSolidImage(red, RGB(255, 0, 0));
    pItem->m_iImage = 0;

    CZaraCommandManager* pCommands = CZaraCommandManager::GetInstance();
    auto putBack = [&] { pCommands->EnableMenuItemImage(ID_PM_NEW, TRUE); };
    ScopedRestore<decltype(putBack)> guard(putBack);
    const struct {
        UINT uiID;
        BOOL bListed;
        bool bRed;
    } kCases[] = {{ID_PM_NEW, FALSE, true}, {ID_PM_NEW, TRUE, false}, {17020, FALSE, false}, {17021, FALSE, false}};
    for (const auto& c : kCases) {
        pCommands->EnableMenuItemImage(ID_PM_NEW, !c.bListed);
        pItem->m_nID = c.uiID;
        EXPECT_EQ(c.bRed, ImageCellColour(pItem, &red) == RGB(255, 0, 0)) << c.uiID << " " << c.bListed;
    }
    pItem->m_nID = ID_PM_NEW;
    pCommands->EnableMenuItemImage(ID_PM_NEW, TRUE);

    CZaraToolBar locked;
    locked.m_bLocked = TRUE;
    AddSolidImage(locked.m_ImagesLocked, RGB(0, 255, 0));
    CZaraPopupMenuBar* pBar = Popup(0)->GetMenuBar();
    pBar->m_pRelatedToolbar = &locked;
    EXPECT_EQ(RGB(0, 255, 0), ImageCellColour(pItem, &red));
    pBar->m_pRelatedToolbar = nullptr;
    Close(Popup(0));
}

// A locked bar's images of another size are drawn at the menu image size,
// centred in an image cell of that size.
TEST_F(PopupMenuTest, ALockedBarsImagesOfAnotherSizeFitTheMenuImageCell)
{
    MakeMenuButtons();
    ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
    CZaraToolbarMenuButton* pItem = Popup(0)->GetMenuItem(0);
    ASSERT_NE(nullptr, pItem);
    pItem->m_iImage = 0;
    CZaraPopupMenuBar* pBar = Popup(0)->GetMenuBar();
    const CSize sizeMenu = pBar->GetMenuImageSize();
    const COLORREF clrGreen = RGB(0, 255, 0);
    const CRect rectRow(0, 0, 200, 48);
    const struct {
        const char* pszName;
        int nSize;
    } cases[] = {{"larger", 32}, {"smaller", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraToolBar locked;
        locked.m_bLocked = TRUE;
        locked.m_sizeImageLocked = CSize(c.nSize, c.nSize);
        AddSolidImage(locked.m_ImagesLocked, clrGreen, c.nSize);
        pBar->m_pRelatedToolbar = &locked;
        ScopedRestore unlink([pBar] { pBar->m_pRelatedToolbar = nullptr; });

        DibCanvas canvas(rectRow.Width(), rectRow.Height());
        pItem->m_rect = rectRow;
        pItem->DrawMenuItem(&canvas.DC(), rectRow, nullptr, FALSE, FALSE, TRUE, FALSE);
        CRect rectInk(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                if (DibCanvas::Near(canvas.Pixel(x, y), clrGreen, 40)) {
                    rectInk.left = std::min(rectInk.left, static_cast<LONG>(x));
                    rectInk.top = std::min(rectInk.top, static_cast<LONG>(y));
                    rectInk.right = std::max(rectInk.right, static_cast<LONG>(x + 1));
                    rectInk.bottom = std::max(rectInk.bottom, static_cast<LONG>(y + 1));
                }
        CRect rectCell;
        pItem->GetImageRect(rectCell);
        const CPoint ptImage(rectCell.left + (rectCell.Width() - sizeMenu.cx) / 2,
                             rectCell.top + (rectCell.Height() - sizeMenu.cy) / 2);
        EXPECT_EQ(CRect(ptImage, sizeMenu), rectInk);
    }
    Close(Popup(0));
}

// In the customisation lists a row that opens a sub-menu carries the
// sub-menu mark, also when it has no items yet; a command row does not.
TEST_F(PopupMenuTest, ListRowsOfSubMenusCarryTheMark)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CSubMenuMarkLook));
    auto putBack = [] { CZaraVisualManager::SetDefaultManager(nullptr); };
    ScopedRestore<decltype(putBack)> guard(putBack);
    const struct {
        UINT uiID;
        bool bMark;
    } kCases[] = {{(UINT)-1, true}, {0, true}, {ID_PM_NEW, false}};
    for (const auto& c : kCases) {
        CZaraToolbarMenuButton row(c.uiID, nullptr, -1, L"Row");
        DibCanvas canvas(200, 22);
        row.DrawAsListItem(&canvas.DC(), CRect(0, 0, 200, 22), FALSE);
        EXPECT_EQ(c.bMark, canvas.Pixel(197, 11) == RGB(0, 255, 0)) << c.uiID;
    }
}

// A popup with a font of its own.
class CBigFontPopup : public CZaraPopupMenu {
public:
    CBigFontPopup() { m_font.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"); }
    CFont* GetMenuFont() override { return &m_font; }
    CFont m_font;
};

// The rows of a popup with its own font are as tall as that font needs.
TEST_F(PopupMenuTest, APopupsOwnFontSetsItsRowHeight)
{
    MakeMenuButtons();
    auto* pPopup = new CBigFontPopup;
    ASSERT_TRUE(pPopup->Create(m_pFrame, 10, 10, CommandMenu(2)));
    TEXTMETRIC tm = {};
    {
        CClientDC dc(nullptr);
        CFont* pOld = dc.SelectObject(&pPopup->m_font);
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
    }
    const int nRow = tm.tmHeight + (tm.tmHeight < 15 ? 2 : 5);
    EXPECT_EQ(nRow, pPopup->GetMenuBar()->GetButton(0)->m_rect.Height());
    Close(pPopup);
}

// A highlighted row's image is raised over its shadow when the look
// shadows highlighted images.
TEST_F(PopupMenuTest, AHighlightedRowsImageIsRaisedWhenTheLookSaysSo)
{
    MakeMenuButtons();
    ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
    CZaraToolbarMenuButton* pItem = Popup(0)->GetMenuItem(0);
    ASSERT_NE(nullptr, pItem);
    CZaraToolBarImages red;
    AddSolidImage(red, RGB(255, 0, 0));
    pItem->m_iImage = 0;
    const CRect rectRow(0, 0, 160, 22);
    pItem->m_rect = rectRow;
    CRect rectImage;
    pItem->GetImageRect(rectImage);
    const CSize sizeImage = Popup(0)->GetMenuBar()->GetCurrentMenuImageSize();
    const CPoint ptImage(rectImage.left + (rectImage.Width() - sizeImage.cx) / 2,
                         rectImage.top + (rectImage.Height() - sizeImage.cy) / 2);
    for (BOOL bShadow : {FALSE, TRUE}) {
        ScopedValue<BOOL> look(CZaraVisualManager::GetInstance()->m_bShadowHighlightedImage, bShadow);
        DibCanvas canvas(rectRow.Width(), rectRow.Height());
        pItem->DrawMenuItem(&canvas.DC(), rectRow, &red, FALSE, TRUE, TRUE, FALSE);
        EXPECT_EQ(bShadow != FALSE, canvas.Pixel(ptImage.x - 1, ptImage.y - 1) == RGB(255, 0, 0)) << bShadow;
    }
    Close(Popup(0));
}

// A window that handles command 1000 only.
class CCommandWindow : public CWnd {
public:
    afx_msg void OnCommand1000() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandWindow, CWnd)
ON_COMMAND(1000, OnCommand1000)
END_MESSAGE_MAP()

// The rows of a popup that routes its commands to a message window are
// updated through the popup: the message window's handlers keep their
// rows enabled, where the frame knows none of them.
TEST_F(PopupMenuTest, RowsOfAPopupWithAMessageWindowAreUpdatedThroughIt)
{
    MakeMenuButtons();
    m_pFrame->m_bAutoMenuEnable = TRUE;
    CCommandWindow handler;
    ASSERT_TRUE(handler.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 8));
    auto* pPopup = new CZaraPopupMenu;
    ASSERT_TRUE(pPopup->Create(&handler, 10, 10, CommandMenu(2), FALSE, TRUE));
    EXPECT_EQ(pPopup, pPopup->GetMenuBar()->GetCommandTarget());
    pPopup->GetMenuBar()->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(0u, pPopup->GetMenuItem(0)->m_nStyle & TBBS_DISABLED) << "handled by the message window";
    EXPECT_EQ(static_cast<UINT>(TBBS_DISABLED), pPopup->GetMenuItem(1)->m_nStyle & TBBS_DISABLED) << "handled by nobody";
    Close(pPopup);
    Pump();
    handler.DestroyWindow();
}

}  // namespace popup_menu_walk_unit

namespace popup_menu_rows_unit {

namespace {

// With the customisation sheet open, a row dropped into an open menu or
// dragged out of it changes the popup's size: the new row is seen, and
// no empty strip stays behind.
TEST_F(PopupMenuTest, ACustomisingPopupFollowsItsRows)
{
    MakeMenuButtons();
    ScopedValue<BOOL> customizing(CZaraToolBar::m_bCustomizeMode, TRUE);
    auto* pPopup = new CZaraPopupMenu;
    ASSERT_TRUE(pPopup->Create(m_pFrame, 20, 20, CommandMenu(2)));
    CZaraPopupMenuBar* pBar = pPopup->GetMenuBar();
    CRect rectBefore;
    pPopup->GetWindowRect(rectBefore);
    const int nRow = pBar->GetButton(1)->m_rect.Height();
    ASSERT_GT(nRow, 0);
    CRect rectBar;
    pBar->GetClientRect(rectBar);
    const int nBelowLastRow = rectBar.bottom - pBar->GetButton(1)->m_rect.bottom;

    CZaraToolbarMenuButton dropped(1002, nullptr, -1, L"Dropped");
    ASSERT_EQ(2, pBar->InsertButtonCopy(dropped));
    pBar->AdjustLayout();
    CRect rectAfter;
    pPopup->GetWindowRect(rectAfter);
    EXPECT_EQ(rectBefore.Height() + nRow, rectAfter.Height());
    pBar->GetClientRect(rectBar);
    EXPECT_EQ(nBelowLastRow, rectBar.bottom - pBar->GetButton(2)->m_rect.bottom) << "the bar grows with the popup";

    pBar->RemoveButton(2);
    pBar->AdjustLayout();
    pPopup->GetWindowRect(rectAfter);
    EXPECT_EQ(rectBefore.Height(), rectAfter.Height());
    Close(pPopup);
}

// A run of rarely used rows goes on over a separator that another rarely
// used row follows; any other separator ends it at its own top.
TEST_F(PopupMenuTest, ASeparatorEndsARareRunUnlessARareRowFollows)
{
    MenuRowLookScope look;
    MakeMenuButtons();
    ScopedValue<BOOL> recent(CZaraMenuBar::m_bRecentlyUsedMenus, TRUE);
    ScopedRestore basics([] { CZaraToolBar::m_lstBasicCommands.RemoveAll(); });
    CZaraToolBar::AddBasicCommand(ID_PM_NEW);
    CZaraToolBar::AddBasicCommand(ID_PM_UNDO);
    ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
    CZaraPopupMenuBar* pBar = Popup(0)->GetMenuBar();

    // A run from its first row down to the top of the row that ends it
    // (-1: down to the last row's bottom).
    struct Run {
        int iFirst;
        int iEnd;
    };
    const UINT kPlain1 = ID_PM_NEW, kPlain2 = ID_PM_UNDO, kRare1 = 1001, kRare2 = 1002;
    const struct {
        const char* pszName;
        std::vector<UINT> rows;  // 0 a separator
        std::vector<Run> runs;
    } cases[] = {
        {"rare, separator, plain", {kRare1, 0, kPlain1}, {{0, 1}}},
        {"rare, separator, rare, plain", {kRare1, 0, kRare2, kPlain1}, {{0, 3}}},
        {"plain, separator, rare, separator, plain", {kPlain1, 0, kRare1, 0, kPlain2}, {{2, 3}}},
        {"rare, plain, separator, rare", {kRare1, kPlain1, 0, kRare2}, {{0, 1}, {3, -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        HMENU hMenu = ::CreatePopupMenu();
        for (UINT uiID : c.rows)
            ::AppendMenuW(hMenu, uiID == 0 ? MF_SEPARATOR : MF_STRING, uiID, uiID == 0 ? nullptr : L"Row");
        ASSERT_TRUE(pBar->ImportFromMenu(hMenu, TRUE));
        ::DestroyMenu(hMenu);
        ASSERT_EQ(static_cast<int>(c.rows.size()), pBar->GetCount());
        Popup(0)->RecalcLayout();
        pBar->AdjustLayout();

        auto Text = [](const CRect& rect) {
            return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) +
                   "," + std::to_string(rect.bottom) + " ";
        };
        std::string strExpected;
        for (const Run& run : c.runs) {
            CRect rect = pBar->GetButton(run.iFirst)->m_rect;
            rect.bottom = run.iEnd >= 0 ? pBar->GetButton(run.iEnd)->m_rect.top
                                        : pBar->GetButton(pBar->GetCount() - 1)->m_rect.bottom;
            strExpected += Text(rect);
        }
        DibCanvas canvas(300, 200);
        CMenuRowTestLook::s_rareRuns.clear();
        pBar->OnFillBackground(&canvas.DC());
        std::string strRuns;
        for (const CRect& rect : CMenuRowTestLook::s_rareRuns)
            strRuns += Text(rect);
        EXPECT_EQ(strExpected, strRuns);
    }
    Close(Popup(0));
}

// Runs of rarely used rows are framed only in a popup a button opened: a
// context menu shows every row alike.
TEST_F(PopupMenuTest, RarelyUsedRunsAreFramedOnlyInPopupsOfButtons)
{
    MenuRowLookScope look;
    MakeMenuButtons();
    ScopedValue<BOOL> recent(CZaraMenuBar::m_bRecentlyUsedMenus, TRUE);
    ScopedValue<BOOL> showAll(CZaraMenuBar::m_bShowAllCommands, TRUE);  // rare rows stay in
    ScopedRestore basics([] { CZaraToolBar::m_lstBasicCommands.RemoveAll(); });
    CZaraToolBar::AddBasicCommand(ID_PM_NEW);
    CZaraToolBar::AddBasicCommand(1000);
    ASSERT_TRUE(CZaraToolBar::IsCommandRarelyUsed(ID_PM_OPEN));
    ASSERT_TRUE(CZaraToolBar::IsCommandRarelyUsed(1001));

    ASSERT_TRUE(Button(0)->OpenPopupMenu(m_pBar));
    CZaraPopupMenuBar* pFileBar = Popup(0)->GetMenuBar();
    ASSERT_EQ(2, pFileBar->GetCount());
    DibCanvas canvas(300, 200);
    CMenuRowTestLook::s_rareRuns.clear();
    pFileBar->OnFillBackground(&canvas.DC());
    EXPECT_EQ(1u, CMenuRowTestLook::s_rareRuns.size()) << "the popup of a button";
    Close(Popup(0));

    auto* pContext = new CZaraPopupMenu;
    ASSERT_TRUE(pContext->Create(m_pFrame, 20, 20, CommandMenu(3)));
    ASSERT_EQ(3, pContext->GetMenuBar()->GetCount());
    CMenuRowTestLook::s_rareRuns.clear();
    pContext->GetMenuBar()->OnFillBackground(&canvas.DC());
    EXPECT_TRUE(CMenuRowTestLook::s_rareRuns.empty()) << "a context menu";
    Close(pContext);
}

}  // namespace

}  // namespace popup_menu_rows_unit
