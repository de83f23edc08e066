#pragma once
// Cell values as text, for the merge's status checks and the report.

#include <afx.h>
#include <afxdisp.h>

namespace engine {

// The value changed to a string by OLE coercion; "" when it cannot be.
CString VariantToString(const COleVariant& value);

}  // namespace engine
