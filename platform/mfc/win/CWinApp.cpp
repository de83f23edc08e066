/*
 * Runs the program's application object from start to end and supplies the global functions that
 * reach it. The constructor publishes the object in g_pApp, so it must exist before AfxWinMain
 * looks it up; AfxWinInit then stores the start parameters and has SetCurrentHandles fill in
 * missing names. After that InitApplication, InitInstance and Run follow in order. Message boxes
 * pass through DoMessageBox when there is an application object, and end in AfxShowMessageBox,
 * where a hook can replace them. The wait cursor count is kept in the application object, or in
 * the thread state when there is none.
 */
#include "CWinApp.h"
#include "CWnd.h"
#include "CRecentFileList.h"
#include "AfxMsgMap.h"
#include "AfxMessages.h"
#include "AfxThreadState.h"
#include <atomic>
#include <cstdlib>
#include <cwchar>
#include <vector>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

namespace afxapp_detail {

// Set by the constructor and cleared by the destructor; the global accessors below test it because
// they can run outside that span.
CWinApp* g_pApp = nullptr;
HINSTANCE g_hInstance = nullptr;
// Atomic so that one thread can swap the hook while another shows a box.
std::atomic<AFX_MESSAGEBOX_HOOK> g_pfnMessageBoxHook{nullptr};

// AfxMessageBox is overloaded and takes a third argument, so this adapter provides the
// two-argument function that SetReportErrorBox is given.
int ReportErrorThroughApp(LPCWSTR lpszText, UINT nType)
{
    return AfxMessageBox(lpszText, nType);
}

// Copies onto the malloc heap, to match the free in FreeString. Null stays null, which
// SetCurrentHandles later reads as "not set yet".
LPWSTR DupString(LPCWSTR psz) { return psz ? _wcsdup(psz) : nullptr; }

// Takes the pointer by reference and nulls it, so the member does not dangle and a second call is
// harmless, as free accepts null.
void FreeString(LPCTSTR& psz)
{
    free(const_cast<LPTSTR>(psz));
    psz = nullptr;
}

}  // namespace afxapp_detail

using namespace afxapp_detail;

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(DupString(lpszAppName)), m_pszRegistryKey(nullptr),
      m_pszProfileName(nullptr), m_pszHelpFilePath(nullptr), m_pszExeName(nullptr),
      m_hInstance(nullptr), m_lpCmdLine(nullptr), m_nCmdShow(SW_SHOWNORMAL),
      m_pRecentFileList(nullptr), m_nNumPreviewPages(0), m_nWaitCursorCount(0),
      m_hcurWaitCursorRestore(nullptr)
{
    // The application object belongs to the thread that makes it (the main
    // thread, during static initialisation).
    g_pApp = this;
    afxwin_state::Get().pThread = this;
    m_nThreadID = ::GetCurrentThreadId();
    // The thread code must not delete this object: it is normally a static one, not made with new.
    m_bAutoDelete = FALSE;
    // Exception reports of the core use this program's message boxes.
    afx::SetReportErrorBox(&ReportErrorThroughApp);
}

CWinApp::~CWinApp()
{
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    FreeString(m_pszAppName);
    FreeString(m_pszRegistryKey);
    FreeString(m_pszProfileName);
    FreeString(m_pszHelpFilePath);
    FreeString(m_pszExeName);
    // The chosen printer's settings belong to the application.
    if (m_hDevMode)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames)
        ::GlobalFree(m_hDevNames);
    // Another application object may have replaced this one in g_pApp, so the pointer is cleared
    // only if it still names this object.
    if (g_pApp == this)
        g_pApp = nullptr;
    // The main thread keeps no handle of its own.
    m_hThread = nullptr;
}

