// The panel's keyboard in a popup: the arrows and Tab move the highlight
// with the ribbon bar's spatial search, Home and End and mnemonics in a
// menu, Enter and Space run the highlighted element, Left closes a sub-menu
// and Right opens one.

#include "CZaraRibbonPanel.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraKeyboardManager.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonPaletteButton.h"
#include "CZaraRibbonPaletteIcon.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "ZaraRibbonAccessibility.h"

namespace {

BOOL IsPaletteIcon(CZaraBaseRibbonElement* pElem)
{
    return pElem->IsKindOf(RUNTIME_CLASS(CZaraRibbonPaletteIcon));
}

}  // namespace

// A gallery popup holds its plain items before its icons, but shows those
// not on top below the gallery: keys start on top, then in the gallery,
// and end below it.
CZaraBaseRibbonElement* CZaraRibbonPanel::GetFirstTabStop() const
{
    const INT_PTR nCount = m_arPanelElements.GetSize();
    if (DYNAMIC_DOWNCAST(CZaraRibbonPaletteButton, m_pOwnerElement) != nullptr) {
        for (INT_PTR i = 0; i < nCount; ++i) {
            CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
            if (!IsPaletteIcon(pElem) && pElem->m_nPaletteValue != 0)
                if (CZaraBaseRibbonElement* pStop = pElem->GetFirstTabStop())
                    return pStop;
        }
        for (INT_PTR i = 0; i < nCount; ++i)
            if (IsPaletteIcon(m_arPanelElements[i]))
                if (CZaraBaseRibbonElement* pStop = m_arPanelElements[i]->GetFirstTabStop())
                    return pStop;
    }
    for (INT_PTR i = 0; i < nCount; ++i)
        if (CZaraBaseRibbonElement* pStop = m_arPanelElements[i]->GetFirstTabStop())
            return pStop;
    return nullptr;
}

CZaraBaseRibbonElement* CZaraRibbonPanel::GetLastTabStop() const
{
    const INT_PTR nCount = m_arPanelElements.GetSize();
    if (DYNAMIC_DOWNCAST(CZaraRibbonPaletteButton, m_pOwnerElement) != nullptr) {
        for (INT_PTR i = nCount - 1; i >= 0; --i) {
            CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
            if (!IsPaletteIcon(pElem) && pElem->m_nPaletteValue == 0)
                if (CZaraBaseRibbonElement* pStop = pElem->GetFirstTabStop())
                    return pStop;
        }
        for (INT_PTR i = nCount - 1; i >= 0; --i)
            if (IsPaletteIcon(m_arPanelElements[i]))
                if (CZaraBaseRibbonElement* pStop = m_arPanelElements[i]->GetFirstTabStop())
                    return pStop;
    }
    for (INT_PTR i = nCount - 1; i >= 0; --i)
        if (CZaraBaseRibbonElement* pStop = m_arPanelElements[i]->GetLastTabStop())
            return pStop;
    return nullptr;
}

BOOL CZaraRibbonPanel::SetFocused(CZaraBaseRibbonElement* pElem)
{
    CZaraBaseRibbonElement* pOld = GetFocused();
    if (pElem == pOld)
        return TRUE;
    // A gallery icon tells the frame of its highlight, and an edit giving up
    // or taking the keyboard hands its text on: the handler or the search
    // may close the popup or the frame, and this panel with it, or empty
    // the panel. An element gone is not touched again.
    CZaraAliveCheck alive(GetParentWnd(), m_lifeline);
    CZaraLifeline noElement;  // watched where there is no element to watch
    CZaraAliveCheck newAlive(pElem != nullptr ? pElem->Lifeline() : noElement);
    if (pOld != nullptr) {
        CZaraAliveCheck oldAlive(pOld->Lifeline());
        pOld->m_bIsFocused = FALSE;
        pOld->OnSetFocus(FALSE);
        if (alive.IsGone())
            return FALSE;
        if (oldAlive.IsAlive() && pOld->m_bIsHighlighted) {
            pOld->m_bIsHighlighted = FALSE;
            if (m_pHotElement == pOld)
                m_pHotElement = nullptr;
            pOld->OnHighlight(FALSE);
            if (alive.IsGone())
                return FALSE;
        }
        if (oldAlive.IsGone() || newAlive.IsGone())
            return FALSE;
        pOld->Redraw();
    }
    if (pElem != nullptr) {
        pElem->m_bIsFocused = TRUE;
        pElem->OnSetFocus(TRUE);
        if (alive.IsGone() || newAlive.IsGone())
            return FALSE;
        pElem->m_bIsHighlighted = TRUE;
        m_pHotElement = pElem;
        pElem->OnHighlight(TRUE);
        if (alive.IsGone() || newAlive.IsGone())
            return FALSE;
        pElem->Redraw();
    }
    return TRUE;
}

