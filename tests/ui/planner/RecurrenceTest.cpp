#include "CZaraAppointment.h"
#include "CZaraAppointmentProperty.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraRecurrence.h"
#include "CZaraRecurrenceRuleDaily.h"
#include "CZaraRecurrenceRuleMonthly.h"
#include "CZaraRecurrenceRuleWeekly.h"
#include "CZaraRecurrenceRuleYearly.h"
#include "PlannerTestSupport.h"
#include "RefusedAppointments.h"
#include "ZaraPlannerDates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

COleDateTime At(int y, int m, int d, int h = 0, int mi = 0)
{
    return COleDateTime(y, m, d, h, mi, 0);
}

typedef CArray<CZaraAppointment*, CZaraAppointment*> AppArray;

// "05 09:00-10:00" per occurrence, in result order; frees them.
std::string Describe(AppArray& apps)
{
    std::string text;
    for (INT_PTR i = 0; i < apps.GetSize(); ++i) {
        text += (text.empty() ? "" : " ") +
                std::string(CStringA(apps[i]->GetStart().Format(L"%d %H:%M") + L"-" +
                                     apps[i]->GetFinish().Format(L"%H:%M")));
        delete apps[i];
    }
    apps.RemoveAll();
    return text;
}

class RecurrenceTest : public ::testing::Test {
protected:
    // A daily series from 1 May 2024 of the given hours each day.
    void MakeMaster(int nStartHour, int nHours)
    {
        CZaraRecurrenceRuleDaily rule;
        rule.SetRuleID(CZaraRecurrenceRuleDaily::kRuleID);
        rule.SetStartDate(At(2024, 5, 1));
        rule.SetTimeStart(COleDateTimeSpan(0, nStartHour, 0, 0));
        rule.SetTimeFinish(COleDateTimeSpan(0, nStartHour + nHours, 0, 0));
        m_pRecurrence = new CZaraRecurrence;
        m_pRecurrence->SetRule(&rule);
        m_master.SetRecurrence(m_pRecurrence);
        m_master.SetRecurrenceID(1);
    }

    std::string Query(const COleDateTime& from, const COleDateTime& to)
    {
        AppArray apps;
        m_pRecurrence->QueryOccurrences(apps, from, to);
        return Describe(apps);
    }

    // Changes an occurrence as a user would and records it.
    void Change(const COleDateTime& date, const std::function<void(CZaraAppointment&)>& edit)
    {
        std::unique_ptr<CZaraAppointment> occurrence(m_pRecurrence->CreateOccurrence(date));
        ASSERT_NE(nullptr, occurrence);
        edit(*occurrence);
        CZaraAppointmentPropertyList props;
        occurrence->GetProperties(props);
        m_pRecurrence->SetException(date, props, FALSE);
    }

    FakeLocaleScope m_locale;
    CZaraAppointment m_master;
    CZaraRecurrence* m_pRecurrence = nullptr;
};

}  // namespace

TEST_F(RecurrenceTest, MovedOccurrenceIsFoundOnItsNewDay)
{
    MakeMaster(9, 1);
    Change(At(2024, 5, 5), [](CZaraAppointment& app) {
        app.SetInterval(At(2024, 5, 9, 14), At(2024, 5, 9, 15));
    });
    EXPECT_EQ("09 14:00-15:00 09 09:00-10:00", Query(At(2024, 5, 9), At(2024, 5, 9, 23, 59)));
    EXPECT_EQ("", Query(At(2024, 5, 5), At(2024, 5, 5, 23, 59)));
    EXPECT_EQ("04 09:00-10:00 06 09:00-10:00", Query(At(2024, 5, 4), At(2024, 5, 6, 23, 59)));
}

TEST_F(RecurrenceTest, AMovedOccurrenceEndingAtTheRangeStartIsLeftOut)
{
    MakeMaster(9, 1);
    Change(At(2024, 5, 5), [](CZaraAppointment& app) {
        app.SetInterval(At(2024, 5, 4, 23), At(2024, 5, 5));
    });
    EXPECT_EQ("06 09:00-10:00", Query(At(2024, 5, 5), At(2024, 5, 6, 23, 59)));
    EXPECT_EQ("04 23:00-00:00 04 09:00-10:00", Query(At(2024, 5, 4), At(2024, 5, 4, 23, 59)));
}

TEST_F(RecurrenceTest, DeletedOccurrenceIsNeverProduced)
{
    MakeMaster(9, 1);
    CZaraAppointmentPropertyList none;
    m_pRecurrence->SetException(At(2024, 5, 3), none, TRUE);
    EXPECT_EQ(nullptr, m_pRecurrence->CreateOccurrence(At(2024, 5, 3)));
    EXPECT_EQ("02 09:00-10:00 04 09:00-10:00", Query(At(2024, 5, 2), At(2024, 5, 4, 23, 59)));
}

TEST_F(RecurrenceTest, OccurrencesEndingAtTheRangeStartAreLeftOut)
{
    // Three-day occurrences from 00:00: a query for 10 May sees the ones of 8, 9 and 10 May.
    MakeMaster(0, 72);
    EXPECT_EQ("08 00:00-00:00 09 00:00-00:00 10 00:00-00:00", Query(At(2024, 5, 10), At(2024, 5, 10, 23, 59)));

    // Zero-length at the range start is kept; ending there is not.
    CZaraAppointment zero;
    CZaraRecurrenceRuleDaily rule;
    rule.SetStartDate(At(2024, 5, 1));
    auto* pRecurrence = new CZaraRecurrence;
    pRecurrence->SetRule(&rule);
    zero.SetRecurrence(pRecurrence);
    zero.SetRecurrenceID(2);
    AppArray apps;
    pRecurrence->QueryOccurrences(apps, At(2024, 5, 3), At(2024, 5, 3, 12));
    EXPECT_EQ("03 00:00-00:00", Describe(apps));
}

