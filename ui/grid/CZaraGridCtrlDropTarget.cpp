/*
 * Passes OLE drag callbacks on to the grid behind m_pOwner. While that pointer is null, the
 * callbacks that answer with an effect say DROPEFFECT_NONE and a leave does nothing.
 */
#include "CZaraGridCtrlDropTarget.h"

#include "CZaraGridCtrl.h"

DROPEFFECT CZaraGridCtrlDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return m_pOwner != nullptr ? m_pOwner->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CZaraGridCtrlDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return m_pOwner != nullptr ? m_pOwner->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CZaraGridCtrlDropTarget::OnDropEx(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT,
                                             CPoint point)
{
    // The grid's yes or no becomes an effect here. An answer of -1 would make MFC go on to call
    // OnDrop.
    return m_pOwner != nullptr && m_pOwner->OnDrop(pDataObject, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
}

void CZaraGridCtrlDropTarget::OnDragLeave(CWnd*)
{
    if (m_pOwner != nullptr)
        m_pOwner->OnDragLeave();
}

DROPEFFECT CZaraGridCtrlDropTarget::OnDragScroll(CWnd*, DWORD dwKeyState, CPoint point)
{
    return m_pOwner != nullptr ? m_pOwner->OnDragScroll(dwKeyState, point) : DROPEFFECT_NONE;
}
