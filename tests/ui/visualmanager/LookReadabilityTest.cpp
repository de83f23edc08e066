// Every control a look colours, in the VS2012 look's light and dark colours
// and in the Office 2007 and 2010 looks: the look fills the control's
// background into a DIB and names the text colour for it; the text must
// stand out from what was drawn by WCAG's 4.5:1. A text colour of one
// colour set on a background of another (the light system window under
// the dark look's light text) fails.

#include <gtest/gtest.h>

#include "BarsToolbarsTestSupport.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager2007.h"
#include "CZaraVisualManager2010.h"
#include "CZaraVisualManagerVS2012.h"
#include "ContrastRatio.h"
#include "DibCanvas.h"
#include "FlatLookTestSupport.h"
#include "Look2010TestSupport.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

using looks_test::StandInWnd;
using looks_test::TestBar;

const COLORREF kUnpainted = RGB(1, 254, 3);  // no look fills with it
const CRect kArea(0, 0, 60, 20);
const CPoint kMiddle(40, 10);  // clear of a popup menu's image column

// What a control shows: the text colour the look gives; the background is
// read from the canvas the look filled.
using ShowPart = std::function<COLORREF(CZaraVisualManager&, CDC*)>;

struct Part {
    const char* pszName;
    ShowPart show;
};

// A colour the look leaves (-1) is the control's default.
COLORREF Or(COLORREF clr, COLORREF clrDefault) { return clr == (COLORREF)-1 ? clrDefault : clr; }

// A list box item in a selection state: the fill of every item, then the
// state's over it; the item keeps its text colour where the state names none.
COLORREF ListBoxItemIn(CZaraVisualManager& look, CDC* pDC, BOOL bHot, BOOL bSelected)
{
    const COLORREF clrText = look.OnFillListBoxItem(pDC, nullptr, -1, kArea, FALSE, FALSE);
    return Or(look.OnFillListBoxSelectedItem(pDC, nullptr, 0, kArea, bHot, bSelected), clrText);
}

// A tree item: a tree keeps the system's window colours, or its highlight
// colours for a focused selection, where the look names none.
COLORREF TreeItemIn(CZaraVisualManager& look, CDC* pDC, BOOL bSelected)
{
    const COLORREF clrFill = look.GetTreeControlFillColor(nullptr, bSelected, bSelected, FALSE);
    pDC->FillSolidRect(kArea, Or(clrFill, bSelected ? g_globalData.m_clrHilite : g_globalData.m_clrWindow));
    const COLORREF clrText = look.GetTreeControlTextColor(nullptr, bSelected, bSelected, FALSE);
    return Or(clrText, bSelected ? g_globalData.m_clrTextHilite : g_globalData.m_clrWindowText);
}

std::vector<Part> Parts(TestBar& popupBar, TestBar& pane, looks_test::TestButton& menuItem)
{
    return {
        {"list box item",
         [](CZaraVisualManager& look, CDC* pDC) { return look.OnFillListBoxItem(pDC, nullptr, 0, kArea, FALSE, FALSE); }},
        {"selected list box item",
         [](CZaraVisualManager& look, CDC* pDC) { return ListBoxItemIn(look, pDC, FALSE, TRUE); }},
        {"hot list box item", [](CZaraVisualManager& look, CDC* pDC) { return ListBoxItemIn(look, pDC, TRUE, FALSE); }},
        {"list control",
         [](CZaraVisualManager& look, CDC* pDC) {
             ::FillRect(pDC->GetSafeHdc(), kArea, look.GetListCtrlBackgroundBrush(nullptr));
             return look.GetListCtrlTextColor(nullptr);
         }},
        {"edit",
         [](CZaraVisualManager& look, CDC* pDC) {
             pDC->FillRect(kArea, look.GetEditBackgroundBrush(nullptr));
             return look.GetEditTextColor(nullptr);
         }},
        {"tree item", [](CZaraVisualManager& look, CDC* pDC) { return TreeItemIn(look, pDC, FALSE); }},
        {"selected tree item", [](CZaraVisualManager& look, CDC* pDC) { return TreeItemIn(look, pDC, TRUE); }},
        {"static page of a tab window",
         [](CZaraVisualManager& look, CDC* pDC) {
             pDC->FillRect(kArea, look.GetDialogBackgroundBrush(nullptr));
             return look.GetDialogTextColor(nullptr);
         }},
        {"popup menu item",
         [&popupBar](CZaraVisualManager& look, CDC* pDC) {
             look.OnFillBarBackground(pDC, popupBar.Bar(), kArea, kArea);
             return look.GetMenuItemTextColor(nullptr, FALSE, FALSE);
         }},
        {"highlighted popup menu item",
         [&popupBar, &menuItem](CZaraVisualManager& look, CDC* pDC) {
             // The item's text colour, which the highlight may change.
             look.OnFillBarBackground(pDC, popupBar.Bar(), kArea, kArea);
             COLORREF clrText = look.GetMenuItemTextColor(menuItem.MenuButton(), TRUE, FALSE);
             look.OnHighlightMenuItem(pDC, menuItem.MenuButton(), kArea, clrText);
             return clrText;
         }},
        {"active pane caption",
         [&pane](CZaraVisualManager& look, CDC* pDC) {
             return look.OnFillBarCaption(pDC, reinterpret_cast<CZaraDockingControlBar*>(pane.Bar()), TRUE, kArea,
                                          CRect(0, 0, 0, 0));
         }},
        {"inactive pane caption",
         [&pane](CZaraVisualManager& look, CDC* pDC) {
             return look.OnFillBarCaption(pDC, reinterpret_cast<CZaraDockingControlBar*>(pane.Bar()), FALSE, kArea,
                                          CRect(0, 0, 0, 0));
         }},
    };
}

