// The chart object's construction, its axes and 3-D diagram, the 3-D
// grouping rule, accessibility, notifications, the chart area and the scale
// ratio reaching its formats.

#include <gtest/gtest.h>

#include <new>

#include "../visual/VisualTestCanvas.h"
#include "CZaraChartAxisPolarX.h"
#include "CZaraChartAxisPolarY.h"
#include "CZaraChartAxisZ.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartSurfaceSeries.h"
#include "CZaraChartTernaryAxis.h"
#include "ChartTestHelpers.h"
#include "FailingAllocation.h"
#include "HeapBlockCount.h"
#include "HeapCheck.h"
#include "ScopedRestore.h"
#include "ZaraChartGlobals.h"

namespace {

// Makes a series whose class follows the category: 23 gives a line, 25 a surface and other values
// a bar. The surface constructor takes no type, so nType has no effect for 25. The chart owns the
// series once it is added, so callers must not delete the returned pointer.
CZaraChartSeries* AddSeriesOf(CTestChart& chart, int nCategory, int nType, BOOL bVisible = TRUE)
{
    CZaraChartSeries* pSeries = new CZaraChartBarSeries(&chart, nCategory, nType);
    // The comma expression deletes the provisional bar series before it makes the replacement, so
    // the function leaves one object behind whichever branch runs.
    if (nCategory == 23)
        pSeries = (delete pSeries, new CZaraChartLineSeries(&chart, nCategory, nType));
    else if (nCategory == 25)
        pSeries = (delete pSeries, new CZaraChartSurfaceSeries(&chart));
    pSeries->SetVisible(bVisible);
    chart.AddSeries(pSeries);
    return pSeries;
}

}  // namespace

TEST(ChartObjectTest, NewChartHasElevenAxisSlotsOfTheirClassesAndPositions)
{
    CZaraChartVisualObject chart;
    ASSERT_EQ(11, chart.GetAxisCount());
    // Slot 5 is counted but holds no axis, so eleven slots give ten axes. 11 and -1 lie just
    // outside the slots and must give NULL too. Code that walks the slots by number has to test
    // each result.
    EXPECT_EQ(NULL, chart.GetChartAxis(5));
    EXPECT_EQ(NULL, chart.GetChartAxis(11));
    EXPECT_EQ(NULL, chart.GetChartAxis(-1));

    struct Expected {
        int nID;
        CRuntimeClass* pClass;
        int nPosition;
        BOOL bVertical;
    };
    // Position codes are not unique: 0 belongs to axes 0, 6 and 9. An axis is therefore found by
    // its ID, not by its position. The table leaves out slot 5, which has no axis to check.
    const Expected expected[] = {
        {0, RUNTIME_CLASS(CZaraChartAxisY), 0, TRUE},       {1, RUNTIME_CLASS(CZaraChartAxisY), 2, TRUE},
        {2, RUNTIME_CLASS(CZaraChartAxisX), 1, FALSE},      {3, RUNTIME_CLASS(CZaraChartAxisX), 3, FALSE},
        {4, RUNTIME_CLASS(CZaraChartAxisZ), 4, FALSE},      {6, RUNTIME_CLASS(CZaraChartAxisPolarY), 0, TRUE},
        {7, RUNTIME_CLASS(CZaraChartAxisPolarX), 1, FALSE}, {8, RUNTIME_CLASS(CZaraChartTernaryAxis), 2, FALSE},
        {9, RUNTIME_CLASS(CZaraChartTernaryAxis), 0, FALSE}, {10, RUNTIME_CLASS(CZaraChartTernaryAxis), 1, FALSE},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.nID);
        CZaraChartAxis* pAxis = chart.GetChartAxis(e.nID);
        // This has to be an assertion that stops the test, because the lines below dereference the
        // pointer.
        ASSERT_NE(nullptr, pAxis);
        // Comparing runtime classes for equality demands the exact class. A polar axis standing in
        // the slot of a plain one would pass a kind-of test but fails here.
        EXPECT_EQ(e.pClass, pAxis->GetRuntimeClass());
        EXPECT_EQ(e.nID, pAxis->GetAxisID());
        EXPECT_EQ(e.nPosition, pAxis->GetPositionCode());
        EXPECT_EQ(e.bVertical, pAxis->IsVertical());
        EXPECT_EQ(&chart, pAxis->GetChart());
    }
    // A kind-of test for the X axis is FALSE for the depth axis.
    EXPECT_FALSE(chart.GetChartAxis(4)->IsKindOf(RUNTIME_CLASS(CZaraChartAxisX)));
    // The polar X axis does derive from the X axis class, so code that branches on kind-of treats
    // axis 7 as an X axis and must look for the polar class first if it needs to tell them apart.
    EXPECT_TRUE(chart.GetChartAxis(7)->IsKindOf(RUNTIME_CLASS(CZaraChartAxisX)));
}

