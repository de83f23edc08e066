#pragma once
// A splitter whose borders, boxes, bars and intersections are drawn by the
// current look, whose layout waits until every pane of the grid exists, and
// whose pane activation can be kept from wrapping round (so that a frame's
// F6 cycle can leave it after its last pane).

#include <afxext.h>

class CZaraSplitterWnd : public CSplitterWnd {
    DECLARE_DYNAMIC(CZaraSplitterWnd)
public:
    CZaraSplitterWnd();

    void RecalcLayout() override;
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override;
    BOOL CanActivateNext(BOOL bPrev = FALSE) override;

    // FALSE when no pane is active.
    BOOL ActivateFirstPane();
    BOOL ActivateLastPane();

    // FALSE: activation stops at the first and last panes.
    BOOL m_bWrapPanes;
    // One-pixel frames the look draws round each pane; 0: none, and split
    // bars are filled as splitter background.
    int m_nBorderSize;
};
