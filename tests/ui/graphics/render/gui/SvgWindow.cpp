// SVG pictures in a real window: a strip of three through the toolbar
// images (normal and disabled) and one picture through the picture's own
// cached drawing (normal and disabled). With --check it reads the window's
// pixels at named places and ends with 0 when they are as painted.
#include <afxwin.h>

#include <cstdio>
#include <cstdlib>

#include "CZaraSVGImage.h"
#include "CZaraToolBarImages.h"
#include "SvgWindowResources.h"

namespace {

// Paints SVG pictures at fixed positions and, with --check, reads them back from the window.
// InitInstance creates the window and OnCreate loads the pictures. OnPaint and kPlaces use the
// same layout, so they must change together. A timer leaves time for painting; OnTimer then stores
// the result of Check and destroys the window, and PostNcDestroy passes the result on as the exit
// code.
const UINT_PTR kCheckTimer = 1;
const COLORREF kBack = RGB(255, 255, 255);

// EXACT still allows a difference of 8 per channel; GREY goes through IsGrey and ignores clr.
enum Kind { EXACT, GREY };

struct Place {
    const char* name;
    int x;
    int y;
    Kind kind;
    COLORREF clr;
};

// Most places are centres: the strip's second image starts at 10 + 20 = 30 and is 16 wide, so its
// centre is x = 38. The corner place lies inside the picture's rectangle and must still show the
// background.
const Place kPlaces[] = {
    {"strip red", 18, 18, EXACT, RGB(255, 0, 0)},
    {"strip green", 38, 18, EXACT, RGB(0, 255, 0)},
    {"strip blue", 58, 18, EXACT, RGB(0, 0, 255)},
    {"between the rows", 18, 32, EXACT, kBack},
    {"strip red disabled", 18, 48, GREY, 0},
    {"picture", 116, 26, EXACT, RGB(255, 128, 0)},
    {"picture corner", 101, 11, EXACT, kBack},
    {"picture disabled", 166, 26, GREY, 0},
};

bool Near(COLORREF a, COLORREF b, int n)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= n && std::abs(GetGValue(a) - GetGValue(b)) <= n &&
           std::abs(GetBValue(a) - GetBValue(b)) <= n;
}

// Grey, and neither white nor the colour it came from.
bool IsGrey(COLORREF c)
{
    // Green and blue may each differ from red by up to 12, so pure red fails. The second test
    // rejects near-white such as (252, 252, 252).
    return Near(c, RGB(GetRValue(c), GetRValue(c), GetRValue(c)), 12) && !Near(c, kBack, 4);
}

class CSvgWnd : public CWnd {
public:
    explicit CSvgWnd(bool bCheck) : m_bCheck(bCheck) {}
    // Stays 1 unless Check succeeds, so a window closed before the check does not end with 0.
    int m_nResult = 1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    // OnPaint fills the whole client area itself, so erasing first would only add flicker.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnTimer(UINT_PTR id);
    void PostNcDestroy() override { PostQuitMessage(m_nResult); }
    DECLARE_MESSAGE_MAP()

private:
    bool Check();

    bool m_bCheck;
    CZaraToolBarImages m_strip;
    CZaraSVGImage m_picture;
};

BEGIN_MESSAGE_MAP(CSvgWnd, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
END_MESSAGE_MAP()

int CSvgWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    m_strip.SetImageSize(CSize(16, 16));
    // Returning -1 makes window creation fail, so CreateEx fails too and InitInstance ends the
    // program.
    if (!m_strip.Load(IDR_GUI_ROW) || !m_picture.LoadFromResourceId(IDR_GUI_PICTURE)) {
        std::fprintf(stderr, "pictures not loaded\n");
        return -1;
    }
    if (m_bCheck)
        SetTimer(kCheckTimer, 1500, nullptr);
    return 0;
}

void CSvgWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    dc.FillSolidRect(rect, kBack);
    CZaraDrawState ds;
    // The strip is drawn only between PrepareDraw and EndDraw, which share ds. If preparing fails,
    // the single picture is still painted.
    if (m_strip.PrepareDraw(ds)) {
        for (int i = 0; i < 3; ++i)
            m_strip.Draw(&dc, 10 + 20 * i, 10, i);
        m_strip.Draw(&dc, 10, 40, 0, FALSE, TRUE);
        m_strip.EndDraw(ds);
    }
    m_picture.Draw(&dc, CRect(100, 10, 132, 42));
    m_picture.Draw(&dc, CRect(150, 10, 182, 42), TRUE, 255);
}

bool CSvgWnd::Check()
{
    bool bOk = true;
    CClientDC dc(this);
    // Goes on after a mismatch so that each differing place is reported.
    for (const Place& place : kPlaces) {
        const COLORREF clr = dc.GetPixel(place.x, place.y);
        const bool bMatch = place.kind == GREY ? IsGrey(clr) : Near(clr, place.clr, 8);
        if (!bMatch) {
            std::fprintf(stderr, "%s: %06lx\n", place.name, clr);
            bOk = false;
        }
    }
    std::printf("pictures %s\n", bOk ? "as painted" : "differ");
    return bOk;
}

void CSvgWnd::OnTimer(UINT_PTR id)
{
    if (id != kCheckTimer)
        return;
    // A window timer repeats until killed; stopping it first makes the check run once.
    KillTimer(id);
    m_nResult = Check() ? 0 : 1;
    DestroyWindow();
}

class CSvgApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        const bool bCheck = wcsstr(m_lpCmdLine ? m_lpCmdLine : L"", L"--check") != nullptr;
        CSvgWnd* pWnd = new CSvgWnd(bCheck);
        LPCTSTR lpszClass =
            AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW), nullptr);
        // A client area of 200 by 80, enlarged below by the window frame. The disabled picture
        // ends at x = 182 and so fits.
        CRect rect(40, 40, 240, 120);
        ::AdjustWindowRect(rect, WS_OVERLAPPEDWINDOW, FALSE);
        if (!pWnd->CreateEx(0, lpszClass, L"Ardmoor SVG pictures", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr,
                            0)) {
            // PostNcDestroy does not delete the object, so it is freed here when creation fails.
            delete pWnd;
            return FALSE;
        }
        m_pMainWnd = pWnd;
        return TRUE;
    }
};

CSvgApp theApp;

}  // namespace
