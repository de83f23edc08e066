// The popup menu's item bar: rows imported from a menu, the column
// layout, the keys, rarely used commands, palettes, the menu delay and the
// show-all item.

#include "ToolbarTestSupport.h"

#include "CCmdUsageCount.h"
#include "CZaraAccessibilityData.h"
#include "CZaraKeyHelper.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraShowAllButton.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBarImages.h"
#include "CZaraToolbarMenuButton.h"
#include "DibCanvas.h"
#include "MenuRowTestLook.h"
#include "ScopedRestore.h"
#include "ZaraToolbarKeyState.h"

#include <oleacc.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

SHORT WINAPI ShiftDown(int vKey)
{
    return vKey == VK_SHIFT ? static_cast<SHORT>(0x8000) : 0;
}

SHORT WINAPI NothingDown(int /*vKey*/)
{
    return 0;
}

int FakeKeyName(LONG lParam, LPWSTR lpszName, int cchName)
{
    const wchar_t* pszName = (lParam & (1L << 24)) != 0 ? L"Down" : L"Ctrl";
    wcsncpy(lpszName, pszName, cchName);
    return static_cast<int>(wcslen(pszName));
}

// A menu from a compact description: "|" a separator, "-" a label,
// "~" a grayed item, "^" a column break, ">" a sub-menu; then the id and
// the text after ':'.
HMENU MakeMenu(std::initializer_list<const char*> items)
{
    HMENU hMenu = ::CreatePopupMenu();
    for (const char* pszItem : items) {
        std::string item(pszItem);
        if (item == "|") {
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT uiFlags = MF_STRING;
        size_t nAt = 0;
        for (; nAt < item.size() && std::string("~^>").find(item[nAt]) != std::string::npos; ++nAt) {
            if (item[nAt] == '~')
                uiFlags |= MF_GRAYED;
            else if (item[nAt] == '^')
                uiFlags |= MF_MENUBREAK;
        }
        const size_t nColon = item.find(':');
        const UINT uiID = static_cast<UINT>(std::stoul(item.substr(nAt, nColon - nAt), nullptr, 0));
        const CString strText(item.substr(nColon + 1).c_str());
        if (item.find('>') != std::string::npos) {
            HMENU hSub = ::CreatePopupMenu();
            ::AppendMenuW(hSub, MF_STRING, uiID, L"Inner");
            ::AppendMenuW(hMenu, uiFlags | MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), strText);
        } else {
            ::AppendMenuW(hMenu, uiFlags, uiID, strText);
        }
    }
    return hMenu;
}

