/*
 * Wraps a Win32 file handle. Open sets m_hFile, m_bCloseOnDelete, which says whether the
 * destructor closes the handle, and m_strFileName, which later names the file in exceptions; Close
 * and Abort reset all three. Reading, writing and seeking pass straight to the system with no
 * buffer in between, and a failed call becomes a CFileException built from GetLastError. The
 * static methods work on a path and need no open object, while the afx helpers split and complete
 * paths.
 */
#include "CFile.h"

#include "CFileException.h"
#include "CInvalidArgException.h"
#include "CNotSupportedException.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace afx {

// The first call returns the size with the terminator, the second the length without it, so
// success shows as nGot < nNeeded. Otherwise the buffer is emptied and the given name is returned.
CString FullPathOf(LPCTSTR lpszFileName)
{
    if (lpszFileName == nullptr || *lpszFileName == 0)
        return CString();
    DWORD nNeeded = GetFullPathNameW(lpszFileName, 0, nullptr, nullptr);
    if (nNeeded == 0)
        return CString(lpszFileName);
    CString strFull;
    DWORD nGot = GetFullPathNameW(lpszFileName, nNeeded, strFull.GetBuffer(nNeeded), nullptr);
    strFull.ReleaseBuffer(nGot < nNeeded ? (int)nGot : 0);
    return strFull.IsEmpty() ? CString(lpszFileName) : strFull;
}

// Scans back to the last separator or drive colon: "C:a.txt" gives "a.txt", and a path ending in a
// separator gives an empty string.
CString FileNameOf(const CString& strPath)
{
    int i = strPath.GetLength();
    while (i > 0) {
        wchar_t ch = strPath[i - 1];
        if (ch == L'\\' || ch == L'/' || ch == L':')
            break;
        --i;
    }
    return strPath.Mid(i);
}

CString FileTitleOf(const CString& strPath)
{
    CString strName = FileNameOf(strPath);
    int iDot = strName.ReverseFind(L'.');
    // A leading dot (".profile") is part of the name, not an extension.
    return iDot > 0 ? strName.Left(iDot) : strName;
}

}  // namespace afx

namespace {

// Relies on the thread's last error still being the one of the failed call. An empty name is
// passed on as null.
[[noreturn]] void ArdFileThrowLast(const CString& strName)
{
    CFileException::ThrowOsError((LONG)GetLastError(),
                                 strName.IsEmpty() ? nullptr : strName.GetString());
}

FILETIME ArdFileTimeOf(const CTime& t)
{
    // CTime counts seconds from 1970, FILETIME 100 ns units from 1601; the constant is the
    // distance between the two starts. Time 1 gives 116444736010000000.
    ULONGLONG ticks = (ULONGLONG)(t.GetTime() * 10000000LL + 116444736000000000LL);
    FILETIME ft;
    ft.dwLowDateTime = (DWORD)ticks;
    ft.dwHighDateTime = (DWORD)(ticks >> 32);
    return ft;
}

CTime ArdCTimeOf(const FILETIME& ft)
{
    if (ft.dwLowDateTime == 0 && ft.dwHighDateTime == 0)
        return CTime();
    return CTime(ft);
}

void ArdSetStatusName(CFileStatus& rStatus, LPCWSTR pszFullName)
{
    memset(rStatus.m_szFullName, 0, sizeof(rStatus.m_szFullName));
    lstrcpynW(rStatus.m_szFullName, pszFullName, _countof(rStatus.m_szFullName));
}

// A time the file system does not keep reads as the last write.
void ArdSetStatusData(CFileStatus& rStatus, DWORD dwAttributes, DWORD nSizeHigh, DWORD nSizeLow,
                      const FILETIME& ftCreation, const FILETIME& ftAccess, const FILETIME& ftWrite)
{
    rStatus.m_ctime = ArdCTimeOf(ftCreation);
    rStatus.m_atime = ArdCTimeOf(ftAccess);
    rStatus.m_mtime = ArdCTimeOf(ftWrite);
    // Must follow the assignment of m_mtime, which is the value copied here.
    if (rStatus.m_ctime.GetTime() == 0)
        rStatus.m_ctime = rStatus.m_mtime;
    if (rStatus.m_atime.GetTime() == 0)
        rStatus.m_atime = rStatus.m_mtime;
    rStatus.m_size = ((ULONGLONG)nSizeHigh << 32) | nSizeLow;
    // FILE_ATTRIBUTE_NORMAL is dropped so that a plain file reads as 0, matching CFile::normal;
    // SetStatus turns 0 back into it.
    rStatus.m_attribute = (BYTE)(dwAttributes & 0xFF & ~FILE_ATTRIBUTE_NORMAL);
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// The handle stays the caller's: m_bCloseOnDelete is FALSE, so the destructor does not close it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError,
                              e.m_strFileName.IsEmpty() ? nullptr : e.m_strFileName.GetString());
}

