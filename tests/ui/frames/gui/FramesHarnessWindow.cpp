// The main-frame harness in a real window under Xvfb: the frame made
// through its document template with menu bar, toolbar, status bar and a
// 1x2 splitter. With --check the program checks its window tree (the bars'
// ids and places, the status bar's window class, the splitter's panes, no
// Windows menu) and reads the status bar's pixels back from the screen:
// the idle text in the message pane, the CAP indicator greyed while Caps
// Lock is off, the sunken pane edges, the size grip's strokes and the
// caption buttons' glyphs. It ends with 0
// only when all hold.
//
// With --taskspane the program shows a frame with a caption bar and a
// docked tasks pane of two groups instead; --collapse (and --check) then
// collapses the first group with a real click on its caption, and --check
// checks that the group's tasks are gone from the screen while the second
// group moved up.
//
// With --preview the program shows a frame in print preview of a document
// of three pages (the printer is a memory DC behind the MFC layer's printer
// seam); --check checks the library's preview toolbar, the page number in
// the status bar after Next Page and the first page's paper and printout
// on the screen.

#include "CZaraCaptionBar.h"
#include "CZaraGlobalData.h"
#include "CZaraTasksPane.h"
#include "CZaraTasksPaneGroupItem.h"
#include "CZaraTasksPaneTaskItem.h"
#include "GuiScreenCopy.h"
#include "FramesTestSupport.h"
#include "GlyphShapes.h"
#include "GuiPixelCheck.h"
#include "HarnessMainFrame.h"
#include "PrintPreviewTestSupport.h"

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

// ---- the tasks pane check

const UINT kTasksPaneId = 0xE830;
const UINT kCaptionBarId = 0xE831;

class CTasksPaneFrame : public CZaraFrameWnd {
public:
    CZaraCaptionBar m_wndCaption;
    CZaraTasksPane m_wndTasks;
    int m_nSecondCaptionTop = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (CZaraFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        if (!m_wndCaption.Create(WS_CHILD | WS_VISIBLE | CBRS_TOP, this, kCaptionBarId))
            return -1;
        m_wndCaption.SetText(L"Merge tasks: click a \agroup caption\a to fold it");
        m_wndTasks.m_bAnimationEnabled = FALSE;
        if (!m_wndTasks.Create(L"Tasks", this, CRect(0, 0, 220, 300), TRUE, kTasksPaneId,
                               WS_CHILD | WS_VISIBLE | CBRS_LEFT))
            return -1;
        m_wndTasks.AddGroup(0, L"Sources");
        m_wndTasks.AddGroup(0, L"Target");
        m_wndTasks.AddTask(0, L"Add databases", -1, 32800);
        m_wndTasks.AddTask(0, L"Search a folder", -1, 32801);
        m_wndTasks.AddTask(0, L"Remove selected", -1, 32802);
        m_wndTasks.AddTask(1, L"Choose the folder", -1, 32803);
        m_wndTasks.AddTask(1, L"Start the merge", -1, 32804);
        EnableDocking(CBRS_ALIGN_ANY);
        m_wndTasks.EnableDocking(CBRS_ALIGN_ANY);
        m_wndTasks.DockToFrameWindow(CBRS_ALIGN_LEFT);
        return 0;
    }
    // The tasks' commands have a handler, so that the idle update leaves
    // them enabled.
    afx_msg void OnTask(UINT /*nID*/) {}
    afx_msg void OnUpdateTask(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTasksPaneFrame, CZaraFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(32800, 32804, &CTasksPaneFrame::OnTask)
    ON_UPDATE_COMMAND_UI_RANGE(32800, 32804, &CTasksPaneFrame::OnUpdateTask)
END_MESSAGE_MAP()

bool g_bTasksCheck = false;

void CALLBACK OnTasksCheckTimer(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(nullptr, nIDEvent);
    CTasksPaneFrame* pFrame = static_cast<CTasksPaneFrame*>(AfxGetMainWnd());
    CZaraTasksPane& pane = pFrame->m_wndTasks;
    CZaraTasksPaneGroupItem* pFirst = pane.GetGroup(0);
    CZaraTasksPaneGroupItem* pSecond = pane.GetGroup(1);
    bool bOk = true;
    if (!pFirst->m_bIsCollapsed)
        bOk = Fail("the first group did not collapse on the click");
    if (!pane.GetTask(0, 0)->m_rect.IsRectEmpty())
        bOk = Fail("the first group's tasks kept their places");
    if (pSecond->m_rectCaption.top >= pFrame->m_nSecondCaptionTop)
        bOk = Fail("the second group did not move up");
    pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    const ScreenCopy copy(&pane);
    // Where the first task stood, under the second group's caption now or
    // the background, no link text is left; the caption band is bar face.
    const CRect rectFirstCaption = pFirst->m_rectCaption;
    if (copy.Pixel(CPoint(rectFirstCaption.right - 2, rectFirstCaption.top + 1)) != g_globalData.m_clrBarFace)
        bOk = Fail("the first group's caption is not drawn in the bar face colour");
    CRect rectBelow(pSecond->m_rect.left, pSecond->m_rect.bottom + 4, pSecond->m_rect.right,
                    pSecond->m_rect.bottom + 40);
    if (copy.Count(rectBelow, g_globalData.m_clrWindow) != rectBelow.Width() * rectBelow.Height())
        bOk = Fail("stale pixels below the last group");
    if (pFrame->m_wndCaption.GetTextRect().IsRectEmpty())
        bOk = Fail("the caption bar shows no text");
    g_nResult = bOk ? 0 : 1;
    if (g_bTasksCheck)
        pFrame->PostMessage(WM_CLOSE);
}

// A real click on the first group's caption.
void CALLBACK OnTasksClickTimer(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(nullptr, nIDEvent);
    CTasksPaneFrame* pFrame = static_cast<CTasksPaneFrame*>(AfxGetMainWnd());
    CZaraTasksPane& pane = pFrame->m_wndTasks;
    pFrame->m_nSecondCaptionTop = pane.GetGroup(1)->m_rectCaption.top;
    CPoint pt = pane.GetGroup(0)->m_rectCaption.CenterPoint();
    pane.ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    INPUT inputs[3] = {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[0].mi.dx = static_cast<LONG>(pt.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1));
    inputs[0].mi.dy = static_cast<LONG>(pt.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1));
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].type = INPUT_MOUSE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(3, inputs, sizeof(INPUT));
    ::SetTimer(nullptr, 0, 1500, OnTasksCheckTimer);
}

