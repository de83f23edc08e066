/*
 * Exercises CZaraRegistry on a real scratch key under HKEY_CURRENT_USER, from both ends: what the
 * wrapper writes is compared as raw bytes and read back through a separate read-only object, and
 * damaged values are planted raw before the wrapper reads them. The RegistryTest fixture holds the
 * key and both accessors, and hands out objects through Writer and Reader and bytes through Raw.
 * Two serialisable classes count their constructions, so a refused object can be told from one
 * that was created and thrown away. The last tests build section paths, from plain strings and
 * from the MFC application object.
 */
#include "RegistryAccessor.h"
#include "RegistryScratchKey.h"
#include "ScopedRestore.h"

#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Serialisable test objects; the constructor count shows whether reading
// created one.
class CRegTestItem : public CObject {
    DECLARE_SERIAL(CRegTestItem)
public:
    // MFC creates objects through the default constructor while it reads an archive, so this one
    // must exist and must count too.
    CRegTestItem() { ++s_nCreated; }
    CRegTestItem(LPCTSTR lpszName, int nValue) : m_strName(lpszName), m_nValue(nValue) { ++s_nCreated; }
    void Serialize(CArchive& ar) override
    {
        // The archive stores no member names, so both branches must go through the members in the
        // same order.
        if (ar.IsStoring())
            ar << m_strName << m_nValue;
        else
            ar >> m_strName >> m_nValue;
    }
    CString m_strName;
    int m_nValue = 0;
    static int s_nCreated;
};
// The schema number 1 appears in the stored image, right after the new-class tag, and the object
// test compares it there.
IMPLEMENT_SERIAL(CRegTestItem, CObject, 1)
int CRegTestItem::s_nCreated = 0;

// Shares nothing but CObject with CRegTestItem, so a read that asks for one class has to refuse
// the other.
class CRegOtherItem : public CObject {
    DECLARE_SERIAL(CRegOtherItem)
public:
    CRegOtherItem() { ++s_nCreated; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_dwValue;
        else
            ar >> m_dwValue;
    }
    DWORD m_dwValue = 7;
    // Runs on across tests and is not reset, so a test notes the value before a read and compares
    // it afterwards.
    static int s_nCreated;
};
IMPLEMENT_SERIAL(CRegOtherItem, CObject, 1)
int CRegOtherItem::s_nCreated = 0;

// Lays out each DWORD with its low byte first, whatever the host does: 0x12345678 becomes 78 56 34
// 12.
Bytes LE32(std::initializer_list<DWORD> values)
{
    Bytes bytes;
    for (DWORD v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(v >> (8 * i)));
    return bytes;
}

// Takes the first part by value, so the bytes are appended to a copy and the caller's vector stays
// as it was.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// CObList holds plain pointers and does not delete what they point to, so the owner has to. Each
// pointer leaves the list before its object is deleted.
void DeleteAll(CObList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// GoogleTest builds a new fixture object for each test, so no accessor or open key carries over
// from one test to the next.
class RegistryTest : public ::testing::Test {
protected:
    // The key has to exist before Reader opens it, because some tests read or enumerate before
    // anything has been written.
    void SetUp() override { RegistryScratchKey::CreateKey(m_key.Path()); }

    // A registry object on the scratch key, read-write.
    CZaraRegistry& Writer()
    {
        CZaraRegistry& reg = m_writer.Acquire(FALSE, FALSE);
        // Acquire gives back the same object on later calls, so an empty path marks the first
        // call, and a key that is already open is not opened again.
        if (reg.GetPath().IsEmpty()) {
            EXPECT_TRUE(reg.Open(m_key.Path()));
        }
        return reg;
    }
    // A fresh read-only registry object on the scratch key.
    CZaraRegistry& Reader()
    {
        // The assignment destroys the accessor of the previous call, so a reference from an
        // earlier Reader call must not be used once Reader has been called again.
        m_pReader = std::make_unique<RegistryAccessor>();
        CZaraRegistry& reg = m_pReader->Acquire(FALSE, TRUE);
        EXPECT_TRUE(reg.Open(m_key.Path()));
        return reg;
    }
    Bytes Raw(LPCTSTR lpszName, DWORD* pType = nullptr)
    {
        Bytes bytes;
        // A fatal assertion cannot be used in a function that returns a value, so a missing value
        // is recorded as a failure and the test goes on.
        EXPECT_TRUE(m_key.GetRaw(lpszName, bytes, pType)) << "missing value";
        return bytes;
    }

    // Declared before the accessors and therefore destroyed after them, so they are gone before
    // the scratch key object is.
    RegistryScratchKey m_key;
    RegistryAccessor m_writer;
    std::unique_ptr<RegistryAccessor> m_pReader;
};

// ---- encodings: stored bytes and round trips

TEST_F(RegistryTest, PlainValuesAreStoredInTheirFixedLayoutAndReadBack)
{
    CZaraRegistry& w = Writer();
    ASSERT_TRUE(w.Write(L"int", -5));
    // The cast selects the DWORD overload; the literal fits an int and would otherwise be written
    // through the int one.
    ASSERT_TRUE(w.Write(L"dword", static_cast<DWORD>(0x12345678)));
    ASSERT_TRUE(w.Write(L"double", 1.5));
    ASSERT_TRUE(w.Write(L"string", L"H\u00e9"));
    const BYTE raw[] = {1, 2, 3, 0, 255};
    ASSERT_TRUE(w.Write(L"raw", raw, sizeof(raw)));

    DWORD dwType = 0;
    // -5 in two's complement is 0xFFFFFFFB.
    EXPECT_EQ(LE32({0xFFFFFFFB}), Raw(L"int", &dwType));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), dwType);
    EXPECT_EQ(LE32({0x12345678}), Raw(L"dword", &dwType));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), dwType);
    double dbl = 1.5;
    // The expected bytes are the double's own memory image, so the test need not spell out its bit
    // pattern.
    Bytes dblBytes(reinterpret_cast<BYTE*>(&dbl), reinterpret_cast<BYTE*>(&dbl) + 8);
    EXPECT_EQ(dblBytes, Raw(L"double", &dwType));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), dwType);
    // UTF-16 with the terminator stored: two characters and a NUL make 6 bytes.
    EXPECT_EQ((Bytes{'H', 0, 0xE9, 0, 0, 0}), Raw(L"string", &dwType));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), dwType);
    EXPECT_EQ(Bytes(raw, raw + sizeof(raw)), Raw(L"raw", &dwType));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), dwType);

    CZaraRegistry& r = Reader();
    int n = 0;
    DWORD dw = 0;
    double d = 0;
    CString str;
    EXPECT_TRUE(r.Read(L"int", n));
    EXPECT_EQ(-5, n);
    EXPECT_TRUE(r.Read(L"dword", dw));
    EXPECT_EQ(0x12345678u, dw);
    EXPECT_TRUE(r.Read(L"double", d));
    EXPECT_EQ(1.5, d);
    EXPECT_TRUE(r.Read(L"string", str));
    EXPECT_STREQ(L"H\u00e9", str.GetString());
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    // The read hands over an array that the caller must free with delete[]. The assertion is fatal
    // because the pointer is used on the next line.
    ASSERT_TRUE(r.Read(L"raw", &pData, &nBytes));
    EXPECT_EQ(Bytes(raw, raw + sizeof(raw)), Bytes(pData, pData + nBytes));
    delete[] pData;
}

