#pragma once
// The program's command line as the framework reads it: flags (/p, /pt,
// /dde, /Automation, /Embedding, /Unregister, /nologo, /RestartByRestartManager)
// and the file, printer, driver and port parameters.

#include "afxwin.h"

class CCommandLineInfo : public CObject {
public:
    CCommandLineInfo();
    ~CCommandLineInfo() override = default;

    // One argument: a flag (without its '/' or '-') or a parameter.
    virtual void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast);

    enum { AppRegister, AppUnregister };
    enum {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegisterCmd = 5,
        AppUnregisterCmd = 6,
        RestartByRestartManager = 7,
        FileNothing = -1
    };
    BOOL m_bShowSplash;
    BOOL m_bRunEmbedded;
    BOOL m_bRunAutomated;
    int m_nShellCommand;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
    CString m_strRestartIdentifier;

protected:
    void ParseParamFlag(LPCWSTR pszParam);
    void ParseParamNotFlag(LPCWSTR pszParam);
    void ParseLast(BOOL bLast);
};

// Splits a command line as the C run-time does ("quoted args", \" escapes).
void AFXAPI AfxParseCommandLineArgs(LPCWSTR lpszCmdLine, CStringArray& rArgs);
// Feeds every argument of lpszArgs (the command line without the program
// name) to rCmdInfo.ParseParam, as CWinApp::ParseCommandLine does.
void AFXAPI AfxParseCommandLine(CCommandLineInfo& rCmdInfo, LPCWSTR lpszArgs);
