// The category: its name, its display modes, and how it narrows its
// panels level by level until they fit; mouse routing to its panels.

#include "CInvalidArgException.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonPanel.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "ScopedRestore.h"
#include "UiRibbonTestIds.h"
#include "ZaraRibbonMessages.h"
#include "ZaraToolBarImagesTransparency.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

// A category of three panels whose width tables the test gives.
class RibbonCategoryFit : public ::testing::Test {
protected:
    // The canvas only lends the category a device context to measure with. The tests built on this
    // fixture read levels and rectangles back and look at no pixel, so 10 x 10 is enough.
    RibbonCategoryFit() : m_canvas(10, 10)
    {
        // The 2010 look keeps the panel margin at 2.
        m_bar.Set2010Look(TRUE);
        m_category.SetParentRibbonBar(&m_bar);
        for (int i = 0; i < 3; ++i)
            m_panels[i] = m_category.AddPanel(new CZaraRibbonPanel(L"P"));
    }
    // Gives all three panels the same table, widest level first. The index into the table is the
    // panel's level, so level 0 is the full width and the last entry the narrowest. Levels left
    // over from an earlier layout are not reset here; the next Fit settles them.
    void SetLevels(std::initializer_list<int> widths)
    {
        for (CZaraRibbonPanel* pPanel : m_panels) {
            pPanel->m_arLevelWidths.RemoveAll();
            for (int w : widths)
                pPanel->m_arLevelWidths.Add(w);
        }
    }
    // Lays the category out with a working width of nWidth.
    void Fit(int nWidth)
    {
        // The category's rectangle is 8 wider than the working width because 4 is kept free at
        // each side; the first panel therefore starts at x = 4. A working width of 330 needs a
        // rectangle 338 wide.
        m_category.SetRect(CRect(0, 0, nWidth + 8, 120));
        // The remembered width is cleared before each layout, so a test may change tables, modes
        // or hide flags and call Fit again without the result depending on the width used last
        // time.
        m_category.m_nLastCategoryWidth = -1;
        m_category.RecalcLayout(&m_canvas.DC());
    }
    std::vector<int> Levels() const
    {
        return {m_panels[0]->m_nLevel, m_panels[1]->m_nLevel, m_panels[2]->m_nLevel};
    }

    DibCanvas m_canvas;
    // The bar stands before the category on purpose: members are destroyed in reverse order, so
    // the category, which was given a pointer to this bar, goes first.
    CZaraRibbonBar m_bar;
    CZaraRibbonCategory m_category;
    CZaraRibbonPanel* m_panels[3] = {};
};

// Each panel takes its level width + 2 margins of 4 + the look's panel margin
// (2 in the 2010 look).

TEST_F(RibbonCategoryFit, TheRightmostPanelNarrowsFirstThenTiesGoRight)
{
    // With these tables a panel takes 100 + 8 + 2 = 110 at level 0 and 60 at level 1. Three full
    // panels need exactly 330, so the first Fit is the tightest width at which nothing narrows. At
    // 280 one step is enough (110 + 110 + 60 = 280). At 250 that sum is too wide, and the next
    // step gives 110 + 60 + 60 = 230.
    SetLevels({100, 50});
    Fit(330);
    EXPECT_EQ((std::vector<int>{0, 0, 0}), Levels());
    Fit(280);
    EXPECT_EQ((std::vector<int>{0, 0, 1}), Levels());
    Fit(250);
    EXPECT_EQ((std::vector<int>{0, 1, 1}), Levels());
    // At their last level of two, panels are shown collapsed.
    EXPECT_TRUE(m_panels[2]->IsShownCollapsed());
    EXPECT_FALSE(m_panels[0]->IsShownCollapsed());

    // A panel with a single level is never marked collapsed by the fit.
    m_panels[2]->m_arLevelWidths.RemoveAt(1);
    // Panel 2 now has the one width 50, so its level 0 is also its last level. Being at the last
    // level must not by itself count as collapsed; the table needs a narrower entry to fall to.
    // The level is put back to 0 by hand because index 1 no longer exists in the shortened table.
    m_panels[2]->m_arLevelWidths[0] = 50;
    m_panels[2]->m_nLevel = 0;
    EXPECT_TRUE(m_category.FitsWidth(1000));
    EXPECT_FALSE(m_panels[2]->m_bCollapseNow);
}

TEST_F(RibbonCategoryFit, ACollapseOrderIsFollowedAndABadOneAbandoned)
{
    // Panels take 110, 70 or 40 at levels 0, 1 and 2, starting from 330. In the order below, 2
    // narrows panel 2 by one level (290), 0 with the -1 after it takes panel 0 right down to its
    // last level (40 + 110 + 70 = 220), and 1 narrows panel 1 (180). A working width of 200 needs
    // the whole order, while 240 is already met at 220.
    SetLevels({100, 60, 30});
    m_category.GetCollapseOrder().Add(2);
    m_category.GetCollapseOrder().Add(0);
    // The -1 is not a panel index. It acts on the entry before it and sends that panel to its last
    // level instead of one level down, which is why panel 0 ends at level 2 and panel 2 at level
    // 1.
    m_category.GetCollapseOrder().Add(-1);
    m_category.GetCollapseOrder().Add(1);
    Fit(200);
    EXPECT_EQ((std::vector<int>{2, 1, 1}), Levels());
    Fit(240);  // fits after panel 0 collapsed: panel 1 keeps its level
    EXPECT_EQ((std::vector<int>{2, 0, 1}), Levels());

    // An entry that is no panel: the default rule from scratch.
    m_category.GetCollapseOrder().RemoveAll();
    // Index 7 names none of the three panels. The layout then falls back to the rule used without
    // an order, where the rightmost panel gives way first: 110 + 110 + 70 = 290, an exact fit.
    m_category.GetCollapseOrder().Add(7);
    Fit(290);
    EXPECT_EQ((std::vector<int>{0, 0, 1}), Levels());
}

