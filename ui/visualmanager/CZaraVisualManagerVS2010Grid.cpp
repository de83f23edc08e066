// The Visual Studio 2010 look of the grid and the report control: headers
// and the group-by box in the look's pale blue-grey gradient, lines in the
// separator colour, the look's own selection brushes, and expand boxes drawn
// as small triangles.

#include "CZaraVisualManagerVS2010.h"

#include "../grid/ZaraGridColorData.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "ZaraLookQueries.h"

#include <algorithm>

namespace look_vs2010_grid {

// Lines in one pen, the DC's pen put back after.
struct PenScope {
    // The old pen is taken at the moment the new one goes in, so a PenScope must end before its
    // pen is destroyed and while the DC still exists. The callers here pass m_penSeparator, a
    // member that outlives the scope.
    PenScope(CDC* pDC, CPen* pPen) : m_pDC(pDC), m_pOld(pDC->SelectObject(pPen)) {}
    ~PenScope() { m_pDC->SelectObject(m_pOld); }
    // LineTo leaves out its end pixel, so callers pass rect.right or rect.bottom as the end in
    // order to reach the last pixel inside the rectangle.
    void Line(int x1, int y1, int x2, int y2)
    {
        m_pDC->MoveTo(x1, y1);
        m_pDC->LineTo(x2, y2);
    }
    CDC* m_pDC;
    CPen* m_pOld;
};

// The answer is whether the grid uses the bar colours. OnFillGridRowBackground picks between bar
// and button shades by it.
BOOL IsNotOnDialog(CZaraGridCtrl* pCtrl)
{
    return zara::look::IsGridBarColors(pCtrl);
}

}  // namespace look_vs2010_grid

