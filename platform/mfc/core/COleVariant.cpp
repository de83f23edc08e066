/*
 * Gives a VARIANT value semantics: copies go through VariantCopy, moves take the bytes and empty
 * the source, and the destructor frees what is held. Constructors call VariantInit before anything
 * else, because the assignments some of them rely on read or clear the old value. Failed system
 * calls become exceptions through one helper. The archive operators write a type word and then the
 * value; reading fills a local variant and moves it to the target only when complete.
 */
#include "COleVariant.h"
#include "CArchive.h"
#include "CArchiveException.h"
#include "CArchiveStream.h"
#include "CMemoryException.h"
#include "CNotSupportedException.h"
#include "COleDateTime.h"
#include "COleException.h"

#include <ocidl.h>

#include <cstring>
#include <vector>

namespace ole_variant_impl {

// Success codes such as S_FALSE pass. Lack of memory becomes a memory exception, so handlers for
// it need not look into OLE status codes; any other failure keeps its code in a COleException.
void Check(HRESULT hr)
{
    if (FAILED(hr)) {
        if (hr == E_OUTOFMEMORY)
            AfxThrowMemoryException();
        AfxThrowOleException(hr);
    }
}

BSTR AllocString(LPCWSTR psz)
{
    // A null pointer becomes an empty BSTR. SysAllocString answers null for null input, so this
    // substitution also lets a null result below mean only that memory ran out.
    BSTR b = SysAllocString(psz ? psz : L"");
    if (b == nullptr)
        AfxThrowMemoryException();
    return b;
}

// Text of a BSTR read from an archive: read in pieces so that a damaged
// length ends in endOfFile rather than a huge allocation.
BSTR ReadBstr(CArchive& ar, DWORD nBytes)
{
    const DWORD kChunk = 0x10000;
    std::vector<char> bytes;
    // The buffer grows by at most 64 KB before the data for it has arrived. For 150000 bytes the
    // pieces are 65536, 65536 and 18928.
    for (DWORD done = 0; done < nBytes;) {
        DWORD n = std::min(kChunk, nBytes - done);
        bytes.resize(done + n);
        if (ar.Read(bytes.data() + done, n) != n)
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        done += n;
    }
    // The length is in bytes, so embedded zeros and an odd byte count are kept.
    BSTR b = SysAllocStringByteLen(bytes.empty() ? "" : bytes.data(), nBytes);
    if (b == nullptr)
        AfxThrowMemoryException();
    return b;
}

// Releases an interface pointer when the scope ends, thrown out of or not.
class ReleaseOnExit {
public:
    // Takes over the reference the caller already holds; no AddRef is made.
    explicit ReleaseOnExit(IUnknown* p) : m_p(p) {}
    ~ReleaseOnExit()
    {
        if (m_p != nullptr)
            m_p->Release();
    }
    // A copy would release the same reference twice.
    ReleaseOnExit(const ReleaseOnExit&) = delete;
    ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

private:
    IUnknown* m_p;
};

// An object: its class id, then what it saves of itself through its
// persistence interface. An object that cannot save itself has no archive
// form, and nothing is written for it.
void WriteObject(CArchive& ar, VARTYPE vt, IUnknown* pUnknown)
{
    IPersistStream* pPersist = nullptr;
    IPersistStreamInit* pPersistInit = nullptr;
    // IPersistStream is preferred, and IPersistStreamInit is asked for only when that fails. One
    // pointer at most is set, and the later steps choose by which one it is.
    if (pUnknown == nullptr ||
        (FAILED(pUnknown->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&pPersist))) &&
         FAILED(pUnknown->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&pPersistInit)))))
        AfxThrowNotSupportedException();
    ReleaseOnExit release(pPersist != nullptr ? static_cast<IUnknown*>(pPersist) : pPersistInit);
    CLSID clsid = {};
    // The class id is fetched before the first write, so a failure up to here leaves the archive
    // untouched.
    Check(pPersist != nullptr ? pPersist->GetClassID(&clsid) : pPersistInit->GetClassID(&clsid));
    ar << (WORD)vt;
    ar << (DWORD)clsid.Data1 << (WORD)clsid.Data2 << (WORD)clsid.Data3;
    ar.Write(clsid.Data4, sizeof(clsid.Data4));
    // Saving for the archive leaves the object as dirty as it was.
    CArchiveStream stream(&ar);
    const HRESULT hr = pPersist != nullptr ? pPersist->Save(&stream, FALSE) : pPersistInit->Save(&stream, FALSE);
    // Comes before the check of hr, so an error kept by the stream takes precedence over the
    // status the object returned from Save.
    stream.ThrowKeptError();
    Check(hr);
}

}  // namespace ole_variant_impl

