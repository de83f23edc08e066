// A dialog-style window whose parts paint through the default look, run in
// a real window under Xvfb: push buttons (normal, default, pressed), check
// boxes and radio buttons, a status-bar strip with a half-done progress and
// its text, a grid header row and a selected row. With --check it reads its
// own client area back from the screen, compares the colours at named
// places with the global colours and ends with 0 when all agree.

#include <afxwin.h>

#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookGridTable.h"

#include <cstdio>
#include <vector>

namespace {

// Paints a fixed set of controls through the current visual manager and, in a check run, compares
// the result with a list of expected colours. The look gets no real button or grid objects: Draw
// passes addresses of plain PushButton records, and two callback tables, installed before the
// window is created, answer the look's questions about them. A timer armed in OnCreate leads to
// OnTimer, which runs Check, keeps the verdict in m_nResult and destroys the window; PostNcDestroy
// then turns that value into the exit code. Draw and Expected share the rectangles below and have
// to change together.
const UINT_PTR kCheckTimer = 1;

// The state of the window's three push buttons, read by the look through
// the controls table.
struct PushButton {
    BOOL bDefault;
    BOOL bPressed;
};
// In the order of kButtons: normal, default, pressed. Static storage keeps the addresses that Draw
// hands to the look valid for the whole run.
PushButton s_buttons[3] = {{FALSE, FALSE}, {TRUE, FALSE}, {FALSE, TRUE}};

// Undoes the cast made in Draw. It holds only for pointers into s_buttons; these are not
// CZaraButton objects, so nothing may use them as such.
PushButton* ButtonOf(CZaraButton* p)
{
    return reinterpret_cast<PushButton*>(p);
}

zara::LookControlsTable MakeControlsTable()
{
    zara::LookControlsTable table;
    table.pfnIsButtonPressed = [](CZaraButton* p) { return ButtonOf(p)->bPressed; };
    // The pressed button also counts as hot, as if the mouse were still over it; the other two are
    // neither.
    table.pfnIsButtonHot = [](CZaraButton* p) { return ButtonOf(p)->bPressed; };
    table.pfnIsDefaultButton = [](CZaraButton* p, BOOL) { return ButtonOf(p)->bDefault; };
    return table;
}
const zara::LookControlsTable s_controls = MakeControlsTable();

zara::LookGridTable MakeGridTable()
{
    zara::LookGridTable table;
    // The argument is ignored because Draw passes an address that is no grid. The row is therefore
    // drawn as selected in a focused grid, and Expected looks for m_clrHilite there.
    table.pfnIsGridFocused = [](CZaraGridCtrl*) -> BOOL { return TRUE; };
    return table;
}
const zara::LookGridTable s_grid = MakeGridTable();

// Where the parts go in the client area.
const CRect kButtons[3] = {CRect(10, 10, 110, 40), CRect(120, 10, 220, 40), CRect(230, 10, 330, 40)};
const CRect kCheckOn(10, 52, 26, 68);
const CRect kCheckOff(36, 52, 52, 68);
const CRect kRadioOn(70, 52, 86, 68);
// 360 pixels wide, which gives exactly three header items of 120.
const CRect kGridHeader(10, 80, 370, 100);
const CRect kGridRow(10, 100, 370, 120);
const CRect kStatus(0, 220, 380, 244);
const CRect kPane(4, 222, 204, 242);

struct NamedPixel {
    const char* pszName;
    CPoint pt;
    // Held by value, unlike a static table could do, because Expected builds the list at check
    // time from the current global colours.
    COLORREF clr;
};

class CLookWnd : public CWnd {
public:
    explicit CLookWnd(bool bCheck) : m_bCheck(bCheck) {}
    int m_nResult = 1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    void PostNcDestroy() override { ::PostQuitMessage(m_nResult); }
    DECLARE_MESSAGE_MAP()

private:
    void Draw(CDC* pDC);
    bool Check();
    std::vector<NamedPixel> Expected() const;

    bool m_bCheck;
};

BEGIN_MESSAGE_MAP(CLookWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
END_MESSAGE_MAP()

int CLookWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (m_bCheck)
        SetTimer(kCheckTimer, 1500, nullptr);
    return 0;
}

BOOL CLookWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Reports the background as erased; Draw fills the whole client area itself, so an erase
    // before it would only add flicker.
    return TRUE;
}

