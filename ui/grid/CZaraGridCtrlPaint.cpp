// The grid's painting: one pass into a memory DC, each step virtual; the
// look draws fills, frames, boxes and arrows, the grid its texts and lines.
#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"

#include <deque>

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "CZaraMemDC.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "ZaraGridResource.h"

#include <algorithm>
#include <memory>

namespace grid_paint_impl {

// The rows drawn with their row header cells after the others.
struct DeferredHeaders {
    // The two lists grow together, so entry n of one belongs to entry n of the other. An ordinary
    // grid draws from the pointers; a virtual grid uses the indexes alone and asks for the row
    // again.
    std::vector<CZaraGridRow*> rows;
    std::vector<int> indexes;
};

// Any one of the three flags is enough. FitToLines asks this to decide whether a shortened text
// ends in dots.
BOOL HasEllipsis(UINT uFormat) { return (uFormat & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) != 0; }

}  // namespace grid_paint_impl

// CPaintDC validates the update region when it goes, so the paint request is settled even where
// OnDraw leaves early with nothing to draw.
void CZaraGridCtrl::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

LRESULT CZaraGridCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    // Only the client area is ours to draw; a caller asking for other
    // parts alone gets nothing.
    CDC* pDC = (lParam & PRF_CLIENT) != 0 ? CDC::FromHandle((HDC)wParam) : nullptr;
    if (pDC != nullptr)
        OnDraw(pDC);
    return 0;
}

// The order of the steps is the stacking order: background, rows, selection frame and drop marks,
// then the areas and headers around the rows, which cover whatever reached into their places.
// m_rectClip is shared with the row steps: it is filled here from the target's clip box, read by
// OnDrawRow and OnDrawSelectionBorder, and emptied once the rows are done.
void CZaraGridCtrl::OnDraw(CDC* pDCPaint)
{
    CRect rectClient;
    GetClientRect(rectClient);
    pDCPaint->GetClipBox(m_rectClip);
    // Only what is to be painted is drawn (a scroll's uncovered strip, a
    // moved row): the parts outside it are left out.
    CRect rectPaint = m_rectClip;
    // An empty clip box is taken as no limit at all, so the whole client area is painted; the rows
    // part of the clip gets the same treatment below with the list's own area.
    if (rectPaint.IsRectEmpty())
        rectPaint = rectClient;
    // An empty part has nothing in common with any rectangle, so this also answers false for a
    // part the grid does not show, such as a group-by box of height 0, and its drawing step is
    // skipped.
    const auto inPaint = [&rectPaint](const CRect& rect) {
        CRect rectCommon;
        return rectCommon.IntersectRect(rectPaint, rect) != FALSE;
    };
    if (m_rectClip.IsRectEmpty())
        m_rectClip = m_rectList;
    // Rows never draw above the list. A clip from 0 to 50 with the list starting at 40 becomes 40
    // to 50; a clip from 0 to 20 ends up upside down as 40 to 20 and is put right by NormalizeRect
    // before it is used.
    m_rectClip.top = std::max(m_rectClip.top, m_rectList.top);

    // The corner between the bars.
    const CRect rectCorner(m_rectList.right, m_rectList.bottom, rectClient.right, rectClient.bottom);
    // The corner goes straight onto the target because the buffered rectangle below ends at the
    // list's right edge and does not contain it. It has to come before the early return, or a
    // paint of the corner alone would draw nothing.
    if (!rectCorner.IsRectEmpty())
        OnFillScrollBarCorner(pDCPaint, rectCorner);

    // The space of the scroll bars is left out, and the rest is cut down to what needs paint. That
    // keeps the buffer small: a scroll that uncovers a strip 20 pixels high buffers and copies
    // just that strip.
    CRect rectDraw(rectClient.left, rectClient.top, m_rectList.right, m_rectList.bottom + m_nBottomAreaHeight);
    if (!rectDraw.IntersectRect(rectDraw, rectPaint))
        return;
    // The kept buffer, or one made for this paint (printing, or a paint
    // inside a paint); put onto the target at the end whatever happens.
    std::unique_ptr<CZaraMemDC> pMemDC;
    // A null answer means the kept buffer cannot serve this paint. A non-null one must be matched
    // by exactly one EndPaintBuffer, which the guard below takes care of.
    CDC* pDC = BeginPaintBuffer(pDCPaint, rectDraw);
    if (pDC == nullptr) {
        pMemDC = std::make_unique<CZaraMemDC>(*pDCPaint, rectDraw);
        pDC = &pMemDC->GetDC();
    }
    // The copy to the target sits in a destructor so that each way out of this method runs it. The
    // guard is declared after pMemDC and so ends before it, and it calls back into the grid only
    // while bKept is set; that flag has to be cleared when the grid is gone.
    struct BufferEnd {
        CZaraGridCtrl* pGrid;
        CDC* pTarget;
        CRect rect;
        bool bKept;
        ~BufferEnd()
        {
            if (bKept)
                pGrid->EndPaintBuffer(pTarget, rect);
        }
    } bufferEnd{this, pDCPaint, rectDraw, pMemDC == nullptr};

    // The background leaves out the row header, the group-by box and the column header, which have
    // fills of their own. It must come before the rows, as they are drawn on top of it.
    OnFillBackground(pDC, CRect(rectClient.left + m_rectRowHeader.Width(),
                                rectClient.top + m_nGroupByBoxHeight + m_rectHeader.Height(), rectClient.right,
                                rectClient.bottom));
    if (!m_rectRowHeader.IsRectEmpty())
        OnFillRowHeaderBackground(pDC, m_rectRowHeader);
    // The bar also draws a header cell under the corner, below itself.
    if (m_bFilterBar)
        OnDrawFilterBar(pDC);

    CFont* pOldFont = SelectGridFont(pDC);
    // A colour of -1 stands for not set throughout the grid's colour data; here the global window
    // text colour then takes its place.
    pDC->SetTextColor(m_ColorData.m_clrText != (COLORREF)-1 ? m_ColorData.m_clrText : g_globalData.m_clrWindowText);
    pDC->SetBkMode(TRANSPARENT);

    // The clip for the rows is widened to the left over the row header, because OnDrawList draws
    // the row header cells as well as the rows.
    CRect rectRows = m_rectList;
    rectRows.left = m_rectRowHeader.IsRectEmpty() ? m_rectList.left : m_rectRowHeader.left;
    // IntersectRect needs rectangles that are the right way up. The upside-down 40 to 20 becomes
    // 20 to 40, which only touches a list starting at 40, so the intersection is empty and the
    // rows are skipped.
    m_rectClip.NormalizeRect();
    CRect rectClip;
    rectClip.IntersectRect(m_rectClip, rectRows);
    if (!rectClip.IsRectEmpty()) {
        // The clip to the rows must not outlast them: the restore after the drag marks lifts it
        // again, or the areas and headers drawn next would be cut away.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rectClip);
        // A cell may close the grid as it draws: its buffer went with it,
        // the target alone is left to the caller.
        const CZaraAliveCheck alive(this, m_lifeline);
        OnDrawList(pDC);
        if (alive.IsGone()) {
            bufferEnd.bKept = false;
            return;
        }
        // A vertical scroll, a merge or a zoom moves the cells without a
        // layout pass: the frame is worked out again where they now stand.
        m_rectSelFrame = CalcSelectionFrame();
        OnDrawSelectionBorder(pDC);
        // The edge scrolling of a mouse selection places the marker too:
        // it shows only while a drag is on.
        if (m_bDragFromThisGrid || m_bDragOverGrid) {
            OnDrawDropMarker(pDC);
            OnDrawDragFrame(pDC);
        }
        pDC->RestoreDC(nSaved);
    }
    // The clip describes this pass only, and the remaining steps go by inPaint or by the buffer's
    // own clipping instead.
    m_rectClip.SetRectEmpty();

    OnFillTopArea(pDC);
    OnFillBottomArea(pDC);
    // The box is cut at the client's bottom, so in a window lower than the box its rectangle does
    // not run past the window.
    const CRect rectGroupByBox(rectClient.left, rectClient.top, rectClient.right,
                               std::min(rectClient.top + m_nGroupByBoxHeight, rectClient.bottom));
    if (inPaint(rectGroupByBox))
        OnDrawGroupByBox(pDC, rectGroupByBox);
    if (inPaint(m_rectSelectAll))
        OnDrawSelectAllArea(pDC);
    if (inPaint(m_rectHeader))
        OnDrawHeader(pDC);
    pDC->SelectObject(pOldFont);
    // A chooser stored open (LoadState) opens once the grid is on screen.
    if (m_pColumnChooser == nullptr && m_bColumnChooserVisible)
        ShowColumnsChooser(TRUE, m_bColumnChooserThemed);
}

