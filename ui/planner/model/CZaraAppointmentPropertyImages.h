/*
 * Declares a property that carries several image indices instead of one variant value, with
 * copying and comparison that keep their order.
 */
#pragma once
#include "CZaraAppointmentBaseProperty.h"
#include "afxtempl.h"

// The image indices of an appointment, in the order they are shown.
class CZaraAppointmentPropertyImages : public CZaraAppointmentBaseProperty {
    DECLARE_SERIAL(CZaraAppointmentPropertyImages)
public:
    // Run-time creation through the class record needs a default constructor.
    CZaraAppointmentPropertyImages() = default;
    explicit CZaraAppointmentPropertyImages(const CList<int, int>& images);

    void Serialize(CArchive& ar) override;

    // An empty list is a value too.
    BOOL IsValid() const override { return TRUE; }
    void CopyFrom(const CZaraAppointmentBaseProperty& source) override;
    BOOL IsEqual(const CZaraAppointmentBaseProperty& other) const override;

    void GetImages(CList<int, int>& images) const;

private:
    CList<int, int> m_lstImages;
};
