/*
 * Ties a tasks pane's strip of buttons to the pane. The history and menu buttons look for the pane
 * when they are attached to a parent, and from then on take their contents from it: a history menu
 * is a copy made when UpdateHistoryMenus runs, while the pages menu is built on demand. Laying out
 * the buttons also stretches the menu button and hides the close button. When the strip's own
 * layout is adjusted, the pane is told to refresh its layout as well.
 */
#include "CZaraTasksPaneToolBar.h"

#include <afxpriv.h>

#include "CZaraLocalResource.h"
#include "CZaraPopupMenu.h"
#include "CZaraTasksPane.h"
#include "ZaraFramesResource.h"

// The schema number 1 is stored in archives along with these classes; under another number MFC
// rejects data saved with this one.
IMPLEMENT_SERIAL(CZaraTasksPaneNavigateButton, CZaraToolbarButton, 1)
IMPLEMENT_SERIAL(CZaraTasksPaneHistoryButton, CZaraToolbarMenuButton, 1)
IMPLEMENT_SERIAL(CZaraTasksPaneMenuButton, CZaraToolbarMenuButton, 1)
IMPLEMENT_SERIAL(CZaraTasksPaneToolBar, CZaraToolBar, 1)

// ---- history button

CZaraTasksPaneHistoryButton::CZaraTasksPaneHistoryButton() : m_lstHistory(10)
{
    m_iImage = -1;
    m_bLocked = TRUE;
}

CZaraTasksPaneHistoryButton::CZaraTasksPaneHistoryButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserButton)
    : CZaraToolbarMenuButton(uiID, nullptr, iImage, lpszText, bUserButton), m_lstHistory(10)
{
    // The button starts with an empty menu; UpdateMenu puts the page names in once the pane is
    // known.
    CMenu menu;
    menu.CreatePopupMenu();
    CreateFromMenu(menu.GetSafeHmenu());
    menu.DestroyMenu();
}

void CZaraTasksPaneHistoryButton::AttachToParent(CWnd* pWndParent)
{
    CZaraToolbarMenuButton::AttachToParent(pWndParent);
    // The cast gives null for a parent that is not a tasks pane, and UpdateMenu then does nothing.
    m_pTasksPane = DYNAMIC_DOWNCAST(CZaraTasksPane, pWndParent);
}

void CZaraTasksPaneHistoryButton::UpdateMenu()
{
    if (m_pTasksPane == nullptr)
        return;
    // The command ID picks the direction. Under any other ID the list keeps its contents and the
    // menu is rebuilt from them.
    if (m_nID == ID_ZARA_TASKSPANE_BACK)
        m_pTasksPane->GetBackHistory(m_lstHistory);
    else if (m_nID == ID_ZARA_TASKSPANE_FORWARD)
        m_pTasksPane->GetForwardHistory(m_lstHistory);
    CMenu menu;
    menu.CreatePopupMenu();
    // Every item carries the button's own command ID, so the ID alone does not tell which page was
    // picked.
    for (POSITION pos = m_lstHistory.GetHeadPosition(); pos != nullptr;)
        menu.AppendMenu(MF_STRING, m_nID, m_lstHistory.GetNext(pos));
    CreateFromMenu(menu.GetSafeHmenu());
    menu.DestroyMenu();
}

// ---- pages menu button

CZaraTasksPaneMenuButton::CZaraTasksPaneMenuButton()
    : CZaraToolbarMenuButton(static_cast<UINT>(-1), nullptr, -1)
{
}

CZaraTasksPaneMenuButton::CZaraTasksPaneMenuButton(HMENU hMenu)
    : CZaraToolbarMenuButton(static_cast<UINT>(-1), hMenu, -1)
{
}

void CZaraTasksPaneMenuButton::AttachToParent(CWnd* pWndParent)
{
    CZaraToolbarMenuButton::AttachToParent(pWndParent);
    m_pTasksPane = DYNAMIC_DOWNCAST(CZaraTasksPane, pWndParent);
}

// Built fresh at every opening: the current pages and the active check.
HMENU CZaraTasksPaneMenuButton::CreateMenu() const
{
    return m_pTasksPane != nullptr ? m_pTasksPane->BuildPagesMenu() : nullptr;
}

CZaraPopupMenu* CZaraTasksPaneMenuButton::CreatePopupMenu()
{
    CZaraPopupMenu* pMenu = new CZaraPopupMenu;
    pMenu->SetRightAlign(TRUE);
    return pMenu;
}

// ---- toolbar

BEGIN_MESSAGE_MAP(CZaraTasksPaneToolBar, CZaraToolBar)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CZaraTasksPaneToolBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

