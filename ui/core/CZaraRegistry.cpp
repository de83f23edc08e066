/*
 * Wraps one registry key handle that starts at a hive root and moves down with Open or CreateKey;
 * values are then read and written under the key reached. Plain values go straight to the system
 * calls, while objects, collections, rectangles and points pass through WriteImage and ReadImage,
 * which turn them into MFC archive bytes and back. System calls mostly leave their result, and
 * value calls the type and size, in the m_lLastResult, m_dwLastType and m_dwLastSize members.
 * Methods that change the registry refuse to work on a read-only object, and failures come back as
 * FALSE.
 */
#include "CZaraRegistry.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <vector>

IMPLEMENT_DYNCREATE(CZaraRegistry, CObject)

namespace zara_registry_impl {

// Query value, enumerate sub-keys, notify: what loading needs, nothing more.
const REGSAM kReadOnlyAccess = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
const UINT kArchiveBufSize = 4096;
const DWORD kEnumNameChars = 16384;  // the longest value name the system allows

// Takes off a single trailing backslash: "A\B\" becomes "A\B", but of two trailing ones the first
// stays. NULL becomes an empty path, which the callers refuse.
CString TrimOneBackslash(LPCTSTR lpszPath)
{
    CString strPath(lpszPath != nullptr ? lpszPath : L"");
    int nLen = strPath.GetLength();
    if (nLen > 0 && strPath[nLen - 1] == L'\\')
        strPath.Truncate(nLen - 1);
    return strPath;
}

// These handles belong to the system and not to the object, so CloseKeyHandle leaves them open.
bool IsPredefinedKey(HKEY hKey)
{
    return hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE || hKey == HKEY_CLASSES_ROOT ||
           hKey == HKEY_USERS || hKey == HKEY_CURRENT_CONFIG;
}

// Returns null instead of throwing when memory runs out; the string Read turns that into a failed
// read.
wchar_t* AllocText(size_t nChars)
{
    return new (std::nothrow) wchar_t[nChars];
}

// Shared by all registry objects. The string Read releases the buffer with delete[], so a
// replacement has to allocate with new[] or return null.
CZaraRegistry::TextAllocFn g_pfnAllocText = AllocText;

// A failed read leaves the collection empty: nothing half-read.
template <class TCollection>
BOOL ReadWholeCollection(CZaraRegistry& reg, LPCTSTR lpszValueName, TCollection& coll)
{
    // Serialize may fill part of a collection before it fails, hence the second clearing below.
    // The old contents are lost in either case.
    coll.RemoveAll();
    if (reg.Read(lpszValueName, static_cast<CObject&>(coll)))
        return TRUE;
    coll.RemoveAll();
    return FALSE;
}

}  // namespace zara_registry_impl

CZaraRegistry::CZaraRegistry(BOOL bAdmin, BOOL bReadOnly, DWORD dwUserData)
    : m_lLastResult(ERROR_SUCCESS), m_dwLastType(REG_NONE), m_dwLastSize(0),
      m_hKey(bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER), m_bAdmin(bAdmin),
      m_bReadOnly(bReadOnly), m_dwUserData(dwUserData)
{
}

CZaraRegistry::~CZaraRegistry()
{
    Close();
}

REGSAM CZaraRegistry::AccessMask() const
{
    return m_bReadOnly ? zara_registry_impl::kReadOnlyAccess : KEY_ALL_ACCESS;
}

