/*
 * Exercises one appointment class through its public interface: how it stores and trims an
 * interval, caches time texts, builds tooltips and spoken texts, exchanges property lists, clones
 * occurrences of a series and survives an archive. Each test runs under a fake locale set to
 * 24-hour time, so expected texts do not depend on the machine. Recurrence tests start from a
 * shared daily master, and an occurrence is tied to that master by series id and date alone.
 * Archive tests write to a byte vector and read back through a memory file, some with a class tag
 * and some with the bare record.
 */
#include "CZaraAppointment.h"
#include "CZaraAppointmentProperty.h"
#include "CZaraRecurrence.h"
#include "CZaraRecurrenceRuleDaily.h"
#include "CZaraWorkspace.h"
#include "PlannerTestSupport.h"
#include "ZaraPlannerDates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace appointment_test_unit {

namespace {

// Seconds are fixed at zero, and a call with only a date gives midnight, which is also what an
// all-day appointment is trimmed to.
COleDateTime At(int y, int m, int d, int h = 0, int mi = 0)
{
    return COleDateTime(y, m, d, h, mi, 0);
}

class AppointmentTest : public ::testing::Test {
protected:
    void SetUp() override { m_locale.Use24Hour(true); }

    // Loads an appointment from what another wrote (class tag included).
    static std::unique_ptr<CZaraAppointment> RoundTrip(const CZaraAppointment& source)
    {
        // WriteObject puts the class tag before the data, which is what lets ReadObject create the
        // object itself. A record written by Serialize alone could not be read this way.
        std::vector<BYTE> bytes = Archived([&source](CArchive& ar) { ar.WriteObject(&source); });
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        // The archive is declared after the file and so destroyed before it. The file reads
        // straight from the vector's buffer, so the vector has to outlive both.
        CArchive ar(&file, CArchive::load);
        return std::unique_ptr<CZaraAppointment>(
            static_cast<CZaraAppointment*>(ar.ReadObject(RUNTIME_CLASS(CZaraAppointment))));
    }

    // A daily master 22:00-01:00 from 1 March 2024 with series id 7.
    static std::unique_ptr<CZaraAppointment> DailyMaster(int nHours = 3)
    {
        auto master = std::make_unique<CZaraAppointment>();
        master->SetDescription(L"Night shift");
        CZaraRecurrenceRuleDaily rule;
        rule.SetStartDate(At(2024, 3, 1));
        rule.SetTimeStart(COleDateTimeSpan(0, 22, 0, 0));
        // With the default of 3 hours this is a span of 25 hours, so the occurrence finishes at
        // 01:00 on the day after it starts.
        rule.SetTimeFinish(COleDateTimeSpan(0, 22 + nHours, 0, 0));
        auto* pRecurrence = new CZaraRecurrence;
        pRecurrence->SetRule(&rule);
        // The raw pointer is handed over here: the appointment owns its series, so nothing in this
        // helper deletes it.
        master->SetRecurrence(pRecurrence);
        // The id must not be zero, because CreateRecurrenceClone returns null for a master whose
        // id is 0.
        master->SetRecurrenceID(7);
        return master;
    }

    FakeLocaleScope m_locale;
};

}  // namespace

TEST_F(AppointmentTest, AllDayKeepsDatesOnly)
{
    CZaraAppointment app;
    EXPECT_EQ(CLR_DEFAULT, app.GetBackgroundColor());
    EXPECT_TRUE(app.GetStartText().IsEmpty());
    app.SetInterval(At(2024, 3, 1, 9, 30), At(2024, 3, 2, 11));
    EXPECT_EQ(CString(L"09:30"), app.GetStartText());
    EXPECT_EQ(CString(L"11:00"), app.GetFinishText());
    app.SetAllDay(TRUE);
    EXPECT_EQ(At(2024, 3, 1), app.GetStart());
    EXPECT_EQ(At(2024, 3, 2), app.GetFinish());
    // Turning all-day off does not bring the hours back: 09:30 and 11:00 were dropped when it was
    // turned on, so both ends stay at midnight.
    app.SetAllDay(FALSE);
    EXPECT_EQ(At(2024, 3, 1), app.GetStart());
    EXPECT_EQ(At(2024, 3, 2), app.GetFinish());
    app.SetAllDay(TRUE);
    // An interval given while all-day is on is trimmed as well, so 13:00 and 08:00 are lost.
    app.SetInterval(At(2024, 2, 28, 13), At(2024, 2, 29, 8));
    EXPECT_EQ(At(2024, 2, 28), app.GetStart());
    EXPECT_EQ(At(2024, 2, 29), app.GetFinish());
    // The last day of an all-day appointment counts in full: 28 to 29 February is one day apart
    // but lasts two.
    EXPECT_DOUBLE_EQ(2.0, app.GetDuration().m_span);
}

