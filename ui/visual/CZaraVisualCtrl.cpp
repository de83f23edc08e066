/*
 * Passes window events, sizing, drawing and queries on to one hosted object. Each handler fetches
 * that object anew through GetVisualObject, so no pointer is kept between calls and the derived
 * control may swap or drop it. Handlers with a position mostly go through ObjectAt, while
 * keyboard, leave, cancel and state calls go straight to the object. With no object, commands do
 * nothing and queries give FALSE, 0, -1, NULL or an empty rectangle. Two inherited flags alter the
 * routing: m_bIsCaptured for mouse move and release, m_bInitialSizing for sizing.
 */
#include "CZaraVisualCtrl.h"

#include <algorithm>

#include "CZaraAliveCheck.h"
#include "CZaraBaseVisualObject.h"
#include "CZaraVisualManager.h"

// Run-time class information without creation by name: the class is abstract, since
// GetVisualObject is pure virtual.
IMPLEMENT_DYNAMIC(CZaraVisualCtrl, CZaraBaseVisualCtrl)

BEGIN_MESSAGE_MAP(CZaraVisualCtrl, CZaraBaseVisualCtrl)
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraVisualCtrl::OnChangeVisualManager)
END_MESSAGE_MAP()

CZaraVisualCtrl::CZaraVisualCtrl() {}

// The derived part is already destroyed here and GetVisualObject is pure virtual at this level, so
// the hosted object can't be reached. Clean-up that needs it belongs in the derived destructor.
CZaraVisualCtrl::~CZaraVisualCtrl() {}

// The NULL test comes first in the condition, so the rectangle is read only from an existing
// object. A miss and a missing object look the same to the caller.
CZaraBaseVisualObject* CZaraVisualCtrl::ObjectAt(const CZaraPoint& pt)
{
    CZaraBaseVisualObject* pObject = GetVisualObject();
    return pObject != NULL && pObject->GetRect().PtInRect(pt) ? pObject : NULL;
}

// Mapped as a registered message because such an ID is known only at run time. Both parameters are
// ignored, and the result is 0 with or without an object.
LRESULT CZaraVisualCtrl::OnChangeVisualManager(WPARAM, LPARAM)
{
    if (CZaraBaseVisualObject* pObject = GetVisualObject())
        pObject->OnChangeVisualManager();
    return 0;
}

void CZaraVisualCtrl::AttachHostedObject()
{
    if (CZaraBaseVisualObject* pObject = GetVisualObject())
        pObject->SetOwner(this, FALSE);
}

void CZaraVisualCtrl::NotifyWndCreated()
{
    if (CZaraBaseVisualObject* pObject = GetVisualObject())
        pObject->OnOwnerWndCreated();
}

void CZaraVisualCtrl::NotifyWndDestroyed()
{
    if (CZaraBaseVisualObject* pObject = GetVisualObject())
        pObject->OnOwnerWndDestroyed();
}

void CZaraVisualCtrl::EnableHosted(BOOL bEnable)
{
    if (CZaraBaseVisualObject* pObject = GetVisualObject())
        pObject->SetEnabled(bEnable);
}

CZaraRect CZaraVisualCtrl::GetHostedRect()
{
    CZaraBaseVisualObject* pObject = GetVisualObject();
    return pObject != NULL ? pObject->GetRect() : CZaraRect();
}

// Treats the default size as a minimum and keeps the top left corner. With a default of 100 x 50,
// a rectangle at (10, 20) that is 80 wide and 60 high becomes 100 x 60, ending at (110, 80), so
// the object can reach past the rectangle asked for.
void CZaraVisualCtrl::SetHostedRect(const CZaraRect& rect, BOOL bRedraw)
{
    CZaraBaseVisualObject* pObject = GetVisualObject();
    if (pObject == NULL)
        return;
    CZaraSize size;
    pObject->GetDefaultSize(size);
    // Both dimensions must be non-zero for the minimum to count: a default of 100 x 0 leaves the
    // rectangle as given. So does initial sizing, whatever the default size.
    if (size.cx != 0.0 && size.cy != 0.0 && !m_bInitialSizing)
        pObject->SetRect(CZaraRect(rect.left, rect.top, rect.left + std::max(size.cx, rect.Width()),
                                   rect.top + std::max(size.cy, rect.Height())),
                         bRedraw);
    else
        pObject->SetRect(rect, bRedraw);
}

