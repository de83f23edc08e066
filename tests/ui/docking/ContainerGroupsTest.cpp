// Container groups docked in a frame: the group's archive record, groups
// joining groups, panes going and coming back to their remembered place,
// hit tests, moving the group's edge and a default slider leaving with its
// last pane.

#include "DockingTestSupport.h"
#include "MainWindowFixture.h"
#include "MessagePump.h"

#include "CZaraBarContainer.h"
#include "CZaraBarContainerManager.h"
#include "CZaraDockingControlBar.h"
#include "CZaraGlobalUtils.h"
#include "CZaraSlider.h"
#include "SizedPane.h"

#include <algorithm>

namespace {

// Each test gets a frame with an empty left-aligned default slider whose container manager holds
// the group under test. Tests add panes either through the slider or straight through its manager,
// depending on which layer they check.
class ContainerGroupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Make(CRect(0, 0, 500, 400)));
        m_pSlider = CZaraDockingControlBar::CreateDefaultSlider(CBRS_ALIGN_LEFT, &m_frame);
        ASSERT_NE(nullptr, m_pSlider);
        m_frame.m_dockManager.AddControlBar(m_pSlider);
        m_pManager = m_pSlider->GetContainerManager();
        ASSERT_NE(nullptr, m_pManager);
    }
    // A pane of the frame's dock manager.
    void MakePane(CSizedPane& pane, const CRect& rect, UINT nID, BOOL bGripper = FALSE)
    {
        ASSERT_TRUE(pane.Make(&m_frame, rect, CSize(20, 20), nID, bGripper));
        pane.SetDefaultSlider(m_pSlider->GetSafeHwnd());
        m_frame.m_dockManager.AddControlBar(&pane);
    }
    // a | b in the group, laid out in the frame.
    void MakeSideBySide()
    {
        MakePane(m_a, CRect(0, 0, 300, 200), 401);
        MakePane(m_b, CRect(0, 0, 100, 200), 402);
        m_a.MoveWindow(CRect(0, 0, 300, 200));
        m_pSlider->AddControlBar(&m_a);
        ASSERT_TRUE(m_pSlider->InsertControlBar(&m_b, &m_a, CBRS_ALIGN_RIGHT));
        m_frame.RecalcLayout();
    }
    // a | b, with c below a: the tree of three panes and two sliders.
    void MakeGroupOfThree()
    {
        MakePane(m_a, CRect(0, 0, 300, 200), 401);
        MakePane(m_b, CRect(0, 0, 100, 100), 402);
        MakePane(m_c, CRect(0, 0, 100, 60), 403);
        m_pManager->AddControlBar(&m_a);
        ASSERT_TRUE(m_pManager->InsertControlBar(&m_b, &m_a, CBRS_ALIGN_RIGHT));
        ASSERT_TRUE(m_pManager->InsertControlBar(&m_c, &m_a, CBRS_ALIGN_BOTTOM));
    }

    CTestMainFrame m_frame;
    // Neither pointer is owned by the fixture. The manager is the slider's own, and tests that let
    // the slider go check it afterwards by its window handle or by the bare pointer value.
    CZaraSlider* m_pSlider = nullptr;
    CZaraBarContainerManager* m_pManager = nullptr;
    // Declared after m_frame, so the panes are destroyed before the frame that is their parent.
    CSizedPane m_a;
    CSizedPane m_b;
    CSizedPane m_c;
};

