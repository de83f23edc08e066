// The display order of appointments and the planner's appointment storage:
// filing, moving, removing, range queries and recurring series.
#include "CZaraAppointment.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraRecurrence.h"
#include "CZaraRecurrenceRuleDaily.h"
#include "PlannerTestSupport.h"
#include "ZaraAppointmentSort.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace appointment_storage_test_unit {

namespace {

using zara::planner::AppointmentArray;
using zara::planner::CompareAppointments;
using zara::planner::SortAppointments;

COleDateTime At(int y, int m, int d, int h = 0, int mi = 0)
{
    return COleDateTime(y, m, d, h, mi, 0);
}

COleDateTime Day(int d, int h = 0, int mi = 0)
{
    // All these dates lie in March 2024, so a test can name a day by its number alone. Without an
    // hour the result is midnight at the start of that day.
    return At(2024, 3, d, h, mi);
}

CZaraAppointment* Make(const COleDateTime& start, const COleDateTime& finish, LPCWSTR lpszText = L"",
                       BOOL bAllDay = FALSE, UINT nResource = 0)
{
    // The caller owns the result until it is added to a storage. With auto-delete on, Remove then
    // deletes it, so a test that keeps its own pointer has to switch auto-delete off or let go of
    // the object.
    auto* pApp = new CZaraAppointment;
    pApp->SetAllDay(bAllDay);
    pApp->SetInterval(start, finish);
    pApp->SetDescription(lpszText);
    pApp->SetResourceID(nResource);
    return pApp;
}

// A daily series 09:00-09:30 from day 1 with no end.
CZaraAppointment* MakeMaster(DWORD dwID = 0, LPCWSTR lpszText = L"Daily")
{
    // An id of 0 leaves the choice to the storage, which assigns one when the master is added.
    CZaraAppointment* pMaster = NewDailyMaster(Day(1), COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 9, 30, 0), dwID);
    pMaster->SetDescription(lpszText);
    return pMaster;
}

std::vector<CString> Descriptions(const AppointmentArray& ar)
{
    // Each entry is dereferenced, so the array must not contain empty ones.
    std::vector<CString> texts;
    for (INT_PTR i = 0; i < ar.GetSize(); i++)
        texts.push_back(ar[i]->GetDescription());
    return texts;
}

std::vector<CString> Texts(std::initializer_list<LPCWSTR> texts)
{
    // Turning the literals into CString makes a comparison of two vectors go by text and not by
    // address.
    return std::vector<CString>(texts.begin(), texts.end());
}

// Deletes the occurrences of a query result, which the caller owns.
void DeleteOccurrences(AppointmentArray& ar)
{
    for (INT_PTR i = 0; i < ar.GetSize(); i++) {
        // A query result mixes occurrences made for the caller with appointments that still belong
        // to the storage. Deleting the latter would leave the storage with dangling pointers.
        if (ar[i]->IsRecurrenceClone())
            delete ar[i];
    }
    ar.RemoveAll();
}

// An appointment class that counts its deletions; the occurrences of a
// series of this class are of it too.
class TrackedAppointment : public CZaraAppointment {
    DECLARE_DYNCREATE(TrackedAppointment)
public:
    // The counter is never reset and also counts masters, so a test has to compare it with a value
    // taken just before the step it checks.
    ~TrackedAppointment() override { s_nDeleted++; }
    static int s_nDeleted;
};
IMPLEMENT_DYNCREATE(TrackedAppointment, CZaraAppointment)
int TrackedAppointment::s_nDeleted = 0;

// A daily series of the tracked class, 09:00-09:30 from day 1.
TrackedAppointment* MakeTrackedMaster(DWORD dwID)
{
    // The master is built by hand because its class decides the class of the occurrences, and
    // their deletions are to be counted.
    auto* pMaster = new TrackedAppointment;
    CZaraRecurrenceRuleDaily rule;
    rule.SetStartDate(Day(1));
    rule.SetTimeStart(COleDateTimeSpan(0, 9, 0, 0));
    rule.SetTimeFinish(COleDateTimeSpan(0, 9, 30, 0));
    auto* pRecurrence = new CZaraRecurrence;
    pRecurrence->SetRule(&rule);
    pMaster->SetRecurrence(pRecurrence);
    pMaster->SetRecurrenceID(dwID);
    return pMaster;
}

}  // namespace