COleVariant::COleVariant() noexcept
{
    VariantInit(this);
}

COleVariant::COleVariant(const VARIANT& varSrc)
{
    // VariantCopy clears its destination first, so uninitialised bytes here could be taken for
    // something to free.
    VariantInit(this);
    ole_variant_impl::Check(VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
}

COleVariant::COleVariant(LPCVARIANT pSrc)
{
    VariantInit(this);
    // A null pointer leaves the variant VT_EMPTY.
    if (pSrc != nullptr)
        ole_variant_impl::Check(VariantCopy(this, const_cast<VARIANT*>(pSrc)));
}

// The cast selects the VARIANT constructor; without it this one would delegate to itself.
COleVariant::COleVariant(const COleVariant& varSrc) : COleVariant(static_cast<const VARIANT&>(varSrc))
{
}

COleVariant::COleVariant(COleVariant&& varSrc) noexcept
{
    std::memcpy(static_cast<VARIANT*>(this), static_cast<VARIANT*>(&varSrc), sizeof(VARIANT));
    // Ownership has moved with the bytes, so the source must be emptied or both destructors would
    // free the same value.
    VariantInit(&varSrc);
}

COleVariant::COleVariant(LPCTSTR lpszSrc)
{
    VariantInit(this);
    *this = lpszSrc;
}

COleVariant::COleVariant(LPCTSTR lpszSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    SetString(lpszSrc, vtSrc);
}

COleVariant::COleVariant(const CString& strSrc)
{
    VariantInit(this);
    *this = strSrc;
}

COleVariant::COleVariant(BYTE nSrc)
{
    VariantInit(this);
    vt = VT_UI1;
    bVal = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    // A type other than VT_BOOL gives VT_I2.
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        // VARIANT_TRUE is -1, so a source of 1 is stored as -1.
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I2;
        iVal = nSrc;
    }
}

COleVariant::COleVariant(long lSrc, VARTYPE vtSrc)
{
    VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (vtSrc == VT_ERROR) {
        vt = VT_ERROR;
        scode = lSrc;
    } else {
        vt = VT_I4;
        lVal = lSrc;
    }
}

// On Windows long is as wide as int, so the cast loses nothing.
COleVariant::COleVariant(int nSrc, VARTYPE vtSrc) : COleVariant((long)nSrc, vtSrc)
{
}

COleVariant::COleVariant(LONGLONG nSrc)
{
    VariantInit(this);
    vt = VT_I8;
    llVal = nSrc;
}

COleVariant::COleVariant(ULONGLONG nSrc)
{
    VariantInit(this);
    vt = VT_UI8;
    ullVal = nSrc;
}

COleVariant::COleVariant(float fltSrc)
{
    VariantInit(this);
    vt = VT_R4;
    fltVal = fltSrc;
}

COleVariant::COleVariant(double dblSrc)
{
    VariantInit(this);
    vt = VT_R8;
    dblVal = dblSrc;
}

COleVariant::COleVariant(const COleDateTime& timeSrc)
{
    VariantInit(this);
    *this = timeSrc;
}

COleVariant::~COleVariant()
{
    // The result is ignored because a destructor must not throw; Clear is the variant that reports
    // failure.
    VariantClear(this);
}

void COleVariant::Clear()
{
    ole_variant_impl::Check(VariantClear(this));
}

void COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc)
{
    if (pSrc == nullptr)
        pSrc = this;
    // The shortcut holds only for conversion in place. With another source of the same type the
    // value still has to be copied over.
    if (pSrc == this && vt == vartype)
        return;
    ole_variant_impl::Check(VariantChangeType(this, pSrc, 0, vartype));
}

void COleVariant::Attach(VARIANT& varSrc)
{
    // The old value is freed first, since the byte copy would otherwise leak it.
    Clear();
    std::memcpy(static_cast<VARIANT*>(this), &varSrc, sizeof(VARIANT));
    // Only one side may own the value; the caller's variant must not free it any more.
    varSrc.vt = VT_EMPTY;
}

VARIANT COleVariant::Detach()
{
    VARIANT v;
    std::memcpy(&v, static_cast<VARIANT*>(this), sizeof(VARIANT));
    // The caller now owns the returned value and has to clear it; this object's destructor finds
    // nothing to free.
    vt = VT_EMPTY;
    return v;
}

void COleVariant::SetString(LPCTSTR lpszSrc, VARTYPE vtSrc)
{
    // Only wide strings exist in this build: VT_BSTRT is VT_BSTR.
    (void)vtSrc;
    *this = lpszSrc;
}

COleVariant& COleVariant::operator=(const VARIANT& varSrc)
{
    // Assigning a variant to itself is skipped. Otherwise VariantCopy frees the old value as part
    // of the copy.
    if (static_cast<const VARIANT*>(this) != &varSrc)
        ole_variant_impl::Check(VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
    return *this;
}

COleVariant& COleVariant::operator=(LPCVARIANT pSrc)
{
    if (pSrc == nullptr) {
        Clear();
        return *this;
    }
    return *this = *pSrc;
}

COleVariant& COleVariant::operator=(const COleVariant& varSrc)
{
    // The cast leads to the VARIANT overload, which also handles self-assignment.
    return *this = static_cast<const VARIANT&>(varSrc);
}

COleVariant& COleVariant::operator=(COleVariant&& varSrc) noexcept
{
    if (this != &varSrc) {
        // The result goes unchecked because this operator is noexcept.
        VariantClear(this);
        std::memcpy(static_cast<VARIANT*>(this), static_cast<VARIANT*>(&varSrc), sizeof(VARIANT));
        VariantInit(&varSrc);
    }
    return *this;
}

COleVariant& COleVariant::operator=(LPCTSTR lpszSrc)
{
    // The new string is made before the old one is cleared: lpszSrc may point into this variant's
    // own text, and a failed allocation leaves the old value in place.
    BSTR b = ole_variant_impl::AllocString(lpszSrc);
    Clear();
    vt = VT_BSTR;
    bstrVal = b;
    return *this;
}

COleVariant& COleVariant::operator=(const CString& strSrc)
{
    BSTR b = strSrc.AllocSysString();
    Clear();
    vt = VT_BSTR;
    bstrVal = b;
    return *this;
}

COleVariant& COleVariant::operator=(BYTE nSrc)
{
    Clear();
    vt = VT_UI1;
    bVal = nSrc;
    return *this;
}

COleVariant& COleVariant::operator=(short nSrc)
{
    // Keeps a boolean a boolean, as MFC does.
    if (vt == VT_BOOL) {
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
        return *this;
    }
    Clear();
    vt = VT_I2;
    iVal = nSrc;
    return *this;
}

COleVariant& COleVariant::operator=(long lSrc)
{
    // The current type decides how the number is stored: a boolean stays a boolean, so 5 becomes
    // VARIANT_TRUE, and an error takes the number as its code. Any other type is replaced by
    // VT_I4.
    if (vt == VT_BOOL) {
        boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
        return *this;
    }
    if (vt == VT_ERROR) {
        scode = lSrc;
        return *this;
    }
    Clear();
    vt = VT_I4;
    lVal = lSrc;
    return *this;
}

COleVariant& COleVariant::operator=(int nSrc)
{
    return *this = (long)nSrc;
}

COleVariant& COleVariant::operator=(LONGLONG nSrc)
{
    Clear();
    vt = VT_I8;
    llVal = nSrc;
    return *this;
}

COleVariant& COleVariant::operator=(ULONGLONG nSrc)
{
    Clear();
    vt = VT_UI8;
    ullVal = nSrc;
    return *this;
}

COleVariant& COleVariant::operator=(float fltSrc)
{
    Clear();
    vt = VT_R4;
    fltVal = fltSrc;
    return *this;
}

COleVariant& COleVariant::operator=(double dblSrc)
{
    Clear();
    vt = VT_R8;
    dblVal = dblSrc;
    return *this;
}

// The date's status picks the type: a valid date becomes VT_DATE, a null one VT_NULL, and any
// other status a VT_ERROR holding DISP_E_OVERFLOW.
COleVariant& COleVariant::operator=(const COleDateTime& dateSrc)
{
    Clear();
    if (dateSrc.GetStatus() == COleDateTime::valid) {
        vt = VT_DATE;
        date = dateSrc.m_dt;
    } else if (dateSrc.GetStatus() == COleDateTime::null) {
        vt = VT_NULL;
    } else {
        vt = VT_ERROR;
        scode = DISP_E_OVERFLOW;
    }
    return *this;
}

bool COleVariant::operator==(const VARIANT& v) const
{
    // No conversion is tried: 5 as VT_I2 differs from 5 as VT_I4.
    if (vt != v.vt)
        return false;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_BOOL: return (boolVal != 0) == (v.boolVal != 0);
    // Signed and unsigned types of one width share their storage in the union, so comparing one
    // member serves both.
    case VT_I1:
    case VT_UI1: return bVal == v.bVal;
    case VT_I2:
    case VT_UI2: return iVal == v.iVal;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT: return lVal == v.lVal;
    case VT_ERROR: return scode == v.scode;
    case VT_I8:
    case VT_UI8: return llVal == v.llVal;
    case VT_CY: return cyVal.int64 == v.cyVal.int64;
    case VT_R4: return fltVal == v.fltVal;
    case VT_R8: return dblVal == v.dblVal;
    case VT_DATE: return date == v.date;
    case VT_BSTR: {
        // Lengths are in bytes and a null BSTR has length 0, so it equals an empty one. The test
        // for 0 also keeps memcmp away from null pointers.
        UINT a = SysStringByteLen(bstrVal);
        return a == SysStringByteLen(v.bstrVal) &&
               (a == 0 || std::memcmp(bstrVal, v.bstrVal, a) == 0);
    }
    case VT_DISPATCH:
    // Compares interface pointers, not the objects behind them.
    case VT_UNKNOWN: return punkVal == v.punkVal;
    default:
        // VarCmp returns VARCMP_EQ only for equal values, so a failure code also counts as not
        // equal.
        return VarCmp(const_cast<VARIANT*>(static_cast<const VARIANT*>(this)),
                      const_cast<VARIANT*>(&v), LOCALE_USER_DEFAULT, 0) == (HRESULT)VARCMP_EQ;
    }
}

