// The tiles view: display order, the column layout of the horizontal flow
// (pairs of regular tiles, wide tiles on a row of their own, new columns,
// single-row mode), groups and their captions, the vertical flow, the
// caption row and its buttons, the scroll bar, the focus brush, and the
// drawing checked in a DIB section.

#include <gtest/gtest.h>

#include <vector>

#include "CZaraDrawManager.h"
#include "CZaraWinUITile.h"
#include "CZaraWinUITiles.h"
#include "CZaraWinUITilesCtrl.h"
#include "CZaraWinUITilesCaptionButton.h"
#include "CZaraVisualManager.h"
#include "CZaraWinUITilesGroupCaption.h"
#include "CZaraWinUITilesNavigationButton.h"
#include "CZaraWinUITilesColors.h"
#include "GaugeTestSupport.h"
#include "VisualTestCanvas.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace winui_tiles_view_test_unit {

namespace {

// Every test gets a fresh view with a grid square of 154 by 130. A 10-unit margin is part of the
// square, so a regular tile measures 144 by 120 and its neighbours start 154 to the right and 130
// below. The expected rectangles in the tests follow from these numbers.
class WinUITilesViewTest : public ::testing::Test {
protected:
    void SetUp() override { m_view.SetSquareSize(CZaraSize(154.0, 130.0)); }
    // The importance is set before AddTile because the tile's place in the display order is worked
    // out while it is added. The tests hand the tile to the view and do not delete it themselves,
    // so a pointer kept across RemoveAll must not be used again.
    CZaraWinUITile* Add(int nType, int nGroup = 0, int nImportance = 0, LPCTSTR lpszName = _T(""))
    {
        CZaraWinUITile* p = new CZaraWinUITile(lpszName, nType);
        p->SetImportance(nImportance);
        m_view.AddTile(p, nGroup);
        return p;
    }
    // Layout is done as part of drawing, so tile rectangles, the extent, the scroll bar and the
    // visible list are only read after this call. Clearing first keeps pixels of an earlier
    // drawing from satisfying a later check.
    void Draw()
    {
        m_canvas.Clear();
        m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_view.OnDraw(pGM, m_view.GetRect(), 3); });
    }

    // Some views are 1000 wide, beyond this canvas. That does no harm to rectangle checks, but
    // pixel checks have to stay within 600 by 440.
    CCanvas m_canvas{600, 440};
    CZaraWinUITiles m_view;
};

// Short names for the tile types. In squares, a regular tile takes one, a wide tile two side by
// side (298 by 120) and a large tile two by two (298 by 250).
const int R = CZaraWinUITile::TYPE_REGULAR;
const int W = CZaraWinUITile::TYPE_WIDE;
const int L = CZaraWinUITile::TYPE_LARGE;

// A new tile goes before the first one that has a higher group or a higher importance, whichever
// is found. This is not a sort by one key and then the other, so the result can depend on the
// order of adding.
TEST_F(WinUITilesViewTest, DisplayOrderSortsByGroupOrImportanceOnAdding)
{
    // Copies the display list into a vector so that a whole sequence can be compared in one check.
    auto order = [&]() {
        std::vector<CZaraWinUITile*> v;
        for (POSITION pos = m_view.GetDisplayOrder().GetHeadPosition(); pos != NULL;)
            v.push_back(m_view.GetDisplayOrder().GetNext(pos));
        return v;
    };
    CZaraWinUITile* a = Add(R, 0, 5);
    // Group 1 is higher than the group of a, but importance 0 is below 5, so b still goes in front
    // of a. Then c, with importance 0, goes in front of both because its group is below that of b.
    CZaraWinUITile* b = Add(R, 1, 0);
    CZaraWinUITile* c = Add(R, 0, 0);
    EXPECT_EQ((std::vector<CZaraWinUITile*>{c, b, a}), order()) << "lower importance goes before a lower group";
    EXPECT_EQ(a, m_view.GetTiles().GetHead()) << "the tiles keep the order of addition";
    EXPECT_EQ(&m_view, b->GetOwner());
    EXPECT_EQ(1, b->GetGroup());

    m_view.RemoveAll();
    // The same idea with the keys swapped: b has the higher importance but the lower group and
    // again goes before a. Sorting by importance first would give c, a, b here, while sorting by
    // group first would give c, a, b in the case above.
    a = Add(R, 1, 0);
    b = Add(R, 0, 5);
    c = Add(R, 0, 0);
    EXPECT_EQ((std::vector<CZaraWinUITile*>{c, b, a}), order());
    CZaraWinUITile* d = Add(R, 2, 9);
    EXPECT_EQ(d, order().back()) << "nothing to go before: appended";
}