// What is drawn is the expand triangle, not a border round a selection: filled when open, outlined
// when closed, both fitted into the largest square centred in rect. Bar and button text colours
// are first swapped for their dark shadows; another clrLine is used as passed.
void CZaraVisualManagerVS2010::OnDrawGridSelectionBorder(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2008::OnDrawGridSelectionBorder(pDC, rect, bIsOpened, clrLine);
        return;
    }
    if (clrLine == g_globalData.m_clrBarText)
        clrLine = g_globalData.m_clrBarDkShadow;
    else if (clrLine == g_globalData.m_clrBtnText)
        clrLine = g_globalData.m_clrBtnDkShadow;

    // For a rect of (0, 0, 16, 20), s is 16 and the centre (8, 10). The box is then (0, 2, 16,
    // 18), and the inset of one pixel makes it (1, 3, 15, 17).
    const int s = std::min(rect.Width(), rect.Height());
    const CPoint ptCenter((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    CRect rectBox(ptCenter.x - s / 2, ptCenter.y - s / 2, 0, 0);
    rectBox.right = rectBox.left + s;
    rectBox.bottom = rectBox.top + s;
    rectBox.DeflateRect(1, 1);

    CZaraDrawManager dm(*pDC);
    if (bIsOpened) {
        // A filled triangle in the lower right half of the box.
        rectBox.right--;
        rectBox.bottom--;
        // The example box is now (1, 3, 14, 16), so the corners are (1, 16), (14, 16) and (14, 3).
        const POINT pts[3] = {{rectBox.left, rectBox.bottom}, {rectBox.right, rectBox.bottom},
                              {rectBox.right, rectBox.top}};
        // The whole box is painted through a triangular clip region. The DC keeps its own copy of
        // a selected region, so rgn may go out of scope afterwards.
        CRgn rgn;
        rgn.CreatePolygonRgn(const_cast<POINT*>(pts), 3, WINDING);
        CRect rectClip;
        // With no usable clip box there is nothing to intersect with, so the triangle alone serves
        // as the clip and is taken off again after the fill.
        const int nClip = pDC->GetClipBox(rectClip);
        if (nClip == ERROR || nClip == NULLREGION || rectClip.IsRectEmpty()) {
            pDC->SelectClipRgn(&rgn);
            dm.DrawRect(rectBox, clrLine, (COLORREF)-1);
            pDC->SelectClipRgn(nullptr);
        } else if (CRect().IntersectRect(rectBox, rectClip)) {
            // RGN_AND keeps the fill inside the clipping already set on the DC. SaveDC and
            // RestoreDC bring that clipping back, which a null region would throw away.
            const int nSaved = pDC->SaveDC();
            pDC->SelectClipRgn(&rgn, RGN_AND);
            dm.DrawRect(rectBox, clrLine, (COLORREF)-1);
            pDC->RestoreDC(nSaved);
        }
        return;
    }
    // The outline of a triangle pointing right (left under right-to-left).
    if ((rectBox.Height() % 2) == 0)
        rectBox.bottom--;
    // The example box enters here as (1, 3, 15, 16). Its height of 13 gives a width of 65 / 7 = 9
    // and a shift of 13 / 7 = 1, hence (2, 3, 11, 16).
    rectBox.right = rectBox.left + rectBox.Height() * 5 / 7;
    rectBox.OffsetRect(rectBox.Height() / 7, 0);
    const BOOL bRTL = g_globalData.m_bIsRTL;
    // An even width loses one pixel on the side of the tip, so the upright edge stays where it
    // was.
    if ((rectBox.Width() % 2) == 0) {
        if (bRTL)
            rectBox.left++;
        else
            rectBox.right--;
    }
    // In the example m is 19 / 2 = 9, and left to right the lines run from (2, 3) to (11, 9) to
    // (2, 16) and back up.
    const int m = (rectBox.top + rectBox.bottom) / 2;
    const int xTip = bRTL ? rectBox.left : rectBox.right;
    const int xBase = bRTL ? rectBox.right : rectBox.left;
    dm.DrawLineA(xBase, rectBox.top, xTip, m, clrLine);
    dm.DrawLineA(xTip, m, xBase, rectBox.bottom, clrLine);
    dm.DrawLineA(xBase, rectBox.bottom, xBase, rectBox.top, clrLine);
}

void CZaraVisualManagerVS2010::OnDrawGridSelectionBorderEx(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine)
{
    if (!IsColorMode()) {
        CZaraVisualManagerVS2008::OnDrawGridSelectionBorderEx(pDC, rect, bIsOpened, clrLine);
        return;
    }
    // The qualified name bypasses virtual dispatch: a derived look that overrides only
    // OnDrawGridSelectionBorder does not change what is drawn here. A null pDC is dealt with in
    // the called method.
    CZaraVisualManagerVS2010::OnDrawGridSelectionBorder(pDC, rect, bIsOpened, clrLine);
}

BOOL CZaraVisualManagerVS2010::OnFillGridHeaderBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManagerVS2008::OnFillGridHeaderBackground(pCtrl, pDC, rect);
    // The select-all area, the unpressed header items and the group-by box items use these same
    // two colours, so a change here needs the same change there.
    CZaraDrawManager(*pDC).FillGradient(rect, m_clrMenuBackground, m_clrLightFace, TRUE);
    return TRUE;
}

BOOL CZaraVisualManagerVS2010::OnDrawGridHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManagerVS2008::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    // Each item paints its own background again over the header fill, since a pressed item needs
    // the hot colours. The lines must come after it or the gradient would cover them.
    CZaraDrawManager(*pDC).FillGradient(rect, bPressed ? m_clrHotBottom : m_clrMenuBackground,
                                        bPressed ? m_clrHotTop : m_clrLightFace, TRUE);
    look_vs2010_grid::PenScope pen(pDC, &m_penSeparator);
    // The left edge gets no line, as the right line of the item before it already parts the two.
    pen.Line(rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    pen.Line(rect.left, rect.top, rect.right, rect.top);
    pen.Line(rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    return FALSE;
}

// In colour mode bPressed changes nothing; only the base look receives it.
void CZaraVisualManagerVS2010::OnFillGridSelectAllAreaBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                                 BOOL bPressed)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2008::OnFillGridSelectAllAreaBackground(pCtrl, pDC, rect, bPressed);
        return;
    }
    CZaraDrawManager(*pDC).FillGradient(rect, m_clrMenuBackground, m_clrLightFace, TRUE);
}