TEST_F(ContainerGroupsTest, TheGroupsRecordRebuildsItsTreeSlidersAndPanes)
{
    MakeGroupOfThree();
    const std::vector<CWnd*> sliders = WndListOf(m_pManager->GetSliders());
    ASSERT_EQ(2u, sliders.size());
    // Taken from the saved group so that the loaded slider can be compared by place and id; the
    // second slider is the inner one, between a and c.
    const CRect rectInner = m_frame.RectOf(*sliders[1]);
    const int nInnerID = sliders[1]->GetDlgCtrlID();
    CMemFile file;
    {
        // The inner scope matters: the archive's destructor flushes its buffer into the file,
        // which has to happen before the file is rewound and read.
        CArchive ar(&file, CArchive::store);
        m_pManager->Serialize(ar);
    }
    // The same panes come back into a new group; an id the dock manager
    // does not know is skipped.
    m_frame.m_dockManager.RemoveControlBar(&m_c);
    CZaraSlider* pSlider = CZaraDockingControlBar::CreateDefaultSlider(CBRS_ALIGN_RIGHT, &m_frame);
    ASSERT_NE(nullptr, pSlider);
    CZaraBarContainerManager* pLoaded = pSlider->GetContainerManager();
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        pLoaded->Serialize(ar);
    }
    EXPECT_EQ((std::vector<CWnd*>{&m_a, &m_b}), WndListOf(pLoaded->GetBars()));
    // The skipped pane costs the tree no node: a's node is rebuilt with its right side empty and
    // keeps its slider.
    EXPECT_EQ(m_pManager->GetNodeCount(), pLoaded->GetNodeCount());
    BOOL bLeft = FALSE;
    // FindContainer returns the node that holds the pane directly and reports through bLeft
    // whether the pane is its left part.
    CZaraBarContainer* pNodeA = pLoaded->FindContainer(&m_a, bLeft);
    ASSERT_NE(nullptr, pNodeA);
    EXPECT_TRUE(bLeft);
    EXPECT_EQ(nullptr, pNodeA->GetRightBar()) << "the unknown pane's side stays empty";
    CZaraBarContainer* pNodeB = pLoaded->FindContainer(&m_b, bLeft);
    ASSERT_NE(nullptr, pNodeB);
    EXPECT_FALSE(bLeft);
    EXPECT_EQ(pNodeA, pNodeB->GetLeftChild());
    ASSERT_EQ(2, pLoaded->GetSliders().GetCount());
    CZaraSlider* pInner = pNodeA->GetSlider();
    ASSERT_NE(nullptr, pInner);
    EXPECT_EQ(pLoaded, pInner->GetContainerManager());
    EXPECT_EQ(rectInner, m_frame.RectOf(*pInner));
    EXPECT_EQ(nInnerID, pInner->GetDlgCtrlID());
    EXPECT_TRUE(pInner->IsHorizontal());
    pSlider->DestroyWindow();

    // Without a dock manager to find the panes by the record cannot be read.
    TestHostWnd host;
    CZaraBarContainerManager orphan;
    ASSERT_TRUE(orphan.Create(&host, nullptr));
    file.SeekToBegin();
    CArchive::Mode mode = CArchive::load;
    bool bThrown = false;
    try {
        CArchive ar(&file, mode);
        orphan.Serialize(ar);
    } catch (CArchiveException* e) {
        // The archive is destroyed while the exception leaves the try block. The result goes into
        // a flag, so the exception object can be freed before the check.
        bThrown = e->m_cause == CArchiveException::none;
        // MFC throws pointers to exception objects, and a handler that does not pass one on frees
        // it with Delete.
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

TEST_F(ContainerGroupsTest, ThePaneAtAPointByCaptionWindowAndSensitivity)
{
    MakePane(m_a, CRect(0, 0, 300, 200), 401, TRUE);
    MakePane(m_b, CRect(0, 0, 100, 100), 402, TRUE);
    m_pManager->AddControlBar(&m_a);
    ASSERT_TRUE(m_pManager->InsertControlBar(&m_b, &m_a, CBRS_ALIGN_RIGHT));
    CRect rectA;
    m_a.GetWindowRect(rectA);
    CRect rectB;
    m_b.GetWindowRect(rectB);
    const int nCaption = m_a.GetCaptionHeight();
    ASSERT_GT(nCaption, 0);
    // This point is 60 pixels from a's left side and 60 below its caption, well beyond a
    // sensitivity of 10. The next one lies 4 pixels inside b's left edge, so within it.
    const CPoint ptDeepInA(rectA.left + 60, rectA.top + nCaption + 60);
    const CPoint ptNearBEdge(rectB.left + 4, rectB.top + nCaption + 60);
    // The slider is six pixels wide, so this point is 2 pixels past a and 4 short of b, inside
    // neither pane.
    const CPoint ptInSliderGap(rectA.right + 2, rectA.top + nCaption + 60);
    const CPoint ptOnCaptionB(rectB.left + 10, rectB.top + nCaption / 2);
    // With sensitivity 0 any point inside a pane is a hit. With 10, an exact search accepts points
    // near an edge or on the caption, so the deep point finds nothing. Without bExact the search
    // goes on and finds a, for the deep point as well as for the one in the slider gap.
    const struct {
        CPoint pt;
        int nSensitivity;
        BOOL bExact;
        CWnd* pExpected;
        BOOL bCaption;
    } cases[] = {
        {ptDeepInA, 0, TRUE, &m_a, FALSE},
        {ptDeepInA, 10, TRUE, nullptr, FALSE},
        {ptDeepInA, 10, FALSE, &m_a, FALSE},
        {ptNearBEdge, 10, TRUE, &m_b, FALSE},
        {ptInSliderGap, 0, TRUE, nullptr, FALSE},
        {ptInSliderGap, 10, FALSE, &m_a, FALSE},
        {ptOnCaptionB, 10, TRUE, &m_b, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y << " s=" << c.nSensitivity);
        BOOL bTabArea = TRUE;
        // Both output flags start opposite to the value expected, so a call that left one
        // unwritten would fail the check.
        BOOL bCaption = !c.bCaption;
        EXPECT_EQ(c.pExpected, m_pManager->ControlBarFromPoint(c.pt, c.nSensitivity, c.bExact, bTabArea, bCaption));
        EXPECT_FALSE(bTabArea);
        EXPECT_EQ(c.bCaption, bCaption);
    }
    // A hidden pane is no hit in the first pass.
    m_a.ShowWindow(SW_HIDE);
    BOOL bTabArea = FALSE;
    BOOL bCaption = FALSE;
    EXPECT_EQ(nullptr, m_pManager->ControlBarFromPoint(ptDeepInA, 0, TRUE, bTabArea, bCaption));
}

// The group x | y is moved as a subtree beside a, while z and the slider above it stay in the old
// manager. Afterwards both managers must hold a usable tree, with panes, sliders and parent
// windows split to match.
TEST_F(ContainerGroupsTest, AnotherGroupGoesBesideAPaneAndLeavesItsHiddenPaneBehind)
{
    MakePane(m_a, CRect(0, 0, 300, 200), 401);
    m_pManager->AddControlBar(&m_a);
    m_a.MoveWindow(CRect(0, 0, 300, 200));
    // The other group floats in its own window: x | y, with z hidden below y.
    TestHostWnd other;
    CZaraBarContainerManager otherManager;
    ASSERT_TRUE(otherManager.Create(&other, nullptr));
    CSizedPane x, y, z;
    ASSERT_TRUE(x.Make(&other, CRect(0, 0, 100, 150), CSize(20, 20), 404));
    ASSERT_TRUE(y.Make(&other, CRect(0, 0, 80, 150), CSize(20, 20), 405));
    ASSERT_TRUE(z.Make(&other, CRect(0, 0, 80, 40), CSize(20, 20), 406));
    otherManager.AddControlBar(&x);
    ASSERT_TRUE(otherManager.InsertControlBar(&y, &x, CBRS_ALIGN_RIGHT));
    ASSERT_TRUE(otherManager.InsertControlBar(&z, &y, CBRS_ALIGN_BOTTOM));
    z.ShowWindow(SW_HIDE);
    // z was hidden directly through its window, so the group is asked to bring itself in line
    // before it is moved.
    otherManager.CheckForVisibility();
    CRect rectTree;
    otherManager.GetWindowRect(rectTree);

    ASSERT_TRUE(m_pManager->AddContainerManager(&m_a, CBRS_ALIGN_RIGHT, &otherManager, TRUE));
    // The tree takes the smaller of half a's width and its own.
    const int c = std::min(150, rectTree.Width());
    EXPECT_EQ(CRect(0, 0, 300 - c - 6, 200), m_frame.RectOf(m_a));
    CRect rectGroup = m_frame.RectOf(x);
    rectGroup.UnionRect(rectGroup, m_frame.RectOf(y));
    EXPECT_EQ(CRect(300 - c, 0, 300, 200), rectGroup);
    EXPECT_EQ(&m_frame, x.GetParent());
    EXPECT_EQ(&m_frame, y.GetParent());
    EXPECT_EQ(&other, z.GetParent());
    EXPECT_EQ((std::vector<CWnd*>{&m_a, &x, &y}), WndListOf(m_pManager->GetBars()));
    EXPECT_EQ((std::vector<CWnd*>{&z}), WndListOf(otherManager.GetBars()));
    EXPECT_EQ(1, otherManager.GetSliders().GetCount()) << "the hidden slider stays";
    // One slider came along from between x and y; the other is new and stands between a and the
    // moved tree. Both must name the new manager.
    EXPECT_EQ(2, m_pManager->GetSliders().GetCount());
    for (CWnd* pSlider : WndListOf(m_pManager->GetSliders()))
        EXPECT_EQ(m_pManager, static_cast<CZaraSlider*>(pSlider)->GetContainerManager());
    BOOL bLeft = FALSE;
    EXPECT_NE(nullptr, m_pManager->FindContainer(&x, bLeft));
    EXPECT_NE(nullptr, otherManager.FindContainer(&z, bLeft));
    // A pane that is not in the group takes nothing.
    EXPECT_FALSE(m_pManager->AddContainerManager(&z, CBRS_ALIGN_LEFT, &otherManager, TRUE));
}

TEST_F(ContainerGroupsTest, AnEmptyGroupTakesAnotherGroupsPanesIntoTheDockManager)
{
    TestHostWnd other;
    CZaraBarContainerManager otherManager;
    ASSERT_TRUE(otherManager.Create(&other, nullptr));
    CSizedPane x, y;
    ASSERT_TRUE(x.Make(&other, CRect(0, 0, 100, 150), CSize(20, 20), 404));
    ASSERT_TRUE(y.Make(&other, CRect(0, 0, 80, 150), CSize(20, 20), 405));
    otherManager.AddControlBar(&x);
    ASSERT_TRUE(otherManager.InsertControlBar(&y, &x, CBRS_ALIGN_BOTTOM));

    // Taking over a whole group has to do for each pane what docking it singly would: set its
    // default slider, alignment and parent window, and make it known to the frame's dock manager.
    // The loop below checks these one by one.
    ASSERT_TRUE(m_pSlider->AddContainerManager(&otherManager, FALSE));
    EXPECT_EQ((std::vector<CWnd*>{&x, &y}), WndListOf(m_pManager->GetBars()));
    EXPECT_TRUE(otherManager.IsEmpty());
    for (CSizedPane* pPane : {&x, &y}) {
        EXPECT_EQ(m_pSlider, pPane->GetDefaultSlider());
        EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), pPane->GetCurrentAlignment());
        EXPECT_EQ(&m_frame, pPane->GetParent());
        EXPECT_EQ(pPane, m_frame.m_dockManager.FindBarByID(pPane->GetDlgCtrlID()));
    }
    EXPECT_TRUE(m_pSlider->GetStyle() & WS_VISIBLE) << "the group is visible";
    // Only an empty group takes another.
    EXPECT_FALSE(m_pManager->AddContainerManager(&otherManager, FALSE));
}

