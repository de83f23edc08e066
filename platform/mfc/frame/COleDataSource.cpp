/*
 * Offers data to other programs through an embedded IDataObject whose reference count is that of
 * the owning COleDataSource. The Cache and DelayRender methods fill m_cache; an entry whose medium
 * is TYMED_NULL is produced on request through OnRenderData. A receiver's GetData finds its entry
 * with Lookup and gets a copy, a shared medium or freshly rendered data. Formats should be in the
 * cache before SetClipboard or DoDragDrop exposes the object. g_pClipboardSource remembers the
 * last source placed on the clipboard, without holding a reference.
 */
#include "COleDataSource.h"
#include "COleDataObject.h"
#include "COleDropSource.h"
#include "CSharedFile.h"
#include <shlobj.h>

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

namespace afxdatasrc_detail {

// The source that last went to the clipboard (while it is there).
COleDataSource* g_pClipboardSource = nullptr;

// A copy of an HGLOBAL medium for a caller of GetData.
HGLOBAL CopyGlobal(HGLOBAL hSrc)
{
    // GlobalSize gives the allocated size, which can exceed the size asked for, so the copy may
    // carry extra bytes at its end.
    SIZE_T nSize = ::GlobalSize(hSrc);
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, nSize ? nSize : 1);
    if (!hCopy)
        return nullptr;
    void* pSrc = ::GlobalLock(hSrc);
    void* pDst = ::GlobalLock(hCopy);
    if (pSrc && pDst)
        memcpy(pDst, pSrc, nSize);
    if (pDst)
        ::GlobalUnlock(hCopy);
    if (pSrc)
        ::GlobalUnlock(hSrc);
    if (!pSrc || !pDst) {
        ::GlobalFree(hCopy);
        return nullptr;
    }
    return hCopy;
}

}  // namespace afxdatasrc_detail

using namespace afxdatasrc_detail;

COleDataSource::COleDataSource() { m_xDataObject.m_pOwner = this; }

COleDataSource::~COleDataSource()
{
    // The global holds no reference, so it must be cleared before it dangles.
    if (g_pClipboardSource == this)
        g_pClipboardSource = nullptr;
    Empty();
}

// Both interfaces answer with the same pointer, as COM identity requires for IUnknown.
LPUNKNOWN COleDataSource::GetInterfaceHook(const void* iid)
{
    const IID& riid = *static_cast<const IID*>(iid);
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject))
        return &m_xDataObject;
    return nullptr;
}

void COleDataSource::Empty()
{
    for (INT_PTR i = 0; i < m_cache.GetSize(); i++) {
        CacheEntry* p = m_cache[i];
        // Entries still waiting to be rendered hold no medium to release.
        if (p->stgMedium.tymed != TYMED_NULL)
            ::ReleaseStgMedium(&p->stgMedium);
        if (p->formatEtc.ptd)
            ::CoTaskMemFree(p->formatEtc.ptd);
        delete p;
    }
    m_cache.RemoveAll();
}

// Returns an entry with an empty medium, which means "render on demand" until the caller fills it.
// An entry is replaced when format, aspect and index agree and the media overlap: one offered as
// HGLOBAL or ISTREAM (1 | 4 = 5) gives way to a new HGLOBAL one (5 & 1 = 1), while a pure ISTREAM
// entry (4 & 1 = 0) stays beside it. The target device is dropped and plays no part in matching.
COleDataSource::CacheEntry* COleDataSource::AddEntry(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    FORMATETC fe;
    AfxFillFormatEtc(lpFormatEtc, cfFormat, &fe);
    // "Any medium" cannot be promised by a source, so it becomes HGLOBAL.
    if (fe.tymed == (DWORD)-1)
        fe.tymed = TYMED_HGLOBAL;
    fe.ptd = nullptr;
    // A format cached again replaces the old entry.
    for (INT_PTR i = 0; i < m_cache.GetSize(); i++) {
        CacheEntry* p = m_cache[i];
        if (p->formatEtc.cfFormat == fe.cfFormat && p->formatEtc.dwAspect == fe.dwAspect &&
            p->formatEtc.lindex == fe.lindex && (p->formatEtc.tymed & fe.tymed)) {
            // The old medium is freed here, before the caller stores the new one, so a handle
            // already held by this entry must not be cached again.
            if (p->stgMedium.tymed != TYMED_NULL)
                ::ReleaseStgMedium(&p->stgMedium);
            ZeroMemory(&p->stgMedium, sizeof(STGMEDIUM));
            p->formatEtc = fe;
            p->bDelayFile = FALSE;
            return p;
        }
    }
    CacheEntry* p = new CacheEntry;
    p->formatEtc = fe;
    ZeroMemory(&p->stgMedium, sizeof(STGMEDIUM));
    p->bDelayFile = FALSE;
    m_cache.Add(p);
    return p;
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    if (!hGlobal)
        return;
    FORMATETC fe;
    AfxFillFormatEtc(lpFormatEtc, cfFormat, &fe);
    // The medium follows the handle actually supplied, whatever lpFormatEtc says.
    fe.tymed = TYMED_HGLOBAL;
    CacheEntry* p = AddEntry(cfFormat, &fe);
    p->stgMedium.tymed = TYMED_HGLOBAL;
    p->stgMedium.hGlobal = hGlobal;
    p->stgMedium.pUnkForRelease = nullptr;
}

