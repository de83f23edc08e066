/*
 * Hands strings out as newly allocated BSTRs, which the receiver must free; passing the length
 * keeps any embedded null characters in the copy.
 */
#include "ZaraAccessibleAnswers.h"

namespace zara_acc {

BSTR AllocText(const CString& str)
{
    BSTR b = ::SysAllocStringLen(str.GetString(), (UINT)str.GetLength());
    if (b == nullptr)
        AfxThrowMemoryException();
    return b;
}

HRESULT AnswerText(const CString& str, BSTR* p, bool bEmptyIsAnswer)
{
    if (p == nullptr)
        return E_INVALIDARG;
    if (str.IsEmpty() && !bEmptyIsAnswer)
        return S_FALSE;
    *p = AllocText(str);
    return S_OK;
}

}  // namespace zara_acc
