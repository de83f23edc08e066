// The tree view in the look: its colours on and off, the item colours it
// asks for by state, its border, its erase on old systems and the answers
// it gives the scroll-bar wrapper.
#include <gtest/gtest.h>

#include "CZaraGlobalData.h"
#include "CZaraTreeCtrl.h"
#include "CZaraVisualManager.h"
#include "CZaraVisualManagerVS2012.h"
#include "CZaraWnd.h"
#include "ControlsTestHost.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"

#include <memory>
#include <tuple>
#include <vector>

namespace {

using State = std::tuple<BOOL, BOOL, BOOL>;  // selected, focused, disabled

// Each state flag moves its own colour channel, so a colour read back from the tree tells which
// flags the look was asked with. Selected and focused but not disabled gives RGB(110, 120, 30) as
// the fill. The records are static because the look is handed over as a runtime class and the
// tests hold no pointer to an instance.
class CTreeLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CTreeLook)
public:
    COLORREF GetTreeControlFillColor(CWnd*, BOOL bSel, BOOL bFocus, BOOL bDis) override
    {
        // Recorded before the colour is chosen, so the query is counted even when the look answers
        // that it has no colour.
        s_fills.emplace_back(bSel, bFocus, bDis);
        return s_bNoColours ? (COLORREF)-1 : RGB(10 + 100 * bSel, 20 + 100 * bFocus, 30 + 100 * bDis);
    }
    COLORREF GetTreeControlTextColor(CWnd*, BOOL bSel, BOOL bFocus, BOOL bDis) override
    {
        // The text colour follows the same scheme with steps of one: selected and focused gives
        // RGB(2, 3, 3).
        return s_bNoColours ? (COLORREF)-1 : RGB(1 + bSel, 2 + bFocus, 3 + bDis);
    }
    COLORREF GetTreeControlLineColor(CWnd*, BOOL, BOOL, BOOL) override { return RGB(7, 8, 9); }
    void OnDrawControlNcBorder(CWnd*) override { ++s_nNcBorders; }
    void OnDrawControlBorder(CDC*, CRect rect, CWnd*, BOOL) override { s_rectsBorder.push_back(rect); }

    // The records are static and outlive a single test, so they have to be cleared before each
    // one, the no-colour switch included.
    static void Reset()
    {
        s_fills.clear();
        s_nNcBorders = 0;
        s_rectsBorder.clear();
        s_bNoColours = FALSE;
    }
    static std::vector<State> s_fills;
    static int s_nNcBorders;
    static std::vector<CRect> s_rectsBorder;
    static BOOL s_bNoColours;
};
IMPLEMENT_DYNCREATE(CTreeLook, CZaraVisualManager)
std::vector<State> CTreeLook::s_fills;
int CTreeLook::s_nNcBorders = 0;
std::vector<CRect> CTreeLook::s_rectsBorder;
BOOL CTreeLook::s_bNoColours = FALSE;

// A look that answers only the list colours by item state; the default
// look's tree colours pass them on.
class CListColoursLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CListColoursLook)
public:
    using CZaraVisualManager::GetPropertyListColor;
    using CZaraVisualManager::GetPropertyListTextColor;
    COLORREF GetPropertyListColor(CWnd*, BOOL bSel, BOOL bFocus, BOOL bDis) override
    {
        return RGB(40 + 100 * bSel, 50 + 100 * bFocus, 60 + 100 * bDis);
    }
    COLORREF GetPropertyListTextColor(CWnd*, BOOL bSel, BOOL bFocus, BOOL) override
    {
        // The disabled flag is left out here, so blue stays 6 in every state.
        return RGB(4 + bSel, 5 + bFocus, 6);
    }
};
IMPLEMENT_DYNCREATE(CListColoursLook, CZaraVisualManager)

