/*
 * Decides when a mouse drag begins, continues, drops or is cancelled. OnBeginDrag runs first: it
 * records which button drops and which cancels, then may wait for a real drag gesture. During
 * OLE's drag loop the embedded IDropSource forwards its calls to the owner, where
 * QueryContinueDrag relies on those recorded buttons.
 */
#include "COleDropSource.h"

IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)

UINT COleDropSource::nDragMinDist = 2;
UINT COleDropSource::nDragDelay = 200;

COleDropSource::COleDropSource()
    : m_bDragStarted(FALSE), m_dwButtonCancel(0), m_dwButtonDrop(0), m_rectStartDrag(0, 0, 0, 0)
{
    m_xDropSource.m_pOwner = this;
    // Embedded objects are not deleted by their last reference.
    m_dwRef = 0;
}

LPUNKNOWN COleDropSource::GetInterfaceHook(const void* iid)
{
    const IID& riid = *static_cast<const IID*>(iid);
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropSource))
        return &m_xDropSource;
    return nullptr;
}

// Escape or the cancel button wins over a release of the drop button. A mask of 0 means that
// button has not been set and its test is skipped.
SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    if (bEscapePressed || (m_dwButtonCancel && (dwKeyState & m_dwButtonCancel)))
        return DRAGDROP_S_CANCEL;
    if (m_dwButtonDrop && !(dwKeyState & m_dwButtonDrop))
        return m_bDragStarted ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
    return S_OK;
}

// OLE draws its standard cursor for the current effect.
SCODE COleDropSource::GiveFeedback(DROPEFFECT) { return DRAGDROP_S_USEDEFAULTCURSORS; }

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd)
{
    // The button held now ends the drag; the other one cancels it.
    BOOL bLeft = (::GetKeyState(VK_LBUTTON) & 0x8000) != 0;
    // Set before the early return below, since QueryContinueDrag needs both masks even when there
    // is no waiting.
    m_dwButtonDrop = bLeft ? MK_LBUTTON : MK_RBUTTON;
    m_dwButtonCancel = bLeft ? MK_RBUTTON : MK_LBUTTON;
    if (m_rectStartDrag.IsRectEmpty() || !pWnd || !pWnd->m_hWnd)
        return TRUE;
    CRect rect = m_rectStartDrag;
    // A start rectangle of (10,10,20,20) grows to (8,8,22,22). PtInRect leaves out the right and
    // bottom edges, so x = 21 is still inside and x = 22 starts the drag.
    rect.InflateRect((int)nDragMinDist, (int)nDragMinDist);
    pWnd->SetCapture();
    DWORD dwStart = ::GetTickCount();
    BOOL bDrag = FALSE;
    for (;;) {
        if (::GetCapture() != pWnd->m_hWnd)
            break;
        // Unsigned subtraction gives the right elapsed time even when the tick count wraps. At the
        // default of 200 ms, 201 starts the drag.
        if (::GetTickCount() - dwStart > nDragDelay) {
            bDrag = TRUE;  // held long enough
            break;
        }
        MSG msg;
        // The wait ends after 10 ms even without input, so the delay is tested while the mouse is
        // still.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP ||
            msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN) {
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            CPoint pt((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
            ::MapWindowPoints(msg.hwnd, pWnd->m_hWnd, &pt, 1);
            if (!rect.PtInRect(pt)) {
                bDrag = TRUE;
                break;
            }
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        // This loop has taken the quit message off the queue, so it is posted again for the outer
        // message loop.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // Capture is released only if this window still has it; another window may have taken it.
    if (::GetCapture() == pWnd->m_hWnd)
        ::ReleaseCapture();
    return bDrag;
}

STDMETHODIMP_(ULONG) COleDropSource::XDropSource::AddRef() { return m_pOwner->ExternalAddRef(); }

STDMETHODIMP_(ULONG) COleDropSource::XDropSource::Release()
{
    return m_pOwner->ExternalRelease();
}

STDMETHODIMP COleDropSource::XDropSource::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    return (HRESULT)m_pOwner->ExternalQueryInterface(&iid, ppvObj);
}

STDMETHODIMP COleDropSource::XDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    return m_pOwner->QueryContinueDrag(bEscapePressed, dwKeyState);
}

STDMETHODIMP COleDropSource::XDropSource::GiveFeedback(DWORD dwEffect)
{
    return m_pOwner->GiveFeedback(dwEffect);
}