TEST(AppointmentSort, ComparesByResourceLengthStartDurationAndText)
{
    std::unique_ptr<CZaraAppointment> longOne(Make(Day(10, 10), Day(12, 10), L"long"));
    std::unique_ptr<CZaraAppointment> shortOne(Make(Day(10, 8), Day(10, 9), L"short"));
    std::unique_ptr<CZaraAppointment> allDay(Make(Day(11), Day(11), L"all day", TRUE));
    // Mode 1 puts the long one first on its start day; mode 2 goes by start.
    EXPECT_EQ(-1, CompareAppointments(longOne.get(), shortOne.get(), 1));
    // The long one starts at 10:00 and the short one at 8:00 on the same day. Mode 1 lets the
    // length decide and mode 2 the start, so the sign turns.
    EXPECT_EQ(1, CompareAppointments(longOne.get(), shortOne.get(), 2));
    for (int nMode : {1, 2}) {
        // The all-day appointment is on day 11, a day after the other two start, so it follows
        // both of them in either mode.
        EXPECT_EQ(1, CompareAppointments(allDay.get(), longOne.get(), nMode));
        EXPECT_EQ(1, CompareAppointments(allDay.get(), shortOne.get(), nMode));
        EXPECT_EQ(0, CompareAppointments(shortOne.get(), shortOne.get(), nMode));
    }
    // Resource before anything else, unsigned.
    std::unique_ptr<CZaraAppointment> other(Make(Day(1, 8), Day(1, 9), L"a", FALSE, 2));
    std::unique_ptr<CZaraAppointment> high(Make(Day(1, 8), Day(1, 9), L"a", FALSE, 0x80000000u));
    // Resource 2 follows resource 0 although its appointment lies ten days earlier.
    EXPECT_EQ(1, CompareAppointments(other.get(), allDay.get(), 1));
    // As a signed number 0x80000000 would be negative and come before 2; the expected result needs
    // an unsigned comparison.
    EXPECT_EQ(-1, CompareAppointments(other.get(), high.get(), 1));

    // Equal start: the longer first; then by description.
    const struct { int nMinutesA; LPCWSTR a; int nMinutesB; LPCWSTR b; int nResult; } cases[] = {
        {90, L"z", 60, L"a", -1},
        {60, L"Apple", 60, L"apple", -1},
        {60, L"Avocado", 60, L"apple", -1},
        {60, L"apple", 60, L"Banana", -1},
        {60, L"banana", 60, L"Apple", 1},
        {60, L"", 60, L"a", -1},
        {60, L"Same", 60, L"Same", 0},
    };
    // Text goes letter by letter in the order A, a, B, b. "Avocado" precedes "apple" because A
    // comes before a at the first letter, and "apple" precedes "Banana" because both forms of a
    // come before B. Comparing character codes would fail the second, ignoring case the first.
    for (const auto& c : cases) {
        std::unique_ptr<CZaraAppointment> a(Make(Day(5, 9), Day(5, 9) + COleDateTimeSpan(0, 0, c.nMinutesA, 0), c.a));
        std::unique_ptr<CZaraAppointment> b(Make(Day(5, 9), Day(5, 9) + COleDateTimeSpan(0, 0, c.nMinutesB, 0), c.b));
        EXPECT_EQ(c.nResult, CompareAppointments(a.get(), b.get(), 1)) << CStringA(c.a) << " " << CStringA(c.b);
        // Swapping the arguments must flip the sign; a sort relies on that to reach one definite
        // order.
        EXPECT_EQ(-c.nResult, CompareAppointments(b.get(), a.get(), 1));
    }
}

