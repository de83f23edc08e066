// The Office 2007 look: header controls and the grid's header area,
// select-all corner, group-by box, rows and colour theme.

#include "CZaraVisualManager2007.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookQueries.h"

namespace look_2007_grid {

// Header items keep their separators full length with this bit.
const DWORD kHeaderFullSeparators = 0x100;

// From A at the top to B at the bottom.
void FillVertical(CDC* pDC, const CRect& rect, COLORREF clrTop, COLORREF clrBottom)
{
    // For a vertical gradient the draw manager takes the bottom colour first, so the pair is
    // swapped here. Callers can then pass colours in reading order, as with FillHorizontal.
    CZaraDrawManager(*pDC).FillGradient(rect, clrBottom, clrTop, TRUE);
}

// From A at the left to B at the right.
void FillHorizontal(CDC* pDC, const CRect& rect, COLORREF clrLeft, COLORREF clrRight)
{
    CZaraDrawManager(*pDC).FillGradient(rect, clrLeft, clrRight, FALSE);
}

// LineTo leaves out its end point, so callers pass an end one pixel past the last one they want. A
// line from x = 0 to 50 colours pixels 0 to 49.
void Line(CDC* pDC, CPen* pPen, int x1, int y1, int x2, int y2)
{
    CPen* pOld = pDC->SelectObject(pPen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(pOld);
}

void Line(CDC* pDC, COLORREF clr, int x1, int y1, int x2, int y2)
{
    // The pen lives until this function returns; the other overload has deselected it by then, so
    // it can be deleted.
    CPen pen(PS_SOLID, 1, clr);
    Line(pDC, &pen, x1, y1, x2, y2);
}

// A null control counts as styled, so drawing without a header control gets this look. For a real
// control the answer comes from the look callback.
BOOL IsHeaderInStyle(CZaraHeaderCtrl* pCtrl)
{
    return pCtrl == nullptr || zara::look::Ask(zara::LookControls().pfnIsHeaderBarStyled, FALSE, pCtrl);
}

}  // namespace look_2007_grid

// Fills a header item and draws its edges. Controls that do not follow the style go to the base
// class, and GetHeaderCtrlTextColor uses the same test, so background and text colour stay
// matched.
void CZaraVisualManager2007::OnDrawHeaderCtrlBorder(CZaraHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                                    BOOL bIsHighlighted)
{
    if (pDC == nullptr || !IsStyleActive() || !look_2007_grid::IsHeaderInStyle(pCtrl)) {
        CZaraVisualManager2003::OnDrawHeaderCtrlBorder(pCtrl, pDC, rect, bIsPressed, bIsHighlighted);
        return;
    }
    COLORREF clrStart = m_clrHeaderNormalStart, clrFinish = m_clrHeaderNormalFinish,
             clrBorder = m_clrHeaderNormalBorder;
    // Pressed is tested first, so an item both pressed and highlighted shows the pressed colours.
    if (bIsPressed) {
        clrStart = m_clrHeaderPressedStart;
        clrFinish = m_clrHeaderPressedFinish;
        clrBorder = m_clrHeaderPressedBorder;
    } else if (bIsHighlighted) {
        clrStart = m_clrHeaderHighlightedStart;
        clrFinish = m_clrHeaderHighlightedFinish;
        clrBorder = m_clrHeaderHighlightedBorder;
    }
    look_2007_grid::FillVertical(pDC, rect, clrStart, clrFinish);

    // A pen of width 0 draws one pixel wide whatever the mapping mode.
    CPen pen(PS_SOLID, 0, clrBorder);
    CPen* pOld = pDC->SelectObject(&pen);
    // The lines form one path, starting down the right edge. Each LineTo omits its last pixel, and
    // the next one starts on it, so the corners are closed.
    pDC->MoveTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    // A pressed or hot item also gets a left edge; going to rect.top - 1 includes the top pixel. A
    // normal item stops after the bottom edge, at rect.left - 1 for the same reason, and has no
    // left edge.
    if (bIsPressed || bIsHighlighted) {
        pDC->LineTo(rect.left, rect.bottom - 1);
        pDC->LineTo(rect.left, rect.top - 1);
    } else {
        pDC->LineTo(rect.left - 1, rect.bottom - 1);
    }
    pDC->SelectObject(pOld);
}

COLORREF CZaraVisualManager2007::GetHeaderCtrlTextColor(CZaraHeaderCtrl* pCtrl, BOOL bIsPressed,
                                                        BOOL bIsHighlighted)
{
    // Unlike most methods here, this does not ask the base class but returns -1, which is not a
    // colour, so callers must test for it.
    if (!IsStyleActive() || !look_2007_grid::IsHeaderInStyle(pCtrl))
        return (COLORREF)-1;
    return bIsPressed ? m_clrHeaderPressedText : (bIsHighlighted ? m_clrHeaderHighlightedText : m_clrHeaderNormalText);
}

// Fills the whole header area in the plain bar colour. The brush belongs to the global data and is
// only borrowed.
BOOL CZaraVisualManager2007::OnFillGridHeaderBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnFillGridHeaderBackground(pCtrl, pDC, rect);
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    return TRUE;
}

