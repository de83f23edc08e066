/*
 * Shows a small bitmap enlarged as a grid of cells and lets the mouse draw on it. SetBitmap must
 * come first and needs the window at its final size, since it works out the cell size for both
 * painting and hit testing. A press takes the capture, moves draw pencil pixels or a rubber band,
 * and the release completes the tool's work. Changes go straight into the caller's bitmap through
 * one memory DC, borrowed between SelectBitmap and UnselectBitmap. ChangedImage then repaints the
 * grid, if asked, and the preview in the parent dialog.
 */
#include "CImagePaintArea.h"

#include "CZaraGlobalData.h"
#include "CZaraImageEditDlg.h"
#include "CZaraLocalResource.h"
#include "CZaraToolBarImages.h"
#include "ZaraCustomizeResource.h"

#include <algorithm>

namespace {

// The cursor of each tool, in the tools' order.
const UINT kToolCursors[] = {IDC_ZARA_EDIT_PENCIL, IDC_ZARA_EDIT_FILL, IDC_ZARA_EDIT_LINE,
                             IDC_ZARA_EDIT_RECTANGLE, IDC_ZARA_EDIT_ELLIPSE, IDC_ZARA_EDIT_PICK_COLOR};

const COLORREF kGridColor = RGB(128, 128, 128);

}  // namespace

BEGIN_MESSAGE_MAP(CImagePaintArea, CButton)
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_SETCURSOR()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CImagePaintArea::CImagePaintArea(CZaraImageEditDlg* pParentDlg)
    : m_bMapSysColors(TRUE),
      m_rectPreviewInParent(0, 0, 0, 0),
      m_rgbColor(RGB(0, 0, 0)),
      m_sizeImage(0, 0),
      m_pBitmap(nullptr),
      m_nMode(PaintModePencil),
      m_hcurTools{},
      m_sizeCell(0, 0),
      m_pParentDlg(pParentDlg),
      m_pOldBitmap(nullptr),
      m_rectDraw(0, 0, 0, 0)
{
    m_penColor.CreatePen(PS_SOLID, 1, m_rgbColor);
}

// Frees the cursors that OnDestroy has not; both set the handles to null, so none is destroyed
// twice.
CImagePaintArea::~CImagePaintArea()
{
    for (HCURSOR& hCursor : m_hcurTools) {
        if (hCursor != nullptr)
            ::DestroyCursor(hCursor);
        hCursor = nullptr;
    }
}

// Runs when the control gets its window, whether created or subclassed. The cursors are loaded
// unshared, so this class must destroy them, and the null check keeps a second attachment from
// loading them again.
void CImagePaintArea::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    CZaraLocalResource localResource;
    for (int i = 0; i < 6; i++) {
        if (m_hcurTools[i] == nullptr)
            m_hcurTools[i] = static_cast<HCURSOR>(::LoadImageW(AfxGetResourceHandle(),
                                                                MAKEINTRESOURCEW(kToolCursors[i]), IMAGE_CURSOR,
                                                                0, 0, LR_DEFAULTSIZE));
    }
}

void CImagePaintArea::OnDestroy()
{
    for (HCURSOR& hCursor : m_hcurTools) {
        if (hCursor != nullptr)
            ::DestroyCursor(hCursor);
        hCursor = nullptr;
    }
    CButton::OnDestroy();
}