// Lends out the grid's one kept bitmap for a paint. A non-zero m_nPaintBufferSaved marks it as
// lent, so a paint that starts inside another gets null here and OnDraw makes a buffer of its own.
// The DC handed out takes client coordinates: its origin is shifted so that the point rect.left,
// rect.top falls on pixel 0, 0 of the bitmap.
CDC* CZaraGridCtrl::BeginPaintBuffer(CDC* pTarget, const CRect& rect)
{
    // A mirrored target keeps the buffer made to its own measure.
    if (m_nPaintBufferSaved != 0 || pTarget->IsPrinting() || !CZaraMemDC::s_bUseMemoryDC || rect.IsRectEmpty() ||
        (::GetLayout(pTarget->GetSafeHdc()) & LAYOUT_RTL) != 0)
        return nullptr;
    // The DC is made at the first paint and kept for later ones until ReleasePaintBuffer.
    if (m_hdcPaintBuffer == nullptr) {
        m_hdcPaintBuffer = ::CreateCompatibleDC(nullptr);
        if (m_hdcPaintBuffer == nullptr)
            return nullptr;
    }
    // Width and height grow separately and do not shrink between paints. A buffer of 800 by 100
    // that meets a paint of 300 by 400 becomes 800 by 400, so paints of changing shape soon stop
    // asking for new bitmaps.
    if (m_sizePaintBuffer.cx < rect.Width() || m_sizePaintBuffer.cy < rect.Height()) {
        // Grown to the largest paint so far; a top-down 32-bit picture, as
        // the system's buffered painting gives.
        const CSize size(std::max((int)m_sizePaintBuffer.cx, rect.Width()),
                         std::max((int)m_sizePaintBuffer.cy, rect.Height()));
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = size.cx;
        // A negative height is how a DIB is declared top-down, with its first row of pixels at the
        // top.
        bmi.bmiHeader.biHeight = -size.cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        // When this fails, the former bitmap is still selected and the recorded size still matches
        // it, so the members stay consistent and a later smaller paint can use the kept buffer
        // again.
        HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        if (hbmp == nullptr)
            return nullptr;
        // The new bitmap is selected before the former one is deleted, since GDI does not delete a
        // bitmap that is still selected into a DC. The first time round, what comes out is the
        // DC's initial bitmap; it is remembered so that ReleasePaintBuffer can put it back.
        HGDIOBJ hOld = ::SelectObject(m_hdcPaintBuffer, hbmp);
        if (m_hbmpPaintBuffer != nullptr)
            ::DeleteObject(m_hbmpPaintBuffer);
        else
            m_hbmpPaintBufferOld = hOld;
        m_hbmpPaintBuffer = hbmp;
        m_sizePaintBuffer = size;
    }
    // Whatever a paint selects or sets goes with RestoreDC at its end.
    m_nPaintBufferSaved = ::SaveDC(m_hdcPaintBuffer);
    // SaveDC gives 0 on failure, the same value that marks the buffer as free, so nothing has to
    // be undone here.
    if (m_nPaintBufferSaved == 0)
        return nullptr;
    ::SetViewportOrgEx(m_hdcPaintBuffer, -rect.left, -rect.top, nullptr);
    ::IntersectClipRect(m_hdcPaintBuffer, rect.left, rect.top, rect.right, rect.bottom);
    // FromHandle gives a temporary wrapper that does not own the DC; the handle stays with the
    // grid, and the caller must not delete or keep the wrapper.
    return CDC::FromHandle(m_hdcPaintBuffer);
}

void CZaraGridCtrl::EndPaintBuffer(CDC* pTarget, const CRect& rect)
{
    ::RestoreDC(m_hdcPaintBuffer, m_nPaintBufferSaved);
    // Zero frees the buffer for the next paint; while it stays set, BeginPaintBuffer answers null
    // each time.
    m_nPaintBufferSaved = 0;
    // The copy has to follow RestoreDC. That call takes back the shifted origin and the clip, so
    // 0, 0 means the bitmap's first pixel again, where the drawing for rect.left, rect.top was
    // placed.
    pTarget->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), CDC::FromHandle(m_hdcPaintBuffer), 0, 0,
                    SRCCOPY);
}

// Frees the buffer in the order GDI asks for: the initial bitmap goes back in, then the grid's
// bitmap is deleted, then the DC. It must not run between BeginPaintBuffer and EndPaintBuffer,
// which would be left without a DC to copy from. A second call does nothing, and the next paint
// builds the buffer anew.
void CZaraGridCtrl::ReleasePaintBuffer()
{
    if (m_hdcPaintBuffer == nullptr)
        return;
    if (m_hbmpPaintBufferOld != nullptr)
        ::SelectObject(m_hdcPaintBuffer, m_hbmpPaintBufferOld);
    if (m_hbmpPaintBuffer != nullptr)
        ::DeleteObject(m_hbmpPaintBuffer);
    ::DeleteDC(m_hdcPaintBuffer);
    m_hdcPaintBuffer = nullptr;
    m_hbmpPaintBuffer = nullptr;
    m_hbmpPaintBufferOld = nullptr;
    // The size has to go back to zero together with the bitmap, or the next paint would think the
    // buffer large enough and draw into the initial bitmap of a new DC.
    m_sizePaintBuffer = CSize(0, 0);
}

// Whichever branch is taken, the font that was selected before comes back, so the caller can
// restore it in the same way. Without a bold font the grid's ordinary font is selected, and a
// group name is still drawn.
CFont* CZaraGridCtrl::SelectBoldFont(CDC* pDC)
{
    if (m_bPrinting)
        return m_hPrintBoldFont != nullptr ? pDC->SelectObject(CFont::FromHandle(m_hPrintBoldFont)) : SelectGridFont(pDC);
    if (GetBoldFont(TRUE) == nullptr)
        return SelectGridFont(pDC);
    return pDC->SelectObject(CFont::FromHandle(GetBoldFont(TRUE)));
}

COLORREF CZaraGridCtrl::GetPreviewTextColor(BOOL bSelected) const
{
    // A selected row gets -1, no colour of its own, which leaves the choice of text colour to the
    // caller.
    return bSelected ? (COLORREF)-1 : m_ColorData.m_clrPreviewText;
}

// A selected group row takes the inactive selection colours only if the grid is without focus and
// those colours have a background. With no inactive background set, an unfocused grid keeps the
// active text colour, in step with a fill that does not change either. What is still -1 afterwards
// is asked of the look.
COLORREF CZaraGridCtrl::GetGroupRowTextColor(BOOL bSelected)
{
    COLORREF clr = m_ColorData.m_GroupColors.m_clrText;
    if (bSelected)
        clr = m_bFocused || m_ColorData.m_GroupSelColorsInactive.m_clrBackground == (COLORREF)-1
                  ? m_ColorData.m_GroupSelColors.m_clrText
                  : m_ColorData.m_GroupSelColorsInactive.m_clrText;
    return clr != (COLORREF)-1 ? clr : CZaraVisualManager::GetInstance()->GetGridGroupRowTextColor(this, bSelected);
}

void CZaraGridCtrl::OnFillBackground(CDC* pDC, CRect rect)
{
    if (m_brBackground.GetSafeHandle() != nullptr)
        pDC->FillRect(rect, &m_brBackground);
    else
        CZaraVisualManager::GetInstance()->OnFillGridBackground(pDC, rect);
}

// The first source that can fill wins: the inactive colours when the grid has no focus, the active
// colours, the selection brush, and last the look. The answer is the text colour belonging to the
// fill that was used, so a caller should draw its text with it and not with a colour found
// separately.
COLORREF CZaraGridCtrl::OnFillSelItem(CDC* pDC, CRect rect)
{
    if (!m_bFocused && m_ColorData.m_SelColorsInactive.Draw(pDC, rect, !m_bGridLines))
        return m_ColorData.m_SelColorsInactive.m_clrText;
    if (m_ColorData.m_SelColors.Draw(pDC, rect, !m_bGridLines))
        return m_ColorData.m_SelColors.m_clrText;
    if (m_brSel.GetSafeHandle() != nullptr) {
        pDC->FillRect(rect, &m_brSel);
        return m_bFocused ? g_globalData.m_clrTextHilite : g_globalData.m_clrBtnText;
    }
    return CZaraVisualManager::GetInstance()->OnFillGridItem(this, pDC, rect, TRUE, FALSE, FALSE);
}

void CZaraGridCtrl::OnFillLeftOffset(CDC* pDC, CRect rect, CZaraGridRow*, BOOL bLine)
{
    // In high contrast neither the fill nor the border line is drawn, and the background already
    // painted shows through.
    if (g_globalData.m_bIsBlackHighContrast || g_globalData.m_bIsWhiteHighContrast)
        return;
    const ZaraGridColorData::ColorData& entry = m_ColorData.m_LeftOffsetColors;
    if (m_bLeftOffsetFill) {
        if (entry.m_clrBackground == (COLORREF)-1) {
            CBrush br(CZaraVisualManager::GetInstance()->GetGridLeftOffsetColor(this));
            pDC->FillRect(rect, &br);
        } else if (entry.m_clrGradient == (COLORREF)-1 || entry.m_nGradientAngle != 0) {
            // With no second colour, or with a gradient at an angle, one draw covers the whole
            // offset and there is no need to split it.
            entry.Draw(pDC, rect, TRUE);
        } else {
            // A sideways gradient runs over the grouping indent; the rest
            // of the offset takes its far colour.
            const int xIndent =
                std::min((int)rect.right, (int)rect.left + GetGroupIndentWidth() + GetLeftMarginWidth());
            // With an offset from 0 to 60, a group indent of 20 and a margin of 18, the gradient
            // covers 0 to 38 and the plain far colour 38 to 60. The join does not show, because
            // the gradient ends in the colour that the rest is filled with.
            entry.Draw(pDC, CRect(rect.left, rect.top, xIndent, rect.bottom), TRUE);
            if (xIndent < rect.right)
                pDC->FillSolidRect(CRect(xIndent, rect.top, rect.right, rect.bottom), entry.m_clrGradient);
        }
    }
    if (bLine && entry.m_clrBorder != (COLORREF)-1) {
        CPen pen(PS_SOLID, 1, entry.m_clrBorder);
        CPen* pOld = pDC->SelectObject(&pen);
        // Where the row above had an offset reaching further right, the line starts a pixel higher
        // to join up with it. LineTo leaves out its end point, so the last pixel drawn is at
        // rect.bottom - 1.
        pDC->MoveTo(rect.right - 1, m_nPrevRowOffsetEdge > rect.right ? rect.top - 1 : rect.top);
        pDC->LineTo(rect.right - 1, rect.bottom);
        // The pen lives on the stack and has to be out of the DC before the block ends and deletes
        // it.
        pDC->SelectObject(pOld);
    }
}

// ---------------------------------------------------------------------------
// Rows

