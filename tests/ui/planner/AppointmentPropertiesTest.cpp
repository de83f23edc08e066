/*
 * Checks how appointment properties, and the id-keyed list that holds them, store, convert,
 * compare, copy and archive their values. The tests build properties from plain values or from
 * archive bytes and read them back through the accessors, checking the variant type as well as the
 * value. Lists are filled with new properties, which they take over when Add succeeds, and are
 * then compared, copied or passed through StoreObject and LoadObject. The tests do not depend on
 * one another; what they share is the static index list behind Images, whose contents last until
 * its next call.
 */
#include "CZaraAppointmentProperty.h"
#include "CZaraAppointmentPropertyImages.h"
#include "CZaraAppointmentPropertyList.h"

#include "PlannerTestSupport.h"

#include <comdef.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The caller must have the indices copied before calling again, as the same list is refilled each
// time. ImagesCompareInOrder depends on this: its first object is built from {3, 1}, the list is
// then refilled with {1, 3}, and the object must still hold 3 and 1.
CList<int, int>* Images(std::initializer_list<int> indices)
{
    static CList<int, int> list;
    list.RemoveAll();
    for (int i : indices)
        list.AddTail(i);
    return &list;
}

COleDateTime NullStatusDate()
{
    // A default COleDateTime holds the day count 0. SetStatus changes the status alone, so the
    // number stays 0, which is what the archive form test expects to find written.
    COleDateTime date;
    date.SetStatus(COleDateTime::null);
    return date;
}

// A list with a start, a description and an all-day flag, added in the
// order given.
void Fill(CZaraAppointmentPropertyList& list, std::vector<DWORD> order)
{
    // An id other than these three is skipped without a word, so a wrong number in a test gives a
    // shorter list, not an error. The tests pass the ids as 0, 2 and 7.
    for (DWORD id : order) {
        if (id == APPOINTMENT_PROPERTY_START)
            list.Add(id, new CZaraAppointmentProperty(COleDateTime(2024, 3, 10, 9, 0, 0)));
        else if (id == APPOINTMENT_PROPERTY_DESCRIPTION)
            list.Add(id, new CZaraAppointmentProperty(CString(L"Review")));
        else if (id == APPOINTMENT_PROPERTY_ALLDAY)
            list.Add(id, new CZaraAppointmentProperty(true));
    }
}

// A property of an application's that holds every other property unequal
// to it, whatever their values.
class StrictTextProperty : public CZaraAppointmentProperty {
public:
    explicit StrictTextProperty(LPCWSTR lpszText) : CZaraAppointmentProperty(CString(lpszText)) {}
    // IsEqual stays inherited, so the two comparisons can contradict each other for the same pair.
    // That contradiction lets a test tell which of them a list calls, and on whose property.
    BOOL IsNotEqual(const CZaraAppointmentBaseProperty& /*other*/) const override { return TRUE; }
};

}  // namespace

TEST(AppointmentProperty, ConstructorsFixTheVariantType)
{
    // Only a property without a value has the type VT_EMPTY here, and it is the type that makes it
    // invalid, not a value of zero or false.
    EXPECT_EQ(VT_EMPTY, CZaraAppointmentProperty().GetType());
    EXPECT_FALSE(CZaraAppointmentProperty().IsValid());
    EXPECT_EQ(VT_DATE, CZaraAppointmentProperty(COleDateTime(2024, 1, 1, 0, 0, 0)).GetType());
    EXPECT_EQ(VT_R8, CZaraAppointmentProperty(COleDateTimeSpan(1, 12, 0, 0)).GetType());
    EXPECT_EQ(VT_BOOL, CZaraAppointmentProperty(true).GetType());
    EXPECT_EQ(VT_BSTR, CZaraAppointmentProperty(CString(L"x")).GetType());
    // RGB gives an unsigned value, which converts equally well to several integer types. The cast
    // to long settles which constructor is taken, and with it the type VT_I4.
    EXPECT_EQ(VT_I4, CZaraAppointmentProperty(static_cast<long>(RGB(1, 2, 3))).GetType());
    EXPECT_TRUE(CZaraAppointmentProperty(false).IsValid());
    EXPECT_FALSE(CZaraAppointmentBaseProperty().IsValid());
    // An image property is valid even with no indices: an empty list counts as a value.
    EXPECT_TRUE(CZaraAppointmentPropertyImages().IsValid());
}

