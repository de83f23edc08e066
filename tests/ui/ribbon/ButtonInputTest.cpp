// The ribbon button laid out: what it hands the look when it draws, its
// pixels, its split parts under the mouse, its key tips, its popup menu,
// accessibility, copies and searches.

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonCheckBox.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonSeparator.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "ScopedRestore.h"
#include "UiRibbonTestIds.h"
#include "ZaraRibbonMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// What the look was asked while a button drew.
struct LookCall {
    // Names the call: "fill", "border", "arrow" or "placeholder". Find compares this text, so a
    // new recorded call needs a name of its own.
    std::string what;
    BOOL bDisabled;
    BOOL bHighlighted;
    // The arrow's glyph number, or -1 for the calls that carry no glyph.
    int nGlyph;
    // The whole button for "fill" and "border", but the rectangle handed to the look for "arrow"
    // and "placeholder".
    CRect rect;
};
// A global because the tests hand over just the look's runtime class and hold no pointer to the
// look object. It keeps growing until it is cleared, so a test that draws twice clears it in
// between.
std::vector<LookCall> g_calls;

// Records the drawing requests of a button and paints nothing itself. Whatever pixels change on a
// canvas under this look therefore come from the button's own drawing, its icon or its text.
class RecordingRibbonLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(RecordingRibbonLook)
public:
    COLORREF OnFillRibbonButton(CDC*, CZaraBaseRibbonElement* p) override
    {
        // The flags are copied at the moment of the call. A button may change its disabled and
        // highlighted state while it draws and put it back afterwards, so reading the button after
        // OnDraw would tell something else.
        g_calls.push_back({"fill", p->IsDisabled(), p->IsHighlighted(), -1, p->GetRect()});
        // Pure blue stands out from the red icon and the white canvas, so a test can find the text
        // by colour alone.
        return RGB(0, 0, 255);
    }
    void OnDrawRibbonButtonBorder(CDC*, CZaraBaseRibbonElement* p) override
    {
        g_calls.push_back({"border", p->IsDisabled(), p->IsHighlighted(), -1, p->GetRect()});
    }
    void OnDrawRibbonMenuArrowGlyph(CDC*, CZaraBaseRibbonElement* p, int nGlyph, CRect rect) override
    {
        g_calls.push_back({"arrow", p->IsDisabled(), p->IsHighlighted(), nGlyph, rect});
    }
    void OnDrawRibbonButtonStatePin(CDC*, CRect rect, BOOL bDisabled, BOOL, BOOL bHighlighted) override
    {
        // The state comes from the arguments here, since this call is not given the element.
        g_calls.push_back({"placeholder", bDisabled, bHighlighted, -1, rect});
    }
};
IMPLEMENT_DYNCREATE(RecordingRibbonLook, CZaraVisualManager)

class RibbonButtonDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(RecordingRibbonLook));
        g_calls.clear();
    }
    // The default look is shared by the whole process. Without this step the tests that run later
    // would draw through the recorder.
    void TearDown() override { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); }

    // Gives the first call of that name, or null when there was none. The pointer leads into
    // g_calls, so it is not to be used after a further draw or a clear.
    const LookCall* Find(const char* pszWhat) const
    {
        for (const LookCall& c : g_calls) {
            if (c.what == pszWhat)
                return &c;
        }
        return nullptr;
    }
};


TEST_F(RibbonButtonDrawing, SmallButtonDrawsItsIconAndTextInItsPlaces)
{
    DibCanvas canvas(200, 40);
    CDC& dc = canvas.DC();
    dc.SetBkMode(TRANSPARENT);
    CZaraRibbonCategory category;
    CZaraRibbonButton button(ID_RT_SAVE, MakeSolidIcon(16, RGB(255, 0, 0)), L"Save", TRUE);
    button.SetParentCategory(&category);
    // Each step feeds the next: the text is measured before GetSize, the size makes the rectangle,
    // and the rectangle is set before OnAfterChangeRect and the draw. Drawing earlier would test a
    // layout that is not finished.
    button.SetInitialMode();
    button.OnCalcTextSize(&dc);
    const CSize size = button.GetSize(&dc);
    button.SetRect(CRect(CPoint(10, 5), size));
    button.OnAfterChangeRect(&dc);
    button.OnDraw(&dc);

    // The icon: left edge + margin, centred vertically.
    const CSize sizeIcon = DpiScaleSize(CSize(16, 16));
    // The 3s are the margin inside the button, and 6 is that margin at top and bottom. For a
    // height of 26 and an icon of 16 the spare height is 26 - 6 - 16 = 4, so the icon starts at y
    // = 5 + 3 + 2 = 10.
    const CPoint ptIcon(10 + 3, 5 + 3 + (size.cy - 6 - sizeIcon.cy) / 2);
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(ptIcon.x, ptIcon.y));
    // The opposite corner lies at size - 1. Together with the white pixel just left of the icon
    // this shows that the icon is neither shifted nor cut off.
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(ptIcon.x + sizeIcon.cx - 1, ptIcon.y + sizeIcon.cy - 1));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(ptIcon.x - 1, ptIcon.y));
    // The text, in the colour the background fill gave, right of the icon.
    int nBlue = 0;
    int nBlueLeftOfIcon = 0;
    for (int y = 5; y < 5 + size.cy; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (canvas.Pixel(x, y) == RGB(0, 0, 255)) {
                ++nBlue;
                // Counts the blue pixels that lie left of the icon's right edge. Any such pixel
                // would mean that the text runs into the icon.
                nBlueLeftOfIcon += x < ptIcon.x + sizeIcon.cx ? 1 : 0;
            }
        }
    }
    // A loose lower bound, because the number of purely blue pixels depends on the font and on how
    // its edges are smoothed.
    EXPECT_GT(nBlue, 10);
    EXPECT_EQ(0, nBlueLeftOfIcon);
    ASSERT_NE(nullptr, Find("fill"));
    ASSERT_NE(nullptr, Find("border"));
    // The button has neither a menu nor sub-items, so no arrow may be asked for.
    EXPECT_EQ(nullptr, Find("arrow"));
}

