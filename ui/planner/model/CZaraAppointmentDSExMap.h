#pragma once
#include "CZaraAppointmentDSMap.h"

// The screen pieces, which also report their text and edit areas.
class CZaraAppointmentDSExMap : public CZaraAppointmentDSMap {
public:
    CZaraAppointmentDrawStruct* CreateDrawStruct() const override;

    BOOL PointInRectText(const CPoint& point) const;
};
