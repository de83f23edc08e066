// Two toolbars paired as siblings on a frame's top dock bar: put into one
// row, then into two rows again, the younger always the one that moves.

#include "CZaraDockBar.h"
#include "CZaraDockBarRow.h"
#include "DockBarFrameSupport.h"
#include "ToolbarTestSupport.h"

#include "HeapCheck.h"
#include "SealedMemory.h"

namespace toolbar_siblings_test_unit {

namespace {

// Each test starts with a docking frame and two three-button bars docked on it and laid out. The
// fixture pairs nothing: a test calls SetSiblingToolBar itself, and that call decides the roles,
// the caller being the elder and the argument the younger. Whether docking put the two bars into
// one row or two is left open, so a test that needs one of these states has to bring it about
// first.
class ToolbarSiblingsTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        ASSERT_TRUE(MakeDockingFrame(m_frame, m_dockBars));
        for (CTestToolBar* pBar : {&m_elder, &m_younger}) {
            ASSERT_TRUE(pBar->CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                       CRect(1, 1, 1, 1), pBar == &m_elder ? 0xE800 : 0xE801));
            pBar->Fill("b b b");
            pBar->EnableDocking(CBRS_ALIGN_ANY);
            m_frame.m_dockManager.DockControlBar(pBar);
        }
        // Laid out once, after both bars are docked, because the tests read row indices and window
        // rectangles straight away.
        m_frame.RecalcLayout();
    }
    void TearDown() override
    {
        // The bars' windows go before the frame that is their parent, and the base fixture is torn
        // down last.
        m_elder.DestroyWindow();
        m_younger.DestroyWindow();
        m_frame.DestroyWindow();
        ToolbarTest::TearDown();
    }
    // Index of the bar's row within the dock bar that owns the row, or -1 for a bar that lies in
    // no row.
    int RowOf(CZaraToolBar& bar) const
    {
        CZaraDockBarRow* pRow = bar.GetDockBarRow();
        return pRow != nullptr ? pRow->GetDockBar()->GetRowIndex(pRow) : -1;
    }

    // Declared before the bars, so the frame object is destroyed after them.
    CTestMainFrame m_frame;
    std::vector<CZaraDockBar*> m_dockBars;
    CTestToolBar m_elder;
    CTestToolBar m_younger;
};

}  // namespace

TEST_F(ToolbarSiblingsTest, TheYoungerJoinsTheEldersRowAndLeavesItForARowOfItsOwn)
{
    // Unpaired: nothing moves.
    const int iElderRow = RowOf(m_elder);
    ASSERT_GE(iElderRow, 0);
    // The unpaired check needs the bars in different rows. If docking put them together, they are
    // paired just long enough to be split, then unpaired again. iElderRow stays valid because it
    // is the younger that moves.
    if (RowOf(m_younger) == iElderRow) {
        m_elder.SetSiblingToolBar(&m_younger);
        m_elder.PutSiblingInTwoRows();
        m_elder.SetSiblingToolBar(nullptr);
    }
    ASSERT_NE(iElderRow, RowOf(m_younger));
    const int iYoungerRow = RowOf(m_younger);
    m_elder.PutSiblingInOneRow();
    EXPECT_EQ(iYoungerRow, RowOf(m_younger));
    EXPECT_FALSE(m_elder.CanShareRowWithSibling());

    // Paired from one side only, yet both bars must answer as siblings.
    m_elder.SetSiblingToolBar(&m_younger);
    EXPECT_TRUE(m_elder.CanShareRowWithSibling());
    EXPECT_TRUE(m_younger.CanShareRowWithSibling());
    EXPECT_FALSE(m_younger.IsSiblingInSameRow());

    // Asked from either bar, the younger moves.
    m_younger.PutSiblingInOneRow();
    EXPECT_TRUE(m_elder.IsSiblingInSameRow());
    EXPECT_EQ(iElderRow, RowOf(m_elder));
    EXPECT_EQ(iElderRow, RowOf(m_younger));
    // Counted while the row is shared, so the split must add exactly one: with 1 row here, 2 are
    // expected afterwards.
    const size_t nRows = m_dockBars[0]->GetRows().size();

    m_elder.PutSiblingInTwoRows();
    EXPECT_FALSE(m_elder.IsSiblingInSameRow());
    EXPECT_EQ(iElderRow, RowOf(m_elder));
    EXPECT_EQ(iElderRow + 1, RowOf(m_younger));
    EXPECT_EQ(nRows + 1, m_dockBars[0]->GetRows().size());
    CRect rectElder, rectYounger;
    m_elder.GetWindowRect(rectElder);
    m_younger.GetWindowRect(rectYounger);
    // Row indices alone would not show that the windows moved; the screen rectangles prove that
    // the layout ran and the bars do not overlap vertically.
    EXPECT_GE(rectYounger.top, rectElder.bottom);

    // Parted: neither has a sibling any more.
    m_younger.SetSiblingToolBar(nullptr);
    m_elder.SetSiblingToolBar(nullptr);
    EXPECT_FALSE(m_elder.CanShareRowWithSibling());
    EXPECT_FALSE(m_younger.CanShareRowWithSibling());
}