TEST(ChartObjectTest, AxisPositionSetsSideGridAndCrossing)
{
    CZaraChartVisualObject chart;
    const CZaraChartAxis* pPrimary = chart.GetChartAxis(0);
    const CZaraChartAxis* pSecondary = chart.GetChartAxis(3);
    const CZaraChartAxis* pDepth = chart.GetChartAxis(4);
    EXPECT_FALSE(pPrimary->IsOppositeSide());
    EXPECT_TRUE(pPrimary->IsMajorGridVisible());
    EXPECT_EQ(CZaraChartAxis::CROSS_AUTO, pPrimary->GetCrossType());
    EXPECT_TRUE(pSecondary->IsOppositeSide());
    EXPECT_FALSE(pSecondary->IsMajorGridVisible());
    EXPECT_EQ(CZaraChartAxis::CROSS_MAXIMUM, pSecondary->GetCrossType());
    // The depth axis then takes the crossing of 3-D charts.
    EXPECT_EQ(4, pDepth->GetCrossType());
    // A free-standing axis with the same position code 4 shows the crossing the position gives by
    // itself, without the chart's own set-up of its depth axis. It is declared after the chart and
    // so is destroyed before the chart it points to.
    CZaraChartAxis depth(20, 4, &chart);
    EXPECT_EQ(CZaraChartAxis::CROSS_MINIMUM, depth.GetCrossType());

    // The position is set once.
    CZaraChartAxisX axis(20, 3, &chart);
    // The constructor has already given this axis position 3, so the later request for 1 must
    // change nothing.
    axis.SetAxisDefaultPosition(1);
    EXPECT_EQ(3, axis.GetPositionCode());
    CZaraChartAxis created;
    EXPECT_EQ(-1, created.GetAxisID());
    EXPECT_EQ(-1, created.GetPositionCode());
}

