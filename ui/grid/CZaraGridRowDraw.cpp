// A row's parts, hit test and drawing, and a cell's painting.
#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "ZaraLookHelpers.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------
// Row parts

int CZaraGridRow::GetPartsLeft(BOOL bTreeColumn) const
{
    if (m_pWndList == nullptr)
        return RowRect().left;
    // A row with cells keeps its parts in the tree column; a row without
    // them spans the whole row.
    const BOOL bTree = bTreeColumn && HasCells() && !IsAutoGroup();
    // An auto group counts as a row without cells here, even if it holds some, so it starts at the
    // row's own left edge. HitTest, OnDrawName and OnPrintName use the same test and have to stay
    // in step with this one.
    const int nLeft = RowRect().left + (bTree ? m_pWndList->GetTreeColumnOffset() : 0);
    // A spanning row counts as position 0, so one frozen column is enough to hold its parts in
    // place. With the tree column at position 2, at least three columns must be frozen. Shift
    // moves the row's rectangle sideways with a scroll, which is why the scroll position is added
    // back for parts that stay.
    const int nTreePos = bTree ? m_pWndList->GetTreeColumnPos() : 0;
    // Parts in a frozen column stay while the other columns scroll.
    if (!m_pWndList->IsPrinting() && m_pWndList->GetColumnsInfo().GetFrozenColumnCount() > nTreePos &&
        !m_pWndList->IsRowFixedSideways(this))
        return nLeft + m_pWndList->GetHorzScrollPos();
    return nLeft;
}

CRect CZaraGridRow::GetIndentRect(int nLevelIndent) const
{
    if (m_pWndList == nullptr)
        return CRect();
    const int nLeft = GetPartsLeft();
    const CRect& rectRow = RowRect();
    // The strip sits one pixel lower than the row: a row from 20 to 40 gives 21 to 41. It leaves
    // the row's top line free and covers the line just under the row.
    return CRect(nLeft, rectRow.top + 1, nLeft + m_pWndList->GetLeftMarginWidth() + nLevelIndent, rectRow.bottom + 1);
}

CRect CZaraGridRow::GetExpandBoxRect(int nLevelIndent) const
{
    if (m_pWndList == nullptr)
        return CRect();
    const int nLeft = GetPartsLeft() + nLevelIndent;
    // The box is never narrower than the left margin, and GetCheckBoxRect skips the same width
    // when there is an expand button. Where the row ends before the box starts, the right edge
    // falls left of the left one, and PtInRect then finds no point inside.
    const int nWidth = std::max(m_pWndList->GetRowHeight(), m_pWndList->GetLeftMarginWidth());
    return CRect(nLeft, RowRect().top, std::min(nLeft + nWidth, (int)RowRect().right), RowRect().bottom);
}

CRect CZaraGridRow::GetCheckBoxRect(int nLevelIndent) const
{
    if (m_pWndList == nullptr)
        return CRect();
    const int nButton = m_pWndList->GetRowHeight();
    // The check box comes after the expand button's slot, or after the bare margin when the row
    // has no button. With a row height of 18 and a margin of 12 it starts 18 pixels in with a
    // button and 12 without. Changing this width without GetExpandBoxRect would make the two boxes
    // overlap or drift apart.
    const int nLeft = GetPartsLeft() + nLevelIndent +
                      std::max(HasExpandButton() ? nButton : 0, m_pWndList->GetLeftMarginWidth());
    return CRect(nLeft, RowRect().top, std::min(nLeft + nButton, (int)RowRect().right), RowRect().bottom);
}

CRect CZaraGridRow::GetNameAreaRect(int nLevelIndent) const
{
    // From where the box starts, whatever height a derived row gives it.
    CRect rect = CZaraGridRow::GetCheckBoxRect(nLevelIndent);
    // The area still includes the check box itself. GetNameRect moves the left edge past it by one
    // row height, and OnDrawName takes the same step on the rectangle it is given.
    rect.right = RowRect().right;
    return rect;
}

CRect CZaraGridRow::GetNameRect() const
{
    if (RowRect().IsRectEmpty() || m_pWndList == nullptr)
        return CRect();
    CRect rect = GetNameAreaRect(m_pWndList->GetRowLevelIndent(this));
    if (HasCheckBox())
        rect.left += m_pWndList->GetRowHeight();
    // A deep indent plus the check box can use up the whole row, for example a left edge of 210
    // against a right edge of 200. The caller then gets an empty rectangle at the origin instead
    // of an inverted one.
    if (rect.left >= rect.right)
        return CRect();
    return rect;
}

// The outputs may each be null and are reset before any test, so a miss leaves -1, null and -1.
// Inside the row the expand box is tried first, then the check box, then the cells, and HitRow
// remains when none of them takes the point. The row itself is returned even when no cell was hit.
CZaraGridRow* CZaraGridRow::HitTest(CPoint pt, int* pnColumn, CZaraGridItem** ppItem, int* pnArea)
{
    if (pnColumn != nullptr)
        *pnColumn = -1;
    if (ppItem != nullptr)
        *ppItem = nullptr;
    if (pnArea != nullptr)
        *pnArea = -1;
    if (!RowRect().PtInRect(pt) || m_pWndList == nullptr)
        return nullptr;
    const BOOL bCells = HasCells() && !IsAutoGroup();
    // The expand box and the check box stand in the tree column only: past
    // the column's right edge they are not hit, whatever cell the row has
    // there (none, or one its indent leaves nothing of).
    BOOL bPastFirst = FALSE;
    if (bCells) {
        const int nTreeColumn = m_pWndList->GetColumnsInfo().GetColumnAtPos(m_pWndList->GetTreeColumnPos());
        // The tree column's right edge is the parts' left edge plus the column width, the margin
        // and the group indent. With 10, 100, 12 and 16, a point at x 138 or more is past it. When
        // no column stands at the tree position the flag stays false and the boxes can be hit
        // anywhere in the row.
        if (nTreeColumn >= 0)
            bPastFirst = pt.x >= GetPartsLeft() + m_pWndList->GetColumnsInfo().GetColumnWidth(nTreeColumn) +
                                     m_pWndList->GetLeftMarginWidth() + m_pWndList->GetGroupIndentWidth();
    }
    const int nIndent = m_pWndList->GetRowLevelIndent(this);
    int nArea = HitRow;
    if (m_bGroup && !bPastFirst && GetExpandBoxRect(nIndent).PtInRect(pt)) {
        nArea = HitExpandBox;
    } else if (m_pWndList->HasCheckBoxes() && HasCheckBox() && !bPastFirst && GetCheckBoxRect(nIndent).PtInRect(pt)) {
        nArea = HitCheckBox;
    } else if (bCells) {
        // A cell's hit area reaches one pixel past its right edge, so where two areas overlap the
        // cell earlier in the array gets the point. A scrolled cell lying under the frozen columns
        // refuses the point, and the loop goes on until it finds the frozen cell drawn there.
        for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
            // Preset so that a derived cell which accepts the point without naming an area still
            // reports HitItem.
            int nItemArea = HitItem;
            CZaraGridItem* pHit = m_arrItems[i] != nullptr ? m_arrItems[i]->HitTest(pt, &nItemArea) : nullptr;
            if (pHit != nullptr) {
                if (pnColumn != nullptr)
                    *pnColumn = pHit->GetColumnId();
                if (ppItem != nullptr)
                    *ppItem = pHit;
                nArea = nItemArea;
                break;
            }
        }
    }
    if (pnArea != nullptr)
        *pnArea = nArea;
    return this;
}