TEST_F(ContainerGroupsTest, ARemovedPaneComesBackToItsSideShareAndOrder)
{
    MakeGroupOfThree();
    ASSERT_EQ(CRect(200, 0, 300, 200), m_frame.RectOf(m_b));
    // Shares have to be taken from the present layout. Once b is removed, a and c fill the group
    // and b's share can no longer be measured.
    m_pManager->GetRootContainer()->CalcRecentPercents();
    m_pManager->StoreRecentDockInfo(&m_b);
    CZaraBarContainer* pNode = m_b.RecentDockInfo().GetRecentContainer(TRUE);
    ASSERT_NE(nullptr, pNode);
    // The pane's record holds a reference to the node. That keeps the node alive after b has left,
    // so pNode can still be used further down.
    EXPECT_EQ(1, pNode->GetRefCount());
    EXPECT_FALSE(m_b.RecentDockInfo().IsRecentLeftBar(TRUE));

    ASSERT_TRUE(m_pManager->RemoveControlBar(&m_b));
    const CList<UINT_PTR, UINT_PTR>& siblings = m_b.RecentDockInfo().GetRecentTabIds(TRUE);
    ASSERT_EQ(3, siblings.GetCount());
    // The entries are window handles stored as numbers, not control ids: the head is a's handle,
    // not 401.
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(m_a.GetSafeHwnd()), siblings.GetHead());
    // With b gone, a and c together also cover b's old room and that of the slider.
    EXPECT_EQ(CRect(0, 0, 300, 200), m_frame.RectOf(m_a) | m_frame.RectOf(m_c));

    EXPECT_EQ(&m_b, m_pSlider->AddRecentControlBar(&m_b));
    // b had 36 % of the 300 pixels: 300 - 64 % of 300 - the slider.
    EXPECT_EQ(CRect(198, 0, 300, 200), m_frame.RectOf(m_b));
    // Shares are whole percents: 64 % of 300 is 192, so a and c end at 192 and the slider takes
    // 192 to 198. That leaves b 102 pixels, two more than before it was removed.
    EXPECT_EQ(CRect(0, 0, 192, 200), m_frame.RectOf(m_a) | m_frame.RectOf(m_c));
    CZaraSlider* pSlider = pNode->GetSlider();
    ASSERT_NE(nullptr, pSlider);
    EXPECT_EQ(CRect(192, 0, 198, 200), m_frame.RectOf(*pSlider));
    EXPECT_TRUE(pSlider->GetStyle() & WS_VISIBLE);
    EXPECT_EQ((std::vector<CWnd*>{&m_a, &m_c, &m_b}), WndListOf(m_pManager->GetBars()));
    // A node that is not in the tree takes nothing.
    CZaraBarContainer stray;
    EXPECT_EQ(nullptr, m_pManager->AddControlBarToRecentContainer(&m_b, &stray));
}