void CZaraGridCtrl::OnDrawList(CDC* pDC)
{
    if (m_nRowHeight < 1)
        return;
    const std::vector<CZaraGridRow*>& shown = ShownRows();
    if (GetDisplayedRowCount() == 0 || m_bFilteredOut) {
        // The grid's note in place of rows: nothing matches, or no rows.
        const CString& strText = m_bFilteredOut ? m_strFilteredOutText : m_strEmptyText;
        // Only a note with text replaces the rest of the drawing. With an empty note the method
        // goes on, so a grid without rows still shows its column lines.
        if (!strText.IsEmpty()) {
            CRect rect = m_rectList;
            rect.DeflateRect(3 * DpiScaleValue(3), 3 * DpiScaleValue(2));
            const COLORREF clrText =
                m_bFilteredOut ? CZaraVisualManager::GetInstance()->GetGridHorzLineColor(this)
                               : (m_ColorData.m_clrText != (COLORREF)-1 ? m_ColorData.m_clrText
                                                                         : g_globalData.m_clrWindowText);
            const COLORREF clrOld = pDC->SetTextColor(clrText);
            pDC->DrawText(strText, rect, DT_CENTER | DT_WORDBREAK);
            pDC->SetTextColor(clrOld);
            return;
        }
    }
    // The column lines run the full height of the list and come before the rows, so that a fill in
    // a row covers them and the area below the last row still has them. With item borders on, they
    // are left out.
    if (m_bGridLines && !m_bItemBorders) {
        CPen* pOld = pDC->SelectObject(&m_penVLine);
        // Frozen columns stand still while the others scroll, under them.
        const int nFrozen = m_Columns.GetFrozenColumnCount();
        // With nothing frozen this is simply the list's left edge, and the test in the loop then
        // drops the lines that have been scrolled out to the left.
        const int xFrozenEdge = m_rectList.left + (nFrozen > 0 ? m_Columns.GetFrozenWidth() : 0);
        int x = m_rectList.left;
        const int nCount = m_Columns.GetColumnCount(TRUE);
        const int nTreePos = GetTreeColumnPos();
        for (int nPos = 0; nPos < nCount; nPos++) {
            const int nColumn = m_Columns.GetColumnAtPos(nPos);
            // x adds up the widths without scrolling, and the scroll offset comes off only for the
            // line itself. The tree column is wider than its own width by the group indent and the
            // left margin.
            x += m_Columns.GetColumnWidth(nColumn) +
                 (nPos == nTreePos ? GetGroupIndentWidth() + GetLeftMarginWidth() : 0);
            const BOOL bFrozen = nPos < nFrozen;
            // With the list at 0, a frozen column of 100 and then one of 80, x is 180 at the
            // second. Scrolled by 30 its line stands at 149 and is drawn; scrolled by 90 it would
            // stand at 89, left of the frozen edge's line at 99, and is skipped.
            const int xLine = x - 1 - (bFrozen ? 0 : m_nHorzScrollOffset);
            if (!bFrozen && xLine < xFrozenEdge - 1)
                continue;
            pDC->MoveTo(xLine, m_rectList.top - 1);
            pDC->LineTo(xLine, m_rectList.bottom);
        }
        pDC->SelectObject(pOld);
    }
    // This pen stays selected during the whole row walk: OnDrawRow draws its horizontal lines with
    // whatever pen the DC holds. A row that selects another pen has to put this one back.
    CPen* pOldPen = pDC->SelectObject(&m_penHLine);
    // OnDrawRow hands this edge on from each row to the next. The first row has none above it, and
    // 0 keeps it from reaching upward.
    m_nPrevRowOffsetEdge = 0;
    // Selected rows get their header cells last because a filled one reaches a pixel into the row
    // below; drawn in turn, the next row's header cell would paint over that pixel.
    grid_paint_impl::DeferredHeaders deferred;
    // Rows behind the last placed one have no place yet: the walk ends there.
    // A virtual grid none of whose rows in view could be built starts at the
    // view: the rows above it were not placed and would be asked for.
    const size_t nFirst = m_nFirstVisibleRow >= 0 ? (size_t)m_nFirstVisibleRow : m_bVirtualMode ? m_nPlacedFirst : 0;
    const size_t nEnd = std::min(shown.size(), m_nPlacedLast);
    // A virtual grid is bounded by its placed rows alone, since its rows come from GetVirtualRow
    // and not from the shown list.
    const size_t nStop = m_bVirtualMode ? m_nPlacedLast : nEnd;
    // A row's cells may close the grid as they draw (OnDrawRow answers FALSE),
    // and a derived grid's drawing of a row may remove rows: the list is
    // read again at each step and a row removed is read no more.
    const CZaraAliveCheck alive(this, m_lifeline);
    // A deque leaves its elements where they are as it grows at the end, so the checks made
    // earlier are not moved while more are added.
    std::deque<CZaraAliveCheck> aliveDeferred;
    for (size_t i = nFirst; i < nStop; i++) {
        if (!m_bVirtualMode && i >= shown.size())
            break;
        // A virtual row comes from the cache as it is drawn: a pointer kept
        // across another row's building may be gone.
        CZaraGridRow* pRow = m_bVirtualMode ? GetVirtualRow((int)i) : shown[i];
        if (pRow == nullptr)
            break;
        // The check is taken before the drawing, while the row certainly exists; afterwards the
        // pointer may no longer be used even to ask for its lifeline.
        const CZaraAliveCheck aliveRow(pRow->GetLifeline());
        // The tests after this call depend on their order. First whether the grid still exists,
        // since nothing of it may be read otherwise; then FALSE, which means the rows from here on
        // lie below the paint; then whether this row still exists, before its rectangle is read.
        const BOOL bDrawn = OnDrawRow(pDC, pRow);
        if (alive.IsGone())
            return;
        if (!bDrawn)
            break;
        if (aliveRow.IsGone())
            continue;
        if (pRow->GetRect().IsRectEmpty())
            continue;
        if (IsRowSelected(pRow->GetRowId())) {
            // All three containers take their entry here, and the second walk relies on their
            // having the same length and order.
            deferred.rows.push_back(pRow);
            deferred.indexes.push_back((int)i);
            aliveDeferred.emplace_back(pRow->GetLifeline());
        } else {
            OnDrawRowHeaderItem(pDC, pRow);
        }
    }
    if (alive.IsGone())
        return;
    // A virtual row is fetched again by its index: the cache may have let
    // the remembered one go while later rows were built.
    for (size_t n = 0; n < deferred.rows.size(); n++) {
        CZaraGridRow* pRow = m_bVirtualMode ? GetVirtualRow(deferred.indexes[n])
                             : aliveDeferred[n].IsAlive() ? deferred.rows[n]
                                                          : nullptr;
        if (pRow != nullptr)
            OnDrawRowHeaderItem(pDC, pRow);
    }
    pDC->SelectObject(pOldPen);
    // Merged cells span several rows, so they are drawn once all of these are done; earlier, the
    // rows that follow would paint over their lower parts.
    DrawMergedCells(pDC);
}