// A purely vertical move of a placed row is handed to MoveRowAndCells and ends there. Any other
// move goes through the cells one by one, offsets the row last, and tells each moved part its old
// rectangle so that it can react to the change.
void CZaraGridRow::Shift(int dx, int dy)
{
    CZaraGridThreadRule::Check(this, __func__);
    TakeGridMove();
    // Up or down the cells go with the row, now or once asked for.
    if (dx == 0 && !m_rectRow.IsRectEmpty()) {
        if (dy != 0)
            MoveRowAndCells(dy);
        return;
    }
    // The loop below offsets the cells' own rectangles. A vertical move still held back has to
    // reach them first, or they would be shifted from an outdated place.
    MoveCellsNow();
    // A sideways scroll leaves the frozen columns in place: only repainted.
    const BOOL bFrozen = dy == 0 && m_pWndList != nullptr && m_pWndList->GetColumnsInfo().GetFrozenColumnCount() > 0;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        CZaraGridItem* pItem = m_arrItems[i];
        if (pItem != nullptr && !pItem->GetRect().IsRectEmpty()) {
            if (bFrozen && m_pWndList->GetColumnsInfo().IsFrozenColumn(pItem->GetColumnId())) {
                CRect rect = pItem->GetRect();
                // Widened because the cell's vertical line is drawn at its right edge, just
                // outside the rectangle, and has to be repainted with it.
                rect.right += 2;
                if (m_pWndList->GetSafeHwnd() != nullptr)
                    m_pWndList->InvalidateRect(rect);
                continue;
            }
            const CRect rectOld = pItem->GetRect();
            CRect rect = rectOld;
            rect.OffsetRect(dx, dy);
            pItem->SetRect(rect);
            // A merged cell is painted by the grid and not by its row, so it registers its area
            // for that paint instead of reporting its own change of place.
            if (pItem->IsMerged())
                pItem->RegisterMergedPaint();
            else
                pItem->OnPosSizeChanged(rectOld);
        }
    }
    // GetPartsLeft holds a group row's expand box and name still during a sideways scroll. The
    // strip over the frozen columns is therefore repainted even if the row has no cells there.
    if (bFrozen && m_bGroup && !m_rectRow.IsRectEmpty() && m_pWndList->GetSafeHwnd() != nullptr)
        m_pWndList->InvalidateRect(CRect(m_rectRow.left, m_rectRow.top,
                                         m_pWndList->GetRowsRect().left + m_pWndList->GetColumnsInfo().GetFrozenWidth(),
                                         m_rectRow.bottom));
    const CRect rectOld = m_rectRow;
    if (!m_rectRow.IsRectEmpty()) {
        m_rectRow.OffsetRect(dx, dy);
        // The placed offsets follow the rectangle so that both describe the same position. An
        // empty row has no position, so neither is touched.
        m_nPlacedX += dx;
        m_nPlacedY += dy;
    }
    // Frozen cells stayed behind: the next pass places the cells anew.
    if (bFrozen)
        m_nPlacedLayout = 0;
    OnPosSizeChanged(rectOld);
}

// ---------------------------------------------------------------------------
// Row drawing

void CZaraGridRow::OnFillGroupBackground(CDC* pDC, CRect rect, BOOL bUnderline)
{
    CZaraGridCtrl* pGrid = m_pWndList;
    if (pGrid == nullptr)
        return;
    const DARO_GRID_COLOR_DATA& colors = pGrid->GetColorTheme();
    // The first source with a fill wins: the theme entry, whose Draw tells whether it painted,
    // then the group brush, then the grid's background brush, and the visual manager last. Only
    // the last route draws the underline, so a theme colour or a brush also removes it.
    if ((IsSelected() ? colors.m_GroupSelColors : colors.m_GroupColors).Draw(pDC, rect))
        return;
    if (pGrid->GetGroupBrush().GetSafeHandle() != nullptr) {
        pDC->FillRect(rect, &pGrid->GetGroupBrush());
        return;
    }
    if (pGrid->GetBackgroundBrush().GetSafeHandle() != nullptr) {
        pDC->FillRect(rect, &pGrid->GetBackgroundBrush());
        return;
    }
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pLook->OnFillGridGroupRowBackground(pGrid, pDC, rect);
    // The underline's rectangle is two pixels high and straddles the bottom edge: for a bottom of
    // 40 it runs from 39 to 41.
    if (bUnderline && m_bGroup)
        pLook->OnDrawGridGroupUnderline(pGrid, pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom + 1));
}

