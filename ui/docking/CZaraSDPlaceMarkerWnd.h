#pragma once
// The translucent window that shows where a dragged bar or frame would
// land. Shapes: 0 a plain rectangle, 1 a hollow frame, 2 a tabbed pane
// (body and tab), 3 a tabbed pane's outline.

#include <afxwin.h>

class CZaraSDPlaceMarkerWnd : public CWnd {
public:
    // Colour 0xFF000000: the system button-shadow colour; transparency -1:
    // opaque.
    CZaraSDPlaceMarkerWnd(int nShape, COLORREF clr, int nTransparency);
    ~CZaraSDPlaceMarkerWnd() override;

    BOOL Create(const CRect& rect, CWnd* pParentWnd, BOOL bAutoDelete = FALSE);
    void ShowAt(const CRect& rect, int nShape);
    void Hide();
    void UpdateRegion();
    void SetDraggedWnd(CWnd* pWnd) { m_pWndDragged = pWnd; }
    int GetShape() const { return m_nShape; }
    const CRect& GetShownRect() const { return m_rectLast; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

    int m_nShape;
    int m_nTransparency;
    CBrush m_brush;
    CRect m_rectLast;
    BOOL m_bAutoDelete;
    CWnd* m_pWndDragged;
};
