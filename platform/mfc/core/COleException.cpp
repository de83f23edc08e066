#include "COleException.h"
#include "CMemoryException.h"
#include "CNotSupportedException.h"
#include "CString.h"

IMPLEMENT_DYNAMIC(COleException, CException)

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    LPWSTR text = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, (DWORD)m_sc, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    CString message;
    if (n != 0 && text != nullptr)
        message = CString(text, (int)n).TrimRight();
    else
        message.Format(L"An OLE operation failed (0x%08lX).", (unsigned long)m_sc);
    if (text != nullptr)
        LocalFree(text);
    return afx::CopyErrorText(lpszError, nMaxError, message);
}

SCODE PASCAL COleException::Process(const CException* pAnyException)
{
    if (pAnyException == nullptr)
        return E_UNEXPECTED;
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
    throw new COleException(sc);
}
