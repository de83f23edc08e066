// Tiles view input: clicks reported to the owner's owner, drag and drop
// with its drop target, Escape, Tab and arrow-key focus, view windows
// opened over the tiles and closed with the Back button, tooltips and
// accessibility.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "CZaraTreeMap.h"
#include "CZaraVisualCtrl.h"
#include "CZaraWinUITile.h"
#include "CZaraWinUITiles.h"
#include "CZaraWinUITilesGroupCaption.h"
#include "CZaraWinUITilesNavigationButton.h"
#include "MessageRecorderWnd.h"
#include "VisualTestCanvas.h"

namespace {


// The window class given to SetView in the tests below. It needs DECLARE_DYNCREATE because SetView
// receives a CRuntimeClass and not an object.
class CDetailsView : public CZaraVisualCtrl {
    DECLARE_DYNCREATE(CDetailsView)

public:
    // The map is a member, so the returned pointer is good for as long as the control lives and
    // must not be deleted.
    CZaraBaseVisualObject* GetVisualObject() override { return &m_map; }
    CZaraTreeMap m_map;
};
IMPLEMENT_DYNCREATE(CDetailsView, CZaraVisualCtrl)

// The owner's owner, which may act on a message as the application would.
class CTilesInputOwnerWnd : public CMessageRecorderWnd {
public:
    std::function<void(UINT)> m_onMessage;

protected:
    // The base class records the message before the callback runs, so a callback that closes the
    // view or empties the tiles cannot lose the record. It runs inside the sender's call, which
    // then has to cope with what the callback changed.
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT lResult = CMessageRecorderWnd::WindowProc(nMsg, wParam, lParam);
        // An unset std::function throws when called, hence the first test; messages outside
        // m_listen do not reach the callback.
        if (m_onMessage && m_listen.count(nMsg) != 0)
            m_onMessage(nMsg);
        return lResult;
    }
};

// Stands in for the keyboard state, so that a Shift key really held down cannot change a test.
// Zero means not pressed.
SHORT g_nShift = 0;
SHORT FakeKeyState(int nKey) { return nKey == VK_SHIFT ? g_nShift : 0; }

// Builds the VT_I4 child id that the accessibility methods take: 0 means the tiles view itself,
// and its children count from 1.
VARIANT Child(long n)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

const int R = CZaraWinUITile::TYPE_REGULAR;

class WinUITilesInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The function is set on the class and not on one view, so it outlives the test unless
        // TearDown takes it back.
        CZaraWinUITiles::SetKeyStateFunction(FakeKeyState);
        g_nShift = 0;
        // Both windows listen for the same messages, so a notification sent to the host by mistake
        // would be recorded there and not go unnoticed.
        m_owner.m_listen = m_host.m_listen = {
            ZARA_ON_CLICK_WINUI_UI_TILE,         ZARA_ON_CLICK_WINUI_GROUP_CAPTION, ZARA_ON_CLICK_WINUI_CAPTION_BUTTON,
            ZARA_ON_CLICK_WINUI_NAV_BACK_BUTTON, ZARA_ON_CREATE_WINUI_VIEW,         ZARA_ON_CLOSE_WINUI_VIEW};
        ASSERT_TRUE(m_owner.CreatePopup(L"owner", CRect(0, 0, 1000, 420)));
        // The host is a child of the owner window and the view's direct owner, which makes m_owner
        // the owner's owner that must receive the notifications.
        ASSERT_TRUE(m_host.CreateChild(L"host", CRect(0, 0, 1000, 420), &m_owner));
        m_view.SetOwner(&m_host);
        // This id comes back as the wParam of a click notification.
        m_view.SetID(31);
        m_view.SetSquareSize(CZaraSize(154.0, 130.0));
        m_view.SetRect(CZaraRect(0, 0, 1000, 420));
    }
    void TearDown() override
    {
        CZaraWinUITiles::SetKeyStateFunction(NULL);
        // The tiles go while both windows still exist; destroying the owner then destroys the host
        // too, as its child.
        m_view.RemoveAll();
        m_owner.DestroyWindow();
    }
    // Hands the new tile to the view and returns a plain pointer for the test to compare with.
    // Tests do not delete it, and must not use it after RemoveAll.
    CZaraWinUITile* Add(int nGroup = 0, LPCTSTR lpszName = _T(""))
    {
        CZaraWinUITile* p = new CZaraWinUITile(lpszName, R);
        m_view.AddTile(p, nGroup);
        return p;
    }
    // Drawing is what gives the objects their rectangles. Call this after a change to tiles,
    // captions or buttons and before reading a rectangle or aiming the mouse at one.
    void Layout()
    {
        m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_view.OnDraw(pGM, m_view.GetRect(), 3); });
    }
    // Take also empties the recorder, so each call returns what arrived since the one before. Some
    // tests call it just to discard earlier messages.
    std::vector<RecordedMessage> Messages() { return m_owner.Take(); }
    static CZaraPoint Center(const CZaraWinUIBaseObject* p) { return p->GetRect().CenterPoint(); }
    // Moves to the point first, as a real mouse would, then presses and releases there.
    void Click(const CZaraPoint& pt)
    {
        m_view.OnMouseMove(pt);
        m_view.OnMouseDown(0, pt);
        m_view.OnMouseUp(0, pt);
    }

    CCanvas m_canvas{1000, 420};
    CTilesInputOwnerWnd m_owner;
    CMessageRecorderWnd m_host;
    // Declared last and so destroyed first, while the window objects it was given are still alive.
    CZaraWinUITiles m_view;
};