TEST_F(RibbonButtonDrawing, DisabledMenuOnlyButtonIsDrawnEnabledUnlessTheHostForbids)
{
    DibCanvas canvas(200, 40);
    CZaraRibbonButton button(0, L"Options");
    // Without a default command the button does nothing but open its sub-items. This is what lets
    // it be drawn enabled although its own flag says disabled.
    button.SetDefaultCommand(FALSE);
    button.AddSubItem(new CZaraRibbonButton(ID_RT_PLAIN, L"One"));
    button.SetRect(CRect(0, 0, 100, 24));
    button.m_bIsDisabled = TRUE;
    button.OnDraw(&canvas.DC());
    ASSERT_NE(nullptr, Find("fill"));
    EXPECT_FALSE(Find("fill")->bDisabled);
    // The border of a button with a menu is always drawn enabled.
    EXPECT_FALSE(Find("border")->bDisabled);
    EXPECT_TRUE(button.IsDisabled());  // the state is restored

    g_calls.clear();
    // The host's switch overrules the exception for menu-only buttons: the same button, still
    // flagged disabled, now reaches the look as disabled.
    button.SetHostDisabled(TRUE);
    button.OnDraw(&canvas.DC());
    EXPECT_TRUE(Find("fill")->bDisabled);

    // With a command of its own a disabled button is drawn disabled and
    // never highlighted.
    g_calls.clear();
    button.SetHostDisabled(FALSE);
    button.SetDefaultCommand(TRUE);
    button.m_bIsHighlighted = TRUE;
    button.OnDraw(&canvas.DC());
    EXPECT_TRUE(Find("fill")->bDisabled);
    EXPECT_FALSE(Find("fill")->bHighlighted);
    // The highlight was held back for the drawing alone; the button's own flag must come through
    // the draw unchanged.
    EXPECT_TRUE(button.IsHighlighted());
}

TEST_F(RibbonButtonDrawing, SplitButtonPartsAndArrowFollowTheLayout)
{
    DibCanvas canvas(200, 40);
    CZaraRibbonButton button(ID_RT_SAVE, L"Paste");
    button.AddSubItem(new CZaraRibbonButton(ID_RT_PLAIN, L"Paste Special"));
    const CRect rect(10, 0, 110, 24);
    button.SetRect(rect);
    button.OnDraw(&canvas.DC());
    // The expected rectangles are built from the measured arrow width, so they hold at different
    // screen scales.
    const int a = button.GetDropDownImageWidth();
    // With an arrow width of 5 the menu part is 5 + 3 = 8 wide and runs from 102 to 110. The
    // command part then runs from 10 to 102, so the two meet without a gap or an overlap.
    EXPECT_EQ(CRect(110 - (a + 2 + 1), 0, 110, 24), button.GetMenuRect());
    EXPECT_EQ(CRect(10, 0, 110 - (a + 3), 24), button.GetCommandRect());
    EXPECT_FALSE(button.IsMenuOnBottom());
    const LookCall* pArrow = Find("arrow");
    ASSERT_NE(nullptr, pArrow);
    EXPECT_EQ(0, pArrow->nGlyph);
    // The arrow starts one pixel inside the menu part and ends two pixels above the button's
    // bottom. With a width of 5 it gets 103 to 110 across and 0 to 22 down.
    EXPECT_EQ(CRect(110 - (a + 2), 0, 110, 22), pArrow->rect);

    // A pure menu button is not split.
    button.SetDefaultCommand(FALSE);
    button.OnDraw(&canvas.DC());
    // The earlier draw left two filled rectangles, so this one has to empty them. Leftovers would
    // keep splitting the button under the mouse.
    EXPECT_TRUE(button.GetMenuRect().IsRectEmpty());
    EXPECT_TRUE(button.GetCommandRect().IsRectEmpty());

    // A focused button is drawn highlighted, then restored.
    g_calls.clear();
    button.m_bIsFocused = TRUE;
    button.OnDraw(&canvas.DC());
    EXPECT_TRUE(Find("fill")->bHighlighted);
    EXPECT_FALSE(button.IsHighlighted());
}