HKEY CZaraRegistry::HiveRoot(BOOL bAdmin) const
{
    return bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

void CZaraRegistry::CloseKeyHandle(HKEY hKey)
{
    if (hKey != nullptr && !zara_registry_impl::IsPredefinedKey(hKey))
        ::RegCloseKey(hKey);
}

// After this the object opens and creates nothing more, because both need a current key and
// nothing sets the hive root again. DeleteKey still works, as it starts from the hive itself.
void CZaraRegistry::Close()
{
    CloseKeyHandle(m_hKey);
    m_hKey = nullptr;
}

// ---- keys

BOOL CZaraRegistry::OpenSubKey(LPCTSTR lpszPath, HKEY& hKey)
{
    // The path is relative to the current key, so a second Open goes further down from the first.
    // An empty path or a closed object fails before any system call and leaves m_lLastResult as it
    // was.
    CString strPath = zara_registry_impl::TrimOneBackslash(lpszPath);
    if (strPath.IsEmpty() || m_hKey == nullptr)
        return FALSE;
    m_lLastResult = ::RegOpenKeyExW(m_hKey, strPath, 0, AccessMask(), &hKey);
    return m_lLastResult == ERROR_SUCCESS;
}

BOOL CZaraRegistry::KeyExists(LPCTSTR lpszPath)
{
    // Uses a handle of its own, so the current key does not move.
    HKEY hKey = nullptr;
    if (!OpenSubKey(lpszPath, hKey))
        return FALSE;
    ::RegCloseKey(hKey);
    return TRUE;
}

BOOL CZaraRegistry::CreateKey(LPCTSTR lpszPath)
{
    if (m_bReadOnly)
        return FALSE;
    CString strPath = zara_registry_impl::TrimOneBackslash(lpszPath);
    if (strPath.IsEmpty() || m_hKey == nullptr)
        return FALSE;
    HKEY hKey = nullptr;
    DWORD dwDisposition = 0;
    // Opens the key when it is already there and creates it otherwise; the disposition that tells
    // the two apart is not used.
    m_lLastResult = ::RegCreateKeyExW(m_hKey, strPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      KEY_ALL_ACCESS, nullptr, &hKey, &dwDisposition);
    if (m_lLastResult != ERROR_SUCCESS)
        return FALSE;
    // One object serves one key: the key it came down from stays open until
    // the object goes, as callers never step back up.
    m_hKey = hKey;
    return TRUE;
}

BOOL CZaraRegistry::Open(LPCTSTR lpszPath)
{
    // The path is recorded even when opening fails, whereas m_hKey changes only on success. A
    // failed Open therefore leaves the object on the key it had.
    m_strPath = lpszPath != nullptr ? lpszPath : L"";
    HKEY hKey = nullptr;
    if (!OpenSubKey(lpszPath, hKey))
        return FALSE;
    m_hKey = hKey;
    return TRUE;
}

BOOL CZaraRegistry::DeleteValue(LPCTSTR lpszValueName)
{
    if (m_bReadOnly || m_hKey == nullptr)
        return FALSE;
    m_lLastResult = ::RegDeleteValueW(m_hKey, lpszValueName);
    return m_lLastResult == ERROR_SUCCESS;
}

// Deletes a key with everything below it. The path counts from the hive root chosen by bAdmin, not
// from the current key. A failure part of the way stops the work, and the sub-keys deleted by then
// stay deleted.
BOOL CZaraRegistry::DeleteKey(LPCTSTR lpszPath, BOOL bAdmin)
{
    if (m_bReadOnly)
        return FALSE;
    CString strPath = zara_registry_impl::TrimOneBackslash(lpszPath);
    // An empty path would name the whole hive.
    if (strPath.IsEmpty())
        return FALSE;
    HKEY hRoot = HiveRoot(bAdmin);
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(hRoot, strPath, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return FALSE;
    // RegDeleteKeyW refuses a key that still has sub-keys, so they go first. Each pass asks for
    // the count again and takes index 0, since a deletion moves the rest up: with sub-keys B and
    // C, the first pass deletes B, the second C, and the third finds none and leaves the loop.
    for (;;) {
        DWORD dwSubKeys = 0;
        DWORD dwMaxSubKeyLen = 0;
        if (::RegQueryInfoKeyW(hKey, nullptr, nullptr, nullptr, &dwSubKeys, &dwMaxSubKeyLen,
                               nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr) != ERROR_SUCCESS) {
            ::RegCloseKey(hKey);
            return FALSE;
        }
        if (dwSubKeys == 0)
            break;
        // The reported longest name length leaves out the terminator, so one more character is
        // needed.
        std::vector<wchar_t> name(dwMaxSubKeyLen + 1, L'\0');
        DWORD cchName = dwMaxSubKeyLen + 1;
        if (::RegEnumKeyExW(hKey, 0, name.data(), &cchName, nullptr, nullptr, nullptr,
                            nullptr) != ERROR_SUCCESS ||
            !DeleteKey(strPath + L"\\" + CString(name.data(), static_cast<int>(cchName)), bAdmin)) {
            ::RegCloseKey(hKey);
            return FALSE;
        }
    }
    ::RegCloseKey(hKey);
    m_lLastResult = ::RegDeleteKeyW(hRoot, strPath);
    return m_lLastResult == ERROR_SUCCESS;
}

BOOL CZaraRegistry::QueryValueSize(LPCTSTR lpszValueName, DWORD& cbData)
{
    // With no data buffer the call reports only type and size. The callers make sure that m_hKey
    // is not null.
    cbData = 0;
    m_lLastResult = ::RegQueryValueExW(m_hKey, lpszValueName, nullptr, &m_dwLastType, nullptr, &cbData);
    m_dwLastSize = cbData;
    return m_lLastResult == ERROR_SUCCESS;
}

BOOL CZaraRegistry::ValueExists(LPCTSTR lpszValueName)
{
    if (m_hKey == nullptr)
        return FALSE;
    m_lLastResult = ::RegQueryValueExW(m_hKey, lpszValueName, nullptr, &m_dwLastType, nullptr,
                                       &m_dwLastSize);
    return m_lLastResult == ERROR_SUCCESS;
}

BOOL CZaraRegistry::EnumValueNames(CStringArray& names)
{
    if (m_hKey == nullptr)
        return FALSE;
    std::vector<wchar_t> name(zara_registry_impl::kEnumNameChars, L'\0');
    BOOL bAny = FALSE;
    for (DWORD dwIndex = 0;; ++dwIndex) {
        // The call overwrites this with the length of the name found, so it has to be set to the
        // full buffer size again on every pass.
        DWORD cchName = zara_registry_impl::kEnumNameChars;
        if (::RegEnumValueW(m_hKey, dwIndex, name.data(), &cchName, nullptr, nullptr, nullptr,
                            nullptr) != ERROR_SUCCESS)
            break;
        // Names are appended; what the caller's array already holds stays.
        names.Add(CString(name.data(), static_cast<int>(cchName)));
        bAny = TRUE;
    }
    return bAny;
}

BOOL CZaraRegistry::EnumSubKeys(CStringArray& names)
{
    if (m_hKey == nullptr)
        return FALSE;
    std::vector<wchar_t> name(zara_registry_impl::kEnumNameChars, L'\0');
    for (DWORD dwIndex = 0;; ++dwIndex) {
        DWORD cchName = zara_registry_impl::kEnumNameChars;
        LONG lResult = ::RegEnumKeyExW(m_hKey, dwIndex, name.data(), &cchName, nullptr, nullptr,
                                       nullptr, nullptr);
        // The end of the list and a real error both stop here. The answer is TRUE if at least one
        // name was found, so a key without sub-keys gives FALSE.
        if (lResult != ERROR_SUCCESS)
            return dwIndex > 0;
        names.Add(CString(name.data(), static_cast<int>(cchName)));
    }
}

// ---- plain values

BOOL CZaraRegistry::Write(LPCTSTR lpszValueName, const BYTE* pData, UINT nBytes)
{
    if (m_bReadOnly || m_hKey == nullptr)
        return FALSE;
    // Type and size are noted before the call, so after a failed write they describe the attempt
    // and not what is stored.
    m_dwLastType = REG_BINARY;
    m_dwLastSize = nBytes;
    m_lLastResult = ::RegSetValueExW(m_hKey, lpszValueName, 0, REG_BINARY, pData, nBytes);
    return m_lLastResult == ERROR_SUCCESS;
}

BOOL CZaraRegistry::Write(LPCTSTR lpszValueName, LPCTSTR lpszValue)
{
    if (m_bReadOnly || m_hKey == nullptr)
        return FALSE;
    if (lpszValue == nullptr)
        lpszValue = L"";
    // The size is in bytes and includes the terminator: "ab" gives (2 + 1) * 2 = 6.
    DWORD cbData = static_cast<DWORD>((wcslen(lpszValue) + 1) * sizeof(wchar_t));
    m_dwLastType = REG_SZ;
    m_dwLastSize = cbData;
    m_lLastResult = ::RegSetValueExW(m_hKey, lpszValueName, 0, REG_SZ,
                                     reinterpret_cast<const BYTE*>(lpszValue), cbData);
    return m_lLastResult == ERROR_SUCCESS;
}

BOOL CZaraRegistry::Write(LPCTSTR lpszValueName, double dblValue)
{
    // Stored as the eight raw bytes of the double, with type REG_BINARY.
    return Write(lpszValueName, reinterpret_cast<const BYTE*>(&dblValue), sizeof(dblValue));
}

BOOL CZaraRegistry::Write(LPCTSTR lpszValueName, DWORD dwValue)
{
    if (m_bReadOnly || m_hKey == nullptr)
        return FALSE;
    m_dwLastType = REG_DWORD;
    m_dwLastSize = sizeof(DWORD);
    m_lLastResult = ::RegSetValueExW(m_hKey, lpszValueName, 0, REG_DWORD,
                                     reinterpret_cast<const BYTE*>(&dwValue), sizeof(DWORD));
    return m_lLastResult == ERROR_SUCCESS;
}

BOOL CZaraRegistry::Write(LPCTSTR lpszValueName, int nValue)
{
    // The bits are kept: -1 is stored as 0xFFFFFFFF, and the int overload of Read gives -1 back.
    return Write(lpszValueName, static_cast<DWORD>(nValue));
}

BOOL CZaraRegistry::ReadExact(LPCTSTR lpszValueName, void* pValue, DWORD cbValue)
{
    if (m_hKey == nullptr || cbValue > 8)
        return FALSE;
    // Whatever the value's type: a shorter value fills the low bytes and the
    // rest stay zero; a longer one does not fit the buffer and is refused.
    BYTE buffer[8] = {};
    // The limit is the caller's size and not the buffer's 8, so an eight-byte value read as a
    // DWORD fails. A two-byte value 34 12 read as a DWORD gives 0x1234. On failure the caller's
    // variable is not touched.
    DWORD cbData = cbValue;
    m_lLastResult = ::RegQueryValueExW(m_hKey, lpszValueName, nullptr, &m_dwLastType, buffer,
                                       &cbData);
    m_dwLastSize = cbData;
    if (m_lLastResult != ERROR_SUCCESS)
        return FALSE;
    memcpy(pValue, buffer, cbValue);
    return TRUE;
}

BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, double& dblValue)
{
    return ReadExact(lpszValueName, &dblValue, sizeof(double));
}

BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, DWORD& dwValue)
{
    return ReadExact(lpszValueName, &dwValue, sizeof(DWORD));
}

BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, int& nValue)
{
    return ReadExact(lpszValueName, &nValue, sizeof(int));
}

BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, UINT& nValue)
{
    return ReadExact(lpszValueName, &nValue, sizeof(UINT));
}

BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, LONG& lValue)
{
    return ReadExact(lpszValueName, &lValue, sizeof(LONG));
}

BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, CString& strValue)
{
    if (m_hKey == nullptr) {
        strValue.Empty();
        return FALSE;
    }
    DWORD cbData = 0;
    // Two cases share this exit: a value that cannot be queried gives FALSE, and one that exists
    // with no data gives TRUE with an empty string.
    if (!QueryValueSize(lpszValueName, cbData) || cbData == 0) {
        strValue.Empty();
        return m_lLastResult == ERROR_SUCCESS;
    }
    // Room for a terminator the system may append past an odd or
    // unterminated value; the buffer's whole size is passed. A value too
    // large to hold is a failed read like any other: an empty string.
    const size_t nBufChars = cbData / sizeof(wchar_t) + 2;
    std::unique_ptr<wchar_t[]> text(zara_registry_impl::g_pfnAllocText(nBufChars));
    if (text == nullptr) {
        strValue.Empty();
        return FALSE;
    }
    std::fill(text.get(), text.get() + nBufChars, L'\0');
    cbData = static_cast<DWORD>(nBufChars * sizeof(wchar_t));
    m_lLastResult = ::RegQueryValueExW(m_hKey, lpszValueName, nullptr, &m_dwLastType,
                                       reinterpret_cast<BYTE*>(text.get()), &cbData);
    if (m_lLastResult != ERROR_SUCCESS) {
        strValue.Empty();
        return FALSE;
    }
    size_t nChars = cbData / sizeof(wchar_t);
    size_t nLen = 0;
    // Stops at the first terminator, or at the end of the data when there is none, so text after
    // an embedded null is dropped.
    while (nLen < nChars && text[nLen] != L'\0')
        ++nLen;
    strValue.SetString(text.get(), static_cast<int>(nLen));
    return TRUE;
}

