// The panel's layout: columns that shrink, rows that wrap, the collapsed
// form, the launcher's square, and the table of widths.

#include "CZaraRibbonCategory.h"
#include "CZaraRibbonPanel.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>

namespace {

// An element that wants the row layout, with no large form.
class RowItem : public TestElement {
public:
    RowItem() { m_bLarge = FALSE; }
    BOOL AllowsColumnLayout() const override { return FALSE; }
};

// A row item of a given width, 22 high.
class SizedItem : public RowItem {
public:
    explicit SizedItem(int cx) : m_cx(cx) {}
    CSize GetIntermediateSize(CDC*) override { return CSize(m_cx, 22); }
    int m_cx;
};

class RibbonPanelLayout : public ::testing::Test {
protected:
    RibbonPanelLayout() : m_canvas(10, 10)
    {
        m_pPanel = m_category.AddPanel(new CZaraRibbonPanel(L"Edit"));
        m_sizeCaption = m_pPanel->GetCaptionSize(&DC());
        m_nCollapsed = m_pPanel->GetDefaultButton().GetRegularSize(&DC()).cx;
    }
    CDC& DC() { return m_canvas.DC(); }
    // A panel rectangle whose body is nBody pixels high.
    CRect Rect(int nWidth, int nBody) const
    {
        return CRect(10, 0, 10 + nWidth, nBody + m_sizeCaption.cy + m_pPanel->m_nVertMargin);
    }
    void ExpectCollapsed()
    {
        EXPECT_TRUE(m_pPanel->IsShownCollapsed());
        EXPECT_EQ(m_pPanel->m_rectPanel, m_pPanel->GetDefaultButton().GetRect());
        EXPECT_EQ(m_nCollapsed, m_pPanel->m_rectPanel.Width());
        EXPECT_FALSE(m_pPanel->m_bCaptionShown);
        for (int i = 0; i < m_pPanel->GetCount(); ++i)
            EXPECT_TRUE(m_pPanel->GetElement(i)->GetRect().IsRectEmpty());
    }

    DibCanvas m_canvas;
    CZaraRibbonCategory m_category;
    CZaraRibbonPanel* m_pPanel = nullptr;
    CSize m_sizeCaption;
    int m_nCollapsed = 0;
};

TEST_F(RibbonPanelLayout, EmptyPanelIsAsWideAsItsCaptionOrItsCollapsedButton)
{
    m_pPanel->Reposition(&DC(), Rect(20, 70));
    EXPECT_EQ(std::max<int>(m_nCollapsed, m_sizeCaption.cx) + 4, m_pPanel->m_nWidestContent);
    const int nExpected = m_sizeCaption.cx < m_nCollapsed ? m_nCollapsed + 4 : m_sizeCaption.cx + 8;
    EXPECT_EQ(nExpected, m_pPanel->m_rectPanel.Width());
    EXPECT_TRUE(m_pPanel->m_bCaptionShown);
    EXPECT_EQ(m_pPanel->m_rectPanel.bottom - m_sizeCaption.cy - 1, m_pPanel->m_rectCaptionArea.top);
    EXPECT_FALSE(m_pPanel->IsShownCollapsed());
}

TEST_F(RibbonPanelLayout, ColumnsShrinkTheLastThreeLargeElementsIntoOneColumn)
{
    for (int i = 0; i < 3; ++i)
        m_pPanel->Add(new TestElement(ID_RT_SAVE + i));
    // Wide enough: three large columns side by side, touching.
    m_pPanel->Reposition(&DC(), Rect(400, 70));
    EXPECT_EQ(120, m_pPanel->m_nWidestContent);
    for (int i = 0; i < 3; ++i) {
        const CRect rect = m_pPanel->GetElement(i)->GetRect();
        EXPECT_EQ(10 + 4 + 40 * i, rect.left);
        EXPECT_EQ(CSize(40, 66), rect.Size());
        EXPECT_TRUE(m_pPanel->GetElement(i)->IsLargeMode());
    }
    // The content's right edge counts from half a margin inside the last
    // column, and both margins are added.
    EXPECT_EQ(10 + (4 + 120 - 2 - 1) + 8, m_pPanel->m_rectPanel.right);

    // Too narrow for that: all three turn intermediate in one column.
    m_pPanel->Reposition(&DC(), Rect(100, 70));
    EXPECT_EQ(30, m_pPanel->m_nWidestContent);
    for (int i = 0; i < 3; ++i) {
        const CRect rect = m_pPanel->GetElement(i)->GetRect();
        EXPECT_TRUE(m_pPanel->GetElement(i)->IsIntermediateMode());
        EXPECT_EQ(10 + 4, rect.left);
        EXPECT_EQ(2 + 22 * i, rect.top);
    }

    // Narrower still: the column turns compact.
    m_pPanel->Reposition(&DC(), Rect(24, 70));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m_pPanel->GetElement(i)->IsCompactMode());