// The frame of the item bar: it handles commands 1-4 and 6 (5 has no
// handler and stays greyed).
class CPopupHost : public CMiniFrameWnd {
public:
    void PostNcDestroy() override {}
    afx_msg void OnCommandRange(UINT /*uiID*/) {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPopupHost, CMiniFrameWnd)
ON_COMMAND_RANGE(1, 4, OnCommandRange)
ON_COMMAND_RANGE(6, 6, OnCommandRange)
END_MESSAGE_MAP()

class PopupMenuBarTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        m_pfnOldKeys = zara::SetToolbarKeyStateFn(NothingDown);
        m_pfnOldAsync = zara::SetToolbarAsyncKeyStateFn(NothingDown);
        LPCTSTR lpszClass = AfxRegisterWndClass(0);
        ASSERT_TRUE(m_host.CreateEx(0, lpszClass, L"host", WS_POPUP, CRect(0, 0, 300, 400), nullptr, 0));
        ASSERT_TRUE(m_bar.CreateEx(&m_host, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                                   0xE800));
    }
    void TearDown() override
    {
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        if (m_host.GetSafeHwnd() != nullptr)
            m_host.DestroyWindow();
        zara::SetToolbarKeyStateFn(m_pfnOldKeys);
        zara::SetToolbarAsyncKeyStateFn(m_pfnOldAsync);
        CZaraToolBar::m_lstBasicCommands.RemoveAll();
        g_CmdUsageCount.Reset();
        ToolbarTest::TearDown();
    }
    void Import(std::initializer_list<const char*> items)
    {
        HMENU hMenu = MakeMenu(items);
        ASSERT_TRUE(m_bar.ImportFromMenu(hMenu));
        ::DestroyMenu(hMenu);
    }
    // Sized to its rows and laid out.
    void LayOut()
    {
        const CSize size = m_bar.CalcSize(TRUE);
        m_bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        m_bar.RecalcButtonLocations();
    }
    // The commands posted to the host since the last call: "c12" for
    // WM_COMMAND 12, "s61536" for WM_SYSCOMMAND.
    std::string Posted()
    {
        std::string out;
        MSG msg;
        while (::PeekMessageW(&msg, m_host.GetSafeHwnd(), 0, 0, PM_REMOVE)) {
            if (msg.message == WM_COMMAND)
                out += "c" + std::to_string(LOWORD(msg.wParam)) + " ";
            else if (msg.message == WM_SYSCOMMAND)
                out += "s" + std::to_string(msg.wParam) + " ";

        }
        return out;
    }

    CPopupHost m_host;
    CZaraPopupMenuBar m_bar;
    zara::ToolbarKeyStateFn m_pfnOldKeys = nullptr;
    zara::ToolbarKeyStateFn m_pfnOldAsync = nullptr;
};

}  // namespace

TEST_F(PopupMenuBarTest, ImportDropsSeparatorsAtTheEndsAndDoubled)
{
    Import({"|", "1:&One", "|", "|", "2:&Two", ">0:&Sub", "|"});
    EXPECT_EQ("1 | 2 4294967295", Describe(m_bar));
    EXPECT_TRUE(m_bar.GetButton(0)->IsKindOf(RUNTIME_CLASS(CZaraToolbarMenuButton)));

    HMENU hBack = m_bar.ExportToMenu();
    ASSERT_NE(nullptr, hBack);
    EXPECT_EQ(4, ::GetMenuItemCount(hBack));
    EXPECT_NE(nullptr, ::GetSubMenu(hBack, 3));
    ::DestroyMenu(hBack);
}

TEST_F(PopupMenuBarTest, RarelyUsedItemsAreLeftOutYetRunByTheirMnemonic)
{
    CZaraToolBar::AddBasicCommand(1);
    Import({"1:&Basic", "2:&Rare", "3:&Used"});
    EXPECT_EQ("1", Describe(m_bar));
    EXPECT_FALSE(m_bar.AreAllCommandsShown());
    Posted();

    EXPECT_TRUE(m_bar.OnKey('R'));
    EXPECT_EQ("c2 ", Posted());

    // Run once, the command counts as used and comes back; so does one
    // used often enough.
    Import({"1:&Basic", "2:&Rare", "3:&Used"});
    EXPECT_EQ("1 2", Describe(m_bar));
    for (int i = 0; i < 3; ++i)
        CZaraToolBar::AddCommandUsage(3);
    Import({"1:&Basic", "2:&Rare", "3:&Used"});
    EXPECT_EQ("1 2 3", Describe(m_bar));
    EXPECT_TRUE(m_bar.AreAllCommandsShown());
}

// Rows left out after a separator leave the separator in place.
TEST_F(PopupMenuBarTest, RowsLeftOutAfterASeparatorKeepIt)
{
    CZaraToolBar::AddBasicCommand(1);
    Import({"1:&Basic", "|", "2:&Rare"});
    EXPECT_EQ("1 |", Describe(m_bar));
    EXPECT_FALSE(m_bar.AreAllCommandsShown());
}

