/*
 * Answers recent-file queries from MFC's own list, m_pRecentFileList, and gives a neutral result
 * while the application has none.
 */
#include "CZaraWinApp.h"

#include "CRecentFileList.h"

IMPLEMENT_DYNAMIC(CZaraWinApp, CWinApp)

CZaraWinApp::CZaraWinApp(LPCTSTR lpszAppName) : CWinApp(lpszAppName) {}

int CZaraWinApp::GetRecentFileCount()
{
    return m_pRecentFileList != NULL ? m_pRecentFileList->GetSize() : 0;
}

CString CZaraWinApp::GetRecentFileName(int nIndex)
{
    // Valid indexes run from 0 to GetSize() - 1; anything else gets an empty string instead of
    // reaching the list.
    if (m_pRecentFileList == NULL || nIndex < 0 || nIndex >= m_pRecentFileList->GetSize())
        return CString();
    return (*m_pRecentFileList)[nIndex];
}

BOOL CZaraWinApp::GetRecentFileDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                           BOOL bAtLeastName)
{
    if (m_pRecentFileList == NULL)
        return FALSE;
    return m_pRecentFileList->GetDisplayName(strName, nIndex, lpszCurDir, nCurDir, bAtLeastName);
}
