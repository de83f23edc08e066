#pragma once
#include "CZaraPlannerViewWorkWeek.h"

// All seven days of a week side by side, from the planner's first day of
// the week.
class CZaraPlannerViewWeekDays : public CZaraPlannerViewWorkWeek {
    DECLARE_DYNCREATE(CZaraPlannerViewWeekDays)
public:
    CZaraPlannerViewWeekDays();

    BOOL IsFullWeek() const override { return TRUE; }
    CString GetViewName() const override { return L"Full Week View"; }
    COleDateTime CalculateDateStart(const COleDateTime& date) const override;
};