TEST_F(RegistryTest, GeometryAndWordArraysHaveTheirOwnLayout)
{
    CZaraRegistry& w = Writer();
    ASSERT_TRUE(w.Write(L"point", CPoint(1, -2)));
    ASSERT_TRUE(w.Write(L"rect", CRect(1, 2, 300, -4)));
    CWordArray words;
    words.Add(1);
    words.Add(2);
    words.Add(0xFFFF);
    ASSERT_TRUE(w.Write(L"words", words));

    // The point is the image of a two-element CDWordArray.
    EXPECT_EQ(Concat({2, 0}, LE32({1, 0xFFFFFFFE})), Raw(L"point"));
    // A rect has no count in front, just left, top, right and bottom as four 32-bit numbers, with
    // -4 stored as 0xFFFFFFFC.
    EXPECT_EQ(LE32({1, 2, 300, 0xFFFFFFFC}), Raw(L"rect"));
    // Word arrays start with a 32-bit count, unlike the archive collections with their 16-bit one:
    // 4 bytes for the count 3, then 2 for each word.
    EXPECT_EQ((Bytes{3, 0, 0, 0, 1, 0, 2, 0, 0xFF, 0xFF}), Raw(L"words"));

    CZaraRegistry& r = Reader();
    CPoint pt;
    CRect rc;
    CWordArray wordsRead;
    // A leftover element shows whether the read replaces the contents: appending would give four
    // elements, not three.
    wordsRead.Add(99);
    EXPECT_TRUE(r.Read(L"point", pt));
    EXPECT_EQ(CPoint(1, -2), pt);
    EXPECT_TRUE(r.Read(L"rect", rc));
    EXPECT_EQ(CRect(1, 2, 300, -4), rc);
    EXPECT_TRUE(r.Read(L"words", wordsRead));
    ASSERT_EQ(3, wordsRead.GetSize());
    EXPECT_EQ(1, wordsRead[0]);
    EXPECT_EQ(2, wordsRead[1]);
    EXPECT_EQ(0xFFFF, wordsRead[2]);
}

