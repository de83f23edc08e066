// The container's edit mode: selection by clicks and rubber band, handle
// drags with minimum sizes and proportions, grid snapping, drops above the
// top edge, Ctrl-copies, arrow keys, new objects drawn with the mouse, and
// the grid, handles and band as drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <functional>
#include <string>
#include <vector>

#include "CZaraBaseVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "CZaraVisualContainer.h"
#include "VisualTestCanvas.h"
#include "../graphics/RecordingGraphicsManager.h"

namespace {

// Boxes constructed and not yet destroyed, so a test can see that the container deleted an object
// without touching its pointer. Compare it with a value taken at the start of the test, because
// SetUp already makes two boxes.
int g_nBoxesAlive = 0;

// A plain object with a default (minimum) size; copies itself.
class CEditBox : public CZaraBaseVisualObject {
public:
    explicit CEditBox(const CZaraRect& rect = CZaraRect(), const CZaraSize& sizeDefault = CZaraSize())
        : m_sizeDefault(sizeDefault)
    {
        SetRect(rect);
        ++g_nBoxesAlive;
    }
    ~CEditBox() override { --g_nBoxesAlive; }
    // Paints only when bit 1 of dwFlags is set, so a pass with just other bits leaves the canvas
    // alone. RGB(200, 0, 0) is read back as 0xC80000 in the drawing test.
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags) override
    {
        if (dwFlags & 1)
            pGM->FillRectangle(m_rect, CZaraBrush(CZaraColor(RGB(200, 0, 0), 1.0)));
    }
    void GetDefaultSize(CZaraSize& size) override { size = m_sizeDefault; }
    CZaraBaseVisualObject* CreateCopy() const override { return new CEditBox(m_rect, m_sizeDefault); }
    BOOL OnKeyboardDown(UINT nChar, UINT, UINT) override
    {
        m_keys.push_back(nChar);
        return TRUE;
    }
    CZaraSize m_sizeDefault;
    std::vector<UINT> m_keys;
};

// Draws new boxes; may refuse them. Notes which of the container's own
// operations reached it, and then lets the container do them.
class CEditContainer : public CZaraVisualContainer {
public:
    CZaraBaseVisualObject* CreateNewObject(const CZaraPoint&) override { return new CEditBox; }
    BOOL CanAddNewObject(CZaraBaseVisualObject*, const CZaraRect&) override { return m_bAccept; }
    // This override and those below log their name before calling the base version. Keep the base
    // calls: the tests check real selections and moved rectangles on this same class, which would
    // fail if an override merely logged.
    void ClearSelection(BOOL bRedraw = TRUE) override
    {
        m_calls.push_back("ClearSelection");
        CZaraVisualContainer::ClearSelection(bRedraw);
    }
    void RemoveFromSelection(CZaraBaseVisualObject* pObject) override
    {
        m_calls.push_back("RemoveFromSelection");
        CZaraVisualContainer::RemoveFromSelection(pObject);
    }
    void FireSelectionChanged() override
    {
        m_calls.push_back("FireSelectionChanged");
        CZaraVisualContainer::FireSelectionChanged();
    }
    void FireObjectMoved(BOOL bAfter, BOOL bMoved) override
    {
        m_calls.push_back("FireObjectMoved");
        CZaraVisualContainer::FireObjectMoved(bAfter, bMoved);
    }
    void AdjustScrollBars(BOOL bRedraw) override
    {
        m_calls.push_back("AdjustScrollBars");
        CZaraVisualContainer::AdjustScrollBars(bRedraw);
    }
    void DrawObjects(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags,
                     const CZaraPoint& ptOffset) override
    {
        m_calls.push_back("DrawObjects");
        CZaraVisualContainer::DrawObjects(pGM, rectClip, dwFlags, ptOffset);
    }
    void ApplyScale(CZaraBaseVisualObject* pObject) override
    {
        m_calls.push_back("ApplyScale");
        CZaraVisualContainer::ApplyScale(pObject);
    }
    BOOL Called(const char* pszName) const
    {
        return std::find(m_calls.begin(), m_calls.end(), pszName) != m_calls.end();
    }
    BOOL m_bAccept = TRUE;
    std::vector<std::string> m_calls;
};

