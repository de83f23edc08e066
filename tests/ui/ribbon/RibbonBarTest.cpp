// The services of the ribbon bar: its categories and the search among
// their elements, minimising, the mouse routed to elements, key-tip mode
// and keyboard navigation, tooltips and menu images.

#include "CZaraDisableMenuAnimation.h"
#include "CZaraGlobalData.h"
#include "CZaraKeyboardManager.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCaptionButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonContextCaption.h"
#include "CZaraRibbonKeyTip.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonSlider.h"
#include "CZaraRibbonStatusBar.h"
#include "CZaraRibbonTab.h"
#include "CZaraToolTipCtrl.h"
#include "CZaraToolbarMenuButton.h"
#include "DibCanvas.h"
#include "RegistryScratchKey.h"
#include "RibbonTestSupport.h"
#include "ScopedRestore.h"
#include "CZaraContextMenuManager.h"
#include "UiRibbonTestIds.h"
#include "ZaraPopupAnimation.h"
#include "ZaraRibbonMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace {

// An element that counts the key tips that reach it.
class KeyElement : public TestElement {
public:
    KeyElement(UINT nID, LPCTSTR lpszKeys, LPCTSTR lpszMenuKeys = nullptr) : TestElement(nID)
    {
        SetKeys(lpszKeys, lpszMenuKeys);
    }
    BOOL OnKey(BOOL bIsMenuKey) override
    {
        ++m_nKeys;
        m_bLastMenuKey = bIsMenuKey;
        return m_bEndsKeyTips;
    }
    int m_nKeys = 0;
    BOOL m_bLastMenuKey = FALSE;
    BOOL m_bEndsKeyTips = TRUE;
};

// A bar with three categories in a frame; the first is active.
class RibbonBarFixture : public ::testing::Test {
protected:
    RibbonBarFixture()
    {
        m_pHome = Add(L"&Home", ID_RT_OPEN);
        m_pInsert = Add(L"&Insert", ID_RT_SAVE);
        m_pView = Add(L"&View", ID_RT_SAVE);
        Bar().SetActiveCategory(m_pHome);
    }
    CZaraRibbonBar& Bar() { return m_frame.m_wndBar; }
    CZaraRibbonCategory* Add(LPCTSTR lpszName, UINT nID)
    {
        CZaraRibbonCategory* pCategory = Bar().AddCategory(new CZaraRibbonCategory(&Bar(), lpszName));
        CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Panel"));
        pPanel->Add(new CZaraRibbonButton(nID, lpszName));
        return pCategory;
    }

    RibbonHostFrame m_frame;
    CZaraRibbonCategory* m_pHome = nullptr;
    CZaraRibbonCategory* m_pInsert = nullptr;
    CZaraRibbonCategory* m_pView = nullptr;
};

}  // namespace

TEST_F(RibbonBarFixture, CategoriesAreCountedAndOnlyShownOnesBecomeActive)
{
    EXPECT_EQ(3, Bar().GetCategoryCount());
    EXPECT_EQ(m_pInsert, Bar().GetCategory(1));
    EXPECT_EQ(nullptr, Bar().GetCategory(3));
    EXPECT_EQ(nullptr, Bar().GetCategory(-1));
    EXPECT_EQ(m_pHome, Bar().GetActiveCategory());
    EXPECT_TRUE(m_pHome->IsActive());

    EXPECT_TRUE(Bar().SetActiveCategory(m_pInsert));
    EXPECT_FALSE(m_pHome->IsActive());
    EXPECT_TRUE(m_pInsert->IsActive());

    // A hidden category, one hidden by mode and a stranger stay out.
    m_pView->SetVisible(FALSE);
    EXPECT_FALSE(Bar().SetActiveCategory(m_pView));
    m_pView->SetVisible(TRUE);
    m_pView->SetModeMask(2);
    Bar().SetCurrentModeMask(1);
    EXPECT_FALSE(Bar().SetActiveCategory(m_pView));
    CZaraRibbonCategory stranger(&Bar(), L"Other");
    EXPECT_FALSE(Bar().SetActiveCategory(&stranger));
    EXPECT_EQ(m_pInsert, Bar().GetActiveCategory());
}

TEST_F(RibbonBarFixture, FindByIDSearchesCaptionCategoriesExtraAndTabRowInOrder)
{
    CZaraBaseRibbonElement* pHomeOpen = m_pHome->FindByID(ID_RT_OPEN);
    ASSERT_NE(nullptr, pHomeOpen);
    EXPECT_EQ(pHomeOpen, Bar().FindByID(ID_RT_OPEN, FALSE));
    // Insert comes before View.
    EXPECT_EQ(m_pInsert->FindByID(ID_RT_SAVE), Bar().FindByID(ID_RT_SAVE, FALSE));
    // Visible only: a category hidden by mode is skipped.
    m_pInsert->SetModeMask(2);
    Bar().SetCurrentModeMask(1);
    EXPECT_EQ(m_pView->FindByID(ID_RT_SAVE), Bar().FindByID(ID_RT_SAVE, TRUE));
    EXPECT_EQ(m_pInsert->FindByID(ID_RT_SAVE), Bar().FindByID(ID_RT_SAVE, FALSE));

    // A caption element wins over the categories, but only with a rectangle
    // when only visible ones count.
    CZaraRibbonButton caption(ID_RT_OPEN, L"Caption");
    Bar().GetCaptionElements().Add(&caption);
    EXPECT_EQ(&caption, Bar().FindByID(ID_RT_OPEN, FALSE));
    EXPECT_EQ(pHomeOpen, Bar().FindByID(ID_RT_OPEN, TRUE));
    caption.SetRect(CRect(0, 0, 10, 10));
    EXPECT_EQ(&caption, Bar().FindByID(ID_RT_OPEN, TRUE));
    Bar().GetCaptionElements().RemoveAll();

    // The extra element before the tab row.
    CZaraRibbonButton extra(ID_RT_PLAIN, L"Extra");
    auto* pTabRow = new CZaraRibbonButton(ID_RT_PLAIN, L"Tab row");
    Bar().GetTabElements().AddButton(pTabRow);
    EXPECT_EQ(pTabRow, Bar().FindByID(ID_RT_PLAIN));
    Bar().SetExtraElement(&extra);
    EXPECT_EQ(&extra, Bar().FindByID(ID_RT_PLAIN));
    Bar().SetExtraElement(nullptr);
    Bar().GetTabElements().RemoveAll();
    EXPECT_EQ(nullptr, Bar().FindByID(ID_RT_PLAIN));
}

TEST_F(RibbonBarFixture, ElementsAreCollectedByIDAndByNameFromEveryPart)
{
    auto* pLoose = new CZaraRibbonButton(ID_RT_SAVE, L"Loose save");
    m_pHome->AddElement(pLoose);
    CZaraRibbonButton extra(ID_RT_SAVE, L"Extra");
    Bar().SetExtraElement(&extra);

    CZaraRibbonElementArray arElements;
    arElements.Add(nullptr);  // emptied first
    Bar().GetElementsByID(ID_RT_SAVE, arElements);
    ASSERT_EQ(4, arElements.GetSize());
    EXPECT_EQ(pLoose, arElements[0]);  // the loose element after Home's panels
    EXPECT_EQ(m_pInsert->FindByID(ID_RT_SAVE), arElements[1]);
    EXPECT_EQ(m_pView->FindByID(ID_RT_SAVE), arElements[2]);
    EXPECT_EQ(&extra, arElements[3]);
    Bar().SetExtraElement(nullptr);

    Bar().GetElementsByName(L"save", arElements);
    ASSERT_EQ(1, arElements.GetSize());
    EXPECT_EQ(pLoose, arElements[0]);
    Bar().GetElementsByName(L"SERT", arElements);
    ASSERT_EQ(1, arElements.GetSize());
    EXPECT_EQ(m_pInsert->FindByID(ID_RT_SAVE), arElements[0]);

    // Loose elements are found by id unless only shown ones count.
    EXPECT_EQ(pLoose, m_pHome->FindByID(ID_RT_SAVE));
    EXPECT_EQ(nullptr, m_pHome->FindByID(ID_RT_SAVE, TRUE));
}

