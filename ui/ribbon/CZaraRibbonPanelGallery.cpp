// The layout of a gallery's popup panel: plain items (the gallery button's
// sub-items) above and below, the gallery's captions and icons in rows
// between them, scrolled in pixels.

#include "CZaraRibbonPanel.h"

#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonLabel.h"
#include "CZaraRibbonPaletteButton.h"
#include "CZaraRibbonPaletteIcon.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonUndoButton.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "ZaraRibbonStateImages.h"

#include <afxext.h>

#include <algorithm>

namespace {

// Every loop over the panel's elements splits on this test: captions and icons belong to the
// scrolled gallery, and whatever else the panel holds is a plain item that stays put.
BOOL IsGalleryCell(const CZaraBaseRibbonElement* pElem)
{
    CZaraBaseRibbonElement* p = const_cast<CZaraBaseRibbonElement*>(pElem);
    return p->IsKindOf(RUNTIME_CLASS(CZaraRibbonLabel)) || p->IsKindOf(RUNTIME_CLASS(CZaraRibbonPaletteIcon));
}

// A non-zero value puts a plain item above the gallery, zero puts it below.
BOOL IsOnTop(const CZaraBaseRibbonElement* pElem)
{
    return pElem->m_nPaletteValue != 0;
}

// A point of the panel is free when no icon lies there.
BOOL IsFreeAt(CZaraRibbonPanel* pPanel, CPoint pt)
{
    // A caption or a plain item counts as free too, so an icon right under a caption still gets
    // its top border.
    CZaraBaseRibbonElement* pHit = pPanel->HitTest(pt);
    return pHit == nullptr || !pHit->IsKindOf(RUNTIME_CLASS(CZaraRibbonPaletteIcon));
}

}  // namespace

