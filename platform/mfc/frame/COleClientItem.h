#pragma once
// An OLE item of a container document. Known by its class record; the
// layer makes no items and runs no activation, so an item is only active
// in place when a derived item or a test puts it in that state.

#include "afxwin.h"

class COleDocument;
class COleFrameHook;
class CView;

class COleClientItem : public CCmdTarget {
    DECLARE_DYNAMIC(COleClientItem)
public:
    explicit COleClientItem(COleDocument* pContainerDoc = nullptr) : m_pDocument(pContainerDoc) {}

    enum ItemState { emptyState, loadedState, openState, activeState, activeUIState };

    COleDocument* GetDocument() const { return m_pDocument; }
    ItemState GetItemState() const { return m_nItemState; }
    BOOL IsInPlaceActive() const { return m_nItemState == activeState || m_nItemState == activeUIState; }
    // The view the item is active in place in, or null.
    CView* GetActiveView() const { return m_pView; }

    // The container frame's hook while the item is active in place.
    COleFrameHook* m_pInPlaceFrame = nullptr;
    // The view while the item is active in place in one.
    CView* m_pView = nullptr;

protected:
    COleDocument* m_pDocument;
    ItemState m_nItemState = emptyState;
};