// Saved keys are loaded into the frame without those whose command has an
// element that the bar's mode hides; with every mode shown all keys load.
TEST_F(RibbonBarFixture, LoadedKeysOfElementsHiddenByTheModeAreDropped)
{
    const UINT kNoElement = 0x7777;
    // Ctrl+O open, Ctrl+S save, F5 a command without an element.
    const std::vector<BYTE> stored = {0x09, 0, 'O', 0, LOBYTE(ID_RT_OPEN), HIBYTE(ID_RT_OPEN),
                                      0x09, 0, 'S', 0, LOBYTE(ID_RT_SAVE), HIBYTE(ID_RT_SAVE),
                                      0x01, 0, VK_F5, 0, LOBYTE(kNoElement), HIBYTE(kNoElement)};
    using Keys = std::vector<std::pair<WORD, WORD>>;
    const struct {
        const char* pszName;
        DWORD dwBarMask;
        DWORD dwSaveMask;  // of Insert's save button; View's keeps every mode
        Keys keys;
    } cases[] = {
        {"every mode shown", (DWORD)-1, 2, {{'O', ID_RT_OPEN}, {'S', ID_RT_SAVE}, {VK_F5, kNoElement}}},
        {"the button shares a mode", 1, 3, {{'O', ID_RT_OPEN}, {'S', ID_RT_SAVE}, {VK_F5, kNoElement}}},
        {"one of two buttons hidden", 1, 2, {{'O', ID_RT_OPEN}, {VK_F5, kNoElement}}},
    };
    CZaraBaseRibbonElement* pSave = m_pInsert->FindByID(ID_RT_SAVE);
    ASSERT_NE(nullptr, pSave);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        RegistryScratchKey key;
        key.SetRaw(L"Accelerators", REG_BINARY, stored, L"DIZKeyboard-0");
        Bar().SetCurrentModeMask(c.dwBarMask);
        pSave->SetModeMask(c.dwSaveMask);
        CZaraKeyboardManager manager;
        ASSERT_TRUE(manager.LoadState(key.Path() + L"\\", &m_frame));
        const int nCount = ::CopyAcceleratorTableW(m_frame.m_hAccelTable, nullptr, 0);
        std::vector<ACCEL> entries(nCount > 0 ? nCount : 0);
        ::CopyAcceleratorTableW(m_frame.m_hAccelTable, entries.data(), nCount);
        Keys keys;
        for (const ACCEL& accel : entries)
            keys.emplace_back(accel.key, accel.cmd);
        EXPECT_EQ(c.keys, keys);
    }
    Bar().SetCurrentModeMask((DWORD)-1);
}

TEST_F(RibbonBarFixture, ToggleMinimizeStateIsRefusedWhenItCannotActElseTellsTheFrame)
{
    Bar().SetBackstageActive(TRUE);
    Bar().ToggleMinimizeState();
    EXPECT_EQ(0u, Bar().GetHideFlags());
    Bar().SetBackstageActive(FALSE);
    Bar().SetCanMinimize(FALSE);
    Bar().ToggleMinimizeState();
    EXPECT_EQ(0u, Bar().GetHideFlags());
    EXPECT_TRUE(m_frame.Of(ZARA_ON_TOGGLE_RIBBON_MINIMIZE_STATE).empty());
    Bar().SetCanMinimize(TRUE);

    Bar().ToggleMinimizeState();
    EXPECT_EQ(1u, Bar().GetHideFlags());
    Bar().ToggleMinimizeState();
    EXPECT_EQ(0u, Bar().GetHideFlags());
    std::vector<HostMessage> messages = m_frame.Of(ZARA_ON_TOGGLE_RIBBON_MINIMIZE_STATE);
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(1u, messages[0].wParam);
    EXPECT_EQ(0u, messages[1].wParam);

    // The whole ribbon hidden: nothing to toggle.
    Bar().SetHideFlags(3);
    Bar().ToggleMinimizeState();
    EXPECT_EQ(3u, Bar().GetHideFlags());
    EXPECT_EQ(2u, m_frame.Of(ZARA_ON_TOGGLE_RIBBON_MINIMIZE_STATE).size());
}

TEST(RibbonDisableMenuAnimation, SwitchesTheAnimationOffAndBringsItBackResolved)
{
    const int nSaved = CZaraPopupMenu::m_AnimationType;
    const BOOL bAnim = g_globalData.m_bMenuAnimation;
    const BOOL bFade = g_globalData.m_bMenuFadeEffect;
    const struct {
        int nType;
        BOOL bAnim;
        BOOL bFade;
        int nAfter;
    } cases[] = {{zara::AnimSystem, TRUE, FALSE, zara::AnimSlide},
                 {zara::AnimSystem, TRUE, TRUE, zara::AnimFade},
                 {zara::AnimSystem, FALSE, TRUE, zara::AnimNone},
                 {zara::AnimUnfold, FALSE, FALSE, zara::AnimUnfold}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nType);
        CZaraPopupMenu::m_AnimationType = c.nType;
        g_globalData.m_bMenuAnimation = c.bAnim;
        g_globalData.m_bMenuFadeEffect = c.bFade;
        {
            CZaraDisableMenuAnimation noAnimation;
            EXPECT_EQ(zara::AnimNone, CZaraPopupMenu::m_AnimationType);
        }
        EXPECT_EQ(c.nAfter, CZaraPopupMenu::m_AnimationType);
    }
    CZaraPopupMenu::m_AnimationType = nSaved;
    g_globalData.m_bMenuAnimation = bAnim;
    g_globalData.m_bMenuFadeEffect = bFade;
}

// ---- keyboard navigation

namespace {

// A row of elements laid out by hand.
struct NavRow {
    explicit NavRow(std::initializer_list<CRect> rects)
    {
        UINT nID = 100;
        for (const CRect& rect : rects) {
            elements.emplace_back(new TestElement(nID++));
            elements.back()->SetRect(rect);
            elements.back()->SetCompactMode(TRUE);
            list.Add(elements.back().get());
        }
    }
    CZaraBaseRibbonElement* operator[](int i) { return elements[i].get(); }
    std::vector<std::unique_ptr<TestElement>> elements;
    CZaraRibbonElementArray list;
};

BOOL g_bShift = FALSE;
BOOL TestShift() { return g_bShift; }

}  // namespace

TEST(RibbonBarNavigation, TabWalksTheTabStopsAndAsksToScrollAtTheEnds)
{
    NavRow row({CRect(0, 0, 20, 20), CRect(20, 0, 40, 20), CRect(), CRect(60, 0, 80, 20)});
    const CRect area(0, 0, 100, 60);
    const ScopedValue<decltype(CZaraRibbonBar::s_pfnIsShiftDown)> isShiftDown(CZaraRibbonBar::s_pfnIsShiftDown,
                                                                              &TestShift);
    int nScroll = 99;

    g_bShift = FALSE;
    // The element without a rectangle is skipped.
    EXPECT_EQ(row[3], CZaraRibbonBar::FindNextElement(VK_TAB, row.list, area, row[1], FALSE, FALSE, nScroll));
    EXPECT_EQ(0, nScroll);
    // Past the end: scroll right, else to the first when only the left
    // button shows, else wrap or stop.
    const struct {
        BOOL bLeft, bRight, bWrap;
        int nIndex;  // -1: none
        int nScroll;
    } ends[] = {{FALSE, TRUE, TRUE, -1, 1}, {TRUE, FALSE, TRUE, -1, -2}, {FALSE, FALSE, TRUE, 0, 0},
                {FALSE, FALSE, FALSE, -1, 0}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.nScroll);
        CZaraBaseRibbonElement* pNext =
            CZaraRibbonBar::FindNextElement(VK_TAB, row.list, area, row[3], e.bLeft, e.bRight, nScroll, e.bWrap);
        EXPECT_EQ(e.nIndex < 0 ? nullptr : row[e.nIndex], pNext);
        EXPECT_EQ(e.nScroll, nScroll);
    }
    // Shift goes back; before the start the left button scrolls.
    g_bShift = TRUE;
    EXPECT_EQ(row[0], CZaraRibbonBar::FindNextElement(VK_TAB, row.list, area, row[1], FALSE, FALSE, nScroll));
    EXPECT_EQ(nullptr, CZaraRibbonBar::FindNextElement(VK_TAB, row.list, area, row[0], TRUE, TRUE, nScroll));
    EXPECT_EQ(-1, nScroll);
    EXPECT_EQ(nullptr, CZaraRibbonBar::FindNextElement(VK_TAB, row.list, area, row[0], FALSE, TRUE, nScroll));
    EXPECT_EQ(2, nScroll);

    // An element that is not in the list has no next.
    TestElement stranger(1);
    EXPECT_EQ(nullptr, CZaraRibbonBar::FindNextElement(VK_TAB, row.list, area, &stranger, FALSE, FALSE, nScroll));
}

