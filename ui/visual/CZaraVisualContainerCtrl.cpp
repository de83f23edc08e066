/*
 * Forwards the requests of the control base class to one visual container, which
 * GetVisualContainer creates on the first request and the destructor deletes. Button presses,
 * wheel turns, gesture events, tooltips and queries go through ContainerAt, so they are refused
 * outside the container's rectangle. Moves and button releases go through ContainerForMove, which
 * ignores the rectangle while the mouse is captured. Drawing, keyboard, border-area and state
 * calls reach the container without a point test. The forwarders cope with a NULL container, which
 * results when the class given to SetContainerClass does not create a CZaraVisualContainer.
 */
#include "CZaraVisualContainerCtrl.h"

#include <commctrl.h>

#include "CZaraVisualContainer.h"
#include "CZaraVisualManager.h"

// Dynamic creation through MFC uses the default constructor, so a control made that way starts
// with both pointers NULL and gets a plain container unless a class is set first.
IMPLEMENT_SERIAL(CZaraVisualContainerCtrl, CZaraBaseVisualCtrl, 1)

BEGIN_MESSAGE_MAP(CZaraVisualContainerCtrl, CZaraBaseVisualCtrl)
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraVisualContainerCtrl::OnChangeVisualManager)
END_MESSAGE_MAP()

CZaraVisualContainerCtrl::CZaraVisualContainerCtrl() : m_pContainerRTC(NULL), m_pContainer(NULL) {}

// The control is the sole deleter of the container here; if none was ever requested the pointer is
// still NULL and the delete does nothing.
CZaraVisualContainerCtrl::~CZaraVisualContainerCtrl() { delete m_pContainer; }

// Callers must test the result. Asking is not free of effects: even a plain query such as
// IsHostedDirty creates the container if it is the first to ask.
CZaraVisualContainer* CZaraVisualContainerCtrl::GetVisualContainer()
{
    if (m_pContainer != NULL)
        return m_pContainer;
    if (m_pContainerRTC == NULL) {
        m_pContainer = new CZaraVisualContainer(NULL);
        return m_pContainer;
    }
    // CreateObject hands back a new CObject that belongs to this function until it is stored in
    // m_pContainer or deleted.
    CObject* pObject = m_pContainerRTC->CreateObject();
    // The downcast checks the runtime class and gives NULL for a wrong type as well as for a
    // failed creation. m_pContainer then stays NULL, so the next call tries the creation again.
    m_pContainer = DYNAMIC_DOWNCAST(CZaraVisualContainer, pObject);
    if (m_pContainer == NULL)
        delete pObject; // not a container: nothing may keep it
    return m_pContainer;
}

BOOL CZaraVisualContainerCtrl::CopyAllToClipboard()
{
    // TRUE as the last argument of the container's call asks for the whole content;
    // CopyToClipboard below passes FALSE for the same call.
    CZaraVisualContainer* pContainer = GetVisualContainer();
    return pContainer != NULL && pContainer->CopyToClipboard(GraphicsManager(), TRUE);
}

BOOL CZaraVisualContainerCtrl::ExportAllToFile(const CString& strFilePath)
{
    CZaraVisualContainer* pContainer = GetVisualContainer();
    return pContainer != NULL && pContainer->ExportToFile(strFilePath, GraphicsManager(), TRUE);
}

CZaraVisualContainer* CZaraVisualContainerCtrl::ContainerAt(const CZaraPoint& pt)
{
    CZaraVisualContainer* pContainer = GetVisualContainer();
    // The && binds tighter than the ?:, so GetRect is called only on an existing container, and
    // both a missing container and a point outside give NULL.
    return pContainer != NULL && pContainer->GetRect().PtInRect(pt) ? pContainer : NULL;
}

CZaraVisualContainer* CZaraVisualContainerCtrl::ContainerForMove(const CZaraPoint& pt)
{
    // Without the capture case, a drag that leaves the rectangle would stop getting moves and
    // would never see its button release.
    return m_bIsCaptured ? GetVisualContainer() : ContainerAt(pt);
}

