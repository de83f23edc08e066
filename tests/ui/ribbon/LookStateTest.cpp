// The state the Office 2007 and the flat (VS2012) looks read of the ribbon,
// kept by real ribbon elements, panels, popups and bars and drawn by the
// current look into DIB sections.

#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonButtonsGroup.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonContextCaption.h"
#include "CZaraRibbonEdit.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonQuickAccessToolbar.h"
#include "CZaraRibbonStatusBar.h"
#include "CZaraVisualManager2007.h"
#include "CZaraVisualManagerVS2012.h"
#include "CZaraVisualManagerXP.h"
#include "DibCanvas.h"
#include "UiRibbonTestIds.h"
#include "ZaraLookRibbonTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace look_state_test {

namespace {

const COLORREF kBack = RGB(1, 2, 3);

// The look of the class made the current one (the 2007 look with its blue
// style), in colour mode; the default look again after.
class CurrentLook {
public:
    CurrentLook(CRuntimeClass* pClass, bool b2007) : m_b2007(b2007)
    {
        CZaraVisualManager::SetDefaultManager(nullptr);
        if (m_b2007)
            CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlue);
        CZaraVisualManager::SetDefaultManager(pClass);
        g_globalData.m_nBitsPerPixel = 32;
        m_pLook = CZaraVisualManager::GetInstance();
        m_pLook->OnUpdateSystemColors();
    }
    ~CurrentLook()
    {
        CZaraVisualManager::SetDefaultManager(nullptr);
        if (m_b2007)
            CZaraVisualManager2007::CleanStyleResources();
        g_globalData.UpdateSysColors();
    }
    CurrentLook(const CurrentLook&) = delete;
    CurrentLook& operator=(const CurrentLook&) = delete;

protected:
    CZaraVisualManager* m_pLook = nullptr;

private:
    bool m_b2007;
};

class FlatLook : public CurrentLook {
public:
    FlatLook() : CurrentLook(RUNTIME_CLASS(CZaraVisualManagerVS2012), false) {}
    CZaraVisualManagerVS2012* Get() const { return DYNAMIC_DOWNCAST(CZaraVisualManagerVS2012, m_pLook); }
    CZaraVisualManagerVS2012* operator->() const { return Get(); }
};

class OfficeLook : public CurrentLook {
public:
    OfficeLook() : CurrentLook(RUNTIME_CLASS(CZaraVisualManager2007), true) {}
    CZaraVisualManager2007* Get() const { return DYNAMIC_DOWNCAST(CZaraVisualManager2007, m_pLook); }
    CZaraVisualManager2007* operator->() const { return Get(); }
};

class PaintedBar : public CZaraRibbonBar {
public:
    using CZaraRibbonBar::DoPaint;
};

// A frame of the library with a ribbon bar window along its top.
class StateFrame : public CZaraFrameWnd {
public:
    StateFrame()
    {
        Create(nullptr, L"Ribbon state", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 420));
        m_bar.Create(this);
    }
    ~StateFrame() override
    {
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    void PostNcDestroy() override {}

    // A category with one panel of one button; of a context when given.
    CZaraRibbonCategory* Add(LPCTSTR lpszName, int nContextID = 0)
    {
        CZaraRibbonCategory* pCategory = m_bar.AddCategory(new CZaraRibbonCategory(&m_bar, lpszName));
        pCategory->m_nContextID = nContextID;
        pCategory->AddPanel(new CZaraRibbonPanel(L"Panel"))->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
        return pCategory;
    }
    void Lay()
    {
        RecalcLayout();
        m_bar.RecalcLayout();
    }
    CSize BarSize()
    {
        CRect rect;
        m_bar.GetClientRect(rect);
        return rect.Size();
    }

    // The bar painted into a canvas of its client size.
    void Paint(DibCanvas& canvas) { m_bar.DoPaint(&canvas.DC()); }

    PaintedBar m_bar;
};

}  // namespace

// ---- the flat look

