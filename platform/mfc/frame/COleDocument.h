#pragma once
// A document that can hold OLE items. The layer embeds and activates no
// items: a document never has an item active in place.

#include "CDocument.h"

class COleClientItem;

class COleDocument : public CDocument {
    DECLARE_DYNCREATE(COleDocument)
public:
    // The item active in place in pWnd (a view), or null.
    virtual COleClientItem* GetInPlaceActiveItem(CWnd* pWnd);
};
