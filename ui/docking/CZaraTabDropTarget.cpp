#include "CZaraTabDropTarget.h"

#include "CZaraBaseTabWnd.h"
#include "ZaraDockingToolbarTable.h"

BOOL CZaraTabDropTarget::Register(CZaraBaseTabWnd* pOwner)
{
    m_pOwner = pOwner;
    return COleDropTarget::Register(pOwner);
}

DROPEFFECT CZaraTabDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState,
                                           CPoint point)
{
    // Toolbar buttons are dragged between bars only while toolbars are customised.
    if (m_pOwner != nullptr && zara::IsToolbarButtonDrag(pDataObject))
        return m_pOwner->OnDragEnterTab(pDataObject, dwKeyState, point);
    return DROPEFFECT_NONE;
}

DROPEFFECT CZaraTabDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState,
                                          CPoint point)
{
    if (m_pOwner == nullptr)
        return DROPEFFECT_NONE;
    if (zara::IsToolbarButtonDrag(pDataObject))
        return m_pOwner->OnDragOverTab(pDataObject, dwKeyState, point);
    // Anything else dragged over an inactive tab switches to it.
    const int iTab = m_pOwner->GetTabFromPoint(point);
    if (iTab >= 0 && iTab != m_pOwner->GetActiveTab())
        m_pOwner->SetActiveTab(iTab);
    return DROPEFFECT_NONE;
}

DROPEFFECT CZaraTabDropTarget::OnDropEx(CWnd* /*pWnd*/, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                        DROPEFFECT dropList, CPoint point)
{
    if (m_pOwner == nullptr || !zara::IsToolbarButtonDrag(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDropTab(pDataObject, dropDefault, dropList, point) ? dropDefault : DROPEFFECT_NONE;
}

void CZaraTabDropTarget::OnDragLeave(CWnd* /*pWnd*/)
{
    if (m_pOwner != nullptr)
        m_pOwner->OnDragLeaveTab();
}