class TreeCtrlTest : public ControlsHostFixture {
protected:
    // The look is installed before any tree exists, and the records are cleared last so that a
    // test starts from empty ones.
    void SetUp() override
    {
        ControlsHostFixture::SetUp();
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CTreeLook));
        CTreeLook::Reset();
    }
    void TearDown() override
    {
        // The tree goes first, while its parent and the look it draws with are still in place. A
        // test that never created the window skips this.
        if (tree.GetSafeHwnd() != nullptr)
            tree.DestroyWindow();
        CZaraVisualManager::SetDefaultManager(nullptr);
        ControlsHostFixture::TearDown();
    }
    // A failed ASSERT_TRUE leaves only this helper, not the calling test. The rectangle makes the
    // window 200 by 150, which the border and erase tests rely on, and the id 70 is the one the
    // notifications carry.
    void Make(DWORD dwStyle = 0)
    {
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | dwStyle, CRect(10, 10, 210, 160), &host, 70));
        hItem = tree.InsertItem(L"Alpha");
        tree.InsertItem(L"Beta");
    }
    // The answer of a reflected custom-draw notification for the item.
    LRESULT CustomDraw(DWORD dwStage, NMTVCUSTOMDRAW* pDraw)
    {
        // The message goes to the parent, as a real notification would. MFC reflects it to the
        // child named by hwndFrom, and the child's answer comes back as the result of SendMessage.
        pDraw->nmcd.hdr.hwndFrom = tree.GetSafeHwnd();
        pDraw->nmcd.hdr.idFrom = 70;
        pDraw->nmcd.hdr.code = NM_CUSTOMDRAW;
        pDraw->nmcd.dwDrawStage = dwStage;
        pDraw->nmcd.dwItemSpec = (DWORD_PTR)hItem;
        return host.SendMessage(WM_NOTIFY, 70, (LPARAM)pDraw);
    }
    // Clears the record, sends one item prepaint and returns the state the look was asked for.
    // Exactly one fill query is expected per item. The check for an empty record is needed because
    // EXPECT_EQ does not stop the function, and back() on an empty vector is undefined.
    State ItemState()
    {
        CTreeLook::s_fills.clear();
        NMTVCUSTOMDRAW draw = {};
        CustomDraw(CDDS_ITEMPREPAINT, &draw);
        EXPECT_EQ(1u, CTreeLook::s_fills.size());
        return CTreeLook::s_fills.empty() ? State() : CTreeLook::s_fills.back();
    }

    // Selects the first item in the focused tree; its text rectangle.
    CRect SelectFirstFocused()
    {
        tree.SelectItem(hItem);
        tree.SetFocus();
        CRect rectItem;
        // TRUE limits the rectangle to the label's text instead of the whole row, so its right
        // edge is still inside the painted selection.
        EXPECT_TRUE(tree.GetItemRect(hItem, rectItem, TRUE));
        return rectItem;
    }
    // The client area as the tree prints it, on a canvas of the colour.
    std::unique_ptr<DibCanvas> PrintClient(COLORREF clrCanvas)
    {
        // Kept in the fixture because FillPixel measures from it; PrintClient therefore has to run
        // before FillPixel.
        tree.GetClientRect(rectClient);
        auto canvas = std::make_unique<DibCanvas>(rectClient.Width(), rectClient.Height(), clrCanvas);
        tree.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas->DC().GetSafeHdc(), PRF_CLIENT | PRF_ERASEBKGND);
        return canvas;
    }
    // A pixel near the bottom right corner, below every item.
    COLORREF FillPixel(const DibCanvas& canvas) { return canvas.Pixel(rectClient.right - 3, rectClient.bottom - 3); }

    CZaraTreeCtrl tree;
    HTREEITEM hItem = nullptr;
    CRect rectClient;
};

TEST_F(TreeCtrlTest, TheStyleSwitchesBetweenTheLookAndTheSystemColours)
{
    tree.ApplyColors();  // no window: nothing happens
    Make();
    // A tree reports -1 for its background and text while it uses the system colours, but
    // CLR_DEFAULT for its lines, hence the different values after the style is switched off.
    EXPECT_EQ((COLORREF)-1, tree.GetBkColor());
    tree.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    EXPECT_TRUE(tree.IsVisualManagerStyle());
    EXPECT_EQ(RGB(10, 20, 30), tree.GetBkColor());
    EXPECT_EQ(RGB(1, 2, 3), tree.GetTextColor());
    EXPECT_EQ(RGB(7, 8, 9), tree.GetLineColor());
    tree.SendMessage(ZARA_ONSETCONTROLVMMODE, FALSE);
    EXPECT_EQ((COLORREF)-1, tree.GetBkColor());
    EXPECT_EQ((COLORREF)-1, tree.GetTextColor());
    EXPECT_EQ(CLR_DEFAULT, tree.GetLineColor());
}