// The client area less the one pixel frame. Without a window the result is (1, 1, -1, -1), with a
// width of -2, so callers that divide must clamp it.
CRect CImagePaintArea::GetGridRect() const
{
    CRect rect(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(rect);
    rect.DeflateRect(1, 1);
    return rect;
}

// Keeps the pointer without taking ownership, so the bitmap must outlive its use here or be
// replaced with null. A null or empty bitmap leaves image and cell size at zero, which empties the
// grid.
void CImagePaintArea::SetBitmap(CBitmap* pBitmap)
{
    m_pBitmap = pBitmap;
    m_sizeCell = CSize(0, 0);
    if (pBitmap == nullptr || pBitmap->GetSafeHandle() == nullptr) {
        m_sizeImage = CSize(0, 0);
        return;
    }
    BITMAP bm = {};
    pBitmap->GetObject(sizeof(bm), &bm);
    m_sizeImage = CSize(bm.bmWidth, bm.bmHeight);
    // Without a window (or in a tiny one) the grid is empty, not negative.
    const CRect rectGrid = GetGridRect();
    if (m_sizeImage.cx > 0 && m_sizeImage.cy > 0) {
        // Whole pixels only, and separately for each direction, so cells need not be square. A
        // grid of 163x150 for a 16x15 image gives cells of 10x10 and leaves 3 pixels unused on the
        // right.
        m_sizeCell.cx = std::max(0, rectGrid.Width()) / m_sizeImage.cx;
        m_sizeCell.cy = std::max(0, rectGrid.Height()) / m_sizeImage.cy;
    }
    if (m_penRubber.GetSafeHandle() != nullptr)
        m_penRubber.DeleteObject();
    // The rubber band is as thick as the smaller side of a cell, so its pen depends on the bitmap
    // and is made anew with it.
    m_penRubber.CreatePen(PS_SOLID, std::min(m_sizeCell.cx, m_sizeCell.cy), g_globalData.m_clrBtnText);
}

// A pen's colour cannot be changed, so it is replaced. Deleting it here relies on DrawFigure
// having put the old pen back into the memory DC.
void CImagePaintArea::SetColor(COLORREF color)
{
    m_rgbColor = color;
    if (m_penColor.GetSafeHandle() != nullptr)
        m_penColor.DeleteObject();
    m_penColor.CreatePen(PS_SOLID, 1, color);
}

CPoint CImagePaintArea::PointToPixel(const CPoint& point) const
{
    if (m_sizeCell.cx <= 0 || m_sizeCell.cy <= 0)
        return CPoint(0, 0);
    // The 1 is the frame. With cells of 10, x = 35 gives 34 / 10 = 3. Points beyond the image are
    // clamped to its edge pixels, so the result is a valid pixel while an image is set.
    const int x = (point.x - 1) / m_sizeCell.cx;
    const int y = (point.y - 1) / m_sizeCell.cy;
    return CPoint(std::clamp(x, 0, std::max(0, static_cast<int>(m_sizeImage.cx) - 1)),
                  std::clamp(y, 0, std::max(0, static_cast<int>(m_sizeImage.cy) - 1)));
}

// Puts the bitmap into the memory DC, which is created on first use. On TRUE the caller must call
// UnselectBitmap, and the pairs must not nest: m_pOldBitmap holds one value, and a second call
// would overwrite it with the image itself.
BOOL CImagePaintArea::SelectBitmap()
{
    if (m_pBitmap == nullptr || m_pBitmap->GetSafeHandle() == nullptr)
        return FALSE;
    if (m_dcMem.GetSafeHdc() == nullptr && !m_dcMem.CreateCompatibleDC(nullptr))
        return FALSE;
    m_pOldBitmap = m_dcMem.SelectObject(m_pBitmap);
    return TRUE;
}

// Frees the bitmap for other DCs, since a bitmap can be selected into only one at a time and the
// preview needs it too.
void CImagePaintArea::UnselectBitmap()
{
    if (m_dcMem.GetSafeHdc() != nullptr)
        m_dcMem.SelectObject(m_pOldBitmap);
    m_pOldBitmap = nullptr;
}

// The preview is refreshed in either case. FALSE suits a single pixel that SetImagePixel has
// already painted on screen; figures and fills need TRUE, which also wipes the rubber band.
void CImagePaintArea::ChangedImage(BOOL bRedrawAll)
{
    if (bRedrawAll && GetSafeHwnd() != nullptr) {
        Invalidate();
        UpdateWindow();
    }
    if (m_pParentDlg != nullptr && m_pParentDlg->GetSafeHwnd() != nullptr)
        m_pParentDlg->InvalidateRect(m_rectPreviewInParent);
}

BOOL CImagePaintArea::OnEraseBkgnd(CDC*)
{
    // DrawItem paints the background itself, so erasing first would only flicker.
    return TRUE;
}

void CImagePaintArea::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rectItem = lpDIS->rcItem;
    g_globalData.DrawParentBackground(this, pDC, rectItem);

    CRect rectGrid = rectItem;
    rectGrid.DeflateRect(1, 1);
    // The frame is drawn around the cells really used, not around the whole client area, so the
    // remainder of the division stays outside it.
    rectGrid.right = rectGrid.left + m_sizeCell.cx * m_sizeImage.cx;
    rectGrid.bottom = rectGrid.top + m_sizeCell.cy * m_sizeImage.cy;
    CRect rectFrame = rectGrid;
    rectFrame.InflateRect(1, 1);
    pDC->Draw3dRect(rectFrame, g_globalData.m_clrBtnShadow, g_globalData.m_clrBtnLight);

    // One line on the left and top edge of every cell, the first ones too.
    CPen penGrid(PS_SOLID, 1, kGridColor);
    CPen* pOldPen = pDC->SelectObject(&penGrid);
    // A cell size of zero would never advance the loop, hence the test here and for the rows
    // below.
    if (m_sizeCell.cx > 0) {
        for (int x = rectGrid.left; x <= rectGrid.right - m_sizeCell.cx; x += m_sizeCell.cx) {
            pDC->MoveTo(x, rectGrid.top + 1);
            pDC->LineTo(x, rectGrid.bottom - 1);
        }
    }
    if (m_sizeCell.cy > 0) {
        for (int y = rectGrid.top; y <= rectGrid.bottom - m_sizeCell.cy; y += m_sizeCell.cy) {
            pDC->MoveTo(rectGrid.left + 1, y);
            pDC->LineTo(rectGrid.right - 1, y);
        }
    }
    pDC->SelectObject(pOldPen);

    if (!SelectBitmap())
        return;
    for (int x = 0; x < m_sizeImage.cx; x++) {
        for (int y = 0; y < m_sizeImage.cy; y++) {
            const COLORREF color = m_dcMem.GetPixel(x, y);
            if (color == CLR_INVALID)
                continue;
            CRect rectCell(CPoint(rectGrid.left + x * m_sizeCell.cx, rectGrid.top + y * m_sizeCell.cy), m_sizeCell);
            // Leaves the grid lines visible: a cell of 10 shows its colour as a square of 8.
            rectCell.DeflateRect(1, 1);
            pDC->FillSolidRect(rectCell, CZaraToolBarImages::MapFromSysColor(color));
        }
    }
    UnselectBitmap();
}

