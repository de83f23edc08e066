#pragma once
// An owner-drawn button that shows one colour-choosing surface and keeps
// one colour both as RGB and as hue, lightness and saturation: a preview
// (0), a lightness bar (1), a hue-and-saturation plane (2), a honeycomb of
// hexagonal cells (3), a grey strip (4) or a hue bar (5). It draws through
// a palette, notifies its parent with BN_CLICKED after every change by
// mouse or keyboard, and answers the arrow keys.

#include "afxwin.h"

// One hexagonal cell of the honeycomb or the grey strip.
class CZaraCellObj : public CObject {
public:
    CZaraCellObj(CPalette* pPalette, int x, int y, int nSize, COLORREF clr, int nTolerance);
    ~CZaraCellObj() override;

    void Draw(CDC* pDC);
    void DrawSelection(CDC* pDC, BOOL bFocused);
    BOOL HitTest(CPoint pt) const;
    COLORREF GetColor() const { return m_clr; }
    CPoint GetCenter() const { return CPoint(m_x, m_y); }
    int GetSize() const { return m_nSize; }

    // Corners of the hexagon of the size around the centre: a corner at
    // the top and at the bottom.
    static void CalcPoints(int x, int y, int nSize, POINT* pPoints);
    static BYTE SnapColorComponent(int nValue, int nTolerance);

protected:
    POINT m_pts[6];
    COLORREF m_clr;
    COLORREF m_clrDraw;
    int m_x;
    int m_y;
    int m_nSize;
};

class CZaraColorPickerCtrl : public CButton {
    DECLARE_DYNAMIC(CZaraColorPickerCtrl)
public:
    enum { PREVIEW = 0, LUMINANCE = 1, PICKER = 2, HEX = 3, HEX_GREYSCALE = 4, HUE = 5 };

    CZaraColorPickerCtrl();
    ~CZaraColorPickerCtrl() override;

    void SetType(int nType) { m_nType = nType; }
    int GetType() const { return m_nType; }
    void SetPalette(CPalette* pPalette);
    void SetColor(COLORREF clr);
    void SetRGB(BYTE r, BYTE g, BYTE b) { SelectColor(RGB(r, g, b)); }
    void SelectColor(COLORREF clr);
    COLORREF GetColor() const { return m_clr; }
    void SetOriginalColor(COLORREF clr) { m_clrOriginal = clr; }
    // -1 keeps a component.
    void SetHLS(double dHue, double dLightness, double dSaturation, BOOL bRedraw = TRUE);
    void GetHLS(double* pdHue, double* pdLightness, double* pdSaturation) const;
    void SetLuminanceBarWidth(int nWidth);
    int GetCellCount() const { return (int)m_arCells.GetSize(); }
    CZaraCellObj* GetCell(int i) const { return static_cast<CZaraCellObj*>(m_arCells[i]); }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    virtual void DrawCursor(CDC* pDC, const CRect& rectCursor);

    CPoint GetMarkerPoint();
    CRect GetMarkerRect();

    // The window text (or "ColorPicker") and the colour as Hex={RR,GG,BB}.
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;

    BOOL m_bVisualManagerStyle;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;

    // FALSE when the parent's handler destroyed the picker.
    BOOL NotifyParent();
    // The picker of the given kind beside this one in the same parent (the
    // standard colour page's honeycomb and grey strip), when it has cells.
    CZaraColorPickerCtrl* FindPartnerWithCells(int nType) const;
    // The keys leave for the partner: it takes the focus, this picker the
    // colour of the partner's cell.
    void MoveToPartner(CZaraColorPickerCtrl& partner, int nCell);
    void CreateHexagonCells();
    void CreateGreyCells();
    void DrawCells(CDC* pDC);
    void DrawColorPlane(CDC* pDC);
    void DrawLuminanceBar(CDC* pDC);
    // The lightness bar's rows, shrunk at top and bottom.
    CRect LuminanceRect();
    double LuminanceFromY(int y);
    int YFromLuminance(double dLum);
    BOOL SelectCellAt(CPoint pt);
    void OnMouse(UINT nFlags, CPoint point);
    void ChangeMarker(const CRect& rectOld);
    void RemoveCells();

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_nType;
    double m_dblLum;
    double m_dblSat;
    double m_dblHue;
    COLORREF m_clr;
    COLORREF m_clrOriginal;
    int m_nLumBarWidth;
    CPalette* m_pPalette;
    CBitmap m_bmpPicker;
    CObArray m_arCells;
};
