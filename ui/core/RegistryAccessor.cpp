/*
 * Makes the registry object of one load or save on demand, and composes the key paths of UI state
 * sections. The two halves share no state. GetRegistrySectionPath takes the names from the running
 * CWinApp and leaves the composing to BuildRegistrySectionPath.
 */
#include "RegistryAccessor.h"

#include <afxwin.h>

RegistryAccessor::RegistryAccessor(DWORD dwUserData) : m_pRegistry(nullptr), m_dwUserData(dwUserData)
{
}

RegistryAccessor::~RegistryAccessor()
{
    // Still null when Acquire was never called, which delete accepts.
    delete m_pRegistry;
}

CZaraRegistry& RegistryAccessor::Acquire(BOOL bAdmin, BOOL bReadOnly)
{
    if (m_pRegistry == nullptr)
        m_pRegistry = new CZaraRegistry(bAdmin, bReadOnly, m_dwUserData);
    return *m_pRegistry;
}

namespace zara {

CString BuildRegistrySectionPath(LPCTSTR lpszSection, LPCTSTR lpszPath,
                                 LPCTSTR lpszRegistryKey, LPCTSTR lpszProfileName)
{
    if (lpszPath != nullptr && *lpszPath != L'\0')
        return CString(lpszPath);
    if (lpszRegistryKey == nullptr || lpszProfileName == nullptr)
        return CString();
    CString strPath(L"SOFTWARE\\");
    // An empty registry key drops its whole level: profile "App" with section "Bars" gives
    // "SOFTWARE\App\Bars\".
    if (*lpszRegistryKey != L'\0') {
        strPath += lpszRegistryKey;
        strPath += L"\\";
    }
    strPath += lpszProfileName;
    strPath += L"\\";
    strPath += lpszSection != nullptr ? lpszSection : L"";
    strPath += L"\\";
    return strPath;
}

CString GetRegistrySectionPath(LPCTSTR lpszSection, LPCTSTR lpszPath)
{
    if (lpszPath != nullptr && *lpszPath != L'\0')
        return CString(lpszPath);
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return CString();
    return BuildRegistrySectionPath(lpszSection, lpszPath, pApp->m_pszRegistryKey,
                                    pApp->m_pszProfileName);
}

}  // namespace zara
