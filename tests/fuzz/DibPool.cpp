/*
 * Stands between the program and the system's CreateDIBSection and DeleteObject, so that a deleted
 * bitmap can be handed out again. A poolable bitmap enters the live table when it is made, moves
 * to the kept list when it is deleted, and returns to the live table when a request with the same
 * header comes. UseDibPool stores the system's functions, finds the import slots and tries the two
 * replacements by direct call before it writes them into the slots. One lock guards the table, the
 * list and the byte count, which must change together.
 */
#include "DibPool.h"

#include "ImportSlots.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <unordered_map>

namespace fuzz {

namespace {

// Deleted bitmaps kept at most; the least recently deleted go first.
const size_t kKeepBytes = 16u * 1024u * 1024u;

typedef HBITMAP(WINAPI* CreateDibFn)(HDC, const BITMAPINFO*, UINT, void**, HANDLE, DWORD);
typedef BOOL(WINAPI* DeleteObjectFn)(HGDIOBJ);

// Copied by value between the live table and the kept list. The header is the one the caller asked
// with, not one read back from the system, because later requests are compared with it byte for
// byte.
struct Dib {
    HBITMAP hbmp;
    void* pBits;
    size_t nBytes;  // whole pages
    BITMAPINFOHEADER header;
};

// An SRW lock cannot be taken twice by one thread, so code that holds it must delete through
// g_pfnDelete; a call that came back into PooledDeleteObject would deadlock.
SRWLOCK g_lock = SRWLOCK_INIT;
CreateDibFn g_pfnCreate = nullptr;
DeleteObjectFn g_pfnDelete = nullptr;
void** g_pCreateSlot = nullptr;
void** g_pDeleteSlot = nullptr;
HDC g_hdcProbe = nullptr;
// Held by plain pointers, so no static destructor takes the table or the list away while routed
// calls can still arrive at process exit.
std::unordered_map<HBITMAP, Dib>* g_pLive = nullptr;
std::list<Dib>* g_pKept = nullptr;  // most recently deleted first
size_t g_nKeptBytes = 0;

class Lock {
public:
    Lock() { ::AcquireSRWLockExclusive(&g_lock); }
    ~Lock() { ::ReleaseSRWLockExclusive(&g_lock); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

// Accepts the requests that the header alone describes: no colour table, no masks, no larger
// header version and no section of the caller's. A negative height (rows stored top down) is
// accepted too, and differs from the positive one in the comparison. Without a section the offset
// has no meaning, so it is not looked at.
bool Poolable(const BITMAPINFO* pbmi, UINT usage, HANDLE hSection)
{
    if (pbmi == nullptr || hSection != nullptr || usage != DIB_RGB_COLORS)
        return false;
    const BITMAPINFOHEADER& h = pbmi->bmiHeader;
    return h.biSize == sizeof(BITMAPINFOHEADER) && h.biPlanes == 1 && h.biCompression == BI_RGB &&
           (h.biBitCount == 24 || h.biBitCount == 32) && h.biClrUsed == 0 && h.biWidth > 0 && h.biHeight != 0;
}

// Rounds up to whole pages, so that marking and zeroing also cover the rest of the last page
// behind the pixels. With 4096-byte pages, 9264 bytes become 12288, and 12288 stay 12288.
size_t PageBytes(size_t n)
{
    SYSTEM_INFO si = {};
    ::GetSystemInfo(&si);
    const size_t nPage = si.dwPageSize ? si.dwPageSize : 4096;
    return (n + nPage - 1) / nPage * nPage;
}

// Pixels of a kept bitmap; a write after the delete changes them.
const BYTE kKeptByte = 0xDB;

bool StillKept(const Dib& dib)
{
    // Filled on the first call and compared block by block, which is quicker than testing single
    // bytes. The caller holds the lock, which also covers this first fill.
    static BYTE marks[4096];
    if (marks[0] != kKeptByte)
        std::memset(marks, kKeptByte, sizeof(marks));
    const BYTE* p = static_cast<const BYTE*>(dib.pBits);
    for (size_t i = 0; i < dib.nBytes; i += sizeof(marks)) {
        const size_t n = dib.nBytes - i < sizeof(marks) ? dib.nBytes - i : sizeof(marks);
        if (std::memcmp(p + i, marks, n) != 0)
            return false;
    }
    return true;
}

// A write into a deleted bitmap is a fault of the reader: the input that
// made it fails.
void WrittenAfterDelete()
{
    std::fprintf(stderr, "a bitmap's pixels were written after it was deleted\n");
    std::fflush(stderr);
    std::abort();
}

HBITMAP WINAPI PooledCreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection,
                                      DWORD offset)
{
    // Requests the pool does not take go to the system without the lock and are not entered in the
    // live table, so their delete goes straight through as well.
    if (!Poolable(pbmi, usage, hSection))
        return g_pfnCreate(hdc, pbmi, usage, ppvBits, hSection, offset);
    Lock lock;
    for (auto it = g_pKept->begin(); it != g_pKept->end(); ++it) {
        // The whole header must match, even fields such as the resolution, since a reused bitmap
        // has to report them as a new one would.
        if (std::memcmp(&it->header, &pbmi->bmiHeader, sizeof(BITMAPINFOHEADER)) != 0)
            continue;
        // Copied first, because erasing the list node destroys what the iterator refers to.
        const Dib dib = *it;
        g_pKept->erase(it);
        g_nKeptBytes -= dib.nBytes;
        // Must come before the zeroing below, which would wipe out the trace of a late write.
        if (!StillKept(dib))
            WrittenAfterDelete();
        std::memset(dib.pBits, 0, dib.nBytes);
        ::SetBitmapDimensionEx(dib.hbmp, 0, 0, nullptr);
        (*g_pLive)[dib.hbmp] = dib;
        if (ppvBits != nullptr)
            *ppvBits = dib.pBits;
        return dib.hbmp;
    }
    // A local pointer receives the pixels' address, so the pool learns it even when the caller
    // passed null for it.
    void* pvBits = nullptr;
    const HBITMAP hbmp = g_pfnCreate(hdc, pbmi, usage, &pvBits, hSection, offset);
    if (ppvBits != nullptr)
        *ppvBits = pvBits;
    DIBSECTION ds = {};
    // GetObject fills a whole DIBSECTION for DIB sections alone. If this test fails, the caller
    // still gets the system's result, but the bitmap stays out of the live table and will not be
    // pooled.
    if (hbmp != nullptr && pvBits != nullptr && ::GetObject(hbmp, sizeof(ds), &ds) == sizeof(ds))
        (*g_pLive)[hbmp] = Dib{hbmp, pvBits, PageBytes((size_t)ds.dsBm.bmWidthBytes * ds.dsBm.bmHeight),
                               pbmi->bmiHeader};
    return hbmp;
}

BOOL WINAPI PooledDeleteObject(HGDIOBJ hObject)
{
    Lock lock;
    // The handle may be a pen, brush or font as well; the cast is harmless because the handle
    // serves here as a key to look up and nothing more.
    const auto found = g_pLive->find(static_cast<HBITMAP>(hObject));
    if (found == g_pLive->end())
        return g_pfnDelete(hObject);
    const Dib dib = found->second;
    // Taken out before the branches below: from here the bitmap is either kept or given to the
    // system, and its handle value may then be issued again.
    g_pLive->erase(found);
    // A bitmap some device context holds is the system's to delete when
    // it is let go.
    const HGDIOBJ hOld = ::SelectObject(g_hdcProbe, dib.hbmp);
    // A bitmap can be selected into one device context at a time, so a null result shows that
    // another one holds it. On success the probe's former bitmap is put back, or the probe itself
    // would go on holding this one.
    if (hOld == nullptr)
        return g_pfnDelete(hObject);
    ::SelectObject(g_hdcProbe, hOld);
    // A bitmap over the whole budget would push out the others in the loop below and then itself.
    if (dib.nBytes > kKeepBytes)
        return g_pfnDelete(hObject);
    std::memset(dib.pBits, kKeptByte, dib.nBytes);
    g_pKept->push_front(dib);
    g_nKeptBytes += dib.nBytes;
    // With 10 MB kept and 8 MB added, the sum of 18 MB drops the 10 MB bitmap and 8 MB stay. The
    // list cannot run empty here, since the newest entry alone fits the limit.
    while (g_nKeptBytes > kKeepBytes) {
        const Dib oldest = g_pKept->back();
        g_pKept->pop_back();
        g_nKeptBytes -= oldest.nBytes;
        g_pfnDelete(oldest.hbmp);
    }
    return TRUE;
}

// The program's import slots of the two functions.
bool FindSlots(std::string& why)
{
    test_imports::ForEachImport("gdi32.dll", [](const char* pszName, void** pSlot) {
        if (std::strcmp(pszName, "CreateDIBSection") == 0)
            g_pCreateSlot = pSlot;
        else if (std::strcmp(pszName, "DeleteObject") == 0)
            g_pDeleteSlot = pSlot;
    });
    if (g_pCreateSlot == nullptr || g_pDeleteSlot == nullptr) {
        why = "the program's import of CreateDIBSection or DeleteObject was not found";
        return false;
    }
    return true;
}

// A bitmap made again from the pool must be the one deleted, zeroed, and
// answer every question as it did when new.
bool CheckReuse(std::string& why)
{
    // In 24 bits a row of 1029 pixels takes 3087 bytes, padded to 3088; three rows make 9264
    // bytes, which spans three pages of 4096.
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 1029;  // rows padded in 24 bits, past one page
    bmi.bmiHeader.biHeight = 3;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    for (int nBits : {24, 32}) {
        bmi.bmiHeader.biBitCount = (WORD)nBits;
        void* pvFirst = nullptr;
        const HBITMAP hFirst = PooledCreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pvFirst, nullptr, 0);
        DIBSECTION dsNew = {};
        if (hFirst == nullptr || ::GetObject(hFirst, sizeof(dsNew), &dsNew) != sizeof(dsNew)) {
            why = "a DIB section could not be made";
            return false;
        }
        const size_t nBytes = (size_t)dsNew.dsBm.bmWidthBytes * dsNew.dsBm.bmHeight;
        std::memset(pvFirst, 0x5A, nBytes);
        ::SetBitmapDimensionEx(hFirst, 7, 9, nullptr);
        PooledDeleteObject(hFirst);
        const bool bMarked = static_cast<const BYTE*>(pvFirst)[0] == kKeptByte;
        void* pvAgain = nullptr;
        const HBITMAP hAgain = PooledCreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pvAgain, nullptr, 0);
        DIBSECTION dsAgain = {};
        ::GetObject(hAgain, sizeof(dsAgain), &dsAgain);
        // Starts at -1 so that a failed query is not taken for the zero size a new bitmap has.
        SIZE size = {-1, -1};
        ::GetBitmapDimensionEx(hAgain, &size);
        const BYTE* p = static_cast<const BYTE*>(pvAgain);
        bool bZero = p != nullptr;
        for (size_t i = 0; bZero && i < nBytes; ++i)
            bZero = p[i] == 0;
        // Given back before the verdict, so that the caller's DeleteKept frees it whether the
        // check passes or not.
        PooledDeleteObject(hAgain);
        if (!bMarked)
            why = "a kept bitmap's pixels were not marked";
        else if (hAgain != hFirst || pvAgain != pvFirst)
            why = "a deleted bitmap was not reused";
        else if (std::memcmp(&dsNew, &dsAgain, sizeof(dsNew)) != 0)
            why = "a reused bitmap describes itself otherwise than when new";
        else if (!bZero || size.cx != 0 || size.cy != 0)
            why = "a reused bitmap kept what was drawn or set on it";
        // An empty text means success, so the caller must pass why in empty.
        if (!why.empty())
            return false;
    }
    return true;
}

// The caller holds the lock. Kept bitmaps are no longer in the live table, so they go directly to
// the system's delete.
void DeleteKept()
{
    for (const Dib& dib : *g_pKept)
        g_pfnDelete(dib.hbmp);
    g_pKept->clear();
    g_nKeptBytes = 0;
}

}  // namespace