// A flag is given as BOOL; any value but FALSE is VARIANT_TRUE (-1).
TEST(AppointmentProperty, ABoolFlagIsAVariantBool)
{
    const struct {
        BOOL bValue;
        long nStored;
    } cases[] = {{TRUE, -1}, {FALSE, 0}, {2, -1}};
    // The value 2 is the telling case. If the BOOL were stored as it came, GetLong would give 2;
    // the expected -1 shows that it was first turned into VARIANT_TRUE, whose 16 set bits stay -1
    // when widened to long.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bValue);
        const CZaraAppointmentProperty property(c.bValue);
        EXPECT_EQ(VT_BOOL, property.GetType());
        EXPECT_EQ(c.nStored, property.GetLong());
        // Both sides are reduced to a comparison with FALSE, because a BOOL may be true with a
        // value other than 1.
        EXPECT_EQ(c.bValue != FALSE, property.GetBool() != FALSE);
    }
}

TEST(AppointmentProperty, AccessorsConvertTheValue)
{
    const COleDateTime date(2024, 2, 29, 13, 30, 0);
    EXPECT_EQ(date, CZaraAppointmentProperty(date).GetDate());
    // One day and 12 hours are 1.5 days, the unit in which a span is held.
    EXPECT_DOUBLE_EQ(1.5, CZaraAppointmentProperty(COleDateTimeSpan(1, 12, 0, 0)).GetSpan().m_span);
    EXPECT_TRUE(CZaraAppointmentProperty(true).GetBool());
    EXPECT_FALSE(CZaraAppointmentProperty(false).GetBool());
    EXPECT_EQ(CString(L"Review"), CZaraAppointmentProperty(CString(L"Review")).GetString());
    // In a 32-bit long this value is negative. Casting the result back to unsigned compares the
    // bits, so a colour with its top byte set must come back unchanged.
    EXPECT_EQ(0xFF000000L, static_cast<unsigned long>(CZaraAppointmentProperty(static_cast<long>(0xFF000000)).GetLong()));
    // Conversions between types.
    EXPECT_EQ(CString(L"42"), CZaraAppointmentProperty(42L).GetString());
    EXPECT_TRUE(CZaraAppointmentProperty(7L).GetBool());
    EXPECT_EQ(VT_I4, CZaraAppointmentProperty(7L).GetType());

    // A span beyond the representable range is invalid.
    EXPECT_EQ(COleDateTimeSpan::valid, CZaraAppointmentProperty(COleDateTimeSpan(3615897.0)).GetSpan().GetStatus());
    // The limit works in both directions: 3615897 days is still valid, one day more is not, and
    // neither is the same count below zero.
    EXPECT_EQ(COleDateTimeSpan::invalid, CZaraAppointmentProperty(COleDateTimeSpan(3615898.0)).GetSpan().GetStatus());
    EXPECT_EQ(COleDateTimeSpan::invalid, CZaraAppointmentProperty(COleDateTimeSpan(-3615898.0)).GetSpan().GetStatus());
}