TEST_F(RegistryTest, CollectionsRoundTripInTheArchiveFormatAndReplaceWhatTheTargetHeld)
{
    CZaraRegistry& w = Writer();
    CStringArray strings;
    strings.Add(L"one");
    // An empty string in the middle must come back as an element of its own and not shift or end
    // the array.
    strings.Add(L"");
    strings.Add(L"three");
    CStringList stringList;
    stringList.AddTail(L"a");
    stringList.AddTail(L"b");
    CByteArray bytes;
    bytes.Add(7);
    bytes.Add(0);
    CDWordArray dwords;
    dwords.Add(0xDEADBEEF);
    ASSERT_TRUE(w.Write(L"strings", strings));
    ASSERT_TRUE(w.Write(L"stringList", stringList));
    ASSERT_TRUE(w.Write(L"bytes", bytes));
    ASSERT_TRUE(w.Write(L"dwords", dwords));

    // Archive collections start with their 16-bit count.
    EXPECT_EQ((Bytes{2, 0, 7, 0}), Raw(L"bytes"));
    EXPECT_EQ(Concat({1, 0}, LE32({0xDEADBEEF})), Raw(L"dwords"));
    Bytes stringBytes = Raw(L"strings");
    ASSERT_GE(stringBytes.size(), 2u);
    // Just the count is compared, low byte first; the strings behind it are checked by reading
    // them back.
    EXPECT_EQ(3, stringBytes[0] | (stringBytes[1] << 8));

    CZaraRegistry& r = Reader();
    CStringArray stringsRead;
    stringsRead.Add(L"stale");
    CStringList listRead;
    listRead.AddTail(L"stale");
    CByteArray bytesRead;
    bytesRead.Add(1);
    CDWordArray dwordsRead;
    dwordsRead.Add(1);
    EXPECT_TRUE(r.Read(L"strings", stringsRead));
    ASSERT_EQ(3, stringsRead.GetSize());
    EXPECT_STREQ(L"one", stringsRead[0].GetString());
    EXPECT_STREQ(L"", stringsRead[1].GetString());
    EXPECT_STREQ(L"three", stringsRead[2].GetString());
    EXPECT_TRUE(r.Read(L"stringList", listRead));
    ASSERT_EQ(2, listRead.GetCount());
    EXPECT_STREQ(L"a", listRead.GetHead().GetString());
    EXPECT_STREQ(L"b", listRead.GetTail().GetString());
    EXPECT_TRUE(r.Read(L"bytes", bytesRead));
    ASSERT_EQ(2, bytesRead.GetSize());
    EXPECT_EQ(7, bytesRead[0]);
    EXPECT_TRUE(r.Read(L"dwords", dwordsRead));
    ASSERT_EQ(1, dwordsRead.GetSize());
    EXPECT_EQ(0xDEADBEEFu, dwordsRead[0]);

    // A missing value leaves the collections empty.
    EXPECT_FALSE(r.Read(L"missing", stringsRead));
    EXPECT_EQ(0, stringsRead.GetSize());
    EXPECT_FALSE(r.Read(L"missing", listRead));
    EXPECT_EQ(0, listRead.GetCount());
}

TEST_F(RegistryTest, ObjectsRoundTripByPointerByReferenceAndInLists)
{
    CZaraRegistry& w = Writer();
    CRegTestItem item(L"first", 42);
    // The casts choose the overload. The pointer form can be read back as a new object, the
    // reference form into one that exists already.
    ASSERT_TRUE(w.Write(L"byPointer", static_cast<const CObject*>(&item)));
    ASSERT_TRUE(w.Write(L"byReference", static_cast<CObject&>(item)));
    CObList list;
    list.AddTail(new CRegTestItem(L"a", 1));
    list.AddTail(new CRegTestItem(L"b", 2));
    ASSERT_TRUE(w.Write(L"list", list));
    DeleteAll(list);

    // The pointer form carries the class: new-class tag, schema, name.
    Bytes image = Raw(L"byPointer");
    const char szName[] = "CRegTestItem";
    // Six header bytes and the 12 letters of the name make at least 18. The check is fatal because
    // the iterators below would otherwise run past the end of the vector.
    ASSERT_GE(image.size(), 6 + strlen(szName));
    // In order: the tag 0xFFFF, schema 1, and the name's length 12, each a little-endian 16-bit
    // number. The name follows without a terminator.
    EXPECT_EQ((Bytes{0xFF, 0xFF, 1, 0, static_cast<BYTE>(strlen(szName)), 0}), Bytes(image.begin(), image.begin() + 6));
    EXPECT_EQ(Bytes(szName, szName + strlen(szName)), Bytes(image.begin() + 6, image.begin() + 6 + strlen(szName)));

    CZaraRegistry& r = Reader();
    CObject* pObject = nullptr;
    // The class passed in is the one the caller will accept. A successful read creates the object
    // and leaves it to the caller, who deletes it below.
    ASSERT_TRUE(r.Read(L"byPointer", pObject, RUNTIME_CLASS(CRegTestItem)));
    ASSERT_NE(nullptr, pObject);
    ASSERT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CRegTestItem)));
    EXPECT_STREQ(L"first", static_cast<CRegTestItem*>(pObject)->m_strName.GetString());
    EXPECT_EQ(42, static_cast<CRegTestItem*>(pObject)->m_nValue);
    delete pObject;

    CRegTestItem byRef;
    EXPECT_TRUE(r.Read(L"byReference", static_cast<CObject&>(byRef)));
    EXPECT_STREQ(L"first", byRef.m_strName.GetString());
    EXPECT_EQ(42, byRef.m_nValue);

    CObList listRead;
    listRead.AddTail(new CRegTestItem(L"stale", 0));
    ASSERT_TRUE(r.Read(L"list", listRead, RUNTIME_CLASS(CRegTestItem)));
    ASSERT_EQ(2, listRead.GetCount());
    EXPECT_STREQ(L"a", static_cast<CRegTestItem*>(listRead.GetHead())->m_strName.GetString());
    EXPECT_EQ(2, static_cast<CRegTestItem*>(listRead.GetTail())->m_nValue);
    DeleteAll(listRead);
}

