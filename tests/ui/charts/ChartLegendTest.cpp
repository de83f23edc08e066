// The separate legend object: its relation to charts, its rows and cells
// built from their series, its colours and scale, its layout and scrolling,
// its drawing into a DIB section and its mouse handling and messages.

#include <functional>

#include <gtest/gtest.h>

#include "HeapCheck.h"
#include "../visual/VisualTestCanvas.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartLegendCell.h"
#include "CZaraChartLegendEntry.h"
#include "CZaraChartLegendVisualObject.h"
#include "CZaraChartSeries.h"
#include "CZaraChartTrendFormula.h"
#include "ChartTestHelpers.h"
#include "ZaraChartGlobals.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace chart_legend_test_unit {

namespace {

// Full-strength channels read back from the canvas as exact values, kRed as 0xFF0000 and kYellow
// as 0xFFFF00, so the drawing tests can compare pixels without a tolerance.
const CZaraColor kRed(1.0, 0.0, 0.0, 1.0);
const CZaraColor kGreen(0.0, 1.0, 0.0, 1.0);
const CZaraColor kBlue(0.0, 0.0, 1.0, 1.0);
const CZaraColor kYellow(1.0, 1.0, 0.0, 1.0);

// A cell whose content has a size a test gives it.
class CFixedCell : public CZaraChartLegendCell {
    // Runtime class data lets the legend create these cells itself when a test names the class in
    // m_pCustomCellClass; that needs the default constructor below.
    DECLARE_DYNCREATE(CFixedCell)

public:
    // Without margins CalcSize gives back the content size itself, so a cell made as 30 x 10 adds
    // exactly 30 x 10 to the layout sums in the tests.
    CFixedCell() { m_format.m_sizeContentMargins = CZaraSize(); }
    CFixedCell(double cx, double cy) : CFixedCell() { m_content = CZaraSize(cx, cy); }
    // Stands in for measuring text, which keeps the expected layout numbers independent of fonts.
    CZaraSize CalcCustomContentSize(CZaraGraphicsManager* /*pGM*/) override { return m_content; }
    void OnMouseDown(const CZaraPoint& /*pt*/) override { m_nDowns++; }
    void OnMouseUp(const CZaraPoint& /*pt*/) override { m_nUps++; }

    CZaraSize m_content;
    int m_nDowns = 0;
    int m_nUps = 0;
};
IMPLEMENT_DYNCREATE(CFixedCell, CZaraChartLegendCell)

// A legend whose owner may answer its messages and whose rows a test replaces.
class CTestLegend : public CZaraChartLegendVisualObject {
public:
    // Rows of fixed cells in place of the content, which counts as created.
    void SetRows(const std::vector<std::vector<CZaraSize>>& rows)
    {
        // The content must count as created first; otherwise the next layout would build rows from
        // the series and replace the fixed ones.
        if (!m_bContentCreated)
            CreateContent();
        RemoveAllEntries();
        for (const auto& cells : rows) {
            CZaraChartLegendEntry* pEntry = CreateLegendEntry();
            // The new cell is handed over to the entry, and the tests do not delete it themselves.
            for (const CZaraSize& size : cells)
                pEntry->AddCell(new CFixedCell(size.cx, size.cy));
            m_entries.AddTail(pEntry);
        }
        // The rows were put into the list directly, so the layout has to be marked stale by hand
        // before column widths and positions are worked out again.
        m_bLayoutValid = FALSE;
    }
    // Writes the offset without limiting it; the next drawing brings it back into range.
    void SetScrollOffset(double dbl) { m_dblScrollOffset = dbl; }
};

// An owner window, a host window with the legend in it, and a chart.
class ChartLegendTest : public ::testing::Test {
protected:
    ChartLegendTest()
    {
        // The ID comes back in the messages: as the whole wParam of a mouse press and as the low
        // word of the after-draw message.
        m_legend.SetID(7);
        m_chart.SetTitle(L"Sales");
    }

    CZaraChartSeries* AddSeries(LPCWSTR lpszName, std::initializer_list<double> values)
    {
        // The index one past the last series makes GetSeries create a new one, so series are
        // appended in the order of the calls.
        const int nIndex = m_chart.GetSeriesCount(TRUE);
        CZaraChartSeries* pSeries = m_chart.GetSeries(nIndex, TRUE);
        pSeries->SetName(lpszName);
        for (double v : values)
            pSeries->AddDataPointY(v);
        return pSeries;
    }
    CString LabelOf(int nRow)
    {
        CZaraChartLegendEntry* pEntry = m_legend.GetEntry(nRow);
        return pEntry != NULL ? pEntry->GetCell(pEntry->GetCellCount() - 1)->m_strText : CString(L"<none>");
    }
    // Picks one kind of message out of all that the owner recorded, in the order they arrived.
    std::vector<RecordedMessage> MessagesOf(UINT nMessage) const
    {
        std::vector<RecordedMessage> found;
        for (const RecordedMessage& m : m_owner.m_messages)
            if (m.nMessage == nMessage)
                found.push_back(m);
        return found;
    }

    // Declared before the hosted legend and so destroyed after it: at the end of a test the legend
    // detaches from a chart that still exists.
    CTestChart m_chart;
    CHosted<CTestLegend> m_hosted;
    // Both references point into m_hosted and so must stay declared after it, because members are
    // initialised in the order of their declaration.
    CRecordingOwner& m_owner = m_hosted.m_owner;
    CTestLegend& m_legend = m_hosted.m_object;
};

}  // namespace

// --- Relation to charts --------------------------------------------------

TEST_F(ChartLegendTest, ChartAndLegendListsStayInStep)
{
    CTestChart other;
    EXPECT_TRUE(m_legend.AddRelatedChart(&m_chart));
    EXPECT_FALSE(m_legend.AddRelatedChart(&m_chart));
    EXPECT_FALSE(m_legend.AddRelatedChart(NULL));
    EXPECT_TRUE(m_legend.AddRelatedChart(&other));
    // Four calls add two charts: the repeated one and the NULL are refused and leave the list as
    // it was.
    ASSERT_EQ(2, m_legend.GetRelatedChartCount());
    EXPECT_EQ(&m_chart, m_legend.GetRelatedChart(0));
    EXPECT_EQ(&other, m_legend.GetRelatedChart(1));
    EXPECT_EQ(NULL, m_legend.GetRelatedChart(2));
    EXPECT_EQ(NULL, m_legend.GetRelatedChart(-1));
    // Adding from the legend's side also enters the legend in the chart's own list.
    EXPECT_NE(nullptr, m_chart.GetRelatedLegends().Find(&m_legend));

    // From the legend's side, then from the chart's; twice is harmless.
    EXPECT_TRUE(m_legend.RemoveRelatedChart(&m_chart, FALSE));
    // The second removal finds nothing and reports FALSE.
    EXPECT_FALSE(m_legend.RemoveRelatedChart(&m_chart, FALSE));
    EXPECT_TRUE(m_chart.GetRelatedLegends().IsEmpty());
    other.RemoveLegend(&m_legend, FALSE);
    other.RemoveLegend(&m_legend, FALSE);
    EXPECT_TRUE(other.GetRelatedLegends().IsEmpty());
    EXPECT_EQ(0, m_legend.GetRelatedChartCount());
    EXPECT_FALSE(m_legend.IsContentCreated());
}