// From a tab no key goes to another tab; from any other element tabs are
// stops like the rest.
TEST(RibbonBarNavigation, FromATabEveryKeySkipsTheOtherTabs)
{
    // Two tabs and a button in the top row, a tab under the first and a
    // button under that.
    CZaraRibbonTab tabs[3];
    TestElement button2(102);
    TestElement button4(104);
    CZaraBaseRibbonElement* elements[] = {&tabs[0], &tabs[1], &button2, &tabs[2], &button4};
    const CRect rects[] = {CRect(0, 0, 30, 20), CRect(40, 0, 70, 20), CRect(80, 0, 110, 20), CRect(0, 25, 30, 45),
                           CRect(0, 50, 30, 70)};
    CZaraRibbonElementArray list;
    for (int i = 0; i < 5; ++i) {
        elements[i]->SetRect(rects[i]);
        elements[i]->SetCompactMode(TRUE);
        list.Add(elements[i]);
    }
    const CRect area(0, 0, 120, 80);
    const ScopedValue<decltype(CZaraRibbonBar::s_pfnIsShiftDown)> isShiftDown(CZaraRibbonBar::s_pfnIsShiftDown,
                                                                              &TestShift);
    const ScopedValue<BOOL> noShift(g_bShift, FALSE);
    const struct {
        const char* pszCase;
        int nFocused;
        UINT nChar;
        int nExpected;
    } cases[] = {
        {"right from a tab", 0, VK_RIGHT, 2},
        {"left from a tab comes round", 1, VK_LEFT, 2},
        {"down from a tab", 0, VK_DOWN, 4},
        {"tab key from a tab", 0, VK_TAB, 2},
        {"up from a button", 4, VK_UP, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        int nScroll = 99;
        EXPECT_EQ(elements[c.nExpected], CZaraRibbonBar::FindNextElement(c.nChar, list, area, elements[c.nFocused],
                                                                         FALSE, FALSE, nScroll));
        EXPECT_EQ(0, nScroll);
    }
}

TEST(RibbonBarNavigation, ArrowsFindTheNearestElementInTheirDirection)
{
    // Two rows of two, the lower right one offset to the right.
    NavRow grid({CRect(0, 0, 30, 20), CRect(40, 0, 70, 20), CRect(0, 25, 30, 45), CRect(80, 25, 110, 45)});
    const CRect area(0, 0, 120, 50);
    int nScroll = 0;
    EXPECT_EQ(grid[1], CZaraRibbonBar::FindNextElement(VK_RIGHT, grid.list, area, grid[0], FALSE, FALSE, nScroll));
    EXPECT_EQ(grid[2], CZaraRibbonBar::FindNextElement(VK_DOWN, grid.list, area, grid[0], FALSE, FALSE, nScroll));
    EXPECT_EQ(grid[0], CZaraRibbonBar::FindNextElement(VK_UP, grid.list, area, grid[2], FALSE, FALSE, nScroll));
    // Down from the upper right: the probes widen until they meet the
    // offset element.
    EXPECT_EQ(grid[3], CZaraRibbonBar::FindNextElement(VK_DOWN, grid.list, area, grid[1], FALSE, FALSE, nScroll));
    // Nothing further down.
    EXPECT_EQ(nullptr, CZaraRibbonBar::FindNextElement(VK_DOWN, grid.list, area, grid[3], FALSE, FALSE, nScroll));
    // Right from the last of a row: the right scroll button asks to scroll,
    // without buttons the strip comes round from the left.
    EXPECT_EQ(nullptr, CZaraRibbonBar::FindNextElement(VK_RIGHT, grid.list, area, grid[1], FALSE, TRUE, nScroll));
    EXPECT_EQ(1, nScroll);
    EXPECT_EQ(grid[0], CZaraRibbonBar::FindNextElement(VK_RIGHT, grid.list, area, grid[1], FALSE, FALSE, nScroll));
    EXPECT_EQ(0, nScroll);
    EXPECT_EQ(nullptr, CZaraRibbonBar::FindNextElement(VK_LEFT, grid.list, area, grid[2], TRUE, FALSE, nScroll));
    EXPECT_EQ(-1, nScroll);
    // Other keys move nothing.
    EXPECT_EQ(nullptr, CZaraRibbonBar::FindNextElement(VK_HOME, grid.list, area, grid[0], FALSE, FALSE, nScroll));
    EXPECT_EQ(grid[3], CZaraRibbonBar::FindElementAtPoint(CPoint(85, 30), grid.list));
    EXPECT_EQ(nullptr, CZaraRibbonBar::FindElementAtPoint(CPoint(35, 30), grid.list));
}

TEST_F(RibbonBarFixture, ACategoryMovesTheHighlightWithTabAndRunsItWithEnter)
{
    CZaraRibbonPanel* pPanel = m_pHome->GetPanel(0);
    auto* pSecond = new KeyElement(ID_RT_PLAIN, L"S");
    pPanel->Add(pSecond);
    CZaraBaseRibbonElement* pFirst = pPanel->GetElement(0);
    m_pHome->SetRect(CRect(0, 30, 400, 120));
    pFirst->SetRect(CRect(10, 40, 50, 100));
    pSecond->SetRect(CRect(50, 40, 90, 100));
    pPanel->m_rectPanel = CRect(5, 35, 100, 110);

    // Nothing focused: the first tab stop with a rectangle.
    EXPECT_TRUE(m_pHome->OnKey(VK_TAB));
    EXPECT_TRUE(pFirst->IsFocused());
    EXPECT_TRUE(pFirst->IsHighlighted());
    EXPECT_EQ(pFirst, m_pHome->GetFocused());
    EXPECT_TRUE(m_pHome->OnKey(VK_RIGHT));
    EXPECT_FALSE(pFirst->IsFocused());
    EXPECT_FALSE(pFirst->IsHighlighted());
    EXPECT_EQ(pSecond, m_pHome->GetFocused());
    EXPECT_TRUE(m_pHome->OnKey(VK_RETURN));
    EXPECT_EQ(1, pSecond->m_nKeys);
    EXPECT_FALSE(m_pHome->OnKey('Q'));

    // A category without elements answers nothing.
    CZaraRibbonCategory empty(&Bar(), L"Empty");
    EXPECT_FALSE(empty.OnKey(VK_TAB));
    EXPECT_FALSE(empty.OnKey(VK_SPACE));
    EXPECT_EQ(nullptr, empty.GetFirstVisibleElement());
    EXPECT_EQ(nullptr, empty.GetLastVisibleElement());
}

// ---- key tips

namespace {

class KeyTipBar : public CZaraRibbonBar {
public:
    using CZaraRibbonBar::m_arKeyTips;
};

// Key tips over elements given in order; the bar owns them.
class RibbonBarKeyTips : public ::testing::Test {
protected:
    KeyElement* Add(LPCTSTR lpszKeys)
    {
        m_elements.emplace_back(new KeyElement(ID_RT_PLAIN, lpszKeys));
        m_bar.m_arKeyTips.Add(new CZaraRibbonKeyTip(m_elements.back().get(), FALSE));
        return m_elements.back().get();
    }
    KeyTipBar m_bar;
    std::vector<std::unique_ptr<KeyElement>> m_elements;
};

}  // namespace

TEST_F(RibbonBarKeyTips, TypedKeysMatchInListOrder)
{
    // H before HO: H runs its element at once.
    KeyElement* pH = Add(L"H");
    Add(L"HO");
    EXPECT_TRUE(m_bar.ProcessKeyTipKey('H'));
    EXPECT_EQ(1, pH->m_nKeys);
    EXPECT_TRUE(m_bar.GetTypedKeys().IsEmpty());
}

TEST_F(RibbonBarKeyTips, ALongerKeyListedFirstOnlyNarrowsTheTips)
{
    KeyElement* pHO = Add(L"ho");
    KeyElement* pH = Add(L"H");
    KeyElement* pHP = Add(L"HP");
    EXPECT_TRUE(m_bar.ProcessKeyTipKey('h'));
    EXPECT_EQ(L"H", m_bar.GetTypedKeys());
    EXPECT_EQ(0, pH->m_nKeys);
    EXPECT_FALSE(m_bar.ProcessKeyTipKey('X'));
    EXPECT_FALSE(m_bar.ProcessKeyTipKey(VK_DOWN));
    EXPECT_EQ(L"H", m_bar.GetTypedKeys());
    // An element that keeps key-tip mode leaves the tips in place.
    pHP->m_bEndsKeyTips = FALSE;
    EXPECT_TRUE(m_bar.ProcessKeyTipKey('P'));
    EXPECT_EQ(1, pHP->m_nKeys);
    EXPECT_EQ(0, pHO->m_nKeys);
    EXPECT_EQ(3, m_bar.GetKeyTips().GetSize());
}

TEST_F(RibbonBarKeyTips, AMenuKeyTipHandsItsFlagToTheElement)
{
    KeyElement* pElement = Add(L"M");
    m_elements.back()->SetKeys(L"M", L"N");
    m_bar.m_arKeyTips.Add(new CZaraRibbonKeyTip(pElement, TRUE));
    EXPECT_TRUE(m_bar.ProcessKeyTipKey('N'));
    EXPECT_EQ(1, pElement->m_nKeys);
    EXPECT_TRUE(pElement->m_bLastMenuKey);
}

namespace {

// A frame that goes the way an application's main frame goes: the end of
// its window destroys the object, and the bar it holds with it. The object
// lives in storage of its own, overwritten once the object is gone as a
// reused block would be.
class SelfDestroyingKeyTipFrame : public CFrameWnd {
public:
    static SelfDestroyingKeyTipFrame* Make();
    KeyTipBar m_wndBar;

protected:
    SelfDestroyingKeyTipFrame()
    {
        CreateEx(0, AfxRegisterWndClass(0), L"closing host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200), nullptr, 0);
        m_wndBar.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 120), this, 0xE800, 0);
    }
    // Exit closes the frame while the command is still being sent.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) != ID_APP_EXIT)
            return CFrameWnd::OnCommand(wParam, lParam);
        DestroyWindow();
        return TRUE;
    }
    void PostNcDestroy() override
    {
        void* pStorage = this;
        this->~SelfDestroyingKeyTipFrame();
        std::memset(pStorage, 0xDD, sizeof(SelfDestroyingKeyTipFrame));
    }
};