// Fills only names that are still null, so values set by the program beforehand survive. For
// C:\App\Tool.exe the defaults are exe name Tool, help file C:\App\Tool.HLP and profile Tool.INI.
// The exe name must come before the profile name, which is built from it.
void CWinApp::SetCurrentHandles()
{
    if (!m_hInstance)
        m_hInstance = g_hInstance ? g_hInstance : ::GetModuleHandleW(nullptr);
    g_hInstance = m_hInstance;
    wchar_t szModule[MAX_PATH + 1] = {};
    DWORD n = ::GetModuleFileNameW(m_hInstance, szModule, MAX_PATH);
    // A path that is too long returns MAX_PATH; the index is capped there, within the array's
    // extra element, so the string is terminated in any case.
    szModule[n < MAX_PATH ? n : MAX_PATH] = 0;
    wchar_t* pszName = std::wcsrchr(szModule, L'\\');
    pszName = pszName ? pszName + 1 : szModule;
    wchar_t szExe[MAX_PATH + 1];
    lstrcpynW(szExe, pszName, MAX_PATH);
    if (wchar_t* pszDot = std::wcsrchr(szExe, L'.'))
        *pszDot = 0;
    if (!m_pszExeName)
        m_pszExeName = DupString(szExe);
    if (!m_pszAppName) {
        CString strTitle;
        if (strTitle.LoadString(57344) && !strTitle.IsEmpty())
            m_pszAppName = DupString(strTitle);
        else
            m_pszAppName = DupString(szExe);
    }
    if (!m_pszHelpFilePath) {
        CString strHelp(szModule);
        int nDot = strHelp.ReverseFind(L'.');
        int nSlash = strHelp.ReverseFind(L'\\');
        // A dot counts as an extension only after the last backslash. In C:\v1.2\Tool the dot
        // belongs to the folder, so nothing is cut and the result is C:\v1.2\Tool.HLP.
        if (nDot > nSlash)
            strHelp = strHelp.Left(nDot);
        strHelp += L".HLP";
        m_pszHelpFilePath = DupString(strHelp);
    }
    // With a registry key set, the profile name is left alone, since an INI file name would not
    // fit there.
    if (!m_pszProfileName && !m_pszRegistryKey) {
        CString strIni(m_pszExeName);
        strIni += L".INI";
        m_pszProfileName = DupString(strIni);
    }
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }

// Settings are saved first; the exit code comes from the base class.
int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}

int CWinApp::Run()
{
    if (!m_pMainWnd)
        AfxPostQuitMessage(0);  // nothing to run for
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount) { return CWinThread::OnIdle(lCount); }

// ---------------------------------------------------------------------------
// Message boxes

AFX_MESSAGEBOX_HOOK AFXAPI AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK pfnHook)
{
    return g_pfnMessageBoxHook.exchange(pfnHook);
}

int AFXAPI AfxShowMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // The hook is loaded once, so the pointer tested is the one called even if another thread
    // changes it in between. A hook receives an empty string in place of null text, while the
    // caption may still be null.
    if (AFX_MESSAGEBOX_HOOK pfn = g_pfnMessageBoxHook.load())
        return pfn(hWndOwner, lpszText ? lpszText : L"", lpszCaption, nType);
    return ::MessageBoxW(hWndOwner, lpszText, lpszCaption, nType);
}

// An icon given by the caller is kept. Otherwise the button set decides: MB_YESNO gains the
// question mark, MB_OK the exclamation mark.
int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    HWND hWndTop = nullptr;
    HWND hWnd = CWnd::GetSafeOwner_(nullptr, &hWndTop);
    // The usual icon for the kind of question when none is given.
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        case MB_ABORTRETRYIGNORE:
        case MB_RETRYCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        }
    }
    int nResult = AfxShowMessageBox(hWnd, lpszPrompt, m_pszAppName, nType);
    // GetSafeOwner_ may hand back a top-level window in hWndTop; it is enabled again once the box
    // has closed, so that the user can go on working in it.
    if (hWndTop)
        ::EnableWindow(hWndTop, TRUE);
    return nResult;
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    // Without an application object the box is still shown, but no default icon is added.
    HWND hWndTop = nullptr;
    HWND hWnd = CWnd::GetSafeOwner_(nullptr, &hWndTop);
    int nResult = AfxShowMessageBox(hWnd, lpszText, AfxGetAppName(), nType);
    if (hWndTop)
        ::EnableWindow(hWndTop, TRUE);
    return nResult;
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    // The marker -1 is replaced by the prompt's own id before the call is passed on.
    if (nIDHelp == (UINT)-1)
        nIDHelp = nIDPrompt;
    return AfxMessageBox(strPrompt, nType, nIDHelp);
}

// ---------------------------------------------------------------------------
// Wait cursor and help

void CWinApp::DoWaitCursor(int nCode)
{
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount > 0) {
        HCURSOR hcurPrev = ::SetCursor(::LoadCursorW(nullptr, (LPCWSTR)IDC_WAIT));
        // The old cursor is saved only on the step from 0 to 1. With calls 1, 1, -1, -1 the count
        // runs 1, 2, 1, 0: the second call would otherwise save the wait cursor itself, and the
        // last one restores the original.
        if (nCode > 0 && m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = hcurPrev;
    } else {
        // Resetting to 0 stops surplus end calls from driving the count negative, which would
        // swallow a later begin.
        m_nWaitCursorCount = 0;
        ::SetCursor(m_hcurWaitCursorRestore ? m_hcurWaitCursorRestore
                                            : ::LoadCursorW(nullptr, (LPCWSTR)IDC_ARROW));
    }
}