void CZaraGridRow::OnDrawName(CDC* pDC, CRect rect)
{
    CZaraGridCtrl* pGrid = m_pWndList;
    if (pGrid == nullptr)
        return;
    // A row with cells shows its texts through OnDrawItems, so all that can be drawn here is the
    // preview.
    if (HasCells() && !IsAutoGroup()) {
        if (pGrid->IsPreviewEnabled())
            OnDrawPreview(pDC, rect);
        return;
    }
    const BOOL bSelected = IsSelected();
    const DARO_GRID_COLOR_DATA& colors = pGrid->GetColorTheme();
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (bSelected) {
        // The selection leaves the top line free, and the bottom one too unless the row is an auto
        // group with cells. A rectangle from 0 to 20 is filled from 1 to 19, or from 1 to 20 for
        // such a group.
        CRect rectFill(rect.left, rect.top + 1, rect.right, rect.bottom - (HasCells() ? 0 : 1));
        // The inactive colours count only when the grid has lost the focus and the theme gives
        // them a background. Otherwise the active selection colours serve both states, and the
        // visual manager steps in if the chosen entry paints nothing.
        const ZaraGridColorData::ColorData& entry =
            !pGrid->IsFocused() && colors.m_GroupSelColorsInactive.m_clrBackground != (COLORREF)-1
                ? colors.m_GroupSelColorsInactive
                : colors.m_GroupSelColors;
        if (!entry.Draw(pDC, rectFill))
            pLook->OnFillGridRowBackground(pGrid, pDC, rectFill, TRUE);
    }
    const COLORREF clrText = pGrid->GetGroupRowTextColor(bSelected);
    // A colour of -1 means none was set, and the text keeps the device context's current one. That
    // colour is read into clrOld, so the restore at the end works the same way in both cases.
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
    if (HasCheckBox())
        rect.left += pGrid->GetRowHeight();
    rect.DeflateRect(DpiScaleValue(3), 0);
    // The margins can push the left edge past the right one. In a rectangle 4 pixels wide with
    // margins of 3, left becomes 3 and right 1, and left is pulled back to 1 so that the width is
    // zero and not negative.
    rect.left = std::min(rect.left, rect.right);
    const CString strName = GetName();
    pDC->DrawText(strName, rect, DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    // The full text is measured with the font selected for drawing, so the flag describes the
    // latest paint. A name 120 pixels wide in a space of 100 counts as truncated.
    m_bNameTruncated = rect.Width() < pDC->GetTextExtent(strName).cx;
    pDC->SetTextColor(clrOld);
}

void CZaraGridRow::OnDrawExpandBox(CDC* pDC, CRect rect)
{
    CZaraGridCtrl* pGrid = m_pWndList;
    if (pGrid == nullptr)
        return;
    // An expanded row without subitems still shows the closed sign, since there is nothing open
    // beneath it.
    const BOOL bOpened = m_bExpanded && !m_lstSubItems.IsEmpty();
    if (pGrid->IsPrinting()) {
        PrintExpandBox(pDC, rect, bOpened);
        return;
    }
    const CPoint ptCenter = rect.CenterPoint();
    const int nSize = std::min(DpiScaleValue(9), (int)rect.Width());
    // The box grows from a single centre pixel, which keeps it symmetrical: a size of 9 gives 4
    // pixels on either side plus the centre, 9 in all. OnDrawRowMarker builds its box the same
    // way.
    CRect rectBox(ptCenter.x, ptCenter.y, ptCenter.x + 1, ptCenter.y + 1);
    rectBox.InflateRect(nSize / 2, nSize / 2);
    const COLORREF clrText = pGrid->GetColorTheme().m_clrText;
    const COLORREF clrLine = clrText != (COLORREF)-1 ? clrText : g_globalData.m_clrBarDkShadow;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (pGrid->IsNotInDialog())
        pLook->OnDrawGridSelectionBorderEx(pDC, rectBox, bOpened, clrLine);
    else
        pLook->OnDrawGridSelectionBorder(pDC, rectBox, bOpened, clrLine);
}

// The grid pointer is used here without a test, because OnDrawExpandBox has already checked it. An
// override or a new caller has to do the same.
void CZaraGridRow::PrintExpandBox(CDC* pDC, CRect rect, BOOL bOpened)
{
    // On paper the box keeps to whole steps of the printer's scale.
    const GridPrintRange& range = m_pWndList->GetPrintState().range;
    const int sx = range.nRatioX, sy = range.nRatioY;
    CPoint ptCenter = rect.CenterPoint();
    // The size is counted in scale steps and capped at 9. With a scale of 6 and a rectangle of 120
    // by 60, the smallest of 20, 10 and 9 is 9. A centre at x 100 snaps to 96, and the box runs
    // from 72 to 126, which is 9 steps of 6. A scale of zero or less gives size 0 and skips the
    // divisions.
    const int n = sx > 0 && sy > 0 ? std::min({(int)rect.Width() / sx, (int)rect.Height() / sy, 9}) : 0;
    if (sx > 0)
        ptCenter.x = ptCenter.x / sx * sx;
    if (sy > 0)
        ptCenter.y = ptCenter.y / sy * sy;
    CRect rectBox(ptCenter.x, ptCenter.y, ptCenter.x + sx, ptCenter.y + sy);
    rectBox.InflateRect(n / 2 * sx, n / 2 * sy);
    CPen pen(PS_SOLID, 1, m_pWndList->GetPrintColors().clrText);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(rectBox.left, rectBox.top);
    pDC->LineTo(rectBox.right, rectBox.top);
    pDC->LineTo(rectBox.right, rectBox.bottom);
    pDC->LineTo(rectBox.left, rectBox.bottom);
    pDC->LineTo(rectBox.left, rectBox.top);
    // The local pen must leave the device context before the method ends and destroys it.
    pDC->SelectObject(pOld);
    CRect rectSign = rectBox;
    // The sign keeps two scale steps away from the frame. In a box of 9 steps that leaves 5 for
    // the sign.
    rectSign.DeflateRect(2 * sx, 2 * sy);
    zara::look::DrawExpandSign(pDC, rectSign, bOpened, m_pWndList->GetPrintColors().clrText);
}

void CZaraGridRow::OnDrawRowMarker(CDC* pDC, CRect rect)
{
    CZaraGridCtrl* pGrid = m_pWndList;
    // The current row is a screen matter: paper shows none.
    if (pGrid == nullptr || pGrid->IsPrinting())
        return;
    const int nSize = std::min(DpiScaleValue(9), (int)rect.Width());
    const CPoint ptCenter = rect.CenterPoint();
    CRect rectBox(ptCenter.x, ptCenter.y, ptCenter.x + 1, ptCenter.y + 1);
    rectBox.InflateRect(nSize / 2, nSize / 2);
    const DARO_GRID_COLOR_DATA& colors = pGrid->GetColorTheme();
    // This colour is not painted. It only selects the glyph's state, so it has to match what lies
    // behind the marker: the header's selection colour when the marker stands in a row header
    // without numbers, otherwise the left offset's colour, or the button face when the theme has
    // neither.
    COLORREF clrBack = pGrid->IsRowMarker() && pGrid->IsRowHeader() && !pGrid->IsRowNumbers()
                           ? colors.m_HeaderSelColors.m_clrBackground
                           : colors.m_LeftOffsetColors.m_clrBackground;
    if (clrBack == (COLORREF)-1)
        clrBack = g_globalData.m_clrBtnFace;
    const BOOL bRtl = (pGrid->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    MenuGlyphSet::DrawAt(pDC, bRtl ? MenuGlyphSet::IdArrowLeftTab3d : MenuGlyphSet::IdArrowRightTab3d,
                         rectBox.TopLeft(), MenuGlyphSet::StateForColor(clrBack, TRUE), rectBox.Size());
}

// Each cell is clipped to its visible part and then drawn in a fixed order: content, borders,
// button. The borders come after the cell's fill so that it cannot cover them, and the button
// comes last so that it lies on top.
void CZaraGridRow::OnDrawItems(CDC* pDC, CRect rectPaint)
{
    CZaraGridCtrl* pGrid = m_pWndList;
    if (pGrid == nullptr)
        return;
    const int nHeaderRight = pGrid->GetRowsRect().left;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        CZaraGridItem* pItem = m_arrItems[i];
        if (pItem == nullptr || pItem->GetRect().IsRectEmpty())
            continue;
        // A merged area is drawn once, by the grid, after the rows.
        if (pItem->IsMerged()) {
            pGrid->QueueMergedItemForDrawing(pItem);
            continue;
        }
        CRect rectClip = pItem->GetRect();
        rectClip.left = std::max(rectClip.left, (LONG)nHeaderRight);
        // A scrolled column does not show under the frozen ones.
        const CZaraGridColumnsInfo& columns = pGrid->GetColumnsInfo();
        // With the rows starting at 20 and a frozen width of 100, a scrolled cell from 90 to 170
        // is clipped to 120 to 170. One from 40 to 110 has nothing left and is skipped.
        if (columns.GetFrozenColumnCount() > 0 && !columns.IsFrozenColumn(pItem->GetColumnId()))
            rectClip.left = std::max(rectClip.left, (LONG)(nHeaderRight + columns.GetFrozenWidth()));
        if (rectClip.left >= rectClip.right)
            continue;
        // The cell's own lines lie on its edges, its bottom and right ones
        // outside it: a cell is left out only when these miss what is
        // painted too.
        CRect rectPaintHere = rectPaint;
        if (pGrid->IsItemBorders()) {
            CRect rectInsets;
            pItem->GetBorderInsets(rectInsets);
            // Under a row whose offset reached further the top line is open.
            if (pItem->GetRect().left < pGrid->GetPrevRowOffsetEdge())
                rectInsets.top = std::max(1, (int)rectInsets.top);
            rectClip.InflateRect(rectInsets.left, rectInsets.top, rectInsets.right, rectInsets.bottom);
            rectPaintHere.InflateRect(rectInsets.left, rectInsets.top, rectInsets.right, rectInsets.bottom);
        }
        // Cell and paint area have both grown by the same insets. A cell ending at 40 misses a
        // paint area starting at 40, but with a bottom inset of 1 they become 41 and 39 and meet,
        // so the line under the cell is repainted.
        if (!rectClip.IntersectRect(rectClip, rectPaintHere))
            continue;
        // The clip region set for this cell can only be narrowed by the next IntersectClipRect.
        // Without the restore at the end of the loop the following cells would be cut to this
        // one's area.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rectClip);
        // An application's cell may close the grid as it draws: the row, its
        // cells and the paint's buffer go with it, and none is read after.
        const CZaraAliveCheck alive(pGrid, pGrid->m_lifeline);
        pItem->OnDraw(pDC, pItem->GetRect());
        // The saved state is not restored on this path, because the device context belongs to the
        // buffer that went with the grid.
        if (alive.IsGone())
            return;
        if (pGrid->IsItemBorders())
            pItem->OnDrawBorders(pDC, pItem->GetRect());
        if (!pItem->GetButtonRect().IsRectEmpty())
            pItem->OnDrawButton(pDC, pItem->GetButtonRect());
        pDC->RestoreDC(nSaved);
    }
}

// ---------------------------------------------------------------------------
// Cell painting

COLORREF CZaraGridItem::OnFillBackground(CDC* pDC, CRect rect)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    COLORREF clrText = m_clrText;
    if (pGrid == nullptr)
        return clrText;
    const DARO_GRID_COLOR_DATA& colors = pGrid->GetColorTheme();
    if (clrText == (COLORREF)-1)
        clrText = colors.m_clrText;
    const BOOL bCurrent = pGrid->GetCurSelItem() == this && !pGrid->IsReadOnly();
    const CZaraGridRow* pRow = m_pOwnerRow;
    // In whole-row selection the row's state decides and the cell's own flag is ignored. A cell
    // that cannot be selected stays plain in either mode.
    const BOOL bSelected =
        CanSelect() && (pGrid->IsWholeRowSel() && pRow != nullptr ? pRow->IsSelected() : m_bSelected);
    // The current cell keeps its own look only where the grid marks it.
    const BOOL bCurrentStyle = bCurrent && pGrid->IsFocusedCellMarked();
    // A selected cell loses the highlight if its row is disabled, if it is being edited, or if it
    // is the current cell and the grid marks that one.
    const BOOL bHighlight = bSelected && (pRow == nullptr || pRow->IsEnabled()) && !bCurrentStyle && !m_bEditing;
    // The top pixel row is left to the line OnDrawBorders may draw there. The colour scale and the
    // data bar skip it as well.
    rect.top++;
    // With one column shown the highlight may cover only the text.
    const BOOL bTextOnly = bHighlight && pGrid->IsTextOnlyHighlight();
    if (!bHighlight && bCurrentStyle)
        return FillCurrent(pDC, rect, clrText, bSelected);
    if (!bHighlight || bTextOnly) {
        // For a text-only highlight the whole cell first gets its ordinary fill, as if it were not
        // selected, and the highlight is then laid over the text alone. The colour returned here
        // is dropped in that case, since the text is written on the highlight.
        const COLORREF clrFilled = FillUnhighlighted(pDC, rect, clrText, bSelected && !bTextOnly);
        if (!bHighlight)
            return clrFilled;
        // A text it cannot measure (aligned, multi-line, empty) keeps the
        // whole cell highlighted: the cell must still look selected.
        CRect rectText = rect;
        if (CalcTextRect(pDC, rectText, FALSE))
            rect = rectText;
    }
    // The fill runs one pixel further, over the place of the vertical line, so that a selected row
    // shows no gaps between its cells. OnDrawItems draws the cell's borders afterwards, on top of
    // it.
    if (pGrid->IsFocused() && pGrid->IsWholeRowSel())
        rect.right++;
    return FillHighlight(pDC, rect);
}