// Takes list-view item changes for the container and leaves every other notification to the base
// class.
BOOL CZaraVisualContainerCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    // Tests the member rather than calling GetVisualContainer, so a notification never creates a
    // container.
    if (m_pContainer != NULL && pHeader != NULL && pHeader->code == LVN_ITEMCHANGED) {
        m_pContainer->OnChildItemChanged(static_cast<UINT>(pHeader->idFrom));
        if (pResult != NULL)
            *pResult = 0;
        // TRUE marks the notification as handled; the base class does not see it.
        return TRUE;
    }
    return CZaraBaseVisualCtrl::OnNotify(wParam, lParam, pResult);
}

LRESULT CZaraVisualContainerCtrl::OnChangeVisualManager(WPARAM, LPARAM)
{
    // A container that does not exist yet has nothing to refresh, so none is created for this
    // message.
    if (m_pContainer != NULL)
        m_pContainer->OnChangeVisualManager();
    return 0;
}

void CZaraVisualContainerCtrl::AttachHostedObject()
{
    if (CZaraVisualContainer* pContainer = GetVisualContainer()) {
        // The container needs its owner before it can repaint or reach a window. This call creates
        // the container if nothing has asked for it before, so a container class must be set
        // earlier than this.
        pContainer->SetOwner(this, FALSE);
        pContainer->SetScrollBarsInNcArea(TRUE);
    }
}

void CZaraVisualContainerCtrl::NotifyWndCreated()
{
    if (CZaraVisualContainer* pContainer = GetVisualContainer())
        pContainer->OnOwnerWndCreated();
}

void CZaraVisualContainerCtrl::NotifyWndDestroyed()
{
    if (CZaraVisualContainer* pContainer = GetVisualContainer())
        pContainer->OnOwnerWndDestroyed();
}

void CZaraVisualContainerCtrl::EnableHosted(BOOL bEnable)
{
    if (CZaraVisualContainer* pContainer = GetVisualContainer())
        pContainer->SetEnabled(bEnable);
}

CZaraRect CZaraVisualContainerCtrl::GetHostedRect()
{
    CZaraVisualContainer* pContainer = GetVisualContainer();
    // Without a container the caller gets a default-constructed rectangle, not an error.
    return pContainer != NULL ? pContainer->GetRect() : CZaraRect();
}

void CZaraVisualContainerCtrl::SetHostedRect(const CZaraRect& rect, BOOL bRedraw)
{
    // A resize of the window moves the objects with the container's corner.
    if (CZaraVisualContainer* pContainer = GetVisualContainer())
        pContainer->SetRect(rect, bRedraw, FALSE);
}

BOOL CZaraVisualContainerCtrl::IsHostedDirty()
{
    CZaraVisualContainer* pContainer = GetVisualContainer();
    // A missing container counts as not dirty.
    return pContainer != NULL && pContainer->IsDirty();
}

void CZaraVisualContainerCtrl::SetHostedDirty(BOOL bDirty)
{
    if (CZaraVisualContainer* pContainer = GetVisualContainer())
        pContainer->SetDirty(bDirty);
}

void CZaraVisualContainerCtrl::DrawHosted(CZaraGraphicsManager* pGM, const CZaraRect& rectClip)
{
    if (CZaraVisualContainer* pContainer = GetVisualContainer())
        pContainer->OnDraw(pGM, rectClip);
}

BOOL CZaraVisualContainerCtrl::CopyToClipboard()
{
    CZaraVisualContainer* pContainer = GetVisualContainer();
    // FALSE limits the copy to the visible part, in contrast to CopyAllToClipboard.
    return pContainer != NULL && pContainer->CopyToClipboard(GraphicsManager(), FALSE);
}

BOOL CZaraVisualContainerCtrl::ExportToFile(const CString& strFilePath)
{
    CZaraVisualContainer* pContainer = GetVisualContainer();
    return pContainer != NULL && pContainer->ExportToFile(strFilePath, GraphicsManager(), FALSE);
}

