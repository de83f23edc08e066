/*
 * Reads data offered through an IDataObject, whether handed over with Attach or fetched from the
 * clipboard. Requests pass through AfxFillFormatEtc, which turns a clipboard format and an
 * optional FORMATETC into a complete one, then go to the source. GetGlobalData and GetFileData
 * build on GetData and turn the returned medium into something the caller owns outright. Format
 * listing needs BeginEnumFormats before GetNextFormat, and the enumerator is dropped whenever the
 * data object changes.
 */
#include "COleDataObject.h"
#include "CMemFile.h"
#include "CSharedFile.h"

// Zero fields in the caller's FORMATETC get defaults: aspect 0 becomes DVASPECT_CONTENT and tymed
// 0 becomes TYMED_HGLOBAL. cfFormat wins over the format in lpFormatEtc. The target device pointer
// is copied, not duplicated, so it still belongs to the caller and must not be freed through the
// result.
void AFXAPI AfxFillFormatEtc(LPFORMATETC lpFormatEtc, CLIPFORMAT cfFormat,
                             LPFORMATETC lpFormatEtcFill)
{
    if (lpFormatEtc) {
        lpFormatEtcFill->cfFormat = cfFormat;
        lpFormatEtcFill->ptd = lpFormatEtc->ptd;
        lpFormatEtcFill->dwAspect = lpFormatEtc->dwAspect ? lpFormatEtc->dwAspect : (DWORD)DVASPECT_CONTENT;
        lpFormatEtcFill->lindex = lpFormatEtc->lindex;
        lpFormatEtcFill->tymed = lpFormatEtc->tymed ? lpFormatEtc->tymed : (DWORD)TYMED_HGLOBAL;
    } else {
        lpFormatEtcFill->cfFormat = cfFormat;
        lpFormatEtcFill->ptd = nullptr;
        lpFormatEtcFill->dwAspect = DVASPECT_CONTENT;
        lpFormatEtcFill->lindex = -1;
        lpFormatEtcFill->tymed = (DWORD)-1;  // any medium
    }
}

COleDataObject::COleDataObject()
    : m_lpDataObject(nullptr), m_lpEnumerator(nullptr), m_bAutoRelease(TRUE)
{
}

COleDataObject::~COleDataObject() { Release(); }

// Adds no reference. With bAutoRelease TRUE the caller's reference passes to this object; with
// FALSE the caller keeps it and must outlast the use made here.
void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

// The reference, if one was held, goes to the caller; the enumerator stays behind and is released.
LPDATAOBJECT COleDataObject::Detach()
{
    if (m_lpEnumerator) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    LPDATAOBJECT p = m_lpDataObject;
    m_lpDataObject = nullptr;
    return p;
}

// The enumerator is released whatever m_bAutoRelease says, because BeginEnumFormats obtained it
// here. Clearing both pointers lets the destructor call this again without effect.
void COleDataObject::Release()
{
    if (m_lpEnumerator) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    if (m_lpDataObject && m_bAutoRelease)
        m_lpDataObject->Release();
    m_lpDataObject = nullptr;
}

BOOL COleDataObject::AttachClipboard()
{
    // The previous object is let go first, so after a failure nothing is attached.
    Release();
    LPDATAOBJECT p = nullptr;
    if (FAILED(::OleGetClipboard(&p)) || !p)
        return FALSE;
    m_lpDataObject = p;
    // OleGetClipboard returns a counted reference, which must be released even if the last Attach
    // passed FALSE.
    m_bAutoRelease = TRUE;
    return TRUE;
}

LPDATAOBJECT COleDataObject::GetIDataObject(BOOL bAddRef)
{
    if (m_lpDataObject && bAddRef)
        m_lpDataObject->AddRef();
    return m_lpDataObject;
}