// Records the container's registered messages.
class CMessageLog : public CWnd {
public:
    struct Entry {
        UINT nMsg;
        WPARAM wParam;
    };
    // The three messages are registered and get their numbers at run time, so they are compared
    // with if instead of serving as case labels. They are answered here with 0; the rest go on to
    // CWnd.
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == ZaraContainerSelChangedMessage() || nMsg == ZaraContainerBeforeObjectMoveMessage() ||
            nMsg == ZaraContainerObjectMovedMessage()) {
            m_entries.push_back({nMsg, wParam});
            return 0;
        }
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
    int Count(UINT nMsg) const
    {
        int n = 0;
        for (const Entry& e : m_entries)
            n += e.nMsg == nMsg ? 1 : 0;
        return n;
    }
    std::vector<Entry> m_entries;
};

// Key states in the form Windows gives them: the sign bit means the key is down, the lowest bit is
// a separate flag. SetUp resets both so that a key held in one test does not reach the next.
SHORT g_nCtrl = 0;
SHORT g_nShift = 0;
SHORT FakeKeys(int nKey)
{
    if (nKey == VK_CONTROL)
        return g_nCtrl;
    return nKey == VK_SHIFT ? g_nShift : 0;
}
const SHORT kDown = static_cast<SHORT>(0x8000);

class VisualContainerEditTest : public ::testing::Test {
protected:
    // The log window must exist before the host, which is created as its child. The host owns the
    // container, and the notifications are counted one level up, at the log. The two boxes take
    // indices 0 and 1 and leave a gap from x = 80 to 120 that later tests click and draw in.
    void SetUp() override
    {
        g_nCtrl = 0;
        g_nShift = 0;
        CZaraVisualContainer::SetKeyStateFunction(FakeKeys);
        const CString strClass = AfxRegisterWndClass(0);
        ASSERT_TRUE(m_log.CreateEx(0, strClass, L"log", WS_POPUP, CRect(0, 0, 400, 400), NULL, 0));
        ASSERT_TRUE(m_host.CreateEx(0, strClass, L"host", WS_CHILD, CRect(0, 0, 400, 400), &m_log, 1));
        m_c.SetOwner(&m_host);
        m_c.SetRect(CZaraRect(0, 0, 400, 400));
        m_c.SetEditMode(TRUE);
        m_pA = Box(CZaraRect(20, 20, 80, 80));
        m_pB = Box(CZaraRect(120, 20, 180, 80));
    }
    // The key function is static and would outlive the fixture, so it goes back to NULL. The
    // container is emptied while its owner window still exists, and the child host is destroyed
    // before its parent.
    void TearDown() override
    {
        CZaraVisualContainer::SetKeyStateFunction(NULL);
        m_c.RemoveAll();
        m_host.DestroyWindow();
        m_log.DestroyWindow();
    }
    CEditBox* Box(const CZaraRect& rect, const CZaraSize& sizeDefault = CZaraSize())
    {
        CEditBox* pBox = new CEditBox(rect, sizeDefault);
        m_c.Add(pBox);
        return pBox;
    }
    void Click(double x, double y, int nButton = 0)
    {
        m_c.OnMouseDown(nButton, CZaraPoint(x, y));
        m_c.OnMouseUp(nButton, CZaraPoint(x, y));
    }
    // Sends a move for each point and releases at the last one. The path must hold at least one
    // point, since back() on an empty vector is undefined.
    void Drag(const CZaraPoint& ptFrom, const std::vector<CZaraPoint>& path)
    {
        m_c.OnMouseDown(0, ptFrom);
        for (const CZaraPoint& pt : path)
            m_c.OnMouseMove(pt);
        m_c.OnMouseUp(0, path.back());
    }
    int Messages(UINT nMsg) const { return m_log.Count(nMsg); }

    CMessageLog m_log;
    CWnd m_host;
    CEditContainer m_c;
    CEditBox* m_pA = nullptr;
    CEditBox* m_pB = nullptr;
};