// A checked item drawn as a menu item by its own style lies on the light
// brush (the mix of face and highlight), framed sunken; on a menu-laid-out
// popup without that style it is left to the caller.
TEST(RibbonLookState, TheDefaultLookFillsACheckedMenuStyleItemWithTheLightBrush)
{
    CZaraVisualManager look(TRUE);
    CZaraRibbonBar bar;
    CZaraRibbonPanelMenuBar menuBar;
    menuBar.SetParentRibbonBar(&bar);
    menuBar.GetPanel()->m_bMenuLayout = TRUE;
    LOGBRUSH lb = {};
    ASSERT_NE(0, g_globalData.m_brLight.GetLogBrush(&lb));
    const COLORREF kBack = RGB(1, 2, 3);
    const struct {
        const char* name;
        BOOL bMenuStyle;
        COLORREF clrInside, clrCorner;
    } cases[] = {
        {"menu-item style", TRUE, lb.lbColor, g_globalData.m_clrBarShadow},
        {"no menu-item style", FALSE, kBack, kBack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraRibbonButton item(ID_RT_SAVE, L"Save");
        item.SetParentMenu(&menuBar);
        item.SetRect(CRect(0, 0, 60, 20));
        item.m_nCheck = 1;
        item.SetDefaultMenuLook(c.bMenuStyle);
        ASSERT_TRUE(zara::look::RibbonState(&item).bInMenu);
        DibCanvas canvas(60, 20, kBack);
        EXPECT_EQ((COLORREF)-1, look.OnFillRibbonButton(&canvas.DC(), &item));
        EXPECT_EQ(c.clrInside, canvas.Pixel(30, 10));
        EXPECT_EQ(c.clrCorner, canvas.Pixel(0, 0));
        item.SetParentMenu(nullptr);
    }
}

TEST(RibbonLookState, TheFlatLookFillsAnEditOfTheAlternateFaceWithTheRibbonEditColour)
{
    FlatLook look;
    ASSERT_NE(nullptr, look.Get());
    CZaraRibbonEdit edit(ID_RT_PLAIN, 60, L"Find");
    edit.SetRect(CRect(0, 0, 80, 22));
    COLORREF clrCentre[2] = {};
    for (BOOL bAlternate : {FALSE, TRUE}) {
        edit.SetAlternateFace(bAlternate);
        DibCanvas canvas(80, 22, kBack);
        look->OnFillRibbonButton(&canvas.DC(), &edit);
        clrCentre[bAlternate] = canvas.Pixel(40, 11);
    }
    EXPECT_EQ(look->m_clrRibbonEditBack, clrCentre[1]);
    EXPECT_NE(clrCentre[0], clrCentre[1]);
    // A copy keeps the face.
    CZaraRibbonEdit copy;
    copy.CopyFrom(edit);
    EXPECT_TRUE(copy.IsAlternateFace());
}

// A button's sub-item is a menu item by its own style; an element on a
// popup laid out as a menu is not one by that alone: the flat look fills
// the first in the menu's accent, the second as a lit button.
TEST(RibbonLookState, TheFlatLookTellsAMenuItemFromAnElementOfAMenuLaidOutPopup)
{
    FlatLook look;
    ASSERT_NE(nullptr, look.Get());
    CZaraRibbonBar bar;
    CZaraRibbonButton withItems(ID_RT_OPEN, L"Open");
    withItems.AddSubItem(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
    CZaraRibbonButton source(ID_RT_SAVE, L"Save");
    CZaraRibbonPanelMenuBar::ElementArray items;
    items.Add(&source);
    CZaraRibbonPanelMenuBar menuBar(&bar, items, FALSE);
    menuBar.GetPanel()->m_bMenuLayout = TRUE;

    CZaraBaseRibbonElement* pSubItem = withItems.GetSubItem(0);
    CZaraBaseRibbonElement* pOnMenu = menuBar.GetPanel()->GetElement(0);
    ASSERT_NE(nullptr, pOnMenu);
    const CRect rect(0, 0, 100, 22);
    DibCanvas subItem(100, 22, kBack), onMenu(100, 22, kBack);
    for (auto [p, pCanvas] : {std::make_pair(pSubItem, &subItem), std::make_pair(pOnMenu, &onMenu)}) {
        p->SetRect(rect);
        p->m_bIsHighlighted = TRUE;
        look->OnFillRibbonButton(&pCanvas->DC(), p);
    }
    EXPECT_EQ(look->m_clrAccentStrong, subItem.Pixel(0, 0));
    EXPECT_EQ(look->m_clrAccentStrong, subItem.Pixel(50, 11));
    EXPECT_NE(subItem.Pixel(50, 11), onMenu.Pixel(50, 11));
}

// A split button in a framed buttons group leaves the frame's line round
// its command part unfilled; elsewhere the fill reaches its edge.
TEST(RibbonLookState, TheFlatLookKeepsTheFillOfASplitButtonInAFramedGroupInsideTheFrame)
{
    FlatLook look;
    ASSERT_NE(nullptr, look.Get());
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, ID_RT_PLAIN, L"More");
    for (BOOL bFramed : {FALSE, TRUE}) {
        SCOPED_TRACE(bFramed ? "framed group" : "plain group");
        CZaraRibbonButtonsGroup group;
        auto* pFirst = new CZaraRibbonButton(ID_RT_OPEN, L"Open");
        auto* pSplit = new CZaraRibbonButton(ID_RT_SAVE, L"Save");
        pSplit->SetMenu(hMenu, TRUE);
        group.AddButton(pFirst);
        group.AddButton(pSplit);
        if (bFramed) {
            // Laid out, the group marks its members as framed.
            DibCanvas scratch(200, 22);
            group.SetRect(CRect(0, 0, 200, 22));
            group.OnAfterChangeRect(&scratch.DC());
        }
        pSplit->SetRect(CRect(0, 0, 60, 22));
        {
            DibCanvas scratch(60, 22);
            pSplit->OnDraw(&scratch.DC());  // lays out the two parts
        }
        const CRect rectCommand = pSplit->GetCommandRect();
        ASSERT_FALSE(rectCommand.IsRectEmpty());
        EXPECT_EQ(bFramed, zara::look::RibbonState(pSplit).bSplitFrame);
        pSplit->m_bIsHighlighted = TRUE;
        DibCanvas canvas(60, 22, kBack);
        look->OnFillRibbonButton(&canvas.DC(), pSplit);
        const int x = rectCommand.CenterPoint().x;
        EXPECT_EQ(bFramed, canvas.Pixel(x, rectCommand.top) == kBack);
        EXPECT_NE(kBack, canvas.Pixel(x, rectCommand.top + 2));
    }
    ::DestroyMenu(hMenu);
}

TEST(RibbonLookState, TheFlatLookDrawsTheGlyphsOfAButtonWithWhiteImagesWhite)
{
    FlatLook look;
    ASSERT_NE(nullptr, look.Get());
    CZaraRibbonButton button(ID_RT_PLAIN, L"Next");
    button.SetRect(CRect(0, 0, 24, 24));
    int nWhite[2] = {};
    for (BOOL bWhite : {FALSE, TRUE}) {
        button.SetWhiteImages(bWhite);
        DibCanvas canvas(24, 24, kBack);
        look->OnDrawRibbonButtonImageShadow(&canvas.DC(), &button, 14, CRect(0, 0, 24, 24));
        ASSERT_GT(canvas.CountNot(kBack), 0);
        nWhite[bWhite] = canvas.PixelCount() - canvas.CountNot(RGB(255, 255, 255), 0);
    }
    EXPECT_EQ(0, nWhite[0]);
    EXPECT_GT(nWhite[1], 0);
}

TEST(RibbonLookState, TheFlatLookGivesABorderlessRibbonPopupNoGap)
{
    FlatLook look;
    ASSERT_NE(nullptr, look.Get());
    CZaraRibbonPanelMenu menu;
    EXPECT_GT(menu.GetMenuGap(), 0);
    menu.SetNoBorder();
    EXPECT_EQ(0, menu.GetMenuGap());
    EXPECT_EQ(0, look->GetRibbonPopupBorderSize(&menu.GetRibbonBar()));
}

// A context's caption stands on its context's colour, which runs on below
// the caption by the height the bar keeps for it; the context's tabs do
// not draw the colour again, each for itself.
TEST(RibbonLookState, AContextCaptionsColourRunsOnBelowItByTheBarsExtraHeight)
{
    FlatLook look;
    ASSERT_NE(nullptr, look.Get());
    StateFrame frame;
    frame.Add(L"Home");
    auto* pCaption = new CZaraRibbonContextCaption(L"Picture", 5, 2);
    frame.m_bar.AddContextCaption(pCaption);
    CZaraRibbonCategory* pTool = frame.Add(L"Format", 5);
    frame.Lay();
    const CRect rectCaption = pCaption->GetRect();
    ASSERT_FALSE(rectCaption.IsRectEmpty());
    const CSize size = frame.BarSize();
    const CPoint ptBelow(rectCaption.left + 3, rectCaption.bottom + 3);
    ASSERT_LT(ptBelow.y, size.cy);
    for (int nExtra : {0, 6}) {
        SCOPED_TRACE(nExtra);
        frame.m_bar.SetContextTabExtraHeight(nExtra);
        DibCanvas canvas(size.cx, size.cy, kBack);
        pCaption->OnDraw(&canvas.DC());
        // The caption's own face is the context's colour, not the canvas.
        EXPECT_NE(kBack, canvas.Pixel(rectCaption.left + 3, rectCaption.top + 1));
        EXPECT_EQ(nExtra > 0, canvas.Pixel(ptBelow.x, ptBelow.y) != kBack);
    }
    // Tabs, of the context or not, draw nothing of a context.
    for (CZaraRibbonCategory* pCategory : {frame.m_bar.GetCategory(0), pTool}) {
        DibCanvas plain(size.cx, size.cy, kBack);
        pCategory->GetTab().OnDraw(&plain.DC());
        const CRect rectTab = pCategory->GetTab().GetRect();
        EXPECT_EQ(kBack, plain.Pixel(rectTab.left + 3, rectTab.top + 1));
    }
}

// The caption's icon is lifted by half what the quick access toolbar adds
// to its height: the looks read that through the ribbon's table.
TEST(RibbonLookState, TheLooksReadTheQuickAccessToolbarsExtraHeight)
{
    FlatLook look;
    ASSERT_NE(nullptr, look.Get());
    StateFrame frame;
    CZaraRibbonCategory* pHome = frame.Add(L"Home");
    const auto pfnExtra = zara::LookRibbon().pfnBarQATExtraHeight;
    ASSERT_NE(nullptr, pfnExtra);
    EXPECT_EQ(0, pfnExtra(&frame.m_bar)) << "no buttons, no extra height";
    frame.m_bar.GetQuickAccessToolbar().Add(pHome->GetPanel(0)->GetElement(0));
    for (BOOL bOnTop : {TRUE, FALSE}) {
        SCOPED_TRACE(bOnTop);
        frame.m_bar.SetQuickAccessToolbarOnTop(bOnTop);
        frame.Lay();
        const BOOL bInCaption = frame.m_bar.GetQuickAccessToolbar().IsInFrameCaption();
        EXPECT_EQ(look->GetQuickAccessToolbarExtraHeight(bInCaption), pfnExtra(&frame.m_bar));
    }
}

// Tabs too many for the row are squeezed; the flat look fades separators
// in between them by how far.
TEST(RibbonLookState, SqueezedTabsGetTheFlatLooksSeparators)
{
    FlatLook look;
    ASSERT_NE(nullptr, look.Get());
    for (int nCount : {2, 11}) {
        SCOPED_TRACE(nCount);
        StateFrame frame;
        for (int i = 0; i < nCount; ++i) {
            CString strName;
            strName.Format(L"Category %d", i + 1);
            frame.Add(strName);
        }
        frame.Lay();
        const int nLevel = frame.m_bar.GetTabSeparatorLevel();
        EXPECT_EQ(nCount > 2, nLevel > 0);
        zara::LookRibbonTab info;
        CZaraRibbonTab& tab = frame.m_bar.GetCategory(1)->GetTab();
        zara::LookRibbon().pfnGetTab(&tab, info);
        EXPECT_EQ(nLevel, info.nTabSeparator);
        const CRect rect = tab.GetRect();
        ASSERT_FALSE(rect.IsRectEmpty());
        DibCanvas canvas(rect.right + 2, rect.bottom + 2, kBack);
        look->OnDrawRibbonCategoryTab(&canvas.DC(), &tab, FALSE);
        EXPECT_EQ(nLevel > 0, canvas.Pixel(rect.right - 1, rect.CenterPoint().y) != kBack);
        EXPECT_EQ(kBack, canvas.Pixel(rect.CenterPoint().x, rect.CenterPoint().y));
    }
}

// ---- the 2007 look

// A checked first item of a popup that has a sub-item shows as checked,
// not as a lit menu item; the same button further down the popup is a
// lit menu item.
TEST(RibbonLookState, TheOfficeLookDrawsACheckedFirstItemWithASubItemChecked)
{
    OfficeLook look;
    ASSERT_NE(nullptr, look.Get());
    ASSERT_TRUE(look->IsStyleActive());
    CZaraRibbonBar bar;
    CZaraRibbonButton first(ID_RT_OPEN, L"Open"), second(ID_RT_OPEN, L"Open");
    first.AddSubItem(new CZaraRibbonButton(ID_RT_SAVE, L"Recent"));
    second.AddSubItem(new CZaraRibbonButton(ID_RT_SAVE, L"Recent"));
    CZaraRibbonPanelMenuBar::ElementArray items;
    items.Add(&first);
    items.Add(&second);
    CZaraRibbonPanelMenuBar menuBar(&bar, items, FALSE);
    menuBar.GetPanel()->m_bMenuLayout = TRUE;
    auto* pFirst = DYNAMIC_DOWNCAST(CZaraRibbonButton, menuBar.GetPanel()->GetElement(0));
    auto* pSecond = DYNAMIC_DOWNCAST(CZaraRibbonButton, menuBar.GetPanel()->GetElement(1));
    ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr);
    EXPECT_TRUE(pFirst->IsFirstItem());
    EXPECT_FALSE(pSecond->IsFirstItem());
    DibCanvas drawnFirst(120, 24, kBack), drawnSecond(120, 24, kBack);
    for (auto [p, pCanvas] : {std::make_pair(pFirst, &drawnFirst), std::make_pair(pSecond, &drawnSecond)}) {
        p->SetRect(CRect(0, 0, 120, 24));
        p->m_nCheck = 1;
        p->m_bIsHighlighted = TRUE;
        look->OnFillRibbonButton(&pCanvas->DC(), p);
    }
    // The lit menu item is left to the menu's own drawing.
    EXPECT_GT(drawnFirst.CountNot(kBack), 0);
    EXPECT_EQ(0, drawnSecond.CountNot(kBack));
}