// ---- damaged and foreign values

TEST_F(RegistryTest, ObjectsOfAnotherClassAreNeverCreated)
{
    CRegOtherItem other;
    CZaraRegistry& w = Writer();
    ASSERT_TRUE(w.Write(L"other", static_cast<const CObject*>(&other)));
    CObList list;
    list.AddTail(new CRegTestItem(L"fine", 1));
    // The foreign object comes second, so a good item precedes it in the image and the list must
    // still end up empty.
    list.AddTail(new CRegOtherItem);
    ASSERT_TRUE(w.Write(L"mixedList", list));
    DeleteAll(list);

    // Taken after the last CRegOtherItem that the test itself makes, so any later rise would have
    // to come from a read.
    int nOtherBefore = CRegOtherItem::s_nCreated;
    CZaraRegistry& r = Reader();
    CObject* pObject = nullptr;
    EXPECT_FALSE(r.Read(L"other", pObject, RUNTIME_CLASS(CRegTestItem)));
    EXPECT_EQ(nullptr, pObject);
    // An unchanged count means that the class was refused before an object was built, and not that
    // a finished object was discarded.
    EXPECT_EQ(nOtherBefore, CRegOtherItem::s_nCreated);

    CObList listRead;
    listRead.AddTail(new CRegTestItem(L"stale", 0));
    EXPECT_FALSE(r.Read(L"mixedList", listRead, RUNTIME_CLASS(CRegTestItem)));
    EXPECT_TRUE(listRead.IsEmpty());
    EXPECT_EQ(nOtherBefore, CRegOtherItem::s_nCreated);

    // The same object twice in one list would be owned twice.
    CRegTestItem* pShared = new CRegTestItem(L"shared", 1);
    list.AddTail(pShared);
    list.AddTail(pShared);
    ASSERT_TRUE(w.Write(L"sharedList", list));
    // DeleteAll would delete the shared object twice here, so the list is cleared first and the
    // object is deleted once.
    list.RemoveAll();
    delete pShared;
    EXPECT_FALSE(r.Read(L"sharedList", listRead, RUNTIME_CLASS(CRegTestItem)));
    EXPECT_TRUE(listRead.IsEmpty());
}

// Pairs a stored image with its own check, since each case reads into a different type.
struct DamagedCase {
    const char* name;
    Bytes bytes;
    // Reads the value into a target that holds a sentinel; true when the
    // read failed and the target is as the rule for its kind says.
    std::function<bool(CZaraRegistry&)> check;
};

// The rule depends on the kind of target: a point or rect keeps its old value, an array ends up
// empty, and an object pointer stays null. For an object read by reference nothing but the FALSE
// result is checked.
TEST_F(RegistryTest, DamagedImagesReadAsFalseAndLeaveTheTargetAsDocumented)
{
    const std::vector<DamagedCase> cases = {
        {"rect of 12 bytes", LE32({1, 2, 3}),
         [](CZaraRegistry& r) {
             // Twelve bytes are three of the four numbers a rect needs.
             CRect rc(9, 9, 9, 9);
             return !r.Read(L"v", rc) && rc == CRect(9, 9, 9, 9);
         }},
        {"point of three elements", Concat({3, 0}, LE32({1, 2, 3})),
         [](CZaraRegistry& r) {
             // This image is consistent in itself, three elements announced and three present, so
             // it has to be refused for its element count alone.
             CPoint pt(9, 9);
             return !r.Read(L"v", pt) && pt == CPoint(9, 9);
         }},
        {"point cut short", Concat({2, 0}, LE32({1})),
         [](CZaraRegistry& r) {
             // The count announces two elements, but the bytes of just one follow.
             CPoint pt(9, 9);
             return !r.Read(L"v", pt) && pt == CPoint(9, 9);
         }},
        {"word array with a count beyond its words", Concat(LE32({100000}), {1, 0, 2, 0}),
         [](CZaraRegistry& r) {
             // The count says 100000 while 4 bytes follow, enough for two words. Nothing of it may
             // be taken, not even the two that are there.
             CWordArray words;
             words.Add(9);
             return !r.Read(L"v", words) && words.GetSize() == 0;
         }},
        {"word array of 2 bytes", {1, 0},
         [](CZaraRegistry& r) {
             // Two bytes are less than the 4-byte count itself.
             CWordArray words;
             return !r.Read(L"v", words) && words.GetSize() == 0;
         }},
        {"object image of garbage", {0xFF, 0xFF, 1, 0, 200, 0, 'x'},
         [](CZaraRegistry& r) {
             // The header announces a class name of 200 letters, and a single one follows.
             CObject* p = nullptr;
             return !r.Read(L"v", p, RUNTIME_CLASS(CObject)) && p == nullptr;
         }},
        {"string array with a huge count", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1},
         [](CZaraRegistry& r) {
             // In the archive format a 16-bit count of 0xFFFF means that a 32-bit count follows,
             // here 0x7FFFFFFF, with one byte of data behind it.
             CStringArray strings;
             strings.Add(L"x");
             return !r.Read(L"v", strings) && strings.GetSize() == 0;
         }},
        {"object by reference cut short", {3, 0, 0, 0},
         [](CZaraRegistry& r) {
             // Serialize may already have changed members by the time the data runs out, so the
             // item's contents are not checked.
             CRegTestItem item(L"keep", 5);
             return !r.Read(L"v", static_cast<CObject&>(item));
         }},
        {"empty value", {},
         [](CZaraRegistry& r) {
             CDWordArray dwords;
             return !r.Read(L"v", dwords) && dwords.GetSize() == 0;
         }},
    };
    for (const DamagedCase& c : cases) {
        m_key.SetRaw(L"v", REG_BINARY, c.bytes);
        EXPECT_TRUE(c.check(Reader())) << c.name;
    }
}

