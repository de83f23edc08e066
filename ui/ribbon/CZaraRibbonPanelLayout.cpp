// How a panel measures itself and places its elements on the ribbon:
// columns that shrink their elements step by step, or rows that wrap and
// balance; the collapsed form; and the table of widths through which the
// category narrows panels one level at a time.

#include "CZaraRibbonPanel.h"

#include "CZaraBaseRibbonElement.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraToolBar.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

// An open size. As rect.bottom it makes LayoutRows take the height from the content. As a width it
// starts the column trials in RecalcWidths, and it is the level stored when row trials reach the
// work area's width with the table still empty.
const int kAutoHeight = 32767;
// Pixels between two trial widths in RecalcWidths. A smaller step finds tighter widths but costs
// more complete layouts.
const int kTrialStep = 16;

// An element counts as visible when the current layout gave it a non-empty rectangle. The layout
// therefore has to empty the rectangle of each element it leaves out, or the later steps would
// move and measure a stale one.
bool IsVisible(const CZaraBaseRibbonElement* pElem)
{
    return !pElem->GetRect().IsRectEmpty();
}

}  // namespace

// ---- measuring

int CZaraRibbonPanel::GetHeight(CDC* pDC)
{
    // Takes the largest of three heights: the collapsed button, m_nRowLimit caption lines, and the
    // tallest element at its regular size. With 16-pixel text and images, no growth and three
    // rows, the lines ask for (16 + 6) * 3 = 66. Without a category the line height is 0 and drops
    // out.
    m_btnCollapsed.OnCalcTextSize(pDC);
    int nCaptionLine = 0;
    if (m_pCategory != nullptr) {
        TEXTMETRIC tm = {};
        pDC->GetTextMetrics(&tm);
        nCaptionLine = std::max<int>(tm.tmHeight, m_pCategory->GetImageSize(FALSE).cy) + 6 + m_nCaptionGrowth;
    }
    int nHeight = m_btnCollapsed.GetRegularSize(pDC).cy;
    if (nCaptionLine * m_nRowLimit > nHeight)
        nHeight = nCaptionLine * m_nRowLimit;
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        pElem->OnCalcTextSize(pDC);
        nHeight = std::max<int>(nHeight, pElem->GetRegularSize(pDC).cy);
    }
    return nHeight + 2 * m_nVertMargin + 3;
}

// Measures the caption with the font now selected into pDC. A launcher adds a square beside the
// text: text of 60 by 15 with a vertical margin of 2 gives a height of 18 and a width of 60 + 18 +
// 1 = 79. A toolbar layout has no caption and gets 0 by 0.
CSize CZaraRibbonPanel::GetCaptionSize(CDC* pDC)
{
    if (m_bToolbarLayout)
        return CSize(0, 0);
    const CString strName = GetDisplayName();
    SIZE size = {};
    ::GetTextExtentPoint32W(pDC->GetSafeHdc(), strName, strName.GetLength(), &size);
    CSize sizeCaption(size.cx, size.cy + 1 + m_nVertMargin);
    if (m_btnLauncher.GetID() != 0)
        sizeCaption.cx += sizeCaption.cy + 1;
    return sizeCaption;
}

// A panel that never collapses answers with the last entry of its width table, so RecalcWidths has
// to run first. With an empty table, or for a panel that may collapse, the answer is the width of
// the collapsed button.
int CZaraRibbonPanel::GetMinWidth(CDC* pDC)
{
    IsNonCollapsible();
    if (m_bNeverCollapse && m_arLevelWidths.GetSize() > 0)
        return m_arLevelWidths[m_arLevelWidths.GetSize() - 1];
    m_btnCollapsed.OnCalcTextSize(pDC);
    return m_btnCollapsed.GetRegularSize(pDC).cx;
}

// ---- the ribbon layout

void CZaraRibbonPanel::RepositionCollapsed(CDC* pDC)
{
    const int nWidth = m_btnCollapsed.GetRegularSize(pDC).cx;
    // Emptied rectangles make IsVisible false for the elements, so the collapsed button alone
    // fills the panel.
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i)
        m_arPanelElements[i]->m_rect.SetRectEmpty();
    m_rectPanel.right = m_rectPanel.left + nWidth;
    m_btnCollapsed.m_rect = m_rectPanel;
    m_nRowCount = 0;
    // RecalcWidths reads this flag after a trial to learn that the elements did not fit.
    m_bCaptionShown = FALSE;
    // The request to collapse holds for one layout. Whoever wants the panel collapsed again sets
    // it before the next Reposition.
    m_bCollapseNow = FALSE;
}

