#pragma once
#include "CZaraAppointmentPropertyList.h"
#include "afxdisp.h"

// Property ids of a rule's settings; 106-111 belong to the rule kinds.
enum ZaraRecurrencePropertyId {
    RECURRENCE_PROPERTY_START = 100,
    RECURRENCE_PROPERTY_TIME_START = 101,
    RECURRENCE_PROPERTY_TIME_FINISH = 102,
    RECURRENCE_PROPERTY_LIMIT_TYPE = 103,
    RECURRENCE_PROPERTY_LIMIT_COUNT = 104,
    RECURRENCE_PROPERTY_LIMIT_DATE = 105,
    RECURRENCE_PROPERTY_KIND_FIRST = 106,
};

// When a recurring series occurs: a start date, the times of day of each
// occurrence, a pattern (in the kinds) and a limit. A null date
// (zara::planner::NoOccurrence) stands for "no occurrence": the zero date is
// 30 December 1899, a day a series may meet.
class CZaraRecurrenceBaseRule : public CObject {
    DECLARE_SERIAL(CZaraRecurrenceBaseRule)
public:
    enum LimitType { LIMIT_NONE = 0, LIMIT_COUNT = 1, LIMIT_DATE = 2 };

    CZaraRecurrenceBaseRule() = default;
    ~CZaraRecurrenceBaseRule() override = default;

    void Serialize(CArchive& ar) override;

    virtual void GetProperties(CZaraAppointmentPropertyList& props) const;
    virtual void SetProperties(const CZaraAppointmentPropertyList& props);
    // Moves the start date onto the first date that the pattern allows.
    virtual void AdjustStart() {}
    // The start date when the limit lets the series begin, else the null
    // date.
    COleDateTime GetFirstOccurrence() const;
    // The first occurrence on or after the date.
    virtual COleDateTime GetOccurrenceFrom(const COleDateTime& date) const;
    // The occurrence that follows an occurrence.
    virtual COleDateTime GetOccurrenceAfter(const COleDateTime& date) const;
    // GetOccurrenceAfter, or none (a null date) when the rule gives no valid
    // later date: a walk over the occurrences of a damaged rule (a day 0, an
    // interval 0, from a file) ends instead of meeting one date forever.
    COleDateTime GetNextOccurrence(const COleDateTime& date) const;
    virtual COleDateTime GetReservedDate(const COleDateTime& date) const;
    virtual BOOL IsEqual(const CZaraRecurrenceBaseRule& other) const;
    virtual BOOL IsNotEqual(const CZaraRecurrenceBaseRule& other) const { return !IsEqual(other); }
    // Whether the kind's fields lie within their ranges. The setters refuse
    // values outside them; a rule read from a file or a property list may
    // still hold one, and then has no occurrence.
    virtual BOOL IsPatternValid() const { return TRUE; }

    // A new rule of the same class and settings; null when the class
    // cannot create objects.
    CZaraRecurrenceBaseRule* CreateCopy() const;

    // Keeps the date only (00:00).
    void SetStartDate(const COleDateTime& date);
    const COleDateTime& GetStartDate() const { return m_dtStart; }
    void SetTimeStart(const COleDateTimeSpan& span) { m_spanStart = span; }
    const COleDateTimeSpan& GetTimeStart() const { return m_spanStart; }
    void SetTimeFinish(const COleDateTimeSpan& span) { m_spanFinish = span; }
    const COleDateTimeSpan& GetTimeFinish() const { return m_spanFinish; }
    void SetLimitType(int nType) { m_nLimitType = nType; }
    int GetLimitType() const { return m_nLimitType; }
    void SetLimitDate(const COleDateTime& date) { m_dtLimit = date; }
    const COleDateTime& GetLimitDate() const { return m_dtLimit; }
    // A count below 1 is refused (FALSE): a series has at least one
    // occurrence. One read from a file or a property list is kept as it
    // is, and such a series has none.
    BOOL SetLimitCount(int nCount);
    int GetLimitCount() const { return m_nLimitCount; }
    void SetRuleID(int nID) { m_nRuleID = nID; }
    int GetRuleID() const { return m_nRuleID; }

protected:
    // The candidate, or the null date when it fails the kind's count limit
    // or the date limit (the limit date itself is allowed).
    COleDateTime WithinLimits(const COleDateTime& candidate, BOOL bPassesCount) const;
    // After a kind's part is loaded: a missing id becomes the kind's.
    void DefaultRuleID(int nID);

private:
    COleDateTime m_dtStart;
    COleDateTimeSpan m_spanStart;
    COleDateTimeSpan m_spanFinish;
    int m_nLimitType = LIMIT_NONE;
    COleDateTime m_dtLimit;
    int m_nLimitCount = 10;
    int m_nRuleID = 0;
};
