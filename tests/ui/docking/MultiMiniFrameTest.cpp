// Floating frames of several panes: a pane dropped beside another, the
// frame's caption by its visible panes, panes leaving (the frame hides or
// goes), the group docked at a frame side or beside a docked pane, two
// frames merging, and docking every pane back on a caption double click.

#include "DockBarTestSupport.h"
#include "DockingTestSupport.h"
#include "DockBarFrameSupport.h"
#include "MainWindowFixture.h"
#include "MessagePump.h"
#include "ScopedRestore.h"
#include "SealedMemory.h"

#include "CZaraBarContainer.h"
#include "CZaraBaseTabbedBar.h"
#include "CZaraBarContainerManager.h"
#include "CZaraDockingControlBar.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraMultiMiniFrameWnd.h"
#include "CZaraSlider.h"
#include "CZaraVisualManager.h"
#include "SizedPane.h"
#include "ZaraDockingCursor.h"

#include <memory>
#include <new>
#include <vector>

namespace {

// A sized pane with the float-multi style, used for nearly the whole suite. It opens up the state
// the tests have to set, namely the maximised flag and the class of floating frame, counts one
// docking notification, and can change its own non-client size on request.
class CMultiPane : public CSizedPane {
public:
    BOOL Make(CWnd* pParent, const CRect& rect, UINT nID, LPCTSTR lpszTitle)
    {
        SetMinSize(CSize(40, 40));
        EnableDocking(CBRS_ALIGN_ANY);
        // CBRS_FLOAT_MULTI is the bit that lets the pane's frame join another one.
        // AMoveThatCannotJoinForgetsTheWaitingFrame takes it away for one move to show the
        // difference.
        return Create(lpszTitle, pParent, rect, TRUE, nID, WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI);
    }
    // As a loaded state of a pane in a maximised frame leaves it.
    void SetMaximizedFlag() { m_nMaximizedState = 1; }
    // Floats into frames of the given class from now on.
    void SetFrameClass(CRuntimeClass* pClass) { m_pMiniFrameClass = pClass; }
    void OnAfterDockFromMiniFrame() override
    {
        // Counted before the base class runs.
        // OnlyAGroupDockedBesideAPaneAnswersDockedAndTellsItsPanes expects exactly 1 after docking
        // beside a pane and 0 after becoming a tab, so a second notification for the same docking
        // would fail there.
        ++m_nDockedFromFrame;
        CSizedPane::OnAfterDockFromMiniFrame();
    }
    int m_nDockedFromFrame = 0;
    // A border of this many pixels more on every side from the next frame
    // change on.
    int m_nExtraBorder = 0;

protected:
    // Widens the border after the base class has worked out the client rectangle. InflateRect with
    // negative amounts shrinks, so an extra border of 3 takes 3 pixels from each side and leaves
    // the client area 6 narrower and 6 lower. The cast holds for both forms of WM_NCCALCSIZE,
    // because the plain RECT form lies at the same address as rgrc[0].
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The base must run first: on entry the rectangle is still the proposed window rectangle,
        // and it becomes the client rectangle only once the message has been handled.
        const LRESULT lResult = CSizedPane::WindowProc(message, wParam, lParam);
        if (message == WM_NCCALCSIZE && m_nExtraBorder != 0)
            ::InflateRect(&reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0], -m_nExtraBorder, -m_nExtraBorder);
        return lResult;
    }
};

// A child window that counts the changes of look it hears.
class CLookListener : public CWnd {
public:
    // Counting happens ahead of message dispatch, so no message map entry is needed, and the
    // message still goes on to CWnd afterwards.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_CHANGEVISUALMANAGER)
            ++m_nHeard;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int m_nHeard = 0;
};

// A frame of several panes whose memory, once deleted, cannot be touched:
// the pages are closed at the delete, and a read or write of them is noted
// (then let through, to carry on) instead of going unseen in a heap block
// that still holds the old values.
class CSealedGroupFrame : public CZaraMultiMiniFrameWnd {
    // Gives the class the runtime information that SetFrameClass hands to a pane. The object is
    // then created through that information by a plain new of this class, which is how the class's
    // own operator new comes into play.
    DECLARE_DYNCREATE(CSealedGroupFrame)

public:
    // The pair must stay together: memory from Allocate can be given back only through Seal.
    // CObject has a virtual destructor, so a delete through a base class pointer also ends in this
    // operator delete, with the size of the complete object.
    static void* operator new(size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p, size_t nSize) { test_sealed::Seal(p, nSize); }
};

IMPLEMENT_DYNCREATE(CSealedGroupFrame, CZaraMultiMiniFrameWnd)

class MultiMiniFrameTest : public ::testing::Test {
protected:
    // The cursor is replaced and the global lists are emptied before the main frame exists, so
    // that nothing left by an earlier test is seen while it is built. When the assertion fails,
    // googletest skips the test body but still runs TearDown.
    void SetUp() override
    {
        TestCursor::Install();
        CZaraMiniFrameWnd::ResetGlobals();
        ASSERT_TRUE(MakeDockingFrame(m_frame, m_dockBars));
    }
    // The order matters: capture and clock go back first, then the floating frames are destroyed,
    // then pending messages are handled, and only after that are the global lists reset and the
    // cursor restored.
    void TearDown() override
    {
        // A test that enters a drag may end early on a failed assertion with the mouse still
        // captured, and the capture would then carry over into the next test.
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        CZaraDockManager::SetClockFn(nullptr);
        // A copy is walked because destroying a frame can change s_lstFrames, which would
        // invalidate an iterator into it. The copied handles may go stale on the way, hence the
        // IsWindow check before each destroy.
        const std::vector<HWND> frames = CZaraMiniFrameWnd::s_lstFrames;
        for (HWND hWnd : frames)
            if (::IsWindow(hWnd))
                ::DestroyWindow(hWnd);
        // Messages left over from the destroyed windows are handled while the global lists still
        // stand; resetting first would let late handlers work on emptied lists.
        test_pump::Pump();
        CZaraMiniFrameWnd::ResetGlobals();
        TestCursor::Remove();
    }
    // The pane is owned by m_panes and lives until the fixture goes, even when its window has been
    // destroyed before. The vector holds pointers, so the returned reference stays valid when
    // later calls make it grow. The check is an EXPECT because ASSERT macros need a function
    // returning void.
    CMultiPane& NewPane(UINT nID, LPCTSTR lpszTitle)
    {
        m_panes.push_back(std::make_unique<CMultiPane>());
        CMultiPane& pane = *m_panes.back();
        EXPECT_TRUE(pane.Make(&m_frame, CRect(0, 0, 160, 200), nID, lpszTitle));
        return pane;
    }
    // The pane floats alone in a new frame of several panes at rect.
    CZaraMultiMiniFrameWnd* Float(CMultiPane& pane, const CRect& rect)
    {
        // The downcast yields null when the pane did not float or landed in a frame of another
        // class, so callers check the result before using it.
        EXPECT_TRUE(pane.FloatControlBar(rect, 0, TRUE));
        return DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, pane.GetParentMiniFrame());
    }
    // One and two side by side in a frame, three a tab of two: the frame
    // holds one and the tabbed bar.
    CZaraBaseTabbedBar* MakeGroupWithTabs(CMultiPane& one, CMultiPane& two, CMultiPane& three,
                                          CZaraMultiMiniFrameWnd*& pFrame)
    {
        // The order of the steps decides the tree: one is floated first, two is dropped at its
        // right, and only then is three attached to two, so the tabbed bar takes the place of two.
        // The frame's list then reads one, tabbed bar. A null return means some step failed;
        // pFrame may already be set by then.
        pFrame = Float(one, CRect(200, 200, 500, 420));
        if (pFrame == nullptr)
            return nullptr;
        DropBesideRight(pFrame, two, one);
        if (three.AttachToTabWnd(&two, 0, TRUE) == nullptr)
            return nullptr;
        return DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, three.GetParentTabbedBar());
    }
    // A pane inside pFrame dropped beside the right edge of pTarget.
    void DropBesideRight(CZaraMultiMiniFrameWnd* pFrame, CMultiPane& pane, CMultiPane& target)
    {
        // The cursor is put 5 pixels inside the right edge at half height, far from the top and
        // bottom edges, so that the right side is the one picked. The answer of DockBarAtTarget is
        // inverted: FALSE means the pane was docked, TRUE that it was not.
        CRect rect;
        target.GetWindowRect(rect);
        TestCursor::Pos() = CPoint(rect.right - 5, rect.CenterPoint().y);
        EXPECT_FALSE(pFrame->DockBarAtTarget(&pane));
    }

    // Members are destroyed in reverse order, so the panes go before the main frame that was made
    // their parent. Moving m_panes above m_frame would turn that round.
    CTestMainFrame m_frame;
    std::vector<CZaraDockBar*> m_dockBars;
    std::vector<std::unique_ptr<CMultiPane>> m_panes;
};

TEST_F(MultiMiniFrameTest, RefreshingTheBarFramesRecalculatesEveryPanesFrame)
{
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    DropBesideRight(pFrame, two, one);
    ASSERT_EQ(pFrame, two.GetParent());
    // Measures the client area, since the extra border changes nothing in the window rectangle.
    const auto clientSize = [](CWnd& wnd) {
        CRect rect;
        wnd.GetClientRect(rect);
        return rect.Size();
    };
    const std::vector<CSize> before = {clientSize(one), clientSize(two)};
    // Setting the field alone has no effect on the windows. The new border shows only when a frame
    // recalculation sends WM_NCCALCSIZE, so the size difference checked below proves that
    // RefreshBarFrames reached both panes inside the floating frame.
    one.m_nExtraBorder = 3;
    two.m_nExtraBorder = 3;
    m_frame.m_dockManager.RefreshBarFrames();
    // Both panes are compared as one pair, so a refresh that stops at the first pane fails too.
    // The border of 3 on two opposite sides makes the 6 in each direction.
    EXPECT_EQ((std::vector<CSize>{before[0] - CSize(6, 6), before[1] - CSize(6, 6)}),
              (std::vector<CSize>{clientSize(one), clientSize(two)}));
}