// Chooses the layout. A panel with an owner element goes to the palette layout, even when
// m_bMenuLayout is set, then menus go to theirs, and the rest is laid out here in columns or rows.
// A layout that reports FALSE ends in the collapsed form, so the caller gets a complete panel
// either way.
void CZaraRibbonPanel::Reposition(CDC* pDC, const CRect& rect)
{
    if (pDC == nullptr)
        return;
    if (m_pOwnerElement != nullptr) {
        RepositionPalette(pDC, rect);
        return;
    }
    if (m_bMenuLayout) {
        RepositionMenu(pDC, rect);
        return;
    }

    m_rectCaptionArea.SetRectEmpty();
    m_rectTopMenuArea.SetRectEmpty();
    m_rectBottomMenuArea.SetRectEmpty();
    m_btnCollapsed.SetParentCategory(m_pCategory);
    m_btnLauncher.SetParentCategory(m_pCategory);
    m_btnLauncher.m_pCaptionPanel = this;
    m_btnCollapsed.OnCalcTextSize(pDC);
    const int nCollapsedWidth = m_btnCollapsed.GetRegularSize(pDC).cx;
    m_rectPanel = rect;
    // Stays empty unless FinishLayout places the launcher, so a rectangle from an earlier layout
    // cannot linger.
    m_btnLauncher.m_rect.SetRectEmpty();

    if (m_bCollapseNow) {
        RepositionCollapsed(pDC);
        return;
    }

    m_btnCollapsed.m_rect.SetRectEmpty();
    m_nWidestContent = 0;
    m_nRowCount = 0;
    m_bCaptionShown = TRUE;
    const CSize sizeCaption = GetCaptionSize(pDC);
    if (!m_bKeepCaptionWidth)
        m_rectPanel.right = m_rectPanel.left + std::max<int>(sizeCaption.cx, rect.Width());

    // The room for elements comes from rect, not from m_rectPanel, which may just have been
    // widened for the caption. A long caption thus gives the elements no extra width.
    const int nAvailWidth = rect.Width() - m_nHorzMargin;
    int nAvailHeight = rect.Height() - (sizeCaption.cy + m_nVertMargin);

    // Each layout starts again from the initial modes, since LayoutColumns shrinks the elements in
    // place. Without this reset a panel that was once narrow would keep its small elements when it
    // gets wide again.
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        pElem->OnCalcTextSize(pDC);
        if (m_bToolbarLayout)
            pElem->SetCompactMode(TRUE);
        else
            pElem->SetInitialMode(FALSE);
        pElem->m_bToolbarMode = m_bToolbarLayout;
        // -1 means not placed yet. LayoutRows places in its rows just the elements that still have
        // this value.
        pElem->m_nRow = -1;
        pElem->m_bJustified = FALSE;
    }

    // A toolbar layout goes in rows even when column mode is set.
    const BOOL bColumns = m_bColumnMode && !m_bToolbarLayout;
    const BOOL bLaidOut = bColumns ? LayoutColumns(pDC, rect, nAvailWidth, nAvailHeight)
                                   : LayoutRows(pDC, rect, nAvailWidth, nAvailHeight, sizeCaption.cy);
    if (!bLaidOut) {
        RepositionCollapsed(pDC);
        return;
    }
    // A toolbar panel has no caption or launcher to place and keeps the rectangle set above.
    if (!m_bToolbarLayout)
        FinishLayout(pDC, rect, nAvailWidth, sizeCaption, nCollapsedWidth);
}