TEST_F(WinUITilesInputTest, PressAndReleaseOnOneTileIsAClick)
{
    CZaraWinUITile* a = Add();
    CZaraWinUITile* b = Add();
    Layout();
    Click(Center(a));
    auto msgs = Messages();
    ASSERT_EQ(1u, msgs.size());
    EXPECT_EQ(ZARA_ON_CLICK_WINUI_UI_TILE, msgs[0].nMsg);
    EXPECT_EQ(31u, msgs[0].wParam);
    EXPECT_EQ(reinterpret_cast<LPARAM>(a), msgs[0].lParam);
    EXPECT_TRUE(m_host.m_messages.empty()) << "only the owner's owner hears";

    // Released on another tile, or after leaving the view: nothing.
    m_view.OnMouseMove(Center(a));
    m_view.OnMouseDown(0, Center(a));
    m_view.OnMouseMove(Center(b));
    m_view.OnMouseUp(0, Center(b));
    m_view.OnMouseMove(Center(a));
    m_view.OnMouseDown(0, Center(a));
    // Leaving the view ends the press, so coming back to the same tile and releasing there does
    // not complete the click.
    m_view.OnMouseLeave();
    m_view.OnMouseMove(Center(a));
    m_view.OnMouseUp(0, Center(a));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(NULL, m_view.GetPressedObject());
}

TEST_F(WinUITilesInputTest, GroupCaptionsAreHitOnlyWhenClickableAndBackPostsWithoutAView)
{
    CZaraWinUITilesGroupCaption* c1 = m_view.SetGroupCaption(1, L"Plain");
    Add(0);
    Add(1);
    Layout();
    // Makes sure the caption has an area, or the failed hit test below would prove nothing.
    ASSERT_FALSE(c1->GetRect().IsRectEmpty());
    EXPECT_EQ(NULL, m_view.HitTestObject(Center(c1)));
    Click(Center(c1));
    EXPECT_TRUE(Messages().empty());
    // The last argument makes the caption clickable. The existing caption object is changed in
    // place, so c1 stays valid, as the hit test below confirms.
    m_view.SetGroupCaption(1, L"Plain", CZaraColor(), TRUE);
    Layout();
    EXPECT_EQ(c1, m_view.HitTestObject(Center(c1)));
    Click(Center(c1));
    auto msgs = Messages();
    ASSERT_EQ(1u, msgs.size());
    EXPECT_EQ(ZARA_ON_CLICK_WINUI_GROUP_CAPTION, msgs[0].nMsg);
    EXPECT_EQ(reinterpret_cast<LPARAM>(c1), msgs[0].lParam);

    m_view.EnableNavigationBackButton(TRUE);
    Layout();
    CZaraWinUITilesCaptionButton* pBack = m_view.GetCaptionButtons().GetHead();
    Click(Center(pBack));
    msgs = Messages();
    ASSERT_EQ(1u, msgs.size());
    EXPECT_EQ(ZARA_ON_CLICK_WINUI_NAV_BACK_BUTTON, msgs[0].nMsg);
    // No view window is open, so Back has nothing to close and is reported as a plain button click
    // with a zero lParam.
    EXPECT_EQ(0, msgs[0].lParam);
}

