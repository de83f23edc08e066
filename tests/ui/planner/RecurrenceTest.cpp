#include "CZaraAppointment.h"
#include "CZaraAppointmentProperty.h"
#include "CZaraRecurrence.h"
#include "CZaraRecurrenceRuleDaily.h"
#include "PlannerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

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
