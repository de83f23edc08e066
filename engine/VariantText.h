#pragma once
// Cell values as text, for the merge's status checks and the report.

#include <afx.h>
#include <afxdisp.h>

namespace engine {

// The value changed to a string by OLE coercion; a value that cannot be
// changed raises the coercion's status as a COleException.
CString VariantToString(const COleVariant& value);
// The value changed to a 32-bit integer likewise (a VT_I4 value as it is);
// raises a COleException when it cannot be.
int VariantToInt(const COleVariant& value);

}  // namespace engine