// A pane coming back into a node that had emptied (its panes gone, the
// node kept by their records) takes the room of the first ancestor that
// still shows something; that ancestor's slider moves just past the pane
// and its other part gives up the pane's extent and the slider's.
TEST_F(ContainerGroupsTest, APaneBackInAnEmptiedNodeTakesItsRoomFromTheAncestorsOtherPart)
{
    MakeGroupOfThree();
    HDWP hdwp = nullptr;
    // With a null hdwp the windows are already in their new places when the call returns, which
    // the rectangle checks rely on.
    m_pManager->ResizeBarContainers(CRect(0, 0, 400, 200), hdwp);
    BOOL bLeft = FALSE;
    CZaraBarContainer* pNode = m_pManager->FindContainer(&m_a, bLeft);
    ASSERT_NE(nullptr, pNode);
    CZaraBarContainer* pAncestor = pNode->GetParentContainer();
    ASSERT_NE(nullptr, pAncestor);
    ASSERT_EQ(&m_b, pAncestor->GetRightBar());
    CZaraSlider* pSlider = pAncestor->GetSlider();
    ASSERT_NE(nullptr, pSlider);
    // Both records must be stored before the panes are removed. Their references keep the emptied
    // node in existence, and pNode is used again after the removals.
    m_pManager->StoreRecentDockInfo(&m_a);
    m_pManager->StoreRecentDockInfo(&m_c);
    ASSERT_TRUE(m_pManager->RemoveControlBar(&m_a));
    ASSERT_TRUE(m_pManager->RemoveControlBar(&m_c));
    ASSERT_TRUE(pNode->IsEmpty());
    m_pManager->ResizeBarContainers(CRect(0, 0, 400, 200), hdwp);
    const CRect rectGroup = m_frame.RectOf(m_b);
    ASSERT_EQ(CRect(0, 0, 400, 200), rectGroup) << "the other part holds the whole group";
    // Guards the later slider check: if the slider already stood at the group's right edge, that
    // check would pass without the slider having moved.
    ASSERT_NE(rectGroup.right, m_frame.RectOf(*pSlider).left) << "the hidden slider stays where it was";

    EXPECT_EQ(&m_a, m_pManager->AddControlBarToRecentContainer(&m_a, pNode));
    const CRect rectA = m_frame.RectOf(m_a);
    EXPECT_EQ(rectGroup, rectA) << "the emptied node's pane takes the ancestor's room";
    EXPECT_EQ(rectA.right, m_frame.RectOf(*pSlider).left);
    // b gives up a's width and the slider's, down to its minimum width.
    EXPECT_EQ(CRect(rectGroup.right - 20, 0, rectGroup.right, 200), m_frame.RectOf(m_b));
}

