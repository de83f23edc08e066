// The chart's drawing pass: what each flag draws or sends, the image cache
// and the elements drawn in thumbnail mode.

#include <gtest/gtest.h>

#include "../visual/VisualTestCanvas.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartSeries.h"
#include "CZaraEngine3D.h"
#include "CZaraGraphicsManagerGDI.h"
#include "ChartTestHelpers.h"

namespace {

// Counts the drawing steps.
class CCountingChart : public CTestChart {
public:
    void OnDrawChartArea(CZaraGraphicsManager* pGM, const CZaraRect& rect) override
    {
        ++m_nAreas;
        CTestChart::OnDrawChartArea(pGM, rect);
    }
    void OnDrawChartTitle(CZaraGraphicsManager* pGM, const CString& strTitle, const CZaraRect& rect,
                          const DAROChartFormatLabel& format) override
    {
        ++m_nTitles;
        CTestChart::OnDrawChartTitle(pGM, strTitle, rect, format);
    }
    void OnDrawPlotArea(CZaraGraphicsManager* pGM, const CZaraRect& rectPlot, const CZaraRect& rectDiagram) override
    {
        ++m_nPlots;
        CTestChart::OnDrawPlotArea(pGM, rectPlot, rectDiagram);
    }

    int m_nAreas = 0;
    int m_nTitles = 0;
    int m_nPlots = 0;
};

class CHostedCountingChart {
public:
    CHostedCountingChart()
    {
        m_owner.CreateEx(0, AfxRegisterWndClass(0), L"chart owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                         nullptr, 0);
        m_host.CreateEx(0, AfxRegisterWndClass(0), L"chart host", WS_CHILD, CRect(0, 0, 200, 100), &m_owner, 1);
        m_owner.m_nWatched = ::RegisterWindowMessageW(L"ZARA_ON_CHART_AFTER_DRAW");
        m_chart.SetOwner(&m_host);
        m_chart.SetID(5);
        m_chart.SetRect(CZaraRect(10.0, 10.0, 210.0, 150.0));
        m_chart.SetTitle(L"T");
        m_chart.GetSeries(0)->AddDataPointY(2.0);
    }
    ~CHostedCountingChart()
    {
        m_chart.SetOwner(NULL);
        m_host.DestroyWindow();
        m_owner.DestroyWindow();
    }

    CRecordingOwner m_owner;
    CWnd m_host;
    CCountingChart m_chart;
};

// A GDI manager that can be told to make no off-screen manager, as when
// the surface for the image cannot be had.
class COffScreenRefusingGDI : public CZaraGraphicsManagerGDI {
public:
    CZaraGraphicsManager* CreateOffScreenManager(const CZaraRect& rect, CZaraImage* pImage) override
    {
        return m_bRefuse ? NULL : CZaraGraphicsManagerGDI::CreateOffScreenManager(rect, pImage);
    }

    BOOL m_bRefuse = FALSE;
};

// A DIB section with the refusing manager bound to it.
class COffScreenRefusingCanvas {
public:
    COffScreenRefusingCanvas(int cx, int cy) : m_cx(cx), m_cy(cy)
    {
        m_hbmp = CreateTopDownDib(cx, cy, &m_pBits);
        m_dc.CreateCompatibleDC(NULL);
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbmp);
        m_gm.BindDCWithRect(&m_dc, CRect(0, 0, cx, cy));
    }
    ~COffScreenRefusingCanvas()
    {
        m_gm.BindDC(NULL, TRUE);
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteObject(m_hbmp);
    }
    void Paint(CZaraChartVisualObject& chart)
    {
        ::PatBlt(m_dc.GetSafeHdc(), 0, 0, m_cx, m_cy, BLACKNESS);
        m_gm.BeginDraw();
        chart.OnDraw(&m_gm, chart.GetRect(), 1);
        m_gm.EndDraw();
        ::GdiFlush();
    }
    DWORD At(int x, int y) const { return m_pBits[y * m_cx + x] & 0xFFFFFF; }

    COffScreenRefusingGDI m_gm;

private:
    int m_cx;
    int m_cy;
    DWORD* m_pBits = NULL;
    HBITMAP m_hbmp;
    HGDIOBJ m_hOld;
    CDC m_dc;
};

}  // namespace

