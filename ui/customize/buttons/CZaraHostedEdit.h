#pragma once
// What the edit windows of toolbar buttons share: hover makes the button
// hot until the pointer leaves (unless the edit keeps the focus), and the
// button's context menu replaces the edit's own.

#include "CZaraEdit.h"

class CZaraHostedEdit : public CZaraEdit {
    DECLARE_DYNAMIC(CZaraHostedEdit)
public:
    CZaraHostedEdit() : m_bMouseTracked(FALSE) {}

    BOOL IsMouseTracked() const { return m_bMouseTracked; }

protected:
    // The button shows the edit as hot or not.
    virtual void SetButtonHot(BOOL bHot) = 0;
    // The menu resource of the button's context menu; 0 none.
    virtual UINT GetButtonContextMenuId() const = 0;

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

    BOOL m_bMouseTracked;
};