class LookReadability : public looks_test::LookTest {
protected:
    void SetUp() override
    {
        looks_test::LookTest::SetUp();
        looks_test::PrepareGlyphs();
    }
    void TearDown() override
    {
        CZaraVisualManagerVS2012::s_nTheme = CZaraVisualManagerVS2012::ThemeLight;
        look2010_test::RestoreLooks2010();
        looks_test::LookTest::TearDown();
    }

    // Each part of the table drawn by the look, its text against its fill.
    void ExpectReadable(CZaraVisualManager& look)
    {
        StandInWnd popupWnd("CZaraPopupMenuBar");
        TestBar popupBar;
        popupBar.pWnd = &popupWnd;
        StandInWnd paneWnd("CZaraDockingControlBar");
        TestBar pane;
        pane.pWnd = &paneWnd;
        looks_test::TestButton menuItem("CZaraToolbarMenuButton", 0);
        for (const Part& part : Parts(popupBar, pane, menuItem)) {
            SCOPED_TRACE(part.pszName);
            DibCanvas canvas(kArea.Width(), kArea.Height(), kUnpainted);
            const COLORREF clrText = part.show(look, &canvas.DC());
            const COLORREF clrBack = canvas.Pixel(kMiddle.x, kMiddle.y);
            ASSERT_NE(kUnpainted, clrBack) << "the look filled nothing";
            ASSERT_NE((COLORREF)-1, clrText) << "the look named no text colour";
            EXPECT_GE(ContrastRatio(clrText, clrBack), 4.5) << std::hex << "text " << clrText << " on " << clrBack;
        }
    }
};

}  // namespace

TEST_F(LookReadability, VS2012InItsLightAndDarkColours)
{
    for (int nTheme : {CZaraVisualManagerVS2012::ThemeLight, CZaraVisualManagerVS2012::ThemeDark}) {
        SCOPED_TRACE(nTheme == CZaraVisualManagerVS2012::ThemeDark ? "dark" : "light");
        CZaraVisualManagerVS2012::s_nTheme = nTheme;
        flat_look_test::CClosedLook<CZaraVisualManagerVS2012> look;
        ExpectReadable(look);
    }
}

TEST_F(LookReadability, Office2007InItsBlueStyle)
{
    look2007_test::RestoreLooks();
    ASSERT_TRUE(CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlue));
    CZaraVisualManager2007 look(TRUE);
    look.OnUpdateSystemColors();
    ASSERT_TRUE(look.IsStyleLoaded());
    ExpectReadable(look);
}

TEST_F(LookReadability, Office2010)
{
    look2010_test::RestoreLooks2010();
    ASSERT_NE(nullptr, look2010_test::StyleModule2010());
    CZaraVisualManager2010::SetStyle(CZaraVisualManager2010::Style2010Silver);
    CZaraVisualManager2010::SetResourceHandle(look2010_test::StyleModule2010());
    CZaraVisualManager2010 look(TRUE);
    look.OnUpdateSystemColors();
    ASSERT_TRUE(look.IsStyleLoaded());
    ExpectReadable(look);
}