TEST_F(TreeCtrlTest, AStyleSetBeforeCreationAndAChangeOfLookApplyTheColours)
{
    tree.SetVisualManagerStyle(TRUE);
    Make();
    EXPECT_EQ(RGB(10, 20, 30), tree.GetBkColor());
    // Puts a foreign colour in place first. Without it the last check would pass even if the
    // change of look applied nothing.
    tree.SendMessage(TVM_SETBKCOLOR, 0, (LPARAM)RGB(200, 200, 200));
    tree.SendMessage(ZARA_CHANGEVISUALMANAGER);
    EXPECT_EQ(RGB(10, 20, 30), tree.GetBkColor());
}

TEST_F(TreeCtrlTest, ItemsAskTheLookForTheColoursOfTheirState)
{
    Make();
    NMTVCUSTOMDRAW draw = {};
    EXPECT_EQ(CDRF_DODEFAULT, CustomDraw(CDDS_PREPAINT, &draw)) << "style off";
    tree.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    // The tree sends the item stages only if the prepaint stage asks for them, so without
    // CDRF_NOTIFYITEMDRAW no item would get its colours.
    EXPECT_EQ(CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT, CustomDraw(CDDS_PREPAINT, &draw));

    EXPECT_EQ(State(FALSE, FALSE, FALSE), ItemState()) << "not selected";
    tree.SelectItem(hItem);
    host.SetFocus();
    EXPECT_EQ(State(FALSE, FALSE, FALSE), ItemState()) << "selected in an unfocused tree";
    // With this style the tree keeps showing its selection after losing focus, so the same item
    // now counts as selected but still not focused.
    tree.ModifyStyle(0, TVS_SHOWSELALWAYS);
    EXPECT_EQ(State(TRUE, FALSE, FALSE), ItemState()) << "shown while unfocused";
    tree.SetFocus();
    EXPECT_EQ(State(TRUE, TRUE, FALSE), ItemState());
    // The item is still selected and the style above is still set, yet the disabled state wins and
    // the selected flag is dropped.
    tree.EnableWindow(FALSE);
    EXPECT_EQ(State(FALSE, FALSE, TRUE), ItemState()) << "disabled";
    tree.EnableWindow(TRUE);
    // Selection and focus are both taken away, so the TRUE flags below can come only from the drop
    // highlight.
    tree.SelectItem(nullptr);
    tree.SetItemState(hItem, TVIS_DROPHILITED, TVIS_DROPHILITED);
    host.SetFocus();
    EXPECT_EQ(State(TRUE, TRUE, FALSE), ItemState()) << "a drop target counts as selected and focused";

    draw = {};
    draw.clrText = RGB(50, 50, 50);
    draw.clrTextBk = RGB(60, 60, 60);
    EXPECT_EQ(CDRF_DODEFAULT, CustomDraw(CDDS_ITEMPREPAINT, &draw));
    // The item is still the drop target, so the state is selected and focused: 10 + 100, 20 + 100
    // and 30 for the fill, 1 + 1, 2 + 1 and 3 for the text.
    EXPECT_EQ(RGB(110, 120, 30), draw.clrTextBk);
    EXPECT_EQ(RGB(2, 3, 3), draw.clrText);
    CTreeLook::s_bNoColours = TRUE;
    // The call before has overwritten both colours, so they are set again to show that an answer
    // of -1 leaves them untouched.
    draw.clrText = RGB(50, 50, 50);
    draw.clrTextBk = RGB(60, 60, 60);
    CustomDraw(CDDS_ITEMPREPAINT, &draw);
    EXPECT_EQ(RGB(60, 60, 60), draw.clrTextBk) << "the look keeps the tree's colours";
    EXPECT_EQ(RGB(50, 50, 50), draw.clrText);
    EXPECT_EQ(CDRF_DODEFAULT, CustomDraw(CDDS_POSTPAINT, &draw));
}

TEST_F(TreeCtrlTest, PaintedItemsTakeTheLookColours)
{
    tree.SetVisualManagerStyle(TRUE);
    Make();
    const CRect rectItem = SelectFirstFocused();
    const auto canvas = PrintClient(RGB(255, 255, 255));
    EXPECT_EQ(RGB(10, 20, 30), FillPixel(*canvas)) << "the look's fill";
    // One pixel in from the top right corner of the label, where the item's background is expected
    // rather than a letter.
    EXPECT_EQ(RGB(110, 120, 30), canvas->Pixel(rectItem.right - 1, rectItem.top + 1))
        << "the selected, focused item";
}