TEST_F(WinUITilesViewTest, HorizontalFlowFillsColumnsTwoSquaresWide)
{
    // Area: 20..980 x 10..410 (400 high).
    m_view.SetRect(CZaraRect(0, 0, 1000, 420));
    CZaraWinUITile* r1 = Add(R);
    CZaraWinUITile* r2 = Add(R);
    CZaraWinUITile* r3 = Add(R);
    CZaraWinUITile* r4 = Add(R);
    // The area is 400 high and three rows need 390, so a column holds three rows. The four regular
    // tiles fill two of them and the wide tile takes the third, which closes the column.
    CZaraWinUITile* w = Add(W);
    CZaraWinUITile* r5 = Add(R);
    // The large tile needs both halves of a row, so the cell beside r5 stays empty. It starts one
    // row down at 10 + 130 = 140 and is 2 * 130 - 10 = 250 high, ending at 390.
    CZaraWinUITile* l = Add(L);
    Draw();
    EXPECT_EQ(CZaraRect(20, 10, 980, 410), m_view.GetTileArea());
    EXPECT_EQ(CZaraRect(20, 10, 164, 130), r1->GetRect());
    EXPECT_EQ(CZaraRect(174, 10, 318, 130), r2->GetRect());
    EXPECT_EQ(CZaraRect(20, 140, 164, 260), r3->GetRect());
    EXPECT_EQ(CZaraRect(174, 140, 318, 260), r4->GetRect());
    EXPECT_EQ(CZaraRect(20, 270, 318, 390), w->GetRect()) << "a wide tile takes the row below";
    EXPECT_EQ(CZaraRect(328, 10, 472, 130), r5->GetRect()) << "a new column";
    // The large tile leaves the half-filled row and needs two rows.
    EXPECT_EQ(CZaraRect(328, 140, 626, 390), l->GetRect());
    // Two columns of 308 after the left offset of 20: 20 + 2 * 308 = 636, which is the right edge
    // of the last tile plus one margin.
    EXPECT_DOUBLE_EQ(636.0, m_view.GetLayoutExtent());
    EXPECT_TRUE(m_view.GetScrollBar().GetRect().IsRectEmpty()) << "everything fits";
    EXPECT_EQ(7, static_cast<int>(m_view.GetVisibleObjects().GetCount()));
    EXPECT_EQ(l, m_view.GetVisibleObjects().GetHead()) << "tiles last to first";
}

TEST_F(WinUITilesViewTest, RegularThenWideLeavesHalfARowAndLowAreasUseOneRow)
{
    m_view.SetRect(CZaraRect(0, 0, 1000, 420));
    CZaraWinUITile* r = Add(R);
    // The wide tile cannot use the single free cell at 174, so it moves to the next row and that
    // cell stays empty.
    CZaraWinUITile* w = Add(W);
    Draw();
    EXPECT_EQ(CZaraRect(20, 10, 164, 130), r->GetRect());
    EXPECT_EQ(CZaraRect(20, 140, 318, 260), w->GetRect());

    // 180 high: less than two squares, so one row.
    m_view.SetRect(CZaraRect(0, 0, 1000, 200));
    CZaraWinUITile* r2 = Add(R);
    Draw();
    // With a single row there is no pairing into columns, and each tile advances by its own width:
    // 20, then 20 + 154 = 174, then 174 + 308 = 482.
    EXPECT_EQ(CZaraRect(20, 10, 164, 130), r->GetRect());
    EXPECT_EQ(CZaraRect(174, 10, 472, 130), w->GetRect());
    EXPECT_EQ(CZaraRect(482, 10, 626, 130), r2->GetRect());

    // A hidden tile takes no place.
    w->SetVisible(FALSE);
    EXPECT_TRUE(m_view.IsDirty());
    Draw();
    // Hiding a tile empties its rectangle at the next layout, and r2 moves up to 174, where the
    // wide tile had been.
    EXPECT_TRUE(w->GetRect().IsRectEmpty());
    EXPECT_EQ(CZaraRect(174, 10, 318, 130), r2->GetRect());
}

