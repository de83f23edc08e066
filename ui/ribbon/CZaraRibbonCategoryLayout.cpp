// How a category fits its panels into its rectangle: every panel starts at
// its widest level and the panels are narrowed one level at a time (along
// the category's collapse order, else the panel with most levels left,
// rightmost first) until the row fits.

#include "CZaraRibbonCategory.h"

#include "CZaraBaseRibbonElement.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraVisualManager.h"

#include <algorithm>
#include <memory>

// ---- measuring

void CZaraRibbonCategory::RecalcPanelWidths(CDC* pDC)
{
    // -1 marks the height as not yet measured, so GetMaxHeight, which walks every panel, runs at
    // most once, and only when some panel has no widths.
    int nHeight = -1;
    BOOL bRebuilt = FALSE;
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        CZaraRibbonPanel* pPanel = m_arPanels[i];
        if (pPanel->m_arLevelWidths.GetSize() > 0)
            continue;
        if (nHeight < 0)
            nHeight = GetMaxHeight(pDC);
        pPanel->RecalcWidths(pDC, nHeight);
        bRebuilt = TRUE;
    }
    // New widths make the last placement stale, so the remembered width is dropped. Otherwise
    // RecalcLayout could take its early exit at an unchanged width and keep the old row.
    if (bRebuilt)
        m_nLastCategoryWidth = -1;
    m_nMinWidth = -1;
    m_nFullHeight = -1;
}

// Drops the cached totals along with the panels' sizes. RecalcLayout does this on each pass for a
// category with a parent menu bar, so the exit for an unchanged width is never taken there.
void CZaraRibbonCategory::ResetPanelSizes()
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        m_arPanels[i]->CleanUpSizes();
        m_arPanels[i]->m_bCollapseNow = FALSE;
    }
    m_nLastCategoryWidth = -1;
    m_nMinWidth = -1;
    m_nFullHeight = -1;
}

// Starts a fitting attempt from the widest state. The scroll offset goes back to 0 too, so a
// relayout after scrolling must not call this, or the scroll would be undone.
void CZaraRibbonCategory::ResetPanelLevels()
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        m_arPanels[i]->m_nLevel = 0;
        m_arPanels[i]->m_bKeepCaptionWidth = FALSE;
    }
    m_nScrollOffset = 0;
}

BOOL CZaraRibbonCategory::IsPanelHidden(CZaraRibbonPanel* pPanel) const
{
    if (pPanel->IsHiddenByMode())
        return TRUE;
    return m_pParentRibbonBar != nullptr && m_pParentRibbonBar->GetCustomizationState().IsPanelHidden(pPanel);
}

// Adds up the visible panels at their current levels and stops at the first one that passes
// nWidth. It also sets m_bCollapseNow on the way, so it is no pure query: the flags are settled
// for every visible panel only when it returns TRUE. With nWidth 300 and two panels of level width
// 140, a panel margin of 2 and a look margin of 4, the sum is 148, then 296, and the row fits.
BOOL CZaraRibbonCategory::FitsWidth(int nWidth)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    int nTotal = 0;
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        CZaraRibbonPanel* pPanel = m_arPanels[i];
        if (IsPanelHidden(pPanel))
            continue;
        const int nLevels = (int)pPanel->m_arLevelWidths.GetSize();
        // The last level counts as collapsed only if there are wider ones before it. With a single
        // level, level 0 is both the widest and the last and must not read as collapsed.
        if (pPanel->m_bCollapsedAlways)
            pPanel->m_bCollapseNow = TRUE;
        else
            pPanel->m_bCollapseNow = pPanel->m_nLevel == nLevels - 1 && nLevels > 1 && !pPanel->m_bNeverCollapse;
        // A panel without measured widths, or with a level out of range, counts as 0 wide instead
        // of reading outside the array.
        const int nLevelWidth = pPanel->m_nLevel >= 0 && pPanel->m_nLevel < nLevels
                                    ? pPanel->m_arLevelWidths[pPanel->m_nLevel]
                                    : 0;
        nTotal += nLevelWidth + 2 * pPanel->m_nHorzMargin + pLook->GetRibbonPanelMargin(this);
        if (nTotal > nWidth)
            return FALSE;
    }
    return TRUE;
}