TEST_F(AppointmentTest, SameIntervalDoesNotRebuildTexts)
{
    CZaraAppointment app;
    app.SetInterval(At(2024, 3, 1, 13, 5), At(2024, 3, 1, 14));
    // The locale changes to 12-hour time without a leading zero only after the texts were made, so
    // a text that still reads 13:05 shows it was not rebuilt.
    FakeLocale()[LOCALE_ITIME] = L"0";
    FakeLocale()[LOCALE_ITLZERO] = L"0";
    app.SetInterval(At(2024, 3, 1, 13, 5), At(2024, 3, 1, 14));
    EXPECT_EQ(CString(L"13:05"), app.GetStartText());
    // Only the finish differs, yet the start text changes too: a changed interval rebuilds both
    // texts.
    app.SetInterval(At(2024, 3, 1, 13, 5), At(2024, 3, 1, 15));
    EXPECT_EQ(CString(L"1:05pm"), app.GetStartText());
    EXPECT_EQ(CString(L"3:00pm"), app.GetFinishText());
}

TEST_F(AppointmentTest, DurationAndLength)
{
    // A timed appointment of exactly 24 hours counts as longer than a day, one of 23:59 does not,
    // and neither does a single all-day date. The 1899 rows matter because an OLE date before day
    // zero is negative while its fraction still counts forward: 29 December 06:00 is -1.25 and
    // 18:00 is -1.75, so plain subtraction would give -0.5 instead of 0.5.
    const struct { COleDateTime start, finish; BOOL allDay; double days; BOOL longer; } cases[] = {
        {At(2024, 3, 1), At(2024, 3, 1), TRUE, 1.0, FALSE},
        {At(2024, 3, 1, 10), At(2024, 3, 2, 10), FALSE, 1.0, TRUE},
        {At(2024, 3, 1, 10), At(2024, 3, 2, 9, 59), FALSE, 1.0 - 1.0 / 1440, FALSE},
        {At(2024, 2, 28), At(2024, 3, 1), TRUE, 3.0, TRUE},
        // Before 30 December 1899, and across it.
        {At(1899, 12, 29, 6), At(1899, 12, 29, 18), FALSE, 0.5, FALSE},
        {At(1899, 12, 29, 18), At(1899, 12, 30, 6), FALSE, 0.5, FALSE},
        {At(1899, 12, 28, 10), At(1899, 12, 29, 10), FALSE, 1.0, TRUE},
    };
    for (const auto& c : cases) {
        CZaraAppointment app;
        app.SetAllDay(c.allDay);
        app.SetInterval(c.start, c.finish);
        // The tolerance is in days, so 1e-9 is less than a tenth of a millisecond and merely
        // absorbs floating-point rounding.
        EXPECT_NEAR(c.days, app.GetDuration().m_span, 1e-9);
        EXPECT_EQ(c.longer, app.IsLongerThanDay());
        EXPECT_TRUE(zara::planner::AppointmentOnDate(app, c.start));
    }
}

TEST_F(AppointmentTest, ToolTipAndAccessibleTexts)
{
    CZaraAppointment app;
    app.SetInterval(At(2024, 3, 10, 9), At(2024, 3, 10, 10, 30));
    app.SetDescription(L"R");
    EXPECT_EQ(CString(L"09:00-10:30\r\nR"), app.GetToolTipText());
    EXPECT_EQ(CString(L"10 Mar   09:00 - 10:30. Subject R."), app.GetAccValue());
    EXPECT_EQ(CString(L"Appointment"), app.GetAccName());

    // All-day drops the time line from the tooltip and leaves the description alone.
    app.SetAllDay(TRUE);
    EXPECT_EQ(CString(L"R"), app.GetToolTipText());

    CZaraAppointment zero;
    // An interval of no length shows its time once instead of as a range, and with no description
    // there is no line break after it.
    zero.SetInterval(At(2024, 3, 10, 9), At(2024, 3, 10, 9));
    EXPECT_EQ(CString(L"09:00"), zero.GetToolTipText());

    CZaraAppointment longText;
    // All-day keeps the time out of the tooltip, so the limit of 256 characters applies to the
    // description alone. Of the 300 characters set, the last 44 are cut.
    longText.SetAllDay(TRUE);
    CString description;
    for (int i = 0; i < 300; ++i)
        description += static_cast<wchar_t>(L'a' + i % 26);
    longText.SetDescription(description);
    EXPECT_EQ(description.Left(256), longText.GetToolTipText());
}

