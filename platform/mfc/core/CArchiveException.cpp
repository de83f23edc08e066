/*
 * Builds, throws and describes the exceptions that report archive failures. A cause code and
 * archive name are stored at the throw, and text is only made when a handler calls
 * GetErrorMessage, which picks a pattern by cause and passes it on with the stored name.
 */
#include "CArchiveException.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                        PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    LPCWSTR pattern;
    // Causes without a case of their own, genericException (1) among them, get the default
    // wording.
    switch (m_cause) {
    case none: pattern = L"No error occurred while reading or writing %1."; break;
    case readOnly: pattern = L"%1 was opened for reading and cannot be written."; break;
    case endOfFile: pattern = L"%1 ended unexpectedly."; break;
    case writeOnly: pattern = L"%1 was opened for writing and cannot be read."; break;
    case badIndex: pattern = L"%1 has an invalid format."; break;
    case badClass: pattern = L"%1 holds an object of an unexpected kind."; break;
    case badSchema: pattern = L"%1 holds an object of an unsupported version."; break;
    case bufferFull: pattern = L"The archive buffer of %1 is full."; break;
    default: pattern = L"An unexpected error occurred while reading or writing %1."; break;
    }
    return afx::CopyNamedErrorText(lpszError, nMaxError, pattern, m_strFileName, L"the archive");
}

[[noreturn]] void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    // Thrown by pointer, MFC style: the handler that ends the exception must call Delete on it.
    throw new CArchiveException(cause, lpszArchiveName);
}
