/*
 * Answers the program's registry calls from key trees held in memory, by pointing its advapi32
 * import slots at the functions below. UseMemoryRegistry finds the slots, keeps the system's
 * entries, has both registries answer the same calls and switches over only when the answers
 * match; UseSystemRegistry switches back and drops the data. A call turns its handle into a key
 * through Find, then Walk follows a path or OpenedKey checks the access, and the work is done on
 * that key's maps. The two roots, the route table and the routed flag are shared by all of it
 * without a lock, so callers must not overlap.
 */
#include "MemoryRegistry.h"

#include <windows.h>

#include "ImportSlots.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <cwctype>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace fuzz {

namespace {

// Lower case as towlower gives it, without its call for the ASCII letters
// every stored name is made of: a load's lookups compare some thousands of
// characters, and each call crosses into the C library's DLL.
inline wint_t Lower(wchar_t c)
{
    // Lower case matters for the order, not just for equality: '_' is 0x5F, below 'a' (0x61) but
    // above 'A' (0x41), so folding to upper case would put "_x" after "A".
    if (c < 0x80)
        return c >= L'A' && c <= L'Z' ? static_cast<wint_t>(c - L'A' + L'a') : static_cast<wint_t>(c);
    return std::towlower(c);
}

// Names compare as the registry compares them: character by character in
// lower case (so "_x" comes before "A"), a shorter name first.
struct NoCase {
    // The maps below take two names as one entry when neither sorts before the other, so "Size"
    // and "SIZE" meet in the same key or value.
    bool operator()(const std::wstring& a, const std::wstring& b) const
    {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const wint_t ca = Lower(a[i]), cb = Lower(b[i]);
            if (ca != cb)
                return ca < cb;
        }
        return a.size() < b.size();
    }
};