int CZaraRibbonCategory::GetMinWidth(CDC* pDC)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    int nWidth = 2;
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
        nWidth += pLook->GetRibbonPanelMargin(this) + m_arPanels[i]->GetMinWidth(pDC);
    return nWidth;
}

int CZaraRibbonCategory::GetMaxHeight(CDC* pDC)
{
    int nHeight = 0;
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
        nHeight = std::max<int>(nHeight, m_arPanels[i]->GetHeight(pDC));
    const CString strLabel = GetDisplayName(TRUE);
    SIZE size = {};
    ::GetTextExtentPoint32W(pDC->GetSafeHdc(), strLabel, strLabel.GetLength(), &size);
    return nHeight + size.cy + CZaraVisualManager::GetInstance()->GetRibbonCategoryTabMargin() + 4;
}

CRect CZaraRibbonCategory::GetWorkingRect() const
{
    CRect rect = m_rect;
    rect.DeflateRect(4, CZaraVisualManager::GetInstance()->GetRibbonCategoryTabMargin(), 4, 4);
    return rect;
}

void CZaraRibbonCategory::RepaintInBar()
{
    if (m_pParentRibbonBar != nullptr && m_pParentRibbonBar->GetSafeHwnd() != nullptr)
        m_pParentRibbonBar->RedrawWindow(m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- the full layout

void CZaraRibbonCategory::RecalcLayout(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    if (m_rect.IsRectEmpty()) {
        if (m_bHideWhenEmpty) {
            for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
                m_arPanels[i]->Reposition(pDC, CRect(0, 0, 0, 0));
                m_arPanels[i]->ShowElements(FALSE);
            }
        }
        return;
    }
    if (m_pParentMenuBar != nullptr)
        ResetPanelSizes();
    RecalcPanelWidths(pDC);
    if (m_arPanels.GetSize() == 0)
        return;

    if (m_bColumnLayout) {
        ResetPanelLevels();
        LayoutPanelsVert(pDC);
        UpdateScrollButtons();
        RepaintInBar();
        return;
    }

    const BOOL bMinimised = m_pParentRibbonBar != nullptr && (m_pParentRibbonBar->GetHideFlags() & 3) != 0;
    if (m_nMinWidth < 0)
        m_nMinWidth = GetMinWidth(pDC);
    if (bMinimised && m_pParentMenuBar == nullptr) {
        for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
            m_arPanels[i]->Reposition(pDC, CRect(0, 0, 0, 0));
            m_arPanels[i]->ShowElements(FALSE);
        }
        m_nLastCategoryWidth = -1;
        m_nMinWidth = -1;
        UpdateScrollButtons();
        return;
    }

    // With the same width and top as last time the levels still hold, and so does the scroll
    // offset, which a full pass would reset to 0.
    if (m_rect.Width() == m_nLastCategoryWidth && m_rect.top == m_nLastCategoryOffsetY) {
        UpdateScrollButtons();
        return;
    }
    m_nLastCategoryWidth = m_rect.Width();
    m_nLastCategoryOffsetY = m_rect.top;
    const CRect rectWork = GetWorkingRect();
    ResetPanelLevels();
    // Levels are searched only above the minimum width; at or below it each panel goes straight to
    // its last level. A failed collapse order leaves panels partly narrowed, so the levels are
    // reset before the default rule starts from the widest state.
    if (rectWork.Width() > m_nMinWidth) {
        if (!ShrinkByCollapseOrder(rectWork.Width())) {
            ResetPanelLevels();
            ShrinkByDefaultRule(rectWork.Width());
        }
    } else {
        for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
            m_arPanels[i]->CollapseToLastLevel();
    }
    LayoutPanels(pDC);
    UpdateScrollButtons();
    if (!m_ScrollLeft.GetRect().IsRectEmpty() || !m_ScrollRight.GetRect().IsRectEmpty())
        RepaintInBar();
}

