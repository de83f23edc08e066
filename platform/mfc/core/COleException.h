/*
 * Declares an exception that carries the status code of a failed OLE call.
 */
#pragma once
#include "CException.h"

// An OLE call failed with the status code m_sc.
class COleException : public CException {
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(SCODE sc = E_FAIL) : m_sc(sc) {}
    // Without the using declaration below, this override would hide any other base overloads.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                         PUINT pnHelpContext = nullptr) const override;
    using CException::GetErrorMessage;
    static SCODE PASCAL Process(const CException* pAnyException);

    SCODE m_sc;
};

[[noreturn]] void AFXAPI AfxThrowOleException(SCODE sc);
