/*
 * Turns Windows error codes and C run-time errno values into a small set of causes, throws them as
 * exceptions and words them for the user. ThrowOsError and ThrowErrno each translate their code
 * with the matching mapping function and pass both the cause and the raw code to
 * AfxThrowFileException, which creates the object. Later, GetErrorMessage picks its sentence from
 * the cause alone, so a new cause needs an entry in the mapping as well as in the message switch.
 */
#include "CFileException.h"

#include <cerrno>

IMPLEMENT_DYNAMIC(CFileException, CException)

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
{
}

// Only the cause and the file name shape the text; m_lOsError is not consulted. The default branch
// serves genericException and also values outside the enum, which the plain int m_cause permits.
// No help topic exists for these errors, so a caller that passes pnHelpContext gets 0.
BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                     PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    LPCWSTR pattern;
    switch (m_cause) {
    case none: pattern = L"No error occurred while accessing %1."; break;
    case fileNotFound: pattern = L"%1 was not found."; break;
    case badPath: pattern = L"The path of %1 is not valid."; break;
    case tooManyOpenFiles: pattern = L"%1 could not be opened: too many files are open."; break;
    case accessDenied: pattern = L"Access to %1 was denied."; break;
    case invalidFile: pattern = L"An invalid file handle was used for %1."; break;
    case removeCurrentDir: pattern = L"%1 is the current folder and cannot be removed."; break;
    case directoryFull: pattern = L"%1 could not be created: the folder is full."; break;
    case badSeek: pattern = L"Seeking failed in %1."; break;
    case hardIO: pattern = L"A hardware error occurred while accessing %1."; break;
    case sharingViolation: pattern = L"%1 is in use by another program."; break;
    case lockViolation: pattern = L"A part of %1 is locked by another program."; break;
    case diskFull: pattern = L"The disk is full; %1 could not be written."; break;
    case endOfFile: pattern = L"An attempt was made to read past the end of %1."; break;
    default: pattern = L"An unexpected error occurred while accessing %1."; break;
    }
    return afx::CopyNamedErrorText(lpszError, nMaxError, pattern, m_strFileName, L"an unnamed file");
}

// Many codes fold into one cause: ERROR_FILE_EXISTS and ERROR_ACCESS_DENIED both give
// accessDenied, so a caller that must tell them apart has to read m_lOsError. Codes without a case
// become genericException.
int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_BAD_NETPATH:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_SHARING_BUFFER_EXCEEDED: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_DIR_NOT_EMPTY: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_CANNOT_MAKE: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_BAD_UNIT:
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION:
    case ERROR_LOCK_FAILED: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
    }
}

int PASCAL CFileException::ErrnoToException(int nErrno)
{
    switch (nErrno) {
    case 0: return none;
    case EPERM:
    case EACCES: return accessDenied;
    case EBADF: return invalidFile;
    case EDEADLOCK: return sharingViolation;
    case EMFILE: return tooManyOpenFiles;
    case ENOENT:
    case ENFILE: return fileNotFound;
    case ENOSPC: return diskFull;
    case EINVAL:
    case EIO: return hardIO;
    default: return genericException;
    }
}

// Throws even for NO_ERROR, then with cause none, so call it only after a failure has been
// established.
void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

// The errno lands in m_lOsError, the field that otherwise carries a Windows code. EACCES, for
// instance, gives cause accessDenied with m_lOsError equal to EACCES, not ERROR_ACCESS_DENIED.
void PASCAL CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName)
{
    AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

// The exception is thrown as a pointer to a heap object, so handlers must catch CFileException* or
// a base class pointer.
[[noreturn]] void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}