TEST(AppointmentSort, SortsThePrefixOfAnArray)
{
    // The arrays hold bare pointers, so the appointments live here until the end of the test.
    std::vector<std::unique_ptr<CZaraAppointment>> owned;
    AppointmentArray ar;
    // 40 appointments in a scrambled order of start hours and minutes.
    for (int i = 0; i < 40; i++) {
        // 17 and 40 share no factor, so every slot from 0 to 39 occurs once: 0, 17, 34, 11 and so
        // on. Slot 17 starts at 12:15 and slot 39 at 17:45, before the common finish at 20:00.
        // With no two starts equal, the check below can ask for strictly rising ones.
        const int nSlot = (i * 17) % 40;
        owned.emplace_back(Make(Day(3, 8 + nSlot / 4, (nSlot % 4) * 15), Day(3, 20), L"x"));
        ar.Add(owned.back().get());
    }
    SortAppointments(ar, ar.GetSize(), 1);
    for (INT_PTR i = 1; i < ar.GetSize(); i++)
        EXPECT_LT(ar[i - 1]->GetStart(), ar[i]->GetStart());

    // Only the first n move; n beyond the array or 0 changes nothing.
    AppointmentArray part;
    // Takes entries 15, 10, 5 and 0, which start at 11:45, 10:30, 9:15 and 8:00. They run
    // backwards, so any sorting that should not happen would show.
    for (int i = 3; i >= 0; i--)
        part.Add(owned[i * 5].get());
    AppointmentArray before;
    before.Copy(part);
    // A count of 5 for four entries is refused as a whole and not cut down to 4, or the array
    // would now be in order.
    SortAppointments(part, 5, 1);
    SortAppointments(part, 0, 1);
    SortAppointments(part, 1, 1);
    for (INT_PTR i = 0; i < part.GetSize(); i++)
        EXPECT_EQ(before[i], part[i]);
    // The first two change places, while the third stays behind them although it starts earlier
    // than both.
    SortAppointments(part, 2, 1);
    EXPECT_EQ(before[1], part[0]);
    EXPECT_EQ(before[0], part[1]);
    EXPECT_EQ(before[2], part[2]);

    CArray<UINT_PTR, UINT_PTR> ids;
    ids.Add(7);
    ids.Add(3);
    // The largest id has its top bit set in 32 bits, so it would come first if a 32-bit build
    // compared the ids as signed.
    ids.Add(0x80000000u);
    ids.Add(1);
    zara::planner::SortByPointer(ids, ids.GetSize());
    const UINT_PTR expected[] = {1, 3, 7, 0x80000000u};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(expected[i], ids[i]);
    CArray<UINT_PTR, UINT_PTR> none;
    zara::planner::SortByPointer(none, 0);
    EXPECT_EQ(0, none.GetSize());
}

TEST(AppointmentSort, EmptyEntriesGoToTheEndInEitherMode)
{
    std::unique_ptr<CZaraAppointment> nine(Make(Day(3, 9), Day(3, 10), L"nine"));
    std::unique_ptr<CZaraAppointment> ten(Make(Day(3, 10), Day(3, 11), L"ten"));
    std::unique_ptr<CZaraAppointment> eleven(Make(Day(3, 11), Day(3, 12), L"eleven"));
    CZaraAppointment* const n = nullptr;
    const struct {
        const char* pszCase;
        std::vector<CZaraAppointment*> entries;
        std::vector<CZaraAppointment*> sorted;
    } cases[] = {
        {"empty first", {n, eleven.get(), nine.get(), ten.get()}, {nine.get(), ten.get(), eleven.get(), n}},
        {"empty between", {ten.get(), n, nine.get()}, {nine.get(), ten.get(), n}},
        {"two empty", {n, eleven.get(), n, nine.get()}, {nine.get(), eleven.get(), n, n}},
        {"only empty", {n, n}, {n, n}},
    };
    for (int nMode : {1, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.pszCase << ", mode " << nMode);
            AppointmentArray ar;
            for (CZaraAppointment* p : c.entries)
                ar.Add(p);
            // Empty entries must neither be dereferenced nor dropped: the size stays the same and
            // they gather behind the real ones.
            SortAppointments(ar, ar.GetSize(), nMode);
            ASSERT_EQ(static_cast<INT_PTR>(c.sorted.size()), ar.GetSize());
            for (INT_PTR i = 0; i < ar.GetSize(); i++)
                EXPECT_EQ(c.sorted[static_cast<size_t>(i)], ar[i]) << i;
        }
        // The comparison has to agree with the sorted result: an empty entry follows a real one,
        // and two empty ones are equal, so they have no order between them.
        EXPECT_EQ(1, CompareAppointments(nullptr, nine.get(), nMode));
        EXPECT_EQ(-1, CompareAppointments(nine.get(), nullptr, nMode));
        EXPECT_EQ(0, CompareAppointments(nullptr, nullptr, nMode));
    }
}

