#pragma once
// What the looks ask of the planner library (planner views and the planner
// control). The library registers one table from a static initialiser;
// until then, and for every entry it leaves null, a view is of no known
// kind and the planner's colours are the look's.

#include "afxwin.h"

class CZaraAppointment;
class CZaraPlannerView;

namespace zara {

enum LookPlannerViewKind {
    PlannerViewDay = 1,
    PlannerViewMonth = 2,
    PlannerViewSchedule = 3,
    PlannerViewMulti = 4,  // multi-resource
    PlannerViewWeek = 5
};

// The planner's colours (0xFF000000: the look's) and drawing style.
struct LookPlannerColors {
    COLORREF clrBackground = 0xFF000000;
    COLORREF clrAppointment = 0xFF000000;
    COLORREF clrHeader = 0xFF000000;
    int nDrawingStyle = 0;
};

struct LookPlannerTable {
    // The view is of that class or one derived from it.
    BOOL (*pfnIsViewKind)(CZaraPlannerView* pView, LookPlannerViewKind kind) = nullptr;
    // The colours of the planner that shows the view.
    void (*pfnGetPlannerColors)(CZaraPlannerView* pView, LookPlannerColors& colors) = nullptr;
    // An appointment's own background colour (0xFF000000: none).
    COLORREF (*pfnGetAppointmentBackColor)(CZaraAppointment* pApp) = nullptr;
    // An appointment's own duration colour (0xFF000000: none).
    COLORREF (*pfnGetAppointmentDurationColor)(CZaraAppointment* pApp) = nullptr;
    // The view's rectangle in its planner (none registered: empty).
    CRect (*pfnViewRect)(CZaraPlannerView* pView) = nullptr;
    // The drawing flags of the view's planner (none registered: the look's
    // own, as a planner that follows the look takes them).
    DWORD (*pfnViewDrawFlags)(CZaraPlannerView* pView) = nullptr;
};

void SetLookPlannerTable(const LookPlannerTable* pTable);  // null: none
const LookPlannerTable& LookPlanner();

}  // namespace zara
