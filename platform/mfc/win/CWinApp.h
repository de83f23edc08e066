#pragma once
// The program's application object: the main thread's CWinThread plus the
// program's name, help file, registry profile and recent-file list. Exactly
// one exists; AfxWinMain (the program entry) runs it.

#include "CWinThread.h"

// Standard command of the help key (also in afxres.h, which programs without
// the frame layer do not see).
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif
#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141
#endif

class CRecentFileList;
// Documents and templates belong to the frame layer (mfc_frame), which
// defines the document members of CWinApp below.
class CDocManager;
class CDocTemplate;
class CDocument;
class CCommandLineInfo;

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Name shown as message box caption; malloc'ed (programs may free and
    // replace it). Defaults to the string resource 57344, else the exe name.
    LPCTSTR m_pszAppName;
    // Registry key under HKCU\Software (SetRegistryKey); null means the
    // profile is the INI file m_pszProfileName.
    LPCTSTR m_pszRegistryKey;
    LPCTSTR m_pszProfileName;
    LPCTSTR m_pszHelpFilePath;
    LPCTSTR m_pszExeName;
    HINSTANCE m_hInstance;
    LPTSTR m_lpCmdLine;
    int m_nCmdShow;
    CRecentFileList* m_pRecentFileList;
    UINT m_nNumPreviewPages;

    // Sets the program's handles and names; called by AfxWinInit.
    void SetCurrentHandles();

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;

    // Message boxes of AfxMessageBox: owner, caption and default icon.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // nCode 1 begins, -1 ends, 0 restores the wait cursor.
    virtual void DoWaitCursor(int nCode);
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    // ID_HELP: help on the active window when it has any (WM_COMMANDHELP),
    // else the help file's contents.
    afx_msg void OnHelp();
    // ID_APP_EXIT: closes the main window, which decides whether the program
    // ends.
    afx_msg void OnAppExit();

    // ---- registry profile
    // The profile goes to HKCU\Software\<key>\<m_pszProfileName>, the profile
    // name becoming the application name. A key of "" puts the profile
    // directly under HKCU\Software; null returns to the INI file.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // Opened (created) keys; the caller closes them. Null in INI mode.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);

    // Values of the wrong type or size read as the default.
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry,
                             LPCTSTR lpszDefault = nullptr);
    // *ppData is new[]'d for the caller (delete[]); FALSE when absent.
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry,
                          LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    // A null entry deletes the section, a null value deletes the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
    // Deletes the application's whole profile key (registry mode only).
    BOOL DelRegTree(HKEY hParentKey, const CString& strKeyName);

    // Reads the recent-file list (nMaxMRU entries, 0 for none) and the
    // print-preview page count.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);

    // ---- documents and templates (defined by mfc_frame; programs that use
    // them link it)
    CDocManager* m_pDocManager = nullptr;
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();

    // ---- printer (defined by mfc_frame; programs that print link it)
    // The chosen printer for all print jobs; null until one is chosen or the
    // default printer is asked for.
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    // Gives pPrintDlg its own copies of the chosen printer's hDevNames and
    // hDevMode (the default printer the first time); FALSE without a printer.
    BOOL GetPrinterDeviceDefaults(struct tagPDW* pPrintDlg);  // a PRINTDLGW
    // Takes ownership of the handles (freeing the old ones when bFreeOld).
    void SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld = TRUE);
    BOOL CreatePrinterDC(class CDC& dc);
    // Runs the print dialog for the chosen printer and keeps its choice.
    // Not virtual: the vtable lives in mfc_win, which programs without
    // mfc_frame link alone.
    INT_PTR DoPrintDialog(class CPrintDialog* pPD);
    afx_msg void OnFilePrintSetup();
    // ---- end of printer members

    // Unmatched BeginWaitCursor calls and the cursor to restore after them.
    int m_nWaitCursorCount;
    HCURSOR m_hcurWaitCursorRestore;

protected:
    DECLARE_MESSAGE_MAP()
};

CWinApp* AFXAPI AfxGetApp();
CWnd* AFXAPI AfxGetMainWnd();
HINSTANCE AFXAPI AfxGetInstanceHandle();
LPCTSTR AFXAPI AfxGetAppName();
// Module holding the resource lpszName of type lpszType: the resource module
// when it has it, else the program.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
void AFXAPI AfxDoWaitCursor(int nCode);

// Program start: sets the handles and names of the application object.
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance,
                       LPTSTR lpCmdLine, int nCmdShow);
// Runs the application object: AfxWinInit, InitApplication, InitInstance,
// Run (or ExitInstance when InitInstance fails). Returns the exit code.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance,
                      LPTSTR lpCmdLine, int nCmdShow);
void AFXAPI AfxWinTerm();

// ---- message boxes
// Message box with the application name as caption, owned by the active
// window; the text may be given as a string id. nIDHelp -1 means nIDPrompt.
int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// Every message box of the layer (AfxMessageBox, CWnd::MessageBox, failed
// data validation, exception reports) goes through one function. A hook
// replaces it: tests install one that records the box and answers at once.
typedef int(CALLBACK* AFX_MESSAGEBOX_HOOK)(HWND hWndOwner, LPCTSTR lpszText,
                                           LPCTSTR lpszCaption, UINT nType);
// Returns the previous hook (null for the system's message box).
AFX_MESSAGEBOX_HOOK AFXAPI AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK pfnHook);
int AFXAPI AfxShowMessageBox(HWND hWndOwner, LPCTSTR lpszText,
                             LPCTSTR lpszCaption, UINT nType);
