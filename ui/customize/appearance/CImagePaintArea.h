#pragma once
// The image editor's drawing surface: the edited bitmap enlarged on a grid
// of cells, one per pixel, painted with the pencil, flood fill, line,
// rectangle and ellipse tools or sampled with the colour picker. Every
// stroke changes the caller's bitmap at once.

#include <afxwin.h>

class CZaraImageEditDlg;

class CImagePaintArea : public CButton {
public:
    enum PaintMode {
        PaintModePencil = 0,
        PaintModeFill = 1,
        PaintModeLine = 2,
        PaintModeRectangle = 3,
        PaintModeEllipse = 4,
        PaintModePickColor = 5
    };

    explicit CImagePaintArea(CZaraImageEditDlg* pParentDlg);
    ~CImagePaintArea() override;

    void SetBitmap(CBitmap* pBitmap);
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_rgbColor; }
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }
    void SetPreviewRect(const CRect& rect) { m_rectPreviewInParent = rect; }
    CSize GetCellSize() const { return m_sizeCell; }
    // The pixel under a client point, clamped into the image.
    CPoint PointToPixel(const CPoint& point) const;
    // The cells' area: the client rectangle less its one-pixel frame.
    CRect GetGridRect() const;

    BOOL m_bMapSysColors;

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void PreSubclassWindow() override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void DrawPixel(const CPoint& point);
    // Sets one pixel of the bitmap and its cell on screen.
    void SetImagePixel(const CPoint& pixel);
    // Draws (or, drawn twice, erases) the rubber band of m_rectDraw.
    void DrawRubberBand();
    // The figure tools' outline drawn into the bitmap.
    void DrawFigure();
    void FloodFill(const CPoint& pixel);
    COLORREF GetImagePixel(const CPoint& pixel);
    void ChangedImage(BOOL bRedrawAll);
    BOOL SelectBitmap();
    void UnselectBitmap();
    BOOL IsFigureMode() const;

    CRect m_rectPreviewInParent;
    COLORREF m_rgbColor;
    CSize m_sizeImage;
    CBitmap* m_pBitmap;
    int m_nMode;
    HCURSOR m_hcurTools[6];
    CSize m_sizeCell;
    CZaraImageEditDlg* m_pParentDlg;
    CDC m_dcMem;
    CBitmap* m_pOldBitmap;
    CPen m_penColor;
    CPen m_penRubber;
    CRect m_rectDraw;
};
