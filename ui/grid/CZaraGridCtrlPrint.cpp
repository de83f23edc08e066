// Printing: the header, the row header and the rows in pages of printer
// pixels. Screen measures are converted with the ratio of the printer's to
// the screen's pixels per inch, per axis; rows are split into pages by
// height and each band of rows into slices by column widths.
#include "CZaraGridCtrl.h"

#include "CPrintInfo.h"
#include "CZaraAliveCheck.h"
#include "CZaraGlobalUtils.h"

#include <algorithm>

namespace grid_print_impl {

// Gives the screen's pixels per inch, or 96 when no screen handle or no positive value is to be
// had. The result is the divisor of the scalings below, and MulDiv returns -1 for a zero divisor,
// so it must stay above zero.
int ScreenDpi(int nIndex)
{
    HDC hDC = ::GetDC(nullptr);
    const int n = hDC != nullptr ? ::GetDeviceCaps(hDC, nIndex) : 0;
    if (hDC != nullptr)
        ::ReleaseDC(nullptr, hDC);
    return n > 0 ? n : 96;
}

int DeviceDpi(CDC* pDC, int nIndex)
{
    // The metrics come from the attribute handle: a print preview's output
    // handle is the screen's, or none before its first page is drawn.
    const bool bHandle = pDC != nullptr && (pDC->m_hAttribDC != nullptr || pDC->GetSafeHdc() != nullptr);
    const int n = bHandle ? pDC->GetDeviceCaps(nIndex) : 0;
    // Without a usable device the screen's own value comes back, which makes the ratio to the
    // screen 1 and leaves measures unscaled.
    return n > 0 ? n : ScreenDpi(nIndex);
}

// The four edges of a rectangle with the selected pen.
void DrawEdges(CDC* pDC, const CRect& rect)
{
    // LineTo leaves out its end point, but the next line starts there, so the four corners are
    // closed. The right and bottom lines lie on rect.right and rect.bottom, one pixel outside what
    // FillRect fills for the same rectangle.
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->LineTo(rect.left, rect.top);
}

}  // namespace grid_print_impl

using grid_print_impl::DeviceDpi;
using grid_print_impl::ScreenDpi;

// Turns a screen width into printer pixels while a job is on; outside one the value comes back as
// it is. MulDiv rounds to the nearest: at 600 pixels per inch against 96, 3 becomes 18.75 and so
// 19. Widths scaled one by one can therefore differ by a few pixels from their scaled sum.
int CZaraGridCtrl::PrintScaleX(int nValue) const
{
    if (!m_bPrinting || m_pPrintDC == nullptr)
        return nValue;
    return ::MulDiv(nValue, DeviceDpi(m_pPrintDC, LOGPIXELSX), ScreenDpi(LOGPIXELSX));
}

int CZaraGridCtrl::PrintScaleY(int nValue) const
{
    if (!m_bPrinting || m_pPrintDC == nullptr)
        return nValue;
    return ::MulDiv(nValue, DeviceDpi(m_pPrintDC, LOGPIXELSY), ScreenDpi(LOGPIXELSY));
}

// Starts or ends a job. The device context is only borrowed and must outlive the job, since
// PrintScaleX and PrintScaleY read it at each call. Set the flag before the layout is prepared, or
// those two hand back screen measures.
void CZaraGridCtrl::SetPrinting(BOOL bPrinting, CDC* pDC)
{
    // Only the end of a running job cleans up, so a second call with FALSE leaves the screen's
    // layout alone. The flag is still set while the rows are cleared and placed again.
    if (!bPrinting && m_bPrinting) {
        // Rows placed on paper lose those places; the next layout puts the
        // shown ones back on the screen.
        for (CZaraGridRow* pRow : ShownRows())
            pRow->ClearRect();
        // Until the next pass no placed row has a place to search by.
        m_bPlacedSolid = FALSE;
        PlaceAllRowsAgain();
        m_PrintState.cache.CleanUp();
    }
    m_bPrinting = bPrinting;
    m_pPrintDC = bPrinting ? pDC : nullptr;
}

// Resets all measures of the last job and stores the range to print. The result points into the
// grid's own print state, and m_lpUserData gets the same pointer, so nobody may free it and the
// next call overwrites what it shows.
GridPrintRange* CZaraGridCtrl::InitPrintRange(CPrintInfo* pInfo, int nFirstRow, int nLastRow)
{
    GridPrintState& s = m_PrintState;
    s.nRowHeight = s.nGroupRowHeight = s.nGroupByBoxHeight = s.nRowHeaderWidth = 0;
    s.nPageHeaderHeight = s.nPageFooterHeight = 0;
    s.rectHeader.SetRectEmpty();
    s.rectRowHeader.SetRectEmpty();
    s.rectSelectAll.SetRectEmpty();
    s.rectRows.SetRectEmpty();
    s.cache.CleanUp();
    s.nOffsetX = s.nOffsetY = 0;
    s.pInfo = pInfo;
    s.range = GridPrintRange();
    // The two ends may come in either order: 9 and 4 give rows 4 to 9, both included.
    s.range.nFirstRow = std::min(nFirstRow, nLastRow);
    s.range.nLastRow = std::max(nFirstRow, nLastRow);
    s.range.nFirstColumn = 0;
    // The last column is a position among the visible columns. With none visible it is -1, so the
    // column loop in SplitPageByColumns does not run and each band still gets its one closing
    // slice.
    s.range.nLastColumn = m_Columns.GetColumnCount(TRUE) - 1;
    s.range.nPage = 1;
    s.nRowCounter = -1;
    s.nSpare = -1;
    s.nBaseHeight = s.nButtonSize = 0;
    if (pInfo != nullptr)
        pInfo->m_lpUserData = &s.range;
    return &s.range;
}

