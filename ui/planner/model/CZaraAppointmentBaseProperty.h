#pragma once
#include "afx.h"

// A typed setting of an appointment or of a recurrence rule, kept in a
// CZaraAppointmentPropertyList under its id.
class CZaraAppointmentBaseProperty : public CObject {
    DECLARE_SERIAL(CZaraAppointmentBaseProperty)
public:
    CZaraAppointmentBaseProperty() = default;
    ~CZaraAppointmentBaseProperty() override = default;

    virtual BOOL IsValid() const { return FALSE; }
    virtual void CopyFrom(const CZaraAppointmentBaseProperty& source);
    // The base knows no value: only the very same object is equal.
    virtual BOOL IsEqual(const CZaraAppointmentBaseProperty& other) const { return &other == this; }
    // The list compares its properties through this one.
    virtual BOOL IsNotEqual(const CZaraAppointmentBaseProperty& other) const { return !IsEqual(other); }
};