    // An element taller than the panel collapses it.
    m_pPanel->Reposition(&DC(), Rect(400, 20));
    ExpectCollapsed();
}

TEST_F(RibbonPanelLayout, ACollapseRequestIsConsumedByTheLayout)
{
    m_pPanel->Add(new TestElement(ID_RT_SAVE));
    m_pPanel->m_bCollapseNow = TRUE;
    m_pPanel->Reposition(&DC(), Rect(400, 70));
    ExpectCollapsed();
    EXPECT_FALSE(m_pPanel->m_bCollapseNow);
    m_pPanel->Reposition(&DC(), Rect(400, 70));
    EXPECT_FALSE(m_pPanel->IsShownCollapsed());
    EXPECT_FALSE(m_pPanel->GetElement(0)->GetRect().IsRectEmpty());
}

TEST_F(RibbonPanelLayout, ACaptionWiderThanTheContentCentresTheElements)
{
    CZaraRibbonPanel* pPanel = m_category.AddPanel(new CZaraRibbonPanel(L"A rather long panel caption"));
    auto* pElement = new TestElement(ID_RT_SAVE);
    pPanel->Add(pElement);
    const CSize sizeCaption = pPanel->GetCaptionSize(&DC());
    ASSERT_GT(sizeCaption.cx, 41);
    pPanel->Reposition(&DC(), CRect(0, 0, 400, 70 + sizeCaption.cy + 2));
    // 40 wide in a column: content right 4 + 40 - 2 - 1 = 41.
    const int nShift = (sizeCaption.cx - 41) / 2;
    EXPECT_EQ(4 + nShift, pElement->GetRect().left);
    EXPECT_EQ(sizeCaption.cx + 8, pPanel->m_rectPanel.Width());

    pPanel->m_bKeepCaptionWidth = TRUE;
    pPanel->Reposition(&DC(), CRect(0, 0, 400, 70 + sizeCaption.cy + 2));
    EXPECT_EQ(4, pElement->GetRect().left);
}

TEST_F(RibbonPanelLayout, TheLauncherTakesASquareOfTheCaptionAtTheBottomRight)
{
    m_pPanel->Add(new TestElement(ID_RT_SAVE));
    m_pPanel->Reposition(&DC(), Rect(400, 70));
    EXPECT_TRUE(m_pPanel->GetLaunchButton().GetRect().IsRectEmpty()) << "no command: not shown";

    m_pPanel->GetLaunchButton().SetID(ID_RT_PLAIN);
    const CSize sizeCaption = m_pPanel->GetCaptionSize(&DC());
    m_pPanel->Reposition(&DC(), Rect(400, 70));
    const CRect rectPanel = m_pPanel->m_rectPanel;
    const CRect expected(rectPanel.right - 1 - sizeCaption.cy, rectPanel.bottom - sizeCaption.cy,
                         rectPanel.right - 2, rectPanel.bottom - 2);
    EXPECT_EQ(expected, m_pPanel->GetLaunchButton().GetRect());
    EXPECT_EQ(m_pPanel, m_pPanel->GetLaunchButton().m_pCaptionPanel);
}