TEST(AppointmentStorage, DayListKeepsStartOrderAndGroupsOfEqualTimes)
{
    CZaraAppointmentStorage storage;
    EXPECT_TRUE(storage.IsEmpty());
    EXPECT_FALSE(storage.Add(nullptr));
    EXPECT_TRUE(storage.Add(Make(Day(4, 10), Day(4, 11), L"P")));
    EXPECT_TRUE(storage.Add(Make(Day(4, 9), Day(4, 10), L"Q")));
    EXPECT_TRUE(storage.Add(Make(Day(4, 10), Day(4, 11), L"R")));
    EXPECT_TRUE(storage.Add(Make(Day(4, 10), Day(4, 12), L"S")));
    EXPECT_TRUE(storage.Add(Make(Day(4, 9, 30), Day(4, 9, 45), L"T")));
    const auto* pList = storage.GetDayList(Day(4));
    ASSERT_NE(nullptr, pList);
    std::vector<CString> order;
    // GetNext returns the current entry and moves pos on to the next, so the loop needs no step of
    // its own.
    for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
        order.push_back(pList->GetNext(pos)->GetDescription());
    // Q at 9:00 and T at 9:30 come first. P, R and S all start at 10:00 and R joins P, which has
    // the same times. The longer S stays last, whereas CompareAppointments would put it first of
    // the three.
    EXPECT_EQ(Texts({L"Q", L"T", L"P", L"R", L"S"}), order);
    EXPECT_FALSE(storage.IsEmpty());
    EXPECT_EQ(0, storage.GetMultiDayList().GetSize());
}

TEST(AppointmentStorage, QueryFindsAppointmentsThatStartedEarlier)
{
    CZaraAppointmentStorage storage;
    storage.Add(Make(Day(1, 22), Day(2, 2), L"night"));
    storage.Add(Make(Day(1, 10), Day(3), L"to midnight"));
    storage.Add(Make(Day(1), Day(3), L"all days", TRUE));
    storage.Add(Make(Day(2, 8), Day(2, 9), L"breakfast"));
    storage.Add(Make(At(2023, 12, 31, 23), At(2024, 1, 1, 1), L"new year"));
    // Everything except the breakfast reaches past the day it starts on, including the one that
    // ends exactly at midnight.
    EXPECT_EQ(4, storage.GetMultiDayList().GetSize());

    AppointmentArray result;
    result.Add(nullptr);  // emptied first
    storage.Query(result, Day(2), Day(2));
    // Both bounds are midnight of day 2, yet the 8:00 breakfast is found: dated appointments are
    // matched by whole days. The other three started on day 1 and can't be found in the list of
    // day 2.
    EXPECT_EQ(Texts({L"all days", L"to midnight", L"night", L"breakfast"}), Descriptions(result));
    storage.Query(result, Day(3), Day(3));
    // The one that ends at 0:00 on day 3 does not touch that day, but an all-day appointment
    // includes its finish day.
    EXPECT_EQ(Texts({L"all days"}), Descriptions(result));
    storage.Query(result, Day(4), Day(9));
    EXPECT_EQ(0, result.GetSize());
    storage.Query(result, Day(1), Day(1));
    EXPECT_EQ(Texts({L"all days", L"to midnight", L"night"}), Descriptions(result));
    storage.Query(result, At(2024, 1, 1), At(2024, 1, 1));
    // It started in the year before, so the search for earlier starts must not stop at the turn of
    // the year.
    EXPECT_EQ(Texts({L"new year"}), Descriptions(result));

    // QueryAll appends every stored appointment once.
    AppointmentArray all;
    all.Add(nullptr);
    storage.QueryAll(all);
    // Unlike Query, this keeps what the array held: the empty entry and the five appointments make
    // 6.
    EXPECT_EQ(6, all.GetSize());
}