CZaraRibbonBar* CZaraRibbonPanel::GetKeyTipBarShowingMe() const
{
    CZaraRibbonBar* pBar = m_pCategory != nullptr ? m_pCategory->GetParentRibbonBar() : nullptr;
    if (pBar == nullptr && m_pHostMenuBar != nullptr)
        pBar = m_pHostMenuBar->GetParentRibbonBar();
    return pBar != nullptr && pBar->GetKeyboardNavContext() == this ? pBar : nullptr;
}

BOOL CZaraRibbonPanel::OnKey(UINT nChar)
{
    if (m_arPanelElements.IsEmpty())
        return FALSE;
    if (m_pHotElement != nullptr && m_pHotElement->OnProcessKey(nChar))
        return TRUE;

    CZaraBaseRibbonElement* pNext = nullptr;
    switch (nChar) {
    case VK_RETURN: return ActivateHighlighted();
    case VK_SPACE: return m_bSpaceRunsCommand ? ActivateHighlighted() : FALSE;
    case VK_HOME:
    case VK_END:
        if (!m_bMenuLayout)
            return FALSE;
        pNext = nChar == VK_HOME ? GetFirstTabStop() : GetLastTabStop();
        break;
    default: break;
    }

    CZaraPopupMenu* pPopup = m_pHostMenuBar != nullptr ? DYNAMIC_DOWNCAST(CZaraPopupMenu, m_pHostMenuBar->GetParentFrame())
                                                        : nullptr;
    if (nChar == VK_LEFT && m_bMenuLayout && pPopup != nullptr && pPopup->GetParentPopupMenu() != nullptr &&
        (m_pHotElement == nullptr || !m_pHotElement->IsKeyTipFromText())) {
        if (CZaraRibbonBar* pBar = GetKeyTipBarShowingMe())
            pBar->ShowKeyTips(pBar->GetKeyboardNavBackContext(), FALSE);
        pPopup->CloseMenu(FALSE);
        return TRUE;
    }
    if (nChar == VK_RIGHT && m_bMenuLayout && m_pHotElement != nullptr && m_pHotElement->HasMenu() &&
        !m_pHotElement->IsDroppedDown()) {
        CZaraBaseRibbonElement* pElem = m_pHotElement;
        if (!ShowPopupOf(*pElem))
            return TRUE;
        if (CZaraPopupMenu* pSub = pElem->GetPopupMenu(); pSub != nullptr && pSub->GetSafeHwnd() != nullptr)
            pSub->SendMessage(WM_KEYDOWN, VK_HOME);
        return TRUE;
    }

    const BOOL bArrow = nChar == VK_TAB || nChar == VK_UP || nChar == VK_DOWN || nChar == VK_LEFT || nChar == VK_RIGHT;
    if (bArrow) {
        if (m_pHotElement == nullptr) {
            pNext = nChar == VK_RIGHT || nChar == VK_DOWN || nChar == VK_TAB ? GetFirstTabStop() : GetLastTabStop();
        } else {
            if (nChar == VK_UP || nChar == VK_DOWN)
                ScrollGalleryRowIntoView(nChar == VK_DOWN);
            CZaraRibbonElementArray arElements;
            GetVisibleElements(arElements);
            if (m_bTabStopsOnly) {
                // Only the search results.
                for (INT_PTR i = arElements.GetSize() - 1; i >= 0; --i)
                    if (!arElements[i]->IsSearchResultMode())
                        arElements.RemoveAt(i);
            }
            int nScroll = 0;
            pNext = CZaraRibbonBar::FindNextElement((int)nChar, arElements, m_rectPanel, m_pHotElement, FALSE, FALSE,
                                                    nScroll);
            if (pNext == nullptr && m_bMenuLayout && !m_bTabStopsOnly)
                pNext = nChar == VK_DOWN ? GetFirstTabStop() : GetLastTabStop();
        }
    } else if (pNext == nullptr) {
        if (!m_bMenuLayout)
            return FALSE;
        UINT nUpper = nChar;
        if (CZaraKeyboardManager::IsKeyPrintable(nChar))
            nUpper = CZaraKeyboardManager::TranslateCharToUpper(nChar);
        for (INT_PTR i = 0; i < m_arPanelElements.GetSize(); ++i) {
            CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
            if (pElem->OnMenuKey(nUpper))
                return TRUE;
            const CString& strText = pElem->GetText();
            const int nAmp = strText.Find(L'&');
            if (nAmp < 0 || nAmp == strText.GetLength() - 1)
                continue;
            const WCHAR ch = (WCHAR)(UINT_PTR)::CharUpperW((LPWSTR)(UINT_PTR)strText[nAmp + 1]);
            if (ch != (WCHAR)nUpper)
                continue;
            // The first match decides: a disabled element leaves all as it was.
            if (pElem->IsDisabled())
                return TRUE;
            if (!MoveKeyboardHighlight(pElem))
                return TRUE;  // used: the popup went with the panel
            return ActivateHighlighted();
        }
        return FALSE;
    }
    if (pNext == nullptr)
        return FALSE;
    // Used, also when the popup went with the panel: nothing more is read.
    MoveKeyboardHighlight(pNext);
    return TRUE;
}

