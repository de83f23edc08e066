#pragma once
// The dock bar along a frame edge that holds the toolbars of auto-hidden
// panes in one row; the two ends leave room for the perpendicular
// auto-hide dock bars (offsets set by the dock manager).

#include "CZaraDockBar.h"

class CZaraAutoHideToolBar;

class CZaraAutoHideDockBar : public CZaraDockBar {
    DECLARE_DYNCREATE(CZaraAutoHideDockBar)
public:
    CZaraAutoHideDockBar();
    ~CZaraAutoHideDockBar() override;

    BOOL CanAcceptBar(const CZaraBaseControlBar* pBar) const override;
    void DockControlBar(CZaraControlBar* pBar, int nMethod, LPCRECT lpRect = nullptr) override;
    using CZaraDockBar::DockControlBar;
    void RepositionBars(CRect& rect) override;
    virtual BOOL CanHoldMovingBars() const { return FALSE; }

    // The panes of the toolbar's group (every group without toolbar) go
    // back to their docked places.
    void UnSetAutoHideMode(CZaraAutoHideToolBar* pAutoHideToolbar);
    void SetOffsetStart(int nOffset) { m_nOffsetStart = nOffset; }
    void SetOffsetEnd(int nOffset) { m_nOffsetEnd = nOffset; }
    int GetOffsetStart() const { return m_nOffsetStart; }
    int GetOffsetEnd() const { return m_nOffsetEnd; }

    static int m_nRowMargin;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    int m_nOffsetStart;
    int m_nOffsetEnd;
};