alignas(SelfDestroyingKeyTipFrame) unsigned char g_selfDestroyingFrameStorage[sizeof(SelfDestroyingKeyTipFrame)];

SelfDestroyingKeyTipFrame* SelfDestroyingKeyTipFrame::Make()
{
    return new (g_selfDestroyingFrameStorage) SelfDestroyingKeyTipFrame;
}

// An element whose command closes the frame, as an Exit or Close command does.
class ClosingKeyElement : public KeyElement {
public:
    using KeyElement::KeyElement;
    BOOL OnKey(BOOL bIsMenuKey) override
    {
        KeyElement::OnKey(bIsMenuKey);
        ::DestroyWindow(m_hwndFrame);
        return TRUE;
    }
    HWND m_hwndFrame = nullptr;
};

}  // namespace

TEST(RibbonBarKeyTipAction, AnElementThatClosesTheFrameTakesTheBarWithIt)
{
    SelfDestroyingKeyTipFrame* pFrame = SelfDestroyingKeyTipFrame::Make();
    const HWND hwndFrame = pFrame->GetSafeHwnd();
    ASSERT_NE(nullptr, pFrame->m_wndBar.GetSafeHwnd());
    ClosingKeyElement element(ID_RT_PLAIN, L"C");
    element.m_hwndFrame = hwndFrame;
    pFrame->m_wndBar.m_arKeyTips.Add(new CZaraRibbonKeyTip(&element, FALSE));

    // The bar is gone when the element answers: nothing of it is touched.
    EXPECT_TRUE(pFrame->m_wndBar.ProcessKeyTipKey('C'));
    EXPECT_EQ(1, element.m_nKeys);
    EXPECT_FALSE(::IsWindow(hwndFrame));
}

// A click whose command closes the frame: the bar goes with the frame and
// the rest of the click leaves it alone, whether the element heard the
// release from the bar itself (a slider in the tab row sends its command
// as the press ends) or through the active category (a button).
TEST(RibbonBarClickAction, AnElementWhoseCommandClosesTheFrameTakesTheBarWithIt)
{
    const struct {
        const char* pszName;
        BOOL bInPanel;
    } cases[] = {{"slider in the tab row", FALSE}, {"button in the active category", TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        SelfDestroyingKeyTipFrame* pFrame = SelfDestroyingKeyTipFrame::Make();
        const HWND hwndFrame = pFrame->GetSafeHwnd();
        const HWND hwndBar = pFrame->m_wndBar.GetSafeHwnd();
        ASSERT_NE(nullptr, hwndBar);
        CZaraRibbonBar& bar = pFrame->m_wndBar;
        CZaraBaseRibbonElement* pExit = nullptr;
        if (c.bInPanel) {
            pExit = new CZaraRibbonButton(ID_APP_EXIT, L"Exit");
            CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"File"));
            pCategory->AddPanel(new CZaraRibbonPanel(L"Close"))->Add(pExit);
            bar.SetActiveCategory(pCategory);
        } else {
            pExit = new CZaraRibbonSlider(ID_APP_EXIT);
            bar.GetTabElements().AddButton(pExit);
        }
        bar.RecalcLayout();
        const CRect rectExit = pExit->GetRect();
        EXPECT_FALSE(rectExit.IsRectEmpty());
        const LPARAM lParamAt = MAKELPARAM(rectExit.CenterPoint().x, rectExit.CenterPoint().y);

        ::SendMessage(hwndBar, WM_MOUSEMOVE, 0, lParamAt);
        ::SendMessage(hwndBar, WM_LBUTTONDOWN, MK_LBUTTON, lParamAt);
        EXPECT_TRUE(::IsWindow(hwndBar));
        // The release runs the command: nothing of the bar is touched after.
        ::SendMessage(hwndBar, WM_LBUTTONUP, 0, lParamAt);
        EXPECT_FALSE(::IsWindow(hwndBar));
        EXPECT_FALSE(::IsWindow(hwndFrame));
        if (::IsWindow(hwndFrame))
            ::DestroyWindow(hwndFrame);
    }
}

// A dragged slider sends its command as the pointer moves: a command that
// closes the frame leaves the rest of the move nothing of the bar to touch.
TEST(RibbonBarClickAction, ADragWhoseCommandClosesTheFrameTakesTheBarWithIt)
{
    SelfDestroyingKeyTipFrame* pFrame = SelfDestroyingKeyTipFrame::Make();
    const HWND hwndFrame = pFrame->GetSafeHwnd();
    const HWND hwndBar = pFrame->m_wndBar.GetSafeHwnd();
    ASSERT_NE(nullptr, hwndBar);
    CZaraRibbonBar& bar = pFrame->m_wndBar;
    auto* pSlider = new CZaraRibbonSlider(ID_APP_EXIT);
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"View"));
    pCategory->AddPanel(new CZaraRibbonPanel(L"Zoom"))->Add(pSlider);
    bar.SetActiveCategory(pCategory);
    bar.RecalcLayout();
    const CPoint ptThumb = pSlider->GetThumbRect().CenterPoint();
    const CPoint ptFurther(pSlider->GetRect().right - 2, ptThumb.y);
    EXPECT_FALSE(pSlider->GetThumbRect().IsRectEmpty());
    EXPECT_GT(ptFurther.x, pSlider->GetThumbRect().right);

    ::SendMessage(hwndBar, WM_MOUSEMOVE, 0, MAKELPARAM(ptThumb.x, ptThumb.y));
    ::SendMessage(hwndBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptThumb.x, ptThumb.y));
    EXPECT_TRUE(::IsWindow(hwndBar));
    ::SendMessage(hwndBar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptFurther.x, ptFurther.y));
    EXPECT_FALSE(::IsWindow(hwndBar));
    EXPECT_FALSE(::IsWindow(hwndFrame));
    if (::IsWindow(hwndFrame))
        ::DestroyWindow(hwndFrame);
}

TEST_F(RibbonBarFixture, KeyTipsOfTheTopLevelAndOfACategory)
{
    m_frame.ShowWindow(SW_SHOW);
    Bar().SetFocus();
    if (::GetFocus() != Bar().GetSafeHwnd())
        GTEST_SKIP() << "no keyboard focus on this display";

    Bar().ShowKeyTips();
    EXPECT_EQ(0, Bar().GetKeyboardNavLevel());
    ASSERT_EQ(3, Bar().GetKeyTips().GetSize());  // one per tab
    EXPECT_EQ(&m_pInsert->GetTab(), Bar().GetKeyTips()[1]->GetElement());
    EXPECT_TRUE(m_pHome->GetTab().IsHighlighted());

    // The tab's key tip selects its category and shows the category's.
    EXPECT_TRUE(Bar().ProcessKeyTipKey('I'));
    EXPECT_EQ(m_pInsert, Bar().GetActiveCategory());
    EXPECT_EQ(1, Bar().GetKeyboardNavLevel());
    EXPECT_EQ(m_pInsert, Bar().GetKeyboardNavContext());

    Bar().DeactivateKeyboardFocus(FALSE);
    EXPECT_EQ(-1, Bar().GetKeyboardNavLevel());
    EXPECT_TRUE(Bar().GetKeyTips().IsEmpty());
    EXPECT_EQ(nullptr, Bar().GetKeyboardNavContext());

    // Disabled key tips show nothing.
    Bar().EnableKeyTips(FALSE);
    Bar().ShowKeyTips();
    EXPECT_EQ(-1, Bar().GetKeyboardNavLevel());
    m_frame.ShowWindow(SW_HIDE);
}