CFile::~CFile()
{
    // Abort rather than Close, since a destructor must not throw.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

// The file held so far is closed even if the new open fails. Access or share bits outside the
// known values throw CInvalidArgException, also when pError is given.
BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_hFile != hFileNull)
        Abort();
    if (pError != nullptr) {
        pError->m_cause = CFileException::none;
        pError->m_lOsError = -1;
        pError->m_strFileName = lpszFileName;
    }
    if (lpszFileName == nullptr || *lpszFileName == 0) {
        if (pError != nullptr) {
            pError->m_cause = CFileException::badPath;
            pError->m_lOsError = ERROR_INVALID_NAME;
        }
        return FALSE;
    }

    DWORD dwAccess = 0;
    switch (nOpenFlags & 3) {
    case modeRead: dwAccess = GENERIC_READ; break;
    case modeWrite: dwAccess = GENERIC_WRITE; break;
    case modeReadWrite: dwAccess = GENERIC_READ | GENERIC_WRITE; break;
    default: AfxThrowInvalidArgException();
    }
    DWORD dwShare = 0;
    // The deny modes name what others may not do, while Win32 wants what they may: shareDenyWrite
    // becomes FILE_SHARE_READ. shareCompat has value 0 and is treated as exclusive.
    switch (nOpenFlags & 0x70) {
    case shareCompat:
    case shareExclusive: dwShare = 0; break;
    case shareDenyWrite: dwShare = FILE_SHARE_READ; break;
    case shareDenyRead: dwShare = FILE_SHARE_WRITE; break;
    case shareDenyNone: dwShare = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: AfxThrowInvalidArgException();
    }
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};
    DWORD dwCreate = OPEN_EXISTING;
    // modeNoTruncate counts just together with modeCreate: OPEN_ALWAYS keeps an existing file's
    // contents, CREATE_ALWAYS empties it.
    if (nOpenFlags & modeCreate)
        dwCreate = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    DWORD dwFlags = FILE_ATTRIBUTE_NORMAL;
    if (nOpenFlags & osNoBuffer)
        dwFlags |= FILE_FLAG_NO_BUFFERING;
    if (nOpenFlags & osWriteThrough)
        dwFlags |= FILE_FLAG_WRITE_THROUGH;
    if (nOpenFlags & osRandomAccess)
        dwFlags |= FILE_FLAG_RANDOM_ACCESS;
    if (nOpenFlags & osSequentialScan)
        dwFlags |= FILE_FLAG_SEQUENTIAL_SCAN;

    // Worked out before the open, so that its own system calls cannot overwrite the error read
    // after CreateFileW.
    CString strFull = afx::FullPathOf(lpszFileName);
    HANDLE hFile = CreateFileW(lpszFileName, dwAccess, dwShare, &sa, dwCreate, dwFlags, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        if (pError != nullptr) {
            pError->m_lOsError = (LONG)GetLastError();
            pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
        }
        return FALSE;
    }
    m_hFile = hFile;
    m_bCloseOnDelete = TRUE;
    m_strFileName = strFull;
    return TRUE;
}

