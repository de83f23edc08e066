#include "CZaraDiagramVisualContainer.h"

#include <tchar.h>

#include "CZaraAliveCheck.h"
#include "ZaraDiagramVisualInfo.h"

IMPLEMENT_DYNCREATE(CZaraDiagramVisualContainer, CZaraVisualContainer)

namespace {

SHORT SystemKeyState(int nVirtKey) { return ::GetAsyncKeyState(nVirtKey); }
CZaraVisualContainer::PFNKEYSTATE g_pfnEditKeyState = SystemKeyState;

BOOL IsKeyDown(int nVirtKey) { return (g_pfnEditKeyState(nVirtKey) & 0x8000) != 0; }

const CZaraDiagramItemID kNoItem;

}  // namespace

void CZaraDiagramVisualContainer::SetEditKeyStateFunction(PFNKEYSTATE pfn)
{
    g_pfnEditKeyState = pfn != NULL ? pfn : SystemKeyState;
}

CZaraDiagramVisualContainer::CZaraDiagramVisualContainer(CWnd* pWndOwner)
    : CZaraVisualContainer(pWndOwner),
      m_brConnectedHandleFill(CZaraColor(RGB(255, 140, 0), 1.0), 0.5),
      m_brConnectedHandleOutline(CZaraColor(RGB(178, 34, 34), 1.0), 1.0),
      m_mapObjects(10),
      m_mapConnectors(10),
      m_nLastItemID(0),
      m_ItemChangedInfo(),
      m_bTrackingConnection(FALSE),
      m_bEnableInplaceEdit(FALSE),
      m_pEditItem(NULL),
      m_bUpdatingConnectors(FALSE)
{
    // Its items are saved and loaded through the diagram records.
    zara::RegisterDiagramVisualInfo();
}

CZaraDiagramVisualContainer::~CZaraDiagramVisualContainer()
{
    EndEditItem(FALSE);
    m_pEditItem = NULL;
    RemoveAllConnectors(FALSE);
}

// ---- identifiers

CZaraDiagramItemID CZaraDiagramVisualContainer::GenerateItemID(BOOL bConnector)
{
    ++m_nLastItemID;
    for (;;) {
        CZaraBaseVisualObject* pObject = NULL;
        CZaraDiagramConnector* pConnector = NULL;
        const BOOL bUsed = bConnector ? m_mapConnectors.Lookup(m_nLastItemID, pConnector)
                                      : m_mapObjects.Lookup(m_nLastItemID, pObject);
        if (!bUsed)
            break;
        ++m_nLastItemID;
    }
    return CZaraDiagramItemID(m_nLastItemID, bConnector);
}

CZaraBaseVisualObject* CZaraDiagramVisualContainer::FindItem(const CZaraDiagramItemID& id) const
{
    if (id.m_bConnector)
        return FindConnector(id);
    CZaraBaseVisualObject* pObject = NULL;
    return m_mapObjects.Lookup(id.m_nId, pObject) ? pObject : NULL;
}

CZaraDiagramConnector* CZaraDiagramVisualContainer::FindConnector(const CZaraDiagramItemID& id) const
{
    CZaraDiagramConnector* pConnector = NULL;
    if (!id.m_bConnector || !m_mapConnectors.Lookup(id.m_nId, pConnector))
        return NULL;
    return pConnector;
}

CZaraDiagramItemID CZaraDiagramVisualContainer::AddItem(CZaraBaseVisualObject* pObject, BOOL bAutoDestroy)
{
    if (!Add(pObject, bAutoDestroy))
        return kNoItem;
    const CZaraDiagramVisualObject* pItem = DYNAMIC_DOWNCAST(CZaraDiagramVisualObject, pObject);
    return pItem != NULL ? pItem->GetItemID() : kNoItem;
}

CZaraDiagramItemID CZaraDiagramVisualContainer::AddConnector(CZaraDiagramConnector* pConnector, BOOL bAutoDestroy)
{
    if (!Add(pConnector, bAutoDestroy))
        return kNoItem;
    return pConnector->GetItemID();
}