// Menu texts of any length come over whole.
TEST_F(PopupMenuBarTest, LongMenuTextsComeOverWhole)
{
    const CString strLong = CString(L'x', 600) + L"end";
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 1, strLong);
    ASSERT_TRUE(m_bar.ImportFromMenu(hMenu));
    ::DestroyMenu(hMenu);
    ASSERT_EQ(1, m_bar.GetCount());
    EXPECT_EQ(std::wstring(strLong.GetString()), std::wstring(m_bar.GetButton(0)->m_strText.GetString()));
}

TEST_F(PopupMenuBarTest, PaletteWithoutRowsCountsAsOneRow)
{
    m_bar.m_bPaletteMode = TRUE;
    m_bar.m_nPaletteRows = 0;
    Import({"1:a", "|", "2:b", "3:c", "4:d"});
    EXPECT_EQ("1 2 3 4", Describe(m_bar)) << "a palette gets no separators";
    for (int i = 0; i < m_bar.GetCount(); ++i)
        EXPECT_EQ(i == 4 - 1 ? TRUE : FALSE, m_bar.GetButton(i)->m_bWrap) << i;

    m_bar.m_nPaletteRows = 2;
    Import({"1:a", "2:b", "3:c", "4:d"});
    EXPECT_TRUE(m_bar.GetButton(1)->m_bWrap);
    EXPECT_TRUE(m_bar.GetButton(3)->m_bWrap);
}

TEST_F(PopupMenuBarTest, AMenuBreakStartsASecondColumn)
{
    EXPECT_EQ(CSize(50, 20), m_bar.CalcSize(TRUE)) << "no rows";

    Import({"1:&One", "2:&Two", "^3:T&hree", "4:&Four"});
    LayOut();
    ASSERT_EQ(2, m_bar.GetColumns().GetSize());
    const CRect r0 = m_bar.GetButton(0)->m_rect;
    const CRect r2 = m_bar.GetButton(2)->m_rect;
    const CRect r3 = m_bar.GetButton(3)->m_rect;
    EXPECT_EQ(r0.top, r2.top);
    EXPECT_GT(r2.left, r0.right - 1);
    EXPECT_EQ(r2.bottom, r3.top);
    EXPECT_EQ(r2.left, r3.left);
}

TEST_F(PopupMenuBarTest, KeysMoveOverTheRows)
{
    // A label and a hidden row are never current.
    Import({"1:&A", "0xFFFFFFFE:Label", "2:&B", "3:&C", "4:&D"});
    m_bar.GetButton(3)->m_bVisible = FALSE;
    LayOut();
    ASSERT_TRUE(m_bar.GetButton(3)->m_rect.IsRectEmpty());

    struct Step {
        UINT nKey;
        bool bShift;
        int iExpected;
    };
    const Step kMenu[] = {
        {VK_DOWN, false, 0}, {VK_DOWN, false, 2}, {VK_DOWN, false, 4}, {VK_DOWN, false, 0}, {VK_UP, false, 4},
        {VK_HOME, false, 0}, {VK_END, false, 4},  {VK_TAB, false, 0},  {VK_TAB, true, 4},   {VK_UP, false, 2},
    };
    for (const Step& step : kMenu) {
        zara::SetToolbarKeyStateFn(step.bShift ? ShiftDown : NothingDown);
        EXPECT_TRUE(m_bar.OnKey(step.nKey));
        EXPECT_EQ(step.iExpected, m_bar.GetHighlighted()) << "key " << step.nKey;
    }

    // A list stops at its ends.
    m_bar.m_bListMode = TRUE;
    const Step kList[] = {{VK_HOME, false, 0}, {VK_UP, false, 0}, {VK_END, false, 4}, {VK_DOWN, false, 4}};
    for (const Step& step : kList) {
        EXPECT_TRUE(m_bar.OnKey(step.nKey));
        EXPECT_EQ(step.iExpected, m_bar.GetHighlighted()) << "list key " << step.nKey;
    }
}