// Draws a row from left to right: offset, expand box, marker, name, check box, cells and lines.
// TRUE tells OnDrawList to go on, also for a row that needed no drawing; FALSE ends its walk.
BOOL CZaraGridCtrl::OnDrawRow(CDC* pDC, CZaraGridRow* pRow)
{
    const CRect rectRow = pRow->GetRect();
    if (rectRow.IsRectEmpty())
        return TRUE;
    // Rows are walked from top to bottom, so once a row starts at or below the clip's bottom,
    // those after it need not be looked at.
    if (rectRow.top >= m_rectClip.bottom)
        return FALSE;
    // Equality is not skipped, because a row's bottom line stands on the pixel at rectRow.bottom.
    // A row from 20 to 40 has its line at 40, and a clip starting at 40 must still draw it; one
    // starting at 41 need not.
    if (rectRow.bottom < m_rectClip.top)
        return TRUE;

    const int nIndent = GetRowLevelIndent(pRow);
    const BOOL bCaption = pRow->IsAutoGroup();
    // A row that has cells but answers IsAutoGroup is drawn as a caption row: it gets the group
    // background and its name, and its cells are left out.
    const BOOL bCells = pRow->HasCells() && !bCaption;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // When the look underlines its groups, a row without cells starts its background right at the
    // indent, with no left margin, and the grid's own line below it is left out.
    const BOOL bNoMargin = !pRow->HasCells() && !m_bGroupRowStyle && pLook->IsGridGroupUnderline();

    // The parts before the cells stand in the tree column; its right edge
    // bounds them. A frozen tree column stays while the others scroll, so
    // the edge is taken from where the parts stand, not from the row.
    const int nTreeOffset = bCells ? GetTreeColumnOffset() : 0;
    // 0 stands for no tree column, and the parts before the cells are then not cut on the right.
    int nFirstEdge = 0;
    const int nTreeColumn = m_Columns.GetColumnAtPos(GetTreeColumnPos());
    if (nTreeColumn >= 0)
        nFirstEdge = pRow->GetPartsLeft() + m_Columns.GetColumnWidth(nTreeColumn) + GetGroupIndentWidth() +
                     GetLeftMarginWidth();

    // Left offset.
    CRect rectOffset = pRow->GetIndentRect(nIndent);
    if (m_bCheckBoxes && pRow->HasCheckBox())
        rectOffset.UnionRect(rectOffset, pRow->GetCheckBoxRect(nIndent));
    // Normally the offset fills from the list's left edge, however far the row is scrolled. With a
    // tree column further to the right it starts where the parts stand, and the cells to the left
    // of it keep their own background.
    rectOffset.left = nTreeOffset > 0 ? std::max(rectOffset.left, m_rectList.left) : m_rectList.left;
    // One pixel is added to take in the row's bottom line, which stands just below its rectangle,
    // but the offset does not leave the list.
    rectOffset.bottom = std::min((int)rectRow.bottom + 1, (int)m_rectList.bottom);
    // Group rows in the group-row style keep their whole indent.
    if (nFirstEdge > 0 && bCells && !(pRow->IsGroup() && m_bGroupRowStyle))
        rectOffset.right = std::min((int)rectOffset.right, nFirstEdge);
    if (!bCells)
        rectOffset.right = rectRow.left + nIndent + (bNoMargin ? 0 : GetLeftMarginWidth());
    if (!rectOffset.IsRectEmpty()) {
        if (m_nPrevRowOffsetEdge > rectOffset.right)
            rectOffset.top--;
        // Kept to the offset: its border line starts a pixel above it, and
        // a derived fill or tree lines may reach further.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rectOffset);
        OnFillLeftOffset(pDC, rectOffset, pRow, m_bGridLines && bCells);
        if (m_bTreeLines && pRow->GetParent() != nullptr)
            OnDrawTreeLines(pDC, pRow, rectOffset);
        pDC->RestoreDC(nSaved);
    }

    // -1 records that the text colour was left alone; only a disabled row changes it, and the end
    // of the method puts it back for the next row.
    COLORREF clrOld = (COLORREF)-1;
    if (!pRow->IsEnabled())
        clrOld = pDC->SetTextColor(g_globalData.m_clrGrayedText);

    if (!bCells) {
        CRect rectGroup = rectRow;
        // The background starts a pixel lower so that the line along the row's top stays visible.
        // It is filled before the expand box, the name and the check box, which stand on it.
        rectGroup.top++;
        rectGroup.left += nIndent + (bNoMargin ? 0 : GetLeftMarginWidth());
        pRow->OnFillGroupBackground(pDC, rectGroup, bNoMargin);
    }
    if (pRow->HasExpandButton()) {
        CRect rectBox = pRow->GetExpandBoxRect(nIndent);
        rectBox.bottom = std::min(rectBox.bottom, m_rectList.bottom);
        // In a tree column narrower than its indent the box is cut at the column's edge instead of
        // reaching into the next cell; the check box below is treated alike.
        if (bCells && nFirstEdge > 0)
            rectBox.right = std::min((int)rectBox.right, nFirstEdge);
        pRow->OnDrawExpandBox(pDC, rectBox);
    }
    // The current row's marker in the left margin.
    const int nMargin = GetLeftMarginWidth();
    // The marker has one place at a time. A row header without numbers shows it itself, in
    // OnDrawRowHeaderItem; with numbers there, or with no row header, it moves into the left
    // margin, provided that no check boxes use the space.
    if (m_bRowMarker && (!m_bRowHeader || m_bRowNumbers) && pRow == GetHeldCurRow() && !pRow->IsGroup() &&
        nMargin > 0 && !m_bCheckBoxes && !rectOffset.IsRectEmpty()) {
        CRect rectMarker(rectOffset.right - nMargin, rectRow.top, rectOffset.right, rectRow.bottom);
        rectMarker.IntersectRect(rectMarker, m_rectList);
        if (!rectMarker.IsRectEmpty())
            pRow->OnDrawRowMarker(pDC, rectMarker);
    }
    {
        // A row's own name area: a caption row keeps its caption in place
        // while the columns scroll past frozen ones.
        CRect rectName = pRow->GetNameAreaRect(nIndent);
        rectName.left = std::max(rectName.left, m_rectList.left);
        rectName.bottom = std::min(rectName.bottom, m_rectList.bottom);
        if (!rectName.IsRectEmpty()) {
            // Only a group row changes the font, and the null pointer is what later tells that
            // there is nothing to put back.
            CFont* pOld = pRow->IsGroup() ? SelectBoldFont(pDC) : nullptr;
            pRow->OnDrawName(pDC, rectName);
            if (pOld != nullptr)
                pDC->SelectObject(pOld);
        }
    }
    if (m_bCheckBoxes && pRow->HasCheckBox()) {
        CRect rectCheck = pRow->GetCheckBoxRect(nIndent);
        if (bCells && nFirstEdge > 0)
            rectCheck.right = std::min((int)rectCheck.right, nFirstEdge);
        // The rectangle is passed by reference and comes back as the square that was drawn, which
        // is why a local copy is handed in.
        OnDrawCheckBox(pDC, rectCheck, pRow->GetCheck(), FALSE, FALSE, pRow->IsEnabled());
    }
    if (bCells) {
        CRect rectItems = rectRow;
        rectItems.left = std::max(rectItems.left, m_rectList.left);
        // The cells' area takes in the bottom line's pixel as well, since the clip made from it
        // also has to let that line through.
        rectItems.bottom++;
        if (m_nPrevRowOffsetEdge > rectOffset.right)
            rectItems.top--;
        // A row's cells and lines stay inside the row, whatever a derived
        // row draws.
        const int nSaved = pDC->SaveDC();
        // The last cell's right border line stands one pixel right of the row.
        CRect rectClip = rectItems;
        rectClip.right++;
        pDC->IntersectClipRect(rectClip);
        // Cells outside what is painted are left out: a scroll's strip
        // reaches the row above it only by that row's bottom line.
        // A paint starting at the last cell's right border line draws it.
        CRect rectItemsPaint;
        if (rectItemsPaint.IntersectRect(rectClip, m_rectClip)) {
            // A cell that closes the grid as it draws ends the walk too.
            const CZaraAliveCheck alive(this, m_lifeline);
            pRow->OnDrawItems(pDC, rectItemsPaint);
            // The grid's members may not be touched from here on. OnDrawList tests its own alive
            // check before it looks at this FALSE, so the two ways of ending stay apart.
            if (alive.IsGone())
                return FALSE;
        }
        if (m_bGridLines && !m_bItemBorders) {
            // The cells left of a tree column in the middle keep their line.
            if (nTreeOffset > 0 && rectOffset.left > m_rectList.left) {
                pDC->MoveTo(m_rectList.left, rectRow.bottom);
                pDC->LineTo(rectOffset.left, rectRow.bottom);
            }
            // The line leaves out the offset, so a tree's indent is not crossed by lines between
            // its rows.
            pDC->MoveTo(rectOffset.right, rectRow.bottom);
            pDC->LineTo(m_rectList.right, rectRow.bottom);
            // Under a row whose offset reached further, this row's top is
            // still open.
            if (m_nPrevRowOffsetEdge > rectOffset.right) {
                pDC->MoveTo(rectOffset.right, rectRow.top);
                pDC->LineTo(m_rectList.right, rectRow.top);
            }
        }
        pDC->RestoreDC(nSaved);
    } else if (m_bGridLines && !m_bGroupRowStyle && !bNoMargin) {
        // A row that stays fixed sideways is not moved by the scroll offset. For the others, an
        // indent of 20 and a margin of 18 scrolled by 50 would start the line at -12, and it is
        // held at the list's left edge.
        const int nScrolled = IsRowFixedSideways(pRow) ? 0 : m_nHorzScrollOffset;
        const int nLeft =
            std::max((int)m_rectList.left, (int)(m_rectList.left + nIndent + GetLeftMarginWidth() - nScrolled));
        pDC->MoveTo(nLeft, rectRow.bottom);
        pDC->LineTo(rectRow.right, rectRow.bottom);
        if (m_nPrevRowOffsetEdge > rectOffset.right) {
            pDC->MoveTo(nLeft, rectRow.top);
            pDC->LineTo(rectRow.right, rectRow.top);
        }
    }
    if (m_bFocusRect && m_bFocused && m_bWholeRowSel && pRow == GetHeldCurRow()) {
        CRect rectFocus = rectRow;
        rectFocus.top++;
        rectFocus.left += nIndent;
        pDC->DrawFocusRect(rectFocus);
    }
    // Left for the next row. If this offset ended at 60 and the next one ends at 40, the line
    // between them began at 60; the next row sees 60 above 40, reaches a pixel up and draws the
    // missing piece from 40 on. A row without cells leaves 0, which asks nothing of the next.
    m_nPrevRowOffsetEdge = bCells ? rectOffset.right : 0;
    if (clrOld != (COLORREF)-1)
        pDC->SetTextColor(clrOld);
    return TRUE;
}

// Builds a header cell from the row's height and the row header's width, then paints fill, border,
// number and marker in that order, clipped to the row header's area.
void CZaraGridCtrl::OnDrawRowHeaderItem(CDC* pDC, CZaraGridRow* pRow)
{
    if (m_rectRowHeader.IsRectEmpty())
        return;
    CZaraGridHeaderParams params;
    params.m_nItemType = CZaraGridHeaderParams::KindRowHeader;
    params.m_pRow = pRow;
    params.m_bSelected = pRow->IsSelected();
    // A selected cell with its own fill reaches over the next row's line.
    const BOOL bSelFill = params.m_bSelected && m_ColorData.m_HeaderSelColors.m_clrBackground != (COLORREF)-1;
    params.m_rect.SetRect(m_rectRowHeader.left, pRow->GetRect().top, m_rectRowHeader.right,
                          pRow->GetRect().bottom + (bSelFill ? 1 : 0));
    GetHeaderItemBorders(params.m_rectInnerBorders, params.m_rectOuterBorders, params);
    const CRect& margins = params.m_rectOuterBorders;
    // The outer margins make the cell overlap its neighbour's edge. A row from 20 to 40 with a
    // bottom margin of 1 gives a cell from 20 to 41, or to 42 when it is selected and has a fill
    // of its own.
    params.m_rect.InflateRect(margins.left, margins.top, margins.right, margins.bottom);
    params.m_rect.NormalizeRect();
    CRect rect = params.m_rect;
    rect.NormalizeRect();
    rect.IntersectRect(rect, m_rectRowHeader);
    if (rect.IsRectEmpty())
        return;
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rect);
    OnFillHeaderItemBackground(pDC, params);
    OnDrawHeaderItem(pDC, params);
    if (m_bRowMarker && !m_bRowNumbers && pRow == GetHeldCurRow())
        pRow->OnDrawRowMarker(pDC, params.m_rect);
    pDC->RestoreDC(nSaved);
}

// Callers pass the two border fields of the same params object as outputs, so apart from the item
// type nothing may be read from params once they are emptied. The test is a range over the item
// kinds, and a new kind placed between its ends gets these borders too.
void CZaraGridCtrl::GetHeaderItemBorders(CRect& rect1, CRect& rect2, const CZaraGridHeaderParams& params) const
{
    rect1.SetRectEmpty();
    rect2.SetRectEmpty();
    if (params.m_nItemType >= CZaraGridHeaderParams::KindColumn &&
        params.m_nItemType <= CZaraGridHeaderParams::KindSelectAll) {
        rect1.SetRect(1, 1, 1, 0);
        rect2.SetRect(0, 0, 0, 1);
    }
}

// Column headers get nothing here. OnDrawHeaderItemBorder does not call this step, and their fill
// comes with the frame in OnDrawHeaderItem.
void CZaraGridCtrl::OnFillHeaderItemBackground(CDC* pDC, const CZaraGridHeaderParams& params)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const ZaraGridColorData::ColorData& entry =
        params.m_bSelected ? m_ColorData.m_HeaderSelColors : m_ColorData.m_HeaderColors;
    if (params.m_nItemType == CZaraGridHeaderParams::KindRowHeader) {
        if (!entry.Draw(pDC, params.m_rect))
            pLook->OnFillGridRowHeaderBackground(this, pDC, params.m_rect);
    } else if (params.m_nItemType == CZaraGridHeaderParams::KindSelectAll) {
        if (!entry.Draw(pDC, params.m_rect))
            pLook->OnFillGridSelectAllAreaBackground(this, pDC, params.m_rect,
                                                     params.m_nItemState == CZaraGridHeaderParams::StatePressed);
    }
}