void CZaraDiagramVisualContainer::OnAdd(CZaraBaseVisualObject* pObject)
{
    // Scaling may tell the owner, who may take the object out again or
    // close the diagram.
    CZaraAliveCheck alive(m_lifeline);
    CZaraAliveCheck objectAlive(pObject->GetLifeline());
    CZaraVisualContainer::OnAdd(pObject);
    if (alive.IsGone() || objectAlive.IsGone() || IndexOf(pObject) < 0)
        return;
    if (CZaraDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CZaraDiagramConnector, pObject)) {
        if (pConnector->m_idItem.m_nId == -1)
            pConnector->m_idItem = GenerateItemID(TRUE);
        m_mapConnectors.SetAt(pConnector->m_idItem.m_nId, pConnector);
        pConnector->OnAttach(this);
        pConnector->SetRect(pConnector->CalcBoundsRect(), FALSE);
        return;
    }
    if (CZaraDiagramVisualObject* pItem = DYNAMIC_DOWNCAST(CZaraDiagramVisualObject, pObject)) {
        if (pItem->m_idItem.m_nId == -1)
            pItem->m_idItem = GenerateItemID(FALSE);
        m_mapObjects.SetAt(pItem->m_idItem.m_nId, pItem);
        pItem->OnAttach(this);
    }
}

void CZaraDiagramVisualContainer::OnRemove(CZaraBaseVisualObject* pObject)
{
    if (CZaraDiagramVisualObject* pItem = DYNAMIC_DOWNCAST(CZaraDiagramVisualObject, pObject)) {
        pItem->OnDetach(this);
        const int nId = pItem->m_idItem.m_nId;
        // Only its own entry: a later item may have taken the number over.
        if (CZaraDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CZaraDiagramConnector, pItem)) {
            CZaraDiagramConnector* pFound = NULL;
            if (m_mapConnectors.Lookup(nId, pFound) && pFound == pConnector)
                m_mapConnectors.RemoveKey(nId);
        } else {
            CZaraBaseVisualObject* pFound = NULL;
            if (m_mapObjects.Lookup(nId, pFound) && pFound == pItem)
                m_mapObjects.RemoveKey(nId);
        }
    }
    CZaraVisualContainer::OnRemove(pObject);
}

BOOL CZaraDiagramVisualContainer::RemoveItem(CZaraDiagramVisualObject* pItem)
{
    if (pItem == NULL || IndexOf(pItem) < 0)
        return FALSE;
    if (m_pEditItem == pItem) {
        // The edit's end repaints the item, which may close the diagram or
        // remove the item itself.
        CZaraAliveCheck alive(m_lifeline);
        CZaraAliveCheck itemAlive(pItem->GetLifeline());
        EndEditItem(FALSE);
        if (alive.IsGone() || itemAlive.IsGone())
            return FALSE;
        // An edit that refused to end goes with its item, its window too:
        // an item the application keeps must not leave it open.
        if (m_pEditItem == pItem && !DropEditOf(pItem))
            return FALSE;
        if (itemAlive.IsGone())
            return FALSE;
    }
    const int nIndex = IndexOf(pItem);
    if (nIndex < 0)
        return FALSE;
    OnRemove(pItem);
    m_arObjects.RemoveAt(nIndex);
    if (pItem->IsAutoDestroy())
        delete pItem;
    else
        pItem->ReleaseFromContainer();
    AdjustLayout();
    return TRUE;
}

void CZaraDiagramVisualContainer::RemoveAll()
{
    // The edit's end repaints the item, which may close the diagram; an
    // edit that refused to end goes with its item.
    CZaraAliveCheck alive(m_lifeline);
    EndEditItem(FALSE);
    if (alive.IsGone())
        return;
    if (m_pEditItem == NULL)
        ForgetEditItem();
    else if (!DropEditOf(m_pEditItem))
        return;
    RemoveAllConnectors(FALSE);
    m_mapObjects.RemoveAll();
    m_mapConnectors.RemoveAll();
    m_nLastItemID = 0;
    CZaraVisualContainer::RemoveAll();
}