// A large button with its text (and description) beside the image keeps
// its arrow half an arrow in from the edge, split or not.
TEST_F(RibbonButtonDrawing, TheArrowBesideALargeImageStandsHalfAnArrowIn)
{
    for (const BOOL bSplit : {TRUE, FALSE}) {
        SCOPED_TRACE(bSplit);
        g_calls.clear();
        DibCanvas canvas(260, 60);
        CDC& dc = canvas.DC();
        // The text is measured and drawn with the font selected in the DC, so both happen between
        // this line and the one that puts the old font back.
        CFont* pOldFont = dc.SelectObject(&g_globalData.m_fontRegular);
        CZaraRibbonCategory category;
        CZaraRibbonButton button(ID_RT_SAVE, L"Paste");
        button.m_hIcon = MakeSolidIcon(32, RGB(255, 0, 0));
        // Hands the icon over to the button, which is why the test does not destroy it.
        button.m_bAutoDestroyIcon = TRUE;
        button.SetParentCategory(&category);
        button.SetDefaultCommand(bSplit);
        button.AddSubItem(new CZaraRibbonButton(ID_RT_PLAIN, L"Paste Special"));
        button.SetDescription(L"Puts what was copied where the cursor is");
        button.m_bAlwaysShowDescription = TRUE;
        button.SetTextBesideLargeImage(TRUE);
        button.OnCalcTextSize(&dc);
        const CRect rect(10, 0, 250, 56);
        button.SetRect(rect);
        button.OnAfterChangeRect(&dc);
        // Guards the rest of the test: the expected arrow position applies just when the large
        // image is in use.
        ASSERT_TRUE(button.IsLargeImageShown());
        button.OnDraw(&dc);
        dc.SelectObject(pOldFont);

        const int a = button.GetDropDownImageWidth();
        const LookCall* pArrow = Find("arrow");
        ASSERT_NE(nullptr, pArrow);
        // With an arrow width of 5 the usual 7 pixel wide rectangle moves left by 5 / 2 = 2, so it
        // spans 241 to 248. The bottom stays two pixels above the button's, at 54.
        EXPECT_EQ(CRect(250 - (a + 2) - a / 2, 0, 250 - a / 2, 54), pArrow->rect);
    }
}

TEST_F(RibbonButtonDrawing, QuickAccessCopyWithoutImageShowsThePlaceholderBox)
{
    DibCanvas canvas(60, 40);
    CZaraRibbonButton button(ID_RT_SAVE, L"Save");
    // The mode is set by hand on an ordinary button with no icon, which leaves the look's box as
    // the one thing to show.
    button.m_bQuickAccessMode = TRUE;
    button.SetRect(CRect(0, 0, 22, 22));
    button.OnDraw(&canvas.DC());
    const LookCall* pBox = Find("placeholder");
    ASSERT_NE(nullptr, pBox);
    EXPECT_EQ(DpiScaleSize(CSize(16, 16)), pBox->rect.Size());
    // The text is not shown on the quick access toolbar.
    EXPECT_EQ(0, canvas.CountNot(RGB(255, 255, 255)));
}

// ---- mouse

class RibbonButtonInput : public ::testing::Test {
protected:
    // Builds a split button: a command of its own plus a menu handle. Its bar belongs to the
    // recording frame, so the tests read the commands and notices the button sends out of m_frame.
    void SetUp() override
    {
        m_pButton = new CZaraRibbonButton(ID_RT_SAVE, L"Paste");
        m_hMenu = ::CreatePopupMenu();
        ::AppendMenuW(m_hMenu, MF_STRING, ID_RT_PLAIN, L"Paste &Special");
        m_pButton->SetMenu(m_hMenu, TRUE);
        m_pButton->SetParentRibbonBar(&m_frame.m_wndBar);
        m_pButton->SetRect(CRect(10, 10, 110, 34));
        // The canvas may go at the end of SetUp: the drawing is needed for the command and menu
        // rectangles it leaves in the button, which the tests hit with the mouse.
        DibCanvas canvas(200, 60);
        m_pButton->OnDraw(&canvas.DC());  // works out the two parts
    }
    void TearDown() override
    {
        // The popup points back to the button through m_pParentRibbonElement, so it has to go
        // before the button is deleted. Tests that close the popup themselves leave null here.
        if (CZaraPopupMenu* pPopup = m_pButton->GetPopupMenu()) {
            if (::IsWindow(pPopup->GetSafeHwnd()))
                pPopup->DestroyWindow();
        }
        m_pButton->SetDroppedDown(nullptr);
        // The button is deleted while m_frame and its bar still exist, and before the menu it
        // refers to is destroyed. The fixture created that menu and destroys it itself.
        delete m_pButton;
        ::DestroyMenu(m_hMenu);
    }

    RibbonHostFrame m_frame;
    CZaraRibbonButton* m_pButton = nullptr;
    HMENU m_hMenu = nullptr;
};

TEST_F(RibbonButtonInput, PressInTheMenuPartOpensTheMenuAndReleaseThereRunsNothing)
{
    const CPoint ptCommand(20, 20);
    const CPoint ptMenu(m_pButton->GetMenuRect().CenterPoint());
    // Makes sure the fixed point really lies in the command part; otherwise the presses below
    // would prove nothing.
    ASSERT_TRUE(m_pButton->GetCommandRect().PtInRect(ptCommand));

    // A press in the command part just leaves the menu closed. The command belongs to the release,
    // which the next test covers.
    m_pButton->OnLButtonDown(ptCommand);
    EXPECT_FALSE(m_pButton->IsDroppedDown());

    // The same point that opens the menu further down is tried on a disabled button first, so the
    // flag is the one difference between the two presses.
    m_pButton->m_bIsDisabled = TRUE;
    m_pButton->OnLButtonDown(ptMenu);
    EXPECT_FALSE(m_pButton->IsDroppedDown());
    m_pButton->m_bIsDisabled = FALSE;

    m_pButton->OnLButtonDown(ptMenu);
    EXPECT_TRUE(m_pButton->IsDroppedDown());
    ASSERT_NE(nullptr, m_pButton->GetPopupMenu());
    EXPECT_EQ(m_pButton, m_pButton->GetPopupMenu()->m_pParentRibbonElement);
    // Exactly one notice: the two presses that opened nothing must not have announced a menu.
    EXPECT_EQ(1u, m_frame.Of(ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU).size());

    // The flags are set so that a release in the command part would run the command. The position
    // in the menu part is then all that holds it back.
    m_pButton->m_bIsPressed = m_pButton->m_bIsHighlighted = TRUE;
    m_pButton->OnLButtonUp(ptMenu);
    EXPECT_TRUE(m_frame.Of(WM_COMMAND).empty());

    // The popup going away leaves the button closed, and says so.
    m_pButton->GetPopupMenu()->DestroyWindow();
    EXPECT_FALSE(m_pButton->IsDroppedDown());
    EXPECT_EQ(nullptr, m_pButton->GetPopupMenu());
    ASSERT_EQ(1u, m_frame.Of(ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM).size());
    EXPECT_EQ((WPARAM)-1, m_frame.Of(ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM)[0].wParam);
}