// Fills columns from top to bottom. When the total is too wide it makes one shrinking step and
// places everything again. Each round shrinks something or returns FALSE, which ends the loop.
// With 66 pixels of height and elements of 22, three stack and the fourth opens a new column.
BOOL CZaraRibbonPanel::LayoutColumns(CDC* pDC, const CRect& rect, int nAvailWidth, int nAvailHeight)
{
    for (;;) {
        int x = 0;
        int y = 0;
        int nColumnWidth = 0;
        // Counts the elements in each column by its left edge. The shrinking below uses it to see
        // whether a column has room for one more.
        std::map<int, int> columnCounts;
        for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
            CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
            const CSize size = pElem->GetSize(pDC);
            if (size == CSize(0, 0)) {
                pElem->m_rect.SetRectEmpty();
                continue;
            }
            if (pElem->IsSeparator()) {
                // A separator closes the open column and stands right of it over the full height.
                // With a column 40 wide at x = 0, a margin of 2 and a separator of 4, it starts at
                // 42 and x moves on to 46.
                const int nLeft = rect.left + x + nColumnWidth + m_nHorzMargin;
                const int nTop = rect.top + m_nVertMargin;
                pElem->m_rect = CRect(nLeft, nTop, nLeft + size.cx, nTop + nAvailHeight);
                x += size.cx + m_nHorzMargin + nColumnWidth;
                y = 0;
                nColumnWidth = 0;
                continue;
            }
            // A whole-row element takes all the height, so it fits only into an empty column, and
            // the next element has to open another.
            const int nHeight = pElem->IsWholeRowHeight() ? nAvailHeight : size.cy;
            if (y + nHeight > nAvailHeight) {
                if (y == 0)
                    return FALSE;  // too tall even for a column of its own
                x += nColumnWidth;
                y = 0;
                nColumnWidth = 0;
            }
            const int nLeft = rect.left + x + m_nHorzMargin;
            const int nTop = rect.top + y + m_nVertMargin;
            pElem->m_rect = CRect(nLeft, nTop, nLeft + size.cx, nTop + nHeight);
            ++columnCounts[nLeft];
            nColumnWidth = std::max<int>(nColumnWidth, size.cx);
            y += nHeight;
        }
        const int nTotal = x + nColumnWidth;
        if (nTotal <= nAvailWidth) {
            m_nWidestContent = nTotal;
            return TRUE;
        }
        if (nColumnWidth == 0)
            return FALSE;

        // One step smaller, in order of preference.
        BOOL bChanged = ShrinkOneStep();
        // Reached when ShrinkOneStep finds no full run. A large element followed by an
        // intermediate one shrinks if that neighbour's column holds fewer than m_nRowLimit
        // elements, so the two may share it. With three or more elements the first one is spared.
        if (!bChanged && m_bShrinkAllowed) {
            const int nCount = (int)m_arPanelElements.GetSize();
            const int nStart = nCount < 3 ? 0 : 1;
            for (int i = nStart; i < nCount - 1; ++i) {
                CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
                CZaraBaseRibbonElement* pNext = m_arPanelElements[i + 1];
                if (!IsVisible(pElem) || !pElem->IsLargeMode() || !pElem->CanBeCompacted() ||
                    !pNext->IsIntermediateMode())
                    continue;
                if (columnCounts[pNext->GetRect().left] < m_nRowLimit) {
                    pElem->SetCompactMode(TRUE);
                    bChanged = TRUE;
                }
                // The first matching pair decides, even when its column is full. Later pairs wait
                // for another round.
                break;
            }
            // The last resort: the intermediate elements that have a compact mode turn compact in
            // one go, without needing a full column of them.
            if (!bChanged) {
                for (int i = nStart; i < nCount; ++i) {
                    CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
                    if (IsVisible(pElem) && pElem->IsIntermediateMode() && pElem->HasCompactMode()) {
                        pElem->SetCompactMode(TRUE);
                        bChanged = TRUE;
                    }
                }
            }
        }
        if (!bChanged)
            return FALSE;
    }
}

// Makes the mildest change still possible and returns TRUE after one, so that LayoutColumns can
// test whether it is enough. It relies on the rectangles of the pass just made, both to skip
// hidden elements and to tell columns apart. The scans for runs go from the end, so the last
// elements shrink first.
BOOL CZaraRibbonPanel::ShrinkOneStep()
{
    const int nCount = (int)m_arPanelElements.GetSize();
    // A gallery drops a column first.
    for (int i = 0; i < nCount; ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        if (IsVisible(pElem) && pElem->CanReduceSize()) {
            pElem->ReduceSize();
            return TRUE;
        }
    }
    // Without permission to shrink, reducing a gallery is the one step allowed.
    if (!m_bShrinkAllowed)
        return FALSE;

    // The last run of large elements turns intermediate together.
    const int nRun = std::min<int>(m_nRowLimit, nCount);
    int nInRun = 0;
    int nRunEnd = -1;
    // Hidden elements do not break a run, but one that is not large or cannot be compacted does.
    // With a limit of 3 and elements 0 to 4 all large, 4, 3 and 2 form the run and change
    // together. In a panel of two, a run of two is enough.
    for (int i = nCount - 1; i >= 0 && nRun > 0; --i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        if (!IsVisible(pElem))
            continue;
        if (!pElem->IsLargeMode() || !pElem->CanBeCompacted()) {
            nInRun = 0;
            continue;
        }
        if (nInRun++ == 0)
            nRunEnd = i;
        if (nInRun == nRun) {
            for (int j = i; j <= nRunEnd; ++j) {
                if (IsVisible(m_arPanelElements[j]))
                    m_arPanelElements[j]->SetCompactMode(TRUE);
            }
            return TRUE;
        }
    }

    // A full column of intermediate elements turns compact together.
    nInRun = 0;
    nRunEnd = -1;
    int nColumnLeft = INT_MIN;
    for (int i = nCount - 1; i >= 0; --i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        if (!IsVisible(pElem))
            continue;
        if (!pElem->IsIntermediateMode() || !pElem->HasCompactMode()) {
            nInRun = 0;
            continue;
        }
        // The run has to lie in one column, because shrinking part of a column leaves it as wide
        // as its widest remaining element.
        if (nInRun > 0 && pElem->GetRect().left != nColumnLeft)
            nInRun = 0;  // a new column starts its own run
        if (nInRun++ == 0) {
            nRunEnd = i;
            nColumnLeft = pElem->GetRect().left;
        }
        // Here the full m_nRowLimit is needed, also in a panel with fewer elements. Shorter
        // columns are left to the last resort in LayoutColumns.
        if (nInRun == m_nRowLimit) {
            for (int j = i; j <= nRunEnd; ++j) {
                if (IsVisible(m_arPanelElements[j]))
                    m_arPanelElements[j]->SetCompactMode(TRUE);
            }
            return TRUE;
        }
    }
    return FALSE;
}

