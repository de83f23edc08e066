#pragma once
#include "CZaraRecurrenceBaseRule.h"
#include "ZaraRecurrenceFields.h"

// Every year in one month, on a fixed day or on the Nth day of a kind.
class CZaraRecurrenceRuleYearly : public CZaraRecurrenceBaseRule {
    DECLARE_SERIAL(CZaraRecurrenceRuleYearly)
public:
    static const int kRuleID = 4;

    CZaraRecurrenceRuleYearly() = default;

    void Serialize(CArchive& ar) override;
    void GetProperties(CZaraAppointmentPropertyList& props) const override;
    void SetProperties(const CZaraAppointmentPropertyList& props) override;
    void AdjustStart() override;
    COleDateTime GetOccurrenceAfter(const COleDateTime& date) const override;

    // The pattern's day in the active month; may exceed the month's length.
    int GetDayInYear(int nYear) const;

    // The setters refuse (FALSE) a value outside its range: pattern 0-1,
    // months 1-12, day 1-31, week index 0-4, day kind 0-9.
    BOOL SetPatternType(int nType);
    int GetPatternType() const { return m_nPattern; }
    BOOL SetDayMonth(int nMonth);
    int GetDayMonth() const { return m_nDayMonth; }
    BOOL SetDay(int nDay);
    int GetDay() const { return m_nDay; }
    BOOL SetWeekIndex(int nIndex);
    int GetWeekIndex() const { return m_nWeekIndex; }
    BOOL SetDayKind(int nKind);
    int GetDayKind() const { return m_nDayKind; }
    BOOL SetKindMonth(int nMonth);
    int GetKindMonth() const { return m_nKindMonth; }
    BOOL IsPatternValid() const override;
    // The month of the pattern in use.
    int GetMonth() const { return m_nPattern == 0 ? m_nDayMonth : m_nKindMonth; }

private:
    zara::planner::RuleFields Fields() const;
    BOOL PassesCountLimit(const COleDateTime& candidate) const;

    int m_nPattern = 0;
    int m_nDayMonth = 1;
    int m_nDay = 1;
    int m_nWeekIndex = 0;
    int m_nDayKind = 0;
    int m_nKindMonth = 1;
};
