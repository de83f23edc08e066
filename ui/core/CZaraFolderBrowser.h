#pragma once
// Browses for a folder with the shell's picker, preselecting a folder
// when asked. The workspace holds the one a program makes.

#include <afxwin.h>
#include <shlobj.h>

class CZaraFolderBrowser {
public:
    CZaraFolderBrowser();
    virtual ~CZaraFolderBrowser();

    // TRUE with the chosen folder's path (and its image index when asked);
    // FALSE when the user cancels or the item has no file-system path.
    BOOL BrowseForFolder(CString& strFolder, CWnd* pWndParent, LPCTSTR lpszInitialFolder = NULL,
                         LPCTSTR lpszTitle = NULL, UINT ulFlags = BIF_RETURNONLYFSDIRS, int* piFolderImage = NULL);

    // The picker blocks, so tests replace it.
    typedef PIDLIST_ABSOLUTE (*BrowseFn)(BROWSEINFOW* pInfo);
    static BrowseFn SetBrowseFn(BrowseFn pfn);
    // The picker's callback: preselects the stored folder once it is ready.
    static int CALLBACK BrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

    const CString& GetInitialFolder() const { return m_strInitialFolder; }

private:
    LPMALLOC m_pMalloc;
    CString m_strInitialFolder;
};