// Draws the frame of a header cell, then the row number or the corner's glyph over it. The result
// is the look's answer about the frame, and FALSE where the grid's own colours drew the cell.
BOOL CZaraGridCtrl::OnDrawHeaderItem(CDC* pDC, const CZaraGridHeaderParams& params)
{
    const ZaraGridColorData::ColorData& entry =
        params.m_bSelected ? m_ColorData.m_HeaderSelColors : m_ColorData.m_HeaderColors;
    BOOL bResult = FALSE;
    if (entry.Draw(pDC, params.m_rect)) {
        // With colours of its own a column header is finished: the look adds no frame, and the
        // pressed setting of the column set stays as it was.
        if (params.m_nItemType == CZaraGridHeaderParams::KindColumn)
            return FALSE;
    } else {
        // Only the pressed state goes to the look as an argument. The hot state is held in this
        // field, so it has to be set before the calls.
        m_bHeaderItemHot = params.m_nItemState == CZaraGridHeaderParams::StateHot;
        const BOOL bPressed = params.m_nItemState == CZaraGridHeaderParams::StatePressed;
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        switch (params.m_nItemType) {
        case CZaraGridHeaderParams::KindColumn:
            bResult = pLook->OnDrawGridHeaderItemBorder(this, pDC, params.m_rect, bPressed);
            break;
        case CZaraGridHeaderParams::KindRowHeader:
            bResult = pLook->OnDrawGridRowHeaderItemBorder(this, pDC, params.m_rect, bPressed);
            break;
        default:
            bResult = pLook->OnDrawGridSelectAllAreaBorder(this, pDC, params.m_rect, bPressed);
            break;
        }
        // The look's latest answer, whichever kind it framed, decides whether
        // the dragged header item shows inverted.
        m_Columns.SetInvertPressed(bResult);
    }
    if (params.m_nItemType == CZaraGridHeaderParams::KindRowHeader && m_bRowNumbers && params.m_pRow != nullptr) {
        m_bHeaderItemHot = params.m_nItemState == CZaraGridHeaderParams::StateHot;
        OnDrawRowNumber(pDC, params.m_pRow, params.m_rect, params.m_bSelected,
                        params.m_nItemState == CZaraGridHeaderParams::StatePressed);
    }
    if (params.m_nItemType == CZaraGridHeaderParams::KindSelectAll && m_bSelectAllGlyph) {
        // A square in the corner's bottom right, no larger than a button.
        CRect rectInner = params.m_rect;
        rectInner.DeflateRect(5, 5);
        // A corner of 40 by 24 leaves 30 by 14 inside. With a row height of 18 the limit is 13, so
        // the glyph becomes a square of 13 in the lower right. A corner too small for the inset
        // gives a side of 0 or less, and no glyph is drawn.
        int nSide = std::min(rectInner.Width(), rectInner.Height());
        const int nMax = GetRowHeight() - 5;
        if (nSide >= nMax)
            nSide = nMax;
        if (nSide > 0) {
            const CRect rectGlyph(rectInner.right - nSide, rectInner.bottom - nSide, rectInner.right,
                                  rectInner.bottom);
            CZaraVisualManager::GetInstance()->OnDrawGridSortArrow(this, pDC, rectGlyph, 5, IsAllSelected());
        }
    }
    return bResult;
}

void CZaraGridCtrl::OnDrawRowNumber(CDC* pDC, CZaraGridRow* pRow, CRect rect, BOOL bSelected, BOOL)
{
    const COLORREF clrText = GetHeaderTextColor(bSelected, FALSE);
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
    rect.DeflateRect(DpiScaleValue(3), 0);
    UINT uFormat = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    // In a row of several lines the number stands at the top, level with the first line of text,
    // instead of in the middle of the row.
    if (pRow->GetLinesNumber() <= 1)
        uFormat |= DT_VCENTER;
    else
        rect.DeflateRect(0, DpiScaleValue(2));
    pDC->DrawText(GetRowNumberText(pRow), rect, uFormat);
    pDC->SetTextColor(clrOld);
}

// Works out the frame around the selection and sets two clips along with it: m_rectSelClip for the
// frame as a whole and m_rectSelFrozenClip for a part over frozen columns. Both are emptied first,
// so a clip from an earlier selection cannot survive. A frame exists only for a single range, and
// an empty answer means none.
CRect CZaraGridCtrl::CalcSelectionFrame()
{
    m_rectSelClip.SetRectEmpty();
    m_rectSelFrozenClip.SetRectEmpty();
    CZaraGridRange range;
    if (!IsFocusedCellMarked() || GetSelectionCount() != 1 || !GetSelection(0, range) || !range.IsSet())
        return CRect();
    // Each corner from its cell (a merged one: its area), or from its row
    // when the cell is missing; a left corner then keeps the indent a cell
    // of the first column would have.
    const auto cornerRect = [this](int nRow, int nColumn, BOOL bLeft) {
        CZaraGridRow* pRow = GetRow(nRow);
        if (pRow == nullptr)
            return CRect();
        const CZaraGridItem* pItem = pRow->GetItem(nColumn);
        if (pItem != nullptr && pItem->IsMerged() && !pItem->GetMergedRect().IsRectEmpty())
            return pItem->GetMergedRect();
        if (pItem != nullptr)
            return pItem->GetRect();
        CRect rect = pRow->GetRect();
        if (bLeft && !rect.IsRectEmpty() && GetTreeColumnPos() == 0) {
            // Where the row would place a cell of the first column.
            const int nIndent =
                1 + GetLeftMarginWidth() + GetRowLevelIndent(pRow) + (m_bCheckBoxes ? GetRowHeight() : 0);
            rect.left = std::min(pRow->GetPartsLeft() + nIndent, (int)rect.right);
        }
        return rect;
    };
    // A whole column under a filter runs through the rows area from top to
    // bottom, however far the list is scrolled and however short it is.
    const BOOL bColumnSpan = (m_bFilterBar || m_pFilter != nullptr) && range.m_nTop == 0 &&
                             range.m_nBottom == GetDisplayedRowCount() - 1;
    CRect rectFirst = cornerRect(range.m_nTop, range.m_nLeft, TRUE);
    CRect rectLast = cornerRect(range.m_nBottom, range.m_nRight, FALSE);
    // Even when a filtered column is scrolled so far that both its end rows are out of view, its
    // left and right sides can be read from the first visible row, as a column has the same sides
    // in each row.
    if (bColumnSpan && rectFirst.IsRectEmpty() && rectLast.IsRectEmpty()) {
        // Neither end in view: the sides come from a row that is.
        rectFirst = cornerRect(m_nFirstVisibleRow, range.m_nLeft, TRUE);
        rectLast = cornerRect(m_nFirstVisibleRow, range.m_nRight, FALSE);
    }
    if (rectFirst.IsRectEmpty() && rectLast.IsRectEmpty())
        return CRect();
    CRect rect(rectFirst.left, rectFirst.top, rectLast.right, rectLast.bottom);
    // With the upper end out of view, the top is put a pixel above the list. The clip cuts that
    // edge off, and the frame looks open there, as a selection that goes on should; the lower end
    // below is handled the same way.
    if (rectFirst.IsRectEmpty()) {
        rect.left = rectLast.left;
        rect.top = m_rectList.top - 1;
    }
    if (rectLast.IsRectEmpty()) {
        rect.right = rectFirst.right;
        rect.bottom = m_rectList.bottom + 1;
    }
    // A column span sets top and bottom on the list's own edges and so overrides the pixel
    // outside: both edges show.
    if (bColumnSpan) {
        rect.top = m_rectList.top;
        rect.bottom = m_rectList.bottom;
    }
    rect.NormalizeRect();
    m_rectSelClip = m_rectList;
    // The frame is clipped as its cells are: scrolled columns do not show
    // under the frozen ones.
    if (m_Columns.GetFrozenColumnCount() > 0 && range.m_nLeft >= 0 && range.m_nRight >= 0) {
        const BOOL bLeftFrozen = m_Columns.IsFrozenColumn(range.m_nLeft);
        const BOOL bRightFrozen = m_Columns.IsFrozenColumn(range.m_nRight);
        // With a list from 0 to 500 and 100 pixels frozen, a range from a frozen to a scrolled
        // column gets 100 to 500 as its main clip and 0 to 100 as its frozen one. A range wholly
        // in scrolled columns has the first alone, and one wholly in frozen columns keeps the full
        // list.
        const LONG xFrozenEdge = std::min(m_rectList.left + m_Columns.GetFrozenWidth(), m_rectList.right);
        if (!bLeftFrozen || !bRightFrozen)
            m_rectSelClip.left = xFrozenEdge;
        if (bLeftFrozen != bRightFrozen)
            m_rectSelFrozenClip.SetRect(m_rectList.left, m_rectList.top, xFrozenEdge, m_rectList.bottom);
    }
    return rect;
}

// Needs the frame and both clips from CalcSelectionFrame of the same pass. The frame is drawn once
// under each clip that has something to paint, and not at all while the grid is grouped by
// columns.
void CZaraGridCtrl::OnDrawSelectionBorder(CDC* pDC)
{
    if (m_Columns.GetGroupColumnCount() > 0 || m_rectSelFrame.IsRectEmpty())
        return;
    CZaraVisualManager* pManager = CZaraVisualManager::GetInstance();
    CRect rectClip;
    if (rectClip.IntersectRect(m_rectClip, m_rectSelClip)) {
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rectClip);
        pManager->OnDrawGridDataBarBorder(this, pDC, m_rectSelFrame);
        pDC->RestoreDC(nSaved);
    }
    // Over the frozen columns the frame runs on to their edge; its far side
    // belongs to a scrolled column and shows only right of that edge.
    if (rectClip.IntersectRect(m_rectClip, m_rectSelFrozenClip)) {
        CRect rectFrame = m_rectSelFrame;
        // The right edge is pushed out of the clip so that it does not show inside the frozen
        // part. If scrolling has moved it to 80 and the frozen columns end at 100, the frame is
        // drawn to at least 100 plus the scaled 4.
        rectFrame.right = std::max(rectFrame.right, m_rectSelFrozenClip.right + DpiScaleValue(4));
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rectClip);
        pManager->OnDrawGridDataBarBorder(this, pDC, rectFrame);
        pDC->RestoreDC(nSaved);
    }
}