TEST(ContainerGroupEdgeTest, TheGroupsRightOrBottomEdgeMovesByTheEdgeCode)
{
    TestHostWnd host;
    CZaraBarContainerManager manager;
    ASSERT_TRUE(manager.Create(&host, nullptr));
    CSizedPane a, b;
    ASSERT_TRUE(a.Make(&host, CRect(0, 0, 300, 200), CSize(20, 20), 401));
    ASSERT_TRUE(b.Make(&host, CRect(0, 0, 100, 200), CSize(30, 20), 402));
    manager.AddControlBar(&a);
    ASSERT_TRUE(manager.InsertControlBar(&b, &a, CBRS_ALIGN_RIGHT));
    // The manager reports its rectangle in screen coordinates; the expected values are in the
    // host's client coordinates.
    const auto groupRect = [&] {
        CRect rect;
        manager.GetWindowRect(rect);
        host.ScreenToClient(rect);
        return rect;
    };
    HDWP hdwp = nullptr;
    // Code 1 with TRUE moves the right edge outwards: 300 + 50 = 350. The steps build on each
    // other, so the later rectangles include this one.
    manager.ResizeBarContainers(1, TRUE, 50, hdwp);
    EXPECT_EQ(CRect(0, 0, 350, 200), groupRect());
    manager.ResizeBarContainers(3, TRUE, 30, hdwp);
    EXPECT_EQ(CRect(0, 0, 350, 230), groupRect()) << "codes other than 1 and 2 move the bottom edge";
    // FALSE turns the direction round: code 2 moves the right edge back by 40, from 350 to 310,
    // and the bottom stays at 230.
    manager.ResizeBarContainers(2, FALSE, 40, hdwp);
    EXPECT_EQ(CRect(0, 0, 310, 230), groupRect());
}

TEST_F(ContainerGroupsTest, ADefaultSliderGoesWithItsLastPaneUnlessThePaneRemembersIt)
{
    MakePane(m_a, CRect(0, 0, 300, 200), 401);
    m_pSlider->AddControlBar(&m_a);
    // The handle is kept apart because the slider's window is expected to be destroyed later, and
    // IsWindow can still be asked about it then.
    const HWND hSlider = m_pSlider->GetSafeHwnd();
    // Set by hand, this makes a remember the slider. Removing a then empties the group but leaves
    // the slider's window, while a itself still leaves the dock manager.
    m_a.RecentDockInfo().m_hRecentDefaultSlider = hSlider;
    m_pSlider->RemoveControlBar(&m_a);
    EXPECT_TRUE(::IsWindow(hSlider));
    EXPECT_EQ(nullptr, m_frame.m_dockManager.FindBarByID(401));

    // b goes into the same slider, which survived the first half, but has no memory of it. Its
    // removal therefore takes the slider along.
    MakePane(m_b, CRect(0, 0, 300, 200), 402);
    m_pSlider->AddControlBar(&m_b);
    m_pSlider->RemoveControlBar(&m_b);
    EXPECT_FALSE(::IsWindow(hSlider));
    // The slider has been destroyed by now, so the pointer is compared as a value in the list and
    // not followed.
    EXPECT_EQ(nullptr, m_frame.m_dockManager.GetControlBars().Find(reinterpret_cast<CObject*>(m_pSlider)));
}