ULONGLONG CFile::GetPosition() const
{
    // A move by zero from the current position reports it without changing it.
    LARGE_INTEGER zero = {}, pos = {};
    if (!SetFilePointerEx(m_hFile, zero, &pos, FILE_CURRENT))
        ArdFileThrowLast(m_strFileName);
    return (ULONGLONG)pos.QuadPart;
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (nFrom > end)
        AfxThrowInvalidArgException();
    LARGE_INTEGER off, pos = {};
    off.QuadPart = lOff;
    // begin, current and end have the values of FILE_BEGIN, FILE_CURRENT and FILE_END, so nFrom
    // passes unchanged.
    if (!SetFilePointerEx(m_hFile, off, &pos, nFrom))
        ArdFileThrowLast(m_strFileName);
    return (ULONGLONG)pos.QuadPart;
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(m_hFile, &size))
        ArdFileThrowLast(m_strFileName);
    return (ULONGLONG)size.QuadPart;
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // SetEndOfFile cuts or extends at the current position, so the position is moved there first
    // and stays at the new end.
    Seek((LONGLONG)dwNewLen, begin);
    if (!SetEndOfFile(m_hFile))
        ArdFileThrowLast(m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    DWORD nRead = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &nRead, nullptr)) {
        // A pipe whose writer has gone is just at its end.
        if (GetLastError() == ERROR_BROKEN_PIPE)
            return 0;
        ArdFileThrowLast(m_strFileName);
    }
    return (UINT)nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == nullptr)
        AfxThrowInvalidArgException();
    DWORD nWritten = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &nWritten, nullptr))
        ArdFileThrowLast(m_strFileName);
    // A short write that the system reports as success is taken as a full disk; -1 is passed
    // because there is no system error.
    if (nWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, -1,
                              m_strFileName.IsEmpty() ? nullptr : m_strFileName.GetString());
}

void CFile::LockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    // LockFile takes 64-bit values in halves: position 0x100000002 goes in as low 2 and high 1.
    if (!LockFile(m_hFile, (DWORD)dwPos, (DWORD)(dwPos >> 32), (DWORD)dwCount,
                  (DWORD)(dwCount >> 32)))
        ArdFileThrowLast(m_strFileName);
}

void CFile::UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    if (!UnlockFile(m_hFile, (DWORD)dwPos, (DWORD)(dwPos >> 32), (DWORD)dwCount,
                    (DWORD)(dwCount >> 32)))
        ArdFileThrowLast(m_strFileName);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    // A handle opened for reading has nothing to flush.
    if (!FlushFileBuffers(m_hFile) && GetLastError() != ERROR_ACCESS_DENIED)
        ArdFileThrowLast(m_strFileName);
}

void CFile::Close()
{
    BOOL bError = FALSE;
    DWORD dwError = 0;
    if (m_hFile != hFileNull) {
        bError = !CloseHandle(m_hFile);
        // Saved at once, because the string work below could change it.
        dwError = GetLastError();
    }
    // The object is reset before the throw, so it counts as closed even when CloseHandle fails,
    // and a second Close does nothing.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    CString strName = m_strFileName;
    m_strFileName.Empty();
    if (bError)
        CFileException::ThrowOsError((LONG)dwError, strName.IsEmpty() ? nullptr : strName.GetString());
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

CFile* CFile::Duplicate() const
{
    if (m_hFile == hFileNull)
        AfxThrowInvalidArgException();
    HANDLE hDup = nullptr;
    HANDLE hProcess = GetCurrentProcess();
    if (!DuplicateHandle(hProcess, m_hFile, hProcess, &hDup, 0, FALSE, DUPLICATE_SAME_ACCESS))
        ArdFileThrowLast(m_strFileName);
    // The HANDLE constructor leaves m_bCloseOnDelete FALSE, so it is set here to make the new
    // object own the duplicate. The caller deletes the returned object.
    CFile* pFile = new CFile(hDup);
    pFile->m_bCloseOnDelete = TRUE;
    pFile->m_strFileName = m_strFileName;
    return pFile;
}

UINT CFile::GetBufferPtr(UINT nCommand, UINT nCount, void** ppBufStart, void** ppBufMax)
{
    return 0;
}

CString CFile::GetFileName() const { return afx::FileNameOf(m_strFileName); }
CString CFile::GetFileTitle() const { return afx::FileTitleOf(m_strFileName); }
CString CFile::GetFilePath() const { return m_strFileName; }
void CFile::SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    // Filled in first, so the name is there even when FALSE is returned; a path too long for the
    // field is cut.
    ArdSetStatusName(rStatus, m_strFileName.GetString());
    BY_HANDLE_FILE_INFORMATION info;
    if (m_hFile == hFileNull || !GetFileInformationByHandle(m_hFile, &info))
        return FALSE;
    ArdSetStatusData(rStatus, info.dwFileAttributes, info.nFileSizeHigh, info.nFileSizeLow,
                     info.ftCreationTime, info.ftLastAccessTime, info.ftLastWriteTime);
    return TRUE;
}

