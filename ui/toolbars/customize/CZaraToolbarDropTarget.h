#pragma once
// The drop target of a toolbar's window: in customise mode, data that
// holds a button goes to the bar, which decides where it lands; outside
// customise mode, and for any other data, every event answers "no drop".

#include <afxole.h>

class CZaraToolBar;

class CZaraToolbarDropTarget : public COleDropTarget {
public:
    CZaraToolbarDropTarget() : m_pOwnerBar(nullptr) {}
    ~CZaraToolbarDropTarget() override {}

    // Registers the bar's window; FALSE when OLE is not set up on the
    // thread (the bar then takes no drops).
    BOOL Register(CZaraToolBar* pOwner);
    BOOL IsRegistered() const { return m_hWnd != nullptr; }

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;

    // The bar may take the data now: customise mode is on and the data
    // offers the button format.
    static BOOL IsButtonDrag(COleDataObject* pDataObject);

protected:
    CZaraToolBar* m_pOwnerBar;
};