void COleDataObject::BeginEnumFormats()
{
    if (m_lpEnumerator) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    // On failure the enumerator stays null and GetNextFormat returns FALSE at once.
    if (m_lpDataObject && FAILED(m_lpDataObject->EnumFormatEtc(DATADIR_GET, &m_lpEnumerator)))
        m_lpEnumerator = nullptr;
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc)
{
    if (!m_lpEnumerator)
        return FALSE;
    ULONG nFetched = 0;
    // The end of the list is reported as S_FALSE, which is a success code, so the test is against
    // S_OK and not SUCCEEDED.
    if (m_lpEnumerator->Next(1, lpFormatEtc, &nFetched) != S_OK || nFetched != 1)
        return FALSE;
    if (lpFormatEtc->ptd) {
        ::CoTaskMemFree(lpFormatEtc->ptd);  // the caller gets no target device
        lpFormatEtc->ptd = nullptr;
    }
    return TRUE;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (!m_lpDataObject)
        return FALSE;
    FORMATETC fe;
    AfxFillFormatEtc(lpFormatEtc, cfFormat, &fe);
    // QueryGetData may answer S_FALSE for "no", so SUCCEEDED would be too lenient.
    return m_lpDataObject->QueryGetData(&fe) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (!m_lpDataObject || !lpStgMedium)
        return FALSE;
    FORMATETC fe;
    AfxFillFormatEtc(lpFormatEtc, cfFormat, &fe);
    ZeroMemory(lpStgMedium, sizeof(STGMEDIUM));
    return SUCCEEDED(m_lpDataObject->GetData(&fe, lpStgMedium));
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    FORMATETC fe;
    AfxFillFormatEtc(lpFormatEtc, cfFormat, &fe);
    // Narrows the request to one medium: with no lpFormatEtc the fill gives "any medium", and the
    // caller here can use just a handle.
    fe.tymed = TYMED_HGLOBAL;
    STGMEDIUM stg;
    if (!GetData(cfFormat, &stg, &fe))
        return nullptr;
    if (stg.tymed != TYMED_HGLOBAL || !stg.hGlobal) {
        ::ReleaseStgMedium(&stg);
        return nullptr;
    }
    // A medium with a release object still belongs to its source: copy it.
    if (stg.pUnkForRelease) {
        SIZE_T nSize = ::GlobalSize(stg.hGlobal);
        // A movable block of size 0 is created discarded and cannot be locked, so an empty source
        // still gets one byte.
        HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, nSize ? nSize : 1);
        void* pSrc = ::GlobalLock(stg.hGlobal);
        void* pDst = hCopy ? ::GlobalLock(hCopy) : nullptr;
        if (pSrc && pDst)
            memcpy(pDst, pSrc, nSize);
        if (pDst)
            ::GlobalUnlock(hCopy);
        if (pSrc)
            ::GlobalUnlock(stg.hGlobal);
        ::ReleaseStgMedium(&stg);
        // A copy that could not be filled is freed rather than returned with undefined content.
        if (!pSrc || !pDst) {
            if (hCopy)
                ::GlobalFree(hCopy);
            return nullptr;
        }
        return hCopy;
    }
    // Without a release object the handle is already ours and passes to the caller, so the medium
    // is not released.
    return stg.hGlobal;
}

CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    FORMATETC fe;
    AfxFillFormatEtc(lpFormatEtc, cfFormat, &fe);
    fe.tymed = TYMED_HGLOBAL | TYMED_ISTREAM;
    STGMEDIUM stg;
    if (!GetData(cfFormat, &stg, &fe))
        return nullptr;
    CFile* pFile = nullptr;
    if (stg.tymed == TYMED_HGLOBAL && stg.hGlobal) {
        HGLOBAL hGlobal = stg.hGlobal;
        // GetGlobalData asks the source a second time and returns an owned copy; the first medium
        // can then be released.
        if (stg.pUnkForRelease) {
            // Copy what the source keeps.
            hGlobal = GetGlobalData(cfFormat, lpFormatEtc);
            ::ReleaseStgMedium(&stg);
            if (!hGlobal)
                return nullptr;
        }
        CSharedFile* pShared = new CSharedFile(GMEM_MOVEABLE);
        // FALSE stops the file from growing beyond the handle it was given.
        pShared->SetHandle(hGlobal, FALSE);
        pFile = pShared;
    } else if (stg.tymed == TYMED_ISTREAM && stg.pstm) {
        // Read the stream whole into memory.
        CMemFile* pMem = new CMemFile();
        BYTE buf[4096];
        ULONG nRead = 0;
        LARGE_INTEGER zero = {};
        // The source may have left the stream position at the end of what it wrote.
        stg.pstm->Seek(zero, STREAM_SEEK_SET, nullptr);
        // A short read is not the end; zero bytes or a failed read is. A stream of 10000 bytes
        // arrives as 4096, 4096 and 1808, then 0 stops the loop.
        while (SUCCEEDED(stg.pstm->Read(buf, sizeof(buf), &nRead)) && nRead > 0)
            pMem->Write(buf, nRead);
        // Writing left the position at the end; the caller expects to read from the start.
        pMem->SeekToBegin();
        ::ReleaseStgMedium(&stg);
        pFile = pMem;
    } else {
        ::ReleaseStgMedium(&stg);
    }
    return pFile;
}
