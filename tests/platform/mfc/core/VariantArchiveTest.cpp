// The archive form of a variant beyond plain values: objects written as
// their class id and what they save of themselves, references and arrays
// as their type alone, the empty text as the null text; and reading, which
// never makes an object the data names.
#include <gtest/gtest.h>

#include "afx.h"
#include "afxdisp.h"
#include "CMemFile.h"

#include <ocidl.h>

#include <cstring>
#include <vector>

namespace variant_archive_test {

using Bytes = std::vector<BYTE>;

// {6A1B7C2D-3E4F-4051-8293-A4B5C6D7E8F9}
const CLSID kObjectClass = {0x6A1B7C2D, 0x3E4F, 0x4051, {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}};

// An object on the test's stack that saves a given run of bytes through the
// persistence interfaces it is told to offer.
class SavingObject : public IDispatch, public IPersistStream, public IPersistStreamInit {
public:
    bool bStream = false;      // offers IPersistStream
    bool bStreamInit = false;  // offers IPersistStreamInit
    Bytes saved;               // what Save writes, in two pieces
    HRESULT hrSave = S_OK;     // what Save answers when its writes went through
    int nSaves = 0;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch))
            *ppv = static_cast<IDispatch*>(this);
        else if (IsEqualIID(riid, IID_IPersistStream) && bStream)
            *ppv = static_cast<IPersistStream*>(this);
        else if (IsEqualIID(riid, IID_IPersistStreamInit) && bStreamInit)
            *ppv = static_cast<IPersistStreamInit*>(this);
        if (*ppv == nullptr)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++nRefs; }
    STDMETHODIMP_(ULONG) Release() override { return --nRefs; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP GetClassID(CLSID* pClassID) override
    {
        *pClassID = kObjectClass;
        return S_OK;
    }
    STDMETHODIMP IsDirty() override { return S_OK; }
    STDMETHODIMP Load(IStream*) override { return E_NOTIMPL; }
    STDMETHODIMP Save(IStream* pStream, BOOL) override
    {
        nSaves++;
        const ULONG nHalf = (ULONG)saved.size() / 2;
        ULONG nWritten = 0;
        HRESULT hr = pStream->Write(saved.data(), nHalf, &nWritten);
        if (SUCCEEDED(hr))
            hr = pStream->Write(saved.data() + nHalf, (ULONG)saved.size() - nHalf, &nWritten);
        return FAILED(hr) ? hr : hrSave;
    }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP InitNew() override { return S_OK; }

    ULONG nRefs = 1;
};

VARIANT ObjectVariant(VARTYPE vt, SavingObject* pObject)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = vt;
    v.pdispVal = pObject != nullptr ? static_cast<IDispatch*>(pObject) : nullptr;
    return v;
}

Bytes Stored(const VARIANT& v)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << COleVariant(v) << (DWORD)0xA5A5A5A5;
        ar.Close();
    }
    const ULONGLONG nLength = file.GetLength();
    BYTE* pBytes = file.Detach();
    Bytes bytes(pBytes, pBytes + nLength);
    free(pBytes);
    return bytes;
}

void Append(Bytes& bytes, const void* p, size_t n)
{
    const BYTE* pb = static_cast<const BYTE*>(p);
    bytes.insert(bytes.end(), pb, pb + n);
}

// Reads a text and then the variant under test from the bytes after it; the
// text read first stays whatever becomes of the second read.
bool ReadAfterText(const Bytes& bytes, COleVariant& first, COleVariant& second)
{
    Bytes all = Stored(COleVariant(L"first"));
    all.resize(all.size() - 4);  // without its marker
    all.insert(all.end(), bytes.begin(), bytes.end());
    CMemFile file(all.data(), (UINT)all.size());
    CArchive ar(&file, CArchive::load);
    bool bRefused = false;
    try {
        ar >> first >> second;
    } catch (CArchiveException* e) {
        bRefused = true;
        e->Delete();
    }
    ar.Abort();
    return bRefused;
}

