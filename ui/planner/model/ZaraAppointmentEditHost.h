#pragma once
#include "afxwin.h"
#include "afxdisp.h"

class CZaraAppointment;

// What an appointment's in-place editor asks of the planner control that
// hosts it. The control registers its answers; until then no window is a
// planner control, so editors are single-line and changes are kept as
// typed.
namespace zara {
namespace planner {

struct AppointmentEditHost {
    BOOL (*pfnIsPlannerCtrl)(CWnd* pWnd) = nullptr;
    // The row height of the control's current view.
    int (*pfnGetRowHeight)(CWnd* pPlanner) = nullptr;
    // Asks the control to take the changed appointment; FALSE: refused.
    BOOL (*pfnUpdateAppointment)(CWnd* pPlanner, CZaraAppointment* pApp, const COleDateTime& dtOld) = nullptr;
};

// The window is a planner control of a registered host.
BOOL IsPlannerCtrl(CWnd* pWnd);

void SetAppointmentEditHost(const AppointmentEditHost* pHost);  // null: none
const AppointmentEditHost& GetAppointmentEditHost();

}  // namespace planner
}  // namespace zara
