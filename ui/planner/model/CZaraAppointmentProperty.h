#pragma once
#include "CZaraAppointmentBaseProperty.h"
#include "afxdisp.h"

#include <comdef.h>

// One value: a date (VT_DATE), a span (VT_R8 days), a flag (VT_BOOL), a
// text (VT_BSTR) or a number or colour (VT_I4). Failed conversions and
// copies throw _com_error with the failing status; only a date that cannot
// be read answers the zero date instead.
class CZaraAppointmentProperty : public CZaraAppointmentBaseProperty {
    DECLARE_SERIAL(CZaraAppointmentProperty)
public:
    CZaraAppointmentProperty() = default;
    explicit CZaraAppointmentProperty(const COleDateTime& value);
    explicit CZaraAppointmentProperty(const COleDateTimeSpan& value);
    // A number or colour is a long; BOOL is an int and so a flag.
    explicit CZaraAppointmentProperty(BOOL value);
    explicit CZaraAppointmentProperty(const CString& value);
    explicit CZaraAppointmentProperty(long value);

    void Serialize(CArchive& ar) override;

    BOOL IsValid() const override { return m_value.vt != VT_EMPTY; }
    void CopyFrom(const CZaraAppointmentBaseProperty& source) override;
    BOOL IsEqual(const CZaraAppointmentBaseProperty& other) const override;

    COleDateTime GetDate() const;
    COleDateTimeSpan GetSpan() const;
    BOOL GetBool() const;
    CString GetString() const;
    long GetLong() const;
    VARTYPE GetType() const { return m_value.vt; }
    // Whether the value converts to a type, as the accessors convert it.
    BOOL Converts(VARTYPE type) const;

private:
    _variant_t Converted(VARTYPE type) const;

    _variant_t m_value;
};
