#pragma once
#include "afxwin.h"

class CZaraAppointment;
class CZaraAppointmentDrawStruct;

// The base of the planner's printed pages.
class CZaraPlannerPrint : public CObject {
    DECLARE_DYNAMIC(CZaraPlannerPrint)
public:
    CZaraPlannerPrint() = default;
    ~CZaraPlannerPrint() override = default;
    CZaraPlannerPrint(const CZaraPlannerPrint&) = delete;
    CZaraPlannerPrint& operator=(const CZaraPlannerPrint&) = delete;

    // Prints one piece of an appointment into the piece's rectangle.
    virtual void DrawAppointment(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS) = 0;
};
