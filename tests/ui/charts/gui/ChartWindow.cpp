// A chart with a line and a bar series and its legend in a real window under
// Xvfb. With --check it reads its client area back from the screen, drawn
// through GDI+ and then through Direct2D, and ends with 0 when both series'
// colours show in the plot and in the legend each time.

#include <afxwin.h>

#include <cstdio>
#include <memory>

#include "CZaraChartBarSeries.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "GuiScreenCopy.h"

namespace {

const UINT_PTR kCheckTimer = 1;
const COLORREF kLineColor = RGB(220, 0, 0);
const COLORREF kBarColor = RGB(0, 0, 200);
// The back ends the check draws through, in turn.
const struct {
    const char* pszName;
    int nType;
} kManagers[] = {{"GDI+", CZaraGraphicsManager::TYPE_GDIPLUS}, {"Direct2D", CZaraGraphicsManager::TYPE_D2D}};
const int kManagerCount = sizeof(kManagers) / sizeof(kManagers[0]);

// Creation builds the chart, and painting draws it through the back end at m_nManager. In check
// mode the timer then reads the screen, moves on to the next back end and repaints, until the last
// one is done and the window destroys itself.
class CChartWnd : public CWnd {
public:
    explicit CChartWnd(bool bCheck) : m_bCheck(bCheck) {}
    // Only a finished check changes this, so a window closed early, or one run without --check,
    // quits with 1.
    int m_nResult = 1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    void PostNcDestroy() override { ::PostQuitMessage(m_nResult); }
    DECLARE_MESSAGE_MAP()

private:
    void BuildChart();
    bool Check();

    bool m_bCheck;
    int m_nManager = 0;
    // Gathers the outcome over all back ends: one failure does not keep the next from being
    // checked.
    bool m_bAllOk = true;
    CZaraChartVisualObject m_chart;
};

BEGIN_MESSAGE_MAP(CChartWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
END_MESSAGE_MAP()

int CChartWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    BuildChart();
    // The check reads the screen, so the window gets a second and a half to be shown and painted
    // first.
    if (m_bCheck)
        SetTimer(kCheckTimer, 1500, nullptr);
    return 0;
}

void CChartWnd::BuildChart()
{
    CRect rectClient;
    GetClientRect(rectClient);
    m_chart.SetRect(CZaraRect(0.0, 0.0, rectClient.Width(), rectClient.Height()));
    m_chart.SetTitle(L"Sales");
    const struct {
        CZaraChartSeries* pSeries;
        LPCWSTR lpszName;
        COLORREF clr;
        double values[4];
    } series[] = {
        {new CZaraChartBarSeries(&m_chart, 8, 1), L"Bars", kBarColor, {3.0, 5.0, 2.0, 4.0}},
        {new CZaraChartLineSeries(&m_chart, 1, 1), L"Line", kLineColor, {4.0, 2.0, 5.0, 3.0}},
    };
    for (const auto& s : series) {
        m_chart.AddSeries(s.pSeries);
        s.pSeries->SetName(s.lpszName);
        for (double v : s.values)
            s.pSeries->AddDataPointY(v);
        DAROChartFormatSeries* pFormat = s.pSeries->GetDataPointFormat(-1, FALSE);
        // The chart's colours run from 0 to 1 for each channel: the 220 of the line's red becomes
        // about 0.863.
        const CZaraColor color(GetRValue(s.clr) / 255.0, GetGValue(s.clr) / 255.0, GetBValue(s.clr) / 255.0, 1.0);
        // Fill, outline and marker all get the one colour, so the series shows it whichever of
        // them it is drawn with.
        pFormat->m_elementFormat.Fill().SetColor(color);
        pFormat->m_elementFormat.Outline().m_brLine.SetColor(color);
        pFormat->m_elementFormat.Outline().m_dblWidth = 3.0;
        pFormat->m_marker.Fill().SetColor(color);
    }
}

BOOL CChartWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Reports the background as erased without painting it. OnPaint draws the whole client area,
    // and the white that OnTimer fills in stays until then.
    return TRUE;
}

