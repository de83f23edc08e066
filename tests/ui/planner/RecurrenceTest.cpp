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
    EXPECT_EQ(COleDateTime(), daily.GetNextOccurrence(At(2024, 3, 1)));
    EXPECT_EQ(COleDateTime(), daily.GetOccurrenceFrom(At(2024, 3, 5)));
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
