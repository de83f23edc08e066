// The tasks pane's pages: the history of the pages shown, back, forward,
// home and the pages menu, the caption, the navigation toolbar and the
// navigation buttons of the docked caption.

#include "CZaraTasksPane.h"

#include <afxpriv.h>

#include "CZaraAliveCheck.h"
#include "CZaraCaptionMenuButton.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraTaskPaneMiniFrameWnd.h"
#include "CZaraTasksPaneGroupItem.h"
#include "CZaraTasksPanePage.h"
#include "CZaraTasksPaneTaskItem.h"
#include "CZaraTasksPaneToolBar.h"
#include "ZaraFramesResource.h"

namespace {

// Hit codes of the pane's own caption buttons: SetCaptionButtons creates the buttons with them,
// and FindButton, ArrangeNavigationButtons and OnPressButtons recognise them by these values. They
// are a separate numbering from the tooltip numbers below.
const UINT kPaneHitBack = 23;
const UINT kPaneHitForward = 24;
const UINT kPaneHitPages = 25;
// The docking bar's caption tooltips number its buttons from 1: the pane's
// three come after close, pin and menu.
const UINT kToolBack = 4;
const UINT kToolForward = 5;
const UINT kToolPages = 6;

// Returns an empty string if the resource is not found, since the result of LoadString is not
// checked.
CString LoadLibraryString(UINT nID)
{
    // Never read again: it acts through its constructor and destructor, so it has to be declared
    // before the load and live until after it.
    CZaraLocalResource locaRes;
    CString str;
    str.LoadString(nID);
    return str;
}

}  // namespace

// m_iActivePage is a position in the history, not a page index; the page index is the value stored
// there. The history must therefore hold at least one entry before this is called.
int CZaraTasksPane::GetActivePage() const
{
    return m_arrHistoryStack[m_iActivePage];
}

void CZaraTasksPane::SetActivePage(int nPage)
{
    // Checked before the history records it: an index that names no page
    // would stay in the history and be shown again by back and forward.
    if (nPage < 0 || nPage >= GetPagesCount())
        AfxThrowInvalidArgException();
    // Choosing the page already shown leaves the history alone, so the entries ahead of it stay
    // available to forward.
    if (nPage == GetActivePage())
        return;
    PushHistory(nPage);
    // Read only after PushHistory, which moves m_iActivePage down by one when it drops the oldest
    // entry. With a full history of 10 and position 9, the old page is then at 8 and the new one
    // at 9.
    const int nOld = m_iActivePage;
    m_iActivePage = GetHistoryCount() - 1;
    SwitchHistory(m_iActivePage, nOld);
}

// Records a page after the current position without moving to it; SetActivePage does that. With
// history 0, 2, 3 and position 1, pushing page 4 gives 0, 2, 4: the entry that was ahead is lost.
void CZaraTasksPane::PushHistory(int nPage)
{
    if (nPage == GetActivePage())
        return;
    m_arrHistoryStack.SetSize(m_iActivePage + 1);
    if (GetHistoryCount() == m_nMaxHistory) {
        // The oldest entry makes room, and the position shifts with the remaining entries so that
        // it still names the same page.
        m_arrHistoryStack.RemoveAt(0);
        if (m_iActivePage > 0)
            m_iActivePage--;
    }
    m_arrHistoryStack.Add(nPage);
}

