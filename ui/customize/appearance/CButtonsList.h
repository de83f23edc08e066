#pragma once
// A scrollable grid of toolbar buttons drawn from one image list, from
// which the user picks an image. The buttons stay the caller's: the list
// forgets them in RemoveAllButtons and never frees them. Every selection
// is told to the parent as BN_CLICKED.

#include "CZaraScrollBar.h"

#include <afxwin.h>

class CZaraToolBarImages;
class CZaraToolbarButton;

class CButtonsList : public CButton {
public:
    CButtonsList();

    void SetImageList(CZaraToolBarImages* pImageList);
    void AddButton(CZaraToolbarButton* pButton);
    void RemoveAllButtons();
    void SelectButton(CZaraToolbarButton* pButton);
    // -1 selects nothing; FALSE when no listed button shows that image.
    BOOL SelectImage(int iImage);

    CZaraToolbarButton* GetSelectedButton() const { return m_pSelected; }
    int GetCount() const { return static_cast<int>(m_lstButtons.GetCount()); }
    CZaraToolbarButton* GetButton(int nIndex) const;
    CSize GetCellSize() const { return m_sizeCell; }
    int GetColumns() const { return m_nColumns; }
    int GetScrollPos() const { return m_nScrollPos; }
    int GetScrollMax() const { return m_nScrollMax; }

    CScrollBar* GetScrollBarCtrl(int nBar) const override;

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSysColorChange();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void LayoutButtons();
    CZaraToolbarButton* HitTest(const CPoint& point) const;
    CRect CellRect(const CZaraToolbarButton* pButton) const;
    void RedrawCell(const CZaraToolbarButton* pButton);
    void ScrollTo(int nPos);
    int IndexOf(const CZaraToolbarButton* pButton) const;

    CObList m_lstButtons;
    CZaraToolBarImages* m_pImageList;
    CSize m_sizeCell;
    int m_nColumns;
    BOOL m_bLaidOut;
    CZaraToolbarButton* m_pSelected;
    CZaraToolbarButton* m_pHot;
    int m_nScrollPos;
    int m_nScrollMax;
    int m_nRowsPerPage;
    CZaraScrollBar m_wndVertScroll;
    BOOL m_bLeaveTracking;
};