TEST(ChartObjectTest, NewChartDefaults)
{
    CZaraChartVisualObject chart;
    EXPECT_EQ(1, chart.GetChartCategory());
    EXPECT_EQ(1, chart.GetChartType());
    EXPECT_FALSE(chart.IsChart3D());
    // With no series to decide otherwise, the answer is TRUE, which stands for one shared row. The
    // grouping tests below start from this answer.
    EXPECT_TRUE(chart.Resolve3DDiagramFlag());
    EXPECT_EQ(0, chart.GetSeriesCount(TRUE));
    EXPECT_EQ(0, chart.GetColors().GetThemeNumber());
    EXPECT_EQ(DAROChartLayoutOptions::LEGEND_RIGHT, chart.m_layoutOptions.m_nLegendPosition);
    EXPECT_EQ(1, chart.m_layoutOptions.m_nShowTitle);
    EXPECT_EQ(1, chart.m_layoutOptions.m_nLegendBackground);
    EXPECT_TRUE(chart.m_plotAreaPadding == CZaraRect(8.0, 4.0, 8.0, 4.0));
    // Reading two sides by name confirms the argument order left, top, right, bottom: 8 has to
    // land in right and 4 in bottom. It also keeps the check from resting on the rectangle's
    // equality operator alone.
    EXPECT_EQ(8.0, chart.m_plotAreaPadding.right);
    EXPECT_EQ(4.0, chart.m_plotAreaPadding.bottom);
    EXPECT_EQ(CZaraSize(5.0, 5.0), chart.m_titlePadding);
    EXPECT_EQ(CZaraSize(6.0, 4.0), chart.m_legendEntrySpacing);
    EXPECT_EQ(CZaraSize(10.0, 10.0), chart.m_legendAreaFormat.m_sizeContentPadding);
    EXPECT_EQ(CZaraSize(3.0, 3.0), chart.m_plotAreaFormat.m_sizeContentPadding);
    EXPECT_EQ(CString(L"Calibri"), chart.m_titleFormat.m_textFormat.GetFontFamily());
    // Only a lower bound is set for the title size, so a larger default font does not break the
    // test.
    EXPECT_GE(chart.m_titleFormat.m_textFormat.GetFontSize(), 18.0f);
    EXPECT_EQ(2, chart.m_selectionFormat.m_nSelectionMode);
    EXPECT_EQ(7, chart.m_markerDefaults.nSize);
    EXPECT_TRUE(chart.m_clipSeries);
    EXPECT_TRUE(chart.m_antialiasing);
    EXPECT_EQ(360, chart.m_labelSearchAngle);
    EXPECT_EQ(300, chart.m_labelSearchDistance);
    EXPECT_EQ(0u, chart.m_mouseHit.m_dwHitCode);
    // The record of the last mouse hit starts at -1 for index and button, because 0 is a usable
    // value for both. A zeroed record would look like a hit on the first item.
    EXPECT_EQ(-1, chart.m_mouseHit.m_nIndex1);
    EXPECT_EQ(-1, chart.m_mouseHit.m_nMouseButton);
    // A new chart starts dirty. Tests that want to see a change raise the flag therefore clear it
    // first with SetDirty(FALSE).
    EXPECT_TRUE(chart.IsDirty());

    CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
    ASSERT_NE(nullptr, pDiagram);
    EXPECT_EQ(&chart, pDiagram->GetChart());
    EXPECT_DOUBLE_EQ(0.1, pDiagram->GetDepth());
    EXPECT_TRUE(chart.IsOwnsDiagram3D());
}

TEST(ChartObjectTest, MousePresets)
{
    DAROChartMouseConfig none;
    // Unassigned buttons are -1 and not 0, since the presets below use 0 as a real button.
    EXPECT_EQ(-1, none.m_nPanButton);
    EXPECT_EQ(-1, none.m_nZoomButton);
    EXPECT_EQ(2, none.m_nZoomStep);
    EXPECT_EQ(2, none.m_nZoom3DDivisor);
    EXPECT_EQ(DAROChartMouseConfig::WHEEL_NONE, none.m_nWheelAction);

    const DAROChartMouseConfig wheel(1);
    EXPECT_EQ(DAROChartMouseConfig::WHEEL_ZOOM, wheel.m_nWheelAction);
    EXPECT_EQ(0, wheel.m_nPanButton);
    EXPECT_EQ(0, wheel.m_nPanKey);

    const DAROChartMouseConfig magnifier(2);
    EXPECT_EQ(0, magnifier.m_nMagnifyInButton);
    EXPECT_EQ(1, magnifier.m_nMagnifyOutButton);
    EXPECT_EQ(DAROChartMouseConfig::WHEEL_SCROLL, magnifier.m_nWheelAction);
    // Here the wheel scrolls while the Control key is named as its key, whereas preset 1 gives the
    // wheel to zooming. Buttons 0 and 1 both magnify, and panning stays unassigned.
    EXPECT_EQ(VK_CONTROL, magnifier.m_nWheelKey);
    EXPECT_EQ(-1, magnifier.m_nPanButton);

    DAROChartMouseConfig zoom(3);
    EXPECT_EQ(0, zoom.m_nZoomButton);
    EXPECT_EQ(0, zoom.m_nZoomKey);
    EXPECT_EQ(VK_MENU, zoom.m_nUnzoomKey);
    EXPECT_EQ(3, zoom.m_nPreset);
    // A preset starts from the reset record.
    zoom.SetPreset(1);
    // Preset 3 zooms with button 0 and preset 1 pans with button 0. Without the reset, moving from
    // 3 to 1 would leave both actions on the same button, and the old unzoom key would remain as
    // well.
    EXPECT_EQ(-1, zoom.m_nZoomButton);
    EXPECT_EQ(-1, zoom.m_nUnzoomKey);
}