// Goes back to the default print colours. CreatePrintFonts calls this whenever it succeeds, so
// colours chosen before that call are lost and have to be set after it.
void CZaraGridCtrl::SetPrintColors() { m_PrintColors = GridPrintColors(); }

// Makes the regular and the bold print font from the grid's screen font and returns 1, or 0 when
// there is no font that can be scaled; the print colours are then left as they were. A print font
// already set is kept, and each of the two is looked at on its own.
int CZaraGridCtrl::CreatePrintFonts(CDC* pDC, CPrintInfo*)
{
    if (m_hPrintFont == nullptr || m_hPrintBoldFont == nullptr) {
        HFONT hFont = GetGridFontHandle();
        if (hFont == nullptr)
            return 0;
        LOGFONTW lf = {}, lfSystem = {};
        ::GetObjectW(hFont, sizeof(lf), &lf);
        ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof(lfSystem), &lfSystem);
        // The system font does not scale to a printer.
        if (_wcsicmp(lf.lfFaceName, lfSystem.lfFaceName) == 0)
            return 0;
        // The sign of the height survives the scaling, and with it the meaning of a negative
        // height as a character height: -12 at 600 against 96 pixels per inch becomes -75. A width
        // of 0 stays 0, so the font mapper goes on choosing it.
        lf.lfHeight = ::MulDiv(lf.lfHeight, DeviceDpi(pDC, LOGPIXELSY), ScreenDpi(LOGPIXELSY));
        lf.lfWidth = ::MulDiv(lf.lfWidth, DeviceDpi(pDC, LOGPIXELSX), ScreenDpi(LOGPIXELSX));
        // A font made earlier and no longer in use goes before its successor.
        if (m_hPrintFont == nullptr) {
            if (m_hMadePrintFont != nullptr)
                ::DeleteObject(m_hMadePrintFont);
            m_hPrintFont = m_hMadePrintFont = ::CreateFontIndirectW(&lf);
        }
        if (m_hPrintBoldFont == nullptr) {
            if (m_hMadePrintBoldFont != nullptr)
                ::DeleteObject(m_hMadePrintBoldFont);
            // The same description serves both fonts, so the weight may change only after the
            // regular font has been made.
            lf.lfWeight = FW_BOLD;
            m_hPrintBoldFont = m_hMadePrintBoldFont = ::CreateFontIndirectW(&lf);
        }
    }
    SetPrintColors();
    return 1;
}

void CZaraGridCtrl::DeletePrintFonts()
{
    // Only a font of the grid's that is still the one in use goes now. One
    // the embedding code replaced during the job stays the grid's until the
    // next job makes its successor or the grid goes; the embedding code's
    // own fonts stay its own.
    if (m_hMadePrintFont != nullptr && m_hPrintFont == m_hMadePrintFont) {
        ::DeleteObject(m_hMadePrintFont);
        m_hMadePrintFont = nullptr;
    }
    if (m_hMadePrintBoldFont != nullptr && m_hPrintBoldFont == m_hMadePrintBoldFont) {
        ::DeleteObject(m_hMadePrintBoldFont);
        m_hMadePrintBoldFont = nullptr;
    }
    // Both handles in use are dropped even where nothing was deleted, so the next CreatePrintFonts
    // makes fonts afresh.
    m_hPrintFont = m_hPrintBoldFont = nullptr;
}

// Deletes the fonts the grid made whether or not they are still in use. Unlike DeletePrintFonts it
// leaves m_hPrintFont and m_hPrintBoldFont as they are, so nothing may be printed with a deleted
// one afterwards.
void CZaraGridCtrl::ReleaseMadePrintFonts()
{
    if (m_hMadePrintFont != nullptr)
        ::DeleteObject(m_hMadePrintFont);
    if (m_hMadePrintBoldFont != nullptr)
        ::DeleteObject(m_hMadePrintBoldFont);
    m_hMadePrintFont = m_hMadePrintBoldFont = nullptr;
}

// Half an inch on each side in printer pixels, 300 at 600 pixels per inch. The CRect holds four
// distances from the paper's edges, not a rectangle.
CRect CZaraGridCtrl::GetPrintMargins(CDC* pDC)
{
    const int x = (int)(DeviceDpi(pDC, LOGPIXELSX) * 0.5);
    const int y = (int)(DeviceDpi(pDC, LOGPIXELSY) * 0.5);
    return CRect(x, y, x, y);
}

// Moves the top of the drawing area below the page header. The maximum keeps an area that already
// starts lower where it is; ReservePageFooter does the same at the bottom with a minimum.
void CZaraGridCtrl::ReservePageHeader(CDC* pDC, CPrintInfo* pInfo)
{
    CRect rect;
    if (pInfo != nullptr && GetPageHeaderRect(pDC, pInfo, rect))
        pInfo->m_rectDraw.top = std::max(pInfo->m_rectDraw.top, rect.bottom);
}