namespace {

// A button that stays drawn checked as an item of a menu.
class KeptCheckButton : public CZaraRibbonButton {
    DECLARE_DYNCREATE(KeptCheckButton)
public:
    KeptCheckButton() = default;
    KeptCheckButton(UINT nID, LPCTSTR lpszText) : CZaraRibbonButton(nID, lpszText) {}
    BOOL IsKeepChecked() const override { return TRUE; }
};
IMPLEMENT_DYNCREATE(KeptCheckButton, CZaraRibbonButton)

}  // namespace

// On a menu a checked item shows its check only when it keeps it.
TEST(RibbonLookState, TheOfficeLookDrawsACheckedMenuItemCheckedOnlyWhenItKeepsItsCheck)
{
    OfficeLook look;
    ASSERT_NE(nullptr, look.Get());
    ASSERT_TRUE(look->IsStyleActive());
    CZaraRibbonBar bar;
    CZaraRibbonButton first(ID_RT_OPEN, L"Open"), plain(ID_RT_SAVE, L"Save");
    KeptCheckButton kept(ID_RT_SAVE, L"Save");
    CZaraRibbonPanelMenuBar::ElementArray items;
    items.Add(&first);
    items.Add(&plain);
    items.Add(&kept);
    CZaraRibbonPanelMenuBar menuBar(&bar, items, FALSE);
    menuBar.GetPanel()->m_bMenuLayout = TRUE;
    auto* pPlain = DYNAMIC_DOWNCAST(CZaraRibbonButton, menuBar.GetPanel()->GetElement(1));
    auto* pKept = DYNAMIC_DOWNCAST(KeptCheckButton, menuBar.GetPanel()->GetElement(2));
    ASSERT_TRUE(pPlain != nullptr && pKept != nullptr);
    DibCanvas drawnPlain(120, 24, kBack), drawnKept(120, 24, kBack);
    for (auto [p, pCanvas] : {std::make_pair(static_cast<CZaraRibbonButton*>(pPlain), &drawnPlain),
                              std::make_pair(static_cast<CZaraRibbonButton*>(pKept), &drawnKept)}) {
        ASSERT_TRUE(p->GetMenuPanelFlag());
        p->SetRect(CRect(0, 0, 120, 24));
        p->m_nCheck = 1;
        look->OnFillRibbonButton(&pCanvas->DC(), p);
    }
    EXPECT_EQ(0, drawnPlain.CountNot(kBack));
    EXPECT_GT(drawnKept.CountNot(kBack), 0);
}

