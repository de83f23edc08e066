// The current look paints a strip of bar and menu parts into a real window
// under Xvfb. With --check the program reads the window's pixels back at
// named places, compares them with the global bar colours (and a themed
// check box with the theme's own drawing) and ends with 0 when all agree.

#include <afxwin.h>

#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"

#include <cstdio>

namespace {

// Runs one pass from start-up to exit code: InitInstance creates the window, OnCreate arms the
// timer only in a check run, and OnPaint draws the parts through PaintStrip. When the timer fires,
// OnTimer repaints and compares through CheckPixels, stores the verdict in m_nResult and destroys
// the window, which makes PostNcDestroy hand that value to the message loop as its exit code. The
// rectangles below and the points in kExpected describe the same layout, so moving a part means
// moving its points too.
const UINT_PTR kCheckTimer = 1;

// Where each part is painted, in client coordinates.
const CRect kBarBackground(10, 10, 50, 40);
const CRect kGripper(60, 10, 70, 40);  // horizontal: ridges on columns 63-65 and 67-69
// Right and bottom edges are exclusive, so this button's last column is 109, which is where
// kExpected looks for its bottom-right border.
const CRect kButtonPressed(80, 10, 110, 40);
const CRect kButtonHighlighted(120, 10, 150, 40);
const CRect kSeparator(160, 10, 170, 40);  // in a horizontal bar: columns 164 and 165
const CRect kMenuBorder(180, 10, 220, 40);
const CRect kCheckBox(230, 10, 246, 26);

struct Expected {
    const char* pszPlace;
    CPoint pt;
    // A pointer to member instead of a colour: the table is built during static initialisation,
    // while the colour itself is read from g_globalData only when the check runs.
    COLORREF CZaraGlobalData::*pclr;
};

const Expected kExpected[] = {
    {"bar background", CPoint(30, 25), &CZaraGlobalData::m_clrBarFace},
    {"gripper ridge, light side", CPoint(63, 25), &CZaraGlobalData::m_clrBarHilite},
    {"gripper ridge, inside", CPoint(64, 25), &CZaraGlobalData::m_clrBarFace},
    {"gripper ridge, dark side", CPoint(65, 25), &CZaraGlobalData::m_clrBarShadow},
    {"second gripper ridge", CPoint(67, 25), &CZaraGlobalData::m_clrBarHilite},
    {"pressed button, top left", CPoint(80, 25), &CZaraGlobalData::m_clrBarShadow},
    {"pressed button, bottom right", CPoint(109, 25), &CZaraGlobalData::m_clrBarHilite},
    {"pressed button, inside", CPoint(95, 25), &CZaraGlobalData::m_clrBarFace},
    {"highlighted button, top left", CPoint(120, 25), &CZaraGlobalData::m_clrBarHilite},
    {"highlighted button, bottom right", CPoint(149, 25), &CZaraGlobalData::m_clrBarShadow},
    {"separator, dark line", CPoint(164, 25), &CZaraGlobalData::m_clrBarShadow},
    {"separator, light line", CPoint(165, 25), &CZaraGlobalData::m_clrBarHilite},
    {"separator, beside", CPoint(163, 25), &CZaraGlobalData::m_clrBarFace},
    {"menu border, outer top left", CPoint(180, 25), &CZaraGlobalData::m_clrBarLight},
    {"menu border, outer bottom right", CPoint(219, 25), &CZaraGlobalData::m_clrBarDkShadow},
    {"menu border, inner top left", CPoint(181, 25), &CZaraGlobalData::m_clrBarHilite},
    {"menu border, inner bottom right", CPoint(218, 25), &CZaraGlobalData::m_clrBarShadow},
};

class CStripWnd : public CWnd {
public:
    explicit CStripWnd(bool bCheck) : m_bCheck(bCheck) {}
    // Starts as failure, so a window closed before the check has finished ends with 1.
    int m_nResult = 1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    // Runs at the very end of the window's destruction, so m_nResult must be set before
    // DestroyWindow is called. It does not delete the object.
    void PostNcDestroy() override { PostQuitMessage(m_nResult); }
    DECLARE_MESSAGE_MAP()

private:
    void PaintStrip(CDC* pDC);
    bool CheckPixels();
    bool CheckThemedCheckBox(CDC* pDC);