TEST_F(MultiMiniFrameTest, APaneDroppedBesideAnotherSharesTheFrameAndTheCaptionFollowsTheVisiblePanes)
{
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    EXPECT_EQ((std::vector<CWnd*>{&one}), WndListOf(pFrame->GetContainerManager().GetBars()));
    EXPECT_EQ(CString(L"One"), pFrame->GetCaptionText());
    // With one pane the frame answers with the pane itself as its control bar and takes its
    // caption text from it.
    EXPECT_EQ(&one, pFrame->GetControlBar());
    EXPECT_TRUE(pFrame->HasSingleBar());
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    EXPECT_EQ(rectClient, one.RectIn(pFrame)) << "the group fills the client area";

    DropBesideRight(pFrame, two, one);
    EXPECT_EQ(pFrame, two.GetParent());
    EXPECT_EQ((std::vector<CWnd*>{&one, &two}), WndListOf(pFrame->GetContainerManager().GetBars()));
    EXPECT_EQ(2, pFrame->GetVisibleBarCount());
    EXPECT_EQ(CString(), pFrame->GetCaptionText()) << "two panes: the application's name (none here)";
    EXPECT_GT(one.GetCaptionHeight(), 0) << "with two panes each shows its caption";
    EXPECT_GT(two.GetCaptionHeight(), 0);
    // A pane dropped into an existing frame must also enter the global list of floating bars, or
    // lookups by its id would miss it.
    EXPECT_EQ(&two, CZaraMiniFrameWnd::FindFloatingBarByID(502));
    CRect rectOne = one.RectIn(pFrame);
    CRect rectTwo = two.RectIn(pFrame);
    // The two panes and the slider fill the width without gap or overlap: one ends where the
    // slider begins, the slider has the default width, and two ends at the client area's right
    // edge.
    EXPECT_EQ(rectClient.right, rectTwo.right);
    EXPECT_EQ(rectOne.right + CZaraSlider::m_nDefaultWidth, rectTwo.left);
    ASSERT_EQ(1, pFrame->GetContainerManager().GetSliders().GetCount());

    // The frame's caption stands for a single visible pane.
    two.ShowControlBar(FALSE, FALSE, FALSE);
    // Hiding leaves the pane in the frame's tree but takes it out of the layout and the caption
    // count. The frame stays shown, goes back to the caption of the pane still visible, and that
    // pane gets the full client area as it had before the drop.
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_EQ(CString(L"One"), pFrame->GetCaptionText());
    EXPECT_EQ(rectClient, one.RectIn(pFrame)) << "the hidden pane's space goes to the other";
    // Nothing under the cursor: no drop.
    TestCursor::Pos() = CPoint(5, 5);
    // The point (5, 5) lies well outside the frame, which was floated at (200, 200), so no target
    // is found and the answer is TRUE for not docked.
    EXPECT_TRUE(pFrame->DockBarAtTarget(&two));
}

// A pane floating alone shows no caption of its own (the frame's stands for
// it); the group's rectangle counts the caption all the same, so a group
// docked from the frame has room for it. With two panes shown nothing is
// added.
// With minimum sizes kept, a frame whose panes grew beyond it grows to hold
// them; otherwise it keeps its size.
TEST_F(MultiMiniFrameTest, WithMinimumSizesKeptTheFrameGrowsToHoldItsPanes)
{
    // Both settings run the same steps, so the width check at the end differs by the setting
    // alone.
    for (BOOL bKeep : {FALSE, TRUE}) {
        SCOPED_TRACE(bKeep);
        // The static is put back at the end of each round, also when an assertion returns early,
        // so other tests see the former value.
        ScopedValue<BOOL> keep(CZaraBarContainer::m_bKeepMinSize, bKeep);
        CMultiPane& one = NewPane(501, L"One");
        CMultiPane& two = NewPane(502, L"Two");
        CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
        ASSERT_NE(nullptr, pFrame);
        DropBesideRight(pFrame, two, one);
        CRect rectBefore;
        pFrame->GetWindowRect(rectBefore);
        // The frame was asked for at 300 pixels wide. With 400 now needed by two and at least 40
        // by one, the panes need 440 before slider and borders, about 140 more than there is,
        // which is why a growth of over 100 is expected below.
        two.SetMinSize(CSize(400, 40));
        pFrame->AdjustLayout();
        CRect rectAfter;
        pFrame->GetWindowRect(rectAfter);
        // Growing may move only the right edge: the position and the height stay the same in both
        // rounds, as the new minimum changes the width alone.
        EXPECT_EQ(rectBefore.TopLeft(), rectAfter.TopLeft());
        EXPECT_EQ(rectBefore.Height(), rectAfter.Height());
        if (bKeep)
            EXPECT_GT(rectAfter.Width(), rectBefore.Width() + 100) << "the frame holds both panes";
        else
            EXPECT_EQ(rectBefore.Width(), rectAfter.Width());
        // The next round makes panes with the same ids 501 and 502, so this round's frame must be
        // gone, with its messages handled, before they are created.
        pFrame->DestroyWindow();
        test_pump::Pump();
    }
}

TEST_F(MultiMiniFrameTest, AGroupOfOneFloatingPaneCountsThePanesCaption)
{
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    ASSERT_TRUE(one.IsFloating());
    // While the pane is alone its own caption height is 0, so the height that the group adds
    // cannot be read from it yet. The test therefore keeps rectGroupAlone and compares it only
    // after the second pane has brought the caption out.
    EXPECT_EQ(0, one.GetCaptionHeight());
    CRect rectAlone;
    one.GetWindowRect(rectAlone);
    CRect rectGroupAlone;
    pFrame->GetContainerManager().GetWindowRect(rectGroupAlone);
    // The setting is switched by hand for a single measurement and set back to TRUE right after
    // it. No assertion stands in between, so an early return cannot leave it switched off for
    // later tests.
    CZaraDockingControlBar::m_bFloatAtWindowRect = FALSE;
    CRect rectGroupAsIs;
    pFrame->GetContainerManager().GetWindowRect(rectGroupAsIs);
    CZaraDockingControlBar::m_bFloatAtWindowRect = TRUE;
    EXPECT_EQ(rectAlone, rectGroupAsIs) << "without floating at the window rectangle, as it is";

    DropBesideRight(pFrame, two, one);
    const int nCaption = one.GetCaptionHeight();
    ASSERT_GT(nCaption, 0) << "beside another the pane shows its caption";
    // The caption's height is added at the bottom, while the left, top and right edges are those
    // of the pane itself. For instance, a caption of 20 pixels would turn a bottom edge of 412
    // into 432.
    EXPECT_EQ(CRect(rectAlone.left, rectAlone.top, rectAlone.right, rectAlone.bottom + nCaption), rectGroupAlone);
    CRect rectOne;
    CRect rectTwo;
    one.GetWindowRect(rectOne);
    two.GetWindowRect(rectTwo);
    CRect rectGroup;
    pFrame->GetContainerManager().GetWindowRect(rectGroup);
    // With two panes shown, the group is just the smallest rectangle around both, since their
    // captions are already part of their window rectangles.
    EXPECT_EQ(rectOne | rectTwo, rectGroup);
}

TEST_F(MultiMiniFrameTest, AFrameHidesWithOnlyHiddenPanesAndGoesWhenItsTreeIsEmpty)
{
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    DropBesideRight(pFrame, two, one);
    // The handle is kept apart from the object, because the frame object may no longer exist when
    // the last check asks whether its window is still there.
    const HWND hFrame = pFrame->GetSafeHwnd();

    two.ShowControlBar(FALSE, FALSE, FALSE);
    pFrame->RemoveControlBar(&one);
    // RemoveControlBar takes the pane out of the tree, but the window remains a child of the
    // frame. Without a new parent it would be destroyed together with the frame.
    one.SetParent(&m_frame);
    test_pump::Pump();
    // A hidden pane still counts as a member, so the frame must hide here instead of being
    // destroyed; otherwise the pane would have no frame to be shown in again.
    ASSERT_TRUE(::IsWindow(hFrame));
    EXPECT_FALSE(pFrame->IsWindowVisible()) << "the hidden pane keeps the frame";
    EXPECT_EQ((std::vector<CWnd*>{&two}), WndListOf(pFrame->GetContainerManager().GetBars()));

    pFrame->RemoveControlBar(&two, TRUE);
    two.SetParent(&m_frame);
    // The pump gives the frame the chance to finish going away before its handle is tested; a
    // check straight after the removal could come too early.
    test_pump::Pump();
    EXPECT_FALSE(::IsWindow(hFrame)) << "nothing points at the tree any more";
}

TEST_F(MultiMiniFrameTest, TheGroupDocksAtTheFrameSideUnderTheCursor)
{
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(300, 200, 600, 420));
    ASSERT_NE(nullptr, pFrame);
    DropBesideRight(pFrame, two, one);
    CRect rectGroup;
    pFrame->GetContainerManager().GetWindowRect(rectGroup);

    // Near the main frame's left edge.
    CRect rectMain;
    m_frame.GetWindowRect(rectMain);
    // The docking side comes from the cursor and not from where the frame stands: 5 pixels inside
    // the main window's left edge at half height selects the left side.
    TestCursor::Pos() = CPoint(rectMain.left + 5, rectMain.CenterPoint().y);
    // Kind 1 docks beside something; without a target pane that is a side of the main frame. As
    // with the other docking calls here, FALSE means docked.
    EXPECT_FALSE(pFrame->DockToTarget(1, nullptr, 5));
    test_pump::Pump();

    // The whole group moves as one: both panes share a single new default slider, which holds the
    // tree with the order they had in the floating frame. Had each pane been docked separately,
    // the two sliders would differ.
    CZaraSlider* pSlider = one.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    EXPECT_TRUE(pSlider->IsDefault());
    EXPECT_EQ(pSlider, two.GetDefaultSlider());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), pSlider->GetCurrentAlignment());
    EXPECT_EQ(&m_frame, one.GetParent());
    EXPECT_EQ(&m_frame, two.GetParent());
    EXPECT_EQ((std::vector<CWnd*>{&one, &two}), WndListOf(pSlider->GetContainerManager()->GetBars()));
    EXPECT_NE(nullptr, m_frame.m_dockManager.GetControlBars().Find(pSlider));
    // Docking must also take the panes off the global list of floating bars, or a lookup by id
    // would still report one as floating.
    EXPECT_EQ(nullptr, CZaraMiniFrameWnd::FindFloatingBarByID(501));

    // The layout puts the group along the left edge, the slider after it.
    m_frame.RecalcLayout();
    CRect rectClient;
    m_frame.GetClientRect(rectClient);
    const CRect rectOne = m_frame.RectOf(one);
    const CRect rectTwo = m_frame.RectOf(two);
    const CRect rectSlider = m_frame.RectOf(*pSlider);
    EXPECT_EQ(0, rectOne.left);
    EXPECT_EQ(rectClient.Height(), rectOne.Height());
    // From left to right the order is the group, its default slider, then the client area. The
    // slider is on the inner side, where dragging it resizes the docked group against the client
    // area.
    EXPECT_EQ(rectTwo.right, rectSlider.left);
    EXPECT_EQ(rectSlider.right, m_frame.m_dockManager.GetClientAreaBounds().left);
    EXPECT_FALSE(::IsWindow(pFrame->GetSafeHwnd()) && pFrame->IsWindowVisible()) << "the frame is empty";

    // Far from every edge the group does not dock.
    CMultiPane& three = NewPane(503, L"Three");
    CZaraMultiMiniFrameWnd* pOther = Float(three, CRect(300, 200, 600, 420));
    ASSERT_NE(nullptr, pOther);
    // The centre of the main window is out of reach of each side, so the answer is TRUE and the
    // pane keeps its floating frame.
    TestCursor::Pos() = rectMain.CenterPoint();
    EXPECT_TRUE(pOther->DockToTarget(1, nullptr, 5));
    EXPECT_EQ(pOther, three.GetParent());
}

