// The drop-down list: item ids by position, the current row, and the
// incremental search by typed prefixes with its one-second pause.

#include <gtest/gtest.h>

#include "CZaraDrawManager.h"
#include "CZaraDropDownList.h"
#include "CZaraGlobalData.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManager2007.h"
#include "DibCanvas.h"
#include "PopupMenuTestSupport.h"
#include "ScopedRestore.h"
#include "UiToolbarsTestIds.h"
#include "ZaraPopupAnimation.h"
#include "ZaraToolbarFrameTable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

long g_nNow = 0;
long FakeClock() { return g_nNow; }

class DropDownListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pfnClock = CZaraPopupMenu::s_pfnClock;
        CZaraPopupMenu::s_pfnClock = FakeClock;
        g_nNow = 10000;
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200,
                                   nullptr, nullptr));
    }
    void TearDown() override
    {
        if (pList != nullptr && ::IsWindow(hwndList))
            pList->DestroyWindow();
        owner.DestroyWindow();
        CZaraPopupMenu::s_pfnClock = m_pfnClock;
        CWnd::DeleteTempMap();
    }
    void Open(std::initializer_list<LPCWSTR> items)
    {
        pList = new CZaraDropDownList;
        for (LPCWSTR lpsz : items)
            pList->AddString(lpsz);
        ASSERT_TRUE(pList->Track(60, 80, &owner));
        hwndList = pList->GetSafeHwnd();
    }
    // A typed letter, some milliseconds after the last one.
    void Type(UINT vk, long nAfter)
    {
        g_nNow += nAfter;
        pList->SendMessage(WM_KEYDOWN, vk, 0);
    }

    CWnd owner;
    CZaraDropDownList* pList = nullptr;
    HWND hwndList = nullptr;
    long (*m_pfnClock)() = nullptr;
};

}  // namespace

TEST_F(DropDownListTest, ItemsAreNumberedDownFromMinus200AndShownInListMode)
{
    Open({L"Berlin", L"Bonn", L"Bremen"});
    EXPECT_EQ(3, pList->GetItemCount());
    const HMENU hMenu = pList->GetHMenu();
    EXPECT_EQ((UINT)-202, ::GetMenuItemID(hMenu, 2));
    EXPECT_EQ(2, CZaraDropDownList::IndexOfId((UINT)-202));
    EXPECT_TRUE(pList->GetMenuBar()->IsListMode());
    EXPECT_FALSE(pList->GetMenuBar()->HasImageColumn());
    EXPECT_EQ(-1, pList->GetCurSel());
    pList->SelectItem(1);
    EXPECT_EQ(1, pList->GetCurSel());
    pList->SelectItem(-1);
    EXPECT_EQ(1, pList->GetCurSel());
}

TEST_F(DropDownListTest, TypedPrefixesFindRowsAfterTheCurrentOneOrFromTheTop)
{
    Open({L"Apple", L"Banana", L"Blueberry", L"Cherry", L"Bbq"});
    Type(L'B', 0);
    EXPECT_EQ(1, pList->GetCurSel());
    // More than a second later a new search starts after the current row.
    Type(L'B', 1500);
    EXPECT_EQ(2, pList->GetCurSel());
    Type(L'C', 1500);
    EXPECT_EQ(3, pList->GetCurSel());
    Type(L'B', 1500);
    EXPECT_EQ(4, pList->GetCurSel());
    // Quickly the prefix grows and is looked for from the top: "bb".
    Type(L'A', 1500);
    EXPECT_EQ(0, pList->GetCurSel());
    Type(L'B', 1500);
    EXPECT_EQ(1, pList->GetCurSel());
    Type(L'B', 100);
    EXPECT_EQ(4, pList->GetCurSel());
    // A prefix no row has changes nothing.
    Type(L'L', 1500);
    EXPECT_EQ(4, pList->GetCurSel());
}

TEST_F(DropDownListTest, TheSameLetterTypedQuicklyCyclesThroughTheRowsWithThatInitial)
{
    Open({L"Apple", L"Banana", L"Blueberry", L"Cherry"});
    Type(L'B', 0);
    EXPECT_EQ(1, pList->GetCurSel());
    Type(L'B', 100);
    EXPECT_EQ(2, pList->GetCurSel());
    Type(L'B', 100);
    EXPECT_EQ(1, pList->GetCurSel());
}

