// Auto-hide: a pinned pane behind its button on the auto-hide dock bar,
// sliding out and back step by step on its timers (driven here by hand),
// staying out while the cursor is on it, docking back when unpinned, the
// toolbar's hover and the button's edges.

#include "DibCanvas.h"
#include "DockBarFrameSupport.h"
#include "DockBarTestSupport.h"
#include "DockingTestSupport.h"
#include "MainWindowFixture.h"

#include "CZaraAutoHideButton.h"
#include "CZaraAutoHideDockBar.h"
#include "CZaraAutoHideToolBar.h"
#include "CZaraDockingControlBar.h"
#include "SizedPane.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraSlider.h"
#include "CZaraVisualManager.h"
#include "ZaraLookDockingTable.h"
#include "RegistryScratchKey.h"
#include "ScopedRestore.h"
#include "SealedMemory.h"

#include <memory>
#include <utility>
#include <vector>

namespace auto_hide_test {

// A manager of the application's own that says itself which dock bar holds
// a side, and notes what it was asked.
class CAnsweringDockManager : public CZaraDockManager {
public:
    // Gives the same prepared answer whatever side is asked and records the question, so a test
    // can check both what the manager looked up and what it made of the answer. A null m_pAnswer
    // stands for a side without a dock bar.
    CZaraBaseControlBar* FindDockBar(DWORD dwAlignment, BOOL bOuter) override
    {
        m_asked.emplace_back(dwAlignment, bOuter);
        return m_pAnswer;
    }
    std::vector<std::pair<DWORD, BOOL>> m_asked;
    CZaraBaseControlBar* m_pAnswer = nullptr;
};

}  // namespace auto_hide_test

namespace {

using CAutoHidePane = CAnySidePane;

// An auto-hide dock bar of the frame on one side, at the tail of its list.
CZaraAutoHideDockBar* AddAutoHideDockBar(CTestMainFrame& frame, DWORD dwAlignment)
{
    // The bar belongs to this function until Create succeeds, hence the delete on failure.
    // Afterwards it is a window of the frame listed with its dock manager, and the returned
    // pointer is for looking only: callers must not delete it.
    CZaraAutoHideDockBar* pDockBar = new CZaraAutoHideDockBar;
    if (!pDockBar->Create(dwAlignment, CRect(0, 0, 0, 0), &frame)) {
        delete pDockBar;
        return nullptr;
    }
    frame.m_dockManager.AddControlBar(pDockBar, TRUE);
    return pDockBar;
}

// The common stage: a frame with its plain dock bars, one auto-hide dock bar on the left alone,
// and the pane "Output" docked at the left. The tests pin that pane and play its timers by sending
// WM_TIMER themselves, so the number of slide steps does not depend on the clock.
class AutoHideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestCursor::Install();
        // Far outside the frame, so that the auto-hide check finds no cursor on the pane unless a
        // test puts it there.
        TestCursor::Pos() = CPoint(5000, 5000);
        // The mini frames' globals are shared by the whole process, so what an earlier test left
        // in them is cleared before the frame is built.
        CZaraMiniFrameWnd::ResetGlobals();
        ASSERT_TRUE(MakeDockingFrame(m_frame, m_dockBars));
        m_pAutoHideDockBar = AddAutoHideDockBar(m_frame, CBRS_ALIGN_LEFT);
        ASSERT_NE(nullptr, m_pAutoHideDockBar);
        // Laid out once with the auto-hide dock bar in place and once more after the pane docks,
        // so the positions the tests compare are settled ones.
        m_frame.RecalcLayout();
        ASSERT_TRUE(m_pane.Make(&m_frame, 601, L"Output"));
        ASSERT_TRUE(m_pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
        m_frame.RecalcLayout();
        // Remembered while the pane is still docked. Pinning gives the pane a private slider, and
        // the tests compare against this one to see that it was set aside and later taken up
        // again.
        m_pDockedSlider = m_pane.GetDefaultSlider();
        ASSERT_NE(nullptr, m_pDockedSlider);
    }
    void TearDown() override
    {
        // Both switches are static and some tests set them without restoring them. Google Test
        // runs TearDown after a failed assertion too, so they cannot leak into the next test.
        CZaraDockingControlBar::m_bDisableAnimation = FALSE;
        CZaraDockManager::s_bActivateAutoHideOnClick = FALSE;
        TestCursor::Remove();
    }
    // Sends the pane's slide timer until the slide stops; the steps taken.
    int RunSlide()
    {
        // A slide timer of 0 means that no slide is running. The timer's id is sent as the
        // message's parameter, as Windows would do it, and the limit of 100 turns a slide that
        // never ends into a wrong count instead of a hang.
        int nSteps = 0;
        while (m_pane.GetSlideTimer() != 0 && nSteps < 100) {
            m_pane.SendMessage(WM_TIMER, m_pane.GetSlideTimer());
            ++nSteps;
        }
        return nSteps;
    }
    CRect RectOf(CWnd& wnd) const { return m_frame.RectOf(wnd); }

    // Members are destroyed in reverse order, so the pane goes before the frame it was made in.
    // Keep the frame declared first.
    CTestMainFrame m_frame;
    std::vector<CZaraDockBar*> m_dockBars;
    CZaraAutoHideDockBar* m_pAutoHideDockBar = nullptr;
    CAutoHidePane m_pane;
    CZaraSlider* m_pDockedSlider = nullptr;
};

// Auto-hide needs the style bit and an auto-hide dock bar of the frame at
// the side of the pane's slider.
TEST_F(AutoHideTest, APaneCanAutoHideOnlyWhereItsFrameHasAnAutoHideDockBar)
{
    // The fixture puts an auto-hide dock bar on the left only, so this pane has a slider and can
    // be given the style, but has nowhere to hide.
    CAutoHidePane right;
    ASSERT_TRUE(right.Make(&m_frame, 602, L"Right"));
    ASSERT_TRUE(right.DockToFrameWindow(CBRS_ALIGN_RIGHT));
    m_frame.RecalcLayout();
    ASSERT_NE(nullptr, right.GetDefaultSlider());
    CAutoHidePane floating;
    ASSERT_TRUE(floating.Make(&m_frame, 603, L"Floating"));
    ASSERT_TRUE(floating.FloatControlBar(CRect(100, 100, 250, 300)));
    // The side is taken from the pane's slider; a floating pane has none, so the style alone must
    // not be enough.
    ASSERT_EQ(nullptr, floating.GetDefaultSlider());
    struct Case {
        const char* pszName;
        CZaraDockingControlBar* pPane;
        BOOL bStyle;
        bool bCanAutoHide;
    };
    const Case cases[] = {
        {"left, with the style", &m_pane, TRUE, true},
        {"left, without the style", &m_pane, FALSE, false},
        {"right: no auto-hide dock bar there", &right, TRUE, false},
        {"floating: no slider", &floating, TRUE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The style is changed for one row and put back at its end. The first two rows share
        // m_pane, and the second takes the bit away from it.
        const DWORD dwStyle = c.pPane->GetControlBarStyleBits();
        c.pPane->SetControlBarStyle(c.bStyle ? dwStyle | DARO_CBRS_AUTOHIDE : dwStyle & ~DARO_CBRS_AUTOHIDE);
        EXPECT_EQ(c.bCanAutoHide, c.pPane->CanAutoHide() != FALSE);
        c.pPane->SetControlBarStyle(dwStyle);
    }
}

TEST_F(AutoHideTest, LooksReadTheButtonsStateAndAlignment)
{
    // The last argument asks for no timer: the pane is hidden before the call returns. Most tests
    // here pin this way, so that no slide is pending when they start to look.
    CZaraAutoHideToolBar* pToolBar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(nullptr, pToolBar);
    CZaraAutoHideButton* pButton = pToolBar->FindButton(&m_pane);
    ASSERT_NE(nullptr, pButton);
    ASSERT_NE(nullptr, zara::LookDocking().pfnAutoHideButtonState);
    zara::LookAutoHideButton state;
    zara::LookDocking().pfnAutoHideButtonState(pButton, state);
    EXPECT_FALSE(state.bHighlighted);
    EXPECT_EQ(pToolBar->IsActiveInGroup(), state.bActive);
    // Masked, because the field may hold more than the alignment bits and the test is concerned
    // with the side alone.
    EXPECT_EQ((DWORD)CBRS_ALIGN_LEFT, state.dwAlignment & CBRS_ALIGN_ANY);
    pButton->HighlightButton(TRUE);
    // The flags are first in group, last in group and active. The toolbar stands alone in its
    // group, so it is both first and last, and is made inactive to see the state follow.
    pToolBar->SetGroupFlags(TRUE, TRUE, FALSE);
    zara::LookDocking().pfnAutoHideButtonState(pButton, state);
    EXPECT_TRUE(state.bHighlighted);
    EXPECT_FALSE(state.bActive);
}

TEST_F(AutoHideTest, AnAutoHiddenPaneIsListedWhenAskedAndHearsTheMessagesToBars)
{
    // A child of the pane that notes the parameters it receives. It shows whether a message sent
    // to the bars reaches the windows inside a pane that is no longer in the manager's ordinary
    // list.
    CNotingWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"child", WS_CHILD, CRect(0, 0, 5, 5), &m_pane, 1));
    ASSERT_NE(nullptr, m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
    CZaraDockManager& manager = m_frame.m_dockManager;
    const struct {
        BOOL bIncludeAutoHide;
        bool bListed;
    } cases[] = {{TRUE, true}, {FALSE, false}};
    // The list is built afresh for each answer. The same hidden pane has to appear when auto-hide
    // panes are asked for and be absent when they are not.
    for (const auto& c : cases) {
        CObList lst;
        manager.GetControlBarList(lst, c.bIncludeAutoHide, RUNTIME_CLASS(CZaraDockingControlBar), FALSE);
        EXPECT_EQ(c.bListed, lst.Find(&m_pane) != nullptr) << "auto-hide panes asked: " << c.bIncludeAutoHide;
    }
    // The value 77 is only a mark to recognise. The comparison with a vector of one element also
    // fails if the message arrives twice.
    EXPECT_TRUE(manager.SendMessageToBars(CNotingWnd::Message(), 0, 77));
    EXPECT_EQ(std::vector<LPARAM>{77}, child.m_params) << "the auto-hidden pane passes the message on";
}

