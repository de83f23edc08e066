// The main-frame harness in a real window under Xvfb: the frame made
// through its document template with menu bar, toolbar, status bar and a
// 1x2 splitter. With --check the program checks its window tree (the bars'
// ids and places, the status bar's window class, the splitter's panes, no
// Windows menu) and reads the status bar's pixels back from the screen:
// the idle text in the message pane, the CAP indicator greyed while Caps
// Lock is off, the sunken pane edges, the size grip's strokes and the
// caption buttons' glyphs. It ends with 0
// only when all hold.

#include "CZaraGlobalData.h"
#include "FramesTestSupport.h"
#include "GlyphShapes.h"
#include "GuiPixelCheck.h"
#include "HarnessMainFrame.h"

#include <cstdio>
#include <string>

namespace {

const UINT_PTR kCheckDelay = 2000;
int g_nResult = 1;

bool Fail(const char* pszWhat)
{
    std::fprintf(stderr, "%s\n", pszWhat);
    return false;
}

bool AnyPixel(CDC& dc, const CRect& rect, COLORREF clr)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (dc.GetPixel(x, y) == clr)
                return true;
    return false;
}

bool CheckTree(CHarnessMainFrame* pFrame)
{
    bool bOk = true;
    for (UINT nID : {AFX_IDW_MENUBAR, AFX_IDW_TOOLBAR, AFX_IDW_STATUS_BAR, AFX_IDW_PANE_FIRST}) {
        if (pFrame->GetDlgItem(static_cast<int>(nID)) == nullptr) {
            std::fprintf(stderr, "no window %x under the frame\n", nID);
            bOk = false;
        }
    }
    if (!bOk)
        return false;
    WCHAR szClass[64] = {};
    ::GetClassNameW(pFrame->GetDlgItem(AFX_IDW_STATUS_BAR)->GetSafeHwnd(), szClass, 64);
    if (wcsncmp(szClass, L"DAROStatusBar", 13) != 0)
        bOk = Fail("the status bar's window class is not DAROStatusBar's");
    CWnd* pSplitter = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pSplitter->GetDlgItem(AFX_IDW_PANE_FIRST) == nullptr || pSplitter->GetDlgItem(AFX_IDW_PANE_FIRST + 1) == nullptr)
        bOk = Fail("the splitter lacks pane 0xE900 or 0xE901");
    if (::GetMenu(pFrame->GetSafeHwnd()) != nullptr)
        bOk = Fail("the frame shows a Windows menu");

    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    const CRect rectMenu = ChildRect(pFrame, pFrame->GetDlgItem(AFX_IDW_MENUBAR));
    const CRect rectToolbar = ChildRect(pFrame, pFrame->GetDlgItem(AFX_IDW_TOOLBAR));
    const CRect rectStatus = ChildRect(pFrame, pFrame->GetDlgItem(AFX_IDW_STATUS_BAR));
    const CRect rectSplitter = ChildRect(pFrame, pSplitter);
    if (rectMenu.top != 0 || rectMenu.Height() <= 0 || rectToolbar.top != rectMenu.bottom ||
        rectToolbar.Height() <= 0)
        bOk = Fail("menu bar and toolbar are not at the top, one below the other");
    if (rectStatus.left != 0 || rectStatus.right != rectClient.right || rectStatus.bottom != rectClient.bottom)
        bOk = Fail("the status bar does not run along the whole bottom");
    if (rectSplitter.top != rectToolbar.bottom || rectSplitter.bottom != rectStatus.top)
        bOk = Fail("the splitter does not fill the space between the bars");
    return bOk;
}