// A text that is none of the other types fails to convert, with the COM
// error and the status of the failed conversion.
TEST(AppointmentProperty, AFailedConversionRaisesTheComErrorWithItsStatus)
{
    const CZaraAppointmentProperty text(CString(L"not a number"));
    const struct {
        const char* pszAccessor;
        // Lambdas without captures convert to plain function pointers, so one loop can run every
        // accessor under the same handlers.
        void (*pfnRead)(const CZaraAppointmentProperty&);
    } cases[] = {
        {"GetLong", [](const CZaraAppointmentProperty& p) { p.GetLong(); }},
        {"GetSpan", [](const CZaraAppointmentProperty& p) { p.GetSpan(); }},
        {"GetBool", [](const CZaraAppointmentProperty& p) { p.GetBool(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszAccessor);
        // Starting from S_OK makes an accessor that raises nothing fail the comparison below.
        HRESULT hr = S_OK;
        try {
            c.pfnRead(text);
        } catch (const _com_error& e) {
            hr = e.Error();
        } catch (CException* e) {
            // MFC throws its exceptions as pointers, and the handler has to free them with Delete.
            // The substitute code then makes the comparison fail, since a COM error is the one
            // expected.
            e->Delete();
            hr = E_UNEXPECTED;
        }
        EXPECT_EQ(DISP_E_TYPEMISMATCH, hr);
    }
}

// A date property holds the day count as a date, also of a null or an
// invalid date, so that it reads back as a date.
TEST(AppointmentProperty, ADateIsKeptAsItsDayCountWhateverItsStatus)
{
    COleDateTime nullDate(45000.25);
    // Changing the status leaves the day count 45000.25 in place, so the test can see whether the
    // property drops it.
    nullDate.SetStatus(COleDateTime::null);
    const COleDateTime outOfRange(3000000.0);  // past 9999: invalid
    const struct {
        const char* pszName;
        COleDateTime date;
        DATE dtRead;
    } cases[] = {
        {"valid", COleDateTime(2024, 2, 29, 13, 30, 0), COleDateTime(2024, 2, 29, 13, 30, 0).m_dt},
        {"null", nullDate, 45000.25},
        {"invalid", outOfRange, 3000000.0},
    };
    // Without this check the third case could silently turn into a second valid date and prove
    // nothing.
    ASSERT_EQ(COleDateTime::invalid, outOfRange.GetStatus());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        const CZaraAppointmentProperty property(c.date);
        EXPECT_EQ(VT_DATE, property.GetType());
        // No case expects -1, so if GetDate raises an error the value check fails as well.
        DATE dtRead = -1.0;
        try {
            dtRead = property.GetDate().m_dt;
        } catch (const _com_error& e) {
            ADD_FAILURE() << "GetDate raised " << std::hex << e.Error();
        }
        // The raw day counts are compared, not the dates, because the status of a COleDateTime
        // takes part in its own comparison.
        EXPECT_EQ(c.dtRead, dtRead);
        EXPECT_TRUE(property.IsEqual(CZaraAppointmentProperty(c.date)));
    }
}

// A value that is no date, as a file or an application's list may hold
// under a date's id, reads as the zero date instead of raising an error
// that nothing on the way out of a message handler takes.
TEST(AppointmentProperty, AValueThatIsNoDateReadsAsTheZeroDate)
{
    const struct {
        const char* pszName;
        std::vector<BYTE> bytes;  // the property's archive form
    } cases[] = {
        {"null", {1, 0}},
        {"error", {10, 0, 0x0A, 0x00, 0x02, 0x80}},
        {"text", {8, 0, 6, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0}},
        {"empty", {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The property starts out as a real date. If loading left it untouched, the type check
        // after LoadObject would stop the test.
        CZaraAppointmentProperty property(COleDateTime(2024, 1, 2, 3, 4, 5));
        LoadObject(property, c.bytes);
        ASSERT_NE(VT_DATE, property.GetType());
        // The year 2030 start value ensures that a zero found below was really returned by
        // GetDate.
        COleDateTime read(2030, 1, 1, 0, 0, 0);
        try {
            read = property.GetDate();
        } catch (const _com_error& e) {
            ADD_FAILURE() << "GetDate raised " << std::hex << e.Error();
        }
        EXPECT_EQ(0.0, read.m_dt);
        EXPECT_EQ(COleDateTime::valid, read.GetStatus());
    }
}

TEST(AppointmentProperty, EqualityNeedsTheSameTypeAndValue)
{
    const COleDateTime date(2024, 3, 10, 9, 0, 0);
    CZaraAppointmentProperty a(date), b(date);
    // The span is given the very number the date holds, so the type is the only thing left to tell
    // them apart.
    CZaraAppointmentProperty span{COleDateTimeSpan(date.m_dt)};
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_FALSE(a.IsEqual(span));  // same double, other type
    EXPECT_TRUE(CZaraAppointmentProperty(CString(L"ab")).IsEqual(CZaraAppointmentProperty(CString(L"ab"))));
    EXPECT_FALSE(CZaraAppointmentProperty(CString(L"ab")).IsEqual(CZaraAppointmentProperty(CString(L"aB"))));
    EXPECT_FALSE(CZaraAppointmentProperty(1L).IsEqual(CZaraAppointmentProperty(true)));
    EXPECT_TRUE(a.IsNotEqual(CZaraAppointmentPropertyImages()));

    CZaraAppointmentBaseProperty base, otherBase;
    // The base class has no value to compare: an object equals itself and no other, not even one
    // built the same way.
    EXPECT_TRUE(base.IsEqual(base));
    EXPECT_FALSE(base.IsEqual(otherBase));
}

TEST(AppointmentProperty, CopyFromTakesOnlyItsOwnClass)
{
    CZaraAppointmentProperty target(5L);
    // The type is taken over together with the value: the target changes from VT_I4 to VT_BSTR.
    target.CopyFrom(CZaraAppointmentProperty(CString(L"text")));
    EXPECT_EQ(VT_BSTR, target.GetType());
    EXPECT_EQ(CString(L"text"), target.GetString());
    // A source of another class is ignored, neither converted nor treated as empty, so the text
    // from the step before must remain.
    target.CopyFrom(CZaraAppointmentPropertyImages(*Images({1})));
    EXPECT_EQ(CString(L"text"), target.GetString());

    CZaraAppointmentPropertyImages images(*Images({4, 5}));
    images.CopyFrom(CZaraAppointmentPropertyImages(*Images({9})));
    CList<int, int> out;
    // The 77 shows that GetImages empties its output first; if it appended, the count below would
    // be 2.
    out.AddTail(77);
    images.GetImages(out);
    ASSERT_EQ(1, out.GetCount());
    EXPECT_EQ(9, out.GetHead());
    images.CopyFrom(target);
    images.GetImages(out);
    EXPECT_EQ(1, out.GetCount());
}

TEST(AppointmentProperty, ImagesCompareInOrder)
{
    CZaraAppointmentPropertyImages a(*Images({3, 1}));
    EXPECT_FALSE(a.IsEqual(CZaraAppointmentPropertyImages(*Images({1, 3}))));
    EXPECT_TRUE(a.IsEqual(CZaraAppointmentPropertyImages(*Images({3, 1}))));
    // The first two indices agree, so a comparison that stopped at the end of the shorter list
    // would wrongly find these equal.
    EXPECT_FALSE(a.IsEqual(CZaraAppointmentPropertyImages(*Images({3, 1, 2}))));
    EXPECT_TRUE(CZaraAppointmentPropertyImages().IsEqual(CZaraAppointmentPropertyImages()));
}

TEST(AppointmentPropertyList, AddKeepsTheFirstPropertyOfAnId)
{
    CZaraAppointmentPropertyList list;
    EXPECT_EQ(nullptr, list.GetStartPosition());
    EXPECT_TRUE(list.Add(APPOINTMENT_PROPERTY_DESCRIPTION, new CZaraAppointmentProperty(CString(L"first"))));
    // A refused property still belongs to the caller. The unique_ptr frees it here, which would be
    // a second deletion if the list had kept or deleted it.
    auto second = std::make_unique<CZaraAppointmentProperty>(CString(L"second"));
    EXPECT_FALSE(list.Add(APPOINTMENT_PROPERTY_DESCRIPTION, second.get()));
    EXPECT_EQ(1, list.GetCount());
    auto* pKept = dynamic_cast<CZaraAppointmentProperty*>(list.Get(APPOINTMENT_PROPERTY_DESCRIPTION));
    ASSERT_NE(nullptr, pKept);
    EXPECT_EQ(CString(L"first"), pKept->GetString());
    EXPECT_TRUE(list.PropertyExists(APPOINTMENT_PROPERTY_DESCRIPTION));
    EXPECT_FALSE(list.PropertyExists(APPOINTMENT_PROPERTY_START));
    EXPECT_EQ(nullptr, list.Get(APPOINTMENT_PROPERTY_START));
    list.RemoveAll();
    EXPECT_EQ(0, list.GetCount());
}

TEST(AppointmentPropertyList, EqualityIgnoresInsertionOrder)
{
    CZaraAppointmentPropertyList a, b, missing, extra, changed;
    Fill(a, {0, 2, 7});
    Fill(b, {7, 0, 2});
    Fill(missing, {0, 2});
    Fill(extra, {0, 2, 7});
    // Differs from the first list by an additional id alone, which looking up the first list's ids
    // would not reveal; the sizes have to count too.
    extra.Add(APPOINTMENT_PROPERTY_COLOR_BACKGROUND, new CZaraAppointmentProperty(5L));
    Fill(changed, {0, 2});
    // Has the same ids as the first list, but its all-day flag is false where Fill stores true.
    changed.Add(APPOINTMENT_PROPERTY_ALLDAY, new CZaraAppointmentProperty(false));
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_FALSE(a.IsNotEqual(b));
    EXPECT_FALSE(a.IsEqual(missing));
    EXPECT_FALSE(missing.IsEqual(a));
    EXPECT_FALSE(a.IsEqual(extra));
    EXPECT_FALSE(a.IsEqual(changed));
}

TEST(AppointmentPropertyList, EqualityAsksTheOtherListsPropertiesThroughTheirOwnComparison)
{
    // Equal values, but the other list's description decides for itself.
    CZaraAppointmentPropertyList plain, strict;
    Fill(plain, {0, 2, 7});
    Fill(strict, {0, 7});
    strict.Add(APPOINTMENT_PROPERTY_DESCRIPTION, new StrictTextProperty(L"Review"));
    const CZaraAppointmentBaseProperty& base = *strict.Get(APPOINTMENT_PROPERTY_DESCRIPTION);
    // Both properties hold the same text and type, so the inherited IsEqual finds them equal while
    // the override on the next line disagrees.
    EXPECT_TRUE(base.IsEqual(*plain.Get(APPOINTMENT_PROPERTY_DESCRIPTION)));
    EXPECT_TRUE(base.IsNotEqual(*plain.Get(APPOINTMENT_PROPERTY_DESCRIPTION)));
    // The result is FALSE only if the list calls IsNotEqual on the property of the list passed in.
    // Using IsEqual, or asking its own property, would give TRUE.
    EXPECT_FALSE(plain.IsEqual(strict));
    EXPECT_TRUE(plain.IsNotEqual(strict));
    // This list's own properties are not asked.
    EXPECT_TRUE(strict.IsEqual(plain));
}

TEST(AppointmentPropertyList, CopyIsDeepAndOfTheSameClasses)
{
    CZaraAppointmentPropertyList source, copy;
    Fill(source, {0, 2, 7});
    source.Add(APPOINTMENT_PROPERTY_IMAGES, new CZaraAppointmentPropertyImages(*Images({2, 0})));
    // This entry has no counterpart in the source, so it shows that CopyFrom replaces the contents
    // and does not merge.
    copy.Add(APPOINTMENT_PROPERTY_COLOR_FOREGROUND, new CZaraAppointmentProperty(1L));
    copy.CopyFrom(source);
    EXPECT_TRUE(copy.IsEqual(source));
    EXPECT_FALSE(copy.PropertyExists(APPOINTMENT_PROPERTY_COLOR_FOREGROUND));
    EXPECT_NE(source.Get(APPOINTMENT_PROPERTY_IMAGES), copy.Get(APPOINTMENT_PROPERTY_IMAGES));
    EXPECT_TRUE(copy.Get(APPOINTMENT_PROPERTY_IMAGES)->IsKindOf(RUNTIME_CLASS(CZaraAppointmentPropertyImages)));
    // Copying a list to itself must leave it alone; emptying the target first would destroy the
    // source. The three properties from Fill and the images make 4.
    copy.CopyFrom(copy);
    EXPECT_EQ(4, copy.GetCount());
}

TEST(AppointmentPropertyList, ArchiveRoundTripKeepsClassesTypesAndValues)
{
    CZaraAppointmentPropertyList source, loaded;
    Fill(source, {0, 2, 7});
    source.Add(APPOINTMENT_PROPERTY_COLOR_BACKGROUND, new CZaraAppointmentProperty(static_cast<long>(RGB(10, 20, 30))));
    source.Add(APPOINTMENT_PROPERTY_IMAGES, new CZaraAppointmentPropertyImages(*Images({3, 1})));
    source.Add(101, new CZaraAppointmentProperty(COleDateTimeSpan(2.25)));
    source.Add(102, new CZaraAppointmentProperty());
    // Loading a list discards what it held, so id 9 must be gone afterwards. An image property
    // behaves differently: it appends.
    loaded.Add(9, new CZaraAppointmentProperty(1L));
    LoadObject(loaded, StoreObject(source));
    EXPECT_TRUE(loaded.IsEqual(source));
    EXPECT_FALSE(loaded.PropertyExists(9));
    // The cast succeeds only if the archive brought back the property's own class, and the type
    // check after it separates a span from a date with the same number.
    auto* pSpan = dynamic_cast<CZaraAppointmentProperty*>(loaded.Get(101));
    ASSERT_NE(nullptr, pSpan);
    EXPECT_EQ(VT_R8, pSpan->GetType());
    EXPECT_DOUBLE_EQ(2.25, pSpan->GetSpan().m_span);
}

TEST(AppointmentPropertyList, PropertyArchiveFormIsFixed)
{
    const struct { CZaraAppointmentProperty* property; std::vector<BYTE> bytes; } cases[] = {
        {new CZaraAppointmentProperty(), {0, 0}},
        {new CZaraAppointmentProperty(0x01020304L), {3, 0, 4, 3, 2, 1}},
        {new CZaraAppointmentProperty(true), {11, 0, 0xFF, 0xFF}},
        {new CZaraAppointmentProperty(false), {11, 0, 0, 0}},
        {new CZaraAppointmentProperty(COleDateTime(1.5)), {7, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        // A null date is written as its day count, 0.
        {new CZaraAppointmentProperty(NullStatusDate()), {7, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {new CZaraAppointmentProperty(CString(L"Ab")), {8, 0, 4, 0, 0, 0, 'A', 0, 'b', 0}},
    };
    for (const auto& c : cases) {
        // The table holds bare pointers, so each pass takes ownership of its entry and deletes it.
        // The bytes are compared literally, since data already saved depends on them.
        std::unique_ptr<CZaraAppointmentProperty> property(c.property);
        EXPECT_EQ(c.bytes, StoreObject(*property)) << property->GetType();
    }
    CZaraAppointmentPropertyImages images(*Images({5, -1}));
    EXPECT_EQ((std::vector<BYTE>{2, 0, 0, 0, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}), StoreObject(images));
    // Reading appends to the indices already held.
    CZaraAppointmentPropertyImages loaded(*Images({7}));
    // One index held before and two read make 3, and the old 7 stays at the head.
    LoadObject(loaded, StoreObject(images));
    CList<int, int> out;
    loaded.GetImages(out);
    EXPECT_EQ(3, out.GetCount());
    EXPECT_EQ(7, out.GetHead());
}

TEST(AppointmentPropertyList, ReadingAnotherClassFailsKeepingWhatWasRead)
{
    // One good pair, then an object that is not a property.
    CZaraAppointmentPropertyList list;
    // Writes the list's form by hand: the number of pairs, then an id and an object for each.
    const std::vector<BYTE> bytes = Archived([](CArchive& ar) {
        ar << static_cast<LONG>(2);
        CZaraAppointmentProperty property(5L);
        ar << static_cast<DWORD>(3);
        ar.WriteObject(&property);
        // This object can be archived and recreated like the first, so it is its class that makes
        // the reading fail.
        CZaraAppointmentPropertyList notAProperty;
        ar << static_cast<DWORD>(4);
        ar.WriteObject(&notAProperty);
    });
    bool bThrown = false;
    try {
        LoadObject(list, bytes);
    } catch (CArchiveException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    // Reading does not roll back: the pair read before the exception stays in the list, and a
    // caller that catches it is left with a partly filled list.
    EXPECT_TRUE(list.PropertyExists(3));
    EXPECT_FALSE(list.PropertyExists(4));
}

TEST(AppointmentPropertyList, ARepeatedIdInAnArchiveKeepsTheLastProperty)
{
    const std::vector<BYTE> bytes = Archived([](CArchive& ar) {
        // The count is that of the pairs written, not of distinct ids, so the list ends up with
        // fewer entries than it announces. Loading replaces an earlier property of the same id,
        // while Add refuses the later one.
        ar << static_cast<LONG>(2);
        CZaraAppointmentProperty first(1L), second(2L);
        ar << static_cast<DWORD>(5);
        ar.WriteObject(&first);
        ar << static_cast<DWORD>(5);
        ar.WriteObject(&second);
    });
    CZaraAppointmentPropertyList list;
    LoadObject(list, bytes);
    ASSERT_EQ(1, list.GetCount());
    EXPECT_EQ(2L, static_cast<CZaraAppointmentProperty*>(list.Get(5))->GetLong());
}
