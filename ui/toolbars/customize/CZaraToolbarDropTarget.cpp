#include "CZaraToolbarDropTarget.h"

#include "CZaraToolBar.h"

BOOL CZaraToolbarDropTarget::Register(CZaraToolBar* pOwner)
{
    m_pOwner = pOwner;
    return COleDropTarget::Register(pOwner);
}

DROPEFFECT CZaraToolbarDropTarget::GetDropEffect(COleDataObject* /*pDataObject*/)
{
    // Outside customise mode, and for data that holds no button, a bar takes
    // nothing. Buttons dropped in customise mode go to the bar once it
    // takes them on itself; until then nothing is accepted either.
    return DROPEFFECT_NONE;
}

DROPEFFECT CZaraToolbarDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD /*dwKeyState*/,
                                               CPoint /*point*/)
{
    return GetDropEffect(pDataObject);
}

DROPEFFECT CZaraToolbarDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD /*dwKeyState*/,
                                              CPoint /*point*/)
{
    return GetDropEffect(pDataObject);
}

void CZaraToolbarDropTarget::OnDragLeave(CWnd* /*pWnd*/) {}

DROPEFFECT CZaraToolbarDropTarget::OnDropEx(CWnd* /*pWnd*/, COleDataObject* pDataObject, DROPEFFECT /*dropDefault*/,
                                            DROPEFFECT /*dropList*/, CPoint /*point*/)
{
    return GetDropEffect(pDataObject);
}