void CZaraGridCtrl::ReservePageFooter(CDC* pDC, CPrintInfo* pInfo)
{
    CRect rect;
    if (pInfo != nullptr && GetPageFooterRect(pDC, pInfo, rect))
        pInfo->m_rectDraw.bottom = std::min(pInfo->m_rectDraw.bottom, rect.top);
}

// The printed width of the column at a visible position, 0 when there is none. Layout, header and
// rows all take their widths from here, which keeps cells under their headings and slices cut at
// the same places.
int CZaraGridCtrl::GetPrintColumnWidth(int nPos) const
{
    const int nColumn = m_Columns.GetColumnAtPos(nPos);
    if (nColumn < 0)
        return 0;
    int w = PrintScaleX(m_Columns.GetColumnWidth(nColumn));
    // The tree column also carries the margin and the group indent. They are scaled with the
    // whole-number ratio, so nRatioX must be filled in before widths are asked for;
    // BuildPrintPages does that first.
    if (nPos == GetTreeColumnPos())
        w += (GetLeftMarginWidth() + GetGroupIndentWidth()) * m_PrintState.range.nRatioX;
    return w;
}

// A hidden row has height 0 and a group row one fixed height. Other rows grow with their line
// count, but the top and bottom margins count only once: with a row height of 100 and a margin of
// 13, three lines take 100 + 2 * 74 = 248.
int CZaraGridCtrl::GetPrintRowHeight(const CZaraGridRow* pRow) const
{
    if (pRow == nullptr || !pRow->IsVisible())
        return 0;
    if (pRow->IsGroup())
        return m_PrintState.nGroupRowHeight;
    const int h1 = m_PrintState.nRowHeight;
    const int nMargin = PrintScaleY(2);
    return h1 + (std::max(1, pRow->m_nLines) - 1) * (h1 - 2 * nMargin);
}

// Stacks the shown rows from nFrom to nTo downwards from the top of the rows area, shifted left by
// the offset of the current slice. Nothing stops at the bottom of the page: later rows get places
// below it, and PrintRow ends the page there. Rows outside the two bounds keep the places they
// had.
void CZaraGridCtrl::PlacePrintRows(int nFrom, int nTo)
{
    const std::vector<CZaraGridRow*>& shown = ShownRows();
    int nWidth = 0;
    for (int nPos = 0; nPos < m_Columns.GetColumnCount(TRUE); nPos++)
        nWidth += GetPrintColumnWidth(nPos);
    const CRect& rows = m_PrintState.rectRows;
    // The first row starts one pixel above the area. BuildPrintPages and the virtual rows in
    // PrintRows use the same shift, so change all three together.
    int y = rows.top - 1;
    m_PrintState.nRowCounter = std::max(0, nFrom);
    for (int i = m_PrintState.nRowCounter; i <= nTo && (size_t)i < shown.size(); i++) {
        CZaraGridRow* pRow = shown[(size_t)i];
        // Each row takes its place's number, hidden or not: rows put in
        // since the last layout pass still carry older ones.
        pRow->m_nIdRow = m_PrintState.nRowCounter;
        const int h = GetPrintRowHeight(pRow);
        if (h <= 0) {
            pRow->ClearRect();
        } else {
            pRow->Repos(rows.left - m_PrintState.nOffsetX, y, nWidth, h);
            y += h;
        }
        m_PrintState.nRowCounter++;
    }
}

// Measures the page once per job and splits the range into pages; returns the number of page
// slices, 0 when nothing can be printed. InitPrintRange and SetPrinting must have run, as the
// range and the scaling come from them.
int CZaraGridCtrl::PreparePrintLayout(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pInfo == nullptr)
        return 0;
    GridPrintState& s = m_PrintState;
    // The metrics hooks see the printing flag and fill the print metrics.
    RecalcRowHeights();
    CalcRowHeaderWidth();
    CRect rect;
    s.nPageHeaderHeight = GetPageHeaderRect(pDC, pInfo, rect) ? rect.Height() : 0;
    rect.SetRectEmpty();
    s.nPageFooterHeight = GetPageFooterRect(pDC, pInfo, rect) ? rect.Height() : 0;
    // The header and footer heights come off a copy. The drawing area in pInfo stays whole here
    // and is narrowed by PrintPage.
    CRect rectBody = pInfo->m_rectDraw;
    rectBody.top += s.nPageHeaderHeight;
    rectBody.bottom -= s.nPageFooterHeight;
    s.nGroupByBoxHeight = GetGroupByBoxRect(pDC, rectBody).Height();
    s.rectHeader = GetHeaderRect(pDC, rectBody);
    s.rectRowHeader = GetRowHeaderRect(pDC, rectBody);
    s.rectSelectAll = GetSelectAllRect(pDC, rectBody);
    s.rectRows = GetRowsRect(pDC, rectBody);
    return BuildPrintPages(pDC, pInfo);
}

