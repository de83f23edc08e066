// The bar's keyboard: key-tip mode entered with Alt or F10, key tips shown
// level by level and narrowed as keys are typed, and the moves among the
// elements of a category with Tab and the arrows.

#include "CZaraRibbonBar.h"

#include "CZaraAliveCheck.h"

#include "CZaraBaseRibbonElement.h"
#include "CZaraDisableMenuAnimation.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonKeyTip.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonTab.h"
#include "CZaraToolTipCtrl.h"

// Keyboard mode runs on shared state: m_arKeyTips owns the tips of the level on show,
// m_strCurrKeys holds the keys typed so far, and m_nKeyboardNavLevel is -1 when the mode is off, 0
// for the top row and 1 inside a category or panel. OnSysKeyDown and OnSysKeyUp move the focus
// between frame and bar and run the delay timer. ShowKeyTips rebuilds the list for one level,
// ProcessKeyTipKey narrows it or fires an element, and DeactivateKeyboardFocus clears everything.
// FindNextElement stands apart: it works on the rectangles it is given and answers with an element
// or a scroll request.
BOOL (*CZaraRibbonBar::s_pfnIsShiftDown)() = []() -> BOOL { return (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; };
// Both key tests go through replaceable pointers, so the direction FindNextElement takes for Tab
// can be set without a real key press. The high bit of GetAsyncKeyState means the key is down at
// the moment of the call.
BOOL (*CZaraRibbonBar::s_pfnIsKeyDown)(int) = [](int nVirtKey) -> BOOL {
    return (::GetAsyncKeyState(nVirtKey) & 0x8000) != 0;
};

namespace {

// The keys a key tip answers to, upper-cased.
CString KeyTipKeys(const CZaraRibbonKeyTip* pTip)
{
    // An element can carry two sets of keys, one for itself and one for its menu; the tip knows
    // which of them it stands for.
    CString strKeys = pTip->IsMenuKey() ? pTip->GetElement()->GetMenuKeys() : pTip->GetElement()->GetKeys();
    strKeys.MakeUpper();
    return strKeys;
}

// A move that runs past the end (forward) or the start of the shown part:
// the category scrolls one step that way, or jumps to the other end when
// only the other button shows. FALSE when neither button shows.
BOOL ScrollAnswer(BOOL bForward, BOOL bLeft, BOOL bRight, int& nScroll)
{
    // The sign of nScroll is the direction and its size the distance: 1 is a step right, -2 a jump
    // back to the left end. Moving forward with both buttons showing gives 1, since the near
    // button is tested first.
    if (bForward ? bRight : bLeft)
        nScroll = bForward ? 1 : -1;
    else if (bForward ? bLeft : bRight)
        nScroll = bForward ? -2 : 2;
    else
        return FALSE;
    return TRUE;
}

// GetFocus sees the calling thread's windows only, so the answer is FALSE while another program
// has the focus.
BOOL IsFocusIn(CWnd* pWnd)
{
    HWND hwndFocus = ::GetFocus();
    return hwndFocus != nullptr && (hwndFocus == pWnd->GetSafeHwnd() || ::IsChild(pWnd->GetSafeHwnd(), hwndFocus));
}

}  // namespace

// ---- key tips

CWnd* CZaraRibbonBar::GetFocusCheckWnd() const
{
    return m_bOwnerHosted ? CWnd::GetOwner() : GetParentFrame();
}

// Replaces the tips on show with those of one level: a null pContext means the top row, otherwise
// a category or a panel. The old tips go even when an early return leaves no new ones.
void CZaraRibbonBar::ShowKeyTips(CObject* pContext, BOOL bSetFocus)
{
    if (!m_bKeyTipsEnabled || (m_dwHideFlags & 2) != 0)
        return;
    // The focus has to move before the check below, which refuses to show tips while the focus is
    // outside the frame or owner.
    if (bSetFocus && GetSafeHwnd() != nullptr)
        SetFocus();
    RemoveAllKeyTips();
    m_strCurrKeys.Empty();
    m_pKeyboardNavLevelParent = nullptr;
    m_pKeyboardNavLevelCurrent = pContext;

    CWnd* pCheck = GetFocusCheckWnd();
    if (pCheck == nullptr || pCheck->GetSafeHwnd() == nullptr || !IsFocusIn(pCheck))
        return;

    if (pContext != nullptr) {
        CZaraRibbonElementArray arElements;
        if (auto* pCategory = DYNAMIC_DOWNCAST(CZaraRibbonCategory, pContext)) {
            // With part of the bar hidden, a category has its elements collected only when it is
            // shown in a popup's menu bar.
            if (m_dwHideFlags == 0 || pCategory->GetParentMenuBar() != nullptr) {
                // The flag is up just for this call, so other callers of GetVisibleElements see it
                // cleared.
                m_bCollectingForKeyboard = TRUE;
                pCategory->GetVisibleElements(arElements);
                m_bCollectingForKeyboard = FALSE;
            }
        } else if (auto* pPanel = DYNAMIC_DOWNCAST(CZaraRibbonPanel, pContext)) {
            pPanel->GetElements(arElements);
            // A main panel gets no level to go back to; its parent level stays null.
            if (!pPanel->IsMainPanel())
                m_pKeyboardNavLevelParent = FindKeyTipBackContext(pPanel);
        }
        for (INT_PTR i = 0; i < arElements.GetSize(); ++i)
            arElements[i]->AddToKeyList(m_arKeyTips);
        m_nKeyboardNavLevel = 1;
    } else {
        // The application menu is open: its own key tips are shown.
        if (m_pMainButton != nullptr && m_pMainButton->IsDroppedDown())
            return;
        if (m_pMainButton != nullptr)
            m_arKeyTips.Add(new CZaraRibbonKeyTip(m_pMainButton, FALSE));
        m_nKeyboardNavLevel = 0;
        for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
            if (IsCategoryShown(m_arCategories[i]))
                m_arKeyTips.Add(new CZaraRibbonKeyTip(&m_arCategories[i]->GetTab(), FALSE));
        m_QAToolbar.AddToKeyList(m_arKeyTips);
        m_TabElements.AddToKeyList(m_arKeyTips);
        if (m_pExtraElement != nullptr)
            m_pExtraElement->AddToKeyList(m_arKeyTips);
        // Bit 1 of the hide flags takes the category area away; the highlight then starts on the
        // application button instead of the active tab.
        if (m_pActiveCategory != nullptr && (m_dwHideFlags & 1) == 0)
            m_pActiveCategory->GetTab().m_bIsHighlighted = TRUE;
        else if (m_pMainButton != nullptr)
            m_pMainButton->m_bIsHighlighted = TRUE;
        // An empty rectangle means the caption element has no place in the layout, so a tip would
        // have nothing to sit on.
        for (INT_PTR i = 0; i < m_arCaptionElements.GetSize(); ++i)
            if (!m_arCaptionElements[i]->GetRect().IsRectEmpty())
                m_arKeyTips.Add(new CZaraRibbonKeyTip(m_arCaptionElements[i], FALSE));
    }
    // FALSE is enough here: the tips are new and have no windows yet, so they are placed anyway.
    UpdateKeyTips(FALSE);
    RepaintBar();
}

// Finds the level that encloses a popup panel: the parent menu's panel or category, or the
// category of the element that opened the popup. Null means there is no level to return to.
CObject* CZaraRibbonBar::FindKeyTipBackContext(CZaraRibbonPanel* pPanel) const
{
    CZaraBaseRibbonElement* pOpener = pPanel->GetParentButton();
    CObject* pBack = nullptr;
    // A panel opened from a quick access button does not start from its own category, which may
    // not be the one on show.
    CZaraRibbonCategory* pCandidate = pOpener != nullptr && pOpener->IsQATMode() ? nullptr : pPanel->GetParentCategory();
    if (CZaraRibbonPanelMenuBar* pMenuBar = pPanel->GetParentMenuBar()) {
        auto* pPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, pMenuBar->GetParentFrame());
        CZaraPopupMenu* pParentPopup = pPopup != nullptr ? pPopup->GetParentPopupMenu() : nullptr;
        if (auto* pParentMenu = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, pParentPopup)) {
            pBack = pParentMenu->GetRibbonBar().GetPanel();
            if (pBack == nullptr)
                pCandidate = pParentMenu->GetRibbonBar().GetCategory();
        } else if (pPopup != nullptr && pPopup->GetParentRibbonElement() != nullptr) {
            pCandidate = pPopup->GetParentRibbonElement()->GetParentCategory();
        }
    }
    // A category counts only while it is laid out; if it is, it takes precedence over a panel
    // found above.
    if (pCandidate != nullptr && !pCandidate->GetRect().IsRectEmpty())
        pBack = pCandidate;
    return pBack;
}

