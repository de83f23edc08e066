/*
 * Tests the binary image that CArchive writes for scalars, strings, counts, collections and object
 * graphs, and how loading reacts to damaged input. Store runs a writing lambda against a memory
 * file and returns its bytes; Hex and Concat help compare or build such images, Load feeds bytes
 * to a reading lambda, and LoadCause turns the exception it throws into a number. The image holds
 * no field names or types for plain values, so a reading lambda must repeat the order and widths
 * of the writing one. Object and class references are numbers given out in writing order, so
 * adding or moving an object changes the expected bytes. Small serialisable classes supply the
 * objects, and a global count of live nodes lets tests detect leaks.
 */
#include <gtest/gtest.h>

#include "afx.h"
#include "afxtempl.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Raised by the CArcNode constructor and lowered by its destructor, so it also counts CArcLeaf
// objects. Compare it with a value taken earlier in the same test, not with zero:
// FlippedBytesNeverCrash leaves objects alive on purpose.
int g_liveArcNodes = 0;
// Off while damaged images are read: a damaged child list may name one
// object twice, and this test class would then free it twice.
bool g_arcNodesOwnChildren = true;

// A serialisable node: scalars, a string, a non-owning peer reference and
// owned children, so object references, class tags and nested lists meet.
class CArcNode : public CObject {
    DECLARE_SERIAL(CArcNode)
public:
    CArcNode() { ++g_liveArcNodes; }
    ~CArcNode() override
    {
        // GetNext moves pos on before it returns the element, so deleting that element does not
        // disturb the walk. The list holds bare pointers, and its own destructor would free the
        // list cells but not the nodes.
        POSITION pos = m_children.GetHeadPosition();
        while (g_arcNodesOwnChildren && pos != nullptr)
            delete m_children.GetNext(pos);
        --g_liveArcNodes;
    }
    void Serialize(CArchive& ar) override
    {
        // A peer not yet in the archive is written in full at this point, while one already met
        // becomes just its index. Storing and loading must keep the same field order, because the
        // expected bytes in the object tests spell it out.
        if (ar.IsStoring()) {
            ar << m_nValue << m_strName << m_pPeer;
        } else {
            ar >> m_nValue >> m_strName >> m_pPeer;
        }
        // Writes or reads a count and then the children as object references, so this recurses
        // through the whole subtree. On loading, the list creates the children and this node
        // becomes their owner.
        m_children.Serialize(ar);
    }

    int m_nValue = 0;
    CString m_strName;
    // Not owned: the destructor leaves it alone. It may point back to a node that is still being
    // stored, as the first child in StoreGraph does.
    CArcNode* m_pPeer = nullptr;
    CObList m_children;
};

class CArcLeaf : public CArcNode {
    DECLARE_SERIAL(CArcLeaf)
public:
    void Serialize(CArchive& ar) override
    {
        // The base part goes first, so the weight follows the children. StoreGraph's image relies
        // on this: the 8 bytes of b's weight stand directly before the last two references.
        CArcNode::Serialize(ar);
        if (ar.IsStoring())
            ar << m_dWeight;
        else
            ar >> m_dWeight;
    }
    double m_dWeight = 0;
};

class CArcOther : public CObject {
    DECLARE_SERIAL(CArcOther)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_w;
        else
            ar >> m_w;
    }
    WORD m_w = 0;
};

// Records the schema its data was stored with.
class CArcVersioned : public CObject {
    DECLARE_SERIAL(CArcVersioned)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_n;
        } else {
            // The schema is fetched once and kept, because GetObjectSchema is meant to be called
            // only once per Serialize. An image of schema 1 has no data at all, so m_n then keeps
            // its initial 0 and nothing is read.
            m_nLoadedSchema = ar.GetObjectSchema();
            if (m_nLoadedSchema >= 2)
                ar >> m_n;
        }
    }
    LONG m_n = 0;
    UINT m_nLoadedSchema = 0;
};

}  // namespace

// Outside the unnamed namespace: only its run-time class is used.
class CArcNotCreatable : public CObject {
    // DECLARE_DYNAMIC gives type information but no way to create an object by class name. The
    // damage test names this class in an image to check that loading refuses it with badClass.
    DECLARE_DYNAMIC(CArcNotCreatable)
};

