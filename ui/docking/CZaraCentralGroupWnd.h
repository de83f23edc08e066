#pragma once
// The window of the smart-docking central group: the diamond and its five
// markers, drawn by the group.

#include <afxwin.h>

class CZaraSDCentralGroup;

class CZaraCentralGroupWnd : public CWnd {
public:
    explicit CZaraCentralGroupWnd(CZaraSDCentralGroup* pGroup);

    // Brings the window's look up to date: the per-pixel alpha content, or
    // an immediate repaint.
    void UpdateLayered();
    CBrush& GetBackgroundBrush() { return m_brBase; }
    CBrush& GetBorderBrush() { return m_brBorder; }

protected:
    void Draw(CDC& dc);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

    CZaraSDCentralGroup* m_pGroup;
    CBrush m_brBase;
    CBrush m_brBorder;
};