// Places large elements as columns on the left, then wraps the rest in rows beside them, evens the
// rows out and spreads them over the height. Returns FALSE when an element is wider than a row or
// the rows are too high. A rect.bottom of kAutoHeight leaves the height open and sets the panel's
// bottom from the content.
BOOL CZaraRibbonPanel::LayoutRows(CDC* pDC, const CRect& rect, int nAvailWidth, int& nAvailHeight,
                                  int nCaptionHeight)
{
    const BOOL bAutoHeight = rect.bottom == kAutoHeight;
    int nLimit = nAvailWidth;
    int nTrial = 0;
    // Balancing can make the content narrower than the width it was wrapped at. For a width from
    // the table the rows are therefore wrapped at the trial width that gave it, which leads to the
    // same rows again. While the table is being built this lookup is off.
    if (!m_bMeasuringWidths && m_mapTrialWidths.Lookup(nAvailWidth, nTrial))
        nLimit = nTrial;

    // Large elements stand as full-height columns on the left.
    int x = 0;
    if (!m_bToolbarLayout) {
        int nPrevHeight = 0;
        BOOL bPrevPlaced = FALSE;
        for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
            CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
            const BOOL bLarge = !pElem->IsSeparator() && pElem->IsLargeMode() && pElem->HasLargeMode();
            // A separator is kept only directly after a large element, whose height it takes.
            // Others stay at row -1 and are hidden in the row loop.
            const BOOL bSeparator = pElem->IsSeparator() && bPrevPlaced;
            bPrevPlaced = FALSE;
            if (!bLarge && !bSeparator)
                continue;
            CSize size = pElem->GetSize(pDC);
            if (bSeparator)
                size.cy = nPrevHeight;
            const int nHeight = bAutoHeight ? size.cy : nAvailHeight;
            const int nLeft = rect.left + x + m_nHorzMargin;
            const int nTop = rect.top + m_nVertMargin;
            pElem->m_rect = CRect(nLeft, nTop, nLeft + size.cx, nTop + nHeight);
            // A number beyond the real rows: the row loop, the balancing and the spreading then
            // pass over this element.
            pElem->m_nRow = 999;
            x += size.cx + m_nHorzMargin;
            nPrevHeight = size.cy;
            bPrevPlaced = bLarge;
        }
    }
    const int nRowStart = x;

    CArray<int, int> arRowWidths;
    int y = 0;
    int nRowHeight = 0;
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        if (pElem->m_nRow != -1)
            continue;
        const CSize size = pElem->GetSize(pDC);
        if (size == CSize(0, 0) || pElem->IsSeparator()) {
            pElem->m_rect.SetRectEmpty();
            continue;
        }
        // With a limit of 100, a margin of 2 and elements 40 wide, x goes to 41 and 82. The third
        // would reach 123, so it opens a new row.
        if (nLimit < x + size.cx - 1 + m_nHorzMargin) {
            if (x == nRowStart)
                return FALSE;  // wider than a whole row
            y += nRowHeight + (m_bToolbarLayout ? m_nVertMargin : 0);
            // Row widths are x positions, so they include the large columns on the left. That part
            // is the same for each row and does not disturb the comparisons in BalanceRows.
            arRowWidths.Add(x);
            ++m_nRowCount;
            x = nRowStart;
            nRowHeight = 0;
        }
        if (y + size.cy > nAvailHeight)
            return FALSE;
        const int nLeft = rect.left + x + m_nHorzMargin;
        const int nTop = rect.top + y + m_nVertMargin;
        pElem->m_rect = CRect(nLeft, nTop, nLeft + size.cx, nTop + size.cy);
        pElem->m_nRow = m_nRowCount;
        nRowHeight = std::max<int>(nRowHeight, size.cy);
        // Neighbours overlap by a pixel.
        x += size.cx - 1 + m_nHorzMargin;
        m_nWidestContent = std::max<int>(m_nWidestContent, x - 1);
    }
    // The last row is still open and is closed here. It counts even when empty, so a panel of
    // large elements alone has one row.
    arRowWidths.Add(x);
    ++m_nRowCount;

    if (bAutoHeight) {
        int nBottom = m_rectPanel.top;
        for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
            if (IsVisible(m_arPanelElements[i]))
                nBottom = std::max<int>(nBottom, m_arPanelElements[i]->GetRect().bottom);
        }
        m_rectPanel.bottom = nBottom + nCaptionHeight + m_nVertMargin;
        nAvailHeight = m_rectPanel.Height() - (nCaptionHeight + m_nVertMargin);
    }

    if (!m_bSingleRowPopup && !m_bToolbarLayout && !m_bUnbalancedRows && m_nRowCount >= 2)
        BalanceRows(rect, arRowWidths);

    if (!bAutoHeight && !m_bToolbarLayout && m_nRowCount >= 2) {
        // Spare height is shared out above, between and below the rows, taking the last row's
        // height for each. With 66 pixels and two rows of 22 the gap is 22 / 3 = 7. The first row
        // moves down by 7 and the second by 2 * 7 - 1 = 13.
        const int nGap = (nAvailHeight - m_nRowCount * nRowHeight) / (m_nRowCount + 1);
        if (nGap > 0) {
            for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
                CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
                // The range test leaves out hidden elements at -1 and large ones at 999, which
                // already fill the height.
                const int r = pElem->m_nRow;
                if (r >= 0 && r < m_nRowCount && IsVisible(pElem))
                    pElem->m_rect.OffsetRect(0, (r + 1) * nGap - r);
            }
        }
    }

    if (m_bSingleRowPopup && nRowHeight > 0 && m_arPanelElements.GetSize() > 0) {
        CZaraBaseRibbonElement* pLast = m_arPanelElements[m_arPanelElements.GetSize() - 1];
        pLast->m_rect.bottom = pLast->m_rect.top + nRowHeight;
    }
    return TRUE;
}