// One level of the tree is as wide as a row is high. Starting at the offset's right end, the row's
// own branch is drawn first, and each further step to the left belongs to the next ancestor.
void CZaraGridCtrl::OnDrawTreeLines(CDC* pDC, CZaraGridRow* pRow, CRect rect)
{
    const int nStep = GetRowHeight();
    if (nStep <= 0 || pRow->GetParent() == nullptr)
        return;
    CPen* pOld = pDC->SelectObject(&m_penTreeLine);
    const int nSteps = rect.Width() / nStep;
    int xRight = rect.right;
    // The middle of the last step: an offset from 0 to 60 with a step of 20 and a height of 20
    // gives 50, 10. All of the row's own lines meet there.
    const CPoint ptMiddle(xRight - nStep / 2, rect.top + rect.Height() / 2);
    // The lines stop at the expand box's square instead of crossing it.
    int yTopEnd = ptMiddle.y, yBottomStart = ptMiddle.y, xRightStart = ptMiddle.x;
    if (pRow->HasExpandButton()) {
        const CRect rectBox = pRow->GetExpandBoxRect(GetRowLevelIndent(pRow));
        const int nSide = std::min(DpiScaleValue(9), (int)rectBox.Width());
        const CPoint ptBox = rectBox.CenterPoint();
        CRect rectSquare(ptBox.x, ptBox.y, ptBox.x + 1, ptBox.y + 1);
        // With a side of 9 centred on 50, 10 the square runs from 46 to 55 and from 6 to 15. The
        // upper line then stops at 6, the branch starts at 55 and the lower line at 15.
        rectSquare.InflateRect(nSide / 2, nSide / 2);
        if (rectSquare.PtInRect(ptMiddle)) {
            yTopEnd = rectSquare.top;
            yBottomStart = rectSquare.bottom;
            xRightStart = rectSquare.right;
        }
    }
    // When the offset is too narrow for this level, the branch is left out and xRight stays put,
    // so that the nearest ancestor that does fit takes the last step.
    if (nSteps >= pRow->GetHierarchyLevel()) {
        pDC->MoveTo(ptMiddle.x, rect.top);
        pDC->LineTo(ptMiddle.x, yTopEnd);
        pDC->MoveTo(xRightStart, ptMiddle.y);
        pDC->LineTo(xRight, ptMiddle.y);
        if (pRow->HasNextSibling()) {
            pDC->MoveTo(ptMiddle.x, yBottomStart);
            pDC->LineTo(ptMiddle.x, rect.bottom);
        }
        xRight -= nStep;
    }
    // An ancestor with a sibling below carries its line through the row.
    for (const CZaraGridRow* p = pRow->GetParent(); p != nullptr; p = p->GetParent()) {
        // A level that does not fit uses up no step. With room for two, a row on level 3 draws no
        // branch, and its parent on level 2 may use the rightmost step.
        if (nSteps < p->GetHierarchyLevel())
            continue;
        if (p->HasNextSibling()) {
            pDC->MoveTo(xRight - nStep / 2, rect.top);
            pDC->LineTo(xRight - nStep / 2, rect.bottom);
        }
        xRight -= nStep;
    }
    pDC->SelectObject(pOld);
}

void CZaraGridCtrl::OnDrawDropMarker(CDC* pDC)
{
    if (m_rectDropMarker.IsRectEmpty())
        return;
    CPen* pOld = pDC->SelectObject(&m_penDropMarker);
    const CRect& r = m_rectDropMarker;
    // Two passes give lines two pixels thick, the second pass a pixel shorter at both ends of the
    // uprights. For a marker of 100 by 6 the bar lies at y 2 and 3, and the uprights at x 0 and 1
    // on the left and 99 and 98 on the right.
    for (int i = 0; i < 2; i++) {
        const int y = r.top + r.Height() / 2 + i - 1;
        pDC->MoveTo(r.left, y);
        pDC->LineTo(r.right, y);
        pDC->MoveTo(r.left + i, r.top + i);
        pDC->LineTo(r.left + i, r.bottom - i);
        pDC->MoveTo(r.right - i - 1, r.top + i);
        pDC->LineTo(r.right - i - 1, r.bottom - i);
    }
    pDC->SelectObject(pOld);
}

void CZaraGridCtrl::OnDrawDragFrame(CDC* pDC)
{
    if (m_rectDropFrame.IsRectEmpty())
        return;
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(m_rectList);
    // MFC shares this brush across the program, so it is used but not deleted here.
    CBrush* pBrush = CDC::GetHalftoneBrush();
    const CRect& r = m_rectDropFrame;
    const int n = 3;
    // The frame is four filled bands, each 3 pixels thick and lying inside the rectangle, so the
    // frame does not grow past the area it marks.
    const CRect bands[] = {CRect(r.left, r.top, r.left + n, r.bottom), CRect(r.right - n, r.top, r.right, r.bottom),
                           CRect(r.left, r.top, r.right, r.top + n), CRect(r.left, r.bottom - n, r.right, r.bottom)};
    for (const CRect& band : bands)
        pDC->FillRect(band, pBrush);
    pDC->RestoreDC(nSaved);
}

void CZaraGridCtrl::OnFillTopArea(CDC* pDC)
{
    const CRect rect = GetTopAreaRect();
    if (!rect.IsRectEmpty())
        pDC->FillRect(rect, &g_globalData.m_brBtnFace);
}

void CZaraGridCtrl::OnFillBottomArea(CDC* pDC)
{
    const CRect rect = GetBottomAreaRect();
    if (!rect.IsRectEmpty())
        pDC->FillRect(rect, &g_globalData.m_brBtnFace);
}

// The rectangle is both input and output: it comes in as the space available and goes out as the
// square actually drawn, so that the caller knows where the box stands.
void CZaraGridCtrl::OnDrawCheckBox(CDC* pDC, CRect& rect, int nState, BOOL bHighlighted, BOOL bPressed,
                                   BOOL bEnabled, int nAlign, int nHorzAlign)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CSize size = pLook->GetCheckRadioDefaultSize();
    // Adding a half rounds to the nearest pixel: 13 at a scale of 1.5 is 19.5 and becomes 20.
    if (m_dblScale != 1.0)
        size = CSize((int)(size.cx * m_dblScale + 0.5), (int)(size.cy * m_dblScale + 0.5));
    const int nSide = std::min(size.cx, size.cy);
    CRect rectBox = rect;
    if (nHorzAlign == 0)
        rectBox.left = rect.left + DpiScaleValue(2);
    else if (nHorzAlign == 1)
        rectBox.left = rect.right - nSide;
    else
        rectBox.left = rect.left + (rect.Width() - nSide) / 2;
    // 16 puts the box at the top and 64 at the bottom; any other value centres it.
    if (nAlign == 16)
        rectBox.top = rect.top;
    else if (nAlign == 64)
        rectBox.top = rect.bottom - nSide;
    else
        rectBox.top = rect.top + (rect.Height() - nSide) / 2;
    rectBox.right = rectBox.left + nSide;
    rectBox.bottom = rectBox.top + nSide;
    // The look scales its check mark to the zoom while it draws.
    pLook->m_bOwnCheckMark = m_dblScale > 1.0;
    // The look is one object shared by all its users, so the zoom is set just for this call and
    // reset right after it. Left in place, it would enlarge check marks drawn elsewhere.
    pLook->m_dblCheckMarkScale = m_dblScale;
    // The theme gets the first try unless the grid takes its colours from the look. The call names
    // the base class, so an override in the look is bypassed; where the theme cannot draw, the
    // look does.
    if (m_bVisualManagerColors ||
        !pLook->CZaraWinXPThemeManager::DrawCheckBox(pDC, rectBox, bHighlighted, nState, bEnabled, bPressed))
        pLook->OnDrawCheckBoxEx(pDC, rectBox, nState, bHighlighted, bPressed, bEnabled);
    pLook->m_bOwnCheckMark = FALSE;
    pLook->m_dblCheckMarkScale = 1.0;
    rect = rectBox;
}

// ---------------------------------------------------------------------------
// Texts

BOOL CZaraGridCtrl::OnDrawItemText(CDC* pDC, CString strText, CRect rect, UINT uiFormat, const CRect* pClip,
                                   BOOL bAsIs)
{
    // The text is drawn either wrapped or as one line, and the result tells whether it had to be
    // cut. Wrapped drawing falls back to the single line when the space holds no more than one.
    int nSaved = 0;
    if (pClip != nullptr) {
        nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(pClip);
    }
    BOOL bNotFit = FALSE;
    BOOL bDone = FALSE;
    // Text wanted as it is goes straight to the one-line way and is not measured, so the answer
    // for it is always FALSE.
    if ((uiFormat & DT_SINGLELINE) == 0 && !bAsIs) {
        const UINT uWrap = DT_WORDBREAK | DT_EXTERNALLEADING | DT_EDITCONTROL;
        CRect rectCalc = rect;
        // DT_CALCRECT only measures. The vertical flags are taken out because DrawText honours
        // them for single lines alone; their effect on wrapped text is worked out by hand below.
        pDC->DrawText(strText, rectCalc, (uiFormat | uWrap | DT_CALCRECT) & ~(DT_VCENTER | DT_BOTTOM));
        TEXTMETRICW tm = {};
        pDC->GetTextMetrics(&tm);
        // At least 1, because the height is divided by it.
        const int nLine = std::max(1, (int)(tm.tmHeight + tm.tmExternalLeading));
        const int nTextHeight = rectCalc.Height();
        CRect rectText = rect;
        // With a height of 50 and lines of 16, the remainder of 2 is cut off and 48 leaves three
        // whole lines. A text of 32 in a height of 60 does fit, and when centred it starts 14
        // lower.
        if (nTextHeight > rect.Height()) {
            bNotFit = TRUE;
            // Whole lines only: the partial last line is dropped.
            rectText.bottom -= rect.Height() % nLine;
        } else if ((uiFormat & DT_VCENTER) != 0) {
            rectText.top += (rect.Height() - nTextHeight) / 2;
        } else if ((uiFormat & DT_BOTTOM) != 0) {
            rectText.top += rect.Height() - nTextHeight;
        }
        const int nLines = rectText.Height() / nLine;
        // The fallback draws into the original rectangle and with the original vertical flags,
        // which DrawText can apply itself once DT_SINGLELINE is set.
        if (nLines <= 1) {
            // At most one line shows: drawn as one line.
            uiFormat |= DT_SINGLELINE;
        } else {
            // FitToLines adds the dots itself, so the ellipsis flag is dropped from the drawing;
            // DrawText would otherwise shorten the text a second time.
            const CString strShown = bNotFit ? FitToLines(pDC, strText, rect, uiFormat, nLines) : strText;
            pDC->DrawText(strShown, rectText, (uiFormat | uWrap) & ~(DT_VCENTER | DT_BOTTOM | DT_END_ELLIPSIS));
            bDone = TRUE;
        }
    }
    if (!bDone) {
        CString strLine = strText;
        if (m_bTrimLeadingSpaces)
            strLine.TrimLeft();
        // The pair has to be replaced before the single characters, or one line break would leave
        // two spaces.
        strLine.Replace(L"\r\n", L" ");
        strLine.Replace(L'\n', L' ');
        strLine.Replace(L'\r', L' ');
        if (!bAsIs) {
            const CSize size = pDC->GetTextExtent(strLine);
            if (size.cx > rect.Width()) {
                bNotFit = TRUE;
                // A line that does not fit starts at the left edge.
                uiFormat &= ~(UINT)(DT_CENTER | DT_RIGHT);
            }
        }
        // A line that is too wide is cut at its end and not at its start, since centring and right
        // alignment were taken off above; with an ellipsis flag the dots then follow the part that
        // shows.
        pDC->DrawText(strLine, rect, uiFormat);
    }
    if (pClip != nullptr)
        pDC->RestoreDC(nSaved);
    return bNotFit;
}