// Paints one cell directly on screen and then sets the pixel in the bitmap, without a full
// repaint. The cell must match the one DrawItem computes, hence the 1 for the frame. It selects
// the bitmap itself, so call it only when the bitmap is not selected.
void CImagePaintArea::SetImagePixel(const CPoint& pixel)
{
    if (GetSafeHwnd() != nullptr) {
        CClientDC dc(this);
        CRect rectCell(CPoint(1 + pixel.x * m_sizeCell.cx, 1 + pixel.y * m_sizeCell.cy), m_sizeCell);
        rectCell.DeflateRect(1, 1);
        dc.FillSolidRect(rectCell, m_rgbColor);
    }
    if (!SelectBitmap())
        return;
    // With m_bMapSysColors the stored colour goes through MapToSysColor; DrawItem applies the
    // reverse mapping, while the cell above shows the chosen colour directly.
    m_dcMem.SetPixel(pixel, m_bMapSysColors ? CZaraToolBarImages::MapToSysColor(m_rgbColor, TRUE) : m_rgbColor);
    UnselectBitmap();
}

void CImagePaintArea::DrawPixel(const CPoint& point)
{
    SetImagePixel(PointToPixel(point));
    ChangedImage(FALSE);
}

// Returns the stored colour unmapped, or CLR_INVALID when there is no bitmap to read.
COLORREF CImagePaintArea::GetImagePixel(const CPoint& pixel)
{
    if (!SelectBitmap())
        return CLR_INVALID;
    const COLORREF color = m_dcMem.GetPixel(pixel);
    UnselectBitmap();
    return color;
}