BOOL CZaraVisualCtrl::IsHostedDirty()
{
    CZaraBaseVisualObject* pObject = GetVisualObject();
    return pObject != NULL && pObject->IsDirty();
}

void CZaraVisualCtrl::SetHostedDirty(BOOL bDirty)
{
    if (CZaraBaseVisualObject* pObject = GetVisualObject())
        pObject->SetDirty(bDirty, FALSE);
}

void CZaraVisualCtrl::DrawHosted(CZaraGraphicsManager* pGM, const CZaraRect& rectClip)
{
    CZaraBaseVisualObject* pObject = GetVisualObject();
    if (pObject == NULL)
        return;
    // The first pass may tell the owner, who closes the control or deletes
    // the object: the control's paint then learns it from its own check.
    CZaraAliveCheck alive(this, pObject->GetLifeline());
    // The lifeline has to be taken before this pass, as pObject may no longer be valid after it.
    pObject->OnDraw(pGM, rectClip, 1);
    if (alive.IsGone())
        return;
    // Uses the pointer from the first pass instead of asking again, so both passes draw the same
    // object with the same clip.
    pObject->OnDraw(pGM, rectClip, 2);
}

BOOL CZaraVisualCtrl::CopyToClipboard()
{
    CZaraBaseVisualObject* pObject = GetVisualObject();
    // GraphicsManager() is evaluated only when there is an object, because && stops at the first
    // false operand.
    return pObject != NULL && pObject->CopyToClipboard(GraphicsManager());
}

BOOL CZaraVisualCtrl::ExportToFile(const CString& strFilePath)
{
    CZaraBaseVisualObject* pObject = GetVisualObject();
    return pObject != NULL && pObject->ExportToFile(strFilePath, GraphicsManager());
}

BOOL CZaraVisualCtrl::OnMouseDown(int nButton, const CZaraPoint& pt)
{
    // Hit-tested even during capture, unlike move and release: a press outside the rectangle
    // returns FALSE.
    CZaraBaseVisualObject* pObject = ObjectAt(pt);
    return pObject != NULL && pObject->OnMouseDown(nButton, pt);
}

void CZaraVisualCtrl::OnMouseUp(int nButton, const CZaraPoint& pt)
{
    // During capture the hit test is skipped, so a drag that began inside the object and ends
    // outside still delivers its release.
    CZaraBaseVisualObject* pObject = m_bIsCaptured ? GetVisualObject() : ObjectAt(pt);
    if (pObject != NULL)
        pObject->OnMouseUp(nButton, pt);
}

BOOL CZaraVisualCtrl::OnMouseDblClick(int nButton, const CZaraPoint& pt)
{
    CZaraBaseVisualObject* pObject = ObjectAt(pt);
    return pObject != NULL && pObject->OnMouseDblClick(nButton, pt);
}

void CZaraVisualCtrl::OnMouseMove(const CZaraPoint& pt)
{
    // Same choice as for the release: a captured drag keeps reporting points beyond the rectangle,
    // while an uncaptured move out there is dropped.
    CZaraBaseVisualObject* pObject = m_bIsCaptured ? GetVisualObject() : ObjectAt(pt);
    if (pObject != NULL)
        pObject->OnMouseMove(pt);
}

// The point is in screen coordinates, so it is not compared with the object's rectangle.
void CZaraVisualCtrl::OnNcMouseMove(const CPoint& ptScreen)
{
    if (CZaraBaseVisualObject* pObject = GetVisualObject())
        pObject->OnNcMouseMove(ptScreen);
}

void CZaraVisualCtrl::OnMouseLeave()
{
    if (CZaraBaseVisualObject* pObject = GetVisualObject())
        pObject->OnMouseLeave();
}

BOOL CZaraVisualCtrl::OnMouseWheel(const CZaraPoint& pt, short nDelta)
{
    // The wheel follows the pointer position, not the keyboard focus.
    CZaraBaseVisualObject* pObject = ObjectAt(pt);
    return pObject != NULL && pObject->OnMouseWheel(pt, nDelta);
}

void CZaraVisualCtrl::OnCancelMode()
{
    if (CZaraBaseVisualObject* pObject = GetVisualObject())
        pObject->OnCancelMode();
}

BOOL CZaraVisualCtrl::OnSetMouseCursor(const CZaraPoint& pt)
{
    CZaraBaseVisualObject* pObject = ObjectAt(pt);
    return pObject != NULL && pObject->OnSetMouseCursor(pt);
}