TEST_F(TreeCtrlTest, ALookAnsweringTheListColoursPaintsTheTree)
{
    // Replaces the look that SetUp installed; this has to come before the tree is created, since
    // the colours are read then.
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CListColoursLook));
    tree.SetVisualManagerStyle(TRUE);
    Make();
    EXPECT_EQ(RGB(40, 50, 60), tree.GetBkColor());
    EXPECT_EQ(RGB(4, 5, 6), tree.GetTextColor());
    EXPECT_EQ(CLR_DEFAULT, tree.GetLineColor()) << "the default look's line colour";
    const CRect rectItem = SelectFirstFocused();
    const auto canvas = PrintClient(RGB(255, 255, 255));
    EXPECT_EQ(RGB(40, 50, 60), FillPixel(*canvas));
    EXPECT_EQ(RGB(140, 150, 60), canvas->Pixel(rectItem.right - 1, rectItem.top + 1)) << "selected and focused";
}

// The VS2012 look: the tree on the control face of the theme, the focused
// selection on the accent.
TEST_F(TreeCtrlTest, TheVS2012LookPaintsTheTreeInItsThemesListColours)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManagerVS2012));
    auto* pLook = DYNAMIC_DOWNCAST(CZaraVisualManagerVS2012, CZaraVisualManager::GetInstance());
    ASSERT_NE(nullptr, pLook);
    tree.SetVisualManagerStyle(TRUE);
    Make();
    const CRect rectItem = SelectFirstFocused();
    COLORREF clrFaces[2] = {};
    // The theme value doubles as the index into clrFaces, so the two themes have to be 0 and 1.
    for (int nTheme : {CZaraVisualManagerVS2012::ThemeLight, CZaraVisualManagerVS2012::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        CZaraVisualManagerVS2012::SetTheme(nTheme);
        // The theme is set on the class, not on the tree, so the tree is told to fetch its colours
        // again before it prints.
        tree.SendMessage(ZARA_CHANGEVISUALMANAGER);
        clrFaces[nTheme] = pLook->m_clrControlFace;
        const auto canvas = PrintClient(RGB(1, 2, 3));
        EXPECT_EQ(pLook->m_clrControlFace, FillPixel(*canvas));
        EXPECT_EQ(CZaraVisualManagerVS2012::kDefaultAccent, canvas->Pixel(rectItem.right - 1, rectItem.top + 1));
    }
    // Guards the loop: if both themes gave the same face, its checks would pass without the tree
    // following the change.
    EXPECT_NE(clrFaces[0], clrFaces[1]);
    // The theme is static state and would carry over into later tests.
    CZaraVisualManagerVS2012::SetTheme(CZaraVisualManagerVS2012::ThemeLight);
}