TEST_F(RegistryTest, PlainReadsOfMissingOrMisfitValues)
{
    m_key.SetRaw(L"eight", REG_BINARY, Bytes(8, 1));
    m_key.SetRaw(L"two", REG_BINARY, Bytes{1, 2});
    m_key.SetRaw(L"emptyString", REG_SZ, Bytes{});
    // Without a stored terminator the text ends where the bytes do, so this reads as "ab".
    m_key.SetRaw(L"noTerminator", REG_SZ, Bytes{'a', 0, 'b', 0});
    // Reading stops at the first NUL, so the "b" behind it is lost.
    m_key.SetRaw(L"embeddedNul", REG_SZ, Bytes{'a', 0, 0, 0, 'b', 0, 0, 0});
    // Three bytes hold one whole UTF-16 character and half of another; the half is dropped.
    m_key.SetRaw(L"oddSize", REG_SZ, Bytes{'a', 0, 'b'});
    m_key.SetRaw(L"emptyBinary", REG_BINARY, Bytes{});
    CZaraRegistry& r = Reader();

    int n = 7;
    double d = 7;
    EXPECT_FALSE(r.Read(L"missing", n));
    EXPECT_FALSE(r.Read(L"eight", n));
    EXPECT_EQ(7, n);
    // The same eight bytes are too long for an int but just fit a double.
    EXPECT_TRUE(r.Read(L"eight", d));

    CString str(L"stale");
    EXPECT_FALSE(r.Read(L"missing", str));
    // A failed string read clears its target, whereas a failed number read leaves the old number
    // in place.
    EXPECT_TRUE(str.IsEmpty());
    str = L"stale";
    EXPECT_TRUE(r.Read(L"emptyString", str));
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_TRUE(r.Read(L"noTerminator", str));
    EXPECT_STREQ(L"ab", str.GetString());
    EXPECT_TRUE(r.Read(L"embeddedNul", str));
    EXPECT_STREQ(L"a", str.GetString());
    EXPECT_TRUE(r.Read(L"oddSize", str));
    EXPECT_STREQ(L"a", str.GetString());

    // A non-null start value shows that a failed read resets the pointer. It points at a local
    // variable and must not be freed.
    BYTE* pData = reinterpret_cast<BYTE*>(&n);
    UINT nBytes = 5;
    EXPECT_FALSE(r.Read(L"missing", &pData, &nBytes));
    EXPECT_EQ(nullptr, pData);
    EXPECT_EQ(0u, nBytes);
    // An empty value reads as TRUE with a null pointer and length 0, so the return value, not the
    // pointer, tells it from a missing one.
    EXPECT_TRUE(r.Read(L"emptyBinary", &pData, &nBytes));
    EXPECT_EQ(nullptr, pData);
    EXPECT_EQ(0u, nBytes);
}

