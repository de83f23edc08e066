#pragma once
// Open and save dialogs. With OFN_ALLOWMULTISELECT the chosen files come back
// in m_ofn.lpstrFile (a buffer the caller may supply, m_ofn.nMaxFile
// characters) as folder, then names, each ended by a null, and are read with
// GetStartPosition/GetNextPathName.

#include "CCommonDialog.h"
#include <commdlg.h>

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter: "Text (*.txt)|*.txt|All (*.*)|*.*||".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr,
                         LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr,
                         DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
    ~CFileDialog() override;

    OPENFILENAMEW m_ofn;
    BOOL m_bOpenFileDialog;

    INT_PTR DoModal() override;

    CString GetPathName() const;   // full path of the (first) file
    CString GetFileName() const;   // name with extension
    CString GetFileExt() const;    // extension without the dot
    CString GetFileTitle() const;  // name without extension
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

    // Iteration over the chosen files; never reads past m_ofn.nMaxFile.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

protected:
    CString m_strFilter;
    wchar_t m_szFileName[MAX_PATH * 2];
    wchar_t m_szFileTitle[MAX_PATH];
    CString m_strDefExt;
};