// Moves the narrowest element of the widest row to a lower row, as long as that row stays narrower
// than the widest one was. Rows of 120 and 60 with a narrowest element of 20 become 100 and 80. If
// the next narrowest is 30, it would make 110, so the work stops. Elements only move down, so the
// loop ends.
void CZaraRibbonPanel::BalanceRows(const CRect& rect, CArray<int, int>& arRowWidths)
{
    const int nRows = (int)arRowWidths.GetSize();
    BOOL bMoved = FALSE;
    for (;;) {
        int nWidest = 0;
        // The strict comparison lets the upper of two equally wide rows win, which leaves more
        // lower rows as targets.
        for (int r = 1; r < nRows; ++r) {
            if (arRowWidths[r] > arRowWidths[nWidest])
                nWidest = r;
        }
        CZaraBaseRibbonElement* pNarrowest = nullptr;
        for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
            CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
            if (pElem->m_nRow == nWidest && IsVisible(pElem) &&
                (pNarrowest == nullptr || pElem->GetRect().Width() < pNarrowest->GetRect().Width()))
                pNarrowest = pElem;
        }
        if (pNarrowest == nullptr)
            break;
        const int nWidth = pNarrowest->GetRect().Width();
        int nTarget = -1;
        for (int r = nWidest + 1; r < nRows; ++r) {
            if (arRowWidths[r] + nWidth < arRowWidths[nWidest]) {
                nTarget = r;
                break;
            }
        }
        if (nTarget < 0)
            break;

        // The element goes to the right end of the target row and takes that row's top.
        int nRight = INT_MIN;
        int nTop = pNarrowest->GetRect().top;
        for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
            CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
            if (pElem->m_nRow == nTarget && IsVisible(pElem)) {
                nRight = std::max<int>(nRight, pElem->GetRect().right);
                nTop = pElem->GetRect().top;
            }
        }
        if (nRight == INT_MIN)
            nRight = rect.left;
        // The old position is kept because the elements right of it in the same row close the gap
        // before the element itself moves.
        const int nOldLeft = pNarrowest->GetRect().left;
        for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
            CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
            if (pElem != pNarrowest && pElem->m_nRow == nWidest && pElem->GetRect().left > nOldLeft)
                pElem->m_rect.OffsetRect(-(nWidth + m_nHorzMargin), 0);
        }
        pNarrowest->m_rect.MoveToXY(nRight + m_nHorzMargin, nTop);
        pNarrowest->m_nRow = nTarget;
        arRowWidths[nWidest] -= nWidth;
        arRowWidths[nTarget] += nWidth;
        bMoved = TRUE;
    }
    if (!bMoved)
        return;
    int nRight = 0;
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        if (IsVisible(m_arPanelElements[i]))
            nRight = std::max<int>(nRight, m_arPanelElements[i]->GetRect().right);
    }
    // The width now reached by the rightmost element. With 150 found before, 110 differs by 40 and
    // replaces it, while 128 differs by 22 and leaves 150.
    const int nWidest = nRight - (rect.left + m_nHorzMargin);
    // Small differences keep the width found before.
    if (std::abs(nWidest - m_nWidestContent) >= 33)
        m_nWidestContent = nWidest;
}