// A list row's edit fills only its box: the label left of the box keeps
// the row's background, however wide the edit asks to be.
TEST(RibbonLookState, TheOfficeLookFillsAListRowsEditOnlyInItsBox)
{
    OfficeLook look;
    ASSERT_NE(nullptr, look.Get());
    ASSERT_TRUE(look->IsStyleActive());
    CZaraRibbonEdit edit(ID_RT_SAVE, 80, L"Find");
    DibCanvas canvas(200, 20, kBack);
    canvas.DC().SetBkMode(TRANSPARENT);
    edit.OnDrawOnList(&canvas.DC(), L"Find", 20, CRect(0, 0, 200, 20), FALSE, FALSE);
    const COLORREF clrBox = look->GetRibbonEditBackgroundColor(nullptr, FALSE, FALSE, FALSE);
    ASSERT_NE(kBack, clrBox);
    EXPECT_EQ(clrBox, canvas.Pixel(170, 10));
    EXPECT_EQ(kBack, canvas.Pixel(140, 10));
    EXPECT_EQ(kBack, canvas.Pixel(125, 3));
}

namespace {

const COLORREF kCommandFace = RGB(250, 0, 250);

// A command that fills its rectangle with one colour and notes the text
// colour it was drawn with.
class FilledCommand : public CZaraBaseRibbonElement {
public:
    FilledCommand() { SetID(ID_RT_SAVE); }
    CSize GetRegularSize(CDC*) override { return CSize(20, 22); }
    CSize GetCompactSize(CDC*) override { return CSize(20, 22); }
    CSize GetIntermediateSize(CDC*) override { return CSize(20, 22); }
    void OnDraw(CDC* pDC) override
    {
        m_clrDrawnText = pDC->GetTextColor();
        pDC->FillSolidRect(m_rect, kCommandFace);
    }
    COLORREF m_clrDrawnText = (COLORREF)-1;
};

// A look whose buttons groups give their members a text colour.
class GroupTextLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(GroupTextLook)
public:
    COLORREF GetRibbonButtonsGroupSeparatorColor(CDC*, CZaraRibbonButtonsGroup*, CRect) override
    {
        return RGB(0, 128, 0);
    }
};
IMPLEMENT_DYNCREATE(GroupTextLook, CZaraVisualManager)

}  // namespace

