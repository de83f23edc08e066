// The colour popup: opening refused in customise mode, the popup of a grid
// placed against the grid's current cell with the grid's font, a right-to-
// left parent, closing back to the grid, and tearing off.

#include <gtest/gtest.h>

#include "CColorPopup.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBar.h"
#include "CZaraToolBarColorButton.h"
#include "CZaraToolbarMenuButton.h"
#include "ControlsTestHost.h"
#include "FakeColorGridLink.h"
#include "RefusingPopupFrame.h"
#include "ScopedRestore.h"
#include "ZaraToolbarFrameTable.h"

#include <afxext.h>

// Stands for the toolbars' colour menu button, which the colour bars know
// through the table it fills.
class CFakeColorMenuButton : public CZaraToolbarMenuButton {
    DECLARE_DYNAMIC(CFakeColorMenuButton)
public:
    CFakeColorMenuButton() { m_nID = 4321; }
};
IMPLEMENT_DYNAMIC(CFakeColorMenuButton, CZaraToolbarMenuButton)

namespace {

CArray<COLORREF, COLORREF>& EightColors()
{
    static CArray<COLORREF, COLORREF> colors;
    if (colors.IsEmpty())
        for (int i = 0; i < 8; i++)
            colors.Add(RGB(i * 30, 255 - i * 30, 7));
    return colors;
}

class TestColorPopup : public CColorPopup {
public:
    explicit TestColorPopup(COLORREF colorSelected = RGB(30, 225, 7))
        : CColorPopup(EightColors(), colorSelected, nullptr, nullptr, nullptr, NoDocColors(), 4, -1, -1,
                      RGB(1, 1, 1), (UINT)-1)
    {
    }
    void SetParentButton(CZaraToolbarMenuButton* pButton) { m_pParentBtn = pButton; }
    static const CList<COLORREF, COLORREF>& NoDocColors()
    {
        static CList<COLORREF, COLORREF> list;
        return list;
    }
};

class ColorPopupFixture : public ControlsHostFixture {
protected:
    void SetUp() override
    {
        ControlsHostFixture::SetUp();
        nSavedAnimation = CZaraPopupMenu::m_AnimationType;
        CZaraPopupMenu::m_AnimationType = 0;
        ASSERT_TRUE(grid.CreateEx(0, AfxRegisterWndClass(0), L"grid", WS_CHILD | WS_VISIBLE, CRect(10, 10, 300, 200),
                                  &host, 7));
        font.CreatePointFont(160, L"Tahoma");
        grid.SetFont(&font, FALSE);
        link.hwndGrid = grid.GetSafeHwnd();
        link.rectCell = CRect(20, 40, 120, 60);
    }
    void TearDown() override
    {
        Pump();
        CZaraPopupMenu::m_AnimationType = nSavedAnimation;
        CZaraToolBar::m_bCustomizeMode = FALSE;
        grid.DestroyWindow();
        ControlsHostFixture::TearDown();
    }
    // As a colour cell opens it: linked to the grid, in the grid's font.
    TestColorPopup* OpenGridPopup(CWnd* pParent)
    {
        auto* pPopup = new TestColorPopup;
        CZaraColorBar& bar = pPopup->GetColorBar();
        bar.SetGridLink(&link);
        bar.SetInitialFont((HFONT)font.GetSafeHandle());
        bar.EnableOtherButton(L"More Colors...", TRUE);
        CRect rectCell = link.rectCell;
        grid.ClientToScreen(rectCell);
        if (!pPopup->Create(pParent, rectCell.left + 1, rectCell.bottom + 1, nullptr, FALSE, TRUE))
            return nullptr;
        return pPopup;
    }

    // Windows of this thread of the popup's class.
    static int CountPopups()
    {
        int nCount = 0;
        ::EnumThreadWindows(::GetCurrentThreadId(), CountPopup, (LPARAM)&nCount);
        return nCount;
    }
    static BOOL CALLBACK CountPopup(HWND hwnd, LPARAM lParam)
    {
        if (DYNAMIC_DOWNCAST(CColorPopup, CWnd::FromHandlePermanent(hwnd)) != nullptr)
            ++*(int*)lParam;
        return TRUE;
    }

    CWnd grid;
    CFont font;
    FakeGridLink link;
    int nSavedAnimation = 0;
};

}  // namespace