// Works in a fixed order: measure the plain items, place them, flow the gallery cells, mark the
// icon borders, then set up the scroll bar. Each step reads rectangles or limits the earlier ones
// left in the members, so the steps cannot be swapped.
void CZaraRibbonPanel::RepositionPalette(CDC* pDC, const CRect& rectIn)
{
    // Only the exact all-zero rectangle is refused. One such as (0, 0, 200, 0) goes on as a layout
    // 200 wide with no height limit.
    if (pDC == nullptr || rectIn == CRect(0, 0, 0, 0))
        return;
    CZaraRibbonPaletteButton* pPalette = DYNAMIC_DOWNCAST(CZaraRibbonPaletteButton, m_pOwnerElement);

    // All cells are placed afresh from the top, so the scroll offset must return to 0 to agree
    // with their rectangles.
    m_nFirstVisible = 0;
    m_nHorzMargin = m_nVertMargin = 0;
    CRect rect = rectIn;
    const BOOL bBounded = rect.bottom > 0;
    // A far limit stands in for "none", so the later minimum leaves the height that the cells
    // themselves reached.
    if (!bBounded)
        rect.bottom = rect.top + 32676;
    const BOOL bResizable = pPalette != nullptr && pPalette->m_bMenuResize;
    // A width of 0 also means that the scroll bar step at the end is skipped.
    const int cxScroll = bBounded || bResizable ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    m_rectPanel = rect;
    int nRightLimit = rect.right;
    // With a fixed size the icons give up the bar's width, otherwise the panel grows by it. For a
    // right edge of 200 and a bar of 17, icons end at 183 in a panel of 200, or at 200 in a panel
    // of 217. Either way the bar starts where the icons must stop.
    if (m_bFixedPopupSize)
        nRightLimit -= cxScroll;
    else
        m_rectPanel.right += cxScroll;

    // ---- plain items: measured once, at full width
    int nItemHeight = 0;
    int nImageColumn = 0;
    BOOL bTopItems = FALSE, bBottomItems = FALSE;
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        if (IsGalleryCell(pElem))
            continue;
        (IsOnTop(pElem) ? bTopItems : bBottomItems) = TRUE;
        pElem->OnCalcTextSize(pDC);
        // A menu row: one form smaller, shown by its small image; an item
        // without a large image goes back to where it was.
        pElem->SetCompactMode(TRUE);
        if (pElem->GetImageSize(CZaraBaseRibbonElement::kLargeImage) == CSize(0, 0))
            pElem->SetCompactMode(FALSE);
        pElem->SetTextBesideLargeImage(TRUE);
        // Measured after the mode changes above, because they can alter the size. The tallest item
        // sets the row height for all of them unless the popup size is fixed.
        nItemHeight = std::max<int>(nItemHeight, pElem->GetSize(pDC).cy);
        nImageColumn = std::max<int>(nImageColumn, pElem->GetImageSize(CZaraBaseRibbonElement::kSmallImage).cx);
    }
    // An undo list has no image column.
    const BOOL bUndo = pPalette != nullptr && pPalette->IsKindOf(RUNTIME_CLASS(CZaraRibbonUndoButton));
    // No plain item has a small image: the texts are still indented, by the category's image width
    // or, without a category, by the menu image and its two margins.
    if (nImageColumn == 0 && !bUndo) {
        nImageColumn = CZaraToolBar::GetMenuImageSize().cx + 2 * CZaraVisualManager::GetInstance()->GetMenuImageMarginSize();
        if (m_pCategory != nullptr)
            nImageColumn = m_pCategory->GetImageSize(FALSE).cx;
    }
    // Stacks one group of plain items downwards from y and returns the y below the last. Two rows
    // of 22 from 0 return 44. It takes its width from m_rectPanel, so it must run after the panel
    // was widened for the scroll bar.
    auto placeItems = [&](BOOL bOnTop, int y) {
        for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
            CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
            if (IsGalleryCell(pElem) || IsOnTop(pElem) != bOnTop)
                continue;
            pElem->m_nTextOffset = nImageColumn;
            const CSize size = pElem->GetSize(pDC);
            // An item without a size gets an empty rectangle, which drawing skips, and uses no
            // height.
            if (size == CSize(0, 0)) {
                pElem->SetRect(CRect(0, 0, 0, 0));
                continue;
            }
            // A fixed popup uses each item's own height because the space kept for the bottom
            // group is the sum of those heights. The common row height could push that group past
            // the panel's end.
            const int cy = m_bFixedPopupSize ? size.cy : nItemHeight;
            pElem->SetRect(CRect(m_rectPanel.left, y, m_rectPanel.right, y + cy));
            y += cy;
        }
        return y;
    };

    int nBottomLimit = rect.bottom;
    m_rectTopMenuArea = m_rectPanel;
    m_rectBottomMenuArea = m_rectPanel;
    int y = rect.top;
    // In a fixed popup the bottom items hang from the lower edge and the gallery gets what is
    // left. With a bottom of 300 and two items of 20, they start at 260 and the gallery ends at
    // 256.
    if (m_bFixedPopupSize) {
        int nBottomHeight = 0;
        for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
            CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
            if (!IsGalleryCell(pElem) && !IsOnTop(pElem))
                nBottomHeight += pElem->GetSize(pDC).cy;
        }
        const int nBottomStart = rect.bottom - nBottomHeight;
        nBottomLimit = nBottomStart - 4;
        m_rectBottomMenuArea.top = nBottomStart;
        placeItems(FALSE, nBottomStart);
    }
    y = placeItems(TRUE, y);
    m_rectTopMenuArea.bottom = y;
    const int nGalleryTop = y + (m_bFixedPopupSize ? 4 : 0);

    // ---- the gallery: icons in rows, captions on lines of their own
    const int nGroupGap = pPalette != nullptr ? pPalette->GetGroupOffset() : 0;
    int x = rect.left;
    int nRowBottom = y;
    int nLastBottom = y;
    // True while icons stand in the current row, so that a caption first drops below them. After a
    // caption y has already moved on.
    BOOL bRowOpen = FALSE;
    BOOL bPlacedAny = FALSE;
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        if (!IsGalleryCell(pElem))
            continue;
        if (CZaraRibbonLabel* pLabel = DYNAMIC_DOWNCAST(CZaraRibbonLabel, pElem)) {
            if (bRowOpen)
                y = nRowBottom;
            // Below anything at all, items above the gallery included: the
            // line that parts them from the gallery takes that pixel.
            if (i > 0)
                ++y;
            x = rect.left;
            bRowOpen = FALSE;
            // A caption without text is only a break between groups: it ends the row and adds the
            // gap, but not ahead of the first visible cell. With a row ending at 60 and a gap of
            // 5, the next icons start at 66, the extra pixel included.
            if (pLabel->GetText().IsEmpty()) {
                pLabel->SetRect(CRect(0, 0, 0, 0));
                if (bPlacedAny)
                    y += nGroupGap;
                continue;
            }
            pLabel->OnCalcTextSize(pDC);
            const int cy = pLabel->GetSize(pDC).cy;
            pLabel->SetRect(CRect(rect.left, y, nRightLimit, y + cy));
            y += cy + nGroupGap;
            nLastBottom = pLabel->GetRect().bottom;
            bPlacedAny = TRUE;
            if (!m_bFixedPopupSize)
                m_rectPanel.bottom = nLastBottom;
            continue;
        }
        pElem->SetCompactMode(FALSE);
        CSize size = pElem->GetSize(pDC);
        // In item text mode each icon takes the full width, which puts one on each row.
        if (pPalette != nullptr && pPalette->IsItemTextMode())
            size.cx = nRightLimit - rect.left;
        // An icon that would cross the limit starts a new row. With a limit of 100 and icons 48
        // wide, two fit and the third wraps. An icon wider than the whole row stays at its start;
        // without the second test it would leave an empty row above it.
        if (x + size.cx > nRightLimit && x != rect.left) {
            x = rect.left;
            y = nRowBottom;
        }
        pElem->SetRect(CRect(CPoint(x, y), size));
        x += size.cx;
        // The row's bottom comes from the icon placed last, not from the tallest, so the flow
        // counts on icons of equal height within a row.
        nRowBottom = y + size.cy;
        nLastBottom = nRowBottom;
        bRowOpen = TRUE;
        bPlacedAny = TRUE;
        if (!m_bFixedPopupSize)
            m_rectPanel.bottom = nLastBottom;
    }

    // The panel ends with its cells or at the limit, whichever comes first: cells down to 500
    // under a limit of 300 give 300. That bottom then serves as the visible end for the scroll
    // page.
    if (!m_bFixedPopupSize) {
        m_rectPanel.bottom = std::min<int>(m_rectPanel.bottom, nBottomLimit);
        nBottomLimit = m_rectPanel.bottom;
    }
    m_nWidestContent = m_rectPanel.Width();
    // Here the bottom items follow the gallery and are added to the panel's height. A gallery
    // ending at 300 with two rows of 22 puts them at 304 and the panel's bottom at 348.
    if (bBottomItems && !m_bFixedPopupSize) {
        m_rectBottomMenuArea.top = m_rectPanel.bottom + 4;
        m_rectPanel.bottom = placeItems(FALSE, m_rectBottomMenuArea.top);
        m_rectBottomMenuArea.bottom = m_rectPanel.bottom;
    }
    // An empty area is the sign for "no items on this side" that GetGalleryRect and DrawPalette
    // test for.
    if (!bTopItems)
        m_rectTopMenuArea.SetRectEmpty();
    if (!bBottomItems)
        m_rectBottomMenuArea.SetRectEmpty();

    // ---- borders where an icon has no neighbouring icon
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, m_arPanelElements[i]);
        if (pIcon == nullptr || pIcon->GetRect().IsRectEmpty())
            continue;
        // Neighbours are found by hit testing, so all cells must have their rectangles by now.
        // Right and bottom edges lie outside a rectangle, hence the uneven offsets: for an icon
        // from 48 to 96 the probes at 46 and 97 are both the second pixel outside.
        const CRect r = pIcon->GetRect();
        const CPoint c = r.CenterPoint();
        pIcon->m_bIsFirstInRow = IsFreeAt(this, CPoint(r.left - 2, c.y));
        pIcon->m_bIsLastInRow = IsFreeAt(this, CPoint(r.right + 1, c.y));
        pIcon->m_bIsFirstRow = IsFreeAt(this, CPoint(c.x, r.top - 2));
        pIcon->m_bIsLastRow = IsFreeAt(this, CPoint(c.x, r.bottom + 1));
    }

    // ---- the scroll bar of a bounded or resizable gallery
    if (cxScroll == 0 || m_pVertScrollBar == nullptr || m_pVertScrollBar->GetSafeHwnd() == nullptr)
        return;
    // The bar keeps clear of the separator lines, which take the pixel below the top items and the
    // one above the bottom items. Areas meeting the gallery at 44 and 260 give a bar that starts
    // at 45 and is 213 high.
    const int nTop = bTopItems ? m_rectTopMenuArea.bottom + 1 : nGalleryTop;
    const int nEnd = bBottomItems ? m_rectBottomMenuArea.top - 1 : m_rectPanel.bottom;
    m_pVertScrollBar->SetWindowPos(nullptr, m_rectPanel.right - cxScroll, nTop, cxScroll, nEnd - nTop - 1,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    // The range is in pixels and the position 0 matches the offset reset above. The page is held
    // at 0 or more because a negative height would turn into a huge unsigned number.
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0,
                     nLastBottom - m_rectTopMenuArea.Height(), (UINT)std::max(0, nBottomLimit - nGalleryTop), 0, 0};
    if (si.nMax > (int)si.nPage) {
        m_pVertScrollBar->SetScrollInfo(&si, TRUE);
        m_pVertScrollBar->EnableScrollBar(ESB_ENABLE_BOTH);
        m_pVertScrollBar->EnableWindow(TRUE);
    } else if (bBounded) {
        // The cells fit, so the bar keeps its place beside them with both arrows disabled.
        m_pVertScrollBar->EnableScrollBar(ESB_DISABLE_BOTH);
    }
}

