#pragma once
// The frames of an OLE server while one of its documents is edited in
// place: the in-place frame, its twin for document objects, and the object
// that stands for the container's frame window meanwhile. The layer runs
// no in-place activation; these give the library's frames their bases and
// class records.

#include <oleidl.h>

#include "CFrameWnd.h"

class COleCntrFrameWnd;

class COleIPFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(COleIPFrameWnd)
public:
    COleIPFrameWnd();

    // Set-up of the in-place user interface: the bars go into the
    // container's frame (pWndFrame) and document window (pWndDoc).
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);

    // The container's frame and document window while in place.
    COleCntrFrameWnd* m_pMainFrame;
    COleCntrFrameWnd* m_pDocFrame;
    // The container's frame as the in-place object's interface sees it.
    LPOLEINPLACEFRAME m_lpFrame;
};

class COleDocIPFrameWnd : public COleIPFrameWnd {
    DECLARE_DYNCREATE(COleDocIPFrameWnd)
};

// Attached to a window of the container: the window is not its own, so the
// object neither destroys it nor deletes itself when it goes.
class COleCntrFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(COleCntrFrameWnd)
public:
    explicit COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame);
    ~COleCntrFrameWnd() override;

    COleIPFrameWnd* m_pInPlaceFrame;

protected:
    void PostNcDestroy() override {}
};