    bool m_bCheck;
    // Written by each paint and read by CheckThemedCheckBox, so a paint has to come before that
    // check.
    BOOL m_bCheckBoxThemed = FALSE;
};

BEGIN_MESSAGE_MAP(CStripWnd, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

int CStripWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // WM_TIMER arrives through the message loop, so the check cannot start before InitInstance has
    // returned.
    if (m_bCheck)
        SetTimer(kCheckTimer, 1500, nullptr);
    return 0;
}

void CStripWnd::OnPaint()
{
    CPaintDC dc(this);
    PaintStrip(&dc);
}

void CStripWnd::PaintStrip(CDC* pDC)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CRect rectClient;
    GetClientRect(rectClient);
    // A plain bar under the whole strip; the parts go on top of it.
    pLook->OnFillBarBackground(pDC, nullptr, rectClient, rectClient, FALSE);
    pLook->OnFillBarBackground(pDC, nullptr, kBarBackground, CRect(0, 0, 0, 0), FALSE);
    pLook->OnDrawBarGripper(pDC, kGripper, TRUE, nullptr);
    pLook->OnDrawButtonBorder(pDC, nullptr, kButtonPressed, CZaraVisualManager::BtnStatePressed);
    pLook->OnDrawButtonBorder(pDC, nullptr, kButtonHighlighted, CZaraVisualManager::BtnStateHighlighted);
    pLook->OnDrawSeparator(pDC, nullptr, kSeparator, TRUE);
    pLook->OnDrawMenuBorder(pDC, nullptr, kMenuBorder);
    // The return value decides whether CheckThemedCheckBox has a themed drawing to compare or
    // skips its part.
    m_bCheckBoxThemed = pLook->DrawCheckBox(pDC, kCheckBox, FALSE, 1, TRUE, FALSE);
}

void CStripWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCheckTimer)
        return;
    // A window timer repeats until it is killed; the check is to run once.
    KillTimer(nIDEvent);
    m_nResult = CheckPixels() ? 0 : 1;
    DestroyWindow();
}

bool CStripWnd::CheckPixels()
{
    // RDW_UPDATENOW makes OnPaint run before this call returns, so the pixels and
    // m_bCheckBoxThemed are both fresh when they are read below.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CClientDC dc(this);
    bool bOk = true;
    for (const Expected& e : kExpected) {
        const COLORREF clrExpected = g_globalData.*e.pclr;
        const COLORREF clr = dc.GetPixel(e.pt);
        if (clr != clrExpected) {
            // A COLORREF holds blue in its high byte, so the hex reads blue, green, red: pure red
            // prints as 0000ff.
            std::fprintf(stderr, "%s at (%ld, %ld): %06lx, expected %06lx\n", e.pszPlace, e.pt.x, e.pt.y,
                         (unsigned long)clr, (unsigned long)clrExpected);
            bOk = false;
        }
    }
    // The call stands left of && so that it still runs, and reports, after a colour mismatch.
    bOk = CheckThemedCheckBox(&dc) && bOk;
    std::printf("look strip %s\n", bOk ? "as expected" : "differs");
    return bOk;
}

// The themed check box against the theme's own BUTTON part 3 (checked,
// normal: state 5) drawn on the same background.
bool CStripWnd::CheckThemedCheckBox(CDC* pDC)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // Without a themed drawing there is nothing to compare, and the skip counts as a pass.
    if (!m_bCheckBoxThemed || pLook->m_hThemeButton == nullptr || pLook->m_pfDrawThemeBackground == nullptr) {
        std::printf("themed check box skipped: no visual styles\n");
        return true;
    }
    CDC dcMem;
    CBitmap bmp;
    dcMem.CreateCompatibleDC(pDC);
    bmp.CreateCompatibleBitmap(pDC, kCheckBox.Width(), kCheckBox.Height());
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    const CRect rect(0, 0, kCheckBox.Width(), kCheckBox.Height());
    dcMem.FillSolidRect(rect, g_globalData.m_clrBarFace);
    pLook->m_pfDrawThemeBackground(pLook->m_hThemeButton, dcMem.GetSafeHdc(), 3, 5, &rect, nullptr);
    bool bOk = true;
    // Both loops stop at the first difference, so at most one pixel is reported. Pixel (0, 0) of
    // the bitmap matches (230, 10) in the window.
    for (int y = 0; y < rect.Height() && bOk; ++y)
        for (int x = 0; x < rect.Width() && bOk; ++x)
            if (dcMem.GetPixel(x, y) != pDC->GetPixel(kCheckBox.left + x, kCheckBox.top + y)) {
                std::fprintf(stderr, "themed check box differs at (%d, %d)\n", x, y);
                bOk = false;
            }
    // The bitmap must leave the DC before its destructor runs, because GDI does not delete a
    // bitmap that is still selected.
    dcMem.SelectObject(pOld);
    return bOk;
}

class CStripApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        const bool bCheck = wcsstr(m_lpCmdLine ? m_lpCmdLine : L"", L"--check") != nullptr;
        auto* pWnd = new CStripWnd(bCheck);
        LPCTSTR lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
        // A bare popup has no caption or frame, so the client area is the full 260 by 60 pixels;
        // the rightmost part ends at 246 and the lowest at 40.
        if (!pWnd->CreateEx(0, lpszClass, L"Ardmoor look strip", WS_POPUP | WS_VISIBLE, CRect(40, 40, 300, 100),
                            nullptr, 0)) {
            // PostNcDestroy leaves the object alone, so a failed creation has to free it here.
            delete pWnd;
            return FALSE;
        }
        m_pMainWnd = pWnd;
        return TRUE;
    }
};

CStripApp theApp;

}  // namespace