TEST(AppointmentStorage, QueryFindsEarlierAppointmentsOfEveryResource)
{
    // The side list is ordered by resource first: a later resource's early
    // start comes after an earlier resource's late one.
    CZaraAppointmentStorage storage;
    storage.Add(Make(Day(5, 10), Day(7, 10), L"first late", FALSE, 1));
    storage.Add(Make(Day(1, 10), Day(7, 10), L"second early", FALSE, 2));
    AppointmentArray result;
    // Neither appointment starts on day 6. A search that took the side list as ordered by start
    // alone could give up at the late start of resource 1 and miss resource 2.
    storage.Query(result, Day(6), Day(6));
    EXPECT_EQ(Texts({L"first late", L"second early"}), Descriptions(result));
}

TEST(AppointmentStorage, UpdateRefilesAMovedAppointment)
{
    CZaraAppointmentStorage storage;
    CZaraAppointment* pApp = Make(Day(1, 10), Day(1, 11), L"moved");
    storage.Add(pApp);
    pApp->SetInterval(Day(5, 10), Day(6, 11));
    // The appointment already has its new interval, so the old start is passed to say where it was
    // filed. Day 1 is left empty and its list goes away, and the new span of two days puts it in
    // the side list.
    EXPECT_TRUE(storage.Update(pApp, Day(1, 10), FALSE));
    EXPECT_EQ(nullptr, storage.GetDayList(Day(1)));
    ASSERT_NE(nullptr, storage.GetDayList(Day(5)));
    EXPECT_EQ(pApp, storage.GetDayList(Day(5))->GetHead());
    EXPECT_EQ(1, storage.GetMultiDayList().GetSize());
    EXPECT_EQ(Day(5, 10), pApp->GetStart());

    // Moved back within one day: it leaves the side list.
    pApp->SetInterval(Day(5, 12), Day(5, 13));
    // The old start given here is the zero date and not day 5, and the appointment must still be
    // found.
    EXPECT_TRUE(storage.Update(pApp, COleDateTime(), FALSE));
    EXPECT_EQ(0, storage.GetMultiDayList().GetSize());
    EXPECT_TRUE(storage.IsAutoDelete());

    // One that was never added: FALSE, interval kept, nothing filed unless
    // forced.
    std::unique_ptr<CZaraAppointment> stranger(Make(Day(8, 10), Day(8, 11), L"stranger"));
    // FALSE comes back because the appointment was not filed anywhere. The next call passes TRUE,
    // which files it all the same.
    EXPECT_FALSE(storage.Update(stranger.get(), Day(2), FALSE));
    EXPECT_EQ(Day(8, 10), stranger->GetStart());
    EXPECT_EQ(Day(8, 11), stranger->GetFinish());
    EXPECT_EQ(nullptr, storage.GetDayList(Day(8)));
    EXPECT_TRUE(storage.Update(stranger.get(), Day(2), TRUE));
    EXPECT_TRUE(storage.Remove(stranger.get()));  // deletes it
    // Remove has already deleted the object, so the unique_ptr must give up its pointer or it
    // would be deleted twice.
    stranger.release();
    EXPECT_FALSE(storage.Update(nullptr, Day(2), TRUE));
}

TEST(AppointmentStorage, RemoveTakesItOutOfItsDayAndTheSideList)
{
    CZaraAppointmentStorage storage;
    // With auto-delete off the unique_ptrs remain the owners, and the test can go on using an
    // appointment after its removal.
    storage.SetAutoDelete(FALSE);
    std::unique_ptr<CZaraAppointment> a(Make(Day(1, 22), Day(2, 2), L"a"));
    std::unique_ptr<CZaraAppointment> b(Make(Day(1, 8), Day(1, 9), L"b"));
    storage.Add(a.get());
    storage.Add(b.get());
    EXPECT_FALSE(storage.Remove(nullptr));
    // Remove looks under the present interval. Changing that without a call to Update hides the
    // appointment, until the old interval is put back.
    a->SetInterval(Day(3, 22), Day(4, 2));  // not where it was filed
    EXPECT_FALSE(storage.Remove(a.get()));
    a->SetInterval(Day(1, 22), Day(2, 2));
    EXPECT_TRUE(storage.Remove(a.get()));
    EXPECT_EQ(0, storage.GetMultiDayList().GetSize());
    EXPECT_FALSE(storage.Remove(a.get()));
    EXPECT_TRUE(storage.Remove(b.get()));
    EXPECT_TRUE(storage.IsEmpty());
    EXPECT_EQ(nullptr, storage.GetDayList(Day(1)));
}