TEST_F(ColorPopupFixture, AGridPopupSitsUnderTheCurrentCellInTheGridsFontAndClosesBackToTheGrid)
{
    TestColorPopup* pPopup = OpenGridPopup(&grid);
    ASSERT_NE(nullptr, pPopup);
    CZaraColorBar& bar = pPopup->GetColorBar();
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    EXPECT_TRUE(pPopup->IsWindowVisible());
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_NE(0u, bar.GetBarStyle() & CBRS_TOOLTIPS);
    // The bar's owner is the popup's parent.
    EXPECT_EQ(pPopup->GetParent()->GetSafeHwnd(), bar.GetOwner()->GetSafeHwnd());

    // The cells are sized for the grid's (large) font, not the menu images.
    TEXTMETRIC tm = {};
    {
        CClientDC dc(&grid);
        CFont* pOld = dc.SelectObject(&font);
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
    }
    EXPECT_GE(bar.GetCellSize().cy, (int)tm.tmHeight);
    // Eight colours in four columns, the other-colour row and its last cell.
    EXPECT_EQ(8 + 3, bar.GetCount());

    // Placed against the cell, in grid client coordinates.
    CRect rectItem;
    EXPECT_EQ(grid.GetSafeHwnd(), pPopup->GetParentItemRect(rectItem)->GetSafeHwnd());
    EXPECT_EQ(link.rectCell, rectItem);
    CRect rectCellScreen = link.rectCell;
    grid.ClientToScreen(rectCellScreen);
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    EXPECT_EQ(rectCellScreen.left + 1, rectPopup.left);
    EXPECT_GE(rectPopup.top, rectCellScreen.bottom);

    // Without a current cell the base placement answers (no parent button).
    link.rectCell.SetRectEmpty();
    EXPECT_EQ(nullptr, pPopup->GetParentItemRect(rectItem));

    // Escape closes the popup; the grid forgets it and gets the focus.
    MSG msg = {bar.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(bar.PreTranslateMessage(&msg));
    Pump();
    EXPECT_EQ(1, link.nClosed);
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(grid.GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(link.updates.empty());
}

TEST_F(ColorPopupFixture, InCustomiseModeTheColourPopupDoesNotOpenUnlessAllowed)
{
    CZaraToolBar::m_bCustomizeMode = TRUE;
    // A refused creation has disposed of the popup.
    const int nPopups = CountPopups();
    EXPECT_EQ(nullptr, OpenGridPopup(&grid));
    EXPECT_EQ(nPopups, CountPopups());

    auto* pAllowed = new TestColorPopup;
    pAllowed->m_bEnabledInCustomizeMode = TRUE;
    ASSERT_TRUE(pAllowed->Create(&host, 50, 50, nullptr, FALSE, TRUE));
    EXPECT_NE(nullptr, pAllowed->GetColorBar().GetSafeHwnd());
    pAllowed->SendMessage(WM_CLOSE);
    Pump();
}

// A frame that refuses the popup when it opens: creation fails, and no
// colour popup is left on the screen.
TEST_F(ColorPopupFixture, APopupTheFrameRefusesIsNotLeftOpen)
{
    const RefusingPopupFrame frame;
    ASSERT_TRUE(frame.IsOpen());

    const int nPopups = CountPopups();
    EXPECT_EQ(nullptr, OpenGridPopup(&grid));
    Pump();
    EXPECT_EQ(nPopups, CountPopups());
}

TEST_F(ColorPopupFixture, UnderARightToLeftParentThePopupIsRightToLeftAndShowsAtOnce)
{
    CZaraPopupMenu::m_AnimationType = zara::AnimSlide;
    CWnd rtl;
    ASSERT_TRUE(rtl.CreateEx(WS_EX_LAYOUTRTL, AfxRegisterWndClass(0), L"rtl", WS_POPUP | WS_VISIBLE,
                             CRect(100, 100, 300, 200), nullptr, 0));
    auto* pPopup = new TestColorPopup;
    ASSERT_TRUE(pPopup->Create(&rtl, 150, 150, nullptr, FALSE, TRUE));
    EXPECT_NE(0u, pPopup->GetExStyle() & WS_EX_LAYOUTRTL);
    EXPECT_NE(0u, pPopup->GetColorBar().GetStyle() & WS_VISIBLE);
    pPopup->SendMessage(WM_CLOSE);
    Pump();

    // A left-to-right parent with the popups animating: the animation shows
    // the bar, which starts hidden.
    auto* pAnimated = new TestColorPopup;
    ASSERT_TRUE(pAnimated->Create(&host, 150, 150, nullptr, FALSE, TRUE));
    EXPECT_EQ(0u, pAnimated->GetExStyle() & WS_EX_LAYOUTRTL);
    EXPECT_EQ(0u, pAnimated->GetColorBar().GetStyle() & WS_VISIBLE);
    pAnimated->SendMessage(WM_CLOSE);
    Pump();
    rtl.DestroyWindow();
}

TEST_F(ColorPopupFixture, OnlyThePopupOfAColourMenuButtonTearsOffIntoADockableCopyOfTheBar)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));

    TestColorPopup gridPopup;
    EXPECT_EQ(nullptr, gridPopup.CreateTearOffBar(pFrame, 900, L"Colours"));
    CZaraToolbarMenuButton plainButton;
    gridPopup.SetParentButton(&plainButton);
    EXPECT_EQ(nullptr, gridPopup.CreateTearOffBar(pFrame, 900, L"Colours"));

    const ZaraColorMenuButtonTable saved = CZaraColorBar::s_colorMenuButtons;
    CZaraColorBar::s_colorMenuButtons.pfnIsColorMenuButton = [](const CZaraToolbarButton* pButton) -> BOOL {
        return pButton->IsKindOf(RUNTIME_CLASS(CFakeColorMenuButton));
    };
    EXPECT_EQ(nullptr, gridPopup.CreateTearOffBar(pFrame, 900, L"Colours"));
    CFakeColorMenuButton colorButton;
    TestColorPopup popup(RGB(60, 195, 7));
    popup.SetParentButton(&colorButton);
    auto* pBar = DYNAMIC_DOWNCAST(CZaraColorBar, popup.CreateTearOffBar(pFrame, 900, L"Colours"));
    ASSERT_NE(nullptr, pBar);
    EXPECT_EQ(4321u, pBar->GetCommandID());
    EXPECT_TRUE(pBar->m_bIsTearOff);
    EXPECT_EQ(RGB(60, 195, 7), pBar->GetColor());
    EXPECT_EQ(8, (int)pBar->GetColors().GetSize());
    EXPECT_EQ(900, pBar->GetDlgCtrlID());
    CString strText;
    pBar->GetWindowText(strText);
    EXPECT_STREQ(L"Colours", strText);
    EXPECT_EQ((DWORD)(CBRS_TOOLTIPS | CBRS_FLYBY), pBar->GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY));
    EXPECT_EQ((DWORD)CBRS_ALIGN_ANY, pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY);
    pBar->DestroyWindow();
    delete pBar;
    CZaraColorBar::s_colorMenuButtons = saved;
    gridPopup.SetParentButton(nullptr);
    popup.SetParentButton(nullptr);
    pFrame->DestroyWindow();
}