// An auto-hidden pane reads as hidden, except while bars are hidden in
// place: then it answers for its toolbar.
TEST_F(AutoHideTest, AnAutoHiddenPaneAnswersForItsToolbarWhileBarsAreHiddenInPlace)
{
    ASSERT_NE(nullptr, m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
    CZaraAutoHideToolBar* pToolBar = m_pane.GetAutoHideToolBar();
    ASSERT_NE(nullptr, pToolBar);
    for (BOOL bToolBarShown : {TRUE, FALSE}) {
        SCOPED_TRACE(bToolBarShown ? "toolbar shown" : "toolbar hidden");
        // Shown without activation, so the pass changes the toolbar's visibility and leaves the
        // focus alone.
        pToolBar->ShowWindow(bToolBarShown ? SW_SHOWNA : SW_HIDE);
        EXPECT_FALSE(m_pane.IsVisible());
        // The call returns the former state and the guard puts it back at the end of each pass.
        // Without that the second pass would already start hidden in place, and the expectation
        // above, that the pane reads as hidden, would not hold.
        const BOOL bOld = CZaraDockingControlBar::SetHideInPlaceActive(TRUE);
        ScopedRestore restore([bOld] { CZaraDockingControlBar::SetHideInPlaceActive(bOld); });
        EXPECT_EQ(bToolBarShown, m_pane.IsVisible());
    }
}

// A pane that says it goes and comes with the bars hidden in place: the
// pane's own answer counts, not only the manager's pass.
class CInPlacePane : public CAutoHidePane {
public:
    // Overrides the virtual question for this one pane. The static state, which speaks for the
    // manager's pass over the bars, stays untouched.
    BOOL IsHideInPlaceActive() const override { return m_bInPlace; }
    BOOL m_bInPlace = FALSE;
};

TEST_F(AutoHideTest, APaneThatSaysItIsHiddenInPlaceAnswersForItsToolbar)
{
    CInPlacePane pane;
    ASSERT_TRUE(pane.Make(&m_frame, 605, L"In place"));
    ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
    ASSERT_NE(nullptr, pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
    CZaraAutoHideToolBar* pToolBar = pane.GetAutoHideToolBar();
    ASSERT_NE(nullptr, pToolBar);
    pToolBar->ShowWindow(SW_SHOWNA);
    // Makes sure that the static state is off, so a change in the answer below can come only from
    // the pane's own override.
    ASSERT_FALSE(CZaraDockingControlBar::IsHideInPlaceRunning());
    EXPECT_FALSE(pane.IsVisible());
    pane.m_bInPlace = TRUE;
    EXPECT_TRUE(pane.IsVisible()) << "the toolbar is shown";

    // Hidden in place, the pane's button leaves with it.
    CZaraAutoHideButton* pButton = pane.GetAutoHideButton();
    ASSERT_NE(nullptr, pButton);
    ASSERT_TRUE(pButton->IsVisible());
    // While hidden in place the button is hidden and shown with the pane. The same toolbar button
    // is used on both sides, so the test also shows that it was kept and not made anew.
    pane.ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_FALSE(pButton->IsVisible());
    pane.ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_TRUE(pButton->IsVisible());
    // The local pane is returned to the ordinary state and docked back before it goes out of
    // scope, so no button for it is left on the strip.
    pane.m_bInPlace = FALSE;
    pane.SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT, nullptr, FALSE);
}

// Walks through what one pin changes: the button and its toolbar on the strip, the hidden window,
// the private slider, and the manager's two lists. The second half pins a pane on a side without a
// strip, where nothing may change.
TEST_F(AutoHideTest, PinningPutsTheButtonOnTheEdgeAndHidesThePane)
{
    CZaraAutoHideToolBar* pToolBar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(nullptr, pToolBar);
    EXPECT_TRUE(m_pane.IsAutoHideMode());
    EXPECT_EQ(m_pAutoHideDockBar, pToolBar->GetParentDockBar());
    ASSERT_EQ(1, pToolBar->GetButtons().GetCount());
    CZaraAutoHideButton* pButton = pToolBar->FindButton(&m_pane);
    ASSERT_NE(nullptr, pButton);
    EXPECT_EQ(pButton, m_pane.GetAutoHideButton());
    // A button on the left edge runs along that edge, so it stands upright.
    EXPECT_FALSE(pButton->IsHorizontal());
    EXPECT_FALSE(m_pane.GetStyle() & WS_VISIBLE) << "without timer the pane hides at once";
    EXPECT_FALSE(m_pane.IsVisible());

    CZaraSlider* pSlider = m_pane.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    EXPECT_NE(m_pDockedSlider, pSlider) << "a private slider";
    EXPECT_TRUE(pSlider->IsAutoHideMode());
    EXPECT_FALSE(pSlider->GetStyle() & WS_VISIBLE);
    // The manager lists the pane's private slider among its auto-hide bars, while the pane itself
    // leaves the ordinary bar list. Code that looks for an auto-hidden pane must go through the
    // slider or ask for such panes.
    EXPECT_NE(nullptr, m_frame.m_dockManager.GetAutoHideBars().Find(pSlider));
    EXPECT_EQ(nullptr, m_frame.m_dockManager.GetControlBars().Find(&m_pane));
    EXPECT_TRUE(::IsWindow(m_pDockedSlider->GetSafeHwnd())) << "the pane remembers its docked slider";

    // A side without an auto-hide dock bar keeps its panes docked.
    CAutoHidePane other;
    ASSERT_TRUE(other.Make(&m_frame, 602, L"Other"));
    ASSERT_TRUE(other.DockToFrameWindow(CBRS_ALIGN_RIGHT));
    // A pin that finds no auto-hide dock bar answers null and must leave the pane as it was:
    // docked, visible and not marked as auto-hidden.
    EXPECT_EQ(nullptr, other.SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, nullptr, FALSE));
    EXPECT_FALSE(other.IsAutoHideMode());
    EXPECT_TRUE(other.GetStyle() & WS_VISIBLE);
}

// The auto-hide dock bar of a side is the one the manager's own lookup
// answers, searched from the inner end of the bar list; after an answer
// that is no auto-hide dock bar only an auto-hide dock bar of that side in
// the manager's list would do, and this manager lists none.
TEST_F(AutoHideTest, TheManagersOwnLookupNamesTheAutoHideDockBar)
{
    // A second manager on the same frame, used only for its lookup. The pane itself stays docked
    // with the frame's own manager.
    auto_hide_test::CAnsweringDockManager manager;
    ASSERT_TRUE(manager.Create(&m_frame));
    manager.m_pAnswer = m_pAutoHideDockBar;
    CZaraAutoHideToolBar* pToolBar = manager.AutoHideBar(&m_pane, nullptr);
    ASSERT_NE(nullptr, pToolBar);
    EXPECT_EQ(m_pAutoHideDockBar, pToolBar->GetParentDockBar());
    EXPECT_NE(nullptr, pToolBar->FindButton(&m_pane));
    // Exactly one question, for the left side, with FALSE for the search from the inner end. A
    // second lookup or another order would show up here.
    EXPECT_EQ((std::vector<std::pair<DWORD, BOOL>>{{static_cast<DWORD>(CBRS_ALIGN_LEFT), FALSE}}), manager.m_asked);
    // The first toolbar holds a button for the pane. It is removed so that the second attempt
    // starts with an empty strip.
    pToolBar->DestroyWindow();

    CZaraDockBar* pPlain = nullptr;
    // The plain dock bar of the same side. It has the right alignment and the wrong class, so the
    // second lookup can fail only because of the class.
    for (CZaraDockBar* pDockBar : m_dockBars)
        if (pDockBar->GetCurrentAlignment() == CBRS_ALIGN_LEFT)
            pPlain = pDockBar;
    ASSERT_NE(nullptr, pPlain);
    manager.m_pAnswer = pPlain;
    EXPECT_EQ(nullptr, manager.AutoHideBar(&m_pane, nullptr));
}