TEST_F(RibbonCategoryFit, NoRoomBeyondTheMinimumCollapsesEveryPanel)
{
    SetLevels({100, 60});
    // The minimum is asked of the category rather than worked out from the table, so the test
    // holds whatever width a collapsed panel really needs. The second Fit checks the way back:
    // given room again, the same panels leave their collapsed state, so a collapse is not
    // permanent.
    const int nMin = m_category.GetMinWidth(&m_canvas.DC());
    Fit(nMin);
    for (CZaraRibbonPanel* pPanel : m_panels)
        EXPECT_TRUE(pPanel->IsShownCollapsed());
    Fit(nMin + 1000);
    for (CZaraRibbonPanel* pPanel : m_panels)
        EXPECT_FALSE(pPanel->IsShownCollapsed());
    // Placed side by side from the working left, the look's margin apart.
    const int nMargin = CZaraVisualManager::GetInstance()->GetRibbonPanelMargin(&m_category);
    EXPECT_EQ(4, m_panels[0]->GetRect().left);
    EXPECT_EQ(m_panels[0]->GetRect().right + nMargin, m_panels[1]->GetRect().left);
}

TEST_F(RibbonCategoryFit, TheRightScrollButtonShowsWhilePanelsDoNotFit)
{
    SetLevels({100, 60});
    const int nMin = m_category.GetMinWidth(&m_canvas.DC());
    // One scroll button's width after DPI scaling. The right button goes away once the working
    // width exceeds the minimum by two of these, so the two Fit calls sit on either side of that
    // limit: one pixel short shows the button, the exact value hides it.
    const int w = DpiScaleValue(13);
    Fit(nMin + 2 * w - 1);
    EXPECT_FALSE(m_category.GetRightScroll().GetRect().IsRectEmpty());
    EXPECT_EQ(m_category.GetRect().right, m_category.GetRightScroll().GetRect().right);
    EXPECT_EQ(w, m_category.GetRightScroll().GetRect().Width());
    // Nothing has been scrolled yet, so there is nothing to go back to on the left and that button
    // stays hidden even though the right one is shown.
    EXPECT_TRUE(m_category.GetLeftScroll().GetRect().IsRectEmpty());
    Fit(nMin + 2 * w);
    EXPECT_TRUE(m_category.GetRightScroll().GetRect().IsRectEmpty());

    // Scrolling right shows the left button; a click on it scrolls back and
    // hides it, so no repeat starts.
    Fit(nMin);
    // Scroll offset and panel rectangles must move together. The position is noted first so that
    // the test can tell a real shift of the panels from a change of the stored offset alone.
    const int nLeftBefore = m_panels[0]->GetRect().left;
    EXPECT_TRUE(m_category.ScrollHorz(FALSE, 30));
    EXPECT_EQ(30, m_category.GetScrollOffset());
    EXPECT_FALSE(m_category.GetLeftScroll().GetRect().IsRectEmpty());
    EXPECT_NE(nLeftBefore, m_panels[0]->GetRect().left);
    // The point has to be taken while the left button is shown, since the click itself empties its
    // rectangle. The click answers null because no ribbon element was hit, and the scroll it
    // causes stops at 0 instead of going past the start from an offset of 30.
    const CPoint ptLeft = m_category.GetLeftScroll().GetRect().CenterPoint();
    EXPECT_EQ(nullptr, m_category.OnLButtonDown(ptLeft));
    EXPECT_EQ(0, m_category.GetScrollOffset());  // never below the start
    EXPECT_TRUE(m_category.GetLeftScroll().GetRect().IsRectEmpty());

    // A hidden button does nothing; moving over none clears its mark.
    EXPECT_FALSE(m_category.GetLeftScroll().OnAutoRepeat());
    // The pressed mark is set by hand to imitate a button that was hidden while held down. The
    // mouse move has to clear it, or the button would still count as pressed after it is gone.
    m_category.GetLeftScroll().m_bIsPressed = TRUE;
    m_category.GetLeftScroll().OnMouseMove(CPoint(1, 1));
    EXPECT_FALSE(m_category.GetLeftScroll().IsPressed());
    // Vertical scrolling is for stacked panels only.
    EXPECT_FALSE(m_category.ScrollVert(FALSE));
}