// The structure is copied as it is, including any release object, so the caller must not release
// the medium afterwards. An empty medium is ignored, since it would read as a delayed entry.
void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (!lpStgMedium || lpStgMedium->tymed == TYMED_NULL)
        return;
    FORMATETC fe;
    AfxFillFormatEtc(lpFormatEtc, cfFormat, &fe);
    fe.tymed = lpStgMedium->tymed;
    CacheEntry* p = AddEntry(cfFormat, &fe);
    p->stgMedium = *lpStgMedium;
}

void COleDataSource::DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    FORMATETC fe;
    AfxFillFormatEtc(lpFormatEtc, cfFormat, &fe);
    if (fe.tymed == (DWORD)-1)
        fe.tymed = TYMED_HGLOBAL;
    // The entry is left with its empty medium; that alone makes GetData render it.
    AddEntry(cfFormat, &fe);
}

void COleDataSource::DelayRenderFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    FORMATETC fe;
    AfxFillFormatEtc(lpFormatEtc, cfFormat, &fe);
    fe.tymed = TYMED_HGLOBAL | TYMED_ISTREAM;
    AddEntry(cfFormat, &fe)->bDelayFile = TRUE;
}

// Returns the first match, or null. The media need just one bit in common. A requested index of -1
// accepts an entry with any index, but an entry stored with -1 does not answer a request for index
// 0.
COleDataSource::CacheEntry* COleDataSource::Lookup(LPFORMATETC lpFormatEtc)
{
    if (!lpFormatEtc)
        return nullptr;
    for (INT_PTR i = 0; i < m_cache.GetSize(); i++) {
        CacheEntry* p = m_cache[i];
        if (p->formatEtc.cfFormat == lpFormatEtc->cfFormat &&
            p->formatEtc.dwAspect == lpFormatEtc->dwAspect &&
            (p->formatEtc.tymed & lpFormatEtc->tymed) &&
            (lpFormatEtc->lindex == -1 || p->formatEtc.lindex == lpFormatEtc->lindex))
            return p;
    }
    return nullptr;
}

// The defaults decline; a derived class overrides the one that suits its data.
BOOL COleDataSource::OnRenderGlobalData(LPFORMATETC, HGLOBAL*) { return FALSE; }
BOOL COleDataSource::OnRenderFileData(LPFORMATETC, CFile*) { return FALSE; }

// Tries OnRenderGlobalData first and falls back to OnRenderFileData. Only requests that accept
// HGLOBAL are served here, so a derived class must override this to render another medium.
BOOL COleDataSource::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium)
{
    if (!(lpFormatEtc->tymed & TYMED_HGLOBAL))
        return FALSE;
    HGLOBAL hGlobal = nullptr;
    if (OnRenderGlobalData(lpFormatEtc, &hGlobal) && hGlobal) {
        lpStgMedium->tymed = TYMED_HGLOBAL;
        lpStgMedium->hGlobal = hGlobal;
        lpStgMedium->pUnkForRelease = nullptr;
        return TRUE;
    }
    // File rendering writes into shared memory.
    CSharedFile file(GMEM_MOVEABLE);
    if (!OnRenderFileData(lpFormatEtc, &file))
        return FALSE;
    lpStgMedium->tymed = TYMED_HGLOBAL;
    // Detach takes the memory out of the file, so the file's destructor does not free what the
    // receiver is given.
    lpStgMedium->hGlobal = file.Detach();
    lpStgMedium->pUnkForRelease = nullptr;
    return lpStgMedium->hGlobal != nullptr;
}

