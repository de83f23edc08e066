#include "VariantText.h"

namespace engine {

CString VariantToString(const COleVariant& value)
{
    if (value.vt == VT_BSTR)
        return CString(value.bstrVal ? value.bstrVal : L"");
    VARIANT text;
    ::VariantInit(&text);
    CString result;
    if (SUCCEEDED(::VariantChangeType(&text, const_cast<COleVariant*>(&value), 0, VT_BSTR)) && text.bstrVal)
        result = text.bstrVal;
    ::VariantClear(&text);
    return result;
}

}  // namespace engine