TEST_F(ContainerGroupsTest, AGroupEndsWhenItsLastRecentPlaceIsForgottenOnceTheOperationIsOver)
{
    MakePane(m_a, CRect(0, 0, 300, 200), 401);
    MakePane(m_b, CRect(0, 0, 100, 200), 402);
    m_pManager->AddControlBar(&m_a);
    ASSERT_TRUE(m_pManager->InsertControlBar(&m_b, &m_a, CBRS_ALIGN_RIGHT));
    // Of the two panes only b gets a record, so b's reference is the last thing holding the
    // emptied tree once both are removed.
    m_pManager->StoreRecentDockInfo(&m_b);
    ASSERT_TRUE(m_pManager->RemoveControlBar(&m_a));
    ASSERT_TRUE(m_pManager->RemoveControlBar(&m_b));
    const HWND hSlider = m_pSlider->GetSafeHwnd();
    m_pSlider->OnContainerEmpty();
    EXPECT_TRUE(::IsWindow(hSlider)) << "a recent place still points into the tree";

    // Storing a null container forgets b's place and drops that reference. The slider is not
    // destroyed inside this call, because the tree is still in use at that moment; its end waits
    // for the message queue.
    m_b.RecentDockInfo().m_recentSliderInfo.StoreDockInfo(nullptr, &m_b);
    EXPECT_TRUE(::IsWindow(hSlider)) << "not while the tree is being tidied";
    // Runs the waiting messages, and with them the delayed destruction of the slider.
    test_pump::DispatchWaiting();
    EXPECT_FALSE(::IsWindow(hSlider));
}

