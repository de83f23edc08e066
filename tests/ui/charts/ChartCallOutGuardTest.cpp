// Chart code that calls out to the owner of its host window, and the owner
// that acts in the call: every entry point below is run with a handler that
// does what may re-enter the object, delete it or leave it holding freed
// pointers, and the object must answer, return and hand out nothing that
// dangles. An object the owner deletes faults on any later use
// (WatchedDelete.h).

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "HeapCheck.h"
#include "ScopedRestore.h"
#include "SealedMemory.h"
#include "../visual/VisualTestCanvas.h"
#include "../visual/WatchedDelete.h"
#include "CZaraChartAxis.h"
#include "CZaraChartBaseEffect.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartLegendCell.h"
#include "CZaraChartLegendEntry.h"
#include "CZaraChartLegendVisualObject.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartObject.h"
#include "CZaraChartSeries.h"
#include "CZaraChartTrendFormula.h"
#include "ChartTestHelpers.h"
#include "ZaraChartGlobals.h"

namespace chart_call_out_guard_test_unit {

namespace {

// What an application's chart tells its owner from its overrides of the
// chart's virtuals: its series' ranges were recalculated, their colours
// numbered anew.
UINT MsgRangesRecalculated()
{
    // The function-local static registers the string once; the system gives a number from 0xC000
    // up, the same for the same string, so it can't meet a WM_ or WM_USER number. Tests arm the
    // owner with this value, where 0 would mean "nothing armed".
    static const UINT nMessage = ::RegisterWindowMessageW(L"CHART_TEST_RANGES_RECALCULATED");
    return nMessage;
}
UINT MsgColorsRenumbered()
{
    // A string of its own gives a number of its own, so a case can have the owner act on the
    // renumbering of colours and let the recalculation of ranges pass, or the other way round.
    static const UINT nMessage = ::RegisterWindowMessageW(L"CHART_TEST_COLORS_RENUMBERED");
    return nMessage;
}

// A chart of the application's that tells its owner when its virtuals ran.
class CTellingChart : public CTestChart {
public:
    int RecalcMinMaxValues() override
    {
        // The base's work is done and its result kept in a local before the owner hears of it. The
        // owner may delete this chart inside SendOwnerMessage, so after that call only the local
        // is read.
        const int nSlots = CTestChart::RecalcMinMaxValues();
        SendOwnerMessage(MsgRangesRecalculated(), static_cast<WPARAM>(GetID()), 0);
        return nSlots;
    }
    void UpdateSeriesColorIndexes(BOOL bRedraw) override
    {
        // As above: the base finishes numbering first, and sending the message is the last thing
        // done with this object, since it may be gone when the call returns.
        CTestChart::UpdateSeriesColorIndexes(bRedraw);
        SendOwnerMessage(MsgColorsRenumbered(), static_cast<WPARAM>(GetID()), 0);
    }
    // The application's series factory, AddSeries and drawing of a series'
    // element, each running the row's action once (after its own work).
    std::function<void()> m_afterCreate;
    // Runs inside AddSeries once the base has put the series in. A helper that adds a series for
    // its own setup would use the action up, so tests arm it after such setup.
    std::function<void()> m_afterAdd;
    std::function<void()> m_onDrawElement;
    // Lets a test show that drawing really reached an element; without that, an action that was
    // never run would look like one that did no harm.
    int m_nElementsDrawn = 0;
    CZaraChartSeries* OnCreateChartSeries(int nCategory, int nType) override
    {
        // The action runs when the series is made but not yet added to the chart. The pointer goes
        // back unchanged even if the action deleted the chart, so it is the calling code that has
        // to find out whether anything still stands.
        CZaraChartSeries* pSeries = CTestChart::OnCreateChartSeries(nCategory, nType);
        RunOnce(m_afterCreate);
        return pSeries;
    }
    int AddSeries(CZaraChartSeries* pSeries, int nIndex = -1) override
    {
        // The index comes back from a local, even when the action has since taken the series out
        // or deleted the chart. The caller can't take it as proof that the series is still in that
        // slot.
        const int nAt = CTestChart::AddSeries(pSeries, nIndex);
        RunOnce(m_afterAdd);
        return nAt;
    }
    void OnDrawSeriesElement(CZaraGraphicsManager* pGM, const CZaraRect& rect, CZaraChartSeries* pSeries, int nIndex,
                             int nKind, BOOL bNoFill = FALSE, BOOL bNoOutline = FALSE) override
    {
        // Counted before the drawing and the action, as the action may change the chart and is the
        // last thing to run here.
        ++m_nElementsDrawn;
        CTestChart::OnDrawSeriesElement(pGM, rect, pSeries, nIndex, nKind, bNoFill, bNoOutline);
        RunOnce(m_onDrawElement);
    }
    // The action may delete the chart: nothing of it is read after.
    static void RunOnce(std::function<void()>& action)
    {
        // A static function, so it needs no live object once the action has run. An empty function
        // means the hook isn't armed or has already fired.
        if (!action)
            return;
        // The function is copied to the stack because the original is a member of the object the
        // action may delete. Called in place, the closure would be destroyed while it was still
        // running.
        const std::function<void()> act = action;
        // Emptied before the call, not after it: afterwards the member may be freed memory, and a
        // hook reached again from inside the action would run the action a second time.
        action = nullptr;
        act();
    }
    // A 3-D diagram that, deleted with the chart, faults on any later use.
    void WatchDiagram()
    {
        // The new diagram is tied to this chart before it takes the place of the old one, which is
        // deleted here because the chart's pointer is about to be overwritten. From then on the
        // chart's own destructor deletes the watched one.
        CZaraChartDiagram3D* pDiagram = new CWatchedDelete<CZaraChartDiagram3D>;
        pDiagram->SetChart(this);
        delete m_pDiagram3D;
        m_pDiagram3D = pDiagram;
    }
};

// These wrappers turn a read of a deleted legend or chart into a fault. A case therefore needs no
// check of its own for stale reads: returning from the call at all is part of the result.
typedef CWatchedDelete<CZaraChartLegendVisualObject> CWatchedLegend;
typedef CWatchedDelete<CTellingChart> CWatchedChart;

// A legend cell of the application's that acts on a release over it (as a
// cell that removes its series, and with it the legend, does).
class CActingCell : public CZaraChartLegendCell {
    // MFC's dynamic creation lets a case pass RUNTIME_CLASS(CActingCell) to the legend, which then
    // makes the cells itself. The test never holds a cell to set up, which is why the action and
    // the size below are static.
    DECLARE_DYNCREATE(CActingCell)

public:
    void OnMouseUp(const CZaraPoint& /*pt*/) override
    {
        // Unlike the chart's hooks this one isn't emptied when it runs. Being static, it outlives
        // the cell and the legend that the action may delete; the case that sets it clears it
        // again.
        if (s_onMouseUp)
            s_onMouseUp();
    }
    // Cells of this size when one is set, so that rows need not fit.
    CZaraSize CalcSize(CZaraGraphicsManager* pGM) override
    {
        // A width of 0 stands for "no size set" and leaves the measuring to the base class.
        if (s_size.cx == 0.0)
            return CZaraChartLegendCell::CalcSize(pGM);
        // The size is stored in the cell as well as returned, so the cell's own field and the
        // answer to the caller agree.
        m_size = s_size;
        return s_size;
    }
    static std::function<void()> s_onMouseUp;
    // Shared by all cells of this class, so a case that sets it has to put it back; otherwise the
    // rows of a later case would come out 150 high too.
    static CZaraSize s_size;
};
IMPLEMENT_DYNCREATE(CActingCell, CZaraChartLegendCell)
std::function<void()> CActingCell::s_onMouseUp;
CZaraSize CActingCell::s_size;

// The owner of the legend's and the chart's host window: in "content
// created" it may ask the legend's size (as an owner that places the legend
// by its content does); in the mouse messages it keeps the cell the legend
// says was hit; in the message a row names it deletes the legend or the
// chart and answers 0, so that the object goes on with its own work.
class CCallOutOwner : public CWnd {
public:
    // Borrowed from the fixture and not cleared when the legend is deleted. It is read only when
    // m_bAskSize is set, which just the first row of the first test does, and that row leaves the
    // legend standing.
    CZaraChartLegendVisualObject* m_pLegend = NULL;
    BOOL m_bAskSize = FALSE;
    // How many content-created messages are being handled at this moment, one inside another;
    // m_nDeepest keeps the highest value reached. A legend that builds its rows again from inside
    // its own message brings it to 2.
    int m_nDepth = 0;
    int m_nDeepest = 0;
    int m_nMouseMessages = 0;
    // Mouse messages whose hit information named a cell. The check after each row expects 0, so a
    // row where the chart stands and a cell is rightly hit checks for 1 and then clears it.
    int m_nCellsSeen = 0;
    // 0 means not armed. WindowProc sets it back to 0 when it fires, so a 0 at the end of a row
    // also proves that the awaited message came.
    UINT m_nDeleteOn = 0;
    // How many of those messages pass before the one it deletes in.
    int m_nPassOver = 0;
    // Has to be set whenever m_nDeleteOn is, as calling an empty std::function throws. It deletes
    // the object and clears the fixture's pointer to it.
    std::function<void()> m_deleteObject;
    // Paints the chart's host at once on hearing this message.
    UINT m_nRepaintOn = 0;
    std::function<void()> m_repaint;
    // Arrivals of the chart's after-draw message, except one that is used up by the deletion above
    // it in WindowProc.
    int m_nChartPaints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The order of the conditions matters: the count goes down only for the armed message.
        // With m_nPassOver at 1, the first arrival sees 1, leaves 0 and passes; the second sees 0
        // and deletes, leaving -1. Arming the same owner once more would need the count set to 0
        // again.
        if (m_nDeleteOn != 0 && message == m_nDeleteOn && m_nPassOver-- == 0) {
            // Disarmed before the deletion, so that a message sent while the object is being
            // destroyed can't start a second deletion of it.
            m_nDeleteOn = 0;
            m_deleteObject();
            return 0;
        }
        // This one stays armed, in contrast to the deletion. If the nested paint sent the same
        // message again, it would be painted again from inside itself, so the repaint rows also
        // depend on the nested paint keeping quiet.
        if (m_nRepaintOn != 0 && message == m_nRepaintOn) {
            m_repaint();
            return 0;
        }
        // Only counted; the message goes on to the default handling below.
        if (message == zara::chart::MsgAfterDraw())
            ++m_nChartPaints;
        if (message == zara::chart::MsgLegendContentCreated()) {
            // Raised before the size is asked, so that a message sent from within GetLegendSize
            // finds the depth already at 1 and records 2. At depths 1 to 3 the size is asked
            // again, at 4 no longer.
            m_nDeepest = std::max(m_nDeepest, ++m_nDepth);
            // Bounded, so that a legend that re-enters fails the test instead
            // of overflowing the stack.
            if (m_bAskSize && m_nDepth <= 3)
                m_pLegend->GetLegendSize(TRUE, NULL);
            // Lowered again on the way out, so that two messages one after the other both count as
            // depth 1 and only nested ones go deeper.
            --m_nDepth;
            return 0;
        }
        if (message == zara::chart::MsgLegendMouseDown() || message == zara::chart::MsgLegendMouseUp()) {
            ++m_nMouseMessages;
            // The message's lParam is a pointer to the hit information, read here while the sender
            // is still waiting for the answer and not kept.
            const DAROChartLegendHitInfo* pHit = reinterpret_cast<const DAROChartLegendHitInfo*>(lParam);
            // Either sign is enough: a cell pointer, or the flag that says a cell was hit. A hit
            // that dropped the pointer but kept the flag would still count as naming a cell.
            if (pHit->m_pCell != NULL || (pHit->m_nHit & DAROChartLegendHitInfo::HIT_CELL) != 0)
                ++m_nCellsSeen;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The window that shows the legends: it paints them when it is asked to,
// as a legend's or chart's redraw asks it at once.
class CPaintingHost : public CWnd {
public:
    // Empty until a case asks for painting on redraw; until then WM_PAINT takes the default way
    // and no chart or legend is drawn from here.
    std::function<void()> m_paint;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT && m_paint) {
            // BeginPaint marks the window as painted; without it Windows would go on sending
            // WM_PAINT. The device context it gives isn't used, as m_paint draws into the
            // fixture's canvas. The owner may delete a chart or legend during m_paint, but the
            // window and this structure don't belong to them.
            PAINTSTRUCT ps;
            ::BeginPaint(m_hWnd, &ps);
            m_paint();
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A legend and a chart of one series in a host window, the legend showing
// the chart's series.
struct CGuardFixture {
    CGuardFixture()
    {
        // The owner window comes first because the host is created as its child. Neither is shown
        // here, so a redraw paints nothing until one of the ShowAndPaint methods has run.
        owner.CreateEx(0, AfxRegisterWndClass(0), L"call-out owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                       nullptr, 0);
        host.CreateEx(0, AfxRegisterWndClass(0), L"call-out host", WS_CHILD, CRect(0, 0, 200, 100), &owner, 1);
        // The chart and the legend have the host as their owner, and the host has this window as
        // its own. The messages the tests wait for are handled in CCallOutOwner, while the host
        // only paints.
        host.SetOwner(&owner);
        pLegend->SetOwner(&host);
        pChart->SetOwner(&host);
        owner.m_pLegend = pLegend;
        // The same 200 by 100 as the canvas, so points given in the tests are both chart
        // coordinates and canvas pixels.
        pChart->SetRect(CZaraRect(0.0, 0.0, 200.0, 100.0));
        pChart->GetSeries(0)->SetName(L"North");
        pChart->GetSeries(0)->AddDataPointY(1.0);
        pChart->GetSeries(0)->AddDataPointY(3.0);
        // Ties the two together: the legend lists the chart's series, and the chart can redraw the
        // legend when its colours change.
        pLegend->AddRelatedChart(pChart);
        pLegend->SetRect(CZaraRect(0.0, 0.0, 200.0, 100.0));
    }
    ~CGuardFixture()
    {
        // A pointer is null here if its object was deleted during the case, and deleting null does
        // nothing. Code that deletes one of these objects in a callback therefore has to clear the
        // fixture's pointer as well, or it would be deleted twice.
        delete pChart;
        delete pLegend;
        delete pSecondLegend;
        // The child window goes before its parent, and both go after the chart and legends that
        // have the host as their owner.
        host.DestroyWindow();
        owner.DestroyWindow();
    }
    void Draw()
    {
        // The legend must exist when this is called but may be gone when OnDraw returns; nothing
        // here reads it afterwards.
        canvas.Paint([&](CZaraGraphicsManager* pGM) { pLegend->OnDraw(pGM, CZaraRect(), 3); });
    }
    void DrawChart()
    {
        // Marked dirty so that each call goes through the layout as well as the drawing. The
        // layout messages and the effects' first round of updates depend on that.
        pChart->SetDirty(TRUE, FALSE);
        canvas.Paint([&](CZaraGraphicsManager* pGM) { pChart->OnDraw(pGM, CZaraRect(), 3); });
    }
    // Where the series' name was drawn.
    CZaraPoint LabelPoint() const
    {
        // The cell's rectangle comes from the last paint, so a Draw has to go before. With no
        // entry the default point comes back, which is why rows that delete the chart also assert
        // that there was exactly one entry.
        const CZaraChartLegendEntry* pEntry = pLegend->GetEntry(0);
        return pEntry != NULL ? pEntry->GetCell(1)->m_rect.CenterPoint() : CZaraPoint();
    }
    // The application takes the chart from the legend and deletes it.
    void DetachAndDeleteTheChart()
    {
        // The legend lets go of the chart before the chart is deleted, and the pointer is cleared
        // so that the destructor leaves it alone. What the legend may still hold are the rows it
        // built from that chart, which is what the mouse rows probe.
        pLegend->RemoveRelatedChart(pChart, FALSE);
        delete pChart;
        pChart = NULL;
    }
    // After a paint, the X axis shows half of what it may scroll through,
    // its scroll bar along the bottom of the chart; the scrolled-to place.
    CZaraPoint MakeScrollable()
    {
        // The paint comes first, as the displayed range read below is the one the axis has after
        // it.
        DrawChart();
        pChart->m_enableScroll = TRUE;
        CZaraChartAxis* pX = pChart->GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X);
        const double dblMin = pX->GetMinDisplayedValue();
        const double dblMax = pX->GetMaxDisplayedValue();
        // The range to scroll through is twice as long as the one shown: with 0 to 2 displayed, it
        // becomes 0 to 4. The room is all on the upper side, so the axis can scroll forward but
        // not back.
        pX->SetScrollRange(dblMin, dblMax + (dblMax - dblMin));
        // Sets the displayed part again after the scroll range has been widened, so that it is the
        // lower half whatever the wider range did to it.
        pX->SetDisplayedRange(dblMin, dblMax);
        pX->m_bShowScrollBar = TRUE;
        // Placed by hand, 8 high along the bottom edge of the 100-high chart. The thumb is worked
        // out from this rectangle and the ranges, so CalcScrollBarThumbRect has to come after
        // both; a later paint isn't needed for the bar to be hit.
        pX->m_rectScrollBar = CZaraRect(0.0, 92.0, 200.0, 100.0);
        pX->CalcScrollBarThumbRect();
        // Inside the bar, halfway between 92 and 100, and 10 from its right end, which is the part
        // beyond the displayed half. A press or drag there asks for a real scroll, not for the
        // place the axis already has.
        return CZaraPoint(190.0, 96.0);
    }
    // A second legend of the chart's, after the first in the chart's list.
    void AddSecondLegend()
    {
        // Watched like the first legend and kept in its own pointer, so that a case can delete
        // either one. It covers the lower half of the host, 50 to 100.
        pSecondLegend = new CWatchedLegend;
        pSecondLegend->SetOwner(&host);
        pSecondLegend->AddRelatedChart(pChart);
        pSecondLegend->SetRect(CZaraRect(0.0, 50.0, 200.0, 100.0));
    }
    // The windows are shown and the host paints the legends whenever a
    // redraw asks it to.
    void ShowAndPaintOnRedraw()
    {
        // Hidden windows get no WM_PAINT, so without this a redraw would never reach m_paint.
        // SW_SHOWNA shows them without taking the activation. The child needs its parent shown
        // too.
        owner.ShowWindow(SW_SHOWNA);
        host.ShowWindow(SW_SHOWNA);
        owner.UpdateWindow();
        // Set only after the windows are shown, so a paint delivered before this goes the default
        // way. The lambda holds the fixture, not the legends, and so reads the pointers as they
        // are at each paint.
        host.m_paint = [this]() {
            canvas.Paint([&](CZaraGraphicsManager* pGM) {
                if (pLegend != NULL)
                    pLegend->OnDraw(pGM, CZaraRect(), 3);
                // Looked at after the first legend has been drawn, because the owner may have
                // deleted the second one on hearing of that drawing.
                if (pSecondLegend != NULL)
                    pSecondLegend->OnDraw(pGM, CZaraRect(), 3);
            });
        };
    }
    // The windows are shown and the host paints the chart whenever a redraw
    // asks it to.
    void ShowAndPaintChartOnRedraw()
    {
        owner.ShowWindow(SW_SHOWNA);
        host.ShowWindow(SW_SHOWNA);
        owner.UpdateWindow();
        // Takes the place of any painting set earlier; the host has one m_paint, so a case paints
        // either the legends or the chart this way. The pointer is tested at each paint, as a
        // redraw may come after the chart is gone.
        host.m_paint = [this]() {
            canvas.Paint([&](CZaraGraphicsManager* pGM) {
                if (pChart != NULL)
                    pChart->OnDraw(pGM, CZaraRect(), 3);
            });
        };
    }
    // The owner deletes the legend, or the chart, in that message.
    void DeleteLegendOn(UINT nMessage)
    {
        // Arms the owner for the next such message. A case calls this after its own setup paints,
        // since one of those could otherwise use it up before the step under test.
        owner.m_nDeleteOn = nMessage;
        // Clearing the pointer serves two purposes: the case can check that the deletion took
        // place, and the fixture's destructor won't repeat it.
        owner.m_deleteObject = [this]() {
            delete pLegend;
            pLegend = NULL;
        };
    }
    void DeleteSecondLegendOn(UINT nMessage)
    {
        owner.m_nDeleteOn = nMessage;
        owner.m_deleteObject = [this]() {
            delete pSecondLegend;
            pSecondLegend = NULL;
        };
    }
    // The owner paints the host again, at once, in that message; the
    // chart stands away from the origin and keeps its image.
    void RepaintChartOn(UINT nMessage)
    {
        // The chart covers 160 by 75 pixels starting at (30, 20). If the nested paint left an
        // offset or a cached image wrong for the outer one, the picture would be shifted or cut,
        // which it might not be for a chart at (0, 0).
        pChart->SetRect(CZaraRect(30.0, 20.0, 190.0, 95.0));
        pChart->EnableImageCache(TRUE);
        owner.m_nRepaintOn = nMessage;
        owner.m_repaint = [this]() {
            // The nested paint gets a canvas of its own. Drawn into the fixture's canvas, it could
            // cover up pixels that the interrupted outer paint failed to draw.
            CCanvas again(200, 100);
            again.Paint([&](CZaraGraphicsManager* pGM) { pChart->OnDraw(pGM, CZaraRect(), 3); });
        };
    }
    // The outer paint came out as the chart's paint without the owner's.
    void ExpectTheChartAsDrawnAlone()
    {
        // The nested and the outer paint together tell the owner just once that the chart was
        // drawn.
        EXPECT_EQ(1, owner.m_nChartPaints);
        // A second, untouched fixture gives the expected picture. It has the same series and gets
        // the same rectangle, image cache and category, but its owner has nothing armed.
        CGuardFixture alone;
        alone.pChart->SetRect(pChart->GetRect());
        alone.pChart->EnableImageCache(TRUE);
        if (pChart->GetChartCategory() != alone.pChart->GetChartCategory())
            alone.pChart->SetCategory(pChart->GetChartCategory());
        alone.DrawChart();
        // Counts the pixels that differ over all 200 by 100, so that a failure shows how far the
        // two pictures are apart and not just that they differ.
        int nDiffering = 0;
        for (int y = 0; y < 100; y++)
            for (int x = 0; x < 200; x++)
                nDiffering += canvas.At(x, y) != alone.canvas.At(x, y) ? 1 : 0;
        EXPECT_EQ(0, nDiffering);
    }
    void DeleteChartOn(UINT nMessage)
    {
        // The owner has one armed message and one action, so this replaces whatever an earlier
        // Delete...On call set.
        owner.m_nDeleteOn = nMessage;
        owner.m_deleteObject = [this]() {
            delete pChart;
            pChart = NULL;
        };
    }

    // Members are built in this order, before the constructor's body creates the windows. The
    // charts and legends are plain pointers because the callbacks have to be able to delete them
    // in the middle of a call.
    CCallOutOwner owner;
    CPaintingHost host;
    CWatchedLegend* pLegend = new CWatchedLegend;
    CWatchedLegend* pSecondLegend = NULL;
    CWatchedChart* pChart = new CWatchedChart;
    CCanvas canvas = CCanvas(200, 100);
};

}  // namespace

// Each row arms the owner, makes one call into a legend or chart, and checks the answer and that
// the pointer was cleared. What holds for all rows is checked once in the loop below the table.
TEST(ChartsCallOutGuardTest, EveryEntryPointReturnsAndHandsOutNothingThatDangles)
{
    // An ASSERT inside a row's lambda leaves only that lambda, so the loop's shared checks still
    // run for a row that was broken off.
    const struct {
        const char* pszCase;
        BOOL bAskSize;
        std::function<void(CGuardFixture&)> run;
    } cases[] = {
        {"the size asked in the content-created message", TRUE,
         [](CGuardFixture& f) {
             // The owner answers the content-created message by asking for the size again, from
             // inside this very call. The outer call must still come back with a width and with
             // its content in place.
             const CZaraSize size = f.pLegend->GetLegendSize(TRUE, NULL);
             EXPECT_GT(size.cx, 0.0);
             EXPECT_TRUE(f.pLegend->IsContentCreated());
         }},
        {"a press where the rows of a detached and deleted chart were", FALSE,
         [](CGuardFixture& f) {
             f.Draw();
             // Taken while the row still exists; once the chart is out of the legend there may be
             // no entry left to ask.
             const CZaraPoint pt = f.LabelPoint();
             ASSERT_EQ(1, f.pLegend->GetEntryCount());
             f.DetachAndDeleteTheChart();
             f.pLegend->OnMouseDown(0, pt);
             // The owner hears the press even so. Together with the loop's check that no cell was
             // seen, this means that the hit was reported without a cell.
             EXPECT_EQ(1, f.owner.m_nMouseMessages);
         }},
        {"a release where the rows of a detached and deleted chart were", FALSE,
         [](CGuardFixture& f) {
             f.Draw();
             const CZaraPoint pt = f.LabelPoint();
             ASSERT_EQ(1, f.pLegend->GetEntryCount());
             f.DetachAndDeleteTheChart();
             // The release looks up what was hit on its own, so it is tried apart from the press.
             f.pLegend->OnMouseUp(0, pt);
             EXPECT_EQ(1, f.owner.m_nMouseMessages);
         }},
        {"the legend deleted by its owner on hearing its rows were built", FALSE,
         [](CGuardFixture& f) {
             // Armed before anything was drawn, as it is the first request for the size that
             // builds the rows and sends the message.
             f.DeleteLegendOn(zara::chart::MsgLegendContentCreated());
             const CZaraSize size = f.pLegend->GetLegendSize(TRUE, NULL);
             EXPECT_EQ(NULL, f.pLegend);
             // With the legend gone there is nothing to measure, and the answer is an empty size
             // and not one read from its fields.
             EXPECT_EQ(0.0, size.cx);
         }},
        {"the legend deleted by its owner on hearing its rows were built for its first paint", FALSE,
         [](CGuardFixture& f) {
             f.DeleteLegendOn(zara::chart::MsgLegendContentCreated());
             // The same message as in the row before, but sent from within OnDraw, which has to
             // stop there and not go on to draw the rows just built.
             f.Draw();
             EXPECT_EQ(NULL, f.pLegend);
         }},
        {"the legend deleted by its owner on hearing it was drawn", FALSE,
         [](CGuardFixture& f) {
             f.DeleteLegendOn(zara::chart::MsgLegendAfterDraw());
             f.Draw();
             EXPECT_EQ(NULL, f.pLegend);
         }},
        {"the legend deleted by its owner on a press", FALSE,
         [](CGuardFixture& f) {
             f.Draw();
             const CZaraPoint pt = f.LabelPoint();
             f.DeleteLegendOn(zara::chart::MsgLegendMouseDown());
             // FALSE tells the caller that the press wasn't taken and no tracking began; a caller
             // that got TRUE might go on using a legend that is gone.
             EXPECT_FALSE(f.pLegend->OnMouseDown(0, pt));
             EXPECT_EQ(NULL, f.pLegend);
         }},
        {"the legend deleted by its owner on a release", FALSE,
         [](CGuardFixture& f) {
             f.Draw();
             const CZaraPoint pt = f.LabelPoint();
             f.DeleteLegendOn(zara::chart::MsgLegendMouseUp());
             f.pLegend->OnMouseUp(0, pt);
             EXPECT_EQ(NULL, f.pLegend);
         }},
        {"the legend deleted by its own cell on a release", FALSE,
         [](CGuardFixture& f) {
             f.pLegend->m_pCustomCellClass = RUNTIME_CLASS(CActingCell);
             f.Draw();
             const CZaraPoint pt = f.LabelPoint();
             // Set up before the action is, so that the static is cleared however the lambda ends.
             // The action refers to this row's fixture, which won't outlive the row.
             const ScopedRestore forget([] { CActingCell::s_onMouseUp = nullptr; });
             CActingCell::s_onMouseUp = [&f]() {
                 delete f.pLegend;
                 f.pLegend = NULL;
             };
             // A copy of the pointer to make the call through, as the action clears the fixture's
             // own in the middle of it.
             CZaraChartLegendVisualObject* pLegend = f.pLegend;
             pLegend->OnMouseUp(0, pt);
             EXPECT_EQ(NULL, f.pLegend);
             // The owner heard the release over the cell of a chart that stands.
             EXPECT_EQ(1, f.owner.m_nCellsSeen);
             // The loop expects 0 here, meant for charts that are gone. In this row the chart
             // stands and a cell was rightly named, so the count is taken back.
             f.owner.m_nCellsSeen = 0;
         }},
        {"the legend deleted by its owner on hearing it was drawn scrolled by a press on its forward button", FALSE,
         [](CGuardFixture& f) {
             const ScopedRestore plain([] { CActingCell::s_size = CZaraSize(); });
             // Cells 150 high can't fit a legend 100 high, and this is what brings up the scroll
             // buttons.
             CActingCell::s_size = CZaraSize(50.0, 150.0);
             f.pLegend->m_pCustomCellClass = RUNTIME_CLASS(CActingCell);
             f.Draw();
             // Were the button hidden, the press below would land on an ordinary place and the row
             // would pass or fail for the wrong reason.
             ASSERT_TRUE(f.pLegend->GetForwardButton().IsVisible());
             const CZaraPoint pt = f.pLegend->GetForwardButton().m_rect.CenterPoint();
             // Only from here on does a redraw paint at once. The press scrolls and redraws, so
             // the after-draw message, and the deletion with it, comes while OnMouseDown is still
             // running.
             f.ShowAndPaintOnRedraw();
             f.DeleteLegendOn(zara::chart::MsgLegendAfterDraw());
             CZaraChartLegendVisualObject* pLegend = f.pLegend;
             EXPECT_FALSE(pLegend->OnMouseDown(0, pt));
             EXPECT_EQ(NULL, f.pLegend);
             // The owner heard the press over the cell of a chart that stands.
             EXPECT_EQ(1, f.owner.m_nCellsSeen);
             f.owner.m_nCellsSeen = 0;
         }},
        {"the legend deleted by its owner on hearing it was drawn scrolled as its forward button is held", FALSE,
         [](CGuardFixture& f) {
             const ScopedRestore plain([] { CActingCell::s_size = CZaraSize(); });
             CActingCell::s_size = CZaraSize(50.0, 150.0);
             f.pLegend->m_pCustomCellClass = RUNTIME_CLASS(CActingCell);
             f.Draw();
             ASSERT_TRUE(f.pLegend->GetForwardButton().IsVisible());
             const CZaraPoint pt = f.pLegend->GetForwardButton().m_rect.CenterPoint();
             const double dblOffset = f.pLegend->GetScrollOffset();
             f.ShowAndPaintOnRedraw();
             f.DeleteLegendOn(zara::chart::MsgLegendAfterDraw());
             // The owner lets the press itself be and deletes the legend on
             // the first repeat.
             f.owner.m_nDeleteOn = 0;
             EXPECT_TRUE(f.pLegend->OnMouseDown(0, pt));
             // The offset goes down as the legend scrolls forward, so the earlier value must be
             // the greater one. This shows that the press had an effect before the repeat is
             // tried.
             EXPECT_GT(dblOffset, f.pLegend->GetScrollOffset());
             f.owner.m_nDeleteOn = zara::chart::MsgLegendAfterDraw();
             // The repeat is called directly and not waited for from a timer, so the row doesn't
             // depend on timing.
             f.pLegend->OnClickAndHoldEvent(CZaraChartLegendVisualObject::SCROLL_EVENT_ID, pt);
             EXPECT_EQ(NULL, f.pLegend);
             // The owner heard the press over the cell of a chart that stands.
             EXPECT_EQ(1, f.owner.m_nCellsSeen);
             f.owner.m_nCellsSeen = 0;
         }},
        {"the chart deleted by its owner on a press", FALSE,
         [](CGuardFixture& f) {
             f.DrawChart();
             f.DeleteChartOn(zara::chart::MsgMouseDown());
             // The middle of the 200 by 100 chart.
             EXPECT_FALSE(f.pChart->OnMouseDown(0, CZaraPoint(100.0, 50.0)));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on a release", FALSE,
         [](CGuardFixture& f) {
             f.DrawChart();
             f.DeleteChartOn(zara::chart::MsgMouseUp());
             f.pChart->OnMouseUp(0, CZaraPoint(100.0, 50.0));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on a tracked move", FALSE,
         [](CGuardFixture& f) {
             f.DrawChart();
             // All bits set, so whatever kind of element lies under the point, the mask lets it
             // through and the owner hears of it.
             f.pChart->m_mouseTrackMask = 0xFFFFFFFF;
             f.DeleteChartOn(zara::chart::MsgMouseTrack());
             f.pChart->OnMouseMove(CZaraPoint(100.0, 50.0));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing the wheel zoomed an axis", FALSE,
         [](CGuardFixture& f) {
             f.DrawChart();
             f.pChart->m_enableZoom = TRUE;
             f.pChart->m_enableScroll = TRUE;
             f.pChart->m_mouseConfig.m_nWheelAction = DAROChartMouseConfig::WHEEL_ZOOM;
             f.DeleteChartOn(zara::chart::MsgAxisZoomed());
             // 120 is one notch of the wheel. The answer is TRUE although the chart is gone: the
             // wheel was used, and the caller shouldn't pass it on to something else.
             EXPECT_TRUE(f.pChart->OnMouseWheel(f.pChart->m_plotAreaRect.CenterPoint(), 120));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing a press on the scroll bar scrolled an axis", FALSE,
         [](CGuardFixture& f) {
             const CZaraPoint pt = f.MakeScrollable();
             f.DeleteChartOn(zara::chart::MsgAxisScrolled());
             f.pChart->OnMouseDown(0, pt);
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing a dragged scroll thumb scrolled an axis", FALSE,
         [](CGuardFixture& f) {
             const CZaraPoint pt = f.MakeScrollable();
             // Starts the drag without a press, which could scroll by itself and use up the armed
             // message too early.
             ASSERT_TRUE(f.pChart->BeginScrollThumbTracking(CZaraChartVisualObject::AXIS_PRIMARY_X));
             // No press went before the move, so the test takes the capture itself. It is given
             // back through the Windows function, which needs nothing of the chart that is gone by
             // then.
             f.host.SetCapture();
             f.DeleteChartOn(zara::chart::MsgAxisScrolled());
             f.pChart->OnMouseMove(pt);
             ::ReleaseCapture();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing a pan gesture scrolled an axis", FALSE,
         [](CGuardFixture& f) {
             f.MakeScrollable();
             f.DeleteChartOn(zara::chart::MsgAxisScrolled());
             CZaraSize sizeOverPan;
             // The points are 100 apart and at the same height, so the pan is along the X axis
             // only, the one that MakeScrollable gave room to scroll.
             f.pChart->OnGestureEventPan(CZaraPoint(150.0, 50.0), CZaraPoint(50.0, 50.0), sizeOverPan);
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing it was drawn again as a dragged scroll thumb scrolled", FALSE,
         [](CGuardFixture& f) {
             const CZaraPoint pt = f.MakeScrollable();
             ASSERT_TRUE(f.pChart->BeginScrollThumbTracking(CZaraChartVisualObject::AXIS_PRIMARY_X));
             f.ShowAndPaintChartOnRedraw();
             f.host.SetCapture();
             // The same drag as two rows up, cut off later: there the owner deletes the chart on
             // hearing of the scroll, here when the redraw that follows is painted.
             f.DeleteChartOn(zara::chart::MsgAfterDraw());
             f.pChart->OnMouseMove(pt);
             ::ReleaseCapture();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing it was drawn again as a zoom selection was dragged", FALSE,
         [](CGuardFixture& f) {
             f.DrawChart();
             f.pChart->m_enableZoom = TRUE;
             // The selection is begun directly, so the move that follows is the only step that
             // redraws with the owner armed.
             f.pChart->BeginZoomSelection(CZaraPoint(60.0, 30.0));
             f.ShowAndPaintChartOnRedraw();
             f.host.SetCapture();
             f.DeleteChartOn(zara::chart::MsgAfterDraw());
             f.pChart->OnMouseMove(CZaraPoint(120.0, 60.0));
             ::ReleaseCapture();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing it was drawn again as a release ended the tracking", FALSE,
         [](CGuardFixture& f) {
             f.DrawChart();
             f.ShowAndPaintChartOnRedraw();
             f.DeleteChartOn(zara::chart::MsgAfterDraw());
             f.pChart->OnMouseUp(0, CZaraPoint(100.0, 50.0));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing it was drawn zoomed in on a released selection", FALSE,
         [](CGuardFixture& f) {
             f.DrawChart();
             f.pChart->m_enableZoom = TRUE;
             f.pChart->m_mouseConfig.SetPreset(DAROChartMouseConfig::PRESET_SELECTION_ZOOM);
             f.pChart->BeginZoomSelection(CZaraPoint(60.0, 30.0));
             f.pChart->UpdateZoomSelection(CZaraPoint(120.0, 60.0), FALSE);
             f.ShowAndPaintChartOnRedraw();
             f.host.SetCapture();
             // The first drawing is the end of the tracking's; the zoom's is next.
             f.DeleteChartOn(zara::chart::MsgAfterDraw());
             // The first after-draw message finds 1 and passes, the second finds 0 and deletes. If
             // the release painted only once, the owner would stay armed and the loop's check
             // would fail.
             f.owner.m_nPassOver = 1;
             f.pChart->OnMouseUp(f.pChart->m_mouseConfig.m_nZoomButton, CZaraPoint(120.0, 60.0));
             ::ReleaseCapture();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing it was drawn again as a dragged thumb edge zoomed", FALSE,
         [](CGuardFixture& f) {
             f.MakeScrollable();
             f.pChart->m_enableZoom = TRUE;
             CZaraChartAxis* pX = f.pChart->GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X);
             // Without grips the thumb has no edges to drag, and the tracking asserted below
             // couldn't begin.
             pX->m_bThumbGrips = TRUE;
             // The thumb's right grip, dragged to the left: the axis zooms in.
             const double dblRight = pX->m_rectThumb.right;
             ASSERT_TRUE(f.pChart->BeginThumbEdgeTracking(CZaraChartVisualObject::AXIS_PRIMARY_X, 0,
                                                          CZaraPoint(dblRight, 96.0), 0.0));
             f.ShowAndPaintChartOnRedraw();
             f.host.SetCapture();
             f.DeleteChartOn(zara::chart::MsgAfterDraw());
             // 20 to the left of where the drag began, which shortens the thumb and with it the
             // range shown.
             f.pChart->OnMouseMove(CZaraPoint(dblRight - 20.0, 96.0));
             ::ReleaseCapture();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing it was drawn again as the edge between split axes was dragged",
         FALSE,
         [](CGuardFixture& f) {
             f.DrawChart();
             f.pChart->m_enableAxisResize = TRUE;
             CZaraChartAxis* pY = f.pChart->GetChartAxis(0);
             CZaraChartAxis* pTop = pY->Split(50.0, 0, NULL, TRUE);
             ASSERT_NE(nullptr, pTop);
             // No paint comes between the split and the drag, so both axes are placed by hand. The
             // edge to take hold of is where the lower one now ends.
             for (CZaraChartAxis* pAxis : {pY, pTop})
                 pAxis->CalcAxisPos(f.pChart->m_diagramAreaRect);
             const double y = pY->m_ptAxisEnd.y;
             ASSERT_TRUE(f.pChart->BeginAxisResize(0, 1, CZaraPoint(50.0, y)));
             f.ShowAndPaintChartOnRedraw();
             f.host.SetCapture();
             f.DeleteChartOn(zara::chart::MsgAfterDraw());
             // Moved by 5 only, which is enough to change the sizes and ask for a redraw.
             f.pChart->OnMouseMove(CZaraPoint(50.0, y - 5.0));
             ::ReleaseCapture();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing it was drawn again as the wheel scrolled an axis", FALSE,
         [](CGuardFixture& f) {
             f.MakeScrollable();
             f.pChart->m_mouseConfig.m_nWheelAction = DAROChartMouseConfig::WHEEL_SCROLL;
             f.ShowAndPaintChartOnRedraw();
             f.DeleteChartOn(zara::chart::MsgAfterDraw());
             EXPECT_TRUE(f.pChart->OnMouseWheel(f.pChart->m_plotAreaRect.CenterPoint(), 120));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing the application's unzoom reset an axis", FALSE,
         [](CGuardFixture& f) {
             f.DrawChart();
             f.pChart->m_enableZoom = TRUE;
             f.DeleteChartOn(zara::chart::MsgAxisZoomed());
             // FALSE here means that the chart didn't outlast the call, and is what a caller has
             // to test before it touches the chart again.
             EXPECT_FALSE(f.pChart->UnZoom(FALSE));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing a change of type unzoomed an axis", FALSE,
         [](CGuardFixture& f) {
             f.DrawChart();
             f.pChart->m_enableZoom = TRUE;
             f.DeleteChartOn(zara::chart::MsgAxisZoomed());
             EXPECT_FALSE(f.pChart->SetChartType(8, 1, FALSE, TRUE));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing a change of type recalculated its ranges", FALSE,
         [](CGuardFixture& f) {
             // This row neither paints first nor turns zooming on. A later row does both, so that
             // there the recalculation comes from the unzoom inside the change of type.
             f.DeleteChartOn(MsgRangesRecalculated());
             EXPECT_FALSE(f.pChart->SetChartType(8, 1, TRUE, TRUE));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing a change of type numbered its colours anew", FALSE,
         [](CGuardFixture& f) {
             // Sent from the chart's override of UpdateSeriesColorIndexes, after the base has done
             // the numbering, so the type change is well under way when the chart goes.
             f.DeleteChartOn(MsgColorsRenumbered());
             EXPECT_FALSE(f.pChart->SetChartType(8, 1, TRUE, TRUE));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing the application's unzoom recalculated its ranges", FALSE,
         [](CGuardFixture& f) {
             f.DrawChart();
             f.pChart->m_enableZoom = TRUE;
             f.DeleteChartOn(MsgRangesRecalculated());
             EXPECT_FALSE(f.pChart->UnZoom(TRUE));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing a change of type's unzoom recalculated its ranges", FALSE,
         [](CGuardFixture& f) {
             f.DrawChart();
             f.pChart->m_enableZoom = TRUE;
             f.DeleteChartOn(MsgRangesRecalculated());
             EXPECT_FALSE(f.pChart->SetChartType(8, 1, TRUE, TRUE));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing the wheel's zoom recalculated its ranges", FALSE,
         [](CGuardFixture& f) {
             f.DrawChart();
             f.pChart->m_enableZoom = TRUE;
             f.pChart->m_enableScroll = TRUE;
             f.pChart->m_mouseConfig.m_nWheelAction = DAROChartMouseConfig::WHEEL_ZOOM;
             f.DeleteChartOn(MsgRangesRecalculated());
             EXPECT_TRUE(f.pChart->OnMouseWheel(f.pChart->m_plotAreaRect.CenterPoint(), 120));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing the wheel's scroll recalculated its ranges", FALSE,
         [](CGuardFixture& f) {
             // The displayed half has room to move, so the wheel does scroll and the ranges are
             // recalculated.
             f.MakeScrollable();
             f.pChart->m_mouseConfig.m_nWheelAction = DAROChartMouseConfig::WHEEL_SCROLL;
             f.DeleteChartOn(MsgRangesRecalculated());
             EXPECT_TRUE(f.pChart->OnMouseWheel(f.pChart->m_plotAreaRect.CenterPoint(), 120));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing a press on the scroll bar recalculated its ranges", FALSE,
         [](CGuardFixture& f) {
             const CZaraPoint pt = f.MakeScrollable();
             f.DeleteChartOn(MsgRangesRecalculated());
             EXPECT_FALSE(f.pChart->OnMouseDown(0, pt));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing it was drawn again as a press on the scroll bar scrolled",
         FALSE,
         [](CGuardFixture& f) {
             const CZaraPoint pt = f.MakeScrollable();
             f.ShowAndPaintChartOnRedraw();
             f.DeleteChartOn(zara::chart::MsgAfterDraw());
             // Nothing has the mouse once the chart is gone, hence FALSE, while the wheel and pan
             // rows answer TRUE for input that was used.
             EXPECT_FALSE(f.pChart->OnMouseDown(0, pt));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing a dragged scroll thumb recalculated its ranges", FALSE,
         [](CGuardFixture& f) {
             const CZaraPoint pt = f.MakeScrollable();
             ASSERT_TRUE(f.pChart->BeginScrollThumbTracking(CZaraChartVisualObject::AXIS_PRIMARY_X));
             f.host.SetCapture();
             f.DeleteChartOn(MsgRangesRecalculated());
             f.pChart->OnMouseMove(pt);
             ::ReleaseCapture();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing a dragged thumb edge recalculated its ranges", FALSE,
         [](CGuardFixture& f) {
             f.MakeScrollable();
             f.pChart->m_enableZoom = TRUE;
             CZaraChartAxis* pX = f.pChart->GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X);
             pX->m_bThumbGrips = TRUE;
             const double dblRight = pX->m_rectThumb.right;
             ASSERT_TRUE(f.pChart->BeginThumbEdgeTracking(CZaraChartVisualObject::AXIS_PRIMARY_X, 0,
                                                          CZaraPoint(dblRight, 96.0), 0.0));
             f.host.SetCapture();
             f.DeleteChartOn(MsgRangesRecalculated());
             f.pChart->OnMouseMove(CZaraPoint(dblRight - 20.0, 96.0));
             ::ReleaseCapture();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing a pan gesture recalculated its ranges", FALSE,
         [](CGuardFixture& f) {
             f.MakeScrollable();
             f.DeleteChartOn(MsgRangesRecalculated());
             CZaraSize sizeOverPan;
             EXPECT_TRUE(f.pChart->OnGestureEventPan(CZaraPoint(150.0, 50.0), CZaraPoint(50.0, 50.0), sizeOverPan));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the 3-D chart deleted by its owner on hearing it was drawn again as a pan gesture moved it", FALSE,
         [](CGuardFixture& f) {
             // The diagram is exchanged before the chart is made 3-D and drawn. When the chart is
             // deleted in the middle of the pan, the diagram goes with it, and a further step of
             // the rotation or move would fault.
             f.pChart->WatchDiagram();
             f.pChart->SetCategory(21);
             f.DrawChart();
             f.ShowAndPaintChartOnRedraw();
             f.DeleteChartOn(zara::chart::MsgAfterDraw());
             CZaraSize sizeOverPan;
             EXPECT_TRUE(f.pChart->OnGestureEventPan(CZaraPoint(150.0, 50.0), CZaraPoint(50.0, 50.0), sizeOverPan));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing the zoom to a released selection recalculated its ranges", FALSE,
         [](CGuardFixture& f) {
             f.DrawChart();
             f.pChart->m_enableZoom = TRUE;
             f.pChart->m_mouseConfig.SetPreset(DAROChartMouseConfig::PRESET_SELECTION_ZOOM);
             f.pChart->BeginZoomSelection(CZaraPoint(60.0, 30.0));
             f.pChart->UpdateZoomSelection(CZaraPoint(120.0, 60.0), FALSE);
             f.host.SetCapture();
             f.DeleteChartOn(MsgRangesRecalculated());
             f.pChart->OnMouseUp(f.pChart->m_mouseConfig.m_nZoomButton, CZaraPoint(120.0, 60.0));
             ::ReleaseCapture();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing a released selection's own recalculation of its ranges", FALSE,
         [](CGuardFixture& f) {
             f.DrawChart();
             f.pChart->m_enableZoom = TRUE;
             f.pChart->m_mouseConfig.SetPreset(DAROChartMouseConfig::PRESET_SELECTION_ZOOM);
             f.pChart->BeginZoomSelection(CZaraPoint(60.0, 30.0));
             f.pChart->UpdateZoomSelection(CZaraPoint(120.0, 60.0), FALSE);
             f.host.SetCapture();
             // The first recalculation is the zoom's; the release's own is next.
             f.DeleteChartOn(MsgRangesRecalculated());
             f.owner.m_nPassOver = 1;
             f.pChart->OnMouseUp(f.pChart->m_mouseConfig.m_nZoomButton, CZaraPoint(120.0, 60.0));
             ::ReleaseCapture();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing a panning drag recalculated its ranges", FALSE,
         [](CGuardFixture& f) {
             f.MakeScrollable();
             f.pChart->m_enablePan = TRUE;
             // Across the plot area from right to left: the X axis scrolls on.
             const CZaraRect rectPlot = f.pChart->m_plotAreaRect;
             const double y = rectPlot.CenterPoint().y;
             // From 5 inside the right edge of the plot area to 5 inside the left one, at one
             // height: nearly the full width, so the drag is well beyond any small first movement.
             f.pChart->BeginPan(CZaraPoint(rectPlot.right - 5.0, y));
             f.host.SetCapture();
             f.DeleteChartOn(MsgRangesRecalculated());
             f.pChart->OnMouseMove(CZaraPoint(rectPlot.left + 5.0, y));
             ::ReleaseCapture();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing a reset of its axes' zoom recalculated its ranges", FALSE,
         [](CGuardFixture& f) {
             f.DrawChart();
             f.DeleteChartOn(MsgRangesRecalculated());
             f.pChart->ResetAxesZoom(TRUE, FALSE);
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing data put between the X axis' tick marks recalculated its ranges",
         FALSE,
         [](CGuardFixture& f) {
             CZaraChartAxis* pX = f.pChart->GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X);
             // Written straight into the field, so nothing is recalculated yet. Setting it to TRUE
             // below is then a real change, and the first recalculation comes while the owner is
             // armed.
             pX->m_bDataBetweenTickMarks = FALSE;
             f.DeleteChartOn(MsgRangesRecalculated());
             EXPECT_FALSE(pX->SetDisplayDataBetweenTickMarks(TRUE, TRUE));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing it was laid out for a paint", FALSE,
         [](CGuardFixture& f) {
             // Armed before the paint: the message comes between the layout and the drawing, so
             // the rest of OnDraw has to be given up.
             f.DeleteChartOn(zara::chart::MsgAfterRecalcLayout());
             f.DrawChart();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing its 3-D frame began", FALSE,
         [](CGuardFixture& f) {
             // The chart isn't given a 3-D category here; the message that a frame began comes for
             // it all the same. The next row, about the end of the frame, does change the
             // category.
             f.DeleteChartOn(zara::chart::MsgAfterBegin3DDraw());
             f.DrawChart();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the 3-D chart deleted by its owner on hearing its 3-D frame ends", FALSE,
         [](CGuardFixture& f) {
             // Set before the owner is armed, so that whatever the change of category sends can't
             // be what deletes the chart.
             f.pChart->SetCategory(21);
             f.DeleteChartOn(zara::chart::MsgBeforeEnd3DDraw());
             f.DrawChart();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the cached chart deleted by its owner on hearing it was laid out for a paint", FALSE,
         [](CGuardFixture& f) {
             // With the image cache on, the chart paints by way of its own image. That way has its
             // own steps after each message, so the three deletions are tried again with it.
             f.pChart->EnableImageCache(TRUE);
             f.DeleteChartOn(zara::chart::MsgAfterRecalcLayout());
             f.DrawChart();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the cached chart deleted by its owner on hearing its 3-D frame began", FALSE,
         [](CGuardFixture& f) {
             f.pChart->EnableImageCache(TRUE);
             f.DeleteChartOn(zara::chart::MsgAfterBegin3DDraw());
             f.DrawChart();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the cached 3-D chart deleted by its owner on hearing its 3-D frame ends", FALSE,
         [](CGuardFixture& f) {
             f.pChart->EnableImageCache(TRUE);
             f.pChart->SetCategory(21);
             f.DeleteChartOn(zara::chart::MsgBeforeEnd3DDraw());
             f.DrawChart();
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"a later legend deleted by its owner on hearing a legend redrawn in the chart's new colours was drawn", FALSE,
         [](CGuardFixture& f) {
             f.AddSecondLegend();
             f.ShowAndPaintOnRedraw();
             f.DeleteSecondLegendOn(zara::chart::MsgLegendAfterDraw());
             // The new colours make the chart go through its legends and redraw them. The first
             // one's after-draw message deletes the second, the very one the walk would come to
             // next.
             f.pChart->SetColors(CZaraChartColorTheme(3));
             EXPECT_EQ(NULL, f.pSecondLegend);
             // The deleted legend is off the chart's list, and the first is still on it.
             EXPECT_EQ(1, f.pChart->GetRelatedLegends().GetCount());
         }},
        {"the chart deleted by its owner on hearing a legend redrawn in its new colours was drawn", FALSE,
         [](CGuardFixture& f) {
             f.AddSecondLegend();
             f.ShowAndPaintOnRedraw();
             f.DeleteChartOn(zara::chart::MsgLegendAfterDraw());
             // Here the chart itself goes while it is walking its list of legends, so neither the
             // list nor the rest of SetColors may be touched on return.
             f.pChart->SetColors(CZaraChartColorTheme(3));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart deleted by its owner on hearing a legend redrawn in its new colours was built", FALSE,
         [](CGuardFixture& f) {
             f.ShowAndPaintOnRedraw();
             // One legend is enough here: it hasn't been painted yet, so the redraw builds its
             // rows first and the message comes even before it is drawn.
             f.DeleteChartOn(zara::chart::MsgLegendContentCreated());
             f.pChart->SetColors(CZaraChartColorTheme(3));
             EXPECT_EQ(NULL, f.pChart);
         }},
        {"the chart painted again by its owner on hearing it was laid out for a paint", FALSE,
         [](CGuardFixture& f) {
             // This sets the rectangle and the cache as well, so it has to come before the outer
             // paint, whose result is then compared with that of a chart nobody interrupted.
             f.RepaintChartOn(zara::chart::MsgAfterRecalcLayout());
             f.DrawChart();
             f.ExpectTheChartAsDrawnAlone();
         }},
        {"the chart painted again by its owner on hearing its 3-D frame began", FALSE,
         [](CGuardFixture& f) {
             f.RepaintChartOn(zara::chart::MsgAfterBegin3DDraw());
             f.DrawChart();
             f.ExpectTheChartAsDrawnAlone();
         }},
        {"the 3-D chart painted again by its owner on hearing its 3-D frame ends", FALSE,
         [](CGuardFixture& f) {
             f.pChart->SetCategory(21);
             f.RepaintChartOn(zara::chart::MsgBeforeEnd3DDraw());
             f.DrawChart();
             f.ExpectTheChartAsDrawnAlone();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // A fresh fixture for each row, as firing leaves the owner's counters and the fixture's
        // pointers changed.
        CGuardFixture f;
        f.owner.m_bAskSize = c.bAskSize;
        c.run(f);
        // The legend built its rows once, not again from inside its own message.
        EXPECT_LE(f.owner.m_nDeepest, 1);
        // No hit named a cell of a chart that is gone.
        EXPECT_EQ(0, f.owner.m_nCellsSeen);
        // Only a legend that outlived the row can be asked. Its stored hit must not keep a cell,
        // since the rows that leave it standing include those whose chart was deleted.
        if (f.pLegend != NULL)
            EXPECT_EQ(NULL, f.pLegend->GetHitInfo().m_pCell);
        // The message to delete in came.
        EXPECT_EQ(0u, f.owner.m_nDeleteOn);
        // Looks for damage that caused no fault at the time, such as a write into a freed block
        // that isn't watched.
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        watched_delete::ReleaseRetired();
    }
}

namespace {

// A column series of the chart's that faults on any use once the chart,
// and the series with it, is deleted.
CZaraChartSeries* WatchedColumns(CGuardFixture& f)
{
    // From AddSeries on the series belongs to the chart and is deleted with it, so a test must not
    // delete it. It must be made while f.pChart is still set.
    CZaraChartSeries* pSeries = new CWatchedDelete<CZaraChartBarSeries>(f.pChart, 8, 1);
    f.pChart->AddSeries(pSeries);
    pSeries->AddDataPointY(2.0);
    return pSeries;
}

// A line series of the chart's, watched the same way.
CZaraChartSeries* WatchedLine(CGuardFixture& f)
{
    // Made like the columns above, but of the line class, which the conversions to area and to
    // columns start from.
    CZaraChartSeries* pSeries = new CWatchedDelete<CZaraChartLineSeries>(f.pChart, 1, 1);
    f.pChart->AddSeries(pSeries);
    pSeries->AddDataPointY(2.0);
    return pSeries;
}

// The chart's primary X axis, made to stand its data on the tick marks
// without the owner hearing of it.
CZaraChartAxis* DataOnTickMarks(CGuardFixture& f)
{
    CZaraChartAxis* pX = f.pChart->GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X);
    // The owner may be armed already, and this change can redraw. It is disarmed for the length of
    // the call and then armed with the same message as before; the pass-over count doesn't move
    // meanwhile.
    const UINT nArmed = f.owner.m_nDeleteOn;
    f.owner.m_nDeleteOn = 0;
    pX->SetDisplayDataBetweenTickMarks(FALSE, FALSE);
    f.owner.m_nDeleteOn = nArmed;
    return pX;
}

// The axis of that kind breaks its scale of itself.
void BreakScale(CGuardFixture& f, int nKind)
{
    // Works on the axes of the first series. The columns and lines added by the helpers above come
    // after it in the chart.
    CZaraChartAxis* pAxis = f.pChart->GetSeries(0)->GetRelatedAxis(nKind);
    // An ASSERT in here ends only this helper and not the row that called it, but the failure is
    // still recorded.
    ASSERT_NE(nullptr, pAxis);
    pAxis->m_bScaleBreaksEnabled = TRUE;
    // Scrolling is switched off because scale breaks are asked for; the last line asserts that the
    // axis, set up like this, can really use them.
    pAxis->EnableScroll(FALSE);
    pAxis->m_scaleBreakOptions.m_bAutomatic = TRUE;
    ASSERT_TRUE(pAxis->CanUseScaleBreaks());
}

}  // namespace

// A redraw is painted at once; the owner deletes the chart on hearing it was
// drawn. What asked for the redraw must read nothing of the chart afterwards.
TEST(ChartsCallOutGuardTest, ARedrawWhoseOwnerDeletesTheChartLeavesItUnread)
{
    // The rows don't arm anything: the loop has already drawn the chart, shown the windows and
    // armed the after-draw message. A row whose setup may redraw therefore has to disarm the owner
    // first.
    const struct {
        const char* pszCase;
        std::function<void(CGuardFixture&)> run;
    } cases[] = {
        {"an axis resize cancelled, whose redraw has the owner delete the chart",
         [](CGuardFixture& f) { f.pChart->EndAxisResize(TRUE); }},
        {"a series' empty values counted anew with scale breaks on both axes, whose first axis's redraw has the "
         "owner delete the chart",
         [](CGuardFixture& f) {
             CZaraChartSeries* pSeries = f.pChart->GetSeries(0);
             // Both axes get breaks, so after the first axis has redrawn there is still work to do
             // on the second. That work must not be started once the chart is gone.
             for (int nAxis : {CZaraChartSeries::AXIS_X, CZaraChartSeries::AXIS_Y}) {
                 CZaraChartAxis* pAxis = pSeries->GetRelatedAxis(nAxis);
                 ASSERT_NE(nullptr, pAxis);
                 pAxis->m_bScaleBreaksEnabled = TRUE;
                 pAxis->EnableScroll(FALSE);
                 pAxis->m_scaleBreakOptions.m_bAutomatic = TRUE;
                 ASSERT_TRUE(pAxis->CanUseScaleBreaks());
             }
             // Switches between 0 and 1 so that the mode really changes; setting the mode the
             // series already has might do nothing.
             EXPECT_FALSE(pSeries->SetEmptyValueMode(pSeries->GetEmptyValueMode() == 0 ? 1 : 0, FALSE));
         }},
        {"a column series turned into bars, whose redraw has the owner delete the chart",
         [](CGuardFixture& f) {
             CZaraChartSeries* pSeries = WatchedColumns(f);
             // SetChartType hands back the series to go on with. Here there is none left, so NULL
             // is the only answer the caller can use.
             EXPECT_EQ(NULL, pSeries->SetChartType(9, 1, TRUE, TRUE));
         }},
        {"a column series given another type, whose redraw has the owner delete the chart",
         [](CGuardFixture& f) {
             CZaraChartSeries* pSeries = WatchedColumns(f);
             // The category stays 8 and only the type changes, in contrast to the row above, which
             // goes from 8 to 9.
             EXPECT_EQ(NULL, pSeries->SetChartType(8, 2, TRUE, TRUE));
         }},
        {"a pie series turned into a 3-D pie, whose redraw has the owner delete the chart",
         [](CGuardFixture& f) {
             CZaraChartSeries* pSeries = WatchedColumns(f);
             const UINT nArmed = f.owner.m_nDeleteOn;
             f.owner.m_nDeleteOn = 0;
             // The returned pointer has to be taken over, as a change of category can put another
             // object in the old one's place. The owner is disarmed for this step because it is
             // only the setup.
             pSeries = pSeries->SetChartType(2, 1, FALSE, FALSE);
             ASSERT_NE(nullptr, pSeries);
             ASSERT_EQ(2, pSeries->GetCategory());
             f.owner.m_nDeleteOn = nArmed;
             EXPECT_EQ(NULL, pSeries->SetChartType(3, 1, TRUE, TRUE));
         }},
        {"error bars given to a series with scale breaks on both axes, whose first axis's redraw as the bars "
         "bind to it has the owner delete the chart",
         [](CGuardFixture& f) {
             CZaraChartSeries* pSeries = f.pChart->GetSeries(0);
             for (int nAxis : {CZaraChartSeries::AXIS_X, CZaraChartSeries::AXIS_Y}) {
                 CZaraChartAxis* pAxis = pSeries->GetRelatedAxis(nAxis);
                 ASSERT_NE(nullptr, pAxis);
                 pAxis->m_bScaleBreaksEnabled = TRUE;
                 pAxis->EnableScroll(FALSE);
                 pAxis->m_scaleBreakOptions.m_bAutomatic = TRUE;
                 ASSERT_TRUE(pAxis->CanUseScaleBreaks());
             }
             // Error bars need their own binding to the series' axes, and it is this binding that
             // redraws the first axis, before the call has finished with the series.
             EXPECT_FALSE(pSeries->SetErrorBars(CZaraChartTrendFormula()));
         }},
        {"error bars given to a series whose empty values count otherwise than theirs, whose redraw as they take "
         "the series' way has the owner delete the chart",
         [](CGuardFixture& f) {
             CZaraChartSeries* pSeries = f.pChart->GetSeries(0);
             // The series' own change redraws too; the owner lets that one be.
             const UINT nArmed = f.owner.m_nDeleteOn;
             f.owner.m_nDeleteOn = 0;
             // Makes the series count empty values differently from how new error bars start out,
             // so that they have something to take over from it.
             pSeries->SetEmptyValueMode(pSeries->GetEmptyValueMode() == 0 ? 1 : 0, FALSE);
             f.owner.m_nDeleteOn = nArmed;
             EXPECT_FALSE(pSeries->SetErrorBars(CZaraChartTrendFormula()));
         }},
        {"a column series bound to an X axis with its data on the tick marks, whose redraw as the data moves "
         "between them has the owner delete the chart",
         [](CGuardFixture& f) {
             CZaraChartSeries* pSeries = WatchedColumns(f);
             CZaraChartAxis* pX = DataOnTickMarks(f);
             // The call gives no answer to check here. That it comes back, and that the loop finds
             // nothing touched after the deletion, is the whole result.
             pSeries->SetRelatedAxis(pX, CZaraChartSeries::AXIS_X);
         }},
        {"a column series bound to its default axes, the X axis with its data on the tick marks, whose redraw "
         "as the data moves between them has the owner delete the chart",
         [](CGuardFixture& f) {
             CZaraChartSeries* pSeries = WatchedColumns(f);
             DataOnTickMarks(f);
             pSeries->BindDefaultAxes(TRUE);
         }},
        {"a column series given its axes, the X axis with scale breaks, whose redraw as the breaks are laid "
         "has the owner delete the chart",
         [](CGuardFixture& f) {
             CZaraChartSeries* pSeries = WatchedColumns(f);
             BreakScale(f, CZaraChartSeries::AXIS_X);
             // The series is given the axes it already has. They are read before the call begins,
             // so the test itself asks nothing of the series afterwards.
             pSeries->SetRelatedAxes(pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X),
                                     pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Y), NULL);
         }},
        {"a column series bound to its default axes, the X axis with scale breaks, whose redraw as the breaks "
         "are laid has the owner delete the chart",
         [](CGuardFixture& f) {
             CZaraChartSeries* pSeries = WatchedColumns(f);
             BreakScale(f, CZaraChartSeries::AXIS_X);
             pSeries->BindDefaultAxes(TRUE);
         }},
        {"a line series turned into an area series, whose redraw as the new series takes the old one's axes "
         "has the owner delete the chart",
         [](CGuardFixture& f) {
             CZaraChartSeries* pSeries = WatchedLine(f);
             // Both flags are FALSE, yet a redraw still comes, from the new series being bound to
             // the old one's axes. The chart can go in the middle of the exchange, with the old
             // and the new series both in hand.
             EXPECT_EQ(NULL, pSeries->SetChartType(11, 1, FALSE, FALSE));
         }},
        {"a line series turned into columns on an X axis with scale breaks, whose redraw as the new series "
         "takes the old one's axes has the owner delete the chart",
         [](CGuardFixture& f) {
             CZaraChartSeries* pSeries = WatchedLine(f);
             BreakScale(f, CZaraChartSeries::AXIS_X);
             EXPECT_EQ(NULL, pSeries->SetChartType(8, 1, FALSE, FALSE));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        {
            // Made before the fixture and so destroyed after it: the objects the fixture allocates
            // and deletes all fall within the scope.
            SealedScope sealed;
            CGuardFixture f;
            // Painted before the windows are shown and the owner armed. This first drawing must
            // not be the one that deletes the chart.
            f.DrawChart();
            f.ShowAndPaintChartOnRedraw();
            f.DeleteChartOn(zara::chart::MsgAfterDraw());
            c.run(f);
            EXPECT_EQ(0u, f.owner.m_nDeleteOn) << "the redraw had the owner delete the chart";
            EXPECT_EQ(NULL, f.pChart);
            // Asked while the scope is still open. It covers reads that did not stop the test by
            // themselves.
            EXPECT_FALSE(sealed.TouchedAfterDelete());
        }
        // Outside the inner block, so the fixture's own cleaning up has been done and is checked
        // along with the rest.
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// A column series turned into a line series is replaced by one the
// application's factory makes and AddSeries puts in its slot; either may
// take series out of the chart or delete it. The series replaced, the chart
// and the series handed back are read only while they stand.
TEST(ChartsCallOutGuardTest, ASeriesReplacedByTheApplicationsFactoryReadsNothingItsCalleesFreed)
{
    const struct {
        const char* pszCase;
        // Tells the two outcomes apart: the chart survives without series, or it is gone. In both
        // cases the caller must get NULL.
        BOOL bChartStays;
        std::function<void(CGuardFixture&)> arm;
    } cases[] = {
        {"the factory takes every series out of the chart", TRUE,
         [](CGuardFixture& f) {
             CTellingChart* pChart = f.pChart;
             // -1 takes out every series, among them the one being replaced, while SetChartType is
             // still busy with it. The chart is captured by value, as this action leaves it
             // standing.
             pChart->m_afterCreate = [pChart] { pChart->RemoveSeries(-1); };
         }},
        {"the factory deletes the chart", FALSE,
         [](CGuardFixture& f) {
             // Captures the fixture by reference, because it has to clear the fixture's pointer as
             // well as delete the chart.
             f.pChart->m_afterCreate = [&f] {
                 delete f.pChart;
                 f.pChart = NULL;
             };
         }},
        {"AddSeries takes every series out of the chart", TRUE,
         [](CGuardFixture& f) {
             CTellingChart* pChart = f.pChart;
             // By now the new series is in its slot, so this takes out the replacement too, and
             // the pointer SetChartType was about to return is no longer good.
             pChart->m_afterAdd = [pChart] { pChart->RemoveSeries(-1); };
         }},
        {"AddSeries deletes the chart", FALSE,
         [](CGuardFixture& f) {
             f.pChart->m_afterAdd = [&f] {
                 delete f.pChart;
                 f.pChart = NULL;
             };
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        {
            SealedScope sealed;
            CGuardFixture f;
            CZaraChartSeries* pSeries = WatchedColumns(f);
            // Armed after WatchedColumns, which itself calls AddSeries and would otherwise set off
            // the m_afterAdd action during the setup.
            c.arm(f);
            // From category 8 to 1 needs another class of series, which is what sends the call
            // through the factory and AddSeries.
            EXPECT_EQ(NULL, pSeries->SetChartType(1, 1, FALSE, FALSE));
            EXPECT_EQ(c.bChartStays, f.pChart != NULL);
            if (f.pChart != NULL)
                EXPECT_EQ(0, f.pChart->GetSeriesCount());
            EXPECT_FALSE(sealed.TouchedAfterDelete());
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// A series asked for in an empty slot is made by the application's factory
// and put in by AddSeries; either may delete the chart, and AddSeries may
// take the series out again. The caller gets a series only while it stands.
TEST(ChartsCallOutGuardTest, ASeriesMadeForAnEmptySlotIsHandedOutOnlyWhileItStands)
{
    const struct {
        const char* pszCase;
        BOOL bChartStays;
        // Nothing is replaced in this test, so the rows differ from those above only in what is at
        // stake: the new series and the chart.
        std::function<void(CGuardFixture&)> arm;
    } cases[] = {
        {"the factory deletes the chart", FALSE,
         [](CGuardFixture& f) {
             f.pChart->m_afterCreate = [&f] {
                 delete f.pChart;
                 f.pChart = NULL;
             };
         }},
        {"AddSeries takes every series out of the chart", TRUE,
         [](CGuardFixture& f) {
             CTellingChart* pChart = f.pChart;
             pChart->m_afterAdd = [pChart] { pChart->RemoveSeries(-1); };
         }},
        {"AddSeries deletes the chart", FALSE,
         [](CGuardFixture& f) {
             f.pChart->m_afterAdd = [&f] {
                 delete f.pChart;
                 f.pChart = NULL;
             };
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        {
            SealedScope sealed;
            CGuardFixture f;
            c.arm(f);
            // A copy, because the fixture's pointer may be cleared during the call made through
            // it.
            CTellingChart* pChart = f.pChart;
            // The fixture's chart has its one series in slot 0, so slot 3 is empty, and TRUE asks
            // for a series to be made there.
            EXPECT_EQ(NULL, pChart->GetSeries(3, TRUE));
            EXPECT_EQ(c.bChartStays, f.pChart != NULL);
            if (f.pChart != NULL)
                EXPECT_EQ(0, f.pChart->GetSeriesCount());
            EXPECT_FALSE(sealed.TouchedAfterDelete());
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// While the chart draws its series, the application's drawing of an element
// changes the series list: the series the chart walks stay readable to the
// end of the drawing, and the chart shows the list as changed afterwards.
TEST(ChartsCallOutGuardTest, ASeriesListChangedWhileTheChartDrawsLeavesNothingFreedRead)
{
    const struct {
        const char* pszCase;
        std::function<void(CGuardFixture&)> change;
        // The names expected in the chart after the drawing, in slot order. The start is "West",
        // "North", so taking out slot 0 leaves "North" alone.
        std::vector<CString> names;
    } cases[] = {
        {"every series taken out", [](CGuardFixture& f) { f.pChart->RemoveSeries(-1); }, {}},
        {"the series drawn taken out", [](CGuardFixture& f) { f.pChart->RemoveSeries(0); }, {L"North"}},
        {"the series drawn replaced in its slot",
         [](CGuardFixture& f) {
             CZaraChartSeries* pNew = new CZaraChartBarSeries(f.pChart, 8, 1);
             pNew->SetName(L"South");
             // Adding at an index already in use replaces the series there: "West" goes and
             // "South" takes its slot, with "North" still after it.
             f.pChart->AddSeries(pNew, 0);
         },
         {L"South", L"North"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        {
            SealedScope sealed;
            CGuardFixture f;
            // Columns "West", watched, in the first slot, and "North" after.
            CZaraChartSeries* pWest = new CWatchedDelete<CZaraChartBarSeries>(f.pChart, 8, 1);
            // Put at 0, this takes the place of the series the fixture made, also called "North".
            // The chart then holds just the two series made here.
            f.pChart->AddSeries(pWest, 0);
            pWest->SetName(L"West");
            pWest->AddDataPointY(2.0);
            pWest->AddDataPointY(4.0);
            CZaraChartSeries* pNorth = new CZaraChartBarSeries(f.pChart, 8, 1);
            pNorth->SetName(L"North");
            pNorth->AddDataPointY(1.0);
            pNorth->AddDataPointY(3.0);
            f.pChart->AddSeries(pNorth);
            // Fires at the first element drawn, while the chart is in the middle of its walk over
            // the series. Being used up by that, it doesn't change the list again at the second
            // element.
            f.pChart->m_onDrawElement = [&f, &c] { c.change(f); };
            f.DrawChart();
            // The count and the emptied hook together show that the change did take place during
            // the drawing and that the names below aren't just those of an untouched list.
            EXPECT_GT(f.pChart->m_nElementsDrawn, 0);
            EXPECT_FALSE(f.pChart->m_onDrawElement);
            std::vector<CString> names;
            // Asked with FALSE, so that looking at a slot doesn't make a series in it; an empty
            // slot gives null and is passed over.
            for (int i = 0; i < f.pChart->GetSeriesCount(TRUE); i++)
                if (CZaraChartSeries* p = f.pChart->GetSeries(i, FALSE))
                    names.push_back(p->GetName());
            EXPECT_EQ(c.names, names);
            // The next drawing lays out what is left.
            f.DrawChart();
            EXPECT_FALSE(sealed.TouchedAfterDelete());
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// A chart object and an effect of the application's that run an action when
// drawn (once), as one that clears the chart's objects or effects does.
class CActingObject : public CZaraChartObject {
public:
    std::function<void()> m_onDraw;
    // Borrowed from the test and written to without a check, so it has to be set before the object
    // is first drawn.
    std::vector<CString>* m_pDrawn = nullptr;
    CString m_strName;
    void OnDraw(CZaraGraphicsManager* /*pGM*/, const CZaraRect& /*rectDiagram*/) override
    {
        // Logged before the action runs, as the action may take this object out of the chart and
        // delete it. RunOnce then works from its own copy of the function.
        m_pDrawn->push_back(m_strName);
        CTellingChart::RunOnce(m_onDraw);
    }
};
class CActingEffect : public CZaraChartBaseEffect {
public:
    // Separate from m_onDraw, so that a row can clear the list in the update round or in the
    // drawing round.
    std::function<void()> m_onUpdate;
    std::function<void()> m_onDraw;
    std::vector<CString>* m_pDrawn = nullptr;
    CString m_strName;
    void OnUpdate(CZaraGraphicsManager* /*pGM*/) override
    {
        // The suffix keeps updates and drawings apart in one log, which then shows the order of
        // both kinds of call.
        m_pDrawn->push_back(m_strName + L" updated");
        CTellingChart::RunOnce(m_onUpdate);
    }
    void OnDraw(CZaraGraphicsManager* /*pGM*/) override
    {
        m_pDrawn->push_back(m_strName + L" drawn");
        CTellingChart::RunOnce(m_onDraw);
    }
};

// An object or effect drawn by the chart changes the chart's list of them:
// the chart reads none that was taken out, and draws on only those left.
TEST(ChartsCallOutGuardTest, AChartObjectOrEffectThatClearsItsListLeavesNothingFreedRead)
{
    enum Who { OBJECT_DRAW, EFFECT_UPDATE, EFFECT_DRAW };
    const struct {
        const char* pszCase;
        Who who;
        // The whole log expected from one paint. In the last row the dirty chart updates both
        // effects, then updates and draws the first, whose drawing clears the list: the second
        // gets neither its second update nor its drawing.
        std::vector<CString> drawn;
    } cases[] = {
        {"the first object's drawing takes every object out", OBJECT_DRAW, {L"first"}},
        {"the first effect's update takes every effect out", EFFECT_UPDATE, {L"first updated"}},
        // Effects are updated while the chart is dirty, then updated and drawn.
        {"the first effect's drawing takes every effect out", EFFECT_DRAW,
         {L"first updated", L"second updated", L"first updated", L"first drawn"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        {
            SealedScope sealed;
            CGuardFixture f;
            std::vector<CString> drawn;
            // Captured by value in the actions below. That is enough here, since no row of this
            // test deletes the chart.
            CTellingChart* pChart = f.pChart;
            for (const wchar_t* pszName : {L"first", L"second"}) {
                if (c.who == OBJECT_DRAW) {
                    // Watched, because clearing the list deletes the object while its own OnDraw
                    // is still running and before the chart has come to the second one.
                    CActingObject* pObject = new CWatchedDelete<CActingObject>;
                    pObject->m_strName = pszName;
                    pObject->m_pDrawn = &drawn;
                    pObject->m_bForeground = FALSE;
                    // Within the chart's 200 by 100, and not empty, so there is something to draw.
                    pObject->m_rectBounds = CZaraRect(0.0, 0.0, 100.0, 50.0);
                    // Only the first one acts. The second is there to be reached wrongly: if the
                    // chart went on with its old list, "second" would turn up in the log or the
                    // read would fault.
                    if (CString(pszName) == L"first")
                        pObject->m_onDraw = [pChart] { pChart->RemoveAllChartObjects(); };
                    pChart->AddChartObject(pObject);
                } else {
                    CActingEffect* pEffect = new CWatchedDelete<CActingEffect>;
                    pEffect->m_strName = pszName;
                    pEffect->m_pDrawn = &drawn;
                    if (CString(pszName) == L"first") {
                        // Held in a std::function so that one assignment can put it into either
                        // hook, according to the row.
                        std::function<void()> clear = [pChart] { pChart->RemoveAllEffects(); };
                        (c.who == EFFECT_UPDATE ? pEffect->m_onUpdate : pEffect->m_onDraw) = clear;
                    }
                    pChart->AddEffect(pEffect);
                }
            }
            f.DrawChart();
            EXPECT_EQ(c.drawn, drawn);
            // The next drawing draws what is left: nothing.
            drawn.clear();
            // The actions are used up by now, so an object or effect still in the list would
            // simply log its name. An empty log means that the list really was cleared and not
            // just left early.
            f.DrawChart();
            EXPECT_TRUE(drawn.empty());
            EXPECT_FALSE(sealed.TouchedAfterDelete());
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

}  // namespace chart_call_out_guard_test_unit