// ---- the print preview check

class CPreviewFrame : public CZaraFrameWnd {
public:
    CZaraStatusBar m_wndStatus;
    preview_test::CThreePageView* m_pView = nullptr;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        m_pView = new preview_test::CThreePageView;
        return m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST,
                               pContext);
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (CZaraFrameWnd::OnCreate(lpCreateStruct) == -1 || !m_wndStatus.Create(this))
            return -1;
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
        m_wndStatus.SetIndicators(indicators, 3);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPreviewFrame, CZaraFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

bool g_bPreviewCheck = false;

void CALLBACK OnPreviewCheckTimer(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(nullptr, nIDEvent);
    auto* pFrame = static_cast<CPreviewFrame*>(AfxGetMainWnd());
    auto* pView = dynamic_cast<CZaraPrintPreviewView*>(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    bool bOk = pView != nullptr || Fail("no print preview view in the frame");
    if (bOk) {
        if (pView->m_wndToolBar.GetSafeHwnd() == nullptr || !pView->m_wndToolBar.IsWindowVisible())
            bOk = Fail("the preview toolbar is not shown");
        else if (pView->m_wndToolBar.GetCount() != 7)
            bOk = Fail("the preview toolbar does not hold its seven buttons");
        // The frame may have put its idle text into the pane since; the
        // next page's number replaces it at once.
        pView->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
        if (pFrame->m_wndStatus.GetPaneText(0) != L"Page 2")
            bOk = Fail("the status bar does not show \"Page 2\" after Next Page");
        pView->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PREV);
        pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        const CRect rectPage = pView->m_pageInfoArray[0].rectScreen;
        const ScreenCopy copy(pView);
        if (rectPage.IsRectEmpty())
            bOk = Fail("the first page has no place");
        else if (copy.Pixel(rectPage.CenterPoint()) != RGB(0, 0, 0))
            bOk = Fail("the first page's printout is not on the screen");
        else if (copy.Pixel(rectPage.TopLeft() + CSize(2, 2)) != ::GetSysColor(COLOR_WINDOW))
            bOk = Fail("the first page's paper is not on the screen");
    }
    g_nResult = bOk ? 0 : 1;
    if (g_bPreviewCheck) {
        // Closing a frame in preview ends only the preview.
        if (pView != nullptr)
            pView->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        pFrame->PostMessage(WM_CLOSE);
    }
}

class CHarnessApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        if (std::wcsstr(m_lpCmdLine, L"--taskspane") != nullptr)
            return InitTasksPane();
        if (std::wcsstr(m_lpCmdLine, L"--preview") != nullptr)
            return InitPreview();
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
    BOOL InitTasksPane()
    {
        CTasksPaneFrame* pFrame = new CTasksPaneFrame;
        if (!pFrame->Create(nullptr, L"Tasks pane", WS_OVERLAPPEDWINDOW, CRect(40, 40, 640, 460))) {
            delete pFrame;
            return FALSE;
        }
        m_pMainWnd = pFrame;
        pFrame->ShowWindow(SW_SHOW);
        pFrame->UpdateWindow();
        g_bTasksCheck = IsCheckRun(m_lpCmdLine);
        if (g_bTasksCheck || std::wcsstr(m_lpCmdLine, L"--collapse") != nullptr)
            ::SetTimer(nullptr, 0, kCheckDelay, OnTasksClickTimer);
        return TRUE;
    }
    BOOL InitPreview()
    {
        AfxSetCommonDialogHook(&preview_test::AnswerDialog);
        AfxSetPrinterDCHook(&preview_test::MakePrinterDC);
        auto* pFrame = new CPreviewFrame;
        if (!pFrame->Create(nullptr, L"Print preview", WS_OVERLAPPEDWINDOW, CRect(40, 40, 680, 520))) {
            delete pFrame;
            return FALSE;
        }
        m_pMainWnd = pFrame;
        pFrame->SetActiveView(pFrame->m_pView);
        pFrame->ShowWindow(SW_SHOW);
        pFrame->UpdateWindow();
        if (!preview_test::StartPreview(pFrame->m_pView))
            return FALSE;
        g_bPreviewCheck = IsCheckRun(m_lpCmdLine);
        ::SetTimer(nullptr, 0, kCheckDelay, OnPreviewCheckTimer);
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