// Works on placed elements, and the order matters: stretching and evening change the right edges,
// these set the content width, that sets the panel's right edge, and the launcher and the caption
// are placed from the finished panel.
void CZaraRibbonPanel::FinishLayout(CDC* pDC, const CRect& rect, int nAvailWidth, const CSize& sizeCaption,
                                    int nCollapsedWidth)
{
    const int nCount = (int)m_arPanelElements.GetSize();
    if (m_bGalleryItems && nCount == 1) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[0];
        if (IsVisible(pElem) && pElem->GetExtraPointer() != nullptr)
            pElem->m_rect.right = pElem->m_rect.left + nAvailWidth;
    }

    const BOOL bColumns = m_bColumnMode && !m_bToolbarLayout;
    if (bColumns && (m_bCentreColumns || m_bEvenColumns)) {
        int i = 0;
        while (i < nCount) {
            if (!IsVisible(m_arPanelElements[i])) {
                ++i;
                continue;
            }
            const int nLeft = m_arPanelElements[i]->GetRect().left;
            CArray<CZaraBaseRibbonElement*, CZaraBaseRibbonElement*> group;
            // Neighbouring elements with the same left edge are one column. The group holds at
            // least the visible element that started it, and i ends at the next column, so the
            // outer loop moves on.
            for (; i < nCount; ++i) {
                CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
                if (!IsVisible(pElem))
                    continue;
                if (pElem->GetRect().left != nLeft)
                    break;
                group.Add(pElem);
            }
            const INT_PTR nInGroup = group.GetSize();
            if (m_bCentreColumns) {
                const int nLastBottom = group[nInGroup - 1]->GetRect().bottom;
                // Height left under the column's last element. A panel of 90 with a caption of 18,
                // a margin of 2 and two elements of 22 leaves 68 - 44 = 24.
                const int nFree = m_rectPanel.Height() - sizeCaption.cy - 2 * m_nVertMargin -
                                  (nLastBottom - m_rectPanel.top - m_nVertMargin);
                // Two elements get equal gaps: with 24 free they move down by 8 and 16. Other
                // columns move as a block by half the free height. The maximum keeps a column that
                // already fills the height from moving up.
                const int nOffset = std::max<int>(0, nFree / (nInGroup == 2 ? 3 : 2));
                for (INT_PTR g = 0; g < nInGroup; ++g)
                    group[g]->m_rect.OffsetRect(0, nInGroup == 2 && g == 1 ? 2 * nOffset : nOffset);
            }
            if (m_bEvenColumns) {
                int nWidest = 0;
                for (INT_PTR g = 0; g < nInGroup; ++g)
                    nWidest = std::max<int>(nWidest, group[g]->GetRect().Width());
                for (INT_PTR g = 0; g < nInGroup; ++g) {
                    group[g]->m_rect.right = group[g]->m_rect.left + nWidest;
                    group[g]->m_bJustified = TRUE;
                }
            }
        }
    }

    int nContentRight = 0;
    if (!bColumns) {
        nContentRight = m_nWidestContent - 1;
    } else {
        BOOL bAny = FALSE;
        int nRight = 0;
        for (int i = 0; i < nCount; ++i) {
            if (IsVisible(m_arPanelElements[i])) {
                nRight = bAny ? std::max<int>(nRight, m_arPanelElements[i]->GetRect().right)
                              : m_arPanelElements[i]->GetRect().right;
                bAny = TRUE;
            }
        }
        nContentRight = bAny ? std::max<int>(0, nRight - m_rectPanel.left - m_nHorzMargin / 2 - 1) : 0;
    }

    // With a caption of 80 over content of 50, the elements move right by 15. The wider value also
    // goes into m_nWidestContent, so the width table records a level that has room for the
    // caption.
    if (!m_bKeepCaptionWidth && nContentRight < sizeCaption.cx) {
        // A caption wider than the content centres the elements under it.
        const int nShift = (sizeCaption.cx - nContentRight) / 2;
        for (int i = 0; i < nCount; ++i) {
            if (IsVisible(m_arPanelElements[i]))
                m_arPanelElements[i]->m_rect.OffsetRect(nShift, 0);
        }
        nContentRight = sizeCaption.cx;
        m_nWidestContent = std::max<int>(m_nWidestContent, sizeCaption.cx);
    }
    // An empty panel would otherwise report no width to the table.
    if (nCount == 0)
        m_nWidestContent = std::max<int>(nCollapsedWidth, sizeCaption.cx) + m_nHorzMargin;

    // The panel is kept wider than its collapsed button even when the content is narrower, so
    // collapsing it still saves space.
    m_rectPanel.right = nContentRight < nCollapsedWidth ? m_rectPanel.left + nCollapsedWidth + m_nHorzMargin
                                                        : m_rectPanel.left + nContentRight + 2 * m_nHorzMargin;

    const UINT nLauncherID = m_btnLauncher.GetID();
    // A launcher without a command, or with a forbidden one, keeps the empty rectangle set in
    // Reposition.
    if (nLauncherID != 0 && CZaraToolBar::m_lstForbiddenCommands.Find(nLauncherID) == nullptr) {
        if (m_btnLauncher.IsHidden()) {
            // Empty, but at the panel's top right corner, so a hidden launcher still has a
            // position.
            m_btnLauncher.m_rect = CRect(m_rectPanel.right, m_rectPanel.top, m_rectPanel.right, m_rectPanel.top);
        } else {
            // The launcher sits in the bottom right corner of the caption. With a caption of 18
            // and the panel ending at 100 by 90, it runs from 81 to 98 across and from 72 to 88
            // down.
            CRect rectLauncher = m_rectPanel;
            rectLauncher.DeflateRect(1, 1);
            rectLauncher.top = rectLauncher.bottom - sizeCaption.cy + 1;
            rectLauncher.left = rectLauncher.right - sizeCaption.cy;
            rectLauncher.bottom -= 1;
            rectLauncher.right -= 1;
            m_btnLauncher.m_rect = rectLauncher;
        }
    }
    if (m_bCaptionShown) {
        m_rectCaptionArea = m_rectPanel;
        m_rectCaptionArea.top = m_rectCaptionArea.bottom - sizeCaption.cy - 1;
    }
}

