// One storage per resource: routing by the appointment's or the current
// resource, queries over one resource or all, and ownership.
#include "CZaraAppointment.h"
#include "CZaraAppointmentMultiStorage.h"
#include "CZaraAppointmentResourceInfo.h"
#include "CZaraAppointmentStorage.h"
#include "PlannerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace multi_storage_test_unit {

namespace {

using zara::planner::AppointmentArray;

COleDateTime Day(int d, int h = 0)
{
    return COleDateTime(2024, 3, d, h, 0, 0);
}

// Makes an appointment of one hour. Resource 0 means none, which leaves the choice to the
// storage's current resource. The caller owns the result until an Add accepts it.
CZaraAppointment* Make(int d, int h, LPCWSTR lpszText, UINT nResource = 0)
{
    auto* pApp = new CZaraAppointment;
    pApp->SetInterval(Day(d, h), Day(d, h + 1));
    pApp->SetDescription(lpszText);
    pApp->SetResourceID(nResource);
    return pApp;
}

// Counts the objects of a resource that are still alive.
int s_nAlive = 0;

// Shares one counter with CountedStorage, so a test sees by a single number whether a resource's
// storage and its info were both deleted.
class Room : public CZaraAppointmentResourceInfo {
public:
    Room() { ++s_nAlive; }
    ~Room() override { --s_nAlive; }
    CString GetResourceName() const override { return L"Room"; }
    // 30 December 1899 is day zero of COleDateTime, so the value is a pure time of day: 8:00 is
    // 8/24 of a day.
    COleDateTime GetWorkStart() const override { return COleDateTime(1899, 12, 30, 8, 0, 0); }
    COleDateTime GetWorkEnd() const override { return COleDateTime(1899, 12, 30, 17, 0, 0); }
};

class CountedStorage : public CZaraAppointmentStorage {
public:
    CountedStorage() { ++s_nAlive; }
    ~CountedStorage() override { --s_nAlive; }
};

std::vector<CString> Descriptions(const AppointmentArray& ar)
{
    std::vector<CString> texts;
    for (INT_PTR i = 0; i < ar.GetSize(); i++)
        texts.push_back(ar[i]->GetDescription());
    return texts;
}

class MultiStorageTest : public ::testing::Test {
protected:
    // The counter is global and would carry over from an earlier test. The fixture's storage has
    // no resources yet, so nothing counted is alive here.
    void SetUp() override { s_nAlive = 0; }
    // Resources 4 and 9, both owned, 4 current.
    void AddTwo()
    {
        ASSERT_TRUE(multi.AddResource(4, new CountedStorage, new Room, TRUE));
        ASSERT_TRUE(multi.AddResource(9, new CountedStorage, nullptr, TRUE));
    }

    CZaraAppointmentMultiStorage multi;
};

}  // namespace