// These macros make the classes known under their names, and the names are part of the image:
// renaming one changes both the text and the length bytes expected below. The last argument is the
// schema. With VERSIONABLE_SCHEMA a stored schema other than the current one reaches Serialize;
// without it the load ends in badSchema.
IMPLEMENT_SERIAL(CArcNode, CObject, 1)
IMPLEMENT_SERIAL(CArcLeaf, CArcNode, 1)
IMPLEMENT_SERIAL(CArcOther, CObject, 1)
IMPLEMENT_SERIAL(CArcVersioned, CObject, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_DYNAMIC(CArcNotCreatable, CObject)

namespace {

using Bytes = std::vector<BYTE>;

// Returns the complete image that the lambda writes. The archive buffers its output, so it must be
// closed before the file length is taken; otherwise the tail, or the whole of a short image, would
// be missing.
Bytes Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    // An image may be empty, and then there is no buffer to read into.
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Exceptions from the lambda pass through to the caller, which LoadCause relies on.
void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    // CMemFile wants a writable buffer and works directly on it without taking ownership. The copy
    // is declared before the file and the archive, so it outlives both, even when an exception
    // unwinds this function.
    Bytes copy = bytes;
    CMemFile file(copy.empty() ? nullptr : copy.data(), static_cast<UINT>(copy.size()));
    // With bNoFlushOnDelete the destructor does not close the archive, so unwinding after a failed
    // read does not go back to the file.
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    read(ar);
}

std::string Hex(const Bytes& bytes)
{
    std::string s;
    // Two digits and the terminating null fit in four bytes. Separators go between bytes only, so
    // n bytes give 3n - 1 characters, which the string form test uses to count backwards.
    char sz[4];
    for (BYTE b : bytes) {
        snprintf(sz, sizeof(sz), "%02X", b);
        if (!s.empty())
            s += ' ';
        s += sz;
    }
    return s;
}

// Braced parts are lists of byte values: {5} is one byte with the value 5, whereas Bytes(26, 0) is
// 26 zero bytes.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Stops at the first null and does not include it, so an image with a null inside a name has to be
// given as a byte list.
Bytes Ascii(const char* psz) { return Bytes(psz, psz + strlen(psz)); }

// Emits the low byte first and takes wchar_t as 16 bits, as on Windows. A surrogate pair therefore
// gives four bytes, and no length is written.
Bytes Utf16(const CString& s)
{
    Bytes b;
    for (int i = 0; i < s.GetLength(); ++i) {
        b.push_back(static_cast<BYTE>(s[i] & 0xFF));
        b.push_back(static_cast<BYTE>(s[i] >> 8));
    }
    return b;
}

// Runs the load and answers the cause of the CArchiveException it threw
// (-1: no exception; -2: another CException).
int LoadCause(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    // MFC throws pointers, and the catcher must release them with Delete. The derived
    // CArchiveException has to be caught first, or the CException handler would take it and its
    // cause would be lost.
    try {
        Load(bytes, read);
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    } catch (CException* e) {
        e->Delete();
        return -2;
    }
    return -1;
}

TEST(ArchiveScalars, WireFormatIsLittleEndianWithMfcWidths)
{
    // The casts choose the overload and with it the width: WORD(0x3456) gives 56 34, LONG(-2)
    // gives FE FF FF FF, wchar_t(0x20AC) gives AC 20, and a bool takes one byte. The sum is 54
    // bytes with no padding in between.
    Bytes bytes = Store([](CArchive& ar) {
        ar << BYTE(0x12) << WORD(0x3456) << LONG(-2) << DWORD(0x89ABCDEF) << int(-3)
           << UINT(7) << short(-4) << char('A') << wchar_t(0x20AC) << 1.5f << 2.0
           << LONGLONG(-5) << ULONGLONG(0x0102030405060708ull) << true << false;
    });
    EXPECT_EQ("12 56 34 FE FF FF FF EF CD AB 89 FD FF FF FF 07 00 00 00 FC FF 41 AC 20 "
              "00 00 C0 3F 00 00 00 00 00 00 00 40 FB FF FF FF FF FF FF FF "
              "08 07 06 05 04 03 02 01 01 00",
              Hex(bytes));

    Load(bytes, [](CArchive& ar) {
        BYTE by;
        WORD w;
        LONG l;
        DWORD dw;
        int i;
        UINT u;
        short s;
        char ch;
        wchar_t wch;
        float f;
        double d;
        LONGLONG ll;
        ULONGLONG ull;
        bool b1, b2;
        ar >> by >> w >> l >> dw >> i >> u >> s >> ch >> wch >> f >> d >> ll >> ull >> b1 >> b2;
        EXPECT_EQ(0x12, by);
        EXPECT_EQ(0x3456, w);
        EXPECT_EQ(-2, l);
        EXPECT_EQ(0x89ABCDEFu, dw);
        EXPECT_EQ(-3, i);
        EXPECT_EQ(7u, u);
        EXPECT_EQ(-4, s);
        EXPECT_EQ('A', ch);
        EXPECT_EQ(wchar_t(0x20AC), wch);
        EXPECT_EQ(1.5f, f);
        EXPECT_EQ(2.0, d);
        EXPECT_EQ(-5, ll);
        EXPECT_EQ(0x0102030405060708ull, ull);
        EXPECT_TRUE(b1);
        EXPECT_FALSE(b2);
    });
}

TEST(ArchiveScalars, GeometryIsRawFieldsWithoutPrefix)
{
    Bytes bytes = Store([](CArchive& ar) {
        ar << CRect(1, -2, 3, 4) << CPoint(5, 6) << CSize(-7, 8);
    });
    // A rectangle has four 32-bit fields, a point and a size two each: 16 + 8 + 8 = 32 bytes,
    // which leaves no room for a tag or length.
    ASSERT_EQ(32u, bytes.size());
    Load(bytes, [](CArchive& ar) {
        CRect rc;
        CPoint pt;
        CSize sz;
        ar >> rc >> pt >> sz;
        EXPECT_EQ(CRect(1, -2, 3, 4), rc);
        EXPECT_EQ(CPoint(5, 6), pt);
        EXPECT_EQ(CSize(-7, 8), sz);
    });
}

// One length at an edge of the length encoding, with the hex text of the marker and length
// expected in front of the characters.
struct StringCase {
    int nLength;
    const char* prefix;  // bytes before the characters
};

class ArchiveStringForms : public ::testing::TestWithParam<StringCase> {};

// Lengths count UTF-16 units, not characters. The units after FF FE FF use one length byte up to
// 254, then FF and a word up to 0xFFFD, then FF FF FF and a DWORD. The word form stops before
// 0xFFFE because FF followed by that word is the Unicode marker itself.
TEST_P(ArchiveStringForms, UnicodeFormLengthPrefixAndRoundTrip)
{
    const StringCase& c = GetParam();
    // Non-ASCII content, including a surrogate pair, so a byte-wise or
    // narrowing mistake shows.
    const wchar_t pattern[] = L"a\u00FC\u65E5\U0001F600z";
    CString str;
    for (int i = 0; str.GetLength() < c.nLength; ++i)
        str += pattern[i % (_countof(pattern) - 1)];
    str = str.Left(c.nLength);

    // The number after the string shows that loading consumed exactly the string's bytes: one too
    // many or too few would spoil the tail.
    Bytes bytes = Store([&](CArchive& ar) { ar << str << LONG(0x55AA); });
    std::string prefix = c.prefix;
    // Turns the hex text back into a byte count: "FF FE FF 05" has 11 characters, and (11 + 1) / 3
    // = 4 bytes. The whole image is then this prefix, two bytes per unit and the 4-byte tail.
    ASSERT_EQ(prefix, Hex(Bytes(bytes.begin(), bytes.begin() + (prefix.size() + 1) / 3)));
    EXPECT_EQ((prefix.size() + 1) / 3 + 2u * c.nLength + 4, bytes.size());

    Load(bytes, [&](CArchive& ar) {
        CString back;
        LONG tail = 0;
        ar >> back >> tail;
        EXPECT_TRUE(back == str);
        EXPECT_EQ(0x55AA, tail);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ArchiveStringForms,
    ::testing::Values(StringCase{0, "FF FE FF 00"}, StringCase{5, "FF FE FF 05"},
                      StringCase{254, "FF FE FF FE"}, StringCase{255, "FF FE FF FF FF 00"},
                      StringCase{0xFFFD, "FF FE FF FF FD FF"},
                      StringCase{0xFFFE, "FF FE FF FF FF FF FE FF 00 00"},
                      StringCase{0x10001, "FF FE FF FF FF FF 01 00 01 00"}));

TEST(ArchiveStrings, ReadsTheAnsiForm)
{
    // Without the FF FE FF marker the first byte is the length itself and the characters take one
    // byte each. The extra 0x01 checks that reading stops right after them.
    Bytes shortForm = Concat({{5}, Ascii("Hello"), {0x01}});
    Load(shortForm, [](CArchive& ar) {
        CString s;
        BYTE after;
        ar >> s >> after;
        EXPECT_STREQ(L"Hello", s);
        EXPECT_EQ(1, after);
    });
    std::string text(300, 'x');
    // FF announces a length word: 2C 01 is 0x012C, that is 300, the size of the text.
    Bytes wordForm = Concat({{0xFF, 0x2C, 0x01}, Ascii(text.c_str())});
    Load(wordForm, [](CArchive& ar) {
        CString s;
        ar >> s;
        EXPECT_EQ(300, s.GetLength());
        EXPECT_EQ(CString(L'x', 300), s);
    });
}

TEST(ArchiveStrings, NarrowStringsUseTheAnsiFormAndReadBothForms)
{
    // The form depends on the string type written, not the type read: CStringA gives a plain
    // length 3 and three bytes, CString the marker and two bytes per unit. Loading into CStringA
    // must convert the second one.
    Bytes bytes = Store([](CArchive& ar) { ar << CStringA("abc") << CString(L"wide"); });
    EXPECT_EQ("03 61 62 63 FF FE FF 04 77 00 69 00 64 00 65 00", Hex(bytes));
    Load(bytes, [](CArchive& ar) {
        CStringA narrow, fromWide;
        ar >> narrow >> fromWide;
        EXPECT_STREQ("abc", narrow.GetString());
        EXPECT_STREQ("wide", fromWide.GetString());
    });
}

TEST(ArchiveStrings, LiteralIsWrittenAsStringNotAsBool)
{
    // A pointer converts to bool by a built-in conversion, which overload resolution prefers to
    // constructing a CString. Without an overload for literals this would write a single byte 01.
    Bytes bytes = Store([](CArchive& ar) { ar << L"ab"; });
    EXPECT_EQ("FF FE FF 02 61 00 62 00", Hex(bytes));
}

TEST(ArchiveStrings, WriteStringAndReadStringAreLines)
{
    // WriteString puts out bare characters with no length and no terminator, so only the newlines
    // separate the lines.
    Bytes bytes = Store([](CArchive& ar) {
        ar.WriteString(L"first \u00E9\r\n");
        ar.WriteString(L"second\n");
        ar.WriteString(L"last");
    });
    Load(bytes, [](CArchive& ar) {
        CString line;
        // This overload strips the line ending, including the carriage return of the first line. A
        // last line without a newline still counts as a line; FALSE comes only when nothing is
        // left.
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_STREQ(L"first \u00E9", line);
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_STREQ(L"second", line);
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_STREQ(L"last", line);
        EXPECT_FALSE(ar.ReadString(line));
    });
    Load(bytes, [](CArchive& ar) {
        // The buffer overload keeps room for the null, so size 5 yields at most four characters. A
        // long line continues in the next call, and the newline is kept while the carriage return
        // before it is dropped.
        wchar_t buf[5];
        ASSERT_NE(nullptr, ar.ReadString(buf, 5));
        EXPECT_STREQ(L"firs", buf);
        ASSERT_NE(nullptr, ar.ReadString(buf, 5));
        EXPECT_STREQ(L"t \u00E9\n", buf);
    });
}

// A count with the exact bytes WriteCount should give for it.
struct CountCase {
    DWORD_PTR nCount;
    const char* hex;
};

class ArchiveCounts : public ::testing::TestWithParam<CountCase> {};

// Counts below 0xFFFF take one word. The word FF FF is the escape for a DWORD that follows, so
// 0xFFFF itself already needs the long form: FF FF FF FF 00 00.
TEST_P(ArchiveCounts, SixteenBitsOrEscapeAndThirtyTwo)
{
    const CountCase& c = GetParam();
    Bytes bytes = Store([&](CArchive& ar) { ar.WriteCount(c.nCount); });
    EXPECT_EQ(c.hex, Hex(bytes));
    Load(bytes, [&](CArchive& ar) { EXPECT_EQ(c.nCount, ar.ReadCount()); });
}

INSTANTIATE_TEST_SUITE_P(Boundaries, ArchiveCounts,
                         ::testing::Values(CountCase{0, "00 00"}, CountCase{0xFFFE, "FE FF"},
                                           CountCase{0xFFFF, "FF FF FF FF 00 00"},
                                           CountCase{0x10000, "FF FF 00 00 01 00"},
                                           CountCase{0x12345678, "FF FF 78 56 34 12"}));

TEST(ArchiveCollections, ByteArrayAtTheCountBoundaryRoundTrips)
{
    // The sizes lie just before, at and just after the switch from a 2-byte to a 6-byte count, so
    // the image grows by 4 bytes more than the data between the first two.
    for (INT_PTR n : {INT_PTR(0xFFFE), INT_PTR(0xFFFF), INT_PTR(0x10000)}) {
        CByteArray a;
        a.SetSize(n);
        for (INT_PTR i = 0; i < n; ++i)
            a[i] = static_cast<BYTE>(i * 7);
        Bytes bytes = Store([&](CArchive& ar) { a.Serialize(ar); });
        size_t nPrefix = n < 0xFFFF ? 2 : 6;
        ASSERT_EQ(nPrefix + n, bytes.size()) << n;
        CByteArray b;
        b.Add(99);  // loading replaces what was there
        Load(bytes, [&](CArchive& ar) { b.Serialize(ar); });
        ASSERT_EQ(n, b.GetSize());
        EXPECT_EQ(0, memcmp(a.GetData(), b.GetData(), static_cast<size_t>(n)));
    }
}

TEST(ArchiveCollections, ImagesOfTheMfcCollections)
{
    // Each image is the count followed by the elements: -20 as a DWORD is 0xFFFFFFEC, hence EC FF
    // FF FF. Strings in a list carry their own marker and length.
    CDWordArray point;
    point.Add(10);
    point.Add(static_cast<DWORD>(-20));
    EXPECT_EQ("02 00 0A 00 00 00 EC FF FF FF", Hex(Store([&](CArchive& ar) { point.Serialize(ar); })));

    CWordArray words;
    words.Add(0x1234);
    EXPECT_EQ("01 00 34 12", Hex(Store([&](CArchive& ar) { words.Serialize(ar); })));

    CList<int, int> ints;
    ints.AddTail(1);
    ints.AddTail(-1);
    EXPECT_EQ("02 00 01 00 00 00 FF FF FF FF", Hex(Store([&](CArchive& ar) { ints.Serialize(ar); })));

    CStringList strings;
    strings.AddTail(L"a");
    EXPECT_EQ("01 00 FF FE FF 01 61 00", Hex(Store([&](CArchive& ar) { strings.Serialize(ar); })));
}

TEST(ArchiveCollections, RoundTripsOfEveryCollectionThatArchives)
{
    CStringArray sa;
    sa.Add(L"eins");
    sa.Add(L"zw\u00F6lf");
    sa.Add(L"");
    CStringList sl;
    sl.AddTail(L"\u65E5\u672C");
    sl.AddTail(L"x");
    CWordArray wa;
    wa.Add(1);
    wa.Add(0xFFFF);
    CDWordArray da;
    da.Add(0xDEADBEEF);
    CMapStringToString mss;
    mss[L"k\u00E9y"] = L"v\u00E4lue";
    mss[L"other"] = L"";
    CArray<int, int> ia;
    ia.Add(-1);
    ia.Add(1 << 30);
    CList<double, double&> dl;
    // The list takes its argument as double&, so the values need named variables; a literal would
    // not bind.
    double d1 = 0.25, d2 = -1e300;
    dl.AddTail(d1);
    dl.AddTail(d2);
    CMap<int, int, CString, LPCTSTR> mis;
    mis[3] = L"three";
    mis[-4] = L"minus four";

    // The collections stand one after another with nothing to tell them apart, so the loading
    // lambda below must call them in this order. One that read a wrong amount would upset those
    // behind it.
    Bytes bytes = Store([&](CArchive& ar) {
        sa.Serialize(ar);
        sl.Serialize(ar);
        wa.Serialize(ar);
        da.Serialize(ar);
        mss.Serialize(ar);
        ia.Serialize(ar);
        dl.Serialize(ar);
        mis.Serialize(ar);
    });

    CStringArray sa2;
    CStringList sl2;
    CWordArray wa2;
    CDWordArray da2;
    CMapStringToString mss2;
    CArray<int, int> ia2;
    CList<double, double&> dl2;
    CMap<int, int, CString, LPCTSTR> mis2;
    Load(bytes, [&](CArchive& ar) {
        sa2.Serialize(ar);
        sl2.Serialize(ar);
        wa2.Serialize(ar);
        da2.Serialize(ar);
        mss2.Serialize(ar);
        ia2.Serialize(ar);
        dl2.Serialize(ar);
        mis2.Serialize(ar);
    });

    ASSERT_EQ(3, sa2.GetSize());
    EXPECT_STREQ(L"zw\u00F6lf", sa2[1]);
    EXPECT_TRUE(sa2[2].IsEmpty());
    ASSERT_EQ(2, sl2.GetCount());
    EXPECT_STREQ(L"\u65E5\u672C", sl2.GetHead());
    ASSERT_EQ(2, wa2.GetSize());
    EXPECT_EQ(0xFFFF, wa2[1]);
    ASSERT_EQ(1, da2.GetSize());
    EXPECT_EQ(0xDEADBEEFu, da2[0]);
    CString v;
    // Maps are checked by lookup because the order of their entries in the image is not something
    // to rely on.
    ASSERT_EQ(2, mss2.GetCount());
    ASSERT_TRUE(mss2.Lookup(L"k\u00E9y", v));
    EXPECT_STREQ(L"v\u00E4lue", v);
    ASSERT_EQ(2, ia2.GetSize());
    EXPECT_EQ(1 << 30, ia2[1]);
    ASSERT_EQ(2, dl2.GetCount());
    EXPECT_EQ(-1e300, dl2.GetTail());
    ASSERT_TRUE(mis2.Lookup(-4, v));
    EXPECT_STREQ(L"minus four", v);
}

// Two top-level nodes of two classes, children, a shared reference and a
// repeated object, all through one archive.
struct Graph {
    std::vector<std::unique_ptr<CObject>> owned;
};

// Indexes follow the order of writing: class CArcNode 1, a 2, class CArcLeaf 3, b 4, then the two
// children 5 and 6. Changing a value or the order here means updating the bytes in
// ClassTagsObjectReferencesAndSharedObjects.
Bytes StoreGraph()
{
    Graph g;
    auto a = std::make_unique<CArcNode>();
    a->m_nValue = 1;
    a->m_strName = L"n\u00E4me";
    auto b = std::make_unique<CArcLeaf>();
    b->m_nValue = 2;
    b->m_dWeight = 0.5;
    b->m_pPeer = a.get();
    auto* child = new CArcLeaf;
    child->m_nValue = 3;
    // Points back to the parent while the parent is still being written. That works because an
    // object gets its index before its data is processed, on storing and on loading alike.
    child->m_pPeer = b.get();
    b->m_children.AddTail(child);
    auto* child2 = new CArcNode;
    child2->m_nValue = 4;
    b->m_children.AddTail(child2);
    Bytes bytes = Store([&](CArchive& ar) {
        ar << a.get() << b.get() << a.get() << static_cast<CObject*>(nullptr);
    });
    return bytes;
}

TEST(ArchiveObjects, ClassTagsObjectReferencesAndSharedObjects)
{
    Bytes bytes = StoreGraph();
    // The first object: new-class tag, schema, name length, name, then its
    // data; a repeated object is its index (class 1, a 2, class 3, b 4).
    Bytes head = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00}, Ascii("CArcNode"),
                         {0x01, 0x00, 0x00, 0x00}, {0xFF, 0xFE, 0xFF, 0x04}, Utf16(L"n\u00E4me"),
                         {0x00, 0x00}, {0x00, 0x00},
                         {0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00}, Ascii("CArcLeaf"),
                         {0x02, 0x00, 0x00, 0x00}, {0xFF, 0xFE, 0xFF, 0x00}, {0x02, 0x00},
                         {0x02, 0x00}, {0x03, 0x80}});
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(Hex(head), Hex(Bytes(bytes.begin(), bytes.begin() + head.size())));
    // Tail: b's weight after its children, then a again (index 2), then null.
    EXPECT_EQ("00 00 00 00 00 00 E0 3F 02 00 00 00", Hex(Bytes(bytes.end() - 12, bytes.end())));

    // Objects are handed to g as soon as they are read, so a failed ASSERT, which only leaves the
    // lambda, still frees them. p3 is the same object as p1 and must not be added, or it would be
    // freed twice. The children go with b.
    int nLiveBefore = g_liveArcNodes;
    {
        Graph g;
        Load(bytes, [&](CArchive& ar) {
            CObject* p1 = ar.ReadObject(RUNTIME_CLASS(CArcNode));
            g.owned.emplace_back(p1);
            CArcNode* p2 = nullptr;
            ar >> p2;
            g.owned.emplace_back(p2);
            CObject* p3 = ar.ReadObject(nullptr);
            CObject* p4 = ar.ReadObject(RUNTIME_CLASS(CArcNode));
            auto* a = DYNAMIC_DOWNCAST(CArcNode, p1);
            auto* b = DYNAMIC_DOWNCAST(CArcLeaf, p2);
            ASSERT_NE(nullptr, a);
            ASSERT_NE(nullptr, b);
            EXPECT_EQ(RUNTIME_CLASS(CArcNode), a->GetRuntimeClass());
            EXPECT_STREQ(L"n\u00E4me", a->m_strName);
            EXPECT_EQ(a, b->m_pPeer);
            EXPECT_EQ(0.5, b->m_dWeight);
            ASSERT_EQ(2, b->m_children.GetCount());
            auto* c = DYNAMIC_DOWNCAST(CArcLeaf, b->m_children.GetHead());
            ASSERT_NE(nullptr, c);
            EXPECT_EQ(3, c->m_nValue);
            EXPECT_EQ(b, c->m_pPeer);
            EXPECT_EQ(RUNTIME_CLASS(CArcNode), b->m_children.GetTail()->GetRuntimeClass());
            EXPECT_EQ(p1, p3);
            EXPECT_EQ(nullptr, p4);
        });
    }
    EXPECT_EQ(nLiveBefore, g_liveArcNodes);
}

