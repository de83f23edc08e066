#pragma once
// The OLE drop target of a tab window: a drag over an inactive tab switches
// to it; toolbar buttons dragged while toolbars are customised go to the
// tab window's drop hooks.

#include "afxwin.h"
#include "COleDropTarget.h"

class CZaraBaseTabWnd;

class CZaraTabDropTarget : public COleDropTarget {
public:
    CZaraTabDropTarget() : m_pOwner(nullptr) {}

    // Registers the drop target for the tab window.
    BOOL Register(CZaraBaseTabWnd* pOwner);

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;

    CZaraBaseTabWnd* m_pOwner;
};