UINT CZaraVisualCtrl::GetClickAndHoldEvent()
{
    CZaraBaseVisualObject* pObject = GetVisualObject();
    return pObject != NULL ? pObject->GetClickAndHoldEvent() : 0;
}

CZaraRect CZaraVisualCtrl::GetClickAndHoldRect()
{
    CZaraBaseVisualObject* pObject = GetVisualObject();
    return pObject != NULL ? pObject->GetClickAndHoldRect() : CZaraRect();
}

// The point is not tested against the rectangle; the object receives the ID and point unchanged.
void CZaraVisualCtrl::OnClickAndHoldEvent(UINT nID, const CZaraPoint& pt)
{
    if (CZaraBaseVisualObject* pObject = GetVisualObject())
        pObject->OnClickAndHoldEvent(nID, pt);
}

// Keys carry no position, so they reach the object wherever the pointer is.
BOOL CZaraVisualCtrl::OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CZaraBaseVisualObject* pObject = GetVisualObject();
    return pObject != NULL && pObject->OnKeyboardDown(nChar, nRepCnt, nFlags);
}

BOOL CZaraVisualCtrl::OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CZaraBaseVisualObject* pObject = GetVisualObject();
    return pObject != NULL && pObject->OnKeyboardUp(nChar, nRepCnt, nFlags);
}

BOOL CZaraVisualCtrl::IsReturnKeyHandled()
{
    CZaraBaseVisualObject* pObject = GetVisualObject();
    return pObject != NULL && pObject->IsReturnKeyHandled();
}

BOOL CZaraVisualCtrl::OnGestureEventZoom(const CZaraPoint& ptCenter, double dblZoomFactor)
{
    CZaraBaseVisualObject* pObject = ObjectAt(ptCenter);
    return pObject != NULL && pObject->OnGestureEventZoom(ptCenter, dblZoomFactor);
}

BOOL CZaraVisualCtrl::OnGestureEventPan(const CZaraPoint& ptFrom, const CZaraPoint& ptTo, CZaraSize& sizeOverPan)
{
    // The starting point picks the target, so a pan may end outside the object. When nothing is
    // hit, sizeOverPan is left as the caller set it.
    CZaraBaseVisualObject* pObject = ObjectAt(ptFrom);
    return pObject != NULL && pObject->OnGestureEventPan(ptFrom, ptTo, sizeOverPan);
}

BOOL CZaraVisualCtrl::OnGestureEventRotate(const CZaraPoint& ptCenter, double dblAngle)
{
    CZaraBaseVisualObject* pObject = ObjectAt(ptCenter);
    return pObject != NULL && pObject->OnGestureEventRotate(ptCenter, dblAngle);
}

BOOL CZaraVisualCtrl::OnGestureEventTwoFingerTap(const CZaraPoint& ptCenter)
{
    CZaraBaseVisualObject* pObject = ObjectAt(ptCenter);
    return pObject != NULL && pObject->OnGestureEventTwoFingerTap(ptCenter);
}

BOOL CZaraVisualCtrl::OnGestureEventPressAndTap(const CZaraPoint& ptPress, int nDelta)
{
    // The pressed point decides the target; nDelta plays no part in the hit test.
    CZaraBaseVisualObject* pObject = ObjectAt(ptPress);
    return pObject != NULL && pObject->OnGestureEventPressAndTap(ptPress, nDelta);
}

BOOL CZaraVisualCtrl::GetGestureConfig(CZaraGestureConfig& config)
{
    CZaraBaseVisualObject* pObject = GetVisualObject();
    // Without an object config stays untouched and the result is FALSE.
    return pObject != NULL && pObject->GetGestureConfig(config);
}

BOOL CZaraVisualCtrl::OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString& strDescr)
{
    CZaraBaseVisualObject* pObject = ObjectAt(pt);
    return pObject != NULL && pObject->OnGetToolTip(pt, strToolTip, strDescr);
}

int CZaraVisualCtrl::OnQuery(const CZaraPoint& pt, int nCode)
{
    CZaraBaseVisualObject* pObject = ObjectAt(pt);
    // -1 stands for no object under the point; otherwise the object's own answer is returned
    // unchanged.
    return pObject != NULL ? pObject->OnQuery(pt, nCode) : -1;
}

CObject* CZaraVisualCtrl::GetHostedObject() { return GetVisualObject(); }