// Tab past the last element, or Shift+Tab past the first, with a scroll
// button shown that way: the panels scroll one step, the focus stays and
// the key is not taken.
TEST_F(RibbonCategoryFit, TabAtTheEndScrollsThePanelsAndLeavesTheKeyUnused)
{
    // The replacement for the Shift query is a plain function pointer, and a lambda converts to
    // one only if it captures nothing. A static variable can be read without a capture, so each
    // case can switch the key without touching the real keyboard state.
    static BOOL s_bShift = FALSE;
    const ScopedValue<decltype(CZaraRibbonBar::s_pfnIsShiftDown)> shift(CZaraRibbonBar::s_pfnIsShiftDown,
                                                                      []() -> BOOL { return s_bShift; });
    SetLevels({100, 60});
    // One step is 50. The first row goes from 0 to 50 with the last panel focused, the second from
    // 50 back to 0 with the first panel focused, so both directions are covered by a full step.
    const struct {
        const char* name;
        BOOL bShift;
        int nStartOffset;
        int nFocused;  // the panel whose collapsed button has the focus
        int nEndOffset;
    } cases[] = {
        {"Tab at the last", FALSE, 0, 2, 50},
        {"Shift+Tab at the first", TRUE, 50, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_bShift = c.bShift;
        // At the minimum width every panel is collapsed, which leaves its collapsed button as the
        // element that can take the focus. It is also narrow enough for the right scroll button to
        // be shown, without which Tab would have nowhere to scroll.
        Fit(m_category.GetMinWidth(&m_canvas.DC()));
        if (c.nStartOffset > 0)
            m_category.ScrollHorz(FALSE, c.nStartOffset);
        // These checks guard the setup: the starting offset was really reached, and the left
        // button is shown exactly when the case starts scrolled. Without them a case could pass
        // without testing the scroll.
        ASSERT_EQ(c.nStartOffset, m_category.GetScrollOffset());
        ASSERT_EQ(c.nStartOffset == 0, m_category.GetLeftScroll().GetRect().IsRectEmpty());
        if (!c.bShift) {
            ASSERT_FALSE(m_category.GetRightScroll().GetRect().IsRectEmpty());
        }
        CZaraBaseRibbonElement& focused = m_panels[c.nFocused]->m_btnCollapsed;
        ASSERT_FALSE(focused.GetRect().IsRectEmpty());
        // The focus mark is set straight on the button, with no window or real focus change
        // involved. GetFocused must then find that button, or OnKey would have no starting point
        // at the end of the row.
        focused.m_bIsFocused = TRUE;
        ASSERT_EQ(&focused, m_category.GetFocused());

        // FALSE tells the caller that Tab is still free to be handled elsewhere, even though the
        // panels did scroll. Both results must hold at once, as must the unchanged focus.
        EXPECT_FALSE(m_category.OnKey(VK_TAB));
        EXPECT_EQ(c.nEndOffset, m_category.GetScrollOffset());
        EXPECT_EQ(&focused, m_category.GetFocused());
        // The category and its panels are shared by both cases, so the mark is removed and the
        // panels are scrolled back by whatever offset is left. The next case then starts from 0
        // with nothing focused.
        focused.m_bIsFocused = FALSE;
        m_category.ScrollHorz(TRUE, m_category.GetScrollOffset());
    }
}

TEST_F(RibbonCategoryFit, HiddenPanelsTakeNoRoom)
{
    CZaraRibbonBar bar;
    bar.Set2010Look(TRUE);
    m_category.SetParentRibbonBar(&bar);
    SetLevels({100, 50});
    // A panel is shown when its mask shares a bit with the bar's current mask. 0x2 and 0x1 share
    // none, so panel 1 is hidden, while its neighbours keep their default mask and stay.
    m_panels[1]->m_dwVisibleModes = 0x2;
    bar.SetCurrentModeMask(0x1);
    // Two visible panels at full width need 2 x 110 = 220, so they fit without narrowing. If the
    // hidden panel were still counted, the sum would be 330 and levels would have to drop.
    Fit(220);
    EXPECT_EQ((std::vector<int>{0, 0, 0}), Levels());
    EXPECT_TRUE(m_panels[1]->GetRect().IsRectEmpty());
    const int nMargin = CZaraVisualManager::GetInstance()->GetRibbonPanelMargin(&m_category);
    EXPECT_EQ(m_panels[0]->GetRect().right + nMargin, m_panels[2]->GetRect().left);
    // A minimised ribbon shows no panels.
    bar.SetHideFlags(1);
    Fit(400);
    EXPECT_TRUE(m_panels[0]->GetRect().IsRectEmpty());
}

// An element of a panel the mode hides can never be scrolled into view: the
// category gives up at its last scroll position.
TEST_F(RibbonCategoryFit, AnElementOfAHiddenPanelIsNotChasedForEver)
{
    CZaraRibbonBar bar;
    bar.Set2010Look(TRUE);
    m_category.SetParentRibbonBar(&bar);
    SetLevels({100, 50});
    auto* pElement = new TestElement(ID_RT_PLAIN);
    // The element sits in the panel that is about to be hidden, so the layout gives it no
    // rectangle. The two visible panels fill 220 exactly, which also means there is no scrolling
    // to be done.
    m_panels[2]->Add(pElement);
    m_panels[2]->m_dwVisibleModes = 0x2;
    bar.SetCurrentModeMask(0x1);
    Fit(220);
    ASSERT_TRUE(m_panels[2]->GetRect().IsRectEmpty());
    ASSERT_TRUE(pElement->GetRect().IsRectEmpty());

    // That this call returns at all is the main check: a loop that scrolled until the element had
    // a rectangle would hang the test here. The lines after it confirm that nothing was laid out
    // or scrolled into being.
    m_category.EnsureVisible(pElement);
    EXPECT_TRUE(pElement->GetRect().IsRectEmpty());
    EXPECT_TRUE(m_category.GetRightScroll().GetRect().IsRectEmpty());
}

TEST(RibbonCategory, NamesModesAndMouseRouting)
{
    CZaraRibbonCategory category(nullptr, L"&Home");
    EXPECT_EQ(CString(L"Home"), category.GetName());
    // A single ampersand marks the access key and is dropped from the name, while a doubled one
    // stands for a literal ampersand. A null name is accepted as well and is displayed as one
    // space, not as an empty string.
    category.SetName(L"A&&B");
    EXPECT_EQ(CString(L"A&B"), category.GetName());
    category.SetName(nullptr);
    EXPECT_EQ(CString(L" "), category.GetDisplayName());

    CZaraRibbonBar bar;
    category.SetModeMask(0x1);
    EXPECT_FALSE(category.IsHiddenByMode());  // no bar: never hidden
    category.SetParentRibbonBar(&bar);
    bar.SetCurrentModeMask(0);
    EXPECT_TRUE(category.IsHiddenByMode());
    bar.SetCurrentModeMask(0x1);
    EXPECT_FALSE(category.IsHiddenByMode());

    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Edit"));
    // The rectangles are assigned directly, without a layout, so the routing below depends on
    // nothing but these numbers. The point (10, 10) lies in both panel and button; (150, 10) lies
    // outside the panel.
    pPanel->m_rectPanel = CRect(0, 0, 100, 90);
    auto* pButton = new CZaraRibbonButton(ID_RT_SAVE, L"Save");
    pButton->SetRect(CRect(2, 2, 40, 24));
    pPanel->Add(pButton);

    // The answer is the panel that was highlighted before the move, not the one under the mouse.
    // It is null on this first move although the panel becomes highlighted, and the same holds for
    // the move after the cancel further down.
    EXPECT_EQ(nullptr, category.OnMouseMove(CPoint(10, 10)));
    EXPECT_TRUE(pPanel->IsHighlighted());
    EXPECT_EQ(pButton, pPanel->GetHighlightedElement());
    // Highlighting the highlighted panel again keeps it and answers it.
    EXPECT_EQ(pPanel, category.HighlightPanel(pPanel, CPoint(10, 10)));
    EXPECT_TRUE(pPanel->IsHighlighted());
    EXPECT_EQ(pButton, category.OnLButtonDown(CPoint(10, 10)));
    EXPECT_TRUE(category.IsPressedInPanel());
    EXPECT_TRUE(pButton->IsPressed());
    // Cancelling has to undo both the press and the highlight. If either stayed, the category
    // would go on treating the button as held or hovered although the mouse action is over.
    category.OnCancelMode();
    EXPECT_FALSE(category.IsPressedInPanel());
    EXPECT_FALSE(pButton->IsHighlighted());
    EXPECT_EQ(nullptr, category.OnMouseMove(CPoint(150, 10)));  // no panel was highlighted
    // Looking up an element by point or by ID depends on neither highlight nor press, so both
    // still find the button after everything was cancelled.
    EXPECT_EQ(pButton, category.HitTest(CPoint(10, 10)));
    EXPECT_EQ(pButton, category.FindByID(ID_RT_SAVE));
}

// A panel index outside the category is a caller's mistake, refused as the
// arrays refuse one; an index in range answers its panel.
TEST(RibbonCategory, APanelIndexOutOfRangeIsRefusedWithAnInvalidArgument)
{
    CZaraRibbonCategory category(nullptr, L"Home");
    CZaraRibbonPanel* pFirst = category.AddPanel(new CZaraRibbonPanel(L"Edit"));
    CZaraRibbonPanel* pSecond = category.AddPanel(new CZaraRibbonPanel(L"Find"));
    EXPECT_EQ(pFirst, category.GetPanel(0));
    EXPECT_EQ(pSecond, category.GetPanel(1));
    // The values cover a negative index, the first one past the end (two panels, so 2) and one far
    // beyond.
    for (int nIndex : {-1, 2, 1000}) {
        SCOPED_TRACE(nIndex);
        bool bRefused = false;
        try {
            category.GetPanel(nIndex);
        } catch (CInvalidArgException* e) {
            // The exception arrives as a pointer, so whoever catches it must release it with
            // Delete. That is why the test catches it by hand: gtest's throw macros would swallow
            // the pointer and leave the object behind.
            e->Delete();
            bRefused = true;
        }
        EXPECT_TRUE(bRefused);
    }
}

}  // namespace