TEST_F(RibbonButtonInput, ReleaseInTheCommandPartOfAPressedButtonRunsTheCommand)
{
    const CPoint ptCommand(20, 20);
    const CPoint ptMenu(m_pButton->GetMenuRect().CenterPoint());
    // A release runs the command when the button is pressed and the point lies in the command
    // part. The three releases go through this in turn: not pressed, wrong part, then both right.
    m_pButton->m_bIsHighlighted = TRUE;
    m_pButton->OnLButtonUp(ptCommand);  // not pressed: nothing
    EXPECT_TRUE(m_frame.Of(WM_COMMAND).empty());
    m_pButton->m_bIsPressed = TRUE;
    m_pButton->OnLButtonUp(ptMenu);
    EXPECT_TRUE(m_frame.Of(WM_COMMAND).empty());
    // The pressed flag was set once, before the release in the menu part, and must still count
    // here.
    m_pButton->OnLButtonUp(ptCommand);
    ASSERT_EQ(1u, m_frame.Of(WM_COMMAND).size());
    EXPECT_EQ((WPARAM)ID_RT_SAVE, m_frame.Of(WM_COMMAND)[0].wParam);

    // The parts under the mouse follow it.
    m_pButton->OnMouseMove(ptMenu);
    m_pButton->m_bIsHighlighted = TRUE;
    EXPECT_TRUE(m_pButton->IsMenuAreaHighlighted());
    EXPECT_FALSE(m_pButton->IsCommandAreaHighlighted());
    m_pButton->OnMouseMove(ptCommand);
    EXPECT_TRUE(m_pButton->IsCommandAreaHighlighted());
}

TEST_F(RibbonButtonInput, AccessibilityTellsTheMenuPartAndItsState)
{
    CZaraAccessibilityData data;
    ASSERT_TRUE(m_pButton->FillAccessibleData(&m_frame.m_wndBar, data));
    EXPECT_EQ(ROLE_SYSTEM_BUTTONDROPDOWN, data.m_nRole);
    // Tested as a single bit, because the state can hold other flags as well.
    EXPECT_NE(0u, data.m_dwState & STATE_SYSTEM_HASPOPUP);
    EXPECT_EQ(CString(L"Open"), data.m_strDefaultAction);
    // The flag alone is enough to change the state and the action; no popup exists. It is taken
    // back below so that the rest of the test starts from a closed button.
    m_pButton->m_bIsDroppedDown = TRUE;
    m_pButton->FillAccessibleData(&m_frame.m_wndBar, data);
    EXPECT_NE(0u, data.m_dwState & STATE_SYSTEM_PRESSED);
    EXPECT_EQ(CString(L"Close"), data.m_strDefaultAction);
    m_pButton->m_bIsDroppedDown = FALSE;
    // Over the command part it is a plain button press.
    m_pButton->m_bIsHighlighted = TRUE;
    m_pButton->OnMouseMove(CPoint(20, 20));
    // The same data object is filled again, so the popup flag of the earlier call must be gone and
    // not merely left unset.
    m_pButton->FillAccessibleData(&m_frame.m_wndBar, data);
    EXPECT_EQ(0u, data.m_dwState & STATE_SYSTEM_HASPOPUP);
    EXPECT_EQ(CString(L"Press"), data.m_strDefaultAction);
}

TEST_F(RibbonButtonInput, KeyTipRunsTheCommandOrOpensTheMenu)
{
    m_pButton->SetKeys(L"V", L"M");
    // FALSE stands for the first key, "V", and runs the command. TRUE stands for the second key,
    // "M", and opens the menu.
    EXPECT_TRUE(m_pButton->OnKey(FALSE));  // the ordinary key of a split button
    EXPECT_EQ(1u, m_frame.Of(WM_COMMAND).size());
    EXPECT_TRUE(m_pButton->OnKey(TRUE));   // a menu handle answers TRUE
    EXPECT_TRUE(m_pButton->IsDroppedDown());
    EXPECT_TRUE(m_pButton->OnKey(TRUE));   // already open
    m_pButton->m_bIsDisabled = TRUE;
    // Even the key that ran the command at the start is refused once the button is disabled.
    EXPECT_FALSE(m_pButton->OnKey(FALSE));
}

namespace {

// Notes the ribbon element each menu item it colours stands for.
CZaraBaseRibbonElement* g_pMenuItemElement = nullptr;
class MenuItemElementLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(MenuItemElementLook)
public:
    COLORREF GetMenuItemTextColor(CZaraToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled) override
    {
        // Noted before the base class works out the colour, which is passed on unchanged so that
        // the item looks as usual.
        g_pMenuItemElement = pButton->m_pRibbonElement;
        return CZaraVisualManager::GetMenuItemTextColor(pButton, bHighlighted, bDisabled);
    }
};
IMPLEMENT_DYNCREATE(MenuItemElementLook, CZaraVisualManager)

}  // namespace

