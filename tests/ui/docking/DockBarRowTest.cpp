// Dock bars and their rows: creation, sharing a row's length, row
// thickness, hidden rows, exclusive bars, drags along and across rows and
// a restored row index.

#include "DockBarTestSupport.h"

#include "CZaraControlBarImpl.h"
#include "CZaraRegistry.h"
#include "RegistryScratchKey.h"
#include "ZaraDockingLookTable.h"

#include <memory>
#include <vector>

namespace dock_bar_row_test {

// A bar that may take all the free length of a row it keeps to itself, as
// the menu bar does; else the stored length limits its growth.
class CSpanningBar : public CRowTestBar {
public:
    // 0xFFFF is longer than the rows used here, so the row's end becomes the limit. The answer
    // hangs on IsExclusiveRow, so SetExclusiveRow has to come before the layout that should let
    // the bar span.
    int GetAvailableExpandSize() const override
    {
        return IsExclusiveRow() ? 0xFFFF : CRowTestBar::GetAvailableExpandSize();
    }
};

// A bar that notes every stretch it made, as toolbars re-lay their buttons
// after one.
class CStretchNotingBar : public CRowTestBar {
public:
    // The size is signed: a bar cut from 120 to 100 notes -20.
    void OnAfterStretch(int nStretchSize) override { m_stretches.push_back(nStretchSize); }
    std::vector<int> m_stretches;
};

// Notes every place a window was moved to (its parent's client
// coordinates) while it lives.
class PlacesNoted {
public:
    // A hook procedure gets no pointer to its owner, so the watched window and the list travel
    // through statics. That allows one living instance at a time: a second would take both over.
    // They are set before the hook is installed, so Proc finds them ready at its first call.
    explicit PlacesNoted(HWND hwnd)
    {
        s_hwnd = hwnd;
        s_pPlaces = &m_places;
        m_hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, &Proc, nullptr, ::GetCurrentThreadId());
    }
    // Unhooks first and clears the statics afterwards, so Proc is not called once they are gone.
    ~PlacesNoted()
    {
        ::UnhookWindowsHookEx(m_hHook);
        s_hwnd = nullptr;
        s_pPlaces = nullptr;
    }
    // A copy would unhook the same handle a second time, and s_pPlaces would still point at the
    // list of the original.
    PlacesNoted(const PlacesNoted&) = delete;
    PlacesNoted& operator=(const PlacesNoted&) = delete;
    // The reference ends with the object, so a caller that needs the places afterwards copies them
    // inside the scope.
    const std::vector<CRect>& Places() const { return m_places; }

private:
    // A WH_CALLWNDPROC hook sees messages sent to windows of this thread before their window
    // procedures do. WM_WINDOWPOSCHANGED carries a WINDOWPOS whose x and y, for a child window,
    // are already in the parent's client coordinates, so they are stored without conversion.
    static LRESULT CALLBACK Proc(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // The test of nCode comes first because lParam may be read as a CWPSTRUCT only when nCode
        // is not negative.
        if (nCode >= 0 && p->message == WM_WINDOWPOSCHANGED && p->hwnd == s_hwnd && s_pPlaces != nullptr) {
            const WINDOWPOS* pPos = reinterpret_cast<const WINDOWPOS*>(p->lParam);
            // Skipped when both flags are set, as for a mere show or z-order change. With one of
            // them set the window did move or change its size, and the place is noted.
            if ((pPos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
                s_pPlaces->push_back(CRect(CPoint(pPos->x, pPos->y), CSize(pPos->cx, pPos->cy)));
        }
        // The first argument is ignored by CallNextHookEx, so the handle need not be known here.
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    static HWND s_hwnd;
    static std::vector<CRect>* s_pPlaces;
    HHOOK m_hHook = nullptr;
    std::vector<CRect> m_places;
};
HWND PlacesNoted::s_hwnd = nullptr;
std::vector<CRect>* PlacesNoted::s_pPlaces = nullptr;

}  // namespace dock_bar_row_test

namespace {

// Fixture for dock bars in a frame of a chosen size. A case calls MakeFrame before NewBar, because
// NewBar creates its window in m_frame, and then docks the bar with DockAt. Results are read as
// rectangles in the dock bar's client coordinates.
class DockBarTest : public ::testing::Test {
protected:
    void SetUp() override { TestCursor::Install(); }
    // The bars go before the frame: destroying the frame's window takes its child windows along,
    // and the bar objects should not outlive their windows.
    void TearDown() override
    {
        m_bars.clear();
        m_frame.reset();
        // A drag may leave the mouse captured, which would reach into the next case.
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        // The flag is static, so a case that ended while it was set would make the next one dock
        // as if it were restoring.
        CZaraBaseControlBar::s_bRestoringDockState = FALSE;
        TestCursor::Remove();
    }
    // Replaces the frame of an earlier call and destroys it, so a case that loops clears m_bars
    // before calling this again.
    void MakeFrame(int cx, int cy = 300) { m_frame = std::make_unique<CDockTestFrame>(CRect(0, 0, cx, cy)); }
    // The reference stays good while more bars are added, since the vector moves the owning
    // pointers and not the bars. It ends with m_bars.clear().
    CRowTestBar& NewBar(CSize size = CSize(120, 26), UINT nID = 101)
    {
        m_bars.push_back(std::make_unique<CRowTestBar>());
        CRowTestBar& bar = *m_bars.back();
        bar.m_size = size;
        EXPECT_TRUE(bar.CreateBar(m_frame.get(), nID));
        return bar;
    }
    // Takes the screen rectangle and turns it into pRef's client coordinates, so the expected
    // numbers do not depend on where the frame lies.
    CRect In(CWnd& wnd, CWnd* pRef) const
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        pRef->ScreenToClient(rect);
        return rect;
    }
    // Measured across the rows: the height of a top or bottom dock bar, the width of a left or
    // right one. It adds up over the rows, so rows of 26 and 30 give 56.
    int Thickness(CZaraDockBar* pDockBar) const
    {
        CRect rect;
        pDockBar->GetWindowRect(rect);
        return pDockBar->IsHorizontal() ? rect.Height() : rect.Width();
    }

    std::unique_ptr<CDockTestFrame> m_frame;
    std::vector<std::unique_ptr<CRowTestBar>> m_bars;
};

TEST_F(DockBarTest, CreatedCollapsedHiddenOnItsEdgeWithItsId)
{
    MakeFrame(400, 300);
    // Without bars a dock bar has its full length and no thickness, and it lies on its own edge:
    // the right one runs from x 400 to 400, the bottom one from y 300 to 300.
    const struct {
        CZaraDockBar* pDockBar;
        UINT nID;
        CRect rect;
    } kCases[] = {
        {m_frame->Top(), 0xE81B, CRect(0, 0, 400, 0)},
        {m_frame->Left(), 0xE81C, CRect(0, 0, 0, 300)},
        {m_frame->Right(), 0xE81D, CRect(400, 0, 400, 300)},
        {m_frame->Bottom(), 0xE81E, CRect(0, 300, 400, 300)},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(c.nID, c.pDockBar->GetDockBarID());
        EXPECT_EQ(static_cast<int>(c.nID), c.pDockBar->GetDlgCtrlID());
        EXPECT_FALSE(c.pDockBar->GetStyle() & WS_VISIBLE);
        EXPECT_EQ(c.rect, In(*c.pDockBar, m_frame.get()));
        TCHAR szClass[64] = {};
        ::GetClassName(c.pDockBar->GetSafeHwnd(), szClass, 64);
        // Compares just the first 11 characters, the length of "DARODockBar", so the class name
        // may go on after them.
        EXPECT_EQ(0, _tcsncmp(szClass, L"DARODockBar", 11)) << szClass;
        // Null is refused, but the dock bar passes even when it is asked about itself.
        EXPECT_TRUE(c.pDockBar->CanAcceptBar(c.pDockBar));
        EXPECT_FALSE(c.pDockBar->CanAcceptBar(nullptr));
    }
}

TEST_F(DockBarTest, OversizeBarShrinksToTheRowOrItsMinimumAtTheRowStart)
{
    // The bar wants 120 from x 10. In 400 it fits and ends at 130; in 100 it moves to 0 and is cut
    // to 100; in 30 it stops at its minimum of 40 and reaches 10 past the row.
    const struct {
        int nFrameWidth;
        CRect rectExpected;
    } kCases[] = {
        {400, CRect(10, 0, 130, 26)},  // fits: stays where it was docked
        {100, CRect(0, 0, 100, 26)},
        {30, CRect(0, 0, 40, 26)},
    };
    for (const auto& c : kCases) {
        // The bars of the last round go before MakeFrame destroys the frame they live in.
        m_bars.clear();
        MakeFrame(c.nFrameWidth);
        CRowTestBar& bar = NewBar();
        bar.DockAt(m_frame->Top(), 10);
        EXPECT_EQ(c.rectExpected, In(bar, m_frame->Top())) << c.nFrameWidth;
        EXPECT_EQ(m_frame->Top(), bar.GetParent());
        EXPECT_EQ(m_frame->Top(), bar.GetParentDockBar());
        EXPECT_TRUE(m_frame->Top()->GetStyle() & WS_VISIBLE) << "shown with its first bar";
        EXPECT_EQ(26, Thickness(m_frame->Top()));
    }
}

TEST_F(DockBarTest, ThreeBarsShareTheRowAndHidingOneExpandsTheOthersInListOrder)
{
    MakeFrame(200);
    CRowTestBar& a = NewBar(CSize(120, 26), 101);
    CRowTestBar& b = NewBar(CSize(120, 26), 102);
    CRowTestBar& c = NewBar(CSize(120, 26), 103);
    a.DockAt(m_frame->Top(), 0);
    b.DockAt(m_frame->Top(), 120);
    // 199 is the last pixel of the row, so the third bar sorts behind the second and still lands
    // in this row.
    c.DockAt(m_frame->Top(), 199);
    ASSERT_EQ(1u, m_frame->Top()->GetRows().size());
    CZaraDockBarRow* pRow = m_frame->Top()->GetRows().front();
    ASSERT_EQ((std::vector<CZaraControlBar*>{&a, &b, &c}), pRow->GetBars());
    // 360 wanted in 200: the last bars shrink to their minimum from the end.
    EXPECT_EQ(CRect(0, 0, 120, 26), In(a, m_frame->Top()));
    // 160 too many: the third bar gives 80 and is at its minimum of 40, the second gives the other
    // 80 and is at 40 too, and the first keeps its 120.
    EXPECT_EQ(CRect(120, 0, 160, 26), In(b, m_frame->Top()));
    EXPECT_EQ(CRect(160, 0, 200, 26), In(c, m_frame->Top()));

    a.ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_FALSE(a.IsWindowVisible());
    // 120 free: the first visible bar takes its full size, the next the rest.
    EXPECT_EQ(CRect(0, 0, 120, 26), In(b, m_frame->Top()));
    // The two bars held 40 each, 80 in all. The first of them grows by 80 to its 120, and the
    // remaining 40 take this one from 40 to 80.
    EXPECT_EQ(CRect(120, 0, 200, 26), In(c, m_frame->Top()));
}

TEST_F(DockBarTest, NarrowerFrameShrinksBarsFromTheEndAndWiderGivesTheLengthBack)
{
    MakeFrame(400);
    CRowTestBar& a = NewBar(CSize(120, 26), 101);
    CRowTestBar& b = NewBar(CSize(120, 26), 102);
    CRowTestBar& c = NewBar(CSize(120, 26), 103);
    a.DockAt(m_frame->Top(), 0);
    b.DockAt(m_frame->Top(), 120);
    c.DockAt(m_frame->Top(), 240);
    ASSERT_EQ(1u, m_frame->Top()->GetRows().size());

    // No layout call follows: the frame's new size alone has to reach the rows.
    m_frame->SetWindowPos(nullptr, 0, 0, 250, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(CRect(0, 0, 120, 26), In(a, m_frame->Top()));
    // 360 wanted in 250 is 110 too many. The third bar gives 80 and stops at 40, so the second
    // gives the other 30 and goes from 120 to 90.
    EXPECT_EQ(CRect(120, 0, 210, 26), In(b, m_frame->Top()));
    EXPECT_EQ(CRect(210, 0, 250, 26), In(c, m_frame->Top())) << "the last bar down to its minimum first";

    m_frame->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(CRect(0, 0, 120, 26), In(a, m_frame->Top()));
    EXPECT_EQ(CRect(120, 0, 240, 26), In(b, m_frame->Top()));
    // Each bar stops at its stored 120, so the last 40 of the row stay free.
    EXPECT_EQ(CRect(240, 0, 360, 26), In(c, m_frame->Top())) << "full sizes again";
}

TEST_F(DockBarTest, DockingLeftOfABarTakesItsPlaceInTheRowAndTheList)
{
    MakeFrame(400);
    CRowTestBar& a = NewBar(CSize(100, 26), 101);
    CRowTestBar& b = NewBar(CSize(100, 26), 102);
    CRowTestBar& c = NewBar(CSize(80, 26), 103);
    a.DockAt(m_frame->Top(), 0);
    b.DockAt(m_frame->Top(), 250);
    // The bar to dock beside must sit in a row already; otherwise the call answers FALSE.
    EXPECT_FALSE(m_frame->Top()->DockControlBarLeftOf(&c, &c)) << "not in any row";
    ASSERT_TRUE(m_frame->Top()->DockControlBarLeftOf(&c, &b));
    ASSERT_EQ(1u, m_frame->Top()->GetRows().size());
    EXPECT_EQ((std::vector<CZaraControlBar*>{&a, &c, &b}), m_frame->Top()->GetRows().front()->GetBars());
    // The dock bar keeps a list of its own besides the row's, and the new bar has to stand at the
    // same place in both.
    EXPECT_EQ((std::vector<CZaraBaseControlBar*>{&a, &c, &b}), m_frame->Top()->GetBars());
    // The other bar starts at 250, so this one ends at 240 and, being 80 long, starts at 160.
    EXPECT_EQ(CRect(160, 0, 240, 26), In(c, m_frame->Top())) << "ending 10 pixels before the other bar";
    EXPECT_EQ(&c, m_frame->Top()->FindBarByID(103));
    CRect rectC;
    c.GetWindowRect(rectC);
    // BarFromPoint is given a screen point here: the rectangle comes from GetWindowRect and is not
    // converted.
    EXPECT_EQ(&c, m_frame->Top()->BarFromPoint(rectC.CenterPoint()));
}

TEST_F(DockBarTest, ThickerBarThickensRowAndDockBar)
{
    MakeFrame(400);
    CRowTestBar& a = NewBar(CSize(100, 26), 101);
    CRowTestBar& b = NewBar(CSize(100, 40), 102);
    a.DockAt(m_frame->Top(), 0);
    EXPECT_EQ(26, Thickness(m_frame->Top()));
    b.DockAt(m_frame->Top(), 150);
    ASSERT_EQ(1u, m_frame->Top()->GetRows().size());
    // A row is as thick as its thickest bar: 40 beside a bar of 26.
    EXPECT_EQ(40, m_frame->Top()->GetRows().front()->GetThickness());
    EXPECT_EQ(40, Thickness(m_frame->Top()));
}

TEST_F(DockBarTest, RemovingTheLastBarDeletesTheRowAndShrinksTheDockBar)
{
    MakeFrame(400);
    CRowTestBar& a = NewBar(CSize(100, 26), 101);
    CRowTestBar& b = NewBar(CSize(100, 30), 102);
    a.DockAt(m_frame->Top(), 0);
    b.DockAt(m_frame->Top(), 0, 40);  // below the first row: a row of its own
    ASSERT_EQ(2u, m_frame->Top()->GetRows().size());
    // The rows lie one behind the other: 26 and 30 make 56.
    EXPECT_EQ(56, Thickness(m_frame->Top()));

    // The first bar was alone in its row, so the row goes with it, and the second row moves from
    // offset 26 to 0.
    m_frame->Top()->RemoveControlBar(&a);
    ASSERT_EQ(1u, m_frame->Top()->GetRows().size());
    EXPECT_EQ(30, Thickness(m_frame->Top()));
    EXPECT_EQ(0, m_frame->Top()->GetRows().front()->GetRowOffset()) << "the second row moved up";
    EXPECT_EQ(0, In(b, m_frame->Top()).top);
    // A removed bar must not keep a pointer to its row, which has been deleted.
    EXPECT_EQ(nullptr, a.GetDockBarRow());

    m_frame->Top()->RemoveControlBar(&b);
    EXPECT_TRUE(m_frame->Top()->GetRows().empty());
    EXPECT_EQ(0, Thickness(m_frame->Top()));
}

// Without a bar named, the head or tail bar answers how far the row's bars
// reach outside it; a row without bars reaches nowhere.
TEST_F(DockBarTest, TheOverhangOfNoBarNamedIsTheEdgeBarsAndNoneInAnEmptyRow)
{
    MakeFrame(400);
    CRowTestBar& a = NewBar(CSize(100, 26), 101);
    CRowTestBar& b = NewBar(CSize(100, 26), 102);
    // Both bars are docked at 0, so the case does not assume which one comes first and pushes the
    // row's front and back bars below.
    a.DockAt(m_frame->Top(), 0);
    b.DockAt(m_frame->Top(), 0);
    ASSERT_EQ(1u, m_frame->Top()->GetRows().size());
    CZaraDockBarRow* pRow = m_frame->Top()->GetRows().front();
    ASSERT_EQ(2u, pRow->GetBars().size());
    // Pushed partly out at both ends.
    pRow->GetBars().front()->SetWindowPos(nullptr, -30, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pRow->GetBars().back()->SetWindowPos(nullptr, 350, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(30, pRow->GetOverhang(nullptr, TRUE));
    // The last bar starts at 350 and is 100 long, so it ends at 450, which is 50 past the row's
    // 400. At the start, -30 gives 30.
    EXPECT_EQ(50, pRow->GetOverhang(nullptr, FALSE));

    CZaraDockBarRow empty(m_frame->Top(), 0, 26);
    // Without bars there is neither a head nor a tail to ask, so the overhang has to be 0 at both
    // ends.
    ASSERT_TRUE(empty.GetBars().empty());
    for (BOOL bAtStart : {TRUE, FALSE})
        EXPECT_EQ(0, empty.GetOverhang(nullptr, bAtStart)) << bAtStart;
}

TEST_F(DockBarTest, AllHiddenRowAnswersTheLongLengthAndTakesNoSpace)
{
    MakeFrame(400);
    CRowTestBar& a = NewBar(CSize(100, 26), 101);
    a.DockAt(m_frame->Top(), 0);
    CZaraDockBarRow* pRow = m_frame->Top()->GetRows().front();
    // Hiding does not delete the row as removing the last bar does, so pRow is still good below
    // and the bar can come back into it.
    a.ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_FALSE(pRow->IsVisible());
    CSize size;
    pRow->CalcFixedLayout(size, FALSE, TRUE);
    EXPECT_EQ(CSize(0x7FFF, 0), size);
    EXPECT_EQ(0, Thickness(m_frame->Top()));
    // The row answers 0x7FFF for its length, but the dock bar still answers its own 400; just the
    // thickness of 0 is the same in both.
    EXPECT_EQ(CSize(400, 0), m_frame->Top()->CalcFixedLayout(FALSE, TRUE));

    a.ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_TRUE(pRow->IsVisible());
    EXPECT_EQ(26, Thickness(m_frame->Top()));
}

TEST_F(DockBarTest, ExclusiveBarSpansItsRowAndKeepsItToItself)
{
    MakeFrame(400);
    CRowTestBar& menu = NewBar(CSize(100, 20), 101);
    // Set before docking, because the flag decides who may share the row as bars come in.
    menu.SetExclusiveRow();
    CRowTestBar& tool = NewBar(CSize(100, 26), 102);
    menu.DockAt(m_frame->Top(), 0);
    // 150 lies clear of the first bar's 100 and the row has room, so between ordinary bars this
    // would end in one row.
    tool.DockAt(m_frame->Top(), 150);
    ASSERT_EQ(2u, m_frame->Top()->GetRows().size()) << "a toolbar never joins the menu bar's row";
    EXPECT_EQ(&menu, m_frame->Top()->GetRows()[0]->GetBars().front());

    m_frame->SetWindowPos(nullptr, 0, 0, 300, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The bar's own length is 100, so both 300 and 500 show that it follows the row and not its
    // stored size.
    EXPECT_EQ(CRect(0, 0, 300, 20), In(menu, m_frame->Top()));
    m_frame->SetWindowPos(nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(CRect(0, 0, 500, 20), In(menu, m_frame->Top()));
}

TEST_F(DockBarTest, GripperSitsBeforeTheClientAlongTheRow)
{
    MakeFrame(400);
    const struct {
        bool bVertical;
    } kCases[] = {{false}, {true}};
    for (const auto& c : kCases) {
        m_bars.push_back(std::make_unique<CRowTestBar>(true));
        CRowTestBar& bar = *m_bars.back();
        ASSERT_TRUE(bar.CreateBar(m_frame.get()));
        // The style is added before docking, so the layout that docking brings already sees it.
        bar.SetBarStyle(bar.GetBarStyle() | CBRS_GRIPPER);
        bar.DockAt(c.bVertical ? m_frame->Left() : m_frame->Top(), 0);
        CZaraControlBarImpl impl(&bar);
        CRect rectGripper;
        // The rectangle comes in client coordinates, so a gripper outside the client area has
        // negative ones: its near edge ends at -1, one pixel before the client area starts at 0.
        impl.CalcGripperRect(rectGripper, TRUE);
        CRect rectClient;
        bar.GetClientRect(rectClient);
        ASSERT_FALSE(rectGripper.IsRectEmpty()) << c.bVertical;
        if (c.bVertical) {
            EXPECT_EQ(-1, rectGripper.bottom) << "above the client area";
            // The gripper lies across the row: wider than high in a vertical dock bar, higher than
            // wide in a horizontal one.
            EXPECT_GT(rectGripper.Width(), rectGripper.Height());
        } else {
            EXPECT_EQ(-1, rectGripper.right) << "left of the client area";
            EXPECT_GT(rectGripper.Height(), rectGripper.Width());
        }
    }
}

// Laying the rows out again at an unchanged size lets each bar grow by what
// it says it may: a bar that may take its whole row reaches the row's end,
// another stops at its stored length.
TEST_F(DockBarTest, AtAnUnchangedSizeEachBarGrowsByWhatItSaysItMay)
{
    const struct {
        const char* pszName;
        bool bSpanning;
        CRect rectExpected;
    } kCases[] = {
        {"a bar that may take the row", true, CRect(0, 0, 400, 20)},
        {"a bar limited by its stored length", false, CRect(0, 0, 100, 20)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        m_bars.clear();
        MakeFrame(400);
        if (c.bSpanning)
            m_bars.push_back(std::make_unique<dock_bar_row_test::CSpanningBar>());
        else
            m_bars.push_back(std::make_unique<CRowTestBar>());
        CRowTestBar& menu = *m_bars.back();
        menu.m_size = CSize(100, 20);
        ASSERT_TRUE(menu.CreateBar(m_frame.get(), 101));
        // Both bars are exclusive, so the rows differ just in what GetAvailableExpandSize answers.
        menu.SetExclusiveRow();
        menu.DockAt(m_frame->Top(), 0);
        // Docking alone does not make the bar span: it still has its own 100 here, and any growth
        // below comes from RepositionBars.
        ASSERT_EQ(CRect(0, 0, 100, 20), In(menu, m_frame->Top()));

        CRect rect;
        // The rectangle handed on is the one the dock bar has already, so this layout is no change
        // of size.
        m_frame->Top()->GetClientRect(rect);
        m_frame->Top()->RepositionBars(rect);
        EXPECT_EQ(c.rectExpected, In(menu, m_frame->Top()));
    }
}

// Laying a row out again shrinks the bars that do not fit through their own
// stretching, so a bar hears of its stretch as it does when the row gets
// shorter.
TEST_F(DockBarTest, AtAnUnchangedSizeABarShrunkAtTheRowEndHearsOfItsStretch)
{
    MakeFrame(200);
    // Made by hand, since NewBar would make a plain CRowTestBar that notes nothing.
    m_bars.push_back(std::make_unique<dock_bar_row_test::CStretchNotingBar>());
    auto& a = static_cast<dock_bar_row_test::CStretchNotingBar&>(*m_bars.back());
    // With a minimum of 100 the first bar can give no more than 20 of its 120, so the other bar
    // has to shrink as well.
    a.m_sizeMin = CSize(100, 26);
    ASSERT_TRUE(a.CreateBar(m_frame.get(), 101));
    m_bars.push_back(std::make_unique<dock_bar_row_test::CStretchNotingBar>());
    auto& b = static_cast<dock_bar_row_test::CStretchNotingBar&>(*m_bars.back());
    ASSERT_TRUE(b.CreateBar(m_frame.get(), 102));
    a.DockAt(m_frame->Top(), 0);
    b.DockAt(m_frame->Top(), 120);
    ASSERT_EQ(1u, m_frame->Top()->GetRows().size());
    ASSERT_EQ(a.GetDockBarRow(), b.GetDockBarRow());
    // Both at their full 120 again: 40 too long for the row.
    a.CWnd::SetWindowPos(nullptr, 0, 0, 120, 26, SWP_NOZORDER | SWP_NOACTIVATE);
    // The qualified call sets the window without passing through a SetWindowPos of the bar's own
    // class.
    b.CWnd::SetWindowPos(nullptr, 120, 0, 120, 26, SWP_NOZORDER | SWP_NOACTIVATE);
    // Docking two bars of 120 in a row of 200 has shrunk them once already, so what was noted
    // until now is dropped.
    a.m_stretches.clear();
    b.m_stretches.clear();

    CRect rect;
    m_frame->Top()->GetClientRect(rect);
    m_frame->Top()->RepositionBars(rect);
    // The first bar gives what it can (20, down to its minimum) on the
    // working rectangles; the last shrinks by the rest.
    EXPECT_EQ(CRect(0, 0, 100, 26), In(a, m_frame->Top()));
    // 240 in 200 is 40 too many: the first bar gave 20, and this one gives the other 20 and ends
    // at the row's 200.
    EXPECT_EQ(CRect(100, 0, 200, 26), In(b, m_frame->Top()));
    // The first bar is 20 shorter now too, yet it notes nothing; just the last one shrinks through
    // its own stretching.
    EXPECT_EQ(std::vector<int>{}, a.m_stretches);
    EXPECT_EQ(std::vector<int>{-20}, b.m_stretches);
}

// ---------------------------------------------------------------------------
// Drags

class RowDragTest : public DockBarTest {
protected:
    // Two 120-long bars at 0 and 120 in a top row of the given length.
    void MakeTwo(int nRowLength)
    {
        // 120 and 120 fit in both lengths used: a row of 300 leaves 60 free, a row of 400 leaves
        // 160.
        MakeFrame(nRowLength);
        m_pA = &NewBar(CSize(120, 26), 101);
        m_pB = &NewBar(CSize(120, 26), 102);
        m_pA->DockAt(m_frame->Top(), 0);
        m_pB->DockAt(m_frame->Top(), 120);
        ASSERT_EQ(1u, m_frame->Top()->GetRows().size());
    }
    // nSteps mouse moves of (dx, dy): the stored rectangle follows the
    // cursor and the dock bar judges it one step further on.
    void Drag(CRowTestBar& bar, int dx, int dy, int nSteps = 1)
    {
        // The stored rectangle is moved before the dock bar is asked, and the step is passed on as
        // well, so after n steps of 1 the last judgement is made at n + 1.
        for (int i = 0; i < nSteps; ++i) {
            bar.OffsetStoredRect(dx, dy);
            // The top dock bar is asked whichever bar is given, so this helper suits just bars
            // docked there.
            m_frame->Top()->MoveControlBar(&bar, MK_LBUTTON, dx, dy);
        }
    }
    // Not owned: both bars belong to m_bars and go with it.
    CRowTestBar* m_pA = nullptr;
    CRowTestBar* m_pB = nullptr;
};

TEST_F(RowDragTest, FirstPushesTheSecondToTheRowEndThenStops)
{
    MakeTwo(300);
    CZaraDockBarRow* pRow = m_frame->Top()->GetRows().front();
    // Null means that the case opens no batch of deferred moves; the rectangles are read right
    // after each call.
    HDWP hdwp = nullptr;
    pRow->MoveControlBar(m_pA, 30, 0, TRUE, hdwp);
    EXPECT_EQ(CRect(30, 0, 150, 26), In(*m_pA, m_frame->Top()));
    // The first bar's end comes to 150 and pushes this one from 120 to 150; it now ends at 270 and
    // leaves 30 free.
    EXPECT_EQ(CRect(150, 0, 270, 26), In(*m_pB, m_frame->Top()));
    pRow->MoveControlBar(m_pA, 50, 0, TRUE, hdwp);
    // 50 are asked for but 30 are left, so the bar stops at 60 and its neighbour fills the row up
    // to 300.
    EXPECT_EQ(CRect(60, 0, 180, 26), In(*m_pA, m_frame->Top())) << "only the room left";
    EXPECT_EQ(CRect(180, 0, 300, 26), In(*m_pB, m_frame->Top()));
    pRow->MoveControlBar(m_pA, 10, 0, TRUE, hdwp);
    EXPECT_EQ(CRect(60, 0, 180, 26), In(*m_pA, m_frame->Top())) << "no room: nothing moves";
    EXPECT_EQ((std::vector<CZaraControlBar*>{m_pA, m_pB}), pRow->GetBars());

    // Back again: the pushed bar follows back to its stored place.
    pRow->MoveControlBar(m_pA, -60, 0, TRUE, hdwp);
    EXPECT_EQ(CRect(0, 0, 120, 26), In(*m_pA, m_frame->Top()));
}

TEST_F(RowDragTest, PastTheStoredStartTheyExchange)
{
    MakeTwo(400);
    CZaraDockBarRow* pRow = m_frame->Top()->GetRows().front();
    HDWP hdwp = nullptr;
    pRow->MoveControlBar(m_pA, 50, 0, TRUE, hdwp);
    EXPECT_EQ((std::vector<CZaraControlBar*>{m_pA, m_pB}), pRow->GetBars()) << "not past 120 yet";
    // 50 and 80 make 130, past the 120 where the other bar's stored place starts, so the two
    // change order instead of pushing on.
    pRow->MoveControlBar(m_pA, 80, 0, TRUE, hdwp);
    EXPECT_EQ((std::vector<CZaraControlBar*>{m_pB, m_pA}), pRow->GetBars());
    const CRect rectA = In(*m_pA, m_frame->Top());
    const CRect rectB = In(*m_pB, m_frame->Top());
    EXPECT_EQ(130, rectA.left);
    // The exchanged bar has to fit wholly between 0 and 130; its exact place is left open here.
    EXPECT_LE(rectB.right, rectA.left) << "no overlap after the exchange";
    EXPECT_GE(rectB.left, 0);
}

// A drag along the row moves every bar once, straight to its new place:
// an exchanged neighbour does not pass through the place it took for a
// moment while the row was worked out.
TEST_F(RowDragTest, AnExchangedNeighbourGoesStraightToItsNewPlace)
{
    MakeTwo(400);
    // The middle of the first bar, which is 120 by 26 at the row's start.
    TestCursor::Pos() = CPoint(60, 13);
    Drag(*m_pA, 50, 0);
    ASSERT_EQ(CRect(50, 0, 170, 26), In(*m_pA, m_frame->Top()));
    ASSERT_EQ(CRect(170, 0, 290, 26), In(*m_pB, m_frame->Top()));
    std::vector<CRect> places;
    {
        // Lives for the second drag only, so the push from 120 to 170 before it is not counted.
        dock_bar_row_test::PlacesNoted noted(m_pB->GetSafeHwnd());
        Drag(*m_pA, 80, 0);
        // Copied out while the object still lives, because its list ends with the scope.
        places = noted.Places();
    }
    CZaraDockBarRow* pRow = m_frame->Top()->GetRows().front();
    EXPECT_EQ((std::vector<CZaraControlBar*>{m_pB, m_pA}), pRow->GetBars());
    EXPECT_EQ(CRect(130, 0, 250, 26), In(*m_pA, m_frame->Top()));
    // The dragged bar starts at 130, and its neighbour of 120 ends there, so it starts at 10.
    EXPECT_EQ(CRect(10, 0, 130, 26), In(*m_pB, m_frame->Top()));
    // Comparing the whole list, and not just the last place, catches a stop on the way: it would
    // be a second entry.
    EXPECT_EQ(std::vector<CRect>{CRect(10, 0, 130, 26)}, places);
}

TEST_F(RowDragTest, AcrossTwoThirdsStaysMoreMakesANewRow)
{
    MakeTwo(400);
    TestCursor::Pos() = CPoint(60, 38);
    Drag(*m_pA, 0, 1, 16);  // judged at 17 = 26 * 2 / 3: stays
    EXPECT_EQ(1u, m_frame->Top()->GetRows().size());
    EXPECT_EQ(0, In(*m_pA, m_frame->Top()).top);
    // The 17th step is judged at 18, past the limit of 17, and takes the bar out of the row.
    Drag(*m_pA, 0, 1);
    ASSERT_EQ(2u, m_frame->Top()->GetRows().size());
    EXPECT_EQ(m_frame->Top()->GetRows()[1], m_pA->GetDockBarRow()) << "moved down: the row after";
    EXPECT_EQ(m_frame->Top()->GetRows()[0], m_pB->GetDockBarRow());
    // The bar that stayed keeps the first row, so two rows of 26 lie one behind the other.
    EXPECT_EQ(52, Thickness(m_frame->Top()));
}

// The looks read the offset of the row a docked bar lies in; a bar in no row answers -1.
TEST_F(RowDragTest, TheLookTableAnswersTheRowOffset)
{
    MakeTwo(400);
    const auto pfnOffset = zara::LookDocking().pfnDockRowOffset;
    // The entry is a plain function pointer and is called below, so a null one has to stop the
    // case here.
    ASSERT_NE(nullptr, pfnOffset);
    EXPECT_EQ(0, pfnOffset(m_pA));
    EXPECT_EQ(0, pfnOffset(m_pB));
    // Created in the frame but not docked, so it has a parent window and still no row.
    CRowTestBar& loose = NewBar(CSize(120, 26), 199);
    EXPECT_EQ(-1, pfnOffset(&loose));
}

TEST_F(RowDragTest, TheOnlyBarOfARowJoinsTheNeighbourRow)
{
    MakeFrame(400);
    CRowTestBar& a = NewBar(CSize(120, 26), 101);
    CRowTestBar& b = NewBar(CSize(120, 26), 102);
    a.DockAt(m_frame->Top(), 0);
    // 30 across lies past the first row's 26, so the second bar gets a row of its own.
    b.DockAt(m_frame->Top(), 200, 30);
    ASSERT_EQ(2u, m_frame->Top()->GetRows().size());
    TestCursor::Pos() = CPoint(60, 40);
    // Judged at 17 once more, which is not yet enough to leave the row.
    Drag(a, 0, 1, 16);
    ASSERT_EQ(2u, m_frame->Top()->GetRows().size());
    // One step more. Being alone in its row, the bar makes no new one but goes into the next,
    // where it fits: it covers 0 to 120 and the other bar starts at 200.
    Drag(a, 0, 1);
    ASSERT_EQ(1u, m_frame->Top()->GetRows().size()) << "the emptied row is gone";
    EXPECT_EQ(a.GetDockBarRow(), b.GetDockBarRow());
    EXPECT_EQ(26, Thickness(m_frame->Top()));
}

TEST_F(RowDragTest, ExclusiveRowsSwap)
{
    MakeFrame(400);
    CRowTestBar& menu = NewBar(CSize(120, 20), 101);
    menu.SetExclusiveRow();
    CRowTestBar& tool = NewBar(CSize(120, 26), 102);
    menu.DockAt(m_frame->Top(), 0);
    tool.DockAt(m_frame->Top(), 0, 30);
    ASSERT_EQ(2u, m_frame->Top()->GetRows().size());
    // The row pointers are taken before the drag, so the checks can tell rows that changed places
    // from bars that changed rows.
    CZaraDockBarRow* pMenuRow = menu.GetDockBarRow();
    CZaraDockBarRow* pToolRow = tool.GetDockBarRow();
    TestCursor::Pos() = CPoint(60, 5);
    // 19 single steps up, one fewer than the menu-like bar's row is thick.
    Drag(tool, 0, -1, 19);
    ASSERT_EQ(2u, m_frame->Top()->GetRows().size());
    EXPECT_EQ(pToolRow, m_frame->Top()->GetRows()[0]);
    EXPECT_EQ(pMenuRow, m_frame->Top()->GetRows()[1]);
    EXPECT_EQ(0, In(tool, m_frame->Top()).top);
    // The tool's row comes first now, so this row starts at its thickness of 26; before the drag
    // the 20 thick row was in front.
    EXPECT_EQ(26, In(menu, m_frame->Top()).top);
    EXPECT_EQ(pMenuRow, menu.GetDockBarRow()) << "rows swap, bars stay in theirs";
}

TEST_F(DockBarTest, RestoredRowIndexAddsNoMoreRowsThanTheFrameHasBars)
{
    MakeFrame(400);
    CRowTestBar& a = NewBar(CSize(100, 26), 101);
    CRowTestBar& b = NewBar(CSize(100, 26), 102);
    b.RecentDockInfo().m_nRecentRowIndex = 1;
    // As an index taken at its word this would ask for more than 134 million rows.
    a.RecentDockInfo().m_nRecentRowIndex = 0x7FFFFFF;
    // Docking follows the stored row index while this flag is set; it has to be set before the
    // first DockAt.
    CZaraBaseControlBar::s_bRestoringDockState = TRUE;
    a.DockAt(m_frame->Top(), 0);
    EXPECT_EQ(2u, m_frame->Top()->GetRows().size()) << "two bars: at most two rows";
    // The first bar to dock gets the last row allowed, index 1, and leaves row 0 in front of it
    // for others.
    EXPECT_EQ(m_frame->Top()->GetRows()[1], a.GetDockBarRow());
    // This bar asks for index 1, which exists by now, so no third row is added.
    b.DockAt(m_frame->Top(), 0);
    EXPECT_EQ(2u, m_frame->Top()->GetRows().size());
    CZaraBaseControlBar::s_bRestoringDockState = FALSE;
}

TEST_F(DockBarTest, SavedRowIndexAndSideAreWhereTheBarSitsNow)
{
    MakeFrame(400);
    CRowTestBar& a = NewBar(CSize(100, 26), 101);
    CRowTestBar& b = NewBar(CSize(100, 26), 102);
    CRowTestBar& c = NewBar(CSize(100, 26), 103);
    a.DockAt(m_frame->Bottom(), 0);
    b.DockAt(m_frame->Bottom(), 0, 30);
    // The rows are 26 thick, so 30 lies past the first and 60 past the second at 52, and each bar
    // gets its own row.
    c.DockAt(m_frame->Bottom(), 0, 60);
    ASSERT_EQ(3u, m_frame->Bottom()->GetRows().size());
    RegistryScratchKey key;
    const CString strProfile = key.Path() + L"\\";
    // The stale index differs from the real one in every row, and 7 is not even a row that exists,
    // so saving has to ask the dock bar where the bar sits.
    const struct {
        CRowTestBar* pBar;
        int nStale;
        int nRow;
    } kCases[] = {{&a, 2, 0}, {&b, 0, 1}, {&c, 7, 2}};
    for (const auto& c0 : kCases) {
        // What a drag left behind is stale once the bar has moved on.
        c0.pBar->RecentDockInfo().m_nRecentRowIndex = c0.nStale;
        // The side is made stale as well: all three bars sit at the bottom, and that is what has
        // to be saved.
        c0.pBar->RecentDockInfo().m_dwRecentAlignmentToFrame = CBRS_ALIGN_LEFT;
        ASSERT_TRUE(c0.pBar->SaveState(strProfile));
        CString strSub;
        // Saved without an index or id of its own, the key ends in the bar's id in decimal, from
        // 101 to 103.
        strSub.Format(L"DAROControlBar-%u", c0.pBar->GetDlgCtrlID());
        CZaraRegistry reg(FALSE, TRUE);
        ASSERT_TRUE(reg.Open(key.Sub(strSub)));
        // -1 matches none of the expected rows, so a value that was not read cannot pass.
        int nRow = -1;
        DWORD dwAlignment = 0;
        ASSERT_TRUE(reg.Read(L"RecentRowIndex", nRow));
        ASSERT_TRUE(reg.Read(L"RecentFrameAlignment", dwAlignment));
        EXPECT_EQ(c0.nRow, nRow) << c0.pBar->GetDlgCtrlID();
        EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_BOTTOM), dwAlignment) << c0.pBar->GetDlgCtrlID();
    }
}

}  // namespace