// Walks the entries in order, testing the fit before each and once more after the last, hence j <=
// nEntries. A plain entry narrows its panel by one level; an entry followed by -1 takes the panel
// to its last level, and the marker is skipped. For {2, -1, 0}, panel 2 is collapsed first, then
// panel 0 loses one level, then the last test decides.
BOOL CZaraRibbonCategory::ShrinkByCollapseOrder(int nWidth)
{
    if (m_arCollapseOrder.GetSize() == 0)
        return FALSE;
    const INT_PTR nEntries = m_arCollapseOrder.GetSize();
    for (INT_PTR j = 0; j <= nEntries; ++j) {
        if (FitsWidth(nWidth))
            return TRUE;
        if (j == nEntries)
            return FALSE;
        // An entry that names no panel makes the order fail, without an
        // exception.
        const int nPanel = m_arCollapseOrder[j];
        if (nPanel < 0 || nPanel >= GetPanelCount())
            return FALSE;
        CZaraRibbonPanel* pPanel = GetPanel(nPanel);
        if (pPanel == nullptr)
            return FALSE;
        if (j + 1 < nEntries && m_arCollapseOrder[j + 1] == -1) {
            pPanel->CollapseToLastLevel();
            ++j;
        } else if (pPanel->m_nLevel < pPanel->m_arLevelWidths.GetSize() - 1) {
            ++pPanel->m_nLevel;
        }
    }
    return FALSE;
}

// Each round takes one level from the panel with the most left, so the loop ends when the row fits
// or every panel is at its last level. With 2, 2 and 0 levels left, the second panel goes first,
// then the first, then the second again.
void CZaraRibbonCategory::ShrinkByDefaultRule(int nWidth)
{
    while (!FitsWidth(nWidth)) {
        CZaraRibbonPanel* pChosen = nullptr;
        int nMostLeft = 0;
        for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
            CZaraRibbonPanel* pPanel = m_arPanels[i];
            const int nLeft = (int)pPanel->m_arLevelWidths.GetSize() - pPanel->m_nLevel - 1;
            // Ties go to the later panel: the right shrinks first.
            if (nLeft >= 1 && nLeft >= nMostLeft) {
                nMostLeft = nLeft;
                pChosen = pPanel;
            }
        }
        if (pChosen == nullptr)
            return;  // laid out wider than the working area
        ++pChosen->m_nLevel;
    }
}

// ---- placing the panels

void CZaraRibbonCategory::LayoutPanels(CDC* pDC)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const CRect rectWork = GetWorkingRect();
    const BOOL bAllCollapsed = rectWork.Width() <= (m_nMinWidth >= 0 ? m_nMinWidth : GetMinWidth(pDC));
    int x = rectWork.left - m_nScrollOffset;

    CArray<CZaraRibbonPanel*, CZaraRibbonPanel*> arOrdered;
    if (m_bOwnPanelOrder || m_pParentRibbonBar == nullptr)
        arOrdered.Copy(m_arPanels);
    else
        m_pParentRibbonBar->GetCustomizationState().ArrangePanels(m_arPanels, arOrdered);

    for (INT_PTR i = 0; i < arOrdered.GetSize(); ++i) {
        CZaraRibbonPanel* pPanel = arOrdered[i];
        if (IsPanelHidden(pPanel)) {
            pPanel->Reposition(pDC, CRect(0, 0, 0, 0));
            continue;
        }
        const BOOL bCollapse = bAllCollapsed || pPanel->m_bCollapsedAlways;
        if (bCollapse)
            pPanel->CollapseToLastLevel();
        const int nLevels = (int)pPanel->m_arLevelWidths.GetSize();
        const int nLevelWidth = pPanel->m_nLevel >= 0 && pPanel->m_nLevel < nLevels
                                    ? pPanel->m_arLevelWidths[pPanel->m_nLevel]
                                    : 0;
        const CRect rectPanel(x, rectWork.top, x + nLevelWidth + 2 * pPanel->m_nHorzMargin, rectWork.bottom);
        pPanel->Reposition(pDC, rectPanel);
        // The next x comes from the panel's rectangle after placing, which is why a panel scrolled
        // out of view is first placed in full and emptied only afterwards. Reading the edge after
        // that would pull the following panels to the left.
        x = pPanel->GetRect().right + pLook->GetRibbonPanelMargin(this);
        if (rectPanel.right <= rectWork.left + 4 || rectPanel.left >= rectWork.right - 4)
            pPanel->Reposition(pDC, CRect(0, 0, 0, 0));  // scrolled out of view
        if (bCollapse && !pPanel->m_bNeverCollapse)
            pPanel->m_bCollapseNow = TRUE;
        pPanel->GetDefaultButton().SetText(pPanel->GetDisplayName());
    }
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
        m_arPanels[i]->OnAfterChangeRect(pDC);
}