TEST_F(WinUITilesViewTest, GroupsFollowEachOtherWithTheirCaptions)
{
    m_view.SetRect(CZaraRect(0, 0, 1000, 420));
    CZaraWinUITilesGroupCaption* c0 = m_view.SetGroupCaption(0, L"First");
    CZaraWinUITilesGroupCaption* c1 = m_view.SetGroupCaption(1, L"Second", CZaraColor(), TRUE);
    ASSERT_NE(nullptr, c1);
    EXPECT_EQ(c1, m_view.GetGroupCaption(1));
    EXPECT_TRUE(c1->IsClickable());
    CZaraWinUITile* a = Add(R, 0);
    CZaraWinUITile* b = Add(R, 1);
    CZaraWinUITile* c = Add(R, 1);
    Draw();
    // Caption heights depend on the font, so they are measured with the same graphics manager and
    // format instead of being written as fixed numbers.
    const CZaraSize s0 = m_canvas.GM()->GetTextSize(L"First", m_view.GetGroupCaptionFormat(), 0.0);
    const CZaraSize s1 = m_canvas.GM()->GetTextSize(L"Second", m_view.GetGroupCaptionFormat(), 0.0);
    // The caption pushes the tiles of its group down by its text height plus one margin of 10.
    EXPECT_EQ(CZaraRect(20, 10 + s0.cy + 10, 164, 130 + s0.cy + 10), a->GetRect());
    // Group 1 starts 4 margins beyond the farthest cell of group 0.
    EXPECT_DOUBLE_EQ(174 + 40, b->GetRect().left);
    EXPECT_DOUBLE_EQ(10 + s1.cy + 10, b->GetRect().top);
    // Group 1 holds two tiles side by side, the second starting at 214 + 154 = 368 and ending at
    // 512. The caption spans that width, however short its text is.
    EXPECT_EQ(CZaraRect(214, 10, 214 + 144 + 154, 10 + s1.cy), c1->GetRect()) << "as wide as its tiles";
    EXPECT_DOUBLE_EQ(c->GetRect().right, c1->GetGroupRect().right);
    EXPECT_FALSE(c0->GetRect().IsRectEmpty());
    EXPECT_EQ(CZaraRect(20, 10, 164, a->GetRect().bottom), c0->GetGroupRect()) << "the caption included";

    // All tiles in group 0: its caption is hidden.
    m_view.SetGroupCaption(1, NULL);
    // Passing NULL as the text removes the caption object, so c1 must not be used from here on.
    EXPECT_EQ(NULL, m_view.GetGroupCaption(1));
    b->SetGroup(0);
    c->SetGroup(0);
    // The groups are changed on the tiles themselves, so the test marks the layout as out of date
    // before drawing again.
    m_view.SetDirty(TRUE, FALSE);
    Draw();
    EXPECT_TRUE(c0->GetRect().IsRectEmpty());
}

TEST_F(WinUITilesViewTest, VerticalFlowWrapsRowsAndStacksGroups)
{
    m_view.SetHorizontalLayout(FALSE);
    m_view.SetRect(CZaraRect(0, 0, 400, 300));  // area 20..380
    CZaraWinUITile* a = Add(R, 0);
    CZaraWinUITile* b = Add(R, 0);
    CZaraWinUITile* c = Add(R, 0);
    // The area ends at 380. A third tile in the first row would run from 328 to 472, so it wraps
    // to the row at 140. The fourth opens group 1: the cell of c ends at 270, and two margins more
    // give 290.
    CZaraWinUITile* d = Add(R, 1);
    Draw();
    EXPECT_EQ(CZaraRect(20, 10, 164, 130), a->GetRect());
    EXPECT_EQ(CZaraRect(174, 10, 318, 130), b->GetRect());
    EXPECT_EQ(CZaraRect(20, 140, 164, 260), c->GetRect()) << "wrapped at the right edge";
    EXPECT_EQ(CZaraRect(20, 290, 164, 410), d->GetRect()) << "2 margins below the lowest cell";
    // The lowest tile ends at 410 and one margin is added. That is more than the view height of
    // 300, hence the scroll bar.
    EXPECT_DOUBLE_EQ(420.0, m_view.GetLayoutExtent());
    // Taller than the object: a vertical bar on the right.
    const CZaraRect& bar = m_view.GetScrollBar().GetRect();
    // The bar keeps its rectangle half a unit inside the one it is given.
    EXPECT_NEAR(400.0, bar.right, 0.5);
    EXPECT_NEAR(400.0 - ::GetSystemMetrics(SM_CXVSCROLL), bar.left, 0.5);
    EXPECT_NEAR(m_view.GetCaptionHeight(m_canvas.GM()), bar.top, 0.5);
    EXPECT_FALSE(m_view.GetScrollBar().IsHorizontal());
    // One step is one square along the flow, so it is the square's height here and its width, 154,
    // in the horizontal flow.
    EXPECT_DOUBLE_EQ(130.0, m_view.GetScrollBar().GetStep());
}

TEST_F(WinUITilesViewTest, NarrowViewGetsAHorizontalScrollBar)
{
    m_view.SetRect(CZaraRect(0, 0, 300, 420));
    // Eight regular tiles make two columns whether a column holds three rows (6 + 2) or two (4 +
    // 4), so the extent of 636 does not depend on which it is.
    for (int i = 0; i < 8; ++i)
        Add(R);
    Draw();
    EXPECT_DOUBLE_EQ(636.0, m_view.GetLayoutExtent()) << "two columns";
    const CZaraRect& bar = m_view.GetScrollBar().GetRect();
    EXPECT_NEAR(0.0, bar.left, 0.5);
    EXPECT_NEAR(300.0, bar.right, 0.5);
    EXPECT_NEAR(420.0 - ::GetSystemMetrics(SM_CYHSCROLL), bar.top, 0.5);
    EXPECT_NEAR(420.0, bar.bottom, 0.5);
    EXPECT_TRUE(m_view.GetScrollBar().IsHorizontal());
    EXPECT_DOUBLE_EQ(636.0, m_view.GetScrollBar().GetTotal());
    EXPECT_DOUBLE_EQ(154.0, m_view.GetScrollBar().GetStep());
}