TEST_F(ChartLegendTest, DestroyingEitherSideDetachesItFromTheOther)
{
    {
        // The inner block ends this chart's life before the checks, so its destructor has to take
        // it out of the legend's list; otherwise the legend would keep a dangling pointer.
        CTestChart chart;
        m_legend.AddRelatedChart(&chart);
        m_legend.AddRelatedChart(&m_chart);
    }
    ASSERT_EQ(1, m_legend.GetRelatedChartCount());
    EXPECT_EQ(&m_chart, m_legend.GetRelatedChart(0));
    {
        // The same from the other side: the chart lists two legends while this one lives and must
        // be back to one after the block.
        CZaraChartLegendVisualObject legend;
        legend.AddRelatedChart(&m_chart);
        EXPECT_EQ(2, m_chart.GetRelatedLegends().GetCount());
    }
    ASSERT_EQ(1, m_chart.GetRelatedLegends().GetCount());
    EXPECT_EQ(&m_legend, m_chart.GetRelatedLegends().GetHead());
}

// --- Content -------------------------------------------------------------

TEST_F(ChartLegendTest, RowsFollowChartsSeriesAndVisibleDataPoints)
{
    // The rows expected in all: one for North, none for Hidden, two for the visible points of
    // Points, none for NoPoints and one for the second chart, 1 + 0 + 2 + 0 + 1 = 4.
    AddSeries(L"North", {1.0, 2.0});
    CZaraChartSeries* pHidden = AddSeries(L"Hidden", {1.0});
    pHidden->m_bShowInLegend = FALSE;
    CZaraChartSeries* pPoints = AddSeries(L"Points", {1.0, 2.0, 3.0});
    // Colouring each point separately also turns on an entry for each point, so this series gives
    // rows for its points and not one under its name.
    pPoints->SetColorEachDataPoint(TRUE);
    pPoints->GetDataPointAt(0)->m_strLegendLabelText = L"First";
    pPoints->GetDataPointAt(1)->m_bVisible = FALSE;
    CZaraChartSeries* pNone = AddSeries(L"NoPoints", {1.0});
    // With entries per point and its only point hidden, the series gives no row at all; it does
    // not fall back to a row with its name.
    pNone->m_bLegendPerDataPoint = TRUE;
    pNone->GetDataPointAt(0)->m_bVisible = FALSE;
    CTestChart second;
    second.GetSeries(0)->SetName(L"Other");

    m_legend.AddRelatedChart(&m_chart);
    m_legend.AddRelatedChart(&second);
    m_legend.CreateContent();
    ASSERT_EQ(4, m_legend.GetEntryCount());
    EXPECT_EQ(CString(L"North"), LabelOf(0));
    // The point's own legend text, else its label by the series kind's
    // legend content (a line point: its number without X values).
    EXPECT_EQ(CString(L"First"), LabelOf(1));
    EXPECT_EQ(CString(L"3"), LabelOf(2));
    // The cell keeps the point's index within the series, 2, although the point is the second one
    // listed because point 1 is hidden.
    EXPECT_EQ(2, m_legend.GetEntry(2)->GetCell(0)->m_nDataPointIndex);
    EXPECT_EQ(CString(L"Other"), LabelOf(3));
    EXPECT_EQ(&second, m_legend.GetEntry(3)->GetCell(0)->m_pChart);

    // Key then label; every cell knows its row.
    CZaraChartLegendEntry* pRow = m_legend.GetEntry(0);
    ASSERT_EQ(2, pRow->GetCellCount());
    EXPECT_EQ(CZaraChartLegendCell::KIND_KEY, pRow->GetCell(0)->m_nKind);
    EXPECT_EQ(CZaraChartLegendCell::KIND_LABEL, pRow->GetCell(1)->m_nKind);
    EXPECT_EQ(pRow, pRow->GetCell(1)->m_pEntry);
    // An index of -1 marks a cell that stands for the whole series and not for one point.
    EXPECT_EQ(-1, pRow->GetCell(1)->m_nDataPointIndex);
    EXPECT_EQ(CZaraSize(6.0, 3.0), pRow->GetCell(1)->m_format.m_sizeContentMargins);
}

TEST_F(ChartLegendTest, ATrendLineIsOneEntryWhateverItsSourcesPoints)
{
    CZaraChartSeries* pSource = AddSeries(L"Data", {2.0, 4.0, 6.0});
    // The trend series gets no points of its own; its line comes from the formula over the source
    // series.
    CZaraChartSeries* pTrend = AddSeries(L"Trend", {});
    CZaraChartTrendFormula formula(DAROChartTrendLinear);
    formula.SetSourceSeries(pSource);
    pTrend->SetFormula(formula);
    pTrend->m_bLegendPerDataPoint = TRUE;

    struct Case {
        BOOL bPerPoint;
        int nCount;
        BOOL bFirst;
        BOOL bSecond;
    };
    // Both modes must give the same answer: one entry, found at index 0, and nothing at index 1,
    // although the source has three points.
    const Case cases[] = {{TRUE, 1, TRUE, FALSE}, {FALSE, 1, TRUE, FALSE}};
    for (const Case& c : cases) {
        pTrend->m_bLegendPerDataPoint = c.bPerPoint;
        EXPECT_EQ(c.nCount, pTrend->GetLegendEntryCount()) << c.bPerPoint;
        EXPECT_EQ(c.bFirst, pTrend->IsDataPointLegendEntryVisible(0)) << c.bPerPoint;
        EXPECT_EQ(c.bSecond, pTrend->IsDataPointLegendEntryVisible(1)) << c.bPerPoint;
    }

    // Listed per point, the line still has its one row, under its name.
    pTrend->m_bLegendPerDataPoint = TRUE;
    m_legend.AddRelatedChart(&m_chart);
    m_legend.CreateContent();
    ASSERT_EQ(2, m_legend.GetEntryCount());
    EXPECT_EQ(CString(L"Data"), LabelOf(0));
    EXPECT_EQ(CString(L"Trend"), LabelOf(1));
    EXPECT_EQ(pTrend, m_legend.GetEntry(1)->GetCell(0)->m_pSeries);

    // The chart's own legend gives it a key and a label too.
    CCanvas canvas(400, 300);
    // The chart needs a rectangle and a layout pass before its own legend has places for the key
    // and label.
    m_chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    m_chart.RecalcLayout(canvas.GM());
    EXPECT_FALSE(pTrend->m_rectLegendKey.IsRectEmpty());
    EXPECT_FALSE(pTrend->m_rectLegendLabel.IsRectEmpty());
}

TEST_F(ChartLegendTest, LabelOfADataPointWithoutPerPointEntriesIsTheSeriesNameElseItsOwnOrFormattedText)
{
    CZaraChartSeries* pSeries = AddSeries(L"North", {1.0});
    pSeries->GetDataPointAt(0)->m_strLegendLabelText = L"Own";
    // A cell takes its text when it is built, so the series name must be set before this line.
    CZaraChartLegendCell cell(&m_chart, pSeries, 0, CZaraChartLegendCell::KIND_LABEL);
    EXPECT_EQ(CString(L"North"), cell.m_strText);
    pSeries->SetColorEachDataPoint(TRUE);
    // The text is a copy held in the cell. Changes to the series or the point show up after
    // UpdateFormat, which is why each step below calls it again.
    cell.UpdateFormat();
    EXPECT_EQ(CString(L"Own"), cell.m_strText);
    pSeries->GetDataPointAt(0)->m_strLegendLabelText.Empty();
    cell.UpdateFormat();
    // With no text of its own the point falls back to its number, counted from 1, so index 0 gives
    // "1".
    EXPECT_EQ(CString(L"1"), cell.m_strText);
}

