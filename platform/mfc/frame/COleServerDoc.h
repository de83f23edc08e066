#pragma once
// The document of an OLE server. While one of its items is active in place
// it negotiates the border space its in-place frame's bars need with the
// container; the layer runs no in-place activation, so nothing is
// negotiated unless a derived document does it.

#include <oleidl.h>

#include "COleDocument.h"

class COleServerDoc : public COleDocument {
    DECLARE_DYNCREATE(COleServerDoc)
public:
    // The bars' border space in the container's frame (bFrame) or document
    // window; lpRectBorder NULL: the space the bars take now.
    virtual void OnResizeBorder(LPCRECT lpRectBorder, LPOLEINPLACEUIWINDOW lpUIWindow, BOOL bFrame);
    // TRUE while the document is embedded in a container's document.
    BOOL IsEmbedded() const { return m_bEmbedded; }

    BOOL m_bEmbedded = FALSE;
};