void AFXAPI AfxDoWaitCursor(int nCode)
{
    if (CWinApp* pApp = AfxGetApp()) {
        pApp->DoWaitCursor(nCode);
        return;
    }
    // Same counting as CWinApp::DoWaitCursor, but kept in the thread state.
    afxwin_state::ThreadState& ts = afxwin_state::Get();
    ts.nWaitCursorCount += nCode;
    if (ts.nWaitCursorCount > 0) {
        HCURSOR hPrev = ::SetCursor(::LoadCursorW(nullptr, (LPCWSTR)IDC_WAIT));
        if (nCode > 0 && ts.nWaitCursorCount == 1)
            ts.hcurWaitCursorRestore = hPrev;
    } else {
        ts.nWaitCursorCount = 0;
        ::SetCursor(ts.hcurWaitCursorRestore);
    }
}

// Both arguments are ignored, so any request opens the same file; when the file does not exist,
// nothing happens.
void CWinApp::WinHelp(DWORD_PTR, UINT)
{
    // The old help engine does not exist any more; help files open through
    // the shell.
    if (m_pszHelpFilePath && ::GetFileAttributesW(m_pszHelpFilePath) != INVALID_FILE_ATTRIBUTES)
        ::ShellExecuteW(AfxGetMainWnd()->GetSafeHwnd(), L"open", m_pszHelpFilePath, nullptr,
                        nullptr, SW_SHOWNORMAL);
}

void CWinApp::OnAppExit()
{
    // SendMessage returns after WM_CLOSE has been handled. Without a live main window the command
    // does nothing.
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnHelp()
{
    HWND hWndActive = ::GetActiveWindow();
    // A nonzero answer means that the window has dealt with the help request, so the help file is
    // not opened as well.
    if (hWndActive && ::SendMessageW(hWndActive, WM_COMMANDHELP, 0, 0))
        return;
    WinHelp(0, HELP_CONTENTS);
}

// ---------------------------------------------------------------------------
// Globals

CWinApp* AFXAPI AfxGetApp() { return g_pApp; }

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread ? pThread->GetMainWnd() : nullptr;
}

// Falls back from the application object to the global handle and then to the running executable,
// so it also works before AfxWinInit.
HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    if (g_pApp && g_pApp->m_hInstance)
        return g_pApp->m_hInstance;
    return g_hInstance ? g_hInstance : ::GetModuleHandleW(nullptr);
}

LPCTSTR AFXAPI AfxGetAppName()
{
    if (g_pApp && g_pApp->m_pszAppName)
        return g_pApp->m_pszAppName;
    return L"";
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    if (hInst && ::FindResourceW(hInst, lpszName, lpszType))
        return hInst;
    HINSTANCE hProgram = AfxGetInstanceHandle();
    if (::FindResourceW(hProgram, lpszName, lpszType))
        return hProgram;
    // Reached when neither module has the resource. The result is still a module handle, so it
    // does not prove that the resource exists; the caller's own load has to be checked.
    return hInst ? hInst : hProgram;
}

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    g_hInstance = hInstance ? hInstance : ::GetModuleHandleW(nullptr);
    if (CWinApp* pApp = AfxGetApp()) {
        // The handle must be stored before SetCurrentHandles runs, because that derives the module
        // path and default names from it.
        pApp->m_hInstance = g_hInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
        pApp->SetCurrentHandles();
    }
    // The constructor recorded the object for the thread that built it; this records it for the
    // thread that runs the program.
    afxwin_state::Get().pThread = AfxGetApp();
    return TRUE;
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    // Stays -1 unless ExitInstance or Run delivers a code, so a missing application object, a
    // failed start or a caught exception returns -1.
    int nReturnCode = -1;
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return nReturnCode;
    try {
        if (!pApp->InitApplication())
            return nReturnCode;
        if (!pApp->InitInstance()) {
            // When InitInstance refuses to start, a main window it already made is destroyed
            // before ExitInstance, and Run is skipped.
            if (pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd)
                pApp->m_pMainWnd->DestroyWindow();
            nReturnCode = pApp->ExitInstance();
        } else {
            nReturnCode = pApp->Run();
        }
    } catch (CException* e) {
        // The exception is reported before Delete releases it; the pointer is not used afterwards.
        e->ReportError();
        e->Delete();
    }
    AfxWinTerm();
    return nReturnCode;
}

void AFXAPI AfxWinTerm() { afxwin_state::DeleteTempMaps(); }
