#pragma once
// A plain view for splitter panes and test frames.

#include <afxext.h>

class CFramesTestView : public CView {
    DECLARE_DYNCREATE(CFramesTestView)
public:
    void OnDraw(CDC* /*pDC*/) override {}
};
