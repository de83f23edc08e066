#pragma once
// An application class of the library: the workspace's recent-file queries
// ask it first, so a program can show a list of its own.

#include <afxwin.h>

class CZaraWinApp : public CWinApp {
    DECLARE_DYNAMIC(CZaraWinApp)
public:
    explicit CZaraWinApp(LPCTSTR lpszAppName = nullptr);

    // MFC's recent-file list by default; 0, empty and FALSE without one.
    virtual int GetRecentFileCount();
    virtual CString GetRecentFileName(int nIndex);
    virtual BOOL GetRecentFileDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                          BOOL bAtLeastName);

    // The customise button a new user-defined toolbar gets: its command and
    // its text (none unless the application sets both).
    UINT m_uiCustomizeCmd = 0;
    CString m_strCustomizeText;
};