TEST_F(WinUITilesViewTest, AHeldArrowRepeatsItsStepUntilTheEnd)
{
    m_view.SetRect(CZaraRect(0, 0, 300, 420));
    for (int i = 0; i < 8; ++i)
        Add(R);
    Draw();
    CZaraVisualScrollBar& bar = m_view.GetScrollBar();
    const CZaraPoint ptForward = bar.GetSecondButtonRect().CenterPoint();
    // The press already moves the bar by one step and registers the arrow as a click-and-hold
    // area. Later steps come from hold events, which the test sends directly instead of waiting
    // for a timer.
    ASSERT_TRUE(m_view.OnMouseDown(0, ptForward));
    EXPECT_DOUBLE_EQ(154.0, bar.GetPos()) << "the press itself";
    EXPECT_EQ(static_cast<UINT>(CZaraVisualScrollBar::ID_SECOND_BUTTON), m_view.GetClickAndHoldEvent());
    EXPECT_TRUE(m_view.GetClickAndHoldRect() == bar.GetSecondButtonRect());

    // Each tick of the held arrow is one more step, up to the end.
    m_view.OnClickAndHoldEvent(m_view.GetClickAndHoldEvent(), ptForward);
    EXPECT_DOUBLE_EQ(308.0, bar.GetPos());
    // Five more steps would reach 308 + 5 * 154 = 1078, far beyond the extent, so the position has
    // to be cut off at the end. The exact end depends on the page size, so only its bounds are
    // checked.
    for (int i = 0; i < 5; ++i)
        m_view.OnClickAndHoldEvent(m_view.GetClickAndHoldEvent(), ptForward);
    const double dblEnd = bar.GetPos();
    EXPECT_GT(dblEnd, 308.0);
    EXPECT_LT(dblEnd, 636.0) << "limited by the page";
    m_view.OnMouseUp(0, ptForward);

    // The other arrow goes back.
    const CZaraPoint ptBack = bar.GetFirstButtonRect().CenterPoint();
    ASSERT_TRUE(m_view.OnMouseDown(0, ptBack));
    m_view.OnClickAndHoldEvent(m_view.GetClickAndHoldEvent(), ptBack);
    // Two steps back: one from the press and one from the single hold event. As the end lies
    // beyond 308, the start does not cut this short.
    EXPECT_DOUBLE_EQ(dblEnd - 2 * 154.0, bar.GetPos());
    m_view.OnMouseUp(0, ptBack);

    // Other held areas are not the bar's.
    const double dblPos = bar.GetPos();
    // The bar now has room to move forward again, so an unchanged position shows that the unknown
    // id was ignored and not merely limited by the end.
    m_view.OnClickAndHoldEvent(7, ptForward);
    EXPECT_DOUBLE_EQ(dblPos, bar.GetPos());
}

TEST_F(WinUITilesViewTest, CaptionRowPlacesButtonsAndHidesOnesThatDoNotFit)
{
    m_view.SetRect(CZaraRect(0, 0, 600, 420));
    m_view.SetCaption(L"Start", 4.0);
    const CZaraSize sizeCaption = m_canvas.GM()->GetTextSize(L"Start", m_view.GetCaptionFormat(), 0.0);
    // The caption row is the text height plus 10, plus the extra 4.0 given to SetCaption.
    EXPECT_DOUBLE_EQ(sizeCaption.cy + 10.0 + 4.0, m_view.GetCaptionHeight(m_canvas.GM()));

    CZaraWinUITilesCaptionButton* pRight = new CZaraWinUITilesCaptionButton(1);
    pRight->SetName(L"Settings");
    m_view.AddCaptionButton(pRight);
    CZaraWinUITilesCaptionButton* pHuge = new CZaraWinUITilesCaptionButton(2);
    // Two hundred wide letters make a button that cannot fit beside the first one.
    pHuge->SetName(CString(L'W', 200));
    m_view.AddCaptionButton(pHuge);
    Add(R);
    Draw();
    const CZaraSize sizeRight = pRight->GetSize(m_canvas.GM());
    const double c = m_view.GetCaptionHeight(m_canvas.GM());
    EXPECT_EQ(CZaraRect(0, 0, 600, c), m_view.GetCaptionArea());
    // Buttons are placed from the right in the order they were added, the first ending one unit
    // inside the view's edge at 600, and each is centred vertically in the row.
    EXPECT_DOUBLE_EQ(599.0, pRight->GetRect().right);
    EXPECT_DOUBLE_EQ(599.0 - sizeRight.cx, pRight->GetRect().left);
    EXPECT_DOUBLE_EQ(c / 2.0 - sizeRight.cy / 2.0, pRight->GetRect().top);
    // Guards the next check: if the long name did fit on this system's font, an empty rectangle
    // would prove nothing.
    ASSERT_GT(pHuge->GetSize(m_canvas.GM()).cx, 600.0 - sizeRight.cx);
    EXPECT_TRUE(pHuge->GetRect().IsRectEmpty()) << "it would overlap the left edge";
    EXPECT_DOUBLE_EQ(c + 10.0, m_view.GetTileArea().top);
    EXPECT_EQ(pRight, m_view.GetVisibleObjects().GetTail()) << "buttons come last";

    m_view.RemoveAllCaptionButtons();
    EXPECT_TRUE(m_view.GetCaptionButtons().IsEmpty());
}

