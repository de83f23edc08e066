/*
 * Exercises the MFC lists, arrays and maps through what a caller can observe: order, counts,
 * positions, storage pointers and thrown exceptions. Each test builds its own local containers, so
 * no state passes between tests. List contents are copied into standard vectors by ListValues and
 * StringValues and compared in one step, while Throws turns an expected MFC exception into a bool.
 * Tests that remove while walking depend on one order of calls: advance the position first, then
 * remove the element just returned.
 */
#include <gtest/gtest.h>

#include "afx.h"
#include "afxtempl.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// GetNext returns the current element and moves pos on, so an empty list, whose head position is
// null, gives an empty vector. The cast lets int and UINT lists share one expected type.
template <class LIST>
std::vector<int> ListValues(const LIST& list)
{
    std::vector<int> v;
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr)
        v.push_back(static_cast<int>(list.GetNext(pos)));
    return v;
}

std::vector<std::wstring> StringValues(const CStringList& list)
{
    std::vector<std::wstring> v;
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr)
        v.push_back(list.GetNext(pos).GetString());
    return v;
}

// MFC exceptions are thrown as pointers, so the handler catches EXCEPTION* and must call Delete to
// release the object. A normal return of f gives false; an unrelated exception type passes through
// to the caller.
template <class EXCEPTION, class F>
bool Throws(F f)
{
    try {
        f();
    } catch (EXCEPTION* e) {
        e->Delete();
        return true;
    }
    return false;
}

TEST(CListIteration, RemovingTheReturnedElementWhileWalkingForward)
{
    // Small blocks, so removal frees and reuses nodes across blocks.
    CList<int, int> list(3);
    for (int i = 0; i < 20; ++i)
        list.AddTail(i);
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr) {
        // cur keeps the node of v, because GetNext moves pos past it. RemoveAt then frees a node
        // the walk has already left; calling GetNext after the removal would read a freed node.
        POSITION cur = pos;
        int v = list.GetNext(pos);
        if (v % 3 != 0)
            list.RemoveAt(cur);
    }
    EXPECT_EQ((std::vector<int>{0, 3, 6, 9, 12, 15, 18}), ListValues(list));
    // Freed nodes come back into use.
    list.AddHead(-1);
    list.AddTail(99);
    EXPECT_EQ((std::vector<int>{-1, 0, 3, 6, 9, 12, 15, 18, 99}), ListValues(list));
    EXPECT_EQ(9, list.GetCount());
}

TEST(CListIteration, RemovingWhileWalkingBackwardAndEmptyingTheList)
{
    CStringList list(2);
    const wchar_t* words[] = {L"\u00E4pfel", L"birnen", L"\u65E5\u672C", L"drei"};
    for (const wchar_t* w : words)
        list.AddTail(w);
    POSITION pos = list.GetTailPosition();
    while (pos != nullptr) {
        POSITION cur = pos;
        CString s = list.GetPrev(pos);
        if (s.Find(L'r') >= 0)
            list.RemoveAt(cur);
    }
    EXPECT_EQ((std::vector<std::wstring>{L"\u00E4pfel", L"\u65E5\u672C"}), StringValues(list));

    // Removing everything while iterating leaves a usable empty list.
    pos = list.GetHeadPosition();
    while (pos != nullptr) {
        POSITION cur = pos;
        list.GetNext(pos);
        list.RemoveAt(cur);
    }
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetHeadPosition());
    EXPECT_EQ(nullptr, list.GetTailPosition());
    list.AddTail(L"again");
    EXPECT_STREQ(L"again", list.GetHead());
    EXPECT_STREQ(L"again", list.GetTail());
}

TEST(CListOperations, InsertFindAndRemoveAtBothEnds)
{
    CList<UINT> list;  // one template argument, as callers write it
    POSITION p2 = list.AddTail(2u);
    list.InsertBefore(p2, 1u);
    POSITION p4 = list.InsertAfter(p2, 4u);
    list.InsertBefore(p4, 3u);
    // A null position means the tail for InsertAfter and the head for InsertBefore. The list grows
    // as 2; 1 2; 1 2 4; 1 2 3 4; then 5 goes last and 0 first.
    list.InsertAfter(nullptr, 5u);
    list.InsertBefore(nullptr, 0u);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), ListValues(list));

    list.AddTail(2u);
    POSITION first = list.Find(2u);
    ASSERT_NE(nullptr, first);
    // The list is now 0 1 2 3 4 5 2. The search starts after the given position, so it reaches the
    // 2 at index 6 and the next search finds nothing.
    POSITION second = list.Find(2u, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(nullptr, list.Find(2u, second));
    EXPECT_EQ(nullptr, list.Find(42u));

    EXPECT_EQ(3u, list.GetAt(list.FindIndex(3)));
    EXPECT_EQ(nullptr, list.FindIndex(7));
    EXPECT_EQ(nullptr, list.FindIndex(-1));

    list.SetAt(list.FindIndex(0), 10u);
    EXPECT_EQ(10u, list.RemoveHead());
    EXPECT_EQ(2u, list.RemoveTail());
    EXPECT_EQ(1u, list.GetHead());
    EXPECT_EQ(5u, list.GetTail());
    EXPECT_EQ(5, list.GetCount());
}