TEST(ArchiveObjects, BigIndexesUseTheLongForms)
{
    // 0x7FFF objects push the indexes past what a 16-bit tag can hold.
    std::vector<std::unique_ptr<CArcOther>> many(0x7FFF);
    for (auto& p : many)
        p = std::make_unique<CArcOther>();
    // The class takes index 1 and the 0x7FFF objects 2 to 0x8000, so the new class is 0x8001,
    // late1 0x8002 and late2 0x8003. The last two references are therefore 6 bytes each: FF 7F and
    // then the index as a DWORD.
    CArcVersioned late1, late2;
    late2.m_n = 9;
    Bytes bytes = Store([&](CArchive& ar) {
        for (auto& p : many)
            ar << p.get();
        ar << &late1 << &late2 << many.back().get() << &late2;
    });
    // The last two references are objects past 0x7FFE: 0x7FFF and a DWORD.
    Bytes tail(bytes.end() - 12, bytes.end());
    EXPECT_EQ(0x7F, tail[1]);
    EXPECT_EQ(0xFF, tail[0]);
    EXPECT_EQ(0x7F, tail[7]);
    EXPECT_EQ(0xFF, tail[6]);

    Load(bytes, [&](CArchive& ar) {
        std::vector<std::unique_ptr<CObject>> loaded;
        for (size_t i = 0; i < many.size(); ++i)
            loaded.emplace_back(ar.ReadObject(RUNTIME_CLASS(CArcOther)));
        std::unique_ptr<CObject> l1(ar.ReadObject(nullptr));
        std::unique_ptr<CObject> l2(ar.ReadObject(RUNTIME_CLASS(CArcVersioned)));
        EXPECT_EQ(RUNTIME_CLASS(CArcVersioned), l1->GetRuntimeClass());
        EXPECT_EQ(9, static_cast<CArcVersioned*>(l2.get())->m_n);
        EXPECT_EQ(loaded.back().get(), ar.ReadObject(nullptr));
        EXPECT_EQ(l2.get(), ar.ReadObject(nullptr));
    });
}