TEST(AppointmentStorage, SeriesGetIdsAndExpandInQueries)
{
    CZaraAppointmentStorage storage;
    CZaraAppointment* pFirst = MakeMaster();
    CZaraAppointment* pSecond = MakeMaster();
    EXPECT_TRUE(storage.Add(pFirst));
    EXPECT_TRUE(storage.Add(pSecond));
    EXPECT_EQ(1u, pFirst->GetRecurrenceID());
    // Masters added without an id are numbered from 1 upwards.
    EXPECT_EQ(2u, pSecond->GetRecurrenceID());
    EXPECT_TRUE(storage.IsEmpty());  // masters are not counted

    CZaraAppointmentStorage numbered;
    numbered.Add(MakeMaster(7));
    CZaraAppointment* pFive = MakeMaster(5);
    numbered.Add(pFive);
    EXPECT_EQ(pFive, numbered.GetRecurrence(5));
    CZaraAppointment* pNext = MakeMaster();
    numbered.Add(pNext);
    // The new id is one above the highest seen, 7, and not the free 6 that follows the master
    // added last.
    EXPECT_EQ(8u, pNext->GetRecurrenceID());
    // An id that another stored series holds is not taken over.
    CZaraAppointment* pClash = MakeMaster(5, L"clash");
    numbered.Add(pClash);
    EXPECT_EQ(9u, pClash->GetRecurrenceID());
    EXPECT_EQ(pFive, numbered.GetRecurrence(5));
    EXPECT_EQ(nullptr, numbered.GetRecurrence(6));

    storage.Add(Make(Day(2, 8), Day(2, 12), L"meeting"));
    AppointmentArray result;
    storage.Query(result, Day(2), Day(3));
    // The meeting and two series with an occurrence on each of the two days: 1 + 2 * 2 = 5.
    EXPECT_EQ(5, result.GetSize());
    // The meeting starts at 8:00 and so precedes the 9:00 occurrences of the same day.
    EXPECT_EQ(CString(L"meeting"), result[0]->GetDescription());
    EXPECT_TRUE(result[1]->IsRecurrenceClone());
    EXPECT_EQ(Day(2, 9), result[1]->GetStart());
    EXPECT_EQ(Day(3, 9), result[4]->GetStart());
    DeleteOccurrences(result);

    AppointmentArray all;
    storage.QueryAll(all);
    // QueryAll does not expand series: it gives the meeting and then the two masters, all owned by
    // the storage, so nothing is deleted here.
    EXPECT_EQ(3, all.GetSize());
    EXPECT_EQ(CString(L"meeting"), all[0]->GetDescription());

    // Removing a master ends its series; the last id stays in use.
    EXPECT_TRUE(storage.Remove(pFirst));
    EXPECT_EQ(nullptr, storage.GetRecurrence(1));
    CZaraAppointment* pThird = MakeMaster();
    storage.Add(pThird);
    // Id 1 is free again but is not handed out, so occurrences that still carry it can't end up in
    // a different series.
    EXPECT_EQ(3u, pThird->GetRecurrenceID());
    EXPECT_TRUE(storage.RemoveAllRecurrences());
    EXPECT_EQ(nullptr, storage.GetRecurrence(3));
    // The meeting is still there, as clearing the series leaves dated appointments alone.
    EXPECT_FALSE(storage.IsEmpty());
}

