// The customise button at the end of a toolbar: its place, the buttons it
// lists when they do not fit, its popup, and the rows of a toolbar's button
// list that show, hide and put back buttons.

#include "CCustomizeButton.h"
#include "CZaraCustomizeMenuButton.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"
#include "ToolbarTestSupport.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarMessages.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <sstream>

// A look whose answers on pushed glyphs and whole-row highlights the tests
// choose; it records the row highlight and the check frame's style, and
// fills button interiors white.
class CChevronTestLook : public CZaraVisualManager {
    // The look is installed through its runtime class, so the tests never hold the object as this
    // type. That is why its answers and records below are static members.
    DECLARE_DYNCREATE(CChevronTestLook)
public:
    BOOL IsToolbarTextMargin() override { return s_bTextMargin; }
    BOOL IsHighlightWholeMenuItem() override { return s_bWholeRow; }
    void OnFillButtonInterior(CDC* pDC, CZaraToolbarButton*, CRect rect, ButtonState) override
    {
        // InkBounds counts near-white pixels as background, so a white interior leaves just the
        // glyphs to be measured.
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
    }
    // The first highlight of a draw is the row's own; the item drawing
    // that follows may light its text part again.
    void OnHighlightMenuItem(CDC*, CZaraToolbarMenuButton*, CRect rect, COLORREF&) override
    {
        // The rectangle is taken only while all four recorded coordinates are zero. A test that
        // draws more than once has to clear s_rectHighlight before each draw, or it reads the
        // first draw's value again.
        if (s_rectHighlight.IsRectNull())
            s_rectHighlight = rect;
    }
    void OnDrawMenuImageBorder(CDC*, CZaraToolbarMenuButton* pButton, CRect, ButtonState) override
    {
        // The style is read during the call, so it also catches bits that the button carries only
        // while its check frame is being drawn.
        s_nBorderStyle = pButton->m_nStyle;
    }

    static BOOL s_bTextMargin;
    static BOOL s_bWholeRow;
    static CRect s_rectHighlight;
    static UINT s_nBorderStyle;
};

IMPLEMENT_DYNCREATE(CChevronTestLook, CZaraVisualManager)

BOOL CChevronTestLook::s_bTextMargin = TRUE;
BOOL CChevronTestLook::s_bWholeRow = FALSE;
CRect CChevronTestLook::s_rectHighlight;
UINT CChevronTestLook::s_nBorderStyle = 0;

namespace {

// The test look is the current look for the scope.
class ChevronTestLookScope {
public:
    // The statics outlive a scope, so they go back to their defaults here and one test's choices
    // do not reach the next.
    ChevronTestLookScope()
    {
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CChevronTestLook));
        CChevronTestLook::s_bTextMargin = TRUE;
        CChevronTestLook::s_bWholeRow = FALSE;
        CChevronTestLook::s_rectHighlight.SetRectEmpty();
        CChevronTestLook::s_nBorderStyle = 0;
    }
    ~ChevronTestLookScope() { CZaraVisualManager::SetDefaultManager(nullptr); }
};

// The bounds of the pixels that are not white.
CRect InkBounds(const DibCanvas& canvas)
{
    // The rectangle starts inside out, so the first pixel with ink sets all four edges. An
    // all-white canvas leaves left greater than right, which a caller can test for.
    CRect rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (DibCanvas::Near(canvas.Pixel(x, y), RGB(255, 255, 255), 8))
                continue;
            rect.left = std::min<LONG>(rect.left, x);
            rect.top = std::min<LONG>(rect.top, y);
            // Right and bottom are exclusive, as in any CRect: a single pixel of ink at (3, 4)
            // gives (3, 4, 4, 5).
            rect.right = std::max<LONG>(rect.right, x + 1);
            rect.bottom = std::max<LONG>(rect.bottom, y + 1);
        }
    }
    return rect;
}

// A popup that records when it is shown and hidden.
class CShowRecordingPopup : public CZaraPopupMenu {
public:
    std::vector<std::string> m_shows;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The wParam of WM_SHOWWINDOW is nonzero when the window is being shown and zero when it
        // is being hidden. The message still goes on to the base class, so the popup behaves as
        // usual.
        if (message == WM_SHOWWINDOW)
            m_shows.push_back(wParam ? "show" : "hide");
        return CZaraPopupMenu::WindowProc(message, wParam, lParam);
    }
};

const UINT ID_CUSTOMIZE = 900;