// Above the ribbon, outside the frame caption, the quick access toolbar's
// background image lies under its commands, not over them.
TEST(RibbonLookState, TheOfficeLookDrawsTheToolbarsBackgroundUnderItsCommands)
{
    OfficeLook look;
    ASSERT_TRUE(look->IsStyleActive());
    ASSERT_TRUE(look->m_ctrlRibbonPanelQAT.IsValid());
    CZaraRibbonBar bar;
    bar.SetQuickAccessToolbarOnTop(TRUE);
    bar.SetReplaceFrameCaption(FALSE);
    CZaraRibbonQuickAccessToolbar& qat = bar.GetQuickAccessToolbar();
    auto* pCommand = new FilledCommand;
    qat.AddButton(pCommand);
    qat.SetParentRibbonBar(&bar);
    DibCanvas canvas(60, 30, kBack);
    qat.SetRect(CRect(0, 0, 60, 30));
    qat.OnAfterChangeRect(&canvas.DC());
    qat.OnDraw(&canvas.DC());

    const CRect rect = pCommand->GetRect();
    ASSERT_FALSE(rect.IsRectEmpty());
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            ASSERT_EQ(kCommandFace, canvas.Pixel(x, y)) << x << "," << y;
    // The background is there, beside the command.
    EXPECT_NE(kBack, canvas.Pixel(rect.right + 5, rect.top + 5));
}