BOOL PASCAL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    if (lpszFileName == nullptr || *lpszFileName == 0)
        return FALSE;
    CString strFull = afx::FullPathOf(lpszFileName);
    // Room for the terminator is needed, hence >=. A path that does not fit is refused, not cut,
    // and rStatus stays untouched.
    if (strFull.GetLength() >= (int)_countof(rStatus.m_szFullName))
        return FALSE;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(lpszFileName, GetFileExInfoStandard, &data))
        return FALSE;
    ArdSetStatusName(rStatus, strFull.GetString());
    ArdSetStatusData(rStatus, data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow,
                     data.ftCreationTime, data.ftLastAccessTime, data.ftLastWriteTime);
    return TRUE;
}

// The order matters: read-only is lifted, then times are set, and attributes come last, so that a
// read-only bit in status is applied after the times.
void PASCAL CFile::SetStatus(LPCTSTR lpszFileName, const CFileStatus& status)
{
    CString strName(lpszFileName);
    DWORD dwAttr = GetFileAttributesW(lpszFileName);
    if (dwAttr == INVALID_FILE_ATTRIBUTES)
        ArdFileThrowLast(strName);
    // A read-only file must lose that bit before its times can change.
    if ((dwAttr & FILE_ATTRIBUTE_READONLY) && !SetFileAttributesW(lpszFileName, dwAttr & ~FILE_ATTRIBUTE_READONLY))
        ArdFileThrowLast(strName);

    if (status.m_mtime.GetTime() != 0 || status.m_ctime.GetTime() != 0 ||
        status.m_atime.GetTime() != 0) {
        // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open a directory too.
        HANDLE hFile = CreateFileW(lpszFileName, FILE_WRITE_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (hFile == INVALID_HANDLE_VALUE)
            ArdFileThrowLast(strName);
        FILETIME ftC = ArdFileTimeOf(status.m_ctime), ftA = ArdFileTimeOf(status.m_atime),
                 ftM = ArdFileTimeOf(status.m_mtime);
        // A time of 0 goes in as null, which leaves that time of the file as it is.
        BOOL bOk = SetFileTime(hFile, status.m_ctime.GetTime() != 0 ? &ftC : nullptr,
                               status.m_atime.GetTime() != 0 ? &ftA : nullptr,
                               status.m_mtime.GetTime() != 0 ? &ftM : nullptr);
        DWORD dwError = GetLastError();
        CloseHandle(hFile);
        if (!bOk)
            CFileException::ThrowOsError((LONG)dwError, lpszFileName);
    }
    DWORD dwNew = status.m_attribute;
    if (dwNew == 0)
        dwNew = FILE_ATTRIBUTE_NORMAL;
    if (!SetFileAttributesW(lpszFileName, dwNew))
        ArdFileThrowLast(strName);
}

void PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    // MoveFileW fails if the new name already exists, which throws here.
    if (!MoveFileW(lpszOldName, lpszNewName))
        ArdFileThrowLast(CString(lpszOldName));
}

void PASCAL CFile::Remove(LPCTSTR lpszFileName)
{
    if (!DeleteFileW(lpszFileName))
        ArdFileThrowLast(CString(lpszFileName));
}
