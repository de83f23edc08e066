#pragma once
// Resource ids of the planner's own resources (ZaraPlanner.rc2, included
// by the resource script of every program that links the planner).

#define IDB_ZARA_PLANNER_CLOCK_HOURS 17060    // 48 clock faces with the hour hand
#define IDB_ZARA_PLANNER_CLOCK_MINUTES 17061  // 24 minute hands
#define IDB_ZARA_PLANNER_UPDOWN 17059             // the control's up and down icons, side by side
#define IDB_ZARA_PLANNER_APPOINTMENT_ICONS 17062  // recurring and changed-occurrence icons, 16 wide
