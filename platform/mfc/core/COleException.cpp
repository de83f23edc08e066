/*
 * Turns OLE status codes into exceptions and message text, and maps exceptions back to status
 * codes.
 */
#include "COleException.h"
#include "CMemoryException.h"
#include "CNotSupportedException.h"
#include "CString.h"

IMPLEMENT_DYNAMIC(COleException, CException)

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    CString message = afx::SystemErrorText((DWORD)m_sc);
    // A code without system text still gets a message that shows it in hex.
    if (message.IsEmpty())
        message.Format(L"An OLE operation failed (0x%08lX).", (unsigned long)m_sc);
    return afx::CopyErrorText(lpszError, nMaxError, message);
}

SCODE PASCAL COleException::Process(const CException* pAnyException)
{
    if (pAnyException == nullptr)
        return E_UNEXPECTED;
    // IsKindOf accepts derived classes too, so their own status code survives the mapping.
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
        return static_cast<const COleException*>(pAnyException)->m_sc;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException)))
        return E_NOTIMPL;
    return E_UNEXPECTED;
}

[[noreturn]] void AFXAPI AfxThrowOleException(SCODE sc)
{
    // Thrown by pointer in the MFC manner: the handler that ends it calls Delete.
    throw new COleException(sc);
}