TEST_F(MultiMiniFrameTest, TheGroupDocksBesideADockedPaneInItsSlider)
{
    CMultiPane& docked = NewPane(501, L"Docked");
    ASSERT_TRUE(docked.DockToFrameWindow(CBRS_ALIGN_LEFT));
    m_frame.RecalcLayout();
    CZaraSlider* pSlider = docked.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    EXPECT_EQ(0, m_frame.RectOf(docked).left);

    CMultiPane& one = NewPane(502, L"One");
    CMultiPane& two = NewPane(503, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(300, 200, 600, 420));
    ASSERT_NE(nullptr, pFrame);
    DropBesideRight(pFrame, two, one);

    CRect rectDocked;
    docked.GetWindowRect(rectDocked);
    // Four pixels above the lower edge and in the middle of the width, the nearest side is the
    // bottom one, so the group is to go below the docked pane.
    TestCursor::Pos() = CPoint(rectDocked.CenterPoint().x, rectDocked.bottom - 4);
    EXPECT_FALSE(pFrame->DockToTarget(1, &docked, 5));
    test_pump::Pump();
    // The group joins the slider that already holds the docked pane instead of getting a new one,
    // which is the difference from docking at a frame side.
    EXPECT_EQ(pSlider, one.GetDefaultSlider());
    EXPECT_EQ(pSlider, two.GetDefaultSlider());
    EXPECT_EQ((std::vector<CWnd*>{&docked, &one, &two}), WndListOf(pSlider->GetContainerManager()->GetBars()));
    // Below the docked pane: the group is the lower part of the split.
    BOOL bLeft = FALSE;
    // FindContainer returns the node holding the pane and reports through bLeft on which side of
    // the node it is. In a node split by a horizontal slider the left side is the upper one, so
    // TRUE here means the docked pane is above the group.
    CZaraBarContainer* pNode = pSlider->GetContainerManager()->FindContainer(&docked, bLeft);
    ASSERT_NE(nullptr, pNode);
    EXPECT_TRUE(bLeft);
    ASSERT_NE(nullptr, pNode->GetSlider());
    EXPECT_TRUE(pNode->GetSlider()->IsHorizontal());
    EXPECT_LT(m_frame.RectOf(docked).bottom, m_frame.RectOf(one).top);
    // As tabs: the frame's pane joins the docked pane in a tabbed bar in
    // its place, and the frame goes.
    CMultiPane& three = NewPane(504, L"Three");
    CZaraMultiMiniFrameWnd* pOther = Float(three, CRect(300, 200, 600, 420));
    ASSERT_NE(nullptr, pOther);
    const HWND hOther = pOther->GetSafeHwnd();
    EXPECT_TRUE(pOther->DockToTarget(2, &docked, 5)) << "the panes went as tabs; the frame itself did not dock";
    test_pump::Pump();
    ASSERT_TRUE(three.IsTabbed());
    CWnd* pTabbed = docked.GetParentTabbedBar();
    ASSERT_NE(nullptr, pTabbed);
    EXPECT_EQ(pTabbed, three.GetParentTabbedBar());
    // The tabbed bar takes the exact place that the docked pane had in the list, and the group
    // docked below it earlier is unchanged.
    EXPECT_EQ((std::vector<CWnd*>{pTabbed, &one, &two}), WndListOf(pSlider->GetContainerManager()->GetBars()));
    EXPECT_FALSE(::IsWindow(hOther) && ::IsWindowVisible(hOther));
}

// The side beside a docked pane is sought as far from its edge as the dock
// manager's sensitivity reaches.
TEST_F(MultiMiniFrameTest, TheGroupFindsItsSideBesideADockedPaneWithTheDockSensitivity)
{
    struct Row {
        const char* name;
        int nSensitivity;
        BOOL bNotDocked;
    };
    const Row rows[] = {
        {"the usual sensitivity reaches 4 pixels in", 15, FALSE},
        {"a sensitivity of 2 does not", 2, TRUE},
    };
    // The ids keep counting across the rows, so each row has its own pair, 510 and 511 first, then
    // 512 and 513.
    int nID = 510;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The cursor below stands 4 pixels inside the edge. A sensitivity of 15 covers that
        // distance and the side is found; one of 2 does not, and the group stays floating.
        ScopedValue<int> sensitivity(CZaraDockManager::s_nDockSensitivity, row.nSensitivity);
        CMultiPane& docked = NewPane(nID++, L"Docked");
        ASSERT_TRUE(docked.DockToFrameWindow(CBRS_ALIGN_LEFT));
        m_frame.RecalcLayout();
        CMultiPane& one = NewPane(nID++, L"One");
        CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(300, 200, 600, 420));
        ASSERT_NE(nullptr, pFrame);
        CRect rectDocked;
        docked.GetWindowRect(rectDocked);
        TestCursor::Pos() = CPoint(rectDocked.CenterPoint().x, rectDocked.bottom - 4);
        EXPECT_EQ(row.bNotDocked, pFrame->DockToTarget(1, &docked, 5));
        test_pump::Pump();
        // The null test on the docked pane's slider is needed: two panes that both had no slider
        // would compare equal and pass for docked.
        EXPECT_EQ(!row.bNotDocked, docked.GetDefaultSlider() != nullptr && one.GetDefaultSlider() == docked.GetDefaultSlider());
        // Both panes are destroyed so that the next row starts with an empty left side; otherwise
        // its docked pane would share the side with this one and have another rectangle.
        one.DestroyWindow();
        docked.DestroyWindow();
        test_pump::Pump();
    }
}

TEST_F(MultiMiniFrameTest, AFrameDroppedBesideAPaneOfAnotherMergesItsGroup)
{
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    CMultiPane& three = NewPane(503, L"Three");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    CZaraMultiMiniFrameWnd* pOther = Float(two, CRect(520, 200, 700, 420));
    ASSERT_NE(nullptr, pOther);
    // The second frame gets two panes before the merge, so the test shows that a whole tree moves
    // over with its slider, and not just a single pane.
    DropBesideRight(pOther, three, two);
    const HWND hOther = pOther->GetSafeHwnd();

    CRect rectOne;
    one.GetWindowRect(rectOne);
    // Four pixels above the lower edge of one selects its bottom side, so the other frame's group
    // goes below it, as the last position check confirms.
    TestCursor::Pos() = CPoint(rectOne.CenterPoint().x, rectOne.bottom - 4);
    EXPECT_FALSE(pFrame->DockMultiMiniFrame(pOther, 5));
    test_pump::Pump();
    EXPECT_EQ((std::vector<CWnd*>{&one, &two, &three}), WndListOf(pFrame->GetContainerManager().GetBars()));
    EXPECT_EQ(pFrame, two.GetParent());
    EXPECT_EQ(pFrame, three.GetParent());
    // A tree of three panes needs two sliders: the one that came along between two and three, and
    // a new one between one and the merged group.
    EXPECT_EQ(2, pFrame->GetContainerManager().GetSliders().GetCount());
    EXPECT_FALSE(::IsWindow(hOther) && ::IsWindowVisible(hOther)) << "the emptied frame is gone or hidden";
    EXPECT_LT(one.RectIn(pFrame).bottom, two.RectIn(pFrame).top);
    // Dropped onto a pane's caption, the other frame's pane becomes its tab.
    CMultiPane& four = NewPane(504, L"Four");
    CZaraMultiMiniFrameWnd* pLast = Float(four, CRect(520, 200, 700, 420));
    ASSERT_NE(nullptr, pLast);
    one.GetWindowRect(rectOne);
    // Three pixels below the top of the window rectangle the cursor is on the pane's caption. That
    // makes a tab, where a point near an edge would split the space.
    TestCursor::Pos() = CPoint(rectOne.CenterPoint().x, rectOne.top + 3);
    EXPECT_FALSE(pFrame->DockMultiMiniFrame(pLast, 5));
    test_pump::Pump();
    ASSERT_TRUE(four.IsTabbed());
    CWnd* pTabbed = one.GetParentTabbedBar();
    ASSERT_NE(nullptr, pTabbed);
    EXPECT_EQ(pTabbed, four.GetParentTabbedBar());
    EXPECT_EQ(pFrame, pTabbed->GetParent()) << "the tabbed bar stands in the frame's group";
    // The tabbed bar stands where one stood, so the merged group keeps its order and the number of
    // entries stays three although there are now four panes.
    EXPECT_EQ((std::vector<CWnd*>{pTabbed, &two, &three}), WndListOf(pFrame->GetContainerManager().GetBars()));
}