TEST(RibbonButtonMenuItem, AnElementAwareMenuItemHandsItselfToTheLook)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(MenuItemElementLook));
    // The default look is put back when the test ends, also when a check leaves it early.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); });
    for (BOOL bAware : {FALSE, TRUE}) {
        SCOPED_TRACE(bAware);
        DibCanvas canvas(200, 30);
        CZaraRibbonButton button(ID_RT_SAVE, L"Save");
        button.SetDefaultMenuLook(TRUE);
        button.m_bMenuElementAware = bAware;
        button.SetRect(CRect(0, 0, 200, 24));
        // A marker that is never dereferenced. It differs from both expected results, so a look
        // that was never asked for the colour cannot pass for one that was handed null.
        g_pMenuItemElement = reinterpret_cast<CZaraBaseRibbonElement*>(1);
        button.OnDraw(&canvas.DC());
        EXPECT_EQ(bAware ? static_cast<CZaraBaseRibbonElement*>(&button) : nullptr, g_pMenuItemElement);
    }
}

TEST(RibbonButtonKeys, AKeyTipThatOpensAMenuPutsThePanelsKeyboardOnTheButton)
{
    // The menu opened by a key tip closes back onto its button: the panel's
    // keyboard moves there from the element that had it.
    RibbonHostFrame frame;
    CZaraRibbonCategory category(&frame.m_wndBar, L"Home");
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Edit"));
    auto* pOther = new CZaraRibbonButton(ID_RT_OPEN, L"Open");
    auto* pMenu = new CZaraRibbonButton(ID_RT_PLAIN, L"More");
    pMenu->AddSubItem(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
    pPanel->Add(pOther);
    pPanel->Add(pMenu);
    pOther->SetRect(CRect(0, 0, 40, 22));
    pMenu->SetRect(CRect(40, 0, 90, 22));
    // The keyboard starts on the other button, so that its move to the menu's button can be seen.
    pPanel->SetFocused(pOther);
    ASSERT_EQ(pOther, pPanel->GetFocused());

    EXPECT_FALSE(pMenu->OnKey(TRUE));  // a menu of sub-items shows key tips of its own
    CZaraPopupMenu* pPopup = pMenu->GetPopupMenu();
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(pMenu, pPanel->GetFocused());
    EXPECT_FALSE(pOther->IsFocused());
    // The popup is closed and the button's link to it dropped before the category goes out of
    // scope.
    RibbonHostFrame::CloseAll({pPopup->GetSafeHwnd()});
    pMenu->SetDroppedDown(nullptr);
}

// ---- key-tip positions

TEST(RibbonButtonKeyTip, SmallButtonsSitByTheirRowInThePanel)
{
    DibCanvas canvas(10, 10);
    CDC& dc = canvas.DC();
    CZaraRibbonCategory category;
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Clipboard"));
    // The panel's rectangles are set by hand, since no layout runs here. The key tip's height
    // depends on where the button lies against the middle of the content.
    pPanel->m_rectPanel = CRect(0, 0, 200, 100);
    pPanel->m_rectCaptionArea = CRect(0, 82, 200, 100);  // content 0..82, middle 41
    auto* pButton = new CZaraRibbonButton(ID_RT_SAVE, L"Cut");
    pPanel->Add(pButton);
    pButton->SetKeys(L"X");
    const CSize size = pButton->GetKeyTipSize(&dc);

    pButton->SetRect(CRect(40, 30, 100, 52));  // spans the middle
    CRect rect = pButton->GetKeyTipRect(&dc, FALSE);
    // The button spans 30 to 52 and so contains 41. The tip is centred on that line: with a height
    // of 16 it starts at 41 - 8 = 33.
    EXPECT_EQ(41 - size.cy / 2, rect.top);
    EXPECT_EQ(50, rect.left);
    EXPECT_EQ(size, rect.Size());

    pButton->SetRect(CRect(40, 4, 100, 26));  // the upper half
    // From 4 to 26 the button ends above the middle, so the tip is centred on the button's own top
    // edge.
    EXPECT_EQ(4 - size.cy / 2, pButton->GetKeyTipRect(&dc, FALSE).top);

    pButton->SetRect(CRect(40, 56, 100, 78));  // the lower half
    // In the lower half the tip is centred on the bottom of the content at 82, not on the button's
    // bottom at 78.
    EXPECT_EQ(82 - size.cy / 2, pButton->GetKeyTipRect(&dc, FALSE).top);

    pButton->SetRect(CRect());
    // A button without a place gets no key tip, rather than one at the panel's corner.
    EXPECT_TRUE(pButton->GetKeyTipRect(&dc, FALSE).IsRectEmpty());
}

// ---- copies and searches

TEST(RibbonButtonCopy, SubItemsAreCopiedDeepAndResourcesAreNotOwnedTwice)
{
    CZaraRibbonButton src(ID_RT_SAVE, L"Paste Special");
    src.SetMenu(::CreatePopupMenu(), TRUE);
    src.m_bAutodestroyMenu = TRUE;
    src.AddSubItem(new CZaraRibbonButton(ID_RT_PLAIN, L"Values"));
    src.AddSubItem(new CZaraRibbonSeparator);
    src.SetSingleLineLargeText();

    CZaraRibbonButton copy;
    copy.CopyFrom(src);
    ASSERT_EQ(2, copy.GetSubItemCount());
    // Different pointers but equal text: each copy has its own sub-items, so deleting one button
    // cannot leave the other with dead ones.
    EXPECT_NE(src.GetSubItem(0), copy.GetSubItem(0));
    EXPECT_TRUE(copy.GetSubItem(0)->IsKindOf(RUNTIME_CLASS(CZaraRibbonButton)));
    EXPECT_TRUE(copy.GetSubItem(1)->IsKindOf(RUNTIME_CLASS(CZaraRibbonSeparator)));
    EXPECT_EQ(CString(L"Values"), copy.GetSubItem(0)->GetText());
    EXPECT_EQ(src.GetMenu(), copy.GetMenu());
    // The handle is shared but the source alone destroys it. If the copy took over the flag, the
    // menu would be destroyed twice.
    EXPECT_FALSE(copy.m_bAutodestroyMenu);
    EXPECT_EQ(src.GetSpacePositions().GetSize(), copy.GetSpacePositions().GetSize());

    // A copy made for search results keeps no menu or sub-items.
    CZaraRibbonButton result;
    // Set before CopyFrom, because the flag on the receiving button decides what gets copied.
    result.m_bIsSearchResult = TRUE;
    result.CopyFrom(src);
    EXPECT_EQ(0, result.GetSubItemCount());
    EXPECT_EQ(nullptr, result.GetMenu());

    // Copying again replaces the sub-items.
    copy.CopyFrom(src);
    EXPECT_EQ(2, copy.GetSubItemCount());

    // Origins pair up the sub-items by position.
    copy.SetOrigin(&src);
    // Pairing by position needs both buttons to hold the same sub-items in the same order, which
    // the copy just made guarantees.
    EXPECT_EQ(src.GetSubItem(0), copy.GetSubItem(0)->GetOriginal());

    // A check-box or radio style button shows its glyph on the quick access
    // toolbar; other list styles have no copy there.
    const struct {
        int nStyle;
        CRuntimeClass* pClass;
    } styles[] = {{1, RUNTIME_CLASS(CZaraRibbonCheckBox)}, {2, RUNTIME_CLASS(CZaraRibbonRadioButton)}, {3, nullptr}};
    for (const auto& style : styles) {
        SCOPED_TRACE(style.nStyle);
        src.SetListStyle(style.nStyle);
        // The caller owns the new copy, hence the smart pointer, which also copes with the null of
        // the third style.
        std::unique_ptr<CZaraBaseRibbonElement> pQAT(src.CreateQATCopy());
        if (style.pClass == nullptr) {
            EXPECT_EQ(nullptr, pQAT.get());
            continue;
        }
        ASSERT_NE(nullptr, pQAT.get());
        // Compares the exact class, so a class derived from the expected one would fail too.
        EXPECT_EQ(style.pClass, pQAT->GetRuntimeClass());
        EXPECT_TRUE(pQAT->IsQATMode());
        EXPECT_EQ(&src, pQAT->GetOriginal());
        EXPECT_EQ(src.GetText(), pQAT->GetText());
    }
}

// A button's copy for the panels the user made shows its small icon only,
// unless its ribbon bar switches that off.
TEST(RibbonButtonCopy, CustomCopiesShowTheSmallIconOnlyAsTheBarSays)
{
    CZaraRibbonBar bar;
    // The first row sets no bar and expects the small icon, so small is what a button falls back
    // on when it has no bar to ask.
    const struct {
        const char* name;
        CZaraRibbonBar* pBar;
        BOOL bBarSetting;
        BOOL bSmallIconOnly;
    } cases[] = {
        {"no bar", nullptr, TRUE, TRUE},
        {"bar setting on", &bar, TRUE, TRUE},
        {"bar setting off", &bar, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraRibbonButton src(ID_RT_SAVE, L"Save");
        // The bar has to be known before the copy is made, as the copy takes the setting from the
        // source's bar.
        src.SetParentRibbonBar(c.pBar);
        bar.SetCustomCopySmallIcon(c.bBarSetting);
        std::unique_ptr<CZaraBaseRibbonElement> pCopy(src.CreateCustomCopy());
        auto* pButton = DYNAMIC_DOWNCAST(CZaraRibbonButton, pCopy.get());
        ASSERT_NE(nullptr, pButton);
        EXPECT_EQ(c.bSmallIconOnly, pButton->m_bSmallIconMode);
    }
}

TEST(RibbonButtonCopy, SearchForASubItemListsTheButton)
{
    CZaraRibbonButton button(ID_RT_SAVE, L"Paste");
    auto* pItem = new CZaraRibbonButton(ID_RT_PLAIN, L"Keep text only");
    button.AddSubItem(pItem);
    CStringArray words;
    // Written in lower case although the sub-item starts with "Keep", so the search has to ignore
    // case.
    words.Add(L"keep");
    CZaraRibbonElementArray results;
    EXPECT_TRUE(button.QueryElements(words, results, 1, FALSE, FALSE));
    ASSERT_EQ(1, results.GetSize());
    // The result is the button itself, not the sub-item whose text matched.
    EXPECT_EQ(&button, results[0]);
    words[0] = L"nothing";
    results.RemoveAll();
    EXPECT_FALSE(button.QueryElements(words, results, 1, FALSE, FALSE));
    EXPECT_EQ(0, results.GetSize());
}

TEST(RibbonButtonCopy, DeepListsAddSubItemsUnlessPrivate)
{
    RibbonHostFrame frame;
    CListBox list;
    // The list box needs a real window to hold strings, and the frame serves as its parent.
    ASSERT_TRUE(list.Create(WS_CHILD, CRect(0, 0, 100, 100), &frame, 100));
    CZaraRibbonButton button(ID_RT_SAVE, L"Save");
    button.AddSubItem(new CZaraRibbonButton(ID_RT_PLAIN, L"Plain"));
    button.AddToListBox(&list, FALSE);
    EXPECT_EQ(1, list.GetCount());
    list.ResetContent();
    button.AddToListBox(&list, TRUE);
    EXPECT_EQ(2, list.GetCount());
    list.ResetContent();
    // Private sub-items stay out even when the deep list is asked for, so the count falls back
    // from 2 to 1.
    button.m_bPrivateSubItems = TRUE;
    button.AddToListBox(&list, TRUE);
    EXPECT_EQ(1, list.GetCount());
}

}  // namespace

namespace {

// ---- the MDI window list

class ListFrame : public CZaraMDIFrameWnd {
public:
    // The MFC frame deletes itself at this point. These frames live on the stack, so that must not
    // happen.
    void PostNcDestroy() override {}
};

TEST(RibbonButtonWindowList, NineWindowsAtMostAfterASeparatorWithTheActiveOneChecked)
{
    ListFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, L"mdi", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    ASSERT_NE(nullptr, frame.m_hWndMDIClient);
    CZaraRibbonBar bar;
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 100), &frame, 0xE800, 0));

    CZaraRibbonButton button(0, L"Switch Windows");
    button.SetParentRibbonBar(&bar);
    button.SetWindowList();
    button.AddSubItem(new CZaraRibbonButton(ID_RT_PLAIN, L"New Window"));

    auto MakeChild = [&](int n) {
        // MDI children delete themselves when their windows are destroyed, so the tests create
        // them with new and leave them to the frame's end.
        auto* pChild = new CZaraMDIChildWnd;
        CString strTitle;
        strTitle.Format(L"Doc%d", n);
        pChild->Create(nullptr, strTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100),
                       &frame);
        return pChild;
    };
    // The first window is kept because it is activated again after the second is made; the check
    // mark is looked for on it.
    CZaraMDIChildWnd* pFirst = MakeChild(1);
    MakeChild(2);
    ::SendMessage(frame.m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pFirst->GetSafeHwnd(), 0);

    button.FillWindowList();
    // One sub-item of its own, the separator and two windows make four, with the windows starting
    // at index 2.
    ASSERT_EQ(4, button.GetSubItemCount());
    EXPECT_TRUE(button.GetSubItem(1)->IsSeparator());
    int nChecked = 0;
    for (int i = 2; i < 4; ++i) {
        CZaraBaseRibbonElement* pItem = button.GetSubItem(i);
        EXPECT_EQ(CZaraBaseRibbonElement::kWindowListCommand, pItem->GetID());
        EXPECT_TRUE(pItem->IsGenerated());
        // The text checked stops before the document's number, so the windows may be listed in
        // either order. The & makes the digit the item's access key.
        EXPECT_EQ(0, pItem->GetText().Find(i == 2 ? L"&1 Doc" : L"&2 Doc"));
        if (pItem->IsChecked()) {
            ++nChecked;
            EXPECT_EQ((DWORD_PTR)pFirst->GetSafeHwnd(), pItem->GetData());
        }
    }
    EXPECT_EQ(1, nChecked);

    // Choosing an item activates its window, restored when minimised.
    CZaraBaseRibbonElement* pSecond = button.GetSubItem(3);
    const HWND hwndSecond = (HWND)pSecond->GetData();
    // Choosing the item could not show a change if it stood for the window that is active already.
    ASSERT_NE((HWND)pFirst->GetSafeHwnd(), hwndSecond);
    ::ShowWindow(hwndSecond, SW_MINIMIZE);
    // The window must really be minimised, or the later check that it was restored would pass
    // without meaning anything.
    ASSERT_TRUE(::IsIconic(hwndSecond));
    EXPECT_TRUE(pSecond->NotifyCommand(FALSE));
    EXPECT_EQ(hwndSecond, (HWND)::SendMessage(frame.m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    EXPECT_FALSE(::IsIconic(hwndSecond));

    // Rebuilt at each opening; at most nine, the separator kept.
    for (int n = 3; n <= 11; ++n)
        MakeChild(n);
    // Eleven windows are open now and nine are listed. The items are built anew, so pSecond is not
    // used past this point.
    button.FillWindowList();
    EXPECT_EQ(2 + 9, button.GetSubItemCount());
    // The windows start at index 2, so the ninth is at 2 + 8 = 10, the last place in the list.
    EXPECT_EQ(0, button.GetSubItem(10)->GetText().Find(L"&9 "));
    button.FillWindowList();
    // A second filling must replace the generated items and not add to them.
    EXPECT_EQ(2 + 9, button.GetSubItemCount());
    EXPECT_EQ(ID_RT_PLAIN, button.GetSubItem(0)->GetID());

    // The bar goes before the frame that is its parent, while both objects are still alive on the
    // stack.
    bar.DestroyWindow();
    frame.DestroyWindow();
}

// A child that keeps itself off window lists.
class UnlistedChild : public CZaraMDIChildWnd {
public:
    BOOL CanShowOnWindowList() override { return FALSE; }
};

// Takes a child that is already constructed, so that the caller picks its class, and gives the
// same pointer back.
CZaraMDIChildWnd* MakeListChild(CZaraMDIFrameWnd& frame, CZaraMDIChildWnd* pChild, LPCTSTR lpszTitle)
{
    pChild->Create(nullptr, lpszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), &frame);
    return pChild;
}