TEST_F(ChartLegendTest, ChartNameCellsLeadEveryRowWithTheChartsTitle)
{
    AddSeries(L"North", {1.0});
    AddSeries(L"South", {1.0});
    // Has to be set before CreateContent, which decides then which cells each row gets.
    m_legend.GetTableFormat().m_bChartNameCells = TRUE;
    m_legend.AddRelatedChart(&m_chart);
    m_legend.CreateContent();
    ASSERT_EQ(2, m_legend.GetEntryCount());
    for (int i = 0; i < 2; i++) {
        CZaraChartLegendEntry* pRow = m_legend.GetEntry(i);
        // Chart name, key and label: the name cell comes first and moves the other two up by one
        // index.
        ASSERT_EQ(3, pRow->GetCellCount());
        EXPECT_EQ(CZaraChartLegendCell::KIND_CHART_NAME, pRow->GetCell(0)->m_nKind);
        EXPECT_EQ(CString(L"Sales"), pRow->GetCell(0)->m_strText);
        EXPECT_EQ(-1, pRow->GetCell(0)->m_nDataPointIndex);
    }
}

TEST_F(ChartLegendTest, CellsTakeTheSeriesColoursAndTheThemesTextBrush)
{
    CZaraChartSeries* pSeries = AddSeries(L"North", {1.0});
    // Index -1 addresses the format of the series as a whole. The colours are set before the cells
    // below are built because a cell reads its format in its constructor.
    pSeries->GetDataPointFormat(-1, FALSE)->m_elementFormat.Fill().SetColor(kRed);
    pSeries->GetDataPointFormat(-1, FALSE)->m_legendLabelFormat.Fill().SetColor(kYellow);
    CZaraChartLegendCell key(&m_chart, pSeries, -1, CZaraChartLegendCell::KIND_KEY);
    CZaraChartLegendCell label(&m_chart, pSeries, -1, CZaraChartLegendCell::KIND_LABEL);
    EXPECT_EQ(kRed, key.m_format.m_brKeyFill.GetColor());
    EXPECT_EQ(m_chart.GetColors().GetBrush(CZaraChartColorTheme::LEGEND_TEXT).GetColor(),
              label.m_format.m_brText.GetColor());
    // Only a label cell takes the label's fill.
    EXPECT_EQ(kYellow, label.m_format.m_brFill.GetColor());
    EXPECT_TRUE(key.m_format.m_brFill.IsEmpty());

    // A cell without a series follows the chart title's look.
    m_chart.m_titleFormat.m_brText.SetColor(kBlue);
    CZaraChartLegendCell name(&m_chart, pSeries, -1, CZaraChartLegendCell::KIND_CHART_NAME);
    EXPECT_EQ(kBlue, name.m_format.m_brText.GetColor());
    EXPECT_EQ(m_chart.GetColors().GetBrush(CZaraChartColorTheme::TITLE_FILL).GetColor(),
              name.m_format.m_brFill.GetColor());
}

TEST_F(ChartLegendTest, CustomCellsTakeTheirLookFromTheLegendsFirstChart)
{
    m_chart.m_titleFormat.m_brText.SetColor(kGreen);
    CZaraChartLegendEntry lonely;
    CZaraChartLegendCell* pLonely = new CZaraChartLegendCell;
    lonely.AddCell(pLonely);
    // An entry outside a legend has no chart to take colours from, so the cell's text brush stays
    // empty.
    EXPECT_TRUE(pLonely->m_format.m_brText.IsEmpty());

    m_legend.AddRelatedChart(&m_chart);
    // An entry made by the legend knows that legend, and through it the first related chart, so
    // AddCell can give the cell its look at once.
    CZaraChartLegendEntry* pEntry = m_legend.CreateLegendEntry();
    CZaraChartLegendCell* pCell = new CZaraChartLegendCell;
    pEntry->AddCell(pCell);
    EXPECT_EQ(kGreen, pCell->m_format.m_brText.GetColor());
    EXPECT_EQ(CZaraChartLegendCell::KIND_CUSTOM, pCell->m_nKind);
    // This entry was not put into the legend's list, so the test has to delete it.
    delete pEntry;

    // Cells of a custom class; a class that is not a cell cannot serve.
    AddSeries(L"North", {1.0});
    // The legend creates its cells from this runtime class and then fills in kind, chart and
    // series as it does for its own cells.
    m_legend.m_pCustomCellClass = RUNTIME_CLASS(CFixedCell);
    m_legend.CreateContent();
    ASSERT_EQ(1, m_legend.GetEntryCount());
    CZaraChartLegendCell* pCustom = m_legend.GetEntry(0)->GetCell(1);
    EXPECT_TRUE(pCustom->IsKindOf(RUNTIME_CLASS(CFixedCell)));
    EXPECT_EQ(CZaraChartLegendCell::KIND_LABEL, pCustom->m_nKind);
    EXPECT_EQ(&m_chart, pCustom->m_pChart);
    // The entry class has runtime class data but does not derive from the cell class. The legend
    // must notice that and build its rows with usable cells all the same.
    m_legend.m_pCustomCellClass = RUNTIME_CLASS(CZaraChartLegendEntry);
    m_legend.CreateContent();
    EXPECT_EQ(CString(L"North"), LabelOf(0));
}

TEST_F(ChartLegendTest, ContentCreatedMessageLetsTheOwnerSeeTheRows)
{
    AddSeries(L"North", {1.0});
    m_legend.AddRelatedChart(&m_chart);
    // Set before CreateContent because the message is sent during that call.
    m_owner.m_nWatched = zara::chart::MsgLegendContentCreated();
    m_legend.CreateContent();
    ASSERT_EQ(1u, m_owner.m_messages.size());
    EXPECT_EQ(0u, m_owner.m_messages[0].wParam);
    // The legend travels in lParam and wParam is 0, unlike the mouse and after-draw messages,
    // whose wParam carries the ID.
    EXPECT_EQ(reinterpret_cast<LPARAM>(&m_legend), m_owner.m_messages[0].lParam);
    EXPECT_TRUE(m_legend.IsContentCreated());
}

// --- Colours and scale -------------------------------------------------

TEST_F(ChartLegendTest, EmptyBrushesComeFromTheChartAndAForcedThemeReplacesSetOnes)
{
    // A reference to the legend's own table, so every check below sees the current brushes without
    // fetching it again.
    DAROChartFormatLegendTable& table = m_legend.GetTableFormat();
    m_legend.ApplyColorTheme(FALSE, NULL);  // no chart: nothing
    EXPECT_TRUE(table.m_brBackground.IsEmpty());

    m_legend.AddRelatedChart(&m_chart);
    table.m_brBackground.SetColor(kRed);
    // FALSE fills just the brushes that are still empty: the red background set by hand stays and
    // the content brush comes from the theme.
    m_legend.ApplyColorTheme(FALSE, NULL);
    const CZaraChartColorTheme& theme = m_chart.GetColors();
    EXPECT_EQ(kRed, table.m_brBackground.GetColor());
    EXPECT_EQ(theme.GetBrush(CZaraChartColorTheme::LEGEND_FILL).GetColor(), table.m_brContent.GetColor());
    EXPECT_EQ(theme.GetBrush(CZaraChartColorTheme::LEGEND_OUTLINE).GetColor(),
              table.m_lineFormat.m_brLine.GetColor());
    EXPECT_EQ(theme.GetBrush(CZaraChartColorTheme::TITLE_TEXT).GetColor(),
              table.m_titleFormat.m_brText.GetColor());

    // The chart's own formats come before the theme.
    m_chart.m_legendAreaFormat.Fill().SetColor(kBlue);
    m_chart.m_chartAreaFormat.Fill().SetColor(kGreen);
    // Giving the chart new colours reaches its legends too, this time by force: the red background
    // set by hand gives way to the chart area's green.
    m_chart.SetColors(CZaraChartColorTheme(3));
    EXPECT_EQ(kGreen, table.m_brBackground.GetColor());
    EXPECT_EQ(kBlue, table.m_brContent.GetColor());
    EXPECT_FALSE(m_legend.IsContentCreated());
}

