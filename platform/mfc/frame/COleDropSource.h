#pragma once
// The source's side of a drag: decides when the drag goes on, drops or is
// cancelled, and which cursor shows.

#include "afxwin.h"
#include "COleDataObject.h"

class COleDropSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource();

    // Escape or the other mouse button cancels; releasing the button that
    // started the drag drops.
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // Waits until the mouse leaves m_rectStartDrag (TRUE) or the button is
    // released or the drag delay passes without a move (FALSE). An empty
    // rectangle starts the drag at once.
    virtual BOOL OnBeginDrag(CWnd* pWnd);

    LPDROPSOURCE GetDropSource() { return &m_xDropSource; }

    BOOL m_bDragStarted;
    DWORD m_dwButtonCancel;
    DWORD m_dwButtonDrop;
    CRect m_rectStartDrag;

    static UINT nDragMinDist;  // pixels the mouse moves before a drag
    static UINT nDragDelay;    // milliseconds before a held button drags

protected:
    LPUNKNOWN GetInterfaceHook(const void* iid) override;

    class XDropSource : public IDropSource {
    public:
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;
        STDMETHOD(QueryContinueDrag)(BOOL bEscapePressed, DWORD dwKeyState) override;
        STDMETHOD(GiveFeedback)(DWORD dwEffect) override;
        COleDropSource* m_pOwner = nullptr;
    } m_xDropSource;
    friend class XDropSource;
};