TEST_F(WinUITilesViewTest, WithoutTilesTheCaptionRowIsLaidOutButNothingIsVisible)
{
    m_view.SetRect(CZaraRect(0, 0, 600, 420));
    m_view.SetCaption(L"Start", 4.0);
    CZaraWinUITilesCaptionButton* pButton = new CZaraWinUITilesCaptionButton(1);
    pButton->SetName(L"Settings");
    m_view.AddCaptionButton(pButton);
    m_view.SetGroupCaption(0, L"Mail");
    Draw();
    EXPECT_DOUBLE_EQ(599.0, pButton->GetRect().right) << "the caption row is still laid out";
    // The button has a rectangle, yet the visible list stays empty as long as there are no tiles.
    // Code that looks for the button in that list will not find it then.
    EXPECT_TRUE(m_view.GetVisibleObjects().IsEmpty());

    CZaraWinUITile* pTile = Add(R);
    m_view.SetDirty();
    Draw();
    EXPECT_EQ(3, static_cast<int>(m_view.GetVisibleObjects().GetCount())) << "the tile, the caption, the button";
    // The list runs from tiles through the group caption to the caption button, so adding one tile
    // brings all three kinds in.
    EXPECT_EQ(pTile, m_view.GetVisibleObjects().GetHead());
    EXPECT_EQ(pButton, m_view.GetVisibleObjects().GetTail());
}

TEST_F(WinUITilesViewTest, TheCustomViewHookMakesNothingAndSaysSo)
{
    CZaraWinUITile* pTile = Add(R);
    // The window object is never created, so its handle is null from the start and must still be
    // null after the call.
    CWnd wnd;
    EXPECT_FALSE(m_view.CreateCustomView(&wnd, pTile));
    EXPECT_EQ(NULL, wnd.GetSafeHwnd());
}

TEST_F(WinUITilesViewTest, SettersMarkDirtyOnlyOnChangeAndTheFocusBrushTakesTheOppositeHue)
{
    m_view.SetRect(CZaraRect(0, 0, 300, 300));
    Draw();
    ASSERT_FALSE(m_view.IsDirty());
    // The horizontal flow is already in force, so this sets the same value and must not cause a
    // new layout. Drawing first was needed to clear the dirty flag.
    m_view.SetHorizontalLayout(TRUE);
    EXPECT_FALSE(m_view.IsDirty());
    m_view.SetHorizontalLayout(FALSE);
    EXPECT_TRUE(m_view.IsDirty());

    m_view.SetFillBrush(SolidBrush(0xADD8E6), FALSE);
    double h0, s0, v0, h1, s1, v1;
    // The brush takes its colour as red, green, blue from the high byte down, while COLORREF keeps
    // red in the low byte, so RGB() is used here to get the same colour.
    CZaraDrawManager::ColorToHsv(RGB(0xAD, 0xD8, 0xE6), h0, s0, v0);
    CZaraDrawManager::ColorToHsv(static_cast<COLORREF>(m_view.GetFocusBrush().GetColor()), h1, s1, v1);
    ASSERT_GE(h0, 180.0);
    EXPECT_NEAR(h0 - 180.0, h1, 2.0);
    // For this light blue the hue is about 195, saturation 0.25 and value 0.90. The focus colour
    // then has hue 15, value (0.25 - 1) * 0.90 + 1 = 0.32 and saturation 0.22 / 0.32 = 0.70.
    EXPECT_NEAR((s0 * v0) / ((s0 - 1.0) * v0 + 1.0), s1, 0.02);
    EXPECT_NEAR((s0 - 1.0) * v0 + 1.0, v1, 0.02) << "light turns dark";

    // A grey gets a minimum saturation.
    m_view.SetFillBrush(SolidBrush(0x0000FF), FALSE);
    CZaraDrawManager::ColorToHsv(static_cast<COLORREF>(m_view.GetFocusBrush().GetColor()), h1, s1, v1);
    // Pure blue has hue 240, so the opposite hue is 60.
    EXPECT_NEAR(240.0 - 180.0, h1, 2.0);
    // A grey has saturation 0 and the formula would return 0 as well, so the lower limit of 0.2 is
    // what shows.
    m_view.SetFillBrush(SolidBrush(0x808080), FALSE);
    CZaraDrawManager::ColorToHsv(static_cast<COLORREF>(m_view.GetFocusBrush().GetColor()), h1, s1, v1);
    EXPECT_NEAR(0.2, s1, 0.02);
}

