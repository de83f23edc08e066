/*
 * Runs the system open or save dialog and takes its result buffer apart. The constructor points
 * m_ofn at buffers inside the object, DoModal lets the dialog or an installed hook fill them, and
 * the path getters read m_ofn.lpstrFile afterwards. GetFileName and GetFolderPath build on
 * GetPathName, while the extension and title build on GetFileName. With multiple selection, those
 * getters describe the first file.
 */
#include "CFileDialog.h"
#include "CWinApp.h"
#include <cwchar>

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : CCommonDialog(pParentWnd), m_ofn{}, m_bOpenFileDialog(bOpenFileDialog),
      m_szFileName{}, m_szFileTitle{}
{
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = _countof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = _countof(m_szFileTitle);
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.hInstance = AfxGetResourceHandle();
    if (lpszDefExt) {
        m_strDefExt = lpszDefExt;
        // Points at the member copy, so the caller's string needn't outlive the constructor.
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName)
        lstrcpynW(m_szFileName, lpszFileName, (int)_countof(m_szFileName));
    if (lpszFilter) {
        // '|' separates the pairs; the system wants nulls.
        m_strFilter = lpszFilter;
        // The length is taken before the bars become nulls. "Text|*.txt||" turns into Text, null,
        // *.txt, null, null, and the double null ends the list.
        int nLen = m_strFilter.GetLength();
        LPWSTR p = m_strFilter.GetBuffer(nLen + 1);
        for (int i = 0; i < nLen; i++) {
            if (p[i] == L'|')
                p[i] = L'\0';
        }
        p[nLen] = L'\0';
        // The explicit length matters: a scan for the end would stop at the first embedded null.
        m_strFilter.ReleaseBuffer(nLen);
        m_ofn.lpstrFilter = m_strFilter;
    }
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal()
{
    if (!m_ofn.lpstrFile || m_ofn.nMaxFile == 0)
        return IDCANCEL;
    // The result buffer must end in two nulls whatever the dialog writes.
    m_ofn.lpstrFile[m_ofn.nMaxFile - 1] = 0;
    // An installed hook stands in for the system dialog, and its result is returned unchanged.
    if (AFX_COMMONDIALOG_HOOK pfnHook = AfxGetCommonDialogHook()) {
        INT_PTR nResult = pfnHook(this);
        // The hook may have written to the buffer, so its end is set again.
        m_ofn.lpstrFile[m_ofn.nMaxFile - 1] = 0;
        return nResult;
    }
    HWND hWndTop = nullptr;
    m_ofn.hwndOwner = CWnd::GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &hWndTop);
    BOOL bResult = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    // GetSafeOwner_ can hand back a top window through hWndTop, which must be enabled again once
    // the dialog closes.
    if (hWndTop)
        ::EnableWindow(hWndTop, TRUE);
    // Cancelling and failing both give IDCANCEL.
    return bResult ? IDOK : IDCANCEL;
}

POSITION CFileDialog::GetStartPosition() const
{
    if (!m_ofn.lpstrFile || m_ofn.nMaxFile == 0 || m_ofn.lpstrFile[0] == 0)
        return nullptr;
    // The position is an address inside the result buffer, so it is valid while that buffer stays
    // in place.
    return (POSITION)m_ofn.lpstrFile;
}

// Returns the file at pos and advances pos. For C:\dir, a.txt, b.txt, the first call skips the
// folder and returns C:\dir\a.txt with pos at b.txt; the second returns C:\dir\b.txt and sets pos
// to null.
CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const wchar_t* pBegin = m_ofn.lpstrFile;
    const wchar_t* pEnd = pBegin + m_ofn.nMaxFile;  // never read here or past
    const wchar_t* p = (const wchar_t*)pos;
    // Cleared up front so that the early returns also end the caller's loop.
    pos = nullptr;
    if (!p || p < pBegin || p >= pEnd)
        return CString();
    auto itemEnd = [pEnd](const wchar_t* q) {
        while (q < pEnd && *q)
            ++q;
        return q;
    };
    if (p == pBegin) {
        const wchar_t* pFirstEnd = itemEnd(pBegin);
        // The bounds test below comes before the dereference, since pNext can lie past the end.
        const wchar_t* pNext = pFirstEnd + 1;
        // One file: the buffer holds its full path.
        if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT) || pNext >= pEnd || *pNext == 0)
            return CString(pBegin, (int)(pFirstEnd - pBegin));
        p = pNext;
    }
    const wchar_t* pFolderEnd = itemEnd(pBegin);
    CString strFolder(pBegin, (int)(pFolderEnd - pBegin));
    const wchar_t* pNameEnd = itemEnd(p);
    CString strName(p, (int)(pNameEnd - p));
    const wchar_t* pNext = pNameEnd + 1;
    if (pNext < pEnd && *pNext)
        pos = (POSITION)pNext;
    // A name may already be a full path.
    if (strName.GetLength() >= 2 && (strName[1] == L':' || (strName[0] == L'\\' && strName[1] == L'\\')))
        return strName;
    if (!strFolder.IsEmpty()) {
        wchar_t ch = strFolder[strFolder.GetLength() - 1];
        if (ch != L'\\' && ch != L':')
            strFolder += L'\\';
    }
    return strFolder + strName;
}

CString CFileDialog::GetPathName() const
{
    // In multiple-selection mode the buffer may start with just the folder, so the iterator joins
    // it to the first name.
    if (m_ofn.Flags & OFN_ALLOWMULTISELECT) {
        POSITION pos = GetStartPosition();
        return pos ? GetNextPathName(pos) : CString();
    }
    return CString(m_ofn.lpstrFile ? m_ofn.lpstrFile : L"");
}

CString CFileDialog::GetFileName() const
{
    CString strPath = GetPathName();
    int n = strPath.ReverseFind(L'\\');
    // Without a backslash n is -1, and Mid(0) returns the whole string.
    return strPath.Mid(n + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString strName = GetFileName();
    int n = strName.ReverseFind(L'.');
    // The last dot decides: a.tar.gz gives gz here and a.tar in GetFileTitle.
    return n < 0 ? CString() : strName.Mid(n + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString strName = GetFileName();
    int n = strName.ReverseFind(L'.');
    return n < 0 ? strName : strName.Left(n);
}

CString CFileDialog::GetFolderPath() const
{
    CString strPath = GetPathName();
    int n = strPath.ReverseFind(L'\\');
    return n < 0 ? CString() : strPath.Left(n);
}