TEST_F(VisualContainerEditTest, ClicksSelectAndCtrlClicksToggle)
{
    Click(50, 50);
    EXPECT_TRUE(m_pA->IsSelected());
    EXPECT_EQ(m_pA, m_c.GetSelectedAt(0));
    EXPECT_EQ(1, Messages(ZaraContainerSelChangedMessage()));

    g_nCtrl = kDown;
    Click(150, 50);
    EXPECT_EQ(2, m_c.GetSelectedCount()) << "Ctrl adds";
    Click(50, 50);
    EXPECT_FALSE(m_pA->IsSelected()) << "Ctrl+click on a selected object takes it out";
    // The second box moves down to index 0 when the first leaves, and indices outside the
    // selection give NULL, -1 included.
    EXPECT_EQ(m_pB, m_c.GetSelectedAt(0));
    EXPECT_EQ(NULL, m_c.GetSelectedAt(1));
    EXPECT_EQ(NULL, m_c.GetSelectedAt(-1));

    // Single selection: Ctrl+click on an unselected object selects it alone.
    m_c.SetEditOptions(CZaraVisualContainer::EDIT_OPTION_SINGLE_SELECTION);
    Click(50, 50);
    EXPECT_TRUE(m_pA->IsSelected());
    EXPECT_FALSE(m_pB->IsSelected());
    EXPECT_EQ(1, m_c.GetSelectedCount());
    g_nCtrl = 0;

    // A right click on an object changes nothing; on empty space it clears.
    const size_t nBefore = m_log.m_entries.size();
    Click(50, 50, 1);
    EXPECT_TRUE(m_pA->IsSelected());
    EXPECT_EQ(nBefore, m_log.m_entries.size());
    Click(300, 300, 1);
    EXPECT_EQ(0, m_c.GetSelectedCount());
    EXPECT_FALSE(m_pA->IsSelected());
    EXPECT_EQ(nBefore + 1, m_log.m_entries.size());

    // With single selection a left click on empty space reports even an unchanged selection.
    const int nSel = Messages(ZaraContainerSelChangedMessage());
    Click(300, 300);
    EXPECT_EQ(nSel + 1, Messages(ZaraContainerSelChangedMessage()));

    // Outside edit mode clicks never select.
    m_c.SetEditMode(FALSE);
    Click(50, 50);
    EXPECT_FALSE(m_pA->IsSelected());
    EXPECT_EQ(0, m_c.GetSelectedCount());
}

// The order of the table matters, as each action starts from the state the one before left. A
// click selects the first box, a Ctrl+click takes it out, a click at (250, 250) hits nothing, and
// the last drag selects the box again by its own press. The box added at (300, 300) lies clear of
// these points.
TEST_F(VisualContainerEditTest, TheContainersOwnCallersReachADerivedContainersOperations)
{
    const struct {
        const char* pszOperation;
        std::function<void()> action;
    } cases[] = {
        {"ApplyScale", [&] { Box(CZaraRect(300, 300, 320, 320)); }},
        {"AdjustScrollBars", [&] { m_c.AdjustLayout(); }},
        {"DrawObjects",
         [&] {
             CCanvas canvas(400, 400);
             canvas.Paint([&](CZaraGraphicsManager* pGM) { m_c.OnDraw(pGM, m_c.GetRect()); });
         }},
        {"FireSelectionChanged", [&] { Click(50, 50); }},
        {"RemoveFromSelection",
         [&] {
             g_nCtrl = kDown;
             Click(50, 50);
             g_nCtrl = 0;
         }},
        {"ClearSelection", [&] { Click(250, 250); }},
        {"FireObjectMoved", [&] { Drag(CZaraPoint(50, 50), {CZaraPoint(70, 60), CZaraPoint(80, 65)}); }},
    };
    for (const auto& c : cases) {
        m_c.m_calls.clear();
        c.action();
        EXPECT_TRUE(m_c.Called(c.pszOperation)) << c.pszOperation;
    }
    EXPECT_TRUE(m_pA->GetRect() == CZaraRect(50, 35, 110, 95)) << "the overrides left the work to the container";
}

TEST_F(VisualContainerEditTest, RubberBandSelectsTheObjectsItTouches)
{
    Click(50, 50);
    ASSERT_TRUE(m_pA->IsSelected());
    // The first move gives a band of zero width at x = 100, between the boxes. The second widens
    // it to 100..160 by 10..60, which overlaps the second box at 120..180 by 20..80 without
    // enclosing it.
    Drag(CZaraPoint(100, 10), {CZaraPoint(100, 60), CZaraPoint(160, 60)});
    EXPECT_FALSE(m_pA->IsSelected()) << "the press on empty space cleared it";
    EXPECT_TRUE(m_pB->IsSelected());
    EXPECT_EQ(1, m_c.GetSelectedCount());
    Drag(CZaraPoint(10, 10), {CZaraPoint(160, 60)});
    EXPECT_EQ(2, m_c.GetSelectedCount());

    // A band over nothing changes nothing and reports nothing.
    const int nSel = Messages(ZaraContainerSelChangedMessage());
    Drag(CZaraPoint(10, 200), {CZaraPoint(300, 300)});
    EXPECT_FALSE(m_pB->IsSelected());
    EXPECT_EQ(0, m_c.GetSelectedCount());
    EXPECT_EQ(nSel + 1, Messages(ZaraContainerSelChangedMessage())) << "only the clearing press";
}