namespace {


TEST(RibbonCategoryImages, ButtonsDrawTheirImageFromTheCategoryStrip)
{
    CZaraRibbonBar bar;
    CZaraRibbonCategory category(&bar, L"Home", 0, 0, CSize(16, 16), CSize(32, 32));
    HICON hRed = MakeSolidIcon(16, RGB(255, 0, 0));
    HICON hGreen = MakeSolidIcon(16, RGB(0, 200, 0));
    // The strip has to keep its own copy of the pixels, because both icons are destroyed right
    // after being added and the drawing below still needs them. The order of adding sets the
    // index: red is 0, green is 1.
    category.GetSmallImages().AddIcon(hRed, TRUE);
    category.GetSmallImages().AddIcon(hGreen, TRUE);
    ::DestroyIcon(hRed);
    ::DestroyIcon(hGreen);
    ASSERT_EQ(2, category.GetImageCount(FALSE));
    EXPECT_EQ(CSize(16, 16), category.GetImageSize(FALSE));

    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Edit"));
    auto* pButton = new CZaraRibbonButton(ID_RT_SAVE, L"Save", 1);
    pPanel->Add(pButton);
    // Only the small strip was filled. The button's index 1 therefore gives a 16 x 16 image there,
    // while the large size comes out as 0 x 0 instead of borrowing the small picture.
    EXPECT_EQ(CSize(16, 16), pButton->GetImageSize(CZaraBaseRibbonElement::kSmallImage));
    EXPECT_EQ(CSize(0, 0), pButton->GetImageSize(CZaraBaseRibbonElement::kLargeImage));
    EXPECT_TRUE(pButton->HasCompactMode());

    DibCanvas canvas(40, 40);
    pButton->DrawImage(&canvas.DC(), CZaraBaseRibbonElement::kSmallImage, CRect(4, 4, 20, 20));
    // Green at the centre proves that index 1 was picked and not the first image. The pixel at (2,
    // 2) lies outside the target rectangle, which starts at (4, 4), and must keep the canvas
    // white.
    EXPECT_EQ(RGB(0, 200, 0), canvas.Pixel(10, 10));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(2, 2));