int CZaraGridCtrl::BuildPrintPages(CDC* pDC, CPrintInfo*)
{
    GridPrintState& s = m_PrintState;
    GridPrintRange& range = s.range;
    // Whole-number ratios, used for pen widths and small insets: 600 against 96 pixels per inch is
    // 6.25 and gives 6. PrintScaleX works with the exact ratio instead, so the two may not be
    // swapped.
    range.nRatioX = ::MulDiv(1, DeviceDpi(pDC, LOGPIXELSX), ScreenDpi(LOGPIXELSX));
    range.nRatioY = ::MulDiv(1, DeviceDpi(pDC, LOGPIXELSY), ScreenDpi(LOGPIXELSY));
    m_arrPages.RemoveAll();
    CRect rectPage = s.rectRows;
    rectPage.top -= 1;
    int nSlices = 0;
    // Turns one band of rows into one or more entries of m_arrPages, all with the same rows. The
    // column bounds set here are replaced in each slice by SplitPageByColumns.
    const auto makePage = [&](int nFirst, int nRows, int nGroups, int nTotal) {
        CZaraGridPage page;
        page.m_nFirstRow = nFirst;
        page.m_nRows = nRows;
        page.m_nGroupRows = nGroups;
        page.m_nTotalRows = nTotal;
        page.m_nFirstColumn = range.nFirstColumn;
        page.m_nLastColumn = range.nLastColumn;
        nSlices += SplitPageByColumns(page, rectPage);
    };
    if (m_bVirtualMode) {
        // Virtual rows all have one height, so pages are counted, not measured: an area of 1000
        // with rows of 150 holds 6, and 20 rows make pages of 6, 6, 6 and 2.
        const int nLast = std::max(0, m_nVirtualRows - 1);
        range.nFirstRow = std::min(nLast, range.nFirstRow);
        range.nLastRow = std::min(nLast, range.nLastRow);
        // A rows area lower than one row holds no row: no pages.
        const int nPerPage = s.nRowHeight > 0 ? s.rectRows.Height() / s.nRowHeight : 0;
        if (nPerPage <= 0 || m_nVirtualRows <= 0)
            return 0;
        for (int nFirst = range.nFirstRow; nFirst <= range.nLastRow;) {
            const int n = std::min(nPerPage, range.nLastRow - nFirst + 1);
            makePage(nFirst, n, 0, n);
            nFirst += n;
        }
        return nSlices;
    }
    const std::vector<CZaraGridRow*>& shown = ShownRows();
    s.nOffsetX = 0;
    // All shown rows are placed in one long column, and rectPage then slides down it as a window.
    // PreparePrintPage later moves the rows of a page to their real places.
    PlacePrintRows(0, (int)shown.size() - 1);
    int nFirst = range.nFirstRow, nTaken = 0, nRows = 0, nGroups = 0;
    // Throughout the loop i equals nFirst + nTaken. Hidden rows count in nTaken but not in nRows
    // or nGroups, so a page's total can exceed the rows seen on it.
    for (int i = nFirst; (size_t)i < shown.size() && nFirst + nTaken <= range.nLastRow;) {
        const CZaraGridRow* pRow = shown[(size_t)i];
        const CRect rect = pRow->GetRect();
        if (rect.IsRectEmpty()) {
            nTaken++;
            i++;
            continue;
        }
        // A row that ends exactly on the page's bottom counts as too low. In an area from 200 to
        // 1000 with rows of 100, the eighth row spans 899 to 999 and fits; the ninth starts at 999
        // and opens a new page.
        if (rect.bottom >= rectPage.bottom) {
            // A row higher than a page ends the document.
            if (nTaken == 0)
                break;
            makePage(nFirst, nRows, nGroups, nTaken);
            // The window moves so that its top meets this row, and i stays put: the row is
            // measured again on the new page. The test for an empty page above is what keeps a row
            // that fits nowhere from looping forever.
            rectPage.OffsetRect(0, rect.top - rectPage.top);
            nFirst += nTaken;
            nTaken = nRows = nGroups = 0;
            continue;
        }
        nTaken++;
        if (rect.bottom >= rectPage.top)
            (pRow->IsGroup() ? nGroups : nRows)++;
        i++;
    }
    if (nTaken > 0)
        makePage(nFirst, nRows, nGroups, nTaken);
    return nSlices;
}

// Cuts a band of rows into slices that fit the page's width and adds each to m_arrPages; returns
// how many. A column that may not be split moves whole to the next slice if it fits there, others
// are cut at the edge. With a width of 1000 and three unsplittable columns of 400, the first slice
// takes two columns and the second starts at offset 800.
int CZaraGridCtrl::SplitPageByColumns(CZaraGridPage& page, CRect rectPage)
{
    const GridPrintRange& range = m_PrintState.range;
    const int W = rectPage.Width();
    int nTotal = 0;
    for (int nPos = 0; nPos < m_Columns.GetColumnCount(TRUE); nPos++)
        nTotal += GetPrintColumnWidth(nPos);
    int nAdded = 0;
    const auto add = [&](int x, int w, int nFirst, int nLast) {
        CZaraGridPage slice = page;
        slice.m_nOffsetX = x;
        slice.m_nWidth = w;
        slice.m_nFirstColumn = nFirst;
        slice.m_nLastColumn = nLast;
        m_arrPages.Add(slice);
        nAdded++;
    };
    int x = 0, nUsed = 0, i = range.nFirstColumn;
    int nFirst = i, nLast = i;
    // A page without width takes every column in one slice.
    while (W > 0 && i <= range.nLastColumn && x < nTotal) {
        const int c = m_Columns.GetColumnAtPos(i);
        if (c < 0)
            break;
        const int w = GetPrintColumnWidth(i);
        // A break needs something already on the slice. After it nUsed is 0, so the same column is
        // not broken off again when it is looked at next, and the loop moves on.
        const BOOL bBreak =
            nUsed > 0 && (IsPageBreakBeforeColumn(c) || (nUsed + w > W && w <= W && !CanSplitColumnOnPrint(c)));
        if (!bBreak) {
            nLast = i;
            if (nUsed + w <= W) {
                nUsed += w;
                i++;
                continue;
            }
        }
        const int m = bBreak && nUsed > 0 ? std::min(W, nUsed) : W;
        // The slice is one pixel wider than the step to the next one, so the pixel at the cut
        // belongs to both.
        add(x, m + 1, nFirst, nLast);
        // After a cut through a column nUsed goes below zero by the part already printed. With a
        // page of 400, 100 used and a column of 500, it becomes 100 - 401 = -301; the next turn
        // adds 500 and finds 199 used by the remainder.
        nUsed = bBreak ? 0 : nUsed - (m + 1);
        x += m;
        nFirst = nLast = i;
    }
    // The rest goes into a last slice of full page width, so even a band without columns yields
    // one.
    add(x, W, nFirst, nLast);
    return nAdded;
}

