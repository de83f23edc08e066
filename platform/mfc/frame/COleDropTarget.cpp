/*
 * Relays the drag events OLE sends for a registered window to the virtual handlers of a target
 * object. OLE holds a small reference-counted relay; the target owns one reference to it and is
 * reached through its back pointer, which is cleared when the target goes. A drag runs through
 * DragEnter and DragOver to DragLeave or Drop, with the data object kept in the target between
 * these calls. A handler may destroy the target in mid call, so the events hook a watch before
 * calling out and test it before they touch the target again.
 */
#include "COleDropTarget.h"

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

int COleDropTarget::nScrollInset = 11;
// The constructor copies this into m_nScrollDelay, so a change reaches only targets created
// afterwards.
UINT COleDropTarget::nScrollDelay = 50;
UINT COleDropTarget::nScrollInterval = 50;

COleDropTarget::COleDropTarget()
    : m_hWnd(nullptr), m_lpDataObject(nullptr), m_nTimerID(0xFFFF), m_dwLastTick(0),
      m_nScrollDelay(nScrollDelay), m_dropEffectCurrent(DROPEFFECT_NONE), m_pxDropTarget(new XDropTarget)
{
    m_pxDropTarget->m_pOwner = this;
    // Embedded in its window's object: OLE's references are the relay's
    // and never delete it.
    m_dwRef = 0;
}

// The order matters. The flag is set first, so an event still on the stack learns that the target
// went. Revoke runs while the owner's reference keeps the relay alive, and the back pointer is
// cleared before that reference goes, because a drag loop may hold the relay longer.
COleDropTarget::~COleDropTarget()
{
    if (m_pbGone)
        *m_pbGone = TRUE;
    Revoke();
    m_pxDropTarget->m_pOwner = nullptr;
    m_pxDropTarget->Release();
}

// Hands out the relay instead of this object, and adds no reference here.
LPUNKNOWN COleDropTarget::GetInterfaceHook(const void* iid)
{
    const IID& riid = *static_cast<const IID*>(iid);
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget))
        return m_pxDropTarget;
    return nullptr;
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    // A target serves one window at a time: a second Register fails until Revoke has cleared
    // m_hWnd.
    if (!pWnd || !pWnd->m_hWnd || m_hWnd)
        return FALSE;
    if (FAILED(::RegisterDragDrop(pWnd->m_hWnd, m_pxDropTarget)))
        return FALSE;
    // Set only after OLE accepted the relay, so a failed registration leaves Revoke nothing to
    // undo.
    m_hWnd = pWnd->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    // Done before the window test, so that the data goes even when no window is registered.
    ReleaseDragData();
    if (!m_hWnd)
        return;
    ::RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    // The default declines, which makes Drop go on to OnDrop.
    return (DROPEFFECT)-1;
}

void COleDropTarget::OnDragLeave(CWnd*) {}

// The default answer has no scroll bit, so DragOver goes on to ask OnDragOver.
DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }

DROPEFFECT COleDropTarget::FilterDropEffect(DROPEFFECT dropEffect, DROPEFFECT dwEffects)
{
    // The scroll bit is set aside because the replacements below overwrite the whole value; it is
    // put back at the end.
    DROPEFFECT dropScroll = dropEffect & DROPEFFECT_SCROLL;
    dropEffect &= ~DROPEFFECT_SCROLL;
    // A link the source refuses becomes a move, a move a copy.
    if ((dropEffect & DROPEFFECT_LINK) && !(dwEffects & DROPEFFECT_LINK))
        dropEffect = DROPEFFECT_MOVE;
    // The tests cascade: a wanted link (4) from a source that allows only copy (1) has become a
    // move (2) above and becomes a copy here. A refused copy ends as none, even where the source
    // allows a move.
    if ((dropEffect & DROPEFFECT_MOVE) && !(dwEffects & DROPEFFECT_MOVE))
        dropEffect = DROPEFFECT_COPY;
    if ((dropEffect & DROPEFFECT_COPY) && !(dwEffects & DROPEFFECT_COPY))
        dropEffect = DROPEFFECT_NONE;
    return dropEffect | dropScroll;
}

// Watches nest: the target points at the newest flag, and each watch remembers the one it
// replaced.
COleDropTarget::GoneWatch::GoneWatch(COleDropTarget* pTarget)
    : m_pTarget(pTarget), m_pbOuter(pTarget->m_pbGone)
{
    pTarget->m_pbGone = &m_bGone;
}