    // Disabled, with grey images asked for: no colour left.
    bar.SetGrayDisabledImages(TRUE);
    pButton->m_bIsDisabled = TRUE;
    // The canvas is wiped so that the green from the first drawing cannot be read again.
    // Afterwards the pixel must differ from white, which shows that something was drawn, and have
    // equal red, green and blue parts, which makes it grey.
    canvas.Fill(RGB(255, 255, 255));
    pButton->DrawImage(&canvas.DC(), CZaraBaseRibbonElement::kSmallImage, CRect(4, 4, 20, 20));
    const COLORREF clr = canvas.Pixel(10, 10);
    EXPECT_NE(RGB(255, 255, 255), clr);
    EXPECT_EQ(GetRValue(clr), GetGValue(clr));
    EXPECT_EQ(GetGValue(clr), GetBValue(clr));

    // An index beyond the strip has no image.
    auto* pBeyond = new CZaraRibbonButton(ID_RT_PLAIN, L"Plain", 5);
    pPanel->Add(pBeyond);
    EXPECT_EQ(CSize(0, 0), pBeyond->GetImageSize(CZaraBaseRibbonElement::kSmallImage));
    EXPECT_FALSE(category.DrawImage(&canvas.DC(), CRect(0, 0, 16, 16), pBeyond, FALSE, 5, TRUE));

    // The icon returned here belongs to the caller, so the test destroys it once it has been
    // checked.
    HICON hIcon = pButton->GetIcon(FALSE);
    EXPECT_NE(nullptr, hIcon);
    if (hIcon != nullptr)
        ::DestroyIcon(hIcon);
}

}  // namespace