// Relies on RepositionPalette having emptied the area of a side without items. The result still
// includes the separator pixels, which DrawPalette cuts off for its clipping.
CRect CZaraRibbonPanel::GetGalleryRect() const
{
    CRect rect = m_rectPanel;
    if (!m_rectTopMenuArea.IsRectEmpty())
        rect.top = m_rectTopMenuArea.bottom;
    if (!m_rectBottomMenuArea.IsRectEmpty())
        rect.bottom = m_rectBottomMenuArea.top;
    return rect;
}

// Shifts only rectangles and the offset; repainting and moving the scroll bar are left to the
// caller. A positive relative value moves the cells down and lowers the offset. From offset 40,
// the absolute value 100 and the relative value -60 both move the cells up by 60 and end at 100.
// The value is not clamped here.
void CZaraRibbonPanel::ScrollPalette(int nValue, BOOL bRelative)
{
    const int nChange = bRelative ? nValue : m_nFirstVisible - nValue;
    if (nChange == 0)
        return;
    m_nFirstVisible = bRelative ? m_nFirstVisible - nChange : nValue;
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        if (!IsGalleryCell(pElem) || pElem->GetRect().IsRectEmpty())
            continue;
        // Cells hold their scrolled positions, so hit testing and drawing need no offset of their
        // own.
        CRect r = pElem->GetRect();
        r.OffsetRect(0, nChange);
        pElem->SetRect(r);
        if (CZaraRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pElem))
            pIcon->UpdateCheckRect();
    }
}

