#include <gtest/gtest.h>

#include "afx.h"

#include <cstdlib>
#include <cstring>
#include <string>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace mem_file_test_unit {

namespace {

// Shows the room the file has made, which is what the grow step decides.
class CMemFileProbe : public CMemFile {
public:
    using CMemFile::CMemFile;
    SIZE_T BufferSize() const { return m_nBufferSize; }
};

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

TEST(MemFile, GrowsInWholeGrowSteps)
{
    CMemFileProbe f(16);
    EXPECT_EQ(0u, f.BufferSize());
    f.Write("0123456789", 10);
    EXPECT_EQ(16u, f.BufferSize());
    f.Write("0123456789", 10);
    EXPECT_EQ(32u, f.BufferSize());
    std::string big(100, 'x');
    f.Write(big.data(), 100);
    EXPECT_EQ(128u, f.BufferSize());
    EXPECT_EQ(120u, f.GetLength());

    // Seeking past the end and writing leaves zeros in the gap.
    f.Seek(130, CFile::begin);
    f.Write("z", 1);
    EXPECT_EQ(131u, f.GetLength());
    char gap[10];
    f.Seek(120, CFile::begin);
    EXPECT_EQ(10u, f.Read(gap, 10));
    EXPECT_EQ(std::string(10, '\0'), std::string(gap, 10));
    EXPECT_TRUE(Throws<CFileException>([&] { f.Seek(-1, CFile::begin); }));
    EXPECT_TRUE(Throws<CNotSupportedException>([&] { f.Duplicate(); }));

    f.SetLength(5);
    EXPECT_EQ(5u, f.GetLength());
    EXPECT_EQ(5u, f.GetPosition());
}

TEST(MemFile, CallersMemoryWithoutGrowthIsReadAndWrittenInPlace)
{
    char mem[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    CMemFile f(reinterpret_cast<BYTE*>(mem), sizeof(mem));
    EXPECT_EQ(8u, f.GetLength());
    char buf[4] = {};
    EXPECT_EQ(3u, f.Read(buf, 3));
    EXPECT_STREQ("abc", buf);
    f.Write("XY", 2);
    EXPECT_EQ('X', mem[3]);
    f.Seek(7, CFile::begin);
    EXPECT_TRUE(Throws<CMemoryException>([&] { f.Write("12", 2); }));
    EXPECT_EQ('h', mem[7]) << "a refused write changes nothing";
    BYTE* p = f.Detach();
    EXPECT_EQ(reinterpret_cast<BYTE*>(mem), p);
    EXPECT_EQ(0u, f.GetLength());
}

TEST(MemFile, DetachHandsOverAGrownBufferAndAttachTakesAnother)
{
    CMemFile f(1024);
    f.Write("hello", 5);
    ULONGLONG n = f.GetLength();
    BYTE* p = f.Detach();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(0, memcmp(p, "hello", 5));
    EXPECT_EQ(5u, n);
    EXPECT_EQ(0u, f.GetLength());
    // The file is usable again and the detached buffer is the caller's.
    f.Write("x", 1);
    EXPECT_EQ(1u, f.GetLength());
    free(p);

    // Attached with a grow step the buffer starts empty and may be
    // reallocated, so it must come from malloc.
    BYTE* q = static_cast<BYTE*>(malloc(4));
    f.Attach(q, 4, 8);
    EXPECT_EQ(0u, f.GetLength());
    f.Write("0123456789", 10);
    EXPECT_EQ(10u, f.GetLength());
    BYTE* r = f.Detach();
    EXPECT_EQ(0, memcmp(r, "0123456789", 10));
    free(r);
}

TEST(MemFile, ArchiveRoundTripThroughAttachedBytes)
{
    CMemFile out(1024);
    {
        CArchive ar(&out, CArchive::store, 4096);
        CStringArray a;
        a.Add(L"\u00E9\u00E8");
        a.Serialize(ar);
        ar.Flush();
        ar.Close();
    }
    ULONGLONG n = out.GetLength();
    BYTE* bytes = out.Detach();
    {
        CMemFile in(bytes, static_cast<UINT>(n));
        CArchive ar(&in, CArchive::load, 4096);
        CStringArray b;
        b.Serialize(ar);
        ASSERT_EQ(1, b.GetSize());
        EXPECT_STREQ(L"\u00E9\u00E8", b[0]);
    }
    free(bytes);
}

TEST(SharedFile, DetachGivesTheGlobalBlockAndSetHandleReadsIt)
{
    HGLOBAL h;
    {
        CSharedFile f(GMEM_MOVEABLE, 4096);
        CArchive ar(&f, CArchive::store);
        ar << CString(L"clip \u00FC") << DWORD(7);
        ar.Close();
        ULONGLONG n = f.GetLength();
        h = f.Detach();
        ASSERT_NE(nullptr, h);
        EXPECT_GE(GlobalSize(h), n);
        EXPECT_EQ(0u, f.GetLength());
    }
    // The block outlived the file: it belongs to whoever took it.
    ASSERT_NE(nullptr, GlobalLock(h));
    GlobalUnlock(h);
    {
        CSharedFile f;
        f.SetHandle(h, FALSE);
        CArchive ar(&f, CArchive::load);
        CString s;
        DWORD dw = 0;
        ar >> s >> dw;
        EXPECT_STREQ(L"clip \u00FC", s);
        EXPECT_EQ(7u, dw);
        ar.Close();
        // Without growth a write past the block's end is refused.
        f.SeekToEnd();
        EXPECT_TRUE(Throws<CMemoryException>([&] { f.Write("x", 1); }));
        EXPECT_EQ(h, f.Detach());
    }
    EXPECT_EQ(nullptr, GlobalFree(h));

    // A growing shared file takes the block and frees it on Close.
    HGLOBAL h2 = GlobalAlloc(GMEM_MOVEABLE, 4);
    CSharedFile g;
    g.SetHandle(h2, TRUE);
    g.SeekToEnd();
    std::string more(5000, 'm');
    g.Write(more.data(), static_cast<UINT>(more.size()));
    EXPECT_EQ(5004u, g.GetLength());
    g.Close();
}

}  // namespace

}  // namespace mem_file_test_unit