TEST(AppointmentStorage, ChangedAndRemovedOccurrencesBecomeExceptions)
{
    CZaraAppointmentStorage storage;
    CZaraAppointment* pMaster = MakeMaster();
    storage.Add(pMaster);
    CZaraRecurrence* pRecurrence = pMaster->GetRecurrence();

    // Adding a changed occurrence records it and deletes the object.
    CZaraAppointment* pChanged = CZaraAppointment::CreateRecurrenceClone(pMaster, Day(3));
    pChanged->SetDescription(L"Changed");
    EXPECT_TRUE(storage.Add(pChanged));
    // Stops the test if there is no exception, since the next line dereferences the one it finds.
    ASSERT_TRUE(pRecurrence->HasException(Day(3)));
    EXPECT_FALSE(pRecurrence->FindException(Day(3))->m_bDeleted);

    // The series matches a changed occurrence by its times: the range runs
    // to the end of the day.
    AppointmentArray result;
    storage.Query(result, Day(3), Day(3, 23, 59));
    ASSERT_EQ(1, result.GetSize());
    EXPECT_EQ(CString(L"Changed"), result[0]->GetDescription());

    // Updating an occurrence records it; removing one records a deletion.
    result[0]->SetInterval(Day(3, 14), Day(3, 15));
    EXPECT_TRUE(storage.Update(result[0], Day(3, 9), FALSE));
    // The exception is looked up by the original day of the occurrence, and its m_dtStart holds
    // the time it was moved to.
    EXPECT_EQ(Day(3, 14), pRecurrence->FindException(Day(3))->m_dtStart);
    EXPECT_TRUE(storage.Remove(result[0]));  // deletes the occurrence
    // The array still holds the pointer that Remove has just deleted, so it is emptied without
    // touching its entry.
    result.RemoveAll();
    // The earlier change is turned into a deletion; day 3 then gives nothing, and the query over
    // days 3 and 4 returns the 9:00 occurrence of day 4 alone.
    EXPECT_TRUE(pRecurrence->FindException(Day(3))->m_bDeleted);
    storage.Query(result, Day(3), Day(4));
    ASSERT_EQ(1, result.GetSize());
    EXPECT_EQ(Day(4, 9), result[0]->GetStart());
    DeleteOccurrences(result);

    // An updated master changes nothing stored.
    EXPECT_TRUE(storage.Update(pMaster, Day(1), FALSE));
    EXPECT_EQ(pMaster, storage.GetRecurrence(pMaster->GetRecurrenceID()));
}

TEST(AppointmentStorage, OccurrenceWithoutItsSeriesIsFiledLikeADatedOne)
{
    CZaraAppointmentStorage storage;
    // The master stays outside the storage, so id 4 can't be resolved there and the occurrence has
    // no series to record an exception in.
    std::unique_ptr<CZaraAppointment> pMaster(MakeMaster(4));
    CZaraAppointment* pOrphan = CZaraAppointment::CreateRecurrenceClone(pMaster.get(), Day(6));
    ASSERT_TRUE(storage.Add(pOrphan));
    EXPECT_FALSE(storage.IsEmpty());
    ASSERT_NE(nullptr, storage.GetDayList(Day(6)));

    // Moving and removing it works on its day list, so nothing is left
    // pointing at a deleted object.
    pOrphan->SetInterval(Day(7, 9), Day(7, 10));
    EXPECT_TRUE(storage.Update(pOrphan, Day(6, 9), FALSE));
    EXPECT_EQ(nullptr, storage.GetDayList(Day(6)));
    ASSERT_NE(nullptr, storage.GetDayList(Day(7)));
    // Switched off before the removal, because the test still needs the object and deletes it
    // itself at the end.
    storage.SetAutoDelete(FALSE);
    EXPECT_TRUE(storage.Remove(pOrphan));
    EXPECT_TRUE(storage.IsEmpty());
    AppointmentArray result;
    storage.Query(result, Day(1), Day(9));
    EXPECT_EQ(0, result.GetSize());
    delete pOrphan;
}