TEST(ChartObjectTest, ChartsAreListedFromConstructionToDestruction)
{
    CPtrList& charts = zara::chart::AllCharts();
    // The list is shared by the whole process, so the test compares against the count it finds
    // instead of assuming that the list is empty.
    const INT_PTR nBefore = charts.GetCount();
    {
        CZaraChartVisualObject first;
        CZaraChartVisualObject second;
        EXPECT_EQ(nBefore + 2, charts.GetCount());
        // CPtrList::Find compares the stored addresses and returns a null position when there is
        // no match. The list holds plain pointers, so a chart must take itself out before its
        // memory goes away.
        EXPECT_NE(nullptr, charts.Find(&first));
        EXPECT_NE(nullptr, charts.Find(&second));
    }
    EXPECT_EQ(nBefore, charts.GetCount());
}

// Each allocation of the construction in turn runs out of memory: the chart
// is not made, the list of charts does not name it and nothing it made stays.
TEST(ChartObjectTest, AChartThatRunsOutOfMemoryInItsConstructionLeavesNothingBehind)
{
    CPtrList& charts = zara::chart::AllCharts();
    // Fails the nth allocation of a construction; FALSE when none was left
    // to fail and the chart was made.
    auto constructFailing = [](long n) {
        // The countdown picks the allocation that fails, counted from 0. The scoped value puts the
        // old countdown back on both ways out, so the allocations of the test itself are not hit
        // afterwards.
        const ScopedValue<long> failing(failing_allocation::Countdown(), n);
        try {
            // When a constructor throws, C++ destroys the finished members and bases and frees the
            // block, but does not run the destructor body of the chart. Whatever the constructor
            // body made or registered by then has to be undone by other means.
            delete new CZaraChartVisualObject(NULL);
            return FALSE;
        } catch (const std::bad_alloc&) {
        } catch (CMemoryException*) {
        }
        return TRUE;
    };
    // The first pass lets the run time make what it keeps from the first
    // exception thrown along each path, and the chart code its first-use
    // objects.
    long nFailing = 0;
    // The loop moves the failure one allocation further each time until a construction succeeds.
    // If 40 allocations can fail, the passes 0 to 39 return TRUE, pass 40 returns FALSE, and
    // nFailing ends at 40.
    while (constructFailing(nFailing))
        nFailing++;
    // The axes and the diagram were among them.
    EXPECT_GT(nFailing, 11);
    for (long n = 0; n < nFailing; n++) {
        SCOPED_TRACE(n);
        // Both counts are taken afresh for each failing position, so that a leak is reported at
        // the allocation that caused it and not at all the later ones too.
        const INT_PTR nCharts = charts.GetCount();
        const long nBlocks = test_heap::LiveBlocks();
        EXPECT_TRUE(constructFailing(n));
        // An entry left in the list would point at freed memory and would be found by the next
        // walk over the charts.
        EXPECT_EQ(nCharts, charts.GetCount());
        EXPECT_EQ(nBlocks, test_heap::LiveBlocks());
    }
    EXPECT_TRUE(test_heap::EveryHeapIsSound());
}

TEST(ChartObjectTest, ColumnChart3DWithTwoSimpleSeriesGivesEachSeriesARow)
{
    CTestChart chart;
    chart.SetCategory(21);
    AddSeriesOf(chart, 21, 1);
    AddSeriesOf(chart, 21, 1);
    AddSeriesOf(chart, 21, 1, FALSE);
    EXPECT_TRUE(chart.IsChart3D());
    // FALSE means a row for each series and TRUE one row for all. Two simple columns do not ask
    // for a shared row, so the walk over the series ends with FALSE.
    EXPECT_FALSE(chart.Resolve3DDiagramFlag());
    // Depth per visible series.
    chart.SetDiagram3DDepth(0.3);
    // The depth is multiplied by the number of visible series when each has its own row: 0.3 for
    // each of two gives 0.6. Counting the hidden third series would give 0.9.
    EXPECT_DOUBLE_EQ(0.6, chart.GetDiagram3D()->GetDepth());

    chart.GetDiagram3D()->m_nGrouping = CZaraChartDiagram3D::GROUPING_ONE_ROW;
    EXPECT_TRUE(chart.Resolve3DDiagramFlag());
    chart.SetDiagram3DDepth(0.3);
    // With one row the same call stores 0.3 unchanged, so the result depends on the grouping at
    // the time of the call. The depth has to be set again after the grouping changes.
    EXPECT_DOUBLE_EQ(0.3, chart.GetDiagram3D()->GetDepth());
    chart.GetDiagram3D()->m_nGrouping = CZaraChartDiagram3D::GROUPING_ROW_PER_SERIES;
    EXPECT_FALSE(chart.Resolve3DDiagramFlag());

    chart.GetDiagram3D()->m_nGrouping = CZaraChartDiagram3D::GROUPING_AUTO;
    // Under automatic grouping this flag decides before the series do: the same two simple columns
    // that gave FALSE above now give TRUE.
    chart.GetDiagram3D()->m_bGroupingDefault = TRUE;
    EXPECT_TRUE(chart.Resolve3DDiagramFlag());
}