// Draws a column header: gradient, then the separator at the right, then lines along the top and
// bottom. The gradient covers the whole rect, so it has to come first.
BOOL CZaraVisualManager2007::OnDrawGridHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    look_2007_grid::FillVertical(pDC, rect, bPressed ? m_clrGridHeaderPressedStart : m_clrGridHeaderNormalStart,
                                 bPressed ? m_clrGridHeaderPressedFinish : m_clrGridHeaderNormalFinish);
    // The separator leaves a fifth of the height free at each end.
    const DWORD dwFlags = zara::look::Ask(zara::LookGrid().pfnGridHeaderFlags, (DWORD)0, pCtrl);
    // A header 20 high gives d = 4, so the separator covers the 12 pixels from top + 4 to bottom -
    // 5. Below a height of 5 the integer division gives 0 and the line runs full length.
    const int d = (dwFlags & look_2007_grid::kHeaderFullSeparators) != 0 ? 0 : rect.Height() / 5;
    look_2007_grid::Line(pDC, &m_penGridHeaderSeparator, rect.right - 1, rect.top + d, rect.right - 1,
                         rect.bottom - d);
    const COLORREF clrBorder = bPressed ? m_clrGridHeaderPressedBorder : m_clrGridHeaderNormalBorder;
    // Drawn after the separator, so where a full length separator meets the edges the border
    // colour wins.
    look_2007_grid::Line(pDC, clrBorder, rect.left, rect.top, rect.right, rect.top);
    look_2007_grid::Line(pDC, clrBorder, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    return FALSE;
}

BOOL CZaraVisualManager2007::OnFillGridRowHeaderBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnFillGridRowHeaderBackground(pCtrl, pDC, rect);
    // The first pixel row is left alone: where rows adjoin, it holds the separator that
    // OnDrawGridRowHeaderItemBorder drew for the row above, at that row's rect.bottom.
    rect.top++;
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    return TRUE;
}

BOOL CZaraVisualManager2007::OnDrawGridRowHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                           BOOL bPressed)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnDrawGridRowHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    // The original top is kept for the side lines, which must also span the pixel row that the
    // fill skips.
    const int nTop = rect.top;
    rect.top++;
    look_2007_grid::FillHorizontal(pDC, rect, bPressed ? m_clrGridHeaderPressedStart : m_clrGridHeaderNormalStart,
                                   bPressed ? m_clrGridHeaderPressedFinish : m_clrGridHeaderNormalFinish);
    // This line lies one pixel below the rect. For a row from 40 to 60 the fill covers 41 to 59
    // and the separator sits at 60, where the next row begins.
    look_2007_grid::Line(pDC, &m_penGridHeaderSeparator, rect.left, rect.bottom, rect.right, rect.bottom);
    const COLORREF clrBorder = bPressed ? m_clrGridHeaderPressedBorder : m_clrGridHeaderNormalBorder;
    // Ending at rect.bottom + 1 takes the side lines through the separator as well, 40 to 60 in
    // that example, so the border has no gaps between rows.
    look_2007_grid::Line(pDC, clrBorder, rect.left, nTop, rect.left, rect.bottom + 1);
    look_2007_grid::Line(pDC, clrBorder, rect.right - 1, nTop, rect.right - 1, rect.bottom + 1);
    return FALSE;
}

void CZaraVisualManager2007::OnFillGridSelectAllAreaBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                              BOOL bPressed)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnFillGridSelectAllAreaBackground(pCtrl, pDC, rect, bPressed);
        return;
    }
    if (bPressed)
        look_2007_grid::FillVertical(pDC, rect, m_clrGridHeaderAllPressedBackStart, m_clrGridHeaderAllPressedBackFinish);
    else
        look_2007_grid::FillVertical(pDC, rect, m_clrGridHeaderAllNormalBackStart, m_clrGridHeaderAllNormalBackFinish);
}

// Fills a triangle with a gradient by clipping to its shape and painting its bounding rectangle.
void CZaraVisualManager2007::OnDrawGridSortArrow(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsPressed,
                                                 BOOL bIsHighlighted)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawGridSortArrow(pCtrl, pDC, rectArrow, bIsPressed, bIsHighlighted);
        return;
    }
    // The select-all corner's triangle. The grid passes its all-selected
    // state last; the flag before it is not read here.
    const BOOL bPressed = bIsHighlighted;
    // The right angle sits at the bottom right; the slanted side runs from the top right to the
    // bottom left.
    const POINT pts[3] = {{rectArrow.right, rectArrow.top},
                          {rectArrow.right, rectArrow.bottom},
                          {rectArrow.left, rectArrow.bottom}};
    CRgn rgn;
    rgn.CreatePolygonRgn(const_cast<POINT*>(pts), 3, WINDING);
    const int nSaved = pDC->SaveDC();  // keeps the caller's own clipping
    // RGN_AND narrows the current clip area instead of replacing it, so nothing is painted where
    // the caller had clipped. The DC takes a copy of the region, so rgn may be destroyed at the
    // end.
    pDC->SelectClipRgn(&rgn, RGN_AND);
    look_2007_grid::FillVertical(pDC, rectArrow,
                                 bPressed ? m_clrGridHeaderAllPressedSignStart : m_clrGridHeaderAllNormalSignStart,
                                 bPressed ? m_clrGridHeaderAllPressedSignFinish : m_clrGridHeaderAllNormalSignFinish);
    // Must follow the fill, and undoes the clipping so that the caller's later drawing is not cut
    // to the triangle.
    pDC->RestoreDC(nSaved);
}