// A frame that switches the active-child lookup off is not asked for its
// active child: no item of its list is checked.
TEST(RibbonButtonWindowList, AFrameWithoutTheActiveChildLookupChecksNoItem)
{
    ListFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, L"mdi", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    CZaraRibbonBar bar;
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 100), &frame, 0xE800, 0));
    CZaraRibbonButton button(0, L"Switch Windows");
    button.SetParentRibbonBar(&bar);
    button.SetWindowList();
    CZaraMDIChildWnd* pFirst = MakeListChild(frame, new CZaraMDIChildWnd, L"Doc1");
    MakeListChild(frame, new CZaraMDIChildWnd, L"Doc2");
    ::SendMessage(frame.m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pFirst->GetSafeHwnd(), 0);

    // The listed windows' titles with their check states.
    auto checks = [&button] {
        std::vector<std::pair<CString, BOOL>> result;
        for (int i = 0; i < button.GetSubItemCount(); ++i) {
            CZaraBaseRibbonElement* pItem = button.GetSubItem(i);
            // The command picks out the window items and passes over the separator. Mid(3) cuts
            // off the "&1 " in front, so "&1 Doc1" becomes "Doc1".
            if (pItem->GetID() == CZaraBaseRibbonElement::kWindowListCommand)
                result.emplace_back(pItem->GetText().Mid(3), pItem->IsChecked());
        }
        // Sorted by title, so that the comparison does not depend on the order in which the frame
        // lists its windows.
        std::sort(result.begin(), result.end(),
                  [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });
        return result;
    };
    struct Case {
        const char* name;
        BOOL bNoLookup;
        std::vector<std::pair<CString, BOOL>> expected;
    } cases[] = {
        {"lookup on", FALSE, {{L"Doc1", TRUE}, {L"Doc2", FALSE}}},
        {"lookup off", TRUE, {{L"Doc1", FALSE}, {L"Doc2", FALSE}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.m_bNoActiveChildLookup = c.bNoLookup;
        button.FillWindowList();
        EXPECT_EQ(c.expected, checks());
    }
    frame.m_bNoActiveChildLookup = FALSE;

    bar.DestroyWindow();
    frame.DestroyWindow();
}

// Children that keep off the list are left out; the application's windows
// dialog follows a full list or, when the frame asks, every list; with
// tear-off on, the children of every MDI frame are listed.
TEST(RibbonButtonWindowList, TheWindowsDialogAndTheChildrenOfEveryFrame)
{
    ListFrame frame, other;
    ASSERT_TRUE(frame.Create(nullptr, L"mdi", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    ASSERT_TRUE(other.Create(nullptr, L"torn off", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    CZaraRibbonBar bar;
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 100), &frame, 0xE800, 0));
    frame.m_nWindowsDialogCmd = ID_RT_OPEN;
    frame.m_strWindowsDialogText = L"Windows...";
    CZaraRibbonButton button(0, L"Switch Windows");
    button.SetParentRibbonBar(&bar);
    button.SetWindowList();
    MakeListChild(frame, new CZaraMDIChildWnd, L"Doc1");
    // This title is in none of the expected lists, so a child that is listed against its wish
    // fails every case.
    MakeListChild(frame, new UnlistedChild, L"Tool");
    MakeListChild(other, new CZaraMDIChildWnd, L"Far");

    // The items' texts without their numbers, in alphabetical order: the
    // frames are listed in the library's order of frames.
    auto texts = [&button] {
        std::vector<CString> result;
        for (int i = 0; i < button.GetSubItemCount(); ++i) {
            CString strText = button.GetSubItem(i)->GetText();
            if (button.GetSubItem(i)->IsSeparator())
                continue;
            // A numbered item such as "&1 Doc1" is cut after its first space. "Windows..." has no
            // & in front and is kept whole.
            if (strText.Left(1) == L"&")
                strText = strText.Mid(strText.Find(L' ') + 1);
            result.push_back(strText);
        }
        std::sort(result.begin(), result.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
        return result;
    };
    struct Case {
        const char* name;
        BOOL bAlways, bTearOff;
        std::vector<CString> expected;
    } cases[] = {
        {"one frame", FALSE, FALSE, {L"Doc1"}},
        {"dialog always", TRUE, FALSE, {L"Doc1", L"Windows..."}},
        {"tear-off", FALSE, TRUE, {L"Doc1", L"Far"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are set in each round, so no case inherits one from the case before.
        frame.m_bWindowsDialogAlways = c.bAlways;
        frame.m_clientArea.m_bAllowTearOff = c.bTearOff;
        button.FillWindowList();
        EXPECT_EQ(c.expected, texts());
        // The dialog must come last, after the windows. The count is checked first so that an
        // empty list does not lead to index -1.
        if (c.bAlways && button.GetSubItemCount() > 0)
            EXPECT_EQ(ID_RT_OPEN, button.GetSubItem(button.GetSubItemCount() - 1)->GetID());
    }
    // With both switches off, nothing but a full list can bring the dialog in below.
    frame.m_clientArea.m_bAllowTearOff = FALSE;
    frame.m_bWindowsDialogAlways = FALSE;
    // Nine windows fill the list: the dialog follows.
    for (int n = 2; n <= 9; ++n) {
        CString strTitle;
        strTitle.Format(L"Doc%d", n);
        MakeListChild(frame, new CZaraMDIChildWnd, strTitle);
    }
    button.FillWindowList();
    // The button has no sub-item of its own here: the separator, nine windows and the dialog make
    // eleven. The unlisted child does not count towards the nine.
    EXPECT_EQ(1 + 9 + 1, button.GetSubItemCount());
    EXPECT_EQ(ID_RT_OPEN, button.GetSubItem(button.GetSubItemCount() - 1)->GetID());
    button.FillWindowList();
    // Filling again must not leave a second dialog item behind.
    EXPECT_EQ(1 + 9 + 1, button.GetSubItemCount());

    bar.DestroyWindow();
    other.DestroyWindow();
    frame.DestroyWindow();
}

}  // namespace