TEST(ChartObjectTest, GroupingRuleTakesTheFirstSeriesThatDecides)
{
    // One first series and the answer expected with a stacked column behind it. bExpected is TRUE
    // for one shared row and FALSE for a row per series.
    struct Case {
        int nFirstCategory;
        int nFirstType;
        BOOL bFirstVisible;
        BOOL bExpected;
    };
    // The second series is always a stacked column (which alone says one row).
    const Case cases[] = {
        {21, 2, TRUE, TRUE},   // stacked: one row
        {23, 1, TRUE, FALSE},  // simple 3-D line: a row per series before the stacked one counts
        {23, 3, TRUE, TRUE},   // stacked 3-D line
        {25, 2, TRUE, FALSE},  // surface: always a row per series
        {25, 2, FALSE, TRUE},  // a hidden surface is skipped
        {21, 1, TRUE, TRUE},   // simple column lets the walk go on
    };
    for (const Case& c : cases) {
        // The trace joins category and type, so 21 and 2 read as 212. The two surface cases both
        // read as 252 and differ only in visibility and expected result.
        SCOPED_TRACE(c.nFirstCategory * 10 + c.nFirstType);
        CTestChart chart;
        chart.SetCategory(21);
        AddSeriesOf(chart, c.nFirstCategory, c.nFirstType, c.bFirstVisible);
        // The stacked column would decide for one row, so a FALSE result can only come from the
        // first series having decided before it was reached.
        AddSeriesOf(chart, 21, 2);
        EXPECT_EQ(c.bExpected, chart.Resolve3DDiagramFlag());
    }
}

TEST(ChartObjectTest, DiagramDepthIsClampedAndDeletedOnlyWhenOwned)
{
    CTestChart chart;
    CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
    pDiagram->SetDepth(0.0);
    // Zero is raised to 0.01 and 5.0 is lowered to 1.0, so the stored depth stays within 0.01 to
    // 1.0.
    EXPECT_DOUBLE_EQ(0.01, pDiagram->GetDepth());
    chart.SetDirty(FALSE);
    pDiagram->SetDepth(5.0);
    EXPECT_DOUBLE_EQ(1.0, pDiagram->GetDepth());
    EXPECT_TRUE(chart.IsDirty());
    chart.SetDirty(FALSE);
    pDiagram->SetDepth(1.0);
    // The depth is already 1.0 from the clamped 5.0, so setting 1.0 is no change and must not
    // cause a new layout.
    EXPECT_FALSE(chart.IsDirty());

    chart.SetOwnsDiagram3D(FALSE);
    chart.DeleteDiagram3D();
    // Without ownership the delete call must leave the pointer in place, as somebody else is
    // responsible for the object.
    EXPECT_EQ(pDiagram, chart.GetDiagram3D());
    chart.SetOwnsDiagram3D(TRUE);
    // Ownership is given back first, so this call really deletes the diagram and clears the
    // chart's pointer. From here on pDiagram points at freed memory and must not be used.
    chart.DeleteDiagram3D();
    EXPECT_EQ(nullptr, chart.GetDiagram3D());
    // Without a diagram the depth has nowhere to go.
    chart.SetDiagram3DDepth(0.5);
    EXPECT_EQ(nullptr, chart.GetDiagram3D());
}