TEST_F(MultiStorageTest, ResourcesAndTheCurrentOne)
{
    CZaraAppointmentStorage single;
    // Neither the ID 0, which stands for no resource, nor a missing storage is accepted, and the
    // refused calls leave no current resource behind.
    EXPECT_FALSE(multi.AddResource(0, &single, nullptr, FALSE));
    EXPECT_FALSE(multi.AddResource(3, nullptr, nullptr, FALSE));
    EXPECT_EQ(0u, multi.GetCurrentResourceID());
    EXPECT_TRUE(multi.IsEmpty());

    AddTwo();
    // An ID already in use is refused, and its first storage stays.
    EXPECT_FALSE(multi.AddResource(9, &single, nullptr, FALSE));
    EXPECT_EQ(4u, multi.GetCurrentResourceID());
    EXPECT_EQ(2, multi.GetResourceCount());
    EXPECT_EQ(CString(L"Room"), multi.GetResourceInfo(4)->GetResourceName());
    // The info object is optional: resource 9 was added without one.
    EXPECT_EQ(nullptr, multi.GetResourceInfo(9));
    EXPECT_EQ(nullptr, multi.GetStorage(0));
    EXPECT_EQ(nullptr, multi.GetStorage(5));

    // An unknown ID is refused and the current resource stays, while 0 is accepted and means that
    // none is current.
    EXPECT_FALSE(multi.SetCurrentResourceID(7));
    EXPECT_EQ(4u, multi.GetCurrentResourceID());
    EXPECT_TRUE(multi.SetCurrentResourceID(9));
    EXPECT_TRUE(multi.SetCurrentResourceID(0));
    EXPECT_TRUE(multi.SetCurrentResourceID(4));

    // Removing the current resource leaves none current, and deletes what
    // it owned.
    EXPECT_EQ(3, s_nAlive);
    EXPECT_TRUE(multi.RemoveResource(4));
    EXPECT_EQ(1, s_nAlive);
    EXPECT_EQ(0u, multi.GetCurrentResourceID());
    EXPECT_FALSE(multi.RemoveResource(4));
    EXPECT_TRUE(multi.AddResource(30, &single, nullptr, FALSE));
    EXPECT_TRUE(multi.AddResource(2, new CountedStorage, nullptr, TRUE));
    EXPECT_TRUE(multi.AddResource(17, new CountedStorage, nullptr, TRUE));
    CArray<UINT, UINT> ids;
    // A leftover entry, which must be gone after the call: the array is replaced, not added to.
    ids.Add(99);
    multi.GetResourceIDs(ids);
    ASSERT_EQ(4, ids.GetSize());
    // The IDs come in ascending order, though they were added as 9, 30, 2 and 17.
    const UINT expected[] = {2, 9, 17, 30};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(expected[i], ids[i]);
}

TEST_F(MultiStorageTest, AppointmentsGoToTheirResource)
{
    AddTwo();
    CZaraAppointment* pCurrent = Make(1, 9, L"current");
    EXPECT_TRUE(multi.Add(pCurrent));
    // The appointment had no resource, so Add gave it the current one. Update and Remove find it
    // by that ID later.
    EXPECT_EQ(4u, pCurrent->GetResourceID());
    EXPECT_TRUE(multi.Add(Make(1, 10, L"nine", 9)));
    // A refused Add does not take the appointment over, so the test keeps ownership and deletes
    // it.
    std::unique_ptr<CZaraAppointment> absent(Make(1, 11, L"absent", 12));
    EXPECT_FALSE(multi.Add(absent.get()));
    EXPECT_FALSE(multi.Add(nullptr));
    EXPECT_FALSE(multi.GetStorage(4)->IsEmpty());
    EXPECT_FALSE(multi.GetStorage(9)->IsEmpty());

    // With none current, an appointment without a resource has no place.
    multi.SetCurrentResourceID(0);
    std::unique_ptr<CZaraAppointment> homeless(Make(1, 12, L"homeless"));
    EXPECT_FALSE(multi.Add(homeless.get()));
    EXPECT_FALSE(multi.Update(homeless.get(), Day(1), TRUE));
    EXPECT_FALSE(multi.Remove(homeless.get()));

    // Update and Remove follow the appointment's own resource.
    pCurrent->SetInterval(Day(2, 9), Day(2, 10));
    // The appointment already has its new interval, so its old start, 1 March at 9:00, is passed
    // along.
    EXPECT_TRUE(multi.Update(pCurrent, Day(1, 9), FALSE));
    AppointmentArray result;
    // Both limits are midnight of 2 March, yet the appointment at 9:00 is found: the last day
    // counts in full.
    multi.GetStorage(4)->Query(result, Day(2), Day(2));
    EXPECT_EQ(1, result.GetSize());
    EXPECT_TRUE(multi.Remove(pCurrent));
    EXPECT_TRUE(multi.GetStorage(4)->IsEmpty());
}

