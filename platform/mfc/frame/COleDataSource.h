#pragma once
// Sending side of OLE data exchange: a data object holding formats cached
// up front (or rendered on demand), for the clipboard or a drag.

#include "afxwin.h"
#include "afxtempl.h"
#include "COleDataObject.h"

class COleDropSource;
class CFile;

class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)
public:
    // Made with new: the last reference (clipboard, drag or InternalRelease)
    // deletes it.
    COleDataSource();
    ~COleDataSource() override;

    // The source takes hGlobal (freed when the source goes).
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    // The source takes the medium (released when the source goes).
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    // Offers cfFormat; OnRenderGlobalData (or OnRenderFileData) makes it
    // when asked.
    void DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    void DelayRenderFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    void Empty();

    // The clipboard takes the source (and the caller's reference).
    void SetClipboard();
    static void PASCAL FlushClipboard();
    static COleDataSource* PASCAL GetClipboardOwner();

    // Runs the drag loop; the result says what the target did.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

    virtual BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal);
    virtual BOOL OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile);
    virtual BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium);

    LPDATAOBJECT GetDataObject() { return &m_xDataObject; }

protected:
    LPUNKNOWN GetInterfaceHook(const void* iid) override;

    struct CacheEntry {
        FORMATETC formatEtc;
        STGMEDIUM stgMedium;  // tymed TYMED_NULL: rendered on demand
        BOOL bDelayFile;
    };
    CacheEntry* Lookup(LPFORMATETC lpFormatEtc);
    CacheEntry* AddEntry(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc);
    CArray<CacheEntry*, CacheEntry*> m_cache;

    class XDataObject : public IDataObject {
    public:
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;
        STDMETHOD(GetData)(LPFORMATETC, LPSTGMEDIUM) override;
        STDMETHOD(GetDataHere)(LPFORMATETC, LPSTGMEDIUM) override;
        STDMETHOD(QueryGetData)(LPFORMATETC) override;
        STDMETHOD(GetCanonicalFormatEtc)(LPFORMATETC, LPFORMATETC) override;
        STDMETHOD(SetData)(LPFORMATETC, LPSTGMEDIUM, BOOL) override;
        STDMETHOD(EnumFormatEtc)(DWORD, LPENUMFORMATETC*) override;
        STDMETHOD(DAdvise)(LPFORMATETC, DWORD, LPADVISESINK, LPDWORD) override;
        STDMETHOD(DUnadvise)(DWORD) override;
        STDMETHOD(EnumDAdvise)(LPENUMSTATDATA*) override;
        COleDataSource* m_pOwner = nullptr;
    } m_xDataObject;
    friend class XDataObject;
};