TEST(CListOperations, AddingWholeListsKeepsOrderEvenForItself)
{
    CList<int, int> a, b;
    a.AddTail(1);
    a.AddTail(2);
    b.AddTail(8);
    b.AddTail(9);
    a.AddHead(&b);
    a.AddTail(&b);
    EXPECT_EQ((std::vector<int>{8, 9, 1, 2, 8, 9}), ListValues(a));
    // Source and target are one list, so copying must stop after the two elements present at the
    // start; running to the end would keep meeting the nodes just added.
    b.AddTail(&b);
    EXPECT_EQ((std::vector<int>{8, 9, 8, 9}), ListValues(b));
    b.AddHead(&b);
    EXPECT_EQ((std::vector<int>{8, 9, 8, 9, 8, 9, 8, 9}), ListValues(b));
}

TEST(CListOperations, EmptyListAndNullPositionsThrowInsteadOfCrashing)
{
    CList<int, int> list;
    EXPECT_TRUE(Throws<CInvalidArgException>([&] { list.GetHead(); }));
    EXPECT_TRUE(Throws<CInvalidArgException>([&] { list.RemoveTail(); }));
    EXPECT_TRUE(Throws<CInvalidArgException>([&] { list.RemoveAt(nullptr); }));
    POSITION pos = nullptr;
    EXPECT_TRUE(Throws<CInvalidArgException>([&] { list.GetNext(pos); }));
}

TEST(CObListBehaviour, HoldsPointersWithoutOwningThem)
{
    CObList list;
    CObject* objects[3] = {new CStringList, new CDWordArray, new CObList};
    for (CObject* p : objects)
        list.AddTail(p);
    EXPECT_EQ(list.FindIndex(1), list.Find(objects[1]));
    list.RemoveAt(list.Find(objects[1]));
    EXPECT_EQ(objects[2], list.GetTail());
    list.RemoveAll();
    // RemoveAt and RemoveAll drop the pointers without deleting the objects. If the list deleted
    // them, this loop would use freed memory and delete twice.
    for (CObject* p : objects) {
        EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CObject)));
        delete p;
    }
}

TEST(CArrayGrowth, SetSizeGrowStepDecidesWhenStorageMoves)
{
    CArray<int, int> a;
    // One element with a grow step of 10 reserves ten slots, so the nine Adds below fit without
    // moving the storage.
    a.SetSize(1, 10);
    const int* pFirst = a.GetData();
    for (int i = 1; i < 10; ++i)
        a.Add(i);
    EXPECT_EQ(pFirst, a.GetData()) << "room for 10 was made at once";
    a.Add(10);
    EXPECT_EQ(11, a.GetSize());
    EXPECT_EQ(0, a[0]);  // new elements start zeroed
    EXPECT_EQ(10, a[10]);

    // Index 5 held 5 before this shrink, so reading 0 after growing back to 6 shows that the slot
    // was reset, not merely uncovered again.
    a.SetSize(3);
    EXPECT_EQ(2, a.GetUpperBound());
    a.SetSize(6);
    EXPECT_EQ(0, a[5]) << "elements that come back are fresh";
    a.FreeExtra();
    EXPECT_EQ(6, a.GetSize());
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(nullptr, a.GetData());
}