// Holds a toolbar inside a test frame, with its row height and column width measured once so that
// tests can work out expected positions. Hidden and Rows turn the chevron's list and a popup into
// text that can be compared in one step.
class CustomizeTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        ASSERT_TRUE(m_bar.CreateIn(&m_frame));
        m_nRow = m_bar.GetRowHeight();
        m_nCol = m_bar.GetColumnWidth();
        // Making a quick-customisation popup switches this static off, so its value is kept here
        // for TearDown to put back.
        m_bSavedRecentlyUsed = CZaraMenuBar::m_bRecentlyUsedMenus;
    }
    void TearDown() override
    {
        // The pointer is static and ButtonListTest aims it at m_bar, so it is cleared before that
        // bar is destroyed.
        CZaraCustomizeMenuButton::m_pCustomizedBar = nullptr;
        CZaraMenuBar::m_bRecentlyUsedMenus = m_bSavedRecentlyUsed;
        m_bar.DestroyWindow();
        ToolbarTest::TearDown();
    }
    CCustomizeButton* Chevron() const { return DYNAMIC_DOWNCAST(CCustomizeButton, m_bar.GetCustomizeButton()); }
    // Asks the chevron itself for its width on a horizontal bar. The answer depends on its state:
    // a chevron marked empty measures zero, so a test that needs the full width clears that mark
    // first.
    int ChevronWidth()
    {
        CClientDC dc(&m_bar);
        return Chevron()->OnCalculateSize(&dc, CSize(m_nCol, m_nRow), TRUE).cx;
    }
    // The command ids of the hidden list, "|" for a separator.
    std::string Hidden()
    {
        std::ostringstream out;
        CObList& list = Chevron()->GetInvisibleButtons();
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CZaraToolbarButton*>(list.GetNext(pos));
            // The stream position is zero only before the first entry, so a space goes between
            // entries and none leads the string.
            out << (out.tellp() > 0 ? " " : "");
            if (pButton->m_nStyle & TBBS_SEPARATOR)
                out << '|';
            else
                out << pButton->m_nID;
        }
        return out.str();
    }
    // The popup's rows: "id text", "|" for a separator.
    static std::vector<std::string> Rows(CZaraPopupMenu& popup)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
            CZaraToolbarMenuButton* pItem = popup.GetMenuItem(i);
            // A missing item is written as a separator too, so a wrong row shows up in the
            // comparison instead of crashing the helper.
            if (pItem == nullptr || (pItem->m_nStyle & TBBS_SEPARATOR)) {
                rows.push_back("|");
                continue;
            }
            std::ostringstream out;
            out << static_cast<int>(pItem->m_nID) << ' ' << CStringA(pItem->m_strText).GetString();
            rows.push_back(out.str());
        }
        return rows;
    }

    TestFrame m_frame;
    CTestToolBar m_bar;
    int m_nRow = 0;
    int m_nCol = 0;
    BOOL m_bSavedRecentlyUsed = FALSE;
};

// Follows one chevron through being enabled, pushed along by a new button, enabled again with
// other settings and taken away.
TEST_F(CustomizeTest, ChevronIsTheLastButtonAndComesAndGoes)
{
    m_bar.Fill("bb");
    m_bar.EnableCustomizeButton(TRUE, ID_CUSTOMIZE, L"Customize...", FALSE);
    ASSERT_EQ(3, m_bar.GetCount());
    CCustomizeButton* pChevron = Chevron();
    ASSERT_NE(nullptr, pChevron);
    EXPECT_EQ(pChevron, m_bar.GetButton(2));
    EXPECT_EQ(ID_CUSTOMIZE, pChevron->GetCustomizeCmdId());
    EXPECT_EQ(&m_bar, pChevron->GetParentToolbar());
    EXPECT_FALSE(m_bar.IsQuickCustomize());
    EXPECT_FALSE(pChevron->CanBeStored());

    // New buttons go before it; enabling again changes the same button.
    EXPECT_EQ(2, m_bar.InsertButton(new CZaraToolbarButton(20, -1)));
    EXPECT_EQ(pChevron, m_bar.GetButton(3));
    m_bar.EnableCustomizeButton(TRUE, ID_CUSTOMIZE + 1, L"More", TRUE);
    EXPECT_EQ(4, m_bar.GetCount());
    // The same pointer comes back after the second call, so code holding the chevron is not left
    // with a deleted button when its command or text changes.
    EXPECT_EQ(pChevron, Chevron());
    EXPECT_EQ(ID_CUSTOMIZE + 1, pChevron->GetCustomizeCmdId());
    EXPECT_EQ(CString(L"More"), pChevron->GetCustomizeItemText());
    EXPECT_TRUE(m_bar.IsQuickCustomize());

    m_bar.EnableCustomizeButton(FALSE, 0, CString());
    EXPECT_EQ(nullptr, m_bar.GetCustomizeButton());
    EXPECT_EQ("10 11 20", Describe(m_bar));
}