TEST(ChartDrawingPassTest, DrawingAndTheAfterDrawMessageByFlags)
{
    CCanvas canvas(220, 160);
    CHostedCountingChart hosted;
    CCountingChart& chart = hosted.m_chart;
    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, chart.GetRect(), 1); });
    EXPECT_EQ(1, chart.m_nAreas);
    EXPECT_EQ(1, chart.m_nPlots);
    EXPECT_EQ(1, chart.m_nTitles);
    EXPECT_FALSE(chart.IsDirty());
    EXPECT_EQ(0xFFFFFFu, canvas.At(12, 12));  // the white chart area
    EXPECT_EQ(0u, canvas.At(5, 5));
    EXPECT_TRUE(hosted.m_owner.m_messages.empty());

    canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, chart.GetRect(), 2); });
    EXPECT_EQ(1, chart.m_nAreas);
    ASSERT_EQ(1u, hosted.m_owner.m_messages.size());
    EXPECT_EQ(static_cast<WPARAM>(MAKELONG(5, 2)), hosted.m_owner.m_messages[0].wParam);
    EXPECT_EQ(reinterpret_cast<LPARAM>(canvas.GM()), hosted.m_owner.m_messages[0].lParam);
}

TEST(ChartDrawingPassTest, CachedImageServesUntilSomethingChanges)
{
    CCanvas canvas(220, 160);
    CHostedCountingChart hosted;
    CCountingChart& chart = hosted.m_chart;
    chart.EnableImageCache(TRUE);
    chart.SetDirty(FALSE);
    // A new cache is empty: the first pass draws into it.
    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, chart.GetRect(), 1); });
    EXPECT_EQ(1, chart.m_nAreas);
    EXPECT_EQ(0xFFFFFFu, canvas.At(12, 12));
    EXPECT_FALSE(chart.m_cacheImage.IsNull());
    EXPECT_FALSE(chart.IsDirty());

    // Unchanged: only the image.
    canvas.Clear();
    canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, chart.GetRect(), 1); });
    EXPECT_EQ(1, chart.m_nAreas);
    EXPECT_EQ(0xFFFFFFu, canvas.At(12, 12));
    EXPECT_TRUE(hosted.m_owner.m_messages.empty());

    // Both flags with a valid cache: the image, the chart drawn again, the message.
    canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, chart.GetRect(), 3); });
    EXPECT_EQ(2, chart.m_nAreas);
    EXPECT_EQ(1u, hosted.m_owner.m_messages.size());

    // A change redraws into the cache.
    chart.SetDirty(TRUE);
    canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, chart.GetRect(), 1); });
    EXPECT_EQ(3, chart.m_nAreas);
    EXPECT_TRUE(chart.GetRect() == CZaraRect(10.0, 10.0, 210.0, 150.0));
}

// A change drawn directly because no image could be made leaves no older
// image behind for the passes after it, whether the image can be made
// again then or not.
TEST(ChartDrawingPassTest, AChangeDrawnWithoutTheImageIsNotPaintedOverByTheOldImage)
{
    const CZaraColor kBlue(0.0, 0.0, 1.0, 1.0);
    const CZaraColor kRed(1.0, 0.0, 0.0, 1.0);
    for (BOOL bRefuseAfter : {TRUE, FALSE}) {
        SCOPED_TRACE(bRefuseAfter ? "the image still cannot be made" : "the image can be made again");
        COffScreenRefusingCanvas canvas(220, 220);
        CTestChart chart;
        chart.SetRect(CZaraRect(10.0, 10.0, 210.0, 150.0));
        chart.GetSeries(0)->AddDataPointY(2.0);
        chart.EnableImageCache(TRUE);
        chart.m_chartAreaFormat.Fill().SetColor(kBlue);
        canvas.Paint(chart);
        ASSERT_EQ(0x0000FFu, canvas.At(12, 12));

        // The change cannot go into an image: it is drawn straight on.
        chart.m_chartAreaFormat.Fill().SetColor(kRed);
        chart.SetDirty(TRUE, FALSE);
        canvas.m_gm.m_bRefuse = TRUE;
        canvas.Paint(chart);
        ASSERT_EQ(0xFF0000u, canvas.At(12, 12));

        // Nothing changed since: the chart as last drawn, not the blue image.
        canvas.m_gm.m_bRefuse = bRefuseAfter;
        canvas.Paint(chart);
        EXPECT_EQ(0xFF0000u, canvas.At(12, 12));
        canvas.Paint(chart);
        EXPECT_EQ(0xFF0000u, canvas.At(12, 12));
    }
}

