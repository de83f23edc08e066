/*
 * Popup menu whose content is an embedded ribbon bar, m_wndRibbonBar, built from a panel, a list
 * of elements or a palette button. The popup handles window messages and passes the work on: keys
 * go to the bar first, and the wheel moves the bar's scroll offset, which the scroll tests read
 * back. Nested menus take list mode and control focus from their parent popup. A key press is
 * remembered until the window is destroyed, where it decides whether the top frame gets the focus.
 */
#include "CZaraRibbonPanelMenu.h"

#include "CZaraBaseRibbonElement.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonPaletteButton.h"
#include "CZaraRibbonPanel.h"
#include "CZaraVisualManager.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CZaraRibbonPanelMenu, CZaraPopupMenu)

BEGIN_MESSAGE_MAP(CZaraRibbonPanelMenu, CZaraPopupMenu)
ON_WM_KEYDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_LBUTTONDOWN()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CZaraRibbonPanelMenu::CZaraRibbonPanelMenu() : m_bCloseWithChild(FALSE), m_bInWheel(FALSE), m_bKeyboardUsed(FALSE) {}

CZaraRibbonPanelMenu::CZaraRibbonPanelMenu(CZaraRibbonPanel* pPanel)
    : m_bCloseWithChild(FALSE), m_wndRibbonBar(pPanel), m_bInWheel(FALSE), m_bKeyboardUsed(FALSE)
{
}

CZaraRibbonPanelMenu::CZaraRibbonPanelMenu(CZaraRibbonBar* pRibbonBar,
                                           const CZaraRibbonPanelMenuBar::ElementArray& arElements,
                                           BOOL bToolbarLayout)
    : m_bCloseWithChild(FALSE), m_wndRibbonBar(pRibbonBar, arElements, bToolbarLayout), m_bInWheel(FALSE), m_bKeyboardUsed(FALSE)
{
}

CZaraRibbonPanelMenu::CZaraRibbonPanelMenu(CZaraRibbonPaletteButton* pPalette)
    : m_bCloseWithChild(FALSE), m_wndRibbonBar(pPalette), m_bInWheel(FALSE), m_bKeyboardUsed(FALSE)
{
    // Set ahead of the early returns, so a palette menu is scrollable even when it cannot be
    // resized.
    m_bScrollable = TRUE;
    CZaraRibbonPanel* pPanel = m_wndRibbonBar.GetPanel();
    if (pPalette == nullptr || !pPalette->m_bMenuResize || pPanel == nullptr)
        return;
    // The smallest size is the gallery's own, with the border round it.
    CSize sizeMin = pPanel->GetPaletteMenuSize();
    // Without a positive minimum in both directions, neither resize mode is enabled.
    if (sizeMin.cx <= 0 || sizeMin.cy <= 0)
        return;
    const int nGap = GetMenuGap();
    sizeMin.cx += 2 * (short)LOWORD(nGap);
    sizeMin.cy += 2 * (short)HIWORD(nGap);
    if (pPalette->m_bMenuResizeVert)
        EnableVerticalResize(sizeMin.cy);
    else
        EnableResize(sizeMin);
}

CZaraRibbonPanelMenu::~CZaraRibbonPanelMenu() = default;

BOOL CZaraRibbonPanelMenu::ClosesWithSubMenu() const
{
    // A main panel closes with its submenu even while m_bCloseWithChild is FALSE, the value every
    // constructor gives it.
    const CZaraRibbonPanel* pPanel = m_wndRibbonBar.GetPanel();
    return m_bCloseWithChild || (pPanel != nullptr && pPanel->IsMainPanel());
}

BOOL CZaraRibbonPanelMenu::IsScrollUpAvailable()
{
    return m_wndRibbonBar.GetOffset() > 0;
}

BOOL CZaraRibbonPanelMenu::IsScrollDnAvailable()
{
    // With no panel, scrolling down counts as available, so the wheel handler then moves the
    // offset and does not send WM_VSCROLL.
    const CZaraRibbonPanel* pPanel = m_wndRibbonBar.GetPanel();
    return pPanel == nullptr || pPanel->m_bScrolls;
}

int CZaraRibbonPanelMenu::GetMenuGap() const
{
    if (m_wndRibbonBar.m_bButtonMenuMode)
        return CZaraPopupMenu::GetMenuGap();
    return CZaraVisualManager::GetInstance()->GetRibbonPopupBorderSize(&m_wndRibbonBar);
}

void CZaraRibbonPanelMenu::DrawMenuBorder(CDC* pDC)
{
    // Only the base frame depends on IsNoBorder; the bar's own border drawing runs either way.
    if (!IsNoBorder())
        CZaraPopupMenu::DrawMenuBorder(pDC);
    m_wndRibbonBar.OnDrawMenuBorder(pDC);
}