void CZaraDiagramVisualContainer::RemoveAllConnectors(BOOL bCompact)
{
    // The edited item may be one of them: its edit must not outlive it.
    if (DYNAMIC_DOWNCAST(CZaraDiagramConnector, m_pEditItem) != NULL) {
        CZaraAliveCheck alive(m_lifeline);
        EndEditItem(FALSE);
        if (alive.IsGone())
            return;
        if (DYNAMIC_DOWNCAST(CZaraDiagramConnector, m_pEditItem) != NULL && !DropEditOf(m_pEditItem))
            return;
    }
    for (INT_PTR i = 0; i < m_arObjects.GetSize();) {
        CZaraDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CZaraDiagramConnector, m_arObjects[i]);
        if (pConnector == NULL) {
            ++i;
            continue;
        }
        OnRemove(pConnector);
        m_arObjects.RemoveAt(i);
        if (pConnector->IsAutoDestroy())
            delete pConnector;
        else
            pConnector->ReleaseFromContainer();
    }
    m_mapConnectors.RemoveAll();
    if (bCompact)
        CompactObjects();
    CZaraVisualContainer::AdjustLayout();
}

void CZaraDiagramVisualContainer::CompactObjects()
{
    CArray<CZaraBaseVisualObject*, CZaraBaseVisualObject*> arKept;
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); ++i) {
        if (m_arObjects[i] != NULL)
            arKept.Add(m_arObjects[i]);
    }
    m_arObjects.RemoveAll();
    m_arObjects.Append(arKept);
}

CZaraDiagramVisualObject* CZaraDiagramVisualContainer::CreateCustomItem(const CString&) { return NULL; }

// ---- connections

CZaraPoint CZaraDiagramVisualContainer::GetAnchorPointLocation(const CZaraDiagramAnchorPoint& point) const
{
    if (point.IsNull())
        return point.m_ptNullAnchor;
    CZaraBaseVisualObject* pObject = FindItem(point.m_idObject);
    if (pObject == NULL)
        return point.m_ptNullAnchor;
    CZaraPoint pt;
    const CZaraDiagramVisualObject* pItem = DYNAMIC_DOWNCAST(CZaraDiagramVisualObject, pObject);
    if (pItem != NULL && pItem->GetConnectionPortPoint(point.m_nConnectionPort, pt))
        return pt - pObject->GetDrawOffset();
    return pObject->GetRect().CenterPoint() - pObject->GetDrawOffset();
}

CZaraDiagramAnchorPoint CZaraDiagramVisualContainer::FindConnectionTarget(const CZaraPoint& pt,
                                                                          const ConnectionTargetFilter* pFilter)
{
    const ConnectionTargetFilter filter = pFilter != NULL ? *pFilter : ConnectionTargetFilter{FALSE, TRUE};
    for (int i = 0; i < GetCount(); ++i) {
        CZaraDiagramVisualObject* pItem = DYNAMIC_DOWNCAST(CZaraDiagramVisualObject, m_arObjects[i]);
        if (pItem == NULL)
            continue;
        if (filter.bSkipSelected && m_lstSel.Find(pItem) != NULL)
            continue;
        if (filter.bSkipConnectors && pItem->IsKindOf(RUNTIME_CLASS(CZaraDiagramConnector)))
            continue;
        const UINT nPort = pItem->HitTestConnectionPort(pt);
        if (nPort != 0)
            return pItem->MakeAnchorPoint(nPort, &pt);
    }
    return CZaraDiagramAnchorPoint::FromPoint(pt);
}

int CZaraDiagramVisualContainer::HitTestConnectorEnd(const CZaraPoint& pt, CZaraDiagramAnchorPoint& point,
                                                     CZaraDiagramConnector*& pConnector, int* pnIndex)
{
    if (pnIndex != NULL)
        *pnIndex = -1;
    for (int i = 0; i < GetCount(); ++i) {
        CZaraDiagramConnector* pCandidate = DYNAMIC_DOWNCAST(CZaraDiagramConnector, m_arObjects[i]);
        if (pCandidate == NULL)
            continue;
        int nIndex = -1;
        const int nCode = pCandidate->HitTestPoint(pt, nIndex);
        if (nIndex >= 0 && nIndex < pCandidate->GetPointCount()) {
            point = pCandidate->GetPoint(nIndex);
            pConnector = pCandidate;
            if (pnIndex != NULL)
                *pnIndex = nIndex;
            return nCode;
        }
    }
    point = CZaraDiagramAnchorPoint::FromPoint(pt);
    pConnector = NULL;
    return 0;
}