TEST(CArrayEditing, InsertRemoveCopyAppend)
{
    CStringArray a;
    a.Add(L"a");
    a.Add(L"d");
    a.InsertAt(1, L"b\u00E9");
    a.InsertAt(2, L"c", 2);
    a.InsertAt(7, L"z");  // past the end: the gap is filled with empties
    ASSERT_EQ(8, a.GetSize());
    EXPECT_STREQ(L"b\u00E9", a[1]);
    EXPECT_STREQ(L"c", a[3]);
    EXPECT_STREQ(L"d", a[4]);
    EXPECT_TRUE(a[5].IsEmpty());
    EXPECT_STREQ(L"z", a[7]);

    a.RemoveAt(5, 2);
    a.RemoveAt(2);
    ASSERT_EQ(5, a.GetSize());
    EXPECT_STREQ(L"c", a[2]);
    EXPECT_STREQ(L"z", a[4]);

    CStringArray b;
    b.Copy(a);
    EXPECT_EQ(5, b.Append(a));
    // b held 5 after Copy and 10 after the first Append, so this call answers 10 and doubles the
    // size to 20.
    EXPECT_EQ(5, b.Append(b) - 5) << "Append answers the first new index";
    ASSERT_EQ(20, b.GetSize());
    EXPECT_STREQ(L"z", b[19]);

    CStringArray c;
    c.Add(L"1");
    c.Add(L"2");
    // The inserted elements are the same ones that shift to make room. The old pair 1, 2 must land
    // whole between its own halves, giving 1, 1, 2, 2.
    c.InsertAt(1, &c);
    ASSERT_EQ(4, c.GetSize());
    EXPECT_STREQ(L"1", c[0]);
    EXPECT_STREQ(L"1", c[1]);
    EXPECT_STREQ(L"2", c[2]);
    EXPECT_STREQ(L"2", c[3]);
}

TEST(CArrayEditing, AddingAnElementOfTheSameArrayWhileItGrows)
{
    CStringArray a;
    a.Add(CString(L'x', 100));
    for (int i = 0; i < 50; ++i)
        a.Add(a[0]);  // the argument lives in the storage that moves
    // The argument refers to the last slot, which an insertion at the front shifts, so its value
    // has to be taken before anything moves.
    for (int i = 0; i < 50; ++i)
        a.InsertAt(0, a[a.GetUpperBound()]);
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        ASSERT_EQ(CString(L'x', 100), a[i]) << i;
}

TEST(CArrayEditing, IndexesOutsideTheArrayThrow)
{
    CArray<double, double> a;
    a.Add(1.0);
    EXPECT_TRUE(Throws<CInvalidArgException>([&] { a.GetAt(1); }));
    EXPECT_TRUE(Throws<CInvalidArgException>([&] { a[-1] = 2; }));
    // A count reaching past the end is refused as well. SetAt does not grow the array either,
    // whereas SetAtGrow at index 3 takes the size from 1 to 4.
    EXPECT_TRUE(Throws<CInvalidArgException>([&] { a.RemoveAt(0, 2); }));
    EXPECT_TRUE(Throws<CInvalidArgException>([&] { a.SetAt(5, 1.0); }));
    EXPECT_TRUE(Throws<CInvalidArgException>([&] { a.SetSize(-1); }));
    a.SetAtGrow(3, 4.0);
    EXPECT_EQ(4, a.GetSize());
    EXPECT_EQ(4.0, a.ElementAt(3));
}

TEST(CMapKeys, ManyKeysWithABigTableAndRehashing)
{
    CMap<int, int, int, int> map;
    map.InitHashTable(1009);
    const int n = 20000;
    // Keys run from -20000 to 119993 in steps of 7, so negative ones are hashed too, and 1009
    // buckets hold about 20 entries each on average.
    for (int i = 0; i < n; ++i)
        map[i * 7 - n] = i;
    EXPECT_EQ(n, map.GetCount());
    // Spreading the present entries over a new table loses none.
    map.InitHashTable(40009);
    EXPECT_EQ(40009u, map.GetHashTableSize());
    EXPECT_EQ(n, map.GetCount());
    for (int i = 0; i < n; ++i) {
        int v = -1;
        ASSERT_TRUE(map.Lookup(i * 7 - n, v)) << i;
        ASSERT_EQ(i, v);
    }
    int v;
    EXPECT_FALSE(map.Lookup(1 - n, v));

    // The walk has no promised order, so the set catches repeats and its final size catches
    // omissions. (key + n) / 7 undoes the key formula: -19993 gives 1.
    std::set<int> seen;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        int key, value;
        map.GetNextAssoc(pos, key, value);
        EXPECT_TRUE(seen.insert(key).second) << "key visited twice: " << key;
        EXPECT_EQ((key + n) / 7, value);
    }
    EXPECT_EQ(static_cast<size_t>(n), seen.size());
}