TEST(ArchiveObjects, ReadObjectRefusesAClassOfAnotherKind)
{
    CArcOther other;
    CArcNode node;
    Bytes bytes = Store([&](CArchive& ar) { ar << &other; });
    // The delete matters only if the object is wrongly returned; normally the exception comes
    // first.
    EXPECT_EQ(CArchiveException::badClass,
              LoadCause(bytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CArcNode)); }));
    EXPECT_EQ(CArchiveException::badClass, LoadCause(bytes, [](CArchive& ar) {
                  CArcNode* p = nullptr;
                  ar >> p;
                  delete p;
              }));
    // A base class is refused where the derived one is asked for.
    Bytes nodeBytes = Store([&](CArchive& ar) { ar << &node; });
    int nLive = g_liveArcNodes;
    EXPECT_EQ(CArchiveException::badClass,
              LoadCause(nodeBytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CArcLeaf)); }));
    EXPECT_EQ(nLive, g_liveArcNodes);
    // And a reference to an object of the wrong kind.
    Bytes twice = Store([&](CArchive& ar) { ar << &other << &other; });
    EXPECT_EQ(CArchiveException::badClass, LoadCause(twice, [](CArchive& ar) {
                  std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
                  ar.ReadObject(RUNTIME_CLASS(CArcNode));
              }));
}