TEST(ChartObjectTest, AccessibleNameFallsBackToObjectNameThenChartControl)
{
    CZaraChartVisualObject chart;
    VARIANT self;
    // MSAA addresses the object itself by a VT_I4 variant holding CHILDID_SELF. Other values name
    // a child element.
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR bstr = NULL;

    ASSERT_EQ(S_OK, chart.get_accName(self, &bstr));
    EXPECT_STREQ(L"ChartControl", bstr);
    ::SysFreeString(bstr);

    chart.SetName(L"Sales");
    ASSERT_EQ(S_OK, chart.get_accName(self, &bstr));
    EXPECT_STREQ(L"Sales", bstr);
    ::SysFreeString(bstr);

    // The title wins over the object name, which wins over the fixed text. The object name is
    // still set here, so reading Revenue proves the order. The caller owns each returned string
    // and frees it before the pointer is reused.
    chart.SetTitle(L"Revenue");
    ASSERT_EQ(S_OK, chart.get_accName(self, &bstr));
    EXPECT_STREQ(L"Revenue", bstr);
    ::SysFreeString(bstr);

    VARIANT child;
    child.vt = VT_I4;
    child.lVal = 1;
    // The chart answers for itself only: child 1 gives S_FALSE from both calls, and the output is
    // not read after that.
    EXPECT_EQ(S_FALSE, chart.get_accName(child, &bstr));

    VARIANT role;
    ::VariantInit(&role);
    ASSERT_EQ(S_OK, chart.get_accRole(self, &role));
    EXPECT_EQ(VT_I4, role.vt);
    EXPECT_EQ(ROLE_SYSTEM_CHART, role.lVal);
    EXPECT_EQ(S_FALSE, chart.get_accRole(child, &role));
}

TEST(ChartObjectTest, AxisNotificationsGoToTheHostWindowsOwner)
{
    CHostedChart hosted;
    hosted.m_chart.SetID(42);
    CZaraChartAxis* pAxis = hosted.m_chart.GetChartAxis(2);
    hosted.m_chart.OnAxisScrolled(pAxis);
    hosted.m_chart.OnAxisZoomed(pAxis);
    // This is a reference and not a copy, so the last check of the test also sees messages that
    // arrive later.
    const std::vector<RecordedMessage>& messages = hosted.m_owner.m_messages;
    ASSERT_EQ(2u, messages.size());
    // RegisterWindowMessageW returns the same number for the same text throughout a session, so
    // sender and receiver need to agree only on the string.
    EXPECT_EQ(::RegisterWindowMessageW(L"ZARA_ON_CHART_AXIS_SCROLLED"), messages[0].nMessage);
    EXPECT_EQ(::RegisterWindowMessageW(L"ZARA_ON_CHART_AXIS_ZOOMED"), messages[1].nMessage);
    for (const RecordedMessage& message : messages) {
        EXPECT_EQ(42u, message.wParam);
        // The message carries the chart's ID in wParam and the bare axis pointer in lParam. The
        // pointer is not owned by the receiver and is good only while the chart keeps that axis.
        EXPECT_EQ(reinterpret_cast<LPARAM>(pAxis), message.lParam);
    }

    // Without a host window nothing is sent.
    CZaraChartVisualObject unhosted;
    unhosted.OnAxisZoomed(unhosted.GetChartAxis(0));
    EXPECT_EQ(2u, messages.size());
}

TEST(ChartObjectTest, ChartAreaIsFilledFromTheThemeUnlessTheFormatHasABrush)
{
    CCanvas canvas(40, 30);
    CZaraChartVisualObject chart;
    chart.SetRect(CZaraRect(5.0, 5.0, 35.0, 25.0));

    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, chart.GetRect()); });
    EXPECT_EQ(0xFFFFFFu, canvas.At(20, 15));  // theme 0: white background
    EXPECT_EQ(0u, canvas.At(2, 2));            // outside the chart

    chart.m_chartAreaFormat.Fill().SetColor(CZaraColor(0.0, 0.0, 1.0, 1.0));
    chart.m_chartAreaFormat.Outline().m_brLine.SetColor(CZaraColor(1.0, 0.0, 0.0, 1.0));
    chart.m_chartAreaFormat.Outline().m_dblWidth = 2.0;
    // The canvas is cleared again so that the white of the first drawing cannot be taken for a
    // result of the second. Cleared pixels read as 0.
    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, chart.GetRect()); });
    EXPECT_EQ(0x0000FFu, canvas.At(20, 15));  // blue fill (DIB pixels are 0xRRGGBB)
    EXPECT_EQ(0xFF0000u, canvas.At(5, 15));   // red outline on the left edge
}