// Released over a pane of another frame, the dragged group joins it and its
// emptied frame goes while the release is still being handled: nothing of
// the deleted frame may be used after that.
TEST_F(MultiMiniFrameTest, AGroupReleasedOverAnotherFramesPaneLeavesItsDeletedFrameAlone)
{
    // Declared first, so that it outlives the other locals of the test and covers the whole life
    // of the dragged frame.
    SealedScope sealed;
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    // The class is looked at when a new frame is made, so it has to be set before the pane floats.
    // The kind check below makes sure that the frame really is of the sealed class; without it the
    // test could pass without watching anything.
    two.SetFrameClass(RUNTIME_CLASS(CSealedGroupFrame));
    CZaraMultiMiniFrameWnd* pDragged = Float(two, CRect(520, 200, 700, 420));
    ASSERT_NE(nullptr, pDragged);
    ASSERT_TRUE(pDragged->IsKindOf(RUNTIME_CLASS(CSealedGroupFrame)));
    const HWND hDragged = pDragged->GetSafeHwnd();

    CRect rectOne;
    one.GetWindowRect(rectOne);
    TestCursor::Pos() = CPoint(rectOne.right - 5, rectOne.CenterPoint().y);
    // The drag is started directly and ended by a sent button-up message, so the release runs
    // through the frame's own handler. That handler is still on the stack when the frame loses its
    // last pane, which is the situation under test.
    pDragged->EnterDragMode();
    ASSERT_TRUE(pDragged->IsMoving());
    ::SendMessageW(hDragged, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    test_pump::Pump();
    EXPECT_FALSE(::IsWindow(hDragged)) << "the emptied frame is gone";
    // Read after the pump, so uses made by messages handled later count as well as those made
    // inside the release itself.
    EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the deleted frame was used after its delete";
    EXPECT_EQ(pFrame, two.GetParent());
    EXPECT_EQ((std::vector<CWnd*>{&one, &two}), WndListOf(pFrame->GetContainerManager().GetBars()));
}

TEST_F(MultiMiniFrameTest, DockingBackPutsEveryPaneAtItsRememberedSide)
{
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    // The remembered sides are written by hand and differ from each other and from the left side.
    // A pane with nothing set goes left, as the double-click test shows, so a call that ignored
    // the record would fail for both panes.
    one.RecentDockInfo().m_dwRecentAlignmentToFrame = CBRS_ALIGN_RIGHT;
    two.RecentDockInfo().m_dwRecentAlignmentToFrame = CBRS_ALIGN_BOTTOM;
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    DropBesideRight(pFrame, two, one);

    // For this call TRUE means success, unlike the DockTo functions, whose FALSE means docked.
    EXPECT_TRUE(pFrame->OnDockToRecentPos());
    test_pump::Pump();
    ASSERT_NE(nullptr, one.GetDefaultSlider());
    ASSERT_NE(nullptr, two.GetDefaultSlider());
    // The panes shared one frame but go to different sides, so each ends up with its own slider;
    // the group is not kept together here.
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_RIGHT), one.GetDefaultSlider()->GetCurrentAlignment());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_BOTTOM), two.GetDefaultSlider()->GetCurrentAlignment());
    EXPECT_EQ(&m_frame, one.GetParent());
    EXPECT_EQ(&m_frame, two.GetParent());
    EXPECT_FALSE(::IsWindow(pFrame->GetSafeHwnd()) && pFrame->IsWindowVisible());
    m_frame.RecalcLayout();
    CRect rectClient;
    m_frame.GetClientRect(rectClient);
    EXPECT_EQ(rectClient.right, m_frame.RectOf(one).right);
    EXPECT_EQ(rectClient.bottom, m_frame.RectOf(two).bottom);
}

TEST_F(MultiMiniFrameTest, TheFramesRecordBringsItsPanesBackIntoTheSameTree)
{
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    DropBesideRight(pFrame, two, one);
    // The id is read now because the frame and its slider go when the panes dock back. It is
    // compared at the end to show that the slider's id went through the record.
    const int nSliderID = static_cast<CWnd*>(pFrame->GetContainerManager().GetSliders().GetHead())->GetDlgCtrlID();
    CMemFile file;
    {
        // The archive has a scope of its own because it writes out its buffer when it is
        // destroyed. Reading the file before that could miss the end of the record.
        CArchive ar(&file, CArchive::store);
        pFrame->Serialize(ar);
    }
    // The panes dock back; the record floats them together again.
    ASSERT_TRUE(pFrame->OnDockToRecentPos());
    test_pump::Pump();
    ASSERT_EQ(&m_frame, one.GetParent());

    // Read from the registry with the panes' own state.
    one.SetRecentVisibleState(TRUE);
    two.SetRecentVisibleState(TRUE);
    CZaraMultiMiniFrameWnd* pLoaded = new CZaraMultiMiniFrameWnd;
    // Serialize has no parameter for the main frame, so it is named through this static setter
    // beforehand. It is taken back right after the load, so that a later load does not pick it up
    // by accident.
    CZaraMiniFrameWnd::SetLoadingDockSite(&m_frame);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        pLoaded->Serialize(ar);
    }
    CZaraMiniFrameWnd::SetLoadingDockSite(nullptr);
    ASSERT_NE(nullptr, pLoaded->GetSafeHwnd());
    // Loading rebuilds the tree with the panes as its members; the parent windows are checked only
    // after SetDockState, the second step, has run. Both steps are needed, in this order.
    EXPECT_EQ((std::vector<CWnd*>{&one, &two}), WndListOf(pLoaded->GetContainerManager().GetBars()));
    pLoaded->SetDockState(&m_frame.m_dockManager);
    test_pump::Pump();
    EXPECT_EQ(pLoaded, one.GetParent());
    EXPECT_EQ(pLoaded, two.GetParent());
    BOOL bLeft = FALSE;
    // The shape of the tree is compared as well as the list: one on the left and two on the right
    // of the same node, split by a slider with the recorded id. The list alone would look the same
    // for another split.
    CZaraBarContainer* pNode = pLoaded->GetContainerManager().FindContainer(&one, bLeft);
    ASSERT_NE(nullptr, pNode);
    EXPECT_TRUE(bLeft);
    EXPECT_EQ(&two, pNode->GetRightBar());
    ASSERT_NE(nullptr, pNode->GetSlider());
    EXPECT_EQ(nSliderID, pNode->GetSlider()->GetDlgCtrlID());
    EXPECT_EQ(2, pLoaded->GetVisibleBarCount());
    CRect rectClient;
    pLoaded->GetClientRect(rectClient);
    EXPECT_EQ(rectClient.right, two.RectIn(pLoaded).right);
    EXPECT_EQ(0, one.RectIn(pLoaded).left);
}

// A tabbed bar with an id of its own is bound by that id and comes into the
// loaded frame as any pane does, with its tabs; only one made from the
// frame's record takes its tabs back by the record's tab ids.
TEST_F(MultiMiniFrameTest, ATabbedBarWithItsOwnIdComesIntoTheLoadedFrame)
{
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    CMultiPane& three = NewPane(503, L"Three");
    CZaraMultiMiniFrameWnd* pFrame = nullptr;
    CZaraBaseTabbedBar* pTabbed = MakeGroupWithTabs(one, two, three, pFrame);
    ASSERT_NE(nullptr, pTabbed);
    // The id must be set before the frame is stored, since it goes into the record and is what the
    // loaded frame finds the bar by.
    pTabbed->SetDlgCtrlID(600);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pFrame->Serialize(ar);
    }
    ASSERT_TRUE(pFrame->OnDockToRecentPos());
    test_pump::Pump();
    // The tabbed bar has to survive the docking back as a window, because the loaded frame binds
    // to this existing bar instead of making a new one.
    ASSERT_TRUE(::IsWindow(pTabbed->GetSafeHwnd()));
    ASSERT_EQ(nullptr, pTabbed->GetParentMiniFrame()) << "docked back";

    one.SetRecentVisibleState(TRUE);
    // The visible state is set for the tabbed bar itself and not for two and three, which come
    // along as its tabs and are not members of the tree.
    pTabbed->SetRecentVisibleState(TRUE);
    CZaraMultiMiniFrameWnd* pLoaded = new CZaraMultiMiniFrameWnd;
    CZaraMiniFrameWnd::SetLoadingDockSite(&m_frame);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        pLoaded->Serialize(ar);
    }
    CZaraMiniFrameWnd::SetLoadingDockSite(nullptr);
    ASSERT_NE(nullptr, pLoaded->GetSafeHwnd());
    ASSERT_EQ((std::vector<CWnd*>{&one, pTabbed}), WndListOf(pLoaded->GetContainerManager().GetBars()));
    pLoaded->SetDockState(&m_frame.m_dockManager);
    test_pump::Pump();
    // Being in the tree after loading is not enough: the tabbed bar's window must also have become
    // a child of the loaded frame, with both tabs still inside it.
    EXPECT_EQ(pLoaded, one.GetParent());
    EXPECT_EQ(pLoaded, pTabbed->GetParent()) << "the tabbed bar is in the frame whose tree holds it";
    EXPECT_EQ(pTabbed, two.GetParentTabbedBar());
    EXPECT_EQ(pTabbed, three.GetParentTabbedBar());
}

TEST_F(MultiMiniFrameTest, TheCaptionOfAFrameShowingOnePaneStandsForThePane)
{
    CMultiPane& one = NewPane(501, L"One");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    CRect rectWnd;
    pFrame->GetWindowRect(rectWnd);
    CRect rectBorder;
    pFrame->CalcBorderSize(rectBorder);
    // The middle of the caption: from the top of the window past the upper border, then down half
    // the caption's height. With a border of 4 and a caption of 20 that would be 14 pixels below
    // the top.
    const CPoint ptCaption(rectWnd.CenterPoint().x, rectWnd.top + rectBorder.top + pFrame->GetCaptionHeight() / 2);
    CZaraBaseControlBar* pBar = nullptr;
    EXPECT_TRUE(pFrame->GetContainerManager().CheckForMiniFrameCaption(ptCaption, pBar));
    EXPECT_EQ(&one, pBar);
    // The first call left pBar pointing at one, so this check also shows that a miss sets the
    // output back to null and does not leave the old answer standing.
    EXPECT_FALSE(pFrame->GetContainerManager().CheckForMiniFrameCaption(rectWnd.CenterPoint(), pBar));
    EXPECT_EQ(nullptr, pBar);

    CMultiPane& two = NewPane(502, L"Two");
    DropBesideRight(pFrame, two, one);
    EXPECT_FALSE(pFrame->GetContainerManager().CheckForMiniFrameCaption(ptCaption, pBar))
        << "two visible panes show their own captions";
}

TEST_F(MultiMiniFrameTest, APaneComesBackToItsFloatingPlace)
{
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    DropBesideRight(pFrame, two, one);
    // The shares are worked out while both panes are in place. Once two is out, one fills the
    // frame and the proportion to come back to could no longer be measured.
    pFrame->GetContainerManager().GetRootContainer()->CalcRecentPercents();
    const CRect rectTwo = two.RectIn(pFrame);
    // The place is recorded before the removal, because the node is found through the pane's
    // position in the tree, which is gone afterwards.
    pFrame->StoreRecentDockInfo(&two);
    ASSERT_NE(nullptr, two.RecentDockInfo().GetRecentContainer(FALSE));

    pFrame->RemoveControlBar(&two);
    two.SetParent(&m_frame);
    test_pump::Pump();
    // The frame keeps living with one in it; AddRecentControlBar needs this same frame and tree to
    // still be there.
    ASSERT_TRUE(::IsWindow(pFrame->GetSafeHwnd()));
    EXPECT_EQ((std::vector<CWnd*>{&one}), WndListOf(pFrame->GetContainerManager().GetBars()));

    EXPECT_TRUE(pFrame->AddRecentControlBar(&two));
    EXPECT_EQ(pFrame, two.GetParent());
    EXPECT_EQ((std::vector<CWnd*>{&one, &two}), WndListOf(pFrame->GetContainerManager().GetBars()));
    EXPECT_EQ(rectTwo.right, two.RectIn(pFrame).right);
    // The width is rebuilt from a stored percentage of the space, so rounding may shift it by a
    // pixel or so; the right edge lies on the frame's border and must match exactly.
    EXPECT_NEAR(rectTwo.Width(), two.RectIn(pFrame).Width(), 3) << "its share of the frame";
    EXPECT_EQ(&two, CZaraMiniFrameWnd::FindFloatingBarByID(502));
    // Without a remembered place nothing happens.
    CMultiPane& three = NewPane(503, L"Three");
    EXPECT_FALSE(pFrame->AddRecentControlBar(&three));
}