// The engine is handed the manager of every pass (the image cache's own
// one when the cache is on) and keeps none after it, 2-D charts included.
TEST(ChartDrawingPassTest, TheEngineKeepsNoManagerAfterThePass)
{
    const struct {
        const char* pszCase;
        int nCategory;
        BOOL bCache;
    } cases[] = {
        {"2-D", 1, FALSE},
        {"2-D through the image cache", 1, TRUE},
        {"3-D", 21, FALSE},
        {"3-D through the image cache", 21, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CCanvas canvas(220, 160);
        CHostedCountingChart hosted;
        CCountingChart& chart = hosted.m_chart;
        chart.SetCategory(c.nCategory);
        chart.EnableImageCache(c.bCache);
        CZaraEngine3D* pEngine = chart.GetDiagram3D()->GetEngine();
        ASSERT_TRUE(pEngine != NULL);
        canvas.Clear();
        canvas.Paint([&](CZaraGraphicsManager* pGM) {
            chart.OnDraw(pGM, chart.GetRect(), 1);
            EXPECT_EQ(NULL, pEngine->GetManager());
        });
        // The pass drew: the white chart area stands in the canvas.
        EXPECT_EQ(0xFFFFFFu, canvas.At(12, 12));
        EXPECT_EQ(1, chart.m_nAreas);
        EXPECT_EQ(NULL, pEngine->GetManager());
    }
}

TEST(ChartDrawingPassTest, ThumbnailsDrawBackgroundAndPlotAreaOnly)
{
    CCanvas canvas(220, 160);
    CHostedCountingChart hosted;
    CCountingChart& chart = hosted.m_chart;
    chart.m_thumbnailMode = TRUE;
    canvas.Paint([&](CZaraGraphicsManager* pGM) { chart.OnDraw(pGM, chart.GetRect(), 1); });
    EXPECT_EQ(1, chart.m_nAreas);
    EXPECT_EQ(1, chart.m_nPlots);
    EXPECT_EQ(0, chart.m_nTitles);
}

// Without its 3-D diagram, or with a diagram that has no engine, the pass
// lays the chart out but paints nothing and tells the owner nothing; the
// manager's antialiasing and the chart's rectangle are as before, and no
// blank image is kept for the passes after it.
TEST(ChartDrawingPassTest, NothingIsPaintedOrSentWithoutTheDiagramOrItsEngine)
{
    const struct {
        const char* pszCase;
        BOOL bDeleteDiagram;
        BOOL bCache;
    } cases[] = {
        {"no diagram", TRUE, FALSE},
        {"no engine", FALSE, FALSE},
        {"no diagram, through the image cache", TRUE, TRUE},
        {"no engine, through the image cache", FALSE, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CCanvas canvas(220, 160);
        CHostedCountingChart hosted;
        CCountingChart& chart = hosted.m_chart;
        chart.EnableImageCache(c.bCache);
        if (c.bDeleteDiagram)
            chart.DeleteDiagram3D();
        else
            chart.GetDiagram3D()->SetEngine(NULL, FALSE);
        canvas.Clear();
        canvas.Paint([&](CZaraGraphicsManager* pGM) {
            pGM->EnableAntialiasing(FALSE);
            chart.OnDraw(pGM, chart.GetRect(), 3);
            EXPECT_FALSE(pGM->IsAntialiasingEnabled());
        });
        EXPECT_EQ(0, chart.m_nAreas);
        EXPECT_EQ(0, chart.m_nPlots);
        EXPECT_EQ(0, chart.m_nTitles);
        EXPECT_EQ(0u, canvas.At(12, 12));
        EXPECT_EQ(0u, canvas.At(100, 80));
        EXPECT_TRUE(hosted.m_owner.m_messages.empty());
        EXPECT_FALSE(chart.IsDirty());
        EXPECT_TRUE(chart.GetRect() == CZaraRect(10.0, 10.0, 210.0, 150.0));
        EXPECT_TRUE(chart.m_cacheImage.IsNull());
    }
}