COLORREF CZaraGridItem::FillHighlight(CDC* pDC, CRect rect)
{
    const COLORREF clrText = GetOwnerList()->OnFillSelItem(pDC, rect);
    // A pale highlight text is lost on the colour scale's fill: black
    // instead, which the scale's contrast step then turns light where the
    // fill is dark.
    if (m_nColorScale >= 0 && clrText != (COLORREF)-1 && CZaraDrawManager::IsPaleColor(clrText))
        return RGB(0, 0, 0);
    return clrText;
}

COLORREF CZaraGridItem::FillCurrent(CDC* pDC, CRect rect, COLORREF clrText, BOOL bSelected)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    // The current cell's own look: left of its button, framed when the grid
    // asks for it, in the grid's cell brush or the look's current fill.
    if (!m_rectButton.IsRectEmpty())
        rect.right = m_rectButton.left;
    if (pGrid->IsCurrentCellFramed()) {
        // The frame is what remains of this fill: the dark brush covers the whole area and the
        // next fill covers all but its outermost pixel on each side.
        pDC->FillRect(rect, &g_globalData.m_brBtnDkShadow);
        rect.DeflateRect(1, 1);
    }
    if (pGrid->GetBackgroundBrush().GetSafeHandle() != nullptr) {
        pDC->FillRect(rect, &pGrid->GetBackgroundBrush());
        return clrText;
    }
    const COLORREF clrLook = CZaraVisualManager::GetInstance()->OnFillGridItem(pGrid, pDC, rect, bSelected, TRUE, FALSE);
    // The cell's or the theme's text colour goes first, and the look's colour is used only if
    // neither is set. FillUnhighlighted ends with the same rule.
    return clrText != (COLORREF)-1 ? clrText : clrLook;
}

