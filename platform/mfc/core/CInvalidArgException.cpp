/*
 * Supplies the fixed message for invalid-argument errors and the function that throws them as a
 * heap object, caught by pointer.
 */
#include "CInvalidArgException.h"

IMPLEMENT_DYNAMIC(CInvalidArgException, CException)

BOOL CInvalidArgException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return afx::CopyErrorText(lpszError, nMaxError, L"An invalid argument was given to an operation.");
}

[[noreturn]] void AFXAPI AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}