// Shows the page at nNewPosition in place of the one at nOldPosition. Callers set m_iActivePage
// first, because the caption, the menu check mark and the button states are all computed from it.
// Returns FALSE only if the pane was destroyed on the way; the caller must then not touch its
// members.
BOOL CZaraTasksPane::SwitchHistory(int nNewPosition, int nOldPosition)
{
    if (nNewPosition < 0 || nNewPosition >= GetHistoryCount() || nOldPosition < 0 ||
        nOldPosition >= GetHistoryCount())
        AfxThrowInvalidArgException();
    const int nNewPage = m_arrHistoryStack[nNewPosition];
    const int nOldPage = m_arrHistoryStack[nOldPosition];
    if (nNewPage == nOldPage)
        return TRUE;
    // Without a window there is nothing to hide or lay out, but the page change is still announced
    // and the menu and buttons are kept in step.
    if (GetSafeHwnd() == nullptr) {
        OnActivePageChanged();
        UpdateNavigation();
        return TRUE;
    }
    const CZaraTasksPanePage* pOld = FindPage(nOldPage);
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != nullptr;) {
        CZaraTasksPaneGroupItem* pGroup = m_lstTaskGroups.GetNext(pos);
        if (pGroup->m_pPage != pOld)
            continue;
        for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != nullptr;) {
            const CZaraTasksPaneTaskItem* pTask = pGroup->m_lstTasks.GetNext(posTask);
            // Windows hosted by tasks of the old page are hidden one by one, as they are real
            // windows and would stay visible over the new page.
            if (pTask->m_hwndTask != nullptr)
                ::ShowWindow(pTask->m_hwndTask, SW_HIDE);
        }
    }
    UpdateCaption();
    // The application may close the pane when told of the new page.
    CZaraAliveCheck alive(this);
    OnActivePageChanged();
    if (alive.IsGone())
        return FALSE;
    UpdateNavigation();
    // The offset belonged to the old page's content, so the new page starts at its top.
    m_nVertScrollOffset = 0;
    // The focused task or group may belong to the page just left.
    if (m_pFocusedTask != nullptr || m_pFocusedGroup != nullptr)
        ResetFocus();
    UpdateLayout(TRUE, TRUE);
    return TRUE;
}

void CZaraTasksPane::GoBack()
{
    if (m_iActivePage <= 0)
        return;
    // The position moves before the switch, and the old one is passed as its neighbour. Nothing is
    // pushed, so the page left behind remains reachable by forward.
    m_iActivePage--;
    SwitchHistory(m_iActivePage, m_iActivePage + 1);
}

void CZaraTasksPane::GoForward()
{
    if (m_iActivePage >= GetHistoryCount() - 1)
        return;
    m_iActivePage++;
    SwitchHistory(m_iActivePage, m_iActivePage - 1);
}

void CZaraTasksPane::GoHome()
{
    // Home is page 0. It is reached as a newly chosen page, not by going back, so it adds a
    // history entry and drops those ahead.
    if (GetActivePage() != 0)
        SetActivePage(0);
}

// Lists the names nearest first, so index 0 is one step back. OnBack relies on this order when it
// turns a menu index into a number of steps.
void CZaraTasksPane::GetBackHistory(CStringList& lstNames) const
{
    lstNames.RemoveAll();
    for (int i = m_iActivePage - 1; i >= 0; i--)
        if (const CZaraTasksPanePage* pPage = FindPage(m_arrHistoryStack[i]))
            lstNames.AddTail(pPage->m_strName);
}

void CZaraTasksPane::GetForwardHistory(CStringList& lstNames) const
{
    lstNames.RemoveAll();
    // Nearest first again, here upwards: index 0 is one step forward, as OnForward expects.
    for (int i = m_iActivePage + 1; i < GetHistoryCount(); i++)
        if (const CZaraTasksPanePage* pPage = FindPage(m_arrHistoryStack[i]))
            lstNames.AddTail(pPage->m_strName);
}

// The caller owns the returned menu; UpdateNavigation attaches it to m_menuOther.
HMENU CZaraTasksPane::BuildPagesMenu() const
{
    CMenu menu;
    menu.CreatePopupMenu();
    for (POSITION pos = m_lstTasksPanes.GetHeadPosition(); pos != nullptr;)
        menu.AppendMenu(MF_STRING, ID_ZARA_TASKSPANE_OTHER, m_lstTasksPanes.GetNext(pos)->m_strName);
    // Checked by position because the items share one command ID. This works as long as the order
    // of m_lstTasksPanes is the order of the page indexes.
    menu.CheckMenuItem(static_cast<UINT>(GetActivePage()), MF_BYPOSITION | MF_CHECKED);
    // Detached so that the destructor of the local CMenu does not destroy the handle being
    // returned.
    return menu.Detach();
}