CString CZaraGridCtrl::FitToLines(CDC* pDC, const CString& strText, const CRect& rect, UINT uiFormat, int nLines)
{
    // Measuring uses the same wrapping flags as the drawing in OnDrawItemText. If the two
    // differed, a text found to fit here could wrap into one line more when drawn.
    const UINT uMeasure = (uiFormat | DT_WORDBREAK | DT_EXTERNALLEADING | DT_EDITCONTROL | DT_CALCRECT) &
                          ~(UINT)(DT_VCENTER | DT_BOTTOM | DT_END_ELLIPSIS | DT_SINGLELINE);
    TEXTMETRICW tm = {};
    pDC->GetTextMetrics(&tm);
    const int nMax = nLines * std::max(1, (int)(tm.tmHeight + tm.tmExternalLeading));
    const auto fits = [&](const CString& str) {
        CRect rectPart = rect;
        pDC->DrawText(str, rectPart, uMeasure);
        return rectPart.Height() <= nMax;
    };
    // The longest start of the text that wraps into the lines (binary search).
    int nLow = 0, nHigh = strText.GetLength();
    while (nLow < nHigh) {
        // Text up to nLow is known to fit and text beyond nHigh not to. Rounding up makes nMid
        // larger than nLow: between 4 and 5 it tries 5, while rounding down would try 4 again and
        // again without end.
        const int nMid = (nLow + nHigh + 1) / 2;
        if (fits(strText.Left(nMid)))
            nLow = nMid;
        else
            nHigh = nMid - 1;
    }
    CString strShown = strText.Left(nLow);
    if (!grid_paint_impl::HasEllipsis(uiFormat) || nLow == strText.GetLength())
        return strShown;
    // The dots need room too, so characters are taken off until the text fits together with them.
    // If nothing is left the loop ends, and the dots are returned alone.
    while (!strShown.IsEmpty() && !fits(strShown + L"..."))
        strShown.Delete(strShown.GetLength() - 1);
    return strShown + L"...";
}

// ---------------------------------------------------------------------------
// Header, corner and group-by box

void CZaraGridCtrl::OnFillHeaderBackground(CDC* pDC, CRect rect)
{
    if (!m_ColorData.m_HeaderColors.Draw(pDC, rect))
        CZaraVisualManager::GetInstance()->OnFillGridHeaderBackground(this, pDC, rect);
}

void CZaraGridCtrl::OnDrawHeader(CDC* pDC)
{
    if (m_rectHeader.IsRectEmpty())
        return;
    OnFillHeaderBackground(pDC, m_rectHeader);
    const int nCount = m_Columns.GetColumnCount(TRUE);
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(m_rectHeader);
    // One turn more than there are columns: the last one, with column -1, draws the free area
    // behind them.
    for (int nPos = 0; nPos <= nCount; nPos++) {
        const int nColumn = nPos < nCount ? m_Columns.GetColumnAtPos(nPos) : -1;
        CRect rect;
        if (nColumn >= 0) {
            if (!m_Columns.GetColumnRect(nColumn, rect))
                continue;
        } else {
            // The free header area behind the last column: its frame's right
            // edge lies past the header.
            if (!m_Columns.GetColumnRect(m_Columns.GetColumnCount(), rect) || rect.IsRectEmpty())
                continue;
        }
        // Without scrolling no item overlaps another, and the clip for each one can be saved.
        if (m_nHorzScrollOffset < 1) {
            m_Columns.DrawColumn(pDC, nColumn, rect, DpiScaleValue(5), DpiScaleValue(5), FALSE, FALSE, FALSE);
            continue;
        }
        // A scrolled item does not paint over the frozen ones.
        CRect rectClip = m_rectHeader;
        // With the frozen columns ending at 100, an item scrolled to 60 to 140 is clipped to what
        // lies right of 100. Where the frozen columns take up the whole header, nothing is left
        // and the item is skipped.
        const int xFrozen = m_rectHeader.left + m_Columns.GetFrozenWidth();
        if (m_Columns.GetFrozenColumnCount() > 0 && (nColumn < 0 || !m_Columns.IsFrozenColumn(nColumn)) &&
            rect.left < xFrozen)
            rectClip.left = std::min(xFrozen, (int)rectClip.right);
        if (rectClip.IsRectEmpty())
            continue;
        const int nItemSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rectClip);
        m_Columns.DrawColumn(pDC, nColumn, rect, DpiScaleValue(5), DpiScaleValue(5), FALSE, FALSE, FALSE);
        pDC->RestoreDC(nItemSaved);
    }
    pDC->RestoreDC(nSaved);
}

void CZaraGridCtrl::OnDrawSelectAllArea(CDC* pDC)
{
    if (m_rectSelectAll.IsRectEmpty())
        return;
    CZaraGridHeaderParams params;
    params.m_nItemType = CZaraGridHeaderParams::KindSelectAll;
    params.m_rect = m_rectSelectAll;
    params.m_bSelected = IsAllSelected();
    GetHeaderItemBorders(params.m_rectInnerBorders, params.m_rectOuterBorders, params);
    OnFillHeaderItemBackground(pDC, params);
    OnDrawHeaderItem(pDC, params);
}

// Column headers follow the selection while single cells can be selected and no whole row is.
// Otherwise they do so only if everything is selected and there is a row header.
BOOL CZaraGridCtrl::IsColumnHeaderSelectionShown() const
{
    return (!m_bWholeRowSel && (!m_bWholeRowMarking || !HasWholeRowSelection())) || (m_bRowHeader && IsAllSelected());
}

BOOL CZaraGridCtrl::IsCurrentCellFramed() const
{
    return m_bFrameCurrentCell ||
           (m_bFrameCurrentCellOnMultiSel && (GetSelectionCount() > 1 || m_Columns.GetGroupColumnCount() > 0));
}

// Holds just for a single displayed column of fixed width where cells, not whole rows, are
// selected.
BOOL CZaraGridCtrl::IsTextOnlyHighlight() const
{
    return m_Columns.GetColumnCount(TRUE) == 1 && !m_bWholeRowSel && !m_bWholeRowMarking &&
           !m_Columns.IsAutoSize();
}

void CZaraGridCtrl::OnFillScrollBarCorner(CDC* pDC, CRect rect)
{
    // The corner takes the vertical bar's look.
    const int nStyle = m_wndVertScrollBar.GetVisualStyle();
    const COLORREF clrMain = m_wndVertScrollBar.GetColorTheme().m_clrChannel;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // The custom style counts only if its channel colour is set. Otherwise the choice goes on to
    // the plain fills, so the corner is not left unpainted.
    if (nStyle == CZaraScrollBar::ScrollBarStyleCustom && clrMain != (COLORREF)-1) {
        pDC->FillSolidRect(rect, clrMain);
    } else if (nStyle == CZaraScrollBar::ScrollBarStyleVisualManager && pLook->IsOwnerDrawScrollBar()) {
        pLook->OnScrollBarFillBackground(pDC, &m_wndVertScrollBar, rect, FALSE, FALSE, FALSE, FALSE, FALSE);
    } else if (m_bNotInDialog) {
        pDC->FillSolidRect(rect, g_globalData.m_clrBarLight);
    } else {
        pDC->FillRect(rect, &g_globalData.m_brBtnFace);
    }
}

BOOL CZaraGridCtrl::OnDrawHeaderItemBorder(CDC* pDC, CRect rect, int nColumn)
{
    CZaraGridHeaderParams params;
    params.m_nItemType = CZaraGridHeaderParams::KindColumn;
    params.m_nColumn = nColumn;
    params.m_rect = rect;
    params.m_bSelected = nColumn >= 0 && IsColumnHeaderSelectionShown() && IsColumnSelected(nColumn);
    // -1 means that no column is hot, and it is also the number of the free area behind the
    // columns; without the test for -1 below, that area would show hot whenever no column does.
    const int nHot = m_Columns.GetHighlightedColumn();
    // The item dragged out of the header shows pressed.
    if (nColumn >= 0 && nColumn == m_nDragColumn && !m_bDragFromGroupBox && !m_bDragFromChooser)
        params.m_nItemState = CZaraGridHeaderParams::StatePressed;
    else if (nHot != -1 && nHot == nColumn)
        params.m_nItemState = CZaraGridHeaderParams::StateHot;
    else
        params.m_nItemState = CZaraGridHeaderParams::StateNormal;
    GetHeaderItemBorders(params.m_rectInnerBorders, params.m_rectOuterBorders, params);
    return OnDrawHeaderItem(pDC, params);
}

void CZaraGridCtrl::OnDrawSortArrow(CDC* pDC, CRect rect, BOOL bAscending)
{
    CZaraVisualManager::GetInstance()->OnDrawGridExpandButton(this, pDC, rect, bAscending);
}