void CZaraRibbonPanel::ScrollGalleryRowIntoView(BOOL bDown)
{
    if (DYNAMIC_DOWNCAST(CZaraRibbonPaletteButton, m_pOwnerElement) == nullptr ||
        DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, m_pHotElement) == nullptr)
        return;
    const CRect rectIcon = m_pHotElement->GetRect();
    const int h = rectIcon.Height();
    const CRect rectGallery = GetGalleryRect();
    int nMax = 0;
    if (m_pVertScrollBar != nullptr && m_pVertScrollBar->GetSafeHwnd() != nullptr) {
        SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE};
        m_pVertScrollBar->GetScrollInfo(&si);
        nMax = si.nMax - (int)si.nPage;
    }
    // The next row would leave the gallery: it scrolls by one row first.
    if (bDown) {
        if (rectIcon.bottom + h <= rectGallery.bottom || m_nFirstVisible > nMax - h)
            return;
        ScrollPalette(-h, TRUE);
    } else {
        if (rectIcon.top - h >= rectGallery.top || m_nFirstVisible < h)
            return;
        ScrollPalette(h, TRUE);
    }
    if (CWnd* pWnd = GetParentWnd(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->RedrawWindow(rectGallery, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (m_pVertScrollBar != nullptr && m_pVertScrollBar->GetSafeHwnd() != nullptr)
        m_pVertScrollBar->SetScrollPos(m_nFirstVisible, TRUE);
}

BOOL CZaraRibbonPanel::MoveKeyboardHighlight(CZaraBaseRibbonElement* pNext)
{
    if (pNext == m_pHotElement)
        return TRUE;
    if (CZaraRibbonBar* pBar = m_bMenuLayout ? GetKeyTipBarShowingMe() : nullptr)
        pBar->HideKeyTips();
    // The highlight of the mouse goes with the keyboard's; the highlight
    // notices may close the popup or the frame.
    CZaraAliveCheck alive(GetParentWnd(), m_lifeline);
    CZaraLifeline noElement;  // watched where there is no element to watch
    CZaraAliveCheck nextAlive(pNext != nullptr ? pNext->Lifeline() : noElement);
    CZaraBaseRibbonElement* pOldHot = m_pHotElement;
    CZaraAliveCheck oldHotAlive(pOldHot != nullptr ? pOldHot->Lifeline() : noElement);
    if (!SetFocused(pNext))
        return FALSE;
    if (pOldHot != nullptr && pOldHot != pNext && oldHotAlive.IsAlive() && pOldHot->m_bIsHighlighted) {
        pOldHot->m_bIsHighlighted = FALSE;
        pOldHot->OnHighlight(FALSE);
        if (alive.IsGone())
            return FALSE;
        if (nextAlive.IsGone())
            return FALSE;
        if (oldHotAlive.IsAlive())
            pOldHot->Redraw();
    }
    if (m_pHostMenuBar != nullptr) {
        CZaraRibbonElementArray arVisible;
        GetVisibleElements(arVisible);
        // The bar's accessible focus follows, so that it describes the
        // element the screen reader is told of.
        if (g_globalData.m_bEnableAccessibility) {
            for (INT_PTR i = 0; i < arVisible.GetSize(); ++i)
                if (arVisible[i] == pNext)
                    m_pHostMenuBar->SetAccessibleData((long)i + 1);
        }
        zara::ribbon::NotifyKeyboardFocus(m_pHostMenuBar, arVisible, pNext);
    }
    // A gallery brings the icon into its rows.
    if (DYNAMIC_DOWNCAST(CZaraRibbonPaletteButton, m_pOwnerElement) != nullptr)
        EnsurePaletteIconVisible(pNext, TRUE);
    // A popup that scrolls its rows brings the element into view.
    if (m_bScrolls && m_pHostMenuBar != nullptr && m_pHostMenuBar->GetSafeHwnd() != nullptr) {
        CRect rectClient;
        m_pHostMenuBar->GetClientRect(rectClient);
        const int nIndex = GetIndex(pNext);
        if (nIndex >= 0 && nIndex < m_nFirstVisible) {
            m_pHostMenuBar->SetOffset(nIndex);
            m_pHostMenuBar->RecalcButtonLocations();
        }
        for (int nOffset = m_pHostMenuBar->GetOffset(); pNext->GetRect().bottom > rectClient.bottom && nOffset < nIndex;) {
            m_pHostMenuBar->SetOffset(++nOffset);
            m_pHostMenuBar->RecalcButtonLocations();
        }
        m_pHostMenuBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    // The opener's hook is the application's: it may close the popup.
    if (CZaraBaseRibbonElement* pOwner = GetParentButton()) {
        pOwner->ReservedHookH(m_pHostMenuBar, pNext);
        if (alive.IsGone())
            return FALSE;
    }
    if (m_pHostMenuBar != nullptr)
        m_pHostMenuBar->OnChangeHighlighted(pNext);
    return alive.IsAlive();
}

BOOL CZaraRibbonPanel::ShowPopupOf(CZaraBaseRibbonElement& element)
{
    // Opening a menu may close the popup this panel lies in (the
    // application is told first); the panel and its elements went with it.
    const HWND hwndMenuBar = m_pHostMenuBar != nullptr ? m_pHostMenuBar->GetSafeHwnd() : nullptr;
    element.OnShowPopupMenu();
    return hwndMenuBar == nullptr || ::IsWindow(hwndMenuBar);
}

BOOL CZaraRibbonPanel::ActivateHighlighted()
{
    auto* pButton = DYNAMIC_DOWNCAST(CZaraRibbonButton, m_pHotElement);
    if (pButton == nullptr)
        return FALSE;
    if (m_pHostMenuBar != nullptr)
        m_pHostMenuBar->KillDelayedOpen();
    if (!pButton->HasMenu()) {
        if (pButton->IsDisabled())
            return TRUE;
        if (CZaraRibbonBar* pKeyTipBar = GetKeyTipBarShowingMe())
            pKeyTipBar->HideKeyTips();
        CZaraRibbonBar* pBar = pButton->GetParentRibbonBar();
        pButton->OnClick(pButton->GetRect().TopLeft());
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
            if (CFrameWnd* pFrame = pBar->GetTopLevelFrame())
                pFrame->SetFocus();
        return TRUE;
    }
    if (!ShowPopupOf(*pButton))
        return TRUE;
    if (CZaraPopupMenu* pSub = pButton->GetPopupMenu(); pSub != nullptr && pSub->GetSafeHwnd() != nullptr)
        pSub->SendMessage(WM_KEYDOWN, VK_HOME);
    return TRUE;
}
