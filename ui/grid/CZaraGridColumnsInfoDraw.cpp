// Header items of the column set: rectangles, hit tests and drawing.
#include "CZaraGridColumnsInfo.h"

#include "CZaraGlobalUtils.h"
#include "CZaraGridCtrl.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

CZaraGridHeaderParams::CZaraGridHeaderParams()
    : m_nItemType(KindColumn), m_nItemState(StateNormal), m_bSelected(FALSE), m_nColumn(0), m_pRow(nullptr)
{
}

// Walks the columns in display order, adding widths until it meets nColumn. An index at or past
// the column count is accepted too and yields the strip behind the last column. On failure the
// rectangle is left empty.
BOOL CZaraGridColumnsInfo::GetColumnRect(int nColumn, CRect& rect) const
{
    rect.SetRectEmpty();
    if (m_pWndList == nullptr)
        return FALSE;
    const CRect rectHeader = m_pWndList->GetHeaderRect();
    // The range is checked before the visibility, so an index past the last column is not turned
    // away here but reaches the strip at the end.
    if (nColumn >= 0 && nColumn < GetColumnCount() && !IsColumnVisible(nColumn))
        return FALSE;
    int x = rectHeader.left;
    if (m_pWndList->GetColorTheme().m_HeaderSelColors.m_clrBackground != (COLORREF)-1)
        x++;
    const int nScroll = m_pWndList->GetHorzScrollPos();
    const int nCount = GetColumnCount(TRUE);
    const int nOffsetsPos = OffsetsPos();
    for (int nPos = 0; nPos < nCount; nPos++) {
        const int c = GetColumnAtPos(nPos);
        // The column at the offsets position is wider by the rows' indent: a width of 100 with
        // offsets of 20 takes 120 pixels. HitTestColumn must add the same amount, or clicks and
        // drawing drift apart.
        const int cx = GetColumnWidth(c) + (nPos == nOffsetsPos ? LeftOffsets() : 0);
        if (c == nColumn) {
            rect.SetRect(x, rectHeader.top, x + cx, rectHeader.bottom);
            // x is summed without scrolling, and only columns behind the frozen ones shift. With
            // widths 50 and 80, one frozen column and a scroll of 30, the second column moves from
            // 50..130 to 20..100 while the first stays.
            if (nPos >= m_nFrozenColumns)
                rect.OffsetRect(-nScroll, 0);
            return TRUE;
        }
        x += cx;
    }
    // An index below the count that the walk did not meet, such as a negative one, has no place.
    if (nColumn < GetColumnCount())
        return FALSE;
    rect.SetRect(x - nScroll, rectHeader.top, rectHeader.right + 2, rectHeader.bottom);
    return TRUE;
}

// Returns the column under pt, or -1. The area is 0 for the body, 1 for the right border, 2 for
// the column button, 3 for the header check box and -1 for no hit.
int CZaraGridColumnsInfo::HitTestColumn(CPoint pt, BOOL bBorderOnly, int nTolerance, int* pnArea) const
{
    if (pnArea != nullptr)
        *pnArea = -1;
    if (m_pWndList == nullptr)
        return -1;
    const CRect rectHeader = m_pWndList->GetHeaderRect();
    if (!rectHeader.PtInRect(pt))
        return -1;
    const int nScroll = m_pWndList->GetHorzScrollPos();
    // Both edges advance by every width, so a scrolled column can start beneath a frozen one. With
    // a frozen width of 50 and a scroll of 30 the next column starts at 20; a point at 40 still
    // goes to the frozen column, which is tested first.
    int xFrozen = rectHeader.left;
    int xScrolled = rectHeader.left - nScroll;
    const int nCount = GetColumnCount(TRUE);
    const int nOffsetsPos = OffsetsPos();
    for (int nPos = 0; nPos < nCount; nPos++) {
        const int c = GetColumnAtPos(nPos);
        const int nOffsets = nPos == nOffsetsPos ? LeftOffsets() : 0;
        const int cx = GetColumnWidth(c) + nOffsets;
        const int nLeft = nPos < m_nFrozenColumns ? xFrozen : xScrolled;
        const int nRight = nLeft + cx;
        xFrozen += cx;
        xScrolled += cx;
        // Tested before the border, so a check box hit is reported even with bBorderOnly, but only
        // to a caller that asks for the area.
        if (nPos == nOffsetsPos && pnArea != nullptr && m_bHeaderCheckBox) {
            const int nBox = nLeft + nOffsets;
            if (pt.x >= nBox && pt.x <= nBox + GetColumnWidth(c) && pt.x <= nBox + m_pWndList->GetRowHeight()) {
                *pnArea = 3;
                return c;
            }
        }
        // A point slightly right of a border still belongs to the column on its left. With a right
        // edge of 100 and a tolerance of 3, 102 stops here and 104 goes on to the next column.
        if (nRight + nTolerance < pt.x)
            continue;
        int nArea = 0;
        // The border wins over the button where the two overlap. With bBorderOnly any other point
        // ends the search, leaving the area at -1.
        if (std::abs(pt.x - nRight) <= nTolerance)
            nArea = 1;
        else if (bBorderOnly)
            return -1;
        else if (m_pWndList->GetColumnButtonRect(CRect(nLeft, rectHeader.top, nRight, rectHeader.bottom), c)
                     .PtInRect(pt))
            nArea = 2;
        if (pnArea != nullptr)
            *pnArea = nArea;
        return c;
    }
    return -1;
}