TEST_F(WinUITilesInputTest, DragAndDropMovesTheTileNextToTheNearestAndTakesItsGroup)
{
    m_view.EnableDragAndDrop(TRUE);
    CZaraWinUITile* a = Add(0);
    CZaraWinUITile* b = Add(0);
    CZaraWinUITile* c = Add(2);
    Layout();
    // Within its own cell: an ordinary click.
    m_view.OnMouseMove(Center(a));
    // TRUE means that the press began a drag. It begins before the mouse has moved; the release
    // then decides between a click and a drop.
    EXPECT_TRUE(m_view.OnMouseDown(0, Center(a)));
    EXPECT_TRUE(m_view.IsDragging());
    m_view.OnMouseMove(CZaraPoint(Center(a).x + 5, Center(a).y));
    m_view.OnMouseUp(0, CZaraPoint(Center(a).x + 5, Center(a).y));
    EXPECT_FALSE(m_view.IsDragging());
    EXPECT_EQ(1u, Messages().size());

    // c (group 2) dropped with its centre left of a's centre: before a, in group 0.
    const CZaraPoint ptGrab = Center(c);
    m_view.OnMouseMove(ptGrab);
    ASSERT_TRUE(m_view.OnMouseDown(0, ptGrab));
    // c is held by its centre, so this point is where its centre lands: 72 and 60 lead to the
    // centre of a, and the offsets put it 20 to the left and 3 below.
    const CZaraPoint ptDrop(a->GetRect().left + 72 - 20, a->GetRect().top + 60 + 3);
    m_view.OnMouseMove(ptDrop);
    // The drag position is the tile's corner and not the pointer: the pointer less the offset at
    // which the tile was grabbed. With an offset of 72 it is a's left + 52 - 72, or 20 left of a.
    // The rectangle of c still holds its old place here.
    EXPECT_DOUBLE_EQ(ptDrop.x - (ptGrab.x - c->GetRect().left), m_view.GetDragPosition().x);
    m_view.OnMouseUp(0, ptDrop);
    EXPECT_TRUE(Messages().empty()) << "a drop is no click";
    EXPECT_EQ(0, c->GetGroup());
    EXPECT_EQ(c, m_view.GetDisplayOrder().GetHead());
    EXPECT_EQ(NULL, m_view.GetPressedObject());

    // Escape during a drag puts the tile back; without a drag it is not ours.
    Layout();
    // Taken after a fresh layout, because the drop changed the order and the earlier rectangles no
    // longer apply.
    const CZaraRect rectB = b->GetRect();
    m_view.OnMouseMove(Center(b));
    m_view.OnMouseDown(0, Center(b));
    m_view.OnMouseMove(CZaraPoint(900, 300));
    // The refused key leaves the drag running, so the Escape that follows still has one to cancel.
    EXPECT_FALSE(m_view.OnKeyboardDown(VK_TAB, 1, 0)) << "only Escape during a drag";
    EXPECT_TRUE(m_view.OnKeyboardDown(VK_ESCAPE, 1, 0));
    EXPECT_FALSE(m_view.IsDragging());
    Layout();
    // Compared after a new layout, so it shows that the order is unchanged and not just that the
    // old rectangle was left alone.
    EXPECT_EQ(rectB, b->GetRect());
    EXPECT_FALSE(m_view.OnKeyboardDown(VK_ESCAPE, 1, 0));
}