TEST_F(VisualContainerEditTest, DraggingMovesOnDropAndAClickMovesNothing)
{
    // A press and release inside the drag threshold.
    const int cx = ::GetSystemMetrics(SM_CXDRAG);
    // A move of exactly the system's drag width does not start a drag yet. The press still selects
    // the box, which puts one selection message in the log ahead of the two move messages counted
    // at the end.
    Drag(CZaraPoint(50, 50), {CZaraPoint(50 + cx, 50)});
    EXPECT_TRUE(m_pA->GetRect() == CZaraRect(20, 20, 80, 80));
    EXPECT_EQ(0, Messages(ZaraContainerBeforeObjectMoveMessage()));
    EXPECT_EQ(0, Messages(ZaraContainerObjectMovedMessage()));

    // During the drag only the handles move.
    m_c.OnMouseDown(0, CZaraPoint(50, 50));
    m_c.OnMouseMove(CZaraPoint(70, 60));
    m_c.OnMouseMove(CZaraPoint(80, 65));
    EXPECT_TRUE(m_pA->GetRect() == CZaraRect(20, 20, 80, 80));
    EXPECT_TRUE(m_pA->GetTrackerRect() == CZaraRect(50, 35, 110, 95));
    EXPECT_EQ(0, Messages(ZaraContainerBeforeObjectMoveMessage()));
    m_c.OnMouseUp(0, CZaraPoint(80, 65));
    EXPECT_TRUE(m_pA->GetRect() == CZaraRect(50, 35, 110, 95));
    ASSERT_EQ(2u, m_log.m_entries.size() - 1) << "selection, then before and after the move";
    EXPECT_EQ(ZaraContainerBeforeObjectMoveMessage(), m_log.m_entries[1].nMsg);
    EXPECT_EQ(ZaraContainerObjectMovedMessage(), m_log.m_entries[2].nMsg);
    EXPECT_EQ(1u, m_log.m_entries[2].wParam);
}

TEST_F(VisualContainerEditTest, HandlesKeepTheDefaultSizeAndProportions)
{
    CEditBox* pBig = Box(CZaraRect(200, 200, 300, 300), CZaraSize(50, 50));
    Click(250, 250);
    ASSERT_TRUE(pBig->IsSelected());
    // Bottom-right handle dragged far up and left: the handles stop at 50 x 50.
    m_c.OnMouseDown(0, CZaraPoint(300, 300));
    m_c.OnMouseMove(CZaraPoint(260, 260));
    EXPECT_TRUE(pBig->GetTrackerRect() == CZaraRect(200, 200, 260, 260));
    // A corner at 220 would leave a side of 20, under the default size. The step is refused whole:
    // the tracker keeps the last accepted 60 x 60, and the release applies that.
    m_c.OnMouseMove(CZaraPoint(220, 220));
    EXPECT_TRUE(pBig->GetTrackerRect() == CZaraRect(200, 200, 260, 260)) << "40 x 40 is below the minimum";
    m_c.OnMouseUp(0, CZaraPoint(220, 220));
    EXPECT_TRUE(pBig->GetRect() == CZaraRect(200, 200, 260, 260));

    // A proportional object resized by its top-right handle by (+10, -3) grows by 3.
    pBig->SetEditFlags(CZaraBaseVisualObject::EDIT_KEEP_ASPECT);
    // Going right by 10 asks for a width of 70, going up by 3 for a height of 63. The smaller
    // growth is used on both sides, giving 63 x 63 with the left and bottom edges in place.
    m_c.OnMouseDown(0, CZaraPoint(260, 200));
    m_c.OnMouseMove(CZaraPoint(270, 197));
    EXPECT_TRUE(pBig->GetTrackerRect() == CZaraRect(200, 197, 263, 260));
    m_c.OnCancelMode();
}