namespace {

namespace {

// A 24-bit 16 x 16 image: a blue square inside a magenta background.
HBITMAP MakeKeyedImage()
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // Width and height are both positive, which makes the rows run bottom-up. That does no harm
    // because the picture is symmetric. At 24 bits there is no alpha channel, so the background
    // can vanish only through a transparent colour.
    bmi.bmiHeader.biWidth = 16;
    bmi.bmiHeader.biHeight = 16;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    void* pBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    // Opaque text output with no text fills the rectangle with the background colour, which paints
    // an area without creating a brush. The second fill covers 4 to 12 in both directions, an 8 x
    // 8 square with a magenta border 4 wide.
    CRect rect(0, 0, 16, 16);
    ::SetBkColor(hdc, RGB(255, 0, 255));
    ::ExtTextOut(hdc, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    rect.DeflateRect(4, 4);
    ::SetBkColor(hdc, RGB(0, 0, 200));
    ::ExtTextOut(hdc, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    // The bitmap was taken out of the device context before that was deleted, so it can be used
    // freely. The caller has to delete it.
    return hbmp;
}

}  // namespace

TEST(RibbonCategoryImages, StripsTakeTheLibrarysTransparentColourBeforeTheyDraw)
{
    // The transparent colour is one setting for the whole library, so it is put back to "none",
    // the value -1, however the test ends. Otherwise later tests would draw with magenta removed.
    const ScopedRestore restoreColour([] { zara::SetToolBarImagesTransparentColor((COLORREF)-1); });
    CZaraRibbonCategory category(nullptr, L"Home", 0, 0, CSize(16, 16), CSize(32, 32));
    HBITMAP hbmp = MakeKeyedImage();
    // The image is added before any transparent colour is set. The cases below can therefore pass
    // only if the strip picks the colour up when it draws, not when the image is added.
    ASSERT_EQ(0, category.GetSmallImages().AddImage(hbmp, TRUE));
    ::DeleteObject(hbmp);
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Edit"));
    auto* pButton = new CZaraRibbonButton(ID_RT_SAVE, L"Save", 0);
    pPanel->Add(pButton);

    struct Case {
        const char* name;
        COLORREF clrLibrary;
        COLORREF clrBackground;  // what the image's background leaves on a white canvas
    } cases[] = {
        {"none set", (COLORREF)-1, RGB(255, 0, 255)},
        {"magenta", RGB(255, 0, 255), RGB(255, 255, 255)},
        {"none again", (COLORREF)-1, RGB(255, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zara::SetToolBarImagesTransparentColor(c.clrLibrary);
        DibCanvas canvas(24, 24);
        EXPECT_TRUE(category.DrawImage(&canvas.DC(), CRect(4, 4, 20, 20), pButton, FALSE, 0, FALSE));
        EXPECT_EQ(c.clrLibrary, category.GetSmallImages().GetTransparentColor());
        // The image is drawn at (4, 4), so canvas (12, 12) is image pixel (8, 8) in the blue
        // square and canvas (5, 5) is image pixel (1, 1) in the background. Canvas (2, 2) is
        // outside the image and stays white in each case.
        EXPECT_EQ(RGB(0, 0, 200), canvas.Pixel(12, 12));
        EXPECT_EQ(c.clrBackground, canvas.Pixel(5, 5));
        EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(2, 2));
    }
}

TEST(RibbonCategoryAccessibility, BackFromTheCategoryIsTheLastElementOfTheTabRow)
{
    RibbonHostFrame frame;
    CZaraRibbonCategory category(&frame.m_wndBar, L"Home");
    category.AddPanel(new CZaraRibbonPanel(L"Edit"));
    VARIANT start, end;
    start.vt = VT_I4;
    start.lVal = CHILDID_SELF;
    // An empty tab row: back to the group of the tabs.
    IAccessible* pTabs = frame.m_wndBar.GetTabsGroup().GetAccessible();
    ASSERT_NE(nullptr, pTabs);
    ASSERT_EQ(S_OK, category.accNavigate(NAVDIR_PREVIOUS, start, &end));
    ASSERT_EQ(VT_DISPATCH, end.vt);
    EXPECT_EQ(static_cast<IDispatch*>(pTabs), end.pdispVal);
    end.pdispVal->Release();
    pTabs->Release();

    auto* pFirst = new CZaraRibbonButton(ID_RT_OPEN, L"Open");
    auto* pLast = new CZaraRibbonButton(ID_RT_SAVE, L"Save");
    frame.m_wndBar.GetTabElements().AddButton(pFirst);
    frame.m_wndBar.GetTabElements().AddButton(pLast);
    IAccessible* pExpected = pLast->GetAccessible();
    ASSERT_NE(nullptr, pExpected);
    for (long navDir : {NAVDIR_LEFT, NAVDIR_PREVIOUS}) {
        SCOPED_TRACE(navDir);
        ASSERT_EQ(S_OK, category.accNavigate(navDir, start, &end));
        ASSERT_EQ(VT_DISPATCH, end.vt);
        // The expected pointer is cast to IDispatch because that is the interface type the VARIANT
        // carries; the comparison is then between pointers of the same kind.
        EXPECT_EQ(static_cast<IDispatch*>(pExpected), end.pdispVal);
        end.pdispVal->Release();
    }
    pExpected->Release();
    // Forward from the category itself still leads nowhere.
    EXPECT_EQ(S_FALSE, category.accNavigate(NAVDIR_NEXT, start, &end));
    frame.m_wndBar.GetTabElements().RemoveAll();
}

namespace category_test {

// A category that names a window of its own for screen readers.
class OwnWindowCategory : public CZaraRibbonCategory {
public:
    // Overriding this one operation must be enough to change the owner window. The last check of
    // the test below relies on it: the bar is set as parent too, yet GetOwner answers the other
    // window.
    CWnd* GetAccParentWnd() override { return m_pWnd; }
    CWnd* m_pWnd = nullptr;
};

}  // namespace category_test

// The window a category lives in for screen readers is its ribbon bar,
// and the accessible object asks for it through that operation.
TEST(RibbonCategoryAccessibility, TheWindowOfTheCategoryIsItsRibbonBar)
{
    CZaraRibbonBar bar;
    CZaraRibbonCategory category(&bar, L"Home");
    EXPECT_EQ(&bar, category.GetAccParentWnd());
    EXPECT_EQ(&bar, category.GetOwner());
    CZaraRibbonCategory alone;
    EXPECT_EQ(nullptr, alone.GetAccParentWnd());

    CWnd other;
    category_test::OwnWindowCategory derived;
    derived.SetParentRibbonBar(&bar);
    derived.m_pWnd = &other;
    EXPECT_EQ(&other, derived.GetOwner());
}

TEST(RibbonCategoryAccessibility, ChildrenAreTheVisiblePanels)
{
    RibbonHostFrame frame;
    CZaraRibbonCategory category(&frame.m_wndBar, L"Home");
    category.SetRect(CRect(0, 0, 400, 100));
    CZaraRibbonPanel* panels[3] = {};
    for (int i = 0; i < 3; ++i) {
        panels[i] = category.AddPanel(new CZaraRibbonPanel(i == 2 ? L"Third" : L"Other"));
        panels[i]->m_rectPanel = CRect(i * 100, 0, i * 100 + 90, 90);
    }
    // The middle panel is hidden by its mode, so child numbers are counted over the visible panels
    // from 1: child 1 is panels[0] and child 2 is panels[2]. The name "Third" given to the last
    // panel tells the two apart.
    panels[1]->m_dwVisibleModes = 0x2;
    frame.m_wndBar.SetCurrentModeMask(0x1);

    long nCount = 0;
    EXPECT_EQ(S_OK, category.get_accChildCount(&nCount));
    EXPECT_EQ(2, nCount);
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = 2;
    IDispatch* pDispatch = nullptr;
    ASSERT_EQ(S_OK, category.get_accChild(child, &pDispatch));
    ASSERT_NE(nullptr, pDispatch);
    pDispatch->Release();
    BSTR bstr = nullptr;
    ASSERT_EQ(S_OK, category.get_accName(child, &bstr));
    EXPECT_STREQ(L"Third", bstr);
    ::SysFreeString(bstr);
    // Three panels exist but two are visible, so 3 is already past the end and answers S_FALSE
    // rather than the hidden panel.
    child.lVal = 3;
    EXPECT_EQ(S_FALSE, category.get_accChild(child, &pDispatch));

    VARIANT start, end;
    start.vt = VT_I4;
    start.lVal = 2;
    EXPECT_EQ(S_FALSE, category.accNavigate(NAVDIR_NEXT, start, &end));
    // When there is no next child, the result must be marked empty, so a caller that reads it
    // finds no leftover value from an earlier navigation.
    EXPECT_EQ(VT_EMPTY, end.vt);
    EXPECT_EQ(S_OK, category.accNavigate(NAVDIR_PREVIOUS, start, &end));
    EXPECT_EQ(1, end.lVal);
    start.lVal = CHILDID_SELF;
    EXPECT_EQ(S_OK, category.accNavigate(NAVDIR_LASTCHILD, start, &end));
    EXPECT_EQ(2, end.lVal);
    // A child is identified by number, so any start that is not VT_I4 is rejected as an argument
    // error, which is different from the S_FALSE that means there is nothing in that direction.
    start.vt = VT_BSTR;
    EXPECT_EQ(E_INVALIDARG, category.accNavigate(NAVDIR_NEXT, start, &end));

    CZaraAccessibilityData data;
    category.FillAccessibleData(&frame.m_wndBar, data);
    EXPECT_EQ(CString(L"Home"), data.m_strName);
    EXPECT_EQ(CString(L"Group"), data.m_strValue);
    EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, data.m_nRole);
}

TEST(RibbonCategoryCopy, PanelsAreCopiedWithTheirCollapsedButtonsLinked)
{
    CZaraRibbonCategory src(nullptr, L"&Insert");
    src.SetKey(4);
    CZaraRibbonPanel* pPanel = src.AddPanel(new CZaraRibbonPanel(L"Tables"));
    pPanel->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Table"));
    src.GetCollapseOrder().Add(0);
    // Declared after the source, so it is destroyed first. That matters because the copied
    // elements and the panel's default button answer GetOriginal with pointers into the source.
    CZaraRibbonCategory copy;
    copy.CopyFrom(src);
    EXPECT_EQ(CString(L"Insert"), copy.GetName());
    EXPECT_EQ(4, copy.GetKey());
    ASSERT_EQ(1, copy.GetPanelCount());
    // The copy gets a panel object of its own; the link back to the source is kept at the level of
    // the elements and the default button.
    EXPECT_NE(pPanel, copy.GetPanel(0));
    EXPECT_EQ(pPanel->GetElement(0), copy.GetPanel(0)->GetElement(0)->GetOriginal());
    EXPECT_EQ(&pPanel->GetDefaultButton(), copy.GetPanel(0)->GetDefaultButton().GetOriginal());
    EXPECT_EQ(1, copy.GetCollapseOrder().GetSize());
}

}  // namespace

namespace {

TEST(RibbonCategoryActivation, ActivatingShowsThePanelsAndKeepsTheTime)
{
    CZaraRibbonCategory detached(nullptr, L"Alone");
    detached.SetActive(TRUE);
    EXPECT_FALSE(detached.IsActive());  // no bar: nothing happens

    RibbonHostFrame frame;
    CZaraRibbonCategory category(&frame.m_wndBar, L"Home");
    // Hiding the panels this way sets hide flag 1, the minimised state. Activating a category in
    // that state must not bring the panels back, and no activation time is recorded, which -1
    // stands for.
    category.ShowRibbonPanels(FALSE);
    EXPECT_EQ(1u, frame.m_wndBar.GetHideFlags());
    // Minimised, only the flag changes.
    category.SetActive(TRUE);
    EXPECT_TRUE(category.IsActive());
    EXPECT_EQ(-1, category.GetActivationTime());
    EXPECT_EQ(1u, frame.m_wndBar.GetHideFlags());

    category.SetActive(FALSE);
    // Flag 2 without flag 1 means hidden but not minimised. Here activation clears the flag and
    // shows the ribbon, and the time is noted so that a double click can later be matched to it.
    frame.m_wndBar.SetHideFlags(2);  // hidden, not minimised
    category.SetActive(TRUE);
    EXPECT_TRUE(category.IsActive());
    EXPECT_EQ(0u, frame.m_wndBar.GetHideFlags());
    EXPECT_GE(category.GetActivationTime(), 0);
    category.SetActive(FALSE);
    EXPECT_EQ(-1, category.GetActivationTime());
}

// The look is created from its runtime class, so the test has no chance to hand a value to the
// instance. A variable outside the class lets each case change the answer while the look stays in
// place.
BOOL s_bDwmCaption = FALSE;
class DwmCaptionLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(DwmCaptionLook)
public:
    BOOL IsDwmCaptionSupported() override { return s_bDwmCaption; }
};
IMPLEMENT_DYNCREATE(DwmCaptionLook, CZaraVisualManager)

TEST(RibbonCategoryActivation, AFrameCaptionOnGlassKeepsTheRibbonHidden)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(DwmCaptionLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); });
    struct Case {
        BOOL bReplaceCaption, bDwm;
        UINT nHideFlags;  // after activation, from "hidden, not minimised"
    };
    // Both conditions are needed to keep the ribbon hidden: the bar replaces the frame's caption
    // and the look supports the DWM caption. With either one missing, activation clears flag 2 as
    // usual. The category becomes active and gets its time in all four cases.
    const Case cases[] = {{FALSE, FALSE, 0}, {FALSE, TRUE, 0}, {TRUE, FALSE, 0}, {TRUE, TRUE, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bReplaceCaption << c.bDwm);
        s_bDwmCaption = c.bDwm;
        RibbonHostFrame frame;
        frame.m_wndBar.SetReplaceFrameCaption(c.bReplaceCaption);
        CZaraRibbonCategory category(&frame.m_wndBar, L"Home");
        frame.m_wndBar.SetHideFlags(2);
        category.SetActive(TRUE);
        EXPECT_TRUE(category.IsActive());
        EXPECT_EQ(c.nHideFlags, frame.m_wndBar.GetHideFlags());
        EXPECT_GE(category.GetActivationTime(), 0);
    }
    s_bDwmCaption = FALSE;
}

}  // namespace