BOOL CImagePaintArea::IsFigureMode() const
{
    return m_nMode == PaintModeLine || m_nMode == PaintModeRectangle || m_nMode == PaintModeEllipse;
}

// The button's own click handling is left out: it would take and release
// the capture the drawing tools hold.
void CImagePaintArea::OnLButtonDown(UINT, CPoint point)
{
    if (m_pBitmap == nullptr || !GetGridRect().PtInRect(point))
        return;
    if (m_nMode == PaintModePencil)
        DrawPixel(point);
    else if (IsFigureMode()) {
        const CPoint pixel = PointToPixel(point);
        // m_rectDraw holds image pixels, not screen points: top left is where the drag began,
        // bottom right where it is now. It stays unordered, so right may be less than left.
        m_rectDraw = CRect(pixel, pixel);
    }
    // Fill and colour picking do nothing yet, but they need the capture too, because OnLButtonUp
    // acts only while it is held.
    SetCapture();
}

// Draws the current figure by inverting the screen, so a second call with the same m_rectDraw
// removes it again. The bitmap is not touched.
void CImagePaintArea::DrawRubberBand()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(this);
    const CRect rectGrid = GetGridRect();
    dc.IntersectClipRect(rectGrid);
    CPen* pOldPen = dc.SelectObject(&m_penRubber);
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int nOldRop = dc.SetROP2(R2_NOT);
    auto centre = [&](int x, int y) {
        // The middle of a cell on screen: with cells of 10, pixel 3 lies at 30 + 1 + 5 = 36.
        return CPoint(x * m_sizeCell.cx + 1 + m_sizeCell.cx / 2, y * m_sizeCell.cy + 1 + m_sizeCell.cy / 2);
    };
    const CPoint ptStart = centre(m_rectDraw.left, m_rectDraw.top);
    const CPoint ptEnd = centre(m_rectDraw.right, m_rectDraw.bottom);
    switch (m_nMode) {
    case PaintModeLine:
        dc.MoveTo(ptStart);
        dc.LineTo(ptEnd);
        break;
    case PaintModeRectangle:
        dc.Rectangle(CRect(ptStart, ptEnd));
        break;
    case PaintModeEllipse:
        dc.Ellipse(CRect(ptStart, ptEnd));
        break;
    default:
        break;
    }
    dc.SetROP2(nOldRop);
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

void CImagePaintArea::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!(nFlags & MK_LBUTTON) || m_pBitmap == nullptr || GetCapture() != this)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // Under capture the mouse may be far outside the window; the point is held at the edge so that
    // drawing goes on along the border.
    point.x = std::clamp(point.x, rectClient.left, std::max(rectClient.left, rectClient.right - 1));
    point.y = std::clamp(point.y, rectClient.top, std::max(rectClient.top, rectClient.bottom - 1));
    if (m_nMode == PaintModePencil) {
        DrawPixel(point);
        return;
    }
    if (!IsFigureMode())
        return;
    // The old band must be inverted back before m_rectDraw changes, or it would stay on screen;
    // the second call draws the new one.
    DrawRubberBand();
    const CPoint pixel = PointToPixel(point);
    m_rectDraw.right = pixel.x;
    m_rectDraw.bottom = pixel.y;
    DrawRubberBand();
}

