#pragma once
// The popup window of one smart-docking marker: it shows the marker's
// image and, in the classic look, frames it (in the highlight colour
// while the cursor is over it) and draws its separator lines.

#include <afxwin.h>

class CZaraMarkerBmpWnd : public CWnd {
public:
    CZaraMarkerBmpWnd();

    // No region: the window shows its whole rectangle.
    BOOL Create(const CRect& rect, CWnd* pParentWnd, HRGN hrgn, BOOL bOutline, BOOL bVertical);
    void SetBitmap(HBITMAP hbmp);
    void Highlight(BOOL bOn);
    BOOL IsHighlighted() const { return m_bHighlighted; }
    HBITMAP GetBitmap() const { return m_hbmp; }

    // Two light lines just inside rect, down its left side (vertical) or
    // along its top.
    static void DrawMarkerSeparator(CDC* pDC, CRect rect, BOOL bVertical);

    // An alpha marker's picture goes to its layered window: its pixels'
    // own alpha, the whole at full strength while highlighted.
    void UpdateLayered();

    static const COLORREF kHighlightColor = RGB(0x41, 0x70, 0xCA);
    // The frame of a VS2010 marker.
    static const COLORREF kBorderColor3 = RGB(0x63, 0x68, 0x71);

protected:
    void Draw(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

    HBITMAP m_hbmp;
    BOOL m_bOutline;
    BOOL m_bHighlighted;
    COLORREF m_clrOutline;
    BOOL m_bVertical;
};
