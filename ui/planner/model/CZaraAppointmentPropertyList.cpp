/*
 * Maps ids to heap-allocated properties and deletes them when they are removed or the list dies.
 * Iteration follows the map's internal order, so comparing and saving go by id and not by
 * position. Copying and loading both start with RemoveAll, so the old content is replaced and
 * pointers obtained earlier from Get no longer hold.
 */
#include "CZaraAppointmentPropertyList.h"

#include "ZaraArchiveObjects.h"

IMPLEMENT_SERIAL(CZaraAppointmentPropertyList, CObject, VERSIONABLE_SCHEMA | 1)

CZaraAppointmentPropertyList::~CZaraAppointmentPropertyList()
{
    RemoveAll();
}

// An id that is present with a null property also counts as taken, because PropertyExists tests
// the key and not the pointer. Get answers null in both cases.
BOOL CZaraAppointmentPropertyList::Add(DWORD dwID, CZaraAppointmentBaseProperty* pProperty)
{
    if (PropertyExists(dwID))
        return FALSE;
    m_Properties[dwID] = pProperty;
    return TRUE;
}

void CZaraAppointmentPropertyList::RemoveAll()
{
    for (POSITION pos = GetStartPosition(); pos != nullptr;) {
        DWORD dwID = 0;
        CZaraAppointmentBaseProperty* pProperty = nullptr;
        GetNextProperty(pos, dwID, pProperty);
        delete pProperty;
    }
    // The map still holds the deleted pointers until this call.
    m_Properties.RemoveAll();
}

CZaraAppointmentBaseProperty* CZaraAppointmentPropertyList::Get(DWORD dwID) const
{
    CZaraAppointmentBaseProperty* pProperty = nullptr;
    return m_Properties.Lookup(dwID, pProperty) ? pProperty : nullptr;
}

BOOL CZaraAppointmentPropertyList::PropertyExists(DWORD dwID) const
{
    CZaraAppointmentBaseProperty* pProperty = nullptr;
    return m_Properties.Lookup(dwID, pProperty);
}

POSITION CZaraAppointmentPropertyList::GetStartPosition() const
{
    return m_Properties.IsEmpty() ? nullptr : m_Properties.GetStartPosition();
}

void CZaraAppointmentPropertyList::GetNextProperty(POSITION& rPos, DWORD& dwID,
                                                   CZaraAppointmentBaseProperty*& pProperty) const
{
    m_Properties.GetNextAssoc(rPos, dwID, pProperty);
}

void CZaraAppointmentPropertyList::CopyFrom(const CZaraAppointmentPropertyList& source)
{
    // Without this test, RemoveAll would delete the very properties about to be copied.
    if (&source == this)
        return;
    RemoveAll();
    for (POSITION pos = source.GetStartPosition(); pos != nullptr;) {
        DWORD dwID = 0;
        CZaraAppointmentBaseProperty* pSource = nullptr;
        source.GetNextProperty(pos, dwID, pSource);
        if (pSource == nullptr)
            continue;
        // CreateObject makes an empty object of the source's actual class, and CopyFrom then fills
        // it. It answers null for a class that cannot be created at run time, and that entry is
        // left out, as a null property is.
        auto* pCopy = static_cast<CZaraAppointmentBaseProperty*>(pSource->GetRuntimeClass()->CreateObject());
        if (pCopy == nullptr)
            continue;
        pCopy->CopyFrom(*pSource);
        m_Properties[dwID] = pCopy;
    }
}

// With equal counts and unique ids, finding each id in the other list proves the id sets match.
// For ids 1, 2 against 1, 3 the counts agree, but Get(2) answers null and the lists differ. A null
// property on either side also makes them unequal.
BOOL CZaraAppointmentPropertyList::IsEqual(const CZaraAppointmentPropertyList& other) const
{
    if (GetCount() != other.GetCount())
        return FALSE;
    for (POSITION pos = GetStartPosition(); pos != nullptr;) {
        DWORD dwID = 0;
        CZaraAppointmentBaseProperty* pProperty = nullptr;
        GetNextProperty(pos, dwID, pProperty);
        const CZaraAppointmentBaseProperty* pOther = other.Get(dwID);
        if (pOther == nullptr || pProperty == nullptr || pOther->IsNotEqual(*pProperty))
            return FALSE;
    }
    return TRUE;
}

void CZaraAppointmentPropertyList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_Properties.GetCount());
        for (POSITION pos = GetStartPosition(); pos != nullptr;) {
            DWORD dwID = 0;
            CZaraAppointmentBaseProperty* pProperty = nullptr;
            GetNextProperty(pos, dwID, pProperty);
            ar << dwID;
            // WriteObject stores the class with the data, so that loading can create the right
            // kind of property. Each id must precede its object, as the loop below reads them in
            // that order.
            ar.WriteObject(pProperty);
        }
        return;
    }
    RemoveAll();
    LONG nCount = 0;
    ar >> nCount;
    for (LONG i = 0; i < nCount; ++i) {
        DWORD dwID = 0;
        ar >> dwID;
        auto* pProperty = static_cast<CZaraAppointmentBaseProperty*>(
            zara::ReadOwnedObject(ar, RUNTIME_CLASS(CZaraAppointmentBaseProperty)));
        // A repeated id must not leak the property read first.
        CZaraAppointmentBaseProperty* pOld = nullptr;
        if (m_Properties.Lookup(dwID, pOld))
            delete pOld;
        // For a repeated id the property read last stays.
        m_Properties[dwID] = pProperty;
    }
}