// Relies on the truncation flag that DrawColumn stores when it draws the caption, so the answer
// reflects the latest drawing, not a fresh measurement.
BOOL CZaraGridColumnsInfo::GetColumnTooltip(int nColumn, CPoint, CString& strText) const
{
    strText.Empty();
    const CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr || !p->m_bTextTruncated)
        return FALSE;
    strText = p->m_strName;
    return TRUE;
}

// Works by narrowing rect: indent, check box and a left image take from the left, the button or
// arrow and then a right image from the right. The caption gets what remains, so the order of
// these steps matters.
void CZaraGridColumnsInfo::DrawColumn(CDC* pDC, int nColumn, CRect rect, int nTextMargin, int nArrowMargin,
                                      BOOL bPrinting, BOOL bNoSortArrow, BOOL bGroupByBox)
{
    CZaraGridCtrl* pGrid = m_pWndList;
    if (pGrid == nullptr)
        return;
    // Frame.
    if (bPrinting) {
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.left, rect.bottom);
        pDC->LineTo(rect.right, rect.bottom);
    } else if (bGroupByBox) {
        CZaraVisualManager::GetInstance()->OnDrawGridGroupByBoxItemBorder(pGrid, pDC, rect);
    } else {
        pGrid->OnDrawHeaderItemBorder(pDC, rect, nColumn);
    }
    // An index without a column item ends here with just its frame drawn.
    const CZaraGridColumnsItem* p = Column(nColumn);
    if (p == nullptr)
        return;
    const int nButton = pGrid->GetRowHeight();
    // Kept before rect is narrowed, because the inversion at the end covers the whole item.
    const CRect rectItem = rect;
    // Left offsets and the header check box of the column that carries
    // the rows' indent and check boxes.
    if (!bGroupByBox && !bPrinting && nColumn == GetColumnAtPos(OffsetsPos())) {
        rect.left += LeftOffsets();
        if (m_bHeaderCheckBox) {
            CRect rectCheck(rect.left, rect.top, rect.left + nButton, rect.bottom);
            rect.left += nButton;
            // The header's box keeps to the left of its area.
            pGrid->OnDrawCheckBox(pDC, rectCheck, m_nHeaderCheckState, FALSE, FALSE, pGrid->IsWindowEnabled(), 0, 0);
        }
    }
    const int nState = GetColumnState(nColumn);
    const BOOL bActive = bGroupByBox || nColumn == pGrid->GetDraggedColumn();
    const BOOL bBoxDrag = pGrid->GetDraggedColumn() >= 0 && pGrid->IsDragFromGroupBox();
    // The image, placed with the caption by the header alignment; what the
    // right end keeps (arrow or button) comes first.
    int nRightReserve = 0;
    CImageList* pImages = pGrid->GetHeaderImageList();
    if (p->m_iImage >= 0 && pImages != nullptr && pImages->GetSafeHandle() != nullptr &&
        (!bGroupByBox || (m_bGroupBoxLook && !bBoxDrag))) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(pImages->GetSafeHandle(), &cx, &cy);
        const int nMargin = DpiScaleValue(2);
        int x = rect.left + nMargin;
        const int y = (rect.top + rect.bottom - cy) / 2;
        int nRight = 0;
        // Room for the sort arrow is set aside only if it fits beside the image: with a button
        // size of 18 and an image of 16, a width of 30 is less than 34 and reserves nothing.
        if (nState != 0 && !bNoSortArrow && rect.Width() >= nButton + cx)
            nRight = nButton;
        const CRect rectButton = pGrid->GetColumnButtonRect(rect, nColumn);
        if (rectButton.Width() > 0 && !bActive)
            nRight = rectButton.Width();
        // With nothing reserved the arrow is suppressed for the rest of the method, so it cannot
        // land on the image.
        if (nRight == 0)
            bNoSortArrow = TRUE;
        if (rect.Width() >= cx + nMargin + nRight) {
            int nText = 0;
            if (!p->m_bHideName) {
                if (!p->m_bMultiLineHeader || bGroupByBox) {
                    CString strText = p->m_strName;
                    if (pGrid->IsLeadingSpaceTrim())
                        strText.TrimLeft();
                    // The pair is replaced first, so that a CR LF becomes one space instead of
                    // two.
                    strText.Replace(L"\r\n", L" ");
                    strText.Replace(L'\n', L' ');
                    strText.Replace(L'\r', L' ');
                    nText = pDC->GetTextExtent(strText).cx;
                } else {
                    // A multi-line caption claims all the remaining width. The centre and right
                    // shifts below then come out negative, are held at 0, and the image stays at
                    // the left.
                    nText = rect.Width() - nRight - cx;
                }
                nText += 2 * nTextMargin;
            }
            const int nAlign = p->m_nHeaderAlign;
            if ((nAlign & HDF_CENTER) != 0)
                x += std::max(0, (rect.Width() - nText - nRight - cx) / 2);
            else if ((nAlign & HDF_RIGHT) != 0)
                x += std::max(0, rect.Width() - (nText + nRight + cx + 1));
            // The image follows the text but stops before the reserved right end. With a right
            // edge of 100, 18 reserved, an image of 16 and a margin of 2, the limit is 64, even if
            // the text would push it to 82.
            if ((nAlign & HDF_BITMAP_ON_RIGHT) != 0)
                x = std::min(x + nText, std::max(x, (int)rect.right - nRight - cx - nMargin));
            ::ImageList_Draw(pImages->GetSafeHandle(), p->m_iImage, pDC->GetSafeHdc(), x, y, ILD_NORMAL);
            if ((nAlign & HDF_BITMAP_ON_RIGHT) != 0)
                nRightReserve = cx;
            else if ((nAlign & (HDF_CENTER | HDF_RIGHT)) == 0)
                rect.left = x + cx;
            else
                rect.left += cx;
        }
    }
    // The column button at the right end (not on the dragged item nor in
    // the group-by box), else the sort arrow.
    const CRect rectButton = pGrid->GetColumnButtonRect(rect, nColumn);
    // The button rectangle is asked for again because the image may have moved the left edge of
    // rect. A shown button replaces the separate arrow, so it is told whether a sort arrow is
    // allowed.
    if (!bPrinting && !bActive && pGrid->HasColumnButton(nColumn) && !rectButton.IsRectEmpty()) {
        pGrid->OnDrawColumnButton(pDC, rectButton, nColumn, !bNoSortArrow);
        rect.right = rectButton.left - 1;
    } else if (nState != 0 && !bNoSortArrow) {
        const int nSize = nButton - 2 * nArrowMargin;
        CRect rectArrow = rect;
        rectArrow.DeflateRect(nArrowMargin, nArrowMargin);
        // The arrow is dropped when its square would not fit beside an image on the right.
        if (nSize > 0 && rectArrow.Width() - nRightReserve >= nSize) {
            rectArrow.left = rectArrow.right - nSize;
            rect.right = rectArrow.left - 1;
            // Trims top and bottom alike: a size of 20 loses 2 pixels at each.
            const int nShrink = (int)(nSize * 0.134);
            rectArrow.DeflateRect(0, nShrink);
            pGrid->OnDrawSortArrow(pDC, rectArrow, nState > 0);
        }
    }
    // Taken off only now, since the image stands to the left of the arrow or button.
    rect.right -= nRightReserve;
    // Caption.
    if (bGroupByBox || !p->m_bHideName) {
        const BOOL bSelected = pGrid->IsColumnHeaderSelectionShown() && pGrid->IsColumnSelected(nColumn, FALSE);
        // An item in the group-by box keeps the box's text colour.
        const COLORREF clrText = pGrid->GetHeaderTextColor(bSelected, bGroupByBox);
        // Either branch yields the colour in force before, so the restore below holds even when no
        // new colour was set.
        const COLORREF clrOld =
            clrText != (COLORREF)-1 && !bPrinting ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
        CRect rectText = rect;
        rectText.DeflateRect(nTextMargin, 0);
        UINT uFormat = DT_LEFT | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        if (!bGroupByBox || m_bGroupBoxLook) {
            if ((p->m_nHeaderAlign & HDF_CENTER) != 0)
                uFormat |= DT_CENTER;
            else if ((p->m_nHeaderAlign & HDF_RIGHT) != 0)
                uFormat |= DT_RIGHT;
        }
        uFormat |= p->m_bMultiLineHeader && !bGroupByBox ? DT_WORDBREAK : DT_SINGLELINE;
        const BOOL bCut = pGrid->OnDrawItemText(pDC, p->m_strName, rectText, uFormat, nullptr, FALSE);
        // Remembered for GetColumnTooltip, which shows the full name only for a cut caption.
        const_cast<CZaraGridColumnsItem*>(p)->m_bTextTruncated = bCut;
        pDC->SetTextColor(clrOld);
    }
    // The item being dragged along the header, where the look asks for it.
    if (nColumn == pGrid->GetDraggedColumn() && !bGroupByBox && !pGrid->IsDragFromGroupBox() && m_bInvertPressed)
        pDC->InvertRect(rectItem);
}