namespace {

// A list that draws and measures its rows its own way and notes the rows
// it was asked to draw.
class CNotingList : public CZaraDropDownList {
public:
    void OnDrawItem(CDC* pDC, CZaraToolbarMenuButton* pItem, BOOL bHighlight) override
    {
        m_drawn.push_back(std::wstring(pItem->m_strText.GetString()) + (bHighlight ? L"*" : L""));
        CZaraDropDownList::OnDrawItem(pDC, pItem, bHighlight);
    }
    CSize OnGetItemSize(CDC* pDC, CZaraToolbarMenuButton* pItem, CSize size) override
    {
        const CSize sizeBase = CZaraDropDownList::OnGetItemSize(pDC, pItem, size);
        m_nScrollWidth = sizeBase.cx - size.cx;
        return CSize(150, 21);
    }
    std::vector<std::wstring> m_drawn;
    int m_nScrollWidth = 0;
};

}  // namespace

// The rows are the list's: it sizes them (the menu row widened by the
// scroll bar unless it says otherwise) and draws them, the highlighted one
// marked; no command of the list has a status prompt.
TEST_F(DropDownListTest, TheListSizesAndDrawsItsOwnRowsAndHasNoPrompts)
{
    auto* pNoting = new CNotingList;
    pList = pNoting;
    for (LPCWSTR lpsz : {L"Berlin", L"Bonn"})
        pList->AddString(lpsz);
    ASSERT_TRUE(pList->Track(60, 80, &owner));
    hwndList = pList->GetSafeHwnd();
    CZaraPopupMenuBar* pBar = pList->GetMenuBar();
    ASSERT_EQ(2, pBar->GetCount());
    for (int i = 0; i < 2; i++) {
        EXPECT_GE(pBar->GetButton(i)->m_rect.Width(), 150) << i;
        EXPECT_EQ(21, pBar->GetButton(i)->m_rect.Height()) << i;
    }
    EXPECT_EQ(::GetSystemMetrics(SM_CXVSCROLL), pNoting->m_nScrollWidth);

    pList->SelectItem(1);
    pNoting->m_drawn.clear();
    pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ((std::vector<std::wstring>{L"Berlin", L"Bonn*"}), pNoting->m_drawn);

    CString strPrompt = L"old";
    pList->GetMessageString(ID_TB_BACK, strPrompt);
    EXPECT_EQ(CString(), strPrompt);
}

