// The charts' costs: a long-data line chart of 10^4 and 10^6 points drawn
// into a 1,000-pixel-wide DIB section (a long series reduces to the pixel
// columns it covers, so the cost should grow far slower than the points),
// a line chart of 100 points with its frame, and surfaces. The line chart
// and the surfaces are redrawn twice over: in a chart window through the
// window's own paint path (what a resize, scroll or zoom costs the user),
// and straight into a DIB section (the drawing alone, on that canvas).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <new>
#include <vector>

#include <psapi.h>

#include "CZaraChartDataPoint.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartLongSeries.h"
#include "CZaraChartSeries.h"
#include "CZaraChartSurfaceSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraEngine3D.h"
#include "CZaraGraphicsManager.h"
#include "CZaraMemDC.h"
#include "CZaraSurfaceChart3DImpl.h"
#include "CZaraVisualCtrl.h"

// Heap blocks asked for through C++ new, counted for the stages' figures.
namespace {
long long g_nAllocations = 0;
long long g_nAllocatedBytes = 0;

void* CountedAlloc(size_t n) noexcept
{
    ++g_nAllocations;
    g_nAllocatedBytes += static_cast<long long>(n);
    return malloc(n != 0 ? n : 1);
}
}  // namespace

void* operator new(size_t n)
{
    if (void* p = CountedAlloc(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n)
{
    return operator new(n);
}
void* operator new(size_t n, const std::nothrow_t&) noexcept
{
    return CountedAlloc(n);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept
{
    return CountedAlloc(n);
}
void operator delete(void* p) noexcept
{
    free(p);
}
void operator delete[](void* p) noexcept
{
    free(p);
}
void operator delete(void* p, size_t) noexcept
{
    free(p);
}
void operator delete[](void* p, size_t) noexcept
{
    free(p);
}

namespace {

double Now()
{
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart / (double)freq.QuadPart;
}

// The CPU time of the process, every thread's (the painter's order may be
// found on several): on a busy machine it varies far less than the clock
// (other work only delays the drawing).
double CpuNow()
{
    FILETIME ftCreate, ftExit, ftKernel, ftUser;
    if (!::GetProcessTimes(::GetCurrentProcess(), &ftCreate, &ftExit, &ftKernel, &ftUser))
        return 0.0;
    const auto seconds = [](const FILETIME& ft) {
        return (static_cast<double>(ft.dwHighDateTime) * 4294967296.0 + ft.dwLowDateTime) / 1e7;
    };
    return seconds(ftKernel) + seconds(ftUser);
}

// The process's memory, in bytes.
struct MemoryUse {
    double dblWorkingSet = 0.0;
    double dblPeakWorkingSet = 0.0;
    double dblCommitted = 0.0;
};

MemoryUse MemoryNow()
{
    MemoryUse use;
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof(pmc);
    if (::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof(pmc))) {
        use.dblWorkingSet = static_cast<double>(pmc.WorkingSetSize);
        use.dblPeakWorkingSet = static_cast<double>(pmc.PeakWorkingSetSize);
        use.dblCommitted = static_cast<double>(pmc.PagefileUsage);
    }
    return use;
}

// What a 4 KB page of memory costs the first time it is written, in
// microseconds: a new chart's first paint touches a lot of fresh memory, and
// some machines (a virtual one, an emulator) pay far more for it than others.
double FreshPageMicroseconds()
{
    const size_t nBytes = 32u << 20;
    char* p = static_cast<char*>(::VirtualAlloc(NULL, nBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (p == NULL)
        return 0.0;
    const double dblStart = Now();
    for (size_t i = 0; i < nBytes; i += 4096)
        p[i] = 1;
    const double dblSeconds = Now() - dblStart;
    ::VirtualFree(p, 0, MEM_RELEASE);
    return dblSeconds * 1e6 / static_cast<double>(nBytes / 4096);
}

// The median of the samples: other work on the machine only adds outliers.
double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0.0 : samples[samples.size() / 2];
}

// A top-down 32-bit DIB section, white, with a manager bound to it (GDI+ unless told).
class Canvas {
public:
    Canvas(int cx, int cy, int nType = CZaraGraphicsManager::TYPE_GDIPLUS)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = NULL;
        m_hbmp = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        m_pBits = pBits;
        m_nBytes = static_cast<size_t>(cx) * cy * 4;
        m_dc.CreateCompatibleDC(NULL);
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbmp);
        // Erased with GDI, as a window's paint path erases its buffer.
        m_dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
        m_pGM.reset(CZaraGraphicsManager::CreateInstance(nType, FALSE));
        if (m_pGM != nullptr)
            m_pGM->BindDCWithRect(&m_dc, CRect(0, 0, cx, cy));
    }
    ~Canvas()
    {
        if (m_pGM != nullptr)
            m_pGM->BindDC(NULL, TRUE);
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteObject(m_hbmp);
    }
    CZaraGraphicsManager* GM() { return m_pGM.get(); }
    CDC& DC() { return m_dc; }
    // ARD_BENCH_DUMP=prefix writes the pixels to prefix-name.raw: pictures
    // of two builds compare byte for byte.
    void Dump(const char* pszName) const
    {
        const char* pszPrefix = getenv("ARD_BENCH_DUMP");
        if (pszPrefix == NULL || m_pBits == NULL)
            return;
        ::GdiFlush();
        char szPath[MAX_PATH];
        snprintf(szPath, sizeof(szPath), "%s-%s.raw", pszPrefix, pszName);
        if (FILE* f = fopen(szPath, "wb")) {
            fwrite(m_pBits, 1, m_nBytes, f);
            fclose(f);
        }
    }

private:
    void* m_pBits = NULL;
    size_t m_nBytes = 0;
    HBITMAP m_hbmp;
    HGDIOBJ m_hOld;
    CDC m_dc;
    std::unique_ptr<CZaraGraphicsManager> m_pGM;
};

class BenchChart : public CZaraChartVisualObject {
public:
    BenchChart(int nCategory, int cx, int cy)
    {
        SetRect(CZaraRect(0.0, 0.0, cx, cy));
        m_layoutOptions.m_nShowTitle = 0;
        m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
        m_chartCategory = nCategory;
        m_chartType = 1;
    }
};

// How many redraws a figure is the median of; ARD_BENCH_REDRAWS asks for more
// (a profile of redrawing alone).
int Redraws(int nDefault)
{
    const char* psz = getenv("ARD_BENCH_REDRAWS");
    return psz != NULL && atoi(psz) > 0 ? atoi(psz) : nDefault;
}

// One full draw (layout and painting) of the chart, the median of a few.
// The median CPU time of the draws TimeDraws timed last.
double g_dblLastCpu = 0.0;

double TimeDraws(CZaraChartVisualObject& chart, Canvas& canvas, int nRuns)
{
    std::vector<double> samples;
    std::vector<double> cpu;
    for (int i = 0; i < nRuns; i++) {
        chart.SetDirty(TRUE, FALSE);
        const double t0 = Now();
        const double c0 = CpuNow();
        canvas.GM()->BeginDraw();
        chart.OnDraw(canvas.GM(), CZaraRect(), 1);
        canvas.GM()->EndDraw();
        samples.push_back(Now() - t0);
        cpu.push_back(CpuNow() - c0);
    }
    g_dblLastCpu = Median(cpu);
    return Median(samples);
}

// A chart window as the program has one: a visual control hosting the chart
// on a hidden top-level window, painting through its own graphics manager.
class BenchCtrl : public CZaraVisualCtrl {
public:
    explicit BenchCtrl(CZaraChartVisualObject& chart) : m_chart(chart) {}
    CZaraBaseVisualObject* GetVisualObject() override { return &m_chart; }

private:
    CZaraChartVisualObject& m_chart;
};

class ChartWindow {
public:
    ChartWindow(CZaraChartVisualObject& chart, int cx, int cy, int nType) : m_ctrl(chart)
    {
        m_host.CreateEx(0, AfxRegisterWndClass(0), L"chart_bench", WS_POPUP, CRect(0, 0, cx, cy), NULL, 0);
        m_ctrl.Create(CRect(0, 0, cx, cy), &m_host, 1);
        m_ctrl.SetGraphicsManager(nType);
    }
    ~ChartWindow()
    {
        m_host.DestroyWindow();
        m_ctrl.GetVisualObject()->SetOwner(NULL, FALSE);
    }
    bool IsValid() const { return m_ctrl.GetSafeHwnd() != NULL; }
    void Resize(int cx, int cy) { m_ctrl.SetHostedRect(CZaraRect(0.0, 0.0, cx, cy), FALSE); }

    // The median of nRuns redraws of the whole chart (each marks it dirty, as
    // a resize does), each as WM_PAINT does it: a memory DC over the window's
    // DC, the control's DoPaint into it, the picture copied to the window.
    // The last picture goes to ARD_BENCH_DUMP as name-window.raw.
    double TimeRedraws(int nRuns, const char* pszName)
    {
        std::vector<double> samples;
        std::vector<double> cpu;
        for (int i = 0; i < nRuns; i++) {
            m_ctrl.SetHostedDirty(TRUE);
            const double t0 = Now();
            const double c0 = CpuNow();
            {
                CClientDC dc(&m_ctrl);
                CZaraMemDC memDC(dc, &m_ctrl);
                m_ctrl.DoPaint(&memDC.GetDC(), CRect());
                if (i == nRuns - 1)
                    Keep(memDC, pszName);
            }
            samples.push_back(Now() - t0);
            cpu.push_back(CpuNow() - c0);
        }
        g_dblLastCpu = Median(cpu);
        return Median(samples);
    }
    // What the memory DC drew into: a DIB section (buffered painting) or a
    // compatible bitmap.
    const char* Buffer() const { return m_pszBuffer; }

private:
    void Keep(CZaraMemDC& memDC, const char* pszName)
    {
        DIBSECTION ds = {};
        HGDIOBJ hbmp = ::GetCurrentObject(memDC.GetDC().GetSafeHdc(), OBJ_BITMAP);
        const bool bDib = ::GetObject(hbmp, sizeof(ds), &ds) == sizeof(ds) && ds.dsBm.bmBits != NULL;
        m_pszBuffer = !memDC.IsMemDC() ? "the window DC itself"
                      : memDC.IsBufferedPaint()
                          ? (bDib ? "a buffered-paint DIB section" : "a buffered-paint bitmap")
                          : (bDib ? "a DIB section" : "a compatible bitmap");
        if (getenv("ARD_BENCH_DUMP") == NULL)
            return;
        CRect rect;
        m_ctrl.GetClientRect(rect);
        Canvas copy(rect.Width(), rect.Height());
        copy.DC().BitBlt(0, 0, rect.Width(), rect.Height(), &memDC.GetDC(), 0, 0, SRCCOPY);
        char szName[64];
        snprintf(szName, sizeof(szName), "%s-window", pszName);
        copy.Dump(szName);
    }

    CWnd m_host;
    BenchCtrl m_ctrl;
    const char* m_pszBuffer = "";
};

double LongData(int nPoints, int* pnReduced)
{
    BenchChart chart(14, 1000, 400);
    CZaraChartLongSeries* pLong = new CZaraChartLongSeries(&chart, nPoints, 10000);
    chart.AddSeries(pLong);
    CArray<double, double> arY;
    arY.SetSize(nPoints);
    for (int i = 0; i < nPoints; i++)
        arY[i] = std::sin(i * 0.001) * 100.0 + (i % 97) * 0.5;
    pLong->AddDataPoints(arY);
    Canvas canvas(1000, 400);
    const double t = TimeDraws(chart, canvas, 5);
    *pnReduced = static_cast<int>(pLong->GetReducedPoints().GetSize());
    return t;
}

// An n x n surface (2 (n - 1)^2 triangles cut by 16 levels) on an 800 x 600
// chart: the first draw builds the painter's order, later ones reuse it.
void Surface(int n, int nType, const char* pszBackEnd)
{
    BenchChart chart(25, 800, 600);
    CZaraChartSurfaceSeries* pSurface = new CZaraChartSurfaceSeries(&chart);
    chart.AddSeries(pSurface);
    for (int r = 0; r < n; r++) {
        for (int c = 0; c < n; c++) {
            const double x = (c - n / 2.0) / (n / 8.0);
            const double z = (r - n / 2.0) / (n / 8.0);
            CZaraChartDataPoint* pPoint = new CZaraChartDataPoint(std::sin(x) * std::cos(z) * 10.0 + x);
            pPoint->SetComponentValue(c, CZaraChartValue::COMPONENT_X);
            pPoint->SetComponentValue(r, CZaraChartValue::COMPONENT_Z);
            pSurface->AddDataPoint(pPoint);
        }
    }
    const char* pszName = nType == CZaraGraphicsManager::TYPE_GDI ? "surface-gdi" : "surface-gdiplus";
    {
        ChartWindow window(chart, 800, 600, nType);
        if (window.IsValid()) {
            // The first paint of a new chart: every list and block made for
            // the first time, on top of the back end's first use.
            CZaraSurfaceChart3DImpl::StageTimes cold;
            cold.pAllocations = &g_nAllocations;
            CZaraSurfaceChart3DImpl::s_pStageTimes = &cold;
            const MemoryUse before = MemoryNow();
            const long long nBytesBefore = g_nAllocatedBytes;
            const double tFirst = window.TimeRedraws(1, pszName);
            const double dblFirstCpu = g_dblLastCpu;
            const MemoryUse after = MemoryNow();
            CZaraSurfaceChart3DImpl::s_pStageTimes = NULL;
            const double tAgain = window.TimeRedraws(Redraws(3), pszName);
            printf("surface %d x %d on %s, chart window 800 x 600 (%s): first paint %.0f ms, redraw %.0f ms "
                   "(CPU %.0f ms) (target 100 ms at 200 x 200: %s)\n",
                   n, n, pszBackEnd, window.Buffer(), tFirst * 1000.0, tAgain * 1000.0, g_dblLastCpu * 1000.0,
                   n != 200 ? "another size" : tAgain <= 0.1 ? "met" : "not met");
            printf("  first paint of a new chart %.0f ms (CPU %.0f ms) (target 250 ms at 200 x 200: %s): working set "
                   "+%.1f MB (peak %.1f MB), committed +%.1f MB, %lld heap blocks of %.1f MB asked for\n",
                   tFirst * 1000.0, dblFirstCpu * 1000.0, n != 200 ? "another size" : tFirst <= 0.25 ? "met" : "not met",
                   (after.dblWorkingSet - before.dblWorkingSet) / 1048576.0, after.dblPeakWorkingSet / 1048576.0,
                   (after.dblCommitted - before.dblCommitted) / 1048576.0,
                   cold.nTrianglesAllocs + cold.nOrderAllocs + cold.nPaintAllocs,
                   static_cast<double>(g_nAllocatedBytes - nBytesBefore) / 1048576.0);
            const double dblPageUs = FreshPageMicroseconds();
            printf("    fresh memory here: %.1f us a 4 KB page when first written, so the +%.1f MB working set of "
                   "this paint costs about %.0f ms of it\n",
                   dblPageUs, (after.dblWorkingSet - before.dblWorkingSet) / 1048576.0,
                   std::max(0.0, after.dblWorkingSet - before.dblWorkingSet) / 4096.0 * dblPageUs / 1000.0);
            printf("    its stages, ms (CPU ms, heap blocks): triangles %.0f (%.0f, %lld), painter's order %.0f (%.0f, "
                   "%lld; pairs %.0f, links handed out %.0f), walk and painting %.0f (%.0f, %lld)\n",
                   cold.dblTriangles * 1000.0, cold.dblTrianglesCpu * 1000.0, cold.nTrianglesAllocs,
                   cold.dblOrder * 1000.0, cold.dblOrderCpu * 1000.0, cold.nOrderAllocs, cold.dblPairs * 1000.0,
                   cold.dblHandOut * 1000.0, cold.dblPaint * 1000.0, cold.dblPaintCpu * 1000.0, cold.nPaintAllocs);
            // What a user turning the surface, resizing its window or feeding
            // it meets: the first paint after each change (the triangles and
            // their painter's order made anew), the median of three changes.
            char szName[64];
            CZaraChartDiagram3D* pDiagram = chart.GetDiagram3D();
            std::vector<double> turned, resized, fed, cpu;
            // Where those first paints spend their time.
            CZaraSurfaceChart3DImpl::StageTimes stages;
            CZaraSurfaceChart3DImpl::s_pStageTimes = &stages;
            for (int i = 0; i < 3 && pDiagram != NULL; i++) {
                pDiagram->SetPosition(pDiagram->GetXRotation() + 7.0, pDiagram->GetYRotation() + 3.0,
                                      pDiagram->GetPerspective());
                snprintf(szName, sizeof(szName), "%s-turned%d", pszName, i);
                turned.push_back(window.TimeRedraws(1, szName));
                cpu.push_back(g_dblLastCpu);
            }
            for (int i = 0; i < 3; i++) {
                window.Resize(i % 2 == 0 ? 780 : 800, i % 2 == 0 ? 590 : 600);
                snprintf(szName, sizeof(szName), "%s-resized%d", pszName, i);
                resized.push_back(window.TimeRedraws(1, szName));
                cpu.push_back(g_dblLastCpu);
            }
            for (int i = 0; i < 3; i++) {
                pSurface->SetDataPointValue(n * (n / 2) + n / 2 + i, 12.0 + i, CZaraChartValue::COMPONENT_Y);
                snprintf(szName, sizeof(szName), "%s-fed%d", pszName, i);
                fed.push_back(window.TimeRedraws(1, szName));
                cpu.push_back(g_dblLastCpu);
            }
            CZaraSurfaceChart3DImpl::s_pStageTimes = NULL;
            // ARD_BENCH_TURNS=n turns it n times more, untimed: a profile of
            // the first paints after a change alone.
            const char* pszTurns = getenv("ARD_BENCH_TURNS");
            const int nTurns = pszTurns != NULL && pDiagram != NULL ? atoi(pszTurns) : 0;
            const double dblTurnsStart = Now();
            const double dblTurnsCpu = CpuNow();
            // Their stages too: the CPU of one is read in steps of the
            // system's tick, a sum over many turns is not.
            CZaraSurfaceChart3DImpl::StageTimes turns;
            turns.pAllocations = &g_nAllocations;
            CZaraSurfaceChart3DImpl::s_pStageTimes = &turns;
            for (int i = 0; i < nTurns; i++) {
                pDiagram->SetPosition(pDiagram->GetXRotation() + 7.0, pDiagram->GetYRotation() + 3.0,
                                      pDiagram->GetPerspective());
                window.TimeRedraws(1, "turns");
            }
            CZaraSurfaceChart3DImpl::s_pStageTimes = NULL;
            if (nTurns > 0) {
                printf("  %d more turns: %.1f ms each (CPU %.1f ms)\n", nTurns, (Now() - dblTurnsStart) * 1000.0 / nTurns,
                       (CpuNow() - dblTurnsCpu) * 1000.0 / nTurns);
                printf("    each, ms (CPU ms, heap blocks): triangles %.1f (%.1f, %lld), painter's order %.1f (%.1f, "
                       "%lld), walk and painting %.1f (%.1f, %lld)\n",
                       turns.dblTriangles * 1000.0 / nTurns, turns.dblTrianglesCpu * 1000.0 / nTurns,
                       turns.nTrianglesAllocs / nTurns, turns.dblOrder * 1000.0 / nTurns,
                       turns.dblOrderCpu * 1000.0 / nTurns, turns.nOrderAllocs / nTurns,
                       turns.dblPaint * 1000.0 / nTurns, turns.dblPaintCpu * 1000.0 / nTurns,
                       turns.nPaintAllocs / nTurns);
            }
            const double nPaints = static_cast<double>(turned.size() + resized.size() + fed.size());
            const double tWorst = std::max(Median(turned), std::max(Median(resized), Median(fed)));
            printf("  first paint after a turn %.0f ms, a resize %.0f ms, new data %.0f ms (CPU %.0f ms) "
                   "(target 250 ms at 200 x 200: %s)\n",
                   Median(turned) * 1000.0, Median(resized) * 1000.0, Median(fed) * 1000.0, Median(cpu) * 1000.0,
                   n != 200 ? "another size" : tWorst <= 0.25 ? "met" : "not met");
            printf("  per first paint: triangles %.0f ms, painter's order %.0f ms (pairs %.0f ms, links handed out "
                   "%.0f ms), walk and painting %.0f ms\n",
                   stages.dblTriangles * 1000.0 / nPaints, stages.dblOrder * 1000.0 / nPaints,
                   stages.dblPairs * 1000.0 / nPaints, stages.dblHandOut * 1000.0 / nPaints,
                   stages.dblPaint * 1000.0 / nPaints);
            window.Resize(800, 600);
        }
    }
    chart.SetRect(CZaraRect(0.0, 0.0, 800.0, 600.0));
    Canvas canvas(800, 600, nType);
    const double tFirst = TimeDraws(chart, canvas, 1);
    const double tAgain = TimeDraws(chart, canvas, Redraws(3));
    const double dblCpu = g_dblLastCpu;
    canvas.Dump(pszName);
    int nPieces = 0;
    for (int t = 0; t < pSurface->GetTriangleCount(); t++)
        nPieces += static_cast<int>(pSurface->GetTriangle(t)->m_arLevels.GetSize());
    printf("  the same drawn into an 800 x 600 DIB section (drawing alone): %d triangles, %d pieces; first draw "
           "%.0f ms, redraw %.0f ms (CPU %.0f ms)\n",
           pSurface->GetTriangleCount(), nPieces, tFirst * 1000.0, tAgain * 1000.0, dblCpu * 1000.0);
    if (getenv("ARD_BENCH_PROBE") != NULL) {
        pSurface->m_nFrameStyle = CZaraChartSurfaceSeries::SurfaceFrameNone;
        printf("  fills only %.0f ms\n", TimeDraws(chart, canvas, 3) * 1000.0);
        pSurface->m_bNoFill = TRUE;
        printf("  neither fills nor lines %.0f ms\n", TimeDraws(chart, canvas, 3) * 1000.0);
        pSurface->m_nFrameStyle = CZaraChartSurfaceSeries::SurfaceFrameGrid;
        printf("  lines only %.0f ms\n", TimeDraws(chart, canvas, 3) * 1000.0);
    }
}

// A line chart of 100 points with its frame (title, axes, labels, legend) on
// GDI+, 800 x 600: what a resize, scroll or zoom step costs.
void LineChart()
{
    CZaraChartVisualObject chart;
    chart.SetRect(CZaraRect(0.0, 0.0, 800.0, 600.0));
    CZaraChartSeries* pSeries = chart.GetSeries(0, TRUE);
    for (int i = 0; i < 100; i++)
        pSeries->AddDataPointY(std::sin(i * 0.1) * 50.0 + i);
    {
        ChartWindow window(chart, 800, 600, CZaraGraphicsManager::TYPE_GDIPLUS);
        if (window.IsValid()) {
            const double tFirst = window.TimeRedraws(1, "line");
            const double tAgain = window.TimeRedraws(Redraws(5), "line");
            printf("line chart of 100 points on GDI+, chart window 800 x 600 (%s): first paint %.1f ms, redraw "
                   "%.1f ms (CPU %.0f ms) (target 16 ms: %s)\n",
                   window.Buffer(), tFirst * 1000.0, tAgain * 1000.0, g_dblLastCpu * 1000.0,
                   tAgain <= 0.016 ? "met" : "not met");
        }
    }
    chart.SetRect(CZaraRect(0.0, 0.0, 800.0, 600.0));
    Canvas canvas(800, 600);
    const double tFirst = TimeDraws(chart, canvas, 1);
    const double tAgain = TimeDraws(chart, canvas, Redraws(5));
    canvas.Dump("line");
    printf("  the same drawn into an 800 x 600 DIB section (drawing alone): first draw %.1f ms, redraw %.1f ms "
           "(CPU %.0f ms)\n",
           tFirst * 1000.0, tAgain * 1000.0, g_dblLastCpu * 1000.0);
    if (getenv("ARD_BENCH_PROBE") != NULL) {
        chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
        printf("  without legend %.1f ms\n", TimeDraws(chart, canvas, 5) * 1000.0);
        chart.m_layoutOptions.m_nShowTitle = 0;
        printf("  without legend and title %.1f ms\n", TimeDraws(chart, canvas, 5) * 1000.0);
        pSeries->SetVisible(FALSE);
        printf("  without the series %.1f ms\n", TimeDraws(chart, canvas, 5) * 1000.0);
        std::vector<double> samples;
        for (int i = 0; i < 5; i++) {
            const double t0 = Now();
            canvas.GM()->BeginDraw();
            canvas.GM()->EndDraw();
            samples.push_back(Now() - t0);
        }
        printf("  an empty frame %.1f ms\n", Median(samples) * 1000.0);
    }
}

// The surfaces' grid, 200 x 200 unless ARD_BENCH_N asks for another (a
// surface drawn call by call through GDI+ takes minutes at 200).
int SurfaceSize()
{
    const char* psz = getenv("ARD_BENCH_N");
    return psz != NULL && atoi(psz) > 1 ? atoi(psz) : 200;
}

// Parts by name on the command line (long, line, surface-gdi, surface-gdiplus);
// all of them without one.
bool Wanted(int argc, wchar_t** argv, const wchar_t* pszPart)
{
    if (argc < 2)
        return true;
    for (int i = 1; i < argc; i++) {
        if (wcscmp(argv[i], pszPart) == 0)
            return true;
    }
    return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    // ARD_BENCH_PAIR_THREADS=n finds the painter's order's pairs on n threads
    // (1 as before they were split): the figures and pictures of both compare.
    if (const char* pszThreads = getenv("ARD_BENCH_PAIR_THREADS"))
        CZaraSurfaceChart3DImpl::s_nPairThreads = std::max(0, atoi(pszThreads));
    if (Wanted(argc, argv, L"long")) {
        int nTiny = 0;
        const double tTiny = LongData(100, &nTiny);
        printf("long data line, 1000 px wide: 100 points %.2f ms (%d drawn)\n", tTiny * 1000.0, nTiny);
        int nSmall = 0;
        int nLarge = 0;
        const double tSmall = LongData(10000, &nSmall);
        const double tLarge = LongData(1000000, &nLarge);
        printf("long data line, 1000 px wide: 10^4 points %.2f ms (%d drawn), 10^6 points %.2f ms (%d drawn)\n",
               tSmall * 1000.0, nSmall, tLarge * 1000.0, nLarge);
        printf("ratio 10^6 / 10^4: %.2f (target under 10)\n", tSmall > 0.0 ? tLarge / tSmall : 0.0);
    }
    if (Wanted(argc, argv, L"line"))
        LineChart();
    if (Wanted(argc, argv, L"surface-gdi"))
        Surface(SurfaceSize(), CZaraGraphicsManager::TYPE_GDI, "GDI");
    if (Wanted(argc, argv, L"surface-gdiplus"))
        Surface(SurfaceSize(), CZaraGraphicsManager::TYPE_GDIPLUS, "GDI+");
    return 0;
}