// CharUpperW treats a pointer value with a zero high word as a single character and returns it the
// same way, so 'f' becomes 'F' in place. KeyTipKeys upper-cases the other side of the comparison.
void CZaraRibbonBar::TranslateKeyTipChar(UINT& nChar)
{
    // Keys come as virtual keys: letters and digits are their characters.
    nChar = (UINT)(UINT_PTR)::CharUpperW((LPWSTR)(UINT_PTR)(WCHAR)nChar);
}

// TRUE means the key was used up, either by narrowing the tips or by firing an element. An
// unmatched key returns FALSE and leaves m_strCurrKeys as it was.
BOOL CZaraRibbonBar::ProcessKeyTipKey(UINT nChar)
{
    // Read as characters these codes would be '(' and '$', so they are turned away before the
    // translation.
    if (nChar == VK_DOWN || nChar == VK_HOME)
        return FALSE;
    TranslateKeyTipChar(nChar);
    const CString strTyped = m_strCurrKeys + (WCHAR)nChar;

    CZaraBaseRibbonElement* pChosen = nullptr;
    BOOL bMenuKey = FALSE;
    for (INT_PTR i = 0; i < m_arKeyTips.GetSize(); ++i) {
        const CString strKeys = KeyTipKeys(m_arKeyTips[i]);
        const int nTyped = m_strCurrKeys.GetLength();
        // A quick test of the next character alone; the full comparisons below are still needed.
        // With "F" typed and 'S' pressed, a tip "GS" passes here but matches neither "FS" nor a
        // longer key starting with it.
        if (strKeys.GetLength() <= nTyped || strKeys[nTyped] != (WCHAR)nChar)
            continue;
        // The element is remembered rather than the tip, because the tips may be deleted while its
        // command runs.
        if (strKeys == strTyped) {
            pChosen = m_arKeyTips[i]->GetElement();
            bMenuKey = m_arKeyTips[i]->IsMenuKey();
            break;
        }
        if (strKeys.Left(strTyped.GetLength()) == strTyped) {
            m_strCurrKeys = strTyped;
            UpdateKeyTips(FALSE);
            return TRUE;
        }
    }
    if (pChosen == nullptr)
        return FALSE;

    // The handle is copied now because the member cannot be read once the command has destroyed
    // the bar.
    const HWND hwndBar = GetSafeHwnd();
    if (hwndBar != nullptr && ::GetFocus() != hwndBar)
        SetFocus();
    BOOL bDone = FALSE;
    {
        // Lives to the end of the block, so a menu opened by OnKey appears without animation.
        CZaraDisableMenuAnimation noAnimation;
        bDone = pChosen->OnKey(bMenuKey);
    }
    // The element's command may have closed the frame, and this bar with
    // it: the bar is touched only while its window still stands.
    if (bDone && hwndBar != nullptr && ::IsWindow(hwndBar) && CWnd::FromHandlePermanent(hwndBar) == this)
        DeactivateKeyboardFocus(TRUE);
    return TRUE;
}