TEST_F(RibbonBarFixture, TheTopLevelKeyTipsBeginWithTheApplicationButton)
{
    m_frame.ShowWindow(SW_SHOW);
    Bar().SetFocus();
    if (::GetFocus() != Bar().GetSafeHwnd())
        GTEST_SKIP() << "no keyboard focus on this display";
    CZaraRibbonMainButton mainButton;
    mainButton.SetKeys(L"F");
    Bar().SetMainButton(&mainButton);
    const ScopedRestore restoreBar([this] {
        Bar().DeactivateKeyboardFocus(FALSE);
        Bar().SetHideFlags(0);
        Bar().SetMainButton(nullptr);
        m_frame.ShowWindow(SW_HIDE);
    });
    // Shown ribbon: the application button's key tip first, the active tab
    // highlighted; minimised: the application button is; with the
    // application menu open the top level shows none.
    const struct {
        const char* pszName;
        DWORD dwHideFlags;
        BOOL bMenuOpen;
        INT_PTR nTips;
        BOOL bTabHighlighted;
        BOOL bButtonHighlighted;
    } cases[] = {{"shown", 0, FALSE, 4, TRUE, FALSE},
                 {"minimised", 1, FALSE, 4, FALSE, TRUE},
                 {"application menu open", 0, TRUE, 0, FALSE, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        Bar().SetFocus();
        Bar().SetHideFlags(c.dwHideFlags);
        mainButton.m_bIsDroppedDown = c.bMenuOpen;
        mainButton.m_bIsHighlighted = FALSE;
        m_pHome->GetTab().m_bIsHighlighted = FALSE;
        Bar().ShowKeyTips();
        ASSERT_EQ(c.nTips, Bar().GetKeyTips().GetSize());
        if (c.nTips > 0) {
            EXPECT_EQ(&mainButton, Bar().GetKeyTips()[0]->GetElement());
            EXPECT_EQ(0, Bar().GetKeyboardNavLevel());
        }
        EXPECT_EQ(c.bTabHighlighted, m_pHome->GetTab().IsHighlighted());
        EXPECT_EQ(c.bButtonHighlighted, mainButton.IsHighlighted());
        mainButton.m_bIsDroppedDown = FALSE;
        Bar().DeactivateKeyboardFocus(FALSE);
    }
}

// ---- mouse

TEST_F(RibbonBarFixture, ThePointerHighlightsTheTabUnderItAndAPressSelectsItsCategory)
{
    m_pHome->GetTab().SetRect(CRect(10, 0, 60, 20));
    m_pInsert->GetTab().SetRect(CRect(60, 0, 110, 20));
    m_pView->GetTab().SetRect(CRect(110, 0, 160, 20));

    Bar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(70, 10));
    EXPECT_EQ(&m_pInsert->GetTab(), Bar().GetHighlighted());
    EXPECT_TRUE(m_pInsert->GetTab().IsHighlighted());
    Bar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(120, 10));
    EXPECT_FALSE(m_pInsert->GetTab().IsHighlighted());
    EXPECT_TRUE(m_pView->GetTab().IsHighlighted());

    Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 10));
    EXPECT_EQ(m_pView, Bar().GetActiveCategory());
    EXPECT_EQ(&m_pView->GetTab(), Bar().GetPressed());
    Bar().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(120, 10));
    EXPECT_EQ(nullptr, Bar().GetPressed());
    EXPECT_FALSE(m_pView->GetTab().IsFocused());

    // Cancelling drops the highlight.
    Bar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
    Bar().SendMessage(WM_CANCELMODE);
    EXPECT_EQ(nullptr, Bar().GetHighlighted());
    EXPECT_FALSE(m_pHome->GetTab().IsHighlighted());
}

// The active category hears the pointer whether the ribbon shows its
// panels or is minimised: a hover the pointer has left ends either way.
TEST_F(RibbonBarFixture, TheActiveCategoryHearsThePointerAlsoWhileTheRibbonIsMinimised)
{
    CZaraRibbonPanel* pPanel = m_pHome->GetPanel(0);
    ASSERT_NE(nullptr, pPanel);
    pPanel->m_rectPanel = CRect(0, 30, 200, 100);
    const ScopedRestore restoreBar([this] { Bar().SetHideFlags(0); });
    const struct {
        const char* pszName;
        DWORD dwHideFlags;
    } cases[] = {{"shown", 0}, {"minimised", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        Bar().SetHideFlags(c.dwHideFlags);
        Bar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 60));
        EXPECT_TRUE(pPanel->IsHighlighted());
        Bar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 10));
        EXPECT_FALSE(pPanel->IsHighlighted());
    }
    // Hovered while shown, then minimised: leaving the bar ends the hover.
    Bar().SetHideFlags(0);
    Bar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 60));
    ASSERT_TRUE(pPanel->IsHighlighted());
    Bar().SetHideFlags(1);
    Bar().SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(pPanel->IsHighlighted());
}

// ---- tooltips and menu images

TEST_F(RibbonBarFixture, HelpIsOfferedForButtonsWithATooltipInTheHelpList)
{
    auto* pButton = DYNAMIC_DOWNCAST(CZaraRibbonButton, m_pHome->FindByID(ID_RT_OPEN));
    ASSERT_NE(nullptr, pButton);
    pButton->SetToolTipText(L"Open a file");
    TestElement plain(ID_RT_PLAIN, L"Plain");
    plain.SetToolTipText(L"Not a button");

    Bar().SetHelpElement(pButton);
    EXPECT_EQ(0u, Bar().GetHelpCommandID());  // help is off
    Bar().EnableToolTipsHelp(TRUE, L"Press F1 for help");
    Bar().SetHelpElement(pButton);
    EXPECT_EQ((UINT)ID_RT_OPEN, Bar().GetHelpCommandID());
    Bar().SetHelpElement(&plain);
    EXPECT_EQ(0u, Bar().GetHelpCommandID());
    Bar().GetHelpCommands().AddTail(ID_RT_SAVE);
    Bar().SetHelpElement(pButton);
    EXPECT_EQ(0u, Bar().GetHelpCommandID());
    Bar().GetHelpCommands().AddTail(ID_RT_OPEN);
    Bar().SetHelpElement(pButton);
    EXPECT_EQ((UINT)ID_RT_OPEN, Bar().GetHelpCommandID());
    // A button that shows its description instead of a tooltip has none.
    pButton->m_bAlwaysShowDescription = TRUE;
    pButton->SetDescription(L"Opens a file");
    ASSERT_TRUE(pButton->GetToolTipText().IsEmpty());
    Bar().SetHelpElement(pButton);
    EXPECT_EQ(0u, Bar().GetHelpCommandID());
}

TEST_F(RibbonBarFixture, TheTooltipTakesTheElementsDescriptionButtonAndWidths)
{
    auto* pButton = DYNAMIC_DOWNCAST(CZaraRibbonButton, m_pHome->FindByID(ID_RT_OPEN));
    ASSERT_NE(nullptr, pButton);
    pButton->SetDescription(L"Opens a document");
    CZaraToolTipCtrl tip;
    Bar().SetToolTipWidths(150, 250);
    Bar().SetupToolTip(&tip, pButton, CPoint(-1, -1));
    EXPECT_EQ(L"Opens a document", tip.GetDescription());
    EXPECT_EQ(pButton, tip.GetRibbonButton());
    Bar().EnableToolTipsDescription(FALSE);
    TestElement plain(ID_RT_PLAIN);
    plain.SetDescription(L"Other");
    Bar().SetupToolTip(&tip, &plain, CPoint(5, 5));
    EXPECT_EQ(L"Opens a document", tip.GetDescription());
    EXPECT_EQ(nullptr, tip.GetRibbonButton());
}

TEST_F(RibbonBarFixture, MenusDrawTheImageOfTheRibbonElementWithTheirCommand)
{
    HICON hIcon = MakeSolidIcon(16, RGB(0, 0, 255));
    auto* pButton = new CZaraRibbonButton(0xE122, hIcon, L"Copy", TRUE);
    m_pInsert->GetPanel(0)->Add(pButton);
    DibCanvas canvas(40, 40);

    CZaraToolbarMenuButton item;
    item.m_nID = (UINT)-10003;  // the ribbon edit's copy stands for the standard one
    ASSERT_TRUE(Bar().DrawMenuImage(&canvas.DC(), &item, CRect(0, 0, 40, 40)));
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(20, 20));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(5, 5));  // centred
    EXPECT_FALSE(pButton->IsDisabled());

    // A rectangle too small, an unknown command and no command draw nothing.
    EXPECT_FALSE(Bar().DrawMenuImage(&canvas.DC(), &item, CRect(0, 0, 10, 10)));
    item.m_nID = ID_RT_PLAIN;
    EXPECT_FALSE(Bar().DrawMenuImage(&canvas.DC(), &item, CRect(0, 0, 40, 40)));
    item.m_nID = 0;
    EXPECT_FALSE(Bar().DrawMenuImage(&canvas.DC(), &item, CRect(0, 0, 40, 40)));
    // The element the item was made from is drawn without a search, with
    // the item's state for the drawing only.
    item.m_nID = ID_RT_PLAIN;
    item.m_nStyle = TBBS_DISABLED;
    item.m_pRibbonElement = pButton;
    EXPECT_TRUE(Bar().DrawMenuImage(&canvas.DC(), &item, CRect(0, 0, 40, 40)));
    EXPECT_FALSE(pButton->IsDisabled());
}

// ---- contextual categories and print preview