namespace drop_down_list_test {

// The list opens at once, whatever the menu animation, and casts no
// shadow of its own: it is sized to its rows alone and idle from the start.
TEST_F(DropDownListTest, TheListNeitherAnimatesNorCastsAShadowOfItsOwn)
{
    ScopedValue<BOOL> shadows(CZaraMenuBar::m_bMenuShadows, TRUE);
    const struct {
        const char* pszName;
        int nAnimation;
    } cases[] = {{"unfold", zara::AnimUnfold}, {"slide", zara::AnimSlide}, {"fade", zara::AnimFade}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        ScopedValue<int> animation(CZaraPopupMenu::m_AnimationType, c.nAnimation);
        Open({L"Berlin", L"Bonn"});
        EXPECT_TRUE(pList->IsAnimationDone());
        EXPECT_TRUE(pList->IsIdle());
        // Opening at once is no reason to read as right to left.
        EXPECT_FALSE(pList->IsRightToLeft());
        EXPECT_EQ(0, pList->GetShadowSize());
        CRect rectWindow;
        pList->GetWindowRect(rectWindow);
        EXPECT_EQ(pList->GetFinalSize(), rectWindow.Size());
        pList->DestroyWindow();
        pList = nullptr;
    }
}

std::vector<HWND> s_told;

BOOL RecordActiveMenu(CWnd* pWnd, CZaraPopupMenu* /*pMenu*/)
{
    s_told.push_back(pWnd->GetSafeHwnd());
    return FALSE;
}

// Besides the owner, which as the list's message window hears of it when
// the popup opens, only the window under the owner is told by the list
// that the list is its active menu.
TEST_F(DropDownListTest, OnlyTheOwnersParentIsToldOfTheList)
{
    const zara::ToolbarFrameTable* pSaved = &zara::ToolbarFrames();
    zara::ToolbarFrameTable table = *pSaved;
    table.pfnSetActiveMenu = &RecordActiveMenu;
    zara::SetToolbarFrameTable(&table);
    ScopedRestore restoreTable([pSaved] { zara::SetToolbarFrameTable(pSaved); });

    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"child", WS_CHILD | WS_VISIBLE, CRect(5, 5, 100, 30),
                               &owner, 1));
    const struct {
        const char* pszName;
        CWnd* pOwner;
        std::vector<HWND> told;
    } cases[] = {
        {"owner in a window", &child, {child.GetSafeHwnd(), owner.GetSafeHwnd()}},
        {"owner without a parent", &owner, {owner.GetSafeHwnd()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        s_told.clear();
        pList = new CZaraDropDownList;
        pList->AddString(L"Berlin");
        ASSERT_TRUE(pList->Track(60, 80, c.pOwner));
        hwndList = pList->GetSafeHwnd();
        EXPECT_EQ(c.told, s_told);
        pList->DestroyWindow();
        pList = nullptr;
    }
    child.DestroyWindow();
}


// A popup that notes the keys it is sent instead of acting on them.
class CKeyNotingPopup : public CZaraPopupMenu {
public:
    std::vector<UINT> keys;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) { keys.push_back(nChar); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeyNotingPopup, CZaraPopupMenu)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

// Right arrow in a left-to-right list opened from an item of another popup
// hands that popup the right arrow, as any left-to-right sub-menu does.
TEST_F(DropDownListTest, RightArrowReachesTheParentPopupUnmirrored)
{
    auto* pParent = new CKeyNotingPopup;
    ASSERT_TRUE(pParent->Create(&owner, 60, 60, CommandMenu(2)));
    CZaraToolbarMenuButton* pItem = pParent->GetMenuItem(0);
    ASSERT_NE(nullptr, pItem);
    pList = new CZaraDropDownList;
    pList->AddString(L"Berlin");
    pList->m_pParentBtn = pItem;
    ASSERT_TRUE(pList->Track(80, 90, &owner));
    hwndList = pList->GetSafeHwnd();
    ASSERT_EQ(pParent, pList->GetParentPopupMenu());
    pList->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(std::vector<UINT>{VK_RIGHT}, pParent->keys);
    pList->DestroyWindow();
    pList = nullptr;
    Close(pParent);
}

// The 2007 look shades a dropped-down menu button beside its menu, but not
// beside a menu whose window lays out right to left. A drop-down list is
// left to right; a popup made right to left for every menu is not.
TEST_F(DropDownListTest, The2007LookShadesADroppedButtonBesideALeftToRightMenuOnly)
{
    ScopedValue<BOOL> shadows(CZaraMenuBar::m_bMenuShadows, TRUE);
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    ScopedValue<BOOL> black(g_globalData.m_bIsBlackHighContrast, FALSE);
    ScopedValue<BOOL> white(g_globalData.m_bIsWhiteHighContrast, FALSE);
    CZaraVisualManager::SetDefaultManager(nullptr);
    ScopedRestore cleanStyle([] {
        CZaraVisualManager2007::CleanStyleResources();
        g_globalData.UpdateSysColors();
    });
    ASSERT_TRUE(CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlue));
    CZaraVisualManager2007 look(TRUE);
    look.OnUpdateSystemColors();
    ASSERT_TRUE(look.IsStyleActive());
    look.m_bShadowDroppedDownButton = TRUE;

    const COLORREF kBack = RGB(250, 250, 250);
    const CRect rect(10, 10, 50, 30);
    for (const BOOL bForceRtl : {FALSE, TRUE}) {
        SCOPED_TRACE(bForceRtl ? "popup forced right to left" : "drop-down list");
        CZaraPopupMenu* pMenu = nullptr;
        if (bForceRtl) {
            ScopedValue<BOOL> rtl(CZaraPopupMenu::m_bForceRTL, TRUE);
            pMenu = new CZaraPopupMenu;
            ASSERT_TRUE(pMenu->Create(&owner, 100, 100, CommandMenu(2)));
            ASSERT_TRUE((pMenu->GetExStyle() & WS_EX_LAYOUTRTL) != 0);
        } else {
            pList = new CZaraDropDownList;
            pList->AddString(L"Berlin");
            ASSERT_TRUE(pList->Track(100, 100, &owner));
            hwndList = pList->GetSafeHwnd();
            pMenu = pList;
        }
        CZaraToolbarMenuButton button(1, nullptr, -1, L"Menu");
        button.m_pPopupMenu = pMenu;
        DibCanvas drawn(80, 60, kBack), expected(80, 60, kBack);
        look.OnDrawButtonBorder(&drawn.DC(), &button, rect, CZaraVisualManager::BtnStateHighlighted);
        if (!bForceRtl) {
            CRect rectShadow = rect;
            look.ExtendMenuButtonRect(&button, rectShadow);
            CZaraDrawManager(expected.DC()).DrawShadow(rectShadow, look.m_nMenuShadowDepth, 100, 75, nullptr, nullptr,
                                                       look.m_clrMenuShadowBase, TRUE);
            EXPECT_GT(expected.CountNot(kBack, 0), 0);
        }
        EXPECT_TRUE(std::equal(drawn.Bits(), drawn.Bits() + drawn.PixelCount(), expected.Bits()));
        button.m_pPopupMenu = nullptr;
        if (bForceRtl) {
            Close(pMenu);
        } else {
            pList->DestroyWindow();
            pList = nullptr;
        }
    }
}

}  // namespace drop_down_list_test