// Shows the tips that still fit the typed keys and hides the rest: after "F", "FS" and "FA" stay
// while "H" goes. With nothing typed, all are shown.
void CZaraRibbonBar::UpdateKeyTips(BOOL bReposition)
{
    if (m_bOwnerHosted)
        return;
    // A tip without a window is placed whatever the flag; the others move
    // only when asked (a popup's layout moved their elements).
    for (INT_PTR i = 0; i < m_arKeyTips.GetSize(); ++i) {
        CZaraRibbonKeyTip* pTip = m_arKeyTips[i];
        if (m_strCurrKeys.IsEmpty() || KeyTipKeys(pTip).Left(m_strCurrKeys.GetLength()) == m_strCurrKeys)
            pTip->Show(bReposition);
        else
            pTip->Hide();
    }
    // The tooltip is raised again after the tips so that they do not cover it, without taking the
    // focus.
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr && m_pToolTip->IsWindowVisible())
        m_pToolTip->SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Keeps the tip objects and the typed keys, so UpdateKeyTips can bring the same tips back.
void CZaraRibbonBar::HideKeyTips()
{
    for (INT_PTR i = 0; i < m_arKeyTips.GetSize(); ++i)
        m_arKeyTips[i]->Hide();
}

void CZaraRibbonBar::RemoveAllKeyTips()
{
    for (INT_PTR i = 0; i < m_arKeyTips.GetSize(); ++i) {
        CZaraRibbonKeyTip* pTip = m_arKeyTips[i];
        // The window goes while the object is still whole, and the delete follows here, so a tip
        // must not delete itself when its window is destroyed.
        if (pTip->GetSafeHwnd() != nullptr)
            pTip->DestroyWindow();
        delete pTip;
    }
    m_arKeyTips.RemoveAll();
}