TEST_F(PopupMenuBarTest, EnterAndMnemonicsRunCommands)
{
    Import({"1:&One", "0xF060:&Close", "~5:&Disabled", "6:&Six"});
    LayOut();
    Posted();

    m_bar.OnKey(VK_HOME);
    EXPECT_TRUE(m_bar.OnKey(VK_RETURN));
    EXPECT_EQ("c1 ", Posted());

    m_bar.OnKey(VK_DOWN);
    EXPECT_TRUE(m_bar.OnKey(VK_RETURN));
    EXPECT_EQ("s61536 ", Posted());

    EXPECT_TRUE(m_bar.OnKey('D'));
    EXPECT_EQ("", Posted()) << "a disabled item ends the menu without a command";
    EXPECT_TRUE(m_bar.OnKey('S'));
    EXPECT_EQ("c6 ", Posted());
    EXPECT_FALSE(m_bar.OnKey('Q'));
}

TEST_F(PopupMenuBarTest, MenuDelayIsReadOnceAndBounded)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                                               KEY_READ | KEY_WRITE, nullptr, &hKey, nullptr));
    auto Set = [hKey](const wchar_t* pszValue) {
        if (pszValue == nullptr)
            ::RegDeleteValueW(hKey, L"MenuShowDelay");
        else
            ::RegSetValueExW(hKey, L"MenuShowDelay", 0, REG_SZ, reinterpret_cast<const BYTE*>(pszValue),
                             static_cast<DWORD>((wcslen(pszValue) + 1) * sizeof(wchar_t)));
    };
    wchar_t szSaved[64] = {};
    DWORD cbSaved = sizeof(szSaved);
    const bool bHadValue = ::RegQueryValueExW(hKey, L"MenuShowDelay", nullptr, nullptr,
                                              reinterpret_cast<BYTE*>(szSaved), &cbSaved) == ERROR_SUCCESS;

    struct Case {
        const wchar_t* pszValue;  // null: absent
        int nDelay;
    };
    const Case kCases[] = {{nullptr, 500}, {L"99999", 5000}, {L"-1", 5000}, {L"250", 250}};
    for (const Case& c : kCases) {
        Set(c.pszValue);
        CZaraPopupMenuBar::ResetMenuShowDelay();
        EXPECT_EQ(c.nDelay, CZaraPopupMenuBar::GetMenuShowDelay()) << (c.pszValue ? c.pszValue : L"absent");
        Set(L"1");
        EXPECT_EQ(c.nDelay, CZaraPopupMenuBar::GetMenuShowDelay()) << "read once";
    }
    Set(bHadValue ? szSaved : nullptr);
    ::RegCloseKey(hKey);
    CZaraPopupMenuBar::ResetMenuShowDelay();
}

TEST_F(PopupMenuBarTest, ShowAllItem)
{
    zara::KeyNameTextFn pfnOld = zara::SetKeyNameTextFn(FakeKeyName);
    EXPECT_EQ(CString(L"Expand (Ctrl+Down)"), CZaraShowAllButton::GetTipText());
    TOOLINFO ti = {};
    CZaraShowAllButton showAll;
    ASSERT_TRUE(showAll.OnToolHitTest(&m_bar, &ti));
    EXPECT_STREQ(L"Expand (Ctrl+Down)", ti.lpszText);
    free(ti.lpszText);
    zara::SetKeyNameTextFn(pfnOld);

    Import({"1:&One"});
    m_bar.InsertButton(new CZaraShowAllButton);
    auto* pShowAll = static_cast<CZaraShowAllButton*>(m_bar.GetButton(1));
    CZaraMenuBar::m_bShowAllMenusAfterDelay = FALSE;
    EXPECT_TRUE(pShowAll->OnClick(&m_bar, TRUE));
    EXPECT_EQ(nullptr, m_bar.GetDelayedSubMenuButton());
    CZaraMenuBar::m_bShowAllMenusAfterDelay = TRUE;
    EXPECT_TRUE(pShowAll->OnClick(&m_bar, TRUE));
    EXPECT_EQ(pShowAll, m_bar.GetDelayedSubMenuButton());
    m_bar.SetDelayedSubMenu(nullptr);

    // The mouse coming to rest on it schedules the expansion, as a row with
    // a sub-menu schedules its opening.
    LayOut();
    m_bar.SetHot(1);
    EXPECT_EQ(pShowAll, m_bar.GetDelayedSubMenuButton());
    // When the delay runs out it expands (here there is no popup to
    // expand) and opens no menu of its own.
    m_bar.SetHighlighted(1);
    m_bar.SendMessage(WM_TIMER, CZaraPopupMenuBar::kTimerOpenSubMenu);
    EXPECT_EQ(nullptr, pShowAll->GetPopupMenu());
    EXPECT_EQ(nullptr, m_bar.GetDelayedSubMenuButton());

    // On a bar that is no popup item bar it does nothing and sends nothing.
    CZaraShowAllButton loose;
    EXPECT_FALSE(loose.OnClick(&m_bar, FALSE));
}