COleDropTarget::GoneWatch::~GoneWatch()
{
    // While the target lives, its pointer goes back to the outer flag. Once it went, its memory is
    // not touched; its destructor set only the innermost flag, so the news travels outwards one
    // watch at a time.
    if (!m_bGone)
        m_pTarget->m_pbGone = m_pbOuter;
    else if (m_pbOuter)
        *m_pbOuter = TRUE;
}

// ---------------------------------------------------------------------------
// IDropTarget

namespace afxdroptarget_detail {

CPoint ClientPoint(HWND hWnd, POINTL pt)
{
    CPoint point(pt.x, pt.y);
    ::ScreenToClient(hWnd, &point);
    return point;
}

// Holds the OLE object for one call: a handler that ends the target and
// the window's registration may let go of every other reference.
class HeldForCall {
public:
    explicit HeldForCall(IDropTarget* pTarget) : m_pTarget(pTarget) { m_pTarget->AddRef(); }
    ~HeldForCall() { m_pTarget->Release(); }
    HeldForCall(const HeldForCall&) = delete;
    HeldForCall& operator=(const HeldForCall&) = delete;

private:
    IDropTarget* m_pTarget;
};

}  // namespace afxdroptarget_detail

using afxdroptarget_detail::ClientPoint;
using afxdroptarget_detail::HeldForCall;

void COleDropTarget::ReleaseDragData()
{
    if (m_lpDataObject) {
        m_lpDataObject->Release();
        m_lpDataObject = nullptr;
    }
}

STDMETHODIMP_(ULONG) COleDropTarget::XDropTarget::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRef));
}

STDMETHODIMP_(ULONG) COleDropTarget::XDropTarget::Release()
{
    // Kept in a local, since the member cannot be read after the object deleted itself.
    const LONG nRef = ::InterlockedDecrement(&m_nRef);
    if (nRef == 0)
        delete this;
    return static_cast<ULONG>(nRef);
}