// Printing gets -1, and callers then leave the colour of the DC alone. On screen, a selected
// header without a text colour of its own takes the ordinary header's, and the look is asked only
// if that is missing too.
COLORREF CZaraGridCtrl::GetHeaderTextColor(BOOL bSelected, BOOL bPrinting) const
{
    if (bPrinting)
        return (COLORREF)-1;
    if (bSelected && m_ColorData.m_HeaderSelColors.m_clrText != (COLORREF)-1)
        return m_ColorData.m_HeaderSelColors.m_clrText;
    if (m_ColorData.m_HeaderColors.m_clrText != (COLORREF)-1)
        return m_ColorData.m_HeaderColors.m_clrText;
    return CZaraVisualManager::GetInstance()->GetGridTreeLineColor(const_cast<CZaraGridCtrl*>(this), bSelected,
                                                                   FALSE);
}

void CZaraGridCtrl::OnDrawGroupByBox(CDC* pDC, CRect rect)
{
    if (!m_bGroupByBox || rect.IsRectEmpty())
        return;
    if (m_bPrinting) {
        PrintGroupByBox(pDC, rect);
        return;
    }
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const int m = DpiScaleValue(3);
    const COLORREF clrText = pLook->OnFillGridGroupByBoxBackground(pDC, rect);
    // If the look names no colour, the current one is set again; this way clrOld holds a value to
    // restore in both cases.
    const COLORREF clrOld = pDC->SetTextColor(clrText != (COLORREF)-1 ? clrText : pDC->GetTextColor());
    if (m_Columns.GetGroupColumnCount() > 0) {
        CPen pen(PS_SOLID, 1, pLook->GetGridGroupByBoxLineColor());
        CPen* pOldPen = pDC->SelectObject(&pen);
        CRect rectPrev;
        CRect rectItem;
        // The loop has no count of its own: GetGroupByBoxItemRect ends it with a negative column
        // when the items are used up.
        for (int i = 0;; i++) {
            const int nColumn = GetGroupByBoxItemRect(i, rectItem, pDC);
            if (nColumn < 0)
                break;
            m_Columns.DrawColumn(pDC, nColumn, rectItem, m, 5, FALSE, FALSE, TRUE);
            if (i > 0) {
                // The connector from the item before.
                const int x = rectPrev.right + DpiScaleValue(4) - DpiScaleValue(10) + 1;
                // With unscaled sizes, an item ending at 100, 20 gives x 95. The line goes down
                // from 95, 20 to 24 and then 10 to the right, towards the next item.
                pDC->MoveTo(x, rectPrev.bottom);
                pDC->LineTo(x, rectPrev.bottom + DpiScaleValue(4));
                pDC->LineTo(x + DpiScaleValue(10), rectPrev.bottom + DpiScaleValue(4));
            }
            rectPrev = rectItem;
        }
        pDC->SelectObject(pOldPen);
    } else {
        CString strText;
        {
            CZaraLocalResource local;
            strText.LoadString(IDS_ZARA_GRID_GROUP_BY_BOX);
        }
        CRect rectTitle = rect;
        rectTitle.DeflateRect(5, 5);
        // The title is as wide as its text plus a margin on both sides, and those margins come off
        // again before the text is drawn. In a narrower box the title is cut, and the text ends in
        // dots.
        const int nTitleWidth = pDC->GetTextExtent(strText).cx + 2 * m;
        rectTitle.right = std::min((int)rectTitle.right, (int)rectTitle.left + nTitleWidth);
        const COLORREF clrTitle = pLook->OnFillGridGroupByBoxTitleBackground(pDC, rectTitle);
        if (clrTitle != (COLORREF)-1)
            pDC->SetTextColor(clrTitle);
        rectTitle.DeflateRect(m, m, m, 0);
        pDC->DrawText(strText, rectTitle, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    pDC->SetTextColor(clrOld);
}

// ---------------------------------------------------------------------------
// One column header item drawn by the grid (the header itself is drawn by
// the column set; a derived grid may draw an item elsewhere with these).

void CZaraGridCtrl::OnDrawColumnHeader(CDC* pDC, CRect rect, int nColumn, BOOL bGroupByBox)
{
    if (bGroupByBox)
        CZaraVisualManager::GetInstance()->OnDrawGridGroupByBoxItemBorder(this, pDC, rect);
    else
        OnDrawHeaderItemBorder(pDC, rect, nColumn);
    // The free area and an unknown column get their frame and nothing more, as they have no
    // caption or state to ask for.
    if (nColumn < 0 || nColumn >= m_Columns.GetColumnCount())
        return;
    const int nButton = GetRowHeight();
    const int nMargin = DpiScaleValue(5);
    const int nState = m_Columns.GetColumnState(nColumn);
    const CRect rectButton = GetColumnButtonRect(rect, nColumn);
    // The button and the sort arrow share the right end of the header, and the button goes first.
    // Whichever is drawn moves rect.right to the left, so the caption does not run under it.
    if (!bGroupByBox && HasColumnButton(nColumn) && !rectButton.IsRectEmpty()) {
        OnDrawColumnButton(pDC, rectButton, nColumn, TRUE);
        rect.right = rectButton.left - 1;
    } else if (nState != 0) {
        const int nSize = nButton - 2 * nMargin;
        CRect rectArrow = rect;
        rectArrow.DeflateRect(nMargin, nMargin);
        // With a row height of 20 and a margin of 5 the arrow is 10 wide. In a header from 0 to
        // 100 it stands at 85 to 95 and the caption's space ends at 84, less the margin. In a
        // header too narrow for it the arrow is left out, and the caption keeps the width.
        if (nSize > 0 && rectArrow.Width() >= nSize) {
            rectArrow.left = rectArrow.right - nSize;
            rect.right = rectArrow.left - 1;
            rectArrow.DeflateRect(0, (int)(nSize * 0.134));
            OnDrawSortArrow(pDC, rectArrow, nState > 0);
        }
    }
    const BOOL bSelected = IsColumnHeaderSelectionShown() && IsColumnSelected(nColumn, FALSE);
    rect.DeflateRect(nMargin, 0);
    OnDrawColumnHeaderText(pDC, rect, nColumn, bSelected, bGroupByBox);
}

void CZaraGridCtrl::OnDrawColumnHeaderText(CDC* pDC, CRect rect, int nColumn, BOOL bSelected, BOOL bGroupByBox)
{
    if (nColumn < 0 || nColumn >= m_Columns.GetColumnCount())
        return;
    // A hidden caption is hidden in the header alone; in the group-by box the column would
    // otherwise be an item without a name.
    if (!bGroupByBox && m_Columns.GetColumnTextHidden(nColumn))
        return;
    const int nAlign = m_Columns.GetHeaderAlign(nColumn);
    const COLORREF clrText = GetHeaderTextColor(bSelected, FALSE);
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
    UINT uFormat = DT_LEFT | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (!bGroupByBox) {
        if ((nAlign & HDF_CENTER) != 0)
            uFormat |= DT_CENTER;
        else if ((nAlign & HDF_RIGHT) != 0)
            uFormat |= DT_RIGHT;
    }
    // This flag decides how OnDrawItemText works: DT_SINGLELINE keeps it to one line, while
    // without it the caption wraps and is centred vertically by its measured height. Items in the
    // group-by box always have one line.
    uFormat |= m_Columns.GetHeaderMultiLine(nColumn) && !bGroupByBox ? DT_WORDBREAK : DT_SINGLELINE;
    OnDrawItemText(pDC, m_Columns.GetColumnName(nColumn), rect, uFormat, nullptr, FALSE);
    pDC->SetTextColor(clrOld);
}

void CZaraGridCtrl::OnPrintColumnHeader(CDC* pDC, CRect rect, int nColumn)
{
    // A frame in the pen of the DC, the sort arrow in black, the caption.
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->LineTo(rect.left, rect.top);
    if (nColumn < 0 || nColumn >= m_Columns.GetColumnCount())
        return;
    const int nMargin = PrintScaleX(5);
    const int nState = m_Columns.GetColumnState(nColumn);
    if (nState != 0) {
        CRect rectArrow = rect;
        // In a header several rows high the arrow keeps the size of a single row and stays at the
        // top.
        rectArrow.bottom = std::min((int)rectArrow.bottom, (int)rectArrow.top + m_PrintState.nRowHeight);
        rectArrow.DeflateRect(nMargin, nMargin);
        // The arrow's space is made square from its height. A header of 200 by 60 with a row
        // height of 40 and a margin of 5 leaves 5 to 35 in height, so the arrow takes 165 to 195,
        // and the caption ends at 164.
        rectArrow.left = std::max(rectArrow.left, rectArrow.right - rectArrow.Height());
        if (rectArrow.Width() > 0) {
            rect.right = rectArrow.left - 1;
            rectArrow.DeflateRect(0, (int)(rectArrow.Width() * 0.134));
            MenuGlyphSet::Draw(pDC, nState > 0 ? MenuGlyphSet::IdArrowUp : MenuGlyphSet::IdArrowDown, rectArrow,
                               MenuGlyphSet::StateBlack, rectArrow.Size());
        }
    }
    const int m3 = PrintScaleX(3);
    OnPrintColumnHeaderText(pDC, CRect(rect.left + m3, rect.top + m3, rect.right - m3, rect.bottom), nColumn);
}

void CZaraGridCtrl::OnPrintColumnHeaderText(CDC* pDC, CRect rect, int nColumn)
{
    // The print colours apply only during a print; when a header is drawn this way at other times
    // its caption is black.
    const COLORREF clrOld = pDC->SetTextColor(m_bPrinting ? m_PrintColors.clrText : RGB(0, 0, 0));
    UINT uFormat = DT_NOPREFIX | DT_END_ELLIPSIS;
    const int nAlign = m_Columns.GetHeaderAlign(nColumn);
    if (nAlign == HDF_CENTER)
        uFormat |= DT_CENTER;
    else if (nAlign == HDF_RIGHT)
        uFormat |= DT_RIGHT;
    // A caption of several lines starts at the top of its cell, while a single line is centred
    // vertically.
    uFormat |= m_Columns.GetHeaderMultiLine(nColumn) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
    OnDrawItemText(pDC, m_Columns.GetColumnName(nColumn), rect, uFormat, nullptr, FALSE);
    pDC->SetTextColor(clrOld);
}