TEST(AppointmentStorage, AnOccurrenceFiledBeforeItsSeriesBecomesAnExceptionOnUpdateAndStaysWithItsHolder)
{
    CZaraAppointmentStorage storage;
    TrackedAppointment* pMaster = MakeTrackedMaster(5);
    // The occurrence carries id 5 while the storage does not know that series yet, so Add files it
    // under day 6.
    CZaraAppointment* pOrphan = CZaraAppointment::CreateRecurrenceClone(pMaster, Day(6));
    ASSERT_NE(nullptr, pOrphan);
    ASSERT_TRUE(storage.Add(pOrphan));
    ASSERT_NE(nullptr, storage.GetDayList(Day(6)));
    // Its id is taken: a new series gets the next one.
    CZaraAppointment* pOther = MakeMaster(0, L"Other");
    ASSERT_TRUE(storage.Add(pOther));
    // The filed occurrence counts when ids are given out. If this series got 5, the occurrence
    // would be taken for one of its own.
    EXPECT_EQ(6u, pOther->GetRecurrenceID());
    // Its own series comes in under that id.
    ASSERT_TRUE(storage.Add(pMaster));
    ASSERT_EQ(pMaster, storage.GetRecurrence(5));

    const int nDeletedBefore = TrackedAppointment::s_nDeleted;
    pOrphan->SetInterval(Day(6, 14), Day(6, 15));
    // The series is known by now, so the occurrence leaves its day list and becomes an exception.
    // Add deletes an occurrence that it records, but Update must not, as its caller goes on using
    // the object.
    EXPECT_TRUE(storage.Update(pOrphan, Day(6, 9), FALSE));
    // Ends the test at once if the object is gone, because the lines below still read it.
    ASSERT_EQ(nDeletedBefore, TrackedAppointment::s_nDeleted) << "the holder's object was deleted";
    EXPECT_EQ(nullptr, storage.GetDayList(Day(6)));
    const CZaraRecurrence::XZaraRecurrenceException* pException = pMaster->GetRecurrence()->FindException(Day(6));
    ASSERT_NE(nullptr, pException);
    EXPECT_EQ(Day(6, 14), pException->m_dtStart);
    EXPECT_EQ(Day(6, 14), pOrphan->GetStart());
    AppointmentArray result;
    storage.Query(result, Day(6), Day(6, 23, 59));
    std::vector<CZaraAppointment*> ofSeries;
    for (INT_PTR i = 0; i < result.GetSize(); i++) {
        // The query makes a new object for the exception; getting the caller's own back would have
        // it deleted twice.
        EXPECT_NE(pOrphan, result[i]);
        // The other series has an occurrence on day 6 as well, so the results are narrowed down by
        // id.
        if (result[i]->GetRecurrenceID() == 5)
            ofSeries.push_back(result[i]);
    }
    // There is one entry and it starts at 14:00: the change replaces the regular 9:00 occurrence
    // and does not add to it.
    ASSERT_EQ(1u, ofSeries.size());
    EXPECT_EQ(Day(6, 14), ofSeries[0]->GetStart());
    DeleteOccurrences(result);
    // The storage no longer refers to this object, so it is left to the test to delete it.
    delete pOrphan;
}

TEST(AppointmentStorage, RemovingAnOccurrenceFiledBeforeItsSeriesRecordsItAsDeleted)
{
    CZaraAppointmentStorage storage;
    TrackedAppointment* pMaster = MakeTrackedMaster(5);
    CZaraAppointment* pOrphan = CZaraAppointment::CreateRecurrenceClone(pMaster, Day(6));
    ASSERT_NE(nullptr, pOrphan);
    ASSERT_TRUE(storage.Add(pOrphan));
    ASSERT_TRUE(storage.Add(pMaster));
    ASSERT_EQ(pMaster, storage.GetRecurrence(5));

    const int nDeletedBefore = TrackedAppointment::s_nDeleted;
    // The occurrence sits in a day list while its series is stored, so Remove has to do both: take
    // it off the list and record the deletion. Without the record the series would bring day 6
    // back in the next query.
    EXPECT_TRUE(storage.Remove(pOrphan));
    // One deletion is the occurrence itself, with auto-delete on; a higher count would mean that
    // the master had gone too.
    EXPECT_EQ(nDeletedBefore + 1, TrackedAppointment::s_nDeleted);
    EXPECT_EQ(nullptr, storage.GetDayList(Day(6)));
    const CZaraRecurrence::XZaraRecurrenceException* pException = pMaster->GetRecurrence()->FindException(Day(6));
    ASSERT_NE(nullptr, pException);
    EXPECT_TRUE(pException->m_bDeleted);
    // The series leaves that day out and goes on the next.
    AppointmentArray result;
    storage.Query(result, Day(6), Day(7, 23, 59));
    std::vector<COleDateTime> starts;
    for (INT_PTR i = 0; i < result.GetSize(); i++)
        starts.push_back(result[i]->GetStart());
    // The range covers day 6 and day 7, yet a single start is expected, 9:00 on day 7.
    EXPECT_EQ(std::vector<COleDateTime>{Day(7, 9)}, starts);
    DeleteOccurrences(result);
}

}  // namespace appointment_storage_test_unit
