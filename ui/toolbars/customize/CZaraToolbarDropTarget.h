#pragma once
// The drop target of a toolbar's window: buttons dragged in customise
// mode land on the bar; outside customise mode, and for data without the
// button format, every event answers "no drop".

#include <afxole.h>

class CZaraToolBar;

class CZaraToolbarDropTarget : public COleDropTarget {
public:
    CZaraToolbarDropTarget() : m_pOwner(nullptr) {}
    ~CZaraToolbarDropTarget() override {}

    // Registers the bar's window; FALSE when OLE is not set up on the
    // thread (the bar then takes no drops).
    BOOL Register(CZaraToolBar* pOwner);

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;

    // The effect of a drag over a bar in the current mode: none for now.
    static DROPEFFECT GetDropEffect(COleDataObject* pDataObject);

protected:
    CZaraToolBar* m_pOwner;
};