// The cell's own background goes first, then the even or odd colour, then the theme's cell
// background, and the look last. The result is the text colour that suits the fill, which OnDraw
// uses for the text.
COLORREF CZaraGridItem::FillUnhighlighted(CDC* pDC, CRect rect, COLORREF clrText, BOOL bSelected)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    const DARO_GRID_COLOR_DATA& colors = pGrid->GetColorTheme();
    const CZaraGridRow* pRow = m_pOwnerRow;
    if (m_clrBackground != (COLORREF)-1) {
        CBrush br(m_clrBackground);
        pDC->FillRect(rect, &br);
        return clrText;
    }
    // A cell without a row gets row id -1. With column -1 it counts as outside and skips the row
    // colours and the sort mark, while the pair -2 and -2 goes through both.
    const int nRow = pRow != nullptr ? pRow->GetRowId() : -1;
    // A cell outside the rows (both parts of its id negative, but not the
    // whole-grid pair) has no row to colour by, nor a sorted column.
    const BOOL bOutside = nRow < 0 && m_nColumn < 0 && !(nRow == -2 && m_nColumn == -2);
    if (!bOutside && pGrid->IsAlternateRowColors()) {
        // With even/odd colouring only the row's entry decides: an entry
        // without a fill leaves the cell to the look, whatever the grid's
        // cell background says.
        const ZaraGridColorData::ColorData& entry =
            pGrid->IsEvenRow(nRow) ? colors.m_EvenColors : colors.m_OddColors;
        if (entry.Draw(pDC, rect, TRUE)) {
            // The entry's text colour replaces the theme's, but not a colour set on the cell
            // itself. This is why the member is tested and not clrText, which may already hold the
            // theme's colour.
            if (m_clrText == (COLORREF)-1 && entry.m_clrText != (COLORREF)-1)
                clrText = entry.m_clrText;
            return clrText;
        }
    } else if (colors.m_clrBackground != (COLORREF)-1) {
        // Nothing is filled on this path, so whatever was drawn beneath the cell stays visible.
        return clrText;
    }
    const BOOL bSorted =
        !bOutside && pGrid->IsMarkSortedColumn() && pGrid->GetColumnsInfo().GetColumnState(m_nColumn) != 0;
    const COLORREF clrLook =
        CZaraVisualManager::GetInstance()->OnFillGridItem(pGrid, pDC, rect, bSelected, FALSE, bSorted);
    return clrText != (COLORREF)-1 ? clrText : clrLook;
}

// The layers go from back to front: background, colour scale, data bar, icons, text. A cell being
// edited skips the scale and the bar.
void CZaraGridItem::OnDraw(CDC* pDC, CRect rect)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr)
        return;
    COLORREF clrText = OnFillBackground(pDC, rect);
    if (!m_bEditing) {
        OnDrawColorScale(pDC, rect);
        // OnDrawColorScale passes its fill through this field of the grid, and the text colour is
        // adjusted to contrast with it. The field is shared by the cells, so it is set back to -1
        // at once, or the next cell would take over a contrast that is not its own.
        const COLORREF clrFill = pGrid->GetLastFillColor();
        if (clrFill != (COLORREF)-1) {
            const COLORREF clrContrast = CZaraDrawManager::ContrastTextColor(
                clrFill, clrText != (COLORREF)-1 ? clrText : pDC->GetTextColor());
            if (clrContrast != (COLORREF)-1)
                clrText = clrContrast;
            pGrid->SetLastFillColor((COLORREF)-1);
        }
        OnDrawDataBar(pDC, rect);
    }
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
    // The icons shorten the rectangle by reference, which makes room for them beside the text.
    // Drawing them after the text would put both in the same place.
    OnDrawIcons(pDC, rect);
    rect.DeflateRect(DpiScaleValue(3), DpiScaleValue(2));
    const UINT uFormat = GetTextFormat(pGrid);
    // Right-aligned text stops before the button drawn over the cell.
    if ((uFormat & DT_RIGHT) != 0 && !m_rectButton.IsRectEmpty())
        rect.right -= m_rectButton.Width();
    // GetValueTooltip relies on this flag, so the tooltip follows the latest paint of the cell.
    m_bTextTruncated = pGrid->OnDrawItemText(pDC, GetDisplayText(), rect, uFormat);
    pDC->SetTextColor(clrOld);
}

UINT CZaraGridItem::GetTextFormat(const CZaraGridCtrl* /*pGrid*/) const
{
    UINT uFormat = DT_NOPREFIX | DT_END_ELLIPSIS;
    // The cell's own alignment; the image's side (0x1000) does not count here.
    const int nAlign = GetAlignment() & (HDF_CENTER | HDF_RIGHT);
    if (nAlign == HDF_CENTER)
        uFormat |= DT_CENTER;
    else if (nAlign == HDF_RIGHT)
        uFormat |= DT_RIGHT;
    // The top flag wins over the bottom one, and a cell with neither is centred vertically.
    if ((m_dwFlags & FlagTop) == 0)
        uFormat |= (m_dwFlags & FlagBottom) != 0 ? DT_BOTTOM : DT_VCENTER;
    if ((m_dwFlags & FlagMultiLine) != 0) {
        if ((m_dwFlags & FlagWordWrap) != 0)
            uFormat |= DT_WORDBREAK;
    } else {
        uFormat |= DT_SINGLELINE;
    }
    return uFormat;
}

