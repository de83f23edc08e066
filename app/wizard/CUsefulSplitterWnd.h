#pragma once
// The frame's splitter: while its bar is locked the user cannot drag the
// bar, and the bar shows no split cursor.

#include "CSplitterWnd.h"
#include "CZaraSplitterWnd.h"

class CUsefulSplitterWnd : public CZaraSplitterWnd {
    DECLARE_DYNAMIC(CUsefulSplitterWnd)
public:
    CUsefulSplitterWnd();

    void LockBar(BOOL bLock = TRUE) { m_bBarLocked = bLock ? 1 : 0; }
    BOOL IsBarLocked() const { return m_bBarLocked != 0; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    int m_bBarLocked;
};