TEST_F(RibbonPanelLayout, RowsWrapAtTheWidthAndTheTableOffersTwoAndThreeRows)
{
    for (int i = 0; i < 6; ++i)
        m_pPanel->Add(new RowItem);
    ASSERT_FALSE(m_pPanel->m_bColumnMode);

    // Neighbours overlap by one pixel: each item advances 30 - 1 + 4.
    m_pPanel->Reposition(&DC(), Rect(400, 70));
    EXPECT_EQ(1, m_pPanel->m_nRowCount);
    EXPECT_EQ(6 * 33 - 1, m_pPanel->m_nWidestContent);
    EXPECT_EQ(10 + 4 + 33, m_pPanel->GetElement(1)->GetRect().left);

    m_pPanel->Reposition(&DC(), Rect(4 + 3 * 33, 70));
    EXPECT_EQ(2, m_pPanel->m_nRowCount);
    EXPECT_EQ(1, m_pPanel->GetElement(5)->GetRowIndex());

    // A first item wider than a row collapses the panel.
    m_pPanel->Reposition(&DC(), Rect(20, 70));
    ExpectCollapsed();

    const int nHeight = Rect(0, 70).Height();
    m_pPanel->RecalcWidths(&DC(), nHeight);
    ASSERT_EQ(3, m_pPanel->m_arLevelWidths.GetSize());
    EXPECT_EQ(3 * 33 - 1, m_pPanel->m_arLevelWidths[0]);  // two rows of three
    EXPECT_EQ(2 * 33 - 1, m_pPanel->m_arLevelWidths[1]);  // three rows of two
    EXPECT_EQ(m_nCollapsed, m_pPanel->m_arLevelWidths[2]);
    EXPECT_FALSE(m_pPanel->m_bMeasuringWidths);

    // Laid out at a level's width, the wrapping found for it comes back.
    m_pPanel->Reposition(&DC(), CRect(0, 0, m_pPanel->m_arLevelWidths[0] + 8, nHeight));
    EXPECT_EQ(2, m_pPanel->m_nRowCount);
    m_pPanel->Reposition(&DC(), CRect(0, 0, m_pPanel->m_arLevelWidths[1] + 8, nHeight));
    EXPECT_EQ(3, m_pPanel->m_nRowCount);

    // With two rows at most, the one-row width is offered instead.
    m_pPanel->m_nRowLimit = 2;
    m_pPanel->RecalcWidths(&DC(), nHeight);
    ASSERT_EQ(3, m_pPanel->m_arLevelWidths.GetSize());
    EXPECT_EQ(6 * 33 - 1, m_pPanel->m_arLevelWidths[0]);
    EXPECT_EQ(3 * 33 - 1, m_pPanel->m_arLevelWidths[1]);
}

TEST_F(RibbonPanelLayout, RowsAreBalancedAndSpreadOverTheHeight)
{
    const int widths[] = {30, 30, 20, 30};
    for (int cx : widths)
        m_pPanel->Add(new SizedItem(cx));
    // Row 0 takes three items (89 pixels), row 1 the last (33).
    m_pPanel->Reposition(&DC(), Rect(104, 70));
    ASSERT_EQ(2, m_pPanel->m_nRowCount);
    CZaraBaseRibbonElement* pMoved = m_pPanel->GetElement(2);
    CZaraBaseRibbonElement* pLast = m_pPanel->GetElement(3);
    // The narrowest item of the wide row moves behind the short row's last.
    EXPECT_EQ(1, pMoved->GetRowIndex());
    EXPECT_EQ(pLast->GetRect().right + 4, pMoved->GetRect().left);
    EXPECT_EQ(pLast->GetRect().top, pMoved->GetRect().top);
    // The content width changed by less than 33 pixels: the old one stays.
    EXPECT_EQ(88, m_pPanel->m_nWidestContent);

    // The two rows share the free height in three equal gaps.
    const int nGap = (70 - 2 * 22) / 3;
    EXPECT_EQ(2 + nGap, m_pPanel->GetElement(0)->GetRect().top);
    EXPECT_EQ(2 + 22 + 2 * nGap - 1, pLast->GetRect().top);

    // Unbalanced rows keep their items.
    m_pPanel->m_bUnbalancedRows = TRUE;
    m_pPanel->Reposition(&DC(), Rect(104, 70));
    EXPECT_EQ(0, m_pPanel->GetElement(2)->GetRowIndex());
}