void CZaraTasksPane::UpdateNavigation()
{
    // The old menu is destroyed first: Attach needs an empty CMenu, and the old handle would
    // otherwise leak.
    if (m_menuOther.GetSafeHmenu() != nullptr)
        m_menuOther.DestroyMenu();
    m_menuOther.Attach(BuildPagesMenu());
    if (m_pWndToolBar->GetSafeHwnd() != nullptr)
        m_pWndToolBar->UpdateHistoryMenus();
    if (CZaraCaptionButton* pBack = FindButton(kPaneHitBack))
        pBack->m_bEnabled = m_iActivePage > 0;
    // Forward is possible only if an entry lies after the current position: with 3 entries, at
    // positions 0 and 1 but not at 2.
    if (CZaraCaptionButton* pForward = FindButton(kPaneHitForward))
        pForward->m_bEnabled = m_iActivePage < GetHistoryCount() - 1;
}

void CZaraTasksPane::UpdateCaption()
{
    if (IsToolBox() || GetSafeHwnd() == nullptr)
        return;
    const CZaraTasksPanePage* pActive = FindPage(GetActivePage());
    const CString strPage = pActive != nullptr ? pActive->m_strName : CString();
    // The handler of WM_SETTEXT keeps the text as the caption.
    const CString strText = m_bUseNavigationToolbar || IsInForeignFrame() || GetPagesCount() > 1 ? m_strCaption
                                                                                                  : strPage;
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText)));
    if (m_pWndToolBar->GetSafeHwnd() != nullptr)
        m_pWndToolBar->SetMenuButtonText(strPage);
    // Nothing is moved or resized: SWP_FRAMECHANGED makes Windows recalculate the non-client area.
    // For a docked pane this leads to OnNcCalcSize, and so to the navigation buttons being
    // arranged again.
    const UINT nFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    if (CWnd* pMiniFrame = GetParentMiniFrame(TRUE))
        pMiniFrame->SetWindowPos(nullptr, 0, 0, 0, 0, nFlags);
    else
        SetWindowPos(nullptr, 0, 0, 0, 0, nFlags);
}

void CZaraTasksPane::UpdateCaptionAndLayout()
{
    UpdateCaption();
    UpdateLayout(TRUE, TRUE);
}

// ---- caption buttons of the docked pane

void CZaraTasksPane::SetCaptionButtons()
{
    // The base class adds its buttons first; the order of the three added here must match
    // kToolBack, kToolForward and kToolPages.
    CZaraDockingControlBar::SetCaptionButtons();
    m_arrCaptionButtons.Add(new CZaraCaptionButton(kPaneHitBack, TRUE));
    m_arrCaptionButtons.Add(new CZaraCaptionButton(kPaneHitForward, TRUE));
    CZaraCaptionMenuButton* pPages = new CZaraCaptionMenuButton(kPaneHitPages, FALSE);
    pPages->m_bOSMenu = FALSE;
    m_arrCaptionButtons.Add(pPages);
}

// The docking bar places its buttons in every non-client size pass; the
// navigation buttons show only with several pages and no toolbar.
void CZaraTasksPane::ArrangeNavigationButtons()
{
    const BOOL bHide = GetPagesCount() <= 1 || m_bUseNavigationToolbar;
    for (INT_PTR i = 0; i < m_arrCaptionButtons.GetSize(); i++) {
        CZaraCaptionButton* pButton = m_arrCaptionButtons[i];
        const UINT nHit = pButton->GetHitCode();
        if (nHit != kPaneHitBack && nHit != kPaneHitForward && nHit != kPaneHitPages)
            continue;
        // This can only hide: a button already hidden by the docking bar's placement stays hidden
        // even when there are several pages.
        pButton->Hide(pButton->IsHidden() || bHide);
        if (nHit == kPaneHitBack)
            pButton->m_bEnabled = m_iActivePage > 0;
        else if (nHit == kPaneHitForward)
            pButton->m_bEnabled = m_iActivePage < GetHistoryCount() - 1;
    }
    UpdateTooltipRects();
}