void CLookWnd::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

void CLookWnd::Draw(CDC* pDC)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CRect rectClient;
    GetClientRect(rectClient);
    int nLineMode = 0;
    pLook->OnFillDialogBackground(pDC, nullptr, rectClient, nLineMode);

    for (int i = 0; i < 3; ++i) {
        COLORREF clrText = (COLORREF)-1;
        pLook->OnDrawPushButton(pDC, kButtons[i], reinterpret_cast<CZaraButton*>(&s_buttons[i]), clrText);
    }
    pLook->OnDrawCheckBox(pDC, kCheckOn, FALSE, TRUE, TRUE);
    pLook->OnDrawCheckBox(pDC, kCheckOff, FALSE, FALSE, TRUE);
    pLook->OnDrawRadioButton(pDC, kRadioOn, TRUE, FALSE, FALSE, TRUE);

    // Only an address to pass along: the grid callback never looks at it, and it must not be
    // dereferenced as a grid.
    CZaraGridCtrl* pGrid = reinterpret_cast<CZaraGridCtrl*>(&s_buttons[0]);
    pLook->OnFillGridHeaderBackground(pGrid, pDC, kGridHeader);
    // Items start at x = 10, 130 and 250; the next start, 370, equals the exclusive right edge and
    // ends the loop.
    for (int x = kGridHeader.left; x < kGridHeader.right; x += 120)
        pLook->OnDrawGridHeaderItemBorder(pGrid, pDC, CRect(x, kGridHeader.top, x + 120, kGridHeader.bottom), FALSE);
    pLook->OnFillGridItem(pGrid, pDC, kGridRow, TRUE, FALSE, FALSE);

    // The strip has to be filled first, since the pane border and the progress are drawn on top of
    // it.
    pDC->FillRect(kStatus, &g_globalData.m_brBarFace);
    pLook->OnDrawStatusBarPaneBorder(pDC, nullptr, kPane, 0, 0);
    CRect rectProgress = kPane;
    // Shrinks (4, 222, 204, 242) to (5, 223, 203, 241), so the progress does not paint over the
    // one-pixel pane border that Expected samples at x = 4.
    rectProgress.DeflateRect(1, 1);
    // Keeps text output from filling its own background box, so the bar colours stay visible
    // around the letters.
    pDC->SetBkMode(TRANSPARENT);
    pLook->OnDrawStatusBarProgress(pDC, nullptr, rectProgress, 100, 50, g_globalData.m_clrHilite, (COLORREF)-1,
                                   (COLORREF)-1, TRUE);
}

// Points are client coordinates and must lie inside the client area, because Check uses them
// directly as an index into the pixels. Right edges are exclusive, hence the -1: the first button
// spans 10 to 110 and its last column is 109. Row 25 is the middle of the buttons, away from their
// corners.
std::vector<NamedPixel> CLookWnd::Expected() const
{
    const CZaraGlobalData& g = g_globalData;
    return {
        {"dialog background", CPoint(360, 60), g.m_clrBarFace},
        {"normal button face", kButtons[0].CenterPoint(), g.m_clrBarFace},
        {"normal button outer top-left", CPoint(kButtons[0].left, 25), g.m_clrBarLight},
        {"normal button outer bottom-right", CPoint(kButtons[0].right - 1, 25), g.m_clrBarDkShadow},
        {"default button frame", CPoint(kButtons[1].left, 25), g.m_clrBarDkShadow},
        {"default button inner top-left", CPoint(kButtons[1].left + 1, 25), g.m_clrBarLight},
        {"pressed button outer top-left", CPoint(kButtons[2].left, 25), g.m_clrBarDkShadow},
        {"pressed button outer bottom-right", CPoint(kButtons[2].right - 1, 25), g.m_clrBarHilite},
        {"pressed button inner top-left", CPoint(kButtons[2].left + 1, 25), g.m_clrBarShadow},
        {"unchecked box interior", kCheckOff.CenterPoint(), g.m_clrWindow},
        {"check box frame", CPoint(kCheckOff.left + 1, kCheckOff.CenterPoint().y), g.m_clrBarDkShadow},
        {"radio dot", kRadioOn.CenterPoint(), g.m_clrBarShadow},
        {"grid header", CPoint(60, 90), g.m_clrBtnFace},
        {"grid header item border", CPoint(60, kGridHeader.top), g.m_clrBtnHilite},
        {"selected grid row", CPoint(60, 110), g.m_clrHilite},
        {"status pane border", CPoint(kPane.left, kPane.CenterPoint().y), g.m_clrBarShadow},
        {"progress done", CPoint(kPane.left + 20, kPane.top + 2), g.m_clrHilite},
        {"progress to do", CPoint(kPane.right - 20, kPane.top + 2), g.m_clrBarFace},
        {"status strip", CPoint(300, 230), g.m_clrBarFace},
    };
}