TEST_F(MultiMiniFrameTest, ADoubleClickTakesAPaneBetweenItsDockedPlaceAndItsFloatingFrame)
{
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    DropBesideRight(pFrame, two, one);
    // Kept to compare the side of the frame that the pane returns to after the two double clicks.
    const CRect rectTwoFloating = two.RectIn(pFrame);

    // The caption band lies above the client area.
    two.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, -4));
    test_pump::Pump();
    EXPECT_EQ(&m_frame, two.GetParent());
    ASSERT_NE(nullptr, two.GetDefaultSlider());
    // No side was recorded for this pane beforehand, so it docks at the left.
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), two.GetDefaultSlider()->GetCurrentAlignment());
    EXPECT_EQ((std::vector<CWnd*>{&one}), WndListOf(pFrame->GetContainerManager().GetBars()));
    // The record keeps the handle of the frame that the pane left. The second double click uses it
    // to find the way back, so the frame has to stay alive with one in it.
    EXPECT_EQ(pFrame->GetSafeHwnd(), two.RecentDockInfo().m_hRecentMiniFrame);

    // The same message now takes the pane the other way, as it is docked. The y of -4 is packed as
    // an unsigned 16-bit word, 0xFFFC, and read back as signed, so the point stays above the
    // client area.
    two.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, -4));
    test_pump::Pump();
    EXPECT_EQ(pFrame, two.GetParent());
    EXPECT_EQ((std::vector<CWnd*>{&one, &two}), WndListOf(pFrame->GetContainerManager().GetBars()));
    EXPECT_EQ(rectTwoFloating.right, two.RectIn(pFrame).right) << "back on its side of the frame";
    EXPECT_EQ(nullptr, two.GetDefaultSlider());
}

// When the frame it came from has no place for it any more, a docked pane
// double-clicked floats on its own instead of staying undocked in no list.
TEST_F(MultiMiniFrameTest, ADoubleClickTowardsAFrameWithoutItsPlaceFloatsThePaneOnItsOwn)
{
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    DropBesideRight(pFrame, two, one);
    two.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, -4));
    test_pump::Pump();
    ASSERT_EQ(&m_frame, two.GetParent());
    ASSERT_NE(nullptr, two.GetDefaultSlider());
    // The pane does remember a node at this moment, so what fails later is finding that node in
    // the other frame, not a missing record.
    ASSERT_NE(nullptr, two.RecentDockInfo().GetRecentContainer(FALSE));

    // Another frame of several panes, which does not hold the remembered node.
    CMultiPane& other = NewPane(503, L"Other");
    CZaraMultiMiniFrameWnd* pOther = Float(other, CRect(600, 200, 800, 420));
    ASSERT_NE(nullptr, pOther);
    // Only the handle is redirected, while the remembered node still belongs to the first frame.
    // The handle is valid and names a frame of the right class, so the mismatch shows only when
    // the node is looked for in that frame's tree.
    two.RecentDockInfo().m_hRecentMiniFrame = pOther->GetSafeHwnd();

    two.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, -4));
    test_pump::Pump();
    CWnd* pNewFrame = two.GetParentMiniFrame(TRUE);
    ASSERT_NE(nullptr, pNewFrame) << "it floats";
    // Neither the frame named by the handle nor the one the pane came from may take it; the pane
    // gets a third frame, and the other frame's list stays as it was.
    EXPECT_NE(pOther, pNewFrame);
    EXPECT_NE(pFrame, pNewFrame);
    EXPECT_TRUE(two.IsWindowVisible());
    EXPECT_EQ(&two, CZaraMiniFrameWnd::FindFloatingBarByID(502));
    EXPECT_EQ((std::vector<CWnd*>{&other}), WndListOf(pOther->GetContainerManager().GetBars()));
}

// A bar inserted while it floats in a frame of several panes is entered
// through that frame; the main frame's list is not asked.
TEST_F(MultiMiniFrameTest, ABarInsertedWhileFloatingHereIsRegisteredByTheFrame)
{
    CMultiPane& one = NewPane(501, L"One");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    // Floating has already entered the pane in the global list. It is taken off again so that
    // finding it afterwards can come only from the insertion under test.
    CZaraMiniFrameWnd::AddRemoveBarFromGlobalList(&one, FALSE);
    ASSERT_EQ(nullptr, CZaraMiniFrameWnd::FindFloatingBarByID(501));
    // The count is compared before and after, because the main frame's list must neither gain nor
    // lose an entry when the bar is inserted through its floating frame.
    const INT_PTR nListed = m_frame.m_dockManager.GetControlBars().GetCount();

    one.InsertControlBar(&one, nullptr, TRUE);
    EXPECT_EQ(&one, CZaraMiniFrameWnd::FindFloatingBarByID(501));
    EXPECT_EQ(nListed, m_frame.m_dockManager.GetControlBars().GetCount());
}

// The test clock's time, in the ticks of clock_t. It is a global so that the clock lambdas need no
// capture and can be passed as plain function pointers.
clock_t g_clockMulti = 0;

// Moves the clock by hand instead of sleeping. The move is reported three times with the cursor
// unmoved, so time alone decides the outcome: still waiting 100 ms after the first report, joined
// at 300 ms.
TEST_F(MultiMiniFrameTest, AFrameDraggedOverAnotherJoinsItAfterTheDelay)
{
    CZaraDockManager::SetClockFn([] { return g_clockMulti; });
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    CZaraMultiMiniFrameWnd* pOther = Float(two, CRect(520, 200, 700, 420));
    ASSERT_NE(nullptr, pOther);
    const HWND hOther = pOther->GetSafeHwnd();
    CRect rectOne;
    one.GetWindowRect(rectOne);
    TestCursor::Pos() = CPoint(rectOne.right - 5, rectOne.CenterPoint().y);

    // The first report starts the wait. The steps add a tenth and then a fifth of a second, so the
    // third report comes 300 ms after the start; the delay must lie between 100 and 300 ms for the
    // expected answers.
    g_clockMulti = 1000;
    EXPECT_TRUE(m_frame.m_dockManager.OnMoveMiniFrame(pOther)) << "the delay starts";
    g_clockMulti += CLOCKS_PER_SEC / 10;
    EXPECT_TRUE(m_frame.m_dockManager.OnMoveMiniFrame(pOther)) << "100 ms: still waiting";
    EXPECT_EQ(pOther, two.GetParent());
    g_clockMulti += CLOCKS_PER_SEC / 5;
    EXPECT_FALSE(m_frame.m_dockManager.OnMoveMiniFrame(pOther)) << "300 ms: joined";
    // Joining may leave the mouse captured by a window of the drag, so the capture is let go
    // before the pending messages are handled.
    if (::GetCapture() != nullptr)
        ::ReleaseCapture();
    test_pump::Pump();
    EXPECT_EQ(pFrame, two.GetParent());
    EXPECT_EQ((std::vector<CWnd*>{&one, &two}), WndListOf(pFrame->GetContainerManager().GetBars()));
    EXPECT_FALSE(::IsWindow(hOther) && ::IsWindowVisible(hOther));
}

TEST_F(MultiMiniFrameTest, AtTheEndOfAMoveTheGroupDocksWhereTheDockManagerPointsUnderTheCursor)
{
    CMultiPane& docked = NewPane(501, L"Docked");
    ASSERT_TRUE(docked.DockToFrameWindow(CBRS_ALIGN_LEFT));
    m_frame.RecalcLayout();
    CMultiPane& one = NewPane(502, L"One");
    CMultiPane& two = NewPane(503, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(300, 200, 600, 420));
    ASSERT_NE(nullptr, pFrame);
    DropBesideRight(pFrame, two, one);

    // Over the middle of the client area nothing docks.
    CRect rectMain;
    m_frame.GetWindowRect(rectMain);
    // The point is 150 pixels inside the right edge at half height, away from the sides of the
    // frame and from the pane docked at the left.
    TestCursor::Pos() = CPoint(rectMain.right - 150, rectMain.CenterPoint().y);
    // Starts as TRUE so that the check below proves the function writes FALSE when nothing docks,
    // and does not just leave the variable alone.
    BOOL bDocked = TRUE;
    EXPECT_EQ(nullptr, pFrame->DockBarAtCursor(bDocked));
    EXPECT_FALSE(bDocked);
    EXPECT_EQ(pFrame, one.GetParent());

    // Near the docked pane's lower edge the group joins its slider's group.
    CRect rectDocked;
    docked.GetWindowRect(rectDocked);
    TestCursor::Pos() = CPoint(rectDocked.CenterPoint().x, rectDocked.bottom - 4);
    // The result is read from bDocked and from the slider's list; the returned pointer is not
    // needed for the docked case.
    pFrame->DockBarAtCursor(bDocked);
    test_pump::Pump();
    EXPECT_TRUE(bDocked);
    CZaraSlider* pSlider = docked.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    EXPECT_EQ((std::vector<CWnd*>{&docked, &one, &two}), WndListOf(pSlider->GetContainerManager()->GetBars()));
    EXPECT_EQ(&m_frame, one.GetParent());
}