TEST_F(PopupMenuBarTest, AccessibleAnswersOfTheBarAndItsRows)
{
    Import({"1:&One", "~5:&Five"});
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT answer;
    ASSERT_EQ(S_OK, m_bar.get_accRole(self, &answer));
    EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, answer.lVal);
    ASSERT_EQ(S_OK, m_bar.get_accState(self, &answer));
    EXPECT_EQ(STATE_SYSTEM_DEFAULT, answer.lVal);
    BSTR bstrName = nullptr;
    ASSERT_EQ(S_OK, m_bar.get_accName(self, &bstrName));
    EXPECT_STREQ(L"Popup", bstrName);
    ::SysFreeString(bstrName);

    CZaraAccessibilityData data;
    ASSERT_TRUE(m_bar.GetButton(1)->FillAccessibleData(&m_bar, data));
    EXPECT_EQ(ROLE_SYSTEM_MENUITEM, data.m_nRole);
    EXPECT_TRUE(data.m_dwState & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_EQ(CString(L"Execute"), data.m_strDefaultAction);

    m_bar.m_bListMode = TRUE;
    ASSERT_EQ(S_OK, m_bar.get_accRole(self, &answer));
    EXPECT_EQ(ROLE_SYSTEM_DROPLIST, answer.lVal);
    ASSERT_EQ(S_OK, m_bar.get_accName(self, &bstrName));
    EXPECT_STREQ(L"List", bstrName);
    ::SysFreeString(bstrName);
    ASSERT_TRUE(m_bar.GetButton(0)->FillAccessibleData(&m_bar, data));
    EXPECT_EQ(ROLE_SYSTEM_LISTITEM, data.m_nRole);
    EXPECT_EQ(CString(L"DAROToolbarMenuButton(list)"), data.m_strDescription);
    EXPECT_EQ(CString(L"Press"), data.m_strDefaultAction);
}

// A bar on toolbar sizes measures its rows with the toolbar image, the
// size it draws their images at.
TEST_F(PopupMenuBarTest, RowsOnToolbarSizesAreMeasuredWithTheToolbarImage)
{
    CZaraToolBar::SetSizes(CSize(40, 40), CSize(32, 32));
    CZaraToolBar::SetMenuSizes(CSize(22, 22), CSize(16, 16));
    Import({"1:&One"});
    const LONG cxOnMenuSizes = m_bar.CalcSize(TRUE).cx;
    m_bar.m_bMenuSizesIgnored = TRUE;
    const int nGrowth = m_bar.GetMenuImageSize().cx - CZaraToolBar::GetMenuImageSize().cx;
    ASSERT_GT(nGrowth, 0);
    EXPECT_EQ(nGrowth, m_bar.CalcSize(TRUE).cx - cxOnMenuSizes);
}