bool CheckStatusPixels(CHarnessMainFrame* pFrame)
{
    CZaraStatusBar& bar = pFrame->m_wndStatusBar;
    bool bOk = true;
    if (bar.GetPaneText(0) != L"Ready")
        bOk = Fail("the message pane does not read \"Ready\"");
    if ((bar.GetPaneStyle(1) & SBPS_DISABLED) == 0)
        bOk = Fail("the CAP pane is not disabled while Caps Lock is off");
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    CClientDC dc(&bar);
    const CRect rectMessage = bar.GetPaneRecord(0)->rect;
    CRect rectCaps = bar.GetPaneRecord(1)->rect;
    if (!AnyPixel(dc, rectMessage, g_globalData.m_clrBtnText))
        bOk = Fail("no text pixel of the button-text colour in the message pane");
    CRect rectCapsInside = rectCaps;
    rectCapsInside.DeflateRect(1, 1);
    if (!AnyPixel(dc, rectCapsInside, g_globalData.m_clrGrayedText))
        bOk = Fail("no grey text pixel in the CAP pane");
    if (AnyPixel(dc, rectCapsInside, g_globalData.m_clrBtnText))
        bOk = Fail("text pixels of the button-text colour in the disabled CAP pane");
    const ExpectedPixel kEdges[] = {
        {"CAP pane's top left edge", rectCaps.TopLeft(), g_globalData.m_clrBarShadow},
        {"CAP pane's bottom right edge", CPoint(rectCaps.right - 1, rectCaps.bottom - 1), g_globalData.m_clrBarHilite},
    };
    bOk = ::CheckPixels(dc, kEdges) && bOk;
    const CRect rectGrip = bar.GetSizeBoxRect();
    if (rectGrip.IsRectEmpty())
        return Fail("no size box");
    // The grip's strokes, not an "o" of a face standing in for the symbol font.
    const glyphshape::LuminanceMap map(dc.GetSafeHdc(), rectGrip);
    const RECT rectAll = {0, 0, map.Width(), map.Height()};
    const glyphshape::Ink ink(map, rectAll, map.Background(rectAll), 6);
    std::string why;
    if (!glyphshape::HasShape(ink, glyphshape::Glyph::SizeGrip, &why)) {
        std::fprintf(stderr, "the size box shows no grip (%s):\n%s", why.c_str(), ink.Picture().c_str());
        bOk = false;
    }
    return bOk;
}

bool CheckCaptionButtons(CHarnessMainFrame* pFrame)
{
    pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    CWindowDC dc(pFrame);
    CRect rectWindow;
    pFrame->GetWindowRect(rectWindow);
    rectWindow.OffsetRect(-rectWindow.TopLeft());
    return glyphshape::CheckCaptionButtons(dc.GetSafeHdc(), rectWindow, "the harness frame");
}

void CALLBACK OnCheckTimer(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(nullptr, nIDEvent);
    CHarnessMainFrame* pFrame = DYNAMIC_DOWNCAST(CHarnessMainFrame, AfxGetMainWnd());
    bool bOk = pFrame != nullptr || Fail("no harness frame");
    if (bOk) {
        bOk = CheckTree(pFrame);
        bOk = CheckStatusPixels(pFrame) && bOk;
        bOk = CheckCaptionButtons(pFrame) && bOk;
    }
    g_nResult = bOk ? 0 : 1;
    if (pFrame != nullptr)
        pFrame->PostMessage(WM_CLOSE);
    else
        ::PostQuitMessage(g_nResult);
}

class CHarnessApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        CSingleDocTemplate* pTemplate = CHarnessMainFrame::NewTemplate();
        AddDocTemplate(pTemplate);
        if (pTemplate->OpenDocumentFile(nullptr, FALSE) == nullptr || m_pMainWnd == nullptr)
            return FALSE;
        m_pMainWnd->SetWindowPos(nullptr, 40, 40, 640, 420, SWP_NOZORDER);
        m_pMainWnd->ShowWindow(SW_SHOW);
        m_pMainWnd->UpdateWindow();
        if (IsCheckRun(m_lpCmdLine))
            ::SetTimer(nullptr, 0, kCheckDelay, OnCheckTimer);
        return TRUE;
    }
    int ExitInstance() override
    {
        CWinApp::ExitInstance();
        return IsCheckRun(m_lpCmdLine) ? g_nResult : 0;
    }
};

CHarnessApp theApp;

}  // namespace