// Reads the client area back from the screen.
bool CLookWnd::Check()
{
    // Nothing is repainted here, so the window must already have painted when the timer fires.
    CRect rectClient;
    GetClientRect(rectClient);
    CClientDC dcWnd(this);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dcWnd);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = rectClient.Width();
    // A negative height makes the bitmap top-down, so row 0 comes first in memory and y * width +
    // x finds a pixel. At 32 bits per pixel the rows need no padding.
    bmi.bmiHeader.biHeight = -rectClient.Height();
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hbmp);
    // GDI may batch the copy, so the flush has to come before the bits are read through pPixels.
    dcMem.BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dcWnd, 0, 0, SRCCOPY);
    ::GdiFlush();

    bool bOk = true;
    const DWORD* pPixels = static_cast<const DWORD*>(pBits);
    for (const NamedPixel& p : Expected()) {
        const DWORD px = pPixels[p.pt.y * rectClient.Width() + p.pt.x];
        // A 32-bit DIB pixel is 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the channels are
        // swapped: 0x00FF8000 becomes 0x000080FF. The unused top byte is dropped.
        const COLORREF clr = RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
        if (clr != p.clr) {
            std::fprintf(stderr, "%s at (%ld, %ld): 0x%06lX, expected 0x%06lX\n", p.pszName, p.pt.x, p.pt.y,
                         (unsigned long)clr, (unsigned long)p.clr);
            // The loop goes on after a mismatch, so one run lists all the places that differ.
            bOk = false;
        }
    }
    // The percentage is written over the pane.
    int nText = 0;
    // Walks the pane without its border, x from 5 to 202 and y from 223 to 240. A pixel that is
    // neither the done nor the to-do colour is taken for text, and a single one is enough.
    for (int y = kPane.top + 1; y < kPane.bottom - 1; ++y)
        for (int x = kPane.left + 1; x < kPane.right - 1; ++x) {
            const DWORD px = pPixels[y * rectClient.Width() + x];
            const COLORREF clr = RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
            if (clr != g_globalData.m_clrHilite && clr != g_globalData.m_clrBarFace)
                ++nText;
        }
    if (nText == 0) {
        std::fprintf(stderr, "no progress text\n");
        bOk = false;
    }
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
    ::DeleteObject(hbmp);
    std::printf("look window %s\n", bOk ? "as drawn" : "differs");
    return bOk;
}

void CLookWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCheckTimer)
        return;
    KillTimer(nIDEvent);
    // The verdict must be stored before DestroyWindow, which leads to PostNcDestroy reading it.
    m_nResult = Check() ? 0 : 1;
    DestroyWindow();
}

class CLookApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        // Both tables go in before CreateEx, so the first paint of the visible window already
        // finds them.
        zara::SetLookControlsTable(&s_controls);
        zara::SetLookGridTable(&s_grid);
        const bool bCheck = wcsstr(m_lpCmdLine ? m_lpCmdLine : L"", L"--check") != nullptr;
        auto* pWnd = new CLookWnd(bCheck);
        LPCTSTR lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
        // The 400 by 300 rectangle includes the caption and frame, so the client area is smaller;
        // it still has to reach the right end of the strip at x = 380 and its bottom at y = 244.
        if (!pWnd->CreateEx(WS_EX_DLGMODALFRAME, lpszClass, L"Ardmoor look", WS_POPUP | WS_CAPTION | WS_SYSMENU |
                                                                               WS_VISIBLE,
                            CRect(40, 40, 440, 340), nullptr, 0)) {
            // The window class does not delete itself, so the object is freed here when creation
            // fails.
            delete pWnd;
            return FALSE;
        }
        m_pMainWnd = pWnd;
        return TRUE;
    }
};

CLookApp theApp;

}  // namespace