// An object is its class id (Data1, Data2, Data3, Data4) and then what it
// saves of itself, through either persistence interface. Read back, the
// class id is refused before anything is made: the target keeps its value
// and what was read before stays.
TEST(VariantArchive, AnObjectIsItsClassIdAndWhatItSavesAndIsRefusedOnReading)
{
    struct Case {
        const char* name;
        VARTYPE vt;
        bool bStream;
        bool bStreamInit;
    } const cases[] = {
        {"unknown, stream", VT_UNKNOWN, true, false},
        {"dispatch, stream", VT_DISPATCH, true, false},
        {"dispatch, stream with init only", VT_DISPATCH, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavingObject object;
        object.bStream = c.bStream;
        object.bStreamInit = c.bStreamInit;
        object.saved = {1, 2, 3, 4, 5, 6, 7};
        Bytes written;
        ASSERT_NO_THROW(written = Stored(ObjectVariant(c.vt, &object)));
        EXPECT_EQ(1, object.nSaves);
        EXPECT_EQ(1u, object.nRefs);  // nothing kept hold of it
        Bytes expected = {(BYTE)c.vt, 0};
        Append(expected, &kObjectClass.Data1, 4);
        Append(expected, &kObjectClass.Data2, 2);
        Append(expected, &kObjectClass.Data3, 2);
        Append(expected, kObjectClass.Data4, 8);
        expected.insert(expected.end(), object.saved.begin(), object.saved.end());
        expected.insert(expected.end(), {0xA5, 0xA5, 0xA5, 0xA5});
        EXPECT_EQ(expected, written);

        COleVariant first, second(L"kept");
        EXPECT_TRUE(ReadAfterText(written, first, second));
        EXPECT_TRUE(first == COleVariant(L"first"));
        EXPECT_TRUE(second == COleVariant(L"kept"));
    }
}

// An object that cannot save itself, or fails to, has no archive form: the
// write throws and leaves nothing of the value behind; an archive that
// fails under the object's writes throws its own error.
TEST(VariantArchive, AnObjectThatCannotSaveItselfIsNotWritten)
{
    SavingObject silent;  // no persistence interface
    SavingObject failing;
    failing.bStream = true;
    failing.saved = {9, 9};
    failing.hrSave = E_FAIL;
    struct Case {
        const char* name;
        VARIANT v;
        const CRuntimeClass* pThrown;
    } const cases[] = {
        {"no persistence", ObjectVariant(VT_UNKNOWN, &silent), RUNTIME_CLASS(CNotSupportedException)},
        {"no object", ObjectVariant(VT_DISPATCH, nullptr), RUNTIME_CLASS(CNotSupportedException)},
        {"a failed save", ObjectVariant(VT_UNKNOWN, &failing), RUNTIME_CLASS(COleException)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        const CRuntimeClass* pThrown = nullptr;
        try {
            ar << COleVariant(c.v);
        } catch (CException* e) {
            pThrown = e->GetRuntimeClass();
            e->Delete();
        }
        EXPECT_EQ(c.pThrown, pThrown);
        if (c.pThrown == RUNTIME_CLASS(CNotSupportedException)) {
            ar.Close();
            EXPECT_EQ(0u, file.GetLength());
        } else {
            ar.Abort();
        }
    }
    EXPECT_EQ(1u, silent.nRefs);
    EXPECT_EQ(1u, failing.nRefs);

    // A file that cannot grow: the archive's own error, after the object
    // returned.
    SavingObject big;
    big.bStream = true;
    big.saved.assign(16384, 0x42);
    BYTE buffer[64] = {};
    CMemFile fixed(buffer, sizeof(buffer));
    CArchive ar(&fixed, CArchive::store);
    const CRuntimeClass* pThrown = nullptr;
    try {
        ar << COleVariant(ObjectVariant(VT_UNKNOWN, &big));
    } catch (CException* e) {
        pThrown = e->GetRuntimeClass();
        e->Delete();
    }
    EXPECT_EQ(RUNTIME_CLASS(CMemoryException), pThrown);
    EXPECT_EQ(1, big.nSaves);
    EXPECT_EQ(1u, big.nRefs);
    ar.Abort();
}

// A reference or an array is written as its type alone; such a type read
// back has nothing to refer to and is refused, the target kept.
TEST(VariantArchive, ReferencesAndArraysAreTheirTypeAlone)
{
    LONG nReferred = 7;
    VARIANT varReferred;
    ::VariantInit(&varReferred);
    SAFEARRAY* pArray = ::SafeArrayCreateVector(VT_I4, 0, 3);
    ASSERT_NE(nullptr, pArray);
    struct Case {
        const char* name;
        VARIANT v;
    };
    Case cases[] = {{"long by reference", {}}, {"variant by reference", {}}, {"array of longs", {}}};
    cases[0].v.vt = VT_I4 | VT_BYREF;
    cases[0].v.plVal = &nReferred;
    cases[1].v.vt = VT_VARIANT | VT_BYREF;
    cases[1].v.pvarVal = &varReferred;
    cases[2].v.vt = VT_ARRAY | VT_I4;
    cases[2].v.parray = pArray;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes written;
        ASSERT_NO_THROW(written = Stored(c.v));
        const Bytes expected = {(BYTE)(c.v.vt & 0xFF), (BYTE)(c.v.vt >> 8), 0xA5, 0xA5, 0xA5, 0xA5};
        EXPECT_EQ(expected, written);
        COleVariant first, second(L"kept");
        EXPECT_TRUE(ReadAfterText(written, first, second));
        EXPECT_TRUE(first == COleVariant(L"first"));
        EXPECT_TRUE(second == COleVariant(L"kept"));
    }
    ::SafeArrayDestroy(pArray);
}

// No text, whether an empty BSTR or the null one, reads back as the null
// BSTR.
TEST(VariantArchive, NoTextReadsBackAsTheNullText)
{
    const COleVariant varEmpty(L"");
    ASSERT_NE(nullptr, varEmpty.bstrVal);
    VARIANT varNull;
    ::VariantInit(&varNull);
    varNull.vt = VT_BSTR;
    varNull.bstrVal = nullptr;
    for (const VARIANT* pv : {static_cast<const VARIANT*>(&varEmpty), static_cast<const VARIANT*>(&varNull)}) {
        const VARIANT& v = *pv;
        const Bytes written = Stored(v);
        const Bytes expected = {VT_BSTR, 0, 0, 0, 0, 0, 0xA5, 0xA5, 0xA5, 0xA5};
        EXPECT_EQ(expected, written);
        CMemFile file(const_cast<BYTE*>(written.data()), (UINT)written.size());
        CArchive ar(&file, CArchive::load);
        COleVariant back(L"before");
        DWORD dwAfter = 0;
        ar >> back >> dwAfter;
        ar.Close();
        EXPECT_EQ(VT_BSTR, back.vt);
        EXPECT_EQ(nullptr, back.bstrVal);
        EXPECT_EQ(0xA5A5A5A5u, dwAfter);
    }
}

}  // namespace variant_archive_test
