// The bar's mouse: the element under the pointer is highlighted, takes
// presses and releases and repeats while held; presses elsewhere go to the
// active category or, on the caption, to the frame.

#include "CZaraRibbonBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraBaseRibbonElement.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraVisualManager.h"
#include "ZaraMouseLeaveTimer.h"

#include <optional>

namespace {

// An element's action may close the frame and this bar with it: the bar
// reads itself again only while the window it had still stands and is
// still its own.
bool BarStillStands(const CZaraRibbonBar* pBar, HWND hwndBar)
{
    return hwndBar != nullptr && ::IsWindow(hwndBar) && CWnd::FromHandlePermanent(hwndBar) == pBar;
}

}  // namespace

void CZaraRibbonBar::ForgetElement(CZaraBaseRibbonElement* pElement)
{
    if (pElement == nullptr)
        return;
    if (m_pHighlighted != nullptr && pElement->Find(m_pHighlighted) != nullptr)
        m_pHighlighted = nullptr;
    if (m_pPressed != nullptr && pElement->Find(m_pPressed) != nullptr)
        m_pPressed = nullptr;
}

CZaraBaseRibbonElement* CZaraRibbonBar::HitTest(CPoint point, BOOL bCheckActiveCategory, BOOL bCheckPanelCaption)
{
    if (m_pMainButton != nullptr && m_pMainButton->GetRect().PtInRect(point))
        return m_pMainButton;
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i) {
        CZaraRibbonTab& tab = m_arCategories[i]->GetTab();
        if (tab.GetRect().PtInRect(point) && IsCategoryShown(m_arCategories[i]))
            return &tab;
    }
    if (CZaraBaseRibbonElement* pElem = m_TabElements.HitTest(point))
        return pElem->HitTest(point);
    if (!m_QAToolbar.GetRect().IsRectEmpty())
        if (CZaraBaseRibbonElement* pElem = m_QAToolbar.HitTest(point))
            return pElem->HitTest(point);
    for (INT_PTR i = 0; i < m_arCaptionElements.GetSize(); ++i)
        if (m_arCaptionElements[i]->GetRect().PtInRect(point))
            return m_arCaptionElements[i]->HitTest(point);
    for (INT_PTR i = 0; i < m_arFrameButtons.GetSize(); ++i)
        if (m_arFrameButtons[i]->GetRect().PtInRect(point))
            return m_arFrameButtons[i];
    if (bCheckActiveCategory && m_pActiveCategory != nullptr && (m_dwHideFlags & 1) == 0)
        return m_pActiveCategory->HitTest(point, bCheckPanelCaption);
    return nullptr;
}

CRect CZaraRibbonBar::GetCaptionHitRect() const
{
    CRect rect = m_rectCaption;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (pLook->IsRibbonBackstageMode() ||
        (m_bBackstageActive && (pLook->IsRibbonBackstageViewOwnerDraw() || m_bBackstageShown)))
        rect.bottom += m_nCaptionExtraHeight;
    return rect;
}

CZaraBaseRibbonElement* CZaraRibbonBar::GetDroppedDown()
{
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
        if (m_arCategories[i]->GetTab().IsDroppedDown())
            return &m_arCategories[i]->GetTab();
    if (CZaraBaseRibbonElement* pElem = m_TabElements.GetDroppedDown())
        return pElem;
    return m_pActiveCategory != nullptr ? m_pActiveCategory->GetDroppedDown() : nullptr;
}

CZaraBaseRibbonElement* CZaraRibbonBar::GetFocused()
{
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
        if (m_arCategories[i]->GetTab().IsFocused() || m_arCategories[i]->GetTab().IsHighlighted())
            if (m_nKeyboardNavLevel >= 0 || m_arCategories[i]->GetTab().IsFocused())
                return &m_arCategories[i]->GetTab();
    if (CZaraBaseRibbonElement* pElem = m_TabElements.GetFocused())
        return pElem;
    return m_pActiveCategory != nullptr ? m_pActiveCategory->GetFocused() : nullptr;
}

void CZaraRibbonBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    const HWND hwndBar = GetSafeHwnd();
    CZaraControlBar::OnLButtonDown(nFlags, point);
    if (!DeactivateKeyboardFocus(TRUE))
        return;
    if (CZaraBaseRibbonElement* pDropped = GetDroppedDown())
        pDropped->ClosePopup();
    if (!BarStillStands(this, hwndBar))
        return;

    // The frame's system menu sits at the left end of the caption.
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (((m_dwHideFlags & 2) != 0 || Is2010Look()) &&
        (!m_bBackstageActive || (!pLook->IsRibbonBackstageViewOwnerDraw() && !m_bBackstageShown))) {
        CRect rectSysMenu = m_rectCaption;
        rectSysMenu.right = rectSysMenu.left + rectSysMenu.Height();
        // With the quick access toolbar in the caption, up to the toolbar.
        if (m_bReplaceFrameCaption && m_bQuickAccessToolbarOnTop && !m_QAToolbar.GetRect().IsRectEmpty())
            rectSysMenu.right = m_QAToolbar.GetRect().left - 1;
        if (rectSysMenu.PtInRect(point)) {
            CPoint ptMenu(m_rectCaption.left, m_rectCaption.bottom);
            ClientToScreen(&ptMenu);
            ShowSysMenu(ptMenu);
            return;
        }
    }

    OnMouseMove(nFlags, point);
    if (!BarStillStands(this, hwndBar))
        return;
    CZaraBaseRibbonElement* pElem = HitTest(point);
    if (pElem != nullptr) {
        // The press may close the frame, or empty what holds the element.
        CZaraAliveCheck elemAlive(pElem->Lifeline());
        pElem->OnLButtonDown(point);
        if (!BarStillStands(this, hwndBar) || elemAlive.IsGone())
            return;
        // A system button acts when released over it while pressed.
        if (pElem->IsCaptionButton())
            pElem->m_bIsPressed = TRUE;
        pElem->m_bIsFocused = TRUE;
        CRect rect = pElem->GetRect();
        rect.InflateRect(1, 1);
        RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        m_pPressed = pElem;
    } else if (GetCaptionHitRect().PtInRect(point)) {
        // An application's popup may close the frame as it closes.
        if (CZaraPopupMenu* pActive = CZaraPopupMenu::GetActive()) {
            pActive->SendMessage(WM_CLOSE);
            if (!BarStillStands(this, hwndBar))
                return;
        }
        if (m_rectNoClick.PtInRect(point))
            return;
        // The frame is dragged by its caption.
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
        return;
    } else if ((m_dwHideFlags & 1) == 0 && m_pActiveCategory != nullptr) {
        CZaraBaseRibbonElement* pPressed = m_pActiveCategory->OnLButtonDown(point);
        if (!BarStillStands(this, hwndBar))
            return;
        m_pPressed = pPressed;
    }

    int nDelay = m_nAutoRepeatDelay;
    if (m_pPressed != nullptr && m_pPressed->IsAutoRepeatMode(nDelay)) {
        SetTimer(kTimerAutoRepeat, (UINT)nDelay, nullptr);
        m_bAutoCommandTimer = TRUE;
    }
}

void CZaraRibbonBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    const HWND hwndBar = GetSafeHwnd();
    CZaraControlBar::OnLButtonUp(nFlags, point);
    StopAutoRepeat();
    // The active category's elements hear the release from their panel,
    // as they heard the press. A release that runs a command may take the
    // bar with the frame.
    if (CZaraBaseRibbonElement* pElem = HitTest(point)) {
        CZaraAliveCheck elemAlive(pElem->Lifeline());
        pElem->OnLButtonUp(point);
        if (!BarStillStands(this, hwndBar))
            return;
        if (elemAlive.IsAlive()) {
            pElem->m_bIsFocused = FALSE;
            pElem->Redraw();
        }
    }
    if (m_pActiveCategory != nullptr)
        m_pActiveCategory->OnLButtonUp(point);
    if (!BarStillStands(this, hwndBar))
        return;
    // An element deleted meanwhile was forgotten (ForgetElement): what is
    // still pressed stands.
    if (m_pPressed != nullptr) {
        CZaraBaseRibbonElement* pPressed = m_pPressed;
        m_pPressed = nullptr;
        pPressed->m_bIsFocused = FALSE;
        if (pPressed->IsCaptionButton())
            pPressed->m_bIsPressed = FALSE;
        pPressed->Redraw();
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        ScreenToClient(&ptCursor);
        OnMouseMove(0, ptCursor);
    }
}