void CZaraRibbonCategory::LayoutPanelsVert(CDC* pDC)
{
    const int nTabMargin = CZaraVisualManager::GetInstance()->GetRibbonCategoryTabMargin();
    const int nScroll = m_bScrollingEnabled ? DpiScaleValue(16) : 0;
    const int nTopReserve = m_nScrollOffset > 0 ? nScroll : 0;
    CRect rectWork = m_rect;
    rectWork.DeflateRect(4, 2 * nTabMargin, 4, 8);
    const int x = rectWork.left;
    int y = rectWork.top - m_nScrollOffset;

    for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
        CZaraRibbonPanel* pPanel = m_arPanels[i];
        const int nLast = (int)pPanel->m_arLevelWidths.GetSize() - 1;
        // Narrows the panel until it fits the column, but reaching the last level sends it back to
        // level 0. Levels of 200, 120 and 40 with a margin of 2 in a column 150 wide give 204,
        // then 124, so level 1 stays; in a column 100 wide the search runs to level 2 and ends at
        // 0.
        while (pPanel->m_nLevel < nLast &&
               pPanel->m_arLevelWidths[pPanel->m_nLevel] + 2 * pPanel->m_nHorzMargin > rectWork.Width())
            ++pPanel->m_nLevel;
        if (pPanel->m_nLevel >= nLast)
            pPanel->m_nLevel = 0;
        const CRect rectPanel(x, y, x + rectWork.Width(), y + pPanel->GetHeight(pDC) + DpiScaleValue(16));
        pPanel->Reposition(pDC, rectPanel);
        for (int e = 0; e < pPanel->GetCount(); ++e) {
            CZaraBaseRibbonElement* pElem = pPanel->GetElement(e);
            // An element that reaches into the room of a scroll button or past the column's edge
            // is emptied as a whole rather than shown in part, unless its CanBeNonCollapsible says
            // otherwise.
            const CRect rect = pElem->GetRect();
            if (!pElem->CanBeNonCollapsible() &&
                (rect.top < rectWork.top + nTopReserve || rect.bottom > rectWork.bottom - nScroll))
                pElem->SetRect(CRect(0, 0, 0, 0));
        }
        pPanel->m_rectPanel.right = x + rectWork.Width();
        CRect rectLauncher = pPanel->GetLaunchButton().GetRect();
        if (!rectLauncher.IsRectEmpty()) {
            rectLauncher.OffsetRect(pPanel->m_rectPanel.right - 1 - rectLauncher.right, 0);
            pPanel->GetLaunchButton().SetRect(rectLauncher);
        }
        if (pPanel->m_bCaptionShown)
            pPanel->m_rectCaptionArea.right = pPanel->m_rectPanel.right;
        // Taken before the panel may be emptied below, so that panels out of view still push the
        // following ones down.
        y = pPanel->GetRect().bottom + 8;
        if (pPanel->GetRect().bottom <= rectWork.top + 2 * nTabMargin || pPanel->GetRect().top >= rectWork.bottom - 8)
            pPanel->Reposition(pDC, CRect(0, 0, 0, 0));
        pPanel->OnAfterChangeRect(pDC);
    }
    // Measured in the pass that follows RecalcLayout's reset, when the offset is 0 and y runs over
    // the true height. Later scroll passes find the value set and keep it, though their y is
    // shifted up.
    if (m_nFullHeight < 0)
        m_nFullHeight = y - rectWork.top + nScroll;
}

// ---- scrolling

CRect CZaraRibbonCategory::GetContentRect() const
{
    CRect rect = m_rect;
    rect.left += m_ScrollLeft.GetRect().Width();
    rect.right -= m_ScrollRight.GetRect().Width();
    return rect;
}

