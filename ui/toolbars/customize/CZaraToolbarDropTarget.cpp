/*
 * Hands OLE drag events on a toolbar's window to the bar given at registration. Enter, over and
 * drop each repeat the same test, so a change of customise mode during a drag counts from the next
 * event.
 */
#include "CZaraToolbarDropTarget.h"

#include "CZaraToolBar.h"

BOOL CZaraToolbarDropTarget::Register(CZaraToolBar* pOwner)
{
    // Set before the base call, so the owner is known by the first event; it stays set when
    // registration fails.
    m_pOwnerBar = pOwner;
    return COleDropTarget::Register(pOwner);
}

BOOL CZaraToolbarDropTarget::IsButtonDrag(COleDataObject* pDataObject)
{
    return CZaraToolBar::m_bCustomizeMode && pDataObject != nullptr &&
           pDataObject->IsDataAvailable(CZaraToolbarButton::GetClipboardFormat());
}

DROPEFFECT CZaraToolbarDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState,
                                               CPoint point)
{
    if (m_pOwnerBar == nullptr || !IsButtonDrag(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwnerBar->OnDragEnter(pDataObject, dwKeyState, point);
}

DROPEFFECT CZaraToolbarDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState,
                                              CPoint point)
{
    if (m_pOwnerBar == nullptr || !IsButtonDrag(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwnerBar->OnDragOver(pDataObject, dwKeyState, point);
}

// Leaving brings no data to test, so the bar hears of drags it never accepted too.
void CZaraToolbarDropTarget::OnDragLeave(CWnd* /*pWnd*/)
{
    if (m_pOwnerBar != nullptr)
        m_pOwnerBar->OnDragLeave();
}

DROPEFFECT CZaraToolbarDropTarget::OnDropEx(CWnd* /*pWnd*/, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                            DROPEFFECT /*dropList*/, CPoint point)
{
    if (m_pOwnerBar == nullptr || !IsButtonDrag(pDataObject))
        return DROPEFFECT_NONE;
    // The bar's yes or no becomes the effect reported to the drag source.
    return m_pOwnerBar->OnDrop(pDataObject, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
}
