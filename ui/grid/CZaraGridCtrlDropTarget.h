#pragma once
// The grid window's OLE drop target: every drag event goes to the grid.

#include "afxole.h"

class CZaraGridCtrl;

class CZaraGridCtrlDropTarget : public COleDropTarget {
public:
    CZaraGridCtrlDropTarget() = default;
    CZaraGridCtrl* m_pOwner = nullptr;  // not owned

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;
};