TEST_F(MultiMiniFrameTest, TheDockingStateImageBringsAFloatingGroupBack)
{
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    DropBesideRight(pFrame, two, one);
    const CRect rectOne = one.RectIn(pFrame);
    const CRect rectTwo = two.RectIn(pFrame);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_frame.m_dockManager.Serialize(ar);
    }

    // A second main frame stands for the next run of a program. Its panes carry the same ids, 501
    // and 502, because the ids are what ties the stored state to the new windows.
    CTestMainFrame frame;
    std::vector<CZaraDockBar*> dockBars;
    ASSERT_TRUE(MakeDockingFrame(frame, dockBars));
    CMultiPane first, second;
    ASSERT_TRUE(first.Make(&frame, CRect(0, 0, 160, 200), 501, L"One"));
    ASSERT_TRUE(second.Make(&frame, CRect(0, 0, 160, 200), 502, L"Two"));
    // The panes must be known to the dock manager before the state is loaded, since the loading
    // looks for existing bars by id.
    frame.m_dockManager.AddControlBar(&first);
    frame.m_dockManager.AddControlBar(&second);
    // As the panes' own registry values would give them.
    first.SetRecentVisibleState(TRUE);
    second.SetRecentVisibleState(TRUE);
    // The panes are given the rectangles they had in the stored frame, and UpdateWindowRect tells
    // them so; the final comparison expects exactly these rectangles, with no tolerance.
    first.MoveWindow(rectOne);
    second.MoveWindow(rectTwo);
    first.UpdateWindowRect();
    second.UpdateWindowRect();
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        frame.m_dockManager.Serialize(ar);
    }
    // Loading reads the record and SetDockState then applies it. Only after this second step do
    // the panes stand in their floating frame.
    frame.m_dockManager.SetDockState();
    test_pump::Pump();

    CZaraMultiMiniFrameWnd* pLoaded = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, first.GetParentMiniFrame());
    ASSERT_NE(nullptr, pLoaded);
    EXPECT_EQ(pLoaded, second.GetParentMiniFrame());
    EXPECT_EQ((std::vector<CWnd*>{&first, &second}), WndListOf(pLoaded->GetContainerManager().GetBars()));
    EXPECT_EQ(2, pLoaded->GetVisibleBarCount());
    EXPECT_NE(nullptr, frame.m_dockManager.GetMiniFrames().Find(pLoaded));
    EXPECT_EQ(rectOne, first.RectIn(pLoaded));
    EXPECT_EQ(rectTwo, second.RectIn(pLoaded));
    // The main frame and the panes are locals here, so the floating frame is destroyed while they
    // still exist and not later by TearDown.
    pLoaded->DestroyWindow();
}

// A group docked from its frame at the outer edge comes back from the
// docking state in its own slider's group, not in the group docked at that
// edge before it.
TEST_F(MultiMiniFrameTest, AGroupDockedAtTheOuterEdgeComesBackWithItsOwnSlider)
{
    CMultiPane& lone = NewPane(511, L"Lone");
    // Docked first, so that the left edge already has a slider when the group arrives; without it
    // there would be no other group to come back into by mistake.
    ASSERT_TRUE(lone.DockToFrameWindow(CBRS_ALIGN_LEFT, nullptr, 0, nullptr, -1, TRUE));
    CMultiPane& one = NewPane(512, L"One");
    CMultiPane& two = NewPane(513, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(300, 200, 600, 420));
    ASSERT_NE(nullptr, pFrame);
    DropBesideRight(pFrame, two, one);
    m_frame.RecalcLayout();
    // The bounds are in the main frame's client coordinates, whereas the cursor position is in
    // screen coordinates, hence the conversion on the next line.
    CRect rectOuter = m_frame.m_dockManager.GetOuterEdgeBounds();
    m_frame.ClientToScreen(rectOuter);
    // The outer edge's strip lies just outside the docking area.
    TestCursor::Pos() = CPoint(rectOuter.left - 5, rectOuter.CenterPoint().y);
    DWORD dwSide = 0;
    BOOL bOuterEdge = FALSE;
    // A check on the test itself: the chosen point must really count as the outer edge, or the
    // rest would test an ordinary docking at the inner edge.
    ASSERT_TRUE(m_frame.m_dockManager.IsPointNearDockSite(TestCursor::Pos(), dwSide, bOuterEdge));
    ASSERT_TRUE(bOuterEdge);
    ASSERT_FALSE(pFrame->DockToTarget(1, nullptr, 5));
    test_pump::Pump();
    ASSERT_NE(nullptr, one.GetDefaultSlider());
    ASSERT_EQ(one.GetDefaultSlider(), two.GetDefaultSlider());
    // Before storing, the lone pane and the group have different sliders. If they already shared
    // one, the separation expected after loading would mean nothing.
    ASSERT_NE(lone.GetDefaultSlider(), one.GetDefaultSlider());
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_frame.m_dockManager.Serialize(ar);
    }

    CTestMainFrame frame;
    std::vector<CZaraDockBar*> dockBars;
    ASSERT_TRUE(MakeDockingFrame(frame, dockBars));
    CMultiPane loneAgain, first, second;
    ASSERT_TRUE(loneAgain.Make(&frame, CRect(0, 0, 160, 200), 511, L"Lone"));
    ASSERT_TRUE(first.Make(&frame, CRect(0, 0, 160, 200), 512, L"One"));
    ASSERT_TRUE(second.Make(&frame, CRect(0, 0, 160, 200), 513, L"Two"));
    for (CMultiPane* pPane : {&loneAgain, &first, &second}) {
        frame.m_dockManager.AddControlBar(pPane);
        pPane->SetRecentVisibleState(TRUE);
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        frame.m_dockManager.Serialize(ar);
    }
    frame.m_dockManager.SetDockState();
    test_pump::Pump();

    CZaraSlider* pGroup = first.GetDefaultSlider();
    ASSERT_NE(nullptr, pGroup);
    EXPECT_EQ(pGroup, second.GetDefaultSlider());
    EXPECT_EQ((std::vector<CWnd*>{&first, &second}), WndListOf(pGroup->GetContainerManager()->GetBars()));
    ASSERT_NE(nullptr, loneAgain.GetDefaultSlider());
    // Both sliders are at the same side, so the record has to keep them apart; the lists checked
    // around this line show that neither has taken a pane from the other.
    EXPECT_NE(pGroup, loneAgain.GetDefaultSlider());
    EXPECT_EQ((std::vector<CWnd*>{&loneAgain}),
              WndListOf(loneAgain.GetDefaultSlider()->GetContainerManager()->GetBars()));
}

// A frame given a dock manager of its own over a site that shows none: the
// new slider finds no dock manager and cannot take the group.
class CSiteHidingItsManager : public CTestMainFrame {
public:
    // While the flag is set the site answers that it has no dock manager. The flag starts cleared,
    // so building the site and floating the panes work as usual.
    CZaraDockManager* GetDockManager() override { return m_bHide ? nullptr : CTestMainFrame::GetDockManager(); }
    bool m_bHide = false;
};

// A slider that cannot take the group leaves nothing behind: the group
// stays in its frame and the answer is "not docked".
TEST_F(MultiMiniFrameTest, AGroupTheNewSliderCannotTakeStaysFloatingAndLeavesNoSlider)
{
    struct Case {
        const char* pszEdge;
        bool bOuterEdge;
    };
    const Case cases[] = {{"outer edge", true}, {"inner edge", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszEdge);
        // Declared ahead of the panes, so that it is destroyed after them at the end of each
        // round.
        CSiteHidingItsManager site;
        std::vector<CZaraDockBar*> dockBars;
        ASSERT_TRUE(MakeDockingFrame(site, dockBars));
        CMultiPane one, two;
        ASSERT_TRUE(one.Make(&site, CRect(0, 0, 160, 200), 521, L"One"));
        ASSERT_TRUE(two.Make(&site, CRect(0, 0, 160, 200), 522, L"Two"));
        ASSERT_TRUE(one.FloatControlBar(CRect(300, 200, 600, 420), 0, TRUE));
        CZaraMultiMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, one.GetParentMiniFrame());
        ASSERT_NE(nullptr, pFrame);
        DropBesideRight(pFrame, two, one);
        ASSERT_EQ(pFrame, two.GetParent());
        // The frame is given the manager directly, so it can still find the docking side while the
        // site hides its manager. Only code that asks the site, as the new slider does, gets null.
        pFrame->SetDockManager(&site.m_dockManager);

        CRect rectEdge = c.bOuterEdge ? site.m_dockManager.GetOuterEdgeBounds()
                                      : site.m_dockManager.GetClientAreaBounds();
        site.ClientToScreen(rectEdge);
        // For the outer edge the point is 5 pixels outside the bounds, for the inner edge 5 pixels
        // inside them, both at the left side. The assertions below confirm that each point is
        // taken for the intended edge.
        TestCursor::Pos() = CPoint(c.bOuterEdge ? rectEdge.left - 5 : rectEdge.left + 5, rectEdge.CenterPoint().y);
        DWORD dwSide = 0;
        BOOL bOuterEdge = FALSE;
        ASSERT_TRUE(site.m_dockManager.IsPointNearDockSite(TestCursor::Pos(), dwSide, bOuterEdge));
        ASSERT_EQ(c.bOuterEdge, bOuterEdge != FALSE);
        // Bars, rectangles and order are noted before the attempt, because a failed docking has to
        // leave all of them exactly as they were.
        const std::vector<CWnd*> barsBefore = WndListOf(site.m_dockManager.GetControlBars());
        const CRect rectOne = one.RectIn(pFrame);
        const CRect rectTwo = two.RectIn(pFrame);

        // The manager is hidden for this single call. Setup before it and message handling after
        // it see the normal site.
        site.m_bHide = true;
        const BOOL bNotDocked = pFrame->DockToTarget(1, nullptr, 5);
        site.m_bHide = false;
        test_pump::Pump();

        EXPECT_TRUE(bNotDocked);
        EXPECT_EQ(barsBefore, WndListOf(site.m_dockManager.GetControlBars()));
        // The children are searched directly, as a slider could be missing from the manager's list
        // and yet remain as a window. FromHandlePermanent finds just the windows that have a
        // lasting object, and a slider is one of those.
        for (CWnd* pChild = site.GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT))
            EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CZaraSlider, CWnd::FromHandlePermanent(pChild->GetSafeHwnd())))
                << "an empty slider was left in the site";
        EXPECT_EQ(pFrame, one.GetParent());
        EXPECT_EQ(pFrame, two.GetParent());
        EXPECT_EQ((std::vector<CWnd*>{&one, &two}), WndListOf(pFrame->GetContainerManager().GetBars()));
        EXPECT_EQ(rectOne, one.RectIn(pFrame));
        EXPECT_EQ(rectTwo, two.RectIn(pFrame));
        EXPECT_EQ(nullptr, one.GetDefaultSlider());
        // Destroyed within the round, while the site and the panes it holds still exist.
        pFrame->DestroyWindow();
        test_pump::Pump();
    }
}

