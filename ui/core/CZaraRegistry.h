#pragma once
// Typed access to one open registry key: plain values, small geometric
// values, collections and whole objects (stored as MFC archive images).
// Every operation reports failure as FALSE; nothing throws.

#include <afx.h>

class CZaraRegistry : public CObject {
    DECLARE_DYNCREATE(CZaraRegistry)
public:
    // The current key starts at the hive root: HKEY_LOCAL_MACHINE for admin,
    // else HKEY_CURRENT_USER. Read-only objects open keys for query only and
    // refuse every write, key creation and deletion.
    explicit CZaraRegistry(BOOL bAdmin = FALSE, BOOL bReadOnly = FALSE, DWORD dwUserData = 0);
    ~CZaraRegistry() override;

    BOOL IsAdmin() const { return m_bAdmin; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    HKEY GetKey() const { return m_hKey; }
    const CString& GetPath() const { return m_strPath; }
    LONG GetLastResult() const { return m_lLastResult; }
    DWORD GetLastType() const { return m_dwLastType; }
    DWORD GetLastSize() const { return m_dwLastSize; }
    DWORD GetUserData() const { return m_dwUserData; }

    virtual BOOL EnumValueNames(CStringArray& names);
    // Paths are relative to the current key; one trailing backslash is
    // ignored; an empty path is refused (it would name the hive root).
    virtual BOOL KeyExists(LPCTSTR lpszPath);
    virtual BOOL ValueExists(LPCTSTR lpszValueName);
    virtual BOOL CreateKey(LPCTSTR lpszPath);
    virtual BOOL Open(LPCTSTR lpszPath);
    virtual void Close();
    virtual BOOL DeleteValue(LPCTSTR lpszValueName);
    // Deletes the path and everything below it. The path is relative to the
    // hive root that bAdmin names, not to the current key.
    virtual BOOL DeleteKey(LPCTSTR lpszPath, BOOL bAdmin = FALSE);

    // ---- writes
    // The object's class name and schema go with it, so that reading
    // creates an object of the stored class.
    virtual BOOL Write(LPCTSTR lpszValueName, const CObject* pObject);
    // What the object's Serialize writes.
    virtual BOOL Write(LPCTSTR lpszValueName, CObject& object);
    virtual BOOL Write(LPCTSTR lpszValueName, CObList& list);
    virtual BOOL Write(LPCTSTR lpszValueName, const BYTE* pData, UINT nBytes);
    // 10 bytes: the archive image of a two-element CDWordArray.
    virtual BOOL Write(LPCTSTR lpszValueName, const CPoint& point);
    // 16 bytes: left, top, right, bottom.
    virtual BOOL Write(LPCTSTR lpszValueName, const CRect& rect);
    // A 32-bit count, then the words.
    virtual BOOL Write(LPCTSTR lpszValueName, CWordArray& array);
    virtual BOOL Write(LPCTSTR lpszValueName, CByteArray& array);
    virtual BOOL Write(LPCTSTR lpszValueName, CStringArray& array);
    virtual BOOL Write(LPCTSTR lpszValueName, CDWordArray& array);
    virtual BOOL Write(LPCTSTR lpszValueName, CStringList& list);
    virtual BOOL Write(LPCTSTR lpszValueName, LPCTSTR lpszValue);
    virtual BOOL Write(LPCTSTR lpszValueName, double dblValue);
    virtual BOOL Write(LPCTSTR lpszValueName, DWORD dwValue);
    virtual BOOL Write(LPCTSTR lpszValueName, int nValue);
    // Unsigned and long values would be ambiguous between the two above.
    BOOL Write(LPCTSTR lpszValueName, UINT nValue) { return Write(lpszValueName, static_cast<DWORD>(nValue)); }
    BOOL Write(LPCTSTR lpszValueName, LONG lValue) { return Write(lpszValueName, static_cast<int>(lValue)); }
    BOOL Write(LPCTSTR lpszValueName, const CString& strValue) { return Write(lpszValueName, strValue.GetString()); }

    // ---- reads
    // Creates the stored object, but only when its class is pClassExpected
    // or derived from it; anything else (or a damaged image) gives FALSE and
    // creates nothing. The new object belongs to the caller.
    virtual BOOL Read(LPCTSTR lpszValueName, CObject*& pObject, const CRuntimeClass* pClassExpected);
    virtual BOOL Read(LPCTSTR lpszValueName, CObject& object);
    // The list is emptied (its objects deleted) first; elements are created
    // only when of pClassExpected. On failure the list stays empty.
    virtual BOOL Read(LPCTSTR lpszValueName, CObList& list, const CRuntimeClass* pClassExpected);
    // *ppData is new[]'d for the caller (delete[]); NULL for an empty value.
    virtual BOOL Read(LPCTSTR lpszValueName, BYTE** ppData, UINT* pBytes);
    virtual BOOL Read(LPCTSTR lpszValueName, CRect& rect);
    virtual BOOL Read(LPCTSTR lpszValueName, CPoint& point);
    virtual BOOL Read(LPCTSTR lpszValueName, CByteArray& array);
    virtual BOOL Read(LPCTSTR lpszValueName, CWordArray& array);
    virtual BOOL Read(LPCTSTR lpszValueName, CDWordArray& array);
    virtual BOOL Read(LPCTSTR lpszValueName, CStringArray& array);
    virtual BOOL Read(LPCTSTR lpszValueName, CStringList& list);
    // A missing value, a failed read and a value too large to hold give an
    // empty string and FALSE.
    virtual BOOL Read(LPCTSTR lpszValueName, CString& strValue);
    // Numbers are read from values of any type that fit their size; a
    // shorter value gives the low bytes, the others zero.
    virtual BOOL Read(LPCTSTR lpszValueName, double& dblValue);
    virtual BOOL Read(LPCTSTR lpszValueName, DWORD& dwValue);
    virtual BOOL Read(LPCTSTR lpszValueName, int& nValue);
    BOOL Read(LPCTSTR lpszValueName, UINT& nValue);
    BOOL Read(LPCTSTR lpszValueName, LONG& lValue);

    virtual BOOL EnumSubKeys(CStringArray& names);

    // Seam for the string read's buffer (nChars wide characters, freed with
    // delete[]); NULL stands for memory running out. Returns the allocator
    // it replaces; NULL puts back the default.
    using TextAllocFn = wchar_t* (*)(size_t nChars);
    static TextAllocFn SetTextAllocator(TextAllocFn pfn);

protected:
    REGSAM AccessMask() const;
    // Opens the sub-key below the current key into hKey, keeping the result.
    BOOL OpenSubKey(LPCTSTR lpszPath, HKEY& hKey);
    // Asks only for the value's type and size, keeping the results.
    BOOL QueryValueSize(LPCTSTR lpszValueName, DWORD& cbData);
    HKEY HiveRoot(BOOL bAdmin) const;
    // Writes what fnStore puts into a storing archive.
    template <class Fn> BOOL WriteImage(LPCTSTR lpszValueName, Fn fnStore);
    // Runs fnLoad on a loading archive over the value's bytes.
    template <class Fn> BOOL ReadImage(LPCTSTR lpszValueName, Fn fnLoad);
    BOOL ReadExact(LPCTSTR lpszValueName, void* pValue, DWORD cbValue);
    // Closes a key unless it is one of the predefined hive roots.
    static void CloseKeyHandle(HKEY hKey);

    LONG m_lLastResult;
    DWORD m_dwLastType;
    DWORD m_dwLastSize;
    HKEY m_hKey;
    BOOL m_bAdmin;
    CString m_strPath;
    BOOL m_bReadOnly;
    DWORD m_dwUserData;
};