// Loads the page numbered m_nCurPage, which counts from 1, into the range and moves its rows into
// place. A number outside the pages changes nothing, and the values of the page before stay in
// force.
void CZaraGridCtrl::PreparePrintPage(CDC* pDC, CPrintInfo* pInfo)
{
    if (pInfo == nullptr)
        return;
    const int p = (int)pInfo->m_nCurPage - 1;
    if (p < 0 || p >= (int)m_arrPages.GetSize())
        return;
    GridPrintState& s = m_PrintState;
    GridPrintRange& range = s.range;
    // The rows before the range; the count makes the counted extra lines
    // those of these rows.
    const int nShown = CountRowsInRange(0, range.nFirstRow, TRUE);
    int nGroups = CountGroupRowsInRange(0, range.nFirstRow, TRUE);
    int nRowsBefore = nShown - nGroups;
    for (int j = 0; j < p; j++) {
        const CZaraGridPage& earlier = m_arrPages[j];
        // Only the first slice of a band has offset 0, so a band cut into three slices adds its
        // rows once.
        if (earlier.m_nOffsetX == 0) {
            nRowsBefore += earlier.m_nRows;
            nGroups += earlier.m_nGroupRows;
        }
    }
    const CZaraGridPage& page = m_arrPages[p];
    range.nRowsBefore = nRowsBefore;
    range.nGroupsBefore = nGroups;
    range.nPage = p + 1;
    range.nPageFirstRow = page.m_nFirstRow;
    range.nPageRows = page.m_nRows;
    range.nPageGroupRows = page.m_nGroupRows;
    range.nPageTotalRows = page.m_nTotalRows;
    range.nSliceWidth = page.m_nWidth;
    range.nSliceFirstColumn = page.m_nFirstColumn;
    range.nSliceLastColumn = page.m_nLastColumn;
    // The offset must be set before the rows are placed, because PlacePrintRows shifts them by it.
    s.nOffsetX = page.m_nOffsetX;
    s.nOffsetY = nGroups * s.nGroupRowHeight + nRowsBefore * s.nRowHeight;
    range.nRatioX = ::MulDiv(1, DeviceDpi(pDC, LOGPIXELSX), ScreenDpi(LOGPIXELSX));
    range.nRatioY = ::MulDiv(1, DeviceDpi(pDC, LOGPIXELSY), ScreenDpi(LOGPIXELSY));
    if (!m_bVirtualMode) {
        // Placing starts with the page's first row, which puts that row at the top of the rows
        // area. The merged cells follow, once the rows have their new places.
        PlacePrintRows(page.m_nFirstRow, range.nLastRow);
        UpdateMergedCellRects();
    }
}

// Draws one page in a fixed order: the page's values are loaded first, then the drawing area is
// narrowed, and only then are the parts drawn that rely on both.
void CZaraGridCtrl::PrintPage(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pInfo == nullptr)
        return;
    CFont* pOldFont = SelectGridFont(pDC);
    const COLORREF clrOld = pDC->SetTextColor(m_PrintColors.clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    PreparePrintPage(pDC, pInfo);
    ReservePageHeader(pDC, pInfo);
    ReservePageFooter(pDC, pInfo);
    const CRect& rectDraw = pInfo->m_rectDraw;
    if (m_PrintState.nGroupByBoxHeight > 0)
        OnDrawGroupByBox(pDC, CRect(rectDraw.left, rectDraw.top, rectDraw.right,
                                    std::min((int)rectDraw.top + m_PrintState.nGroupByBoxHeight, (int)rectDraw.bottom)));
    PrintHeader(pDC, pInfo);
    PrintSelectAllCorner(pDC);
    PrintRows(pDC, pInfo);
    // Printing the rows may have closed the grid, so from here on only the device context and
    // local values are used. Keep members out of these lines.
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
}