// Returns FALSE when the bar was destroyed on the way; the caller must then not touch it again.
BOOL CZaraRibbonBar::DeactivateKeyboardFocus(BOOL bSetFocusToFrame)
{
    RemoveAllKeyTips();
    m_strCurrKeys.Empty();
    if (CZaraBaseRibbonElement* pFocused = GetFocused()) {
        // The flags are cleared before OnSetFocus, which can run code that looks at them or
        // deletes the element.
        pFocused->m_bIsHighlighted = FALSE;
        pFocused->m_bIsFocused = FALSE;
        // An edit giving up the focus hands its text on, and the search
        // that runs may close the frame with this bar or empty the panel.
        CZaraAliveCheck barAlive(this);
        // Watched separately from the bar, since the element can be deleted while the bar lives
        // on.
        CZaraAliveCheck focusedAlive(pFocused->Lifeline());
        pFocused->OnSetFocus(FALSE);
        if (barAlive.IsGone())
            return FALSE;
        if (focusedAlive.IsAlive())
            pFocused->Redraw();
    }
    // Outside keyboard mode there is no level to reset, and the frame is not given the focus even
    // if asked.
    if (m_nKeyboardNavLevel == -1)
        return TRUE;
    // The level is reset before the focus moves, so handlers run by that move find the mode
    // already over.
    m_nKeyboardNavLevel = -1;
    m_pKeyboardNavLevelParent = nullptr;
    m_pKeyboardNavLevelCurrent = nullptr;
    if (bSetFocusToFrame)
        if (CFrameWnd* pFrame = GetSafeHwnd() != nullptr ? GetParentFrame() : nullptr)
            pFrame->SetFocus();
    RepaintBar();
    return TRUE;
}

BOOL CZaraRibbonBar::IsPopupMenuOpen() const
{
    // Asks for the active popup of the whole program, without checking that this bar opened it.
    return CZaraPopupMenu::GetActive() != nullptr;
}

// TRUE reports the key as handled. F10 acts here on the press, while Alt merely starts the timer
// and acts on its release in OnSysKeyUp.
BOOL CZaraRibbonBar::OnSysKeyDown(CFrameWnd* pFrameWnd, WPARAM wParam, LPARAM lParam)
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible())
        return FALSE;
    const UINT nKey = (UINT)wParam;
    if (m_bBackstageActive && (nKey == VK_MENU || nKey == VK_F10))
        return TRUE;
    if (!m_bKeyTipsEnabled)
        return nKey == VK_F10;
    // Another key pressed with Alt, as in Alt+F4, makes it a shortcut, so the pending tips are
    // called off.
    if (nKey != VK_MENU && nKey != VK_F10) {
        StopKeyTipTimer();
        return FALSE;
    }
    const BOOL bCtrlOrShift = (::GetKeyState(VK_CONTROL) & 0x8000) != 0 || (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // Shift+F10 is the system's key for a context menu and must not move the focus to the bar.
    if (IsPopupMenuOpen() || (m_dwHideFlags & 2) != 0 || (nKey == VK_F10 && bCtrlOrShift))
        return m_bKeyTipsRequested;
    if (nKey == VK_F10) {
        // Bit 30 of lParam is set when the key was already down. Without this test, holding F10
        // would flip the focus back and forth; repeats leave it in the bar.
        const BOOL bRepeated = (lParam & 0x40000000) != 0;
        if (::GetFocus() == GetSafeHwnd() && !bRepeated) {
            if (pFrameWnd != nullptr && pFrameWnd->GetSafeHwnd() != nullptr)
                pFrameWnd->SetFocus();
        } else {
            SetFocus();
        }
        return TRUE;
    }
    // Holding Alt sends this message repeatedly, and setting the same timer again would restart
    // its delay each time, so the tips would keep being put off.
    if (m_nKeyboardNavLevel < 0 && !m_bKeyTipTimer) {
        SetTimer(kTimerKeyTips, (UINT)m_nKeyTipDelay, nullptr);
        m_bKeyTipTimer = TRUE;
    }
    return FALSE;
}