TEST_F(VisualContainerEditTest, SnappingMovesEdgesToTheNearestGridLine)
{
    m_c.SetGridSize(CZaraSize(10, 10));
    CZaraRect r(14, 22, 44, 52);
    EXPECT_FALSE(m_c.SnapToGrid(r)) << "snapping needs the grid and the snap option";
    m_c.SetEditOptions(CZaraVisualContainer::EDIT_OPTION_GRID | CZaraVisualContainer::EDIT_OPTION_SNAP_TO_GRID);

    const struct {
        double dblLeft;
        double dblLeftSnapped;
    } cases[] = {{14, 10}, {15, 10}, {16, 20}, {20, 20}, {24.5, 20}};
    for (const auto& c : cases) {
        // The top is already on a line, so the left edge alone decides. A tie goes to the lower
        // line, 15 to 10, while 16 goes to 20. The right edge shifts by the same amount, which
        // keeps the width of 30.
        CZaraRect rect(c.dblLeft, 20, c.dblLeft + 30, 50);
        const BOOL bChanged = m_c.SnapToGrid(rect);
        EXPECT_DOUBLE_EQ(c.dblLeftSnapped, rect.left) << c.dblLeft;
        EXPECT_DOUBLE_EQ(c.dblLeftSnapped + 30, rect.right) << c.dblLeft;
        EXPECT_EQ(c.dblLeft != c.dblLeftSnapped, bChanged) << c.dblLeft;
    }
    CZaraRect rectFraction(10, 20.25, 40, 50.25);
    EXPECT_TRUE(m_c.SnapToGrid(rectFraction));
    EXPECT_TRUE(rectFraction == CZaraRect(10, 20, 40, 50));

    // A grid step below one unit snaps nothing (and divides by nothing).
    m_c.SetGridSize(CZaraSize(0.5, 0.5));
    // With no usable step the edges are still brought to whole units by dropping the fraction, so
    // 14.5 becomes 14 and the call reports a change.
    CZaraRect rectTiny(14.5, 22, 44.5, 52);
    EXPECT_TRUE(m_c.SnapToGrid(rectTiny));
    EXPECT_TRUE(rectTiny == CZaraRect(14, 22, 44, 52));

    // A drop snaps the moved object.
    m_c.SetGridSize(CZaraSize(10, 10));
    Click(50, 50);
    // The drag adds 7 and 13, which would put the corner at (27, 33). Each axis snaps by itself,
    // 27 up to 30 and 33 down to 30.
    Drag(CZaraPoint(50, 50), {CZaraPoint(57, 63)});
    EXPECT_TRUE(m_pA->GetRect() == CZaraRect(30, 30, 90, 90));
}

// Grid steps at the edge of what a paint can draw: the lines stand at least
// a device pixel apart.
TEST_F(VisualContainerEditTest, GridLinesStandAtLeastAPixelApart)
{
    m_c.SetEditOptions(CZaraVisualContainer::EDIT_OPTION_GRID | CZaraVisualContainer::EDIT_OPTION_SNAP_TO_GRID);
    const struct {
        double dblGrid;
        double dblScale;
        double dblLineStep;  // between the vertical lines drawn, in device units
    } drawn[] = {
        {10.0, 1.0, 10.0}, {0.5, 2.0, 1.0}, {0.25, 1.0, 1.0}, {0.25, 2.0, 1.0}, {1.0e-3, 1.0, 1.0},
        {1.0e-9, 3.0, 1.0},
    };
    for (const auto& c : drawn) {
        SCOPED_TRACE(testing::Message() << "grid " << c.dblGrid << " at scale " << c.dblScale);
        // The step on the canvas is the grid size times the scale, raised to 1 when smaller: 0.5
        // at scale 2 gives exactly 1, and 0.25 at scale 2 gives 0.5, so 1 is used. Without that
        // floor, 1.0e-9 at scale 3 would ask for about 4e11 lines across 1200 units.
        m_c.SetGridSize(CZaraSize(c.dblGrid, c.dblGrid));
        m_c.SetScaleRatio(CZaraSize(c.dblScale, c.dblScale));
        RecordingGraphicsManager gm;
        m_c.OnDrawGrid(&gm);
        std::vector<double> xs;
        for (const RecordedCall& call : gm.calls) {
            if (call.op == "DrawLine" && call.pt1.x == call.pt2.x)
                xs.push_back(call.pt1.x);
        }
        std::vector<double> expected;
        // The first line stands one step in, not at 0, and the last one before the scaled width: a
        // step of 10 gives 10 to 390. The steps are whole numbers, so repeated adding is exact and
        // the vectors can be compared for equality.
        for (double x = c.dblLineStep; x < 400.0 * c.dblScale; x += c.dblLineStep)
            expected.push_back(x);
        EXPECT_EQ(expected, xs);
    }
}