BOOL CZaraVisualManagerVS2010::OnDrawGridSelectAllAreaBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                            BOOL bPressed)
{
    if (pDC == nullptr || !IsColorMode())
        return CZaraVisualManagerVS2008::OnDrawGridSelectAllAreaBorder(pCtrl, pDC, rect, bPressed);
    pDC->Draw3dRect(rect, m_clrSeparator, m_clrSeparator);
    return FALSE;
}

COLORREF CZaraVisualManagerVS2010::OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect)
{
    // The fallback goes straight to CZaraVisualManager and not to the VS2008 look. It is also
    // taken while the dialog brush has no handle, because there would be nothing to fill with.
    if (pDC == nullptr || !IsColorMode() || m_brDialogBackground.GetSafeHandle() == nullptr)
        return CZaraVisualManager::OnFillGridGroupByBoxBackground(pDC, rect);
    pDC->FillRect(rect, &m_brDialogBackground);
    return g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManagerVS2010::OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsColorMode() || m_brDialogBackground.GetSafeHandle() == nullptr)
        return CZaraVisualManager::OnFillGridGroupByBoxTitleBackground(pDC, rect);
    pDC->FillRect(rect, &m_brDialogBackground);
    return g_globalData.m_clrBarText;
}

BOOL CZaraVisualManagerVS2010::OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme)
{
    // The base must run first: the lines below copy from m_SelColors and replace single entries,
    // which a later base call could overwrite. Its return value is not used.
    CZaraVisualManagerVS2008::OnSetGridColorTheme(pCtrl, theme);
    if (!IsColorMode())
        return TRUE;
    // Selected headers take all four selection colours, so a header and the cells selected with it
    // look alike.
    theme.m_HeaderSelColors.m_clrBackground = theme.m_SelColors.m_clrBackground;
    theme.m_HeaderSelColors.m_clrGradient = theme.m_SelColors.m_clrGradient;
    theme.m_HeaderSelColors.m_clrBorder = theme.m_SelColors.m_clrBorder;
    theme.m_HeaderSelColors.m_clrText = theme.m_SelColors.m_clrText;
    theme.m_OddColors.m_clrBackground = g_globalData.m_clrBarLight;
    theme.m_OddColors.m_clrText = g_globalData.m_clrBarText;
    theme.m_GroupSelColors.m_clrText = g_globalData.m_clrBarText;
    return TRUE;
}

// ---- the operations that make no colour-mode test

BOOL CZaraVisualManagerVS2010::OnFillGridRowHeaderBackground(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect)
{
    // TRUE is returned for a null DC as well, although nothing is painted then.
    if (pDC != nullptr)
        pDC->FillRect(rect, &m_brMenuBackground);
    return TRUE;
}

BOOL CZaraVisualManagerVS2010::OnDrawGridRowHeaderItemBorder(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect,
                                                            BOOL /*bPressed*/)
{
    if (pDC == nullptr)
        return TRUE;
    look_vs2010_grid::PenScope pen(pDC, &m_penSeparator);
    // The left, right and top edges are drawn and the bottom is left open. The top line ends at
    // right - 2, because LineTo omits its end pixel; the right line has already painted the
    // corner.
    pen.Line(rect.left, rect.top, rect.left, rect.bottom);
    pen.Line(rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    pen.Line(rect.left, rect.top, rect.right - 1, rect.top);
    return TRUE;
}

void CZaraVisualManagerVS2010::OnDrawGridGroupByBoxItemBorder(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return;
    CZaraDrawManager(*pDC).FillGradient(rect, m_clrMenuBackground, m_clrLightFace, TRUE);
    // The frame comes after the gradient, which fills the same rectangle and would otherwise cover
    // it.
    pDC->Draw3dRect(rect, g_globalData.m_clrWindow, g_globalData.m_clrBtnShadow);
}

COLORREF CZaraVisualManagerVS2010::GetGridLeftOffsetColor(CZaraGridCtrl* /*pCtrl*/)
{
    return m_clrLightFace;
}

COLORREF CZaraVisualManagerVS2010::GetGridGroupByBoxLineColor() const
{
    return g_globalData.m_clrBarDkShadow;
}

void CZaraVisualManagerVS2010::OnDrawGridGroupUnderline(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return;
    // FillSolidRect changes the DC's background colour, so the old one is saved and put back for
    // whatever text is drawn next.
    const COLORREF clrOld = pDC->GetBkColor();
    pDC->FillSolidRect(rect, m_clrReportGroupText);
    pDC->SetBkColor(clrOld);
}

void CZaraVisualManagerVS2010::OnDrawGridDataBarBorder(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return;
    pDC->Draw3dRect(rect, m_clrSeparator, m_clrSeparator);
    // A second frame one pixel further in makes the border two pixels thick. rect is a copy, so
    // the caller's rectangle keeps its size.
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, m_clrSeparator, m_clrSeparator);
}