BOOL CZaraVisualContainerCtrl::OnMouseDown(int nButton, const CZaraPoint& pt)
{
    // A press outside the rectangle answers FALSE without reaching the container, so no drag can
    // start there.
    CZaraVisualContainer* pContainer = ContainerAt(pt);
    return pContainer != NULL && pContainer->OnMouseDown(nButton, pt);
}

void CZaraVisualContainerCtrl::OnMouseUp(int nButton, const CZaraPoint& pt)
{
    // Uses the same choice as OnMouseMove, so a drag begun inside the container also ends there
    // when the button is released outside it.
    if (CZaraVisualContainer* pContainer = ContainerForMove(pt))
        pContainer->OnMouseUp(nButton, pt);
}

BOOL CZaraVisualContainerCtrl::OnMouseDblClick(int nButton, const CZaraPoint& pt)
{
    CZaraVisualContainer* pContainer = ContainerAt(pt);
    return pContainer != NULL && pContainer->OnMouseDblClick(nButton, pt);
}

void CZaraVisualContainerCtrl::OnMouseMove(const CZaraPoint& pt)
{
    if (CZaraVisualContainer* pContainer = ContainerForMove(pt))
        pContainer->OnMouseMove(pt);
}

void CZaraVisualContainerCtrl::OnNcMouseMove(const CPoint& ptScreen)
{
    // No rectangle test is made here: the point is given in screen coordinates, and the border
    // area lies outside the client area.
    if (CZaraVisualContainer* pContainer = GetVisualContainer())
        pContainer->OnNcMouseMove(ptScreen);
}

void CZaraVisualContainerCtrl::OnMouseLeave()
{
    // Goes to the container without a point, so it can drop its hover state even though the
    // pointer is already elsewhere.
    if (CZaraVisualContainer* pContainer = GetVisualContainer())
        pContainer->OnMouseLeave();
}

BOOL CZaraVisualContainerCtrl::OnMouseWheel(const CZaraPoint& pt, short nDelta)
{
    CZaraVisualContainer* pContainer = ContainerAt(pt);
    return pContainer != NULL && pContainer->OnMouseWheel(pt, nDelta);
}

void CZaraVisualContainerCtrl::OnCancelMode()
{
    if (CZaraVisualContainer* pContainer = GetVisualContainer())
        pContainer->OnCancelMode();
}

BOOL CZaraVisualContainerCtrl::OnSetMouseCursor(const CZaraPoint& pt)
{
    CZaraVisualContainer* pContainer = ContainerAt(pt);
    return pContainer != NULL && pContainer->OnSetMouseCursor(pt);
}

UINT CZaraVisualContainerCtrl::GetClickAndHoldEvent()
{
    CZaraVisualContainer* pContainer = GetVisualContainer();
    // 0 stands for no event when there is no container.
    return pContainer != NULL ? pContainer->GetClickAndHoldEvent() : 0;
}

CZaraRect CZaraVisualContainerCtrl::GetClickAndHoldRect()
{
    CZaraVisualContainer* pContainer = GetVisualContainer();
    return pContainer != NULL ? pContainer->GetClickAndHoldRect() : CZaraRect();
}

void CZaraVisualContainerCtrl::OnClickAndHoldEvent(UINT nID, const CZaraPoint& pt)
{
    if (CZaraVisualContainer* pContainer = GetVisualContainer())
        pContainer->OnClickAndHoldEvent(nID, pt);
}

BOOL CZaraVisualContainerCtrl::OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CZaraVisualContainer* pContainer = GetVisualContainer();
    return pContainer != NULL && pContainer->OnKeyboardDown(nChar, nRepCnt, nFlags);
}

BOOL CZaraVisualContainerCtrl::OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CZaraVisualContainer* pContainer = GetVisualContainer();
    return pContainer != NULL && pContainer->OnKeyboardUp(nChar, nRepCnt, nFlags);
}

BOOL CZaraVisualContainerCtrl::IsReturnKeyHandled()
{
    CZaraVisualContainer* pContainer = GetVisualContainer();
    return pContainer != NULL && pContainer->IsReturnKeyHandled();
}