// The caller's reference is given up even when the clipboard refuses the source, so the caller
// must not use the pointer afterwards without a reference of its own.
void COleDataSource::SetClipboard()
{
    if (SUCCEEDED(::OleSetClipboard(&m_xDataObject)))
        g_pClipboardSource = this;
    // The clipboard holds the source now; our reference goes.
    InternalRelease();
}

// Flushing has the clipboard render the offered formats and drop its reference, which may delete
// the source. It lets the data survive the program's exit.
void PASCAL COleDataSource::FlushClipboard()
{
    if (g_pClipboardSource)
        ::OleFlushClipboard();
}

COleDataSource* PASCAL COleDataSource::GetClipboardOwner()
{
    // Another program may have replaced the clipboard while our source is still alive, so the
    // remembered pointer is checked with OLE.
    if (g_pClipboardSource && ::OleIsCurrentClipboard(&g_pClipboardSource->m_xDataObject) == S_OK)
        return g_pClipboardSource;
    return nullptr;
}

// Blocks until the drag ends. The default drop source lives on the stack, which works because its
// constructor sets a reference count of 0 so that releases do not delete it.
DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag,
                                      COleDropSource* pDropSource)
{
    COleDropSource dropSourceDefault;
    if (!pDropSource)
        pDropSource = &dropSourceDefault;
    if (lpRectStartDrag)
        pDropSource->m_rectStartDrag = *lpRectStartDrag;
    else
        pDropSource->m_rectStartDrag.SetRectEmpty();
    // Must be FALSE until OnBeginDrag succeeds: QueryContinueDrag reads it to tell a drop from a
    // cancel when the button comes up.
    pDropSource->m_bDragStarted = FALSE;
    // The drag begins only once the mouse leaves the start rectangle.
    if (!pDropSource->OnBeginDrag(CWnd::GetFocus()))
        return DROPEFFECT_NONE;
    pDropSource->m_bDragStarted = TRUE;
    DWORD dwResult = DROPEFFECT_NONE;
    HRESULT hr = ::DoDragDrop(&m_xDataObject, pDropSource->GetDropSource(), dwEffects, &dwResult);
    // A cancelled or failed drag reports no effect, whatever value the target last left in
    // dwResult.
    if (hr != DRAGDROP_S_DROP)
        dwResult = DROPEFFECT_NONE;
    return dwResult;
}

// ---------------------------------------------------------------------------
// IDataObject

#define AFX_DATASRC_THIS COleDataSource* pThis = m_pOwner

// Counting on the owner keeps the whole source alive while a receiver holds this embedded
// interface.
STDMETHODIMP_(ULONG) COleDataSource::XDataObject::AddRef()
{
    return m_pOwner->ExternalAddRef();
}

STDMETHODIMP_(ULONG) COleDataSource::XDataObject::Release()
{
    return m_pOwner->ExternalRelease();
}

STDMETHODIMP COleDataSource::XDataObject::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    return (HRESULT)m_pOwner->ExternalQueryInterface(&iid, ppvObj);
}