// Paper version of the header item: caption, sort arrow and left edge, without image, button or
// check box. Its margins are scaled for the printer.
void CZaraGridColumnsInfo::PrintColumn(CDC* pDC, int nColumn, CRect rect, CRect rectClip)
{
    CZaraGridCtrl* pGrid = m_pWndList;
    if (pGrid == nullptr || nColumn < 0 || nColumn >= GetColumnCount())
        return;
    const int m3 = pGrid->PrintScaleX(3);
    const int m5 = pGrid->PrintScaleX(5);
    CRect rectText(rect.left + m3, rect.top + m3, rect.right - m3, rect.bottom);
    const COLORREF clrOld = pDC->SetTextColor(pGrid->GetPrintColors().clrText);
    UINT uFormat = DT_NOPREFIX | DT_END_ELLIPSIS;
    // The image bit may come with either alignment.
    const int nAlign = GetHeaderAlign(nColumn);
    if ((nAlign & HDF_CENTER) != 0)
        uFormat |= DT_CENTER;
    else if ((nAlign & HDF_RIGHT) != 0)
        uFormat |= DT_RIGHT;
    uFormat |= GetHeaderMultiLine(nColumn) ? DT_WORDBREAK : DT_SINGLELINE;
    pGrid->OnDrawItemText(pDC, GetColumnName(nColumn), rectText, uFormat, &rectClip, FALSE);
    pDC->SetTextColor(clrOld);
    const int nState = GetColumnState(nColumn);
    if (nState != 0) {
        CRect r = rect;
        // In a header taller than one row the arrow stays within the top row's height.
        r.bottom = std::min((int)r.bottom, (int)r.top + pGrid->GetPrintState().nRowHeight);
        r.DeflateRect(m5, m5);
        r.left = std::max(r.left, r.right - r.Height());
        r.DeflateRect(0, (int)(r.Width() * 0.134));
        // Deflating a very low cell can turn the rectangle inside out: a height of 8 with margins
        // of 5 gives -2. IntersectRect needs ordered edges.
        r.NormalizeRect();
        if (r.IntersectRect(r, rectClip))
            MenuGlyphSet::Draw(pDC, nState > 0 ? MenuGlyphSet::IdArrowUp : MenuGlyphSet::IdArrowDown, r,
                               MenuGlyphSet::StateBlack, r.Size());
    }
    // The left edge is drawn only where it falls inside the clip horizontally.
    if (rectClip.left <= rect.left && rect.left <= rectClip.right) {
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.left, rect.bottom);
    }
}