// The colour the look answers for a group is its members' text colour
// while they draw; the device context has its own colour again after.
TEST(RibbonLookState, AGroupsMembersDrawInTheTextColourItsLookAnswers)
{
    CurrentLook look(RUNTIME_CLASS(GroupTextLook), false);
    CZaraRibbonButtonsGroup group;
    auto* pCommand = new FilledCommand;
    group.AddButton(pCommand);
    DibCanvas canvas(60, 30, kBack);
    canvas.DC().SetTextColor(RGB(1, 1, 1));
    group.SetRect(CRect(0, 0, 60, 30));
    group.OnAfterChangeRect(&canvas.DC());
    group.OnDraw(&canvas.DC());
    EXPECT_EQ(RGB(0, 128, 0), pCommand->m_clrDrawnText);
    EXPECT_EQ(RGB(1, 1, 1), canvas.DC().GetTextColor());
}

// A panel draws its separator (2010 layout) or its face (classic layout)
// unless it asks for no separator or is shown in a second place.
TEST(RibbonLookState, TheOfficeLookLeavesOutWhatAPanelAsksItToLeaveOut)
{
    OfficeLook look;
    ASSERT_NE(nullptr, look.Get());
    ASSERT_TRUE(look->IsStyleActive());
    const CRect rectPanel(0, 0, 80, 90), rectCaption(0, 74, 80, 90);
    struct Case {
        const char* pszName;
        BOOL b2010, bNoSeparator, bSecondary;
        bool bDrawn;
    };
    const Case cases[] = {
        {"2010 layout", TRUE, FALSE, FALSE, true},
        {"2010 layout, no separator", TRUE, TRUE, FALSE, false},
        {"2010 layout, second place", TRUE, FALSE, TRUE, false},
        {"classic layout", FALSE, FALSE, FALSE, true},
        {"classic layout, no separator", FALSE, TRUE, FALSE, true},
        {"classic layout, second place", FALSE, FALSE, TRUE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraRibbonBar bar;
        bar.Set2010Look(c.b2010);
        CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
        CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Clipboard"));
        pPanel->SetNoSeparator(c.bNoSeparator);
        pPanel->SetSecondaryRect(c.bSecondary ? CRect(0, 100, 80, 190) : CRect(0, 0, 0, 0));
        DibCanvas canvas(90, 90, kBack);
        look->OnDrawRibbonPanel(&canvas.DC(), pPanel, rectPanel, rectCaption);
        EXPECT_EQ(c.bDrawn, canvas.CountNot(kBack) > 0);
    }
}

// A context's frame runs from its caption's left edge down the category
// the bar shows; with the ribbon minimised there is no category to frame.
TEST(RibbonLookState, TheOfficeLookFramesAContextDownTheCategoryTheBarShows)
{
    OfficeLook look;
    ASSERT_NE(nullptr, look.Get());
    ASSERT_TRUE(look->IsStyleActive());
    StateFrame frame;
    CZaraRibbonCategory* pHome = frame.Add(L"Home");
    auto* pCaption = new CZaraRibbonContextCaption(L"Picture", 5, 1);
    frame.m_bar.AddContextCaption(pCaption);
    CZaraRibbonCategory* pTool = frame.Add(L"Format", 5);
    frame.m_bar.SetActiveCategory(pHome);
    frame.Lay();
    const CRect rectTab = pTool->GetTab().GetRect(), rectCategory = pHome->GetRect();
    ASSERT_FALSE(rectTab.IsRectEmpty());
    ASSERT_FALSE(rectCategory.IsRectEmpty());
    zara::LookRibbonContextCaption info;
    zara::LookRibbon().pfnGetContextCaption(pCaption, info);
    ASSERT_EQ(rectTab.left, info.rect.left);
    ASSERT_GT(info.nSeparator, rectTab.left);
    EXPECT_TRUE(info.bHasArea);
    EXPECT_EQ(rectCategory, info.rectArea);

    // The frame's left and right columns, down the category.
    const CSize size = frame.BarSize();
    const CPoint ptFrame(rectTab.left, rectCategory.CenterPoint().y);
    const CPoint ptRight(info.nSeparator - 1, rectCategory.CenterPoint().y);
    DibCanvas shown(size.cx, size.cy, kBack);
    look->OnDrawRibbonContextCategoryTab(&shown.DC(), pCaption);
    EXPECT_NE(kBack, shown.Pixel(ptFrame.x, ptFrame.y));
    EXPECT_NE(kBack, shown.Pixel(ptRight.x, ptRight.y));
    EXPECT_EQ(kBack, shown.Pixel((ptFrame.x + ptRight.x) / 2, ptFrame.y));

    frame.m_bar.ToggleMinimizeState();
    frame.Lay();
    ASSERT_NE(0u, frame.m_bar.GetHideFlags() & 1);
    zara::LookRibbon().pfnGetContextCaption(pCaption, info);
    EXPECT_FALSE(info.bHasArea);
    DibCanvas minimised(size.cx, size.cy, kBack);
    look->OnDrawRibbonContextCategoryTab(&minimised.DC(), pCaption);
    EXPECT_EQ(kBack, minimised.Pixel(ptFrame.x, ptFrame.y));
    EXPECT_EQ(kBack, minimised.Pixel(ptRight.x, ptRight.y));
}

// A context of three tabs gets one caption over all three, drawn from the
// caption image of its colour with the caption text colour of the style,
// and one frame down the category the bar shows, from the first tab's left
// edge to the separator: no edge under the second and third tabs.
TEST(RibbonLookState, TheOfficeLookDrawsAContextCaptionOnceOverItsTabs)
{
    OfficeLook look;
    ASSERT_NE(nullptr, look.Get());
    ASSERT_TRUE(look->IsStyleActive());
    StateFrame frame;
    CZaraRibbonCategory* pHome = frame.Add(L"Home");
    auto* pCaption = new CZaraRibbonContextCaption(L"Tools", 5, 1);
    frame.m_bar.AddContextCaption(pCaption);
    CZaraRibbonCategory* pTabs[] = {frame.Add(L"Format", 5), frame.Add(L"Layout", 5), frame.Add(L"Arrange", 5)};
    frame.m_bar.SetActiveCategory(pHome);
    frame.Lay();
    const CRect rectCaption = pCaption->GetRect(), rectCategory = pHome->GetRect();
    ASSERT_FALSE(rectCaption.IsRectEmpty());
    ASSERT_FALSE(rectCategory.IsRectEmpty());
    CRect rectTab[3];
    for (int i = 0; i < 3; ++i) {
        rectTab[i] = pTabs[i]->GetTab().GetRect();
        ASSERT_FALSE(rectTab[i].IsRectEmpty());
    }
    ASSERT_EQ(rectTab[0].left, rectCaption.left);
    ASSERT_EQ(rectTab[2].right, rectCaption.right);
    ASSERT_EQ(rectTab[2].right, pCaption->GetRightTabX());

    const CSize size = frame.BarSize();
    DibCanvas painted(size.cx, size.cy, kBack), caption(size.cx, size.cy, kBack);
    frame.Paint(painted);
    CZaraVisualManager2007::RibbonContextCategory& record = look->m_ctrlRibbonContextCategory[0];
    ASSERT_TRUE(record.m_ctrlCaption.IsValid());
    record.m_ctrlCaption.Draw(&caption.DC(), rectCaption, 0);

    // The caption row: the caption image from end to end above and below
    // the text, and the text in the style's caption text colour.
    for (int y : {rectCaption.top + 1, rectCaption.bottom - 2}) {
        int nOther = 0;
        for (int x = rectCaption.left; x < rectCaption.right; ++x)
            nOther += painted.Pixel(x, y) != caption.Pixel(x, y);
        EXPECT_EQ(0, nOther) << "row " << y;
    }
    const COLORREF clrText = record.m_clrCaptionText;
    ASSERT_NE((COLORREF)-1, clrText);
    int nText = 0;
    for (int y = rectCaption.top; y < rectCaption.bottom; ++y)
        for (int x = rectCaption.left; x < rectCaption.right; ++x)
            nText += painted.Pixel(x, y) == clrText && caption.Pixel(x, y) != clrText;
    EXPECT_GT(nText, 10);

    // Down the category: the frame's left edge under the first tab only.
    const int y = rectCategory.bottom - rectCategory.Height() / 4;
    EXPECT_NE(painted.Pixel(rectTab[0].left + 4, y), painted.Pixel(rectTab[0].left, y));
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(painted.Pixel(rectTab[i].left + 4, y), painted.Pixel(rectTab[i].left, y));
        EXPECT_EQ(painted.Pixel(rectTab[i].left + 4, y), painted.Pixel(rectTab[i].left + 1, y));
    }
}