TEST(ArchiveObjects, SchemaMismatchAndVersionableSchema)
{
    // Builds a new-class tag by hand: FF FF, the schema word, the name length word, the name and
    // then the object's data. This lets a test claim a schema that the compiled class no longer
    // writes.
    auto image = [](const char* name, WORD schema, Bytes data) {
        size_t n = strlen(name);
        return Concat({{0xFF, 0xFF, static_cast<BYTE>(schema), static_cast<BYTE>(schema >> 8),
                        static_cast<BYTE>(n), 0x00},
                       Ascii(name), data});
    };
    EXPECT_EQ(CArchiveException::badSchema,
              LoadCause(image("CArcOther", 2, {0x01, 0x00}),
                        [](CArchive& ar) { delete ar.ReadObject(nullptr); }));
    // No data follows the name, so reading m_n regardless of the schema would run into the end of
    // the image.
    Load(image("CArcVersioned", 1, {}), [](CArchive& ar) {
        std::unique_ptr<CObject> p(ar.ReadObject(nullptr));
        auto* v = DYNAMIC_DOWNCAST(CArcVersioned, p.get());
        ASSERT_NE(nullptr, v);
        EXPECT_EQ(1u, v->m_nLoadedSchema);
        EXPECT_EQ(0, v->m_n);
    });
    Load(image("CArcVersioned", 2, {0x07, 0x00, 0x00, 0x00}), [](CArchive& ar) {
        std::unique_ptr<CObject> p(ar.ReadObject(nullptr));
        auto* v = static_cast<CArcVersioned*>(p.get());
        EXPECT_EQ(2u, v->m_nLoadedSchema);
        EXPECT_EQ(7, v->m_n);
    });
}