void CZaraTasksPane::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // The base class must place the buttons first, as the arranging step reads their hidden state
    // and then updates the tooltip rectangles.
    CZaraDockingControlBar::OnNcCalcSize(bCalcValidRects, lpncsp);
    ArrangeNavigationButtons();
}

void CZaraTasksPane::OnPressButtons(UINT nHit)
{
    switch (nHit) {
    case kPaneHitBack:
        GoBack();
        break;
    case kPaneHitForward:
        GoForward();
        break;
    case kPaneHitPages:
        if (CZaraCaptionMenuButton* pButton = dynamic_cast<CZaraCaptionMenuButton*>(FindButton(kPaneHitPages))) {
            // While the flag is set, the two tracking overrides below do nothing, so mouse
            // messages handled during the menu do not disturb the pressed button.
            m_bOtherMenuOpen = TRUE;
            CZaraAliveCheck alive(this);
            ShowPagesMenu(pButton, this);
            // The flag is a member, so it is cleared only if the pane outlived the menu and the
            // page change.
            if (alive.IsAlive())
                m_bOtherMenuOpen = FALSE;
        }
        break;
    default:
        break;
    }
}

// The items of the pages menu all carry one command; the menu tracked
// here numbers them so that the answer names the page.
void CZaraTasksPane::ShowPagesMenu(CZaraCaptionMenuButton* pButton, CWnd* pWnd)
{
    if (pButton == nullptr)
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    // Numbering starts at 1 because a result of 0 means that nothing was chosen. Item 3 thus
    // stands for page 2.
    UINT nItem = 1;
    for (POSITION pos = m_lstTasksPanes.GetHeadPosition(); pos != nullptr; nItem++)
        menu.AppendMenu(MF_STRING, nItem, m_lstTasksPanes.GetNext(pos)->m_strName);
    menu.CheckMenuItem(static_cast<UINT>(GetActivePage()), MF_BYPOSITION | MF_CHECKED);
    // The menu's modal loop handles other messages: one may close the pane,
    // or the floating frame whose button this is.
    CZaraAliveCheck alive(this);
    CZaraAliveCheck wndAlive(pWnd);
    pButton->ShowMenu(menu.GetSafeHmenu(), pWnd);
    menu.DestroyMenu();
    // Both checks come before pButton is read, since the button may have gone with its window.
    if (alive.IsGone() || wndAlive.IsGone())
        return;
    const int nPage = static_cast<int>(pButton->m_nMenuResult) - 1;
    // The range is tested against the present page count, which may have changed while the menu
    // was open.
    if (pButton->m_nMenuResult != 0 && nPage >= 0 && nPage < GetPagesCount())
        SetActivePage(nPage);
}

void CZaraTasksPane::OnTrackCaptionButtons(CPoint point)
{
    if (!m_bOtherMenuOpen)
        CZaraDockingControlBar::OnTrackCaptionButtons(point);
}

void CZaraTasksPane::StopCaptionButtonsTracking()
{
    if (!m_bOtherMenuOpen)
        CZaraDockingControlBar::StopCaptionButtonsTracking();
}