bool COleVariant::operator==(LPCVARIANT pSrc) const
{
    // Null equals nothing, not even a VT_EMPTY variant.
    return pSrc != nullptr && *this == *pSrc;
}

CArchive& AFXAPI operator<<(CArchive& ar, COleVariant varSrc)
{
    // Objects branch off before the type word is written, because WriteObject writes it itself
    // once it knows that the object can be saved.
    if (varSrc.vt == VT_UNKNOWN || varSrc.vt == VT_DISPATCH) {
        ole_variant_impl::WriteObject(ar, varSrc.vt, varSrc.punkVal);
        return ar;
    }
    ar << (WORD)varSrc.vt;
    switch (varSrc.vt) {
    case VT_EMPTY:
    case VT_NULL:
    // The type alone: these come back as zero of their type.
    case VT_DECIMAL:
    case VT_INT:
    case VT_UINT: break;
    case VT_BOOL: ar << (WORD)(varSrc.boolVal ? 0xFFFF : 0); break;
    case VT_UI1: ar << varSrc.bVal; break;
    case VT_I1: ar << (BYTE)varSrc.cVal; break;
    case VT_I2: ar << (WORD)varSrc.iVal; break;
    case VT_UI2: ar << (WORD)varSrc.uiVal; break;
    case VT_I4: ar << (LONG)varSrc.lVal; break;
    case VT_UI4: ar << (DWORD)varSrc.ulVal; break;
    case VT_ERROR: ar << (LONG)varSrc.scode; break;
    case VT_CY: ar << (LONGLONG)varSrc.cyVal.int64; break;
    case VT_R4: ar << varSrc.fltVal; break;
    case VT_R8: ar << varSrc.dblVal; break;
    case VT_DATE: ar << (double)varSrc.date; break;
    case VT_I8: ar << (LONGLONG)varSrc.llVal; break;
    case VT_UI8: ar << (ULONGLONG)varSrc.ullVal; break;
    case VT_BSTR: {
        // Counts bytes, not characters: "abc" is written as 6 followed by 6 bytes. Null and empty
        // strings both give 0.
        DWORD n = varSrc.bstrVal ? SysStringByteLen(varSrc.bstrVal) : 0;
        ar << n;
        if (n != 0)
            ar.Write(varSrc.bstrVal, n);
        break;
    }
    default:
        // A reference, an array and any other type: the type word alone.
        break;
    }
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, COleVariant& varSrc)
{
    WORD type;
    ar >> type;
    // Values are read into this local, so an exception midway leaves varSrc as it was.
    COleVariant v;
    switch (type) {
    case VT_EMPTY:
    case VT_NULL: break;
    // Nothing follows these types: a zero value of the type.
    case VT_DECIMAL: v.decVal = DECIMAL(); break;
    case VT_INT: v.intVal = 0; break;
    case VT_UINT: v.uintVal = 0; break;
    case VT_BOOL: {
        WORD w;
        ar >> w;
        // Any nonzero word becomes VARIANT_TRUE.
        v.boolVal = w ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    }
    case VT_UI1: ar >> v.bVal; break;
    case VT_I1: {
        BYTE b;
        ar >> b;
        v.cVal = (CHAR)b;
        break;
    }
    case VT_I2: {
        WORD w;
        ar >> w;
        v.iVal = (SHORT)w;
        break;
    }
    case VT_UI2: {
        WORD w;
        ar >> w;
        v.uiVal = w;
        break;
    }
    case VT_UI4: {
        DWORD dw;
        ar >> dw;
        v.ulVal = dw;
        break;
    }
    case VT_I4:
    case VT_ERROR: {
        LONG l;
        ar >> l;
        // Serves VT_ERROR as well, since scode shares this storage.
        v.lVal = l;
        break;
    }
    case VT_CY: {
        LONGLONG ll;
        ar >> ll;
        v.cyVal.int64 = ll;
        break;
    }
    case VT_R4: ar >> v.fltVal; break;
    case VT_R8: ar >> v.dblVal; break;
    case VT_DATE: {
        double d;
        ar >> d;
        v.date = d;
        break;
    }
    case VT_I8: {
        LONGLONG ll;
        ar >> ll;
        v.llVal = ll;
        break;
    }
    case VT_UI8: {
        ULONGLONG ull;
        ar >> ull;
        v.ullVal = ull;
        break;
    }
    case VT_BSTR: {
        DWORD n;
        ar >> n;
        // No text is the null BSTR, as the type allows.
        v.bstrVal = n != 0 ? ole_variant_impl::ReadBstr(ar, n) : nullptr;
        break;
    }
    case VT_UNKNOWN:
    case VT_DISPATCH:
        // The data would choose the class of an object made here: data
        // from outside never does. The read ends before the class id.
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    default:
        // A reference or an array came without what it refers to, and other
        // types have no value that could be read: the data is refused.
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    }
    // Set last for two reasons. Until now v counts as VT_EMPTY, so an exception during reading
    // frees no half-read value; and decVal overlaps vt in a VARIANT, so storing a decimal would
    // wipe a type set earlier.
    v.vt = type;
    // The move frees the old value of varSrc and leaves v empty.
    varSrc = std::move(v);
    return ar;
}