// Numbers come from values of any type that fit: a shorter value gives the
// low bytes and zeros above them; a longer or missing one leaves the target.
TEST_F(RegistryTest, NumbersAreReadFromAnyValueThatFits)
{
    // The registry type does not change the byte order: the big-endian value with bytes 1, 2, 3, 4
    // is taken as stored and gives 0x04030201.
    const struct {
        const char* name;
        DWORD dwType;
        Bytes bytes;
        bool bRead;
        DWORD dwExpected;  // also the low half of the double's bytes
        DWORD dwExpectedHigh;
    } cases[] = {
        {"two bytes", REG_BINARY, {0x34, 0x12}, true, 0x1234, 0},
        {"one byte", REG_BINARY, {0xFF}, true, 0xFF, 0},
        {"a big-endian dword", REG_DWORD_BIG_ENDIAN, {1, 2, 3, 4}, true, 0x04030201, 0},
        {"a dword", REG_DWORD, LE32({0x89ABCDEF}), true, 0x89ABCDEF, 0},
        {"empty", REG_BINARY, {}, true, 0, 0},
        {"five bytes", REG_BINARY, {1, 2, 3, 4, 5}, false, 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_key.SetRaw(L"v", c.dwType, c.bytes);
        CZaraRegistry& r = Reader();
        // The start value 7 must survive the five-byte case, which is too long for either number.
        DWORD dw = 7;
        int n = 7;
        EXPECT_EQ(c.bRead, r.Read(L"v", dw) != FALSE);
        EXPECT_EQ(c.dwExpected, dw);
        EXPECT_EQ(c.bRead, r.Read(L"v", n) != FALSE);
        EXPECT_EQ(static_cast<int>(c.dwExpected), n);
        if (c.bytes.size() > 4)
            continue;  // fits a double: its own cases below
        double d = 0;
        // Both halves start as 7, so the zeros expected in the high half must have been put there
        // by the read.
        DWORD dwDouble[2] = {7, 7};
        memcpy(&d, dwDouble, sizeof(d));
        EXPECT_TRUE(r.Read(L"v", d));
        memcpy(dwDouble, &d, sizeof(d));
        EXPECT_EQ(c.dwExpected, dwDouble[0]);
        EXPECT_EQ(c.dwExpectedHigh, dwDouble[1]);
    }

    // A double takes up to eight bytes.
    m_key.SetRaw(L"v", REG_BINARY, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0});
    // The value just planted has nine bytes, one more than a double, so the 7 must stay.
    double d = 7;
    EXPECT_FALSE(Reader().Read(L"v", d));
    EXPECT_EQ(7.0, d);
    m_key.SetRaw(L"v", REG_BINARY, {0, 0, 0, 0, 0, 0, 0xF0});
    // The missing eighth byte is filled with zero. The target still holds 7.0, whose top byte is
    // 0x40, so a byte left over from it would show in the comparison.
    EXPECT_TRUE(Reader().Read(L"v", d));
    const BYTE expected[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0};
    EXPECT_EQ(0, memcmp(expected, &d, sizeof(d)));
}

namespace registry_test {

// Matches CZaraRegistry::TextAllocFn and fails every request, which lets a short string take the
// out-of-memory path.
wchar_t* NoMemory(size_t)
{
    return nullptr;
}

}  // namespace registry_test

// A string too large to hold answers FALSE with an empty string, as any
// failed string read does.
TEST_F(RegistryTest, StringTooLargeToHoldGivesAnEmptyString)
{
    m_key.SetRaw(L"text", REG_SZ, Bytes{'n', 0, 'e', 0, 'w', 0, 0, 0});
    CZaraRegistry& r = Reader();
    CString str(L"stale");
    {
        const CZaraRegistry::TextAllocFn pfnOld = CZaraRegistry::SetTextAllocator(registry_test::NoMemory);
        // The allocator is set through a static function and would outlast this test, so the old
        // one is put back at the end of the block.
        const ScopedRestore restore([pfnOld] { CZaraRegistry::SetTextAllocator(pfnOld); });
        EXPECT_FALSE(r.Read(L"text", str));
        EXPECT_STREQ(L"", str.GetString());
    }
    // The same read now succeeds, which ties the failure above to the allocator and shows that the
    // stored value was not harmed.
    EXPECT_TRUE(r.Read(L"text", str));
    EXPECT_STREQ(L"new", str.GetString());
}

// ---- keys

TEST_F(RegistryTest, ReadOnlyAccessRefusesEveryChange)
{
    m_key.SetRaw(L"keep", REG_DWORD, LE32({5}));
    RegistryScratchKey::CreateKey(m_key.Sub(L"child"));
    RegistryAccessor accessor;
    CZaraRegistry& r = accessor.Acquire(FALSE, TRUE);
    // A later request for writing gets the same read-only object.
    EXPECT_EQ(&r, &accessor.Acquire(FALSE, FALSE));
    EXPECT_TRUE(r.IsReadOnly());

    // Even on the hive root, before any key is opened.
    EXPECT_FALSE(r.Write(m_key.Path() + L"-rootValue", 1));
    EXPECT_FALSE(r.Write(L"ArdmoorTestsRootPoint", CPoint(1, 1)));
    HKEY hRoot = HKEY_CURRENT_USER;
    // The plain Windows call checks that the refused write left nothing in the hive root. The
    // deletion after it removes the value in case the check fails, so the user's hive stays as it
    // was.
    EXPECT_NE(ERROR_SUCCESS, ::RegQueryValueExW(hRoot, L"ArdmoorTestsRootPoint", nullptr, nullptr, nullptr, nullptr));
    ::RegDeleteValueW(hRoot, L"ArdmoorTestsRootPoint");

    ASSERT_TRUE(r.Open(m_key.Path()));
    CStringArray strings;
    strings.Add(L"x");
    CWordArray words;
    CRegTestItem item;
    EXPECT_FALSE(r.Write(L"keep", 6));
    EXPECT_FALSE(r.Write(L"new", static_cast<DWORD>(1)));
    EXPECT_FALSE(r.Write(L"new", 1.0));
    EXPECT_FALSE(r.Write(L"new", L"text"));
    EXPECT_FALSE(r.Write(L"new", CPoint(1, 2)));
    EXPECT_FALSE(r.Write(L"new", CRect(1, 2, 3, 4)));
    EXPECT_FALSE(r.Write(L"new", words));
    EXPECT_FALSE(r.Write(L"new", strings));
    EXPECT_FALSE(r.Write(L"new", static_cast<const CObject*>(&item)));
    EXPECT_FALSE(r.Write(L"new", static_cast<CObject&>(item)));
    EXPECT_FALSE(r.DeleteValue(L"keep"));
    EXPECT_FALSE(r.CreateKey(L"created"));
    EXPECT_FALSE(r.DeleteKey(m_key.Sub(L"child")));

    CStringArray names;
    // One list covers all the refused writes: a value "new" would show up beside "keep".
    EXPECT_TRUE(r.EnumValueNames(names));
    ASSERT_EQ(1, names.GetSize());
    EXPECT_STREQ(L"keep", names[0].GetString());
    EXPECT_EQ(LE32({5}), Raw(L"keep"));
    EXPECT_FALSE(RegistryScratchKey::KeyExists(m_key.Sub(L"created")));
    EXPECT_TRUE(RegistryScratchKey::KeyExists(m_key.Sub(L"child")));
}