TEST_F(MultiStorageTest, QueriesOverOneResourceOrAll)
{
    AddTwo();
    // Added late before early, so the order checked below can only come from sorting.
    multi.Add(Make(1, 15, L"four late", 4));
    multi.Add(Make(1, 8, L"four early", 4));
    multi.Add(Make(1, 9, L"nine", 9));

    AppointmentArray result;
    multi.Query(result, Day(1), Day(1));
    EXPECT_EQ((std::vector<CString>{L"four early", L"four late"}), Descriptions(result));

    // All resources, in map order, each part sorted, appended to what the
    // caller holds.
    multi.SetCurrentResourceID(0);
    EXPECT_FALSE(multi.IsEmpty());
    result.RemoveAll();
    multi.Query(result, Day(1), Day(1));
    ASSERT_EQ(3, result.GetSize());
    const std::vector<CString> texts = Descriptions(result);
    // The order of the resources is not fixed, so two results are right: early, late, nine or
    // nine, early, late. The first text tells which one to expect.
    const bool bFourFirst = texts[0] == L"four early";
    EXPECT_EQ(bFourFirst ? CString(L"four late") : CString(L"four early"), texts[1]);
    EXPECT_EQ(bFourFirst ? CString(L"nine") : CString(L"four late"), texts[2]);

    AppointmentArray all;
    multi.QueryAll(all);
    EXPECT_EQ(3, all.GetSize());
    multi.SetCurrentResourceID(9);
    all.RemoveAll();
    multi.QueryAll(all);
    // QueryAll also keeps to the current resource: all three appointments with none current, one
    // with 9.
    EXPECT_EQ(1, all.GetSize());

    // Empty storages under no current resource still make a non-empty set.
    multi.SetCurrentResourceID(0);
    // With no current resource, the call clears the storages of all resources.
    EXPECT_TRUE(multi.RemoveAll());
    EXPECT_TRUE(multi.GetStorage(4)->IsEmpty());
    EXPECT_FALSE(multi.IsEmpty());
    multi.SetCurrentResourceID(9);
    // With 9 current, the answer is that of its own storage, which was cleared above.
    EXPECT_TRUE(multi.IsEmpty());
}

TEST_F(MultiStorageTest, SeriesOfTheCurrentResource)
{
    CZaraAppointmentStorage own;
    // The first resource added becomes the current one, so the master below needs no resource ID
    // of its own.
    ASSERT_TRUE(multi.AddResource(1, &own, nullptr, FALSE));
    EXPECT_EQ(nullptr, multi.GetRecurrence(1));
    CZaraAppointment* pMaster = NewDailyMaster(Day(1), COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0));
    EXPECT_TRUE(multi.Add(pMaster));
    // The storage numbers a series when its master is added, and the first gets 1. Before that,
    // the same lookup found nothing.
    EXPECT_EQ(1u, pMaster->GetRecurrenceID());
    EXPECT_EQ(pMaster, multi.GetRecurrence(1));
    multi.SetCurrentResourceID(0);
    // The series is still in its storage, but with no current resource there is nowhere to look it
    // up.
    EXPECT_EQ(nullptr, multi.GetRecurrence(1));
}

TEST_F(MultiStorageTest, ResourcesNotOwnedSurviveTheStorage)
{
    // The room and the storage live outside the inner block, so they are still there to check
    // after the multi-storage is gone.
    Room room;
    CZaraAppointmentStorage own;
    {
        CZaraAppointmentMultiStorage scoped;
        scoped.AddResource(1, &own, &room, FALSE);
        scoped.AddResource(2, new CountedStorage, new Room, TRUE);
        scoped.Add(Make(1, 9, L"kept", 1));
        // The local Room, the owned storage and the owned Room make three. The local storage is of
        // the plain class and is not counted.
        EXPECT_EQ(3, s_nAlive);
    }
    // Only the local Room is left: the destructor deleted what was added as owned and left the
    // rest, with its appointment, untouched.
    EXPECT_EQ(1, s_nAlive);
    EXPECT_FALSE(own.IsEmpty());
}

}  // namespace multi_storage_test_unit