void CZaraDiagramVisualContainer::UpdateConnectors(const CZaraDiagramItemIDList& ids, BOOL bRedraw)
{
    if (m_bUpdatingConnectors)
        return;
    m_bUpdatingConnectors = TRUE;
    // Each moved connector tells the owner, who may close the diagram.
    CZaraAliveCheck alive(m_lifeline);
    POSITION pos = ids.GetHeadPosition();
    while (pos != NULL) {
        CZaraBaseVisualObject* pObject = FindItem(ids.GetNext(pos));
        if (CZaraDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CZaraDiagramConnector, pObject))
            pConnector->SetRect(pConnector->CalcBoundsRect(), bRedraw);
        else if (pObject != NULL)
            pObject->SetDirty(TRUE, bRedraw);
        if (alive.IsGone())
            return;
    }
    m_bUpdatingConnectors = FALSE;
}

void CZaraDiagramVisualContainer::OnConnectAnchor(const CZaraDiagramAnchorPoint& point, CZaraDiagramItemID idConnector,
                                                  BOOL bConnect)
{
    if (point.IsNull())
        return;
    CZaraDiagramVisualObject* pItem = DYNAMIC_DOWNCAST(CZaraDiagramVisualObject, FindItem(point.m_idObject));
    if (pItem == NULL)
        return;
    if (bConnect)
        pItem->AddIncidentEdge(point.m_nConnectionPort, idConnector, kNoItem);
    else
        pItem->RemoveIncidentEdge(point.m_nConnectionPort, idConnector, kNoItem);
}

void CZaraDiagramVisualContainer::DetachConnector(CZaraDiagramItemID idObject, CZaraDiagramItemID idConnector)
{
    CZaraDiagramConnector* pConnector = FindConnector(idConnector);
    if (pConnector != NULL)
        pConnector->FreePointsAttachedTo(idObject);
}

// ---- connector dragging

BOOL CZaraDiagramVisualContainer::RedrawItemOf(const CZaraDiagramAnchorPoint& point)
{
    if (point.IsNull())
        return TRUE;
    CZaraAliveCheck alive(m_lifeline);
    if (CZaraBaseVisualObject* pObject = FindItem(point.m_idObject))
        pObject->Redraw();
    return alive.IsAlive();
}

BOOL CZaraDiagramVisualContainer::OnMouseDown(int nButton, const CZaraPoint& pt)
{
    CZaraAliveCheck alive(m_lifeline);
    EndEditItem(TRUE);
    // FALSE for a diagram closed as the edit ended: nothing to capture.
    if (alive.IsGone())
        return FALSE;
    if (IsEditMode() && nButton == 0 && !m_bAddNewObjectMode) {
        CZaraDiagramAnchorPoint point;
        CZaraDiagramConnector* pConnector = NULL;
        int nIndex = -1;
        const int nCode = HitTestConnectorEnd(pt, point, pConnector, &nIndex);
        if (pConnector != NULL) {
            if (!pConnector->IsSelected()) {
                // The old selection is repainted at once and the owner hears
                // of the new one: either may close the view or remove the
                // connector, nothing to track then, FALSE.
                CZaraAliveCheck connectorAlive(pConnector->GetLifeline());
                Select(pConnector, FALSE);
                if (alive.IsGone() || connectorAlive.IsGone() || IndexOf(pConnector) < 0)
                    return FALSE;
                FireSelectionChanged();
                if (alive.IsGone() || connectorAlive.IsGone() || IndexOf(pConnector) < 0)
                    return FALSE;
            }
            pConnector->BeginTrackPoint(point, nIndex);
            // Each repaint is made at once, and may close the view.
            pConnector->Redraw();
            if (alive.IsGone() || !RedrawItemOf(point))
                return FALSE;
            m_bTrackingConnection = TRUE;
            m_nDragHitCode = nCode;
            m_ptDragStart = pt;
            m_ptDragCurr = pt;
            Redraw();
            return TRUE;
        }
    }
    return CZaraVisualContainer::OnMouseDown(nButton, pt);
}