TEST_F(AppointmentTest, PropertiesRoundTripAndMarkExceptions)
{
    CZaraAppointment source;
    source.SetInterval(At(2024, 3, 10, 9), At(2024, 3, 10, 10));
    source.SetDescription(L"Plan");
    source.SetBackgroundColor(RGB(1, 2, 3));
    CList<int, int> images;
    images.AddTail(4);
    images.AddTail(2);
    source.SetImageList(images);
    CZaraAppointmentPropertyList props;
    source.GetProperties(props);
    EXPECT_EQ(8, props.GetCount());

    CZaraAppointment copy;
    copy.SetProperties(props);
    CZaraAppointmentPropertyList copied;
    // Reading the list back out of the copy compares every listed property at once. The start text
    // is checked separately, since it has to be rebuilt from the times just set.
    copy.GetProperties(copied);
    EXPECT_TRUE(copied.IsEqual(props));
    EXPECT_EQ(CString(L"09:00"), copy.GetStartText());
    EXPECT_FALSE(copy.IsRecurrenceException());

    auto master = DailyMaster();
    std::unique_ptr<CZaraAppointment> occurrence(CZaraAppointment::CreateRecurrenceClone(master.get(), At(2024, 3, 5)));
    ASSERT_NE(nullptr, occurrence);
    // The list holds just the description, so the occurrence must keep its own interval, 5 March
    // at 22:00. Setting properties on an occurrence marks it as an exception, while the plain copy
    // above stays unmarked.
    CZaraAppointmentPropertyList onlyText;
    onlyText.Add(APPOINTMENT_PROPERTY_DESCRIPTION, new CZaraAppointmentProperty(CString(L"Moved")));
    occurrence->SetProperties(onlyText);
    EXPECT_EQ(CString(L"Moved"), occurrence->GetDescription());
    EXPECT_TRUE(occurrence->IsRecurrenceException());
    EXPECT_EQ(At(2024, 3, 5, 22), occurrence->GetStart());
}

TEST_F(AppointmentTest, RecurrenceClone)
{
    auto master = DailyMaster();
    EXPECT_TRUE(master->IsRecurrence());
    // DailyMaster never calls SetInterval, so these times come from the series: the rule's start
    // date plus its spans of 22 and 25 hours.
    EXPECT_EQ(At(2024, 3, 1, 22), master->GetStart());
    EXPECT_EQ(At(2024, 3, 2, 1), master->GetFinish());
    master->SetResourceID(12);

    // The date lies one day before the series starts, and a clone is still made: the call does not
    // check the date against the rule.
    std::unique_ptr<CZaraAppointment> clone(CZaraAppointment::CreateRecurrenceClone(master.get(), At(2024, 2, 29)));
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(At(2024, 2, 29, 22), clone->GetStart());
    EXPECT_EQ(At(2024, 3, 1, 1), clone->GetFinish());
    EXPECT_TRUE(clone->IsRecurrenceClone());
    EXPECT_EQ(7u, clone->GetRecurrenceID());
    EXPECT_EQ(At(2024, 2, 29), clone->GetRecurrenceDate());
    EXPECT_EQ(12u, clone->GetResourceID());
    // The clone carries the series id and its own date but no series object, so the master remains
    // the sole holder of the rule.
    EXPECT_EQ(nullptr, clone->GetRecurrence());
    EXPECT_EQ(CString(L"29 Feb   22:00 - 01:00. Subject Night shift. Recurring appointment."), clone->GetAccValue());

    // Null comes back for each unusable source: no master, a clone in place of a master, and a
    // master whose series id is 0.
    EXPECT_EQ(nullptr, CZaraAppointment::CreateRecurrenceClone(nullptr, At(2024, 3, 1)));
    EXPECT_EQ(nullptr, CZaraAppointment::CreateRecurrenceClone(clone.get(), At(2024, 3, 1)));
    master->SetRecurrenceID(0);
    EXPECT_EQ(nullptr, CZaraAppointment::CreateRecurrenceClone(master.get(), At(2024, 3, 1)));
}

namespace {

// A series that tells when it is deleted.
class WatchedRecurrence : public CZaraRecurrence {
public:
    explicit WatchedRecurrence(bool& bDeleted) : m_bDeleted(bDeleted) {}
    ~WatchedRecurrence() override { m_bDeleted = true; }

private:
    // The destructor writes through this reference, so the flag has to outlive the series.
    bool& m_bDeleted;
};

}  // namespace