struct ForeignCase {
    const char* what;
    Bytes bytes;
    int cause;
};

TEST(ArchiveDamage, ForeignOrDamagedImagesGiveArchiveExceptions)
{
    // A tag word with the high bit set refers to a class, one without it to an object. "PK" reads
    // as 0x4B50, an object index far beyond anything loaded. In the last two cases CArcOther takes
    // index 1 and its object 2, so the tag 0x8002 asks for a class where an object stands and
    // 0x0001 for an object where a class stands.
    const ForeignCase cases[] = {
        {"empty", {}, CArchiveException::endOfFile},
        {"zip header", Concat({Ascii("PK\x03\x04"), Bytes(26, 0)}), CArchiveException::badIndex},
        {"unknown class", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00}, Ascii("CNoSuch")}),
         CArchiveException::badClass},
        {"class that cannot be created",
         Concat({{0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0x00}, Ascii("CArcNotCreatable")}),
         CArchiveException::badClass},
        {"empty class name", {0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}, CArchiveException::badClass},
        {"class name with a null", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x03, 0x00}, {'C', 0, 'x'}}),
         CArchiveException::badClass},
        {"class tag before any class", {0x01, 0x80}, CArchiveException::badIndex},
        {"object reference ahead", {0x05, 0x00}, CArchiveException::badIndex},
        {"big object tag ahead", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, CArchiveException::badIndex},
        {"class tag naming an object",
         Concat({{0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}, Ascii("CArcOther"), {0x05, 0x00},
                 {0x02, 0x80}}),
         CArchiveException::badIndex},
        {"object reference naming a class",
         Concat({{0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}, Ascii("CArcOther"), {0x05, 0x00}, {0x01, 0x00}}),
         CArchiveException::badIndex},
    };
    for (const ForeignCase& c : cases) {
        int nLive = g_liveArcNodes;
        int cause = LoadCause(c.bytes, [](CArchive& ar) {
            // Two reads are needed because some images begin with a good object and fail at the
            // second tag. The first is then already owned here and goes during unwinding.
            std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
            std::unique_ptr<CObject> second(ar.ReadObject(nullptr));
        });
        EXPECT_EQ(c.cause, cause) << c.what;
        EXPECT_EQ(nLive, g_liveArcNodes) << c.what;
    }
}