TEST_F(RibbonBarFixture, ContextCaptionsStandOverRunsOfShownContextualCategories)
{
    auto* pFive = new CZaraRibbonContextCaption(L"Picture", 5, 1);
    auto* pSeven = new CZaraRibbonContextCaption(L"Table", 7, 2);
    Bar().AddContextCaption(pFive);
    Bar().AddContextCaption(pSeven);
    EXPECT_EQ(pSeven, Bar().FindContextCaption(7));
    EXPECT_EQ(nullptr, Bar().FindContextCaption(9));

    // Five, five (hidden), five, seven, and one without a caption.
    const int contexts[] = {5, 5, 5, 7, 9};
    CZaraRibbonCategory* categories[5];
    for (int i = 0; i < 5; ++i) {
        categories[i] = Add(L"Tool", ID_RT_PLAIN);
        categories[i]->m_nContextID = contexts[i];
    }
    categories[1]->SetVisible(FALSE);
    CArray<CZaraRibbonContextCaption*, CZaraRibbonContextCaption*> arCaptions;
    Bar().GetVisibleContextCaptions(arCaptions);
    ASSERT_EQ(2, arCaptions.GetSize());
    EXPECT_EQ(pFive, arCaptions[0]);
    EXPECT_EQ(pSeven, arCaptions[1]);

    // A contextual category of another group between two of group five
    // starts a second run of five.
    categories[1]->SetVisible(TRUE);
    categories[1]->m_nContextID = 7;
    arCaptions.RemoveAll();
    Bar().GetVisibleContextCaptions(arCaptions);
    ASSERT_EQ(4, arCaptions.GetSize());
    EXPECT_EQ(pFive, arCaptions[2]);
}

TEST_F(RibbonBarFixture, PrintPreviewShowsItsCategoryAloneAndGivesTheOthersBack)
{
    CZaraRibbonCategory* pPreview = Add(L"Print Preview", ID_RT_PLAIN);
    pPreview->SetVisible(FALSE);
    Bar().SetPrintPreviewCategory(pPreview);
    m_pView->SetVisible(FALSE);  // stays hidden afterwards

    Bar().SetPrintPreviewMode(TRUE);
    EXPECT_TRUE(Bar().IsPrintPreviewMode());
    EXPECT_EQ(pPreview, Bar().GetActiveCategory());
    EXPECT_TRUE(pPreview->IsVisible());
    EXPECT_TRUE(pPreview->IsActive());
    EXPECT_FALSE(m_pHome->IsVisible());
    EXPECT_FALSE(m_pHome->IsActive());
    EXPECT_FALSE(m_pInsert->IsVisible());

    Bar().SetPrintPreviewMode(FALSE);
    EXPECT_FALSE(Bar().IsPrintPreviewMode());
    EXPECT_EQ(m_pHome, Bar().GetActiveCategory());
    EXPECT_TRUE(m_pHome->IsActive());
    EXPECT_TRUE(m_pHome->IsVisible());
    EXPECT_TRUE(m_pInsert->IsVisible());
    EXPECT_FALSE(m_pView->IsVisible());
    EXPECT_FALSE(pPreview->IsVisible());
    EXPECT_FALSE(Bar().IsNoActiveCategory());

    // Not allowed: nothing changes.
    Bar().EnablePrintPreview(FALSE);
    Bar().SetPrintPreviewMode(TRUE);
    EXPECT_FALSE(Bar().IsPrintPreviewMode());
    EXPECT_EQ(m_pHome, Bar().GetActiveCategory());
}

// A second request for the mode the bar is in, or one to leave a mode it
// never entered, changes nothing: the category active before comes back.
TEST_F(RibbonBarFixture, ARepeatedPrintPreviewRequestKeepsTheCategoryToReturnTo)
{
    CZaraRibbonCategory* pPreview = Add(L"Print Preview", ID_RT_PLAIN);
    pPreview->SetVisible(FALSE);
    const struct {
        const char* name;
        BOOL bWithCategory;
        std::vector<BOOL> requests;
        BOOL bInPreview;  // after the requests
    } cases[] = {
        {"entered twice, left once", TRUE, {TRUE, TRUE, FALSE}, FALSE},
        {"entered once, left twice", TRUE, {TRUE, FALSE, FALSE}, FALSE},
        {"left without entering", TRUE, {FALSE}, FALSE},
        {"entered twice", TRUE, {TRUE, TRUE}, TRUE},
        {"entered without a preview category, then left", FALSE, {TRUE, FALSE}, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bar().SetPrintPreviewCategory(c.bWithCategory ? pPreview : nullptr);
        for (BOOL bRequest : c.requests)
            Bar().SetPrintPreviewMode(bRequest);
        EXPECT_EQ(c.bInPreview, Bar().IsPrintPreviewMode());
        EXPECT_EQ(c.bInPreview ? pPreview : m_pHome, Bar().GetActiveCategory());
        EXPECT_FALSE(Bar().IsNoActiveCategory());
        if (c.bInPreview) {
            EXPECT_FALSE(m_pHome->IsVisible());
            Bar().SetPrintPreviewMode(FALSE);
        }
        // Back as before: the same category active, the others shown.
        EXPECT_EQ(m_pHome, Bar().GetActiveCategory());
        EXPECT_TRUE(m_pHome->IsActive());
        EXPECT_TRUE(m_pHome->IsVisible());
        EXPECT_TRUE(m_pInsert->IsVisible());
        EXPECT_FALSE(pPreview->IsVisible());
    }
}

// ---- the system menu and the tabs for screen readers

namespace {

struct SysMenuState {
    UINT size, move, maximize, restore, minimize;
};
SysMenuState g_sysMenu;
UINT g_nSysCommand = 0;
UINT TestTrackSysMenu(HMENU hMenu, CPoint, CWnd*)
{
    g_sysMenu = {::GetMenuState(hMenu, SC_SIZE, MF_BYCOMMAND), ::GetMenuState(hMenu, SC_MOVE, MF_BYCOMMAND),
                 ::GetMenuState(hMenu, SC_MAXIMIZE, MF_BYCOMMAND), ::GetMenuState(hMenu, SC_RESTORE, MF_BYCOMMAND),
                 ::GetMenuState(hMenu, SC_MINIMIZE, MF_BYCOMMAND)};
    return g_nSysCommand;
}

}  // namespace

TEST_F(RibbonBarFixture, TheSystemMenuFollowsTheFramesStateAndStyles)
{
    const ScopedValue<decltype(CZaraRibbonBar::s_pfnTrackSysMenu)> trackSysMenu(CZaraRibbonBar::s_pfnTrackSysMenu,
                                                                                &TestTrackSysMenu);
    g_nSysCommand = 0;
    Bar().ShowSysMenu(CPoint(10, 10));
    EXPECT_EQ(0u, g_sysMenu.size & MF_GRAYED);
    EXPECT_EQ(0u, g_sysMenu.move & MF_GRAYED);
    EXPECT_EQ(0u, g_sysMenu.maximize & MF_GRAYED);
    EXPECT_NE(0u, g_sysMenu.restore & MF_GRAYED);

    // Without a sizing frame or the maximise and minimise boxes.
    m_frame.ModifyStyle(WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX, 0);
    Bar().ShowSysMenu(CPoint(10, 10));
    EXPECT_NE(0u, g_sysMenu.size & MF_GRAYED);
    EXPECT_EQ((UINT)-1, g_sysMenu.maximize);
    EXPECT_EQ((UINT)-1, g_sysMenu.restore);
    EXPECT_EQ((UINT)-1, g_sysMenu.minimize);
    m_frame.GetSystemMenu(TRUE);  // back to the standard menu
}

namespace {

// Keeps what it was asked to show instead of showing it.
class SysMenuManager : public CZaraContextMenuManager {
public:
    using CZaraContextMenuManager::ShowPopupMenu;
    CZaraPopupMenu* ShowPopupMenu(HMENU hMenu, int x, int y, CWnd* pOwner, BOOL, BOOL bAutoDestroy, BOOL) override
    {
        m_hMenu = hMenu;
        m_pt = CPoint(x, y);
        m_pOwner = pOwner;
        m_bAutoDestroy = bAutoDestroy;
        return nullptr;
    }
    HMENU m_hMenu = nullptr;
    CPoint m_pt;
    CWnd* m_pOwner = nullptr;
    BOOL m_bAutoDestroy = TRUE;
};

}  // namespace

TEST_F(RibbonBarFixture, TheContextMenuManagerShowsTheSystemMenuUnlessTheBarKeepsItsOwn)
{
    auto* pfnSaved = CZaraRibbonBar::s_pfnTrackSysMenu;
    const ScopedRestore restoreTrack([pfnSaved] { CZaraRibbonBar::s_pfnTrackSysMenu = pfnSaved; });
    static int s_nTracked = 0;
    CZaraRibbonBar::s_pfnTrackSysMenu = [](HMENU, CPoint, CWnd*) -> UINT {
        ++s_nTracked;
        return 0;
    };
    s_nTracked = 0;
    SysMenuManager manager;
    ASSERT_EQ(&manager, g_pContextMenuManager);
    Bar().ShowSysMenu(CPoint(30, 40));
    EXPECT_EQ(0, s_nTracked);
    EXPECT_EQ(m_frame.GetSystemMenu(FALSE)->GetSafeHmenu(), manager.m_hMenu);
    EXPECT_EQ(CPoint(30, 40), manager.m_pt);
    EXPECT_EQ(&m_frame, manager.m_pOwner);
    EXPECT_FALSE(manager.m_bAutoDestroy) << "the window's own menu";

    manager.m_hMenu = nullptr;
    Bar().SetOwnSystemMenu(TRUE);
    Bar().ShowSysMenu(CPoint(30, 40));
    EXPECT_EQ(1, s_nTracked);
    EXPECT_EQ(nullptr, manager.m_hMenu);
    Bar().SetOwnSystemMenu(FALSE);
    m_frame.GetSystemMenu(TRUE);
}

TEST_F(RibbonBarFixture, APressOnTheCaptionLeftOfTheToolbarInTheCaptionShowsTheSystemMenu)
{
    // In the 2010 look the system menu sits at the caption's left: a square,
    // or, with the quick access toolbar in the frame caption, all the room
    // left of the toolbar.
    auto* pfnSaved = CZaraRibbonBar::s_pfnTrackSysMenu;
    const ScopedRestore restoreTrack([pfnSaved] { CZaraRibbonBar::s_pfnTrackSysMenu = pfnSaved; });
    static int s_nTracked = 0;
    CZaraRibbonBar::s_pfnTrackSysMenu = [](HMENU, CPoint, CWnd*) -> UINT {
        ++s_nTracked;
        return 0;
    };
    Bar().Set2010Look(TRUE);
    const struct {
        const char* pszName;
        BOOL bToolbarInCaption;
        CPoint pt;
        int nShown;
    } cases[] = {{"square", FALSE, CPoint(10, 10), 1},
                 {"right of the square", FALSE, CPoint(45, 10), 0},
                 {"left of the toolbar in the caption", TRUE, CPoint(45, 10), 1},
                 {"just left of the toolbar", TRUE, CPoint(58, 10), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        Bar().SetReplaceFrameCaption(c.bToolbarInCaption);
        Bar().SetQuickAccessToolbarOnTop(TRUE);
        Bar().SetCaptionRect(CRect(0, 0, 400, 30));
        Bar().GetQuickAccessToolbar().SetRect(CRect(60, 2, 160, 28));
        // A press that is no system-menu press lands in a spot that does nothing.
        Bar().SetNoClickRect(CRect(30, 0, 60, 30));
        s_nTracked = 0;
        ASSERT_NE(nullptr, Bar().GetSafeHwnd());
        Bar().SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(c.pt.x, c.pt.y));
        Bar().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.pt.x, c.pt.y));
        EXPECT_EQ(c.nShown, s_nTracked);
    }
    Bar().SetReplaceFrameCaption(FALSE);
    Bar().SetNoClickRect(CRect(0, 0, 0, 0));
    Bar().Set2010Look(FALSE);
    Bar().GetQuickAccessToolbar().SetRect(CRect(0, 0, 0, 0));
    m_frame.GetSystemMenu(TRUE);
}