// The state icon takes its space first and the image gets a place in what is left. Both shorten
// the caller's rectangle on their own side only.
void CZaraGridItem::OnDrawIcons(CDC* pDC, CRect& rect)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr)
        return;
    if (m_nStateIcon >= 0 && m_nStateIcon <= 100 && !m_bEditing)
        OnDrawStateIcon(pDC, rect);
    CImageList* pImages = pGrid->GetImageList();
    if (m_nImage < 0 || pImages == nullptr || pImages->GetSafeHandle() == nullptr)
        return;
    int cx = 0, cy = 0;
    ::ImageList_GetIconSize(pImages->GetSafeHandle(), &cx, &cy);
    const int nMargin = DpiScaleValue(2);
    // An image that does not fit is left out whole, and the text keeps the space it would have
    // taken.
    if (rect.Width() < cx + nMargin)
        return;
    const int y = (rect.top + rect.bottom - cy + 1) / 2;
    if ((GetAlignment() & HDF_BITMAP_ON_RIGHT) != 0) {
        pImages->Draw(pDC, m_nImage, CPoint(rect.right - cx - nMargin, y), ILD_NORMAL);
        rect.right -= cx + nMargin;
        return;
    }
    pImages->Draw(pDC, m_nImage, CPoint(rect.left + nMargin, y), ILD_NORMAL);
    rect.left += cx + nMargin;
}

void CZaraGridItem::OnDrawStateIcon(CDC* pDC, CRect& rect)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr)
        return;
    // The column's own set (or the set of every column), else the grid's.
    CZaraGridDataStateIconSet* pSet = pGrid->GetColumnStateIconSet(m_nColumn);
    CZaraToolBarImages& images = pSet != nullptr ? pSet->m_Images : pGrid->GetDefaultStateIcons();
    const BOOL bAtRight = pSet != nullptr && pSet->m_bIconsAtRight;
    const int nCount = images.GetCount();
    if (nCount <= 0)
        return;
    // With 5 icons a value of 50 gives index 2. A value of 100 would give 5 and is held at 4. In
    // reverse order 0 becomes 4 and 2 stays 2. OnDrawIcons lets only values from 0 to 100 through.
    int nIndex = std::max(0, std::min(nCount - 1, nCount * m_nStateIcon / 100));
    if (pSet != nullptr && pSet->m_bReverseOrder)
        nIndex = nCount - nIndex - 1;
    const CSize sizeIcon = images.GetImageSize();
    const double dblScale = pGrid->GetScale();
    if (dblScale != 1.0) {
        // Zoomed: the icon stretched into a box of its scaled size.
        const int nMargin = (int)std::ceil(DpiScaleValue(3) * dblScale);
        const int cx = (int)std::ceil(sizeIcon.cx * dblScale);
        const int cy = (int)std::ceil(sizeIcon.cy * dblScale);
        // The icon is placed by the cell's full rectangle, while the caller's rectangle is only
        // shortened by the icon and its margin.
        CRect rectArea = m_rect;
        rectArea.DeflateRect(nMargin, 1);
        const int yTop = rectArea.CenterPoint().y - cy / 2;
        const CRect rectIcon = bAtRight ? CRect(rectArea.right - cx, yTop, rectArea.right, yTop + cy)
                                        : CRect(rectArea.left, yTop, rectArea.left + cx, yTop + cy);
        images.DrawAligned(pDC, rectIcon, nIndex, ImageAlignHorzStretch, ImageAlignVertStretch);
        if (bAtRight)
            rect.right -= cx + nMargin;
        else
            rect.left += cx + nMargin;
        return;
    }
    CRect rectIcon = m_rect;
    rectIcon.DeflateRect(DpiScaleValue(3), 0);
    rectIcon.top++;
    // In a narrow cell the margin on the far side is given up to leave the icon more room. The
    // side it is aligned to keeps its margin.
    if (rectIcon.Width() < sizeIcon.cx) {
        if (bAtRight)
            rectIcon.left = m_rect.left;
        else
            rectIcon.right = m_rect.right;
    }
    images.DrawAligned(pDC, rectIcon, nIndex, bAtRight ? ImageAlignHorzRight : ImageAlignHorzLeft,
                       ImageAlignVertCenter);
    if (bAtRight)
        rect.right -= sizeIcon.cx + DpiScaleValue(3);
    else
        rect.left += sizeIcon.cx + DpiScaleValue(3);
}

void CZaraGridItem::OnDrawColorScale(CDC* pDC, CRect rect)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr || m_nColorScale < 0)
        return;
    // Values above 100 count as 100 and negative ones mean no scale. A data bar is stricter and is
    // not drawn at all above 100.
    const int nValue = std::min(m_nColorScale, 100);
    const DARO_GRID_COLOR_DATA& colors = pGrid->GetColorTheme();
    COLORREF clrLow = colors.m_clrScaleLow;
    COLORREF clrMiddle = colors.m_clrScaleMiddle;
    COLORREF clrHigh = colors.m_clrScaleHigh;
    // If the low or the high colour is missing, both are replaced, so that the scale never mixes a
    // theme colour with a foreign end.
    if (clrLow == (COLORREF)-1 || clrHigh == (COLORREF)-1) {
        if (pGrid->IsVisualManagerColorTheme()) {
            CZaraVisualManager::GetInstance()->GetGridDataBarColors(pGrid, clrLow, clrMiddle, clrHigh);
        } else {
            clrLow = RGB(250, 149, 150);
            clrMiddle = RGB(255, 235, 132);
            clrHigh = RGB(99, 190, 123);
        }
    }
    if (clrMiddle == (COLORREF)-1)
        clrMiddle = CZaraDrawManager::InterpolateColors(clrLow, clrHigh, 0.5);
    // The two last numbers measure the distance from the middle and from the end. At 75 they are
    // 25 and 25, at 50 they are 0 and 50, at 100 they are 50 and 0. Below the middle, 20 gives 30
    // and 20 with the low colour.
    COLORREF clrFill = nValue >= 50 ? CZaraDrawManager::BlendColorsHls(clrHigh, clrMiddle, 1.0, nValue - 50, 100 - nValue)
                                    : CZaraDrawManager::BlendColorsHls(clrLow, clrMiddle, 1.0, 50 - nValue, nValue);
    if (g_globalData.m_bIsBlackHighContrast && !pGrid->IsVisualManagerColorTheme())
        clrFill = CZaraDrawManager::DarkenColor(clrFill, m_bSelected ? 0.1 : 0.5, FALSE);
    rect.top++;
    CBrush br(clrFill);
    pDC->FillRect(rect, &br);
    pGrid->SetLastFillColor(clrFill);
}

