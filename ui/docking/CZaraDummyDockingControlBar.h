#pragma once
// The invisible pane a drag frame adds to a tabbed bar as the tab a
// dragged pane would become: it paints nothing and erases nothing.

#include "CZaraDockingControlBar.h"

class CZaraDummyDockingControlBar : public CZaraDockingControlBar {
    DECLARE_DYNCREATE(CZaraDummyDockingControlBar)
public:
    // Its control id, shared by every dummy bar.
    static const UINT s_nDummyId;

    void DoPaint(CDC* /*pDC*/) override {}
    // As a child of the top-level frame, without caption or window.
    BOOL CreateDummy(CWnd* pParent);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