TEST_F(ChartLegendTest, ScaleRatioScalesTheMarginsOfTableAndCells)
{
    AddSeries(L"North", {1.0});
    m_legend.AddRelatedChart(&m_chart);
    m_legend.CreateContent();
    CCanvas canvas(100, 100);
    CZaraChartLegendCell* pLabel = m_legend.GetEntry(0)->GetCell(1);
    // Measured before the ratio changes, as the yardstick for the size afterwards.
    const CZaraSize before = pLabel->CalcSize(canvas.GM());

    m_legend.SetScaleRatio(CZaraSize(2.0, 2.0));
    // The default margins double in both directions, from 10 to 20 for the table and from 6 x 3 to
    // 12 x 6 for the cell.
    EXPECT_EQ(CZaraSize(20.0, 20.0), m_legend.GetTableFormat().GetContentMargins());
    EXPECT_EQ(CZaraSize(12.0, 6.0), pLabel->m_format.GetContentMargins());
    EXPECT_FALSE(m_legend.IsLayoutValid());
    const CZaraSize after = pLabel->CalcSize(canvas.GM());
    // The text is measured with the font scaled by 2.
    EXPECT_NEAR(2.0 * (before.cy - 6.0), after.cy - 12.0, 3.0);
    // The width gets a looser bound for the same reason. A text 40 wide, for example, must come
    // out wider than 1.6 x 40 = 64 once the margins of 2 x 12 are taken off.
    EXPECT_GT(after.cx - 24.0, 1.6 * (before.cx - 12.0));
    // The content made later gets the ratio too.
    m_legend.CreateContent();
    EXPECT_EQ(CZaraSize(12.0, 6.0), m_legend.GetEntry(0)->GetCell(0)->m_format.GetContentMargins());
}

// --- Size and layout -----------------------------------------------------

TEST_F(ChartLegendTest, WithoutAChartTheLegendHasNoSize)
{
    CCanvas canvas(10, 10);
    EXPECT_EQ(CZaraSize(), m_legend.GetLegendSize(TRUE, canvas.GM()));
    // Without a chart the answer is settled before any measuring, so even a NULL graphics manager
    // will do.
    EXPECT_EQ(CZaraSize(), m_legend.GetLegendSize(FALSE, NULL));
}

TEST_F(ChartLegendTest, VerticalColumnsTakeTheirWidestCellAndMarginsComeOnTop)
{
    m_legend.AddRelatedChart(&m_chart);
    m_legend.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    m_legend.SetRows({{CZaraSize(30, 10), CZaraSize(50, 12)}, {CZaraSize(40, 15), CZaraSize(20, 5)}});
    CCanvas canvas(10, 10);
    // Column widths are max(30, 40) = 40 and max(50, 20) = 50, together 90. Row heights are
    // max(10, 12) = 12 and max(15, 5) = 15, together 27.
    EXPECT_EQ(CZaraSize(90.0, 27.0), m_legend.GetLegendSize(FALSE, canvas.GM()));
    // TRUE adds the table's margins of 10 on each side: 90 + 20 = 110 and 27 + 20 = 47.
    EXPECT_EQ(CZaraSize(110.0, 47.0), m_legend.GetLegendSize(TRUE, canvas.GM()));
    EXPECT_DOUBLE_EQ(40.0, m_legend.GetColumnWidth(0));
    EXPECT_DOUBLE_EQ(50.0, m_legend.GetColumnWidth(1));
    // A column index past the last gives 0 and no failure.
    EXPECT_DOUBLE_EQ(0.0, m_legend.GetColumnWidth(2));
    // The height of the tallest row, not of the first.
    EXPECT_DOUBLE_EQ(15.0, m_legend.GetRowHeight());

    // Centred in the legend; rows placed one under the other, cells as wide as their columns.
    m_legend.RecalcLayout(canvas.GM());
    // The 90 x 27 block is centred in 400 x 300: left (400 - 90) / 2 = 155 and top (300 - 27) / 2
    // = 136.5. The second row then starts 12 lower, at 148.5.
    EXPECT_EQ(CZaraRect(155.0, 136.5, 245.0, 163.5), m_legend.GetContentRect());
    CZaraChartLegendEntry* pSecond = m_legend.GetEntry(1);
    EXPECT_EQ(CZaraPoint(155.0, 148.5), pSecond->GetPosition());
    // The cell asked for 30 x 10 but is stretched to its column's 40 and its row's 12.
    EXPECT_EQ(CZaraSize(40.0, 12.0), m_legend.GetEntry(0)->GetCell(0)->GetSize());
    EXPECT_EQ(CZaraSize(50.0, 15.0), pSecond->GetCell(1)->GetSize());

    // Equal row heights; near and far alignment.
    m_legend.GetTableFormat().m_bEqualRowHeights = TRUE;
    m_legend.m_nHorzAlign = CZaraChartLegendVisualObject::ALIGN_NEAR;
    m_legend.m_nVertAlign = CZaraChartLegendVisualObject::ALIGN_FAR;
    m_legend.RecalcLayout(canvas.GM());
    // Near puts the left edge at the margin of 10, and far puts the bottom edge at 300 - 10 = 290,
    // which makes the top 290 - 27 = 263.
    EXPECT_EQ(CZaraRect(10.0, 263.0, 100.0, 290.0), m_legend.GetContentRect());
    // The first row needs 12 by itself and is raised to the 15 of the tallest one.
    EXPECT_DOUBLE_EQ(15.0, m_legend.GetEntry(0)->GetSize().cy);
}

TEST_F(ChartLegendTest, ATitleWiderThanTheColumnsWidensThemEvenlyUnlessItDoesNotFit)
{
    m_legend.AddRelatedChart(&m_chart);
    m_legend.SetTitle(L"A rather long legend title");
    m_legend.GetTableFormat().m_bShowTitle = TRUE;
    m_legend.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
    m_legend.SetRows({{CZaraSize(10, 10), CZaraSize(20, 10)}});
    CCanvas canvas(10, 10);
    const CZaraSize size = m_legend.GetLegendSize(FALSE, canvas.GM());
    const CZaraSize title = m_legend.GetTitleSize();
    // The sums below hold only for a title wider than the two columns' 10 + 20 = 30, so a font
    // that makes it narrower must stop the test here.
    ASSERT_GT(title.cx, 30.0);
    EXPECT_DOUBLE_EQ(title.cx, size.cx);
    EXPECT_DOUBLE_EQ(10.0 + title.cy, size.cy);
    // The missing width is split evenly between the columns, whatever their own widths. With a
    // title 150 wide, each gets (150 - 30) / 2 = 60, giving 70 and 80.
    EXPECT_DOUBLE_EQ(10.0 + (title.cx - 30.0) / 2.0, m_legend.GetColumnWidth(0));
    EXPECT_DOUBLE_EQ(20.0 + (title.cx - 30.0) / 2.0, m_legend.GetColumnWidth(1));

    // A legend too narrow for the title keeps the columns when told to.
    m_legend.GetTableFormat().m_bWidenColumnsForTitle = FALSE;
    // Of the 40 units the margins leave 20, less than the title needs, so with widening switched
    // off the columns stay at 10 and 20.
    m_legend.SetRect(CZaraRect(0.0, 0.0, 40.0, 300.0));
    EXPECT_DOUBLE_EQ(30.0, m_legend.GetLegendSize(FALSE, canvas.GM()).cx);
    EXPECT_DOUBLE_EQ(10.0, m_legend.GetColumnWidth(0));
    m_legend.GetTableFormat().m_bWidenColumnsForTitle = TRUE;
    // Writing to the flag through the reference cannot tell the legend that anything changed, so
    // the layout has to be invalidated explicitly before it is measured again.
    m_legend.InvalidateLayout(FALSE);
    EXPECT_DOUBLE_EQ(title.cx, m_legend.GetLegendSize(FALSE, canvas.GM()).cx);
}