TEST_F(RibbonBarFixture, TabsStepToTheNeighbouringShownTabs)
{
    VARIANT varStart;
    varStart.vt = VT_I4;
    varStart.lVal = CHILDID_SELF;
    VARIANT varEnd;
    // The first tab has none before it.
    EXPECT_EQ(S_FALSE, m_pHome->GetTab().accNavigate(NAVDIR_LEFT, varStart, &varEnd));
    EXPECT_EQ(VT_EMPTY, varEnd.vt);
    // A hidden category's tab is stepped over.
    m_pInsert->SetVisible(FALSE);
    ASSERT_EQ(S_OK, m_pHome->GetTab().accNavigate(NAVDIR_NEXT, varStart, &varEnd));
    ASSERT_EQ(VT_DISPATCH, varEnd.vt);
    IAccessible* pView = m_pView->GetTab().GetAccessible();
    IUnknown* pUnkView = nullptr;
    IUnknown* pUnkEnd = nullptr;
    pView->QueryInterface(IID_IUnknown, (void**)&pUnkView);
    varEnd.pdispVal->QueryInterface(IID_IUnknown, (void**)&pUnkEnd);
    EXPECT_EQ(pUnkView, pUnkEnd);
    pUnkView->Release();
    pUnkEnd->Release();
    pView->Release();
    varEnd.pdispVal->Release();
    EXPECT_EQ(S_FALSE, m_pView->GetTab().accNavigate(NAVDIR_RIGHT, varStart, &varEnd));
    EXPECT_EQ(S_FALSE, m_pView->GetTab().accNavigate(NAVDIR_UP, varStart, &varEnd));
    varStart.vt = VT_EMPTY;
    EXPECT_EQ(E_INVALIDARG, m_pView->GetTab().accNavigate(NAVDIR_LEFT, varStart, &varEnd));
}

// The tabs report the bar's group of tabs as their parent; its children
// are the tabs of the shown categories.
TEST_F(RibbonBarFixture, TheTabsHangUnderTheBarsGroupOfShownTabs)
{
    IAccessible* pGroup = Bar().GetTabsGroup().GetAccessible();
    ASSERT_NE(nullptr, pGroup);
    IDispatch* pParent = nullptr;
    ASSERT_EQ(S_OK, m_pHome->GetTab().get_accParent(&pParent));
    EXPECT_EQ(static_cast<IDispatch*>(pGroup), pParent);
    pParent->Release();

    m_pInsert->SetVisible(FALSE);
    long nShown = 0;
    for (int i = 0; i < Bar().GetCategoryCount(); ++i)
        nShown += Bar().IsCategoryShown(Bar().GetCategory(i)) ? 1 : 0;
    long nCount = -1;
    ASSERT_EQ(S_OK, pGroup->get_accChildCount(&nCount));
    EXPECT_EQ(nShown, nCount);
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = 2;
    IDispatch* pSecond = nullptr;
    ASSERT_EQ(S_OK, pGroup->get_accChild(child, &pSecond));
    IAccessible* pView = m_pView->GetTab().GetAccessible();
    EXPECT_EQ(static_cast<IDispatch*>(pView), pSecond);
    pView->Release();
    pSecond->Release();
    m_pInsert->SetVisible(TRUE);
    pGroup->Release();
}

TEST_F(RibbonBarFixture, APressAtTheCaptionsLeftEndOpensTheSystemMenuWhenTheRibbonDrawsTheCaption)
{
    static int s_nMenus = 0;
    const ScopedValue<decltype(CZaraRibbonBar::s_pfnTrackSysMenu)> trackSysMenu(
        CZaraRibbonBar::s_pfnTrackSysMenu, [](HMENU, CPoint, CWnd*) -> UINT {
            ++s_nMenus;
            return 0;
        });
    s_nMenus = 0;
    Bar().SetCaptionRect(CRect(0, 0, 400, 24));
    Bar().Set2010Look(FALSE);
    Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    Bar().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(0, s_nMenus);  // the frame draws its own caption

    Bar().Set2010Look(TRUE);
    Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    Bar().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(1, s_nMenus);
    // Beyond the square at the left end: no menu.
    Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 10));
    Bar().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 10));
    EXPECT_EQ(1, s_nMenus);
    // The backstage view owns the ribbon but the look does not draw it and
    // it is not shown: the menu still opens.
    Bar().SetBackstageActive(TRUE);
    Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    Bar().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(2, s_nMenus);
    Bar().SetBackstageActive(FALSE);
    m_frame.GetSystemMenu(TRUE);
}

// The elements of the tab row and of the caption are the bar's own: they
// take the bar and its mark once the bar lays them out; the elements of
// the panels do not.
TEST_F(RibbonBarFixture, TheTabRowAndTheCaptionHoldTheBarsOwnElements)
{
    auto* pTabRow = new CZaraRibbonButton(ID_RT_PLAIN, L"Help");
    Bar().GetTabElements().AddButton(pTabRow);
    CZaraRibbonButton caption(ID_RT_OPEN, L"Sign in");
    Bar().GetCaptionElements().Add(&caption);
    const ScopedRestore captionBack([&] { Bar().GetCaptionElements().RemoveAll(); });
    CZaraBaseRibbonElement* pPanelElement = m_pHome->FindByID(ID_RT_OPEN);
    ASSERT_NE(nullptr, pPanelElement);
    ASSERT_NE(&caption, pPanelElement);

    Bar().RecalcLayout();
    const struct {
        const char* name;
        CZaraBaseRibbonElement* pElement;
        BOOL bBarLevel;
    } cases[] = {{"tab row", pTabRow, TRUE}, {"caption", &caption, TRUE}, {"panel", pPanelElement, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bBarLevel, c.pElement->IsBarLevel());
        EXPECT_EQ(&Bar(), c.pElement->GetParentRibbonBar());
    }
}

