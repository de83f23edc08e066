/*
 * Presents a storing CArchive as a sequential, write-only COM stream. Write forwards bytes to the
 * archive and turns an MFC exception into an HRESULT, keeping the exception object. After the COM
 * call returns, the owner calls ThrowKeptError to raise the original error again.
 */
#include "CArchiveStream.h"
#include "CArchive.h"
#include "CException.h"

CArchiveStream::CArchiveStream(CArchive* pArchive) : m_pArchive(pArchive), m_pError(nullptr), m_nRefs(1)
{
}

CArchiveStream::~CArchiveStream()
{
    // An error that was never rethrown is still owned here.
    if (m_pError != nullptr)
        m_pError->Delete();
}

void CArchiveStream::ThrowKeptError()
{
    // Ownership passes to the handler. The member is cleared before the throw, otherwise the
    // destructor could delete the exception while the stack unwinds.
    CException* pError = m_pError;
    m_pError = nullptr;
    if (pError != nullptr)
        throw pError;
}

STDMETHODIMP CArchiveStream::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISequentialStream) || IsEqualIID(riid, IID_IStream)) {
        *ppv = static_cast<IStream*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// The stream belongs to the stack frame that made it: the count is kept
// for the object's sake only.
STDMETHODIMP_(ULONG) CArchiveStream::AddRef() { return ++m_nRefs; }

// The count stops at 1 and nothing is deleted, so an extra Release cannot destroy a stack object.
STDMETHODIMP_(ULONG) CArchiveStream::Release() { return m_nRefs > 1 ? --m_nRefs : 1; }

STDMETHODIMP CArchiveStream::Read(void*, ULONG, ULONG* pcbRead)
{
    if (pcbRead != nullptr)
        *pcbRead = 0;
    return STG_E_ACCESSDENIED;
}

STDMETHODIMP CArchiveStream::Write(const void* pv, ULONG cb, ULONG* pcbWritten)
{
    if (pcbWritten != nullptr)
        *pcbWritten = 0;
    // A null pointer is accepted when cb is 0.
    if (cb != 0 && pv == nullptr)
        return STG_E_INVALIDPOINTER;
    // After one failed write the archive is not to be trusted with more.
    if (m_pError != nullptr || m_pArchive == nullptr || !m_pArchive->IsStoring())
        return STG_E_WRITEFAULT;
    try {
        m_pArchive->Write(pv, cb);
    } catch (CException* pError) {
        // Kept without Delete, so that its cause survives until ThrowKeptError; every later Write
        // fails while it is held.
        m_pError = pError;
        return STG_E_WRITEFAULT;
    }
    // CArchive::Write returns no count: it either throws or has taken all cb bytes.
    if (pcbWritten != nullptr)
        *pcbWritten = cb;
    return S_OK;
}

STDMETHODIMP CArchiveStream::Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) { return STG_E_INVALIDFUNCTION; }

STDMETHODIMP CArchiveStream::SetSize(ULARGE_INTEGER) { return STG_E_INVALIDFUNCTION; }

STDMETHODIMP CArchiveStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*)
{
    return STG_E_INVALIDFUNCTION;
}

// Reports success without flushing; written bytes may still sit in the archive's buffer.
STDMETHODIMP CArchiveStream::Commit(DWORD) { return S_OK; }

STDMETHODIMP CArchiveStream::Revert() { return STG_E_INVALIDFUNCTION; }

STDMETHODIMP CArchiveStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }

STDMETHODIMP CArchiveStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }

STDMETHODIMP CArchiveStream::Stat(STATSTG*, DWORD) { return STG_E_INVALIDFUNCTION; }

STDMETHODIMP CArchiveStream::Clone(IStream** ppstm)
{
    if (ppstm != nullptr)
        *ppstm = nullptr;
    return STG_E_INVALIDFUNCTION;
}