// ---- the width table

void CZaraRibbonPanel::RecalcWidths(CDC* pDC, int nHeight)
{
    // Fills m_arLevelWidths by running real layouts at trial widths and noting how wide the
    // content came out. The elements are left as the last trial placed them, so a Reposition with
    // the real rectangle has to follow. The user tool buttons are renewed first, so that they
    // count in the widths.
    if (pDC == nullptr)
        return;
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    m_btnCollapsed.OnCalcTextSize(pDC);
    const int nCollapsedWidth = m_btnCollapsed.GetRegularSize(pDC).cx;
    m_arLevelWidths.RemoveAll();
    m_mapTrialWidths.RemoveAll();
    m_nLevel = 0;
    m_bMeasuringWidths = TRUE;
    UpdateUserToolButtons();

    if (!m_bColumnMode || m_bToolbarLayout) {
        if (m_bSingleRowPopup) {
            // A popup with a single row has one content width, measured at nearly the width of the
            // work area.
            Reposition(pDC, CRect(0, 0, rectWork.Width() - 10, nHeight));
            m_arLevelWidths.Add(m_nWidestContent);
        } else {
            int nFound = -1;
            for (int nRows = 1; nRows <= m_nRowLimit; ++nRows) {
                // Trials go from narrow to wide, so the first that gives nRows rows yields the
                // narrowest such layout within a step. With a collapsed width of 50 they are 51,
                // 67, 83 and so on.
                for (int nTrial = nCollapsedWidth + 1;; nTrial += kTrialStep) {
                    if (nTrial >= rectWork.Width()) {
                        if (m_arLevelWidths.GetSize() == 0)
                            m_arLevelWidths.Add(kAutoHeight);
                        break;
                    }
                    Reposition(pDC, CRect(0, 0, nTrial, nHeight));
                    // More rows are of use only if they are no wider than the level found before.
                    // Once the content passes it, this row count is given up.
                    if (nFound >= 0 && m_nWidestContent > nFound)
                        break;
                    if (m_nRowCount == nRows && m_nWidestContent > 0) {
                        // With the default three rows only the two- and
                        // three-row widths are offered.
                        if (nRows == m_nRowLimit - 1 && !m_bToolbarLayout)
                            m_arLevelWidths.RemoveAll();
                        m_arLevelWidths.Add(m_nWidestContent);
                        // The key is the available width LayoutRows computes for a panel with a
                        // margin on both sides. With content of 150, a margin of 2 and a trial of
                        // 195, a rectangle 154 wide has 152 available and is wrapped at 195 again.
                        m_mapTrialWidths[m_nWidestContent + m_nHorzMargin] = nTrial;
                        nFound = m_nWidestContent;
                        break;
                    }
                }
            }
        }
    } else {
        // Column mode goes the other way: it starts so wide that the elements keep their initial
        // size, then narrows until they no longer fit.
        CRect rectTrial(0, 0, kAutoHeight, nHeight);
        int nLastWidth = -1;
        do {
            Reposition(pDC, rectTrial);
            // No caption means the trial ended collapsed, so narrower trials would bring no
            // further level.
            if (!m_bCaptionShown)
                break;
            if (m_arLevelWidths.GetSize() == 0 || m_nWidestContent < nLastWidth) {
                nLastWidth = m_nWidestContent;
                // Below this width collapsing is the better step. With a collapsed width of 50,
                // levels end at 50, or already at 75 for a panel with one element.
                if (m_nWidestContent <= nCollapsedWidth ||
                    (m_nWidestContent <= nCollapsedWidth * 3 / 2 && m_arPanelElements.GetSize() == 1)) {
                    if (m_arLevelWidths.GetSize() == 0) {
                        // Already as narrow as its collapsed form: one level, never collapsed.
                        m_arLevelWidths.Add(m_nWidestContent);
                        // This exit skips the end of the method, so the flag has to be cleared
                        // here too, or LayoutRows would go on ignoring the recorded trial widths.
                        m_bMeasuringWidths = FALSE;
                        return;
                    }
                    break;
                }
                m_arLevelWidths.Add(m_nWidestContent);
                // Narrower than the content just found, so the next layout has to shrink at least
                // one element or collapse.
                rectTrial.right = m_nWidestContent - kTrialStep;
            } else {
                // The content got no narrower, for instance because the caption sets the width, so
                // the trial itself goes on shrinking. The loop ends when only the margins would
                // fit.
                rectTrial.right -= kTrialStep;
            }
        } while (2 * m_nHorzMargin < rectTrial.Width());
    }

    // The collapsed width closes the table as the last level, unless the panel may not collapse.
    if (!IsNonCollapsible())
        m_arLevelWidths.Add(nCollapsedWidth);
    m_bMeasuringWidths = FALSE;
}