void CChartWnd::OnPaint()
{
    // Constructed before anything can return, because it validates the window; otherwise WM_PAINT
    // would keep coming when there is no manager.
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    std::unique_ptr<CZaraGraphicsManager> pGM(
        CZaraGraphicsManager::CreateInstance(kManagers[m_nManager].nType, FALSE));
    if (pGM == nullptr) {
        std::fprintf(stderr, "no %s manager\n", kManagers[m_nManager].pszName);
        m_bAllOk = false;
        return;
    }
    pGM->BindDCWithRect(&dc, rectClient);
    pGM->BeginDraw();
    m_chart.OnDraw(pGM.get(), CZaraRect(), 1);
    pGM->EndDraw();
    // Lets go of the device context while it still exists; the manager is destroyed before dc, in
    // reverse order of declaration.
    pGM->BindDC(NULL, TRUE);
}

bool CChartWnd::Check()
{
    CRect rectClient;
    GetClientRect(rectClient);
    // All four counts are taken from this one copy, so they describe the same picture.
    const ScreenCopy screen(this);
    const CRect rectDiagram(m_chart.m_diagramAreaRect.ToRect());
    const CRect rectLegend(m_chart.m_legendRect.ToRect());
    const struct {
        const char* pszName;
        CRect rect;
        COLORREF clr;
        // A lower limit rather than an exact count, as the back ends need not agree pixel for
        // pixel.
        int nAtLeast;
    } checks[] = {
        {"bars in the plot", rectDiagram, kBarColor, 400},
        {"line in the plot", rectDiagram, kLineColor, 100},
        {"bar key in the legend", rectLegend, kBarColor, 10},
        {"line key in the legend", rectLegend, kLineColor, 10},
    };
    bool bOk = true;
    for (const auto& c : checks) {
        const int n = screen.Count(c.rect & rectClient, c.clr);
        if (n < c.nAtLeast) {
            // A COLORREF holds blue in its high byte, so the line's red is printed as 0x0000DC and
            // the bars' blue as 0xC80000.
            std::fprintf(stderr, "%s: %d pixels of 0x%06lX, expected %d or more\n", c.pszName, n,
                         (unsigned long)c.clr, c.nAtLeast);
            bOk = false;
        }
    }
    std::printf("chart window through %s %s\n", kManagers[m_nManager].pszName, bOk ? "as drawn" : "differs");
    return bOk;
}

void CChartWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCheckTimer)
        return;
    // A window timer repeats until it is killed; this makes each check run once.
    KillTimer(nIDEvent);
    if (!Check())
        m_bAllOk = false;
    // With two back ends the index goes from 0 to 1 and draws again, then from 1 to 2 and ends the
    // check.
    if (++m_nManager < kManagerCount) {
        // The next back end draws the chart anew over a blank window, so that
        // nothing of the last drawing can pass for it.
        CClientDC dc(this);
        CRect rectClient;
        GetClientRect(rectClient);
        dc.FillSolidRect(rectClient, RGB(255, 255, 255));
        m_chart.SetDirty(TRUE, FALSE);
        Invalidate();
        SetTimer(kCheckTimer, 1500, nullptr);
        return;
    }
    // Must be set before DestroyWindow, which leads to PostNcDestroy and the quit message that
    // carries it.
    m_nResult = m_bAllOk ? 0 : 1;
    DestroyWindow();
}

class CChartApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        const bool bCheck = wcsstr(m_lpCmdLine ? m_lpCmdLine : L"", L"--check") != nullptr;
        auto* pWnd = new CChartWnd(bCheck);
        LPCTSTR lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
        if (!pWnd->CreateEx(0, lpszClass, L"Ardmoor chart", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                            CRect(40, 40, 560, 400), nullptr, 0)) {
            // PostNcDestroy does not delete the object, so a window that could not be created is
            // freed here.
            delete pWnd;
            return FALSE;
        }
        m_pMainWnd = pWnd;
        return TRUE;
    }
};

CChartApp theApp;

}  // namespace