TEST_F(AutoHideTest, ThePaneSlidesOutInTwelveStepsFlushWithTheDockBarAndBack)
{
    ASSERT_NE(nullptr, m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
    // Taken before the slide, because both the step and the number of steps follow from this
    // width.
    const int nWidth = RectOf(m_pane).Width();
    const CRect rectHidden = RectOf(m_pane);
    m_pane.Slide(TRUE, TRUE);
    EXPECT_TRUE(m_pane.IsSliding());
    EXPECT_TRUE(m_pane.GetStyle() & WS_VISIBLE);
    // The width is divided by twelve and rounded down, but a step is at least one pixel, so a very
    // narrow pane still moves. A pane 150 pixels wide steps by 12.
    EXPECT_EQ(std::max(1, nWidth / 12), m_pane.GetSlideStep());
    EXPECT_EQ(rectHidden, RectOf(m_pane)) << "the slide starts where the pane was hidden";
    ASSERT_NE(nullptr, m_pane.GetDefaultSlider());
    EXPECT_EQ(rectHidden.right, RectOf(*m_pane.GetDefaultSlider()).left) << "its slider beside it";
    const int nSteps = RunSlide();
    // The division's remainder can cost one more step: 150 pixels at 12 a step are 144 after
    // twelve steps, and a thirteenth covers the last 6. A width of 144 needs exactly twelve.
    EXPECT_GE(nSteps, 12);
    EXPECT_LE(nSteps, 13);
    EXPECT_FALSE(m_pane.IsSliding());
    EXPECT_EQ(RectOf(*m_pAutoHideDockBar).right, RectOf(m_pane).left) << "out no further than the dock bar";
    CZaraSlider* pSlider = m_pane.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    EXPECT_EQ(RectOf(m_pane).right, RectOf(*pSlider).left) << "the slider follows at the inner edge";
    EXPECT_NE(0u, m_pane.GetAutoHideCheckTimer()) << "the check runs while the pane is out";

    // The cursor on the pane keeps it out; away, it slides back.
    CRect rectPane;
    m_pane.GetWindowRect(rectPane);
    // Set in screen coordinates, as the pane's rectangle comes from GetWindowRect. The check timer
    // is then sent by hand and must not start a slide.
    TestCursor::Pos() = rectPane.CenterPoint();
    m_pane.SendMessage(WM_TIMER, m_pane.GetAutoHideCheckTimer());
    EXPECT_EQ(0u, m_pane.GetSlideTimer());
    TestCursor::Pos() = CPoint(5000, 5000);
    // The focus is moved to the frame as well as the cursor away, so that neither is on the pane
    // when the check runs again.
    m_frame.SetFocus();
    m_pane.SendMessage(WM_TIMER, m_pane.GetAutoHideCheckTimer());
    ASSERT_NE(0u, m_pane.GetSlideTimer());
    RunSlide();
    EXPECT_FALSE(m_pane.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pSlider->GetStyle() & WS_VISIBLE);
    // Back inside, the pane ends no further in than the strip's inner edge, so nothing of it would
    // lie over the client area.
    EXPECT_LE(RectOf(m_pane).right, RectOf(*m_pAutoHideDockBar).right);
}

TEST_F(AutoHideTest, AMovingPaneSlidesOutFromUnderTheAutoHideStrip)
{
    // The test is about the mode that moves the pane at its full width, where part of it lies
    // under the strip during the slide. It therefore makes sure of the mode first.
    ASSERT_EQ(1, m_pane.GetSlideMode());
    ASSERT_NE(nullptr, m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
    m_pane.Slide(TRUE, TRUE);
    // The first of the two met walking down the frame's children from the top.
    HWND hFirst = nullptr;
    for (HWND hWnd = ::GetWindow(m_frame.GetSafeHwnd(), GW_CHILD); hWnd != nullptr && hFirst == nullptr;
         hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
        if (hWnd == m_pane.GetSafeHwnd() || hWnd == m_pAutoHideDockBar->GetSafeHwnd())
            hFirst = hWnd;
    // GW_CHILD starts at the top of the z-order, so the window met first is the upper one. The
    // strip must be above the pane to cover the part that has not come out yet.
    EXPECT_EQ(m_pAutoHideDockBar->GetSafeHwnd(), hFirst);
}

TEST_F(AutoHideTest, AHiddenPaneWaitsAlongTheOuterEdgeWithItsSlider)
{
    ASSERT_NE(nullptr, m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
    CZaraSlider* pSlider = m_pane.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    // Both somewhere out of place, shorter than the edge.
    const int nPaneWidth = RectOf(m_pane).Width();
    const int nSliderWidth = RectOf(*pSlider).Width();
    // The calls name CWnd's own SetWindowPos to put both windows exactly here, whatever the
    // library's classes do in a version of their own. The slider starts at the pane's right edge,
    // as it would in a real layout.
    m_pane.CWnd::SetWindowPos(nullptr, 90, 40, nPaneWidth, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    pSlider->CWnd::SetWindowPos(nullptr, 90 + nPaneWidth, 40, nSliderWidth, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    m_frame.m_dockManager.AlignAutoHideBar(pSlider, FALSE);
    const CRect rectOuter = m_frame.m_dockManager.GetOuterEdgeBounds();
    ASSERT_FALSE(rectOuter.IsRectEmpty());
    const CRect rectSlider = RectOf(*pSlider);
    const CRect rectPane = RectOf(m_pane);
    EXPECT_EQ(CRect(rectOuter.left, rectOuter.top, rectOuter.left + nSliderWidth, rectOuter.bottom), rectSlider);
    // The pane is moved by the distance its slider travels. With the outer edge at 0 and a pane
    // 150 wide, the slider goes from 240 to 0 and the pane from 90 to -150, so it ends just
    // outside the edge with its right side at the slider.
    const int nOffset = rectOuter.left - (90 + nPaneWidth);
    EXPECT_EQ(CRect(90 + nOffset, rectOuter.top, 90 + nOffset + nPaneWidth, rectOuter.bottom), rectPane)
        << "the pane moves with its slider";
}

// A pane taken out of the frame (a window of its own, without a parent)
// has no place along the edge: only its slider is placed.
TEST_F(AutoHideTest, AHiddenPaneWithoutAParentLeavesItsSliderToBePlacedAlone)
{
    ASSERT_NE(nullptr, m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
    CZaraSlider* pSlider = m_pane.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    const int nSliderWidth = RectOf(*pSlider).Width();
    pSlider->CWnd::SetWindowPos(nullptr, 90, 40, nSliderWidth, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    const HWND hPane = m_pane.GetSafeHwnd();
    // The pane becomes a popup without a parent, so the manager can no longer place it in the
    // frame's coordinates.
    m_pane.ModifyStyle(WS_CHILD, WS_POPUP);
    ::SetParent(hPane, nullptr);
    // Runs at the end of the test, also when an assertion leaves early, and makes the pane a child
    // of the frame again before the fixture's windows are destroyed.
    ScopedRestore backInFrame([this, hPane] {
        ::SetParent(hPane, m_frame.GetSafeHwnd());
        m_pane.ModifyStyle(WS_POPUP, WS_CHILD);
    });
    ASSERT_EQ(nullptr, m_pane.GetParent());
    CRect rectPaneBefore;
    // Compared in screen coordinates, since the pane now has no frame to be measured in.
    m_pane.GetWindowRect(rectPaneBefore);
    m_frame.m_dockManager.AlignAutoHideBar(pSlider, FALSE);
    const CRect rectOuter = m_frame.m_dockManager.GetOuterEdgeBounds();
    ASSERT_FALSE(rectOuter.IsRectEmpty());
    EXPECT_EQ(CRect(rectOuter.left, rectOuter.top, rectOuter.left + nSliderWidth, rectOuter.bottom), RectOf(*pSlider));
    CRect rectPane;
    m_pane.GetWindowRect(rectPane);
    EXPECT_EQ(rectPaneBefore, rectPane) << "the pane stays where it is";
}

// On a right-to-left frame the sides swap: a hidden pane docked at the left
// waits with its slider against the right-hand bound of the outer edge.
TEST_F(AutoHideTest, OnAMirroredFrameAHiddenPaneWaitsAgainstTheOtherBound)
{
    ASSERT_NE(nullptr, m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
    CZaraSlider* pSlider = m_pane.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    // Mirrored after the pin, so the pane was laid out and hidden in the normal direction and only
    // the alignment below sees the swapped sides.
    m_frame.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    const int nPaneWidth = RectOf(m_pane).Width();
    const int nSliderWidth = RectOf(*pSlider).Width();
    m_pane.CWnd::SetWindowPos(nullptr, 90, 40, nPaneWidth, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    pSlider->CWnd::SetWindowPos(nullptr, 90 + nPaneWidth, 40, nSliderWidth, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    // The rectangles are read back instead of being calculated, so that the expectation rests on
    // where the windows really stand in the mirrored frame.
    const CRect rectSliderBefore = RectOf(*pSlider);
    const CRect rectPaneBefore = RectOf(m_pane);
    m_frame.m_dockManager.AlignAutoHideBar(pSlider, FALSE);
    const CRect rectOuter = m_frame.m_dockManager.GetOuterEdgeBounds();
    ASSERT_FALSE(rectOuter.IsRectEmpty());
    // Measured between the right-hand sides this time. With the outer edge at 600 and a slider at
    // 240 to 244, the offset is 356: the slider ends at 596 to 600, and a pane at 90 to 240 ends
    // at 446 to 596, again touching its slider.
    const int nOffset = rectOuter.right - rectSliderBefore.right;
    EXPECT_EQ(CRect(rectOuter.right - nSliderWidth, rectOuter.top, rectOuter.right, rectOuter.bottom),
              RectOf(*pSlider));
    EXPECT_EQ(CRect(rectPaneBefore.left + nOffset, rectOuter.top, rectPaneBefore.right + nOffset, rectOuter.bottom),
              RectOf(m_pane))
        << "the pane moves with its slider";
    // The frame is turned back to its normal direction before the fixture takes it down.
    m_frame.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
}

TEST_F(AutoHideTest, APaneWhoseSliderIsDraggedStaysOut)
{
    ASSERT_NE(nullptr, m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
    m_pane.Slide(TRUE, TRUE);
    RunSlide();
    CZaraSlider* pSlider = m_pane.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    // With the focus on the frame and the cursor far away, nothing but the drag is left to keep
    // the pane out.
    m_frame.SetFocus();
    pSlider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ASSERT_TRUE(pSlider->IsDragging());
    m_pane.SendMessage(WM_TIMER, m_pane.GetAutoHideCheckTimer());
    EXPECT_EQ(0u, m_pane.GetSlideTimer()) << "not while its slider is dragged";
    // Ends the drag as the system would when it cancels a mode. The same check timer, sent once
    // more, now starts the slide back, which proves that the drag was what held it.
    pSlider->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(pSlider->IsDragging());
    m_pane.SendMessage(WM_TIMER, m_pane.GetAutoHideCheckTimer());
    EXPECT_NE(0u, m_pane.GetSlideTimer());
}

TEST_F(AutoHideTest, ShowingAnAutoHiddenPaneSlidesItOutAndHidingSlidesItBack)
{
    ASSERT_NE(nullptr, m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
    // On an auto-hidden pane, showing goes through the slide: the pane is still moving when the
    // call returns, and it stays in auto-hide mode. The steps have to be played before its final
    // state can be read.
    m_pane.ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_TRUE(m_pane.IsSliding());
    RunSlide();
    EXPECT_TRUE(m_pane.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(m_pane.IsAutoHideMode());
    m_pane.ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_TRUE(m_pane.IsSliding()) << "hiding slides back, never out";
    RunSlide();
    EXPECT_FALSE(m_pane.GetStyle() & WS_VISIBLE);
}

// Print preview hides the auto-hidden panes themselves, not their sliders:
// a pane that was out slides back and comes out again after the preview;
// one that was in stays in.
TEST_F(AutoHideTest, PrintPreviewSlidesAnOutPaneBackAndOutAgain)
{
    ASSERT_NE(nullptr, m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
    CZaraSlider* pSlider = m_pane.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    m_pane.ShowControlBar(TRUE, FALSE, FALSE);
    RunSlide();
    // Both must be out before the preview starts; otherwise the slide back and the return would
    // prove nothing.
    ASSERT_TRUE(m_pane.GetStyle() & WS_VISIBLE);
    ASSERT_TRUE(pSlider->GetStyle() & WS_VISIBLE);

    // The preview starts a slide like any other hiding, so its timer has to be played here too.
    // The pane keeps its auto-hide mode and its slider goes with it.
    m_frame.m_dockManager.SetPrintPreviewMode(TRUE);
    EXPECT_TRUE(m_pane.IsSliding()) << "the out pane slides back";
    RunSlide();
    EXPECT_FALSE(m_pane.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pSlider->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(m_pane.IsAutoHideMode());

    m_frame.m_dockManager.SetPrintPreviewMode(FALSE);
    EXPECT_TRUE(m_pane.IsSliding()) << "and comes out again";
    RunSlide();
    EXPECT_TRUE(m_pane.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(pSlider->GetStyle() & WS_VISIBLE);
    // The pane comes back to the place it had when it was out, flush with the strip, not merely
    // visible.
    EXPECT_EQ(RectOf(*m_pAutoHideDockBar).right, RectOf(m_pane).left);

    // A pane behind its button stays there through a preview.
    m_pane.ShowControlBar(FALSE, FALSE, FALSE);
    RunSlide();
    ASSERT_FALSE(m_pane.GetStyle() & WS_VISIBLE);
    // Entered and left without a slide between the two. A pane wrongly remembered as out would
    // show up as sliding after the second call.
    m_frame.m_dockManager.SetPrintPreviewMode(TRUE);
    m_frame.m_dockManager.SetPrintPreviewMode(FALSE);
    EXPECT_FALSE(m_pane.IsSliding());
    EXPECT_FALSE(m_pane.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pSlider->GetStyle() & WS_VISIBLE);
}

TEST(AutoHideSlideModeTest, InTheResizeModeThePaneGrowsToItsFullWidthAndShrinksToNothing)
{
    const int nOldMode = CZaraDockingControlBar::m_nDefaultSlideMode;
    // Chosen before the pane is made and confirmed on the pane below. The old value is put back by
    // hand at the end, after the inner scope has destroyed the frame and the pane.
    CZaraDockingControlBar::m_nDefaultSlideMode = 2;
    TestCursor::Install();
    TestCursor::Pos() = CPoint(5000, 5000);
    {
        CTestMainFrame frame;
        std::vector<CZaraDockBar*> dockBars;
        ASSERT_TRUE(MakeDockingFrame(frame, dockBars));
        CZaraAutoHideDockBar* pDockBar = AddAutoHideDockBar(frame, CBRS_ALIGN_LEFT);
        ASSERT_NE(nullptr, pDockBar);
        frame.RecalcLayout();
        CAutoHidePane pane;
        ASSERT_TRUE(pane.Make(&frame, 601, L"Output"));
        ASSERT_EQ(2, pane.GetSlideMode());
        ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
        frame.RecalcLayout();
        // The docked width, taken before the pin. In this mode the hidden pane is shrunk to
        // nothing, so the width to grow back to cannot be read from the window later.
        const int nWidth = frame.RectOf(pane).Width();
        ASSERT_NE(nullptr, pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
        EXPECT_LT(frame.RectOf(pane).Width(), 1) << "hidden, the pane has no width";

        pane.Slide(TRUE, TRUE);
        int nSteps = 0;
        // Played by hand as in the fixture's RunSlide, with the same limit of 100 against a slide
        // that never ends.
        for (; pane.GetSlideTimer() != 0 && nSteps < 100; ++nSteps)
            pane.SendMessage(WM_TIMER, pane.GetSlideTimer());
        EXPECT_GE(nSteps, 12);
        EXPECT_EQ(nWidth, frame.RectOf(pane).Width());
        CZaraSlider* pSlider = pane.GetDefaultSlider();
        ASSERT_NE(nullptr, pSlider);
        EXPECT_EQ(frame.RectOf(pane).right, frame.RectOf(*pSlider).left);

        // The way back uses the same steps. The pane must be both invisible and without width at
        // the end, since a visible strip of zero width would still count as shown.
        pane.Slide(FALSE, TRUE);
        for (nSteps = 0; pane.GetSlideTimer() != 0 && nSteps < 100; ++nSteps)
            pane.SendMessage(WM_TIMER, pane.GetSlideTimer());
        EXPECT_FALSE(pane.GetStyle() & WS_VISIBLE);
        EXPECT_EQ(0, frame.RectOf(pane).Width());
    }
    TestCursor::Remove();
    CZaraDockingControlBar::m_nDefaultSlideMode = nOldMode;
}

// A slide ends whatever there is to animate: without animation a resizing
// pane (no width while hidden) still comes out in one step, and a pane
// whose slider went still slides. Counted in timer steps.
TEST(AutoHideSlideEndTest, ASlideOutEndsWithThePaneAtItsFullPlace)
{
    // Crosses the two slide modes with a missing slider and with animation switched off. The limit
    // is a number of timer steps: 1 without animation, otherwise 13, which is twelve steps and one
    // more for the remainder of the width.
    struct Case {
        const char* pszName;
        int nSlideMode;
        BOOL bDisableAnimation;
        bool bSliderGone;
        int nMaxSteps;
    };
    const Case cases[] = {
        {"resizing, without animation", 2, TRUE, false, 1},
        {"resizing, its slider gone", 2, FALSE, true, 13},
        {"moving, its slider gone", 1, FALSE, true, 13},
        {"moving, its slider gone, without animation", 1, TRUE, true, 1},
    };
    TestCursor::Install();
    ScopedRestore cursor([] { TestCursor::Remove(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        TestCursor::Pos() = CPoint(5000, 5000);
        // Each row starts from a known mode and with animation on, and both values are put back
        // when the row ends. The windows are declared after these guards, so they are destroyed
        // while the row's values still hold.
        ScopedValue<int> mode(CZaraDockingControlBar::m_nDefaultSlideMode, c.nSlideMode);
        ScopedValue<BOOL> animation(CZaraDockingControlBar::m_bDisableAnimation, FALSE);
        CTestMainFrame frame;
        std::vector<CZaraDockBar*> dockBars;
        ASSERT_TRUE(MakeDockingFrame(frame, dockBars));
        CZaraAutoHideDockBar* pDockBar = AddAutoHideDockBar(frame, CBRS_ALIGN_LEFT);
        ASSERT_NE(nullptr, pDockBar);
        frame.RecalcLayout();
        CAutoHidePane pane;
        ASSERT_TRUE(pane.Make(&frame, 601, L"Output"));
        ASSERT_EQ(c.nSlideMode, pane.GetSlideMode());
        ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
        frame.RecalcLayout();
        const int nWidth = frame.RectOf(pane).Width();
        ASSERT_NE(nullptr, pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
        if (c.bSliderGone) {
            CZaraSlider* pSlider = pane.GetDefaultSlider();
            ASSERT_NE(nullptr, pSlider);
            // Takes the private slider away from the manager while the pane is hidden. The
            // assertion after it makes sure that the pane really has none when the slide starts.
            frame.m_dockManager.RemoveControlBar(pSlider, TRUE, FALSE, TRUE);
            ASSERT_EQ(nullptr, pane.GetDefaultSlider());
        }
        // Switched only now, so that docking and pinning ran alike in each row and the slide alone
        // is affected.
        CZaraDockingControlBar::m_bDisableAnimation = c.bDisableAnimation;
        pane.Slide(TRUE, TRUE);
        int nSteps = 0;
        for (; pane.GetSlideTimer() != 0 && nSteps < 100; ++nSteps)
            pane.SendMessage(WM_TIMER, pane.GetSlideTimer());
        // Told apart from the step limit: a loop that stopped at 100 would leave the timer running
        // and fail here.
        EXPECT_EQ(0u, pane.GetSlideTimer()) << "the slide ended";
        EXPECT_LE(nSteps, c.nMaxSteps);
        EXPECT_FALSE(pane.IsSliding());
        const CRect rectPane = frame.RectOf(pane);
        // The width is the one the pane had when docked. A resizing pane that jumped out without
        // growing first would be visible and yet have no width.
        EXPECT_EQ(nWidth, rectPane.Width());
        EXPECT_EQ(frame.RectOf(*pDockBar).right, rectPane.left) << "out, flush with the auto-hide dock bar";
    }
}

// An auto-hide toolbar and button on pages of their own, sealed when
// deleted.
class CSealedStripToolBar : public CZaraAutoHideToolBar {
    DECLARE_DYNCREATE(CSealedStripToolBar)

public:
    // The library creates these objects from their run-time class, whose CreateObject uses new on
    // the class itself and so picks up this operator. The matching delete seals the memory instead
    // of freeing it, so a later read through a stale pointer can be noticed.
    static void* operator new(std::size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p) { test_sealed::Seal(p); }
};

IMPLEMENT_DYNCREATE(CSealedStripToolBar, CZaraAutoHideToolBar)

class CSealedStripButton : public CZaraAutoHideButton {
    DECLARE_DYNCREATE(CSealedStripButton)

public:
    static void* operator new(std::size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p) { test_sealed::Seal(p); }
};

IMPLEMENT_DYNCREATE(CSealedStripButton, CZaraAutoHideButton)

// The auto-hide toolbar goes with its window, its buttons with it; a pane
// it served forgets both and reads neither afterwards, however the toolbar
// went first.
TEST(AutoHideToolBarGoneTest, APaneForgetsAToolbarThatWentBeforeIt)
{
    // Each row is a way for the toolbar to go first, followed by a call that makes the pane use
    // what it remembers of it. The functions capture nothing, so they fit a plain function
    // pointer.
    struct Case {
        const char* pszName;
        // Makes the toolbar go first, then runs what reads the pane's parts.
        void (*pfnRun)(CTestMainFrame& frame, CAutoHidePane& pane, CZaraAutoHideToolBar& toolBar);
    };
    const Case cases[] = {
        {"the frame closed, its children going from the top down, after the pane slid out once",
         [](CTestMainFrame& frame, CAutoHidePane& pane, CZaraAutoHideToolBar&) {
             // The slide leaves the pane out with its timers and z-order as after real use, so the
             // frame is closed from that state and not from a freshly pinned one.
             pane.Slide(TRUE, TRUE);
             for (int n = 0; pane.GetSlideTimer() != 0 && n < 100; ++n)
                 pane.SendMessage(WM_TIMER, pane.GetSlideTimer());
             // As the library's frames close: children from the top of the
             // z-order, sliders last.
             std::vector<HWND> children;
             // The first pass collects the children that are no sliders, the second the sliders.
             // The handles are gathered before anything is destroyed, because destroying a window
             // during the walk would break the chain that GW_HWNDNEXT follows.
             for (int nPass = 0; nPass < 2; ++nPass)
                 for (HWND hWnd = ::GetWindow(frame.GetSafeHwnd(), GW_CHILD); hWnd != nullptr;
                      hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
                     if ((DYNAMIC_DOWNCAST(CZaraSlider, CWnd::FromHandlePermanent(hWnd)) != nullptr) == (nPass == 1))
                         children.push_back(hWnd);
             // A window may take others with it when it goes, so each handle is tested before it
             // is destroyed.
             for (HWND hWnd : children)
                 if (::IsWindow(hWnd))
                     ::DestroyWindow(hWnd);
             frame.DestroyWindow();
         }},
        {"the toolbar destroyed, then the pane shown",
         [](CTestMainFrame&, CAutoHidePane& pane, CZaraAutoHideToolBar& toolBar) {
             toolBar.DestroyWindow();
             pane.ShowControlBar(TRUE, FALSE, FALSE);
         }},
        {"the toolbar destroyed, then the pane renamed",
         [](CTestMainFrame&, CAutoHidePane& pane, CZaraAutoHideToolBar& toolBar) {
             toolBar.DestroyWindow();
             pane.SetWindowText(L"Renamed");
         }},
        {"the toolbar destroyed, then the pane destroyed",
         [](CTestMainFrame&, CAutoHidePane& pane, CZaraAutoHideToolBar& toolBar) {
             toolBar.DestroyWindow();
             pane.DestroyWindow();
         }},
    };
    TestCursor::Install();
    ScopedRestore cursor([] { TestCursor::Remove(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Declared before the pane, so it outlives it: the pane's destructor is watched as well.
        SealedScope sealed;
        // On the heap and outside the inner scope, so the pane object survives the frame and its
        // windows. It is deleted only after they are gone, which is where a stale pointer to the
        // toolbar would be followed.
        auto pPane = std::make_unique<CAutoHidePane>();
        {
            TestCursor::Pos() = CPoint(5000, 5000);
            CTestMainFrame frame;
            std::vector<CZaraDockBar*> dockBars;
            ASSERT_TRUE(MakeDockingFrame(frame, dockBars));
            ASSERT_NE(nullptr, AddAutoHideDockBar(frame, CBRS_ALIGN_LEFT));
            frame.RecalcLayout();
            ASSERT_TRUE(pPane->Make(&frame, 601, L"Output"));
            ASSERT_TRUE(pPane->DockToFrameWindow(CBRS_ALIGN_LEFT));
            frame.RecalcLayout();
            CZaraAutoHideToolBar* pToolBar = nullptr;
            {
                // The classes are replaced for this one call, just long enough for the pin to
                // create the toolbar and its button from them. The checks below confirm that the
                // sealed classes were really used.
                ScopedValue<CRuntimeClass*> toolbars(CZaraDockManager::s_pAutoHideToolBarClass,
                                                     RUNTIME_CLASS(CSealedStripToolBar));
                ScopedValue<CRuntimeClass*> buttons(CZaraAutoHideToolBar::m_pButtonRTC,
                                                    RUNTIME_CLASS(CSealedStripButton));
                pToolBar = pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
            }
            ASSERT_NE(nullptr, pToolBar);
            ASSERT_TRUE(pToolBar->IsKindOf(RUNTIME_CLASS(CSealedStripToolBar)));
            ASSERT_NE(nullptr, pPane->GetAutoHideButton());
            ASSERT_TRUE(pPane->GetAutoHideButton()->IsKindOf(RUNTIME_CLASS(CSealedStripButton)));
            c.pfnRun(frame, *pPane, *pToolBar);
            // Lets messages posted during the destruction arrive before the pane's pointers are
            // checked.
            PumpMessages();
            EXPECT_EQ(nullptr, pPane->GetAutoHideToolBar());
            EXPECT_EQ(nullptr, pPane->GetAutoHideButton());
        }
        // Deletes the pane before the last check, so that a read in its destructor counts too.
        pPane.reset();
        EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the gone toolbar or its button was read";
    }
}

// A pane destroyed while it is auto-hidden takes its button (and with the
// last one its toolbar) and its private slider along; what stays reads
// nothing of it when it is laid out, painted or hovered.
TEST_F(AutoHideTest, APaneDestroyedWhileAutoHiddenTakesItsButtonAndSliderAlong)
{
    struct Case {
        const char* pszName;
        bool bOtherAutoHidden;
    };
    const Case cases[] = {
        {"the only auto-hidden pane", false},
        {"beside another auto-hidden pane", true},
    };
    // Lists the panes behind the buttons on the strip, in the order of the toolbars and of the
    // buttons in each. Bars of another class are passed over by the cast. The pointers are
    // compared only, so a stale one shows up as a difference.
    const auto panesOnTheEdge = [this] {
        std::vector<CWnd*> panes;
        for (CZaraBaseControlBar* pBar : m_pAutoHideDockBar->GetBars())
            if (auto* pToolBar = DYNAMIC_DOWNCAST(CZaraAutoHideToolBar, pBar))
                for (POSITION pos = pToolBar->GetButtons().GetHeadPosition(); pos != nullptr;)
                    panes.push_back(
                        static_cast<CZaraAutoHideButton*>(pToolBar->GetButtons().GetNext(pos))->GetAutoHideWindow());
        return panes;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SealedScope sealed;
        if (c.bOtherAutoHidden)
            ASSERT_NE(nullptr, m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
        // Allocated so that its memory is sealed on delete. Whatever still reads the pane during
        // the layout, painting and hovering below is caught.
        auto* pGone = new Sealed<CAutoHidePane>;
        ASSERT_TRUE(pGone->Make(&m_frame, 605, L"Gone"));
        ASSERT_TRUE(pGone->DockToFrameWindow(CBRS_ALIGN_LEFT));
        m_frame.RecalcLayout();
        ASSERT_NE(nullptr, pGone->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
        CZaraSlider* pSlider = pGone->GetDefaultSlider();
        ASSERT_NE(nullptr, pSlider);
        // The handle is kept because the slider goes with the pane. Afterwards the pointer serves
        // only as a value to look up in the manager's list.
        const HWND hSlider = pSlider->GetSafeHwnd();
        std::vector<CWnd*> expected;
        if (c.bOtherAutoHidden)
            expected.push_back(&m_pane);
        // The other pane was pinned first, so its toolbar comes first on the strip. The order is
        // part of the comparison.
        std::vector<CWnd*> before = expected;
        before.push_back(pGone);
        ASSERT_EQ(before, panesOnTheEdge());

        // The window goes first and takes the pane off the strip; then the object is deleted. The
        // two steps are separate, because what remains must have let go of the pane by the time
        // its memory is sealed.
        pGone->DestroyWindow();
        delete pGone;
        EXPECT_EQ(expected, panesOnTheEdge());
        EXPECT_FALSE(::IsWindow(hSlider)) << "its private slider went";
        EXPECT_EQ(nullptr, m_frame.m_dockManager.GetAutoHideBars().Find(pSlider));
        // What stays is laid out, painted and hovered.
        m_frame.RecalcLayout();
        // Asks the manager to hide the panes that are out. It has to walk its auto-hide bars for
        // this, where a forgotten entry of the destroyed pane would be met.
        m_frame.m_dockManager.HideAutoHidePanes(nullptr, TRUE);
        m_pAutoHideDockBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        for (CZaraBaseControlBar* pBar : m_pAutoHideDockBar->GetBars())
            pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
        PumpMessages();
        EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the destroyed pane was read";
        // Docks the fixture's pane back when the row has pinned it.
        if (m_pane.IsAutoHideMode())
            m_pane.SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    }
}

// The pin toggles a pane only while it may auto-hide, whichever way: an
// auto-hidden pane that lost the style stays behind its button, as its
// caption offers no pin then.
TEST_F(AutoHideTest, ThePinTogglesOnlyAPaneThatMayAutoHide)
{
    struct Case {
        const char* pszName;
        bool bAutoHiddenFirst;
        bool bStyle;
        bool bAutoHiddenAfter;
    };
    const Case cases[] = {
        {"docked, with the style: it goes behind its button", false, true, true},
        {"docked, without the style: it stays docked", false, false, false},
        {"auto-hidden, with the style: it docks back", true, true, false},
        {"auto-hidden, without the style: it stays behind its button", true, false, true},
    };
    // The pane's style with the auto-hide bit set, the starting point of each row. A row without
    // the style clears that one bit from it and leaves the others.
    const DWORD dwStyle = m_pane.GetControlBarStyleBits() | DARO_CBRS_AUTOHIDE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_pane.SetControlBarStyle(dwStyle);
        // Pinned while the pane still has the style and robbed of it afterwards. The other way
        // round the pin would be refused and the last row could not be set up.
        if (c.bAutoHiddenFirst)
            ASSERT_NE(nullptr, m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
        ASSERT_EQ(c.bAutoHiddenFirst, m_pane.IsAutoHideMode() != FALSE);
        m_pane.SetControlBarStyle(c.bStyle ? dwStyle : dwStyle & ~DARO_CBRS_AUTOHIDE);
        // Trace of the last row: the pane is pinned, loses the bit, and the toggle finds a pane
        // that may not auto-hide. It does nothing, so both the mode and the button stay.
        m_pane.ToggleAutoHide();
        EXPECT_EQ(c.bAutoHiddenAfter, m_pane.IsAutoHideMode() != FALSE);
        EXPECT_EQ(c.bAutoHiddenAfter, m_pane.GetAutoHideButton() != nullptr) << "its button goes and comes with it";
        // The style comes back before the pane is docked, so the next row starts from the same
        // docked pane that the assertion below asks for.
        m_pane.SetControlBarStyle(dwStyle);
        if (m_pane.IsAutoHideMode())
            m_pane.SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT, nullptr, FALSE);
        ASSERT_FALSE(m_pane.IsAutoHideMode());
    }
}

TEST_F(AutoHideTest, ControlPinHidesEveryPaneOfTheSliderAndReturnsEveryPaneOfTheEdge)
{
    CAutoHidePane lower;
    ASSERT_TRUE(lower.Make(&m_frame, 602, L"Lower"));
    // Puts a second pane under the first in the same slider, in three steps: into the manager's
    // list, into the slider's own rows, and as the slider's handle in the pane. With one of them
    // left out, manager, slider and pane would disagree.
    m_frame.m_dockManager.InsertControlBar(&lower, &m_pane, TRUE);
    ASSERT_TRUE(m_pDockedSlider->InsertControlBar(&lower, &m_pane, CBRS_ALIGN_BOTTOM));
    lower.SetDefaultSlider(m_pDockedSlider->GetSafeHwnd());
    m_frame.RecalcLayout();

    // TRUE says that Control is held: the pin then works on the slider's panes together and not on
    // the pressed one alone.
    m_pane.OnPressPin(TRUE);
    EXPECT_TRUE(m_pane.IsAutoHideMode());
    EXPECT_TRUE(lower.IsAutoHideMode());
    EXPECT_FALSE(m_pane.GetStyle() & WS_VISIBLE) << "at once, without sliding";
    EXPECT_FALSE(lower.GetStyle() & WS_VISIBLE);
    // Each pane gets a private slider and a toolbar of its own, so two panes make two entries in
    // both lists, although they shared one slider before.
    EXPECT_EQ(2, m_frame.m_dockManager.GetAutoHideBars().GetCount());
    EXPECT_EQ(2u, m_pAutoHideDockBar->GetBars().size());

    // Pressed on the other pane on purpose: the way back must not depend on which pane of the edge
    // was used.
    lower.OnPressPin(TRUE);
    EXPECT_FALSE(m_pane.IsAutoHideMode());
    EXPECT_FALSE(lower.IsAutoHideMode());
    EXPECT_TRUE(m_frame.m_dockManager.GetAutoHideBars().IsEmpty());
    EXPECT_TRUE(m_pAutoHideDockBar->GetBars().empty());
    // Both return to the slider they shared, not to new ones, and stand in the frame as before the
    // pin.
    EXPECT_EQ(m_pDockedSlider, m_pane.GetDefaultSlider());
    EXPECT_EQ(m_pDockedSlider, lower.GetDefaultSlider());
    EXPECT_TRUE(m_pane.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(lower.GetStyle() & WS_VISIBLE);
}

// "Auto Hide All" takes only the panes that take part in it; a pane that
// takes no part hides alone, as by a plain pin.
TEST_F(AutoHideTest, ControlPinHidesOnlyThePanesThatTakePartInAutoHideAll)
{
    // Either side of the rule: a pressed pane that takes part beside one that does not, and the
    // reverse. In both rows only the pressed pane may hide.
    const struct {
        BOOL bPressedTakesPart;
        BOOL bLowerTakesPart;
    } cases[] = {{TRUE, FALSE}, {FALSE, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bPressedTakesPart);
        // Guards the loop: the first pane must be back in its docked slider, or the lower pane
        // would be inserted into the wrong place.
        ASSERT_EQ(m_pDockedSlider, m_pane.GetDefaultSlider());
        CAutoHidePane lower;
        ASSERT_TRUE(lower.Make(&m_frame, 602, L"Lower"));
        m_frame.m_dockManager.InsertControlBar(&lower, &m_pane, TRUE);
        ASSERT_TRUE(m_pDockedSlider->InsertControlBar(&lower, &m_pane, CBRS_ALIGN_BOTTOM));
        lower.SetDefaultSlider(m_pDockedSlider->GetSafeHwnd());
        m_frame.RecalcLayout();
        m_pane.EnableAutoHideAll(c.bPressedTakesPart);
        lower.EnableAutoHideAll(c.bLowerTakesPart);

        m_pane.OnPressPin(TRUE);
        EXPECT_TRUE(m_pane.IsAutoHideMode());
        EXPECT_FALSE(lower.IsAutoHideMode());
        EXPECT_EQ(m_pDockedSlider, lower.GetDefaultSlider());

        // A plain pin, without Control, is enough to bring the single hidden pane back.
        m_pane.OnPressPin(FALSE);
        ASSERT_FALSE(m_pane.IsAutoHideMode());
        m_pane.EnableAutoHideAll(TRUE);
        // The lower pane is made anew for each row, so its window is destroyed and the frame laid
        // out before the object goes out of scope.
        lower.DestroyWindow();
        m_frame.RecalcLayout();
    }
}

// The toolbars of one group overlap by the spacing and the buttons' border.
TEST_F(AutoHideTest, TheToolbarsOfAGroupOverlapByTheButtonBorder)
{
    CAutoHidePane lower;
    ASSERT_TRUE(lower.Make(&m_frame, 602, L"Lower"));
    m_frame.m_dockManager.InsertControlBar(&lower, &m_pane, TRUE);
    ASSERT_TRUE(m_pDockedSlider->InsertControlBar(&lower, &m_pane, CBRS_ALIGN_BOTTOM));
    lower.SetDefaultSlider(m_pDockedSlider->GetSafeHwnd());
    m_frame.RecalcLayout();
    // Hides both panes at once, which puts two toolbars next to each other on the strip. The flags
    // are then set by hand to make them one group.
    m_pane.OnPressPin(TRUE);
    const std::vector<CZaraBaseControlBar*>& bars = m_pAutoHideDockBar->GetBars();
    ASSERT_EQ(2u, bars.size());
    // One group, as the panes of a tabbed bar hidden together make it.
    static_cast<CZaraAutoHideToolBar*>(bars[0])->SetGroupFlags(TRUE, FALSE, TRUE);
    // The first toolbar is marked as first and active, this one as last and inactive. Two toolbars
    // that were each first and last would be separate groups and would not overlap.
    static_cast<CZaraAutoHideToolBar*>(bars[1])->SetGroupFlags(FALSE, TRUE, FALSE);

    for (int nBorder : {1, 4}) {
        SCOPED_TRACE(nBorder);
        // Changes the static border for this pass only. Two sizes are tried, so that an overlap
        // fixed at one pixel cannot pass.
        ScopedValue<int> border(CZaraAutoHideButton::m_nBorderSize, nBorder);
        CRect rect;
        // The buttons' sizes follow the border: the second pass lays out
        // the settled lengths.
        m_pAutoHideDockBar->RepositionBars(rect);
        m_pAutoHideDockBar->RepositionBars(rect);
        const CRect rectFirst = RectOf(*bars[0]);
        const CRect rectSecond = RectOf(*bars[1]);
        // With the first toolbar ending at 100, a border of 1 puts the second at 99 and a border
        // of 4 at 96, so neighbouring buttons share one border line.
        EXPECT_EQ(rectFirst.bottom - nBorder, rectSecond.top);
    }
}

// Loading a layout docks the panes auto-hidden now first: the first pane of
// a group takes the whole group, whose other sliders go with their windows.
TEST_F(AutoHideTest, ALoadedLayoutDocksAGroupOfAutoHiddenPanesBeforeHidingThemAgain)
{
    CAutoHidePane lower;
    ASSERT_TRUE(lower.Make(&m_frame, 602, L"Lower"));
    m_frame.m_dockManager.InsertControlBar(&lower, &m_pane, TRUE);
    ASSERT_TRUE(m_pDockedSlider->InsertControlBar(&lower, &m_pane, CBRS_ALIGN_BOTTOM));
    lower.SetDefaultSlider(m_pDockedSlider->GetSafeHwnd());
    m_frame.RecalcLayout();
    m_pane.OnPressPin(TRUE);
    ASSERT_EQ(2, m_frame.m_dockManager.GetAutoHideBars().GetCount());

    // The state travels through memory. The storing archive lives in its own block because its
    // destructor writes the buffered rest to the file; rewinding before that would lose data.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_frame.m_dockManager.Serialize(ar);
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        m_frame.m_dockManager.Serialize(ar);
    }
    // Loading only reads the state; this call applies it. The two panes have to be docked and
    // hidden again in it, and the counts below would show a leftover slider or a doubled toolbar.
    m_frame.m_dockManager.SetDockState();

    EXPECT_TRUE(m_pane.IsAutoHideMode());
    EXPECT_TRUE(lower.IsAutoHideMode());
    EXPECT_EQ(2, m_frame.m_dockManager.GetAutoHideBars().GetCount());
    EXPECT_EQ(2u, m_pAutoHideDockBar->GetBars().size());
}

// Applying a loaded layout first docks the panes auto-hidden now that lead
// their toolbar's group; the others are left to their group.
TEST_F(AutoHideTest, ApplyingALoadedLayoutDocksTheAutoHiddenPanesThatLeadTheirGroup)
{
    struct Row {
        const char* name;
        BOOL bFirstInGroup;
        BOOL bStaysHidden;
    };
    const Row rows[] = {
        {"first in its group: docked", TRUE, FALSE},
        {"not first in its group: left hidden", FALSE, TRUE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CZaraAutoHideToolBar* pToolBar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
        ASSERT_NE(nullptr, pToolBar);
        // The flag is forced by hand, so that the same single pane plays the leader of its group
        // in one row and a follower in the other. Nothing was loaded before SetDockState, so just
        // its docking step is seen.
        pToolBar->SetGroupFlags(row.bFirstInGroup, TRUE, TRUE);
        m_frame.m_dockManager.SetDockState();
        EXPECT_EQ(row.bStaysHidden, m_pane.IsAutoHideMode());
        // The row that leaves the pane hidden docks it here, so that both rows end alike.
        if (m_pane.IsAutoHideMode())
            m_pane.SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
        m_frame.RecalcLayout();
    }
}

TEST(AutoHideMirroredTest, InARightToLeftFrameALeftPaneSlidesLeftwardsToShow)
{
    TestCursor::Install();
    TestCursor::Pos() = CPoint(5000, 5000);
    {
        CTestMainFrame frame;
        // Built mirrored from the start, unlike the test that turns an existing frame, so docking
        // and pinning run in the mirrored layout as well.
        ASSERT_TRUE(frame.Make(CRect(100, 100, 700, 500), WS_POPUP | WS_VISIBLE, WS_EX_LAYOUTRTL));
        frame.m_dockManager.EnableDocking(CBRS_ALIGN_ANY);
        std::vector<CZaraDockBar*> dockBars;
        ASSERT_TRUE(AddFourDockBars(frame, dockBars));
        CZaraAutoHideDockBar* pDockBar = AddAutoHideDockBar(frame, CBRS_ALIGN_LEFT);
        ASSERT_NE(nullptr, pDockBar);
        frame.RecalcLayout();
        CAutoHidePane pane;
        ASSERT_TRUE(pane.Make(&frame, 601, L"Output"));
        ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
        frame.RecalcLayout();
        ASSERT_NE(nullptr, pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
        const CRect rectBefore = frame.RectOf(pane);
        pane.Slide(TRUE, TRUE);
        ASSERT_NE(nullptr, pane.GetDefaultSlider());
        CRect rectOnScreen;
        CRect rectSliderOnScreen;
        // Read in screen coordinates, which are not mirrored. There the slider lies to the right
        // of the pane, whatever the frame's own coordinates say.
        pane.GetWindowRect(rectOnScreen);
        pane.GetDefaultSlider()->GetWindowRect(rectSliderOnScreen);
        EXPECT_EQ(rectOnScreen.right, rectSliderOnScreen.left) << "on the screen the slider is at the inner edge";
        pane.SendMessage(WM_TIMER, pane.GetSlideTimer());
        const CRect rectAfter = frame.RectOf(pane);
        // A single timer step is enough to show the direction. With a hidden pane at x = 600 and a
        // step of 12 the pane is at 588 after it.
        EXPECT_EQ(rectBefore.left - pane.GetSlideStep(), rectAfter.left)
            << "one step towards the lower x of the mirrored client area";
    }
    TestCursor::Remove();
}

TEST_F(AutoHideTest, WithoutAnimationThePaneComesOutInOneStep)
{
    ASSERT_NE(nullptr, m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
    // Set after the pin, so it touches the slide alone; TearDown resets it.
    CZaraDockingControlBar::m_bDisableAnimation = TRUE;
    m_pane.Slide(TRUE, TRUE);
    EXPECT_EQ(1, RunSlide());
    EXPECT_EQ(RectOf(*m_pAutoHideDockBar).right, RectOf(m_pane).left);
}

TEST_F(AutoHideTest, UnpinningDocksThePaneBackInItsSliderAndTheToolbarGoes)
{
    CZaraAutoHideToolBar* pToolBar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(nullptr, pToolBar);
    // Handles are kept for both windows, as the toolbar and the private slider are destroyed by
    // the unpinning and their pointers may not be used after it.
    const HWND hToolBar = pToolBar->GetSafeHwnd();
    CZaraSlider* pAutoHideSlider = m_pane.GetDefaultSlider();
    const HWND hAutoHideSlider = pAutoHideSlider->GetSafeHwnd();

    // Switching auto-hide off returns null, since no toolbar is left to hand out. A null answer
    // therefore means failure only when a pane was to be pinned.
    EXPECT_EQ(nullptr, m_pane.SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT));
    EXPECT_FALSE(m_pane.IsAutoHideMode());
    EXPECT_FALSE(::IsWindow(hToolBar));
    EXPECT_FALSE(::IsWindow(hAutoHideSlider));
    EXPECT_TRUE(m_frame.m_dockManager.GetAutoHideBars().IsEmpty());
    // The remembered docked slider is taken up again. A new one would give the pane a place, but
    // not the one it came from.
    EXPECT_EQ(m_pDockedSlider, m_pane.GetDefaultSlider());
    EXPECT_TRUE(m_pane.GetStyle() & WS_VISIBLE);
    m_frame.RecalcLayout();
    EXPECT_EQ(RectOf(*m_pAutoHideDockBar).right, RectOf(m_pane).left) << "docked at the left edge again";
}

// Renaming an auto-hidden pane lays its toolbar out again at once: the
// button's length follows the new title and the toolbar is repainted.
TEST_F(AutoHideTest, RenamingAnAutoHiddenPaneResizesItsButtonAtOnce)
{
    CZaraAutoHideToolBar* pToolBar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(nullptr, pToolBar);
    m_frame.RecalcLayout();
    CZaraAutoHideButton* pButton = pToolBar->FindButton(&m_pane);
    ASSERT_NE(nullptr, pButton);
    const struct {
        const wchar_t* pszTitle;
    } cases[] = {{L"A much longer title for the output pane"}, {L"Out"}, {L"Output and more"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << CStringA(c.pszTitle).GetString());
        // Clears what is still waiting to be painted, so that an update region found afterwards
        // comes from the renaming.
        pToolBar->ValidateRect(nullptr);
        m_pane.SetWindowText(c.pszTitle);
        CRect rectToolBar;
        pToolBar->GetWindowRect(rectToolBar);
        // Compared without a layout call in between: the renaming itself must resize the toolbar.
        // The titles grow, shrink and grow again, so a toolbar that only ever gets longer fails
        // too.
        EXPECT_EQ(pButton->GetSize().cy, rectToolBar.Height()) << "the toolbar follows the button's new length";
        EXPECT_TRUE(pToolBar->GetUpdateRect(nullptr, FALSE)) << "the toolbar is repainted";
    }
}

TEST_F(AutoHideTest, HoveringAButtonSlidesItsPaneOutAfterTheDelayOrOnAClickWhenAsked)
{
    CZaraAutoHideToolBar* pToolBar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(nullptr, pToolBar);
    CZaraAutoHideButton* pButton = pToolBar->FindButton(&m_pane);
    ASSERT_NE(nullptr, pButton);
    const CPoint ptIn = pButton->GetRect().CenterPoint();
    EXPECT_EQ(pButton, pToolBar->ButtonFromPoint(ptIn));
    EXPECT_EQ(nullptr, pToolBar->ButtonFromPoint(CPoint(-5, -5)));

    // Moving onto the button highlights it at once, but the pane waits for the toolbar's timer.
    pToolBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptIn.x, ptIn.y));
    EXPECT_TRUE(pButton->IsHighlighted());
    EXPECT_FALSE(m_pane.IsSliding()) << "not before the hover delay";
    CPoint ptScreen = ptIn;
    pToolBar->ClientToScreen(&ptScreen);
    // The timer is tested with the cursor really over the button, in screen coordinates. The point
    // of the mouse message alone would leave the test cursor at its far place.
    TestCursor::Pos() = ptScreen;
    // Sends the hover timer by hand in place of waiting for the delay. The pane starts to slide
    // and the toolbar becomes the active one of its group.
    pToolBar->SendMessage(WM_TIMER, 1);
    EXPECT_TRUE(m_pane.IsSliding());
    EXPECT_TRUE(pToolBar->IsActiveInGroup());
    RunSlide();
    pToolBar->SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(pButton->IsHighlighted());

    // With clicks asked for, a click toggles the pane.
    CZaraDockManager::s_bActivateAutoHideOnClick = TRUE;
    // The pane is out at this point, so the click must send it back. Press and release are both
    // sent, as one click; TearDown switches the click mode off again.
    pToolBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptIn.x, ptIn.y));
    pToolBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptIn.x, ptIn.y));
    EXPECT_NE(0u, m_pane.GetSlideTimer()) << "the shown pane slides back";
    RunSlide();
    EXPECT_FALSE(m_pane.GetStyle() & WS_VISIBLE);
}

TEST_F(AutoHideTest, AButtonHasNoBorderOnTheFrameEdgeSide)
{
    CZaraAutoHideToolBar* pToolBar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(nullptr, pToolBar);
    CZaraAutoHideButton* pButton = pToolBar->FindButton(&m_pane);
    ASSERT_NE(nullptr, pButton);
    pToolBar->SetActiveInGroup(TRUE);
    const CSize sizeActive = pButton->GetSize(TRUE);
    EXPECT_GT(sizeActive.cy, sizeActive.cx) << "a button on a side edge stands upright";
    // Names the base class, so the flag is cleared without what the toolbar's own version may do
    // beyond it, and the button can be measured in the inactive state.
    pToolBar->CZaraControlBar::SetActiveInGroup(FALSE);
    const CSize size = pButton->GetSize();
    // Only an active toolbar shows the title by default, so the same button is shorter along the
    // edge when inactive.
    EXPECT_GT(sizeActive.cy, pButton->GetSize(TRUE).cy) << "an inactive toolbar shows only the icon";
    EXPECT_GE(size.cy, g_globalData.m_sizeSmallIcon.cy) << "the icon box stays without an icon";

    // Four pixels larger than the button and filled with a colour that the drawing does not use,
    // so that anything painted beyond the button's size can be seen.
    DibCanvas canvas(size.cx + 4, size.cy + 4, RGB(255, 0, 255));
    ASSERT_TRUE(canvas.IsValid());
    pButton->OnDraw(&canvas.DC());
    EXPECT_EQ(CRect(CPoint(0, 0), size), pButton->GetRect());
    const COLORREF clrBorder = g_globalData.m_clrBarShadow;
    // Halfway along the button, away from the corners, where the borders of two sides meet.
    const int y = size.cy / 2;
    EXPECT_FALSE(DibCanvas::Near(canvas.Pixel(0, y), clrBorder)) << "no border towards the frame edge";
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(size.cx - 1, y), clrBorder));
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(size.cx / 2, 0), clrBorder));
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(size.cx / 2, size.cy - 1), clrBorder));
    EXPECT_EQ(RGB(255, 0, 255), canvas.Pixel(size.cx + 1, y)) << "nothing drawn outside the button";
}

// A look that paints an auto-hide button in plain colours: its background,
// its text and the pin that stands for a missing icon.
const COLORREF kButtonBack = RGB(0, 0, 200);
const COLORREF kButtonText = RGB(255, 0, 0);
const COLORREF kButtonPin = RGB(0, 160, 0);
// The look is created from its run-time class, so the tests have no object to set options on.
// These globals are its switches and must be put back after use.
BOOL g_bFlatAutoHideButtons = FALSE;
int g_nAutoHideButtonMargin = 0;

// Paints the parts of a button in flat colours that do not occur elsewhere, so a test can find
// each part by its pixels. The pin drawing is replaced by a filled rectangle, which makes the icon
// box measurable.
class CPlainAutoHideLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CPlainAutoHideLook)
public:
    BOOL IsAutoHideButtonFlat() override { return g_bFlatAutoHideButtons; }
    void OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CZaraAutoHideButton* /*pButton*/) override
    {
        pDC->FillSolidRect(rect, kButtonBack);
    }
    // Left empty, so the background colour reaches to the button's edges and no border pixel
    // disturbs the search for colours.
    void OnDrawAutoHideButtonBorder(CDC* /*pDC*/, CRect /*rect*/, CRect /*rectBorderSize*/,
                                    CZaraAutoHideButton* /*pButton*/) override
    {
    }
    COLORREF GetAutoHideButtonTextColor(CZaraAutoHideButton* /*pButton*/) override { return kButtonText; }
    int GetAutoHideButtonMargin() override { return g_nAutoHideButtonMargin; }
    void OnDrawRibbonButtonStatePin(CDC* pDC, CRect rect, BOOL /*bDisabled*/, BOOL /*bReserved1*/,
                                    BOOL /*bReserved2*/) override
    {
        pDC->FillSolidRect(rect, kButtonPin);
    }
};
IMPLEMENT_DYNCREATE(CPlainAutoHideLook, CZaraVisualManager)

// The bounds of the pixels near a colour in a part of the canvas (empty
// when there are none).
CRect PixelsOf(const DibCanvas& canvas, COLORREF clr, int nTolerance, int yFrom = 0)
{
    // Right and bottom are exclusive, as usual for rectangles. Hits at (3, 5) and (6, 9) give (3,
    // 5, 7, 10), which is 4 wide and 5 high. Rows above yFrom are ignored.
    CRect rect(0, 0, 0, 0);
    for (int y = yFrom; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (DibCanvas::Near(canvas.Pixel(x, y), clr, nTolerance)) {
                if (rect.IsRectEmpty())
                    rect = CRect(x, y, x + 1, y + 1);
                rect.UnionRect(rect, CRect(x, y, x + 1, y + 1));
            }
    return rect;
}

// A button on the left edge of a pane without icon: the pin stands in for
// the icon, centred across the button and, with labels always shown on
// flat buttons, moved along it; the title follows it in the look's text
// colour only where labels show; a flat button of a toolbar that is not
// the first of its group draws its background once more back towards the
// previous button.
// The look's margin on the frame edge side follows the screen's scale in the
// drawing as it does in the button's size: the pin stays centred in the
// room the size made for it.
TEST_F(AutoHideTest, TheLooksEdgeMarginIsScaledInTheDrawingAsInTheSize)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CPlainAutoHideLook));
    // The manager, being shared by the process, goes back to the default one together with the
    // look's switches, also when an assertion leaves the test early.
    const ScopedRestore restoreLook([] {
        CZaraVisualManager::SetDefaultManager(nullptr);
        g_bFlatAutoHideButtons = FALSE;
        g_nAutoHideButtonMargin = 0;
    });
    // Doubles the screen's scale for this test. At a scale of 1 a margin that was left unscaled in
    // the drawing would give the same picture.
    ScopedValue<double> scale(g_globalData.m_dblScale, 2.0);
    g_bFlatAutoHideButtons = TRUE;
    g_nAutoHideButtonMargin = 4;
    CZaraAutoHideToolBar* pToolBar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(nullptr, pToolBar);
    CZaraAutoHideButton* pButton = pToolBar->FindButton(&m_pane);
    ASSERT_NE(nullptr, pButton);
    ASSERT_EQ(nullptr, m_pane.GetBarIcon(FALSE));
    pToolBar->SetGroupFlags(TRUE, TRUE, FALSE);
    const CSize size = pButton->GetSize(FALSE);

    // Exactly as large as the size the button reported, because the pin has to be centred within
    // that very room.
    DibCanvas canvas(size.cx, size.cy, RGB(255, 255, 255));
    ASSERT_TRUE(canvas.IsValid());
    pButton->OnDraw(&canvas.DC());
    const CRect rectPin = PixelsOf(canvas, kButtonPin, 0);
    ASSERT_FALSE(rectPin.IsRectEmpty());
    // Flat: no border taken off; the margin all round, the scaled look's
    // margin on the left, the frame edge's side.
    const int nMargin = CZaraAutoHideButton::m_nMarginSize;
    // An example: with a margin of 4, a scaled look margin of 8, a button 40 wide and a pin of 16,
    // the room runs from 12 to 36 and the pin starts at 16. With the margin left at 4 it would
    // start at 14.
    const int nLeft = nMargin + DpiScaleValue(g_nAutoHideButtonMargin);
    const int nRight = size.cx - nMargin;
    EXPECT_EQ(nLeft + (nRight - nLeft - rectPin.Width()) / 2, rectPin.left);
}

TEST_F(AutoHideTest, AButtonDrawsItsPinItsTitleAndTheBackgroundTowardsItsGroup)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CPlainAutoHideLook));
    const ScopedRestore restoreLook([] {
        CZaraVisualManager::SetDefaultManager(nullptr);
        CZaraAutoHideButton::m_bShowActiveTextOnly = TRUE;
        g_bFlatAutoHideButtons = FALSE;
    });
    CZaraAutoHideToolBar* pToolBar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(nullptr, pToolBar);
    CZaraAutoHideButton* pButton = pToolBar->FindButton(&m_pane);
    ASSERT_NE(nullptr, pButton);
    ASSERT_EQ(nullptr, m_pane.GetBarIcon(FALSE));

    // The four expectations are separate: whether the pin is drawn, whether it is moved along the
    // edge, whether the title shows, and whether the background is repeated towards the previous
    // button.
    struct Case {
        const char* pszName;
        BOOL bActiveTextOnly;
        BOOL bFlat;
        BOOL bActive;
        BOOL bFirst;
        bool bPin;
        bool bPinMoved;
        bool bText;
        bool bBackCopy;
    };
    const Case cases[] = {
        {"icons only, inactive toolbar", TRUE, FALSE, FALSE, TRUE, true, false, false, false},
        {"icons only, active toolbar", TRUE, FALSE, TRUE, TRUE, true, false, true, false},
        {"icons only, second of a group", TRUE, FALSE, TRUE, FALSE, true, false, true, true},
        {"labels always, flat, second of a group", FALSE, TRUE, FALSE, FALSE, true, true, true, true},
        {"labels always, not flat", FALSE, FALSE, FALSE, FALSE, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraAutoHideButton::m_bShowActiveTextOnly = c.bActiveTextOnly;
        g_bFlatAutoHideButtons = c.bFlat;
        // Set before the size is taken, since the size depends on whether the toolbar is active
        // and its title shown.
        pToolBar->SetGroupFlags(c.bFirst, TRUE, c.bActive);
        const CSize size = pButton->GetSize(FALSE);
        ASSERT_GT(size.cy, size.cx) << "a left button stands upright";

        // Drawn below a strip as tall as the button, where a copy shifted
        // back along the edge would land, and above another, where a
        // title drawn without room would run on.
        DibCanvas canvas(size.cx, 3 * size.cy, RGB(255, 255, 255));
        ASSERT_TRUE(canvas.IsValid());
        // Moves the origin down by one button, so the drawing code works at its usual place while
        // the canvas also keeps what it paints above and below.
        canvas.DC().SetViewportOrg(0, size.cy);
        pButton->OnDraw(&canvas.DC());
        canvas.DC().SetViewportOrg(0, 0);

        // Back along the edge by width / 2 - height.
        const int yBack = size.cy + size.cx / 2 - size.cy;
        EXPECT_EQ(c.bBackCopy, canvas.Pixel(size.cx / 2, yBack + 1) == kButtonBack);
        EXPECT_EQ(kButtonBack, canvas.Pixel(size.cx - 1, size.cy + size.cy - 1)) << "the button's own background";

        const int nMargin = CZaraAutoHideButton::m_nMarginSize;
        const CRect rectPin = PixelsOf(canvas, kButtonPin, 0, size.cy);
        // The first row the title may use. Without a pin a second margin is added; with one it is
        // the pin's lower end plus a gap of 7.
        int yContent = size.cy + nMargin;
        if (!c.bPin) {
            EXPECT_TRUE(rectPin.IsRectEmpty());
            yContent += nMargin;
        } else {
            ASSERT_FALSE(rectPin.IsRectEmpty());
            EXPECT_EQ(g_globalData.m_sizeSmallIcon, rectPin.Size()) << "the icon box of a pane without icon";
            // One pixel of difference is allowed, as an odd remainder cannot be split evenly.
            EXPECT_LE(std::abs(rectPin.left + rectPin.right - size.cx), 1) << "centred across the button";
            const int nContentWidth = size.cx - 2 * nMargin;
            // Under labels that always show, a flat button moves its pin by half the content width
            // and one pixel. With a width of 24 and a margin of 4 the content is 16 wide, so the
            // pin lies 9 pixels further along.
            const int yExpected = size.cy + nMargin + (c.bPinMoved ? nContentWidth / 2 + 1 : 0);
            EXPECT_EQ(yExpected, rectPin.top);
            yContent = rectPin.bottom + 7;
        }

        // A wide tolerance, because smoothed text has few pixels in the pure colour. The search
        // starts at the button's own top, so the strip above it is not counted.
        const CRect rectText = PixelsOf(canvas, kButtonText, 40, size.cy);
        EXPECT_EQ(c.bText, !rectText.IsRectEmpty());
        if (c.bText && !rectText.IsRectEmpty()) {
            EXPECT_GE(rectText.top, yContent) << "the title starts after the icon and its gap";
            EXPECT_LE(rectText.bottom, 2 * size.cy);
            EXPECT_GE(rectText.left, nMargin);
            EXPECT_LE(rectText.right, size.cx - nMargin);
        }
    }
}

// A pane without a title still gets the text margin on its button.
TEST_F(AutoHideTest, AnUntitledPanesButtonKeepsTheTextMargin)
{
    // With labels always shown, the text size counts for an inactive toolbar as well.
    ScopedValue<BOOL> labels(CZaraAutoHideButton::m_bShowActiveTextOnly, FALSE);
    CZaraAutoHideToolBar* pToolBar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(nullptr, pToolBar);
    CZaraAutoHideButton* pButton = pToolBar->FindButton(&m_pane);
    ASSERT_NE(nullptr, pButton);
    ASSERT_FALSE(pButton->IsHorizontal());
    m_pane.SetWindowText(L"");

    // The expected size is measured on the screen with the vertical font that upright buttons use.
    // The former font is selected back before the device context goes.
    CWindowDC dc(nullptr);
    CFont* pOldFont = dc.SelectObject(&g_globalData.m_fontVert);
    const CSize sizeEmpty = dc.GetTextExtent(CString());
    dc.SelectObject(pOldFont);
    const int nMargin = CZaraAutoHideButton::m_nMarginSize;
    ASSERT_GT(nMargin, 0);
    // Width and height change places for an upright button. If an empty text measures 0 x 13 and
    // the margin is 4, the button's text size is 17 across and 4 along the edge, not empty.
    EXPECT_EQ(CSize(sizeEmpty.cy + nMargin, sizeEmpty.cx + nMargin), pButton->GetTextSize())
        << "measured and widened by the margin, across for an upright button";
}

TEST_F(AutoHideTest, TheTopAutoHideBarStartsClearOfTheLeftOneInTheirCorner)
{
    CZaraAutoHideDockBar* pTop = new CZaraAutoHideDockBar;
    ASSERT_TRUE(pTop->Create(CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), &m_frame));
    // Added with FALSE, so not at the tail as the left strip was. The top strip is therefore laid
    // out over the whole width, corner included, which the assertion further down confirms.
    m_frame.m_dockManager.AddControlBar(pTop, FALSE);
    CAutoHidePane upper;
    ASSERT_TRUE(upper.Make(&m_frame, 602, L"Upper"));
    ASSERT_TRUE(upper.DockToFrameWindow(CBRS_ALIGN_TOP));
    m_frame.RecalcLayout();
    ASSERT_NE(nullptr, upper.SetAutoHideMode(TRUE, CBRS_ALIGN_TOP, nullptr, FALSE));
    ASSERT_NE(nullptr, m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
    m_frame.RecalcLayout();

    const CRect rectTop = RectOf(*pTop);
    const CRect rectLeft = RectOf(*m_pAutoHideDockBar);
    ASSERT_FALSE(rectTop.IsRectEmpty());
    ASSERT_FALSE(rectLeft.IsRectEmpty());
    ASSERT_EQ(rectTop.bottom, rectLeft.top) << "the top bar spans the corner";
    // The strip that spans the corner has to leave the left strip's width free at its start. The
    // left one begins below it and needs no offset, and with no strip on the right there is none
    // at the end either.
    EXPECT_EQ(rectLeft.Width(), pTop->GetOffsetStart());
    EXPECT_EQ(0, m_pAutoHideDockBar->GetOffsetStart());
    EXPECT_EQ(0, pTop->GetOffsetEnd());
}

// The auto-hide strip keeps a margin before its row: on the frame edge's
// side for left and top strips, inside for right and bottom ones; the
// toolbar fills the rest of the strip, so its button keeps the margin free.
TEST_F(AutoHideTest, TheRowMarginLiesOnTheInnerSideOfRightAndBottomStrips)
{
    struct Case {
        const char* pszName;
        DWORD dwAlignment;
    };
    const Case cases[] = {
        {"left", CBRS_ALIGN_LEFT},
        {"right", CBRS_ALIGN_RIGHT},
        {"top", CBRS_ALIGN_TOP},
        {"bottom", CBRS_ALIGN_BOTTOM},
    };
    const int nMargin = CZaraAutoHideDockBar::m_nRowMargin;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The fixture has a left strip already; the other sides get one when their turn comes. The
        // strips stay, but each pane is removed at the end of its row.
        CZaraAutoHideDockBar* pDockBar = c.dwAlignment == CBRS_ALIGN_LEFT ? m_pAutoHideDockBar
                                                                          : AddAutoHideDockBar(m_frame, c.dwAlignment);
        ASSERT_NE(nullptr, pDockBar);
        CAutoHidePane pane;
        ASSERT_TRUE(pane.Make(&m_frame, 610, L"Pinned"));
        ASSERT_TRUE(pane.DockToFrameWindow(c.dwAlignment));
        m_frame.RecalcLayout();
        CZaraAutoHideToolBar* pToolBar = pane.SetAutoHideMode(TRUE, c.dwAlignment, nullptr, FALSE);
        ASSERT_NE(nullptr, pToolBar);
        m_frame.RecalcLayout();
        const BOOL bHorz = c.dwAlignment == CBRS_ALIGN_TOP || c.dwAlignment == CBRS_ALIGN_BOTTOM;
        const CRect rectStrip = RectOf(*pDockBar);
        const CRect rectToolBar = RectOf(*pToolBar);
        const int nStripThickness = bHorz ? rectStrip.Height() : rectStrip.Width();
        ASSERT_GT(nStripThickness, nMargin);
        // The same formula serves the four sides: the margin is always at the smaller coordinate.
        // For left and top strips that is the frame's edge, for right and bottom ones the inner
        // side.
        EXPECT_EQ(nMargin, bHorz ? rectToolBar.top - rectStrip.top : rectToolBar.left - rectStrip.left);
        EXPECT_EQ(bHorz ? rectStrip.bottom : rectStrip.right, bHorz ? rectToolBar.bottom : rectToolBar.right);
        CZaraAutoHideButton* pButton = pToolBar->FindButton(&pane);
        ASSERT_NE(nullptr, pButton);
        const CSize sizeButton = pButton->GetSize();
        // A strip 24 thick with a margin of 4 leaves 20 for the button. A button as thick as the
        // whole strip would paint over the margin.
        EXPECT_EQ(nStripThickness - nMargin, bHorz ? sizeButton.cy : sizeButton.cx);
        pane.SetAutoHideMode(FALSE, c.dwAlignment, nullptr, FALSE);
        pane.DestroyWindow();
        m_frame.RecalcLayout();
    }
}

// A toolbar docked into a row the strip already has lays the frame out
// again: the row, hidden while its toolbar was, takes its room back from
// the panes docked beside the strip.
TEST_F(AutoHideTest, AToolbarJoiningAnExistingRowLaysTheFrameOut)
{
    CZaraAutoHideToolBar* pToolBar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(nullptr, pToolBar);
    CAutoHidePane docked;
    ASSERT_TRUE(docked.Make(&m_frame, 602, L"Docked"));
    ASSERT_TRUE(docked.DockToFrameWindow(CBRS_ALIGN_LEFT));
    m_frame.RecalcLayout();
    const int nStrip = RectOf(*m_pAutoHideDockBar).Width();
    ASSERT_GT(nStrip, 0);
    // The starting point: the docked pane begins where the strip ends. The test then takes the
    // strip's room away and expects it back.
    ASSERT_EQ(RectOf(*m_pAutoHideDockBar).right, RectOf(docked).left);

    // The row hides with its only toolbar; the frame gives its room away.
    ASSERT_TRUE(m_pAutoHideDockBar->ShowControlBar(pToolBar, FALSE, FALSE, FALSE));
    m_frame.RecalcLayout();
    // Shows that the room was really given up. If the docked pane had not moved, its place at the
    // end would prove nothing.
    const int nLeftWithout = RectOf(docked).left;
    ASSERT_LT(nLeftWithout, RectOf(*m_pAutoHideDockBar).left + nStrip);

    CZaraAutoHideToolBar* pOther = new CZaraAutoHideToolBar;
    ASSERT_TRUE(pOther->Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CRect(0, 0, 0, 0), &m_frame, 0, 0));
    pOther->EnableDocking(CBRS_ALIGN_ANY);
    // No layout call follows on purpose: the docking itself has to lay the frame out, or the strip
    // would lie over the docked pane.
    m_pAutoHideDockBar->DockControlBar(pOther, 4, nullptr);
    const CRect rectStrip = RectOf(*m_pAutoHideDockBar);
    ASSERT_GT(rectStrip.Width(), 0) << "the row shows again";
    EXPECT_EQ(rectStrip.right, RectOf(docked).left) << "the docked pane makes room for the strip";
    // Taken off the strip before its window is destroyed, so the row does not keep a bar that is
    // gone.
    m_pAutoHideDockBar->RemoveControlBar(pOther);
    pOther->DestroyWindow();
}

TEST_F(AutoHideTest, TheDockingStateImageBringsAnAutoHiddenPaneBackPinned)
{
    ASSERT_NE(nullptr, m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_frame.m_dockManager.Serialize(ar);
    }

    // A second frame with panes that were never hidden, so whatever is pinned after loading comes
    // from the stored state and not from earlier calls.
    CTestMainFrame frame;
    std::vector<CZaraDockBar*> dockBars;
    ASSERT_TRUE(MakeDockingFrame(frame, dockBars));
    CZaraAutoHideDockBar* pAutoHideDockBar = AddAutoHideDockBar(frame, CBRS_ALIGN_LEFT);
    ASSERT_NE(nullptr, pAutoHideDockBar);
    frame.RecalcLayout();
    CAutoHidePane pane;
    // Made with the same id and title as the stored pane, and only listed with the manager, not
    // docked. Loading has to give it both its side and its pinned state.
    ASSERT_TRUE(pane.Make(&frame, 601, L"Output"));
    frame.m_dockManager.AddControlBar(&pane);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        frame.m_dockManager.Serialize(ar);
    }
    frame.m_dockManager.SetDockState();

    EXPECT_TRUE(pane.IsAutoHideMode());
    CZaraAutoHideToolBar* pToolBar = pane.GetAutoHideToolBar();
    ASSERT_NE(nullptr, pToolBar);
    EXPECT_EQ(pAutoHideDockBar, pToolBar->GetParentDockBar());
    EXPECT_NE(nullptr, pToolBar->FindButton(&pane));
    EXPECT_FALSE(pane.GetStyle() & WS_VISIBLE);
    ASSERT_NE(nullptr, pane.GetDefaultSlider());
    EXPECT_NE(nullptr, frame.m_dockManager.GetAutoHideBars().Find(pane.GetDefaultSlider()));
    // The pane was never docked in this frame, so the left side can only have come with the state.
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), pane.GetCurrentAlignment());
}

}  // namespace

namespace {

// A pane that notes each save and load of its own state.
class CStatePane : public CAnySidePane {
public:
    // Counts the call and then lets the base class do the work, so the manager's save and load run
    // as they would with an ordinary pane.
    BOOL SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) override
    {
        ++m_nSaves;
        return CAnySidePane::SaveState(lpszProfileName, nIndex, uiID);
    }
    BOOL LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) override
    {
        ++m_nLoads;
        return CAnySidePane::LoadState(lpszProfileName, nIndex, uiID);
    }
    int m_nSaves = 0;
    int m_nLoads = 0;
};

}  // namespace