void CZaraGridItem::OnDrawDataBar(CDC* pDC, CRect rect)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr || m_nDataBar < 0 || m_nDataBar > 100)
        return;
    rect.top++;
    rect.DeflateRect(1, 1);
    // A cell 102 pixels wide leaves 100 inside the margins, so a value of 25 gives a bar of 25
    // pixels. A value of 0 still shows one pixel. The right edge is worked out after the margins
    // are taken off, so that 100 fills the inside exactly.
    rect.right = rect.left + std::max(1, (int)(rect.Width() * m_nDataBar / 100));
    const DARO_GRID_COLOR_DATA::ColorData* pColumnColors = pGrid->GetColumnColorData(m_nColumn);
    // The column's colours go before the theme's, then comes the visual manager when the grid uses
    // its colours, and the fixed blue is the last resort.
    if (pColumnColors != nullptr && pColumnColors->Draw(pDC, rect))
        return;
    if (pGrid->GetColorTheme().m_DataBarColors.Draw(pDC, rect))
        return;
    if (pGrid->IsVisualManagerColorTheme()) {
        CZaraVisualManager::GetInstance()->OnDrawGridItemColorBox(pGrid, pDC, rect);
        return;
    }
    CBrush br(RGB(205, 221, 249));
    pDC->FillRect(rect, &br);
    pDC->Draw3dRect(rect, RGB(156, 187, 243), RGB(156, 187, 243));
}

void CZaraGridItem::OnDrawBorders(CDC* pDC, CRect rect)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    // The row asks for borders by the item-borders setting; the lines
    // themselves belong to the grid's grid-lines setting.
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr || !pGrid->IsGridLinesEnabled())
        return;
    BOOL bNoTop = FALSE, bBottom = FALSE, bLeft = FALSE, bRight = FALSE;
    GetBorderFlags(bNoTop, bBottom, bLeft, bRight);
    CPen* pOld = pDC->SelectObject(&pGrid->GetHorzLinePen());
    // The top line is drawn only together with the bottom one, and only when the flags do not rule
    // it out. LineTo leaves out its end point, so the extra pixel makes the line reach the column
    // where the vertical line stands.
    if (bBottom) {
        pDC->MoveTo(rect.left - 1, rect.bottom);
        pDC->LineTo(rect.right + 1, rect.bottom);
        if (!bNoTop) {
            pDC->MoveTo(rect.left - 1, rect.top);
            pDC->LineTo(rect.right + 1, rect.top);
        }
    }
    if (bRight) {
        pDC->SelectObject(&pGrid->GetVertLinePen());
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
    }
    // The pen saved before the first line is put back, whichever of the grid's pens was selected
    // last.
    pDC->SelectObject(pOld);
}

// On failure the caller's rectangle is unchanged. On success it either shrinks to the text with a
// small border or, with bExtend, keeps its left edge and is only cut at the right. A merged cell
// is measured by the text and alignment of its main cell.
BOOL CZaraGridItem::CalcTextRect(CDC* pDC, CRect& rect, BOOL bExtend)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    const CZaraGridItem* pMain = IsMerged() && GetMergedMainItem() != nullptr ? GetMergedMainItem() : this;
    // The image's side (0x1000) does not count here: a text aligned right
    // or centred is not measured from the left.
    const int nAlign = pMain->GetAlignment() & (HDF_CENTER | HDF_RIGHT);
    if (pDC == nullptr || nAlign == HDF_RIGHT || nAlign == HDF_CENTER || pMain->IsMultiLineText())
        return FALSE;
    CString strText = const_cast<CZaraGridItem*>(pMain)->GetDisplayText();
    if (pGrid == nullptr || pGrid->IsLeadingSpaceTrim())
        strText.TrimLeft();
    // The text is measured as a single line, so a line break counts as a space.
    strText.Replace(L'\n', L' ');
    const int cxText = pDC->GetTextExtent(strText).cx;
    CRect rectText = rect;
    CImageList* pImages = pGrid != nullptr ? pGrid->GetImageList() : nullptr;
    if (m_nImage >= 0 && pImages != nullptr && pImages->GetSafeHandle() != nullptr) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(pImages->GetSafeHandle(), &cx, &cy);
        if (rectText.Width() >= cx + DpiScaleValue(2))
            rectText.left += cx + DpiScaleValue(2);
    }
    rectText.DeflateRect(DpiScaleValue(3), DpiScaleValue(2));
    // In a rectangle from 0 to 100 with unscaled margins, a text of 40 pixels lies from 3 to 43.
    // The plain result is then 1 to 45, and with bExtend it is 0 to 45. An empty text has no width
    // and fails the next test.
    rectText.right = std::min(rectText.right, rectText.left + cxText);
    if (rectText.IsRectEmpty())
        return FALSE;
    if (bExtend) {
        rect.right = std::min(rectText.right + DpiScaleValue(2), rect.right);
    } else {
        rectText.InflateRect(DpiScaleValue(2), DpiScaleValue(2));
        rect = rectText;
    }
    return TRUE;
}

CString CZaraGridItem::GetValueTooltip() { return m_bTextTruncated ? FormatItem() : CString(); }

CZaraGridItem* CZaraGridItem::HitTest(CPoint pt, int* pnArea)
{
    CRect rect = GetRect();
    rect.right++;  // the line after the cell
    if (!rect.PtInRect(pt))
        return nullptr;
    if (const CZaraGridCtrl* pGrid = GetOwnerList()) {
        const CZaraGridColumnsInfo& columns = pGrid->GetColumnsInfo();
        // A scrolled cell cannot be hit where the frozen columns cover it, which matches the
        // clipping in OnDrawItems.
        if (columns.GetFrozenColumnCount() > 0 && !columns.IsFrozenColumn(m_nColumn) &&
            pt.x < pGrid->GetRowsRect().left + columns.GetFrozenWidth())
            return nullptr;
    }
    // Written only on a hit, so after a miss the caller still has its own value.
    if (pnArea != nullptr)
        *pnArea = CZaraGridRow::HitItem;
    return this;
}

