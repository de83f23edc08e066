// One scene (a gradient rectangle, an antialiased ellipse, a line of text)
// painted through the GDI back end on the left, the GDI+ back end in the
// middle and the Direct2D back end on the right, each on the window's paint
// DC. With --check it
// reads the window's pixels at named places and ends with 0 when they are
// as painted, 1 otherwise.
#include <afxwin.h>

#include <cstdio>
#include <cstdlib>

#include "CZaraBrush.h"
#include "CZaraGraphicsManager.h"
#include "CZaraTextFormat.h"

namespace {

const UINT_PTR kCheckTimer = 1;
const int kHalf = 200;
const COLORREF kBack = RGB(255, 255, 255);
const COLORREF kTop = RGB(0, 0, 255);
const COLORREF kBottom = RGB(255, 0, 0);
const COLORREF kEllipse = RGB(0, 160, 0);
const COLORREF kText = RGB(0, 0, 0);

struct Panel {
    const char* name;
    int nType;
    bool bBlends;  // Wine's GDI+ and Direct2D fill shapes aliased whatever the mode
};
const Panel kPanels[] = {{"GDI", CZaraGraphicsManager::TYPE_GDI, true},
                         {"GDI+", CZaraGraphicsManager::TYPE_GDIPLUS, false},
                         {"Direct2D", CZaraGraphicsManager::TYPE_D2D, false}};
const int kPanelCount = sizeof(kPanels) / sizeof(kPanels[0]);

struct Place {
    const char* name;
    int x;
    int y;
    COLORREF clr;
    int nTolerance;
};

// In each panel (x from the panel's left).
const Place kPlaces[] = {
    {"background", 190, 190, kBack, 0},        {"gradient top", 60, 21, kTop, 24},
    {"gradient bottom", 60, 78, kBottom, 24},  {"ellipse centre", 100, 140, kEllipse, 0},
    {"beside the ellipse", 40, 140, kBack, 0},
};

bool Near(COLORREF a, COLORREF b, int n)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= n && std::abs(GetGValue(a) - GetGValue(b)) <= n &&
           std::abs(GetBValue(a) - GetBValue(b)) <= n;
}

class CRenderWnd : public CWnd {
public:
    explicit CRenderWnd(bool bCheck) : m_bCheck(bCheck) {}
    int m_nResult = 1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnTimer(UINT_PTR id);
    void PostNcDestroy() override { PostQuitMessage(m_nResult); }
    DECLARE_MESSAGE_MAP()

private:
    void PaintScene(CDC& dc, int nType, int xOffset);
    bool Check();

    bool m_bCheck;
};

BEGIN_MESSAGE_MAP(CRenderWnd, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
END_MESSAGE_MAP()

int CRenderWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    if (m_bCheck)
        SetTimer(kCheckTimer, 1500, nullptr);
    return 0;
}

void CRenderWnd::PaintScene(CDC& dc, int nType, int xOffset)
{
    CZaraGraphicsManager* pManager = CZaraGraphicsManager::CreateInstance(nType, FALSE);
    if (pManager == nullptr)
        return;
    // Each back end buffers the whole client area: the clip keeps its copy
    // to its own half.
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(xOffset, 0, xOffset + kHalf, kHalf);
    pManager->BindDC(&dc, TRUE);
    if (pManager->BeginDraw()) {
        const double x = xOffset;
        pManager->FillRectangle(CZaraRect(x, 0, x + kHalf, kHalf), CZaraBrush(CZaraColor(kBack, 1.0)));
        pManager->FillRectangle(CZaraRect(x + 20, 20, x + 180, 80),
                                CZaraBrush(CZaraColor(kBottom, 1.0), CZaraColor(kTop, 1.0), 1));
        pManager->EnableAntialiasing(TRUE);
        pManager->FillEllipse(CZaraEllipse(CZaraPoint(x + 100, 140), 40, 30),
                              CZaraBrush(CZaraColor(kEllipse, 1.0)));
        // Wine's DirectWrite knows its fonts by their own names only.
        CZaraTextFormat format(nType == CZaraGraphicsManager::TYPE_D2D ? L"Liberation Sans" : L"Arial", 14.0f);
        pManager->DrawText(kPanels[xOffset / kHalf].name,
                           CZaraRect(x + 20, 82, x + 180, 104), format, CZaraBrush(CZaraColor(kText, 1.0)));
        pManager->EndDraw();
    }
    delete pManager;
    dc.RestoreDC(nSaved);
}

void CRenderWnd::OnPaint()
{
    CPaintDC dc(this);
    for (int i = 0; i < kPanelCount; ++i)
        PaintScene(dc, kPanels[i].nType, i * kHalf);
}

bool CRenderWnd::Check()
{
    bool bOk = true;
    CClientDC dc(this);
    for (int nHalf = 0; nHalf < kPanelCount; ++nHalf) {
        const char* pszBackEnd = kPanels[nHalf].name;
        for (const Place& place : kPlaces) {
            const COLORREF clr = dc.GetPixel(nHalf * kHalf + place.x, place.y);
            if (!Near(clr, place.clr, place.nTolerance)) {
                std::fprintf(stderr, "%s %s: %06lx, expected %06lx\n", pszBackEnd, place.name, clr, place.clr);
                bOk = false;
            }
        }
        // The text leaves dark pixels in its line.
        int nDark = 0;
        for (int y = 82; y < 104; ++y)
            for (int x = 20; x < 100; ++x)
                nDark += Near(dc.GetPixel(nHalf * kHalf + x, y), kText, 80) ? 1 : 0;
        if (nDark < 15) {
            std::fprintf(stderr, "%s text: %d dark pixels\n", pszBackEnd, nDark);
            bOk = false;
        }
        // Antialiased edge: some pixel across the ellipse's left edge is a
        // blend.
        if (!kPanels[nHalf].bBlends)
            continue;
        bool bBlend = false;
        for (int x = 55; x < 66 && !bBlend; ++x) {
            const COLORREF clr = dc.GetPixel(nHalf * kHalf + x, 130);
            bBlend = !Near(clr, kBack, 8) && !Near(clr, kEllipse, 8);
        }
        if (!bBlend) {
            std::fprintf(stderr, "%s ellipse edge not blended\n", pszBackEnd);
            bOk = false;
        }
    }
    std::printf("scene %s\n", bOk ? "as painted" : "differs");
    return bOk;
}

void CRenderWnd::OnTimer(UINT_PTR id)
{
    if (id != kCheckTimer)
        return;
    KillTimer(id);
    m_nResult = Check() ? 0 : 1;
    DestroyWindow();
}

class CRenderApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        const bool bCheck = wcsstr(m_lpCmdLine ? m_lpCmdLine : L"", L"--check") != nullptr;
        CRenderWnd* pWnd = new CRenderWnd(bCheck);
        LPCTSTR lpszClass =
            AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW), nullptr);
        CRect rect(40, 40, 40 + kPanelCount * kHalf, 40 + kHalf);
        ::AdjustWindowRect(rect, WS_OVERLAPPEDWINDOW, FALSE);
        if (!pWnd->CreateEx(0, lpszClass, L"Ardmoor back ends", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr,
                            0)) {
            delete pWnd;
            return FALSE;
        }
        m_pMainWnd = pWnd;
        return TRUE;
    }
};

CRenderApp theApp;

}  // namespace
