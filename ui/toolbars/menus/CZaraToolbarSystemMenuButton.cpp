/*
 * Shows a window's system menu from a button drawn as a small icon. The base class builds the
 * menu, CreateMenu lays the current check and grey states of m_hSystemMenu over it, and
 * OnAfterCreatePopupMenu points the popup's messages at the active MDI child. A double click takes
 * another path: it cancels the popup, then asks the active child to close if that child's own
 * system menu allows it.
 */
#include "CZaraToolbarSystemMenuButton.h"

#include "CZaraGlobalData.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBar.h"
#include "ZaraToolbarFrameTable.h"

#include <afxext.h>

#include <algorithm>

IMPLEMENT_SERIAL(CZaraToolbarSystemMenuButton, CZaraToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {

// The MDI frame above a bar or popup (a mini dock frame counts as its parent).
CMDIFrameWnd* MDIFrameOf(CWnd* pWnd)
{
    // The override wins even when pWnd is null. The result is null when the frame found is no
    // CMDIFrameWnd, so callers test it.
    CWnd* pFrame = g_pTopLevelFrameOverride != nullptr ? g_pTopLevelFrameOverride
                   : pWnd != nullptr                   ? pWnd->GetTopLevelFrame()
                                                       : nullptr;
    if (pFrame != nullptr && zara::IsKindOfClassName(pFrame, "CZaraMiniFrameWnd"))
        pFrame = pFrame->GetParentFrame();
    return DYNAMIC_DOWNCAST(CMDIFrameWnd, pFrame);
}

}  // namespace

CZaraToolbarSystemMenuButton::CZaraToolbarSystemMenuButton() : m_hIcon(nullptr), m_hSystemMenu(nullptr) {}

CZaraToolbarSystemMenuButton::CZaraToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon)
    : CZaraToolbarMenuButton(0, hSystemMenu, -1), m_hIcon(hSystemIcon), m_hSystemMenu(hSystemMenu)
{
    // m_hIcon may still be null after this if the global icon is null; OnDraw copes with that.
    if (m_hIcon == nullptr)
        m_hIcon = g_globalData.m_hiconApplication;
}

void CZaraToolbarSystemMenuButton::CopyFrom(const CZaraToolbarButton& src)
{
    CZaraToolbarMenuButton::CopyFrom(src);
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CZaraToolbarSystemMenuButton, const_cast<CZaraToolbarButton*>(&src))) {
        m_hIcon = pSrc->m_hIcon;
        m_hSystemMenu = pSrc->m_hSystemMenu;
    }
}

SIZE CZaraToolbarSystemMenuButton::OnCalculateSize(CDC* /*pDC*/, const CSize& sizeDefault, BOOL /*bHorz*/)
{
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), sizeDefault.cy);
}

void CZaraToolbarSystemMenuButton::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* /*pImages*/,
                                          BOOL /*bHorz*/, BOOL /*bCustomizeMode*/, BOOL /*bHighlight*/,
                                          BOOL /*bDrawBorder*/, BOOL /*bGrayDisabledButtons*/)
{
    if (m_hIcon == nullptr) {
        pDC->FillSolidRect(rect, RGB(255, 0, 0));
        return;
    }
    // The icon never exceeds the menu button's metrics. It sits at the left edge and is centred
    // vertically: 16 high in a rectangle of 22 starts 3 below the top.
    const int cx = std::min(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CXMENUSIZE));
    const int cy = std::min(::GetSystemMetrics(SM_CYSMICON), ::GetSystemMetrics(SM_CYMENUSIZE));
    ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top + (rect.Height() - cy) / 2, m_hIcon, cx, cy, 0, nullptr,
                 DI_NORMAL);
}

BOOL CZaraToolbarSystemMenuButton::CreateFromMenu(HMENU hMenu)
{
    // Only the handle that CreateMenu reads states from changes; the items held by the base class
    // are not rebuilt here.
    m_hSystemMenu = hMenu;
    return TRUE;
}

HMENU CZaraToolbarSystemMenuButton::CreateMenu() const
{
    HMENU hMenu = CZaraToolbarMenuButton::CreateMenu();
    if (hMenu == nullptr || m_hSystemMenu == nullptr)
        return hMenu;
    // The child's present states, whatever they were when the items were copied.
    const int nCount = ::GetMenuItemCount(m_hSystemMenu);
    // States are read by position but written by command id, so the two menus need not have the
    // same order. They are only added: an item that is plain in m_hSystemMenu keeps the state the
    // base class gave it.
    for (int i = 0; i < nCount; ++i) {
        const UINT uiID = ::GetMenuItemID(m_hSystemMenu, i);
        const UINT uiState = ::GetMenuState(m_hSystemMenu, i, MF_BYPOSITION);
        if (uiState & MF_CHECKED)
            ::CheckMenuItem(hMenu, uiID, MF_CHECKED);
        if (uiState & MF_DISABLED)
            ::EnableMenuItem(hMenu, uiID, MF_DISABLED);
        if (uiState & MF_GRAYED)
            ::EnableMenuItem(hMenu, uiID, MF_GRAYED);
    }
    return hMenu;
}

void CZaraToolbarSystemMenuButton::OnAfterCreatePopupMenu()
{
    if (m_pPopupMenu == nullptr || m_pPopupMenu->GetSafeHwnd() == nullptr)
        return;
    // The chosen system commands go to the maximised child.
    if (CMDIFrameWnd* pMDIFrame = MDIFrameOf(m_pPopupMenu))
        m_pPopupMenu->SetMessageWnd(pMDIFrame->MDIGetActive());
}

void CZaraToolbarSystemMenuButton::OnCancelMode()
{
    if (m_pPopupMenu != nullptr && m_pPopupMenu->GetSafeHwnd() != nullptr) {
        // While the popup is carrying out a command it is left open, and m_pPopupMenu and
        // m_bToBeClosed stay as they are.
        if (m_pPopupMenu->IsCommandInProgress())
            return;
        m_pPopupMenu->CommitToParentButton();
        ForgetParentButton(m_pPopupMenu);
        m_pPopupMenu->CloseMenu();
    }
    m_pPopupMenu = nullptr;
    m_bToBeClosed = FALSE;
}

BOOL CZaraToolbarSystemMenuButton::IsCloseEnabled(HMENU hSystemMenu)
{
    const UINT uiState = ::GetMenuState(hSystemMenu, SC_CLOSE, MF_BYCOMMAND);
    // GetMenuState returns -1 when the item is absent. All its bits are set, so without the first
    // test a missing SC_CLOSE would count as greyed.
    return uiState == static_cast<UINT>(-1) || !(uiState & (MF_GRAYED | MF_DISABLED));
}

void CZaraToolbarSystemMenuButton::OnDblClk(CWnd* pWnd)
{
    if (CZaraToolBar::m_bCustomizeMode)
        return;
    // The popup goes first because SendMessage returns only after the child has handled the close,
    // when the child window may no longer exist.
    OnCancelMode();
    CMDIFrameWnd* pMDIFrame = MDIFrameOf(pWnd);
    CMDIChildWnd* pChild = pMDIFrame != nullptr ? pMDIFrame->MDIGetActive() : nullptr;
    if (pChild == nullptr)
        return;
    // FALSE fetches the window's present system menu; TRUE would reset it to the default one and
    // lose its states.
    if (IsCloseEnabled(::GetSystemMenu(pChild->GetSafeHwnd(), FALSE)))
        pChild->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
}