void CZaraRibbonBar::OnMouseMove(UINT nFlags, CPoint point)
{
    const HWND hwndBar = GetSafeHwnd();
    CZaraControlBar::OnMouseMove(nFlags, point);
    if (point == CPoint(-1, -1)) {
        m_bTracked = FALSE;
    } else {
        if (!m_bTracked && GetSafeHwnd() != nullptr) {
            m_bTracked = TRUE;
            TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
            zara::StartMouseLeaveTimer(&track);
        }
        if ((nFlags & MK_LBUTTON) == 0 && m_pPressed != nullptr)
            m_pPressed->m_bIsFocused = FALSE;
    }

    CZaraBaseRibbonElement* pHit = point == CPoint(-1, -1) ? nullptr : HitTest(point, TRUE);
    if (pHit != m_pHighlighted) {
        PopTooltip();
        // A gallery's icon tells the frame of its highlight: the handler
        // may close the frame, or empty what holds the icon, the icon the
        // pointer reached with it.
        if (CZaraBaseRibbonElement* pOld = m_pHighlighted) {
            m_pHighlighted = nullptr;
            pOld->m_bIsHighlighted = FALSE;
            CZaraAliveCheck oldAlive(pOld->Lifeline());
            bool bHitGone = false;
            {
                std::optional<CZaraAliveCheck> hitAlive;
                if (pHit != nullptr)
                    hitAlive.emplace(pHit->Lifeline());
                pOld->OnHighlight(FALSE);
                if (hwndBar != nullptr && !BarStillStands(this, hwndBar))
                    return;
                bHitGone = hitAlive.has_value() && hitAlive->IsGone();
            }
            if (oldAlive.IsAlive())
                pOld->Redraw();
            if (bHitGone)
                pHit = nullptr;
        }
        if (pHit != nullptr && ((nFlags & MK_LBUTTON) == 0 || pHit->IsFocused())) {
            m_pHighlighted = pHit;
            pHit->m_bIsHighlighted = TRUE;
            CZaraAliveCheck hitAlive(pHit->Lifeline());
            pHit->OnHighlight(TRUE);
            if (hwndBar != nullptr && !BarStillStands(this, hwndBar))
                return;
            if (hitAlive.IsGone())
                return;
            pHit->Redraw();
            // A dragged element sends its command as it moves.
            pHit->OnMouseMove(point);
            if (hwndBar != nullptr && !BarStillStands(this, hwndBar))
                return;
        }
        if (GetSafeHwnd() != nullptr)
            UpdateWindow();
    } else if (pHit != nullptr) {
        if (!pHit->m_bIsHighlighted) {
            pHit->m_bIsHighlighted = TRUE;
            pHit->Redraw();
        }
        pHit->OnMouseMove(point);
        if (hwndBar != nullptr && !BarStillStands(this, hwndBar))
            return;
    }
    // Minimised or not: the pointer leaving the category ends its hover.
    if (m_pActiveCategory != nullptr)
        m_pActiveCategory->OnMouseMove(point);
}

LRESULT CZaraRibbonBar::OnMouseLeave(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    OnMouseMove(0, CPoint(-1, -1));
    return 0;
}

void CZaraRibbonBar::OnCancelMode()
{
    const HWND hwndBar = GetSafeHwnd();
    CZaraControlBar::OnCancelMode();
    if (!DeactivateKeyboardFocus(FALSE))
        return;
    StopAutoRepeat();
    m_bTracked = FALSE;
    PopTooltip();
    // A gallery's icon tells the frame it is highlighted no more: the
    // handler may close the frame (on its deactivation, say), or empty what
    // holds the icon.
    if (m_pActiveCategory != nullptr) {
        const BOOL bCategoryStands = m_pActiveCategory->OnCancelMode();
        if (hwndBar != nullptr && !BarStillStands(this, hwndBar))
            return;
        if (!bCategoryStands)
            return;
    }
    if (m_pHighlighted != nullptr) {
        CZaraBaseRibbonElement* pElem = m_pHighlighted;
        m_pHighlighted = nullptr;
        pElem->m_bIsHighlighted = FALSE;
        pElem->m_bIsFocused = FALSE;
        CZaraAliveCheck elemAlive(pElem->Lifeline());
        pElem->OnHighlight(FALSE);
        if (hwndBar != nullptr && !BarStillStands(this, hwndBar))
            return;
        if (elemAlive.IsAlive())
            pElem->Redraw();
        if (pElem == m_pPressed)
            m_pPressed = nullptr;
    }
    if (m_pPressed != nullptr) {
        m_pPressed->m_bIsHighlighted = FALSE;
        m_pPressed->m_bIsFocused = FALSE;
        m_pPressed->Redraw();
        m_pPressed = nullptr;
    }
    m_bKeyTipsRequested = FALSE;
    StopKeyTipTimer();
}

void CZaraRibbonBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerAutoRepeat) {
        // Repeats while the held element stays under the pointer.
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        ScreenToClient(&ptCursor);
        if (m_pPressed == nullptr || m_pPressed->GetRect().IsRectEmpty())
            StopAutoRepeat();
        else if (m_pPressed->GetRect().PtInRect(ptCursor))
            m_pPressed->OnAutoRepeat();
        return;
    }
    if (nIDEvent == kTimerKeyTips) {
        StopKeyTipTimer();
        if ((::GetAsyncKeyState(VK_MENU) & 0x8000) != 0 && m_nKeyboardNavLevel < 0) {
            m_bKeyTipsRequested = TRUE;
            ShowKeyTips();
        }
        return;
    }
    CZaraControlBar::OnTimer(nIDEvent);
}

void CZaraRibbonBar::StopAutoRepeat()
{
    if (m_bAutoCommandTimer && GetSafeHwnd() != nullptr)
        KillTimer(kTimerAutoRepeat);
    m_bAutoCommandTimer = FALSE;
}

void CZaraRibbonBar::StopKeyTipTimer()
{
    if (m_bKeyTipTimer && GetSafeHwnd() != nullptr)
        KillTimer(kTimerKeyTips);
    m_bKeyTipTimer = FALSE;
}