// Lays the same bar out at several widths and checks which buttons go on the hidden list. The
// buttons have ids 10 to 14, with the separator at index 2, so id 13 sits at index 4 and id 14 at
// index 5.
TEST_F(CustomizeTest, ButtonsThatDoNotFitAreListedBehindTheChevron)
{
    m_bar.Fill("bb|bbb");
    m_bar.EnableCustomizeButton(TRUE, ID_CUSTOMIZE, L"Customize...", FALSE);
    const int w = ChevronWidth();
    ASSERT_GT(w, 0);
    const int c = m_nCol, h = m_nRow;

    // Room for "bb|b" and the chevron.
    const int nWidth = 1 + 3 * c + 8 + w;
    m_bar.LayOut(nWidth, h);
    EXPECT_EQ("13 14", Hidden());
    EXPECT_TRUE(m_bar.GetButton(4)->IsHidden());
    EXPECT_TRUE(m_bar.GetButton(4)->m_rect.IsRectEmpty());
    // The chevron sits against the right end of the bar and stops one pixel short of it, so its
    // rectangle is w - 1 wide.
    EXPECT_EQ(CRect(nWidth - w, 0, nWidth - 1, h), Chevron()->m_rect);

    // Everything fits: nothing listed, the chevron still offers its command.
    m_bar.LayOut(1 + 5 * c + 8 + w, h);
    EXPECT_EQ("", Hidden());
    EXPECT_FALSE(Chevron()->m_rect.IsRectEmpty());

    // Exactly room for the buttons: with a command the last one makes way
    // for the chevron; without one it stays and the chevron takes no room.
    m_bar.LayOut(1 + 5 * c + 8, h);
    EXPECT_EQ("14", Hidden());
    m_bar.EnableCustomizeButton(TRUE, 0, CString(), FALSE);
    // Runs the layout again at the same client width, so the change in the result comes from the
    // missing command alone.
    m_bar.RecalcButtonLocations();
    EXPECT_EQ("", Hidden());
    EXPECT_FALSE(m_bar.GetButton(5)->IsHidden());
    EXPECT_TRUE(Chevron()->m_rect.IsRectEmpty());

    // A floating bar's chevron takes no space and lists nothing.
    m_bar.EnableCustomizeButton(TRUE, ID_CUSTOMIZE, L"Customize...", FALSE);
    m_bar.LayOut(1 + 3 * c, h);
    // There has to be something on the list before the bar floats, or the empty list checked below
    // would prove nothing.
    ASSERT_NE("", Hidden());
    // Only the flag is set and the window stays where it is, which is enough for the layout to
    // treat the bar as floating.
    m_bar.m_nFloating = 1;
    m_bar.RecalcButtonLocations();
    EXPECT_EQ("", Hidden());
    EXPECT_TRUE(Chevron()->m_rect.IsRectEmpty());
}

// Invalidates the chevron with and without an extra size and compares the bar's pending update
// rectangle with the one worked out from the table.
TEST_F(CustomizeTest, ChevronRepaintTakesInTheAreaTheLookPaintsBeyondIt)
{
    m_bar.Fill("bb");
    m_bar.EnableCustomizeButton(TRUE, ID_CUSTOMIZE, L"Customize...", FALSE);
    // The bar is 20 pixels taller than a row, so the area below the chevron lies inside the client
    // area and is not clipped away.
    m_bar.LayOut(200, m_nRow + 20);
    // A hidden window gathers no update region, so the frame has to be visible here. It is shown
    // without being activated.
    m_frame.ShowWindow(SW_SHOWNOACTIVATE);
    CRect rectClient;
    m_bar.GetClientRect(rectClient);
    const CRect rectChevron = Chevron()->m_rect;
    ASSERT_FALSE(rectChevron.IsRectEmpty());

    struct Case {
        CSize sizeExtra;
        BOOL bUseExtra;
        CRect rectPending;  // relative to the chevron's rectangle
    };
    // Each number is added to the matching edge of the chevron's rectangle. The plain repaint
    // already reaches 10 pixels further right and down. An extra size of 4 by 3 widens it on every
    // side, to -4 and -3 at the left and top and to 10 + 4 = 14 and 10 + 3 = 13 at the right and
    // bottom. With the use flag off the extra size has no effect.
    const Case kCases[] = {
        {CSize(0, 0), TRUE, CRect(0, 0, 10, 10)},
        {CSize(4, 3), TRUE, CRect(-4, -3, 14, 13)},
        {CSize(4, 3), FALSE, CRect(0, 0, 10, 10)},
    };
    for (const Case& c : kCases) {
        m_bar.UpdateWindow();
        // Whatever is still waiting to be painted is dropped, so the update rectangle read below
        // comes from InvalidateButton alone.
        m_bar.ValidateRect(nullptr);
        Chevron()->SetExtraSize(c.sizeExtra.cx, c.sizeExtra.cy);
        Chevron()->m_bUseExtraSize = c.bUseExtra;
        EXPECT_EQ(Chevron(), m_bar.InvalidateButton(m_bar.GetCount() - 1));
        CRect rectExpected(rectChevron.left + c.rectPending.left, rectChevron.top + c.rectPending.top,
                           rectChevron.right + c.rectPending.right, rectChevron.bottom + c.rectPending.bottom);
        // Windows keeps the update region within the client area, so the expected rectangle is cut
        // the same way. This matters at the top and right, where the chevron lies close to the
        // edge.
        rectExpected &= rectClient;
        CRect rectPending;
        EXPECT_TRUE(m_bar.GetUpdateRect(&rectPending, FALSE));
        EXPECT_EQ(rectExpected, rectPending) << c.sizeExtra.cx << ' ' << c.bUseExtra;
    }
    Chevron()->SetExtraSize(0, 0);
    m_bar.ValidateRect(nullptr);
    m_frame.ShowWindow(SW_HIDE);
}

