#pragma once
// What a calendar asks of the planner control attached to it when planner
// appointments are dragged over its days. The planner library stands above
// this one and fills the table; without it a calendar takes no drop.

#include "COleDateTime.h"
#include "afxole.h"

namespace zara {

struct CalendarPlannerLink {
    // The planner can take the dragged data.
    BOOL (*pfnAcceptsData)(CWnd* pPlanner, COleDataObject* pDataObject) = nullptr;
    // The data dropped on a day; TRUE when the planner took it.
    BOOL (*pfnDropOnDay)(CWnd* pPlanner, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                         const COleDateTime& day) = nullptr;
};

CalendarPlannerLink& CalendarPlanner();

}  // namespace zara