TEST(ChartObjectTest, ScaleRatioReachesTheFiveFormatsAndSeriesButNotTheSelection)
{
    CZaraChartVisualObject chart;
    // A new chart counts no series, yet asking for number 0 gives one, so this call makes the
    // series as needed.
    CZaraChartSeries* pSeries = chart.GetSeries(0);
    ASSERT_NE(nullptr, pSeries);
    pSeries->AddDataPointY(1.0);
    pSeries->AddDataPointY(2.0);
    // Point 1 gets a format of its own here. The ratio has to reach it separately from the series
    // format, or a specially formatted point would keep its old size.
    DAROChartFormatSeries* pOwn = pSeries->GetDataPointFormat(1, TRUE);
    chart.SetDirty(FALSE);

    // The two components differ, so a swapped width and height would show up in the comparisons.
    const CZaraSize ratio(2.0, 1.5);
    chart.SetScaleRatio(ratio);
    EXPECT_EQ(ratio, chart.m_titleFormat.m_sizeScaleRatio);
    EXPECT_EQ(ratio, chart.m_legendAreaFormat.m_sizeScaleRatio);
    EXPECT_EQ(ratio, chart.m_plotAreaFormat.m_sizeScaleRatio);
    EXPECT_EQ(ratio, chart.m_chartAreaFormat.m_sizeScaleRatio);
    EXPECT_EQ(ratio, chart.m_dataTableFormat.m_sizeScaleRatio);
    EXPECT_EQ(CZaraSize(1.0, 1.0), chart.m_selectionFormat.m_sizeScaleRatio);
    EXPECT_EQ(ratio, pSeries->GetSeriesFormat().m_elementFormat.m_sizeScaleRatio);
    EXPECT_EQ(ratio, pOwn->m_elementFormat.m_sizeScaleRatio);
    EXPECT_TRUE(chart.IsDirty());
}

namespace {

// A line series that counts the series of its kind deleted.
class CountedLineSeries : public CZaraChartLineSeries {
public:
    explicit CountedLineSeries(CZaraChartVisualObject* pChart) : CZaraChartLineSeries(pChart, 1, 1) {}
    // The chart deletes its series through a base pointer, so the count is right only because the
    // destructor is virtual.
    ~CountedLineSeries() override { ++s_nDeleted; }
    static int s_nDeleted;
};
int CountedLineSeries::s_nDeleted = 0;

}  // namespace

// The chart owns each series once: one added again keeps its slot, and is
// deleted once with the chart.
TEST(ChartObjectTest, ASeriesAddedAgainKeepsItsSlotAndIsDeletedOnce)
{
    // The counter is static and outlives a test run, so it is reset here for runs that are
    // repeated in the same process.
    CountedLineSeries::s_nDeleted = 0;
    {
        CTestChart chart;
        auto* pFirst = new CountedLineSeries(&chart);
        EXPECT_EQ(0, chart.AddSeries(pFirst, 0));
        // Slot 1 is asked for, but the series already stands in slot 0 and the call reports that
        // one. Storing the pointer twice would make the chart delete the same object twice.
        EXPECT_EQ(0, chart.AddSeries(pFirst, 1));
        EXPECT_EQ(0, chart.AddSeries(pFirst));
        EXPECT_EQ(1, chart.GetSeriesCount(TRUE));
        EXPECT_EQ(pFirst, chart.GetSeries(0, FALSE));
    }
    // The count is read after the inner scope has ended, when the chart has destroyed what it
    // owns.
    EXPECT_EQ(1, CountedLineSeries::s_nDeleted);
}