BOOL CZaraVisualContainerCtrl::OnGestureEventZoom(const CZaraPoint& ptCenter, double dblZoomFactor)
{
    CZaraVisualContainer* pContainer = ContainerAt(ptCenter);
    return pContainer != NULL && pContainer->OnGestureEventZoom(ptCenter, dblZoomFactor);
}

BOOL CZaraVisualContainerCtrl::OnGestureEventPan(const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                                                 CZaraSize& sizeOverPan)
{
    // The start of the pan decides, not its end, so a pan step that runs out of the rectangle is
    // still delivered.
    CZaraVisualContainer* pContainer = ContainerAt(ptFrom);
    return pContainer != NULL && pContainer->OnGestureEventPan(ptFrom, ptTo, sizeOverPan);
}

BOOL CZaraVisualContainerCtrl::OnGestureEventRotate(const CZaraPoint& ptCenter, double dblAngle)
{
    CZaraVisualContainer* pContainer = ContainerAt(ptCenter);
    return pContainer != NULL && pContainer->OnGestureEventRotate(ptCenter, dblAngle);
}

BOOL CZaraVisualContainerCtrl::OnGestureEventTwoFingerTap(const CZaraPoint& ptCenter)
{
    CZaraVisualContainer* pContainer = ContainerAt(ptCenter);
    return pContainer != NULL && pContainer->OnGestureEventTwoFingerTap(ptCenter);
}

BOOL CZaraVisualContainerCtrl::OnGestureEventPressAndTap(const CZaraPoint& ptPress, int nDelta)
{
    CZaraVisualContainer* pContainer = ContainerAt(ptPress);
    return pContainer != NULL && pContainer->OnGestureEventPressAndTap(ptPress, nDelta);
}

BOOL CZaraVisualContainerCtrl::GetGestureConfig(CZaraGestureConfig& config)
{
    CZaraVisualContainer* pContainer = GetVisualContainer();
    return pContainer != NULL && pContainer->GetGestureConfig(config);
}

BOOL CZaraVisualContainerCtrl::OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString& strDescr)
{
    CZaraVisualContainer* pContainer = ContainerAt(pt);
    return pContainer != NULL && pContainer->OnGetToolTip(pt, strToolTip, strDescr);
}

int CZaraVisualContainerCtrl::OnQuery(const CZaraPoint& pt, int nCode)
{
    CZaraVisualContainer* pContainer = ContainerAt(pt);
    // -1 is the answer for a point outside the container as well as for a missing one.
    return pContainer != NULL ? pContainer->OnQuery(pt, nCode) : -1;
}

void CZaraVisualContainerCtrl::GetNcMargins(CZaraRect& rectMargins)
{
    // Without a container rectMargins is left as the caller filled it.
    if (CZaraVisualContainer* pContainer = GetVisualContainer())
        pContainer->GetNcMargins(rectMargins);
}

void CZaraVisualContainerCtrl::OnDrawNc(CZaraGraphicsManager* pGM, const CZaraRect& rectWindow)
{
    if (CZaraVisualContainer* pContainer = GetVisualContainer())
        pContainer->OnDrawNc(pGM, rectWindow);
}

BOOL CZaraVisualContainerCtrl::OnNcMouseDown(int nButton, const CZaraPoint& pt)
{
    // The container's scroll bars sit in the border area, so a ContainerAt test would keep presses
    // on them from arriving.
    CZaraVisualContainer* pContainer = GetVisualContainer();
    return pContainer != NULL && pContainer->OnNcMouseDown(nButton, pt);
}

void CZaraVisualContainerCtrl::OnNcMouseUp(int nButton, const CZaraPoint& pt)
{
    if (CZaraVisualContainer* pContainer = GetVisualContainer())
        pContainer->OnNcMouseUp(nButton, pt);
}

// Gives the base class the container as a plain CObject. It may be NULL, and the control keeps
// ownership.
CObject* CZaraVisualContainerCtrl::GetHostedObject() { return GetVisualContainer(); }