BOOL CZaraTasksPane::OnNeedToolTipText(UINT id, NMHDR* pNMH, LRESULT* pResult)
{
    // Static because the tooltip receives only a pointer to the text, which must stay valid after
    // the return. The next request overwrites it.
    static CString s_strTipText;
    if (m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    UINT nString = 0;
    switch (pNMH->idFrom) {
    case kToolBack:
        nString = ID_ZARA_TASKSPANE_BACK;
        break;
    case kToolForward:
        nString = ID_ZARA_TASKSPANE_FORWARD;
        break;
    case kToolPages:
        nString = ID_ZARA_TASKSPANE_OTHER;
        break;
    default:
        return OnNeedTipText(id, pNMH, pResult);
    }
    s_strTipText = LoadLibraryString(nString);
    reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPWSTR>(s_strTipText.GetString());
    return TRUE;
}

// ---- commands of the navigation toolbar

void CZaraTasksPane::OnBack()
{
    // -1 stands for a click on the button itself, which falls through to a single step back.
    int nIndex = -1;
    if (m_bHistoryMenuButtons && m_pWndToolBar->m_pBtnBack != nullptr && m_pWndToolBar->m_pBtnBack->IsClickedOnMenu())
        nIndex = CZaraPopupMenuBar::m_nLastCommandIndex;
    if (nIndex >= 0 && nIndex < m_iActivePage) {
        const int nOld = m_iActivePage;
        // Index 0 is one step, hence the added 1: from position 3, index 1 leads to position 1.
        // The whole jump is one switch, so pages in between are not shown.
        m_iActivePage -= nIndex + 1;
        SwitchHistory(m_iActivePage, nOld);
    } else {
        GoBack();
    }
}

void CZaraTasksPane::OnForward()
{
    int nIndex = -1;
    if (m_bHistoryMenuButtons && m_pWndToolBar->m_pBtnForward != nullptr &&
        m_pWndToolBar->m_pBtnForward->IsClickedOnMenu())
        nIndex = CZaraPopupMenuBar::m_nLastCommandIndex;
    // The right side is the number of entries ahead. With 5 entries and position 1 it is 3, so
    // indexes 0 to 2 are accepted and index 2 leads to position 4.
    if (nIndex >= 0 && nIndex < GetHistoryCount() - m_iActivePage - 1) {
        const int nOld = m_iActivePage;
        m_iActivePage += nIndex + 1;
        SwitchHistory(m_iActivePage, nOld);
    } else {
        GoForward();
    }
}

void CZaraTasksPane::OnHome()
{
    GoHome();
}

void CZaraTasksPane::OnClose()
{
    OnPressCloseButton();
}

void CZaraTasksPane::OnOther()
{
    // The items share one command ID, so the index of the chosen item, not the command, names the
    // page.
    const int nPage = CZaraPopupMenuBar::m_nLastCommandIndex;
    if (nPage >= 0 && nPage < GetPagesCount())
        SetActivePage(nPage);
}

void CZaraTasksPane::OnUpdateBack(CCmdUI* pCmdUI)
{
    // Same condition as the guard in GoBack.
    pCmdUI->Enable(m_iActivePage > 0);
}

void CZaraTasksPane::OnUpdateForward(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_iActivePage < GetHistoryCount() - 1);
}