// The frame hands the focus to the pane of its group that had it last,
// not to its first pane.
TEST_F(MultiMiniFrameTest, TheFrameGivesTheFocusBackToThePaneThatHadItLast)
{
    CMultiPane& one = NewPane(551, L"One");
    CMultiPane& two = NewPane(552, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    DropBesideRight(pFrame, two, one);
    // The order two, one, two rules out simple answers: a frame that picks its first pane fails in
    // the first round, and one that picks its last pane fails in the second.
    for (CMultiPane* pLast : {&two, &one, &two}) {
        pLast->SetFocus();
        ASSERT_EQ(pLast->GetSafeHwnd(), ::GetFocus());
        ::SetFocus(nullptr);
        // The focus was cleared just before, so a pane that has it afterwards got it from the
        // frame.
        pFrame->SetFocus();
        EXPECT_EQ(pLast->GetSafeHwnd(), ::GetFocus());
    }
    ::SetFocus(nullptr);
}

// A pane that was a tab of a tabbed bar in the frame comes back as a tab of
// that bar; when the remembered side of the node holds no tabbed bar the
// node takes it back by its own rules.
TEST_F(MultiMiniFrameTest, APaneComesBackAsATabOfTheTabbedBarItLeft)
{
    struct Case {
        const char* name;
        bool bIntoTabbedBar;
    };
    for (const Case& c : {Case{"into the tabbed bar", true}, Case{"into the node", false}}) {
        SCOPED_TRACE(c.name);
        CMultiPane& one = NewPane(531, L"One");
        CMultiPane& two = NewPane(532, L"Two");
        CMultiPane& three = NewPane(533, L"Three");
        CZaraMultiMiniFrameWnd* pFrame = nullptr;
        CZaraBaseTabbedBar* pTabbed = MakeGroupWithTabs(one, two, three, pFrame);
        ASSERT_NE(nullptr, pTabbed);
        ASSERT_EQ(pFrame, pTabbed->GetParent());
        ASSERT_EQ((std::vector<CWnd*>{&one, pTabbed}), WndListOf(pFrame->GetContainerManager().GetBars()));
        CZaraMiniFrameWnd* pBase = pFrame;
        if (c.bIntoTabbedBar)
            pBase->StoreRecentTabRelatedInfo(&three, pTabbed);
        else
            pBase->StoreRecentTabRelatedInfo(&three, &one);  // the node's side holds a plain pane
        // The tabbed bar goes on with two as its single tab, and so stays available as the place
        // to return to.
        pTabbed->RemoveControlBar(&three);
        three.SetParent(&m_frame);
        test_pump::Pump();
        ASSERT_EQ(nullptr, three.GetParentTabbedBar());
        ASSERT_EQ(1, pTabbed->GetTabsNum());

        // TRUE means the pane was taken back, in both cases. Where it lands depends on the
        // remembered node's side: a tabbed bar there takes it as a tab, while with a plain pane
        // the node itself decides.
        EXPECT_TRUE(pFrame->AddRecentControlBar(&three));
        if (c.bIntoTabbedBar) {
            EXPECT_EQ(pTabbed, three.GetParentTabbedBar());
            EXPECT_EQ(2, pTabbed->GetTabsNum());
            EXPECT_EQ((std::vector<CWnd*>{&one, pTabbed}), WndListOf(pFrame->GetContainerManager().GetBars()));
        } else {
            // The node puts it with the pane on that side.
            EXPECT_NE(pTabbed, three.GetParentTabbedBar());
            // The parent frame is asked for instead of the direct parent, since the pane may stand
            // inside a bar within the frame. Being in this frame and outside the old tabbed bar is
            // what counts.
            EXPECT_EQ(pFrame, three.GetParentMiniFrame());
            EXPECT_EQ(1, pTabbed->GetTabsNum());
        }
        pFrame->DestroyWindow();
        test_pump::Pump();
    }
}

// A pane that left a frame remembers its node there; when the frame goes
// the node stays parked for the record instead of going with the tree, so
// the record lets it go later (the pane going, here at the fixture's end)
// without touching freed memory, and no other frame takes the pane back
// at that node.
TEST_F(MultiMiniFrameTest, APanesRecordKeepsItsNodeWhenTheFrameGoes)
{
    struct Case {
        const char* name;
        bool bTab;
    };
    for (const Case& c : {Case{"beside a pane", false}, Case{"a tab", true}}) {
        SCOPED_TRACE(c.name);
        CMultiPane& one = NewPane(561, L"One");
        CMultiPane& two = NewPane(562, L"Two");
        CMultiPane& three = NewPane(563, L"Three");
        CZaraMultiMiniFrameWnd* pFrame = nullptr;
        CZaraBaseTabbedBar* pTabbed = MakeGroupWithTabs(one, two, three, pFrame);
        ASSERT_NE(nullptr, pTabbed);
        // The tab case follows three, which leaves a tabbed bar; the other follows one, which
        // leaves a node directly.
        CMultiPane& pane = c.bTab ? three : one;
        CZaraMiniFrameWnd* pBase = pFrame;
        if (c.bTab) {
            pBase->StoreRecentTabRelatedInfo(&three, pTabbed);
            pTabbed->RemoveControlBar(&three);
        } else {
            // Recorded before it is removed: the node can be found only while the pane is still in
            // the tree.
            pFrame->StoreRecentDockInfo(&one);
            pFrame->RemoveControlBar(&one);
        }
        pane.SetParent(&m_frame);
        test_pump::Pump();
        CZaraRecentContainerInfo& place = pane.RecentDockInfo().m_recentMiniFrameInfo;
        // The record keeps two separate places, one for a pane that stood in a node itself and one
        // for the node that held its tabbed bar. Each case fills its own.
        CZaraBarContainer* pHeld = c.bTab ? place.m_pRecentContainerOfTabWnd : place.m_pRecentBarContainer;
        ASSERT_NE(nullptr, pHeld);
        // The remembered node must still be part of this frame's tree here, so that destroying the
        // frame really puts it at risk.
        ASSERT_EQ(pFrame->GetContainerManager().GetRootContainer(), pHeld->GetRoot());

        pFrame->DestroyWindow();
        test_pump::Pump();
        // The search compares pointers and does not read the node, so it works even when the node
        // has been freed. In that case the record is cleared before the test fails, or the pane
        // would touch the freed node when the fixture ends.
        if (CZaraBarContainer::RemovedNodes().Find(pHeld) == nullptr) {
            // Freed with the tree: the record forgets it unseen.
            place.m_pRecentBarContainer = place.m_pRecentContainerOfTabWnd = nullptr;
            FAIL() << "the remembered node went with the frame";
        }
        // A parked node is marked as removed and cut off from its manager and parent, both of
        // which go with the frame, so it keeps no pointer to either.
        EXPECT_TRUE(pHeld->IsRemoved());
        EXPECT_EQ(nullptr, pHeld->GetManager());
        EXPECT_EQ(nullptr, pHeld->GetParentContainer());

        CMultiPane& other = NewPane(564, L"Other");
        CZaraMultiMiniFrameWnd* pOther = Float(other, CRect(200, 200, 500, 420));
        ASSERT_NE(nullptr, pOther);
        // The new frame stands at the same place and is of the same class, but its tree does not
        // contain the parked node, so the pane is refused and keeps its parent.
        EXPECT_FALSE(pOther->AddRecentControlBar(&pane));
        EXPECT_EQ(&m_frame, pane.GetParent());
        EXPECT_EQ((std::vector<CWnd*>{&other}), WndListOf(pOther->GetContainerManager().GetBars()));
        pOther->DestroyWindow();
        test_pump::Pump();
    }
}

// Clearing the maximised flags reaches the panes shown as tabs too.
TEST_F(MultiMiniFrameTest, ClearingTheMaximisedFlagsReachesTheTabsOfATabbedBar)
{
    struct Case {
        const char* name;
        bool bOne, bTab;
    };
    // The four rows cover a flag on the plain pane, on the tab, on both and on none. The last one
    // shows that the answer is FALSE when there was nothing to clear.
    for (const Case& c : {Case{"a tab", false, true}, Case{"a pane", true, false}, Case{"both", true, true},
                          Case{"none", false, false}}) {
        SCOPED_TRACE(c.name);
        CMultiPane& one = NewPane(541, L"One");
        CMultiPane& two = NewPane(542, L"Two");
        CMultiPane& three = NewPane(543, L"Three");
        CZaraMultiMiniFrameWnd* pFrame = nullptr;
        ASSERT_NE(nullptr, MakeGroupWithTabs(one, two, three, pFrame));
        if (c.bOne)
            one.SetMaximizedFlag();
        if (c.bTab)
            three.SetMaximizedFlag();
        // The answer tells whether a flag was found. The double negation turns the BOOL into a
        // bool, so that it compares with the expected value whatever nonzero number it holds.
        EXPECT_EQ(c.bOne || c.bTab, !!pFrame->ClearMaximizedBars());
        EXPECT_EQ(0, one.GetMaximizedState());
        EXPECT_EQ(0, three.GetMaximizedState());
        // A second call must find nothing, which proves that the first one cleared the flags and
        // did not just report them.
        EXPECT_FALSE(pFrame->ClearMaximizedBars());
        pFrame->DestroyWindow();
        test_pump::Pump();
    }
}

// Every pane of a floating frame of several panes is listed by the dock
// manager, and with tabs asked the panes of its tabbed bar too.
TEST_F(MultiMiniFrameTest, EveryPaneOfAFloatingFrameIsListedWithItsTabsWhenAsked)
{
    CMultiPane& one = NewPane(551, L"One");
    CMultiPane& two = NewPane(552, L"Two");
    CMultiPane& three = NewPane(553, L"Three");
    CZaraMultiMiniFrameWnd* pFrame = nullptr;
    CZaraBaseTabbedBar* pTabbed = MakeGroupWithTabs(one, two, three, pFrame);
    ASSERT_NE(nullptr, pTabbed);
    for (BOOL bIncludeTabs : {FALSE, TRUE}) {
        SCOPED_TRACE(bIncludeTabs ? "with tabs" : "without tabs");
        CObList lst;
        m_frame.m_dockManager.GetControlBarList(lst, FALSE, nullptr, bIncludeTabs);
        EXPECT_NE(nullptr, lst.Find(&one));
        EXPECT_NE(nullptr, lst.Find(pTabbed));
        // Both tabs follow the flag: two gave its place in the tree to the tabbed bar, so it is
        // listed as a tab just as three is. The tabbed bar itself is listed in both rounds.
        EXPECT_EQ(bIncludeTabs, lst.Find(&two) != nullptr);
        EXPECT_EQ(bIncludeTabs, lst.Find(&three) != nullptr);

    }
}

}  // namespace

