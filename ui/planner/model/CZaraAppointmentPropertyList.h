#pragma once
#include "CZaraAppointmentBaseProperty.h"
#include "ZaraAppointmentPropertyIds.h"
#include "afxtempl.h"

// Properties keyed by id. The list owns its properties.
class CZaraAppointmentPropertyList : public CObject {
    DECLARE_SERIAL(CZaraAppointmentPropertyList)
public:
    CZaraAppointmentPropertyList() = default;
    ~CZaraAppointmentPropertyList() override;
    CZaraAppointmentPropertyList(const CZaraAppointmentPropertyList&) = delete;
    CZaraAppointmentPropertyList& operator=(const CZaraAppointmentPropertyList&) = delete;

    void Serialize(CArchive& ar) override;

    // FALSE, and the caller keeps the property, when the id is taken.
    BOOL Add(DWORD dwID, CZaraAppointmentBaseProperty* pProperty);
    void RemoveAll();
    CZaraAppointmentBaseProperty* Get(DWORD dwID) const;
    // The property under an id when it is of that class, else null.
    template <class T>
    const T* GetAs(DWORD dwID) const
    {
        return dynamic_cast<const T*>(Get(dwID));
    }
    BOOL PropertyExists(DWORD dwID) const;
    int GetCount() const { return static_cast<int>(m_Properties.GetCount()); }

    POSITION GetStartPosition() const;
    void GetNextProperty(POSITION& rPos, DWORD& dwID, CZaraAppointmentBaseProperty*& pProperty) const;
    CZaraAppointmentBaseProperty*& operator[](DWORD dwID) { return m_Properties[dwID]; }

    // Deep copy: each property is made again from its class record.
    void CopyFrom(const CZaraAppointmentPropertyList& source);

    virtual BOOL IsEqual(const CZaraAppointmentPropertyList& other) const;
    virtual BOOL IsNotEqual(const CZaraAppointmentPropertyList& other) const { return !IsEqual(other); }

private:
    CMap<DWORD, DWORD, CZaraAppointmentBaseProperty*, CZaraAppointmentBaseProperty*> m_Properties;
};
