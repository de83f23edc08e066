/*
 * Supplies the fixed message, with help context 0, for resource failures and the helper that
 * throws the exception as a new heap object.
 */
#include "CResourceException.h"

IMPLEMENT_DYNAMIC(CResourceException, CException)

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return afx::CopyErrorText(lpszError, nMaxError, L"A resource needed by this operation could not be loaded or created.");
}

[[noreturn]] void AFXAPI AfxThrowResourceException()
{
    throw new CResourceException;
}
