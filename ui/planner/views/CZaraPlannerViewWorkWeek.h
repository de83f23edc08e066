#pragma once
#include "CZaraPlannerViewDay.h"

// The working days of a week side by side, from Monday; only the date
// range differs from the day view.
class CZaraPlannerViewWorkWeek : public CZaraPlannerViewDay {
    DECLARE_DYNCREATE(CZaraPlannerViewWorkWeek)
public:
    CZaraPlannerViewWorkWeek();

    virtual BOOL IsFullWeek() const { return FALSE; }

    CString GetViewName() const override { return L"Work Week View"; }
    COleDateTime CalculateDateStart(const COleDateTime& date) const override;
    COleDateTime GetNextDateStart() const override;
    COleDateTime GetPrevDateStart() const override;
    void SetDate(const COleDateTime& date) override;
    void OnActivate(CZaraPlannerManagerCtrl* pPlanner, const CZaraPlannerView* pPrevView) override;

protected:
    // The days shown: the week, or the planner's working days.
    int GetWeekDayCount(const CZaraPlannerManagerCtrl* pPlanner) const;
};
