/*
 * Builds a small single-document frame from the library's parts. The template creates document,
 * frame and view class from their runtime classes, and creating the window runs OnCreate. Its base
 * call comes first, where MFC asks OnCreateClient for the splitter and its two views; the bars are
 * made and docked after that. A failed step returns -1, on which Windows gives up the window.
 */
#include "HarnessMainFrame.h"

#include "FramesTestSupport.h"
#include "HarnessIds.h"

IMPLEMENT_DYNCREATE(CHarnessDoc, CDocument)
IMPLEMENT_DYNCREATE(CHarnessMainFrame, CZaraFrameWnd)

BOOL CHarnessDoc::s_bAllowClose = TRUE;

BOOL CHarnessDoc::CanCloseFrame(CFrameWnd* pFrame)
{
    // With the flag FALSE the document's own check, and any question about saving, is never
    // reached.
    return s_bAllowClose && CDocument::CanCloseFrame(pFrame);
}

BEGIN_MESSAGE_MAP(CHarnessMainFrame, CZaraFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CSingleDocTemplate* CHarnessMainFrame::NewTemplate()
{
    return new CSingleDocTemplate(IDR_HARNESS, RUNTIME_CLASS(CHarnessDoc), RUNTIME_CLASS(CHarnessMainFrame),
                                  RUNTIME_CLASS(CFramesTestView));
}

int CHarnessMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndMenuBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE))
        return -1;
    m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC) ||
        !m_wndToolBar.LoadToolBar(IDR_HARNESS))
        return -1;
    m_wndToolBar.SetWindowText(L"Standard");
    if (!m_wndStatusBar.Create(this, 0x50008200, AFX_IDW_STATUS_BAR))
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    m_wndStatusBar.SetIndicators(indicators, sizeof(indicators) / sizeof(indicators[0]));
    m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() & ~CBRS_GRIPPER);
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~CBRS_GRIPPER);
    // The order matters: the menu bar takes the top row and the toolbar the one below.
    DockControlBar(&m_wndMenuBar, 0, nullptr);
    DockControlBar(&m_wndToolBar, 0, nullptr);
    return 0;
}

BOOL CHarnessMainFrame::OnCreateClient(LPCREATESTRUCT /*lpcs*/, CCreateContext* pContext)
{
    // Stops at the first step that fails.
    return m_wndSplitter.CreateStatic(this, 1, 2) &&
           m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CFramesTestView), CSize(200, 100), pContext) &&
           m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CFramesTestView), CSize(100, 100), pContext);
}