TEST_F(WinUITilesViewTest, DrawsTheBackgroundGroupBackgroundsAndTiles)
{
    m_view.SetRect(CZaraRect(0, 0, 600, 420));
    m_view.SetFillBrush(SolidBrush(0x102030), FALSE);
    // The background brush of a group is set through its caption, so the group needs a caption
    // object to be painted with 0x404040.
    m_view.SetGroupCaption(0, L"", CZaraColor(), FALSE, SolidBrush(0x404040));
    CZaraWinUITile* a = Add(R);
    a->SetFillBrush(SolidBrush(0xC00000));
    Add(R);
    Draw();
    // The tiles span 20 to 164 and 174 to 318. The probes hit the free area on the right, the
    // middle of each tile, the gap between them at 167, and the strip left of the first tile at
    // 12.
    EXPECT_EQ(0x102030u, m_canvas.At(590, 10));
    EXPECT_EQ(0xC00000u, m_canvas.At(90, 70));
    EXPECT_EQ(0x008000u, m_canvas.At(250, 70)) << "the default tile brush";
    EXPECT_EQ(0x404040u, m_canvas.At(167, 70)) << "the group background between the tiles";
    EXPECT_EQ(0x404040u, m_canvas.At(12, 70)) << "grown by the margins";

    // The first pass alone paints nothing.
    m_canvas.Clear();
    m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_view.OnDraw(pGM, m_view.GetRect(), 1); });
    // The last argument of OnDraw selects the passes. With 1 the canvas stays black from Clear,
    // while the 3 used by Draw includes the painting.
    EXPECT_EQ(0x000000u, m_canvas.At(90, 70));

    m_view.RemoveAll();
    EXPECT_TRUE(m_view.GetTiles().IsEmpty());
    // RemoveAll drops the group captions too, and with them the group background, so the view's
    // own brush shows where the tile was.
    EXPECT_TRUE(m_view.GetGroupCaptions().IsEmpty());
    Draw();
    EXPECT_EQ(0x102030u, m_canvas.At(90, 70));
}

TEST_F(WinUITilesViewTest, TheCaptionStripRefilledOverScrolledTilesMatchesTheGradientBehindIt)
{
    // A top-to-bottom gradient over the whole object: the strip under the
    // caption must take the colours the background has at that height.
    CZaraBrushGradientStops stops;
    stops.Add(CZaraBrushGradientStop(CZaraColor(static_cast<UINT>(0x000000), 1.0), 0.0));
    stops.Add(CZaraBrushGradientStop(CZaraColor(static_cast<UINT>(0xFFFFFF), 1.0), 1.0));
    CZaraBrush brFill;
    brFill.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 0), CZaraBrushGradientPoint(0, 100),
                                  CZaraTransformMatrices());

    m_view.SetHorizontalLayout(FALSE);
    m_view.SetRect(CZaraRect(0, 0, 600, 400));
    m_view.SetFillBrush(brFill, FALSE);
    m_view.SetCaption(_T("T"), 0.0);
    // Three tiles fit in a row, so twelve make four rows, 4 * 130 = 520 high. That exceeds the
    // view and gives the wheel something to scroll.
    for (int i = 0; i < 12; ++i)
        Add(R)->SetFillBrush(SolidBrush(0xC00000));
    Draw();
    const double dblCaption = m_view.GetCaptionHeight(m_canvas.GM());
    // Keeps the three sampled rows below apart and inside the caption strip.
    ASSERT_GT(dblCaption, 20.0);
    // One notch moves the tiles up by a square of 130, so the first row, which ended at caption +
    // 130, now lies behind the caption strip. Unless the strip is refilled, its red would show
    // there.
    ASSERT_TRUE(m_view.OnMouseWheel(CZaraPoint(10, 10), -120));
    ASSERT_NE(0.0, m_view.GetScrollBar().GetPos());
    Draw();

    // The reference is the same brush over the same full rectangle. Filling only the strip would
    // squeeze the whole gradient into it and give other colours.
    CCanvas background(600, 440);
    background.Paint([&](CZaraGraphicsManager* pGM) { pGM->FillRectangle(m_view.GetRect(), brFill); });
    const struct {
        int y;
    } rows[] = {{2}, {static_cast<int>(dblCaption / 2.0)}, {static_cast<int>(dblCaption) - 2}};
    for (const auto& row : rows) {
        EXPECT_EQ(background.At(500, row.y), m_canvas.At(500, row.y)) << "row " << row.y;
        // Column 300 crosses the second tile (174 to 318) and so catches a tile showing through,
        // while 500 is to the right of the last tile and sees only background.
        EXPECT_EQ(background.At(300, row.y), m_canvas.At(300, row.y)) << "row " << row.y;
    }
}