BOOL CZaraRibbonBar::OnSysKeyUp(CFrameWnd* pFrameWnd, WPARAM wParam, LPARAM /*lParam*/)
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible())
        return FALSE;
    const UINT nKey = (UINT)wParam;
    const BOOL bAltOrF10 = nKey == VK_MENU || nKey == VK_F10;
    // Tested before the backstage and the focus handling: with tips requested, Alt or F10 closes
    // the open popup and does nothing else.
    if (bAltOrF10 && m_bKeyTipsRequested && IsPopupMenuOpen()) {
        CZaraPopupMenu::GetActive()->SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (m_bBackstageActive && bAltOrF10)
        return TRUE;
    if (m_bKeyTipsEnabled) {
        // Alt let go before the delay has run out shows no tips through the timer.
        StopKeyTipTimer();
        if (nKey != VK_MENU)
            return FALSE;
        // The focus an element handed back stays in the bar for this Alt.
        if (::GetFocus() == GetSafeHwnd() && !IsPopupMenuOpen() && !m_bBackstageFocusReturned) {
            if (pFrameWnd != nullptr && pFrameWnd->GetSafeHwnd() != nullptr)
                pFrameWnd->SetFocus();
        } else {
            SetFocus();
        }
        // The exception holds for a single release; the next Alt can give the focus back to the
        // frame.
        m_bBackstageFocusReturned = FALSE;
        RepaintBar();
        return TRUE;
    }
    return bAltOrF10;
}

// ---- keyboard navigation

CZaraBaseRibbonElement* CZaraRibbonBar::FindElementAtPoint(CPoint point, const CZaraRibbonElementArray& arElements)
{
    // The first match in array order wins. PtInRect leaves out the right and bottom edges, so an
    // element with an empty rectangle is not found.
    for (INT_PTR i = 0; i < arElements.GetSize(); ++i)
        if (arElements[i]->GetRect().PtInRect(point))
            return arElements[i];
    return nullptr;
}