// A pane among the frame's tabs remembers the node holding its tabbed bar;
// the frame's idle update follows the focus into its panes.
TEST_F(MultiMiniFrameTest, TheFrameRecordsATabbedBarsNodeAndItsCaptionFollowsTheFocusOnIdle)
{
    CMultiPane& one = NewPane(521, L"One");
    CMultiPane& two = NewPane(522, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    DropBesideRight(pFrame, two, one);
    ASSERT_EQ(pFrame, two.GetParent());

    BOOL bLeft = FALSE;
    CZaraBarContainer* pNodeOfOne = pFrame->GetContainerManager().FindContainer(&one, bLeft);
    ASSERT_NE(nullptr, pNodeOfOne);
    CZaraMiniFrameWnd* pBase = pFrame;
    // The second argument only serves to find a node: the one holding it is remembered as the
    // place of the first pane's tabbed bar. A plain pane does as well as a tabbed bar here.
    pBase->StoreRecentTabRelatedInfo(&two, &one);
    EXPECT_EQ(pNodeOfOne, two.RecentDockInfo().GetRecentTabContainer(FALSE));
    EXPECT_EQ(pFrame->GetSafeHwnd(), two.RecentDockInfo().m_hRecentMiniFrame);
    pBase->StoreRecentTabRelatedInfo(nullptr, &one);  // nothing to record

    ::SetFocus(nullptr);
    // The idle message is sent directly, because the pump in a test does not go through the idle
    // phase of an application's message loop.
    pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_FALSE(pFrame->IsCaptionActive());
    two.SetFocus();
    // Giving the focus to a pane is not enough by itself; the idle update compares the focus with
    // the frame's panes and sets the caption's state, in both directions.
    EXPECT_EQ(0, pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0));
    EXPECT_TRUE(pFrame->IsCaptionActive()) << "the focus is in one of its panes";
    ::SetFocus(nullptr);
    pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_FALSE(pFrame->IsCaptionActive());
}

namespace {

// The frame counts its panes; a bar floats only while its frame holds it
// alone, shown or not.
TEST_F(MultiMiniFrameTest, AFrameCountsItsPanesAndABarFloatsOnlyWhileItIsAlone)
{
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    // Despite its name HasSingleBar gives the number of panes, 1 and then 2. A caller that treats
    // it as a yes or no gets a true value for two panes as well.
    EXPECT_EQ(1, pFrame->HasSingleBar());
    // The qualified call goes straight to the base class version and bypasses an override in the
    // pane's own classes.
    EXPECT_FALSE(one.CZaraBaseControlBar::IsDocked());
    DropBesideRight(pFrame, two, one);
    EXPECT_EQ(2, pFrame->HasSingleBar());
    // Docked here means not floating alone: the pane is still in a floating frame, but shares it.
    // Hiding the other pane changes nothing, as the count includes hidden ones.
    EXPECT_TRUE(one.CZaraBaseControlBar::IsDocked());
    two.ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_EQ(2, pFrame->HasSingleBar()) << "hidden panes count";
    EXPECT_TRUE(one.CZaraBaseControlBar::IsDocked());
}

// Docked beside a pane, the group's panes hear that they came from the
// frame and the frame answers docked; made tabs of a pane, the panes only
// hear what becoming a tab tells them, and the frame, which did not dock
// itself, answers so.
TEST_F(MultiMiniFrameTest, OnlyAGroupDockedBesideAPaneAnswersDockedAndTellsItsPanes)
{
    struct Case {
        const char* pszName;
        int nKind;
        BOOL bAnswer;
        int nHeard;
    };
    // The answer and the number of notifications go together: beside a pane gives FALSE for docked
    // and one notification for each pane, as tabs gives TRUE and none.
    const Case cases[] = {
        {"beside", 1, FALSE, 1},
        {"as tabs", 2, TRUE, 0},
    };
    // Counts on through both rows, because the first row's panes stay docked during the second and
    // need ids of their own.
    UINT nID = 510;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CMultiPane& docked = NewPane(nID++, L"Docked");
        ASSERT_TRUE(docked.DockToFrameWindow(CBRS_ALIGN_LEFT));
        m_frame.RecalcLayout();
        CMultiPane& one = NewPane(nID++, L"One");
        CMultiPane& two = NewPane(nID++, L"Two");
        CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(300, 200, 600, 420));
        ASSERT_NE(nullptr, pFrame);
        DropBesideRight(pFrame, two, one);
        CRect rectDocked;
        docked.GetWindowRect(rectDocked);
        TestCursor::Pos() = CPoint(rectDocked.CenterPoint().x, rectDocked.bottom - 4);
        EXPECT_EQ(c.bAnswer, pFrame->DockToTarget(c.nKind, &docked, 5));
        test_pump::Pump();
        // Guards the comparison of the counters: it shows that the panes really became tabs in the
        // second case, since a group that had not moved would also have heard nothing.
        EXPECT_EQ(c.nKind == 2, one.IsTabbed() != FALSE);
        EXPECT_EQ(c.nKind == 2, two.IsTabbed() != FALSE);
        EXPECT_EQ(c.nHeard, one.m_nDockedFromFrame);
        EXPECT_EQ(c.nHeard, two.m_nDockedFromFrame);
    }
}

// A pane whose place in the frame was a tab of a tabbed bar goes straight
// back into that bar, which shows again with it as its active tab.
TEST_F(MultiMiniFrameTest, APaneBackInItsHiddenTabbedBarShowsTheBar)
{
    CMultiPane& one = NewPane(531, L"One");
    CMultiPane& two = NewPane(532, L"Two");
    CMultiPane& three = NewPane(533, L"Three");
    CZaraMultiMiniFrameWnd* pFrame = nullptr;
    CZaraBaseTabbedBar* pTabbed = MakeGroupWithTabs(one, two, three, pFrame);
    ASSERT_NE(nullptr, pTabbed);
    CZaraMiniFrameWnd* pBase = pFrame;
    pBase->StoreRecentTabRelatedInfo(&three, pTabbed);
    pTabbed->RemoveControlBar(&three);
    three.SetParent(&m_frame);
    test_pump::Pump();
    // Hidden with two still inside as a tab, so the bar is not empty; returning a pane has to show
    // it again.
    pTabbed->ShowControlBar(FALSE, FALSE, FALSE);
    // The window's own style bit is tested, because IsWindowVisible would also depend on its
    // parents.
    ASSERT_FALSE(pTabbed->GetStyle() & WS_VISIBLE);

    EXPECT_TRUE(pFrame->AddRecentControlBar(&three));
    EXPECT_EQ(pTabbed, three.GetParentTabbedBar());
    EXPECT_TRUE(pTabbed->GetStyle() & WS_VISIBLE);
    ASSERT_NE(nullptr, pTabbed->GetTabWindow());
    // Two was the only tab in the meantime, so the returning pane must also be made the active
    // tab, or the bar would show with two in front.
    EXPECT_EQ(three.GetSafeHwnd(), pTabbed->GetTabWindow()->GetActiveWnd()->GetSafeHwnd());
    EXPECT_TRUE(three.IsWindowVisible());
    EXPECT_EQ((std::vector<CWnd*>{&one, pTabbed}), WndListOf(pFrame->GetContainerManager().GetBars()));
}

TEST_F(MultiMiniFrameTest, AFloatingBarIsRegisteredWhateverTheFurtherArguments)
{
    CMultiPane& one = NewPane(541, L"One");
    CMultiPane& two = NewPane(542, L"Two");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    ASSERT_EQ(nullptr, CZaraMiniFrameWnd::FindFloatingBarByID(542));
    // The second pane is neither floating nor in this frame. It is registered all the same, which
    // shows that the entry in the global list depends on the call alone.
    EXPECT_TRUE(pFrame->RegisterFloatingBar(&two, TRUE, FALSE));
    EXPECT_EQ(&two, CZaraMiniFrameWnd::FindFloatingBarByID(542));
}

// A change of look reaches the windows inside the group's panes from the
// frame, and once more from the group.
TEST_F(MultiMiniFrameTest, AChangeOfLookReachesThePanesWindowsThroughTheGroup)
{
    CMultiPane& one = NewPane(551, L"One");
    CZaraMultiMiniFrameWnd* pFrame = Float(one, CRect(200, 200, 500, 420));
    ASSERT_NE(nullptr, pFrame);
    CLookListener listener;
    // The listener is a child of the pane, two levels below the frame, so the message has to be
    // passed down to reach it.
    ASSERT_TRUE(listener.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), &one, 1));
    pFrame->SendMessage(ZARA_CHANGEVISUALMANAGER);
    // Twice is the expected number: one pass comes from the frame and one from its group. A count
    // of 1 would mean that one of the two ways is missing.
    EXPECT_EQ(2, listener.m_nHeard);
    // The listener is a local object and the pane outlives it, so its window is destroyed before
    // the object goes.
    listener.DestroyWindow();
}

}  // namespace

TEST_F(MultiMiniFrameTest, AMoveThatCannotJoinForgetsTheWaitingFrame)
{
    // Puts the default clock back even when an assertion ends the test early.
    const ScopedRestore<void (*)()> clock([] { CZaraDockManager::SetClockFn(nullptr); });
    CZaraDockManager::SetClockFn([] { return g_clockMulti; });
    CMultiPane& one = NewPane(501, L"One");
    CMultiPane& two = NewPane(502, L"Two");
    // The frame's pointer is not kept, since the first frame is just the thing under the cursor;
    // the checks are made on the second one.
    ASSERT_NE(nullptr, Float(one, CRect(200, 200, 500, 420)));
    CZaraMultiMiniFrameWnd* pOther = Float(two, CRect(520, 200, 700, 420));
    ASSERT_NE(nullptr, pOther);
    CRect rectOne;
    one.GetWindowRect(rectOne);
    TestCursor::Pos() = CPoint(rectOne.right - 5, rectOne.CenterPoint().y);

    // The times are 1000 ticks for the first move, 100 ms later for the move that cannot join, and
    // 300 ms after the start for the last one.
    g_clockMulti = 1000;
    EXPECT_TRUE(m_frame.m_dockManager.OnMoveMiniFrame(pOther)) << "the delay starts";
    // Without the float-multi style the frame cannot join another one.
    const DWORD dwStyle = two.GetBarStyle();
    two.SetBarStyle(dwStyle & ~CBRS_FLOAT_MULTI);
    g_clockMulti += CLOCKS_PER_SEC / 10;
    // The answer of this move is not checked; what matters is its effect on the waiting frame,
    // seen in the next call.
    m_frame.m_dockManager.OnMoveMiniFrame(pOther);
    two.SetBarStyle(dwStyle);
    g_clockMulti += CLOCKS_PER_SEC / 5;
    // With the first start still remembered, 300 ms would have passed and the frame would join, as
    // AFrameDraggedOverAnotherJoinsItAfterTheDelay shows. TRUE means that this move began a new
    // wait.
    EXPECT_TRUE(m_frame.m_dockManager.OnMoveMiniFrame(pOther)) << "the delay starts again";
    EXPECT_EQ(pOther, two.GetParent());
}