// From the ends of the tab row a screen reader steps to the tabs before it
// and to the active category after it.
TEST_F(RibbonBarFixture, ScreenReadersLeaveTheTabRowForTheTabsAndTheActiveCategory)
{
    auto* pFirst = new CZaraRibbonButton(ID_RT_PLAIN, L"Help");
    auto* pLast = new CZaraRibbonButton(ID_RT_OPEN, L"Style");
    Bar().GetTabElements().AddButton(pFirst);
    Bar().GetTabElements().AddButton(pLast);
    Bar().RecalcLayout();

    IAccessible* pTabs = Bar().GetTabsGroup().GetAccessible();
    IAccessible* pHome = m_pHome->GetAccessible();
    IAccessible* pLastAcc = pLast->GetAccessible();
    ASSERT_TRUE(pTabs != nullptr && pHome != nullptr && pLastAcc != nullptr);
    const struct {
        const char* name;
        CZaraBaseRibbonElement* pFrom;
        long nDir;
        DWORD dwHideFlags;
        IAccessible* pExpected;  // null: nothing there
    } cases[] = {
        {"previous of the first", pFirst, NAVDIR_PREVIOUS, 0, pTabs},
        {"left of the first", pFirst, NAVDIR_LEFT, 0, pTabs},
        {"next of the first", pFirst, NAVDIR_NEXT, 0, pLastAcc},
        {"next of the last", pLast, NAVDIR_NEXT, 0, pHome},
        {"right of the last", pLast, NAVDIR_RIGHT, 0, pHome},
        {"next of the last, minimised", pLast, NAVDIR_NEXT, 1, nullptr},
    };
    VARIANT varStart;
    varStart.vt = VT_I4;
    varStart.lVal = CHILDID_SELF;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bar().SetHideFlags(c.dwHideFlags);
        VARIANT varEnd;
        const HRESULT hr = c.pFrom->accNavigate(c.nDir, varStart, &varEnd);
        if (c.pExpected == nullptr) {
            EXPECT_EQ(S_FALSE, hr);
            EXPECT_EQ(VT_EMPTY, varEnd.vt);
            continue;
        }
        EXPECT_EQ(S_OK, hr);
        ASSERT_EQ(VT_DISPATCH, varEnd.vt);
        EXPECT_EQ(static_cast<IDispatch*>(c.pExpected), varEnd.pdispVal);
        varEnd.pdispVal->Release();
    }
    Bar().SetHideFlags(0);
    pTabs->Release();
    pHome->Release();
    pLastAcc->Release();
}

// ---- caption buttons

namespace {

// A window that records the system commands it gets.
class SysCommandWnd : public CWnd {
public:
    SysCommandWnd() { CreateEx(0, AfxRegisterWndClass(0), L"child", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0); }
    ~SysCommandWnd() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    std::vector<WPARAM> m_commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND) {
            m_commands.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

TEST_F(RibbonBarFixture, CaptionButtonsSendTheirSystemCommandToTheActiveMDIChild)
{
    auto* pClose = new CZaraRibbonCaptionButton(SC_CLOSE);
    Bar().GetTabElements().AddButton(pClose);
    pClose->SetParentRibbonBar(&Bar());
    CClientDC dc(nullptr);
    EXPECT_EQ(CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE)), pClose->GetRegularSize(&dc));
    EXPECT_TRUE(pClose->IsCaptionButton());
    EXPECT_FALSE(pClose->CanBeAddedToQuickAccessToolBar());

    SysCommandWnd child;
    Bar().SetActiveMDIChild(&child);
    EXPECT_EQ(child.GetSafeHwnd(), pClose->GetMDIChild());
    // Released after the mouse left it: nothing.
    pClose->m_bIsPressed = TRUE;
    pClose->OnLButtonUp(CPoint(0, 0));
    RibbonHostFrame::Pump();
    EXPECT_TRUE(child.m_commands.empty());
    pClose->m_bIsHighlighted = TRUE;
    pClose->OnLButtonUp(CPoint(0, 0));
    RibbonHostFrame::Pump();
    ASSERT_EQ(1u, child.m_commands.size());
    EXPECT_EQ((WPARAM)SC_CLOSE, child.m_commands[0]);
    EXPECT_FALSE(pClose->IsHighlighted());
    Bar().SetActiveMDIChild(nullptr);
    EXPECT_EQ(nullptr, pClose->GetMDIChild());
}

TEST(RibbonStatusBar, KnowsTheElementsOfItsRightHandGroup)
{
    CZaraRibbonStatusBar statusBar;
    EXPECT_TRUE(statusBar.IsStatusBar());
    auto* pZoom = new CZaraRibbonButton(ID_RT_PLAIN, L"100%");
    statusBar.AddExtendedElement(pZoom);
    EXPECT_TRUE(statusBar.IsExtendedElement(pZoom));
    EXPECT_TRUE(pZoom->IsOnStatusBar());
    CZaraRibbonButton other(ID_RT_PLAIN, L"Other");
    EXPECT_FALSE(statusBar.IsExtendedElement(&other));
    EXPECT_FALSE(statusBar.IsExtendedElement(nullptr));
}

// The bar answers the shared font it was given, also once the shared fonts
// are remade; a font of the caller's own is not taken.
TEST_F(RibbonBarFixture, TheBarAnswersTheSharedFontItWasGivenAfterTheFontsAreRemade)
{
    auto font = [this] { return (HFONT)Bar().SendMessage(WM_GETFONT); };
    EXPECT_EQ((HFONT)g_globalData.m_fontRegular.GetSafeHandle(), font());

    Bar().SendMessage(WM_SETFONT, (WPARAM)g_globalData.m_fontBold.GetSafeHandle(), FALSE);
    EXPECT_EQ((HFONT)g_globalData.m_fontBold.GetSafeHandle(), font());
    CFont own;
    ASSERT_TRUE(own.CreatePointFont(140, L"Arial"));
    Bar().SendMessage(WM_SETFONT, (WPARAM)own.GetSafeHandle(), FALSE);
    EXPECT_EQ((HFONT)g_globalData.m_fontBold.GetSafeHandle(), font());

    Bar().ForceRecalcLayout(FALSE);  // remakes the shared fonts
    EXPECT_EQ((HFONT)g_globalData.m_fontBold.GetSafeHandle(), font());
}

// A forced layout waits for the bar's next paint: changes made before it
// are measured once.
TEST_F(RibbonBarFixture, AForcedLayoutIsDoneByTheBarsNextPaint)
{
    m_frame.ShowWindow(SW_SHOWNOACTIVATE);
    m_frame.UpdateWindow();
    auto* pNew = new CZaraRibbonButton(ID_RT_PLAIN, L"Added");
    m_pHome->GetPanel(0)->Add(pNew);
    Bar().ForceRecalcLayout(FALSE);
    EXPECT_TRUE(pNew->GetRect().IsRectEmpty());

    Bar().UpdateWindow();
    EXPECT_FALSE(pNew->GetRect().IsRectEmpty());
}

namespace {

// An element that counts the focus it gains and loses.
class FocusElement : public TestElement {
public:
    explicit FocusElement(UINT nID) : TestElement(nID) {}
    void OnSetFocus(BOOL bSet) override { ++(bSet ? m_nGained : m_nLost); }
    int m_nGained = 0;
    int m_nLost = 0;
};

}  // namespace

// Moving the keyboard from one element of the active category to the next
// takes the focus from the first once: its focus-loss handler runs once.
TEST_F(RibbonBarFixture, AKeyMoveInTheCategoryTakesTheFocusFromTheOldElementOnce)
{
    CZaraRibbonPanel* pPanel = m_pHome->GetPanel(0);
    auto* pFirst = new FocusElement(ID_RT_PLAIN);
    auto* pSecond = new FocusElement(ID_RT_PLAIN);
    pPanel->Add(pFirst);
    pPanel->Add(pSecond);
    Bar().ForceRecalcLayout(FALSE);
    Bar().RecalcLayout();  // the host is not shown: no paint lays the bar out
    ASSERT_FALSE(pFirst->GetRect().IsRectEmpty());
    ASSERT_FALSE(pSecond->GetRect().IsRectEmpty());
    pFirst->m_bIsFocused = TRUE;
    ASSERT_EQ(pFirst, m_pHome->GetFocused());

    EXPECT_TRUE(m_pHome->OnKey(VK_TAB));
    EXPECT_EQ(pSecond, m_pHome->GetFocused());
    EXPECT_EQ(1, pFirst->m_nLost);
    EXPECT_EQ(1, pSecond->m_nGained);
    EXPECT_EQ(0, pSecond->m_nLost);
}
