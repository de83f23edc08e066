#pragma once
#include "CZaraRecurrenceBaseRule.h"
#include "ZaraRecurrenceFields.h"

// Every N months on a fixed day, or on the Nth day of a kind (see
// zara::planner::GetPatternDay for the kinds).
class CZaraRecurrenceRuleMonthly : public CZaraRecurrenceBaseRule {
    DECLARE_SERIAL(CZaraRecurrenceRuleMonthly)
public:
    static const int kRuleID = 3;

    CZaraRecurrenceRuleMonthly() = default;

    void Serialize(CArchive& ar) override;
    void GetProperties(CZaraAppointmentPropertyList& props) const override;
    void SetProperties(const CZaraAppointmentPropertyList& props) override;
    void AdjustStart() override;
    COleDateTime GetOccurrenceAfter(const COleDateTime& date) const override;

    // May exceed the month's length: callers clamp.
    int GetDayInMonth(int nMonth, int nYear) const;

    // The setters refuse (FALSE) a value outside its range: pattern 0-1,
    // day from 1 (a day past the month's length falls on its last day),
    // intervals from 1, week index 0-4, day kind 0-9.
    BOOL SetPatternType(int nType);
    int GetPatternType() const { return m_nPattern; }
    BOOL SetDay(int nDay);
    int GetDay() const { return m_nDay; }
    BOOL SetDayInterval(int nMonths);
    int GetDayInterval() const { return m_nDayInterval; }
    BOOL SetWeekIndex(int nIndex);
    int GetWeekIndex() const { return m_nWeekIndex; }
    BOOL SetDayKind(int nKind);
    int GetDayKind() const { return m_nDayKind; }
    BOOL SetKindInterval(int nMonths);
    int GetKindInterval() const { return m_nKindInterval; }
    BOOL IsPatternValid() const override;
    // The interval of the pattern in use.
    int GetInterval() const { return m_nPattern == 0 ? m_nDayInterval : m_nKindInterval; }

private:
    zara::planner::RuleFields Fields() const;
    BOOL PassesCountLimit(const COleDateTime& candidate) const;

    int m_nPattern = 0;
    int m_nDay = 1;
    int m_nDayInterval = 1;
    int m_nWeekIndex = 0;
    int m_nDayKind = 0;
    int m_nKindInterval = 1;
};