TEST_F(RegistryTest, DeleteKeyRemovesTheWholeTreeRelativeToTheHiveRoot)
{
    // The tree has both depth and siblings, and a value further down. Windows does not remove a
    // key with subkeys through a plain RegDeleteKey, so the children have to go first.
    RegistryScratchKey::CreateKey(m_key.Sub(L"tree\\a\\b\\c"));
    RegistryScratchKey::CreateKey(m_key.Sub(L"tree\\a\\d"));
    RegistryScratchKey::CreateKey(m_key.Sub(L"tree\\e"));
    m_key.SetRaw(L"v", REG_DWORD, LE32({1}), L"tree\\a\\b");
    RegistryScratchKey::CreateKey(m_key.Sub(L"sibling"));

    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    // The current key does not matter: the path starts at the hive root.
    ASSERT_TRUE(reg.Open(m_key.Sub(L"sibling")));
    EXPECT_TRUE(reg.DeleteKey(m_key.Sub(L"tree\\"), FALSE));
    EXPECT_FALSE(RegistryScratchKey::KeyExists(m_key.Sub(L"tree")));
    EXPECT_TRUE(RegistryScratchKey::KeyExists(m_key.Sub(L"sibling")));
    // The tree is gone by now, and deleting a missing key counts as a failure.
    EXPECT_FALSE(reg.DeleteKey(m_key.Sub(L"tree"), FALSE));
}

TEST_F(RegistryTest, EmptyPathsAreRefusedRatherThanNamingTheHive)
{
    // HKEY_CURRENT_USER is mapped onto the scratch key for this test, so a
    // fault deletes only what the test made.
    RegistryScratchKey::CreateKey(m_key.Sub(L"root\\keep"));
    HKEY hRoot = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, m_key.Sub(L"root"), 0, KEY_ALL_ACCESS, &hRoot));
    ASSERT_EQ(ERROR_SUCCESS, ::RegOverridePredefKey(HKEY_CURRENT_USER, hRoot));
    HKEY hProbe = nullptr;
    // The probe finds "keep" through the hive only if the mapping took effect. Without it the
    // deletions below would be aimed at the user's real hive, so they run just when the probe
    // succeeds.
    bool bMapped = ::RegOpenKeyExW(HKEY_CURRENT_USER, L"keep", 0, KEY_READ, &hProbe) == ERROR_SUCCESS;
    if (hProbe != nullptr)
        ::RegCloseKey(hProbe);
    if (bMapped) {
        CZaraRegistry reg;
        EXPECT_FALSE(reg.DeleteKey(L"", FALSE));
        EXPECT_FALSE(reg.DeleteKey(L"\\", FALSE));
        EXPECT_FALSE(reg.CreateKey(L""));
        EXPECT_FALSE(reg.Open(L"\\"));
    }
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    ::RegCloseKey(hRoot);
    // GTEST_SKIP returns from the test, so it comes after the mapping has been undone and the
    // handle closed.
    if (!bMapped)
        GTEST_SKIP() << "the system does not map HKEY_CURRENT_USER";
    EXPECT_TRUE(RegistryScratchKey::KeyExists(m_key.Sub(L"root\\keep")));
}

