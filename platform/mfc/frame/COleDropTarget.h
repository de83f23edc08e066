#pragma once
// A window's drop target: registered with OLE for the window, it turns the
// OLE drag events into virtual calls with a COleDataObject and a point in
// the window's client coordinates.

#include "afxwin.h"
#include "COleDataObject.h"

class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    ~COleDropTarget() override;

    // RegisterDragDrop for the window; OLE must be initialised (AfxOleInit).
    BOOL Register(CWnd* pWnd);
    virtual void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                   CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                  CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                        CPoint point);
    // (DROPEFFECT)-1 lets OnDrop decide.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    LPDROPTARGET GetDropTarget() { return m_pxDropTarget; }

    HWND m_hWnd;                // the registered window
    LPDATAOBJECT m_lpDataObject;  // data of the drag in progress
    UINT m_nTimerID;            // drag-scroll timer, 0xFFFF when none
    DWORD m_dwLastTick;
    UINT m_nScrollDelay;
    DROPEFFECT m_dropEffectCurrent;
    static int nScrollInset;
    static UINT nScrollDelay;
    static UINT nScrollInterval;

protected:
    LPUNKNOWN GetInterfaceHook(const void* iid) override;
    // Its owner deletes it: OLE letting go of the last reference (when the
    // window is revoked) must not.
    void OnFinalRelease() override {}
    // Effect allowed by the source and the key state.
    static DROPEFFECT FilterDropEffect(DROPEFFECT dropEffect, DROPEFFECT dwEffects);
    // Lets go of the data of the drag in progress, if any.
    void ReleaseDragData();
    // The innermost drag event's lifeline: the destructor sets it, so an
    // event whose handler destroyed the target (with its window's object)
    // reads nothing of it afterwards and tells the event around it.
    BOOL* m_pbGone = nullptr;
    // Watches the target through one drag event's call outs: hooked for its
    // life, it tells whether the target went and passes that outwards.
    class GoneWatch {
    public:
        explicit GoneWatch(COleDropTarget* pTarget);
        ~GoneWatch();
        GoneWatch(const GoneWatch&) = delete;
        GoneWatch& operator=(const GoneWatch&) = delete;
        BOOL IsGone() const { return m_bGone; }

    private:
        COleDropTarget* m_pTarget;
        BOOL* m_pbOuter;
        BOOL m_bGone = FALSE;
    };

    // What OLE is given for the window. OLE's references keep it, apart
    // from this object: a drag loop may still call it after the window and
    // this object went, and it then answers that nothing can be dropped.
    class XDropTarget : public IDropTarget {
    public:
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;
        STDMETHOD(DragEnter)(LPDATAOBJECT, DWORD, POINTL, LPDWORD) override;
        STDMETHOD(DragOver)(DWORD, POINTL, LPDWORD) override;
        STDMETHOD(DragLeave)() override;
        STDMETHOD(Drop)(LPDATAOBJECT, DWORD, POINTL, LPDWORD) override;
        COleDropTarget* m_pOwner = nullptr;  // NULL once it went
        LONG m_nRef = 1;                     // the owner's, let go when it goes
    };
    XDropTarget* m_pxDropTarget;
    friend class XDropTarget;
};