// A menu without a default item says so with -1, the id every sub-menu
// row carries: that must not make the sub-menu rows the default (bold).
TEST_F(PopupMenuBarTest, OnlyARealDefaultItemIsTheDefault)
{
    struct Case {
        const char* pszName;
        UINT uiDefault;  // 0: none set
        UINT uiExpected;
    } cases[] = {{"no default", 0, 0}, {"default 2", 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        HMENU hMenu = MakeMenu({">0:&Sub", "1:&One", "2:&Two"});
        if (c.uiDefault != 0)
            ASSERT_TRUE(::SetMenuDefaultItem(hMenu, c.uiDefault, FALSE));
        ASSERT_TRUE(m_bar.ImportFromMenu(hMenu));
        ::DestroyMenu(hMenu);
        ASSERT_EQ(CZaraToolbarMenuButton::kSubMenuId, m_bar.GetButton(0)->m_nID);
        EXPECT_EQ(c.uiExpected, m_bar.GetDefaultMenuId());
    }
}

// While a popup updates its shadow its bar's layout is suspended: the
// rows stay where they were.
TEST_F(PopupMenuBarTest, RowsStayPutWhileTheLayoutIsSuspended)
{
    Import({"1:&One", "2:&Two", "3:&Three"});
    LayOut();
    const std::string before = Rects(m_bar);
    m_bar.GetButton(0)->m_bVisible = FALSE;  // the rows below move up when laid out
    {
        ScopedRestore resume([this] { m_bar.SetLayoutSuspended(FALSE); });
        m_bar.SetLayoutSuspended(TRUE);
        m_bar.RecalcButtonLocations();
        EXPECT_EQ(before, Rects(m_bar));
    }
    m_bar.RecalcButtonLocations();
    EXPECT_NE(before, Rects(m_bar)) << "the change moves the rows once the layout runs";
}

// A bar on toolbar sizes draws its rows at the image size it laid them
// out with: the check mark's frame spans that image column.
TEST_F(PopupMenuBarTest, RowsOnToolbarSizesAreDrawnWithTheToolbarImage)
{
    MenuRowLookScope look;
    CZaraToolBar::SetSizes(CSize(40, 40), CSize(32, 32));
    CZaraToolBar::SetMenuSizes(CSize(22, 22), CSize(16, 16));
    Import({"1:&One"});
    m_bar.m_bMenuSizesIgnored = TRUE;
    LayOut();
    ASSERT_NE(CZaraToolBar::GetMenuImageSize().cx, m_bar.GetMenuImageSize().cx);
    CZaraToolbarButton* pRow = m_bar.GetButton(0);
    pRow->m_nStyle |= TBBS_CHECKED;
    DibCanvas canvas(pRow->m_rect.right + 10, pRow->m_rect.bottom + 10);
    pRow->OnDraw(&canvas.DC(), pRow->m_rect, nullptr);
    const int nMargin = CZaraVisualManager::GetInstance()->GetMenuImageMarginSize();
    // The frame is the image cell (margin, image, margin) one pixel wider each way.
    EXPECT_EQ(pRow->m_rect.left + nMargin - 1, CMenuRowTestLook::s_rectCheckFrame.left);
    EXPECT_EQ(m_bar.GetMenuImageSize().cx + nMargin + 2, CMenuRowTestLook::s_rectCheckFrame.Width());
}

// The image border of a checked row is marked while the row is lit, for
// looks that ask; the row keeps its own style.
TEST_F(PopupMenuBarTest, AHighlightedCheckedImageIsMarkedForLooksThatAskForIt)
{
    MenuRowLookScope look;
    CZaraToolBarImages images;
    images.SetImageSize(CSize(16, 16));
    {
        DibCanvas red(16, 16, RGB(255, 0, 0));
        HBITMAP hbmp = static_cast<HBITMAP>(::CopyImage(red.Bitmap(), IMAGE_BITMAP, 0, 0, 0));
        ASSERT_NE(nullptr, hbmp);
        images.AddImage(hbmp);
        ::DeleteObject(hbmp);
    }
    ASSERT_EQ(1, images.GetCount());
    Import({"1:&One"});
    LayOut();
    auto* pRow = static_cast<CZaraToolbarMenuButton*>(m_bar.GetButton(0));
    pRow->SetImage(0);
    pRow->m_nStyle |= TBBS_CHECKED;
    const UINT nStyle = pRow->m_nStyle;
    const UINT kMark = 0x00800000;
    struct Case {
        BOOL bMarkingLook;
        BOOL bHighlight;
        bool bMarked;
    } cases[] = {{TRUE, TRUE, true}, {TRUE, FALSE, false}, {FALSE, TRUE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "marking look " << c.bMarkingLook << ", highlighted " << c.bHighlight);
        CZaraVisualManager::GetInstance()->m_bHighlightCheckedMenuItem = c.bMarkingLook;
        CMenuRowTestLook::s_nBorderStyle = -1;
        DibCanvas canvas(pRow->m_rect.right + 10, pRow->m_rect.bottom + 10);
        pRow->OnDraw(&canvas.DC(), pRow->m_rect, &images, TRUE, FALSE, c.bHighlight);
        ASSERT_NE(-1, CMenuRowTestLook::s_nBorderStyle) << "no image border drawn";
        EXPECT_EQ(c.bMarked, (CMenuRowTestLook::s_nBorderStyle & kMark) != 0);
        EXPECT_EQ(nStyle, pRow->m_nStyle);
    }
}

// A checked row's filled cell is framed by the look's pressed image border
// whether it shows an image or the check mark (or radio mark) in its place.
TEST_F(PopupMenuBarTest, ACheckedRowWithoutAnImageFramesItsCheckMark)
{
    struct BaseLook {
        BaseLook() { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); }
        ~BaseLook() { CZaraVisualManager::SetDefaultManager(nullptr); }
    } look;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    ASSERT_FALSE(pLook->IsHighlightWholeMenuItem());
    ASSERT_FALSE(pLook->IsOwnerDrawMenuCheck());
    Import({"1:&One"});
    LayOut();
    auto* pRow = static_cast<CZaraToolbarMenuButton*>(m_bar.GetButton(0));
    ASSERT_LT(pRow->GetImage(), 0);
    pRow->m_nStyle |= TBBS_CHECKED;
    // The image cell, one pixel wider each way and one pixel shorter.
    const int nMargin = pLook->GetMenuImageMarginSize();
    CRect rectFrame = pRow->m_rect;
    rectFrame.left += nMargin - 1;
    rectFrame.right = rectFrame.left + m_bar.GetMenuImageSize().cx + nMargin + 2;
    rectFrame.DeflateRect(0, 1);
    const COLORREF clrDark = g_globalData.m_clrBarShadow;
    const COLORREF clrLight = g_globalData.m_clrBarHilite;
    ASSERT_NE(clrDark, clrLight);
    const CPoint ptMid = rectFrame.CenterPoint();
    for (BOOL bRadio : {FALSE, TRUE}) {
        for (BOOL bHighlight : {FALSE, TRUE}) {
            SCOPED_TRACE(testing::Message() << "radio " << bRadio << ", highlighted " << bHighlight);
            pRow->m_bIsRadio = bRadio;
            DibCanvas canvas(pRow->m_rect.right + 10, pRow->m_rect.bottom + 10, RGB(1, 2, 3));
            pRow->OnDraw(&canvas.DC(), pRow->m_rect, nullptr, TRUE, FALSE, bHighlight);
            EXPECT_EQ(clrDark, canvas.Pixel(rectFrame.left, ptMid.y));
            EXPECT_EQ(clrDark, canvas.Pixel(ptMid.x, rectFrame.top));
            EXPECT_EQ(clrLight, canvas.Pixel(rectFrame.right - 1, ptMid.y));
            EXPECT_EQ(clrLight, canvas.Pixel(ptMid.x, rectFrame.bottom - 1));
        }
    }
}

