// The category's keyboard: Tab and the arrows move the highlight among the
// elements of its panels, scrolling the panels when the move leaves the
// shown part; Enter and Space run the highlighted element.

#include "CZaraRibbonCategory.h"

#include "CZaraAliveCheck.h"
#include "CZaraBaseRibbonElement.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "ZaraRibbonAccessibility.h"

BOOL CZaraRibbonCategory::OnKey(UINT nChar)
{
    if (nChar == VK_RETURN || nChar == VK_SPACE) {
        CZaraBaseRibbonElement* pFocused = GetFocused();
        if (pFocused == nullptr)
            return FALSE;
        pFocused->OnKey(FALSE);
        return TRUE;
    }
    if (nChar != VK_TAB && nChar != VK_LEFT && nChar != VK_RIGHT && nChar != VK_UP && nChar != VK_DOWN)
        return FALSE;

    CZaraRibbonElementArray arElements;
    if (m_pParentRibbonBar != nullptr)
        m_pParentRibbonBar->SetCollectingForKeyboard(TRUE);
    GetVisibleElements(arElements);
    if (m_pParentRibbonBar != nullptr)
        m_pParentRibbonBar->SetCollectingForKeyboard(FALSE);
    if (arElements.IsEmpty())
        return FALSE;

    CZaraBaseRibbonElement* pFocused = GetFocused();
    CZaraBaseRibbonElement* pNext = nullptr;
    if (pFocused != nullptr) {
        int nScroll = 0;
        pNext = CZaraRibbonBar::FindNextElement((int)nChar, arElements, m_rect, pFocused,
                                                !m_ScrollLeft.GetRect().IsRectEmpty(),
                                                !m_ScrollRight.GetRect().IsRectEmpty(), nScroll);
        switch (nScroll) {
        case 1:
        case -1:
            // The panels move one step; the focus stays and the key counts
            // as not used.
            ScrollHorz(nScroll < 0);
            break;
        case 2: pNext = GetLastVisibleElement(); break;
        case -2: pNext = GetFirstVisibleElement(); break;
        default: break;
        }
    } else {
        for (INT_PTR i = 0; i < arElements.GetSize() && pNext == nullptr; ++i)
            if (arElements[i]->IsTabStop() && !arElements[i]->GetRect().IsRectEmpty())
                pNext = arElements[i];
    }
    if (pNext == nullptr)
        return FALSE;
    if (pNext == pFocused)
        return TRUE;

    // The focused edit giving up the keyboard hands its text on, and the
    // search that runs may close the frame, or empty a panel and take the
    // element left or the one the key moves to with it. The bar gone, the
    // key is used up and nothing of this category is read; an element
    // gone is not touched again.
    CZaraLifeline noElement;  // watched where there is no element to watch
    CZaraAliveCheck focusedAlive(pFocused != nullptr ? pFocused->Lifeline() : noElement);
    CZaraAliveCheck nextAlive(pNext->Lifeline());
    if (m_pParentRibbonBar != nullptr && !m_pParentRibbonBar->DeactivateKeyboardFocus(FALSE))
        return TRUE;
    if (pFocused != nullptr && focusedAlive.IsAlive()) {
        // Leaving key-tip mode may have taken the focus from it already.
        const BOOL bStillFocused = pFocused->m_bIsFocused;
        pFocused->m_bIsHighlighted = FALSE;
        pFocused->m_bIsPressed = FALSE;
        pFocused->m_bIsFocused = FALSE;
        if (bStillFocused) {
            CZaraAliveCheck barAlive(m_pParentRibbonBar);
            pFocused->OnSetFocus(FALSE);
            if (barAlive.IsGone())
                return TRUE;
        }
        if (focusedAlive.IsAlive())
            pFocused->Redraw();
    }
    if (nextAlive.IsGone())
        return TRUE;
    pNext->m_bIsHighlighted = TRUE;
    pNext->m_bIsFocused = TRUE;
    {
        CZaraAliveCheck barAlive(m_pParentRibbonBar);
        pNext->OnSetFocus(TRUE);
        if (barAlive.IsGone() || nextAlive.IsGone())
            return TRUE;
    }
    pNext->Redraw();

    if (m_pParentMenuBar != nullptr) {
        CZaraRibbonElementArray arVisible;
        GetVisibleElements(arVisible);
        zara::ribbon::NotifyKeyboardFocus(m_pParentMenuBar, arVisible, pNext);
    }
    return TRUE;
}

CZaraBaseRibbonElement* CZaraRibbonCategory::GetFirstVisibleElement()
{
    if (m_arPanels.IsEmpty())
        return nullptr;
    if (m_nScrollOffset > 0)
        ScrollHorz(TRUE, m_nScrollOffset);
    CZaraRibbonPanel* pPanel = m_arPanels[0];
    if (pPanel->IsShownCollapsed())
        return &pPanel->GetDefaultButton();
    return pPanel->GetCount() > 0 ? pPanel->GetElement(0) : nullptr;
}

CZaraBaseRibbonElement* CZaraRibbonCategory::GetLastVisibleElement()
{
    if (m_arPanels.IsEmpty())
        return nullptr;
    while (!m_ScrollRight.GetRect().IsRectEmpty())
        if (!ScrollHorz(FALSE))
            break;
    CZaraRibbonPanel* pPanel = m_arPanels[m_arPanels.GetSize() - 1];
    if (pPanel->IsShownCollapsed())
        return &pPanel->GetDefaultButton();
    return pPanel->GetCount() > 0 ? pPanel->GetElement(pPanel->GetCount() - 1) : nullptr;
}

void CZaraRibbonCategory::EnsureVisible(CZaraBaseRibbonElement* pElement)
{
    if (pElement == nullptr || m_rect.IsRectEmpty())
        return;
    const CRect rectElem = pElement->GetRect();
    if (!rectElem.IsRectEmpty()) {
        if (rectElem.left < m_rect.left - 2)
            ScrollHorz(TRUE, m_rect.left + 4 - rectElem.left);
        else if (rectElem.right > m_rect.right + 2)
            ScrollHorz(FALSE, rectElem.right - (m_rect.right - 4));
        return;
    }

    // Not shown: its panel is collapsed or scrolled out of view.
    CZaraRibbonPanel* pPanel = pElement->GetParentPanel();
    const int nPanel = GetPanelIndex(pPanel);
    if (nPanel < 0)
        return;
    int nFirstShown = -1;
    int nLastShown = -1;
    for (int i = 0; i < GetPanelCount(); ++i) {
        if (m_arPanels[i]->GetRect().IsRectEmpty())
            continue;
        if (nFirstShown < 0)
            nFirstShown = i;
        nLastShown = i;
    }
    const CRect rectWork = GetWorkingRect();
    if (nFirstShown >= 0 && nPanel < nFirstShown) {
        while ((pPanel->GetRect().IsRectEmpty() || pPanel->GetRect().left < rectWork.left) && ScrollHorz(TRUE)) {
        }
    } else if (nLastShown >= 0 && nPanel > nLastShown) {
        // Scrolling right always moves; it stops where nothing lies further
        // right (a panel the mode hides is never reached).
        while ((pPanel->GetRect().IsRectEmpty() || pPanel->GetRect().right > rectWork.right) &&
               !m_ScrollRight.GetRect().IsRectEmpty() && ScrollHorz(FALSE)) {
        }
    }
}