TEST_F(ChartLegendTest, HorizontalRowsStandSideBySideAtTheTallestHeight)
{
    m_legend.AddRelatedChart(&m_chart);
    m_legend.SetVerticalLayout(FALSE);
    m_legend.SetRect(CZaraRect(0.0, 0.0, 400.0, 100.0));
    m_legend.SetRows({{CZaraSize(30, 10), CZaraSize(50, 12)}, {CZaraSize(40, 25)}});
    CCanvas canvas(10, 10);
    // Widths add up over all cells, 30 + 50 + 40 = 120, and the height is that of the tallest
    // cell, 25.
    EXPECT_EQ(CZaraSize(120.0, 25.0), m_legend.GetLegendSize(FALSE, canvas.GM()));
    // Shared columns exist only in the vertical layout; here each cell keeps its own width.
    EXPECT_EQ(0, m_legend.GetColumnCount());
    m_legend.RecalcLayout(canvas.GM());
    CZaraChartLegendEntry* pFirst = m_legend.GetEntry(0);
    EXPECT_DOUBLE_EQ(25.0, pFirst->GetSize().cy);
    EXPECT_EQ(CZaraSize(30.0, 25.0), pFirst->GetCell(0)->GetSize());
    // The second row starts where the first one ends, 30 + 50 = 80 further right.
    EXPECT_DOUBLE_EQ(pFirst->GetPosition().x + 80.0, m_legend.GetEntry(1)->GetPosition().x);
}

TEST_F(ChartLegendTest, CellContentIsAlignedInsideTheMargins)
{
    CFixedCell cell(20.0, 10.0);
    cell.m_format.m_sizeContentMargins = CZaraSize(6.0, 3.0);
    CCanvas canvas(10, 10);
    // Margins count twice in each direction: 20 + 2 x 6 = 32 and 10 + 2 x 3 = 16.
    EXPECT_EQ(CZaraSize(32.0, 16.0), cell.CalcSize(canvas.GM()));
    const CZaraRect rect(0.0, 0.0, 100.0, 40.0);
    struct {
        int nAlign;
        double dblLeft;
    } cases[] = {{0, 6.0}, {1, 74.0}, {2, 40.0}, {7, 40.0}};
    for (const auto& c : cases) {
        cell.m_format.m_nContentAlignment = c.nAlign;
        EXPECT_EQ(CZaraRect(c.dblLeft, 15.0, c.dblLeft + 20.0, 25.0), cell.GetContentRect(rect)) << c.nAlign;
    }
}

// --- Scrolling -----------------------------------------------------------

TEST_F(ChartLegendTest, ForwardAndBackButtonsPageThroughRowsThatDoNotFit)
{
    m_legend.AddRelatedChart(&m_chart);
    m_legend.SetRect(CZaraRect(0.0, 0.0, 100.0, 220.0));
    m_legend.SetRows({{CZaraSize(50, 100)}, {CZaraSize(50, 100)}, {CZaraSize(50, 100)}});
    CCanvas canvas(100, 220);
    // Drawing does the layout, and it also decides which scroll buttons are visible and where they
    // lie, so nothing below can be checked before it.
    canvas.Paint([&](CZaraGraphicsManager* pGM) { m_legend.OnDraw(pGM, CZaraRect(), 3); });
    // A reference to the legend's own rectangle, which therefore follows the later drawings.
    const CZaraRect& C = m_legend.GetContentRect();
    // The legend's 220 less two margins of 10 leaves 200 for rows that need 300, so 100 is out of
    // view and the furthest valid offset is -100.
    EXPECT_DOUBLE_EQ(200.0, C.Height());
    EXPECT_FALSE(m_legend.GetBackButton().IsVisible());
    ASSERT_TRUE(m_legend.GetForwardButton().IsVisible());
    // The button is a 16 x 16 square in the bottom right corner of the content.
    EXPECT_EQ(CZaraRect(C.right - 16.0, C.bottom - 16.0, C.right, C.bottom), m_legend.GetForwardButton().m_rect);
    EXPECT_DOUBLE_EQ(100.0, m_legend.GetScrollStep());

    // Forward to the end: the offset stops at the limit.
    const CZaraPoint ptForward = m_legend.GetForwardButton().m_rect.CenterPoint();
    EXPECT_TRUE(m_legend.OnMouseDown(0, ptForward));
    // A press on the button also arms the repeat: while the button is held, the event comes again
    // for as long as the pointer is in this rectangle.
    EXPECT_EQ(CZaraChartLegendVisualObject::SCROLL_EVENT_ID, m_legend.GetClickAndHoldEvent());
    EXPECT_EQ(m_legend.GetForwardButton().m_rect, m_legend.GetClickAndHoldRect());
    m_legend.OnMouseUp(0, ptForward);
    // Calls the repeat directly in place of waiting for a timer. It scrolls a second step, so the
    // offset is -100 - 100 = -200, past the limit until the next drawing.
    m_legend.OnClickAndHoldEvent(CZaraChartLegendVisualObject::SCROLL_EVENT_ID, ptForward);
    EXPECT_DOUBLE_EQ(-200.0, m_legend.GetScrollOffset());
    canvas.Paint([&](CZaraGraphicsManager* pGM) { m_legend.OnDraw(pGM, CZaraRect(), 3); });
    // Drawing pulls the offset back from -200 to the limit, 200 - 300 = -100. The end is now in
    // view, so the forward button goes and the back button appears.
    EXPECT_DOUBLE_EQ(-100.0, m_legend.GetScrollOffset());
    EXPECT_FALSE(m_legend.GetForwardButton().IsVisible());
    ASSERT_TRUE(m_legend.GetBackButton().IsVisible());
    EXPECT_EQ(CZaraPoint(C.right - 16.0, C.top + 0.5), m_legend.GetBackButton().m_rect.TopLeft());
    // The hidden forward button no longer scrolls.
    EXPECT_FALSE(m_legend.OnScrollButton(ptForward));

    // Back to the start.
    EXPECT_TRUE(m_legend.OnMouseDown(0, m_legend.GetBackButton().m_rect.CenterPoint()));
    // One step back from -100 gives 0, and this drawing swaps the two buttons again.
    canvas.Paint([&](CZaraGraphicsManager* pGM) { m_legend.OnDraw(pGM, CZaraRect(), 3); });
    EXPECT_DOUBLE_EQ(0.0, m_legend.GetScrollOffset());
    EXPECT_FALSE(m_legend.GetBackButton().IsVisible());
    EXPECT_TRUE(m_legend.GetForwardButton().IsVisible());

    // Once everything fits, the offset returns to 0 and both buttons go.
    m_legend.SetScrollOffset(-100.0);
    m_legend.SetRect(CZaraRect(0.0, 0.0, 100.0, 400.0));
    canvas.Paint([&](CZaraGraphicsManager* pGM) { m_legend.OnDraw(pGM, CZaraRect(), 3); });
    EXPECT_DOUBLE_EQ(0.0, m_legend.GetScrollOffset());
    EXPECT_FALSE(m_legend.GetForwardButton().IsVisible());
}