// The dock manager's state takes in the panes off its bar list: an
// auto-hidden pane and a floating one save and load their own state with
// it, as the docked ones do.
TEST_F(AutoHideTest, AutoHiddenAndFloatingPanesSaveAndLoadTheirStateWithTheManager)
{
    // The state goes to a scratch key of the registry, apart from real settings.
    RegistryScratchKey key;
    const CString strProfile = key.Path() + L"\\";
    // One pane for each place the manager must look: behind a button, in a floating frame and in
    // the ordinary bar list.
    CStatePane hidden, floating, docked;
    ASSERT_TRUE(hidden.Make(&m_frame, 611, L"Hidden"));
    ASSERT_TRUE(hidden.DockToFrameWindow(CBRS_ALIGN_LEFT));
    ASSERT_NE(nullptr, hidden.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE));
    ASSERT_TRUE(floating.Make(&m_frame, 612, L"Floating"));
    ASSERT_TRUE(floating.FloatControlBar(CRect(300, 250, 450, 400), 0, TRUE));
    ASSERT_TRUE(docked.Make(&m_frame, 613, L"Docked"));
    ASSERT_TRUE(docked.DockToFrameWindow(CBRS_ALIGN_RIGHT));
    ASSERT_TRUE(m_frame.m_dockManager.SaveState(strProfile, 0));
    m_frame.m_dockManager.LoadState(strProfile, 0);
    const struct {
        const char* pszPane;
        CStatePane* pPane;
    } kPanes[] = {{"auto-hidden", &hidden}, {"floating", &floating}, {"docked", &docked}};
    for (const auto& p : kPanes) {
        // Exactly once each: a pane left out gives 0, and one reached through two lists would give
        // 2.
        EXPECT_EQ(1, p.pPane->m_nSaves) << p.pszPane;
        EXPECT_EQ(1, p.pPane->m_nLoads) << p.pszPane;
    }
    // A copy of the handles, as destroying a mini frame may change the static list during the
    // walk. The floating pane's frame is closed here, before the local panes go out of scope.
    const std::vector<HWND> frames = CZaraMiniFrameWnd::s_lstFrames;
    for (HWND hWnd : frames)
        if (::IsWindow(hWnd))
            ::DestroyWindow(hWnd);
}