// Draws the finished figure into the bitmap with the one pixel pen and an empty brush, so shapes
// are outlines. A drag that ends on its starting pixel sets just that pixel.
void CImagePaintArea::DrawFigure()
{
    CRect rect = m_rectDraw;
    if (rect.left == rect.right && rect.top == rect.bottom) {
        SetImagePixel(rect.TopLeft());
        return;
    }
    if (!SelectBitmap())
        return;
    CPen* pOldPen = m_dcMem.SelectObject(&m_penColor);
    CGdiObject* pOldBrush = m_dcMem.SelectStockObject(NULL_BRUSH);
    if (m_nMode == PaintModeLine) {
        m_dcMem.MoveTo(rect.TopLeft());
        m_dcMem.LineTo(rect.BottomRight());
    } else {
        // Both end pixels are covered: the figure's far edge lies one past
        // the larger coordinate (also for a figure one pixel thin).
        (rect.left > rect.right ? rect.left : rect.right)++;
        (rect.top > rect.bottom ? rect.top : rect.bottom)++;
        // Dragging from x = 5 to 2 raises the 5 to 6 and is then ordered as 2 to 6, which covers
        // pixels 2 to 5. The raise has to come before the ordering, as it looks for the larger
        // side itself.
        rect.NormalizeRect();
        if (m_nMode == PaintModeRectangle)
            m_dcMem.Rectangle(rect);
        else
            m_dcMem.Ellipse(rect);
    }
    m_dcMem.SelectObject(pOldBrush);
    m_dcMem.SelectObject(pOldPen);
    // Must come before SetImagePixel, which selects the bitmap again.
    UnselectBitmap();
    // A line leaves out its last pixel.
    if (m_nMode == PaintModeLine)
        SetImagePixel(m_rectDraw.BottomRight());
}

// Recolours the connected area that shares the clicked pixel's colour; equal colours elsewhere
// stay as they are. The brush is local, so it is taken out of the DC before it goes out of scope.
void CImagePaintArea::FloodFill(const CPoint& pixel)
{
    if (!SelectBitmap())
        return;
    CBrush brush(m_rgbColor);
    CBrush* pOldBrush = m_dcMem.SelectObject(&brush);
    const COLORREF clrArea = m_dcMem.GetPixel(pixel);
    m_dcMem.ExtFloodFill(pixel.x, pixel.y, clrArea, FLOODFILLSURFACE);
    m_dcMem.SelectObject(pOldBrush);
    UnselectBitmap();
}

void CImagePaintArea::OnLButtonUp(UINT, CPoint point)
{
    // Ignores a release whose press was outside the grid or whose capture was lost in between, so
    // no figure is drawn from a stale start.
    if (GetCapture() != this)
        return;
    ::ReleaseCapture();
    if (m_pBitmap == nullptr)
        return;
    switch (m_nMode) {
    case PaintModePencil:
        DrawPixel(point);
        break;
    case PaintModeFill:
        FloodFill(PointToPixel(point));
        ChangedImage(TRUE);
        break;
    case PaintModeLine:
    case PaintModeRectangle:
    case PaintModeEllipse:
        DrawFigure();
        ChangedImage(TRUE);
        break;
    case PaintModePickColor: {
        // Picking leaves the image as it is, so the parent is told the colour and nothing is
        // repainted.
        const COLORREF color = GetImagePixel(PointToPixel(point));
        if (color != CLR_INVALID && m_pParentDlg != nullptr)
            m_pParentDlg->OnColorPicked(color);
        break;
    }
    default:
        break;
    }
    m_rectDraw.SetRectEmpty();
}

void CImagePaintArea::OnCancelMode()
{
    CButton::OnCancelMode();
    // Once the capture is gone, the later button release is ignored and an unfinished figure never
    // reaches the bitmap; pencil pixels already set remain.
    if (GetCapture() == this)
        ::ReleaseCapture();
}

BOOL CImagePaintArea::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // The tool number indexes the cursors directly, so both must keep the same order. Outside the
    // grid, or if the cursor failed to load, the default one is shown.
    if (m_nMode >= 0 && m_nMode < 6 && m_hcurTools[m_nMode] != nullptr && GetGridRect().PtInRect(point)) {
        ::SetCursor(m_hcurTools[m_nMode]);
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}