STDMETHODIMP COleDropTarget::XDropTarget::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDropTarget)) {
        *ppvObj = nullptr;
        return E_NOINTERFACE;
    }
    *ppvObj = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragEnter(LPDATAOBJECT lpDataObject, DWORD dwKeyState,
                                                    POINTL pt, LPDWORD pdwEffect)
{
    COleDropTarget* pThis = m_pOwner;
    if (!pdwEffect)
        return E_INVALIDARG;
    const HeldForCall held(this);
    // Without an owner or a permanent CWnd for the handle, the event succeeds but answers that
    // nothing can be dropped.
    CWnd* pWnd = pThis ? CWnd::FromHandlePermanent(pThis->m_hWnd) : nullptr;
    if (!pWnd || !lpDataObject) {
        *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    // Data left over from an earlier drag is released before the pointer is overwritten.
    pThis->ReleaseDragData();
    pThis->m_lpDataObject = lpDataObject;
    lpDataObject->AddRef();
    COleDataObject dataObject;
    // FALSE: the wrapper does not release the data object; that reference is the target's.
    dataObject.Attach(lpDataObject, FALSE);
    DROPEFFECT dropEffect = DROPEFFECT_NONE;
    // A handler may close the window and the target with it.
    const GoneWatch watch(pThis);
    try {
        dropEffect = pThis->OnDragEnter(pWnd, &dataObject, dwKeyState, ClientPoint(pThis->m_hWnd, pt));
    } catch (CException* e) {
        e->Delete();
    }
    if (watch.IsGone()) {
        *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    // On entry *pdwEffect holds the effects the source allows, on return the one chosen.
    pThis->m_dropEffectCurrent = FilterDropEffect(dropEffect, *pdwEffect);
    *pdwEffect = pThis->m_dropEffectCurrent;
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragOver(DWORD dwKeyState, POINTL pt, LPDWORD pdwEffect)
{
    COleDropTarget* pThis = m_pOwner;
    if (!pdwEffect)
        return E_INVALIDARG;
    const HeldForCall held(this);
    CWnd* pWnd = pThis ? CWnd::FromHandlePermanent(pThis->m_hWnd) : nullptr;
    if (!pWnd || !pThis->m_lpDataObject) {
        *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    COleDataObject dataObject;
    dataObject.Attach(pThis->m_lpDataObject, FALSE);
    CPoint point = ClientPoint(pThis->m_hWnd, pt);
    DROPEFFECT dropEffect = DROPEFFECT_NONE;
    // A scroll or a handler may close the window and the target with it.
    const GoneWatch watch(pThis);
    try {
        // Scrolling first: a scrolling window takes no drop meanwhile.
        dropEffect = pThis->OnDragScroll(pWnd, dwKeyState, point);
        // A scroll answer skips OnDragOver and stands as the effect; a target that went must not
        // be called at all.
        if (!watch.IsGone() && !(dropEffect & DROPEFFECT_SCROLL))
            dropEffect = pThis->OnDragOver(pWnd, &dataObject, dwKeyState, point);
    } catch (CException* e) {
        e->Delete();
        // OnDragScroll's answer may already be stored when OnDragOver throws, so it is cleared.
        dropEffect = DROPEFFECT_NONE;
    }
    if (watch.IsGone()) {
        *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    pThis->m_dropEffectCurrent = FilterDropEffect(dropEffect, *pdwEffect);
    *pdwEffect = pThis->m_dropEffectCurrent;
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragLeave()
{
    COleDropTarget* pThis = m_pOwner;
    if (!pThis)
        return S_OK;
    const HeldForCall held(this);
    if (CWnd* pWnd = CWnd::FromHandlePermanent(pThis->m_hWnd)) {
        // A handler may close the window and the target with it; its
        // destructor let go of the data then.
        const GoneWatch watch(pThis);
        try {
            pThis->OnDragLeave(pWnd);
        } catch (CException* e) {
            e->Delete();
        }
        if (watch.IsGone())
            return S_OK;
    }
    pThis->ReleaseDragData();
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::Drop(LPDATAOBJECT lpDataObject, DWORD dwKeyState,
                                               POINTL pt, LPDWORD pdwEffect)
{
    COleDropTarget* pThis = m_pOwner;
    if (!pdwEffect)
        return E_INVALIDARG;
    const HeldForCall held(this);
    // Saved first, because the next line replaces the allowed effects with the answer for the
    // early returns.
    DROPEFFECT dwEffects = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    if (!pThis)
        return S_OK;
    CWnd* pWnd = CWnd::FromHandlePermanent(pThis->m_hWnd);
    if (!pWnd || !lpDataObject) {
        // A drop that cannot be delivered still ends the drag: the window, if there is one, hears
        // of the leave and the data is released.
        DragLeave();
        return S_OK;
    }
    COleDataObject dataObject;
    dataObject.Attach(lpDataObject, FALSE);
    CPoint point = ClientPoint(pThis->m_hWnd, pt);
    // The drop may close the window and the target with it (a target kept
    // in its window's object): the data it held is taken first, and the
    // target is not read once the drop has been handed on.
    LPDATAOBJECT lpHeld = pThis->m_lpDataObject;
    pThis->m_lpDataObject = nullptr;
    const GoneWatch watch(pThis);
    try {
        // The effect the target would give here, as the last DragOver did.
        DROPEFFECT dropDefault = FilterDropEffect(
            pThis->OnDragOver(pWnd, &dataObject, dwKeyState, point), dwEffects);
        // With the bit left in, a bare scroll would pass the test against DROPEFFECT_NONE below
        // and reach OnDrop.
        dropDefault &= ~DROPEFFECT_SCROLL;
        DROPEFFECT dropResult = DROPEFFECT_NONE;
        if (!watch.IsGone())
            dropResult = pThis->OnDropEx(pWnd, &dataObject, dropDefault, dwEffects, point);
        // A target gone in its extended handler took no plain drop.
        if (dropResult == (DROPEFFECT)-1 && watch.IsGone())
            dropResult = DROPEFFECT_NONE;
        // The extended handler declined. OnDrop is asked only when there is a default effect; TRUE
        // reports that effect, FALSE reports none.
        if (dropResult == (DROPEFFECT)-1) {
            dropResult = dropDefault != DROPEFFECT_NONE &&
                                 pThis->OnDrop(pWnd, &dataObject, dropDefault, point)
                             ? dropDefault
                             : DROPEFFECT_NONE;
        }
        *pdwEffect = dropResult;
    } catch (CException* e) {
        e->Delete();
        *pdwEffect = DROPEFFECT_NONE;
    }
    // This reference was taken over from the target before the handlers ran, so it is released
    // here exactly once, whether or not the target survived.
    if (lpHeld)
        lpHeld->Release();
    return S_OK;
}