TEST_F(WinUITilesViewTest, WheelScrollsBySquaresAndMovesTheTilesNotTheLayout)
{
    m_view.SetRect(CZaraRect(0, 0, 300, 420));
    std::vector<CZaraWinUITile*> tiles;
    for (int i = 0; i < 8; ++i)
        tiles.push_back(Add(R));
    Draw();
    EXPECT_TRUE(m_view.IsObjectVisible(tiles[0]));
    // The area ends at 280 and this tile runs from 174 to 318, so a tile that is only partly
    // inside counts as not visible.
    EXPECT_FALSE(m_view.IsObjectVisible(tiles[1])) << "past the right edge of the area";
    EXPECT_FALSE(m_view.IsObjectVisible(tiles[6])) << "in the second column";
    ASSERT_TRUE(m_view.OnMouseWheel(CZaraPoint(10, 10), -120));
    EXPECT_DOUBLE_EQ(154.0, m_view.GetScrollBar().GetPos());
    // Scrolling shifts the tile rectangles themselves by the bar position, so GetRect returns
    // scrolled coordinates, which may be negative.
    EXPECT_EQ(CZaraRect(20 - 154, 10, 164 - 154, 130), tiles[0]->GetRect());
    EXPECT_FALSE(m_view.IsObjectVisible(tiles[0]));
    EXPECT_TRUE(m_view.IsObjectVisible(tiles[1]));
    // The wheel is still reported as handled although 60 is only half a notch of 120 and the
    // position does not change.
    EXPECT_TRUE(m_view.OnMouseWheel(CZaraPoint(10, 10), 60)) << "less than a notch: no step";
    EXPECT_DOUBLE_EQ(154.0, m_view.GetScrollBar().GetPos());
    EXPECT_TRUE(m_view.OnMouseWheel(CZaraPoint(10, 10), 120));
    EXPECT_DOUBLE_EQ(0.0, m_view.GetScrollBar().GetPos());
    EXPECT_EQ(CZaraRect(20, 10, 164, 130), tiles[0]->GetRect());

    // Everything fits: no bar, the wheel is not taken.
    m_view.SetRect(CZaraRect(0, 0, 1000, 420));
    Draw();
    EXPECT_FALSE(m_view.OnMouseWheel(CZaraPoint(10, 10), -120));
}

TEST_F(WinUITilesViewTest, PanningScrollsAlongTheFlowAndReportsWhatTheEndsCutOff)
{
    m_view.SetRect(CZaraRect(0, 0, 300, 420));
    std::vector<CZaraWinUITile*> tiles;
    for (int i = 0; i < 8; ++i)
        tiles.push_back(Add(R));
    Draw();
    CZaraSize sizeOver;
    // The finger moves 100 to the left, so the position grows by 100. The 30 downwards is across
    // the flow and is neither applied nor reported as over-pan.
    ASSERT_TRUE(m_view.OnGestureEventPan(CZaraPoint(200, 100), CZaraPoint(100, 130), sizeOver));
    EXPECT_DOUBLE_EQ(100.0, m_view.GetScrollBar().GetPos());
    EXPECT_EQ(CZaraRect(20 - 100, 10, 164 - 100, 130), tiles[0]->GetRect()) << "across the flow: nothing";
    EXPECT_EQ(CZaraSize(), sizeOver);

    // Back past the start: the position stops at 0 and the rest is over-pan.
    ASSERT_TRUE(m_view.OnGestureEventPan(CZaraPoint(100, 100), CZaraPoint(250, 100), sizeOver));
    EXPECT_DOUBLE_EQ(0.0, m_view.GetScrollBar().GetPos());
    EXPECT_EQ(CZaraSize(), sizeOver) << "the position moved";
    ASSERT_TRUE(m_view.OnGestureEventPan(CZaraPoint(100, 100), CZaraPoint(130, 100), sizeOver));
    EXPECT_DOUBLE_EQ(30.0, sizeOver.cx);
    EXPECT_EQ(CZaraRect(20, 10, 164, 130), tiles[0]->GetRect());

    // Everything fits: not ours.
    m_view.SetRect(CZaraRect(0, 0, 1000, 420));
    Draw();
    EXPECT_FALSE(m_view.OnGestureEventPan(CZaraPoint(100, 100), CZaraPoint(50, 100), sizeOver));
}