TEST_F(WinUITilesInputTest, ADragCutShortLeavesNoDragForTheNextPress)
{
    m_view.EnableDragAndDrop(TRUE);
    // Calls that can interrupt a drag between press and release. A drag state left behind would
    // turn the next release into a drop and block the keyboard.
    const struct {
        const char* pszCut;
        std::function<void()> cut;
    } cases[] = {
        {"RemoveAll", [&] { m_view.RemoveAll(); }},
        {"RemoveAllCaptionButtons", [&] { m_view.RemoveAllCaptionButtons(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCut);
        m_view.RemoveAll();
        CZaraWinUITile* a = Add(0);
        Add(1);
        Layout();
        m_view.OnMouseMove(Center(a));
        ASSERT_TRUE(m_view.OnMouseDown(0, Center(a)));
        m_view.OnMouseMove(CZaraPoint(900, 300));
        ASSERT_TRUE(m_view.IsDragging());

        c.cut();
        EXPECT_FALSE(m_view.IsDragging());
        // RemoveAll leaves no tiles, while removing the caption buttons keeps them. Refilling just
        // the empty view brings both cases to one tile in group 0 and one in group 1.
        if (m_view.GetDisplayOrder().IsEmpty()) {
            Add(0);
            Add(1);
        }
        CZaraWinUITilesGroupCaption* pCaption = m_view.SetGroupCaption(1, L"More", CZaraColor(), TRUE);
        Layout();
        // Drops whatever the interruption sent, so that the count below covers the click alone.
        Messages();

        // A press and a release after a move on a clickable caption: a click.
        const CZaraPoint pt = Center(pCaption);
        m_view.OnMouseMove(pt);
        EXPECT_FALSE(m_view.OnMouseDown(0, pt));
        ASSERT_FALSE(m_view.IsDragging()) << "a caption is never dragged";
        // During a drag, keys other than Escape are refused, so an accepted Home is a second sign
        // that no drag is left.
        EXPECT_TRUE(m_view.OnKeyboardDown(VK_HOME, 1, 0)) << "the keyboard still works";
        m_view.OnMouseMove(CZaraPoint(pt.x + 1, pt.y));
        m_view.OnMouseUp(0, CZaraPoint(pt.x + 1, pt.y));
        auto msgs = Messages();
        ASSERT_EQ(1u, msgs.size());
        EXPECT_EQ(ZARA_ON_CLICK_WINUI_GROUP_CAPTION, msgs[0].nMsg);
        EXPECT_EQ(reinterpret_cast<LPARAM>(pCaption), msgs[0].lParam);
    }
}

TEST_F(WinUITilesInputTest, EqualDistancesDropNextToTheEarlierTile)
{
    m_view.EnableDragAndDrop(TRUE);
    CZaraWinUITile* a = Add(0);
    CZaraWinUITile* b = Add(0);
    CZaraWinUITile* d = Add(1);
    Layout();
    // A drag position at the same distance from a's and b's corners (both at y 10).
    const double xMid = (a->GetRect().left + b->GetRect().left) / 2.0;
    // Grabbing the tile exactly at its corner makes the grab offset zero, so the drag position
    // equals the pointer.
    const CZaraPoint ptGrab = d->GetRect().TopLeft();
    m_view.OnMouseMove(ptGrab);
    m_view.OnMouseDown(0, ptGrab);
    m_view.OnMouseMove(CZaraPoint(xMid, 10 + 300));
    m_view.OnMouseUp(0, CZaraPoint(xMid, 10 + 300));
    std::vector<CZaraWinUITile*> order;
    for (POSITION pos = m_view.GetDisplayOrder().GetHeadPosition(); pos != NULL;)
        order.push_back(m_view.GetDisplayOrder().GetNext(pos));
    // Its centre is right of a's centre: after a.
    EXPECT_EQ((std::vector<CZaraWinUITile*>{a, d, b}), order);
    EXPECT_EQ(0, d->GetGroup());
}

TEST_F(WinUITilesInputTest, TabWalksTilesAndClickableCaptionsAndArrowsProbeNeighbours)
{
    CZaraWinUITile* a = Add(0);
    CZaraWinUITile* b = Add(0);
    CZaraWinUITile* c = Add(0);
    CZaraWinUITile* d = Add(1);
    CZaraWinUITilesGroupCaption* c1 = m_view.SetGroupCaption(1, L"More", CZaraColor(), TRUE);
    Layout();
    // Nothing has the focus yet, so Tab starts at the first tile.
    EXPECT_TRUE(m_view.OnKeyboardDown(VK_TAB, 1, 0));
    EXPECT_EQ(a, m_view.GetFocusedObject());
    EXPECT_TRUE(m_view.OnKeyboardDown(VK_RIGHT, 1, 0));
    EXPECT_EQ(b, m_view.GetFocusedObject());
    EXPECT_TRUE(m_view.OnKeyboardDown(VK_LEFT, 1, 0));
    EXPECT_EQ(a, m_view.GetFocusedObject());
    // FALSE leaves the key to the caller. The focus stays on a, from where the Down key next
    // reaches c in the row below.
    EXPECT_FALSE(m_view.OnKeyboardDown(VK_LEFT, 1, 0)) << "nothing further left";
    EXPECT_TRUE(m_view.OnKeyboardDown(VK_DOWN, 1, 0));
    EXPECT_EQ(c, m_view.GetFocusedObject());
    EXPECT_TRUE(m_view.OnKeyboardDown(VK_END, 1, 0));
    EXPECT_EQ(d, m_view.GetFocusedObject());
    EXPECT_TRUE(m_view.OnKeyboardDown(VK_HOME, 1, 0));
    EXPECT_EQ(a, m_view.GetFocusedObject());

    // From group 0 Tab reaches group 1's caption, then its first tile.
    EXPECT_TRUE(m_view.OnKeyboardDown(VK_TAB, 1, 0));
    EXPECT_EQ(c1, m_view.GetFocusedObject());
    EXPECT_TRUE(m_view.OnKeyboardDown(VK_TAB, 1, 0));
    EXPECT_EQ(d, m_view.GetFocusedObject());
    // No group 2 caption, no buttons: Tab is not ours.
    EXPECT_FALSE(m_view.OnKeyboardDown(VK_TAB, 1, 0));
    EXPECT_EQ(d, m_view.GetFocusedObject());
    // Shift+Tab goes to the tile's own group caption.
    g_nShift = static_cast<SHORT>(0x8000);
    EXPECT_TRUE(m_view.OnKeyboardDown(VK_TAB, 1, 0));
    EXPECT_EQ(c1, m_view.GetFocusedObject());

    // Enter clicks the focused object.
    Messages();
    // Enter sends the same notification as a mouse click on the focused object.
    EXPECT_TRUE(m_view.OnKeyboardDown(VK_RETURN, 1, 0));
    auto msgs = Messages();
    ASSERT_EQ(1u, msgs.size());
    EXPECT_EQ(ZARA_ON_CLICK_WINUI_GROUP_CAPTION, msgs[0].nMsg);
    EXPECT_FALSE(m_view.OnKeyboardDown('Q', 1, 0));
}

// A square no tile can be laid out or walked with (from an application or a
// document) is refused: Tab still focuses a tile and every arrow key
// answers, where a square of no width made the next arrow probe without end.
TEST_F(WinUITilesInputTest, ASquareTheTilesCannotTakeIsRefusedAndTheKeysStillWalk)
{
    CZaraWinUITile* a = Add(0);
    Add(0);
    Add(0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, negative, positive but tiny, one bad side, not a number, finite but huge, and
    // infinite. NaN needs its own case because every ordered comparison with it is false, so a
    // plain lower-limit test would let it through.
    const CZaraSize bad[] = {{0.0, 0.0}, {-154.0, -130.0}, {1e-9, 1e-9}, {154.0, 0.0},
                             {nan, nan},  {1e300, 1e300},   {inf, 130.0}};
    for (const CZaraSize& size : bad) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        // A good size is set again before each bad one, so that one case cannot affect the next.
        m_view.SetSquareSize(CZaraSize(154.0, 130.0));
        m_view.SetSquareSize(size);
        // A refused size leaves the former one in place, unlimited and unmixed: for 154 x 0 the
        // good width is not taken alone either.
        EXPECT_DOUBLE_EQ(154.0, m_view.GetSquareSize().cx);
        EXPECT_DOUBLE_EQ(130.0, m_view.GetSquareSize().cy);
        Layout();
        m_view.SetFocusedObject(NULL);
        EXPECT_TRUE(m_view.OnKeyboardDown(VK_TAB, 1, 0));
        EXPECT_EQ(a, m_view.GetFocusedObject());
        // The results are not checked, since an arrow may have no neighbour to go to. What matters
        // is that each call returns and does not search for ever.
        for (UINT nKey : {VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP})
            m_view.OnKeyboardDown(nKey, 1, 0);
    }
    // Margins wider than the square leave empty tiles, never ones of
    // negative size.
    m_view.SetSquareSize(CZaraSize(20.0, 20.0));
    // A square of 20 less a margin of 50 would be -30; the tile must stop at an empty size.
    m_view.SetHorzMargin(50.0);
    m_view.SetVertMargin(50.0);
    Layout();
    EXPECT_LE(0.0, a->GetRect().Width());
    EXPECT_LE(0.0, a->GetRect().Height());
    EXPECT_TRUE(a->GetRect().IsRectEmpty());
    for (UINT nKey : {VK_TAB, VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP})
        m_view.OnKeyboardDown(nKey, 1, 0);

    // A scale of no size, below it or not a number still leaves a square
    // of at least a unit: the scale used to set it past the setter's check.
    m_view.SetHorzMargin(0.0);
    m_view.SetVertMargin(0.0);
    m_view.SetSquareSize(CZaraSize(154.0, 130.0));
    // Scaling 154 by these gives 0, -154, a tiny fraction and NaN, none of them a usable side. The
    // comparisons below also fail on NaN, so it cannot slip through.
    for (const double r : {0.0, -1.0, 1e-12, nan}) {
        SCOPED_TRACE(r);
        m_view.SetScaleRatio(CZaraSize(r, r));
        EXPECT_LE(CZaraWinUITiles::kMinSquareSide, m_view.GetSquareSize().cx);
        EXPECT_LE(CZaraWinUITiles::kMinSquareSide, m_view.GetSquareSize().cy);
        Layout();
        m_view.SetFocusedObject(NULL);
        EXPECT_TRUE(m_view.OnKeyboardDown(VK_TAB, 1, 0));
        for (UINT nKey : {VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP})
            m_view.OnKeyboardDown(nKey, 1, 0);
    }
    m_view.SetScaleRatio(CZaraSize(1.0, 1.0));
    // Back at a ratio of 1 the full width returns, so the lower limit applies to the scaled result
    // and does not overwrite the unscaled size.
    EXPECT_DOUBLE_EQ(154.0, m_view.GetSquareSize().cx);
}

// A group caption removed while the view it opened shows is forgotten as
// the view's owner: closing the view focuses nothing of it.
TEST_F(WinUITilesInputTest, AGroupCaptionRemovedUnderItsViewIsNotFocusedWhenTheViewCloses)
{
    Add(0);
    Add(1);
    CZaraWinUITilesGroupCaption* pCaption = m_view.SetGroupCaption(1, L"More", CZaraColor(), TRUE);
    ASSERT_NE(nullptr, pCaption);
    // Gives the caption a view to open, which makes it the view's owner and so the object that
    // would get the focus back on closing.
    pCaption->SetView(RUNTIME_CLASS(CDetailsView), 0, L"More details");
    Layout();
    m_view.SetFocusedObject(pCaption);
    m_view.OpenView(pCaption);
    // Kept as a bare address for comparison: the caption is removed on the next line and must not
    // be used through pCaption afterwards.
    const void* pRemoved = pCaption;
    // A NULL text removes the group's caption.
    m_view.SetGroupCaption(1, NULL);
    m_view.CloseView();
    EXPECT_NE(pRemoved, static_cast<const void*>(m_view.GetFocusedObject()));
}

TEST_F(WinUITilesInputTest, RightArrowOnTheLastVisibleTileScrollsFirst)
{
    // Two squares of 154 take 308, more than this width of 300, so tiles[1] is not fully in view
    // and the Right key has to scroll to it.
    m_view.SetRect(CZaraRect(0, 0, 300, 420));
    std::vector<CZaraWinUITile*> tiles;
    for (int i = 0; i < 8; ++i)
        tiles.push_back(Add());
    Layout();
    m_view.SetFocusedObject(tiles[0]);
    EXPECT_TRUE(m_view.OnKeyboardDown(VK_RIGHT, 1, 0));
    EXPECT_EQ(tiles[1], m_view.GetFocusedObject());
    EXPECT_DOUBLE_EQ(308.0, m_view.GetScrollBar().GetPos()) << "two steps of a square width";
}

TEST_F(WinUITilesInputTest, ViewOpensOverTheTilesAndTheBackButtonClosesIt)
{
    // The view's caption replaces this one while it is open, and closing must bring this one back.
    m_view.SetCaption(L"Start");
    CZaraWinUITile* a = Add(0, L"Reports");
    // With a view class set, a click opens the window and reports its creation in place of the
    // usual tile click, hence the single message below.
    a->SetView(RUNTIME_CLASS(CDetailsView), 0, L"Report details");
    CZaraWinUITile* b = Add(0, L"Other");
    Layout();
    m_view.SetFocusedObject(a);
    Click(Center(a));
    auto msgs = Messages();
    ASSERT_EQ(1u, msgs.size());
    EXPECT_EQ(ZARA_ON_CREATE_WINUI_VIEW, msgs[0].nMsg);
    CWnd* pView = m_view.GetViewWnd();
    ASSERT_NE(nullptr, pView);
    // The lParam carries the new window and not the clicked tile, which GetViewOwner gives.
    EXPECT_EQ(reinterpret_cast<LPARAM>(pView), msgs[0].lParam);
    EXPECT_EQ(a, m_view.GetViewOwner());
    EXPECT_FALSE(a->IsVisible());
    // The whole set of tiles is hidden under the view, not just the one that opened it.
    EXPECT_FALSE(b->IsVisible());
    EXPECT_EQ(L"Report details", m_view.GetCaption());
    ASSERT_TRUE(m_view.IsNavigationBackButton());
    // The Back button has only just been added; without a layout it would have no place to click.
    Layout();

    // Accessibility: the window is child 1, the objects follow.
    long n = 0;
    ASSERT_EQ(S_OK, m_view.get_accChildCount(&n));
    EXPECT_EQ(1 + static_cast<long>(m_view.GetVisibleObjects().GetCount()), n);
    CZaraWinUITilesCaptionButton* pBack = m_view.GetCaptionButtons().GetHead();
    // The window takes id 1 and so moves the visible objects up by one: the first of them, the
    // Back button, is 2. Without a window they start at 1.
    EXPECT_EQ(2, m_view.GetAccChildId(pBack));
    EXPECT_EQ(pBack, m_view.GetAccChildObject(2));
    EXPECT_EQ(0, m_view.GetAccChildId(a)) << "hidden";

    Click(Center(pBack));
    msgs = Messages();
    ASSERT_EQ(1u, msgs.size());
    // With a view open, Back closes it and reports the closing, where the earlier test without a
    // view got the back button message.
    EXPECT_EQ(ZARA_ON_CLOSE_WINUI_VIEW, msgs[0].nMsg);
    EXPECT_EQ(NULL, m_view.GetViewWnd());
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(L"Start", m_view.GetCaption());
    EXPECT_FALSE(m_view.IsNavigationBackButton());
    EXPECT_EQ(a, m_view.GetFocusedObject()) << "focus back on the view's owner";
}

TEST_F(WinUITilesInputTest, AViewClosedByTheApplicationAsItOpensIsNotShown)
{
    const struct {
        const char* name;
        std::function<void(CZaraWinUITiles&)> act;
        // Closing the view keeps its tile, while RemoveAll takes away even the tile whose click is
        // still being handled.
        int nTilesLeft;
    } cases[] = {
        {"closed", [](CZaraWinUITiles& view) { view.CloseView(); }, 1},
        {"emptied", [](CZaraWinUITiles& view) { view.RemoveAll(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_view.RemoveAll();
        CZaraWinUITile* a = Add(0, L"Reports");
        a->SetView(RUNTIME_CLASS(CDetailsView), 0, L"Report details");
        Layout();
        // The callback acts while the click is still opening the view, so the opening code must
        // look again at its window and tile after notifying.
        m_owner.m_onMessage = [&](UINT nMsg) {
            // The close notification arrives here too; without this test it would run the action a
            // second time from inside itself.
            if (nMsg == ZARA_ON_CREATE_WINUI_VIEW)
                c.act(m_view);
        };
        Click(Center(a));
        // The callback refers to c, a local of this loop, so it must not stay set beyond the
        // round.
        m_owner.m_onMessage = nullptr;
        const auto msgs = Messages();
        // No exact count, because the action may add messages of its own after the creation
        // message.
        ASSERT_FALSE(msgs.empty());
        EXPECT_EQ(ZARA_ON_CREATE_WINUI_VIEW, msgs[0].nMsg);
        EXPECT_EQ(NULL, m_view.GetViewWnd());
        EXPECT_EQ(c.nTilesLeft, static_cast<int>(m_view.GetTiles().GetCount()));
    }
}

TEST_F(WinUITilesInputTest, TooltipsAndAccessibilityDescribeTheObjects)
{
    CZaraWinUITile* a = Add(0, L"Mail");
    a->SetBadgeNumber(4);
    a->SetText(L"4 new");
    CZaraWinUITile* b = Add(0, L"Notes");
    b->SetDescription(L"your notes");
    Layout();
    CString strTip, strDescr;
    // The name "Mail" alone makes no tooltip, since the tile already shows it; b gets one because
    // of its description.
    EXPECT_FALSE(m_view.OnGetToolTip(Center(a), strTip, strDescr)) << "no tip and no description";
    ASSERT_TRUE(m_view.OnGetToolTip(Center(b), strTip, strDescr));
    EXPECT_EQ(L"Notes", strTip);
    EXPECT_EQ(L"your notes", strDescr);
    // A tooltip text set on the tile takes the place of its name as the tip.
    a->SetToolTip(L"Open mail");
    ASSERT_TRUE(m_view.OnGetToolTip(Center(a), strTip, strDescr));
    EXPECT_EQ(L"Open mail", strTip);

    // Visible objects run from the last tile: b is 1, a is 2.
    const long idA = m_view.GetAccChildId(a);
    ASSERT_EQ(2, idA);
    // Each successful call returns a new string that the caller owns, so it is freed before the
    // variable is used again.
    BSTR bstr = NULL;
    ASSERT_EQ(S_OK, m_view.get_accName(Child(0), &bstr));
    EXPECT_STREQ(L"host", bstr) << "no caption: the window's text";
    ::SysFreeString(bstr);
    ASSERT_EQ(S_OK, m_view.get_accName(Child(idA), &bstr));
    EXPECT_STREQ(L"Mail", bstr);
    ::SysFreeString(bstr);
    ASSERT_EQ(S_OK, m_view.get_accValue(Child(idA), &bstr));
    EXPECT_STREQ(L"4", bstr);
    ::SysFreeString(bstr);
    // This tile has no description of its own, so its text is given; the tooltip call above did
    // not count that text as a description.
    ASSERT_EQ(S_OK, m_view.get_accDescription(Child(idA), &bstr));
    EXPECT_STREQ(L"4 new", bstr);
    ::SysFreeString(bstr);
    ASSERT_EQ(S_OK, m_view.get_accDescription(Child(0), &bstr));
    EXPECT_STREQ(L"WinUITiles Table", bstr);
    ::SysFreeString(bstr);
    EXPECT_EQ(S_FALSE, m_view.get_accValue(Child(1), &bstr)) << "no badge";
    VARIANT v;
    ASSERT_EQ(S_OK, m_view.get_accRole(Child(0), &v));
    EXPECT_EQ(ROLE_SYSTEM_TABLE, v.lVal);
    // There are two visible objects, so id 9 names none. The answer is S_FALSE, not an error code.
    EXPECT_EQ(S_FALSE, m_view.get_accRole(Child(9), &v));
    EXPECT_EQ(S_FALSE, m_view.accSelect(SELFLAG_TAKEFOCUS, Child(0)));
    // A valid tile is still refused when the flag asks for something other than taking the focus.
    EXPECT_EQ(S_FALSE, m_view.accSelect(SELFLAG_EXTENDSELECTION, Child(idA)));
    ASSERT_EQ(S_OK, m_view.accSelect(SELFLAG_TAKEFOCUS, Child(idA)));
    EXPECT_EQ(a, m_view.GetFocusedObject());
    // Read after the tile took the focus, so the value expected is that of a focused tile.
    ASSERT_EQ(S_OK, m_view.get_accState(Child(idA), &v));
    EXPECT_EQ(0x300006, v.lVal);
    VARIANT vBad;
    // A VARIANT of another type is no child id at all and gives E_INVALIDARG, unlike a number
    // without an object.
    vBad.vt = VT_BSTR;
    vBad.bstrVal = NULL;
    EXPECT_EQ(E_INVALIDARG, m_view.accDoDefaultAction(vBad));
    Messages();
    // The default action of a tile is a click, with the same single notification; the view itself
    // has none and answers S_FALSE.
    EXPECT_EQ(S_OK, m_view.accDoDefaultAction(Child(idA)));
    EXPECT_EQ(1u, Messages().size());
    EXPECT_EQ(S_FALSE, m_view.accDoDefaultAction(Child(0)));
}

}  // namespace
