#include "CUserException.h"

IMPLEMENT_DYNAMIC(CUserException, CException)

BOOL CUserException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                     PUINT pnHelpContext) const
{
    // The user has already been told; there is nothing more to say.
    return CException::GetErrorMessage(lpszError, nMaxError, pnHelpContext);
}

[[noreturn]] void AFXAPI AfxThrowUserException()
{
    throw new CUserException;
}