TEST_F(ChartLegendTest, AVerticalLegendScrollsOnlyVertically)
{
    m_legend.AddRelatedChart(&m_chart);
    m_legend.SetRect(CZaraRect(0.0, 0.0, 60.0, 60.0));
    m_legend.SetRows({{CZaraSize(200, 100)}});
    CCanvas canvas(60, 60);
    canvas.Paint([&](CZaraGraphicsManager* pGM) { m_legend.OnDraw(pGM, CZaraRect(), 3); });
    // The cell of 200 x 100 is too big both ways, and the content is cut to the legend less its
    // margins, 60 - 20 = 40 in each direction.
    EXPECT_EQ(CZaraRect(10.0, 10.0, 50.0, 50.0), m_legend.GetContentRect());
    // The forward button points down: its bottom centre is the arrow's apex.
    const CZaraRect& rect = m_legend.GetForwardButton().m_rect;
    // The corner is worked out from the content's edge: 50 - 16 = 34 in both directions.
    EXPECT_EQ(CZaraRect(34.0, 34.0, 50.0, 50.0), rect);
    m_legend.SetVerticalLayout(FALSE);
    // Any offset below 0 means that something lies before the visible part, which is what brings
    // up the back button.
    m_legend.SetScrollOffset(-10.0);
    canvas.Paint([&](CZaraGraphicsManager* pGM) { m_legend.OnDraw(pGM, CZaraRect(), 3); });
    // In a horizontal legend the back button moves to the left edge, from 10 to 26, at the bottom
    // of the content.
    EXPECT_EQ(CZaraRect(10.0, 34.0, 26.0, 50.0), m_legend.GetBackButton().m_rect);
}

// --- Drawing -------------------------------------------------------------

namespace {

// A legend over a 200 x 100 canvas with one series row in the theme's colours
// but for the brushes a test sets.
class ChartLegendDrawingTest : public ChartLegendTest {
protected:
    void SetUp() override
    {
        CZaraChartSeries* pSeries = AddSeries(L"North", {1.0});
        // A line key: the marker in the middle of the line.
        pSeries->SetMarkerOptions(0, TRUE, 7);
        // Yellow is used for no other part, so a yellow pixel can come only from the key's marker.
        pSeries->GetDataPointFormat(-1, FALSE)->m_marker.Fill().SetColor(kYellow);
        m_legend.AddRelatedChart(&m_chart);
        m_legend.SetRect(CZaraRect(0.0, 0.0, 200.0, 100.0));
        DAROChartFormatLegendTable& table = m_legend.GetTableFormat();
        // Each layer gets its own colour, which lets one pixel tell which layer was painted last
        // there. Filling in the theme touches just the empty brushes, so these stay.
        table.m_brBackground.SetColor(kRed);
        table.m_brContent.SetColor(kBlue);
        table.m_lineFormat.m_brLine.SetColor(kGreen);
    }
    // The default of 3 asks for everything; 2 leaves out the static layer with the background and
    // the rows.
    void Draw(DWORD dwFlags = 3)
    {
        m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_legend.OnDraw(pGM, CZaraRect(), dwFlags); });
    }

    // As large as the legend, which starts at 0, 0, so legend coordinates can be used directly as
    // pixel positions.
    CCanvas m_canvas = CCanvas(200, 100);
};

}  // namespace

TEST_F(ChartLegendDrawingTest, LayersFromBackgroundToBorderThenTheAfterDrawMessage)
{
    Draw();
    const CZaraRect& C = m_legend.GetContentRect();
    // Guards the pixel reads below, whose positions come from this rectangle.
    ASSERT_TRUE(C.IsProper());
    // The margin of 10 around the content shows nothing but the background.
    EXPECT_EQ(0xFF0000u, m_canvas.At(2, 2));
    // The border around the content, the grid line between key and label.
    EXPECT_EQ(0x00FF00u, m_canvas.At(static_cast<int>(C.left), static_cast<int>(C.CenterPoint().y)));
    CZaraChartLegendCell* pKey = m_legend.GetEntry(0)->GetCell(0);
    EXPECT_EQ(0x00FF00u, m_canvas.At(static_cast<int>(pKey->m_rect.right), static_cast<int>(C.CenterPoint().y)));
    // The key in the series' marker colour, the rest of the content blue.
    const CZaraPoint ptKey = pKey->GetContentRect(pKey->m_rect).CenterPoint();
    EXPECT_EQ(0xFFFF00u, m_canvas.At(static_cast<int>(ptKey.x), static_cast<int>(ptKey.y)));
    // Two units in from the corner is clear of both the border and the marker in the middle of the
    // cell.
    EXPECT_EQ(0x0000FFu, m_canvas.At(static_cast<int>(pKey->m_rect.left) + 2, static_cast<int>(C.top) + 2));
    EXPECT_FALSE(m_legend.IsDirty());

    const auto sent = MessagesOf(zara::chart::MsgLegendAfterDraw());
    ASSERT_EQ(1u, sent.size());
    // The low word is the legend's ID, 7, and the high word the flags of the drawing, 3.
    EXPECT_EQ(static_cast<WPARAM>(MAKEWPARAM(7, 3)), sent[0].wParam);
    // The handler gets the graphics manager of the running drawing, so it can paint on top of the
    // legend.
    EXPECT_EQ(reinterpret_cast<LPARAM>(m_canvas.GM()), sent[0].lParam);
}

TEST_F(ChartLegendDrawingTest, RemovingOrReplacingASeriesDropsTheRowsThatPointAtIt)
{
    AddSeries(L"South", {2.0});
    Draw();
    ASSERT_EQ(2, m_legend.GetEntryCount());

    // No row may outlive its series, not even until the next layout.
    m_chart.RemoveSeries(1, TRUE);
    EXPECT_EQ(0, m_legend.GetEntryCount());
    EXPECT_FALSE(m_legend.IsContentCreated());
    Draw();
    ASSERT_EQ(1, m_legend.GetEntryCount());
    EXPECT_EQ(CString(L"North"), LabelOf(0));

    // A new type replaces the series object itself.
    CZaraChartSeries* pOld = m_chart.GetSeries(0);
    CZaraChartSeries* pNew = pOld->SetChartType(8, 1, FALSE, FALSE);
    // The old pointer is compared but not followed, because the series behind it has been
    // replaced.
    ASSERT_NE(pOld, pNew);
    EXPECT_EQ(0, m_legend.GetEntryCount());
    Draw();
    ASSERT_EQ(1, m_legend.GetEntryCount());
    EXPECT_EQ(pNew, m_legend.GetEntry(0)->GetCell(0)->m_pSeries);
    EXPECT_EQ(CString(L"North"), LabelOf(0));

    // Index -1 removes all series at once.
    m_chart.RemoveSeries(-1, TRUE);
    EXPECT_EQ(0, m_legend.GetEntryCount());
    Draw();
    // A row that still wrote to a removed series would damage the heap without a visible failure,
    // so the heap is checked after the last drawing.
    EXPECT_TRUE(test_heap::EveryHeapIsSound());
}

