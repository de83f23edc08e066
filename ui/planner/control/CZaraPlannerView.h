#pragma once
#include "afxwin.h"

class CZaraAppointment;
class CZaraAppointmentDrawStruct;

// The base of the planner's views. A view is not a window: the planner
// control binds it and hands it its painting and input.
class CZaraPlannerView : public CObject {
    DECLARE_DYNAMIC(CZaraPlannerView)
public:
    CZaraPlannerView() = default;
    ~CZaraPlannerView() override = default;
    CZaraPlannerView(const CZaraPlannerView&) = delete;
    CZaraPlannerView& operator=(const CZaraPlannerView&) = delete;

    // Paints one piece of an appointment into the piece's rectangle and
    // records its text and edit areas in it.
    virtual void DrawAppointment(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS) = 0;
};