// The younger's new row comes right after the elder's: the younger lies at
// its start, and the bars of the rows after it lie past it.
TEST_F(ToolbarSiblingsTest, TheYoungersNewRowLiesRightAfterTheEldersRow)
{
    m_elder.SetSiblingToolBar(&m_younger);
    m_elder.PutSiblingInOneRow();
    ASSERT_TRUE(m_elder.IsSiblingInSameRow());
    // Docked while the pair shares a row, so it takes the next one. The split then has to push it
    // down: with the pair in row 0, the third bar goes from row 1 to row 2 and the younger takes
    // row 1.
    CTestToolBar third;
    ASSERT_TRUE(third.CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                               0xE805));
    third.Fill("b b b b");
    third.EnableDocking(CBRS_ALIGN_ANY);
    m_frame.m_dockManager.DockControlBar(&third);
    m_frame.RecalcLayout();
    const int iElderRow = RowOf(m_elder);
    ASSERT_EQ(iElderRow + 1, RowOf(third));
    // The younger sits after the elder in their shared row.
    CZaraDockBar* pDockBar = m_dockBars[0];
    // Window rectangles come in screen coordinates; in the dock bar's client coordinates they
    // compare directly with the row offsets.
    auto clientRect = [pDockBar](CWnd& bar) {
        CRect rect;
        bar.GetWindowRect(rect);
        pDockBar->ScreenToClient(rect);
        return rect;
    };
    // The younger must start away from the left edge, otherwise finding it at 0 after the split
    // would prove nothing.
    ASSERT_GT(clientRect(m_younger).left, 0);

    m_elder.PutSiblingInTwoRows();
    // Also guards the row pointers below: RowOf gives -1 for a bar without a row, which cannot
    // equal the index expected here.
    ASSERT_EQ(iElderRow + 1, RowOf(m_younger));
    ASSERT_EQ(iElderRow + 2, RowOf(third));
    const CZaraDockBarRow* pElderRow = m_elder.GetDockBarRow();
    const CZaraDockBarRow* pYoungerRow = m_younger.GetDockBarRow();
    // The size the bar asks for unstretched and horizontal: in its new row it must keep that size
    // and not fill the width.
    const CSize sizeYounger = m_younger.CalcFixedLayout(FALSE, TRUE);
    // Rows are stacked without a gap: each one starts where the offset plus thickness of the row
    // before it ends.
    EXPECT_EQ(pElderRow->GetRowOffset() + pElderRow->GetThickness(), pYoungerRow->GetRowOffset());
    EXPECT_EQ(CRect(CPoint(0, pYoungerRow->GetRowOffset()), sizeYounger), clientRect(m_younger));
    EXPECT_EQ(pYoungerRow->GetRowOffset() + pYoungerRow->GetThickness(), clientRect(third).top);
    EXPECT_EQ(0, clientRect(third).left);
    m_elder.SetSiblingToolBar(nullptr);
    third.DestroyWindow();
}