STDMETHODIMP COleDataSource::XDataObject::GetData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium)
{
    AFX_DATASRC_THIS;
    if (!lpFormatEtc || !lpStgMedium)
        return E_INVALIDARG;
    CacheEntry* p = pThis->Lookup(lpFormatEtc);
    if (!p)
        return DV_E_FORMATETC;
    ZeroMemory(lpStgMedium, sizeof(STGMEDIUM));
    if (p->stgMedium.tymed == TYMED_NULL) {
        FORMATETC fe = *lpFormatEtc;
        // Asks for media that both sides accept: a request for 1 | 4 against an entry offering 1
        // renders with 1. The result goes to the receiver and is not cached, so the next request
        // renders again.
        fe.tymed &= p->formatEtc.tymed;
        try {
            if (!pThis->OnRenderData(&fe, lpStgMedium))
                return DV_E_FORMATETC;
        } catch (CException* e) {
            // MFC exceptions must not cross the COM boundary; whichever kind was thrown, the
            // receiver sees E_OUTOFMEMORY.
            e->Delete();
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }
    // The caller gets its own copy of an HGLOBAL; other media are shared
    // and kept alive by a reference to us.
    if (p->stgMedium.tymed == TYMED_HGLOBAL) {
        HGLOBAL hCopy = CopyGlobal(p->stgMedium.hGlobal);
        if (!hCopy)
            return E_OUTOFMEMORY;
        lpStgMedium->tymed = TYMED_HGLOBAL;
        lpStgMedium->hGlobal = hCopy;
        lpStgMedium->pUnkForRelease = nullptr;
        return S_OK;
    }
    *lpStgMedium = p->stgMedium;
    // ReleaseStgMedium releases the stream or storage as well as the release object, so the
    // receiver's copy needs its own reference.
    if (lpStgMedium->tymed == TYMED_ISTREAM && lpStgMedium->pstm)
        lpStgMedium->pstm->AddRef();
    else if (lpStgMedium->tymed == TYMED_ISTORAGE && lpStgMedium->pstg)
        lpStgMedium->pstg->AddRef();
    lpStgMedium->pUnkForRelease = this;
    AddRef();
    return S_OK;
}

// Copies into a block the receiver allocated. Delayed entries are refused, because their medium is
// still TYMED_NULL, and a block smaller than the cached one is rejected before anything is
// written.
STDMETHODIMP COleDataSource::XDataObject::GetDataHere(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium)
{
    AFX_DATASRC_THIS;
    if (!lpFormatEtc || !lpStgMedium || lpStgMedium->tymed != TYMED_HGLOBAL || !lpStgMedium->hGlobal)
        return E_INVALIDARG;
    CacheEntry* p = pThis->Lookup(lpFormatEtc);
    if (!p || p->stgMedium.tymed != TYMED_HGLOBAL)
        return DV_E_FORMATETC;
    SIZE_T nSize = ::GlobalSize(p->stgMedium.hGlobal);
    if (::GlobalSize(lpStgMedium->hGlobal) < nSize)
        return STG_E_MEDIUMFULL;
    void* pSrc = ::GlobalLock(p->stgMedium.hGlobal);
    void* pDst = ::GlobalLock(lpStgMedium->hGlobal);
    if (pSrc && pDst)
        memcpy(pDst, pSrc, nSize);
    if (pDst)
        ::GlobalUnlock(lpStgMedium->hGlobal);
    if (pSrc)
        ::GlobalUnlock(p->stgMedium.hGlobal);
    return pSrc && pDst ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP COleDataSource::XDataObject::QueryGetData(LPFORMATETC lpFormatEtc)
{
    AFX_DATASRC_THIS;
    // Answers from the cache alone, so asking does not trigger rendering.
    return pThis->Lookup(lpFormatEtc) ? S_OK : DV_E_FORMATETC;
}

// Tells receivers that the target device makes no difference to the data, which fits Lookup
// ignoring it.
STDMETHODIMP COleDataSource::XDataObject::GetCanonicalFormatEtc(LPFORMATETC, LPFORMATETC lpOut)
{
    if (lpOut)
        lpOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP COleDataSource::XDataObject::SetData(LPFORMATETC, LPSTGMEDIUM, BOOL)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleDataSource::XDataObject::EnumFormatEtc(DWORD dwDirection, LPENUMFORMATETC* ppEnum)
{
    AFX_DATASRC_THIS;
    if (!ppEnum)
        return E_INVALIDARG;
    *ppEnum = nullptr;
    if (dwDirection != DATADIR_GET)
        return E_NOTIMPL;
    INT_PTR nCount = pThis->m_cache.GetSize();
    FORMATETC* pFormats = new FORMATETC[nCount > 0 ? nCount : 1];
    for (INT_PTR i = 0; i < nCount; i++)
        pFormats[i] = pThis->m_cache[i]->formatEtc;
    HRESULT hr = ::SHCreateStdEnumFmtEtc((UINT)nCount, pFormats, ppEnum);
    delete[] pFormats;
    return hr;
}

STDMETHODIMP COleDataSource::XDataObject::DAdvise(LPFORMATETC, DWORD, LPADVISESINK, LPDWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP COleDataSource::XDataObject::DUnadvise(DWORD) { return OLE_E_ADVISENOTSUPPORTED; }

STDMETHODIMP COleDataSource::XDataObject::EnumDAdvise(LPENUMSTATDATA*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}
