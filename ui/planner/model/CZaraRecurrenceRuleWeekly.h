#pragma once
#include "CZaraRecurrenceBaseRule.h"

// Every N weeks on the days of a mask (0x01 Monday .. 0x40 Sunday); the
// week runs Monday to Sunday.
class CZaraRecurrenceRuleWeekly : public CZaraRecurrenceBaseRule {
    DECLARE_SERIAL(CZaraRecurrenceRuleWeekly)
public:
    static const int kRuleID = 2;

    CZaraRecurrenceRuleWeekly() = default;

    void Serialize(CArchive& ar) override;
    void GetProperties(CZaraAppointmentPropertyList& props) const override;
    void SetProperties(const CZaraAppointmentPropertyList& props) override;
    void AdjustStart() override;
    COleDateTime GetOccurrenceAfter(const COleDateTime& date) const override;

    void SetWeekInterval(int nWeeks) { m_nInterval = nWeeks; }
    int GetWeekInterval() const { return m_nInterval; }
    // Ignored when the mask holds none of the seven day bits.
    void SetWeekDays(int nMask);
    int GetWeekDays() const { return m_nMask; }
    int GetFirstDay() const { return m_nFirstDay; }
    int GetLastDay() const { return m_nLastDay; }
    int GetDayCount() const { return m_nDayCount; }

    // Day bit <-> COleDateTime day of the week (1 Sunday .. 7 Saturday).
    static int DayOfWeekFromBit(int nBit);
    static int BitFromDayOfWeek(int nDayOfWeek);

private:
    BOOL PassesCountLimit(const COleDateTime& candidate) const;

    int m_nInterval = 1;
    int m_nMask = 0x01;
    int m_nFirstDay = 0x01;
    int m_nLastDay = 0x01;
    int m_nDayCount = 1;
};
