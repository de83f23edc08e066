#include "CMemoryException.h"

IMPLEMENT_DYNAMIC(CMemoryException, CException)

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    return afx::CopyErrorText(lpszError, nMaxError, L"There is not enough memory for this operation.");
}

// Thrown when memory is short, so it must not need any: one shared
// object that Delete leaves alone.
[[noreturn]] void AFXAPI AfxThrowMemoryException()
{
    static CMemoryException s_memoryException(FALSE);
    throw &s_memoryException;
}