// An all-day occurrence finishes at 00:00 of its last day and still fills
// that whole day: a window on that day shows it, whether the occurrence was
// changed to all day or its series is one of all-day appointments.
TEST_F(RecurrenceTest, AnAllDayOccurrenceIsFoundOnItsLastDay)
{
    // 4 May's occurrence of a 9:00-10:00 series moved to all day on 4 and 5 May.
    MakeMaster(9, 1);
    Change(At(2024, 5, 4), [](CZaraAppointment& app) {
        app.SetAllDay(TRUE);
        app.SetInterval(At(2024, 5, 4), At(2024, 5, 5));
    });
    // All day on two days, every third day from 1 May: 1-2, 4-5, 7-8 May.
    CZaraAppointment twoDays;
    CZaraRecurrenceRuleDaily rule;
    rule.SetRuleID(CZaraRecurrenceRuleDaily::kRuleID);
    rule.SetStartDate(At(2024, 5, 1));
    rule.SetDayInterval(3);
    rule.SetTimeFinish(COleDateTimeSpan(1, 0, 0, 0));
    auto* pTwoDays = new CZaraRecurrence;
    pTwoDays->SetRule(&rule);
    twoDays.SetRecurrence(pTwoDays);
    twoDays.SetRecurrenceID(2);
    twoDays.SetAllDay(TRUE);

    const struct {
        const char* pszCase;
        CZaraRecurrence* pRecurrence;
        COleDateTime from, to;
        const char* pszExpected;
    } cases[] = {
        {"changed, its first day", m_pRecurrence, At(2024, 5, 4), At(2024, 5, 4, 23, 59), "04 00:00-00:00"},
        {"changed, its last day", m_pRecurrence, At(2024, 5, 5), At(2024, 5, 5, 23, 59),
         "04 00:00-00:00 05 09:00-10:00"},
        {"changed, the afternoon of its last day", m_pRecurrence, At(2024, 5, 5, 12), At(2024, 5, 5, 23, 59),
         "04 00:00-00:00"},
        {"changed, the day after", m_pRecurrence, At(2024, 5, 6), At(2024, 5, 6, 23, 59), "06 09:00-10:00"},
        {"series, its first day", pTwoDays, At(2024, 5, 4), At(2024, 5, 4, 23, 59), "04 00:00-00:00"},
        {"series, its last day", pTwoDays, At(2024, 5, 5), At(2024, 5, 5, 23, 59), "04 00:00-00:00"},
        {"series, the day after", pTwoDays, At(2024, 5, 6), At(2024, 5, 6, 23, 59), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        AppArray apps;
        c.pRecurrence->QueryOccurrences(apps, c.from, c.to);
        EXPECT_EQ(c.pszExpected, Describe(apps));
    }
}

TEST_F(RecurrenceTest, ExceptionsHoldOnlyWhatDiffers)
{
    MakeMaster(9, 1);
    Change(At(2024, 5, 2), [](CZaraAppointment&) {});
    EXPECT_EQ(0, m_pRecurrence->GetExceptionCount());

    Change(At(2024, 5, 2), [](CZaraAppointment& app) { app.SetDescription(L"Changed"); });
    auto* pRecord = m_pRecurrence->FindException(At(2024, 5, 2));
    ASSERT_NE(nullptr, pRecord);
    EXPECT_EQ(1, pRecord->m_Properties.GetCount());
    EXPECT_TRUE(pRecord->m_Properties.PropertyExists(APPOINTMENT_PROPERTY_DESCRIPTION));

    Change(At(2024, 5, 2), [](CZaraAppointment& app) {
        app.SetInterval(At(2024, 5, 2, 11), At(2024, 5, 2, 12));
    });
    EXPECT_EQ(3, pRecord->m_Properties.GetCount());
    std::unique_ptr<CZaraAppointment> occurrence(m_pRecurrence->CreateOccurrence(At(2024, 5, 2)));
    EXPECT_EQ(CString(L"Changed"), occurrence->GetDescription());
    EXPECT_EQ(At(2024, 5, 2, 11), occurrence->GetStart());
    EXPECT_TRUE(occurrence->IsRecurrenceException());
}

// A change given finish first is recorded as it is given: the occurrence
// takes the two times in order, and a query finds it wherever the time
// between them meets the window.
TEST_F(RecurrenceTest, AChangeGivenFinishFirstIsRecordedAsGiven)
{
    MakeMaster(9, 1);
    CZaraAppointmentPropertyList props;
    props.Add(APPOINTMENT_PROPERTY_START, new CZaraAppointmentProperty(At(2024, 5, 2, 12)));
    props.Add(APPOINTMENT_PROPERTY_FINISH, new CZaraAppointmentProperty(At(2024, 5, 2, 11)));
    m_pRecurrence->SetException(At(2024, 5, 2), props, FALSE);
    const auto* pRecord = m_pRecurrence->FindException(At(2024, 5, 2));
    ASSERT_NE(nullptr, pRecord);
    EXPECT_EQ(At(2024, 5, 2, 12), pRecord->m_dtStart);
    EXPECT_EQ(At(2024, 5, 2, 11), pRecord->m_dtFinish);
    EXPECT_EQ("02 11:00-12:00", Query(At(2024, 5, 2, 11, 15), At(2024, 5, 2, 11, 45)));
    EXPECT_EQ("02 11:00-12:00", Query(At(2024, 5, 2, 11, 30), At(2024, 5, 2, 13)));
    EXPECT_EQ("02 11:00-12:00 01 09:00-10:00", Query(At(2024, 5, 1, 9, 30), At(2024, 5, 2, 11, 30)));
}

TEST_F(RecurrenceTest, SetRuleReplacesRuleAndExceptions)
{
    MakeMaster(9, 1);
    Change(At(2024, 5, 2), [](CZaraAppointment& app) { app.SetDescription(L"Changed"); });
    m_pRecurrence->SetRule(nullptr);
    EXPECT_EQ(1, m_pRecurrence->GetExceptionCount());
    ASSERT_NE(nullptr, m_pRecurrence->GetRule());
    CZaraRecurrenceRuleDaily rule;
    rule.SetStartDate(At(2024, 6, 1));
    m_pRecurrence->SetRule(&rule);
    EXPECT_EQ(0, m_pRecurrence->GetExceptionCount());
    EXPECT_NE(&rule, m_pRecurrence->GetRule());
    EXPECT_EQ(At(2024, 6, 1), m_pRecurrence->GetRule()->GetStartDate());
}

// This file's own names for the tests below, apart from those of the
// other tests compiled with it in one batch.
namespace recurrence_test_unit {

// A daily rule that notes its destruction. While one is held its memory
// stays after a delete, so a test can tell without touching freed memory.
class CNotedDailyRule : public CZaraRecurrenceRuleDaily {
    DECLARE_DYNCREATE(CNotedDailyRule)
public:
    ~CNotedDailyRule() override { Destroyed().push_back(this); }
    static void operator delete(void* p)
    {
        if (Held().count(p) == 0)
            ::operator delete(p);
    }
    static std::vector<const void*>& Destroyed()
    {
        static std::vector<const void*> log;
        return log;
    }
    static std::set<const void*>& Held()
    {
        static std::set<const void*> held;
        return held;
    }
};
IMPLEMENT_DYNCREATE(CNotedDailyRule, CZaraRecurrenceRuleDaily)

// Holds a rule's memory for its life, and frees it at the end when the
// rule was destroyed meanwhile.
class HeldRule {
public:
    explicit HeldRule(const CZaraRecurrenceBaseRule* pRule)
        : m_pRule(pRule), m_nLogged(CNotedDailyRule::Destroyed().size())
    {
        CNotedDailyRule::Held().insert(pRule);
    }
    ~HeldRule()
    {
        CNotedDailyRule::Held().erase(m_pRule);
        if (WasDestroyed())
            ::operator delete(const_cast<CZaraRecurrenceBaseRule*>(m_pRule));
    }
    HeldRule(const HeldRule&) = delete;
    HeldRule& operator=(const HeldRule&) = delete;
    bool WasDestroyed() const
    {
        const std::vector<const void*>& log = CNotedDailyRule::Destroyed();
        return std::find(log.begin() + static_cast<std::ptrdiff_t>(m_nLogged), log.end(), m_pRule) != log.end();
    }

private:
    const CZaraRecurrenceBaseRule* m_pRule;
    size_t m_nLogged;
};

// Giving a recurrence the rule it already owns changes nothing: the rule
// is neither deleted nor copied from freed memory, and the exceptions stay.
TEST(RecurrenceOwnRule, SettingTheOwnedRuleAgainChangesNothing)
{
    FakeLocaleScope locale;
    CZaraAppointment master;
    {
        CNotedDailyRule rule;
        rule.SetStartDate(At(2024, 5, 1));
        rule.SetTimeStart(COleDateTimeSpan(0, 9, 0, 0));
        rule.SetTimeFinish(COleDateTimeSpan(0, 10, 0, 0));
        auto* pRecurrence = new CZaraRecurrence;
        pRecurrence->SetRule(&rule);
        master.SetRecurrence(pRecurrence);
        master.SetRecurrenceID(1);
    }
    CZaraRecurrence* pRecurrence = master.GetRecurrence();
    ASSERT_NE(nullptr, pRecurrence);
    CZaraAppointmentPropertyList changed;
    {
        std::unique_ptr<CZaraAppointment> occurrence(pRecurrence->CreateOccurrence(At(2024, 5, 2)));
        ASSERT_NE(nullptr, occurrence);
        occurrence->SetDescription(L"Changed");
        occurrence->GetProperties(changed);
    }
    pRecurrence->SetException(At(2024, 5, 2), changed, FALSE);
    ASSERT_EQ(1, pRecurrence->GetExceptionCount());

    const CZaraRecurrenceBaseRule* pOwned = pRecurrence->GetRule();
    ASSERT_NE(nullptr, pOwned);
    ASSERT_TRUE(pOwned->IsKindOf(RUNTIME_CLASS(CNotedDailyRule)));
    HeldRule held(pOwned);
    pRecurrence->SetRule(pOwned);
    EXPECT_FALSE(held.WasDestroyed()) << "the owned rule was deleted";
    EXPECT_EQ(pOwned, pRecurrence->GetRule());
    EXPECT_EQ(1, pRecurrence->GetExceptionCount());
    if (!held.WasDestroyed() && pRecurrence->GetRule() == pOwned) {
        EXPECT_EQ(At(2024, 5, 1), pOwned->GetStartDate());
        EXPECT_EQ(COleDateTimeSpan(0, 9, 0, 0), pOwned->GetTimeStart());
    }
}

// A rule's null or invalid date is copied as its day count: copying reads
// it back as a date, and nothing raises an error on the way.
TEST(RecurrenceRuleCopy, ANullOrInvalidLimitDateIsCopied)
{
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    const struct {
        const char* pszName;
        COleDateTime limit;
        DATE dtCopied;
    } cases[] = {
        {"null", nullDate, 0.0},
        {"invalid", COleDateTime(3000000.0), 3000000.0},
        {"valid", At(2024, 6, 30), At(2024, 6, 30).m_dt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraRecurrenceRuleDaily rule;
        rule.SetStartDate(At(2024, 5, 1));
        rule.SetLimitType(CZaraRecurrenceBaseRule::LIMIT_DATE);
        rule.SetLimitDate(c.limit);
        CZaraRecurrence recurrence;
        try {
            recurrence.SetRule(&rule);
        } catch (const _com_error& e) {
            ADD_FAILURE() << "copying the rule raised " << std::hex << e.Error();
            continue;
        }
        const CZaraRecurrenceBaseRule* pCopy = recurrence.GetRule();
        ASSERT_NE(nullptr, pCopy);
        EXPECT_EQ(c.dtCopied, pCopy->GetLimitDate().m_dt);
        EXPECT_EQ(At(2024, 5, 1), pCopy->GetStartDate());
        EXPECT_EQ(CZaraRecurrenceBaseRule::LIMIT_DATE, pCopy->GetLimitType());
    }
}

}  // namespace recurrence_test_unit

TEST_F(RecurrenceTest, ArchiveKeepsExceptions)
{
    MakeMaster(9, 1);
    Change(At(2024, 5, 2), [](CZaraAppointment& app) { app.SetDescription(L"Changed"); });
    CZaraAppointmentPropertyList none;
    m_pRecurrence->SetException(At(2024, 5, 3), none, TRUE);
    const std::vector<BYTE> bytes = StoreObject(*m_pRecurrence);

    CZaraRecurrence read;
    LoadObject(read, bytes);
    ASSERT_NE(nullptr, read.GetRule());
    EXPECT_TRUE(read.GetRule()->IsEqual(*m_pRecurrence->GetRule()));
    EXPECT_EQ(2, read.GetExceptionCount());
    auto* pDeleted = read.FindException(At(2024, 5, 3));
    ASSERT_NE(nullptr, pDeleted);
    EXPECT_TRUE(pDeleted->m_bDeleted);
    EXPECT_EQ(0, pDeleted->m_Properties.GetCount());
    auto* pChanged = read.FindException(At(2024, 5, 2));
    ASSERT_NE(nullptr, pChanged);
    EXPECT_TRUE(pChanged->m_Properties.IsEqual(m_pRecurrence->FindException(At(2024, 5, 2))->m_Properties));

    // The deleted record carries no property list: writing it alone is
    // key, start, finish and flag after the rule and the count.
    CZaraRecurrence onlyDeleted;
    CZaraAppointment master;
    CZaraRecurrenceRuleDaily rule;
    onlyDeleted.SetRule(&rule);
    onlyDeleted.SetAppointment(&master);
    onlyDeleted.SetException(At(2024, 5, 3), none, TRUE);
    CZaraRecurrence noExceptions;
    noExceptions.SetRule(&rule);
    EXPECT_EQ(StoreObject(noExceptions).size() + 3 * 12 + 4, StoreObject(onlyDeleted).size());
}

// A yearly series read from an archive that the mutation run damaged (its
// rule's day became 0): every "next" occurrence was the same date and the
// walk over the occurrences never ended.
const BYTE kYearlyDayZero[] = {
    0xff, 0xff, 0x01, 0x00, 0x10, 0x00, 0x43, 0x5a, 0x61, 0x72, 0x61, 0x41, 0x70, 0x70, 0x6f, 0x69,
    0x6e, 0x74, 0x6d, 0x65, 0x6e, 0x74, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x8c, 0x52,
    0xe6, 0x40, 0x00, 0x00, 0x00, 0x00, 0xab, 0xaa, 0xaa, 0xaa, 0x8e, 0x52, 0xe6, 0x40, 0xff, 0xfe,
    0xff, 0x0b, 0x4e, 0x00, 0x69, 0x00, 0x67, 0x00, 0x68, 0x00, 0x74, 0x00, 0x20, 0x00, 0x73, 0x00,
    0x68, 0x00, 0x69, 0x00, 0x66, 0x00, 0x74, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff,
    0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0xff, 0xff, 0x01, 0x00, 0x0f, 0x00, 0x43, 0x5a, 0x61, 0x72, 0x61, 0x52, 0x65, 0x63, 0x75, 0x72,
    0x72, 0x65, 0x6e, 0x63, 0x65, 0xff, 0xff, 0x02, 0x00, 0x19, 0x00, 0x43, 0x5a, 0x61, 0x72, 0x61,
    0x52, 0x65, 0x63, 0x75, 0x72, 0x72, 0x65, 0x6e, 0x63, 0x65, 0x52, 0x75, 0x6c, 0x65, 0x59, 0x65,
    0x61, 0x72, 0x6c, 0x79, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x52, 0xe6, 0x40,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xd8, 0x3f, 0x00, 0x00, 0x00, 0x00,
    0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0xdd, 0x3f, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x80, 0x30, 0xe6, 0x40, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
};

// A daily rule every 0 days, as a damaged file may give it.
TEST(RecurrenceDamagedRules, RulesThatDoNotMoveForwardEndTheirWalk)
{
    CMemFile file(const_cast<BYTE*>(kYearlyDayZero), sizeof(kYearlyDayZero));
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CZaraAppointment> yearly(
        static_cast<CZaraAppointment*>(ar.ReadObject(RUNTIME_CLASS(CZaraAppointment))));
    ASSERT_NE(nullptr, yearly);
    ASSERT_NE(nullptr, yearly->GetRecurrence());
    AppArray apps;
    yearly->GetRecurrence()->QueryOccurrences(apps, At(2023, 1, 1), At(2030, 1, 1));
    EXPECT_LE(apps.GetSize(), 1);
    Describe(apps);

    CZaraRecurrenceRuleDaily daily;
    daily.SetDayInterval(0);
    daily.SetStartDate(At(2024, 3, 1));
    daily.SetTimeStart(COleDateTimeSpan(0, 9, 0, 0));
    daily.SetTimeFinish(COleDateTimeSpan(0, 10, 0, 0));
    CZaraAppointment master;
    master.SetInterval(At(2024, 3, 1, 9), At(2024, 3, 1, 10));
    auto* pRecurrence = new CZaraRecurrence;
    pRecurrence->SetRule(&daily);
    master.SetRecurrence(pRecurrence);
    pRecurrence->QueryOccurrences(apps, At(2024, 2, 1), At(2024, 6, 1));
    EXPECT_LE(apps.GetSize(), 1);
    Describe(apps);
    EXPECT_EQ(zara::planner::NoOccurrence(), daily.GetNextOccurrence(At(2024, 3, 1)));
    EXPECT_EQ(zara::planner::NoOccurrence(), daily.GetOccurrenceFrom(At(2024, 3, 5)));
}

// Damaged series whose objects refer back to one read before, as the
// archive format lets a tag do. Each object has one owner, so every such
// reference is refused; before, the reader deleted the shared object twice
// or used one it had already deleted.
TEST(RecurrenceDamagedRules, ReferencesBackToObjectsReadBeforeAreRefused)
{
    CZaraRecurrenceRuleDaily rule;
    rule.SetStartDate(At(2024, 5, 1));
    rule.SetTimeStart(COleDateTimeSpan(0, 9, 0, 0));
    rule.SetTimeFinish(COleDateTimeSpan(0, 10, 0, 0));
    CZaraAppointmentPropertyList props;
    props.Add(1, new CZaraAppointmentProperty(At(2024, 5, 2, 11)));
    auto exception = [](CArchive& ar, int nDay) {
        ar << At(2024, 5, nDay) << At(2024, 5, nDay, 11) << At(2024, 5, nDay, 12) << static_cast<LONG>(0);
    };
    const struct {
        const char* pszCase;
        std::function<void(CArchive&)> write;
    } kCases[] = {
        {"one property list for two exceptions",
         [&](CArchive& ar) {
             ar.WriteObject(&rule);
             ar << static_cast<LONG>(2);
             exception(ar, 2);
             ar.WriteObject(&props);
             exception(ar, 3);
             ar.WriteObject(&props);
         }},
        {"the rule again as an exception's property list",
         [&](CArchive& ar) {
             ar.WriteObject(&rule);
             ar << static_cast<LONG>(1);
             exception(ar, 2);
             ar.WriteObject(&rule);
         }},
        {"one property under two ids",
         [&](CArchive& ar) {
             ar.WriteObject(&rule);
             ar << static_cast<LONG>(1);
             exception(ar, 2);
             // The list written by hand, numbered as a reader numbers it.
             ar.WriteClass(RUNTIME_CLASS(CZaraAppointmentPropertyList));
             ar.MapObject(&props);
             ar << static_cast<LONG>(2);
             CZaraAppointmentBaseProperty* pProperty = props.Get(1);
             ar << static_cast<DWORD>(1);
             ar.WriteObject(pProperty);
             ar << static_cast<DWORD>(2);
             ar.WriteObject(pProperty);
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        const std::vector<BYTE> bytes = Archived(c.write);
        CZaraRecurrence read;
        UINT nCause = 0;
        try {
            LoadObject(read, bytes);
        } catch (CArchiveException* e) {
            nCause = static_cast<UINT>(e->m_cause);
            e->Delete();
        }
        EXPECT_EQ(static_cast<UINT>(CArchiveException::badIndex), nCause);
    }
}

// A changed occurrence's record whose finish comes before its start (no
// change made through the storage writes one; an application's or another
// program's file may) is read as it is and used: a query finds the
// occurrence wherever the time between its two ends meets the window, the
// occurrence takes its times in order, and the series is stored and read
// back unchanged.
TEST(RecurrenceDamagedRules, AnExceptionRecordEndingBeforeItStartsIsLoadedAndUsed)
{
    CZaraRecurrenceRuleDaily rule;
    rule.SetStartDate(At(2024, 5, 1));
    rule.SetTimeStart(COleDateTimeSpan(0, 9, 0, 0));
    rule.SetTimeFinish(COleDateTimeSpan(0, 10, 0, 0));
    const struct {
        const char* pszCase;
        COleDateTime start, finish;
        LONG nDeleted;
        const char* pszInside;   // a query of 2 May 11:15-11:45
        const char* pszDay;      // a query of 2 May
        const char* pszJanuary;  // a query of 1 January 2024
    } kCases[] = {
        {"in order", At(2024, 5, 2, 11), At(2024, 5, 2, 12), 0, "02 11:00-12:00", "02 11:00-12:00", ""},
        {"no time at all", At(2024, 5, 2, 11), At(2024, 5, 2, 11), 0, "", "02 11:00-11:00", ""},
        {"finish an hour before the start", At(2024, 5, 2, 12), At(2024, 5, 2, 11), 0, "02 11:00-12:00",
         "02 11:00-12:00", ""},
        {"finish a year before the start", At(2024, 5, 2, 11), At(2023, 5, 2, 11), 0, "", "02 11:00-11:00",
         "02 11:00-11:00"},
        {"a deleted record ending before it starts", At(2024, 5, 2, 12), At(2024, 5, 2, 11), 1, "", "", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        // The record's times are its properties' too, as a change writes them.
        CZaraAppointmentPropertyList props;
        props.Add(APPOINTMENT_PROPERTY_START, new CZaraAppointmentProperty(c.start));
        props.Add(APPOINTMENT_PROPERTY_FINISH, new CZaraAppointmentProperty(c.finish));
        props.Add(APPOINTMENT_PROPERTY_DESCRIPTION, new CZaraAppointmentProperty(CString(L"Moved")));
        const std::vector<BYTE> bytes = Archived([&](CArchive& ar) {
            ar.WriteObject(&rule);
            ar << static_cast<LONG>(1);
            ar << At(2024, 5, 2) << c.start << c.finish << c.nDeleted;
            if (c.nDeleted == 0)
                ar.WriteObject(&props);
        });
        auto* pRead = new CZaraRecurrence;
        try {
            LoadObject(*pRead, bytes);
        } catch (CException* e) {
            e->Delete();
            ADD_FAILURE() << "refused";
        }
        ASSERT_EQ(1, pRead->GetExceptionCount());
        const auto* pRecord = pRead->FindException(At(2024, 5, 2));
        ASSERT_NE(nullptr, pRecord);
        EXPECT_EQ(c.start, pRecord->m_dtStart);
        EXPECT_EQ(c.finish, pRecord->m_dtFinish);

        FakeLocaleScope locale;
        CZaraAppointment master;
        master.SetInterval(At(2024, 5, 1, 9), At(2024, 5, 1, 10));
        master.SetRecurrence(pRead);
        master.SetRecurrenceID(1);
        AppArray apps;
        pRead->QueryOccurrences(apps, At(2024, 5, 2, 11, 15), At(2024, 5, 2, 11, 45));
        EXPECT_EQ(c.pszInside, Describe(apps));
        pRead->QueryOccurrences(apps, At(2024, 5, 2), At(2024, 5, 2, 23, 59));
        EXPECT_EQ(c.pszDay, Describe(apps));
        pRead->QueryOccurrences(apps, At(2024, 1, 1), At(2024, 1, 1, 23, 59));
        EXPECT_EQ(c.pszJanuary, Describe(apps));

        // Stored and read back, the series is the one that was read.
        const std::vector<BYTE> stored = StoreObject(*pRead);
        CZaraRecurrence again;
        LoadObject(again, stored);
        EXPECT_EQ(stored, StoreObject(again));
    }
}

namespace {

// The rule of a table row, built afresh for every use.
typedef std::function<std::unique_ptr<CZaraRecurrenceBaseRule>()> RuleMaker;

std::unique_ptr<CZaraRecurrenceBaseRule> EveryNDays(const COleDateTime& start, int nDays)
{
    auto rule = std::make_unique<CZaraRecurrenceRuleDaily>();
    rule->SetRuleID(CZaraRecurrenceRuleDaily::kRuleID);
    rule->SetStartDate(start);
    rule->SetDayInterval(nDays);
    return rule;
}

std::unique_ptr<CZaraRecurrenceBaseRule> Weekly(const COleDateTime& start, int nMask, int nWeeks = 1)
{
    auto rule = std::make_unique<CZaraRecurrenceRuleWeekly>();
    rule->SetRuleID(CZaraRecurrenceRuleWeekly::kRuleID);
    rule->SetStartDate(start);
    rule->SetWeekDays(nMask);
    rule->SetWeekInterval(nWeeks);
    return rule;
}

std::unique_ptr<CZaraRecurrenceBaseRule> MonthlyOnDay(const COleDateTime& start, int nDay)
{
    auto rule = std::make_unique<CZaraRecurrenceRuleMonthly>();
    rule->SetRuleID(CZaraRecurrenceRuleMonthly::kRuleID);
    rule->SetStartDate(start);
    rule->SetDay(nDay);
    return rule;
}

std::unique_ptr<CZaraRecurrenceBaseRule> YearlyOn(const COleDateTime& start, int nMonth, int nDay)
{
    auto rule = std::make_unique<CZaraRecurrenceRuleYearly>();
    rule->SetRuleID(CZaraRecurrenceRuleYearly::kRuleID);
    rule->SetStartDate(start);
    rule->SetDayMonth(nMonth);
    rule->SetDay(nDay);
    return rule;
}

// The rule's limit as damaged input gives it: the setter refuses such
// counts, a property list (as a copy or a file brings it) does not.
CZaraRecurrenceBaseRule& WithCount(CZaraRecurrenceBaseRule& rule, long nCount)
{
    CZaraAppointmentPropertyList props;
    props.Add(RECURRENCE_PROPERTY_LIMIT_TYPE, new CZaraAppointmentProperty(long(CZaraRecurrenceBaseRule::LIMIT_COUNT)));
    props.Add(RECURRENCE_PROPERTY_LIMIT_COUNT, new CZaraAppointmentProperty(nCount));
    rule.SetProperties(props);
    return rule;
}

CZaraRecurrenceBaseRule& WithEndDate(CZaraRecurrenceBaseRule& rule, const COleDateTime& end)
{
    rule.SetLimitType(CZaraRecurrenceBaseRule::LIMIT_DATE);
    rule.SetLimitDate(end);
    return rule;
}

// A master appointment of the rule from nHour:nMinute lasting nHours, and
// its occurrences over [from, to] as "2024-03-01 23:00" each, in order of
// their starts.
class SeriesQuery {
public:
    SeriesQuery(CZaraRecurrenceBaseRule& rule, int nHour, int nMinute, int nHours)
    {
        rule.SetTimeStart(COleDateTimeSpan(0, nHour, nMinute, 0));
        rule.SetTimeFinish(COleDateTimeSpan(0, nHour, nMinute, 0) + COleDateTimeSpan(0, nHours, 0, 0));
        m_pRecurrence = new CZaraRecurrence;
        m_pRecurrence->SetRule(&rule);
        m_master.SetRecurrence(m_pRecurrence);
        m_master.SetRecurrenceID(7);
    }

    std::string Starts(const COleDateTime& from, const COleDateTime& to)
    {
        AppArray apps;
        m_pRecurrence->QueryOccurrences(apps, from, to);
        std::vector<std::string> starts;
        for (INT_PTR i = 0; i < apps.GetSize(); ++i) {
            starts.push_back(std::string(CStringA(apps[i]->GetStart().Format(L"%Y-%m-%d %H:%M"))));
            delete apps[i];
        }
        std::sort(starts.begin(), starts.end());
        std::string text;
        for (const std::string& s : starts)
            text += (text.empty() ? "" : ", ") + s;
        return text;
    }

    const CZaraAppointment& Master() const { return m_master; }

private:
    FakeLocaleScope m_locale;
    CZaraAppointment m_master;
    CZaraRecurrence* m_pRecurrence = nullptr;
};

std::string DateText(const COleDateTime& date)
{
    if (!zara::planner::IsOccurrence(date))
        return "none";
    return std::string(CStringA(date.Format(L"%Y-%m-%d")));
}

// A day as a day view asks for it.
COleDateTime DayEnd(int y, int m, int d)
{
    return At(y, m, d) + COleDateTimeSpan(0, 23, 59, 59);
}

}  // namespace

// A series has no occurrence past its end date or beyond its count, its
// first one included.
TEST(RecurrenceLimits, NoOccurrencePastTheEnd)
{
    const int kTuesday = 0x02, kThursday = 0x08;
    const struct {
        const char* pszCase;
        RuleMaker rule;
        // GetOccurrenceFrom (the start date): the start itself, whatever the
        // limit; the limit holds every step after it.
        const char* pszFromStart;
        const char* pszMarch;      // occurrences over March 2024
    } cases[] = {
        {"every 3 days, ending the day before its start",
         [] {
             auto r = EveryNDays(At(2024, 3, 1), 3);
             WithEndDate(*r, At(2024, 2, 29));
             return r;
         },
         "2024-03-01", ""},
        {"every 3 days, ending on its start",
         [] {
             auto r = EveryNDays(At(2024, 3, 1), 3);
             WithEndDate(*r, At(2024, 3, 1));
             return r;
         },
         "2024-03-01", "2024-03-01 09:00"},
        // Moved from Wednesday 6 March to Tuesday 12 March: past the end.
        {"Tuesday and Thursday, ending before the first Tuesday",
         [] {
             auto r = Weekly(At(2024, 3, 6), kTuesday | kThursday);
             WithEndDate(*r, At(2024, 3, 7));
             return r;
         },
         "2024-03-12", ""},
        {"Tuesday and Thursday, ending on the first Thursday",
         [] {
             auto r = Weekly(At(2024, 3, 6), kTuesday | kThursday);
             WithEndDate(*r, At(2024, 3, 14));
             return r;
         },
         "2024-03-12", "2024-03-12 09:00, 2024-03-14 09:00"},
        {"daily, count 0",
         [] {
             auto r = EveryNDays(At(2024, 3, 1), 1);
             WithCount(*r, 0);
             return r;
         },
         "2024-03-01", ""},
        {"daily, count 1",
         [] {
             auto r = EveryNDays(At(2024, 3, 1), 1);
             WithCount(*r, 1);
             return r;
         },
         "2024-03-01", "2024-03-01 09:00"},
        {"weekly, count -1",
         [] {
             auto r = Weekly(At(2024, 3, 4), kTuesday | kThursday);
             WithCount(*r, -1);
             return r;
         },
         "2024-03-05", ""},
        {"monthly on the 15th, count 0",
         [] {
             auto r = MonthlyOnDay(At(2024, 3, 1), 15);
             WithCount(*r, 0);
             return r;
         },
         "2024-03-15", ""},
        {"monthly on the 15th, ending on the 14th",
         [] {
             auto r = MonthlyOnDay(At(2024, 3, 1), 15);
             WithEndDate(*r, At(2024, 3, 14));
             return r;
         },
         "2024-03-15", ""},
        {"yearly on 10 March, count -5",
         [] {
             auto r = YearlyOn(At(2024, 1, 1), 3, 10);
             WithCount(*r, -5);
             return r;
         },
         "2024-03-10", ""},
        {"yearly on 10 March, ending on 1 March",
         [] {
             auto r = YearlyOn(At(2024, 1, 1), 3, 10);
             WithEndDate(*r, At(2024, 3, 1));
             return r;
         },
         "2024-03-10", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        auto rule = c.rule();
        rule->AdjustStart();
        EXPECT_EQ(c.pszFromStart, DateText(rule->GetOccurrenceFrom(rule->GetStartDate())));
        SeriesQuery series(*rule, 9, 0, 1);
        EXPECT_EQ(c.pszMarch, series.Starts(At(2024, 3, 1), DayEnd(2024, 3, 31)));
    }
}

// Asked from a date on or before its start, a rule answers its start date
// (or nothing, before it) whatever its limit says; every later answer is a
// step past the start, which the limit holds.
TEST(RecurrenceLimits, TheOccurrenceFromTheStartIsTheStartAndTheLimitHoldsEveryStep)
{
    const struct {
        const char* pszCase;
        RuleMaker rule;
        const char* pszFromDayBefore;
        const char* pszFromStart;
        const char* pszFromDayAfter;
    } cases[] = {
        {"count 0", [] { auto r = EveryNDays(At(2024, 3, 1), 2); WithCount(*r, 0); return r; }, "none", "2024-03-01",
         "none"},
        {"count 1", [] { auto r = EveryNDays(At(2024, 3, 1), 2); WithCount(*r, 1); return r; }, "none", "2024-03-01",
         "none"},
        {"ending the day before its start",
         [] { auto r = EveryNDays(At(2024, 3, 1), 2); WithEndDate(*r, At(2024, 2, 29)); return r; }, "none",
         "2024-03-01", "none"},
        {"count 5", [] { auto r = EveryNDays(At(2024, 3, 1), 2); WithCount(*r, 5); return r; }, "none", "2024-03-01",
         "2024-03-03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        auto rule = c.rule();
        rule->AdjustStart();
        EXPECT_EQ(c.pszFromDayBefore, DateText(rule->GetOccurrenceFrom(At(2024, 2, 29))));
        EXPECT_EQ(c.pszFromStart, DateText(rule->GetOccurrenceFrom(At(2024, 3, 1))));
        EXPECT_EQ(c.pszFromDayAfter, DateText(rule->GetOccurrenceFrom(At(2024, 3, 2))));
    }
}

TEST(RecurrenceLimits, CountsBelowOneAreRefusedWhereTheRuleIsSet)
{
    CZaraRecurrenceRuleDaily rule;
    EXPECT_TRUE(rule.SetLimitCount(4));
    for (int nCount : {0, -1, INT_MIN}) {
        EXPECT_FALSE(rule.SetLimitCount(nCount)) << nCount;
        EXPECT_EQ(4, rule.GetLimitCount()) << nCount;
    }
}

// Monthly and yearly fields outside their ranges: the setters refuse them
// and leave the rule as it was; a rule that holds one anyway (a property
// list or a file gives it) has no occurrence, filed in a storage and
// queried or walked, and answers without an exception.
TEST(RecurrenceLimits, FieldsOutsideTheirRangesAreRefusedAndGiveNoOccurrence)
{
    using Monthly = CZaraRecurrenceRuleMonthly;
    using Yearly = CZaraRecurrenceRuleYearly;
    const auto monthly = [](int nPattern) {
        auto r = MonthlyOnDay(At(2024, 1, 1), 15);
        static_cast<Monthly&>(*r).SetPatternType(nPattern);
        return r;
    };
    const auto yearly = [](int nPattern) {
        auto r = YearlyOn(At(2024, 1, 1), 3, 10);
        static_cast<Yearly&>(*r).SetPatternType(nPattern);
        return r;
    };
    typedef std::function<BOOL(CZaraRecurrenceBaseRule&, int)> Setter;
    const struct {
        const char* pszCase;
        std::function<std::unique_ptr<CZaraRecurrenceBaseRule>()> rule;
        Setter set;
        DWORD dwProperty;
        int nValue;
    } cases[] = {
        {"monthly, day 0", [&] { return monthly(0); }, [](auto& r, int n) { return static_cast<Monthly&>(r).SetDay(n); }, 107, 0},
        {"monthly, day -3", [&] { return monthly(0); }, [](auto& r, int n) { return static_cast<Monthly&>(r).SetDay(n); }, 107, -3},
        {"monthly, every 0 months", [&] { return monthly(0); }, [](auto& r, int n) { return static_cast<Monthly&>(r).SetDayInterval(n); }, 108, 0},
        {"monthly, week index 5", [&] { return monthly(1); }, [](auto& r, int n) { return static_cast<Monthly&>(r).SetWeekIndex(n); }, 109, 5},
        {"monthly, day kind 10", [&] { return monthly(1); }, [](auto& r, int n) { return static_cast<Monthly&>(r).SetDayKind(n); }, 110, 10},
        {"monthly, kind every -1 months", [&] { return monthly(1); }, [](auto& r, int n) { return static_cast<Monthly&>(r).SetKindInterval(n); }, 111, -1},
        {"monthly, pattern 2", [&] { return monthly(0); }, [](auto& r, int n) { return static_cast<Monthly&>(r).SetPatternType(n); }, 106, 2},
        {"yearly, month 13", [&] { return yearly(0); }, [](auto& r, int n) { return static_cast<Yearly&>(r).SetDayMonth(n); }, 107, 13},
        {"yearly, month 0", [&] { return yearly(0); }, [](auto& r, int n) { return static_cast<Yearly&>(r).SetDayMonth(n); }, 107, 0},
        {"yearly, day 0", [&] { return yearly(0); }, [](auto& r, int n) { return static_cast<Yearly&>(r).SetDay(n); }, 108, 0},
        {"yearly, week index -1", [&] { return yearly(1); }, [](auto& r, int n) { return static_cast<Yearly&>(r).SetWeekIndex(n); }, 109, -1},
        {"yearly, day kind -2", [&] { return yearly(1); }, [](auto& r, int n) { return static_cast<Yearly&>(r).SetDayKind(n); }, 110, -2},
        {"yearly, kind month 13", [&] { return yearly(1); }, [](auto& r, int n) { return static_cast<Yearly&>(r).SetKindMonth(n); }, 111, 13},
        {"yearly, pattern -1", [&] { return yearly(0); }, [](auto& r, int n) { return static_cast<Yearly&>(r).SetPatternType(n); }, 106, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        auto rule = c.rule();
        ASSERT_TRUE(rule->IsPatternValid());
        const std::unique_ptr<CZaraRecurrenceBaseRule> before(rule->CreateCopy());
        EXPECT_FALSE(c.set(*rule, c.nValue));
        EXPECT_TRUE(rule->IsEqual(*before));

        CZaraAppointmentPropertyList props;
        props.Add(c.dwProperty, new CZaraAppointmentProperty(long(c.nValue)));
        rule->SetProperties(props);
        EXPECT_FALSE(rule->IsPatternValid());
        try {
            rule->AdjustStart();
            EXPECT_EQ("none", DateText(rule->GetFirstOccurrence()));
            EXPECT_EQ("none", DateText(rule->GetOccurrenceFrom(At(2025, 6, 1))));
            EXPECT_EQ("none", DateText(rule->GetOccurrenceAfter(At(2024, 6, 1))));

            rule->SetTimeStart(COleDateTimeSpan(0, 9, 0, 0));
            rule->SetTimeFinish(COleDateTimeSpan(0, 10, 0, 0));
            auto* pMaster = new CZaraAppointment;
            pMaster->SetInterval(At(2024, 1, 1, 9), At(2024, 1, 1, 10));
            auto* pRecurrence = new CZaraRecurrence;
            pRecurrence->SetRule(rule.get());
            pMaster->SetRecurrence(pRecurrence);
            CZaraAppointmentStorage storage;
            ASSERT_TRUE(storage.Add(pMaster));
            AppArray apps;
            storage.Query(apps, At(2023, 1, 1), At(2030, 12, 31));
            EXPECT_EQ(0, apps.GetSize());
            Describe(apps);
            pRecurrence->QueryOccurrences(apps, At(2023, 1, 1), At(2030, 12, 31));
            EXPECT_EQ(0, apps.GetSize());
            Describe(apps);
        } catch (CException* e) {
            e->Delete();
            ADD_FAILURE() << "an exception";
        } catch (...) {
            ADD_FAILURE() << "an exception";
        }
    }
}

// A pattern day past the month's length falls on the month's last day,
// however large the day: set directly or read from a property list as a
// copy or a file brings it.
TEST(RecurrenceLimits, ADayPastTheMonthsLengthFallsOnItsLastDay)
{
    const struct {
        const char* pszCase;
        bool bYearly;
        int nDay;
        const char* pszSeries;  // the adjusted start and three steps
        const char* pszFromApril;  // GetOccurrenceFrom (1 April 2024)
    } cases[] = {
        {"monthly, day 32", false, 32, "2024-01-31 2024-02-29 2024-03-31 2024-04-30", "2024-04-30"},
        {"monthly, day 100", false, 100, "2024-01-31 2024-02-29 2024-03-31 2024-04-30", "2024-04-30"},
        {"monthly, day INT_MAX", false, INT_MAX, "2024-01-31 2024-02-29 2024-03-31 2024-04-30", "2024-04-30"},
        {"yearly, 30 February", true, 30, "2023-02-28 2024-02-29 2025-02-28 2026-02-28", "2025-02-28"},
        {"yearly, February's day INT_MAX", true, INT_MAX, "2023-02-28 2024-02-29 2025-02-28 2026-02-28",
         "2025-02-28"},
    };
    for (const auto& c : cases) {
        for (const bool bFromProperties : {false, true}) {
            SCOPED_TRACE(std::string(c.pszCase) + (bFromProperties ? ", from properties" : ", set"));
            auto rule = c.bYearly ? YearlyOn(At(2023, 1, 1), 2, 1) : MonthlyOnDay(At(2024, 1, 10), 1);
            if (bFromProperties) {
                CZaraAppointmentPropertyList props;
                props.Add(c.bYearly ? 108 : 107, new CZaraAppointmentProperty(long(c.nDay)));
                rule->SetProperties(props);
            } else if (c.bYearly) {
                EXPECT_TRUE(static_cast<CZaraRecurrenceRuleYearly&>(*rule).SetDay(c.nDay));
            } else {
                EXPECT_TRUE(static_cast<CZaraRecurrenceRuleMonthly&>(*rule).SetDay(c.nDay));
            }
            EXPECT_TRUE(rule->IsPatternValid());
            rule->AdjustStart();
            std::string series = DateText(rule->GetFirstOccurrence());
            COleDateTime date = rule->GetFirstOccurrence();
            for (int i = 0; i < 3; ++i) {
                date = rule->GetOccurrenceAfter(date);
                series += " " + DateText(date);
            }
            EXPECT_EQ(c.pszSeries, series);
            EXPECT_EQ(c.pszFromApril, DateText(rule->GetOccurrenceFrom(At(2024, 4, 1))));
        }
    }
}

// A query answers exactly the occurrences that overlap its window, however
// late in the day they begin and however long they last.
TEST(RecurrenceWindows, OccurrencesOverlappingTheWindow)
{
    const int kMonday = 0x01;
    const struct {
        const char* pszCase;
        RuleMaker rule;
        int nHour, nHours;
        COleDateTime from, to;
        const char* pszStarts;
    } cases[] = {
        // Every 3 days from 1 March at 23:00 for 26 hours: 1 March 23:00 to
        // 3 March 01:00, 4 March 23:00 to 6 March 01:00, 7 March ...
        {"late and long, the day it ends", [] { return EveryNDays(At(2024, 3, 1), 3); }, 23, 26,
         At(2024, 3, 3), DayEnd(2024, 3, 3), "2024-03-01 23:00"},
        {"late and long, the day after it starts", [] { return EveryNDays(At(2024, 3, 1), 3); }, 23, 26,
         At(2024, 3, 2), DayEnd(2024, 3, 2), "2024-03-01 23:00"},
        {"late and long, the day it starts", [] { return EveryNDays(At(2024, 3, 1), 3); }, 23, 26,
         At(2024, 3, 4), DayEnd(2024, 3, 4), "2024-03-04 23:00"},
        {"late and long, the last day of the second", [] { return EveryNDays(At(2024, 3, 1), 3); }, 23, 26,
         At(2024, 3, 6), DayEnd(2024, 3, 6), "2024-03-04 23:00"},
        {"late and long, from the moment it ends", [] { return EveryNDays(At(2024, 3, 1), 3); }, 23, 26,
         At(2024, 3, 3, 1), DayEnd(2024, 3, 3), ""},
        {"late and long, a week", [] { return EveryNDays(At(2024, 3, 1), 3); }, 23, 26,
         At(2024, 3, 3), DayEnd(2024, 3, 9), "2024-03-01 23:00, 2024-03-04 23:00, 2024-03-07 23:00"},
        // From 00:00 for 36 hours: 1 March to 2 March 12:00.
        {"36 hours from midnight, the day after it ended", [] { return EveryNDays(At(2024, 3, 1), 3); }, 0, 36,
         At(2024, 3, 3), DayEnd(2024, 3, 3), ""},
        {"36 hours from midnight, its second day", [] { return EveryNDays(At(2024, 3, 1), 3); }, 0, 36,
         At(2024, 3, 2), DayEnd(2024, 3, 2), "2024-03-01 00:00"},
        {"36 hours from midnight, from its end on", [] { return EveryNDays(At(2024, 3, 1), 3); }, 0, 36,
         At(2024, 3, 2, 12), DayEnd(2024, 3, 4), "2024-03-04 00:00"},
        // Mondays from 4 March at 22:00 for 30 hours: to Wednesday 04:00.
        {"weekly, the Wednesday it ends", [] { return Weekly(At(2024, 3, 4), kMonday); }, 22, 30,
         At(2024, 3, 6), DayEnd(2024, 3, 6), "2024-03-04 22:00"},
        {"weekly, the Thursday after", [] { return Weekly(At(2024, 3, 4), kMonday); }, 22, 30,
         At(2024, 3, 7), DayEnd(2024, 3, 7), ""},
        {"weekly, the next Monday", [] { return Weekly(At(2024, 3, 4), kMonday); }, 22, 30,
         At(2024, 3, 11), DayEnd(2024, 3, 11), "2024-03-11 22:00"},
        // The 15th of every month at 23:00 for 35 hours: to the 17th 10:00.
        {"monthly, the 17th", [] { return MonthlyOnDay(At(2024, 1, 15), 15); }, 23, 35,
         At(2024, 1, 17), DayEnd(2024, 1, 17), "2024-01-15 23:00"},
        {"monthly, the 18th", [] { return MonthlyOnDay(At(2024, 1, 15), 15); }, 23, 35,
         At(2024, 1, 18), DayEnd(2024, 1, 18), ""},
        {"monthly, February's 17th", [] { return MonthlyOnDay(At(2024, 1, 15), 15); }, 23, 35,
         At(2024, 2, 17), DayEnd(2024, 2, 17), "2024-02-15 23:00"},
        // 1 June every year at 23:00 for 26 hours: to 3 June 01:00.
        {"yearly, 3 June", [] { return YearlyOn(At(2020, 6, 1), 6, 1); }, 23, 26,
         At(2021, 6, 3), DayEnd(2021, 6, 3), "2021-06-01 23:00"},
        {"yearly, 4 June", [] { return YearlyOn(At(2020, 6, 1), 6, 1); }, 23, 26,
         At(2021, 6, 4), DayEnd(2021, 6, 4), ""},
        // Within one day: 09:00 for 1 hour, every day. A window takes in
        // the whole day of its end, as the storage's day lists do.
        {"short, a day", [] { return EveryNDays(At(2024, 3, 1), 1); }, 9, 1,
         At(2024, 3, 5), DayEnd(2024, 3, 5), "2024-03-05 09:00"},
        {"short, from the end of one to the next midnight", [] { return EveryNDays(At(2024, 3, 1), 1); }, 9, 1,
         At(2024, 3, 5, 10), At(2024, 3, 6), "2024-03-06 09:00"},
        {"short, from within one", [] { return EveryNDays(At(2024, 3, 1), 1); }, 9, 1,
         At(2024, 3, 5, 9, 59), At(2024, 3, 5, 12), "2024-03-05 09:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        auto rule = c.rule();
        SeriesQuery series(*rule, c.nHour, 0, c.nHours);
        EXPECT_EQ(c.pszStarts, series.Starts(c.from, c.to));
    }
}

// 30 December 1899 is day 0 of the calendar: a series that meets it goes on
// past it, from a window before it and from one after it.
TEST(RecurrenceWindows, ASeriesGoesOnPastTheCalendarsDayZero)
{
    const int kSaturday = 0x20;
    const struct {
        const char* pszCase;
        RuleMaker rule;
        COleDateTime from, to;
        const char* pszStarts;
    } cases[] = {
        {"monthly on the 30th, across it", [] { return MonthlyOnDay(At(1899, 10, 1), 30); }, At(1899, 11, 1),
         DayEnd(1900, 1, 31), "1899-11-30 09:00, 1899-12-30 09:00, 1900-01-30 09:00"},
        {"monthly on the 30th, after it", [] { return MonthlyOnDay(At(1899, 10, 1), 30); }, At(1899, 12, 31),
         DayEnd(1900, 2, 27), "1900-01-30 09:00"},
        {"yearly on 30 December, across it", [] { return YearlyOn(At(1897, 1, 1), 12, 30); }, At(1898, 1, 1),
         DayEnd(1900, 12, 31), "1898-12-30 09:00, 1899-12-30 09:00, 1900-12-30 09:00"},
        {"yearly on 30 December, after it", [] { return YearlyOn(At(1897, 1, 1), 12, 30); }, At(1899, 12, 31),
         DayEnd(1901, 12, 31), "1900-12-30 09:00, 1901-12-30 09:00"},
        {"weekly on Saturdays, across it", [] { return Weekly(At(1899, 12, 16), kSaturday); }, At(1899, 12, 20),
         DayEnd(1900, 1, 13), "1899-12-23 09:00, 1899-12-30 09:00, 1900-01-06 09:00, 1900-01-13 09:00"},
        {"weekly on Saturdays, after it", [] { return Weekly(At(1899, 12, 16), kSaturday); }, At(1899, 12, 31),
         DayEnd(1900, 1, 13), "1900-01-06 09:00, 1900-01-13 09:00"},
        {"every 2 days, across it", [] { return EveryNDays(At(1899, 12, 26), 2); }, At(1899, 12, 27),
         DayEnd(1900, 1, 3), "1899-12-28 09:00, 1899-12-30 09:00, 1900-01-01 09:00, 1900-01-03 09:00"},
        {"every 2 days, after it", [] { return EveryNDays(At(1899, 12, 26), 2); }, At(1899, 12, 31),
         DayEnd(1900, 1, 3), "1900-01-01 09:00, 1900-01-03 09:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        auto rule = c.rule();
        SeriesQuery series(*rule, 9, 0, 1);
        EXPECT_EQ(c.pszStarts, series.Starts(c.from, c.to));
    }
}

namespace recurrence_test_unit {

namespace {

// A master of a daily series (9:00-10:00 from 1 May 2024) whose changed
// occurrence of 5 May holds a value given in its archive form under one
// id, written as a file holds it.
std::vector<BYTE> MasterWithChangedValue(DWORD dwID, const std::vector<BYTE>& value)
{
    std::unique_ptr<CZaraAppointment> pMaster(new CountedAppointment);
    MakeDailyMaster(pMaster.get(), At(2024, 5, 1), COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0), 1);
    RecordChangedValue(pMaster.get(), At(2024, 5, 5), dwID, value);
    return Archived([&](CArchive& ar) { ar.WriteObject(pMaster.get()); });
}

// A date property's archive form: VT_DATE, then the date.
std::vector<BYTE> DateValue(const COleDateTime& date)
{
    std::vector<BYTE> bytes = {VT_DATE, 0};
    const BYTE* p = reinterpret_cast<const BYTE*>(&date.m_dt);
    bytes.insert(bytes.end(), p, p + sizeof(date.m_dt));
    return bytes;
}

// No archive error: the object was read.
const int kRead = -1;

// An appointment read back from a file, or the cause of the archive error
// that refused it.
std::unique_ptr<CZaraAppointment> ReadMaster(const std::vector<BYTE>& bytes, int& nCause)
{
    nCause = kRead;
    std::vector<BYTE> data(bytes);
    CMemFile file(data.data(), static_cast<UINT>(data.size()));
    CArchive ar(&file, CArchive::load);
    try {
        return std::unique_ptr<CZaraAppointment>(
            static_cast<CZaraAppointment*>(ar.ReadObject(RUNTIME_CLASS(CZaraAppointment))));
    } catch (CArchiveException* e) {
        nCause = e->m_cause;
        e->Delete();
    }
    return nullptr;
}

// "05 09:00-10:00" and the fields that differ from a new appointment's.
std::string OccurrenceText(const CZaraAppointment& app)
{
    CString text = app.GetStart().Format(L"%d %H:%M") + L"-" + app.GetFinish().Format(L"%H:%M");
    if (app.IsAllDay())
        text += L" all day";
    if (!app.GetDescription().IsEmpty())
        text += L" \"" + app.GetDescription() + L"\"";
    const struct {
        LPCWSTR lpszName;
        COLORREF clr;
    } colours[] = {{L"background", app.GetBackgroundColor()},
                   {L"duration", app.GetDurationColor()},
                   {L"foreground", app.GetForegroundColor()}};
    for (const auto& colour : colours) {
        if (colour.clr != CLR_DEFAULT) {
            CString part;
            part.Format(L" %s %08X", colour.lpszName, static_cast<unsigned>(colour.clr));
            text += part;
        }
    }
    return std::string(CStringA(text));
}

}  // namespace

// A changed occurrence whose record holds a value its field cannot take (a
// damaged file or payload): the whole master is refused as the archive's
// error and nothing read stays alive. Before, it was read, and every query
// of its days raised a variant error out of the storage, leaking the
// occurrences made so far. A value that converts is taken.
TEST(RecurrenceDamagedValues, ARecordValueAnOccurrenceCannotTakeIsRefusedWhenRead)
{
    const struct {
        const char* pszCase;
        DWORD dwID;
        std::vector<BYTE> value;  // the property's archive form
        int nCause;               // kRead when the master is read
        const char* pszOccurrence;
    } cases[] = {
        {"null all-day flag", 7, {1, 0}, CArchiveException::badSchema, ""},
        {"text all-day flag", 7, {8, 0, 6, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0}, CArchiveException::badSchema, ""},
        {"null background", 3, {1, 0}, CArchiveException::badSchema, ""},
        {"error duration colour", 4, {10, 0, 0x0A, 0x00, 0x02, 0x80}, CArchiveException::badSchema, ""},
        // 1e20 as a double: past a long.
        {"huge foreground", 5, {5, 0, 0x40, 0x8c, 0xb5, 0x78, 0x1d, 0xaf, 0x15, 0x44}, CArchiveException::badSchema, ""},
        {"null description", 2, {1, 0}, CArchiveException::badSchema, ""},
        {"short all-day flag", 7, {2, 0, 1, 0}, kRead, "05 00:00-00:00 all day"},
        {"short background", 3, {2, 0, 0x34, 0x12}, kRead, "05 09:00-10:00 background 00001234"},
        {"number as description", 2, {3, 0, 42, 0, 0, 0}, kRead, "05 09:00-10:00 \"42\""},
        // A changed finish before the occurrence's start: the same hour, in order.
        {"finish before the start", 1, DateValue(At(2024, 5, 5, 8)), kRead, "05 08:00-09:00"},
        {"start after the finish", 0, DateValue(At(2024, 5, 5, 11)), kRead, "05 10:00-11:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        const std::vector<BYTE> bytes = MasterWithChangedValue(c.dwID, c.value);
        const int nAlive = CountedAppointment::s_nAlive;
        int nCause = kRead;
        // Once before counting, so that lasting caches are made.
        ReadMaster(bytes, nCause);
        const long nBlocks = LiveHeapBlocks();
        std::unique_ptr<CZaraAppointment> pRead = ReadMaster(bytes, nCause);
        EXPECT_EQ(c.nCause, nCause);
        if (nCause != kRead) {
            EXPECT_EQ(nullptr, pRead);
            EXPECT_EQ(nAlive, CountedAppointment::s_nAlive) << "an object read is left alive";
            EXPECT_EQ(nBlocks, LiveHeapBlocks()) << "memory read is left behind";
            continue;
        }
        ASSERT_NE(nullptr, pRead);
        // Queried like every shown day: nothing escapes, nothing is left.
        std::string text;
        {
            CZaraAppointmentStorage storage;
            ASSERT_TRUE(storage.Add(pRead.release()));
            AppArray apps;
            bool bEscaped = false;
            try {
                storage.Query(apps, At(2024, 5, 5), At(2024, 5, 5, 23, 59));
            } catch (...) {
                bEscaped = true;
            }
            EXPECT_FALSE(bEscaped);
            for (INT_PTR i = 0; i < apps.GetSize(); i++) {
                text += (text.empty() ? "" : ", ") + OccurrenceText(*apps[i]);
                delete apps[i];
            }
        }
        EXPECT_EQ(c.pszOccurrence, text);
        EXPECT_EQ(nAlive, CountedAppointment::s_nAlive) << "an occurrence or the master is left alive";
    }
}

}  // namespace recurrence_test_unit