struct Value {
    std::wstring name;  // as first written
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// One node of a tree. The parent's map and every open handle share ownership, so a key removed
// from its parent lives on until the last handle to it is closed.
struct Key {
    std::wstring name;
    // Set by MarkDeleted; calls through a handle still open on the key then answer
    // ERROR_KEY_DELETED.
    bool deleted = false;
    std::map<std::wstring, std::shared_ptr<Key>, NoCase> keys;
    std::map<std::wstring, Value, NoCase> values;
};

// What an HKEY of this registry points to. The access is stored as asked for when the key is
// opened and checked later, by OpenedKey.
struct Handle {
    std::shared_ptr<Key> key;
    REGSAM access;
};

// Null until Reset makes them, so Reset must run before a call names one of the predefined roots.
std::shared_ptr<Key> g_user, g_machine;

bool IsString(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// The key a handle names; null for a handle this registry does not know.
Handle* Find(HKEY hKey, Handle& root)
{
    // The predefined roots have no Handle on the heap. The caller's own one is filled in instead,
    // so the pointer returned is good only as long as that variable, and must not be deleted.
    if (hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE) {
        root.key = hKey == HKEY_CURRENT_USER ? g_user : g_machine;
        root.access = KEY_ALL_ACCESS;
        return &root;
    }
    // These are fixed numbers and not addresses: they must be turned away before the cast below.
    for (HKEY hOther : {HKEY_CLASSES_ROOT, HKEY_USERS, HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA})
        if (hKey == hOther)
            return nullptr;
    if (hKey == nullptr)
        return nullptr;
    // Any other value is taken for an address NewHandle gave out. A handle opened in the system's
    // registry, or one already closed, must not get here.
    return reinterpret_cast<Handle*>(hKey);
}

// Empty parts are dropped, so "A\\B\" gives A and B, and a null or empty path gives no parts at
// all.
std::vector<std::wstring> Split(LPCWSTR lpszPath)
{
    std::vector<std::wstring> parts;
    std::wstring part;
    for (LPCWSTR p = lpszPath != nullptr ? lpszPath : L""; *p != L'\0'; ++p) {
        if (*p == L'\\') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += *p;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

// Follows the path from the handle's key, making what is missing if bCreate is set; with no path
// it gives the handle's own key. Use key only on success, since a failed walk leaves it at the
// last key reached. pbCreated is only ever set to true, so the caller starts it at false.
LONG Walk(HKEY hKey, LPCWSTR lpszSubKey, bool bCreate, std::shared_ptr<Key>& key, bool* pbCreated = nullptr)
{
    Handle root;
    Handle* pHandle = Find(hKey, root);
    if (pHandle == nullptr)
        return ERROR_INVALID_HANDLE;
    if (pHandle->key->deleted)
        return ERROR_KEY_DELETED;
    // Tested here because Split would quietly drop a leading backslash.
    if (lpszSubKey != nullptr && lpszSubKey[0] == L'\\')
        return ERROR_BAD_PATHNAME;
    key = pHandle->key;
    for (const std::wstring& part : Split(lpszSubKey)) {
        // The registry's limit for the name of one key, counted for each part and not for the
        // whole path.
        if (part.size() > 255)
            return ERROR_INVALID_PARAMETER;
        auto it = key->keys.find(part);
        if (it == key->keys.end()) {
            if (!bCreate)
                return ERROR_FILE_NOT_FOUND;
            auto child = std::make_shared<Key>();
            child->name = part;
            it = key->keys.emplace(part, child).first;
            if (pbCreated != nullptr)
                *pbCreated = true;
        }
        key = it->second;
    }
    return ERROR_SUCCESS;
}

// The new Handle belongs to whoever gets the HKEY and is freed by CloseKey alone.
HKEY NewHandle(const std::shared_ptr<Key>& key, REGSAM access)
{
    return reinterpret_cast<HKEY>(new Handle{key, access});
}

// The access asked for is granted as it stands; a handle opened for reading is refused only when a
// later call tries to write through it.
LONG WINAPI OpenKeyEx(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult)
{
    if (phkResult == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::shared_ptr<Key> key;
    const LONG lResult = Walk(hKey, lpSubKey, false, key);
    if (lResult != ERROR_SUCCESS)
        return lResult;
    *phkResult = NewHandle(key, samDesired);
    return ERROR_SUCCESS;
}

LONG WINAPI CreateKeyEx(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM samDesired,
                        const LPSECURITY_ATTRIBUTES, PHKEY phkResult, LPDWORD lpdwDisposition)
{
    if (phkResult == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::shared_ptr<Key> key;
    bool bCreated = false;
    const LONG lResult = Walk(hKey, lpSubKey, true, key, &bCreated);
    if (lResult != ERROR_SUCCESS)
        return lResult;
    *phkResult = NewHandle(key, samDesired);
    // bCreated tells of any part of the path, which comes to the same as the last one: below a
    // part just made, nothing can have existed.
    if (lpdwDisposition != nullptr)
        *lpdwDisposition = bCreated ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG WINAPI CloseKey(HKEY hKey)
{
    // Closing a root is accepted and does nothing, so it can still be used afterwards.
    if (hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE)
        return ERROR_SUCCESS;
    Handle root;
    Handle* pHandle = Find(hKey, root);
    if (pHandle == nullptr)
        return ERROR_INVALID_HANDLE;
    // Drops the handle's share of the key, which frees a deleted key if this was the last one.
    delete pHandle;
    return ERROR_SUCCESS;
}

// The open key of a handle allowed the access asked for; null, with the
// reason in lResult, for any other.
Key* OpenedKey(HKEY hKey, REGSAM access, LONG& lResult)
{
    // All the bits asked for must be there: a handle opened with KEY_READ passes for
    // KEY_QUERY_VALUE and gets ERROR_ACCESS_DENIED for KEY_SET_VALUE. The key returned is not the
    // caller's to free and must not be kept past the call, as the pointer holds no share of it.
    Handle root;
    const Handle* pHandle = Find(hKey, root);
    if (pHandle == nullptr)
        lResult = ERROR_INVALID_HANDLE;
    else if (pHandle->key->deleted)
        lResult = ERROR_KEY_DELETED;
    else if ((pHandle->access & access) != access)
        lResult = ERROR_ACCESS_DENIED;
    else
        lResult = ERROR_SUCCESS;
    // The roots live on in the registry itself.
    return lResult == ERROR_SUCCESS ? pHandle->key.get() : nullptr;
}

// A value's type and bytes into a caller's buffer of *lpcbData bytes.
LONG CopyValue(const Value& value, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData, bool bEndStrings)
{
    // Without lpData only the type and size are given. With it lpcbData must be there too, which
    // both callers check first.
    const DWORD cb = static_cast<DWORD>(value.data.size());
    if (lpType != nullptr)
        *lpType = value.type;
    if (lpData != nullptr) {
        // Nothing is copied in part: 6 bytes asked for with a buffer of 4 leave the buffer as it
        // was, with 6 in *lpcbData for the next try. The type has been written by then.
        if (cb > *lpcbData) {
            *lpcbData = cb;
            return ERROR_MORE_DATA;
        }
        std::memcpy(lpData, value.data.data(), cb);
        // A string not ended by a NUL gets one when the buffer has room,
        // as the system's registry does; its room is reckoned in unsigned
        // numbers there, so a buffer of under one character has room too.
        if (bEndStrings && IsString(value.type) && cb <= static_cast<DWORD>(*lpcbData - sizeof(WCHAR))) {
            // With "abc" stored as 6 bytes and a buffer of 8, the last character is not NUL, so
            // one is put at bytes 6 and 7. An empty value has no last character to look at and is
            // left alone.
            WCHAR* p = reinterpret_cast<WCHAR*>(lpData + cb);
            if (p > reinterpret_cast<WCHAR*>(lpData) && p[-1] != 0)
                *p = 0;
        }
    }
    // The stored size, which leaves out a NUL added above: the "abc" of 6 bytes still reports 6.
    if (lpcbData != nullptr)
        *lpcbData = cb;
    return ERROR_SUCCESS;
}

LONG WINAPI QueryValueEx(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData)
{
    if ((lpData != nullptr && lpcbData == nullptr) || lpReserved != nullptr)
        return ERROR_INVALID_PARAMETER;
    LONG lResult = ERROR_SUCCESS;
    Key* pKey = OpenedKey(hKey, KEY_QUERY_VALUE, lResult);
    if (pKey == nullptr)
        return lResult;
    // A null name means the key's default value, kept under the empty name here and in the calls
    // that write and delete.
    auto it = pKey->values.find(lpValueName != nullptr ? lpValueName : L"");
    if (it == pKey->values.end())
        return ERROR_FILE_NOT_FOUND;
    return CopyValue(it->second, lpType, lpData, lpcbData, true);
}

LONG WINAPI SetValueEx(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
    // Windows maps nothing in the lowest 64 KB, so a small number passed as a pointer is refused
    // here instead of faulting in the copy: 0xFFFF gives ERROR_NOACCESS, 0x10000 goes on.
    if (lpData != nullptr && (reinterpret_cast<ULONG_PTR>(lpData) >> 16) == 0)
        return ERROR_NOACCESS;
    LONG lResult = ERROR_SUCCESS;
    Key* pKey = OpenedKey(hKey, KEY_SET_VALUE, lResult);
    if (pKey == nullptr)
        return lResult;
    // A string whose count leaves out its terminating NUL is stored with
    // it, as the system's registry does.
    if (cbData != 0 && lpData != nullptr && IsString(dwType)) {
        // This reads one character past the count, so the caller's memory must reach that far.
        // "abc" handed over as 6 bytes with a NUL behind it is stored as 8; with another character
        // behind it, as 6.
        const WCHAR* p = reinterpret_cast<const WCHAR*>(lpData);
        if (p[cbData / sizeof(WCHAR) - 1] != 0 && p[cbData / sizeof(WCHAR)] == 0)
            cbData += sizeof(WCHAR);
    }
    const std::wstring name = lpValueName != nullptr ? lpValueName : L"";
    Value& value = pKey->values[name];
    // Writing "SIZE" over "Size" changes type and data but keeps the first spelling, which is the
    // one enumeration hands out.
    if (value.name.empty())
        value.name = name;
    value.type = dwType;
    // Null data stores an empty value, whatever count came with it.
    value.data.assign(lpData, lpData + (lpData != nullptr ? cbData : 0));
    return ERROR_SUCCESS;
}

LONG WINAPI DeleteValue(HKEY hKey, LPCWSTR lpValueName)
{
    LONG lResult = ERROR_SUCCESS;
    Key* pKey = OpenedKey(hKey, KEY_SET_VALUE, lResult);
    if (pKey == nullptr)
        return lResult;
    return pKey->values.erase(lpValueName != nullptr ? lpValueName : L"") != 0 ? ERROR_SUCCESS
                                                                                        : ERROR_FILE_NOT_FOUND;
}

// Marks the key and all below it, so that handles open anywhere in the branch learn of it. The
// children are marked before the map is cleared, since clearing may free them. The key stays in
// its parent's map: the caller takes it out.
void MarkDeleted(Key& key)
{
    key.deleted = true;
    for (auto& child : key.keys)
        MarkDeleted(*child.second);
    key.keys.clear();
    key.values.clear();
}

// The parent of the key a path names, and the key's name in it.
LONG Parent(HKEY hKey, LPCWSTR lpSubKey, std::shared_ptr<Key>& parent, std::wstring& name)
{
    // For "A\B\C" this walks to "A\B\" and gives the name C. A path with no parts is refused, so a
    // handle's own key cannot be named this way.
    std::vector<std::wstring> parts = Split(lpSubKey);
    if (parts.empty())
        return ERROR_INVALID_PARAMETER;
    name = parts.back();
    std::wstring path;
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        path += parts[i] + L"\\";
    LONG lResult = Walk(hKey, path.c_str(), false, parent);
    // Looked up here so that callers can use their own find of the name without testing for the
    // end.
    if (lResult == ERROR_SUCCESS && parent->keys.find(name) == parent->keys.end())
        lResult = ERROR_FILE_NOT_FOUND;
    return lResult;
}

LONG WINAPI DeleteKey(HKEY hKey, LPCWSTR lpSubKey)
{
    std::shared_ptr<Key> parent;
    std::wstring name;
    LONG lResult = Parent(hKey, lpSubKey, parent, name);
    if (lResult != ERROR_SUCCESS)
        return lResult;
    auto it = parent->keys.find(name);
    // Only a key without sub-keys goes this way; its values go with it. DeleteTree takes whole
    // branches.
    if (!it->second->keys.empty())
        return ERROR_ACCESS_DENIED;
    // Marked before the erase, which may free the key if no handle holds it.
    MarkDeleted(*it->second);
    parent->keys.erase(it);
    return ERROR_SUCCESS;
}

LONG WINAPI DeleteTree(HKEY hKey, LPCWSTR lpSubKey)
{
    // With no sub-key named, the handle's key is emptied but not deleted: the handle stays good
    // and the key can be filled again.
    if (lpSubKey == nullptr || lpSubKey[0] == L'\0') {
        std::shared_ptr<Key> key;
        LONG lResult = Walk(hKey, nullptr, false, key);
        if (lResult != ERROR_SUCCESS)
            return lResult;
        for (auto& child : key->keys)
            MarkDeleted(*child.second);
        key->keys.clear();
        key->values.clear();
        return ERROR_SUCCESS;
    }
    std::shared_ptr<Key> parent;
    std::wstring name;
    LONG lResult = Parent(hKey, lpSubKey, parent, name);
    if (lResult != ERROR_SUCCESS)
        return lResult;
    auto it = parent->keys.find(name);
    MarkDeleted(*it->second);
    parent->keys.erase(it);
    return ERROR_SUCCESS;
}

// A name into a caller's buffer of *pcch characters, as enumeration hands it.
LONG CopyName(const std::wstring& name, LPWSTR lpName, LPDWORD pcch)
{
    if (pcch == nullptr || lpName == nullptr)
        return ERROR_INVALID_PARAMETER;
    // The room must include the NUL but the count handed back does not: "abc" needs *pcch of at
    // least 4 and returns 3. When it is too small the count is left unchanged.
    if (name.size() + 1 > *pcch)
        return ERROR_MORE_DATA;
    std::memcpy(lpName, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
    *pcch = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

LONG WINAPI EnumKeyEx(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD, LPWSTR lpClass,
                      LPDWORD lpcchClass, PFILETIME)
{
    LONG lResult = ERROR_SUCCESS;
    Key* pKey = OpenedKey(hKey, KEY_ENUMERATE_SUB_KEYS, lResult);
    if (pKey == nullptr)
        return lResult;
    if (dwIndex >= pKey->keys.size())
        return ERROR_NO_MORE_ITEMS;
    // The index is a place in the sorted map, so adding or deleting a key between calls shifts
    // those after it. A caller that deletes while it enumerates has to ask for index 0 again each
    // time.
    auto it = pKey->keys.begin();
    std::advance(it, dwIndex);
    lResult = CopyName(it->second->name, lpName, lpcchName);
    // No class is kept for a key, so it reads as an empty string.
    if (lResult == ERROR_SUCCESS && lpClass != nullptr && lpcchClass != nullptr && *lpcchClass > 0) {
        lpClass[0] = L'\0';
        *lpcchClass = 0;
    }
    return lResult;
}

LONG WINAPI EnumValue(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD, LPDWORD lpType,
                      LPBYTE lpData, LPDWORD lpcbData)
{
    if (lpData != nullptr && lpcbData == nullptr)
        return ERROR_INVALID_PARAMETER;
    LONG lResult = ERROR_SUCCESS;
    Key* pKey = OpenedKey(hKey, KEY_QUERY_VALUE, lResult);
    if (pKey == nullptr)
        return lResult;
    if (dwIndex >= pKey->values.size())
        return ERROR_NO_MORE_ITEMS;
    auto it = pKey->values.begin();
    std::advance(it, dwIndex);
    const Value& value = it->second;
    // The name goes first: if the data then does not fit, the name and its length have already
    // been written.
    lResult = CopyName(value.name, lpValueName, lpcchValueName);
    if (lResult != ERROR_SUCCESS)
        return lResult;
    // Unlike a query, enumeration adds no NUL to a string stored without one.
    return CopyValue(value, lpType, lpData, lpcbData, false);
}

LONG WINAPI QueryInfoKey(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD, LPDWORD lpcSubKeys,
                         LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                         LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                         PFILETIME lpftLastWriteTime)
{
    LONG lResult = ERROR_SUCCESS;
    Key* pKey = OpenedKey(hKey, KEY_QUERY_VALUE, lResult);
    if (pKey == nullptr)
        return lResult;
    const Key& key = *pKey;
    // Names are measured in characters without their NUL, data in bytes. With values "a" and "abc"
    // the longest name is 3, and a caller must make room for 4.
    DWORD maxKey = 0, maxName = 0, maxData = 0;
    for (const auto& child : key.keys)
        maxKey = std::max(maxKey, static_cast<DWORD>(child.second->name.size()));
    for (const auto& value : key.values) {
        maxName = std::max(maxName, static_cast<DWORD>(value.second.name.size()));
        maxData = std::max(maxData, static_cast<DWORD>(value.second.data.size()));
    }
    if (lpClass != nullptr && lpcchClass != nullptr && *lpcchClass > 0)
        lpClass[0] = L'\0';
    if (lpcchClass != nullptr)
        *lpcchClass = 0;
    if (lpcSubKeys != nullptr)
        *lpcSubKeys = static_cast<DWORD>(key.keys.size());
    if (lpcbMaxSubKeyLen != nullptr)
        *lpcbMaxSubKeyLen = maxKey;
    if (lpcbMaxClassLen != nullptr)
        *lpcbMaxClassLen = 0;
    if (lpcValues != nullptr)
        *lpcValues = static_cast<DWORD>(key.values.size());
    if (lpcbMaxValueNameLen != nullptr)
        *lpcbMaxValueNameLen = maxName;
    if (lpcbMaxValueLen != nullptr)
        *lpcbMaxValueLen = maxData;
    if (lpcbSecurityDescriptor != nullptr)
        *lpcbSecurityDescriptor = 0;
    if (lpftLastWriteTime != nullptr)
        *lpftLastWriteTime = FILETIME{};
    return ERROR_SUCCESS;
}

struct Route {
    const char* name;
    void* memory;
    // Read from the slot by the first SetSlots; null for a function the program does not import.
    void* system = nullptr;
    void** slot = nullptr;
};

// Check picks the system's entries out of this table by position, so a new route belongs at the
// end, or the numbers there must change too.
Route g_routes[] = {
    {"RegOpenKeyExW", reinterpret_cast<void*>(&OpenKeyEx)},
    {"RegCreateKeyExW", reinterpret_cast<void*>(&CreateKeyEx)},
    {"RegCloseKey", reinterpret_cast<void*>(&CloseKey)},
    {"RegQueryValueExW", reinterpret_cast<void*>(&QueryValueEx)},
    {"RegSetValueExW", reinterpret_cast<void*>(&SetValueEx)},
    {"RegDeleteValueW", reinterpret_cast<void*>(&DeleteValue)},
    {"RegDeleteKeyW", reinterpret_cast<void*>(&DeleteKey)},
    {"RegDeleteTreeW", reinterpret_cast<void*>(&DeleteTree)},
    {"RegEnumKeyExW", reinterpret_cast<void*>(&EnumKeyEx)},
    {"RegEnumValueW", reinterpret_cast<void*>(&EnumValue)},
    {"RegQueryInfoKeyW", reinterpret_cast<void*>(&QueryInfoKey)},
};
bool g_bRouted = false;

// The program's import slots of the registry functions; every registry
// function it imports must be one routed here.
bool FindSlots(std::string& why)
{
    std::string unknown;
    test_imports::ForEachImport("advapi32.dll", [&](const char* pszName, void** slot) {
        // Other advapi32 imports are left alone. A registry function without a route is a reason
        // to refuse, as it would hand the system handles that mean something only here.
        if (std::strncmp(pszName, "Reg", 3) != 0)
            return;
        bool bKnown = false;
        for (Route& route : g_routes)
            if (std::strcmp(route.name, pszName) == 0) {
                route.slot = slot;
                bKnown = true;
            }
        if (!bKnown && unknown.empty())
            unknown = pszName;
    });
    if (!unknown.empty())
        why = "the program imports " + unknown + ", which the memory registry lacks";
    return unknown.empty();
}

void SetSlots(bool bMemory)
{
    for (Route& route : g_routes) {
        if (route.slot == nullptr)
            continue;
        // Kept once, before the slot is first overwritten. Read again while routed, it would give
        // the function in memory and the way back would be lost.
        if (route.system == nullptr)
            route.system = *route.slot;
        test_imports::SetImportSlot(route.slot, bMemory ? route.memory : route.system);
    }
    g_bRouted = bMemory;
}

// The old trees are marked first, so a handle left open from before answers ERROR_KEY_DELETED
// instead of writing to a tree nobody reads.
void Reset()
{
    if (g_user)
        MarkDeleted(*g_user);
    if (g_machine)
        MarkDeleted(*g_machine);
    g_user = std::make_shared<Key>();
    g_machine = std::make_shared<Key>();
}

// ---- the check against the system's registry

// What one registry call gave: its result, and what it wrote out.
struct Answer {
    LONG result;
    DWORD type;
    DWORD cb;
    std::vector<BYTE> buffer;
    // The whole buffer is compared, with the bytes around the part the reader was given, so a
    // write outside it counts as a difference too.
    bool operator==(const Answer& o) const
    {
        return result == o.result && type == o.type && cb == o.cb && buffer == o.buffer;
    }
};

typedef decltype(&::RegQueryValueExW) QueryFn;
typedef decltype(&::RegSetValueExW) SetFn;

// Also written in the system's registry during the check, and deleted there when it ends.
const wchar_t kCheckKey[] = L"Software\\ArdmoorFuzz\\registry-check";

// One stored value (bytes with what follows them in memory), then read back
// into a buffer of a given size: the system's registry and this one must
// answer alike.
struct Case {
    DWORD type;
    std::vector<BYTE> bytes;  // the value's bytes, then one more word read past them
    DWORD cbSet;              // how many of them are handed to the write
    DWORD cbBuffer;           // the reader's buffer (0: no buffer, size asked)
};

// Both registries go through the same steps here; only the functions passed in differ.
Answer Exchange(HKEY hRoot, decltype(&::RegCreateKeyExW) pfnCreate, SetFn pfnSet, QueryFn pfnQuery,
                decltype(&::RegCloseKey) pfnClose, const Case& c)
{
    // Zeroed, so that when the create or the write fails the two answers differ by their result
    // alone.
    Answer answer = {};
    HKEY hKey = nullptr;
    answer.result = pfnCreate(hRoot, kCheckKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
    if (answer.result != ERROR_SUCCESS)
        return answer;
    // A guard word before the bytes: a one-byte string is looked at from
    // the word before it.
    std::vector<BYTE> source = {0x55, 0x55};
    source.insert(source.end(), c.bytes.begin(), c.bytes.end());
    answer.result = pfnSet(hKey, L"Value", 0, c.type, source.data() + 2, c.cbSet);
    if (answer.result == ERROR_SUCCESS) {
        // Two bytes of filler stand on either side of the reader's part: a buffer of 6 makes 10
        // bytes, of which 2 to 7 are the reader's. The type starts at a value no case stores,
        // which shows whether it was written.
        answer.buffer.assign(c.cbBuffer + 4, 0xCD);
        answer.type = 0xFFFF;
        answer.cb = c.cbBuffer;
        BYTE* pBuffer = c.cbBuffer != 0 ? answer.buffer.data() + 2 : nullptr;
        answer.result = pfnQuery(hKey, L"Value", nullptr, &answer.type, pBuffer, &answer.cb);
    }
    pfnClose(hKey);
    return answer;
}

bool Check(std::string& why)
{
    std::vector<Case> cases;
    const DWORD types[] = {REG_NONE, REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ, REG_QWORD, 0x7F};
    const std::vector<BYTE> patterns[] = {
        {},
        {'a', 0, 'b', 0, 'c', 0, 0, 0, 0, 0},
        {'a', 0, 'b', 0, 'c', 0, 0x41, 0, 0, 0},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        {'x', 0, 0, 0, 'y', 0, 'z', 0, 0, 0, 0, 0},
        {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0},
    };
    // The count stops one character short of the pattern's end, since a write may look at the
    // character after it. A pattern of 10 bytes is written with 0 to 8 of them, each count read
    // with five buffer sizes and, from 2 on, with one a byte too small: 52 cases for each type.
    for (DWORD type : types)
        for (const std::vector<BYTE>& bytes : patterns)
            for (DWORD cbSet = 0; cbSet + 2 <= bytes.size() || cbSet == 0; ++cbSet)
                for (DWORD extra : {0u, 1u, 2u, 3u, 64u}) {
                    if (bytes.empty() && cbSet > 0)
                        break;
                    cases.push_back({type, bytes, cbSet, cbSet + extra});
                    // Starts at 2 because a count of 1 would give a buffer of 0, which means no
                    // buffer.
                    if (cbSet >= 2)
                        cases.push_back({type, bytes, cbSet, cbSet - 1});
                }
    // Asks only for the size of a string whose NUL was left out of the count: here 6 bytes are
    // written and 8 reported.
    cases.push_back({REG_SZ, {'a', 0, 'b', 0, 'c', 0, 0, 0}, 6, 0});

    // The system's functions are called through the kept entries, so the program has to import
    // each of them: a route without a slot has a null entry.
    auto* pfnCreate = reinterpret_cast<decltype(&::RegCreateKeyExW)>(g_routes[1].system);
    auto* pfnClose = reinterpret_cast<decltype(&::RegCloseKey)>(g_routes[2].system);
    auto* pfnQuery = reinterpret_cast<QueryFn>(g_routes[3].system);
    auto* pfnSet = reinterpret_cast<SetFn>(g_routes[4].system);
    auto* pfnDeleteTree = reinterpret_cast<decltype(&::RegDeleteTreeW)>(g_routes[7].system);
    bool bSame = true;
    for (const Case& c : cases) {
        // The same root serves both, as each set of functions finds its own tree behind it.
        const Answer system = Exchange(HKEY_CURRENT_USER, pfnCreate, pfnSet, pfnQuery, pfnClose, c);
        const Answer memory = Exchange(HKEY_CURRENT_USER, &CreateKeyEx, &SetValueEx, &QueryValueEx, &CloseKey, c);
        if (!(system == memory)) {
            char text[160];
            std::snprintf(text, sizeof(text),
                          "type %lu, %lu bytes written, buffer of %lu: the system answers %ld (%lu bytes), "
                          "the memory registry %ld (%lu bytes)",
                          c.type, c.cbSet, c.cbBuffer, system.result, system.cb, memory.result, memory.cb);
            why = text;
            for (const Answer* pAnswer : {&system, &memory}) {
                why += pAnswer == &system ? "; bytes read " : " and ";
                for (BYTE b : pAnswer->buffer) {
                    char hex[4];
                    std::snprintf(hex, sizeof(hex), "%02x", b);
                    why += hex;
                }
            }
            bSame = false;
            break;
        }
    }
    // Values and sub-keys are enumerated in the same order.
    if (bSame) {
        auto* pfnEnumValue = reinterpret_cast<decltype(&::RegEnumValueW)>(g_routes[9].system);
        auto* pfnEnumKey = reinterpret_cast<decltype(&::RegEnumKeyExW)>(g_routes[8].system);
        const auto list = [&](decltype(&::RegCreateKeyExW) fnCreate, SetFn fnSet, decltype(&::RegEnumValueW) fnEnumValue,
                              decltype(&::RegEnumKeyExW) fnEnumKey, decltype(&::RegCloseKey) fnClose) {
            std::wstring names;
            HKEY hKey = nullptr;
            if (fnCreate(HKEY_CURRENT_USER, kCheckKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr) != 0)
                return names;
            // Each name becomes a sub-key and a value. "A" and "a" are one name, so the nine make
            // eight sub-keys; the values also hold the "Value" left by the cases above. In memory
            // they come out as _x, A, a2, b, B1, DAROControlBar-1, Value, Z, ~.
            for (LPCWSTR psz : {L"b", L"A", L"a2", L"B1", L"_x", L"Z", L"a", L"~", L"DAROControlBar-1"}) {
                HKEY hSub = nullptr;
                fnCreate(hKey, psz, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hSub, nullptr);
                fnClose(hSub);
                fnSet(hKey, psz, 0, REG_DWORD, reinterpret_cast<const BYTE*>(L"ab"), 4);
            }
            for (DWORD i = 0;; ++i) {
                wchar_t name[64];
                DWORD cch = 64;
                if (fnEnumValue(hKey, i, name, &cch, nullptr, nullptr, nullptr, nullptr) != 0)
                    break;
                names += name + std::wstring(L"|");
            }
            for (DWORD i = 0;; ++i) {
                wchar_t name[64];
                DWORD cch = 64;
                if (fnEnumKey(hKey, i, name, &cch, nullptr, nullptr, nullptr, nullptr) != 0)
                    break;
                names += name + std::wstring(L"/");
            }
            fnClose(hKey);
            return names;
        };
        const std::wstring system = list(pfnCreate, pfnSet, pfnEnumValue, pfnEnumKey, pfnClose);
        const std::wstring memory = list(&CreateKeyEx, &SetValueEx, &EnumValue, &EnumKeyEx, &CloseKey);
        // An empty list means the key could not be made, and two empty lists would agree without
        // having shown anything.
        if (system != memory || system.empty()) {
            char text[400];
            std::snprintf(text, sizeof(text), "values and keys are enumerated in another order (%ls, %ls)",
                          system.c_str(), memory.c_str());
            why = text;
            bSame = false;
        }
    }
    // Runs whether or not the answers matched, so the system's registry keeps nothing of the check
    // and the memory one starts empty.
    pfnDeleteTree(HKEY_CURRENT_USER, kCheckKey);
    Reset();
    return bSame;
}

}  // namespace

// Calling it again while routed keeps what is stored. On false the reason is in why and the slots
// still hold the system's entries, so the program can go on with the system's registry.
bool UseMemoryRegistry(std::string& why)
{
    if (g_bRouted)
        return true;
    if (!FindSlots(why))
        return false;
    SetSlots(false);  // keeps the system's entries
    Reset();
    if (!Check(why))
        return false;
    // From here on every registry handle must come from this registry, so those opened in the
    // system's should be closed before.
    SetSlots(true);
    return true;
}

void UseSystemRegistry()
{
    if (!g_bRouted)
        return;
    // Everything stored is dropped with the switch. Handles from the memory registry must be
    // closed before it, since the program's RegCloseKey then goes to the system, which does not
    // know them.
    SetSlots(false);
    Reset();
}

}  // namespace fuzz