// Inside the borders the 2007 look draws, a ribbon status bar runs down
// over the frame's bottom border and keeps that it does; a frame in the
// default look keeps its border under the bar.
TEST(RibbonLookState, ARibbonStatusBarCoversTheBottomBorderOfTheLooksOwnBorders)
{
    for (bool bOffice : {false, true}) {
        SCOPED_TRACE(bOffice ? "2007 look" : "default look");
        std::unique_ptr<OfficeLook> pLook(bOffice ? new OfficeLook : nullptr);
        StateFrame frame;
        CZaraRibbonStatusBar status;
        ASSERT_TRUE(status.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 300, 600, 322), &frame, AFX_IDW_STATUS_BAR,
                                  0));
        CRect rectOther;
        for (int i = 0; i < 2; ++i) {
            frame.SetWindowPos(nullptr, 0, 0, 0, 0,
                               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            CRect rectWindow, rectClient;
            frame.GetWindowRect(rectWindow);
            frame.GetClientRect(rectClient);
            frame.ClientToScreen(rectClient);
            const bool bCovers = i == 0 && bOffice;
            EXPECT_EQ(bCovers, (bool)zara::LookRibbon().pfnIsStatusBarBottomBorder(&status));
            EXPECT_EQ(bCovers, rectClient.bottom == rectWindow.bottom);
            EXPECT_LE(rectClient.bottom, rectWindow.bottom);
            // A hidden bar covers nothing.
            status.ShowWindow(SW_HIDE);
        }
        status.DestroyWindow();
    }
}