void CZaraDiagramVisualContainer::TrackConnection(const CZaraPoint& pt)
{
    // Each repaint is made at once and may reach the application, which may
    // remove connectors or close the diagram: the tracking connectors are
    // taken as ids first and each looked up again when its turn comes.
    CZaraDiagramItemIDList ids;
    POSITION pos = m_lstSel.GetHeadPosition();
    while (pos != NULL) {
        CZaraDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CZaraDiagramConnector, m_lstSel.GetNext(pos));
        if (pConnector != NULL && pConnector->GetTrackedPointIndex() >= 0)
            ids.AddTail(pConnector->GetItemID());
    }
    const ConnectionTargetFilter filter = {TRUE, TRUE};
    CZaraAliveCheck alive(m_lifeline);
    pos = ids.GetHeadPosition();
    while (pos != NULL) {
        CZaraDiagramConnector* pConnector = FindConnector(ids.GetNext(pos));
        if (pConnector == NULL || pConnector->GetTrackedPointIndex() < 0)
            continue;
        const CZaraDiagramAnchorPoint target = FindConnectionTarget(pt + GetScrollOffset(), &filter);
        const CZaraDiagramAnchorPoint previous = pConnector->GetTrackedPoint();
        CZaraAliveCheck connectorAlive(pConnector->GetLifeline());
        if (pConnector->SetTrackedPoint(target)) {
            if (!RedrawItemOf(previous))
                return;
            if (connectorAlive.IsGone())
                continue;
            if (!RedrawItemOf(target))
                return;
            if (connectorAlive.IsGone())
                continue;
        }
        pConnector->Redraw();
        if (alive.IsGone())
            return;
    }
}

void CZaraDiagramVisualContainer::OnMouseMove(const CZaraPoint& pt)
{
    if (m_bTrackingConnection && m_nDragHitCode != 0) {
        CZaraAliveCheck alive(m_lifeline);
        TrackConnection(pt);
        if (alive.IsGone())
            return;
        m_ptDragStart = pt;
        m_ptDragCurr = pt;
        ::SetCursor(::LoadCursor(NULL, IDC_CROSS));
        Redraw();
        return;
    }
    CZaraVisualContainer::OnMouseMove(pt);
}

BOOL CZaraDiagramVisualContainer::EndConnectorTracking(BOOL bCommit)
{
    // A committed end tells the owner the connector moved, and a repaint
    // may reach the application; either may delete connectors or close the
    // diagram (FALSE then). The tracking connectors are taken as ids first
    // and each looked up again when its turn comes.
    CZaraDiagramItemIDList ids;
    POSITION pos = m_lstSel.GetHeadPosition();
    while (pos != NULL) {
        CZaraDiagramConnector* pConnector = DYNAMIC_DOWNCAST(CZaraDiagramConnector, m_lstSel.GetNext(pos));
        if (pConnector != NULL && pConnector->GetTrackedPointIndex() >= 0)
            ids.AddTail(pConnector->GetItemID());
    }
    CZaraAliveCheck alive(m_lifeline);
    pos = ids.GetHeadPosition();
    while (pos != NULL) {
        CZaraDiagramConnector* pConnector = FindConnector(ids.GetNext(pos));
        if (pConnector == NULL || pConnector->GetTrackedPointIndex() < 0)
            continue;
        CZaraAliveCheck connectorAlive(pConnector->GetLifeline());
        pConnector->EndTrackPoint(bCommit);
        if (alive.IsGone())
            return FALSE;
        if (connectorAlive.IsAlive())
            pConnector->Redraw();
        if (alive.IsGone())
            return FALSE;
    }
    return TRUE;
}

void CZaraDiagramVisualContainer::OnMouseUp(int nButton, const CZaraPoint& pt)
{
    if (m_bTrackingConnection && m_nDragHitCode != 0) {
        m_bTrackingConnection = FALSE;
        if (!EndConnectorTracking(TRUE))
            return;
        m_ptDragStart = CZaraPoint(-1.0, -1.0, 0.0);
        m_ptDragCurr = CZaraPoint(-1.0, -1.0, 0.0);
        Redraw();
        return;
    }
    CZaraVisualContainer::OnMouseUp(nButton, pt);
}

