/*
 * Supplies the message for unsupported operations and throws the exception as a new heap object,
 * which the catcher releases with Delete.
 */
#include "CNotSupportedException.h"

IMPLEMENT_DYNAMIC(CNotSupportedException, CException)

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return afx::CopyErrorText(lpszError, nMaxError, L"This operation is not supported.");
}

[[noreturn]] void AFXAPI AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}
