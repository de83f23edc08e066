/*
 * Converts OLE variants to text or a 32-bit integer: a value already of the wanted type is read
 * directly, others go through VariantChangeType into a separate variant, which leaves the source
 * unchanged.
 */
#include "VariantText.h"

namespace engine {

CString VariantToString(const COleVariant& value)
{
    if (value.vt == VT_BSTR)
        return CString(value.bstrVal ? value.bstrVal : L"");
    VARIANT text;
    ::VariantInit(&text);
    const HRESULT hr = ::VariantChangeType(&text, const_cast<COleVariant*>(&value), 0, VT_BSTR);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    // Copied before VariantClear frees the string.
    CString result = text.bstrVal ? text.bstrVal : L"";
    ::VariantClear(&text);
    return result;
}

int VariantToInt(const COleVariant& value)
{
    if (value.vt == VT_I4)
        return (int)value.lVal;
    VARIANT number;
    ::VariantInit(&number);
    const HRESULT hr = ::VariantChangeType(&number, const_cast<COleVariant*>(&value), 0, VT_I4);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    return (int)number.lVal;
}

}  // namespace engine