void CZaraDiagramVisualContainer::OnMouseLeave()
{
    if (!EndConnectorTracking(FALSE))
        return;
    m_bTrackingConnection = FALSE;
    CZaraVisualContainer::OnMouseLeave();
}

void CZaraDiagramVisualContainer::OnCancelMode()
{
    if (!EndConnectorTracking(FALSE))
        return;
    m_bTrackingConnection = FALSE;
    CZaraAliveCheck alive(m_lifeline);
    EndEditItem(FALSE);
    if (alive.IsGone())
        return;
    CZaraVisualContainer::OnCancelMode();
}

// ---- in-place editing

BOOL CZaraDiagramVisualContainer::OnMouseDblClick(int nButton, const CZaraPoint& pt)
{
    if (!m_bEnableInplaceEdit)
        return FALSE;
    CZaraBaseVisualObject* pObject =
        HitTestObject(CZaraPoint(static_cast<double>(static_cast<int>(pt.x)), static_cast<double>(static_cast<int>(pt.y))));
    if (pObject == NULL)
        return FALSE;
    // The item's handler is the application's and may close the diagram:
    // the click is then taken.
    // Its handler may remove the item too: the click is taken then.
    CZaraAliveCheck alive(m_lifeline);
    CZaraAliveCheck itemAlive(pObject->GetLifeline());
    if (pObject->OnMouseDblClick(nButton, pt) || alive.IsGone() || itemAlive.IsGone() || IndexOf(pObject) < 0)
        return TRUE;
    CZaraDiagramVisualObject* pItem = DYNAMIC_DOWNCAST(CZaraDiagramVisualObject, pObject);
    return pItem != NULL && BeginEditItem(pItem, pt);
}

BOOL CZaraDiagramVisualContainer::OnMouseWheel(const CZaraPoint& pt, short nDelta)
{
    CZaraAliveCheck alive(m_lifeline);
    EndEditItem(TRUE);
    // A diagram closed as the edit ended takes the wheel.
    if (alive.IsGone())
        return TRUE;
    return CZaraVisualContainer::OnMouseWheel(pt, nDelta);
}

BOOL CZaraDiagramVisualContainer::OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar != VK_ESCAPE)
        return CZaraVisualContainer::OnKeyboardDown(nChar, nRepCnt, nFlags);
    // The key reaches the items, whose owner may close the diagram there.
    CZaraAliveCheck alive(m_lifeline);
    CZaraVisualContainer::OnKeyboardDown(nChar, nRepCnt, nFlags);
    if (alive.IsAlive())
        EndEditItem(FALSE);
    return TRUE;
}

BOOL CZaraDiagramVisualContainer::BeginEditItem(CZaraDiagramVisualObject* pItem, const CZaraPoint& pt)
{
    if (!EndEditItem(TRUE) || pItem == NULL)
        return FALSE;
    // The edit takes the focus, and the window losing it may repaint at once:
    // a paint may close the diagram or remove the item.
    CZaraAliveCheck alive(m_lifeline);
    CZaraAliveCheck itemAlive(pItem->GetLifeline());
    const BOOL bBegun = pItem->BeginEdit(pt);
    if (alive.IsGone() || itemAlive.IsGone() || !bBegun)
        return FALSE;
    if (IndexOf(pItem) < 0) {
        // Taken out but kept by the application: its edit goes.
        pItem->CancelEdit();
        return FALSE;
    }
    m_pEditItem = pItem;
    pItem->Redraw();
    if (alive.IsGone())
        return FALSE;
    if (m_pWndOwner != NULL && m_pWndOwner->GetSafeHwnd() != NULL)
        m_pWndOwner->SetCapture();
    return TRUE;
}