TEST(ArchiveDamage, HugeDeclaredLengthsEndAtTheDataNotInAllocation)
{
    // Counts and lengths that promise far more than the image holds.
    Bytes hugeString = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x3F, 0x41, 0x00};
    EXPECT_EQ(CArchiveException::endOfFile, LoadCause(hugeString, [](CArchive& ar) {
                  CString s;
                  ar >> s;
              }));
    Bytes hugeCount = {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(CArchiveException::endOfFile, LoadCause(hugeCount, [](CArchive& ar) {
                  CDWordArray a;
                  a.Serialize(ar);
              }));
    EXPECT_EQ(CArchiveException::endOfFile, LoadCause(hugeCount, [](CArchive& ar) {
                  CStringArray a;
                  a.Serialize(ar);
              }));
    EXPECT_EQ(CArchiveException::endOfFile, LoadCause(hugeCount, [](CArchive& ar) {
                  CObList l;
                  l.Serialize(ar);
              }));
}

// Every proper prefix of a rich image must fail cleanly, without leaking
// the objects created on the way.
TEST(ArchiveDamage, EveryTruncationPointThrowsEndOfFile)
{
    CStringList list;
    list.AddTail(L"\u00E9t\u00E9");
    CMapStringToString map;
    map[L"k"] = L"v";
    Bytes graph = StoreGraph();
    // The graph comes from an archive of its own and can be appended only because the first part
    // writes no objects: its indexes still start at 1. An object stored before it would make its
    // references wrong.
    Bytes bytes = Concat({Store([&](CArchive& ar) {
                              ar << 1.25 << CString(L"t\u00EAte") << true;
                              ar.WriteCount(0x10000);
                              list.Serialize(ar);
                              map.Serialize(ar);
                          }),
                          graph});
    auto readAll = [](CArchive& ar) {
        double d;
        CString s;
        bool b;
        ar >> d >> s >> b;
        ar.ReadCount();
        CStringList l;
        l.Serialize(ar);
        CMapStringToString m;
        m.Serialize(ar);
        // The graph is a, b, a again and null: only the first two are new.
        std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
        std::unique_ptr<CObject> second(ar.ReadObject(nullptr));
        EXPECT_EQ(first.get(), ar.ReadObject(nullptr));
        EXPECT_EQ(nullptr, ar.ReadObject(nullptr));
    };
    // The full image must load first; otherwise a failure in the loop might have nothing to do
    // with the cut.
    ASSERT_EQ(-1, LoadCause(bytes, readAll));
    int nLive = g_liveArcNodes;
    // Starts with the empty image and stops one byte short of the whole. A node whose loading
    // throws has not reached a unique_ptr yet, so the live count balances only if ReadObject
    // releases it.
    for (size_t n = 0; n < bytes.size(); ++n) {
        Bytes cut(bytes.begin(), bytes.begin() + n);
        EXPECT_EQ(CArchiveException::endOfFile, LoadCause(cut, readAll)) << "cut at " << n;
        EXPECT_EQ(nLive, g_liveArcNodes) << "cut at " << n;
    }
}