// ---- user tools

namespace {

// The user's tools as their buttons show them.
struct ToolButton {
    // Borrowed from the tools manager's list; the entry does not own it.
    CZaraUserTool* pTool;
    CString strText;
};

// Appends one entry for each CZaraUserTool in the manager's order and skips objects of other
// classes. The ampersands are fixed in a copy, so the tool's own name stays as it is.
void ListUserTools(CArray<ToolButton, const ToolButton&>& arTools)
{
    const CObList& tools = g_pUserToolsManager->GetUserTools();
    for (POSITION pos = tools.GetHeadPosition(); pos != nullptr;) {
        auto* pTool = DYNAMIC_DOWNCAST(CZaraUserTool, tools.GetNext(pos));
        if (pTool == nullptr)
            continue;
        CString strText = pTool->m_strName;
        g_globalUtils.FixMenuAmpersands(strText);
        arTools.Add(ToolButton{pTool, strText});
    }
}

}  // namespace

// Clears the pointers the panel, the ribbon bar and the popup's menu bar may hold to pElem. It has
// to run before the element is deleted, because the element itself is asked for its bar.
void CZaraRibbonPanel::ForgetInHosts(CZaraBaseRibbonElement* pElem)
{
    if (m_pHotElement == pElem)
        m_pHotElement = nullptr;
    if (CZaraRibbonBar* pBar = pElem->GetParentRibbonBar())
        pBar->ForgetElement(pElem);
    if (m_pHostMenuBar != nullptr)
        m_pHostMenuBar->ForgetElement(pElem);
}

// Deletes the panel's user tool buttons and builds new ones behind the placeholder. Pointers to
// the old buttons are invalid afterwards. Without a tools manager the panel stays as it is.
void CZaraRibbonPanel::UpdateUserToolButtons()
{
    if (g_pUserToolsManager == nullptr)
        return;
    CArray<ToolButton, const ToolButton&> arTools;
    ListUserTools(arTools);

    // The buttons are made anew each time: a tool's name, command and
    // icon may have changed since the last layout.
    int nPlaceholder = -1;
    // i stays put after a removal, because the next element has moved into its place.
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize();) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        if (CZaraBaseRibbonElement::IsUserToolCommand(pElem->GetID())) {
            ForgetInHosts(pElem);
            m_arPanelElements.RemoveAt(i);
            delete pElem;
            continue;
        }
        // The first placeholder wins. Its index stays right, since the buttons before it are
        // already removed and later removals lie behind it.
        if (CZaraBaseRibbonElement::IsUserToolsPlaceholder(pElem->GetID()) && nPlaceholder < 0)
            nPlaceholder = (int)i;
        ++i;
    }
    // Without a placeholder there is no place for the tools, so the old buttons are gone and no
    // new ones are made.
    if (nPlaceholder < 0)
        return;
    // The placeholder stays in the panel. If it is at 2, two tools go to 3 and 4 in the order of
    // the list.
    int nIndex = nPlaceholder + 1;
    for (INT_PTR i = 0; i < arTools.GetSize(); ++i) {
        const ToolButton& tool = arTools[i];
        // The button owns the icon; the tool's default icons are shared,
        // so the button gets a copy of those.
        CZaraUserTool* pTool = tool.pTool;
        HICON hIcon = pTool->LoadToolIcon();
        // An equal handle shows that the tool has no icon of its own and gave the shared default.
        if (hIcon != nullptr && hIcon == pTool->LoadDefaultIcon())
            hIcon = ::CopyIcon(hIcon);
        auto* pButton = new CZaraRibbonButton(tool.pTool->m_nCmdId, hIcon, tool.strText, TRUE);
        pButton->SetParentCategory(m_pCategory);
        // In a popup the button is one of the popup's items like the
        // placeholder it follows: without the bar it has no target.
        if (m_pHostMenuBar != nullptr)
            m_pHostMenuBar->AdoptElement(pButton, m_arPanelElements[nPlaceholder]);
        pButton->UpdateTooltipInfo();
        pButton->SetToolTipText(tool.strText);
        // Insertion happens behind the placeholder, so nPlaceholder still points to it when the
        // next button is adopted.
        m_arPanelElements.InsertAt(nIndex++, pButton);
    }
}