// With keyboard cues hidden a row loses its mnemonic marks but keeps a
// doubled ampersand as one literal "&": it draws as the plain text does
// with the cues shown.
TEST_F(PopupMenuBarTest, HiddenKeyboardCuesKeepLiteralAmpersands)
{
    MenuRowLookScope look;
    ScopedValue<BOOL> removes(g_globalUtils.m_bRemoveAmpersands, TRUE);
    ScopedValue<BOOL> cues(g_globalData.m_bShowKeyboardCues, FALSE);
    ScopedValue<BOOL> sysCues(g_globalData.m_bSysKeyboardCues, FALSE);
    Import({"1:x"});
    LayOut();
    CZaraToolbarButton* pRow = m_bar.GetButton(0);
    const CRect rect(0, 0, 200, pRow->m_rect.Height());
    auto Draw = [&](const wchar_t* pszText, BOOL bCuesShown, DibCanvas& canvas) {
        pRow->m_strText = pszText;
        g_globalData.m_bShowKeyboardCues = bCuesShown;
        pRow->OnDraw(&canvas.DC(), rect, nullptr);
    };
    struct Case {
        const wchar_t* pszHidden;  // drawn with the cues hidden
        const wchar_t* pszShown;   // drawn the same with the cues shown
    } cases[] = {
        {L"Save && Close", L"Save && Close"}, {L"&Save", L"Save"}, {L"&Save && Close", L"Save && Close"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << CStringA(c.pszHidden).GetString());
        DibCanvas hidden(rect.Width(), rect.Height());
        DibCanvas shown(rect.Width(), rect.Height());
        Draw(c.pszHidden, FALSE, hidden);
        Draw(c.pszShown, TRUE, shown);
        ASSERT_GT(shown.CountNot(RGB(255, 255, 255)), 0);
        int nDiffer = 0;
        for (int i = 0; i < hidden.PixelCount(); ++i)
            nDiffer += hidden.Bits()[i] != shown.Bits()[i] ? 1 : 0;
        EXPECT_EQ(0, nDiffer);
    }
}

