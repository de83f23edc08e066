/*
 * Holds a list of image indices as one appointment property that can be saved, copied and
 * compared. CopyFrom goes through GetImages, which replaces the target's content, and Serialize
 * reads back exactly the count and sequence it wrote. Copying and comparing work only between two
 * objects of this class.
 */
#include "CZaraAppointmentPropertyImages.h"

IMPLEMENT_SERIAL(CZaraAppointmentPropertyImages, CZaraAppointmentBaseProperty, VERSIONABLE_SCHEMA | 1)

CZaraAppointmentPropertyImages::CZaraAppointmentPropertyImages(const CList<int, int>& images)
{
    m_lstImages.AddTail(&images);
}

void CZaraAppointmentPropertyImages::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The count goes first so that loading knows how many indices follow. The cast to LONG
        // fixes the stored width at 32 bits, since GetCount returns a type that is wider in 64-bit
        // builds.
        ar << static_cast<LONG>(m_lstImages.GetCount());
        for (POSITION pos = m_lstImages.GetHeadPosition(); pos != nullptr;)
            ar << static_cast<LONG>(m_lstImages.GetNext(pos));
    } else {
        LONG nCount = 0;
        ar >> nCount;
        for (LONG i = 0; i < nCount; ++i) {
            LONG nImage = 0;
            ar >> nImage;
            m_lstImages.AddTail(static_cast<int>(nImage));
        }
    }
}

void CZaraAppointmentPropertyImages::CopyFrom(const CZaraAppointmentBaseProperty& source)
{
    const auto* pSource = DYNAMIC_DOWNCAST(CZaraAppointmentPropertyImages,
                                           const_cast<CZaraAppointmentBaseProperty*>(&source));
    // A source of another class leaves the list as it was. The self test matters because clearing
    // the list below would also empty the source.
    if (pSource == nullptr || pSource == this)
        return;
    m_lstImages.RemoveAll();
    pSource->GetImages(m_lstImages);
}

// Order counts: 3, 5 and 5, 3 are different, and two empty lists are equal.
BOOL CZaraAppointmentPropertyImages::IsEqual(const CZaraAppointmentBaseProperty& other) const
{
    if (&other == this)
        return TRUE;
    const auto* pOther = DYNAMIC_DOWNCAST(CZaraAppointmentPropertyImages,
                                          const_cast<CZaraAppointmentBaseProperty*>(&other));
    // Equal counts let the loop below step both lists together without testing posOther for null.
    if (pOther == nullptr || pOther->m_lstImages.GetCount() != m_lstImages.GetCount())
        return FALSE;
    POSITION posOther = pOther->m_lstImages.GetHeadPosition();
    for (POSITION pos = m_lstImages.GetHeadPosition(); pos != nullptr;) {
        if (m_lstImages.GetNext(pos) != pOther->m_lstImages.GetNext(posOther))
            return FALSE;
    }
    return TRUE;
}

void CZaraAppointmentPropertyImages::GetImages(CList<int, int>& images) const
{
    images.RemoveAll();
    for (POSITION pos = m_lstImages.GetHeadPosition(); pos != nullptr;)
        images.AddTail(m_lstImages.GetNext(pos));
}