TEST_F(ContainerGroupsTest, AHiddenPaneGivesItsPlaceToTheGroupAndTakesItBackWhenShown)
{
    // A failed ASSERT inside the helper returns from the helper alone; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(MakeSideBySide());
    const CRect rectGroup = m_frame.RectOf(m_a) | m_frame.RectOf(m_b);
    BOOL bLeft = FALSE;
    CZaraSlider* pInner = m_pManager->FindContainer(&m_a, bLeft)->GetSlider();
    ASSERT_NE(nullptr, pInner);

    m_b.ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_EQ(rectGroup, m_frame.RectOf(m_a));
    EXPECT_FALSE(pInner->GetStyle() & WS_VISIBLE);
    m_b.ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_TRUE(pInner->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(rectGroup.right, m_frame.RectOf(m_b).right);
    EXPECT_EQ(m_frame.RectOf(m_a).right, m_frame.RectOf(*pInner).left);
    EXPECT_EQ(m_frame.RectOf(*pInner).right, m_frame.RectOf(m_b).left);
    // Just a positive width is asked for here; the exact share is worked out in the next test.
    EXPECT_GT(m_frame.RectOf(m_b).Width(), 0);
}

// While the group narrowed, the hidden pane kept its old place, partly
// outside the group: shown again, it is fitted into the group first and
// comes back with its share, not with what its old place would give it.
TEST_F(ContainerGroupsTest, APaneShownAfterItsGroupNarrowedTakesItsShareBack)
{
    ASSERT_NO_FATAL_FAILURE(MakeSideBySide());
    m_b.ShowControlBar(FALSE, FALSE, FALSE);
    // Read while b is hidden: this is the place b keeps when the group narrows without it.
    const CRect rectOld = m_frame.RectOf(m_b);
    m_pSlider->Move(CPoint(-100, 0));
    // a is the one visible pane, so its rectangle is the group's.
    const CRect rectGroup = m_frame.RectOf(m_a);
    ASSERT_LT(rectGroup.right, rectOld.right) << "the old place reaches past the group";
    // Showing raises the share by a point, to at most 50.
    const int nShare = std::min(m_b.GetLastPercent() + 1, 50);

    m_b.ShowControlBar(TRUE, FALSE, FALSE);
    BOOL bLeft = FALSE;
    CZaraSlider* pInner = m_pManager->FindContainer(&m_a, bLeft)->GetSlider();
    ASSERT_NE(nullptr, pInner);
    const CRect rectA = m_frame.RectOf(m_a);
    const CRect rectB = m_frame.RectOf(m_b);
    EXPECT_EQ(rectGroup.left, rectA.left);
    EXPECT_EQ(rectGroup.right, rectB.right);
    EXPECT_EQ(rectA.right, m_frame.RectOf(*pInner).left);
    EXPECT_EQ(m_frame.RectOf(*pInner).right, rectB.left);
    EXPECT_EQ(nShare, m_b.GetLastPercent());
    // For a group 200 wide and a share of 36, b's part is 200 * 36 / 100 = 72 and a keeps 128. The
    // slider's pixels come out of the 72, so a's width is the one that shows the share exactly.
    EXPECT_EQ(rectGroup.Width() - rectGroup.Width() * nShare / 100, rectA.Width())
        << "the shown pane's share of the group, the slider taken from it";
}

// The image is written by one frame and read by another that has panes with the same ids. The
// first frame lives in its own scope and is gone before the second is made, so nothing but the
// file carries the layout over.
TEST(ContainerGroupStateTest, TheDockingStateImageBringsADockedGroupBackWithItsTree)
{
    CMemFile file;
    {
        CTestMainFrame frame;
        ASSERT_TRUE(frame.Make(CRect(0, 0, 500, 400)));
        CSizedPane upper, lower;
        ASSERT_TRUE(upper.Make(&frame, CRect(0, 0, 150, 300), CSize(20, 20), 401));
        ASSERT_TRUE(lower.Make(&frame, CRect(0, 0, 150, 100), CSize(20, 20), 402));
        ASSERT_TRUE(upper.DockToFrameWindow(CBRS_ALIGN_LEFT));
        CZaraSlider* pSlider = upper.GetDefaultSlider();
        ASSERT_NE(nullptr, pSlider);
        // The dock manager's list and the group's tree are separate: this call enters lower after
        // upper in the list, and the next one puts it below upper in the tree.
        frame.m_dockManager.InsertControlBar(&lower, &upper, TRUE);
        ASSERT_TRUE(pSlider->InsertControlBar(&lower, &upper, CBRS_ALIGN_BOTTOM));
        lower.SetDefaultSlider(pSlider->GetSafeHwnd());
        frame.RecalcLayout();
        // Declared last in the scope, so it is destroyed first and flushes into the file while the
        // frame and panes still exist.
        CArchive ar(&file, CArchive::store);
        frame.m_dockManager.Serialize(ar);
    }

    // A new frame with the same panes, not docked yet.
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 500, 400)));
    CSizedPane upper, lower;
    // The sizes differ from the saved ones on purpose: the column checked below has to come from
    // the image.
    ASSERT_TRUE(upper.Make(&frame, CRect(0, 0, 50, 50), CSize(20, 20), 401));
    ASSERT_TRUE(lower.Make(&frame, CRect(0, 0, 50, 50), CSize(20, 20), 402));
    // Panes are looked up by id while a group's record is read, and unknown ids are skipped, so
    // both must be registered before loading.
    frame.m_dockManager.AddControlBar(&upper);
    frame.m_dockManager.AddControlBar(&lower);
    upper.SetRecentVisibleState(TRUE);
    lower.SetRecentVisibleState(TRUE);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        frame.m_dockManager.Serialize(ar);
    }
    frame.m_dockManager.SetDockState();

    CZaraSlider* pSlider = upper.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    EXPECT_TRUE(pSlider->IsDefault());
    EXPECT_EQ(pSlider, lower.GetDefaultSlider());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), pSlider->GetCurrentAlignment());
    EXPECT_NE(nullptr, frame.m_dockManager.GetControlBars().Find(pSlider));
    EXPECT_EQ((std::vector<CWnd*>{&upper, &lower}), WndListOf(pSlider->GetContainerManager()->GetBars()));
    BOOL bLeft = FALSE;
    CZaraBarContainer* pNode = pSlider->GetContainerManager()->FindContainer(&upper, bLeft);
    ASSERT_NE(nullptr, pNode);
    EXPECT_TRUE(bLeft);
    EXPECT_EQ(&lower, pNode->GetRightBar());
    ASSERT_NE(nullptr, pNode->GetSlider());
    EXPECT_TRUE(pNode->GetSlider()->IsHorizontal());
    frame.RecalcLayout();
    EXPECT_EQ(0, frame.RectOf(upper).left);
    EXPECT_EQ(frame.RectOf(lower).Width(), frame.RectOf(upper).Width()) << "one column";
    EXPECT_LT(frame.RectOf(upper).bottom, frame.RectOf(lower).top);
    // From left to right the frame shows the column of panes, the slider, then the client area,
    // which starts where the slider ends.
    EXPECT_EQ(frame.RectOf(*pSlider).right, frame.m_dockManager.GetClientAreaBounds().left);
}