// Grid steps and coordinates past what an int holds snap without overflow.
TEST_F(VisualContainerEditTest, SnappingConvertsHugeStepsAndCoordinatesInRange)
{
    m_c.SetEditOptions(CZaraVisualContainer::EDIT_OPTION_GRID | CZaraVisualContainer::EDIT_OPTION_SNAP_TO_GRID);
    // NaN fails every ordered comparison, so it slips through a plain test for a step below one.
    // It is expected to act like such a step: fractions are dropped, 14.5 to 14.
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double dblGrid;
        CZaraRect rect;
        CZaraRect rectSnapped;
    } snapped[] = {
        {10.0, CZaraRect(14, 22, 44, 52), CZaraRect(10, 20, 40, 50)},
        {1.0e300, CZaraRect(14, 22, 44, 52), CZaraRect(0, 0, 30, 30)},  // one step past every coordinate
        {kNaN, CZaraRect(14.5, 22.5, 44.5, 52.5), CZaraRect(14, 22, 44, 52)},
        {10.0, CZaraRect(1.0e30, 22, 1.0e30, 52), CZaraRect(1.0e30, 20, 1.0e30, 50)},
        {10.0, CZaraRect(-1.0e30, 22, -1.0e30, 52), CZaraRect(-1.0e30, 20, -1.0e30, 50)},
    };
    // Near 1.0e30 neighbouring doubles lie about 1.4e14 apart, so a shift within a grid step of 10
    // cannot change the left edge and it must come back exactly. The top edge of the same
    // rectangle still snaps, from 22 to 20.
    for (const auto& c : snapped) {
        SCOPED_TRACE(testing::Message() << "grid " << c.dblGrid << " left " << c.rect.left);
        m_c.SetGridSize(CZaraSize(c.dblGrid, c.dblGrid));
        CZaraRect rect = c.rect;
        m_c.SnapToGrid(rect);
        EXPECT_EQ(c.rectSnapped.left, rect.left);
        EXPECT_EQ(c.rectSnapped.top, rect.top);
        EXPECT_EQ(c.rectSnapped.right, rect.right);
        EXPECT_EQ(c.rectSnapped.bottom, rect.bottom);
    }
}

TEST_F(VisualContainerEditTest, DropsAboveTheTopKeepTwoUnitsInside)
{
    Click(50, 50);
    // A drag by -110 would put the box at -90..-30, wholly above the edge. It is pushed down by 32
    // so that its bottom stands at 2, and the height of 60 is kept.
    Drag(CZaraPoint(50, 50), {CZaraPoint(50, -60)});
    EXPECT_DOUBLE_EQ(2.0, m_pA->GetRect().bottom);
    EXPECT_DOUBLE_EQ(-58.0, m_pA->GetRect().top);
}