CZaraRegistry::TextAllocFn CZaraRegistry::SetTextAllocator(TextAllocFn pfn)
{
    TextAllocFn pfnOld = zara_registry_impl::g_pfnAllocText;
    // NULL brings the default allocator back. The previous one is returned so that a caller can
    // restore it.
    zara_registry_impl::g_pfnAllocText = pfn != nullptr ? pfn : zara_registry_impl::AllocText;
    return pfnOld;
}

// On success the caller owns the array and must release it with delete[]. An existing value with
// no data also returns TRUE, but with a null pointer and 0 bytes, so the pointer has to be tested
// as well.
BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, BYTE** ppData, UINT* pBytes)
{
    if (ppData == nullptr || pBytes == nullptr)
        return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    if (m_hKey == nullptr)
        return FALSE;
    DWORD cbData = 0;
    if (!QueryValueSize(lpszValueName, cbData) || cbData == 0)
        return m_lLastResult == ERROR_SUCCESS;
    // Two spare bytes: a string value may be given a terminator past its size.
    BYTE* pData = new (std::nothrow) BYTE[cbData + sizeof(wchar_t)];
    if (pData == nullptr)
        return FALSE;
    // cbData still holds the size without the spare bytes. A value that has grown since the size
    // query fails here instead of being cut off.
    m_lLastResult = ::RegQueryValueExW(m_hKey, lpszValueName, nullptr, &m_dwLastType, pData,
                                       &cbData);
    if (m_lLastResult != ERROR_SUCCESS) {
        delete[] pData;
        return FALSE;
    }
    m_dwLastSize = cbData;
    *ppData = pData;
    *pBytes = cbData;
    return TRUE;
}