TEST_F(WinUITilesViewTest, EnsureVisibleLaysOutAgainAndScrollsUntilTheTileShows)
{
    // A shown control, so that the view's redraw paints (and lays out) at once.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 420), NULL, 0));
    CZaraWinUITilesCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 300, 420), &host, 1, WS_CHILD | WS_VISIBLE));
    CZaraWinUITiles* pView = ctrl.GetTiles();
    // The control has a view of its own, so the fixture's square size has to be set again here.
    pView->SetSquareSize(CZaraSize(154.0, 130.0));
    pView->SetRect(CZaraRect(0, 0, 300, 420));
    std::vector<CZaraWinUITile*> tiles;
    // Twelve tiles put the last one in the second column or later, well past the right edge of a
    // 300-wide view.
    for (int i = 0; i < 12; ++i) {
        tiles.push_back(new CZaraWinUITile(L"", R));
        pView->AddTile(tiles.back());
    }
    ctrl.UpdateWindow();
    // Forces the paint to happen now, as no message loop runs in the test. Without it the view
    // would still be dirty and the checks below would read an old layout.
    ctrl.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(pView->IsDirty());
    ASSERT_FALSE(pView->IsObjectVisible(tiles[11]));
    EXPECT_TRUE(pView->IsObjectVisible(tiles[0]));

    pView->EnsureVisible(tiles[11]);
    // EnsureVisible must leave a finished layout behind, because whether the tile shows is judged
    // from its current rectangle.
    EXPECT_FALSE(pView->IsDirty());
    EXPECT_TRUE(pView->IsObjectVisible(tiles[11]));
    EXPECT_GT(pView->GetScrollBar().GetPos(), 0.0);
    const double dblPos = pView->GetScrollBar().GetPos();
    pView->EnsureVisible(tiles[11]);
    EXPECT_DOUBLE_EQ(dblPos, pView->GetScrollBar().GetPos()) << "already visible";
    // Destroying the host also destroys the child control's window, while both C++ objects still
    // exist.
    host.DestroyWindow();
}

TEST_F(WinUITilesViewTest, BackButtonIsAddedOnceFirstAndLeftAligned)
{
    m_view.SetRect(CZaraRect(0, 0, 600, 420));
    CZaraWinUITilesCaptionButton* pRight = new CZaraWinUITilesCaptionButton(1);
    pRight->SetName(L"Settings");
    m_view.AddCaptionButton(pRight);
    // The class passed is not a navigation button, which tests the fallback: a
    // CZaraWinUITilesNavigationButton is made instead. It goes to the head of the list although
    // another button was there before it.
    m_view.EnableNavigationBackButton(TRUE, RUNTIME_CLASS(CZaraWinUITilesCaptionButton));
    ASSERT_EQ(2, static_cast<int>(m_view.GetCaptionButtons().GetCount()));
    CZaraWinUITilesCaptionButton* pBack = m_view.GetCaptionButtons().GetHead();
    EXPECT_TRUE(pBack->IsKindOf(RUNTIME_CLASS(CZaraWinUITilesNavigationButton))) << "a wrong class gives the plain one";
    EXPECT_EQ(L"Back", pBack->GetToolTip());
    Draw();
    ASSERT_FALSE(m_view.IsDirty());
    m_view.EnableNavigationBackButton(TRUE);
    EXPECT_FALSE(m_view.IsDirty()) << "already there";
    EXPECT_EQ(2, static_cast<int>(m_view.GetCaptionButtons().GetCount()));
    const double c = m_view.GetCaptionHeight(m_canvas.GM());
    // The back button is 34 by 34, starts at 20 like the tiles, and is centred in the caption row:
    // half its height is 17.
    EXPECT_EQ(CZaraRect(20, c / 2 - 17, 54, c / 2 + 17), pBack->GetRect());
    EXPECT_DOUBLE_EQ(599.0, pRight->GetRect().right);

    // Focus is put on the button first because removing it must also clear the view's focus, which
    // would otherwise point to an object no longer in the view.
    m_view.SetFocusedObject(pBack);
    m_view.EnableNavigationBackButton(FALSE);
    EXPECT_FALSE(m_view.IsNavigationBackButton());
    EXPECT_EQ(1, static_cast<int>(m_view.GetCaptionButtons().GetCount()));
    EXPECT_EQ(pRight, m_view.GetCaptionButtons().GetHead());
    EXPECT_EQ(NULL, m_view.GetFocusedObject());
}

TEST_F(WinUITilesViewTest, LookColoursApplyOnlyWhenTheViewFollowsTheLook)
{
    const CZaraBrush brFill = m_view.GetFillBrush();
    // The view has not been told to follow the look yet, so this notification must leave its brush
    // alone.
    m_view.OnChangeVisualManager();
    EXPECT_TRUE(brFill == m_view.GetFillBrush());
    m_view.EnableVisualManagerColors(TRUE);
    m_view.OnChangeVisualManager();
    CZaraWinUITilesColors colors;
    // The expected values come from the active visual manager itself, so the test holds for
    // whichever look is in use.
    CZaraVisualManager::GetInstance()->GetWinUITilesColors(colors);
    EXPECT_TRUE(colors.m_brBackground == m_view.GetFillBrush());
    EXPECT_TRUE(colors.m_brTile == m_view.GetDefaultTileBrush());
    EXPECT_TRUE(colors.m_brFrame == m_view.GetBorderBrush());
    EXPECT_EQ(colors.m_clrHotBorder, m_view.GetDefaultHotBorderColor());
    EXPECT_EQ(colors.m_clrText, m_view.GetDefaultTextColor());
    EXPECT_EQ(colors.m_clrCaptionText, m_view.GetCaptionBrush().GetColor());
}

}  // namespace

}  // namespace winui_tiles_view_test_unit