BOOL CZaraRibbonPanelMenu::IsListMode() const
{
    CZaraPopupMenu* pParent = GetParentPopupMenu();
    return pParent != nullptr ? pParent->IsListMode() : CZaraPopupMenu::IsListMode();
}

BOOL CZaraRibbonPanelMenu::IsControlFocused() const
{
    CZaraPopupMenu* pParent = GetParentPopupMenu();
    // A menu without a parent popup reports FALSE here, whereas IsListMode falls back to the base
    // class.
    return pParent != nullptr ? pParent->IsControlFocused() : FALSE;
}

BOOL CZaraRibbonPanelMenu::IsPlainMenu() const
{
    return m_wndRibbonBar.m_bFloatyMode && !m_wndRibbonBar.m_bOneRowMode;
}

BOOL CZaraRibbonPanelMenu::DrawRibbonItemImage(CDC* pDC, CZaraToolbarMenuButton& button, CRect rectImage)
{
    CZaraRibbonBar* pRibbonBar = m_wndRibbonBar.GetParentRibbonBar();
    return pRibbonBar != nullptr && pRibbonBar->DrawMenuImage(pDC, &button, rectImage);
}

CZaraRibbonPanelMenuBar* CZaraRibbonPanelMenu::GetParentPanelMenuBar() const
{
    CZaraPopupMenu* pParent = GetParentPopupMenu();
    // The result is also null when the parent's menu bar is of another class, so callers must test
    // it.
    return pParent != nullptr ? DYNAMIC_DOWNCAST(CZaraRibbonPanelMenuBar, pParent->GetMenuBar()) : nullptr;
}

void CZaraRibbonPanelMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Recorded before the bar sees the key, so keys it consumes count too; OnDestroy reads the
    // flag.
    m_bKeyboardUsed = TRUE;
    if (!m_wndRibbonBar.OnKey(nChar))
        CZaraPopupMenu::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CZaraRibbonPanelMenu::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    // A wheel message arriving while another is being handled, for instance during the SendMessage
    // below, is reported as handled and scrolls nothing.
    if (m_bInWheel)
        return TRUE;
    m_bInWheel = TRUE;
    // Whole notches only, with WHEEL_DELTA being 120: a delta of -240 gives two steps down, and 60
    // gives none.
    const int nSteps = std::abs(zDelta) / WHEEL_DELTA;
    const int nOffsetBefore = m_wndRibbonBar.GetOffset();
    for (int i = 0; i < nSteps; ++i) {
        // Asked again on each step because the previous one may have reached an end. From offset
        // 1, two notches up move to 0, and the second step then finds no room above.
        const BOOL bUp = IsScrollUpAvailable();
        const BOOL bDown = IsScrollDnAvailable();
        if (!bUp && !bDown) {
            // With no room either way by offset, the bar gets an ordinary line scroll message for
            // each notch.
            m_wndRibbonBar.SendMessage(WM_VSCROLL, zDelta < 0 ? SB_LINEDOWN : SB_LINEUP);
            continue;
        }
        if (zDelta <= 0 && bDown)
            m_wndRibbonBar.SetOffset(m_wndRibbonBar.GetOffset() + 1);
        else if (zDelta > 0 && bUp)
            m_wndRibbonBar.SetOffset(m_wndRibbonBar.GetOffset() - 1);
        else
            continue;
        m_wndRibbonBar.RecalcButtonLocations();
        AdjustScrolling();
    }
    // Painting waits until all steps are done, so several notches cost one redraw, and an
    // unchanged offset costs none.
    if (nOffsetBefore != m_wndRibbonBar.GetOffset() && m_wndRibbonBar.GetSafeHwnd() != nullptr)
        m_wndRibbonBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_bInWheel = FALSE;
    return TRUE;
}

void CZaraRibbonPanelMenu::OnLButtonDown(UINT nFlags, CPoint point)
{
    CZaraPopupMenu::OnLButtonDown(nFlags, point);
    // The main panel draws buttons of its own on the popup's border.
    CZaraRibbonPanel* pPanel = m_wndRibbonBar.GetPanel();
    if (GetSafeHwnd() != nullptr && pPanel != nullptr && pPanel->IsMainPanel())
        pPanel->OnLButtonDown(point);
}

void CZaraRibbonPanelMenu::OnDestroy()
{
    // Focus moves to the top frame only if a key was pressed in this menu and the bar has a
    // category; use by mouse alone leaves the focus as it is.
    if (m_bKeyboardUsed && m_wndRibbonBar.GetCategory() != nullptr) {
        CFrameWnd* pFrame = GetTopFrame();
        if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
            pFrame->SetFocus();
    }
    CZaraPopupMenu::OnDestroy();
}