TEST_F(ContainerGroupsTest, ADraggedPaneIsShownWhereItWouldGoBesideAPaneOfTheGroup)
{
    MakePane(m_a, CRect(0, 0, 300, 200), 401);
    m_a.MoveWindow(CRect(0, 0, 300, 200));
    m_pManager->AddControlBar(&m_a);
    // With layout off, a keeps the rectangle given above, which the drop rectangles are computed
    // from.
    m_frame.m_dockManager.EnableLayout(FALSE);
    CSizedPane dragged;
    ASSERT_TRUE(dragged.Make(&m_frame, CRect(0, 0, 100, 80), CSize(20, 20), 405));
    dragged.SetBarStyle(dragged.GetBarStyle() | CBRS_FLOAT_MULTI);
    dragged.EnableDocking(CBRS_ALIGN_ANY);
    m_a.EnableDocking(CBRS_ALIGN_ANY);
    CRect rectA;
    m_a.GetWindowRect(rectA);
    CRect rectDrop;
    BOOL bDrawTab = TRUE;
    CWnd* pTarget = nullptr;
    // Five pixels inside the right edge selects that side. The dragged pane's width of 100 is
    // below half of a's 300, so it is used unchanged.
    g_globalUtils.FindDropTargetBar(m_pManager, &dragged, CPoint(rectA.right - 5, rectA.CenterPoint().y), rectDrop,
                                    bDrawTab, pTarget);
    EXPECT_EQ(&m_a, pTarget);
    EXPECT_FALSE(bDrawTab);
    EXPECT_EQ(CRect(rectA.right - 100, rectA.top, rectA.right, rectA.bottom), rectDrop)
        << "its own width at the right edge, the full height";

    // Against the lower edge: at most half the pane's height.
    g_globalUtils.FindDropTargetBar(m_pManager, &dragged, CPoint(rectA.CenterPoint().x, rectA.bottom - 5), rectDrop,
                                    bDrawTab, pTarget);
    // Half of a's height is 100, so the dragged pane's own 80 fits and is used.
    EXPECT_EQ(CRect(rectA.left, rectA.bottom - 80, rectA.right, rectA.bottom), rectDrop);
}

// Refuses every slider window while it is installed.
class NoSliderWindows {
public:
    // The hook is limited to the calling thread, so it needs no module handle and leaves windows
    // of other threads alone. It must be removed on the same object's destruction, so keep its
    // scope tight around the call under test.
    NoSliderWindows() : m_hHook(::SetWindowsHookExW(WH_CBT, &Proc, nullptr, ::GetCurrentThreadId())) {}
    ~NoSliderWindows() { ::UnhookWindowsHookEx(m_hHook); }
    bool IsInstalled() const { return m_hHook != nullptr; }

private:
    static LRESULT CALLBACK Proc(int nCode, WPARAM wParam, LPARAM lParam)
    {
        // At this point the window exists but its creation is not finished, so its class name can
        // be read. A nonzero result makes Windows destroy it, and the creating call gets a null
        // handle.
        if (nCode == HCBT_CREATEWND) {
            WCHAR szClass[64] = {};
            ::GetClassNameW(reinterpret_cast<HWND>(wParam), szClass, 64);
            // Compares the first ten characters, the length of the prefix, so a class name with
            // something after it is refused too.
            if (wcsncmp(szClass, L"DAROSlider", 10) == 0)
                return 1;
        }
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    HHOOK m_hHook;
};

// Joining needs a new slider between a and the other tree. With that window refused, the call must
// fail and leave both groups, their parents, rectangles and sliders unchanged.
TEST_F(ContainerGroupsTest, AGroupThatCannotBeJoinedStaysAsItWas)
{
    MakePane(m_a, CRect(0, 0, 300, 200), 401);
    m_a.MoveWindow(CRect(0, 0, 300, 200));
    m_pManager->AddControlBar(&m_a);
    m_frame.m_dockManager.EnableLayout(FALSE);
    TestHostWnd other;
    CZaraBarContainerManager otherManager;
    ASSERT_TRUE(otherManager.Create(&other, nullptr));
    CSizedPane x, y;
    ASSERT_TRUE(x.Make(&other, CRect(0, 0, 100, 150), CSize(20, 20), 404));
    ASSERT_TRUE(y.Make(&other, CRect(0, 0, 80, 150), CSize(20, 20), 405));
    otherManager.AddControlBar(&x);
    // The slider between x and y is created here, before the hook is installed; the one the join
    // needs is the one refused.
    ASSERT_TRUE(otherManager.InsertControlBar(&y, &x, CBRS_ALIGN_RIGHT));
    const CRect rectX = x.RectIn(&other);
    const CRect rectA = m_frame.RectOf(m_a);
    {
        // The scope removes the hook before the checks, so it affects no more than the attempt to
        // join.
        NoSliderWindows noSliders;
        ASSERT_TRUE(noSliders.IsInstalled());
        EXPECT_FALSE(m_pManager->AddContainerManager(&m_a, CBRS_ALIGN_RIGHT, &otherManager, TRUE));
    }
    EXPECT_EQ(rectA, m_frame.RectOf(m_a));
    EXPECT_EQ(&other, x.GetParent());
    EXPECT_EQ(rectX, x.RectIn(&other));
    EXPECT_EQ((std::vector<CWnd*>{&x, &y}), WndListOf(otherManager.GetBars()));
    EXPECT_EQ(1, otherManager.GetSliders().GetCount());
    EXPECT_EQ((std::vector<CWnd*>{&m_a}), WndListOf(m_pManager->GetBars()));
    // The failed attempt must not leave a half-made slider in the receiving group's list.
    EXPECT_TRUE(m_pManager->GetSliders().IsEmpty());
    BOOL bLeft = FALSE;
    EXPECT_NE(nullptr, otherManager.FindContainer(&y, bLeft)) << "the tree keeps its panes";
}

}  // namespace
