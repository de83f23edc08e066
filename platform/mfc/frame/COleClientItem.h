#pragma once
// An OLE item of a container document. Known by its class record; the
// layer makes no items, so none is ever active in place.

#include "afxwin.h"

class COleDocument;

class COleClientItem : public CCmdTarget {
    DECLARE_DYNAMIC(COleClientItem)
public:
    explicit COleClientItem(COleDocument* pContainerDoc = nullptr) : m_pDocument(pContainerDoc) {}

    COleDocument* GetDocument() const { return m_pDocument; }
    BOOL IsInPlaceActive() const { return FALSE; }

protected:
    COleDocument* m_pDocument;
};