BOOL CZaraDiagramVisualContainer::EndEditItem(BOOL bUpdate)
{
    CZaraDiagramVisualObject* pItem = m_pEditItem;
    if (pItem == NULL)
        return TRUE;
    // The item's validation and its end of the edit are the application's:
    // they may ask the user, end the edit themselves, remove the item, or
    // move it, whose owner may close the diagram. After each, nothing is
    // read of the diagram once it is gone (FALSE, and the callers ask their
    // own check), nor of an item no longer edited: its edit is over then.
    CZaraAliveCheck alive(m_lifeline);
    CZaraAliveCheck itemAlive(pItem->GetLifeline());
    BOOL bAnswer = FALSE;
    const auto editEndedThere = [&]() -> BOOL {
        if (alive.IsGone()) {
            bAnswer = FALSE;
            return TRUE;
        }
        if (itemAlive.IsAlive() && m_pEditItem == pItem)
            return FALSE;
        if (m_pEditItem == pItem)
            ForgetEditItem();
        bAnswer = m_pEditItem == NULL;
        return TRUE;
    };
    if (bUpdate) {
        const BOOL bValid = pItem->ValidateEdit();
        if (editEndedThere())
            return bAnswer;
        if (!bValid)
            return FALSE;
        const BOOL bEnded = pItem->EndEdit();
        if (editEndedThere())
            return bAnswer;
        if (!bEnded)
            return FALSE;
    }
    const BOOL bCancelled = pItem->CancelEdit();
    if (editEndedThere())
        return bAnswer;
    if (!bCancelled)
        return FALSE;
    ForgetEditItem();
    // The repaint reaches the application, which may close the diagram.
    pItem->Redraw();
    return alive.IsAlive();
}

BOOL CZaraDiagramVisualContainer::DropEditOf(CZaraDiagramVisualObject* pItem)
{
    ForgetEditItem();
    // The item's own window handling may reach the application.
    CZaraAliveCheck alive(m_lifeline);
    pItem->DestroyInPlaceEdit();
    return alive.IsAlive();
}

void CZaraDiagramVisualContainer::ForgetEditItem()
{
    m_pEditItem = NULL;
    if (m_pWndOwner != NULL && m_pWndOwner->GetSafeHwnd() != NULL && ::GetCapture() == m_pWndOwner->GetSafeHwnd())
        ::ReleaseCapture();
}

BOOL CZaraDiagramVisualContainer::IsEndEditKey(UINT nChar, UINT, UINT)
{
    return nChar == VK_RETURN && !IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL);
}

BOOL CZaraDiagramVisualContainer::PreTranslateEditMessage(MSG* pMsg)
{
    if (pMsg == NULL)
        return FALSE;
    const BOOL bEnd = IsEndEditKey(static_cast<UINT>(pMsg->wParam), LOWORD(pMsg->lParam), HIWORD(pMsg->lParam));
    if (pMsg->wParam != VK_RETURN || !bEnd)
        return FALSE;
    CZaraAliveCheck alive(m_lifeline);
    // A diagram closed as the edit ended takes the key with it.
    if (EndEditItem(TRUE) || alive.IsGone())
        return TRUE;
    ::MessageBeep(0xFFFFFFFF);
    return FALSE;
}

void CZaraDiagramVisualContainer::FireItemChanged(CZaraDiagramVisualObject* pItem, int nPart)
{
    if (m_pWndOwner == NULL || m_pWndOwner->GetSafeHwnd() == NULL)
        return;
    m_ItemChangedInfo = DiagramItemChangedInfo();
    m_ItemChangedInfo.pItem = pItem;
    m_ItemChangedInfo.idItem = pItem != NULL ? pItem->GetItemID() : kNoItem;
    m_ItemChangedInfo.nPart = nPart;
    m_pWndOwner->PostMessage(ZARA_DIAGRAM_ITEM_CHANGED, static_cast<WPARAM>(m_pWndOwner->GetDlgCtrlID()),
                             reinterpret_cast<LPARAM>(&m_ItemChangedInfo));
}

void CZaraDiagramVisualContainer::FirePosSizeChanged(CZaraDiagramVisualObject*, const CRect&)
{
    if (m_pWndOwner == NULL || m_pWndOwner->GetSafeHwnd() == NULL)
        return;
    CWnd* pOwner = m_pWndOwner->GetOwner();
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return;
    pOwner->SendMessage(ZARA_DIAGRAM_POS_SIZE_CHANGED, reinterpret_cast<WPARAM>(this), 0);
}
