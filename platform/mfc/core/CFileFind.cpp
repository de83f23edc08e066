/*
 * Walks a Windows directory search while reading one entry ahead. FindFile opens the search and
 * fills m_next, which is not yet visible; FindNextFile moves m_next into m_found and fetches the
 * one after it. The accessors read only m_found and m_strRoot, so FindNextFile must be called once
 * after FindFile before they give an entry. Close ends the search and may be called repeatedly.
 */
#include "CFileFind.h"

#include "CFile.h"

IMPLEMENT_DYNAMIC(CFileFind, CObject)

CFileFind::CFileFind()
    : m_bFound(FALSE), m_bHasNext(FALSE), m_hContext(nullptr), m_chDirSeparator(L'\\')
{
    memset(&m_found, 0, sizeof(m_found));
    memset(&m_next, 0, sizeof(m_next));
}

CFileFind::~CFileFind() { Close(); }

void CFileFind::Close()
{
    if (m_hContext != nullptr && m_hContext != INVALID_HANDLE_VALUE)
        FindClose(m_hContext);
    m_hContext = nullptr;
    m_bFound = FALSE;
    m_bHasNext = FALSE;
    m_strRoot.Empty();
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD)
{
    // Ending the previous search first releases its handle and guarantees that a failed search
    // leaves no old entry current.
    Close();
    CString strPattern = (pstrName == nullptr || *pstrName == 0) ? CString(L"*.*") : CString(pstrName);
    HANDLE h = FindFirstFileW(strPattern, &m_next);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    m_hContext = h;
    m_bHasNext = TRUE;

    // The root is the folder part of the pattern, made absolute.
    CString strFull = afx::FullPathOf(strPattern);
    // Cuts at the last separator: "C:\data\*.txt" has it at index 7 and gives "C:\data", while
    // "C:\*.txt" has it at index 2 and gives "C:\".
    int iSep = -1;
    for (int i = strFull.GetLength() - 1; i >= 0; --i) {
        if (strFull[i] == L'\\' || strFull[i] == L'/') {
            iSep = i;
            break;
        }
    }
    // A drive root keeps its separator: "C:" alone would be relative.
    bool bDriveRoot = iSep == 2 && strFull[1] == L':';
    m_strRoot = iSep >= 0 ? strFull.Left(bDriveRoot ? iSep + 1 : iSep) : CString();
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (!m_bHasNext)
        return FALSE;
    // With matches a.txt and b.txt, the first call makes a.txt current and returns TRUE, the
    // second makes b.txt current and returns FALSE. A third returns FALSE and leaves b.txt
    // current, so loops must use the entry before testing the result.
    m_found = m_next;
    m_bFound = TRUE;
    m_bHasNext = ::FindNextFileW(m_hContext, &m_next) ? TRUE : FALSE;
    return m_bHasNext;
}

ULONGLONG CFileFind::GetLength() const
{
    if (!m_bFound)
        return 0;
    // The high half is widened before the shift, as a 32-bit value cannot be shifted by 32. High 1
    // and low 5 give 4294967301.
    return ((ULONGLONG)m_found.nFileSizeHigh << 32) | m_found.nFileSizeLow;
}

CString CFileFind::GetFileName() const
{
    return m_bFound ? CString(m_found.cFileName) : CString();
}

CString CFileFind::GetFilePath() const
{
    if (!m_bFound)
        return CString();
    CString strPath = m_strRoot;
    // A drive root such as "C:\" already ends in a separator, and a second one must not be added.
    if (strPath.IsEmpty() || (strPath[strPath.GetLength() - 1] != L'\\' &&
                              strPath[strPath.GetLength() - 1] != L'/'))
        strPath += m_chDirSeparator;
    strPath += m_found.cFileName;
    return strPath;
}

CString CFileFind::GetFileTitle() const
{
    return m_bFound ? afx::FileTitleOf(CString(m_found.cFileName)) : CString();
}

CString CFileFind::GetFileURL() const
{
    if (!m_bFound)
        return CString();
    CString strPath = GetFilePath();
    strPath.Replace(L'\\', L'/');
    return CString(L"file://") + strPath;
}

CString CFileFind::GetRoot() const { return m_strRoot; }

// The time getters leave the output untouched when they return FALSE.
BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const
{
    if (!m_bFound || pTimeStamp == nullptr)
        return FALSE;
    *pTimeStamp = m_found.ftLastWriteTime;
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(FILETIME* pTimeStamp) const
{
    if (!m_bFound || pTimeStamp == nullptr)
        return FALSE;
    *pTimeStamp = m_found.ftLastAccessTime;
    return TRUE;
}

BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const
{
    if (!m_bFound || pTimeStamp == nullptr)
        return FALSE;
    *pTimeStamp = m_found.ftCreationTime;
    return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const
{
    if (!m_bFound)
        return FALSE;
    refTime = CTime(m_found.ftLastWriteTime);
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const
{
    if (!m_bFound)
        return FALSE;
    refTime = CTime(m_found.ftLastAccessTime);
    return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const
{
    if (!m_bFound)
        return FALSE;
    refTime = CTime(m_found.ftCreationTime);
    return TRUE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    // One shared bit is enough: a mask of read-only and hidden matches a file that is only hidden.
    return m_bFound && (m_found.dwFileAttributes & dwMask) != 0;
}

BOOL CFileFind::IsDots() const
{
    if (!m_bFound || !IsDirectory())
        return FALSE;
    const wchar_t* p = m_found.cFileName;
    return (p[0] == L'.' && p[1] == 0) || (p[0] == L'.' && p[1] == L'.' && p[2] == 0);
}
