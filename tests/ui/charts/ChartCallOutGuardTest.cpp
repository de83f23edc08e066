// Chart code that calls out to the owner of its host window, and the owner
// that acts in the call: every entry point below is run with a handler that
// does what may re-enter the object or leave it holding freed pointers, and
// the object must answer, return and hand out nothing that dangles.

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "HeapCheck.h"
#include "../visual/VisualTestCanvas.h"
#include "CZaraChartLegendCell.h"
#include "CZaraChartLegendEntry.h"
#include "CZaraChartLegendVisualObject.h"
#include "CZaraChartSeries.h"
#include "ChartTestHelpers.h"
#include "ZaraChartGlobals.h"

namespace chart_call_out_guard_test_unit {

namespace {

// The owner of the legend's host window: in "content created" it may ask the
// legend's size (as an owner that places the legend by its content does);
// in the mouse messages it keeps the cell the legend says was hit.
class CCallOutOwner : public CWnd {
public:
    CZaraChartLegendVisualObject* m_pLegend = NULL;
    BOOL m_bAskSize = FALSE;
    int m_nDepth = 0;
    int m_nDeepest = 0;
    int m_nMouseMessages = 0;
    int m_nCellsSeen = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == zara::chart::MsgLegendContentCreated()) {
            m_nDeepest = std::max(m_nDeepest, ++m_nDepth);
            // Bounded, so that a legend that re-enters fails the test instead
            // of overflowing the stack.
            if (m_bAskSize && m_nDepth <= 3)
                m_pLegend->GetLegendSize(TRUE, NULL);
            --m_nDepth;
            return 0;
        }
        if (message == zara::chart::MsgLegendMouseDown() || message == zara::chart::MsgLegendMouseUp()) {
            ++m_nMouseMessages;
            const DAROChartLegendHitInfo* pHit = reinterpret_cast<const DAROChartLegendHitInfo*>(lParam);
            if (pHit->m_pCell != NULL || (pHit->m_nHit & DAROChartLegendHitInfo::HIT_CELL) != 0)
                ++m_nCellsSeen;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A legend in a host window over a chart of one series, laid out and drawn.
struct CGuardFixture {
    CGuardFixture()
    {
        owner.CreateEx(0, AfxRegisterWndClass(0), L"call-out owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                       nullptr, 0);
        hosted.m_host.SetOwner(&owner);
        owner.m_pLegend = &legend;
        pChart->GetSeries(0)->SetName(L"North");
        legend.AddRelatedChart(pChart);
        legend.SetRect(CZaraRect(0.0, 0.0, 200.0, 100.0));
    }
    ~CGuardFixture()
    {
        delete pChart;
        hosted.m_host.SetOwner(&hosted.m_owner);
        owner.DestroyWindow();
    }
    void Draw()
    {
        canvas.Paint([&](CZaraGraphicsManager* pGM) { legend.OnDraw(pGM, CZaraRect(), 3); });
    }
    // Where the series' name was drawn.
    CZaraPoint LabelPoint() const
    {
        const CZaraChartLegendEntry* pEntry = legend.GetEntry(0);
        return pEntry != NULL ? pEntry->GetCell(1)->m_rect.CenterPoint() : CZaraPoint();
    }
    // The application takes the chart from the legend and deletes it.
    void DetachAndDeleteTheChart()
    {
        legend.RemoveRelatedChart(pChart, FALSE);
        delete pChart;
        pChart = NULL;
    }

    CHosted<CZaraChartLegendVisualObject> hosted;
    CZaraChartLegendVisualObject& legend = hosted.m_object;
    CCallOutOwner owner;
    CTestChart* pChart = new CTestChart;
    CCanvas canvas = CCanvas(200, 100);
};

}  // namespace

TEST(ChartsCallOutGuardTest, EveryEntryPointReturnsAndHandsOutNothingThatDangles)
{
    const struct {
        const char* pszCase;
        BOOL bAskSize;
        std::function<void(CGuardFixture&)> run;
    } cases[] = {
        {"the size asked in the content-created message", TRUE,
         [](CGuardFixture& f) {
             const CZaraSize size = f.legend.GetLegendSize(TRUE, NULL);
             EXPECT_GT(size.cx, 0.0);
             EXPECT_TRUE(f.legend.IsContentCreated());
         }},
        {"a press where the rows of a detached and deleted chart were", FALSE,
         [](CGuardFixture& f) {
             f.Draw();
             const CZaraPoint pt = f.LabelPoint();
             ASSERT_EQ(1, f.legend.GetEntryCount());
             f.DetachAndDeleteTheChart();
             f.legend.OnMouseDown(0, pt);
             EXPECT_EQ(1, f.owner.m_nMouseMessages);
         }},
        {"a release where the rows of a detached and deleted chart were", FALSE,
         [](CGuardFixture& f) {
             f.Draw();
             const CZaraPoint pt = f.LabelPoint();
             ASSERT_EQ(1, f.legend.GetEntryCount());
             f.DetachAndDeleteTheChart();
             f.legend.OnMouseUp(0, pt);
             EXPECT_EQ(1, f.owner.m_nMouseMessages);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CGuardFixture f;
        f.owner.m_bAskSize = c.bAskSize;
        c.run(f);
        // The legend built its rows once, not again from inside its own message.
        EXPECT_LE(f.owner.m_nDeepest, 1);
        // No hit named a cell of a chart that is gone.
        EXPECT_EQ(0, f.owner.m_nCellsSeen);
        EXPECT_EQ(NULL, f.legend.GetHitInfo().m_pCell);
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

}  // namespace chart_call_out_guard_test_unit
