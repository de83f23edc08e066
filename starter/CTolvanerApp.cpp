/*
 * Does the program's whole work during initialization: it readies the controls and the framework,
 * hands its own folder to the launch, then returns FALSE, so no message loop starts.
 */
#include "CTolvanerApp.h"
#include "MainProgramStart.h"

#include "AfxMsgMap.h"
#include "AfxOleInit.h"

#include <commctrl.h>

BEGIN_MESSAGE_MAP(CTolvanerApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL CTolvanerApp::InitInstance()
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), 0xFF};
    ::InitCommonControlsEx(&icc);
    CWinApp::InitInstance();
    AfxEnableControlContainer();
    // The usual profile key; the start-up program keeps nothing there.
    SetRegistryKey(L"Local AppWizard-Generated Applications");

    ardstart::StartMainProgram(ardstart::GetModuleDirectory());
    return FALSE;
}