// ---- the flat (XP) look

namespace {

// The XP look answering with a colour of its own for a status bar's text,
// telling which bar it was asked about.
class StatusBarTextLook : public CZaraVisualManagerXP {
public:
    StatusBarTextLook() : CZaraVisualManagerXP(TRUE) { OnUpdateSystemColors(); }
    COLORREF GetRibbonStatusBarTextColor(CZaraRibbonStatusBar* pStatusBar) override
    {
        m_pAsked = pStatusBar;
        return RGB(9, 8, 7);
    }
    CZaraRibbonStatusBar* m_pAsked = nullptr;
};

}  // namespace

// The ribbon tells the look the status bar a button sits on and whether an
// edit is a search box: an idle status-bar button takes the bar's text
// colour, and a search box under the mouse keeps its resting face.
TEST(RibbonLookState, TheXPLookReadsTheStatusBarAndTheSearchBoxOfTheElement)
{
    StatusBarTextLook look;
    CZaraRibbonStatusBar statusBar;
    CZaraRibbonBar bar;
    CZaraRibbonButton button(ID_RT_SAVE, L"Save");
    button.SetRect(CRect(0, 0, 40, 20));
    const struct {
        const char* name;
        CZaraRibbonBar* pBar;
        CZaraRibbonStatusBar* pAsked;
        COLORREF clrText;
    } cases[] = {
        {"on a status bar", &statusBar, &statusBar, RGB(9, 8, 7)},
        {"on a ribbon bar", &bar, nullptr, (COLORREF)-1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button.SetParentRibbonBar(c.pBar);
        look.m_pAsked = nullptr;
        DibCanvas canvas(40, 20, kBack);
        EXPECT_EQ(c.clrText, look.OnFillRibbonButton(&canvas.DC(), &button));
        EXPECT_EQ(c.pAsked, look.m_pAsked);
        EXPECT_EQ(kBack, canvas.Pixel(20, 10));
    }
    button.SetParentRibbonBar(nullptr);

    CZaraRibbonEdit edit(ID_RT_PLAIN, 60, L"Find");
    edit.SetRect(CRect(0, 0, 80, 22));
    edit.m_bIsHighlighted = TRUE;
    COLORREF clrCentre[2] = {};
    for (BOOL bSearch : {FALSE, TRUE}) {
        edit.EnableSearchMode(bSearch, L"Search");
        EXPECT_EQ(bSearch, zara::look::RibbonState(&edit).bSearchMode);
        DibCanvas canvas(80, 22, kBack);
        look.OnFillRibbonButton(&canvas.DC(), &edit);
        clrCentre[bSearch] = canvas.Pixel(70, 11);
    }
    EXPECT_EQ(g_globalData.m_clrWindow, clrCentre[0]);
    EXPECT_EQ(look.m_clrMenuBackground, clrCentre[1]);
}

}  // namespace look_state_test