TEST_F(RibbonPanelLayout, CentredColumnsShareTheFreeHeight)
{
    auto* pFirst = new TestElement(ID_RT_SAVE);
    auto* pSecond = new TestElement(ID_RT_PLAIN);
    pFirst->m_bLarge = pSecond->m_bLarge = FALSE;  // intermediate: 30 x 22
    m_pPanel->Add(pFirst);
    m_pPanel->Add(pSecond);
    m_pPanel->m_bCentreColumns = TRUE;
    m_pPanel->m_bEvenColumns = TRUE;
    m_pPanel->Reposition(&DC(), Rect(400, 80));
    // The body below the caption less both margins, less the column, in
    // three gaps; the second element moves twice as far.
    const CRect rect = Rect(400, 80);
    const int nFree = rect.Height() - m_sizeCaption.cy - 2 * 2 - 44;
    const int nOffset = nFree / 3;
    EXPECT_EQ(2 + nOffset, pFirst->GetRect().top);
    EXPECT_EQ(2 + 22 + 2 * nOffset, pSecond->GetRect().top);
    EXPECT_TRUE(pFirst->m_bJustified);
}

TEST_F(RibbonPanelLayout, ColumnTableNarrowsToTheCollapsedWidth)
{
    for (int i = 0; i < 3; ++i)
        m_pPanel->Add(new TestElement(ID_RT_SAVE + i));
    const int nHeight = Rect(0, 70).Height();
    m_pPanel->RecalcWidths(&DC(), nHeight);
    ASSERT_GE(m_pPanel->m_arLevelWidths.GetSize(), 2);
    EXPECT_EQ(120, m_pPanel->m_arLevelWidths[0]);
    for (INT_PTR i = 1; i + 1 < m_pPanel->m_arLevelWidths.GetSize(); ++i)
        EXPECT_LT(m_pPanel->m_arLevelWidths[i], m_pPanel->m_arLevelWidths[i - 1]);
    EXPECT_EQ(m_nCollapsed, m_pPanel->m_arLevelWidths[m_pPanel->m_arLevelWidths.GetSize() - 1]);

    // A panel that never collapses keeps no collapsed entry.
    m_pPanel->m_bNeverCollapse = TRUE;
    m_pPanel->RecalcWidths(&DC(), nHeight);
    EXPECT_NE(m_nCollapsed, m_pPanel->m_arLevelWidths[m_pPanel->m_arLevelWidths.GetSize() - 1]);
    EXPECT_EQ(m_pPanel->m_arLevelWidths[m_pPanel->m_arLevelWidths.GetSize() - 1], m_pPanel->GetMinWidth(&DC()));
}

TEST_F(RibbonPanelLayout, HeightIsTheTallestElementPlusMargins)
{
    m_pPanel->Add(new TestElement(ID_RT_SAVE));
    TEXTMETRIC tm = {};
    DC().GetTextMetrics(&tm);
    const int nRows = 3 * (tm.tmHeight + 6);
    const int nBase = std::max<int>(66, std::max<int>(nRows, m_pPanel->GetDefaultButton().GetRegularSize(&DC()).cy));
    EXPECT_EQ(nBase + 2 * 2 + 3, m_pPanel->GetHeight(&DC()));
}

}  // namespace
