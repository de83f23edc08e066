/*
 * Exception type for refused operations. The using line keeps base overloads of GetErrorMessage
 * visible, which the override would otherwise hide.
 */
#pragma once
#include "CException.h"

class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException() = default;
    explicit CNotSupportedException(BOOL bAutoDelete) : CException(bAutoDelete) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                         PUINT pnHelpContext = nullptr) const override;
    using CException::GetErrorMessage;
};
