// The document members of CWinApp: templates, the shell command line and
// the file commands, kept with the document classes they drive.
#include "CWinApp.h"
#include "CDocManager.h"
#include "CDocTemplate.h"
#include "CCommandLineInfo.h"
#include <shellapi.h>
#include <memory>
#include <vector>

namespace afxappdoc_detail {

// Document managers live until the program ends: the application object
// that points at one is destroyed after everything made at run time.
std::vector<std::unique_ptr<CDocManager>>& DocManagers()
{
    static std::vector<std::unique_ptr<CDocManager>> managers;
    return managers;
}

}  // namespace afxappdoc_detail

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The manager is made with the first template. Until then m_pDocManager is null, and the other
    // document members fall back to a null result, TRUE or doing nothing.
    if (!m_pDocManager) {
        afxappdoc_detail::DocManagers().push_back(std::make_unique<CDocManager>());
        // The list keeps ownership and m_pDocManager only borrows. Growing the vector moves the
        // unique_ptrs, not the managers they hold, so this pointer stays valid.
        m_pDocManager = afxappdoc_detail::DocManagers().back().get();
    }
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    return m_pDocManager ? m_pDocManager->GetNextDocTemplate(pos) : nullptr;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

BOOL CWinApp::SaveAllModified()
{
    // With no manager there are no documents to save, so TRUE lets the caller go on.
    return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager)
        m_pDocManager->OnFileOpen();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    CString strArgs;
    if (m_lpCmdLine) {
        strArgs = m_lpCmdLine;
    } else {
        // The process command line less the program's own name.
        int nArgs = 0;
        LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &nArgs);
        // If the split failed, argv is null and the arguments stay empty. Index 0 is the program's
        // name.
        for (int i = 1; argv && i < nArgs; i++) {
            if (i > 1)
                strArgs += L' ';
            // CommandLineToArgvW has removed the quotes. Putting them back marks where each
            // argument ends: C:\My Docs\a.txt and /p become "C:\My Docs\a.txt" "/p".
            strArgs += L'"';
            strArgs += argv[i];
            strArgs += L'"';
        }
        if (argv)
            ::LocalFree(argv);
    }
    AfxParseCommandLine(rCmdInfo, strArgs);
}

// FALSE tells the caller not to go on running: the command failed, or its work ends here.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    BOOL bResult = TRUE;
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // The program's own ID_FILE_NEW handler when it maps one.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        // OnFileNew returns nothing, so a main window is taken as the sign of success.
        if (!m_pMainWnd)
            bResult = FALSE;
        break;
    case CCommandLineInfo::FileOpen:
        if (!OpenDocumentFile(rCmdInfo.m_strFileName))
            bResult = FALSE;
        break;
    case CCommandLineInfo::FilePrintTo:
    case CCommandLineInfo::FilePrint:
        // Set before the document is opened, so that windows shown with m_nCmdShow stay hidden.
        m_nCmdShow = SW_HIDE;
        if (OpenDocumentFile(rCmdInfo.m_strFileName) && m_pMainWnd)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        bResult = FALSE;  // printed: nothing more to run
        break;
    case CCommandLineInfo::FileDDE:
        // The result stays TRUE: the program keeps running, hidden.
        m_nCmdShow = SW_HIDE;
        break;
    case CCommandLineInfo::AppRegisterCmd:
    case CCommandLineInfo::AppUnregisterCmd:
        bResult = FALSE;
        break;
    default:
        break;
    }
    return bResult;
}

void AFXAPI AfxParseCommandLine(CCommandLineInfo& rCmdInfo, LPCWSTR lpszArgs)
{
    CStringArray args;
    AfxParseCommandLineArgs(lpszArgs, args);
    INT_PTR nCount = args.GetSize();
    for (INT_PTR i = 0; i < nCount; i++) {
        CString arg = args[i];
        // The length test comes first because an empty argument has no character 0. "/p" is passed
        // on as "p" with bFlag TRUE.
        BOOL bFlag = arg.GetLength() > 0 && (arg[0] == L'-' || arg[0] == L'/');
        if (bFlag)
            arg = arg.Mid(1);
        // The last argument is marked as such. With no arguments ParseParam is not called and
        // rCmdInfo keeps its earlier state.
        rCmdInfo.ParseParam(arg, bFlag, i == nCount - 1);
    }
}