TEST_F(RegistryTest, PathsWithATrailingBackslashNameTheSameKey)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    EXPECT_TRUE(reg.KeyExists(m_key.Path() + L"\\"));
    EXPECT_FALSE(reg.KeyExists(m_key.Sub(L"none\\")));
    ASSERT_TRUE(reg.CreateKey(m_key.Sub(L"made\\")));
    // CreateKey also makes the new key current: the value is written without another Open and is
    // then looked for under "made".
    ASSERT_TRUE(reg.Write(L"v", 3));
    // The lambda is needed because Raw looks in the scratch key itself and takes no subkey.
    EXPECT_EQ(LE32({3}), [&] {
        Bytes b;
        m_key.GetRaw(L"v", b, nullptr, L"made");
        return b;
    }());

    RegistryAccessor accessor2;
    CZaraRegistry& reg2 = accessor2.Acquire(FALSE, TRUE);
    ASSERT_TRUE(reg2.Open(m_key.Sub(L"made\\")));
    // GetPath gives the path as it was passed, with its backslash.
    EXPECT_STREQ((m_key.Sub(L"made\\")).GetString(), reg2.GetPath().GetString());
    int n = 0;
    EXPECT_TRUE(reg2.Read(L"v", n));
    EXPECT_EQ(3, n);
    // A failed open keeps the current key.
    EXPECT_FALSE(reg2.Open(L"no such key"));
    EXPECT_TRUE(reg2.ValueExists(L"v"));
    reg2.Close();
    EXPECT_EQ(nullptr, reg2.GetKey());
    EXPECT_FALSE(reg2.ValueExists(L"v"));
}

TEST_F(RegistryTest, EnumerationReportsWhetherAnythingWasFound)
{
    CZaraRegistry& r = Reader();
    CStringArray names;
    EXPECT_FALSE(r.EnumSubKeys(names));
    EXPECT_FALSE(r.EnumValueNames(names));
    EXPECT_EQ(0, names.GetSize());

    RegistryScratchKey::CreateKey(m_key.Sub(L"k1"));
    RegistryScratchKey::CreateKey(m_key.Sub(L"k2"));
    m_key.SetRaw(L"v1", REG_DWORD, LE32({1}));
    // This call ends the reader behind r, so from here on only r2 may be used.
    CZaraRegistry& r2 = Reader();
    // Unlike the collection reads, the enumeration appends: "kept" stays in front and the two
    // subkeys make three names.
    names.Add(L"kept");
    EXPECT_TRUE(r2.EnumSubKeys(names));
    ASSERT_EQ(3, names.GetSize());
    EXPECT_STREQ(L"kept", names[0].GetString());
    CStringArray values;
    EXPECT_TRUE(r2.EnumValueNames(values));
    ASSERT_EQ(1, values.GetSize());
    EXPECT_STREQ(L"v1", values[0].GetString());
}

// ---- section paths

TEST(RegistrySectionPath, BuildsFromTheRegistryKeyAndProfile)
{
    // Null and empty differ by column: a null key or profile gives an empty result, an empty key
    // just drops its part of the path, and for the explicit path both mean that none was given. An
    // empty section keeps the separators on both sides, hence the double backslash in the last
    // row.
    struct Case {
        LPCTSTR section;
        LPCTSTR path;
        LPCTSTR key;
        LPCTSTR profile;
        LPCTSTR expected;
    };
    const Case cases[] = {
        {L"Sec", nullptr, L"Company", L"App", L"SOFTWARE\\Company\\App\\Sec\\"},
        {L"Sec", L"", L"Company", L"App", L"SOFTWARE\\Company\\App\\Sec\\"},
        // An empty registry key is not a missing one.
        {L"Sec", nullptr, L"", L"App", L"SOFTWARE\\App\\Sec\\"},
        {L"Sec", nullptr, nullptr, L"App", L""},
        {L"Sec", nullptr, L"Company", nullptr, L""},
        // An explicit path wins as it stands.
        {L"Sec", L"My\\Own", nullptr, nullptr, L"My\\Own"},
        {L"", nullptr, L"C", L"A", L"SOFTWARE\\C\\A\\\\"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, zara::BuildRegistrySectionPath(c.section, c.path, c.key, c.profile).GetString())
            << "key " << (c.key ? "set" : "null") << ", section " << CStringA(c.section).GetString();
}

TEST(RegistrySectionPath, FollowsTheApplicationObject)
{
    EXPECT_STREQ(L"", GetRegistrySectionPath(L"Sec").GetString());
    {
        CWinApp app(L"UiCoreTests");
        // An application object alone is not enough; until SetRegistryKey has been called there is
        // no path.
        EXPECT_STREQ(L"", GetRegistrySectionPath(L"Sec").GetString());
        app.SetRegistryKey(L"Kavrel");
        EXPECT_STREQ(L"SOFTWARE\\Kavrel\\UiCoreTests\\Sec\\", GetRegistrySectionPath(L"Sec").GetString());
        app.SetRegistryKey(L"");
        EXPECT_STREQ(L"SOFTWARE\\UiCoreTests\\Sec\\", GetRegistrySectionPath(L"Sec").GetString());
        EXPECT_STREQ(L"X\\Y", GetRegistrySectionPath(L"Sec", L"X\\Y").GetString());
    }
    // The application object ended with the block, so the result is the same as before it existed.
    EXPECT_STREQ(L"", GetRegistrySectionPath(L"Sec").GetString());
}

}  // namespace
