/*
 * Runs the shell's folder dialog and turns the chosen item into a path. BrowseForFolder passes
 * this object through the dialog's parameter, and BrowseCallbackProc reads the stored initial
 * folder from it while the dialog runs. The dialog function sits in one replaceable pointer shared
 * by all instances.
 */
#include "CZaraFolderBrowser.h"

namespace {

PIDLIST_ABSOLUTE ShellBrowse(BROWSEINFOW* pInfo)
{
    return ::SHBrowseForFolderW(pInfo);
}

CZaraFolderBrowser::BrowseFn g_pfnBrowse = &ShellBrowse;

}  // namespace

CZaraFolderBrowser::CZaraFolderBrowser() : m_pMalloc(NULL)
{
    if (FAILED(::SHGetMalloc(&m_pMalloc)))
        m_pMalloc = NULL;
}

CZaraFolderBrowser::~CZaraFolderBrowser()
{
    if (m_pMalloc != NULL)
        m_pMalloc->Release();
}

CZaraFolderBrowser::BrowseFn CZaraFolderBrowser::SetBrowseFn(BrowseFn pfn)
{
    BrowseFn pfnOld = g_pfnBrowse;
    // NULL brings the real dialog back, and the returned old function lets a caller restore what
    // was set before.
    g_pfnBrowse = pfn != NULL ? pfn : &ShellBrowse;
    return pfnOld;
}

BOOL CZaraFolderBrowser::BrowseForFolder(CString& strFolder, CWnd* pWndParent, LPCTSTR lpszInitialFolder,
                                         LPCTSTR lpszTitle, UINT ulFlags, int* piFolderImage)
{
    WCHAR szDisplayName[MAX_PATH] = {};
    BROWSEINFOW info = {};
    info.hwndOwner = pWndParent != NULL ? pWndParent->GetSafeHwnd() : NULL;
    info.pszDisplayName = szDisplayName;
    info.lpszTitle = lpszTitle != NULL ? lpszTitle : L"";
    info.ulFlags = ulFlags;
    info.lpfn = &CZaraFolderBrowser::BrowseCallbackProc;
    info.lParam = reinterpret_cast<LPARAM>(this);
    info.iImage = -1;
    m_strInitialFolder = lpszInitialFolder != NULL ? lpszInitialFolder : L"";

    BOOL bChosen = FALSE;
    // The returned item list belongs to the caller and is freed below whether or not it has a
    // path. strFolder and piFolderImage change only on success.
    if (PIDLIST_ABSOLUTE pidl = g_pfnBrowse(&info)) {
        WCHAR szPath[MAX_PATH] = {};
        if (::SHGetPathFromIDListW(pidl, szPath)) {
            strFolder = szPath;
            if (piFolderImage != NULL)
                *piFolderImage = info.iImage;
            bChosen = TRUE;
        }
        if (m_pMalloc != NULL)
            m_pMalloc->Free(pidl);
        else
            ::CoTaskMemFree(pidl);
    }
    m_strInitialFolder.Empty();
    return bChosen;
}

int CALLBACK CZaraFolderBrowser::BrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM /*lParam*/, LPARAM lpData)
{
    const CZaraFolderBrowser* pBrowser = reinterpret_cast<const CZaraFolderBrowser*>(lpData);
    // The selection can be set only once the dialog exists, so it waits for this message.
    if (uMsg == BFFM_INITIALIZED && pBrowser != NULL && !pBrowser->m_strInitialFolder.IsEmpty())
        ::SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE,
                       reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(pBrowser->m_strInitialFolder)));
    return 0;
}
