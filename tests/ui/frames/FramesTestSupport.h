#pragma once
// A plain view for splitter panes and test frames, and where a child
// window lies in its parent.

#include <afxext.h>

class CFramesTestView : public CView {
    DECLARE_DYNCREATE(CFramesTestView)
public:
    void OnDraw(CDC* /*pDC*/) override {}
};

// pChild's window rectangle in pParent's client coordinates.
inline CRect ChildRect(const CWnd* pParent, const CWnd* pChild)
{
    CRect rect;
    pChild->GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    return rect;
}