// Null with nScroll set asks the caller to scroll; null with nScroll at 0 means there is nowhere
// to go. pFocused must be in arElements, or the search ends at once. bWrap affects Tab alone.
CZaraBaseRibbonElement* CZaraRibbonBar::FindNextElement(int nChar, const CZaraRibbonElementArray& arElements,
                                                        CRect rectElements, CZaraBaseRibbonElement* pFocused,
                                                        BOOL bIsScrollLeftAvailable, BOOL bIsScrollRightAvailable,
                                                        int& nScroll, BOOL bWrap)
{
    nScroll = 0;
    const int nCount = (int)arElements.GetSize();
    int nFocused = -1;
    for (int i = 0; i < nCount && nFocused < 0; ++i)
        if (arElements[i] == pFocused)
            nFocused = i;
    if (nFocused < 0)
        return nullptr;
    // From a tab, every key leaves the row of tabs: the other tabs are no stop.
    const BOOL bSkipTabs = pFocused->IsKindOf(RUNTIME_CLASS(CZaraRibbonTab));
    auto isStop = [&](CZaraBaseRibbonElement* pElem) {
        return pElem->IsTabStop() && !(bSkipTabs && pElem->IsKindOf(RUNTIME_CLASS(CZaraRibbonTab)));
    };
    // Tab walks the array and must test for an empty rectangle itself; the arrow searches go by
    // position and cannot hit one.
    auto isCandidate = [&](CZaraBaseRibbonElement* pElem) {
        return isStop(pElem) && !pElem->GetRect().IsRectEmpty();
    };

    if (nChar == VK_TAB) {
        const int nStep = s_pfnIsShiftDown() ? -1 : 1;
        int i = nFocused + nStep;
        for (;;) {
            // Scrolling comes before wrapping. From the last of five elements i becomes 5: with
            // the right button showing nScroll is 1 and nothing is returned, with no buttons and
            // bWrap set the walk goes on at 0.
            if (i < 0 || i >= nCount) {
                if (ScrollAnswer(i >= nCount, bIsScrollLeftAvailable, bIsScrollRightAvailable, nScroll) || !bWrap)
                    return nullptr;
                i = i < 0 ? nCount - 1 : 0;
            }
            // Back at the start after a full round: no other element qualifies, and the loop would
            // otherwise not end.
            if (i == nFocused)
                return nullptr;
            if (isCandidate(arElements[i]))
                return arElements[i];
            i += nStep;
        }
    }

    // In an edit the arrows belong to the text; Tab was dealt with above and still leaves it.
    if (pFocused->IsEditMode())
        return nullptr;
    const CRect rectFocused = pFocused->GetRect();

    if (nChar == VK_UP || nChar == VK_DOWN) {
        const int nDir = nChar == VK_UP ? -1 : 1;
        const int xCenter = rectFocused.CenterPoint().x;
        // Probes points row by row away from the element, 5 pixels apart. With the bottom at 40,
        // Down tries y = 41, 46, 51; in each row x spreads from the centre, so from 100 it tries
        // 100, then 95 and 105. A nearer row wins over better alignment, and left wins a tie.
        for (int y = nDir < 0 ? rectFocused.top - 1 : rectFocused.bottom + 1;
             y >= rectElements.top && y <= rectElements.bottom; y += 5 * nDir) {
            for (int n = 0;; ++n) {
                const int xLeft = xCenter - 5 * n;
                const int xRight = xCenter + 5 * n;
                // The row ends when both sides are outside, so an element far from the centre is
                // still reached on the longer side.
                if (xLeft < rectElements.left && xRight > rectElements.right)
                    break;
                for (int x : {xLeft, xRight}) {
                    CZaraBaseRibbonElement* pElem = FindElementAtPoint(CPoint(x, y), arElements);
                    if (pElem != nullptr && pElem != pFocused && isStop(pElem))
                        return pElem;
                }
            }
        }
        return nullptr;
    }

    if (nChar != VK_LEFT && nChar != VK_RIGHT)
        return nullptr;
    // Left and Right slide a strip 5 pixels wide along the focused element's height and take the
    // first stop it touches.
    const int nDir = nChar == VK_LEFT ? -1 : 1;
    CRect rectStrip(0, rectFocused.top, 5, rectFocused.bottom);
    // A tall element would touch several rows at once; the strip keeps its middle third, so a
    // height of 66 leaves 22 and the middle row is preferred.
    if (pFocused->IsLargeMode() || pFocused->IsWholeRowHeight())
        rectStrip.DeflateRect(0, rectStrip.Height() / 3);
    // Starts one pixel clear of the element: for 100 to 140, the strip covers 141 to 146 going
    // right and 94 to 99 going left.
    int x = nDir < 0 ? rectFocused.left - 6 : rectFocused.right + 1;
    BOOL bRestarted = FALSE;
    for (;;) {
        const BOOL bPastEnd = (nDir > 0 && x + 5 > rectElements.right) || (nDir < 0 && x < rectElements.left);
        if (bPastEnd) {
            if (ScrollAnswer(nDir > 0, bIsScrollLeftAvailable, bIsScrollRightAvailable, nScroll) || bRestarted)
                return nullptr;
            // One restart from the opposite edge is allowed; running past the end again gives up.
            bRestarted = TRUE;
            x = nDir > 0 ? rectElements.left : rectElements.right - 5;
        }
        rectStrip.MoveToX(x);
        // After the restart the strip has come round to the focused element, so the whole row has
        // been searched. For 100 to 140 going right, the strip at 95 is still searched and the one
        // at 100 stops.
        if (bRestarted && rectStrip.left < rectFocused.right && rectStrip.right > rectFocused.left)
            return nullptr;
        for (int i = 0; i < nCount; ++i) {
            CZaraBaseRibbonElement* pElem = arElements[i];
            CRect rectCommon;
            if (pElem != pFocused && isStop(pElem) && rectCommon.IntersectRect(pElem->GetRect(), rectStrip))
                return pElem;
        }
        x += 5 * nDir;
    }
}