// The visible part of a cell's inside, empty when the cell lies off the slice. One ratio comes off
// each side and one more off the left and top: with ratios of 6, a cell at 100, 200 that is 300
// wide and 100 high gives 112, 212 to 394, 294. PrintRows must have set rectClip first.
CRect CZaraGridCtrl::GetPrintCellBox(const CRect& rectCell, int nWidth) const
{
    const int mx = m_PrintState.range.nRatioX;
    const int my = m_PrintState.range.nRatioY;
    CRect box(rectCell.left, rectCell.top, rectCell.left + nWidth, rectCell.bottom);
    box.DeflateRect(mx, my);
    box.left += mx;
    box.top += my;
    // In a cell smaller than the insets the edges cross, and IntersectRect would take such a box
    // as empty. A width of 10 gives 112 to 104, which becomes 104 to 112.
    box.NormalizeRect();
    CRect rectVisible;
    if (!rectVisible.IntersectRect(box, m_PrintState.range.rectClip))
        return CRect();
    return rectVisible;
}

void CZaraGridCtrl::PrintBoxOutline(CDC* pDC, const CRect& rect)
{
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->LineTo(rect.left, rect.top);
}

void CZaraGridCtrl::PrintGroupByBox(CDC* pDC, CRect rect)
{
    // The screen's items in printer measures, on the header background.
    CBrush brBackground(m_PrintColors.clrHeader);
    pDC->FillRect(rect, &brBackground);
    if (m_Columns.GetGroupColumnCount() == 0)
        return;
    const int m = PrintScaleX(3);
    const int nHeight = m_PrintState.nBaseHeight + PrintScaleY(3);
    CPen pen(PS_SOLID, m_PrintState.range.nRatioX, m_PrintColors.clrLine);
    CPen* pOldPen = pDC->SelectObject(&pen);
    int x = rect.left + PrintScaleX(9);
    int y = rect.top + PrintScaleY(7);
    CRect rectPrev;
    for (int nLevel = 0; nLevel < m_Columns.GetGroupColumnCount(); nLevel++) {
        const int nColumn = m_Columns.GetGroupColumn(nLevel);
        // A skipped level takes no room, and rectPrev keeps the last item drawn, so the connecting
        // line still joins neighbours.
        if (nColumn < 0 || nColumn >= GetColumnCount())
            continue;
        const int nWidth = pDC->GetTextExtent(GetColumnName(nColumn)).cx + PrintScaleX(49) + m;
        const CRect rectItem(x, y, std::min(x + nWidth, (int)rect.right), std::min(y + nHeight, (int)rect.bottom));
        m_Columns.DrawColumn(pDC, nColumn, rectItem, m, PrintScaleX(5), TRUE, FALSE, TRUE);
        if (!rectPrev.IsRectEmpty()) {
            // The line drops from near the right end of the previous item and runs to the left
            // edge of this one. The + 1 makes up for LineTo leaving out its end point.
            const int xLine = rectPrev.right + PrintScaleX(4) - PrintScaleX(10) + 1;
            pDC->MoveTo(xLine, rectPrev.bottom);
            pDC->LineTo(xLine, rectPrev.bottom + PrintScaleY(4));
            pDC->LineTo(xLine + PrintScaleX(10), rectPrev.bottom + PrintScaleY(4));
        }
        rectPrev = rectItem;
        x += nWidth + PrintScaleX(4);
        y += PrintScaleY(10);
    }
    pDC->SelectObject(pOldPen);
}

void CZaraGridCtrl::PrintHeader(CDC* pDC, CPrintInfo*)
{
    const GridPrintState& s = m_PrintState;
    const CRect& header = s.rectHeader;
    if (header.IsRectEmpty())
        return;
    CBrush brHeader(m_PrintColors.clrHeader);
    pDC->FillRect(header, &brHeader);
    CPen pen(PS_SOLID, s.range.nRatioX, m_PrintColors.clrLine);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const COLORREF clrOld = pDC->SetTextColor(m_PrintColors.clrText);
    const int nSliceRight = s.rectRows.left + s.range.nSliceWidth;
    // The columns start left of the page by the slice's offset, and those of earlier slices come
    // out with no visible width. With the rows area at 100 and an offset of 800, columns of 400
    // start at -700, -300 and 100, so the third is the first one seen.
    int x = s.rectRows.left - s.nOffsetX;
    for (int nPos = 0; nPos < m_Columns.GetColumnCount(TRUE); nPos++) {
        const int w = GetPrintColumnWidth(nPos);
        if (w <= 0)
            continue;
        const CRect rectItem(x, header.top, x + w, header.bottom);
        CRect rectVisible = rectItem;
        rectVisible.left = std::max(rectVisible.left, header.left);
        rectVisible.right = std::min({(int)rectVisible.right, (int)header.right, nSliceRight});
        if (rectVisible.Width() > 0) {
            pDC->FillRect(rectVisible, &brHeader);
            // Both rectangles are passed on: the full one for the column's true place and the
            // visible one for the part on this page.
            m_Columns.PrintColumn(pDC, m_Columns.GetColumnAtPos(nPos), rectItem, rectVisible);
        }
        x += w;
    }
    const int nEnd = std::min({x, (int)header.right, nSliceRight});
    // The test uses the end of all columns, so the closing line is left out on a slice whose
    // columns run on past the header.
    if (x >= header.left && x <= header.right) {
        pDC->MoveTo(nEnd, header.top);
        pDC->LineTo(nEnd, header.bottom);
    }
    const int nStart = std::max((int)header.left, (int)s.rectRows.left - s.nOffsetX);
    if (nEnd > nStart) {
        pDC->MoveTo(nStart, header.top);
        pDC->LineTo(nEnd, header.top);
        pDC->MoveTo(nStart, header.bottom);
        pDC->LineTo(nEnd, header.bottom);
    }
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldPen);
}