// A series added (at the end, into a free slot or a slot named beyond the
// end), hidden or shown again changes the rows: the legend builds them anew
// at its next drawing.
TEST_F(ChartLegendDrawingTest, AddingHidingOrShowingASeriesRebuildsTheRows)
{
    const struct {
        const char* pszCase;
        std::function<void()> prepare;
        std::function<void()> act;
        LPCWSTR lpszLabels;
    } cases[] = {
        {"appended", [] {}, [&] { AddSeries(L"South", {2.0}); }, L"North, South"},
        {"into a free slot",
         [&] {
             AddSeries(L"South", {2.0});
             AddSeries(L"West", {3.0});
             // FALSE leaves slot 1 empty, so West stays in slot 2. The series added next with
             // index -1 takes the free slot, which puts East between North and West.
             m_chart.RemoveSeries(1, FALSE);
         },
         [&] {
             CZaraChartSeries* pEast = m_chart.OnCreateChartSeries(1, 1);
             pEast->SetName(L"East");
             EXPECT_EQ(1, m_chart.AddSeries(pEast, -1));
         },
         L"North, East, West"},
        {"into a slot beyond the end",
         [] {},
         [&] {
             CZaraChartSeries* pEast = m_chart.OnCreateChartSeries(1, 1);
             pEast->SetName(L"East");
             // Only slot 0 is in use, so slot 1 stays empty. The legend has to pass over it
             // without making a row.
             EXPECT_EQ(2, m_chart.AddSeries(pEast, 2));
         },
         L"North, East"},
        {"hidden", [&] { AddSeries(L"South", {2.0}); }, [&] { m_chart.GetSeries(1)->SetVisible(FALSE); }, L"North"},
        {"shown again",
         [&] { AddSeries(L"South", {2.0})->SetVisible(FALSE); },
         [&] { m_chart.GetSeries(1)->SetVisible(TRUE); },
         L"North, South"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // All cases share one chart and one legend, so each starts by clearing what SetUp or the
        // case before left behind.
        m_chart.RemoveSeries(-1, TRUE);
        AddSeries(L"North", {1.0});
        c.prepare();
        Draw();
        // Without this the check after act() would prove nothing, since content that was not built
        // is not created either.
        ASSERT_TRUE(m_legend.IsContentCreated());
        c.act();
        // The change itself drops the rows; the drawing that follows is what builds the new ones.
        EXPECT_FALSE(m_legend.IsContentCreated());
        Draw();
        CString strLabels;
        for (int i = 0; i < m_legend.GetEntryCount(); i++) {
            if (i > 0)
                strLabels += L", ";
            strLabels += LabelOf(i);
        }
        EXPECT_EQ(CString(c.lpszLabels), strLabels);
    }
}

TEST_F(ChartLegendDrawingTest, ShownTitleFillsItsBandAboveTheSeparator)
{
    m_legend.SetTitle(L"Regions");
    DAROChartFormatLegendTable& table = m_legend.GetTableFormat();
    table.m_bShowTitle = TRUE;
    table.m_titleFormat.Fill().SetColor(kYellow);
    Draw();
    const CZaraRect& C = m_legend.GetContentRect();
    const double dblTitle = m_legend.GetTitleSize().cy;
    // Makes sure that the point 2 units below the top lies inside the title band.
    ASSERT_GT(dblTitle, 10.0);
    EXPECT_EQ(0xFFFF00u, m_canvas.At(static_cast<int>(C.left) + 2, static_cast<int>(C.top) + 2));
    // The separator runs along the lower edge of the band, at the title's height below the
    // content's top.
    EXPECT_EQ(0x00FF00u, m_canvas.At(static_cast<int>(C.CenterPoint().x), static_cast<int>(C.top + dblTitle)));
    // The row starts under the band.
    EXPECT_DOUBLE_EQ(C.top + dblTitle, m_legend.GetEntry(0)->GetPosition().y);

    // Hiding the separator and the title leaves the band's line out.
    table.m_bTitleSeparator = FALSE;
    // Takes away the first drawing's green line, so the next check reads only what the second
    // drawing paints.
    m_canvas.Clear();
    Draw();
    EXPECT_NE(0x00FF00u, m_canvas.At(static_cast<int>(C.CenterPoint().x), static_cast<int>(C.top + dblTitle)));
}

TEST_F(ChartLegendDrawingTest, OnlyTheAfterDrawMessageWithoutTheStaticLayer)
{
    Draw(2);
    // The canvas is still blank where the background would be, yet the owner is told about the
    // drawing and sees flags 2 in the high word.
    EXPECT_EQ(0u, m_canvas.At(2, 2));
    const auto sent = MessagesOf(zara::chart::MsgLegendAfterDraw());
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(static_cast<WPARAM>(MAKEWPARAM(7, 2)), sent[0].wParam);
}

TEST_F(ChartLegendDrawingTest, WithoutChartsWhiteWithoutRowsNothing)
{
    m_chart.GetSeriesAt(0)->m_bShowInLegend = FALSE;
    // The flag is a plain field and changing it tells nobody, so the legend is asked directly to
    // build its content again.
    m_legend.InvalidateContent(FALSE);
    Draw();
    // With a chart but no rows not even the background is painted.
    EXPECT_EQ(0u, m_canvas.At(2, 2));
    EXPECT_EQ(0, m_legend.GetEntryCount());
    EXPECT_EQ(CZaraSize(), m_legend.GetLegendSize(FALSE, m_canvas.GM()));

    m_legend.RemoveRelatedChart(&m_chart, FALSE);
    Draw();
    EXPECT_EQ(0xFFFFFFu, m_canvas.At(2, 2));
    // Without a chart the whole rectangle turns white, up to its last pixel.
    EXPECT_EQ(0xFFFFFFu, m_canvas.At(199, 99));
    // Neither of the two drawings sends the after-draw message.
    EXPECT_TRUE(MessagesOf(zara::chart::MsgLegendAfterDraw()).empty());
}

// --- Hit testing and the mouse ---------------------------------------------

TEST_F(ChartLegendDrawingTest, HitCodesForTitleCellsButtonsAndOutside)
{
    m_legend.SetTitle(L"Regions");
    m_legend.GetTableFormat().m_bShowTitle = TRUE;
    Draw();
    const CZaraRect& C = m_legend.GetContentRect();
    const double dblTitle = m_legend.GetTitleSize().cy;
    DAROChartLegendHitInfo hit;
    // With nowhere to put the result the test reports FALSE, whatever the point.
    EXPECT_FALSE(m_legend.HitTestLegend(CZaraPoint(1.0, 1.0), NULL));

    // The return value says that the info was filled in, not that something was hit: here it is
    // TRUE with HIT_NONE.
    EXPECT_TRUE(m_legend.HitTestLegend(CZaraPoint(1.0, 1.0), &hit));
    EXPECT_EQ(DAROChartLegendHitInfo::HIT_NONE, hit.m_nHit);
    EXPECT_EQ(CZaraPoint(1.0, 1.0), hit.m_pt);

    CZaraChartLegendCell* pLabel = m_legend.GetEntry(0)->GetCell(1);
    m_legend.HitTestLegend(pLabel->m_rect.CenterPoint(), &hit);
    EXPECT_EQ(DAROChartLegendHitInfo::HIT_CELL, hit.m_nHit);
    EXPECT_EQ(pLabel, hit.m_pCell);

    // Scrolled up, a cell's last rectangle reaches into the title band: still the title.
    pLabel->m_rect.OffsetRect(0.0, -dblTitle);
    m_legend.HitTestLegend(CZaraPoint(pLabel->m_rect.CenterPoint().x, C.top + 2.0), &hit);
    EXPECT_EQ(DAROChartLegendHitInfo::HIT_TITLE, hit.m_nHit);
    // The title wins and the cell is cleared, so a click on the band does not reach a row hidden
    // behind it.
    EXPECT_EQ(NULL, hit.m_pCell);
}

TEST_F(ChartLegendDrawingTest, RightClickOnlyTellsTheOwnerAndAnsweredClicksDoNotScroll)
{
    CTestLegend& legend = m_legend;
    // Two rows of 60 need 120 where the legend of 100 less its margins has 80, which brings up the
    // forward button.
    legend.SetRows({{CZaraSize(50, 60)}, {CZaraSize(50, 60)}});
    Draw();
    ASSERT_TRUE(legend.GetForwardButton().IsVisible());
    const CZaraPoint ptForward = legend.GetForwardButton().m_rect.CenterPoint();

    EXPECT_FALSE(legend.OnMouseDown(1, ptForward));
    EXPECT_DOUBLE_EQ(0.0, legend.GetScrollOffset());
    const auto downs = MessagesOf(zara::chart::MsgLegendMouseDown());
    ASSERT_EQ(1u, downs.size());
    EXPECT_EQ(7u, downs[0].wParam);
    // The message carries the address of the legend's own hit info, so a handler reads the
    // legend's current state and not a copy.
    ASSERT_EQ(reinterpret_cast<LPARAM>(&legend.GetHitInfo()), downs[0].lParam);
    EXPECT_EQ(1, legend.GetHitInfo().m_nMouseButton);
    // The button lies over the second row's cell.
    EXPECT_EQ(DAROChartLegendHitInfo::HIT_FORWARD_BUTTON + DAROChartLegendHitInfo::HIT_CELL,
              legend.GetHitInfo().m_nHit);

    m_owner.m_nWatched = zara::chart::MsgLegendMouseDown();
    // A non-zero answer means that the owner dealt with the click, so the legend neither scrolls
    // nor reports it as its own.
    m_owner.m_lAnswer = 1;
    EXPECT_FALSE(legend.OnMouseDown(0, ptForward));
    EXPECT_DOUBLE_EQ(0.0, legend.GetScrollOffset());
    m_owner.m_lAnswer = 0;
    EXPECT_TRUE(legend.OnMouseDown(0, ptForward));
    // 120 of rows in 80 of room leaves 40 out of view, so this offset already shows the end.
    EXPECT_DOUBLE_EQ(-40.0, legend.GetScrollOffset());
    EXPECT_TRUE(legend.GetForwardButton().m_bPressed);
    // When the mouse is taken away no button release arrives, so cancelling has to clear the
    // pressed state.
    legend.OnCancelMode();
    EXPECT_FALSE(legend.GetForwardButton().m_bPressed);
}

TEST_F(ChartLegendDrawingTest, ClicksOnACellReachTheCell)
{
    m_legend.SetRows({{CZaraSize(40, 20), CZaraSize(40, 20)}});
    Draw();
    // The cast is valid because SetRows fills the rows with CFixedCell objects and nothing else.
    CFixedCell* pCell = static_cast<CFixedCell*>(m_legend.GetEntry(0)->GetCell(1));
    const CZaraPoint pt = pCell->m_rect.CenterPoint();
    // The cell gets the press, but the legend returns FALSE because no scrolling started.
    EXPECT_FALSE(m_legend.OnMouseDown(0, pt));
    EXPECT_EQ(1, pCell->m_nDowns);
    m_legend.OnMouseUp(0, pt);
    EXPECT_EQ(1, pCell->m_nUps);
    // A right button release reaches only the owner.
    m_legend.OnMouseUp(1, pt);
    EXPECT_EQ(1, pCell->m_nUps);
    // The owner hears of both releases, the left one that also went to the cell and the right one
    // that did not.
    EXPECT_EQ(2u, MessagesOf(zara::chart::MsgLegendMouseUp()).size());
    EXPECT_EQ(0, static_cast<CFixedCell*>(m_legend.GetEntry(0)->GetCell(0))->m_nDowns);
}

TEST_F(ChartLegendDrawingTest, AccessibleNameIsTheTitleElseChartLegend)
{
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR bstr = NULL;
    // Each successful call hands a new string to the caller, who has to free it before the
    // variable is used again.
    ASSERT_EQ(S_OK, m_legend.get_accName(self, &bstr));
    EXPECT_STREQ(L"ChartLegend", bstr);
    ::SysFreeString(bstr);
    m_legend.SetTitle(L"Regions");
    ASSERT_EQ(S_OK, m_legend.get_accName(self, &bstr));
    EXPECT_STREQ(L"Regions", bstr);
    ::SysFreeString(bstr);
    self.lVal = 1;
    // Child 1 is not the legend itself, and S_FALSE says that there is no name for it.
    EXPECT_EQ(S_FALSE, m_legend.get_accName(self, &bstr));
}

TEST_F(ChartLegendDrawingTest, TheLastCellOfAShortRowSpansTheRemainingColumns)
{
    m_legend.SetRows(
        {{CZaraSize(20, 20), CZaraSize(30, 20), CZaraSize(40, 20)}, {CZaraSize(20, 20), CZaraSize(30, 20)}});
    Draw();
    CZaraChartLegendEntry* pShort = m_legend.GetEntry(1);
    // The columns are 20, 30 and 40 wide. The last cell of the short row takes the second and
    // third, 30 + 40 = 70, so the row is 20 + 70 = 90 wide like the full one.
    EXPECT_DOUBLE_EQ(70.0, pShort->GetCell(1)->GetSize().cx);
    EXPECT_DOUBLE_EQ(90.0, pShort->GetSize().cx);
    // One vertical line in the short row (between its two cells), two in the full one.
    const CZaraRect& C = m_legend.GetContentRect();
    // Counts green pixels along one pixel row, which equals the number of grid lines if each is
    // one pixel wide. The scan starts 2 in and stops before the right edge to leave out the
    // border.
    const auto linesIn = [&](int y) {
        int nLines = 0;
        for (int x = static_cast<int>(C.left) + 2; x < static_cast<int>(C.right) - 1; x++)
            nLines += m_canvas.At(x, y) == 0x00FF00u ? 1 : 0;
        return nLines;
    };
    // Ten units down is the middle of a row 20 high, away from the horizontal lines.
    EXPECT_EQ(2, linesIn(static_cast<int>(m_legend.GetEntry(0)->GetPosition().y) + 10));
    EXPECT_EQ(1, linesIn(static_cast<int>(pShort->GetPosition().y) + 10));
    // A horizontal line under each row.
    EXPECT_EQ(0x00FF00u, m_canvas.At(static_cast<int>(C.left) + 30, static_cast<int>(pShort->GetPosition().y)));
}

namespace {

// An owner that draws the legend again from its after-draw message.
class CRedrawingOwner : public CRecordingOwner {
public:
    // Stays NULL until the test is ready, so messages that arrive earlier go to the base class.
    CZaraChartLegendVisualObject* m_pLegend = NULL;
    CZaraGraphicsManager* m_pGM = NULL;
    int m_nAfterDraw = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == zara::chart::MsgLegendAfterDraw() && m_pLegend != NULL) {
            m_nAfterDraw++;
            // Calls back into the drawing that is still sending this message. If the nested call
            // drew and sent the message again, this would recurse without end; it must return at
            // once.
            m_pLegend->OnDraw(m_pGM, CZaraRect(), 3);
            // Redraw requests made while drawing do not ask for a repaint.
            m_pLegend->InvalidateLayout(TRUE);
            return 0;
        }
        return CRecordingOwner::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

TEST(ChartLegendOwnerTest, ADrawFromTheAfterDrawHandlerReturnsAtOnce)
{
    CHosted<CZaraChartLegendVisualObject> hosted;
    CTestChart chart;
    chart.GetSeries(0)->SetName(L"North");
    CZaraChartLegendVisualObject& legend = hosted.m_object;
    legend.AddRelatedChart(&chart);
    legend.SetRect(CZaraRect(0.0, 0.0, 200.0, 100.0));
    CRedrawingOwner owner;
    owner.CreateEx(0, AfxRegisterWndClass(0), L"redrawing owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr,
                   0);
    // Sends the legend's messages to the redrawing owner in place of the recording one.
    hosted.m_host.SetOwner(&owner);
    CCanvas canvas(200, 100);
    owner.m_pLegend = &legend;
    owner.m_pGM = canvas.GM();
    canvas.Paint([&](CZaraGraphicsManager* pGM) { legend.OnDraw(pGM, CZaraRect(), 3); });
    // One message in all: the nested drawing returned before sending its own.
    EXPECT_EQ(1, owner.m_nAfterDraw);
    // The request made in the handler is kept, not lost: the legend stays dirty and its layout
    // stale, so a later drawing will do the work.
    EXPECT_TRUE(legend.IsDirty());
    EXPECT_FALSE(legend.IsLayoutValid());
    // The usual owner goes back in before the other window is destroyed, so the host does not keep
    // an owner that no longer exists.
    hosted.m_host.SetOwner(&hosted.m_owner);
    owner.DestroyWindow();
}

}  // namespace chart_legend_test_unit