TEST_F(VisualContainerEditTest, CtrlDropsAddCopiesWhenAllowed)
{
    m_c.SetEditOptions(CZaraVisualContainer::EDIT_OPTION_CTRL_COPY);
    Click(50, 50);
    // Without Ctrl a drop moves.
    Drag(CZaraPoint(50, 50), {CZaraPoint(50, 150)});
    EXPECT_EQ(2, m_c.GetCount());
    EXPECT_TRUE(m_pA->GetRect() == CZaraRect(20, 120, 80, 180));

    // Ctrl held now, or pressed since the key state was last asked: a copy.
    // The handles stay at each drop, and the next drag moves them on.
    const struct {
        SHORT nCtrl;
        CZaraRect rectCopy;
    } cases[] = {{kDown, CZaraRect(20, 220, 80, 280)}, {1, CZaraRect(20, 320, 80, 380)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Ctrl state " << c.nCtrl);
        const int nBefore = m_c.GetCount();
        g_nCtrl = c.nCtrl;
        // Each press hits the original at 120..180, which stays put, but the offset of 100 is
        // added to the tracker. That stood at 120 before the first copy and at 220 before the
        // second, hence copies at 220 and 320.
        Drag(CZaraPoint(50, 150), {CZaraPoint(50, 250)});
        ASSERT_EQ(nBefore + 1, m_c.GetCount());
        EXPECT_TRUE(m_pA->GetRect() == CZaraRect(20, 120, 80, 180)) << "the original stays";
        EXPECT_TRUE(m_c.GetAt(nBefore)->GetRect() == c.rectCopy);
        EXPECT_TRUE(m_pA->IsSelected()) << "Ctrl on a selected object keeps the selection";
        EXPECT_TRUE(m_pA->GetTrackerRect() == c.rectCopy) << "its handles stay at the drop";
    }
}

TEST_F(VisualContainerEditTest, ArrowKeysMoveAndResizeTheSelectionOneUnitPerPress)
{
    // Nothing is selected yet, and the box still receives the key. Its single entry is the
    // baseline for the later check that captured keys are not passed on.
    m_c.OnKeyboardDown(VK_RIGHT, 1, 0);
    EXPECT_EQ(1u, m_pA->m_keys.size()) << "without the option the objects get the keys";

    m_c.SetEditOptions(CZaraVisualContainer::EDIT_OPTION_KEYBOARD_MOVE | CZaraVisualContainer::EDIT_OPTION_CAPTURE_KEYS);
    Click(50, 50);
    g_nCtrl = kDown;
    Click(150, 50);
    g_nCtrl = 0;
    m_pB->SetEditFlags(CZaraBaseVisualObject::EDIT_LOCKED);
    m_log.m_entries.clear();

    EXPECT_TRUE(m_c.OnKeyboardDown(VK_RIGHT, 5, 0));
    EXPECT_TRUE(m_pA->GetRect() == CZaraRect(21, 20, 81, 80)) << "one unit whatever the repeat count";
    EXPECT_TRUE(m_pB->GetRect() == CZaraRect(120, 20, 180, 80)) << "locked";
    ASSERT_EQ(2u, m_log.m_entries.size());
    EXPECT_EQ(1u, m_log.m_entries[1].wParam);
    EXPECT_EQ(1u, m_pA->m_keys.size()) << "keys captured in edit mode";

    g_nShift = kDown;
    // Shift turns the arrows to resizing by the right and bottom edges: Right takes 81 to 82, Up
    // takes 80 to 79, and the top-left corner stays at (21, 20).
    m_c.OnKeyboardDown(VK_RIGHT, 1, 0);
    m_c.OnKeyboardDown(VK_UP, 1, 0);
    EXPECT_TRUE(m_pA->GetRect() == CZaraRect(21, 20, 82, 79)) << "wider by one, shorter by one";
    g_nShift = 0;

    m_c.OnKeyboardDown(VK_DOWN, 1, 0);
    EXPECT_TRUE(m_pA->GetRect() == CZaraRect(21, 21, 82, 80));
    m_log.m_entries.clear();
    m_pA->SetVisible(FALSE);
    // Both messages are sent although no box can move, one being locked and the other hidden; the
    // flag in the second message tells the difference.
    m_c.OnKeyboardDown(VK_DOWN, 1, 0);
    EXPECT_TRUE(m_pA->GetRect() == CZaraRect(21, 21, 82, 80)) << "hidden objects stay";
    ASSERT_EQ(2u, m_log.m_entries.size());
    EXPECT_EQ(0u, m_log.m_entries[1].wParam) << "nothing moved";
}

TEST_F(VisualContainerEditTest, AddNewObjectModeDrawsAnObjectWithTheMouse)
{
    // The baseline includes the fixture's two boxes. The one accepted box keeps the count one
    // above it, so a refused or cancelled box must bring the count back to nAlive + 1.
    const int nAlive = g_nBoxesAlive;
    m_c.SetAddNewObjectMode(TRUE);
    m_c.OnMouseDown(0, CZaraPoint(210, 110));
    EXPECT_EQ(nAlive + 1, g_nBoxesAlive);
    m_c.OnMouseMove(CZaraPoint(230, 120));
    m_c.OnMouseMove(CZaraPoint(260, 140));
    m_c.OnMouseUp(0, CZaraPoint(260, 140));
    ASSERT_EQ(3, m_c.GetCount());
    CZaraBaseVisualObject* pNew = m_c.GetAt(2);
    EXPECT_TRUE(pNew->GetRect() == CZaraRect(210, 110, 260, 140));
    EXPECT_TRUE(pNew->IsSelected());
    EXPECT_EQ(1, m_c.GetSelectedCount());
    EXPECT_FALSE(m_c.IsAddNewObjectMode());

    // A refused object is deleted and the mode ends all the same.
    m_c.m_bAccept = FALSE;
    m_c.SetAddNewObjectMode(TRUE);
    Drag(CZaraPoint(300, 300), {CZaraPoint(320, 320), CZaraPoint(340, 340)});
    EXPECT_EQ(3, m_c.GetCount());
    EXPECT_EQ(nAlive + 1, g_nBoxesAlive);
    EXPECT_FALSE(m_c.IsAddNewObjectMode());

    // A cancelled drag drops the object being drawn.
    m_c.SetAddNewObjectMode(TRUE);
    m_c.OnMouseDown(0, CZaraPoint(300, 300));
    m_c.OnCancelMode();
    EXPECT_EQ(nAlive + 1, g_nBoxesAlive);
}

TEST_F(VisualContainerEditTest, GridHandlesAndBandAreDrawn)
{
    m_c.SetFillBrush(CZaraBrush(CZaraColor(RGB(255, 255, 255), 1.0)));
    m_c.SetEditOptions(CZaraVisualContainer::EDIT_OPTION_GRID);
    CCanvas canvas(400, 400);
    canvas.Paint([&](CZaraGraphicsManager* pGM) { m_c.OnDraw(pGM, CZaraRect(0, 0, 400, 400)); });
    EXPECT_EQ(0xF5F5F5u, canvas.At(10, 5)) << "a grid line";
    EXPECT_EQ(0xFFFFFFu, canvas.At(15, 5));
    EXPECT_EQ(0xC80000u, canvas.At(50, 50)) << "the object over the grid";

    m_c.SetGridStyle(1);
    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) { m_c.OnDraw(pGM, CZaraRect(0, 0, 400, 400)); });
    EXPECT_EQ(0xFFFFFFu, canvas.At(10, 5));
    // Scaling grows each box from its top-left corner, so at 3 the second one reaches x = 300 and
    // the sample points stay clear of it. The point at 315 lies midway between the dots at 300 and
    // 330, well outside their radius.
    m_c.SetScaleRatio(CZaraSize(3, 3));
    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) { m_c.OnDraw(pGM, CZaraRect(0, 0, 400, 400)); });
    EXPECT_EQ(0x6495EDu, canvas.At(330, 330)) << "a dot every 30 units at scale 3, radius 3";
    EXPECT_EQ(0xFFFFFFu, canvas.At(315, 330));
    m_c.SetScaleRatio(CZaraSize(1, 1));

    // No step: nothing drawn, no endless loop.
    m_c.SetGridSize(CZaraSize(0, 10));
    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) { m_c.OnDraw(pGM, CZaraRect(0, 0, 400, 400)); });
    EXPECT_EQ(0xFFFFFFu, canvas.At(100, 100));

    // The selection frame, then a band being dragged.
    Click(50, 50);
    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) { m_c.OnDraw(pGM, CZaraRect(0, 0, 400, 400)); });
    EXPECT_EQ(0x4682B4u, canvas.At(35, 20)) << "the tracker outline";
    m_c.OnMouseDown(0, CZaraPoint(300, 200));
    m_c.OnMouseMove(CZaraPoint(250, 150));
    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) { m_c.OnDraw(pGM, CZaraRect(0, 0, 400, 400)); });
    const DWORD band = canvas.At(275, 175);
    EXPECT_NE(0xFFFFFFu, band) << "the band fills its area";
    // Canvas values read as 0xRRGGBB, so the low byte is blue and the byte at bit 16 is red.
    // Comparing the two shows the tint without fixing the exact result of the blending.
    EXPECT_GT(band & 0xFF, (band >> 16) & 0xFF) << "light blue over white";
    // The press at (300, 200) is the band's bottom-right corner and the pointer at (250, 150) its
    // top-left, so x = 250 is the left edge and 240 lies outside.
    EXPECT_EQ(0x4682B4u, canvas.At(250, 175)) << "the band outline on a band dragged up and left";
    EXPECT_EQ(0xFFFFFFu, canvas.At(240, 175));
    m_c.OnCancelMode();
}

}  // namespace