// Draws the page's rows with their row headers, then the merged cells. It sets the clip that
// PrintRow and GetPrintCellBox rely on, so neither works for a page before this has begun it.
void CZaraGridCtrl::PrintRows(CDC* pDC, CPrintInfo* pInfo)
{
    GridPrintState& s = m_PrintState;
    GridPrintRange& range = s.range;
    CPen pen(PS_SOLID, range.nRatioX, m_PrintColors.clrGridLine);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const CRect& rows = s.rectRows;
    const int nPageBottom = std::min((int)rows.bottom, (int)rows.top + range.nPageGroupRows * s.nGroupRowHeight +
                                                           range.nPageRows * s.nRowHeight);
    int nColumnsWidth = 0;
    for (int nPos = 0; nPos < m_Columns.GetColumnCount(TRUE); nPos++)
        nColumnsWidth += GetPrintColumnWidth(nPos);
    const int nLeft = rows.left - s.nOffsetX;
    CRect rectClip(nLeft, rows.top, std::min(nLeft + nColumnsWidth, (int)rows.left + range.nSliceWidth), nPageBottom);
    range.rectClip.IntersectRect(rectClip, rows);
    // A row's printing may end the job or close the grid (PrintRow).
    const CZaraAliveCheck alive(this, m_lifeline);
    if (m_bVirtualMode) {
        for (int j = 0; j < range.nPageTotalRows; j++) {
            const int nRow = range.nPageFirstRow + j;
            // Virtual rows are made on demand and kept in the cache by their number, so the slices
            // of one band can share them. A row the cache does not take is deleted here, and the
            // page stops.
            CZaraGridRow* pRow = s.cache.GetCachedRow(nRow);
            if (pRow == nullptr) {
                pRow = CreateVirtualRowAt(nRow);
                if (pRow == nullptr || !s.cache.AddCachedRow(nRow, pRow)) {
                    delete pRow;
                    break;
                }
            }
            s.nRowCounter = nRow;
            pRow->Repos(nLeft, rows.top + j * s.nRowHeight - 1, nColumnsWidth, s.nRowHeight);
            pRow->m_nIdRow = nRow;
            // After FALSE the row or the grid may no longer exist, so the loop ends before the row
            // header touches either.
            if (!PrintRow(pDC, pInfo, pRow))
                break;
            PrintRowHeader(pDC, pInfo, pRow);
        }
    } else {
        const std::vector<CZaraGridRow*>& shown = ShownRows();
        for (int j = 0; j < range.nPageTotalRows; j++) {
            const size_t i = (size_t)(range.nPageFirstRow + j);
            // The index is checked against the current size each time round. Hidden rows pass
            // through with an empty rectangle and draw nothing.
            if (i >= shown.size() || !PrintRow(pDC, pInfo, shown[i]))
                break;
            PrintRowHeader(pDC, pInfo, shown[i]);
        }
    }
    // The life check must stay first: m_bPrinting is a member and may be read only while the grid
    // exists.
    if (alive.IsAlive() && m_bPrinting)
        DrawMergedCells(pDC);
    pDC->SelectObject(pOldPen);
}