// ---- archive images

template <class Fn> BOOL CZaraRegistry::WriteImage(LPCTSTR lpszValueName, Fn fnStore)
{
    // Serialises into memory first and touches the registry only afterwards, so an exception while
    // storing leaves the old value as it was.
    if (m_bReadOnly)
        return FALSE;
    BYTE* pBuffer = nullptr;
    UINT nBytes = 0;
    try {
        CMemFile file(1024);
        CArchive ar(&file, CArchive::store, zara_registry_impl::kArchiveBufSize);
        fnStore(ar);
        // The archive holds bytes back in its own buffer; they must reach the file before its
        // length is taken.
        ar.Flush();
        ar.Close();
        nBytes = static_cast<UINT>(file.GetLength());
        pBuffer = file.Detach();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    } catch (const std::exception&) {
        return FALSE;
    }
    if (pBuffer == nullptr)
        return FALSE;
    BOOL bResult = Write(lpszValueName, pBuffer, nBytes);
    // CMemFile allocates with malloc by default, and Detach handed the block over, so free is the
    // matching release.
    free(pBuffer);
    return bResult;
}

template <class Fn> BOOL CZaraRegistry::ReadImage(LPCTSTR lpszValueName, Fn fnLoad)
{
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    // A value with no data reads successfully but gives no pointer; as an image it counts as a
    // failure.
    if (!Read(lpszValueName, &pData, &nBytes) || pData == nullptr)
        return FALSE;
    BOOL bResult = FALSE;
    try {
        // The file only borrows pData and does not free it. The array is deleted below, after file
        // and archive have gone out of scope.
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, zara_registry_impl::kArchiveBufSize);
        // The loader gets the byte count to check stored sizes against. Reading past the end
        // throws an archive exception, which ends up as FALSE.
        bResult = fnLoad(ar, nBytes);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        bResult = FALSE;
    } catch (const std::exception&) {
        bResult = FALSE;
    }
    delete[] pData;
    return bResult;
}

