/*
 * Sorts command-line words into a shell command, run flags and file or printer names. ParseParam
 * takes one word at a time, in order, and the state left by earlier words decides where later ones
 * go; the last word triggers the final choice. AfxParseCommandLineArgs splits a raw line into
 * words by the Windows rules.
 */
#include "CCommandLineInfo.h"
#include <shellapi.h>

CCommandLineInfo::CCommandLineInfo()
    : m_bShowSplash(TRUE), m_bRunEmbedded(FALSE), m_bRunAutomated(FALSE), m_nShellCommand(FileNew)
{
}

void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(LPCWSTR pszParam)
{
    // Flag names are compared without regard to case, and unknown flags are ignored.
    if (lstrcmpiW(pszParam, L"pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (lstrcmpiW(pszParam, L"p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (lstrcmpiW(pszParam, L"Register") == 0 || lstrcmpiW(pszParam, L"Regserver") == 0 ||
               lstrcmpiW(pszParam, L"RegisterPerUser") == 0 ||
               lstrcmpiW(pszParam, L"RegserverPerUser") == 0) {
        // Registering writes nothing, so per user or not is the same here.
        m_nShellCommand = AppRegisterCmd;
    } else if (lstrcmpiW(pszParam, L"Unregister") == 0 ||
               lstrcmpiW(pszParam, L"Unregserver") == 0 ||
               lstrcmpiW(pszParam, L"UnregisterPerUser") == 0 ||
               lstrcmpiW(pszParam, L"UnregserverPerUser") == 0) {
        m_nShellCommand = AppUnregisterCmd;
    } else if (lstrcmpiW(pszParam, L"dde") == 0) {
        m_nShellCommand = FileDDE;
    } else if (lstrcmpiW(pszParam, L"Embedding") == 0) {
        // The shell command is left alone, so this flag can be combined with one.
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (lstrcmpiW(pszParam, L"Automation") == 0) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    } else if (lstrcmpiW(pszParam, L"nologo") == 0) {
        m_bShowSplash = FALSE;
    } else if (lstrcmpiW(pszParam, L"RestartByRestartManager") == 0) {
        m_nShellCommand = RestartByRestartManager;
    }
}

void CCommandLineInfo::ParseParamNotFlag(LPCWSTR pszParam)
{
    // Plain words fill the first free slot, so order matters: after "pt", four words become file,
    // printer, driver and port. The printer slots open only once that flag has been seen. Words
    // with no slot left are dropped.
    if (m_nShellCommand == RestartByRestartManager && m_strRestartIdentifier.IsEmpty())
        m_strRestartIdentifier = pszParam;
    else if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    // The choice waits for the end because a flag may follow the file name: with "a.txt" and then
    // the flag "p" the command is FilePrint and stays so.
    if (!bLast)
        return;
    // A file name alone means open it.
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    if (m_bRunEmbedded || m_bRunAutomated)
        m_bShowSplash = FALSE;
}

void AFXAPI AfxParseCommandLineArgs(LPCWSTR lpszCmdLine, CStringArray& rArgs)
{
    // Cleared first, so a null line or a failed split leaves an empty array rather than old
    // entries.
    rArgs.RemoveAll();
    if (!lpszCmdLine)
        return;
    // CommandLineToArgvW treats the first word as a program name; a
    // placeholder keeps the real first argument from being read that way.
    CString strLine = L"x ";
    strLine += lpszCmdLine;
    int nArgs = 0;
    LPWSTR* argv = ::CommandLineToArgvW(strLine, &nArgs);
    if (!argv)
        return;
    // Starts at 1 to skip the placeholder: the line "a b" c, with its quotes, splits into x, a b
    // and c, and adds two entries.
    for (int i = 1; i < nArgs; i++)
        rArgs.Add(argv[i]);
    ::LocalFree(argv);
}