BOOL CZaraTasksPane::CreateNavigationToolbar()
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_FLYBY |
                          CBRS_TOOLTIPS | CBRS_HIDE_INPLACE;
    if (!m_pWndToolBar->Create(this, dwStyle, 1))
        return FALSE;
    m_pWndToolBar->SetBarStyle(m_pWndToolBar->GetBarStyle() & ~CBRS_GRIPPER);
    m_pWndToolBar->SetWindowText(L"TasksPane toolbar");
    m_pWndToolBar->SetOwner(this);

    const BOOL b16 = g_globalData.m_bHiColorGlyphs && g_globalData.m_nBitsPerPixel >= 16;
    CSize sizeImage = b16 ? CSize(16, 16) : CSize(12, 12);
    CSize sizeButton = sizeImage + CSize(8, 8);
    // The custom sizes count only together with a custom bitmap, and a zero size means not set. An
    // image of 24 by 24 without a button size gives a button of 32 by 32 before DPI scaling.
    if (m_uiToolbarBmpRes != 0) {
        if (m_sizeToolbarImage != CSize(0, 0)) {
            sizeImage = m_sizeToolbarImage;
            sizeButton = m_sizeToolbarButton != CSize(0, 0) ? m_sizeToolbarButton : sizeImage + CSize(8, 8);
        }
        m_pWndToolBar->SetLockedSizes(DpiScaleSize(sizeButton), sizeImage, FALSE);
        m_pWndToolBar->LoadBitmap(m_uiToolbarBmpRes, 0, 0, TRUE, 0, 0);
    } else {
        m_pWndToolBar->SetLockedSizes(DpiScaleSize(sizeButton), sizeImage, FALSE);
        // Confined to this branch, so that the custom bitmap above is loaded without it.
        CZaraLocalResource locaRes;
        m_pWndToolBar->LoadBitmap(b16 ? IDB_ZARA_TASKSPANE_TOOLBAR16 : IDB_ZARA_TASKSPANE_TOOLBAR, 0, 0, TRUE, 0, 0);
    }

    const CString strBack = LoadLibraryString(ID_ZARA_TASKSPANE_BACK);
    const CString strForward = LoadLibraryString(ID_ZARA_TASKSPANE_FORWARD);
    const CString strHome = LoadLibraryString(ID_ZARA_TASKSPANE_HOME);
    const CString strClose = LoadLibraryString(ID_ZARA_TASKSPANE_CLOSE);

    m_pWndToolBar->RemoveAllButtons();
    // Cleared along with the buttons they pointed to. They stay null when plain buttons are used,
    // which OnBack and OnForward test for.
    m_pWndToolBar->m_pBtnBack = m_pWndToolBar->m_pBtnForward = nullptr;
    if (m_bHistoryMenuButtons) {
        struct {
            UINT nID;
            int iImage;
            const CString& strText;
            // A reference to the toolbar's own pointer, so assigning to pField in the loop fills
            // m_pBtnBack or m_pBtnForward.
            CZaraTasksPaneHistoryButton*& pField;
        } history[] = {{ID_ZARA_TASKSPANE_BACK, 0, strBack, m_pWndToolBar->m_pBtnBack},
                       {ID_ZARA_TASKSPANE_FORWARD, 1, strForward, m_pWndToolBar->m_pBtnForward}};
        for (auto& entry : history) {
            CZaraTasksPaneHistoryButton button(entry.nID, entry.iImage, entry.strText, FALSE);
            button.m_bMenuOnly = FALSE;
            const int nIndex = m_pWndToolBar->InsertButtonCopy(button);
            // The toolbar holds a copy, so the pointer is fetched from it by index; the local
            // button ends with each pass.
            entry.pField = DYNAMIC_DOWNCAST(CZaraTasksPaneHistoryButton, m_pWndToolBar->GetButton(nIndex));
            if (entry.pField != nullptr) {
                entry.pField->AttachToParent(this);
                // Attaching takes the arrow off a button with no menu items
                // yet; the history button is split from the start.
                entry.pField->m_bDrawDownArrow = TRUE;
            }
        }
    } else {
        m_pWndToolBar->InsertButtonCopy(CZaraTasksPaneNavigateButton(ID_ZARA_TASKSPANE_BACK, 0, strBack));
        m_pWndToolBar->InsertButtonCopy(CZaraTasksPaneNavigateButton(ID_ZARA_TASKSPANE_FORWARD, 1, strForward));
    }
    // Images are numbered back 0, forward 1, home 2 and close 3; a custom bitmap has to keep this
    // order.
    m_pWndToolBar->InsertButtonCopy(CZaraTasksPaneNavigateButton(ID_ZARA_TASKSPANE_HOME, 2, strHome));
    m_pWndToolBar->InsertSeparator();
    CZaraTasksPaneMenuButton menuButton(m_menuOther.GetSafeHmenu());
    menuButton.m_bText = TRUE;
    menuButton.m_bImage = FALSE;
    menuButton.m_bLocked = TRUE;
    menuButton.m_strText = LoadLibraryString(IDS_ZARA_TASKSPANE_CAPTION);
    const int nMenu = m_pWndToolBar->InsertButtonCopy(menuButton);
    if (CZaraToolbarButton* pMenu = m_pWndToolBar->GetButton(nMenu))
        pMenu->AttachToParent(this);
    m_pWndToolBar->InsertButtonCopy(CZaraTasksPaneNavigateButton(ID_ZARA_TASKSPANE_CLOSE, 3, strClose));
    // Now that the toolbar has its window and menu button, this passes the active page's name to
    // it.
    UpdateCaption();
    return TRUE;
}