void CZaraRibbonPanel::EnsurePaletteIconVisible(CZaraBaseRibbonElement* pIcon, BOOL bUpdateScrollBar)
{
    if (DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pIcon) == nullptr)
        return;
    const int nOld = m_nFirstVisible;
    const CRect rectGallery = GetGalleryRect();
    const CRect rectIcon = pIcon->GetRect();
    // The first icon goes to offset 0 rather than just into view, so that a caption above it shows
    // again. Otherwise the smallest shift is made: with the gallery ending at 260 and the icon at
    // 300, the cells move by -40 and the offset grows by 40.
    if (pIcon == GetFirstTabStop())
        ScrollPalette(0);
    else if (rectIcon.top < rectGallery.top)
        ScrollPalette(rectGallery.top - rectIcon.top, TRUE);
    else if (rectIcon.bottom > rectGallery.bottom)
        ScrollPalette(rectGallery.bottom - rectIcon.bottom, TRUE);
    if (m_nFirstVisible == nOld)
        return;
    // The plain items have not moved, so the gallery's part alone is repainted, and at once.
    if (CWnd* pWnd = GetParentWnd(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->RedrawWindow(rectGallery, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (bUpdateScrollBar && m_pVertScrollBar != nullptr && m_pVertScrollBar->GetSafeHwnd() != nullptr)
        m_pVertScrollBar->SetScrollPos(m_nFirstVisible, TRUE);
}

CSize CZaraRibbonPanel::GetPaletteMenuSize()
{
    CZaraRibbonPaletteButton* pPalette = DYNAMIC_DOWNCAST(CZaraRibbonPaletteButton, m_pOwnerElement);
    CZaraRibbonBar* pBar = pPalette != nullptr ? pPalette->GetParentRibbonBar() : nullptr;
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return CSize(-1, -1);
    CClientDC dc(pBar);
    CFont* pFont = CFont::FromHandle((HFONT)pBar->SendMessage(WM_GETFONT));
    // A window without a font of its own answers null, and the device context then keeps its
    // default font.
    CFont* pOldFont = pFont != nullptr && pFont->GetSafeHandle() != nullptr ? dc.SelectObject(pFont) : nullptr;

    const CSize sizeItem = pPalette->GetIconSize();
    // Menu rows keep room for their images, except in an undo list.
    const int nItemExtra = pPalette->IsKindOf(RUNTIME_CLASS(CZaraRibbonUndoButton))
                               ? 0
                               : CZaraToolBar::GetMenuImageSize().cx + 4 * DpiScaleValue(3) +
                                     2 * CZaraVisualManager::GetInstance()->GetMenuImageMarginSize();
    int nMenuWidth = 0, nPlainHeight = 0, nLabelWidth = 0, nLabelTerm = 0;
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        // Icons all count with the one size the gallery button gives, so they need no measuring.
        if (pElem->IsKindOf(RUNTIME_CLASS(CZaraRibbonPaletteIcon)))
            continue;
        pElem->SetInitialMode(FALSE);
        pElem->OnCalcTextSize(&dc);
        const CSize size = pElem->GetSize(&dc);
        if (pElem->IsKindOf(RUNTIME_CLASS(CZaraRibbonLabel))) {
            nLabelWidth = std::max<int>(nLabelWidth, size.cx);
            // Captions scroll with the gallery, so only the tallest one with its gap adds to the
            // height. Plain items are always in view, so their heights add up.
            nLabelTerm = std::max<int>(nLabelTerm, size.cy + pPalette->GetGroupOffset());
        } else {
            nMenuWidth = std::max<int>(nMenuWidth, size.cx + nItemExtra);
            nPlainHeight += size.cy;
        }
    }
    // The bar's font must be out of the device context before the context is released on return.
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
    // With menu rows of 132, captions of 80, icons of 48 by 40 and a bar of 17, the width is
    // max(132, 80 + 17) = 132. Plain items of 66 in all and a caption term of 23 make the height
    // 40 + 66 + 23 = 129.
    return CSize(std::max<int>(nMenuWidth, std::max<int>(nLabelWidth, sizeItem.cx) + ::GetSystemMetrics(SM_CXVSCROLL)),
                 sizeItem.cy + nPlainHeight + nLabelTerm);
}

void CZaraRibbonPanel::DrawPalette(CDC* pDC)
{
    CZaraRibbonPaletteButton* pPalette = DYNAMIC_DOWNCAST(CZaraRibbonPaletteButton, m_pOwnerElement);
    if (pPalette == nullptr)
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (m_pHostMenuBar != nullptr) {
        // The plain items' areas are filled as menu rows; a list that keeps
        // the menu's image column fills the whole panel, so that the column
        // runs through the gallery.
        const BOOL bUndo = pPalette->IsKindOf(RUNTIME_CLASS(CZaraRibbonUndoButton));
        const BOOL bImageColumn = pPalette->m_bMenuImageColumn && !bUndo;
        const BOOL bNoImageColumn = m_pHostMenuBar->m_bNoImageColumn;
        // The host's flag is cleared just for these fills and put back after them, since it
        // belongs to the menu bar and not to this panel.
        m_pHostMenuBar->m_bNoImageColumn = FALSE;
        if (!m_rectBottomMenuArea.IsRectEmpty() && !bImageColumn && !bUndo)
            pLook->OnFillBarBackground(pDC, m_pHostMenuBar, m_rectBottomMenuArea, m_rectBottomMenuArea, FALSE);
        if (!m_rectTopMenuArea.IsRectEmpty() && !bImageColumn)
            pLook->OnFillBarBackground(pDC, m_pHostMenuBar, m_rectTopMenuArea, m_rectTopMenuArea, FALSE);
        if (bImageColumn)
            pLook->OnFillBarBackground(pDC, m_pHostMenuBar, m_rectPanel, m_rectPanel, FALSE);
        m_pHostMenuBar->m_bNoImageColumn = bNoImageColumn;
    }

    // Scrolled cells can have rectangles that reach over the plain items. The clipping keeps them
    // out of there, and off the pixel on each side where the separator lines go.
    CRect rectClip = m_rectPanel;
    if (!m_rectTopMenuArea.IsRectEmpty())
        rectClip.top = m_rectTopMenuArea.bottom + 1;
    if (!m_rectBottomMenuArea.IsRectEmpty())
        rectClip.bottom = m_rectBottomMenuArea.top - 1;
    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(rectClip);
    pDC->SelectClipRgn(&rgnClip);

    CZaraToolBarImages& images = pPalette->GetImages();
    // The series opened here stays open while the cells draw; the same flag guards the closing
    // call, so the two stay paired.
    const BOOL bImages = images.GetCount() > 0;
    CZaraDrawState ds;
    if (bImages) {
        zara::ribbon::RefreshStateImages(images, pPalette->m_clrImagesFace);
        const CSize sizeImage = pPalette->GetItemImageSize();
        images.PrepareDraw(ds, sizeImage.cx, sizeImage.cy);
    }
    const BOOL bScrollBar = m_pVertScrollBar != nullptr && m_pVertScrollBar->GetSafeHwnd() != nullptr &&
                            m_pVertScrollBar->IsWindowVisible() && GetParentWnd() != nullptr;
    int nScrollLeft = m_rectPanel.right;
    // Window rectangles are in screen coordinates, the cells in those of the parent window, so the
    // bar's left edge is converted before the two are compared.
    if (bScrollBar) {
        CRect rectScroll;
        m_pVertScrollBar->GetWindowRect(rectScroll);
        GetParentWnd()->ScreenToClient(rectScroll);
        nScrollLeft = rectScroll.left;
    }
    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        if (!IsGalleryCell(pElem) || pElem->GetRect().IsRectEmpty())
            continue;
        // A cell reaching under the visible bar is narrowed just for its drawing: with the bar at
        // 183, one ending at 200 is drawn to 183. Its layout rectangle is put back so that hit
        // testing and scrolling see no change.
        const CRect rectSaved = pElem->GetRect();
        if (bScrollBar && rectSaved.right > nScrollLeft)
            pElem->SetRect(CRect(rectSaved.left, rectSaved.top, nScrollLeft, rectSaved.bottom));
        pElem->OnDraw(pDC);
        pElem->SetRect(rectSaved);
    }
    if (bImages)
        images.EndDraw(ds);
    // The clipping has to go before the plain items are drawn, as they lie outside it.
    pDC->SelectClipRgn(nullptr);

    for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        if (IsGalleryCell(pElem) || pElem->GetRect().IsRectEmpty())
            continue;
        pElem->m_bGalleryPopupItem = TRUE;
        pElem->OnDraw(pDC);
    }

    // Lines part the gallery from the items above and below it.
    if (!m_rectTopMenuArea.IsRectEmpty()) {
        const CRect rectLine(m_rectTopMenuArea.left, m_rectTopMenuArea.bottom, m_rectTopMenuArea.right,
                             m_rectTopMenuArea.bottom + 1);
        pLook->OnDrawSeparator(pDC, m_pHostMenuBar, rectLine, FALSE);
    }
    // With the bottom items starting at 260 the line covers the row of pixels at 259, just below
    // the clipped gallery.
    if (!m_rectBottomMenuArea.IsRectEmpty()) {
        const CRect rectLine(m_rectBottomMenuArea.left, m_rectBottomMenuArea.top - 1, m_rectBottomMenuArea.right,
                             m_rectBottomMenuArea.top);
        pLook->OnDrawSeparator(pDC, m_pHostMenuBar, rectLine, FALSE);
    }
}