void CZaraRibbonCategory::UpdateScrollButtons()
{
    m_ScrollLeft.SetParentMenu(m_pParentMenuBar);
    m_ScrollRight.SetParentMenu(m_pParentMenuBar);
    const CRect rectRightBefore = m_ScrollRight.GetRect();
    m_ScrollLeft.SetRect(CRect(0, 0, 0, 0));
    m_ScrollRight.SetRect(CRect(0, 0, 0, 0));
    if (!m_bScrollingEnabled)
        return;
    const int w = DpiScaleValue(13);
    const int h = DpiScaleValue(16);
    if (m_nScrollOffset > 0) {
        CRect rect = m_rect;
        if (m_bColumnLayout)
            rect.bottom = rect.top + h;
        else
            rect.right = rect.left + w;
        m_ScrollLeft.SetRect(rect);
    }
    if (!m_bColumnLayout) {
        // Room for both buttons and the 8 pixels of side margins is taken off first. With m_rect
        // 300 wide, w at 13 and a minimum width of 280, offset 0 gives 266 and shows the button;
        // after one step of 50 it is 316 and the button goes.
        if (m_rect.Width() + m_nScrollOffset - 2 * w - 8 < m_nMinWidth) {
            CRect rect = m_rect;
            rect.left = rect.right - w;
            m_ScrollRight.SetRect(rect);
        }
    } else if (m_rect.Height() + m_nScrollOffset - 2 * h < m_nFullHeight &&
               m_nScrollOffset < m_nFullHeight - GetContentRect().Height()) {
        CRect rect = m_rect;
        rect.top = rect.bottom - h;
        m_ScrollRight.SetRect(rect);
    }
    if (m_ScrollRight.GetRect().IsRectEmpty() && !rectRightBefore.IsRectEmpty() && m_pParentRibbonBar != nullptr &&
        m_pParentRibbonBar->GetSafeHwnd() != nullptr)
        m_pParentRibbonBar->RedrawWindow(rectRightBefore, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// There is no upper limit here: at the right end UpdateScrollButtons empties the right button, and
// its OnAutoRepeat then refuses further steps. The result tells whether the offset moved, so it is
// FALSE at the left end.
BOOL CZaraRibbonCategory::ScrollHorz(BOOL bToLeft, int nStep)
{
    if (m_bColumnLayout || !m_bScrollingEnabled)
        return FALSE;
    if (nStep == 0)
        nStep = 50;
    const int nOld = m_nScrollOffset;
    // Never left of the start: the panels would leave the working left.
    m_nScrollOffset = std::max(0, m_nScrollOffset + (bToLeft ? -nStep : nStep));
    RelayoutAfterScroll();
    return m_nScrollOffset != nOld;
}

// The offset is clamped at both ends. With a full height of 500 and a content height of 300 the
// limit is 200: from 180 a step of 50 stops at 200, and the next one returns FALSE.
BOOL CZaraRibbonCategory::ScrollVert(BOOL bUp, int nStep)
{
    if (!m_bColumnLayout || !m_bScrollingEnabled)
        return FALSE;
    if (nStep == 0)
        nStep = 50;
    const int nOld = m_nScrollOffset;
    m_nScrollOffset += bUp ? -nStep : nStep;
    const int nMax = std::max<int>(0, m_nFullHeight - GetContentRect().Height());
    m_nScrollOffset = std::max(0, std::min(m_nScrollOffset, nMax));
    RelayoutAfterScroll();
    return m_nScrollOffset != nOld;
}

// Goes to the placing methods directly, not through RecalcLayout, which would leave early at an
// unchanged width in a row and put the offset back to 0 in a column.
void CZaraRibbonCategory::RelayoutAfterScroll()
{
    // Measured with the bar's font; a memory DC stands in without a bar window.
    CWnd* pWnd = m_pParentRibbonBar;
    std::unique_ptr<CDC> pDC;
    CFont* pOldFont = nullptr;
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
        pDC.reset(new CClientDC(pWnd));
        if (HFONT hFont = (HFONT)pWnd->SendMessage(WM_GETFONT))
            pOldFont = pDC->SelectObject(CFont::FromHandle(hFont));
    } else {
        pDC.reset(new CDC);
        pDC->CreateCompatibleDC(nullptr);
    }
    CDC* pLayoutDC = pDC.get();
    if (m_bColumnLayout)
        LayoutPanelsVert(pLayoutDC);
    else
        LayoutPanels(pLayoutDC);
    UpdateScrollButtons();
    if (pOldFont != nullptr)
        pLayoutDC->SelectObject(pOldFont);
    pDC.reset();

    if (m_pParentMenuBar != nullptr && m_pParentMenuBar->GetSafeHwnd() != nullptr) {
        if (CWnd* pPopup = m_pParentMenuBar->GetParent())
            pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    } else {
        RepaintInBar();
    }
}