TEST_F(ToolbarSiblingsTest, ABarThatGoesLeavesItsPartnerWithoutASibling)
{
    struct Row {
        const char* name;
        BOOL bGoingIsElder;  // the bar that goes paired the other to itself
        BOOL bWindowFirst;   // its window destroyed before the object is deleted
    };
    const Row rows[] = {
        {"the younger's window destroyed, then the bar deleted", FALSE, TRUE},
        {"the younger deleted with its window", FALSE, FALSE},
        {"the elder's window destroyed, then the bar deleted", TRUE, TRUE},
        {"the elder deleted with its window", TRUE, FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Outlives the bar, as it is asked after the delete whether the bar's memory was touched.
        SealedScope sealed;
        // Made on the heap because the moment of deletion is what the cases vary.
        auto* pGoing = new Sealed<CTestToolBar>;
        ASSERT_TRUE(pGoing->CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                     CRect(1, 1, 1, 1), 0xE802));
        pGoing->Fill("b b");
        pGoing->EnableDocking(CBRS_ALIGN_ANY);
        m_frame.m_dockManager.DockControlBar(pGoing);
        // Whichever side makes the call, m_elder must end up naming the bar that goes. In the last
        // two cases m_elder therefore plays the younger, despite its name.
        if (row.bGoingIsElder)
            pGoing->SetSiblingToolBar(&m_elder);
        else
            m_elder.SetSiblingToolBar(pGoing);
        ASSERT_EQ(pGoing, m_elder.GetSibling());
        // Destroying the window must already break the link, while the bar object still exists. In
        // the other cases the delete has to do both.
        if (row.bWindowFirst) {
            pGoing->DestroyWindow();
            EXPECT_EQ(nullptr, m_elder.GetSibling()) << "the partner still names a bar without a window";
        }
        delete pGoing;
        EXPECT_EQ(nullptr, m_elder.GetSibling());
        EXPECT_FALSE(m_elder.CanShareRowWithSibling());
        EXPECT_FALSE(m_elder.IsSiblingInSameRow());
        EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the bar that went was read";
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        // Expectations do not stop the loop, so a link left by a failed case is cleared before the
        // next one.
        m_elder.SetSiblingToolBar(nullptr);
    }
}

TEST_F(ToolbarSiblingsTest, SiblingsShareARowOnlyOnTheSameDockBar)
{
    struct Row {
        const char* name;
        BOOL bFirstDocked;   // the first bar lies on the frame's dock bar
        BOOL bSecondDocked;  // and the second
        BOOL bCanShare;      // what both bars answer
    };
    // Two bars without a dock bar both have a null parent, so comparing the parents alone would
    // let the second case share a row; the expected answer is no.
    const Row rows[] = {
        {"both on the top dock bar", TRUE, TRUE, TRUE},
        {"neither on a dock bar", FALSE, FALSE, FALSE},
        {"only the first on a dock bar", TRUE, FALSE, FALSE},
        {"only the second on a dock bar", FALSE, TRUE, FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTestToolBar first;
        CTestToolBar second;
        for (CTestToolBar* pBar : {&first, &second}) {
            ASSERT_TRUE(pBar->CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                       CRect(1, 1, 1, 1), pBar == &first ? 0xE803 : 0xE804));
            pBar->Fill("b b");
            // A bar left undocked is still a visible child of the frame; only its parent dock bar
            // is missing.
            if (pBar == &first ? row.bFirstDocked : row.bSecondDocked) {
                pBar->EnableDocking(CBRS_ALIGN_ANY);
                m_frame.m_dockManager.DockControlBar(pBar);
            }
        }
        // Confirms the setup before the pairing, so that a wrong answer below cannot come from a
        // bar docked otherwise than its case says.
        EXPECT_EQ(row.bFirstDocked, first.GetParentDockBar() != nullptr);
        EXPECT_EQ(row.bSecondDocked, second.GetParentDockBar() != nullptr);
        first.SetSiblingToolBar(&second);
        EXPECT_EQ(row.bCanShare, first.CanShareRowWithSibling());
        EXPECT_EQ(row.bCanShare, second.CanShareRowWithSibling());
        first.SetSiblingToolBar(nullptr);
        first.DestroyWindow();
        second.DestroyWindow();
    }
}

}  // namespace toolbar_siblings_test_unit
