/*
 * Keeps decoded resource bitmaps in memory so that a later request can be answered with a fresh
 * copy instead of another decode. Keep stores the pixels together with the resource bytes they
 * came from, and CopyOf returns them only while those bytes still match. Entries sit in a list
 * ordered by last use, with an index by key, and the oldest go first when the byte budget is
 * exceeded. One lock guards the whole store.
 */
#include "ZaraPngResourceCache.h"

#include <string.h>
#include <wchar.h>

#include <iterator>
#include <list>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

namespace zara {
namespace png_resource_cache {

namespace {

// All four generated styles of the 2007 look hold under 8 MB of pixels.
const size_t kDefaultBudget = 16u * 1024u * 1024u;

struct Entry {
    std::wstring strKey;
    std::vector<BYTE> resource;  // the bytes the pixels were decoded from
    BITMAPINFOHEADER header;
    std::vector<BYTE> bits;      // as the DIB section holds them
    // Added on insertion and subtracted on removal, so a stored entry must not change size in
    // between.
    size_t Bytes() const { return resource.size() + bits.size() + strKey.size() * sizeof(wchar_t) + sizeof(Entry); }
};

typedef std::list<Entry> EntryList;

// Most recently used first.
struct Store {
    EntryList entries;
    // List iterators stay valid when other entries are moved or erased, which lets the index hold
    // them.
    std::unordered_map<std::wstring, EntryList::iterator> index;
    // The sum of Bytes() over all entries.
    size_t nBytes = 0;
    size_t nBudget = kDefaultBudget;
};

SRWLOCK g_lock = SRWLOCK_INIT;

Store& TheStore()
{
    static Store* pStore = new Store;  // outlives every static bitmap holder
    return *pStore;
}

// An integer id is written as a number, so 101 becomes "#101", the spelling that resource lookup
// also accepts for that id.
void AppendName(std::wstring& strKey, LPCWSTR lpszName)
{
    if (IS_INTRESOURCE(lpszName)) {
        wchar_t sz[16];
        swprintf(sz, 16, L"#%u", (unsigned)(UINT_PTR)lpszName);
        strKey += sz;
        return;
    }
    // Resource names compare without case.
    for (LPCWSTR p = lpszName; *p; ++p)
        strKey += (wchar_t)(UINT_PTR)::CharUpperW((LPWSTR)(UINT_PTR)(WORD)*p);
}

std::wstring KeyOf(HMODULE hModule, LPCWSTR lpszName, LPCWSTR lpszType)
{
    wchar_t sz[32];
    swprintf(sz, 32, L"%p|", (void*)hModule);
    std::wstring strKey = sz;
    AppendName(strKey, lpszName);
    strKey += L'|';
    AppendName(strKey, lpszType);
    return strKey;
}

// The size and key are read from the entry itself, so the list node has to be erased last.
void Drop(Store& store, EntryList::iterator it)
{
    store.nBytes -= it->Bytes();
    store.index.erase(it->strKey);
    store.entries.erase(it);
}

void Trim(Store& store)
{
    // The newest entry is not exempt: Keep's size check leaves out the key and the Entry overhead,
    // so one that barely passed can go at once.
    while (store.nBytes > store.nBudget && !store.entries.empty())
        Drop(store, std::prev(store.entries.end()));
}

HBITMAP NewDib(const Entry& entry)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader = entry.header;
    void* pvBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    if (hbmp == nullptr || pvBits == nullptr) {
        if (hbmp != nullptr)
            ::DeleteObject(hbmp);
        return nullptr;
    }
    // The header is the one stored with these bits, so the new section has the same row layout and
    // size.
    memcpy(pvBits, entry.bits.data(), entry.bits.size());
    return hbmp;
}

// SRW locks are not recursive. The helpers above therefore take the Store without locking, and the
// public functions must not call each other while holding a Lock.
class Lock {
public:
    Lock() { ::AcquireSRWLockExclusive(&g_lock); }
    ~Lock() { ::ReleaseSRWLockExclusive(&g_lock); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

}  // namespace

HBITMAP CopyOf(HMODULE hModule, LPCWSTR lpszName, LPCWSTR lpszType, const BYTE* pData, DWORD nSize)
{
    if (lpszName == nullptr || lpszType == nullptr || pData == nullptr || nSize == 0)
        return nullptr;
    try {
        const std::wstring strKey = KeyOf(hModule, lpszName, lpszType);
        Lock lock;
        Store& store = TheStore();
        const auto found = store.index.find(strKey);
        if (found == store.index.end())
            return nullptr;
        const EntryList::iterator it = found->second;
        // The length is compared first, so memcmp stays within both buffers.
        if (it->resource.size() != nSize || memcmp(it->resource.data(), pData, nSize) != 0) {
            // Other bytes under the same name: the module changed.
            Drop(store, it);
            return nullptr;
        }
        // Splicing relinks the node to the front without copying it, and the index entry remains
        // correct.
        store.entries.splice(store.entries.begin(), store.entries, it);
        return NewDib(*it);
    } catch (std::bad_alloc&) {
        // Running out of memory counts as a miss.
        return nullptr;
    }
}

void Keep(HMODULE hModule, LPCWSTR lpszName, LPCWSTR lpszType, const BYTE* pData, DWORD nSize, HBITMAP hbmp)
{
    if (lpszName == nullptr || lpszType == nullptr || pData == nullptr || nSize == 0 || hbmp == nullptr)
        return;
    DIBSECTION ds = {};
    // GetObject fills a whole DIBSECTION only for a DIB section; other bitmaps are not cached.
    if (::GetObject(hbmp, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBits == nullptr)
        return;
    const size_t nBits = (size_t)ds.dsBm.bmWidthBytes * (size_t)ds.dsBm.bmHeight;
    try {
        Entry entry;
        entry.strKey = KeyOf(hModule, lpszName, lpszType);
        entry.header = ds.dsBmih;
        entry.header.biSize = sizeof(BITMAPINFOHEADER);
        entry.header.biSizeImage = (DWORD)nBits;
        Lock lock;
        Store& store = TheStore();
        // Checked before anything is copied or evicted, so an oversized picture does not push out
        // the rest.
        if (nBits + nSize > store.nBudget)
            return;
        entry.resource.assign(pData, pData + nSize);
        const BYTE* pBits = static_cast<const BYTE*>(ds.dsBm.bmBits);
        entry.bits.assign(pBits, pBits + nBits);
        // The old entry has to go first, or it would stay in the list and in nBytes with no index
        // entry leading to it.
        const auto found = store.index.find(entry.strKey);
        if (found != store.index.end())
            Drop(store, found->second);
        store.entries.push_front(std::move(entry));
        // The local entry has been moved from, so the key and size are taken from the stored one.
        store.index[store.entries.front().strKey] = store.entries.begin();
        store.nBytes += store.entries.front().Bytes();
        Trim(store);
    } catch (std::bad_alloc&) {
    }
}

void Clear()
{
    Lock lock;
    Store& store = TheStore();
    // Bitmaps already handed out are separate copies and remain valid.
    store.index.clear();
    store.entries.clear();
    store.nBytes = 0;
}

size_t BytesHeld()
{
    Lock lock;
    return TheStore().nBytes;
}

size_t Budget()
{
    Lock lock;
    return TheStore().nBudget;
}

size_t SetBudget(size_t nBytes)
{
    Lock lock;
    Store& store = TheStore();
    const size_t nOld = store.nBudget;
    store.nBudget = nBytes;
    // A smaller budget takes effect at once; 0 empties the store and makes Keep refuse new
    // entries.
    Trim(store);
    return nOld;
}

}  // namespace png_resource_cache
}  // namespace zara
