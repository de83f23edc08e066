// The panel as the body of a popup: the menu layout, and a collapsed
// panel opened in a popup.

#include "CZaraBaseRibbonElement.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonPanel.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"

#include <algorithm>

// Stacks the elements in one column under the top of rect. An empty rect asks for a measurement:
// rows keep their natural size at first and are then widened to a common width. A rect with an
// area gives its width to the rows, while their heights stay their own.
void CZaraRibbonPanel::RepositionMenu(CDC* pDC, const CRect& rect)
{
    if (pDC == nullptr)
        return;
    m_bScrolls = FALSE;
    m_nHorzMargin = 0;
    const int nLargeImageWidth = m_pCategory != nullptr ? m_pCategory->GetImageSize(TRUE).cx : 0;
    const int nImageColumn = CZaraToolBar::GetMenuImageSize().cx;

    int y = 0;
    int nScroll = 0;
    int nWidest = 0;
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        // Taken before the size check, so a first visible element of zero size still sets the
        // scroll. With rows 22 high and m_nFirstVisible at 2, nScroll is 44: row 2 moves to the
        // top and rows 0 and 1 end up above it.
        if (i == m_nFirstVisible)
            nScroll = y;
        pElem->OnCalcTextSize(pDC);
        pElem->SetCompactMode(FALSE);
        pElem->SetTextBesideLargeImage(TRUE);
        CSize size = pElem->GetSize(pDC);
        // The empty rectangle marks an element that takes no room; the later loops skip it by that
        // mark.
        if (size == CSize(0, 0)) {
            pElem->SetRect(CRect(0, 0, 0, 0));
            continue;
        }
        if (!rect.IsRectEmpty()) {
            size.cx = rect.Width();
            if (m_bImageColumn)
                pElem->m_nTextOffset = nImageColumn;
        }
        pElem->SetRect(CRect(CPoint(rect.left + m_nHorzMargin, rect.top + y + m_nVertMargin), size));
        nWidest = std::max(nWidest, static_cast<int>(size.cx));
        y += size.cy;
    }

    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        CRect rectElem = pElem->GetRect();
        if (rectElem.IsRectEmpty())
            continue;
        rectElem.OffsetRect(0, -nScroll);
        pElem->SetRect(rectElem);
        if (rectElem.bottom > rect.bottom)
            m_bScrolls = TRUE;
    }

    // Has to come before the measuring loop, which gives this width to each row.
    if (m_bImageColumn)
        nWidest += nImageColumn + 2 * CZaraVisualManager::GetInstance()->GetMenuImageMarginSize();
    m_nWidestContent = nWidest;

    if (rect.IsRectEmpty()) {
        // Measuring: every row takes the widest width.
        for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
            CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
            CRect rectElem = pElem->GetRect();
            if (rectElem.IsRectEmpty())
                continue;
            rectElem.right = rectElem.left + nWidest;
            // A separator starts to the right of the large images, while its right edge stays in
            // line with the other rows.
            if (pElem->IsSeparator() && nLargeImageWidth > 0)
                rectElem.left += nLargeImageWidth + m_nHorzMargin;
            pElem->SetRect(rectElem);
        }
        for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i)
            m_arPanelElements[i]->OnAfterChangeRect(pDC);
    }

    m_rectPanel = rect;
    // y is the unscrolled sum of the heights, so scrolling does not shrink the panel: three rows
    // of 22 with a vertical margin of 2 give 70.
    m_rectPanel.bottom = m_rectPanel.top + y + 2 * m_nVertMargin;
    m_rectPanel.right = m_rectPanel.left + m_nWidestContent + 2 * m_nHorzMargin;
}

// Opens this panel under the button; null stands for the panel's own collapsed button. Returns
// null if the button has no window or the popup cannot be created.
CZaraRibbonPanelMenu* CZaraRibbonPanel::ShowPopup(CZaraRibbonDefaultPanelButton* pButton)
{
    if (pButton == nullptr)
        pButton = &m_btnCollapsed;
    CWnd* pWnd = pButton->GetAccParentWnd();
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    // The popup opens under the button: a category scrolled past it first
    // brings it back into view.
    if (m_pCategory != nullptr && !pButton->IsQATMode())
        m_pCategory->EnsureVisible(pButton);
    const BOOL bRTL = (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // The widths are calculated here only if no earlier pass has filled them.
    if (m_arLevelWidths.IsEmpty() && m_pCategory != nullptr) {
        CZaraRibbonBar* pBar = pButton->GetParentRibbonBar();
        CWnd* pMeasure = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar : pWnd;
        CClientDC dc(pMeasure);
        CFont* pOldFont = dc.SelectObject(CFont::FromHandle(CZaraRibbonPanelMenuBar::GetContentFont(pBar)));
        RecalcWidths(&dc, m_pCategory->GetMaxHeight(&dc));
        dc.SelectObject(pOldFont);
    }
    // Read after EnsureVisible, which may have moved the button.
    CRect rect = pButton->GetRect();
    pWnd->ClientToScreen(&rect);
    auto* pPopup = new CZaraRibbonPanelMenu(this);
    pPopup->SetParentRibbonElement(pButton);
    if (!pPopup->Create(pWnd, bRTL ? rect.right : rect.left, rect.bottom, nullptr, FALSE, TRUE))
        return nullptr;  // a popup that failed disposes of itself
    // Linked only once Create has succeeded, so the button never points to a popup that failed.
    pButton->SetDroppedDown(pPopup);
    return pPopup;
}