COLORREF CZaraVisualManagerVS2010::OnFillGridRowBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                           BOOL bSelected)
{
    // No colour mode is tested here. The handles of the selection brushes tell whether this look
    // can paint, and the base look takes over if either is missing.
    if (pDC == nullptr || m_brFocusedSelection.GetSafeHandle() == nullptr ||
        m_brUnfocusedSelection.GetSafeHandle() == nullptr)
        return CZaraVisualManagerVS2008::OnFillGridRowBackground(pCtrl, pDC, rect, bSelected);
    const BOOL bFocused = zara::look::IsGridFocused(pCtrl);
    const BOOL bNotOnDialog = look_vs2010_grid::IsNotOnDialog(pCtrl);
    pDC->FillRect(rect, bFocused       ? &m_brFocusedSelection
                        : bNotOnDialog ? &g_globalData.m_brBarFace
                                       : &g_globalData.m_brBtnFace);
    // Grayed beats selected: a selected row in a grayed grid gets a shadow colour as its text
    // colour, not the selection text colour.
    const BOOL bGrayed = zara::look::IsGridGrayed(pCtrl);
    if (!bGrayed && bSelected)
        return bFocused ? m_clrFocusedSelectionText : m_clrUnfocusedSelectionText;
    if (bGrayed)
        return bNotOnDialog ? g_globalData.m_clrBarShadow : g_globalData.m_clrBtnShadow;
    return g_globalData.m_clrWindowText;
}

COLORREF CZaraVisualManagerVS2010::OnFillGridItem(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                  BOOL bActiveItem, BOOL bSortedColumn)
{
    // Only selected cells other than the active one are filled here; the active cell and the
    // unselected ones keep the base fill.
    if (pDC == nullptr || m_brFocusedSelection.GetSafeHandle() == nullptr ||
        m_brUnfocusedSelection.GetSafeHandle() == nullptr || !bSelected || bActiveItem)
        return CZaraVisualManagerVS2008::OnFillGridItem(pCtrl, pDC, rect, bSelected, bActiveItem, bSortedColumn);
    if (zara::look::IsGridFocused(pCtrl)) {
        pDC->FillRect(rect, &m_brFocusedSelection);
        return m_clrFocusedSelectionText;
    }
    pDC->FillRect(rect, &m_brUnfocusedSelection);
    return m_clrUnfocusedSelectionText;
}

COLORREF CZaraVisualManagerVS2010::OnFillReportCtrlRowBackground(CZaraReportCtrl* pCtrl, CDC* pDC, CRect rect,
                                                                 BOOL bSelected, BOOL bGroup)
{
    // Before the look has once been in colour mode its selection brushes
    // are empty: the base fill serves then.
    if (pDC == nullptr || !bSelected || m_brFocusedSelection.GetSafeHandle() == nullptr ||
        m_brUnfocusedSelection.GetSafeHandle() == nullptr)
        return CZaraVisualManagerVS2008::OnFillReportCtrlRowBackground(pCtrl, pDC, rect, bSelected, bGroup);
    // Focus changes the brush but not the text: both cases return the report group text colour,
    // and bGroup matters only to the base call.
    const BOOL bFocused = zara::look::IsGridFocused(zara::look::ReportGrid(pCtrl));
    pDC->FillRect(rect, bFocused ? &m_brFocusedSelection : &m_brUnfocusedSelection);
    return m_clrReportGroupText;
}