namespace {

TEST(RibbonTab, KeysFromTheNameAndALineFeed)
{
    CZaraRibbonCategory home(nullptr, L"&Home");
    EXPECT_EQ(CString(L"H"), home.GetTab().GetKeys());
    // Text after the line feed gives the keys and is cut off the name. It takes precedence over
    // the ampersand, so the keys are F1 and not F; without a line feed the marked letter is used.
    CZaraRibbonCategory file(nullptr, L"&File\nF1");
    EXPECT_EQ(CString(L"File"), file.GetName());
    EXPECT_EQ(CString(L"F1"), file.GetTab().GetKeys());
    EXPECT_EQ(&file, file.GetTab().GetParentCategory());
    EXPECT_EQ(CSize(0, 0), file.GetTab().GetRegularSize(nullptr));
    EXPECT_FALSE(file.GetTab().IsStandalone());
    EXPECT_TRUE(file.GetTab().GetToolTipText().IsEmpty());

    // An element's shortcut goes through its category's tab.
    CZaraRibbonPanel* pPanel = home.AddPanel(new CZaraRibbonPanel(L"Edit"));
    auto* pButton = new CZaraRibbonButton(ID_RT_SAVE, L"Save");
    pButton->SetKeys(L"S");
    pPanel->Add(pButton);
    // The shortcut is put together from the outside in: Alt, then the keys of the category's tab
    // (H), then the button's own (S). A wrong key on the tab would show up in every element below
    // it.
    CZaraAccessibilityData data;
    pButton->FillAccessibleData(nullptr, data);
    EXPECT_EQ(CString(L"Alt, H, S"), data.m_strKeyboardShortcut);
    // The tab has no tooltip as long as its label is fully readable; once the label is cut short,
    // the tooltip supplies the full name.
    file.GetTab().m_bIsTruncated = TRUE;
    EXPECT_EQ(CString(L"File"), file.GetTab().GetToolTipText());
}

TEST(RibbonTab, DoubleClickOnTheActiveTabTogglesTheMinimisedRibbon)
{
    RibbonHostFrame frame;
    CZaraRibbonCategory category(&frame.m_wndBar, L"&Home");
    CZaraRibbonTab& tab = category.GetTab();
    tab.SetRect(CRect(10, 0, 70, 20));

    tab.OnLButtonDblClk(CPoint(20, 10));  // not active: nothing
    EXPECT_EQ(0u, frame.m_wndBar.GetHideFlags());
    category.SetActive(TRUE);
    // The activation has just been timed, so this double click counts as the one whose first click
    // activated the tab, and it must not minimise the ribbon at once.
    tab.OnLButtonDblClk(CPoint(20, 10));  // the pair that activated it
    EXPECT_EQ(0u, frame.m_wndBar.GetHideFlags());

    // Clearing the time stands in for waiting until the activation is long past. The same double
    // click is now a request of its own and minimises the ribbon.
    category.m_nActivationTime = -1;
    tab.OnLButtonDblClk(CPoint(20, 10));
    EXPECT_EQ(1u, frame.m_wndBar.GetHideFlags());
    // The frame keeps the messages it received, so the list grows from one entry to two over the
    // test. wParam carries the new state: 1 for minimised, 0 for restored.
    auto toggles = frame.Of(ZARA_ON_TOGGLE_RIBBON_MINIMIZE_STATE);
    ASSERT_EQ(1u, toggles.size());
    EXPECT_EQ(1u, toggles[0].wParam);

    // Minimised, the tab opens its category as a popup.
    CZaraAccessibilityData data;
    ASSERT_TRUE(tab.FillAccessibleData(&frame.m_wndBar, data));
    EXPECT_EQ(CString(L"Open"), data.m_strDefaultAction);
    EXPECT_NE(0u, data.m_dwState & STATE_SYSTEM_HASPOPUP);
    EXPECT_EQ(ROLE_SYSTEM_PAGETAB, data.m_nRole);
    EXPECT_EQ(CString(L"Alt, H"), data.m_strKeyboardShortcut);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR bstr = nullptr;
    // The direct query answers "Switch" even while the filled data says "Open" for the minimised
    // ribbon; the two come by different ways and have to be checked separately.
    ASSERT_EQ(S_OK, tab.get_accDefaultAction(self, &bstr));
    EXPECT_STREQ(L"Switch", bstr);
    ::SysFreeString(bstr);

    tab.OnLButtonDblClk(CPoint(20, 10));
    EXPECT_EQ(0u, frame.m_wndBar.GetHideFlags());
    toggles = frame.Of(ZARA_ON_TOGGLE_RIBBON_MINIMIZE_STATE);
    ASSERT_EQ(2u, toggles.size());
    EXPECT_EQ(0u, toggles[1].wParam);
    tab.FillAccessibleData(&frame.m_wndBar, data);
    EXPECT_EQ(CString(L"Switch"), data.m_strDefaultAction);
    EXPECT_NE(0u, data.m_dwState & STATE_SYSTEM_SELECTED);

    // With minimising forbidden, a double click that would otherwise set flag 1 leaves the flags
    // at 0.
    frame.m_wndBar.SetCanMinimize(FALSE);
    tab.OnLButtonDblClk(CPoint(20, 10));
    EXPECT_EQ(0u, frame.m_wndBar.GetHideFlags());
}

TEST(RibbonTab, KeyTipIsCentredUnderTheLabel)
{
    DibCanvas canvas(200, 60);
    CZaraRibbonCategory category(nullptr, L"&View");
    CZaraRibbonTab& tab = category.GetTab();
    tab.SetRect(CRect(20, 0, 120, 24));
    const CSize size = tab.GetKeyTipSize(&canvas.DC());
    const CRect rect = tab.GetKeyTipRect(&canvas.DC(), FALSE);
    EXPECT_EQ(size, rect.Size());
    // The tab ends at y = 24, so the key tip starts 2 above its lower edge and overlaps it
    // slightly. Its middle is that of the tab, (20 + 120) / 2 = 70, with one pixel allowed for
    // rounding an odd width.
    EXPECT_EQ(22, rect.top);
    EXPECT_NEAR(70, rect.CenterPoint().x, 1);
    // A tab without a rectangle is not on screen, so it must yield an empty key tip rectangle
    // instead of one placed near the origin.
    tab.SetRect(CRect());
    EXPECT_TRUE(tab.GetKeyTipRect(&canvas.DC(), FALSE).IsRectEmpty());
}

}  // namespace