// Measures the bar first without a chevron, then compares each case with that size: the width may
// grow by the chevron's width and the height must not change.
TEST_F(CustomizeTest, SizeAskedForLeavesOutAChevronThatOffersNothing)
{
    m_bar.Fill("bb|b");
    const CSize sizePlain = m_bar.CalcFixedLayout(FALSE, TRUE);
    struct Case {
        UINT uiCmd;
        int cxBar;      // the client width laid out before the bar is measured
        bool bChevron;  // the chevron's width counts
    };
    // The third case has no command but leaves room for one button only. The others go behind the
    // chevron, and that alone makes its width count.
    const Case kCases[] = {
        {0, 400, false},            // nothing to offer
        {ID_CUSTOMIZE, 400, true},  // its own command
        {0, 1 + m_nCol, true},      // buttons hidden behind it
    };
    for (const Case& c : kCases) {
        m_bar.EnableCustomizeButton(TRUE, c.uiCmd, L"Customize...", FALSE);
        m_bar.LayOut(c.cxBar, m_nRow);
        Chevron()->SetEmpty(FALSE);  // its full width, whatever the last measure left
        const int w = ChevronWidth();
        ASSERT_GT(w, 0);
        const CSize size = m_bar.CalcFixedLayout(FALSE, TRUE);
        EXPECT_EQ(sizePlain.cx + (c.bChevron ? w : 0), size.cx) << c.uiCmd << ' ' << c.cxBar;
        EXPECT_EQ(sizePlain.cy, size.cy) << c.uiCmd << ' ' << c.cxBar;
        // Removing the chevron gives the next case a new one, with no state carried over.
        m_bar.EnableCustomizeButton(FALSE, 0, CString());
    }
}