CRect CZaraGridItem::GetTooltipRect() const
{
    CRect rect = GetRect();
    CZaraGridCtrl* pGrid = GetOwnerList();
    CImageList* pImages = pGrid != nullptr ? pGrid->GetImageList() : nullptr;
    if (m_nImage < 0 || pImages == nullptr || pImages->GetSafeHandle() == nullptr)
        return rect;
    int cx = 0, cy = 0;
    ::ImageList_GetIconSize(pImages->GetSafeHandle(), &cx, &cy);
    // As drawn: the image only where it fits.
    const int nImage = cx + DpiScaleValue(2);
    if (rect.Width() >= nImage)
        rect.left += nImage;
    return rect;
}

// ---------------------------------------------------------------------------
// Printing

void CZaraGridRow::OnPrintName(CDC* pDC, CRect rect)
{
    // Rows with cells print their texts through OnPrintItems, and printing a name as well would
    // put it over them.
    if (HasCells() && !IsAutoGroup())
        return;
    PrintNameText(pDC, rect, GetName());
}

void CZaraGridRow::PrintNameText(CDC* pDC, CRect rect, const CString& strName)
{
    CZaraGridCtrl* pGrid = m_pWndList;
    if (pGrid == nullptr)
        return;
    const int nMargin = pGrid->PrintScaleX(3);
    rect.DeflateRect(nMargin, 0);
    CRect rectText;
    // The intersection serves only as the clip, while the text is placed by the full rectangle. A
    // row cut by the edge of the print area thus shows the right part of its name and not a name
    // squeezed into the remainder.
    if (!rectText.IntersectRect(rect, pGrid->GetPrintClipRect()))
        return;
    const COLORREF clrOld = pDC->SetTextColor(pGrid->GetPrintColors().clrText);
    // Zero means left and top alignment, which the position given to ExtTextOut depends on. The
    // old alignment is put back afterwards.
    const UINT uOldAlign = pDC->SetTextAlign(0);
    // An empty name is measured as a space so that the height is that of a text line. In a height
    // of 60, a text of 40 starts 10 below the top.
    const int nTextHeight = pDC->GetTextExtent(strName.IsEmpty() ? CString(L" ") : strName).cy;
    pDC->ExtTextOut(rect.left, rect.top + (rect.Height() - nTextHeight) / 2, ETO_CLIPPED, rectText, strName, nullptr);
    pDC->SetTextAlign(uOldAlign);
    pDC->SetTextColor(clrOld);
}

void CZaraGridRow::OnPrintItems(CDC* pDC, CRect)
{
    CZaraGridCtrl* pGrid = m_pWndList;
    if (pGrid == nullptr || (IsAutoGroup() && m_arrItems.GetSize() == 1))
        return;
    const GridPrintRange& range = pGrid->GetPrintState().range;
    const CZaraGridColumnsInfo& columns = pGrid->GetColumnsInfo();
    // A cell's printing may be the application's: it may end the job or
    // close the grid, and this row (a virtual grid's) may go with either.
    const CZaraAliveCheck alive(pGrid, m_lifeline);
    // The slice is given in column positions, while the cells are stored by column, so each
    // position is translated first. A position without a column is skipped.
    for (int nPos = range.nSliceFirstColumn; nPos <= range.nSliceLastColumn; nPos++) {
        const int c = columns.GetColumnAtPos(nPos);
        if (c < 0)
            continue;
        if (c >= m_arrItems.GetSize())
            break;
        CZaraGridItem* pItem = m_arrItems[c];
        if (pItem == nullptr)
            continue;
        CRect rect = pItem->GetRect();
        // IntersectRect takes a rectangle with swapped edges for an empty one, so the copy is put
        // in order first. The cell's own rectangle is still passed on as it is.
        rect.NormalizeRect();
        CRect rectMet;
        if (!rectMet.IntersectRect(rect, pGrid->GetPrintClipRect()))
            continue;
        if (pItem->IsMerged()) {
            pGrid->QueueMergedItemForDrawing(pItem);
            continue;
        }
        pItem->OnPrintValue(pDC, pItem->GetRect());
        // The cell itself may have been replaced: only its address is compared.
        if (alive.IsGone() || !pGrid->IsPrinting() || GetItem(c) != pItem)
            return;
        pItem->OnPrintBorders(pDC, pItem->GetRect());
    }
}

void CZaraGridItem::OnPrintValue(CDC* pDC, CRect rect)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr)
        return;
    const COLORREF clrOld = pDC->SetTextColor(pGrid->GetPrintColors().clrText);
    rect.DeflateRect(pGrid->PrintScaleX(3), 0);
    // A merged cell prints the text and format of its main cell, but in the rectangle it was
    // given.
    CZaraGridItem* pMain = IsMerged() && GetMergedMainItem() != nullptr ? GetMergedMainItem() : this;
    CRect rectNormal = rect;
    rectNormal.NormalizeRect();
    CRect rectClip;
    if (rectClip.IntersectRect(rectNormal, pGrid->GetPrintClipRect()))
        pGrid->OnDrawItemText(pDC, pMain->GetDisplayText(), rect, pMain->GetTextFormat(pGrid), &rectClip);
    pDC->SetTextColor(clrOld);
}

// No pen is selected here, so the lines use the one the caller has put into the device context.
// Report style prints no cell borders.
void CZaraGridItem::OnPrintBorders(CDC* pDC, CRect rect)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr || pGrid->IsReportStyle())
        return;
    rect.NormalizeRect();
    const CRect& area = pGrid->GetPrintClipRect();
    CRect r;
    if (!r.IntersectRect(rect, area))
        return;
    // Each edge that lies inside the page's rows: top, left, bottom, right.
    if (rect.top >= area.top && rect.top < area.bottom) {
        pDC->MoveTo(r.left, rect.top);
        pDC->LineTo(r.right, rect.top);
    }
    if (rect.left >= area.left && rect.left < area.right) {
        pDC->MoveTo(rect.left, r.top);
        pDC->LineTo(rect.left, r.bottom);
    }
    // An edge on the area's top counts as inside and one on its bottom does not. With an area from
    // 100 to 900, a bottom edge at 899 is drawn and one at 900 is not. The line's ends come from
    // the intersection, so it stays within the area.
    if (rect.bottom >= area.top && rect.bottom < area.bottom) {
        pDC->MoveTo(r.left, rect.bottom);
        pDC->LineTo(r.right, rect.bottom);
    }
    if (rect.right >= area.left && rect.right < area.right) {
        pDC->MoveTo(rect.right, r.top);
        pDC->LineTo(rect.right, r.bottom);
    }
}