LRESULT CZaraTasksPaneToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM /*lParam*/)
{
    // Tests the strip's own style bit, not IsWindowVisible, so a strip inside a hidden parent is
    // still updated.
    if ((GetStyle() & WS_VISIBLE) != 0)
        OnUpdateCmdUI(reinterpret_cast<CFrameWnd*>(GetOwner()), static_cast<BOOL>(wParam));
    return 0;
}

CZaraTasksPaneMenuButton* CZaraTasksPaneToolBar::GetMenuButton() const
{
    for (int i = 0; i < GetCount(); i++)
        if (CZaraTasksPaneMenuButton* pButton = DYNAMIC_DOWNCAST(CZaraTasksPaneMenuButton, GetButton(i)))
            return pButton;
    return nullptr;
}

void CZaraTasksPaneToolBar::RecalcButtonLocations()
{
    if (GetSafeHwnd() == nullptr || !::IsWindow(GetSafeHwnd()))
        return;
    // The base class must place the buttons first, as the stretch below starts from the rectangle
    // it gave the menu button.
    CZaraToolBar::RecalcButtonLocations();
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraToolbarButton* pMenuButton = nullptr;
    CZaraToolbarButton* pCloseButton = nullptr;
    for (int i = 0; i < GetCount(); i++) {
        CZaraToolbarButton* pButton = GetButton(i);
        if ((pButton->m_nStyle & TBBS_SEPARATOR) != 0)
            continue;
        // Home, back and close can share the navigate class, so image 3 is what tells the close
        // button from the others.
        if (pButton->IsKindOf(RUNTIME_CLASS(CZaraTasksPaneMenuButton)))
            pMenuButton = pButton;
        else if (pButton->IsKindOf(RUNTIME_CLASS(CZaraTasksPaneNavigateButton)) && pButton->GetImage() == 3)
            pCloseButton = pButton;
    }
    if (pMenuButton != nullptr) {
        // Stretches to the strip's right end, at least three heights wide.
        CRect& rect = pMenuButton->m_rect;
        // For a button 20 high at left 60 the least right edge is 60 + 3 * 20 = 120. A client area
        // 200 wide gives 199; one 100 wide gives 120, beyond the strip's visible end.
        const int nRight = std::max(rect.left + 3 * rect.Height(), rectClient.right - 1);
        if (rect.right != nRight) {
            rect.right = nRight;
            pMenuButton->OnMove();
        }
    }
    if (pCloseButton != nullptr) {
        pCloseButton->m_bIsHidden = TRUE;
        pCloseButton->OnShow(FALSE);
    }
    // Tooltips come last, when the menu button's rectangle has its final width.
    UpdateTooltips();
}

BOOL CZaraTasksPaneToolBar::GetFrameToolTipText(CZaraToolbarButton* pButton, CString& strText) const
{
    // The menu button's text is the active page's name, so its tooltip comes from a string
    // resource; the navigation buttons show their own text.
    if (pButton != nullptr && pButton->IsKindOf(RUNTIME_CLASS(CZaraTasksPaneMenuButton))) {
        CZaraLocalResource locaRes;
        strText.LoadString(ID_ZARA_TASKSPANE_OTHER);
        return TRUE;
    }
    if (pButton != nullptr && (pButton->IsKindOf(RUNTIME_CLASS(CZaraTasksPaneNavigateButton)) ||
                               pButton->IsKindOf(RUNTIME_CLASS(CZaraTasksPaneHistoryButton)))) {
        strText = pButton->m_strText;
        return TRUE;
    }
    return CZaraToolBar::GetFrameToolTipText(pButton, strText);
}

void CZaraTasksPaneToolBar::AdjustLayout()
{
    CZaraToolBar::AdjustLayout();
    if (CZaraTasksPane* pPane = DYNAMIC_DOWNCAST(CZaraTasksPane, GetParent()))
        pPane->RefreshLayout(TRUE);
}

void CZaraTasksPaneToolBar::SetMenuButtonText(LPCTSTR lpszText)
{
    // Only the stored text changes; nothing here lays out or redraws the strip.
    for (int i = 0; i < GetCount(); i++)
        if (CZaraTasksPaneMenuButton* pButton = DYNAMIC_DOWNCAST(CZaraTasksPaneMenuButton, GetButton(i)))
            pButton->m_strText = lpszText;
}

void CZaraTasksPaneToolBar::UpdateHistoryMenus()
{
    // The menus are copies and do not follow the pane's history, so this has to run again after
    // the history changes.
    for (int i = 0; i < GetCount(); i++)
        if (CZaraTasksPaneHistoryButton* pButton = DYNAMIC_DOWNCAST(CZaraTasksPaneHistoryButton, GetButton(i)))
            pButton->UpdateMenu();
}