bool UseDibPool(std::string& why)
{
    if (g_pLive == nullptr) {
        g_pLive = new std::unordered_map<HBITMAP, Dib>;
        g_pKept = new std::list<Dib>;
    }
    // Taken once, before any slot is routed here.
    if (g_pfnCreate == nullptr) {
        // Read again after routing, these could yield the pooled functions, which would then call
        // themselves.
        g_pfnCreate = &::CreateDIBSection;
        g_pfnDelete = &::DeleteObject;
    }
    if (g_hdcProbe == nullptr)
        g_hdcProbe = ::CreateCompatibleDC(nullptr);
    if (g_hdcProbe == nullptr) {
        why = "no device context to probe bitmaps with";
        return false;
    }
    if (!FindSlots(why))
        return false;
    bool bSound = CheckReuse(why);
    {
        // Empties the pool of the check's own bitmaps on success and on failure alike.
        Lock lock;
        DeleteKept();
    }
    if (!bSound)
        return false;
    // Reached after the check has passed; until then the program's calls still go to the system.
    test_imports::SetImportSlot(g_pCreateSlot, reinterpret_cast<void*>(&PooledCreateDIBSection));
    test_imports::SetImportSlot(g_pDeleteSlot, reinterpret_cast<void*>(&PooledDeleteObject));
    return true;
}

long long DibPoolKeptBytes()
{
    // Compares what the slot holds now, so the answer is -1 again once DropDibPool has put the
    // system's function back.
    if (g_pCreateSlot == nullptr || *g_pCreateSlot != reinterpret_cast<void*>(&PooledCreateDIBSection))
        return -1;
    Lock lock;
    return static_cast<long long>(g_nKeptBytes);
}

void DropDibPool()
{
    if (g_pCreateSlot == nullptr || g_pDeleteSlot == nullptr)
        return;
    // The slots are turned back before the pool is emptied, so later calls through them cannot add
    // to it.
    test_imports::SetImportSlot(g_pCreateSlot, reinterpret_cast<void*>(g_pfnCreate));
    test_imports::SetImportSlot(g_pDeleteSlot, reinterpret_cast<void*>(g_pfnDelete));
    Lock lock;
    DeleteKept();
    // Bitmaps made through the pool and still held are the system's own.
    g_pLive->clear();
}

}  // namespace fuzz
