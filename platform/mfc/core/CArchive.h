#pragma once
#include "AfxDefs.h"
#include "CObject.h"
#include "CString.h"
#include "CStringA.h"
#include <cstring>

class CFile;
class CDocument;
struct CArchiveMaps;

// Binary serialisation over a CFile in MFC's wire format: little-endian
// scalars, counts as 16 bits or 0xFFFF plus 32 bits, strings with a length
// prefix, objects as class tags (new-class tag 0xFFFF with schema and name,
// 0x8000|index afterwards) followed by the object's own Serialize data.
// Every read past the end or of damaged data throws a CArchiveException.
class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // Schema of the object being loaded; a second call answers (UINT)-1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    void Flush();
    void Close();
    // Detaches from the file without writing what is buffered; never throws.
    void Abort();

    // Text lines of TCHARs (no length prefix): WriteString writes the
    // characters without terminator; ReadString stops after '\n'.
    void WriteString(LPCTSTR lpsz);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    BOOL ReadString(CString& rString);

    // Objects and class records.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteObject(const CObject* pOb);
    void MapObject(const CObject* pOb);
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr,
                             UINT* pSchema = nullptr, DWORD* pObTag = nullptr);
    void SerializeClass(const CRuntimeClass* pClassRef);
    void SetStoreParams(UINT nHashSize = 2053, UINT nBlockSize = 128);
    void SetLoadParams(UINT nGrowBy = 1024);

    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);

    // String length prefixes; nCharSize answers 1 (ANSI) or 2 (UTF-16).
    static UINT PASCAL ReadStringLength(CArchive& ar, int& nCharSize);
    static void PASCAL WriteStringLength(CArchive& ar, UINT_PTR nLength, bool bUnicode);

    CArchive& operator<<(BYTE by) { return PutScalar(by); }
    CArchive& operator<<(WORD w) { return PutScalar(w); }
    CArchive& operator<<(LONG l) { return PutScalar(l); }
    CArchive& operator<<(DWORD dw) { return PutScalar(dw); }
    CArchive& operator<<(float f) { return PutScalar(f); }
    CArchive& operator<<(double d) { return PutScalar(d); }
    CArchive& operator<<(LONGLONG ll) { return PutScalar(ll); }
    CArchive& operator<<(ULONGLONG ull) { return PutScalar(ull); }
    CArchive& operator<<(int i) { return PutScalar(static_cast<LONG>(i)); }
    CArchive& operator<<(short s) { return PutScalar(static_cast<WORD>(s)); }
    CArchive& operator<<(char ch) { return PutScalar(static_cast<BYTE>(ch)); }
    CArchive& operator<<(wchar_t ch) { return PutScalar(static_cast<WORD>(ch)); }
    CArchive& operator<<(unsigned u) { return PutScalar(static_cast<DWORD>(u)); }
    CArchive& operator<<(bool b) { return PutScalar(static_cast<BYTE>(b ? 1 : 0)); }

    CArchive& operator>>(BYTE& by) { return GetScalar(by); }
    CArchive& operator>>(WORD& w) { return GetScalar(w); }
    CArchive& operator>>(LONG& l) { return GetScalar(l); }
    CArchive& operator>>(DWORD& dw) { return GetScalar(dw); }
    CArchive& operator>>(float& f) { return GetScalar(f); }
    CArchive& operator>>(double& d) { return GetScalar(d); }
    CArchive& operator>>(LONGLONG& ll) { return GetScalar(ll); }
    CArchive& operator>>(ULONGLONG& ull) { return GetScalar(ull); }
    CArchive& operator>>(int& i) { return GetScalarAs<LONG>(i); }
    CArchive& operator>>(short& s) { return GetScalarAs<WORD>(s); }
    CArchive& operator>>(char& ch) { return GetScalarAs<BYTE>(ch); }
    CArchive& operator>>(wchar_t& ch) { return GetScalarAs<WORD>(ch); }
    CArchive& operator>>(unsigned& u) { return GetScalarAs<DWORD>(u); }
    CArchive& operator>>(bool& b) { return GetScalarAs<BYTE>(b); }

    CDocument* m_pDocument;
    UINT m_nObjectSchema;
    CString m_strFileName;

protected:
    // Makes at least nBytesNeeded more bytes readable at m_lpBufCur or
    // throws endOfFile.
    void FillBuffer(UINT nBytesNeeded);
    void CheckCount();
    // The next character without taking it; FALSE at the end.
    BOOL PeekChar(wchar_t& ch);

    UINT m_nMode;
    BOOL m_bUserBuf;
    int m_nBufSize;
    CFile* m_pFile;
    BYTE* m_lpBufCur;
    BYTE* m_lpBufMax;
    BYTE* m_lpBufStart;
    UINT m_nMapCount;
    CArchiveMaps* m_pMaps;

private:
    template <class T> CArchive& PutScalar(T value)
    {
        if (IsLoading())
            ThrowReadOnly();
        if (static_cast<size_t>(m_lpBufMax - m_lpBufCur) < sizeof(T)) {
            if (m_pFile == nullptr)
                ThrowClosed();
            Flush();
        }
        memcpy(m_lpBufCur, &value, sizeof(T));
        m_lpBufCur += sizeof(T);
        return *this;
    }
    template <class T> CArchive& GetScalar(T& value)
    {
        if (!IsLoading())
            ThrowWriteOnly();
        if (static_cast<size_t>(m_lpBufMax - m_lpBufCur) < sizeof(T))
            FillBuffer(static_cast<UINT>(sizeof(T) - (m_lpBufMax - m_lpBufCur)));
        memcpy(&value, m_lpBufCur, sizeof(T));
        m_lpBufCur += sizeof(T);
        return *this;
    }
    // Reads the fixed-size form a type is stored in (see operator<<).
    template <class Stored, class T> CArchive& GetScalarAs(T& value)
    {
        Stored stored;
        GetScalar(stored);
        value = static_cast<T>(stored);
        return *this;
    }
    [[noreturn]] void ThrowReadOnly() const;
    [[noreturn]] void ThrowWriteOnly() const;
    [[noreturn]] void ThrowClosed() const;
    [[noreturn]] void ThrowArchive(int nCause) const;
    void WriteClassName(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClassName(UINT* pSchema);
    void ReleaseMaps();
};

// Objects: null is tag 0; a repeated object is a reference to its index.
CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb);
CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb);
CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb);

// Strings: written in the Unicode form (0xFF, 0xFFFE, length, UTF-16LE);
// both the Unicode and the ANSI form are read.
CArchive& AFXAPI operator<<(CArchive& ar, const CString& str);
CArchive& AFXAPI operator>>(CArchive& ar, CString& str);
// Narrow strings: written in the ANSI form (length prefix, then the bytes);
// a Unicode-form string read into one converts through the ANSI code page.
CArchive& AFXAPI operator<<(CArchive& ar, const CStringA& str);
CArchive& AFXAPI operator>>(CArchive& ar, CStringA& str);
// A literal goes out as a string, not through the pointer-to-bool overload.
CArchive& AFXAPI operator<<(CArchive& ar, LPCWSTR lpsz);
CArchive& AFXAPI operator<<(CArchive& ar, LPCSTR lpsz);

// Geometry as raw little-endian 32-bit fields, no prefix.
CArchive& AFXAPI operator<<(CArchive& ar, const SIZE& size);
CArchive& AFXAPI operator<<(CArchive& ar, const POINT& point);
CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect);
CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size);
CArchive& AFXAPI operator>>(CArchive& ar, POINT& point);
CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect);
