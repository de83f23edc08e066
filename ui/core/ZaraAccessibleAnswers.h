#pragma once
// What the IAccessible answers of windows and windowless elements share:
// telling the element from its children, and handing out texts.

#include "afxwin.h"

#include <oleacc.h>

namespace zara_acc {

inline bool IsSelf(const VARIANT& v) { return v.vt == VT_I4 && v.lVal == CHILDID_SELF; }
inline bool IsChild(const VARIANT& v) { return v.vt == VT_I4 && v.lVal > 0; }
// Another type whose id is not 0 is refused by several answers.
inline bool IsForeignNonZero(const VARIANT& v) { return v.vt != VT_I4 && v.lVal != 0; }

// A BSTR of the text's length; out of memory throws like every allocation
// of the library.
BSTR AllocText(const CString& str);

// The text; an empty one is S_FALSE (output untouched) unless bEmptyIsAnswer.
HRESULT AnswerText(const CString& str, BSTR* p, bool bEmptyIsAnswer);

}  // namespace zara_acc
