#include "CZaraAppointmentProperty.h"

#include "ZaraPlannerDates.h"

IMPLEMENT_SERIAL(CZaraAppointmentProperty, CZaraAppointmentBaseProperty, VERSIONABLE_SCHEMA | 1)

namespace {

// A failed variant call raises the compiler's COM error with its status.
void Check(HRESULT hr)
{
    if (FAILED(hr))
        _com_issue_error(hr);
}

// The variant calls take no const source.
VARIANT* Raw(const _variant_t& value)
{
    return const_cast<_variant_t*>(&value);
}

}  // namespace

CZaraAppointmentProperty::CZaraAppointmentProperty(const COleDateTime& value)
    // The day count whatever the status: a null or invalid date still reads
    // back as a date.
    : m_value(value.m_dt, VT_DATE)
{
}

CZaraAppointmentProperty::CZaraAppointmentProperty(const COleDateTimeSpan& value)
    : m_value(value.m_span)
{
}

CZaraAppointmentProperty::CZaraAppointmentProperty(BOOL value)
    : m_value(static_cast<short>(value != FALSE ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL)
{
}

CZaraAppointmentProperty::CZaraAppointmentProperty(const CString& value)
{
    BSTR bstr = ::SysAllocStringLen(value, static_cast<UINT>(value.GetLength()));
    if (bstr == nullptr)
        _com_issue_error(E_OUTOFMEMORY);
    m_value.vt = VT_BSTR;
    m_value.bstrVal = bstr;
}

CZaraAppointmentProperty::CZaraAppointmentProperty(long value)
    : m_value(value)
{
}

void CZaraAppointmentProperty::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << COleVariant(static_cast<const VARIANT&>(m_value));
    } else {
        COleVariant value;
        ar >> value;
        Check(::VariantCopy(&m_value, &value));
    }
}

void CZaraAppointmentProperty::CopyFrom(const CZaraAppointmentBaseProperty& source)
{
    const CZaraAppointmentProperty* pSource =
        DYNAMIC_DOWNCAST(CZaraAppointmentProperty, const_cast<CZaraAppointmentBaseProperty*>(&source));
    if (pSource != nullptr && pSource != this)
        Check(::VariantCopy(&m_value, Raw(pSource->m_value)));
}

BOOL CZaraAppointmentProperty::IsEqual(const CZaraAppointmentBaseProperty& other) const
{
    if (&other == this)
        return TRUE;
    const CZaraAppointmentProperty* pOther =
        DYNAMIC_DOWNCAST(CZaraAppointmentProperty, const_cast<CZaraAppointmentBaseProperty*>(&other));
    return pOther != nullptr && m_value == pOther->m_value;
}

_variant_t CZaraAppointmentProperty::Converted(VARTYPE type) const
{
    _variant_t value;
    Check(::VariantChangeType(&value, Raw(m_value), 0, type));
    return value;
}

BOOL CZaraAppointmentProperty::Converts(VARTYPE type) const
{
    _variant_t value;
    return SUCCEEDED(::VariantChangeType(&value, Raw(m_value), 0, type));
}

COleDateTime CZaraAppointmentProperty::GetDate() const
{
    // A value that is no date (a file's, an application's list) reads as no
    // date: rules are copied and occurrences made inside message handlers,
    // where nothing could take the error.
    _variant_t value;
    if (FAILED(::VariantChangeType(&value, Raw(m_value), 0, VT_R8)))
        return COleDateTime();
    return COleDateTime(static_cast<DATE>(value.dblVal));
}

COleDateTimeSpan CZaraAppointmentProperty::GetSpan() const
{
    return zara::planner::CheckedSpan(Converted(VT_R8).dblVal);
}

BOOL CZaraAppointmentProperty::GetBool() const
{
    return Converted(VT_BOOL).boolVal != VARIANT_FALSE;
}

CString CZaraAppointmentProperty::GetString() const
{
    const _variant_t value = Converted(VT_BSTR);
    return CString(value.bstrVal, static_cast<int>(::SysStringLen(value.bstrVal)));
}

long CZaraAppointmentProperty::GetLong() const
{
    return Converted(VT_I4).lVal;
}