TEST_F(AppointmentTest, SettingTheSeriesItOwnsAgainChangesNothing)
{
    bool bDeleted = false;
    CZaraRecurrenceRuleDaily rule;
    rule.SetStartDate(At(2024, 3, 1));
    rule.SetTimeStart(COleDateTimeSpan(0, 9, 0, 0));
    rule.SetTimeFinish(COleDateTimeSpan(0, 10, 0, 0));
    auto* pRecurrence = new WatchedRecurrence(bDeleted);
    pRecurrence->SetRule(&rule);
    CZaraAppointment master;
    master.SetRecurrence(pRecurrence);
    master.SetRecurrenceID(7);
    // These hours differ from the rule's 09:00 to 10:00 on purpose: if setting the series again
    // applied the rule anew, the interval would jump back and the last checks would fail.
    master.SetInterval(At(2024, 3, 1, 11), At(2024, 3, 1, 12));

    // Deleting the old series before storing the new one would leave the appointment with a
    // dangling pointer here, because both are the same object.
    master.SetRecurrence(pRecurrence);
    EXPECT_FALSE(bDeleted);
    EXPECT_EQ(pRecurrence, master.GetRecurrence());
    EXPECT_EQ(&master, pRecurrence->GetAppointment());
    EXPECT_TRUE(master.IsRecurrence());
    EXPECT_EQ(7u, master.GetRecurrenceID());
    EXPECT_EQ(At(2024, 3, 1, 11), master.GetStart());
    EXPECT_EQ(At(2024, 3, 1, 12), master.GetFinish());
}

// A stored appointment must end no earlier than it starts: every view
// lays it out from its start down to its finish. The record is written
// in order and its two dates exchanged, as damage or another program may.
TEST_F(AppointmentTest, AStoredAppointmentEndingBeforeItStartsIsRefused)
{
    // The size of one archived date is measured rather than assumed, so the exchange below moves
    // exactly one whole date.
    const size_t nDateBytes = Archived([](CArchive& ar) { ar << At(2024, 1, 1); }).size();
    const struct {
        const char* pszCase;
        COleDateTime first;   // the earlier date
        COleDateTime second;  // the later one
        bool bSwapped;        // written finish first
        bool bRead;
    } cases[] = {
        {"in order", At(2024, 5, 5, 9), At(2024, 5, 5, 10), false, true},
        {"no length", At(2024, 5, 5, 9), At(2024, 5, 5, 9), false, true},
        {"one minute back", At(2024, 5, 5, 9), At(2024, 5, 5, 9, 1), true, false},
        {"a day back", At(2024, 5, 5, 9), At(2024, 5, 6, 9), true, false},
        {"years back", At(1990, 1, 1), At(2024, 5, 5, 9), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CZaraAppointment source;
        source.SetInterval(c.first, c.second);
        source.SetDescription(L"Damaged");
        // Serialize is called directly, so no class tag comes first and the record opens with the
        // start date followed by the finish.
        std::vector<BYTE> bytes = Archived([&source](CArchive& ar) { source.Serialize(ar); });
        ASSERT_GE(bytes.size(), 2 * nDateBytes);
        // SetInterval puts its two dates in order, so a reversed record can be had only by
        // exchanging the bytes after writing.
        if (c.bSwapped)
            std::swap_ranges(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nDateBytes),
                             bytes.begin() + static_cast<std::ptrdiff_t>(nDateBytes));
        CZaraAppointment read;
        // MFC's cause codes start at 0, so -1 can only mean that nothing was thrown.
        int nCause = -1;
        try {
            CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
            CArchive ar(&file, CArchive::load);
            read.Serialize(ar);
        } catch (CArchiveException* e) {
            nCause = e->m_cause;
            // MFC exceptions are thrown by pointer, and the handler that does not rethrow one must
            // release it with Delete.
            e->Delete();
        }
        if (!c.bRead) {
            EXPECT_EQ(CArchiveException::badSchema, nCause);
            continue;
        }
        EXPECT_EQ(-1, nCause);
        EXPECT_EQ(c.first, read.GetStart());
        EXPECT_EQ(c.second, read.GetFinish());
    }
}