// A row too wide for the bar's maximum width is drawn shortened with
// "...": the last letters drawn are dots at the foot of the line, not
// letters cut off at the row's edge. A row that fits is drawn whole.
TEST_F(PopupMenuBarTest, ARowWiderThanTheBarIsDrawnShortenedWithDots)
{
    MenuRowLookScope look;
    Import({"1:MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"});
    LayOut();
    CZaraToolbarButton* pRow = m_bar.GetButton(0);
    const CRect rect(0, 0, 160, pRow->m_rect.Height());
    // The height of the ink in the last few inked columns of the canvas.
    auto InkHeightAtTheEnd = [](const DibCanvas& canvas) {
        int xLast = -1;
        for (int x = 0; x < canvas.Width(); ++x)
            for (int y = 0; y < canvas.Height(); ++y)
                if (canvas.Pixel(x, y) != RGB(255, 255, 255))
                    xLast = x;
        int yTop = canvas.Height(), yBottom = -1;
        for (int x = std::max(0, xLast - 3); x <= xLast; ++x)
            for (int y = 0; y < canvas.Height(); ++y)
                if (canvas.Pixel(x, y) != RGB(255, 255, 255)) {
                    yTop = std::min(yTop, y);
                    yBottom = std::max(yBottom, y);
                }
        return yBottom - yTop + 1;
    };
    struct Case {
        BOOL bWholeText;
        bool bDots;
    } cases[] = {{TRUE, false}, {FALSE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "whole text " << c.bWholeText);
        pRow->m_bWholeText = c.bWholeText;
        DibCanvas canvas(rect.Width(), rect.Height());
        pRow->OnDraw(&canvas.DC(), rect, nullptr);
        const int nHeight = InkHeightAtTheEnd(canvas);
        if (c.bDots)
            EXPECT_LE(nHeight, 3);
        else
            EXPECT_GT(nHeight, 4);
    }
}