TEST(ArchiveDamage, FlippedBytesNeverCrash)
{
    Bytes graph = StoreGraph();
    // Whatever a damaged image makes is left alone: who owns what is
    // unknown once references may point anywhere.
    auto readAll = [](CArchive& ar) {
        for (int i = 0; i < 4; ++i)
            ar.ReadObject(RUNTIME_CLASS(CArcNode));
    };
    // Switched off only after StoreGraph has run, since that function counts on nodes freeing
    // their children. The loop uses EXPECT and not ASSERT: an early return would leave the flag
    // off for later tests.
    g_arcNodesOwnChildren = false;
    const BYTE values[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    for (size_t i = 0; i < graph.size(); ++i) {
        for (BYTE v : values) {
            Bytes bad = graph;
            bad[i] = v;
            // Any archive cause is accepted, and so is -1, as a changed byte may merely alter a
            // value such as m_nValue. Only another kind of CException fails the check. Live nodes
            // are not compared, because the loaded objects are deliberately kept.
            int cause = LoadCause(bad, readAll);
            // Either it still reads as an image or it is refused as one.
            EXPECT_NE(-2, cause) << "byte " << i << " = " << int(v);
        }
    }
    g_arcNodesOwnChildren = true;
}

TEST(ArchiveModes, WrongDirectionAndFlushBehaviour)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::load);
        EXPECT_TRUE(ar.IsLoading());
        EXPECT_FALSE(ar.IsStoring());
        try {
            ar << 1;
            ADD_FAILURE() << "writing into a loading archive";
        } catch (CArchiveException* e) {
            EXPECT_EQ(CArchiveException::readOnly, e->m_cause);
            e->Delete();
        }
        EXPECT_EQ(&file, ar.GetFile());
    }
    {
        CArchive ar(&file, CArchive::store);
        try {
            int n;
            ar >> n;
            ADD_FAILURE() << "reading from a storing archive";
        } catch (CArchiveException* e) {
            EXPECT_EQ(CArchiveException::writeOnly, e->m_cause);
            e->Delete();
        }
        // The refused read above must not have harmed the archive: these 12 bytes still have to
        // arrive in the file once the scope ends.
        ar << LONG(1) << LONG(2) << LONG(3);
        EXPECT_EQ(0u, file.GetLength());  // still in the archive's buffer
    }
    // The destructor flushed; a load archive gives back its read-ahead.
    ASSERT_EQ(12u, file.GetLength());
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        LONG n;
        ar >> n;
        EXPECT_EQ(1, n);
        // The archive had read ahead past the one LONG taken from it. Close moves the file
        // position back by the unused part, to 4, so that others can go on reading the file from
        // there.
        ar.Close();
    }
    EXPECT_EQ(4u, file.GetPosition());
    // bNoFlushOnDelete drops what was not flushed.
    CMemFile other;
    {
        CArchive ar(&other, CArchive::store | CArchive::bNoFlushOnDelete);
        ar << LONG(5);
    }
    EXPECT_EQ(0u, other.GetLength());
}

TEST(ArchiveModes, MappedObjectIsWrittenAsAReference)
{
    CArcOther doc;
    Bytes bytes = Store([&](CArchive& ar) {
        // MapObject gives doc the next index, here 1, without writing anything, so storing it
        // afterwards yields only the reference 01 00. The reader must map its object at the same
        // point, and gets that very object back instead of a new one.
        ar.MapObject(&doc);
        ar << &doc;
    });
    EXPECT_EQ("01 00", Hex(bytes));
    Load(bytes, [&](CArchive& ar) {
        ar.MapObject(&doc);
        EXPECT_EQ(&doc, ar.ReadObject(RUNTIME_CLASS(CArcOther)));
    });
}

TEST(ArchiveModes, LargeRawBlocksPassTheBuffer)
{
    Bytes big(10000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<BYTE>(i % 251);
    Bytes bytes = Store([&](CArchive& ar) {
        // The single bytes around the block make it start at an odd place in the buffer and check
        // that buffered and large writes stay in order.
        ar << BYTE(1);
        ar.Write(big.data(), static_cast<UINT>(big.size()));
        ar << BYTE(2);
    });
    ASSERT_EQ(big.size() + 2, bytes.size());
    Load(bytes, [&](CArchive& ar) {
        BYTE a, b;
        Bytes back(big.size());
        ar >> a;
        EXPECT_EQ(big.size(), ar.Read(back.data(), static_cast<UINT>(back.size())));
        ar >> b;
        EXPECT_EQ(1, a);
        EXPECT_EQ(2, b);
        EXPECT_EQ(big, back);
        // At the end of the data Read reports a short count, here 0, and does not throw, unlike
        // the >> operators.
        EXPECT_EQ(0u, ar.Read(back.data(), 10));
    });
}

}  // namespace
