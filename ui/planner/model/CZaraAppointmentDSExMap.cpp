/*
 * Makes the map's pieces the extended kind, which is what lets the text hit test cast them down
 * without a check; hidden pieces are passed over.
 */
#include "CZaraAppointmentDSExMap.h"

#include "CZaraAppointmentDrawStructEx.h"

CZaraAppointmentDrawStruct* CZaraAppointmentDSExMap::CreateDrawStruct() const
{
    return new CZaraAppointmentDrawStructEx;
}

BOOL CZaraAppointmentDSExMap::PointInRectText(const CPoint& point) const
{
    for (int i = 0; i < GetCount(); i++) {
        const auto* pDS = static_cast<const CZaraAppointmentDrawStructEx*>(GetInterval(i).pDS);
        if (pDS->IsVisible() && pDS->GetRectText().PtInRect(point))
            return TRUE;
    }
    return FALSE;
}