// Draws one row and returns TRUE to go on with the next, FALSE to stop the page. A row above the
// area is skipped; one starting below it stops the page, as the rows after it lie lower still.
BOOL CZaraGridCtrl::PrintRow(CDC* pDC, CPrintInfo*, CZaraGridRow* pRow)
{
    const GridPrintState& s = m_PrintState;
    const CRect rect = pRow->GetRect();
    if (rect.IsRectEmpty())
        return TRUE;
    if (rect.top >= s.rectRows.bottom)
        return FALSE;
    if (rect.bottom < s.rectRows.top)
        return TRUE;
    const int rx = s.range.nRatioX, ry = s.range.nRatioY;
    const int nIndent = GetRowLevelIndent(pRow) * rx;
    // A row with cells keeps its indent and expand box in the tree column.
    const BOOL bTree = pRow->HasCells() && !pRow->IsAutoGroup();
    const int xParts = rect.left + (bTree ? GetTreeColumnOffset() : 0);
    CRect rectOffset(xParts, rect.top + ry, xParts + GetLeftMarginWidth() * rx + nIndent, rect.bottom + ry);
    const int nTreeColumn = m_Columns.GetColumnAtPos(GetTreeColumnPos());
    const int nTreeSpan =
        (nTreeColumn >= 0 ? m_Columns.GetColumnWidth(nTreeColumn) : 0) + GetGroupIndentWidth() + GetLeftMarginWidth();
    // The strip at the left of the row may not run past the tree column, however deep the row's
    // level. The span is in screen pixels until it is multiplied by rx.
    if (nTreeSpan > 0)
        rectOffset.right = std::min((int)rectOffset.right, xParts + nTreeSpan * rx);
    rectOffset.IntersectRect(rectOffset, s.rectRows);
    if (rectOffset.Width() > 0) {
        CBrush br(m_PrintColors.clrLeftOffset);
        pDC->FillRect(rectOffset, &br);
    }
    if (!pRow->HasCells()) {
        CRect rectArea(rect.left + nIndent, rect.top + ry, rect.right, rect.bottom);
        rectArea.IntersectRect(rectArea, s.range.rectClip);
        if (!rectArea.IsRectEmpty()) {
            CBrush br(m_PrintColors.clrCells);
            pDC->FillRect(rectArea, &br);
            if (pRow->IsGroup()) {
                CBrush brBand(m_PrintColors.clrGroupBand);
                // The band lies across the row's bottom edge, one ratio above it and one below: 12
                // pixels high with a ratio of 6.
                pDC->FillRect(CRect(rectArea.left, rectArea.bottom - ry, rectArea.right, rectArea.bottom + ry), &brBand);
            }
        }
    }
    CRect rectName(rect.left + nIndent, rect.top, rect.right, rect.bottom);
    // On paper every group shows its box, an empty one too.
    if (m_bExpandBoxes && pRow->IsGroup()) {
        CRect rectBox(xParts + nIndent, rect.top, xParts + nIndent + s.nButtonSize, rect.bottom);
        rectBox.IntersectRect(rectBox, s.range.rectClip);
        if (rectBox.Width() > 0)
            pRow->OnDrawExpandBox(pDC, rectBox);
        // The name moves over even when the box is clipped away, so it keeps its place from slice
        // to slice.
        rectName.left += s.nButtonSize;
    }
    // The row's name and cells may be printed by the application, which may
    // end the job or close the grid, and the row may go with either: FALSE
    // then, and the page stops.
    const CZaraAliveCheck alive(this, pRow->GetLifeline());
    if (!rectName.IsRectEmpty()) {
        CFont* pOld = pRow->IsGroup() ? SelectBoldFont(pDC) : nullptr;
        pRow->OnPrintName(pDC, rectName);
        // The font goes back before the check below, so the device context is restored even when
        // the page stops.
        if (pOld != nullptr)
            pDC->SelectObject(pOld);
        if (alive.IsGone() || !m_bPrinting)
            return FALSE;
    }
    if (pRow->HasCells()) {
        pRow->OnPrintItems(pDC, rect);
        if (alive.IsGone() || !m_bPrinting)
            return FALSE;
    }
    return TRUE;
}

// Draws the row's cell in the row header. PrintRows calls it for every slice, so the row headers
// appear beside the later columns too.
void CZaraGridCtrl::PrintRowHeader(CDC* pDC, CPrintInfo* pInfo, CZaraGridRow* pRow)
{
    const GridPrintState& s = m_PrintState;
    const CRect rect = pRow->GetRect();
    const CRect rectCell(s.rectRowHeader.left, rect.top, s.rectRowHeader.right, rect.bottom);
    CRect rectVisible;
    if (!rectVisible.IntersectRect(rectCell, s.rectRowHeader))
        return;
    CBrush br(m_PrintColors.clrHeader);
    pDC->FillRect(rectVisible, &br);
    CPen pen(PS_SOLID, s.range.nRatioX, m_PrintColors.clrLine);
    CPen* pOld = pDC->SelectObject(&pen);
    grid_print_impl::DrawEdges(pDC, rectVisible);
    pDC->SelectObject(pOld);
    // The number gets the whole cell, not its visible part, so it is placed by the row's full
    // height; PrintRowNumber clips it.
    if (m_bRowNumbers)
        PrintRowNumber(pDC, pInfo, pRow, rectCell);
}

void CZaraGridCtrl::PrintRowNumber(CDC* pDC, CPrintInfo*, CZaraGridRow* pRow, CRect rect)
{
    const int nInset = 3 * m_PrintState.range.nRatioX;
    CRect rectText = rect;
    rectText.DeflateRect(nInset, 0);
    const CString strText = GetRowNumberText(pRow);
    CRect rectClip;
    if (strText.IsEmpty() || !rectClip.IntersectRect(rectText, m_PrintState.rectRowHeader))
        return;
    TEXTMETRICW tm = {};
    pDC->GetTextMetrics(&tm);
    // A single-line row has its number centred, shifted down by half the descent: a height of 100,
    // a text height of 60 and a descent of 12 give (100 + 12 - 60) / 2 = 26. A taller row has it
    // near the top, beside its first line.
    const int nOffset = pRow->m_nLines == 1 ? (rectText.Height() + tm.tmDescent - tm.tmHeight) / 2 : nInset;
    // The offset above counts from the top of the text, so the alignment is set for the call and
    // put back after it.
    const UINT uOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->ExtTextOut(rectText.left, rectText.top + nOffset, ETO_CLIPPED, rectClip, strText, nullptr);
    pDC->SetTextAlign(uOldAlign);
}

void CZaraGridCtrl::PrintSelectAllCorner(CDC* pDC)
{
    const CRect& rect = m_PrintState.rectSelectAll;
    if (rect.IsRectEmpty())
        return;
    CBrush br(m_PrintColors.clrHeader);
    pDC->FillRect(rect, &br);
    CPen pen(PS_SOLID, m_PrintState.range.nRatioX, m_PrintColors.clrLine);
    CPen* pOld = pDC->SelectObject(&pen);
    grid_print_impl::DrawEdges(pDC, rect);
    pDC->SelectObject(pOld);
}
