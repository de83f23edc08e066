/*
 * Declares the rule that repeats by days, which joins the base class's walk by overriding
 * GetOccurrenceAfter.
 */
#pragma once
#include "CZaraRecurrenceBaseRule.h"
#include "ZaraRecurrenceFields.h"

// Every N days, or every weekday (Monday to Friday).
class CZaraRecurrenceRuleDaily : public CZaraRecurrenceBaseRule {
    DECLARE_SERIAL(CZaraRecurrenceRuleDaily)
public:
    enum DailyType { DAILY_EVERY_N_DAYS = 0, DAILY_EVERY_WEEKDAY = 1 };
    // Given on loading to a rule whose data holds no id.
    static const int kRuleID = 1;

    CZaraRecurrenceRuleDaily() = default;

    void Serialize(CArchive& ar) override;
    void GetProperties(CZaraAppointmentPropertyList& props) const override;
    void SetProperties(const CZaraAppointmentPropertyList& props) override;
    void AdjustStart() override;
    COleDateTime GetOccurrenceAfter(const COleDateTime& date) const override;

    // Any type other than DAILY_EVERY_WEEKDAY is treated as every N days.
    void SetDailyType(int nType) { m_nDailyType = nType; }
    int GetDailyType() const { return m_nDailyType; }
    // Values are not checked here; one below 1 leaves the series with its start date at most.
    void SetDayInterval(int nDays) { m_nInterval = nDays; }
    int GetDayInterval() const { return m_nInterval; }

private:
    zara::planner::RuleFields Fields() const;
    BOOL PassesCountLimit(const COleDateTime& candidate) const;

    int m_nDailyType = DAILY_EVERY_N_DAYS;
    int m_nInterval = 1;
};
