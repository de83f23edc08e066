/*
 * Starts the program in a fixed order: application name, single-instance check, OLE and control
 * support, registry location, document template, then the main window. A failed step returns
 * FALSE, which ends the program before its message loop. The wizard itself is left to the frame,
 * which is told by a posted message.
 */
#include "CDunrakeApp.h"

#include <commctrl.h>

#include <cstdlib>
#include <new>

#include "AfxOleInit.h"
#include "ArdmoorResource.h"
#include "CCommandLineInfo.h"
#include "CDlgAbout.h"
#include "CDunrakeDoc.h"
#include "CDunrakeView.h"
#include "CMainFrame.h"
#include "CRichEditCtrl.h"
#include "CSingleDocTemplate.h"
#include "SingleInstance.h"
#include "WizardMessages.h"
#include "WizardNames.h"
#include "afxres.h"

namespace {

const wchar_t kAnotherInstanceText[] = L"Another instance running.";
const UINT kMaxRecentFiles = 4;

}  // namespace

BEGIN_MESSAGE_MAP(CDunrakeApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CDunrakeApp::OnAppAbout)
END_MESSAGE_MAP()

CDunrakeApp::CDunrakeApp() : CWinApp(), CZaraWorkspace(FALSE) {}

CDunrakeApp::~CDunrakeApp() {}

BOOL CDunrakeApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    // CWinApp releases this name with free, so the replacement must come from _wcsdup.
    std::free(const_cast<LPTSTR>(m_pszAppName));
    m_pszAppName = _wcsdup(wizard::kDisplayName);
    CWinApp::InitInstance();

    if (wizard::GetSingleInstanceError() == ERROR_ALREADY_EXISTS) {
        AfxMessageBox(kAnotherInstanceText, MB_OK);
        return FALSE;
    }
    if (!AfxOleInit()) {
        AfxMessageBox(IDP_OLE_INIT_FAILED, MB_OK, 0);
        return FALSE;
    }
    AfxInitRichEdit();
    AfxInitRichEdit2();
    AfxEnableControlContainer();

    // The registry key must be set before LoadStdProfileSettings, which reads the recent file list
    // from there.
    SetRegistryKey(wizard::kRegistryKey);
    SetRegistryBase(wizard::kRegistryBase);
    LoadStdProfileSettings(kMaxRecentFiles);

    CSingleDocTemplate* pTemplate = new (std::nothrow) CSingleDocTemplate(
        IDR_MAINFRAME, RUNTIME_CLASS(CDunrakeDoc), MainFrameClass(), RUNTIME_CLASS(CDunrakeView));
    if (!pTemplate)
        return FALSE;
    AddDocTemplate(pTemplate);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo) || !m_pMainWnd)
        return FALSE;

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    // Posted, not sent, so the frame handles it from the message loop after InitInstance has
    // returned.
    m_pMainWnd->PostMessage(WM_WIZ_STARTUP, 0, 0);
    return TRUE;
}

CRuntimeClass* CDunrakeApp::MainFrameClass() const { return RUNTIME_CLASS(CMainFrame); }

void CDunrakeApp::OnAppAbout() { wizard::RunAboutBox(m_pMainWnd); }
