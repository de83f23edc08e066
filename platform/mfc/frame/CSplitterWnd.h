#pragma once
// Splitter window: a grid of panes (views) separated by split bars. A static
// splitter has a fixed grid of nRows x nCols panes, each a child with id
// IdFromRowCol(row, col) = AFX_IDW_PANE_FIRST + 16 * row + col. The bars can
// be dragged (tracking) unless a derived class skips the mouse handlers.

#include "CFrameWnd.h"

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols,
                      DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_PANE_FIRST);
    // Makes pane (row, col) from pViewClass with its ideal size sizeInit.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                            CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);

    CWnd* GetPane(int row, int col) const;
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }

    // The frame's active view when it is one of our panes, else the focus
    // window when that is a pane; pRow/pCol receive its place.
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);
    // The next (or previous) pane, wrapping round.
    virtual BOOL CanActivateNext(BOOL bPrev = FALSE);
    virtual void ActivateNext(BOOL bPrev = FALSE);

    // Places the panes and bars in the client area.
    virtual void RecalcLayout();

    enum ESplitType { splitBox, splitBar, splitIntersection, splitBorder };
    // Draws one part; a null pDC asks for the rectangle to be repainted.
    virtual void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect);
    virtual void OnInvertTracker(const CRect& rect);

    // Hit-test codes: none, the bar below row n (vSplitterBar1 + n), the bar
    // right of column n (hSplitterBar1 + n).
    enum HitTestValue {
        noHit = 0,
        vSplitterBox = 1,
        hSplitterBox = 2,
        bothSplitterBox = 3,
        vSplitterBar1 = 101,
        vSplitterBar15 = 115,
        hSplitterBar1 = 201,
        hSplitterBar15 = 215,
        splitterIntersection1 = 301,
        splitterIntersection225 = 525
    };
    int HitTest(CPoint pt) const;
    BOOL IsTracking() const { return m_bTracking; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    struct CRowColInfo {
        int nMinSize;    // below this the pane is not shown
        int nIdealSize;  // size asked for
        int nCurSize;    // size given by the last layout
    };

protected:
    virtual void StartTracking(int ht);
    virtual void StopTracking(BOOL bAccept);
    virtual void GetHitRect(int ht, CRect& rect);
    // Where the panes of column col (row row) start in the client area.
    int ColumnLeft(int col) const;
    int RowTop(int row) const;

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCancelMode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()

public:
    int m_nMaxRows, m_nMaxCols;
    int m_nRows, m_nCols;
    int m_cxSplitterGap, m_cySplitterGap;  // space between panes
    int m_cxBorder, m_cyBorder;            // border drawn round each pane
    CRowColInfo* m_pColInfo;
    CRowColInfo* m_pRowInfo;
    BOOL m_bTracking;
    CPoint m_ptTrackOffset;
    CRect m_rectLimit;
    CRect m_rectTracker;
    int m_htTrack;
};
