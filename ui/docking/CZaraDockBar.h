#pragma once
// The strip along one edge of a frame that holds docked control bars. Keeps
// them in rows stacked from the frame edge inwards, grows and shrinks its
// own window by whole rows, decides in which row a docked bar lands and
// moves a docked bar between rows or out of the dock bar while the user
// drags it. Rows run from the dock bar's top edge downwards (horizontal) or
// from its left edge rightwards (vertical), whatever frame edge it lies on.

#include "CZaraBaseControlBar.h"

#include <vector>

class CZaraControlBar;

// The identifiers of the four dock bars.
#define DARO_IDW_DOCKBAR_TOP 0xE81B
#define DARO_IDW_DOCKBAR_LEFT 0xE81C
#define DARO_IDW_DOCKBAR_RIGHT 0xE81D
#define DARO_IDW_DOCKBAR_BOTTOM 0xE81E

class CZaraDockBar : public CZaraBaseControlBar {
    DECLARE_DYNCREATE(CZaraDockBar)
public:
    CZaraDockBar();
    ~CZaraDockBar() override;

    BOOL IsResizable() const override { return FALSE; }
    BOOL AllowsInsertBefore() const override { return FALSE; }
    BOOL CanAcceptBar(const CZaraBaseControlBar* pBar) const override { return pBar != nullptr && !IsResizable(); }
    void AdjustLayout() override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    virtual BOOL IsBarInDragMode() const;
    virtual CZaraDockBarRow* CreateRow(CZaraDockBar* pDockBar, int nOffset, int nThickness);
    virtual void DockControlBar(CZaraControlBar* pBar, int nMethod, LPCRECT lpRect = nullptr);
    virtual BOOL DockControlBarLeftOf(CZaraControlBar* pBar, CZaraControlBar* pLeftOf);
    virtual void RemoveControlBar(CZaraBaseControlBar* pBar, BOOL bDestroy = FALSE);
    virtual BOOL MoveControlBar(CZaraControlBar* pBar, UINT nFlags, int dx, int dy);
    virtual void OnInsertRow(size_t nPos);
    virtual void OnRemoveRow(size_t nPos, BOOL bForce);
    virtual int ResizeRow(CZaraDockBarRow* pRow, int nDelta);
    virtual void OnShowRow(size_t nPos, BOOL bShow);
    virtual void RepositionBars(CRect& rect);
    virtual void StoreBarRects();
    virtual BOOL ShowControlBar(CZaraBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    using CZaraBaseControlBar::ShowControlBar;
    virtual CZaraBaseControlBar* BarFromPoint(CPoint pt) const;
    virtual void RecalcFrameLayout();
    virtual UINT GetDockBarID() const { return m_nDockBarID; }
    virtual void PositionDockBar(const CWnd* pInsertAfter, const CRect& rect, UINT nFlags);
    virtual BOOL Create(DWORD dwAlignment, const RECT& rect, CWnd* pParentWnd, DWORD dwControlBarStyle = 0,
                        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, DWORD dwAlignment, const RECT& rect, CWnd* pParentWnd,
                          DWORD dwControlBarStyle = 0, CCreateContext* pContext = nullptr);
    using CZaraBaseControlBar::CreateEx;

    // ---- rows
    CZaraDockBarRow* AddRow(int nBeforePos, int nThickness);  // nBeforePos -1: append
    BOOL RemoveRow(CZaraDockBarRow* pRow);
    int SetRowThickness(CZaraDockBarRow* pRow, int nThickness, BOOL bAdjustFrame);
    void ShowRow(CZaraDockBarRow* pRow, BOOL bShow, BOOL bAdjustFrame);
    void SwapRows(CZaraDockBarRow* pFirst, CZaraDockBarRow* pSecond);
    CZaraDockBarRow* FindRowByPoint(CPoint pt, BOOL& bBeforeFirst) const;
    CZaraDockBarRow* FindRowOfBar(const CZaraBaseControlBar* pBar) const;
    void GrowDockBar(int nDelta, BOOL bRecalcFrame);
    // nPos -1 starts at the head (forwards) or tail; -1 when none is left.
    CZaraDockBarRow* GetNextVisibleRow(int& nPos, BOOL bForward) const;
    int GetRowIndex(const CZaraDockBarRow* pRow) const;
    CZaraControlBar* FindBarByID(UINT nID) const;

    const std::vector<CZaraDockBarRow*>& GetRows() const { return m_lstRows; }
    const std::vector<CZaraBaseControlBar*>& GetBars() const { return m_lstControlBars; }
    // The visible rows' thicknesses added up.
    int GetVisibleThickness() const;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

    int RowPos(const CZaraDockBarRow* pRow) const;
    // A restored row index, within what the frame could fill.
    int LimitRecentRowIndex(int nIndex) const;

    std::vector<CZaraBaseControlBar*> m_lstControlBars;
    std::vector<CZaraDockBarRow*> m_lstRows;
    UINT m_nDockBarID;
};