TEST(CMapKeys, RemovingTheReturnedKeyWhileIterating)
{
    CMap<int, int, CString, LPCTSTR> map(4);
    for (int i = 0; i < 200; ++i) {
        CString s;
        s.Format(L"v%d", i);
        map.SetAt(i, s);
    }
    int nVisited = 0;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        int key;
        CString value;
        // When GetNextAssoc returns, pos already refers to the following entry, so removing the
        // key just returned does not disturb the walk.
        map.GetNextAssoc(pos, key, value);
        ++nVisited;
        if (key % 2 != 0) {
            EXPECT_TRUE(map.RemoveKey(key));
        }
    }
    EXPECT_EQ(200, nVisited);
    EXPECT_EQ(100, map.GetCount());
    CString value;
    EXPECT_FALSE(map.Lookup(51, value));
    ASSERT_TRUE(map.Lookup(50, value));
    EXPECT_STREQ(L"v50", value);
    EXPECT_FALSE(map.RemoveKey(51));

    // Emptying the map through iteration leaves it usable.
    pos = map.GetStartPosition();
    while (pos != nullptr) {
        int key;
        map.GetNextAssoc(pos, key, value);
        map.RemoveKey(key);
    }
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(nullptr, map.GetStartPosition());
    map[7] = L"seven";
    EXPECT_EQ(1, map.GetCount());
}

TEST(CMapKeys, StringKeysWithNonAsciiTextAreExactAndCaseSensitive)
{
    CMapStringToPtr map;
    int a = 1, b = 2, c = 3, d = 4;
    map[L"Stra\u00DFe"] = &a;
    map[L"STRASSE"] = &b;
    map[L"\u65E5\u672C\u8A9E"] = &c;
    map[L"caf\u00E9"] = &d;
    map[L"cafe\u0301"] = &a;  // another spelling is another key
    EXPECT_EQ(5, map.GetCount());
    void* p = nullptr;
    ASSERT_TRUE(map.Lookup(L"\u65E5\u672C\u8A9E", p));
    EXPECT_EQ(&c, p);
    EXPECT_FALSE(map.Lookup(L"stra\u00DFe", p));
    ASSERT_TRUE(map.Lookup(CString(L"caf\u00E9"), p));
    EXPECT_EQ(&d, p);
    LPCTSTR stored = nullptr;
    ASSERT_TRUE(map.LookupKey(L"STRASSE", stored));
    EXPECT_STREQ(L"STRASSE", stored);

    CMap<CString, const CString&, int, int> byRef;
    byRef[CString(L"\u00FC")] = 1;
    // A different CString object with equal text finds the existing entry, so the value changes
    // from 1 to 2 and the count stays 1.
    byRef.SetAt(CString(L"\u00FC"), 2);
    EXPECT_EQ(1, byRef.GetCount());
    const CMap<CString, const CString&, int, int>::CPair* pair = byRef.PLookup(CString(L"\u00FC"));
    ASSERT_NE(nullptr, pair);
    EXPECT_EQ(2, pair->value);
    EXPECT_EQ(nullptr, byRef.PLookup(CString(L"u")));
}

TEST(CMapKeys, OtherKeyKindsAndFirstNextAssoc)
{
    // With double& as the key argument, keys must be variables: a literal cannot bind to a
    // non-const reference.
    CMap<double, double&, int, int> byDouble;
    double k1 = 0.5, k2 = 0.25, k3 = -1e200;
    byDouble[k1] = 1;
    byDouble[k2] = 2;
    byDouble[k3] = 3;
    int v = 0;
    EXPECT_TRUE(byDouble.Lookup(k3, v));
    EXPECT_EQ(3, v);
    EXPECT_TRUE(byDouble.Lookup(k2, v));
    EXPECT_EQ(2, v);

    CMapPtrToPtr ptrs;
    CMapWordToPtr words;
    int x[3];
    int nSum = 0;
    for (int i = 0; i < 3; ++i) {
        // Each address maps to the next in a ring, so the values have indexes 1, 2 and 0. Their
        // sum checks the walk without relying on its order.
        ptrs[&x[i]] = &x[(i + 1) % 3];
        words[static_cast<WORD>(i + 1)] = &x[i];
    }
    for (const CMapPtrToPtr::CPair* p = ptrs.PGetFirstAssoc(); p != nullptr;
         p = ptrs.PGetNextAssoc(p))
        nSum += static_cast<int>(static_cast<int*>(p->value) - x);
    EXPECT_EQ(0 + 1 + 2, nSum);
    void* pv = nullptr;
    EXPECT_TRUE(words.Lookup(2, pv));
    EXPECT_EQ(&x[1], pv);

    CMapStringToString strings;
    EXPECT_TRUE(strings[L"missing"].IsEmpty()) << "operator[] makes an empty value";
    EXPECT_EQ(1, strings.GetCount());
}

}  // namespace