BOOL CZaraRegistry::Write(LPCTSTR lpszValueName, const CObject* pObject)
{
    // WriteObject stores the class along with the contents, which lets the pointer overload of
    // Read create the object. The reference overload below stores contents only, so the two images
    // are not interchangeable.
    return WriteImage(lpszValueName, [pObject](CArchive& ar) { ar.WriteObject(pObject); });
}

BOOL CZaraRegistry::Write(LPCTSTR lpszValueName, CObject& object)
{
    return WriteImage(lpszValueName, [&object](CArchive& ar) { object.Serialize(ar); });
}

BOOL CZaraRegistry::Write(LPCTSTR lpszValueName, CObList& list)
{
    // The cast picks the CObject& overload; without it the call would resolve to this same method
    // and recurse without end. The collection overloads below do likewise.
    return Write(lpszValueName, static_cast<CObject&>(list));
}

BOOL CZaraRegistry::Write(LPCTSTR lpszValueName, CByteArray& array)
{
    return Write(lpszValueName, static_cast<CObject&>(array));
}

BOOL CZaraRegistry::Write(LPCTSTR lpszValueName, CStringArray& array)
{
    return Write(lpszValueName, static_cast<CObject&>(array));
}

BOOL CZaraRegistry::Write(LPCTSTR lpszValueName, CDWordArray& array)
{
    return Write(lpszValueName, static_cast<CObject&>(array));
}

BOOL CZaraRegistry::Write(LPCTSTR lpszValueName, CStringList& list)
{
    return Write(lpszValueName, static_cast<CObject&>(list));
}

BOOL CZaraRegistry::Write(LPCTSTR lpszValueName, const CRect& rect)
{
    return WriteImage(lpszValueName, [&rect](CArchive& ar) {
        ar << static_cast<LONG>(rect.left) << static_cast<LONG>(rect.top)
           << static_cast<LONG>(rect.right) << static_cast<LONG>(rect.bottom);
    });
}

BOOL CZaraRegistry::Write(LPCTSTR lpszValueName, CWordArray& array)
{
    return WriteImage(lpszValueName, [&array](CArchive& ar) {
        // Three words take 4 + 3 * 2 = 10 bytes. The 32-bit count is not what CWordArray's own
        // Serialize writes, so only the matching Read overload below can load it.
        ar << static_cast<DWORD>(array.GetSize());
        for (INT_PTR i = 0; i < array.GetSize(); ++i)
            ar << array[i];
    });
}

BOOL CZaraRegistry::Write(LPCTSTR lpszValueName, const CPoint& point)
{
    // Same bytes as the archive image of a two-element CDWordArray.
    return WriteImage(lpszValueName, [&point](CArchive& ar) {
        ar << static_cast<WORD>(2) << static_cast<DWORD>(point.x) << static_cast<DWORD>(point.y);
    });
}

BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, CObject*& pObject, const CRuntimeClass* pClassExpected)
{
    if (pClassExpected == nullptr)
        return FALSE;
    // The caller's pointer is set only at the end, once an object has been loaded; it then belongs
    // to the caller. A stored null reference counts as a failure.
    CObject* pLoaded = nullptr;
    if (!ReadImage(lpszValueName, [&pLoaded, pClassExpected](CArchive& ar, UINT) {
            // ReadObject checks the stored class against the expected one
            // before it creates anything.
            pLoaded = ar.ReadObject(pClassExpected);
            return TRUE;
        }))
        return FALSE;
    if (pLoaded == nullptr)
        return FALSE;
    pObject = pLoaded;
    return TRUE;
}

BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, CObject& object)
{
    // The object is filled in place, so a failure part of the way can leave it partly changed.
    return ReadImage(lpszValueName, [&object](CArchive& ar, UINT) {
        object.Serialize(ar);
        return TRUE;
    });
}

BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, CObList& list, const CRuntimeClass* pClassExpected)
{
    // The list owns its elements, which must be deletable heap objects. The old ones are destroyed
    // even if nothing can be loaded afterwards.
    while (!list.IsEmpty())
        delete list.RemoveHead();
    if (pClassExpected == nullptr)
        return FALSE;
    // The list's own Serialize would create objects of any class; this reads
    // the same image but lets only the expected kind in.
    BOOL bResult = ReadImage(lpszValueName, [&list, pClassExpected](CArchive& ar, UINT) {
        DWORD_PTR nCount = ar.ReadCount();
        while (nCount--) {
            CObject* pObject = ar.ReadObject(pClassExpected);
            // A second reference to an object already read would leave the
            // list owning it twice.
            if (pObject != nullptr && list.Find(pObject) != nullptr)
                return FALSE;
            // Null entries are kept and may occur more than once; deleting them later does
            // nothing.
            list.AddTail(pObject);
        }
        return TRUE;
    });
    if (!bResult) {
        while (!list.IsEmpty())
            delete list.RemoveHead();
    }
    return bResult;
}

BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, CRect& rect)
{
    return ReadImage(lpszValueName, [&rect](CArchive& ar, UINT nBytes) {
        // Four LONGs make 16 bytes; a shorter image is refused before the rectangle is touched.
        if (nBytes < 4 * sizeof(LONG))
            return FALSE;
        LONG l = 0, t = 0, r = 0, b = 0;
        ar >> l >> t >> r >> b;
        rect.SetRect(l, t, r, b);
        return TRUE;
    });
}

BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, CPoint& point)
{
    return ReadImage(lpszValueName, [&point](CArchive& ar, UINT) {
        CDWordArray array;
        array.Serialize(ar);
        // Other counts than 2 are refused with the point unchanged. Negative coordinates survive
        // the trip through DWORD, as the casts keep the bits.
        if (array.GetSize() != 2)
            return FALSE;
        point.x = static_cast<LONG>(array[0]);
        point.y = static_cast<LONG>(array[1]);
        return TRUE;
    });
}

BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, CWordArray& array)
{
    array.SetSize(0);
    BOOL bResult = ReadImage(lpszValueName, [&array](CArchive& ar, UINT nBytes) {
        DWORD dwCount = 0;
        // An image shorter than the count throws here, so the subtraction below cannot wrap. For
        // 10 bytes the limit is (10 - 4) / 2 = 3 words.
        ar >> dwCount;
        // A damaged count must not size the array beyond the stored words.
        if (dwCount > (nBytes - sizeof(DWORD)) / sizeof(WORD))
            return FALSE;
        array.SetSize(static_cast<INT_PTR>(dwCount));
        for (DWORD i = 0; i < dwCount; ++i)
            ar >> array[static_cast<INT_PTR>(i)];
        return TRUE;
    });
    // The loop may have thrown after the array was sized, so the array is emptied again.
    if (!bResult)
        array.SetSize(0);
    return bResult;
}

BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, CByteArray& array)
{
    return zara_registry_impl::ReadWholeCollection(*this, lpszValueName, array);
}

BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, CDWordArray& array)
{
    return zara_registry_impl::ReadWholeCollection(*this, lpszValueName, array);
}

BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, CStringArray& array)
{
    return zara_registry_impl::ReadWholeCollection(*this, lpszValueName, array);
}

BOOL CZaraRegistry::Read(LPCTSTR lpszValueName, CStringList& list)
{
    return zara_registry_impl::ReadWholeCollection(*this, lpszValueName, list);
}