TEST_F(TreeCtrlTest, OnlyABorderedTreeGetsTheLookBorder)
{
    Make();
    tree.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    // A wParam of 1 stands for the whole frame instead of an update region.
    tree.SendMessage(WM_NCPAINT, 1);
    EXPECT_EQ(0, CTreeLook::s_nNcBorders);
    DibCanvas canvas(220, 170);
    tree.SendMessage(WM_PRINT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_NONCLIENT);
    EXPECT_TRUE(CTreeLook::s_rectsBorder.empty());

    tree.ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
    // The frame change above may already have painted the border, so the count starts again from
    // zero.
    CTreeLook::s_nNcBorders = 0;
    tree.SendMessage(WM_NCPAINT, 1);
    EXPECT_EQ(1, CTreeLook::s_nNcBorders);
    EXPECT_EQ(0, tree.SendMessage(WM_PRINT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_NONCLIENT | PRF_CLIENT));
    ASSERT_EQ(1u, CTreeLook::s_rectsBorder.size());
    // The rectangle is in window coordinates: the tree created at (10, 10, 210, 160) is drawn from
    // the origin, 200 wide and 150 high.
    EXPECT_EQ(CRect(0, 0, 200, 150), CTreeLook::s_rectsBorder[0]);
    tree.SendMessage(WM_PRINT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    EXPECT_EQ(1u, CTreeLook::s_rectsBorder.size()) << "no non-client part asked";

    tree.SendMessage(ZARA_ONSETCONTROLVMMODE, FALSE);
    tree.SendMessage(WM_NCPAINT, 1);
    EXPECT_EQ(1, CTreeLook::s_nNcBorders) << "style off";
}

TEST_F(TreeCtrlTest, OldSystemsEraseWithTheLookFill)
{
    tree.SetVisualManagerStyle(TRUE);
    Make();
    // The canvas is as large as the borderless tree, so a count of zero other pixels means that
    // the erase covered all of it.
    DibCanvas canvas(200, 150, RGB(255, 255, 255));
    const ScopedValue<BOOL> old9x(g_globalData.m_bIsWin9x, TRUE);
    EXPECT_TRUE(tree.SendMessage(WM_ERASEBKGND, (WPARAM)canvas.DC().GetSafeHdc()));
    EXPECT_EQ(0, canvas.CountNot(RGB(10, 20, 30)));
    CTreeLook::s_bNoColours = TRUE;
    // A background that differs from the look's fill, so that the two erases can be told apart.
    tree.SendMessage(TVM_SETBKCOLOR, 0, (LPARAM)RGB(200, 0, 0));
    canvas.Fill(RGB(255, 255, 255));
    tree.SendMessage(WM_ERASEBKGND, (WPARAM)canvas.DC().GetSafeHdc());
    EXPECT_NE(RGB(10, 20, 30), canvas.Pixel(5, 5)) << "no look colour: the default erase";
}

TEST_F(TreeCtrlTest, TheWrapperDrawsBarsAndRefreshesThemOnlyWhenTold)
{
    Make();
    // The mask is a global, so it is saved here and put back below. The checks in between are
    // EXPECT ones, which go on after a failure and still reach the restore.
    const DWORD dwMask = InternalScrollBarControlMask;
    InternalScrollBarControlMask = 0x1;
    EXPECT_FALSE(tree.IsInternalScrollBarThemed()) << "style off";
    tree.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    EXPECT_TRUE(tree.IsInternalScrollBarThemed());
    InternalScrollBarControlMask = 0x2;
    EXPECT_FALSE(tree.IsInternalScrollBarThemed()) << "only the list bit";
    InternalScrollBarControlMask = dwMask;

    EXPECT_TRUE(tree.IsScrollInfoChangingMessage(WM_PAINT, 0, 0));
    EXPECT_TRUE(tree.IsScrollInfoChangingMessage(WM_MOUSEWHEEL, 0, 0));
    EXPECT_FALSE(tree.IsScrollInfoChangingMessage(TVM_GETEXTENDEDSTYLE, 0, 0));
    EXPECT_FALSE(tree.IsScrollInfoChangingMessage(WM_KEYDOWN, VK_DOWN, 0));
    EXPECT_FALSE(tree.IsScrollInfoChangingMessage(WM_SIZE, 0, 0));
    tree.SetExtendedStyle(TVS_EX_DOUBLEBUFFER, TVS_EX_DOUBLEBUFFER);
    // The system may not accept the extended style, so it is read back and the key checks run only
    // if it took hold.
    if ((tree.GetExtendedStyle() & TVS_EX_DOUBLEBUFFER) != 0) {
        EXPECT_TRUE(tree.IsScrollInfoChangingMessage(WM_KEYDOWN, VK_DOWN, 0));
        EXPECT_TRUE(tree.IsScrollInfoChangingMessage(WM_UNICHAR, 0, 0));
        // With double buffering on, the key messages count from WM_KEYDOWN up to WM_UNICHAR; the
        // value just below the range must not.
        EXPECT_FALSE(tree.IsScrollInfoChangingMessage(WM_KEYDOWN - 1, 0, 0));
    }

    // Forty more items do not fit into a height of 150, which gives the vertical bar enough range
    // to reach position 5.
    for (int i = 0; i < 40; ++i)
        tree.InsertItem(L"more");
    EXPECT_FALSE(tree.OnThumbTrack(TRUE, 5)) << "the tree goes on to scroll itself";
    EXPECT_EQ(5, tree.GetScrollPos(SB_VERT));
    EXPECT_FALSE(tree.OnThumbTrack(FALSE, 3));
    // The labels are short enough to fit the width, so there is no horizontal range and the
    // position stays 0 although 3 was asked for.
    EXPECT_EQ(0, tree.GetScrollPos(SB_HORZ));
}

}  // namespace