BOOL CZaraVisualManager2007::OnDrawGridSelectAllAreaBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                           BOOL bPressed)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnDrawGridSelectAllAreaBorder(pCtrl, pDC, rect, bPressed);
    const COLORREF clrBorder = bPressed ? m_clrGridHeaderPressedBorder : m_clrGridHeaderNormalBorder;
    // Two frames are nested: the outer one matches the header borders, and after shrinking by a
    // pixel the inner one uses separate highlight and shadow colours, giving a bevelled edge.
    pDC->Draw3dRect(rect, clrBorder, clrBorder);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect,
                    bPressed ? m_clrGridHeaderAllPressedBorderHighlighted : m_clrGridHeaderAllNormalBorderHighlighted,
                    bPressed ? m_clrGridHeaderAllPressedBorderShadow : m_clrGridHeaderAllNormalBorderShadow);
    return TRUE;
}

// Paints the box and returns the colour for text on it, the bar text colour that goes with the bar
// face brush.
COLORREF CZaraVisualManager2007::OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnFillGridGroupByBoxBackground(pDC, rect);
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    return g_globalData.m_clrBarText;
}

// Paints nothing in this style, so the title stands on the background already there and takes the
// same text colour as the box. As pDC is not used in this branch, it needs no null test.
COLORREF CZaraVisualManager2007::OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::OnFillGridGroupByBoxTitleBackground(pDC, rect);
    return g_globalData.m_clrBarText;
}

void CZaraVisualManager2007::OnDrawGridGroupByBoxItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawGridGroupByBoxItemBorder(pCtrl, pDC, rect);
        return;
    }
    // The unpressed header colours are reused, so a grouped column looks like its header. The
    // frame follows the fill, which would otherwise cover it.
    look_2007_grid::FillVertical(pDC, rect, m_clrGridHeaderNormalStart, m_clrGridHeaderNormalFinish);
    pDC->Draw3dRect(rect, m_clrGridHeaderNormalBorder, m_clrGridHeaderNormalBorder);
}

COLORREF CZaraVisualManager2007::GetGridLeftOffsetColor(CZaraGridCtrl* pCtrl)
{
    return IsStyleActive() ? m_clrGridLeftOffset : CZaraVisualManager2003::GetGridLeftOffsetColor(pCtrl);
}

COLORREF CZaraVisualManager2007::OnFillGridRowBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                         BOOL bSelected)
{
    // The base class is called first in either case, and this method adds no painting of its own.
    // With the style active just its returned text colour is replaced, and bSelected has no
    // further effect here.
    const COLORREF clrText = CZaraVisualManager2003::OnFillGridRowBackground(pCtrl, pDC, rect, bSelected);
    if (!IsStyleActive())
        return clrText;
    if (!zara::look::IsGridGrayed(pCtrl))
        return g_globalData.m_clrWindowText;
    // A greyed grid on a bar shows bar text; on a dialog it is drawn grey.
    return zara::look::IsGridBarColors(pCtrl) ? g_globalData.m_clrBarText : g_globalData.m_clrBtnShadow;
}

COLORREF CZaraVisualManager2007::GetGridVertLineColor(CZaraGridCtrl* pCtrl)
{
    // Vertical lines take the theme's horizontal line colour, so a change to that field shows in
    // them too.
    return IsStyleActive() ? m_GridColors.m_clrHorzLine : CZaraVisualManager2003::GetGridVertLineColor(pCtrl);
}

BOOL CZaraVisualManager2007::OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::OnSetGridColorTheme(pCtrl, theme);
    // The whole colour set is copied before single fields are replaced; the other way round, the
    // property list colours would be lost. The changes touch the caller's copy, not m_GridColors.
    theme = m_GridColors;
    if (zara::look::Ask(zara::LookGrid().pfnIsGridPropertyListColors, FALSE, pCtrl)) {
        // A grid with property list colours takes its background and text from the property list
        // methods, so the two kinds of control match. Null is passed because no particular list is
        // involved.
        theme.m_clrBackground = GetPropertyListColor(nullptr);
        theme.m_clrText = GetPropertyListTextColor(nullptr);
    }
    return TRUE;
}

void CZaraVisualManager2007::OnDrawGridItemColorBox(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawGridItemColorBox(pCtrl, pDC, rect);
        return;
    }
    // These greens are fixed and do not follow the loaded colour theme. The darker one starts the
    // gradient at the left and also frames the box, so the pale right end keeps a clear edge.
    const COLORREF clrDark = RGB(99, 195, 132);
    look_2007_grid::FillHorizontal(pDC, rect, clrDark, RGB(223, 243, 229));
    pDC->Draw3dRect(rect, clrDark, clrDark);
}