// Fills the hidden list by hand, checks the rows made from it, and then runs rows to see that each
// finds its own button.
TEST_F(CustomizeTest, ChevronMenuListsHiddenButtonsThenTheCustomiseItem)
{
    // Hidden: a leading separator, Back without text, a separator, Next
    // with its own text, a trailing separator.
    m_bar.Fill("");
    const char* layout[] = {"|", "back", "|", "next", "|"};
    for (const char* p : layout) {
        CZaraToolbarButton* pButton = nullptr;
        if (std::string(p) == "|") {
            pButton = new CZaraToolbarButton;
            pButton->m_nStyle = TBBS_SEPARATOR;
        } else {
            // Back gets no text of its own, yet its row is expected to read "Wizard &Back", so the
            // popup must find a text for such a button elsewhere.
            pButton = new CZaraToolbarButton(std::string(p) == "back" ? ID_TB_BACK : ID_TB_NEXT, -1,
                                             std::string(p) == "back" ? nullptr : L"&Next");
        }
        m_bar.InsertButton(pButton);
    }
    m_bar.EnableCustomizeButton(TRUE, ID_CUSTOMIZE, L"Customize...", FALSE);
    // The buttons are put on the list directly, without a layout, so what counts as hidden does
    // not depend on any width.
    for (int i = 0; i < 5; ++i)
        Chevron()->GetInvisibleButtons().AddTail(m_bar.GetButton(i));

    std::unique_ptr<CZaraPopupMenu> pPopup(Chevron()->CreatePopupMenu());
    ASSERT_NE(nullptr, pPopup);
    // Five hidden entries and the command make five rows. The leading separator is dropped, and
    // the trailing one also serves as the line before the customise item, so no two separators
    // meet.
    const std::vector<std::string> expected = {"1 Wizard &Back", "|", "2 &Next", "|", "900 Customize..."};
    EXPECT_EQ(expected, Rows(*pPopup));
    EXPECT_TRUE(pPopup->m_bToolbarOptions);
    EXPECT_TRUE(pPopup->IsRightAlign());
    EXPECT_EQ(m_bar.GetOwner(), pPopup->GetMessageWnd());

    // A row runs the hidden button it stands for, past the leading separator.
    MSG msg;
    // Old commands are taken off the queue first, so each message found below was posted by the
    // InvokeCommand call just before it.
    while (::PeekMessage(&msg, m_frame.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
    // Row 2 stands for entry 3 of the hidden list and row 0 for entry 1, because the dropped
    // separator shifts them by one. Looking entries up by plain row number would run the wrong
    // button.
    EXPECT_TRUE(Chevron()->InvokeCommand(pPopup->GetMenuBar(), pPopup->GetMenuItem(2)));
    ASSERT_TRUE(::PeekMessage(&msg, m_frame.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(static_cast<WPARAM>(ID_TB_NEXT), msg.wParam);
    EXPECT_TRUE(Chevron()->InvokeCommand(pPopup->GetMenuBar(), pPopup->GetMenuItem(0)));
    ASSERT_TRUE(::PeekMessage(&msg, m_frame.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(static_cast<WPARAM>(ID_TB_BACK), msg.wParam);
    // This button has a valid command but is not a row of the popup, so it is refused.
    CZaraToolbarButton stranger(ID_TB_FINISH, -1);
    EXPECT_FALSE(Chevron()->InvokeCommand(pPopup->GetMenuBar(), &stranger));

    // In customise mode it opens nothing.
    CZaraToolBar::m_bCustomizeMode = TRUE;
    EXPECT_EQ(nullptr, Chevron()->CreatePopupMenu());
    // The mode is a static shared by every toolbar, so it is switched off again for the tests that
    // follow.
    CZaraToolBar::m_bCustomizeMode = FALSE;
}

// Checks the nested menu built when quick customisation is on: one top row, which holds an entry
// for this bar followed by the customise command.
TEST_F(CustomizeTest, QuickCustomisationOffersTheBarsButtonList)
{
    m_bar.Fill("bb");
    // The ampersand and the trailing space are there to be removed: the bar's entry is expected to
    // read "Standard".
    m_bar.SetWindowText(L"&Standard ");
    m_bar.EnableCustomizeButton(TRUE, ID_CUSTOMIZE, L"Customize...", TRUE);
    // Set to TRUE so that the FALSE found afterwards can only come from CreatePopupMenu. TearDown
    // restores the saved value.
    CZaraMenuBar::m_bRecentlyUsedMenus = TRUE;

    std::unique_ptr<CZaraPopupMenu> pPopup(Chevron()->CreatePopupMenu());
    ASSERT_NE(nullptr, pPopup);
    ASSERT_EQ(1, pPopup->GetMenuItemCount());
    CZaraToolbarMenuButton* pAddRemove = pPopup->GetMenuItem(0);
    EXPECT_EQ(CString(L"&Add or Remove Buttons"), pAddRemove->m_strText);
    EXPECT_TRUE(pAddRemove->m_bQuickCustomMode);
    EXPECT_FALSE(CZaraMenuBar::m_bRecentlyUsedMenus);

    // One entry for this bar holding its control id, then the command.
    const CObList& entries = pAddRemove->GetCommands();
    ASSERT_EQ(2, entries.GetCount());
    auto* pEntry = static_cast<CZaraToolbarMenuButton*>(entries.GetHead());
    EXPECT_EQ(CString(L"Standard"), pEntry->m_strText);
    EXPECT_EQ(CZaraToolbarMenuButton::kSubMenuId, pEntry->m_nID);
    ASSERT_EQ(1, pEntry->GetCommands().GetCount());
    auto* pPlaceholder = static_cast<CZaraToolbarMenuButton*>(pEntry->GetCommands().GetHead());
    EXPECT_EQ(1u, pPlaceholder->m_nID);
    // The bar's entry does not list buttons yet. It holds one placeholder whose text is the bar's
    // control id written in decimal.
    EXPECT_EQ(CString(L"59392"), pPlaceholder->m_strText);
    EXPECT_EQ(ID_CUSTOMIZE, static_cast<CZaraToolbarMenuButton*>(entries.GetTail())->m_nID);

    // A right-to-left bar's menu is not right-aligned.
    m_bar.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    std::unique_ptr<CZaraPopupMenu> pRtl(Chevron()->CreatePopupMenu());
    ASSERT_NE(nullptr, pRtl);
    EXPECT_FALSE(pRtl->IsRightAlign());
}

// Rows of the bar's button list in a popup of their own.
class ButtonListTest : public CustomizeTest {
protected:
    // Leaves the bar as "10 | 12" while its list of original buttons still has four entries. The
    // removed button 11 is what a row can later put back.
    void SetUp() override
    {
        CustomizeTest::SetUp();
        // A zero id makes a separator, so index 1 is the line between 10 and 11.
        const UINT ids[] = {10, 0, 11, 12};
        ASSERT_TRUE(m_bar.SetButtons(ids, 4));
        ASSERT_EQ(4, m_bar.GetOrigResetButtons().GetCount());
        ASSERT_TRUE(m_bar.RemoveButton(2));
        ASSERT_EQ("10 | 12", Describe(m_bar));
        // Rows carry no pointer to a bar of their own here. They act on the one this static names,
        // so it is set before any row is made.
        CZaraCustomizeMenuButton::m_pCustomizedBar = &m_bar;
    }
    // Adds a row for a button. For one that exists, iIndex is its place in the bar; for a missing
    // one it is the place it returns to. The popup keeps its own copy, so the pointer returned is
    // that copy and not the local row.
    CZaraCustomizeMenuButton* AddRow(UINT uiCmd, int iIndex, BOOL bExist)
    {
        CZaraCustomizeMenuButton row(uiCmd, nullptr, -1, L"row");
        row.SetItem(iIndex, bExist, FALSE);
        return DYNAMIC_DOWNCAST(CZaraCustomizeMenuButton, m_popup.GetMenuItem(m_popup.InsertItem(row)));
    }

    CZaraPopupMenu m_popup;
};

TEST_F(ButtonListTest, RowsShowHideAndPutBackTheBarsButtons)
{
    CZaraCustomizeMenuButton* p10 = AddRow(10, 0, TRUE);
    CZaraCustomizeMenuButton* p11 = AddRow(11, 2, FALSE);
    // Rows 11 and 12 both have index 2: 12 stands there now, and 11 would go in there.
    CZaraCustomizeMenuButton* p12 = AddRow(12, 2, TRUE);
    ASSERT_TRUE(p10 != nullptr && p11 != nullptr && p12 != nullptr);
    EXPECT_TRUE(p10->m_bShow && p10->m_bExist);
    EXPECT_FALSE(p11->m_bShow || p11->m_bExist);
    EXPECT_EQ(2, p11->m_nIndex);

    // Hiding a button hides the separator after it.
    EXPECT_TRUE(p10->OnClickMenuItem());
    EXPECT_FALSE(m_bar.GetButton(0)->m_bVisible);
    EXPECT_FALSE(m_bar.GetButton(1)->m_bVisible);
    EXPECT_FALSE(p10->m_bShow);
    EXPECT_TRUE(p10->OnClickMenuItem());
    EXPECT_TRUE(m_bar.GetButton(0)->m_bVisible && m_bar.GetButton(1)->m_bVisible);

    // Putting 11 back moves the rows after it along.
    EXPECT_TRUE(p11->OnClickMenuItem());
    EXPECT_EQ("10 | 11 12", Describe(m_bar));
    EXPECT_TRUE(p11->m_bExist && p11->m_bShow);
    EXPECT_EQ(2, p11->m_nIndex);
    // Button 11 took index 2, so 12 moved to 3 and its row has to follow. With the old index, the
    // next click would hide 11 instead of 12.
    EXPECT_EQ(3, p12->m_nIndex);
    EXPECT_TRUE(p12->OnClickMenuItem());
    EXPECT_FALSE(m_bar.GetButton(3)->m_bVisible);
    EXPECT_TRUE(m_bar.GetButton(2)->m_bVisible);
}

// Clicks the reset row twice over, first for an ordinary bar and then for a user-defined one, and
// looks for the message that asks the bar to reset.
TEST_F(ButtonListTest, ResetRowAsksTheBarUnlessItIsUserDefined)
{
    CZaraCustomizeMenuButton* pReset = AddRow(CZaraCustomizeMenuButton::kNoCommandId,
                                              CZaraCustomizeMenuButton::kResetItemIndex, FALSE);
    ASSERT_NE(nullptr, pReset);
    EXPECT_TRUE(pReset->m_bEnabled);
    EXPECT_FALSE(pReset->m_bShow);
    // The answer here is FALSE and the request is posted to the bar, so it waits in the queue. The
    // disabled row further down answers TRUE and posts nothing.
    EXPECT_FALSE(pReset->OnClickMenuItem());
    MSG msg;
    EXPECT_TRUE(::PeekMessage(&msg, m_bar.GetSafeHwnd(), ZARATOOLBAR_RESETRPROMPT, ZARATOOLBAR_RESETRPROMPT,
                              PM_REMOVE));

    const zara::ToolbarFrameTable* pSaved = &zara::ToolbarFrames();
    // A copy of the current table with one entry replaced, so the other frame functions keep
    // working.
    zara::ToolbarFrameTable table = *pSaved;
    table.pfnIsUserToolbarID = [](CWnd*, CWnd*) -> BOOL { return TRUE; };
    zara::SetToolbarFrameTable(&table);
    CZaraCustomizeMenuButton* pUserReset = AddRow(CZaraCustomizeMenuButton::kNoCommandId,
                                                  CZaraCustomizeMenuButton::kResetItemIndex, FALSE);
    // Whether the row is enabled is settled while it is made, so the table can be put back before
    // the click. Doing it before the ASSERT also means that a failure cannot leave the program
    // pointing at this local table.
    zara::SetToolbarFrameTable(pSaved);
    ASSERT_NE(nullptr, pUserReset);
    EXPECT_FALSE(pUserReset->m_bEnabled);
    EXPECT_TRUE(pUserReset->OnClickMenuItem());
    EXPECT_FALSE(::PeekMessage(&msg, m_bar.GetSafeHwnd(), ZARATOOLBAR_RESETRPROMPT, ZARATOOLBAR_RESETRPROMPT,
                               PM_REMOVE));
}

// Clicks a row in a real popup window and checks the order of its show and hide messages: it must
// go away first, come back after, and end up visible.
TEST_F(ButtonListTest, ShowingAButtonHidesTheOutermostMenuWhileTheBarRepaints)
{
    // Animation, shadows and sound are switched off for the scope, to keep the popup's appearance
    // plain and immediate.
    ScopedValue<int> animation(CZaraPopupMenu::m_AnimationType, 0);
    ScopedValue<BOOL> shadows(CZaraMenuBar::m_bMenuShadows, FALSE);
    ScopedValue<BOOL> sound(CZaraPopupMenu::m_bMenuSound, FALSE);
    auto* pPopup = new CShowRecordingPopup;
    CZaraCustomizeMenuButton row(10, nullptr, -1, L"row");
    row.SetItem(0, TRUE, FALSE);
    pPopup->InsertItem(row);
    ASSERT_TRUE(pPopup->Create(&m_frame, 10, 10, nullptr, FALSE, TRUE));
    HWND hwndPopup = pPopup->GetSafeHwnd();
    // Runs on an early return from a failed ASSERT as well. The handle is checked because the
    // window may already be gone by then.
    ScopedRestore destroy([hwndPopup] {
        if (::IsWindow(hwndPopup))
            ::DestroyWindow(hwndPopup);
    });
    auto* pRow = DYNAMIC_DOWNCAST(CZaraCustomizeMenuButton, pPopup->GetMenuItem(0));
    ASSERT_NE(nullptr, pRow);
    // Creating the popup may have recorded a show of its own, so the record starts afresh before
    // the click.
    pPopup->m_shows.clear();

    EXPECT_TRUE(pRow->OnClickMenuItem());
    EXPECT_FALSE(m_bar.GetButton(0)->m_bVisible);
    const std::vector<std::string> expected = {"hide", "show"};
    EXPECT_EQ(expected, pPopup->m_shows);
    EXPECT_TRUE(pPopup->IsWindowVisible());
}

// Where a highlighted row of the list starts its highlight: past the two
// image columns, but from the row's start in a look that lights whole rows
// and on the reset row.
TEST_F(ButtonListTest, AHighlightedRowIsLitFromWhereItsLookAndKindSay)
{
    ChevronTestLookScope look;
    // Both sizes are read after the test look is installed, so they are the ones the row will use
    // when it draws.
    const int nMargin = CZaraVisualManager::GetInstance()->GetMenuImageMarginSize();
    const int nImage = CZaraToolBar::GetMenuImageSize().cx;
    struct Case {
        const char* pszName;
        BOOL bReset;
        BOOL bWholeRow;
        int nLeft;
    } cases[] = {
        {"button row", FALSE, FALSE, 2 + 5 * nMargin + 2 * nImage},
        {"button row, whole-row look", FALSE, TRUE, 2},
        {"reset row", TRUE, FALSE, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CChevronTestLook::s_bWholeRow = c.bWholeRow;
        CChevronTestLook::s_rectHighlight.SetRectEmpty();
        CZaraCustomizeMenuButton row(c.bReset ? CZaraCustomizeMenuButton::kNoCommandId : 10, nullptr, -1, L"row");
        row.SetItem(c.bReset ? CZaraCustomizeMenuButton::kResetItemIndex : 0, !c.bReset, FALSE);
        DibCanvas canvas(200, 24);
        const CRect rect(0, 0, 200, 24);
        row.OnDraw(&canvas.DC(), rect, nullptr, TRUE, FALSE, TRUE);
        // The highlight ends one pixel inside the right and bottom edges of the 200 by 24 row in
        // every case; only its left edge varies.
        EXPECT_EQ(CRect(c.nLeft, 0, 199, 23), CChevronTestLook::s_rectHighlight);
    }
}

// Draws the check frame for three pairings of look and highlight. The mark is expected only when
// the look asks for it and the row is highlighted.
TEST_F(ButtonListTest, AHighlightedCheckFrameIsMarkedForLooksThatAskForIt)
{
    ChevronTestLookScope look;
    CZaraCustomizeMenuButton row(10, nullptr, -1, L"row");
    row.SetItem(0, TRUE, FALSE);
    ASSERT_TRUE(row.m_bShow);
    const UINT kMark = 0x800000;
    struct Case {
        BOOL bMarkingLook;
        BOOL bHighlight;
        bool bMarked;
    } cases[] = {{TRUE, TRUE, true}, {TRUE, FALSE, false}, {FALSE, TRUE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "marking look " << c.bMarkingLook << ", highlighted " << c.bHighlight);
        CZaraVisualManager::GetInstance()->m_bHighlightCheckedMenuItem = c.bMarkingLook;
        CChevronTestLook::s_nBorderStyle = 0;
        DibCanvas canvas(24, 24);
        row.DrawCheckFrame(&canvas.DC(), CRect(0, 0, 24, 24), c.bHighlight);
        EXPECT_EQ(c.bMarked, (CChevronTestLook::s_nBorderStyle & kMark) != 0);
        EXPECT_NE(0u, CChevronTestLook::s_nBorderStyle & TBBS_CHECKED);
        // The mark must be gone from the row once drawing ends, or it would show up in later draws
        // that are not highlighted.
        EXPECT_EQ(0u, row.m_nStyle & kMark);
    }
}

// A pressed chevron's glyphs move by a pixel, unless the look is flat; the
// pushed text margin of plain buttons has no say.
TEST(CustomizeButtonDrawTest, PressedGlyphsMoveOnlyWhereTheLookIsNotFlat)
{
    // The chevron is drawn twice on canvases of equal size, with only the pressed bit changed, so
    // any difference between the ink bounds is the shift of the glyphs.
    ChevronTestLookScope look;
    struct Case {
        BOOL bFlat;
        BOOL bTextMargin;
        int nShift;
    } cases[] = {{FALSE, TRUE, 1}, {FALSE, FALSE, 1}, {TRUE, TRUE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flat " << c.bFlat << ", text margin " << c.bTextMargin);
        CZaraVisualManager::GetInstance()->m_bMenuFlatLook = c.bFlat;
        CChevronTestLook::s_bTextMargin = c.bTextMargin;
        CCustomizeButton chevron(ID_CUSTOMIZE, L"Customize...");
        const CRect rect(0, 0, 20, 22);
        DibCanvas up(20, 22);
        chevron.OnDraw(&up.DC(), rect, nullptr, TRUE, TRUE);
        chevron.m_nStyle |= TBBS_PRESSED;
        DibCanvas down(20, 22);
        chevron.OnDraw(&down.DC(), rect, nullptr, TRUE, TRUE);
        const CRect rectUp = InkBounds(up);
        // Without ink the bounds are inside out, and comparing two blank drawings would tell
        // nothing.
        ASSERT_LT(rectUp.left, rectUp.right);
        CRect rectExpected = rectUp;
        rectExpected.OffsetRect(c.nShift, c.nShift);
        EXPECT_EQ(rectExpected, InkBounds(down));
    }
}

// The fields are set on the source only and the copy starts from the default constructor, so the
// values found in it show what CopyFrom carries over.
TEST(CustomizeButtonCopyTest, CopiesKeepTheChevronsOwnFields)
{
    CCustomizeButton chevron(ID_CUSTOMIZE, L"Customize...");
    chevron.SetEmpty(TRUE);
    chevron.SetMenuRightAlign(FALSE);
    CCustomizeButton copy;
    copy.CopyFrom(chevron);
    EXPECT_EQ(ID_CUSTOMIZE, copy.GetCustomizeCmdId());
    EXPECT_EQ(CString(L"Customize..."), copy.GetCustomizeItemText());
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_FALSE(copy.IsMenuRightAlign());
    CClientDC dc(nullptr);
    // An empty chevron asks for no room even when offered 23 by 22, so the copied flag is seen to
    // work and not just to be stored.
    EXPECT_EQ(CSize(0, 0), CSize(copy.OnCalculateSize(&dc, CSize(23, 22), TRUE)));
}

}  // namespace