// The application's interval given finish first is taken in order, as the
// planner's date interval is.
TEST_F(AppointmentTest, AnIntervalGivenFinishFirstIsTakenInOrder)
{
    // Whole date-times are exchanged, not dates and hours apart: 9 May 00:00 with 5 May 09:00
    // becomes 5 May 09:00 to 9 May 00:00. In the all-day row the ends are both ordered and trimmed
    // to midnight.
    const struct {
        const char* pszCase;
        COleDateTime start, finish;
        bool bAllDay;
        COleDateTime expectedStart, expectedFinish;
    } cases[] = {
        {"in order", At(2024, 5, 5, 9), At(2024, 5, 5, 10), false, At(2024, 5, 5, 9), At(2024, 5, 5, 10)},
        {"finish first", At(2024, 5, 5, 10), At(2024, 5, 5, 9), false, At(2024, 5, 5, 9), At(2024, 5, 5, 10)},
        {"days apart", At(2024, 5, 9), At(2024, 5, 5, 9), false, At(2024, 5, 5, 9), At(2024, 5, 9)},
        {"all day", At(2024, 5, 9, 13), At(2024, 5, 5, 9), true, At(2024, 5, 5), At(2024, 5, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CZaraAppointment app;
        app.SetAllDay(c.bAllDay);
        app.SetInterval(c.start, c.finish);
        EXPECT_EQ(c.expectedStart, app.GetStart());
        EXPECT_EQ(c.expectedFinish, app.GetFinish());
    }
}

TEST_F(AppointmentTest, ArchiveRoundTrip)
{
    CZaraAppointment plain;
    plain.SetInterval(At(2024, 12, 31, 23), At(2025, 1, 1, 1));
    plain.SetDescription(L"New year");
    plain.SetForegroundColor(RGB(9, 8, 7));
    plain.SetResourceID(3);
    plain.SetSelected(TRUE);
    CList<int, int> images;
    images.AddTail(1);
    plain.SetImageList(images);
    auto read = RoundTrip(plain);
    ASSERT_NE(nullptr, read);
    CZaraAppointmentPropertyList a, b;
    plain.GetProperties(a);
    read->GetProperties(b);
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_EQ(3u, read->GetResourceID());
    // Selection is not archived: the source was selected, and the copy reads back unselected.
    EXPECT_FALSE(read->IsSelected());
    EXPECT_EQ(CString(L"23:00"), read->GetStartText());

    auto master = DailyMaster();
    std::unique_ptr<CZaraAppointment> occurrence(CZaraAppointment::CreateRecurrenceClone(master.get(), At(2024, 3, 4)));
    CZaraAppointmentPropertyList change;
    change.Add(APPOINTMENT_PROPERTY_DESCRIPTION, new CZaraAppointmentProperty(CString(L"x")));
    occurrence->SetProperties(change);
    auto readOccurrence = RoundTrip(*occurrence);
    EXPECT_EQ(7u, readOccurrence->GetRecurrenceID());
    EXPECT_EQ(At(2024, 3, 4), readOccurrence->GetRecurrenceDate());
    EXPECT_TRUE(readOccurrence->IsRecurrenceClone());
    EXPECT_TRUE(readOccurrence->IsRecurrenceException());

    auto readMaster = RoundTrip(*master);
    EXPECT_TRUE(readMaster->IsRecurrence());
    // The master's own id of 7 does not survive the archive, whereas the occurrence above keeps
    // it. A master read back needs a new id before it can be cloned.
    EXPECT_EQ(0u, readMaster->GetRecurrenceID());
    ASSERT_NE(nullptr, readMaster->GetRecurrence());
    // The series read back must point to the new appointment, not to the one it was written from.
    EXPECT_EQ(readMaster.get(), readMaster->GetRecurrence()->GetAppointment());
    EXPECT_EQ(At(2024, 3, 1, 22), readMaster->GetStart());

    // In an application whose workspace has loaded no state yet, what was
    // written reads back whole.
    {
        CZaraWorkspace workspace;
        ASSERT_EQ(-1, workspace.GetDataVersion());
        auto inWorkspace = RoundTrip(plain);
        EXPECT_EQ(3u, inWorkspace->GetResourceID());
        ASSERT_EQ(1, inWorkspace->GetImageList().GetCount());
        EXPECT_EQ(1, inWorkspace->GetImageList().GetHead());
    }

    // The fixed layout of a plain appointment's first fields.
    const std::vector<BYTE> bytes = StoreObject(plain);
    // MFC archives a COleDateTime as a four-byte status before its value, and 0 means valid, so
    // the record of a valid start opens with four zero bytes.
    EXPECT_EQ((std::vector<BYTE>{0, 0, 0, 0}), std::vector<BYTE>(bytes.begin(), bytes.begin() + 4));
}

}  // namespace appointment_test_unit
