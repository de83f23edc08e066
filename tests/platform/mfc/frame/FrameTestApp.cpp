/*
 * Connects the test classes to MFC's run-time creation and command routing, then starts and drives
 * them. The message maps tie test commands to handlers that count them. StartDocument lets shell
 * command processing create document, frame and view, and touches m_pMainWnd only after that has
 * succeeded. PumpMessages empties the queue and then gives the application one idle pass, so that
 * tests look at settled windows.
 */
#include "FrameTestApp.h"
#include "AfxMsgMap.h"

CTestApp theApp;

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
std::vector<std::wstring>* CTestDoc::s_pOpenLog = nullptr;
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_TEST_DOCCMD, &CTestDoc::OnDocCmd)
    ON_COMMAND(ID_TEST_SHARED, &CTestDoc::OnShared)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(ID_TEST_VIEWCMD, &CTestView::OnViewCmd)
    ON_COMMAND(ID_TEST_SHARED, &CTestView::OnShared)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_COMMAND(ID_TEST_FRAMECMD, &CTestFrame::OnFrameCmd)
    ON_UPDATE_COMMAND_UI(ID_TEST_FRAMECMD, &CTestFrame::OnUpdateFrameCmd)
    ON_COMMAND(ID_TEST_ACCEL, &CTestFrame::OnAccel)
    ON_MESSAGE(WM_SETTEXT, &CTestFrame::OnSetTextMsg)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_TEST_APPCMD, &CTestApp::OnAppCmd)
END_MESSAGE_MAP()

BOOL CTestApp::StartDocument()
{
    // AddDocTemplate hands the template to the application, so it is made once and later calls
    // reuse it.
    if (!m_pTemplate) {
        m_pTemplate = new CSingleDocTemplate(IDR_TESTFRAME, RUNTIME_CLASS(CTestDoc),
                                             RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestView));
        AddDocTemplate(m_pTemplate);
    }
    CCommandLineInfo cmdInfo;
    AfxParseCommandLine(cmdInfo, L"");
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            continue;  // a closed main window: the tests go on
        // A true result means the message was already used up, for example as an accelerator, and
        // must not be dispatched again.
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    theApp.OnIdle(0);
}
